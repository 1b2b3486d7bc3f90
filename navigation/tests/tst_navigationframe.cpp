// The page frame: history, veto, removal of pages and transitions.
#include "navigationtesthelpers.h"

#include "navigationedgeframe.h"
#include "navigationframe.h"
#include "navigationview.h"
#include "navigationviewitems.h"

#include <QtCore/QVariantAnimation>

#include <memory>

#include <utility>

using namespace NavigationTest;

namespace {

// Pages named for the messages of failed comparisons.
QWidget *makePage(const QString &name)
{
    // No parent is given, so the page belongs to the test until a frame takes it in.
    auto *page = new QWidget;
    page->setObjectName(name);
    return page;
}

struct FrameAccess : NavigationFrame
{
    using NavigationFrame::pageTransition;
};

Orvane::TransitionMode transitionOf(const NavigationFrame &frame)
{
    // The using-declaration only opens access: the pointer still has the type of a NavigationFrame
    // member. It can therefore be applied to a plain frame that was never created as a
    // FrameAccess, with no cast.
    const auto fn = &FrameAccess::pageTransition;
    return (frame.*fn)();
}

QList<QWidget *> historyPages(const NavigationFrame &frame)
{
    // Oldest entry first, with a page listed once for each entry it has, so comparisons see both
    // the order and the repeats.
    QList<QWidget *> result;
    for (const NavigationHistoryEntry &entry : frame.history())
        result.append(entry.page);
    return result;
}

// The pages of a test; those the frame has not deleted go at the end.
struct Pages
{
    // Tests declare their Pages before the frame where both are locals, so the frame is destroyed
    // first and lets go of its pages. The other way round, each deletion below would make a living
    // frame drop entries and show another page.
    Pages()
    {
        for (const char *name : { "A", "B", "C", "D", "E", "F" })
            list.append(makePage(QString::fromLatin1(name)));
    }
    // The list holds guarded pointers, so a page already deleted by a test or by a view item reads
    // as null here, and deleting null does nothing.
    ~Pages()
    {
        for (const QPointer<QWidget> &page : std::as_const(list))
            delete page.data();
    }
    // The index is a position in the list, not a fixed letter: after takeAt(1) has removed B, p[1]
    // is C. Tests that take pages out save the raw pointers first or count with the shift.
    QWidget *operator[](int i) const { return list.at(i); }
    QList<QPointer<QWidget>> list;
};

} // namespace

// Drives the frame through its public calls and checks page(), currentIndex(), history() and the
// parent of each page against each other. Most tests use NoTransition, so that a step is complete
// when the call returns; the transition tests set the animation time by hand instead of waiting.
// The later tests run code inside the frame's signals that redirects, deletes the frame or deletes
// pages. Pages are owned by the test: the frame makes them its children while it uses them and
// detaches them when it drops them.
class tst_NavigationFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void emptyFrame();
    void backThenNewPageDropsForward();
    void historyLimit();
    void historyLimitBelowOne_data();
    void historyLimitBelowOne();
    void revisitUsesStoredTransition();
    void vetoLeavesEverything();
    void currentPageIsIgnored();
    void drillInDirection();
    void slideUpRisesAndFades();
    void destroyedPageLeavesHistory();
    void removedPagesSurvive();
    void droppedPagesAreDetached_data();
    void droppedPagesAreDetached();
    void heldPagesStayChildren();
    void fixedPagesOutliveTheHistory();
    void neighboursNeverRepeat_data();
    void neighboursNeverRepeat();
    void removedShownPageShowsNeighbour();
    void receiverDeletesTheFrame_data();
    void receiverDeletesTheFrame();
    void redirectFromSignals_data();
    void redirectFromSignals();
    void navigatedSeesOldState();
    void receiverDeletesThePageLeft_data();
    void receiverDeletesThePageLeft();
};

void tst_NavigationFrame::init()
{
    // QtTest calls init() before each test function and again before each data row, so the check
    // is set up anew for all of them.
    failOnUnexpectedWarnings();
}

void tst_NavigationFrame::emptyFrame()
{
    NavigationFrame frame;
    QCOMPARE(frame.page(), nullptr);
    QCOMPARE(frame.historySize(), 5);
    QVERIFY(!frame.canBack());
    QVERIFY(!frame.canForward());
    QVERIFY(frame.title().isEmpty());
    QVERIFY(frame.icon().isNull());
    // With no entries, stepping and null arguments must be harmless: the index stays at -1, the
    // value that means no page is shown.
    frame.back();
    frame.forward();
    frame.navigateTo(nullptr);
    frame.removePage(nullptr);
    QCOMPARE(frame.currentIndex(), -1);
    QCOMPARE(QString::fromLatin1(getNavigationUIVersion()), QStringLiteral("5.0.1"));
}

