/*
 * Holds the ordered child list behind the tree's container objects and works out the rectangles of
 * the root, components and artboards nodes. StyleObject::setParent() drives the list functions and
 * sets the child's parent pointer after a child has entered or left, an order the checks in
 * append() and insert() depend on. On detach the children are destroyed through the tree before
 * the container itself leaves it.
 */
#include "styleobjectcontainer.h"

#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleshapecontainer.h"

namespace dc {

StyleObjectContainer::StyleObjectContainer(StyleObjectTree *tree, int type)
    : StyleObject(tree, type)
{
}

StyleObjectContainer::~StyleObjectContainer() = default;

StyleObject *StyleObjectContainer::childAt(int index) const
{
    // An index out of range gives null, so callers may probe without checking the count.
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

int StyleObjectContainer::indexOf(const StyleObject *child) const
{
    return int(m_children.indexOf(const_cast<StyleObject *>(child)));
}

// Children reach the list through setParent, which sets their parent once
// they are in: an object whose parent is this container is among the
// children already, and no scan of the list is needed to tell.
int StyleObjectContainer::append(StyleObject *child)
{
    if (!child || child == this || child->parent() == this)
        return -1;
    m_children.append(child);
    return int(m_children.size()) - 1;
}

bool StyleObjectContainer::remove(StyleObject *child)
{
    // Searched from the end: teardown removes the last child first.
    const qsizetype at = m_children.lastIndexOf(child);
    if (at < 0)
        return false;
    m_children.removeAt(at);
    return true;
}

int StyleObjectContainer::insert(int index, StyleObject *child)
{
    // An index equal to the number of children is allowed and puts the child last.
    if (!child || child == this || child->parent() == this || index < 0 || index > m_children.size())
        return -1;
    m_children.insert(index, child);
    return index + 1;
}

int StyleObjectContainer::move(int from, int to)
{
    if (from < 0 || from >= m_children.size() || to < 0 || to >= m_children.size())
        return -1;
    // to is the position after the child has been taken out; setParent() has already adjusted it.
    m_children.move(from, to);
    return from;
}

void StyleObjectContainer::destroyChildren()
{
    // Works on a copy, so the loop does not depend on m_children staying unchanged while children
    // are destroyed.
    const QList<StyleObject *> children = m_children;
    // Without a tree nothing can destroy the children, so they are only dropped from the list.
    if (!tree()) {
        m_children.clear();
        return;
    }
    StyleObject *components = nullptr;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        StyleObject *child = children.at(i);
        // Set aside to be destroyed after its siblings, wherever it stands in the list.
        if (child->type() == Components)
            components = child;
        else
            tree()->destroyObject(child);
    }
    if (components)
        tree()->destroyObject(components);
}

void StyleObjectContainer::detach()
{
    // Comes first, so the children go while this container still has its own parent and attached
    // state.
    destroyChildren();
    StyleObject::detach();
}

StyleRoot::StyleRoot(StyleObjectTree *tree, int type)
    : StyleObjectContainer(tree, type)
{
}

void StyleRoot::updateGeometry(const QRectF &, int)
{
}

QRectF StyleRoot::calcRects(QRectF *bounding)
{
    for (int i = childCount() - 1; i >= 0; --i) {
        StyleObject *child = childAt(i);
        if (child->type() != Artboards)
            continue;
        // The root takes its rectangles from the last Artboards child alone. Without one, or
        // without a paint info for it, both are empty.
        StyleObjectPaintInfo *info = updatedPaintInfo(child, GeometryPart);
        if (bounding)
            *bounding = info ? info->boundingRect : QRectF();
        return info ? info->contentRect : QRectF();
    }
    if (bounding)
        *bounding = QRectF();
    return QRectF();
}

StyleComponents::StyleComponents(StyleObjectTree *tree)
    : StyleObjectContainer(tree, Components)
{
}

void StyleComponents::updateGeometry(const QRectF &, int)
{
}

QRectF StyleComponents::calcRects(QRectF *bounding)
{
    // Components take up no area of their own, so both rectangles are empty.
    if (bounding)
        *bounding = QRectF();
    return QRectF();
}

StyleArtboards::StyleArtboards(StyleObjectTree *tree)
    : StyleObjectContainer(tree, Artboards)
{
}

void StyleArtboards::updateGeometry(const QRectF &, int)
{
}

QRectF StyleArtboards::calcRects(QRectF *bounding)
{
    QList<StyleObject *> boards;
    for (StyleObject *child : children()) {
        StyleArtboard *artboard = style_cast<StyleArtboard>(child);
        if (!artboard)
            continue;
        // A workspace is replaced by its children and its own rectangle does not count: two plain
        // artboards and a workspace with three children give a list of five.
        if (artboard->isWorkspace())
            boards += artboard->children();
        else
            boards.append(artboard);
    }
    return childrenBounds(boards, bounding);
}

} // namespace dc
