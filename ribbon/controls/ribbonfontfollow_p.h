#ifndef RIBBONFONTFOLLOW_P_H
#define RIBBONFONTFOLLOW_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

class QFont;
class QWidget;

// Under an application style sheet Qt hands a widget's later font to none
// of its children: each keeps the font it had when the sheet polished it,
// and the ribbon's controls would stay at the size of then while the
// ribbon grows around them. The ribbon's bars hand their font down
// themselves: every widget inside that has no font of its own (none set by
// the application) takes its parent's, down the tree. Without a sheet Qt
// has done so already and nothing changes. A font a sheet's rule gives a
// control inside the ribbon gives way to the ribbon's as the ribbon's font
// changes; a font set on the control stays.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonFontFollow
{
public:
    // The widgets inside take the widget's font.
    static void handDown(QWidget *widget);
    // Sets the font when it differs, and hands it down.
    static void setFont(QWidget *widget, const QFont &font);
    // The widget follows the application's font, and its window's, under
    // a style sheet as well: Qt tells a widget inside a styled window of
    // neither, and the sheet holds the font it polished the widget with.
    static void followApplication(QWidget *widget);
};

#endif // RIBBONFONTFOLLOW_P_H
