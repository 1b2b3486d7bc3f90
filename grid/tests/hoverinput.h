// The pointer brought over a point of a widget, as the user's mouse would,
// at any pixel ratio.
#ifndef HOVERINPUT_H
#define HOVERINPUT_H

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtGui/QCursor>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

// The widget sees the move, and the cursor stays there (the grid reads it
// when its layout moves primitives under a still pointer). QTest's
// widget-level move only sets the cursor, and the offscreen platform looks for
// the window under a set cursor in device pixels: above a ratio of 1 that move
// misses the window, yet Qt takes its place as the pointer's last one and
// drops a later move to the same place. The move is then delivered through
// the window first.
inline void orv_hover(QWidget *widget, const QPoint &pos)
{
    QWidget *window = widget->window();
    if (window->devicePixelRatio() != 1.0 && window->windowHandle())
        QTest::mouseMove(window->windowHandle(), widget->mapTo(window, pos));
    QCursor::setPos(widget->mapToGlobal(pos));
    QCoreApplication::processEvents();
}

#endif // HOVERINPUT_H
