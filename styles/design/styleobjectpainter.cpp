/*
 * Paints a tree of design objects with a QPainter. draw is the entry: it refreshes the paint info,
 * picks a path by type and sends ordinary objects through drawWithShadow, falling back to
 * drawObject when no shadow applies. drawObject paints the object itself and passes its children
 * to drawContainer, drawGridTiles or drawChildren, which lead back to draw. The clip travels down
 * as a region in the coordinates of the object being drawn, null meaning no limit. Nesting depth
 * and tile count are members shared by the whole recursion, so one painter object serves one
 * drawing at a time.
 */
#include "styleobjectpainter.h"

#include "dcshadow.h"
#include "stylecomponent.h"
#include "styleshapecontainer.h"
#include "styleshapeeffect.h"
#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleshape.h"
#include "styleanimationengine.h"

#include <QtGui/QImage>

#include <cmath>
#include <utility>

namespace {

// Rounds half away from zero into the int range.
int roundToInt(double v)
{
    // NaN is the one value unequal to itself; converting it to int would be undefined, so it
    // becomes 0.
    if (!(v == v))
        return 0;
    // 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    // The range is tested while the value is still a double, because converting one that does not
    // fit an int is undefined.
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

// Drops the fraction towards zero, so 3.7 gives 3 and -3.7 gives -3; NaN and values out of range
// are treated as in roundToInt.
int truncateToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

// The integer rectangle of `r`, or an empty one when it leaves the range
// QRect can hold.
QRect alignedRectOf(const QRectF &r)
{
    // With edges below 2^29 on both sides of zero, a width stays below 2^30 and still fits an int.
    constexpr double limit = 1 << 29;
    // Written as a negated "all inside" test so that a NaN edge, which fails every comparison,
    // also ends in the empty rectangle.
    if (!(qAbs(r.left()) < limit && qAbs(r.top()) < limit && qAbs(r.right()) < limit
          && qAbs(r.bottom()) < limit)) {
        return QRect();
    }
    // Rounds outwards to the smallest whole rectangle around r, so that partly covered pixels stay
    // inside the clip.
    return r.toAlignedRect();
}

// Content and bounding rectangles of whatever is drawn for an object.
QRectF totalRectOf(dc::StyleObject *object)
{
    dc::StyleObjectPaintInfo *info = dc::updatedPaintInfo(object, dc::GeometryPart);
    if (!info)
        return QRectF();
    // An empty bounding rectangle is dropped rather than united, since one with a height but no
    // width would still stretch the result.
    if (info->boundingRect.isEmpty())
        return info->contentRect;
    return info->boundingRect.united(info->contentRect);
}

// Counts nested draw calls, not tree levels: a component spends an extra call on its state, and a
// link goes on into its target.
constexpr int MaximumPaintDepth = 4 * dc::MaximumTreeDepth;
constexpr qint64 MaximumPaintedTiles = 16 * qint64(dc::MaximumGridCells);

} // namespace

// Composition numbers without a case of their own, 1 among them, fall to SourceOver.
int dc::compositionModeFor(int composition)
{
    switch (composition) {
    case 0: return -1;
    case 2: return QPainter::CompositionMode_Plus;
    case 3: return QPainter::CompositionMode_Multiply;
    case 4: return QPainter::CompositionMode_Screen;
    case 5: return QPainter::CompositionMode_Overlay;
    case 6: return QPainter::CompositionMode_Darken;
    case 7: return QPainter::CompositionMode_Lighten;
    case 8: return QPainter::CompositionMode_ColorDodge;
    case 9: return QPainter::CompositionMode_ColorBurn;
    case 10: return QPainter::CompositionMode_HardLight;
    case 11: return QPainter::CompositionMode_SoftLight;
    case 12: return QPainter::CompositionMode_Difference;
    case 13: return QPainter::CompositionMode_Exclusion;
    // These four are painted with the same mode as 2.
    case 14:
    case 15:
    case 16:
    case 17: return QPainter::CompositionMode_Plus;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The tree is borrowed, not owned. With a null tree a Root object draws nothing.
dc::StyleObjectPainter::StyleObjectPainter(StyleObjectTree *tree)
    : m_tree(tree)
{
}

dc::StyleObjectPainter::~StyleObjectPainter() = default;

// Leaves the new opacity and mode on the painter; undoing them is up to the save and restore
// around the call.
void dc::StyleObjectPainter::applyAppearance(QPainter *painter, IStyleShapeAppearance *appearance)
{
    if (!appearance)
        return;
    // Multiplies into the current opacity, so a shape at 0.5 inside a group at 0.5 is painted at
    // 0.25.
    painter->setOpacity(appearance->opacity() * painter->opacity());
    const int mode = compositionModeFor(appearance->composition());
    if (mode >= 0)
        painter->setCompositionMode(QPainter::CompositionMode(mode));
}

void dc::StyleObjectPainter::draw(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    if (!object || m_depth >= MaximumPaintDepth)
        return;
    // Only the outermost call starts a new tile count; draws made from inside a grid cell go on
    // with the running one.
    if (m_depth == 0)
        m_tiles = 0;
    // No path between here and the decrement at the end may return, or the depth would stay raised
    // for later drawings.
    ++m_depth;
    updatedPaintInfo(object, AllParts);
    switch (object->type()) {
    case Root:
        // The root draws the artboards alone; the components container is not painted from here.
        if (m_tree)
            drawChildren(painter, style_cast<IStyleObjectContainer>(m_tree->getObject(m_tree->artboards())), clip);
        break;
    case Artboards:
        drawChildren(painter, style_cast<IStyleObjectContainer>(object), clip);
        break;
    case Component: {
        StyleComponent *component = style_cast<StyleComponent>(object);
        auto *info = static_cast<StyleComponentPaintInfo *>(ensurePaintInfo(object));
        if (!component || !info)
            break;
        // A missing clip is handed to paint as an empty region.
        info->paint(painter, clip ? *clip : QRegion());
        StyleObject *active = component->activeState();
        const auto *transition = static_cast<const StyleTransition *>(info->transition);
        StyleObject *previous = nullptr;
        // The index comes from a stored transition, so it is checked against the present number of
        // states before use.
        if (transition && transition->fromState >= 0 && transition->fromState < component->stateCount())
            previous = component->state(transition->fromState);
        if (previous) {
            // Half way, at x = 0.5, the old state is painted at 1 - 0.25 = 0.75 and the new one
            // over it at 0.5.
            const double x = qBound(0.0, transitionProgress(*transition), 1.0);
            painter->save();
            painter->setOpacity(1 - x * x);
            draw(painter, previous, clip);
            // setOpacity replaces rather than multiplies, so what drawing the old state left in
            // the painter's opacity does not reach the new one.
            painter->setOpacity(x);
            draw(painter, active, clip);
            painter->restore();
        } else {
            draw(painter, active, clip);
        }
        info->stateIndex = component->activeStateIndex();
        break;
    }
    default:
        // A false answer means that nothing has reached this painter yet, so the object is drawn
        // once either way.
        if (!drawWithShadow(painter, object, clip))
            drawObject(painter, object, clip);
        break;
    }
    --m_depth;
}

// Sets up what surrounds the children, in an order that matters: the clip to the content in the
// object's own coordinates, then the padding shift, then a mask's outline. A mask with neither
// clipping nor padding leaves its outline set, to be undone by the caller's restore.
void dc::StyleObjectPainter::drawContainer(QPainter *painter, StyleObject *object, const QRegion *clip,
                                           bool drawChildrenToo)
{
    IStyleFrame *frame = style_cast<IStyleFrame>(object);
    const bool clipping = frame && frame->isClipping();
    const QMarginsF padding = frame ? frame->padding() : QMarginsF();
    const bool padded = !padding.isNull();
    // Scoped on both counts: a translation left behind would move every later
    // sibling drawn with the same painter.
    if (clipping || padded)
        painter->save();
    if (clipping) {
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object))
            painter->setClipRect(info->contentRect, Qt::IntersectClip);
    }
    QRegion moved;
    const QRegion *childClip = clip;
    if (padded) {
        painter->translate(padding.left(), padding.top());
        if (clip) {
            // Moving the origin right by the padding moves the clip left: with a left padding of
            // 10, a clip starting at 30 starts at 20 for the children.
            moved = clip->translated(-truncateToInt(padding.left()), -truncateToInt(padding.top()));
            childClip = &moved;
        }
    }
    if (object->type() == Mask) {
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object)) {
            // The outline is in the mask's own coordinates, before the padding.
            const QPainterPath outline =
                    static_cast<StyleAppearancePaintInfo *>(info)->outline.translated(-padding.left(), -padding.top());
            painter->setClipPath(outline, Qt::IntersectClip);
        }
    }
    // A grid repeats its children per cell instead of drawing them once, whatever drawChildrenToo
    // says.
    if (object->type() == Grid)
        drawGridTiles(painter, object, childClip);
    else if (drawChildrenToo)
        drawChildren(painter, style_cast<IStyleObjectContainer>(object), childClip);
    if (clipping || padded)
        painter->restore();
}

