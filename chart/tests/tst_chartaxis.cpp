/*
 * Runs Qt Test cases against chart axes: default settings, automatic ranges, tick spacing,
 * logarithmic, calendar and category scales, label texts, wheel zoom, scroll bar, hit tests and
 * layout. Most cases build a fixture holding a chart with one series, change axis settings, and
 * then ask the fixture for an axis item, which paints the chart into an image first so that
 * ranges, labels and rectangles are up to date. Settings are read from the axis and drawing
 * results from its item. An item's values are thus as old as the last render, and a test has to
 * fetch or render again after changing a setting.
 */
#include "chart.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisobjects.h"
#include "chartpointseries.h"
#include "chartscaletypemap_p.h"
#include "chartview2d.h"

#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A chart of one point series, laid out and painted once.
struct Fixture
{
    // Declared ahead of the other members, so the chart exists by the time the constructor body
    // appends the series to it.
    Chart chart;
    ChartPointSeries *series = new ChartPointSeries;
    ChartView2D *view = nullptr;

    // With no points given the series starts empty, and a test may still add points or change the
    // scale type, since nothing is rendered here. The first layout happens in render().
    explicit Fixture(const QList<QPointF> &points = {}, QSize size = QSize(600, 400))
    {
        // The chart is never shown as a window, so its size has to be set by hand; render() takes
        // the image size from it.
        chart.resize(size);
        // Makes the given X values count as coordinates. Tests of dates or categories override the
        // scale type before their first render.
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        for (const QPointF &p : points)
            series->addXY(p.x(), p.y());
        chart.appendSeries(series);
        // Read after appendSeries(), because first() needs a view in the list.
        view = qobject_cast<ChartView2D *>(chart.views().first());
    }
    // Painting is what brings the layout up to date. The image is a throwaway surface: its pixels
    // are neither initialised nor looked at, and the tests check the values the pass leaves in the
    // axes and items.
    void render()
    {
        QImage image(chart.size(), QImage::Format_ARGB32);
        chart.render(&image);
    }
    // Renders before it looks up the item, so the caller gets the geometry that belongs to the
    // current settings. Child 0 is the first view's item, matching the view member.
    Chart2DViewItem *viewItem()
    {
        render();
        return qobject_cast<Chart2DViewItem *>(
            ChartPrivate::get(&chart)->rootItem->viewsItem()->childItem(0));
    }
    // Goes through viewItem() and so lays the chart out afresh on each call; the loop evaluates
    // that call once, giving one render per lookup. Tests call it again after a change of settings
    // for exactly this effect. An axis without an item yields nullptr.
    Chart2DViewAxisItem *axisItem(ChartAxis *axis)
    {
        for (Chart2DViewAxisItem *item : viewItem()->axisItems())
            if (item->axis() == axis)
                return item;
        return nullptr;
    }
};

} // namespace

// Qt Test runs each private slot as a test, except init(), which it calls before every test and
// data row, and the slots ending in _data, which supply the rows for the test of the same name.
// The column names and types in a _data slot must match the QFETCH lines of its partner.
class tst_ChartAxis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Turns any warning logged during a test into a failure. The setting lasts for one test
    // function, which is why it is made in init() and not once at the start.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaults();
    void gridStep_data();
    void gridStep();
    void autoRange_data();
    void autoRange();
    void labels();
    void longLabelsDoNotOverlap_data();
    void longLabelsDoNotOverlap();
    void logarithmicAxis_data();
    void logarithmicAxis();
    void logarithmicConversions_data();
    void logarithmicConversions();
    void calendarTicks_data();
    void calendarTicks();
    void minorMarks();
    void localCalendarTicks_data();
    void localCalendarTicks();
    void numericText_data();
    void numericText();
    void dateTimeText_data();
    void dateTimeText();
    void crowdedCategoriesTurn();
    void categories();
    void boundedLoops_data();
    void boundedLoops();
    void valueMapping();
    void zoomWheel_data();
    void zoomWheel();
    void zoomWheelSteps_data();
    void zoomWheelSteps();
    void wholeViewFollowsData_data();
    void wholeViewFollowsData();
    void fixedViewRangeStays_data();
    void fixedViewRangeStays();
    void scrollThumb();
    void hitTests();
    void layoutGaps();
    void extremeSizes_data();
    void extremeSizes();
};

// Pins the settings a new view starts with, without a chart or a layout. Changing a default in the
// library has to be matched here.
void tst_ChartAxis::defaults()
{
    ChartView2D view;
    QVERIFY(!view.isRotated());
    QVERIFY(!view.isZoomEnabled());
    QVERIFY(view.isScrollBarEnabled());
    QVERIFY(!view.secondaryAxisX()->isVisible());
    QCOMPARE(view.secondaryAxisY()->alignment(), ChartAxis::AxisFar);
    QVERIFY(view.secondaryAxisY()->isSecondary());
    QCOMPARE(view.axisX()->minorCount(), 4);
    QCOMPARE(view.axisY()->minorCount(), 2);
    QVERIFY(view.axisX()->isInterlaced());
    QVERIFY(view.axisY()->showZeroLevel());
    // An axis is found again by its ID, secondary axes included, while an ID that belongs to no
    // axis gives nullptr.
    QCOMPARE(view.axis(view.secondaryAxisY()->axisID()), view.secondaryAxisY());
    QCOMPARE(view.axis(0xFFFFFF), nullptr);
    // Axes pair up within their own group: the primary X axis with the primary Y axis, and the
    // secondary with the secondary.
    QCOMPARE(view.axisX()->perpendecularAxis(), view.axisY());
    QCOMPARE(view.secondaryAxisY()->perpendecularAxis(), view.secondaryAxisX());
    QVERIFY(view.axisY()->axisID() > view.axisX()->axisID());
    QCOMPARE(view.axisX()->title()->text(), QStringLiteral("Axis Title"));
    QVERIFY(view.axisY()->isVertical());
    // Rotating swaps the directions without swapping the axes: X becomes vertical and Y
    // horizontal, both remaining the same objects.
    view.setRotated(true);
    QVERIFY(view.axisX()->isVertical());
    QVERIFY(!view.axisY()->isVertical());
}

// The raw step is range * pixels / length, then rounded to a readable one. For 0-100 over 500 px
// at 50 px a step that is 100 * 50 / 500 = 10. The scaleType numbers are 0 for categories, 1 for
// numbers and 2 for date-time.
void tst_ChartAxis::gridStep_data()
{
    QTest::addColumn<int>("scaleType");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<double>("step");
    QTest::newRow("500 px over 0-100") << 1 << 100.0 << 500.0 << 50.0 << 10.0;
    QTest::newRow("300 px over 0-1") << 1 << 1.0 << 300.0 << 30.0 << 0.1;
    // The raw step of 0.07 goes up to 0.1, and in the next row 0.29 becomes 0.3: one leading digit
    // is kept.
    QTest::newRow("300 px over 0-0.7") << 1 << 0.7 << 300.0 << 30.0 << 0.1;
    QTest::newRow("300 px over 0-2.9") << 1 << 2.9 << 300.0 << 30.0 << 0.3;
    QTest::newRow("target 1500 -> 2000") << 1 << 15000.0 << 500.0 << 50.0 << 2000.0;
    // The raw step would be 0.02, but there is nothing between two neighbouring categories, so the
    // step does not go below 1. Date-time values have the same floor, one millisecond.
    QTest::newRow("qualitative") << 0 << 0.2 << 300.0 << 30.0 << 1.0;
    QTest::newRow("date-time below 1") << 2 << 0.2 << 300.0 << 30.0 << 1.0;
    // Date-time values are milliseconds: steps of whole time units.
    QTest::newRow("date-time ten days") << 2 << 864e6 << 500.0 << 50.0 << 864e5;
    // Three hours in ten parts are 18 minutes, which goes up to the half hour (18e5 ms). The
    // ten-day row gives exactly one day, and the 40-second row exactly 5 seconds.
    QTest::newRow("date-time three hours") << 2 << 108e5 << 300.0 << 30.0 << 18e5;
    QTest::newRow("date-time 40 seconds") << 2 << 4e4 << 400.0 << 50.0 << 5e3;
    // Spans and lengths that give no usable quotient fall back to a step of 1, so that a loop
    // adding the step still moves forward. The last row shows that a span is not taken for zero
    // merely because it is tiny.
    QTest::newRow("zero span") << 1 << 0.0 << 300.0 << 30.0 << 1.0;
    QTest::newRow("NaN span") << 1 << std::numeric_limits<double>::quiet_NaN() << 300.0 << 30.0 << 1.0;
    QTest::newRow("infinite span") << 1 << std::numeric_limits<double>::infinity() << 300.0 << 30.0 << 1.0;
    QTest::newRow("no length") << 1 << 10.0 << 0.0 << 30.0 << 1.0;
    QTest::newRow("tiny span") << 1 << 1e-300 << 300.0 << 30.0 << 1e-301;
}

