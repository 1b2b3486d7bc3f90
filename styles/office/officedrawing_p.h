#ifndef OFFICEDRAWING_P_H
#define OFFICEDRAWING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanestyle_global.h"
#include "styleoptionrecords_p.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QStyle>

class CommonStylePrivate;
class RibbonGalleryItemStyleOption;
class RibbonOptionHeaderStyleOption;

QT_BEGIN_NAMESPACE
class QPainter;
class QPainterPath;
class QRect;
class QRectF;
class QPen;
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

// Drawing bodies that the Office looks share with the other configuration-
// driven styles of the set, whose private parts do not derive from the
// Office ones. Each returns what the hook that calls it returns.
namespace OfficeDrawing {

// The option as the suite's record T, or null when it is another record of
// the same type and version.
template <class T>
inline const T *recordAs(const QStyleOption *option)
{
    if (option == nullptr || option->version < int(T::Version) || option->type != int(T::Type)
        || !StyleOptionRecords::holds<T>(option))
        return nullptr;
    return static_cast<const T *>(option);
}

// Registers the configuration bundles of every configuration-driven style
// of the set; each style's constructor calls it (repeating it is harmless).
ORVANE_STYLE_AUTOTEST_EXPORT void registerStyleSetResources();

// Loads a bundle's configuration for a theme word into the engine, as
// CommonStyle::setStyleConfig does. The bundles are compiled in: a bundle is
// parsed once per application for all its theme words, and a theme change
// then copies implicitly shared tables instead of parsing.
ORVANE_STYLE_AUTOTEST_EXPORT void setStyleConfig(CommonStylePrivate &d, const QString &folder, const QString &theme,
                                                 const QStringList &bundleThemes);

// Whether the Office looks give widgets of the widget's class hover
// tracking: buttons, inputs, scroll bars, group boxes and tab bars. Answered
// once per class, since polishing asks for every widget on each refresh.
ORVANE_STYLE_AUTOTEST_EXPORT bool hoversByClass(const QWidget *widget);

// The classes an Office look's polish and unpolish single out, tested once
// per class for the same reason.
enum PolishKind : quint32
{
    PolishHovers = 1u << 0,
    PolishListView = 1u << 1,
    PolishTreeView = 1u << 2,
    PolishTableView = 1u << 3,
    PolishTabBar = 1u << 4,
    PolishMdiArea = 1u << 5,
    PolishRibbonBar = 1u << 6,
    PolishTipLabel = 1u << 7,
};
ORVANE_STYLE_AUTOTEST_EXPORT quint32 polishKinds(const QWidget *widget);

// The arrow rule: menus keep Qt's common arrow.
ORVANE_STYLE_AUTOTEST_EXPORT bool arrowDeclined(const QWidget *widget);
// A tree branch: only the expand arrow of the engine's arrow hook, no lines.
ORVANE_STYLE_AUTOTEST_EXPORT bool drawBranch(const CommonStylePrivate &d, const QStyleOption *option,
                                             QPainter *painter, const QWidget *widget);
// The configuration's "Image_MenuCheckMark" centred in the option rectangle.
ORVANE_STYLE_AUTOTEST_EXPORT bool drawMenuCheckMark(const CommonStylePrivate &d, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget);
// A group-box frame in the Light colour.
ORVANE_STYLE_AUTOTEST_EXPORT bool drawGroupBoxFrame(const QStyleOption *option, QPainter *painter);
// A tool-box tab as a shaded panel.
ORVANE_STYLE_AUTOTEST_EXPORT bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter);
// A gallery's separator (caption) item with its caption in textColor.
ORVANE_STYLE_AUTOTEST_EXPORT void drawGallerySeparator(const QStyle *proxy, const RibbonGalleryItemStyleOption *option,
                                                       QPainter *painter, const QColor &textColor);
// A selected ribbon tab: rect filled with Button and outlined on its left,
// top and right edges in the tab's context colour (Midlight without one);
// the side lines end bottomInset above rect's bottom.
ORVANE_STYLE_AUTOTEST_EXPORT void drawSelectedRibbonTab(const RibbonOptionHeaderStyleOption *tab, const QRectF &rect,
                                                        QPainter *painter, qreal bottomInset);

// What the flat looks share: item views hover their rows (list and tree
// views only) and tab bars keep their tabs' own widths. True when the widget
// was one of them.
ORVANE_STYLE_AUTOTEST_EXPORT bool polishViewsAndTabs(QWidget *widget);
// A tick in an h-high box: from the left third down to the bottom middle and
// up to the top right corner, inset from the box's edges.
QPainterPath checkMarkPath(double h, double inset);
// An item view's check box: a square of side pixels centred in the option
// rectangle with a tick unless unchecked; a partly checked box is filled with
// Button. The tick takes the frame's pen, or Text when textMark is set.
ORVANE_STYLE_AUTOTEST_EXPORT bool drawItemViewCheck(const QStyleOption *option, QPainter *painter, int side,
                                                    bool textMark);
// The staggered dotted grip of a dock title bar between its caption and its
// buttons. The docking framework gives the grip as a span along the bar; the
// dots run through the bar's middle.
ORVANE_STYLE_AUTOTEST_EXPORT void drawDockTitleGrip(QPainter *painter, const QRect &span, const QRect &bar,
                                                    const QColor &color, const QWidget *widget);

// Pens of one pixel, square-capped and bevel-joined.
QPen thinPen(const QColor &color);
// StyleHelper's colour rules on QColor.
QColor lighter(const QColor &color, double factor);
QColor darker(const QColor &color, double factor);
QColor pale(const QColor &color, double lightness);
QColor pixelAlpha(const QColor &color, int percent);

} // namespace OfficeDrawing

#endif // OFFICEDRAWING_P_H
