// Panes and menus: the base pane, the main and backstage menus, the side
// pane, and the navigation main windows that host the bar.
#include "navigationtesthelpers.h"

#include "commonstyle.h"
#include "customlayout.h"
#include "navigationbackstagemenu.h"
#include "navigationbackstagemenu_p.h"
#include "navigationbar_p.h"
#include "navigationmainmenu.h"
#include "navigationmainwindow.h"
#include "navigationsidepane.h"
#include "navigationtoolbutton.h"
#include "windowsysteminput.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QtMath>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

using namespace NavigationTest;

namespace {

// Gives the menu and pane tests a shown window with a bar along one edge and an empty widget in
// the centre. The layout and the bar belong to the window, so the plain pointers need no clean-up.
// A test that puts a menu on the stack has to declare it after this struct: it is then destroyed
// first, before the window can delete it as a child.
struct MenuWindow
{
    explicit MenuWindow(Orvane::LayoutArea area = Orvane::TopArea)
    {
        window.setLayout(layout = new CustomLayout);
        bar = new NavigationBar(&window);
        layout->setCustomBar(bar, area);
        layout->setCentralWidget(new QWidget);
        window.resize(900, 700);
        // The window is shown here, before a test adds anything, so bar buttons and menus join a
        // window that is already laid out. Tests that need a new button in place resize the window
        // afterwards to get another layout pass.
        window.show();
    }
    QWidget window;
    CustomLayout *layout = nullptr;
    NavigationBar *bar = nullptr;
};

// A menu that never made an item bar.
class BareMenu : public NavigationMenu
{
public:
    using NavigationMenu::NavigationMenu;
    // Yields no item, so the menu has to cope with an action that has nothing to show for it;
    // menuWithoutItemBar drives that case.
    NavigationMenuItem *createItem(const QIcon &, const QString &) override { return nullptr; }
};

// Opens a menu through a checkable bar action, as the main-menu button does.
QAction *openThroughBar(NavigationBar *bar, QWidget *menu)
{
    // The returned action stands for the bar button, so a test can check afterwards that closing
    // the menu also switched the button off.
    QAction *action = bar->addAction(squareIcon(32), QStringLiteral("Menu"), menu);
    // This has to come before setChecked: an action that is not checkable emits no toggled signal,
    // and the menu would stay closed.
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

// Qt Test calls initTestCase once, then init before each test function or data row, and takes the
// rows from the slot with the same name and the _data suffix. The tests share no window: each
// builds its own, so one that deletes its bar or menu leaves nothing behind for the next.
class tst_NavigationMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void showAndHideOnlyChangeState();
    void menuGrowsOutOfTheBar_data();
    void menuGrowsOutOfTheBar();
    void hiddenMenuFadesAsSnapshot();
    void menuDeletedWhileFading();
    void autoCloseAfterItemClick();
    void defaultColourIsPaletteBackground();
    void flyoutStripBelowTopMenu();
    void menuWithoutItemBar();
    void menuOutlivesItsBar();

    void subMenuTileOpensAndCloses();
    void secondSubMenuReplacesFirst();
    void hidingMainMenuClosesSubMenu();
    void keysOpenMenuAndEscapeReturns_data();
    void keysOpenMenuAndEscapeReturns();
    void tileRunsOnChoosingKeys_data();
    void tileRunsOnChoosingKeys();
    void deletingMainMenuClosesSubMenu();
    void openTileIsTaller();

    void backstageGroups();
    void emptyGroupNameKeepsTextHeight();
    void setGroupNameRebuildsUnlessUnchanged();
    void backstageColumnsAndBlocks();
    void backstageItemSize();
    void backstageItemHighlight();
    void removedActionLeavesGroups();
    void deletedItemLeavesGroups();

    void sidePaneDefaults();
    void sidePaneWidth_data();
    void sidePaneWidth();
    void sidePaneLeftShowsFromTheLeft();
    void sidePaneCloseButtonFades();
    void sidePaneShowsItsContent_data();
    void sidePaneShowsItsContent();
    void sidePaneCaptionIsDrawn_data();
    void sidePaneCaptionIsDrawn();
    void sidePaneWithoutWidgetStays();
    void sidePaneWidgetDeletedByItsOwner();

    void mainWindowBar();
    void mainWindowParts();
    void mainWindowQtBar();
};

// The pixel literals further down, such as 25, 13, 50 and 64, hold at a scale of one. The probe
// checks that 50 stays 50; if it does not, the failure here stops the run before a layout test can
// report misleading numbers.
void tst_NavigationMenus::initTestCase()
{
    orv_initializeNavigationResources();
    QWidget probe;
    QCOMPARE(orv_DPIScaled(50, &probe), 50);
}

void tst_NavigationMenus::init()
{
    // Set up again for each test and row, so a warning is charged to the test that caused it.
    failOnUnexpectedWarnings();
}

// Traces the signal count through redundant calls: hiding a hidden menu leaves it at 0, showing
// makes it 1, showing again keeps it at 1, hiding makes it 2. The signal's first argument is the
// new state, read from the latest emission.
void tst_NavigationMenus::showAndHideOnlyChangeState()
{
    MenuWindow w;
    NavigationMainMenu menu(w.bar);
    QSignalSpy visible(&menu, &NavigationPane::visibleChanged);
    menu.hidePanel();
    QCOMPARE(visible.count(), 0);
    menu.showPanel();
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.last().first().toBool(), true);
    menu.showPanel();
    QCOMPARE(visible.count(), 1);
    menu.hidePanel();
    QCOMPARE(visible.count(), 2);
    QCOMPARE(visible.last().first().toBool(), false);
}

void tst_NavigationMenus::menuGrowsOutOfTheBar_data()
{
    // The column is an int, and Qt Test insists that the type of each value matches its column,
    // hence the casts from the enum.
    QTest::addColumn<int>("area");
    QTest::newRow("top") << int(Orvane::TopArea);
    QTest::newRow("left") << int(Orvane::LeftArea);
    QTest::newRow("bottom") << int(Orvane::BottomArea);
    QTest::newRow("right") << int(Orvane::RightArea);
}

// The animation must start as a rectangle with no thickness on the edge the menu shares with the
// bar, and end at the full size next to the bar. Both values are read from the animation before it
// is finished, so the check does not depend on timing.
void tst_NavigationMenus::menuGrowsOutOfTheBar()
{
    QFETCH(int, area);
    MenuWindow w { Orvane::LayoutArea(area) };
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationBackstageMenu(w.bar);
    menu->addAction(QStringLiteral("Files"), squareIcon(16), QStringLiteral("Open"));
    openThroughBar(w.bar, menu);
    QVERIFY(menu->isVisible());
    const bool side = area == Orvane::LeftArea || area == Orvane::RightArea;
    const Qt::Orientation expected = side ? Qt::Vertical : Qt::Horizontal;
    QCOMPARE(menu->orientation(), expected);

    QPropertyAnimation *animation = menu->geometryAnimation();
    QCOMPARE(animation->duration(), 150);
    const QRect end = animation->endValue().toRect();
    // The expected rectangle is worked out from the bar's real geometry and the menu's own size
    // hint, so it holds whatever the font makes of the entry's width.
    QCOMPARE(end, adjacentRect(Orvane::LayoutArea(area), w.bar->geometry(), menu->sizeHint()));
    const QRect start = animation->startValue().toRect();
    // For the right and bottom bars the shared edge is the far one. QRect::right() is the last
    // column inside the rectangle, so one is added: a menu at x 600 that is 250 wide has right()
    // 849 and starts at x 850 with width 0. The top bar falls to the default case.
    switch (area) {
    case Orvane::LeftArea: QCOMPARE(start, QRect(end.x(), end.y(), 0, end.height())); break;
    case Orvane::RightArea: QCOMPARE(start, QRect(end.right() + 1, end.y(), 0, end.height())); break;
    case Orvane::BottomArea: QCOMPARE(start, QRect(end.x(), end.bottom() + 1, end.width(), 0)); break;
    default: QCOMPARE(start, QRect(end.x(), end.y(), end.width(), 0)); break;
    }
    finishAnimations(menu);
    QCOMPARE(menu->geometry(), end);
}

