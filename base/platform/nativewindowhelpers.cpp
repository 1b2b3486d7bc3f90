/*
 * Turns stored desktop settings into title-bar colours and wallpaper data, and window commands
 * into Qt window calls. systemCommandForArea() maps a hit area to a command; sendSystemCommand()
 * carries commands out, also for the system menu. A move or resize is offered to the window system
 * first; if that declines, WindowMoveLoop blocks in a nested event loop whose application-wide
 * filter follows the mouse. One file-level pointer marks the running loop, which keeps a second
 * from starting.
 */
#include "nativewindowhelpers.h"
#include "nativewindowhelpers_p.h"

#include "dpihelpers.h"
#include "nativehelpers.h"
#include "nativehelpers_p.h"
#include "paintinghelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <cmath>

// Internal variable of Qt Widgets, declared inside Qt's namespace so that it also links against a
// Qt built with a namespace.
QT_BEGIN_NAMESPACE
extern Q_WIDGETS_EXPORT QWidget *qt_button_down;
QT_END_NAMESPACE

namespace {

// A widget that is no window resolves to its nearest ancestor with a native handle, which can be a
// native child; window() steps in when no ancestor has one yet.
QWidget *nativeWindowOf(QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    QWidget *window = widget->isWindow() ? widget : widget->nativeParentWidget();
    if (window == nullptr)
        window = widget->window();
    return window;
}

// e = min(balance, 100) x 255 / 100; each channel scaled by e / 255, lifted
// by 1.135 and capped.
QColor blendColorizationColor(uint argb, uint balance)
{
    // The cap comes before the product, so a huge stored balance cannot wrap around. Balance 50
    // gives e = 127, and a channel of 200 becomes 99, then 112.
    const uint e = qMin(balance, 100u) * 255 / 100;
    const auto channel = [e](uint c) { return qMin(255, int((c * e / 255) * 1.135)); };
    return QColor(channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF), 255);
}

} // namespace

bool orv_setDarkMode(QWidget *widget, bool dark)
{
    if (nativeWindowOf(widget) == nullptr)
        return false;
    // The caption is light unless the system says otherwise; without the
    // attribute query the current state reads as light, and it cannot be set.
    return !dark;
}

void orv_setWindowBackdropEffect(QWidget *widget, Orvane::BackdropWindowEffect effect)
{
    // winId() creates the native window if the widget has none yet, so this test can have a side
    // effect.
    if (widget == nullptr || widget->winId() == 0)
        return;
    if (int(effect) < 0 || int(effect) > 2)
        return;
    // No system backdrop here: the material widgets blend within the window.
}

bool orv_setWindowColorization(QWidget *widget, const QColor &color)
{
    Q_UNUSED(color);
    if (nativeWindowOf(widget) == nullptr)
        return false;
    // The accent call is absent, so the frame keeps its colour.
    return orv_nativeEntryPoints().setWindowCompositionAttribute != nullptr;
}

