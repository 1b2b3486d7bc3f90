/*
 * Checks the chart's drawing layer: the shared ChartPainter and the fill, line and pie helpers. A
 * test draws into a RecordingDevice, which keeps the calls with their geometry, pen and brush, or
 * into a small QImage where pixels or real painter state matter, then compares the result with
 * numbers worked out by hand. The ChartPainter is a single object used by all of them, so its
 * shadow setting carries over from one test to the next and cleanup() has to put it back. Records
 * pile up in a device until they are cleared, so the counts depend on the order of the calls.
 */
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartlinedrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartpiedrawhelper_p.h"
#include "chartrecorder.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// for the one of the same name. singletonAndShadow() has to stay first: it expects the shadow
// offset to be (2, 2) still, and shadowAwareLines() leaves another one behind.
class tst_ChartPainter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt drops the pattern at the end of each test function, so it is set anew before each. The
    // pattern matches any text, so a single warning, such as one from a misused QPainter, fails
    // the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup();
    void singletonAndShadow();
    void stacks();
    void leavesPainterStateAlone();
    void drawBorder();
    void shadowAwareLines();
    void fillRectBrushes();
    void splines();
    void fillDirections_data();
    void fillDirections();
    void fillHelperStyles();
    void rotatedOwnership();
    void lineHelper();
    void pyramidDepth_data();
    void pyramidDepth();
    void pyramidHiddenEdges();
    void funnel();
    void pie3DFullTurn_data();
    void pie3DFullTurn();
    void pie3DRightHalf();
    void gradientPieRadius();
};

// Runs after a failed test too. A failing QCOMPARE returns from its test at once, so a test cannot
// be relied on to switch its own shadow off.
void tst_ChartPainter::cleanup()
{
    // The painter is process-wide: leave it as the next test expects it.
    ChartPainter::painter()->setShadow(false, QPointF(2, 2));
    // A push left without its pop is reported here, against the test that left it, and not by some
    // later test drawing under a wrong transform.
    QCOMPARE(ChartPainter::painter()->stackDepth(), 0);
}

void tst_ChartPainter::singletonAndShadow()
{
    ChartPainter *p = ChartPainter::painter();
    QCOMPARE(ChartPainter::painter(), p);
    QVERIFY(!p->isShadow());
    // Holds only while no earlier test has set a shadow: switching off keeps the last offset, so
    // cleanup() does not bring (2, 2) back.
    QCOMPARE(p->shadowOffset(), QPointF(2, 2));
    QCOMPARE(p->shadowBrush().color(), QColor(Qt::black));

    // The offset form keeps a valid (black) brush.
    p->setShadow(true, QPointF(3, 3));
    QCOMPARE(p->shadowBrush().color(), QColor(Qt::black));
    QCOMPARE(p->shadowOffset(), QPointF(3, 3));

    // The colour form takes an alpha, an angle in degrees and a distance. Angle 0 with distance 5
    // gives the offset (5, 0), and alpha 128 goes into the brush.
    p->setShadow(true, QColor(Qt::red), 128, 0, 5);
    QVERIFY(p->isShadow());
    QCOMPARE(p->shadowOffset(), QPointF(5, 0));
    QCOMPARE(p->shadowBrush().color(), QColor(255, 0, 0, 128));
    // Angle 90 points up, and y grows downwards on the screen, so the offset is (0, -5). The
    // cosine of 90 degrees comes out as a tiny number rather than 0, hence the tolerances.
    p->setShadow(true, QColor(Qt::red), 128, 90, 5);
    QVERIFY(std::fabs(p->shadowOffset().x()) < 1e-9);
    QVERIFY(std::fabs(p->shadowOffset().y() + 5) < 1e-9);
    // Switching off keeps offset and brush.
    p->setShadow(false, QPointF(2, 2));
    // The (2, 2) passed with false is ignored: y is still the -5 set before.
    QVERIFY(!p->isShadow());
    QVERIFY(std::fabs(p->shadowOffset().y() + 5) < 1e-9);
    // An invalid colour gives the grey fallback brush on the next offset call.
    p->setShadow(true, QColor(), 100, 0, 1);
    // The offset form finds no valid brush colour here and puts in grey 169 at 0.3 opacity. The
    // check allows 0.01 because a colour keeps its alpha in whole steps.
    p->setShadow(true, QPointF(1, 1));
    QCOMPARE(p->shadowBrush().color().red(), 169);
    QVERIFY(std::fabs(p->shadowBrush().color().alphaF() - 0.3) < 0.01);
    // Gives the shared painter a valid black brush again. cleanup() only switches the shadow off,
    // so the grey brush would otherwise stay for the tests that follow.
    p->setShadow(true, QColor(Qt::black), 255, 0, 2);
}

