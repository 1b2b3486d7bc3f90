#include "graphiccontrol.h"
#include "graphiccontrol_p.h"
#include "graphicprimitive_p.h"
#include "effects.h"
#include "gridnativedragobject.h"
#include "nativehelpers.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGestureEvent>

namespace {

// Offers an event to start and then to its ancestors until one accepts it. The
// chain is taken before any handler runs: a handler may delete the primitive,
// an ancestor or the whole control without accepting the event.
template <class Handler>
bool bubbleEvent(GraphicControl *control, GraphicControlPrivate &d, GraphicPrimitive *start, QEvent *e,
                 Handler handler)
{
    QList<GraphicPrimitive *> chain;
    for (GraphicPrimitive *p = start; p; p = p->parentGP())
        chain.append(p);
    const QPointer<GraphicControl> guard(control);
    d.bubbleChains.append(&chain);
    bool accepted = false;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        GraphicPrimitive *p = chain.at(i);
        if (!p)
            continue;
        handler(p, e);
        if (!guard)
            return e->isAccepted();
        if (e->isAccepted()) {
            accepted = true;
            break;
        }
    }
    d.bubbleChains.removeOne(&chain);
    return accepted;
}

} // namespace

GraphicControl::GraphicControl(QWidget *parent)
    : GraphicControl(*new GraphicControlPrivate, parent)
{
}

GraphicControl::GraphicControl(GraphicControlPrivate &dd, QWidget *parent)
    : QWidget(parent), orv_d_ptr(&dd)
{
    GraphicControlPrivate &d = orv_d();
    d.orv_q_ptr = this;
    d.changed = true;
    orv_initializeDrawingResources();
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    d.effects = new Effects(this);
}

GraphicControl::~GraphicControl()
{
    GraphicControlPrivate &d = orv_d();
    if (d.dragObject) {
        // The drag object refers to primitives that go with the tree.
        GridDragDropObject *drag = d.dragObject;
        d.dragObject = nullptr;
        if (drag->state() == GridDragDropObject::DragDropStarted)
            drag->endEvent();
        else if (d.externalDrag)
            QGuiApplication::restoreOverrideCursor(); // set by its beginEvent(), as in deleteDragDropObject()
        d.externalDrag = false;
        delete drag;
    }
    // Owning the root here spares every owner a setRoot(nullptr) before the
    // control goes; primitives notify the control while it is still whole.
    if (GraphicPrimitive *root = d.root) {
        d.root = nullptr;
        delete root;
    }
    delete d.effects;
    d.effects = nullptr;
    delete orv_d_ptr;
}

GraphicPrimitive *GraphicControl::rootPrimitive() const { return orv_d().root; }
GraphicPrimitive *GraphicControl::overGP() const { return orv_d().over; }
GraphicPrimitive *GraphicControl::pressedGP() const { return orv_d().pressed; }
GraphicPrimitive *GraphicControl::activeGP() const { return orv_d().active; }
GraphicPrimitive *GraphicControl::focusedGP() const
{
    const_cast<GraphicControl *>(this)->ensureLayout();
    return orv_d().focused;
}
Effects *GraphicControl::effects() const { return orv_d().effects; }
GridDragDropObject *GraphicControl::getDragDropObject() const { return orv_d().dragObject; }
bool GraphicControl::isChanged() const { return orv_d().changed; }

void GraphicControl::setRoot(GraphicPrimitive *root)
{
    GraphicControlPrivate &d = orv_d();
    if (d.root == root)
        return;
    if (GraphicPrimitive *old = d.root) {
        d.root = nullptr;
        delete old;
    }
    d.root = root;
    if (root && root->rect() != rect()) {
        root->orv_d().rect = rect();
        root->resizeEvent(rect());
        d.changed = true;
    }
    if (root && hasFocus())
        setFocusGP(root, Qt::OtherFocusReason);
}

void GraphicControl::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    GraphicControlPrivate &d = orv_d();
    if (d.root && d.root->rect() != rect()) {
        d.root->orv_d().rect = rect();
        d.root->resizeEvent(rect());
        d.changed = true;
    }
}

