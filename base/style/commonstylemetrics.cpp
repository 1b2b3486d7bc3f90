// The measuring and pixmap entry points: metrics, hints, sizes, rectangles,
// hit tests and standard pixmaps. Each asks its hooks in a fixed order and
// falls back like the draw entry points.
#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "glyphiconengine_p.h"
#include "legibleiconengine_p.h"
#include "paintinghelpers_p.h"
#include "gridheaderstyleoption.h"
#include "nativehelpers_p.h"
#include "pixmapiconengine_p.h"
#include "stylepixmaps_p.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <iterator>

namespace {

typedef CommonStylePrivate P;

// Qt's high-DPI factor of the primary screen: what separates the window
// system's pixels from logical ones where no window is known.
double primaryScreenPixelRatio()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary != nullptr && QHighDpiScaling::isActive() ? QHighDpiScaling::factor(primary) : 1.0;
}

bool isGridHeaderControl(uint control)
{
    // The second grid header id is handled exactly like the first.
    return control == CommonStyle::CC_GridHeaderSection || control == CommonStyle::CC_GridHeaderSection + 1;
}

bool isGridHeaderOption(const QStyleOption *option)
{
    return option != nullptr && option->version >= 1 && option->type == GridHeaderStyleOption::Type;
}

// A variant return that a hint may fill.
QStyleHintReturnVariant *variantReturn(QStyleHintReturn *returnData)
{
    if (returnData == nullptr || returnData->version > 1 || returnData->type != QStyleHintReturn::SH_Variant)
        return nullptr;
    return static_cast<QStyleHintReturnVariant *>(returnData);
}

int roundHalfAway(double value)
{
    return qRound(value);
}

// The standard metrics and hints that the configuration or a fixed rule may
// change over the base style's answer; every other one is the base's as it is.
bool metricHasOverride(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_TabBarTabHSpace:
    case QStyle::PM_TabBarTabVSpace:
    case QStyle::PM_SplitterWidth:
    case QStyle::PM_MenuPanelWidth:
    case QStyle::PM_MenuTearoffHeight:
    case QStyle::PM_MenuBarPanelWidth:
    case QStyle::PM_MenuBarItemSpacing:
    case QStyle::PM_MenuBarVMargin:
    case QStyle::PM_MenuBarHMargin:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_MdiSubWindowFrameWidth:
    case QStyle::PM_ToolBarFrameWidth:
    case QStyle::PM_ToolBarHandleExtent:
    case QStyle::PM_ToolBarItemSpacing:
    case QStyle::PM_ToolBarItemMargin:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_LargeIconSize:
    case QStyle::PM_DockWidgetTitleMargin:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_DockWidgetTitleBarButtonMargin:
    case QStyle::PM_ScrollView_ScrollBarOverlap:
    case QStyle::PM_SubMenuOverlap:
    case QStyle::PM_TitleBarButtonSize:
        return true;
    default:
        return false;
    }
}

// What pixelMetric needs to know of a standard metric, read from one table
// instead of three switches on every request.
struct MetricTraits
{
    quint32 hookClasses = 0; // 0: no base metric hook answers it
    bool hasOverride = false;
    qint8 plainKey = -1; // see CommonStylePrivate::plainMetricKey
    bool declinable = false; // neither the system caption nor the message box icon
    qint8 floor = 0;         // the least answer where the configuration sets none
};

MetricTraits traitsOf(QStyle::PixelMetric metric)
{
    MetricTraits traits;
    if (CommonStylePrivate::baseMetricHooksMayAnswer(metric))
        traits.hookClasses = CommonStylePrivate::metricHookClasses(metric);
    traits.hasOverride = metricHasOverride(metric);
    if (traits.hasOverride)
        traits.plainKey = qint8(CommonStylePrivate::plainMetricKey(metric));
    traits.declinable = metric != QStyle::PM_TitleBarHeight && metric != QStyle::PM_MessageBoxIconSize;
    if (traits.hasOverride)
        traits.floor = qint8(CommonStylePrivate::plainMetricFloor(metric));
    return traits;
}

