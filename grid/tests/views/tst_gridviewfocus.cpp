// The focus, selection and scrolling of a view as the application drives them:
// the published call forms, Ctrl+Space, the editor on a row scrolled away,
// the focus when a column goes, the new-item row when its record goes, and
// an open edit when the focus leaves the grid. Where the focus goes when its
// row goes, the first key a fresh grid is given, an open edit under a
// layout loaded meanwhile, and the keyboard after Enter posts an edit whose
// record left the view.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditoreventargs.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridnumericeditor.h"
#include "gridsqlsupport.h"
#include "gridtreeview.h"
#include "gridmodelcontroller.h"
#include "gridrowslayoutengine.h"
#include "gridselection.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlTableModel>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QScrollBar>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

struct Fixture
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    GridTableView *view = nullptr;

    explicit Fixture(int rows = 8, int columns = 3, const QSize &size = QSize(480, 300))
        : model(makeModel(rows, columns))
    {
        grid->resize(size);
        grid->setViewType(Grid::TableView);
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(model.get());
        grid->show();
    }
    ~Fixture() { grid.reset(); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
    void settle() const
    {
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
    }
    bool rowSelected(int row) const { return view->modelController()->isRowSelected(view->getRow(row)); }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int r = 0; r < view->getRowCount(); ++r) {
            if (rowSelected(r))
                rows.append(r);
        }
        return rows;
    }
    QString focusedText() const { return view->focusedRow().modelIndex(0).data().toString(); }
};

// A list of 300 tickets, or a tree of 100 nodes of two children each, all
// open, in a grid that shows about ten rows.
struct RemovalGrid
{
    std::unique_ptr<QStandardItemModel> model = std::make_unique<QStandardItemModel>();
    std::unique_ptr<GridBase> grid;
    GridViewBase *view = nullptr;
    QStringList errors;

    explicit RemovalGrid(bool tree)
    {
        model->setHorizontalHeaderLabels({QStringLiteral("ticket"), QStringLiteral("state"), QStringLiteral("owner")});
        const auto row = [](const QString &name) {
            return QList<QStandardItem *>{new QStandardItem(name), new QStandardItem(QStringLiteral("open")),
                                          new QStandardItem(QStringLiteral("Ann"))};
        };
        if (tree) {
            for (int i = 0; i < 100; ++i) {
                const QList<QStandardItem *> node = row(QStringLiteral("node %1").arg(i));
                for (int c = 0; c < 2; ++c)
                    node.first()->appendRow(row(QStringLiteral("node %1.%2").arg(i).arg(c)));
                model->appendRow(node);
            }
            auto *treeGrid = new TreeGrid;
            treeGrid->setViewType(TreeGrid::TreeView);
            grid.reset(treeGrid);
        } else {
            for (int i = 0; i < 300; ++i)
                model->appendRow(row(QStringLiteral("ticket %1").arg(i)));
            auto *table = new Grid;
            table->setViewType(Grid::TableView);
            grid.reset(table);
        }
        view = grid->rootView();
        grid->resize(480, 300);
        view->setModel(model.get());
        view->options().setSelectionPolicy(GridViewOptions::RowSelection);
        view->options().setRowRemoveEnabled(true);
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        if (tree) {
            for (int i = 0; i < model->rowCount(); ++i)
                static_cast<GridTreeView *>(view)->expand(model->index(i, 0));
        }
        grid->show();
    }
    ~RemovalGrid() { grid.reset(); }

    QModelIndex indexOf(const QString &name) const
    {
        const QList<QStandardItem *> found = model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first()->index();
    }
    int rowIndexOf(const QString &name) const
    {
        return view->modelController()->getGridRowByModelIndex(indexOf(name)).rowIndex();
    }
    // A row and the rows under it.
    int subtreeSize(const QModelIndex &index) const
    {
        int size = 1;
        for (int r = 0; r < model->rowCount(index); ++r)
            size += subtreeSize(model->index(r, 0, index));
        return size;
    }
    int recordCount() const
    {
        int count = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            count += subtreeSize(model->index(r, 0));
        return count;
    }
    QString focusedName() const { return view->focusedRow().modelIndex(0).data().toString(); }
    void settle() const
    {
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
    }
    void pressDelete() const
    {
        grid->gridViewport()->setFocus();
        QTest::keyClick(grid->gridViewport(), Qt::Key_Delete);
    }
    // Hides the named row, and one far before it, so that the rows shown move up.
    void filterOut(const QString &name) const
    {
        auto *condition = new GridFilterGroupCondition(view->filter());
        condition->addValue(0, Qt::DisplayRole, name, GridFilterCondition::FilterNotEqual);
        condition->addValue(0, Qt::DisplayRole, QStringLiteral("ticket 150"), GridFilterCondition::FilterNotEqual);
        view->filter()->setCondition(condition, false);
        view->filter()->setActive(true);
    }
};

} // namespace

