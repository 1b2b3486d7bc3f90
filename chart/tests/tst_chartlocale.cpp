// The chart's texts in the user's language and the application's font: a
// German application writes "1.234,5" and its dates its way, and a font set
// with QApplication::setFont reaches the labels, titles and legend, unless
// the application gave the chart a font or a format of its own.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartareaseries2d.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartpieseries.h"
#include "chartpolarseries.h"
#include "chartpyramidseries.h"
#include "charttrenddataformula.h"
#include "chartrecorder.h"
#include "chartserieslabel.h"
#include "charttitle.h"
#include "chartview2d.h"

#include <QtGui/QFontDatabase>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

namespace {

// A chart of readings: numbers or dates as arguments, values above a
// thousand with a fraction, point labels shown.
struct Readings
{
    // Readings has no destructor of its own: the series is made with new, handed to the chart in
    // the constructor and not deleted here.
    Chart chart;
    ChartLineSeries2D *series = new ChartLineSeries2D;

    // The same four values serve both kinds of argument, so tests that differ only in the argument
    // scale can share their expected value texts.
    explicit Readings(bool dates)
    {
        chart.resize(700, 450);
        series->setXScaleType(dates ? ChartSeries2D::ScaleDateTime : ChartSeries2D::ScaleNumerical);
        // Local midnight, and addDays keeps the time of day, so the readings fall on whole days.
        // germanTexts relies on the same local time when it turns label values back into dates.
        const QDateTime first(QDate(2024, 3, 4), QTime(0, 0));
        for (int i = 0; i < 4; ++i) {
            // Dates are given as milliseconds since the epoch. Numeric arguments run 100.25,
            // 100.75, 101.25, 101.75, and the values run 1234.5, 2234.5, 3234.5, 4234.5.
            const double x = dates ? double(first.addDays(i).toMSecsSinceEpoch()) : 100.25 + 0.5 * i;
            series->addXY(x, 1234.5 + 1000 * i);
        }
        // The texts "Meter", "Energy" and "Day" set from here on are the strings by which
        // applicationFont finds the legend, chart title and axis title among the recorded calls,
        // so both places must change together.
        series->setName(QStringLiteral("Meter"));
        chart.appendSeries(series);
        auto *title = new ChartTitle;
        title->setText(QStringLiteral("Energy"));
        chart.appendTitle(title);
        chart.legend()->setVisible(true);
        // Relies on the chart having a 2D view by now, hence its place after the series was
        // appended.
        view()->axisX()->title()->setText(QStringLiteral("Day"));
        view()->axisX()->title()->setVisible(true);
    }
    // Gives null when the chart has no view or when its first view is not a ChartView2D.
    ChartView2D *view() const { return qobject_cast<ChartView2D *>(chart.views().value(0)); }
    // Lays the chart out and records what it draws.
    QList<RecordedCall> texts()
    {
        // The first pass goes into an image that is thrown away; it is there for the layout that
        // render() does. The second pass paints the same item tree into the recording device.
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart.render(&image);
        RecordingDevice device;
        QPainter painter(&device);
        ChartPrivate::get(&chart)->rootItem->paint(&painter);
        // The painter is ended before the device is read, so painting is finished when the text
        // calls are picked out. Other drawing calls are dropped.
        painter.end();
        return device.callsOf(RecordedCall::Text);
    }
    // Returns the label entries of the given axis as laid out now, value and text together, or an
    // empty list if no axis item of the first view belongs to that axis.
    QList<ChartAxisLabelEntry> labels(ChartAxis *axis)
    {
        // Called only for its layout; the recorded texts are ignored. Without it the axis items
        // could hold labels from before the last change of font or format.
        texts();
        Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
        auto *v = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
        for (Chart2DViewAxisItem *item : v->axisItems()) {
            if (item->axis() == axis)
                return item->labels();
        }
        return {};
    }
};

// Puts the default locale and the application font back after each row.
struct Restore
{
    // A default constructed QLocale is a copy of the current default, so a Restore must be created
    // before the test calls QLocale::setDefault or QApplication::setFont.
    QLocale locale;
    QFont font = QApplication::font();
    ~Restore()
    {
        // Being in a destructor, this also runs when a failed check returns early from the test.
        // The tests declare their Restore ahead of the charts and series, which are therefore
        // destroyed before the globals change back.
        QLocale::setDefault(locale);
        QApplication::setFont(font);
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row that the slot of the same name ending in
// _data has added. argumentTextsKeepTheirForm has no such slot and runs once.
class tst_ChartLocale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each row, which is needed because the setting lasts only for the current test
    // function. The pattern matches any message, so a single qWarning while drawing or while
    // refusing a format fails the row.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void axisNumbersWithoutBinaryTail_data();
    void axisNumbersWithoutBinaryTail();
    void germanTexts_data();
    void germanTexts();
    void pointLabelsRoundedToFifteenDigits_data();
    void pointLabelsRoundedToFifteenDigits();
    void argumentTextsKeepTheirForm();
    void applicationFont_data();
    void applicationFont();
};

void tst_ChartLocale::axisNumbersWithoutBinaryTail_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QList<double>>("values");
    // Small steps, a range across zero and values above a thousand give different label texts. The
    // empty series has no points, yet its axes are still expected to carry labels.
    const QList<QPair<const char *, QList<double>>> data = {
        { "empty series", {} },
        { "tenths", { 0.2, 0.5, 0.8, 1.1 } },
        { "thousandths", { 0.001, 0.004, 0.007 } },
        { "negative fractions", { -0.3, 0.1, 0.7 } },
        { "thousands with fractions", { 1234.5, 2234.5, 3234.5 } },
    };
    // German and French write a decimal comma and English a point, and the three group thousands
    // differently. With five value lists this makes 15 rows.
    for (const QLocale &locale : { QLocale(QLocale::German, QLocale::Germany),
                                   QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::French, QLocale::France) }) {
        for (const auto &row : data)
            QTest::addRow("%s, %s", qPrintable(locale.name()), row.first) << locale << row.second;
    }
}

