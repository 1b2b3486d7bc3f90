// The title bar whose caption and frame Qt paints inside the window: the
// window loses the window system's frame, paints its client part through a
// clipped copy of each paint event, and the title bar paints the rest.
#include "windowtitlebar_p.h"

#include "dpihelpers.h"
#include "nativehelpers_p.h"
#include "nativewindowhelpers_p.h"

#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <climits>
#include <cmath>

// Runs a window without the system's frame and takes over its events to supply caption, moving and
// sizing. eventFilter is the entry point: a paint event is split into client part and frame, size
// and state changes refresh margins and layout, and mouse events go through filterMouseEvent.
// install makes the window frameless before the base class attaches to the native window, and
// uninstall undoes this in reverse. m_changingFlags, m_reinstalling and m_forwardingPaint mark
// work in progress, so that the events it causes are not handled as new ones.
WindowTitleBarPrivateQt::WindowTitleBarPrivateQt() = default;

WindowTitleBarPrivateQt::~WindowTitleBarPrivateQt()
{
    if (m_window != nullptr) {
        setFlag(VisibleRequested, false);
        if (!m_windowDestroyed)
            delete m_extendedView.data();
        removeApplicationFilter();
        // The frame may have been removed without the installation having succeeded, so either
        // sign leads to uninstall. It has to happen here, as this class's version can no longer
        // run from the base destructor.
        if (testFlag(Installed) || m_addedFrameless)
            uninstall();
        m_window = nullptr;
    }
}

void WindowTitleBarPrivateQt::updateRegion(const QRegion &region)
{
    if (m_window == nullptr || m_windowDestroyed)
        return;
    const int x = int(maximizedMargins().left());
    // A visible overlay paints the caption in place of the window, so the update must go to
    // whichever of the two does the painting.
    QWidget *target = (!m_extendedView.isNull() && m_extendedView->isVisible()) ? static_cast<QWidget *>(m_extendedView.data())
                                                                                 : m_window;
    for (const QRect &rect : region)
        target->update(rect.translated(x, x));
}

bool WindowTitleBarPrivateQt::isActive() const
{
    return m_window != nullptr && !m_windowDestroyed && m_window->isActiveWindow();
}

void WindowTitleBarPrivateQt::showSystemMenu(const QPoint &globalPos)
{
    if (m_window == nullptr || m_windowDestroyed)
        return;
    showNativeSystemMenu(m_window, globalPos);
}

QPointF WindowTitleBarPrivateQt::mapFromGlobal(const QPointF &pos) const
{
    if (m_window == nullptr)
        return pos;
    return m_window->mapFromGlobal(pos);
}

QPointF WindowTitleBarPrivateQt::mapToGlobal(const QPointF &pos) const
{
    if (m_window == nullptr)
        return pos;
    return m_window->mapToGlobal(pos);
}

// Moves a point from client to window coordinates: with margins of 4 and 30, (10, 10) becomes (14,
// 40).
QPointF WindowTitleBarPrivateQt::mapFromClient(const QPointF &pos) const
{
    return pos + QPointF(m_frameMargins.left(), m_frameMargins.top());
}

QMarginsF WindowTitleBarPrivateQt::systemFrameMargins() const
{
    if (m_window == nullptr)
        return QMarginsF();
    // The native margins come in device pixels and are converted to Qt's logical units for this
    // window.
    return QMarginsF(orv_fromNativeDPI(orv_getWindowFrameMargings(m_window), m_window));
}

// Returns true when the size was already known, and false after a change or without a window.
bool WindowTitleBarPrivateQt::updateWindowSize()
{
    if (m_window == nullptr)
        return false;
    const QSizeF size(m_window->size());
    if (size == m_windowSize)
        return true;
    setWindowSize(size);
    return false;
}

