// A small application built on the navigation library as an application
// developer would write it: a bar of commands above a view of ten pages,
// with history buttons and keys, pages closed while shown and a window
// narrowed until the bar's commands overflow into its menu. The checks are
// what the user sees: the one page shown, its title in the header, the item
// marked current, the history buttons' states, the menu closing.
#include "navigationtesthelpers.h"

#include "navigationbar_p.h"
#include "navigationframe.h"
#include "navigationmainwindow.h"
#include "navigationtoolbutton.h"
#include "navigationview.h"
#include "navigationviewitems.h"

#include "keyboardwalk.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;

namespace {

class NotesWindow : public QWidget
{
public:
    NotesWindow()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        bar = new NavigationBar(this);
        bar->setOverflowMode(NavigationBar::Menu);
        for (const char *name : { "New", "Open", "Save", "Print", "Share", "Export" }) {
            QAction *action = bar->addAction(squareIcon(32), QString::fromLatin1(name));
            QObject::connect(action, &QAction::triggered, this, [this, action] { commands.append(action->text()); });
        }
        layout->addWidget(bar);
        auto *row = new QHBoxLayout;
        backButton = new QPushButton(QStringLiteral("Back"), this);
        forwardButton = new QPushButton(QStringLiteral("Forward"), this);
        row->addWidget(backButton);
        row->addWidget(forwardButton);
        row->addStretch();
        layout->addLayout(row);
        view = new NavigationView(this);
        layout->addWidget(view, 1);
        for (int i = 1; i <= 10; ++i) {
            auto *page = new QLabel(QStringLiteral("Note %1").arg(i));
            page->setObjectName(page->text());
            items.append(view->addPageItem(squareIcon(16), page->text(), page));
        }
        frame()->setHistorySize(10);
        QObject::connect(backButton, &QPushButton::clicked, frame(), &NavigationFrame::back);
        QObject::connect(forwardButton, &QPushButton::clicked, frame(), &NavigationFrame::forward);
        auto *backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
        QObject::connect(backKey, &QShortcut::activated, frame(), &NavigationFrame::back);
        auto *forwardKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
        QObject::connect(forwardKey, &QShortcut::activated, frame(), &NavigationFrame::forward);
        // Queued: navigated() comes before the frame records the step.
        QObject::connect(frame(), &NavigationFrame::navigated, this, [this] { updateButtons(); }, Qt::QueuedConnection);
        updateButtons();
        resize(1300, 800);
    }

    NavigationFrame *frame() const { return view->frame(); }
    void updateButtons()
    {
        backButton->setEnabled(frame()->canBack());
        forwardButton->setEnabled(frame()->canForward());
    }
    // The pages the user can see.
    QStringList shownPages() const
    {
        QStringList shown;
        for (QLabel *page : frame()->findChildren<QLabel *>()) {
            if (page->isVisible())
                shown.append(page->text());
        }
        return shown;
    }

    NavigationBar *bar = nullptr;
    QPushButton *backButton = nullptr;
    QPushButton *forwardButton = nullptr;
    NavigationView *view = nullptr;
    QList<QPointer<NavigationViewPageItem>> items;
    QStringList commands;
};

} // namespace

class tst_NavigationApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void tenPages();
    void mailClientFromTheKeyboard();
    void fixedMailPages();
    void keyboardWalk_data();
    void keyboardWalk();
    void applicationMenuBar_data();
    void applicationMenuBar();
};

// One page on screen, and the header, the current item and the history
// buttons all naming it; the empty text when something disagrees.
QString disagreement(NotesWindow &w, const QString &expected)
{
    QCoreApplication::processEvents();
    finishAnimations(&w);
    QStringList wrong;
    if (w.shownPages() != QStringList { expected })
        wrong.append(QStringLiteral("shown: ") + w.shownPages().join(QLatin1Char(',')));
    if (w.view->header()->displayedTitle() != expected)
        wrong.append(QStringLiteral("header: ") + w.view->header()->displayedTitle());
    if (!w.view->currentItem() || w.view->currentItem()->text() != expected)
        wrong.append(QStringLiteral("current item: ") + (w.view->currentItem() ? w.view->currentItem()->text() : QString()));
    if (w.backButton->isEnabled() != w.frame()->canBack() || w.forwardButton->isEnabled() != w.frame()->canForward())
        wrong.append(QStringLiteral("history buttons"));
    return wrong.join(QLatin1String("; "));
}

#define CHECK_SHOWN(w, expected)                                                                               \
    do {                                                                                                       \
        const QString why = disagreement(w, expected);                                                         \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                              \
    } while (false)

