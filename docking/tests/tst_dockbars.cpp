/*
 * Tests the dock bars end to end: how a manager adopts, places, floats and releases tool bars, how
 * the sites around the central area arrange them, and how a bar's own layout copes with hidden
 * items and too little room. A test gets a fresh 800 x 600 host widget with a manager on it, adds
 * bars, forces the layout and compares positions, parents and the string from rows(). In that
 * string a bar closes each row and a space parts the bars inside one, so "|" stands for an empty
 * site. Tests of the inner layout use a bar without a manager, and the overflow test builds a
 * whole DockMainWindow. Where the code finishes its work from the event loop, the tests wait with
 * the QTRY macros; elsewhere they compare at once.
 */
#include "dockbartesthelpers.h"
#include "dockmainwindow.h"
#include "dockmainwindowlayout.h"
#include "docktitlebar.h"
#include "docktoolbarlayout_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyleOptionToolBar>

using namespace DockBarTest;

// Qt Test runs each private slot as a test of its own, except init, cleanup and those ending in
// _data, which fill the table for the slot of the same name. init and cleanup run around every row
// of such a table too, so no bar or area carries over from one row to the next.
class tst_DockBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void areaNeedsManagerAndKnownValue();
    void captionRules();
    void orientationTurnsFloatingWindow();
    void adoptionAndAreas();
    void generatedIdsAndWarnings();
    void removeAndAdoptAgain();
    void insertNextToBar_data();
    void insertNextToBar();
    void deletedBarLeavesManager();
    void hitTestMargin_data();
    void hitTestMargin();
    void siteRows_data();
    void siteRows();
    void hiddenBarsTakeNoRoom();
    void sitesFrameTheCentralArea();
    void layoutSkipsEmptyItems();
    void customizeEntries();
    void buttonSizeFollowsItsAction();
    void customizeMenuHidesButtonsAndStaysOpen();
    void widgetOverflowDisablesExtension();
    void overflowButtonOffersTheHiddenCommands_data();
    void overflowButtonOffersTheHiddenCommands();
    void tooSmallKeepsGeometry();
    void dragStartsPastDistance();
    void dragFloatsAndDocksBack();
    void otherButtonsAreSwallowed();
    void contextMenuListsToolBars();
    void contextMenuNamesBarsMadeByName();
    void floatingCloseHidesTheBar_data();
    void floatingCloseHidesTheBar();
    void floatFromCodeMakesAWindow();
    void floatingWindowTakesTheBarsNameAndPlace();

private:
    // Both pointers are set by init and are valid only until cleanup. A test that deletes the
    // manager itself has to clear m_manager, as site() dereferences it unchecked.
    QWidget *m_host = nullptr;
    DockBarManager *m_manager = nullptr;
    // Takes a plain int so that areas from data tables can be passed without a cast.
    DockBarSite *site(int area) const { return m_manager->orv_d().site(area); }
    // Runs a pending layout pass at once instead of waiting for the event loop, so geometry can be
    // compared on the next line. Call it after inserting or moving a bar and before reading
    // positions.
    void relayout() { m_host->layout()->activate(); }
};

void tst_DockBars::init()
{
    m_host = new QWidget;
    m_host->resize(800, 600);
    m_manager = new DockBarManager(m_host);
    m_host->show();
    // Coordinates are mapped to the screen and visibility is checked in many tests, so the host
    // has to be on screen before a test starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_DockBars::cleanup()
{
    // Only the host is deleted here. A test that has already deleted the manager therefore causes
    // no second deletion.
    delete m_host;
    m_host = nullptr;
    m_manager = nullptr;
}

void tst_DockBars::areaNeedsManagerAndKnownValue()
{
    // Without a manager there is no site to move to, so the call is refused and the bar keeps
    // reporting the top area it starts with.
    DockToolBar loose;
    QVERIFY(!loose.setDockBarArea(Orvane::LeftDockBarArea));
    QCOMPARE(loose.dockBarArea(), Orvane::TopDockBarArea);

    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Edit"), Orvane::LeftDockBarArea);
    QVERIFY(bar != nullptr);
    // 0, 6 and 7 are not accepted as areas. A refused value must leave the bar where it was, not
    // half moved.
    for (int value : {0, 6, 7}) {
        QVERIFY(!bar->setDockBarArea(static_cast<Orvane::DockBarArea>(value)));
        QCOMPARE(bar->dockBarArea(), Orvane::LeftDockBarArea);
    }
    // The orientation follows the area: vertical on the left, horizontal at the bottom, without a
    // call to setOrientation.
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QVERIFY(bar->setDockBarArea(Orvane::BottomDockBarArea));
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->parentWidget(), site(Orvane::BottomDockBarArea));
    // The old site must drop its row when the last bar in it moves away, or an empty row would
    // stay behind.
    QCOMPARE(rows(site(Orvane::LeftDockBarArea)), QStringLiteral("|"));
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::captionRules()
{
    // With neither a caption of its own nor a manager to borrow a title from, the caption is
    // empty.
    DockToolBar loose;
    QCOMPARE(loose.caption(), QString());

    DockToolBar *bar = m_manager->addToolBar(QString(), Orvane::TopDockBarArea);
    // The caption constructor argument counts as set, even when empty.
    QCOMPARE(bar->caption(), QString());
    // Made without a caption, this bar falls back on others: the host's window title first, and
    // the application name while that title is empty. The fallback is worked out on reading, so a
    // later change of the title shows up at once.
    auto *unset = new DockToolBar;
    QVERIFY(m_manager->insertDockBar(unset, Orvane::TopDockBarArea));
    m_host->setWindowTitle(QString());
    QCOMPARE(unset->caption(), QCoreApplication::applicationName());
    m_host->setWindowTitle(QStringLiteral("Editor"));
    QCOMPARE(unset->caption(), QStringLiteral("Editor"));
    // Setting an empty caption still counts as setting one and ends the fallback; otherwise
    // "Editor" would come back here.
    unset->setCaption(QString());
    QCOMPARE(unset->caption(), QString());
}

void tst_DockBars::orientationTurnsFloatingWindow()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Tools"), Orvane::LeftDockBarArea);
    bar->addAction(QStringLiteral("One"));
    bar->addAction(QStringLiteral("Two"));
    // The signal lives on the private object, so the spy watches that and not the bar.
    QSignalSpy spy(DockToolBarPrivate::get(bar), &DockBarBasePrivate::orientationChanged);
    // The bar is already vertical from its left area, and setting the same orientation again must
    // stay silent.
    bar->setOrientation(Qt::Vertical);
    QCOMPARE(spy.count(), 0);

    // The window is filled by hand here, without changing the bar's area, so that only the effect
    // of the orientation on the window is tested.
    DockBarWindow *window = DockToolBarPrivate::get(bar)->floatingWindow();
    window->setBar(bar);
    window->show();
    window->adjustSize();
    window->move(300, 200);
    const QRect old = window->geometry();
    bar->setOrientation(Qt::Horizontal);
    QCOMPARE(spy.count(), 1);
    const QRect now = window->geometry();
    // The point halfway down the old left edge becomes the middle of the new top edge. For
    // example, a 30 x 80 window at (300, 200) that turns into 80 x 30 lands at (300 - 40, 200 +
    // 40) = (260, 240).
    QCOMPARE(now.topLeft(), QPoint(old.left() - now.width() / 2, old.top() + old.height() / 2));
    QVERIFY(now.width() > now.height());
}

