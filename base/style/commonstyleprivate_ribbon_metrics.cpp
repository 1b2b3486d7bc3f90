// Ribbon metrics, sizes, sub-control and sub-element rectangles, hints and
// standard pixmaps. A hook that declines (-23576, an empty size or
// rectangle, a null pixmap) lets the entry point fall back to the base style.
#include "commonstyle_p.h"
#include "commonstyleprivate_ribbon_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbongroupstyleoption.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>

using namespace RibbonPaint;

namespace {

// The menus of the system button and its page popups.
constexpr quint32 SystemListClasses =
    CommonStylePrivate::IsRibbonSystemMenu | CommonStylePrivate::IsRibbonPageSystemPopup;

// The ribbon's text measure: the text's width plus four spaces, or with
// word wrap the narrowest split at one space, leaving room for the menu
// indicator after the second line.
int ribbonTextWidth(const QFontMetrics &fm, const QString &text, bool wrap, int indicator)
{
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    // A label without a space has nowhere to break, so it keeps the one-line measure even when
    // wrap is set. With a space of 4 pixels and a text of 40 the result is 40 + 16 = 56.
    if (!wrap || !text.contains(QLatin1Char(' ')))
        return fm.size(Qt::TextShowMnemonic, text).width() + 4 * space;
    // A start value above any real width, so the first split replaces it. The early return
    // guarantees at least one space, so the loop runs at least once.
    int width = 32767;
    // Each space is tried as the only break. Words of 30, 40 and 50 pixels with a space of 4 and
    // an indicator of 10 give 8 + max(30, 104) = 112 for the first break and 8 + max(74, 60) = 82
    // for the second, so 82 is returned.
    for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const int before = fm.size(Qt::TextShowMnemonic, text.left(i)).width();
        const int after = fm.size(Qt::TextShowMnemonic, text.mid(i + 1)).width() + indicator;
        width = qMin(width, 2 * space + qMax(before, after));
    }
    return width;
}

// Whether a base style is one of the Office styles, which answer the ribbon's
// rectangles themselves. Asked for every layout margin a style change
// recomputes: the answer is kept for the class asked last.
bool isOfficeStyleClass(const QStyle *style)
{
    // One entry per thread, so no lock is needed. Two style classes asked in turn replace each
    // other's entry and take the slow path each time.
    static thread_local const QMetaObject *lastClass = nullptr;
    static thread_local const QMetaObject *lastSuper = nullptr;
    static thread_local bool lastAnswer = false;
    const QMetaObject *meta = style->metaObject();
    // Both the meta-object and its superclass must match, so a different class that turns up at
    // the same address with another parent is looked up again. The null start value makes the
    // first call on a thread take this branch.
    if (meta != lastClass || meta->superClass() != lastSuper) {
        // The name is searched along the whole inheritance chain, so subclasses of OfficeStyle
        // count too. The style must not be null; both callers test it first.
        lastAnswer = style->inherits("OfficeStyle");
        lastClass = meta;
        lastSuper = meta->superClass();
    }
    return lastAnswer;
}

} // namespace

