// Auto-hidden panels: the strip of tabs along an edge, sliding the group out
// and back, the hover delay, the slide-out window's size limits and docking
// back.
#include "docktesthelpers.h"

#include "dockautohidelayoutpanel_p.h"
#include "dockautohidewindow.h"
#include "dockautohidewindow_p.h"
#include "dockpaneloptions.h"
#include "docktitlebar.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>

namespace {

// Each test body builds one of these on its stack. The constructor shows the host but runs no
// event loop, so what depends on a posted layout is polled with QTRY_VERIFY in the tests.
struct Fixture
{
    explicit Fixture(bool animate = false)
    {
        manager = new DockPanelManager(&host);
        // Animation is off by default, so showPanel() or a tab click reaches its end state before
        // it returns and a test can compare geometry on the next line.
        manager->options().setAutoHideAnimationEnabled(animate);
        host.resize(900, 600);
        host.show();
    }
    // The body runs before the host member is destroyed, so the manager goes while the widget it
    // was built on is still alive.
    ~Fixture() { delete manager; }

    // With a target, the area is relative to that panel: InsideDockPanelArea tabs the new panel
    // with it, and the two are then pinned as one group. The text edit gives the panel a widget
    // that takes the keyboard, which the focus test relies on.
    DockWidgetPanel *add(const QString &caption, Orvane::DockPanelArea area, DockPanelBase *target = nullptr)
    {
        DockWidgetPanel *panel = manager->addDockPanel(caption, QSize(200, 200), area, target);
        panel->setWidget(new QTextEdit);
        return panel;
    }

    // Sides count from 1 in the order left, right, top, bottom, and the array from 0: side(3)
    // reads slot 2, the top strip. Valid indexes are 1 to 4.
    DockAutoHideLayoutPanel *side(int index) const { return manager->orv_d().layoutEngine->autoHidePanels[index - 1]; }

