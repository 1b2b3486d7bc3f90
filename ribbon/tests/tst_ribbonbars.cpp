/*
 * Qt Test cases that drive the ribbon's status bar, slider pane, progress operation and search bar
 * through live widgets and simulated input. Test slots share no state: each builds its own widgets
 * or fixture, and a slot with a matching _data slot runs once per row of that table. The progress
 * tests hand a job to an operation, whose execute handler runs on a worker thread while the test
 * waits in the event loop for the completion. The search tests fill a small ribbon with commands,
 * move the search bar into a host window or show a whole main window, and then check the popup,
 * the answers and the focus. Steps that need the event loop are polled with the QTRY macros; a
 * plain check right after a call means that the effect must be there on return.
 */
#include "ribbonprogressbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include "ribbontestutils.h"

#include <atomic>
#include <memory>

namespace {

// Travels through the operation as a plain RibbonProgressData pointer, and the execute handlers
// cast it back with static_cast. Those handlers must therefore be started with a Job and nothing
// else, and the Job must outlive the run.
struct Job : RibbonProgressData
{
    // Its meaning depends on the test: progressMillionUpdates sets it once to the total,
    // progressRestartCompletesEachRun adds one per run.
    int updates = 0;
    // Written by the worker as its final step and read by the test after stop() has returned, so
    // it needs no atomic.
    int last = 0;
    bool waitForStop = false;
    // Gives handlers without captures a way to the operation, to poll for a stop. It stays null in
    // tests whose handler does not use it.
    RibbonProgressOperation *operation = nullptr;
    // Atomic because the worker sets it while the GUI thread polls it.
    std::atomic<bool> started{ false };
};

// Counts the queued calls that reach an object.
class MetaCallCounter : public QObject
{
public:
    // A plain int is enough: an event filter runs in the thread of the object it watches, here the
    // GUI thread that also reads the count.
    int calls = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        // False passes the event on, so the watched bar still receives its value updates while
        // they are counted.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here. Slots ending in _data are not tests
// of their own; they fill the table for the slot with the same name. A new test has to be declared
// in this section to run at all.
class tst_RibbonBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Status bar
    void statusBarSections();
    void statusBarInsertAndRemove();
    void statusBarGroupNumbering();
    void statusBarTabSkipsSeparators();
    // Slider pane
    void sliderSteps_data();
    void sliderSteps();
    void sliderButtons();
    // Progress
    void progressBarSize();
    void progressSameThread();
    void progressMillionUpdates();
    void progressStopIsCooperative();
    void progressRestartCompletesEachRun();
    void progressBarDeletedDuringJob();
    // Search bar
    void searchQueries_data();
    void searchQueries();
    void searchCount_data();
    void searchCount();
    void searchWhileTyping_data();
    void searchWhileTyping();
    void searchSeesChangedActions();
    void searchWidths();
    void searchPopupRunsAction();
    void searchPopupStaysOnScreen_data();
    void searchPopupStaysOnScreen();
    void searchHelpAndSuggestions();
    void searchSuggestionDeleted();
    void searchPopupDropsRemovedActions_data();
    void searchPopupDropsRemovedActions();
    void searchPopupChoiceDeletesRibbon_data();
    void searchPopupChoiceDeletesRibbon();
    void searchGivesKeyboardBack();
    void searchReplacesAbandonedWords_data();
    void searchReplacesAbandonedWords();
};

// --- Status bar ---

void tst_RibbonBars::statusBarSections()
{
    QMainWindow window;
    auto *bar = new RibbonStatusBar(&window);
    window.setStatusBar(bar);
    QAction *pages = bar->addAction(QStringLiteral("Page 1 of 3"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Words: 12"));
    auto *zoom = new QAction(QStringLiteral("100%"), bar);
    bar->addPermanentAction(zoom);
    auto *view = new QAction(QStringLiteral("Read"), bar);
    bar->addPermanentAction(view);
    window.resize(700, 300);
    window.show();
    // The positions compared below exist only once the window has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget *zoomButton = nullptr;
    QWidget *viewButton = nullptr;
    QWidget *pagesButton = nullptr;
    // The bar creates the buttons itself, so they are recognised by the action they present.
    for (auto *button : bar->findChildren<RibbonStatusBarButton *>()) {
        if (button->defaultAction() == zoom)
            zoomButton = button;
        else if (button->defaultAction() == view)
            viewButton = button;
        else if (button->defaultAction() == pages)
            pagesButton = button;
    }
    QVERIFY(zoomButton && viewButton && pagesButton);
    QCOMPARE(bar->findChildren<RibbonStatusBarSeparator *>().size(), 1);
    // Permanent actions keep the order in which they were added, from left to right, and the next
    // check puts them to the right of the ordinary ones.
    QVERIFY(zoomButton->x() < viewButton->x());
    QVERIFY(pagesButton->x() < zoomButton->x());
    // Right from the first show, without any resize after it.
    QRect expected = zoomButton->geometry().united(viewButton->geometry());
    // The size grip takes room at the same end of the bar, so the expected rectangle grows to take
    // it in when it is shown.
    if (QSizeGrip *grip = bar->findChild<QSizeGrip *>(); grip != nullptr && grip->isVisible())
        expected = expected.united(grip->geometry());
    QTRY_COMPARE(bar->childrenPermanentRect(), expected);
    QVERIFY(!bar->childrenPermanentRect().contains(pagesButton->geometry()));
    QCOMPARE(zoomButton->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void tst_RibbonBars::statusBarInsertAndRemove()
{
    QMainWindow window;
    auto *bar = new RibbonStatusBar(&window);
    window.setStatusBar(bar);
    QAction *b = bar->addAction(QStringLiteral("B"));
    QAction *separator = bar->addSeparator();
    window.resize(500, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Added after the window is shown, so the bar has to place a new button in a layout that
    // already exists.
    auto *c = new QAction(QStringLiteral("C"), bar);
    // The first argument is the action to insert before: the order becomes C, B.
    bar->insertAction(b, c);
    // Searches again on every call, because buttons come and go with the actions. The result is
    // null for an action without a button, which the last check relies on.
    auto buttonOf = [bar](QAction *action) -> QWidget * {
        for (auto *button : bar->findChildren<RibbonStatusBarButton *>()) {
            if (button->defaultAction() == action)
                return button;
        }
        return nullptr;
    };
    QTRY_VERIFY(buttonOf(c)->x() < buttonOf(b)->x());
    // Stricter than comparing the left edges: C must end before B starts, so the two buttons may
    // not overlap.
    QTRY_VERIFY(buttonOf(c)->geometry().right() < buttonOf(b)->x());
    bar->removeAction(separator);
    // Checked without a wait: the separator widget must be gone from the bar when removeAction()
    // returns, so a deletion left to the event loop would fail here.
    QCOMPARE(bar->findChildren<RibbonStatusBarSeparator *>().size(), 0);
    bar->removeAction(b);
    QCOMPARE(buttonOf(b), nullptr);
}

void tst_RibbonBars::statusBarTabSkipsSeparators()
{
    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *first = new QLineEdit(central);
    auto *second = new QLineEdit(central);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(first);
    layout->addWidget(second);
    window.setCentralWidget(central);
    auto *bar = new RibbonStatusBar(&window);
    window.setStatusBar(bar);
    bar->addAction(QStringLiteral("Page 1 of 3"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Words: 12"));
    bar->addSeparator();
    bar->addPermanentAction(new QAction(QStringLiteral("100%"), bar));
    window.resize(700, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->findChildren<RibbonStatusBarSeparator *>().size(), 2);
    first->setFocus(Qt::OtherFocusReason);
    // The Tab sequence below is counted from this editor, so the focus has to be settled before
    // the first key.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    // The status bar holds nothing to press from the keyboard: Tab goes
    // between the two editors and never stops at a line.
    const QList<QWidget *> expected { second, first, second, first };
    // With the focus in first, one Tab leads to second and the next has to pass the whole status
    // bar to get back to first. Four steps make that round twice.
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tested before the comparison so that a stop at a separator is reported by name and not
        // as two differing pointers.
        QVERIFY2(!qobject_cast<RibbonStatusBarSeparator *>(QApplication::focusWidget()),
                 "Tab stopped at a separator");
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void tst_RibbonBars::statusBarGroupNumbering()
{
    // Never shown: the numbering must follow the calls themselves and may not wait for a layout or
    // a show event.
    RibbonStatusBarGroup group;
    auto *a = new QAction(QStringLiteral("A"), &group);
    auto *b = new QAction(QStringLiteral("B"), &group);
    auto *c = new QAction(QStringLiteral("C"), &group);
    group.addAction(a);
    group.addAction(c);
    // Puts B before C, which was added second. C therefore has to move from index 1 to 2, which a
    // group that numbers just the new button would miss.
    group.insertAction(c, b);
    auto indexOf = [&group](QAction *action) {
        for (auto *button : group.findChildren<RibbonStatusBarButton *>()) {
            if (button->defaultAction() == action)
                return button->property("IndexGroup").toInt();
        }
        // No button has a negative index, so an action without a button cannot pass for a numbered
        // one.
        return -1;
    };
    QCOMPARE(group.property("SwitchCount").toInt(), 3);
    QCOMPARE(indexOf(a), 0);
    QCOMPARE(indexOf(b), 1);
    QCOMPARE(indexOf(c), 2);
    // Removing from the middle has to close the gap: C goes back from 2 to 1 and the count from 3
    // to 2.
    group.removeAction(b);
    QCOMPARE(group.property("SwitchCount").toInt(), 2);
    QCOMPARE(indexOf(a), 0);
    QCOMPARE(indexOf(c), 1);
    // Clears the buttons and the group's action list, while the actions themselves are children of
    // the group and live until it is destroyed.
    group.clear();
    QCOMPARE(group.property("SwitchCount").toInt(), 0);
    QVERIFY(group.actions().isEmpty());
    QVERIFY(group.findChildren<RibbonStatusBarButton *>().isEmpty());
}

// --- Slider pane ---

void tst_RibbonBars::sliderSteps_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("expected");
    QTest::newRow("minus") << 40 << false << 30;
    QTest::newRow("plus") << 40 << true << 50;
    // A full step would give 95 + 10 = 105; the position stops at the end of the range, 100.
    QTest::newRow("plus near the end stops at it") << 95 << true << 100;
    // A full step would give 5 - 10 = -5; the position stops at 0.
    QTest::newRow("minus near the start stops at it") << 5 << false << 0;
    // Nothing can change here, so this row takes the branch that expects no valueChanged at all.
    QTest::newRow("plus at the end") << 100 << true << 100;
}

void tst_RibbonBars::sliderSteps()
{
    QFETCH(int, position);
    QFETCH(bool, plus);
    QFETCH(int, expected);
    RibbonSliderPane pane;
    pane.setRange(0, 100);
    pane.setSingleStep(10);
    pane.setSliderPosition(position);
    pane.setScrollButtons(true);
    // Created after the starting position is set, so that the count holds just what the button
    // causes.
    QSignalSpy changed(&pane, &RibbonSliderPane::valueChanged);
    RibbonSliderButton *button = plus ? pane.incrementButton() : pane.decrementButton();
    QVERIFY(button != nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    // The release follows at once, so the test sees one short press with one step, not a button
    // held down.
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(pane.sliderPosition(), expected);
    // Position and value are compared separately, as a step that moved the handle without
    // committing the value would pass the first check.
    QCOMPARE(pane.value(), expected);
    if (expected != position) {
        // One step reports one change, also when the step was cut short at the end of the range.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
    } else {
        QCOMPARE(changed.count(), 0);
    }
}

void tst_RibbonBars::sliderButtons()
{
    RibbonSliderPane pane;
    pane.setScrollButtons(false);
    QCOMPARE(pane.decrementButton(), nullptr);
    pane.setScrollButtons(true);
    RibbonSliderButton *minus = pane.decrementButton();
    // Switching on what is already on must keep the existing buttons: the same pointer comes back
    // and there are still two of them.
    pane.setScrollButtons(true);
    QCOMPARE(pane.decrementButton(), minus);
    QCOMPARE(pane.findChildren<RibbonSliderButton *>().size(), 2);
    QCOMPARE(minus->kind(), QStyle::PE_IndicatorArrowDown);
    QCOMPARE(pane.incrementButton()->kind(), QStyle::PE_IndicatorArrowUp);
    // The side is 12 pixels at 96 dpi and scales with the screen: at 144 dpi it is 12 * 144 / 96 =
    // 18.
    const int side = qRound(12 * minus->logicalDpiX() / 96.0);
    QCOMPARE(minus->sizeHint(), QSize(side, side));
    pane.setScrollButtons(false);
    // From here on minus must not be used any more, since the pane no longer has its buttons.
    QVERIFY(pane.findChildren<RibbonSliderButton *>().isEmpty());
    QVERIFY(qobject_cast<RibbonSliderSlider *>(pane.slider()) != nullptr);
}

// --- Progress ---

void tst_RibbonBars::progressBarSize()
{
    RibbonProgressBar bar;
    // Integer division: a font height of 16 gives a bar 5 pixels high.
    QCOMPARE(bar.sizeHint().height(), bar.fontMetrics().height() / 3);
    QCOMPARE(bar.minimumSizeHint(), bar.sizeHint());
}

void tst_RibbonBars::progressSameThread()
{
    RibbonProgressBar bar;
    bar.setRange(0, 100);
    bar.setValueSafe(42);
    // No event loop runs between the two calls, so a call from the bar's own thread has to take
    // effect directly and not through the queue.
    QCOMPARE(bar.value(), 42);
}

void tst_RibbonBars::progressMillionUpdates()
{
    RibbonProgressBar bar;
    bar.setRange(0, 1000000);
    MetaCallCounter counter;
    // Installed before the start, so that no update queued by the worker escapes the count.
    bar.installEventFilter(&counter);
    RibbonProgressOperation operation;
    Job job;
    // The direct connection makes the handler run in the thread that emits execute, the worker.
    // Its context object lives in the GUI thread, so the default connection type would queue the
    // handler there and the job would block the window. The other progress tests connect the same
    // way.
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [](RibbonProgressData *data, RibbonProgressBar *progressBar) {
            auto *job = static_cast<Job *>(data);
            QVERIFY(QThread::currentThread() != qApp->thread());
            for (int i = 1; i <= 1000000; ++i)
                progressBar->setValueSafe(i);
            job->updates = 1000000;
        },
        Qt::DirectConnection);
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);
    QVERIFY(operation.start(&job, &bar));
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 60000);
    // The completion brings back the pointer given to start(), which lets a receiver tell which
    // job has ended.
    QCOMPARE(completed.at(0).at(0).value<RibbonProgressData *>(), &job);
    QCOMPARE(job.updates, 1000000);
    // The last value may still be in the queue when the completion arrives, hence the wait.
    // Merging updates may drop values in between but never the final one.
    QTRY_COMPARE(bar.value(), 1000000);
    // Coalesced: a handful of queued updates, not one per value.
    QVERIFY2(counter.calls < 100000, QByteArray::number(counter.calls));
    QVERIFY(!operation.isRunning());
}

void tst_RibbonBars::progressStopIsCooperative()
{
    RibbonProgressOperation operation;
    // Stopping an operation that was never started counts as success.
    QVERIFY(operation.stop());
    Job job;
    job.operation = &operation;
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [](RibbonProgressData *data, RibbonProgressBar *) {
            auto *job = static_cast<Job *>(data);
            job->started = true;
            // Nothing but the stop request ends this loop, so the run lasts exactly until the test
            // calls stop().
            while (!job->operation->isStopRequested())
                QThread::msleep(1);
            job->last = 7;
        },
        Qt::DirectConnection);
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);
    QVERIFY(operation.start(&job, nullptr));
    // A second start is refused while a run is going on, and it must not disturb that run: a
    // single completion is expected below.
    QVERIFY(!operation.start(&job, nullptr));
    // Makes sure that the handler is inside its loop before the stop is requested, so that a
    // running job is what gets stopped.
    QTRY_VERIFY(job.started);
    QVERIFY(operation.isRunning());
    // Returns after the worker has ended; the two checks that follow do not wait for anything.
    QVERIFY(operation.stop());
    QVERIFY(!operation.isRunning());
    // The job ran to its own end rather than being killed.
    QCOMPARE(job.last, 7);
    QTRY_COMPARE(completed.count(), 1);
    // Leaves time for a surplus completion to arrive, for example one sent by stop() in addition
    // to the one from the worker.
    QTest::qWait(20);
    QCOMPARE(completed.count(), 1);
}

void tst_RibbonBars::progressRestartCompletesEachRun()
{
    RibbonProgressOperation operation;
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [](RibbonProgressData *data, RibbonProgressBar *) {
            // The last run of this test has no data, and the handler is called for it all the
            // same.
            if (data != nullptr)
                static_cast<Job *>(data)->updates++;
        },
        Qt::DirectConnection);
    QList<RibbonProgressData *> completions;
    // Keeps the order of arrival, which a count alone would not show.
    connect(&operation, &RibbonProgressOperation::completed, &operation,
            [&completions](RibbonProgressData *data) { completions.append(data); });
    Job first;
    Job second;
    QVERIFY(operation.start(&first, nullptr));
    // Let the worker end without delivering its completion yet.
    QDeadlineTimer deadline(10000);
    // Sleeps instead of using QTest::qWait(), which would process events and deliver the
    // completion this test wants to keep pending.
    while (operation.isRunning() && !deadline.hasExpired())
        QThread::msleep(1);
    QVERIFY(!operation.isRunning());
    // The worker has ended but nothing has been reported yet: the completion needs the GUI thread
    // to take it up.
    QVERIFY(completions.isEmpty());
    // Starting again with a completion still pending must deliver that one first. Otherwise the
    // first job would be lost, or reported after or as the second.
    QVERIFY(operation.start(&second, nullptr));
    // Compared without processing events in between, so the first completion can only have come
    // from within start().
    QCOMPARE(completions, QList<RibbonProgressData *>({ &first }));
    QTRY_COMPARE(completions.size(), 2);
    QCOMPARE(completions.at(1), &second);
    QTest::qWait(20);
    // The pending event of the first run must not report a job a second time after start() has
    // already delivered it.
    QCOMPARE(completions.size(), 2);
    QCOMPARE(first.updates, 1);
    QCOMPARE(second.updates, 1);
    // null data passes through unchanged.
    QVERIFY(operation.start(nullptr, nullptr));
    QTRY_COMPARE(completions.size(), 3);
    QCOMPARE(completions.at(2), nullptr);
}

void tst_RibbonBars::progressBarDeletedDuringJob()
{
    // On the heap because it is deleted in the middle of the job.
    auto *bar = new RibbonProgressBar;
    bar->setRange(0, 1000);
    RibbonProgressOperation operation;
    Job job;
    job.operation = &operation;
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [](RibbonProgressData *data, RibbonProgressBar *) {
            auto *job = static_cast<Job *>(data);
            int i = 0;
            while (!job->operation->isStopRequested()) {
                // Goes through the operation and not through the bar pointer passed to the
                // handler, which dangles once the bar is deleted. The remainder keeps the values
                // from 0 to 999, inside the bar's range of 0 to 1000.
                job->operation->setValueSafe(++i % 1000);
                // Set after a value has been sent, so the test deletes the bar when updates are
                // already under way.
                job->started = true;
            }
        },
        Qt::DirectConnection);
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);
    QVERIFY(operation.start(&job, bar));
    QTRY_VERIFY(job.started);
    QCoreApplication::processEvents();
    // The worker goes on sending values at this moment, so the operation has to let go of the bar
    // without missing a beat.
    delete bar;
    // Gives the worker time to send further values with no bar left to show them.
    QTest::qWait(10);
    QVERIFY(operation.stop());
    QTRY_COMPARE(completed.count(), 1);
}

// --- Search bar ---

namespace {

// A ribbon with one page and one group whose commands cover the cases of the search: a plain text,
// a mnemonic, a match by tooltip alone, a text with a slash and a hidden command. The ribbon
// itself is not shown; tests that need the popup move the search bar into a window of their own.
struct SearchFixture
{
    RibbonBar bar;
    // Tests that call setParent() on it hand it to their host window. The host is declared after
    // the fixture and so is destroyed first, taking the search bar with it while the ribbon still
    // exists.
    RibbonSearchBar *search;
    // Keyed by the text at creation, including any mnemonic sign. Renaming an action does not
    // change its key, and a test that deletes an action has to remove the entry itself.
    QMap<QString, QAction *> actions;

