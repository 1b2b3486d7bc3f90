// The page frame: history, veto, removal of pages and transitions.
#include "navigationtesthelpers.h"

#include "navigationframe.h"

#include <QtCore/QVariantAnimation>

#include <utility>

using namespace NavigationTest;

namespace {

// Pages named for the messages of failed comparisons.
QWidget *makePage(const QString &name)
{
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
    const auto fn = &FrameAccess::pageTransition;
    return (frame.*fn)();
}

QList<QWidget *> historyPages(const NavigationFrame &frame)
{
    QList<QWidget *> result;
    for (const NavigationHistoryEntry &entry : frame.history())
        result.append(entry.page);
    return result;
}

// Owns the pages, as an application does; the frame never deletes one.
struct Pages
{
    Pages()
    {
        for (const char *name : { "A", "B", "C", "D", "E", "F" })
            list.append(makePage(QString::fromLatin1(name)));
    }
    ~Pages() { qDeleteAll(list); }
    QWidget *operator[](int i) const { return list.at(i); }
    QList<QWidget *> list;
};

} // namespace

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
    void navigatedSeesOldState();
    void receiverDeletesThePageLeft_data();
    void receiverDeletesThePageLeft();
};

void tst_NavigationFrame::init()
{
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
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[2] }));
    QCOMPARE(frame.currentIndex(), 2);
    frame.back();
    QCOMPARE(frame.page(), p[1]);
    QCOMPARE(frame.title(), QStringLiteral("B"));
    QCOMPARE(frame.currentIndex(), 1);
    QVERIFY(frame.canForward());
    QVERIFY(!p[2]->isVisibleTo(&frame));
    frame.navigateTo(p[3], QStringLiteral("D"));
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[3] }));
    QVERIFY(!frame.canForward());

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
    for (int i = 0; i < 6; ++i)
        frame.navigateTo(p[i], Orvane::NoTransition);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[1], p[2], p[3], p[4], p[5] }));
    // The first page left with its entry: deleting it now touches nothing.
    QCOMPARE(frame.page(), p[5]);
    delete p.list.takeFirst();
    QCOMPARE(frame.history().size(), 5);

    frame.setHistorySize(2);
    QCOMPARE(frame.history().size(), 5); // trimmed at the next change only
    frame.back();
    frame.navigateTo(p[0], Orvane::NoTransition);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[3], p[0] }));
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
    frame.navigateTo(p[0], Orvane::DrillIn);
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[1], p[0] }));
    QCOMPARE(frame.history().last().transition, Orvane::NoTransition);
    QCOMPARE(frame.history().last().title, QStringLiteral("A"));

    frame.back();
    QCOMPARE(frame.page(), p[1]);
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
    connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&](QWidget *page, bool &cancel) {
        asked.append(page);
        cancel = veto;
    });
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    frame.navigateTo(p[1], Orvane::DrillIn);
    QCOMPARE(asked, QList<QWidget *>({ p[1] }));
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.history().size(), 1);
    QCOMPARE(frame.moveAnimation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(!frame.overlay()->isVisible());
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
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(-400, 0, 400, 300));
    finishAnimations(&frame);
    QCOMPARE(p[0]->geometry(), QRect(0, 0, 400, 300));
    QCOMPARE(p[0]->parentWidget(), &frame);

    frame.navigateTo(p[1], Orvane::DrillIn);
    // The old page's snapshot travels with the new page, to its right.
    QVERIFY(frame.overlay()->isVisible());
    frame.moveAnimation()->setCurrentTime(100);
    QCOMPARE(frame.overlay()->pos(), p[1]->geometry().topRight());
    finishAnimations(&frame);
    QVERIFY(!frame.overlay()->isVisible());
    QVERIFY(!p[0]->isVisibleTo(&frame));

    // After back() the new page comes in from the right.
    frame.back();
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(400, 0, 400, 300));
    frame.moveAnimation()->setCurrentTime(100);
    QCOMPARE(frame.overlay()->pos(), QPoint(p[0]->x() - 400, 0));
    finishAnimations(&frame);
    QCOMPARE(p[0]->geometry(), QRect(0, 0, 400, 300));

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
    QCOMPARE(frame.moveAnimation()->startValue().toRect(), QRect(0, 300, 400, 300));
    QCOMPARE(frame.opacityAnimation()->startValue().toDouble(), 0.0);
    QVERIFY(frame.overlay()->isVisible());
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
    QWidget *b = p.list.takeAt(1);
    delete b;
    QCOMPARE(historyPages(frame), QList<QWidget *>({ p[0], p[0], p[1] }));
    // The shown page destroyed: the entry before it is current, not shown.
    QWidget *c = p.list.takeAt(1);
    delete c;
    QCOMPARE(frame.page(), p[0]);
    QCOMPARE(frame.currentIndex(), 1);
    delete p.list.takeAt(0);
    QCOMPARE(frame.page(), nullptr);
    QCOMPARE(frame.currentIndex(), -1);
    QCOMPARE(transitionOf(frame), Orvane::NoTransition);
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
        frame.removePage(p[0]);
        QCOMPARE(p[0]->parentWidget(), nullptr);
        QCOMPARE(historyPages(frame), QList<QWidget *>({ p[1] }));
        frame.navigateTo(p[2], Orvane::NoTransition);
        frame.navigateTo(p[3], Orvane::NoTransition);
        frame.clear();
        QVERIFY(frame.history().isEmpty());
        frame.navigateTo(p[4], Orvane::NoTransition);
    }
    // The frame's end detaches its pages without deleting them.
    for (QWidget *page : p.list)
        QCOMPARE(page->parentWidget(), nullptr);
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
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.navigateTo(p[0], Orvane::NoTransition);
    frame.navigateTo(p[1], Orvane::NoTransition);
    frame.navigateTo(p[2], Orvane::NoTransition);

    QWidget *closing = nullptr;
    auto closeLeftPage = [&] {
        if (closing) {
            p.list.removeOne(closing);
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
    frame.back();
    QCOMPARE(historyPages(frame), QList<QWidget *>({ a, b }));
    QCOMPARE(frame.currentIndex(), 1);
    QCOMPARE(frame.page(), b);
    QVERIFY(b->isVisible());

    // Forward to a new page D, B closed on the way.
    closing = b;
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
    frame.forward();
    frame.back();
    QCOMPARE(frame.page(), a);
}

QTEST_MAIN(tst_NavigationFrame)
#include "tst_navigationframe.moc"
