// Contours, pie slices, pyramid and funnel bands and 3D slices of the
// chart painter.
#include "chartpainter_p.h"
#include "chartcontour_p.h"
#include "chartgeometry_p.h"
#include "chartpiedrawhelper_p.h"

#include <QtGui/QPainterPath>

#include <cmath>

using namespace ChartMath;

// Turns chart shapes into painter paths and paints them. Round pyramid bands and funnel bands are
// worked out as points and arcs in a ChartContour, which addContourToPath converts to a path that
// is filled first and stroked second; pyramid bands with flat faces are drawn as polygons instead.
// Arc segments become cubic curves in appendEllipticalArc, which takes the path's current position
// as the start of the arc. Pie slices go another way: a short-lived helper holds the slice and its
// colours, and its draw() asks slicePath for the outline.
void appendEllipticalArc(QPainterPath &path, double rx, double ry, double rotation, bool largeArc,
                         bool sweep, const QPointF &end, const QPointF &current)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(end.x())
        || !std::isfinite(end.y()) || !std::isfinite(rotation))
        return;
    // An arc whose ends coincide adds nothing, so a whole ellipse has to be given as at least two
    // arc segments.
    if (current == end)
        return;
    // A flat ellipse is a straight line, as in SVG.
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(end);
        return;
    }
    const double phi = rotation * Pi / 180.0;
    const double cp = std::cos(phi);
    const double sp = std::sin(phi);
    const double dx = (current.x() - end.x()) / 2.0;
    const double dy = (current.y() - end.y()) / 2.0;
    const double x1p = cp * dx + sp * dy;
    const double y1p = -sp * dx + cp * dy;
    // Half the chord is measured in the ellipse's own axes. A result above 1 means the radii are
    // too small to reach both ends, so both grow by its square root until the ellipse just fits. A
    // chord of 20 with radii of 5 gives 100 / 25 = 4, a factor of 2 and radii of 10.
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1.0) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    // Undoes the rotation and divides by the radii, so the ellipse becomes a circle of radius 1
    // and the centre can be found with plain circle geometry.
    auto toUnit = [&](const QPointF &p) {
        return QPointF(cp / rx * p.x() + sp / rx * p.y(), -sp / ry * p.x() + cp / ry * p.y());
    };
    const QPointF u0 = toUnit(current);
    const QPointF u1 = toUnit(end);
    const double d = (u1.x() - u0.x()) * (u1.x() - u0.x()) + (u1.y() - u0.y()) * (u1.y() - u0.y());
    if (d <= 0.0) {
        path.lineTo(end);
        return;
    }
    // The centre lies on the chord's perpendicular bisector, and s is its distance from the
    // midpoint in chord lengths. A quarter circle has d = 2 and s = 0.5. After the scaling above d
    // can pass 4 by rounding, and qMax keeps the root real.
    double s = std::sqrt(qMax(0.0, 1.0 / d - 0.25));
    // Two circles pass through both ends; the sign of s picks the one whose arc has the wanted
    // size and direction.
    if (sweep == largeArc)
        s = -s;
    const double xc = (u0.x() + u1.x()) / 2.0 - s * (u1.y() - u0.y());
    const double yc = (u0.y() + u1.y()) / 2.0 + s * (u1.x() - u0.x());
    const double th0 = std::atan2(u0.y() - yc, u0.x() - xc);
    const double th1 = std::atan2(u1.y() - yc, u1.x() - xc);
    double delta = th1 - th0;
    // The two atan2 angles may differ by the wrong way round, so a full turn is added or taken off
    // until the sign of delta agrees with sweep: positive for sweep, negative without it.
    if (delta < 0.0 && sweep)
        delta += TwoPi;
    else if (delta > 0.0 && !sweep)
        delta -= TwoPi;
    // Radii vast against the chord overflow the centre: draw the chord.
    if (!std::isfinite(delta) || !std::isfinite(xc) || !std::isfinite(yc)) {
        path.lineTo(end);
        return;
    }
    // A cubic curve follows a circle well for about a quarter turn, so the arc is cut into pieces
    // of that size. The small slack keeps rounding from splitting an exact quarter: a quarter turn
    // gives one piece, a half turn two.
    const int n = int(std::ceil(std::fabs(delta) / (HalfPi + 0.001)));
    if (n <= 0)
        return;
    auto fromUnit = [&](double u, double v) {
        u += xc;
        v += yc;
        return QPointF(cp * rx * u - sp * ry * v, sp * rx * u + cp * ry * v);
    };
    const double step = delta / n;
    for (int i = 0; i < n; ++i) {
        const double a = th0 + i * step;
        const double b = a + step;
        const double half = std::sin((b - a) / 2.0);
        const double q = std::sin((b - a) / 4.0);
        // Length of the control handles along the tangents at both ends of a piece, on the unit
        // circle. It equals 4/3 of the tangent of a quarter of the piece's angle, about 0.5523 for
        // a quarter turn. The zero test avoids dividing by zero.
        const double t = half == 0.0 ? 0.0 : (8.0 / 3.0) * q * q / half;
        path.cubicTo(fromUnit(std::cos(a) - t * std::sin(a), std::sin(a) + t * std::cos(a)),
                     fromUnit(std::cos(b) + t * std::sin(b), std::sin(b) - t * std::cos(b)),
                     fromUnit(std::cos(b), std::sin(b)));
    }
}

