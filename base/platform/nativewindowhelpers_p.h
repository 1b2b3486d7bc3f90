#ifndef NATIVEWINDOWHELPERS_P_H
#define NATIVEWINDOWHELPERS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>

QT_BEGIN_NAMESPACE
class QWidget;
class QPointF;
QT_END_NAMESPACE

// System commands of a window frame, with the values the desktop uses.
namespace SystemCommand {
enum : int
{
    SizeLeft = 0xF001,
    SizeRight = 0xF002,
    SizeTop = 0xF003,
    SizeTopLeft = 0xF004,
    SizeTopRight = 0xF005,
    SizeBottom = 0xF006,
    SizeBottomLeft = 0xF007,
    SizeBottomRight = 0xF008,
    Size = 0xF000,
    Move = 0xF010,
    MoveFromCaption = 0xF012,
    Minimize = 0xF020,
    Maximize = 0xF030,
    Close = 0xF060,
    Restore = 0xF120
};
}

// The command for a frame area of the title bar (1 left, 2 top-left, 3 top,
// 4 top-right, 5 right, 6 bottom-right, 7 bottom, 8 bottom-left, 9 caption);
// -1 for a null widget or any other area.
ORVANE_BASE_AUTOTEST_EXPORT int systemCommandForArea(QWidget *widget, bool doubleClick, int area);

// Carries out a system command on the widget's window. Move and size ask the
// window system first (QWindow::startSystemMove / startSystemResize); where it
// declines (no window manager, offscreen) a move loop of our own follows the
// mouse from pos (global) until the button is released or Escape is pressed,
// and returns only then. Maximize and restore show the window maximized or
// normal, minimize minimized, close closes it. With moveToCursor the window is
// first moved so that pos lies under the cursor. False for a null widget, one
// without a native window, or an unknown command.
ORVANE_BASE_AUTOTEST_EXPORT bool sendSystemCommand(QWidget *widget, int command, const QPoint &pos,
                                                   bool moveToCursor);

// The mouse position as the application last saw it (also for events that
// did not come from the window system's pointer, such as scripted ones).
ORVANE_BASE_AUTOTEST_EXPORT QPoint orv_lastCursorPos(const QWidget *widget);

// The DPI of the widget's window: 96 while Qt::AA_Use96Dpi is set, else the
// logical DPI of its screen rounded.
ORVANE_BASE_AUTOTEST_EXPORT int orv_getWindowDPI(const QWidget *widget);

// The system menu of a window with a custom frame, at a global position,
// with items enabled by the window's flags and state. Blocks while open.
ORVANE_BASE_AUTOTEST_EXPORT void showNativeSystemMenu(QWidget *window, const QPoint &globalPos);

// The loop that moves or sizes a window with the mouse when the window system
// does not. One runs at a time; it ends on release, Escape (which puts the
// window back where it was), when the window is destroyed or hidden, or when
// cancel() is called.
class ORVANE_BASE_AUTOTEST_EXPORT WindowMoveLoop
{
public:
    // How a loop ended.
    enum Result
    {
        NotStarted = -1, // no visible window, or another loop runs
        Completed = 0, // the button was released
        Cancelled = 1, // Escape: the window is back where it was
        Interrupted = 2 // the window was hidden or destroyed, or cancel() was called
    };

    // edges: 0 to move, else the Qt::Edges being dragged. True when the loop
    // completed.
    static bool run(QWidget *window, const QPoint &anchorGlobal, Qt::Edges edges = {});
    // The same, telling how the loop ended.
    static Result exec(QWidget *window, const QPoint &anchorGlobal, Qt::Edges edges = {});
    static bool isRunning();
    static QWidget *window();
    static void cancel();
};

#endif // NATIVEWINDOWHELPERS_P_H
