// The Visual Studio 2019 look: themes and configuration, image states,
// geometry, and rendered elements sampled at the look's colours.
#include "visualstudio2019style.h"
#include "visualstudio2019style_p.h"
#include "../office/officetestsupport.h"
#include "docktitlebarstyleoption.h"
#include "dockmarkerstyleoption.h"
#include "stylehelper.h"

#include <QtCore/QResource>
#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

namespace {

// Builds an empty QWidget subclass whose sole purpose is its class name. The style tells dock
// widgets apart with QObject::inherits, which compares names in the meta-object, so Q_OBJECT has
// to stay: without it such a widget would report itself as a plain QWidget and take the wrong
// branch.
#define VS_STAND_IN(Name)                                                                          \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };
VS_STAND_IN(DockTitleBar)
VS_STAND_IN(DockWidgetTitleButton)
VS_STAND_IN(DockPanelSplitter)

class CountingStyle : public PolishCounting<VisualStudio2019Style>
{
public:
    // Gives tests the style's private engine, so that functions the public style does not offer,
    // such as titleBarFrameColor, can be called directly. The reference follows later theme
    // changes of the same style and is valid as long as the style lives.
    const VisualStudio2019StylePrivate &engine() const { return orv_d(); }
};

// A proxy that changes one metric of the style beneath it.
class MetricProxy : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base, so pass a style made with new and do not delete it
    // elsewhere. It also makes itself the base's proxy, which is how metrics the base asks for
    // through proxy() arrive here.
    MetricProxy(QStyle *base, QStyle::PixelMetric metric, int value)
        : QProxyStyle(base), m_metric(metric), m_value(value)
    {
    }
    // Replaces the one chosen metric whatever the option or widget, and leaves the others to the
    // wrapped style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == m_metric ? m_value : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    QStyle::PixelMetric m_metric;
    int m_value;
};

// Compares two colours with a tolerance of 4 per channel, for samples taken from a gradient where
// the exact value depends on the row. A red of 0xF7 matches 0xF3 but not 0xF2. Alpha is not
// compared.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

// The order is a contract with the colour lists in themePalettes_data: entry i of a list belongs
// to role i here. Index 1 is WindowText and index 13 is Highlight, for example, so a role inserted
// or moved here needs the same change in the three lists.
const QPalette::ColorRole tableRoles[] = {
    QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::Base,
    QPalette::AlternateBase, QPalette::Text, QPalette::BrightText, QPalette::Light, QPalette::Midlight,
    QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Highlight, QPalette::HighlightedText,
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row and reads its values
// with QFETCH.
class tst_VisualStudio2019Style : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, and again before each data row.
    void init() { failOnAnyWarning(); }
    // Runs after every test function and data row, also when a check failed and the test returned
    // early. Tests that install a style on the application do not undo it themselves and rely on
    // this.
    void cleanup() { restoreFusion(); }
    void bundlesRegistered();
    void newStyleIsBlue();
    void setThemeReloadsOnce();
    void themePalettes_data();
    void themePalettes();
    void titleBarFrameColor_data();
    void titleBarFrameColor();
    void arrowImageStates_data();
    void arrowImageStates();
    void dockButtonImageStates_data();
    void dockButtonImageStates();
    void tabButtonRects();
    void menuBarItemSize();
    void itemViewHover();
    void dockTitleGrip_data();
    void dockTitleGrip();
    void closeButtonsOnlyOnHoveredAndSelectedTabs();
    void dockGuideMarkers();
    void verticalToolBarHandleIsLevel();
    void splittersAndScrollBar();
    void pushButtonPressedWhileChecked();
    void sliderDrawsItsHandleWhereItsRectSays_data();
    void sliderDrawsItsHandleWhereItsRectSays();
};

void tst_VisualStudio2019Style::bundlesRegistered()
{
    // Constructing the style registers the resources, so it has to come before the lookups below.
    // The loop then shows that this single style makes the configuration of all three looks
    // available.
    VisualStudio2019Style style;
    for (const char *path : { ":/res/Office2013/styleconfig.xml", ":/res/Office2016/styleconfig.xml",
                              ":/res/VisualStudio2019/styleconfig.xml" }) {
        QResource resource(QString::fromLatin1(path));
        // The path doubles as the failure message, so a missing bundle is named in the test log.
        QVERIFY2(resource.isValid(), path);
        // A file that is present but stored uncompressed, or packed with another algorithm, fails
        // here.
        QCOMPARE(resource.compressionAlgorithm(), QResource::ZlibCompression);
    }
}

