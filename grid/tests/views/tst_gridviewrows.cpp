/*
 * Checks a grid's view by calling it directly, without sending it mouse or key events. All but the
 * two grouping tests go through Fixture, which binds a generated item model to a RangesGrid whose
 * view also exposes range selection and change reports. The grouping tests set up a plain Grid
 * and, where nesting matters, name rows by group path, because row indexes shift whenever a group
 * opens or closes. Setup follows one order: the view type is set first, since that decides what
 * rootView() returns, and then the model is bound. Qt Test runs each slot, once per row of the
 * matching _data slot where there is one.
 */
#include "viewstestsupport.h"

#include "gridcellselectionrange.h"
#include "gridcolumn.h"
#include "gridmodelcontroller.h"
#include "gridselection.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QBuffer>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

namespace {

// A table view that lets the tests call two things directly: the using-declaration makes
// selectCurrentRanges public, and report() passes straight on to applyChanges().
class RangesView : public GridTableView
{
public:
    // Construction and initialize() are two steps. The constructor is protected, so outside code
    // has to come through here and gets a view that has had both.
    static RangesView *make(GridBase *grid)
    {
        auto *view = new RangesView(grid);
        view->initialize();
        return view;
    }
    using GridTableView::selectCurrentRanges;
    // Plays the part of a controller telling the view of changes, so a test can choose the mix of
    // change flags and pending view states itself.
    void report(GridModelController::Changes changes, GridViewStates states) { applyChanges(changes, states); }

protected:
    explicit RangesView(GridBase *grid) : GridTableView(grid) {}
};

class RangesGrid : public Grid
{
protected:
    // The requested type is ignored: whatever view is asked for, a RangesView comes back.
    // Fixture's static_cast relies on this, and a test of banded or vertical views has to use a
    // plain Grid instead.
    GridViewBase *createView(GridViewType) override { return RangesView::make(this); }
};

} // namespace

// The view's row look-ups by model index, scrolling to an index, preview rows,
// group expansion, the column walk and the current-range selection.
class tst_GridViewRows : public QObject
{
    Q_OBJECT

private:
    // Climbs from the row to its outermost group and puts each parent's value in front, so the
    // inner group "Bo" under "Won" gives "Won/Bo". The loop ends at the first invalid parent.
    static QString pathOf(const GridRow &row)
    {
        QString path = row.groupValue().toString();
        for (GridRow parent = row.parentGroupRow(); parent.isValid(); parent = parent.parentGroupRow())
            path = parent.groupValue().toString() + QLatin1Char('/') + path;
        return path;
    }
    // The group row of a path ("Won/Bo"), or the first data row under it
    // when the path ends in "/".
    static GridRow rowAt(GridViewBase *view, const QString &path)
    {
        // "Won/Bo/" is looked up as the group "Won/Bo", and the row right after it is returned.
        // That is a data row only if the group is open and is the innermost level; under an outer
        // group it would be a sub-group row.
        const bool dataRow = path.endsWith(QLatin1Char('/'));
        const QString groupPath = dataRow ? path.chopped(1) : path;
        for (int i = 0; i < view->getRowCount(); ++i) {
            const GridRow row = view->getRow(i);
            if (row.type() != GridRow::GroupRow || pathOf(row) != groupPath)
                continue;
            return dataRow ? view->getRow(i + 1) : row;
        }
        // No row has that path, for example because its parent group is collapsed. Callers get an
        // invalid row and must check for it.
        return GridRow();
    }
    // Lists open groups in row order, a parent before its sub-groups. Only rows the view currently
    // counts are visited, so a sub-group inside a collapsed parent does not appear.
    static QStringList openGroups(GridViewBase *view)
    {
        QStringList open;
        for (int i = 0; i < view->getRowCount(); ++i) {
            const GridRow row = view->getRow(i);
            if (row.type() == GridRow::GroupRow && row.isGroupExpanded())
                open.append(pathOf(row));
        }
        return open;
    }
    // On failure the result is the text "failed" rather than an empty array, so a caller has to
    // look for expected content before comparing two results.
    static QByteArray layoutOf(GridBase &grid)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !grid.saveLayoutToDevice(&buffer))
            return QByteArray("failed");
        return bytes;
    }

    struct Fixture
    {
        // Declared before the grid so that it is destroyed after it: the view is bound to this
        // model by raw pointer and must not outlive it.
        std::unique_ptr<QStandardItemModel> model;
        RangesGrid grid;
        RangesView *view = nullptr;
        explicit Fixture(int rows = 500, int columns = 4)
        {
            model = makeModel(rows, columns);
            grid.resize(500, 300);
            grid.setViewType(Grid::TableView);
            view = static_cast<RangesView *>(grid.rootView());
            view->setModel(model.get());
        }
        GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    };

