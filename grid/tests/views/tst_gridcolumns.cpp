/*
 * Exercises the columns of a grid's table views through their public calls: creation from a model,
 * captions, widths, icons, grouping, sorting by header clicks, permissions and fixed positions.
 * Tests mostly build a fresh Fixture, act on a column or its view, then read the result back from
 * the column, the view, the model controller or a signal spy. No column, view or model is carried
 * from one test to the next, but the theme manager is shared by all grids. Enum values are
 * compared as plain integers, so renumbering an enum breaks these checks.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridthememanager.h"

#include <QtGui/QAction>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// QtTest runs each private slot as a separate test. The helpers sit outside the slots section so
// that they are not run as tests.
class tst_GridColumns : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // Declared before the grid on purpose: members are destroyed in reverse order, so the grid
        // and its view go first and never outlive the model they point to.
        std::unique_ptr<QStandardItemModel> model;
        Grid grid;
        GridTableView *view = nullptr;
        // The order matters: the view type is chosen before rootView() is fetched and cast, and
        // the auto-create option is set before the model arrives, so that passing false leaves the
        // view without columns for tests that add their own.
        explicit Fixture(bool autoColumns = true, int columns = 4)
        {
            grid.setViewType(Grid::TableView);
            view = static_cast<GridTableView *>(grid.rootView());
            view->options().setAutoCreateColumns(autoColumns);
            model = makeModel(6, columns);
            view->setModel(model.get());
        }
        // The cast yields null for a column of another type, and callers use the result unchecked,
        // so the index must name an existing column.
        GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    };

    // Hands a left-button release straight to the column, so no window or real mouse is needed.
    // The held-buttons argument is NoButton because on release the button is already up.
    static void click(GridColumn *column, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      modifiers);
        column->click(&e);
    }

private Q_SLOTS:
    void captionFromHeaderOrFallback()
    {
        Fixture f(false);
        f.model->setHeaderData(3, Qt::Horizontal, QStringLiteral("Price"));
        // Clearing the header text forces the fallback caption. It is built from the model column,
        // not the position: model column 2 lands at position 1 and is still called "Column 2".
        f.model->setHeaderData(2, Qt::Horizontal, QString());
        QCOMPARE(f.view->addColumn(3)->caption(), QStringLiteral("Price"));
        QCOMPARE(f.view->addColumn(2)->caption(), QStringLiteral("Column 2"));
        QCOMPARE(f.view->addColumn(1, QStringLiteral("Own"))->caption(), QStringLiteral("Own"));
        // The model has columns 0 to 3, so 4 and -1 are the nearest invalid indexes. The lookup by
        // header text below is case sensitive.
        QVERIFY(!f.view->addColumn(4));
        QVERIFY(!f.view->addColumn(-1));
        QVERIFY(!f.view->addColumn(QStringLiteral("price")));
        // Model column 3 is already shown at position 0, so this also shows that one model column
        // may be bound twice.
        QCOMPARE(f.view->addColumn(QStringLiteral("Price"))->dataBinding()->column(), 3);
        // Successful adds take positions in call order: 0 holds model column 3, 1 holds 2, 2 holds
        // 1. Model column 0 was never added, so its lookup gives null.
        QCOMPARE(f.view->getColumnByCaption(QStringLiteral("Own")), f.view->getColumn(2));
        QCOMPARE(f.view->getColumnByModelColumn(2), f.view->getColumn(1));
        QVERIFY(!f.view->getColumnByModelColumn(0));
    }

    void addColumnWithoutModelFails()
    {
        Grid grid;
        grid.setViewType(Grid::TableView);
        QVERIFY(!grid.rootView()->addColumn(0));
        QVERIFY(!grid.rootView()->addColumn(QStringLiteral("H0")));
    }

    void addColumnsKeepsModelOrder()
    {
        Fixture f(false);
        f.view->addColumn(2);
        // Column 2 already exists here, yet the total must be 4, not 5, with position i bound to
        // model column i.
        f.view->addColumns();
        QCOMPARE(f.view->getColumnCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.column(i)->dataBinding()->column(), i);
            QCOMPARE(f.column(i)->index(), i);
        }
    }

    void removeColumnRenumbers()
    {
        Fixture f;
        GridColumnBase *second = f.view->getColumn(1);
        QCOMPARE(second->index(), 1);
        QVERIFY(f.view->removeColumn(0));
        // The same object moves from position 1 to 0, so pointers to the remaining columns stay
        // usable after a removal. Three columns are left, which makes 3 the first index out of
        // range.
        QCOMPARE(f.view->getColumn(0), second);
        QCOMPARE(second->index(), 0);
        QVERIFY(!f.view->removeColumn(3));
        QVERIFY(!f.view->removeColumn(-1));
        f.view->removeColumns();
        QCOMPARE(f.view->getColumnCount(), 0);
    }

    void alignmentDependsOnTheGridKind()
    {
        Fixture f;
        // Read as Qt alignment flags, 130 is AlignRight (2) plus AlignVCenter (128), and 129 is
        // AlignLeft (1) plus AlignVCenter.
        QCOMPARE(int(f.column(0)->textAlignment()), 130);
        QCOMPARE(int(f.column(0)->iconAlignment()), 129);
        // A column of a view whose grid is a tree grid starts left aligned.
        TreeGrid tree;
        RecordingTableView *view = RecordingTableView::make(&tree);
        auto column = std::make_unique<GridTableColumn>(view, 0, QStringLiteral("x"));
        QCOMPARE(int(column->textAlignment()), 129);
        // The column was built with a pointer to this view and is owned here, so it must go before
        // the view does.
        column.reset();
        RecordingTableView::destroy(view);
    }

    void decorationAndColours()
    {
        Fixture f;
        GridColumn *column = f.column(0);
        QCOMPARE(column->decorationColor(), QColor(Qt::transparent));
        column->setDecorationColor(QColor(255, 0, 0));
        // An opaque colour comes back with alpha 85, a third of 255. The background follows this
        // decoration colour until one of its own is set, which then keeps its full alpha.
        QCOMPARE(column->decorationColor(), QColor(255, 0, 0, 85));
        QCOMPARE(column->backgroundColor(), QColor(255, 0, 0, 85));
        column->setBackgroundColor(QColor(0, 0, 255));
        QCOMPARE(column->backgroundColor().alpha(), 255);
        column->setTextColor(Qt::green);
        QCOMPARE(column->pen().color(), QColor(Qt::green));
        QCOMPARE(f.view->getColumnPen(column).color(), QColor(Qt::green));
    }

    void toolTipFallsBackToCaption()
    {
        Fixture f;
        QCOMPARE(f.column(1)->toolTip(), QStringLiteral("H1"));
        f.column(1)->setToolTip(QStringLiteral("tip"));
        QCOMPARE(f.column(1)->toolTip(), QStringLiteral("tip"));
        // getToolTipText() prefers the model's tool tip role over the column's own "tip", and
        // turning header hints off suppresses both.
        f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("model tip"), Qt::ToolTipRole);
        QCOMPARE(f.column(1)->getToolTipText(), QStringLiteral("model tip"));
        f.view->options().setColumnHeaderHints(false);
        QCOMPARE(f.column(1)->getToolTipText(), QString());
    }

    void widthLimits()
    {
        Fixture f;
        GridColumn *column = f.column(0);
        QCOMPARE(column->minWidth(), 20);
        QCOMPARE(column->maxWidth(), 10000);
        column->setMaxWidth(200);
        column->setMinWidth(300);
        // The minimum wins in either call order: raising it to 300 lifts the maximum from 200 to
        // 300, and later asking for a maximum of 10 under a minimum of 20 gives 20.
        QCOMPARE(column->maxWidth(), 300);
        column->setMinWidth(20);
        column->setMaxWidth(10);
        QCOMPARE(column->maxWidth(), 20);
    }

    void iconApperance()
    {
        Fixture f;
        GridColumn *column = f.column(0);
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        column->setIcon(QIcon(pixmap));
        column->setIconApperance(Orvane::IconAlignRight);
        QCOMPARE(int(column->iconAlignment()), 130);
        column->setIconApperance(Orvane::IconOnly);
        QVERIFY(!column->isCaptionVisible());
        column->setIconApperance(Orvane::IconInvisible);
        QVERIFY(column->icon().isNull());
        // A value outside the enum must be tolerated, leaving the alignment at 130.
        column->setIconApperance(Orvane::IconApperance(9));
        QCOMPARE(int(column->iconAlignment()), 130);
    }

    void groupIndexIsClamped()
    {
        Fixture f;
        QSignalSpy grouping(f.view, &GridViewBase::groupingChanged);
        f.column(0)->setGroupIndex(0);
        f.column(1)->setGroupIndex(1);
        // With two columns grouped, the largest index a third can take is 2, so 10 is cut to 2.
        f.column(2)->setGroupIndex(10);
        QCOMPARE(f.column(2)->groupIndex(), 2);
        // Column 0 leaves its slot first, so columns 1 and 2 shift down to 0 and 1, and the
        // request for 10 ends at 2 again.
        f.column(0)->setGroupIndex(10);
        QCOMPARE(f.column(0)->groupIndex(), 2);
        QCOMPARE(f.column(1)->groupIndex(), 0);
        QCOMPARE(f.column(2)->groupIndex(), 1);
        QCOMPARE(grouping.count(), 4);
        // Column 0 is already at 2, so the call changes nothing and the signal count stays at 4.
        f.column(0)->setGroupIndex(2);
        QCOMPARE(grouping.count(), 4);
        QCOMPARE(f.view->groupColumnByIndex(2), f.view->getColumn(0));
        QVERIFY(!f.view->groupColumnByIndex(3));
        f.view->clearGrouping();
        QCOMPARE(f.view->groupColumnCount(), 0);
    }

    void groupingSortsTheColumn()
    {
        Fixture f;
        GridColumn *column = f.column(1);
        QCOMPARE(int(column->sortOrder()), 0);
        column->setGroupIndex(0);
        // Grouping an unsorted column gives it group order 1, and index -1 ungroups it and takes
        // the order back to 0.
        QCOMPARE(int(f.view->modelController()->getGroupOrder(column->dataBinding())), 1);
        column->setGroupIndex(-1);
        QCOMPARE(int(f.view->modelController()->getGroupOrder(column->dataBinding())), 0);
        QVERIFY(!f.view->modelController()->hasGrouping());
    }

    void startGroupingCanRefuse()
    {
        Fixture f;
        // The slot runs directly inside setGroupIndex(), so the handled flag is set before the
        // grouping would take place. The column then stays at -1, ungrouped, and no change is
        // signalled.
        connect(f.view, &GridViewBase::startGrouping, this, [](ColumnGroupArgs *args) { args->setHandled(true); });
        QSignalSpy grouping(f.view, &GridViewBase::groupingChanged);
        f.column(0)->setGroupIndex(0);
        QCOMPARE(f.column(0)->groupIndex(), -1);
        QCOMPARE(grouping.count(), 0);
    }

    void headerClicksSort()
    {
        Fixture f;
        GridColumn *a = f.column(0);
        GridColumn *b = f.column(1);
        // Plain clicks move the order from 0 to 1 and then to 2. Shift adds b and keeps a, Control
        // drops a alone, and a final plain click sorts by a and clears b.
        click(a, Qt::NoModifier);
        QCOMPARE(int(a->sortOrder()), 1);
        click(a, Qt::NoModifier);
        QCOMPARE(int(a->sortOrder()), 2);
        QCOMPARE(f.view->getRow(0).modelIndex(0).data().toString(), QStringLiteral("r5c0"));
        click(b, Qt::ShiftModifier);
        QCOMPARE(int(a->sortOrder()), 2);
        QCOMPARE(int(b->sortOrder()), 1);
        click(a, Qt::ControlModifier);
        QCOMPARE(int(a->sortOrder()), 0);
        QCOMPARE(int(b->sortOrder()), 1);
        click(a, Qt::NoModifier);
        QCOMPARE(int(a->sortOrder()), 1);
        QCOMPARE(int(b->sortOrder()), 0);
        // The sort index is -1 here although a is sorted, so it cannot serve as a test for being
        // sorted.
        QCOMPARE(a->sortIndex(), -1);
        QCOMPARE(f.view->getColumnSortIndex(a), -1);
    }

    void plainClickClearsWhenSortingIsOff()
    {
        Fixture f;
        f.column(0)->setSortOrder(Orvane::SortAscending);
        f.view->options().setSortEnabled(true);
        f.column(1)->setSortEnabled(false);
        // Created after the initial sort so that it counts only the click. That click cannot sort
        // column 1, but still clears column 0, with a single signal.
        QSignalSpy sorting(f.view, &GridViewBase::sortingChanged);
        click(f.column(1), Qt::NoModifier);
        QCOMPARE(int(f.column(0)->sortOrder()), 0);
        QCOMPARE(int(f.column(1)->sortOrder()), 0);
        QCOMPARE(sorting.count(), 1);
    }

    void handledClickDoesNotSort()
    {
        Fixture f;
        connect(f.view, &GridViewBase::columnClicked, this, [](ColumnClickEventArgs *args) { args->setHandled(true); });
        click(f.column(0), Qt::NoModifier);
        QCOMPARE(int(f.column(0)->sortOrder()), 0);
    }

    void cellButtons()
    {
        Fixture f;
        GridColumn *column = f.column(0);
        QCOMPARE(column->addButton(), 0);
        // AtBeginning does not make the returned index 0; the second button still gets 1. Valid
        // indexes are then 0 and 1, so removing 2 fails.
        QCOMPARE(column->addButton(QIcon(), Orvane::AtBeginning), 1);
        QCOMPARE(column->buttonCount(), 2);
        QVERIFY(!column->removeButton(2));
        QVERIFY(column->removeButton(0));
        QCOMPARE(column->buttonCount(), 1);
    }

    void checkStateFollowsTheModel()
    {
        Fixture f;
        GridColumn *column = f.column(0);
        QSignalSpy toggled(column, &GridColumn::toggled);
        column->setChecked(true);
        QCOMPARE(toggled.count(), 1);
        QVERIFY(column->isChecked());
        f.model->setHeaderData(1, Qt::Horizontal, Qt::Checked, Qt::CheckStateRole);
        // Created after the header data is set, so it sees only the setChecked() call, which
        // repeats the state already in the model and must stay silent.
        QSignalSpy unchanged(f.column(1), &GridColumn::toggled);
        QVERIFY(f.column(1)->isChecked());
        f.column(1)->setChecked(true);
        QCOMPARE(unchanged.count(), 0);
    }

    void permissionChecks()
    {
        Fixture f(true, 1);
        GridColumn *only = f.column(0);
        // A lone column may not be moved until the option allows it, while removal depends on the
        // column's own hiding flag.
        QVERIFY(!f.view->checkMove(only));
        f.view->options().setLastColumnMovingEnabled(true);
        QVERIFY(f.view->checkMove(only));
        QVERIFY(f.view->checkRemove(only));
        only->setHidingEnabled(false);
        QVERIFY(!f.view->checkRemove(only));
        QVERIFY(f.view->checkGrouping(only));
        f.view->options().setGroupingEnabled(false);
        QVERIFY(!f.view->checkGrouping(only));
        QVERIFY(!f.view->checkMove(nullptr));
    }

    void hiddenAnchorCountsAsNone()
    {
        Fixture f;
        f.column(1)->setVisible(false);
        // A hidden column has no place among the visible ones, so the search starts afresh: next
        // gives the first column, previous the last.
        QCOMPARE(f.view->getNextColumn(f.column(1)), f.view->getFirstColumn());
        QCOMPARE(f.view->getPrevColumn(f.column(1)), f.view->getLastColumn());
        QVERIFY(!f.view->isColumnVisible(f.column(1)));
        QVERIFY(!f.view->isColumnVisible(nullptr));
    }

    void fixedActionsFollowTheOrientation()
    {
        Fixture f;
        GridTableColumn *column = qobject_cast<GridTableColumn *>(f.column(0));
        QCOMPARE(column->actionGroup().size(), 2);
        QCOMPARE(column->actionGroup().at(0)->text(), QStringLiteral("Fixed At Left"));
        QCOMPARE(column->actionGroup().at(1)->text(), QStringLiteral("Fixed At Right"));
        column->actionGroup().at(1)->trigger();
        QCOMPARE(int(column->fixedPosition()), 2);
        QVERIFY(column->actionGroup().at(1)->isChecked());
        QVERIFY(!column->actionGroup().at(0)->isChecked());
        // Triggering the checked action again releases the column, going from 2 back to 0, so the
        // pair allows none checked as well as one.
        column->actionGroup().at(1)->trigger();
        QCOMPARE(int(column->fixedPosition()), 0);

        Grid grid;
        grid.setViewType(Grid::TableViewVertical);
        QVERIFY(grid.rootView()->layout());
        auto model = makeModel(2, 2);
        grid.rootView()->setModel(model.get());
        const QList<QAction *> &actions = grid.rootView()->getColumn(0)->actionGroup();
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Fixed At Top"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Fixed At Bottom"));
        // This model is declared after the grid and is destroyed before it, so it is detached
        // first.
        grid.rootView()->setModel(nullptr);
    }

    void themeIconsReachTheFixedActions()
    {
        Fixture f;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        GridBase::themeManager()->setIcon(GridThemeManager::FixedLeftIcon, QIcon(red));
        // The fixture's column existed before the icon was set; this call carries the new icon to
        // views already built.
        GridBase::themeManager()->updateViews();
        QAction *fixedLeft = f.column(0)->actionGroup().at(0);
        const QImage shown = fixedLeft->icon().pixmap(16, 16).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(QColor(shown.pixel(8, 8)), QColor(Qt::red));
        // The theme manager outlives this test, so the red icon is replaced by a null one to keep
        // it from later tests.
        GridBase::themeManager()->setIcon(GridThemeManager::FixedLeftIcon, QIcon());
    }

    void columnFontResolves()
    {
        Fixture f;
        QFont own;
        own.setItalic(true);
        f.column(0)->setFont(own);
        const QFont font = f.view->getColumnFont(f.column(0));
        QVERIFY(font.italic());
        // Only italic was set on the column's font, so the family must still come from the view's
        // column font.
        QCOMPARE(font.family(), f.view->options().columnFont().family());
    }
};

// Supplies main() with an application object. The moc include that follows is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GridColumns)
#include "tst_gridcolumns.moc"
