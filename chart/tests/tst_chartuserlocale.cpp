// What the chart reads and writes for a user of another locale: point label
// and axis label formats with units, widths and exponents; dates held as
// text as the user types them (ISO 8601, the locale's short form with a
// four- or two-digit year, its long form, each with a time), bound from a
// model, shown over an edit role or given in code; in the C, English, German
// and French locales. And the labels every series kind draws: no two of them
// meet, none covers a bar, and a bar's or bubble's label stays where its
// series puts it.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2dviewserieslabelitem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartdatapoint.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartrecorder.h"
#include "chartseriesitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QIdentityProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <cmath>

namespace {

const QLocale C = QLocale::c();
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale French(QLocale::French, QLocale::France);
// Writes its minus sign as U+2212.
const QLocale Swedish(QLocale::Swedish, QLocale::Sweden);

// Puts the default locale back after each row.
struct Restore
{
    QLocale locale;
    ~Restore() { QLocale::setDefault(locale); }
};

struct Drawn
{
    QStringList texts;
    Chart2DViewItem *view = nullptr;
};

// Lays the chart out, paints it and records the texts drawn.
Drawn draw(Chart &chart)
{
    Drawn d;
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    if (!root)
        return d;
    RecordingDevice device;
    {
        QPainter painter(&device);
        root->paint(&painter);
    }
    for (const RecordedCall &c : device.callsOf(RecordedCall::Text))
        d.texts.append(c.text);
    d.view = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
    return d;
}

// A chart of the size the tables use, without a legend, with a line over
// numerical arguments through the points.
ChartLineSeries2D *lineChart(Chart &chart, const QList<QPointF> &points)
{
    chart.resize(700, 450);
    chart.legend()->setVisible(false);
    auto *line = new ChartLineSeries2D;
    line->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (const QPointF &p : points)
        line->addXY(p.x(), p.y());
    chart.appendSeries(line);
    return line;
}

ChartView2D *viewOf(const Chart &chart)
{
    return qobject_cast<ChartView2D *>(chart.views().value(0));
}

QList<ChartAxisLabelEntry> axisLabels(Chart2DViewItem *view, ChartAxis *axis)
{
    for (Chart2DViewAxisItem *item : view ? view->axisItems() : QList<Chart2DViewAxisItem *>()) {
        if (item->axis() == axis)
            return item->labels();
    }
    return {};
}

// The day used for dates typed as text, and the time typed with it.
const QDate Day(2026, 3, 1);
const QTime Time(7, 30);

// A date format of the locale with its years written in the given digits.
QString withYearDigits(QString format, int digits)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    return format.replace(years, QString(digits, QLatin1Char('y')));
}

// Shows a caption over each date, as a model that formats its dates does;
// the date's text stays in the edit role.
class CaptionModel : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == 0)
            return QStringLiteral("week %1").arg(index.row() + 9);
        if (role == Qt::EditRole && index.column() == 0)
            return QIdentityProxyModel::data(index, Qt::DisplayRole);
        return QIdentityProxyModel::data(index, role);
    }
};

enum Route { FromModel, UnderCaption, GivenInCode };

// The label items of the view, in the order they are drawn.
QList<Chart2DViewSeriesLabelItem *> pointLabels(Chart2DViewItem *view)
{
    QList<Chart2DViewSeriesLabelItem *> labels;
    for (GraphicsItem *child : view->labelsItem()->childItems()) {
        if (auto *l = qobject_cast<Chart2DViewSeriesLabelItem *>(child))
            labels.append(l);
    }
    return labels;
}

// The bars of the view, with the point item each belongs to.
QList<QPair<ChartSeriesPointItem *, QRectF>> barsOf(Chart2DViewItem *view)
{
    QList<QPair<ChartSeriesPointItem *, QRectF>> bars;
    for (GraphicsItem *child : view->seriesItem()->childItems()) {
        auto *series = qobject_cast<ChartSeriesItem *>(child);
        if (!series || !series->series()->inherits("ChartBarSeries2D"))
            continue;
        for (GraphicsItem *item : series->pointsItem()->childItems()) {
            auto *point = qobject_cast<ChartSeriesPointItem *>(item);
            if (point && !point->rect().isEmpty())
                bars.append({ point, point->rect() });
        }
    }
    return bars;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

enum Kind { Bars, StackedBars, CentredBars, Bubbles, Line, BarsAndLine, TwoBarSeries };

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Kind)

