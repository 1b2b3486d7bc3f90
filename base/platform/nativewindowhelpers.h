#ifndef NATIVEWINDOWHELPERS_H
#define NATIVEWINDOWHELPERS_H

#include "orvanebase_global.h"
#include "orvanenamespace.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Window-level calls of the desktop system: dark caption, backdrop material,
// frame colouring, the wallpaper. This platform has no composition manager
// interface, so the calls that only it could carry out report failure or do
// nothing, as they do on a system that lacks the entry points.

// Asks for a dark or light system caption. True when the window already is
// in the requested mode; false when it cannot be switched.
ORVANE_BASE_EXPORT bool orv_setDarkMode(QWidget *widget, bool dark);

// Applies a system backdrop behind the window; values outside the enumeration
// and windows without a native id are ignored.
ORVANE_BASE_EXPORT void orv_setWindowBackdropEffect(QWidget *widget, Orvane::BackdropWindowEffect effect);

// Tints the system frame; false when the system cannot.
ORVANE_BASE_EXPORT bool orv_setWindowColorization(QWidget *widget, const QColor &color);

// Fills the title-bar colours (Window, Shadow, WindowText, ButtonText of the
// Active and Inactive groups) from the user's frame colouring settings.
ORVANE_BASE_EXPORT void orv_initTitleBarPalette(QPalette &palette);

// How the wallpaper is placed on the desktop. The argument is not used.
ORVANE_BASE_EXPORT Orvane::DesktopImageAspectStyle orv_getDesktopAspectStyle(int screen = -1);

// The wallpaper image, or a null image when the system names none.
ORVANE_BASE_EXPORT QImage orv_getDesktopImage(int screen = -1);

// The small icon of the widget's native window: its window icon here.
ORVANE_BASE_EXPORT QPixmap orv_getTitleBarIcon(QWidget *widget);

// Moves the widget's own native window to pos, keeping its size.
ORVANE_BASE_EXPORT void orv_setWidgetPostion(QWidget *widget, const QPoint &pos);

#endif // NATIVEWINDOWHELPERS_H
