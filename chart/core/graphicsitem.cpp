/*
 * Keeps a tree of chart items alongside the QObject parentage and hands painting, hit tests and
 * mouse events down it. The order of m_childItems, not that of QObject::children(), decides which
 * child is painted or asked first. An override that does not call the base method cuts its
 * children off from that call.
 */
#include "graphicsitem_p.h"

GraphicsItem::GraphicsItem(QObject *parent) : QObject(parent)
{
    // The new item is still being constructed here, so its pointer may be stored but none of its
    // overrides can run yet.
    if (auto *p = qobject_cast<GraphicsItem *>(parent))
        p->m_childItems.append(this);
}

GraphicsItem::~GraphicsItem()
{
    // The children go with the QObject destructor, which deletes them in one
    // pass; removing each from the lists one by one would be quadratic.
    m_destroying = true;
    m_childItems.clear();
    if (GraphicsItem *p = parentItem()) {
        if (!p->m_destroying)
            p->m_childItems.removeOne(this);
    }
}

void GraphicsItem::paint(QPainter *painter)
{
    const QList<GraphicsItem *> children = m_childItems;
    for (GraphicsItem *child : children)
        child->paint(painter);
}

bool GraphicsItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    // The first child in list order that reports a hit ends the search, and hit holds what that
    // child wrote.
    for (GraphicsItem *child : std::as_const(m_childItems)) {
        if (child->hitTest(point, hit, flags))
            return true;
    }
    return false;
}

void GraphicsItem::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
}

void GraphicsItem::mouseReleaseEvent(QMouseEvent *event)
{
    const QList<GraphicsItem *> children = m_childItems;
    for (GraphicsItem *child : children)
        child->mouseReleaseEvent(event);
}

void GraphicsItem::mouseMoveEvent(QMouseEvent *event)
{
    const QList<GraphicsItem *> children = m_childItems;
    for (GraphicsItem *child : children)
        child->mouseMoveEvent(event);
}

void GraphicsItem::wheelEvent(QWheelEvent *event)
{
    const QList<GraphicsItem *> children = m_childItems;
    for (GraphicsItem *child : children)
        child->wheelEvent(event);
}

GraphicsItem *GraphicsItem::childItem(int index) const
{
    if (index < 0 || index >= m_childItems.size())
        return nullptr;
    return m_childItems.at(index);
}

GraphicsItem *GraphicsItem::parentItem() const
{
    return qobject_cast<GraphicsItem *>(parent());
}