// Hiding takes the menu away at once; what fades is a picture of it on an overlay that belongs to
// the window. The opening animation is finished first, so that the geometry noted is the final one
// and not a frame on the way.
void tst_NavigationMenus::hiddenMenuFadesAsSnapshot()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationMainMenu(w.bar);
    menu->addAction(squareIcon(16), QStringLiteral("New"));
    openThroughBar(w.bar, menu);
    finishAnimations(menu);
    const QRect geometry = menu->geometry();
    menu->hidePanel();
    QVERIFY(!menu->isVisible());
    NavigationOpacityWidget *overlay = menu->overlay();
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), geometry);
    QCOMPARE(overlay->parentWidget(), &w.window);
    // The snapshot holds the menu's device pixels.
    QCOMPARE(overlay->pixmap().devicePixelRatio(), menu->devicePixelRatioF());
    // The size in logical units is the pixmap's pixels divided by its ratio: at a ratio of 2, a
    // menu of 300 by 80 needs a pixmap of 600 by 160.
    QCOMPARE(overlay->pixmap().deviceIndependentSize(), QSizeF(geometry.size()));
    QPropertyAnimation *fade = menu->opacityAnimation();
    QCOMPARE(fade->targetObject(), overlay);
    QCOMPARE(fade->duration(), 200);
    QCOMPARE(fade->startValue().toDouble(), 1.0);
    QCOMPARE(fade->endValue().toDouble(), 0.0);
    // Halfway through the 200 ms the opacity has to lie strictly between the two ends. The exact
    // value is left open, so the easing curve may change without breaking this.
    fade->setCurrentTime(100);
    QVERIFY(overlay->opacity() > 0.0 && overlay->opacity() < 1.0);
    finishAnimations(menu);
    QVERIFY(!overlay->isVisible());
}

// The overlay is a child of the window and so outlives the menu, while the animation that would
// have hidden it does not. The menu's destruction therefore has to hide the overlay itself. The
// pointer is guarded so that the test can tell a hidden overlay from a deleted one.
void tst_NavigationMenus::menuDeletedWhileFading()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationMainMenu(w.bar);
    menu->addAction(squareIcon(16), QStringLiteral("New"));
    openThroughBar(w.bar, menu);
    finishAnimations(menu);
    menu->hidePanel();
    QPointer<NavigationOpacityWidget> overlay = menu->overlay();
    QVERIFY(overlay->isVisible());
    // The fade dies with the menu: its snapshot must not stay on the window.
    delete menu;
    QVERIFY(!overlay.isNull()); // the window's, as long as the window lives
    QVERIFY(!overlay->isVisible());
}

// Runs the same click twice, first with the default setting and then with auto-close on. The
// action triggers both times, so the counts go 1, 2, and the menu closes after the second click
// alone.
void tst_NavigationMenus::autoCloseAfterItemClick()
{
    MenuWindow w;
    auto *menu = new NavigationMainMenu(w.bar);
    QAction *action = menu->addAction(squareIcon(16), QStringLiteral("Save"));
    QSignalSpy triggered(action, &QAction::triggered);
    QAction *open = openThroughBar(w.bar, menu);
    auto *tile = qobject_cast<NavigationMainMenuItem *>(menu->itemByAction(action));
    QVERIFY(tile);

    tile->click();
    QCOMPARE(triggered.count(), 1);
    QVERIFY(menu->isVisible());

    menu->setAutoClose(true);
    tile->click();
    QCOMPARE(triggered.count(), 2);
    QVERIFY(!menu->isVisible());
    // The bar hears of it: its button is off and nothing is open.
    QVERIFY(!open->isChecked());
}

void tst_NavigationMenus::defaultColourIsPaletteBackground()
{
    MenuWindow w;
    NavigationMainMenu menu(w.bar);
    NavigationMainMenuItem *plain = menu.addItem(squareIcon(16), QStringLiteral("Plain"));
    // Compared with the tile's own palette and background role instead of a fixed colour, so the
    // check holds under whichever palette the test runs.
    QCOMPARE(plain->color(), plain->palette().color(plain->backgroundRole()));
    NavigationMainMenuItem *red = menu.addItem(squareIcon(16), QStringLiteral("Red"), QColor(Qt::red));
    QCOMPARE(red->color(), QColor(Qt::red));
    // Actions added directly keep the black tiles of createItem.
    auto *direct = new QAction(QStringLiteral("Direct"), &menu);
    menu.addAction(direct);
    QCOMPARE(static_cast<NavigationMenuItem *>(menu.itemByAction(direct))->color(), QColor(Qt::black));
}

// A menu under a top bar keeps a strip of 6 pixels at its lower edge free of the item bar. In a
// menu 100 high the item bar covers rows 0 to 93 and the strip rows 94 to 99, so the two pixels
// read below are row 94, which must be shaded, and row 93, which must be plain.
void tst_NavigationMenus::flyoutStripBelowTopMenu()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationBackstageMenu(w.bar);
    menu->addAction(QStringLiteral("Files"), squareIcon(16), QStringLiteral("Open"));
    QCOMPARE(menu->flyoutSize(), 6);
    openThroughBar(w.bar, menu);
    finishAnimations(menu);
    QCOMPARE(menu->itemBar()->geometry(), QRect(0, 0, menu->width(), menu->height() - 6));

    QPalette palette = menu->palette();
    palette.setColor(menu->backgroundRole(), Qt::white);
    menu->setPalette(palette);
    // Image and palette are both white, so whatever is darker comes from the strip's shading.
    // Rendering with DrawWindowBackground alone leaves out the children, which would otherwise
    // cover the background above the strip.
    QImage image(menu->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        menu->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    // The strip darkens towards the menu; above it the background is plain.
    QVERIFY(qGray(image.pixel(menu->width() / 2, menu->height() - 6)) < 255);
    QCOMPARE(image.pixelColor(1, menu->height() - 7), QColor(Qt::white));
}

// Calls one after another the functions that would normally reach for the item bar and expects
// them to get by without one. Setting the orientation has nothing to act on here, so it still
// reads horizontal, and lookups give null. The menu is also opened through the bar, since showing
// it must not need items either.
void tst_NavigationMenus::menuWithoutItemBar()
{
    MenuWindow w;
    BareMenu menu(w.bar);
    auto *action = new QAction(QStringLiteral("Lost"), &menu);
    menu.addAction(action);
    QCOMPARE(menu.itemByAction(action), nullptr);
    QCOMPARE(menu.itemBar(), nullptr);
    menu.setOrientation(Qt::Vertical);
    QCOMPARE(menu.orientation(), Qt::Horizontal);
    menu.beginUpdate();
    menu.endUpdate();
    menu.resize(200, 100);
    menu.removeAction(action);
    openThroughBar(w.bar, &menu);
    QVERIFY(menu.isVisible());
}

