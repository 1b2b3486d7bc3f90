// Standard controls drawn the suite's way: focus frames, panels and frames
// of the components' widgets, tab labels and close glyphs, tool-box tabs,
// tool-button labels, and the small drawing routines the hooks share.
#include "paintinghelpers_p.h"
#include "styletesthelpers.h"

#include "segoemdl2font.h"
#include "styleoptiontab.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>

#include <memory>

// Paints single elements with a test style into small images and checks the pixels. In most tests
// an option record gets a rectangle, a state and a palette, render() supplies a painter for the
// drawing call, and helpers such as paintedBounds(), isBlank() and hasColor() read the result. A
// hook returns whether it handled the element, so the return value and the picture are checked
// separately: an element can be handled and still leave the image blank. Many hooks choose by the
// widget's class name or its parents, so empty QWidget subclasses carry those names, and
// makeWidget() and makeChain() build them from the names in the test rows.
#define ORVANE_STAND_IN(Name)                                                                      \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };
// Q_OBJECT in the macro gives each class its own meta-object. Without it the class name would read
// QWidget and no lookup by name could tell these widgets apart.
ORVANE_STAND_IN(RibbonSystemMenu)
ORVANE_STAND_IN(PopupMenuView)
ORVANE_STAND_IN(RibbonQuickAccessBar)
ORVANE_STAND_IN(RibbonGroup)
ORVANE_STAND_IN(RibbonBar)
ORVANE_STAND_IN(RibbonSystemButton)
ORVANE_STAND_IN(AbstractTab)
ORVANE_STAND_IN(CloseButton)
ORVANE_STAND_IN(DockPanelSplitter)
ORVANE_STAND_IN(DockAutoHideLayoutPanel)
ORVANE_STAND_IN(GridBase)
// Names that merely contain a recognised one.
ORVANE_STAND_IN(MyRibbonSystemMenu)
ORVANE_STAND_IN(RibbonQuickAccessBarHost)
ORVANE_STAND_IN(AbstractTabs)

using namespace StyleTest;

namespace {

// A widget of one of the classes above, by name.
QWidget *makeWidget(const QString &name, QWidget *parent = nullptr)
{
    // Built once, on the first call. A class used in a test row needs an entry here; RibbonBar has
    // none because panelButtonCommand() creates it directly.
    static const QHash<QString, std::function<QWidget *(QWidget *)>> factories = {
        { QStringLiteral("RibbonSystemMenu"), [](QWidget *p) { return new RibbonSystemMenu(p); } },
        { QStringLiteral("PopupMenuView"), [](QWidget *p) { return new PopupMenuView(p); } },
        { QStringLiteral("RibbonQuickAccessBar"), [](QWidget *p) { return new RibbonQuickAccessBar(p); } },
        { QStringLiteral("RibbonGroup"), [](QWidget *p) { return new RibbonGroup(p); } },
        { QStringLiteral("RibbonSystemButton"), [](QWidget *p) { return new RibbonSystemButton(p); } },
        { QStringLiteral("AbstractTab"), [](QWidget *p) { return new AbstractTab(p); } },
        { QStringLiteral("CloseButton"), [](QWidget *p) { return new CloseButton(p); } },
        { QStringLiteral("DockPanelSplitter"), [](QWidget *p) { return new DockPanelSplitter(p); } },
        { QStringLiteral("DockAutoHideLayoutPanel"), [](QWidget *p) { return new DockAutoHideLayoutPanel(p); } },
        { QStringLiteral("GridBase"), [](QWidget *p) { return new GridBase(p); } },
        { QStringLiteral("MyRibbonSystemMenu"), [](QWidget *p) { return new MyRibbonSystemMenu(p); } },
        { QStringLiteral("RibbonQuickAccessBarHost"), [](QWidget *p) { return new RibbonQuickAccessBarHost(p); } },
        { QStringLiteral("AbstractTabs"), [](QWidget *p) { return new AbstractTabs(p); } },
        { QStringLiteral("QStatusBar"), [](QWidget *p) { return new QStatusBar(p); } },
        { QStringLiteral("QWidget"), [](QWidget *p) { return new QWidget(p); } },
    };
    // A name that is not in the table gives null, not a plain widget.
    const auto factory = factories.constFind(name);
    return factory == factories.constEnd() ? nullptr : (*factory)(parent);
}

// A chain of widgets written "Outer/Inner/...": each a child of the one
// before. Returns the innermost; the outermost owns the rest.
QWidget *makeChain(const QString &chain, std::unique_ptr<QWidget> &root)
{
    // "RibbonSystemMenu/PopupMenuView" first makes the menu, which root takes over, then the view
    // as its child, and returns the view. An empty chain has no names, so the result is null and
    // root stays empty; the "no widget" row relies on that.
    QWidget *widget = nullptr;
    const QStringList names = chain.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        widget = makeWidget(name, widget);
        if (!root)
            root.reset(widget);
    }
    return widget;
}

// The ink colour of a pixel, with the alpha of antialiasing taken out.
bool mostlyRed(QRgb pixel)
{
    // Red has to lead blue by more than 40, so greys and black, where the two are equal, do not
    // count. Pixels with an alpha of 64 or less are too faint to judge.
    return qAlpha(pixel) > 64 && qRed(pixel) > qBlue(pixel) + 40;
}

bool mostlyBlue(QRgb pixel)
{
    return qAlpha(pixel) > 64 && qBlue(pixel) > qRed(pixel) + 40;
}

} // namespace

class tst_StyleStandard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Called before each test function and each data row.
    void init();

    void focusRect_data();
    void focusRect();
    void hooksDeclineWithoutWidget();
    void widgetsDrawnBare_data();
    void widgetsDrawnBare();
    void windowFills_data();
    void windowFills();
    void panelButtonTool_data();
    void panelButtonTool();
    void panelButtonCommand_data();
    void panelButtonCommand();
    void tabCloseGlyph_data();
    void tabCloseGlyph();

    void lineDpiUsesSizeNotEdges();
    void roundedAngle();
    void iconDpKeepsAspect_data();
    void iconDpKeepsAspect();
    void arrowIndicator();
    void menuFrameMargins();
    void widgetPixmapWithoutImage();
    void widgetPixmapStretched();

    void tabLayout();
    void tabLabel();
    void toolBoxTab_data();
    void toolBoxTab();
    void systemButtonLabel();
    void labelUnderIcon_data();
    void labelUnderIcon();
    void quickAccessLabel();
};

