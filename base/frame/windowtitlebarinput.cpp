// The input side of the title bar: which frame area and caption button lie
// under a point, hover, press and cursor tracking, the mouse handlers, the
// button actions and the application-wide event filter.
#include "windowtitlebar_p.h"

#include "backstagewidget.h"
#include "dpihelpers.h"
#include "mouseeventqt.h"
#include "styleoptionwindowtitlebar.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QStyleHints>
#include <QtGui/QWindow>
#include <QtGui/qpa/qplatformtheme.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/QApplication>

#include <climits>
#include <cmath>

namespace {

// Whether context menus open on release rather than on press.
QEvent::Type contextMenuTrigger()
{
    // The lambda runs once, at the first call, and its result is kept for the life of the process,
    // so a later change of the theme hint goes unnoticed. Without a platform theme the answer is
    // the press.
    static const QEvent::Type type = [] {
        const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
        const bool onRelease
            = theme != nullptr && theme->themeHint(QPlatformTheme::ContextMenuOnMouseRelease).toBool();
        return onRelease ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
    }();
    return type;
}

// Climbs from the watched object through its parent windows and counts the window itself as a
// match. An object that is not a QWindow fails the cast and gives false at once. QWindow::parent()
// leaves out transient parents, so a dialog that merely belongs to the window does not match.
bool isUnderWindow(QObject *watched, QWindow *window)
{
    auto *w = qobject_cast<QWindow *>(watched);
    while (w != nullptr) {
        if (w == window)
            return true;
        w = w->parent();
    }
    return false;
}

} // namespace

// Returns 0 for no frame area, 1 to 8 for the resize band and 9 for the rest of the caption. The
// band codes run clockwise from the left edge: 1 left, 2 top left, 3 top, 4 top right, 5 right, 6
// bottom right, 7 bottom, 8 bottom left. cursorForArea and the range checks on m_area rely on this
// numbering.
int WindowTitleBarPrivate::hitTestArea(const QPointF &pos) const
{
    if (m_window == nullptr)
        return 0;
    const double w = m_windowSize.width();
    const double h = m_windowSize.height();
    if (!QRectF(0, 0, w, h).contains(pos))
        return 0;
    // A width of 0 means no resize band. It stays 0 for a maximized, full-screen or fixed-size
    // window; all eight rectangles below are then empty and skipped, and only the caption test at
    // the end counts.
    double c = 0;
    if (!isMaximized() && !isFullScreen() && isResizable()) {
        const double least = double(orv_DPIScaled(5, m_window));
        const double f = qMax(least, systemFrameMargins().left());
        // The frame plus a grip of a few pixels beside it; the system's
        // (invisible) frame margins are no reason to take more of the caption.
        const double grip = qMin(double(orv_DPIScaled(4, m_window)), 6.0);
        // Worked example with scaled values of 5 and 4, a left system margin of 8 and an effective
        // border of 1: f is 8 and grip 4. Without glow, c = max(5, min(8, 1 + 4)) = 5. With glow
        // and a border thickness of 3, c = min(min(3, 8), 5) = 3, since there the lower bound of 5
        // does not apply to the result.
        if (hasGlow()) {
            // The glow windows outside take the drag; inside, the frame only.
            c = qMin(qMin(m_borderThickness, f), effectiveBorderThickness() + grip);
        } else {
            // Without glow windows the band is all there is to grab: a few
            // pixels, also where the client reaches the window's edge.
            c = qMax(least, qMin(f, effectiveBorderThickness() + grip));
        }
    }
    // Clockwise from the top left corner, in the same order as codes below; the two arrays must be
    // changed together. The edge strips leave out the corners, so a corner point gets its diagonal
    // code.
    const QRectF areas[] = {
        QRectF(0, 0, c, c),         QRectF(c, 0, w - 2 * c, c),         QRectF(w - c, 0, c, c),
        QRectF(w - c, c, c, h - 2 * c), QRectF(w - c, h - c, c, c),     QRectF(c, h - c, w - 2 * c, c),
        QRectF(0, h - c, c, c),     QRectF(0, c, c, h - 2 * c),
    };
    static const int codes[] = { 2, 3, 4, 5, 6, 7, 8, 1 };
    // Half-open, so that the areas do not overlap and the band is c wide.
    auto inside = [&pos](const QRectF &r) {
        return pos.x() >= r.left() && pos.x() < r.right() && pos.y() >= r.top() && pos.y() < r.bottom();
    };
    for (int i = 0; i < 8; ++i) {
        if (areas[i].isEmpty() || !inside(areas[i]))
            continue;
        // A caption button under the band is pressed, not the frame.
        const int sc = int(hitTestSubControl(pos));
        // The label is let through to the band code, so the window can still be resized along the
        // top edge above the caption text. This asks hitTestSubControl and not hitTest, which
        // would call back into this function.
        if (sc != QStyle::SC_None && sc != QStyle::SC_TitleBarLabel)
            return 9;
        return codes[i];
    }
    return isNonClientArea(pos) ? 9 : 0;
}