    SearchFixture()
    {
        search = bar.searchBar();
        RibbonPage *page = bar.addPage(QStringLiteral("Home"));
        RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
        add(group, QStringLiteral("Copy"));
        // The mnemonic sign must not get in the way: "cop" is expected to find this one too.
        add(group, QStringLiteral("&Copy Format"));
        QAction *duplicate = add(group, QStringLiteral("Duplicate"));
        // The text has no "cop" in it, so this command is found through its tooltip, and
        // regardless of case.
        duplicate->setToolTip(QStringLiteral("COPY the selection"));
        add(group, QStringLiteral("Paste"));
        add(group, QStringLiteral("Turn on/off Ribbon Simplified Mode"));
        QAction *hidden = add(group, QStringLiteral("Copy Hidden"));
        // The property hides the command although its value is false; searchSeesChangedActions
        // sets it to true and expects the same. What counts is that the property is there, not
        // what it holds.
        hidden->setProperty("__orv_Action_Invisible", false);
    }

    // Clicks a result of the open popup where the user would.
    static void clickResult(QMenu *popup, QAction *action)
    {
        const QRect r = popup->actionGeometry(action);
        // A failed check leaves this helper but not the calling test, which goes on with the
        // failure already recorded.
        QVERIFY(r.isValid());
        // The pointer moves onto the entry first, as it would before a real click, so that the
        // menu can make it the active one.
        QTest::mouseMove(popup, r.center());
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, r.center());
    }