void tst_NavigationFrame::backThenNewPageDropsForward()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(400, 300);
    frame.navigateTo(p[0], QStringLiteral("A"));
    frame.navigateTo(p[1], QStringLiteral("B"));
    frame.navigateTo(p[2], QStringLiteral("C"));
    // The entries are in order of visit and the index points at the page shown, here 2 for C.
    // back() only moves the index, so C stays in the history and canForward() is true until
    // another page is opened.
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[2] }));
    QCOMPARE(frame.currentIndex(), 2);
    frame.back();
    QCOMPARE(frame.page(), p[1]);
    QCOMPARE(frame.title(), QStringLiteral("B"));
    QCOMPARE(frame.currentIndex(), 1);
    QVERIFY(frame.canForward());
    // The frame is never shown in this test, so isVisible() would be false for every page.
    // isVisibleTo() asks whether the page would be visible if the frame were.
    QVERIFY(!p[2]->isVisibleTo(&frame));
    // Opening D at index 1 cuts the entries after it before D is appended: A B C becomes A B D,
    // and there is nothing to go forward to.
    frame.navigateTo(p[3], QStringLiteral("D"));
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[3] }));
    QVERIFY(!frame.canForward());

    // From index 2 two steps lead to A at index 0. The forward step then finds B, which shows that
    // stepping alone cuts nothing.
    frame.back();
    frame.back();
    QCOMPARE(frame.page(), p[0]);
    QVERIFY(!frame.canBack());
    frame.forward();
    QCOMPARE(frame.page(), p[1]);
}

void tst_NavigationFrame::historyLimit()
{
    Pages p;
    NavigationFrame frame;
    // Six pages against the default limit of five: the sixth entry pushes out the first.
    for (int i = 0; i < 6; ++i)
        frame.navigateTo(p[i], Orvane::NoTransition);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[1], p[2], p[3], p[4], p[5] }));
    // The first page left with its entry: hidden, detached, not deleted.
    QCOMPARE(frame.page(), p[5]);
    QCOMPARE(p[0]->parentWidget(), nullptr);
    QVERIFY(!p[0]->isVisible());
    // A deleteLater() in the frame would take effect only when the event loop runs. Delivering the
    // deferred deletions here makes such a page go at once, so the guarded pointer below tells
    // whether it was really kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p.list.first().isNull());
    QCOMPARE(frame.history().size(), 5);

    frame.setHistorySize(2);
    QCOMPARE(frame.history().size(), 5); // trimmed at the next change only
    // The entries are 1 2 3 4 5 with 5 shown. back() moves to 4, the new page cuts 5 and is
    // appended, giving 1 2 3 4 0, and only then does the limit of 2 leave 4 0.
    frame.back();
    frame.navigateTo(p[0], Orvane::NoTransition);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[4], p[0] }));
}

void tst_NavigationFrame::historyLimitBelowOne_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void tst_NavigationFrame::historyLimitBelowOne()
{
    QFETCH(int, limit);
    Pages p;
    NavigationFrame frame;
    frame.setHistorySize(limit);
    // Values below one are raised to one, because the page shown needs an entry of its own. With a
    // limit of one, each new page replaces the previous entry and back() has nowhere to go.
    QCOMPARE(frame.historySize(), 1);
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[1], Orvane::NoTransition);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[1] }));
    QCOMPARE(frame.page(), p[1]);
}

void tst_NavigationFrame::revisitUsesStoredTransition()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.navigateTo(p[0], QStringLiteral("A"), QIcon(), Orvane::NoTransition);
    frame.navigateTo(p[1], QStringLiteral("B"), QIcon(), Orvane::NoTransition);
    // This overload carries no title. As the page already has an entry, the new one takes over the
    // stored title and the stored transition, and the DrillIn passed here is ignored.
    frame.navigateTo(p[0], Orvane::DrillIn);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[0] }));
    QCOMPARE(frame.history().last().transition, Orvane::NoTransition);
    QCOMPARE(frame.history().last().title, QStringLiteral("A"));

    frame.back();
    QCOMPARE(frame.page(), p[1]);
    // The page asked for is also the next entry forward, so the history reads the same afterwards.
    // The stored NoTransition wins again over SlideUp, which is why the move animation must be
    // stopped.
    frame.navigateTo(p[0], Orvane::SlideUp);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[0] }));
    QCOMPARE(transitionOf(frame), Orvane::NoTransition);
    QCOMPARE(frame.moveAnimation()->state(), QAbstractAnimation::Stopped);
}

void tst_NavigationFrame::vetoLeavesEverything()
{
    Pages p;
    NavigationFrame frame;
    frame.navigateTo(p[0], Orvane::NoTransition);
    bool veto = true;
    QList<QWidget *> asked;
    // The receiver answers through the bool reference, and the frame reads it once the signal
    // returns. This needs a direct connection, which is what sender and receiver in the same
    // thread get.
    connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&](QWidget *page, bool &cancel) {
        asked.append(page);
        cancel = veto;
    });
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    // A veto must come before any change: the receiver is asked once, with the page wanted, and
    // then neither navigated() is sent nor an entry added nor an animation started.
    frame.navigateTo(p[1], Orvane::DrillIn);
    QCOMPARE(asked, QList<QWidget *>({ p[1] }));
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.history().size(), 1);
    QCOMPARE(frame.moveAnimation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(!frame.overlay()->isVisible());
    // The refusal leaves no trace in the frame: the same request succeeds as soon as the receiver
    // allows it.
    veto = false;
    frame.navigateTo(p[1], Orvane::NoTransition);
    QCOMPARE(frame.page(), p[1]);
}

