// Hooks answered from the style configuration, and the configuration's
// overrides of the base style's standard metrics and hints.
#include "commonstyle_p.h"
#include "dpihelpers.h"

#include "windowtitlebar.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

namespace {

typedef CommonStylePrivate P;

// The widget classes of the suite and of Qt that the hot metric and hint
// paths name, bit by bit as CommonStylePrivate::ClassFlag. A widget's class is
// tested once per meta-object, not per request.
const char *const classNames[] = {
    "RibbonSliderSlider",   "DockDocumentAreaTabBar", "AbstractTabBar",       "QTabBar",
    "TabWidgetAutoHideBar", "PopupMenu",              "DockMainWindow",       "RibbonQuickAccessBar",
    "RibbonBackstageViewMenu", "DockTitleBar",        "DockBarWindow",        "QDockWidget",
    "RibbonBar",            "RibbonTab",              "RibbonSystemButton",   "QScrollBar",
    "DockWindow",           "RibbonGallery",          "OfficePopupMenu",      "RibbonSystemMenu",
    "RibbonPageSystemPopup", "QMdiArea",              "NavigationTabBar",     "AbstractTabCloseButton",
};
// A name's position is the bit that classFlagsOf sets, so names and flags must be added, removed
// or reordered together. The assert compares the number of names alone: two swapped names still
// compile and give widgets each other's metrics.
static_assert(sizeof(classNames) / sizeof(classNames[0]) == 24, "one name per class flag");

// Configuration keys of the override tables; the index is the key's bit.
enum MetricKey
{
    // The value of an enumerator is both its index in metricKeys and its bit in the override mask.
    // KeyScrollBarExtent is 3, so it reads metricKeys[3], "ScrollBarExtent", and owns mask bit 8.
    KeyMenuButtonIndicator,
    KeyButtonShiftHorizontal,
    KeyButtonShiftVertical,
    KeyScrollBarExtent,
    KeySliderThickness,
    KeySliderLength,
    KeySliderTickmarkOffset,
    KeyTabBarTabHSpace,
    KeyTabBarTabVSpace,
    KeySplitterWidth,
    KeyMenuPanelWidth,
    KeyMenuBarPanelWidth,
    KeyMenuBarItemSpacing,
    KeyMenuBarVMargin,
    KeyMenuBarHMargin,
    KeyIndicatorWidth,
    KeyIndicatorHeight,
    KeyExclusiveIndicatorWidth,
    KeyExclusiveIndicatorHeight,
    KeyMdiSubWindowFrameWidth,
    KeyToolBarFrameWidth,
    KeyToolBarHandleExtent,
    KeyToolBarItemSpacing,
    KeyToolBarItemMargin,
    KeyToolBarIconSize,
    KeySmallIconSize,
    KeyLargeIconSize,
    KeyDockWidgetTitleMargin,
    KeyButtonIconSize,
    KeyDockWidgetTitleBarButtonMargin,
    KeySubMenuOverlap,
    KeyTitleBarButtonSize,
    // Must stay last, since it sizes the arrays and ends the loops. There are 32 keys now, and the
    // 64-bit mask has room for as many again.
    MetricKeyCount
};

const char *const metricKeys[] = {
    "MenuButtonIndicator",   "ButtonShiftHorizontal", "ButtonShiftVertical",
    "ScrollBarExtent",       "SliderThickness",       "SliderLength",
    "SliderTickmarkOffset",  "TabBarTabHSpace",       "TabBarTabVSpace",
    "SplitterWidth",         "MenuPanelWidth",        "MenuBarPanelWidth",
    "MenuBarItemSpacing",    "MenuBarVMargin",        "MenuBarHMargin",
    "IndicatorWidth",        "IndicatorHeight",       "ExclusiveIndicatorWidth",
    "ExclusiveIndicatorHeight", "MdiSubWindowFrameWidth", "ToolBarFrameWidth",
    "ToolBarHandleExtent",   "ToolBarItemSpacing",    "ToolBarItemMargin",
    "ToolBarIconSize",       "SmallIconSize",         "LargeIconSize",
    "DockWidgetTitleMargin", "ButtonIconSize",        "DockWidgetTitleBarButtonMargin",
    "SubMenuOverlap",        "TitleBarButtonSize",
};
// This catches a missing or surplus name but not a wrong order, which would make one metric
// silently answer with the setting of another.
static_assert(sizeof(metricKeys) / sizeof(metricKeys[0]) == MetricKeyCount, "one name per metric key");

enum HintKey
{
    KeyEtchDisabledText,
    KeyDitherDisabledText,
    KeyComboBoxListMouseTracking,
    KeyMenuMouseTracking,
    KeyMenuBarMouseTracking,
    KeyUnderlineShortcut,
    KeyTitleBarAutoRaise,
    KeyScrollBarMiddleClickAbsolutePosition,
    KeySliderSnapToValue,
    KeyPrintDialogRightAlignButtons,
    KeyFontDialogSelectAssociatedText,
    // Counts 11 keys. The hint mask is a quint32, so more than 32 keys would need a wider type and
    // a wider shift in rebuildOverrides and configuredHint.
    HintKeyCount
};

// Several of these names carry an underscore that the enumerators lack, so a key string can't be
// derived from its enumerator and has to be listed here in the same order.
const char *const hintKeys[] = {
    "EtchDisabledText",
    "DitherDisabledText",
    "ComboBox_ListMouseTracking",
    "Menu_MouseTracking",
    "MenuBar_MouseTracking",
    "UnderlineShortcut",
    "TitleBar_AutoRaise",
    "ScrollBar_MiddleClickAbsolutePosition",
    "Slider_SnapToValue",
    "PrintDialog_RightAlignButtons",
    "FontDialog_SelectAssociatedText",
};
static_assert(sizeof(hintKeys) / sizeof(hintKeys[0]) == HintKeyCount, "one name per hint key");

// Class names given to the configuration lookups, built once.
struct ClassNames
{
    // Stands for "no class" by its address: configuredMetric compares the address of the name it
    // is given with this member's to pick the cached value.
    const QString empty;
    const QString qToolButton = QStringLiteral("QToolButton");
    const QString qSlider = QStringLiteral("QSlider");
    const QString ribbonSliderSlider = QStringLiteral("RibbonSliderSlider");
    const QString dockDocumentAreaTabBar = QStringLiteral("DockDocumentAreaTabBar");
    const QString abstractTabBar = QStringLiteral("AbstractTabBar");
    const QString qTabBar = QStringLiteral("QTabBar");
    const QString tabWidgetAutoHideBar = QStringLiteral("TabWidgetAutoHideBar");
    const QString qMenu = QStringLiteral("QMenu");
    const QString qMenuBar = QStringLiteral("QMenuBar");
    const QString qMainWindow = QStringLiteral("QMainWindow");
    const QString qMdiSubWindow = QStringLiteral("QMdiSubWindow");
    const QString qToolBar = QStringLiteral("QToolBar");
    const QString ribbonBackstageViewMenu = QStringLiteral("RibbonBackstageViewMenu");
    const QString dockTitleBar = QStringLiteral("DockTitleBar");
    const QString dockBarWindow = QStringLiteral("DockBarWindow");
    const QString qDockWidget = QStringLiteral("QDockWidget");
    QString metricKey[MetricKeyCount];
    QString hintKey[HintKeyCount];