void tst_NavigationApp::tenPages()
{
    NotesWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(!w.backButton->isEnabled());

    // The user opens every note in turn from the pane.
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(w.items.at(i), Qt::LeftButton, {}, QPoint(20, 20));
        CHECK_SHOWN(w, QStringLiteral("Note %1").arg(i + 1));
    }
    QCOMPARE(w.frame()->history().size(), 10);

    // Back three times by the button, forward by the key, back by the key.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.backButton, Qt::LeftButton);
    CHECK_SHOWN(w, QStringLiteral("Note 7"));
    QTest::keyClick(&w, Qt::Key_Right, Qt::AltModifier);
    CHECK_SHOWN(w, QStringLiteral("Note 8"));
    QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
    CHECK_SHOWN(w, QStringLiteral("Note 6"));

    // Note 6 is deleted while shown: the note before it in the history
    // shows, and Back still takes the user one note back each time.
    delete w.items.at(5).data();
    QCOMPARE(w.shownPages(), QStringList { QStringLiteral("Note 5") });
    QTRY_VERIFY(w.view->currentItem() && w.view->currentItem()->text() == QStringLiteral("Note 5"));
    CHECK_SHOWN(w, QStringLiteral("Note 5"));
    // Note 4 is deleted while hidden, then the user goes back to the start.
    delete w.items.at(3).data();
    QStringList visited;
    while (w.backButton->isEnabled()) {
        const QStringList before = w.shownPages();
        QTest::mouseClick(w.backButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        finishAnimations(&w);
        QVERIFY2(w.shownPages() != before, qPrintable(before.join(QLatin1Char(','))));
        visited.append(w.shownPages());
        QVERIFY(visited.size() < 10);
    }
    QCOMPARE(visited, QStringList({ QStringLiteral("Note 3"), QStringLiteral("Note 2"), QStringLiteral("Note 1") }));
    CHECK_SHOWN(w, QStringLiteral("Note 1"));
    // And forward to the end again: no note twice in a row.
    visited.clear();
    while (w.forwardButton->isEnabled()) {
        QTest::keyClick(&w, Qt::Key_Right, Qt::AltModifier);
        QCoreApplication::processEvents();
        finishAnimations(&w);
        visited.append(w.shownPages());
        QVERIFY(visited.size() < 10);
    }
    QCOMPARE(visited.last(), QStringLiteral("Note 10"));
    for (int i = 1; i < visited.size(); ++i)
        QVERIFY(visited.at(i) != visited.at(i - 1));

    // The history cleared: nothing is shown, and nothing says otherwise;
    // the notes stay in the pane (their items own them).
    w.frame()->clear();
    QCoreApplication::processEvents();
    QVERIFY(w.shownPages().isEmpty());
    QVERIFY(w.view->header()->displayedTitle().isEmpty());
    QCOMPARE(w.view->currentItem(), nullptr);
    QVERIFY(!w.backButton->isEnabled());
    QVERIFY(!w.forwardButton->isEnabled());
    QTest::mouseClick(w.items.at(1), Qt::LeftButton, {}, QPoint(20, 20));
    CHECK_SHOWN(w, QStringLiteral("Note 2"));

    // The window narrowed until the bar's commands overflow into its menu;
    // a command chosen there runs and the menu closes.
    w.resize(260, 800);
    QTRY_VERIFY(w.bar->findChild<NavigationBarOverflowMenuButton *>()
                && w.bar->findChild<NavigationBarOverflowMenuButton *>()->isVisible());
    auto *overflow = w.bar->findChild<NavigationBarOverflowMenuButton *>();
    const QList<QPointer<NavigationToolButton>> hidden = overflow->overflowMenu()->overflowList;
    QVERIFY(!hidden.isEmpty());
    const QString chosen = hidden.last()->defaultAction()->text();
    bool stayedOpen = false;
    std::function<void()> choose = [&] {
        if (!QApplication::activePopupWidget() || !hidden.last() || !hidden.last()->isVisible()) {
            QTimer::singleShot(0, &w, choose);
            return;
        }
        QTest::mouseClick(hidden.last(), Qt::LeftButton, {}, hidden.last()->rect().center());
        QTimer::singleShot(0, &w, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                stayedOpen = true;
                popup->close();
            }
        });
    };
    QTimer::singleShot(0, &w, choose);
    QTest::mouseClick(overflow, Qt::LeftButton);
    QCOMPARE(w.commands, QStringList { chosen });
    QVERIFY(!stayedOpen);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

