// The focus, selection and scrolling of a view as the application drives them:
// the published call forms, Ctrl+Space, the editor on a row scrolled away,
// the focus when a column goes, the new-item row when its record goes, and
// an open edit when the focus leaves the grid.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditoreventargs.h"
#include "gridmodelcontroller.h"
#include "gridrowslayoutengine.h"
#include "gridselection.h"
#include "gridviewprimitivebase.h"

#include <QtWidgets/QDialog>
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

} // namespace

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