    // Converts the key tables to QString once, so that a metric or hint request hands over a ready
    // string instead of building one.
    ClassNames()
    {
        for (int i = 0; i < MetricKeyCount; ++i)
            metricKey[i] = QString::fromLatin1(metricKeys[i]);
        for (int i = 0; i < HintKeyCount; ++i)
            hintKey[i] = QString::fromLatin1(hintKeys[i]);
    }
};

const ClassNames &names()
{
    // Built on the first call and kept until the program exits. The single instance matters: code
    // below holds references to its members and compares their addresses.
    static const ClassNames instance;
    return instance;
}

} // namespace

// Summary of the loaded configuration that lets a request for an unset key return without a lookup
// by name. It is tied to one configuration revision; overrides() checks that number and has the
// summary refilled after a reload.
struct CommonStylePrivate::Overrides
{
    quint64 revision = ~quint64(0); // configuration revision the key bits belong to
    quint64 metricKeys = 0;         // bit per MetricKey: the configuration sets it
    quint32 hintKeys = 0;           // bit per HintKey
    // The entries the metrics asked for no class read, unscaled.
    MetricValue classlessMetrics[MetricKeyCount];
    QHash<const QMetaObject *, quint32> classFlags; // survives reloads: classes do not change
};

// Overrides is a complete type in this file alone, so the delete has to be compiled here, where
// its destructor, and with it that of the hash, is known.
void CommonStylePrivate::OverridesDeleter::operator()(Overrides *overrides) const
{
    delete overrides;
}