    QWidget host;
    DockPanelManager *manager = nullptr;
};

QStringList tabs(const QTabBar *bar)
{
    QStringList result;
    for (int i = 0; i < bar->count(); ++i)
        result.append(bar->tabText(i));
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot named like a test with _data added
// fills the table for that test, which then runs once per row, and init() runs before every one of
// these runs.
class tst_DockAutoHide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void emptyPanelLeavesTheAreaAlone();
    void stripHoldsOneTabPerPanel();
    void clickSlidesOutAndBack();
    void animatedSlideEndsWhereItShould();
    void hoverOpensAfterTheDelay_data();
    void hoverOpensAfterTheDelay();
    void windowSizeLimits();
    void windowTakesTheGroupsSize_data();
    void windowTakesTheGroupsSize();
    void topStripPushesSideStripsDown();
    void docksBack();
    void closedPanelLeavesTheStrip_data();
    void closedPanelLeavesTheStrip();
    void hoverLeavesTheKeyboardWhereTheUserTypes_data();
    void hoverLeavesTheKeyboardWhereTheUserTypes();
};

// Offscreen top-level windows cannot pass size hints on; any other warning fails.
void tst_DockAutoHide::init()
{
    // The ^ ties the lookahead to the start of the message: a warning that begins with the size
    // hint text does not match and passes, any other matches and fails the test. Qt Test drops the
    // setting after each test function, hence init().
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_DockAutoHide::emptyPanelLeavesTheAreaAlone()
{
    Fixture f;
    auto *side = new DockAutoHideLayoutPanel(f.manager->orv_d().layoutEngine);
    side->setParent(&f.host);
    side->setSide(2);
    // The area starts at 10,10 and not at the origin, so a result that lost the offset would
    // differ as well as one that lost a band.
    QRect area(10, 10, 400, 300);
    const QRect rest = side->layoutSideBar(area);
    QCOMPARE(rest, QRect(10, 10, 400, 300));
    // A child widget is hidden until something shows it, so this fails if layoutSideBar() shows an
    // empty strip.
    QVERIFY(side->isHidden());
}

// A and B share a tabbed group while C has its own below them, so pinning a takes B along without
// a call for it: two groups, three tabs. C goes to the left strip too, as it was docked under a in
// the left column.
void tst_DockAutoHide::stripHoldsOneTabPerPanel()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    f.add(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *c = f.add(QStringLiteral("C"), Orvane::BottomDockPanelArea, a);
    f.manager->setDockPanelAutoHide(a, true);
    f.manager->setDockPanelAutoHide(c, true);
    QVERIFY(a->isAutoHide() && c->isAutoHide());
    DockAutoHideLayoutPanel *left = f.side(1);
    QVERIFY(left != nullptr);
    QCOMPARE(left->side(), 1);
    QCOMPARE(left->childCount(), 2);
    QCOMPARE(tabs(left->sideBar()), QStringList() << "A" << "B" << "C");
    // The shape names the edge opposite to the strip's own: East for the left strip, South for the
    // top one, so the rounded ends of the tabs face the docked area.
    QCOMPARE(left->sideBar()->shape(), QTabBar::RoundedEast);
    // The strip takes its band at the left edge; the docked tree the rest.
    QTRY_VERIFY(left->isVisible());
    // Read after the strip is visible, when the layout has given it its band. With no top strip
    // the band starts at 0,0 and spans the host's full height, and the docked tree begins at x =
    // t.
    const int t = left->barThickness();
    QVERIFY(t > 0);
    QCOMPARE(left->geometry(), QRect(0, 0, t, f.host.height()));
    QCOMPARE(f.manager->layoutPanel()->geometry().left(), t);
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[V[T[],T[]],C]"));
    DOCK_CHECK(*f.manager);
}

void tst_DockAutoHide::clickSlidesOutAndBack()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = f.add(QStringLiteral("B"), Orvane::RightDockPanelArea);
    f.manager->setDockPanelAutoHide(a, true);
    f.manager->setDockPanelAutoHide(b, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    DockAutoHideLayoutPanel *right = f.side(2);
    QVERIFY(left != nullptr && right != nullptr);
    Q_EMIT left->sideBar()->tabBarClicked(0);
    DockAutoHideWindow *window = left->slideWindow();
    QCOMPARE(window->group(), a->parentPanel());
    QVERIFY(window->isVisible());
    // Being a child of the layout panel, the window has its geometry in that panel's coordinates:
    // left 0 is the edge of the docked area, beside the strip and not on top of it.
    QCOMPARE(window->parentWidget(), f.manager->layoutPanel());
    QCOMPARE(window->geometry(), window->targetGeometry());
    QCOMPARE(window->geometry().left(), 0);
    QTRY_VERIFY(a->isVisible());
    DOCK_CHECK(*f.manager);
    // Another edge's tab swaps at once.
    Q_EMIT right->sideBar()->tabBarClicked(0);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->group(), nullptr);
    QVERIFY(right->slideWindow()->isVisible());
    // Its own tab again slides it back in.
    Q_EMIT right->sideBar()->tabBarClicked(0);
    QVERIFY(!right->slideWindow()->isVisible());
    QCOMPARE(right->slideWindow()->group(), nullptr);
    // Released, the group is handed back to the strip as its child, where it waits for the next
    // click.
    QCOMPARE(b->parentPanel()->parentWidget(), right);
    DOCK_CHECK(*f.manager);
}

void tst_DockAutoHide::animatedSlideEndsWhereItShould()
{
    Fixture f(true);
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    f.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    Q_EMIT left->sideBar()->tabBarClicked(0);
    DockAutoHideWindow *window = left->slideWindow();
    QVariantAnimation *animation = window->orv_d().animation;
    QVERIFY(window->isAnimating());
    QCOMPARE(animation->duration(), f.manager->options().autoHideAnimationDuration());
    // Collapsed just outside the left side, then fully shown.
    QCOMPARE(animation->startValue().toRect().right(), window->targetGeometry().left() - 1);
    // QRect::right() is inclusive: with a target starting at x = 0 the start rectangle ends at -1,
    // so none of the window shows at first. Setting the time to the full duration ends the slide
    // without waiting for it.
    animation->setCurrentTime(animation->duration());
    QCOMPARE(window->geometry(), window->targetGeometry());
    // Sliding back releases the group when the slide ends.
    window->hideGroup(true);
    QVERIFY(window->isAnimating());
    animation->setCurrentTime(animation->duration());
    QCOMPARE(window->group(), nullptr);
    QVERIFY(!window->isVisible());
}

void tst_DockAutoHide::hoverOpensAfterTheDelay_data()
{
    QTest::addColumn<bool>("hoverShow");
    QTest::addColumn<bool>("leave");
    QTest::newRow("hover show") << true << false;
    QTest::newRow("hover show, left before the delay") << true << true;
    QTest::newRow("no hover show") << false << false;
}

void tst_DockAutoHide::hoverOpensAfterTheDelay()
{
    QFETCH(bool, hoverShow);
    QFETCH(bool, leave);
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    if (hoverShow)
        a->setFeatures(a->features() | DockWidgetPanel::DockPanelHoverShow);
    f.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    QTRY_VERIFY(left->isVisible());
    QTabBar *bar = left->sideBar();
    const QPoint over = bar->tabRect(0).center();
    QElapsedTimer clock;
    clock.start();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(bar->mapToGlobal(over)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent() delivers at once, so the timer's state can be read on the next line: it runs
    // only for a panel with the hover feature.
    QApplication::sendEvent(bar, &move);
    QCOMPARE(left->orv_d().hoverTimer.isActive(), hoverShow);
    if (leave) {
        QEvent leaving(QEvent::Leave);
        QApplication::sendEvent(bar, &leaving);
        QVERIFY(!left->orv_d().hoverTimer.isActive());
    }
    if (hoverShow && !leave) {
        // 250 ms less 5 % is 237.5, and elapsed() counts whole milliseconds, hence the bound of
        // 237 below.
        QTRY_VERIFY(left->slideWindow()->group() != nullptr);
        // The delay is 250 ms on a coarse timer, which may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 237, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(left->slideWindow()->group(), a->parentPanel());
    } else {
        QTest::qWait(400); // nothing may open: the delay has passed
        // Reads the private pointer because slideWindow() can hand out a window before anything
        // was shown, as in windowSizeLimits(); here no window at all also counts as nothing
        // opened.
        QVERIFY(left->orv_d().slideWindow == nullptr || left->orv_d().slideWindow->group() == nullptr);
    }
}

// The window never leaves less than the minimum extent and a splitter free
// on the far side, and never shrinks below the panel's minimum.
void tst_DockAutoHide::windowSizeLimits()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // Set on the content before pinning, it has to carry through to the group: with a dock size of
    // only 10 the window must still come out at 150 plus the splitter or wider.
    a->widget()->setMinimumWidth(150);
    f.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    auto *group = qobject_cast<DockLayoutPanel *>(a->parentPanel());
    DockAutoHideWindow *window = left->slideWindow();
    const int sw = window->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, window);
    const int margin = f.manager->orv_d().minimumPanelExtent;