void tst_NavigationFrame::currentPageIsIgnored()
{
    Pages p;
    NavigationFrame frame;
    frame.navigateTo(p[0]);
    int about = 0;
    connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&about](QWidget *, bool &) { ++about; });
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    // The request ends before aboutToBeNavigated() is sent, so receivers are not asked about a
    // page that is already shown. It also keeps the history free of two equal neighbours.
    frame.navigateTo(p[0]);
    QCOMPARE(about, 0);
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(frame.history().size(), 1);
}

void tst_NavigationFrame::drillInDirection()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(400, 300);
    frame.show();
    frame.navigateTo(p[0], Orvane::DrillIn);
    QCOMPARE(frame.moveAnimation()->duration(), 350);
    // A step to a new page comes in from the left: it starts one frame width outside, at x = -400,
    // and ends at 0.
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(-400, 0, 400, 300));
    finishAnimations(&frame);
    QCOMPARE(p[0]->geometry(), QRect(0, 0, 400, 300));
    QCOMPARE(p[0]->parentWidget(), &frame);

    frame.navigateTo(p[1], Orvane::DrillIn);
    // The old page's snapshot travels with the new page, to its right.
    QVERIFY(frame.overlay()->isVisible());
    // Setting the time by hand puts the animation at a fixed point, 100 of 350 ms, so the test
    // does not depend on the speed of the machine.
    frame.moveAnimation()->setCurrentTime(100);
    // QRect::topRight() is x + width - 1, so the snapshot overlaps the new page by one pixel: with
    // the page at x = -400 it would be at -1, with the page at 0 at 399.
    QCOMPARE(frame.overlay()->pos(), p[1]->geometry().topRight());
    finishAnimations(&frame);
    QVERIFY(!frame.overlay()->isVisible());
    QVERIFY(!p[0]->isVisibleTo(&frame));

    // After back() the new page comes in from the right.
    frame.back();
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(400, 0, 400, 300));
    frame.moveAnimation()->setCurrentTime(100);
    // Going back, the snapshot is on the left and exactly one width away, without the one-pixel
    // overlap of the other direction.
    QCOMPARE(frame.overlay()->pos(), QPoint(p[0]->x() - 400, 0));
    finishAnimations(&frame);
    QCOMPARE(p[0]->geometry(), QRect(0, 0, 400, 300));

    // forward() uses the same direction as opening a new page, from the left; only back() reverses
    // it.
    frame.forward();
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(-400, 0, 400, 300));
}

void tst_NavigationFrame::slideUpRisesAndFades()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(400, 300);
    frame.show();
    frame.navigateTo(p[0], QString(), QIcon(), Orvane::SlideUp);
    QCOMPARE(frame.moveAnimation()->duration(), 250);
    // The movement starts one frame height below, at y = 300, while the opacity starts at 0.
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(0, 300, 400, 300));
    QCOMPARE(frame.opacityAnimation()->startValue().toDouble(), 0.0);
    QVERIFY(frame.overlay()->isVisible());
    // Position and opacity are two separate animations, so both are set to the middle, 125 of 250
    // ms. What moves meanwhile is the overlay; the page takes its place only when the animation
    // ends.
    frame.moveAnimation()->setCurrentTime(125);
    frame.opacityAnimation()->setCurrentTime(125);
    QVERIFY(frame.overlay()->y() > 0 && frame.overlay()->y() < 300);
    QCOMPARE(p[0]->y(), 300); // the page waits below until the end
    finishAnimations(&frame);
    QVERIFY(!frame.overlay()->isVisible());
    QCOMPARE(p[0]->geometry(), QRect(0, 0, 400, 300));
}