// Defined inline for the calls of this file, so the common case (nothing
// reloaded) costs a pointer and a revision test.
inline CommonStylePrivate::Overrides &CommonStylePrivate::overrides() const
{
    // The null test comes first because the revision is read through the pointer. After a reload
    // the revisions differ and the summary is rebuilt before anybody reads a bit from it.
    Overrides *o = m_overrides.get();
    if (Q_LIKELY(o != nullptr && o->revision == config.revision()))
        return *o;
    return rebuildOverrides();
}

// Allocates the summary once and afterwards refills the same object, so a reference taken earlier
// stays valid while its key bits and values change. classFlags is left alone on purpose.
CommonStylePrivate::Overrides &CommonStylePrivate::rebuildOverrides() const
{
    if (!m_overrides)
        m_overrides.reset(new Overrides);
    Overrides &o = *m_overrides;
    {
        o.revision = config.revision();
        o.metricKeys = 0;
        o.hintKeys = 0;
        const ClassNames &n = names();
        for (int i = 0; i < MetricKeyCount; ++i) {
            // Cleared before the test, so that a key dropped by the newly loaded configuration
            // doesn't keep its value from the previous one.
            o.classlessMetrics[i] = MetricValue();
            if (config.definesPixelMetric(n.metricKey[i])) {
                // The cast comes before the shift because the last key has index 31: shifted as a
                // plain int it would reach the sign bit, and widening that to 64 bits would set
                // the upper half of the mask too.
                o.metricKeys |= quint64(1) << i;
                // Kept unscaled, since the scale depends on the widget of the request;
                // configuredMetric applies it when it reads the entry.
                o.classlessMetrics[i] = config.metricValue(n.empty, n.metricKey[i]);
            }
        }
        for (int i = 0; i < HintKeyCount; ++i) {
            if (config.definesStyleHint(n.hintKey[i]))
                o.hintKeys |= 1u << i;
        }
    }
    // Copied after the loop has filled the mask, and together with the revision, so that the pair
    // tells which configuration the bits describe.
    m_metricKeys = o.metricKeys;
    m_metricKeysRevision = o.revision;
    return o;
}

