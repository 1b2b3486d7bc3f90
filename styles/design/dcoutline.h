#ifndef ORVANE_DCOUTLINE_H
#define ORVANE_DCOUTLINE_H

#include "styledefs.h"

#include <QtCore/QMarginsF>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

namespace dc {

class StyleCompound;
class StyleMask;
class StyleShape;
class StyleStroke;

// The area a shape's (or a component state's) fill covers, in its own
// coordinates, by type tag.
ORVANE_STYLE_EXPORT QPainterPath outlinePath(StyleObject *shape);
// The content rectangle; a proportional rectangle's centred square.
ORVANE_STYLE_EXPORT QRectF shapeRect(StyleObject *shape);
// A rectangle with per-corner radii, each clamped so that neighbours fit.
ORVANE_STYLE_EXPORT QPainterPath roundedRectPath(StyleObject *shape);
// The children's outlines combined by the compound's operation, last child first.
ORVANE_STYLE_EXPORT QPainterPath compoundPath(StyleCompound *compound);
// The union of the visible clip shapes' outlines (all children when it has none).
ORVANE_STYLE_EXPORT QPainterPath maskPath(StyleMask *mask);

// The area the stroke covers, already stroked.
ORVANE_STYLE_EXPORT QPainterPath strokeOutline(StyleObject *shape, const StyleStroke &stroke,
                                               const QPainterPath &outline, const QPen &pen);
// The stroke of a rounded rectangle whose sides are switched on by their borders.
ORVANE_STYLE_EXPORT QPainterPath roundedBorderStroke(const QRectF &rect, const StyleCornerRadii &radii,
                                                     const QMarginsF &borders, const QPen &pen, int alignType);
// The stroke of a free outline, moved inside or outside by scaling.
ORVANE_STYLE_EXPORT QPainterPath outlineStroke(const QPainterPath &outline, const StyleStroke &stroke,
                                               const QPen &pen);

// The radii clamped for a rectangle of the given size.
ORVANE_STYLE_EXPORT StyleCornerRadii clampedRadii(const StyleCornerRadii &radii, const QSizeF &size);

} // namespace dc

#endif // ORVANE_DCOUTLINE_H
