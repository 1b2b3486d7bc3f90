// Binding a model, the data-binding list, the update cycle, model change
// handling and the new row of GridModelController.
#include "gridmodeltestsupport.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtGui/QGuiApplication>

#include <array>

using Changes = GridModelController::Changes;

// Tests a grid controller against small item models, with a test double in place of the view that
// records the calls it receives. A test typically builds a Fixture, fills its model, binds it,
// clears the recorded calls, then changes the model or the controller and compares row texts and
// recorded calls with exact expected values. Clearing matters because binding itself reports to
// the view, and those reports would be counted too. Some tests block the model's signals or invoke
// them by name, so that the controller hears something other than what the model did. Qt Test runs
// the private slots in turn.
class tst_GridModelController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void bindModel_data();
    void bindModel();
    void bindSameModelAndRootDoesNothing();
    void bindNoModelLeavesModelAlone();
    void modelDestroyedWhileBound();

    void bracketRunsOnePass();
    void twoColumnSortInOneBracket();
    void waitCursorAboveThreshold_data();
    void waitCursorAboveThreshold();
    void waitCursorWhileReadingRows_data();
    void waitCursorWhileReadingRows();
    void cancelledSortKeepsOrder();
    void sortProgress_data();
    void sortProgress();

    void dataBindingLookup();
    void clearAndDestroyBindings();
    void destroyingBindingKeepsRowsAndGroupsInStep();

    void dataChangeOfUnsortedColumn();
    void dataChangeOfSortedColumnMovesRow();
    void dataChangeUnderFindFilterRemovesRow();
    void wideDataChangeResorts();
    void columnsInsertedAndRemoved();
    void resetKeepsBindingsByHeaderText();
    void headerDataReachesView();
    void removedRowsLeaveSelectionAndPersistentRows();
    void insertedRowsShiftPersistentRows();
    void movedRowsCarryPersistentRows_data();
    void movedRowsCarryPersistentRows();
    void layoutChangeFollowsRows();
    void rootFollowsRowsAboveIt();
    void unpairedAnnouncementDoesNotFreeze();
    void unpairedCompletionKeepsCallerBracket();
    void malformedSignals_data();
    void malformedSignals();

    void newRowUnderRejectingFilter();
    void endAddRow_data();
    void endAddRow();
    void insertModelRowWritesDefaults();
    void submitData();
    void modelValues();
};

// Qt Test calls this before each test function and each data row. The pattern has to be set here
// because Qt Test drops it when a test function ends. With it, an unexpected warning from the
// controller or from Qt fails the test, so a test that provokes a warning must announce it first
// with QTest::ignoreMessage().
void tst_GridModelController::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Crosses the two row modes with the two kinds of root. Nothing is expanded in the tree rows, so
// both modes must list the same texts: the children of the root and nothing deeper.
void tst_GridModelController::bindModel_data()
{
    // The names given here must match the QFETCH names in the test, and each newRow() must stream
    // its values in this order and with these exact types, or Qt Test aborts the run.
    QTest::addColumn<bool>("treeMode");
    QTest::addColumn<bool>("subRoot");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("table") << false << false << QStringList{"a", "b", "c"};
    QTest::newRow("tree") << true << false << QStringList{"a", "b", "c"};
    QTest::newRow("table below a row") << false << true << QStringList{"b1", "b2"};
    QTest::newRow("tree below a row") << true << true << QStringList{"b1", "b2"};
}

// Binds once and checks what one bind produces: the records, the columns handed to the view, a
// single reset call and a single change report that carries all the flags at once.
void tst_GridModelController::bindModel()
{
    QFETCH(bool, treeMode);
    QFETCH(bool, subRoot);
    QFETCH(QStringList, expected);
    Fixture f(treeMode);
    f.model->setColumnCount(2);
    for (const char *text : {"a", "b", "c"}) {
        auto *item = new QStandardItem(QString::fromLatin1(text));
        f.model->appendRow({item, new QStandardItem(QStringLiteral("x"))});
    }
    // Each child row gets a second, empty item so that the item below "b" also has two columns.
    // With one item, the model would have a single column under that root and the column checks
    // below would fail for the subRoot rows.
    f.model->item(1)->appendRow({new QStandardItem(QStringLiteral("b1")), new QStandardItem});
    f.model->item(1)->appendRow({new QStandardItem(QStringLiteral("b2")), new QStandardItem});
    const QModelIndex root = subRoot ? f.model->index(1, 0) : QModelIndex();

    f.bind(root);
    VERIFY_CONSISTENCY(f.controller.get());
    QCOMPARE(f.controller->model(), f.model.get());
    QCOMPARE(f.controller->parentIndex(), root);
    QCOMPARE(f.recordTexts(), expected);
    QCOMPARE(f.controller->getPureRowCount(), expected.size());
    QCOMPARE(f.controller->getModelColumnCount(), 2);
    // The view is told true when a model is bound; a reset of the model that is already bound
    // passes false, as resetKeepsBindingsByHeaderText() checks.
    QCOMPARE(f.view->resetCalls, QList<bool>{true});
    QCOMPARE(f.view->columnsChangedCount, 1);
    QCOMPARE(f.view->columns.size(), 2);
    QCOMPARE(f.view->columns.at(1)->column(), 1);
    QCOMPARE(f.view->changedCalls.size(), 1);
    const Changes expectedFlags = GridModelController::ControllerLayoutChanged
                                  | GridModelController::ControllerModelRowsChanged
                                  | GridModelController::ControllerDataChanged
                                  | GridModelController::ControllerGroupingChanged
                                  | GridModelController::ControllerRowsChanged;
    QCOMPARE(f.view->changedCalls.constFirst(), expectedFlags);
    // The report has consumed the pending changes, so a later update does not send the flags of
    // the bind again.
    QVERIFY(!f.controller->hasChanges());
}

// A second bind with the same model and root must be silent, since a repeat would reset the view
// for nothing. What counts is the pair: the same model with a new root is a fresh bind.
void tst_GridModelController::bindSameModelAndRootDoesNothing()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    f.view->resetCalls.clear();
    f.view->changedCalls.clear();
    f.bind();
    QVERIFY(f.view->resetCalls.isEmpty());
    QVERIFY(f.view->changedCalls.isEmpty());
    // Another root of the same model binds again.
    f.bind(f.model->index(0, 0));
    QCOMPARE(f.view->resetCalls.size(), 1);
    // A root of another model is refused: the model's top level is shown.
    QStandardItemModel other(2, 1);
    // Must come before the bind, because init() turns an unannounced warning into a failure. Qt
    // Test also fails the test if the announced warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not an index of the model")));
    f.bind(other.index(1, 0));
    QCOMPARE(f.controller->parentIndex(), QModelIndex());
    // The three top-level rows are back, although the bind before had moved the root to row 0,
    // which has no children.
    QCOMPARE(f.controller->getRecordCount(), 3);
}

