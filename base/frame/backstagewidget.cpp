/*
 * Shows widgets on a foreign surface by keeping them as children of one hidden window per host
 * window, which is embedded in a graphics scene and looked up in s_registry. Painting and focus-in
 * run syncToView(), which finds or creates that window, attaches the widget and places it at
 * m_geometry. Input flows from the send_ methods to the child under the position or with the
 * focus, while repaint areas flow back from the scene through reportChanges() to changed(). The
 * last widget to detach takes the shared window down. Event handlers may delete the objects
 * involved, so several methods guard themselves with a QPointer.
 */
#include "backstagewidget.h"
#include "backstagewidget_p.h"

#include "contextmenueventqt.h"
#include "dpihelpers.h"
#include "mouseeventqt.h"
#include "wheeleventqt.h"

#include <QtCore/QHash>
#include <QtCore/private/qcoreapplication_p.h>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/private/qapplication_p.h>

namespace {

using Registry = QHash<QWidget *, BackstageSharedWindow *>;
// Keyed by host window; created with the first shared window and freed with the last entry, so
// null means there are none.
Registry *s_registry = nullptr;

// Delivers an event as if it came from the window system.
bool sendSpontaneous(QObject *receiver, QEvent *event)
{
    // QCoreApplication::sendEvent() would reset the spontaneous flag, so it is set by hand and
    // notify() is called directly.
    QCoreApplicationPrivate::setEventSpontaneous(event, true);
    return qApp->notify(receiver, event);
}

void activateScene(QGraphicsScene *scene, bool active)
{
    // The scene counts the activations it receives. Sending one only when the state changes keeps
    // the count low enough for a single deactivation to undo it.
    if (scene == nullptr || scene->isActive() == active)
        return;
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    sendSpontaneous(scene, &event);
}

} // namespace

// ---------------------------------------------------------------------------
// The scene and the shared window

QGraphicsSceneEx::QGraphicsSceneEx(BackstageSharedWindow *window)
    : m_window(window)
{
}

bool QGraphicsSceneEx::event(QEvent *event)
{
    return QGraphicsScene::event(event);
}

BackstageSharedWindow::BackstageSharedWindow(QWidget *host)
    : QWidget(nullptr)
    , m_scene(this)
    , m_host(host)
{
    setWindowFlags(windowFlags() | Qt::BypassGraphicsProxyWidget);
    setGeometry(0, 0, 400, 200);
    m_scene.setSceneRect(0, 0, 400, 200);
    m_proxy = m_scene.addWidget(this);
    activateScene(&m_scene, true);
    // The scene reports every repainted area once the event loop has run;
    // the backstage widgets pass on the parts that concern them.
    QObject::connect(&m_scene, &QGraphicsScene::changed, &m_scene,
                     [this](const QList<QRectF> &region) { reportChanges(region); });

    if (s_registry == nullptr)
        s_registry = new Registry;
    s_registry->insert(host, this);
    host->installEventFilter(this);
    // Later changes arrive through eventFilter(), but a host that is already visible sends no Show
    // event, so its state is copied here.
    if (host->isVisible())
        show();
    if (!host->isActiveWindow())
        activateScene(&m_scene, false);
}

BackstageSharedWindow::~BackstageSharedWindow()
{
    cleanup();
}

// Runs twice when the last widget detaches: at once from detach(), so that find() no longer
// returns a window about to go, and again from the destructor, where nothing is left to undo.
void BackstageSharedWindow::cleanup()
{
    if (m_proxy != nullptr) {
        // A proxy deletes the widget it holds, which here is this very window, so it must release
        // it before being deleted itself.
        m_proxy->setWidget(nullptr);
        delete m_proxy;
        m_proxy = nullptr;
    }
    if (s_registry != nullptr) {
        // Searched by value, since m_host may already be null if the host died first.
        for (auto it = s_registry->begin(); it != s_registry->end();) {
            if (it.value() == this)
                it = s_registry->erase(it);
            else
                ++it;
        }
        if (s_registry->isEmpty()) {
            delete s_registry;
            s_registry = nullptr;
        }
    }
    if (!m_host.isNull())
        m_host->removeEventFilter(this);
}

