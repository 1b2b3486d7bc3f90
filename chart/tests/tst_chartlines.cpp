/*
 * Renders small charts through a fixture and checks the geometry, painting, hit testing and legend
 * pictures of line, spline and step line items. A typical test adds a series to a KindFixture,
 * sets its properties, calls render() and only then asks for the item, because layout and pending
 * updates are settled by the render. Expected positions come from the fixture's screen(), which
 * maps chart values to pixels. What the item yields is read either directly, through lineRuns()
 * and paintRuns(), or by painting it into a RecordingDevice and inspecting the recorded calls,
 * their pens and transforms. Tests build their own fixtures, so no series or axis carries over
 * from one to the next.
 */
#include "chartkindfixture.h"
#include "chartareaseries2d.h"
#include "chartlineseries2d.h"
#include "chartlineseries2d_p.h"
#include "chartlineseriesitem_p.h"
#include "chartpainter_p.h"
#include "chartpointseriesitem_p.h"
#include "charthitinfo.h"
#include "chartrecorder.h"
#include "charttrenddataformula.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

// As a value it makes a gap that splits the line; as an argument it sends the point behind the
// others without splitting anything. It equals nothing, itself included, so code that sorts or
// compares points must treat it apart.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the order of painting, which callers rely on to match pieces to runs. The points are taken
// as recorded, without the call's transform, and curves are left out because they are recorded as
// Path calls.
QList<QPolygonF> polylinesIn(RecordingDevice &device)
{
    QList<QPolygonF> result;
    for (const RecordedCall &c : device.callsOf(RecordedCall::Polygon))
        result.append(c.polygon);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the types fetched must match the columns added.
class tst_ChartLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The pattern matches every message, so any warning logged during a test fails it. Qt drops
    // this setting when a test function ends, which is why it is made again in init(), before each
    // one.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaultsAndUpdates();
    void itemKinds();
    void lineRuns_data();
    void lineRuns();
    void manyShortRunsKeepTheirOwnSize();
    void pointsJoinedInArgumentOrder();
    void paintedSegments();
    void splineRuns();
    void splineNeverTurnsBack_data();
    void splineNeverTurnsBack();
    void stepCorners_data();
    void stepCorners();
    void shadowColour_data();
    void shadowColour();
    void dashedAndHiddenLines();
    void trendReplacesTheLine();
    void densePointsDrawnPerPixelColumn();
    void denseSplineDrawnPerPixelColumn();
    void pointsWithoutItemsLayOutAlike_data();
    void pointsWithoutItemsLayOutAlike();
    void pointsWithoutItemsFollowTheModel();
    void paintRunsArePerColumnRuns_data();
    void paintRunsArePerColumnRuns();
    void legendPictures();
};

// Reads updateState() as the request still pending: 0 right after a render, 1 once a setter wants
// a repaint. The renders in between clear it, so that each check sees the effect of a single
// setter.
void tst_ChartLines::defaultsAndUpdates()
{
    KindFixture f;
    auto *s = addSeries<ChartLineSeries2D>(f, { { 0, 1 }, { 1, 2 } });
    QCOMPARE(s->thickness(), 2);
    QCOMPARE(s->dashStyle(), Qt::SolidLine);
    f.render();
    QCOMPARE(f.updateState(), 0);
    // An equal value asks for nothing; a new one for a repaint.
    s->setThickness(2);
    QCOMPARE(f.updateState(), 0);
    s->setThickness(3);
    QCOMPARE(f.updateState(), 1);
    f.render();
    s->setDashStyle(Qt::SolidLine);
    QCOMPARE(f.updateState(), 0);

    auto *step = addSeries<ChartStepLineSeries2D>(f, { { 0, 1 } });
    QVERIFY(!step->invertedStep());
    // Clears whatever adding the second series left pending, so the state checked next comes from
    // the setter alone.
    f.render();
    // The value is false already, yet this setter still asks for a repaint, unlike setThickness()
    // and setDashStyle() with an equal value.
    step->setInvertedStep(false);
    QCOMPARE(f.updateState(), 1);
}

// The spline and step items are found as ChartLineSeriesItem too, so a cast to that class would
// pass for all three. Comparing the meta objects pins down the exact class made for each series.
void tst_ChartLines::itemKinds()
{
    KindFixture f;
    addSeries<ChartLineSeries2D>(f, { { 0, 1 } });
    addSeries<ChartSplineSeries2D>(f, { { 0, 1 } });
    addSeries<ChartStepLineSeries2D>(f, { { 0, 1 } });
    Chart2DViewItem *v = f.viewItem();
    QVERIFY(v);
    // The indexes below rely on the children coming in the order in which the series were added.
    const QList<ChartLineSeriesItem *> items = v->findChildren<ChartLineSeriesItem *>();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->metaObject(), &ChartLineSeriesItem::staticMetaObject);
    QCOMPARE(items.at(1)->metaObject(), &ChartSplineSeriesItem::staticMetaObject);
    QCOMPARE(items.at(2)->metaObject(), &ChartStepLineSeriesItem::staticMetaObject);
    // Markers are left on here; a series without them can be compact, and then its points item has
    // no children to look at.
    QVERIFY(qobject_cast<ChartStepLineSeriesPointItem *>(items.at(2)->pointsItem()->childItem(0)));
}