void tst_ChartAxis::gridStep()
{
    QFETCH(int, scaleType);
    QFETCH(double, range);
    QFETCH(double, length);
    QFETCH(double, pixels);
    QFETCH(double, step);
    ChartView2D view;
    // Sets the scale type on the private object, since there is no series here from which the axis
    // could take it. The item has no parent and is not laid out; calcGridSpacing() works from the
    // axis and its arguments.
    ChartAxisPrivate::get(view.axisX())->scaleType = scaleType;
    Chart2DViewAxisItem item(view.axisX(), nullptr);
    const double result = item.calcGridSpacing(range, length, pixels);
    // The tolerance is relative because the expected steps run from 1e-301 to 864e5. A NaN result
    // fails too, as a comparison with NaN is false.
    QVERIFY2(std::fabs(result - step) <= step * 1e-9, qPrintable(QString::number(result)));
}

// An X axis gets a margin of a fifteenth of its span at both ends: 0..10 becomes -0.667..10.667. A
// value axis is stretched to include 0 and gains a tenth at the end away from it, so 5 gives
// 0..5.5 and -5..-1 gives -5.5..0. Without points both start from 0..1.
void tst_ChartAxis::autoRange_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("valueAxis");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("no points, X") << QList<QPointF>() << false << -1.0 / 15 << 1 + 1.0 / 15;
    QTest::newRow("no points, Y") << QList<QPointF>() << true << 0.0 << 1.1;
    QTest::newRow("all equal 5") << QList<QPointF>{ { 0, 5 }, { 1, 5 } } << true << 0.0 << 5.5;
    QTest::newRow("negative -5..-1") << QList<QPointF>{ { 0, -5 }, { 1, -1 } } << true << -5.5 << 0.0;
    QTest::newRow("X 0..10") << QList<QPointF>{ { 0, 1 }, { 10, 2 } } << false << -10.0 / 15 << 10 + 10.0 / 15;
    QTest::newRow("NaN skipped")
        << QList<QPointF>{ { 0, 2 }, { 1, std::numeric_limits<double>::quiet_NaN() }, { 2, 4 } }
        << true << 0.0 << 4.4;
    // An infinite coordinate must not reach the range, or the span and all positions derived from
    // it would be infinite. With it skipped, the largest value is 200 and the axis ends at 200 *
    // 1.1 = 220.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("infinity skipped")
        << QList<QPointF>{ { 0, 100 }, { 1, 200 }, { 2, inf } } << true << 0.0 << 220.0;
    QTest::newRow("minus infinity skipped")
        << QList<QPointF>{ { 0, -inf }, { 1, -5 }, { 2, -1 } } << true << -5.5 << 0.0;
    // The margin comes from the finite arguments 0 and 10 alone, giving the same range as the row
    // without the infinite point.
    QTest::newRow("infinite X skipped")
        << QList<QPointF>{ { 0, 1 }, { inf, 2 }, { 10, 2 } } << false << -10.0 / 15 << 10 + 10.0 / 15;
}

void tst_ChartAxis::autoRange()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, valueAxis);
    QFETCH(double, min);
    QFETCH(double, max);
    Fixture f(points);
    f.render();
    // The cast gives both branches of the conditional a common type; pointers to the X and Y axis
    // classes do not convert to each other.
    ChartAxis *axis = valueAxis ? static_cast<ChartAxis *>(f.view->axisY()) : f.view->axisX();
    QVERIFY2(std::fabs(axis->minValue() - min) < 1e-9, qPrintable(QString::number(axis->minValue())));
    QVERIFY2(std::fabs(axis->maxValue() - max) < 1e-9, qPrintable(QString::number(axis->maxValue())));
    // With no zoom the visible range is the whole range.
    QCOMPARE(axis->viewMinValue(), axis->minValue());
}

// The positive values of a row must be in ascending order, because the test takes the first and
// last of them as the expected ends of the axis.
void tst_ChartAxis::logarithmicAxis_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("base");
    QTest::newRow("1 to 1000") << QList<double>{ 1, 10, 100, 1000 } << 400 << 10.0;
    QTest::newRow("0 and below left out") << QList<double>{ 0, 1, -5, 10, 100, 1000 } << 400 << 10.0;
    // From 1e-3 to 1e12 there are 16 powers of ten on a chart 150 pixels high, too many for a
    // label each, so this row exercises the thinning.
    QTest::newRow("16 powers, short axis") << QList<double>{ 1e-3, 1, 1e6, 1e12 } << 150 << 10.0;
    QTest::newRow("base 2") << QList<double>{ 1, 2, 4, 8, 16, 32, 64, 128 } << 400 << 2.0;
}

void tst_ChartAxis::logarithmicAxis()
{
    // Values a power apart lie equally far apart; labels sit at powers of the
    // base, thinned so that none overlaps the next; values of 0 and below
    // have no place.
    QFETCH(QList<double>, values);
    QFETCH(int, height);
    QFETCH(double, base);
    QList<QPointF> points;
    for (int i = 0; i < values.size(); ++i)
        points.append(QPointF(i, values.at(i)));
    Fixture f(points, QSize(600, height));
    ChartAxisY *y = f.view->axisY();
    y->setLogarithmic(true);
    y->setLogarithmicBase(base);
    Chart2DViewAxisItem *item = f.axisItem(y);
    // Values of 0 and below have no logarithm, so the expectations for the range and the distances
    // are worked out from the rest.
    QList<double> positive;
    for (double v : values) {
        if (v > 0)
            positive.append(v);
    }
    QCOMPARE(y->minValue(), positive.first());
    // The upper end may be rounded up, but by less than one power: with base 10 and a largest
    // value of 1000 it lies from 1000 to just under 10000.
    QVERIFY(y->maxValue() >= positive.last());
    QVERIFY(y->maxValue() < positive.last() * base);
    for (double v : values) {
        if (v <= 0)
            QVERIFY(std::isnan(y->valueToPoint(v)));
    }
    // Equal ratios, equal distances (to the pixel the mapping rounds to).
    const double ratio = positive.at(1) / positive.at(0);
    const double step = y->valueToPoint(positive.at(0)) - y->valueToPoint(positive.at(1));
    QVERIFY(step > 0);
    for (int i = 1; i + 1 < positive.size(); ++i) {
        // Pairs with another ratio are passed over. In the row 1e-3, 1, 1e6, 1e12 the first ratio
        // is 1000 and the later ones are 1e6, so there the distances are not compared and the
        // label checks do the work.
        if (std::abs(positive.at(i + 1) / positive.at(i) - ratio) > 1e-9)
            continue;
        QVERIFY(std::abs(y->valueToPoint(positive.at(i)) - y->valueToPoint(positive.at(i + 1)) - step) <= 1.0);
    }
    const QList<ChartAxisLabelEntry> &labels = item->labels();
    QVERIFY(labels.size() >= 2);
    int previous = INT_MIN;
    for (const ChartAxisLabelEntry &e : labels) {
        // The exponent of the label's value must be whole. Dividing two logarithms is inexact,
        // log(1000) / log(10) can come out a hair under 3, hence the rounding and the tolerance.
        const double power = std::log(e.value) / std::log(base);
        QVERIFY2(std::abs(power - std::round(power)) < 1e-9, qPrintable(QString::number(e.value)));
        const int at = qRound(y->valueToPoint(e.value));
        // Labels are expected from the lowest value up, so each sits above the one before it and
        // previous - at is the gap between their centres. It has to hold at least one label
        // height. INT_MIN marks that there is no earlier label, and the test for it also keeps the
        // subtraction from overflowing.
        if (previous != INT_MIN)
            QVERIFY2(previous - at >= e.boundingSize.height(), qPrintable(e.text));
        previous = at;
    }
}