void GraphicControl::updateLayout()
{
    if (orv_d().root)
        orv_d().root->updateLayout();
}

void GraphicControl::changed() { orv_d().changed = true; }

void GraphicControl::layoutUpdated()
{
    GraphicControlPrivate &d = orv_d();
    if (!d.changed)
        return;
    d.changed = false;
    if (d.root)
        d.root->paint(nullptr, 0, 0, 0, 0, windowOpacity(), QRegion(rect()));
}

GraphicPrimitive *GraphicControl::hitTest(const QPoint &pos) const
{
    if (!orv_d().refreshingHover)
        const_cast<GraphicControl *>(this)->ensureLayout();
    GraphicPrimitive *root = orv_d().root;
    return root ? root->hitTest(pos, 0, 0, 0, 0, rect()) : nullptr;
}

QPoint GraphicControl::eventPoint(const GraphicPrimitive *primitive, const QPoint &pos) const
{
    return pos - primitive->translateToSiteRect(primitive->rect()).topLeft();
}

void GraphicControl::setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason)
{
    GraphicControlPrivate &d = orv_d();
    if (d.focused == primitive)
        return;
    GraphicPrimitive *previous = d.focused;
    d.active = primitive;
    d.focused = primitive;
    if (previous) {
        QFocusEvent out(QEvent::FocusOut, reason);
        previous->focusOutEvent(&out);
    }
    if (GraphicPrimitive *now = d.focused) {
        QFocusEvent in(QEvent::FocusIn, reason);
        now->focusInEvent(&in);
    }
}

void GraphicControl::setActiveGP(GraphicPrimitive *primitive) { orv_d().active = primitive; }

void GraphicControl::setPressedGP(GraphicPrimitive *primitive)
{
    GraphicControlPrivate &d = orv_d();
    if (d.pressed)
        d.pressed->orv_d().setFlag(GraphicPrimitivePrivate::Pressed, false);
    d.pressed = primitive;
    if (primitive)
        primitive->orv_d().setFlag(GraphicPrimitivePrivate::Pressed, true);
}

void GraphicControl::hideGPFocus(Qt::FocusReason reason)
{
    GraphicPrimitive *remembered = orv_d().focused;
    setFocusGP(nullptr, reason);
    orv_d().active = remembered;
}

void GraphicControl::widgetFocusOut(QFocusEvent *e)
{
    hideGPFocus(e ? e->reason() : Qt::OtherFocusReason);
}

void GraphicControl::widgetFocusIn(QFocusEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    setFocusGP(d.active ? d.active : d.root, e ? e->reason() : Qt::OtherFocusReason);
}

void GraphicControl::mouseOverUpdate(const QPoint &pos, bool force)
{
    GraphicControlPrivate &d = orv_d();
    GraphicPrimitive *hit = hitTest(pos);
    if (hit == d.over)
        return;
    GraphicPrimitive *previous = d.over;
    d.over = hit;
    const bool notify = force || !d.pressed;
    if (previous && notify)
        previous->mouseOutEvent();
    // The out handler may have deleted the hit.
    if (d.over && d.over == hit && notify)
        hit->mouseOverEvent(eventPoint(hit, pos));
}

void GraphicControl::geometryChanged()
{
    GraphicControlPrivate &d = orv_d();
    if (d.dragObject || d.refreshingHover)
        return;
    // The over and out handlers may delete this control.
    QPointer<GraphicControl> self(this);
    d.refreshingHover = true;
    mouseOverUpdate(mapFromGlobal(QCursor::pos()), true);
    if (self)
        self->orv_d().refreshingHover = false;
}

GridDragDropObject::DragDropState GraphicControl::dragDropState() const
{
    return orv_d().dragObject ? orv_d().dragObject->state() : GridDragDropObject::DragDropNone;
}

