/*
 * Clones a design object into a private tree and paints that clone, so drawing, resizing and state
 * selection never touch the source. The constructor builds the tree, the clone and the theme
 * entries the clone links to, in that order. The other calls then start from rendered(), which is
 * the clone or, without one, the tree's root. What is selected lives in two places: a component
 * keeps its own active state, while for an Artboards container m_current holds the chosen
 * artboard, which render() prefers over the container.
 */
#include "styleobjectrenderer.h"

#include "stylecomponent.h"
#include "styleshapecontainer.h"
#include "stylepaintinfo.h"
#include "styleobjectpainter.h"
#include "styleobjecttree.h"
#include "styleshape.h"
#include "styleobjecttheme.h"

dc::IStyleObjectRenderer::~IStyleObjectRenderer() = default;

dc::StyleObjectRenderer::StyleObjectRenderer(StyleObject *source)
{
    m_tree = new StyleObjectTree;
    StyleObjectHandle root = m_tree->root();
    if (source) {
        // This stays null when cloneObject() refuses, for example for a source nested too deeply;
        // object() then falls back to the root.
        m_object = m_tree->cloneObject(source, root, -1, true, nullptr);
        // The clone has to exist first: copyThemes() keeps just those entries that objects
        // registered with this tree's theme link to.
        if (source->tree())
            m_tree->copyThemes(source->tree());
    }
}

dc::StyleObjectRenderer::~StyleObjectRenderer()
{
    // The painter was built on m_tree, so it goes before the tree.
    delete m_painter;
    delete m_tree;
}

dc::StyleObjectPainter *dc::StyleObjectRenderer::createPainter()
{
    return new StyleObjectPainter(m_tree);
}

dc::StyleObjectHandle dc::StyleObjectRenderer::object() const
{
    return m_object ? m_object : m_tree->root();
}

dc::StyleObject *dc::StyleObjectRenderer::rendered() const
{
    return m_tree->getObject(object());
}

void dc::StyleObjectRenderer::render(QPainter *painter, const QRegion &region)
{
    if (!painter)
        return;
    // Made on first use, since a virtual call from the constructor would not reach an override of
    // createPainter().
    if (!m_painter)
        m_painter = createPainter();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    StyleObject *drawn = m_current ? m_current : rendered();
    StyleShape *shape = style_cast<StyleShape>(drawn);
    QRectF rect;
    if (shape)
        rect = shape->contentRect();
    else if (StyleObjectPaintInfo *info = updatedPaintInfo(drawn, GeometryPart))
        rect = info->contentRect;
    // Integer rectangles hold the region; a content rectangle beyond their
    // range (a hostile document) is not drawn.
    constexpr double limit = 1 << 29;
    // The test is written as a negated "less than" so that a NaN coordinate, for which each
    // comparison is false, is turned away too.
    if (!(qAbs(rect.left()) < limit && qAbs(rect.top()) < limit && qAbs(rect.right()) < limit
          && qAbs(rect.bottom()) < limit)) {
        return;
    }
    const QRect aligned = rect.toRect();
    // The region counts from the content's top left corner, while the clip is in the object's own
    // coordinates. With content at (100, 50), a region (0, 0, 20 x 10) becomes (100, 50, 20 x 10).
    const QRegion clip = region.isEmpty() ? QRegion(aligned) : region.translated(aligned.topLeft());
    const QTransform saved = painter->worldTransform();
    painter->save();
    painter->scale(scale, scale);
    // Together with the scale above, a point p lands at (p - topLeft) * scale: with content at
    // (100, 50) and scale 2, (110, 50) is drawn at (20, 0). The clip is set after this because it
    // is given in the same untransformed coordinates.
    painter->translate(-rect.topLeft());
    // Children outside the region are skipped by the painter; the clip keeps
    // the drawn objects themselves inside it too.
    if (!region.isEmpty())
        painter->setClipRegion(clip, Qt::IntersectClip);
    m_painter->draw(painter, drawn, &clip);
    painter->restore();
    painter->setWorldTransform(saved);
}

int dc::StyleObjectRenderer::stateCount() const
{
    StyleObject *object = rendered();
    if (StyleComponent *component = style_cast<StyleComponent>(object))
        return component->stateCount();
    if (object && object->type() == Artboards)
        return dc::childCount(object);
    return 0;
}

QString dc::StyleObjectRenderer::stateName(int index) const
{
    StyleObject *object = rendered();
    if (StyleComponent *component = style_cast<StyleComponent>(object)) {
        if (index < 0 || index >= component->stateCount())
            return QString();
        // A state without a name, or a missing one, is reported under the component's name.
        StyleObject *state = component->state(index);
        const QString name = state ? state->name() : QString();
        return name.isEmpty() ? component->name() : name;
    }
    if (object && object->type() == Artboards) {
        if (index < 0 || index >= dc::childCount(object))
            return QString();
        StyleObject *artboard = dc::childAt(object, index);
        return artboard ? artboard->name() : QString();
    }
    return QString();
}

int dc::StyleObjectRenderer::activeState()
{
    StyleObject *object = rendered();
    if (StyleComponent *component = style_cast<StyleComponent>(object))
        return component->activeStateIndex();
    if (object && object->type() == Artboards) {
        // This is why the method is not const: asking for the active state selects the first
        // artboard, and from then on render() draws that artboard instead of the whole container.
        if (!m_current && dc::childCount(object) > 0)
            m_current = dc::childAt(object, 0);
        IStyleObjectContainer *container = style_cast<IStyleObjectContainer>(object);
        return m_current && container ? container->indexOf(m_current) : -1;
    }
    return -1;
}

void dc::StyleObjectRenderer::setActiveState(int index)
{
    StyleObject *object = rendered();
    if (StyleComponent *component = style_cast<StyleComponent>(object)) {
        component->setActiveState(index);
        return;
    }
    if (object && object->type() == Artboards) {
        // An index out of range leaves the selection as it was, so -1 does not bring back drawing
        // of the whole container.
        if (index >= 0 && index < dc::childCount(object))
            m_current = dc::childAt(object, index);
    }
}

QPointF dc::StyleObjectRenderer::position() const
{
    StyleShape *shape = style_cast<StyleShape>(rendered());
    return shape ? shape->contentRect().topLeft() : QPointF();
}

QSizeF dc::StyleObjectRenderer::size() const
{
    StyleShape *shape = style_cast<StyleShape>(rendered());
    return shape ? shape->contentRect().size() : QSizeF();
}

void dc::StyleObjectRenderer::setSize(const QSizeF &size)
{
    StyleShape *shape = style_cast<StyleShape>(rendered());
    if (!shape)
        return;
    // The top left corner is kept, so resizing never moves the object.
    shape->setContentRect(QRectF(shape->contentRect().topLeft(), size), Canonical);
}

QSizeF dc::StyleObjectRenderer::canonicalSize() const
{
    StyleShape *shape = style_cast<StyleShape>(rendered());
    return shape ? shape->canonicalSize() : QSizeF();
}