// Appends to the path without clearing it. Null or a geometry of another type leaves the path as
// it was, and a segment that is neither line nor arc is skipped.
void ChartPainter::addContourToPath(QPainterPath &path, const ChartGeometry *geometry) const
{
    const auto *contour = dynamic_cast<const ChartContour *>(geometry);
    if (!contour)
        return;
    path.moveTo(contour->startPoint);
    for (const ChartGeometry *segment : contour->segments) {
        if (const auto *line = dynamic_cast<const ChartLineSegment *>(segment)) {
            path.lineTo(line->endPoint);
        } else if (const auto *arc = dynamic_cast<const ChartArcSegment *>(segment)) {
            // The segment stores no start point, so the arc begins where the previous segment left
            // the path. The order of the segments therefore matters.
            appendEllipticalArc(path, arc->radii.width(), arc->radii.height(), arc->rotation,
                                arc->largeArc, arc->sweep, arc->endPoint, path.currentPosition());
        }
    }
    if (contour->closed)
        path.closeSubpath();
}

void ChartPainter::fillContour(QPainter *p, const ChartGeometry *geometry, const QBrush &brush)
{
    QPainterPath path;
    addContourToPath(path, geometry);
    QBrush used = brush;
    // A linear gradient is laid anew across the shape from left to right, and only its stops are
    // taken from the given brush; its own start and end points are dropped. Other brushes are used
    // unchanged.
    if (brush.gradient() && brush.gradient()->type() == QGradient::LinearGradient) {
        const QRectF r = path.controlPointRect();
        QLinearGradient g(r.bottomLeft(), r.bottomRight());
        g.setStops(brush.gradient()->stops());
        used = QBrush(g);
    }
    p->fillPath(path, used);
}

void ChartPainter::strokeContour(QPainter *p, const ChartGeometry *geometry, const QColor &color,
                                 double width)
{
    QPainterPath path;
    addContourToPath(path, geometry);
    const QPen old = p->pen();
    p->setPen(chartStandardPen(QBrush(color), width));
    p->drawPath(path);
    p->setPen(old);
}