// A mail client with fixed pages, each with a search field, used from the
// keyboard: Tab from the pane's items reaches the page shown, and the bar's
// commands stay reachable and run from the keyboard however narrow it is.
void tst_NavigationApp::mailClientFromTheKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new NavigationBar(&window);
    QStringList commands;
    QStringList run;
    for (const char *name : { "Reply", "Forward", "Delete", "Archive", "Move", "Flag" }) {
        QAction *action = bar->addAction(squareIcon(32), QString::fromLatin1(name));
        commands.append(action->text());
        QObject::connect(action, &QAction::triggered, &window, [&run, action] { run.append(action->text()); });
    }
    layout->addWidget(bar);
    auto *view = new NavigationView(&window);
    layout->addWidget(view, 1);
    QList<QLineEdit *> searches;
    QList<NavigationViewPageItem *> items;
    for (const char *name : { "Inbox", "Calendar", "Contacts" }) {
        auto *page = new QWidget;
        searches.append(new QLineEdit(page));
        items.append(view->addPageItem(squareIcon(16), QString::fromLatin1(name), page));
    }
    window.resize(1200, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Calendar chosen with the mouse, then the keyboard from the first item:
    // Tab walks the items and enters the calendar's search field.
    QTest::mouseClick(items.at(1), Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    finishAnimations(&window);
    QCOMPARE(view->frame()->page(), searches.at(1)->parentWidget());
    items.first()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < items.size() && QApplication::focusWidget() != searches.at(1); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), searches.at(1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("team"));
    QCOMPARE(searches.at(1)->text(), QStringLiteral("team"));

    // Narrowed to 200 px in either overflow mode: every command is in the
    // bar, whole, or in its overflow menu, where Down and Return run it.
    for (NavigationBar::OverflowMode mode : { NavigationBar::Popup, NavigationBar::Menu }) {
        bar->setOverflowMode(mode);
        window.resize(200, 700);
        QTRY_VERIFY(bar->findChild<NavigationBarOverflowMenuButton *>()
                    && bar->findChild<NavigationBarOverflowMenuButton *>()->isVisible());
        auto *overflow = bar->findChild<NavigationBarOverflowMenuButton *>();
        const QList<QPointer<NavigationToolButton>> listed = overflow->overflowMenu()->overflowList;
        QStringList reachable;
        for (int i = 0; i < bar->buttonCount(); ++i) {
            NavigationToolButton *button = bar->buttonByIndex(i);
            if (listed.contains(button)) {
                reachable.append(button->defaultAction()->text());
                continue;
            }
            QVERIFY(button->isVisible());
            QVERIFY2(button->geometry().right() < overflow->x(), qPrintable(button->defaultAction()->text()));
            reachable.append(button->defaultAction()->text());
        }
        QCOMPARE(reachable, commands);
        QVERIFY(!listed.isEmpty());
        run.clear();
        std::function<void()> typeSoon = [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) {
                QTimer::singleShot(0, &window, typeSoon);
                return;
            }
            for (int i = 0; i < listed.size(); ++i)
                QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
            QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        };
        QTimer::singleShot(0, &window, typeSoon);
        overflow->setFocus(Qt::TabFocusReason);
        QTest::keyClick(overflow, Qt::Key_Space);
        QCOMPARE(run, QStringList { commands.last() });
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        window.resize(1200, 700);
        QTRY_VERIFY(!overflow->isVisible());
    }
}