// Works in two stages. The first switch claims standard metrics only for certain widget classes
// and otherwise breaks out; the second answers the ribbon's own metrics, and its default turns
// every metric still unclaimed into NotHandled. A new standard metric therefore has to break, not
// return a made-up value, when the widget does not match.
int CommonStylePrivate::ribbonPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                          const QWidget *widget) const
{
    // Standard metrics come here for every widget: test its class through
    // the per-class cache, not by name.
    switch (metric) {
    case QStyle::PM_ScrollBarExtent:
        if ((classFlags(widget) & IsRibbonGallery) != 0)
            return dpiScaled(14, widget);
        break;
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
        if ((classFlags(widget) & SystemListClasses) != 0)
            return 0;
        break;
    case QStyle::PM_MenuPanelWidth: {
        // Without a widget the popup open at that moment is tested instead, so the answer to such
        // a call depends on application state and should not be cached.
        const QWidget *menu = widget != nullptr ? widget : QApplication::activePopupWidget();
        if ((classFlags(menu) & IsOfficePopupMenu) != 0)
            return 1;
        break;
    }
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize:
        // The 32 pixels follow the DPI only when isOrvaneStyle() holds; otherwise the plain value
        // is returned.
        if ((classFlags(widget) & SystemListClasses) != 0)
            return isOrvaneStyle() ? dpiScaled(32, widget) : 32;
        break;
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
        if ((classFlags(widget) & IsRibbonBar) != 0)
            return 1;
        break;
    case QStyle::PM_TitleBarButtonSize:
        // An MDI area is settled here either way: without a tab bar under its parent it declines
        // at once. A tab bar 24 pixels high gives 16.8, rounded to 17. The height is read live, so
        // the result changes when the tab bar is resized.
        if (qobject_cast<const QMdiArea *>(widget) != nullptr) {
            // The MDI buttons of a ribbon window follow the ribbon's tab row.
            const QWidget *tabBar = findChildWidget(widget->parentWidget(), "RibbonTabBar");
            return tabBar != nullptr ? qRound(0.7 * tabBar->height()) : NotHandled;
        }
        break;
    default:
        break;
    }

    // The cast lets the case labels come from CommonStyle's own enumeration, whose values are not
    // members of QStyle::PixelMetric.
    switch (uint(metric)) {
    // The width of a group collapsed to one button: the wider of the padded icon and the wrapped
    // caption, plus an outer margin. It needs the group option for the caption and icon size and
    // declines without it.
    case CommonStyle::PM_RibbonReducedGroupWidth: {
        const auto *group = optionAs<RibbonGroupStyleOption>(option);
        if (group == nullptr)
            return NotHandled;
        const QStyle *style = q->proxy();
        const int c = dpiScaled(3, widget);
        const int d = dpiScaled(6, widget);
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap | mnemonicFlags(style, option, widget);
        const QFontMetrics &fm = option->fontMetrics;
        // Wrapped in one pixel, the caption is as wide as its widest word.
        const QRect probe(0, 0, 1, option->rect.height());
        QRect text = fm.boundingRect(probe, flags, group->text);
        // The height of a single line under the same flags, used to tell whether the caption
        // wrapped.
        const int lineHeight = fm.boundingRect(probe, flags, QStringLiteral("Ag")).height();
        // Only a caption of several lines needs this step: the menu indicator follows the last
        // word, and the last line may be too wide to leave room for it.
        if (lineHeight < text.height()) {
            const QStringList words = group->text.split(wordSeparators(), Qt::SkipEmptyParts);
            // Laying the last word out inside the caption's rectangle centres it as it is on its
            // own line, so its right edge shows where the indicator would begin.
            const QRect last = fm.boundingRect(text, flags, words.isEmpty() ? QString() : words.last());
            // How far gap and indicator stick out past the caption. With a caption ending at 59, a
            // last word ending at 49, a gap of 3 and an indicator of 12, this is 49 + 3 + 12 - 59
            // = 5, and the caption grows by 5. A negative value means they already fit.
            const int room =
                last.right() + c + style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget) - text.right();
            if (room > 0)
                text.setWidth(text.width() + room);
        }
        // With an icon of 16, d = 6, c = 3 and a caption of 65, this is max(28, 65) + 6 = 71.
        return qMax(group->iconSize.width() + 2 * d, text.width()) + 2 * c;
    }
    case CommonStyle::PM_RibbonGroupCaptionMargin:
        return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonPopupCaptionIndent:
        return dpiScaled(6, widget);
    case CommonStyle::PM_OfficePopupSizeGripHeight:
        return dpiScaled(12, widget);
    case CommonStyle::PM_RibbonBarMargin:
        return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonTabBarSpacing:
        return dpiScaled(2, widget);
    case CommonStyle::PM_RibbonGroupOptionButtonIconSize:
        return dpiScaled(10, widget);
    case CommonStyle::PM_RibbonTabPageOverlap:
        return dpiScaled(1, widget);
    default:
        return NotHandled;
    }
}