// Builds one of three outlines: a ring piece, a full ellipse or a wedge from the centre. Angles
// are in degrees as QPainterPath counts them, from three o'clock with positive values
// counter-clockwise; the radian copies serve ChartEllipse only.
QPainterPath ChartPainter::slicePath(const QPointF &center, double rx, double ry,
                                     double holeFraction, double startAngle,
                                     double sweepAngle) const
{
    QPainterPath path;
    const QRectF outer = QRectF(center.x() - rx, center.y() - ry, 2 * rx, 2 * ry).normalized();
    // Only a sweep of +360, within a tiny tolerance, counts as full and loses the straight edges
    // at the ends.
    const bool full = std::fabs(sweepAngle - 360.0) <= 1e-5;
    const double hx = rx * holeFraction;
    const double hy = ry * holeFraction;
    const ChartEllipse outerEllipse(center, rx, ry);
    const ChartEllipse innerEllipse(center, hx, hy);
    // A hole narrower than one pixel in either radius is dropped and the slice is drawn solid.
    // With radii of 50, a fraction of 0.6 gives a hole radius of 30, while 0.01 gives 0.5 and no
    // hole.
    if (hx >= 1.0 && hy >= 1.0) {
        const QRectF inner = QRectF(center.x() - hx, center.y() - hy, 2 * hx, 2 * hy).normalized();
        const double a0 = degreesToRadians(startAngle);
        const double a1 = degreesToRadians(startAngle + sweepAngle);
        if (!full) {
            path.moveTo(innerEllipse.pointAt(a0));
            path.lineTo(outerEllipse.pointAt(a0));
        } else {
            // Puts the start on the ellipse. On an empty path arcTo would otherwise first draw a
            // line from the origin.
            path.arcMoveTo(outer, startAngle);
        }
        path.arcTo(outer, startAngle, sweepAngle);
        // The inner arc runs backwards from the end angle, so the path goes round the ring and
        // leaves the middle out. arcTo adds the line joining the two arcs by itself.
        path.arcTo(inner, startAngle + sweepAngle, -sweepAngle);
        if (!full) {
            path.moveTo(outerEllipse.pointAt(a1));
            path.lineTo(innerEllipse.pointAt(a1));
        }
        path.closeSubpath();
    } else if (full) {
        path.addEllipse(outer);
    } else {
        path.moveTo(center);
        path.arcTo(outer, startAngle, sweepAngle);
        path.closeSubpath();
    }
    return path;
}

ChartPieDrawHelper::ChartPieDrawHelper(const QPointF &c, double x, double y, double start,
                                       double sweep, int holePercent)
    : center(c), rx(x), ry(y), startAngle(start), sweepAngle(sweep),
      holeFraction(holePercent / 100.0)
{
}

ChartPieDrawHelper::~ChartPieDrawHelper() = default;

ChartGradientPieDrawHelper::ChartGradientPieDrawHelper(const QPointF &c, double x, double y,
                                                       double start, double sweep,
                                                       int holePercent, const QRectF &b,
                                                       const QColor &c1, const QColor &c2)
    : ChartPieDrawHelper(c, x, y, start, sweep, holePercent), bounds(b), color1(c1), color2(c2)
{
}

double ChartGradientPieDrawHelper::gradientRadius() const
{
    return qMax(bounds.width(), bounds.height());
}

void ChartGradientPieDrawHelper::draw(QPainter *p)
{
    const QPainterPath path =
        ChartPainter::painter()->slicePath(center, rx, ry, holeFraction, startAngle, sweepAngle);
    // The gradient is centred on the slice but sized by the bounds, so slices sharing centre and
    // bounds have matching colours at equal distances. With bounds 200 wide and 100 high the
    // radius is 200, and a slice of radius 100 ends halfway between the two colours.
    QRadialGradient g(center, gradientRadius(), center);
    g.setColorAt(0, color1);
    g.setColorAt(1, color2);
    p->fillPath(path, QBrush(g));
}

ChartBoundedPieDrawHelper::ChartBoundedPieDrawHelper(const QPointF &c, double x, double y,
                                                     double start, double sweep, int holePercent,
                                                     const QColor &col, int w)
    : ChartPieDrawHelper(c, x, y, start, sweep, holePercent), color(col), width(w)
{
}

void ChartBoundedPieDrawHelper::draw(QPainter *p)
{
    const QPainterPath path =
        ChartPainter::painter()->slicePath(center, rx, ry, holeFraction, startAngle, sweepAngle);
    // strokePath uses the pen given here and leaves the painter's own pen and brush alone.
    p->strokePath(path, chartStandardPen(QBrush(color), width));
}