namespace {

// A mail client: bar commands show fixed pages the window keeps, as with a
// stacked widget, in a bare frame with Back.
class MailWindow : public QWidget
{
public:
    MailWindow()
    {
        auto *layout = new QVBoxLayout(this);
        bar = new NavigationBar(this);
        layout->addWidget(bar);
        backButton = new QPushButton(QStringLiteral("Back"), this);
        layout->addWidget(backButton);
        frame = new NavigationFrame(this);
        layout->addWidget(frame, 1);
        for (const char *name : { "Inbox", "Calendar", "Contacts", "Tasks", "Notes", "Journal" }) {
            auto *page = new QLabel(QString::fromLatin1(name));
            pages.append(page);
            QAction *action = bar->addAction(squareIcon(32), page->text());
            QObject::connect(action, &QAction::triggered, frame,
                             [this, page] { frame->navigateTo(page, page->text(), QIcon(), Orvane::NoTransition); });
        }
        QObject::connect(backButton, &QPushButton::clicked, frame, &NavigationFrame::back);
        resize(900, 600);
    }
    ~MailWindow() override
    {
        for (const QPointer<QLabel> &page : std::as_const(pages))
            delete page.data();
    }
    void click(const QString &command)
    {
        for (NavigationToolButton *button : bar->findChildren<NavigationToolButton *>()) {
            if (button->defaultAction() && button->defaultAction()->text() == command) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button ") + command));
    }
    QString shown() const
    {
        QStringList visible;
        for (const QPointer<QLabel> &page : pages) {
            if (page && page->isVisible())
                visible.append(page->text());
        }
        return visible.join(QLatin1Char(','));
    }

    NavigationBar *bar = nullptr;
    QPushButton *backButton = nullptr;
    NavigationFrame *frame = nullptr;
    QList<QPointer<QLabel>> pages;
};

} // namespace

// The window keeps its pages: whatever the frame's history drops is shown
// again when its command is clicked, and the window deletes them at the end.
void tst_NavigationApp::fixedMailPages()
{
    MailWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.click(QStringLiteral("Inbox"));
    w.click(QStringLiteral("Calendar"));
    QTest::mouseClick(w.backButton, Qt::LeftButton);
    QCOMPARE(w.shown(), QStringLiteral("Inbox"));
    w.click(QStringLiteral("Contacts"));
    QCOMPARE(w.shown(), QStringLiteral("Contacts"));
    w.click(QStringLiteral("Calendar"));
    QCOMPARE(w.shown(), QStringLiteral("Calendar"));
    // Every command in turn, twice, with the default history of five.
    for (int round = 0; round < 2; ++round) {
        for (const QPointer<QLabel> &page : std::as_const(w.pages)) {
            QVERIFY(page);
            w.click(page->text());
            QCOMPARE(w.shown(), page->text());
        }
    }
    w.click(QStringLiteral("Inbox"));
    QCOMPARE(w.shown(), QStringLiteral("Inbox"));
    QCOMPARE(w.frame->title(), QStringLiteral("Inbox"));
    for (const QPointer<QLabel> &page : std::as_const(w.pages))
        QVERIFY(page);
}

void tst_NavigationApp::keyboardWalk_data()
{
    QTest::addColumn<QString>("application");
    QTest::newRow("notes") << QStringLiteral("notes");
    QTest::newRow("mail") << QStringLiteral("mail");
}

// Tab and Shift+Tab through each window, as a user without a mouse walks it.
void tst_NavigationApp::keyboardWalk()
{
    QFETCH(QString, application);
    std::unique_ptr<QWidget> w;
    if (application == QLatin1String("notes"))
        w = std::make_unique<NotesWindow>();
    else
        w = std::make_unique<MailWindow>();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    finishAnimations(w.get());
    const QString faults = KeyboardWalk::walkRounds(w.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void tst_NavigationApp::applicationMenuBar_data()
{
    QTest::addColumn<bool>("qtWindow");
    QTest::addColumn<QString>("order");
    const char *orders[] = { "menu bar first", "navigation bar first", "menuBar() filled after the bar",
                             "set as generated UI code does", "menu bar replaced later" };
    for (bool qtWindow : { true, false }) {
        for (const char *order : orders) {
            // Generated UI code sets the menu bar through a QMainWindow.
            if (!qtWindow && qstrcmp(order, "set as generated UI code does") == 0)
                continue;
            QTest::addRow("%s, %s", qtWindow ? "Qt main window" : "navigation main window", order)
                << qtWindow << QString::fromLatin1(order);
        }
    }
}

// An editor with its own File menu (Save on Ctrl+S) in a navigation
// window: the menu bar and the navigation bar both show, one above the
// other, whatever the order of the calls and when the menu bar is replaced;
// the menu opens, its shortcut fires and the bar's commands answer clicks.
void tst_NavigationApp::applicationMenuBar()
{
    QFETCH(bool, qtWindow);
    QFETCH(QString, order);
    std::unique_ptr<QWidget> holder;
    NavigationMainWindowQt *qtMain = nullptr;
    NavigationMainWindow *main = nullptr;
    if (qtWindow)
        holder.reset(qtMain = new NavigationMainWindowQt);
    else
        holder.reset(main = new NavigationMainWindow);
    QWidget &window = *holder;
    const auto navigationBar = [&] { return qtMain ? qtMain->navigationBar() : main->navigationBar(); };
    const auto setMenuBar = [&](QMenuBar *menuBar) {
        if (qtMain)
            qtMain->setMenuBar(menuBar);
        else
            main->setMenuBar(menuBar);
    };
    const auto menuBar = [&] { return qtMain ? qtMain->menuBar() : main->menuBar(); };

    int saved = 0;
    int opened = 0;
    QMenu *fileMenu = nullptr;
    const auto fillMenus = [&](QMenuBar *menuBar) {
        fileMenu = menuBar->addMenu(QStringLiteral("&File"));
        QAction *save = fileMenu->addAction(QStringLiteral("&Save"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QObject::connect(save, &QAction::triggered, &window, [&saved] { ++saved; });
        menuBar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Copy"));
    };
    QAction *open = nullptr;
    const auto fillBar = [&](NavigationBar *bar) {
        bar->addSystemButton(QStringLiteral("System"));
        open = bar->addAction(squareIcon(24), QStringLiteral("Open"));
        QObject::connect(open, &QAction::triggered, &window, [&opened] { ++opened; });
        bar->addAction(squareIcon(24), QStringLiteral("Share"));
    };

    QPointer<QMenuBar> replaced;
    if (order == QLatin1String("menu bar first")) {
        auto *menus = new QMenuBar;
        fillMenus(menus);
        setMenuBar(menus);
        fillBar(navigationBar());
    } else if (order == QLatin1String("navigation bar first")) {
        fillBar(navigationBar());
        auto *menus = new QMenuBar;
        fillMenus(menus);
        setMenuBar(menus);
    } else if (order == QLatin1String("menuBar() filled after the bar")) {
        fillBar(navigationBar());
        fillMenus(menuBar());
    } else if (order == QLatin1String("set as generated UI code does")) {
        fillBar(navigationBar());
        auto *menus = new QMenuBar(&window);
        fillMenus(menus);
        static_cast<QMainWindow *>(qtMain)->setMenuBar(menus);
    } else {
        auto *first = new QMenuBar;
        first->addMenu(QStringLiteral("&Old"));
        setMenuBar(first);
        fillBar(navigationBar());
        replaced = first;
    }
    auto *editor = new QLineEdit;
    if (qtMain)
        qtMain->setCentralWidget(editor);
    else
        main->setCentralWidget(editor);
    window.resize(900, 600);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (replaced) {
        auto *menus = new QMenuBar;
        fillMenus(menus);
        setMenuBar(menus);
        QTRY_VERIFY(replaced.isNull());
    }
    QCoreApplication::processEvents();

    NavigationBar *bar = navigationBar();
    QMenuBar *menus = menuBar();
    QVERIFY(bar && menus);
    QVERIFY(fileMenu && fileMenu->menuAction()->parent() != nullptr);
    QCOMPARE(menus->actions().first(), fileMenu->menuAction());
    // Both show, the menu bar above the navigation bar, the editor below.
    QTRY_VERIFY(bar->isVisible() && menus->isVisible());
    const QRect barRect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    const QRect menuRect(menus->mapTo(&window, QPoint(0, 0)), menus->size());
    const QRect editorRect(editor->mapTo(&window, QPoint(0, 0)), editor->size());
    const QString where = QStringLiteral("menu bar %1,%2 %3x%4, navigation bar %5,%6 %7x%8")
                              .arg(menuRect.x()).arg(menuRect.y()).arg(menuRect.width()).arg(menuRect.height())
                              .arg(barRect.x()).arg(barRect.y()).arg(barRect.width()).arg(barRect.height());
    QVERIFY2(!menuRect.isEmpty() && !barRect.isEmpty(), qPrintable(where));
    QVERIFY2(menuRect.bottom() < barRect.top(), qPrintable(where));
    QVERIFY2(barRect.bottom() < editorRect.top(), qPrintable(where));
    QVERIFY2(barRect.width() >= window.width() - 2, qPrintable(where));

    // The File menu opens from its title and closes by Escape.
    const QPoint fileTitle = menus->mapTo(&window, menus->actionGeometry(fileMenu->menuAction()).center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, fileTitle);
    QTRY_VERIFY(fileMenu->isVisible());
    QTest::keyClick(fileMenu, Qt::Key_Escape);
    QTRY_VERIFY(!fileMenu->isVisible());
    QTest::keyClick(menus, Qt::Key_Escape);

    // Its shortcut fires from the editor.
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saved, 1);

    // The navigation bar's command answers a click where it shows.
    NavigationToolButton *button = bar->buttonByAction(open);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(&window, button->rect().center()));
    QCOMPARE(opened, 1);
}

QTEST_MAIN(tst_NavigationApp)
#include "tst_navigationapp.moc"
