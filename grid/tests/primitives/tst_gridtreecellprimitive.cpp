/*
 * Checks how a tree grid's cells show the hierarchy: the content indent for each depth, the place
 * of the branch indicator, expanding and collapsing by a click on it, and the best-fit width of
 * the tree column. Each test builds its own TreeFixture, which shows a grid over a fresh model and
 * lays it out. Cells are then found by row index through the rows layout engine and their geometry
 * is compared with the style's indentation metric. A test that expands a row calls settle() before
 * it looks up cells again, since the lookup sees just the items the engine currently holds.
 */
#include "primitivestestsupport.h"

#include "gridcellprimitive.h"
#include "gridcolumnheaderlayout.h"
#include "graphiccontrol.h"
#include "gridrowprimitives.h"

#include <QtWidgets/QStyle>

namespace {

// A tree grid whose tree view is a table view: the rows and cells are those of a tree grid.
class TableTreeGrid : public TreeGrid
{
protected:
    GridViewBase *createView(GridViewType type) override
    {
        // Other view types get null, so the fixture selects TreeView before it uses rootView().
        return type == TreeView ? GridTableView::create(this) : nullptr;
    }
};

} // namespace

// Tree cells: indentation by depth, the branch indicator and expanding on it.
class tst_GridTreeCellPrimitive : public QObject
{
    Q_OBJECT

private:
    struct TreeFixture
    {
        // Declared before grid: members are destroyed in reverse order, so the model outlives the
        // view that reads it.
        std::unique_ptr<QStandardItemModel> model = makeTreeModel();
        std::unique_ptr<TableTreeGrid> grid = std::make_unique<TableTreeGrid>();
        TreeFixture()
        {
            grid->resize(400, 300);
            grid->setViewType(TreeGrid::TreeView);
            view()->setModel(model.get());
            grid->show();
            settle();
        }
        ~TreeFixture() { grid.reset(); }
        // The static cast relies on TableTreeGrid::createView() making no view but a
        // GridTableView.
        GridTableView *view() const { return static_cast<GridTableView *>(grid->rootView()); }
        GridViewPrimitiveBase *layout() const { return view()->layout(); }
        GraphicControl *viewport() const { return grid->gridViewport(); }
        // Brings the layout up to date without waiting for timers: pending events first, then the
        // layout and its rows, then whatever events that work posted.
        void settle() const
        {
            QCoreApplication::processEvents();
            layout()->updateLayout();
            layout()->updateRowsLayout(true);
            QCoreApplication::processEvents();
        }
        // Walks the engine's items and skips those of NoneKind before comparing the index. A row
        // without a laid out item gives null.
        GridRowLayoutItem *itemOf(int rowIndex) const
        {
            GridRowsLayoutEngine *engine = layout()->rowsLayoutEngine();
            for (int i = 0; i < engine->itemCount(); ++i) {
                if (engine->item(i)->kind() != GridRowLayoutItem::NoneKind && engine->item(i)->rowIndex() == rowIndex)
                    return engine->item(i);
            }
            return nullptr;
        }
        GridTreeCellPrimitive *cell(int rowIndex, int column) const
        {
            GridRowLayoutItem *item = itemOf(rowIndex);
            // Null stands both for a missing row and for a cell of another class, so a QVERIFY on
            // the result also checks that the cell is a tree cell.
            return item ? dynamic_cast<GridTreeCellPrimitive *>(item->cellPrimitive(column)) : nullptr;
        }
    };

private Q_SLOTS:
    void cellsAreTreeCellsIndentedByDepth()
    {
        TreeFixture f;
        QVERIFY(f.view());
        GridTreeCellPrimitive *first = f.cell(0, 0);
        QVERIFY(first);
        // The step is read from the style in use, so the expectations hold whatever style the test
        // runs under.
        const int indentation =
            f.grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, f.grid.get());
        QVERIFY(indentation > 0);
        QCOMPARE(first->depth(), 1);
        // Even a top-level row is moved in by one step. With a step of 20 and an inset of 4 the
        // content starts at 24.
        QCOMPARE(first->contentIndent(), indentation + first->leadingInset());
        // Other model columns carry no tree depth.
        GridTreeCellPrimitive *value = f.cell(0, 1);
        QVERIFY(value);
        QCOMPARE(value->depth(), 0);
        QCOMPARE(value->contentIndent(), value->leadingInset());
        QVERIFY(value->branchRect().isNull());
        // A top-level row with children has its indicator in the first step; one without has none.
        QVERIFY(!first->branchRect().isEmpty());
        // The strict comparison with + 1 lets the right edge reach left + indentation but go no
        // further.
        QVERIFY(first->branchRect().right() < first->boundedRect().left() + indentation + 1);
        QVERIFY(f.cell(2, 0)->branchRect().isNull());
    }

    void branchClickExpandsAndCollapses()
    {
        TreeFixture f;
        GridModelController *controller = f.view()->modelController();
        // Counted while row 0 is collapsed; its two children account for the + 2 expected after
        // the click.
        const int before = controller->getGridRowCount();
        GridTreeCellPrimitive *cell = f.cell(0, 0);
        QVERIFY(cell);
        const GridRow row = cell->gridRow();
        QVERIFY(!controller->isRowExpanded(row));
        // The focus is put on another row first, otherwise the check after the click could not
        // tell whether the click moved it to row 0.
        f.view()->setFocusedRowIndex(2);
        QCOMPARE(f.view()->focusedRowIndex(), 2);
        // The branch rectangle is in the cell's coordinates, while the mouse events below take
        // viewport positions.
        const QPoint inside = cell->mapToSite(cell->branchRect().center());
        QTest::mouseMove(f.viewport(), inside);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
        QCoreApplication::processEvents();
        // The row is fetched by index on each try, so the check does not depend on the GridRow
        // taken before the expansion.
        QTRY_VERIFY(controller->isRowExpanded(controller->getGridRow(0)));
        QCOMPARE(controller->getGridRowCount(), before + 2);
        // The press toggled the row without moving the focus to the clicked row.
        QVERIFY(f.view()->focusedRowIndex() != 0);

        f.settle();
        // Looked up anew, as the layout has been updated since the first click and the earlier
        // pointer may no longer be the cell of row 0.
        GridTreeCellPrimitive *again = f.cell(0, 0);
        QVERIFY(again);
        const QPoint point = again->mapToSite(again->branchRect().center());
        QTest::mouseMove(f.viewport(), point);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTRY_VERIFY(!controller->isRowExpanded(controller->getGridRow(0)));
        QCOMPARE(controller->getGridRowCount(), before);
    }

    void bestFitOverAllRowsAddsTheIndentation()
    {
        TreeFixture f;
        GridModelController *controller = f.view()->modelController();
        auto *column = qobject_cast<GridColumn *>(f.view()->getColumn(0));
        QVERIFY(column);
        const QString deep(40, QLatin1Char('M'));
        // The long text sits on a grandchild of the second top-level row, so it becomes visible
        // only after two expansions.
        f.model->item(1)->child(0)->child(0)->setText(deep);
        QVERIFY(controller->expandRow(controller->getGridRow(1)));
        // The order matters: index 2 is the first child of row 1 only once row 1 is expanded;
        // before that it is the third top-level row. The grandchild then lands at index 3.
        QVERIFY(controller->expandRow(controller->getGridRow(2)));
        f.settle();
        QCOMPARE(controller->treeDepth(controller->getGridRow(3)), 3);
        GridColumnHeaderLayout *header = f.layout()->columnHeaderLayout();
        header->bestFitWidth(column, Orvane::FitToHeader | 4);
        const int indentation =
            f.grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, f.grid.get());
        // Measured in the column's own font, so the number is comparable with the fitted width.
        const int text = QFontMetrics(f.view()->getColumnFont(column)).horizontalAdvance(deep);
        // The deepest row needs three indentation steps before its value.
        QVERIFY2(header->columnWidth(column) >= 3 * indentation + text,
                 qPrintable(QStringLiteral("%1 < %2").arg(header->columnWidth(column)).arg(3 * indentation + text)));
    }

    void childRowsIndentOneStepMore()
    {
        TreeFixture f;
        GridModelController *controller = f.view()->modelController();
        QVERIFY(controller->expandRow(controller->getGridRow(1)));
        f.settle();
        // Expanding row 1 places its first child directly below it, at index 2.
        GridTreeCellPrimitive *child = f.cell(2, 0);
        QVERIFY(child);
        QCOMPARE(child->depth(), 2);
        const int indentation =
            f.grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, f.grid.get());
        QCOMPARE(child->contentIndent(), 2 * indentation + child->leadingInset());
        // The child has a child of its own: its indicator lies in the second step.
        QVERIFY(!child->branchRect().isEmpty());
        // The indicator may start one pixel before the second step, which begins at left +
        // indentation.
        QVERIFY(child->branchRect().left() >= child->boundedRect().left() + indentation - 1);
    }
};

QTEST_MAIN(tst_GridTreeCellPrimitive)
#include "tst_gridtreecellprimitive.moc"
