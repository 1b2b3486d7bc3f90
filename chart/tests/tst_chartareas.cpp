/*
 * Tests the area series kinds (plain, spline, stacked, stacked spline) and the bubble series of
 * the chart through their view items. Each case builds its own KindFixture, adds series and
 * usually pins the axes, so that expected corners can be computed with f.screen() from data
 * values. Geometry is read after f.render(). What is drawn is checked in two ways: by painting an
 * item into a RecordingDevice and counting calls, or by sampling pixels of the rendered image.
 */
#include "chart2dviewaxisitem_p.h"
#include "chartareaseries2d.h"
#include "chartareaseriesitem_p.h"
#include "chartborder.h"
#include "chartfilldrawhelper_p.h"
#include "chartbubbleseries2d.h"
#include "chartbubbleseries2d_p.h"
#include "chartbubbleseriesitem_p.h"
#include "charthitinfo.h"
#include "chartkindfixture.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartrecorder.h"
#include "chartserieslabelitem_p.h"

#include <QtGui/QPainter>
#include <QtGui/QVector3D>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

// Used as a Y value to stand for a missing point.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Adds one bubble per vector: x and y place it and z is the value its size is computed from. The X
// scale is numerical, so bubbles sit at their real x. The label is hidden, so a test that checks
// labels must show it again before rendering.
ChartBubbleSeries2D *addBubbles(KindFixture &f, const QList<QVector3D> &points)
{
    auto *s = new ChartBubbleSeries2D;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->label()->setVisible(false);
    for (const QVector3D &p : points)
        s->addXYY1(p.x(), p.y(), p.z());
    f.chart.appendSeries(s);
    return s;
}

// Paints the item by itself and counts polygon and path calls together, because the straight kinds
// and the spline kinds record their shapes differently. The painter is ended before the calls are
// read.
int polygonCalls(ChartAreaSeriesItem *item)
{
    RecordingDevice device;
    QPainter painter(&device);
    item->paint(&painter);
    painter.end();
    return int(device.callsOf(RecordedCall::Polygon).size() + device.callsOf(RecordedCall::Path).size());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and its column names and types must match the QFETCH lines there.
class tst_ChartAreas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row. The pattern matches any text, so a
    // single warning fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void areaDefaults();
    void itemKinds();
    void areaPolygon_data();
    void areaPolygon();
    void missingValuesSplitTheArea();
    void stackedAreas_data();
    void stackedAreas();
    void outlines_data();
    void outlines();
    void bubbleSizes_data();
    void bubbleSizes();
    void bubbleLayout();
    void bubbleHitAndClip();
};

void tst_ChartAreas::areaDefaults()
{
    KindFixture f;
    auto *s = addSeries<ChartAreaSeries2D>(f, { { 0, 1 }, { 1, 2 } });
    QCOMPARE(s->transparency(), 135);
    QCOMPARE(s->thickness(), 1);
    QCOMPARE(s->fillHelper()->fillStyle(), int(Qt::LinearGradientPattern));
    QCOMPARE(s->fillHelper()->gradientDirection(), 2);
    f.render();
    // The thickness shows at the next repaint, without asking for one.
    s->setThickness(3);
    QCOMPARE(f.updateState(), 0);
    QCOMPARE(s->border()->thickness(), 3);
    // 135 is already the current value, yet the setter still raises the update state, unlike
    // setThickness above.
    s->setTransparency(135);
    QCOMPARE(f.updateState(), 1);
}

void tst_ChartAreas::itemKinds()
{
    KindFixture f;
    addSeries<ChartAreaSeries2D>(f, { { 0, 1 } });
    addSeries<ChartSplineAreaSeries2D>(f, { { 0, 1 } });
    addSeries<ChartStackedAreaSeries2D>(f, { { 0, 1 } });
    addSeries<ChartStackedSplineAreaSeries2D>(f, { { 0, 1 } });
    // The search by base type also finds the derived items, in the order the series were added.
    // Comparing meta objects then demands the exact class, where a qobject_cast would accept a
    // subclass too.
    const QList<ChartAreaSeriesItem *> items = f.viewItem()->findChildren<ChartAreaSeriesItem *>();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0)->metaObject(), &ChartAreaSeriesItem::staticMetaObject);
    QCOMPARE(items.at(1)->metaObject(), &ChartSplineAreaSeriesItem::staticMetaObject);
    QCOMPARE(items.at(2)->metaObject(), &ChartStackedAreaSeriesItem::staticMetaObject);
    QCOMPARE(items.at(3)->metaObject(), &ChartStackedSplineAreaSeriesItem::staticMetaObject);
}