    // The group becomes the parent, so the actions die with it unless a test deletes them earlier.
    QAction *add(RibbonGroup *group, const QString &text)
    {
        auto *action = new QAction(text, group);
        group->addAction(action);
        actions.insert(text, action);
        return action;
    }

    QStringList texts(const QList<QAction *> &list) const
    {
        QStringList result;
        for (QAction *action : list)
            result << action->text();
        // Sorted because the tests compare which commands are found, not their order. The sign "&"
        // sorts before letters, which is why "&Copy Format" leads the expected lists.
        result.sort();
        return result;
    }
};

} // namespace

void tst_RibbonBars::searchQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cop") << QStringLiteral("cop")
                         << QStringList{ QStringLiteral("&Copy Format"), QStringLiteral("Copy"),
                                         QStringLiteral("Duplicate") };
    // The question mark stands for one character, so "c?py" finds the same three commands as
    // "cop", including the one with "COPY" in its tooltip.
    QTest::newRow("wildcard") << QStringLiteral("c?py")
                              << QStringList{ QStringLiteral("&Copy Format"), QStringLiteral("Copy"),
                                              QStringLiteral("Duplicate") };
    // The word is in the text but lies wholly behind the slash, and such a query finds nothing.
    QTest::newRow("slash") << QStringLiteral("ribbon") << QStringList();
    // Contains the slash of "on/off" itself, so the same command is found now.
    QTest::newRow("covering the slash") << QStringLiteral("on/off r")
                                        << QStringList{ QStringLiteral("Turn on/off Ribbon Simplified Mode") };
    QTest::newRow("case") << QStringLiteral("PASTE") << QStringList{ QStringLiteral("Paste") };
    QTest::newRow("slash inside the query") << QStringLiteral("n/o")
                                            << QStringList{ QStringLiteral("Turn on/off Ribbon Simplified Mode") };
    QTest::newRow("after the slash") << QStringLiteral("off") << QStringList();
    // The star would have to run across the slash to reach "Mode", which it may not do.
    QTest::newRow("wildcard over the slash") << QStringLiteral("on*mode") << QStringList();
    // The star covers "urn o", which stays on one side, and the slash is typed out, so this one
    // matches.
    QTest::newRow("wildcard before the slash") << QStringLiteral("t*n/")
                                               << QStringList{ QStringLiteral("Turn on/off Ribbon Simplified Mode") };
    QTest::newRow("empty") << QString() << QStringList();
}