// Unbinding empties the records, the bindings and the view's columns without sending a change
// report, and it cuts the connection to the model while leaving the model's own rows alone.
void tst_GridModelController::bindNoModelLeavesModelAlone()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    // Only the reports are cleared, so the empty list checked below proves that neither
    // setModel(nullptr) nor the later appendRow() sent one.
    f.view->changedCalls.clear();
    f.controller->setModel(nullptr);
    QCOMPARE(f.controller->model(), nullptr);
    QCOMPARE(f.controller->getRecordCount(), 0);
    QCOMPARE(f.controller->getDataBinding(0), nullptr);
    QVERIFY(f.view->changedCalls.isEmpty());
    QVERIFY(f.view->columns.isEmpty());
    // The model is disconnected: its changes no longer reach the controller.
    f.model->appendRow(new QStandardItem(QStringLiteral("new")));
    QVERIFY(f.view->changedCalls.isEmpty());
    QCOMPARE(f.model->rowCount(), 4);
}

// Deletes the model while the controller still points to it. The controller must end up as if no
// model were bound, with no records, no grid rows and no columns in the view.
void tst_GridModelController::modelDestroyedWhileBound()
{
    // View, controller and model are set up by hand instead of through Fixture, because the test
    // itself has to delete the model in the middle.
    TestView *view = new TestView;
    TestController controller(view);
    view->controller = &controller;
    auto *model = new QStandardItemModel(4, 2);
    controller.setModel(model);
    // Leaves a write that was not submitted yet. Without it, submitData() at the end would have
    // nothing pending and would succeed whether or not the dead model was forgotten.
    QVERIFY(controller.setModelValue(model->index(1, 1), Qt::EditRole, 5));
    // The dead model is neither disconnected nor asked to submit.
    delete model;
    QCOMPARE(controller.model(), nullptr);
    QCOMPARE(controller.getRecordCount(), 0);
    QCOMPARE(controller.getGridRowCount(), 0);
    QVERIFY(view->columns.isEmpty());
    QVERIFY(controller.submitData());
}

// Sorting and grouping inside one beginUpdate() and endUpdate() pair must wait for the closing
// call and then reach the view as one merged report.
void tst_GridModelController::bracketRunsOnePass()
{
    Fixture f;
    // Column 0 alternates between 0 and 1, which gives the two groups expected below; column 1
    // falls from 5 to 0, so sorting it ascending really reorders the rows.
    f.fillTable(6, 3, [](int r, int c) { return c == 0 ? QVariant(r % 2) : QVariant(5 - r); });
    f.bind();
    f.view->changedCalls.clear();
    f.view->changingCount = 0;
    f.controller->beginUpdate();
    f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Both rules are set by now, but no pass has run, so the view has heard nothing.
    QVERIFY(f.view->changedCalls.isEmpty());
    f.controller->endUpdate();
    QCOMPARE(f.view->changingCount, 1);
    QCOMPARE(f.view->changedCalls.size(), 1);
    QCOMPARE(f.view->changedCalls.constFirst(),
             Changes(GridModelController::ControllerSortingChanged
                     | GridModelController::ControllerGroupingChanged
                     | GridModelController::ControllerRowsChanged));
    QCOMPARE(f.controller->groupingDepth(), 1);
    QCOMPARE(f.controller->modelGroupCount(), 2);
    VERIFY_CONSISTENCY(f.controller.get());
}

// Two sort rules set inside one bracket: one pass, one report, and the rows
// ordered by the first rule, then by the second, then by model row.
void tst_GridModelController::twoColumnSortInOneBracket()
{
    Fixture f;
    const int first[] = {2, 1, 2, 1, 2, 1};
    const int second[] = {5, 7, 5, 6, 4, 7};
    // Column 2 holds the model row number, so the texts of that column show the order of the rows
    // directly, including the order among equal keys.
    f.fillTable(6, 3, [&](int r, int c) {
        return c == 0 ? QVariant(first[r]) : c == 1 ? QVariant(second[r]) : QVariant(r);
    });
    f.bind();
    f.view->changedCalls.clear();
    f.view->changingCount = 0;
    QSignalSpy completed(f.controller.get(), &GridModelController::sortCompleted);
    f.controller->beginUpdate();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortDescending);
    QVERIFY(f.view->changedCalls.isEmpty());
    // The rules are recorded at once even inside the bracket; only the pass that applies them is
    // put off until endUpdate().
    QCOMPARE(f.controller->sortRules()->sortRulesCount(), 2);
    f.controller->endUpdate();
    QCOMPARE(f.view->changingCount, 1);
    QCOMPARE(completed.size(), 1);
    // The grouping flag is part of the report of a sort even when no column is grouped, which
    // hasGrouping() confirms below.
    QCOMPARE(f.view->changedCalls,
             QList<Changes>{Changes(GridModelController::ControllerSortingChanged
                                    | GridModelController::ControllerGroupingChanged
                                    | GridModelController::ControllerRowsChanged)});
    // Rows 1, 3 and 5 have 1 in the first column and come first. Their second values are 7, 6 and
    // 7, so descending order gives 1, 5, 3, with row 1 before row 5 on the tie. Rows 0, 2 and 4
    // follow with 5, 5 and 4, again with the tie in model order.
    QCOMPARE(f.recordTexts(2), (QStringList{"1", "5", "3", "0", "2", "4"}));
    QVERIFY(!f.controller->hasGrouping());
    VERIFY_CONSISTENCY(f.controller.get());
}

// The limit lies between 1000 and 1001 records. Above it the cursor still needs two more things: a
// pass that sorts and a view that allows it.
void tst_GridModelController::waitCursorAboveThreshold_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1000 records, sorted") << 1000 << true << true << false;
    QTest::newRow("1001 records, sorted") << 1001 << true << true << true;
    QTest::newRow("1001 records, data change only") << 1001 << true << false << false;
    QTest::newRow("1001 records, view refuses") << 1001 << false << true << false;
}