void tst_DockBars::adoptionAndAreas()
{
    DockToolBar *floating = m_manager->addToolBar(QStringLiteral("Float"), Orvane::FloatingDockBarArea);
    QVERIFY(floating != nullptr);
    QCOMPARE(floating->dockBarArea(), Orvane::FloatingDockBarArea);
    // Added floating, the bar is shown in a window of its own.
    QVERIFY(DockToolBarPrivate::get(floating)->barWindow() != nullptr);
    QCOMPARE(floating->parentWidget(), DockToolBarPrivate::get(floating)->barWindow());
    QCOMPARE(m_manager->dockBarCount(), 1);
    // Deleting a bar is enough to take it off the manager's list; no removeDockBar is needed
    // first.
    delete floating;
    QCOMPARE(m_manager->dockBarCount(), 0);

    // An area outside the known ones yields no bar at all, and the count shows that nothing was
    // left registered by the failed call.
    for (int area : {0, 6}) {
        QCOMPARE(m_manager->addToolBar(QStringLiteral("Bad"), static_cast<Orvane::DockBarArea>(area)), nullptr);
        QCOMPARE(m_manager->dockBarCount(), 0);
    }
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Top"), Orvane::TopDockBarArea);
    // A bar that already has a manager cannot be inserted again. It has to be moved with
    // setDockBarArea, and the refused call leaves its area alone.
    QVERIFY(!m_manager->insertDockBar(bar, Orvane::LeftDockBarArea));
    QCOMPARE(bar->dockBarArea(), Orvane::TopDockBarArea);
    QVERIFY(!m_manager->insertDockBar(nullptr, Orvane::LeftDockBarArea));
    QCOMPARE(m_manager->toolBars(), QList<DockToolBar *>{bar});
    QCOMPARE(m_manager->dockBarAt(0), bar);
    // An index past the end gives null, so callers can probe without checking the count.
    QCOMPARE(m_manager->dockBarAt(1), nullptr);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::generatedIdsAndWarnings()
{
    DockToolBar *a = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    DockToolBar *b = m_manager->addToolBar(QStringLiteral("B"), Orvane::TopDockBarArea);
    DockToolBar *named = m_manager->addToolBar(QStringLiteral("C"), Orvane::TopDockBarArea);
    named->setId(QStringLiteral("mine"));
    // Bars without an id get consecutive numbers in the order they were added, and an id set by
    // hand is kept. The numbers start above 2000, so if a gets 2001, b gets 2002.
    m_manager->orv_d().assignMissingIds();
    bool okA = false;
    bool okB = false;
    const int first = a->id().toInt(&okA);
    QVERIFY(okA);
    QCOMPARE(b->id().toInt(&okB), first + 1);
    QVERIFY(okB);
    QVERIFY(first > 2000);
    QCOMPARE(named->id(), QStringLiteral("mine"));

    // Now b and named share one id, while a still has its own number, so a single warning is due.
    b->setId(QStringLiteral("mine"));
    // ignoreMessage has to come before the call that warns. It also makes the test fail if the
    // message never arrives, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg,
                         "orvCheckUniqueName() - DockBarBase object name is not unique. Name repeat is found.");
    m_manager->orv_d().orvCheckUniqueName();
    // Clearing a's id adds the warning about an empty name to the one about the repeat, so the
    // next check must give both.
    a->setId(QString());
    QTest::ignoreMessage(QtWarningMsg, "orvCheckUniqueName() - DockBarBase object name is empty.");
    QTest::ignoreMessage(QtWarningMsg,
                         "orvCheckUniqueName() - DockBarBase object name is not unique. Name repeat is found.");
    m_manager->orv_d().orvCheckUniqueName();
    // Of two bars with the same id the one added first is found, here b before named. An empty id
    // finds nothing, although a has exactly that id.
    QCOMPARE(m_manager->orv_d().findBar(QStringLiteral("mine")), b);
    QCOMPARE(m_manager->orv_d().findBar(QString()), nullptr);
}