void tst_NavigationFrame::destroyedPageLeavesHistory()
{
    Pages p;
    NavigationFrame frame;
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[1], Orvane::NoTransition);
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[2], Orvane::NoTransition);
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    // The history is A B A C with C shown at index 3. Without B the two A entries become
    // neighbours and merge, leaving A C, so the index drops by two to 1. In the test's own list C
    // has moved to position 1, hence p[1] in the comparison.
    delete p.list.takeAt(1).data();
    // A A would be a back step to the page shown: one entry stays.
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1] }));
    QCOMPARE(frame.currentIndex(), 1);
    // The shown page destroyed: the entry before it is shown in its place.
    delete p.list.takeAt(1).data();
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.currentIndex(), 0);
    QVERIFY(p[0]->isVisibleTo(&frame));
    // For a destroyed page the signal may arrive only once the event loop runs, so the test waits
    // for it. The count of 1 also covers the deletion of B above: that page was not shown, so its
    // loss is not announced.
    QTRY_COMPARE(navigated.count(), 1);
    QCOMPARE(navigated.at(0).at(0).value<QWidget *>(), p[0]);
    // Now the last entry goes. The frame falls back to its empty state, with index -1 and no
    // transition, and announces a null page, so receivers must be ready for one.
    delete p.list.takeAt(0).data();
    QCOMPARE(frame.page(), nullptr);
    QCOMPARE(frame.currentIndex(), -1);
    QCOMPARE(transitionOf(frame), Orvane::NoTransition);
    QTRY_COMPARE(navigated.count(), 2);
    QCOMPARE(navigated.at(1).at(0).value<QWidget *>(), nullptr);
}

void tst_NavigationFrame::removedPagesSurvive()
{
    Pages p;
    {
        NavigationFrame frame;
        frame.navigateTo(p[0], Orvane::NoTransition);
        frame.navigateTo(p[1], Orvane::NoTransition);
        frame.navigateTo(p[0], Orvane::NoTransition);
        QCOMPARE(p[0]->parentWidget(), &frame);
        // One call removes all entries of the page: A B A becomes B. The page shown was A, so B
        // takes its place.
        frame.removePage(p[0]);
        QCOMPARE(p[0]->parentWidget(), nullptr);
        QCOMPARE(historyPages(frame), QList<QWidget *>({ p[1] }));
        // The page handed back is the caller's: the frame never deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The end of this block destroys the frame. A page that was still its child would be
        // deleted with it by QObject, so detaching is what keeps the page alive.
        QVERIFY(!p.list.at(0).isNull());
    }
    QVERIFY(!p.list.at(0).isNull());
    QCOMPARE(p[0]->parentWidget(), nullptr);
}

void tst_NavigationFrame::droppedPagesAreDetached_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : { "forward cut", "history size", "shown page trimmed", "edge tab closed", "clear", "frame deleted" })
        QTest::newRow(how) << QString::fromLatin1(how);
}

// The application may hold every page it gave: those the frame drops are
// hidden and detached, never deleted, and the one it shows stays its child.
void tst_NavigationFrame::droppedPagesAreDetached()
{
    QFETCH(QString, how);
    Pages p;
    // Held by a unique_ptr because the last case destroys the frame in the middle of the test. The
    // edge frame is needed only for the case that closes a tab.
    std::unique_ptr<NavigationFrame> frame(how == QLatin1String("edge tab closed") ? new NavigationEdgeFrame
                                                                                   : new NavigationFrame);
    frame->resize(200, 100);
    for (int i = 0; i < 3; ++i)
        frame->navigateTo(p[i], Orvane::NoTransition);
    QSignalSpy navigated(frame.get(), &NavigationFrame::navigated);
    // Positions of the pages each case expects to be dropped and kept. The checks after the
    // branches are shared, so a new case only has to fill these two lists.
    QList<int> gone, kept;
    if (how == QLatin1String("forward cut")) {
        frame->back();
        frame->back();
        // From index 0 a new page cuts both entries ahead of it at once: 0 1 2 becomes 0 3.
        frame->navigateTo(p[3], Orvane::NoTransition);
        QCOMPARE(historyPages(*frame), QList<QWidget *>({ p[0], p[3] }));
        gone = { 1, 2 };
        kept = { 0, 3 };
    } else if (how == QLatin1String("history size")) {
        frame->setHistorySize(2);
        // The lower limit acts on this step: 0 1 2 3 is cut to 2 3, two entries in one go.
        frame->navigateTo(p[3], Orvane::NoTransition);
        QCOMPARE(historyPages(*frame), QList<QWidget *>({ p[2], p[3] }));
        gone = { 0, 1 };
        kept = { 2, 3 };
    } else if (how == QLatin1String("shown page trimmed")) {
        // The oldest entry goes, but its page is the one shown.
        frame->navigateTo(p[0], Orvane::NoTransition);
        // The history is 0 1 2 0 here. Page 3 makes it 0 1 2 0 3, cut to 2 0 3: page 0 loses its
        // oldest entry but has another, so it must stay a child. Page 0 again gives 2 0 3 0, cut
        // to 0 3 0.
        frame->setHistorySize(3);
        frame->navigateTo(p[3], Orvane::NoTransition);
        frame->navigateTo(p[0], Orvane::NoTransition);
        QCOMPARE(historyPages(*frame), QList<QWidget *>({ p[0], p[3], p[0] }));
        gone = { 1, 2 };
        kept = { 0, 3 };
    } else if (how == QLatin1String("edge tab closed")) {
        // closePage is called by name through the meta-object, so the test needs no access to it
        // through the base class pointer. The call returns false if no such method takes an int.
        QVERIFY(QMetaObject::invokeMethod(frame.get(), "closePage", Q_ARG(int, 0)));
        QCOMPARE(historyPages(*frame), QList<QWidget *>({ p[1], p[2] }));
        gone = { 0 };
        kept = { 1, 2 };
    } else if (how == QLatin1String("clear")) {
        frame->clear();
        QVERIFY(frame->history().isEmpty());
        QCOMPARE(frame->page(), nullptr);
        QCOMPARE(frame->currentIndex(), -1);
        QVERIFY(frame->title().isEmpty());
        // clear() sends a single signal with a null page, not one for each entry removed, and
        // sends it before it returns.
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(navigated.at(0).at(0).value<QWidget *>(), nullptr);
        gone = { 0, 1, 2 };
    } else {
        // After this frame.get() is null. The list of kept pages stays empty and the visibility
        // check below tests the pointer first, so neither uses the deleted frame.
        frame.reset();
        gone = { 0, 1, 2 };
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i : gone) {
        QVERIFY2(!p.list.at(i).isNull(), qPrintable(QString::number(i)));
        QVERIFY(!p[i]->isVisible());
        QCOMPARE(p[i]->parentWidget(), nullptr);
    }
    for (int i : kept) {
        QVERIFY2(!p.list.at(i).isNull(), qPrintable(QString::number(i)));
        QCOMPARE(p[i]->parentWidget(), frame.get());
    }
    if (frame && frame->page())
        QVERIFY(frame->page()->isVisibleTo(frame.get()));

    // A page the frame refuses stays its caller's, where it was.
    QWidget owner;
    auto *refused = new QWidget(&owner);
    const QPointer<QWidget> guard(refused);
    NavigationFrame vetoing;
    vetoing.navigateTo(p[4], Orvane::NoTransition);
    connect(&vetoing, &NavigationFrame::aboutToBeNavigated, &vetoing, [](QWidget *, bool &cancel) { cancel = true; });
    // The veto comes before the frame takes the page in, so the parent is untouched. The next call
    // asks for the page already shown and must do nothing either.
    vetoing.navigateTo(refused, Orvane::NoTransition);
    vetoing.navigateTo(p[4], Orvane::NoTransition);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QCOMPARE(refused->parentWidget(), &owner);
    QVERIFY(!p.list.at(4).isNull());
}