class tst_ChartUserLocale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void pointLabelFormats_data();
    void pointLabelFormats();
    void axisLabelFormats_data();
    void axisLabelFormats();
    void datesHeldAsText_data();
    void datesHeldAsText();
    void labelsKeepApart_data();
    void labelsKeepApart();
};

void tst_ChartUserLocale::pointLabelFormats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    struct Row
    {
        const char *name;
        const char *format;
        double value;
        const char *point; // as C and English write it
        const char *comma; // as German and French write it
    };
    const double average = (2.74 + 2.8 + 2.7) / 3;
    const QList<Row> rows = {
        { "price per litre", "%.3f", 1.659, "1.659", "1,659" },
        { "price with its unit", "%.3f \u20ac/l", 1.659, "1.659 \u20ac/l", "1,659 \u20ac/l" },
        { "grade", "Note %.1f", 2.7, "Note 2.7", "Note 2,7" },
        { "negative, in a field of eight", "%8.2f", -2.7, "   -2.70", "   -2,70" },
        { "left in its field", "%-8.1F|", 1234.5, "1234.5  |", "1234,5  |" },
        { "no groups", "%.1f", 1234567.0, "1234567.0", "1234567,0" },
        { "exponent with a sign", "%+.2e", 0.000123, "+1.23e-04", "+1,23e-04" },
        { "general", "%g", average, "2.74667", "2,74667" },
        { "general in capitals, with a unit", "%G kWh", 1.5e-7, "1.5E-07 kWh", "1,5E-07 kWh" },
        { "zeros and a per cent sign", "%05.1f %%", 3.26, "003.3 %", "003,3 %" },
        { "point kept by #", "%#.0f", 3.0, "3.", "3," },
    };
    for (const QLocale &locale : { C, English, German, French }) {
        const bool comma = locale.decimalPoint() == QLatin1String(",");
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", row.name, qPrintable(locale.name()))
                << locale << QString::fromUtf8(row.format) << row.value
                << QString::fromUtf8(comma ? row.comma : row.point);
        }
        // Hexadecimal is a C notation: as written in the C locale.
        QTest::addRow("hexadecimal, %s", qPrintable(locale.name()))
            << locale << QStringLiteral("%a") << 1.5 << QString::asprintf("%a", 1.5);
    }
    // A locale whose minus is U+2212 writes it, in the exponent too.
    QTest::newRow("negative, sv_SE") << Swedish << QStringLiteral("%8.2f") << -2.7 << QStringLiteral("   \u22122,70");
    QTest::newRow("exponent, sv_SE") << Swedish << QStringLiteral("%+.2e") << 0.000123
                                     << QStringLiteral("+1,23e\u221204");
}

// A format fixes the decimals; the number takes the user's decimal sign
// and minus sign, the rest of the format stays as written. On a line's
// point and on a bar alike, as drawn.
void tst_ChartUserLocale::pointLabelFormats()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    Restore restore;
    QLocale::setDefault(locale);
    Chart chart;
    ChartLineSeries2D *line = lineChart(chart, { QPointF(1.0, value) });
    line->label()->setFormat(format);
    auto *bars = new ChartBarSeries2D;
    bars->setXScaleType(ChartSeries2D::ScaleNumerical);
    bars->setSecondaryAxisY(true);
    bars->addXY(2.0, value);
    bars->label()->setFormat(format);
    chart.appendSeries(bars);
    QCOMPARE(line->label()->pointLabel(line->at(0)), text);
    QCOMPARE(bars->label()->pointLabel(bars->at(0)), text);
    const Drawn drawn = draw(chart);
    QVERIFY2(drawn.texts.count(text) == 2,
             qPrintable(QStringLiteral("\"%1\" drawn %2 times among: %3")
                                .arg(text)
                                .arg(drawn.texts.count(text))
                                .arg(drawn.texts.join(QStringLiteral(" | ")))));
}

