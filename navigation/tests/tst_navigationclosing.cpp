// Documents kept open in an edge frame, as a customer application keeps
// them, and closed the ways users and applications close them: Ctrl+F4, the
// tabs' close buttons, the application dropping or deleting the page; the
// current document first, those behind it first, by turns, or after the
// user switched back and forth. Their titles hold "&", as company names do.
// After every close the page on screen is the current tab's, every tab reads
// its title as written, and the window's own Alt shortcuts still fire. Only
// the public headers are used, as an application has them.
#include "navigationtesthelpers.h"

#include "abstracttabbar.h"
#include "navigationedgeframe.h"
#include "navigationview.h"
#include "navigationviewitems.h"
#include "styleoptiontab.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;

namespace {

// Several take a letter after "&" that the window uses for its own Alt
// shortcuts (D, A), one a space; "&&" is written so in the name itself.
const char *const titleStems[] = { "R&D plan", "Birch & Co", "Q&A notes", "Smith && Sons", "Dunn &Daughters",
                                   "Annual report" };

QString documentTitle(int number)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(titleStems[number % 6])).arg(number + 1);
}

QRgb documentColour(int number)
{
    return QColor::fromHsv((number * 29) % 360, 160, 230).rgb();
}

// What a tab's text reads as the styles draw it (with the mnemonic flags):
// "&&" is one "&", a lone "&" marks the letter after it and is not drawn.
QString readsAs(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown.append(text.at(i));
    }
    return shown;
}

QRect closeArea(AbstractTab *tab)
{
    StyleOptionTab option;
    tab->initStyleOption(&option);
    return tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
}

// A point on the tab's text, away from its close button.
QPoint onText(AbstractTab *tab)
{
    return QPoint(qMax(4, closeArea(tab).left() / 3), tab->height() / 2);
}

int documentOf(const QObject *page)
{
    return page ? page->property("document").toInt() : -1;
}

enum Closing
{
    ByCtrlF4,
    ByMouse,
    ByRemovingPage,
    ByDeletingPage
};

enum Order
{
    CurrentFirst,
    BackgroundFirst,
    Alternating,
    AfterSwitching
};

// The customer workspace: a main window around an edge frame of documents,
// with the window's own commands on Alt+D and Alt+A. A document the user
// closes is deleted, as the application made it.
struct Workspace
{
    QMainWindow window;
    NavigationEdgeFrame *frame = new NavigationEdgeFrame;
    QList<QPointer<QWidget>> pages;
    int deletes = 0;
    int archives = 0;

