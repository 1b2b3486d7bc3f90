// Items that come, change or go while the window shows: the view's column,
// the main menu's tiles, the backstage items and the bar's buttons, each
// seen and used as the user sees and uses it.
#include "navigationtesthelpers.h"

#include "customlayout.h"
#include "navigationbackstagemenu.h"
#include "navigationmainmenu.h"
#include "navigationmainwindow.h"
#include "navigationtoolbutton.h"
#include "navigationview.h"
#include "scrollwidgetbar.h"
#include "windowsysteminput.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>

#include <memory>

using namespace NavigationTest;

namespace {

enum Kind
{
    ViewItem,
    FooterItem,
    Tile,
    BackstageItem,
    BarButton,
    BackButton,
    MenuButton
};

const char *kindName(Kind kind)
{
    switch (kind) {
    case ViewItem: return "view item";
    case FooterItem: return "footer item";
    case Tile: return "main-menu tile";
    case BackstageItem: return "backstage item";
    case BarButton: return "bar button";
    case BackButton: return "back button";
    case MenuButton: return "menu button";
    }
    return "";
}

// A window with a navigation bar above a navigation view; the bar opens a
// main menu and a backstage menu. Items of every kind come from actions the
// application adds to the widget that shows them.
struct ItemWindow
{
    explicit ItemWindow(Kind kind)
        : kind(kind)
    {
        window.setLayout(layout = new CustomLayout);
        bar = new NavigationBar(&window);
        layout->setCustomBar(bar, Orvane::TopArea);
        view = new NavigationView;
        layout->setCentralWidget(view);
        mainMenu = new NavigationMainMenu(bar);
        backstage = new NavigationBackstageMenu(bar);
        mainMenuAction = bar->addMainMenuButton(mainMenu);
        backstageAction = bar->addAction(squareIcon(32), QStringLiteral("Recent files"), backstage);
        backstageAction->setCheckable(true);
        window.resize(1200, 700);
    }
    ~ItemWindow()
    {
        // The menus hang off the bar; closed first, nothing fades after the window.
        mainMenu->hidePanel();
        backstage->hidePanel();
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        return openMenu();
    }

    // Opens the menu the row's items live in, as the user does.
    bool openMenu()
    {
        if (kind == Tile && !mainMenu->isVisible())
            mainMenuAction->setChecked(true);
        else if (kind == BackstageItem && !backstage->isVisible())
            backstageAction->setChecked(true);
        else
            return true;
        NavigationMenu *menu = kind == Tile ? static_cast<NavigationMenu *>(mainMenu) : backstage;
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        finishAnimations(menu);
        finishAnimations(bar);
        return true;
    }

    QWidget *owner() const
    {
        switch (kind) {
        case ViewItem: return view;
        case Tile: return mainMenu;
        case BackstageItem: return backstage;
        case BarButton: return bar;
        default: return nullptr;
        }
    }

    // The action goes to the widget that shows its item, as an application
    // adds it there.
    void add(QAction *action)
    {
        owner()->addAction(action);
        // The backstage groups its items by name.
        if (kind == BackstageItem) {
            if (auto *entry = qobject_cast<NavigationBackstageMenuItem *>(backstage->itemByAction(action)))
                entry->setGroupName(QStringLiteral("Recent"));
        }
    }

    // The action that drives the item (the one the test made).
    QAction *acting(QAction *action) const { return action; }

    QWidget *item(QAction *action) const
    {
        QAction *a = action;
        switch (kind) {
        case ViewItem: return view->itemByAction(a);
        case Tile: return mainMenu->itemByAction(a);
        case BackstageItem: return backstage->itemByAction(a);
        case BarButton: return bar->buttonByAction(a);
        default: return nullptr;
        }
    }

    ScrollWidgetBar *strip() const
    {
        switch (kind) {
        case ViewItem: return view->viewMenuItems()->itemBar();
        case Tile: return mainMenu->itemBar();
        case BackstageItem: return backstage->itemBar();
        default: return nullptr;
        }
    }

    // Whether the user sees the item: shown, and some of it inside what
    // holds it on screen.
    static bool drawn(const QWidget *item)
    {
        return item != nullptr && item->isVisible() && !item->visibleRegion().isEmpty()
            && item->visibleRegion().contains(item->rect().center());
    }