void tst_NavigationMenus::menuOutlivesItsBar()
{
    MenuWindow w { Orvane::LeftArea };
    auto *menu = new NavigationBackstageMenu(w.bar);
    menu->addAction(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    delete w.bar;
    // The fixture's pointer is cleared along with the bar it pointed to, so nothing later in the
    // test can reach the deleted object through it.
    w.bar = nullptr;
    QCOMPARE(menu->navigationBar(), nullptr);
    // The size is set by hand before the menu is shown. Showing, painting and hiding then run with
    // no bar behind the menu, which is where a stored bar pointer would be followed.
    menu->resize(300, 200);
    menu->showPanel();
    finishAnimations(menu);
    QVERIFY(!menu->grab().isNull());
    menu->hidePanel();
}

// On a tile with a sub-menu the click is a toggle: the first opens the sub-menu, the second closes
// it and clears currentMenu. The tile's action must stay untriggered through both, because the
// click is used up by the menu.
void tst_NavigationMenus::subMenuTileOpensAndCloses()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationBackstageMenu(w.bar);
    sub->addAction(QStringLiteral("Recent"), squareIcon(16), QStringLiteral("Report"));
    NavigationMainMenuItem *tile = main->addItem(squareIcon(16), QStringLiteral("Open"), QColor(Qt::darkGreen), sub);
    QCOMPARE(tile->menu(), sub);
    QSignalSpy triggered(tile->defaultAction(), &QAction::triggered);
    openThroughBar(w.bar, main);
    finishAnimations(main);

    tile->click();
    QVERIFY(sub->isVisible());
    QCOMPARE(main->currentMenu(), sub);
    finishAnimations(sub);
    // The sub-menu is placed against the main menu and not against the bar, so it opens below the
    // tiles. The main menu's own animation was finished earlier, as this rectangle depends on its
    // final geometry.
    QCOMPARE(sub->geometry(), adjacentRect(Orvane::TopArea, main->geometry(), sub->sizeHint()));
    tile->click();
    QVERIFY(!sub->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
    QCOMPARE(triggered.count(), 0);
}

void tst_NavigationMenus::secondSubMenuReplacesFirst()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *main = new NavigationMainMenu(w.bar);
    auto *first = new NavigationBackstageMenu(w.bar);
    auto *second = new NavigationBackstageMenu(w.bar);
    NavigationMainMenuItem *t1 = main->addItem(squareIcon(16), QStringLiteral("One"), QColor(Qt::blue), first);
    NavigationMainMenuItem *t2 = main->addItem(squareIcon(16), QStringLiteral("Two"), QColor(Qt::blue), second);
    openThroughBar(w.bar, main);
    t1->click();
    t2->click();
    QVERIFY(!first->isVisible());
    // The first sub-menu is already hidden while its picture is still fading, and the second is
    // open at the same time. Finishing the animations before this line would hide the overlay and
    // defeat the check.
    QVERIFY(first->overlay()->isVisible());
    QVERIFY(second->isVisible());
    QCOMPARE(main->currentMenu(), second);

    // A plain tile closes the open sub-menu before carrying out its action.
    QAction *plain = main->addAction(squareIcon(16), QStringLiteral("Plain"));
    QSignalSpy triggered(plain, &QAction::triggered);
    main->itemByAction(plain)->click();
    QVERIFY(!second->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
    QCOMPARE(triggered.count(), 1);
}

// Opens the main menu through the bar's own main-menu button and closes it by unchecking that
// button, with no click on the tile in between. The sub-menu has to go with its parent menu, and
// currentMenu must not go on naming it.
void tst_NavigationMenus::hidingMainMenuClosesSubMenu()
{
    MenuWindow w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationBackstageMenu(w.bar);
    NavigationMainMenuItem *tile = main->addItem(squareIcon(16), QStringLiteral("Open"), QColor(Qt::blue), sub);
    QAction *button = w.bar->addMainMenuButton(main);
    button->setChecked(true);
    QVERIFY(main->isVisible());
    tile->click();
    QVERIFY(sub->isVisible());
    button->setChecked(false);
    QVERIFY(!main->isVisible());
    QVERIFY(!sub->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
}

void tst_NavigationMenus::keysOpenMenuAndEscapeReturns_data()
{
    // The rows cross the two kinds of button with the keys that open their menus. Space appears
    // for the main-menu button alone; the split button has a command of its own, which must not
    // run when its menu is opened.
    QTest::addColumn<bool>("mainMenu");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("main menu, Space") << true << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("main menu, F4") << true << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("main menu, Alt+Down") << true << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("split button, F4") << false << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("split button, Alt+Down") << false << int(Qt::Key_Down) << int(Qt::AltModifier);
}

void tst_NavigationMenus::keysOpenMenuAndEscapeReturns()
{
    // The menu opened from the keyboard takes the focus on its first entry;
    // Escape closes it and gives the focus back to its button.
    QFETCH(bool, mainMenu);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MenuWindow w;
    NavigationMenu *menu = nullptr;
    QAction *action = nullptr;
    if (mainMenu) {
        auto *main = new NavigationMainMenu(w.bar);
        // Two entries are added, so that landing on the first one is a real result and not the one
        // possibility there is.
        main->addItem(squareIcon(16), QStringLiteral("Mail"), QColor(Qt::blue));
        main->addItem(squareIcon(16), QStringLiteral("Calendar"), QColor(Qt::darkGreen));
        action = w.bar->addMainMenuButton(main);
        menu = main;
    } else {
        auto *backstage = new NavigationBackstageMenu(w.bar);
        backstage->addAction(QStringLiteral("Recent"), QIcon(), QStringLiteral("Budget"));
        backstage->addAction(QStringLiteral("Recent"), QIcon(), QStringLiteral("Road map"));
        action = w.bar->addAction(squareIcon(32), QStringLiteral("Recent files"), backstage);
        menu = backstage;
    }
    QSignalSpy triggered(action, &QAction::triggered);
    w.window.resize(1000, 700); // places the button added to the shown bar
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Key focus goes to the active window, so the test activates it and waits. Without that,
    // focusWidget() could stay null and the focus checks below would fail for reasons unrelated to
    // the menu.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    NavigationToolButton *button = w.bar->buttonByAction(action);
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);

    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(menu->isVisible());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && menu->isAncestorOf(focus));
    QWidget *first = nullptr;
    // Works out the expected entry from the item bar itself: the first widget that is visible and
    // accepts Tab. Hidden widgets and those outside the Tab chain are passed over, so nothing here
    // assumes that the widget at index 0 is an entry.
    for (int i = 0; !first && i < menu->itemBar()->getWidgetCount(); ++i) {
        QWidget *entry = menu->itemBar()->getWidget(i);
        if (entry->isVisible() && (entry->focusPolicy() & Qt::TabFocus))
            first = entry;
    }
    QCOMPARE(focus, first);
    // The split button's command did not run on the way.
    if (!mainMenu)
        QCOMPARE(triggered.count(), 0);

    // Escape goes to the focused entry, as it would from the keyboard, and not to the menu. The
    // menu has to see it from there, close, hand the focus back and let the bar switch its button
    // off.
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(!action->isChecked());
    // The bar forgot the menu: F4 opens it again.
    QTest::keyClick(button, Qt::Key_F4);
    QTRY_VERIFY(menu->isVisible());
}

void tst_NavigationMenus::tileRunsOnChoosingKeys_data()
{
    QTest::addColumn<bool>("subMenu");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct
    {
        const char *name;
        int key;
        int modifiers;
    } keys[] = { { "Return", Qt::Key_Return, Qt::NoModifier },
                 { "Enter", Qt::Key_Enter, Qt::KeypadModifier },
                 { "Space", Qt::Key_Space, Qt::NoModifier } };
    // Two kinds of tile times three keys make six rows. Enter carries the keypad modifier, since
    // it stands for the key on the number pad; code that compares the modifiers with none exactly
    // would miss it.
    for (bool subMenu : { false, true }) {
        for (const auto &k : keys)
            QTest::addRow("%s tile, %s", subMenu ? "sub-menu" : "command", k.name) << subMenu << k.key << k.modifiers;
    }
}