void tst_DockBars::removeAndAdoptAgain()
{
    DockToolBar *a = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    DockToolBar *b = m_manager->addToolBar(QStringLiteral("B"), Orvane::TopDockBarArea);
    a->setId(QStringLiteral("A"));
    b->setId(QStringLiteral("B"));
    // Inserted by area alone, each bar opens a row of its own.
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|A|B|"));
    // Removal hides the bar and cuts its link to the manager but does not delete it, so the
    // pointer can be used further and the bar adopted again.
    m_manager->removeDockBar(a);
    QVERIFY(a->isHidden());
    QCOMPARE(DockBarBasePrivate::get(a)->barManager, nullptr);
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|B|"));
    // An unmanaged bar refuses a new area just like one that never had a manager; insertDockBar is
    // the way back in.
    QVERIFY(!a->setDockBarArea(Orvane::LeftDockBarArea));
    QVERIFY(m_manager->insertDockBar(a, Orvane::LeftDockBarArea));
    QCOMPARE(rows(site(Orvane::LeftDockBarArea)), QStringLiteral("|A|"));
    DOCKBAR_CHECK(m_manager);

    // Clearing treats the bars as removeDockBar does: they are hidden and stay alive, and the
    // sites lose their rows.
    m_manager->clearDockBars();
    QCOMPARE(m_manager->dockBarCount(), 0);
    QVERIFY(a->isHidden() && b->isHidden());
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|"));
    QCOMPARE(rows(site(Orvane::LeftDockBarArea)), QStringLiteral("|"));
}

void tst_DockBars::insertNextToBar_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("expectedRows");
    // In a left site a "row" runs from top to bottom, so a bar below another one is still in the
    // same row and gives the same string as in the top site.
    QTest::newRow("left site: below") << int(Orvane::LeftDockBarArea) << QStringLiteral("|B A|");
    QTest::newRow("top site: to the right") << int(Orvane::TopDockBarArea) << QStringLiteral("|B A|");
}