// A page a view item holds stays a hidden child of the frame when the history
// drops it, and is detached, not deleted, when the frame goes; the item still
// deletes it with itself.
void tst_NavigationFrame::heldPagesStayChildren()
{
    auto *view = new NavigationView;
    view->resize(600, 400);
    QList<QPointer<QWidget>> pages;
    QList<NavigationViewPageItem *> items;
    for (int i = 0; i < 7; ++i) {
        pages.append(makePage(QString::number(i)));
        // The item, not the test, is responsible for this page, so the test deletes none of the
        // seven itself and uses guarded pointers to see them go.
        items.append(view->addPageItem(QIcon(), QString::number(i), pages.last()));
    }
    NavigationFrame *frame = view->frame();
    for (int i = 0; i < 7; ++i)
        frame->navigateTo(pages.at(i), Orvane::NoTransition);
    QCOMPARE(frame->history().size(), 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Seven pages with a limit of five leave 2 3 4 5 6. Pages 0 and 1 have no entry any more, yet
    // stay children because their items may ask for them again.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pages.at(i));
        QCOMPARE(pages.at(i)->parentWidget(), frame);
        QVERIFY(!pages.at(i)->isVisibleTo(frame));
    }
    // The first item's page comes back when asked for.
    frame->navigateTo(pages.at(0), Orvane::NoTransition);
    QCOMPARE(frame->page(), pages.at(0).data());
    QVERIFY(pages.at(0)->isVisibleTo(frame));

    // An item taken out of the view keeps its page; the frame going detaches
    // the pages it made its own.
    QWidget *extra = makePage(QStringLiteral("extra"));
    const QPointer<QWidget> extraGuard(extra);
    // This page has no item behind it, which makes it the counterpart of the seven others when the
    // view is deleted.
    frame->navigateTo(extra, Orvane::NoTransition);
    QCOMPARE(extra->parentWidget(), frame);
    // Moves on to an item's page, so that the extra page is hidden but still in the history when
    // the view goes.
    frame->navigateTo(pages.at(3), Orvane::NoTransition);
    // Deleting the view takes the frame and the items with it. The extra page is only detached,
    // and the test has to delete it; the seven pages go with their items.
    delete view;
    QVERIFY(extraGuard);
    QCOMPARE(extra->parentWidget(), nullptr);
    delete extra;
    for (const QPointer<QWidget> &page : std::as_const(pages))
        QVERIFY(page.isNull());
}