// A main-menu tile reached by the keyboard runs its command, or opens its
// sub-menu, on every choosing key, once however long the key is held; the
// same key on the open sub-menu's tile closes it again.
void tst_NavigationMenus::tileRunsOnChoosingKeys()
{
    QFETCH(bool, subMenu);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MenuWindow w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationBackstageMenu(w.bar);
    sub->addAction(QStringLiteral("Recent"), squareIcon(16), QStringLiteral("Report"));
    // This tile comes first and takes the focus when the menu is opened from the keyboard. The
    // tile under test is therefore the second one and is given the focus explicitly further down.
    main->addItem(squareIcon(16), QStringLiteral("Mail"), QColor(Qt::blue));
    NavigationMainMenuItem *tile = subMenu
        ? main->addItem(squareIcon(16), QStringLiteral("Open"), QColor(Qt::darkGreen), sub)
        : main->addItem(squareIcon(16), QStringLiteral("Print"), QColor(Qt::darkGreen));
    QSignalSpy triggered(tile->defaultAction(), &QAction::triggered);
    QAction *button = w.bar->addMainMenuButton(main);
    w.window.resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    NavigationToolButton *menuButton = w.bar->buttonByAction(button);
    QVERIFY(menuButton);
    QTRY_VERIFY(menuButton->isVisible());
    menuButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(menuButton, Qt::Key_F4);
    QTRY_VERIFY(main->isVisible());
    finishAnimations(main);
    tile->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), tile);

    // Held down: the window system repeats the key until it is let go.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    // Sends the pattern of a held key to the window and not to the tile, so it lands on whatever
    // has the focus. With 3 repeats there are four presses and four releases; the first press and
    // the last release are the two events not marked as auto-repeat. With 0 repeats it is a plain
    // key stroke.
    const auto hold = [&](int repeats) {
        QWindow *window = w.window.windowHandle();
        const auto mods = Qt::KeyboardModifiers(modifiers);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, false, 1);
        for (int i = 0; i < repeats; ++i) {
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, true, 1);
            qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, true, 1);
        }
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false, 1);
    };
    // Acting on each of the four presses would trigger the command four times. On a sub-menu tile
    // it would open and close the menu by turns and leave it closed, so the checks below catch
    // both.
    hold(3);
    if (!subMenu) {
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!sub->isVisible());
        return;
    }
    QTRY_VERIFY(sub->isVisible());
    QCOMPARE(main->currentMenu(), sub);
    QCOMPARE(triggered.count(), 0);
    finishAnimations(sub);
    // Opening the sub-menu may have moved the focus into it, so the tile gets it back before the
    // key that should close the sub-menu is sent.
    tile->setFocus(Qt::TabFocusReason);
    hold(0);
    QTRY_VERIFY(!sub->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
}

// The sub-menu is created for the bar and not for the main menu, so it survives the delete and may
// still be asked whether it is visible. What has to happen is that the main menu closes it on the
// way out, as no tile would be left to do so.
void tst_NavigationMenus::deletingMainMenuClosesSubMenu()
{
    MenuWindow w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationBackstageMenu(w.bar);
    NavigationMainMenuItem *tile = main->addItem(squareIcon(16), QStringLiteral("Open"), QColor(Qt::blue), sub);
    QAction *button = w.bar->addMainMenuButton(main);
    button->setChecked(true);
    tile->click();
    QVERIFY(sub->isVisible());
    // The application rebuilds its main menu while it is open.
    delete main;
    QVERIFY(!sub->isVisible());
}

void tst_NavigationMenus::openTileIsTaller()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationBackstageMenu(w.bar);
    // The tile has neither icon nor text, so its middle column shows nothing but the tile's colour
    // and the background, and a single pixel per row tells them apart.
    NavigationMainMenuItem *tile = main->addItem(QIcon(), QString(), QColor(Qt::red), sub);
    QCOMPARE(tile->sizeHint(), QSize(180, 78));
    openThroughBar(w.bar, main);
    // The size is fixed at 180 by 78 so that the rows read below mean the same whatever the menu's
    // layout gave the tile. Row 69 is red with the sub-menu closed, row 74 turns red when it
    // opens.
    tile->resize(tile->sizeHint());
    // Read at the logical row's first device pixel.
    auto rowColour = [tile](int y) {
        // Grabs anew on each call, so the colour is that of the tile's present state. The image is
        // in device pixels: at a ratio of 1.5, column 90 and row 69 are read at 135 and, from
        // 103.5 rounded down, 103.
        const QImage image = tile->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(qFloor(90 * ratio), qFloor(y * ratio));
    };
    QVERIFY(rowColour(74) != QColor(Qt::red));
    QCOMPARE(rowColour(69), QColor(Qt::red));
    tile->click();
    QCOMPARE(rowColour(74), QColor(Qt::red));
}

// The names arrive as A, B, A and make two groups in order of first appearance: A with the first
// and third item, B with the second. An item shares the column index of its group, and a widget
// that is neither an item nor a group gives -1.
void tst_NavigationMenus::backstageGroups()
{
    MenuWindow w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *a1 = menu.addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("First"));
    NavigationBackstageMenuItem *b = menu.addItem(QStringLiteral("B"), squareIcon(16), QStringLiteral("Second"));
    NavigationBackstageMenuItem *a2 = menu.addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("Third"));
    const auto &groups = menu.backstageBar()->groups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->name(), QStringLiteral("A"));
    QCOMPARE(groups.at(0)->items(), QList<NavigationBackstageMenuItem *>({ a1, a2 }));
    QCOMPARE(groups.at(1)->items(), QList<NavigationBackstageMenuItem *>({ b }));
    QCOMPARE(groups.at(0)->font().pointSize(), 13);
    QCOMPARE(groups.at(0)->font().weight(), QFont::Bold);
    QCOMPARE(menu.backstageBar()->getColumnIndex(a2), 0);
    QCOMPARE(menu.backstageBar()->getColumnIndex(b), 1);
    QCOMPARE(menu.backstageBar()->getColumnIndex(groups.at(1)), 1);
    QCOMPARE(menu.backstageBar()->getColumnIndex(&menu), -1);
    // "a" is another name: the grouping is case-sensitive.
    menu.addItem(QStringLiteral("a"), squareIcon(16), QStringLiteral("Fourth"));
    QCOMPARE(menu.backstageBar()->groups().size(), 3);
}

// An empty name is a group like any other, and both items land in it. Its heading must not shrink
// to nothing: the height comes from the sample text "Ag" plus 2, so a text box of 17 gives a
// heading of 19 and the items stay level with those of named groups.
void tst_NavigationMenus::emptyGroupNameKeepsTextHeight()
{
    MenuWindow w;
    NavigationBackstageMenu menu(w.bar);
    menu.addItem(QString(), squareIcon(16), QStringLiteral("One"));
    menu.addItem(QString(), squareIcon(16), QStringLiteral("Two"));
    const auto &groups = menu.backstageBar()->groups();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0)->items().size(), 2);
    const QFontMetrics metrics(groups.at(0)->font());
    QCOMPARE(groups.at(0)->titleSize().height(), metrics.boundingRect(QStringLiteral("Ag")).height() + 2);
}

void tst_NavigationMenus::setGroupNameRebuildsUnlessUnchanged()
{
    MenuWindow w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *item = menu.addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    // The guarded pointer tells a kept group from a rebuilt one: it goes null when the group is
    // deleted. Setting the same name "A" must leave it alone, while changing to the empty name
    // must replace the group.
    QPointer<NavigationBackstageMenuItemGroup> group = menu.backstageBar()->groups().first();
    item->setGroupName(QStringLiteral("A"));
    QVERIFY(!group.isNull());
    item->setGroupName(QString());
    QVERIFY(group.isNull());
    // An empty name is set anew each time; the group of that name stays,
    // with the item in it.
    group = menu.backstageBar()->groups().first();
    item->setGroupName(QString());
    QVERIFY(!group.isNull());
    QCOMPARE(menu.backstageBar()->groups(), QList<NavigationBackstageMenuItemGroup *>({ group.data() }));
    QCOMPARE(group->items(), QList<NavigationBackstageMenuItem *>({ item }));
}