BackstageSharedWindow *BackstageSharedWindow::find(QWidget *host)
{
    return s_registry != nullptr ? s_registry->value(host, nullptr) : nullptr;
}

int BackstageSharedWindow::count()
{
    return s_registry != nullptr ? int(s_registry->size()) : 0;
}

bool BackstageSharedWindow::event(QEvent *event)
{
    return QWidget::event(event);
}

bool BackstageSharedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Show:
            show();
            break;
        case QEvent::Hide:
            hide();
            break;
        // The backstage widgets may outlive the host, so they are unparented. The loop uses a copy
        // because detach() edits m_attached; the last call schedules the deletion of this window.
        case QEvent::Destroy: {
            const QList<BackstageWidget *> attached(m_attached.begin(), m_attached.end());
            for (BackstageWidget *widget : attached)
                widget->detach(true);
            return false;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The changed areas are compared with each widget's m_geometry as they stand. A change at (10.5,
// 0) sized 20 x 10 is widened to whole pixels, (10, 0) sized 21 x 10, and a widget at (20, 0)
// sized 100 x 30 then reports (20, 0) sized 11 x 10.
void BackstageSharedWindow::reportChanges(const QList<QRectF> &region)
{
    QRegion changed;
    for (const QRectF &rect : region)
        changed += rect.toAlignedRect();
    // A receiver may delete another backstage widget of this window.
    const QList<QPointer<BackstageWidget>> attached(m_attached.begin(), m_attached.end());
    for (const QPointer<BackstageWidget> &backstage : attached) {
        if (backstage.isNull() || backstage->widget() == nullptr)
            continue;
        const QRegion mine = changed.intersected(backstage->geometry());
        if (mine.isEmpty())
            continue;
        QList<QRectF> rects;
        for (const QRect &rect : mine)
            rects.append(QRectF(rect));
        Q_EMIT backstage->changed(rects);
    }
}

// ---------------------------------------------------------------------------

BackstageWidgetBase::BackstageWidgetBase(QWidget *viewWidget, QObject *parent)
    : QObject(parent)
    , m_viewWidget(viewWidget)
{
}

BackstageWidgetBase::~BackstageWidgetBase() = default;

BackstageWidget::BackstageWidget(QWidget *viewWidget, QObject *parent)
    : BackstageWidgetBase(viewWidget, parent)
{
}

BackstageWidget::~BackstageWidget()
{
    // Disconnecting first keeps widgetDestroyed() from running during the delete and takes the
    // widget out of its proxy and the shared window before it dies.
    QWidget *widget = m_widget;
    disconnectWidget();
    m_widget = nullptr;
    delete widget;
    if (s_registry != nullptr) {
        // A copy, because deleting a window runs cleanup(), which edits s_registry and may free
        // it.
        const QList<BackstageSharedWindow *> windows = s_registry->values();
        for (BackstageSharedWindow *window : windows) {
            if (window->m_attached.isEmpty())
                delete window;
        }
    }
}

void BackstageWidget::setWidget(QWidget *widget, const QRect &rect)
{
    if (widget == m_widget)
        return;
    if (m_widget != nullptr)
        disconnectWidget();
    m_widget = widget;
    if (m_widget != nullptr)
        connectWidget(rect);
}

void BackstageWidget::connectWidget(const QRect &rect)
{
    connect(m_widget, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
    // rect() starts at (0, 0), so an empty rect takes over the widget's size but not its position.
    m_geometry = rect.isEmpty() ? m_widget->rect() : rect;
}

void BackstageWidget::disconnectWidget()
{
    if (m_widget != nullptr)
        disconnect(m_widget, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
    m_cursorWidget = nullptr;
    m_pressWidget = nullptr;
    detach(true);
}

void BackstageWidget::widgetDestroyed()
{
    // Cleared before detach(), so that nothing there calls into the widget being destroyed.
    m_widget = nullptr;
    m_cursorWidget = nullptr;
    m_pressWidget = nullptr;
    detach(false);
}

// Needs m_widget to be set. The widget must become a child of the window before its proxy is
// created, because createProxyForChildWidget() builds on the proxy of the parent.
void BackstageWidget::attach(BackstageSharedWindow *window)
{
    m_sharedWindow = window;
    window->m_attached.insert(this);
    if (m_proxy != nullptr) {
        m_proxy->setWidget(nullptr);
        delete m_proxy;
        m_proxy = nullptr;
    }
    m_widget->setParent(window);
    m_proxy = window->m_proxy->createProxyForChildWidget(m_widget);
}

void BackstageWidget::detach(bool widgetAlive)
{
    BackstageSharedWindow *window = m_sharedWindow;
    if (window == nullptr)
        return;
    window->m_attached.remove(this);
    if (m_proxy != nullptr) {
        if (widgetAlive) {
            m_proxy->setWidget(nullptr);
            delete m_proxy;
        } else {
            // The proxy would delete the widget that is being destroyed; it
            // lets go of it on its own when the destruction is announced.
            m_proxy->deleteLater();
        }
        m_proxy = nullptr;
    }
    if (widgetAlive && m_widget != nullptr)
        m_widget->setParent(nullptr);
    m_sharedWindow = nullptr;
    // Leaves the registry at once but is deleted later, because this may run inside the window's
    // own event filter.
    if (window->m_attached.isEmpty()) {
        window->cleanup();
        window->deleteLater();
    }
}

QWidget *BackstageWidget::sharedWindow() const
{
    return m_sharedWindow;
}

QGraphicsScene *BackstageWidget::scene() const
{
    return m_sharedWindow != nullptr ? &m_sharedWindow->m_scene : nullptr;
}

// The host is looked up anew on each call, so when the view has moved to another top-level window,
// the widget follows into the shared window of that one.
void BackstageWidget::syncToView()
{
    if (m_widget == nullptr || m_viewWidget.isNull())
        return;
    QWidget *host = m_viewWidget->window();
    BackstageSharedWindow *window = BackstageSharedWindow::find(host);
    if (window == nullptr)
        window = new BackstageSharedWindow(host);
    bool attached = false;
    if (window != m_sharedWindow) {
        detach(true);
        attach(window);
        attached = true;
    }
    // Grows only: a 400 x 200 window becomes 500 x 200 for a widget of 500 x 30 and stays so.
    const QSize size = window->size().expandedTo(m_geometry.size());
    if (size != window->size())
        window->resize(size);
    // An unchanged geometry leaves the widget's visibility alone. After an attach the rest must
    // still run, since setParent() hides the widget.
    if (m_widget->geometry() == m_geometry && !attached)
        return;
    m_widget->setGeometry(m_geometry);
    const bool visible = m_geometry.width() != 0 && m_geometry.height() != 0;
    m_widget->setVisible(visible);
    m_widget->setAttribute(Qt::WA_Mapped, visible);
}

void BackstageWidget::activate()
{
    activateScene(scene(), true);
}

void BackstageWidget::deactivate()
{
    activateScene(scene(), false);
}

void BackstageWidget::paintContent(QPainter &painter)
{
    if (m_widget == nullptr)
        return;
    syncToView();
    if (painter.opacity() == 0)
        return;
    const QPoint o = m_widget->pos();
    QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect()
                                       : QRect(0, 0, painter.device()->width(), painter.device()->height());
    // For a widget at (100, 0) sized 200 x 30 and a clip at (50, 0) sized 100 x 30, the overlap is
    // (100, 0) sized 50 x 30, which becomes (0, 0) sized 50 x 30 in widget coordinates.
    area = area.intersected(m_widget->geometry()).translated(-o);
    if (area.isEmpty())
        return;
    const QRegion region(area);
    painter.save();
    painter.translate(o);
    painter.setClipRegion(region, Qt::IntersectClip);
    // render() puts the region's top left at the given offset, so area.topLeft() keeps the pixels
    // in place. DrawChildren alone leaves out the window background.
    m_widget->render(&painter, area.topLeft(), region, QWidget::DrawChildren);
    painter.restore();
}

QWidget *BackstageWidget::findWidgetByPos(const QPoint &pos) const
{
    if (m_widget == nullptr || !m_geometry.contains(pos))
        return nullptr;
    QWidget *child = m_widget->childAt(pos - m_geometry.topLeft());
    return child != nullptr ? child : m_widget;
}

// With m_geometry at (100, 0) and a child at (10, 5) inside the widget, the host position (115, 8)
// becomes (5, 3) in the child.
QPoint BackstageWidget::toLocal(QWidget *target, const QPoint &viewPos) const
{
    const QPoint offset = target == m_widget ? QPoint(0, 0) : target->mapTo(m_widget, QPoint(0, 0));
    return viewPos - (offset + m_geometry.topLeft());
}

void BackstageWidget::checkCursor(const QPoint &pos)
{
    m_cursorWidget = nullptr;
    // Climbs from the child under the position and stops at m_widget, so a cursor set on the
    // shared window is not considered.
    for (QWidget *w = findWidgetByPos(pos); w != nullptr; w = w == m_widget ? nullptr : w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetCursor)) {
            m_cursorWidget = w;
            break;
        }
    }
}

QCursor BackstageWidget::cursor() const
{
    if (m_cursorWidget != nullptr)
        return m_cursorWidget->cursor();
    return QCursor(Qt::ForbiddenCursor);
}

// Remembers who took the press, so that moves and the release reach that widget even after the
// pointer has left it. A further press with another target or button set, such as right added to
// left, drops the record.
void BackstageWidget::updateMousePressWidget(QWidget *widget, Qt::MouseButtons buttons)
{
    if (m_pressWidget == nullptr) {
        m_pressWidget = widget;
        m_pressButtons = buttons;
    } else if (m_pressWidget != widget || m_pressButtons != buttons) {
        m_pressWidget = nullptr;
        m_pressButtons = {};
    }
}

// Both the leave and the enter handlers may delete this object or the entered widget, so
// m_hoverWidget is written only if this object survives, and becomes null if the widget did not.
void BackstageWidget::dispatchEnterLeave(QWidget *enter, const QPointF &globalPos)
{
    const QPointer<BackstageWidget> self(this);
    const QPointer<QWidget> entered(enter);
    QApplicationPrivate::dispatchEnterLeave(enter, m_hoverWidget, globalPos);
    if (!self.isNull())
        m_hoverWidget = entered;
}

void BackstageWidget::send_mousePressEvent(QMouseEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // Moves the shared window to the screen position of the host's origin, so that global
    // positions computed by the children match the screen. A press at (20, 10) with global
    // position (500, 300) gives (480, 290).
    setGlobalPos(event->globalPosition() - QPointF(p));
    QWidget *target = findWidgetByPos(p);
    if (target == nullptr)
        return;
    updateMousePressWidget(target, event->buttons());
    MouseEventQt copy(*event, toLocal(target, p));
    copy.accept();
    sendSpontaneous(target, &copy);
    event->setAccepted(copy.isAccepted());
}

void BackstageWidget::send_mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    setGlobalPos(event->globalPosition() - QPointF(p));
    QWidget *target = findWidgetByPos(p);
    if (target == nullptr)
        return;
    MouseEventQt copy(*event, toLocal(target, p));
    copy.accept();
    sendSpontaneous(target, &copy);
    event->setAccepted(copy.isAccepted());
}