constexpr uint TabledMetrics = uint(QStyle::PM_LineEditIconMargin) + 1;

struct MetricTable
{
    MetricTraits traits[TabledMetrics];
    MetricTable()
    {
        for (uint metric = 0; metric < TabledMetrics; ++metric)
            traits[metric] = traitsOf(QStyle::PixelMetric(metric));
    }
};

const MetricTable metricTable;

inline MetricTraits metricTraits(QStyle::PixelMetric metric)
{
    return uint(metric) < TabledMetrics ? metricTable.traits[metric] : traitsOf(metric);
}

// The standard hints the configuration or the style may answer otherwise
// than the base style; every other standard hint keeps the base answer.
constexpr QStyle::StyleHint commonStyleOverriddenHints[] = {
    QStyle::SH_EtchDisabledText,
    QStyle::SH_DitherDisabledText,
    QStyle::SH_MenuBar_AltKeyNavigation,
    QStyle::SH_ComboBox_ListMouseTracking,
    QStyle::SH_Menu_MouseTracking,
    QStyle::SH_MenuBar_MouseTracking,
    QStyle::SH_Menu_Scrollable,
    QStyle::SH_UnderlineShortcut,
    QStyle::SH_TitleBar_AutoRaise,
    QStyle::SH_ItemView_ShowDecorationSelected,
    QStyle::SH_ToolButtonStyle,
    QStyle::SH_ScrollBar_Transient,
    QStyle::SH_Menu_SupportsSections,
    QStyle::SH_ScrollBar_MiddleClickAbsolutePosition,
    QStyle::SH_Slider_SnapToValue,
    QStyle::SH_PrintDialog_RightAlignButtons,
    QStyle::SH_FontDialog_SelectAssociatedText,
};

struct CommonStyleHintBits
{
    quint64 word[2] = { 0, 0 };
};

constexpr CommonStyleHintBits commonStyleHintBits()
{
    CommonStyleHintBits bits;
    for (const QStyle::StyleHint hint : commonStyleOverriddenHints)
        bits.word[uint(hint) / 64] |= quint64(1) << (uint(hint) % 64);
    return bits;
}

constexpr bool commonStyleHintsFitBits()
{
    for (const QStyle::StyleHint hint : commonStyleOverriddenHints) {
        if (uint(hint) >= 128)
            return false;
    }
    return true;
}
static_assert(commonStyleHintsFitBits(), "the overridden standard hints fit two words");

constexpr CommonStyleHintBits commonStyleOverriddenHintBits = commonStyleHintBits();

// Every hint outside the standard range (the suite's own) is answered in full.
inline bool hintHasOverride(QStyle::StyleHint hint)
{
    const uint id = uint(hint);
    if (id >= 128)
        return true;
    return ((commonStyleOverriddenHintBits.word[id / 64] >> (id % 64)) & 1) != 0;
}

// Whether the title-bar sub-control is shown for the option's flags and state.
bool titleBarButtonShown(const QStyleOptionTitleBar *option, QStyle::SubControl subControl)
{
    if ((option->subControls & subControl) == 0)
        return false;
    const Qt::WindowFlags flags = option->titleBarFlags;
    const bool minimized = (option->titleBarState & Qt::WindowMinimized) != 0;
    const bool maximized = (option->titleBarState & Qt::WindowMaximized) != 0;
    switch (subControl) {
    case QStyle::SC_TitleBarSysMenu:
    case QStyle::SC_TitleBarCloseButton:
        return flags & Qt::WindowSystemMenuHint;
    case QStyle::SC_TitleBarMinButton:
        return (flags & Qt::WindowMinimizeButtonHint) && !minimized;
    case QStyle::SC_TitleBarMaxButton:
        return (flags & Qt::WindowMaximizeButtonHint) && !maximized;
    case QStyle::SC_TitleBarNormalButton:
        return ((flags & Qt::WindowMinimizeButtonHint) && minimized)
            || ((flags & Qt::WindowMaximizeButtonHint) && maximized);
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton:
        return flags & Qt::WindowShadeButtonHint;
    case QStyle::SC_TitleBarContextHelpButton:
        return flags & Qt::WindowContextHelpButtonHint;
    case QStyle::SC_TitleBarLabel:
        return flags & Qt::WindowTitleHint;
    default:
        return true;
    }
}

