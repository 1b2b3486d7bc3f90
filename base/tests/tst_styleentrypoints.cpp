// CommonStyle's measuring entry points: the suite's own metrics and hints,
// the configuration's overrides of the standard ones, the title bar's
// height and layout, hit tests, rectangles and standard pixmaps.
#include "dockmarkerstyleoption.h"
#include "gridheaderstyleoption.h"
#include "segoemdl2font.h"
#include "styletestsupport.h"
#include "windowtitlebar.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolBar>

#include <climits>
#include <map>

// Compares what a style answers for metrics, hints, rectangles, hit tests and pixmaps with a
// literal or with its base style's own answer. Table rows name a widget kind, which makeWidget
// turns into a widget, and where configuration matters they carry a small XML document that must
// be written and loaded with setStyleConfig before the style is queried. Proxy base styles with
// conspicuous fixed answers show whether a value came from the base, the configuration or the
// style. The document writer is shared by the tests, while styles and widgets are built afresh in
// each test body.
ORVANE_STYLE_STAND_IN(AbstractTabCloseButton)
ORVANE_STYLE_STAND_IN(DockBarWindow)
ORVANE_STYLE_STAND_IN(DockMainWindow)
ORVANE_STYLE_STAND_IN(DockTitleBar)
ORVANE_STYLE_STAND_IN(DockWindow)
ORVANE_STYLE_STAND_IN(NavigationTabBar)
ORVANE_STYLE_STAND_IN(PopupMenu)
ORVANE_STYLE_STAND_IN(RibbonBar)
ORVANE_STYLE_STAND_IN(RibbonQuickAccessBar)
ORVANE_STYLE_STAND_IN(RibbonSliderSlider)
ORVANE_STYLE_STAND_IN(RibbonSystemButton)
ORVANE_STYLE_STAND_IN(RibbonTab)

namespace {

// The data functions have no style to ask, so a row stores this marker and the test body swaps it
// for the base's answer. INT_MIN cannot be confused with real expectations such as 0 or 1.
constexpr int baseValue = INT_MIN; // the expectation is the base style's own answer

// A base style with answers that the overrides can be told from.
// A base style whose answer to two standard hints stands out.
class HintMarkedBase : public QProxyStyle
{
public:
    // 77 is neither 0 nor 1, the usual answers of a yes/no hint, so a result of 77 shows that this
    // base was asked.
    static constexpr int marker = 77;
    // QProxyStyle takes ownership of the Fusion style created here, so nothing else may delete it.
    HintMarkedBase()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // One of the two hints is normally left to the base and the other is answered by the style
        // under test, so the exclusion test covers both routes. Option and widget are ignored: the
        // marker is the same for any caller.
        if (hint == SH_Widget_ShareActivation || hint == SH_Menu_Scrollable)
            return marker;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Gives fixed answers to the metrics that the override rows examine, whatever the option or
// widget, and forwards the rest to Fusion. Rows in metricOverrides_data repeat these numbers as
// literals, so a change here needs the same change there.
class MarkedBase : public QProxyStyle
{
public:
    MarkedBase()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        // 1 lies below the minimum of 3 that the style applies to an unconfigured splitter, so
        // raising it to 3 is visible.
        case PM_SplitterWidth:
            return 1;
        // An odd length shows the rounding of the halved ribbon slider: 21 / 2 gives 10, while a
        // plain slider keeps 21.
        case PM_SliderLength:
            return 21;
        case PM_MessageBoxIconSize:
            return 48;
        // Spacing 7 and margin 6 differ on purpose, so a style that read one metric for the other
        // would fail the tool bar rows.
        case PM_ToolBarItemSpacing:
            return 7;
        case PM_ToolBarItemMargin:
            return 6;
        // This also serves as the expected caption height of a floating dock window in
        // titleBarHeightComesFromTheSystem.
        case PM_MdiSubWindowFrameWidth:
            return 5;
        case PM_TitleBarButtonSize:
            return 19;
        // A non-zero height lets the 0 expected for PopupMenu be told from the 9 that a plain
        // QMenu passes through.
        case PM_MenuTearoffHeight:
            return 9;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Builds a widget from the name used in a test row and hands ownership to the caller. An empty or
// unlisted name gives a null pointer, which the tests use to ask the style without a widget. A new
// kind needs an entry in the map before a row can name it.
std::unique_ptr<QWidget> makeWidget(const QString &kind)
{
    // The map holds factories instead of widgets because a widget needs a running QApplication and
    // each caller wants a fresh one. Being static, it is built once, on the first call.
    static const std::map<QString, std::function<QWidget *()>> factories = {
        { QStringLiteral("QWidget"), [] { return new QWidget; } },
        { QStringLiteral("QToolBar"), [] { return new QToolBar; } },
        { QStringLiteral("QSlider"), [] { return new QSlider; } },
        { QStringLiteral("QMenu"), [] { return new QMenu; } },
        { QStringLiteral("QScrollBar"), [] { return new QScrollBar; } },
        { QStringLiteral("QDockWidget"), [] { return new QDockWidget; } },
        { QStringLiteral("AbstractTabCloseButton"), [] { return new AbstractTabCloseButton; } },
        { QStringLiteral("DockBarWindow"), [] { return new DockBarWindow; } },
        { QStringLiteral("DockMainWindow"), [] { return new DockMainWindow; } },
        { QStringLiteral("DockTitleBar"), [] { return new DockTitleBar; } },
        { QStringLiteral("DockWindow"), [] { return new DockWindow; } },
        { QStringLiteral("NavigationTabBar"), [] { return new NavigationTabBar; } },
        { QStringLiteral("PopupMenu"), [] { return new PopupMenu; } },
        { QStringLiteral("RibbonBar"), [] { return new RibbonBar; } },
        { QStringLiteral("RibbonQuickAccessBar"), [] { return new RibbonQuickAccessBar; } },
        { QStringLiteral("RibbonSliderSlider"), [] { return new RibbonSliderSlider; } },
        { QStringLiteral("RibbonSystemButton"), [] { return new RibbonSystemButton; } },
        { QStringLiteral("RibbonTab"), [] { return new RibbonTab; } },
    };
    const auto it = factories.find(kind);
    return std::unique_ptr<QWidget>(it != factories.end() ? it->second() : nullptr);
}

// Writes the global section even when it has no metrics, and adds a class section only when a
// class is named. With just metric("SplitterWidth", 2) the result is one global block holding that
// entry, so a row can test global and class entries separately or together.
QString metricDocument(const QString &globalMetrics, const QString &className = QString(),
                       const QString &classMetrics = QString())
{
    QString document = QStringLiteral("<global><pixelMetric>%1</pixelMetric></global>").arg(globalMetrics);
    // The two-argument form of arg replaces both places in one pass, so a percent sign inside the
    // class name or the metrics is not taken for another placeholder.
    if (!className.isEmpty())
        document += QStringLiteral("<widget className=\"%1\"><pixelMetric>%2</pixelMetric></widget>")
                        .arg(className, classMetrics);
    return document;
}

// The attribute called number carries the metric's name, and the value is the element's text:
// ("SliderLength", 30) gives an entry named SliderLength containing 30. Entries can be joined by
// plain concatenation, as the tool bar rows do.
QString metric(const char *name, int value)
{
    return QStringLiteral("<metric number=\"%1\">%2</metric>").arg(QLatin1String(name)).arg(value);
}

// Puts a single hint in either the global section or one class section, never both: an empty class
// name selects the global one.
QString hintDocument(const QString &className, const char *name, int value)
{
    const QString hint = QStringLiteral("<styleHint><hint number=\"%1\">%2</hint></styleHint>")
                             .arg(QLatin1String(name))
                             .arg(value);
    if (className.isEmpty())
        return QStringLiteral("<global>%1</global>").arg(hint);
    return QStringLiteral("<widget className=\"%1\">%2</widget>").arg(className, hint);
}

} // namespace

class tst_StyleEntryPoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each data row as well as before each plain test, so the warning
    // check is set up again for every row.
    void init() { failOnUnexpectedWarnings(); }