void tst_ChartAreas::areaPolygon_data()
{
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("base");
    // The area is closed at zero, or at the axis minimum when that lies above zero: a minimum of 1
    // gives base 1, a minimum of -2 still gives base 0.
    QTest::newRow("axis from 0") << 0.0 << 0.0;
    QTest::newRow("axis from 1: base at 1") << 1.0 << 1.0;
    QTest::newRow("axis below 0: base at 0") << -2.0 << 0.0;
}

void tst_ChartAreas::areaPolygon()
{
    QFETCH(double, axisMin);
    QFETCH(double, base);
    KindFixture f;
    addSeries<ChartAreaSeries2D>(f, { { 0, 2 }, { 1, 4 }, { 2, 3 } });
    f.fixAxes(0, 2, axisMin, 5);
    f.render();
    const QList<QPolygonF> polygons = f.item<ChartAreaSeriesItem>()->areaPolygons();
    QCOMPARE(polygons.size(), 1);
    // The order of corners matters: base under the first point, the points from left to right,
    // then base under the last point. With an axis from 1 this is (0,1), (0,2), (1,4), (2,3),
    // (2,1).
    QCOMPARE(polygons.first(), QPolygonF({ f.screen(0, base), f.screen(0, 2), f.screen(1, 4),
                                           f.screen(2, 3), f.screen(2, base) }));
    // One point: a marker and no area.
    KindFixture single;
    addSeries<ChartAreaSeries2D>(single, { { 0, 2 } });
    single.render();
    QVERIFY(single.item<ChartAreaSeriesItem>()->areaPolygons().isEmpty());
    RecordingDevice device;
    QPainter painter(&device);
    single.item<ChartAreaSeriesItem>()->paint(&painter);
    painter.end();
    QVERIFY(device.callsOf(RecordedCall::Polygon).isEmpty());
    // Something must still be drawn, so the missing polygon isn't just an item that painted
    // nothing.
    QVERIFY(!device.calls().isEmpty());
}

void tst_ChartAreas::missingValuesSplitTheArea()
{
    KindFixture f;
    // The gap at x = 1 leaves the runs {0} and {2, 3}. A run of one point has no area, so only the
    // second run gives a polygon.
    addSeries<ChartAreaSeries2D>(f, { { 0, 1 }, { 1, NaN }, { 2, 3 }, { 3, 4 } });
    f.fixAxes(0, 3, 0, 5);
    f.render();
    auto *item = f.item<ChartAreaSeriesItem>();
    const QList<QPolygonF> polygons = item->areaPolygons();
    QCOMPARE(polygons.size(), 1);
    QCOMPARE(polygons.first(), QPolygonF({ f.screen(2, 0), f.screen(2, 3), f.screen(3, 4), f.screen(3, 0) }));
    // The missing value must not leak into the outline as a NaN coordinate.
    for (const QPolygonF &edge : item->edges()) {
        for (const QPointF &p : edge)
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
}

void tst_ChartAreas::stackedAreas_data()
{
    QTest::addColumn<bool>("spline");
    QTest::addColumn<double>("height");
    QTest::newRow("stacked") << false << 0.0;
    QTest::newRow("stacked spline") << true << 0.0;
    QTest::newRow("stacked to 100") << false << 100.0;
}

void tst_ChartAreas::stackedAreas()
{
    QFETCH(bool, spline);
    QFETCH(double, height);
    KindFixture f;
    ChartStackedAreaSeries2D *first = spline
        ? addSeries<ChartStackedSplineAreaSeries2D>(f, { { 0, 1 }, { 1, 2 } })
        : addSeries<ChartStackedAreaSeries2D>(f, { { 0, 1 }, { 1, 2 } });
    // Set on the first series only, yet the checks below expect the second one to be scaled by it
    // as well.
    first->setStackHeight(height);
    // Plain stacked in every row, so its own edges stay straight even when the series beneath it
    // is a spline.
    addSeries<ChartStackedAreaSeries2D>(f, { { 0, 3 }, { 1, 3 } });
    f.fixAxes(0, 1, 0, 100);
    f.render();
    auto *second = f.item<ChartStackedAreaSeriesItem>(1);
    auto part = [&](int point) {
        return qobject_cast<ChartStackedAreaSeriesPointItem *>(second->pointsItem()->childItem(point));
    };
    if (height == 0) {
        // The base is the first series' value and the top is the sum: 1 + 3 = 4 at point 0, 2 + 3
        // = 5 at point 1.
        QCOMPARE(part(0)->stackBase, 1.0);
        QCOMPARE(part(0)->stackTop, 4.0);
        QCOMPARE(part(1)->stackBase, 2.0);
        QCOMPARE(part(1)->stackTop, 5.0);
        // Runs along the top from left to right and back along the base from right to left,
        // whereas the plain area starts at its base.
        QCOMPARE(second->areaPolygons().first(),
                 QPolygonF({ f.screen(0, 4), f.screen(1, 5), f.screen(1, 2), f.screen(0, 1) }));
    } else {
        // The total at point 0 is 1 + 3 = 4, scaled to 100, so the base is 1 / 4 * 100 = 25 and
        // the top is 100. The display value is the stacked top, not the series' own share of 75.
        QCOMPARE(part(0)->stackBase, 25.0);
        QCOMPARE(part(0)->stackTop, 100.0);
        QCOMPARE(part(0)->displayValue(), 100.0);
    }
}

void tst_ChartAreas::outlines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("withBorder");
    QTest::addColumn<int>("withoutBorder");
    // Fill shapes plus outlines; the spline kinds stroke paths.
    QTest::newRow("area") << 0 << 2 << 1;
    QTest::newRow("spline area") << 1 << 2 << 1;
    QTest::newRow("stacked area") << 2 << 2 << 1;
    QTest::newRow("stacked spline area") << 3 << 2 << 1;
}