void tst_RibbonBars::searchQueries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    SearchFixture f;
    QCOMPARE(f.texts(f.search->findActions(query)), expected);
}

void tst_RibbonBars::searchCount_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    // Three commands share the text "Align". The limit has to hold among the actions of one text
    // as well, not just between different texts.
    QTest::newRow("2 of one key's 3") << 2 << 2;
    // A negative maximum means no limit: the three "Align" and "Align Left" make 4.
    QTest::newRow("no limit") << -1 << 4;
    QTest::newRow("none") << 0 << 0;
}

void tst_RibbonBars::searchCount()
{
    QFETCH(int, maximum);
    QFETCH(int, expected);
    SearchFixture f;
    RibbonGroup *group = f.bar.page(0)->group(0);
    // Added directly and not through the fixture's add(), whose map would keep just the last of
    // several actions with the same text.
    for (int i = 0; i < 3; ++i)
        group->addAction(new QAction(QStringLiteral("Align"), group));
    group->addAction(new QAction(QStringLiteral("Align Left"), group));
    f.search->setMaxSearchItemCount(maximum);
    QCOMPARE(f.search->findActions(QStringLiteral("align")).size(), expected);
}

void tst_RibbonBars::searchWhileTyping_data()
{
    QTest::addColumn<QStringList>("keystrokes");
    QTest::newRow("typing on") << QStringList{ QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("cop"),
                                               QStringLiteral("copy") };
    // A key with a path separator may match a longer query after failing
    // a shorter one ("o" lies on one side of the slash, "on/o" covers it).
    QTest::newRow("onto the slash") << QStringList{ QStringLiteral("o"), QStringLiteral("on"), QStringLiteral("on/"),
                                                    QStringLiteral("on/o"), QStringLiteral("on/off r") };
    QTest::newRow("case changes") << QStringList{ QStringLiteral("p"), QStringLiteral("pA"), QStringLiteral("PAS"),
                                                  QStringLiteral("paste") };
    // Each query is shorter than the one before and matches at least as much, so an answer
    // narrowed for "copy" may not be reused for "c".
    QTest::newRow("deleting") << QStringList{ QStringLiteral("copy"), QStringLiteral("cop"), QStringLiteral("co"),
                                              QStringLiteral("c") };
    // Moves from a plain query to wildcards and back; "du" extends "d" but not "d*e", the query
    // directly before it.
    QTest::newRow("wildcard between") << QStringList{ QStringLiteral("d"), QStringLiteral("d*"), QStringLiteral("d*e"),
                                                      QStringLiteral("du") };
    // No command contains an x. The empty answers must not carry over to "c", which has matches
    // again.
    QTest::newRow("no match then more") << QStringList{ QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("c") };
}