void tst_VisualStudio2019Style::newStyleIsBlue()
{
    // QApplication::setStyle takes ownership, so the style must be on the heap.
    auto *style = new VisualStudio2019Style;
    QCOMPARE(style->theme(), VisualStudio2019Style::Blue);
    // Reads the theme through the meta-object, which works only while it is a declared property
    // whose value converts to int.
    QCOMPARE(style->property("theme").toInt(), int(VisualStudio2019Style::Blue));
    QApplication::setStyle(style);
    // A QColor made from an RGB number ignores the top byte and is opaque, so these six-digit
    // constants compare equal to opaque palette colours.
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x5D6B99));
}

// Counts how often one widget is polished across theme switches: a switch to the current theme
// must cost nothing, and a real one must reach the widget exactly once.
void tst_VisualStudio2019Style::setThemeReloadsOnce()
{
    auto *style = new CountingStyle;
    QApplication::setStyle(style);
    QWidget widget;
    // The first polish happens here, before the widget is tracked, so that it does not enter the
    // count.
    widget.ensurePolished();
    style->tracked = &widget;
    // A new style is already Blue, so setTheme returns before it begins an update and the count
    // stays 0.
    style->setTheme(VisualStudio2019Style::Blue);
    QCOMPARE(style->polishes, 0);
    style->setTheme(VisualStudio2019Style::Dark);
    // setTheme changes the theme and loads the configuration between beginUpdate and endUpdate,
    // and the widget must see that as one polish.
    QCOMPARE(style->polishes, 1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x2D2D30));
    style->setTheme(VisualStudio2019Style::Light);
    QCOMPARE(style->polishes, 2);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xEEEEF2));
    // Out of the table: Blue's entries, the value kept.
    style->setTheme(VisualStudio2019Style::Theme(3));
    // updateTheme starts from the word Blue and replaces it only for Dark and Light. The value 3
    // therefore loads the blue configuration, while theme() still reports the stored 3.
    QCOMPARE(int(style->theme()), 3);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x5D6B99));
}

// Each row holds a theme, its fifteen colours in the order of tableRoles, and two disabled
// colours. The fifteen serve the active and the inactive group alike.
void tst_VisualStudio2019Style::themePalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("active");
    // Expected for both the Window and the Button role of the disabled group.
    QTest::addColumn<QColor>("disabledWindow");
    QTest::addColumn<QColor>("disabledBase");
    // The Blue table's window text (#292929) reads at 2.8:1 on its window:
    // the style gives it white instead.
    QTest::addRow("Blue") << int(VisualStudio2019Style::Blue)
                          << QStringList{ "#5D6B99", "#FFFFFF", "#CCD5F0", "#292929", "#F7F9FE", "#F4F4F4", "#292929",
                                          "#FFFFFF", "#C0CAE9", "#D7E4FF", "#5D6B99", "#BCC7DD", "#CCD5F0", "#B4C8FF",
                                          "#000000" }
                          << QColor(0xF0F0F0) << QColor(0xE8ECF7);
    QTest::addRow("Light") << int(VisualStudio2019Style::Light)
                           << QStringList{ "#EEEEF2", "#292929", "#EEEEF2", "#292929", "#FFFFFF", "#F4F4F4", "#292929",
                                           "#FFFFFF", "#F5F5F5", "#CCCEDB", "#CCCEDB", "#CCCEDB", "#FFFFFF", "#C9DEF5",
                                           "#1E1E1E" }
                           << QColor(0xF0F0F0) << QColor(0xEEEEF2);
    QTest::addRow("Dark") << int(VisualStudio2019Style::Dark)
                          << QStringList{ "#2D2D30", "#F1F1F1", "#2D2D30", "#F1F1F1", "#252526", "#3F3F46", "#F1F1F1",
                                          "#F1F1F1", "#3F3F46", "#434346", "#3F3F46", "#3F3F46", "#3F3F46", "#343434",
                                          "#F1F1F1" }
                          << QColor(0x2D2D30) << QColor(0x2D2D30);
}

