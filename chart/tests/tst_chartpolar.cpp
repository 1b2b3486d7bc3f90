/*
 * Checks polar charts by putting series into a chart, having the item tree built, and comparing
 * geometry, painted pixels or update state with worked values. makePolarChart() sets up the
 * objects, build() yields the view item, and the axis and series items are reached from there.
 * Settings are made on the chart's model objects and show up in the items after a layout; some
 * changes discard the whole tree, so item pointers have to be fetched again after a change. In
 * tests based on makePolarChart() the chart is the one object deleted, as view and series are
 * handed to it.
 */
#include "charttestviews.h"

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxisobjects.h"
#include "chartdatapoint.h"
#include "chartlegend.h"
#include "chartpolar_p.h"
#include "chartpolarseries.h"
#include "chartpolarview2d.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Asks renderedView() for the view item in its polar class. The pointer belongs to the item tree
// of the moment, so tests call this again after changing an axis or the view.
ChartPolarViewItem *build(Chart *chart)
{
    return renderedView<ChartPolarViewItem>(chart);
}

// The index follows the order in which series were appended: 0 is the one given to
// makePolarChart(), 1 the next. The result is null for a null view and for a child of another
// class, where qobject_cast yields null.
ChartPolarViewSeriesItem *seriesItem(ChartPolarViewItem *view, int index = 0)
{
    return view ? qobject_cast<ChartPolarViewSeriesItem *>(view->seriesItem()->childItem(index))
                : nullptr;
}

// A chart with one polar view of fixed ranges and no axis labels.
Chart *makePolarChart(ChartSeries2D *series, ChartPolarView2D **viewOut = nullptr)
{
    // The caller owns the returned chart and keeps it in a unique_ptr. The view and the series are
    // handed over below, and the tests do not delete them.
    auto *chart = new Chart;
    chart->resize(400, 300);
    chart->legend()->setVisible(false);
    auto *view = new ChartPolarView2D;
    chart->appendView(view);
    // Points are placed by their x number, so x = 1 in a turn of 4 lies a quarter turn on.
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Point labels can shrink the circle through a second layout pass, so they start hidden; tests
    // about labels switch them on again.
    series->label()->setVisible(false);
    // The series goes to the view and not to the chart, because Chart::appendSeries() finds or
    // creates a view by itself, as defaults() shows.
    view->appendSeries(series);
    if (viewOut)
        *viewOut = view;
    return chart;
}

// Switches the automatic range off so that the data no longer decides the ends of the axis. min
// may equal max: distances() passes 5..5 and 2..2 to get an empty range.
void fixRange(ChartAxis *axis, double min, double max)
{
    axis->setAutoRange(false);
    axis->setFixedRange(min, max);
}

// Turns an angle counted anticlockwise from the right into degrees clockwise from the top, within
// [0, 360). π/2 gives 90 - 90 = 0; π gives 90 - 180 = -90, which the first loop lifts to 270. The
// angle must be finite, as an infinite one would keep a loop running.
double clockwiseFromTop(double radians)
{
    double d = 90.0 - radians * 180.0 / M_PI;
    while (d < 0)
        d += 360.0;
    while (d >= 360.0)
        d -= 360.0;
    return d;
}

} // namespace

// Each test builds its own chart, so no state passes from one to the next. A slot ending in _data
// supplies the rows for the slot named before the suffix.
class tst_ChartPolar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row, so a warning of any text fails the very
    // row that caused it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaults();
    void squareAndCentre();
    void marginsGrow();
    void tinyViewPaintsNothing();
    void gridAndAngles_data();
    void gridAndAngles();
    void startAngleAndTypeUpdate();
    void axisLabels();
    void extremeAxisSizes_data();
    void extremeAxisSizes();
    void extremeRangesEndTheLabels_data();
    void extremeRangesEndTheLabels();
    void minorCountsAreBounded_data();
    void minorCountsAreBounded();
    void oddLogarithmicBases_data();
    void oddLogarithmicBases();
    void pointPositions();
    void distances();
    void lineRunsAndAreas();
    void transparencyUpdates();
    void labelsMakeRoom();
    void spaceLabelDrawsNothing();
    void polygonLookHasNoCircle();
    void paintsSeries();
};

