/*
 * Shows a live QWidget as part of a painted primitive. The widget is a child of the control, but
 * its own paint events are swallowed; the primitive renders it into a pixmap and draws that, with
 * a flag in the holder letting those paints through. The holder filters the events of the widget
 * and its children and offers mouse buttons to the control first, in the control's coordinates.
 * The clip pass places, masks, hides or parks the widget, and keyboard focus reaches it through
 * the control's focus proxy.
 */
#include "embedgraphicprimitive.h"
#include "embedgraphicprimitive_p.h"
#include "graphiccontrol.h"
#include "mouseeventqt.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

// Has no QObject parent: the primitive creates the holder and deletes it in its destructor, so the
// back pointer holds for the holder's whole life.
EmbededWidgetHolder::EmbededWidgetHolder(EmbedGraphicPrimitive *owner) : QObject(nullptr), primitive(owner)
{
}

EmbededWidgetHolder::~EmbededWidgetHolder()
{
    if (widget)
        detachWidget(widget);
}

namespace {

// An embedded widget paints only into the primitive's picture, over what
// the primitive lies on: no background of its own, and never opaque, or its
// window would leave its area unpainted.
void paintOverPrimitive(QWidget *w)
{
    w->setAttribute(Qt::WA_OpaquePaintEvent, false);
    w->setAttribute(Qt::WA_StyledBackground, false);
    w->setAttribute(Qt::WA_NoSystemBackground, true);
    w->setAutoFillBackground(false);
}

} // namespace

void EmbededWidgetHolder::attachWidget(QWidget *w)
{
    // A window is refused, so the widget must have been given its parent before this call.
    if (!w || w->isWindow())
        return;
    w->installEventFilter(this);
    paintOverPrimitive(w);
    // Qt delivers mouse and paint events to the innermost widget, so a filter on the outer widget
    // alone would miss those of its children.
    const QList<QWidget *> children = w->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // A popup or menu of the widget is a window of its own: the cell does not take its input.
        if (child->window() != w->window())
            continue;
        child->installEventFilter(this);
        paintOverPrimitive(child);
    }
}

void EmbededWidgetHolder::detachWidget(QWidget *w)
{
    if (!w || w->isWindow())
        return;
    w->removeEventFilter(this);
    const QList<QWidget *> children = w->findChildren<QWidget *>();
    // Children in windows of their own never got the filter; Qt ignores the removal of a filter
    // that is not installed.
    for (QWidget *child : children)
        child->removeEventFilter(this);
}