void tst_ChartUserLocale::axisLabelFormats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("texts");
    const QString g = French.groupSeparator();
    QTest::newRow("price, C") << C << QStringLiteral("%1 \u20ac/l") << 0.0 << 1.2 << 0.3
                              << QStringList{ "0 \u20ac/l", "0.3 \u20ac/l", "0.6 \u20ac/l", "0.9 \u20ac/l",
                                              "1.2 \u20ac/l" };
    QTest::newRow("price, en_US") << English << QStringLiteral("%1 \u20ac/l") << 0.0 << 1.2 << 0.3
                                  << QStringList{ "0 \u20ac/l", "0.3 \u20ac/l", "0.6 \u20ac/l", "0.9 \u20ac/l",
                                                  "1.2 \u20ac/l" };
    QTest::newRow("price, de_DE") << German << QStringLiteral("%1 \u20ac/l") << 0.0 << 1.2 << 0.3
                                  << QStringList{ "0 \u20ac/l", "0,3 \u20ac/l", "0,6 \u20ac/l", "0,9 \u20ac/l",
                                                  "1,2 \u20ac/l" };
    QTest::newRow("price, fr_FR") << French << QStringLiteral("%1 \u20ac/l") << 0.0 << 1.2 << 0.3
                                  << QStringList{ "0 \u20ac/l", "0,3 \u20ac/l", "0,6 \u20ac/l", "0,9 \u20ac/l",
                                                  "1,2 \u20ac/l" };
    QTest::newRow("below zero, de_DE") << German << QStringLiteral("%1\u00b0") << -1.5 << 0.0 << 0.5
                                       << QStringList{ "-1,5\u00b0", "-1\u00b0", "-0,5\u00b0", "0\u00b0" };
    QTest::newRow("thousands without groups, de_DE")
        << German << QStringLiteral("%1 kWh") << 0.0 << 4500.0 << 1500.0
        << QStringList{ "0 kWh", "1500 kWh", "3000 kWh", "4500 kWh" };
    // "%L1" keeps Qt's meaning: the locale's own form, groups too.
    QTest::newRow("grouped, C") << C << QStringLiteral("%L1 kWh") << 0.0 << 4500.0 << 1500.0
                                << QStringList{ "0 kWh", "1500 kWh", "3000 kWh", "4500 kWh" };
    QTest::newRow("grouped, en_US") << English << QStringLiteral("%L1 kWh") << 0.0 << 4500.0 << 1500.0
                                    << QStringList{ "0 kWh", "1,500 kWh", "3,000 kWh", "4,500 kWh" };
    QTest::newRow("grouped, de_DE") << German << QStringLiteral("%L1 kWh") << 0.0 << 4500.0 << 1500.0
                                    << QStringList{ "0 kWh", "1.500 kWh", "3.000 kWh", "4.500 kWh" };
    QTest::newRow("grouped, fr_FR") << French << QStringLiteral("%L1 kWh") << 0.0 << 4500.0 << 1500.0
                                    << QStringList{ QStringLiteral("0 kWh"), "1" + g + "500 kWh", "3" + g + "000 kWh",
                                                    "4" + g + "500 kWh" };
    QTest::newRow("both markers, de_DE") << German << QStringLiteral("%1 (%L1)") << 0.0 << 3000.5 << 1500.25
                                         << QStringList{ "0 (0)", "1500,25 (1.500,25)", "3000,5 (3.000,5)" };
    QTest::newRow("six digits, de_DE") << German << QStringLiteral("~%1") << 0.0 << 2.0 / 3.0 * 2 << 2.0 / 3.0
                                       << QStringList{ "~0", "~0,666667", "~1,33333" };
}