// An entry in "runs" lists the indexes of the values that one run joins. A run needs two points at
// least: 1, 2, NaN, 4, 5 gives {0, 1} and {3, 4}, while 1, NaN, 3 leaves one point on either side
// and so no run.
void tst_ChartLines::lineRuns_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<QList<int>>>("runs");
    QTest::newRow("gap in the middle") << QList<double>{ 1, 2, NaN, 4, 5 }
                                       << QList<QList<int>>{ { 0, 1 }, { 3, 4 } };
    QTest::newRow("gap leaves single points") << QList<double>{ 1, NaN, 3 } << QList<QList<int>>{};
    QTest::newRow("one point") << QList<double>{ 1 } << QList<QList<int>>{};
    QTest::newRow("no points") << QList<double>{} << QList<QList<int>>{};
    QTest::newRow("leading and trailing gaps") << QList<double>{ NaN, 1, 2, 3, NaN }
                                               << QList<QList<int>>{ { 1, 2, 3 } };
}

// A value's index serves as its argument, so the index lists of the data rows translate directly
// into screen positions: index 3 in the first row stands for the point (3, 4).
void tst_ChartLines::lineRuns()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<QList<int>>, runs);
    KindFixture f;
    QList<QPointF> points;
    for (int i = 0; i < values.size(); ++i)
        points.append(QPointF(i, values.at(i)));
    addSeries<ChartLineSeries2D>(f, points);
    // These ranges hold the points of every row, whose arguments reach 4 and whose values reach 5.
    f.fixAxes(0, 5, 0, 6);
    f.render();
    auto *item = f.item<ChartLineSeriesItem>();
    QVERIFY(item);
    const QList<QPolygonF> got = item->lineRuns();
    QCOMPARE(got.size(), runs.size());
    for (int r = 0; r < runs.size(); ++r) {
        QCOMPARE(got.at(r).size(), runs.at(r).size());
        for (int k = 0; k < runs.at(r).size(); ++k) {
            const int i = runs.at(r).at(k);
            QCOMPARE(got.at(r).at(k), f.screen(i, values.at(i)));
        }
    }
}

// A long series broken by many gaps: each run holds room for its own points,
// not for the whole series (thousands of runs times the series' length).
void tst_ChartLines::manyShortRunsKeepTheirOwnSize()
{
    KindFixture f;
    QList<QPointF> points;
    // Each third value is a gap, so points 0 and 1 form a run, then 3 and 4, and so on: 6000 / 3 =
    // 2000 runs of two points.
    for (int i = 0; i < 6000; ++i)
        points.append(QPointF(i, i % 3 == 2 ? NaN : double(i % 7)));
    addSeries<ChartLineSeries2D>(f, points);
    f.render();
    auto *item = f.item<ChartLineSeriesItem>();
    QVERIFY(item);
    const QList<QPolygonF> runs = item->lineRuns();
    QCOMPARE(runs.size(), 2000);
    qsizetype room = 0;
    for (const QPolygonF &run : runs) {
        QCOMPARE(run.size(), 2);
        room += run.capacity();
    }
    // The limit is 4 * 6000 = 24000 points, or twelve for each of the 2000 runs, which leaves
    // slack for the list's growth. Reserving the series' length in every run would come to 12
    // million.
    QVERIFY2(room <= 4 * points.size(), qPrintable(QString::number(room)));
}

// The points are added with the arguments 2, 0, 1 and must be joined as 0, 1, 2, whatever the
// order of insertion.
void tst_ChartLines::pointsJoinedInArgumentOrder()
{
    KindFixture f;
    addSeries<ChartLineSeries2D>(f, { { 2, 5 }, { 0, 1 }, { 1, 3 } });
    f.fixAxes(0, 2, 0, 6);
    f.render();
    const QList<QPolygonF> runs = f.item<ChartLineSeriesItem>()->lineRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first(), QPolygonF({ f.screen(0, 1), f.screen(1, 3), f.screen(2, 5) }));

    // A point without an argument goes after the others and breaks no run,
    // with point items or without.
    for (bool markers : { false, true }) {
        KindFixture g;
        auto *s = addSeries<ChartLineSeries2D>(g, { { 2, 5 }, { NaN, 4 }, { 0, 1 }, { 1, 3 } });
        s->setMarkerVisible(markers);
        g.fixAxes(0, 2, 0, 6);
        g.render();
        auto *item = g.item<ChartLineSeriesItem>();
        // Without markers the item is compact and keeps its points without items, so the two
        // passes go through both ways of storing and sorting them.
        QCOMPARE(item->isCompact(), !markers);
        QCOMPARE(item->lineRuns(),
                 QList<QPolygonF>{ QPolygonF({ g.screen(0, 1), g.screen(1, 3), g.screen(2, 5) }) });
    }
}

