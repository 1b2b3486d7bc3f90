// Selection: ranges combined by the selection operators, the effective
// selection, its cells and model indexes, and what the view is told.
#include "gridmodeltestsupport.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

namespace {

// Values computed from the position: a large table that costs no storage.
class ComputedTable : public QAbstractTableModel
{
public:
    // Rows and columns are fixed here for the life of the model; data() derives each value from
    // them, so no cells have to be filled or kept in memory.
    ComputedTable(int rows, int columns)
        : m_rows(rows)
        , m_columns(columns)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent has no rows, which keeps the model flat. Without this check every cell
        // would report m_rows children and the model would look like an endless tree.
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Row and column can be read back from the value while there are at most ten columns: row
        // 3, column 2 gives 32. Roles other than the display role get an invalid QVariant.
        return role == Qt::DisplayRole ? QVariant(index.row() * 10 + index.column()) : QVariant();
    }

private:
    int m_rows;
    int m_columns;
};

} // namespace

// Every slot builds its own Fixture, so a selection made in one test cannot leak into another.
// Slots ending in _data supply the rows for the test of the same name.
class tst_GridSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void noOperatorNoChange();
    void unionOfOverlappingRanges();
    void toggleLeavesAFrame();
    void currentExtendsThePendingRanges();
    void deselectOfNothingStillNotifies();
    void cellTestAgreesWithSelection_data();
    void cellTestAgreesWithSelection();
    void mergeOfAdjacentRanges_data();
    void mergeOfAdjacentRanges();
    void groupRowsAreSkipped();
    void allSelected();
    void cellsOnceInRowOrder();
    void selectAllOfLargeModel();
    void rangesStayInNormalForm_data();
    void rangesStayInNormalForm();
    void removalKeepsTheSelectionJoined();
};

void tst_GridSelection::init()
{
    // Any warning printed during a test fails it. The pattern is dropped when a test function
    // ends, so it has to be set again in init() and not once for the whole run.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

namespace {

// The corners are inclusive and come in the order top, left, bottom, right: 1, 1, 4, 4 covers four
// rows and four columns, that is 16 cells.
GridCellSelectionRange range(GridModelController *c, int top, int left, int bottom, int right)
{
    return GridCellSelectionRange(c, GridCell(c, top, left), GridCell(c, bottom, right));
}

// Keeps the order of the indexes, so a comparison with an expected list checks the order of the
// selection as well as its content.
QStringList cellTexts(const QList<QModelIndex> &indexes)
{
    QStringList texts;
    for (const QModelIndex &index : indexes)
        texts.append(index.data().toString());
    return texts;
}

} // namespace

void tst_GridSelection::noOperatorNoChange()
{
    Fixture f;
    f.fillTable(4, 2);
    f.bind();
    GridModelController *c = f.controller.get();
    // The range itself is valid; the empty operator alone makes the call do nothing. The view must
    // not be told either, unlike a Deselect that removes nothing.
    c->selectRanges({range(c, 0, 0, 1, 1)}, {});
    QCOMPARE(f.view->selectionChangedCount, 0);
    QVERIFY(c->selection()->isEmpty());
}

void tst_GridSelection::unionOfOverlappingRanges()
{
    Fixture f;
    f.fillTable(8, 6);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 2, 1, 4, 3)}, Orvane::Select);
    c->selectRanges({range(c, 3, 2, 5, 4)}, Orvane::Select);
    const QList<QModelIndex> indexes = c->selection()->selectedIndexes();
    // Two blocks of 3 x 3 cells share rows 3..4 and columns 2..3, so four cells are counted once:
    // 14 in all.
    QCOMPARE(indexes.size(), 9 + 9 - 4);
    // A set drops duplicates, so equal sizes prove that no shared cell is listed twice.
    QCOMPARE(QSet<QModelIndex>(indexes.cbegin(), indexes.cend()).size(), indexes.size());
    QCOMPARE(cellTexts(indexes).mid(0, 4), (QStringList{"2:1", "2:2", "2:3", "3:1"}));
    QVERIFY(c->isCellSelected(GridCell(c, 5, 4)));
    // This cell lies inside the rectangle around both ranges but in neither of them. It would be
    // selected if the union were simplified to its bounding rectangle.
    QVERIFY(!c->isCellSelected(GridCell(c, 5, 1)));
}