void tst_DockBars::insertNextToBar()
{
    QFETCH(int, area);
    QFETCH(QString, expectedRows);
    auto *before = new FixedBar(QStringLiteral("A"), QSize(120, 24));
    QVERIFY(m_manager->insertDockBar(before, static_cast<Orvane::DockBarArea>(area)));
    relayout();
    auto *bar = new FixedBar(QStringLiteral("B"), QSize(120, 24));
    // In this overload the bar already docked comes first and the new one second. The new bar
    // takes over the area and the row of the first.
    m_manager->insertDockBar(before, bar);
    relayout();
    QCOMPARE(bar->dockBarArea(), static_cast<Orvane::DockBarArea>(area));
    // Placed next to a bar, the new bar leads the row's order.
    QCOMPARE(rows(site(area)), expectedRows);
    // QRect's bottom() and right() name the last pixel inside: a 24 px high bar at y 0 has
    // bottom() 23, so a neighbour starting at 24 passes. The other coordinate must be equal, which
    // proves that both share one row.
    if (area == Orvane::LeftDockBarArea) {
        QCOMPARE(bar->x(), before->x());
        QVERIFY(bar->y() >= before->geometry().bottom());
    } else {
        QCOMPARE(bar->y(), before->y());
        QVERIFY(bar->x() >= before->geometry().right());
    }
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::deletedBarLeavesManager()
{
    auto *a = new FixedBar(QStringLiteral("A"), QSize(100, 24));
    auto *b = new FixedBar(QStringLiteral("B"), QSize(100, 24));
    QVERIFY(m_manager->insertDockBar(a, Orvane::TopDockBarArea));
    QVERIFY(m_manager->insertDockBar(b, Orvane::TopDockBarArea));
    delete a;
    QCOMPARE(m_manager->dockBarCount(), 1);
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|B|"));
    relayout();
    // The second row moves up into the place of the deleted one; without that b would still be at
    // y 24.
    QCOMPARE(b->y(), 0);
    // A manager deleted before its bars leaves them unmanaged, not dangling.
    delete m_manager;
    m_manager = nullptr;
    QCOMPARE(DockBarBasePrivate::get(b)->barManager, nullptr);
    QVERIFY(!b->setDockBarArea(Orvane::LeftDockBarArea));
    // Nothing is compared after this. The resize makes the host lay itself out once more with the
    // manager gone, which must work without reaching for it.
    m_host->resize(700, 500);
    m_host->layout()->activate();
}

void tst_DockBars::hitTestMargin_data()
{
    QTest::addColumn<int>("above");
    QTest::addColumn<bool>("docks");
    // 19 and 20 are the two sides of the limit: an empty site has no height to aim at, so it also
    // catches points up to 19 px outside its edge.
    QTest::newRow("19 px above the empty top site") << 19 << true;
    QTest::newRow("20 px above") << 20 << false;
    QTest::newRow("on the edge") << 0 << true;
}

void tst_DockBars::hitTestMargin()
{
    QFETCH(int, above);
    QFETCH(bool, docks);
    relayout();
    // x 400 is the middle of the 800 px host, far from the left and right sites, so only the
    // distance to the top site decides.
    const QPoint global = m_host->mapToGlobal(QPoint(400, site(Orvane::TopDockBarArea)->y() - above));
    DockBarSite *hit = m_manager->orv_d().siteAt(global, nullptr);
    // A miss may be null or some other site; the test only asks whether the top site was hit.
    QCOMPARE(hit == site(Orvane::TopDockBarArea), docks);
}

void tst_DockBars::siteRows_data()
{
    QTest::addColumn<QList<int>>("dropX");
    QTest::addColumn<QList<int>>("dropY");
    QTest::addColumn<QString>("expectedRows");
    QTest::addColumn<QList<QPoint>>("expectedPos");
    QTest::addColumn<int>("siteHeight");

    // Bars are 300 x 24 in an 800 px top site; an x of -1 appends a new row,
    // any other drop gives the target's left edge and vertical centre.
    QTest::newRow("new rows") << QList<int>{-1, -1} << QList<int>{-1, -1} << QStringLiteral("|A|B|")
                              << QList<QPoint>{{0, 0}, {0, 24}} << 48;
    // B's centre, 12, is inside A's line, which covers 0 to 23, so B joins that row. B is listed
    // first although it stands to the right: the string gives the bar placed last first, not the
    // order from left to right.
    QTest::newRow("first in a row") << QList<int>{-1, 300} << QList<int>{-1, 12} << QStringLiteral("|B A|")
                                    << QList<QPoint>{{0, 0}, {300, 0}} << 24;
    // A centre above the site opens a new row before the first. B keeps its x of 300 there and A
    // moves down to 24.
    QTest::newRow("above the first row") << QList<int>{-1, 300} << QList<int>{-1, -30}
                                         << QStringLiteral("|B|A|") << QList<QPoint>{{0, 24}, {300, 0}} << 48;
    // A and B fill the lines from 0 and from 24. A centre of 24 hits the very first line of B's
    // row, which means "between the rows", not "into B's row". C gets its own row at 24 and B
    // moves to 48, so the site is 3 x 24 = 72 high.
    QTest::newRow("on the row's first line") << QList<int>{-1, -1, 100} << QList<int>{-1, -1, 24}
                                             << QStringLiteral("|A|C|B|")
                                             << QList<QPoint>{{0, 0}, {0, 48}, {100, 24}} << 72;
    // A stands at 300 and B lands on 200 to 499. The dropped bar keeps its place, so A moves right
    // to 500 and ends exactly at 800, which still fits on one line.
    QTest::newRow("overlap pushes the neighbour")
        << QList<int>{300, 200} << QList<int>{12, 12} << QStringLiteral("|B A|")
        << QList<QPoint>{{500, 0}, {200, 0}} << 24;
    // B at 0 pushes A to 300, then C at 0 pushes B to 300. A would now run from 600 to 900, past
    // the 800 px, so it wraps to x 0 on a second line. It still belongs to the same row, hence one
    // group in the string but a height of 48.
    QTest::newRow("squeeze then wrap") << QList<int>{-1, 0, 0} << QList<int>{-1, 12, 12}
                                       << QStringLiteral("|C B A|")
                                       << QList<QPoint>{{0, 24}, {300, 0}, {0, 0}} << 48;
}

void tst_DockBars::siteRows()
{
    QFETCH(QList<int>, dropX);
    QFETCH(QList<int>, dropY);
    QFETCH(QString, expectedRows);
    QFETCH(QList<QPoint>, expectedPos);
    QFETCH(int, siteHeight);
    DockBarSite *top = site(Orvane::TopDockBarArea);
    QList<FixedBar *> bars;
    for (int i = 0; i < dropX.size(); ++i) {
        // Names the bars A, B, C in the order they are made, which is what the expected strings
        // refer to.
        auto *bar = new FixedBar(QString(QChar(u'A' + i)), QSize(300, 24));
        bars.append(bar);
        // The bar always enters in a new row at the end first; a drop then moves it from there, as
        // it would a bar that is already docked.
        QVERIFY(m_manager->insertDockBar(bar, Orvane::TopDockBarArea));
        relayout();
        // A drop names the left edge and the vertical centre of the target.
        if (dropX.at(i) >= 0) {
            const QPoint at = top->mapToGlobal(QPoint(dropX.at(i), dropY.at(i) - (bar->hint.height() - 1) / 2));
            const QRect target(at, bar->hint);
            top->placeBar(bar, &target);
            relayout();
        }
    }
    QCOMPARE(rows(top), expectedRows);
    for (int i = 0; i < bars.size(); ++i)
        QCOMPARE(bars.at(i)->pos(), expectedPos.at(i));
    QCOMPARE(top->height(), siteHeight);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::hiddenBarsTakeNoRoom()
{
    auto *a = new FixedBar(QStringLiteral("A"), QSize(1000, 24));
    QVERIFY(m_manager->insertDockBar(a, Orvane::TopDockBarArea));
    a->show();
    relayout();
    DockBarSite *top = site(Orvane::TopDockBarArea);
    // Longer than the site: squeezed into it, never wrapped.
    QCOMPARE(a->pos(), QPoint(0, 0));
    QVERIFY(a->width() < 1000);
    // The hint is capped at the site's 800 px and does not ask for the bar's 1000.
    QCOMPARE(top->sizeHint(), QSize(800, 24));
    // The bar stays in the site while hidden, but the site's hint drops to nothing, so no empty
    // strip is left.
    a->hide();
    QCOMPARE(top->sizeHint(), QSize(0, 0));
}

void tst_DockBars::sitesFrameTheCentralArea()
{
    auto *central = new QWidget;
    m_manager->setCentralWidget(central);
    QCOMPARE(m_manager->centralWidget(), central);
    // The layout shows its new widget from the event loop.
    QTRY_VERIFY(central->isVisible());
    relayout();
    // Sites without bars take no space, so the central widget has the whole host.
    QCOMPARE(central->geometry(), QRect(0, 0, 800, 600));
    auto *top = new FixedBar(QStringLiteral("T"), QSize(200, 30));
    auto *left = new FixedBar(QStringLiteral("L"), QSize(40, 200));
    QVERIFY(m_manager->insertDockBar(top, Orvane::TopDockBarArea));
    QVERIFY(m_manager->insertDockBar(left, Orvane::LeftDockBarArea));
    top->show();
    left->show();
    relayout();
    // The top bar takes 30 px of height and the left one 40 px of width, which leaves 800 - 40 =
    // 760 by 600 - 30 = 570, starting at (40, 30).
    QCOMPARE(central->geometry(), QRect(40, 30, 760, 570));
    // The left site begins below the top one, so the top site owns the corner.
    QCOMPARE(site(Orvane::LeftDockBarArea)->geometry().top(), 30);
}

void tst_DockBars::layoutSkipsEmptyItems()
{
    // The items are, by index: separator 0, hidden action 1, separator 2, shown action 3. Only
    // index 3 may end up visible.
    DockToolBar bar;
    bar.addSeparator();
    QAction *hidden = bar.addAction(QStringLiteral("Hidden"));
    hidden->setVisible(false);
    bar.addSeparator();
    QAction *shown = bar.addAction(QStringLiteral("Shown"));
    bar.resize(bar.sizeHint());
    bar.show();
    bar.layout()->activate();
    auto *layout = qobject_cast<DockToolBarLayout *>(bar.layout());
    QVERIFY(layout != nullptr);
    // Leading separators and a separator after a hidden item take no room.
    const QMargins margins = layout->contentsMargins();
    QCOMPARE(bar.actionGeometry(shown).left(), margins.left());
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        QCOMPARE(widget->isVisible(), i == 3);
    }
    // actionAt has to be the inverse of actionGeometry for an action that is shown.
    QCOMPARE(bar.actionAt(bar.actionGeometry(shown).center()), shown);
    // A hidden action keeps its widget and its index in the layout; only the widget's visibility
    // changes.
    QCOMPARE(bar.widgetForAction(hidden), layout->itemAt(1)->widget());
    // Giving the bar as parent makes it the owner but does not add the action, so this is an
    // unknown action and has no geometry.
    QCOMPARE(bar.actionGeometry(new QAction(&bar)), QRect());
}

void tst_DockBars::customizeEntries()
{
    DockToolBar bar;
    bar.addAction(QString());
    QAction *hidden = new QAction(QStringLiteral("Gone"), &bar);
    hidden->setVisible(false);
    bar.addAction(hidden);
    bar.addSeparator();
    bar.addAction(QStringLiteral("Save"));
    auto *layout = qobject_cast<DockToolBarLayout *>(bar.layout());
    // Four items give three entries, since the separator gets none. An action without text is
    // listed as "Action", and a hidden action keeps an entry that is itself invisible.
    const QList<QAction *> entries = layout->customizeMenu()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Action"));
    QVERIFY(!entries.at(1)->isVisible());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Save"));
    QVERIFY(entries.at(2)->isChecked());
    QCOMPARE(layout->customizeMenu()->title(), QStringLiteral("Add or Remove Buttons"));
    // Removing an action takes its entry along.
    bar.removeAction(bar.actions().constLast());
    QCOMPARE(layout->customizeMenu()->actions().size(), 2);
}

void tst_DockBars::buttonSizeFollowsItsAction()
{
    DockToolBar bar;
    bar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *action = bar.addAction(QStringLiteral("Go"));
    bar.show();
    bar.resize(bar.sizeHint());
    bar.layout()->activate();
    QWidget *button = bar.widgetForAction(action);
    const int narrow = button->sizeHint().width();
    const QFontMetrics metrics(button->font());
    action->setText(QStringLiteral("Go somewhere far away"));
    const int wide = button->sizeHint().width();
    // The padding around the text is the same in both hints and cancels out, so the difference
    // must be exactly that of the two texts. The button's own font and the mnemonic flag are
    // needed for the two sides to agree.
    QCOMPARE(wide - narrow, metrics.size(Qt::TextShowMnemonic, QStringLiteral("Go somewhere far away")).width()
                                - metrics.size(Qt::TextShowMnemonic, QStringLiteral("Go")).width());
    // The bar asks again and grows with its button.
    QTRY_VERIFY(bar.sizeHint().width() >= wide);
    QFont bigger = button->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    // A change of font must also drop any size worked out earlier, just as a change of text does.
    button->setFont(bigger);
    QVERIFY(button->sizeHint().width() > wide);
}

void tst_DockBars::customizeMenuHidesButtonsAndStaysOpen()
{
    auto *bar = new FixedBar(QStringLiteral("A"), QSize());
    bar->hint = QSize();
    QAction *cut = bar->addAction(QStringLiteral("Cut"));
    bar->addAction(QStringLiteral("Copy"));
    QVERIFY(m_manager->insertDockBar(bar, Orvane::TopDockBarArea));
    bar->show();
    auto *layout = qobject_cast<DockToolBarLayout *>(bar->layout());
    // FixedBar reports the size stored in hint, so once the actions are in, the layout's real size
    // is copied there. Without this the bar would not get room for its buttons.
    bar->hint = layout->sizeHint();
    relayout();
    QWidget *cutButton = bar->widgetForAction(cut);
    QTRY_VERIFY(cutButton->isVisible());

    // The customize menu sits inside the menu of the customize button. Both are opened with popup,
    // which returns at once, and the inner one is marked active in the outer so that they behave
    // like a menu and its submenu.
    QMenu *outer = layout->customizeButton()->menu();
    QMenu *inner = layout->customizeMenu();
    outer->popup(m_host->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(outer));
    outer->setActiveAction(inner->menuAction());
    inner->popup(m_host->mapToGlobal(QPoint(60, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(inner));
    QAction *entry = inner->actions().first();
    const QPoint centre = inner->actionGeometry(entry).center();
    // The pointer moves onto the entry first, because the menu acts on its active entry when the
    // click arrives.
    QTest::mouseMove(inner, centre);
    QTRY_COMPARE(inner->activeAction(), entry);
    QTest::mouseClick(inner, Qt::LeftButton, {}, centre);
    // The click unchecks the entry and hides the button, yet both menus must stay open so that
    // several buttons can be switched in one go. A plain QMenu closes once an entry is triggered.
    QVERIFY(!entry->isChecked());
    QTRY_VERIFY(!cutButton->isVisible());
    QVERIFY(inner->isVisible());
    QVERIFY(outer->isVisible());
    inner->hide();
    outer->hide();
}

void tst_DockBars::widgetOverflowDisablesExtension()
{
    DockToolBar bar;
    bar.addAction(QStringLiteral("A"));
    QList<QLineEdit *> edits;
    for (int i = 0; i < 3; ++i) {
        auto *edit = new QLineEdit;
        edit->setMinimumWidth(120);
        edits.append(edit);
        bar.addWidget(edit);
    }
    bar.show();
    auto *layout = qobject_cast<DockToolBarLayout *>(bar.layout());
    QVERIFY(layout->usesPopupMenu());
    // 200 px less than the layout asks for, so the last edit no longer fits.
    const int fits = layout->sizeHint().width() - 200;
    bar.resize(fits, layout->sizeHint().height());
    layout->activate();
    QTRY_VERIFY(layout->extensionButton()->isVisible());
    // Embedded widgets are not offered in the popup menu. With only those left off, the button
    // still shows that something is missing but is disabled, as its menu would be empty.
    QVERIFY(!layout->extensionButton()->isEnabled());
    QVERIFY(layout->popupMenu()->actions().isEmpty());
    QVERIFY(!edits.last()->isVisible());

    // A plain action among the overflow enables the button and is offered.
    QAction *tail = bar.addAction(QStringLiteral("Tail"));
    layout->activate();
    QTRY_VERIFY(layout->extensionButton()->isEnabled());
    QVERIFY(layout->popupMenu()->actions().contains(tail));
}

void tst_DockBars::overflowButtonOffersTheHiddenCommands_data()
{
    QTest::addColumn<QString>("menuBar");
    // The bar made by addToolBar, or made a child of the window and then
    // inserted, as application code often does.
    QTest::addColumn<bool>("childOfWindow");
    // The width the window is narrowed to after it was shown at 1000 px.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("editsOnly");
    for (const bool child : { false, true }) {
        for (const char *menuBar : { "shown", "none", "hidden" }) {
            for (const int width : { 600, 420 })
                QTest::addRow("%s, menu bar %s, %d px", child ? "child of the window" : "addToolBar", menuBar, width)
                    << QString::fromLatin1(menuBar) << child << width << false;
        }
        // With this row each way of making the bar has 3 x 2 + 1 = 7 rows, 14 in total.
        QTest::addRow("%s, no menu bar, only line edits hidden", child ? "child of the window" : "addToolBar")
            << QStringLiteral("none") << child << 600 << true;
    }
}

// A window shown at 1000 px with a tool bar of twelve commands, which all
// show, is narrowed:
// the overflow button opens a menu of the commands the bar no longer shows,
// and choosing one runs it, whether the window has a menu bar or not. Where
// only line edits are left off, the button shows but offers nothing.
void tst_DockBars::overflowButtonOffersTheHiddenCommands()
{
    QFETCH(QString, menuBar);
    QFETCH(bool, childOfWindow);
    QFETCH(int, width);
    QFETCH(bool, editsOnly);
    DockMainWindow window;
    // For "none" the test never calls menuBar(), which keeps this case apart from a menu bar that
    // exists but is hidden.
    if (menuBar != QLatin1String("none")) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        if (menuBar == QLatin1String("hidden"))
            window.menuBar()->hide();
    }
    window.setCentralWidget(new QWidget);
    DockToolBar *bar = nullptr;
    if (childOfWindow) {
        bar = new DockToolBar(QStringLiteral("Message"), &window);
        QVERIFY(window.insertDockBar(bar, Orvane::TopDockBarArea));
    } else {
        bar = window.addToolBar(QStringLiteral("Message"), Orvane::TopDockBarArea);
    }
    QList<QAction *> commands;
    // With edits, two commands come first and six edits of at least 120 px follow. The edits need
    // 720 px or more, so at 600 px some are left off, while the commands at the front still fit.
    const int count = editsOnly ? 2 : 12;
    for (int i = 0; i < count; ++i) {
        QAction *action = bar->addAction(QStringLiteral("Task %1").arg(i + 1));
        action->setObjectName(QStringLiteral("task%1").arg(i + 1));
        commands.append(action);
    }
    if (editsOnly) {
        for (int i = 0; i < 6; ++i) {
            auto *edit = new QLineEdit;
            edit->setMinimumWidth(120);
            bar->addWidget(edit);
        }
    }
    window.resize(1000, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *layout = qobject_cast<DockToolBarLayout *>(bar->layout());
    QVERIFY(layout != nullptr);
    // At 1000 px every command shows.
    QTRY_VERIFY(bar->widgetForAction(commands.constLast())->isVisible());
    QVERIFY(!layout->extensionButton()->isVisible());
    window.resize(width, 400);
    QTRY_COMPARE(window.width(), width);
    QTRY_VERIFY(layout->extensionButton()->isVisible());
    // Collected from what the bar really shows, not from a fixed number, since button widths
    // depend on the style and the font.
    QList<QAction *> hidden;
    for (QAction *action : std::as_const(commands)) {
        QWidget *button = bar->widgetForAction(action);
        if (button == nullptr || !button->isVisible())
            hidden.append(action);
    }
    // Only edits are left off here, so there is no menu to open and the case ends with the
    // disabled button.
    if (editsOnly) {
        QVERIFY(hidden.isEmpty());
        QTRY_VERIFY(!layout->extensionButton()->isEnabled());
        return;
    }
    QVERIFY(!hidden.isEmpty());
    // The button pops a menu up.
    QTRY_VERIFY(layout->extensionButton()->isEnabled() && layout->extensionButton()->menu() != nullptr);
    QCOMPARE(layout->extensionButton()->popupMode(), QToolButton::InstantPopup);

    // A click on the button opens the menu of the hidden commands; the last
    // of them is chosen from it.
    QAction *chosen = hidden.constLast();
    bool ran = false;
    connect(chosen, &QAction::triggered, this, [&ran] { ran = true; });
    QStringList offered;
    // A click on an InstantPopup button does not return until its menu closes, so code after the
    // click would be too late. The timer keeps firing inside the menu's own event loop, where it
    // reads the entries and makes the choice.
    QTimer menuShown;
    menuShown.setInterval(10);
    connect(&menuShown, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        // Stopped before the click, so a further tick cannot read the entries twice or choose
        // again.
        menuShown.stop();
        for (QAction *action : menu->actions())
            offered.append(action->text());
        const QRect entry = menu->actionGeometry(chosen);
        // An action missing from the menu has an invalid rectangle. The menu is then closed, so
        // that the click below returns and the comparison reports the failure instead of the test
        // hanging.
        if (entry.isValid())
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, entry.center());
        else
            menu->close();
    });
    menuShown.start();
    QTest::mouseClick(layout->extensionButton(), Qt::LeftButton);
    // If no menu ever opened, the timer is still running; it must not go off during the waiting
    // below.
    menuShown.stop();
    // Comparing the whole lists checks that the menu offers each hidden command once, in the bar's
    // order, and nothing besides.
    QStringList expected;
    for (QAction *action : std::as_const(hidden))
        expected.append(action->text());
    QCOMPARE(offered, expected);
    QTRY_VERIFY(ran);
}

void tst_DockBars::tooSmallKeepsGeometry()
{
    DockToolBar bar;
    QAction *action = bar.addAction(QStringLiteral("A"));
    bar.show();
    bar.resize(bar.sizeHint());
    auto *layout = qobject_cast<DockToolBarLayout *>(bar.layout());
    layout->activate();
    const QRect before = bar.actionGeometry(action);
    // A width of 2 px cannot hold anything, so the call returns false and must not have moved any
    // item by then. A layout that placed items first and found out later would fail the next
    // comparison.
    QVERIFY(!layout->layoutActions(QSize(2, bar.height())));
    QCOMPARE(bar.actionGeometry(action), before);
    // The customize button is placed even for a bar without actions.
    DockToolBar empty;
    empty.show();
    empty.resize(empty.sizeHint());
    empty.layout()->activate();
    auto *emptyLayout = qobject_cast<DockToolBarLayout *>(empty.layout());
    QVERIFY(emptyLayout->customizeButton()->isVisible());
    QVERIFY(!emptyLayout->customizeButton()->geometry().isEmpty());
    QVERIFY(!emptyLayout->extensionButton()->isVisible());
}

// Asks the style where the drag handle is, so the tests press in the right spot under any style.
// Movable is set because the style reserves a handle only for a movable bar, and the horizontal
// state is forced, so use this for horizontal bars only.
static QPoint handleCentre(DockToolBar *bar)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.state |= QStyle::State_Horizontal;
    option.features = QStyleOptionToolBar::Movable;
    return bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
}