// Draws the same children once per visible cell, each time with the painter moved to that cell.
// Without a clip the walk starts at the first cell and ends at the tile limits.
void dc::StyleObjectPainter::drawGridTiles(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    if (!object || object->type() != Grid)
        return;
    auto *grid = static_cast<StyleGrid *>(static_cast<StyleShape *>(object));
    const QRectF cell = grid->cellRect();
    const int rows = qMin(grid->rows(), MaximumGridCells);
    const int columns = qMin(grid->columns(), MaximumGridCells);
    IStyleObjectContainer *container = style_cast<IStyleObjectContainer>(object);
    // Only the rows and columns that can meet the clip are walked: a grid of
    // tiny cells may hold MaximumGridCells squared tiles.
    const auto visible = [](double low, double high, double cellLow, double cellHigh, double step,
                            int count) -> std::pair<int, int> {
        // Without a usable step the division below has no meaning, so the whole range is walked.
        if (!(step > 0) || !std::isfinite(step))
            return {0, count};
        // Cell i spans cellLow + i * step to cellHigh + i * step. For a cell of 0 to 10, a step of
        // 12 and a clip of 30 to 50, first is floor(20 / 12) = 1 and last is ceil(50 / 12) + 1 =
        // 6, so cells 1 to 5 are walked. The ends are generous; the region test in the loop drops
        // cells that miss.
        const double first = std::floor((low - cellHigh) / step);
        const double last = std::ceil((high - cellLow) / step) + 1;
        if (!(first == first) || !(last == last))
            return {0, count};
        // Bounded as doubles first, so that the conversion to int always fits.
        return {int(qBound(0.0, first, double(count))), int(qBound(0.0, last, double(count)))};
    };
    std::pair<int, int> rowRange(0, rows);
    std::pair<int, int> columnRange(0, columns);
    if (clip) {
        const QRect bounds = clip->boundingRect();
        // QRect::right() is the last pixel inside, so 1 is added to get the real edge.
        columnRange = visible(bounds.left(), bounds.right() + 1, cell.left(), cell.right(),
                              cell.width() + grid->gridPaddingX(), columns);
        rowRange = visible(bounds.top(), bounds.bottom() + 1, cell.top(), cell.bottom(),
                           cell.height() + grid->gridPaddingY(), rows);
    }
    // However small the cells, one grid paints at most MaximumGridCells tiles,
    // and grids nested in grid cells no more than MaximumPaintedTiles together.
    int tiles = 0;
    for (int i = rowRange.first; i < rowRange.second; ++i) {
        for (int j = columnRange.first; j < columnRange.second; ++j) {
            // Cells that the clip then drops count too. The return comes before the save, which
            // keeps the painter balanced.
            if (++tiles > MaximumGridCells || ++m_tiles > MaximumPaintedTiles)
                return;
            const QPointF offset((cell.width() + grid->gridPaddingX()) * j,
                                 (cell.height() + grid->gridPaddingY()) * i);
            const QRect tile = alignedRectOf(cell.translated(offset));
            QRegion region;
            const QRegion *tileClip = nullptr;
            if (clip) {
                // Takes the clip into the cell's coordinates: with cells 10 wide and a padding of
                // 2, column 2 lies at 24, and a clip from 24 to 34 becomes 0 to 10.
                region = (*clip & tile).translated(-roundToInt(offset.x()), -roundToInt(offset.y()));
                if (region.isEmpty())
                    continue;
                tileClip = &region;
            }
            painter->save();
            painter->translate(offset);
            drawChildren(painter, container, tileClip);
            painter->restore();
        }
    }
}