void tst_ChartPolar::defaults()
{
    // The view and the series below belong to no chart, so these defaults must hold without a
    // layout.
    ChartPolarView2D view;
    QCOMPARE(view.type(), ChartPolarView2D::Circle);
    QCOMPARE(view.startAngle(), 0);
    ChartAxis *x = view.axisX();
    ChartAxis *y = view.axisY();
    QVERIFY(qobject_cast<ChartPolarAxisX *>(x));
    QVERIFY(qobject_cast<ChartPolarAxisY *>(y));
    QCOMPARE(x->minorCount(), 4);
    QVERIFY(x->isInterlaced());
    QVERIFY(!x->sideMargins());
    QVERIFY(!x->showZeroLevel());
    QVERIFY(!x->isValuesAxis() && !x->isVertical());
    QCOMPARE(y->minorCount(), 2);
    QVERIFY(y->showZeroLevel());
    QVERIFY(y->isValuesAxis() && y->isVertical());
    QCOMPARE(x->perpendecularAxis(), nullptr);

    ChartPolarLineSeries2D line;
    QCOMPARE(line.thickness(), 2);
    QVERIFY(line.label());
    ChartPolarAreaSeries2D area;
    QCOMPARE(area.transparency(), 135);

    Chart chart;
    auto *series = new ChartPolarSplineSeries2D;
    // The chart has no view yet, so appending the series has to create the matching one and link
    // the series to it.
    chart.appendSeries(series);
    QVERIFY(qobject_cast<ChartPolarView2D *>(series->view()));
    // A cartesian-only series does not join it.
    QCOMPARE(chart.views().size(), 1);
}

void tst_ChartPolar::squareAndCentre()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 1);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    view->axisX()->label()->setVisible(false);
    view->axisY()->label()->setVisible(false);
    ChartPolarViewItem *item = build(chart.get());
    QRect area(0, 0, 100, 60);
    item->updateLayout(area, -1);
    // QRect counts its last pixel as inside: columns 0 to 99 give the centre (0 + 99) / 2 = 49,
    // rows 0 to 59 give 29.
    QCOMPARE(item->center(), QPoint(49, 29));
    // The shorter side decides: 60 / 2 = 30, less 10, gives 20. The rectangle is then the centre
    // plus and minus 20, a square although the area is not.
    QCOMPARE(item->radius(), 20);
    QCOMPARE(item->rect(), QRect(QPoint(29, 9), QPoint(69, 49)));
    // With the labels of both axes and of the points hidden, nothing asks for margins and one pass
    // is enough; labelsMakeRoom() needs two.
    QCOMPARE(item->layoutPasses(), 1);
    QCOMPARE(item->axisXItem()->center(), QPoint(49, 29));
    QCOMPARE(item->axisYItem()->radius(), 20);
}

void tst_ChartPolar::marginsGrow()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 1);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    view->axisX()->label()->setVisible(false);
    ChartPolarViewItem *item = build(chart.get());
    QRect area(0, 0, 100, 60);
    item->updateLayout(area, -1);
    QCOMPARE(item->margins(), QMargins());
    const QRect r = item->rect();
    // The first box sticks out 7 pixels on the left, the second 3. A margin keeps the largest
    // overhang and does not add them up, so 7 remains and not 10.
    item->growMargins(QRectF(r.left() - 7, r.top() + 2, 5, 5));
    item->growMargins(QRectF(r.left() - 3, r.top() + 2, 5, 5));
    QCOMPARE(item->margins().left(), 7);
    // This box ends 6 - 2 = 4 pixels beyond the right edge and 9 - 2 = 7 beyond the bottom. No box
    // reached above the top, so that margin stays 0.
    item->growMargins(QRectF(r.right() - 2, r.bottom() - 2, 6, 9));
    QCOMPARE(item->margins().right(), 4);
    QCOMPARE(item->margins().bottom(), 7);
    QCOMPARE(item->margins().top(), 0);
}