void WindowTitleBarPrivateQt::updateWindowState(bool updateMargins)
{
    if (m_window == nullptr)
        return;
    // The flags are compared with this copy below, to see whether the state has changed at all.
    const quint32 before = m_flags;
    const Qt::WindowStates state = m_window->windowState();
    setFlag(Maximized, state.testFlag(Qt::WindowMaximized));
    setFlag(Minimized, state.testFlag(Qt::WindowMinimized));
    setFlag(FullScreen, state.testFlag(Qt::WindowFullScreen));
    // Comes after the state flags, since the layout it may start reads them.
    updateWindowSize();
    // The margins depend on the full-screen state too: a change of it needs
    // them even when no resize follows.
    const bool fullScreenChanged = ((before ^ m_flags) & FullScreen) != 0;
    if (updateMargins || fullScreenChanged)
        updateContentsMargins();
    if ((before != m_flags || updateMargins) && !m_windowDestroyed)
        updateLayout();
}

void WindowTitleBarPrivateQt::updateStyle()
{
    WindowTitleBarPrivate::updateStyle();
}

bool WindowTitleBarPrivateQt::filterMouseEvent(QObject *watched, QEvent *event)
{
    // A press on the caption has only been noted; the move begins here, once the pointer has gone
    // far enough.
    if (m_movePending && m_window != nullptr && watched == m_window->windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            // The button was released without an event reaching this filter, so the drag is given
            // up.
            if (!(me->buttons() & Qt::LeftButton)) {
                m_movePending = false;
                break;
            }
            // Small movements are swallowed and start nothing: with a distance of 10, a shift of
            // (6, 3) adds up to 9 and still counts as a click.
            if ((me->globalPosition() - m_movePressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            // Cleared before the move starts, so that mouse moves arriving during it do not start
            // a second one.
            m_movePending = false;
            // The move starts from the point of the press, not from where the threshold was
            // passed, so the window keeps its place under the pointer.
            const QPoint anchor = m_movePressPos.toPoint();
            // A slot or the move itself may destroy or change the window; the pressed state is
            // touched only if it is still the same one.
            QPointer<QWidget> window(m_window);
            if (m_captionDragDelegated && m_owner != nullptr)
                Q_EMIT m_owner->captionDragStarted(anchor);
            else
                sendSystemCommand(m_window, SystemCommand::MoveFromCaption, anchor, false);
            if (!window.isNull() && window == m_window)
                setPressedSubControl(0);
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
            m_movePending = false;
            break;
        default:
            break;
        }
    }
    return WindowTitleBarPrivate::filterMouseEvent(watched, event);
}

void WindowTitleBarPrivateQt::setWindowFlagsGuarded(Qt::WindowFlags flags)
{
    // Changing the flags may replace the native window and hides the window;
    // the window-id changes that follow are our own.
    const QRect geometry = m_window->geometry();
    const bool visible = m_window->isVisible();
    // The filter is put back only if it was there before, and stays out while the flags change so
    // that the hide and show are not handled as the user's.
    const bool filter = m_filterInstalled;
    removeApplicationFilter();
    m_changingFlags = true;
    m_window->setWindowFlags(flags);
    m_window->setGeometry(geometry);
    if (visible)
        m_window->show();
    m_changingFlags = false;
    if (filter)
        installApplicationFilter();
}

// Removes the system's frame by one of three ways: directly before the native window exists,
// queued during a window-id change, or guarded otherwise.
void WindowTitleBarPrivateQt::ensureFrameless()
{
    if (m_window == nullptr || m_windowDestroyed || m_changingFlags)
        return;
    const Qt::WindowFlags flags = m_window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return;
    // Set only when the flag was missing, so restoreFrame does not give a frame to a window that
    // the application made frameless itself.
    m_addedFrameless = true;
    if (!m_window->testAttribute(Qt::WA_WState_Created)) {
        // Before the native window exists the flag costs nothing.
        m_changingFlags = true;
        m_window->setWindowFlags(flags | Qt::FramelessWindowHint);
        m_changingFlags = false;
        return;
    }
    if (m_reinstalling) {
        // Within a window-id change the native window is being made: change
        // the flags once that is over, not inside it.
        QPointer<QWidget> window(m_window);
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                // By the time the queued call runs, the window may be gone or replaced, or the
                // title bar hidden, so each is checked again.
                if (window.isNull() || window != m_window || !testFlag(VisibleRequested))
                    return;
                if (!m_window->windowFlags().testFlag(Qt::FramelessWindowHint))
                    setWindowFlagsGuarded(m_window->windowFlags() | Qt::FramelessWindowHint);
                if (!testFlag(Installed) && install())
                    updateStyle();
            },
            Qt::QueuedConnection);
        return;
    }
    setWindowFlagsGuarded(flags | Qt::FramelessWindowHint);
}