// The missing value at argument 2 must show up as two separate polygons, not as one line bridging
// the gap. Markers are hidden so that the recorded drawing is the line's own.
void tst_ChartLines::paintedSegments()
{
    KindFixture f;
    auto *s = addSeries<ChartLineSeries2D>(f, { { 0, 1 }, { 1, 2 }, { 2, NaN }, { 3, 4 }, { 4, 5 } });
    s->setMarkerVisible(false);
    f.fixAxes(0, 4, 0, 6);
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    // Painting the item directly keeps axes, grid and other items out of the recording.
    f.item<ChartLineSeriesItem>()->paint(&painter);
    painter.end();
    const QList<QPolygonF> lines = polylinesIn(device);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QPolygonF({ f.screen(0, 1), f.screen(1, 2) }));
    QCOMPARE(lines.at(1), QPolygonF({ f.screen(3, 4), f.screen(4, 5) }));
    // Antialiased, in the series colour and thickness.
    const RecordedCall call = device.callsOf(RecordedCall::Polygon).first();
    QVERIFY(call.hints & QPainter::Antialiasing);
    QCOMPARE(call.pen.color(), f.item<ChartLineSeriesItem>()->mainColor());
    // No thickness was set, so this is the series' default of 2.
    QCOMPARE(call.pen.widthF(), 2.0);
    // A single point shows its marker and no line.
    KindFixture single;
    addSeries<ChartLineSeries2D>(single, { { 0, 1 } });
    single.render();
    RecordingDevice one;
    QPainter p1(&one);
    single.item<ChartLineSeriesItem>()->paint(&p1);
    p1.end();
    QVERIFY(polylinesIn(one).isEmpty());
    // Guards the check before it: had nothing been painted at all, the absence of a line would
    // prove nothing.
    QVERIFY(!one.calls().isEmpty());
}

// A curve is recorded as a Path call, so counting those tells which runs were drawn as curves. The
// lone point after the gap must add none.
void tst_ChartLines::splineRuns()
{
    auto paths = [](const QList<QPointF> &points) {
        KindFixture f;
        auto *s = addSeries<ChartSplineSeries2D>(f, points);
        s->setMarkerVisible(false);
        f.fixAxes(0, 5, 0, 6);
        f.render();
        RecordingDevice device;
        QPainter painter(&device);
        f.item<ChartSplineSeriesItem>()->paint(&painter);
        painter.end();
        QList<QPainterPath> result;
        for (const RecordedCall &c : device.callsOf(RecordedCall::Path))
            result.append(c.path);
        // The position of (0, 1), the first point of both inputs, has to be worked out here
        // because the fixture is gone once the lambda returns.
        return std::make_pair(result, f.screen(0, 1));
    };
    // Runs of three and one: one curve, from the first point.
    const auto split = paths({ { 0, 1 }, { 1, 3 }, { 2, 2 }, { 3, NaN }, { 4, 4 } });
    QCOMPARE(split.first.size(), 1);
    // Within the half pixel the painter adds to centre thin strokes.
    QVERIFY(std::fabs(split.first.first().elementAt(0).x - split.second.x()) <= 0.5);
    QVERIFY(std::fabs(split.first.first().elementAt(0).y - split.second.y()) <= 0.5);
    // Two points make no curve.
    QVERIFY(paths({ { 0, 1 }, { 1, 3 } }).first.isEmpty());
}

// Crosses both series kinds, both scales and both orientations with three spacings, 24 rows in
// all. The steps are offsets from the first argument, counted in days on the date scale and in
// plain units on the numerical one.
void tst_ChartLines::splineNeverTurnsBack_data()
{
    QTest::addColumn<bool>("area");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QList<double>>("steps");
    QTest::addColumn<QList<double>>("values");
    // Readings a day apart, then a month's gap; two close together before a
    // long pause; weekly then daily.
    const QList<QPair<const char *, QList<double>>> spacings{
        { "days then a month", { 0, 1, 2, 30, 31, 60 } },
        { "a close pair then a pause", { 0, 0.02, 10, 11, 12 } },
        { "weekly then daily", { 0, 7, 14, 15, 16, 23 } },
    };
    // Swinging between 10 and 50 makes the curve bend sharply at each point, where an overshoot
    // along the arguments would show. mid() cuts the list to the number of steps, five in the
    // second spacing and six in the others.
    const QList<double> swings{ 10, 50, 10, 50, 10, 50 };
    for (bool area : { false, true }) {
        for (int scale : { int(ChartSeries2D::ScaleNumerical), int(ChartSeries2D::ScaleDateTime) }) {
            for (bool rotated : { false, true }) {
                for (const auto &spacing : spacings) {
                    QTest::addRow("%s, %s, %s, %s", area ? "spline area" : "spline",
                                  scale == ChartSeries2D::ScaleDateTime ? "dates" : "numbers",
                                  rotated ? "rotated" : "upright", spacing.first)
                            << area << scale << rotated << spacing.second << swings.mid(0, spacing.second.size());
                }
            }
        }
    }
}