    // Far wider than the 900 pixel host, so the size shown is the upper limit's. Besides leaving
    // the margin, it must stay above half the root, which catches a limit that cuts too much.
    group->orv_d().dockSize = QSize(50000, 300);
    left->showPanel(a, false);
    const int rootWidth = f.manager->layoutPanel()->width();
    QVERIFY(window->targetGeometry().width() <= rootWidth - margin);
    QVERIFY(window->targetGeometry().width() > rootWidth / 2);
    left->closeSlideWindow(false);

    group->orv_d().dockSize = QSize(10, 300);
    left->showPanel(a, false);
    QVERIFY(window->targetGeometry().width() >= a->minimumSizeHint().width() + sw);
    QVERIFY(window->targetGeometry().width() >= 150 + sw);
}

void tst_DockAutoHide::windowTakesTheGroupsSize_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("side");
    QTest::newRow("left") << int(Orvane::LeftDockPanelArea) << 1;
    QTest::newRow("right") << int(Orvane::RightDockPanelArea) << 2;
    QTest::newRow("top") << int(Orvane::TopDockPanelArea) << 3;
    QTest::newRow("bottom") << int(Orvane::BottomDockPanelArea) << 4;
}

// The slide-out window is as wide (or high) as the group's dock size and
// the splitter strip, not a pixel more, and lies against its edge.
void tst_DockAutoHide::windowTakesTheGroupsSize()
{
    QFETCH(int, area);
    QFETCH(int, side);
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::DockPanelArea(area));
    f.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = f.side(side);
    QVERIFY(strip != nullptr);
    auto *group = qobject_cast<DockLayoutPanel *>(a->parentPanel());
    // Width and height differ so that a swap of the two shows: 180 counts on the left and right,
    // 140 at the top and bottom. The size is set before showPanel(), which works out the target
    // from it.
    group->orv_d().dockSize = QSize(180, 140);
    strip->showPanel(a, false);
    DockAutoHideWindow *window = strip->slideWindow();
    const int sw = window->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, window);
    const QRect root(QPoint(0, 0), f.manager->layoutPanel()->size());
    const QRect r = window->targetGeometry();
    switch (side) {
    case 1:
        QCOMPARE(r, QRect(root.left(), root.top(), 180 + sw, root.height()));
        break;
    case 2:
        // right() is one less than the width, so 1 is added back. With a root 800 wide and a
        // splitter of 4, the window starts at 800 - 184 = 616 and ends at 799, flush with the
        // edge.
        QCOMPARE(r, QRect(root.right() + 1 - (180 + sw), root.top(), 180 + sw, root.height()));
        break;
    case 3:
        QCOMPARE(r, QRect(root.left(), root.top(), root.width(), 140 + sw));
        break;
    default:
        QCOMPARE(r, QRect(root.left(), root.bottom() + 1 - (140 + sw), root.width(), 140 + sw));
        break;
    }
    QCOMPARE(window->geometry(), r);
}

