/*
 * Gives a window a caption and frame painted by Qt, and holds almost no state itself: settings
 * live in a private frame object that installs on the window, lays out and paints. A bar is found
 * or made through get(), as a direct child of its window, and show() asks the frame to install.
 * Style setters compare with the stored value, store the new one and restyle, so repeated calls
 * cost nothing. Getters that fill a style option need a window and fall back without one. Deletion
 * has to respect m_filterDepth, because a signal receiver may remove the bar while the frame is
 * still handling an event.
 */
#include "windowtitlebar.h"
#include "windowtitlebar_p.h"

#include "backstagewidget.h"
#include "commonstyle.h"
#include "nativehelpers.h"
#include "nativewindowhelpers_p.h"
#include "styleoptionwindowtitlebar.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/private/qwidget_p.h>

#include <cmath>

namespace {
// Shared by the whole process and read afresh at each query, so flipping it changes what
// styledFrame() answers for existing bars too, without restyling them.
bool s_compositionEnabled = false;
}

// Composition needs the switch, a desktop that composes, and windows that are
// not all native.
bool orv_isTitleBarCompositionActive()
{
    return s_compositionEnabled && !QCoreApplication::testAttribute(Qt::AA_NativeWindows)
        && orv_isCompositionAvailable();
}

WindowTitleBar::WindowTitleBar(QWidget *window)
    : QObject(window)
{
    CommonStyle::ensureStyle();
    // The desktop here composes nothing, so the Qt-drawn frame is the only
    // variant; the composition switch only changes what styledFrame() answers.
    orv_d_ptr = new WindowTitleBarPrivateQt;
    orv_d_ptr->setOwner(this);
    orv_d_ptr->setWindow(window);
    if (window != nullptr)
        connect(window, &QObject::destroyed, this, &WindowTitleBar::windowDestroyed);
}

WindowTitleBar::~WindowTitleBar()
{
    // A window deletes its children before it announces its destruction, so
    // a dying window is noticed here: the frame must not touch it any more.
    if (QWidget *window = orv_d_ptr->window()) {
        // Qt sets in_destructor when ~QWidget begins, which tells a bar dying with its window from
        // one deleted while the window lives on.
        if (QWidgetPrivate::get(window)->data.in_destructor)
            orv_d_ptr->setWindowDestroyed(true);
    }
    // A depth above zero means a FilterDepthGuard further up the stack still uses the frame
    // object; deleting it here would leave that guard with a dangling pointer.
    if (orv_d_ptr->m_filterDepth > 0) {
        // Deleted by a receiver of one of its own signals while the frame
        // handles an event: the frame finishes that event without a window
        // or a bar, then deletes itself.
        orv_d_ptr->setOwner(nullptr);
        if (!orv_d_ptr->isWindowDestroyed())
            orv_d_ptr->setWindow(nullptr);
        // The outermost guard tests this flag before m_deletePending, so it deletes the frame
        // itself and does not reach for the bar, which is gone by then.
        orv_d_ptr->m_deleteSelfPending = true;
    } else {
        delete orv_d_ptr;
    }
    orv_d_ptr = nullptr;
}

// Looks at direct children only, so the bar of a nested window or dialog is not mistaken for this
// window's own.
WindowTitleBar *WindowTitleBar::find(const QWidget *window)
{
    if (window == nullptr)
        return nullptr;
    return window->findChild<WindowTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
}

WindowTitleBar *WindowTitleBar::get(QWidget *window)
{
    if (WindowTitleBar *found = find(window))
        return found;
    // The window becomes the parent, so a second get() finds this bar. With a null window there is
    // nothing to search, and each call makes a new bar without a parent.
    return new WindowTitleBar(window);
}

void WindowTitleBar::setCompositionEnabled(bool enabled)
{
    s_compositionEnabled = enabled;
}

// Lets go of the window first, in both cases. Outside event handling the bar is gone when this
// returns, so callers must not use the pointer afterwards; inside it, the outermost
// FilterDepthGuard deletes the bar through owner().
void WindowTitleBar::removeAndDelete()
{
    WindowTitleBarPrivate &d = orv_d();
    d.setWindow(nullptr);
    if (d.m_filterDepth <= 0) {
        delete this;
        return;
    }
    // No longer the window's, so that asking the window again gives a new one.
    setParent(nullptr);
    d.m_deletePending = true;
}