// Each keystroke answers as a query of its own would, whatever came before.
void tst_RibbonBars::searchWhileTyping()
{
    QFETCH(QStringList, keystrokes);
    SearchFixture typing;
    QWidget host;
    typing.search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    typing.search->setMaxSearchItemCount(-1);
    // Opens the popup with the first query; the loop then starts with the same one, so an
    // unchanged query is covered too.
    typing.search->showPopup(keystrokes.first());
    for (const QString &query : std::as_const(keystrokes)) {
        typing.search->showPopup(query);
        // A new ribbon for each keystroke has seen no earlier query and so gives the reference
        // answer.
        SearchFixture fresh;
        fresh.search->setMaxSearchItemCount(-1);
        // The two ribbons have different action objects, so the texts are compared and not the
        // pointers.
        QCOMPARE(typing.texts(typing.search->findActions(query)), fresh.texts(fresh.search->findActions(query)));
    }
}

void tst_RibbonBars::searchSeesChangedActions()
{
    SearchFixture f;
    QWidget host;
    f.search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    f.search->showPopup(QStringLiteral("cop"));
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    QAction *paste = f.actions.value(QStringLiteral("Paste"));
    QVERIFY(!popup->actions().contains(paste));

    // Renamed while the popup is open: the next keystroke finds it.
    paste->setText(QStringLiteral("Copy and Paste"));
    f.search->showPopup(QStringLiteral("copy"));
    QVERIFY(popup->actions().contains(paste));
    QVERIFY(f.search->findActions(QStringLiteral("copy")).contains(paste));
    // And no longer under its old words.
    paste->setText(QStringLiteral("Insert"));
    // The tooltip is searched as well, so it is set to a text without the old word too.
    paste->setToolTip(QStringLiteral("Insert"));
    QVERIFY(!f.search->findActions(QStringLiteral("copy")).contains(paste));
    QCOMPARE(f.search->findActions(QStringLiteral("insert")), QList<QAction *>{ paste });

    // Deleted: gone from the answer, nothing dangles.
    QAction *copy = f.actions.value(QStringLiteral("Copy"));
    // Asked before the deletion, so that an answer kept from this query would contain the action
    // that is about to go.
    QVERIFY(f.search->findActions(QStringLiteral("co")).contains(copy));
    delete copy;
    // The map would otherwise keep a dangling pointer.
    f.actions.remove(QStringLiteral("Copy"));
    QCOMPARE(f.texts(f.search->findActions(QStringLiteral("cop"))),
             (QStringList{ QStringLiteral("&Copy Format"), QStringLiteral("Duplicate") }));
    f.search->closePopup();

    // Marked invisible while the popup is closed: skipped from then on.
    QAction *format = f.actions.value(QStringLiteral("&Copy Format"));
    format->setProperty("__orv_Action_Invisible", true);
    // Of the three commands that matched "cop" at the start, one is deleted and one is hidden by
    // now, which leaves the match by tooltip.
    QCOMPARE(f.texts(f.search->findActions(QStringLiteral("cop"))), QStringList{ QStringLiteral("Duplicate") });
}