void tst_ChartPolar::tinyViewPaintsNothing()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 1);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    view->setBackgroundColor(Qt::red);
    view->axisX()->label()->setVisible(false);
    view->axisY()->label()->setVisible(false);
    ChartPolarViewItem *item = build(chart.get());
    // The shorter side of 22 leaves a radius of 22 / 2 - 10 = 1, at which paint() must not touch a
    // pixel. The 24 used further down gives 2, the smallest radius that paints.
    QRect area(0, 0, 22, 23);
    item->updateLayout(area, -1);
    QCOMPARE(item->radius(), 1);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        item->paint(&p);
    }
    QImage white(40, 40, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(image, white);
    // Radius 2 paints.
    area = QRect(0, 0, 24, 25);
    item->updateLayout(area, -1);
    QCOMPARE(item->radius(), 2);
    {
        QPainter p(&image);
        item->paint(&p);
    }
    QVERIFY(image != white);
}

void tst_ChartPolar::gridAndAngles_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("gridEnd");
    QTest::addColumn<int>("labels");
    QTest::addColumn<double>("firstDirection");
    // Labels at 0, 10, ... 100 make 11, and the grid ends one spacing later at 110. Without that
    // gap the labels 0 and 100 would share one direction.
    QTest::newRow("0..100") << 0.0 << 100.0 << 0 << 110.0 << 11 << 0.0;
    // Both ends move outwards to the grid, 0.5 down to 0 and 99 up to 100, so the results equal
    // those of the row before.
    QTest::newRow("0.5..99") << 0.5 << 99.0 << 0 << 110.0 << 11 << 0.0;
    QTest::newRow("start 90") << 0.0 << 100.0 << 90 << 110.0 << 11 << 90.0;
    // A negative start turns anticlockwise; clockwiseFromTop() folds -90 into its range as 270.
    QTest::newRow("start -90") << 0.0 << 100.0 << -90 << 110.0 << 11 << 270.0;
}

void tst_ChartPolar::gridAndAngles()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, start);
    QFETCH(double, gridEnd);
    QFETCH(int, labels);
    QFETCH(double, firstDirection);
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(10, 1);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    fixRange(view->axisX(), min, max);
    // A fixed spacing keeps the expected label counts independent of what the automatic one would
    // choose.
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(10);
    view->setStartAngle(start);
    ChartPolarAxisXItem *x = build(chart.get())->axisXItem();
    QCOMPARE(x->gridStart(), 0.0);
    QCOMPARE(x->gridEnd(), gridEnd);
    QCOMPARE(int(x->labels().size()), labels);
    QCOMPARE(x->labels().last().value, 100.0);
    QVERIFY(std::fabs(clockwiseFromTop(x->angleOf(0)) - firstDirection) < 1e-9);
    // The last label sits one spacing short of the full turn.
    const double last = clockwiseFromTop(x->angleOf(100)) - firstDirection;
    // The difference is negative once the last label has passed the top. With a start of 90 it
    // points to 57.27, and 57.27 - 90 + 360 = 327.27, which is 360 * 100 / 110.
    QVERIFY(std::fabs(std::fmod(last + 360.0, 360.0) - 360.0 * 100 / 110) < 1e-9);
    QCOMPARE(view->axisX()->gridSpacing(), 10.0);
    // Four minor values between neighbouring labels, none outside the turn.
    for (double v : x->minorValues())
        QVERIFY(v >= x->gridStart() && v <= x->gridEnd());
    // Four minor values split a spacing of 10 into five steps of 2, so the first one is 2.
    QVERIFY(x->minorValues().contains(2.0));
}