void GraphicControl::deleteGPNotify(GraphicPrimitive *primitive)
{
    GraphicControlPrivate &d = orv_d();
    if (d.effects)
        d.effects->removeEffects(primitive);
    if (d.focused == primitive)
        d.focused = nullptr;
    if (d.over == primitive)
        d.over = nullptr;
    if (d.pressed == primitive)
        d.pressed = nullptr;
    if (d.root == primitive)
        d.root = nullptr;
    if (d.active == primitive)
        d.active = nullptr;
    for (QList<GraphicPrimitive *> *chain : std::as_const(d.bubbleChains)) {
        for (GraphicPrimitive *&entry : *chain) {
            if (entry == primitive)
                entry = nullptr;
        }
    }
    if (d.dragObject) {
        if (d.dragObject->m_source == primitive)
            d.dragObject->m_source = nullptr;
        if (d.dragObject->m_target == primitive)
            d.dragObject->m_target = nullptr;
    }
}

bool GraphicControl::emulateMouseReleaseEvent(Qt::MouseButton button)
{
    const QPoint global = QCursor::pos();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(mapFromGlobal(global)), QPointF(global), button,
                        QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                        QPointingDevice::primaryPointingDevice());
    mouseReleaseEvent(&release);
    return release.isAccepted();
}

void GraphicControl::registerEmbeded(EmbedGraphicPrimitive *primitive) { orv_d().embeded.insert(primitive); }
void GraphicControl::unregisterEmbeded(EmbedGraphicPrimitive *primitive) { orv_d().embeded.remove(primitive); }

QList<EmbedGraphicPrimitive *> GraphicControl::embededPrimitives() const
{
    return orv_d().embeded.values();
}