// Axis values are rounded through single precision; their labels are
// written with the digits the user would write, not the float's binary
// tail ("0,800000011920929"), in every locale.
void tst_ChartLocale::axisNumbersWithoutBinaryTail()
{
    QFETCH(QLocale, locale);
    QFETCH(QList<double>, values);
    Restore restore;
    // Set before the chart exists, so that nothing in it can have been written with the earlier
    // default locale.
    QLocale::setDefault(locale);
    Chart chart;
    chart.resize(700, 450);
    auto *series = new ChartLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // The arguments are binary fractions too: 0.1 * 3 is 0.30000000000000004 as a double. The
    // argument axis is thus tested along with the value axis, since the loop below visits the
    // items of both.
    for (int i = 0; i < values.size(); ++i)
        series->addXY(0.1 * i, values.at(i));
    chart.appendSeries(series);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
    QVERIFY(view);
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    auto *v = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
    QVERIFY(v);
    // Counts the labels checked, because the loops below would pass without a single check if the
    // layout produced none.
    int checked = 0;
    for (Chart2DViewAxisItem *item : v->axisItems()) {
        for (const ChartAxisLabelEntry &label : item->labels()) {
            // Only digits count towards the length, whatever separators the locale uses: "1.234,5"
            // gives "12345", five digits. The tail in "0,800000011920929" leaves 15 digits once
            // the leading zero is gone, and fails.
            QString digits;
            for (const QChar c : label.text) {
                if (c.isDigit())
                    digits.append(c);
            }
            // Leading zeros are no significant digits.
            while (digits.startsWith(QLatin1Char('0')))
                digits.remove(0, 1);
            // Seven significant digits are what germanTexts expects on an axis as well; a longer
            // text would show the rounding of single precision.
            QVERIFY2(digits.size() <= 7, qPrintable(label.text));
            bool ok = false;
            // Reading the text back with the same locale proves that its separators are that
            // locale's own, and that shortening has not changed the number.
            const double read = locale.toDouble(label.text, &ok);
            QVERIFY2(ok, qPrintable(label.text));
            // The tolerance is relative above 1 and absolute below it: 0.0032345 for a label at
            // 3234.5, but 0.000001 for one at 0.5.
            QVERIFY2(std::fabs(read - label.value) <= 1e-6 * qMax(1.0, std::fabs(label.value)),
                     qPrintable(QStringLiteral("%1 for %2").arg(label.text).arg(label.value, 0, 'g', 17)));
            ++checked;
        }
    }
    QVERIFY(checked > 2);
}