void BackstageWidget::send_mouseMoveEvent(QMouseEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // A changed button set ends the hold: after a left press and release, the next move carries no
    // button while m_pressButtons still has the left one.
    if (m_pressWidget != nullptr && m_pressButtons != event->buttons()) {
        m_pressWidget = nullptr;
        m_pressButtons = {};
    }
    QPointer<QWidget> target = m_pressWidget != nullptr ? m_pressWidget.data() : findWidgetByPos(p);
    // Handlers of the events sent below may delete this object (with the
    // window that owns it, or by taking the widget out of the caption).
    const QPointer<BackstageWidget> self(this);
    dispatchEnterLeave(target, event->globalPosition());
    if (self.isNull())
        return;
    if (!target.isNull()) {
        MouseEventQt copy(*event, toLocal(target, p));
        // Starts out ignored, unlike a press, so the move counts as handled only if a receiver
        // accepts it.
        copy.ignore();
        sendSpontaneous(target, &copy);
        event->setAccepted(copy.isAccepted());
        if (self.isNull())
            return;
    }
    checkCursor(p);
}

void BackstageWidget::send_mouseReleaseEvent(QMouseEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        m_pressWidget = nullptr;
        return;
    }
    const QPoint p = event->position().toPoint();
    setGlobalPos(event->globalPosition() - QPointF(p));
    QWidget *under = findWidgetByPos(p);
    QPointer<QWidget> target = m_pressWidget != nullptr ? m_pressWidget.data() : under;
    // A clicked() handler may delete this object: with the window, or by
    // taking the widget out of the caption.
    const QPointer<BackstageWidget> self(this);
    if (!target.isNull()) {
        MouseEventQt copy(*event, toLocal(target, p));
        copy.accept();
        sendSpontaneous(target, &copy);
        event->setAccepted(copy.isAccepted());
        if (self.isNull())
            return;
    }
    // The handler may have destroyed the widget but not this object. Hover goes by position again,
    // whoever held the press.
    if (m_widget != nullptr)
        dispatchEnterLeave(findWidgetByPos(p), event->globalPosition());
    if (self.isNull())
        return;
    checkCursor(p);
}

