#ifndef PAINTINGHELPERS_P_H
#define PAINTINGHELPERS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"
#include "styleconfig.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

QT_BEGIN_NAMESPACE
class QIcon;
class QObject;
QT_END_NAMESPACE

// 9, 11, 13 or 18: the side of the standard images' resolution variant for
// the widget's DPI, in device pixels at the given device pixel ratio.
ORVANE_BASE_AUTOTEST_EXPORT int pixmapSizeSide(const QWidget *widget, qreal ratio = 1);
// "9x9.png", "11x11.png", "13x13.png" or "18x18.png": the file suffix of that
// variant.
ORVANE_BASE_AUTOTEST_EXPORT QString pixmapSizeSuffix(const QWidget *widget, qreal ratio = 1);
// Thumb colour of a transient scroll bar.
ORVANE_BASE_AUTOTEST_EXPORT QColor scrollBarTransientColor(const QPalette &palette);
// The class name of the widget's meta-object; empty for a null widget.
ORVANE_BASE_AUTOTEST_EXPORT QString widgetClassName(const QWidget *widget);
// The first child inheriting className: direct children first, then each
// child's subtree in order. Null when the first match is not a widget.
ORVANE_BASE_AUTOTEST_EXPORT QWidget *findChildWidget(const QObject *parent, const char *className);
// The stored brush, or a default brush when the group or role is missing.
ORVANE_BASE_AUTOTEST_EXPORT QBrush paletteTableBrush(const StyleConfig::PaletteTable &table, int group, int role);
// The icon's pixmap for a style state, at least iconSize in area.
ORVANE_BASE_AUTOTEST_EXPORT QPixmap stateIconPixmap(const QIcon &icon, const QRect &rect, const QSize &iconSize,
                                                    QStyle::State state, const QWidget *widget);

// The contrast ratio of two colours, 1 to 21, as the accessibility
// guidelines measure it for text on a background.
ORVANE_BASE_EXPORT double colorContrast(const QColor &a, const QColor &b);
// text when it reads on the background (a contrast of at least minimum),
// else the first alternative that does, else black or white, whichever
// reads better.
ORVANE_BASE_EXPORT QColor legibleTextColor(const QColor &text, const QColor &background,
                                           const QList<QColor> &alternatives, double minimum = 4.5);
// The colour when it reads on every one of the grounds, else the nearest
// lighter or darker shade of its hue that does, else black or white,
// whichever reads better on the first ground.
ORVANE_BASE_EXPORT QColor legibleShadeOn(const QColor &color, const QList<QColor> &grounds, double minimum = 4.5);
// An unbroken line one logical pixel wide just inside r, filled rather than
// stroked, so that it covers whole device pixels at any scale.
ORVANE_BASE_EXPORT void orv_fillOutline(QPainter *painter, const QRect &r, const QColor &color);
// The suite's keyboard focus ring just inside rect: three unbroken lines one
// logical pixel wide, black, white, black or the reverse as reads better on
// the window colour, so that one of them stands out on any border or fill
// (filled, not stroked, so that no line falls between device pixels).
ORVANE_BASE_EXPORT void orv_drawKeyboardFocusRing(QPainter *painter, const QRect &rect, const QPalette &palette);

#endif // PAINTINGHELPERS_P_H