void tst_ChartLocale::germanTexts_data()
{
    QTest::addColumn<QString>("site");
    // The row names are also the switches of the test, which looks at their beginnings, endings
    // and the word "argument". Rewording a row can send it down another branch.
    for (const char *site : { "numbers on the value axis", "numbers on the argument axis", "dates on the argument axis",
                              "point labels", "a format of the application's",
                              "dates on the argument axis in a format of the application's" })
        QTest::newRow(site) << QString::fromLatin1(site);
}

void tst_ChartLocale::germanTexts()
{
    QFETCH(QString, site);
    Restore restore;
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    const bool dates = site.startsWith(QLatin1String("dates"));
    Readings r(dates);
    // QString::arg fills a plain %1 without the locale, and the expected text below is built the
    // same way: 1500 reads "1500 kWh", with no dot, although German is the default.
    if (site.startsWith(QLatin1String("a format")))
        r.view()->axisY()->label()->setFormat(QStringLiteral("%1 kWh"));
    // Day and month names in the user's language.
    const QString dateFormat = QStringLiteral("dddd, d. MMMM yyyy");
    // The row "a format of the application's" has the same ending, so the ending alone is not
    // enough; dates must be true as well.
    const bool dateFormatted = dates && site.endsWith(QLatin1String("application's"));
    if (dateFormatted)
        r.view()->axisX()->label()->setFormat(dateFormat);
    // Point labels are looked up among the drawn texts, as they belong to no axis item. This row
    // ends here and skips the axis checks below.
    if (site == QLatin1String("point labels")) {
        QStringList shown;
        for (const RecordedCall &c : r.texts())
            shown.append(c.text);
        for (int i = 0; i < 4; ++i) {
            // The shortest form that reads back as the same double, with German separators. The
            // four values are exact in binary, so no rounding is involved.
            const QString expected = german.toString(1234.5 + 1000 * i, 'g', QLocale::FloatingPointShortest);
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" is not among ")
                                                          + shown.join(QStringLiteral(" | "))));
        }
        // A literal text, so that the row does not rest on QLocale alone agreeing with itself.
        QVERIFY(shown.contains(QStringLiteral("1.234,5")));
        return;
    }
    // The rows that name the argument axis take the X axis; "numbers on the value axis" and "a
    // format of the application's" take the Y axis.
    ChartAxis *axis = site.contains(QLatin1String("argument")) ? static_cast<ChartAxis *>(r.view()->axisX())
                                                               : static_cast<ChartAxis *>(r.view()->axisY());
    const QList<ChartAxisLabelEntry> labels = r.labels(axis);
    QVERIFY(labels.size() > 1);
    for (const ChartAxisLabelEntry &label : labels) {
        QString expected;
        if (dateFormatted) {
            // The label value is a double holding milliseconds; llround avoids losing one to
            // truncation.
            expected = german.toString(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(label.value))), dateFormat);
        } else if (dates) {
            const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(label.value)));
            // A tick at midnight shows the date alone; a tick within a day adds the time after a
            // space. Which case occurs depends on the tick step the axis chose.
            expected = stamp.time() == QTime(0, 0)
                    ? german.toString(stamp.date(), QLocale::ShortFormat)
                    : german.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                            + german.toString(stamp.time(), QLocale::ShortFormat);
        } else if (site.startsWith(QLatin1String("a format"))) {
            // The application's own format is kept as given, at 0 too.
            expected = QStringLiteral("%1 kWh").arg(double(float(label.value)), 0, 'g', -1);
        } else {
            // A tick meant to be zero can carry a tiny remainder from adding up steps, which would
            // read like "1e-17"; below 1e-8 plain "0" is expected. Otherwise seven digits are
            // written, so 2500 becomes "2.500".
            expected = std::fabs(label.value) < 1e-8 ? QStringLiteral("0") : german.toString(label.value, 'g', 7);
        }
        QCOMPARE(label.text, expected);
    }
    if (site == QLatin1String("numbers on the value axis")) {
        // Thousands are grouped with a dot, as German writes them.
        bool grouped = false;
        // The dot cannot be a decimal sign in German, so finding it in one label of 1000 or more
        // proves grouping. The comparison above would also pass if QLocale itself left the groups
        // out.
        for (const ChartAxisLabelEntry &label : labels)
            grouped = grouped || (std::fabs(label.value) >= 1000 && label.text.contains(QLatin1Char('.')));
        QVERIFY(grouped);
    }
}

