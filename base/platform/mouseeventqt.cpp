/*
 * Rebuilds a single-point event as a mouse event at another local position, keeping its timestamp
 * but leaving it unaccepted.
 */
#include "mouseeventqt.h"

MouseEventQt::MouseEventQt(const QSinglePointEvent &source, const QPointF &localPos)
    : QMouseEvent(source.type(), localPos, source.scenePosition(), source.globalPosition(),
                  source.button(), source.buttons(), source.modifiers(), source.pointingDevice())
{
    setTimestamp(source.timestamp());
    setAccepted(false);
}

MouseEventQt::~MouseEventQt() = default;