// A curve through unevenly spaced arguments runs on along them: it never
// swings back past a point to show a value before an earlier date.
void tst_ChartLines::splineNeverTurnsBack()
{
    QFETCH(bool, area);
    QFETCH(int, scale);
    QFETCH(bool, rotated);
    QFETCH(QList<double>, steps);
    QFETCH(QList<double>, values);
    KindFixture f(QSize(800, 500));
    // Both classes are cast to their common base because the two branches of the conditional need
    // one type.
    ChartPointSeries *s = area ? static_cast<ChartPointSeries *>(new ChartSplineAreaSeries2D)
                               : static_cast<ChartPointSeries *>(new ChartSplineSeries2D);
    s->setXScaleType(ChartSeries2D::ScaleType(scale));
    s->label()->setVisible(false);
    s->setMarkerVisible(false);
    // A day has 86400000 milliseconds, so a step of 30 on the date scale lies thirty days after
    // the first argument.
    const double unit = scale == ChartSeries2D::ScaleDateTime ? 86400000.0 : 1.0;
    const double first = scale == ChartSeries2D::ScaleDateTime
            ? double(QDate(2024, 3, 4).startOfDay().toMSecsSinceEpoch())
            : 100.0;
    for (int i = 0; i < steps.size(); ++i)
        s->addXY(first + steps.at(i) * unit, values.at(i));
    f.chart.appendSeries(s);
    f.view()->setRotated(rotated);
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    for (ChartSeriesItem *item : f.viewItem()->findChildren<ChartSeriesItem *>())
        item->paint(&painter);
    painter.end();
    const QList<RecordedCall> paths = device.callsOf(RecordedCall::Path);
    // Without any path the loop below would have nothing to check and the test would pass.
    QVERIFY(!paths.isEmpty());
    for (const RecordedCall &call : paths) {
        // The path is mapped through the transform in force when it was drawn and then flattened,
        // so the check follows the curve itself and not its control points. The copy is needed
        // because the closing point may be removed.
        for (QPolygonF polygon : call.transform.map(call.path).toSubpathPolygons()) {
            // A filled area closes back to where it began.
            if (polygon.size() > 2 && polygon.first() == polygon.last())
                polygon.removeLast();
            // Zero means that no clear move has been seen yet. The first one sets the direction,
            // since the arguments may run either way on screen, and later moves have to agree with
            // it.
            int direction = 0;
            for (int i = 1; i < polygon.size(); ++i) {
                const double d = rotated ? polygon.at(i).y() - polygon.at(i - 1).y()
                                         : polygon.at(i).x() - polygon.at(i - 1).x();
                // Moves under half a pixel count as noise from rounding and neither set nor
                // contradict the direction. In a rotated view the arguments run along y, hence the
                // choice of coordinate above.
                if (std::fabs(d) < 0.5)
                    continue;
                const int sign = d > 0 ? 1 : -1;
                QVERIFY2(direction == 0 || sign == direction,
                         qPrintable(QStringLiteral("the curve turns back at (%1, %2)")
                                            .arg(polygon.at(i).x()).arg(polygon.at(i).y())));
                direction = sign;
            }
        }
    }
}

// Corners are given as chart values. Between (0, 1) and (1, 3) the normal step keeps the old value
// up to the next argument and turns at (1, 1); the inverted one takes the new value at once and
// turns at (0, 3).
void tst_ChartLines::stepCorners_data()
{
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QList<QPointF>>("corners");
    QTest::newRow("normal") << false << QList<QPointF>{ { 0, 1 }, { 1, 1 }, { 1, 3 } };
    QTest::newRow("inverted") << true << QList<QPointF>{ { 0, 1 }, { 0, 3 }, { 1, 3 } };
}

void tst_ChartLines::stepCorners()
{
    QFETCH(bool, inverted);
    QFETCH(QList<QPointF>, corners);
    KindFixture f;
    auto *s = addSeries<ChartStepLineSeries2D>(f, { { 0, 1 }, { 1, 3 } });
    s->setInvertedStep(inverted);
    f.fixAxes(0, 2, 0, 4);
    f.render();
    QPolygonF expected;
    for (const QPointF &c : corners)
        expected << f.screen(c.x(), c.y());
    // The corners are already part of the run, so two points give three, and painting is expected
    // to draw the same polygon.
    QCOMPARE(f.item<ChartStepLineSeriesItem>()->lineRuns(), QList<QPolygonF>{ expected });
    // Painted without switching antialiasing on.
    s->setMarkerVisible(false);
    // Hiding the markers changes what the item has to lay out, so the chart is rendered again
    // before painting.
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    f.item<ChartStepLineSeriesItem>()->paint(&painter);
    painter.end();
    QCOMPARE(polylinesIn(device), QList<QPolygonF>{ expected });
}

// The flag says which of the two shadow colours is expected: shadowColorDark for the dark series,
// shadowColorLight for the light one.
void tst_ChartLines::shadowColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark series") << QColor(20, 20, 60) << true;
    QTest::newRow("light series") << QColor(250, 200, 200) << false;
}

// Expects two polygons, the shadow first so that the line lies over it. The shadow takes its
// offset from the painter's transform, which is why the transform is checked and not the points.
void tst_ChartLines::shadowColour()
{
    QFETCH(QColor, colour);
    QFETCH(bool, dark);
    KindFixture f;
    auto *s = addSeries<ChartLineSeries2D>(f, { { 0, 1 }, { 1, 2 } });
    s->setMarkerVisible(false);
    s->setColor(colour);
    s->setShadow(true);
    f.fixAxes(0, 1, 0, 3);
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    f.item<ChartLineSeriesItem>()->paint(&painter);
    painter.end();
    const QList<RecordedCall> calls = device.callsOf(RecordedCall::Polygon);
    QCOMPARE(calls.size(), 2);
    const ChartSeriesPrivate *d = ChartSeriesPrivate::get(s);
    QColor shadow = dark ? d->shadowColorDark : d->shadowColorLight;
    // The transparency setting is used directly as the alpha value of the shadow colour.
    shadow.setAlpha(s->shadowTransparency());
    QCOMPARE(calls.at(0).pen.color(), shadow);
    QVERIFY(calls.at(0).transform.dx() != 0 || calls.at(0).transform.dy() != 0);
    QCOMPARE(calls.at(1).pen.color(), colour);
    // The shadow mode belongs to a ChartPainter reached through a static call, so it outlives this
    // paint. Left on, it would affect whatever is drawn next.
    QVERIFY(!ChartPainter::painter()->isShadow());
}

