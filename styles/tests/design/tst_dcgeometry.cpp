/*
 * Checks the geometry helpers of the dc namespace with small figures whose results can be worked
 * out by hand. The rectangle helpers are driven by tables: a slot ending in _data fills the rows,
 * and the slot of the same name runs once for each row. The polygon tests take a generated painter
 * path apart into points with pointsOf(), or ask it for its bounds and whether it contains a
 * point. Computed coordinates are compared with a tolerance of 1e-9, because they come out of
 * trigonometry.
 */
#include "dcgeometry.h"
#include "styleshape.h"

#include <QtCore/QLineF>
#include <QtTest/QTest>

#include <cmath>

class tst_DcGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alignedRect_data();
    void alignedRect();
    void fitRectToSize_data();
    void fitRectToSize();
    void polygonOutline();
    void proportionalPolygonKeepsItsShape();
    void starPoints();
    void roundedPolygonCorners();
    void degeneratePolygons_data();
    void degeneratePolygons();
};

void tst_DcGeometry::alignedRect_data()
{
    // The rows share a 30 x 10 item in a rectangle at (10, 20) of size 100 x 50. The right edge
    // therefore gives x = 10 + 100 - 30 = 80, the bottom y = 20 + 50 - 10 = 60, and the centre
    // (45, 40).
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("no flags: top-left") << 0 << 0 << QRectF(10, 20, 30, 10);
    QTest::newRow("center") << 0 << int(Qt::AlignCenter) << QRectF(45, 40, 30, 10);
    QTest::newRow("right bottom") << 0 << int(Qt::AlignRight | Qt::AlignBottom) << QRectF(80, 60, 30, 10);
    QTest::newRow("hcenter only") << 0 << int(Qt::AlignHCenter) << QRectF(45, 20, 30, 10);
    // Direction 1 is right-to-left, where left and right trade places unless AlignAbsolute is set.
    // A missing horizontal flag means the leading edge, which is then the right one.
    QTest::newRow("rtl swaps left") << 1 << int(Qt::AlignLeft) << QRectF(80, 20, 30, 10);
    QTest::newRow("rtl swaps right") << 1 << int(Qt::AlignRight | Qt::AlignVCenter) << QRectF(10, 40, 30, 10);
    QTest::newRow("rtl keeps absolute") << 1 << int(Qt::AlignLeft | Qt::AlignAbsolute) << QRectF(10, 20, 30, 10);
    QTest::newRow("rtl without horizontal bit") << 1 << 0 << QRectF(80, 20, 30, 10);
}

void tst_DcGeometry::alignedRect()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(QRectF, expected);
    QCOMPARE(dc::alignedRect(direction, alignment, QSizeF(30, 10), QRectF(10, 20, 100, 50)), expected);
}

void tst_DcGeometry::fitRectToSize_data()
{
    QTest::addColumn<QRectF>("r");
    QTest::addColumn<QRectF>("current");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    // A rectangle that already has the wanted size comes back unchanged, although current lies
    // elsewhere.
    QTest::newRow("same size") << QRectF(0, 0, 50, 20) << QRectF(5, 5, 10, 10) << QSizeF(50, 20)
                               << QRectF(0, 0, 50, 20);
    // With no edge moved against current, the surplus of 20 in each direction is split evenly, 10
    // to a side.
    QTest::newRow("no edge moved: symmetric") << QRectF(0, 0, 100, 40) << QRectF(0, 0, 100, 40)
                                              << QSizeF(80, 20) << QRectF(10, 10, 80, 20);
    // The surplus is taken from the edge that moved, so the one at rest stays put: here the left
    // edge at 0, in the next row the right edge at 100.
    QTest::newRow("only the right edge moved") << QRectF(0, 0, 120, 40) << QRectF(0, 0, 100, 40)
                                               << QSizeF(110, 40) << QRectF(0, 0, 110, 40);
    QTest::newRow("only the left edge moved") << QRectF(-20, 0, 120, 40) << QRectF(0, 0, 100, 40)
                                              << QSizeF(110, 40) << QRectF(-10, 0, 110, 40);
    // The left edge moved by 10 and the right by 30, from 100 to 130. The surplus of 40 is shared
    // in that ratio: 10 come off the left and 30 off the right.
    QTest::newRow("both moved 1:3") << QRectF(-10, 0, 140, 40) << QRectF(0, 0, 100, 40)
                                    << QSizeF(100, 40) << QRectF(0, 0, 100, 40);
}

void tst_DcGeometry::fitRectToSize()
{
    QFETCH(QRectF, r);
    QFETCH(QRectF, current);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    QCOMPARE(dc::fitRectToSize(r, current, size), expected);
}

static QList<QPointF> pointsOf(const QPainterPath &path)
{
    // A curve adds its control points to this list too, so an index equals a vertex number only
    // for paths made of straight lines.
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

static bool onSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    // The cross product divided by the length of ab is the distance of p from the line through a
    // and b. For a = (0, 0), b = (100, 0) and p = (50, 2) it is 200 / 100 = 2. The division keeps
    // the tolerance independent of the length; a and b must differ.
    const QLineF ab(a, b);
    const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    return std::abs(cross) / ab.length() < 1e-9;
}