void tst_VisualStudio2019Style::themePalettes()
{
    QFETCH(int, theme);
    QFETCH(QStringList, active);
    QFETCH(QColor, disabledWindow);
    QFETCH(QColor, disabledBase);
    auto *style = new VisualStudio2019Style;
    // The theme is chosen before the style is installed, so this checks the palette that
    // installing brings. The palette after a switch on an installed style is covered by
    // setThemeReloadsOnce.
    style->setTheme(VisualStudio2019Style::Theme(theme));
    QApplication::setStyle(style);
    const QPalette palette = QApplication::palette();
    for (int i = 0; i < int(std::size(tableRoles)); ++i) {
        // The index i picks the role here and its colour in the row's list, so the list needs at
        // least as many entries as tableRoles.
        const QPalette::ColorRole role = tableRoles[i];
        QCOMPARE(palette.color(QPalette::Active, role), QColor(active.at(i)));
        // Inactive windows keep the active colours; the look does not fade them.
        QCOMPARE(palette.color(QPalette::Inactive, role), QColor(active.at(i)));
    }
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), disabledWindow);
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button), disabledWindow);
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Base), disabledBase);
    // All three text roles share one disabled grey in every theme.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        QCOMPARE(palette.color(QPalette::Disabled, role), QColor(0xA8A8A8));
    // The placeholder colour is checked for Dark alone, as the other rows carry no expectation for
    // it.
    if (theme == int(VisualStudio2019Style::Dark))
        QCOMPARE(palette.color(QPalette::Active, QPalette::PlaceholderText), QColor(0xA9A9B9));
}

void tst_VisualStudio2019Style::titleBarFrameColor_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("Blue active") << int(VisualStudio2019Style::Blue) << true << QColor(0x203D77);
    QTest::addRow("Light active") << int(VisualStudio2019Style::Light) << true << QColor(0x9B9FB9);
    QTest::addRow("Light inactive") << int(VisualStudio2019Style::Light) << false << QColor(0xCCCEDB);
    QTest::addRow("Dark active") << int(VisualStudio2019Style::Dark) << true << QColor(0x0079CB);
    QTest::addRow("Dark inactive") << int(VisualStudio2019Style::Dark) << false << QColor(0x424245);
}

// Asks the engine for the main window's frame colour, which it reads from the loaded
// configuration: the Dark role of the active or the inactive group.
void tst_VisualStudio2019Style::titleBarFrameColor()
{
    QFETCH(int, theme);
    QFETCH(bool, active);
    QFETCH(QColor, expected);
    // CountingStyle serves here for its access to the engine; nothing is counted.
    CountingStyle style;
    style.setTheme(VisualStudio2019Style::Theme(theme));
    // The engine ignores the palette and the highlight flag, so an empty palette will do and the
    // result depends on theme and activity alone.
    QCOMPARE(style.engine().titleBarFrameColor(QPalette(), active, true), expected);
}

// The theme column uses plain numbers: 0 is Blue, 1 is Dark and 2 is Light. The widget column
// names the kind of widget that asks, because the style picks the image state by that as well as
// by the option's state.
void tst_VisualStudio2019Style::arrowImageStates_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");
    const int enabled = int(QStyle::State_Enabled);
    // Pressed has to include enabled: standardPixmap treats an option without State_Enabled as
    // disabled before it looks at State_Sunken.
    const int pressed = enabled | int(QStyle::State_Sunken);
    // The add-line button is the active sub-control throughout.
    QTest::addRow("scroll bar down, pressed") << 0 << "scroll" << int(QStyle::SP_ArrowDown) << pressed << QColor(0x1E4F97);
    // Enabled and active but not sunken selects Color1, where the pressed row above selects
    // Color2.
    QTest::addRow("scroll bar down, lit") << 0 << "scroll" << int(QStyle::SP_ArrowDown) << enabled << QColor(0x4971B9);
    // The active sub-control is the add-line button, which owns the down and right arrows. The up
    // arrow of the same bar therefore stays in the resting state, even though the bar's state says
    // pressed.
    QTest::addRow("scroll bar up, same bar") << 0 << "scroll" << int(QStyle::SP_ArrowUp) << pressed << QColor(0x868999);
    // The combo box branch of standardPixmap covers Dark and Light; a blue combo box takes the
    // general branch and gets the Black state.
    QTest::addRow("combo, Blue") << 0 << "combo" << int(QStyle::SP_ArrowDown) << enabled << QColor(0x1E1E1E);
    // Sunken on a dark combo box selects Black2.
    QTest::addRow("combo, Dark, pressed") << 1 << "combo" << int(QStyle::SP_ArrowDown) << pressed << QColor(0xFFFFFF);
    // A state of 0 lacks State_Enabled, which selects Gray.
    QTest::addRow("combo, Light, disabled") << 2 << "combo" << int(QStyle::SP_ArrowDown) << 0 << QColor(0xCCCEDB);
    // The enabled arrow is requested in the state named Black, yet the colour expected is
    // 0x717171: the state names are slots that a theme fills, not literal colours.
    QTest::addRow("plain, Light") << 2 << "plain" << int(QStyle::SP_ArrowLeft) << enabled << QColor(0x717171);
    QTest::addRow("plain, Blue, disabled") << 0 << "plain" << int(QStyle::SP_ArrowRight) << 0 << QColor(0xA4ADBA);
}