// The caption of a window drawing the suite's title bar, left to right.
QRect titleBarLayoutLeftToRight(const CommonStyle *style, const QStyleOptionTitleBar *option,
                                QStyle::SubControl subControl, const QWidget *widget, bool dockWindow)
{
    if (!titleBarButtonShown(option, subControl))
        return QRect();
    const int m = style->proxy()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, option, widget);
    const int width = option->rect.width();
    const int height = option->rect.height();
    // A dock window's metric is the thin edge it has while its own title bar
    // is its caption; when its frame gives it a caption, the buttons fill
    // that caption.
    const int caption = dockWindow ? height : style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, widget);
    const int h = caption - 2 * m;
    const int b = roundHalfAway(1.75 * h);
    const int n = roundHalfAway(1.15 * h);
    const Qt::WindowFlags flags = option->titleBarFlags;

    switch (subControl) {
    case QStyle::SC_TitleBarSysMenu: {
        const int s = style->proxy()->pixelMetric(QStyle::PM_SmallIconSize);
        const QSize icon = option->icon.isNull() ? QSize(height - 9, height - 9)
                                                 : option->icon.actualSize(QSize(s, s), QIcon::Normal, QIcon::Off);
        return QRect(m + (height - 9 - icon.height()) / 2, 6 + (height - 9 - icon.width()) / 2, icon.width(),
                     icon.height());
    }
    case QStyle::SC_TitleBarLabel: {
        QRect rect(m, m, width - b - m - 10, height - m);
        if (flags & Qt::WindowSystemMenuHint)
            rect.setLeft(rect.left() + height - 8);
        const Qt::WindowFlags buttons[] = { Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                            Qt::WindowContextHelpButtonHint, Qt::WindowShadeButtonHint };
        for (const Qt::WindowFlags hint : buttons) {
            if (flags & hint)
                rect.setRight(rect.right() - b - 2);
        }
        return rect;
    }
    default:
        break;
    }

    // Buttons from the right edge in QCommonStyle's order, the close button
    // rightmost: a button's offset is its own width and the widths of the
    // shown buttons that follow it in this order.
    static const QStyle::SubControl order[] = {
        QStyle::SC_TitleBarContextHelpButton, QStyle::SC_TitleBarMinButton,   QStyle::SC_TitleBarNormalButton,
        QStyle::SC_TitleBarMaxButton,         QStyle::SC_TitleBarShadeButton, QStyle::SC_TitleBarUnshadeButton,
        QStyle::SC_TitleBarCloseButton,
    };
    const auto widthOf = [b, n](QStyle::SubControl button) {
        return (button == QStyle::SC_TitleBarShadeButton || button == QStyle::SC_TitleBarUnshadeButton) ? n : b;
    };
    const QStyle::SubControl *const end = order + std::size(order);
    const QStyle::SubControl *it = std::find(order, end, subControl);
    if (it == end)
        return QRect();
    int offset = 0;
    for (const QStyle::SubControl *button = it; button != end; ++button) {
        if (titleBarButtonShown(option, *button))
            offset += widthOf(*button);
    }
    return QRect(width - offset - m, m, widthOf(subControl), h);
}

// Right to left the caption is turned over, as Qt's styles lay out a title
// bar: the buttons at the left, the close button outermost.
QRect titleBarLayout(const CommonStyle *style, const QStyleOptionTitleBar *option,
                     QStyle::SubControl subControl, const QWidget *widget, bool dockWindow)
{
    const QRect r = titleBarLayoutLeftToRight(style, option, subControl, widget, dockWindow);
    return r.isNull() ? r : QStyle::visualRect(option->direction, option->rect, r);
}

} // namespace