void ChartPainter::drawGradientPie(QPainter *p, const QPointF &center, double rx, double ry,
                                   double startAngle, double sweepAngle, int holePercent,
                                   const QRectF &bounds, const QColor &c1, const QColor &c2)
{
    ChartGradientPieDrawHelper helper(center, rx, ry, startAngle, sweepAngle, holePercent, bounds,
                                      c1, c2);
    helper.draw(p);
}

void ChartPainter::drawGradientTorus(QPainter *p, const QPointF &center, double rx, double ry,
                                     double startAngle, double sweepAngle, int holePercent,
                                     const QRectF &bounds, const QColor &c1, const QColor &c2)
{
    ChartGradientTorusDrawHelper helper(center, rx, ry, startAngle, sweepAngle, holePercent,
                                        bounds, c1, c2);
    helper.draw(p);
}

void ChartPainter::drawPieOutline(QPainter *p, const QPointF &center, double rx, double ry,
                                  double startAngle, double sweepAngle, int holePercent,
                                  const QColor &color, int width)
{
    ChartBoundedPieDrawHelper helper(center, rx, ry, startAngle, sweepAngle, holePercent, color,
                                     width);
    helper.draw(p);
}

namespace {

// Keeps copies of the painter's pen and brush and puts them back when the scope ends. The painter
// must outlive the guard; other painter state is not saved.
class PenBrushGuardLite
{
public:
    explicit PenBrushGuardLite(QPainter *p) : m_p(p), m_pen(p->pen()), m_brush(p->brush()) { }
    ~PenBrushGuardLite()
    {
        m_p->setPen(m_pen);
        m_p->setBrush(m_brush);
    }
    Q_DISABLE_COPY_MOVE(PenBrushGuardLite)

private:
    QPainter *m_p;
    QPen m_pen;
    QBrush m_brush;
};

void contourFromPoints(ChartContour &contour, const QList<QPointF> &points)
{
    contour.clear();
    if (points.isEmpty())
        return;
    contour.startPoint = points.first();
    for (int i = 1; i < points.size(); ++i)
        contour.lineTo(points.at(i));
}

// A cap brush counts only with a style and a valid colour. A default QBrush has no style, so
// callers without a cap colour pass one and get the front brush.
QBrush capOrFront(const QBrush &cap, const QBrush &front)
{
    return cap.color().isValid() && cap.style() != Qt::NoBrush ? cap : front;
}

} // namespace