void tst_ChartPainter::stacks()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    ChartPainter *cp = ChartPainter::painter();
    const QTransform original = painter.worldTransform();
    // Pushes nest, so the pops further down come in reverse order: the rotation first, then the
    // translation.
    cp->pushTranslate(&painter, 10, 20);
    cp->pushRotate(&painter, 30);
    QTransform expected;
    // QTransform applies the last step to a point first: the point is turned by 30 degrees and
    // then moved, so the origin lands on (10, 20).
    expected.translate(10, 20).rotate(30);
    QCOMPARE(painter.worldTransform(), expected);
    cp->popRotate(&painter);
    cp->popTranslate(&painter);
    QCOMPARE(painter.worldTransform(), original);

    // Two hints that beginAntialiasing() does not set, so that a true restore can be told from
    // merely clearing the hints.
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QPainter::RenderHints before = painter.renderHints();
    cp->beginAntialiasing(&painter);
    // begin replaces the whole set of hints instead of adding to it. The nested text form does the
    // same, and its end brings back the outer level's set, not the original one.
    QCOMPARE(painter.renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
    cp->beginTextAntialiasing(&painter);
    QCOMPARE(painter.renderHints(), QPainter::RenderHints(QPainter::TextAntialiasing));
    cp->endTextAntialiasing(&painter);
    QCOMPARE(painter.renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
    cp->endAntialiasing(&painter);
    QCOMPARE(painter.renderHints(), before);
    // Unmatched pops and ends are harmless.
    cp->popRotate(&painter);
    cp->endAntialiasing(&painter);
    QCOMPARE(painter.renderHints(), before);
}

void tst_ChartPainter::leavesPainterStateAlone()
{
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The pen, brush and font differ from those passed to the calls below, so one left behind by a
    // call shows up in the comparison.
    const QPen pen(Qt::magenta, 3);
    const QBrush brush(Qt::cyan);
    const QFont font(QStringLiteral("Sans"), 17);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    ChartPainter *cp = ChartPainter::painter();
    cp->drawLine(&painter, QPointF(0, 0), QPointF(5, 5), Qt::red, 1);
    cp->drawRect(&painter, QRectF(1, 1, 10, 10), Qt::red, 1, 2, 2);
    cp->fillRect(&painter, QRectF(1, 1, 10, 10), QColor(Qt::red), 3, 3);
    cp->drawText(&painter, QStringLiteral("x"), QFont(), Qt::red, QRectF(0, 0, 20, 20));
    cp->drawGradientRect(&painter, QRectF(0, 0, 20, 20), Qt::red, Qt::blue, 0);
    cp->drawPyramidPart(&painter, QRectF(0, 0, 50, 80), 10, 30, QBrush(Qt::red), Qt::black, false);
    cp->drawFunnelPart(&painter, QRectF(0, 0, 50, 80), 10, 10, QBrush(Qt::red), Qt::black, 0, 30);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), font);
}

void tst_ChartPainter::drawBorder()
{
    RecordingDevice device;
    QPainter painter(&device);
    ChartPainter::painter()->drawBorder(&painter, QRectF(0, 0, 100, 50), Qt::red, 1);
    painter.end();
    const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
    QCOMPARE(rects.size(), 1);
    // For thickness 1 the recorded rectangle is half a unit narrower and lower than the one given:
    // 100 x 50 becomes 99.5 x 49.5, with the top left corner unmoved.
    QCOMPARE(rects.first().rect, QRectF(0, 0, 99.5, 49.5));

    // Radii above 0 in only one direction draw square corners.
    RecordingDevice square;
    QPainter p2(&square);
    ChartPainter::painter()->drawRect(&p2, QRectF(0, 0, 10, 10), Qt::red, 1, 5, 0);
    p2.end();
    QCOMPARE(square.callsOf(RecordedCall::Rect).size(), 1);
}