void tst_ChartAreas::outlines()
{
    QFETCH(int, kind);
    QFETCH(int, withBorder);
    QFETCH(int, withoutBorder);
    KindFixture f;
    const QList<QPointF> points{ { 0, 1 }, { 1, 3 }, { 2, 2 } };
    // The cast gives the branches of the conditional the common type ChartAreaSeries2D.
    ChartAreaSeries2D *s = kind == 0 ? addSeries<ChartAreaSeries2D>(f, points)
        : kind == 1                  ? addSeries<ChartSplineAreaSeries2D>(f, points)
        : kind == 2                  ? static_cast<ChartAreaSeries2D *>(addSeries<ChartStackedAreaSeries2D>(f, points))
                                     : addSeries<ChartStackedSplineAreaSeries2D>(f, points);
    // Markers are hidden so that only the fill and the outline are counted.
    s->setMarkerVisible(false);
    f.render();
    QCOMPARE(polygonCalls(f.item<ChartAreaSeriesItem>()), withBorder);
    // There is no new render before the second count, so paint() has to read the border's
    // visibility itself.
    s->border()->setVisible(false);
    QCOMPARE(polygonCalls(f.item<ChartAreaSeriesItem>()), withoutBorder);
}

void tst_ChartAreas::bubbleSizes_data()
{
    QTest::addColumn<double>("minSize");
    QTest::addColumn<double>("maxSize");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("sizes");
    // Sizes run linearly from the minimum to the maximum: 20 lies halfway between 10 and 30,
    // giving 1.5 + 0.5 * 2 = 2.5.
    QTest::newRow("defaults") << 1.5 << 3.5 << QList<double>{ 10, 20, 30 } << QList<double>{ 1.5, 2.5, 3.5 };
    // With a minimum size of 0 the size is proportional to the largest value, so 1 gives 1 / 2 * 4
    // = 2 and not 0.
    QTest::newRow("proportional from zero") << 0.0 << 4.0 << QList<double>{ 1, 2 } << QList<double>{ 2, 4 };
    // With no spread between the values, every bubble gets the minimum size.
    QTest::newRow("all equal") << 1.5 << 3.5 << QList<double>{ 7, 7 } << QList<double>{ 1.5, 1.5 };
    QTest::newRow("zero size shows half a unit") << 0.0 << 4.0 << QList<double>{ 0, 2 }
                                                 << QList<double>{ 0.5, 4 };
}