// Uses one painter and one device for two paints, with a render after each style change so that
// the item picks the new style up.
void tst_ChartLines::dashedAndHiddenLines()
{
    KindFixture f;
    auto *s = addSeries<ChartLineSeries2D>(f, { { 0, 1 }, { 1, 2 }, { 2, 1 } });
    s->setMarkerVisible(false);
    s->setDashStyle(Qt::DashLine);
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    f.item<ChartLineSeriesItem>()->paint(&painter);
    const QList<RecordedCall> dashed = device.callsOf(RecordedCall::Polygon);
    QCOMPARE(dashed.size(), 1);
    QCOMPARE(dashed.first().pen.style(), Qt::DashLine);
    s->setDashStyle(Qt::NoPen);
    f.render();
    // Drops the dashed line recorded before, so that the final check sees the second paint alone.
    // With markers hidden and no pen, nothing at all may be drawn.
    device.calls().clear();
    f.item<ChartLineSeriesItem>()->paint(&painter);
    painter.end();
    QVERIFY(device.calls().isEmpty());
}

// The second series has no points of its own; its formula works on the first. Those points lie on
// y = 2x + 1, and the two ends of the trend are enough to draw a straight line.
void tst_ChartLines::trendReplacesTheLine()
{
    KindFixture f;
    auto *data = addSeries<ChartLineSeries2D>(f, { { 1, 3 }, { 2, 5 }, { 3, 7 } });
    auto *trend = addSeries<ChartLineSeries2D>(f, {});
    trend->setDataFormula(new ChartTrendDataFormula(ChartTrendDataFormula::TrendLinear, data));
    f.render();
    RecordingDevice device;
    QPainter painter(&device);
    // Index 1 is the trend's item, being the second series added.
    f.item<ChartLineSeriesItem>(1)->paint(&painter);
    painter.end();
    // One polyline, no markers.
    QCOMPARE(device.calls().size(), 1);
    QCOMPARE(device.calls().first().kind, RecordedCall::Polygon);
    QCOMPARE(device.calls().first().polygon.size(), 2);
}

void tst_ChartLines::densePointsDrawnPerPixelColumn()
{
    KindFixture f;
    QList<QPointF> points;
    // A slow wave with a quick seven-step saw on top, so that the many points sharing a pixel
    // column differ in value and the column's extent matters.
    for (int i = 0; i < 50000; ++i)
        points.append(QPointF(i, 500 + 400 * std::sin(i * 0.01) + (i % 7) * 10));
    auto *s = addSeries<ChartLineSeries2D>(f, points);
    s->setMarkerVisible(false);
    f.render();
    // lineRuns() returns each point even for a dense series; the reduction belongs to painting.
    // That makes it the reference for the drawn line.
    const QPolygonF full = f.item<ChartLineSeriesItem>()->lineRuns().first();
    QCOMPARE(full.size(), 50000);
    RecordingDevice device;
    QPainter painter(&device);
    f.item<ChartLineSeriesItem>()->paint(&painter);
    painter.end();
    // Stroked in pieces, each starting where the previous one ended.
    const QList<QPolygonF> drawn = polylinesIn(device);
    QVERIFY(drawn.size() > 1);
    QPolygonF line = drawn.first();
    for (int i = 1; i < drawn.size(); ++i) {
        QCOMPARE(drawn.at(i).first(), line.last());
        QVERIFY(drawn.at(i).size() <= 64);
        // Joins the pieces into one line again; the first point of a piece repeats the last of the
        // one before and is left out.
        line += drawn.at(i).mid(1);
    }
    // Allows four points for each pixel column and two columns to spare at the ends. A plot 500
    // pixels wide would get 2008 points at most instead of 50000.
    QVERIFY(line.size() <= 4 * (f.viewItem()->plotRect().width() + 2));
    // The same ends and the same extent.
    QCOMPARE(line.first(), full.first());
    QCOMPARE(line.last(), full.last());
    // Equal rectangles mean that the reduction lost neither the lowest nor the highest point,
    // which simply skipping points could do.
    QCOMPARE(line.boundingRect(), full.boundingRect());
    for (int i = 1; i < line.size(); ++i)
        QVERIFY(line.at(i).x() >= line.at(i - 1).x());
}