// Types without a case, such as the containers, draw nothing here. In most cases the appearance is
// applied first, so that the children inherit its opacity.
void dc::StyleObjectPainter::drawObject(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    if (!object)
        return;
    const QRegion region = clip ? *clip : QRegion();
    switch (object->type()) {
    case ObjectLink: {
        StyleObjectLink *link = style_cast<StyleObjectLink>(object);
        applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
        StyleShape *target = link ? link->target() : nullptr;
        if (!target)
            return;
        // When the target has children, the link's own container interface supplies what is drawn;
        // otherwise the target itself is drawn.
        if (dc::childCount(target) > 0)
            drawChildren(painter, style_cast<IStyleObjectContainer>(object), clip);
        else
            draw(painter, target, clip);
        return;
    }
    case ComponentState:
        applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object))
            info->paint(painter, region);
        drawContainer(painter, object, clip, true);
        return;
    // An artboard goes straight to its children, with no appearance, padding or content clip
    // applied here.
    case Artboard:
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object))
            info->paint(painter, region);
        drawChildren(painter, style_cast<IStyleObjectContainer>(object), clip);
        return;
    case Rect:
    case Line:
    case Ellipse:
    case Polygon:
    case Path:
    case Text:
    case Compound:
        applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object)) {
            // Text paint infos translate the painter; keep that to this object.
            painter->save();
            info->paint(painter, region);
            painter->restore();
        }
        return;
    case Group:
    case Grid:
        applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
        if (StyleObjectPaintInfo *info = ensurePaintInfo(object))
            info->paint(painter, region);
        drawContainer(painter, object, clip, true);
        return;
    // A mask paints nothing of its own; its outline only clips the children in drawContainer.
    case Mask:
        applyAppearance(painter, style_cast<IStyleShapeAppearance>(object));
        drawContainer(painter, object, clip, true);
        return;
    default:
        return;
    }
}