// Area and control under a point in one call; area may be null. Outside every frame area the
// control is SC_None, even where a style would report one. Inside the resize band the control is
// still looked up, so a band code can come together with the label.
QStyle::SubControl WindowTitleBarPrivate::hitTest(const QPointF &pos, int *area) const
{
    const int a = hitTestArea(pos);
    if (area != nullptr)
        *area = a;
    return a != 0 ? hitTestSubControl(pos) : QStyle::SC_None;
}

// Looks only at the controls and ignores the resize band. In a styled frame the style decides;
// otherwise the icon is tried before the label, and what neither covers is left to nativeHitTest,
// which finds nothing here.
QStyle::SubControl WindowTitleBarPrivate::hitTestSubControl(const QPointF &pos) const
{
    if (m_window == nullptr)
        return QStyle::SC_None;
    if (isStyledFrame()) {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(&option);
        return m_window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos.toPoint(), m_window);
    }
    if (subControlRect(QStyle::SC_TitleBarSysMenu).contains(pos))
        return QStyle::SC_TitleBarSysMenu;
    if (QRectF(m_labelRect).contains(pos))
        return QStyle::SC_TitleBarLabel;
    return nativeHitTest(pos);
}

QStyle::SubControl WindowTitleBarPrivate::nativeHitTest(const QPointF &) const
{
    return QStyle::SC_None;
}

// In window coordinates. With a styled frame the style lays out every control. With a native frame
// only the icon and the label have a rectangle and the rest come back empty, so repainting through
// this function covers no native buttons.
QRectF WindowTitleBarPrivate::subControlRect(QStyle::SubControl subControl) const
{
    if (m_window == nullptr)
        return QRectF();
    if (isStyledFrame()) {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(&option);
        return QRectF(m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, subControl, m_window));
    }
    // The native caption layout: icon, then label, with the buttons on the
    // side the system puts them.
    const double b = effectiveBorderThickness();
    const double t = effectiveTitleHeight();
    // Starts at the left border and ends at the window's right edge, since the width is reduced by
    // that same border.
    QRectF r(b, 0, m_windowSize.width() - b, t);
    const QRectF buttons = m_systemButtonsRect;
    // The buttons are on the side with the smaller gap. With a width of 800 and a border of 4,
    // buttons from 700 to 800 leave 696 on the left and 0 on the right, so they count as right;
    // buttons from 4 to 100 leave 0 and 700 and count as left.
    const bool buttonsLeft = !buttons.isEmpty() && (buttons.left() - r.left()) < (r.right() - buttons.right());
    const double iconWidth = (m_systemButtons & WindowTitleBar::SysMenuButton)
        ? m_window->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_window) + 4
        : 0;
    switch (subControl) {
    case QStyle::SC_TitleBarSysMenu:
        // setTop moves the top edge alone, so the height shrinks. With a border of 8 and a title
        // height of 30 the icon spans 8 to 30 when maximized and 5 to 30 otherwise.
        r.setTop(r.top() + (isMaximized() ? b : qMin(b, 5.0)));
        if (buttonsLeft)
            r.setLeft(buttons.right());
        // Has to follow setLeft, which keeps the right edge and so changes the width.
        r.setWidth(iconWidth);
        return r;
    case QStyle::SC_TitleBarLabel:
        r.setTop(r.top() + b);
        if (buttonsLeft) {
            // Buttons, icon, label from left to right: with the buttons ending at 100 and an icon
            // width of 20, the label runs from 120 to the window's right edge. In the other layout
            // it stops where the buttons begin.
            r.setLeft(buttons.right() + iconWidth);
        } else {
            r.setLeft(r.left() + iconWidth);
            if (!buttons.isEmpty())
                r.setRight(buttons.left());
        }
        return r;
    default:
        return QRectF();
    }
}

