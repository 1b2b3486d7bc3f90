// Keys and clicks as a user gives them, for the docking tests that follow the
// keyboard: on an X server with a window manager through the window system
// (xdotool), on the offscreen platform handed to the window that has the
// keyboard as a window system would hand them over.
#ifndef DOCKKEYBOARDHELPERS_H
#define DOCKKEYBOARDHELPERS_H

#include "x11windows.h"

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QWidget>

#include <cstdio>

#include <functional>

namespace DockKeyboard {

inline bool onX11()
{
    return X11Windows::onX11();
}

// What a window system takes its time with is waited for as long as a
// loaded machine may need; the offscreen platform answers at once.
inline int patience()
{
    return onX11() ? X11Windows::DefaultTimeout : 5000;
}

// A key as the user presses it: xdotool names it on X; the offscreen
// platform is handed the key code, modifiers and text.
struct Key
{
    const char *x11;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// The window the offscreen platform hands keys to. It gives no window the
// keyboard back when a popup menu closes, where a window system leaves it
// with the active window all along.
inline QWindow *keyWindow()
{
    if (QWindow *window = QGuiApplication::focusWindow())
        return window;
    QWidget *active = QApplication::activeWindow();
    return active != nullptr ? active->windowHandle() : nullptr;
}

// Handed to the window as the window system hands a key over.
inline void windowSystemKey(QWindow *window, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

inline bool press(const Key &key)
{
    if (onX11()) {
        return QProcess::execute(QStringLiteral("xdotool"),
                                 { QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                   QString::fromLatin1(key.x11) })
            == 0;
    }
    QWindow *window = keyWindow();
    if (window == nullptr)
        return false;
    windowSystemKey(window, key.key, key.modifiers, key.text);
    return true;
}

// One lower-case letter where the keyboard is, without waiting for it to
// arrive anywhere.
inline bool pressLetter(QChar c)
{
    if (onX11())
        return QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QString(c) }) == 0;
    QWindow *window = keyWindow();
    if (window == nullptr)
        return false;
    windowSystemKey(window, Qt::Key_A + (c.unicode() - 'a'), Qt::NoModifier, QString(c));
    return true;
}

// Lower-case letters, typed where the keyboard is one after the other: each
// is waited for in text (the editor's text) before the next is pressed, as
// a window system on a busy machine may take its time with each.
inline bool type(const QString &letters, const std::function<QString()> &text)
{
    QString expected = text();
    for (const QChar c : letters) {
        expected += c;
        if (!pressLetter(c))
            return false;
        if (!QTest::qWaitFor([&] { return text() == expected; }, patience())) {
            const QWidget *focus = QApplication::focusWidget();
            qWarning("typed \"%s\" but the text is \"%s\", the focus on %s in %s", qPrintable(expected),
                     qPrintable(text()), focus != nullptr ? focus->metaObject()->className() : "nothing",
                     focus != nullptr ? qPrintable(focus->window()->windowTitle()) : "no window");
            return false;
        }
    }
    return true;
}

inline bool waitActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, patience());
}

// A left click where the user aims: on X through the window system (whose
// window manager activates the window clicked); offscreen, the window is
// activated as a window manager would, and the click follows.
inline bool click(QWidget *widget, const QPoint &pos)
{
    QWidget *window = widget->window();
    if (onX11()) {
        QString why;
        if (!X11Windows::waitForSettled(window, &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        const QPoint global = X11Windows::toNative(QRect(widget->mapToGlobal(pos), QSize(1, 1)), window).topLeft();
        return QProcess::execute(QStringLiteral("xdotool"),
                                 { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                                   QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1") })
            == 0;
    }
    if (window->windowType() != Qt::Popup && QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!waitActive(window))
            return false;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    return true;
}

// Gives widget's window the keyboard with the focus in widget, as the user
// would have it after clicking there.
inline bool workIn(QWidget *widget)
{
    QWidget *window = widget->window();
    window->activateWindow();
    if (!waitActive(window))
        return false;
    widget->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, patience());
}

// The text a typing widget holds; null for any other widget.
inline QString textOf(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    if (const auto *editor = qobject_cast<const QPlainTextEdit *>(widget))
        return editor->toPlainText();
    return QString();
}

inline QString describe(const QWidget *widget)
{
    if (widget == nullptr)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
             widget->window()->windowTitle());
}

} // namespace DockKeyboard

// The test's main. Built for an X server (ORVANE_DOCK_X11), it runs only on
// one and says it was skipped anywhere else, where it would prove nothing.
#ifdef ORVANE_DOCK_X11
#define DOCK_KEYBOARD_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        if (!DockKeyboard::onX11()) {                                                                                  \
            std::fprintf(stderr, "SKIP: needs an X server (run through run_under_xvfb.sh)\n");                         \
            return 77;                                                                                                 \
        }                                                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
#else
#define DOCK_KEYBOARD_TEST_MAIN(TestObject) QTEST_MAIN(TestObject)
#endif

#endif // DOCKKEYBOARDHELPERS_H