    explicit Workspace(int documents)
    {
        window.setCentralWidget(frame);
        auto *remove = new QAction(QStringLiteral("Delete"), &window);
        remove->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
        window.addAction(remove);
        QObject::connect(remove, &QAction::triggered, &window, [this] { ++deletes; });
        auto *archive = new QAction(QStringLiteral("Archive"), &window);
        archive->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
        window.addAction(archive);
        QObject::connect(archive, &QAction::triggered, &window, [this] { ++archives; });
        for (int i = 0; i < documents; ++i)
            frame->navigateTo(makePage(i), documentTitle(i), QIcon(), Orvane::NoTransition);
        QObject::connect(frame, &NavigationEdgeFrame::pageClosed, frame, [](QWidget *page) { delete page; });
        // Every tab in view, so that the mouse reaches each close button.
        int width = 300;
        for (int i = 0; i < bar()->count(); ++i)
            width += bar()->tabAt(i)->sizeHint().width();
        window.resize(qMax(900, width), 560);
    }
    ~Workspace()
    {
        for (const QPointer<QWidget> &page : std::as_const(pages))
            delete page.data();
    }
    NavigationTabBar *bar() const { return frame->tabBar(); }
    // A document the application opens; it deletes it when it is closed.
    QWidget *makePage(int number)
    {
        auto *page = new QLabel(QStringLiteral("Customer file %1").arg(number + 1));
        page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->setProperty("document", number);
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, documentColour(number));
        page->setPalette(palette);
        pages.append(page);
        return page;
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// What the user sees and can do after a step: the current tab's page alone
// on screen, filling the page area, with its title; each tab reading its
// title as written and holding no Alt shortcut; the window's commands
// answering their keys.
void checkWorkspace(Workspace &w, int remaining)
{
    NavigationTabBar *bar = w.bar();
    QCOMPARE(bar->count(), remaining);
    for (int i = 0; i < bar->count(); ++i) {
        const AbstractTab *tab = bar->tabAt(i);
        const int number = documentOf(tab->object());
        QVERIFY2(number >= 0, "a tab without its document");
        QCOMPARE(readsAs(tab->text()), documentTitle(number));
        QVERIFY2(QKeySequence::mnemonic(tab->text()).isEmpty(), qPrintable(tab->text()));
    }
    finishAnimations(&w.window);
    if (remaining == 0) {
        QCOMPARE(w.frame->page(), nullptr);
    } else {
        const AbstractTab *current = bar->currentTab();
        QVERIFY2(current, "no current tab while documents are open");
        auto *page = qobject_cast<QWidget *>(current->object());
        const int number = documentOf(page);
        QVERIFY2(w.frame->page() == page,
                 qPrintable(QStringLiteral("the current tab is %1, the frame shows %2")
                                .arg(documentTitle(number))
                                .arg(w.frame->page() ? documentTitle(documentOf(w.frame->page())) : QStringLiteral("nothing"))));
        QCOMPARE(w.frame->title(), documentTitle(number));
        QVERIFY(page->isVisible());
        const QRect area(0, bar->height(), w.frame->width(), w.frame->height() - bar->height());
        QCOMPARE(page->geometry(), area);
        const QImage image = w.window.grab().toImage();
        QCOMPARE(QColor(image.pixel(w.frame->mapTo(&w.window, area.center()))), QColor(documentColour(number)));
        for (const QPointer<QWidget> &other : std::as_const(w.pages)) {
            if (other && other != page)
                QVERIFY2(!other->isVisible(), qPrintable(documentTitle(documentOf(other))));
        }
    }
    const int deletes = w.deletes;
    const int archives = w.archives;
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w.window;
    QTest::keyClick(target, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.window, Qt::Key_A,
                    Qt::AltModifier);
    QCOMPARE(w.deletes, deletes + 1);
    QCOMPARE(w.archives, archives + 1);
}

// The user switches to the neighbouring tab and back three times, by keys
// on the focused tab.
void switchBackAndForth(Workspace &w)
{
    NavigationTabBar *bar = w.bar();
    AbstractTab *tab = bar->currentTab();
    QVERIFY(tab);
    tab->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tab->hasFocus());
    const bool first = bar->currentIndex() == 0;
    for (int i = 0; i < 3; ++i) {
        for (const Qt::Key key : { first ? Qt::Key_Right : Qt::Key_Left, first ? Qt::Key_Left : Qt::Key_Right }) {
            QTest::keyClick(QApplication::focusWidget(), key);
            finishAnimations(&w.window);
        }
    }
    QCOMPARE(bar->currentTab(), tab);
}

int pickTab(const NavigationTabBar *bar, Order order, int step)
{
    const int current = qMax(0, bar->currentIndex());
    const int last = bar->count() - 1;
    if (last == 0)
        return 0;
    switch (order) {
    case BackgroundFirst:
        return current == 0 ? 1 : 0;
    case Alternating:
        if (step % 2 == 0)
            return current;
        return current == last ? 0 : last;
    case CurrentFirst:
    case AfterSwitching:
        break;
    }
    return current;
}

void closeTab(Workspace &w, int index, Closing how)
{
    AbstractTab *tab = w.bar()->tabAt(index);
    QVERIFY(tab);
    QPointer<QWidget> page = qobject_cast<QWidget *>(tab->object());
    QVERIFY(page);
    switch (how) {
    case ByCtrlF4:
        tab->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tab->hasFocus());
        QTest::keyClick(tab, Qt::Key_F4, Qt::ControlModifier);
        break;
    case ByMouse: {
        const QRect close = closeArea(tab);
        QVERIFY2(tab->visibleRegion().contains(close), "the close button is out of view");
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          tab->mapTo(&w.window, close.center()));
        break;
    }
    case ByRemovingPage:
        w.frame->removePage(page);
        QVERIFY(page);
        delete page.data();
        break;
    case ByDeletingPage:
        delete page.data();
        break;
    }
    // The document is gone, whoever closed it.
    QVERIFY(page.isNull());
}

// A tab strip of the suite's own, not the edge frame's: its tab letters stay.
class LetterBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;