// Draws the band between top and bottom, both measured in pixels down from the tip. A top of 0 or
// less makes the band start at the tip, and a negative bottom makes it reach the base.
void ChartPainter::drawPyramidPart(QPainter *p, const QRectF &rect, double depth,
                                   const QBrush &front, const QBrush &side, const QColor &edge,
                                   double xOffset, double top, double bottom, bool transparent,
                                   bool circular, const QBrush &cap)
{
    if (rect.isEmpty())
        return;
    const bool hidden = transparent && depth > 0;
    // The depth is limited so that the inset below leaves some area, and a result of 4 or less is
    // drawn flat. A rectangle 100 wide and 60 high with depth 40 gets min(40, 29, 49) = 29.
    double d = qMin(depth, qMin(rect.height() / 2 - 1, rect.width() / 2 - 1));
    if (d <= 4)
        d = 0;
    const QRectF R = rect.adjusted(d, 0, -d, -d);
    if (R.height() <= 0 || R.width() <= 0)
        return;
    const double halfW = R.width() / 2;
    xOffset = qBound(-halfW, xOffset, halfW);
    const double cx = R.center().x();
    double dd = d;
    // Moving the front edge sideways flattens the base. With a half width of 40, an offset of 10
    // and d of 20, the depth becomes 30 / 40 * 20 = 15; at the full half width it is 0.
    if (xOffset != 0 && !circular)
        dd = (halfW - std::fabs(xOffset)) / halfW * d;

    // f is 1 at the tip and 0 at the base, and g is the reverse, so widths, offsets and depth all
    // grow with g. In a pyramid 80 wide and 100 high, 25 below the tip, g is 0.25, and the sides
    // stand at 30 and 50, 20 apart.
    auto f = [&](double y) { return (R.bottom() - y) / R.height(); };
    auto g = [&](double y) { return 1.0 - f(y); };
    auto leftAt = [&](double y) {
        return QPointF(R.left() + R.width() * f(y) / 2, y - g(y) * dd / 2);
    };
    auto rightAt = [&](double y) {
        return QPointF(R.right() - R.width() * f(y) / 2, y - g(y) * dd / 2);
    };
    auto frontAt = [&](double y) { return QPointF(cx + g(y) * xOffset, y); };
    auto backAt = [&](double y) { return QPointF(cx - g(y) * xOffset, y - g(y) * dd); };
    auto truncated = [](const QPointF &pt) {
        return QPointF(std::trunc(pt.x()), std::trunc(pt.y()));
    };

    ChartContour contour;
    QList<QPointF> leftFace, rightFace, topFace, hiddenEdges;
    QPointF capCenter, backCenter;
    QSizeF capRadii, backRadii;
    const bool sideValid = side.color().isValid() && side.style() != Qt::NoBrush;

    if (top <= 0) {
        const double W = bottom < 0 ? R.bottom() : R.top() + bottom;
        const QPointF A(cx, R.top());
        const QPointF L = leftAt(W), Rt = rightAt(W), X = frontAt(W);
        if (circular) {
            contour.startPoint = A;
            contour.lineTo(L);
            // Without depth the arc would have no height, so the base is a straight line.
            if (g(W) * dd == 0)
                contour.lineTo(Rt);
            else
                contour.arcTo(Rt, QSizeF(std::fabs(cx - L.x()), g(W) * dd / 2), false, false);
            if (hidden) {
                backCenter = QPointF(cx, L.y() + 0.5);
                backRadii = QSizeF(std::fabs(cx - L.x()) - 0.5, g(W) * dd / 2 - 0.5);
            }
        } else {
            if (sideValid) {
                leftFace = { A, L, X };
                rightFace = { A, Rt, X };
            } else {
                leftFace = { A, L, Rt };
            }
            // The order is fixed for the drawing at the end: the second point is the hidden back
            // corner, and lines run from it to the other three.
            if (hidden)
                hiddenEdges = { L, QPointF(cx, W - g(W) * dd), A, Rt };
        }
    } else {
        const double T = R.top() + top;
        const double B = bottom < 0 ? R.bottom() : R.top() + bottom;
        const QPointF LT = leftAt(T), RT = rightAt(T), LB = leftAt(B), RB = rightAt(B);
        // Both faces and the top take the same cut corners, so they meet exactly along the front
        // edge.
        const QPointF FT = truncated(frontAt(T)), FB = truncated(frontAt(B));
        const QPointF BT = backAt(T), BB = backAt(B);
        if (circular && dd > 0) {
            capCenter = QPointF(cx, LT.y() + 0.5);
            capRadii = QSizeF(std::fabs(cx - LT.x()) - 0.5, g(T) * dd / 2 - 0.5);
            if (hidden) {
                backCenter = QPointF(cx, LB.y() + 0.5);
                backRadii = QSizeF(std::fabs(cx - LB.x()) - 0.5, g(B) * dd / 2 - 0.5);
            }
            contour.startPoint = LB;
            contour.arcTo(RB, QSizeF(std::fabs(cx - LB.x()), g(B) * dd / 2), false, false);
            contour.lineTo(RT);
            contour.arcTo(LT, QSizeF(std::fabs(cx - LT.x()), g(T) * dd / 2), true, false);
        } else if (circular) {
            contourFromPoints(contour, { LB, RB, RT, LT });
        } else {
            if (dd > 0)
                topFace = { BT, LT, FT, RT };
            if (sideValid) {
                leftFace = { FT, LT, LB, FB };
                rightFace = { FT, RT, RB, FB };
            } else {
                leftFace = { LT, LB, RB, RT };
            }
            if (hidden)
                hiddenEdges = { LB, BB, BT, RB };
        }
    }

    if (circular) {
        fillContour(p, &contour, front);
        strokeContour(p, &contour, edge, 1.0);
        // The cap goes over the filled body, so it has to come last. A default QSizeF is negative,
        // which skips ellipses that were not set above.
        if (capRadii.width() > 0 && capRadii.height() > 0) {
            fillEllipse(p, capCenter, capRadii.width(), capRadii.height(), capOrFront(cap, front));
            drawEllipse(p, capCenter, capRadii.width(), capRadii.height(), edge, 1);
        }
        if (backRadii.width() > 0 && backRadii.height() > 0)
            drawEllipse(p, backCenter, backRadii.width(), backRadii.height(), edge, 1);
        return;
    }

    auto face = [&](const QList<QPointF> &pts, const QBrush &brush) {
        if (pts.size() < 3)
            return;
        const QPolygonF poly(pts);
        {
            // The inner scope ends the guard before the outline is drawn. Otherwise the second
            // drawPolygon would lay the face brush on again, which shows with translucent colours.
            PenBrushGuardLite guard(p);
            p->setPen(Qt::NoPen);
            p->setBrush(brush);
            p->drawPolygon(poly);
        }
        const QPen old = p->pen();
        p->setPen(chartStandardPen(QBrush(edge), 1));
        p->drawPolygon(poly);
        p->setPen(old);
    };
    face(leftFace, front);
    face(rightFace, side);
    face(topFace, capOrFront(cap, front));
    if (hiddenEdges.size() == 4) {
        QColor c = edge;
        // Hidden edges get a fifth of the edge's opacity: 255 becomes 51, and anything below 5
        // becomes 0.
        c.setAlpha(edge.alpha() / 5);
        drawStyledLine(p, hiddenEdges.at(0), hiddenEdges.at(1), c, 1, Qt::SolidLine);
        drawStyledLine(p, hiddenEdges.at(1), hiddenEdges.at(2), c, 1, Qt::SolidLine);
        drawStyledLine(p, hiddenEdges.at(1), hiddenEdges.at(3), c, 1, Qt::SolidLine);
    }
}