// Ignores the size offered by the caller and builds its own in a fixed order: icon, label, menu
// indicator, vertical padding, and last the minimum width. The layout cases must agree with
// ribbonSubControlRect, which divides the same area between button and menu.
QSize CommonStylePrivate::ribbonButtonSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
                                                       const QWidget *widget) const
{
    Q_UNUSED(contentsSize);
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return QSize();
    const int indicator = q->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
    const int large = q->proxy()->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
    const int iconWidth = button->iconSize.width();
    // Only the label under a large icon breaks into two lines; beside an
    // icon or alone the text is drawn on one.
    const bool wrap = button->toolButtonStyle == Qt::ToolButtonTextUnderIcon && widget != nullptr
                      && widget->property("wordWrap").toBool();
    // Capitals are usually wider, so the case is changed before anything is measured.
    const QString text = q->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), nullptr, widget) != 0
        ? button->text.toUpper()
        : button->text;
    const QFontMetrics &fm = button->fontMetrics;

    QSize size = button->toolButtonStyle == Qt::ToolButtonTextOnly ? QSize(0, 0) : button->iconSize;
    // Set for layouts whose menu indicator stands at the side and so needs width of its own. With
    // the text under the icon it stays false, since the menu part is then a band at the bottom.
    bool widen = false;
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        const int textHeight = fm.size(Qt::TextShowMnemonic, text).height();
        const int textWidth = ribbonTextWidth(fm, text, wrap, indicator);
        if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            size.rheight() += textHeight;
            size.setWidth(qMax(size.width(), textWidth));
        } else if (button->toolButtonStyle == Qt::ToolButtonTextBesideIcon) {
            // Side by side the widths add up and the taller part sets the height. At scale 1 an
            // icon of 16 by 16 and a text measure of 56 give 16 + 2 + 56 = 74 in width; the
            // padding below then makes the height 24 for text no taller than the icon.
            size.setHeight(qMax(size.height(), textHeight));
            size.rwidth() += dpiScaled(2, widget) + textWidth;
            widen = true;
        } else {
            size.setHeight(qMax(size.height(), textHeight));
            size.setWidth(textWidth + dpiScaled(4, widget));
            widen = true;
        }
    } else {
        // The label is not shown here but still sets a least height, so icon-only buttons line up
        // with labelled ones in the same font. The placeholder supplies that line height when
        // there is no text.
        const QString probe = text.isEmpty() ? QStringLiteral("XXX") : text;
        size.setHeight(qMax(size.height(), fm.size(Qt::TextShowMnemonic, probe).height()));
        size.setWidth(size.height());
        if ((button->features & QStyleOptionToolButton::HasMenu) || (button->subControls & QStyle::SC_ToolButtonMenu))
            size.rwidth() += dpiScaled(1, widget);
        // A large icon replaces the square computed above with the icon's width plus a small
        // margin. It is not widened for the menu, because ribbonSubControlRect puts the menu below
        // a large icon.
        if (iconWidth == large)
            size.setWidth(iconWidth + dpiScaled(4, widget));
        else
            widen = true;
    }
    if (widen && (button->features & (QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu)))
        size.rwidth() += indicator + dpiScaled(4, widget);
    size.rheight() += 2 * dpiScaled(4, widget);
    // Must follow the vertical padding, as the final height is the least width. A 16 pixel icon
    // with a lower text line becomes 24 high and so 24 wide.
    if (iconWidth != large)
        size.setWidth(qMax(size.width(), size.height()));
    return size;
}