// An axis format fills "%1" with the value written with the locale's
// decimal sign and no groups, and "%L1" with the locale's full form.
void tst_ChartUserLocale::axisLabelFormats()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QStringList, texts);
    Restore restore;
    QLocale::setDefault(locale);
    Chart chart;
    lineChart(chart, { QPointF(0.0, minimum), QPointF(1.0, maximum) })->label()->setVisible(false);
    ChartAxis *axis = viewOf(chart)->axisY();
    axis->setAutoRange(false);
    axis->setFixedRange(minimum, maximum);
    axis->setSideMargins(false);
    axis->setGridSpacingAuto(false);
    axis->setGridSpacing(step);
    axis->label()->setFormat(format);
    const Drawn drawn = draw(chart);
    QStringList written;
    for (const ChartAxisLabelEntry &label : axisLabels(drawn.view, axis))
        written.append(label.text);
    QCOMPARE(written, texts);
    for (const QString &text : texts)
        QVERIFY2(drawn.texts.contains(text), qPrintable(text + QStringLiteral(" is not drawn")));
}

void tst_ChartUserLocale::datesHeldAsText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("date"); // invalid: no value
    const QDateTime day = Day.startOfDay();
    const QDateTime morning(Day, Time);
    for (const QLocale &locale : { C, English, German, French }) {
        const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
        const QString four = locale.toString(Day, withYearDigits(shortFormat, 4));
        const QString two = locale.toString(Day, withYearDigits(shortFormat, 2));
        const QString longDate = locale.toString(Day, QLocale::LongFormat);
        const QString time = locale.toString(Time, QLocale::ShortFormat);
        const QList<std::tuple<const char *, QString, QDateTime>> forms = {
            { "ISO date", QStringLiteral("2026-03-01"), day },
            { "ISO date and time", QStringLiteral("2026-03-01 07:30"), morning },
            { "short, four-digit year", four, day },
            { "short, two-digit year", two, day },
            { "long", longDate, day },
            { "short, four-digit year, with time", four + QLatin1Char(' ') + time, morning },
            { "short, two-digit year, with time", two + QLatin1Char(' ') + time, morning },
            { "long, with time", longDate + QLatin1Char(' ') + time, morning },
            // As the chart's own axis writes a time with seconds.
            { "short, with seconds", two + QStringLiteral(" 07:30:15"), QDateTime(Day, QTime(7, 30, 15)) },
            { "no date", QStringLiteral("soon"), QDateTime() },
            { "no such day", locale.toString(QDate(2026, 2, 27), withYearDigits(shortFormat, 4))
                                     .replace(QStringLiteral("27"), QStringLiteral("31")),
              QDateTime() },
        };
        for (const auto &[name, text, date] : forms) {
            for (const Route route : { FromModel, UnderCaption, GivenInCode }) {
                QTest::addRow("%s, %s, %s", name, qPrintable(locale.name()),
                              route == FromModel      ? "from a model"
                                  : route == UnderCaption ? "under a caption"
                                                          : "given in code")
                    << locale << int(route) << text << date;
            }
        }
    }
    // As a German CSV export holds them, typed.
    for (const auto &[text, date] : QList<QPair<QString, QDateTime>>{
             { QStringLiteral("01.03.2026"), day },
             { QStringLiteral("01.03.26"), day },
             { QStringLiteral("01.03.2026 07:30"), morning },
             { QStringLiteral("01.03.26 07:30"), morning },
             { QStringLiteral("Sonntag, 1. M\u00e4rz 2026"), day },
             { QStringLiteral("Sonntag, 1. M\u00e4rz 2026 07:30"), morning } }) {
        QTest::addRow("typed \"%s\", de_DE", qPrintable(text)) << German << int(FromModel) << text << date;
    }
    // A number held as text is still a number.
    QTest::newRow("milliseconds as text, de_DE")
        << German << int(FromModel) << QString::number(morning.toMSecsSinceEpoch()) << morning;
}