void tst_VisualStudio2019Style::arrowImageStates()
{
    QFETCH(int, theme);
    QFETCH(QString, widget);
    QFETCH(int, pixmap);
    QFETCH(int, state);
    QFETCH(QColor, expected);
    VisualStudio2019Style style;
    style.setTheme(VisualStudio2019Style::Theme(theme));
    QScrollBar scrollBar;
    QComboBox combo;
    QWidget plain;
    // The lambda is called at once, so each kind of widget can build its own type of option while
    // the image stays const.
    const QPixmap image = [&] {
        if (widget == QLatin1String("scroll")) {
            // The scroll bar branch of the style casts to QStyleOptionSlider to learn the active
            // sub-control. With a plain QStyleOption the cast yields null and the tested code is
            // skipped.
            QStyleOptionSlider option;
            option.initFrom(&scrollBar);
            // The theme's colours, the bar's track among them.
            option.palette = style.standardPalette();
            // Set after initFrom, which fills in the widget's own state and would overwrite the
            // row's.
            option.state = QStyle::State(state);
            option.activeSubControls = QStyle::SC_ScrollBarAddLine;
            return style.standardPixmap(QStyle::StandardPixmap(pixmap), &option, &scrollBar);
        }
        QStyleOption option;
        option.state = QStyle::State(state);
        return style.standardPixmap(QStyle::StandardPixmap(pixmap), &option,
                                    widget == QLatin1String("combo") ? static_cast<QWidget *>(&combo) : &plain);
    }();
    // A missing image fails here, apart from a wrong colour below.
    QVERIFY(!image.isNull());
    QCOMPARE(glyphColor(image), expected);
}

// The rows follow the choice made in dockStandardPixmap: an inactive title gives LtGray, or White
// under the mouse; an active one gives Black, or DkGray once hovered or pressed.
void tst_VisualStudio2019Style::dockButtonImageStates_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");
    const int active = int(QStyle::State_Active);
    QTest::addRow("inactive title") << 0 << 0 << QColor(0xA0ACD2);
    QTest::addRow("inactive title, hovered") << 0 << int(QStyle::State_MouseOver) << QColor(0xFFFFFF);
    QTest::addRow("active title, Blue") << 0 << active << QColor(0x1E1E1E);
    // Sunken counts as lit, which turns Black into DkGray on an active title.
    QTest::addRow("active title, Blue, pressed") << 0 << (active | int(QStyle::State_Sunken)) << QColor(0xA1772E);
    // Light uses DkGray on an active title even when the button is neither hovered nor pressed.
    QTest::addRow("active title, Light") << 2 << active << QColor(0xD0E6F5);
}

void tst_VisualStudio2019Style::dockButtonImageStates()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(QColor, expected);
    VisualStudio2019Style style;
    style.setTheme(VisualStudio2019Style::Theme(theme));
    // The class name is what lets the button past the first test in dockStandardPixmap; another
    // widget would be passed on to the common style.
    DockWidgetTitleButton button;
    QStyleOption option;
    option.state = QStyle::State(state);
    // The image state is chosen before the image, so the three buttons must agree in colour. The
    // dock pins are the style's own identifiers beyond Qt's enumerators, hence the casts.
    for (const QStyle::StandardPixmap id :
         { QStyle::SP_TitleBarCloseButton, QStyle::StandardPixmap(CommonStyle::SP_DockPin),
           QStyle::StandardPixmap(CommonStyle::SP_DockPinned) }) {
        const QPixmap image = style.standardPixmap(id, &option, &button);
        QVERIFY(!image.isNull());
        QCOMPARE(glyphColor(image), expected);
    }
    // Without an option: the light grey state.
    QCOMPARE(glyphColor(style.standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &button)),
             theme == 0 ? QColor(0xA0ACD2) : QColor(0x1E1E1E));
}

