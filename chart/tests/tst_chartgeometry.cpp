/*
 * Checks the chart's geometry helpers against values worked out by hand: angles, ellipses, sector
 * hits, spline handles, polynomial fits, contours, elliptical arcs and pie or ring slices. Where
 * many cases share one call, a slot ending in _data lists them as rows, and Qt Test runs the slot
 * of the same name once per row, which reads its values with QFETCH. The other slots are plain
 * sequences of checks. Much of the input is degenerate on purpose: NaN, infinities, zero radii,
 * too few points, equal end points. The class has no fields, so no test relies on another having
 * run.
 */
#include "chartcontour_p.h"
#include "chartgeometry_p.h"
#include "chartmatrix_p.h"
#include "chartpainter_p.h"

#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

using namespace ChartMath;

class tst_ChartGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The pattern matches any
    // text, so a single warning printed by the code under test fails the case even if its results
    // are right.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void angles_data();
    void angles();
    void compareAndRound();
    void nonFiniteInput();
    void ellipse();
    void sectorHitTest_data();
    void sectorHitTest();
    void sweepWithin();
    void splineControlPoints();
    void polynomialFit_data();
    void polynomialFit();
    void polynomialFitFailures();
    void contourNeedsStartPoint();
    void ellipticalArc();
    void slicePath_data();
    void slicePath();
};

void tst_ChartGeometry::angles_data()
{
    // The "function" text selects the call made in angles(). A text that matches none of its
    // comparisons ends up in the last branch, the ellipse angle with ratio 1, so a misspelt name
    // would not be reported as such.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("expected");
    // The value is the y component here and x is fixed at -1. A bare atan2(0.0, -1) gives +pi, so
    // this row pins the other end of the range.
    QTest::newRow("vector angle left is -pi") << 0.0 << "vectorLeft" << -Pi;
    QTest::newRow("normalize -0.5 deg") << -0.5 << "normalizeDegrees" << 359.5;
    QTest::newRow("normalize 720 deg") << 720.0 << "normalizeDegrees" << 0.0;
    QTest::newRow("normalize 725.5 deg") << 725.5 << "normalizeDegrees" << 5.5;
    // The check in angles() allows 1e-9, so 1e-6 returned unchanged would fail: tiny angles have
    // to snap to zero.
    QTest::newRow("normalize radians small") << 1e-6 << "normalizeRadians" << 0.0;
    // One full turn added to -3 pi gives -pi. The lower end of the range is kept, as +pi would be
    // 2 pi away from the expected value.
    QTest::newRow("normalize radians -3pi") << -3 * Pi << "normalizeRadians" << -Pi;
    QTest::newRow("ellipse angle pi/2") << HalfPi << "ellipseAngle3" << HalfPi;
    QTest::newRow("ellipse angle ratio 1") << 2.0 << "ellipseAngle1" << 2.0;
    // With equal radii the angle comes back as it went in. It is not normalized either: -4.0 stays
    // -4.0 and does not become about 2.28.
    QTest::newRow("ellipse angle ratio 1 negative") << -4.0 << "ellipseAngle1" << -4.0;
}

void tst_ChartGeometry::angles()
{
    QFETCH(double, value);
    QFETCH(QString, function);
    QFETCH(double, expected);
    double result = 0;
    if (function == QLatin1String("vectorLeft"))
        result = vectorAngle(-1, value);
    else if (function == QLatin1String("normalizeDegrees"))
        result = normalizeDegrees(value);
    else if (function == QLatin1String("normalizeRadians"))
        result = normalizeRadians(value);
    else if (function == QLatin1String("ellipseAngle3"))
        result = ellipseAngle(3.0, value);
    else
        result = ellipseAngle(1.0, value);
    // A NaN result fails as well, since every comparison with NaN is false.
    QVERIFY2(std::fabs(result - expected) < 1e-9, qPrintable(QString::number(result)));
}