// Each date typed as the locale writes it stands at that date; a text that
// names none leaves its point empty, never at 1 January 1970.
void tst_ChartUserLocale::datesHeldAsText()
{
    QFETCH(QLocale, locale);
    QFETCH(int, route);
    QFETCH(QString, text);
    QFETCH(QDateTime, date);
    Restore restore;
    QLocale::setDefault(locale);
    // The amounts as the locale writes them.
    const QString amount = locale.toString(40.5);
    QStandardItemModel model;
    model.appendRow({ new QStandardItem(QStringLiteral("2026-02-26")), new QStandardItem(amount) });
    model.appendRow({ new QStandardItem(text), new QStandardItem(amount) });
    model.appendRow({ new QStandardItem(QStringLiteral("2026-03-04")), new QStandardItem(amount) });
    CaptionModel captions;
    captions.setSourceModel(&model);
    QAbstractItemModelTester tester(&captions, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Chart chart;
    chart.resize(700, 450);
    auto *line = new ChartLineSeries2D;
    line->setXScaleType(ChartSeries2D::ScaleDateTime);
    if (route == GivenInCode) {
        for (int row = 0; row < model.rowCount(); ++row)
            line->addXY(model.data(model.index(row, 0)), model.data(model.index(row, 1)));
    } else {
        line->setModel(route == UnderCaption ? static_cast<QAbstractItemModel *>(&captions) : &model);
    }
    chart.appendSeries(line);
    QCOMPARE(line->count(), 3);
    const double argument = line->at(1)->valueX();
    if (date.isValid()) {
        QVERIFY2(argument == double(date.toMSecsSinceEpoch()),
                 qPrintable(QStringLiteral("\"%1\" stands at %2, not at %3")
                                    .arg(text, QDateTime::fromMSecsSinceEpoch(qint64(argument)).toString(Qt::ISODate),
                                         date.toString(Qt::ISODate))));
    } else {
        QVERIFY2(std::isnan(argument), qPrintable(QStringLiteral("\"%1\" stands at %2")
                                                          .arg(text, QDateTime::fromMSecsSinceEpoch(qint64(argument))
                                                                             .toString(Qt::ISODate))));
    }
    QCOMPARE(line->at(1)->valueY(), 40.5);
    // The axis the user reads spans the days typed, far from 1970.
    const Drawn drawn = draw(chart);
    const QList<ChartAxisLabelEntry> labels = axisLabels(drawn.view, viewOf(chart)->axisX());
    QVERIFY(!labels.isEmpty());
    for (const ChartAxisLabelEntry &label : labels) {
        const QDate shown = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(label.value))).date();
        QVERIFY2(shown.year() == 2026, qPrintable(label.text));
    }
}

void tst_ChartUserLocale::labelsKeepApart_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    const QList<QPair<Kind, const char *>> kinds = {
        { Bars, "bars" },
        { StackedBars, "stacked bars" },
        { CentredBars, "bars labelled in their middle" },
        { Bubbles, "bubbles" },
        { Line, "a line" },
        { BarsAndLine, "bars and a line" },
        { TwoBarSeries, "two bar series side by side" },
    };
    for (const auto &kind : kinds) {
        for (const int width : { 400, 600, 1165 }) {
            for (const int points : { 9, 23, 38 })
                QTest::addRow("%s, %d px, %d points", kind.second, width, points) << kind.first << width << points;
        }
    }
}