// Maps a metric to its key index if, with the key unset, configuredMetric would return the base
// value, raised for the splitter by plainMetricFloor. Metrics that halve a value, have no key or
// take another default stay out, such as PM_SliderLength and PM_MdiSubWindowFrameWidth. Adding one
// of those here would skip its special rule.
int CommonStylePrivate::plainMetricKey(QStyle::PixelMetric metric)
{
    // Each answers lookup(key, class, base) in configuredMetric below, or
    // the base answer at once where the key is not set.
    switch (metric) {
    case QStyle::PM_MenuButtonIndicator: return KeyMenuButtonIndicator;
    case QStyle::PM_ButtonShiftHorizontal: return KeyButtonShiftHorizontal;
    case QStyle::PM_ButtonShiftVertical: return KeyButtonShiftVertical;
    case QStyle::PM_ScrollBarExtent: return KeyScrollBarExtent;
    case QStyle::PM_SliderThickness: return KeySliderThickness;
    case QStyle::PM_SliderTickmarkOffset: return KeySliderTickmarkOffset;
    case QStyle::PM_TabBarTabHSpace: return KeyTabBarTabHSpace;
    case QStyle::PM_TabBarTabVSpace: return KeyTabBarTabVSpace;
    case QStyle::PM_MenuPanelWidth: return KeyMenuPanelWidth;
    case QStyle::PM_MenuBarPanelWidth: return KeyMenuBarPanelWidth;
    case QStyle::PM_MenuBarItemSpacing: return KeyMenuBarItemSpacing;
    case QStyle::PM_MenuBarVMargin: return KeyMenuBarVMargin;
    case QStyle::PM_MenuBarHMargin: return KeyMenuBarHMargin;
    case QStyle::PM_IndicatorWidth: return KeyIndicatorWidth;
    case QStyle::PM_IndicatorHeight: return KeyIndicatorHeight;
    case QStyle::PM_ExclusiveIndicatorWidth: return KeyExclusiveIndicatorWidth;
    case QStyle::PM_ExclusiveIndicatorHeight: return KeyExclusiveIndicatorHeight;
    case QStyle::PM_ToolBarHandleExtent: return KeyToolBarHandleExtent;
    case QStyle::PM_ToolBarItemSpacing: return KeyToolBarItemSpacing;
    case QStyle::PM_ToolBarItemMargin: return KeyToolBarItemMargin;
    case QStyle::PM_ToolBarIconSize: return KeyToolBarIconSize;
    case QStyle::PM_SmallIconSize: return KeySmallIconSize;
    case QStyle::PM_LargeIconSize: return KeyLargeIconSize;
    case QStyle::PM_ButtonIconSize: return KeyButtonIconSize;
    case QStyle::PM_SubMenuOverlap: return KeySubMenuOverlap;
    // The one entry whose unset answer isn't simply the base: a base of 1 has to become 3, while a
    // base of 7 stays 7.
    case QStyle::PM_SplitterWidth: return KeySplitterWidth;
    // -1 is no valid bit position, so it must be tested for before the result is used in a shift.
    default: return -1;
    }
}

// The 3 repeats the default that configuredMetric passes for PM_SplitterWidth. The two must change
// together, or the same request would get different answers on the two paths.
int CommonStylePrivate::plainMetricFloor(QStyle::PixelMetric metric)
{
    // A splitter keeps a handle that can be caught.
    return metric == QStyle::PM_SplitterWidth ? 3 : 0;
}