    void customMetrics_data();
    void customMetrics();
    void groupPanelHeightFollowsFont();
    void titleBarHeightComesFromTheSystem();
    void metricOverrides_data();
    void metricOverrides();
    void metricsFollowReloads();
    void scrollViewOverlapOfTransientBars();
    void messageBoxIconSizeAlwaysFromBase();
    void styleHints_data();
    void styleHints();
    void excludedWidgetsTakeBaseHints_data();
    void excludedWidgetsTakeBaseHints();
    void variantHints();
    void optionRectFollowsDirection();
    void titleBarLayout();
    void hitTests();
    void glyphStandardPixmaps();
    void dockWidgetsKeepBasePixmaps();
    void pixmapFastPathMatchesHookChain();
    void nullPointersAreHarmless();

private:
    // write returns the folder that setStyleConfig expects. Each test that depends on
    // configuration writes its own document, so it does not rely on what an earlier test loaded.
    StyleDocuments m_documents;
};

// Metrics travel as int because the suite's own ids are not members of QStyle::PixelMetric; the
// test casts them back. No row loads a document, so these are the answers of a style as
// constructed. The last two rows check that tab metrics stay limited to the widget classes they
// are meant for.
void tst_StyleEntryPoints::customMetrics_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("expected");
    QTest::newRow("grid button") << int(CommonStyle::PM_GridButtonSize) << QString() << 11;
    QTest::newRow("toggle thumb from the default document")
        << int(CommonStyle::PM_ToggleSwitchThumbSize) << QString() << 2;
    QTest::newRow("navigation tab h-space") << int(QStyle::PM_TabBarTabHSpace) << "NavigationTabBar" << 24;
    QTest::newRow("navigation tab v-space") << int(QStyle::PM_TabBarTabVSpace) << "NavigationTabBar" << 10;
    QTest::newRow("navigation tab shift") << int(QStyle::PM_TabBarTabShiftVertical) << "NavigationTabBar" << 0;
    QTest::newRow("navigation tab icon") << int(QStyle::PM_TabBarIconSize) << "NavigationTabBar" << 16;
    QTest::newRow("tab close button") << int(QStyle::PM_TabCloseIndicatorWidth) << "AbstractTabCloseButton" << 10;
    QTest::newRow("plain tab bar keeps the base") << int(QStyle::PM_TabBarTabHSpace) << "QWidget" << baseValue;
    QTest::newRow("close button metric only for close buttons")
        << int(QStyle::PM_TabCloseIndicatorHeight) << "NavigationTabBar" << baseValue;
}

