#ifndef GRIDNATIVEDRAGOBJECT_H
#define GRIDNATIVEDRAGOBJECT_H

#include "griddragdropobject.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>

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
    // Not owned: null once its owner (the source's drag) deleted it.
    QMimeData *mimeData() const { return m_mimeData.data(); }
    void setMimeData(QMimeData *data) { m_mimeData = data; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    // Not owned: the source of an external drag event.
    QObject *sourceObject() const { return m_sourceObject.data(); }
    void setSourceObject(QObject *object) { m_sourceObject = object; }

    // Ends and deletes this object through the control.
    void stopDragDrop();

private:
    GraphicControl *m_control;
    // A receiver of the drag's signals may delete the source grid, and the
    // drag's data with it, while this object still looks at them.
    QPointer<QMimeData> m_mimeData;
    Qt::DropAction m_defaultDropAction;
    Qt::DropActions m_supportedDropActions;
    QPointer<QObject> m_sourceObject;
};

#endif // GRIDNATIVEDRAGOBJECT_H