void BackstageWidget::send_mouseOverEvent(const QPoint &pos)
{
    m_pressWidget = nullptr;
    if (m_widget == nullptr)
        return;
    const QPoint cursor = orv_cursor(m_viewWidget);
    setGlobalPos(QPointF(cursor - pos));
    if (!m_widget->isEnabled())
        return;
    const QPointer<BackstageWidget> self(this);
    dispatchEnterLeave(findWidgetByPos(pos), QPointF(cursor));
    if (self.isNull())
        return;
    checkCursor(pos);
}

void BackstageWidget::send_mouseOutEvent(const QPoint &pos)
{
    m_pressWidget = nullptr;
    if (m_widget == nullptr || !m_widget->isEnabled())
        return;
    const QPointer<BackstageWidget> self(this);
    dispatchEnterLeave(nullptr, QPointF(-1, -1));
    if (self.isNull())
        return;
    m_hoverWidget = nullptr;
    checkCursor(pos);
}

void BackstageWidget::send_wheelEvent(QWheelEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    QWidget *target = findWidgetByPos(p);
    if (target == nullptr)
        return;
    WheelEventQt copy(*event, toLocal(target, p));
    copy.accept();
    QCoreApplication::sendEvent(target, &copy);
    event->setAccepted(copy.isAccepted());
}