void tst_StyleEntryPoints::customMetrics()
{
    QFETCH(int, metric);
    QFETCH(QString, widget);
    QFETCH(int, expected);
    TestStyle style;
    const std::unique_ptr<QWidget> w = makeWidget(widget);
    // The base is asked with the same widget as the style, since a base style may let its answer
    // depend on the widget.
    if (expected == baseValue)
        expected = style.baseStyle()->pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get());
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), expected);
}

// The panel is three text lines high, and the line height is cut to a whole number before it is
// tripled: a height of 13.6 would give 3 * 13 = 39, not 40. The font is taken from the option,
// else the widget, else the application, and the three checks go through these sources from last
// to first.
void tst_StyleEntryPoints::groupPanelHeightFollowsFont()
{
    TestStyle style;
    const auto panel = QStyle::PixelMetric(CommonStyle::PM_GridGroupPanelHeight);
    QCOMPARE(style.pixelMetric(panel), 3 * int(QFontMetricsF(QApplication::font()).height()));

    QWidget widget;
    QFont big = widget.font();
    // 30 here and 10 below are far enough apart that using the wrong font source gives a clearly
    // different height.
    big.setPixelSize(30);
    widget.setFont(big);
    QCOMPARE(style.pixelMetric(panel, nullptr, &widget), 3 * int(QFontMetricsF(big).height()));

    // The option's font wins over the widget's.
    QFont small = big;
    small.setPixelSize(10);
    QStyleOption option;
    // A style option carries font metrics instead of a font, so the expected height must be worked
    // out from those metrics.
    option.fontMetrics = QFontMetrics(small);
    QCOMPARE(style.pixelMetric(panel, &option, &widget), 3 * int(QFontMetricsF(option.fontMetrics).height()));
}

void tst_StyleEntryPoints::titleBarHeightComesFromTheSystem()
{
    TestStyle style;
    // A standard caption at 96 DPI: 23 pixels of caption and 8 of border.
    QWidget window;
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 31);
    // Without a widget the height is that of an ordinary window, not that of a tool window.
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight), 31);
    QWidget tool(nullptr, Qt::Tool);
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &tool), 27);

    // Neither the hooks nor the configuration change it.
    style.setStyleConfig(m_documents.write(metricDocument(metric("TitleBarHeight", 50))), QStringLiteral("Test"));
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 31);

    // A floating dock window's caption is as high as its frame is wide.
    TestStyle marked(new OpenStylePrivate, new MarkedBase);
    DockWindow dockWindow;
    QCOMPARE(marked.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dockWindow),
             marked.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &dockWindow));
    // The comparison above would also hold if both metrics were wrong in the same way; the literal
    // 5 from MarkedBase pins down where the value comes from.
    QCOMPARE(marked.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dockWindow), 5);
}