// Averages of grades as bars and lines show them, labelled with their 15
// digits in German: no two labels drawn meet, none covers a bar but its
// own, a bar's label stays at the top (or in the middle) of its bar and a
// bubble's in its middle, and every series shows labels.
void tst_ChartUserLocale::labelsKeepApart()
{
    QFETCH(Kind, kind);
    QFETCH(int, width);
    QFETCH(int, points);
    Restore restore;
    QLocale::setDefault(German);
    Chart chart;
    chart.resize(width, 420);
    chart.legend()->setVisible(false);
    const auto average = [](int i, int pupils) {
        double sum = 0;
        for (int p = 0; p < pupils; ++p)
            sum += 1.0 + ((i * 7 + p * 3) % 40) / 10.0;
        return sum / pupils;
    };
    QList<ChartSeries2D *> series;
    const auto addBars = [&](ChartBarSeries2D *bars, int pupils) {
        bars->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < points; ++i)
            bars->addXY(i, average(i, pupils));
        series.append(bars);
    };
    switch (kind) {
    case Bars:
        addBars(new ChartBarSeries2D, 3);
        break;
    case StackedBars:
        for (int pupils : { 3, 7, 6 }) {
            auto *stacked = new ChartStackedBarSeries2D;
            addBars(stacked, pupils);
        }
        break;
    case CentredBars: {
        auto *bars = new ChartBarSeries2D;
        bars->label()->setPosition(ChartBarSeriesLabel::ChartBarLabelCenter);
        addBars(bars, 3);
        break;
    }
    case TwoBarSeries:
        addBars(new ChartBarSeries2D, 3);
        addBars(new ChartBarSeries2D, 7);
        break;
    case BarsAndLine: {
        addBars(new ChartBarSeries2D, 3);
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < points; ++i)
            line->addXY(i, average(i, 7) + 0.5);
        series.append(line);
        break;
    }
    case Line: {
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < points; ++i)
            line->addXY(i, average(i, 3));
        series.append(line);
        break;
    }
    case Bubbles: {
        auto *bubbles = new ChartBubbleSeries2D;
        bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < points; ++i)
            bubbles->addXYY1(i, average(i, 3), average(i, 7));
        series.append(bubbles);
        break;
    }
    }
    for (ChartSeries2D *s : std::as_const(series))
        chart.appendSeries(s);
    const Drawn drawn = draw(chart);
    QVERIFY(drawn.view);
    const QList<QPair<ChartSeriesPointItem *, QRectF>> bars = barsOf(drawn.view);
    QList<QPair<Chart2DViewSeriesLabelItem *, QRectF>> shown;
    QSet<const ChartSeries *> labelled;
    for (Chart2DViewSeriesLabelItem *label : pointLabels(drawn.view)) {
        const QRectF at = label->shownRect();
        if (at.isNull())
            continue;
        ChartSeriesPointItem *point = label->pointItem();
        const QString text = label->label()->pointLabel(point->point());
        QVERIFY2(drawn.texts.contains(text), qPrintable(text + QStringLiteral(" is not drawn")));
        labelled.insert(point->point()->series());
        for (const auto &[other, otherAt] : std::as_const(shown)) {
            QVERIFY2(!at.intersects(otherAt),
                     qPrintable(QStringLiteral("\"%1\" at %2 meets \"%3\" at %4")
                                        .arg(text, describe(at),
                                             other->label()->pointLabel(other->pointItem()->point()),
                                             describe(otherAt))));
        }
        for (const auto &[bar, barAt] : bars) {
            if (bar != point)
                QVERIFY2(!at.intersects(barAt), qPrintable(QStringLiteral("\"%1\" at %2 covers the bar at %3")
                                                                   .arg(text, describe(at), describe(barAt))));
        }
        // Where its series puts it.
        const QRectF own = point->rect();
        if (auto *barLabel = qobject_cast<ChartBarSeriesLabel *>(label->label())) {
            if (barLabel->position() == ChartBarSeriesLabel::ChartBarLabelCenter) {
                QVERIFY2(QLineF(at.center(), own.center()).length() <= 1.0, qPrintable(describe(at)));
            } else {
                QVERIFY2(std::fabs(at.center().x() - own.center().x()) <= 1.0, qPrintable(describe(at)));
                QVERIFY2(std::fabs(at.bottom() - (own.top() - label->label()->lineLength())) <= 1.0,
                         qPrintable(describe(at) + QStringLiteral(" over the bar at ") + describe(own)));
            }
        } else if (kind == Bubbles) {
            QVERIFY2(QLineF(at.center(), label->anchorPoint()).length() <= 1.0, qPrintable(describe(at)));
        }
        shown.append({ label, at });
    }
    // The labels left out are not drawn: the texts drawn are the axes'
    // labels and those shown.
    qsizetype axisTexts = 0;
    for (Chart2DViewAxisItem *axis : drawn.view->axisItems())
        axisTexts += axis->labelRects().size();
    QCOMPARE(drawn.texts.size(), axisTexts + shown.size());
    for (ChartSeries2D *s : std::as_const(series)) {
        // The stacked parts below the top may all be too low for their labels.
        if (kind != StackedBars)
            QVERIFY2(labelled.contains(s), qPrintable(QStringLiteral("series %1 shows no label").arg(series.indexOf(s))));
    }
    QVERIFY(!labelled.isEmpty());
}

QTEST_MAIN(tst_ChartUserLocale)
#include "tst_chartuserlocale.moc"
