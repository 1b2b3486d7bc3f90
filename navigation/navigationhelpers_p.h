#ifndef NAVIGATIONHELPERS_P_H
#define NAVIGATIONHELPERS_P_H

// Not part of the public API; may change without notice.

#include "paintinghelpers.h"

#include <QtGui/QPalette>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

// The colour of titles (headers, captions, group names): the palette's
// bright text, unless it would vanish on the background it is drawn on,
// as it does with palettes whose bright text is white on a light window.
inline QColor orv_navigationTitleColor(const QPalette &palette, const QColor &background)
{
    const QColor bright = palette.color(QPalette::BrightText);
    if (orv_isColorLight(bright) != orv_isColorLight(background))
        return bright;
    return palette.color(QPalette::WindowText);
}

// Where a rectangle laid out from the left edge lies in the widget as its
// layout direction reads it: mirrored in a right-to-left widget.
inline QRect orv_navigationVisualRect(const QWidget *widget, const QRect &logical)
{
    return QStyle::visualRect(widget->layoutDirection(), widget->rect(), logical);
}

// A text alignment given from the left, as the widget's direction reads it.
inline Qt::Alignment orv_navigationVisualAlignment(const QWidget *widget, Qt::Alignment alignment)
{
    return QStyle::visualAlignment(widget->layoutDirection(), alignment);
}

// The first widget of the container (itself too, unless inside only) that
// Tab can reach, in focus-chain order.
inline QWidget *orv_navigationFirstTabStop(QWidget *container, bool insideOnly = false)
{
    QWidget *w = container;
    do {
        // isAncestorOf() counts the container itself.
        if ((w != container || !insideOnly) && container->isAncestorOf(w) && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
        w = w->nextInFocusChain();
    } while (w && w != container);
    return nullptr;
}

#endif // NAVIGATIONHELPERS_P_H