void tst_DockBars::dragStartsPastDistance()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("One"));
    bar->show();
    relayout();
    const QPoint handle = handleCentre(bar);
    // Makes sure that the style's answer and the bar's own handle area agree; otherwise the press
    // below would test nothing.
    QVERIFY(DockToolBarPrivate::get(bar)->handleRect().contains(handle));
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    QCOMPARE(d->pressPoint, handle);
    const int distance = QApplication::startDragDistance();
    // The distance has to be exceeded, not just reached: with a drag distance of 10, a move of 10
    // px does nothing and one of 11 starts the drag.
    QTest::mouseMove(bar, handle + QPoint(distance, 0));
    QVERIFY(!d->dragging);
    QTest::mouseMove(bar, handle + QPoint(distance + 1, 0));
    QVERIFY(d->dragging);
    // The bar may have moved under the pointer once the drag began, so the release point is worked
    // out from the cursor anew.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(QCursor::pos()));
    QVERIFY(!d->dragging);
    // (-100, -100) stands for "no press" and must be restored, or a later move could be measured
    // against an old press.
    QCOMPARE(d->pressPoint, QPoint(-100, -100));
    QCOMPARE(bar->dockBarArea(), Orvane::TopDockBarArea);
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::dragFloatsAndDocksBack()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("One"));
    bar->show();
    relayout();
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    const QPoint handle = handleCentre(bar);
    // Events go to the bar, which grabs the mouse while it is dragged.
    auto moveTo = [bar](const QPoint &global) {
        QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    };
    auto release = [bar](const QPoint &global) {
        QMouseEvent up(QEvent::MouseButtonRelease, bar->mapFromGlobal(global), global, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &up);
    };
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    // The middle of the 800 x 600 host is far from every edge, so the bar leaves its site. This
    // happens during the move itself, before the release.
    const QPoint middle = m_host->mapToGlobal(QPoint(400, 300));
    moveTo(middle);
    QCOMPARE(bar->dockBarArea(), Orvane::FloatingDockBarArea);
    QVERIFY(d->barWindow() != nullptr);
    QCOMPARE(bar->parentWidget(), d->barWindow());
    QVERIFY(d->barWindow()->isVisible());
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|"));
    release(middle);
    QCOMPARE(bar->dockBarArea(), Orvane::FloatingDockBarArea);
    // The release stores where the window was left, so that the bar can float there again.
    QCOMPARE(d->floatRect, d->barWindow()->geometry());
    DOCKBAR_CHECK(m_manager);

    // A press in the window outside the bar drags at once; over the left
    // edge the bar docks, and the release lets the window go.
    QPointer<DockBarWindow> window = d->barWindow();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(d->dragging);
    // 5 px inside the host is close enough to the empty left site to dock, again while the button
    // is still down.
    const QPoint leftEdge = m_host->mapToGlobal(QPoint(5, 300));
    moveTo(leftEdge);
    QCOMPARE(bar->dockBarArea(), Orvane::LeftDockBarArea);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->parentWidget(), site(Orvane::LeftDockBarArea));
    release(leftEdge);
    QTRY_VERIFY(window.isNull());
    // rows() names bars by their id, which this test never sets, so the expected string is built
    // from whatever id the bar has.
    QCOMPARE(rows(site(Orvane::LeftDockBarArea)), QStringLiteral("|A|").replace(QLatin1Char('A'), bar->id()));
    DOCKBAR_CHECK(m_manager);
}

