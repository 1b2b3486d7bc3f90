// What the chart writes and draws for the user, swept over where values come
// from (sums and averages of prices, numbers held as text, daily readings),
// the user's locale, the axis a series is bound to, the chart's width and
// the label font: every number drawn reads as the locale writes the value to
// 15 significant digits (a bar's label is drawn where it covers no other),
// every date as the locale writes it, every label the chart draws lies whole
// inside its view, and every point stands at the height the axis shown
// beside it gives its value.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2dviewserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartmarker.h"
#include "chartrecorder.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

namespace {

enum Source { Sums, Averages, Texts, Dates };
const char *const sourceNames[] = { "sums", "averages of prices", "numbers held as text", "daily readings" };

const QColor MeasuredColour(200, 30, 170);
const QColor CompanionColour(40, 170, 60);

// Values as an application computes them: the binary tails are the point.
QList<double> valuesOf(Source source)
{
    const auto average = [](std::initializer_list<double> prices) {
        double sum = 0.0;
        for (double p : prices)
            sum += p;
        return sum / double(prices.size());
    };
    switch (source) {
    case Sums:
        return { 0.1 + 0.2, 0.7 + 0.1, 1.1 + 2.2, 4.35 + 2.1, 1.15 + 1.25 + 1.45 };
    case Averages:
        // Tariffs per kWh.
        return { average({ 0.35, 0.3, 0.33 }), average({ 0.29, 0.31, 0.37, 0.33 }),
                 average({ 0.31, 0.34, 0.32, 0.36 }), 2.0 / 3.0 - 0.35 };
    case Texts:
        return { 1234.5678, 987.65, 1499.9, 2000.125 };
    case Dates:
        return { average({ 19.99, 5.01, 3.3 }), average({ 2.49, 2.59, 2.79 }), average({ 1.15, 1.25, 1.45 }),
                 average({ 12.6, 0.7, 3.1 }), average({ 4.35, 2.1, 0.99 }), average({ 0.35, 0.3, 0.33 }) };
    }
    return {};
}

// The kWh beside the tariffs, on the primary axis.
QList<double> companionValues(int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values.append(200.0 + 100.0 * ((i * 7) % 5) / 4.0);
    return values;
}

QDate dayOf(int i)
{
    return QDate(2024, 3, 4).addDays(i);
}

double dayValue(int i)
{
    return double(dayOf(i).startOfDay().toMSecsSinceEpoch());
}

// A number as the user's locale writes it: 15 significant digits, trailing
// zeros dropped; the C locale writes six, as it always has.
QString writtenNumber(const QLocale &locale, double value)
{
    if (locale.language() == QLocale::C)
        return QLocale::c().toString(value, 'g', 6);
    return locale.toString(value, 'g', 15);
}

QString writtenDate(const QLocale &locale, const QDate &date)
{
    if (locale.language() == QLocale::C)
        return date.toString(Qt::ISODate);
    return locale.toString(date, QLocale::ShortFormat);
}

// Where a drawn text's glyphs lie on the chart.
QRectF glyphRect(const RecordedCall &c)
{
    const QRectF glyphs = QFontMetricsF(c.font).boundingRect(c.text).translated(c.rect.topLeft());
    return c.transform.mapRect(glyphs);
}

bool showsColour(const QColor &pixel, const QColor &colour)
{
    if (pixel.hsvSaturation() < 80 || pixel.value() < 60)
        return false;
    const int d = std::abs(pixel.hsvHue() - colour.hsvHue());
    return qMin(d, 360 - d) <= 12;
}

// Puts the default locale back after each row.
struct Restore
{
    QLocale locale;
    ~Restore() { QLocale::setDefault(locale); }
};

struct Drawn
{
    QImage image;
    QList<RecordedCall> texts;
    QRect plot;
};

} // namespace

class tst_ChartLabelSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void whatTheUserReads_data();
    void whatTheUserReads();

private:
    static Drawn draw(Chart &chart);
};

Drawn tst_ChartLabelSweep::draw(Chart &chart)
{
    Drawn d;
    d.image = QImage(chart.size(), QImage::Format_ARGB32);
    d.image.fill(Qt::white);
    chart.render(&d.image);
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    if (!root)
        return d;
    RecordingDevice device;
    {
        QPainter painter(&device);
        root->paint(&painter);
    }
    d.texts = device.callsOf(RecordedCall::Text);
    if (auto *v = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0)))
        d.plot = v->plotRect();
    return d;
}