void tst_RibbonBars::searchWidths()
{
    QWidget host;
    RibbonBar bar;
    RibbonSearchBar *search = bar.searchBar();
    search->setParent(&host);
    search->show();
    // A second field to take the focus, since the width in compact mode depends on whether the
    // search has it.
    auto *other = new QLineEdit(&host);
    other->move(0, 100);
    host.resize(1000, 200);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // The widths are multiples of this height. For a height of 25 they are 500 in full, int(37.5)
    // = 37 when compact, and 175 when compact with the focus.
    const int h = search->sizeHint().height();
    search->setCompact(false);
    QCOMPARE(search->maximumWidth(), 20 * h);
    search->setCompact(true);
    QCOMPARE(search->maximumWidth(), int(1.5 * h));
    QVERIFY(search->isReadOnly());
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    // Polled because the new width need not be in place at the moment the focus arrives.
    QTRY_COMPARE(search->maximumWidth(), 7 * h);
    QVERIFY(!search->isReadOnly());
    other->setFocus();
    QTRY_COMPARE(search->maximumWidth(), int(1.5 * h));
}

void tst_RibbonBars::searchPopupStaysOnScreen_data()
{
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("room below the field") << false;
    QTest::newRow("field at the screen's bottom") << true;
}

void tst_RibbonBars::searchPopupStaysOnScreen()
{
    QFETCH(bool, nearBottom);
    SearchFixture f;
    QWidget host;
    // Without a frame the window's position is also that of the search field in its corner, so the
    // distances to the screen edge are exact.
    host.setWindowFlags(Qt::FramelessWindowHint);
    f.search->setParent(&host);
    f.search->setGeometry(QRect(QPoint(0, 0), f.search->sizeHint()));
    host.resize(f.search->size());
    const QRect screen = host.screen()->geometry();
    // On a screen with rows 0 to 599 and a field 24 high, the window starts at 599 - 24 - 5 = 570
    // and ends at 593. The 6 rows left below cannot hold the popup, which has to open above the
    // field.
    host.move(screen.left() + 10, nearBottom ? screen.bottom() - host.height() - 5 : screen.top() + 10);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    f.search->setFocus();
    QTest::keyClicks(f.search, QStringLiteral("cop"));
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    // Every result shows, on the screen, beside the field and not over it.
    const QRect field(f.search->mapToGlobal(QPoint(0, 0)), f.search->size());
    const QRect r = popup->geometry();
    // The full height means that no entry is cut off or has to be scrolled to.
    QCOMPARE(r.height(), popup->sizeHint().height());
    QVERIFY2(r.top() >= screen.top() && r.bottom() <= screen.bottom(),
             qPrintable(QStringLiteral("%1 .. %2").arg(r.top()).arg(r.bottom())));
    QVERIFY(!r.intersects(field));
    // The popup touches the field without a gap. A QRect's bottom() is its last row, hence the +
    // 1: above a field that starts at row 570 the popup ends at 569.
    QCOMPARE(nearBottom ? r.bottom() + 1 : r.top(), nearBottom ? field.top() : field.bottom() + 1);
    // The result under the pointer runs.
    QAction *copy = f.actions.value(QStringLiteral("Copy"));
    QSignalSpy triggered(copy, &QAction::triggered);
    SearchFixture::clickResult(popup, copy);
    QTRY_COMPARE(triggered.count(), 1);
}

void tst_RibbonBars::searchPopupRunsAction()
{
    SearchFixture f;
    QWidget host;
    f.search->setParent(&host);
    // The field at the size a layout gives it, not the default size of a
    // window that reaches beyond a small screen.
    f.search->resize(f.search->sizeHint());
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    f.search->setFocus();
    QTest::keyClicks(f.search, QStringLiteral("cop"));
    QCOMPARE(f.search->text(), QStringLiteral("cop"));
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    QAction *copy = f.actions.value(QStringLiteral("Copy"));
    QVERIFY(popup->actions().contains(copy));
    QVERIFY(!popup->actions().contains(f.actions.value(QStringLiteral("Paste"))));
    QVERIFY(!popup->actions().contains(f.actions.value(QStringLiteral("Copy Hidden"))));
    QSignalSpy triggered(copy, &QAction::triggered);
    SearchFixture::clickResult(popup, copy);
    // Polled because a chosen command runs after the popup has finished with the click, not within
    // it; searchPopupChoiceDeletesRibbon depends on that.
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!popup->isVisible());
    // The search is finished: the next one starts from an empty field.
    QCOMPARE(f.search->text(), QString());

    // Escape closes the open popup and keeps the focus and the query.
    f.search->setText(QStringLiteral("cop"));
    f.search->showPopup(f.search->text());
    QTRY_VERIFY(popup->isVisible());
    // Sent to the popup, which receives the keys while it is open.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(f.search->text(), QStringLiteral("cop"));
    // Return with no result chosen closes without running anything.
    f.search->showPopup(f.search->text());
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // Still the one run from the click above, so Return has not fallen back on some first result.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(f.search->text(), QStringLiteral("cop"));
    // Down chooses a result, Return runs it and finishes the search.
    f.search->showPopup(f.search->text());
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QVERIFY(popup->isVisible());
    // Which result comes first is left open: the test takes whatever Down has made active and
    // watches that action.
    QPointer<QAction> chosen = popup->activeAction();
    QVERIFY(chosen != nullptr && !chosen->isSeparator());
    QSignalSpy ran(chosen.data(), &QAction::triggered);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(ran.count(), 1);
    QCOMPARE(f.search->text(), QString());
}

