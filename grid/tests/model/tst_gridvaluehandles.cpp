// GridRow, GridCell, GridPersistentRow and GridCellSelectionRange.
#include "gridmodeltestsupport.h"

#include <QtCore/QRegularExpression>

// Checks the light row and cell handles, the persistent row that follows its model row, and the
// cell range built from two cells. Tests fill a model through a Fixture, bind it to a controller,
// take handles by grid row and then change the model, sorting, grouping or controller to see what
// the handles report. No state is shared between tests, as each builds its own Fixture when it
// needs one. Rows are grid rows, so grouping or sorting changes which record a number refers to.
class tst_GridValueHandles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this by name before each test function, and again before each data row.
    void init();

    void emptyRow();
    void rowModelIndexOfOtherColumns();
    void lastRowOfGroup();
    void groupRowIsNotPinned();
    void staleGroupPointer();
    void cells();
    void persistentRowValues();
    void persistentRowOfRemovedRow();
    void assignmentAcrossControllers();
    void rowsOutliveTheirController();
    void rangeNormalises();
    // Paired by its _data suffix: Qt Test calls it first, then runs rangeSetOperations once for
    // each row it adds.
    void rangeSetOperations_data();
    void rangeSetOperations();
};

void tst_GridValueHandles::init()
{
    // The pattern matches any text, so a single warning from Qt or the grid fails the running test
    // even when all its comparisons hold.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_GridValueHandles::emptyRow()
{
    const GridRow row;
    QVERIFY(!row.isValid());
    // A row with no controller still counts as expanded, while its depth and group column are -1.
    QVERIFY(row.isGroupExpanded());
    QCOMPARE(row.depth(), -1);
    QCOMPARE(row.groupColumn(), -1);
    QVERIFY(!row.modelIndex(3).isValid());
    // The cell keeps the column asked for, 2, although its row is -1.
    QCOMPARE(row.cell(2), GridCell(nullptr, -1, 2));
    // Needed besides the comparison above, because cell equality ignores the controller.
    QCOMPARE(row.cell(2).controller(), nullptr);
    QVERIFY(!row.last());
    QVERIFY(!row.isPinned());
    QVERIFY(!row.groupValue().isValid());
    QVERIFY(!row.groupRow().isValid());
    QCOMPARE(GridRow::empty().rowIndex(), -1);
    QCOMPARE(GridRow::empty().type(), GridRow::DataRow);
}

// Other columns of a row are the model's own indexes, and columns the model
// does not have give none.
void tst_GridValueHandles::rowModelIndexOfOtherColumns()
{
    Fixture f(true);
    f.model->setColumnCount(3);
    auto *top = new QStandardItem(QStringLiteral("top"));
    top->appendRow({new QStandardItem(QStringLiteral("c0")), new QStandardItem(QStringLiteral("c1")),
                    new QStandardItem(QStringLiteral("c2"))});
    f.model->appendRow({top, new QStandardItem, new QStandardItem});
    f.bind();
    // Expanding the parent at grid row 0 brings its child in at grid row 1, which is the row read
    // next.
    f.controller->expand(top->index());
    const GridRow child = f.controller->getGridRow(1);
    QCOMPARE(child.modelIndex(0), f.model->index(0, 0, top->index()));
    QCOMPARE(child.modelIndex(2), f.model->index(0, 2, top->index()));
    QCOMPARE(child.modelIndex(2).data().toString(), QStringLiteral("c2"));
    QVERIFY(!child.modelIndex(3).isValid());
    QVERIFY(!child.modelIndex(-1).isValid());
    QCOMPARE(child.cell(2).modelIndex(), f.model->index(0, 2, top->index()));
    // A cell can be made for a column outside the model; only its index is invalid.
    QVERIFY(!child.cell(7).modelIndex().isValid());
}

void tst_GridValueHandles::lastRowOfGroup()
{
    Fixture f;
    // Column 0 holds 0, 0, 1, 1. Grouped and fully expanded, grid row 0 is the first group, rows 1
    // and 2 are its data rows, and row 3 starts the second group. Row 2 is therefore the last of
    // its group and row 1 is not.
    f.fillTable(4, 2, [](int r, int c) { return QVariant(c == 0 ? r / 2 : r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->expandAllGroup();
    QVERIFY(!f.controller->getGridRow(1).last());
    QVERIFY(f.controller->getGridRow(2).last());
    QVERIFY(f.controller->getGridRow(0).last()); // a top-level group is always last
    QCOMPARE(f.controller->getGridRow(2).groupColumn(), 0);
    // The group is already expanded, so nothing changes and the call returns false.
    QVERIFY(!f.controller->getGridRow(0).setGroupExpanded(true));
}

void tst_GridValueHandles::groupRowIsNotPinned()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Values 0, 1, 0, 1 give two groups. They start collapsed, so grid row 1 is the second group
    // and not a data row.
    GridRow group = f.controller->getGridRow(1);
    QCOMPARE(group.type(), GridRow::GroupRow);
    group.setPinnedPosition(Orvane::AtBeginning);
    // The request is ignored for a group row: neither the pinned count nor the position looked up
    // by model index changes.
    QCOMPARE(f.controller->getPinnedGridRowAtBeginningCount(), 0);
    QCOMPARE(f.controller->indexPinnedPosition(group.modelIndex(0)), Orvane::NoPosition);
}

// A handle kept across a regrouping must not read the group it pointed to.
void tst_GridValueHandles::staleGroupPointer()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    const GridRow old = f.controller->getGridRow(1);
    // Shows that the handle finds its group while grouping is on, so the invalid results below
    // come from clearing it.
    QCOMPARE(old.groupRow().rowIndex(), 1);
    f.controller->clearGrouping();
    QVERIFY(!old.groupRow().isValid());
    QVERIFY(!old.parentGroupRow().isValid());
}

void tst_GridValueHandles::cells()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    const GridCell cell(f.controller->getGridRow(1), 1);
    QCOMPARE(cell.rowIndex(), 1);
    QCOMPARE(cell.columnIndex(), 1);
    QCOMPARE(cell.row().rowIndex(), 1);
    QCOMPARE(cell.modelIndex(), f.model->index(1, 1));
    QCOMPARE(cell, GridCell(nullptr, 1, 1)); // the controller is not compared
    QVERIFY(cell != GridCell(f.controller.get(), 1, 0));
    // With seed 0 the hash is row * 16 + column, here 35. The controller must stay out of it,
    // since cells that compare equal have to hash equally.
    QCOMPARE(qHash(GridCell(nullptr, 2, 3), 0), size_t(2 * 16 + 3));
    QCOMPARE(GridCell(GridRow(), 4).rowIndex(), -1);
    QVERIFY(!GridCell().row().isValid());
}

void tst_GridValueHandles::persistentRowValues()
{
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    GridPersistentRow row(f.controller->getGridRow(1));
    QVERIFY(!row.hasValues());
    row.setValue(1, QStringLiteral("one"));
    row.setValue(2, QVariant()); // nothing stored, nothing removed
    QVERIFY(row.hasValue(1));
    QVERIFY(!row.hasValue(2));
    QVERIFY(!row.getValue(9).isValid());
    GridPersistentRow copy(row);
    // Copying takes the row position but not the stored values.
    QVERIFY(!copy.hasValues());
    QCOMPARE(copy.rowIndex(), 1);
    GridPersistentRow other(f.controller->getGridRow(2));
    other.setValue(5, 5);
    other = row;
    // Assignment moves the target to the other row, yet leaves its own values alone: key 5 stays
    // and key 1 is not brought over.
    QVERIFY(other.hasValue(5));
    QVERIFY(!other.hasValue(1));
    QCOMPARE(other.modelIndex(), row.modelIndex());
    // Storing an invalid QVariant under an existing key removes that key, which was the only one.
    row.setValue(1, QVariant());
    QVERIFY(!row.hasValues());
    row.clear();
    QVERIFY(!row.isValid());
    QCOMPARE(row.columnIndex(), -1);
}

void tst_GridValueHandles::persistentRowOfRemovedRow()
{
    Fixture f;
    f.fillTable(3, 1);
    f.bind();
    GridPersistentRow row(f.controller->getGridRow(1));
    row.setValue(3, 3);
    f.model->removeRow(1);
    // Once its model row is gone the handle reports -1 for row and record and equals an empty row,
    // but values stored on it can still be read.
    QCOMPARE(row.rowIndex(), -1);
    QVERIFY(!row.row().isValid());
    QCOMPARE(row.record(), -1);
    QCOMPARE(row.getValue(3).toInt(), 3);
    QVERIFY(row.equal(GridRow()));
}

// Assigning a row of another controller moves its registration there: the
// first controller must not keep a pointer to it.
void tst_GridValueHandles::assignmentAcrossControllers()
{
    Fixture a;
    a.fillTable(3, 1);
    a.bind();
    Fixture b;
    b.fillTable(3, 1);
    b.bind();
    // Held by pointer so that the test can choose when the row is destroyed, independently of both
    // controllers.
    auto row = std::make_unique<GridPersistentRow>(a.controller->getGridRow(0));
    *row = GridPersistentRow(b.controller->getGridRow(2));
    QCOMPARE(row->controller(), b.controller.get());
    a.controller.reset(); // must not touch the row
    QCOMPARE(row->controller(), b.controller.get());
    QCOMPARE(row->rowIndex(), 2);
    // Destroyed while its controller is still alive, so it has to unregister itself; otherwise the
    // row removal below would reach a dangling pointer.
    row.reset(); // leaves b's set
    b.model->removeRow(0); // b walks its rows
    QCOMPARE(b.controller->getRecordCount(), 2);
}

void tst_GridValueHandles::rowsOutliveTheirController()
{
    // Declared outside the block so that it survives the Fixture and its controller, which must
    // clear the row's controller pointer as it goes.
    std::unique_ptr<GridPersistentRow> row;
    {
        Fixture f;
        f.fillTable(3, 1);
        f.bind();
        row = std::make_unique<GridPersistentRow>(f.controller->getGridRow(1));
    }
    QCOMPARE(row->controller(), nullptr);
    QVERIFY(!row->row().isValid());
}

void tst_GridValueHandles::rangeNormalises()
{
    Fixture f;
    f.fillTable(8, 4);
    f.bind();
    GridModelController *c = f.controller.get();
    // The corners are given in reverse, bottom right first. Both ends are inclusive, so width is 3
    // - 1 + 1 = 3 and height is 5 - 2 + 1 = 4.
    const GridCellSelectionRange range(c, GridCell(c, 5, 3), GridCell(c, 2, 1));
    QCOMPARE(range.top(), 2);
    QCOMPARE(range.bottom(), 5);
    QCOMPARE(range.left(), 1);
    QCOMPARE(range.right(), 3);
    QCOMPARE(range.width(), 3);
    QCOMPARE(range.height(), 4);
    QVERIFY(range.isValid());
    QCOMPARE(range.topLeft(), GridCell(c, 2, 1));
    QCOMPARE(range.bottomRight(), GridCell(c, 5, 3));
    // The range keeps its rows when they are re-sorted.
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    // Descending order over 8 rows sends row 2 to 5 and row 5 to 2. The corners are sorted only on
    // construction, so top now lies below bottom and the range is invalid.
    QCOMPARE(range.top(), 5);
    QCOMPARE(range.bottom(), 2);
    QVERIFY(!range.isValid());
}

void tst_GridValueHandles::rangeSetOperations_data()
{
    QTest::addColumn<QRect>("a");
    QTest::addColumn<QRect>("b");
    QTest::addColumn<bool>("intersects");
    QTest::addColumn<QRect>("intersection"); // null when not valid
    QTest::addColumn<QRect>("united");
    // The intersection takes the larger left and top and the smaller right and bottom: columns 2
    // to 3, rows 3 to 4.
    QTest::newRow("overlap") << QRect(QPoint(1, 2), QPoint(3, 4)) << QRect(QPoint(2, 3), QPoint(4, 6))
                             << true << QRect(QPoint(2, 3), QPoint(3, 4)) << QRect(QPoint(1, 2), QPoint(4, 6));
    QTest::newRow("inside") << QRect(QPoint(0, 0), QPoint(3, 7)) << QRect(QPoint(1, 1), QPoint(2, 2))
                            << true << QRect(QPoint(1, 1), QPoint(2, 2)) << QRect(QPoint(0, 0), QPoint(3, 7));
    // The union is the bounding box, so it also covers cells that neither range holds, such as row
    // 2, column 0.
    QTest::newRow("apart") << QRect(QPoint(0, 0), QPoint(1, 1)) << QRect(QPoint(2, 3), QPoint(3, 4))
                           << false << QRect() << QRect(QPoint(0, 0), QPoint(3, 4));
}

// QRect here is x = column, y = grid row.
void tst_GridValueHandles::rangeSetOperations()
{
    QFETCH(QRect, a);
    QFETCH(QRect, b);
    QFETCH(bool, intersects);
    QFETCH(QRect, intersection);
    QFETCH(QRect, united);
    Fixture f;
    // Ten rows and five columns hold every rectangle in the table, including the row just under
    // the lowest bottom, 7 + 1 = 8.
    f.fillTable(10, 5);
    f.bind();
    GridModelController *c = f.controller.get();
    const auto make = [c](const QRect &r) {
        // GridCell takes row before column, the reverse of QPoint, hence top before left.
        return GridCellSelectionRange(c, GridCell(c, r.top(), r.left()), GridCell(c, r.bottom(), r.right()));
    };
    const auto rect = [](const GridCellSelectionRange &r) {
        return QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom()));
    };
    const GridCellSelectionRange ra = make(a);
    const GridCellSelectionRange rb = make(b);
    QCOMPARE(ra.intersects(rb), intersects);
    QCOMPARE(rb.intersects(ra), intersects);
    const GridCellSelectionRange both = ra.intersected(rb);
    // Ranges that do not meet still yield a range object, which must be invalid. Its corners are
    // then not compared.
    QCOMPARE(both.isValid(), !intersection.isNull());
    if (!intersection.isNull())
        QCOMPARE(rect(both), intersection);
    QCOMPARE(rect(ra.unite(rb)), united);
    // QRect::contains also accepts shared edges, so it serves as the reference; only the "inside"
    // row expects true.
    QCOMPARE(ra.contains(rb), a.contains(b));
    QVERIFY(ra.contains(GridCell(c, a.top(), a.right())));
    QVERIFY(!ra.contains(GridCell(c, a.bottom() + 1, a.right())));
    QVERIFY(ra.contains(f.controller->getGridRow(a.bottom())));
}

// The class is declared with Q_OBJECT in a .cpp file, so its moc file has to be included here,
// after the class.
QTEST_MAIN(tst_GridValueHandles)
#include "tst_gridvaluehandles.moc"