void tst_StyleStandard::init()
{
    // The pattern matches any message that does not begin with the one about propagateSizeHints,
    // so that message is let through and any other warning fails the test. Qt forgets the setting
    // when a test function ends, hence its place in init().
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_StyleStandard::focusRect_data()
{
    // "handled" and "drawn" are separate because focus set by the mouse is handled without
    // drawing: returning true keeps the base style from adding a frame of its own.
    QTest::addColumn<bool>("orvane");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("base engine") << false << true << false << false;
    QTest::newRow("mouse focus") << true << false << true << false;
    QTest::newRow("keyboard focus") << true << true << true << true;
}

void tst_StyleStandard::focusRect()
{
    QFETCH(bool, orvane);
    QFETCH(bool, keyboard);
    QFETCH(bool, handled);
    QFETCH(bool, drawn);
    TestStyle style(orvane);
    QStyleOptionFocusRect option;
    option.rect = QRect(2, 2, 20, 10);
    option.backgroundColor = QColor(200, 0, 0);
    // A focus-rect option assumes a keyboard focus change until told otherwise.
    option.state.setFlag(QStyle::State_KeyboardFocusChange, keyboard);
    // A failing QCOMPARE inside the lambda leaves only the lambda. The test is marked as failed,
    // but the checks after render() still run.
    const QImage image = render(QSize(30, 20), [&](QPainter *p) {
        QCOMPARE(style.engine().drawFrameFocusRect(&option, p, nullptr), handled);
    });
    if (!drawn) {
        QVERIFY(isBlank(image));
        return;
    }
    // An unbroken one-pixel frame that stands out from the background (3:1);
    // the inside stays clear.
    QCOMPARE(paintedBounds(image), option.rect);
    // The frame covers the full 20 by 10 rectangle and the 18 by 8 inside is empty, so the line is
    // exactly one pixel wide.
    QCOMPARE(paintedBounds(image, option.rect.adjusted(1, 1, -1, -1)), QRect());
    // Walks the top edge pixel by pixel, since a dotted frame would have the same bounds as an
    // unbroken one.
    for (int x = option.rect.left(); x <= option.rect.right(); ++x) {
        const QRgb pixel = image.pixel(x, option.rect.top());
        QVERIFY(pixel != untouched);
        QVERIFY(colorContrast(QColor(pixel), QColor(200, 0, 0)) >= 3.0);
    }

    // Without a background colour the painter's background colour is the one
    // it stands out from.
    option.backgroundColor = QColor();
    // The option's colour is now invalid, and the painter's background is blue instead of red, so
    // a frame still matched to the old colour would not be measured against the right one.
    const QImage fallback = render(QSize(30, 20), [&](QPainter *p) {
        p->setBackground(QColor(0, 0, 200));
        QVERIFY(style.engine().drawFrameFocusRect(&option, p, nullptr));
    });
    const QRect ink = paintedBounds(fallback);
    QCOMPARE(ink, option.rect);
    for (int x = ink.left(); x <= ink.right(); ++x)
        QVERIFY(colorContrast(QColor(fallback.pixel(x, ink.top())), QColor(0, 0, 200)) >= 3.0);
}

void tst_StyleStandard::hooksDeclineWithoutWidget()
{
    // Every hook that draws for one widget class declines a null widget and
    // leaves the painter alone, so the entry points fall back safely.
    TestStyle style(true);
    // The hooks are called directly here, not through drawControl() or drawPrimitive(), so the
    // plain return values are visible.
    const CommonStylePrivate &d = style.engine();
    QStyleOptionTitleBar titleBar;
    StyleOptionTab tab;
    QStyleOptionToolBox toolBox;
    QStyleOptionToolButton toolButton;
    QStyleOptionProgressBar progress;
    QStyleOptionButton button;
    QStyleOptionFrame frame;
    QStyleOption plain;
    // The element type is spelled out because the addresses have different pointer types, from
    // which no common list type can be deduced.
    for (QStyleOption *option : std::initializer_list<QStyleOption *> { &titleBar, &tab, &toolBox, &toolButton,
                                                                        &progress, &button, &frame, &plain }) {
        option->rect = QRect(0, 0, 20, 20);
        // Hovered and pressed as well as enabled, so a hook that draws by state would have a
        // reason to paint; a blank image then comes from the missing widget.
        option->state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
    }
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        QVERIFY(!d.drawFrameMenu(&frame, p, nullptr));
        QVERIFY(!d.drawFrameStatusBarItem(&frame, p, nullptr));
        QVERIFY(!d.drawPanelMenu(&frame, p, nullptr));
        QVERIFY(!d.drawToolBar(&plain, p, nullptr));
        QVERIFY(!d.drawSplitter(&plain, p, nullptr));
        QVERIFY(!d.drawTabBarTabShape(&tab, p, nullptr));
        QVERIFY(!d.drawTabBarTabLabel(&tab, p, nullptr));
        QVERIFY(!d.drawToolBoxTabShape(&toolBox, p, nullptr));
        QVERIFY(!d.drawToolBoxTabLabel(&toolBox, p, nullptr));
        QVERIFY(!d.drawToolButtonLabel(&toolButton, p, nullptr));
        QVERIFY(!d.drawProgressBar(&progress, p, nullptr));
        QVERIFY(!d.drawIndicatorTabClose(&plain, p, nullptr));
        QVERIFY(!d.drawPanelButtonCommand(&button, p, nullptr));
        QVERIFY(!d.drawPanelButtonTool(&toolButton, p, nullptr));
        QVERIFY(!d.drawFrameDockWidget(&frame, p, nullptr));
        QVERIFY(!d.drawDockWidgetTitle(&plain, p, nullptr));
        QVERIFY(!d.drawFrameWindow(&frame, p, nullptr));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleStandard::widgetsDrawnBare_data()
{
    // "hook" picks the call to make in widgetsDrawnBare(), and "chain" is the widget path for
    // makeChain().
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("chain");
    QTest::addColumn<bool>("handled");
    QTest::newRow("menu frame: system menu") << "frameMenu" << "RibbonSystemMenu" << true;
    // The widget itself is a plain QWidget, so this row passes only if its parents are searched
    // too.
    QTest::newRow("menu frame: inside the system menu") << "frameMenu" << "RibbonSystemMenu/QWidget" << true;
    // The class name has to match as a whole; a name that ends in the known one is not enough.
    QTest::newRow("menu frame: similar name") << "frameMenu" << "MyRibbonSystemMenu" << false;
    QTest::newRow("menu frame: no widget") << "frameMenu" << "" << false;
    QTest::newRow("status item: in a status bar") << "statusItem" << "QStatusBar/QWidget" << true;
    QTest::newRow("status item: elsewhere") << "statusItem" << "QWidget" << false;
    QTest::newRow("menu panel: view in system menu") << "panelMenu" << "RibbonSystemMenu/PopupMenuView" << true;
    QTest::newRow("menu panel: view alone") << "panelMenu" << "PopupMenuView" << false;
    // For the menu panel being inside the system menu is not sufficient: the widget must also be a
    // PopupMenuView.
    QTest::newRow("menu panel: other widget in system menu") << "panelMenu" << "RibbonSystemMenu/QWidget" << false;
    QTest::newRow("tool bar: quick access bar") << "toolBar" << "RibbonQuickAccessBar" << true;
    QTest::newRow("tool bar: similar name") << "toolBar" << "RibbonQuickAccessBarHost" << false;
}

void tst_StyleStandard::widgetsDrawnBare()
{
    QFETCH(QString, hook);
    QFETCH(QString, chain);
    QFETCH(bool, handled);
    std::unique_ptr<QWidget> root;
    // Points into the tree owned by root, so root has to live until the drawing is done.
    QWidget *widget = makeChain(chain, root);
    TestStyle style;
    const CommonStylePrivate &d = style.engine();
    // One record serves the four calls, as each of them takes the option through a base class
    // pointer.
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        bool result = false;
        if (hook == QLatin1String("frameMenu"))
            result = d.drawFrameMenu(&option, p, widget);
        else if (hook == QLatin1String("statusItem"))
            result = d.drawFrameStatusBarItem(&option, p, widget);
        else if (hook == QLatin1String("panelMenu"))
            result = d.drawPanelMenu(&option, p, widget);
        else
            result = d.drawToolBar(&option, p, widget);
        QCOMPARE(result, handled);
    });
    // Blank for both results. A handled element is meant to stay bare, with the true result
    // stopping the base style from drawing it; a declined one is left to the base style, which is
    // not asked here.
    QVERIFY(isBlank(image));
}