// Rotating the view lays the value axis out horizontally, which is why the rows named horizontal
// set rotated.
void tst_ChartAxis::logarithmicConversions_data()
{
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("vertical") << false << false;
    QTest::newRow("vertical, reversed") << false << true;
    QTest::newRow("horizontal") << true << false;
    QTest::newRow("horizontal, reversed") << true << true;
}

// A value read back at the pixel a logarithmic axis draws it at is that
// value, to the pixel.
void tst_ChartAxis::logarithmicConversions()
{
    QFETCH(bool, rotated);
    QFETCH(bool, reversed);
    Fixture f({ { 0, 1 }, { 1, 10 }, { 2, 100 }, { 3, 1000 }, { 4, 10000 } });
    f.view->setRotated(rotated);
    ChartAxisY *y = f.view->axisY();
    y->setLogarithmic(true);
    y->setReversed(reversed);
    f.render();
    const bool vertical = y->isVertical();
    const QRect R = y->boundingRect();
    const double length = vertical ? R.height() : R.width();
    // Makes sure the axis was really laid out: with a very short axis the per-pixel tolerance
    // below would be so wide that nearly any result would pass.
    QVERIFY(length > 100);
    // The logarithm of the range over one pixel, with room for rounding.
    const double pixel = (std::log(y->maxValue()) - std::log(y->minValue())) / length;
    for (double v : { 1.0, 3.0, 10.0, 100.0, 500.0, 1000.0, 10000.0 }) {
        const double at = y->valueToPoint(v);
        // The coordinate across the axis is its centre; the one along it is cut to a whole pixel.
        // That cut loses up to one pixel, which is why the comparison allows two. On 300 pixels
        // from 1 to 10000 a pixel is 9.21 / 300 = 0.031 in the logarithm, so two pixels are about
        // 6 percent of the value.
        const QPoint point = vertical ? QPoint(R.center().x(), int(at)) : QPoint(int(at), R.center().y());
        const double back = y->valueFromPoint(point);
        QVERIFY2(back > 0 && std::abs(std::log(back) - std::log(v)) <= 2 * pixel,
                 qPrintable(QStringLiteral("%1 drawn at %2 reads back %3").arg(v).arg(at).arg(back)));
        // The unrounded position leaves the axis' direction out.
        if (!reversed) {
            QVERIFY2(std::abs(y->pointFromValue(v) - at) <= 2.0,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(v).arg(y->pointFromValue(v)).arg(at)));
        }
    }
    // A value of 0 or below has no place.
    QVERIFY(std::isnan(y->pointFromValue(0)));
}

// The formats show no day, so two ticks within the same month, or the same year for the last row,
// would read alike. The rows thus need ticks at least that far apart.
void tst_ChartAxis::calendarTicks_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("years");
    QTest::newRow("two years, MMM yyyy") << 730 << QStringLiteral("MMM yyyy") << false;
    QTest::newRow("sixteen months, MMM yy") << 480 << QStringLiteral("MMM yy") << false;
    QTest::newRow("thirty years, yyyy") << 30 * 365 << QStringLiteral("yyyy") << true;
}

void tst_ChartAxis::calendarTicks()
{
    // Dates a day apart from mid-month: the ticks fall on the first of a
    // month (of a year for the long span), each label shown once.
    QFETCH(int, days);
    QFETCH(QString, format);
    QFETCH(bool, years);
    Fixture f({}, QSize(600, 300));
    f.series->setXScaleType(ChartSeries2D::ScaleDateTime);
    const QDate start(2023, 7, 17);
    // The stride limits the number of points: thirty years are 10950 days, giving 10950 / 400 = 27
    // days a step and 406 points. The shorter rows work out to a stride of one day.
    for (int d = 0; d < days; d += qMax(1, days / 400))
        f.series->addXY(double(start.addDays(d).startOfDay().toMSecsSinceEpoch()), d % 17);
    ChartAxisX *x = f.view->axisX();
    x->label()->setFormat(format);
    Chart2DViewAxisItem *item = f.axisItem(x);
    const QList<ChartAxisLabelEntry> &labels = item->labels();
    QVERIFY(labels.size() >= 2);
    QStringList texts;
    for (const ChartAxisLabelEntry &e : labels) {
        // Converted in local time, the same way the points were made with startOfDay(). Judged in
        // UTC, a local midnight would fall on another hour in most time zones.
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(qint64(e.value));
        QVERIFY2(stamp.date().day() == 1 && stamp.time() == QTime(0, 0), qPrintable(stamp.toString(Qt::ISODate)));
        if (years)
            QCOMPARE(stamp.date().month(), 1);
        texts.append(e.text);
    }
    // A set drops duplicates, so equal sizes mean that no text occurs twice.
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
}

// Ticks are multiples of the spacing inside the range, with both ends included: 0..10 at 2.5 gives
// five labels.
void tst_ChartAxis::labels()
{
    Fixture f({ { 0, 0 }, { 100, 10 } });
    ChartAxisY *y = f.view->axisY();
    y->setAutoRange(false);
    y->setFixedRange(0, 10);
    y->setGridSpacingAuto(false);
    y->setGridSpacing(2.5);
    Chart2DViewAxisItem *item = f.axisItem(y);
    QList<double> values;
    for (const ChartAxisLabelEntry &e : item->labels())
        values.append(e.value);
    QCOMPARE(values, (QList<double>{ 0, 2.5, 5, 7.5, 10 }));
    // The spacing set by hand is still what the axis reports after a layout.
    QCOMPARE(y->gridSpacing(), 2.5);

    // A minimum a hair above -2 still gets its label at -2.
    y->setFixedRange(-2 + 1e-7, 3);
    y->setGridSpacing(1);
    item = f.axisItem(y);
    QCOMPARE(item->labels().first().value, -2.0);
    y->setFixedRange(2.0001, 6);
    item = f.axisItem(y);
    QCOMPARE(item->labels().first().value, 3.0);

    // Automatic spacing is written back into the axis.
    y->setGridSpacingAuto(true);
    // The spacing is worked out during layout, so the axis has its new value only after a render.
    f.render();
    QVERIFY(y->gridSpacing() > 0);
}

void tst_ChartAxis::minorMarks()
{
    Fixture f({ { 0, 0 }, { 40, 40 } });
    ChartAxisY *y = f.view->axisY();
    y->setAutoRange(false);
    y->setFixedRange(0, 40);
    y->setGridSpacingAuto(false);
    y->setGridSpacing(10);
    // Four marks cut each step of 10 into five parts of 2. The four steps from 0 to 40 therefore
    // hold 4 * 4 = 16 marks, the first at 2 and the last at 38.
    y->setMinorCount(4);
    Chart2DViewAxisItem *item = f.axisItem(y);
    const QList<double> minor = item->minorPositions();
    QCOMPARE(minor.size(), 16);
    QCOMPARE(minor.first(), 2.0);
    QVERIFY(std::fabs(minor.last() - 38.0) < 1e-9);
    // remainder() gives the signed distance to the nearest multiple of 10, so a mark just below a
    // tick is caught as well as one just above it.
    for (double v : minor)
        QVERIFY(std::fabs(std::remainder(v, 10.0)) > 1e-6);
    // Zero and negative counts both mean no minor marks.
    y->setMinorCount(-1);
    QVERIFY(f.axisItem(y)->minorPositions().isEmpty());
    y->setMinorCount(0);
    QVERIFY(f.axisItem(y)->minorPositions().isEmpty());
}

void tst_ChartAxis::localCalendarTicks_data()
{
    // Points a day, an hour or minutes apart, given as an application does,
    // across the changes of daylight saving time in Europe and America; the
    // step is left to the axis or fixed. Run in several time zones.
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("apartMs");
    QTest::addColumn<qint64>("stepMs");
    // 64-bit throughout: the longest row covers 90 days, about 7.8e9 ms, which does not fit into a
    // 32-bit int.
    const qint64 M = 60 * 1000, H = 60 * M, D = 24 * H;
    struct Span
    {
        const char *name;
        QDate day;
    };
    const Span spans[] = { { "European spring", QDate(2024, 3, 28) },
                           { "European autumn", QDate(2024, 10, 24) },
                           { "American spring", QDate(2024, 3, 7) },
                           { "American autumn", QDate(2024, 10, 31) },
                           { "no change", QDate(2024, 7, 10) } };
    for (const Span &span : spans) {
        const QDateTime first = span.day.startOfDay();
        // Starts a row with the span's first moment and returns it by reference, so that each call
        // below streams the other three columns into that same row.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", span.name, what) << first;
        };
        // A step of 0 stands for automatic spacing. It is written as qint64(0) because the
        // streamed type must be exactly the column's type.
        row("days, automatic step") << 8 << D << qint64(0);
        row("days, daily") << 8 << D << D;
        row("days, every second day") << 9 << D << 2 * D;
        row("weeks") << 60 << D << 7 * D;
        row("fortnights") << 90 << D << 14 * D;
        row("hours, automatic step") << 24 * 6 << H << qint64(0);
        row("hours, hourly") << 24 * 5 << H << H;
        row("hours, every six hours") << 24 * 6 << H << 6 * H;
        row("minutes, quarter hours") << 60 * 24 * 5 << M << 15 * M;
    }
}