void ChartPainter::drawPyramidPart(QPainter *p, const QRectF &rect, double top, double bottom,
                                   const QBrush &brush, const QColor &edge, bool transparent)
{
    // With a depth of 0 there is no top face and no hidden edge, whatever transparent says.
    drawPyramidPart(p, rect, 0, brush, brush, edge, 0, top, bottom, transparent, false, QBrush());
}

// Draws a band of a funnel that narrows evenly down to a neck of constant width. top and bottom
// are pixels below the rectangle's upper edge; neck height and width are limited to the rectangle.
void ChartPainter::drawFunnelPart(QPainter *p, const QRectF &rect, double depth, double neckHeight,
                                  double neckWidth, const QBrush &front, const QColor &edge,
                                  double top, double bottom, const QBrush &cap)
{
    if (rect.isEmpty())
        return;
    double nh = qMin(neckHeight, rect.height());
    const double hw = qMin(neckWidth, rect.width()) / 2;
    double ryT = 5, ryB = 5;
    QRectF R = rect;
    const bool deep = depth >= 1;
    // Half the depth is kept free above and below for the curved ends, and the heights shrink to
    // match. With a height of 200 and depth 20, k is 0.9: a top of 100 becomes 90 with an ellipse
    // radius of 5, and a bottom of 200 becomes 180 with a radius of 10. Radii never fall below 5.
    if (deep) {
        const double l = depth / 2;
        const double k = (R.height() - depth) / R.height();
        R.adjust(0, l, 0, -l);
        top *= k;
        bottom *= k;
        nh *= k;
        if (R.height() > 0) {
            ryT = qMax(top * l / R.height(), 5.0);
            ryB = qMax(bottom * l / R.height(), 5.0);
        }
    }
    const double T = R.top() + top;
    const double B = R.top() + bottom;
    const double cx = R.center().x();
    const double N = R.bottom() - nh;
    R.setBottom(N);

    ChartContour contour;
    QPointF capCenter;
    QSizeF capRadii;
    // The whole band lies in the neck, so both of its sides are vertical.
    if (T >= N) {
        const double x1 = cx - hw, x2 = cx + hw;
        if (!deep) {
            contourFromPoints(contour, { QPointF(x1, T), QPointF(x2, T), QPointF(x2, B),
                                         QPointF(x1, B) });
        } else {
            contour.startPoint = QPointF(x1, T + 2);
            contour.arcTo(QPointF(x2, T), QSizeF(hw, ryT), false, false);
            contour.lineTo(QPointF(x2, B));
            contour.arcTo(QPointF(x1, B), QSizeF(hw, ryB), true, false);
            capCenter = QPointF(cx, T + 1);
            capRadii = QSizeF(hw, ryT);
        }
    } else {
        const double alpha = std::atan2(R.height(), R.width() / 2 - hw);
        const double tanAlpha = std::tan(alpha);
        const double Bc = qMin(N, B);
        const double h = Bc - T;
        const bool sloped = std::isfinite(tanAlpha) && std::fabs(tanAlpha) > 1e-12;
        // Width lost on each side over the band's height. Say the sloped part is 200 wide and 80
        // high, the half neck is 20 and the band runs from 20 to 50: the tangent is 1, run is 30,
        // hwB is 20 + 30 = 50 and hwT is 80. A slope too flat to divide by counts as none.
        const double run = sloped ? h / tanAlpha : 0.0;
        const double u = B <= N ? N - B : 0.0;
        // Equal to hw + u * run / h, without dividing by a zero-high band.
        const double hwB = hw + (sloped ? u / tanAlpha : 0.0);
        const double hwT = hwB + run;
        const QPointF TL(cx - hwT, T), TR(cx + hwT, T), BL(cx - hwB, Bc), BR(cx + hwB, Bc);
        // The band crosses into the neck, so the outline gets a bend at N on each side. There u is
        // 0 and hwB is just the half neck, which makes the lower part vertical.
        if (B > N) {
            const QPointF NL(cx - hwB, B), NR(cx + hwB, B);
            if (!deep) {
                contourFromPoints(contour, { TR, BR, NR, NL, BL, TL });
            } else {
                contour.startPoint = NR;
                contour.arcTo(NL, QSizeF(std::fabs(cx - BR.x()), ryB), true, false);
                contour.lineTo(BL);
                contour.lineTo(TL);
                contour.arcTo(TR, QSizeF(std::fabs(cx - TR.x()), ryT), false, false);
                contour.lineTo(BR);
            }
        } else if (!deep) {
            contourFromPoints(contour, { TR, BR, BL, TL });
        } else {
            contour.startPoint = BR;
            contour.arcTo(BL, QSizeF(std::fabs(cx - BR.x()), ryB), true, false);
            contour.lineTo(TL);
            contour.arcTo(TR, QSizeF(std::fabs(cx - TR.x()), ryT), false, false);
        }
        if (deep) {
            capCenter = QPointF(cx, T + 1);
            capRadii = QSizeF(std::fabs(cx - TR.x()), ryT);
        }
    }
    fillContour(p, &contour, front);
    strokeContour(p, &contour, edge, 1.0);
    // The cap must follow the body, whose upper part it covers. Flat bands leave capRadii at its
    // negative default and get no cap.
    if (capRadii.width() > 0 && capRadii.height() > 0) {
        fillEllipse(p, capCenter, capRadii.width(), capRadii.height(), capOrFront(cap, front));
        drawEllipse(p, capCenter, capRadii.width(), capRadii.height(), edge, 1);
    }
}

void ChartPainter::drawFunnelPart(QPainter *p, const QRectF &rect, double neckHeight,
                                  double neckWidth, const QBrush &brush, const QColor &edge,
                                  double top, double bottom)
{
    drawFunnelPart(p, rect, 0, neckHeight, neckWidth, brush, edge, top, bottom, QBrush());
}
