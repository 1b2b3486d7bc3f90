/*
 * Builds an outline as a list of line and arc segments that the contour owns. A start point of
 * (-1, -1) marks an outline not yet begun, so startPoint has to be set before the first lineTo or
 * arcTo. clear deletes the segments and returns the contour to that state.
 */
#include "chartcontour_p.h"

#include <QtCore/QtMath>

ChartGeometry::~ChartGeometry() = default;

// Negative radii are raised to 0: a size of (-3, 5) is stored as (0, 5).
ChartArcSegment::ChartArcSegment(const QPointF &end, const QSizeF &r, bool sw, bool large,
                                 double rot)
    : endPoint(end),
      radii(qMax(0.0, r.width()), qMax(0.0, r.height())),
      sweep(sw),
      largeArc(large),
      rotation(rot)
{
}

ChartContour::ChartContour() : startPoint(-1.0, -1.0) { }

ChartContour::~ChartContour()
{
    clear();
}

bool ChartContour::hasStartPoint() const
{
    // QPointF compares fuzzily, which is the tolerance the builders rely on.
    return startPoint != QPointF(-1.0, -1.0);
}

void ChartContour::lineTo(const QPointF &end)
{
    if (!hasStartPoint())
        return;
    segments.append(new ChartLineSegment(end));
}

void ChartContour::arcTo(const QPointF &end, const QSizeF &radii, bool sweep, bool largeArc,
                         double rotation)
{
    if (!hasStartPoint())
        return;
    segments.append(new ChartArcSegment(end, radii, sweep, largeArc, rotation));
}

void ChartContour::clear()
{
    qDeleteAll(segments);
    segments.clear();
    startPoint = QPointF(-1.0, -1.0);
    closed = true;
}