// Picks a configuration class and a default for the metric, mostly from the widget's class flags,
// and passes both to lookup. base is the answer for metrics that have no rule here.
int CommonStylePrivate::configuredMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                         const QWidget *widget, int base) const
{
    // Fetched before the switch, because it refreshes the key mask after a reload; the lambdas and
    // the early exits below all read the mask through this reference.
    Overrides &o = overrides();
    const ClassNames &n = names();
    // The configured value for the class, else the default; a configuration
    // that does not name the key anywhere answers the default at once.
    const auto lookup = [&](MetricKey key, const QString &className, int defaultValue) {
        // A set bit says that the key occurs somewhere in the configuration, not that it applies
        // to this class, so the slower path can still end in the default.
        if (Q_LIKELY((o.metricKeys & (quint64(1) << key)) == 0))
            return defaultValue;
        int value = defaultValue;
        if (&className == &n.empty) {
            // The same answer as the lookup by name, kept since the last load.
            const MetricValue &entry = o.classlessMetrics[key];
            // An entry equal to a default-built MetricValue counts as not set for the classless
            // case, and defaultValue stands. A set value is scaled for this widget if the entry is
            // marked scalable, otherwise it is taken as it is.
            if (entry.value != MetricValue().value)
                value = entry.scalableDpi ? orv_DPIScaled(entry.value, widget) : entry.value;
        } else {
            value = config.pixelMetric(widget, className, n.metricKey[key], defaultValue);
        }
        // NotHandled gives way to base rather than to defaultValue. The two differ in cases such
        // as PM_MdiSubWindowFrameWidth, which may pass 1 as its default.
        return value == NotHandled ? base : value;
    };
    // The lookup class of the toolbar metrics: the widget's own.
    const auto widgetClass = [&]() {
        // This is the most derived class, so a toolbar subclass is looked up under its own name
        // and not as QToolBar. A string is built on each call, which is why the toolbar cases test
        // the key bit first.
        return widget != nullptr ? QString::fromLatin1(widget->metaObject()->className()) : n.qToolBar;
    };
    // The declared return type keeps this a reference to a member of names(); without it the
    // lambda would return a copy of the string.
    const auto sliderClass = [&]() -> const QString & {
        return (classFlags(widget) & IsRibbonSliderSlider) != 0 ? n.ribbonSliderSlider : n.qSlider;
    };

    switch (metric) {
    case QStyle::PM_MenuButtonIndicator:
        return lookup(KeyMenuButtonIndicator, n.empty, base);
    case QStyle::PM_ButtonShiftHorizontal:
        return lookup(KeyButtonShiftHorizontal, n.qToolButton, base);
    case QStyle::PM_ButtonShiftVertical:
        return lookup(KeyButtonShiftVertical, n.qToolButton, base);
    case QStyle::PM_ScrollBarExtent:
        return lookup(KeyScrollBarExtent, n.empty, base);
    case QStyle::PM_SliderThickness:
        return lookup(KeySliderThickness, sliderClass(), base);
    case QStyle::PM_SliderLength: {
        const int value = lookup(KeySliderLength, sliderClass(), base);
        // Halved after the lookup, so the rule covers a configured length and the base alike: 11
        // becomes 5, as the integer division drops the remainder.
        return (classFlags(widget) & IsRibbonSliderSlider) != 0 ? value / 2 : value;
    }
    case QStyle::PM_SliderTickmarkOffset:
        return lookup(KeySliderTickmarkOffset, sliderClass(), base);
    case QStyle::PM_TabBarTabHSpace: {
        // Without a widget the configuration isn't asked at all, unlike the vertical spacing
        // below, which then still makes its lookup.
        if (widget == nullptr)
            return base;
        const quint32 flags = classFlags(widget);
        // Flags come from inherits(), so one tab bar can carry several of them. The first match
        // wins, so the more specific class has to be tested before the more general one.
        const QString &className = (flags & IsDockDocumentAreaTabBar) != 0 ? n.dockDocumentAreaTabBar
            : (flags & IsAbstractTabBar) != 0                             ? n.abstractTabBar
                                                                          : n.qTabBar;
        return lookup(KeyTabBarTabHSpace, className, base);
    }
    case QStyle::PM_TabBarTabVSpace: {
        const quint32 flags = classFlags(widget);
        // IsAbstractTabBar isn't tested here: such a bar, unless one of the two flags applies,
        // uses the QTabBar entry, although its horizontal spacing has an entry of its own.
        const QString &className = (flags & IsTabWidgetAutoHideBar) != 0 ? n.tabWidgetAutoHideBar
            : (flags & IsDockDocumentAreaTabBar) != 0                   ? n.dockDocumentAreaTabBar
                                                                        : n.qTabBar;
        return lookup(KeyTabBarTabVSpace, className, base);
    }
    case QStyle::PM_SplitterWidth:
        // The minimum of 3 belongs to the default. A configured width isn't raised, so a setting
        // of 1 is returned as 1.
        return lookup(KeySplitterWidth, n.empty, qMax(base, 3));
    case QStyle::PM_MenuPanelWidth:
        return lookup(KeyMenuPanelWidth, n.qMenu, base);
    case QStyle::PM_MenuTearoffHeight:
        // Popup menus get no tear-off strip. No key exists for this metric, so the configuration
        // can't change that.
        return (classFlags(widget) & IsPopupMenu) != 0 ? 0 : base;
    case QStyle::PM_MenuBarPanelWidth:
        return lookup(KeyMenuBarPanelWidth, n.qMenuBar, base);
    case QStyle::PM_MenuBarItemSpacing:
        return lookup(KeyMenuBarItemSpacing, n.qMenuBar, base);
    case QStyle::PM_MenuBarVMargin:
        return lookup(KeyMenuBarVMargin, n.qMenuBar, base);
    case QStyle::PM_MenuBarHMargin:
        return lookup(KeyMenuBarHMargin, n.qMenuBar, base);
    case QStyle::PM_IndicatorWidth:
        return lookup(KeyIndicatorWidth, n.empty, base);
    case QStyle::PM_IndicatorHeight:
        return lookup(KeyIndicatorHeight, n.empty, base);
    case QStyle::PM_ExclusiveIndicatorWidth:
        return lookup(KeyExclusiveIndicatorWidth, n.empty, base);
    case QStyle::PM_ExclusiveIndicatorHeight:
        return lookup(KeyExclusiveIndicatorHeight, n.empty, base);
    case QStyle::PM_MdiSubWindowFrameWidth:
        // A visible title bar decides before the widget's class does: the frame is looked up as
        // that of a main window, and 1 replaces the base as the default.
        if (windowHasTitleBar(widget))
            return lookup(KeyMdiSubWindowFrameWidth, n.qMainWindow, 1);
        return lookup(KeyMdiSubWindowFrameWidth, n.qMdiSubWindow,
                      (classFlags(widget) & IsDockMainWindow) != 0 ? 1 : base);
    case QStyle::PM_ToolBarFrameWidth:
        // Gives the result lookup would give for an unset key, but without building the class name
        // string first. The quick access bar defaults to no frame here and in the lookup below.
        if ((o.metricKeys & (quint64(1) << KeyToolBarFrameWidth)) == 0)
            return (classFlags(widget) & IsRibbonQuickAccessBar) != 0 ? 0 : base;
        return lookup(KeyToolBarFrameWidth, widgetClass(),
                      (classFlags(widget) & IsRibbonQuickAccessBar) != 0 ? 0 : base);
    case QStyle::PM_ToolBarHandleExtent:
        if ((o.metricKeys & (quint64(1) << KeyToolBarHandleExtent)) == 0)
            return base;
        return lookup(KeyToolBarHandleExtent, widgetClass(), base);
    case QStyle::PM_ToolBarItemSpacing:
        if ((o.metricKeys & (quint64(1) << KeyToolBarItemSpacing)) == 0)
            return base;
        return lookup(KeyToolBarItemSpacing, widgetClass(), base);
    case QStyle::PM_ToolBarItemMargin:
        if ((o.metricKeys & (quint64(1) << KeyToolBarItemMargin)) == 0)
            return base;
        return lookup(KeyToolBarItemMargin, widgetClass(), base);
    case QStyle::PM_ToolBarIconSize:
        return lookup(KeyToolBarIconSize, n.qToolBar, base);
    case QStyle::PM_SmallIconSize:
        // With the key unset the answer is the base whatever the class, so the class flags needn't
        // be fetched.
        if ((o.metricKeys & (quint64(1) << KeySmallIconSize)) == 0)
            return base;
        return lookup(KeySmallIconSize,
                      (classFlags(widget) & IsRibbonBackstageViewMenu) != 0 ? n.ribbonBackstageViewMenu : n.empty,
                      base);
    case QStyle::PM_LargeIconSize:
        return lookup(KeyLargeIconSize, n.empty, base);
    case QStyle::PM_DockWidgetTitleMargin: {
        const quint32 flags = classFlags(widget);
        // The three kinds of widget differ in their defaults as well as in their class names: base
        // for a dock title bar, 0 for a dock bar window, and 1 or base for the rest.
        if ((flags & IsDockTitleBar) != 0)
            return lookup(KeyDockWidgetTitleMargin, n.dockTitleBar, base);
        if ((flags & IsDockBarWindow) != 0)
            return lookup(KeyDockWidgetTitleMargin, n.dockBarWindow, 0);
        return lookup(KeyDockWidgetTitleMargin, n.qDockWidget, orvaneStyleCached ? 1 : base);
    }
    case QStyle::PM_ButtonIconSize:
        return lookup(KeyButtonIconSize, n.empty, base);
    case QStyle::PM_DockWidgetTitleBarButtonMargin:
        if ((classFlags(widget) & IsDockTitleBar) != 0)
            return lookup(KeyDockWidgetTitleBarButtonMargin, n.dockTitleBar, 0);
        // lookup returns a default as it is, so the 5 has to be scaled before it is passed in.
        return lookup(KeyDockWidgetTitleBarButtonMargin, n.qDockWidget,
                      orvaneStyleCached ? dpiScaled(5, widget) : base);
    case QStyle::PM_ScrollView_ScrollBarOverlap: {
        // Both questions go through the proxy, so a style wrapped around this one can change the
        // answers. With transient scroll bars the overlap is the bar's full extent, which lets the
        // bar lie over the content instead of taking room beside it.
        const QStyle *style = q->proxy();
        if (style->styleHint(QStyle::SH_ScrollBar_Transient, option, widget) != 0)
            return style->pixelMetric(QStyle::PM_ScrollBarExtent, option, widget);
        return base;
    }
    case QStyle::PM_SubMenuOverlap:
        return lookup(KeySubMenuOverlap, n.qMenu, base);
    case QStyle::PM_TitleBarButtonSize:
        // For other widgets the key is ignored even if the configuration sets it.
        if ((classFlags(widget) & IsDockTitleBar) != 0)
            return lookup(KeyTitleBarButtonSize, n.dockTitleBar, dpiScaled(14, widget));
        return base;
    default:
        return base;
    }
}