// Rebuilds the bounding rectangle of the visible caption buttons, which the native layout in
// subControlRect uses to place icon and label. It is cleared first, so a window that is gone or
// shows no buttons leaves it empty.
void WindowTitleBarPrivate::updateSystemButtonsRect()
{
    m_systemButtonsRect = QRectF();
    if (m_window == nullptr || m_windowDestroyed)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(&option);
    const QStyle::SubControls s = option.subControls;
    const Qt::WindowFlags f = option.titleBarFlags;
    // The option's state is an int that can carry the style's active bit beside the window states;
    // that bit is no window state and is taken out before the conversion.
    const Qt::WindowStates state(option.titleBarState & ~int(QStyle::State_Active));
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    const bool maximized = state.testFlag(Qt::WindowMaximized);
    QRect united;
    // A button counts only if the window flags and state call for it and the option lists it as a
    // sub control. The first rectangle joins a null QRect, which adds nothing to the union.
    const auto unite = [&](QStyle::SubControl sc, bool shown) {
        if (shown && s.testFlag(sc))
            united |= m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, sc, m_window);
    };
    unite(QStyle::SC_TitleBarContextHelpButton, f.testFlag(Qt::WindowContextHelpButtonHint));
    unite(QStyle::SC_TitleBarMinButton, f.testFlag(Qt::WindowMinimizeButtonHint) && !minimized);
    // One restore button serves both states: it takes the place of the minimize button while
    // minimized and of the maximize button while maximized.
    unite(QStyle::SC_TitleBarNormalButton, (f.testFlag(Qt::WindowMinimizeButtonHint) && minimized)
                                               || (f.testFlag(Qt::WindowMaximizeButtonHint) && maximized));
    unite(QStyle::SC_TitleBarMaxButton, f.testFlag(Qt::WindowMaximizeButtonHint) && !maximized);
    unite(QStyle::SC_TitleBarShadeButton, f.testFlag(Qt::WindowShadeButtonHint));
    unite(QStyle::SC_TitleBarUnshadeButton, f.testFlag(Qt::WindowShadeButtonHint));
    unite(QStyle::SC_TitleBarCloseButton, f.testFlag(Qt::WindowSystemMenuHint));
    if (united.isNull())
        return;
    // Two extra pixels on each side keep the icon and the label clear of the buttons.
    m_systemButtonsRect = QRectF(united).adjusted(-2, 0, 2, 0);
}

