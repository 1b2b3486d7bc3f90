// The record list: mapping records, model indexes and grid rows, tree
// expansion, and keeping the records in step with model changes.
#include "gridmodeltestsupport.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

// Drives a grid controller over small models through a Fixture and checks which model rows its
// record list shows and in what order. The fixed scenarios fill the model, bind, change sorting,
// filtering, expansion or pinning, and compare the shown texts with literal lists. The larger
// tests change the model, save what the controller keeps up to date by itself, call refresh(), and
// compare the two results. Random data comes from generators with fixed seeds, so the model is
// changed only after the binding and sorting that each scenario depends on. No state is shared
// between tests, as each one builds its own fixture.
class tst_GridModelRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void tableRecordsFollowModelRows();
    void filteredRowHasNoRecord();
    void insertedRowsTakeTheirSortedPlace();
    void largeInsertionMatchesRebuild_data();
    void largeInsertionMatchesRebuild();
    void deferredInsertionMatchesRebuild_data();
    void deferredInsertionMatchesRebuild();
    void removedRowsLeaveTheList();
    void treeExpansion();
    void rowThatNeverHasChildren();
    void moreSiblings();
    void pinnedRowBelowCollapsedParent();
    void collapsedGroupHidesItsRecords();
    void sortedTreeRowMovesWithSubtree();
    void treeDepth();
    void indexOrderMatchesNodeOrder();
    void changesMatchRebuild_data();
    void changesMatchRebuild();
};

void tst_GridModelRecords::init()
{
    // Qt Test applies this only to the running test function, so it is set again in init() before
    // each test and each data row. The pattern matches every text, so any warning printed during a
    // test fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_GridModelRecords::tableRecordsFollowModelRows()
{
    Fixture f;
    f.fillTable(5, 2);
    f.bind();
    GridModelRecords *records = f.records();
    QCOMPARE(records->count(), 5);
    // Both columns of a row must lead to the same record: recordOf() is asked with the index in
    // column 1, while modelIndex() must give back the column it was asked for.
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(records->modelIndex(r, 0), f.model->index(r, 0));
        QCOMPARE(records->modelIndex(r, 1), f.model->index(r, 1));
        QCOMPARE(records->recordOf(f.model->index(r, 1)), r);
        QVERIFY(!records->hasMoreSiblings(r));
    }
    // Record 5 is one past the last of five and -1 is one before the first. Both must give an
    // invalid index.
    QVERIFY(!records->modelIndex(5, 0).isValid());
    QVERIFY(!records->modelIndex(-1, 0).isValid());
    // Columns the model does not have give no index.
    QVERIFY(!records->modelIndex(0, 2).isValid());
    // The reverse lookup reports an unknown row as -1, never as a valid record number.
    QCOMPARE(records->recordOf(QModelIndex()), -1);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::filteredRowHasNoRecord()
{
    Fixture f;
    f.fillTable(5, 1);
    f.bind();
    // Only model row 2 is rejected. Model rows 0, 1, 3 and 4 become records 0 to 3, so from the
    // gap on a record number is one less than its model row.
    f.controller->filter()->setCondition(predicateGroup(
        [](const QModelIndex &index) { return index.row() != 2; }));
    f.controller->filter()->setActive(true);
    QCOMPARE(f.controller->getRecordCount(), 4);
    QCOMPARE(f.records()->recordOf(f.model->index(2, 0)), -1);
    QVERIFY(!f.controller->getGridRowByModelIndex(f.model->index(2, 0)).isValid());
    // Model row 3 moves up into the place of the filtered row 2, so its grid row is 2.
    QCOMPARE(f.controller->getGridRowByModelIndex(f.model->index(3, 0)).rowIndex(), 2);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::insertedRowsTakeTheirSortedPlace()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r * 10); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    QCOMPARE(f.recordTexts(), (QStringList{"30", "20", "10", "0"}));
    // The model rows now hold 0, empty, empty, 10, 20 and 30. The two new rows get their values
    // only afterwards, so each setData() call has to move a row that is already in the list.
    f.model->insertRows(1, 2);
    f.model->setData(f.model->index(1, 0), 15);
    f.model->setData(f.model->index(2, 0), 35);
    QCOMPARE(f.recordTexts(), (QStringList{"35", "30", "20", "15", "10", "0"}));
    // The rows after the insertion moved down by two.
    QCOMPARE(f.records()->recordOf(f.model->index(5, 0)), 1);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::largeInsertionMatchesRebuild_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("pinned");
    QTest::newRow("sorted") << false << false;
    QTest::newRow("sorted, filtered") << true << false;
    QTest::newRow("sorted, pinned rows") << false << true;
}