void tst_DcGeometry::polygonOutline()
{
    const QPainterPath path = dc::polygonPath(QRectF(0, 0, 100, 100), 3, 0, 1, 0, false);
    // Six points plus the closing one back to the start.
    const QList<QPointF> points = pointsOf(path);
    QCOMPARE(points.size(), 7);
    QCOMPARE(points.first(), points.last());
    // The outer points fill the rectangle.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // Outer and inner points alternate, beginning with an outer one, so the even indices are the
    // tips.
    for (int i = 0; i < 6; i += 2) {
        minX = std::min(minX, points[i].x());
        maxX = std::max(maxX, points[i].x());
        minY = std::min(minY, points[i].y());
        maxY = std::max(maxY, points[i].y());
    }
    // qFuzzyCompare() is relative and of no use near zero, hence the shift by one and the absolute
    // test beside it.
    QVERIFY(qFuzzyCompare(minX + 1, 1.0) || std::abs(minX) < 1e-9);
    QVERIFY(std::abs(maxX - 100) < 1e-9);
    QVERIFY(std::abs(minY) < 1e-9);
    QVERIFY(std::abs(maxY - 100) < 1e-9);
    // With inner ratio 1 the odd points lie on the edges of the stretched triangle.
    for (int i = 1; i < 6; i += 2)
        QVERIFY2(onSegment(points[i], points[i - 1], points[(i + 1) % 6]), qPrintable(QString::number(i)));
}

void tst_DcGeometry::proportionalPolygonKeepsItsShape()
{
    // Four vertices turned by 45 degrees form an upright square. Stretched, it fills the 200 x 100
    // rectangle; with its proportions kept it is as wide as the rectangle is high and sits in the
    // middle, from x = 50 to 150.
    const QPainterPath stretched = dc::polygonPath(QRectF(0, 0, 200, 100), 4, 0, 1, 45, false);
    const QPainterPath kept = dc::polygonPath(QRectF(0, 0, 200, 100), 4, 0, 1, 45, true);
    QCOMPARE(stretched.boundingRect(), QRectF(0, 0, 200, 100));
    const QRectF bounds = kept.boundingRect();
    QVERIFY(std::abs(bounds.width() - 100) < 1e-9);
    QVERIFY(std::abs(bounds.height() - 100) < 1e-9);
    QVERIFY(std::abs(bounds.center().x() - 100) < 1e-9);
    QVERIFY(std::abs(bounds.center().y() - 50) < 1e-9);
}

void tst_DcGeometry::starPoints()
{
    const QRectF rect(0, 0, 100, 100);
    const QPainterPath star = dc::polygonPath(rect, 5, 0, 0.5, -90, true);
    const QList<QPointF> points = pointsOf(star);
    // Five tips, five notches and the closing point.
    QCOMPARE(points.size(), 11);
    const QPointF centre = star.boundingRect().center();
    // Inner points sit nearer the centre than outer ones: a star, not a pentagon.
    const double outer = QLineF(centre, points[0]).length();
    const double inner = QLineF(centre, points[1]).length();
    // The inner ratio is 0.5, but the middle of the bounding box is not exactly the centre of a
    // five-pointed star. The looser limit of 0.6 allows for that.
    QVERIFY(inner < outer * 0.6);
    QVERIFY(star.contains(centre));
    // The middle between two tips lies in the notch between them.
    QVERIFY(!star.contains((points[0] + points[2]) / 2));
}

void tst_DcGeometry::roundedPolygonCorners()
{
    const QPainterPath sharp = dc::polygonPath(QRectF(0, 0, 100, 100), 4, 0, 1, 45, false);
    const QPainterPath round = dc::polygonPath(QRectF(0, 0, 100, 100), 4, 10, 1, 45, false);
    // Every vertex becomes a quadratic curve: eight vertices of which each
    // adds a line and a curve.
    int curves = 0;
    // A quadratic curve is stored as a cubic one: a CurveToElement followed by two data elements.
    // Counting the first type alone counts each curve once.
    for (int i = 0; i < round.elementCount(); ++i)
        curves += round.elementAt(i).type == QPainterPath::CurveToElement;
    // Four corners and four inner points. The inner ones lie on straight edges at ratio 1 and are
    // rounded all the same.
    QCOMPARE(curves, 8);
    // The rounded corner cuts the tip of the square.
    QVERIFY(sharp.contains(QPointF(1, 1)));
    QVERIFY(!round.contains(QPointF(1, 1)));
    QVERIFY(round.contains(QPointF(50, 50)));
}

void tst_DcGeometry::degeneratePolygons_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("vertices");
    QTest::newRow("two vertices") << QRectF(0, 0, 100, 100) << 2;
    QTest::newRow("empty rectangle") << QRectF(0, 0, 0, 100) << 5;
    QTest::newRow("negative vertex count") << QRectF(0, 0, 10, 10) << -3;
}

void tst_DcGeometry::degeneratePolygons()
{
    QFETCH(QRectF, rect);
    QFETCH(int, vertices);
    // isEmpty() also holds for a path with nothing but a starting point.
    QVERIFY(dc::polygonPath(rect, vertices, 0, 1, 0, false).isEmpty());
}

// Painter paths need no window system, so the test runs with a core application.
QTEST_GUILESS_MAIN(tst_DcGeometry)
#include "tst_dcgeometry.moc"