bool GraphicControl::event(QEvent *e)
{
    // A handler may delete this control (and the grid) from inside the event.
    QPointer<GraphicControl> self(this);
    ensureLayout();
    if (!self)
        return true;
    GraphicControlPrivate &d = orv_d();
    switch (e->type()) {
    case QEvent::Timer:
        if (static_cast<QTimerEvent *>(e)->timerId() == d.pressTimer.timerId()) {
            if (!d.dragObject) {
                if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                    emulateMouseReleaseEvent(Qt::NoButton);
                    e->accept();
                }
            }
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            // Tab moves within the control; Ctrl+Tab leaves it, as it leaves
            // other widgets that take Tab themselves.
            if (ke->modifiers() & Qt::ControlModifier) {
                const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
                focusNextPrevChild(!back);
                ke->accept();
                return true;
            }
            keyPressEvent(ke);
            ke->accept();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        e->setAccepted(false);
        if (d.focused)
            d.focused->shortcutOverrideEvent(static_cast<QKeyEvent *>(e));
        if (e->isAccepted())
            return true;
        break;
    case QEvent::Shortcut: {
        // Handlers take a key event; a shortcut event is not one, so they get
        // a key event of the shortcut's first key and type Shortcut instead.
        auto *se = static_cast<QShortcutEvent *>(e);
        const QKeyCombination key = se->key().isEmpty() ? QKeyCombination() : se->key()[0];
        QKeyEvent ke(QEvent::Shortcut, int(key.key()), key.keyboardModifiers());
        ke.setAccepted(false);
        if (d.focused)
            d.focused->shortcutOverrideEvent(&ke);
        if (ke.isAccepted()) {
            e->accept();
            return true;
        }
        e->setAccepted(false);
        break;
    }
    case QEvent::WindowBlocked:
        if (d.pressed)
            d.pressed->windowBlockedEvent(e);
        break;
    case QEvent::WindowUnblocked:
        if (d.pressed)
            d.pressed->windowUnBlockedEvent(e);
        break;
    case QEvent::ToolTip: {
        auto *he = static_cast<QHelpEvent *>(e);
        if (GraphicPrimitive *hit = hitTest(he->pos()))
            hit->toolTipEvent(eventPoint(hit, he->pos()), he);
        e->accept();
        return true;
    }
    case QEvent::MouseMove: {
        // Handled here rather than on the hover move Qt sends afterwards: Qt
        // reads the widget after a hover move whatever the handler did, but
        // not after a mouse move that was taken. A receiver of what the move
        // does (a drag that drops, a selection by dragging) may delete this
        // control with the grid.
        auto *me = static_cast<QMouseEvent *>(e);
        d.movedAt = me->globalPosition();
        d.moveHandled = true;
        doMouseMove(me->position().toPoint(), me);
        if (!self) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::HoverMove: {
        auto *he = static_cast<QHoverEvent *>(e);
        if (d.moveHandled && d.movedAt == he->globalPosition()) {
            d.moveHandled = false;
            break;
        }
        d.moveHandled = false;
        // The pointer moves over a child widget (an editor): the move went to the child.
        const QPoint pos = he->position().toPoint();
        QMouseEvent move(QEvent::MouseMove, he->position(), he->globalPosition(), Qt::NoButton,
                         QGuiApplication::mouseButtons(), he->modifiers(), he->pointingDevice());
        doMouseMove(pos, &move);
        if (!self)
            return true;
        break;
    }
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return gestureEvent(static_cast<QGestureEvent *>(e));
    default:
        break;
    }
    if (!self)
        return true;
    const bool result = QWidget::event(e);
    if (self)
        layoutUpdated();
    return result;
}

bool GraphicControl::gestureEvent(QGestureEvent *e)
{
    if (orv_d().dragObject)
        deleteDragDropObject();
    e->setAccepted(false);
    return QWidget::event(e);
}

void GraphicControl::startDragDropObject()
{
    GraphicControlPrivate &d = orv_d();
    GridDragDropObject *drag = d.dragObject;
    if (!drag)
        return;
    // A platform drag runs its whole loop inside beginEvent(), where receivers may delete this control;
    // so may the receivers of the drag's start: the control's destructor then took the drag with it.
    QPointer<GraphicControl> self(this);
    const QPointer<GridDragDropObject> guard(drag);
    const bool initialized = drag->initialize();
    if (!self)
        return;
    if (!initialized || !guard || d.dragObject != drag) {
        if (d.dragObject == drag)
            d.dragObject = nullptr;
        delete guard.data();
        return;
    }
    drag->beginEvent();
    if (!self)
        return;
    if (d.dragObject && !qobject_cast<GridNativeDragObject *>(d.dragObject)) {
        grabKeyboard();
        grabMouse();
    }
}

void GraphicControl::mousePressEvent(QMouseEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (!d.root || (e->flags() & Qt::MouseEventCreatedDoubleClick))
        return;
    if (d.pressed) {
        const QPointer<GraphicControl> self(this);
        emulateMouseReleaseEvent(Qt::NoButton);
        if (!self) {
            e->accept();
            return;
        }
    } else {
        d.pressTimer.start(50, this);
    }

    const QPoint pos = e->position().toPoint();
    GraphicPrimitive *hit = hitTest(pos);
    if (!hit)
        return;
    setPressedGP(hit);
    const QPoint local = eventPoint(hit, pos);
    if (!e->isAccepted() && e->button() == Qt::LeftButton && !d.dragObject) {
        d.dragObject = hit->createDragDropObject(local);
        d.externalDrag = false;
    }
    // The hit may delete itself in its handler; deleteGPNotify clears pressed.
    // Receivers of what the press does may delete this control (with the
    // grid): the press is then taken, since Qt passes an ignored one on to
    // the parents of the freed widget.
    const QPointer<GraphicControl> self(this);
    hit->mousePressEvent(local, e);
    if (!self) {
        e->accept();
        return;
    }
    if (d.dragObject) {
        d.pressPos = pos;
        if (d.dragObject->getImmediateStart())
            startDragDropObject();
    }
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    d.pressTimer.stop();
    if (GraphicPrimitive *pressed = d.pressed) {
        const QPointer<GraphicControl> self(this);
        pressed->mouseReleaseEvent(eventPoint(pressed, e->position().toPoint()), e);
        if (!self) {
            e->accept();
            return;
        }
        if (d.pressed) {
            d.pressed->orv_d().setFlag(GraphicPrimitivePrivate::Pressed, false);
            d.pressed->orv_d().setFlag(GraphicPrimitivePrivate::DblClicked, false);
        }
        d.pressed = nullptr;
    }
    if (d.dragObject) {
        // The release ends the drag, handled here: accepted, it does not travel
        // on to the parents, so Qt reads nothing of a control that receivers of
        // the drop or of the drag's end deleted (with the grid).
        e->accept();
        QPointer<GraphicControl> self(this);
        if (d.dragObject->isAccepted())
            d.dragObject->acceptEvent();
        if (!self)
            return;
        deleteDragDropObject();
    }
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (!d.root)
        return;
    if (d.pressed) {
        const QPointer<GraphicControl> self(this);
        emulateMouseReleaseEvent(e->button());
        if (!self) {
            e->accept();
            return;
        }
    } else {
        d.pressTimer.start(50, this);
    }
    const QPoint pos = e->position().toPoint();
    GraphicPrimitive *hit = hitTest(pos);
    if (!hit)
        return;
    setPressedGP(hit);
    hit->orv_d().setFlag(GraphicPrimitivePrivate::DblClicked, true);
    const QPointer<GraphicControl> self(this);
    hit->mouseDoubleClickEvent(eventPoint(hit, pos), e);
    if (!self)
        e->accept();
}

void GraphicControl::doMouseMove(const QPoint &pos, QMouseEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (!d.root)
        return;
    if (d.dragObject && d.dragObject->state() == GridDragDropObject::DragDropPending && !d.externalDrag) {
        const QPoint delta = pos - d.pressPos;
        if (delta.manhattanLength() >= QApplication::startDragDistance()) {
            QPointer<GraphicControl> self(this);
            startDragDropObject();
            if (!self)
                return;
        }
    }
    if (d.dragObject && d.dragObject->state() == GridDragDropObject::DragDropStarted) {
        QPointer<GraphicControl> self(this);
        moveDragDropObject(pos, d.dragObject);
        if (!self)
            return;
    }
    if (d.dragObject)
        return;

    mouseOverUpdate(pos, false);
    GraphicPrimitive *target = d.pressed ? d.pressed : d.over;
    if (!target) {
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        return;
    }
    target->mouseMoveEvent(eventPoint(target, pos), e);
    // The handler may have changed or deleted the pressed/over primitive.
    target = d.pressed ? d.pressed : d.over;
    if (target && target->hasCursor())
        setCursor(target->cursor());
    else if (testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

void GraphicControl::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    if (orv_d().root && !orv_d().dragObject)
        mouseOverUpdate(mapFromGlobal(QCursor::pos()), false);
}

void GraphicControl::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    GraphicControlPrivate &d = orv_d();
    if (d.root && !d.dragObject) {
        GraphicPrimitive *over = d.over;
        d.over = nullptr;
        if (over)
            over->mouseOutEvent();
    }
}

void GraphicControl::wheelEvent(QWheelEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    const QPoint pos = e->position().toPoint();
    GraphicPrimitive *target = hitTest(pos);
    if (!target)
        target = d.focused;
    e->setAccepted(false);
    bubbleEvent(this, d, target, e, [pos, this](GraphicPrimitive *p, QEvent *event) {
        p->wheelEvent(eventPoint(p, pos), static_cast<QWheelEvent *>(event));
    });
}

void GraphicControl::contextMenuEvent(QContextMenuEvent *e)
{
    if (GraphicPrimitive *hit = hitTest(e->pos())) {
        const QPointer<GraphicControl> guard(this);
        hit->showContextMenuEvent(eventPoint(hit, e->pos()), e);
        // Gone with the grid (a receiver of the menu request deleted it): the
        // request is taken, or Qt would offer it to the freed widget's parents.
        if (!guard)
            e->accept();
    }
}

void GraphicControl::keyPressEvent(QKeyEvent *e)
{
    if (GraphicPrimitive *focused = orv_d().focused) {
        e->setAccepted(false);
        const QPointer<GraphicControl> guard(this);
        const bool accepted = bubbleEvent(this, orv_d(), focused, e, [](GraphicPrimitive *p, QEvent *event) {
            p->keyPressEvent(static_cast<QKeyEvent *>(event));
        });
        // Gone with the grid: the key is taken, or Qt would offer it to the freed widget's parents.
        if (!guard)
            e->accept();
        if (accepted || !guard)
            return;
    }
    QWidget::keyPressEvent(e);
}

void GraphicControl::keyReleaseEvent(QKeyEvent *e)
{
    if (GraphicPrimitive *focused = orv_d().focused) {
        e->setAccepted(false);
        const QPointer<GraphicControl> guard(this);
        const bool accepted = bubbleEvent(this, orv_d(), focused, e, [](GraphicPrimitive *p, QEvent *event) {
            p->keyReleaseEvent(static_cast<QKeyEvent *>(event));
        });
        if (accepted || !guard)
            return;
    }
    QWidget::keyReleaseEvent(e);
}

void GraphicControl::inputMethodEvent(QInputMethodEvent *e)
{
    if (GraphicPrimitive *focused = orv_d().focused)
        focused->inputMethodEvent(e);
    else
        QWidget::inputMethodEvent(e);
}

QVariant GraphicControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (GraphicPrimitive *focused = orv_d().focused)
        return focused->inputMethodQuery(query);
    return QWidget::inputMethodQuery(query);
}