// Checks the sampled curve by itself first and then what is painted from it. For dense data the
// spline is drawn as polylines from those samples, and the reduction must keep its extent as it
// does for straight lines.
void tst_ChartLines::denseSplineDrawnPerPixelColumn()
{
    KindFixture f;
    QList<QPointF> points;
    for (int i = 0; i < 20000; ++i)
        points.append(QPointF(i, 500 + 400 * std::sin(i * 0.01) + (i % 7) * 10));
    auto *s = addSeries<ChartSplineSeries2D>(f, points);
    s->setMarkerVisible(false);
    f.render();
    auto *item = f.item<ChartSplineSeriesItem>();
    const QPolygonF full = item->lineRuns().first();
    // The sampled curve passes through every point, the first one moved
    // half a pixel as the curve's path starts.
    const QPolygonF curve = ChartPainter::splinePolyline(full, 4, false);
    // Four samples per segment and the starting point: 20000 points have 19999 segments and give
    // 79997 samples, with point i at index 4 * i.
    QCOMPARE(curve.size(), 4 * (full.size() - 1) + 1);
    QCOMPARE(curve.first(), full.first() + QPointF(0.5, 0.5));
    // Starts at 1 because point 0 is the one moved by half a pixel. The stride picks about twenty
    // points spread over the series.
    for (qsizetype i = 1; i < full.size(); i += 997)
        QCOMPARE(curve.at(4 * i), full.at(i));
    // Along the arguments the samples stay between their segment's ends, so
    // that they fall into the pixel columns of those ends.
    for (qsizetype i = 1; i < curve.size(); ++i) {
        // Finds the segment that sample i belongs to: samples 1 to 4 lie in segment 0 and end at
        // point 1, samples 5 to 8 lie in segment 1.
        const qsizetype k = (i - 1) / 4;
        QVERIFY(curve.at(i).x() >= qMin(full.at(k).x(), full.at(k + 1).x()));
        QVERIFY(curve.at(i).x() <= qMax(full.at(k).x(), full.at(k + 1).x()));
    }

    RecordingDevice device;
    QPainter painter(&device);
    item->paint(&painter);
    painter.end();
    // Drawn as lines in pieces, a few points per pixel column, no curves.
    QVERIFY(device.callsOf(RecordedCall::Path).isEmpty());
    const QList<QPolygonF> drawn = polylinesIn(device);
    QVERIFY(drawn.size() > 1);
    QPolygonF line = drawn.first();
    for (int i = 1; i < drawn.size(); ++i) {
        QCOMPARE(drawn.at(i).first(), line.last());
        line += drawn.at(i).mid(1);
    }
    // The same limit as for straight lines: sampling multiplies the points by four, but the number
    // drawn depends on the plot's width alone.
    QVERIFY(line.size() <= 4 * (f.viewItem()->plotRect().width() + 2));
    // Every point's column keeps its extent: the curve's reach covers the points'.
    QVERIFY(line.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(full.boundingRect()));
}

// Each data set is run for the three kinds: 0 is a line, 1 a spline and 2 a step line. The sets
// aim at sorting, ties, gaps and infinities, where two ways of storing the points could come to
// differ.
void tst_ChartLines::pointsWithoutItemsLayOutAlike_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPointF>>("points");
    // Out of order, with one missing value and with the arguments 1 and 3 occurring twice, so that
    // the order of equal arguments shows in the line.
    const QList<QPointF> mixed{ { 3, 2 }, { 0, 1 }, { 2, NaN }, { 1, 4 }, { 1, 3 },
                                { 5, 1 }, { 4, 6 }, { 3, 2.5 } };
    QList<QPointF> many;
    // 7919 and 3000 share no factor, so each argument from 0 to 2999 comes up exactly once, in
    // scrambled order.
    for (int i = 0; i < 3000; ++i)
        many.append(QPointF((i * 7919) % 3000, std::sin(i * 0.3) * 100));
    // Long enough that a sort stable only for short runs reorders the ties.
    QList<QPointF> ties;
    // Only 60 different arguments for 600 points, so each comes up ten times. Those ten must stay
    // in the order in which they were added.
    for (int i = 0; i < 600; ++i)
        ties.append(QPointF((i * 7919) % 60, (i * 37) % 101));
    // A point without an argument amid a long series whose neighbours, taken
    // pairwise, look ordered.
    QList<QPointF> gapArgument{ { 50, 3 }, { NaN, 4 } };
    // The arguments 0 to 39 follow 50 and the gap, so 50 has to move behind them. Comparisons with
    // NaN are false, so neither 50 and NaN nor NaN and 0 look out of order.
    for (int i = 0; i < 40; ++i)
        gapArgument.append(QPointF(i, (i * 13) % 17));
    // Infinite values are left out of the ranges; zeros of both signs.
    const double inf = std::numeric_limits<double>::infinity();
    // Zeros of both signs compare equal, so the points at 0.0 and -0.0 share an argument and also
    // test the order of ties.
    const QList<QPointF> extremes{ { 2, -0.0 }, { 0, 0.0 }, { 1, inf }, { 3, -inf },
                                   { 4, 7 },    { -0.0, 3 }, { inf, 2 } };
    QTest::addColumn<bool>("texts");
    for (int kind = 0; kind < 3; ++kind) {
        QTest::addRow("%d extremes", kind) << kind << extremes << false;
        QTest::addRow("%d mixed", kind) << kind << mixed << false;
        QTest::addRow("%d many", kind) << kind << many << false;
        QTest::addRow("%d text arguments", kind) << kind << mixed << true;
        QTest::addRow("%d many ties", kind) << kind << ties << false;
        QTest::addRow("%d gap argument", kind) << kind << gapArgument << false;
    }
}