protected:
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override
    {
        auto *tab = new AbstractTab(this, icon, text);
        tab->setObject(object);
        return tab;
    }
    void paintTabBarBase(QPainter *, const QStyleOptionTabBarBase *) override {}
};

} // namespace

class tst_NavigationClosing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void closingDocuments_data();
    void closingDocuments();
    void currentTabShowsItsPage_data();
    void currentTabShowsItsPage();
    void refusedChangeKeepsTheShownTab_data();
    void refusedChangeKeepsTheShownTab();
    void titlesReadAsWritten_data();
    void titlesReadAsWritten();
    void otherTabBarsKeepTheirLetters();
    void stripForApplications_data();
    void stripForApplications();
};

void tst_NavigationClosing::init()
{
    failOnUnexpectedWarnings();
}

void tst_NavigationClosing::closingDocuments_data()
{
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("order");
    const struct
    {
        const char *name;
        Closing how;
    } ways[] = {
        { "Ctrl+F4", ByCtrlF4 },
        { "close button", ByMouse },
        { "application removes the page", ByRemovingPage },
        { "application deletes the page", ByDeletingPage },
    };
    const struct
    {
        const char *name;
        Order order;
    } orders[] = {
        { "current first", CurrentFirst },
        { "background first", BackgroundFirst },
        { "alternating", Alternating },
        { "current first after switching back and forth", AfterSwitching },
    };
    for (const int documents : { 1, 2, 4, 7, 12 }) {
        for (const auto &way : ways) {
            for (const auto &order : orders) {
                // One document has one order.
                if (documents == 1 && order.order != CurrentFirst)
                    continue;
                QTest::addRow("%d documents, %s, %s", documents, way.name, order.name)
                    << documents << int(way.how) << int(order.order);
            }
        }
    }
}

void tst_NavigationClosing::closingDocuments()
{
    QFETCH(int, documents);
    QFETCH(int, how);
    QFETCH(int, order);
    Workspace w(documents);
    QVERIFY(w.show());
    checkWorkspace(w, documents);
    if (QTest::currentTestFailed())
        return;
    for (int step = 0; step < documents; ++step) {
        // Switching fills the history with two pages, so that it soon
        // holds none of the documents left.
        if (order == AfterSwitching && step == 0 && w.bar()->count() > 1) {
            switchBackAndForth(w);
            if (QTest::currentTestFailed())
                return;
        }
        const int index = pickTab(w.bar(), Order(order), step);
        const QString closing = readsAs(w.bar()->tabAt(index)->text());
        closeTab(w, index, Closing(how));
        if (QTest::currentTestFailed()) {
            qInfo("while closing %s", qPrintable(closing));
            return;
        }
        checkWorkspace(w, documents - step - 1);
        if (QTest::currentTestFailed()) {
            qInfo("after closing %s, step %d", qPrintable(closing), step + 1);
            return;
        }
    }
}

void tst_NavigationClosing::currentTabShowsItsPage_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("click") << 0;
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

// The application arranged the strip quietly (signals blocked), so the
// current tab is not the page shown: choosing that tab shows its page.
void tst_NavigationClosing::currentTabShowsItsPage()
{
    QFETCH(int, key);
    Workspace w(3);
    QVERIFY(w.show());
    NavigationTabBar *bar = w.bar();
    {
        const QSignalBlocker blocker(bar);
        bar->setCurrentIndex(0);
    }
    QCOMPARE(w.frame->page(), w.pages.at(2).data());
    AbstractTab *tab = bar->tabAt(0);
    if (key == 0) {
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tab->mapTo(&w.window, onText(tab)));
    } else {
        tab->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tab->hasFocus());
        QTest::keyClick(tab, Qt::Key(key));
    }
    QCOMPARE(w.frame->page(), w.pages.at(0).data());
    checkWorkspace(w, 3);
}

void tst_NavigationClosing::refusedChangeKeepsTheShownTab_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("closesShown");
    QTest::newRow("click on another tab") << false << false;
    QTest::newRow("arrow key") << true << false;
    QTest::newRow("click, the shown document closed meanwhile") << false << true;
}