void tst_ChartGeometry::compareAndRound()
{
    QCOMPARE(vectorAngle(1, 0), 0.0);
    QCOMPARE(vectorAngle(0, 0), 0.0);
    // These three calls bracket the default tolerance: a difference of 0.000005 counts as equal,
    // one of 0.0001 does not. The third argument replaces that default, so 1.0 and 1.4 are equal
    // within 0.5.
    QCOMPARE(compareReal(1.0, 1.000005), 0);
    QCOMPARE(compareReal(1.0, 1.0001), -1);
    QCOMPARE(compareReal(1.0001, 1.0), 1);
    QCOMPARE(compareReal(1.0, 1.4, 0.5), 0);
    QCOMPARE(roundHalfUp(2.5), 3.0);
    // Ties go towards positive infinity, unlike std::round, which would turn -2.5 into -3. Past
    // the tie, -2.6 still goes to -3.
    QCOMPARE(roundHalfUp(-2.5), -2.0);
    QCOMPARE(roundHalfUp(-2.6), -3.0);
    QCOMPARE(boundValue(-5, 0, 10), 0);
    QCOMPARE(boundValue(50, 0, 10), 10);
    QCOMPARE(boundValue(5, 0, 10), 5);
}

void tst_ChartGeometry::nonFiniteInput()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Huge and non-finite angles must not go through an int conversion.
    QVERIFY(std::isnan(normalizeDegrees(nan)));
    QVERIFY(std::isnan(normalizeDegrees(inf)));
    // 1e300 is a finite number of degrees but far outside int. Only the range is checked, because
    // neighbouring doubles of that size lie much further apart than a full turn.
    const double huge = normalizeDegrees(1e300);
    QVERIFY(huge >= 0.0 && huge < 360.0);
    QVERIFY(std::isnan(normalizeRadians(nan)));
    QVERIFY(std::isnan(ellipseAngle(2.0, inf)));
    // NaN has no nearest int, so it maps to 0, while the infinities saturate at the ends of the
    // int range.
    QCOMPARE(boundedInt(nan), 0);
    QCOMPARE(boundedInt(inf), std::numeric_limits<int>::max());
    QCOMPARE(boundedInt(-inf), std::numeric_limits<int>::min());
    QCOMPARE(boundedRound(2.5), 3);
    QVERIFY(std::isnan(roundHalfUp(nan)));
    // The yes-or-no helpers answer false for a NaN angle, so a broken angle never counts as a hit.
    QVERIFY(!isSweepWithin(nan, 0, true, 0.1));
    QVERIFY(!isPointInSector(QRectF(0, 0, 10, 10), nan, 1.0, QPointF(6, 5), 0));
}

void tst_ChartGeometry::ellipse()
{
    const double R = 10;
    const ChartEllipse circle(QPointF(0, 0), R, R);
    QVERIFY(std::fabs(circle.area() - Pi * R * R) < 1e-9);
    QVERIFY(std::fabs(circle.sectorArea(0, Pi) - Pi * R * R / 2) < 1e-9);
    // The inverse of sectorArea(): a quarter of the circle, 25 pi of 100 pi, measured from angle 0
    // ends at pi/2.
    QVERIFY(std::fabs(circle.angleForArea(Pi * R * R / 4, 0) - HalfPi) < 1e-9);

    // The rectangle is the bounding box, so the radii are half its sides: 40 by 20 gives 20 and 10
    // around (20, 10).
    const ChartEllipse e(QRectF(0, 0, 40, 20));
    QCOMPARE(e.center(), QPointF(20, 10));
    QCOMPARE(e.radiusX(), 20.0);
    QCOMPARE(e.radiusY(), 10.0);
    // Positive angles turn counter-clockwise on screen: up is -y.
    const QPointF top = e.pointAt(HalfPi);
    QVERIFY(std::fabs(top.x() - 20) < 1e-9 && std::fabs(top.y() - 0) < 1e-9);
    const QPointF right = e.pointAt(0);
    QVERIFY(std::fabs(right.x() - 40) < 1e-9 && std::fabs(right.y() - 10) < 1e-9);
    // A degenerate ellipse answers its centre, not NaN.
    QCOMPARE(ChartEllipse(QPointF(3, 4), 0, 0).pointAt(1.0), QPointF(3, 4));
}