void tst_DockBars::otherButtonsAreSwallowed()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    bar->show();
    relayout();
    // A right press on the handle has to be reported as handled, but must not be recorded as the
    // start of a drag.
    QMouseEvent right(QEvent::MouseButtonPress, handleCentre(bar), bar->mapToGlobal(handleCentre(bar)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(bar, &right));
    QCOMPARE(DockToolBarPrivate::get(bar)->pressPoint, QPoint(-100, -100));
}

void tst_DockBars::contextMenuListsToolBars()
{
    DockToolBar *a = m_manager->addToolBar(QStringLiteral("A"), Orvane::TopDockBarArea);
    DockToolBar *b = m_manager->addToolBar(QStringLiteral("B"), Orvane::FloatingDockBarArea);
    a->setWindowTitle(QStringLiteral("Standard"));
    b->setWindowTitle(QStringLiteral("Drawing"));
    a->show();
    DockBarWindow *window = DockToolBarPrivate::get(b)->floatingWindow();
    window->setBar(b);
    // Hiding a floating bar hides its window as well, so no empty frame is left on the screen.
    b->setVisible(false);
    QVERIFY(window->isHidden());
    auto *layout = qobject_cast<DockMainWindowLayout *>(m_host->layout());
    QVERIFY(layout != nullptr);
    // The caller owns the menu, hence the unique_ptr. The entries follow the order in which the
    // bars were added and are checked for visible bars.
    std::unique_ptr<QMenu> menu(layout->createToolBarsContextMenu());
    QVERIFY(menu != nullptr);
    const QList<QAction *> entries = menu->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Standard"));
    QVERIFY(entries.at(0)->isChecked());
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Drawing"));
    QVERIFY(!entries.at(1)->isChecked());
    // Triggering the unchecked entry must bring back both the bar and the window around it.
    entries.at(1)->trigger();
    QVERIFY(b->isVisible());
    QVERIFY(window->isVisible());
}

