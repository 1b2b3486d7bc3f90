/*
 * Checks how a table view keeps its columns, focus, selection and pending updates in step with its
 * model. A test sets up a grid with a model of its own, so no state passes from one test to the
 * next. It then drives the view or the model by direct calls and reads the result back through
 * getters, state flags or signal spies. No window is shown and no key events are sent: navigation
 * is called as methods. Spies are attached after the first model is set, so they count just what
 * the test itself causes.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "gridmodelcontroller.h"
#include "gridcell.h"

#include <QtWidgets/QApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class tst_GridViewBase : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the grid and its view go before the model that
    // the view points to. Keep the model declared first.
    struct Fixture
    {
        std::unique_ptr<QStandardItemModel> model;
        CountingGrid grid;
        // Not owned here: the view dies with the grid.
        RecordingTableView *view = nullptr;
        Fixture(int rows = 5, int columns = 3)
        {
            // The view is fetched after the type is set and gets its model last, so a test starts
            // with columns and rows in place.
            grid.setViewType(Grid::TableView);
            view = grid.recordingView();
            model = makeModel(rows, columns);
            view->setModel(model.get());
        }
    };

private Q_SLOTS:
    void setModelCreatesColumns()
    {
        Fixture f;
        QCOMPARE(f.view->model(), static_cast<QAbstractItemModel *>(f.model.get()));
        QCOMPARE(f.view->getColumnCount(), 3);
        QCOMPARE(f.view->getRowCount(), 5);
        QCOMPARE(f.view->getColumn(1)->caption(), QStringLiteral("H1"));
        QCOMPARE(f.view->getRow(4).modelIndex(0).data().toString(), QStringLiteral("r4c0"));
        // With 5 rows the valid indexes are 0 to 4. An index just past either end gives an invalid
        // row rather than a failure.
        QVERIFY(!f.view->getRow(5).isValid());
        QVERIFY(!f.view->getRow(-1).isValid());
    }

    void sameModelChangesNothing()
    {
        Fixture f;
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        f.view->setModel(f.model.get());
        QCOMPARE(updated.count(), 0);
        QCOMPARE(f.view->getColumnCount(), 3);
    }

    // Brackets nest by depth: two begins need two ends, and the changes made in between are
    // reported once, by the end that brings the depth back to zero.
    void nestedBracketsApplyOnceAtTheOuterEnd()
    {
        Fixture f;
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        f.view->beginUpdate();
        f.view->beginUpdate();
        // Removing from the right keeps the second index good: column 1 is the same column whether
        // or not column 2 has already gone.
        QVERIFY(f.view->removeColumn(2));
        QVERIFY(f.view->removeColumn(1));
        f.view->endUpdate();
        // One bracket is still open here, so nothing is reported yet.
        QCOMPARE(updated.count(), 0);
        QVERIFY(f.view->isUpdating());
        f.view->endUpdate();
        QCOMPARE(updated.count(), 1);
        QVERIFY(!f.view->isUpdating());
        QCOMPARE(f.view->states(), GridViewBase::GridViewStates());
    }

    // While the destroying flag is set, a layout request leaves no flag behind, and the closing
    // bracket neither emits the signal nor consumes the pending ColumnsChanged flag.
    void destroyingViewIgnoresBrackets()
    {
        Fixture f;
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        f.view->markDestroying();
        f.view->requestUpdateLayout(true);
        QCOMPARE(f.view->states(), GridViewBase::GridViewStates(GridViewBase::ViewDestroying));
        f.view->beginUpdate();
        f.view->markColumnsChanged();
        f.view->endUpdate();
        QCOMPARE(updated.count(), 0);
        QCOMPARE(f.view->states(), GridViewBase::ViewDestroying | GridViewBase::ColumnsChanged);
        // The flag was set by hand, so it is taken back before the fixture tears the grid down.
        f.view->clearDestroying();
    }

    void requestUpdateLayoutIsApplied()
    {
        Fixture f;
        // The open bracket holds the request back, so its flags can be read before the end applies
        // and clears them. Passing true adds UpdateMetrics to RequestUpdateLayout.
        f.view->beginUpdate();
        f.view->requestUpdateLayout(true);
        QCOMPARE(f.view->states(), GridViewBase::RequestUpdateLayout | GridViewBase::UpdateMetrics);
        f.view->endUpdate();
        QCOMPARE(f.view->states(), GridViewBase::GridViewStates());
    }

    void focusRowIsReportedBeforeFocusColumn()
    {
        Fixture f;
        QStringList events;
        connect(f.view, &GridViewBase::focusRowChanged, this,
                [&events](int from, int to) { events << QStringLiteral("row %1>%2").arg(from).arg(to); });
        connect(f.view, &GridViewBase::focusColumnChanged, this,
                [&events](int from, int to) { events << QStringLiteral("column %1>%2").arg(from).arg(to); });
        const int oldRow = f.view->focusedRowIndex();
        const int oldColumn = f.view->focusedColumnIndex();
        // Both targets must differ from the starting cell, or one of the two signals would have
        // nothing to report. From cell 0,0 the list would read "row 0>3", "column 0>2".
        QVERIFY(oldRow != 3 && oldColumn != 2);
        QVERIFY(f.view->setCellFocus(3, 2));
        QCOMPARE(events, QStringList({QStringLiteral("row %1>3").arg(oldRow),
                                      QStringLiteral("column %1>2").arg(oldColumn)}));
        QCOMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        // The focus selects the row under the default row selection.
        QVERIFY(f.view->modelController()->isRowSelected(f.view->getRow(3)));
        QVERIFY(!f.view->modelController()->isRowSelected(f.view->getRow(2)));
    }

    void selectionFollowsTheFocus()
    {
        Fixture f(8, 3);
        GridModelController *c = f.view->modelController();
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        QVERIFY(f.view->setCellFocus(1, 0));
        // The plain move to row 1 sets the anchor, so Shift selects rows 1 to 3. The loop also
        // looks at rows 0 and 4, the neighbours on either side.
        QVERIFY(f.view->setCellFocus(3, 0, Qt::ShiftModifier));
        for (int row = 0; row < 5; ++row)
            QCOMPARE(c->isRowSelected(f.view->getRow(row)), row >= 1 && row <= 3);
        // Ctrl with the keyboard only moves the focus.
        QVERIFY(f.view->setCellFocus(6, 0, Qt::ControlModifier));
        QVERIFY(!c->isRowSelected(f.view->getRow(6)));
        QVERIFY(c->isRowSelected(f.view->getRow(2)));
        // Ctrl with a click (SelectCurrentEvent) toggles the row and moves the anchor.
        QVERIFY(f.view->setCellFocus(2, 0, Qt::ControlModifier, GridEditor::SelectCurrentEvent));
        // Row 2 leaves the selection alone; row 3 shows that the rest of the range is kept.
        QVERIFY(!c->isRowSelected(f.view->getRow(2)));
        QVERIFY(c->isRowSelected(f.view->getRow(3)));
        // A plain move selects just the new row.
        QVERIFY(f.view->setCellFocus(5, 1));
        // Runs over all 8 rows, so a leftover from the earlier range would show.
        for (int row = 0; row < 8; ++row)
            QCOMPARE(c->isRowSelected(f.view->getRow(row)), row == 5);
        f.view->selectAll();
        QVERIFY(c->isAllSelected());
        f.view->deselectAll();
        QVERIFY(!c->isRowSelected(f.view->getRow(5)));
    }

    // Under CellSelection at most one cell is selected: Shift moves the selection along with the
    // focus, and a range shrinks to a single cell.
    void singleSelectionIgnoresShift()
    {
        Fixture f(6, 3);
        GridModelController *c = f.view->modelController();
        f.view->options().setSelectionPolicy(GridViewOptions::CellSelection);
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(f.view->setCellFocus(3, 2, Qt::ShiftModifier));
        QVERIFY(c->isCellSelected(GridCell(c, 3, 2)));
        QVERIFY(!c->isCellSelected(GridCell(c, 1, 1)));
        // This cell lies inside the rectangle from 1,1 to 3,2, so it would be selected if Shift
        // had extended the selection.
        QVERIFY(!c->isCellSelected(GridCell(c, 3, 1)));
        // Of the five rows only the first, row 0, takes the selection, in column 2, where the
        // focus was put above.
        f.view->selectRowRange(0, 4, Orvane::Clear | Orvane::Select);
        QVERIFY(c->isCellSelected(GridCell(c, 0, 2)));
        QVERIFY(!c->isCellSelected(GridCell(c, 1, 0)));
    }

    void horizontalHeaderDataRenamesWithoutRelayout()
    {
        Fixture f;
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        // Section 0 exists in both orientations, so a handler that overlooked the orientation
        // would rename column 0 here.
        f.model->setHeaderData(0, Qt::Vertical, QStringLiteral("ignored"));
        QCOMPARE(f.view->getColumn(0)->caption(), QStringLiteral("H0"));
        f.model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Renamed"));
        QCOMPARE(f.view->getColumn(0)->caption(), QStringLiteral("Renamed"));
        QCOMPARE(updated.count(), 0);
    }

    void insertedAndRemovedModelColumnsFollow()
    {
        Fixture f;
        f.model->insertColumn(1);
        QCOMPARE(f.view->getColumnCount(), 4);
        f.model->removeColumn(0);
        QCOMPARE(f.view->getColumnCount(), 3);
        // Columns after the insertion or removal point shift, so their stored indexes must be
        // renumbered to match their positions, here 0 to 2.
        for (int i = 0; i < f.view->getColumnCount(); ++i)
            QCOMPARE(f.view->getColumn(i)->index(), i);
    }

    void navigationMovesTheFocus()
    {
        Fixture f;
        QVERIFY(f.view->setCellFocus(1, 0));
        f.view->navigateDown(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 2);
        f.view->navigateRight(Qt::NoModifier);
        QCOMPARE(f.view->focusedColumnIndex(), 1);
        f.view->navigateUp(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 1);
        f.view->navigateLeft(Qt::NoModifier);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        // Moving past the first column wraps within the row.
        f.view->navigateLeft(Qt::NoModifier);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        QCOMPARE(f.view->focusedRowIndex(), 1);
        f.view->navigateRight(Qt::NoModifier);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        // Tab runs over the row's columns and on to the next row; Backtab back again.
        f.view->navigateTab(Qt::NoModifier);
        f.view->navigateTab(Qt::NoModifier);
        f.view->navigateTab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 2);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        f.view->navigateBacktab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 1);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        // Tab on the last cell wraps to the first row.
        QVERIFY(f.view->setCellFocus(f.view->getRowCount() - 1, 2));
        f.view->navigateTab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 0);
        f.view->navigatePageDown(Qt::NoModifier);
        // How far a page goes depends on the view's height, so only the bounds are checked: more
        // than one row down from row 0, and not past the last row.
        QVERIFY(f.view->focusedRowIndex() > 1);
        QVERIFY(f.view->focusedRowIndex() < f.view->getRowCount());
    }

    void arrowsOpenAndCloseGroups()
    {
        Fixture f(6, 3);
        for (int r = 0; r < 6; ++r)
            f.model->setData(f.model->index(r, 1), r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        // Grouping by the column just filled gives two groups, "even" and "odd", and row 0 becomes
        // a group row instead of a record.
        qobject_cast<GridColumn *>(f.view->getColumn(1))->setGroupIndex(0);
        QVERIFY(f.view->modelController()->hasGrouping());
        QVERIFY(f.view->setCellFocus(0, 0));
        GridRow group = f.view->getRow(0);
        QCOMPARE(int(group.type()), int(GridRow::GroupRow));
        const bool expanded = group.isGroupExpanded();
        // Whether groups start open is not assumed. An open one is closed with Left first, so the
        // Right below starts from a closed group either way.
        if (expanded) {
            f.view->navigateLeft(Qt::NoModifier);
            QVERIFY(!f.view->getRow(0).isGroupExpanded());
        }
        f.view->navigateRight(Qt::NoModifier);
        QVERIFY(f.view->getRow(0).isGroupExpanded());
        // The Right that opens a group leaves the focus on it; it takes a second one to move on.
        QCOMPARE(f.view->focusedRowIndex(), 0);
        // On an open group Right moves to the next row.
        f.view->navigateRight(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 1);
    }

    void hidingTheFocusedColumnMovesTheFocus()
    {
        Fixture f;
        QVERIFY(f.view->setCellFocus(0, 1));
        f.view->getColumn(1)->setVisible(false);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        // Index -1 means no focused column. With none focused, the column shown next takes the
        // focus, which is why it is cleared first.
        QVERIFY(f.view->setFocusedColumnIndex(-1));
        QCOMPARE(f.view->focusedColumnIndex(), -1);
        f.view->getColumn(1)->setVisible(true);
        QCOMPARE(f.view->focusedColumnIndex(), 1);
    }

    void anotherModelRebuildsTheColumns()
    {
        Fixture f;
        // A caption set on the view's own column. Reading "H0" after the change of model shows
        // that the column was built anew and not reused.
        f.view->getColumn(0)->setCaption(QStringLiteral("Own"));
        auto other = makeModel(2, 5);
        other->setHeaderData(4, Qt::Horizontal, QStringLiteral("Last"));
        QSignalSpy updated(f.view, &GridViewBase::columnsUpdated);
        f.view->setModel(other.get());
        QCOMPARE(f.view->getColumnCount(), 5);
        QCOMPARE(f.view->getColumn(0)->caption(), QStringLiteral("H0"));
        QCOMPARE(f.view->getColumn(4)->caption(), QStringLiteral("Last"));
        QCOMPARE(f.view->getRowCount(), 2);
        QVERIFY(updated.count() >= 1);
        // Detaches the second model, which is declared after the fixture and so is destroyed
        // before the grid. It also shows that a null model leaves no columns or rows.
        f.view->setModel(nullptr);
        QCOMPARE(f.view->getColumnCount(), 0);
        QCOMPARE(f.view->getRowCount(), 0);
    }

    void noAutomaticColumnsWhenSwitchedOff()
    {
        std::unique_ptr<QStandardItemModel> model = makeModel(3, 3);
        CountingGrid grid;
        grid.setViewType(Grid::TableView);
        // The option has to be set before the model, since setting the model is what creates
        // columns. The fixture sets its model in the constructor, so the grid is built by hand
        // here. Rows come from the model and still number 3.
        grid.rootView()->options().setAutoCreateColumns(false);
        grid.rootView()->setModel(model.get());
        QCOMPARE(grid.rootView()->getColumnCount(), 0);
        QCOMPARE(grid.rootView()->getRowCount(), 3);
        grid.rootView()->setModel(nullptr);
    }

    void viewDiesWithItsGrid()
    {
        // A QPointer turns null when its object is deleted, so both can be tested once the inner
        // scope has destroyed the grid.
        QPointer<GridViewBase> view;
        QPointer<GridColumnBase> column;
        {
            Fixture f;
            view = f.view;
            column = f.view->getColumn(0);
            // Makes sure there was a column to begin with; otherwise the null check at the end
            // would pass without proving anything.
            QVERIFY(column);
        }
        QVERIFY(!view);
        QVERIFY(!column);
    }
};

// Supplies a main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GridViewBase)
#include "tst_gridviewbase.moc"
