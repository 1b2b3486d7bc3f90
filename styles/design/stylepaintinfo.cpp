/*
 * Computes and paints the cached drawing data of style objects. updatedPaintInfo is the way in:
 * ensurePaintInfo creates the info class that fits the type tag, then update() recomputes the
 * parts whose bits are missing from valid. Within an update the rectangles come before the brush,
 * and outline and pen come before the stroke outline, as later parts are built from earlier ones.
 * paint() only draws what is stored, so the parts have to be brought up to date first.
 */
#include "dcoutline.h"
#include "dctextlayout.h"
#include "stylepaintinfo.h"

#include "stylecomponent.h"
#include "styleobjecttree.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>

namespace dc {

StyleObjectPaintInfo::StyleObjectPaintInfo() = default;
StyleObjectPaintInfo::~StyleObjectPaintInfo() = default;

void StyleObjectPaintInfo::paint(QPainter *, const QRegion &)
{
}

void StyleObjectPaintInfo::update(StyleObject *object, unsigned mask)
{
    if ((mask & GeometryPart) && object)
        contentRect = object->calcRects(&boundingRect);
}

void StyleAppearancePaintInfo::update(StyleObject *object, unsigned mask)
{
    if (!object)
        return;
    if (mask & GeometryPart)
        contentRect = object->calcRects(&boundingRect);
    const IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(object);
    StyleObjectTree *tree = object->tree();
    if (!cacheImage.isNull() && (mask & AllParts)) {
        cacheRect = QRectF();
        cacheImage = QImage();
    }
    bool pathDone = false;
    if (mask & PathPart) {
        outline = objectOutline(object);
        pathDone = true;
    }
    // For these two types the rectangles come from the outline and replace the result of
    // calcRects. An outline that is still missing is built here and marked valid at once, so a
    // later request for PathPart does not build it again.
    if ((mask & GeometryPart) && (object->type() == Path || object->type() == Compound)) {
        if (!pathDone && !(valid & PathPart)) {
            outline = objectOutline(object);
            valid |= PathPart;
        }
        contentRect = outline.boundingRect();
        boundingRect = contentRect;
        if (appearance)
            appearance->stroke().outsetRect(boundingRect);
    }
    if (!appearance)
        return;
    // The brush is sized to contentRect, so the geometry step has to stay above this one.
    if (mask & BrushPart) {
        brush = appearance->fill().toBrush(contentRect.size(), tree);
        pen = appearance->stroke().toPen(tree);
    }
    // Depends on both outline and pen, so a new pen width needs a new stroke outline even when the
    // shape is unchanged.
    if (mask & (BrushPart | PathPart))
        strokeOutline = objectStrokeOutline(object, outline, pen);
}

void StyleAppearancePaintInfo::paint(QPainter *painter, const QRegion &)
{
    if (!painter)
        return;
    if (brush.style() != Qt::NoBrush) {
        if (brush.style() == Qt::TexturePattern) {
            painter->save();
            // Anchors the texture to the corner of boundingRect instead of the painter's origin.
            // save and restore keep the changed origin from reaching whatever is painted next.
            painter->setBrushOrigin(boundingRect.topLeft());
            painter->fillPath(outline, brush);
            painter->restore();
        } else {
            painter->fillPath(outline, brush);
        }
    }
    // The stroke is an area that is filled, so the painter takes just the brush of the pen and
    // ignores its width.
    if (pen.style() != Qt::NoPen)
        painter->fillPath(strokeOutline, pen.brush());
}

void StyleArtboardPaintInfo::update(StyleObject *object, unsigned mask)
{
    if (!object)
        return;
    if (mask & GeometryPart)
        contentRect = object->calcRects(&boundingRect);
    StyleArtboard *artboard = style_cast<StyleArtboard>(object);
    // A workspace artboard gets rectangles only; brush, pen and outlines keep what they held.
    if (!artboard || artboard->isWorkspace())
        return;
    const QRectF rect(QPointF(0, 0), artboard->frameSize());
    if (mask & BrushPart) {
        brush = artboard->fill().toBrush(rect.size(), object->tree());
        pen = artboard->stroke().toPen(object->tree());
    }
    if (mask & PathPart) {
        outline = QPainterPath();
        outline.addRect(rect);
        strokeOutline = objectStrokeOutline(object, outline, pen);
    }
}

StyleTextPaintInfo::StyleTextPaintInfo() = default;
StyleTextPaintInfo::~StyleTextPaintInfo() = default;

void StyleTextPaintInfo::update(StyleObject *object, unsigned mask)
{
    StyleAppearancePaintInfo::update(object, mask | BrushPart);
    if (StyleText *text = style_cast<StyleText>(object))
        updateTextPaintInfo(this, text, mask);
}

void StyleTextPaintInfo::paint(QPainter *painter, const QRegion &)
{
    if (painter)
        paintTextPaintInfo(this, painter);
}

void StyleTextPaintInfo::resetLayout()
{
    document.clear();
    // Leaves valid alone, so the new layout is made only once some part is invalid and update()
    // runs.
    needsLayout = true;
}

StyleObjectPaintInfo *ensurePaintInfo(StyleObject *object)
{
    if (!object)
        return nullptr;
    if (object->m_paintInfo)
        return object->m_paintInfo;
    StyleObjectPaintInfo *info = nullptr;
    switch (object->type()) {
    case Root:
    case Artboards:
        info = new StyleObjectPaintInfo;
        break;
    case Component:
        info = new StyleComponentPaintInfo;
        break;
    case Artboard:
        info = new StyleArtboardPaintInfo;
        break;
    case Text:
        info = new StyleTextPaintInfo;
        break;
    case ComponentState:
    case ObjectLink:
    case Rect:
    case Line:
    case Ellipse:
    case Polygon:
    case Path:
    case Group:
    case Compound:
    case Grid:
    case Mask:
        info = new StyleAppearancePaintInfo;
        break;
    default:
        return nullptr;
    }
    object->m_paintInfo = info;
    return info;
}

StyleObjectPaintInfo *updatedPaintInfo(StyleObject *object, unsigned mask)
{
    StyleObjectPaintInfo *info = ensurePaintInfo(object);
    if (!info)
        return nullptr;
    if ((info->valid & mask) == mask)
        return info;
    // With GeometryPart valid and GeometryPart and BrushPart asked for, only BrushPart is passed
    // on. The bits are added with |= since update() may have set PathPart itself.
    const unsigned missing = mask & ~info->valid;
    info->update(object, missing);
    info->valid |= missing;
    return info;
}

QPainterPath objectOutline(StyleObject *object)
{
    return outlinePath(object);
}

QPainterPath objectStrokeOutline(StyleObject *object, const QPainterPath &outline, const QPen &pen)
{
    const IStyleShapeAppearance *appearance = style_cast<IStyleShapeAppearance>(object);
    return appearance ? strokeOutline(object, appearance->stroke(), outline, pen) : QPainterPath();
}

} // namespace dc