void tst_ChartLocale::pointLabelsRoundedToFifteenDigits_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale c = QLocale::c();
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    // Taken from QLocale because the French separator is a kind of space whose exact character
    // depends on the locale data.
    const QString g = fr.groupSeparator();
    // The expected texts are written out by hand. 0.1 + 0.2 is 0.30000000000000004 as a double and
    // becomes 0.3 at 15 digits; 1234567 fits in 15 digits, but needs an exponent at the C locale's
    // six, giving 1.23457e+06.
    const QList<std::tuple<const char *, QLocale, double, QString>> rows = {
        { "0.1 + 0.2", de, 0.1 + 0.2, QStringLiteral("0,3") },
        { "0.1 + 0.2", en, 0.1 + 0.2, QStringLiteral("0.3") },
        { "0.1 + 0.2", fr, 0.1 + 0.2, QStringLiteral("0,3") },
        { "0.1 + 0.2", c, 0.1 + 0.2, QStringLiteral("0.3") },
        { "4.35 + 2.1", de, 4.35 + 2.1, QStringLiteral("6,45") },
        { "a sum of a shopping basket", en, 1.15 + 1.25 + 1.45, QStringLiteral("3.85") },
        { "a negative difference", de, 0.1 - 0.7, QStringLiteral("-0,6") },
        { "a whole number", de, 1234567, QStringLiteral("1.234.567") },
        { "a whole number", en, 1234567, QStringLiteral("1,234,567") },
        { "a whole number", fr, 1234567, QLatin1Char('1') + g + QStringLiteral("234") + g + QStringLiteral("567") },
        { "a whole number", c, 1234567, QStringLiteral("1.23457e+06") },
        { "four decimals", de, 1234.5678, QStringLiteral("1.234,5678") },
        { "four decimals", en, 1234.5678, QStringLiteral("1,234.5678") },
        { "four decimals", fr, 1234.5678, QLatin1Char('1') + g + QStringLiteral("234,5678") },
        { "four decimals", c, 1234.5678, QStringLiteral("1234.57") },
        { "two thirds", de, 2.0 / 3.0, QStringLiteral("0,666666666666667") },
        { "two thirds", en, 2.0 / 3.0, QStringLiteral("0.666666666666667") },
        { "two thirds", c, 2.0 / 3.0, QStringLiteral("0.666667") },
        { "an average of prices", de, (19.99 + 5.01 + 3.3) / 3, QStringLiteral("9,43333333333333") },
        { "fifteen digits kept", en, 123456789.012345, QStringLiteral("123,456,789.012345") },
    };
    // The same name occurs with several locales, so the locale is added to tell the rows apart.
    for (const auto &[name, locale, value, text] : rows)
        QTest::addRow("%s, %s", name, qPrintable(locale.name())) << locale << value << text;
}