void tst_ChartAxis::localCalendarTicks()
{
    QFETCH(QDateTime, first);
    QFETCH(int, count);
    QFETCH(qint64, apartMs);
    QFETCH(qint64, stepMs);
    Fixture f({}, QSize(1200, 300));
    f.series->setXScaleType(ChartSeries2D::ScaleDateTime);
    for (int i = 0; i < count; ++i) {
        const QDateTime at = first.addMSecs(i * apartMs);
        // Daily points are handed over as dates, not as moments. Adding 24-hour blocks drifts when
        // the clock changes: from midnight on 28 March 2024 in Central Europe, four blocks end at
        // 01:00 on 1 April, while addDays(4) stays on the calendar day. Hourly and finer points
        // are real moments and use addMSecs().
        if (apartMs % (24 * 3600 * 1000) == 0)
            f.series->addXY(QVariant(first.date().addDays(i * apartMs / (24 * 3600 * 1000))), i % 7);
        else
            f.series->addXY(QVariant(at), i % 7);
    }
    ChartAxisX *x = f.view->axisX();
    if (stepMs > 0) {
        x->setGridSpacingAuto(false);
        x->setGridSpacing(double(stepMs));
    }
    Chart2DViewAxisItem *item = f.axisItem(x);
    // The labels are copied here, so the list stays as it was when the chart is laid out again for
    // the minor marks.
    const QList<ChartAxisLabelEntry> labels = item->labels();
    QVERIFY(labels.size() >= 2);
    // Taken from the item and not from stepMs: with automatic spacing there is no requested step,
    // and a requested one may be widened for drawing. The checks below have to use the step that
    // was really drawn.
    const double step = item->gridSpacing();
    const qint64 D = 24 * 3600 * 1000;
    // The checks below compare ticks by a fixed number of days. From 28 days up a step could stand
    // for a month, whose length varies.
    QVERIFY2(step < 28.0 * D, qPrintable(QString::number(step)));
    const auto local = [](double v) { return QDateTime::fromMSecsSinceEpoch(qint64(v)); };
    for (int i = 0; i < labels.size(); ++i) {
        const QDateTime stamp = local(labels.at(i).value);
        const QString where = stamp.toString(Qt::ISODate) + QStringLiteral(" \"") + labels.at(i).text
                + QStringLiteral("\" at a step of ") + QString::number(step / 3600000.0) + QStringLiteral(" h");
        if (step >= D) {
            // Whole days: local midnights, labelled as dates only, the steps
            // whole days apart in the calendar.
            QVERIFY2(stamp.time() == QTime(0, 0), qPrintable(where));
            QVERIFY2(!labels.at(i).text.contains(QLatin1Char(':')), qPrintable(where));
            // Steps of whole weeks start on the first weekday of the locale, so 7 and 14 days are
            // checked and a step of 2 days is not. The expected weekday depends on the locale the
            // test runs in.
            if (qint64(step) % (7 * D) == 0)
                QVERIFY2(stamp.date().dayOfWeek() == int(QLocale().firstDayOfWeek()), qPrintable(where));
            // Counted in calendar days, since the milliseconds between two midnights are 23 or 25
            // hours' worth when the clock changes in between.
            if (i > 0)
                QCOMPARE(local(labels.at(i - 1).value).date().daysTo(stamp.date()), qint64(step / D));
        } else {
            // Local wall-clock multiples of the step, counted from midnight.
            const qint64 wall = stamp.time().msecsSinceStartOfDay();
            QVERIFY2(wall % qint64(step) == 0, qPrintable(where));
            if (i > 0)
                QVERIFY2(labels.at(i).value > labels.at(i - 1).value, qPrintable(where));
        }
    }
    // The minor marks lie between the ticks, never on one.
    x->setMinorCount(1);
    item = f.axisItem(x);
    const QList<double> minor = item->minorPositions();
    QVERIFY(!minor.isEmpty());
    for (int i = 1; i < item->labels().size(); ++i) {
        const double a = item->labels().at(i - 1).value, b = item->labels().at(i).value;
        QVERIFY2(minor.contains((a + b) / 2), qPrintable(local((a + b) / 2).toString(Qt::ISODate)));
    }
}

// An empty format gives six significant digits, so 1234567 reads 1.23457e+06. In any other format
// %1 is replaced by the number.
void tst_ChartAxis::numericText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 0.5 << "" << "0.5";
    QTest::newRow("large") << 1234567.0 << "" << "1.23457e+06";
    // A small value is itself: the ticks that stand for 0 are 0 already.
    QTest::newRow("tiny") << 1e-9 << "" << "1e-09";
    QTest::newRow("negative tiny") << -3e-9 << "" << "-3e-09";
    QTest::newRow("unit") << 12.0 << "%1 kg" << "12 kg";
    // A float ends near 3.4e38, so a detour through single precision would turn these two values
    // into infinity.
    QTest::newRow("beyond single precision") << 1e39 << "" << "1e+39";
    QTest::newRow("negative beyond single precision") << -2.5e300 << "" << "-2.5e+300";
}

void tst_ChartAxis::numericText()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    // The map needs no axis to convert between text and value. Text that is not a number reads as
    // 0.
    ChartNumericalScaleTypeMap map(nullptr);
    QCOMPARE(map.valueToText(format, value), text);
    QCOMPARE(map.textToValue(QStringLiteral("abc")), 0.0);
    QCOMPARE(map.textToValue(QStringLiteral("2.5")), 2.5);
}

// Without a format the text is as short as the value allows: the date alone at midnight, hours and
// minutes otherwise, and seconds when there are any.
void tst_ChartAxis::dateTimeText_data()
{
    QTest::addColumn<QDateTime>("stamp");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QDate day(2024, 3, 5);
    QTest::newRow("midnight: the date") << QDateTime(day, QTime(0, 0)) << "" << "2024-03-05";
    QTest::newRow("with a time") << QDateTime(day, QTime(13, 30)) << "" << "2024-03-05 13:30";
    QTest::newRow("with seconds") << QDateTime(day, QTime(13, 30, 15)) << "" << "2024-03-05 13:30:15";
    QTest::newRow("format") << QDateTime(day, QTime(13, 30)) << "dd.MM. hh'h'" << "05.03. 13h";
}

void tst_ChartAxis::dateTimeText()
{
    QFETCH(QDateTime, stamp);
    QFETCH(QString, format);
    QFETCH(QString, text);
    ChartDateTimeScaleTypeMap map(nullptr);
    QCOMPARE(map.valueToText(format, double(stamp.toMSecsSinceEpoch())), text);
    // The way back reads ISO text and returns the same millisecond, in local time both ways.
    QCOMPARE(map.textToValue(stamp.toString(Qt::ISODateWithMs)), double(stamp.toMSecsSinceEpoch()));
    // Values that are no date give empty text: NaN, and 1e300, which is far outside the 64-bit
    // millisecond count.
    QCOMPARE(map.valueToText(QString(), std::numeric_limits<double>::quiet_NaN()), QString());
    QCOMPARE(map.valueToText(QString(), 1e300), QString());

    // An axis over dates shows them.
    Fixture f;
    f.series->setXScaleType(ChartSeries2D::ScaleDateTime);
    for (int d = 0; d < 10; ++d)
        f.series->addXY(double(stamp.addDays(d).toMSecsSinceEpoch()), d);
    const QList<ChartAxisLabelEntry> labels = f.axisItem(f.view->axisX())->labels();
    QVERIFY(labels.size() > 2);
    // Compares the axis with the map used alone, so each label must follow the same choice between
    // date and date with time, whatever hour the row's stamp has.
    for (const ChartAxisLabelEntry &e : labels)
        QCOMPARE(e.text, map.valueToText(QString(), e.value));
    QVERIFY(!labels.at(1).text.isEmpty());
}