// An empty QSize declines, while returning the contents size accepts it unchanged. The two are not
// interchangeable: a missing item or complex option yields the contents size, a widget of the
// wrong class the empty one.
QSize CommonStylePrivate::ribbonSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                                 const QSize &contentsSize, const QWidget *widget) const
{
    const QSize &c = contentsSize;
    switch (uint(type)) {
    case QStyle::CT_ToolButton:
    case CommonStyle::CT_RibbonButton:
        if (widgetInherits(widget, "RibbonButton"))
            return ribbonButtonSizeFromContents(option, contentsSize, widget);
        return QSize();
    case QStyle::CT_MenuItem: {
        const bool systemList = (classFlags(widget) & SystemListClasses) != 0;
        if (!systemList && !widgetInherits(widget, "OfficePopupMenu"))
            return QSize();
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (item == nullptr)
            return c;
        // The class-qualified calls bypass virtual dispatch, so the request does not come back
        // through q's own override. The QCommonStyle variant also leaves out the proxied base
        // style that QProxyStyle would ask.
        QSize size = orvaneStyleCached ? q->QCommonStyle::sizeFromContents(type, option, c, widget)
                                       : q->QProxyStyle::sizeFromContents(type, option, c, widget);
        const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
        if (!systemList) {
            if (separator)
                size.setHeight(c.height());
            return size;
        }
        // A system menu item: room for a large icon, a shortcut, a sub-menu
        // arrow, a bold default item, and in a page popup a two-line description.
        const QStyle *style = q->proxy();
        const int large = style->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
        // The width starts from the contents, not from the base result, so the additions below are
        // not counted on top of the base style's own. Only the height is taken over from it.
        int width = c.width();
        int height = size.height();
        if (separator) {
            height = 9;
        } else if (item->icon.isNull()) {
            // With a large icon size of 32 and a base height of 22, an item without an icon is
            // max(20, 32) = 32 high, and one with an icon max(22, 36) = 36.
            height = qMax(height - dpiScaled(2, widget), large);
            width -= dpiScaled(6, widget);
        } else {
            height = qMax(height, large + 2 * dpiScaled(2, widget));
        }
        // A tab in the text separates the label from its shortcut.
        if (item->text.contains(QLatin1Char('\t')))
            width += dpiScaled(20, widget);
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
            width += 12;
        if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
            // Only the difference between the bold and the regular text is added, since the
            // contents width already stands for the item's text. The cast merely serves the font
            // metrics constructor; the widget is not changed.
            QFont bold = item->font;
            bold.setWeight(QFont::Bold);
            QWidget *device = const_cast<QWidget *>(widget);
            width += QFontMetrics(bold, device).horizontalAdvance(item->text)
                - QFontMetrics(item->font, device).horizontalAdvance(item->text);
        }
        // The icon column is never narrower than for a 16 pixel icon: anything smaller gets 31,
        // which is 16 + 15, and a 32 pixel icon gets 47.
        width += dpiScaled(12, widget) + (item->maxIconWidth < 16 ? 31 : item->maxIconWidth + 15);
        if (!separator && widgetInherits(widget, "RibbonPageSystemPopup")) {
            // Three and a half text lines plus padding at top and bottom: a font height of 16 at
            // scale 1 gives 8 + 48 + 16 = 72.
            const int fh = option->fontMetrics.height();
            height = qMax(height, fh / 2 + 3 * fh + 2 * dpiScaled(8, widget));
        }
        return QSize(width, height);
    }
    case QStyle::CT_MenuBarItem:
        // An item with empty contents is declined, so the padding cannot give it a visible size.
        // At scale 1 contents of 40 by 16 become 56 by 21.
        if (widgetInherits(widget, "RibbonBar") && !c.isEmpty())
            return c + QSize(5 * dpiScaled(3, widget) + 1, dpiScaled(5, widget));
        return QSize();
    case QStyle::CT_TabBarTab:
        if (widgetInherits(widget, "RibbonTabBar") && !c.isEmpty())
            return QSize(c.width(), c.height() + dpiScaled(4, widget));
        return QSize();
    case QStyle::CT_MdiControls: {
        // Both conditions are needed: an MDI area whose parent holds no ribbon bar keeps the base
        // style's controls.
        if (qobject_cast<const QMdiArea *>(widget) == nullptr
            || findChildWidget(widget->parentWidget(), "RibbonBar") == nullptr)
            return QSize();
        const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option);
        if (complex == nullptr)
            return c;
        int buttons = 0;
        for (const QStyle::SubControl sub :
             { QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton }) {
            if (complex->subControls & sub)
                ++buttons;
        }
        // Each shown button is a square of the contents height plus one pixel. Two buttons at a
        // height of 20 need 42 by 20.
        return QSize((c.height() + 1) * buttons, c.height());
    }
    case CommonStyle::CT_RibbonSystemButton:
        return c + QSize(2 * dpiScaled(5, widget), 2 * dpiScaled(1, widget));
    default:
        return QSize();
    }
}