bool EmbededWidgetHolder::eventFilter(QObject *watched, QEvent *event)
{
    GraphicControl *control = primitive->control();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !control || (widget && w->window() != widget->window()))
            break;
        // Example: a press at (3, 4) in a child placed at (10, 5) is (13, 9) in the widget; with
        // margins of 2 left and 1 top it becomes (15, 10) in the primitive, which mapToSite() then
        // moves to the control.
        auto *me = static_cast<QMouseEvent *>(event);
        // Into the widget's, then the primitive's inner coordinates.
        const QPoint inWidget = w->mapTo(widget ? widget.data() : w, me->position().toPoint());
        const QPoint site = primitive->mapToSite(inWidget + primitive->widgetRect().topLeft()
                                                 - primitive->boundedRect().topLeft());
        MouseEventQt copy(*me, QPointF(site));
        // The copy starts out unaccepted, so its state after the dispatch tells whether the
        // control took the event.
        copy.setAccepted(false);
        // Asked before the dispatch, since the primitive may no longer exist afterwards.
        const bool taken = event->type() == QEvent::MouseButtonPress && primitive->takesWidgetPress(me);
        // The control's handlers may delete the primitive, and with it this
        // holder, or the widget itself: then the press has been dealt with.
        const QPointer<EmbededWidgetHolder> self(this);
        const QPointer<QWidget> target(w);
        control->event(&copy);
        if (!self || !target)
            return true;
        // Returning true keeps the event from the widget; otherwise the widget goes on to handle
        // the original event itself.
        if (copy.isAccepted() || taken)
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The control is told of the focus change only for its active primitive, and the widget
        // still gets the event afterwards.
        if (control && control->activeGP() == primitive) {
            const QPointer<EmbededWidgetHolder> self(this);
            const QPointer<QObject> target(watched);
            QCoreApplication::sendEvent(control, event);
            if (!self || !target)
                return true;
        }
        break;
    // Outside paintEvent() a paint is dropped, or the widget would draw itself on the control
    // besides the primitive's picture of it.
    case QEvent::Paint:
        if (!painting)
            return true;
        break;
    case QEvent::Polish:
    case QEvent::StyleChange: {
        // A style polishing the widget, first or after a switch, may give it
        // a fill or make it opaque again.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !w->isWindow())
            paintOverPrimitive(w);
        break;
    }
    // Catches children created after attachWidget() ran, which would otherwise paint and take the
    // mouse on their own.
    case QEvent::ChildAdded: {
        auto *ce = static_cast<QChildEvent *>(event);
        if (ce->child()->isWidgetType())
            attachWidget(static_cast<QWidget *>(ce->child()));
        break;
    }
    case QEvent::ChildRemoved: {
        auto *ce = static_cast<QChildEvent *>(event);
        if (ce->child()->isWidgetType())
            detachWidget(static_cast<QWidget *>(ce->child()));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

EmbedGraphicPrimitive::EmbedGraphicPrimitive(GraphicPrimitive *parent)
    : EmbedGraphicPrimitive(*new EmbedGraphicPrimitivePrivate, parent)
{
}

EmbedGraphicPrimitive::EmbedGraphicPrimitive(EmbedGraphicPrimitivePrivate &dd, GraphicPrimitive *parent)
    : GraphicPrimitive(dd, parent ? parent->control() : nullptr, parent)
{
    // The control comes from the parent, so a primitive built without a parent is not registered
    // here.
    registerWithControl();
}

void EmbedGraphicPrimitive::registerWithControl()
{
    if (control())
        control()->registerEmbeded(this);
}

EmbedGraphicPrimitive::~EmbedGraphicPrimitive()
{
    EmbedGraphicPrimitivePrivate &d = orv_d();
    if (control())
        control()->unregisterEmbeded(this);
    // Only the holder is deleted here; the widget is left to its Qt parent.
    delete d.holder;
    d.holder = nullptr;
}

QWidget *EmbedGraphicPrimitive::widget() const
{
    const EmbedGraphicPrimitivePrivate &d = orv_d();
    return d.holder ? d.holder->widget.data() : nullptr;
}

// Hook for subclasses: returning true withholds a press from the widget even when the control
// leaves it unaccepted.
bool EmbedGraphicPrimitive::takesWidgetPress(const QMouseEvent *) const
{
    return false;
}

// Swaps the hosted widget; null just removes the current one. The outgoing widget is detached and
// hidden but not deleted. If the primitive is already focused or under the mouse, the matching
// events are replayed at the end, as no new ones would come for the new widget.
void EmbedGraphicPrimitive::setWidget(QWidget *w)
{
    EmbedGraphicPrimitivePrivate &d = orv_d();
    QWidget *current = widget();
    if (w == current && d.holder)
        return;
    if (!d.holder)
        d.holder = new EmbededWidgetHolder(this);
    GraphicControl *c = control();
    if (current) {
        // The link from the control's focus proxy to the outgoing widget is cut, or keyboard focus
        // would still be directed to it.
        if (c && c->focusProxy() && c->focusProxy()->focusProxy() == current)
            c->focusProxy()->setFocusProxy(nullptr);
        d.holder->detachWidget(current);
        current->hide();
    }
    d.holder->widget = w;
    if (w) {
        // Tab and clicks must not focus the widget past the control; focusInEvent() gives it the
        // focus explicitly, which this policy does not prevent.
        w->setFocusPolicy(Qt::NoFocus);
        // Comes before setVisible() because setParent() hides a widget, and before attachWidget(),
        // which refuses windows.
        w->setParent(c);
        w->setVisible(visibility());
        d.holder->attachWidget(w);
    }
    if (!c)
        return;
    c->changed();
    if (c->focusedGP() == this) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        focusInEvent(&in);
    }
    if (c->overGP() == this) {
        const QPoint pos = mapFromSite(c->mapFromGlobal(QCursor::pos()));
        mouseOverEvent(pos);
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(QCursor::pos()), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        mouseMoveEvent(pos, &move);
    }
}

void EmbedGraphicPrimitive::setWidgetMargins(int left, int top, int right, int bottom)
{
    orv_d().widgetMargins = QMargins(left, top, right, bottom);
}

QMargins EmbedGraphicPrimitive::widgetMargins() const { return orv_d().widgetMargins; }

QRect EmbedGraphicPrimitive::widgetRect() const
{
    return boundedRect().marginsRemoved(orv_d().widgetMargins);
}

void EmbedGraphicPrimitive::setVisibility(bool visible)
{
    GraphicPrimitive::setVisibility(visible);
    // Reads visibility() back instead of using the argument, so the widget follows the state the
    // base class ended up with.
    if (QWidget *w = widget())
        w->setVisible(visibility());
}

QCursor EmbedGraphicPrimitive::cursor() const
{
    if (QWidget *w = widget())
        return w->cursor();
    return GraphicPrimitive::cursor();
}

bool EmbedGraphicPrimitive::hasCursor() const
{
    // Qt sets this attribute when a widget is given a cursor of its own; a merely inherited cursor
    // does not count.
    if (QWidget *w = widget())
        return w->testAttribute(Qt::WA_SetCursor);
    return GraphicPrimitive::hasCursor();
}

bool EmbedGraphicPrimitive::embeded() const { return true; }

QSize EmbedGraphicPrimitive::sizeHint() const
{
    if (QWidget *w = widget())
        return w->sizeHint();
    return QSize(50, 10);
}