void tst_StyleStandard::windowFills_data()
{
    // "element" chooses between the splitter and the tab shape; both fill with the same colour, so
    // windowFills() can check them alike.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("handled");
    QTest::newRow("splitter of dock panels") << "splitter" << "DockPanelSplitter" << true;
    QTest::newRow("other splitter") << "splitter" << "QWidget" << false;
    QTest::newRow("auto-hide tab") << "tabShape" << "DockAutoHideLayoutPanel" << true;
    QTest::newRow("other tab") << "tabShape" << "AbstractTab" << false;
}

void tst_StyleStandard::windowFills()
{
    QFETCH(QString, element);
    QFETCH(QString, widgetClass);
    QFETCH(bool, handled);
    std::unique_ptr<QWidget> widget(makeWidget(widgetClass));
    TestStyle style;
    // A tab record is also passed for the splitter, which works because it derives from
    // QStyleOption.
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 20, 20);
    tab.palette = testPalette();
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        const bool result = element == QLatin1String("splitter")
            ? style.engine().drawSplitter(&tab, p, widget.get())
            : style.engine().drawTabBarTabShape(&tab, p, widget.get());
        QCOMPARE(result, handled);
    });
    // Handled, the centre must have the palette's window colour; declined, the image must be
    // untouched.
    if (handled)
        QVERIFY(hasColor(image, QPoint(10, 10), testPalette().color(QPalette::Window), 0));
    else
        QVERIFY(isBlank(image));
}

void tst_StyleStandard::panelButtonTool_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("titleBarOption");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("fill"); // "", "highlight", "pressed", "window"
    const int hover = int(QStyle::State_MouseOver);
    const int sunken = int(QStyle::State_Sunken);
    // Handled with nothing drawn: an idle title-bar button stays flat instead of getting the base
    // style's panel.
    QTest::newRow("title-bar button idle") << "QWidget" << true << 0 << true << "";
    QTest::newRow("title-bar button hovered") << "QWidget" << true << hover << true << "highlight";
    // Hovered and pressed together, to show that the pressed colour wins over the hover highlight.
    QTest::newRow("title-bar button pressed") << "QWidget" << true << (hover | sunken) << true << "pressed";
    QTest::newRow("ribbon group hovered") << "RibbonGroup" << false << hover << true << "window";
    // Unlike the title-bar button, an idle tool button in a ribbon group is declined and left to
    // the base style.
    QTest::newRow("ribbon group idle") << "RibbonGroup" << false << 0 << false << "";
    QTest::newRow("other tool button") << "QWidget" << false << hover << false << "";
}

void tst_StyleStandard::panelButtonTool()
{
    QFETCH(QString, widgetClass);
    QFETCH(bool, titleBarOption);
    QFETCH(int, state);
    QFETCH(bool, handled);
    QFETCH(QString, fill);
    std::unique_ptr<QWidget> widget(makeWidget(widgetClass));
    TestStyle style;
    QStyleOptionTitleBar titleBar;
    QStyleOptionToolButton toolButton;
    // The cast gives both branches of the conditional a common type. The kind of record matters as
    // well as the widget, since a QWidget with a title-bar record is handled and one with a
    // tool-button record is not.
    QStyleOption *option = titleBarOption ? static_cast<QStyleOption *>(&titleBar) : &toolButton;
    option->rect = QRect(0, 0, 20, 20);
    option->palette = testPalette();
    // Makes the current group differ from Active, so the checks below can tell a colour taken from
    // a fixed group from one taken from the current group.
    option->palette.setCurrentColorGroup(QPalette::Inactive);
    option->state = QStyle::State_Enabled | QStyle::State(state);
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        QCOMPARE(style.engine().drawPanelButtonTool(option, p, widget.get()), handled);
    });
    const TestEngine &d = style.engine();
    if (fill.isEmpty()) {
        QVERIFY(isBlank(image));
    } else if (fill == QLatin1String("highlight")) {
        // The active group's highlight, whatever the current group.
        QVERIFY(hasColor(image, QPoint(10, 10), testPalette().color(QPalette::Active, QPalette::Highlight), 0));
    } else if (fill == QLatin1String("pressed")) {
        QVERIFY(hasColor(image, QPoint(10, 10), d.buttonHighlightColor(option->palette, true, false, widget.get()), 0));
    } else {
        // The ribbon group's fill follows the current group, Inactive here, unlike the title-bar
        // highlight above.
        QVERIFY(hasColor(image, QPoint(10, 10), testPalette().color(QPalette::Inactive, QPalette::Window), 0));
        // The left edge is the frame. It has the pressed border colour even though the row is only
        // hovered.
        QVERIFY(hasColor(image, QPoint(0, 10), d.buttonHighlightColor(option->palette, true, true, widget.get()), 0));
    }
}

