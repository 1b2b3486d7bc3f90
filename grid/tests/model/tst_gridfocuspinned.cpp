// Focus and visibility, pinned rows and persistent rows.
#include "gridmodeltestsupport.h"

#include <QtCore/QRegularExpression>

// Each test builds its own Fixture, fills the model, calls bind(), and then drives the controller,
// so no grid state passes from one test to the next. Sorting, grouping, filtering and pinning make
// a row's place in the grid differ from its row in the model; the tests check the mapping through
// getGridRow(), modelIndex() and lists of displayed texts. The fill values are chosen so that a
// text identifies a model row or its group. Slots ending in _data supply the rows for the test of
// the same name.
class tst_GridFocusPinned : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void focusFollowsSort();
    void ensureFocusPicksFirstRow_data();
    void ensureFocusPicksFirstRow();
    void ensureFocusClearsHiddenRow();
    void setFocusCell();
    void ensureVisibleOpensGroups_data();
    void ensureVisibleOpensGroups();
    void ensureVisibleStopsAtVeto();

    void pinnedRowStaysAtTop();
    void pinnedBlockIsSorted();
    void defaultPinnedPosition();
    void parentRowsAreNotPinned();
    void unpinReturnsToBody();
    void pinnedRowFollowsModelChanges();
    void pinnedRowsOutsideGroups();
    void persistentRowsInGroups();
    void resetForgetsPinnedRows();
};

void tst_GridFocusPinned::init()
{
    // Qt drops this setting when a test function ends, so it has to be made in init(), which runs
    // ahead of every test function and every data row. The pattern matches whatever text a warning
    // has.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_GridFocusPinned::focusFollowsSort()
{
    Fixture f;
    f.fillTable(5, 1, [](int r, int) { return QVariant(r); });
    f.bind();
    QVERIFY(f.controller->setFocusCell(f.controller->getGridRow(1), 0));
    QCOMPARE(f.controller->focusedRowIndex(), 1);
    // Values equal model rows, so descending order shows 4, 3, 2, 1, 0. Model row 1 moves from
    // grid row 1 to grid row 3, and the focus must stay with the model row, not with the grid
    // position.
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    QCOMPARE(f.controller->focusedRowIndex(), 3);
    QCOMPARE(f.controller->focusedRow().modelIndex(0), f.model->index(1, 0));
    QCOMPARE(f.controller->focusedColumnIndex(), 0);
    QVERIFY(f.controller->isRowFocused(f.controller->getGridRow(3)));
}

void tst_GridFocusPinned::ensureFocusPicksFirstRow_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("expectedType");
    QTest::newRow("plain") << false << false << int(GridRow::DataRow);
    QTest::newRow("grouped") << true << false << int(GridRow::GroupRow);
    // A pinned row stands above the first group row, so grid row 0 is a data row here even though
    // the grid is grouped.
    QTest::newRow("grouped, row pinned at the top") << true << true << int(GridRow::DataRow);
}

void tst_GridFocusPinned::ensureFocusPicksFirstRow()
{
    QFETCH(bool, grouped);
    QFETCH(bool, pinned);
    QFETCH(int, expectedType);
    Fixture f;
    f.fillTable(4, 2, [](int r, int c) { return QVariant(c == 0 ? r % 2 : r); });
    f.bind();
    if (grouped)
        f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    if (pinned)
        f.controller->setIndexPinnedPosition(f.model->index(3, 0), Orvane::AtBeginning);
    // Nothing is focused yet, so passing true makes the controller choose row 0 and column 0. The
    // result reports a change, which is why the same call below returns false.
    QVERIFY(f.controller->ensureFocus(true));
    QCOMPARE(f.controller->focusedRowIndex(), 0);
    QCOMPARE(f.controller->focusedColumnIndex(), 0);
    QCOMPARE(int(f.controller->focusedRow().type()), expectedType);
    QVERIFY(!f.controller->ensureFocus(true));
}

void tst_GridFocusPinned::ensureFocusClearsHiddenRow()
{
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    f.controller->setFocusCell(f.controller->getGridRow(1), 0);
    f.controller->filter()->setCondition(predicateGroup(
        [](const QModelIndex &index) { return index.row() != 1; }));
    f.controller->filter()->setActive(true);
    // The filter hides model row 1, which has the focus. With false the focus is cleared to -1 and
    // does not move to a neighbouring row; a second call finds nothing left to clear.
    QVERIFY(f.controller->ensureFocus(false));
    QCOMPARE(f.controller->focusedRowIndex(), -1);
    QVERIFY(!f.controller->focusedRow().isValid());
    QVERIFY(!f.controller->ensureFocus(false));
    // Without rows and with the column already set, nothing changes.
    f.controller->filter()->setCondition(predicateGroup([](const QModelIndex &) { return false; }));
    QVERIFY(!f.controller->ensureFocus(true));
}