void tst_ChartPainter::shadowAwareLines()
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setShadow(true, QColor(Qt::black), 128, 0, 5);
    RecordingDevice device;
    QPainter painter(&device);
    cp->drawLine(&painter, QPointF(0, 0), QPointF(10, 0), Qt::red, 1);
    cp->drawPolyline(&painter, { QPointF(0, 0), QPointF(10, 0) }, Qt::red, 1);
    painter.end();
    cp->setShadow(false, QPointF(2, 2));
    // drawLine() obeys the shadow: the line from 0 to 10 moves by the offset (5, 0) to run from 5
    // to 15, and the shadow colour takes the place of red.
    const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().line, QLineF(5, 0, 15, 0));
    QCOMPARE(lines.first().pen.color(), QColor(0, 0, 0, 128));
    // drawPolyline() takes no notice of the shadow: its points stay where they were given and its
    // pen stays red. The device records it under Polygon.
    const QList<RecordedCall> polylines = device.callsOf(RecordedCall::Polygon);
    QCOMPARE(polylines.size(), 1);
    QCOMPARE(polylines.first().polygon.first(), QPointF(0, 0));
    QCOMPARE(polylines.first().pen.color(), QColor(Qt::red));
}

void tst_ChartPainter::fillRectBrushes()
{
    ChartPainter *cp = ChartPainter::painter();
    {
        RecordingDevice device;
        QPainter painter(&device);
        // Runs from left to right over 100 units, unlike the 10 x 100 rectangle filled, so the
        // line checked below cannot simply be the one passed in.
        QLinearGradient g(0, 0, 100, 0);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        cp->fillRect(&painter, QRectF(0, 0, 10, 100), QBrush(g), 0, 0);
        painter.end();
        // lg points into the brush held by this copy, so c has to live as long as lg is used.
        const RecordedCall c = device.calls().last();
        const auto *lg = static_cast<const QLinearGradient *>(c.brush.gradient());
        QVERIFY(lg);
        // Always from the bottom of the rectangle to its top.
        QCOMPARE(lg->start(), QPointF(0, 100));
        QCOMPARE(lg->finalStop(), QPointF(0, 0));
        // The stops keep their order while the line is replaced, so red, the first stop, ends up
        // at the bottom.
        QCOMPARE(lg->stops().first().second, QColor(Qt::red));
    }
    {
        RecordingDevice device;
        QPainter painter(&device);
        cp->fillRect(&painter, QRectF(0, 0, 10, 10), QBrush(QRadialGradient(5, 5, 5)), 0, 0);
        painter.end();
        // A radial gradient is not passed on: the call still reaches the device, but with a brush
        // that paints nothing.
        QCOMPARE(device.calls().last().brush.style(), Qt::NoBrush);
    }
    {
        RecordingDevice device;
        QPainter painter(&device);
        QPixmap texture(10, 10);
        texture.fill(Qt::red);
        cp->fillRect(&painter, QRectF(0, 0, 100, 50), QBrush(texture), 0, 0);
        painter.end();
        const QTransform t = device.calls().last().brush.transform();
        // The texture is stretched over the rectangle rather than tiled: 100 / 10 = 10 across and
        // 50 / 10 = 5 down.
        QCOMPARE(t.m11(), 10.0);
        QCOMPARE(t.m22(), 5.0);
    }
}

void tst_ChartPainter::splines()
{
    ChartPainter *cp = ChartPainter::painter();
    RecordingDevice device;
    QPainter painter(&device);
    cp->drawSpline(&painter, QPolygonF({ QPointF(0, 0), QPointF(10, 10) }), Qt::red, 1);
    // Two points are too few for a spline, and nothing is drawn, not even a straight line.
    QCOMPARE(device.calls().size(), 0);
    cp->drawSpline(&painter, QPolygonF({ QPointF(0, 0), QPointF(10, 10), QPointF(20, 0) }), Qt::red, 1);
    QCOMPARE(device.callsOf(RecordedCall::Path).size(), 1);
    const QPainterPath path = device.callsOf(RecordedCall::Path).first().path;
    // The path starts half a unit right of and below the first point given, (0, 0).
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(0.5, 0.5));
    // A cubic curve takes three path elements, of which only the first has the type
    // CurveToElement. Counting that type gives one per curve: two for the two gaps between three
    // points.
    int curves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curves += path.elementAt(i).type == QPainterPath::CurveToElement;
    QCOMPARE(curves, 2);

    device.calls().clear();
    // Mode 1 needs more than two points per half.
    cp->fillSplineArea(&painter, QPolygonF(QList<QPointF>(5, QPointF(1, 1))), Qt::red, 1);
    // Five points cannot give both halves more than two, as the smaller half has two at most.
    QCOMPARE(device.calls().size(), 0);
    // Mode 0 with four points: the inner curve is too short, the lines remain.
    cp->fillSplineArea(&painter,
                       QPolygonF({ QPointF(0, 10), QPointF(0, 0), QPointF(10, 0), QPointF(10, 10) }),
                       Qt::red, 0);
    QCOMPARE(device.callsOf(RecordedCall::Path).size(), 1);
    // A path holding even one curve has at least four elements, the move and three for the cubic,
    // so three show that no curve was added.
    QCOMPARE(device.callsOf(RecordedCall::Path).first().path.elementCount(), 3);
    painter.end();
}