void GraphicControl::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason)
        return;
    GraphicControlPrivate &d = orv_d();
    setFocusGP(d.active ? d.active : d.root, e->reason());
    update();
}

void GraphicControl::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    // The focus stays inside while it is in a widget of this control or in a
    // popup one of them opened (a combo box's list), which is a window of its own.
    bool inside = false;
    for (QWidget *w = QApplication::focusWidget(); w && !inside; w = w->parentWidget())
        inside = w == this;
    if (inside || e->reason() == Qt::PopupFocusReason)
        return;
    GraphicControlPrivate &d = orv_d();
    GraphicPrimitive *remembered = d.focused;
    setFocusGP(nullptr, e->reason());
    d.active = remembered;
    update();
}

void GraphicControl::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Hidden after its window gave the keyboard to another control (a closed
    // document's successor), it takes nothing back: focusing its primitive
    // would pull the keyboard in, and Qt would then pass it on along the Tab
    // chain. Its primitive is focused again when the keyboard returns.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus))
        return;
    setFocusGP(orv_d().active, Qt::ActiveWindowFocusReason);
}

void GraphicControl::paintEvent(QPaintEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (!d.root)
        return;
    const bool locked = isPaintLocked();
    QPainter painter(this);
    painter.setClipRegion(e->region(), Qt::ReplaceClip);
    painter.setFont(font());
    d.root->paint(&painter, 0, 0, 0, 0, windowOpacity(), e->region());
    if (d.dragObject && d.dragObject->state() == GridDragDropObject::DragDropStarted && !locked) {
        painter.setClipping(false);
        d.dragObject->paintEvent(painter);
    }
}