int CommonStylePrivate::pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *option,
                                                const QWidget *widget)
{
    Q_UNUSED(option);
    if (metric != QStyle::PM_TitleBarHeight)
        return NotHandled;
    // The system answers in its own pixels; a metric is in logical ones. With
    // no widget, those of the primary screen, as for a widget without a window.
    const double ratio = widget != nullptr ? orv_pixelRatioDPI(widget) : primaryScreenPixelRatio();
    const int nativeHeight = widget != nullptr && widget->windowType() == Qt::Tool
        ? orv_getSystemMetric(NativeSystemMetric::SmallCaptionHeight) + orv_getSystemMetric(NativeSystemMetric::FrameWidth)
        : orv_getWindowFrameMargings(widget).top();
    return qRound(nativeHeight / ratio);
}

int CommonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    // Most metrics a widget asks are the base style's answer: no hook answers
    // them for its class and the configuration sets none of them. They go
    // there at once; every other takes the full way.
    const MetricTraits traits = metricTraits(metric);
    if (Q_LIKELY(traits.declinable && d.plainEngine
                 && (widget == nullptr || (!d.scrollBarsIgnored && !d.dialogsIgnored))
                 && (traits.hookClasses == 0
                     || (widget != nullptr && traits.hookClasses != CommonStylePrivate::AnyClass
                         && (d.classFlags(widget) & traits.hookClasses) == 0))
                 && (!traits.hasOverride || (traits.plainKey >= 0 && !d.metricKeyConfigured(traits.plainKey))))) {
        if (Q_LIKELY(traits.floor == 0)) {
            return d.orvaneStyleCached ? QCommonStyle::pixelMetric(metric, option, widget)
                                       : QProxyStyle::pixelMetric(metric, option, widget);
        }
        return qMax(int(traits.floor), d.orvaneStyleCached ? QCommonStyle::pixelMetric(metric, option, widget)
                                                           : QProxyStyle::pixelMetric(metric, option, widget));
    }
    return d.fullPixelMetric(metric, option, widget);
}

// Every metric that the base style does not simply answer.
int CommonStylePrivate::fullPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    const CommonStylePrivate &d = *this;
    if (!d.widgetStyleSupport(widget))
        return q->QProxyStyle::pixelMetric(metric, option, widget);

    if (metric == QStyle::PM_TitleBarHeight) {
        if (widget != nullptr && d.isDockWindow(widget))
            return q->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, option, widget);
        // Always the system caption: neither hooks nor the configuration change it.
        return CommonStylePrivate::pixelMetricFromSystemDp(metric, option, widget);
    }

    const MetricTraits traits = metricTraits(metric);
    // The plain engine's hooks answer a standard metric only for widgets of
    // the classes named for it; for any other widget they are not asked.
    if (!d.plainEngine
        || (traits.hookClasses != 0
            && (widget == nullptr || traits.hookClasses == CommonStylePrivate::AnyClass
                || (d.classFlags(widget) & traits.hookClasses) != 0))) {
        int value = d.basePixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.ribbonPixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.navigationEdgePixelMetric(metric, option, widget);
        if (value == CommonStylePrivate::NotHandled)
            value = d.gridPixelMetric(metric, option, widget);
        if (value != CommonStylePrivate::NotHandled)
            return value;
    }
    if (metric == QStyle::PM_MessageBoxIconSize)
        return q->QProxyStyle::pixelMetric(metric, option, widget);
    const int base = d.orvaneStyleCached ? q->QCommonStyle::pixelMetric(metric, option, widget)
                                         : q->QProxyStyle::pixelMetric(metric, option, widget);
    return traits.hasOverride ? d.configuredMetric(metric, option, widget, base) : base;
}

int CommonStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    const CommonStylePrivate &d = orv_d();
    // Most standard hints keep the base answer. Asked thousands of times per
    // refresh (every isActiveWindow()), they go straight there, with no call
    // before: a widget the exclusion switches may concern takes the full way.
    const bool supported = widget == nullptr || (!d.scrollBarsIgnored && !d.dialogsIgnored);
    if (!hintHasOverride(hint) && supported) {
        return d.orvaneStyleCached ? QCommonStyle::styleHint(hint, option, widget, returnData)
                                   : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // A standard hint the configuration may answer, for a widget the style
    // serves: the configured rule over the base answer, without the detour.
    if (uint(hint) < uint(SH_CustomBase) && supported) {
        // Answered alike for every widget, with no need of the base's answer.
        if (hint == SH_ItemView_ShowDecorationSelected || hint == SH_Menu_SupportsSections)
            return 1;
        const int base = d.orvaneStyleCached ? QCommonStyle::styleHint(hint, option, widget, returnData)
                                             : QProxyStyle::styleHint(hint, option, widget, returnData);
        return d.configuredHint(hint, widget, base);
    }
    return d.overriddenStyleHint(hint, option, widget, returnData);
}

int CommonStylePrivate::overriddenStyleHint(QStyle::StyleHint hint, const QStyleOption *option,
                                            const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (!widgetStyleSupport(widget))
        return q->QProxyStyle::styleHint(hint, option, widget, returnData);

    const uint id = uint(hint);
    // The ribbon hints are answered by their hook, whatever it returns.
    if (id >= CommonStyle::SH_RibbonStyledFrame && id <= CommonStyle::SH_RibbonBackstageHideTabs)
        return ribbonStyleHint(hint, option, widget, returnData);
    const int base = orvaneStyleCached ? q->QCommonStyle::styleHint(hint, option, widget, returnData)
                                       : q->QProxyStyle::styleHint(hint, option, widget, returnData);
    if (id < uint(QStyle::SH_CustomBase))
        return hintHasOverride(hint) ? configuredHint(hint, widget, base) : base;

    if (id == CommonStyle::SH_WidgetPalette) {
        if (QStyleHintReturnVariant *variant = variantReturn(returnData)) {
            variant->variant = widget != nullptr ? widget->palette() : QGuiApplication::palette();
            return 1;
        }
    } else if (id == CommonStyle::SH_WindowSystemBorder) {
        if (QStyleHintReturnVariant *variant = variantReturn(returnData)) {
            variant->variant = false;
            return 1;
        }
    }
    return base;
}

QSize CommonStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);

    QSize size;
    const uint id = uint(type);
    if (id == CT_ToggleSwitch)
        size = d.toggleSwitchSizeFromContents(option, contentsSize, widget);
    else if (id == CT_GuideDiamond)
        size = d.guideDiamondSizeFromContents(option, contentsSize, widget);
    else if (type == CT_HeaderSection)
        size = d.gridSizeFromContents(type, option, contentsSize, widget);
    else
        size = d.ribbonSizeFromContents(type, option, contentsSize, widget);
    if (!size.isEmpty())
        return size;
    return d.orvaneStyleCached ? QCommonStyle::sizeFromContents(type, option, contentsSize, widget)
                               : QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

QRect CommonStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::subElementRect(element, option, widget);

    QRect rect = d.ribbonSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d.navigationEdgeSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d.dockSubElementRect(element, option, widget);
    if (rect.isEmpty() && option != nullptr
        && (uint(element) == SE_OptionRect
            || (element == SE_ToolBoxTabContents && widget != nullptr && widget->inherits("GridBase"))))
        rect = QStyle::visualRect(option->direction, option->rect, option->rect);
    // The label is drawn centred over the whole bar, its part over the chunk
    // in another colour: a groove narrowed to leave a strip for the label
    // would put that part on no chunk at all.
    if (rect.isEmpty() && option != nullptr && d.orvaneStyleCached
        && (element == SE_ProgressBarGroove || element == SE_ProgressBarContents || element == SE_ProgressBarLabel))
        rect = option->rect;
    if (!rect.isEmpty())
        return rect;
    return d.orvaneStyleCached ? QCommonStyle::subElementRect(element, option, widget)
                               : QProxyStyle::subElementRect(element, option, widget);
}