void tst_ChartLabelSweep::whatTheUserReads_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("secondary");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    const QList<QLocale> locales{ QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::French, QLocale::France) };
    const QList<QPair<int, int>> sizes{ { 500, 9 }, { 500, 14 }, { 640, 11 }, { 800, 9 }, { 800, 14 } };
    for (int source = Sums; source <= Dates; ++source) {
        for (const QLocale &locale : locales) {
            for (bool secondary : { false, true }) {
                for (const auto &size : sizes) {
                    QTest::addRow("%s, %s, %s axis, %d px, %d pt", sourceNames[source],
                                  qPrintable(locale.name()), secondary ? "secondary" : "primary", size.first,
                                  size.second)
                            << source << locale << secondary << size.first << size.second;
                }
            }
        }
    }
}

void tst_ChartLabelSweep::whatTheUserReads()
{
    QFETCH(int, source);
    QFETCH(QLocale, locale);
    QFETCH(bool, secondary);
    QFETCH(int, width);
    QFETCH(int, points);
    Restore restore;
    QLocale::setDefault(locale);

    Chart chart;
    chart.resize(width, 420);
    chart.legend()->setVisible(false);
    QFont font = chart.font();
    font.setPointSize(points);
    chart.setFont(font);

    const Source src = Source(source);
    const QList<double> values = valuesOf(src);
    const bool dates = src == Dates;
    const auto makeSeries = [dates]() -> ChartSeries2D * {
        if (dates) {
            auto *line = new ChartLineSeries2D;
            line->setXScaleType(ChartSeries2D::ScaleDateTime);
            return line;
        }
        return new ChartBarSeries2D;
    };
    const auto argument = [dates](int i) {
        return dates ? QVariant(dayValue(i)) : QVariant(QStringLiteral("week %1").arg(i + 1));
    };

    ChartSeries2D *companion = nullptr;
    QList<double> companionPoints;
    if (secondary) {
        companion = makeSeries();
        companion->setColor(CompanionColour);
        companionPoints = companionValues(int(values.size()));
        for (int i = 0; i < companionPoints.size(); ++i)
            companion->addXY(argument(i), companionPoints.at(i));
        chart.appendSeries(companion);
    }
    ChartSeries2D *measured = makeSeries();
    measured->setColor(MeasuredColour);
    QStandardItemModel model;
    if (src == Texts) {
        // As a table holds them: in the user's way of writing, without
        // grouping.
        for (int i = 0; i < values.size(); ++i) {
            QString text = QString::number(values.at(i), 'g', 15);
            text.replace(QLatin1Char('.'), locale.decimalPoint());
            model.appendRow({ new QStandardItem(text), new QStandardItem(argument(i).toString()) });
        }
        static_cast<ChartBarSeries2D *>(measured)->setModel(&model);
    } else {
        for (int i = 0; i < values.size(); ++i)
            measured->addXY(argument(i), values.at(i));
    }
    measured->setSecondaryAxisY(secondary);
    chart.appendSeries(measured);
    auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
    QVERIFY(view);
    QTRY_COMPARE(measured->count(), int(values.size()));

    // What the user reads.
    const Drawn labelled = draw(chart);
    QVERIFY(!labelled.plot.isEmpty());
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    auto *viewItem = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
    QVERIFY(viewItem);
    // The rectangle the chart gives the view, within the chart's border.
    const QRect viewRect = viewItem->givenRect();
    const int border = chart.isBorderVisible() ? chart.borderThickness() : 0;
    QVERIFY2(!viewRect.isEmpty() && chart.rect().adjusted(border, border, -border, -border).contains(viewRect),
             qPrintable(QStringLiteral("the view is given (%1, %2) %3 x %4")
                                .arg(viewRect.left())
                                .arg(viewRect.top())
                                .arg(viewRect.width())
                                .arg(viewRect.height())));
    QStringList shown;
    for (const RecordedCall &c : labelled.texts)
        shown.append(c.text);
    // Every point label drawn reads as the locale writes its value. A bar's
    // label stays at the top of its bar and is left out only where it would
    // cover a label drawn before it or another bar; a line's always finds a
    // place here.
    QList<Chart2DViewSeriesLabelItem *> pointLabels;
    QList<QRectF> bars;
    for (GraphicsItem *child : viewItem->labelsItem()->childItems()) {
        auto *l = qobject_cast<Chart2DViewSeriesLabelItem *>(child);
        QVERIFY(l && l->pointItem() && l->pointItem()->point());
        pointLabels.append(l);
        if (!dates)
            bars.append(l->pointItem()->rect());
    }
    QCOMPARE(pointLabels.size(), values.size() + companionPoints.size());
    QList<QRectF> drawnLabels;
    QSet<const ChartSeries *> labelledSeries;
    for (Chart2DViewSeriesLabelItem *l : std::as_const(pointLabels)) {
        const ChartDataPoint *point = l->pointItem()->point();
        const QString expected = writtenNumber(locale, point->valueY());
        const QRectF at = l->shownRect();
        if (!at.isNull()) {
            QCOMPARE(l->label()->pointLabel(l->pointItem()->point()), expected);
            QVERIFY2(shown.contains(expected), qPrintable(QStringLiteral("%1 should read \"%2\"; drawn: %3")
                                                                  .arg(point->valueY(), 0, 'g', 17)
                                                                  .arg(expected, shown.join(QStringLiteral(" | ")))));
            drawnLabels.append(at);
            labelledSeries.insert(point->series());
            continue;
        }
        QVERIFY2(!dates, qPrintable(QStringLiteral("the line's label of %1 is not drawn").arg(expected)));
        const QRectF place = l->labelRectangle();
        bool blocked = false;
        for (const QRectF &other : std::as_const(drawnLabels))
            blocked = blocked || other.adjusted(-5, -5, 5, 5).intersects(place);
        for (const QRectF &bar : std::as_const(bars))
            blocked = blocked || (bar != l->pointItem()->rect() && bar.intersects(place));
        QVERIFY2(blocked, qPrintable(QStringLiteral("the label \"%1\" is not drawn, though its place is free")
                                             .arg(expected)));
    }
    QVERIFY(labelledSeries.contains(measured));
    if (companion)
        QVERIFY(labelledSeries.contains(companion));

    // The axes' labels: numbers and dates as the locale writes them, each
    // drawn.
    for (Chart2DViewAxisItem *axisItem : viewItem->axisItems()) {
        if (!axisItem->axis()->isVisible())
            continue;
        const bool dateAxis = dates && !axisItem->axis()->isValuesAxis();
        for (const ChartAxisLabelEntry &label : axisItem->labels()) {
            QString expected;
            if (dateAxis) {
                const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(label.value)));
                QCOMPARE(stamp.time(), QTime(0, 0));
                expected = writtenDate(locale, stamp.date());
            } else if (axisItem->axis()->isValuesAxis()) {
                expected = std::fabs(label.value) < 1e-9 ? QStringLiteral("0") : writtenNumber(locale, label.value);
            } else {
                continue;
            }
            QCOMPARE(label.text, expected);
            QVERIFY2(shown.contains(expected), qPrintable(expected + QStringLiteral(" is not drawn")));
        }
    }

    // Every label whole inside the view.
    for (const RecordedCall &c : labelled.texts) {
        const QRectF r = glyphRect(c);
        QVERIFY2(QRectF(viewRect).contains(r),
                 qPrintable(QStringLiteral("\"%1\" is drawn at (%2, %3)-(%4, %5), beyond the view (%6, %7)-(%8, %9)")
                                    .arg(c.text)
                                    .arg(r.left())
                                    .arg(r.top())
                                    .arg(r.right())
                                    .arg(r.bottom())
                                    .arg(viewRect.left())
                                    .arg(viewRect.top())
                                    .arg(viewRect.right() + 1)
                                    .arg(viewRect.bottom() + 1)));
    }

    // The shapes alone from here on (point labels are boxes in the series'
    // colour): each point at the height the axis beside it gives.
    measured->label()->setVisible(false);
    if (companion)
        companion->label()->setVisible(false);
    const Drawn bare = draw(chart);
    const QRect plot = bare.plot;
    QVERIFY(!plot.isEmpty());
    // The scale the user reads beside a series: the numbers drawn left of
    // the plot for the primary axis, right of it for the secondary one.
    const auto scaleBeside = [&](bool right) {
        QList<QPointF> marks; // value, y
        for (const RecordedCall &c : bare.texts) {
            const QRectF r = glyphRect(c);
            const bool beside = right ? r.left() > plot.right() : r.right() < plot.left();
            if (!beside || r.center().y() < plot.top() - 2 || r.center().y() > plot.bottom() + 2)
                continue;
            bool ok = false;
            const double v = locale.toDouble(c.text, &ok);
            if (ok)
                marks.append(QPointF(v, r.center().y()));
        }
        std::sort(marks.begin(), marks.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        return marks;
    };
    const auto heightOn = [](const QList<QPointF> &scale, double v) {
        const QPointF lo = scale.first();
        const QPointF hi = scale.last();
        return lo.y() + (v - lo.x()) / (hi.x() - lo.x()) * (hi.y() - lo.y());
    };
    // Where the series of a colour is drawn, left to right: the top of each
    // bar, or the middle of each line's marker above its day's label.
    const auto drawnHeights = [&](const QColor &colour, const QList<double> &pointValues) {
        QList<QPair<int, double>> found; // point, y
        if (!dates) {
            int runStart = -1;
            int top = INT_MAX;
            for (int x = plot.left(); x <= plot.right() + 1; ++x) {
                int columnTop = INT_MAX;
                for (int y = plot.top(); x <= plot.right() && y <= plot.bottom(); ++y) {
                    if (showsColour(bare.image.pixelColor(x, y), colour)) {
                        columnTop = y;
                        break;
                    }
                }
                if (columnTop != INT_MAX) {
                    if (runStart < 0)
                        runStart = x;
                    top = qMin(top, columnTop);
                } else if (runStart >= 0) {
                    found.append({ int(found.size()), double(top) });
                    runStart = -1;
                    top = INT_MAX;
                }
            }
            return found;
        }
        for (int i = 0; i < pointValues.size(); ++i) {
            const QString day = writtenDate(locale, dayOf(i));
            for (const RecordedCall &c : bare.texts) {
                if (c.text != day)
                    continue;
                const int x = qRound(glyphRect(c).center().x());
                QList<int> rows;
                for (int y = plot.top(); y <= plot.bottom(); ++y) {
                    if (showsColour(bare.image.pixelColor(x, y), colour))
                        rows.append(y);
                }
                found.append({ i, rows.isEmpty() ? qQNaN() : double(rows.at(rows.size() / 2)) });
            }
        }
        return found;
    };
    const auto verifyHeights = [&](const QColor &colour, const QList<double> &pointValues, bool right,
                                   const char *what) {
        const QList<QPointF> scale = scaleBeside(right);
        QVERIFY2(scale.size() >= 2 && scale.first().x() < scale.last().x(),
                 qPrintable(QStringLiteral("no scale is drawn %1 of the plot for %2")
                                    .arg(right ? QStringLiteral("right") : QStringLiteral("left"))
                                    .arg(QLatin1String(what))));
        const QList<QPair<int, double>> heights = drawnHeights(colour, pointValues);
        if (!dates)
            QCOMPARE(heights.size(), pointValues.size());
        else
            QVERIFY2(heights.size() >= 2, qPrintable(QStringLiteral("%1 days labelled").arg(heights.size())));
        for (const auto &[i, y] : heights) {
            const double expected = heightOn(scale, pointValues.at(i));
            QVERIFY2(std::fabs(y - expected) <= 3.0,
                     qPrintable(QStringLiteral("%1 %2 is drawn at y %3; the axis beside it gives %4 (%5 .. %6)")
                                        .arg(QLatin1String(what))
                                        .arg(pointValues.at(i))
                                        .arg(y)
                                        .arg(expected)
                                        .arg(scale.first().x())
                                        .arg(scale.last().x())));
        }
    };
    verifyHeights(MeasuredColour, values, secondary, "the value");
    if (QTest::currentTestFailed())
        return;
    if (companion)
        verifyHeights(CompanionColour, companionPoints, false, "the kWh");
}

QTEST_MAIN(tst_ChartLabelSweep)
#include "tst_chartlabelsweep.moc"
