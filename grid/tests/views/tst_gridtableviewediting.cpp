/*
 * Drives a table view through cell edits, mouse clicks and key presses, and checks both what the
 * view reports and what lands in the model. Most tests build a Fixture, which owns a filled model
 * and a shown grid, then wait for the window to be exposed, because clicks are aimed at rectangles
 * the grid reports for its laid-out cells and headers. The tests then act on the open editor or
 * change the model beneath it, paint the grid, and compare the editing state, focus and cell
 * texts. Slots ending in _data supply the rows for the slot of the same name, which runs once per
 * row with a new fixture or grid.
 */
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditoreventargs.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridnumericeditor.h"
#include "gridviewoptions.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <QtTest/QTest>

#include <functional>

// A model whose setData can be made to fail.
class RefusingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Off by default, so a test can fill the model first and turn refusal on just before the write
    // it wants to fail.
    bool refuse = false;
    // While refuse is set, the && stops before the base class is called: the stored value stays as
    // it was and the caller gets false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        return !refuse && QStandardItemModel::setData(index, value, role);
    }
};

// Editing a table view while the application changes the model, the columns or
// the view from the view's own signals.
class tst_GridTableViewEditing : public QObject
{
    Q_OBJECT

private:
    // A filled model and a shown grid with a table view over it. Row arguments given to edit() are
    // view rows, while rowsHolding() answers in model rows; the two differ once the view is
    // grouped.
    struct Fixture
    {
        // Held here because the view gets a bare pointer. Tests may reset this early to destroy
        // the model under a live view, after which members that read model must not be called.
        std::unique_ptr<RefusingModel> model;
        std::unique_ptr<Grid> grid;
        // Belongs to the grid and is valid only as long as the grid is.
        GridTableView *view = nullptr;
        explicit Fixture(int rows = 10, int columns = 3)
            : model(std::make_unique<RefusingModel>(rows, columns)), grid(std::make_unique<Grid>())
        {
            // Gives each cell its own text, so a value found in the wrong place can be traced: row
            // 3 holds "id3", "r3c1" and "r3c2".
            for (int r = 0; r < rows; ++r) {
                model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r));
                for (int c = 1; c < columns; ++c)
                    model->setData(model->index(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
            }
            grid->resize(640, 400);
            // Must come before rootView() is read, since the cast below relies on the root view
            // being a table view.
            grid->setViewType(Grid::TableView);
            view = static_cast<GridTableView *>(grid->rootView());
            view->setModel(model.get());
            grid->show();
        }
        // The view goes before the model it points to. Declaring grid after model gives the same
        // order.
        ~Fixture() { grid.reset(); }
        QWidget *viewport() const { return grid->viewport(); }
        QLineEdit *lineEdit() const
        {
            // Null both when no editor is open and when the editor's widget is something other
            // than a line edit, so callers check the result.
            GridEditor *editor = view->activeEditor();
            return editor ? qobject_cast<QLineEdit *>(editor->getCellWidget()) : nullptr;
        }
        // Opens the editor on the grid row, types text into it; false when any step fails.
        bool edit(int rowIndex, int column, const QString &text)
        {
            if (!view->setCellFocus(rowIndex, column) || !view->showEditor())
                return false;
            QLineEdit *edit = lineEdit();
            if (!edit)
                return false;
            // With the old text selected, the first key replaces it: the cell ends up with just
            // the typed text, not "r3c1typed".
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return view->isModified();
        }
        // Scans the whole column for an exact match, so a value written to a wrong row, or to two
        // rows, shows up as well as a missing one.
        QList<int> rowsHolding(int column, const QString &text) const
        {
            QList<int> rows;
            for (int r = 0; r < model->rowCount(); ++r) {
                if (model->index(r, column).data().toString() == text)
                    rows << r;
            }
            return rows;
        }
        // Searches the areas the grid currently reports and returns the first non-empty match. The
        // result is a null rectangle when the cell is not laid out, which tests use both to wait
        // for a cell and to see that it has scrolled away.
        QRect hitRect(GridHitInfo::Info info, int row, int column) const
        {
            const QList<GridHitInfo> all = grid->hitInfoAll();
            for (const GridHitInfo &hit : all) {
                if (hit.info() == info && hit.cell().rowIndex() == row && hit.columnIndex() == column
                    && !hit.rect().isEmpty())
                    return hit.rect();
            }
            return QRect();
        }
        QRect cellRect(int row, int column) const { return hitRect(GridHitInfo::Cell, row, column); }
        // Headers belong to no row, hence row -1.
        QRect headerRect(int column) const { return hitRect(GridHitInfo::ColumnHeader, -1, column); }
    };