// Starts from a grouped grid, then either sorts or changes one cell, and looks for the override
// cursor at two moments: when the sort is announced and when the view double checks it.
void tst_GridModelController::waitCursorAboveThreshold()
{
    QFETCH(int, rows);
    QFETCH(bool, allowed);
    QFETCH(bool, sort);
    QFETCH(bool, expected);
    Fixture f;
    f.fillTable(rows, 2, [](int r, int c) { return c == 0 ? QVariant(r % 7) : QVariant(r); });
    // Set before the bind so that the view's answer is the same for every pass of this test.
    f.view->waitCursor = allowed;
    f.bind();
    // Grouping runs in every pass that rebuilds, sorts or regroups, inside the
    // span of the cursor, and the view double looks at the cursor there.
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    bool cursorWhileSorting = false;
    // Declared after the flag and after the fixture, so it is destroyed before both. That removes
    // the connection before the lambda's reference to cursorWhileSorting could dangle.
    QObject context;
    connect(f.controller.get(), &GridModelController::aboutToBeSorted, &context,
            [&](bool &) { cursorWhileSorting |= QGuiApplication::overrideCursor() != nullptr; });
    // Grouping above has already run a pass that may have shown the cursor, so the flag is cleared
    // to measure only the step that follows.
    f.view->cursorSeen = false;
    f.view->changedCalls.clear();
    if (sort) {
        f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortDescending);
    } else {
        // Column 1 is neither sorted nor grouped here, so the new value moves no row and the last
        // report carries the data flag alone.
        f.model->setData(f.model->index(3, 1), 12345);
        QCOMPARE(f.view->changedCalls.constLast(), Changes(GridModelController::ControllerDataChanged));
    }
    QCOMPARE(f.view->cursorSeen || cursorWhileSorting, expected);
    // Whatever was put on Qt's stack of override cursors has to be taken off again, or the
    // application would keep the wait cursor after the pass.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// Notes whether the wait cursor is up while the controller reads its rows.
class CursorWatchModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // The controller has to call this to learn how many rows to read, which makes it a probe
    // inside the read itself. The flag only goes from false to true, so whoever wants to measure a
    // span clears it beforehand.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        cursorSeen |= QGuiApplication::overrideCursor() != nullptr;
        return QStandardItemModel::rowCount(parent);
    }

    // Appends row by row, so with signals on it sends one insertion per row. The test therefore
    // calls it directly only before the model is bound.
    void fill(int rows)
    {
        setRowCount(0);
        for (int r = 0; r < rows; ++r)
            appendRow(new QStandardItem(QString::number(r)));
    }

    // Refills the model inside one reset, as a model reloading its data does.
    void resetTo(int rows)
    {
        // Sent before the signals are blocked, because the controller must hear the start of the
        // reset as well as its end.
        beginResetModel();
        {
            // Hides the removals and insertions of the refill, which would otherwise reach a bound
            // controller in the middle of a reset. The inner scope ends the blocking before
            // endResetModel() has to be heard.
            const QSignalBlocker blocker(this);
            fill(rows);
        }
        // Cleared after the refill, so that only reads triggered by endResetModel() count.
        cursorSeen = false;
        endResetModel();
    }

    // Mutable because rowCount() is const and still has to set it.
    mutable bool cursorSeen = false;
};

} // namespace

// The same limit of 1000 as for sorting, tried on both ways of reading rows into the records: a
// first bind and a reset of a bound model.
void tst_GridModelController::waitCursorWhileReadingRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("expected");
    QTest::newRow("bind 1000 rows") << 1000 << false << false;
    QTest::newRow("bind 1001 rows") << 1001 << false << true;
    QTest::newRow("reset to 1000 rows") << 1000 << true << false;
    QTest::newRow("reset to 1001 rows") << 1001 << true << true;
}

// Binding or resetting a model rebuilds the records from rows the records do
// not hold yet: the number of rows read decides, not the records before.
void tst_GridModelController::waitCursorWhileReadingRows()
{
    QFETCH(int, rows);
    QFETCH(bool, reset);
    QFETCH(bool, expected);
    // Declared before the controller, so it is destroyed after it and stays alive for as long as
    // the controller is bound to it.
    CursorWatchModel model(0, 1);
    TestView *view = new TestView;
    view->waitCursor = true;
    TestController controller(view);
    view->controller = &controller;
    if (reset) {
        // The model is bound while empty, so the records before the reset number 0. A decision
        // based on the old count would never show the cursor for the 1001 rows that arrive.
        controller.setModel(&model);
        QCOMPARE(controller.getRecordCount(), 0);
        model.resetTo(rows);
    } else {
        model.fill(rows);
        // The model may have been asked for its row count while it was filled; only the reads made
        // by setModel() matter here.
        model.cursorSeen = false;
        controller.setModel(&model);
    }
    QCOMPARE(controller.getRecordCount(), rows);
    QCOMPARE(model.cursorSeen, expected);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A listener can refuse a sort through the bool reference that aboutToBeSorted passes. The rows
// then keep their old order and no progress is reported, but sortCompleted is still sent, so code
// that waits for the end of a sort is released.
void tst_GridModelController::cancelledSortKeepsOrder()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(10 - r); });
    f.bind();
    QSignalSpy completed(f.controller.get(), &GridModelController::sortCompleted);
    QSignalSpy progress(f.controller.get(), &GridModelController::sortProgress);
    QObject context;
    // The connection must run directly, as it does within one thread, because the controller reads
    // the flag as soon as the signal returns.
    connect(f.controller.get(), &GridModelController::aboutToBeSorted, &context,
            [](bool &cancel) { cancel = true; });
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    QCOMPARE(f.recordTexts(), (QStringList{"10", "9", "8", "7"}));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(progress.size(), 0);
}

// One record is the edge case in which there is nothing to compare; the large table gives the
// progress many steps to report.
void tst_GridModelController::sortProgress_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one record") << 1;
    QTest::newRow("many records") << 20000;
}

// Checks the form of the progress reports of one sort: percentages that rise strictly, at most 100
// of them, and 100 as the last one. An unfiltered grid must send no filter progress along with
// them.
void tst_GridModelController::sortProgress()
{
    QFETCH(int, rows);
    Fixture f;
    // Since 7919 and 1000 share no factor, the values run through 0 to 999 in scrambled order,
    // starting 0, 919, 838. With 20000 rows each value occurs 20 times, so the sort meets many
    // equal keys.
    f.fillTable(rows, 1, [](int r, int) { return QVariant((r * 7919) % 1000); });
    f.bind();
    QSignalSpy progress(f.controller.get(), &GridModelController::sortProgress);
    QSignalSpy filtered(f.controller.get(), &GridModelController::filterProgress);
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    QList<int> reported;
    for (const QList<QVariant> &arguments : std::as_const(progress))
        reported.append(arguments.at(0).toInt());
    QVERIFY(!reported.isEmpty());
    QCOMPARE(reported.constLast(), 100);
    QVERIFY(reported.size() <= 100);
    QVERIFY(std::is_sorted(reported.cbegin(), reported.cend()));
    // Sorted order alone would allow repeats; together with this check no percentage may be sent
    // twice.
    QVERIFY(std::adjacent_find(reported.cbegin(), reported.cend()) == reported.cend());
    // A single record goes straight to 100, so a progress display still reaches its end.
    if (rows == 1)
        QCOMPARE(reported, QList<int>{100});
    QCOMPARE(filtered.size(), 0);
}