void tst_DockAutoHide::topStripPushesSideStripsDown()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *t = f.add(QStringLiteral("T"), Orvane::TopDockPanelArea);
    f.manager->setDockPanelAutoHide(a, true);
    f.manager->setDockPanelAutoHide(t, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    DockAutoHideLayoutPanel *top = f.side(3);
    QVERIFY(left != nullptr && top != nullptr);
    QCOMPARE(top->sideBar()->shape(), QTabBar::RoundedSouth);
    QTRY_VERIFY(left->isVisible() && top->isVisible());
    // Where the two strips meet, neither bar uses the corner: the left one's tabs start one top
    // thickness down, and the top strip starts one left thickness in.
    QCOMPARE(left->sideBar()->y(), top->barThickness());
    QCOMPARE(top->geometry().left(), left->barThickness());
}

// Unpinned while its group is slid out, so docking back has to take the group out of the window
// and not just out of the strip.
void tst_DockAutoHide::docksBack()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    f.add(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    auto *home = a->parentPanel();
    const QString before = DockTest::dump(*f.manager);
    f.manager->setDockPanelAutoHide(a, true);
    Q_EMIT f.side(1)->sideBar()->tabBarClicked(0);
    f.manager->setDockPanelAutoHide(a, false);
    QVERIFY(!a->isAutoHide());
    QCOMPARE(a->parentPanel(), home);
    QCOMPARE(DockTest::dump(*f.manager).remove(QLatin1Char('*')), QString(before).remove(QLatin1Char('*')));
    QVERIFY(f.side(1)->isEmpty());
    DOCK_CHECK(*f.manager);
}

void tst_DockAutoHide::closedPanelLeavesTheStrip_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("closeDockPanel") << "manager";
    QTest::newRow("closeDockPanel while it is slid out") << "manager, slid out";
    QTest::newRow("its close button in the slide-out") << "close button";
}