void tst_GridFocusPinned::setFocusCell()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    const GridRow row = f.controller->getGridRow(2);
    QVERIFY(f.controller->setFocusCell(row, 1));
    // The result tells whether the focus moved: setting the same cell again gives false, while a
    // change of column within the same row gives true.
    QVERIFY(!f.controller->setFocusCell(row, 1));
    QVERIFY(f.controller->isCellFocused(row, 1));
    QVERIFY(f.controller->setFocusCell(row, 0));
    QVERIFY(!f.controller->isCellFocused(row, 1));
}

void tst_GridFocusPinned::ensureVisibleOpensGroups_data()
{
    QTest::addColumn<int>("modelRow");
    QTest::addColumn<QStringList>("expected");
    // Rows by (outer, inner): 0:(0,0) 1:(0,1) 2:(1,0) 3:(0,1) 4:(1,1), row 4 filtered out
    QTest::newRow("first inner group") << 0 << QStringList{"[0]", "[0]", "0", "[1]", "[1]"};
    // Model rows 1 and 3 share the pair (0,1), so opening outer group 0 and its inner group 1
    // reveals both. Inner group 0 and outer group 1 stay closed.
    QTest::newRow("second inner group") << 3 << QStringList{"[0]", "[0]", "[1]", "1", "3", "[1]"};
    // No group is opened for a row that the filter hides. Outer group 1 is still listed because
    // model row 2 belongs to it.
    QTest::newRow("filtered out") << 4 << QStringList{"[0]", "[1]"};
}