void WindowTitleBarPrivateQt::restoreFrame()
{
    if (!m_addedFrameless)
        return;
    // Cleared first, so that a second call has nothing left to undo.
    m_addedFrameless = false;
    if (m_window == nullptr || m_windowDestroyed)
        return;
    const Qt::WindowFlags flags = m_window->windowFlags();
    if (!flags.testFlag(Qt::FramelessWindowHint))
        return;
    if (!m_window->testAttribute(Qt::WA_WState_Created)) {
        m_changingFlags = true;
        m_window->setWindowFlags(flags & ~Qt::FramelessWindowHint);
        m_changingFlags = false;
        return;
    }
    setWindowFlagsGuarded(flags & ~Qt::FramelessWindowHint);
}

bool WindowTitleBarPrivateQt::install()
{
    if (testFlag(Installed))
        return true;
    if (m_window == nullptr || m_windowDestroyed)
        return false;
    // Must come first: it may replace the native window, whose handle the base class checks and
    // connects to.
    ensureFrameless();
    if (!WindowTitleBarPrivate::install())
        return false;

    m_windowFlags = m_window->windowFlags();
    const QRect geometry = m_window->windowHandle()->geometry();
    const bool visible = m_window->isVisible();
    removeApplicationFilter();
    // Hover and mouse tracking deliver moves without a pressed button, which the caption needs to
    // light up its buttons.
    m_window->setAttribute(Qt::WA_Hover);
    m_window->setAttribute(Qt::WA_MouseTracking);
    if (m_window->windowHandle() != nullptr)
        m_window->windowHandle()->setGeometry(geometry);
    if (visible && !m_window->isVisible())
        m_window->show();
    installApplicationFilter();
    return true;
}

void WindowTitleBarPrivateQt::uninstall()
{
    WindowTitleBarPrivate::uninstall();
    if (m_window != nullptr) {
        // Forgotten so that the next updateWindowSize sees a change and lays out again, even at
        // the same size.
        m_windowSize = QSizeF();
        if (!m_windowDestroyed) {
            const bool filter = m_filterInstalled;
            removeApplicationFilter();
            const bool visible = m_window->isVisible();
            m_window->setAttribute(Qt::WA_Hover, false);
            m_window->setAttribute(Qt::WA_MouseTracking, false);
            m_window->clearMask();
            // A window-id change reinstalls at once: the frame stays off.
            if (!m_reinstalling)
                restoreFrame();
            if (visible && !m_window->isVisible())
                m_window->show();
            if (filter)
                installApplicationFilter();
        }
    }
    m_windowFlags = Qt::WindowFlags();
}

