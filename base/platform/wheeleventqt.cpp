/*
 * Rebuilds a wheel event around another local position, keeping its global position and scroll
 * deltas.
 */
#include "wheeleventqt.h"

WheelEventQt::WheelEventQt(const QWheelEvent &source, const QPointF &pos)
    : QWheelEvent(pos, source.globalPosition(), source.pixelDelta(), source.angleDelta(),
                  source.buttons(), source.modifiers(), source.phase(), source.inverted(),
                  source.source(), source.pointingDevice())
{
    setTimestamp(source.timestamp());
    // Events start accepted; cleared, the flag shows whether a receiver took it.
    setAccepted(false);
}

WheelEventQt::~WheelEventQt() = default;
