#ifndef NAVIGATIONHELPERS_P_H
#define NAVIGATIONHELPERS_P_H

// Not part of the public API; may change without notice.

#include "paintinghelpers.h"

#include <QtGui/QPalette>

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

#endif // NAVIGATIONHELPERS_P_H