void tst_GridSelection::toggleLeavesAFrame()
{
    Fixture f;
    f.fillTable(6, 6);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 1, 1, 4, 4)}, Orvane::Select);
    c->selectRanges({range(c, 2, 2, 3, 3)}, Orvane::Toggle);
    // The toggled 2 x 2 block lies wholly inside the selected 4 x 4 block, so it only takes cells
    // away and leaves a ring of 12.
    QCOMPARE(c->selection()->selectedIndexes().size(), 16 - 4);
    QVERIFY(c->isCellSelected(GridCell(c, 1, 1)));
    QVERIFY(!c->isCellSelected(GridCell(c, 2, 2)));
    // Toggling it again fills the hole.
    c->selectRanges({range(c, 2, 2, 3, 3)}, Orvane::Toggle);
    QCOMPARE(c->selection()->selectedIndexes().size(), 16);
}

void tst_GridSelection::currentExtendsThePendingRanges()
{
    Fixture f;
    f.fillTable(6, 2);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 0, 0, 0, 1)}, Orvane::Select);
    c->selectRanges({range(c, 1, 0, 1, 0)}, Orvane::Select); // commits row 0
    // With Current the new range takes the place of the pending one, while ranges committed before
    // stay. Hence row 0 survives below and row 1 does not.
    c->selectRanges({range(c, 2, 0, 3, 1)}, Orvane::Select | Orvane::Current);
    QVERIFY(c->isCellSelected(GridCell(c, 0, 0)));
    QVERIFY(!c->isCellSelected(GridCell(c, 1, 0))); // the pending range was replaced
    QVERIFY(c->isCellSelected(GridCell(c, 3, 1)));
    QVERIFY(c->isRowSelected(c->getGridRow(3)));
    // The next step of the extension replaces the pending ranges.
    c->selectRanges({range(c, 2, 0, 2, 1)}, Orvane::Select | Orvane::Current);
    QVERIFY(!c->isCellSelected(GridCell(c, 3, 1)));
    QVERIFY(c->isCellSelected(GridCell(c, 2, 1)));
    // A call without Current commits them.
    c->selectRanges({range(c, 5, 0, 5, 0)}, Orvane::Select);
    // Row 1 is missing because its range was replaced while still pending and so never committed.
    // Row 3 is missing for the same reason: the shorter range 2..2 replaced 2..3.
    QCOMPARE(cellTexts(c->selection()->selectedIndexes()),
             (QStringList{"0:0", "0:1", "2:0", "2:1", "5:0"}));
    // A default constructed row belongs to no grid position; asking about it must give false,
    // without a warning, which init() would turn into a failure.
    QVERIFY(!c->isRowSelected(GridRow()));
}

void tst_GridSelection::deselectOfNothingStillNotifies()
{
    Fixture f;
    f.fillTable(5, 2);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 0, 0, 1, 1)}, Orvane::Select);
    QCOMPARE(f.view->selectionChangedCount, 1);
    QCOMPARE(cellTexts(f.view->lastOldSelection), QStringList());
    c->selectRanges({range(c, 3, 0, 4, 1)}, Orvane::Deselect);
    QCOMPARE(f.view->selectionChangedCount, 2);
    // Rows 3..4 held nothing selected, so the view is told with the same four cells as old and new
    // selection. A receiver therefore cannot take a notification as proof of a change.
    QCOMPARE(f.view->lastOldSelection, f.view->lastNewSelection);
    QCOMPARE(f.view->lastNewSelection.size(), 4);
    c->clearSelect();
    QCOMPARE(f.view->selectionChangedCount, 3);
    // The old selection still carries the four cells although the selection is already empty when
    // the test looks at it.
    QCOMPARE(f.view->lastOldSelection.size(), 4);
    QVERIFY(c->selection()->isEmpty());
}