// Works out the parts in left-to-right coordinates and mirrors the result once at the end. A
// sub-control other than the button or its menu gets the whole option rectangle.
QRect CommonStylePrivate::ribbonSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                               QStyle::SubControl subControl, const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    // Comes before every check of control, widget and option, so an Office base style answers for
    // all complex controls that reach this point.
    if (base != nullptr && isOfficeStyleClass(base))
        return base->subControlRect(control, option, subControl, widget);
    if (uint(control) != QStyle::CC_ToolButton && uint(control) != CommonStyle::CC_RibbonButton)
        return QRect();
    if (!widgetInherits(widget, "RibbonButton"))
        return QRect();
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (button == nullptr)
        return QRect();

    const QStyle *style = q->proxy();
    QRect r = option->rect;
    const int indicator = style->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
    // The layouts with the menu below the button. They are the ones for which
    // ribbonButtonSizeFromContents adds no width for the indicator, and a change to one side has
    // to be repeated on the other.
    const bool vertical = (button->iconSize.width() == large && button->toolButtonStyle == Qt::ToolButtonIconOnly)
        || button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;
    if (subControl == QStyle::SC_ToolButton) {
        // The area is divided only for a menu with its own click area. With a delayed popup, or
        // with no menu feature set, the button part covers everything.
        if ((button->features & QStyleOptionToolButton::Menu)
            && !(button->features & QStyleOptionToolButton::PopupDelay)) {
            // The function calls itself for the menu band so that both parts rest on one
            // measurement. The recursion ends after one step, because the menu branch makes no
            // such call, and mirroring leaves the height alone.
            if (vertical)
                r.setBottom(r.bottom() - ribbonSubControlRect(control, option, QStyle::SC_ToolButtonMenu, widget).height());
            else
                r.setRight(r.right() - indicator);
        }
    } else if (subControl == QStyle::SC_ToolButtonMenu) {
        if (vertical) {
            // A band two text lines high at the bottom.
            const QFontMetrics &fm = option->fontMetrics;
            // The probe is only as wide as one of the two words, which forces the wrap and yields
            // the height of two lines in the current font.
            const QRect probe(0, 0, fm.horizontalAdvance(QStringLiteral("XXXXXX")), 0);
            const int twoLines = fm.boundingRect(probe,
                                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap
                                                     | Qt::TextHideMnemonic,
                                                 QStringLiteral("XXXXXX XXXXXX"))
                                     .height();
            // For a rectangle at the origin, 66 high with two lines of 28, the top is 65 - 28 = 37
            // and the band is 29 high. The button part then ends at 65 - 29 = 36, directly above
            // it.
            r.setTop(r.top() + option->rect.bottom() - twoLines);
        } else {
            // The + 1 allows for QRect's inclusive right edge. In a rectangle from 0 to 39 with an
            // indicator of 12 the menu takes 28 to 39, exactly 12 pixels, and the button part ends
            // at 27.
            r.setLeft(r.right() - indicator + 1);
        }
    }
    // In a right-to-left layout the menu of that example moves to 0 to 11.
    return QStyle::visualRect(option->direction, option->rect, r);
}