// Checks where the buttons inside a tab go, and that the padding metric is asked through the
// proxy, so that an application's proxy style can change it.
void tst_VisualStudio2019Style::tabButtonRects()
{
    auto *style = new VisualStudio2019Style;
    // The proxy owns the style from here on.
    MetricProxy proxy(style, QStyle::PM_TabBarTabHSpace, 2);
    QStyleOptionTab tab;
    // QRect::right() is x + width - 1, so this tab's right edge is 109, not 110.
    tab.rect = QRect(10, 0, 100, 24);
    tab.shape = QTabBar::RoundedNorth;
    tab.leftButtonSize = QSize(16, 16);
    tab.rightButtonSize = QSize(14, 14);
    tab.direction = Qt::LeftToRight;
    const QRect right = proxy.subElementRect(QStyle::SE_TabBarTabRightButton, &tab, nullptr);
    QCOMPARE(right.size(), QSize(14, 14));
    // The button starts at 109 - 14 = 95, so x plus width meets the edge value of 109. The padding
    // plays no part on this side.
    QCOMPARE(right.x() + right.width(), tab.rect.right());
    const QRect left = proxy.subElementRect(QStyle::SE_TabBarTabLeftButton, &tab, nullptr);
    // Half of a 2-pixel spacing is 1; the padding never drops below 4.
    QCOMPARE(left.x(), tab.rect.left() + 4);
    // With the configured spacing of 24 the padding is 12.
    VisualStudio2019Style unwrapped;
    const QRect plain = unwrapped.subElementRect(QStyle::SE_TabBarTabLeftButton, &tab, nullptr);
    // The button starts at 10 + 12 = 22, against 14 under the proxy.
    QCOMPARE(plain.x(), tab.rect.left() + 12);
    // Vertical West tab: the left button at the far end.
    tab.shape = QTabBar::RoundedWest;
    tab.rect = QRect(0, 20, 24, 100);
    const QRect west = proxy.subElementRect(QStyle::SE_TabBarTabLeftButton, &tab, nullptr);
    // The button starts at y 100 and its last row is 115, which leaves four free rows above the
    // tab's last row, 119.
    QCOMPARE(west.y(), 20 + 100 - 4 - 16);
}

void tst_VisualStudio2019Style::menuBarItemSize()
{
    VisualStudio2019Style style;
    QStyleOptionMenuItem item;
    item.font = QApplication::font();
    // A size in pixels makes the text's measure independent of the screen's resolution.
    item.font.setPixelSize(16);
    item.text = QStringLiteral("FILE");
    // The same calls on the same font as in sizeFromContents, so the comparison holds whichever
    // font the machine supplies.
    const QFontMetrics metrics(item.font);
    const QRect bounds = metrics.boundingRect(item.text);
    // The contents size of 1 by 1 is deliberately useless: a menu bar item is measured from its
    // font and text alone.
    const QSize size = style.sizeFromContents(QStyle::CT_MenuBarItem, &item, QSize(1, 1), nullptr);
    // With a font height of 19 and text bounds of 33 by 12, the item would be 19 + 33 + 1 = 53
    // wide and 9 + 12 = 21 high.
    QCOMPARE(size, QSize(metrics.height() + bounds.width() + 1, metrics.height() / 2 + bounds.height()));
}

// Polishing must turn on hover events for lists and trees but not for tables, and must stop tab
// bars from stretching their tabs.
void tst_VisualStudio2019Style::itemViewHover()
{
    QApplication::setStyle(new VisualStudio2019Style);
    QListView list;
    QTreeView tree;
    QTableView table;
    QTabBar tabs;
    // Set to true first, so that the false found below can only come from polishing.
    tabs.setExpanding(true);
    for (QWidget *w : { static_cast<QWidget *>(&list), static_cast<QWidget *>(&tree), static_cast<QWidget *>(&table),
                        static_cast<QWidget *>(&tabs) })
        w->ensurePolished();
    // Item views paint on and take mouse events through their viewport, so the attribute is looked
    // for there and not on the view.
    QVERIFY(list.viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(tree.viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(!table.viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(!tabs.expanding());
}

// The rows column counts grip-coloured pixels in three image rows, bottom first. Over a span of 40
// pixels the outer rows hold ten, one for every four pixels; the middle row starts two pixels
// later and holds nine.
void tst_VisualStudio2019Style::dockTitleGrip_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("spanWidth");
    QTest::addColumn<QList<int>>("rows");
    QTest::addRow("Light") << int(VisualStudio2019Style::Light) << 40 << QList<int>{ 10, 9, 10 };
    QTest::addRow("Dark") << int(VisualStudio2019Style::Dark) << 40 << QList<int>{ 10, 9, 10 };
    // The span is there, so this shows that the theme alone suppresses the grip.
    QTest::addRow("Blue draws none") << int(VisualStudio2019Style::Blue) << 40 << QList<int>{ 0, 0, 0 };
    // A theme that does draw the grip must draw nothing when the title bar leaves no room for it.
    QTest::addRow("no grip") << int(VisualStudio2019Style::Light) << 0 << QList<int>{ 0, 0, 0 };
}

void tst_VisualStudio2019Style::dockTitleGrip()
{
    QFETCH(int, theme);
    QFETCH(int, spanWidth);
    QFETCH(QList<int>, rows);
    VisualStudio2019Style style;
    style.setTheme(VisualStudio2019Style::Theme(theme));
    DockTitleBar bar;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 120, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.palette.setColor(QPalette::Window, QColor(0x007ACC));
    option.palette.setColor(QPalette::Dark, QColor(0x59A8DE));
    // A QRect made from two points includes both corners, so the second is at spanWidth - 1: 40
    // gives the columns 0 to 39. A width of 0 becomes a null rectangle, not one with reversed
    // corners.
    option.freeSpan = spanWidth > 0 ? QRect(QPoint(0, 0), QPoint(spanWidth - 1, 0)) : QRect();
    QImage image = canvas(120, 24);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        style.drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &bar);
    }
    // Column 60 lies beyond the 40-pixel grip, so the plain title fill shows here.
    QCOMPARE(pixelAt(image, 60, 2), QColor(0x007ACC));
    // The centre of 24 rows is (0 + 23) / 2 = 11, which puts the three grip rows checked below at
    // 14, 12 and 10.
    const int cy = option.rect.center().y();
    QCOMPARE(countInRow(image, cy + 2 + 1, QColor(0x59A8DE)), rows.at(0));
    QCOMPARE(countInRow(image, cy + 1, QColor(0x59A8DE)), rows.at(1));
    QCOMPARE(countInRow(image, cy - 2 + 1, QColor(0x59A8DE)), rows.at(2));
    if (rows.at(1) > 0) {
        // The middle row is offset by half a step.
        QCOMPARE(pixelAt(image, 2, cy + 1), QColor(0x59A8DE));
        // The lower row starts at the very edge, two pixels before the middle one.
        QCOMPARE(pixelAt(image, 0, cy + 3), QColor(0x59A8DE));
    }
}