    // A click through the window system at the item's centre: it lands on
    // whatever the window has there.
    void clickAt(const QWidget *item)
    {
        const QPoint at = item->mapTo(&window, item->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        // The click leaves the pointer out of the way for later grabs.
        QTest::mouseMove(window.windowHandle(), QPoint(window.width() - 2, window.height() - 2));
    }

    Kind kind;
    // The application's commands; they outlive the window.
    QObject commands;
    QWidget window;
    CustomLayout *layout = nullptr;
    NavigationBar *bar = nullptr;
    NavigationView *view = nullptr;
    NavigationMainMenu *mainMenu = nullptr;
    NavigationBackstageMenu *backstage = nullptr;
    QAction *mainMenuAction = nullptr;
    QAction *backstageAction = nullptr;
};

} // namespace

class tst_NavigationItemChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void itemAddedIsDrawnAndClickable_data();
    void itemAddedIsDrawnAndClickable();
    void itemShownAgainIsDrawn_data();
    void itemShownAgainIsDrawn();
    void itemFollowsActionState_data();
    void itemFollowsActionState();
    void choosingKeysActivateOnce_data();
    void choosingKeysActivateOnce();
    void windowClosesWithItsCommands_data();
    void windowClosesWithItsCommands();
};

void tst_NavigationItemChanges::initTestCase()
{
    orv_initializeNavigationResources();
}

void tst_NavigationItemChanges::init()
{
    failOnUnexpectedWarnings();
}

void tst_NavigationItemChanges::itemAddedIsDrawnAndClickable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("afterShow");
    QTest::addColumn<bool>("batched");
    for (Kind kind : { ViewItem, FooterItem, Tile, BackstageItem, BarButton }) {
        QTest::addRow("%s, added before show", kindName(kind)) << int(kind) << false << false;
        QTest::addRow("%s, added after show", kindName(kind)) << int(kind) << true << false;
    }
    QTest::addRow("view item, added after show in an update") << int(ViewItem) << true << true;
    QTest::addRow("main-menu tile, added after show in an update") << int(Tile) << true << true;
}

// An item the application adds while the window shows is drawn where the
// user can click it, with no change of the window's size.
void tst_NavigationItemChanges::itemAddedIsDrawnAndClickable()
{
    QFETCH(int, kind);
    QFETCH(bool, afterShow);
    QFETCH(bool, batched);
    ItemWindow w{Kind(kind)};
    QList<QAction *> actions;
    const auto addOne = [&](const QString &text) {
        auto *action = new QAction(text, &w.commands);
        action->setObjectName(text);
        w.add(action);
        actions.append(w.acting(action));
        return action;
    };
    if (kind == FooterItem) {
        // The settings item at the column's foot carries a page, no action.
        if (!afterShow)
            w.view->settingsItem()->setPage(new QLabel(QStringLiteral("Preferences")));
        QVERIFY(w.show());
        if (afterShow)
            w.view->settingsItem()->setPage(new QLabel(QStringLiteral("Preferences")));
        NavigationViewPageItem *footer = w.view->settingsItem();
        QVERIFY(ItemWindow::drawn(footer));
        w.clickAt(footer);
        QCOMPARE(w.view->frame()->page(), footer->page());
        return;
    }
    for (const QString &text : { QStringLiteral("Patients"), QStringLiteral("Visits") })
        addOne(text);
    if (afterShow)
        QVERIFY(w.show());
    NavigationMenu *menu = kind == Tile ? static_cast<NavigationMenu *>(w.mainMenu)
        : kind == BackstageItem         ? static_cast<NavigationMenu *>(w.backstage)
                                        : nullptr;
    if (batched) {
        if (kind == ViewItem)
            w.view->beginUpdate();
        else
            menu->beginUpdate();
    }
    QAction *added = addOne(QStringLiteral("Imaging"));
    QAction *second = addOne(QStringLiteral("Allergies"));
    if (batched) {
        if (kind == ViewItem)
            w.view->endUpdate();
        else
            menu->endUpdate();
    }
    if (!afterShow)
        QVERIFY(w.show());
    QCoreApplication::processEvents();
    for (QAction *action : { added, second }) {
        QWidget *item = w.item(action);
        QVERIFY(item);
        QVERIFY2(ItemWindow::drawn(item), qPrintable(action->text()));
        if (ScrollWidgetBar *strip = w.strip())
            QVERIFY2(strip->viewWidget()->rect().contains(item->geometry()), qPrintable(QStringLiteral("%1 %2 %3 %4 / %5 %6").arg(item->x()).arg(item->y()).arg(item->width()).arg(item->height()).arg(strip->viewWidget()->width()).arg(strip->viewWidget()->height())));
        QSignalSpy triggered(w.acting(action), &QAction::triggered);
        w.clickAt(item);
        QCOMPARE(triggered.count(), 1);
        // A menu the click closed opens again for the next.
        QVERIFY(w.openMenu());
    }
}