// A line without markers, labels or legend entries of its points keeps them
// without an item each; it must lay out, range and hit like one with items.
void tst_ChartLines::pointsWithoutItemsLayOutAlike()
{
    QFETCH(int, kind);
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, texts);
    // Builds the same series in whichever fixture it is given, so that the markers set afterwards
    // are the only difference between the two charts.
    auto make = [&](KindFixture &f) -> ChartLineSeries2D * {
        // With text arguments the series starts empty; its points are added below with labels made
        // from the numbers, so equal arguments share a label such as "c3".
        const QList<QPointF> numbers = texts ? QList<QPointF>() : points;
        ChartLineSeries2D *s = nullptr;
        switch (kind) {
        case 0:
            s = addSeries<ChartLineSeries2D>(f, numbers);
            break;
        case 1:
            s = addSeries<ChartSplineSeries2D>(f, numbers);
            break;
        default:
            s = addSeries<ChartStepLineSeries2D>(f, numbers);
            break;
        }
        // Text arguments take their places from the argument axis.
        if (texts) {
            s->setXScaleType(ChartSeries2D::ScaleQualitative);
            for (const QPointF &p : points)
                s->addAxisPointY(p.y(), QStringLiteral("c%1").arg(p.x()));
        }
        return s;
    };
    KindFixture withItems, compact;
    make(withItems)->setMarkerVisible(true);
    ChartLineSeries2D *s = make(compact);
    s->setMarkerVisible(false);
    withItems.render();
    compact.render();
    auto *a = withItems.item<ChartLineSeriesItem>();
    auto *b = compact.item<ChartLineSeriesItem>();
    QVERIFY(a && b);
    QVERIFY(!a->isCompact());
    QVERIFY(b->isCompact());
    QCOMPARE(b->pointsItem()->childCount(), 0);
    QCOMPARE(b->lineRuns(), a->lineRuns());
    // The axes are not fixed in this test, so their ranges come from the points and show whether
    // both ways of storing them are measured alike.
    QCOMPARE(compact.axisX()->minValue(), withItems.axisX()->minValue());
    QCOMPARE(compact.axisX()->maxValue(), withItems.axisX()->maxValue());
    QCOMPARE(compact.axisY()->minValue(), withItems.axisY()->minValue());
    QCOMPARE(compact.axisY()->maxValue(), withItems.axisY()->maxValue());
    int hits = 0;
    for (int i = 0; i < points.size(); ++i) {
        // A text argument's number is its place on the axis, so it is read from the point after
        // the render and not from the input.
        const double x = texts ? s->at(i)->valueX() : points.at(i).x();
        if (std::isnan(x) || std::isinf(x) || std::isinf(points.at(i).y()))
            continue;
        // One probe serves both charts, which works because their axis ranges have just been found
        // equal.
        const QPoint probe = withItems.screen(x, points.at(i).y()).toPoint();
        ChartHitInfo expected, got;
        const bool hit = a->hitTest(probe, &expected, ChartHitInfo::HitDataPoint);
        QCOMPARE(b->hitTest(probe, &got, ChartHitInfo::HitDataPoint), hit);
        QCOMPARE(got.hitInfo(), expected.hitInfo());
        // Where points overlap, several could answer the probe; both items must settle on the same
        // one.
        QCOMPARE(got.pointIndex(), expected.pointIndex());
        hits += hit;
    }
    // If every probe missed, the comparisons above would agree without having tested a hit.
    QVERIFY(hits > 0);

    // Showing the markers gives the points their items back.
    s->setMarkerVisible(true);
    compact.render();
    // The item is fetched again instead of relying on the pointer taken before the render.
    b = compact.item<ChartLineSeriesItem>();
    QVERIFY(!b->isCompact());
    // Points with a missing or infinite coordinate get an item too, so the count equals the
    // input's.
    QCOMPARE(b->pointsItem()->childCount(), int(points.size()));
}

void tst_ChartLines::pointsWithoutItemsFollowTheModel()
{
    // Column 0 holds the arguments and column 1 the values. Declared before the fixture, the model
    // is destroyed after the chart that reads from it.
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), r);
        model.setData(model.index(r, 1), r + 1);
    }
    KindFixture f;
    auto *s = new ChartLineSeries2D;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->label()->setVisible(false);
    s->setMarkerVisible(false);
    s->setModel(&model);
    f.chart.appendSeries(s);
    f.fixAxes(0, 4, 0, 10);
    f.render();
    // Gives an empty polygon when there is no item, no run or an item that is not compact, so that
    // the comparisons fail cleanly and also prove that the item stays compact through the model's
    // changes.
    auto runOf = [&] {
        auto *item = f.item<ChartLineSeriesItem>();
        return item && item->isCompact() ? item->lineRuns().value(0) : QPolygonF();
    };
    QCOMPARE(runOf(), QPolygonF({ f.screen(0, 1), f.screen(1, 2), f.screen(2, 3) }));

    model.setData(model.index(1, 1), 7);
    f.render();
    QCOMPARE(runOf(), QPolygonF({ f.screen(0, 1), f.screen(1, 7), f.screen(2, 3) }));

    // A row added before the others joins the line in argument order.
    model.insertRow(0);
    model.setData(model.index(0, 0), 3.5);
    model.setData(model.index(0, 1), 9);
    f.render();
    QCOMPARE(runOf(),
             QPolygonF({ f.screen(0, 1), f.screen(1, 7), f.screen(2, 3), f.screen(3.5, 9) }));

    // Its hit reports the point's place in the table.
    ChartHitInfo hit;
    QVERIFY(f.item<ChartLineSeriesItem>()->hitTest(f.screen(3.5, 9).toPoint(), &hit,
                                                   ChartHitInfo::HitDataPoint));
    // The new point is last along the line but sits in row 0 of the table, and the row is what the
    // hit has to report.
    QCOMPARE(hit.pointIndex(), 0u);

    // Takes away the rows of (3.5, 9) and (0, 1), which are the last and the first point of the
    // line, so the run shrinks at both ends.
    model.removeRows(0, 2);
    f.render();
    QCOMPARE(runOf(), QPolygonF({ f.screen(1, 7), f.screen(2, 3) }));
}