// Brings m_area, m_hovered, the MouseOver flag and the cursor in line with a point in window
// coordinates. The mouse handlers read m_area and m_hovered without testing the point again, so
// filterMouseEvent calls this before it passes on a press or a move.
void WindowTitleBarPrivate::updateHover(const QPointF &pos)
{
    const int oldHovered = m_hovered;
    m_area = hitTestArea(pos);
    m_hovered = m_area != 0 ? int(hitTestSubControl(pos)) : 0;
    if (m_hovered != oldHovered) {
        // Both the control left and the one entered are repainted, as each may change its look.
        // The label has no hover look to refresh here.
        for (const int sc : { oldHovered, m_hovered }) {
            if (sc != 0 && sc != QStyle::SC_TitleBarLabel)
                updateRect(subControlRect(QStyle::SubControl(sc)).toAlignedRect());
        }
    }
    // While a control is held down, the hovered control is still tracked, but over and out notices
    // and the cursor wait. They catch up at the first call after m_pressed is back to 0.
    if (m_pressed != 0)
        return;
    const bool over = isNonClientArea(pos);
    if (testFlag(MouseOver) && !over)
        mouseOutEvent(pos.toPoint());
    else if (!testFlag(MouseOver) && over)
        mouseOverEvent(pos.toPoint());
    // The flag remembers the last answer, so the hosted widget hears of entering or leaving once
    // per crossing and not with every move.
    setFlag(MouseOver, over);
    updateCursor();
}

// Sets the control that is held down; 0 means none. The old control is repainted as well as the
// new one, since its pressed look has to go.
void WindowTitleBarPrivate::setPressedSubControl(int subControl)
{
    if (m_pressed != 0)
        updateRect(subControlRect(QStyle::SubControl(m_pressed)).toAlignedRect());
    m_pressed = subControl;
    if (m_pressed != 0)
        updateRect(subControlRect(QStyle::SubControl(m_pressed)).toAlignedRect());
}