QRect CommonStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                  const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    if (uint(control) == CC_GuideDiamond)
        return d.guideDiamondSubControlRect(control, option, subControl, widget);
    const QRect rect = d.ribbonSubControlRect(control, option, subControl, widget);
    if (!rect.isEmpty())
        return rect;

    // The base styles know nothing of the grid header ids; without a grid
    // header option there is nothing to measure.
    if (isGridHeaderControl(uint(control)) && option == nullptr)
        return QRect();
    if (isGridHeaderControl(uint(control)) && isGridHeaderOption(option)) {
        QRect textRect, iconRect, sortRect, checkRect, filterRect, menuRect;
        d.gridHeaderSectionLayout(static_cast<const GridHeaderStyleOption *>(option), widget, textRect, iconRect,
                                  sortRect, checkRect, filterRect, menuRect);
        switch (uint(subControl)) {
        case 1:
            return menuRect;
        case 2:
            return filterRect;
        case 4:
            return checkRect;
        case 8:
            return textRect;
        default:
            return QRect();
        }
    }
    if (control == CC_TitleBar && option != nullptr && option->version >= 1
        && option->type == QStyleOption::SO_TitleBar && widget != nullptr && widget->isWindow()
        && d.windowHasTitleBar(widget))
        return titleBarLayout(this, static_cast<const QStyleOptionTitleBar *>(option), subControl, widget,
                              d.isDockWindow(widget));

    return d.orvaneStyleCached ? QCommonStyle::subControlRect(control, option, subControl, widget)
                               : QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl CommonStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                      const QPoint &pos, const QWidget *widget) const
{
    // No exclusion test: the rectangles asked below have one.
    const auto firstHit = [&](std::initializer_list<uint> subControls) {
        for (const uint subControl : subControls) {
            const QRect rect = proxy()->subControlRect(control, option, SubControl(subControl), widget);
            if (rect.isValid() && rect.contains(pos))
                return SubControl(subControl);
        }
        return SC_None;
    };
    if (option != nullptr) {
        if (control == CC_TitleBar && option->version >= 101 && option->type == QStyleOption::SO_TitleBar) {
            const SubControl hit = firstHit({ 0x200, 0x400, 0x800 });
            if (hit != SC_None)
                return hit;
        } else if (uint(control) == CC_GuideDiamond && option->version >= 101
                   && option->type >= QStyleOption::SO_Complex) {
            return firstHit({ 1, 2, 4, 8, 16, 32, 64, 128, 256 });
        } else if (isGridHeaderControl(uint(control)) && isGridHeaderOption(option)) {
            return firstHit({ 1, 2, 4, 8 });
        }
    } else if (isGridHeaderControl(uint(control))) {
        return SC_None;
    }
    return orv_d().orvaneStyleCached ? QCommonStyle::hitTestComplexControl(control, option, pos, widget)
                                     : QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QPixmap CommonStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget))
        return QProxyStyle::standardPixmap(pixmap, option, widget);

    QPixmap result;
    if (!d.plainEngine || CommonStylePrivate::basePixmapHooksMayAnswer(pixmap)) {
        result = d.ribbonStandardPixmap(pixmap, option, widget);
        if (result.isNull())
            result = d.dockStandardPixmap(pixmap, option, widget);
        if (result.isNull())
            result = d.navigationStandardPixmap(pixmap, option, widget);
    }
    if (result.isNull()) {
        switch (pixmap) {
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarContextHelpButton:
        case SP_TitleBarShadeButton:
        case SP_TitleBarUnshadeButton:
            if (d.isDockWidget(widget))
                return QProxyStyle::standardPixmap(pixmap, option, widget);
            result = glyphStandardPixmap(pixmap, option, widget);
            break;
        case SP_MessageBoxInformation:
        case SP_MessageBoxWarning:
        case SP_MessageBoxCritical:
        case SP_MessageBoxQuestion:
            return QProxyStyle::standardPixmap(pixmap, option, widget);
        case SP_ArrowUp: {
            // Asked without an option for an icon: the enabled arrow, the
            // icon's disabled mode drawn from it.
            const bool enabled = option == nullptr || (option->state & State_Enabled);
            result = d.standardPixmap(QStringLiteral("Image_ArowUpMenu"),
                                      enabled ? CommonStylePrivate::Black : CommonStylePrivate::Gray, widget);
            // Every control's arrows are drawn from this one, most of them
            // smaller, which thins the lines: a theme whose arrow image does
            // not read well on its controls gets them in ink.
            const QPalette &palette = option != nullptr ? option->palette
                : widget != nullptr                     ? widget->palette()
                                                        : QGuiApplication::palette();
            // An arrow stands on a window, a button or an edit's field.
            const QList<QColor> grounds = iconGrounds(palette) << palette.color(QPalette::Active, QPalette::Base);
            if (!result.isNull() && !pixmapReadsOn(result, grounds, enabled ? 4.5 : 1.5, 0.5)) {
                const QColor ink = legibleShadeOn(palette.color(QPalette::Active, QPalette::ButtonText), grounds, 4.5);
                result = tintedPixmap(result, enabled ? ink : legibleIconInk(palette, QIcon::Disabled));
            }
            break;
        }
        case SP_ArrowDown:
        case SP_ToolBarHorizontalExtensionButton:
        case SP_ToolBarVerticalExtensionButton:
        case SP_MediaPlay:
            result = glyphStandardPixmap(pixmap, option, widget);
            break;
        default:
            break;
        }
    }
    if (!result.isNull())
        return result;
    return d.orvaneStyleCached ? QCommonStyle::standardPixmap(pixmap, option, widget)
                               : QProxyStyle::standardPixmap(pixmap, option, widget);
}