// ~QWidget deletes its children before destroyed() is emitted, so this reaches a bar that is no
// longer the window's child, such as one detached by removeAndDelete(). The flag is set before
// setWindow() so that it already holds while the window is dropped.
void WindowTitleBar::windowDestroyed()
{
    WindowTitleBarPrivate &d = orv_d();
    d.setWindowDestroyed(true);
    d.setWindow(nullptr);
    if (d.m_filterDepth > 0) {
        setParent(nullptr);
        d.m_deletePending = true;
    }
}

bool WindowTitleBar::event(QEvent *event)
{
    return QObject::event(event);
}

void WindowTitleBar::show()
{
    WindowTitleBarPrivate &d = orv_d();
    if (!d.testFlag(WindowTitleBarPrivate::VisibleRequested))
        d.setFlag(WindowTitleBarPrivate::VisibleRequested);
    // The request is recorded even without a window. Restyling follows only a successful install,
    // and calling show() again retries an install that failed.
    if (d.window() != nullptr && d.install())
        d.updateStyle();
}

void WindowTitleBar::hide()
{
    WindowTitleBarPrivate &d = orv_d();
    if (!d.testFlag(WindowTitleBarPrivate::VisibleRequested))
        return;
    // The request is withdrawn before uninstall(), so code running during the removal already sees
    // the bar as not wanted.
    d.setFlag(WindowTitleBarPrivate::VisibleRequested, false);
    d.uninstall();
}

void WindowTitleBar::setVisible(bool visible)
{
    // Compares with what was requested, not with what is on screen: after a failed install
    // setVisible(true) does nothing, whereas show() tries again.
    if (orv_d().testFlag(WindowTitleBarPrivate::VisibleRequested) == visible)
        return;
    if (visible)
        show();
    else
        hide();
}

bool WindowTitleBar::isVisible() const
{
    return orv_d().isTitleBarVisible();
}

void WindowTitleBar::setTitleHeight(int height)
{
    orv_d().m_requestedTitleHeight = height;
}

int WindowTitleBar::titleHeight() const
{
    // Reports the height in effect, not the requested one, and drops the fraction: 31.8 gives 31,
    // and -1 stays -1.
    return int(orv_d().m_titleHeight);
}

void WindowTitleBar::setBorderThickness(int thickness)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.m_requestedBorderThickness == thickness)
        return;
    d.m_requestedBorderThickness = thickness;
    d.updateStyle();
}

int WindowTitleBar::borderThickness() const
{
    // Rounds to the nearest whole number, halves away from zero: 1.5 gives 2, where titleHeight()
    // would cut it to 1.
    return int(std::lround(orv_d().m_borderThickness));
}

void WindowTitleBar::setStyledFrame(bool styled)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.testFlag(WindowTitleBarPrivate::StyledFrame) == styled)
        return;
    d.setFlag(WindowTitleBarPrivate::StyledFrame, styled);
    d.updateStyle();
}

// Can stay true after setStyledFrame(false), since active composition or a view extended into the
// caption each imply a styled frame.
bool WindowTitleBar::styledFrame() const
{
    const WindowTitleBarPrivate &d = orv_d();
    return orv_isTitleBarCompositionActive() || d.testFlag(WindowTitleBarPrivate::StyledFrame)
        || d.testFlag(WindowTitleBarPrivate::ExtendView);
}

void WindowTitleBar::setResizible(bool resizible)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.testFlag(WindowTitleBarPrivate::Resizable) == resizible)
        return;
    d.setFlag(WindowTitleBarPrivate::Resizable, resizible);
    d.updateStyle();
}

bool WindowTitleBar::isResizible() const
{
    return orv_d().testFlag(WindowTitleBarPrivate::Resizable);
}

void WindowTitleBar::setExtendViewIntoTitleBar(bool extend)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.testFlag(WindowTitleBarPrivate::ExtendView) == extend)
        return;
    d.setFlag(WindowTitleBarPrivate::ExtendView, extend);
    d.updateStyle();
}

bool WindowTitleBar::extendViewIntoTitleBar() const
{
    return orv_d().testFlag(WindowTitleBarPrivate::ExtendView);
}