int CommonStylePrivate::configuredHint(QStyle::StyleHint hint, const QWidget *widget, int base) const
{
    // Most hints answer by the widget's class alone: the configuration is
    // looked at only where a key may answer.
    const ClassNames &n = names();
    const auto lookup = [&](HintKey key, const QString &className, int defaultValue) {
        // The summary is fetched inside the lambda, so hints that are answered from the class
        // flags alone don't ask for it here.
        if ((overrides().hintKeys & (1u << key)) == 0)
            return defaultValue;
        return config.styleHint(className, n.hintKey[key], defaultValue);
    };

    switch (hint) {
    case QStyle::SH_EtchDisabledText:
        return lookup(KeyEtchDisabledText, n.empty, base);
    case QStyle::SH_DitherDisabledText:
        return lookup(KeyDitherDisabledText, n.empty, base);
    case QStyle::SH_MenuBar_AltKeyNavigation:
        return (classFlags(widget) & IsRibbonBar) != 0 ? 1 : base;
    case QStyle::SH_ComboBox_ListMouseTracking:
        return lookup(KeyComboBoxListMouseTracking, n.empty, base);
    case QStyle::SH_Menu_MouseTracking:
        return lookup(KeyMenuMouseTracking, n.qMenu, base);
    case QStyle::SH_MenuBar_MouseTracking:
        return lookup(KeyMenuBarMouseTracking, n.qMenuBar, base);
    case QStyle::SH_Menu_Scrollable:
        return (classFlags(widget) & IsPopupMenu) != 0 ? 0 : base;
    case QStyle::SH_UnderlineShortcut:
        // The ribbon tab's 0 is just the default: a configured UnderlineShortcut still wins over
        // it.
        return lookup(KeyUnderlineShortcut, n.empty, (classFlags(widget) & IsRibbonTab) != 0 ? 0 : base);
    case QStyle::SH_TitleBar_AutoRaise:
        return lookup(KeyTitleBarAutoRaise, n.empty, base);
    case QStyle::SH_ItemView_ShowDecorationSelected:
        return 1;
    case QStyle::SH_ToolButtonStyle:
        return (classFlags(widget) & IsRibbonSystemButton) != 0 ? int(Qt::ToolButtonTextOnly) : base;
    case QStyle::SH_ScrollBar_Transient:
        // A nonzero base settles the matter and is reduced to 1. Otherwise a scroll bar may opt in
        // through its dynamic property; where the property isn't set, the invalid QVariant
        // converts to false and the answer is 0.
        if (base != 0)
            return 1;
        if ((classFlags(widget) & IsQScrollBar) != 0)
            return widget->property("orv_transient").toBool() ? 1 : 0;
        return 0;
    case QStyle::SH_Menu_SupportsSections:
        return 1;
    case QStyle::SH_ScrollBar_MiddleClickAbsolutePosition:
        return lookup(KeyScrollBarMiddleClickAbsolutePosition, n.empty, base);
    case QStyle::SH_Slider_SnapToValue:
        return lookup(KeySliderSnapToValue, n.empty, base);
    case QStyle::SH_PrintDialog_RightAlignButtons:
        return lookup(KeyPrintDialogRightAlignButtons, n.empty, base);
    case QStyle::SH_FontDialog_SelectAssociatedText:
        return lookup(KeyFontDialogSelectAssociatedText, n.empty, base);
    default:
        return base;
    }
}

