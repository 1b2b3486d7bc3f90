//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//
#ifndef GRAPHICCONTROL_P_H
#define GRAPHICCONTROL_P_H

#include "graphiccontrol.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QList>
#include <QtCore/QSet>

class ORVANE_GRID_AUTOTEST_EXPORT GraphicControlPrivate
{
public:
    GraphicControlPrivate() = default;
    virtual ~GraphicControlPrivate() = default;

    GraphicControl *orv_q_ptr = nullptr;
    GraphicPrimitive *over = nullptr;
    GraphicPrimitive *pressed = nullptr;
    GraphicPrimitive *active = nullptr;
    GraphicPrimitive *focused = nullptr;
    GraphicPrimitive *root = nullptr;
    GridDragDropObject *dragObject = nullptr;
    bool externalDrag = false;
    QPoint pressPos;
    Effects *effects = nullptr;
    QBasicTimer pressTimer;
    bool changed = true;
    // The hover follows a relayout on what is laid out now, without running a layout it postponed.
    bool refreshingHover = false;
    // The global position of a mouse move handled as a move: the hover move Qt
    // sends after it for the same position is not handled again.
    QPointF movedAt;
    bool moveHandled = false;
    QSet<EmbedGraphicPrimitive *> embeded;
    // The ancestor chains of the events being bubbled (nested when a handler
    // sends another event); deleteGPNotify clears the entries of deleted ones.
    QList<QList<GraphicPrimitive *> *> bubbleChains;

    ORV_DECLARE_PUBLIC(GraphicControl)
};

#endif // GRAPHICCONTROL_P_H