void tst_ChartPainter::fillDirections_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("finalStop");
    QTest::addColumn<QColor>("atStart");
    // Directions 1 and 0 share one line from top to bottom; what differs is which colour sits at
    // stop 0. Directions 6 and 7 share a diagonal in the same way.
    QTest::newRow("BottomToTop: blue at the top")
        << 1 << QPointF(0, 0) << QPointF(0, 100) << QColor(Qt::blue);
    QTest::newRow("TopToBottom") << 0 << QPointF(0, 0) << QPointF(0, 100) << QColor(Qt::red);
    QTest::newRow("RightToLeft") << 3 << QPointF(0, 0) << QPointF(10, 0) << QColor(Qt::blue);
    QTest::newRow("TopRightToBottomLeft: c2 at the top right")
        << 6 << QPointF(10, 0) << QPointF(0, 100) << QColor(Qt::blue);
    QTest::newRow("BottomLeftToTopRight") << 7 << QPointF(10, 0) << QPointF(0, 100) << QColor(Qt::red);
}

// Checks a direction twice: by the colour painted at the start of the gradient, and by the start
// point of the brush that gradientBrush() returns for the same rectangle.
void tst_ChartPainter::fillDirections()
{
    QFETCH(int, direction);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finalStop);
    QFETCH(QColor, atStart);
    ChartFillDrawHelper fill(nullptr);
    fill.setFillStyle(Qt::LinearGradientPattern);
    fill.setGradientDirection(direction);
    QImage image(10, 100, QImage::Format_ARGB32);
    // White has both red and blue at 255, so a pixel left unpainted fails either colour check
    // below.
    image.fill(Qt::white);
    QPainter painter(&image);
    fill.fillRect(&painter, QRectF(0, 0, 10, 100), Qt::red, Qt::blue);
    painter.end();
    // The pixel at the gradient's start shows the colour of stop 0.
    const QPoint at(qMin(9, int(start.x())), qMin(99, int(start.y())));
    const QColor pixel = image.pixelColor(at);
    // The limits are loose because a pixel is coloured at its centre, a little way along the
    // gradient: 0.5 of 10 units is 5 percent, which already mixes in about 13 of 255 of the other
    // colour.
    if (atStart == QColor(Qt::red))
        QVERIFY2(pixel.red() > 200 && pixel.blue() < 60, qPrintable(pixel.name()));
    else
        QVERIFY2(pixel.blue() > 200 && pixel.red() < 60, qPrintable(pixel.name()));
    const QBrush b = fill.gradientBrush(QRectF(0, 0, 10, 100), Qt::red, Qt::blue);
    QCOMPARE(static_cast<const QLinearGradient *>(b.gradient())->start(), start);
}