// Takes the same two groups through both orientations. Suppose the first heading is 120 by 20 and
// the indent 30. Side by side, the second heading stands at x 25 + 120 + 30 = 175, the first item
// at y 13 + 20 + 13 = 46, and the column is 120 by 83. Stacked, the second heading stands at y 13
// + 83 + 30 = 126.
void tst_NavigationMenus::backstageColumnsAndBlocks()
{
    MenuWindow top;
    QVERIFY(QTest::qWaitForWindowExposed(&top.window));
    auto *menu = new NavigationBackstageMenu(top.bar);
    menu->addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    menu->addItem(QStringLiteral("B"), squareIcon(16), QStringLiteral("Two"));
    openThroughBar(top.bar, menu);
    finishAnimations(menu);
    // Taken as a copy, because the variable is assigned the second menu's groups further down. A
    // reference would stay bound to the first menu's list.
    auto groups = menu->backstageBar()->groups();
    const int indent = menu->backstageBar()->itemIndent();
    QCOMPARE(groups.at(0)->pos(), QPoint(25, 13));
    QCOMPARE(groups.at(1)->pos(), QPoint(25 + groups.at(0)->width() + indent, 13));
    NavigationBackstageMenuItem *first = groups.at(0)->items().first();
    QCOMPARE(first->geometry(), QRect(25, 13 + groups.at(0)->height() + 13, groups.at(0)->width(), 50));
    QCOMPARE(groups.at(0)->columnSize(), QSize(groups.at(0)->width(), groups.at(0)->height() + 13 + 50));

    // A bar on the left turns the item bar vertical, so the groups become blocks one below the
    // other. A block's height then takes the place of the column's width in the sum.
    MenuWindow left { Orvane::LeftArea };
    QVERIFY(QTest::qWaitForWindowExposed(&left.window));
    auto *side = new NavigationBackstageMenu(left.bar);
    side->addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    side->addItem(QStringLiteral("B"), squareIcon(16), QStringLiteral("Two"));
    openThroughBar(left.bar, side);
    finishAnimations(side);
    groups = side->backstageBar()->groups();
    QCOMPARE(side->backstageBar()->orientation(), Qt::Vertical);
    QCOMPARE(groups.at(1)->pos(),
             QPoint(25, 13 + groups.at(0)->columnSize().height() + side->backstageBar()->itemIndent()));
}

void tst_NavigationMenus::backstageItemSize()
{
    MenuWindow w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *item =
        menu.addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("Quarterly report"));
    // The width is that of the label plus 50 and the height is fixed: a label of 110 gives 160 by
    // 50. The label is measured through the item, so its own font counts.
    QCOMPARE(item->sizeHint(), QSize(labelWidth(item, item->text()) + 50, 50));
    QCOMPARE(item->color(), item->palette().color(item->backgroundRole()));
}

void tst_NavigationMenus::backstageItemHighlight()
{
    MenuWindow w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *item =
        menu.addItem(QStringLiteral("A"), QIcon(), QStringLiteral("Report"), QColor(Qt::red));
    item->resize(200, 50);
    setWhiteBackground(item);
    const QImage plain = renderOnWhite(item);
    // The colour square at (5, 5) with a side of 40.
    QCOMPARE(plain.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(44, 44), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(4, 4), QColor(Qt::white));
    QCOMPARE(plain.pixelColor(150, 2), QColor(Qt::white));

    // The attribute is set by hand instead of moving the pointer, which makes the hover look
    // independent of where the pointer really is. It is cleared again at the end, together with
    // the pressed state.
    item->setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = renderOnWhite(item);
    const QColor hover = hovered.pixelColor(150, 2);
    QVERIFY(hover != QColor(Qt::white));
    QCOMPARE(hover.red(), hover.green()); // grey

    item->setDown(true);
    const QImage pressed = renderOnWhite(item);
    QVERIFY(pressed.pixelColor(150, 2).red() < hover.red());
    // The square moves by (2, 2).
    QVERIFY(pressed.pixelColor(5, 5) != QColor(Qt::red));
    // Moved by two, the square covers 7 to 46. The old corner at (5, 5) is now outside it, which
    // shows that the square moved and did not merely grow.
    QCOMPARE(pressed.pixelColor(7, 7), QColor(Qt::red));
    QCOMPARE(pressed.pixelColor(46, 46), QColor(Qt::red));
    item->setDown(false);
    item->setAttribute(Qt::WA_UnderMouse, false);
}

void tst_NavigationMenus::removedActionLeavesGroups()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationBackstageMenu(w.bar);
    QAction *a1 = menu->addAction(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    menu->addAction(QStringLiteral("B"), squareIcon(16), QStringLiteral("Two"));
    // Guarded, because removing the action has to delete the item at once. The check follows with
    // no event loop in between, so a deferred deletion would fail it.
    QPointer<NavigationMenuItem> removed = menu->itemByAction(a1);
    openThroughBar(w.bar, menu);
    finishAnimations(menu);
    menu->removeAction(a1);
    QVERIFY(removed.isNull());
    const auto &groups = menu->backstageBar()->groups();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->name(), QStringLiteral("B"));
    // Painting right away touches only live items.
    QVERIFY(!menu->grab().isNull());
}

void tst_NavigationMenus::deletedItemLeavesGroups()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new NavigationBackstageMenu(w.bar);
    NavigationBackstageMenuItem *one = menu->addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("One"));
    NavigationBackstageMenuItem *two = menu->addItem(QStringLiteral("B"), squareIcon(16), QStringLiteral("Two"));
    NavigationBackstageMenuItem *three = menu->addItem(QStringLiteral("A"), squareIcon(16), QStringLiteral("Three"));
    openThroughBar(w.bar, menu);
    finishAnimations(menu);
    // Bound by reference on purpose: the checks after each delete read the bar's list as it is
    // then. A copy would still show two groups at the end and hold pointers to deleted ones.
    const auto &groups = menu->backstageBar()->groups();
    QCOMPARE(groups.size(), 2);

    // Deleted by the application, not through its action: the dying item is
    // neither measured nor placed, and a group left empty goes.
    delete one;
    QCOMPARE(groups.size(), 2);
    // Groups follow the first appearance of their names among the items left.
    QCOMPARE(groups.at(0)->name(), QStringLiteral("B"));
    QCOMPARE(groups.at(1)->items(), QList<NavigationBackstageMenuItem *>({ three }));
    // bottom() is the heading's last row, so the 1 leads to the first row below it and the 13 is
    // the gap. With a heading at y 13 that is 20 high, bottom() is 32 and the item stands at 46.
    QCOMPARE(three->y(), groups.at(1)->geometry().bottom() + 1 + 13);
    // The last item of A goes, and its group goes with it. B moves to the front, so its item now
    // reports column 0.
    delete three;
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->name(), QStringLiteral("B"));
    QCOMPARE(menu->backstageBar()->getColumnIndex(two), 0);
    QVERIFY(!menu->grab().isNull());
}

void tst_NavigationMenus::sidePaneDefaults()
{
    MenuWindow w;
    NavigationSidePane pane(w.bar);
    QCOMPARE(pane.caption(), QStringLiteral("Untitled"));
    QVERIFY(pane.alignment() != Qt::AlignLeft);
    QCOMPARE(pane.flyoutSize(), 6);
    // The pane is made with the bar but is a child of the window, so it can cover the area beside
    // the bar and is not clipped to it.
    QCOMPARE(pane.parentWidget(), &w.window);

    // The help button names the pane after its brief.
    QAction *help = w.bar->addHelpButton(&pane);
    // The description is set after the pane was joined to the button, so the caption has to follow
    // a later change. It takes the first text, the brief, and not the longer second one.
    w.bar->buttonByAction(help)->setDescription(QStringLiteral("Help"), QStringLiteral("How to"));
    QCOMPARE(pane.caption(), QStringLiteral("Help"));
}

void tst_NavigationMenus::sidePaneWidth_data()
{
    QTest::addColumn<int>("widgetWidth");
    QTest::addColumn<int>("expected");
    // The wide row comes to 300 + 55 = 355. The same sum for the narrow row would be 155, which is
    // below the least width, so 250 applies.
    QTest::newRow("wide") << 300 << 355;
    QTest::newRow("narrow") << 100 << 250;
}