void tst_ChartAreas::bubbleSizes()
{
    QFETCH(double, minSize);
    QFETCH(double, maxSize);
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, sizes);
    KindFixture f;
    QList<QVector3D> points;
    for (int i = 0; i < values.size(); ++i)
        points.append(QVector3D(i, 1, float(values.at(i))));
    auto *s = addBubbles(f, points);
    s->setMinSize(minSize);
    s->setMaxSize(maxSize);
    f.render();
    auto *item = f.item<ChartBubbleSeriesItem>();
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(std::fabs(item->bubbleSize(values.at(i)) - sizes.at(i)) < 1e-9,
                 qPrintable(QString::number(item->bubbleSize(values.at(i)))));
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(item->axisXItem());
    // Bubble sizes are in X axis units; the pixel size is that span on the axis, truncated to a
    // whole number.
    QCOMPARE(item->bubblePixels(values.last()), int(std::trunc(axis->valueSpanToPixels(sizes.last()))));
}

void tst_ChartAreas::bubbleLayout()
{
    KindFixture f;
    f.chart.legend()->setVisible(true);
    auto *s = addBubbles(f, { { 0, 1, 10 }, { 10, 2, 20 }, { 5, 3, 30 } });
    QCOMPARE(s->objectName(), QStringLiteral("ChartBubbleSeries2D"));
    QVERIFY(s->label());
    QCOMPARE(s->label()->metaObject(), &ChartSeriesLabel::staticMetaObject);
    s->label()->setVisible(true);
    f.render();
    // Room for half the largest bubble, one legend entry per bubble.
    QVERIFY(f.axisX()->minValue() <= -1.75 + 1e-9);
    // The default maximum size is 3.5, so half is 1.75 and the axis must reach from 0 - 1.75 to 10
    // + 1.75. That room is kept at both ends although the largest bubble sits at x = 5. The
    // inequalities let the axis extend further.
    QVERIFY(f.axisX()->maxValue() >= 11.75 - 1e-9);
    QCOMPARE(ChartPrivate::get(&f.chart)->rootItem->legendItem()->entries().size(), 3);
    // The entries are per bubble even with alternate colours off.
    QVERIFY(!s->isAlternateColor());
    // Labels show the size value, centred on the bubble.
    const QList<ChartBubbleSeriesLabelItem *> labels = f.viewItem()->findChildren<ChartBubbleSeriesLabelItem *>();
    QCOMPARE(labels.size(), 3);
    QCOMPARE(s->label()->pointLabel(s->at(1)), QStringLiteral("20"));
    const QRectF r = labels.at(1)->labelRectangle();
    QVERIFY(!r.isNull());
    const QPointF anchor = labels.at(1)->anchorPoint();
    QVERIFY(std::fabs(r.center().x() - anchor.x()) <= 1 && std::fabs(r.center().y() - anchor.y()) <= 1);
}

void tst_ChartAreas::bubbleHitAndClip()
{
    KindFixture f;
    auto *s = addBubbles(f, { { 0, 1, 10 }, { 10, 9, 30 } });
    s->setColor(QColor(255, 0, 0));
    s->setTransparency(255);
    // On an X axis of 0 to 10 the larger bubble is 8 units wide. Its centre is at x = 10, on the
    // right edge of the plot, so half of it would fall outside.
    s->setMaxSize(8);
    f.fixAxes(0, 10, 0, 10);
    const QImage image = f.render();
    auto *item = f.item<ChartBubbleSeriesItem>();
    auto *big = qobject_cast<ChartPointSeriesPointItem *>(item->pointsItem()->childItem(1));
    const QPoint centre = big->screenPoint().toPoint();
    // More than 60 pixels across means a radius above 30, so the points probed below, at most 20
    // pixels from the centre, lie within the full circle.
    QVERIFY(item->bubblePixels(30) > 60);
    ChartHitInfo hit;
    QVERIFY(item->hitTest(centre, &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.pointIndex(), 1u);
    // Inside the drawn bubble but outside the marker's square: no hit.
    ChartHitInfo miss;
    QVERIFY(!item->hitTest(centre - QPoint(20, 0), &miss, ChartHitInfo::HitDataPoint));
    // The bubble is cut at the plot area.
    const QRect plot = f.viewItem()->plotRect();
    const QColor inside = image.pixelColor(centre - QPoint(10, -10));
    QVERIFY2(inside.red() > 150 && inside.green() < 120, qPrintable(inside.name()));
    // Three pixels beyond the plot and ten below the centre is still within the bubble's radius,
    // so red here would mean it was not clipped.
    const QColor outside = image.pixelColor(QPoint(plot.right() + 3, centre.y() + 10));
    QVERIFY2(!(outside.red() > 150 && outside.green() < 120), qPrintable(outside.name()));
}

// Supplies main() and runs the slots. The .moc include below is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(tst_ChartAreas)
#include "tst_chartareas.moc"