void WindowTitleBar::setCaptionDragDelegated(bool delegated)
{
    orv_d().m_captionDragDelegated = delegated;
}

bool WindowTitleBar::isCaptionDragDelegated() const
{
    return orv_d().m_captionDragDelegated;
}

void WindowTitleBar::setSysMenuButtonVisible(bool visible)
{
    setSystemButtonVisible(SysMenuButton, visible);
}

bool WindowTitleBar::isSysMenuButtonVisible() const
{
    return isSystemButtonVisible(SysMenuButton);
}

void WindowTitleBar::setSystemButtonVisible(SystemButton button, bool visible)
{
    WindowTitleBarPrivate &d = orv_d();
    // The buttons are bits of one mask. With 0x01 stored, showing DarkModeButton (0x08) gives
    // 0x09, and hiding it again clears just that bit, back to 0x01.
    if (((d.m_systemButtons & button) != 0) == visible)
        return;
    if (visible)
        d.m_systemButtons |= button;
    else
        d.m_systemButtons &= ~int(button);
    d.updateStyle();
}

bool WindowTitleBar::isSystemButtonVisible(SystemButton button) const
{
    return (orv_d().m_systemButtons & button) != 0;
}

void WindowTitleBar::setBackgroundColor(const QColor &color)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.m_backgroundColor == color)
        return;
    d.m_backgroundColor = color;
    d.updateStyle();
}

const QColor &WindowTitleBar::backgroundColor() const
{
    return orv_d().m_backgroundColor;
}

void WindowTitleBar::setTextColor(const QColor &color)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.m_textColor == color)
        return;
    d.m_textColor = color;
    d.updateStyle();
}

const QColor &WindowTitleBar::textColor() const
{
    return orv_d().m_textColor;
}

void WindowTitleBar::setBackdropWindowEffect(Orvane::BackdropWindowEffect effect)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.m_backdropEffect == int(effect))
        return;
    d.m_backdropEffect = int(effect);
    // On a bar that is not visible the effect is only stored.
    if (isVisible())
        d.updateBackdropEffect();
}

Orvane::BackdropWindowEffect WindowTitleBar::backdropWindowEffect() const
{
    return Orvane::BackdropWindowEffect(orv_d().m_backdropEffect);
}

void WindowTitleBar::setQWizardSupports(bool supports) const
{
    // The method is const, so orv_d() yields a const frame and the cast is needed to write. The
    // flag is stored without a restyle.
    const_cast<WindowTitleBarPrivate &>(orv_d()).setFlag(WindowTitleBarPrivate::WizardSupport, supports);
}

bool WindowTitleBar::isQWizardSupports() const
{
    return orv_d().testFlag(WindowTitleBarPrivate::WizardSupport);
}

void WindowTitleBar::setDarkMode(bool dark)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.testFlag(WindowTitleBarPrivate::DarkMode) == dark)
        return;
    d.setFlag(WindowTitleBarPrivate::DarkMode, dark);
    // Only the button is repainted, and darkModeActivated() is not emitted. toAlignedRect() grows
    // outwards to whole pixels so no edge is missed: x 10.5 with width 20 becomes x 10 with width
    // 21.
    d.updateRect(d.subControlRect(QStyle::SubControl(WindowTitleBarPrivate::SC_TitleBarDarkModeButton)).toAlignedRect());
}

bool WindowTitleBar::isDarkMode() const
{
    return orv_d().testFlag(WindowTitleBarPrivate::DarkMode);
}

void WindowTitleBar::setWidget(QWidget *widget, WidgetAlign align)
{
    WindowTitleBarPrivate &d = orv_d();
    d.setHostedWidget(widget);
    // A new widget is handed over in any case; the layout is redone here only when the alignment
    // differs.
    if (d.m_widgetAlign != int(align)) {
        d.m_widgetAlign = int(align);
        d.updateTitleWidgetLayout();
    }
    // The caption holds the widget at its size.
    d.updateTitleHeight();
    update(QRect());
}

QWidget *WindowTitleBar::widget() const
{
    const WindowTitleBarPrivate &d = orv_d();
    return d.m_hostedWidget != nullptr ? d.m_hostedWidget->widget() : nullptr;
}