// Draws the close indicator of single tabs into small images, to see which tabs show it: the
// hovered one and a selected one do, any other stays blank.
void tst_VisualStudio2019Style::closeButtonsOnlyOnHoveredAndSelectedTabs()
{
    auto *style = new VisualStudio2019Style;
    QApplication::setStyle(style);
    QTabBar bar;
    // Makes the bar create the close buttons that tabButton returns below.
    bar.setTabsClosable(true);
    for (int i = 0; i < 4; ++i)
        bar.addTab(QStringLiteral("Document %1").arg(i));
    bar.resize(600, 30);
    bar.show();
    // The bar has to be on screen before a cursor position can fall on one of its tabs.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The side of the close button is the style's choice, and tabButton finds the button only on
    // the side asked for.
    const auto side = QTabBar::ButtonPosition(style->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
    QCursor::setPos(bar.mapToGlobal(bar.tabRect(3).center()));
    // The cursor may arrive with a delay, so the test waits until the bar itself finds tab 3 under
    // it.
    QTRY_COMPARE(bar.tabAt(bar.mapFromGlobal(QCursor::pos())), 3);
    // Reports whether the style painted anything, by drawing on a white 16 by 16 image and looking
    // for fewer than 256 white pixels.
    const auto painted = [&](int index, QStyle::State extra) {
        QWidget *button = bar.tabButton(index, side);
        QStyleOption option;
        option.initFrom(button);
        option.rect = QRect(0, 0, 16, 16);
        // Replaces the state taken from the real button, so that only the requested flags and the
        // cursor's position decide.
        option.state = QStyle::State_Enabled | extra;
        QImage image = canvas(16, 16);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, button);
        painter.end();
        return countColor(image, Qt::white) < 16 * 16;
    };
    QVERIFY(painted(3, {}));
    // Tab 1 is neither under the cursor nor current, as the first tab added becomes the current
    // one.
    QVERIFY(!painted(1, {}));
    // The same tab as above: the selected flag in the option is enough to make its button appear.
    QVERIFY(painted(1, QStyle::State_Selected));
}