// Whatever the operator of the pending ranges, asking for one cell gives the
// answer the effective selection gives; Deselect wins over Toggle and Select.
void tst_GridSelection::cellTestAgreesWithSelection_data()
{
    // The operators travel as a plain int and are turned back into flags with fromInt(), so the
    // column type and the QFETCH type both have to stay int.
    QTest::addColumn<int>("op");
    QTest::newRow("Select") << int(Orvane::Select);
    QTest::newRow("Deselect") << int(Orvane::Deselect);
    QTest::newRow("Toggle") << int(Orvane::Toggle);
    QTest::newRow("Toggle | Deselect") << int(Orvane::Toggle | Orvane::Deselect);
    QTest::newRow("Select | Deselect") << int(Orvane::Select | Orvane::Deselect);
    QTest::newRow("Select | Current") << int(Orvane::Select | Orvane::Current);
    QTest::newRow("Toggle | Deselect | Current")
        << int(Orvane::Toggle | Orvane::Deselect | Orvane::Current);
}

void tst_GridSelection::cellTestAgreesWithSelection()
{
    QFETCH(int, op);
    Fixture f;
    f.fillTable(6, 4);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 0, 0, 2, 2)}, Orvane::Select);
    // An empty list adds nothing, but a call without Current still commits what is pending. The
    // next range is then tested as a pending one on top of a committed one.
    c->selectRanges({}, Orvane::Select); // commits the first range
    // Overlaps the committed range in rows 1..2 and reaches beyond it.
    c->selectRanges({range(c, 1, 1, 4, 3)}, QFlags<Orvane::SelectionOperator>::fromInt(op));
    QSet<QPair<int, int>> selected;
    GridSelection *selection = c->selection();
    // The position of the iteration is kept in the selection object itself, so toFirst() has to
    // come before end(), cell() and next(), and two loops over the same selection cannot be
    // nested.
    for (selection->toFirst(); !selection->end(); selection->next())
        selected.insert(qMakePair(selection->cell().rowIndex(), selection->cell().columnIndex()));
    int outsideCommitted = 0;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The expected answer comes from the iteration and the actual one from
            // isCellSelected(), so the two ways of reading the selection check each other for all
            // 24 cells.
            const bool expected = selected.contains(qMakePair(row, column));
            QVERIFY2(c->isCellSelected(GridCell(c, row, column)) == expected,
                     qPrintable(QStringLiteral("cell %1, %2").arg(row).arg(column)));
            // A bool counts as 0 or 1. The second range has 4 x 3 cells, four of them inside the
            // committed block, so Select and Toggle each give 8 here.
            outsideCommitted += expected && (row > 2 || column > 2);
        }
    }
    // Only operators that add cells select any outside the committed range.
    QCOMPARE(outsideCommitted > 0, !(op & Orvane::Deselect));
}

void tst_GridSelection::mergeOfAdjacentRanges_data()
{
    QTest::addColumn<QRect>("second"); // x column, y row
    QTest::addColumn<int>("ranges");
    // The first range of the test is rows 0..2, columns 1..2. Rows 3..4 start right below row 2
    // over the same columns, so both form one rectangle, 0..4.
    QTest::newRow("below, same columns") << QRect(QPoint(1, 3), QPoint(2, 4)) << 1;
    QTest::newRow("overlapping rows, same columns") << QRect(QPoint(1, 2), QPoint(2, 5)) << 1;
    // Columns 1..3 below columns 1..2 do not form a rectangle, so the ranges must stay two
    // although they touch.
    QTest::newRow("below, other columns") << QRect(QPoint(1, 3), QPoint(3, 4)) << 2;
    // Row 3 stays unselected between the ranges. Joining them would select it.
    QTest::newRow("gap between") << QRect(QPoint(1, 4), QPoint(2, 4)) << 2;
}

void tst_GridSelection::mergeOfAdjacentRanges()
{
    QFETCH(QRect, second);
    QFETCH(int, ranges);
    Fixture f;
    f.fillTable(8, 5);
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 0, 1, 2, 2)}, Orvane::Select);
    // A QRect built from two points includes both, and bottom() and right() return the second
    // point unchanged, so the corners arrive here as written in the data rows.
    c->selectRanges({range(c, second.top(), second.left(), second.bottom(), second.right())},
                    Orvane::Select);
    c->selectRanges({}, Orvane::Select); // commits the pending range
    QCOMPARE(c->selection()->ranges().size(), ranges);
}

