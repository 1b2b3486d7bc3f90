/*
 * Base behaviour of a drag, which mostly keeps the mouse cursor in step with whether there is a
 * drop target. beginEvent() pushes an override cursor, moveEvent() replaces it and endEvent() pops
 * it, so the three must run in that order. The native variant adds a way to end the drag through
 * its control.
 */
#include "griddragdropobject.h"
#include "gridnativedragobject.h"
#include "graphiccontrol.h"

#include <QtGui/QGuiApplication>

GridDragDropObject::GridDragDropObject(GraphicPrimitive *source)
    : QObject(nullptr),
      m_state(DragDropPending),
      m_source(source),
      m_target(nullptr),
      m_immediateStart(false),
      m_cursor(Qt::ForbiddenCursor),
      m_acceptedCursor(Qt::ArrowCursor)
{
}

GridDragDropObject::~GridDragDropObject()
{
    m_source = nullptr;
    m_target = nullptr;
}

bool GridDragDropObject::initialize()
{
    m_state = DragDropStarted;
    return true;
}

void GridDragDropObject::beginEvent()
{
    updateCursor(false);
}

void GridDragDropObject::moveEvent(const QPoint &pos)
{
    Q_UNUSED(pos);
    updateCursor(true);
}

void GridDragDropObject::acceptEvent()
{
}

// Qt keeps override cursors on a stack, so this must run exactly once for each beginEvent(); a
// missed call leaves the drag cursor on the whole application.
void GridDragDropObject::endEvent()
{
    QGuiApplication::restoreOverrideCursor();
}

void GridDragDropObject::paintEvent(QPainter &painter)
{
    Q_UNUSED(painter);
}

bool GridDragDropObject::isAccepted() const
{
    return m_target != nullptr;
}

void GridDragDropObject::setDefaultCursor()
{
    m_cursor = QCursor(Qt::ForbiddenCursor);
}

void GridDragDropObject::setDefaultAcceptedCursor()
{
    m_acceptedCursor = QCursor(Qt::ArrowCursor);
}

void GridDragDropObject::updateCursor(bool change)
{
    // isAccepted() is virtual, so a subclass can decide acceptance without a target.
    const QCursor &c = isAccepted() ? m_acceptedCursor : m_cursor;
    if (change)
        QGuiApplication::changeOverrideCursor(c);
    else
        QGuiApplication::setOverrideCursor(c);
}

GridNativeDragObject::GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source)
    : GridDragDropObject(source),
      m_control(control),
      m_mimeData(nullptr),
      m_defaultDropAction(Qt::CopyAction),
      m_supportedDropActions(Qt::CopyAction | Qt::MoveAction),
      m_sourceObject(nullptr)
{
}

GridNativeDragObject::~GridNativeDragObject() = default;

void GridNativeDragObject::stopDragDrop()
{
    // The control owns the drag object, so touch no member after this call.
    if (m_control)
        m_control->deleteDragDropObject();
}