void tst_RibbonBars::searchHelpAndSuggestions()
{
    SearchFixture f;
    QWidget host;
    f.search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy help(f.search, &RibbonSearchBar::showHelp);
    // Matches no command, yet the popup opens, because the request for help is offered for any
    // such text.
    f.search->showPopup(QStringLiteral("abc"));
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QTRY_VERIFY(popup->isVisible());
    const QList<QAction *> items = popup->actions();
    QVERIFY(items.size() >= 2);
    // Help comes last, set apart from the results by a separator.
    QAction *helpItem = items.last();
    QCOMPARE(helpItem->text(), QStringLiteral("Get help with \"abc\""));
    QVERIFY(items.at(items.size() - 2)->isSeparator());
    helpItem->trigger();
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("abc"));
    // trigger() goes past the menu's own handling of a choice, so the popup is closed by hand
    // before the next part.
    popup->hide();

    // An empty field lists the suggestions.
    QAction *paste = f.actions.value(QStringLiteral("Paste"));
    f.search->addSuggestedAction(paste);
    // Adding the same action again must not list it twice.
    f.search->addSuggestedAction(paste);
    QCOMPARE(f.search->suggestedActions().size(), 1);
    f.search->showPopup(QString());
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->actions().size(), 3);
    QCOMPARE(popup->actions().last(), paste);
    popup->hide();
    f.search->removeSuggestedAction(paste);
    // With no suggestion and no help there is nothing to list for an empty field, and the popup
    // stays closed.
    f.search->setHelpEnabled(false);
    f.search->showPopup(QString());
    QVERIFY(!popup->isVisible());
}

void tst_RibbonBars::searchSuggestionDeleted()
{
    SearchFixture f;
    QWidget host;
    f.search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Has no parent: the test owns it and deletes it below, while the search bar merely refers to
    // it.
    auto *later = new QAction(QStringLiteral("Later"));
    QAction *paste = f.actions.value(QStringLiteral("Paste"));
    f.search->addSuggestedAction(later);
    f.search->addSuggestedAction(paste);
    f.search->showPopup(QString());
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->actions().contains(later));
    popup->hide();
    // The application deletes a suggestion it had handed over.
    delete later;
    // Asked right after the deletion, so the list must not hold on to the pointer until the next
    // popup.
    QCOMPARE(f.search->suggestedActions(), QList<QAction *>{ paste });
    f.search->showPopup(QString());
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->actions().last(), paste);
    popup->hide();
}

void tst_RibbonBars::searchPopupDropsRemovedActions_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("group removed") << QStringLiteral("remove group");
    QTest::newRow("group detached") << QStringLiteral("detach group");
    QTest::newRow("page removed") << QStringLiteral("remove page");
    QTest::newRow("page detached") << QStringLiteral("detach page");
    QTest::newRow("action taken out") << QStringLiteral("remove action");
}

// The ribbon changes while the popup lists its commands: what left the ribbon
// is no longer offered, though the application keeps the action.
void tst_RibbonBars::searchPopupDropsRemovedActions()
{
    QFETCH(QString, change);
    SearchFixture f;
    // Owns the action in place of the group. It survives the removal, so it has to leave the popup
    // because it left the ribbon and not because it was deleted.
    QObject owner;
    RibbonPage *page = f.bar.addPage(QStringLiteral("Insert"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Tables"));
    auto *table = new QAction(QStringLiteral("Copy Table"), &owner);
    group->addAction(table);
    QWidget host;
    f.search->setParent(&host);
    host.resize(600, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    f.search->showPopup(QStringLiteral("cop"));
    auto *popup = qobject_cast<QMenu *>(f.search->popup());
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->actions().contains(table));
    QAction *copy = f.actions.value(QStringLiteral("Copy"));
    QVERIFY(popup->actions().contains(copy));

    // A detached group or page belongs to the caller. Declared last, this frees it before the
    // window and the ribbon go.
    std::unique_ptr<QObject> detached;
    if (change == QLatin1String("remove group")) {
        page->removeGroup(group);
    } else if (change == QLatin1String("detach group")) {
        page->detachGroup(group);
        detached.reset(group);
    } else if (change == QLatin1String("remove page")) {
        f.bar.removePage(page);
    } else if (change == QLatin1String("detach page")) {
        f.bar.detachPage(page);
        detached.reset(page);
    } else {
        group->removeAction(table);
    }
    // Polled, as the popup may catch up with the change a little later. It has to do so by itself,
    // without another showPopup().
    QTRY_VERIFY(!popup->actions().contains(table));
    QVERIFY(popup->isVisible());
    // Just the removed command goes; the results that remain in the ribbon stay listed in the open
    // popup.
    QVERIFY(popup->actions().contains(copy));
    QVERIFY(!f.search->findActions(QStringLiteral("cop")).contains(table));
    f.search->closePopup();
}

void tst_RibbonBars::searchPopupChoiceDeletesRibbon_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("command") << false;
    QTest::newRow("help") << true;
}

// The chosen command or help request closes the window that holds the ribbon:
// it runs once the popup is done with the click.
void tst_RibbonBars::searchPopupChoiceDeletesRibbon()
{
    QFETCH(bool, help);
    // On the heap because the chosen command deletes it. If a check fails before that, the window
    // is left behind.
    auto *window = new QMainWindow;
    QPointer<QMainWindow> guard(window);
    auto *bar = new RibbonBar(window);
    window->setMenuWidget(bar);
    bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    RibbonGroup *group = bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
    QAction *copy = group->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextUnderIcon);
    window->resize(800, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    RibbonSearchBar *search = bar->searchBar();
    QTRY_VERIFY(search->isVisible());
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("cop"));
    auto *popup = qobject_cast<QMenu *>(search->popup());
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    QPointer<QMenu> popupGuard(popup);

    // Turns true once mouseClick() has returned, which lets the handler tell whether it runs
    // inside the click or after it.
    bool clickReturned = false;
    bool ranAfterClick = false;
    int runs = 0;
    const auto closeWindow = [&] {
        ++runs;
        ranAfterClick = clickReturned;
        // Takes the ribbon, the search bar and the popup along. Done inside the click, this would
        // destroy the menu while its own mouse handler is still on the stack.
        delete guard.data();
    };
    QAction *chosen = copy;
    if (help) {
        connect(search, &RibbonSearchBar::showHelp, closeWindow);
        // The help entry is the last one; the next check makes sure that it really is the one that
        // names the query.
        chosen = popup->actions().last();
        QVERIFY(chosen->text().contains(QStringLiteral("cop")));
    } else {
        connect(copy, &QAction::triggered, closeWindow);
    }
    const QRect r = popup->actionGeometry(chosen);
    QVERIFY(r.isValid());
    QTest::mouseMove(popup, r.center());
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, r.center());
    clickReturned = true;
    // The event loop runs here, and that is when the chosen command or the help request is
    // expected to come through.
    QTRY_COMPARE(runs, 1);
    QVERIFY(ranAfterClick);
    QVERIFY(guard.isNull());
    // The popup must not outlive the window, although it is a top-level window of its own on the
    // screen.
    QVERIFY(popupGuard.isNull());
}