// Rows run on top of MarkedBase, so an expected 21, 19, 9 or 7 means the base's answer came
// through untouched. The others show which source wins: the widget's class entry, the global
// entry, a built-in value for the suite's widgets, or a hook.
void tst_StyleEntryPoints::metricOverrides_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("expected");

    // A document that loads but configures nothing, so these rows show the built-in behaviour and
    // not that of a default document.
    const QString none = metricDocument(QString());
    QTest::newRow("splitter at least 3") << none << int(QStyle::PM_SplitterWidth) << QString() << 3;
    // The minimum of 3 applies only to the base's answer: a configured 2 is returned as it is.
    QTest::newRow("splitter configured below 3")
        << metricDocument(metric("SplitterWidth", 2)) << int(QStyle::PM_SplitterWidth) << QString() << 2;
    QTest::newRow("ribbon slider length halved")
        << none << int(QStyle::PM_SliderLength) << "RibbonSliderSlider" << 10;
    QTest::newRow("plain slider length") << none << int(QStyle::PM_SliderLength) << "QSlider" << 21;
    // Halving also applies to a configured length, so the class entry of 30 comes out as 15 for
    // the ribbon slider.
    QTest::newRow("ribbon slider class entry, halved")
        << metricDocument(QString(), QStringLiteral("Orvane::RibbonSliderSlider"), metric("SliderLength", 30))
        << int(QStyle::PM_SliderLength) << "RibbonSliderSlider" << 15;
    QTest::newRow("plain slider ignores the ribbon slider entry")
        << metricDocument(QString(), QStringLiteral("Orvane::RibbonSliderSlider"), metric("SliderLength", 30))
        << int(QStyle::PM_SliderLength) << "QSlider" << 21;
    // The configured spacing of 0 must be taken as a real value, not as a missing entry that would
    // bring back the base's 7.
    const QString toolBar = metricDocument(metric("ToolBarItemMargin", 5) + metric("ToolBarItemSpacing", 0));
    QTest::newRow("tool bar margin has its own key") << toolBar << int(QStyle::PM_ToolBarItemMargin) << "QToolBar" << 5;
    QTest::newRow("tool bar spacing has its own key") << toolBar << int(QStyle::PM_ToolBarItemSpacing) << "QToolBar" << 0;
    const QString toolBarClass =
        metricDocument(QString(), QStringLiteral("QToolBar"), metric("ToolBarItemSpacing", 9));
    QTest::newRow("tool bar spacing by the widget's class")
        << toolBarClass << int(QStyle::PM_ToolBarItemSpacing) << "QToolBar" << 9;
    QTest::newRow("tool bar spacing of another class") << toolBarClass << int(QStyle::PM_ToolBarItemSpacing) << "QWidget" << 7;
    // With no widget to take a class from, the QToolBar entry is used. The row before shows that a
    // widget of another class does not get it.
    QTest::newRow("tool bar spacing without a widget reads QToolBar")
        << toolBarClass << int(QStyle::PM_ToolBarItemSpacing) << QString() << 9;
    const QString menu = metricDocument(QString(), QStringLiteral("QMenu"), metric("MenuPanelWidth", 4));
    // This metric is looked up under QMenu whatever the widget, so it answers 4 even for a null
    // one.
    QTest::newRow("menu panel width for any widget") << menu << int(QStyle::PM_MenuPanelWidth) << QString() << 4;
    QTest::newRow("tear-off of the suite's popup menu") << none << int(QStyle::PM_MenuTearoffHeight) << "PopupMenu" << 0;
    QTest::newRow("tear-off of a plain menu") << none << int(QStyle::PM_MenuTearoffHeight) << "QMenu" << 9;
    QTest::newRow("dock bar window title margin") << none << int(QStyle::PM_DockWidgetTitleMargin) << "DockBarWindow" << 0;
    QTest::newRow("dock title bar button margin")
        << none << int(QStyle::PM_DockWidgetTitleBarButtonMargin) << "DockTitleBar" << 0;
    QTest::newRow("dock title bar button size") << none << int(QStyle::PM_TitleBarButtonSize) << "DockTitleBar" << 14;
    // The class entry replaces the built-in 14. The next row gives the same 17 globally and asks
    // for a plain widget, which must still get the base's 19.
    QTest::newRow("dock title bar button size configured")
        << metricDocument(QString(), QStringLiteral("Orvane::DockTitleBar"), metric("TitleBarButtonSize", 17))
        << int(QStyle::PM_TitleBarButtonSize) << "DockTitleBar" << 17;
    QTest::newRow("other title bar buttons keep the base")
        << metricDocument(metric("TitleBarButtonSize", 17)) << int(QStyle::PM_TitleBarButtonSize) << "QWidget" << 19;
    QTest::newRow("dock main window frame") << none << int(QStyle::PM_MdiSubWindowFrameWidth) << "DockMainWindow" << 1;
    QTest::newRow("quick access bar frame") << none << int(QStyle::PM_ToolBarFrameWidth) << "RibbonQuickAccessBar" << 0;
    // The style's own hooks are asked before the configuration, so the 99 in the document has no
    // effect on a metric they answer.
    QTest::newRow("hook answers are not configured")
        << metricDocument(metric("GridButtonSize", 99)) << int(CommonStyle::PM_GridButtonSize) << QString() << 11;
    QTest::newRow("not-set value counts as absent")
        << metricDocument(metric("ScrollBarExtent", -23576)) << int(QStyle::PM_ScrollBarExtent) << QString()
        << baseValue;
    QTest::newRow("global scroll bar extent")
        << metricDocument(metric("ScrollBarExtent", 23)) << int(QStyle::PM_ScrollBarExtent) << "QScrollBar" << 23;
    // Only metrics the style looks up in the configuration can be overridden; an entry for any
    // other is ignored and the base answers.
    QTest::newRow("unlisted metric keeps the base")
        << metricDocument(metric("ButtonMargin", 40)) << int(QStyle::PM_ButtonMargin) << QString() << baseValue;
}

// The document is loaded before the query, and the local variable metric hides the helper function
// of that name, so documents have to be built in the data function.
void tst_StyleEntryPoints::metricOverrides()
{
    QFETCH(QString, document);
    QFETCH(int, metric);
    QFETCH(QString, widget);
    QFETCH(int, expected);
    TestStyle style(new OpenStylePrivate, new MarkedBase);
    style.setStyleConfig(m_documents.write(document), QStringLiteral("Test"));
    const std::unique_ptr<QWidget> w = makeWidget(widget);
    // A widget must exist exactly when the row names one. A misspelt kind would otherwise give
    // null and quietly test the case without a widget.
    QCOMPARE(bool(w), !widget.isEmpty());
    if (expected == baseValue)
        expected = style.baseStyle()->pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get());
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), expected);
}

// Metrics asked for no class are kept per loaded document: each load answers
// with its own values, and a document without the entry gives the base back.
void tst_StyleEntryPoints::metricsFollowReloads()
{
    TestStyle style(new OpenStylePrivate, new MarkedBase);
    QScrollBar bar;
    const int base = style.baseStyle()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar);
    // Two different values in a row are needed: an answer of 23 kept from the first load would
    // fail on the second pass.
    for (const int extent : { 23, 31 }) {
        style.setStyleConfig(m_documents.write(metricDocument(metric("ScrollBarExtent", extent))),
                             QStringLiteral("Test"));
        QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar), extent);
    }
    // This document has no scroll bar entry, so the 31 of the previous load must vanish. The
    // ButtonIconSize check proves that the document really was loaded and that the base's answer
    // does not come from a failed load.
    style.setStyleConfig(m_documents.write(metricDocument(metric("ButtonIconSize", 40))), QStringLiteral("Test"));
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar), base);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonIconSize, nullptr, &bar), 40);
}

