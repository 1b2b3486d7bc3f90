// Receivers of the navigation components' signals that delete the sender,
// its window, the page or the item, while the user navigates.
#include "navigationtesthelpers.h"

#include "navigationedgeframe.h"
#include "navigationtabbar_p.h"
#include "navigationframe.h"
#include "navigationmainmenu.h"
#include "navigationpane.h"
#include "navigationsidepane.h"
#include "navigationview.h"
#include "navigationviewitems.h"

#include "receiversweep.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;
using namespace ReceiverSweep;

// Takes navigation views and a navigation bar through scripted user steps while receivers of their
// signals delete or clear what the user is working with. A data row names the kind of component;
// from it sweep() picks a fixture, whose setUp builds the window and registers it with the Run,
// and a list of steps that use the component through that Run. Sweep puts both together with the
// disruptions and gives the verdict. The remaining tests show that plain Qt has the one hazard
// tolerated here, use items that have no view, and check signal coverage. Qt Test runs the slots
// in the order declared, so signalCoverage() has to stay at the end.
class tst_NavigationReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sweep_data();
    void sweep();
    void plainQtFailsTheSameWay();
    void itemsWithoutAView();
    // Last: it accounts for what the sweeps above reached.
    void signalCoverage();
};

namespace {

QWidget *makePage(const QString &name)
{
    // Made without a parent, so the page belongs to whatever it is handed to; itemsWithoutAView()
    // relies on this when it checks that a page is still parentless.
    auto *page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

// Finds the edge view as well, since NavigationEdgeView is a NavigationView; edgeSteps() casts the
// result back to reach the edge frame.
NavigationView *viewOf(Run &run)
{
    return run.component<NavigationView>();
}

// Looks the item up afresh on each call, because a receiver may have deleted or cleared items
// since the last step. Null when the view is gone or the index is past the end: value() returns a
// null pointer there, where at() would assert.
NavigationViewItem *itemAt(Run &run, int index)
{
    NavigationView *view = viewOf(run);
    return view ? view->items().value(index) : nullptr;
}

void clickItem(Run &run, int index)
{
    // With no item at the index the click is left out, so a step list can go on after "clear view"
    // or "delete current item".
    if (NavigationViewItem *item = itemAt(run, index))
        run.click(item, QPoint(10, 10));
}

// The disruptions that concern what the user navigates to.
QList<Disruption> navigationDisruptions()
{
    return {
        {QStringLiteral("delete current item"), [](Run &run, const Emission &) {
             // With no current item this deletes a null pointer, which does nothing.
             if (NavigationView *view = viewOf(run))
                 delete view->currentItem();
         }},
        {QStringLiteral("delete current page"), [](Run &run, const Emission &) {
             if (NavigationView *view = viewOf(run))
                 delete view->frame()->page();
         }},
        {QStringLiteral("clear view"), [](Run &run, const Emission &) {
             if (NavigationView *view = viewOf(run))
                 view->clear();
         }},
    };
}

// Serves both kinds of view, so the same pages, widget item and disruptions meet the plain view
// and the edge view.
Fixture viewFixture(bool edge)
{
    Fixture fixture;
    // edge is captured by value because the lambda runs after viewFixture() has returned.
    fixture.setUp = [edge](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        NavigationView *view = edge ? new NavigationEdgeView(window) : new NavigationView(window);
        layout->addWidget(view);
        // The steps address items by index: 0 is Mail, 1 is People and 2 is Tasks. A new item put
        // before these would shift what they click.
        for (const QString &name : {QStringLiteral("Mail"), QStringLiteral("People"), QStringLiteral("Tasks")})
            view->addPageItem(squareIcon(16), name, makePage(name));
        view->addWidgetItem(squareIcon(16), new QLineEdit);
        // Plays the application's part for a new tab: the request is answered with a page named
        // New. The frame is also the connection's context, so the connection ends with it and the
        // captured pointer is not used afterwards. For the plain view the cast gives null and
        // nothing is connected.
        if (auto *edgeView = qobject_cast<NavigationEdgeView *>(view)) {
            NavigationEdgeFrame *frame = edgeView->frame();
            QObject::connect(frame, &NavigationEdgeFrame::pageRequested, frame,
                             [frame] { frame->navigateTo(makePage(QStringLiteral("New")), QStringLiteral("New")); });
        }
        window->resize(900, 420);
        window->show();
        // On failure QVERIFY returns from this lambda only, before the window and the component
        // are registered with the run.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(view);
        run.addObject(view->frame());
    };
    fixture.disruptions = navigationDisruptions();
    return fixture;
}

QList<Step> viewSteps()
{
    // The order matters: two items are clicked before the first back so that there is a page to
    // return to, and each forward() follows a back. The second click comes without waiting for the
    // first one's animations. Clearing the view is last, since it leaves no items for another step
    // to use.
    return {
        [](Run &run) { clickItem(run, 0); },
        [](Run &run) { clickItem(run, 1); },
        [](Run &run) {
            // finishAnimations() needs the window, which a receiver may have deleted by now.
            if (run.alive())
                finishAnimations(run.window());
        },
        [](Run &run) {
            if (QWidget *back = viewOf(run)->backButton())
                run.click(back);
        },
        [](Run &run) {
            // Navigates through the frame instead of clicking the item. The cast gives null both
            // for a missing item and for one that holds no page, such as the line edit's, and the
            // step then does nothing.
            auto *item = qobject_cast<NavigationViewPageItem *>(itemAt(run, 2));
            if (NavigationFrame *frame = viewOf(run)->frame(); frame && item)
                frame->navigateTo(item->page());
        },
        [](Run &run) {
            if (NavigationFrame *frame = viewOf(run)->frame())
                frame->back();
        },
        [](Run &run) {
            if (NavigationFrame *frame = viewOf(run)->frame())
                frame->forward();
        },
        [](Run &run) {
            if (QWidget *back = viewOf(run)->backButton())
                run.click(back);
        },
        [](Run &run) {
            if (NavigationFrame *frame = viewOf(run)->frame())
                frame->forward();
        },
        [](Run &run) {
            if (NavigationFrame *frame = viewOf(run)->frame())
                frame->removePage(frame->page());
        },
        [](Run &run) {
            if (QWidget *menu = viewOf(run)->menuButton())
                run.click(menu);
        },
        [](Run &run) {
            // Narrows the window from 900 to 360 pixels at the same height. Handling the events
            // can emit signals whose receivers delete the window, so alive() is asked after
            // processEvents() and not before it.
            run.window()->resize(360, 420);
            run.processEvents();
            if (run.alive())
                finishAnimations(run.window());
        },
        [](Run &run) { viewOf(run)->grab(); },
        [](Run &run) { viewOf(run)->clear(); },
    };
}

QList<Step> edgeSteps()
{
    // Each step stops when the application deleted the frame or its tab bar.
    auto frame = [](Run &run) { return qobject_cast<NavigationEdgeView *>(viewOf(run))->frame(); };
    // Captures the frame lambda by copy, and the steps copy this one in turn, so they stay valid
    // after edgeSteps() returns. The bar is fetched when a step runs, not when the list is built.
    auto tabBar = [frame](Run &run) -> NavigationTabBar * { return frame(run) ? frame(run)->tabBar() : nullptr; };
    // The add button's click reaches the pageRequested receiver set up in viewFixture(), which
    // opens the New page. setCurrentPage and closePage are invoked by name, so renaming either
    // slot gives no compile error, just a warning at run time and a step that does nothing.
    return {
        [](Run &run) { clickItem(run, 0); },
        [](Run &run) { clickItem(run, 1); },
        [tabBar](Run &run) {
            if (NavigationTabBar *bar = tabBar(run))
                run.click(bar->addPageButton());
        },
        [frame](Run &run) { QMetaObject::invokeMethod(frame(run), "setCurrentPage", Q_ARG(int, 0)); },
        [tabBar](Run &run) {
            if (NavigationTabBar *bar = tabBar(run))
                run.click(bar->expandButton());
        },
        [frame](Run &run) { QMetaObject::invokeMethod(frame(run), "closePage", Q_ARG(int, 0)); },
        [frame](Run &run) {
            if (NavigationEdgeFrame *f = frame(run))
                f->back();
        },
        [](Run &run) { clickItem(run, 2); },
        [](Run &run) { clickItem(run, 0); },
        // The user closes the current tab with its close button.
        [tabBar](Run &run) {
            // Emits the bar's signal directly in place of a mouse click. With no tab left the
            // current index is -1, and nothing is emitted.
            if (NavigationTabBar *bar = tabBar(run); bar && bar->currentIndex() >= 0)
                Q_EMIT bar->tabCloseRequested(bar->currentIndex());
        },
        [frame](Run &run) {
            if (NavigationEdgeFrame *f = frame(run))
                f->back();
        },
        [frame](Run &run) {
            if (NavigationEdgeFrame *f = frame(run))
                f->forward();
        },
        [frame](Run &run) {
            if (NavigationEdgeFrame *f = frame(run))
                f->removePage(f->page());
        },
        [frame](Run &run) {
            if (NavigationEdgeFrame *f = frame(run))
                f->clear();
        },
        [](Run &run) {
            if (run.alive())
                finishAnimations(run.window());
        },
        [](Run &run) { viewOf(run)->grab(); },
    };
}

Fixture barFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *bar = new NavigationBar(window);
        layout->addWidget(bar);
        layout->addStretch();
        // The main menu here and the help pane below are children of the bar, which is how
        // barSteps() can find the pane with findChild().
        bar->addMainMenuButton(new NavigationMainMenu(bar));
        for (const QString &name : {QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Share")})
            bar->addAction(squareIcon(16), name);
        bar->addWidget(new QLineEdit, squareIcon(16));
        bar->addHelpButton(new NavigationSidePane(bar));
        window->resize(700, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(bar);
    };
    // The bar has neither items nor pages, so navigationDisruptions() does not apply; its buttons
    // are removed or cleared instead.
    fixture.disruptions = {
        {QStringLiteral("remove first button"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<NavigationBar>())
                 bar->removeButtonByIndex(0);
         }},
        {QStringLiteral("clear bar"), [](Run &run, const Emission &) {
             if (auto *bar = run.component<NavigationBar>())
                 bar->clear();
         }},
    };
    return fixture;
}

QList<Step> barSteps()
{
    // Searches all descendants of the bar, not just direct children, and is called anew in each
    // step because a disruption may have removed buttons.
    auto buttons = [](Run &run) { return run.component<NavigationBar>()->findChildren<NavigationToolButton *>(); };
    QList<Step> steps;
    // Makes five steps, one for each list position. If a removal leaves four buttons, positions 0
    // to 3 are still tried and the step for position 4 does nothing. Hidden buttons are passed
    // over, as a user could not click them.
    for (int i = 0; i < 5; ++i) {
        steps.append([buttons, i](Run &run) {
            const QList<NavigationToolButton *> list = buttons(run);
            if (i < list.size() && list.at(i)->isVisible())
                run.click(list.at(i));
            // A main menu or a drop-down shown by the click closes as the user would close it.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            // Asked after the popup is closed, because the click and the closing can both set off
            // receivers that delete the window.
            if (run.alive())
                finishAnimations(run.window());
        });
    }
    // The help pane opened by its button and hidden by its close button.
    steps.append([](Run &run) {
        // Shows the pane directly if the button clicks above left it hidden, so that the next step
        // has a close button to click.
        auto *pane = run.component<NavigationBar>()->findChild<NavigationSidePane *>();
        if (pane && !pane->isVisible())
            pane->showPanel();
        if (run.alive())
            finishAnimations(run.window());
    });
    steps.append([](Run &run) {
        auto *pane = run.component<NavigationBar>()->findChild<NavigationSidePane *>();
        if (pane && pane->isVisible())
            run.click(pane->closeButton());
        if (run.alive())
            finishAnimations(run.window());
    });
    steps.append([](Run &run) {
        // Narrows the bar's window from 700 to 160 pixels and handles the events, so the new
        // layout is in place before the bar is drawn.
        run.window()->resize(160, 300);
        run.processEvents();
    });
    // Renders the bar into a pixmap at once, which runs its paint code in the state the earlier
    // steps left.
    steps.append([](Run &run) { run.component<NavigationBar>()->grab(); });
    return steps;
}

} // namespace

void tst_NavigationReceivers::sweep_data()
{
    QTest::addColumn<QString>("kind");
    // The signals a row sweeps (all when empty): the edge view's pairs are
    // parted between two rows so that each stays short.
    QTest::addColumn<QString>("signalFilter");
    QTest::newRow("view") << QStringLiteral("view") << QString();
    QTest::newRow("edge view, frame and tabs") << QStringLiteral("edge")
                                               << QStringLiteral("^(NavigationEdgeFrame|NavigationTabBar)::");
    // The exact complement of the pattern above: a name starting with NavigationTabBar:: belongs
    // to that row, one starting with NavigationView:: to this one. A class added to one pattern
    // must be added to the other, or its signals are swept twice or not at all.
    QTest::newRow("edge view, items") << QStringLiteral("edge") << QStringLiteral("^(?!(NavigationEdgeFrame|NavigationTabBar)::)");
    QTest::newRow("bar") << QStringLiteral("bar") << QString();
}

void tst_NavigationReceivers::sweep()
{
    QFETCH(QString, kind);
    QFETCH(QString, signalFilter);
    // The bar is handled apart and returns early, since its fixture, steps, tolerated failure and
    // required signals differ from those of the views.
    if (kind == QLatin1String("bar")) {
        Sweep sweep(QStringLiteral("navigation bar"), barFixture());
        sweep.addScenario(kind, barSteps());
        // The main menu, opened by its button's checked action, is shown while
        // Qt hands the action's change to its widgets, and Qt goes on with
        // the action (see plainQtFailsTheSameWay).
        sweep.tolerate(QStringLiteral("^NavigationMainMenu::visibleChanged"),
                       QStringLiteral("^delete (window|component)$"),
                       QStringLiteral("deleted while Qt dispatches the change of the checked action that opened it"));
        sweep.requireSignals({QStringLiteral("clicked")});
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        return;
    }
    // Any kind other than "bar" and "edge" runs as the plain view.
    const bool edge = kind == QLatin1String("edge");
    Sweep sweep(QStringLiteral("navigation ") + kind, viewFixture(edge));
    sweep.addScenario(kind, edge ? edgeSteps() : viewSteps());
    if (!signalFilter.isEmpty())
        sweep.setSignalFilter(signalFilter);
    sweep.requireSignals({QStringLiteral("navigated"), QStringLiteral("aboutToBeNavigated")});
    // Only the edge view's steps click an add-page button, so this signal is not asked of the
    // plain view.
    if (edge)
        sweep.requireSignals({QStringLiteral("pageRequested")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
}

// A bar opens a pane while Qt hands the change of the pane's checked action
// to the action's widgets: deleting the window there is Qt's own hazard. Qt's
// tool button follows its checked action the same way and announces it
// (toggled), and fails alike when its receiver deletes the window.
void tst_NavigationReceivers::plainQtFailsTheSameWay()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *bar = new QToolBar(window);
        QAction *action = bar->addAction(QStringLiteral("Help"));
        // Without this a click would emit clicked() but not toggled(), the signal this test is
        // about.
        action->setCheckable(true);
        layout->addWidget(bar);
        window->resize(300, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(bar);
        // The signal under test belongs to the button the tool bar made for the action, not to the
        // bar, so the button is registered too.
        run.addObject(bar->widgetForAction(action));
    };
    Sweep sweep(QStringLiteral("plain tool bar"), fixture);
    sweep.addScenario(QStringLiteral("use"), {
        [](Run &run) {
            auto *bar = run.component<QToolBar>();
            QWidget *button = bar->widgetForAction(bar->actions().first());
            run.click(button);
        },
    });
    sweep.setSignalFilter(QStringLiteral("^QToolButton::toggled"));
    // Failure is the expected result. If this sweep ever passes, Qt no longer shows the hazard,
    // and the reason for the toleration in sweep() no longer holds.
    QVERIFY(!sweep.exec());
    // A failure for some other disruption would not prove the point, so the list is searched for
    // the toggled signal together with the deleted window.
    bool deleted = false;
    for (const QString &failure : sweep.failures())
        deleted = deleted || failure.contains(QLatin1String("toggled(bool) / delete window"));
    QVERIFY2(deleted, qPrintable(sweep.failures().join(QLatin1Char('\n'))));
}

// Items and parts made without a view stand alone instead of crashing.
void tst_NavigationReceivers::itemsWithoutAView()
{
    NavigationViewItem item(nullptr, squareIcon(16), QStringLiteral("Alone"));
    NavigationViewPageItem page(nullptr, squareIcon(16), QStringLiteral("Page"), makePage(QStringLiteral("P")));
    NavigationViewMenuItems menuItems(nullptr);
    NavigationViewHeader header(nullptr);
    // The same checks go through the QWidget base for all four objects. The resize gives each a
    // size that is not empty, without which grab() would return a null pixmap.
    for (QWidget *widget : std::initializer_list<QWidget *>{&item, &page, &menuItems, &header}) {
        QCOMPARE(widget->parentWidget(), nullptr);
        widget->resize(200, 48);
        QVERIFY(!widget->grab().isNull());
    }
    QCOMPARE(item.text(), QStringLiteral("Alone"));
    QCOMPARE(header.displayedTitle(), QString());
    // A click on a page item without a view navigates nowhere.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(10, 10));
    // Still without a parent: neither the item's constructor nor the click has put the page into a
    // frame.
    QCOMPARE(page.page()->parentWidget(), nullptr);
}

// The library's public classes that declare signals.
void tst_NavigationReceivers::signalCoverage()
{
    SignalCoverage coverage(QStringLiteral("navigation"),
                            {&NavigationFrame::staticMetaObject, &NavigationEdgeFrame::staticMetaObject,
                             &NavigationEdgeView::staticMetaObject, &NavigationPane::staticMetaObject});
    coverage.unreachable(QStringLiteral("NavigationEdgeView::newTab"),
                         QStringLiteral("never emitted by this build: declared for applications to emit"));
    // QSKIP returns from the function, so check() runs only when the coverage applies.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

// Creates the QApplication that the widgets need before it runs the tests.
QTEST_MAIN(tst_NavigationReceivers)
#include "tst_navigationreceivers.moc"