// A block of rows far larger than the rows around it arrives in one signal:
// the records take it in one re-sort, and the result equals a rebuild.
void tst_GridModelRecords::largeInsertionMatchesRebuild()
{
    QFETCH(bool, filtered);
    QFETCH(bool, pinned);
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator random(3);
    Fixture f;
    // A hundred rows share fifty possible values, so equal sort keys are certain and the order
    // among them matters as well.
    f.fillTable(100, 1, [&random](int, int) { return QVariant(int(random.bounded(50))); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    if (filtered) {
        f.controller->filter()->setCondition(predicateGroup(
            [](const QModelIndex &index) { return index.data().toInt() % 3 != 0; }));
        f.controller->filter()->setActive(true);
    }
    // Rows 5 and 7 lie above the insertion at row 40, so the insertion does not change their model
    // rows, only the records around them.
    if (pinned) {
        f.controller->setIndexPinnedPosition(f.model->index(5, 0), Orvane::AtBeginning);
        f.controller->setIndexPinnedPosition(f.model->index(7, 0), Orvane::AtEnd);
    }
    QList<QStandardItem *> items;
    for (int i = 0; i < 300; ++i)
        items.append(new QStandardItem(QString()));
    // The values are set while the items are still outside the model. Setting them after the
    // insertion would send a data change for each item and place the rows one by one.
    for (QStandardItem *item : std::as_const(items))
        item->setData(int(random.bounded(50)), Qt::DisplayRole);
    f.model->invisibleRootItem()->insertRows(40, items);
    VERIFY_CONSISTENCY(f.controller.get());
    // The texts must be saved before refresh(), which replaces the list they are compared with.
    const QStringList incremental = f.recordTexts();
    // The rows that were there before number 100 at most, so a longer list proves that rows of the
    // new block are shown. Without this check, two lists that both lack the block would compare
    // equal.
    QVERIFY(incremental.size() > 100);
    f.controller->refresh();
    QCOMPARE(incremental, f.recordTexts());
}

void tst_GridModelRecords::deferredInsertionMatchesRebuild_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("filteredAndPinned");
    // Each text gives two data rows, one plain and one with filter and pinning. The test body
    // picks its branch by comparing these same words, so a text changed here alone would run no
    // change between the batches and still pass.
    for (const char *between : {"nothing", "a removal", "a value change", "an insertion elsewhere"}) {
        QTest::addRow("%s between batches", between) << QString::fromLatin1(between) << false;
        QTest::addRow("%s between batches, filtered, pinned", between) << QString::fromLatin1(between) << true;
    }
}

// Batches appended while placement is deferred, with other changes between
// them, end in the records a rebuild gives.
void tst_GridModelRecords::deferredInsertionMatchesRebuild()
{
    QFETCH(QString, between);
    QFETCH(bool, filteredAndPinned);
    QRandomGenerator random(5);
    Fixture f;
    f.fillTable(60, 1, [&random](int, int) { return QVariant(int(random.bounded(40))); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    if (filteredAndPinned) {
        f.controller->filter()->setCondition(predicateGroup(
            [](const QModelIndex &index) { return index.data().toInt() % 3 != 0; }));
        f.controller->filter()->setActive(true);
        f.controller->setIndexPinnedPosition(f.model->index(5, 0), Orvane::AtBeginning);
    }
    // Adds the given number of rows at a position in one insertion, with their values already set.
    // The model owns the items afterwards.
    const auto batch = [&](int row, int count) {
        QList<QStandardItem *> items;
        for (int i = 0; i < count; ++i) {
            items.append(new QStandardItem);
            items.last()->setData(int(random.bounded(40)), Qt::DisplayRole);
        }
        f.model->invisibleRootItem()->insertRows(row, items);
    };
    // As the controller fetches: inside an update, the grid's rows worked out after it.
    GridModelRecords *records = f.records();
    // The calls are nested: the update is opened first and closed last, with the deferral inside
    // it. The records are therefore complete before the update ends, and only then are they
    // checked.
    f.controller->beginUpdate();
    records->beginDeferredInsertion();
    batch(f.model->rowCount(), 50);
    if (between == QLatin1String("a removal")) {
        // The first batch filled model rows 60 to 109, so rows 70 to 72 belong to it and are still
        // waiting for their place. Removing them first leaves row 2 where it was.
        f.model->removeRows(70, 3); // fetched rows
        f.model->removeRows(2, 1); // a row placed before
    } else if (between == QLatin1String("a value change")) {
        // Row 80 is from the waiting batch and row 3 was placed before. The values 1000 and -1
        // send them to opposite ends of the ascending order, and neither is a multiple of 3, so
        // the filter keeps both.
        f.model->setData(f.model->index(80, 0), 1000);
        f.model->setData(f.model->index(3, 0), -1);
    } else if (between == QLatin1String("an insertion elsewhere")) {
        // Five rows at position 10 push the waiting batch from model rows 60 to 109 down to 65 to
        // 114, so positions remembered for the batch have to follow.
        batch(10, 5);
    }
    batch(f.model->rowCount(), 50);
    batch(f.model->rowCount(), 50);
    records->endDeferredInsertion(false);
    f.controller->endUpdate();
    VERIFY_CONSISTENCY(f.controller.get());
    const QStringList incremental = f.recordTexts();
    // Sixty rows existed at the start, so more than sixty shown rows means that appended rows
    // reached the list.
    QVERIFY(incremental.size() > 60);
    f.controller->refresh();
    QCOMPARE(incremental, f.recordTexts());
}

void tst_GridModelRecords::removedRowsLeaveTheList()
{
    Fixture f;
    f.fillTable(6, 1);
    f.bind();
    f.model->removeRows(1, 2);
    // The texts still name the rows as they were filled in, so "3:0" now stands in model row 1,
    // which is why record 1 is expected for that index below.
    QCOMPARE(f.recordTexts(), (QStringList{"0:0", "3:0", "4:0", "5:0"}));
    QCOMPARE(f.records()->recordOf(f.model->index(1, 0)), 1);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::treeExpansion()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    auto *a = new QStandardItem(QStringLiteral("A"));
    // a2 is added before a1, so the model order differs from the sorted order and the expected
    // lists show that children are sorted too.
    auto *a2 = new QStandardItem(QStringLiteral("a2"));
    auto *a1 = new QStandardItem(QStringLiteral("a1"));
    a->appendRow(a2);
    a->appendRow(a1);
    a1->appendRow(new QStandardItem(QStringLiteral("x")));
    f.model->appendRow(a);
    f.model->appendRow(new QStandardItem(QStringLiteral("B")));
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Plain indexes can be kept here because the model itself does not change after this point;
    // expanding and collapsing affect only the records.
    const QModelIndex ia = a->index();
    const QModelIndex ia1 = a1->index();

    QVERIFY(f.controller->expand(ia));
    QCOMPARE(f.recordTexts(), (QStringList{"A", "a1", "a2", "B"}));
    QVERIFY(f.controller->expand(ia1));
    QCOMPARE(f.recordTexts(), (QStringList{"A", "a1", "x", "a2", "B"}));
    // Expanding a row that is already open changes nothing and reports false.
    QVERIFY(!f.controller->expand(ia1));
    QVERIFY(f.controller->collapse(ia));
    QCOMPARE(f.recordTexts(), (QStringList{"A", "B"}));
    // Collapsing A hides a1 but does not forget that it was open, so expanding A again brings back
    // x without another call for a1.
    QVERIFY(f.controller->isExpanded(ia1));
    QVERIFY(f.controller->expand(ia));
    QCOMPARE(f.recordTexts(), (QStringList{"A", "a1", "x", "a2", "B"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::rowThatNeverHasChildren()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    auto *leaf = new QStandardItem(QStringLiteral("leaf"));
    // The item has a real child although its flag denies it. The flag must win: no children are
    // reported, expansion is refused and "hidden" is never listed.
    leaf->setFlags(leaf->flags() | Qt::ItemNeverHasChildren);
    leaf->appendRow(new QStandardItem(QStringLiteral("hidden")));
    f.model->appendRow(leaf);
    f.bind();
    QVERIFY(!f.records()->hasChildren(leaf->index()));
    QVERIFY(!f.controller->expand(leaf->index()));
    QVERIFY(!f.controller->isExpanded(leaf->index()));
    QCOMPARE(f.recordTexts(), QStringList{"leaf"});
}

void tst_GridModelRecords::moreSiblings()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    auto *p = new QStandardItem(QStringLiteral("p"));
    for (const char *name : {"c0", "c1", "c2"})
        p->appendRow(new QStandardItem(QString::fromLatin1(name)));
    p->child(1)->appendRow(new QStandardItem(QStringLiteral("g")));
    f.model->appendRow(p);
    f.model->appendRow(new QStandardItem(QStringLiteral("q")));
    f.bind();
    // Only c1 is expanded by name, yet the expected list also shows the children of p: expanding a
    // row opens the rows above it.
    f.controller->expand(p->child(1)->index());
    QCOMPARE(f.recordTexts(), (QStringList{"p", "c0", "c1", "g", "c2", "q"}));
    GridModelRecords *records = f.records();
    // The record after c1 is its child g, but c1 still has the sibling c2, so the answer has to
    // look past the subtree. c2 is false although q follows, because q belongs to another parent.
    const QList<bool> expected{true, true, true, false, false, false};
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(records->hasMoreSiblings(r), expected.at(r));
    // The subtree of p runs from record 0 to c2 at record 4, and that of c1 from record 2 to g at
    // record 3.
    QCOMPARE(records->lastDescendant(0), 4);
    QCOMPARE(records->lastDescendant(2), 3);
    QVERIFY(f.controller->hasMoreSiblings(f.controller->getGridRow(1)));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::pinnedRowBelowCollapsedParent()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    auto *p = new QStandardItem(QStringLiteral("p"));
    p->appendRow(new QStandardItem(QStringLiteral("c0")));
    p->appendRow(new QStandardItem(QStringLiteral("c1")));
    f.model->appendRow(p);
    f.model->appendRow(new QStandardItem(QStringLiteral("q")));
    f.bind();
    f.controller->expand(p->index());
    // Pinning takes c1 out of the subtree of p and puts it after q. That is why it stays in the
    // list when p is collapsed.
    f.controller->setIndexPinnedPosition(p->child(1)->index(), Orvane::AtEnd);
    QCOMPARE(f.recordTexts(), (QStringList{"p", "c0", "q", "c1"}));
    f.controller->collapse(p->index());
    QCOMPARE(f.recordTexts(), (QStringList{"p", "q", "c1"}));
    QCOMPARE(f.controller->getPinnedGridRowAtEndCount(), 1);
    // A pinned row stands outside the tree and has depth 0, where an ordinary child of a top-level
    // row has depth 2, as treeDepth() checks.
    QCOMPARE(f.controller->treeDepth(p->child(1)->index()), 0);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::collapsedGroupHidesItsRecords()
{
    Fixture f;
    // Column 0 holds r / 3, so rows 0 to 2 form group 0 and rows 3 to 5 form group 1. Column 1
    // holds the row number and identifies each record.
    f.fillTable(6, 2, [](int r, int c) { return c == 0 ? QVariant(r / 3) : QVariant(r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expandAllGroup();
    QCOMPARE(f.gridTexts(1), (QStringList{"[0]", "0", "1", "2", "[1]", "3", "4", "5"}));
    f.controller->collapseGroup(f.controller->modelGroup(0), false);
    QCOMPARE(f.gridTexts(1), (QStringList{"[0]", "[1]", "3", "4", "5"}));
    // A record hidden in the collapsed group maps to its group row.
    GridPersistentRow hidden(f.controller.get(), f.model->index(1, 0));
    // A persistent row on a hidden record has no grid row of its own, while the lookup by model
    // index answers with the group row instead.
    QCOMPARE(hidden.rowIndex(), -1);
    QCOMPARE(f.controller->getGridRowByModelIndex(f.model->index(1, 0)).type(), GridRow::GroupRow);
    // With the first group closed, the grid rows are [0], [1], 3, 4 and 5, so model row 4 is at
    // grid row 3.
    QCOMPARE(f.controller->getGridRowByModelIndex(f.model->index(4, 0)).rowIndex(), 3);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::sortedTreeRowMovesWithSubtree()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    for (const char *name : {"b", "d", "f"}) {
        auto *item = new QStandardItem(QString::fromLatin1(name));
        item->appendRow(new QStandardItem(QStringLiteral("%1-child").arg(QLatin1String(name))));
        f.model->appendRow(item);
    }
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expand(f.model->index(0, 0));
    QCOMPARE(f.recordTexts(), (QStringList{"b", "b-child", "d", "f"}));
    // Renaming b to e moves it between d and f. Its open child must travel directly behind it, and
    // the row must stay expanded.
    f.model->setData(f.model->index(0, 0), QStringLiteral("e"));
    QCOMPARE(f.recordTexts(), (QStringList{"d", "e", "b-child", "f"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::treeDepth()
{
    Fixture f(true);
    f.model->setColumnCount(3);
    auto *top = new QStandardItem(QStringLiteral("top"));
    top->appendRow({new QStandardItem(QStringLiteral("child")), new QStandardItem, new QStandardItem});
    f.model->appendRow({top, new QStandardItem, new QStandardItem});
    f.bind();
    f.controller->expand(top->index());
    // Depth counts from 1 at the top level of the model. The same row asked about in column 2
    // gives 0, so the answer depends on the column as well as on the row.
    QCOMPARE(f.controller->treeDepth(f.model->index(0, 0)), 1);
    QCOMPARE(f.controller->treeDepth(top->child(0)->index()), 2);
    QCOMPARE(f.controller->treeDepth(f.model->index(0, 2)), 0);
    QCOMPARE(f.controller->treeDepth(f.controller->getGridRow(1), 0), 2);
}

// The record order computed on nodes must agree with the one computed from
// model indexes alone, which the binary searches rely on.
void tst_GridModelRecords::indexOrderMatchesNodeOrder()
{
    Fixture f(true);
    // Column 0 repeats after seven rows: rows 0 and 7 both hold 0 there, while column 1 gives them
    // 0 and 1. Ties in one column are thus decided by the other.
    f.fillTable(12, 2, [](int r, int c) { return QVariant(c == 0 ? (r * 5) % 7 : r % 3); });
    for (int r = 0; r < 12; r += 3)
        f.model->item(r)->appendRow({new QStandardItem(QStringLiteral("k%1").arg(r)), new QStandardItem});
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortDescending);
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expandToLevel(2);
    f.controller->setIndexPinnedPosition(f.model->index(4, 0), Orvane::AtBeginning);
    GridModelRecords *records = f.records();
    // There are 12 top-level rows and 4 children, so more than 12 records shows that parents and
    // children are really compared with each other.
    QVERIFY(records->count() > 12);
    // Each pair is compared in both directions, and each record with itself, so a wrong sign or a
    // nonzero result for equal records is found too.
    for (int a = 0; a < records->count(); ++a) {
        for (int b = 0; b < records->count(); ++b) {
            const int byNodes = records->compare(a, b);
            // The qualified name calls the base class version directly, even if compare() is
            // overridden, so the two ways of ordering can be set against each other.
            const int byIndexes = records->GridModelRecordsAbstract::compare(a, b);
            // Only the signs have to agree, since the two versions may return results of different
            // size.
            QCOMPARE((byNodes > 0) - (byNodes < 0), (byIndexes > 0) - (byIndexes < 0));
        }
    }
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridModelRecords::changesMatchRebuild_data()
{
    QTest::addColumn<bool>("treeMode");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("belowRow");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("table") << false << false << false << false << 1u << false;
    QTest::newRow("table, filtered") << false << true << false << false << 2u << false;
    QTest::newRow("table, grouped") << false << false << true << false << 3u << false;
    QTest::newRow("table, filtered and grouped") << false << true << true << false << 6u << false;
    QTest::newRow("tree") << true << false << false << false << 4u << false;
    QTest::newRow("tree, grouped") << true << false << true << false << 7u << false;
    QTest::newRow("tree, filtered and grouped") << true << true << true << false << 5u << false;
    QTest::newRow("tree below a row, grouped") << true << false << true << true << 8u << false;
    // Empty cells and values of several types in the sorted and the grouped column.
    for (quint32 seed = 11; seed <= 16; ++seed) {
        QTest::addRow("table, empty and mixed values, %u", seed)
            << false << (seed % 2 == 0) << (seed % 3 != 0) << false << seed << true;
    }
    QTest::newRow("tree, empty and mixed values, grouped") << true << false << true << false << 17u << true;
}

// Random inserts, removals and moves of one or more rows, data changes of one
// cell or of a block of rows, layout changes, expansion of tree rows and of
// groups, and pinning, each followed by a check that the incrementally kept
// records, groups, grid rows and persistent rows equal a rebuild from scratch.
void tst_GridModelRecords::changesMatchRebuild()
{
    QFETCH(bool, treeMode);
    QFETCH(bool, filtered);
    QFETCH(bool, grouped);
    QFETCH(bool, belowRow);
    QFETCH(quint32, seed);
    QFETCH(bool, mixed);
    QRandomGenerator random(seed);
    // A value of column c: a small number, or with mixed values also an empty
    // cell, an empty text, a text, a double or a boolean.
    const auto cell = [&random, mixed](int c) -> QVariant {
        // Ten values for column 0 and five for column 1 are far fewer than the rows, so both
        // sorting and grouping meet many equal values.
        const int n = int(random.bounded(c == 0 ? 10 : 5));
        if (!mixed)
            return n;
        // Of eight equally likely draws, two give an empty cell and three a plain number. The
        // others give a number as text, a double such as 2.5, or an empty text or boolean.
        switch (random.bounded(8)) {
        case 0:
        case 1:
            return QVariant();
        case 2:
            return QString::number(n);
        case 3:
            return double(n) + 0.5;
        case 4:
            return n % 2 == 0 ? QVariant(QString()) : QVariant(n % 3 == 0);
        default:
            return n;
        }
    };
    auto *model = new TreeModel(2);
    // Enough rows below one parent that a change of a block of them re-sorts
    // the block instead of placing rows one by one.
    for (int r = 0; r < 100; ++r)
        model->append({cell(0), cell(1)});
    if (belowRow) {
        for (int r = 0; r < 80; ++r)
            model->append({cell(0), cell(1)}, model->index(1, 0));
    }
    Fixture f(treeMode, model);
    f.bind(belowRow ? model->index(1, 0) : QModelIndex());
    TestView *view = f.view;
    f.controller->setSortOrder(view->columns.at(0), -1, Orvane::SortAscending);
    if (grouped)
        f.controller->setGroupOrder(view->columns.at(1), -1, Orvane::SortDescending);
    if (filtered) {
        // The value is converted before the comparison, so with mixed values the text "3" is
        // dropped like the number 3, while an empty cell converts to 0 and stays.
        f.controller->filter()->setCondition(predicateGroup([](const QModelIndex &index) {
            return index.data().toInt() != 3;
        }));
        f.controller->filter()->setActive(true);
    }

    // Every model row by its path of rows, in record order.
    const auto snapshot = [](GridModelController *controller) {
        QStringList rows;
        GridModelRecords *records = GridModelRecords::recordsOf(controller);
        for (int i = 0; i < records->count(); ++i) {
            QString path;
            for (QModelIndex index = records->modelIndex(i, 0); index.isValid(); index = index.parent())
                path.prepend(QString::number(index.row()) + QLatin1Char('/'));
            rows.append(path);
        }
        return rows;
    };
    // The groups with everything the grouping pass and the row numbering set.
    const auto groupShape = [](TestController *controller) {
        QStringList shape;
        for (const GridModelGroup &g : controller->groups()) {
            shape.append(QStringLiteral("%1 %2 [%3..%4] row %5 parent %6%7%8")
                             .arg(g.depth)
                             .arg(g.value.toString())
                             .arg(g.firstRecord)
                             .arg(g.lastRecord)
                             .arg(g.rowIndex)
                             .arg(g.parentListIndex)
                             .arg(g.expanded ? QStringLiteral(" open") : QString())
                             .arg(g.last ? QStringLiteral(" last") : QString()));
        }
        return shape;
    };
    // Goes down one level with a chance of one in three and stops at a row without children. Most
    // changes therefore happen near the starting row, and deeper ones are rarer.
    const auto randomIndex = [&](const QModelIndex &from) {
        QModelIndex parent = from;
        while (model->rowCount(parent) > 0 && random.bounded(3) == 0)
            parent = model->index(int(random.bounded(quint32(model->rowCount(parent)))), 0, parent);
        return parent;
    };
    const QModelIndex top = belowRow ? model->index(1, 0) : QModelIndex();
    // In a tree the root is asked for anew on each call, because a step can remove the root row
    // and leave the grid showing the top level.
    const auto randomParent = [&]() {
        if (!treeMode)
            return top.isValid() ? QModelIndex(QPersistentModelIndex(top)) : QModelIndex();
        // Changes above and beside the root row too, when the grid shows one.
        return randomIndex(belowRow && random.bounded(4) == 0 ? QModelIndex() : f.controller->parentIndex());
    };

    // Persistent rows on shown rows, each with a persistent model index of the
    // same row as the witness of where it must be.
    struct Tracked
    {
        // Held through a pointer, so the vector can grow without moving the persistent row itself.
        std::unique_ptr<GridPersistentRow> row;
        QPersistentModelIndex witness;
    };
    std::vector<Tracked> tracked;
    // Gives a new random grid row only to entries that have become invalid. The others keep their
    // row over many steps, so errors that add up are noticed. An empty grid has no row to pick and
    // is skipped.
    const auto track = [&]() {
        for (Tracked &t : tracked) {
            if (t.row->isValid() || f.controller->getGridRowCount() == 0)
                continue;
            const GridRow row = f.controller->getGridRow(
                int(random.bounded(quint32(f.controller->getGridRowCount()))));
            t.row->set(row);
            t.witness = QPersistentModelIndex(t.row->modelIndex());
        }
    };
    // They start out invalid on purpose, so that the call to track() below gives each one its
    // first row.
    for (int i = 0; i < 4; ++i)
        tracked.push_back({std::make_unique<GridPersistentRow>(f.controller.get(), QModelIndex()), {}});
    track();

    for (int step = 0; step < 160; ++step) {
        const QModelIndex parent = randomParent();
        const int rows = model->rowCount(parent);
        const int count = 1 + int(random.bounded(3));
        // A persistent index becomes invalid when its row is removed. The flag beside it tells a
        // root lost in this step from a grid that never had one.
        const QPersistentModelIndex rootBefore(f.controller->parentIndex());
        const bool hadRoot = rootBefore.isValid();
        // The draw runs from 0 to 8, so 8 falls to the default case and each kind of change is
        // equally likely.
        switch (random.bounded(9)) {
        case 0:
            if (random.bounded(2) == 0) {
                model->append({cell(0), cell(1)}, parent);
            } else {
                // Now and then a block larger than the rows already there,
                // which the records take in one re-sort.
                const int block = random.bounded(6) == 0 ? 70 + int(random.bounded(60)) : count;
                // One more position than there are rows, so that a block can also go in after the
                // last one.
                const int at = int(random.bounded(quint32(rows + 1)));
                model->insertRows(at, block, parent);
                // The rows arrive empty and get their values in a second signal, so a large block
                // is tested both as an insertion and as a wide data change.
                model->changeRows(parent, at, at + block - 1, [&](int, int c) { return cell(c); });
            }
            break;
        case 1:
            if (rows > 0) {
                const int at = int(random.bounded(quint32(rows)));
                // The count is cut off at the end of the parent: with 5 rows, a start at 4 and a
                // count of 3, one row is removed.
                model->removeRows(at, qMin(count, rows - at), parent);
            }
            break;
        case 2:
            if (rows > 0) {
                // In a table the target is the same parent. In a tree it is drawn separately, so
                // rows can change their level, and the destination may be just after the last row
                // of the target.
                const QModelIndex target = treeMode ? randomParent() : parent;
                const int at = int(random.bounded(quint32(rows)));
                model->moveRows(parent, at, qMin(count, rows - at), target,
                                int(random.bounded(quint32(model->rowCount(target) + 1))));
            }
            break;
        case 3:
            if (rows > 0) {
                const int column = int(random.bounded(2));
                model->setData(model->index(int(random.bounded(quint32(rows))), column, parent),
                               cell(column));
            }
            break;
        case 4:
            if (rows > 0) {
                // Mostly a wide block, so that both ways of re-placing rows run.
                const int first = random.bounded(2) == 0 ? 0 : int(random.bounded(quint32(rows)));
                model->changeRows(parent, first, rows - 1, [&](int, int c) { return cell(c); });
            }
            break;
        case 5:
            model->reverseRows(parent);
            break;
        case 6:
            if (treeMode && rows > 0) {
                const QModelIndex row = model->index(int(random.bounded(quint32(rows))), 0, parent);
                // Toggling the current state keeps the tree from ending up fully open or fully
                // closed over the many steps.
                if (f.controller->isExpanded(row))
                    f.controller->collapse(row);
                else
                    f.controller->expand(row);
            }
            break;
        case 7:
            if (f.controller->modelGroupCount() > 0) {
                // The group is looked up anew in each step and not kept, as the groups are rebuilt
                // by the refresh() that ends each step's comparison.
                GridModelGroup *group = f.controller->modelGroup(
                    int(random.bounded(quint32(f.controller->modelGroupCount()))));
                if (group->expanded)
                    f.controller->collapseGroup(group, false);
                else
                    f.controller->expandGroup(group, false);
            }
            break;
        default:
            if (rows > 0) {
                const QModelIndex row = model->index(int(random.bounded(quint32(rows))), 0, parent);
                f.controller->setIndexPinnedPosition(row, Orvane::ItemPosition(random.bounded(3)));
            }
            break;
        }
        // Checked before refresh(), as a rebuild would hide any damage done by the step.
        VERIFY_CONSISTENCY(f.controller.get());
        if (hadRoot && !rootBefore.isValid()) {
            // The root row went: the grid shows the top level, bound afresh.
            QCOMPARE(f.controller->parentIndex(), QModelIndex());
            // Every tracked row lay below the lost root, so all must be invalid. The witnesses are
            // cleared to match, which lets the general comparison below hold in this case too.
            for (Tracked &t : tracked) {
                QVERIFY(!t.row->isValid());
                t.witness = QPersistentModelIndex();
            }
        }
        // Qt keeps the witness up to date by itself, so it tells where the row must be now, or
        // that it is gone.
        for (const Tracked &t : tracked)
            QCOMPARE(t.row->modelIndex(), QModelIndex(t.witness));
        // All four results are copied out before refresh(); taken later, they would compare the
        // rebuild with itself.
        const QStringList incremental = snapshot(f.controller.get());
        const QStringList grid = f.gridTexts();
        const QStringList groups = groupShape(f.controller.get());
        QList<int> persistentRows;
        for (const Tracked &t : tracked)
            persistentRows.append(t.row->rowIndex());

        f.controller->refresh();
        QCOMPARE(incremental, snapshot(f.controller.get()));
        QCOMPARE(grid, f.gridTexts());
        QCOMPARE(groups, groupShape(f.controller.get()));
        for (int i = 0; i < int(tracked.size()); ++i) {
            const Tracked &t = tracked[size_t(i)];
            // A rebuild must not move a persistent row: its grid row number has to be the one that
            // was kept up to date during the step.
            QCOMPARE(t.row->rowIndex(), persistentRows.at(i));
            // Rows without a grid row (-1) and group rows are left out. For the rest, the grid row
            // at the stored number must lead back to the same model index.
            if (t.row->rowIndex() >= 0 && t.row->groupModelColumn() == -1)
                QCOMPARE(f.controller->getGridRow(t.row->rowIndex()).modelIndex(0), t.row->modelIndex());
        }
        // Entries that lost their row in this step get a new one only now, after all comparisons,
        // so the next change starts with valid rows as long as the grid shows any.
        track();
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below, after the class definition.
QTEST_MAIN(tst_GridModelRecords)
#include "tst_gridmodelrecords.moc"