void tst_ChartLines::paintRunsArePerColumnRuns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QList<QPointF>>("points");
    // Dense runs on both sides of a gap, a short one after a second gap,
    // runs just below and at the length that is reduced, and flat stretches
    // whose lowest and highest points tie.
    QList<QPointF> gaps;
    // The gaps at 2500 and 5990 leave runs of 2500, 3489 and 9 points.
    for (int i = 0; i < 6000; ++i)
        gaps.append(QPointF(i, i == 2500 || i == 5990 ? NaN : 500 + 300 * std::sin(i * 0.37)));
    QList<QPointF> below, at, flat;
    // One point short of DenseRun for a plain line. A step line's corners add to the length of its
    // run, so the same data makes a longer run there.
    for (int i = 0; i < ChartLineSeriesItem::DenseRun - 1; ++i)
        below.append(QPointF(i, (i * 37) % 101));
    for (int i = 0; i < ChartLineSeriesItem::DenseRun; ++i)
        at.append(QPointF(i, (i * 37) % 101));
    // Stretches of 700 points alternate between a saw of 0, 2, 4 and a constant 5, where every
    // point of a column is both its lowest and its highest.
    for (int i = 0; i < 5000; ++i)
        flat.append(QPointF(i, (i / 700) % 2 ? 5 : (i % 3) * 2.0));
    for (int kind = 0; kind < 2; ++kind) {
        for (bool rotated : { false, true }) {
            QTest::addRow("%d %d gaps", kind, rotated) << kind << rotated << gaps;
            QTest::addRow("%d %d below", kind, rotated) << kind << rotated << below;
            QTest::addRow("%d %d at", kind, rotated) << kind << rotated << at;
            QTest::addRow("%d %d flat", kind, rotated) << kind << rotated << flat;
        }
    }
}

// Painting reduces long runs as they are gathered; the result must be the
// runs reduced afterwards.
void tst_ChartLines::paintRunsArePerColumnRuns()
{
    QFETCH(int, kind);
    QFETCH(bool, rotated);
    QFETCH(QList<QPointF>, points);
    KindFixture f;
    ChartLineSeries2D *s = kind == 0 ? addSeries<ChartLineSeries2D>(f, points)
                                     : addSeries<ChartStepLineSeries2D>(f, points);
    s->setMarkerVisible(false);
    f.view()->setRotated(rotated);
    f.render();
    auto *item = f.item<ChartLineSeriesItem>();
    QVERIFY(item && item->isCompact());
    const QList<QPolygonF> runs = item->lineRuns();
    QVERIFY(!runs.isEmpty());
    QList<QPolygonF> expected;
    // Each run is reduced by itself, so gaps stay gaps and the number of runs does not change. The
    // orientation is passed on because the arguments run along y in a rotated view.
    for (const QPolygonF &run : runs)
        expected.append(ChartLineSeriesItem::perPixelColumn(run, rotated));
    const QList<QPolygonF> got = item->paintRuns();
    QCOMPARE(got, expected);
    // Long runs shrink, short ones are kept whole.
    for (int i = 0; i < runs.size(); ++i)
        QVERIFY(runs.at(i).size() < ChartLineSeriesItem::DenseRun ? got.at(i) == runs.at(i)
                                                                  : got.at(i).size() < runs.at(i).size());
}

void tst_ChartLines::legendPictures()
{
    KindFixture f;
    auto *line = addSeries<ChartLineSeries2D>(f, { { 0, 1 } });
    auto *step = addSeries<ChartStepLineSeries2D>(f, { { 0, 1 } });
    line->marker()->setBorderVisible(false);
    step->marker()->setBorderVisible(false);
    f.render();
    // A QRect's right edge is left + width - 1, so this one spans 10 to 30 across and 20 to 30
    // down with its centre at (20, 25). The line's picture therefore runs from (10, 25) to (30,
    // 25).
    const QRect r(10, 20, 21, 11);
    {
        RecordingDevice device;
        QPainter painter(&device);
        f.item<ChartLineSeriesItem>(0)->paintLegendMarker(&painter, r);
        painter.end();
        const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().line, QLineF(r.left(), r.center().y(), r.right(), r.center().y()));
    }
    {
        RecordingDevice device;
        QPainter painter(&device);
        f.item<ChartStepLineSeriesItem>()->paintLegendMarker(&painter, r);
        painter.end();
        const QRect s = r.adjusted(1, 1, -1, -1);
        const QPoint c(s.center().x() + 1, s.center().y());
        QList<QLineF> got;
        for (const RecordedCall &call : device.callsOf(RecordedCall::Line))
            got.append(call.line);
        // The rectangle inset by one pixel spans 11 to 29 across and starts at 21, which gives
        // (11, 21) to (11, 25), on to (29, 25) and up to (29, 21). Order and direction of the
        // strokes count in the comparison.
        QCOMPARE(got, (QList<QLineF>{ QLineF(s.left(), s.top(), s.left(), c.y()),
                                      QLineF(s.left(), c.y(), s.right(), c.y()),
                                      QLineF(s.right(), c.y(), s.right(), s.top()) }));
    }
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it; without that the meta object and its slots would be undefined.
QTEST_MAIN(tst_ChartLines)
#include "tst_chartlines.moc"
