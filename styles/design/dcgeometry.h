#ifndef ORVANE_DCGEOMETRY_H
#define ORVANE_DCGEOMETRY_H

#include "styledefs.h"

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

namespace dc {

// Places `size` inside `area` by Qt alignment flags. Direction 1 is
// right-to-left: left and right swap unless Qt::AlignAbsolute is set.
ORVANE_STYLE_EXPORT QRectF alignedRect(int direction, int alignment, const QSizeF &size,
                                       const QRectF &area);

// A star or regular polygon of `verticeCount` points stretched into `rect`
// (kept in proportion when asked), every vertex rounded by `cornerRadius`.
// Counts beyond MaximumPolygonVertices draw with that many points.
ORVANE_STYLE_EXPORT QPainterPath polygonPath(const QRectF &rect, int verticeCount, double cornerRadius,
                                             double innerRatio, double angle, bool proportional);

} // namespace dc

#endif // ORVANE_DCGEOMETRY_H