Qt::CursorShape WindowTitleBarPrivate::cursorForArea(int area)
{
    switch (area) {
    case 1:
    case 5:
        return Qt::SizeHorCursor;
    case 3:
    case 7:
        return Qt::SizeVerCursor;
    case 2:
    case 6:
        return Qt::SizeFDiagCursor;
    case 4:
    case 8:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Sets the cursor on the widget and, if there is one, on its native window. FrameCursor records
// that the cursor came from here, so that unsetFrameCursor leaves a cursor set by others alone.
// m_window must not be null.
void WindowTitleBarPrivate::setFrameCursor(const QCursor &cursor)
{
    m_window->setCursor(cursor);
    if (QWindow *handle = m_window->windowHandle())
        handle->setCursor(cursor);
    setFlag(FrameCursor);
}

void WindowTitleBarPrivate::unsetFrameCursor()
{
    if (!testFlag(FrameCursor))
        return;
    m_window->setCursor(QCursor());
    if (QWindow *handle = m_window->windowHandle())
        handle->unsetCursor();
    setFlag(FrameCursor, false);
}

// The resize band comes first, then a hosted widget with a cursor of its own while the mouse is
// over the caption. In every other case, including a frame that is not installed, the frame's
// cursor is withdrawn.
void WindowTitleBarPrivate::updateCursor()
{
    if (m_window == nullptr || m_windowDestroyed)
        return;
    if (testFlag(Installed) && m_area >= 1 && m_area <= 8)
        setFrameCursor(QCursor(cursorForArea(m_area)));
    else if (testFlag(Installed) && testFlag(MouseOver) && !m_hostedWidget.isNull() && m_hostedWidget->hasCursor())
        setFrameCursor(m_hostedWidget->cursor());
    else
        unsetFrameCursor();
}

// The caller keeps timer and lastPosition from one click to the next. A click that does not
// complete a pair becomes the first of a new one.
bool WindowTitleBarPrivate::isDoubleClick(QElapsedTimer &timer, QPointF &lastPosition, const QPointF &globalPos)
{
    if (timer.isValid() && timer.elapsed() < QApplication::doubleClickInterval()
        && int((globalPos - lastPosition).manhattanLength()) < QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
        // Invalidating the timer ends the pair, so a third quick click starts afresh. With an
        // interval of 400 ms, clicks on one spot at 0, 200 and 300 ms give false, true, false.
        timer.invalidate();
        return true;
    }
    lastPosition = globalPos;
    timer.start();
    return false;
}

// Handles mouse events at the level of the native window, before the widgets get them, and returns
// true if the event is used up. Each handler works on a copy in window coordinates, whose accepted
// state is then written back to the original.
bool WindowTitleBarPrivate::filterMouseEvent(QObject *watched, QEvent *event)
{
    // Events the frame forwards to the window itself pass untouched.
    if (m_window == nullptr || m_windowDestroyed || testFlag(ForwardingToWindow))
        return false;
    // While another widget holds the mouse grab, the events belong to it.
    QWidget *grabber = QWidget::mouseGrabber();
    if (grabber != nullptr && grabber != m_window)
        return false;
    QWindow *handle = m_window->windowHandle();
    if (handle == nullptr || !isUnderWindow(watched, handle))
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Taken from the global position, because the watched window can be a child whose local
        // coordinates have another origin.
        const QPointF local = mapFromGlobal(me->globalPosition());
        // Drops a press left over from before. It has to come ahead of updateHover, which stops
        // halfway while m_pressed is set.
        setPressedSubControl(0);
        updateHover(local);
        if (m_area >= 1 && m_area <= 8) {
            if (handleNonClientPress(me->button(), me->globalPosition(), m_area))
                me->accept();
            return me->isAccepted();
        }
        if (!isNonClientArea(local))
            return false;
        MouseEventQt ev(*me, local);
        mousePressEvent(&ev);
        me->setAccepted(ev.isAccepted());
        return ev.isAccepted();
    }
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease: {
        if (!isUnderMouse())
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        MouseEventQt ev(*me, mapFromGlobal(me->globalPosition()));
        // The release is handled before the hover update: mouseReleaseEvent compares m_pressed
        // with the control hovered until now, then clears m_pressed, so that updateHover can run
        // to its end.
        mouseReleaseEvent(&ev);
        updateHover(ev.position());
        me->setAccepted(ev.isAccepted());
        return ev.isAccepted();
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick: {
        if (!isUnderMouse())
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        MouseEventQt ev(*me, mapFromGlobal(me->globalPosition()));
        mouseDoubleClickEvent(&ev);
        me->setAccepted(ev.isAccepted());
        return ev.isAccepted();
    }
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPointF local = mapFromGlobal(me->globalPosition());
        updateHover(local);
        if (!isNonClientArea(local))
            return false;
        MouseEventQt ev(*me, local);
        mouseMoveEvent(&ev);
        me->setAccepted(ev.isAccepted());
        return ev.isAccepted();
    }
    case QEvent::Enter:
    case QEvent::Leave:
        // Enter and Leave use the current cursor position. They are never used up, so the window
        // still sees them.
        updateHover(mapFromGlobal(QPointF(orv_cursor(m_window))));
        return false;
    default:
        return false;
    }
}

// Offers the press in turn to the caption buttons, the hosted widget, the window (if its view
// extends into the title bar) and finally handleNonClientPress. The first to accept it ends the
// chain.
void WindowTitleBarPrivate::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    if (!(m_area >= 1 && m_area <= 8) && m_hovered != 0) {
        if (m_hovered != QStyle::SC_TitleBarLabel) {
            event->accept();
        } else if (!m_hostedWidget.isNull()) {
            m_hostedWidget->send_mousePressEvent(event);
            if (event->isAccepted() && m_window != nullptr)
                m_window->setFocus(Qt::OtherFocusReason);
        }
    }
    // Must come before checkContextMenuEvent, because contextMenuEvent decides by m_pressed
    // whether to show the system menu.
    setPressedSubControl(m_hovered);
    // Only a left press that nobody took goes on to the window and the frame. Other buttons may
    // open a context menu and are always accepted.
    if (event->isAccepted() || event->button() != Qt::LeftButton) {
        checkContextMenuEvent(event);
        event->accept();
        return;
    }
    if (extendViewIntoTitleBar() && m_window != nullptr && m_window->windowHandle() != nullptr) {
        // The event passes through the event filters again on its way to the window. The flag
        // makes filterMouseEvent let it by; without it the press would come back to this handler.
        setFlag(ForwardingToWindow);
        const bool result = QCoreApplication::sendEvent(m_window->windowHandle(), event);
        setFlag(ForwardingToWindow, false);
        event->setAccepted(result && event->isAccepted());
    }
    if (!event->isAccepted()) {
        if (handleNonClientPress(event->button(), event->globalPosition(), m_area))
            event->accept();
    }
}