void tst_StyleStandard::panelButtonCommand_data()
{
    QTest::addColumn<bool>("ribbonWindow");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("highlight"); // -1 nothing drawn, 0 hover colours, 1 pressed colours
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("pressed") << true << (enabled | int(QStyle::State_Sunken)) << true << 1;
    QTest::newRow("hovered") << true << (enabled | int(QStyle::State_MouseOver)) << true << 0;
    // The disabled state outweighs the hover: the button is still handled, but no highlight
    // appears.
    QTest::newRow("hovered but disabled") << true << int(QStyle::State_MouseOver) << true << -1;
    QTest::newRow("checked") << true << (enabled | int(QStyle::State_On)) << true << 1;
    QTest::newRow("idle") << true << enabled << true << -1;
    // Same pressed state as the first row, so only the missing ribbon bar in the window makes the
    // difference.
    QTest::newRow("not in a ribbon window") << false << (enabled | int(QStyle::State_Sunken)) << false << -1;
}

void tst_StyleStandard::panelButtonCommand()
{
    QFETCH(bool, ribbonWindow);
    QFETCH(int, state);
    QFETCH(bool, handled);
    QFETCH(int, highlight);
    // The ribbon bar and the MDI area are siblings in this window. The hook receives the area, so
    // it has to find the ribbon bar through the window. The window owns both and deletes them.
    QWidget window;
    if (ribbonWindow)
        new RibbonBar(&window);
    auto *area = new QMdiArea(&window);
    TestStyle style;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    option.state = QStyle::State(state);
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        // Asserted before the painter is used up, so that the state the hook leaves behind can be
        // read from it.
        QCOMPARE(style.engine().drawPanelButtonCommand(&option, p, area), handled);
        // Pen and brush are the caller's again.
        QCOMPARE(p->brush().style(), Qt::NoBrush);
        // Black and without a brush is how a painter starts out, so both checks also catch a hook
        // that sets its own pen and brush and does not put them back.
        QCOMPARE(p->pen().color(), QColor(Qt::black));
    });
    if (highlight < 0) {
        QVERIFY(isBlank(image));
        return;
    }
    const TestEngine &d = style.engine();
    // Hover and pressed colours come from the same function; this flag selects between them, and
    // the next one between inside and border.
    const bool pressed = highlight == 1;
    QVERIFY(hasColor(image, QPoint(10, 10), d.buttonHighlightColor(option.palette, pressed, false, area), 0));
    QVERIFY(hasColor(image, QPoint(0, 10), d.buttonHighlightColor(option.palette, pressed, true, area), 0));
}

void tst_StyleStandard::tabCloseGlyph_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("orvane");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("handled");
    // How far the glyph is drawn in from each side. With 3, the 24 pixel square leaves 18 by 18
    // pixels for it.
    QTest::addColumn<int>("inset");
    QTest::newRow("tab") << "AbstractTab" << false << false << true << 0;
    QTest::newRow("tab, raised") << "AbstractTab" << false << true << true << 0;
    QTest::newRow("close button, suite style") << "CloseButton" << true << true << true << 3;
    // The close button is handled by the suite's engine only, whereas the tab rows are handled by
    // the base engine as well.
    QTest::newRow("close button, base engine") << "CloseButton" << false << true << false << 0;
    QTest::newRow("similar name") << "AbstractTabs" << true << false << false << 0;
}

void tst_StyleStandard::tabCloseGlyph()
{
    QFETCH(QString, widgetClass);
    QFETCH(bool, orvane);
    QFETCH(bool, raised);
    QFETCH(bool, handled);
    QFETCH(int, inset);
    std::unique_ptr<QWidget> widget(makeWidget(widgetClass));
    TestStyle style(orvane);
    QStyleOption option;
    option.rect = QRect(0, 0, 24, 24);
    option.palette = testPalette();
    option.state = raised ? QStyle::State_Raised : QStyle::State_None;
    const QImage image = render(QSize(24, 24), [&](QPainter *p) {
        QCOMPARE(style.engine().drawIndicatorTabClose(&option, p, widget.get()), handled);
    });
    if (!handled) {
        QVERIFY(isBlank(image));
        return;
    }
    // The glyph in the text's colour; raised, over a shade.
    const QColor color = testPalette().color(QPalette::WindowText);
    // The expected picture is painted with the same symbol function and size, so the images can be
    // compared exactly without knowing the shape of the glyph.
    const QImage expected = render(QSize(24, 24), [&](QPainter *p) {
        // The shade goes under the glyph and covers the whole rectangle, also where the glyph
        // itself is inset.
        if (raised)
            p->fillRect(option.rect, QColor(0, 0, 0, 48));
        SegoeMDL2Font::paintSymbol(p, SegoeMDL2Font::ChromeClose, option.rect.adjusted(inset, inset, -inset, -inset),
                                   color);
    });
    QCOMPARE(image, expected);
    // Two blank images would compare equal as well, so this makes sure that a glyph was really
    // painted.
    QVERIFY(!isBlank(image));
}

void tst_StyleStandard::lineDpiUsesSizeNotEdges()
{
    // Away from the origin the far lines sit at the width and height.
    const QRect rect(10, 10, 20, 20);
    const QImage image = render(QSize(40, 40), [&](QPainter *p) {
        p->setPen(QPen(Qt::black, 1));
        // The four flags stand for left, top, right and bottom, in that order.
        TestEngine::drawLineDPI(p, rect, false, false, true, true);
    });
    // A width of 20 puts the right line into column 19. Column 29, where the rectangle really ends
    // (10 + 20 - 1), must stay empty, and likewise for the rows.
    QVERIFY(hasColor(image, QPoint(19, 15), Qt::black, 0));
    QVERIFY(hasColor(image, QPoint(15, 19), Qt::black, 0));
    QCOMPARE(image.pixel(29, 15), untouched);
    QCOMPARE(image.pixel(15, 29), untouched);

    const QImage near = render(QSize(40, 40), [&](QPainter *p) {
        p->setPen(QPen(Qt::black, 2));
        TestEngine::drawLineDPI(p, QRect(0, 0, 20, 20), true, true, false, false);
    });
    // Inside by half the pen width: two pixels wide along the left and top.
    QVERIFY(hasColor(near, QPoint(0, 10), Qt::black, 0));
    // A pen of 2 centred on 1 covers columns 0 and 1 and leaves column 2 clear.
    QVERIFY(hasColor(near, QPoint(1, 10), Qt::black, 0));
    QCOMPARE(near.pixel(2, 10), untouched);
    QVERIFY(hasColor(near, QPoint(10, 1), Qt::black, 0));
    // The bottom line was not asked for, so the last row stays empty.
    QCOMPARE(near.pixel(10, 19), untouched);
}