void tst_ChartGeometry::sectorHitTest_data()
{
    // The hit test uses a 100 by 100 rectangle, so the centre is (50, 50) and the outer radius 50.
    // The hole is a fraction of that radius: 0.5 leaves a ring from 25 to 50, which rejects (60,
    // 50) at distance 10 and accepts (90, 50) at distance 40.
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("hole");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    const QRectF b(0, 0, 100, 100);
    Q_UNUSED(b);
    QTest::newRow("full turn, inside") << 0.0 << TwoPi << 0.0 << QPointF(80, 50) << true;
    QTest::newRow("full turn, centre excluded") << 0.0 << TwoPi << 0.0 << QPointF(50, 50) << false;
    // (2, 2) is inside the bounding rectangle but about 68 units from the centre, beyond the
    // radius of 50.
    QTest::newRow("full turn, corner outside ellipse") << 0.0 << TwoPi << 0.0 << QPointF(2, 2) << false;
    QTest::newRow("hole 0.5, near centre outside") << 0.0 << TwoPi << 0.5 << QPointF(60, 50) << false;
    QTest::newRow("hole 0.5, ring inside") << 0.0 << TwoPi << 0.5 << QPointF(90, 50) << true;
    // Screen angles grow clockwise for this test (y down).
    QTest::newRow("quarter below right") << 0.0 << HalfPi << 0.0 << QPointF(70, 70) << true;
    QTest::newRow("quarter, point above") << 0.0 << HalfPi << 0.0 << QPointF(70, 30) << false;
    // The start is larger than the end, so the sector runs through angle 0. The point lies 30
    // right and 5 above the centre, at about 6.12 radians, which is past the start of 4.71.
    QTest::newRow("wrapping sector") << 3 * HalfPi << HalfPi << 0.0 << QPointF(80, 45) << true;
}

void tst_ChartGeometry::sectorHitTest()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, hole);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QCOMPARE(isPointInSector(QRectF(0, 0, 100, 100), start, end, point, hole), inside);
}

void tst_ChartGeometry::sweepWithin()
{
    // The order of the two angles matters: the gap of 0.05 is within the tolerance from 30.05 to
    // 30, but not from 30 to 30.05.
    QVERIFY(isSweepWithin(30.05, 30, true, 0.1));
    QVERIFY(!isSweepWithin(30, 30.05, true, 0.1));
    QVERIFY(isSweepWithin(0, 360, true, 0.1));   // a whole turn
    QVERIFY(isSweepWithin(10, 10, true, 0.1));
    QVERIFY(!isSweepWithin(90, -90, true, 0.1));
}

void tst_ChartGeometry::splineControlPoints()
{
    ChartSplineCurve curve;
    // Two points are too few for a spline here, and the result is an empty list.
    computeSplineControlPoints(curve, { QPointF(0, 0), QPointF(1, 1) }, 0, false, 0, 0, 0);
    QVERIFY(curve.points.isEmpty());
    const QList<QPointF> pts = { QPointF(0, 0), QPointF(6, 6), QPointF(12, 0) };
    computeSplineControlPoints(curve, pts, 0, false, 0, 0, 0);
    // One start point plus three entries per cubic segment: 1 + 2 * 3 = 7. The given points sit at
    // indexes 0, 3 and 6, the handles in between.
    QCOMPARE(curve.points.size(), 7);
    // Catmull-Rom: P1 - (P2 - P0) / 6 for the second control point of segment 0.
    QCOMPARE(curve.points.at(2), QPointF(6, 6) - (QPointF(12, 0) - QPointF(0, 0)) / 6.0);
    // The first point has no predecessor and stands in for it, so the handle is (P1 - P0) / 6
    // away, at (1, 1).
    QCOMPARE(curve.points.at(1), QPointF(0, 0) + (QPointF(6, 6) - QPointF(0, 0)) / 6.0);
    QCOMPARE(curve.points.last(), QPointF(12, 0));
    // Tension 1 flattens the handles onto the points.
    computeSplineControlPoints(curve, pts, 0, false, 1.7, 0, 0);
    // The tension passed is 1.7, more than 1. A plain factor of 1 - 1.7 would push the handle
    // behind P0, to (-0.7, -0.7), so this also checks the upper limit.
    QCOMPARE(curve.points.at(1), QPointF(0, 0));
    // Chord-weighted mode keeps the count and end points.
    computeSplineControlPoints(curve, pts, 1, false, 0, 0, 0);
    // The same curve object is used again, so a count of 7 also shows that a call replaces the old
    // points instead of adding to them.
    QCOMPARE(curve.points.size(), 7);
    QCOMPARE(curve.points.at(3), QPointF(6, 6));
}