void tst_GridSelection::groupRowsAreSkipped()
{
    Fixture f;
    // Column 0 is the parity and column 1 the model row. Grouped by column 0 and expanded, the
    // grid shows group 0, rows 0 and 2, group 1, rows 1 and 3.
    f.fillTable(4, 2, [](int r, int c) { return c == 0 ? QVariant(r % 2) : QVariant(r); });
    f.bind();
    GridModelController *c = f.controller.get();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    c->expandAllGroup();
    c->selectRanges({range(c, 0, 0, 2, 1)}, Orvane::Select); // group row, two data rows
    // Two cells for each of the model rows 0 and 2: "0", "0" and then "0", "2". The group row has
    // no model index to contribute.
    QCOMPARE(cellTexts(c->selection()->selectedIndexes()), (QStringList{"0", "0", "0", "2"}));
    QCOMPARE(cellTexts(c->selection()->selectedRowIndexes()), (QStringList{"0", "0"}));
    // Both row texts are "0", so only the index itself tells that the second one is model row 2.
    QCOMPARE(c->selection()->selectedRowIndexes().constLast(), f.model->index(2, 0));
    // The iteration visits the group row's cells too.
    GridSelection *selection = c->selection();
    int cells = 0;
    for (selection->toFirst(); !selection->end(); selection->next())
        ++cells;
    // Three grid rows of two columns. Code that walks the selection has to test the row type
    // itself if it wants data cells only, whereas selectedIndexes() has left group rows out.
    QCOMPARE(cells, 6);
    selection->toFirst();
    QCOMPARE(selection->row().type(), GridRow::GroupRow);
}

void tst_GridSelection::allSelected()
{
    Fixture f;
    f.fillTable(5, 3);
    f.bind();
    GridModelController *c = f.controller.get();
    QVERIFY(!c->isAllSelected());
    // Leaves out column 0 and row 4, so neither every row nor every column is covered completely.
    c->selectRanges({range(c, 0, 1, 3, 2)}, Orvane::Select);
    QVERIFY(!c->isAllSelected());
    c->selectRanges({range(c, 0, 0, 4, 2)}, Orvane::Select);
    QVERIFY(c->isAllSelected());
}

// Ranges whose rows were re-sorted may overlap; each cell is still visited
// once, in row order and then column order.
void tst_GridSelection::cellsOnceInRowOrder()
{
    Fixture f;
    // Sorting puts the model rows in the order 0 3 1 4 2 5.
    const QList<int> keys{0, 2, 4, 1, 3, 5};
    f.fillTable(6, 3, [&keys](int r, int c) { return c == 0 ? QVariant(keys.at(r)) : QVariant(r * 10 + c); });
    f.bind();
    GridModelController *c = f.controller.get();
    // Taken before the sort, this covers model rows 0 and 1, and the next call covers model rows 3
    // and 4. The sort then moves those rows apart and interleaves the two ranges.
    c->selectRanges({range(c, 0, 0, 1, 1)}, Orvane::Select);
    c->selectRanges({range(c, 3, 0, 4, 1)}, Orvane::Select);
    c->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Now the first range spans grid rows 0..2 and the second 1..3.
    QCOMPARE(c->selection()->ranges().size(), 2);
    GridSelection *selection = c->selection();
    QList<QPair<int, int>> visited;
    for (selection->toFirst(); !selection->end(); selection->next())
        visited.append(qMakePair(selection->cell().rowIndex(), selection->cell().columnIndex()));
    QList<QPair<int, int>> expected;
    // Asks cell by cell in row and then column order, which gives both the expected cells and the
    // expected sequence without using the iteration under test.
    for (int row = 0; row < c->getGridRowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            if (c->isCellSelected(GridCell(c, row, column)))
                expected.append(qMakePair(row, column));
        }
    }
    // Grid rows 0..3 with two columns each. Going through the two ranges one after the other would
    // give 6 + 6 = 12 visits, with rows 1 and 2 seen twice.
    QCOMPARE(expected.size(), 8);
    QCOMPARE(visited, expected);
    // Once the iteration has ended, a further next() must keep returning false.
    QVERIFY(!selection->next());
}