// Calls the engine's marker functions directly. Their return value says whether they took the job,
// and a few pixels then show the zone's shading, the marker's face and the untouched corner.
void tst_VisualStudio2019Style::dockGuideMarkers()
{
    VisualStudio2019Style style;
    CountingStyle counting;
    const VisualStudio2019StylePrivate &d = counting.engine();
    DockMarkerStyleOption option;
    option.rect = QRect(0, 0, 40, 40);
    option.palette.setColor(QPalette::Button, QColor(0xDEE2E9));
    option.palette.setColor(QPalette::Midlight, QColor(0x8A919C));
    option.palette.setColor(QPalette::Shadow, QColor(0xF7C671));
    // A black ground makes the area outside the rounded marker recognisable.
    QImage image = canvas(40, 40, Qt::black);
    QPainter painter(&image);
    QVERIFY(d.drawHighDpiAreaDockMarker(QStyle::SubControl(1), &option, &painter, nullptr));
    // Blue: the left zone of the client marker shades down to the highlight.
    QVERIFY(d.drawHighDpiWindowClientDockMarker(QStyle::SubControl(1), &option, &painter, nullptr));
    painter.end();
    // Near the lower end of the zone the shading has reached the palette's Shadow colour; the
    // sample near the top, below, is that colour made lighter by half. Both allow the tolerance of
    // near, as the samples lie within a gradient.
    QVERIFY(near(pixelAt(image, 12, 30), QColor(0xF7C671)));
    QVERIFY(near(pixelAt(image, 12, 8), QColor::fromRgb(StyleHelper::colorMakeLighter(0xF7C671, 0.5))));
    QVERIFY(near(pixelAt(image, 25, 34), QColor(0xDEE2E9))); // outside the zone: the marker's bottom
    QCOMPARE(pixelAt(image, 1, 1), QColor(Qt::black));  // outside the rounded marker
    // The engine reference belongs to this style, so the calls below see the new theme.
    counting.setTheme(VisualStudio2019Style::Light);
    QImage other = canvas(40, 40);
    QPainter second(&other);
    // With the same option the client marker is declined in Light, whereas Blue accepted it.
    QVERIFY(!d.drawHighDpiWindowClientDockMarker(QStyle::SubControl(1), &option, &second, nullptr));
    // A plain option is not a marker.
    QStyleOption plain;
    QVERIFY(!d.drawHighDpiAreaDockMarker(QStyle::SubControl(1), &plain, &second, nullptr));
}

// Draws the handle of a vertical tool bar in a wide rectangle and compares the rows painted at
// both ends. A slanted or turned line would touch different rows on the left and on the right.
void tst_VisualStudio2019Style::verticalToolBarHandleIsLevel()
{
    VisualStudio2019Style style;
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 30);
    // State_Horizontal is left out, which is how Qt marks the tool bar as vertical.
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Dark, Qt::black);
    QImage image = canvas(40, 30);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, nullptr);
    painter.end();
    // Rows painted near the left end and near the right end must be the same.
    const auto paintedRows = [&](int x0, int x1) {
        QList<int> found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (pixelAt(image, x, y) != QColor(Qt::white)) {
                    found.append(y);
                    break;
                }
            }
        }
        return found;
    };
    const QList<int> left = paintedRows(2, 9);
    // Two empty lists would be equal, so a handle that was not drawn at all has to be caught
    // before the comparison.
    QVERIFY(!left.isEmpty());
    // Columns 30 to 37 mirror columns 2 to 9 in an image 40 wide.
    QCOMPARE(paintedRows(30, 37), left);
    // One of the lines lies a third of the way down, at row 10 of 30.
    QVERIFY(left.contains(30 / 3));
}

void tst_VisualStudio2019Style::splittersAndScrollBar()
{
    VisualStudio2019Style style;
    DockPanelSplitter dock;
    QWidget other;
    QStyleOption option;
    option.rect = QRect(0, 0, 10, 10);
    option.palette.setColor(QPalette::Window, QColor(0x112233));
    QImage image = canvas(10, 10);
    QPainter painter(&image);
    // The plain widget goes first, as both calls share one image: white must survive this call,
    // and the next one fills with the window colour.
    style.drawControl(QStyle::CE_Splitter, &option, &painter, &other);
    QCOMPARE(pixelAt(image, 5, 5), QColor(Qt::white));
    style.drawControl(QStyle::CE_Splitter, &option, &painter, &dock);
    QCOMPARE(pixelAt(image, 5, 5), QColor(0x112233));
    painter.end();

    // The thumb: a quarter of the thickness off each long side, Mid while hovered.
    QScrollBar bar(Qt::Vertical);
    QStyleOptionSlider slider;
    slider.initFrom(&bar);
    slider.orientation = Qt::Vertical;
    // A quarter of the thickness of 16 is 4, so the thumb covers columns 4 to 11. The four samples
    // below lie on either side of both edges.
    slider.rect = QRect(0, 0, 16, 40);
    slider.state = QStyle::State_Enabled;
    // An active slider sub-control without State_Sunken stands for a thumb under the mouse.
    slider.activeSubControls = QStyle::SC_ScrollBarSlider;
    // Light gets a colour of its own, so that a thumb drawn in it cannot pass for Mid.
    slider.palette.setColor(QPalette::Light, QColor(0xC2C3C9));
    slider.palette.setColor(QPalette::Mid, QColor(0x686868));
    QImage thumb = canvas(16, 40);
    QPainter thumbPainter(&thumb);
    style.drawControl(QStyle::CE_ScrollBarSlider, &slider, &thumbPainter, &bar);
    thumbPainter.end();
    QCOMPARE(pixelAt(thumb, 3, 20), QColor(Qt::white));
    QCOMPARE(pixelAt(thumb, 4, 20), QColor(0x686868));
    QCOMPARE(pixelAt(thumb, 11, 20), QColor(0x686868));
    QCOMPARE(pixelAt(thumb, 12, 20), QColor(Qt::white));
}