QRect CommonStylePrivate::ribbonSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const
{
    const QStyle *base = q->baseStyle();
    // As with the sub-controls, an Office base style answers for every element before any other
    // test.
    if (base != nullptr && isOfficeStyleClass(base))
        return base->subElementRect(element, option, widget);
    if (element == QStyle::SE_LineEditContents && widgetInherits(widget, "RibbonSearchBar")) {
        // A square at the end stays free for the search button.
        const QRect rect = orvaneStyleCached ? q->QCommonStyle::subElementRect(element, option, widget)
                                             : q->QProxyStyle::subElementRect(element, option, widget);
        QRect narrowed = rect;
        // Contents of 120 by 22 keep 98 pixels for the text. The lower bound of 0 covers a field
        // narrower than it is high. The mirroring below leaves the free square on the right, or on
        // the left in a right-to-left layout.
        narrowed.setWidth(qMax(0, rect.width() - rect.height()));
        const Qt::LayoutDirection direction = option != nullptr ? option->direction : Qt::LeftToRight;
        return QStyle::visualRect(direction, rect, narrowed);
    }
    if (uint(element) == CommonStyle::SE_RibbonGroupCaption && option != nullptr) {
        // The caption band is one text line with a margin above and below: a line of 14 and a
        // margin of 3 give 20. The margin is asked through the proxy, so a style on top can change
        // it.
        const int t = option->fontMetrics.boundingRect(QStringLiteral("XXX")).height();
        const int m = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonGroupCaptionMargin), option,
                                              widget);
        const QRect &r = option->rect;
        // Callers measure at their own origin, where this is a band one pixel
        // narrower than the option.
        return QRect(r.left(), r.top(), r.right(), r.top() + t + 2 * m);
    }
    return QRect();
}

int CommonStylePrivate::ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                        QStyleHintReturn *returnData) const
{
    Q_UNUSED(widget);
    Q_UNUSED(returnData);
    switch (uint(hint)) {
    case CommonStyle::SH_RibbonStyledFrame: {
        static const QString key = QStringLiteral("RibbonStyledFrame");
        return config.styleHint(QString(), key, 0);
    }
    case CommonStyle::SH_RibbonSysMenuButtonVisible: {
        static const QString key = QStringLiteral("RibbonsSysMenuButtonVisible");
        return config.styleHint(QString(), key, 1);
    }
    case CommonStyle::SH_RibbonBackgroundColor:
        // The colour travels as an int with its opaque alpha in the top byte, so the value is
        // negative: white arrives as -1. Callers must convert it back to QRgb and not test its
        // sign; 0 means there was no option.
        return option != nullptr ? int(option->palette.color(QPalette::Base).rgb()) : 0;
    case CommonStyle::SH_RibbonItemUpperCase: {
        static const QString key = QStringLiteral("RibbonItemUpperCase");
        return config.styleHint(QString(), key, 0);
    }
    default:
        // Unlike the metrics, hints have no separate value for declining: an unknown hint looks
        // the same as one that is switched off.
        return 0;
    }
}

QPixmap CommonStylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                 const QWidget *widget) const
{
    // A missing option counts as disabled, so such a call gets the gray glyph.
    const bool enabled = option != nullptr && (option->state & QStyle::State_Enabled);
    switch (uint(pixmap)) {
    case CommonStyle::SP_RibbonButtonPopupMenu: {
        static const QString id = QStringLiteral("Image_RibbonButtonPopupMenu");
        // A quick-access button in the ribbon's title row on a dark caption
        // takes the light variant of the glyph.
        if (!isOrvaneStyle() && option != nullptr && widgetInherits(widget, "RibbonQuickAccessButton")) {
            const QWidget *bar = widget->parentWidget();
            // The whole parent chain has to match, button in quick-access bar in title row;
            // anywhere else the glyph stays dark. The bar's class is tested before its parent is
            // read.
            if (widgetInherits(bar, "RibbonQuickAccessBar") && widgetInherits(bar->parentWidget(), "RibbonTitleBarWidget")
                && !orv_isColorLight(option->palette.color(QPalette::Window)))
                return standardPixmap(id, enabled ? White : LtGray, widget);
        }
        return standardPixmap(id, enabled ? Black : Gray, widget);
    }
    case CommonStyle::SP_RibbonGroupOption: {
        static const QString id = QStringLiteral("Image_GroupOption");
        return standardPixmap(id, enabled ? Black : Gray, widget);
    }
    case CommonStyle::SP_RibbonShadedArrowUp: {
        static const QString id = QStringLiteral("Image_ShadedArrowUp");
        return standardPixmap(id, enabled ? Black : Gray, widget);
    }
    case CommonStyle::SP_RibbonShadedArrowDown: {
        static const QString id = QStringLiteral("Image_ShadedArrowDown");
        return standardPixmap(id, enabled ? Black : Gray, widget);
    }
    default:
        return QPixmap();
    }
}