// A value written without a format of the application's reads as the
// user's locale writes it, to the 15 digits a double holds for sure:
// sums and averages show no binary tail, whatever the kind of series. The C
// locale keeps its six digits.
void tst_ChartLocale::pointLabelsRoundedToFifteenDigits()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    Restore restore;
    QLocale::setDefault(locale);
    // The series are never added to a chart, so this vector owns them and deletes them at the end
    // of the row, also after a failed check.
    std::vector<std::unique_ptr<ChartSeries>> kinds;
    // For these kinds the tested number is the Y value; the argument 1.0 plays no part in the
    // label.
    const auto add2D = [&kinds, value](ChartSeries2D *s) {
        s->addXY(1.0, value);
        kinds.emplace_back(s);
    };
    add2D(new ChartBarSeries2D);
    add2D(new ChartStackedBarSeries2D);
    add2D(new ChartLineSeries2D);
    add2D(new ChartSplineSeries2D);
    add2D(new ChartPointSeries);
    add2D(new ChartAreaSeries2D);
    add2D(new ChartStackedAreaSeries2D);
    add2D(new ChartPolarLineSeries2D);
    // The tested number goes in as the third value and Y is a different 5.0, so a label that
    // showed Y would be noticed.
    auto *bubble = new ChartBubbleSeries2D;
    // A bubble is labelled with its size.
    bubble->addXYY1(1.0, 5.0, value);
    kinds.emplace_back(bubble);
    // The casts give the list one element type. A flat and a 3D kind are taken, each with a single
    // slice.
    for (ChartPieSeries *pie : { static_cast<ChartPieSeries *>(new ChartPieSeries2D),
                                 static_cast<ChartPieSeries *>(new ChartDoughnutSeries3D) }) {
        pie->add(value);
        kinds.emplace_back(pie);
    }
    for (ChartPyramidSeries *pyramid : { static_cast<ChartPyramidSeries *>(new ChartPyramidSeries2D),
                                         static_cast<ChartPyramidSeries *>(new ChartFunnelSeries3D) }) {
        pyramid->add(value);
        kinds.emplace_back(pyramid);
    }
    for (const auto &series : kinds) {
        // Each series was given exactly one point, so index 0 is the one with the tested value.
        ChartDataPoint *point = series->data()->at(0);
        QVERIFY(point);
        QVERIFY2(series->label(), series->metaObject()->className());
        // The label text is asked for directly, without a chart, layout or painting, so a failure
        // here lies in the text and not in the drawing.
        QCOMPARE(series->label()->pointLabel(point), text);
        // A format refused as unsafe falls back to the same text.
        series->label()->setFormat(QStringLiteral("%s"));
        QCOMPARE(series->label()->pointLabel(point), text);
        series->label()->setFormat(QString());
    }
}

// Category texts of numbers given in code and a trend line's formula keep
// their C form in every locale.
void tst_ChartLocale::argumentTextsKeepTheirForm()
{
    Restore restore;
    // German would write a decimal comma, so a text that followed the locale would read "0,3" and
    // fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ChartBarSeries2D bars;
    ChartDataPoint *point = bars.addXY(0.1 + 0.2, 1.0);
    // The sum also shows the rounding: the category text is "0.3", not the full digits of the
    // double.
    QCOMPARE(point->axisLabelX(), QStringLiteral("0.3"));
    ChartTrendDataFormula trend(ChartTrendDataFormula::TrendLinear, nullptr);
    // The first coefficient is the slope and the second the constant. Both are written with six
    // digits: 1/3 as 0.333333 and 1234567 as 1.23457e+06.
    trend.setCoefficients({ 1.0 / 3, 1234567 });
    QCOMPARE(trend.formulaToString(), QStringLiteral("y = 0.333333 x + 1.23457e+06"));
}

void tst_ChartLocale::applicationFont_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("own");
    // Three rows per site: font set before the chart is built, font set once it is on screen, and
    // the chart's own font against an application font. later and own are never both true.
    for (const char *site : { "axis labels", "axis title", "chart title", "legend", "point labels" }) {
        QTest::addRow("%s, font set before", site) << QString::fromLatin1(site) << false << false;
        QTest::addRow("%s, font set while shown", site) << QString::fromLatin1(site) << true << false;
        QTest::addRow("%s, the chart's own font kept", site) << QString::fromLatin1(site) << false << true;
    }
}