void dc::StyleObjectPainter::drawChildren(QPainter *painter, IStyleObjectContainer *container, const QRegion *clip)
{
    if (!container)
        return;
    int first = 0;
    // The first clipCount children of a mask are its clip shapes and are not drawn: with 3
    // children and a count of 1, only 2 and then 1 are.
    if (StyleMask *mask = dynamic_cast<StyleMask *>(container))
        first = qBound(0, mask->clipCount(), container->childCount());
    for (int i = container->childCount() - 1; i >= first; --i) {
        StyleObject *child = container->childAt(i);
        if (!child || child->type() == Components)
            continue;
        StyleShape *shape = style_cast<StyleShape>(child);
        if (shape && !shape->isVisible())
            continue;
        const QTransform t = localTransform(shape, true);
        QRegion region;
        const QRegion *childClip = nullptr;
        if (clip) {
            // The child's extent is taken in the parent's coordinates, where the clip is; a child
            // that misses the clip is left out with everything below it.
            const QRect area = alignedRectOf(t.mapRect(totalRectOf(child)));
            region = *clip & area;
            if (region.isEmpty())
                continue;
            bool invertible = false;
            const QTransform inverse = t.inverted(&invertible);
            if (invertible)
                region = inverse.map(region);
            else
                region.translate(-truncateToInt(t.dx()), -truncateToInt(t.dy()));
            if (region.isEmpty())
                continue;
            childClip = &region;
        }
        painter->save();
        painter->setTransform(t, true);
        draw(painter, child, childClip);
        painter->restore();
    }
}

// Answers true once shadow and object are both painted. Each false comes before this painter is
// touched, so that draw can paint the object without a shadow.
bool dc::StyleObjectPainter::drawWithShadow(QPainter *painter, StyleObject *object, const QRegion *clip)
{
    const int type = object->type();
    if (type < Component && type != ComponentState)
        return false;
    IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(object);
    if (!appearance || appearance->effects().isEmpty())
        return false;
    // Only the first effect can cast a shadow.
    auto *shadow = dynamic_cast<StyleShapeShadow *>(appearance->effects().first());
    if (!shadow)
        return false;
    auto *info = dynamic_cast<StyleAppearancePaintInfo *>(ensurePaintInfo(object));
    if (!info)
        return false;

    // The image is made once and reused for as long as the paint info holds it.
    if (info->cacheImage.isNull()) {
        const QRectF r = totalRectOf(object);
        const double w = std::floor(r.width() + 0.5);
        const double h = std::floor(r.height() + 0.5);
        // Nothing to cast a shadow, or more than a shadow image may hold.
        if (!(w >= 1 && h >= 1 && w <= MaxShadowSide && h <= MaxShadowSide && w * h <= double(MaxShadowPixels)))
            return false;
        QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return false;
        image.setDevicePixelRatio(1);
        image.fill(Qt::transparent);
        {
            // The braces end this painter before the image is read for the shadow.
            QPainter p(&image);
            p.setRenderHints(painter->renderHints());
            // Brings the top left of the extent to pixel 0,0: one starting at (-5, -3) is moved by
            // (5, 3).
            p.translate(-r.topLeft());
            // The whole silhouette, whatever part the caller's clip covers:
            // the image is kept for later paints of other parts.
            drawObject(&p, object, nullptr);
        }
        const QColor colour = shadow->fill().toBrush(r.size(), m_tree).color();
        // The radius is limited before rounding, so a huge value cannot ask for a blur wider than
        // the largest shadow.
        const double radius = qBound(0.0, shadow->blurRadius(), double(MaxShadowSide));
        info->cacheImage = dc_generateShadow(image, roundToInt(radius), truncateToInt(shadow->offsetX()),
                                             truncateToInt(shadow->offsetY()), colour, 3);
        info->cacheRect = shadow->shadowRect(r);
    }
    painter->save();
    // The target rectangle need not match the image's whole pixel size, so the image may be
    // scaled.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(info->cacheRect, info->cacheImage);
    painter->restore();
    // The object goes on top of its shadow, in a scope of its own because drawObject leaves its
    // appearance on the painter.
    painter->save();
    drawObject(painter, object, clip);
    painter->restore();
    return true;
}