void tst_GridSelection::selectAllOfLargeModel()
{
    const int rows = 100000;
    Fixture f(false, new ComputedTable(rows, 5));
    f.bind();
    GridModelController *c = f.controller.get();
    c->selectRanges({range(c, 0, 0, rows - 1, 4)}, Orvane::Select);
    GridSelection *selection = c->selection();
    // 500000 selected cells are still held as a single range, so the cost of a selection follows
    // its ranges and not its cells.
    QCOMPARE(selection->ranges().size(), 1);
    QVERIFY(c->isAllSelected());
    selection->toFirst();
    QCOMPARE(selection->cell(), GridCell(c, 0, 0));
    QVERIFY(selection->next());
    // The iteration goes along the columns of a row before it moves to the next row.
    QCOMPARE(selection->cell(), GridCell(c, 0, 1));
    const QList<QModelIndex> rowsSelected = selection->selectedRowIndexes();
    QCOMPARE(rowsSelected.size(), rows);
    // The last row index belongs to row 99999, column 0, whose computed value is 999990.
    QCOMPARE(rowsSelected.constLast().data().toInt(), (rows - 1) * 10);
}

namespace {

// Disjoint, ordered by top and then left, and no range that could be joined
// with one that ends in the row above it over the same columns.
QString normalFormError(const QList<GridCellSelectionRange> &ranges)
{
    for (int i = 0; i < ranges.size(); ++i) {
        const GridCellSelectionRange &a = ranges.at(i);
        if (!a.isValid())
            return QStringLiteral("range %1 is invalid").arg(i);
        if (i > 0) {
            const GridCellSelectionRange &p = ranges.at(i - 1);
            // The order is strict: with equal tops the left edge must grow, so a repeated range is
            // already reported here.
            if (p.top() > a.top() || (p.top() == a.top() && p.left() >= a.left()))
                return QStringLiteral("range %1 is out of order").arg(i);
        }
        // Each range is compared with all earlier ones, not just its neighbour, since a range that
        // overlaps or could be joined may be several places back in the list.
        for (int j = 0; j < i; ++j) {
            const GridCellSelectionRange &b = ranges.at(j);
            if (a.intersects(b))
                return QStringLiteral("ranges %1 and %2 overlap").arg(j).arg(i);
            // Rows 0..2 and 3..4 over the same columns could be one, as 3 == 2 + 1. Ranges side by
            // side over the same rows are accepted, because only vertical joins belong to the
            // normal form.
            if (a.left() == b.left() && a.right() == b.right()
                && (a.top() == b.bottom() + 1 || b.top() == a.bottom() + 1))
                return QStringLiteral("ranges %1 and %2 could be one").arg(j).arg(i);
        }
    }
    return QString();
}

} // namespace