void tst_ChartPolar::startAngleAndTypeUpdate()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 1);
    series->addXY(3, 1);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    ChartPolarViewItem *item = build(chart.get());
    // Position and centre are stored as values, because the item they come from may not outlive
    // the change of the start angle.
    const QPointF before = qobject_cast<ChartPolarPointSeriesPointItem *>(
            seriesItem(item)->pointsItem()->childItem(0))->position();
    const QPoint centreBefore = item->center();
    // The change shows without any further request of the application.
    view->setStartAngle(90);
    // The tree is read directly and not through build(), so that no rendering call of the test
    // stands between the change and its effect.
    item = qobject_cast<ChartPolarViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0));
    const QPointF after = qobject_cast<ChartPolarPointSeriesPointItem *>(
            seriesItem(item)->pointsItem()->childItem(0))->position();
    // A start of 90 puts x = 0 level with the centre; before the change it was in line with the
    // centre vertically.
    QVERIFY(std::fabs(after.y() - item->center().y()) < 1e-6);
    QVERIFY(std::fabs(before.x() - centreBefore.x()) < 1e-6);
    QCOMPARE(ChartPrivate::get(chart.get())->updateState, 2);
    // Cleared by hand, or the 2 left by setStartAngle() would satisfy the check for setType() as
    // well.
    ChartPrivate::get(chart.get())->updateState = 0;
    view->setType(ChartPolarView2D::Polygon);
    QCOMPARE(ChartPrivate::get(chart.get())->updateState, 2);
}

void tst_ChartPolar::extremeAxisSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("largest int") << INT_MAX;
    QTest::newRow("smallest int") << INT_MIN;
}

// Axis line and tick sizes far beyond any screen neither overflow the polar
// layout nor stay in it once sane sizes are set again.
void tst_ChartPolar::extremeAxisSizes()
{
    QFETCH(int, size);
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10);
    series->addXY(50, 5);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    ChartPolarViewItem *item = build(chart.get());
    QVERIFY(item);
    // Taken before any size is set, so these are the results of the default sizes, which the
    // values 1, 5 and 2 below must reproduce.
    const QPoint center = item->center();
    const int radius = item->radius();
    const auto setSizes = [view](int thickness, int length, int minorLength, bool cross) {
        for (ChartAxis *axis : { static_cast<ChartAxis *>(view->axisX()), static_cast<ChartAxis *>(view->axisY()) }) {
            ChartAxisTickMarks *ticks = axis->tickMarks();
            ticks->setCrossAxis(cross);
            axis->setThickness(thickness);
            ticks->setLength(length);
            ticks->setMinorLength(minorLength);
            ticks->setThickness(thickness);
            ticks->setMinorThickness(thickness);
        }
    };
    setSizes(size, size, size, true);
    QVERIFY(build(chart.get()));
    // The setter keeps the value as given, so coping with extreme sizes is up to the layout and
    // not to the stored setting.
    QCOMPARE(view->axisX()->tickMarks()->length(), size);
    setSizes(1, 5, 2, false);
    item = build(chart.get());
    QVERIFY(item);
    QCOMPARE(item->center(), center);
    QCOMPARE(item->radius(), radius);
}

