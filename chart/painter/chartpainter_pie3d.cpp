// 3D pie and doughnut slices of the chart painter.
#include "chartpainter_p.h"
#include "chartcontour_p.h"
#include "chartgeometry_p.h"

#include <QtGui/QPainterPath>

#include <cmath>
#include <memory>

using namespace ChartMath;

// Fills and outlines in two passes. The second runs with the caller's brush back in place, so that
// brush must be NoBrush or it paints over the fill.
void ChartPainter::fillOutlinedPolygon(QPainter *p, const QPolygonF &polygon, const QBrush &brush,
                                       const QColor &color)
{
    // Lets drawPie3DSlice pass on a cut side that it left empty.
    if (polygon.size() <= 2)
        return;
    const QPen oldPen = p->pen();
    const QBrush oldBrush = p->brush();
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    p->drawPolygon(polygon);
    p->setBrush(oldBrush);
    p->setPen(chartStandardPen(QBrush(color), 1));
    p->drawPolygon(polygon);
    p->setPen(oldPen);
}

void ChartPainter::strokeArc(QPainter *p, const QPointF &from, const QPointF &to,
                             const QSizeF &radii, bool sweep, bool largeArc, const QBrush &brush,
                             double width)
{
    QPainterPath path(from);
    // The argument order changes here: appendEllipticalArc takes largeArc before sweep and the end
    // point before the current one.
    appendEllipticalArc(path, radii.width(), radii.height(), 0.0, largeArc, sweep, to, from);
    p->strokePath(path, QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void ChartPainter::drawPie3DSlice(QPainter *p, const ChartEllipse &ellipse, double depth,
                                  double startAngle, double endAngle, const QBrush &top,
                                  const QBrush &side, const QBrush &edge, double offset, int parts)
{
    drawPie3DSlice(p, ellipse, 0.0, depth, startAngle, endAngle, top, side, edge, offset, parts);
}

void ChartPainter::drawPie3DSlice(QPainter *p, const ChartEllipse &ellipse, double holeFraction,
                                  double depth, double startAngle, double endAngle,
                                  const QBrush &top, const QBrush &side, const QBrush &edge,
                                  double offset, int parts)
{
    const double rx = ellipse.radiusX();
    const double ry = ellipse.radiusY();
    // Negated comparisons turn NaN radii away too.
    if (!(rx >= 1.0) || !(ry >= 1.0))
        return;
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || !std::isfinite(depth))
        return;
    const double hx = rx * holeFraction;
    const double hy = ry * holeFraction;
    // Height of the walls: each lower edge is the upper one moved down by this amount through
    // below().
    const double m = depth + 0.5;
    const bool full = isSweepWithin(startAngle, endAngle, true, 0.1);
    // A sweep under 0.1 degrees draws nothing unless it was taken for a whole turn.
    if (!full && std::fabs(startAngle - endAngle) < 0.1)
        return;

    double cx = ellipse.center().x();
    double cy = ellipse.center().y();
    // Moves the slice out along its middle angle: from 0 to 90 degrees with offset 10, the centre
    // goes about 7.1 right and 7.1 up.
    if (offset != 0.0) {
        const double mu = degreesToRadians((startAngle + endAngle) / 2.0);
        cx += std::cos(mu) * offset;
        cy -= std::sin(mu) * offset;
    }
    const double s = degreesToRadians(startAngle);
    const double e = degreesToRadians(endAngle);
    // y grows downwards, so the sine is subtracted and angles from 180 to 360 lie on the front
    // half, where y is at least cy. Without a hole both inner points fall on the centre.
    const QPointF OS(cx + rx * std::cos(s), cy - ry * std::sin(s));
    const QPointF OE(cx + rx * std::cos(e), cy - ry * std::sin(e));
    const QPointF IS(cx + hx * std::cos(s), cy - hy * std::sin(s));
    const QPointF IE(cx + hx * std::cos(e), cy - hy * std::sin(e));
    const bool large = std::fabs(endAngle - startAngle) >= 180.0;
    // True when the angles fall, which is clockwise on screen and the positive sweep direction of
    // the arcs.
    const bool dir = startAngle > endAngle;
    const bool hole = hx > 0 && hy > 0;
    const QSizeF outerR(rx, ry);
    const QSizeF innerR(hx, hy);
    auto below = [m](const QPointF &pt) { return QPointF(pt.x(), pt.y() + m); };

    ChartContour topFace;
    if (!full) {
        // Goes out along the start cut and round the outer arc; with a hole it comes in along the
        // end cut and returns on the inner arc in the opposite direction.
        topFace.startPoint = IS;
        topFace.lineTo(OS);
        topFace.arcTo(OE, outerR, dir, large);
        if (hole) {
            topFace.lineTo(IE);
            topFace.arcTo(IS, innerR, startAngle <= endAngle, large);
        }
    }

    std::unique_ptr<ChartContour> wallStart, wallEnd;
    // Builds the front wall between P and the left or right end of the ellipse, where the wall
    // turns out of sight. A point on the back half gives null. No piece exceeds half a turn, hence
    // the false large-arc flags.
    auto section = [&](const QPointF &P, double a, double b) -> std::unique_ptr<ChartContour> {
        if (P.y() < cy)
            return nullptr;
        const bool sweep = a > b;
        const QPointF X = sweep ? QPointF(cx + rx, cy) : QPointF(cx - rx, cy);
        auto c = std::make_unique<ChartContour>();
        c->startPoint = below(X);
        c->arcTo(below(P), outerR, sweep, false);
        c->lineTo(P);
        c->arcTo(X, outerR, !sweep, false);
        return c;
    };
    const bool osBelow = OS.y() >= cy;
    const bool oeBelow = OE.y() >= cy;
    // Both ends in front and less than half a turn apart, such as 200 to 300 degrees: one unbroken
    // wall.
    if (osBelow && oeBelow && !large) {
        if (!full && (parts & 2)) {
            wallStart = std::make_unique<ChartContour>();
            wallStart->startPoint = below(OS);
            wallStart->arcTo(below(OE), outerR, dir, false);
            wallStart->lineTo(OE);
            wallStart->arcTo(OS, outerR, startAngle < endAngle, false);
        }
    } else if (!full && (osBelow || oeBelow || !large)) {
        // From 300 to 600 degrees the wall shows in two pieces: from 300 to the right end, and
        // from the left end to 600, which is the same place as 240.
        if (parts & 2)
            wallStart = section(OS, endAngle, startAngle);
        if (parts & 4)
            wallEnd = section(OE, startAngle, endAngle);
    } else if (parts & 2) {
        // Both ends at the back and at least half a turn apart, such as 150 to 390, or a whole
        // turn: the entire front half shows.
        wallStart = std::make_unique<ChartContour>();
        wallStart->startPoint = QPointF(cx - rx, cy);
        wallStart->arcTo(QPointF(cx + rx, cy), outerR, false, large);
        wallStart->lineTo(below(QPointF(cx + rx, cy)));
        wallStart->arcTo(below(QPointF(cx - rx, cy)), outerR, true, large);
    }

    std::unique_ptr<ChartContour> innerWall;
    QPointF innerFirst, innerSecond;
    // Only the back of the inner wall can be seen through the hole, so a short slice lying in
    // front has none.
    if ((parts & 0x20) && hole && (IS.y() < cy || IE.y() < cy || large)) {
        const double hS = IS.y() - cy;
        const double hE = IE.y() - cy;
        // Here the whole back half shows, taken from its right end over the top to its left end.
        if ((hS > 0 && hE > 0) || full) {
            innerFirst = QPointF(cx + hx, cy);
            innerSecond = QPointF(cx - hx, cy);
        } else {
            innerFirst = IS;
            innerSecond = IE;
        }
        innerWall = std::make_unique<ChartContour>();
        innerWall->startPoint = innerFirst;
        innerWall->arcTo(innerSecond, innerR, false, large);
        innerWall->lineTo(below(innerSecond));
        innerWall->arcTo(below(innerFirst), innerR, true, large);
    }

    QPolygonF sideStart, sideEnd;
    // A cut this close to vertical is seen almost edge-on, so its face is left out.
    if ((parts & 8) && std::fabs(OS.x() - cx) > 2)
        sideStart << IS << OS << below(OS) << below(IS);
    if ((parts & 0x10) && std::fabs(OE.x() - cx) > 2)
        sideEnd << IE << OE << below(OE) << below(IE);

    const QColor edgeColor = edge.color();
    // Painted from back to front: the cut whose outer corner is higher on screen lies further back
    // and goes first.
    if (OE.y() > OS.y()) {
        fillOutlinedPolygon(p, sideStart, side, edgeColor);
        fillOutlinedPolygon(p, sideEnd, side, edgeColor);
    } else {
        fillOutlinedPolygon(p, sideEnd, side, edgeColor);
        fillOutlinedPolygon(p, sideStart, side, edgeColor);
    }
    if (innerWall) {
        fillContour(p, innerWall.get(), side);
        // Strokes just the lower edge; the upper one belongs to the outline of the top face.
        strokeArc(p, below(innerSecond), below(innerFirst), innerR, true, large, edge, 1.0);
        // The inner wall may have covered a cut side that stands before it, so sides reaching the
        // front half are painted again.
        if (!sideStart.isEmpty() && OS.y() >= cy)
            fillOutlinedPolygon(p, sideStart, side, edgeColor);
        if (!sideEnd.isEmpty() && OE.y() >= cy)
            fillOutlinedPolygon(p, sideEnd, side, edgeColor);
    }
    // These pointers are borrowed from the unique_ptrs above, and a wall that was not built is
    // null.
    for (const ChartContour *wall : { wallStart.get(), wallEnd.get() }) {
        if (!wall || wall->isEmpty())
            continue;
        fillContour(p, wall, side);
        strokeContour(p, wall, edgeColor, 1.0);
    }
    // The top goes last so that it covers the upper edges of the walls and sides.
    if (parts & 1) {
        if (!full) {
            fillContour(p, &topFace, top);
            strokeContour(p, &topFace, edgeColor, 1.0);
        } else if (rx > 0 && ry > 0) {
            // A whole turn: the top face is the full ellipse, a ring around
            // the hole of a doughnut.
            QPainterPath face;
            face.addEllipse(ellipse.center(), rx, ry);
            // Under the path's default odd-even rule the second ellipse stays unfilled.
            if (hole)
                face.addEllipse(ellipse.center(), hx, hy);
            p->fillPath(face, top);
            drawEllipse(p, ellipse.center(), rx, ry, edgeColor, 1);
            if (hole)
                drawEllipse(p, ellipse.center(), hx, hy, edgeColor, 1);
        }
    }
}