// Looks up bindings by column number, by id and by name. Ids and header texts are separate: the id
// is the header data under Qt::UserRole + 101, and a header text does not match as an id.
void tst_GridModelController::dataBindingLookup()
{
    Fixture f;
    f.view->autoColumns = false;
    f.fillTable(2, 4);
    f.model->setHeaderData(2, Qt::Horizontal, QStringLiteral("Price"));
    f.model->setHeaderData(2, Qt::Horizontal, QStringLiteral("price-id"), Qt::UserRole + 101);
    f.model->setHeaderData(3, Qt::Horizontal, QStringLiteral("price"));
    f.bind();
    // Valid columns are 0 to 3, so -1 and 4 lie just outside and give a null pointer instead of a
    // new binding.
    QCOMPARE(f.controller->getDataBinding(-1), nullptr);
    QCOMPARE(f.controller->getDataBinding(4), nullptr);
    GridModelDataBinding *third = f.controller->getDataBinding(2);
    QVERIFY(third);
    // Asking again returns the same object, so callers may compare bindings by pointer.
    QCOMPARE(f.controller->getDataBinding(2), third);
    GridModelDataBinding *fourth = f.controller->getDataBinding(3);
    QCOMPARE(f.controller->getDataBindingById(QStringLiteral("price-id")), third);
    QCOMPARE(f.controller->getDataBindingById(QStringLiteral("Price")), nullptr);
    // Names are compared with regard to case: "price" is column 3, "Price" is column 2, and
    // "PRICE" matches neither.
    QCOMPARE(f.controller->getDataBindingByName(QStringLiteral("price")), fourth);
    QCOMPARE(f.controller->getDataBindingByName(QStringLiteral("Price")), third);
    QCOMPARE(f.controller->getDataBindingByName(QStringLiteral("PRICE")), nullptr);
    QCOMPARE(f.controller->previewRowDataBinding()->displayRole(), Qt::WhatsThisRole);
}

// Destroying a binding has to remove whatever may still refer to it: the sort and group rules on
// it, and the filter condition together with the filter's active state. The second half covers
// bindings when the model is unbound.
void tst_GridModelController::clearAndDestroyBindings()
{
    Fixture f;
    f.fillTable(5, 3, [](int r, int c) { return QVariant(c == 0 ? r % 2 : r); });
    f.bind();
    GridModelDataBinding *grouped = f.view->columns.at(0);
    f.controller->setSortOrder(grouped, -1, Orvane::SortDescending);
    f.controller->setGroupOrder(grouped, -1, Orvane::SortAscending);
    f.controller->filter()->setCondition(predicateGroup([](const QModelIndex &) { return true; }));
    f.controller->filter()->setActive(true);
    // The column was sorted descending before it was grouped ascending. The group order wins, so
    // one column has a single direction.
    QCOMPARE(f.controller->getSortOrder(grouped), Orvane::SortAscending);

    // Taken out of the view's list first, so that the list does not keep a pointer to a destroyed
    // binding.
    f.view->columns.removeFirst();
    f.controller->destroyDataBinding(grouped);
    QCOMPARE(f.controller->sortRules()->count(), 0);
    QVERIFY(!f.controller->filter()->isActive());
    QCOMPARE(f.controller->filter()->condition(), nullptr);
    f.controller->refresh();
    QVERIFY(!f.controller->hasGrouping());
    VERIFY_CONSISTENCY(f.controller.get());

    GridModelDataBinding *second = f.view->columns.at(0);
    // Destroying the binding of column 0 does not renumber the others; the column still exists in
    // the model.
    QCOMPARE(second->column(), 1);
    f.view->autoColumns = false;
    f.controller->setModel(nullptr);
    // The view dropped its columns; a binding nobody took is unbound and stays
    // with the controller until it goes.
    Fixture g;
    g.view->autoColumns = false;
    g.fillTable(1, 2);
    g.bind();
    GridModelDataBinding *loose = g.controller->getDataBinding(1);
    g.controller->setModel(nullptr);
    QCOMPARE(loose->column(), -1);
}