void tst_DockBars::contextMenuNamesBarsMadeByName()
{
    m_manager->addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    DockToolBar *titled = m_manager->addToolBar(QStringLiteral("Build"), Orvane::TopDockBarArea);
    // A window title takes precedence over the name passed to addToolBar; the first bar has none
    // set and is listed by that name.
    titled->setWindowTitle(QStringLiteral("Build and Run"));
    auto *layout = qobject_cast<DockMainWindowLayout *>(m_host->layout());
    std::unique_ptr<QMenu> menu(layout->createToolBarsContextMenu());
    const QList<QAction *> entries = menu->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Standard"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Build and Run"));
}

void tst_DockBars::floatingCloseHidesTheBar_data()
{
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("title bar close button") << false;
    QTest::newRow("window frame") << true;
}

// Closing a floating bar's window hides the bar: the context menu, a saved
// layout and showing it again all agree.
void tst_DockBars::floatingCloseHidesTheBar()
{
    QFETCH(bool, byFrame);
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Draw"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("Line"));
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    DockBarWindow *window = DockToolBarPrivate::get(bar)->barWindow();
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    if (byFrame)
        QVERIFY(window->close());
    else
        Q_EMIT window->titleBar()->closeClicked();
    QVERIFY(window->isHidden());
    QVERIFY(bar->isHidden());
    auto *layout = qobject_cast<DockMainWindowLayout *>(m_host->layout());
    std::unique_ptr<QMenu> menu(layout->createToolBarsContextMenu());
    QVERIFY(!menu->actions().constFirst()->isChecked());
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    QVERIFY(m_manager->saveStateToDevice(&saved));
    // There is only one bar, so the saved state must say "False" and contain no "True" at all.
    QVERIFY(saved.data().contains("visible=\"False\""));
    QVERIFY(!saved.data().contains("visible=\"True\""));
    // Closing hid the window without deleting it: the same window pointer is used again below, and
    // the bar is still floating in it.
    menu->actions().constFirst()->trigger();
    QVERIFY(bar->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(bar->dockBarArea(), Orvane::FloatingDockBarArea);
}

// Floated from code, a bar is shown in a window of its own where it stood,
// as the user's drag leaves it; docked again, the window goes.
void tst_DockBars::floatFromCodeMakesAWindow()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Edit"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("Cut"));
    relayout();
    // Read before the bar floats, as afterwards its position belongs to the new window.
    const QPoint stood = bar->mapToGlobal(QPoint(0, 0));
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    QCOMPARE(bar->dockBarArea(), Orvane::FloatingDockBarArea);
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    QPointer<DockBarWindow> window = d->barWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(bar->parentWidget(), window.data());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(bar->isVisible());
    // A bar that has never floated has no stored place, so the window opens with its top left
    // corner where the bar stood.
    QCOMPARE(window->geometry().topLeft(), stood);
    QCOMPARE(d->floatRect, window->geometry());
    QCOMPARE(rows(site(Orvane::TopDockBarArea)), QStringLiteral("|"));
    DOCKBAR_CHECK(m_manager);
    // Floating again changes nothing; a hidden bar floats hidden.
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    QCOMPARE(d->barWindow(), window.data());
    DockToolBar *hidden = m_manager->addToolBar(QStringLiteral("Hidden"), Orvane::TopDockBarArea);
    // The hidden bar does get a window, but floating must not make either of them visible.
    hidden->hide();
    QVERIFY(hidden->setDockBarArea(Orvane::FloatingDockBarArea));
    QVERIFY(DockToolBarPrivate::get(hidden)->barWindow() != nullptr);
    QVERIFY(DockToolBarPrivate::get(hidden)->barWindow()->isHidden());
    QVERIFY(bar->setDockBarArea(Orvane::LeftDockBarArea));
    QCOMPARE(bar->parentWidget(), site(Orvane::LeftDockBarArea));
    // The window may be deleted at once or a little later, so being gone or being hidden are both
    // accepted.
    QVERIFY(window.isNull() || window->isHidden());
    DOCKBAR_CHECK(m_manager);
}