void tst_ChartPainter::fillHelperStyles()
{
    ChartFillDrawHelper fill(nullptr);
    RecordingDevice device;
    QPainter painter(&device);
    fill.fillRect(&painter, QRectF(0, 0, 10, 10), Qt::red, Qt::blue);
    fill.fillRect(&painter, QRectF(0, 0, 10, 10));
    QCOMPARE(device.calls().size(), 0); // NoBrush fills nothing
    fill.setFillStyle(Qt::SolidPattern);
    fill.fillEllipse(&painter, QPointF(5, 5), 5, Qt::red, Qt::blue);
    QCOMPARE(device.calls().size(), 0); // solid markers are the caller's
    fill.fillRect(&painter, QRectF(0, 0, 10, 10), Qt::red, Qt::blue, 3, 0);
    QCOMPARE(device.calls().size(), 1);
    // A solid fill uses the first colour and leaves the second, blue, out. The record count stood
    // at 0 until this rectangle, so the two earlier styles drew nothing.
    QCOMPARE(device.calls().last().brush.color(), QColor(Qt::red));
    fill.setFillStyle(Qt::LinearGradientPattern);
    fill.setGradientDirection(0);
    fill.fillPolygon(&painter, QPolygonF({ QPointF(0, 0), QPointF(20, 0), QPointF(10, 30) }),
                     Qt::red, Qt::blue);
    painter.end();
    // TopToBottom still gives a horizontal gradient across a polygon.
    const auto *g = static_cast<const QLinearGradient *>(device.calls().last().brush.gradient());
    QCOMPARE(g->start(), QPointF(0, 0));
    // The end point comes from the polygon's width of 20; its height of 30 plays no part.
    QCOMPARE(g->finalStop(), QPointF(20, 0));
}

void tst_ChartPainter::rotatedOwnership()
{
    ChartFillDrawHelper solid(nullptr);
    solid.setFillStyle(Qt::SolidPattern);
    // Always a new helper for the caller to delete, whatever the style.
    std::unique_ptr<ChartFillDrawHelper> copy(solid.rotated());
    QVERIFY(copy.get() != &solid);
    QCOMPARE(copy->fillStyle(), int(Qt::SolidPattern));
    QVERIFY(!copy->parent());

    ChartFillDrawHelper gradient(nullptr);
    gradient.setFillStyle(Qt::LinearGradientPattern);
    // Indexed by the direction before the turn, giving the one after it. Four turns lead back to
    // the start: 0, 3, 1, 2, 0. Directions 4 to 7 stay as they are, while 8 and 10, and 9 and 11,
    // change places.
    const int turned[12] = { 3, 2, 0, 1, 4, 5, 6, 7, 10, 11, 8, 9 };
    for (int d = 0; d < 12; ++d) {
        gradient.setGradientDirection(d);
        std::unique_ptr<ChartFillDrawHelper> r(gradient.rotated());
        QCOMPARE(r->gradientDirection(), turned[d]);
        QVERIFY(r->colors().isEmpty());
    }
}

void tst_ChartPainter::lineHelper()
{
    ChartLineDrawHelper line(nullptr);
    QCOMPARE(line.thickness(), 1);
    QCOMPARE(line.dashStyle(), Qt::SolidLine);
    const QList<QPointF> pts = { QPointF(0, 0), QPointF(1, 1), QPointF(2, 2), QPointF(3, 3) };
    RecordingDevice device;
    QPainter painter(&device);
    line.setDashStyle(Qt::DashLine);
    line.drawSpline(&painter, pts, Qt::red);
    const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
    // A dashed spline is drawn as separate lines between pairs of points, 0 to 1 and 2 to 3. The
    // gap from 1 to 2 stays empty and makes the dash, where a full line would need three pieces.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).line, QLineF(0, 0, 1, 1));
    QCOMPARE(lines.at(1).line, QLineF(2, 2, 3, 3));
    device.calls().clear();
    line.setDashStyle(Qt::NoPen);
    line.drawSpline(&painter, pts, Qt::red);
    line.drawLine(&painter, pts.at(0), pts.at(1), Qt::red);
    line.drawPolyline(&painter, pts, Qt::red);
    painter.end();
    // With NoPen all three drawing methods return without a call, so the device stays empty after
    // the clear above.
    QCOMPARE(device.calls().size(), 0);
}

void tst_ChartPainter::pyramidDepth_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<int>("faces");
    QTest::addColumn<double>("baseY");
    // A 100 x 200 rectangle: depth 4 is drawn flat; 150 is limited to 49.
    QTest::newRow("depth 4 is flat") << 4.0 << 2 << 200.0;
    // The base corner rises by the depth in use: 200 - 49 = 151, where an unlimited 150 would give
    // 50. In the flat row it stays at 200 and not 196, so a depth of 4 is dropped altogether.
    QTest::newRow("depth 150 limited to 49") << 150.0 << 3 << 151.0;
}