void tst_ChartAxis::crowdedCategoriesTurn()
{
    // Long category labels on a narrow axis overlap until the label angle
    // turns them.
    Fixture f({}, QSize(300, 300));
    f.series->setXScaleType(ChartSeries2D::ScaleQualitative);
    for (int i = 0; i < 12; ++i)
        f.series->addAxisPointY(i, QStringLiteral("Category %1").arg(i));
    // Fetches the item, and so lays the chart out again, on each call; that is how the second call
    // sees the new angle. Every label is taken as centred on its value and compared with the end
    // of the one before. INT_MIN lets the first label pass.
    auto overlaps = [&f] {
        Chart2DViewAxisItem *item = f.axisItem(f.view->axisX());
        const QList<ChartAxisLabelEntry> &labels = item->labels();
        int previousEnd = INT_MIN;
        bool any = false;
        for (const ChartAxisLabelEntry &e : labels) {
            const int centre = qRound(f.view->axisX()->valueToPoint(e.value));
            const int half = e.boundingSize.width() / 2;
            any |= centre - half < previousEnd;
            previousEnd = centre + half;
        }
        return any;
    };
    QVERIFY(overlaps());
    // Upright labels take up their text height along the axis instead of their width. The check
    // works from boundingSize, which therefore has to be the size after turning.
    f.view->axisX()->label()->setAngle(90);
    QVERIFY(!overlaps());
}

void tst_ChartAxis::categories()
{
    Chart chart;
    chart.resize(600, 400);
    auto *a = new ChartPointSeries;
    auto *b = new ChartPointSeries;
    for (const char *label : { "Jan", "Feb", "Apr" })
        a->addAxisPointY(1, QString::fromLatin1(label));
    for (const char *label : { "Jan", "Mar", "Apr" })
        b->addAxisPointY(2, QString::fromLatin1(label));
    chart.appendSeries(a);
    chart.appendSeries(b);
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
    // No scale type is set in this test, yet the X axis must end up with the category map; for any
    // other map the cast gives nullptr and the check below stops the test. The map is read after
    // the render, once the labels of both series have been collected.
    auto *map = dynamic_cast<ChartQualitativeScaleTypeMap *>(
        ChartAxisPrivate::get(qobject_cast<ChartView2D *>(chart.views().first())->axisX())->scaleMap);
    QVERIFY(map);
    // Both lists are merged in order: Jan is known, Mar is new and stands before the known Apr in
    // the second series, so it goes in front of Apr.
    QCOMPARE(map->categories(), (QStringList{ "Jan", "Feb", "Mar", "Apr" }));
    // The points' X values are positions in the merged list. Apr is third in its own series but
    // has index 3 after Mar was put in; Mar, second in the other series, has index 2.
    QCOMPARE(a->at(2)->valueX(), 3.0);
    QCOMPARE(b->at(1)->valueX(), 2.0);
    // Fractions are cut towards zero, so 1.9 is still category 1 and -0.5 is category 0. An index
    // past the end gives empty text, and an unknown label reads as -1.
    QCOMPARE(map->valueToText(QString(), 1.9), QStringLiteral("Feb"));
    QCOMPARE(map->valueToText(QString(), -0.5), QStringLiteral("Jan"));
    QCOMPARE(map->valueToText(QString(), 7), QString());
    QCOMPARE(map->textToValue(QStringLiteral("May")), -1.0);

    // A later series whose new label comes before a known one.
    ChartQualitativeScaleTypeMap merged(nullptr);
    merged.collectCategories(a->data());
    ChartPointSeries c;
    c.addAxisPointY(1, QStringLiteral("Mar"));
    c.addAxisPointY(1, QStringLiteral("Jan"));
    c.addAxisPointY(1, QStringLiteral("Mar"));
    merged.collectCategories(c.data());
    QCOMPARE(merged.categories(), (QStringList{ "Mar", "Jan", "Feb", "Apr" }));
}

// Each row would make a plain loop from min to max by the step run forever, run far too long or
// never start. With INT_MAX as the minor count, even adding one to get the number of parts would
// overflow an int.
void tst_ChartAxis::boundedLoops_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("minorCount");
    QTest::newRow("zero step") << 0.0 << 0.0 << 100.0 << 3;
    QTest::newRow("negative step") << -5.0 << 0.0 << 100.0 << 3;
    QTest::newRow("NaN step") << nan << 0.0 << 100.0 << 3;
    QTest::newRow("vanishing step") << 1e-300 << 0.0 << 100.0 << 3;
    QTest::newRow("zero-width range") << 1.0 << 5.0 << 5.0 << 3;
    QTest::newRow("NaN range") << 1.0 << nan << nan << 3;
    QTest::newRow("huge range") << 1.0 << -1e300 << 1e300 << 3;
    QTest::newRow("negative minor count") << 10.0 << 0.0 << 100.0 << -1;
    QTest::newRow("huge minor count") << 10.0 << 0.0 << 100.0 << std::numeric_limits<int>::max();
    QTest::newRow("minor marks finer than pixels") << 10.0 << 0.0 << 100.0 << 5000;
}

void tst_ChartAxis::boundedLoops()
{
    QFETCH(double, spacing);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, minorCount);
    Fixture f({ { 1, 1 }, { 2, 2 } });
    // Both axes get the same settings, so each row goes through the horizontal and the vertical
    // code.
    for (ChartAxis *axis : { static_cast<ChartAxis *>(f.view->axisX()),
                             static_cast<ChartAxis *>(f.view->axisY()) }) {
        axis->setAutoRange(false);
        axis->setGridSpacingAuto(false);
        axis->setGridSpacing(spacing);
        axis->setFixedRange(min, max);
        axis->setMinorCount(minorCount);
        axis->setMinorGridLinesVisible(true);
    }
    // Laying out and painting ends, with a bounded number of labels and of
    // minor marks, none of them outside the visible range.
    for (Chart2DViewAxisItem *item : f.viewItem()->axisItems()) {
        // The extra one is for the label at the far end: n steps have n + 1 ends.
        QVERIFY(item->labels().size() <= Chart2DViewAxisItem::MaxLabels + 1);
        QVERIFY(item->gridSpacing() > 0);
        QVERIFY(std::isfinite(item->gridSpacing()));
        const QList<double> minor = item->minorPositions();
        // The limit on minor marks grows with the axis length in pixels, as marks closer than a
        // pixel add nothing to the drawing. A count of 5000 per step has to be cut down to it.
        const int length = item->isVertical() ? item->axisRect().height() : item->axisRect().width();
        QVERIFY(minor.size() <= 4 * length + 64);
        for (double v : minor)
            QVERIFY(v >= item->visibleMinValue() && v <= item->visibleMaxValue());
        if (item->axis()->minorCount() < 1)
            QVERIFY(minor.isEmpty());
        // The widened step is the drawing's; the axis keeps the user's.
        if (item->axis()->gridSpacingAuto())
            continue;
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(spacing))
            QVERIFY(std::isnan(item->axis()->gridSpacing()));
        else
            QCOMPARE(item->axis()->gridSpacing(), spacing);
    }
    // The row's range is still set, so working out an automatic step has to cope with a NaN, empty
    // or huge span as well.
    f.view->axisY()->setGridSpacingAuto(true);
    f.render();
}

void tst_ChartAxis::valueMapping()
{
    Fixture f({ { 0, 0 }, { 10, 10 } });
    ChartAxisY *y = f.view->axisY();
    f.render();
    const QRect R = y->boundingRect();
    QVERIFY(!R.isNull());
    // QRect::bottom() is top + height - 1, and the mapping spans the full height. With a top of 0
    // and a height of 100 the minimum is drawn at 99 and the maximum at -1, one pixel above the
    // rectangle.
    QCOMPARE(y->valueToPoint(y->minValue()), double(R.bottom()));
    QCOMPARE(y->valueToPoint(y->maxValue()), double(R.bottom() - R.height()));
    y->setReversed(true);
    f.render();
    // Reversing moves the minimum to the top edge, and reading that pixel back gives the minimum
    // exactly.
    QCOMPARE(y->valueToPoint(y->minValue()), double(y->boundingRect().top()));
    QCOMPARE(y->valueFromPoint(QPoint(0, y->boundingRect().top())), y->minValue());
    // A zero-width view range maps to the middle and reads back 0.
    y->setViewAutoRange(false);
    y->setFixedViewRange(3, 3);
    QCOMPARE(y->valueFromPoint(QPoint(0, 10)), 0.0);
    const double mid = y->valueToPoint(3);
    QVERIFY(std::isfinite(mid));
}

