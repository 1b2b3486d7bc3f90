/*
 * Draws lines, polylines and splines with a stored thickness and pen style, mostly by handing them
 * to the painter that ChartPainter::painter() returns. The draw methods return at once when the
 * style is NoPen. Shadow settings go to that painter and are not kept in the helper, so they have
 * to be switched there too.
 */
#include "chartlinedrawhelper_p.h"
#include "chartpainter_p.h"

ChartLineDrawHelper::ChartLineDrawHelper(QObject *parent) : QObject(parent) { }

void ChartLineDrawHelper::drawLine(QPainter *p, const QPointF &p1, const QPointF &p2,
                                   const QColor &color) const
{
    if (m_dashStyle == Qt::NoPen)
        return;
    // Solid lines take the plain call; other styles also need the pen style passed on.
    if (m_dashStyle == Qt::SolidLine)
        ChartPainter::painter()->drawLine(p, p1, p2, color, m_thickness);
    else
        ChartPainter::painter()->drawStyledLine(p, p1, p2, color, m_thickness, dashStyle());
}

void ChartLineDrawHelper::drawPolyline(QPainter *p, const QList<QPointF> &points,
                                       const QColor &color) const
{
    if (m_dashStyle == Qt::NoPen)
        return;
    ChartPainter::painter()->drawPolyline(p, points, color, m_thickness);
}

void ChartLineDrawHelper::drawSpline(QPainter *p, const QList<QPointF> &points,
                                     const QColor &color) const
{
    if (m_dashStyle == Qt::NoPen)
        return;
    if (m_dashStyle == Qt::SolidLine) {
        ChartPainter::painter()->drawSpline(p, QPolygonF(points), color, m_thickness);
        return;
    }
    // The painter belongs to the caller, so its pen is saved before the styled pen is set and put
    // back after drawing.
    const QPen old = p->pen();
    p->setPen(QPen(QBrush(color), m_thickness, dashStyle(), Qt::SquareCap, Qt::BevelJoin));
    p->drawLines(points.constData(), int(points.size() / 2));
    p->setPen(old);
}

void ChartLineDrawHelper::setShadow(bool on, const QColor &color, int transparency, int angle,
                                    int distance)
{
    ChartPainter::painter()->setShadow(on, color, transparency, angle, distance);
}

void ChartLineDrawHelper::setShadow(bool on, const QPointF &offset)
{
    ChartPainter::painter()->setShadow(on, offset);
}