// The rows of a fresh grid.
enum FreshData
{
    SixRows,
    SortedAfterTheModel, // 200 rows, sorted descending once the model is set
    QueryDescending,     // 1,000 rows a query fetches in batches, sorted descending
    QueryAscending,
    QueryAgainDescending, // the query run again once shown
    TableSelectedAgain,   // an SQL table sorted descending, selected again once shown
    FilteredDescending    // sorted descending, the first record filtered out
};

class tst_GridViewFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The calls as the published interface gives them: the selection
    // operator selects, scrolling puts the row at the top, and the
    // navigation takes no modifiers.
    void publishedDefaultArguments()
    {
        Fixture f(40, 3, QSize(480, 240));
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        GridViewBase *view = f.view;
        view->deselectAll();
        view->selectRow(2);
        QCOMPARE(f.selectedRows(), QList<int>({2}));
        view->selectRowRange(5, 6);
        QCOMPARE(f.selectedRows(), QList<int>({2, 5, 6}));
        view->selectRange(8, 8, 0, 2);
        QCOMPARE(f.selectedRows(), QList<int>({2, 5, 6, 8}));

        QVERIFY(view->setCellFocus(0, 0));
        view->navigateDown();
        QCOMPARE(view->focusedRowIndex(), 1);
        view->navigateRight();
        QCOMPARE(view->focusedColumnIndex(), 1);
        view->navigateTab();
        QCOMPARE(view->focusedColumnIndex(), 2);
        view->navigateBacktab();
        QCOMPARE(view->focusedColumnIndex(), 1);
        view->navigateLeft();
        QCOMPARE(view->focusedColumnIndex(), 0);
        view->navigateUp();
        QCOMPARE(view->focusedRowIndex(), 0);
        view->navigatePageDown();
        const int page = view->focusedRowIndex();
        QVERIFY(page > 1);
        view->navigatePageUp();
        QCOMPARE(view->focusedRowIndex(), 0);
        // Through the concrete view as well.
        f.view->navigateDown();
        QCOMPARE(view->focusedRowIndex(), 1);

        // The row scrolled to comes first on screen.
        const GridRow row = view->getRow(20);
        view->scrollToRow(row);
        f.settle();
        QVERIFY(view->isRowShowing(row));
        QVERIFY(!view->isRowShowing(view->getRow(19)));
        QVERIFY(!view->isRowShowing(view->getRow(5)));
    }

    // Ctrl+Space takes the focused row into the selection and out again; the
    // other selected rows stay.
    void ctrlSpaceTogglesTheFocusedRow_data()
    {
        QTest::addColumn<int>("policy");
        QTest::newRow("rows") << int(GridViewOptions::MultiRowSelection);
        QTest::newRow("cells") << int(GridViewOptions::MultiCellSelection);
    }

    void ctrlSpaceTogglesTheFocusedRow()
    {
        QFETCH(int, policy);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
        QVERIFY(f.view->setCellFocus(4, 1));
        f.view->selectRow(1);
        f.viewport()->setFocus();
        auto cellSelected = [&f](int row, int column) {
            return f.view->modelController()->isCellSelected(GridCell(f.view->modelController(), row, column));
        };
        QVERIFY(cellSelected(4, 1));
        QSignalSpy changes(f.view, &GridViewBase::selectionChanged);
        QTest::keyClick(f.viewport(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!cellSelected(4, 1));
        QVERIFY(cellSelected(1, 1));
        QCOMPARE(changes.count(), 1);
        QTest::keyClick(f.viewport(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(cellSelected(4, 1));
        QVERIFY(cellSelected(1, 1));
        QCOMPARE(f.view->focusedRowIndex(), 4);
        QCOMPARE(f.view->focusedColumnIndex(), 1);
        // A plain Space is the editor's, not the selection's.
        QTest::keyClick(f.viewport(), Qt::Key_Space);
        QVERIFY(cellSelected(4, 1));
    }

    // The editor opens where the user sees it: a focused row scrolled out of
    // view comes back first.
    void editorOnARowScrolledAway_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("showEditor") << false;
        QTest::newRow("Enter") << true;
    }

    void editorOnARowScrolledAway()
    {
        QFETCH(bool, byKey);
        Fixture f(60, 3, QSize(480, 240));
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(f.view->setCellFocus(45, 1));
        f.settle();
        QVERIFY(f.view->isRowShowing(f.view->focusedRow()));
        f.view->verticalScrollBar()->setValue(0);
        f.settle();
        QVERIFY(!f.view->isRowShowing(f.view->focusedRow()));
        if (byKey) {
            f.viewport()->setFocus();
            QTest::keyClick(f.viewport(), Qt::Key_Return);
        } else {
            QVERIFY(f.view->showEditor());
        }
        QVERIFY(f.view->isEditing());
        f.settle();
        QVERIFY(f.view->isRowShowing(f.view->focusedRow()));
        QWidget *widget = f.view->activeEditor()->getCellWidget();
        QVERIFY(widget && widget->isVisible());
        const QRect onScreen(widget->mapTo(f.viewport(), QPoint(0, 0)), widget->size());
        QVERIFY2(f.viewport()->rect().contains(onScreen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(onScreen.x())
                                                                         .arg(onScreen.y())
                                                                         .arg(onScreen.width())
                                                                         .arg(onScreen.height())));
    }

    // An edit left open when the user clicks into another field of the window
    // reaches the model; one left for a dialog of the editor's own stays open
    // as it is; a value the validation refuses stays in the editor.
    void openEditWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("posted");
        QTest::newRow("field of the window") << QStringLiteral("field") << false << true;
        QTest::newRow("second grid") << QStringLiteral("grid") << false << true;
        QTest::newRow("dialog of the editor") << QStringLiteral("dialog") << false << false;
        QTest::newRow("refused by validation") << QStringLiteral("field") << true << false;
    }

    void openEditWhenTheFocusLeaves()
    {
        QFETCH(QString, to);
        QFETCH(bool, refused);
        QFETCH(bool, posted);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        Fixture f;
        auto *other = new Grid(&window);
        auto *field = new QLineEdit(&window);
        const auto otherModel = makeModel(3, 2);
        other->setViewType(Grid::TableView);
        other->rootView()->setModel(otherModel.get());
        layout->addWidget(f.grid.get());
        layout->addWidget(other);
        layout->addWidget(field);
        window.resize(480, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (refused) {
            connect(f.view, &GridViewBase::editorValidating, f.view, [](EditorValidationEventArgs *args) {
                args->setHandled(true);
                args->setValueValid(false);
            });
        }
        QVERIFY(f.view->setCellFocus(1, 1));
        f.viewport()->setFocus();
        QTest::keyClick(f.viewport(), Qt::Key_Return);
        QVERIFY(f.view->isEditing());
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Edited"));
        std::unique_ptr<QDialog> dialog;
        if (to == QLatin1String("field")) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTRY_VERIFY(field->hasFocus());
        } else if (to == QLatin1String("grid")) {
            other->gridViewport()->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(other->gridViewport()->hasFocus());
        } else {
            dialog = std::make_unique<QDialog>(edit);
            auto *dialogField = new QLineEdit(dialog.get());
            dialog->show();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            dialogField->setFocus();
            QTRY_VERIFY(dialogField->hasFocus());
        }
        QCOMPARE(f.model->index(1, 1).data().toString(), posted ? QStringLiteral("Edited") : QStringLiteral("r1c1"));
        // The edit stays open either way; a refused value is still there to correct.
        QVERIFY(f.view->isEditing());
        QCOMPARE(edit->text(), QStringLiteral("Edited"));
    }

    // The grid is one Tab stop whatever it shows: Tab from the control before
    // it enters it, Ctrl+Tab and Ctrl+Shift+Tab leave it from its cells, its
    // open editor or its find panel for the control after or before it, and
    // Shift+Tab from the control after it enters it again.
    void tabStopWithEmbeddedWidgets_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::newRow("cells") << QStringLiteral("cells");
        QTest::newRow("open editor") << QStringLiteral("editor");
        QTest::newRow("find panel") << QStringLiteral("find");
    }

    void tabStopWithEmbeddedWidgets()
    {
        QFETCH(QString, inside);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        layout->addWidget(before);
        Fixture f;
        layout->addWidget(f.grid.get());
        auto *after = new QLineEdit(&window);
        layout->addWidget(after);
        window.resize(480, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(f.view->setCellFocus(1, 1));
        f.viewport()->setFocus();
        if (inside == QLatin1String("editor")) {
            QTest::keyClick(f.viewport(), Qt::Key_Return);
            QVERIFY(f.view->isEditing());
        } else if (inside == QLatin1String("find")) {
            f.view->showFindPanel();
            QVERIFY(f.view->isFindPanelVisible());
        }
        QWidget *landing = QApplication::focusWidget();
        QVERIFY(landing);
        QVERIFY(landing == f.grid.get() || f.grid->isAncestorOf(landing));
        const auto inGrid = [&f] {
            QWidget *w = QApplication::focusWidget();
            return w && (w == f.grid.get() || f.grid->isAncestorOf(w));
        };

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), landing);
        QTest::keyClick(landing, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(inGrid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(before));
        // Back out of the grid from where Tab entered it as well.
        landing->setFocus();
        QCOMPARE(QApplication::focusWidget(), landing);
        QTest::keyClick(landing, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(before));
    }

    // Removing a model column keeps the focus on its record and column; the
    // focused column's neighbour takes the focus when that one goes; Tab goes on.
    void focusWhenAModelColumnGoes_data()
    {
        QTest::addColumn<int>("focusedColumn");
        QTest::addColumn<int>("removedColumn");
        QTest::addColumn<QString>("focusAfter"); // the header of the focused column afterwards
        QTest::addColumn<QString>("tabTo");
        QTest::newRow("another column") << 2 << 0 << QStringLiteral("H2") << QStringLiteral("H3");
        QTest::newRow("a column after it") << 1 << 3 << QStringLiteral("H1") << QStringLiteral("H2");
        QTest::newRow("the focused column") << 1 << 1 << QStringLiteral("H2") << QStringLiteral("H3");
        QTest::newRow("the last, focused") << 3 << 3 << QStringLiteral("H2") << QStringLiteral("H0");
    }

    void focusWhenAModelColumnGoes()
    {
        QFETCH(int, focusedColumn);
        QFETCH(int, removedColumn);
        QFETCH(QString, focusAfter);
        QFETCH(QString, tabTo);
        Fixture f(8, 4);
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(f.view->setCellFocus(5, focusedColumn));
        QCOMPARE(f.focusedText(), QStringLiteral("r5c0"));
        QSignalSpy rows(f.view, &GridViewBase::focusRowChanged);
        QVERIFY(f.model->removeColumn(removedColumn));
        QCOMPARE(f.view->getColumnCount(), 3);
        const int rowAfter = f.view->focusedRowIndex();
        QCOMPARE(f.view->getRow(rowAfter).modelIndex(0).row(), 5);
        QCOMPARE(rows.count(), 0);
        GridColumnBase *column = f.view->getColumn(f.view->focusedColumnIndex());
        QVERIFY(column);
        QCOMPARE(column->caption(), focusAfter);
        f.viewport()->setFocus();
        QTest::keyClick(f.viewport(), Qt::Key_Tab);
        column = f.view->getColumn(f.view->focusedColumnIndex());
        QVERIFY(column);
        QCOMPARE(column->caption(), tabTo);
    }

    // The focused row goes (Delete, the model removes it, a filter hides it):
    // the row that takes its place, or the one before it where it was the
    // last, takes the focus in the same column, selected and in view, however
    // far down the grid is scrolled; a second Delete removes that row.
    void focusAfterItsRowGoes_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("heir");
        for (const char *how : {"Delete", "model", "filter"}) {
            QTest::addRow("table, %s, first", how) << false << how << QStringLiteral("ticket 0") << QStringLiteral("ticket 1");
            QTest::addRow("table, %s, middle", how) << false << how << QStringLiteral("ticket 285")
                                                    << QStringLiteral("ticket 286");
            QTest::addRow("table, %s, last", how) << false << how << QStringLiteral("ticket 299")
                                                  << QStringLiteral("ticket 298");
            QTest::addRow("tree, %s, first child", how) << true << how << QStringLiteral("node 0.0")
                                                        << QStringLiteral("node 0.1");
            QTest::addRow("tree, %s, middle child", how) << true << how << QStringLiteral("node 95.0")
                                                         << QStringLiteral("node 95.1");
            QTest::addRow("tree, %s, last", how) << true << how << QStringLiteral("node 99.1")
                                                 << QStringLiteral("node 99.0");
        }
        // A node goes with its children (a filter keeps a node whose children it shows).
        for (const char *how : {"Delete", "model"}) {
            QTest::addRow("tree, %s, first node", how) << true << how << QStringLiteral("node 0") << QStringLiteral("node 1");
            QTest::addRow("tree, %s, middle node", how) << true << how << QStringLiteral("node 95")
                                                        << QStringLiteral("node 96");
            QTest::addRow("tree, %s, last node", how) << true << how << QStringLiteral("node 99")
                                                      << QStringLiteral("node 98.1");
        }
    }

    void focusAfterItsRowGoes()
    {
        QFETCH(bool, tree);
        QFETCH(QString, how);
        QFETCH(QString, focused);
        QFETCH(QString, heir);
        RemovalGrid g(tree);
        QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
        QVERIFY(g.view->setCellFocus(g.rowIndexOf(focused), 1));
        g.settle();
        QVERIFY(g.view->isRowShowing(g.view->focusedRow()));
        const int records = g.recordCount();
        const int removed = g.subtreeSize(g.indexOf(focused));
        const int heirSize = g.subtreeSize(g.indexOf(heir));
        // The application is told the focus moved to another row, whatever its index.
        QSignalSpy rowChanges(g.view, &GridViewBase::focusRowChanged);
        if (how == QLatin1String("Delete")) {
            g.pressDelete();
        } else if (how == QLatin1String("model")) {
            const QModelIndex index = g.indexOf(focused);
            QVERIFY(g.model->removeRow(index.row(), index.parent()));
        } else {
            g.filterOut(focused);
        }
        g.settle();
        QCOMPARE(g.errors, QStringList());
        QCOMPARE(g.focusedName(), heir);
        QCOMPARE(g.view->focusedColumnIndex(), 1);
        QVERIFY(g.view->isRowShowing(g.view->focusedRow()));
        QVERIFY(g.view->modelController()->isRowSelected(g.view->focusedRow()));
        QCOMPARE(rowChanges.count(), 1);
        if (how != QLatin1String("Delete"))
            return;
        QCOMPARE(g.recordCount(), records - removed);
        // The next Delete removes the row the user sees focused, and no other.
        g.pressDelete();
        g.settle();
        QVERIFY(!g.indexOf(heir).isValid());
        QCOMPARE(g.recordCount(), records - removed - heirSize);
        QVERIFY(g.view->isRowShowing(g.view->focusedRow()));
    }

    // Without keepFocusedRow the focus of a row that goes is cleared, and a
    // grid with no rows left has no focused row.
    void focusAfterItsRowGoesNotKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        for (const char *how : {"Delete", "model", "filter", "all rows"}) {
            QTest::addRow("%s, kept", how) << how << true;
            QTest::addRow("%s, not kept", how) << how << false;
        }
    }

    void focusAfterItsRowGoesNotKept()
    {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        RemovalGrid g(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
        g.view->options().setKeepFocusedRow(kept);
        QVERIFY(g.view->setCellFocus(g.rowIndexOf(QStringLiteral("ticket 120")), 1));
        if (how == QLatin1String("Delete"))
            g.pressDelete();
        else if (how == QLatin1String("model"))
            QVERIFY(g.model->removeRow(120));
        else if (how == QLatin1String("filter"))
            g.filterOut(QStringLiteral("ticket 120"));
        else
            QVERIFY(g.model->removeRows(0, g.model->rowCount()));
        g.settle();
        QCOMPARE(g.errors, QStringList());
        if (!kept || how == QLatin1String("all rows")) {
            QCOMPARE(g.view->focusedRowIndex(), -1);
            QVERIFY(!g.view->focusedRow().isValid());
        } else {
            QCOMPARE(g.focusedName(), QStringLiteral("ticket 121"));
        }
    }

    // An SQL table submitting on every row change keeps a removed record as
    // an emptied row until it is selected again: the focus stays on it.
    void focusOnARowAnSqlTableEmpties()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString connection = QStringLiteral("focus-emptied-row");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("tickets.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE tickets(id INTEGER PRIMARY KEY, name TEXT, owner TEXT)")));
            for (int i = 0; i < 60; ++i)
                QVERIFY(q.exec(QStringLiteral("INSERT INTO tickets VALUES(%1, 'ticket %1', 'Ann')").arg(i)));
            std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("tickets"), nullptr));
            QVERIFY(model);
            QCOMPARE(model->editStrategy(), QSqlTableModel::OnRowChange);
            Grid grid;
            grid.resize(480, 300);
            grid.setViewType(Grid::TableView);
            GridViewBase *view = grid.rootView();
            view->setModel(model.get());
            view->options().setSelectionPolicy(GridViewOptions::RowSelection);
            view->options().setRowRemoveEnabled(true);
            QStringList errors;
            QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
                errors.append(args->description());
                args->setHandled(true);
            });
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            QVERIFY(view->setCellFocus(50, 1));
            grid.gridViewport()->setFocus();
            QTest::keyClick(grid.gridViewport(), Qt::Key_Delete);
            QCOMPARE(errors, QStringList());
            QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM tickets WHERE id = 50"), db);
            QVERIFY(count.next());
            QCOMPARE(count.value(0).toInt(), 0);
            QCOMPARE(model->rowCount(), 60);
            QCOMPARE(view->focusedRowIndex(), 50);
            QCOMPARE(view->focusedColumnIndex(), 1);
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // A freshly shown grid that has the keyboard focus works from its first
    // key (Tab, Shift+Tab, Enter, an arrow): its first row as the user sees it
    // (the rows fetched, sorted and filtered), first column, is the focused
    // cell it starts from; so after its query runs again.

    void firstKeyOfAFreshGrid_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row"); // the focused row afterwards; -1 for the last
        QTest::addColumn<int>("column"); // the focused column afterwards; -1 for the last
        QTest::addColumn<bool>("editing");
        static const char *const Views[] = {"table", "banded", "tree", "cards"};
        static const char *const Data[] = {"6 rows", "sorted after the model", "query, descending",
                                           "query, ascending", "query again, descending",
                                           "table selected again", "filtered, descending"};
        for (int data = SixRows; data <= FilteredDescending; ++data) {
            for (int viewKind = 0; viewKind < 4; ++viewKind) {
                // A card shows its fields top to bottom: Down walks the fields, Right the cards.
                const bool cards = viewKind == 3;
                QTest::addRow("%s, %s, Tab", Views[viewKind], Data[data])
                    << viewKind << data << int(Qt::Key_Tab) << 0 << 0 << 1 << false;
                QTest::addRow("%s, %s, Down", Views[viewKind], Data[data])
                    << viewKind << data << int(Qt::Key_Down) << 0 << (cards ? 0 : 1) << (cards ? 1 : 0) << false;
                if (data != SixRows)
                    continue;
                QTest::addRow("%s, %s, Shift+Tab", Views[viewKind], Data[data])
                    << viewKind << data << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << -1 << -1 << false;
                QTest::addRow("%s, %s, Enter", Views[viewKind], Data[data])
                    << viewKind << data << int(Qt::Key_Return) << 0 << 0 << 0 << true;
                QTest::addRow("%s, %s, Right", Views[viewKind], Data[data])
                    << viewKind << data << int(Qt::Key_Right) << 0 << (cards ? 1 : 0) << (cards ? 0 : 1) << false;
            }
        }
    }

    void firstKeyOfAFreshGrid()
    {
        QFETCH(int, viewKind);
        QFETCH(int, data);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, editing);
        const QString connection = QStringLiteral("first-key");
        const auto dropDatabase = qScopeGuard([&connection] { QSqlDatabase::removeDatabase(connection); });
        QSqlDatabase db;
        std::unique_ptr<QAbstractItemModel> model;
        switch (FreshData(data)) {
        case SixRows:
            model = makeModel(6, 3);
            break;
        case SortedAfterTheModel:
            model = makeModel(200, 3);
            break;
        default: {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE tickets(id INTEGER PRIMARY KEY, name TEXT, owner TEXT)")));
            db.transaction();
            for (int i = 0; i < 1000; ++i)
                QVERIFY(q.exec(QStringLiteral("INSERT INTO tickets VALUES(%1, 'ticket %2', 'Ann')").arg(i).arg(i, 4, 10, QLatin1Char('0'))));
            db.commit();
            if (data == TableSelectedAgain) {
                auto *table = new QSqlTableModel(nullptr, db);
                table->setTable(QStringLiteral("tickets"));
                QVERIFY(table->select());
                model.reset(table);
            } else {
                auto *query = new QSqlQueryModel;
                query->setQuery(QStringLiteral("SELECT id, name, owner FROM tickets ORDER BY id"), db);
                model.reset(query);
            }
            // The rows come in batches: most are not there yet.
            QVERIFY(model->canFetchMore(QModelIndex()));
            break;
        }
        }
        std::unique_ptr<GridBase> grid;
        if (viewKind == 2) {
            auto *tree = new TreeGrid;
            tree->setViewType(TreeGrid::TreeView);
            grid.reset(tree);
        } else if (viewKind == 3) {
            auto *cards = new CardGrid;
            cards->setViewType(CardGrid::CardView);
            grid.reset(cards);
        } else {
            auto *table = new Grid;
            table->setViewType(viewKind == 0 ? Grid::TableView : Grid::BandedTableView);
            grid.reset(table);
        }
        GridViewBase *view = grid->rootView();
        view->setModel(model.get());
        if (data != SixRows && data != QueryAscending) {
            auto *first = qobject_cast<GridColumn *>(view->getColumnByModelColumn(data == SortedAfterTheModel ? 0 : 1));
            QVERIFY(first);
            first->setSortOrder(Orvane::SortDescending);
        } else if (data == QueryAscending) {
            qobject_cast<GridColumn *>(view->getColumnByModelColumn(1))->setSortOrder(Orvane::SortAscending);
        }
        if (data == FilteredDescending) {
            auto *condition = new GridFilterGroupCondition(view->filter());
            condition->addValue(1, Qt::DisplayRole, QStringLiteral("ticket 0000"), GridFilterCondition::FilterNotEqual);
            view->filter()->setCondition(condition, false);
            view->filter()->setActive(true);
        }
        grid->resize(480, 300);
        grid->show();
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
        if (data == QueryAgainDescending) {
            auto *query = static_cast<QSqlQueryModel *>(model.get());
            query->setQuery(QStringLiteral("SELECT id, name, owner FROM tickets ORDER BY id"), db);
        } else if (data == TableSelectedAgain) {
            QVERIFY(static_cast<QSqlTableModel *>(model.get())->select());
        }
        // The rows the sort or the filter needs are fetched once the event loop runs.
        QTRY_VERIFY(!model->canFetchMore(QModelIndex()));
        grid->setFocus();
        QTRY_VERIFY(grid->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(view->focusedRowIndex(), 0);
        QCOMPARE(view->focusedRow().modelIndex(0), view->getRow(0).modelIndex(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view->focusedRowIndex(), row < 0 ? view->getRowCount() - 1 : row);
        const GridColumn *expected = column < 0 ? view->getLastColumn() : column == 0 ? view->getFirstColumn()
                                                                            : view->getNextColumn(view->getFirstColumn());
        QVERIFY(expected);
        QCOMPARE(view->focusedColumnIndex(), expected->index());
        QCOMPARE(view->isEditing(), editing);
    }

    // A layout loaded while an editor is open (a saved view chosen from a
    // command that takes no focus) posts the edit first, as a focus leaving
    // does, whatever the layout then does to the row; where the value is
    // refused the edit ends without it. Nothing is left open over another row.
    void layoutLoadedWhileEditing_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("refused");
        QTest::newRow("filter hides the row") << QStringLiteral("filter") << false;
        QTest::newRow("sort moves the row") << QStringLiteral("sort") << false;
        QTest::newRow("filter hides the row, value refused") << QStringLiteral("filter") << true;
    }

    void layoutLoadedWhileEditing()
    {
        QFETCH(QString, layout);
        QFETCH(bool, refused);
        QStandardItemModel model(40, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("salary")});
        for (int r = 0; r < 40; ++r) {
            model.setData(model.index(r, 0), QStringLiteral("employee %1").arg(r));
            model.setData(model.index(r, 1), 1000.0 + r);
        }
        Grid grid;
        grid.resize(480, 300);
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        auto *salary = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(salary);
        salary->setEditorType(GridEditor::Numeric);
        if (refused)
            static_cast<GridNumericEditorRepository *>(salary->editorRepository())->setRange(0, 100);
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));

        // The saved view: the row being edited is out of it, or elsewhere in it.
        if (layout == QLatin1String("filter")) {
            auto *condition = new GridFilterGroupCondition(view->filter());
            condition->addValue(0, Qt::DisplayRole, QStringLiteral("employee 2"), GridFilterCondition::FilterNotEqual);
            view->filter()->setCondition(condition, false);
            view->filter()->setActive(true);
        } else {
            salary->setSortOrder(Orvane::SortDescending);
        }
        QBuffer saved;
        QVERIFY(saved.open(QIODevice::ReadWrite));
        QVERIFY(grid.saveLayoutToDevice(&saved));
        view->filter()->setActive(false);
        salary->setSortOrder(Orvane::SortNone);
        QCOMPARE(view->getRow(2).modelIndex(0).data().toString(), QStringLiteral("employee 2"));

        QVERIFY(view->setCellFocus(2, salary->index()));
        grid.gridViewport()->setFocus();
        QTest::keyClick(grid.gridViewport(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        auto *box = qobject_cast<QDoubleSpinBox *>(view->activeEditor()->getCellWidget());
        QVERIFY(box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4242"));
        QCOMPARE(box->value(), 4242.0);

        saved.seek(0);
        QVERIFY(grid.loadLayoutFromDevice(&saved));
        QVERIFY(!view->isEditing());
        QCOMPARE(errors, QStringList());
        QCOMPARE(model.index(2, 1).data().toDouble(), refused ? 1002.0 : 4242.0);
        for (int r = 0; r < 40; ++r) {
            if (r != 2)
                QCOMPARE(model.index(r, 1).data().toDouble(), 1000.0 + r);
        }
        // Enter on the focused cell afterwards edits the row it shows.
        const QModelIndex shown = view->focusedRow().modelIndex(1);
        QVERIFY(shown.isValid());
        QTest::keyClick(grid.gridViewport(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(shown.data().toDouble(), 77.0);
    }

    // Enter posts an edit whose record left the view, moved by the sort because of the value typed, sorted
    // away while the editor was open or scrolled away: the keyboard stays in the grid, on the record's
    // cell, scrolled into view, and does not go to the list beside the grid.
    void enterAfterTheRecordLeftTheView_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("moves");
        QTest::newRow("typed value, ascending, to the end")
            << QString() << int(Orvane::SortAscending) << 0 << QStringLiteral("99") << true;
        QTest::newRow("typed value, descending, to the end")
            << QString() << int(Orvane::SortDescending) << 1 << QStringLiteral("-5") << true;
        QTest::newRow("typed value, ascending, to the top")
            << QString() << int(Orvane::SortAscending) << 35 << QStringLiteral("-1") << true;
        QTest::newRow("typed value, ascending, in place")
            << QString() << int(Orvane::SortAscending) << 2 << QStringLiteral("2") << false;
        QTest::newRow("sorted while editing, to the end")
            << QStringLiteral("sort") << int(Orvane::SortDescending) << 0 << QStringLiteral("5") << true;
        QTest::newRow("sorted while editing, in place")
            << QStringLiteral("sort") << int(Orvane::SortAscending) << 1 << QStringLiteral("1") << false;
        QTest::newRow("scrolled away while editing")
            << QStringLiteral("scroll") << int(Orvane::SortNone) << 1 << QStringLiteral("7") << false;
    }

    void enterAfterTheRecordLeftTheView()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, order);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, moves);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("item"), QStringLiteral("qty")});
        for (int i = 0; i < 40; ++i) {
            model.appendRow({new QStandardItem(QStringLiteral("item%1").arg(i, 2, 10, QLatin1Char('0'))),
                             new QStandardItem});
            model.setData(model.index(i, 1), i);
        }
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        GridViewBase *view = grid->rootView();
        view->setModel(&model);
        layout->addWidget(grid);
        auto *list = new QListWidget;
        list->addItems({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")});
        layout->addWidget(list);
        window.resize(640, 320);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *qty = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(qty);
        if (meanwhile.isEmpty())
            qty->setSortOrder(Orvane::SortOrder(order));
        const bool reversed = meanwhile.isEmpty() && order == int(Orvane::SortDescending);
        const QPersistentModelIndex record = model.index(reversed ? 39 - row : row, 1);
        const GridRow shown = view->getRow(record);
        QVERIFY(shown.isValid());
        QVERIFY(view->setCellFocus(shown.rowIndex(), view->getColumnIndex(qty)));
        grid->gridViewport()->setFocus();
        QTest::keyClick(grid->gridViewport(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        QTRY_VERIFY(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        if (meanwhile == QLatin1String("sort")) {
            qty->setSortOrder(Orvane::SortOrder(order));
        } else if (meanwhile == QLatin1String("scroll")) {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            view->layout()->updateLayout();
            QVERIFY(!view->isRowShowing(view->getRow(record)));
        }
        QVERIFY(view->isEditing());
        // The release goes where the keyboard is by then, as the platform sends it.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!view->isEditing());
        QCOMPARE(record.data(Qt::EditRole).toInt(), typed.toInt());
        // The sort moved the record as the row says.
        const int now = view->getRow(record).rowIndex();
        QVERIFY2((now != shown.rowIndex()) == moves, qPrintable(QString::number(now)));
        // The keyboard is the grid's, on the record's cell, which is in view.
        const auto inGrid = [grid] {
            QWidget *w = QApplication::focusWidget();
            return w && (w == grid || grid->isAncestorOf(w));
        };
        QTRY_VERIFY(inGrid());
        QCOMPARE(view->focusedRow().modelIndex(1), QModelIndex(record));
        QCOMPARE(view->focusedColumnIndex(), view->getColumnIndex(qty));
        view->layout()->updateLayout();
        QVERIFY(view->isRowShowing(view->focusedRow()));
        // The next key edits that record.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        QCOMPARE(view->focusedRow().modelIndex(1), QModelIndex(record));
        QVERIFY(inGrid());
        view->hideEditor();
    }

    // The new-item row is the record the view added, and no other: when that
    // record goes, the view leaves new-row mode and a later insertion stays.
    void newRowWhoseRecordGoes_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("removed") << false;
        QTest::newRow("model cleared") << true;
    }

    void newRowWhoseRecordGoes()
    {
        QFETCH(bool, reset);
        Fixture f(5, 2);
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(4, 0));
        QVERIFY(f.view->showNewRowEditor());
        QVERIFY(f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 6);
        if (reset) {
            f.model->clear();
            f.model->setColumnCount(2);
        } else {
            QVERIFY(f.model->removeRow(5));
        }
        QVERIFY(!f.view->isNewRowEditing());
        QVERIFY(!f.view->modelController()->newRowModelIndex().isValid());
        // Someone else adds a record: it is the application's.
        const int at = f.model->rowCount();
        f.model->insertRow(at);
        f.model->setData(f.model->index(at, 0), QStringLiteral("REAL"));
        QVERIFY(!f.view->isNewRowEditing());
        const int focusRow = reset ? 0 : 1;
        if (f.view->getRowCount() > 0)
            f.view->setCellFocus(focusRow, 0);
        f.view->closeNewRowEditor();
        f.view->hideNewRowEditor();
        QCOMPARE(f.model->index(at, 0).data().toString(), QStringLiteral("REAL"));
        QCOMPARE(f.model->rowCount(), at + 1);
    }
};

QTEST_MAIN(tst_GridViewFocus)
#include "tst_gridviewfocus.moc"