// The application refuses to leave the document shown: the strip stays on
// its tab. One that closes the shown document while it refuses leaves the
// tab the user chose, and its page shows, also with a history of one page.
void tst_NavigationClosing::refusedChangeKeepsTheShownTab()
{
    QFETCH(bool, byKey);
    QFETCH(bool, closesShown);
    Workspace w(3);
    QVERIFY(w.show());
    NavigationTabBar *bar = w.bar();
    int refused = 0;
    if (closesShown)
        w.frame->setHistorySize(1);
    connect(w.frame, &NavigationFrame::aboutToBeNavigated, w.frame, [&](QWidget *, bool &cancel) {
        cancel = true;
        if (++refused == 1 && closesShown) {
            QWidget *shown = w.frame->page();
            w.frame->removePage(shown);
            delete shown;
        }
    });
    if (byKey) {
        AbstractTab *tab = bar->currentTab();
        tab->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tab->hasFocus());
        QTest::keyClick(tab, Qt::Key_Left);
    } else {
        AbstractTab *tab = bar->tabAt(0);
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tab->mapTo(&w.window, onText(tab)));
    }
    QCOMPARE(refused, 1);
    if (closesShown) {
        QCOMPARE(w.frame->page(), w.pages.at(0).data());
        QCOMPARE(bar->currentIndex(), 0);
        checkWorkspace(w, 2);
        return;
    }
    QCOMPARE(w.frame->page(), w.pages.at(2).data());
    QCOMPARE(bar->currentIndex(), 2);
    checkWorkspace(w, 3);
}

void tst_NavigationClosing::titlesReadAsWritten_data()
{
    QTest::addColumn<QString>("title");
    for (const char *title : { "Birch & Co", "R&D plan", "Smith && Sons", "&", "Trailing &", "&&&", "Q&A & more",
                               "&Dunn" })
        QTest::newRow(title) << QString::fromLatin1(title);
}