bool CommonStylePrivate::windowHasTitleBar(const QWidget *widget) const
{
    // Child widgets are turned away here, even inside a window that has a title bar. The null test
    // must come first, as isWindow() is called on the pointer.
    if (widget == nullptr || !widget->isWindow())
        return false;
    const WindowTitleBar *titleBar = WindowTitleBar::find(widget);
    // A title bar that exists but is hidden counts as none, so the frame width follows the normal
    // rules while it is hidden.
    return titleBar != nullptr && titleBar->isVisible();
}

// Finds the flags for a class and remembers them by meta-object. The widget must not be null and
// meta must be its own meta-object, since the flags tested on this widget are reused for other
// widgets of that class.
quint32 CommonStylePrivate::classFlagsOf(const QMetaObject *meta, const QWidget *widget) const
{
    QHash<const QMetaObject *, quint32> &known = overrides().classFlags;
    auto it = known.constFind(meta);
    if (it == known.cend()) {
        quint32 flags = 0;
        for (uint bit = 0; bit < sizeof(classNames) / sizeof(classNames[0]); ++bit) {
            // inherits() accepts base classes too, so a subclass of QTabBar gets bit 3, value 8,
            // in addition to the bits of its other listed ancestors.
            if (widget->inherits(classNames[bit]))
                flags |= 1u << bit;
        }
        // Stored even when no name matched: 0 is a valid answer and spares plain classes the 24
        // string tests on later requests.
        it = known.insert(meta, flags);
    }
    // Remembers the latest answer beside the hash. Both members must be written together, since
    // the flags mean nothing without the class they belong to.
    m_lastFlagsClass = meta;
    m_lastFlags = *it;
    return m_lastFlags;
}

bool CommonStylePrivate::isDockWindow(const QWidget *widget) const
{
    return (classFlags(widget) & (IsDockWindow | IsDockBarWindow)) != 0;
}

bool CommonStylePrivate::isDockWidget(const QWidget *widget) const
{
    return (classFlags(widget) & IsQDockWidget) != 0;
}

int CommonStylePrivate::basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    Q_UNUSED(option);
    // Compared as uint because the metric is a value of CommonStyle's own, outside the
    // QStyle::PixelMetric enumeration. Other metrics are declined with NotHandled.
    if (uint(metric) != CommonStyle::PM_ToggleSwitchThumbSize)
        return NotHandled;
    // The name is built once; this is the only metric the base hook answers.
    static const QString thumbSize = QStringLiteral("ToggleSwitchThumbSize");
    // Asked without a class name and with 0 as the default, so a configuration that lacks the key
    // yields 0 and not NotHandled.
    return config.pixelMetric(widget, QString(), thumbSize, 0);
}

QBrush CommonStylePrivate::brushSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.brushSubControl(className, subControl, group, role);
}

QColor CommonStylePrivate::colorSubControl(const QString &className, const QString &subControl,
                                           QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return config.colorSubControl(className, subControl, group, role);
}