void tst_ChartLocale::applicationFont()
{
    QFETCH(QString, site);
    QFETCH(bool, later);
    QFETCH(bool, own);
    Restore restore;
    // A family unlike the default, at a size no default has.
    QFont appFont = QApplication::font();
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        // QFontInfo tells which family is really used, so names that resolve to another family are
        // passed over. If no other family qualifies, appFont keeps the default one and the size
        // alone tells the fonts apart.
        if (family != appFont.family() && QFontInfo(QFont(family)).family() == family) {
            appFont.setFamily(family);
            break;
        }
    }
    appFont.setPointSize(17);
    // In the later rows the chart is built and shown with the old font first, and must then follow
    // the change.
    if (!later)
        QApplication::setFont(appFont);
    Readings r(false);
    // Axis label texts depend on the ticks chosen at layout, so they stay empty here and are
    // collected after the font has been settled.
    const QString text = site == QLatin1String("axis labels") ? QString()
            : site == QLatin1String("axis title")            ? QStringLiteral("Day")
            : site == QLatin1String("chart title")           ? QStringLiteral("Energy")
            : site == QLatin1String("legend")                ? QStringLiteral("Meter")
                                                             : QStringLiteral("1234.5");
    // Size 7 is well away from the application's 17. QFont::family() gives back the requested
    // name, so the comparison below does not need this family to be installed.
    QFont ownFont(QStringLiteral("Monospace"), 7);
    if (own) {
        if (site == QLatin1String("axis labels"))
            r.view()->axisY()->label()->setFont(ownFont);
        else if (site == QLatin1String("axis title"))
            r.view()->axisX()->title()->setFont(ownFont);
        else if (site == QLatin1String("chart title"))
            r.chart.titles().first()->setFont(ownFont);
        else if (site == QLatin1String("legend"))
            r.chart.legend()->setFont(ownFont);
        else
            r.series->label()->setFont(ownFont);
    }
    r.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.chart));
    // Draws once before the font changes, so the later rows start from a finished layout and would
    // catch sizes or fonts kept from it.
    r.texts();
    if (later) {
        QApplication::setFont(appFont);
        // Qt hands the application's font to its windows through the event
        // loop.
        QTRY_COMPARE(r.chart.font().pointSizeF(), appFont.pointSizeF());
    }

    QStringList wanted{ text };
    // labels() lays the chart out again, so these are the texts that go with the font now in
    // force; a larger font may lead to other ticks.
    if (site == QLatin1String("axis labels")) {
        wanted.clear();
        for (const ChartAxisLabelEntry &e : r.labels(r.view()->axisY()))
            wanted.append(e.text);
    }
    QList<RecordedCall> drawn;
    for (const RecordedCall &c : r.texts()) {
        if (wanted.contains(c.text))
            drawn.append(c);
    }
    // Without this check an empty list would skip the loop below and pass. The failure lists what
    // was drawn instead, to show whether the text was missing or merely written differently.
    if (drawn.isEmpty()) {
        QStringList all;
        for (const RecordedCall &c : r.texts())
            all.append(c.text);
        QFAIL(qPrintable(site + QStringLiteral(" drew nothing among ") + all.join(QStringLiteral(" | "))));
    }
    // In the own rows the application font is set too, so the chart's font has to win over it, and
    // for titles as well the size must then match exactly, with no enlargement.
    const QFont expected = own ? ownFont : appFont;
    for (const RecordedCall &c : std::as_const(drawn)) {
        QCOMPARE(c.font.family(), expected.family());
        // Titles are larger than the labels, never smaller than the font.
        if (own || site == QLatin1String("axis labels") || site == QLatin1String("legend")
            || site == QLatin1String("point labels"))
            QCOMPARE(c.font.pointSizeF(), expected.pointSizeF());
        else
            QVERIFY2(c.font.pointSizeF() > expected.pointSizeF(), qPrintable(QString::number(c.font.pointSizeF())));
    }
}

// With Qt Widgets in use this creates a QApplication, which the chart window and the application
// font both need.
QTEST_MAIN(tst_ChartLocale)
#include "tst_chartlocale.moc"