// Fixed pages the application keeps and shows again and again, as with a
// stacked widget: none is lost to the history, whatever the steps.
void tst_NavigationFrame::fixedPagesOutliveTheHistory()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(200, 100);
    // Shown, left by Back and cut off by a new page: the page stays usable.
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[1], Orvane::NoTransition);
    frame.back();
    // The history 0 1 stands at 0, so page 2 cuts page 1 off and detaches it. Asking for page 1
    // again afterwards must make it a child of the frame once more.
    frame.navigateTo(p[2], Orvane::NoTransition);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.navigateTo(p[1], Orvane::NoTransition);
    QCOMPARE(frame.page(), p[1]);
    QCOMPARE(p[1]->parentWidget(), &frame);
    // Six pages in turn with the default history of five, then the first.
    for (int round = 0; round < 2; ++round) {
        // With six pages and five entries, a page has always just dropped out when the second
        // round reaches it: after the first round the history is 1 2 3 4 5, and page 0 is next.
        // Each visit of that round thus brings back a detached page.
        for (int i = 0; i < 6; ++i) {
            frame.navigateTo(p[i], Orvane::NoTransition);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    frame.navigateTo(p[0], Orvane::NoTransition);
    QCOMPARE(frame.page(), p[0]);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(!p.list.at(i).isNull(), qPrintable(QString::number(i)));
}

void tst_NavigationFrame::neighboursNeverRepeat_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed") << QStringLiteral("removed");
    QTest::newRow("deleted") << QStringLiteral("deleted");
}

// The history never holds one page twice side by side, so back() and
// forward() always move while canBack() and canForward() say so.
void tst_NavigationFrame::neighboursNeverRepeat()
{
    QFETCH(QString, how);
    Pages p;
    NavigationFrame frame;
    frame.resize(200, 100);
    frame.show();
    // A, B, A, C, A
    for (int i : { 0, 1, 0, 2, 0 })
        frame.navigateTo(p[i], Orvane::NoTransition);
    // Saved before any page is taken out of the list, since the positions shift afterwards.
    QWidget *a = p[0], *b = p[1], *c = p[2];
    if (how == QLatin1String("removed")) {
        // Removing B turns A B A C A into A A C A, merged to A C A. Removing C gives A A, merged
        // to A, so no step is left in either direction.
        frame.removePage(b);
        frame.removePage(c);
    } else {
        // The same position twice is right: once B is taken out, C has moved to 1.
        delete p.list.takeAt(1).data();
        delete p.list.takeAt(1).data();
    }
    Q_UNUSED(b);
    Q_UNUSED(c);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ a }));
    QCOMPARE(frame.page(), a);
    QVERIFY(!frame.canBack());
    QVERIFY(!frame.canForward());

    // Every step that canBack() allows changes the page.
    Pages q;
    NavigationFrame other;
    for (int i : { 0, 1, 0, 1, 2 })
        other.navigateTo(q[i], Orvane::NoTransition);
    // A B A B C loses both A entries, and the two B entries left side by side merge: B C with C
    // shown, which allows exactly one step back.
    other.removePage(q[0]);
    QCOMPARE(historyPages(other), QList<QWidget *>({ q[1], q[2] }));
    int steps = 0;
    // The cap ends the loop even if canBack() were to stay true.
    while (other.canBack() && steps < 10) {
        QWidget *before = other.page();
        other.back();
        QVERIFY(other.page() != before);
        ++steps;
    }
    QCOMPARE(steps, 1);
}

void tst_NavigationFrame::removedShownPageShowsNeighbour()
{
    Pages p;
    NavigationFrame frame;
    frame.resize(200, 100);
    frame.show();
    for (int i = 0; i < 3; ++i)
        frame.navigateTo(p[i], QString(QChar(u'A' + i)), QIcon(), Orvane::NoTransition);
    frame.back();
    frame.back();
    QCOMPARE(frame.page(), p[0]);
    // Unlike the destruction of a page, removePage() announces the replacement before it returns,
    // so the counts below are compared without waiting.
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);

    // The first entry shown and removed: the one after it takes its place.
    frame.removePage(p[0]);
    QCOMPARE(frame.page(), p[1]);
    QCOMPARE(frame.title(), QStringLiteral("B"));
    QVERIFY(p[1]->isVisible());
    QCOMPARE(p[1]->geometry(), frame.rect());
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(navigated.at(0).at(0).value<QWidget *>(), p[1]);

    // The forward step sends the second signal and the removal of C the third. C was the last
    // entry, so this time the one before it is shown.
    frame.forward();
    QCOMPARE(frame.page(), p[2]);
    frame.removePage(p[2]);
    QCOMPARE(frame.page(), p[1]);
    QVERIFY(p[1]->isVisible());
    QCOMPARE(navigated.count(), 3);

    // The last one removed: nothing is shown and everything says so.
    frame.removePage(p[1]);
    QCOMPARE(frame.page(), nullptr);
    QVERIFY(frame.title().isEmpty());
    QCOMPARE(frame.currentIndex(), -1);
    QCOMPARE(navigated.count(), 4);
    QCOMPARE(navigated.at(3).at(0).value<QWidget *>(), nullptr);
    // Looks at the frame's direct children instead of page(), to catch a widget that is still
    // visible though the frame no longer reports it.
    const QList<QWidget *> shown = frame.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : shown)
        QVERIFY2(!child->isVisible() || child == frame.overlay(), qPrintable(child->objectName()));
    QVERIFY(!frame.overlay()->isVisible());
}