void EmbedGraphicPrimitive::paintEvent(QPainter &painter)
{
    EmbedGraphicPrimitivePrivate &d = orv_d();
    if (!d.holder)
        return;
    QWidget *w = d.holder->widget;
    if (!w || painter.opacity() == 0.0 || w->isHidden())
        return;
    // Opens the filter's paint block for the render below. No path may leave before the flag is
    // cleared again, or the widget would go on painting itself.
    d.holder->painting = true;
    const QRect r = widgetRect();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Sized in device pixels so the picture stays sharp: 100 x 20 at ratio 1.5 gives 150 x 30. An
    // empty rectangle gives a null pixmap, and the drawing is skipped.
    QPixmap pixmap(qRound(r.width() * ratio), qRound(r.height() * ratio));
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        w->render(&pixmap, QPoint(0, 0), QRegion(0, 0, r.width(), r.height()),
                  QWidget::DrawChildren | QWidget::IgnoreMask);
        painter.drawPixmap(r.topLeft(), pixmap);
    }
    d.holder->painting = false;
}

// Returns false, and changes nothing, unless the focus is in the widget or one of its descendants;
// the caller then hides it.
bool EmbedGraphicPrimitive::parkFocusedWidget(QWidget *w)
{
    // Hidden with the keyboard focus (its row scrolled or sorted out of view), the widget would hand the
    // focus to the next widget of the window, outside the grid. It stays shown instead, out of the
    // control's view (it paints only through this primitive anyway), and keeps what the user types
    // meanwhile; the clip pass puts it back when its place shows again.
    QWidget *focus = QApplication::focusWidget();
    QWidget *parent = w->parentWidget();
    if (!parent || !focus || (focus != w && !w->isAncestorOf(focus)))
        return false;
    w->clearMask();
    // Twice the size plus 16 puts it wholly beyond the top left corner: a widget of 80 x 20 goes
    // to (-176, -56).
    w->move(-2 * w->width() - 16, -2 * w->height() - 16);
    return true;
}

void EmbedGraphicPrimitive::focusInEvent(QFocusEvent *e)
{
    QWidget *w = widget();
    if (!w) {
        GraphicPrimitive::focusInEvent(e);
        return;
    }
    GraphicControl *c = control();
    // The proxy is pointed at the widget first, so focus given to the control later also ends up
    // there.
    if (c && c->focusProxy())
        c->focusProxy()->setFocusProxy(w);
    w->setFocus(e ? e->reason() : Qt::OtherFocusReason);
}

void EmbedGraphicPrimitive::focusOutEvent(QFocusEvent *e)
{
    QWidget *w = widget();
    if (!w)
        return;
    // Read before the proxy is cleared. The control takes the focus back only if the widget had
    // it; otherwise it would pull the focus away from wherever the user has moved it.
    const bool hadFocus = w->hasFocus();
    GraphicControl *c = control();
    if (c && c->focusProxy())
        c->focusProxy()->setFocusProxy(nullptr);
    if (hadFocus && c)
        c->setFocus(e ? e->reason() : Qt::OtherFocusReason);
}

QVariant EmbedGraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QWidget *w = widget();
    if (!w)
        return QVariant();
    QVariant answer = w->inputMethodQuery(query);
    // Rectangles and points are moved by the primitive's place on the control: with a shift of
    // (100, 40), a point (5, 2) becomes (105, 42). Answers of other types, such as text, pass
    // unchanged.
    const QPoint shift = mapToSite(QPoint(0, 0));
    switch (answer.typeId()) {
    case QMetaType::QRect:
        return answer.toRect().translated(shift);
    case QMetaType::QRectF:
        return answer.toRectF().translated(shift);
    case QMetaType::QPoint:
        return answer.toPoint() + shift;
    case QMetaType::QPointF:
        return answer.toPointF() + QPointF(shift);
    default:
        return answer;
    }
}

void EmbedGraphicPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *e)
{
    // Left unaccepted, so that the parent primitive decides whether to show a menu.
    if (e)
        e->setAccepted(false);
    if (GraphicPrimitive *parent = parentGP())
        parent->showContextMenuEvent(point, e);
}

void EmbedGraphicPrimitive::updateClip(const QRegion &region)
{
    QWidget *w = widget();
    if (!w)
        return;
    if (region.isEmpty() || !visibility()) {
        // A hidden widget stays hidden; a shown one is hidden unless it holds the focus and could
        // be parked.
        if (w->isHidden() || !parkFocusedWidget(w))
            w->hide();
        return;
    }
    w->show();
    const QRect r = widgetRect();
    QRegion visiblePart = region.intersected(r);
    // An empty region stands for no mask below, which spares the usual, fully visible widget one.
    if (visiblePart.boundingRect() == r)
        visiblePart = QRegion();
    const QRect geometry(mapToSite(r.topLeft() - boundedRect().topLeft()), r.size());
    // Skips needless moves during frequent clip passes, and brings a parked widget back, since its
    // geometry then differs.
    if (w->geometry() != geometry)
        w->setGeometry(geometry);
    // A mask is in the widget's own coordinates: with the widget rectangle starting at x = 2 and
    // the visible part at x = 50, the mask starts at 48.
    const QRegion mask = visiblePart.translated(-r.topLeft());
    if (mask.isEmpty())
        w->clearMask();
    else
        w->setMask(mask);
}