bool GraphicControl::isPaintLocked() const { return false; }

void GraphicControl::moveDragDropObject(const QPoint &pos, GridDragDropObject *object)
{
    if (!object)
        return;
    GraphicPrimitive *target = nullptr;
    // Receivers of the drop checks may delete this control (its window), the object or the primitives.
    const QPointer<GraphicControl> self(this);
    const QPointer<GridDragDropObject> guard(object);
    for (GraphicPrimitive *p = hitTest(pos); p; p = p->parentGP()) {
        const GraphicPrimitivePointer<GraphicPrimitive> alive(p);
        const GraphicPrimitive::DropResult result = p->checkDragDropEvent(eventPoint(p, pos), object);
        if (!self || !guard)
            return;
        if (!alive)
            break;
        if (result == GraphicPrimitive::DropAccepted) {
            target = p;
            break;
        }
        if (result == GraphicPrimitive::DropRejected)
            break;
    }
    object->setTarget(target);
    object->moveEvent(pos);
}

GridNativeDragObject *GraphicControl::createNativeDragDropObject(const QPoint &pos)
{
    return new GridNativeDragObject(this, hitTest(pos));
}

void GraphicControl::deleteDragDropObject()
{
    GraphicControlPrivate &d = orv_d();
    if (GridDragDropObject *drag = d.dragObject) {
        // Detached first: receivers of endEvent() may delete this control,
        // whose destructor must then not end or delete the object again.
        d.dragObject = nullptr;
        QPointer<GraphicControl> self(this);
        if (drag->state() == GridDragDropObject::DragDropStarted) {
            if (!qobject_cast<GridNativeDragObject *>(drag)) {
                releaseKeyboard();
                releaseMouse();
            }
            drag->endEvent();
        } else if (d.externalDrag) {
            // An external drag object set the override cursor in beginEvent()
            // but is never started, so endEvent() never comes: without this
            // the cursor would stay after every drag that passed over.
            QGuiApplication::restoreOverrideCursor();
        }
        drag->deleteLater();
        if (!self)
            return;
        if (!d.externalDrag) {
            const QPoint global = QCursor::pos();
            const QPoint pos = mapFromGlobal(global);
            QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(global), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier, QPointingDevice::primaryPointingDevice());
            doMouseMove(pos, &move);
        }
    }
    d.externalDrag = false;
}