void tst_StyleStandard::roundedAngle()
{
    TestStyle style;
    const QRectF rect(0, 0, 100, 50);
    QPainterPath full;
    // The last argument chooses the shape: false gives the whole outline, true only the top edge
    // with its two corners.
    style.engine().roundedAngle(full, rect, 10, 10, false);
    QVERIFY(full.contains(QPointF(50, 25)));
    QVERIFY(full.contains(QPointF(0.5, 25)));
    // The corner's arc is centred on (10, 10), and (1, 1) lies about 12.7 away, beyond the radius
    // of 10. The opposite corner is cut by the same measure.
    QVERIFY(!full.contains(QPointF(1, 1)));
    QVERIFY(!full.contains(QPointF(99, 49)));
    QVERIFY(full.contains(QPointF(50, 49.5)));
    // The start and the end meet: the subpath is closed.
    QCOMPARE(full.elementAt(0).x, 0.0);
    // The path begins on the left edge one radius below the top, where the first corner's arc
    // starts.
    QCOMPARE(full.elementAt(0).y, 10.0);

    QPainterPath top;
    style.engine().roundedAngle(top, rect, 10, 10, true);
    // Open: it ends at the right edge where the top-right corner's arc ends.
    const QPainterPath::Element last = top.elementAt(top.elementCount() - 1);
    QCOMPARE(QPointF(last.x, last.y), QPointF(100, 10));
    // The open shape goes no lower than its corners, so its height equals the radius of 10, not
    // the rectangle's 50.
    QCOMPARE(top.boundingRect().height(), 10.0);

    // Radii larger than half the rectangle are limited to it.
    QPainterPath pill;
    // Half of 40 by 10 is 20 by 5, so the radii of 50 are cut down to fit and the outline still
    // fills the rectangle exactly.
    style.engine().roundedAngle(pill, QRectF(0, 0, 40, 10), 50, 50, false);
    QVERIFY(pill.contains(QPointF(20, 5)));
    QVERIFY(!pill.contains(QPointF(0.5, 0.5)));
    QCOMPARE(pill.boundingRect(), QRectF(0, 0, 40, 10));

    QPainterPath none;
    // An empty rectangle adds nothing to the path, not even a starting point.
    style.engine().roundedAngle(none, QRectF(), 5, 5, false);
    QVERIFY(none.isEmpty());
}

void tst_StyleStandard::iconDpKeepsAspect_data()
{
    QTest::addColumn<QSize>("pixmapSize");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");
    // The longer side is brought to 12 pixels and the other follows: 20 by 10 becomes 12 by 6.
    // Centred in 40 by 40, that starts at (40 - 12) / 2 = 14 and (40 - 6) / 2 = 17.
    QTest::newRow("wide") << QSize(20, 10) << QRect(0, 0, 40, 40) << QRect(14, 17, 12, 6);
    QTest::newRow("tall") << QSize(10, 20) << QRect(0, 0, 40, 40) << QRect(17, 14, 6, 12);
    // The rectangle is only 8 wide, so the icon shrinks to 8 by 8 instead of 12. The spare height
    // of 2 is split, which moves the top from 2 to 3.
    QTest::newRow("square in a small rectangle") << QSize(16, 16) << QRect(2, 2, 8, 10) << QRect(2, 3, 8, 8);
    // Small pixmaps are enlarged to 12 as well. (21 - 12) / 2 is 4.5, and the expected position is
    // 5.
    QTest::newRow("small square stays centred") << QSize(4, 4) << QRect(0, 0, 21, 21) << QRect(5, 5, 12, 12);
}

void tst_StyleStandard::iconDpKeepsAspect()
{
    QFETCH(QSize, pixmapSize);
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);
    TestStyle style;
    QPixmap pixmap(pixmapSize);
    pixmap.fill(Qt::red);
    QStyleOption option;
    option.rect = rect;
    const QImage image = render(QSize(40, 40), [&](QPainter *p) {
        style.engine().drawIconDp(pixmap, &option, p, nullptr);
    });
    // The bounds prove size and position together; the colour check below makes sure the area is
    // filled with the pixmap.
    QCOMPARE(paintedBounds(image), expected);
    QVERIFY(hasColor(image, expected.center(), Qt::red, 0));
}

void tst_StyleStandard::arrowIndicator()
{
    // The arrows are the style's up arrow turned; a lopsided 12-pixel one
    // (the glyph size) shows each turn without scaling.
    class ArrowStyle : public TestStyle
    {
    public:
        QPixmap arrow;
        // Replaces just the up arrow, so the other directions can only come from turning this one.
        QPixmap standardPixmap(StandardPixmap id, const QStyleOption *option, const QWidget *widget) const override
        {
            return id == SP_ArrowUp ? arrow : TestStyle::standardPixmap(id, option, widget);
        }
    };
    ArrowStyle style;
    QImage lopsided(12, 12, QImage::Format_ARGB32_Premultiplied);
    lopsided.fill(Qt::transparent);
    // The temporary painter ends with the statement, so the image is finished before it is copied
    // into a pixmap. The 3 by 2 patch sits off centre and looks different after each quarter turn.
    QPainter(&lopsided).fillRect(QRect(1, 0, 3, 2), Qt::red);
    style.arrow = QPixmap::fromImage(lopsided);

    QStyleOption option;
    option.rect = QRect(0, 0, 12, 12);
    // Captures the option by reference, so changes made to its rectangle further down take effect
    // in later calls.
    const auto draw = [&](QStyle::PrimitiveElement element, bool handled = true) {
        return render(QSize(12, 12), [&](QPainter *p) {
            QCOMPARE(style.engine().drawIndicatorArrowDp(element, &option, p, nullptr), handled);
        });
    };
    QCOMPARE(draw(QStyle::PE_IndicatorArrowUp), lopsided);
    // Mirroring both ways equals half a turn, without the resampling a rotation could bring.
    QCOMPARE(draw(QStyle::PE_IndicatorArrowDown), lopsided.mirrored(true, true));
    QCOMPARE(draw(QStyle::PE_IndicatorArrowRight), lopsided.transformed(QTransform().rotate(90)));
    QCOMPARE(draw(QStyle::PE_IndicatorArrowLeft), lopsided.transformed(QTransform().rotate(-90)));

    // Too small to show anything, but handled.
    option.rect = QRect(0, 0, 1, 10);
    // The expected result is still true: a rectangle one pixel wide is not passed on to the base
    // style.
    QVERIFY(isBlank(draw(QStyle::PE_IndicatorArrowUp)));
    // Without an arrow image the base style draws it.
    option.rect = QRect(0, 0, 12, 12);
    style.arrow = QPixmap();
    // With a null pixmap the hook has to return false and leave the painter alone, so that the
    // base style's arrow is not drawn over something.
    QVERIFY(isBlank(draw(QStyle::PE_IndicatorArrowUp, false)));
}