// Sets four roles in the active and inactive groups and leaves the rest as passed in. A stored
// colour tints the active caption only with prevalence on; otherwise its presence merely selects
// white.
void orv_initTitleBarPalette(QPalette &palette)
{
    const QString path = QString::fromLatin1(NativeUserSettings::windowsPath);
    const QString prevalenceKey = QStringLiteral("DWM/ColorPrevalence");
    const QString colorKey = QStringLiteral("DWM/ColorizationColor");
    const bool hasColor = NativeUserSettings::contains(path, colorKey);
    const bool prevalence = NativeUserSettings::contains(path, prevalenceKey)
        && NativeUserSettings::value(path, prevalenceKey).toBool();

    // Active group.
    QColor window(Qt::gray);
    QColor text(Qt::white);
    QColor shadow(Qt::darkGray);
    if (hasColor) {
        if (prevalence) {
            const QString balanceKey = QStringLiteral("DWM/ColorizationColorBalance");
            // A missing balance must count as 100: an absent value reads as 0, which would turn
            // each channel black.
            const uint balance = NativeUserSettings::contains(path, balanceKey)
                ? NativeUserSettings::value(path, balanceKey).toUInt()
                : 100u;
            window = blendColorizationColor(NativeUserSettings::value(path, colorKey).toUInt(), balance);
            shadow = window;
            text = orv_isColorLight(window) ? QColor(Qt::black) : QColor(Qt::white);
        } else {
            window = QColor(Qt::white);
            shadow = QColor(Qt::darkGray);
            text = QColor(Qt::black);
        }
    }
    palette.setBrush(QPalette::Active, QPalette::Window, window);
    palette.setBrush(QPalette::Active, QPalette::Shadow, shadow);
    palette.setBrush(QPalette::Active, QPalette::WindowText, text);
    palette.setBrush(QPalette::Active, QPalette::ButtonText, text);

    // Inactive group: this system is neither of the older desktop families,
    // so a stored colour always gives the light inactive caption.
    window = QColor(Qt::white);
    text = QColor(Qt::gray);
    shadow = QColor(Qt::darkGray);
    if (hasColor) {
        shadow = QColor(Qt::gray);
        text = QColor(Qt::lightGray);
    }
    palette.setBrush(QPalette::Inactive, QPalette::Window, window);
    palette.setBrush(QPalette::Inactive, QPalette::Shadow, shadow);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, text);
    palette.setBrush(QPalette::Inactive, QPalette::ButtonText, text);
}

// An absent or non-numeric style reads as 0, and only then does the tile setting count. Values
// other than 0, 2 and 6, for example 10, end as filling. The argument is ignored.
Orvane::DesktopImageAspectStyle orv_getDesktopAspectStyle(int)
{
    const QString path = QString::fromLatin1(NativeUserSettings::desktopPath);
    const QString styleKey = QStringLiteral("WallpaperStyle");
    const int style = NativeUserSettings::contains(path, styleKey) ? NativeUserSettings::value(path, styleKey).toInt()
                                                                    : 0;
    if (style == 0) {
        const QString tileKey = QStringLiteral("TileWallpaper");
        const bool tile = NativeUserSettings::contains(path, tileKey) && NativeUserSettings::value(path, tileKey).toBool();
        return tile ? Orvane::DesktopImageTile : Orvane::DesktopImageCenter;
    }
    if (style == 2)
        return Orvane::DesktopImageStretch;
    if (style == 6)
        return Orvane::DesktopImageFit;
    return Orvane::DesktopImageFill;
}

QImage orv_getDesktopImage(int)
{
    // The wallpaper file the desktop names; tests and hosts that know one
    // store it under the desktop settings as "Wallpaper".
    const QString path = QString::fromLatin1(NativeUserSettings::desktopPath);
    // An absent key gives an invalid variant whose string is empty, so the test below also covers
    // a missing setting.
    const QString file = NativeUserSettings::value(path, QStringLiteral("Wallpaper")).toString();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QImage();
    return QImage(file);
}

QPixmap orv_getTitleBarIcon(QWidget *widget)
{
    QWidget *window = nativeWindowOf(widget);
    if (window == nullptr)
        return QPixmap();
    const int size = window->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, window);
    return window->windowIcon().pixmap(QSize(size, size));
}

void orv_setWidgetPostion(QWidget *widget, const QPoint &pos)
{
    if (widget == nullptr || widget->windowHandle() == nullptr)
        return;
    widget->move(pos);
}

// Areas 1 to 8 run clockwise from the left edge, 9 is the caption, and -1 means no command. The
// double click matters for the caption alone.
int systemCommandForArea(QWidget *widget, bool doubleClick, int area)
{
    if (widget == nullptr)
        return -1;
    switch (area) {
    case 1:
        return SystemCommand::SizeLeft;
    case 2:
        return SystemCommand::SizeTopLeft;
    case 3:
        return SystemCommand::SizeTop;
    case 4:
        return SystemCommand::SizeTopRight;
    case 5:
        return SystemCommand::SizeRight;
    case 6:
        return SystemCommand::SizeBottomRight;
    case 7:
        return SystemCommand::SizeBottom;
    case 8:
        return SystemCommand::SizeBottomLeft;
    case 9:
        if (!doubleClick)
            return SystemCommand::MoveFromCaption;
        return widget->window()->isMaximized() ? SystemCommand::Restore : SystemCommand::Maximize;
    default:
        return -1;
    }
}

