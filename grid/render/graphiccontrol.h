#ifndef GRAPHICCONTROL_H
#define GRAPHICCONTROL_H

#include "orvanebase_global.h"
#include "orvanegrid_global.h"
#include "griddragdropobject.h"

#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QGestureEvent;
QT_END_NAMESPACE

class Effects;
class EmbedGraphicPrimitive;
class GraphicControlPrivate;
class GraphicPrimitive;
class GridNativeDragObject;

// The widget that hosts a tree of GraphicPrimitive objects: it paints the
// tree, routes input to the primitive under the mouse, the pressed or the
// focused one, owns the in-grid drag object and the effects engine, and
// guards against lost mouse releases.
class ORVANE_GRID_EXPORT GraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicControl(QWidget *parent = nullptr);
    // Deletes the root, and with it the whole tree.
    ~GraphicControl() override;

    GraphicPrimitive *rootPrimitive() const;
    // Takes ownership of root; deletes the previous root.
    void setRoot(GraphicPrimitive *root);

    GraphicPrimitive *overGP() const;
    GraphicPrimitive *pressedGP() const;
    GraphicPrimitive *activeGP() const;
    GraphicPrimitive *focusedGP() const;

    void setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason);
    void setActiveGP(GraphicPrimitive *primitive);
    void setPressedGP(GraphicPrimitive *primitive);
    void hideGPFocus(Qt::FocusReason reason);

    GraphicPrimitive *hitTest(const QPoint &pos) const;
    void updateLayout();
    void changed();
    bool isChanged() const;
    void layoutUpdated();
    void mouseOverUpdate(const QPoint &pos, bool force);
    void geometryChanged();

    Effects *effects() const;
    GridDragDropObject *getDragDropObject() const;
    GridDragDropObject::DragDropState dragDropState() const;
    void deleteDragDropObject();

    // Called by a primitive's destructor: forget every pointer to it.
    void deleteGPNotify(GraphicPrimitive *primitive);
    bool emulateMouseReleaseEvent(Qt::MouseButton button);

    // Embedded primitives of this control (registered by their constructors).
    void registerEmbeded(EmbedGraphicPrimitive *primitive);
    void unregisterEmbeded(EmbedGraphicPrimitive *primitive);
    QList<EmbedGraphicPrimitive *> embededPrimitives() const;

    void widgetFocusIn(QFocusEvent *e);
    void widgetFocusOut(QFocusEvent *e);

    bool event(QEvent *e) override;

protected:
    GraphicControl(GraphicControlPrivate &dd, QWidget *parent);

    virtual bool gestureEvent(QGestureEvent *e);
    virtual void moveDragDropObject(const QPoint &pos, GridDragDropObject *object);
    virtual GridNativeDragObject *createNativeDragDropObject(const QPoint &pos);
    virtual bool isPaintLocked() const;
    // Runs layout work that was postponed: called before every event and hit test reads the tree.
    virtual void ensureLayout() {}

    void doMouseMove(const QPoint &pos, QMouseEvent *e);

    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    GraphicControlPrivate *orv_d_ptr;

private:
    ORV_DECLARE_PRIVATE(GraphicControl)
    Q_DISABLE_COPY(GraphicControl)
    void startDragDropObject();
    QPoint eventPoint(const GraphicPrimitive *primitive, const QPoint &pos) const;
    friend class GraphicPrimitive;
};

#endif // GRAPHICCONTROL_H