void tst_StyleStandard::menuFrameMargins()
{
    // No menu means no margins on any side.
    QCOMPARE(CommonStylePrivate::menuFrameMargins(nullptr), QMargins());
    QMenu menu;
    const QStyle *style = menu.style();
    QStyleOption option;
    // Fills the option from the menu, so the metrics below are requested with the menu's own state
    // and font.
    option.initFrom(&menu);
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, &menu);
    const QMargins margins = CommonStylePrivate::menuFrameMargins(&menu);
    // The expected values are built from the style's own metrics, because the numbers differ
    // between styles: panel width plus the horizontal margin at the sides, plus the vertical one
    // at top and bottom.
    QCOMPARE(margins.left(), panel + style->pixelMetric(QStyle::PM_MenuHMargin, &option, &menu));
    QCOMPARE(margins.right(), margins.left());
    QCOMPARE(margins.top(), panel + style->pixelMetric(QStyle::PM_MenuVMargin, &option, &menu));
    QCOMPARE(margins.bottom(), margins.top());
}

void tst_StyleStandard::widgetPixmapWithoutImage()
{
    TestStyle style;
    const QImage image = render(QSize(20, 20), [&](QPainter *p) {
        // Both overloads are tried, the one for a whole image and the one that picks an image out
        // of a strip. A missing image is reported by the return value, so the caller can draw
        // something else.
        QVERIFY(!style.engine().drawWidgetPixmap(QStringLiteral("NoSuchClass"), QStringLiteral("Image_None"),
                                                 QRect(0, 0, 20, 20), p, QMargins(), QColor()));
        QVERIFY(!style.engine().drawWidgetPixmap(QStringLiteral("NoSuchClass"), QStringLiteral("Image_None"),
                                                 QRect(0, 0, 20, 20), p, 1, 3, QMargins(), QColor()));
    });
    QVERIFY(isBlank(image));
}