void tst_ChartPainter::pyramidDepth()
{
    QFETCH(double, depth);
    QFETCH(int, faces);
    QFETCH(double, baseY);
    RecordingDevice device;
    QPainter painter(&device);
    ChartPainter::painter()->drawPyramidPart(&painter, QRectF(0, 0, 100, 200), depth,
                                             QBrush(Qt::red), QBrush(Qt::blue), Qt::black, 0, 100,
                                             -1, false, false, QBrush());
    painter.end();
    // Each face is filled, then outlined.
    const QList<RecordedCall> polys = device.callsOf(RecordedCall::Polygon);
    // Two records per face: 4 for the flat pyramid and 6 for the deep one, which shows a third
    // face.
    QCOMPARE(polys.size(), faces * 2);
    // y grows downwards, so the largest y over all faces is the lowest corner of the base.
    double maxY = 0;
    for (const RecordedCall &c : polys)
        for (const QPointF &p : c.polygon)
            maxY = qMax(maxY, p.y());
    QCOMPARE(maxY, baseY);
}

void tst_ChartPainter::pyramidHiddenEdges()
{
    {
        // The front edge lies on whole units: cx = 50.7 puts it at x = 50.
        RecordingDevice device;
        QPainter painter(&device);
        ChartPainter::painter()->drawPyramidPart(&painter, QRectF(0.4, 0, 100.6, 200), 0,
                                                 QBrush(Qt::red), QBrush(Qt::blue), Qt::black, 0,
                                                 100, -1, false, false, QBrush());
        painter.end();
        const QPolygonF left = device.callsOf(RecordedCall::Polygon).first().polygon;
        // 50.7 is cut down to 50; rounding would give 51. The band from 0 to 100 is counted up
        // from the base, so it lies between y = 200 and y = 100.
        QCOMPARE(left.first(), QPointF(50, 100));
        QCOMPARE(left.last(), QPointF(50, 200));
    }
    RecordingDevice device;
    QPainter painter(&device);
    ChartPainter::painter()->drawPyramidPart(&painter, QRectF(0, 0, 100, 200), 30, QBrush(Qt::red),
                                             QBrush(Qt::blue), Qt::black, 0, 100, -1, true, false,
                                             QBrush());
    painter.end();
    const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
    // With hidden edges switched on, a deep part adds three separate lines, drawn at a fifth of
    // full opacity: alpha 51.
    QCOMPARE(lines.size(), 3);
    for (const RecordedCall &c : lines)
        QCOMPARE(c.pen.color().alpha(), 255 / 5);

    RecordingDevice flat;
    QPainter p2(&flat);
    ChartPainter::painter()->drawPyramidPart(&p2, QRectF(0, 0, 100, 200), 0, QBrush(Qt::red),
                                             QBrush(Qt::blue), Qt::black, 0, 100, -1, true, false,
                                             QBrush());
    p2.end();
    // The same call with depth 0 adds no lines: a flat part has no edges behind it.
    QCOMPARE(flat.callsOf(RecordedCall::Line).size(), 0);

    RecordingDevice empty;
    QPainter p3(&empty);
    ChartPainter::painter()->drawPyramidPart(&p3, QRectF(), 0, 10, QBrush(Qt::red), Qt::black, false);
    p3.end();
    // An empty rectangle ends the drawing before any call reaches the device.
    QCOMPARE(empty.calls().size(), 0);
}

void tst_ChartPainter::funnel()
{
    // A flat band straddling the neck start is a hexagon.
    RecordingDevice device;
    QPainter painter(&device);
    ChartPainter::painter()->drawFunnelPart(&painter, QRectF(0, 0, 100, 100), 40, 20,
                                            QBrush(Qt::red), Qt::black, 40, 80);
    painter.end();
    const QList<RecordedCall> paths = device.callsOf(RecordedCall::Path);
    QVERIFY(!paths.isEmpty());
    const QPainterPath path = paths.first().path;
    // The sides bend where the slope meets the neck, which adds two corners to the four of a plain
    // band. The path is one move, five lines and the line back to the start.
    QCOMPARE(path.elementCount(), 7); // six corners and the closing line

    // A deep band inside the neck: cylinder with a cap 1 unit below its top.
    RecordingDevice deep;
    QPainter p2(&deep);
    ChartPainter::painter()->drawFunnelPart(&p2, QRectF(0, 0, 100, 100), 20, 40, 20,
                                            QBrush(Qt::red), Qt::black, 80, 90, QBrush());
    p2.end();
    const QList<RecordedCall> ellipses = deep.callsOf(RecordedCall::Ellipse);
    QCOMPARE(ellipses.size(), 2); // cap fill and outline
    QCOMPARE(ellipses.first().rect.width(), 20.0);
}