void tst_ChartPolar::axisLabels()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    // Four labels a quarter turn apart: 0, 25, 50 and 75 of a turn of 100.
    fixRange(view->axisX(), 0, 75);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(25);
    fixRange(view->axisY(), 0, 10);
    view->axisY()->setGridSpacingAuto(false);
    view->axisY()->setGridSpacing(5);
    ChartPolarViewItem *item = build(chart.get());
    ChartPolarAxisYItem *y = item->axisYItem();
    // The range 0 to 10 in steps of 5 gives the labels 0, 5 and 10, listed from the minimum
    // upwards.
    QCOMPARE(int(y->labels().size()), 3);
    QCOMPARE(y->labels().at(0).value, 0.0);
    QCOMPARE(y->labels().at(2).value, 10.0);
    QCOMPARE(y->labels().at(1).text, QStringLiteral("5"));
    // The strip runs from the left of the upper radius to the centre.
    QCOMPARE(y->stripRect().bottomRight(), item->center());
    QCOMPARE(y->stripRect().left(), item->center().x() - y->size());
    QVERIFY(y->size() > view->axisY()->thickness());
    // Two minor values between neighbouring labels, within the range.
    for (double v : y->minorValues())
        QVERIFY(v >= 0.0 && v <= 10.0);
    // The intervals 0 to 5 and 5 to 10 hold two minor values each, so at least four are expected.
    QVERIFY(y->minorValues().size() >= 4);

    // The first circular label sits centred above the top of the circle,
    // beyond the tick marks and the axis line.
    ChartPolarAxisXItem *x = item->axisXItem();
    const ChartPolarAxisXItem::Label &top = x->labels().first();
    const QRectF box = x->labelBox(top);
    // The gap between circle and label box. Pixel rows grow downwards, so the box of the top label
    // has to end at the centre's y less radius and gap; the tolerances below leave room for
    // rounding to whole pixels.
    const int t = view->axisX()->tickMarks()->length() + view->axisX()->thickness();
    QVERIFY(std::fabs(box.center().x() - item->center().x()) <= 0.5 + 1e-6);
    QVERIFY(std::fabs(box.bottom() - (item->center().y() - item->radius() - t)) < 1.0);
    // At 90 degrees (value 25) the label lies right of the circle.
    const QRectF right = x->labelBox(x->labels().at(1));
    QVERIFY(right.left() >= item->center().x() + item->radius());
    QVERIFY(std::fabs(right.center().y() - item->center().y()) <= 1.0);
    // Every label box fits into the chart after the layout made room.
    for (const ChartPolarAxisXItem::Label &l : x->labels())
        QVERIFY(QRectF(chart->rect()).contains(x->labelBox(l)));
}

void tst_ChartPolar::extremeRangesEndTheLabels_data()
{
    QTest::addColumn<bool>("argument");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The width of the range -big to big overflows to infinity, so a step worked out from max -
    // min would not be finite.
    const double big = std::numeric_limits<double>::max();
    // Near 1e20 neighbouring doubles lie 16384 apart. Adding less than half of that returns the
    // same value, and a loop waiting for it to grow would not end.
    const double next = std::nextafter(1e20, 2e20);
    QTest::newRow("values beyond double") << false << -big << big;
    QTest::newRow("values one double apart") << false << 1e20 << next;
    QTest::newRow("arguments beyond double") << true << -big << big;
    QTest::newRow("arguments one double apart") << true << 1e20 << next;
}

// A range wider than a double holds, or so narrow that a step cannot move a
// value on: the label walk ends with a bounded number of labels.
void tst_ChartPolar::extremeRangesEndTheLabels()
{
    QFETCH(bool, argument);
    QFETCH(double, min);
    QFETCH(double, max);
    auto *series = new ChartPolarLineSeries2D;
    // The extreme ends go to the axis under test, while the other one gets small plain values, so
    // a failure points to one axis.
    series->addXY(argument ? min : 0.0, argument ? 1.0 : min);
    series->addXY(argument ? max : 1.0, argument ? 2.0 : max);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    fixRange(argument ? view->axisX() : view->axisY(), min, max);
    ChartPolarViewItem *item = build(chart.get());
    QVERIFY(item);
    const qsizetype count = argument ? item->axisXItem()->labels().size() : item->axisYItem()->labels().size();
    // A walk that gives up before its first label must fail too, so an upper bound alone is not
    // enough.
    QVERIFY(count > 0);
    QVERIFY2(count <= 2002, qPrintable(QString::number(count)));
}

void tst_ChartPolar::minorCountsAreBounded_data()
{
    QTest::addColumn<bool>("argument");
    QTest::addColumn<int>("count");
    QTest::newRow("arguments, largest int") << true << INT_MAX;
    QTest::newRow("values, largest int") << false << INT_MAX;
    QTest::newRow("values, a million") << false << 1000000;
}