// The floating window is titled with the bar's name, which it follows, and a
// window moved by the application floats the bar there again.
void tst_DockBars::floatingWindowTakesTheBarsNameAndPlace()
{
    DockToolBar *bar = m_manager->addToolBar(QStringLiteral("Drawing"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("Line"));
    relayout();
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    DockBarWindow *window = d->barWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Drawing"));
    // Until a window title is set, the caption names the window, and a later change of it is
    // passed on. The window title set next takes over, and the window's own title bar shows the
    // same text.
    bar->setCaption(QStringLiteral("Shapes"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Shapes"));
    bar->setWindowTitle(QStringLiteral("Pens"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pens"));
    QCOMPARE(window->titleBar()->title(), QStringLiteral("Pens"));

    QTRY_VERIFY(window->isVisible());
    window->move(window->pos() + QPoint(37, 23));
    const QPoint moved = window->pos();
    // The move reaches floatRect through the event loop, hence the wait. Docking before that would
    // bring the bar back at the old place.
    QTRY_COMPARE(d->floatRect.topLeft(), moved);
    QVERIFY(bar->setDockBarArea(Orvane::TopDockBarArea));
    QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
    // The window is fetched again because docking may have done away with the first one. It opens
    // at the remembered place and not, as on a first float, where the bar was docked.
    QVERIFY(d->barWindow() != nullptr);
    QCOMPARE(d->barWindow()->pos(), moved);
    DOCKBAR_CHECK(m_manager);
}

// Supplies main() with an application object. The moc file has to be included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_DockBars)
#include "tst_dockbars.moc"
