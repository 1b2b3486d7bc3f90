/*
 * Declares the state and the overridable steps of a drag. The object starts out pending, and
 * initialize() makes it started. Subclasses report what lies under the mouse through setTarget(),
 * and the default isAccepted() and the cursor choice follow from that.
 */
#ifndef GRIDDRAGDROPOBJECT_H
#define GRIDDRAGDROPOBJECT_H

#include "orvanegrid_global.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtGui/QCursor>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class GraphicPrimitive;

// Base of every drag inside a grid (column moves, sizing, rubber bands, cell
// drags). A primitive creates it on a press; the control owns, starts, moves,
// paints and deletes it.
class ORVANE_GRID_EXPORT GridDragDropObject : public QObject
{
    Q_OBJECT
public:
    enum DragDropState
    {
        DragDropNone = 0,
        DragDropPending = 1,
        DragDropStarted = 2
    };

    explicit GridDragDropObject(GraphicPrimitive *source);
    ~GridDragDropObject() override;

    // An override that does not call the base must call setState() itself, or the drag stays
    // pending.
    virtual bool initialize();
    virtual void beginEvent();
    // The base only refreshes the cursor and ignores pos, so an override should set the target
    // before calling it; otherwise the cursor shows the previous target's state.
    virtual void moveEvent(const QPoint &pos);
    virtual void acceptEvent();
    virtual void endEvent();
    virtual void paintEvent(QPainter &painter);
    virtual bool isAccepted() const;

    DragDropState state() const { return m_state; }
    GraphicPrimitive *source() const { return m_source; }
    GraphicPrimitive *target() const { return m_target; }

    bool getImmediateStart() const { return m_immediateStart; }
    void setImmediateStart(bool immediate) { m_immediateStart = immediate; }

    const QCursor &cursor() const { return m_cursor; }
    void setCursor(const QCursor &cursor) { m_cursor = cursor; }
    const QCursor &acceptedCursor() const { return m_acceptedCursor; }
    void setAcceptedCursor(const QCursor &cursor) { m_acceptedCursor = cursor; }
    void setDefaultCursor();
    void setDefaultAcceptedCursor();

protected:
    // Null means no drop is possible here, which by default selects cursor() instead of
    // acceptedCursor().
    void setTarget(GraphicPrimitive *target) { m_target = target; }
    void setState(DragDropState state) { m_state = state; }
    void updateCursor(bool change);

private:
    Q_DISABLE_COPY(GridDragDropObject)
    DragDropState m_state;
    // Neither primitive is owned: the destructor only clears the pointers.
    GraphicPrimitive *m_source;
    GraphicPrimitive *m_target;
    bool m_immediateStart;
    QCursor m_cursor;
    QCursor m_acceptedCursor;
    friend class GraphicControl;
};

#endif // GRIDDRAGDROPOBJECT_H