// Destroying a binding clears the groups; the grid rows must not go on
// counting them.
void tst_GridModelController::destroyingBindingKeepsRowsAndGroupsInStep()
{
    Fixture f;
    // Column 0 gives two groups of three rows each. Expanded, that makes 2 group rows plus 6 data
    // rows, the 8 grid rows expected before and after.
    f.fillTable(6, 3, [](int r, int c) { return QVariant(c == 0 ? r % 2 : r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expandAllGroup();
    QCOMPARE(f.controller->getGridRowCount(), 8);
    // This column is neither grouped nor sorted, so the grouping on column 0 has to survive its
    // removal.
    GridModelDataBinding *unrelated = f.view->columns.takeAt(2);
    f.controller->destroyDataBinding(unrelated);
    VERIFY_CONSISTENCY(f.controller.get());
    QVERIFY(f.controller->hasGrouping());
    QCOMPARE(f.controller->getGridRowCount(), 8);
}

// A change in a column without a sort rule cannot move a row, so the order stays and the view gets
// one report with the data flag and nothing about rows.
void tst_GridModelController::dataChangeOfUnsortedColumn()
{
    Fixture f;
    f.fillTable(4, 2, [](int r, int c) { return QVariant(c == 0 ? 10 - r : r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    const QStringList before = f.recordTexts();
    f.view->changedCalls.clear();
    f.model->setData(f.model->index(2, 1), 99);
    QCOMPARE(f.recordTexts(), before);
    QCOMPARE(f.view->changedCalls, QList<Changes>{GridModelController::ControllerDataChanged});
}

// One changed sort key moves its row to the new place. The keys 0, 10, 20, 30, 40 become 25, 10,
// 20, 30, 40, and the changed row lands between 20 and 30.
void tst_GridModelController::dataChangeOfSortedColumnMovesRow()
{
    Fixture f;
    f.fillTable(5, 2, [](int r, int c) { return QVariant(c == 0 ? r * 10 : r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.view->changedCalls.clear();
    f.model->setData(f.model->index(0, 0), 25);
    QCOMPARE(f.recordTexts(), (QStringList{"10", "20", "25", "30", "40"}));
    // One report covers both the new value and the move. The sorting flag is absent because the
    // sort rules did not change.
    QCOMPARE(f.view->changedCalls,
             QList<Changes>{GridModelController::ControllerRowsChanged
                            | GridModelController::ControllerDataChanged});
    VERIFY_CONSISTENCY(f.controller.get());
}

// A changed value is tested against the find filter again, in both directions: the row leaves when
// it stops matching and returns when it matches once more.
void tst_GridModelController::dataChangeUnderFindFilterRemovesRow()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(QStringLiteral("item %1").arg(r)); });
    f.bind();
    f.controller->findFilter()->setCondition(predicateGroup(
        [](const QModelIndex &index) { return index.data().toString().startsWith(QLatin1String("item")); }));
    f.controller->findFilter()->setActive(true);
    QCOMPARE(f.view->filterActivatedCount, 1);
    QCOMPARE(f.controller->getRecordCount(), 4);
    f.model->setData(f.model->index(1, 0), QStringLiteral("other"));
    QCOMPARE(f.recordTexts(), (QStringList{"item 0", "item 2", "item 3"}));
    f.model->setData(f.model->index(1, 0), QStringLiteral("item back"));
    // No sort is set, so the returning row takes its place by model row, between rows 0 and 2, and
    // is not added at the end.
    QCOMPARE(f.recordTexts(), (QStringList{"item 0", "item back", "item 2", "item 3"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

// A change of many rows at once re-sorts instead of moving rows one by one;
// the result must be the same as a fresh sort.
void tst_GridModelController::wideDataChangeResorts()
{
    Fixture f;
    // There are 400 rows but only 101 possible keys in column 0, so ties are certain. Column 1
    // holds the row number, which tells tied rows apart in the comparison at the end.
    f.fillTable(400, 2, [](int r, int c) { return QVariant(c == 0 ? (r * 37) % 101 : r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->filter()->setCondition(predicateGroup(
        [](const QModelIndex &index) { return index.data().toInt() % 10 != 3; }));
    f.controller->filter()->setActive(true);
    // One dataChanged over many rows, as a model that recomputes a column sends.
    f.model->blockSignals(true);
    // With signals blocked the controller hears none of these writes and its order is out of date
    // until the signal below. Row 1, for example, goes from 37 to 53 and row 11 from 3 to 1.
    for (int r = 0; r < 400; ++r)
        f.model->setData(f.model->index(r, 0), (r * 53) % 97);
    f.model->blockSignals(false);
    Q_EMIT f.model->dataChanged(f.model->index(0, 0), f.model->index(399, 1));
    VERIFY_CONSISTENCY(f.controller.get());
    const QStringList incremental = f.recordTexts(1);
    // Rebuilds the records from the model, which gives the reference order that the handling of
    // the signal must have reached by itself.
    f.controller->refresh();
    QCOMPARE(incremental, f.recordTexts(1));
}

// Bindings follow their model column when columns are inserted or removed in front of them, so the
// view's pointers stay usable and only their column numbers change.
void tst_GridModelController::columnsInsertedAndRemoved()
{
    Fixture f;
    f.fillTable(2, 4);
    f.bind();
    // A copy of the list, because the view's own list grows and shrinks with the changes below.
    const QList<GridModelDataBinding *> original = f.view->columns;
    f.model->insertColumn(1);
    QCOMPARE(f.view->insertedColumns, QList<int>{1});
    QCOMPARE(original.at(0)->column(), 0);
    QCOMPARE(original.at(1)->column(), 2);
    QCOMPARE(original.at(3)->column(), 4);
    // The view has appended the new binding, so the order of its list differs from the order of
    // the model columns from here on.
    QCOMPARE(f.controller->getDataBinding(1), f.view->columns.constLast());

    // Model columns 2..3 now hold the bindings of former columns 1 and 2.
    f.view->removedBindings.clear();
    f.model->removeColumns(2, 2);
    // The two removed bindings are only compared as pointers here, not used. The fourth original
    // binding moves from column 4 to column 2, and of the five columns three remain.
    QCOMPARE(f.view->removedBindings, (QList<GridModelDataBinding *>{original.at(1), original.at(2)}));
    QCOMPARE(original.at(3)->column(), 2);
    QCOMPARE(f.controller->getDataBinding(2), original.at(3));
    QCOMPARE(f.view->columns.size(), 3);
}

// After a reset the column numbers mean nothing, so old bindings are matched to the new columns by
// header text. "Town" goes from column 2 to 0, "Name" from 0 to 1, and "Age", which has no match,
// is reported to the view as removed.
void tst_GridModelController::resetKeepsBindingsByHeaderText()
{
    Fixture f;
    f.fillTable(2, 3);
    f.model->setHorizontalHeaderLabels({"Name", "Age", "Town"});
    f.bind();
    GridModelDataBinding *name = f.view->columns.at(0);
    GridModelDataBinding *age = f.view->columns.at(1);
    GridModelDataBinding *town = f.view->columns.at(2);
    f.view->autoColumns = false;
    f.view->removedBindings.clear();

    f.model->resetWith([&f]() {
        f.model->removeRows(0, f.model->rowCount());
        f.model->setColumnCount(2);
        f.model->setHorizontalHeaderLabels({"Town", "Name"});
        f.model->appendRow({new QStandardItem("Oslo"), new QStandardItem("Kari")});
    });
    // False tells the view that this is a reset of the same model, not a new bind.
    QCOMPARE(f.view->resetCalls.constLast(), false);
    QCOMPARE(town->column(), 0);
    QCOMPARE(name->column(), 1);
    QCOMPARE(f.view->removedBindings, QList<GridModelDataBinding *>{age});
    QCOMPARE(f.controller->getDataBinding(0), town);
    QCOMPARE(f.recordTexts(1), QStringList{"Kari"});
    VERIFY_CONSISTENCY(f.controller.get());
}

// A header change reaches the view as the binding it belongs to together with the new value, so
// the view need not look up the column number.
void tst_GridModelController::headerDataReachesView()
{
    Fixture f;
    f.fillTable(1, 2);
    f.bind();
    f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Renamed"));
    QCOMPARE(f.view->headerChanges.size(), 1);
    QCOMPARE(f.view->headerChanges.constFirst().first, f.view->columns.at(1));
    QCOMPARE(f.view->headerChanges.constFirst().second.toString(), QStringLiteral("Renamed"));
}

// Removing a model row must invalidate a persistent row on it, shift the persistent rows below it
// and take its cells out of the selection.
void tst_GridModelController::removedRowsLeaveSelectionAndPersistentRows()
{
    Fixture f;
    f.fillTable(6, 2);
    f.bind();
    GridPersistentRow onRemoved(f.controller->getGridRow(2));
    // Stands on model row 4 and carries a value under key 7. After row 2 is removed it must be
    // grid row 3, still show "4:0" and still hold that value.
    GridPersistentRow later(f.controller->getGridRow(4));
    later.setValue(7, QStringLiteral("kept"));
    // Selects rows 1 to 3 in both columns, so the removed row lies in the middle of one range and
    // the range has to close over the gap.
    f.controller->selectRanges({GridCellSelectionRange(f.controller.get(),
                                                       GridCell(f.controller.get(), 1, 0),
                                                       GridCell(f.controller.get(), 3, 1))},
                               Orvane::Select);
    const int notices = f.view->selectionChangedCount;

    f.model->removeRow(2);
    QVERIFY(!onRemoved.isValid());
    QCOMPARE(onRemoved.rowIndex(), -1);
    QVERIFY(!onRemoved.row().isValid());
    QCOMPARE(later.rowIndex(), 3);
    QCOMPARE(later.modelIndex().data().toString(), QStringLiteral("4:0"));
    QCOMPARE(later.getValue(7).toString(), QStringLiteral("kept"));
    QVERIFY(f.view->selectionChangedCount > notices);
    QStringList selected;
    for (const QModelIndex &index : f.controller->selection()->selectedIndexes())
        selected.append(index.data().toString());
    // Two rows of two cells remain. The texts were written before the removal, so "3:0" is the
    // cell that now sits in model row 2.
    QCOMPARE(selected, (QStringList{"1:0", "1:1", "3:0", "3:1"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

// Rows inserted above, between and below persistent rows: each still names its own model row once.
void tst_GridModelController::insertedRowsShiftPersistentRows()
{
    Fixture f;
    f.fillTable(6, 1);
    f.bind();
    // Declared after the fixture, so the persistent rows are destroyed before the controller they
    // refer to.
    std::vector<std::unique_ptr<GridPersistentRow>> rows;
    for (int r = 0; r < 6; ++r)
        rows.emplace_back(new GridPersistentRow(f.controller->getGridRow(r)));
    QVERIFY(rows[0]->rowIndex() == 0 && rows[5]->rowIndex() == 5);
    f.model->insertRows(0, 2);
    // Two rows were put in front already, so model row 5 is the former row 3. Former rows 0 to 2
    // now sit at 2 to 4, and former rows 3 to 5 move on to 6 to 8.
    f.model->insertRows(5, 1);
    f.model->insertRows(f.model->rowCount(), 3);
    for (int r = 0; r < 6; ++r) {
        QVERIFY(rows[size_t(r)]->isValid());
        QCOMPARE(rows[size_t(r)]->modelIndex().data().toString(), QStringLiteral("%1:0").arg(r));
        // Goes the other way round: the grid row found through the stored index must lead back to
        // the same model index.
        QCOMPARE(f.controller->getGridRow(rows[size_t(r)]->rowIndex()).modelIndex(0),
                 rows[size_t(r)]->modelIndex());
    }
    VERIFY_CONSISTENCY(f.controller.get());
}

// By Qt's rule for moveRows(), the destination counts in the old numbering and names the row to
// insert in front of. Moving rows 2 and 3 to 6 gives 0, 1, 4, 5, 2, 3, 6, 7, and a destination of
// 8 means the end of the eight rows.
void tst_GridModelController::movedRowsCarryPersistentRows_data()
{
    QTest::addColumn<int>("sourceStart");
    QTest::addColumn<int>("sourceEnd");
    QTest::addColumn<int>("destination");
    QTest::newRow("rows 2..3 below row 6") << 2 << 3 << 6;
    QTest::newRow("rows 5..6 up to row 1") << 5 << 6 << 1;
    QTest::newRow("row 0 to the end") << 0 << 0 << 8;
}

void tst_GridModelController::movedRowsCarryPersistentRows()
{
    QFETCH(int, sourceStart);
    QFETCH(int, sourceEnd);
    QFETCH(int, destination);
    // Uses TreeModel because the move must go through moveRows(), which QStandardItemModel does
    // not implement.
    auto *model = new TreeModel(1);
    Fixture f(false, model);
    for (int r = 0; r < 8; ++r)
        model->append({QStringLiteral("%1:0").arg(r)});
    f.bind();
    std::vector<std::unique_ptr<GridPersistentRow>> rows;
    for (int r = 0; r < 8; ++r)
        rows.emplace_back(new GridPersistentRow(f.controller->getGridRow(r)));
    QVERIFY(model->moveRows(QModelIndex(), sourceStart, sourceEnd - sourceStart + 1,
                            QModelIndex(), destination));
    // Every persistent row still denotes the model row it was made on.
    for (int r = 0; r < 8; ++r) {
        QVERIFY(rows[size_t(r)]->isValid());
        QCOMPARE(rows[size_t(r)]->modelIndex().data().toString(), QStringLiteral("%1:0").arg(r));
        QCOMPARE(f.controller->getGridRow(rows[size_t(r)]->rowIndex()).modelIndex(0),
                 rows[size_t(r)]->modelIndex());
    }
    // The expected order is read from the model after the move, so the records must agree with the
    // model without a rebuild being asked for.
    QStringList modelOrder;
    for (int r = 0; r < 8; ++r)
        modelOrder.append(model->index(r, 0).data().toString());
    QCOMPARE(f.recordTexts(), modelOrder);
    VERIFY_CONSISTENCY(f.controller.get());
}

// A layout change renumbers rows without inserting or removing them. Expansion and persistent rows
// have to travel with their items: "b" stays expanded with its child, and the focus stays on "d".
void tst_GridModelController::layoutChangeFollowsRows()
{
    Fixture f(true);
    f.fillTable(5, 1, [](int r, int) { return QVariant(QString(QChar('e' - r))); });
    f.model->item(3)->appendRow(new QStandardItem(QStringLiteral("child")));
    f.bind();
    // Row 3 holds "b", since the texts count down from "e".
    QVERIFY(f.controller->expand(f.model->index(3, 0)));
    GridPersistentRow focus(f.controller->getGridRowByModelIndex(f.model->index(1, 0)));
    f.model->sort(0); // a layout change: rows e d c b a become a b c d e
    QCOMPARE(focus.modelIndex().data().toString(), QStringLiteral("d"));
    QCOMPARE(f.recordTexts(), (QStringList{"a", "b", "child", "c", "d", "e"}));
    QCOMPARE(f.controller->getGridRow(focus.rowIndex()).modelIndex().data().toString(),
             QStringLiteral("d"));
    VERIFY_CONSISTENCY(f.controller.get());
}

// The grid shows the rows below its root even when rows are inserted above
// the root row, which renumbers it.
void tst_GridModelController::rootFollowsRowsAboveIt()
{
    Fixture f(true);
    f.fillTable(3, 1);
    f.model->item(1)->appendRow(new QStandardItem(QStringLiteral("under root")));
    f.bind(f.model->index(1, 0));
    f.model->insertRow(0, new QStandardItem(QStringLiteral("above")));
    QCOMPARE(f.controller->parentIndex(), f.model->index(2, 0));
    QCOMPARE(f.recordTexts(), QStringList{"under root"});
    // Appends below the root at its new position, row 2, which shows that changes under the moved
    // root are still recognised as the grid's own rows.
    f.model->item(2)->appendRow(new QStandardItem(QStringLiteral("second")));
    QCOMPARE(f.recordTexts(), (QStringList{"under root", "second"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

// A model that announces a change and never completes it must not leave the
// grid deferring its updates for good.
void tst_GridModelController::unpairedAnnouncementDoesNotFreeze()
{
    Fixture f(false, nullptr, false);
    f.fillTable(3, 1);
    f.bind();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("never completed")));
    // Only the announcement, as a broken model might send it.
    QMetaObject::invokeMethod(f.model.get(), "rowsAboutToBeInserted", Qt::DirectConnection,
                              Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, 3), Q_ARG(int, 3));
    QVERIFY(f.controller->isDataUpdating());
    // Runs the event loop until the controller closes the update that the announcement opened.
    // Nothing in this test closes it, so the controller must do so by itself, with the warning
    // announced above.
    QTRY_VERIFY(!f.controller->isDataUpdating());
    f.view->changedCalls.clear();
    f.model->appendRow(new QStandardItem(QStringLiteral("later")));
    // One append, one pass: nothing of the abandoned announcement is left over. There are 4
    // records because the announced row never came.
    QCOMPARE(f.view->changedCalls.size(), 1);
    QCOMPARE(f.controller->getRecordCount(), 4);
    VERIFY_CONSISTENCY(f.controller.get());
}

// A completion without an announcement must not close an update that someone else opened.
// Otherwise the caller's later endUpdate() would meet a bracket that is already closed.
void tst_GridModelController::unpairedCompletionKeepsCallerBracket()
{
    Fixture f(false, nullptr, false);
    f.fillTable(3, 1);
    f.bind();
    f.controller->beginUpdate();
    // The row is really added, but silently, so that the signal below is the first the controller
    // hears of it and no announcement has come before.
    f.model->blockSignals(true);
    f.model->appendRow(new QStandardItem(QStringLiteral("3:0")));
    f.model->blockSignals(false);
    f.view->changedCalls.clear();
    QMetaObject::invokeMethod(f.model.get(), "rowsInserted", Qt::DirectConnection,
                              Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, 3), Q_ARG(int, 3));
    // The caller's bracket is still open: no pass yet.
    QVERIFY(f.controller->isDataUpdating());
    QVERIFY(f.view->changedCalls.isEmpty());
    f.controller->endUpdate();
    QCOMPARE(f.view->changedCalls.size(), 1);
    QCOMPARE(f.controller->getRecordCount(), 4);
    VERIFY_CONSISTENCY(f.controller.get());
}

// The table starts with 4 rows and 2 columns, and rowsAfter is the true number of rows afterwards.
// First and last describe the false claim, such as rows 3 to 1002 when a single row was added at
// 4, or a column range that ends one below the largest 32-bit int.
void tst_GridModelController::malformedSignals_data()
{
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("rowsAfter");
    // One row really inserted or removed, and a signal that says otherwise.
    QTest::newRow("insertion of more rows than there are") << "rowsInserted" << 3 << 1002 << 5;
    QTest::newRow("insertion past the end") << "rowsInserted" << 40 << 40 << 5;
    QTest::newRow("removal of more rows than there were") << "rowsRemoved" << 0 << 99999 << 3;
    QTest::newRow("removal with negative rows") << "rowsRemoved" << -5 << -1 << 3;
    QTest::newRow("move of a reversed range") << "rowsMoved" << 3 << 1 << 4;
    QTest::newRow("insertion of columns without end") << "columnsInserted" << 2 << 2147483646 << 4;
}

// Hostile or broken signals leave the records agreeing with the model.
void tst_GridModelController::malformedSignals()
{
    QFETCH(QString, signalName);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, rowsAfter);
    Fixture f(false, nullptr, false);
    f.fillTable(4, 2);
    f.bind();
    // With a descending sort the records are not in model order, so a wrong range cannot go
    // unnoticed merely because both orders agree.
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    {
        // Makes the real change in silence. For the move and the column insertion the number of
        // rows stays at 4, and only the latter changes the model, from 2 to 3 columns.
        const QSignalBlocker blocker(f.model.get());
        if (rowsAfter > 4)
            f.model->appendRow({new QStandardItem(QStringLiteral("4:0")), new QStandardItem});
        else if (rowsAfter < 4)
            f.model->removeRow(1);
        if (signalName == QLatin1String("columnsInserted"))
            f.model->insertColumn(2);
    }
    const QByteArray name = signalName.toLatin1();
    if (signalName == QLatin1String("rowsMoved")) {
        // A move has its own argument list, with a source range and a destination, so it cannot
        // share the calls below.
        QMetaObject::invokeMethod(f.model.get(), "rowsAboutToBeMoved", Qt::DirectConnection,
                                  Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, first),
                                  Q_ARG(int, last), Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, 0));
        QMetaObject::invokeMethod(f.model.get(), name.constData(), Qt::DirectConnection,
                                  Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, first),
                                  Q_ARG(int, last), Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, 0));
    } else {
        // Each completion gets its matching announcement with the same false range. The pairing is
        // thus correct, and only the numbers are wrong.
        const QByteArray announcement = signalName == QLatin1String("rowsInserted") ? "rowsAboutToBeInserted"
                                        : signalName == QLatin1String("rowsRemoved") ? "rowsAboutToBeRemoved"
                                                                                     : "columnsAboutToBeInserted";
        QMetaObject::invokeMethod(f.model.get(), announcement.constData(), Qt::DirectConnection,
                                  Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, first), Q_ARG(int, last));
        QMetaObject::invokeMethod(f.model.get(), name.constData(), Qt::DirectConnection,
                                  Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, first), Q_ARG(int, last));
    }
    QVERIFY(!f.controller->isDataUpdating());
    QCOMPARE(f.controller->getRecordCount(), rowsAfter);
    // No binding may exist past the true last column, whatever range the signal named. The view
    // must not have gained columns for that range either.
    QCOMPARE(f.controller->getDataBinding(f.model->columnCount()), nullptr);
    QVERIFY(f.view->columns.size() <= f.model->columnCount());
    VERIFY_CONSISTENCY(f.controller.get());
    // An honest change afterwards shows that the controller still works. "9:9" is greater than the
    // other texts, so it must come first in descending order.
    f.model->setData(f.model->index(0, 0), QStringLiteral("9:9"));
    QCOMPARE(f.recordTexts().constFirst(), QStringLiteral("9:9"));
    VERIFY_CONSISTENCY(f.controller.get());
}

// A row being added must stay visible although the filter rejects it, or the user could not edit
// it. The filter here rejects everything, so the new row is the only record.
void tst_GridModelController::newRowUnderRejectingFilter()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    f.controller->filter()->setCondition(predicateGroup([](const QModelIndex &) { return false; }));
    f.controller->filter()->setActive(true);
    QCOMPARE(f.controller->getRecordCount(), 0);
    QVERIFY(f.controller->addNewRow(QModelIndex()));
    QVERIFY(f.controller->isNewRowMode());
    // The model had rows 0 to 2, so the new row is model row 3. With the others filtered out it is
    // grid row 0, which the test checks below.
    QCOMPARE(f.controller->newRowModelIndex(), f.model->index(3, 0));
    QVERIFY(f.controller->validateIndex(f.model->index(3, 0)));
    // The exception holds for the new row alone; an ordinary row is still judged by the filter.
    QVERIFY(!f.controller->validateIndex(f.model->index(2, 0)));
    QCOMPARE(f.controller->getRecordCount(), 1);
    QCOMPARE(f.controller->getGridRowByModelIndex(f.model->index(3, 0)).rowIndex(), 0);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelController::endAddRow_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("cancel") << true << 3;
    QTest::newRow("keep") << false << 4;
}

// Ending the new row leaves new-row mode and clears its index in both cases. Cancelling also takes
// the row out of the model again, back to 3 rows, while keeping it leaves 4.
void tst_GridModelController::endAddRow()
{
    QFETCH(bool, cancel);
    QFETCH(int, rowsAfter);
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    QVERIFY(f.controller->addNewRow(QModelIndex()));
    f.controller->endAddRow(cancel);
    QVERIFY(!f.controller->isNewRowMode());
    QVERIFY(!f.controller->newRowModelIndex().isValid());
    QCOMPARE(f.model->rowCount(), rowsAfter);
    QCOMPARE(f.controller->getRecordCount(), rowsAfter);
    VERIFY_CONSISTENCY(f.controller.get());
}

// An inserted row receives the default values of the bindings, each under the role it was set for,
// not just under the edit role.
void tst_GridModelController::insertModelRowWritesDefaults()
{
    Fixture f;
    f.fillTable(1, 3);
    f.bind();
    f.view->columns.at(0)->setDefaultValue(QStringLiteral("fresh"), Qt::EditRole);
    f.view->columns.at(1)->setDefaultValue(42, Qt::EditRole);
    // An auto value column is left to the model, so the default of 42 must not be written and the
    // cell stays empty.
    f.view->columns.at(1)->setAutoValue(true);
    f.view->columns.at(2)->setDefaultValue(QStringLiteral("tip"), Qt::ToolTipRole);
    QVERIFY(f.controller->insertModelRow(QModelIndex(), 1));
    QCOMPARE(f.model->index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("fresh"));
    QVERIFY(!f.model->index(1, 1).data(Qt::EditRole).isValid());
    QCOMPARE(f.model->index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    // The model has 2 rows by now, so row 7 lies beyond the end and the insertion is refused.
    QVERIFY(!f.controller->insertModelRow(QModelIndex(), 7));
}

// The controller remembers whether it has changed the model since the last successful submit, and
// asks the model only in that case. With no model or nothing to submit, the call succeeds straight
// away.
void tst_GridModelController::submitData()
{
    Fixture f;
    f.fillTable(2, 1);
    QVERIFY(f.controller->submitData());
    f.bind();
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 0);
    QVERIFY(f.controller->setModelValue(f.model->index(0, 0), Qt::EditRole, QStringLiteral("x")));
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 1);
    // The submit before succeeded and cleared the mark, so this call does not reach the model and
    // the count stays at 1.
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 1);
    // A model that refuses keeps the data marked as not submitted.
    f.model->submitResult = false;
    // Removing rows marks the data as changed just as writing a value does.
    QVERIFY(f.controller->removeModelRows(QModelIndex(), 1));
    QVERIFY(!f.controller->submitData());
    QVERIFY(!f.controller->submitData());
    // One successful submit plus two refused ones: the second refusal shows that the model was
    // asked again.
    QCOMPARE(f.model->submitCount, 3);
}

// Reads and writes by model index report failure through their return value. A failed read leaves
// the caller's variable as it was, so a default stored there beforehand survives.
void tst_GridModelController::modelValues()
{
    Fixture f;
    f.fillTable(2, 2);
    f.bind();
    QVariant value(QStringLiteral("untouched"));
    QVERIFY(!f.controller->getModelValue(QModelIndex(), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("untouched"));
    QVERIFY(f.controller->getModelValue(f.model->index(1, 1), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("1:1"));
    QVERIFY(!f.controller->setModelValue(QModelIndex(), Qt::EditRole, 1));
    // Writes go only to the bound model.
    QStandardItemModel other(1, 1);
    QVERIFY(!f.controller->setModelValue(other.index(0, 0), Qt::EditRole, 1));
    // The refused writes must not have marked the data as changed, so there is nothing to submit
    // and the model is not asked.
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 0);
    std::array<QModelRoleData, 2> roles{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::ToolTipRole)};
    // The span only refers to the array, so the array must outlive it, and the results are read
    // from the array afterwards.
    QModelRoleDataSpan span(roles);
    QVERIFY(f.controller->getModelMultiValue(f.model->index(0, 1), span));
    QCOMPARE(roles[0].data().toString(), QStringLiteral("0:1"));
    QVERIFY(!f.controller->getModelMultiValue(QModelIndex(), span));
}

// Supplies main() with an application object, which the cursor checks need. The moc file is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_GridModelController)
#include "tst_gridmodelcontroller.moc"
