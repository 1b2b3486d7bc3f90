// Waits for what a test under a real X server and window manager depends on:
// the server holding a window where Qt believes it is, the window shown and
// active, the pointer arrived where it was sent. Qt takes a geometry the
// program asks for at once, while the window manager answers in its own time;
// a click computed from Qt's view before that answer lands where the window
// no longer is (or is not yet). Each wait is bounded and says what did not
// arrive. Off X11 the waits ask Qt alone.
#ifndef X11WINDOWS_H
#define X11WINDOWS_H

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cmath>

namespace X11Windows {

// A loaded machine may take its time; a lost answer must still end the test.
constexpr int DefaultTimeout = 60000;

inline bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

struct ServerState
{
    bool known = false;
    bool viewable = false;
    QRect geometry; // in the server's (native) pixels
};

// What the server itself holds for the window, asked by another client so
// that nothing in Qt's own queue stands in between.
inline ServerState serverState(const QWidget *window)
{
    ServerState state;
    if (window == nullptr || window->windowHandle() == nullptr)
        return state;
    QProcess process;
    process.start(QStringLiteral("xwininfo"),
                  { QStringLiteral("-id"), QString::number(window->windowHandle()->winId()) });
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return state;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const auto field = [&out](const char *name, bool *ok) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(out);
        *ok = *ok && m.hasMatch();
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    bool ok = true;
    const int x = field("Absolute upper-left X", &ok);
    const int y = field("Absolute upper-left Y", &ok);
    const int w = field("Width", &ok);
    const int h = field("Height", &ok);
    state.known = ok;
    state.viewable = out.contains(QLatin1String("IsViewable"));
    state.geometry = QRect(x, y, w, h);
    return state;
}

inline QRect toNative(const QRect &logical, const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

inline QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Waits until the server shows the window mapped with the geometry `wanted`
// (logical pixels; a null position accepts any place, a null size any size)
// and Qt, after a round trip to the server, sees the same. Answers false with
// `why` naming what did not arrive.
inline bool waitForGeometry(QWidget *window, const QRect &wanted, QString *why, int timeout = DefaultTimeout)
{
    if (!onX11())
        return true;
    QDeadlineTimer deadline(timeout);
    ServerState state;
    QRect seen;
    const bool anyPlace = wanted.topLeft() == QPoint(-1, -1);
    const bool anySize = !wanted.size().isValid();
    for (;;) {
        // Every configure the server sent before this point is delivered.
        QGuiApplication::sync();
        state = serverState(window);
        seen = window->geometry();
        const QRect native = toNative(seen, window);
        const bool qtAgrees = state.known && state.geometry == native;
        const bool placed = anyPlace || seen.topLeft() == wanted.topLeft();
        const bool sized = anySize || seen.size() == wanted.size();
        if (state.viewable && qtAgrees && placed && sized) {
            // Once more: nothing the window manager sent since changes it.
            QGuiApplication::sync();
            if (window->geometry() == seen && serverState(window).geometry == native)
                return true;
        }
        if (deadline.hasExpired())
            break;
        QTest::qWait(20);
    }
    if (why != nullptr) {
        *why = QStringLiteral("the window manager's configure did not arrive within %1 ms: asked %2, Qt has %3, "
                              "the server has %4%5")
                   .arg(timeout)
                   .arg(anyPlace || anySize ? QStringLiteral("%1%2")
                                                  .arg(anySize ? QString() : QStringLiteral("%1x%2")
                                                                                 .arg(wanted.width())
                                                                                 .arg(wanted.height()))
                                                  .arg(anyPlace ? QString()
                                                                : QStringLiteral(" at %1,%2")
                                                                      .arg(wanted.x())
                                                                      .arg(wanted.y()))
                                            : describe(wanted))
                   .arg(describe(seen))
                   .arg(state.known ? describe(state.geometry) : QStringLiteral("nothing (no answer)"))
                   .arg(state.viewable ? QString() : QStringLiteral(", not mapped"));
    }
    return false;
}

// Waits until the window is mapped and the server and Qt agree on where it
// is, wherever the window manager put it.
inline bool waitForSettled(QWidget *window, QString *why, int timeout = DefaultTimeout)
{
    return waitForGeometry(window, QRect(QPoint(-1, -1), QSize()), why, timeout);
}

inline QRect anySize(const QPoint &at)
{
    return QRect(at, QSize());
}

inline QRect anyPlace(const QSize &size)
{
    return QRect(QPoint(-1, -1), size);
}

// The window the X server gives the keyboard to (the window manager's client
// window), or 0 when none or unknown.
inline WId serverFocus()
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") });
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return 0;
    return WId(QString::fromLatin1(process.readAllStandardOutput()).trimmed().toULongLong());
}

// Waits until a window (a top-level window, a popup, a menu) is shown as a
// user sees it: exposed in Qt, and on X11 mapped by the server where Qt
// believes it is.
inline bool waitForShown(QWidget *window, QString *why, int timeout = DefaultTimeout)
{
    QDeadlineTimer deadline(timeout);
    if (window == nullptr || !window->isWindow()) {
        if (why != nullptr)
            *why = QStringLiteral("not a window");
        return false;
    }
    if (!QTest::qWaitFor([window] { return window->windowHandle() != nullptr && window->windowHandle()->isExposed(); },
                         int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        if (why != nullptr) {
            *why = QStringLiteral("%1 was not exposed within %2 ms")
                       .arg(QLatin1String(window->metaObject()->className()))
                       .arg(timeout);
            if (onX11()) {
                const ServerState state = serverState(window);
                *why += !state.known      ? QStringLiteral(" (the server does not know it)")
                    : state.viewable ? QStringLiteral(" (the server shows it, %1)").arg(describe(state.geometry))
                                     : QStringLiteral(" (the server has not mapped it)");
            }
        }
        return false;
    }
    if (!onX11())
        return true;
    return waitForSettled(window, why, int(qMax<qint64>(deadline.remainingTime(), 1)));
}

// Waits until the window is shown and active: Qt has it active and, on X11,
// the server's keyboard focus is in it, so that keys the window system sends
// reach it.
inline bool waitForActive(QWidget *window, QString *why, int timeout = DefaultTimeout)
{
    QDeadlineTimer deadline(timeout);
    if (!waitForShown(window, why, timeout))
        return false;
    WId focus = 0;
    const WId id = window->windowHandle()->winId();
    const bool active = QTest::qWaitFor(
        [&] {
            if (!window->isActiveWindow())
                return false;
            if (!onX11())
                return true;
            focus = serverFocus();
            return focus == id;
        },
        int(qMax<qint64>(deadline.remainingTime(), 1)));
    if (!active && why != nullptr) {
        *why = QStringLiteral("%1 did not become active within %2 ms (Qt: %3; the server's focus: %4, the window: %5)")
                   .arg(QLatin1String(window->metaObject()->className()))
                   .arg(timeout)
                   .arg(QLatin1String(window->isActiveWindow() ? "active" : "inactive"))
                   .arg(focus)
                   .arg(id);
    }
    return active;
}

// Sees the pointer's moves reach the application.
class PointerWatcher : public QObject
{
public:
    PointerWatcher() { qApp->installEventFilter(this); }
    ~PointerWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove && object->isWidgetType())
            last = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }
    QPoint last{ -1000000, -1000000 };
};