void WindowTitleBarPrivate::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_mouseReleaseEvent(event);
    if (!event->isAccepted() && event->button() == Qt::LeftButton) {
        // A click needs press and release on the same control. Pressing one button and letting go
        // over another does nothing.
        if (m_pressed != 0 && m_pressed == m_hovered) {
            subControlClicked(event);
            // The action may have changed the window's state and layout. With nothing hovered, the
            // next updateHover treats the control under the mouse as newly entered and repaints
            // it.
            m_hovered = 0;
        }
    }
    // Before m_pressed is cleared, since contextMenuEvent still needs to know where the press
    // began when menus open on release.
    checkContextMenuEvent(event);
    setPressedSubControl(0);
    if (extendViewIntoTitleBar() && !event->isAccepted() && m_window != nullptr && m_window->windowHandle() != nullptr) {
        setFlag(ForwardingToWindow);
        QCoreApplication::sendEvent(m_window->windowHandle(), event);
        setFlag(ForwardingToWindow, false);
    }
}

void WindowTitleBarPrivate::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->ignore();
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_mouseDoubleClickEvent(event);
    if (extendViewIntoTitleBar() && !event->isAccepted() && m_window != nullptr && m_window->windowHandle() != nullptr) {
        setFlag(ForwardingToWindow);
        QCoreApplication::sendEvent(m_window->windowHandle(), event);
        setFlag(ForwardingToWindow, false);
    }
    // A double click that nobody took is used up unless it hit the label, where it stays ignored
    // and filterMouseEvent lets it through.
    if (!event->isAccepted())
        event->setAccepted(m_hovered != QStyle::SC_TitleBarLabel);
}

void WindowTitleBarPrivate::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_mouseMoveEvent(event);
    if (extendViewIntoTitleBar() && !event->isAccepted() && m_window != nullptr && m_window->windowHandle() != nullptr) {
        setFlag(ForwardingToWindow);
        QCoreApplication::sendEvent(m_window->windowHandle(), event);
        setFlag(ForwardingToWindow, false);
    }
}

void WindowTitleBarPrivate::mouseOverEvent(const QPoint &pos)
{
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_mouseOverEvent(pos);
}

void WindowTitleBarPrivate::mouseOutEvent(const QPoint &pos)
{
    setPressedSubControl(0);
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_mouseOutEvent(pos);
}

// Called for both press and release; the type test lets just one of them open the menu, as the
// platform prefers.
void WindowTitleBarPrivate::checkContextMenuEvent(QMouseEvent *event)
{
    if (event->type() != contextMenuTrigger() || event->button() != Qt::RightButton)
        return;
    if (!nonClientRegion().contains(event->position().toPoint()))
        return;
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, event->position().toPoint(),
                                event->globalPosition().toPoint(), event->modifiers());
    contextMenuEvent(&menuEvent);
}

void WindowTitleBarPrivate::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
    if (!m_hostedWidget.isNull())
        m_hostedWidget->send_contextMenuEvent(event);
    // The hosted widget may show a menu of its own first. The system menu follows only if the
    // press began on the icon or the label.
    if (!event->isAccepted() && (m_pressed == QStyle::SC_TitleBarSysMenu || m_pressed == QStyle::SC_TitleBarLabel)) {
        showSystemMenu(event->globalPos());
        event->accept();
    }
}