QIcon CommonStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const CommonStylePrivate &d = orv_d();
    if (!d.widgetStyleSupport(widget) || d.isDockWidget(widget))
        return QProxyStyle::standardIcon(icon, option, widget);

    // Icons a widget keeps once given (a tool bar's overflow button) draw
    // in the text colour of the widget's palette as it is when painted.
    const QWidget *owner = widget;
    if (owner == nullptr && option != nullptr && option->styleObject != nullptr && option->styleObject->isWidgetType())
        owner = static_cast<const QWidget *>(option->styleObject);
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton
        || icon == SP_MediaPlay)
        return GlyphIconEngine::icon(standardPixmapSymbol(icon), owner);
    // A title-bar glyph asked for with no state to draw (an application's
    // button) is such an icon too; an MDI caption's takes its bold cut.
    const bool titleBarGlyph = icon == SP_TitleBarMinButton || icon == SP_TitleBarMaxButton
        || icon == SP_TitleBarCloseButton || icon == SP_TitleBarNormalButton || icon == SP_TitleBarShadeButton
        || icon == SP_TitleBarUnshadeButton || icon == SP_TitleBarContextHelpButton;
    if (titleBarGlyph && option == nullptr && qobject_cast<const QMdiSubWindow *>(widget) == nullptr
        && qobject_cast<const QMdiArea *>(widget) == nullptr)
        return GlyphIconEngine::icon(standardPixmapSymbol(icon), owner);
    // The style's pixmaps follow its theme: Qt's pixmap engine would file
    // each painting of them in the application's pixmap cache under the
    // palette of the moment, new entries after every theme switch.
    const QPixmap pixmap = standardPixmap(icon, option, widget);
    const QIcon drawn = !pixmap.isNull() ? PixmapIconEngine::icon(pixmap, PixmapIconEngine::GeneratedModes)
        : d.orvaneStyleCached            ? QCommonStyle::standardIcon(icon, option, widget)
                                         : QProxyStyle::standardIcon(icon, option, widget);
    // Title-bar glyphs take the colour of the state they are drawn for; the
    // suite's widgets draw theirs on their own panels.
    if (titleBarGlyph || drawn.isNull())
        return drawn;
    if ((!d.plainEngine || CommonStylePrivate::basePixmapHooksMayAnswer(icon))
        && (!d.ribbonStandardPixmap(icon, option, widget).isNull() || !d.dockStandardPixmap(icon, option, widget).isNull()
            || !d.navigationStandardPixmap(icon, option, widget).isNull()))
        return drawn;
    // Any other icon stands on a window, a dialog or a tool bar: drawn in a
    // legible ink where its own does not read on the ground of the theme
    // shown when it is drawn.
    return LegibleIconEngine::icon(drawn, owner);
}