void tst_ChartPainter::pie3DFullTurn_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("ry");
    QTest::addColumn<bool>("drawsSomething");
    QTest::addColumn<bool>("fullTurn");
    // The sweep runs from start up to end. 30 to 30.05 is too thin to draw, while 30.05 to 30 goes
    // nearly all the way round, 359.95 degrees, and counts as a full turn. Equal angles also mean
    // a full turn, so they cannot stand for an empty slice. An ellipse with ry 0.5 is too flat to
    // draw at any angle.
    QTest::newRow("ry 0.5 draws nothing") << 0.0 << 90.0 << 0.5 << false << false;
    QTest::newRow("30 to 30.05 draws nothing") << 30.0 << 30.05 << 40.0 << false << false;
    QTest::newRow("30.05 to 30 is a full turn") << 30.05 << 30.0 << 40.0 << true << true;
    QTest::newRow("start equal to end is a full turn") << 30.0 << 30.0 << 40.0 << true << true;
    QTest::newRow("a quarter") << 0.0 << 90.0 << 40.0 << true << false;
}

void tst_ChartPainter::pie3DFullTurn()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, ry);
    QFETCH(bool, drawsSomething);
    QFETCH(bool, fullTurn);
    RecordingDevice device;
    QPainter painter(&device);
    const ChartEllipse ellipse(QPointF(100, 100), 80, ry);
    ChartPainter::painter()->drawPie3DSlice(&painter, ellipse, 0.5, 10, start, end, QBrush(Qt::red),
                                            QBrush(Qt::darkRed), QBrush(Qt::black), 0, 0x3F);
    painter.end();
    // Two separate questions: whether anything was drawn at all, and whether it was a whole
    // ellipse. The quarter slice answers yes and no, the thin ones no to both.
    QCOMPARE(!device.calls().isEmpty(), drawsSomething);
    // A full turn draws its top as the outline of the whole ellipse.
    QCOMPARE(!device.callsOf(RecordedCall::Ellipse).isEmpty(), fullTurn);
}

void tst_ChartPainter::pie3DRightHalf()
{
    RecordingDevice device;
    QPainter painter(&device);
    const ChartEllipse ellipse(QPointF(100, 100), 80, 40);
    ChartPainter::painter()->drawPie3DSlice(&painter, ellipse, 10, 90, -90, QBrush(Qt::red),
                                            QBrush(Qt::darkRed), QBrush(Qt::black), 0, 0x3F);
    painter.end();
    // No radial side: both outer points lie on the vertical through the centre.
    QCOMPARE(device.callsOf(RecordedCall::Polygon).size(), 0);
    // One wall section (fill and stroke) and the top face (fill and stroke).
    QCOMPARE(device.callsOf(RecordedCall::Path).size(), 4);
    // The wall is drawn before the top face, so it is the first path. It reaches from the centre,
    // x = 100, to the right end of the ellipse, 100 + 80 = 180, with a little room for the curve's
    // approximation.
    const QRectF wall = device.callsOf(RecordedCall::Path).first().path.boundingRect();
    QVERIFY(wall.left() >= 99.9);
    QVERIFY(std::fabs(wall.right() - 180) < 0.5);
}

void tst_ChartPainter::gradientPieRadius()
{
    ChartGradientPieDrawHelper helper(QPointF(0, 0), 10, 10, 0, 90, 0, QRectF(0, 0, 200, 100),
                                      Qt::red, Qt::blue);
    // The radius follows the 200 x 100 bounds and not the pie's own radii of 10.
    QCOMPARE(helper.gradientRadius(), 200.0);
    QCOMPARE(helper.holeFraction, 0.0);
    ChartBoundedPieDrawHelper outline(QPointF(0, 0), 10, 10, 0, 90, 50, Qt::red, 2);
    // The hole is given in percent and kept as a fraction: 50 becomes 0.5, as the 0 above becomes
    // 0.0.
    QCOMPARE(outline.holeFraction, 0.5);
}

// Creates the application object before the tests run; the QPixmap and QFont used above need one.
// The moc include has to follow, because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_ChartPainter)
#include "tst_chartpainter.moc"