// Moves the pointer through the window system to `at` in `widget` and waits
// until the application has seen the move there, as a user's pointer
// arrives before the click: on a display the move comes back from the server
// in its own time, and a widget that follows the pointer (hover, the item
// under it) learns of it only then.
inline bool pointTo(QWidget *widget, const QPoint &at, QString *why, int timeout = DefaultTimeout)
{
    QDeadlineTimer deadline(timeout);
    const QPoint global = widget->mapToGlobal(at);
    PointerWatcher watcher;
    const auto moveTo = [&](const QPoint &place) {
        QCursor::setPos(place);
        return QTest::qWaitFor([&] { return watcher.last == place; }, int(qMax<qint64>(deadline.remainingTime(), 1)));
    };
    // A move that does not move is no event: come from beside first.
    if (QCursor::pos() == global && !moveTo(global + QPoint(1, 0))) {
        if (why != nullptr)
            *why = QStringLiteral("the pointer's move beside %1,%2 did not arrive within %3 ms")
                       .arg(global.x())
                       .arg(global.y())
                       .arg(timeout);
        return false;
    }
    if (!moveTo(global)) {
        if (why != nullptr)
            *why = QStringLiteral("the pointer's move to %1,%2 (%3 at %4,%5) did not arrive within %6 ms; last seen at "
                                  "%7,%8")
                       .arg(global.x())
                       .arg(global.y())
                       .arg(QLatin1String(widget->metaObject()->className()))
                       .arg(at.x())
                       .arg(at.y())
                       .arg(timeout)
                       .arg(watcher.last.x())
                       .arg(watcher.last.y());
        return false;
    }
    return true;
}

inline bool pointTo(QWidget *widget, QString *why, int timeout = DefaultTimeout)
{
    return pointTo(widget, widget->rect().center(), why, timeout);
}

} // namespace X11Windows

// In a test function: waits, and fails the test naming what did not arrive.
#define X11_WAIT_FOR_GEOMETRY(window, wanted)                                                                         \
    do {                                                                                                               \
        QString x11Why;                                                                                                \
        QVERIFY2(X11Windows::waitForGeometry((window), (wanted), &x11Why), qPrintable(x11Why));                       \
    } while (false)

#define X11_WAIT_FOR_SETTLED(window)                                                                                  \
    do {                                                                                                               \
        QString x11Why;                                                                                                \
        QVERIFY2(X11Windows::waitForSettled((window), &x11Why), qPrintable(x11Why));                                   \
    } while (false)

#define X11_WAIT_FOR_SHOWN(window)                                                                                    \
    do {                                                                                                               \
        QString x11Why;                                                                                                \
        QVERIFY2(X11Windows::waitForShown((window), &x11Why), qPrintable(x11Why));                                     \
    } while (false)

#define X11_WAIT_FOR_ACTIVE(window)                                                                                   \
    do {                                                                                                               \
        QString x11Why;                                                                                                \
        QVERIFY2(X11Windows::waitForActive((window), &x11Why), qPrintable(x11Why));                                    \
    } while (false)

// The pointer moved to a place of a widget and arrived there.
#define X11_POINT_TO(widget, at)                                                                                      \
    do {                                                                                                               \
        QString x11Why;                                                                                                \
        QVERIFY2(X11Windows::pointTo((widget), (at), &x11Why), qPrintable(x11Why));                                    \
    } while (false)

#endif // X11WINDOWS_H