void tst_GridFocusPinned::ensureVisibleOpensGroups()
{
    QFETCH(int, modelRow);
    QFETCH(QStringList, expected);
    Fixture f;
    const QList<QPair<int, int>> values{{0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    f.fillTable(5, 3, [&values](int r, int c) {
        return c == 0 ? QVariant(values.at(r).first) : c == 1 ? QVariant(values.at(r).second) : QVariant(r);
    });
    f.bind();
    // Both columns are grouped inside one update. The order of the calls sets the nesting: column
    // 0 becomes the outer level and column 1 the inner one.
    f.controller->beginUpdate();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->endUpdate();
    f.controller->filter()->setCondition(predicateGroup(
        [](const QModelIndex &index) { return index.row() != 4; }));
    f.controller->filter()->setActive(true);
    // The result is the grid row after the groups have opened, or -1 when the row cannot be shown.
    // For model row 3 the grid reads [0], [0], [1], 1, 3, [1], so the result is 4.
    const int row = f.controller->ensureVisible(f.model->index(modelRow, 0));
    QCOMPARE(f.gridTexts(2), expected);
    if (modelRow == 4) {
        QCOMPARE(row, -1);
    } else {
        QCOMPARE(f.controller->getGridRow(row).modelIndex(0), f.model->index(modelRow, 0));
    }
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::ensureVisibleStopsAtVeto()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // The view now refuses to expand groups. Model row 1 has value 1 and lies in the closed second
    // group, so it cannot be reached and that group must remain closed.
    f.view->vetoExpand = true;
    QCOMPARE(f.controller->ensureVisible(f.model->index(1, 0)), -1);
    QVERIFY(!f.controller->modelGroup(1)->expanded);
}

void tst_GridFocusPinned::pinnedRowStaysAtTop()
{
    Fixture f;
    // Gives 0, 3, 6, 1, 4, 7, 2, 5: eight different values out of order. Model row 5 holds 7,
    // which ascending order would put last, so finding it at grid row 0 shows that the pin
    // outranks the sort.
    f.fillTable(8, 1, [](int r, int) { return QVariant(r * 3 % 8); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setIndexPinnedPosition(f.model->index(5, 0), Orvane::AtBeginning);
    QCOMPARE(f.controller->getPinnedGridRowAtBeginningCount(), 1);
    QCOMPARE(f.controller->getGridRow(0).modelIndex(0), f.model->index(5, 0));
    QCOMPARE(f.controller->getGridRow(0).pinnedPosition(), Orvane::AtBeginning);
    QVERIFY(f.controller->getGridRow(0).isPinned());
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    QCOMPARE(f.controller->getGridRow(0).modelIndex(0), f.model->index(5, 0));
    QCOMPARE(f.recordTexts().mid(1), (QStringList{"6", "5", "4", "3", "2", "1", "0"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::pinnedBlockIsSorted()
{
    Fixture f;
    f.fillTable(6, 1, [](int r, int) { return QVariant(10 + r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    f.controller->setIndexPinnedPosition(f.model->index(1, 0), Orvane::AtBeginning);
    f.controller->setIndexPinnedPosition(f.model->index(4, 0), Orvane::AtBeginning);
    f.controller->setIndexPinnedPosition(f.model->index(0, 0), Orvane::AtEnd);
    // Values are 10 to 15. The top block holds 11 and 14 and follows the descending sort, not the
    // order of pinning, so 14 comes first. The body 15, 13, 12 is sorted separately, and 10 stays
    // at the end.
    QCOMPARE(f.recordTexts(), (QStringList{"14", "11", "15", "13", "12", "10"}));
    QCOMPARE(f.controller->getPinnedGridRowAtBeginningCount(), 2);
    QCOMPARE(f.controller->getPinnedGridRowAtEndCount(), 1);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::defaultPinnedPosition()
{
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    QCOMPARE(f.controller->defaultPinnedPosition(), Orvane::AtBeginning);
    f.controller->setDefaultPinnedPosition(Orvane::AtEnd);
    GridRow row = f.controller->getGridRow(0);
    // setPinned(true) names no position, so the row goes to the controller's default one, here the
    // end.
    row.setPinned(true);
    QCOMPARE(f.controller->indexPinnedPosition(f.model->index(0, 0)), Orvane::AtEnd);
    // NoPosition is not kept as a default, since setPinned(true) would then have nowhere to put a
    // row; the default falls back to AtBeginning.
    f.controller->setDefaultPinnedPosition(Orvane::NoPosition);
    QCOMPARE(f.controller->defaultPinnedPosition(), Orvane::AtBeginning);
    // The row is fetched again because the first pin moved 0:0 to the end, which leaves 1:0 at
    // grid row 0. Pinning that one gives 1:0 at the top, 2:0 in the body and 0:0 at the end.
    row = f.controller->getGridRow(0);
    row.setPinned(true);
    QCOMPARE(f.recordTexts(), (QStringList{"1:0", "2:0", "0:0"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::parentRowsAreNotPinned()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    auto *parent = new QStandardItem(QStringLiteral("parent"));
    // The child makes this row a parent, and a row with children refuses the pin. The model takes
    // ownership of the items, so the pointer stays usable after appendRow().
    parent->appendRow(new QStandardItem(QStringLiteral("child")));
    f.model->appendRow(new QStandardItem(QStringLiteral("first")));
    f.model->appendRow(parent);
    f.bind();
    // Drops the calls recorded while binding, so that the count below covers the pin request
    // alone.
    f.view->changedCalls.clear();
    f.controller->setIndexPinnedPosition(parent->index(), Orvane::AtBeginning);
    QCOMPARE(f.controller->indexPinnedPosition(parent->index()), Orvane::NoPosition);
    QCOMPARE(f.recordTexts(), (QStringList{"first", "parent"}));
    QCOMPARE(f.view->changedCalls.size(), 1); // the pass runs anyway
}

void tst_GridFocusPinned::unpinReturnsToBody()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setIndexPinnedPosition(f.model->index(2, 0), Orvane::AtEnd);
    QCOMPARE(f.recordTexts(), (QStringList{"0", "1", "3", "2"}));
    GridRow row = f.controller->getGridRow(3);
    // Grid row 3 is the pinned value 2. Unpinned, it returns to its sorted place between 1 and 3
    // and does not stay at the end.
    row.setPinned(false);
    QCOMPARE(f.recordTexts(), (QStringList{"0", "1", "2", "3"}));
    QCOMPARE(f.controller->getPinnedGridRowAtEndCount(), 0);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::pinnedRowFollowsModelChanges()
{
    Fixture f;
    f.fillTable(5, 1);
    f.bind();
    f.controller->setIndexPinnedPosition(f.model->index(3, 0), Orvane::AtBeginning);
    // The insertion shifts the pinned row from model row 3 to 4. The pin belongs to the row and
    // not to its number, so 3:0 stays on top and index 4 now reports the position.
    f.model->insertRow(0, new QStandardItem(QStringLiteral("new")));
    QCOMPARE(f.controller->getGridRow(0).modelIndex(0).data().toString(), QStringLiteral("3:0"));
    QCOMPARE(f.controller->indexPinnedPosition(f.model->index(4, 0)), Orvane::AtBeginning);
    // Removing the pinned row must also drop its pin; otherwise the count would still include a
    // row that is gone, or the pin would pass to 4:0, which takes over its number.
    f.model->removeRow(4);
    QCOMPARE(f.controller->getPinnedGridRowAtBeginningCount(), 0);
    QCOMPARE(f.recordTexts(), (QStringList{"new", "0:0", "1:0", "2:0", "4:0"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::pinnedRowsOutsideGroups()
{
    Fixture f;
    f.fillTable(6, 2, [](int r, int c) { return QVariant(c == 0 ? r % 2 : r); });
    f.bind();
    f.controller->setIndexPinnedPosition(f.model->index(2, 0), Orvane::AtBeginning);
    f.controller->setIndexPinnedPosition(f.model->index(5, 0), Orvane::AtEnd);
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expandAllGroup();
    // Column 1 holds the model row number. Group 0 would contain 0, 2, 4 and group 1 would contain
    // 1, 3, 5, but pinned rows 2 and 5 are taken out of their groups and stand above and below
    // them.
    QCOMPARE(f.gridTexts(1), (QStringList{"2", "[0]", "0", "4", "[1]", "1", "3", "5"}));
    QCOMPARE(f.controller->getGridRow(0).modelGroup(), nullptr);
    QCOMPARE(f.controller->getGridRow(1).type(), GridRow::GroupRow);
    QCOMPARE(f.controller->getGridRow(7).modelIndex(1).data().toString(), QStringLiteral("5"));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridFocusPinned::persistentRowsInGroups()
{
    Fixture f;
    f.fillTable(4, 2, [](int r, int c) { return QVariant(c == 0 ? r % 2 : r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    GridPersistentRow groupRow(f.controller->getGridRow(1));
    QCOMPARE(groupRow.groupModelColumn(), 0);
    // Model row 1 is inside the closed group 1, so this persistent row is valid to create but has
    // no grid row yet and reports -1.
    GridPersistentRow hidden(f.controller.get(), f.model->index(1, 0));
    QCOMPARE(hidden.rowIndex(), -1);
    QCOMPARE(groupRow.rowIndex(), 1);
    // The grid becomes [0], 0, 2, [1], 1, 3 by model row. The kept group row therefore moves from
    // 1 to 3, and the hidden row appears at 4.
    f.controller->expandAllGroup();
    QCOMPARE(groupRow.rowIndex(), 3);
    QCOMPARE(hidden.rowIndex(), 4);
    GridPersistentRow dataRow(f.controller->getGridRow(1));
    QCOMPARE(dataRow.groupModelColumn(), -1);
    QVERIFY(groupRow.equal(f.controller->getGridRow(3)));
    QVERIFY(!groupRow.equal(f.controller->getGridRow(4)));
    // A persistent group row lives only as long as its group, whereas the data row depends on its
    // model index and outlasts the grouping.
    f.controller->clearGrouping();
    QVERIFY(!groupRow.isValid());
    QVERIFY(dataRow.isValid());
}

void tst_GridFocusPinned::resetForgetsPinnedRows()
{
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    f.controller->setIndexPinnedPosition(f.model->index(2, 0), Orvane::AtBeginning);
    // A reset invalidates model indexes, so pins cannot be carried over, even though model row 2
    // keeps its text here. The rows return to plain model order.
    f.model->resetWith([&f]() { f.model->setData(f.model->index(0, 0), QStringLiteral("x")); });
    QCOMPARE(f.controller->indexPinnedPosition(f.model->index(2, 0)), Orvane::NoPosition);
    QCOMPARE(f.controller->getPinnedGridRowAtBeginningCount(), 0);
    QCOMPARE(f.recordTexts(), (QStringList{"x", "1:0", "2:0"}));
}

// Supplies main(). The class with Q_OBJECT is declared in a .cpp file, so the moc file has to be
// included after it for the meta-object code to see the declaration.
QTEST_MAIN(tst_GridFocusPinned)
#include "tst_gridfocuspinned.moc"