QColor WindowTitleBar::frameColor() const
{
    const WindowTitleBarPrivate &d = orv_d();
    if (d.window() == nullptr)
        return QColor();
    StyleOptionWindowTitleBar option;
    d.initTitleBarOption(&option);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const QPalette::ColorRole role = QPalette::Accent;
#else
    const QPalette::ColorRole role = QPalette::Highlight; // the accent role before it had its own
#endif
    // The colour follows the frame's own idea of being active, so it changes with the window's
    // activation.
    return option.palette.color(d.isActive() ? QPalette::Active : QPalette::Inactive, role);
}

QPalette WindowTitleBar::palette() const
{
    const WindowTitleBarPrivate &d = orv_d();
    // Without a window the option cannot be filled; the stored title-bar
    // palette is the best answer there.
    if (d.window() == nullptr)
        return d.m_palette;
    StyleOptionWindowTitleBar option;
    d.initTitleBarOption(&option);
    return option.palette;
}

void WindowTitleBar::initStyleOption(StyleOptionWindowTitleBar *option) const
{
    // Filling the option needs the window; without one it is left as it is.
    if (option == nullptr || orv_d().window() == nullptr)
        return;
    orv_d().initTitleBarOption(option);
}

QRectF WindowTitleBar::systemButtonsRect() const
{
    WindowTitleBarPrivate &d = const_cast<WindowTitleBarPrivate &>(orv_d());
    // Computed on first use and cached in the frame, hence the cast in a const method. An empty
    // rectangle counts as not yet computed, so if the result is empty it is worked out again on
    // each call.
    if (d.m_systemButtonsRect.isEmpty())
        d.updateSystemButtonsRect();
    return d.m_systemButtonsRect;
}

void WindowTitleBar::update(const QRect &rect)
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.window() == nullptr)
        return;
    if (rect.isEmpty())
        d.updateRegion(d.nonClientRegion());
    else
        d.updateRegion(QRegion(rect));
}

void WindowTitleBar::updateLayout()
{
    WindowTitleBarPrivate &d = orv_d();
    if (d.isWindowDestroyed())
        return;
    d.updateLayout();
}

WindowTitleBar::DragResult WindowTitleBar::startDrag(QWidget *window, const QPoint &globalPos)
{
    if (window == nullptr || window->windowHandle() == nullptr)
        return DragNotStarted;
    // A widget still holding the mouse would keep receiving the events the move depends on.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The point the caller holds stays under the cursor; then the window
    // follows the mouse until release. The window system's own move is not
    // asked here: callers rely on this call returning only when the move ends.
    const QPoint cursor = orv_lastCursorPos(window);
    // The mouse may have moved since the press. Pressed at (100, 50) with the cursor now at (112,
    // 55), the window first shifts by (12, 5), and the loop then starts from the cursor position.
    if (cursor != globalPos)
        window->setGeometry(window->geometry().translated(cursor - globalPos));
    switch (WindowMoveLoop::exec(window, cursor)) {
    case WindowMoveLoop::Completed:
        return DragCompleted;
    case WindowMoveLoop::Cancelled:
        return DragCancelled;
    case WindowMoveLoop::Interrupted:
        return DragInterrupted;
    // Any other result of the loop counts as a move that never began.
    default:
        return DragNotStarted;
    }
}

void orv_updateTitleBarWidgetPosition(QWidget *window)
{
    WindowTitleBar *titleBar = WindowTitleBar::find(window);
    if (titleBar == nullptr)
        return;
    WindowTitleBarPrivate *d = titleBar->orv_d_ptr;
    BackstageWidget *hosted = d->m_hostedWidget;
    if (hosted == nullptr || hosted->widget() == nullptr || hosted->viewWidget() == nullptr)
        return;
    const QPointF o = d->mapFromClient(QPointF(0, 0));
    // The client origin in frame coordinates, negated, is the frame's origin seen from the client.
    // If o is (8, 30) and the view's origin is at (108, 130) on screen, (-8, -30) maps to (100,
    // 100); a hosted widget at (40, 4) then lies at (140, 104).
    const QPointF g = QPointF(hosted->viewWidget()->mapToGlobal((-o).toPoint())) + QPointF(hosted->geometry().topLeft());
    hosted->setGlobalPos(QPointF(std::round(g.x()), std::round(g.y())));
}