void tst_StyleStandard::widgetPixmapStretched()
{
    // A configuration naming a frame image and a strip of three state images.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The images go into a subfolder named after the theme, and the configuration file one level
    // above it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Test")));
    QImage frame(10, 10, QImage::Format_ARGB32);
    frame.fill(Qt::blue);
    // A 3 by 3 red corner on blue matches the margins of 3 used below: if the corner were
    // stretched, red would spread past them.
    QPainter(&frame).fillRect(QRect(0, 0, 3, 3), Qt::red);
    QVERIFY(frame.save(folder.filePath(QStringLiteral("Test/frame.png"))));
    QImage strip(10, 30, QImage::Format_ARGB32);
    QPainter stripPainter(&strip);
    stripPainter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    stripPainter.fillRect(QRect(0, 10, 10, 10), Qt::green);
    stripPainter.fillRect(QRect(0, 20, 10, 10), Qt::blue);
    // Painting has to end before the image is saved. The three fills together cover the full 10 by
    // 30, so no uninitialised pixels remain.
    stripPainter.end();
    QVERIFY(strip.save(folder.filePath(QStringLiteral("Test/strip.png"))));
    QFile document(folder.filePath(QStringLiteral("styleconfig.xml")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE STYLE>\n<STYLE version=\"1.0\">\n"
                   "<widget className=\"QPushButton\"><pixmaps>"
                   "<pixmap theme=\"Test\" id=\"Frame\">frame.png</pixmap>"
                   "<pixmap theme=\"Test\" id=\"States\">strip.png</pixmap>"
                   "</pixmaps></widget>\n</STYLE>\n");
    // Closes the file so that its content is written out before the style reads it.
    document.close();
    // The pixmap cache is shared by the whole process; emptying it keeps images from earlier tests
    // out of this one.
    QPixmapCache::clear();
    TestStyle style;
    // The folder is passed with a trailing slash, and the theme name matches both the subfolder
    // and the theme attributes in the document.
    style.setStyleConfig(folder.path() + QLatin1Char('/'), QStringLiteral("Test"));

    const QString className = QStringLiteral("QPushButton");
    const QRect target(5, 5, 40, 30);
    const QImage framed = render(QSize(50, 40), [&](QPainter *p) {
        QVERIFY(style.engine().drawWidgetPixmap(className, QStringLiteral("Frame"), target, p, QMargins(3, 3, 3, 3),
                                                QColor()));
    });
    // The corner keeps its three pixels, the rest is stretched into the target.
    QCOMPARE(paintedBounds(framed), target);
    // The target starts at 5, so the unstretched corner covers pixels 5 to 7 and the blue begins
    // at 8.
    QVERIFY(hasColor(framed, QPoint(7, 7), Qt::red, 0));
    QVERIFY(hasColor(framed, QPoint(8, 8), Qt::blue, 0));
    QVERIFY(hasColor(framed, QPoint(25, 20), Qt::blue, 0));

    const QImage state = render(QSize(50, 40), [&](QPainter *p) {
        // Index 1 of 3 counts from zero, so this is the middle image, rows 10 to 19 of the strip.
        QVERIFY(style.engine().drawWidgetPixmap(className, QStringLiteral("States"), target, p, 1, 3, QMargins(),
                                                QColor()));
    });
    QCOMPARE(paintedBounds(state), target);
    QVERIFY(hasColor(state, target.center(), Qt::green, 0));
    // The corner is checked besides the centre, because red or blue from the neighbouring images
    // would show first at the edges.
    QVERIFY(hasColor(state, target.topLeft(), Qt::green, 0));
}

void tst_StyleStandard::tabLayout()
{
    TestStyle style;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    StyleOptionTab option;
    option.rect = QRect(0, 0, 120, 30);
    option.shape = QTabBar::RoundedNorth;
    option.icon = QIcon(pixmap);
    option.iconSize = QSize(16, 16);
    option.state = QStyle::State_Enabled;
    QRect text;
    QRect icon;
    // The text and icon rectangles are results, written through references.
    style.engine().tabBarTabLayout(&option, nullptr, text, icon);
    QCOMPARE(icon.size(), QSize(16, 16));
    // One pixel of tolerance, since a centre falls between two pixels when a height is even.
    QVERIFY(qAbs(icon.center().y() - text.center().y()) <= 1);
    // The text follows the icon after a gap of four pixels.
    QCOMPARE(text.left(), icon.right() + 1 + 4);
    QVERIFY(option.rect.contains(icon));

    // A left button pushes icon and text to the right by its width and four.
    QRect shiftedText;
    QRect shiftedIcon;
    option.leftButtonSize = QSize(10, 10);
    style.engine().tabBarTabLayout(&option, nullptr, shiftedText, shiftedIcon);
    // 10 for the button plus 4 for the gap gives 14.
    QCOMPARE(shiftedIcon.left(), icon.left() + 14);
    QCOMPARE(shiftedText.left(), text.left() + 14);
    // The right end stays put, so the text gets 14 pixels narrower instead of being pushed out of
    // the tab.
    QCOMPARE(shiftedText.right(), text.right());

    // Right to left: mirrored inside the tab.
    option.leftButtonSize = QSize();
    option.direction = Qt::RightToLeft;
    QRect rtlText;
    QRect rtlIcon;
    style.engine().tabBarTabLayout(&option, nullptr, rtlText, rtlIcon);
    QCOMPARE(rtlIcon, QStyle::visualRect(Qt::RightToLeft, option.rect, icon));
    QCOMPARE(rtlText, QStyle::visualRect(Qt::RightToLeft, option.rect, text));
}

void tst_StyleStandard::tabLabel()
{
    TestStyle style;
    AbstractTab tab;
    // The plain Qt record, not the extended StyleOptionTab. On a tab widget it counts as handled,
    // although nothing is drawn from it.
    QStyleOptionTab oldRecord;
    oldRecord.rect = QRect(0, 0, 120, 30);
    oldRecord.text = QStringLiteral("Tab");
    const QImage nothing = render(QSize(120, 30), [&](QPainter *p) {
        QVERIFY(style.engine().drawTabBarTabLabel(&oldRecord, p, &tab));
        QVERIFY(!style.engine().drawTabBarTabLabel(&oldRecord, p, nullptr));
    });
    QVERIFY(isBlank(nothing));

    StyleOptionTab option;
    option.rect = QRect(0, 0, 160, 30);
    option.shape = QTabBar::RoundedNorth;
    option.text = QStringLiteral("Tab");
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    // Space for a close button and a raised state for it are set on purpose: a label that also
    // painted the button would leave ink outside the text rectangle.
    option.rightButtonSize = QSize(16, 16);
    option.closeButtonState = int(QStyle::State_Raised);
    // Computed from the same option as the drawing, since the reserved button space and the font
    // affect where the text may go.
    const QRect textRect = style.subElementRect(QStyle::SE_TabBarTabText, &option, &tab);
    const QImage image = render(QSize(160, 30), [&](QPainter *p) {
        // Goes through the public entry point, so the path from drawControl() to the hook is
        // covered too.
        style.drawControl(QStyle::CE_TabBarTabLabel, &option, p, &tab);
    });
    // The text in the window-text colour inside its rectangle.
    const QRect textInk = paintedBounds(image, textRect);
    QVERIFY(!textInk.isEmpty());
    // Nothing else is drawn: the close button is the tab's own to draw, so
    // that it shows under every style, whatever label the style draws.
    for (int y = 0; y < image.height(); ++y) {
        // Each pixel is looked at, because paintedBounds() alone would not say which part strayed
        // outside.
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != untouched)
                QVERIFY(textRect.contains(x, y));
        }
    }
}

void tst_StyleStandard::toolBoxTab_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("role");
    const int hover = int(QStyle::State_MouseOver);
    QTest::newRow("idle: mid") << 0 << int(QPalette::Mid);
    QTest::newRow("hovered: light") << hover << int(QPalette::Light);
    QTest::newRow("hovered and pressed: dark") << (hover | int(QStyle::State_Sunken)) << int(QPalette::Dark);
    // Without the hover, being pressed changes nothing: the colour is the idle one.
    QTest::newRow("pressed without hover: mid") << int(QStyle::State_Sunken) << int(QPalette::Mid);
}

void tst_StyleStandard::toolBoxTab()
{
    QFETCH(int, state);
    QFETCH(int, role);
    TestStyle style;
    GridBase grid;
    QStyleOptionToolBox option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State(state);
    const QImage image = render(QSize(80, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ToolBoxTabShape, &option, p, &grid);
    });
    // The glass is a veil of white over the state's colour: the lower half,
    // where the veil is thinnest, shows the colour's hue.
    const QColor color = testPalette().color(QPalette::ColorRole(role));
    // Row 16 of 24 lies in the lower half, and column 40 is the middle, away from the rounded
    // corners.
    const QColor pixel = image.pixelColor(40, 16);
    QCOMPARE(pixel.alpha(), 255);
    // Mixing in white can only raise a channel, so none may be below the palette colour.
    QVERIFY(pixel.red() >= color.red() && pixel.green() >= color.green() && pixel.blue() >= color.blue());
    // The pixel has to stay nearer to the colour than to white, give or take 10. A lightness of
    // 100, for example, allows less than 177 + 10 = 187.
    QVERIFY(pixel.lightness() < (color.lightness() + 255) / 2 + 10);
    // Greys have no hue and report -1, so the comparison is made for real colours only.
    if (color.hue() >= 0)
        QVERIFY(qAbs(pixel.hue() - color.hue()) < 10);
    // The rounded corners are cut away.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // Other widgets keep the base style's tab.
    QWidget other;
    const QImage declined = render(QSize(80, 24), [&](QPainter *p) {
        // The hook is called directly, as drawControl() would go on to draw the base style's tab.
        QVERIFY(!style.engine().drawToolBoxTabShape(&option, p, &other));
    });
    QVERIFY(isBlank(declined));
    // A transparent colour leaves the tab bare.
    option.palette.setColor(QPalette::ColorRole(role), Qt::transparent);
    const QImage bare = render(QSize(80, 24), [&](QPainter *p) {
        // The true result with a blank image shows that transparency is treated as a wish for no
        // tab, not as a reason to fall back.
        QVERIFY(style.engine().drawToolBoxTabShape(&option, p, &grid));
    });
    QVERIFY(isBlank(bare));
}