// One notch moves each end by a tenth of the visible span. 40..60 spans 20, so the ends move by 2:
// to 38..62 going out and to 42..58 going in.
void tst_ChartAxis::zoomWheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("viewMax");
    QTest::newRow("up zooms out") << 120 << 40.0 << 60.0 << 38.0 << 62.0;
    QTest::newRow("down zooms in") << -120 << 40.0 << 60.0 << 42.0 << 58.0;
    // There is nothing beyond 0..100 to show. The next row is the opposite limit: a view of 0.1, a
    // thousandth of the range, is not narrowed further.
    QTest::newRow("full range stays") << 120 << 0.0 << 100.0 << 0.0 << 100.0;
    QTest::newRow("zoom limit") << -120 << 50.0 << 50.1 << 50.0 << 50.1;
    // The data left the zoomed range (a streaming chart): the step brings the
    // range, whole and upright, back into the data.
    QTest::newRow("view above the data, out") << 120 << 200.0 << 220.0 << 76.0 << 100.0;
    QTest::newRow("view above the data, in") << -120 << 200.0 << 220.0 << 84.0 << 100.0;
    QTest::newRow("view below the data, out") << 120 << -50.0 << -30.0 << 0.0 << 24.0;
    QTest::newRow("view across the end, in") << -120 << 90.0 << 130.0 << 68.0 << 100.0;
}

void tst_ChartAxis::zoomWheel()
{
    QFETCH(int, delta);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, viewMin);
    QFETCH(double, viewMax);
    Fixture f({ { 0, 0 }, { 100, 100 } });
    f.view->setZoomEnabled(true);
    ChartAxisX *x = f.view->axisX();
    x->setAutoRange(false);
    x->setFixedRange(0, 100);
    x->setViewAutoRange(false);
    x->setFixedViewRange(min, max);
    // viewItem() lays the chart out, so the plot rectangle is known before the event is aimed at
    // its centre. The event is handed straight to the chart, which works without a visible window.
    const QPointF at(f.viewItem()->plotRect().center());
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&f.chart, &wheel);
    QVERIFY2(std::fabs(x->viewMinValue() - viewMin) < 1e-9, qPrintable(QString::number(x->viewMinValue())));
    QVERIFY2(std::fabs(x->viewMaxValue() - viewMax) < 1e-9, qPrintable(QString::number(x->viewMaxValue())));

    // Without zoom the wheel does nothing.
    f.view->setZoomEnabled(false);
    // A fresh view range that a notch would change to 38..62 if the wheel still acted.
    x->setFixedViewRange(40, 60);
    f.render();
    QCoreApplication::sendEvent(&f.chart, &wheel);
    QCOMPARE(x->viewMinValue(), 40.0);
}

// from and to are the visible range. Long texts meet narrow charts and larger fonts here, so a
// step chosen for a fixed pixel distance alone would let labels touch.
void tst_ChartAxis::longLabelsDoNotOverlap_data()
{
    QTest::addColumn<bool>("dates");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("width");
    // The labels' point size; 0 keeps the theme's.
    QTest::addColumn<int>("pointSize");
    const double day = 24.0 * 60 * 60 * 1000;
    const double start = double(QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    QTest::newRow("dates zoomed, 420 px") << true << start << start + 5 * day << QString() << 420 << 0;
    QTest::newRow("dates zoomed, 420 px, 14 pt") << true << start << start + 5 * day << QString() << 420 << 14;
    QTest::newRow("dates and times zoomed, 420 px")
        << true << start << start + 0.25 * day << QStringLiteral("yyyy-MM-dd hh:mm") << 420 << 0;
    QTest::newRow("a month of dates, 420 px") << true << start << start + 30 * day << QString() << 420 << 0;
    QTest::newRow("years, 300 px") << true << start << start + 3650 * day << QStringLiteral("MMMM yyyy") << 300 << 0;
    QTest::newRow("six-digit numbers, 420 px") << false << 100000.0 << 900000.0 << QString() << 420 << 0;
    QTest::newRow("six-digit numbers, 420 px, 14 pt") << false << 100000.0 << 776000.0 << QString() << 420 << 14;
    QTest::newRow("six-digit numbers close together, 420 px, 12 pt")
        << false << 123400.0 << 123500.0 << QString() << 420 << 12;
    QTest::newRow("six-digit readings, 420 px") << false << 100000.0 << 100049.0 << QString() << 420 << 0;
    QTest::newRow("six-digit readings, 420 px, 12 pt") << false << 100000.0 << 100067.0 << QString() << 420 << 12;
    QTest::newRow("six-digit readings, 640 px") << false << 100000.0 << 100090.0 << QString() << 640 << 0;
    QTest::newRow("six-digit amounts, 420 px") << false << 250000.0 << 252000.0 << QString() << 420 << 0;
    QTest::newRow("eight-digit numbers, 600 px") << false << 10000000.0 << 90000000.0 << QString() << 600 << 0;
    QTest::newRow("amounts with a unit, 420 px")
        << false << 100000.0 << 500000.0 << QStringLiteral("%1 EUR") << 420 << 0;
}

// An automatic step leaves room for its labels: long numbers and dates on a
// narrow chart are thinned out, never drawn over one another.
void tst_ChartAxis::longLabelsDoNotOverlap()
{
    QFETCH(bool, dates);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, format);
    QFETCH(int, width);
    QFETCH(int, pointSize);
    Fixture f({}, QSize(width, 300));
    if (dates)
        f.series->setXScaleType(ChartSeries2D::ScaleDateTime);
    // The data spans more than the view: the view is zoomed in.
    f.series->addXY(from - (to - from), 1);
    f.series->addXY(to + (to - from), 2);
    ChartAxisX *x = f.view->axisX();
    x->label()->setFormat(format);
    if (pointSize > 0) {
        QFont font = x->label()->font();
        font.setPointSize(pointSize);
        x->label()->setFont(font);
    }
    x->setViewAutoRange(false);
    x->setFixedViewRange(from, to);
    Chart2DViewAxisItem *item = f.axisItem(x);
    const QList<ChartAxisLabelEntry> &labels = item->labels();
    // Thinning has its limit: with fewer than two labels the axis could not be read, and the loop
    // below would have nothing to compare.
    QVERIFY2(labels.size() >= 2, qPrintable(QString::number(labels.size())));
    for (int i = 1; i < int(labels.size()); ++i) {
        const ChartAxisLabelEntry &a = labels.at(i - 1);
        const ChartAxisLabelEntry &b = labels.at(i);
        // Labels are centred on their values, so half the width reaches to each side. Dividing by
        // 2.0 keeps the half pixel of odd widths.
        const double right = x->valueToPoint(a.value) + a.boundingSize.width() / 2.0;
        const double left = x->valueToPoint(b.value) - b.boundingSize.width() / 2.0;
        QVERIFY2(right <= left, qPrintable(QStringLiteral("\"%1\" reaches %2 over \"%3\" from %4")
                                               .arg(a.text).arg(right).arg(b.text).arg(left)));
    }
}