void WindowTitleBarPrivate::activationChanged(bool active)
{
    if (m_window == nullptr)
        return;
    if (!isStyledFrame() && m_backgroundColor.isValid()) {
        // The system frame would take the caption colour; this desktop has no
        // such call, so this changes nothing there.
    }
    if (!m_hostedWidget.isNull()) {
        if (active)
            m_hostedWidget->activate();
        else
            m_hostedWidget->deactivate();
    }
    // A window that loses activation drops the held button, so a later release does not trigger
    // it.
    if (!active)
        setPressedSubControl(0);
}

void WindowTitleBarPrivate::subControlClicked(QMouseEvent *)
{
    if (m_window == nullptr)
        return;
    QPointer<QWidget> window(m_window);
    // Unsigned, so that the QStyle values and the title bar's own button constants can be labels
    // in one switch.
    switch (uint(m_pressed)) {
    case QStyle::SC_TitleBarSysMenu: {
        // The menu opens at the top left corner of the window's contents, wherever on the icon the
        // click fell.
        const QMargins m = m_window->contentsMargins();
        showSystemMenu(m_window->geometry().topLeft() + QPoint(m.left(), m.top()));
        break;
    }
    case QStyle::SC_TitleBarMinButton:
        if (m_window->isMinimized())
            m_window->showNormal();
        else
            m_window->showMinimized();
        break;
    case QStyle::SC_TitleBarNormalButton:
    case QStyle::SC_TitleBarUnshadeButton:
        m_window->showNormal();
        break;
    case QStyle::SC_TitleBarMaxButton:
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
        break;
    case QStyle::SC_TitleBarCloseButton:
        // close() asks the window through a close event, which it can refuse.
        m_window->close();
        break;
    case QStyle::SC_TitleBarContextHelpButton:
        Q_EMIT WindowTitleBar::get(m_window)->showHelp();
        break;
    case SC_TitleBarBackButton:
        Q_EMIT WindowTitleBar::get(m_window)->backRequested();
        break;
    case SC_TitleBarDarkModeButton: {
        WindowTitleBar *bar = WindowTitleBar::get(m_window);
        // Worked out before setDarkMode is called, so the bar and the signal get the same new
        // value.
        const bool dark = !testFlag(DarkMode);
        bar->setDarkMode(dark);
        Q_EMIT bar->darkModeActivated(dark);
        break;
    }
    case SC_TitleBarSettingsButton:
        Q_EMIT WindowTitleBar::get(m_window)->showSettings();
        break;
    default:
        break;
    }
}