private Q_SLOTS:
    void rowOfAModelIndexFollowsSorting()
    {
        Fixture f(20);
        QCOMPARE(f.view->getRow(f.model->index(3, 2)).rowIndex(), 3);
        f.column(0)->setSortOrder(Orvane::SortDescending);
        // "r9c0" sorts first among "r0c0" .. "r19c0" in descending text order.
        QCOMPARE(f.view->getRow(f.model->index(9, 0)).rowIndex(), 0);
        QVERIFY(!f.view->getRow(QModelIndex()).isValid());
        // The index (1, 1) would also fit the fixture's model, so this shows that an index is
        // matched by its model and not just by row and column.
        QStandardItemModel other(3, 3);
        QVERIFY(!f.view->getRow(other.index(1, 1)).isValid());
    }

    void focusedRowIsTheControllers()
    {
        Fixture f(20);
        QVERIFY(f.view->setCellFocus(4, 1));
        const GridRow row = f.view->focusedRow();
        QVERIFY(row.isValid());
        QCOMPARE(row.rowIndex(), 4);
        // The focus is in column 1, but the row can be asked for the index of any column; column 0
        // holds the text that identifies the record.
        QCOMPARE(row.modelIndex(0).data().toString(), QStringLiteral("r4c0"));
    }

    void scrollToIndexAndRowShowing()
    {
        Fixture f(500);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The scroll range appears only once the shown grid has been laid out, so the test waits
        // for it before it scrolls.
        QTRY_VERIFY(f.view->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(f.view->isRowShowing(f.view->getRow(0)));
        QVERIFY(!f.view->isRowShowing(f.view->getRow(300)));
        QVERIFY(!f.view->isRowShowing(GridRow()));
        f.view->scrollToIndex(f.model->index(300, 1));
        // Rows are 24 high, so row 300 starts at 7200. All 500 rows take 12000 and the grid is
        // only 300 high, so the scroll bar's maximum does not cut the position short and row 300
        // ends up at the top.
        QCOMPARE(f.view->verticalScrollBar()->sliderPosition(), 300 * 24);
        QTRY_VERIFY(f.view->isRowShowing(f.view->getRow(300)));
        QVERIFY(!f.view->isRowShowing(f.view->getRow(0)));
        // An index of no row changes nothing.
        f.view->scrollToIndex(QModelIndex());
        QCOMPARE(f.view->verticalScrollBar()->sliderPosition(), 300 * 24);
    }

    void previewRowState()
    {
        Fixture f(10);
        // Kept expanded, every preview row counts as expanded.
        QVERIFY(f.view->isPreviewRowExpanded(f.view->getRow(2)));
        f.view->options().setPreviewRowExpandStyle(GridViewOptions::PreviewExpandButton);
        const GridRow row = f.view->getRow(2);
        QVERIFY(!f.view->isPreviewRowExpanded(row));
        f.view->setPreviewRowExpanded(row);
        QVERIFY(f.view->isPreviewRowExpanded(row));
        QVERIFY(!f.view->isPreviewRowExpanded(f.view->getRow(3)));
        f.view->setPreviewRowExpanded(row, false);
        QVERIFY(!f.view->isPreviewRowExpanded(row));
        // Expanding an invalid row must leave no state behind that a later query with an invalid
        // row would find.
        f.view->setPreviewRowExpanded(GridRow());
        QVERIFY(!f.view->isPreviewRowExpanded(GridRow()));
    }

    void expandAllAndCollapseAllSlots()
    {
        auto model = std::make_unique<QStandardItemModel>(12, 2);
        for (int r = 0; r < 12; ++r) {
            // r % 3 spreads the 12 records over the groups g0, g1 and g2, four in each. Collapsed,
            // the view counts 3 rows; expanded, 3 group rows and 12 data rows.
            model->setData(model->index(r, 0), QStringLiteral("g%1").arg(r % 3));
            model->setData(model->index(r, 1), r);
        }
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(model.get());
        qobject_cast<GridColumn *>(view->getColumn(0))->setGroupIndex(0);
        // Calling by name goes through the meta-object, and invokeMethod returns false if the
        // method is not registered there. A direct call would not notice that.
        QVERIFY(QMetaObject::invokeMethod(view, "collapseAll"));
        QCOMPARE(view->getRowCount(), 3);
        QVERIFY(QMetaObject::invokeMethod(view, "expandAll"));
        QCOMPARE(view->getRowCount(), 3 + 12);
    }

    // A grouped layout loaded into the grid that saved it leaves the groups
    // as they were, wherever the focus is: a focused group row keeps the
    // groups inside it as they are.
    void groupedLayoutReloadsAsSaved_data()
    {
        QTest::addColumn<int>("viewType");
        // A parent has to stand before its sub-groups: the test opens the groups in this order,
        // and rowAt() finds a sub-group only once its parent is open. The same list is compared
        // with openGroups(), so it must also match the sorted order, Proposal before Won.
        QTest::addColumn<QStringList>("opened"); // in row order
        QTest::addColumn<QString>("focus");      // a group row's path, or a data row's under it ending in "/"
        const struct
        {
            const char *name;
            QStringList opened;
            const char *focus;
        } cases[] = {
            {"sub-group open, focus on its parent", {"Proposal", "Proposal/Chen"}, "Proposal"},
            {"sub-group open, focus on it", {"Proposal", "Proposal/Chen"}, "Proposal/Chen"},
            {"sub-group open, focus on its row", {"Proposal", "Proposal/Chen"}, "Proposal/Chen/"},
            {"group open, focus on it", {"Proposal"}, "Proposal"},
            {"groups open, focus on another", {"Proposal", "Won", "Won/Bo"}, "Won"},
            {"group open, its first sub-group closed", {"Lost"}, "Lost"},
            {"all closed, focus on a group", {}, "Proposal"},
        };
        const struct
        {
            const char *name;
            Grid::GridViewType type;
        } kinds[] = {{"table", Grid::TableView},
                     {"banded", Grid::BandedTableView},
                     {"vertical table", Grid::TableViewVertical},
                     {"vertical banded", Grid::BandedTableViewVertical}};
        // Crosses the 4 view types with the 7 cases, which gives 28 runs, each named after both.
        for (const auto &kind : kinds) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", kind.name, c.name)
                    << int(kind.type) << c.opened << QString::fromLatin1(c.focus);
            }
        }
    }

    void groupedLayoutReloadsAsSaved()
    {
        QFETCH(int, viewType);
        QFETCH(QStringList, opened);
        QFETCH(QString, focus);
        QStandardItemModel model(0, 3);
        // Proposal holds Ana once and Chen twice, Won holds Ana and Bo, and Lost holds only Chen.
        // The same person under several groups makes the full path necessary to tell the
        // sub-groups apart.
        const char *const rows[][2] = {{"Proposal", "Ana"}, {"Proposal", "Chen"}, {"Proposal", "Chen"},
                                       {"Won", "Ana"},      {"Won", "Bo"},        {"Lost", "Chen"}};
        for (const auto &row : rows) {
            model.appendRow({new QStandardItem(QLatin1String(row[0])), new QStandardItem(QLatin1String(row[1])),
                             new QStandardItem(QStringLiteral("deal"))});
        }
        Grid grid;
        grid.resize(500, 300);
        grid.setViewType(Grid::GridViewType(viewType));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->setColumnGroupIndex(view->getColumn(0), 0, false, false);
        view->setColumnGroupIndex(view->getColumn(1), 1, false, false);
        // Gives every run the same start, so that exactly the groups listed in the case are open
        // afterwards.
        view->collapseAll();
        for (const QString &path : std::as_const(opened))
            QVERIFY2(rowAt(view, path).setGroupExpanded(true), qPrintable(path));
        const GridRow focused = rowAt(view, focus);
        QVERIFY2(focused.isValid(), qPrintable(focus));
        QVERIFY(view->setCellFocus(focused.rowIndex(), 2));
        // Setting the focus must not have opened or closed a group itself; otherwise the
        // comparison after loading would start from a wrong state.
        QCOMPARE(openGroups(view), opened);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        const QByteArray saved = layoutOf(grid);
        // Stops here if saving failed or the layout has no groups section, since the reload would
        // then say nothing about groups.
        QVERIFY(saved.contains("<Orvane:Groups"));
        QByteArray bytes = saved;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(grid.loadLayoutFromDevice(&buffer));
        QCOMPARE(openGroups(view), opened);
        // Saving again must give the same bytes, which also covers whatever else the layout
        // records besides the open groups.
        QCOMPARE(layoutOf(grid), saved);
    }

    void nextColumnFollowsTheHeaderOrder()
    {
        Fixture f(5, 3);
        QCOMPARE(f.view->getNext(f.column(0)), static_cast<GridColumnBase *>(f.column(1)));
        QVERIFY(!f.view->getNext(f.column(2)));
        // Moves the third column to the front, so the header order becomes 2, 0, 1. column(i)
        // still finds the columns by their old numbers: 0 now follows 2, and 1 is last and has no
        // next column.
        f.column(2)->setVisualIndex(0);
        QCOMPARE(f.view->getNext(f.column(2)), static_cast<GridColumnBase *>(f.column(0)));
        QCOMPARE(f.view->getPrevious(f.column(0)), static_cast<GridColumnBase *>(f.column(2)));
        QVERIFY(!f.view->getNext(f.column(1)));
    }

    void selectCurrentRangesReplacesOrAdds()
    {
        Fixture f(10, 3);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        GridModelController *c = f.view->modelController();
        // Covers rows 1 to 2 in columns 0 to 1, both corners included.
        const GridCellSelectionRange a(c, GridCell(c, 1, 0), GridCell(c, 2, 1));
        f.view->selectCurrentRanges({a}, Orvane::Clear | Orvane::Select);
        QVERIFY(c->isCellSelected(GridCell(c, 2, 1)));
        QVERIFY(!c->isCellSelected(GridCell(c, 3, 1)));
        const GridCellSelectionRange b(c, GridCell(c, 5, 2), GridCell(c, 5, 2));
        // Without Clear the new range joins the old one, so (1, 0) stays selected next to (5, 2).
        f.view->selectCurrentRanges({b}, Orvane::Select);
        QVERIFY(c->isCellSelected(GridCell(c, 1, 0)));
        QVERIFY(c->isCellSelected(GridCell(c, 5, 2)));
        // An empty list with Clear alone selects nothing new and drops what was there.
        f.view->selectCurrentRanges({}, Orvane::Clear);
        QVERIFY(!c->isCellSelected(GridCell(c, 1, 0)));
    }

    void layoutOnlyReportKeepsPendingFocus()
    {
        Fixture f(20);
        QVERIFY(f.view->setCellFocus(1, 0));
        QList<int> rows;
        connect(f.view, &GridViewBase::focusRowChanged, this, [&rows](int, int row) { rows.append(row); });
        // Moves the focus in the controller, not through the view's setCellFocus(). The report
        // that follows carries FocusChanged along with a layout change, and the receiver must have
        // heard of row 6 exactly once.
        QVERIFY(f.view->modelController()->setFocusCell(f.view->getRow(6), 0));
        f.view->report(GridModelController::ControllerLayoutChanged, GridViewBase::FocusChanged);
        QCOMPARE(rows, QList<int>{6});
        // A report without pending states still only lays out.
        f.view->report(GridModelController::ControllerLayoutChanged, GridViewBase::NoChanges);
        QCOMPARE(rows, QList<int>{6});
    }

    void tabWrapsAcrossRows()
    {
        Fixture f(4, 3);
        QVERIFY(f.view->setCellFocus(3, 2));
        // In a grid of 4 rows and 3 columns, Tab from the last cell (3, 2) goes round to (0, 0).
        // Backtab returns to (3, 2), and a second one takes an ordinary step to (3, 1).
        f.view->navigateTab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 0);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        f.view->navigateBacktab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        f.view->navigateBacktab(Qt::NoModifier);
        QCOMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 1);
    }

    void shiftExtensionIsReplaced()
    {
        Fixture f(10, 3);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        GridModelController *c = f.view->modelController();
        QVERIFY(f.view->setCellFocus(2, 0));
        QVERIFY(f.view->setCellFocus(5, 0, Qt::ShiftModifier));
        for (int r = 0; r < 10; ++r)
            QCOMPARE(c->isRowSelected(f.view->getRow(r)), r >= 2 && r <= 5);
        // The extension is measured again from the anchor, row 2, and not added to the earlier
        // one: 2 to 5 shrinks to 2 to 3, so rows 4 and 5 lose their selection.
        QVERIFY(f.view->setCellFocus(3, 0, Qt::ShiftModifier));
        for (int r = 0; r < 10; ++r)
            QCOMPARE(c->isRowSelected(f.view->getRow(r)), r >= 2 && r <= 3);
    }

    void selectRowRangeFollowsThePolicy_data()
    {
        QTest::addColumn<int>("policy");
        // The last row expected to be selected after asking for rows 2 to 5. With single row
        // selection only row 2 is taken, so the expected range is 2 to 2.
        QTest::addColumn<int>("last");
        QTest::newRow("row selection") << int(GridViewOptions::RowSelection) << 2;
        QTest::newRow("multi-row selection") << int(GridViewOptions::MultiRowSelection) << 5;
    }

    void selectRowRangeFollowsThePolicy()
    {
        QFETCH(int, policy);
        QFETCH(int, last);
        Fixture f(10, 3);
        f.view->options().setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
        // The focus that binding the model set selected its row.
        f.view->deselectAll();
        f.view->selectRowRange(2, 5, Orvane::Select);
        GridModelController *c = f.view->modelController();
        for (int r = 0; r < 10; ++r)
            QCOMPARE(c->isRowSelected(f.view->getRow(r)), r >= 2 && r <= last);
    }

    // Removing selected rows tells of the selection once the model removed
    // them: a receiver that resets the model there does not pull the rows
    // away under the model's own removal.
    void removalTellsTheSelectionAfterTheModel_data()
    {
        QTest::addColumn<bool>("resetInReceiver");
        QTest::newRow("receiver reads") << false;
        QTest::newRow("receiver resets the model") << true;
    }

    void removalTellsTheSelectionAfterTheModel()
    {
        QFETCH(bool, resetInReceiver);
        Fixture f(6, 2);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        f.view->setFocusedRowIndex(1);
        f.view->selectRowRange(1, 2, Orvane::Select);
        QList<int> rowCountsSeen;
        QStandardItemModel *model = f.model.get();
        // Connected after the setup, so the first count recorded comes from the removal and not
        // from the selection made above.
        connect(f.view, &GridViewBase::selectionChanged, f.view, [&](GridSelection *, GridSelection *) {
            rowCountsSeen << model->rowCount();
            // Clearing the model can change the selection again and bring the receiver back here;
            // the row count check keeps it from clearing a second time.
            if (resetInReceiver && model->rowCount() > 0)
                model->clear();
        });
        QVERIFY(f.view->removeRowsByIndex(1, 2));
        QVERIFY(!rowCountsSeen.isEmpty());
        // Six rows less the two removed. A signal sent before the model had removed them would
        // have recorded 6.
        QCOMPARE(rowCountsSeen.first(), 4);
        QCOMPARE(model->rowCount(), resetInReceiver ? 0 : 4);
        // The controller must agree with the model in both runs, including when the receiver
        // emptied it in the middle of the removal call.
        QCOMPARE(f.view->modelController()->getGridRowCount(), model->rowCount());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it for
// the meta-object to be built in.
QTEST_MAIN(tst_GridViewRows)
#include "tst_gridviewrows.moc"