void tst_GridSelection::rangesStayInNormalForm_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make a failure repeatable: the name of the data row gives the seed that leads to
    // the same forty steps.
    for (quint32 seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Random selections of every operator against a plain set of cells: the
// selected cells agree, and the committed ranges are in normal form.
void tst_GridSelection::rangesStayInNormalForm()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const int rows = 12;
    const int columns = 5;
    Fixture f;
    f.fillTable(rows, columns);
    f.bind();
    GridModelController *c = f.controller.get();
    QSet<QPair<int, int>> expected;
    const int ops[] = {Orvane::Select, Orvane::Deselect, Orvane::Toggle,
                       Orvane::Toggle | Orvane::Deselect};
    // The selection is not cleared between steps, so later operators meet an increasingly
    // fragmented set of ranges.
    for (int step = 0; step < 40; ++step) {
        QList<GridCellSelectionRange> ranges;
        QSet<QPair<int, int>> cells;
        const int count = 1 + int(random.bounded(3));
        for (int i = 0; i < count; ++i) {
            const int t = int(random.bounded(rows));
            // t is at most rows - 1, so the bound is at least 1 and b stays within the table: for
            // t = 11 the draw is from 0..0 and b is 11. The columns follow the same scheme.
            const int b = t + int(random.bounded(quint32(rows - t)));
            const int l = int(random.bounded(columns));
            const int r = l + int(random.bounded(quint32(columns - l)));
            ranges.append(range(c, t, l, b, r));
            // The ranges of one call may overlap. Collecting them in a set means that a cell
            // covered twice is toggled once, which is what the controller has to do too.
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x)
                    cells.insert(qMakePair(y, x));
        }
        const int op = ops[random.bounded(4)];
        // Deselect is tested first because it wins when combined with Toggle.
        if (op & Orvane::Deselect)
            expected.subtract(cells);
        else if (op & Orvane::Toggle)
            expected = (expected - cells) + (cells - expected);
        else
            expected.unite(cells);
        c->selectRanges(ranges, QFlags<Orvane::SelectionOperator>::fromInt(op));
        c->selectRanges({}, Orvane::Select); // commits
        const QList<GridCellSelectionRange> now = c->selection()->ranges();
        const QString error = normalFormError(now);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(error)));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                QVERIFY2(c->isCellSelected(GridCell(c, y, x)) == expected.contains(qMakePair(y, x)),
                         qPrintable(QStringLiteral("step %1, cell %2, %3").arg(step).arg(y).arg(x)));
            }
        }
    }
}

// Removing many rows of a sorted grid, scattered over the grid rows, with the
// selection active: the rows that stay keep their selection, and the pieces
// left between the removed rows join again.
void tst_GridSelection::removalKeepsTheSelectionJoined()
{
    QRandomGenerator random(5);
    const int rows = 2000;
    Fixture f;
    // The generator is captured by reference so that it advances with each key. Random keys make
    // the first model rows land all over the sorted grid.
    f.fillTable(rows, 2, [&random](int r, int column) {
        return column == 0 ? QVariant(int(random.bounded(100000))) : QVariant(r);
    });
    f.bind();
    GridModelController *c = f.controller.get();
    c->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Everything, and separately a block of grid rows in the middle.
    c->selectRanges({range(c, 0, 0, rows - 1, 1)}, Orvane::Select);
    // One contiguous block of model rows, but after the sort it leaves gaps throughout the grid
    // and cuts the selection into many pieces.
    f.model->removeRows(0, rows / 2);
    QCOMPARE(c->getGridRowCount(), rows / 2);
    QVERIFY(c->isAllSelected());
    QCOMPARE(c->selection()->ranges().size(), 1);
    VERIFY_CONSISTENCY(c);

    // Clear drops the selection of everything first. Without it the block would lie inside what is
    // already selected and no unselected rows would be left to compare with.
    c->selectRanges({range(c, 100, 0, 699, 0)}, Orvane::Select | Orvane::Clear);
    // Persistent indexes follow their rows through the removal, while grid row numbers shift, so
    // the cells can still be recognised afterwards.
    QSet<QPersistentModelIndex> selectedBefore;
    for (int r = 100; r <= 699; ++r)
        selectedBefore.insert(QPersistentModelIndex(c->getGridRow(r).modelIndex(0)));
    f.model->removeRows(0, rows / 4);
    int selected = 0;
    for (int r = 0; r < c->getGridRowCount(); ++r) {
        const QModelIndex index = c->getGridRow(r).modelIndex(0);
        QCOMPARE(c->isCellSelected(GridCell(c, r, 0)),
                 selectedBefore.contains(QPersistentModelIndex(index)));
        selected += c->isCellSelected(GridCell(c, r, 0));
    }
    // Holds for any random order: 600 rows were selected and 500 are removed, so at least 100
    // remain.
    QVERIFY(selected > 0);
    // Rows that stay keep their order, and the selected block had no gaps, so the survivors are
    // neighbours again and must form one range.
    QCOMPARE(c->selection()->ranges().size(), 1);
    const QString error = normalFormError(c->selection()->ranges());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The moc output is included after this line because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(tst_GridSelection)
#include "tst_gridselection.moc"