void tst_NavigationMenus::sidePaneWidth()
{
    QFETCH(int, widgetWidth);
    QFETCH(int, expected);
    MenuWindow w;
    NavigationSidePane pane(w.bar);
    // An empty pane already reports the least width. The hint's height is 1 with or without a
    // widget: the height comes from the window and not from the content.
    QCOMPARE(pane.sizeHint(), QSize(250, 1));
    pane.setWidget(new SizedWidget(QSize(widgetWidth, 40)));
    QCOMPARE(pane.sizeHint(), QSize(expected, 1));
}

void tst_NavigationMenus::sidePaneLeftShowsFromTheLeft()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *pane = new NavigationSidePane(w.bar);
    pane->setAlignment(Qt::AlignLeft);
    auto *content = new QLabel(QStringLiteral("Content"));
    pane->setWidget(content);
    w.bar->addAction(squareIcon(32), QStringLiteral("Help"), pane)->setCheckable(true);
    w.bar->buttonByIndex(0)->setAlignment(Qt::AlignRight);
    // Changing the width by one pixel is enough to make the window lay the bar out again with the
    // pane attached. The wait that follows sees the pane's width reach the bar before the pane is
    // opened.
    w.window.resize(901, 700);
    QTRY_COMPARE(w.bar->sidePaneWidth(Qt::AlignLeft), pane->sizeHint().width());
    w.bar->buttonByIndex(0)->defaultAction()->setChecked(true);
    QVERIFY(pane->isVisible());

    const int width = pane->width();
    // The container keeps 25 free on each side and leaves 6 more for the shadow strip. A pane of
    // 250 by 650 gives a container at (25, 25) of 194 by 600, a content of 194 by 536 below the
    // caption's 64, and a close button at x 221, which ends 5 short of the pane's edge.
    const QRect container(25, 25, width - 50 - 6, pane->height() - 50);
    QCOMPARE(pane->containerRect(), container);
    QPropertyAnimation *move = pane->geometryAnimation();
    // What slides is the overlay with a picture of the content. The real container waits outside
    // the pane, one pane width to the left: in a pane 250 wide it is parked at x 25 - 250 = -225.
    // It takes its place when the slide ends and the overlay is hidden.
    QCOMPARE(move->targetObject(), pane->overlay());
    QCOMPARE(move->duration(), 450);
    QCOMPARE(move->startValue().toRect(), container.translated(-width, 0));
    QCOMPARE(move->endValue().toRect(), container);
    QCOMPARE(pane->container()->geometry(), container.translated(-width, 0));
    finishAnimations(pane);
    QCOMPARE(pane->container()->geometry(), container);
    QVERIFY(!pane->overlay()->isVisible());
    QCOMPARE(content->geometry(), QRect(0, 64, container.width(), container.height() - 64));
    QCOMPARE(pane->closeButton()->geometry(), QRect(width - 5 - 24, 20, 24, 24));

    // The shadow is on the right, towards the window's interior.
    QImage image(pane->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPalette palette = pane->palette();
    palette.setColor(pane->backgroundRole(), Qt::white);
    pane->setPalette(palette);
    {
        QPainter painter(&image);
        // Two small patches are enough: the plain corner on the left and the shadow strip on the
        // right. The first begins at the origin, so the bounding rectangle of the region does too,
        // and positions in the image are the same as in the pane.
        pane->render(&painter, QPoint(), QRegion(QRect(0, 0, 10, 10)) + QRegion(QRect(width - 6, 0, 6, 10)),
                     QWidget::DrawWindowBackground);
    }
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(qGray(image.pixel(width - 6, 2)) < 255);
}

void tst_NavigationMenus::sidePaneCloseButtonFades()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *pane = new NavigationSidePane(w.bar);
    pane->setWidget(new QLabel(QStringLiteral("Text")));
    QAction *help = w.bar->addHelpButton(pane);
    help->setChecked(true);
    QVERIFY(pane->isVisible());
    finishAnimations(pane);
    // A real mouse click on the close button, not a call to hidePanel: the pane has to close,
    // switch off the bar button that opened it and leave the overlay fading on the window. The
    // fade takes 200 ms where the slide takes 450.
    QTest::mouseClick(pane->closeButton(), Qt::LeftButton);
    QVERIFY(!pane->isVisible());
    QVERIFY(!help->isChecked());
    QCOMPARE(pane->opacityAnimation()->duration(), 200);
    QCOMPARE(pane->overlay()->parentWidget(), &w.window);
    QVERIFY(pane->overlay()->isVisible());
    finishAnimations(pane);
    QVERIFY(!pane->overlay()->isVisible());
}

namespace {

// The ways a pane can come to be open. The last two change the window's size while the pane is
// still on its way in, one after a direct call and one after the key on the button, so that the
// target of the slide changes under it.
enum class PaneRoute { ShowPanelBeforeShow, ShowPanelAfterShow, ButtonClick, Key, ResizeWhileOpening, ResizeWhileSliding };

// Notes that the widget was painted.
class PaintWatch : public QObject
{
public:
    // Installs itself on the widget it watches. Destroying it removes the filter again, so it may
    // live on the stack for less time than the widget.
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        // Returning false passes the event on, so the widget is still painted; the watch listens
        // and does not interfere.
        return false;
    }
};

// Whether the window's grab shows something other than the pane's
// background inside rect: the text of the content.
bool drawsInside(const QImage &image, const QRect &rect, const QColor &background)
{
    // Both rect and image are in device pixels, and the caller clips rect to the image. A pixel
    // counts when its grey value differs by more than 60: on a background of 240, a grey of 179
    // counts and one of 180 does not, so faint shading is not taken for text.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAbs(qGray(image.pixel(x, y)) - qGray(background.rgb())) > 60)
                return true;
        }
    }
    return false;
}

} // namespace

void tst_NavigationMenus::sidePaneShowsItsContent_data()
{
    QTest::addColumn<bool>("qtWindow");
    QTest::addColumn<int>("route");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("leftPane");
    const struct { const char *name; PaneRoute route; } routes[] = {
        { "showPanel before show", PaneRoute::ShowPanelBeforeShow },
        { "showPanel after show", PaneRoute::ShowPanelAfterShow },
        { "button click", PaneRoute::ButtonClick },
        { "F4 on the button", PaneRoute::Key },
        { "showPanel then resized", PaneRoute::ResizeWhileOpening },
        { "button then resized", PaneRoute::ResizeWhileSliding },
    };
    // Two windows, six routes, two directions and two sides make 48 rows. The side and the
    // direction are crossed because the direction mirrors the side on which the pane appears.
    for (bool qtWindow : { false, true }) {
        for (const auto &route : routes) {
            for (bool rtl : { false, true }) {
                for (bool left : { false, true }) {
                    QTest::addRow("%s, %s, %s, %s pane", qtWindow ? "QMainWindow" : "window", route.name,
                                  rtl ? "rtl" : "ltr", left ? "left" : "right")
                        << qtWindow << int(route.route) << rtl << left;
                }
            }
        }
    }
}

