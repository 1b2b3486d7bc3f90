#ifndef GRIDNATIVEDRAGOBJECT_H
#define GRIDNATIVEDRAGOBJECT_H

#include "griddragdropobject.h"

QT_BEGIN_NAMESPACE
class QMimeData;
QT_END_NAMESPACE

class GraphicControl;

// A drag object that carries mime data: the subclass runs the platform drag
// itself; the control also makes one for drags entering from outside.
class ORVANE_GRID_EXPORT GridNativeDragObject : public GridDragDropObject
{
    Q_OBJECT
public:
    GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source);
    ~GridNativeDragObject() override;

    GraphicControl *control() const { return m_control; }
    // Not owned.
    QMimeData *mimeData() const { return m_mimeData; }
    void setMimeData(QMimeData *data) { m_mimeData = data; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    // Not owned: the source of an external drag event.
    QObject *sourceObject() const { return m_sourceObject; }
    void setSourceObject(QObject *object) { m_sourceObject = object; }

    // Ends and deletes this object through the control.
    void stopDragDrop();

private:
    GraphicControl *m_control;
    QMimeData *m_mimeData;
    Qt::DropAction m_defaultDropAction;
    Qt::DropActions m_supportedDropActions;
    QObject *m_sourceObject;
};

#endif // GRIDNATIVEDRAGOBJECT_H
