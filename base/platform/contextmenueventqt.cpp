/*
 * Replaces only the local position; the global one stays as copied.
 */
#include "contextmenueventqt.h"

ContextMenuEventQt::ContextMenuEventQt(const QContextMenuEvent &source, const QPoint &pos)
    : QContextMenuEvent(source)
{
    m_pos = pos;
}

ContextMenuEventQt::~ContextMenuEventQt() = default;