// Returns true when the press is used up. Area 9 is the caption, where a double click toggles
// maximizing or is passed on to the owner; a press elsewhere can start sizing.
bool WindowTitleBarPrivateQt::handleNonClientPress(Qt::MouseButton button, const QPointF &globalPos, int area)
{
    if (button != Qt::LeftButton || m_window == nullptr)
        return false;
    if (isDoubleClick(m_clickTimer, m_lastPressPos, globalPos)) {
        if (area == 9 && m_captionDragDelegated && m_owner != nullptr) {
            // The first click of the pair had noted a possible move, which must not start after
            // the double click.
            m_movePending = false;
            Q_EMIT m_owner->captionDoubleClicked();
            return true;
        }
        if (area == 9) {
            if (m_window->isMaximized())
                m_window->showNormal();
            else
                m_window->showMaximized();
            return true;
        }
        return false;
    }
    if (area == 9) {
        // Only noted here; filterMouseEvent starts the move later, so that a plain click or a
        // double click does not drag the window.
        m_movePending = true;
        m_movePressPos = globalPos;
        return true;
    }
    // Sizing: the window system where it offers it, else our own loop,
    // which returns when the mouse is released.
    const int command = systemCommandForArea(m_window, false, area);
    if (command == -1)
        return false;
    const auto clamp = [](double v) { return int(qBound(double(INT_MIN), std::round(v), double(INT_MAX))); };
    QPointer<QWidget> window(m_window);
    sendSystemCommand(m_window, command, QPoint(clamp(globalPos.x()), clamp(globalPos.y())), false);
    // The window may have been closed or changed during the sizing, so the pressed state is reset
    // only if it is still there.
    if (window.isNull() || window != m_window)
        return true;
    setPressedSubControl(0);
    return true;
}

void WindowTitleBarPrivateQt::paintWindow(QPaintEvent *event)
{
    const QRect client = clientRect().toRect();
    // The window gets its paint event cut to the client rectangle, and the caption and border are
    // painted afterwards in this function.
    PaintEventQt copy(event->region().intersected(client));
    copy.setAccepted(false);
    // Tells eventFilter to let the copy through; without it the copy would be split again without
    // end.
    m_forwardingPaint = true;
    QCoreApplication::sendEvent(m_window, &copy);
    m_forwardingPaint = false;
    // The overlay paints the caption in this case, above the window's contents.
    if (extendViewIntoTitleBar())
        return;
    const QRegion r = nonClientRegion().intersected(event->region());
    if (r.isEmpty())
        return;
    QPainter painter(m_window);
    const QPainter::CompositionMode mode = painter.compositionMode();
    // The old pixels are cleared first, or a translucent caption would grow denser with each
    // repaint.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect &rect : r)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(mode);
    painter.setClipRegion(r, Qt::ReplaceClip);
    paintFrameArea(&painter, 0);
}

bool WindowTitleBarPrivateQt::eventFilter(QObject *watched, QEvent *event)
{
    FilterDepthGuard depth(this);
    // Noted before the handling, to tell a window that died in it from one that was not there to
    // begin with.
    const bool hadWindow = m_window != nullptr && !m_windowDestroyed;
    if (testFlag(Installed) && m_window != nullptr && watched == m_window && !m_windowDestroyed) {
        switch (event->type()) {
        case QEvent::Paint:
            if (m_forwardingPaint)
                return false;
            // A paint event can come before the size is known here, so it is brought up to date
            // before the client part is computed.
            updateWindowSize();
            paintWindow(static_cast<QPaintEvent *>(event));
            return true;
        case QEvent::Resize:
            updateWindowState(true);
            break;
        case QEvent::WindowStateChange:
            // Passing false leaves the margins alone unless full screen was entered or left, as a
            // resize event covers the other cases.
            updateWindowState(false);
            break;
        case QEvent::WindowActivate:
            activationChanged(true);
            break;
        case QEvent::WindowDeactivate:
            activationChanged(false);
            break;
        default:
            break;
        }
    }
    if (testFlag(Installed) && filterMouseEvent(watched, event))
        return true;
    // The window died within the handling (a nested loop ran): its event
    // must go no further.
    if (hadWindow && (m_window == nullptr || m_windowDestroyed))
        return true;
    return WindowTitleBarPrivate::eventFilter(watched, event);
}