namespace {

// A document window with the search in the title row; the focus starts in
// the document.
struct SearchWindow
{
    // Declared first because the ribbon is created with this window as its parent. The window owns
    // the ribbon and, once it is the central widget, the document, so nothing here is deleted by
    // hand.
    QMainWindow window;
    RibbonBar *bar = new RibbonBar(&window);
    QTextEdit *document = new QTextEdit;
    QAction *rebuild = nullptr;
    RibbonSearchBar *search = nullptr;

    // A check that fails in here ends the constructor early, and the test then goes on with a
    // window that is not fully set up.
    SearchWindow()
    {
        window.setMenuWidget(bar);
        window.setCentralWidget(document);
        bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
        rebuild = bar->addPage(QStringLiteral("Build"))
                      ->addGroup(QStringLiteral("Build"))
                      ->addAction(testIcon(), QStringLiteral("Rebuild"), Qt::ToolButtonTextUnderIcon);
        search = bar->searchBar();
        window.resize(800, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(search->isVisible());
        document->setFocus();
        QTRY_VERIFY(document->hasFocus());
    }

    // Where a keyboard's key goes: the open popup, else the focus.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            // Looked up anew for each character: the popup can open after the first one, and the
            // rest have to go to it.
            QWidget *target = QApplication::activePopupWidget();
            QTest::keyClicks(target != nullptr ? target : QApplication::focusWidget(), QString(c));
        }
    }
    static void press(Qt::Key key)
    {
        QWidget *target = QApplication::activePopupWidget();
        QTest::keyClick(target != nullptr ? target : QApplication::focusWidget(), key);
    }
    // The focus is the document's again. The offscreen platform leaves no
    // window active once a popup has closed: the window is activated again,
    // as the system would.
    void backInDocument()
    {
        // Accepts either state: the document has the focus, or the window is inactive but
        // remembers the document as its focus widget and will give it the focus when activated.
        QTRY_VERIFY(document->hasFocus() || (!window.isActiveWindow() && window.focusWidget() == document));
        if (!window.isActiveWindow()) {
            window.activateWindow();
            QTRY_VERIFY(window.isActiveWindow());
        }
        QTRY_VERIFY(document->hasFocus());
    }
    void clickSearch()
    {
        // A point inside the field, a third of the way along and half way down: (100, 12) in a
        // field of 300 by 24.
        QTest::mouseClick(search, Qt::LeftButton, Qt::NoModifier, QPoint(search->width() / 3, search->height() / 2));
        QTRY_VERIFY(search->hasFocus());
    }
};

} // namespace

void tst_RibbonBars::searchGivesKeyboardBack()
{
    // A command run from the search gives the keyboard back to where the
    // user was: the next typing goes there, not into the field.
    SearchWindow f;
    f.search->setFocus(Qt::ShortcutFocusReason);
    QSignalSpy ran(f.rebuild, &QAction::triggered);
    // Part of "Rebuild" in another case is enough to list the command.
    f.type(QStringLiteral("rebui"));
    QTRY_VERIFY(f.search->popup() != nullptr && f.search->popup()->isVisible());
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    QTRY_COMPARE(ran.count(), 1);
    QCOMPARE(f.search->text(), QString());
    f.backInDocument();
    // Goes to whatever has the focus by now, so a field that had kept the keyboard would receive
    // the letter and fail both checks below.
    f.type(QStringLiteral("F"));
    QCOMPARE(f.document->toPlainText(), QStringLiteral("F"));
    QCOMPARE(f.search->text(), QString());
}

void tst_RibbonBars::searchReplacesAbandonedWords_data()
{
    QTest::addColumn<bool>("leaveField");
    QTest::newRow("Escape, click") << false;
    QTest::newRow("Escape, away, back") << true;
}

void tst_RibbonBars::searchReplacesAbandonedWords()
{
    // Escape keeps the words and the focus; the next search replaces the
    // words instead of appending to them.
    QFETCH(bool, leaveField);
    SearchWindow f;
    f.clickSearch();
    f.type(QStringLiteral("remo"));
    QTRY_VERIFY(f.search->popup() != nullptr && f.search->popup()->isVisible());
    // Sent to the open popup; the focus is expected to be in the field still when the popup has
    // gone.
    f.press(Qt::Key_Escape);
    QTRY_VERIFY(!f.search->popup()->isVisible());
    QCOMPARE(f.search->text(), QStringLiteral("remo"));
    QVERIFY(f.search->hasFocus());
    if (leaveField) {
        // The second row leaves the field and comes back, so the old words have to be replaced
        // after a change of focus as well as after a click in a field that never lost it.
        f.document->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f.document->hasFocus());
    }
    f.clickSearch();
    // Typed over the old words, which the click must have marked for replacement; appended, the
    // field would read "remoackn".
    f.type(QStringLiteral("ackn"));
    QCOMPARE(f.search->text(), QStringLiteral("ackn"));
}

// Creates the QApplication and runs the slots. The include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_RibbonBars)
#include "tst_ribbonbars.moc"