    // Delivers the event synchronously, so the view's handlers, and the slots directly connected
    // to its signals, have run when this returns.
    static void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos)
    {
        const QPointF global = widget->mapToGlobal(QPointF(pos));
        // The buttons argument is the state after the event: on release the left button is no
        // longer held, although it is still the button that caused the event.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void click(QWidget *widget, const QPoint &pos)
    {
        QTest::mouseMove(widget, pos);
        sendMouse(widget, QEvent::MouseButtonPress, pos);
        sendMouse(widget, QEvent::MouseButtonRelease, pos);
    }
    // Sends press, release, double-click, release, the order in which Qt reports a real double
    // click. The view therefore sees a complete single click first.
    static void doubleClick(QWidget *widget, const QPoint &pos)
    {
        click(widget, pos);
        sendMouse(widget, QEvent::MouseButtonDblClick, pos);
        sendMouse(widget, QEvent::MouseButtonRelease, pos);
    }

private Q_SLOTS:
    // Runs after each data row, so a hint raised by one test cannot still be showing in the next.
    void cleanup() { QToolTip::hideText(); }

    // A number column chosen from its first value: one whose first value is
    // an integer shows whole numbers as integers, and a later double with a
    // fraction with it, up to two places; decimals the application set are
    // kept as set. An editor opened on such a value and left leaves it as it is.
    void automaticNumberColumnShowsFractions_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<int>("decimals"); // -1: as the library chose
        QTest::addColumn<QStringList>("shown");
        // The column's values after the first: 12.754, 3.5, 7.0, -0.5, 40.
        QTest::newRow("integers first") << QVariant(12) << -1
                                        << QStringList({"12", "12.75", "3.5", "7", "-0.5", "40"});
        // Zero decimals set by the application differs from zero chosen automatically: 12.754
        // becomes "13" here but "12.75" above. Halves round away from zero, 3.5 to "4" and -0.5 to
        // "-1".
        QTest::newRow("integers first, no decimals set")
            << QVariant(12) << 0 << QStringList({"12", "13", "4", "7", "-1", "40"});
        // Set decimals pad the doubles, 3.5 to "3.500", while the integers 12 and 40 stay without
        // a fraction.
        QTest::newRow("integers first, three set")
            << QVariant(12) << 3 << QStringList({"12", "12.754", "3.500", "7.000", "-0.500", "40"});
        // The padding follows each value's own type: the double 7.0 shows as "7.00", the integer
        // 40 in the same column as "40".
        QTest::newRow("doubles first") << QVariant(12.0) << -1
                                       << QStringList({"12.00", "12.75", "3.50", "7.00", "-0.50", "40"});
    }

    void automaticNumberColumnShowsFractions()
    {
        QFETCH(QVariant, first);
        QFETCH(int, decimals);
        QFETCH(QStringList, shown);
        // The expected texts use a decimal point, so the default locale is fixed before the grid
        // makes any.
        QLocale::setDefault(QLocale::c());
        QStandardItemModel model(6, 1);
        model.setHorizontalHeaderLabels({QStringLiteral("Weight")});
        const QVariantList values = {first, 12.754, 3.5, 7.0, -0.5, 40};
        for (int r = 0; r < values.size(); ++r)
            model.setData(model.index(r, 0), values.at(r));
        Grid grid;
        grid.resize(400, 300);
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
        GridEditorRepository *repository = column->editorRepository();
        auto *numbers = qobject_cast<GridNumericEditorRepository *>(repository);
        QVERIFY(numbers);
        // An integer first value reports 0 decimals even though fractions are still shown, so the
        // getter alone does not tell what the column will print.
        QCOMPARE(numbers->decimals(), first.userType() == QMetaType::Int ? 0 : 2);
        // Calling the setter with 0 is not a no-op, even where the getter already says 0: it marks
        // the decimals as chosen by the application.
        if (decimals >= 0)
            numbers->setDecimals(decimals);
        QStringList texts;
        for (int r = 0; r < values.size(); ++r)
            texts << repository->valueToText(view->getRow(r).modelIndex(0).data());
        QCOMPARE(texts, shown);

        // Enter opens the editor on 12.754, Enter leaves it: the value stays.
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QWidget *viewport = grid.gridViewport();
        viewport->setFocus();
        QVERIFY(view->setCellFocus(1, 0));
        QTest::keyClick(viewport, Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        // The key goes to whatever has the focus, as the open editor takes it from the viewport.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        // The editor may show a shortened number such as "12.75" or "13", but leaving it untouched
        // must not write that rounded value back.
        QCOMPARE(model.data(model.index(1, 0)), QVariant(12.754));
    }

    // An open edit is written to the row it was opened on, wherever that row
    // went; a row that left the model takes the edit with it, one a collapse
    // hides gets it as the group closes.
    void editPostsToTheEditingRow_data()
    {
        QTest::addColumn<int>("change");
        // Model rows that must hold the typed text afterwards; an empty list means the edit was
        // dropped and no other row received it.
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("edited row removed") << 0 << QList<int>();
        // Removes rows 2 to 5, which include the edited row 3.
        QTest::newRow("rows around it removed") << 1 << QList<int>();
        QTest::newRow("all rows removed") << 2 << QList<int>();
        QTest::newRow("all rows removed, new ones added") << 3 << QList<int>();
        // The insertion pushes the edited row from 3 to 4, and the text must follow it there.
        QTest::newRow("row inserted above") << 4 << QList<int>({4});
        QTest::newRow("row removed above") << 5 << QList<int>({2});
        QTest::newRow("groups collapsed") << 6 << QList<int>({3});
        QTest::newRow("nothing changed") << 7 << QList<int>({3});
    }
    void editPostsToTheEditingRow()
    {
        QFETCH(int, change);
        QFETCH(QList<int>, written);
        Fixture f;
        // Column 2 gets just two values, g0 and g1, so grouping by it later puts several rows in
        // each group.
        for (int r = 0; r < f.model->rowCount(); ++r)
            f.model->setData(f.model->index(r, 2), QStringLiteral("g%1").arg(r % 2));
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        int rowIndex = 3;
        // Group rows take up view rows of their own, so the view row of model row 3 has to be
        // looked up after grouping and expanding.
        if (change == 6) {
            f.view->setColumnGroupIndex(f.view->getColumn(2), 0, false, false);
            f.view->modelController()->expandAllGroup();
            rowIndex = f.view->modelController()->getGridRowByModelIndex(f.model->index(3, 0)).rowIndex();
            QVERIFY(rowIndex > 0);
        }
        QVERIFY(f.edit(rowIndex, 1, QStringLiteral("typed")));
        // Kept to check that the same widget survives the change. It may be dangling afterwards,
        // so it is compared with the live editor before a key is sent to it.
        QLineEdit *edit = f.lineEdit();
        switch (change) {
        case 0: f.model->removeRow(3); break;
        case 1: f.model->removeRows(2, 4); break;
        case 2: f.model->setRowCount(0); break;
        // The new rows include a row 3 again, but it is not the edited one, so the text must not
        // appear in it.
        case 3:
            f.model->setRowCount(0);
            f.model->setRowCount(5);
            break;
        case 4: f.model->insertRow(0); break;
        case 5: f.model->removeRow(0); break;
        case 6: f.view->modelController()->collapseAllGroup(); break;
        default: break;
        }
        // Paints the view over the changed model before the edit is finished, so stale rows would
        // be met here.
        f.grid->grab();
        // Some changes close the editor by themselves; where it is still open, Enter posts the
        // text.
        if (f.view->isEditing()) {
            QCOMPARE(f.lineEdit(), edit);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QVERIFY(!f.view->isEditing());
        QCOMPARE(f.rowsHolding(1, QStringLiteral("typed")), written);
        // Checks that posting neither added nor removed a row: from 10 rows, one removed leaves 9,
        // four removed leave 6, and one inserted gives 11.
        if (change != 2 && change != 3)
            QCOMPARE(f.model->rowCount(), change == 0 || change == 5 ? 9 : change == 1 ? 6 : change == 4 ? 11 : 10);
    }

    // Application code run from the view's signals changes the model or the
    // columns under the code that emitted them.
    void signalHandlersChangeTheModel_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("action");
        QTest::newRow("columnClicked removes the column") << "columnClicked" << "removeColumn";
        QTest::newRow("sortingChanged sets another model") << "sortingChanged" << "setModel";
        QTest::newRow("sortingChanged clears the model") << "sortingChanged" << "clear";
        QTest::newRow("cellClicked clears the model") << "cellClicked" << "clear";
        QTest::newRow("cellClicked deletes the model") << "cellClicked" << "delete";
        QTest::newRow("cellClicked removes the column") << "cellClicked" << "removeColumn";
        QTest::newRow("rowClicked clears the model") << "rowClicked" << "clear";
        QTest::newRow("rowClicked deletes the model") << "rowClicked" << "delete";
        QTest::newRow("rowClicked removes the column") << "rowClicked" << "removeColumn";
        QTest::newRow("editorStarted removes the column") << "editorStarted" << "removeColumn";
        QTest::newRow("editorPosting deletes the model") << "editorPosting" << "delete";
        QTest::newRow("editorValidating clears the model") << "editorValidating" << "clear";
    }
    void signalHandlersChangeTheModel()
    {
        QFETCH(QString, signal);
        QFETCH(QString, action);
        Fixture f;
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        auto other = makeModel(4, 2);
        int runs = 0;
        GridTableView *view = f.view;
        Fixture *fixture = &f;
        QStandardItemModel *replacement = other.get();
        auto act = [&runs, view, fixture, replacement, action] {
            // The action can raise the same signal again. It is carried out only the first time,
            // but later runs are still counted, so the check for exactly one run below catches a
            // repeated signal.
            if (++runs != 1)
                return;
            // Each action happens inside the emitting code, which has yet to return. The last
            // branch, "delete", destroys the model while the view is still using it.
            if (action == QLatin1String("removeColumn"))
                view->removeColumn(1);
            else if (action == QLatin1String("setModel"))
                view->setModel(replacement);
            else if (action == QLatin1String("clear"))
                fixture->model->clear();
            else
                fixture->model.reset();
        };
        if (signal == QLatin1String("columnClicked"))
            connect(view, &GridViewBase::columnClicked, this, act);
        else if (signal == QLatin1String("sortingChanged"))
            connect(view, &GridViewBase::sortingChanged, this, act);
        else if (signal == QLatin1String("cellClicked"))
            connect(view, &GridViewBase::cellClicked, this, act);
        else if (signal == QLatin1String("rowClicked"))
            connect(view, &GridViewBase::rowClicked, this, act);
        else if (signal == QLatin1String("editorStarted"))
            connect(view, &GridViewBase::editorStarted, this, act);
        else if (signal == QLatin1String("editorPosting"))
            connect(view, &GridViewBase::editorPosting, this, act);
        else if (signal == QLatin1String("editorValidating"))
            connect(view, &GridViewBase::editorValidating, this, [act](EditorValidationEventArgs *args) {
                // The arguments are written to after the model has been cleared, so they have to
                // stay valid through that change.
                act();
                args->setHandled(true);
            });

        // One header click serves both signals, since clicking a header also sorts by its column.
        if (signal == QLatin1String("columnClicked") || signal == QLatin1String("sortingChanged")) {
            QTRY_VERIFY(f.headerRect(1).isValid());
            click(f.viewport(), f.headerRect(1).center());
        } else if (signal == QLatin1String("cellClicked") || signal == QLatin1String("rowClicked")) {
            QTRY_VERIFY(f.cellRect(2, 1).isValid());
            click(f.viewport(), f.cellRect(2, 1).center());
        } else if (signal == QLatin1String("editorStarted")) {
            QTRY_VERIFY(f.cellRect(2, 1).isValid());
            doubleClick(f.viewport(), f.cellRect(2, 1).center());
        } else {
            GridColumn *column = qobject_cast<GridColumn *>(view->getColumn(1));
            QVERIFY(column && column->editorRepository());
            // Set before the editor opens. The edit must then be open and modified, so that
            // closeEditor() has a value to validate and post.
            column->editorRepository()->setValidationEnabled(true);
            column->editorRepository()->setValidateOnEnter(true);
            QVERIFY(f.edit(2, 1, QStringLiteral("typed")));
            view->closeEditor();
        }
        QCOMPARE(runs, 1);
        QVERIFY(!view->isEditing());
        // The view goes on working with what the handler left.
        f.grid->grab();
        // Painted once before queued events are handled and once after, so the view must cope both
        // right after the change and once deferred work has run.
        QCoreApplication::processEvents();
        f.grid->grab();
        if (action == QLatin1String("removeColumn")) {
            QCOMPARE(view->getColumnCount(), 2);
            QCOMPARE(view->getRowCount(), 10);
        } else if (action == QLatin1String("setModel")) {
            QCOMPARE(view->model(), replacement);
            QCOMPARE(view->getRowCount(), 4);
        } else {
            // A cleared model and a deleted one look the same from outside: the view has no rows.
            QCOMPARE(view->getRowCount(), 0);
        }
    }

    // With the policy that opens the editor on a key and hands the key on, the
    // key is the editor's first input.
    void keyThatOpensTheEditorIsTyped()
    {
        Fixture f;
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        auto *column = qobject_cast<GridColumn *>(f.view->getColumn(1));
        QVERIFY(column && column->editorRepository());
        column->editorRepository()->setEditorActivationPolicy(GridEditor::ActivateByKeyPress_WithEating);
        QVERIFY(f.view->setCellFocus(2, 1));
        f.grid->setFocus();
        // Sent to the viewport, not to an editor, as none is open yet. The editor must be open by
        // the time the call returns.
        QTest::keyClick(f.viewport(), 'Q');
        QVERIFY(f.view->isEditing());
        QLineEdit *edit = f.lineEdit();
        QVERIFY(edit);
        // Once, replacing the text when the editor selects it on entry, else after it.
        const QString typed = edit->text();
        // A lost key would leave "r2c1" and one delivered twice would give "QQ" or "r2c1QQ"; all
        // of these fail.
        QVERIFY2(typed == QLatin1String("Q") || typed == QLatin1String("r2c1Q"), qPrintable(typed));
        QTest::keyClicks(edit, QStringLiteral("ed"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!f.view->isEditing());
        QCOMPARE(f.model->index(2, 1).data().toString(), typed + QStringLiteral("ed"));
    }

    // Scrolled out of view, the edited row still takes Enter and Escape, and
    // the keys typed meanwhile.
    void editedRowScrolledAway_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("enter posts") << int(Qt::Key_Return) << "r1c1 typed";
        QTest::newRow("escape cancels") << int(Qt::Key_Escape) << "r1c1";
    }
    void editedRowScrolledAway()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        Fixture f(300, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(f.view->showEditor());
        QLineEdit *edit = f.lineEdit();
        QVERIFY(edit);
        // Moves the cursor to the end and drops a selection made on entry, so typing adds to
        // "r1c1" instead of replacing it.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(" ty"));
        QScrollBar *bar = f.grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        // A null rectangle means the cell is no longer laid out, so the keys that follow really
        // reach an edit whose row is out of view.
        QTRY_VERIFY(f.cellRect(1, 1).isNull());
        f.grid->grab();
        QVERIFY(f.view->isEditing());
        // Types where a user's keys would go, whichever widget has the focus after scrolling. The
        // text " ty" typed earlier and "ped" typed now must join into "r1c1 typed".
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        QTest::keyClicks(focus, QStringLiteral("ped"));
        QTest::keyClick(focus, Qt::Key(key));
        QVERIFY(!f.view->isEditing());
        QCOMPARE(f.model->index(1, 1).data().toString(), expected);
    }

    // A model that refuses the value keeps the editor open and says so.
    void refusedValueShowsAHint()
    {
        Fixture f;
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.model->refuse = true;
        QVERIFY(f.edit(2, 1, QStringLiteral("typed")));
        // A failed post is reported as false, and the editor keeps the typed text instead of
        // dropping it.
        QVERIFY(!f.view->closeEditor());
        QVERIFY(f.view->isEditing());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Can't set value to model."));
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("r2c1"));
        // Nothing is typed again: once the model accepts values, closing the same editor posts the
        // text it kept.
        f.model->refuse = false;
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("typed"));
    }

    // A click below the last row keeps the focused row unless the options let it go.
    void clickBelowTheRows_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("focused row kept") << true;
        QTest::newRow("focus cleared") << false;
    }
    void clickBelowTheRows()
    {
        QFETCH(bool, keep);
        // Three rows leave free space under the last one, which the click needs.
        Fixture f(3, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setKeepFocusedRow(keep);
        QVERIFY(f.view->setCellFocus(1, 1));
        QTRY_VERIFY(f.cellRect(2, 1).isValid());
        const QRect last = f.cellRect(2, 1);
        const QPoint below(last.center().x(), last.bottom() + 40);
        QVERIFY(below.y() < f.viewport()->height());
        // Makes sure the point lies in the empty part of the rows area, so the click cannot land
        // on a row.
        QCOMPARE(int(f.grid->hitInfo(below).info()), int(GridHitInfo::RowsArea));
        click(f.viewport(), below);
        QCOMPARE(f.view->focusedRowIndex(), keep ? 1 : -1);
        // Clearing the focus from code obeys the same option: row -1 is refused while the focused
        // row is kept and accepted otherwise, even when nothing is focused any more.
        QCOMPARE(f.view->setCellFocus(-1, 1), !keep);
        QCOMPARE(f.view->focusedRowIndex(), keep ? 1 : -1);
    }
};

QTEST_MAIN(tst_GridTableViewEditing)
#include "tst_gridtableviewediting.moc"