void tst_ChartGeometry::polynomialFit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("coefficients");
    // The degree in use is limited to count - 1 and to the range 1 to 6, and the fit returns one
    // coefficient more than that degree. Three points allow degree 2, hence 3 coefficients.
    QTest::newRow("3 points, degree 5 uses 2") << 3 << 5 << 3;
    QTest::newRow("100 points, degree 9 uses 6") << 100 << 9 << 7;
    QTest::newRow("degree 0 uses 1") << 10 << 0 << 2;
}

void tst_ChartGeometry::polynomialFit()
{
    QFETCH(int, count);
    QFETCH(int, degree);
    QFETCH(int, coefficients);
    QList<double> x, y;
    for (int i = 0; i < count; ++i) {
        // Points scaled into [0, 1] keep the normal equations well conditioned.
        const double v = double(i) / count;
        x.append(v);
        y.append(2 * v + 1);
    }
    QList<double> c;
    // The leading :: is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    QVERIFY(::polynomialFit(x.constData(), y.constData(), count, degree, c));
    QCOMPARE(c.size(), coefficients);
    // Highest power first: the last two are the slope and the constant.
    QVERIFY(std::fabs(c.at(c.size() - 2) - 2.0) < 1e-4);
    QVERIFY(std::fabs(c.last() - 1.0) < 1e-6);
}

void tst_ChartGeometry::polynomialFitFailures()
{
    // The list starts with a stale 42 so that the emptiness checks prove a failed fit clears its
    // output.
    QList<double> c = { 42.0 };
    const double one[] = { 1.0 };
    QVERIFY(!::polynomialFit(one, one, 1, 1, c));
    QVERIFY(c.isEmpty());

    // All x equal: singular normal equations, reported as a failed fit.
    const double x[] = { 2.0, 2.0, 2.0 };
    const double y[] = { 1.0, 2.0, 3.0 };
    c = { 42.0 };
    QVERIFY(!::polynomialFit(x, y, 3, 1, c));
    QVERIFY(c.isEmpty());

    // One NaN in x or one infinity in y is enough to reject the whole fit.
    const double nanX[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), 2.0 };
    QVERIFY(!::polynomialFit(nanX, y, 3, 1, c));
    QVERIFY(c.isEmpty());
    const double infY[] = { 1.0, std::numeric_limits<double>::infinity(), 3.0 };
    const double okX[] = { 0.0, 1.0, 2.0 };
    QVERIFY(!::polynomialFit(okX, infY, 3, 1, c));
    QVERIFY(c.isEmpty());

    // A matrix of 2 by 3 is not square, so solve() has to report failure.
    ChartMatrix m;
    m.resize(2, 3, 1.0);
    ChartVector rhs, solution;
    rhs.resize(2, 1.0);
    QVERIFY(!m.solve(rhs, solution));
}

void tst_ChartGeometry::contourNeedsStartPoint()
{
    ChartContour contour;
    // No start point is set yet, so this line and the arc after it are dropped. They leave no
    // trace: the later count is 2, not 4.
    contour.lineTo(QPointF(1, 1));
    contour.arcTo(QPointF(2, 2), QSizeF(1, 1), false, false);
    QVERIFY(contour.isEmpty());
    contour.startPoint = QPointF(0, 0);
    contour.lineTo(QPointF(1, 1));
    contour.arcTo(QPointF(2, 2), QSizeF(-3, 1), false, false);
    QCOMPARE(contour.segments.size(), 2);
    // The negative radius -3 becomes 0 while the other one is kept. The cast relies on segment 1
    // being the one arcTo() added.
    QCOMPARE(static_cast<ChartArcSegment *>(contour.segments.at(1))->radii, QSizeF(0, 1));
    contour.clear();
    QVERIFY(contour.isNull());
    QCOMPARE(contour.startPoint, QPointF(-1, -1));
    QVERIFY(contour.closed);
}