QPoint orv_lastCursorPos(const QWidget *widget)
{
    // Qt notes every mouse event's position here, scripted ones included; the
    // window system's pointer is asked only before the first.
    const QPointF last = QGuiApplicationPrivate::lastCursorPosition;
    // Before the first mouse event the coordinates are infinite and have no meaningful integer
    // form.
    if (std::isfinite(last.x()) && std::isfinite(last.y()))
        return last.toPoint();
    return orv_cursor(widget);
}

int orv_getWindowDPI(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    return int(std::lround(orv_getDPI(widget)));
}

namespace {

// Plain Size names no side and takes the bottom-right corner. Other commands give no edges, which
// MoveLoop::follow() treats as a move.
Qt::Edges edgesForCommand(int command)
{
    switch (command) {
    case SystemCommand::SizeLeft:
        return Qt::LeftEdge;
    case SystemCommand::SizeRight:
        return Qt::RightEdge;
    case SystemCommand::SizeTop:
        return Qt::TopEdge;
    case SystemCommand::SizeTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case SystemCommand::SizeTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case SystemCommand::SizeBottom:
        return Qt::BottomEdge;
    case SystemCommand::SizeBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case SystemCommand::SizeBottomRight:
    case SystemCommand::Size:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

} // namespace

// pos is the global point at which the drag began. For a drag run by the nested loop, true means
// it ended with a button release; for state changes and Close it means that the call was made,
// even if the window refused.
bool sendSystemCommand(QWidget *widget, int command, const QPoint &pos, bool moveToCursor)
{
    QWidget *window = nativeWindowOf(widget);
    if (window == nullptr || window->windowHandle() == nullptr)
        return false;
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    QPoint anchor = pos;
    // With pos (100, 10) and the cursor at (130, 25) the window shifts by (30, 15). The anchor
    // must move to the cursor too, or the move loop would count that distance a second time.
    if (moveToCursor) {
        const QPoint cursor = orv_lastCursorPos(window);
        window->setGeometry(window->geometry().translated(cursor - pos));
        anchor = cursor;
    }

    bool result = true;
    switch (command) {
    case SystemCommand::Move:
    case SystemCommand::MoveFromCaption:
        // On true the window system has taken over, and the drag may still be going on when this
        // function returns. On false the nested loop blocks here until the end.
        if (!window->windowHandle()->startSystemMove())
            result = WindowMoveLoop::run(window, anchor);
        break;
    case SystemCommand::Size:
    case SystemCommand::SizeLeft:
    case SystemCommand::SizeRight:
    case SystemCommand::SizeTop:
    case SystemCommand::SizeTopLeft:
    case SystemCommand::SizeTopRight:
    case SystemCommand::SizeBottom:
    case SystemCommand::SizeBottomLeft:
    case SystemCommand::SizeBottomRight: {
        const Qt::Edges edges = edgesForCommand(command);
        if (!window->windowHandle()->startSystemResize(edges))
            result = WindowMoveLoop::run(window, anchor, edges);
        break;
    }
    case SystemCommand::Maximize:
        window->showMaximized();
        break;
    case SystemCommand::Restore:
        window->showNormal();
        break;
    case SystemCommand::Minimize:
        window->showMinimized();
        break;
    case SystemCommand::Close:
        window->close();
        break;
    default:
        result = false;
        break;
    }
    return result;
}

void showNativeSystemMenu(QWidget *window, const QPoint &globalPos)
{
    if (window == nullptr || window->windowHandle() == nullptr)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const bool maximized = window->isMaximized();
    // Handlers running inside the menu's event loop may delete the window; the guard then turns
    // null.
    QPointer<QWidget> guard(window);

    // Not the window's child: a window deleted while the menu is open would
    // delete the menu under its own event loop.
    QMenu menu;
    // The translation context must match the one in the QT_TRANSLATE_NOOP marks, or the lookups
    // miss. The command travels in the action's data.
    const auto add = [&menu](const char *text, int command, bool enabled) {
        QAction *action = menu.addAction(QCoreApplication::translate("WindowTitleBar", text));
        action->setData(command);
        action->setEnabled(enabled);
        return action;
    };
    add(QT_TRANSLATE_NOOP("WindowTitleBar", "Restore"), SystemCommand::Restore, maximized);
    add(QT_TRANSLATE_NOOP("WindowTitleBar", "Move"), SystemCommand::Move, !maximized);
    add(QT_TRANSLATE_NOOP("WindowTitleBar", "Size"), SystemCommand::Size,
        !maximized && !flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    add(QT_TRANSLATE_NOOP("WindowTitleBar", "Minimize"), SystemCommand::Minimize,
        flags.testFlag(Qt::WindowMinimizeButtonHint));
    add(QT_TRANSLATE_NOOP("WindowTitleBar", "Maximize"), SystemCommand::Maximize,
        flags.testFlag(Qt::WindowMaximizeButtonHint) && !maximized);
    menu.addSeparator();
    QAction *close = add(QT_TRANSLATE_NOOP("WindowTitleBar", "Close"), SystemCommand::Close,
                         flags.testFlag(Qt::WindowCloseButtonHint));
    if (close->isEnabled())
        menu.setDefaultAction(close);

    QAction *chosen = menu.exec(globalPos);
    if (chosen == nullptr || guard.isNull())
        return;
    // The anchor is the cursor's present position, not the point where the menu opened, so a
    // chosen Move starts without a jump.
    sendSystemCommand(guard, chosen->data().toInt(), orv_lastCursorPos(guard), false);
}

namespace {

// The running loop, if any.
class MoveLoop : public QObject
{
public:
    // m_loop is the context object of both connections, so they end with it and the lambdas cannot
    // run once the loop is gone.
    MoveLoop(QWidget *window, const QPoint &anchor, Qt::Edges edges)
        : m_window(window)
        , m_anchor(anchor)
        , m_start(window->geometry())
        , m_edges(edges)
    {
        connect(window, &QObject::destroyed, &m_loop, [this] { finish(WindowMoveLoop::Interrupted); });
        // Qt keeps a plain pointer to the widget that took the press and
        // sends it every move until the release: a handler that deletes
        // that widget mid-move would leave Qt delivering to freed memory.
        if (QWidget *pressed = qt_button_down) {
            // The captured pointer is compared but not dereferenced, and a newer press by another
            // widget is left alone.
            connect(pressed, &QObject::destroyed, &m_loop, [pressed] {
                if (qt_button_down == pressed)
                    qt_button_down = nullptr;
            });
        }
    }

    int exec()
    {
        qApp->installEventFilter(this);
        const int result = m_loop.exec(QEventLoop::DialogExec);
        qApp->removeEventFilter(this);
        return result;
    }

    void cancel() { finish(WindowMoveLoop::Interrupted); }
    bool isFinished() const { return m_finished; }
    QWidget *window() const { return m_window; }

protected:
    // Returning true swallows the event, so mouse buttons, moves and keys reach no widget
    // meanwhile; painting and timers pass through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            follow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            // The release position is applied first, so the window ends there even if no move
            // event reported it. Any button's release counts.
            follow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            finish(WindowMoveLoop::Completed);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                // Escape gives the window back its place and size.
                if (!m_window.isNull())
                    m_window->setGeometry(m_start);
                finish(WindowMoveLoop::Cancelled);
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        // The event passes on so that the window still handles its own hiding; its geometry is not
        // restored.
        case QEvent::Hide:
            if (watched == m_window)
                finish(WindowMoveLoop::Interrupted);
            return false;
        default:
            return false;
        }
    }

private:
    void finish(int code)
    {
        m_finished = true;
        m_loop.exit(code);
    }

    // Starts from the original geometry and the total distance each time, so merged moves leave no
    // error. With the anchor at (100, 100) and the cursor at (130, 90), a window that began at
    // (200, 200) goes to (230, 190).
    void follow(const QPoint &global)
    {
        if (m_window.isNull())
            return;
        const QPoint delta = global - m_anchor;
        if (!m_edges) {
            // Client geometry throughout: the frame's own offsets may lag
            // behind a change of the window's flags.
            const QRect moved = m_start.translated(delta);
            if (m_window->geometry() != moved)
                m_window->setGeometry(moved);
            return;
        }
        // An unset minimum size is 0 x 0; the floor of 1 x 1 keeps the window from shrinking to
        // nothing.
        const QSize minimum = m_window->minimumSize().expandedTo(QSize(1, 1));
        const QSize maximum = m_window->maximumSize();
        QRect r = m_start;
        // right() + 1 is the fixed outer edge. With left 100, width 400 and minimum width 200 that
        // edge is 500, so a drag by 250 stops at left 300 instead of 350.
        if (m_edges & Qt::LeftEdge)
            r.setLeft(qBound(m_start.right() + 1 - maximum.width(), m_start.left() + delta.x(),
                             m_start.right() + 1 - minimum.width()));
        // setWidth() and setHeight() keep the top-left corner, so for these edges the size can be
        // clamped directly.
        if (m_edges & Qt::RightEdge)
            r.setWidth(qBound(minimum.width(), m_start.width() + delta.x(), maximum.width()));
        if (m_edges & Qt::TopEdge)
            r.setTop(qBound(m_start.bottom() + 1 - maximum.height(), m_start.top() + delta.y(),
                            m_start.bottom() + 1 - minimum.height()));
        if (m_edges & Qt::BottomEdge)
            r.setHeight(qBound(minimum.height(), m_start.height() + delta.y(), maximum.height()));
        if (r != m_window->geometry())
            m_window->setGeometry(r);
    }

    QPointer<QWidget> m_window;
    QPoint m_anchor;
    QRect m_start;
    Qt::Edges m_edges;
    QEventLoop m_loop;
    bool m_finished = false;
};

MoveLoop *s_runningLoop = nullptr;

} // namespace

bool WindowMoveLoop::run(QWidget *window, const QPoint &anchorGlobal, Qt::Edges edges)
{
    return exec(window, anchorGlobal, edges) == Completed;
}

WindowMoveLoop::Result WindowMoveLoop::exec(QWidget *window, const QPoint &anchorGlobal, Qt::Edges edges)
{
    // A second loop would fight over the same input, and a window already hidden would send no
    // Hide event to end it.
    if (window == nullptr || s_runningLoop != nullptr || !window->isVisible())
        return NotStarted;
    MoveLoop loop(window, anchorGlobal, edges);
    s_runningLoop = &loop;
    const int result = loop.exec();
    // Cleared before loop goes out of scope, or the static functions below would reach a dead
    // object.
    s_runningLoop = nullptr;
    // The widget that took the press never sees its release.
    qt_button_down = nullptr;
    // Quitting the application makes nested loops return its own exit code; a code matching
    // neither case counts as Interrupted.
    switch (result) {
    case Completed:
    case Cancelled:
        return Result(result);
    default:
        return Interrupted;
    }
}

bool WindowMoveLoop::isRunning()
{
    // The pointer stays set until exec() unwinds, so a loop already told to finish is ruled out
    // separately.
    return s_runningLoop != nullptr && !s_runningLoop->isFinished();
}

QWidget *WindowMoveLoop::window()
{
    return s_runningLoop != nullptr ? s_runningLoop->window() : nullptr;
}

// Leaves the window where the drag has brought it, unlike Escape; exec() returns once control is
// back in its loop.
void WindowMoveLoop::cancel()
{
    if (s_runningLoop != nullptr)
        s_runningLoop->cancel();
}