void tst_NavigationFrame::receiverDeletesTheFrame_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("victim");
    QTest::addColumn<bool>("backward");
    // Two signals, two victims and two directions make eight rows.
    for (const char *signal : { "aboutToBeNavigated", "navigated" }) {
        for (const char *victim : { "frame", "window" }) {
            QTest::addRow("%s deletes the %s, back", signal, victim)
                << QString::fromLatin1(signal) << QString::fromLatin1(victim) << true;
            QTest::addRow("%s deletes the %s, forward", signal, victim)
                << QString::fromLatin1(signal) << QString::fromLatin1(victim) << false;
        }
    }
}

// A receiver that closes the window as the user steps back: the frame must
// not touch itself after the signal.
void tst_NavigationFrame::receiverDeletesTheFrame()
{
    QFETCH(QString, signal);
    QFETCH(QString, victim);
    QFETCH(bool, backward);
    // Created with new, because a receiver deletes it while the frame is still inside back() or
    // forward(). The guarded pointers tell later which of the two objects are left.
    auto *window = new QWidget;
    const QPointer<QWidget> windowGuard(window);
    auto *frame = new NavigationFrame(window);
    const QPointer<NavigationFrame> frameGuard(frame);
    Pages p;
    for (int i = 0; i < 3; ++i)
        frame->navigateTo(p[i], Orvane::DrillIn);
    // The loop ends at the last entry, so the forward rows first go back to the first one to have
    // a step ahead of them.
    if (!backward) {
        frame->back();
        frame->back();
    }
    // Deleting the window destroys the frame too, as its child, so both kinds of row end with the
    // frame gone.
    QObject *target = victim == QLatin1String("frame") ? static_cast<QObject *>(frame) : window;
    auto kill = [target] { delete target; };
    if (signal == QLatin1String("navigated"))
        connect(frame, &NavigationFrame::navigated, frame, kill);
    else
        connect(frame, &NavigationFrame::aboutToBeNavigated, frame, kill);
    if (backward)
        frame->back();
    else
        frame->forward();
    QVERIFY(frameGuard.isNull());
    // Does nothing if the receiver has deleted the window already; otherwise the window is still
    // there and is removed here.
    delete windowGuard.data();
    // The pages outlive the frame, detached.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p[i]->parentWidget(), nullptr);
}

void tst_NavigationFrame::redirectFromSignals_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("byBack");
    QTest::newRow("navigated") << QStringLiteral("navigated") << false;
    QTest::newRow("about to be navigated") << QStringLiteral("aboutToBeNavigated") << false;
    QTest::newRow("navigated, back") << QStringLiteral("navigated") << true;
    QTest::newRow("about to be navigated, back") << QStringLiteral("aboutToBeNavigated") << true;
}

// A receiver that sends the user elsewhere (B leads to C): one page is
// shown, and the frame's page, title and history say which.
void tst_NavigationFrame::redirectFromSignals()
{
    QFETCH(QString, signal);
    QFETCH(bool, byBack);
    Pages p;
    NavigationFrame frame;
    frame.resize(200, 100);
    frame.show();
    QWidget *a = p[0], *b = p[1], *c = p[2], *d = p[3];
    frame.navigateTo(a, QStringLiteral("A"), QIcon(), Orvane::NoTransition);
    // For the rows that go back, the history is A B D with D shown, so that back() leads to B and
    // triggers the redirect.
    if (byBack) {
        frame.navigateTo(b, QStringLiteral("B"), QIcon(), Orvane::NoTransition);
        frame.navigateTo(d, QStringLiteral("D"), QIcon(), Orvane::NoTransition);
    }
    // Reacts to B only. The nested call for C sends the same signals again and comes through here
    // too; without the condition it would call itself for ever.
    auto redirect = [&](QWidget *page) {
        if (page == b)
            frame.navigateTo(c, QStringLiteral("C"), QIcon(), Orvane::NoTransition);
    };
    if (signal == QLatin1String("navigated"))
        connect(&frame, &NavigationFrame::navigated, &frame, redirect);
    else
        connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&](QWidget *page, bool &) { redirect(page); });
    if (byBack)
        frame.back();
    else
        frame.navigateTo(b, QStringLiteral("B"), QIcon(), Orvane::NoTransition);
    QCOMPARE(frame.page(), c);
    QCOMPARE(frame.title(), QStringLiteral("C"));
    QCOMPARE(frame.history().at(frame.currentIndex()).page, c);
    // The signals come before the index moves. The redirect on the way back therefore starts from
    // D, cuts nothing and appends C: A B D C. On the way to a new page, B has no entry yet and
    // never gets one: A C.
    if (byBack)
        QCOMPARE(historyPages(frame), QList<QWidget *>({ a, b, d, c }));
    else
        QCOMPARE(historyPages(frame), QList<QWidget *>({ a, c }));
    QVERIFY(c->isVisible());
    for (QWidget *other : { a, b, d })
        QVERIFY2(!other->isVisible(), qPrintable(other->objectName()));
    // The interrupted step to B must not move or resize C afterwards, so the geometry is checked
    // once nothing is running.
    finishAnimations(&frame);
    QCOMPARE(c->geometry(), frame.rect());
    // B, shown for nothing, is still the caller's unless the history knows it.
    if (!byBack)
        QCOMPARE(b->parentWidget(), nullptr);
}