void tst_ChartAxis::zoomWheelSteps_data()
{
    // Each event as its angle delta and scroll phase.
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<QList<int>>("phases");
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("viewMax");
    QTest::addColumn<bool>("lastAccepted");
    const int none = Qt::NoScrollPhase;
    const QPoint in(0, -120);
    const QPoint out(0, 120);
    const QPoint fine(0, -15);
    QTest::newRow("one notch in") << QList<QPoint>{ in } << QList<int>{ none } << 42.0 << 58.0 << true;
    QTest::newRow("one notch out") << QList<QPoint>{ out } << QList<int>{ none } << 38.0 << 62.0 << true;
    // Eight steps of 15 make 120, one notch, and have to end exactly where one notch does.
    // Shrinking the span by 2.5 percent per event would leave 20 * 0.975^8 = 16.3 instead of 16.
    QTest::newRow("eight fine steps are one notch")
        << QList<QPoint>(8, fine) << QList<int>(8, none) << 42.0 << 58.0 << true;
    // Four times 60 is 240, two notches, and the second one works on the narrowed view: 42..58
    // spans 16, a tenth is 1.6, and the result is 43.6..56.4.
    QTest::newRow("four half notches are two notches")
        << QList<QPoint>(4, QPoint(0, -60)) << QList<int>(4, none) << 43.6 << 56.4 << true;
    QList<QPoint> gesture{ QPoint() };
    QList<int> phases{ Qt::ScrollBegin };
    for (int i = 0; i < 8; ++i) {
        gesture.append(fine);
        phases.append(Qt::ScrollUpdate);
    }
    gesture.append(QPoint());
    phases.append(Qt::ScrollEnd);
    // The final event has no delta and is therefore not accepted, although the gesture as a whole
    // zoomed.
    QTest::newRow("touchpad gesture, empty begin and end") << gesture << phases << 42.0 << 58.0 << false;
    QTest::newRow("gesture end alone") << QList<QPoint>{ QPoint() } << QList<int>{ Qt::ScrollEnd } << 40.0 << 60.0
                                       << false;
    QTest::newRow("sideways swipe") << QList<QPoint>(3, QPoint(-120, 0)) << QList<int>(3, none) << 40.0 << 60.0
                                    << false;
    // The larger component decides: with 90 sideways against 10 downwards the event is not a zoom,
    // and the small vertical part is dropped.
    QTest::newRow("mostly sideways swipe") << QList<QPoint>{ QPoint(90, -10) } << QList<int>{ none } << 40.0 << 60.0
                                           << false;
}

// Touchpads and high-resolution wheels send many small steps, and empty events
// as a gesture begins and ends: the zoom follows the distance turned, and only
// the vertical wheel zooms.
void tst_ChartAxis::zoomWheelSteps()
{
    QFETCH(QList<QPoint>, deltas);
    QFETCH(QList<int>, phases);
    QFETCH(double, viewMin);
    QFETCH(double, viewMax);
    QFETCH(bool, lastAccepted);
    Fixture f({ { 0, 0 }, { 100, 100 } });
    f.view->setZoomEnabled(true);
    ChartAxisX *x = f.view->axisX();
    x->setAutoRange(false);
    x->setFixedRange(0, 100);
    x->setViewAutoRange(false);
    x->setFixedViewRange(40, 60);
    const QPointF at(f.viewItem()->plotRect().center());
    bool accepted = false;
    for (int i = 0; i < deltas.size(); ++i) {
        QWheelEvent wheel(at, at, QPoint(), deltas.at(i), Qt::NoButton, Qt::NoModifier,
                          Qt::ScrollPhase(phases.at(i)), false);
        QCoreApplication::sendEvent(&f.chart, &wheel);
        // Overwritten in each round, so the value of the last event is what gets compared. A Qt
        // event starts out accepted; false shows that it was ignored, which in Qt lets a parent
        // widget scroll instead.
        accepted = wheel.isAccepted();
        f.render();
    }
    // Printed with 12 digits, as the default of 6 could show a wrong value as equal to the
    // expected one.
    QVERIFY2(std::fabs(x->viewMinValue() - viewMin) < 1e-9, qPrintable(QString::number(x->viewMinValue(), 'g', 12)));
    QVERIFY2(std::fabs(x->viewMaxValue() - viewMax) < 1e-9, qPrintable(QString::number(x->viewMaxValue(), 'g', 12)));
    QCOMPARE(accepted, lastAccepted);
}

void tst_ChartAxis::wholeViewFollowsData_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("wheel out past the whole range") << QStringLiteral("wheel");
    QTest::newRow("pan of the whole range") << QStringLiteral("pan");
}

// A zoom or pan that ends on the whole range is no zoom: points added later
// show, as they did before the user touched the chart.
void tst_ChartAxis::wholeViewFollowsData()
{
    QFETCH(QString, action);
    Fixture f({ { 0, 10 }, { 5, 20 }, { 10, 30 } });
    f.view->setZoomEnabled(true);
    const QPointF at(f.viewItem()->plotRect().center());
    // Renders after each event, so the next notch starts from a view that has been laid out.
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.chart, &event);
        f.render();
    };
    if (action == QLatin1String("wheel")) {
        wheel(-120);
        QVERIFY(!f.view->axisX()->isViewAutoRange());
        // Two notches out are needed to undo one in: the span goes to 0.8 of the whole, then 0.8 *
        // 1.2 = 0.96, and only the second notch passes 1 and is held at the whole range.
        wheel(120);
        wheel(120);
    } else {
        // With the whole range visible there is no room to move, so the pan must leave both axes
        // on the automatic view range.
        f.viewItem()->panAxes(40, -30);
        f.render();
    }
    for (ChartAxis *axis : { static_cast<ChartAxis *>(f.view->axisX()), static_cast<ChartAxis *>(f.view->axisY()) })
        QVERIFY(axis->isViewAutoRange());
    // Lies outside the old data in both directions, so each axis shows by its own maximum whether
    // it still follows the data.
    f.series->addXY(50, 90);
    f.chart.updateView();
    f.render();
    QVERIFY(f.view->axisX()->viewMaxValue() >= 50);
    QVERIFY(f.view->axisY()->viewMaxValue() >= 90);
}

void tst_ChartAxis::fixedViewRangeStays_data()
{
    QTest::addColumn<bool>("values");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<QString>("when");
    for (bool values : { false, true }) {
        // Dates concern the X axis, so the value axis is run with numbers only. That leaves three
        // combinations, each tried at three moments.
        for (bool dates : { false, true }) {
            if (values && dates)
                continue;
            for (const char *when : { "before the first layout", "after a layout", "after the user zoomed" }) {
                QTest::addRow("%s, %s, %s", values ? "value axis" : "argument axis",
                              dates ? "dates" : "numbers", when)
                    << values << dates << QString::fromLatin1(when);
            }
        }
    }
}

// The one call an application makes to show a part of its data (a saved
// zoom restored, a jump to a day): the range stays, while data arrives and
// until the application gives the automatic range back.
void tst_ChartAxis::fixedViewRangeStays()
{
    QFETCH(bool, values);
    QFETCH(bool, dates);
    QFETCH(QString, when);
    const double day = 86400000.0;
    const double start = double(QDateTime(QDate(2024, 3, 1), QTime(0, 0)).toMSecsSinceEpoch());
    // The argument of point i, a date or a plain number. The values are i itself, so the same
    // indices describe the expected range on either axis.
    const auto argument = [&](int i) { return dates ? start + i * day : double(i); };
    Fixture f;
    if (dates)
        f.series->setXScaleType(ChartSeries2D::ScaleDateTime);
    for (int i = 0; i < 30; ++i)
        f.series->addXY(argument(i), i);
    f.view->setZoomEnabled(true);
    ChartAxis *axis = values ? static_cast<ChartAxis *>(f.view->axisY()) : static_cast<ChartAxis *>(f.view->axisX());
    if (when != QLatin1String("before the first layout"))
        f.render();
    // A user's zoom has already switched the automatic view range off and left a range of its own,
    // which the call below has to replace.
    if (when == QLatin1String("after the user zoomed")) {
        const QPointF at(f.viewItem()->plotRect().center());
        QWheelEvent event(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.chart, &event);
        f.render();
    }
    const double lo = values ? 9.0 : argument(9);
    const double hi = values ? 12.0 : argument(12);
    // Deliberately without setViewAutoRange(false) before it: the call must switch the automatic
    // range off by itself, also when no layout has taken place yet.
    axis->setFixedViewRange(lo, hi);
    f.render();
    const QString shown = QStringLiteral("auto %1, view %2 .. %3")
                              .arg(axis->isViewAutoRange())
                              .arg(axis->viewMinValue(), 0, 'g', 15)
                              .arg(axis->viewMaxValue(), 0, 'g', 15);
    // Compared exactly, since a range set by the application is to be kept as given, with no
    // rounding or margin.
    QVERIFY2(!axis->isViewAutoRange() && axis->viewMinValue() == lo && axis->viewMaxValue() == hi, qPrintable(shown));
    // What the user sees: the range's ends at the ends of the plot.
    const QRect plot = f.viewItem()->plotRect();
    const double from = axis->valueToPoint(lo), to = axis->valueToPoint(hi);
    const double length = values ? plot.height() : plot.width();
    // The inner fabs() is needed because coordinates fall with the value on a vertical axis and
    // rise on a horizontal one. Two pixels are allowed for rounding at the ends.
    QVERIFY2(std::fabs(std::fabs(to - from) - length) <= 2, qPrintable(QStringLiteral("%1 .. %2 over %3").arg(from).arg(to).arg(length)));

    // Rows arriving leave it where it is.
    for (int i = 30; i < 40; ++i)
        f.series->addXY(argument(i), i);
    f.chart.updateView();
    f.render();
    QCOMPARE(axis->viewMinValue(), lo);
    QCOMPARE(axis->viewMaxValue(), hi);

    // The automatic range given back shows the whole data again.
    axis->setViewAutoRange(true);
    f.render();
    QVERIFY(axis->isViewAutoRange());
    // The data now runs from index 0 to 39, including the rows that arrived while the range was
    // fixed.
    QVERIFY(axis->viewMinValue() <= (values ? 0.0 : argument(0)));
    QVERIFY(axis->viewMaxValue() >= (values ? 39.0 : argument(39)));
}