void tst_StyleEntryPoints::scrollViewOverlapOfTransientBars()
{
    TestStyle style;
    QScrollBar bar;
    const int base = style.baseStyle()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, &bar);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, &bar), base);
    // The property is set on the live widget after a first query, so the style has to read it each
    // time it is asked. A transient bar lies over the content, hence an overlap equal to its full
    // extent.
    bar.setProperty("orv_transient", true);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, &bar),
             style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar));
    // If the extent happened to equal the base's overlap, the comparison above would hold without
    // the property having any effect.
    QVERIFY(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar) != base);
}

void tst_StyleEntryPoints::messageBoxIconSizeAlwaysFromBase()
{
    // An application style falls back to QCommonStyle, except for this metric.
    TestStyle application(new OpenStylePrivate(true), new MarkedBase);
    QCOMPARE(application.pixelMetric(QStyle::PM_MessageBoxIconSize), 48);
    QCommonStyle common;
    // The expectation is built from QCommonStyle to show that MarkedBase is not the source here.
    // The minimum of 3 still applies on top of it.
    QCOMPARE(application.pixelMetric(QStyle::PM_SplitterWidth), qMax(3, common.pixelMetric(QStyle::PM_SplitterWidth)));
}

void tst_StyleEntryPoints::excludedWidgetsTakeBaseHints_data()
{
    QTest::addColumn<int>("hint");
    QTest::newRow("hint kept from the base") << int(QStyle::SH_Widget_ShareActivation);
    QTest::newRow("hint the style answers") << int(QStyle::SH_Menu_Scrollable);
}

// An application style answers standard hints from QCommonStyle, except for
// the widgets an exclusion switch hands to the base style, whatever the hint.
void tst_StyleEntryPoints::excludedWidgetsTakeBaseHints()
{
    // Three callers are compared while the switch is on: a scroll bar, a plain widget and none.
    // Only the scroll bar may reach the marked base.
    QFETCH(int, hint);
    const auto styleHint = QStyle::StyleHint(hint);
    TestStyle style(new OpenStylePrivate(true), new HintMarkedBase);
    QScrollBar bar;
    QWidget plain;
    style.setScrollBarsIgnored(true);
    QCOMPARE(style.styleHint(styleHint, nullptr, &bar), HintMarkedBase::marker);
    QVERIFY(style.styleHint(styleHint, nullptr, &plain) != HintMarkedBase::marker);
    QVERIFY(style.styleHint(styleHint) != HintMarkedBase::marker);
    // The same bar is asked again after the switch is turned off, so the exclusion must be checked
    // on each query and not remembered for the widget.
    style.setScrollBarsIgnored(false);
    QVERIFY(style.styleHint(styleHint, nullptr, &bar) != HintMarkedBase::marker);
}

// Configured values such as 5, 7 and 3 lie outside the 0 and 1 that these hints normally give, so
// they can only come from the document.
void tst_StyleEntryPoints::styleHints_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("expected");
    const QString none = QStringLiteral("<global/>");
    QTest::newRow("etch configured") << hintDocument(QString(), "EtchDisabledText", 5)
                                     << int(QStyle::SH_EtchDisabledText) << QString() << 5;
    // Only the etch hint is configured, so the slider hint must still give the base's answer; a
    // key shared by the two would return 5.
    QTest::newRow("snap to value has a key of its own") << hintDocument(QString(), "EtchDisabledText", 5)
                                                        << int(QStyle::SH_Slider_SnapToValue) << QString() << baseValue;
    // The hint is read from the QMenu entry although the widget asking is a plain QWidget.
    QTest::newRow("menu tracking of QMenu") << hintDocument(QStringLiteral("QMenu"), "Menu_MouseTracking", 7)
                                            << int(QStyle::SH_Menu_MouseTracking) << "QWidget" << 7;
    QTest::newRow("no underline on ribbon tabs") << none << int(QStyle::SH_UnderlineShortcut) << "RibbonTab" << 0;
    // The built-in 0 for ribbon tabs is only a default: a configured value wins over it.
    QTest::newRow("underline configured") << hintDocument(QString(), "UnderlineShortcut", 3)
                                          << int(QStyle::SH_UnderlineShortcut) << "RibbonTab" << 3;
    QTest::newRow("decoration selected") << none << int(QStyle::SH_ItemView_ShowDecorationSelected) << QString() << 1;
    QTest::newRow("menu sections") << none << int(QStyle::SH_Menu_SupportsSections) << QString() << 1;
    QTest::newRow("system button text only") << none << int(QStyle::SH_ToolButtonStyle) << "RibbonSystemButton"
                                             << int(Qt::ToolButtonTextOnly);
    QTest::newRow("ribbon alt navigation") << none << int(QStyle::SH_MenuBar_AltKeyNavigation) << "RibbonBar" << 1;
    QTest::newRow("popup menus do not scroll") << none << int(QStyle::SH_Menu_Scrollable) << "PopupMenu" << 0;
    // This bar lacks the orv_transient property; variantHints covers the bar that has it.
    QTest::newRow("plain scroll bar not transient") << none << int(QStyle::SH_ScrollBar_Transient) << "QScrollBar" << 0;
}

void tst_StyleEntryPoints::styleHints()
{
    QFETCH(QString, document);
    QFETCH(int, hint);
    QFETCH(QString, widget);
    QFETCH(int, expected);
    TestStyle style;
    style.setStyleConfig(m_documents.write(document), QStringLiteral("Test"));
    const std::unique_ptr<QWidget> w = makeWidget(widget);
    if (expected == baseValue)
        expected = style.baseStyle()->styleHint(QStyle::StyleHint(hint), nullptr, w.get());
    QCOMPARE(style.styleHint(QStyle::StyleHint(hint), nullptr, w.get()), expected);
}