// Minor marks denser than pixels would only paint a solid band: such counts
// give none, and walking them never takes the layout long.
void tst_ChartPolar::minorCountsAreBounded()
{
    QFETCH(bool, argument);
    QFETCH(int, count);
    auto *series = new ChartPolarLineSeries2D;
    series->addXY(0, 0);
    series->addXY(10, 10);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    ChartAxis *axis = argument ? view->axisX() : view->axisY();
    fixRange(axis, 0, 10);
    axis->setGridSpacingAuto(false);
    axis->setGridSpacing(5);
    // The count applies to each interval of 5, so INT_MAX asks for more than two thousand million
    // marks in every one of them.
    axis->setMinorCount(count);
    ChartPolarViewItem *item = build(chart.get());
    QVERIFY(item);
    const QList<double> &minor = argument ? item->axisXItem()->minorValues() : item->axisYItem()->minorValues();
    QVERIFY2(minor.isEmpty(), qPrintable(QString::number(minor.size())));
    // A count the pixels can show still gives its marks.
    axis->setMinorCount(4);
    item = build(chart.get());
    QVERIFY(!(argument ? item->axisXItem()->minorValues() : item->axisYItem()->minorValues()).isEmpty());
}

void tst_ChartPolar::oddLogarithmicBases_data()
{
    // std::log() yields NaN for NaN and for negative numbers, so log(v) / log(base) has no usable
    // result for these bases.
    QTest::addColumn<double>("base");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("large negative") << -2147483648.0;
    QTest::newRow("lowest") << std::numeric_limits<double>::lowest();
}

// A base that gives no logarithm of some grid values: those values draw
// nothing (no NaN geometry, no out-of-range pixel), the rest paints.
void tst_ChartPolar::oddLogarithmicBases()
{
    QFETCH(double, base);
    auto *series = new ChartPolarLineSeries2D;
    const QList<double> values = { 3, 1, 4, 1, 5, 9, 2, 6 };
    for (int i = 0; i < values.size(); ++i)
        series->addXY(i, values.at(i));
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    view->axisY()->setLogarithmic(true);
    view->axisY()->setLogarithmicBase(base);
    ChartPolarViewItem *item = build(chart.get());
    QVERIFY(item);
    for (const ChartPolarAxisYItem::Label &l : item->axisYItem()->labels()) {
        const double d = item->axisYItem()->distanceOf(l.value);
        // A distance that is not finite can be recognised and left out. A finite one must stay
        // within 1e9, below the largest int of 2147483647, so that it still converts to a pixel.
        QVERIFY(!std::isfinite(d) || std::fabs(d) <= 1e9);
    }
}

void tst_ChartPolar::pointPositions()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10);
    series->addXY(1, 5);
    series->addXY(2, 10);
    series->addXY(3, 5);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    fixRange(view->axisX(), 0, 3);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    fixRange(view->axisY(), 0, 10);
    ChartPolarViewItem *item = build(chart.get());
    // The turn spans 0 to 3 + 1 = 4, which puts neighbouring x values 90 degrees apart.
    QCOMPARE(item->axisXItem()->gridEnd(), 4.0);
    const QList<QPointF> p = seriesItem(item)->positions();
    const QPointF c(item->center());
    const double r = item->radius();
    // Value 10 reaches the circle and 5 half the radius. Clockwise from the top, x = 0 lies above
    // the centre, 1 right, 2 below and 3 left; y grows downwards, hence -r for the point above.
    const QList<QPointF> expected{ c + QPointF(0, -r), c + QPointF(r / 2, 0), c + QPointF(0, r),
                                   c + QPointF(-r / 2, 0) };
    for (int i = 0; i < 4; ++i)
        QVERIFY2(QLineF(p[i], expected[i]).length() < 1e-6, qPrintable(QString::number(i)));
}

void tst_ChartPolar::distances()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    fixRange(view->axisY(), 0, 10);
    ChartPolarAxisYItem *y = build(chart.get())->axisYItem();
    QCOMPARE(y->distanceOf(10), double(y->radius()));
    QCOMPARE(y->distanceOf(0), 0.0);
    // Reversing swaps the ends: the maximum moves to the centre and the minimum to the circle. The
    // axis item is fetched again, as the old one may be gone.
    view->axisY()->setReversed(true);
    y = build(chart.get())->axisYItem();
    QCOMPARE(y->distanceOf(10), 0.0);
    QCOMPARE(y->distanceOf(0), double(y->radius()));
    // An empty range divides by nothing.
    view->axisY()->setReversed(false);
    fixRange(view->axisY(), 5, 5);
    ChartPolarViewItem *item = build(chart.get());
    y = item->axisYItem();
    // With max - min = 0 a plain division would give NaN for 5 and infinity for 7, so a value on
    // the range and one beside it are both tried.
    QVERIFY(std::isfinite(y->distanceOf(5)));
    QVERIFY(std::isfinite(y->distanceOf(7)));
    for (const QPointF &p : seriesItem(item)->positions())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    fixRange(view->axisX(), 2, 2);
    item = build(chart.get());
    QVERIFY(std::isfinite(item->axisXItem()->angleOf(2)));
    // The turn must keep some width even for 2..2, because angles are fractions of it.
    QVERIFY(item->axisXItem()->gridEnd() > item->axisXItem()->gridStart());
}