void tst_ChartAxis::scrollThumb()
{
    Fixture f({ { 0, 0 }, { 100, 100 } }, QSize(400, 300));
    ChartAxisY *y = f.view->axisY();
    y->setAutoRange(false);
    y->setFixedRange(0, 100);
    y->setViewAutoRange(false);
    // With the whole range in view there is nothing to scroll, so the bar is hidden and its track
    // empty.
    y->setFixedViewRange(0, 100);
    Chart2DViewAxisItem *item = f.axisItem(y);
    QVERIFY(!item->isScrollBarVisible());
    QVERIFY(item->scrollTrack().isEmpty());

    y->setFixedViewRange(40, 60);
    item = f.axisItem(y);
    QVERIFY(item->isScrollBarVisible());
    const QRectF track = item->scrollTrack();
    const QRectF thumb = item->scrollThumb();
    QVERIFY(!track.isEmpty());
    // The thumb's share of the track is the visible share of the range, 20 / 100 = 0.2. It sits in
    // the middle because the view's centre, 50, is the middle of 0..100.
    QVERIFY(std::fabs(thumb.height() - track.height() * 0.2) < 1e-6);
    QVERIFY(std::fabs(thumb.center().y() - track.center().y()) < 1e-6);

    // A tiny view keeps a 15-pixel thumb inside the track.
    y->setFixedViewRange(99.99, 100);
    item = f.axisItem(y);
    QCOMPARE(item->scrollThumb().height(), 15.0);
    QVERIFY(item->scrollThumb().top() >= item->scrollTrack().top());
    QVERIFY(item->scrollThumb().bottom() <= item->scrollTrack().bottom() + 1e-9);

    // A press below the thumb centres the view on the value there.
    y->setFixedViewRange(40, 60);
    item = f.axisItem(y);
    // One pixel above the lower end of the track, where the value is close to 0. Centring the view
    // of 20 there would give about -10..10, which is held inside the range as 0..20.
    const QPointF press(item->scrollTrack().center().x(), item->scrollTrack().bottom() - 1);
    QMouseEvent e(QEvent::MouseButtonPress, press, f.chart.mapToGlobal(press), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.chart, &e);
    QCOMPARE(y->viewMinValue(), 0.0);
    QCOMPARE(y->viewMaxValue(), 20.0);
    // The jump is laid out at once, without waiting for a mouse move.
    QVERIFY(!item->labels().isEmpty());
    QCOMPARE(item->labels().first().value, 0.0);
    QVERIFY(item->labels().last().value <= 20.0 + 1e-9);
    // Ends the press, so that no drag is under way for the rest of the test.
    QMouseEvent release(QEvent::MouseButtonRelease, press, f.chart.mapToGlobal(press),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.chart, &release);

    // With the scroll bar switched off the axis shows none.
    f.view->setScrollBarEnabled(false);
    QVERIFY(!f.axisItem(y)->isScrollBarVisible());
}

void tst_ChartAxis::hitTests()
{
    Fixture f({ { 0, 0 }, { 10, 10 } });
    f.chart.enableMouseTrackingMode();
    Chart2DViewItem *item = f.viewItem();
    const QRect plot = item->plotRect();
    ChartHitInfo hit;
    // A hit on the view has no series or point to report; index() and pointIndex() carry the IDs
    // of the X and Y axis instead.
    QVERIFY(item->hitTest(plot.center() + QPoint(3, 7), &hit, ChartHitInfo::HitView));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitView);
    QCOMPARE(hit.index(), f.view->axisX()->axisID());
    QCOMPARE(hit.pointIndex(), f.view->axisY()->axisID());

    // The axis band reports HitAxis only with HitView among the flags.
    const QRect band = f.view->axisY()->boundingRect();
    ChartHitInfo axisHit;
    // The same point is tested twice with different flags, which shows that the flags decide and
    // not the position.
    QVERIFY(!f.axisItem(f.view->axisY())->hitTest(band.center(), &axisHit, ChartHitInfo::HitAxis));
    QVERIFY(f.axisItem(f.view->axisY())->hitTest(band.center(), &axisHit, ChartHitInfo::HitAllElements));
    QCOMPARE(axisHit.hitInfo(), ChartHitInfo::HitAxis);
    QCOMPARE(axisHit.axisID1(), f.view->axisY()->axisID());
}

void tst_ChartAxis::layoutGaps()
{
    Fixture f({ { 0, 0 }, { 10, 10 } });
    ChartAxisY *secondary = f.view->secondaryAxisY();
    secondary->setVisible(true);
    // Fetched after the secondary axis was made visible, so that the layout behind the rectangles
    // below has room for it.
    Chart2DViewItem *item = f.viewItem();
    const QRect plot = item->plotRect();
    const QRect left = f.view->axisY()->boundingRect();
    const QRect right = secondary->boundingRect();
    // Axes on opposite sides take their thickness and no gap.
    QCOMPARE(left.right(), plot.left() - 1 + 1);
    // QRect::right() is the last column inside a rectangle. The right axis therefore begins in the
    // column directly after the plot, while the left axis ends in the plot's own first column.
    QCOMPARE(right.left(), plot.right() + 1);
    // Two axes on the same side are 10 pixels apart.
    secondary->setAlignment(ChartAxis::AxisNear);
    f.render();
    // The secondary axis is placed outside the primary one, further to the left, so its right edge
    // is the one subtracted.
    QCOMPARE(f.view->axisY()->boundingRect().left() - secondary->boundingRect().right(), 10);
}

void tst_ChartAxis::extremeSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("largest int") << INT_MAX;
    QTest::newRow("smallest int") << INT_MIN;
    QTest::newRow("large") << 1000000;
}

// Axis line and tick sizes far beyond any screen neither overflow the layout
// nor stay in it once sane sizes are set again; the settings keep them.
void tst_ChartAxis::extremeSizes()
{
    QFETCH(int, size);
    Fixture f({ { 0, 0 }, { 10, 10 } });
    // The layout with default sizes, kept for the comparison at the end.
    const QRect plot = f.viewItem()->plotRect();
    for (ChartAxis *axis : { static_cast<ChartAxis *>(f.view->axisX()), static_cast<ChartAxis *>(f.view->axisY()) }) {
        ChartAxisTickMarks *ticks = axis->tickMarks();
        // Ticks that cross the axis reach to both sides, which brings the tick length into the
        // layout twice over.
        ticks->setCrossAxis(true);
        axis->setThickness(size);
        ticks->setLength(size);
        ticks->setMinorLength(size);
        ticks->setThickness(size);
        ticks->setMinorThickness(size);
    }
    f.render();
    // Limits apply to the layout alone: the axis and its tick marks still return the number they
    // were given, even INT_MIN.
    QCOMPARE(f.view->axisY()->thickness(), size);
    QCOMPARE(f.view->axisY()->tickMarks()->minorLength(), size);
    for (ChartAxis *axis : { static_cast<ChartAxis *>(f.view->axisX()), static_cast<ChartAxis *>(f.view->axisY()) }) {
        ChartAxisTickMarks *ticks = axis->tickMarks();
        ticks->setCrossAxis(false);
        // These sizes have to lay out like the defaults, because the plot rectangle they are
        // compared with was measured before any size was set.
        axis->setThickness(1);
        ticks->setLength(5);
        ticks->setMinorLength(2);
        ticks->setThickness(1);
        ticks->setMinorThickness(1);
    }
    QCOMPARE(f.viewItem()->plotRect(), plot);
}

// Supplies main() with an application object and runs the slots. As the test class is declared in
// a .cpp file, its generated meta-object code has to be included after it.
QTEST_MAIN(tst_ChartAxis)
#include "tst_chartaxis.moc"