// Counts cubic curves. QPainterPath stores each as one CurveToElement followed by two data
// elements, so only the first kind is counted.
static int countCurves(const QPainterPath &path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).type == QPainterPath::CurveToElement;
    return n;
}

void tst_ChartGeometry::ellipticalArc()
{
    // The constructor stores a MoveToElement, which is part of the element counts below.
    QPainterPath half(QPointF(0, 0));
    appendEllipticalArc(half, 5, 5, 0, false, true, QPointF(10, 0), QPointF(0, 0));
    // The chord of 10 equals the diameter, so the arc is a half turn, built from two cubics of a
    // quarter turn each.
    QCOMPARE(countCurves(half), 2);
    QVERIFY(std::fabs(half.currentPosition().x() - 10) < 1e-9);
    // Half circle through the top or bottom: its extent is the radius.
    QVERIFY(std::fabs(half.boundingRect().height() - 5) < 0.1);

    // Radii too small for the chord are enlarged to fit.
    QPainterPath small(QPointF(0, 0));
    appendEllipticalArc(small, 1, 1, 0, false, true, QPointF(10, 0), QPointF(0, 0));
    QVERIFY(std::fabs(small.boundingRect().height() - 5) < 0.1);

    // Zero radii draw a straight line; equal end points add nothing.
    QPainterPath flat(QPointF(0, 0));
    appendEllipticalArc(flat, 0, 5, 0, false, true, QPointF(10, 0), QPointF(0, 0));
    QCOMPARE(flat.elementCount(), 2);
    QPainterPath none(QPointF(3, 3));
    appendEllipticalArc(none, 5, 5, 0, false, true, QPointF(3, 3), QPointF(3, 3));
    QCOMPARE(none.elementCount(), 1);

    // Radii so vast against the chord that the centre overflows: the chord.
    QPainterPath vast(QPointF(0, 0));
    // 1e160 squared is beyond the largest double, about 1.8e308, so terms with squared radii
    // become infinite.
    appendEllipticalArc(vast, 1e160, 1e160, 0, false, true, QPointF(1, 0), QPointF(0, 0));
    QCOMPARE(vast.elementCount(), 2);
    QCOMPARE(vast.currentPosition(), QPointF(1, 0));
}

void tst_ChartGeometry::slicePath_data()
{
    QTest::addColumn<double>("hole");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<int>("subpaths");
    QTest::addColumn<bool>("nearCentreInside");
    // The probe lies at 45 degrees, 14 units from the centre: inside a pie,
    // inside the hole of a ring of hole 0.5.
    QTest::newRow("full pie is an ellipse") << 0.0 << 360.0 << 1 << true;
    QTest::newRow("full ring has no radial lines") << 0.5 << 360.0 << 1 << false;
    // A hole of 0.01 in a radius of 40 is only 0.4 units, and the expectations are those of a
    // slice without a hole.
    QTest::newRow("tiny hole is a pie") << 0.01 << 360.0 << 1 << true;
    QTest::newRow("ring slice") << 0.5 << 90.0 << 2 << false;
    QTest::newRow("pie slice") << 0.0 << 90.0 << 1 << true;
}

void tst_ChartGeometry::slicePath()
{
    QFETCH(double, hole);
    QFETCH(double, sweep);
    QFETCH(int, subpaths);
    QFETCH(bool, nearCentreInside);
    const QPainterPath path =
        ChartPainter::painter()->slicePath(QPointF(50, 50), 40, 40, hole, 0, sweep);
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i).type == QPainterPath::MoveToElement;
    QCOMPARE(moves, subpaths);
    // The probe is 10 right of and 10 above the centre. A 90 degree slice starting at 0 covers it
    // only because positive sweeps turn counter-clockwise on screen.
    QCOMPARE(path.contains(QPointF(60, 40)), nearCentreInside);
    // Each slice starts at angle 0, so it reaches the rightmost point of the circle, 50 + 40 = 90,
    // whatever its sweep.
    QVERIFY(std::fabs(path.boundingRect().right() - 90) < 0.5);
}

// Paths and numbers need no window system, so a core application is enough. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ChartGeometry)
#include "tst_chartgeometry.moc"