// The child that last took the focus within the widget, even if it lacks the keyboard focus now.
// Callers check m_widget first.
QWidget *BackstageWidget::keyTarget() const
{
    QWidget *focus = m_widget->focusWidget();
    return focus != nullptr ? focus : m_widget;
}

void BackstageWidget::send_keyPressEvent(QKeyEvent *event, const QPoint &globalOrigin)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    setGlobalPos(QPointF(globalOrigin));
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool modified = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    // Tab with Ctrl or Alt counts as an ordinary key. Otherwise it goes to the widget itself,
    // where QWidget::event() turns it into a focus change.
    if (!tab || modified) {
        sendSpontaneous(keyTarget(), event);
        return;
    }
    QWidget *before = m_widget->focusWidget();
    const QPointer<BackstageWidget> self(this);
    sendSpontaneous(m_widget, event);
    // Focus that stayed put inside the widget lets the host move it on.
    if (!self.isNull() && m_widget != nullptr && m_widget->focusWidget() == before)
        event->ignore();
}

void BackstageWidget::send_keyReleaseEvent(QKeyEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    sendSpontaneous(keyTarget(), event);
}

void BackstageWidget::send_inputMethodEvent(QInputMethodEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    sendSpontaneous(keyTarget(), reinterpret_cast<QEvent *>(event));
}

