/*
 * Checks with Qt Test how a primitive's id steers the grid's hit information: the name of its
 * kind, the class it may be cast to and the row and column reported for it. It also checks the
 * rules that turn a point on a primitive into a drop position. Every test builds its primitives
 * under a root that init() makes anew, calls the orv_ functions on them and compares the results.
 * Resolvers are registered by kind through a free function, not on the control, so tests share
 * them and must take them out again.
 */
#include "rendertestsupport.h"

#include "gridhitinfo.h"

#include <QtCore/QObject>

#include <memory>

// Stand-ins with the shapes of the grid's primitives: a plain one, and one
// with a QObject before its primitive part, whose cast must move the pointer.
class GridColumnPrimitive : public GraphicPrimitive
{
public:
    explicit GridColumnPrimitive(GraphicPrimitive *parent) : GraphicPrimitive(parent)
    {
        setId(GridHitInfo::ColumnHeader);
    }
    int columnIndex = -1;
};

// QObject has to stay the first base: it puts the GraphicPrimitive part at a different address
// from the whole object, which castsGoByKind() relies on.
class GridTabColumnPrimitiveBase : public QObject, public GraphicPrimitive
{
public:
    explicit GridTabColumnPrimitiveBase(GraphicPrimitive *parent) : GraphicPrimitive(parent)
    {
        setId(GridHitInfo::GroupColumnTab);
    }
    // Read back through the cast pointer; a pointer that was not moved to the start of the object
    // would read other memory here instead of 42.
    int marker = 42;
};

// Takes its id from the caller, so one class can stand for several kinds; castsGoByKind() makes it
// a PreviewRow, while the class below fixes the id to Cell.
class GridTableCellPrimitiveAbstract : public GraphicPrimitive
{
public:
    GridTableCellPrimitiveAbstract(GraphicPrimitive *parent, int id) : GraphicPrimitive(parent) { setId(id); }
    int row = -1;
    int column = -1;
};

class GridTableCellPrimitive : public GridTableCellPrimitiveAbstract
{
public:
    explicit GridTableCellPrimitive(GraphicPrimitive *parent)
        : GridTableCellPrimitiveAbstract(parent, GridHitInfo::Cell)
    {
    }
};

class GridDataRowPrimitive : public GraphicPrimitive
{
public:
    explicit GridDataRowPrimitive(GraphicPrimitive *parent) : GraphicPrimitive(parent)
    {
        setId(GridHitInfo::DataRowItem);
    }
};