// However a side pane is opened, its content is laid out inside it and drawn
// once the pane has slid in.
void tst_NavigationMenus::sidePaneShowsItsContent()
{
    QFETCH(bool, qtWindow);
    QFETCH(int, route);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, leftPane);
    const auto how = PaneRoute(route);

    // Both windows are built in every row, but a single one is shown and used. The common pointers
    // below let the rest of the test run unchanged for either.
    NavigationMainWindow plain;
    NavigationMainWindowQt qt;
    QWidget *window = qtWindow ? static_cast<QWidget *>(&qt) : &plain;
    NavigationBar *bar = qtWindow ? qt.navigationBar() : plain.navigationBar();
    if (qtWindow)
        qt.setCentralWidget(new QWidget);
    else
        plain.setCentralWidget(new QWidget);
    window->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    window->resize(900, 700);

    auto *pane = new NavigationSidePane(bar);
    if (leftPane)
        pane->setAlignment(Qt::AlignLeft);
    auto *label = new QLabel(QStringLiteral("Monthly budget"));
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    // The first rows set the widget before the button, the others after.
    const bool widgetFirst = how == PaneRoute::ShowPanelBeforeShow || how == PaneRoute::ButtonClick;
    if (widgetFirst)
        pane->setWidget(label);
    QAction *help = bar->addHelpButton(pane);
    if (!widgetFirst)
        pane->setWidget(label);
    // The font changes after the label was handed to the pane, whichever order was used above, so
    // the pane has to cope with content whose preferred size changes while it holds it.
    label->setFont(font);

    if (how == PaneRoute::ShowPanelBeforeShow)
        pane->showPanel();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    switch (how) {
    case PaneRoute::ShowPanelBeforeShow: break;
    case PaneRoute::ShowPanelAfterShow: pane->showPanel(); break;
    case PaneRoute::ButtonClick: {
        NavigationToolButton *button = bar->buttonByAction(help);
        // The button has no area until the bar has been laid out, and its centre would then be no
        // place to click.
        QTRY_VERIFY(!button->geometry().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        break;
    }
    case PaneRoute::Key: QTest::keyClick(bar->buttonByAction(help), Qt::Key_F4); break;
    case PaneRoute::ResizeWhileOpening:
        pane->showPanel();
        window->resize(1000, 760);
        break;
    case PaneRoute::ResizeWhileSliding:
        QTest::keyClick(bar->buttonByAction(help), Qt::Key_F4);
        // Makes sure that the slide is really in progress. Without it, a pane that opened at once
        // would pass this row without a resize ever meeting the animation.
        QVERIFY(pane->geometryAnimation()->state() == QAbstractAnimation::Running);
        window->resize(1000, 760);
        break;
    }
    QTRY_VERIFY(pane->isVisible());
    // The bar's button has to be on however the pane was opened, so even a direct call to
    // showPanel is seen by the bar.
    QTRY_VERIFY(help->isChecked());
    finishAnimations(pane);
    QTRY_VERIFY(!pane->overlay()->isVisible());

    // The pane stands at its edge over the window's full height below the bar.
    const QRect paneRect = pane->geometry();
    QVERIFY(window->rect().contains(paneRect));
    QVERIFY2(paneRect.width() >= pane->sizeHint().width(), qPrintable(QString::number(paneRect.width())));
    QVERIFY(paneRect.height() > window->height() / 2);
    // The direction mirrors the side: a left pane stands at the left in a left-to-right window and
    // at the right in a right-to-left one, and a right pane the other way round. At the right the
    // last column is compared, 899 in a window 900 wide.
    const bool atLeft = leftPane != rightToLeft;
    QCOMPARE(atLeft ? paneRect.left() : paneRect.right(), atLeft ? 0 : window->width() - 1);

    // Its content fills the container below the caption.
    QCOMPARE(pane->container()->geometry(), pane->containerRect());
    QVERIFY(label->isVisible());
    // The label sits inside the container, so its position is mapped to the pane before the two
    // rectangles are compared.
    const QRect inPane(label->mapTo(pane, QPoint()), label->size());
    QVERIFY2(!label->geometry().isEmpty(), qPrintable(QStringLiteral("%1x%2").arg(label->width()).arg(label->height())));
    QVERIFY(pane->rect().contains(inPane));
    QCOMPARE(label->size(), QSize(pane->containerRect().width(), pane->containerRect().height() - 64));

    // And the user sees its text.
    const QImage image = window->grab().toImage();
    const QRect inWindow(label->mapTo(window, QPoint()), label->size());
    const qreal ratio = image.devicePixelRatio();
    // The label's rectangle is scaled from logical to device pixels: at a ratio of 1.5, a left
    // edge of 625 becomes 937.5 and is rounded to 938. Rounding can push the far edge one pixel
    // out, so the result is cut to the image before pixels are read.
    const QRect pixels(QPoint(qRound(inWindow.left() * ratio), qRound(inWindow.top() * ratio)),
                       QSize(qRound(inWindow.width() * ratio), qRound(inWindow.height() * ratio)));
    QVERIFY(drawsInside(image, pixels & image.rect(), pane->backgroundColor()));
}

void tst_NavigationMenus::sidePaneCaptionIsDrawn_data()
{
    QTest::addColumn<bool>("qtWindow");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("leftPane");
    QTest::addColumn<bool>("setWhileOpen");
    // Four yes-or-no columns make 16 rows. The last one sets the caption either before the window
    // shows or once the pane stands open, where it has to be painted anew.
    for (bool qtWindow : { false, true }) {
        for (bool rtl : { false, true }) {
            for (bool left : { false, true }) {
                for (bool whileOpen : { false, true }) {
                    QTest::addRow("%s, %s, %s pane, %s", qtWindow ? "QMainWindow" : "window", rtl ? "rtl" : "ltr",
                                  left ? "left" : "right", whileOpen ? "set while open" : "set before")
                        << qtWindow << rtl << left << whileOpen;
                }
            }
        }
    }
}

// The caption stands in the band above the content, at the leading side,
// clear of the close button and in a colour that reads on the pane.
void tst_NavigationMenus::sidePaneCaptionIsDrawn()
{
    QFETCH(bool, qtWindow);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, leftPane);
    QFETCH(bool, setWhileOpen);

    NavigationMainWindow plain;
    NavigationMainWindowQt qt;
    QWidget *window = qtWindow ? static_cast<QWidget *>(&qt) : &plain;
    NavigationBar *bar = qtWindow ? qt.navigationBar() : plain.navigationBar();
    if (qtWindow)
        qt.setCentralWidget(new QWidget);
    else
        plain.setCentralWidget(new QWidget);
    window->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    window->resize(900, 700);
    auto *pane = new NavigationSidePane(bar);
    if (leftPane)
        pane->setAlignment(Qt::AlignLeft);
    // The content is an empty widget, so text found by the scan below can come from the caption
    // alone.
    pane->setWidget(new QWidget);
    QAction *help = bar->addHelpButton(pane);
    const QString caption = QStringLiteral("Household budget");
    if (!setWhileOpen)
        pane->setCaption(caption);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    pane->showPanel();
    QTRY_VERIFY(pane->isVisible());
    finishAnimations(pane);
    QTRY_VERIFY(!pane->overlay()->isVisible());
    if (setWhileOpen) {
        // The screen follows: the caption band is painted again.
        PaintWatch watch(pane->container());
        // Proves first that the watch does see the container being painted. Otherwise the later
        // check could fail because of the watch and not because of the caption.
        window->repaint();
        QVERIFY(watch.painted);
        // Drains the updates and announcements the opening left queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Cleared after the queue is drained, so that the next paint seen is the one the new
        // caption asks for.
        watch.painted = false;
        pane->setCaption(caption);
        QTRY_VERIFY(watch.painted);
    }
    // The help button's empty brief does not blank it as the button changes.
    help->setToolTip(QStringLiteral("Opens help"));
    QCOMPARE(pane->caption(), caption);

    // The band above the content, in the window's pixels, without the close button.
    const QRect container = pane->containerRect();
    const QRect band(pane->mapTo(window, container.topLeft()), QSize(container.width(), 64));
    const QRect button(pane->closeButton()->mapTo(window, QPoint()), pane->closeButton()->size());
    const QColor background = pane->backgroundColor();
    QImage image = window->grab().toImage();
    // This changes the ratio noted on the image and none of its pixels. The size check that
    // follows then holds on an unscaled screen alone, and with it the scan may use window
    // coordinates as pixel positions directly.
    image.setDevicePixelRatio(1);
    QCOMPARE(image.size(), window->size());

    // Collects the smallest rectangle around the pixels that stand out, starting from an empty
    // one, and the strongest difference met. A pixel counts as ink above 60, while the peak has to
    // exceed 120, so a caption in a pale colour is found and still fails. The close button's area
    // is left out, as its cross would count as ink.
    QRect ink;
    int contrast = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (button.contains(x, y))
                continue;
            const int difference = qAbs(qGray(image.pixel(x, y)) - qGray(background.rgb()));
            contrast = qMax(contrast, difference);
            if (difference > 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!ink.isEmpty(), "no caption drawn");
    QVERIFY2(contrast > 120, qPrintable(QString::number(contrast)));
    // As wide as its text, not a stray line.
    const int textWidth = QFontMetrics(pane->container()->font()).horizontalAdvance(caption);
    // The ink may be narrower than the text's advance, which includes the space around the
    // letters, but not by half. For an advance of 160, widths from 81 to 164 pass.
    QVERIFY2(ink.width() > textWidth / 2 && ink.width() <= textWidth + 4,
             qPrintable(QStringLiteral("%1 of %2").arg(ink.width()).arg(textWidth)));
    QVERIFY(!ink.intersects(button));
    // From the leading side.
    if (rightToLeft)
        QVERIFY2(band.right() - ink.right() < 8, qPrintable(QString::number(band.right() - ink.right())));
    else
        QVERIFY2(ink.left() - band.left() < 8, qPrintable(QString::number(ink.left() - band.left())));
}