void tst_NavigationItemChanges::itemShownAgainIsDrawn_data()
{
    QTest::addColumn<int>("kind");
    for (Kind kind : { ViewItem, Tile, BackstageItem })
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

// An item the application hid before the window showed and shows again
// afterwards takes its place in the strip; one it hides gives it up.
void tst_NavigationItemChanges::itemShownAgainIsDrawn()
{
    QFETCH(int, kind);
    ItemWindow w{Kind(kind)};
    QList<QAction *> actions;
    for (const QString &text : { QStringLiteral("Patients"), QStringLiteral("Visits"), QStringLiteral("Imaging") }) {
        auto *action = new QAction(text, &w.commands);
        w.add(action);
        actions.append(action);
    }
    QWidget *last = w.item(actions.last());
    QVERIFY(last);
    last->hide();
    QVERIFY(w.show());
    QVERIFY(!last->isVisible());
    last->show();
    QVERIFY(ItemWindow::drawn(last));
    QVERIFY(w.strip()->viewWidget()->rect().contains(last->geometry()));
    QSignalSpy triggered(w.acting(actions.last()), &QAction::triggered);
    w.clickAt(last);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(w.openMenu());
    // Hidden again, the middle one leaves no gap: the last moves up into it.
    QWidget *middle = w.item(actions.at(1));
    const QPoint place = middle->pos();
    middle->hide();
    QCOMPARE(last->pos(), place);
}

void tst_NavigationItemChanges::itemFollowsActionState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("afterShow");
    QTest::addColumn<QString>("change");
    for (Kind kind : { ViewItem, Tile, BackstageItem, BarButton }) {
        for (bool afterShow : { false, true }) {
            for (const char *change : { "disabled before add", "disabled after add", "hidden before add",
                                        "hidden after add" }) {
                QTest::addRow("%s, added %s show, %s", kindName(kind), afterShow ? "after" : "before", change)
                    << int(kind) << afterShow << QString::fromLatin1(change);
            }
        }
    }
}

// An item follows its action: a disabled one is drawn disabled and takes
// neither the focus nor a click; a hidden one is neither seen nor walked to
// and gives up its place; each comes back with its action.
void tst_NavigationItemChanges::itemFollowsActionState()
{
    QFETCH(int, kind);
    QFETCH(bool, afterShow);
    QFETCH(QString, change);
    const bool disable = change.startsWith(QLatin1String("disabled"));
    const bool beforeAdd = change.endsWith(QLatin1String("before add"));
    ItemWindow w{Kind(kind)};
    const auto make = [&](const QString &text) {
        auto *action = new QAction(squareIcon(16), text, &w.commands);
        action->setObjectName(text);
        return action;
    };
    QAction *before = make(QStringLiteral("Copy"));
    QAction *command = make(QStringLiteral("Compare"));
    QAction *after = make(QStringLiteral("Export"));
    w.add(before);
    if (afterShow)
        QVERIFY(w.show());
    if (beforeAdd) {
        if (disable)
            command->setEnabled(false);
        else
            command->setVisible(false);
    }
    w.add(command);
    w.add(after);
    if (!afterShow)
        QVERIFY(w.show());
    QAction *acting = w.acting(command);
    QWidget *item = w.item(command);
    QWidget *next = w.item(after);
    QVERIFY(item);
    QVERIFY(next);
    QSignalSpy triggered(acting, &QAction::triggered);
    QCoreApplication::processEvents();

    if (disable) {
        QImage enabledLook;
        if (!beforeAdd) {
            enabledLook = item->grab().toImage();
            acting->setEnabled(false);
        }
        QVERIFY(!item->isEnabled());
        QVERIFY(ItemWindow::drawn(item));
        const QImage disabledLook = item->grab().toImage();
        if (beforeAdd) {
            acting->setEnabled(true);
            QVERIFY(item->isEnabled());
            enabledLook = item->grab().toImage();
            acting->setEnabled(false);
            QVERIFY(!item->isEnabled());
        }
        QVERIFY2(disabledLook != enabledLook, "the disabled item looks enabled");
        item->setFocus(Qt::TabFocusReason);
        QVERIFY(QApplication::focusWidget() != item);
        w.clickAt(item);
        QCOMPARE(triggered.count(), 0);
        QVERIFY(w.openMenu());
        acting->setEnabled(true);
    } else {
        if (!beforeAdd) {
            QVERIFY(ItemWindow::drawn(item));
            acting->setVisible(false);
            QCoreApplication::processEvents();
        }
        QVERIFY(!item->isVisible());
        QVERIFY(!ItemWindow::drawn(item));
        // What follows takes the place: the window's click there reaches it.
        QVERIFY(ItemWindow::drawn(next));
        if (w.strip()) {
            QWidget *first = w.item(before);
            const QPoint place = next->pos();
            w.owner()->removeAction(acting);
            QCOMPARE(next->pos(), place);
            QVERIFY(first->isVisible());
            w.add(command);
            acting = w.acting(command);
            item = w.item(command);
            QVERIFY(item);
            QVERIFY(!item->isVisible());
            // Re-added, it is last now; nothing moved for it.
            QCOMPARE(next->pos(), place);
        }
        acting->setVisible(true);
        QCoreApplication::processEvents();
    }
    QVERIFY(item->isEnabled());
    QVERIFY(ItemWindow::drawn(item));
    QSignalSpy again(acting, &QAction::triggered);
    w.clickAt(item);
    QCOMPARE(again.count(), 1);
}