void BackstageWidget::send_shortcutEvent(QKeyEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    // The focus target is asked first; if it accepts, as a line edit may for its own editing keys,
    // no action is searched for.
    event->ignore();
    const QPointer<BackstageWidget> self(this);
    sendSpontaneous(keyTarget(), event);
    if (!self.isNull() && !event->isAccepted())
        tryShortcut(event);
}

void BackstageWidget::send_shortcutOverrideEvent(QKeyEvent *event)
{
    send_shortcutEvent(event);
}

bool BackstageWidget::tryShortcut(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_Alt)
        return false;
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return false;
    }
    const QKeySequence sequence(QKeyCombination(event->modifiers(), Qt::Key(key)));
    if (sequence.isEmpty())
        return false;
    // findChildren() leaves out the widget itself, so only actions of its descendants count. The
    // first match wins, and only the primary shortcut of an action is compared.
    const QList<QWidget *> widgets = m_widget->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QList<QAction *> actions = widget->actions();
        for (QAction *action : actions) {
            if (!action->isEnabled() || action->shortcutContext() != Qt::WindowShortcut)
                continue;
            if (action->shortcut() == sequence) {
                // The handler may delete widgets of this list, so the search ends here without
                // touching them again.
                action->activate(QAction::Trigger);
                event->accept();
                return true;
            }
        }
    }
    return false;
}

void BackstageWidget::send_focusInEvent(Qt::FocusReason reason)
{
    if (m_widget == nullptr)
        return;
    syncToView();
    keyTarget()->setFocus(reason);
}

void BackstageWidget::send_focusOutEvent(Qt::FocusReason reason)
{
    if (m_widget == nullptr)
        return;
    // When only the window loses activation, the focused child is kept for the return. Otherwise
    // the focus moves up to the widget, so the next focus-in starts there and not at the child
    // last used.
    if (reason != Qt::ActiveWindowFocusReason) {
        QWidget *focus = m_widget->focusWidget();
        if (focus != nullptr && focus != m_widget)
            m_widget->setFocus(Qt::OtherFocusReason);
    }
    if (QGraphicsScene *s = scene())
        s->setFocusItem(nullptr, reason);
}

void BackstageWidget::send_contextMenuEvent(QContextMenuEvent *event)
{
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        event->ignore();
        return;
    }
    QWidget *target = findWidgetByPos(event->pos());
    if (target == nullptr)
        return;
    ContextMenuEventQt copy(*event, toLocal(target, event->pos()));
    // Ignored at first, so that the host learns of a request nobody handled.
    copy.ignore();
    sendSpontaneous(target, &copy);
    event->setAccepted(copy.isAccepted());
}

bool BackstageWidget::hasFocusItem() const
{
    return m_widget != nullptr && m_widget->hasFocus();
}

QVariant BackstageWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_widget == nullptr)
        return QVariant();
    return keyTarget()->inputMethodQuery(query);
}

bool BackstageWidget::isInputMethodSupported() const
{
    return m_widget != nullptr && m_widget->testAttribute(Qt::WA_InputMethodEnabled);
}

// Moves the shared window once the widget is attached. Without a native window the call has no
// effect.
void BackstageWidget::setGlobalPos(const QPointF &origin) const
{
    if (m_widget == nullptr)
        return;
    QWidget *top = m_widget->window();
    if (top->windowHandle() == nullptr)
        return;
    top->move(origin.toPoint());
}