void tst_VisualStudio2019Style::pushButtonPressedWhileChecked()
{
    VisualStudio2019Style style;
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 30, 20);
    button.palette.setColor(QPalette::Button, QColor(0x223344));
    button.palette.setColor(QPalette::Highlight, QColor(0x5566AA));
    button.palette.setColor(QPalette::Dark, Qt::black);
    // Pressed and checked together: the border is drawn and the inside is left alone.
    button.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_On;
    // An unusual ground colour, so that an untouched pixel cannot be mistaken for a painted one.
    QImage image = canvas(30, 20, QColor(0x010203));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, nullptr);
    QCOMPARE(pixelAt(image, 15, 10), QColor(0x010203));
    QCOMPARE(pixelAt(image, 0, 10), QColor(Qt::black));
    // Without State_On the same pressed button is filled, painted over the first result.
    button.state = QStyle::State_Enabled | QStyle::State_Sunken;
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, nullptr);
    // A factor below 100 makes lighter() darken, here to 80 percent. Comparing rgb() leaves out
    // differences in how the two colours are stored.
    QCOMPARE(pixelAt(image, 15, 10).rgb(), QColor(0x5566AA).lighter(80).rgb());
    painter.end();
}

namespace {
// Makes the protected initStyleOption public, so that the test can ask for the handle's rectangle
// with the option the slider itself would use.
class Slider : public QSlider
{
public:
    using QSlider::QSlider;
    using QSlider::initStyleOption;
};
} // namespace

void tst_VisualStudio2019Style::sliderDrawsItsHandleWhereItsRectSays_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("Blue") << int(VisualStudio2019Style::Blue);
    QTest::newRow("Dark") << int(VisualStudio2019Style::Dark);
    QTest::newRow("Light") << int(VisualStudio2019Style::Light);
}

// Renders the slider at both ends of its range and checks that the images differ inside each
// reported handle rectangle. This ties the geometry from subControlRect to what is really drawn.
void tst_VisualStudio2019Style::sliderDrawsItsHandleWhereItsRectSays()
{
    QFETCH(int, theme);
    VisualStudio2019Style style;
    style.setTheme(VisualStudio2019Style::Theme(theme));
    Slider slider(Qt::Horizontal);
    // QWidget::setStyle does not take ownership; the local style is declared first and so outlives
    // the slider.
    slider.setStyle(&style);
    slider.setPalette(style.standardPalette());
    slider.setRange(0, 100);
    slider.resize(200, slider.sizeHint().height());
    // The height comes from the slider metrics, so a style that does not measure sliders would
    // fail here first.
    QVERIFY(slider.height() > 4);
    QImage images[2];
    QRect handles[2];
    for (int i = 0; i < 2; ++i) {
        slider.setValue(i == 0 ? 0 : 100);
        QStyleOptionSlider option;
        slider.initStyleOption(&option);
        handles[i] = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
        QVERIFY2(!handles[i].isEmpty(), "the handle has no place");
        images[i] = canvas(slider.width(), slider.height(), QColor(1, 2, 3));
        slider.render(&images[i]);
    }
    // The two rectangles must not overlap; otherwise a handle could cover the same pixels in both
    // images and hide a difference.
    QVERIFY(handles[1].left() > handles[0].right());
    // Where the handle is at one end and not at the other, the two images
    // differ: the handle is drawn where its rectangle says.
    for (int i = 0; i < 2; ++i) {
        const QRect handle = handles[i];
        bool differs = false;
        // QRect's bottom and right are inclusive, hence the <= in both loops. One differing pixel
        // is enough to end them.
        for (int y = handle.top(); y <= handle.bottom() && !differs; ++y) {
            for (int x = handle.left(); x <= handle.right() && !differs; ++x)
                differs = images[0].pixel(x, y) != images[1].pixel(x, y);
        }
        QVERIFY2(differs, qPrintable(QStringLiteral("nothing drawn at the handle %1").arg(i)));
    }
    // Returns the slider to the application's style before the local style goes out of scope.
    slider.setStyle(nullptr);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(tst_VisualStudio2019Style)
#include "tst_visualstudio2019style.moc"