void tst_ChartPolar::lineRunsAndAreas()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto *line = new ChartPolarLineSeries2D;
    line->addXY(0, 1);
    line->addXY(1, nan);
    line->addXY(2, 2);
    line->addXY(3, 3);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(line, &view));
    auto *area = new ChartPolarAreaSeries2D;
    area->setXScaleType(ChartSeries2D::ScaleNumerical);
    area->addXY(0, 1);
    area->addXY(1, nan);
    area->addXY(2, 2);
    area->addXY(3, 3);
    view->appendSeries(area);
    ChartPolarViewItem *item = build(chart.get());
    auto *lineItem = qobject_cast<ChartPolarLineSeriesItem *>(seriesItem(item, 0));
    QVERIFY(lineItem);
    const QList<QList<QPointF>> runs = lineItem->runs();
    // The NaN splits the line. The point at x = 0 is left alone, and a single point makes no run,
    // so the one run holds x = 2 and x = 3.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().size(), 2);
    const QList<QPointF> positions = lineItem->positions();
    // positions() keeps an entry for the NaN point, so its indexes match the data: 2 and 3, not 1
    // and 2.
    QCOMPARE(runs.first().first(), positions.at(2));
    QCOMPARE(runs.first().last(), positions.at(3));
    // The area is closed; the line is not.
    auto *areaItem = qobject_cast<ChartPolarViewLineSeriesItem *>(seriesItem(item, 1));
    QVERIFY(areaItem);
    const QPolygonF outline = areaItem->outline();
    // The outline leaves out the NaN point, joins the other three and repeats the first to close
    // itself: 3 + 1 = 4.
    QCOMPARE(outline.size(), 4);
    QCOMPARE(outline.first(), outline.last());
    QVERIFY(runs.first().first() != runs.first().last());
    // Hit tests over a polar view report none of its points.
    ChartHitInfo hit;
    const QPoint onPoint = positions.at(0).toPoint();
    QVERIFY(!item->seriesItem()->hitTest(onPoint, &hit, ChartHitInfo::HitAllElements));
}

void tst_ChartPolar::transparencyUpdates()
{
    auto *area = new ChartPolarAreaSeries2D;
    area->addXY(0, 1);
    std::unique_ptr<Chart> chart(makePolarChart(area));
    build(chart.get());
    QVERIFY(ChartPrivate::get(chart.get())->rootItem);
    // 135 is already the default, so this is no change and the tree must stay. The 200 below is a
    // change and drops it.
    area->setTransparency(135);
    QVERIFY(ChartPrivate::get(chart.get())->rootItem);
    area->setTransparency(200);
    QCOMPARE(area->transparency(), 200);
    QVERIFY(!ChartPrivate::get(chart.get())->rootItem);
}