void tst_StyleEntryPoints::variantHints()
{
    TestStyle style;
    const auto palette = QStyle::StyleHint(CommonStyle::SH_WidgetPalette);
    const int base = style.baseStyle()->styleHint(palette);

    // No variant return: the base answer, nothing stored anywhere.
    QCOMPARE(style.styleHint(palette), base);
    // A plain QStyleHintReturn has no variant member, so the style has to check the type before it
    // writes and otherwise answer as if no return had been passed.
    QStyleHintReturn plain;
    QCOMPARE(style.styleHint(palette, nullptr, nullptr, &plain), base);
    QStyleHintReturnVariant newer;
    // Only the version differs from a return the style accepts. It must leave such a return alone,
    // which the invalid variant confirms.
    newer.version = 2;
    QCOMPARE(style.styleHint(palette, nullptr, nullptr, &newer), base);
    QVERIFY(!newer.variant.isValid());

    QWidget widget;
    QPalette own = widget.palette();
    own.setColor(QPalette::Window, QColor(1, 2, 3));
    widget.setPalette(own);
    QStyleHintReturnVariant answer;
    QCOMPARE(style.styleHint(palette, nullptr, &widget, &answer), 1);
    QCOMPARE(answer.variant.value<QPalette>().color(QPalette::Window), QColor(1, 2, 3));
    // The same object is reused while it still holds the widget's palette, so finding the
    // application's palette in it proves that it was overwritten.
    QCOMPARE(style.styleHint(palette, nullptr, nullptr, &answer), 1);
    QCOMPARE(answer.variant.value<QPalette>(), QGuiApplication::palette());

    QStyleHintReturnVariant border;
    // Starting from true shows that the style really stores false. The type is checked as well,
    // because an invalid variant also converts to false.
    border.variant = true;
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_WindowSystemBorder), nullptr, nullptr, &border), 1);
    QCOMPARE(border.variant.typeId(), int(QMetaType::Bool));
    QCOMPARE(border.variant.toBool(), false);

    // The title bar's own hints are left to the styles that know them.
    QStyleHintReturnVariant thickness;
    style.styleHint(QStyle::StyleHint(CommonStyle::SH_WindowBorderThickness), nullptr, nullptr, &thickness);
    QVERIFY(!thickness.variant.isValid());

    QScrollBar bar;
    bar.setProperty("orv_transient", true);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar), 1);
    // The property counts only on a scroll bar; on any other widget it is ignored.
    QWidget notABar;
    notABar.setProperty("orv_transient", true);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &notABar), 0);
}

// The rectangle is mirrored within itself, which leaves it in place: for x 10 and width 30 both
// edges are its own bounds, so the shift is 0. Both directions therefore give the same rectangle,
// and the test guards against mirroring in some other area.
void tst_StyleEntryPoints::optionRectFollowsDirection()
{
    TestStyle style;
    const auto optionRect = QStyle::SubElement(CommonStyle::SE_OptionRect);
    QStyleOption option;
    option.rect = QRect(10, 5, 30, 20);
    option.direction = Qt::LeftToRight;
    QCOMPARE(style.subElementRect(optionRect, &option, nullptr), option.rect);
    option.direction = Qt::RightToLeft;
    QCOMPARE(style.subElementRect(optionRect, &option, nullptr),
             QStyle::visualRect(Qt::RightToLeft, option.rect, option.rect));
}

