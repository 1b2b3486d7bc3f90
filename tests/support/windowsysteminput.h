// Mouse and key input delivered through the window system layer with global
// positions: what a move loop, a drag or a window frame sees of the user's
// input, which QTest's widget-level events bypass.
#ifndef WINDOWSYSTEMINPUT_H
#define WINDOWSYSTEMINPUT_H

#include <QtCore/QEvent>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace WindowSystemInput {

// Timestamps far apart, so that Qt itself never pairs two presses into a
// double click; a component that measures double clicks does so on its own
// clock.
inline int nextTimestamp()
{
    static int timestamp = 100000;
    timestamp += 10000;
    return timestamp;
}

// A press or a move with a button holds that button down; a release lets it
// go; a move with Qt::NoButton hovers.
inline void mouse(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow *handle = window->windowHandle();
    Qt::MouseButtons state;
    if (type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && button != Qt::NoButton))
        state = button;
    const QPointF local = QPointF(global) - QPointF(handle->position());
    qt_handleMouseEvent(handle, local, global, state, type == QEvent::MouseMove ? Qt::NoButton : button, type,
                        Qt::NoModifier, nextTimestamp());
}

inline void key(QWidget *window, int k)
{
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, k, Qt::NoModifier, QString(), false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier, QString(), false, 1);
}

} // namespace WindowSystemInput

#endif // WINDOWSYSTEMINPUT_H