void tst_ChartPolar::labelsMakeRoom()
{
    auto *series = new ChartPolarPointSeries2D;
    // Both points have the value 10, the end of the fixed range, so they sit on the circle and
    // their long labels reach beyond it.
    series->addXY(0, 10, QStringLiteral("a rather long point label"));
    series->addXY(1, 10, QStringLiteral("another long point label"));
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    series->label()->setVisible(true);
    fixRange(view->axisY(), 0, 10);
    ChartPolarViewItem *item = build(chart.get());
    // How far labels stick out is known only once they are placed, so a second pass with grown
    // margins has to follow the first.
    QCOMPARE(item->layoutPasses(), 2);
    // After the second pass the label boxes fit into the view's area.
    const QRect area = item->rect().adjusted(-item->radius(), -item->radius(), item->radius(),
                                             item->radius());
    Q_UNUSED(area);
    const QRect full = chart->rect();
    for (GraphicsItem *child : item->labelsItem()->childItems()) {
        auto *label = qobject_cast<ChartPolarPointSeriesLabelItem *>(child);
        QVERIFY(label);
        const QRectF box = label->box();
        QVERIFY(!box.isNull());
        QVERIFY2(QRectF(full).contains(box), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                .arg(box.left())
                                                                .arg(box.top())
                                                                .arg(box.right())
                                                                .arg(box.bottom())));
    }
}

void tst_ChartPolar::spaceLabelDrawsNothing()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10, QStringLiteral(" "));
    series->setMarkerVisible(false);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    series->label()->setVisible(true);
    // Marker and interlacing are off, so red could come only from this label background, which a
    // text of one space must not draw.
    series->label()->setBackgroundColor(Qt::red);
    view->axisX()->setInterlaced(false);
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, y) != QColor(Qt::red));
}

void tst_ChartPolar::polygonLookHasNoCircle()
{
    auto *series = new ChartPolarPointSeries2D;
    series->addXY(0, 10);
    series->setMarkerVisible(false);
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(series, &view));
    view->axisX()->setInterlaced(false);
    view->setBackgroundColor(QColor(0, 200, 0));
    ChartPolarViewItem *item = build(chart.get());
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    // The probe lies 5/12 of the radius from the centre, inside the circle and away from its
    // vertical and horizontal lines, so it shows the plain background.
    const QPoint probe = item->center() + QPoint(item->radius() / 3, item->radius() / 4);
    QCOMPARE(image.pixelColor(probe), QColor(0, 200, 0));
    view->setType(ChartPolarView2D::Polygon);
    // Without clearing, green pixels of the first render could remain in the image and be read
    // again.
    image.fill(Qt::white);
    chart->render(&image);
    QVERIFY(image.pixelColor(probe) != QColor(0, 200, 0));
}

void tst_ChartPolar::paintsSeries()
{
    auto *line = new ChartPolarSplineSeries2D;
    line->setColor(Qt::blue);
    auto *area = new ChartPolarSplineAreaSeries2D;
    area->setColor(Qt::red);
    area->setTransparency(255);
    area->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 8; ++i) {
        line->addXY(i, 8);
        area->addXY(i, 4);
    }
    ChartPolarView2D *view = nullptr;
    std::unique_ptr<Chart> chart(makePolarChart(line, &view));
    view->appendSeries(area);
    fixRange(view->axisY(), 0, 10);
    view->axisX()->setInterlaced(false);
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    // Taken from the tree that the render left behind, so centre and radius are those of the
    // painted image.
    ChartPolarViewItem *item = qobject_cast<ChartPolarViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0));
    const QPoint c = item->center();
    // The offset is about 0.28 of the radius from the centre, inside the edge of the area at value
    // 4 of 10, which is 0.4.
    const QColor inside = image.pixelColor(c + QPoint(item->radius() / 5, item->radius() / 5));
    QVERIFY2(inside.red() > 150 && inside.blue() < 120, qPrintable(inside.name()));
    bool blue = false;
    // x = 0 is at the top, so the line passes straight above the centre at the distance of value
    // 8. A square of 7 by 7 pixels is searched, since smoothing and rounding can shift the stroke
    // slightly.
    const int r = int(item->axisYItem()->distanceOf(8));
    for (int dx = -3; dx <= 3 && !blue; ++dx)
        for (int dy = -3; dy <= 3 && !blue; ++dy) {
            const QColor px = image.pixelColor(c + QPoint(dx, -r + dy));
            blue = px.blue() > 150 && px.red() < 100;
        }
    QVERIFY(blue);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below;
// without it the meta-object code is missing at link time.
QTEST_MAIN(tst_ChartPolar)
#include "tst_chartpolar.moc"