// Two panels tabbed together and auto-hidden, one closed: its tab leaves the
// strip, the other's tab still slides its panel out, and the closed one
// shown again comes back to the strip.
void tst_DockAutoHide::closedPanelLeavesTheStrip()
{
    QFETCH(QString, how);
    Fixture f;
    DockWidgetPanel *inbox = f.add(QStringLiteral("Inbox"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *drafts = f.add(QStringLiteral("Drafts"), Orvane::InsideDockPanelArea, inbox);
    f.manager->setDockPanelAutoHide(inbox, true);
    DockAutoHideLayoutPanel *left = f.side(1);
    QVERIFY(left != nullptr);
    QTabBar *strip = left->sideBar();
    QCOMPARE(tabs(strip), QStringList() << "Inbox" << "Drafts");
    if (how != QLatin1String("manager")) {
        Q_EMIT strip->tabBarClicked(1);
        QCOMPARE(left->slideWindow()->group(), drafts->parentPanel());
        QTRY_VERIFY(drafts->isVisible());
    }
    if (how == QLatin1String("close button")) {
        auto *title = qobject_cast<DockTitleBar *>(drafts->titleBar());
        QVERIFY(title != nullptr);
        Q_EMIT title->closeClicked();
    } else {
        f.manager->closeDockPanel(drafts);
    }
    QVERIFY(drafts->isClosed());
    QCOMPARE(tabs(strip), QStringList() << "Inbox");
    DOCK_CHECK(*f.manager);
    // The tab left shows the panel it names.
    left->closeSlideWindow(false);
    // The slide-out was closed just above, since a click on the tab of a group that is out slides
    // it back in. Index 0 must lead to Inbox's own group.
    Q_EMIT strip->tabBarClicked(0);
    QCOMPARE(left->slideWindow()->group(), inbox->parentPanel());
    QTRY_VERIFY(inbox->isVisible());
    left->closeSlideWindow(false);
    // Shown again, the closed panel goes back to its docked place.
    f.manager->showDockPanel(drafts, false);
    QVERIFY(!drafts->isAutoHide());
    QCOMPARE(tabs(strip), QStringList() << "Inbox");
    DOCK_CHECK(*f.manager);
    // A panel that joins the pinned group gets its tab.
    DockWidgetPanel *sent = f.add(QStringLiteral("Sent"), Orvane::InsideDockPanelArea, inbox);
    // Added inside Inbox, which is pinned, Sent is pinned with it without a setDockPanelAutoHide()
    // call.
    QCOMPARE(tabs(strip), QStringList() << "Inbox" << "Sent");
    DOCK_CHECK(*f.manager);
}

void tst_DockAutoHide::hoverLeavesTheKeyboardWhereTheUserTypes_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("the pointer leaves") << "leave";
    QTest::newRow("a click into the panel") << "click";
    QTest::newRow("shown from the keyboard") << "keyboard";
}

// A letter is typed in the central editor; the pointer rests on a pinned
// panel's tab with hover show on, and the panel slides out. The typing goes
// on landing in the letter, and the panel slides back once the pointer left
// it; a click into it, or showing it from the keyboard, gives it the focus.
void tst_DockAutoHide::hoverLeavesTheKeyboardWhereTheUserTypes()
{
    QFETCH(QString, then);
    Fixture f;
    auto *letter = new QTextEdit;
    f.manager->setCentralWidget(letter);
    DockWidgetPanel *contacts = f.add(QStringLiteral("Contacts"), Orvane::LeftDockPanelArea);
    contacts->setFeatures(contacts->features() | DockWidgetPanel::DockPanelHoverShow);
    f.manager->setDockPanelAutoHide(contacts, true);
    f.host.activateWindow();
    // An application's focus widget lies in its active window, so the host has to be active before
    // the editor can take the focus and the keys.
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    letter->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), letter);
    // With a null widget, keyClicks() types into whatever has the focus. The text therefore shows
    // where the keyboard really is, here and in the two later calls.
    QTest::keyClicks(nullptr, QStringLiteral("Dear Anna, "));
    QCOMPARE(letter->toPlainText(), QStringLiteral("Dear Anna, "));

    DockAutoHideLayoutPanel *left = f.side(1);
    QTRY_VERIFY(left->isVisible());
    QTabBar *strip = left->sideBar();
    const QPoint over = strip->tabRect(0).center();
    QCursor::setPos(strip->mapToGlobal(over));
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(strip->mapToGlobal(over)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    DockAutoHideWindow *window = left->slideWindow();
    QTRY_COMPARE(window->group(), contacts->parentPanel());
    QTRY_VERIFY(contacts->isVisible());
    QTest::keyClicks(nullptr, QStringLiteral("thank you"));
    QCOMPARE(letter->toPlainText(), QStringLiteral("Dear Anna, thank you"));
    QCOMPARE(QApplication::focusWidget(), letter);

    if (then == QLatin1String("leave")) {
        // Away from the strip and the panel, it slides back.
        QCursor::setPos(f.host.mapToGlobal(QPoint(f.host.width() - 20, f.host.height() / 2)));
        // The cursor went to (880, 300) in the 900 by 600 host, at the far side from the left
        // strip and its panel. The close waits on a timer, so the empty window is polled for.
        QEvent leaving(QEvent::Leave);
        QApplication::sendEvent(strip, &leaving);
        QTRY_COMPARE(window->group(), nullptr);
        QVERIFY(!contacts->isVisible());
        QCOMPARE(QApplication::focusWidget(), letter);
    } else {
        if (then == QLatin1String("click"))
            QTest::mouseClick(contacts->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        else
            f.manager->showDockPanel(contacts, true);
        QTRY_VERIFY(contacts->isAncestorOf(QApplication::focusWidget()));
        // With the keyboard in it, the panel stays out.
        QVERIFY(!window->orv_d().closeTimer.isActive());
        QCOMPARE(window->group(), contacts->parentPanel());
        QTest::keyClicks(nullptr, QStringLiteral("Anna"));
        QCOMPARE(qobject_cast<QTextEdit *>(contacts->widget())->toPlainText(), QStringLiteral("Anna"));
        QCOMPARE(letter->toPlainText(), QStringLiteral("Dear Anna, thank you"));
    }
    DOCK_CHECK(*f.manager);
}

QTEST_MAIN(tst_DockAutoHide)
#include "tst_dockautohide.moc"