void tst_NavigationItemChanges::choosingKeysActivateOnce_data()
{
    QTest::addColumn<int>("kind");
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
    for (Kind kind : { ViewItem, FooterItem, Tile, BackstageItem, BarButton }) {
        for (const auto &k : keys)
            QTest::addRow("%s, %s", kindName(kind), k.name) << int(kind) << k.key << k.modifiers;
    }
}

// Every item the user reaches by Tab or the arrows runs once on each
// choosing key, however long the key is held.
void tst_NavigationItemChanges::choosingKeysActivateOnce()
{
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ItemWindow w{Kind(kind)};
    QWidget *item = nullptr;
    int runs = 0;
    if (kind == FooterItem) {
        NavigationViewPageItem *footer = w.view->settingsItem();
        footer->setPage(new QLabel(QStringLiteral("Preferences")));
        QObject::connect(w.view->frame(), &NavigationFrame::navigated, &w.window, [&runs] { ++runs; });
        item = footer;
    } else {
        auto *action = new QAction(squareIcon(16), QStringLiteral("Print"), &w.commands);
        w.add(action);
        QObject::connect(w.acting(action), &QAction::triggered, &w.window, [&runs] { ++runs; });
        item = w.item(action);
    }
    QVERIFY(item);
    QVERIFY(w.show());
    QTRY_VERIFY(item->isVisible());
    item->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), item);

    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QWindow *window = w.window.windowHandle();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, false, 1);
    for (int i = 0; i < 3; ++i) {
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, true, 1);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, true, 1);
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false, 1);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

void tst_NavigationItemChanges::windowClosesWithItsCommands_data()
{
    QTest::addColumn<int>("kind");
    for (Kind kind : { ViewItem, Tile, BackstageItem, BarButton })
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

// The window owns the commands its items show, as an application's main
// window does, and goes down with them.
void tst_NavigationItemChanges::windowClosesWithItsCommands()
{
    QFETCH(int, kind);
    auto w = std::make_unique<ItemWindow>(Kind(kind));
    QList<QPointer<QAction>> commands;
    for (const QString &text : { QStringLiteral("Budget"), QStringLiteral("Road map") }) {
        auto *action = new QAction(text, &w->window);
        w->add(action);
        commands.append(action);
    }
    QVERIFY(w->show());
    QVERIFY(ItemWindow::drawn(w->item(commands.first())));
    w.reset();
    for (const QPointer<QAction> &command : std::as_const(commands))
        QVERIFY(command.isNull());
}

QTEST_MAIN(tst_NavigationItemChanges)
#include "tst_navigationitemchanges.moc"