void tst_StyleEntryPoints::titleBarLayout()
{
    // The application's style is the one the title bar asks; this one lays
    // the caption out with the library's real title bar on the window.
    TestStyle *style = new TestStyle;
    QApplication::setStyle(style);
    QWidget window;
    window.resize(400, 300);
    window.show();
    // Layout is examined only after the window is on screen, so that the title bar belongs to a
    // real, shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);

    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 31);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint;
    // A minimized window with only the minimize hint should offer restore and close: the restore
    // button takes the minimize button's place, and without a maximize hint there is no maximize
    // button.
    option.titleBarState = Qt::WindowMinimized;
    // The lambda captures the option by reference, so the later changes to state and flags take
    // effect without rebuilding it.
    const auto rect = [&](QStyle::SubControl sc) { return style->subControlRect(QStyle::CC_TitleBar, &option, sc, &window); };

    // Without a visible title bar the base style decides both.
    QVERIFY(!titleBar->isVisible());
    QCOMPARE(style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, &window),
             style->baseStyle()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, &window));
    QCOMPARE(rect(QStyle::SC_TitleBarCloseButton),
             style->baseStyle()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window));

    // Visibility is the switch: from here the style lays out the caption itself, although the
    // option has not changed.
    titleBar->show();
    QVERIFY(titleBar->isVisible());
    // The frame of a window with the suite's title bar is 1 wide: m = 1,
    // h = 31 - 2, b = round(1.75 h) = 51.
    QCOMPARE(style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, &window), 1);
    QCOMPARE(titleBar->borderThickness(), 1);
    QVERIFY(rect(QStyle::SC_TitleBarMinButton).isEmpty());
    QVERIFY(rect(QStyle::SC_TitleBarMaxButton).isEmpty());
    // Buttons are placed from the right edge inside the 1 pixel frame: 400 - 51 - 1 puts the close
    // button at 348, and the next one starts at 297.
    const QRect close = rect(QStyle::SC_TitleBarCloseButton);
    QCOMPARE(close, QRect(400 - 51 - 1, 1, 51, 29));
    QCOMPARE(rect(QStyle::SC_TitleBarNormalButton), QRect(400 - 102 - 1, 1, 51, 29));
    // QRect::right() is the last pixel inside, hence the + 1: 297 + 51 - 1 is 347, and the close
    // button starts at 348 with no gap or overlap.
    QCOMPARE(rect(QStyle::SC_TitleBarNormalButton).right() + 1, close.left());
    // The label leaves room for the system menu and the one button hint.
    QCOMPARE(rect(QStyle::SC_TitleBarLabel), QRect(QPoint(1 + 31 - 8, 1), QPoint(1 + 400 - 51 - 1 - 10 - 1 - 53, 30)));

    // In the normal state, with both hints set, the maximize button takes the place at 297 and the
    // minimize button moves to 246, while restore disappears.
    option.titleBarState = Qt::WindowNoState;
    option.titleBarFlags |= Qt::WindowMaximizeButtonHint;
    QCOMPARE(rect(QStyle::SC_TitleBarMaxButton), QRect(400 - 102 - 1, 1, 51, 29));
    QCOMPARE(rect(QStyle::SC_TitleBarMinButton), QRect(400 - 153 - 1, 1, 51, 29));
    QVERIFY(rect(QStyle::SC_TitleBarNormalButton).isEmpty());

    // Hidden again, the base style lays the caption out.
    titleBar->hide();
    QCOMPARE(rect(QStyle::SC_TitleBarCloseButton),
             style->baseStyle()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window));
    // The application owns its style and deletes the one set above when it is replaced, so the
    // style pointer must not be used after this line.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleEntryPoints::hitTests()
{
    TestStyle style;
    // The style has to be declared before the widget: QWidget::setStyle takes no ownership, and
    // locals are destroyed in reverse order, so the widget goes before the style it uses.
    QWidget widget;
    // The section's metrics come from the widget's style.
    widget.setStyle(&style);
    GridHeaderStyleOption header;
    header.rect = QRect(0, 0, 200, 30);
    header.subControls = QStyle::SubControl(1 | 2 | 4 | 8);
    header.text = QStringLiteral("Column");
    header.font = widget.font();
    const auto control = QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);
    // A round trip: the centre of each part's rectangle must be reported as that same part, so
    // layout and hit test have to agree. The emptiness check comes first because the centre of an
    // empty rectangle would prove nothing.
    for (const uint part : { 1u, 2u, 4u, 8u }) {
        const QRect rect = style.subControlRect(control, &header, QStyle::SubControl(part), &widget);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(part)));
        QCOMPARE(uint(style.hitTestComplexControl(control, &header, rect.center(), &widget)), part);
        // The second grid header id is handled alike.
        QCOMPARE(uint(style.hitTestComplexControl(QStyle::ComplexControl(control + 1), &header, rect.center(), &widget)),
                 part);
    }
    QCOMPARE(style.hitTestComplexControl(control, &header, QPoint(500, 500), &widget), QStyle::SC_None);
    // 16 is not one of the header's four parts, so it has no rectangle.
    QVERIFY(style.subControlRect(control, &header, QStyle::SubControl(16), &widget).isNull());

    // A point outside every guide-diamond part hits nothing, without a fall-back.
    DockMarkerStyleOption diamond;
    diamond.rect = QRect(0, 0, 100, 100);
    diamond.subControls = QStyle::SC_All;
    QCOMPARE(style.hitTestComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &diamond,
                                         QPoint(1000, 1000), nullptr),
             QStyle::SC_None);
}

void tst_StyleEntryPoints::glyphStandardPixmaps()
{
    TestStyle style;
    // With neither option nor widget the style falls back to a black glyph of 9 by 9 pixels.
    const QImage close = style.standardPixmap(QStyle::SP_TitleBarCloseButton).toImage();
    QCOMPARE(close.size(), QSize(9, 9));
    QCOMPARE(close, SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(9, 9), Qt::black).toImage());

    // Under the mouse the glyph takes the highlighted-text colour, at the option's size.
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    // Red for highlighted text and blue for window text make it plain which palette role was used.
    option.palette.setColor(QPalette::HighlightedText, QColor(200, 10, 10));
    option.palette.setColor(QPalette::WindowText, QColor(10, 10, 200));
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QCOMPARE(style.standardPixmap(QStyle::SP_TitleBarMaxButton, &option).toImage(),
             SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeMaximize, QSize(16, 16), QColor(200, 10, 10)).toImage());
    // Without the mouse-over flag the same option gives the window-text colour.
    option.state = QStyle::State_Enabled;
    QCOMPARE(style.standardPixmap(QStyle::SP_ArrowDown, &option).toImage(),
             SegoeMDL2Font::pixmap(SegoeMDL2Font::ChevronDown, QSize(16, 16), QColor(10, 10, 200)).toImage());
    QCOMPARE(style.standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBack), &option).toImage(),
             SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeBack, QSize(16, 16), QColor(10, 10, 200)).toImage());

    // The icon of a title-bar button is made of the glyph.
    const QIcon icon = style.standardIcon(QStyle::SP_TitleBarCloseButton);
    // The icon is asked for at the glyph's own size, so no scaling can alter the pixels that are
    // compared.
    QCOMPARE(icon.pixmap(QSize(9, 9)).toImage(), close);
    // Message-box pixmaps stay the base style's.
    QCOMPARE(style.standardPixmap(QStyle::SP_MessageBoxWarning).toImage(),
             style.baseStyle()->standardPixmap(QStyle::SP_MessageBoxWarning).toImage());
}

