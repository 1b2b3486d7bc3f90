/*
 * Turns style shapes into painter paths, both the outline to fill and the area their stroke
 * covers. The outline is chosen by shape type; compounds and masks combine the outlines of their
 * children, read from each child's updated paint info and mapped by its local transform. Strokes
 * take two ways: rectangle-like shapes are rebuilt from their rectangle, radii and borders, so
 * single sides can be left out, while other shapes have their finished outline scaled and stroked.
 */
#include "dcoutline.h"

#include "dcgeometry.h"
#include "stylepaintinfo.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

#include <QtGui/QPainterPathStroker>

#include <algorithm>

namespace {

bool nearZero(double v)
{
    return qAbs(v) <= 1e-12;
}

// The outline of a child as its parent sees it.
QPainterPath childOutline(dc::StyleObject *child)
{
    // A child whose paint info has no appearance part gives an empty path, which the callers still
    // combine like any other.
    auto *info = dynamic_cast<dc::StyleAppearancePaintInfo *>(dc::updatedPaintInfo(child, dc::AllParts));
    if (!info)
        return QPainterPath();
    return dc::localTransform(child, true).map(info->outline);
}

// Step 3 of the rounded rectangle, each side drawn only when switched on.
QPainterPath roundedPath(const QRectF &r, const dc::StyleCornerRadii &c, bool left, bool bottom, bool right,
                         bool top)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath path;
    // Runs counterclockwise from the end of the top-left corner: each arc starts where the pen
    // already is, so no stray line joins them. A side that is off becomes a move, which splits the
    // path, but the corner arcs beside it are still drawn.
    path.moveTo(x + c.topLeft, y);
    if (c.topLeft != 0)
        path.arcTo(x, y, 2 * c.topLeft, 2 * c.topLeft, 90, 90);
    const QPointF leftEnd(x, y + h - c.bottomLeft);
    left ? path.lineTo(leftEnd) : path.moveTo(leftEnd);
    if (c.bottomLeft != 0)
        path.arcTo(x, y + h - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft, 180, 90);
    const QPointF bottomEnd(x + w - c.bottomRight, y + h);
    bottom ? path.lineTo(bottomEnd) : path.moveTo(bottomEnd);
    if (c.bottomRight != 0)
        path.arcTo(x + w - 2 * c.bottomRight, y + h - 2 * c.bottomRight, 2 * c.bottomRight, 2 * c.bottomRight, 270,
                   90);
    const QPointF rightEnd(x + w, y + c.topRight);
    right ? path.lineTo(rightEnd) : path.moveTo(rightEnd);
    if (c.topRight != 0)
        path.arcTo(x + w - 2 * c.topRight, y, 2 * c.topRight, 2 * c.topRight, 0, 90);
    const QPointF topEnd(x + c.topLeft, y);
    top ? path.lineTo(topEnd) : path.moveTo(topEnd);
    return path;
}

} // namespace

// Limits each radius to the larger of half the side and what the neighbouring radius leaves free.
// On a height of 100, radii of 80 and 10 both stay, since 100 - 10 leaves 90; two of 80 both
// become 50. The limits read the unclamped input, not the results so far, so the order of the four
// lines doesn't matter.
dc::StyleCornerRadii dc::clampedRadii(const StyleCornerRadii &r, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    StyleCornerRadii c;
    c.topLeft = std::min(r.topLeft, std::min(std::max(h / 2, h - r.bottomLeft), std::max(w / 2, w - r.topRight)));
    c.topRight = std::min(r.topRight, std::min(std::max(h / 2, h - r.bottomRight), std::max(w / 2, w - r.topLeft)));
    c.bottomLeft =
            std::min(r.bottomLeft, std::min(std::max(h / 2, h - r.topLeft), std::max(w / 2, w - r.bottomRight)));
    c.bottomRight =
            std::min(r.bottomRight, std::min(std::max(h / 2, h - r.topRight), std::max(w / 2, w - r.bottomLeft)));
    return c;
}

