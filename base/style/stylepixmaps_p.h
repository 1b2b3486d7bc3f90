#ifndef STYLEPIXMAPS_P_H
#define STYLEPIXMAPS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
// Helpers of the style engine, shared by its source files only.
//

#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

QT_BEGIN_NAMESPACE
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

// A standard pixmap drawn from the line-style icon font: in the option's
// window-text colour (highlighted text under the mouse; without an option
// the widget's or the application's window text), at the option's size or
// the standard glyph size for the DPI; an MDI caption's in the bold cut.
// Null for a pixmap without a glyph.
QPixmap glyphStandardPixmap(QStyle::StandardPixmap id, const QStyleOption *option, const QWidget *widget);

// The SegoeMDL2Font::IconSymbol drawn for a standard pixmap; 0 when none.
int standardPixmapSymbol(QStyle::StandardPixmap id);
// The bold cut of a window-chrome symbol; other symbols as they are.
int boldSymbol(int symbol);

#endif // STYLEPIXMAPS_P_H