void tst_StyleEntryPoints::dockWidgetsKeepBasePixmaps()
{
    TestStyle style;
    QDockWidget dock;
    QCOMPARE(style.standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock).toImage(),
             style.baseStyle()->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock).toImage());
    // QIcon offers no comparison, so the two icons are compared by their available sizes and by
    // one rendering at 16 by 16.
    const QIcon base = style.baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock);
    const QIcon icon = style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock);
    QCOMPARE(icon.availableSizes(), base.availableSizes());
    QCOMPARE(icon.pixmap(QSize(16, 16)).toImage(), base.pixmap(QSize(16, 16)).toImage());
}

void tst_StyleEntryPoints::pixmapFastPathMatchesHookChain()
{
    // The base engine skips the pixmap hooks for standard pixmaps; whatever
    // a base hook body answers must still come through.
    PlainStyle style;
    const CommonStylePrivate &d = style.engine();
    QWidget window;
    // The widgets are children of the window, which deletes them when the test ends. The null
    // entry covers requests without a widget.
    auto *bar = new RibbonQuickAccessBar(&window);
    std::vector<QWidget *> widgets = { nullptr, &window, bar, new DockTitleBar(&window),
                                       new NavigationTabBar(&window), new RibbonBar(&window) };
    QStyleOption enabled;
    enabled.state = QStyle::State_Enabled;
    enabled.rect = QRect(0, 0, 16, 16);
    // The state is left at its default, which has no State_Enabled, so this option stands for a
    // disabled widget of the same size.
    QStyleOption disabled;
    disabled.rect = QRect(0, 0, 16, 16);
    std::vector<uint> ids;
    for (uint id = 0; id <= uint(QStyle::SP_LineEditClearButton); ++id)
        ids.push_back(id);
    // The loop walks the suite's ids as one unbroken range, so it relies on their order in the
    // enum: an id placed outside these two ends would not be tested.
    for (uint id = uint(CommonStyle::SP_RibbonButtonPopupMenu); id <= uint(CommonStyle::SP_NavigationBack); ++id)
        ids.push_back(id);
    int answered = 0;
    for (QWidget *widget : widgets) {
        for (const QStyleOption *option : { static_cast<const QStyleOption *>(&enabled),
                                            static_cast<const QStyleOption *>(&disabled) }) {
            for (const uint id : ids) {
                const auto pixmap = QStyle::StandardPixmap(id);
                // The hooks are asked in the order ribbon, dock, navigation, and the first
                // non-null pixmap wins. The public call must give the same image, so this order is
                // part of what is checked.
                QPixmap hooked = d.ribbonStandardPixmap(pixmap, option, widget);
                if (hooked.isNull())
                    hooked = d.dockStandardPixmap(pixmap, option, widget);
                if (hooked.isNull())
                    hooked = d.navigationStandardPixmap(pixmap, option, widget);
                // When no hook answers there is nothing to compare. The counter makes sure that
                // not every combination was skipped this way.
                if (hooked.isNull())
                    continue;
                ++answered;
                QCOMPARE(style.standardPixmap(pixmap, option, widget).toImage(), hooked.toImage());
            }
        }
    }
    // The suite's own pixmaps are answered by the hooks.
    QVERIFY(answered > 0);
}

void tst_StyleEntryPoints::nullPointersAreHarmless()
{
    TestStyle style;
    // An image rendered by the same helper with nothing drawn serves as the reference, so a single
    // stray pixel from a call without an option would show.
    const QImage blank = renderImage(QSize(40, 40), [](QPainter *) {});
    const QImage drawn = renderImage(QSize(40, 40), [&](QPainter *painter) {
        style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), nullptr, painter);
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), nullptr, painter);
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), nullptr, painter);
    });
    QCOMPARE(drawn, blank);

    GridHeaderStyleOption header;
    header.rect = QRect(0, 0, 100, 20);
    header.subControls = QStyle::SubControl(1 | 2 | 4 | 8);
    // With a null painter there is no result to compare: the check is that the call returns at
    // all.
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &header, nullptr);
    const auto control = QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);
    QVERIFY(style.subControlRect(control, nullptr, QStyle::SubControl(1), nullptr).isNull());
    QCOMPARE(style.hitTestComplexControl(control, nullptr, QPoint(1, 1), nullptr), QStyle::SC_None);
    // Without a widget the header takes its metrics from the style itself.
    QVERIFY(!style.subControlRect(control, &header, QStyle::SubControl(8), nullptr).isEmpty());
    // QSize() is -1 by -1 and so invalid; the style has to work out a usable size from the option
    // instead of passing the input back.
    QVERIFY(style.sizeFromContents(QStyle::CT_HeaderSection, &header, QSize(), nullptr).isValid());
}

// The widgets, fonts and palettes used by the tests need a running QApplication, which this macro
// creates before it runs them.
QTEST_MAIN(tst_StyleEntryPoints)
#include "tst_styleentrypoints.moc"