QRectF dc::shapeRect(StyleObject *shape)
{
    QRectF content;
    if (StyleShape *s = style_cast<StyleShape>(shape))
        content = s->contentRect();
    else if (StyleObjectPaintInfo *info = updatedPaintInfo(shape, GeometryPart))
        content = info->contentRect;
    // A 200 by 100 content rectangle becomes a square of 100 that starts 50 further right.
    if (shape->type() == Rect && static_cast<StyleRect *>(shape)->isProportional()) {
        const double side = std::min(content.width(), content.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(content.center());
        return square;
    }
    return content;
}

QPainterPath dc::roundedRectPath(StyleObject *shape)
{
    const QRectF r = shapeRect(shape);
    IStyleRoundedShape *rounded = style_cast<IStyleRoundedShape>(shape);
    QPainterPath path;
    if (!rounded || rounded->radius() == StyleCornerRadii()) {
        path.addRect(r);
        return path;
    }
    return roundedPath(r, clampedRadii(rounded->radius(), r.size()), true, true, true, true);
}

QPainterPath dc::compoundPath(StyleCompound *compound)
{
    QPainterPath result;
    bool first = true;
    const int operation = compound->operation();
    // The last child is the base and the others are applied to it in descending order, which
    // decides what a subtraction cuts from what.
    for (int i = compound->childCount() - 1; i >= 0; --i) {
        StyleShape *child = style_cast<StyleShape>(compound->childAt(i));
        if (!child)
            continue;
        // Hidden children are left out only when they are aligned; a hidden child without
        // alignment still shapes the result.
        if (child->constraints().align() != StyleConstraints::AlignNone && !child->isVisible())
            continue;
        const QPainterPath outline = childOutline(child);
        // A flag, not a test for an empty path: an empty base must stay the base, or an
        // intersection would start over from the next child.
        if (first) {
            result = outline;
            first = false;
            continue;
        }
        switch (operation) {
        case 1: result = result.united(outline); break;
        case 2: result = result.subtracted(outline); break;
        case 3: result = result.intersected(outline); break;
        // Exclusive or: both operands read the old result, since it is assigned last.
        case 4: result = result.united(outline).subtracted(result.intersected(outline)); break;
        default: break;
        }
    }
    return result;
}

QPainterPath dc::maskPath(StyleMask *mask)
{
    QPainterPath result;
    // The clip shapes make the mask; the content it shows must not widen it.
    // A mask without clip shapes falls back to all of its children.
    const int count = mask->clipCount() > 0 ? std::min(mask->clipCount(), mask->childCount()) : mask->childCount();
    // If all clip shapes are hidden the mask is empty; the fallback to all children depends on the
    // clip count, not on visibility.
    for (int i = count - 1; i >= 0; --i) {
        StyleShape *child = style_cast<StyleShape>(mask->childAt(i));
        if (!child || !child->isVisible())
            continue;
        result = result.united(childOutline(child));
    }
    return result;
}

QPainterPath dc::outlinePath(StyleObject *shape)
{
    QPainterPath path;
    if (!shape)
        return path;
    // The casts below are unchecked, so type() must match the real class of the shape.
    switch (shape->type()) {
    case ComponentState:
    case Artboard:
    case Rect:
    case Group:
    case Grid:
        return roundedRectPath(shape);
    case Line: {
        auto *line = static_cast<StyleLine *>(shape);
        path.moveTo(line->p1());
        path.lineTo(line->p2());
        return path;
    }
    case Ellipse: {
        auto *ellipse = static_cast<StyleEllipse *>(shape);
        QRectF rect = ellipse->ellipseRect();
        if (ellipse->isProportional()) {
            const double side = std::min(rect.width(), rect.height());
            QRectF square(0, 0, side, side);
            square.moveCenter(rect.center());
            rect = square;
        }
        path.addEllipse(rect);
        return path;
    }
    case Polygon: {
        auto *polygon = static_cast<StylePolygon *>(shape);
        return polygonPath(QRectF(QPointF(0, 0), polygon->size()), polygon->verticeCount(), polygon->cornerRadius(),
                           polygon->innerRatio(), polygon->angle(), polygon->isProportional());
    }
    case Path:
        return static_cast<StylePath *>(shape)->toPainterPath();
    case Compound:
        return compoundPath(static_cast<StyleCompound *>(shape));
    case Mask:
        return maskPath(static_cast<StyleMask *>(shape));
    default:
        return path;
    }
}

QPainterPath dc::roundedBorderStroke(const QRectF &rect, const StyleCornerRadii &radii, const QMarginsF &borders,
                                     const QPen &pen, int alignType)
{
    const double h = pen.widthF() / 2;
    QRectF r;
    double change = 0;
    // The pen straddles its path, so moving the path by half the pen width puts the whole stroke
    // inside (1) or outside (2) the rectangle; 0 leaves it centred on the edge.
    switch (alignType) {
    case 1: r = rect.adjusted(h, h, -h, -h); change = -h; break;
    case 0: r = rect; break;
    case 2: r = rect.adjusted(-h, -h, h, h); change = h; break;
    default: r = QRectF(); break;
    }
    // Radii change with the rectangle so the curves stay concentric: with a pen of 4, radius 10
    // becomes 8 inside and 12 outside. A zero radius stays zero, or square corners would turn
    // round outside.
    auto adjust = [change](double radius) { return nearZero(radius) ? 0.0 : std::max(radius + change, 0.0); };
    const StyleCornerRadii adjusted(adjust(radii.topLeft), adjust(radii.topRight), adjust(radii.bottomLeft),
                                    adjust(radii.bottomRight));
    // The borders only switch sides on or off; the thickness comes from the pen.
    const QPainterPath path = roundedPath(r, clampedRadii(adjusted, r.size()), borders.left() > 0,
                                          borders.bottom() > 0, borders.right() > 0, borders.top() > 0);
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(0.05);
    return stroker.createStroke(path);
}

QPainterPath dc::outlineStroke(const QPainterPath &outline, const StyleStroke &stroke, const QPen &pen)
{
    if (outline.isEmpty() || stroke.fill().fillType() == StyleFill::None || stroke.fill().isTransparent())
        return QPainterPath();
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(0.05);
    const double h = stroker.width() / 2;
    const QRectF r = outline.boundingRect();
    if (stroke.alignType() == StyleStroke::Outside || stroke.alignType() == StyleStroke::Inside) {
        // With a pen of 4, a 100 by 50 outline is fitted to 104 by 54 outside or 96 by 46 inside.
        QRectF r2 = stroke.alignType() == StyleStroke::Outside ? r.adjusted(-h, -h, h, h) : r.adjusted(h, h, -h, -h);
        // A pen wider than the shape would make the inside size negative, so it is held at the
        // minimum.
        r2.setWidth(std::max(r2.width(), MinimumShapeSize));
        r2.setHeight(std::max(r2.height(), MinimumShapeSize));
        return stroker.createStroke(scalePath(outline, r, r2));
    }
    return stroker.createStroke(outline);
}

QPainterPath dc::strokeOutline(StyleObject *shape, const StyleStroke &stroke, const QPainterPath &outline,
                               const QPen &pen)
{
    switch (shape ? shape->type() : 0) {
    case ComponentState:
    case Artboard:
    case Rect:
    case Group:
    case Grid: {
        IStyleRoundedShape *rounded = style_cast<IStyleRoundedShape>(shape);
        const StyleCornerRadii radii = rounded ? rounded->radius() : StyleCornerRadii();
        QMarginsF borders = rounded ? rounded->border() : QMarginsF();
        // No border widths at all means a full frame, so every side takes the stroke's width. One
        // nonzero border is enough to keep the shape's own values, and then sides at zero are not
        // drawn.
        if (nearZero(borders.left()) && nearZero(borders.top()) && nearZero(borders.right())
            && nearZero(borders.bottom())) {
            borders = QMarginsF(stroke.width(), stroke.width(), stroke.width(), stroke.width());
        }
        return roundedBorderStroke(shapeRect(shape), radii, borders, pen, stroke.alignType());
    }
    default:
        return outlineStroke(outline, stroke, pen);
    }
}