static void takeDragData(GridNativeDragObject *native, QDropEvent *e)
{
    native->setMimeData(const_cast<QMimeData *>(e->mimeData()));
    native->setDefaultDropAction(e->proposedAction());
    native->setSourceObject(e->source());
}

void GraphicControl::dragEnterEvent(QDragEnterEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    bool created = false;
    if (!d.dragObject) {
        if (GridNativeDragObject *native = createNativeDragDropObject(e->position().toPoint())) {
            d.dragObject = native;
            d.externalDrag = true;
            created = true;
        }
    }
    if (auto *native = qobject_cast<GridNativeDragObject *>(d.dragObject)) {
        takeDragData(native, e);
        native->setTarget(hitTest(e->position().toPoint()));
        if (created)
            native->beginEvent();
    }
    if (d.dragObject && d.dragObject->isAccepted()) {
        e->setDropAction(e->proposedAction());
        e->accept();
    } else if (d.externalDrag && d.dragObject) {
        e->ignore();
        deleteDragDropObject();
    }
}

void GraphicControl::dragMoveEvent(QDragMoveEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (auto *native = qobject_cast<GridNativeDragObject *>(d.dragObject))
        takeDragData(native, e);
    if (d.dragObject) {
        // A receiver of the drop check may delete this control (its window).
        QPointer<GraphicControl> self(this);
        moveDragDropObject(e->position().toPoint(), d.dragObject);
        if (!self) {
            e->ignore();
            return;
        }
    }
    if (d.dragObject && d.dragObject->isAccepted()) {
        e->setDropAction(e->proposedAction());
        e->accept();
    } else {
        e->ignore();
    }
}

void GraphicControl::dragLeaveEvent(QDragLeaveEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    if (auto *native = qobject_cast<GridNativeDragObject *>(d.dragObject)) {
        native->setMimeData(nullptr);
        native->setDefaultDropAction(Qt::IgnoreAction);
        native->setSourceObject(nullptr);
    }
    if (d.dragObject) {
        d.dragObject->setTarget(nullptr);
        d.dragObject->moveEvent(QPoint(-1, -1));
    }
    if (d.externalDrag)
        deleteDragDropObject();
    e->accept();
}

void GraphicControl::dropEvent(QDropEvent *e)
{
    GraphicControlPrivate &d = orv_d();
    auto *native = qobject_cast<GridNativeDragObject *>(d.dragObject);
    if (native)
        takeDragData(native, e);
    if (!d.dragObject)
        return;
    if (d.dragObject->isAccepted()) {
        // Receivers of the drop may delete this control and the drag object with it.
        QPointer<GraphicControl> self(this);
        QPointer<GridNativeDragObject> guard(native);
        d.dragObject->acceptEvent();
        e->setDropAction(guard ? guard->defaultDropAction() : Qt::IgnoreAction);
        e->accept();
        if (!self)
            return;
    } else {
        e->ignore();
    }
    if (d.externalDrag)
        deleteDragDropObject();
}