void tst_NavigationFrame::navigatedSeesOldState()
{
    Pages p;
    NavigationFrame frame;
    frame.navigateTo(p[0], Orvane::NoTransition);
    QWidget *seenPage = nullptr;
    QWidget *argument = nullptr;
    connect(&frame, &NavigationFrame::navigated, &frame, [&](QWidget *page) {
        argument = page;
        // Inside the signal page() still returns the page being left; the new one is known only
        // from the argument. Receivers that need the new page must use the argument.
        seenPage = frame.page();
    });
    frame.navigateTo(p[1], Orvane::NoTransition);
    QCOMPARE(argument, p[1]);
    QCOMPARE(seenPage, p[0]);
}

void tst_NavigationFrame::receiverDeletesThePageLeft_data()
{
    QTest::addColumn<bool>("beforeTheChange");
    QTest::addColumn<int>("transition");
    QTest::newRow("about to be navigated, drill in") << true << int(Orvane::DrillIn);
    QTest::newRow("about to be navigated, slide up") << true << int(Orvane::SlideUp);
    QTest::newRow("navigated, drill in") << false << int(Orvane::DrillIn);
    QTest::newRow("navigated, none") << false << int(Orvane::NoTransition);
}

// An application that closes a page as soon as it is left: the frame must
// neither touch the deleted page nor lose track of the page it shows.
void tst_NavigationFrame::receiverDeletesThePageLeft()
{
    QFETCH(bool, beforeTheChange);
    QFETCH(int, transition);
    const auto mode = Orvane::TransitionMode(transition);
    Pages p;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    // Makes sure the window is really on screen before the steps, since the rows with transitions
    // depend on a visible frame.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[1], Orvane::NoTransition);
    frame.navigateTo(p[2], Orvane::NoTransition);

    QWidget *closing = nullptr;
    auto closeLeftPage = [&] {
        // Closes a page only when the test has set one, so signals without a page to close pass
        // through.
        if (closing) {
            p.list.removeOne(closing);
            // The pointer is cleared before the page is deleted. If the deletion makes the frame
            // send another signal, the nested call finds null and does not delete the same page
            // twice.
            delete std::exchange(closing, nullptr);
        }
    };
    if (beforeTheChange) {
        connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&](QWidget *, bool &) { closeLeftPage(); });
    } else {
        connect(&frame, &NavigationFrame::navigated, &frame, [&](QWidget *) { closeLeftPage(); });
    }

    // Back from C to B, C closed on the way.
    QWidget *a = p[0], *b = p[1], *d = p[3];
    closing = p[2];
    // The history A B C loses its shown entry during the step to B. The index must end at 1 on B,
    // not one further back because an entry vanished meanwhile.
    frame.back();
    QCOMPARE(historyPages(frame), QList<QWidget *>({ a, b }));
    QCOMPARE(frame.currentIndex(), 1);
    QCOMPARE(frame.page(), b);
    QVERIFY(b->isVisible());

    // Forward to a new page D, B closed on the way.
    closing = b;
    // B, the page being left, is gone before the step is complete. D must follow A directly, and a
    // transition must manage without the old page.
    frame.navigateTo(d, mode);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ a, d }));
    QCOMPARE(frame.currentIndex(), 1);
    QCOMPARE(frame.page(), d);
    QVERIFY(d->isVisible());
    finishAnimations(&frame);
    QCOMPARE(d->geometry(), frame.rect());

    // Back to A, D closed on the way; nothing is left to go forward to.
    closing = d;
    frame.back();
    QCOMPARE(historyPages(frame), QList<QWidget *>({ a }));
    QCOMPARE(frame.currentIndex(), 0);
    QCOMPARE(frame.page(), a);
    QVERIFY(!frame.canForward());
    QVERIFY(!frame.canBack());
    // With one entry left both calls must do nothing, in agreement with canForward() and canBack()
    // above.
    frame.forward();
    frame.back();
    QCOMPARE(frame.page(), a);
}

QTEST_MAIN(tst_NavigationFrame)
#include "tst_navigationframe.moc"