// With no widget there is nothing to lay out, so a resize leaves the close button and the
// container where they were.
void tst_NavigationMenus::sidePaneWithoutWidgetStays()
{
    MenuWindow w;
    NavigationSidePane pane(w.bar);
    const QRect button = pane.closeButton()->geometry();
    const QRect container = pane.container()->geometry();
    pane.resize(400, 300);
    QCOMPARE(pane.closeButton()->geometry(), button);
    QCOMPARE(pane.container()->geometry(), container);
}

void tst_NavigationMenus::sidePaneWidgetDeletedByItsOwner()
{
    MenuWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *pane = new NavigationSidePane(w.bar);
    auto *content = new SizedWidget(QSize(400, 40));
    pane->setWidget(content);
    QAction *help = w.bar->addHelpButton(pane);
    help->setChecked(true);
    finishAnimations(pane);
    // The content is deleted from outside while the pane is open. The pane has to forget it at
    // once: widget() gives null and the width hint falls back to the 250 of an empty pane.
    delete content;
    QCOMPARE(pane->widget(), nullptr);
    QCOMPARE(pane->sizeHint(), QSize(250, 1));
    w.window.resize(950, 720); // lays the pane out again
    help->setChecked(false);
    finishAnimations(pane);
    delete pane; // does not delete the widget a second time
}

// Follows one bar through its life in the window: fetched, moved to other edges, replaced by a
// second bar, and at the end taken away. Asking for the bar twice gives the same object.
void tst_NavigationMenus::mainWindowBar()
{
    NavigationMainWindow window;
    NavigationBar *bar = window.navigationBar();
    QVERIFY(bar);
    QCOMPARE(window.navigationBar(), bar);
    NavigationToolButton *separator = bar->buttonByAction(bar->addSeparator());
    QCOMPARE(window.navigationBarArea(), Orvane::TopArea);
    // The same hint is turned by the area: 250 by 50 along the top becomes 50 by 250 along the
    // left edge.
    QCOMPARE(bar->sizeHint(), QSize(250, 50));
    window.setNavigationBarArea(Orvane::LeftArea);
    QCOMPARE(bar->sizeHint(), QSize(50, 250));
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->geometry().left(), 0);
    QVERIFY(bar->height() > bar->width());

    // The window turns the buttons' images with the bar: a separator lies
    // across a vertical bar.
    bar->resize(bar->width(), bar->height() + 1);
    QCOMPARE(separator->size(), QSize(50, 3));
    QImage image(separator->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        separator->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    int inked = 0;
    // Row 1 is the middle one of the separator's three. A line lying across the bar inks much of
    // its 50 pixels, and 20 are asked for; a line still standing upright would cross this row in a
    // few pixels.
    for (int x = 0; x < image.width(); ++x)
        inked += image.pixelColor(x, 1) != QColor(Qt::white) ? 1 : 0;
    QVERIFY2(inked >= 20, qPrintable(QString::number(inked)));

    window.setNavigationBarArea(Orvane::RightArea);
    auto *second = new NavigationBar(&window);
    // Guarded, because the window deletes the replaced bar later, from the event loop. The bar is
    // therefore still there but hidden right after the change, and gone once events have run.
    const QPointer<NavigationBar> first = bar;
    window.setNavigationBar(second);
    // The old bar stood on the right. The new one starts at the top and does not inherit the
    // place.
    QCOMPARE(window.navigationBarArea(), Orvane::TopArea);
    QCOMPARE(window.navigationBar(), second);
    // The bar replaced leaves the window: hidden now, deleted later.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
    // Setting the bar that is already set must not treat it as the one replaced, which would hide
    // and delete the bar in use.
    window.setNavigationBar(second);
    QVERIFY(second->isVisible());

    window.setNavigationBar(nullptr);
    auto *label = new QLabel(&window);
    // The place of the bar can hold any widget. A label there is no navigation bar, so the getter
    // has to return null and not cast it blindly.
    static_cast<CustomLayout *>(window.layout())->setCustomBar(label, Orvane::TopArea);
    QCOMPARE(window.navigationBar(), nullptr);
}

// The parts come into being when first asked for, and a second request must return the same
// object. Once another widget takes the menu's place, menuBar() gives null, while menuWidget()
// returns that widget.
void tst_NavigationMenus::mainWindowParts()
{
    NavigationMainWindow window;
    QStatusBar *status = window.statusBar();
    QVERIFY(qobject_cast<NavigationStatusBar *>(status));
    QVERIFY(status->autoFillBackground());
    QCOMPARE(window.statusBar(), status);

    QMenuBar *menuBar = window.menuBar();
    QVERIFY(menuBar);
    QCOMPARE(window.menuBar(), menuBar);
    auto *label = new QLabel(&window);
    window.setMenuWidget(label);
    QCOMPARE(window.menuBar(), nullptr);
    QCOMPARE(window.menuWidget(), label);

    auto *central = new QLabel(QStringLiteral("Central"));
    window.setCentralWidget(central);
    QCOMPARE(window.centralWidget(), central);
    QVERIFY(window.titleBar());
    QCOMPARE(window.titleBar(), window.titleBar());
    QVERIFY(CommonStyle::ensureStyle());
}

void tst_NavigationMenus::mainWindowQtBar()
{
    NavigationMainWindowQt window;
    auto *menuBar = new QMenuBar;
    // The application's menu bar is set before the navigation bar is first asked for, so the test
    // shows that creating the navigation bar does not push it out of its place.
    window.setMenuBar(menuBar);
    NavigationBar *bar = window.navigationBar();
    QVERIFY(bar);
    // The menu-bar place stays the application's.
    QCOMPARE(window.layout()->menuBar(), menuBar);
    QCOMPARE(window.menuBar(), menuBar);
    QCOMPARE(window.navigationBar(), bar);
    QCOMPARE(bar->parentWidget(), &window);
    QCOMPARE(barLayoutArea(bar->parentWidget()), Orvane::TopArea);
    // The menu bar goes while the navigation bar stays, and the window is then shown without it.
    delete menuBar;
    window.show();
    const QPointer<NavigationBar> first = bar;
    // Created without a parent and handed to the window, unlike the second bar in mainWindowBar.
    // The bar replaced goes the same way as there: hidden at once, deleted when events run.
    auto *second = new NavigationBar;
    window.setNavigationBar(second);
    QCOMPARE(window.navigationBar(), second);
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QTRY_VERIFY(first.isNull());
}

QTEST_MAIN(tst_NavigationMenus)
#include "tst_navigationmenus.moc"