class tst_GridHitInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<GraphicControl> m_control;
    // Set again by each init() and left untouched by cleanup(), so use it only within a running
    // test.
    GraphicPrimitive *m_root = nullptr;

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no primitive carries
    // over from one case to the next.
    void init()
    {
        m_control = std::make_unique<GraphicControl>();
        m_control->resize(300, 300);
        m_root = new GraphicPrimitive(m_control.get(), nullptr);
        m_control->setRoot(m_root);
    }
    // Runs even when a comparison has failed and left the test early, which is why the Cell
    // resolver of hitNamesThePrimitiveAndItsKind() is removed here and not in that test.
    void cleanup()
    {
        orv_setHitCellResolver(GridHitInfo::ColumnHeader, nullptr);
        orv_setHitCellResolver(GridHitInfo::Cell, nullptr);
        orv_setHitCellResolver(GridHitInfo::PreviewRow, nullptr);
        m_control.reset();
    }

    void kindTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        // A null QString marks an id that has no name: 3, 15 and 17, the last being one past
        // GroupRowItem.
        const QList<QPair<int, QString>> table = {
            {0, "Unknown"},      {1, "GroupPanel"},         {2, "FieldChooser"},      {3, QString()},
            {4, "ColumnHeader"}, {5, "GroupColumnTab"},     {6, "ColumnFilterButton"}, {7, "BandHeader"},
            {8, "Cell"},         {9, "PreviewRow"},         {10, "DataRowItem"},      {11, "RowsArea"},
            {12, "CellButton"},  {13, "GroupSummaryCell"},  {14, "FooterSummaryCell"}, {15, QString()},
            {16, "GroupRowItem"}, {17, QString()}};
        for (const auto &row : table)
            QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
    }

    void kindTable()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        const char *actual = GridHitInfo::kindName(id);
        // Compares null with null first, so a missing name and an empty one are not taken for the
        // same thing.
        QCOMPARE(actual == nullptr, name.isNull());
        if (actual)
            QCOMPARE(QString::fromLatin1(actual), name);
    }

    void castsGoByKind()
    {
        auto *column = new GridColumnPrimitive(m_root);
        auto *tab = new GridTabColumnPrimitiveBase(m_root);
        auto *cell = new GridTableCellPrimitive(m_root);
        auto *preview = new GridTableCellPrimitiveAbstract(m_root, GridHitInfo::PreviewRow);
        auto *row = new GridDataRowPrimitive(m_root);
        GraphicPrimitive *plain = new GraphicPrimitive(m_root);

        QCOMPARE(orv_primitive_cast<GridColumnPrimitive>(column), column);
        QCOMPARE(orv_primitive_cast<GridColumnPrimitive>(cell), nullptr);
        QCOMPARE(orv_primitive_cast<GridColumnPrimitive>(nullptr), nullptr);

        GraphicPrimitive *tabPart = tab;
        // The void casts are needed to compare raw addresses; comparing tabPart with tab directly
        // would convert tab to its base and find them equal.
        QVERIFY(static_cast<void *>(tabPart) != static_cast<void *>(tab));
        GridTabColumnPrimitiveBase *back = orv_primitive_cast<GridTabColumnPrimitiveBase>(tabPart);
        QCOMPARE(back, tab);
        QCOMPARE(back->marker, 42);

        QCOMPARE(orv_primitive_cast<GridTableCellPrimitive>(cell), cell);
        // The preview object carries the id PreviewRow, so the cast to the Cell class is refused,
        // while the abstract class below accepts both ids.
        QCOMPARE(orv_primitive_cast<GridTableCellPrimitive>(preview), nullptr);
        QCOMPARE(orv_primitive_cast<GridTableCellPrimitiveAbstract>(cell), cell);
        QCOMPARE(orv_primitive_cast<GridTableCellPrimitiveAbstract>(preview), preview);
        QCOMPARE(orv_primitive_cast<GridTableCellPrimitiveAbstract>(row), nullptr);
        QCOMPARE(orv_primitive_cast<GridDataRowPrimitive>(row), row);
        QCOMPARE(orv_primitive_cast<GridDataRowPrimitive>(plain), nullptr);
        // The id decides: a data row that lost its kind is not cast.
        row->setId(GridHitInfo::Unknown);
        QCOMPARE(orv_primitive_cast<GridDataRowPrimitive>(row), nullptr);
    }

    void hitOnNothing()
    {
        // The point lies outside the 300 x 300 control, so the hit information is built from no
        // primitive and must hold its defaults: Unknown, -1 for row and column, and an invalid
        // rectangle.
        const GridHitInfo info = orv_primitiveHitInfo(nullptr, m_control->hitTest(QPoint(500, 500)));
        QCOMPARE(info.info(), GridHitInfo::Unknown);
        QCOMPARE(info.cell().rowIndex(), -1);
        QCOMPARE(info.columnIndex(), -1);
        QVERIFY(!info.rect().isValid());
    }

    void hitNamesThePrimitiveAndItsKind()
    {
        orv_setHitCellResolver(GridHitInfo::Cell, [](GraphicPrimitive *p, int *row, int *column) {
            auto *cell = orv_primitive_cast<GridTableCellPrimitive>(p);
            *row = cell->row;
            *column = cell->column;
        });
        auto *parent = new GraphicPrimitive(m_root);
        parent->setRect(QRect(20, 30, 200, 200));
        parent->setBorder(2);
        auto *cell = new GridTableCellPrimitive(parent);
        cell->setRect(QRect(10, 10, 60, 20));
        cell->row = 7;
        cell->column = 3;
        // The point is in control coordinates and falls inside the cell, which spans x 32 to 91
        // and y 42 to 61.
        GraphicPrimitive *hit = m_control->hitTest(QPoint(40, 50));
        QCOMPARE(hit, cell);
        const GridHitInfo info = orv_primitiveHitInfo(nullptr, hit);
        QCOMPARE(info.info(), GridHitInfo::Cell);
        // The cell's own rectangle is relative to the inside of the parent's border: 20 + 2 + 10 =
        // 32 across and 30 + 2 + 10 = 42 down, with the size unchanged.
        QCOMPARE(info.rect(), QRect(32, 42, 60, 20));
        QCOMPARE(info.cell().rowIndex(), 7);
        QCOMPARE(info.columnIndex(), 3);
    }

    void hitCellByKind_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Every resolver answers row 5, column -1 (no column) or 6.
        QTest::newRow("header without a column") << int(GridHitInfo::ColumnHeader) << -1 << 0;
        QTest::newRow("preview row carries nothing") << int(GridHitInfo::PreviewRow) << -1 << -1;
        QTest::newRow("group row carries nothing") << int(GridHitInfo::GroupRowItem) << -1 << -1;
        QTest::newRow("data row: row only") << int(GridHitInfo::DataRowItem) << 5 << -1;
        QTest::newRow("footer summary: column only") << int(GridHitInfo::FooterSummaryCell) << -1 << 6;
        QTest::newRow("group summary: both") << int(GridHitInfo::GroupSummaryCell) << 5 << 6;
    }

    void hitCellByKind()
    {
        QFETCH(int, id);
        QFETCH(int, row);
        QFETCH(int, column);
        auto answerNoColumn = [](GraphicPrimitive *, int *r, int *c) { *r = 5; *c = -1; };
        auto answerBoth = [](GraphicPrimitive *, int *r, int *c) { *r = 5; *c = 6; };
        // These are the six kinds listed in the data function; only ColumnHeader (4) gets the
        // resolver that answers no column.
        for (int kind : {4, 9, 10, 13, 14, 16})
            orv_setHitCellResolver(GridHitInfo::Info(kind), kind == 4 ? GridHitCellResolver(answerNoColumn)
                                                                      : GridHitCellResolver(answerBoth));
        // A plain primitive is enough, since the kind comes from the id and not from the class.
        auto *p = new GraphicPrimitive(m_root);
        p->setId(id);
        const GridHitInfo info = orv_primitiveHitInfo(nullptr, p);
        // Must come before the comparisons, because a failing QCOMPARE returns at once and
        // cleanup() does not clear kinds 10, 13, 14 and 16.
        for (int kind : {4, 9, 10, 13, 14, 16})
            orv_setHitCellResolver(GridHitInfo::Info(kind), nullptr);
        QCOMPARE(int(info.info()), id);
        QCOMPARE(info.cell().rowIndex(), row);
        QCOMPARE(info.columnIndex(), column);
    }

    void dropPosition_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("rowsAllowed");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("expected");
        const int H = Qt::Horizontal;
        const int V = Qt::Vertical;
        // A 100 x 20 header.
        QTest::newRow("x 50: before") << H << false << QPoint(50, 10) << int(PreviousColumnPosition);
        // The middle, 100 / 2 = 50, still counts as before; the first point past it is after.
        QTest::newRow("x 51: after") << H << false << QPoint(51, 10) << int(NextColumnPosition);
        QTest::newRow("x 101: outside") << H << false << QPoint(101, 10) << int(UndefinedPosition);
        QTest::newRow("x -1: outside") << H << false << QPoint(-1, 10) << int(UndefinedPosition);
        // The far edge counts as inside, although the last pixel of a QRect 100 wide is 99.
        QTest::newRow("x 100: still after") << H << false << QPoint(100, 10) << int(NextColumnPosition);
        // With rows allowed, a band along the top and bottom edges gives a row position. At height
        // 20 the cases put y 3 and y 17 in the bands and leave y 4 and y 16 to the column rule,
        // which fits a band of one fifth, 20 / 5 = 4.
        QTest::newRow("rows, y 3: row above") << H << true << QPoint(50, 3) << int(PreviousRowPosition);
        QTest::newRow("rows, y 4: column rule") << H << true << QPoint(50, 4) << int(PreviousColumnPosition);
        QTest::newRow("rows, y 17: row below") << H << true << QPoint(50, 17) << int(NextRowPosition);
        QTest::newRow("rows, y 16: column rule") << H << true << QPoint(70, 16) << int(NextColumnPosition);
        QTest::newRow("vertical, y 10: before") << V << false << QPoint(50, 10) << int(PreviousColumnPosition);
        QTest::newRow("vertical, y 11: after") << V << false << QPoint(50, 11) << int(NextColumnPosition);
        // Vertical orientation swaps the axes: the row bands lie at the left and right, where a
        // fifth of 100 is 20, and the column rule splits by y.
        QTest::newRow("vertical rows, x 19") << V << true << QPoint(19, 15) << int(PreviousRowPosition);
        QTest::newRow("vertical rows, x 81") << V << true << QPoint(81, 5) << int(NextRowPosition);
    }

    void dropPosition()
    {
        QFETCH(int, orientation);
        QFETCH(bool, rowsAllowed);
        QFETCH(QPoint, point);
        QFETCH(int, expected);
        auto *p = new GraphicPrimitive(m_root);
        p->setRect(QRect(0, 0, 100, 20));
        QCOMPARE(int(orv_dropPosition(p, point, Qt::Orientation(orientation), rowsAllowed)), expected);
        // With its last argument false, the cell version must agree with the header version that
        // allows rows, whatever rowsAllowed says in this data row.
        QCOMPARE(int(orv_cellDropPosition(p, point, Qt::Orientation(orientation), false)),
                 int(orv_dropPosition(p, point, Qt::Orientation(orientation), true)));
    }

    void cellDropPositionRowsOnly_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("expected");
        QTest::newRow("upper half") << int(Qt::Horizontal) << QPoint(50, 9) << int(PreviousRowPosition);
        // Here the middle belongs to the second half: 20 / 2 = 10 is already the next row, whereas
        // dropPosition() counts the middle as before.
        QTest::newRow("lower half") << int(Qt::Horizontal) << QPoint(50, 10) << int(NextRowPosition);
        // The far edge is outside in this mode, so y runs from 0 to 19 for a height of 20.
        QTest::newRow("outside") << int(Qt::Horizontal) << QPoint(50, 20) << int(UndefinedPosition);
        QTest::newRow("left half") << int(Qt::Vertical) << QPoint(49, 5) << int(PreviousRowPosition);
        QTest::newRow("right half") << int(Qt::Vertical) << QPoint(50, 5) << int(NextRowPosition);
    }

    void cellDropPositionRowsOnly()
    {
        QFETCH(int, orientation);
        QFETCH(QPoint, point);
        QFETCH(int, expected);
        auto *p = new GraphicPrimitive(m_root);
        p->setRect(QRect(0, 0, 100, 20));
        QCOMPARE(int(orv_cellDropPosition(p, point, Qt::Orientation(orientation), true)), expected);
    }
};

// Supplies main() and runs the slots above; the moc include has to follow because a class with
// Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_GridHitInfo)
#include "tst_gridhitinfo.moc"