// A title with "&" in an edge view: the tab, the header, the frame and its
// history give it as written, also once the page is shown again, and the
// window keeps its Alt+D.
void tst_NavigationClosing::titlesReadAsWritten()
{
    QFETCH(QString, title);
    QMainWindow window;
    auto *view = new NavigationEdgeView;
    window.setCentralWidget(view);
    int deletes = 0;
    auto *remove = new QAction(QStringLiteral("Delete"), &window);
    remove->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    window.addAction(remove);
    connect(remove, &QAction::triggered, &window, [&deletes] { ++deletes; });
    window.resize(1200, 600);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NavigationEdgeFrame *frame = view->frame();
    auto *page = new QLabel(QStringLiteral("Document"));
    auto *other = new QLabel(QStringLiteral("Other"));
    frame->navigateTo(page, title, QIcon(), Orvane::NoTransition);
    frame->navigateTo(other, QStringLiteral("Other"), QIcon(), Orvane::NoTransition);
    NavigationTabBar *bar = frame->tabBar();
    QCOMPARE(bar->count(), 2);
    NavigationTab *tab = bar->navigationTabAt(0);
    QVERIFY(tab);
    QCOMPARE(tab->title(), title);
    QCOMPARE(readsAs(tab->text()), title);
    StyleOptionTab option;
    tab->initStyleOption(&option);
    QCOMPARE(readsAs(option.text), title);
    QVERIFY(QKeySequence::mnemonic(tab->text()).isEmpty());
    QCOMPARE(frame->history().first().title, title);
    // Alt+D is the window's.
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(deletes, 1);
    // Shown again by its tab: the header and the frame read it as written.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tab->mapTo(&window, onText(tab)));
    finishAnimations(&window);
    QCOMPARE(frame->page(), page);
    QCOMPARE(frame->title(), title);
    QCOMPARE(view->header()->displayedTitle(), title);
    QCOMPARE(bar->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(deletes, 2);
    // Renamed and shown again from elsewhere: its tab, the header and the
    // frame follow the new title alike.
    const QString renamed = title + QStringLiteral(" (saved as)");
    frame->navigateTo(other, QStringLiteral("Other"), QIcon(), Orvane::NoTransition);
    frame->navigateTo(page, renamed, QIcon(), Orvane::NoTransition);
    finishAnimations(&window);
    QCOMPARE(frame->page(), page);
    QCOMPARE(frame->title(), renamed);
    QCOMPARE(view->header()->displayedTitle(), renamed);
    QCOMPARE(bar->count(), 2);
    QCOMPARE(bar->currentIndex(), 0);
    QCOMPARE(tab->title(), renamed);
    QCOMPARE(tab->pageTitle(), renamed);
    QVERIFY(QKeySequence::mnemonic(tab->text()).isEmpty());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(deletes, 3);
    frame->clear();
    delete page;
    delete other;
}

// Another strip of the suite beside the edge frame keeps its tab letters:
// Alt with the letter chooses the tab, while the documents' titles take none.
void tst_NavigationClosing::otherTabBarsKeepTheirLetters()
{
    Workspace w(3);
    auto *side = new QWidget;
    auto *layout = new QVBoxLayout(side);
    auto *letters = new LetterBar;
    letters->addTab(QStringLiteral("&Mail"));
    letters->addTab(QStringLiteral("&Notes"));
    letters->addTab(QStringLiteral("&Quotes"));
    layout->addWidget(letters);
    layout->addWidget(w.window.takeCentralWidget());
    w.window.setCentralWidget(side);
    QVERIFY(w.show());
    QCOMPARE(letters->currentIndex(), 0);
    QTest::keyClick(&w.window, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(letters->currentIndex(), 1);
    QTest::keyClick(&w.window, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(letters->currentIndex(), 2);
    QCOMPARE(readsAs(letters->tabAt(2)->text()), QStringLiteral("Quotes"));
    // The documents are untouched by the letters, and the window's keys fire.
    QCOMPARE(w.frame->page(), w.pages.at(2).data());
    checkWorkspace(w, 3);
}

namespace {

// The ways the current tab of the strip changes, or stays.
enum StripRoute
{
    NavigateToNew,
    NavigateToOpen,
    NavigateToShown,
    NavigateToRenamed,
    Back,
    Forward,
    CloseCurrentByCtrlF4,
    CloseCurrentByButton,
    CloseCurrentBySlot,
    CloseBackgroundByCtrlF4,
    RemoveCurrentPage,
    RemoveBackgroundPage,
    DeleteCurrentPage,
    ClickTab,
    KeyToTab,
    ClearFrame
};

} // namespace

void tst_NavigationClosing::stripForApplications_data()
{
    QTest::addColumn<int>("route");
    // The document whose tab is current after the change, -1 for none.
    QTest::addColumn<int>("document");
    // The number of open documents after it.
    QTest::addColumn<int>("remaining");
    QTest::newRow("navigateTo a new page") << int(NavigateToNew) << 4 << 5;
    QTest::newRow("navigateTo a page with a tab") << int(NavigateToOpen) << 1 << 4;
    QTest::newRow("navigateTo the page shown") << int(NavigateToShown) << 3 << 4;
    QTest::newRow("navigateTo a page with a tab, renamed") << int(NavigateToRenamed) << 1 << 4;
    QTest::newRow("back") << int(Back) << 2 << 4;
    QTest::newRow("forward") << int(Forward) << 3 << 4;
    QTest::newRow("current closed by Ctrl+F4") << int(CloseCurrentByCtrlF4) << 2 << 3;
    QTest::newRow("current closed by its close button") << int(CloseCurrentByButton) << 2 << 3;
    QTest::newRow("current closed by the closePage slot") << int(CloseCurrentBySlot) << 2 << 3;
    QTest::newRow("tab before the current closed by Ctrl+F4") << int(CloseBackgroundByCtrlF4) << 3 << 3;
    QTest::newRow("current page removed") << int(RemoveCurrentPage) << 2 << 3;
    QTest::newRow("page before the current removed") << int(RemoveBackgroundPage) << 3 << 3;
    QTest::newRow("current page deleted") << int(DeleteCurrentPage) << 2 << 3;
    QTest::newRow("click on a tab") << int(ClickTab) << 1 << 4;
    QTest::newRow("arrow key on the current tab") << int(KeyToTab) << 2 << 4;
    QTest::newRow("frame cleared") << int(ClearFrame) << -1 << 0;
}

// An application reads the strip through the frame's public type: count,
// current index, its change, and the tabs' titles. Each change of the current
// tab, whatever made it, is told once, with the new index, when the frame
// already shows that tab's page; telling it makes no navigation of its own.
void tst_NavigationClosing::stripForApplications()
{
    QFETCH(int, route);
    QFETCH(int, document);
    QFETCH(int, remaining);
    Workspace w(4);
    QVERIFY(w.show());
    NavigationTabBar *bar = w.frame->tabBar();
    QCOMPARE(bar->count(), 4);
    QCOMPARE(bar->currentIndex(), 3);
    for (int i = 0; i < bar->count(); ++i)
        QCOMPARE(bar->navigationTabAt(i)->title(), documentTitle(i));
    QCOMPARE(bar->navigationTabAt(4), nullptr);
    if (route == Forward) {
        w.frame->back();
        finishAnimations(&w.window);
        QCOMPARE(bar->currentIndex(), 2);
    }
    const QPointer<QWidget> before = qobject_cast<QWidget *>(bar->currentTab()->object());

    struct Told
    {
        int index;
        bool stripAgrees;
        bool frameAgrees;
    };
    QList<Told> told;
    connect(bar, &AbstractTabBar::currentChanged, &w.window, [&](int index) {
        const AbstractTab *tab = bar->tabAt(index);
        QWidget *page = tab ? qobject_cast<QWidget *>(tab->object()) : nullptr;
        told.append({ index, bar->currentIndex() == index, w.frame->page() == page });
    });
    QSignalSpy navigated(w.frame, &NavigationFrame::navigated);

    switch (StripRoute(route)) {
    case NavigateToNew:
        w.frame->navigateTo(w.makePage(4), documentTitle(4), QIcon(), Orvane::NoTransition);
        break;
    case NavigateToOpen:
        w.frame->navigateTo(w.pages.at(1), documentTitle(1), QIcon(), Orvane::NoTransition);
        break;
    case NavigateToShown:
        w.frame->navigateTo(w.pages.at(3), documentTitle(3), QIcon(), Orvane::NoTransition);
        break;
    case NavigateToRenamed:
        w.frame->navigateTo(w.pages.at(1), QStringLiteral("Renamed"), QIcon(), Orvane::NoTransition);
        break;
    case Back:
        w.frame->back();
        break;
    case Forward:
        w.frame->forward();
        break;
    case CloseCurrentByCtrlF4:
        closeTab(w, 3, ByCtrlF4);
        break;
    case CloseCurrentByButton:
        closeTab(w, 3, ByMouse);
        break;
    case CloseCurrentBySlot: {
        QPointer<QWidget> page = w.pages.at(3).data();
        QVERIFY(QMetaObject::invokeMethod(w.frame, "closePage", Q_ARG(int, 3)));
        QVERIFY(page.isNull());
        break;
    }
    case CloseBackgroundByCtrlF4:
        closeTab(w, 0, ByCtrlF4);
        break;
    case RemoveCurrentPage:
        closeTab(w, 3, ByRemovingPage);
        break;
    case RemoveBackgroundPage:
        closeTab(w, 0, ByRemovingPage);
        break;
    case DeleteCurrentPage:
        closeTab(w, 3, ByDeletingPage);
        break;
    case ClickTab: {
        AbstractTab *tab = bar->tabAt(1);
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tab->mapTo(&w.window, onText(tab)));
        break;
    }
    case KeyToTab: {
        AbstractTab *tab = bar->currentTab();
        tab->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tab->hasFocus());
        QTest::keyClick(tab, Qt::Key_Left);
        break;
    }
    case ClearFrame:
        w.frame->clear();
        break;
    }
    if (QTest::currentTestFailed())
        return;
    finishAnimations(&w.window);

    QCOMPARE(bar->count(), remaining);
    QWidget *now = bar->currentTab() ? qobject_cast<QWidget *>(bar->currentTab()->object()) : nullptr;
    QCOMPARE(documentOf(now), document);
    const bool changes = now != before || route == CloseBackgroundByCtrlF4 || route == RemoveBackgroundPage;
    // A change made inside a page's destruction is told once it is over.
    QTRY_COMPARE(told.size(), changes ? 1 : 0);
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), changes ? 1 : 0);
    if (changes) {
        QCOMPARE(told.first().index, bar->currentIndex());
        QVERIFY2(told.first().stripAgrees, "told before the strip made the tab current");
        QVERIFY2(told.first().frameAgrees, "told before the frame showed the tab's page");
    }
    // The frame showed the page once, or not at all: telling the change made
    // it navigate no further.
    QCOMPARE(navigated.count(), now != before ? 1 : 0);
    if (route == NavigateToRenamed) {
        QCOMPARE(w.frame->title(), QStringLiteral("Renamed"));
        QCOMPARE(bar->navigationTabAt(bar->currentIndex())->title(), QStringLiteral("Renamed"));
        return;
    }
    checkWorkspace(w, remaining);
}

QTEST_MAIN(tst_NavigationClosing)
#include "tst_navigationclosing.moc"