bool WindowTitleBarPrivate::eventFilter(QObject *watched, QEvent *event)
{
    // The caption holds its text and the hosted widget at their size.
    if (event->type() == QEvent::LayoutRequest && !m_hostedWidget.isNull() && watched == m_hostedWidget->widget())
        scheduleTitleHeightUpdate();
    if (m_window != nullptr && watched == m_window && !m_windowDestroyed) {
        if (event->type() == QEvent::WinIdChange) {
            // Changing flags or reinstalling can itself replace the native window. The guard keeps
            // such a change from starting a second reinstall inside the first.
            if (m_changingFlags || m_reinstalling)
                return QObject::eventFilter(watched, event);
            m_reinstalling = true;
            if (testFlag(Installed))
                uninstall();
            // internalWinId() does not create a native window, as winId() would. With no handle,
            // or no request to be visible, the frame stays uninstalled.
            if (m_window->internalWinId() != 0 && testFlag(VisibleRequested) && install())
                updateStyle();
            m_reinstalling = false;
            return QObject::eventFilter(watched, event);
        }
        if (testFlag(Installed)) {
            switch (event->type()) {
            // The hosted widget sees keys before the window does, and a key it accepts never
            // reaches the window.
            case QEvent::KeyPress:
                if (!m_hostedWidget.isNull()) {
                    auto *key = static_cast<QKeyEvent *>(event);
                    const QPointF origin = mapToGlobal(QPointF(0, 0));
                    m_hostedWidget->send_keyPressEvent(key, QPoint(qRound(origin.x()), qRound(origin.y())));
                    if (key->isAccepted())
                        return true;
                }
                break;
            case QEvent::KeyRelease:
                if (!m_hostedWidget.isNull()) {
                    m_hostedWidget->send_keyReleaseEvent(static_cast<QKeyEvent *>(event));
                    if (event->isAccepted())
                        return true;
                }
                break;
            case QEvent::ShortcutOverride:
                if (!m_hostedWidget.isNull()) {
                    m_hostedWidget->send_shortcutOverrideEvent(static_cast<QKeyEvent *>(event));
                    if (event->isAccepted())
                        return true;
                }
                break;
            case QEvent::FocusIn:
                if (!m_hostedWidget.isNull())
                    m_hostedWidget->send_focusInEvent(static_cast<QFocusEvent *>(event)->reason());
                if (m_window->testAttribute(Qt::WA_InputMethodEnabled)) {
                    QTransform transform;
                    // The offset of this widget within its top-level window; it is zero when the
                    // widget is that window itself.
                    const QPoint offset = m_window->mapTo(m_window->window(), QPoint(0, 0));
                    transform.translate(offset.x(), offset.y());
                    QGuiApplication::inputMethod()->setInputItemTransform(transform);
                }
                break;
            case QEvent::FocusOut:
                if (!m_hostedWidget.isNull())
                    m_hostedWidget->send_focusOutEvent(static_cast<QFocusEvent *>(event)->reason());
                break;
            case QEvent::Show:
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
                updateStyle();
                break;
            case QEvent::FontChange:
            case QEvent::ApplicationFontChange:
                scheduleTitleHeightUpdate();
                break;
            case QEvent::ShowToParent:
                updateBackdropEffect();
                break;
            case QEvent::WindowTitleChange:
            case QEvent::ModifiedChange:
                updateTitleWidgetLayout();
                updateRegion(nonClientRegion());
                break;
            case QEvent::UpdateRequest:
                if (!m_extendedView.isNull())
                    m_extendedView->raise();
                break;
            case QEvent::InputMethod:
                inputMethodEvent(static_cast<QInputMethodEvent *>(event));
                return true;
            case QEvent::InputMethodQuery: {
                if (!m_window->testAttribute(Qt::WA_InputMethodEnabled))
                    return true;
                auto *query = static_cast<QInputMethodQueryEvent *>(event);
                const Qt::InputMethodQueries queries = query->queries();
                // One event can ask for several properties, one bit each, and every requested bit
                // gets its own value. ImEnabled with ImCursorRectangle, 0x1 and 0x2, is answered
                // in the first two rounds.
                for (int bit = 0; bit < 32; ++bit) {
                    const auto q = Qt::InputMethodQuery(1u << bit);
                    if (!(queries & q))
                        continue;
                    QVariant value = inputMethodQuery(q);
                    // If inputMethodQuery has no answer to ImEnabled, an enabled window counts as
                    // accepting input.
                    if (q == Qt::ImEnabled && !value.isValid() && m_window->isEnabled())
                        value = true;
                    query->setValue(q, value);
                }
                query->accept();
                return true;
            }
            default:
                break;
            }
        }
    }
    // A forwarded press starts out ignored here, so mousePressEvent goes on to
    // handleNonClientPress unless a receiver accepts it.
    if (m_window != nullptr && testFlag(ForwardingToWindow) && event->type() == QEvent::MouseButtonPress)
        event->ignore();
    return QObject::eventFilter(watched, event);
}