void tst_StyleStandard::systemButtonLabel()
{
    TestStyle style;
    RibbonSystemButton button;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 24);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("File");
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    // Reads the option at the time of each call, so the same lambda draws the idle and the pressed
    // label.
    const auto draw = [&] {
        return render(QSize(60, 24), [&](QPainter *p) {
            style.drawControl(QStyle::CE_ToolButtonLabel, &option, p, &button);
        });
    };
    const QImage idle = draw();
    // The centring check compares sums of left and right edges, which avoids halves: a difference
    // of 3 in the sums is 1.5 pixels off centre.
    const QRect ink = paintedBounds(idle);
    QVERIFY(!ink.isEmpty());
    // Centred in the button.
    QVERIFY(qAbs((ink.left() + ink.right()) - (option.rect.left() + option.rect.right())) <= 3);
    // Pressed, the label moves by the style's button shift.
    option.state |= QStyle::State_Sunken;
    // Taken from the style instead of being written as numbers, because styles differ in how far a
    // pressed button moves.
    const QPoint shift(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, &button),
                       style.pixelMetric(QStyle::PM_ButtonShiftVertical, &option, &button));
    QCOMPARE(paintedBounds(draw()), ink.translated(shift));

    // Icon beside text: the icon first, the text after it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    // Clears the pressed state, since the shift would otherwise move the icon away from its
    // expected place.
    option.state = QStyle::State_Enabled;
    option.icon = QIcon(pixmap);
    option.iconSize = QSize(16, 16);
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    option.rect = QRect(0, 0, 80, 24);
    const QImage beside = render(QSize(80, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, p, &button);
    });
    // The icon is centred in a box 8 pixels wider than itself at the left.
    QCOMPARE(paintedBounds(beside, QRect(0, 0, 24, 24)), QRect(4, 4, 16, 16));
    // The caption has the 56 pixels to the right of the icon's box.
    QVERIFY(!paintedBounds(beside, QRect(24, 0, 56, 24)).isEmpty());

    // Not a system button and not in a quick access bar: declined.
    QWidget other;
    const QImage declined = render(QSize(80, 24), [&](QPainter *p) {
        QVERIFY(!style.engine().drawToolButtonLabel(&option, p, &other));
    });
    QVERIFY(isBlank(declined));
}

void tst_StyleStandard::labelUnderIcon_data()
{
    QTest::addColumn<bool>("quickAccess");
    // The two kinds of button use different gaps, so the expected positions are computed from this
    // column.
    QTest::addColumn<int>("gap"); // how much taller than the icon its box is
    QTest::newRow("system button") << false << 6;
    QTest::newRow("quick access button") << true << 4;
}

void tst_StyleStandard::labelUnderIcon()
{
    QFETCH(bool, quickAccess);
    QFETCH(int, gap);
    TestStyle style;
    RibbonQuickAccessBar bar;
    RibbonSystemButton systemButton;
    // The quick access button is a plain QWidget recognised by its parent, which also deletes it.
    // The cast gives both branches one pointer type.
    QWidget *widget = quickAccess ? new QWidget(&bar) : static_cast<QWidget *>(&systemButton);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 50);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.icon = QIcon(pixmap);
    option.iconSize = QSize(16, 16);
    option.text = QStringLiteral("Ab");
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    const QImage image = render(option.rect.size(), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, p, widget);
    });
    // The icon is centred in its box at the top; the caption goes into the
    // rest, from one pixel above the box's bottom.
    QRect icon;
    QRect text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The pixmap is pure red, so red pixels belong to the icon and any other painted pixel
            // is taken as part of the caption. The two rectangles grow by one pixel at a time.
            if (mostlyRed(image.pixel(x, y)))
                icon |= QRect(x, y, 1, 1);
            else if (qAlpha(image.pixel(x, y)) != 0)
                text |= QRect(x, y, 1, 1);
        }
    }
    // The icon starts at column 22 in both rows, and at row 3 for the system button or row 2 for
    // the quick access button.
    QCOMPARE(icon, QRect((60 - 16) / 2, gap / 2, 16, 16));
    // The system button's box is 22 high, so its caption may start at row 21; the quick access
    // button's is 20 high, which gives row 19.
    const int textTop = 16 + gap - 1;
    QVERIFY(!text.isEmpty());
    // The area runs from textTop to row 48, so the caption must also keep off the last row of the
    // button.
    QVERIFY(QRect(0, textTop, 60, 50 - textTop - 1).contains(text));
}

void tst_StyleStandard::quickAccessLabel()
{
    TestStyle style;
    RibbonQuickAccessBar bar;
    auto *button = new QWidget(&bar);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 24, 24);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.icon = QIcon(pixmap);
    // Larger than both the pixmap and the button. QIcon does not enlarge a pixmap beyond its own
    // size, so 16 pixels are drawn, starting at (24 - 16) / 2 = 4.
    option.iconSize = QSize(32, 32);
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    const QImage icon = render(QSize(24, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, p, button);
    });
    // The icon at its own size, centred; never larger than the button.
    QCOMPARE(paintedBounds(icon), QRect(4, 4, 16, 16));

    // A caption too wide for the button is elided within it.
    option.rect = QRect(0, 0, 120, 24);
    option.iconSize = QSize(16, 16);
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    // Sixty wide letters need far more than the 120 pixels of the button.
    option.text = QString(60, QLatin1Char('W'));
    // The image is 80 pixels wider than the button, so text running past its edge would show up
    // instead of being cut off by the image.
    const QImage text = render(QSize(200, 24), [&](QPainter *p) {
        QVERIFY(style.engine().drawToolButtonLabelDp(&option, p, button));
    });
    const QRect ink = paintedBounds(text);
    QVERIFY(ink.right() < 120);
    // Some of the caption must remain to the right of the icon; dropping it altogether would also
    // pass the check above.
    QVERIFY(!paintedBounds(text, QRect(21, 0, 99, 24)).isEmpty());

    QStyleOptionButton wrong;
    wrong.rect = option.rect;
    // A record of the wrong type is declined. The painter is null here, so the type has to be
    // checked before anything is drawn.
    QVERIFY(!style.engine().drawToolButtonLabelDp(&wrong, nullptr, button));
}

// As the tests create widgets and read application fonts, the main() supplied here sets up a
// QApplication first. The moc output that follows covers the test class and the classes made by
// the macro.
QTEST_MAIN(tst_StyleStandard)
#include "tst_stylestandard.moc"
