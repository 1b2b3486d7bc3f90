/*
 * Tests the editing flow of a grid view and its new-item row: posting and validating cell values,
 * opening the row, leaving it and going on from one new record to the next. Two fixtures carry the
 * work: Fixture drives the view mostly through its own methods over a model that stores upper
 * case, while StockWindow puts the grid in a main window and sends keys to whatever has the focus.
 * The new record is a real row of the source model while its editor row is open, so the tests
 * check the model's row count and contents along with the view's state. Where a test has a twin
 * ending in _data, Qt Test runs it once for each row of that table.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditoreventargs.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodeldatabinding.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridviewoptions.h"
#include "gridviewport.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolTip>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// A model that stores text in upper case, as a model with its own rules would.
class UpperModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The stored value differs from the typed one, "abc" becomes "ABC", so a test can tell a value
    // read back from the model from text merely left in the editor. Values that are not strings go
    // through unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (value.userType() == QMetaType::QString)
            return QStandardItemModel::setData(index, value.toString().toUpper(), role);
        return QStandardItemModel::setData(index, value, role);
    }
};

// A stock list as an application keeps it: the name, the quantity and the
// shelf of each item. The first column may be the model's to fill (not
// editable), and submit() may fail, as a database's does.
class StockModel : public QStandardItemModel
{
public:
    StockModel()
        : QStandardItemModel(0, 3)
    {
        setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("qty"), QStringLiteral("shelf")});
    }
    // The flag is read on each call and setting it emits no signal, so a test sets it before it
    // opens the new row. The whole && chain is the condition of the ?: operator, so an invalid
    // index or another column keeps the base flags.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags flags = QStandardItemModel::flags(index);
        return index.isValid() && index.column() == 0 && firstReadOnly ? flags & ~Qt::ItemIsEditable : flags;
    }
    // A refusal short-circuits before the base class is called. It does not undo cells already
    // set, so a record whose submit fails still shows up in records().
    bool submit() override { return !refuseSubmit && QStandardItemModel::submit(); }
    // One string per row in model order, with the fields joined by a bar. Empty cells keep their
    // place: a record with nothing in it reads "||", and one with only its first two fields filled
    // reads "Apples|3|".
    QStringList records() const
    {
        QStringList lines;
        for (int r = 0; r < rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < columnCount(); ++c)
                values << index(r, c).data(Qt::EditRole).toString();
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }
    bool firstReadOnly = false;
    bool refuseSubmit = false;
};

// A main window with File › New on Ctrl+N, which starts a record in the
// grid's new-item row, over a stock list; typing opens the cell editors, as
// the README sets it up.
struct StockWindow
{
    // Declared before the window so that it outlives it: members are destroyed in reverse order,
    // and the window deletes the grid, its central widget, while the model still exists.
    StockModel model;
    QMainWindow window;
    Grid *grid = new Grid;
    QAction *newAction = nullptr;
    QStringList errors;
    int clicked = 0;
    QList<bool> newAnswers;

    // Builds everything but shows nothing, so that a test can still change columns and
    // repositories before it calls show(). With two rows the list starts as "old0|1|Z0" and
    // "old1|2|Z1".
    StockWindow(Orvane::ItemPosition place, int rows)
    {
        for (int r = 0; r < rows; ++r) {
            model.appendRow({new QStandardItem(QStringLiteral("old%1").arg(r)), new QStandardItem,
                             new QStandardItem(QStringLiteral("Z%1").arg(r))});
            model.setData(model.index(r, 1), QString::number(r + 1));
        }
        grid->setViewType(Grid::TableView);
        view()->setModel(&model);
        view()->options().setNewRowPlace(place);
        // Descriptions are kept in the order they arrive, so a test can compare the exact list, or
        // check that it stayed empty.
        QObject::connect(view(), &GridViewBase::error, view(), [this](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        // Connected here, ahead of any handler a test adds. Qt calls slots in the order of
        // connection, so such a handler sees a count that already includes the current click.
        QObject::connect(view(), &GridViewBase::newRowEditorClicked, view(), [this](NewRowEventArgs *) { ++clicked; });
        for (int c = 0; c < 3; ++c) {
            auto *column = qobject_cast<GridColumn *>(view()->getColumnByModelColumn(c));
            GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
            // The key flags are added to the policy the repository already has, so its other ways
            // to open an editor stay.
            if (repository)
                repository->setEditorActivationPolicy(repository->editorActivationPolicy()
                                                      | GridEditor::ActivateByKeyPress_WithEating
                                                      | GridEditor::ActivateByKeyPress_F2);
        }
        QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
        newAction = file->addAction(QStringLiteral("&New"));
        newAction->setShortcut(QKeySequence::New);
        // The answers are recorded as well as the calls: a shortcut that never reached the action
        // leaves the list short, and a refused row leaves a false in it.
        QObject::connect(newAction, &QAction::triggered, view(),
                         [this] { newAnswers << view()->showNewRowEditor(); });
        // The window takes ownership of the grid here, which is why nothing else in the struct
        // deletes it.
        window.setCentralWidget(grid);
        window.resize(520, 360);
    }
    // The shortcut and the application's focus widget both depend on an active window, so a window
    // that does not become active gives false and the test stops there. The viewport then gets the
    // focus, so that the first key goes to the grid.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->gridViewport()->setFocus();
        return true;
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridColumn *column(int modelColumn) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(modelColumn));
    }
    // Looked up again for each key, because the focus moves between the viewport and a cell editor
    // as editors open and close. The viewport is the fallback when no widget has the focus.
    QWidget *keyboard() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : grid->gridViewport();
    }
    // Descendants count as well as the grid itself, so the focus may be on the viewport or in an
    // editor widget inside the grid.
    bool keyboardInGrid() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(keyboard(), Qt::Key(key), modifiers);
    }
    // Key by key to where the keyboard is, as the platform sends them: the first key may open an editor.
    void type(const QString &text) const
    {
        // Sending the whole text in one call would deliver it all to the widget focused at the
        // start. For "Apples" the "A" may go to the viewport and open an editor, and the rest must
        // then go to that editor.
        for (const QChar c : text)
            QTest::keyClicks(keyboard(), QString(c));
    }
    // Whether the focus is on the open new-item row, in the column of the model column given.
    bool onNewRow(int modelColumn) const
    {
        // The row is compared by its model index, which does not depend on where the row is shown.
        // The column is translated from model column to view index, so the check also holds after
        // columns have been moved.
        return view()->isNewRowEditing()
               && view()->focusedRow().modelIndex(0) == view()->modelController()->newRowModelIndex()
               && view()->focusedColumnIndex() == view()->getColumnIndex(column(modelColumn));
    }
};

} // namespace

// The editing flow of a view: posting, reading back, validating and the new-item row.
class tst_GridViewNewRow : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        std::unique_ptr<UpperModel> model;
        std::unique_ptr<Grid> grid;
        GridTableView *view = nullptr;
        // The initial values pass through the model's own setData(), so "id1" is stored as "ID1"
        // and tests compare with the upper-case text. The grid is shown here, but waiting for its
        // exposure is left to the test.
        explicit Fixture(int rows = 5)
            : model(std::make_unique<UpperModel>(rows, 2)), grid(std::make_unique<Grid>())
        {
            for (int r = 0; r < rows; ++r) {
                model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r));
                model->setData(model->index(r, 1), QStringLiteral("v%1").arg(r));
            }
            grid->resize(500, 300);
            grid->setViewType(Grid::TableView);
            view = static_cast<GridTableView *>(grid->rootView());
            view->setModel(model.get());
            grid->show();
        }
        // The grid must be deleted while the model it shows still exists.
        ~Fixture() { grid.reset(); }
        // Null both when no editor is open and when the editor's widget is not a line edit.
        QLineEdit *lineEdit() const
        {
            GridEditor *editor = view->activeEditor();
            return editor ? qobject_cast<QLineEdit *>(editor->getCellWidget()) : nullptr;
        }
        // Opens the editor on the focused cell, replaces its text and leaves it open with the
        // value not yet posted. The caller then posts it, closes the editor or moves the focus.
        // False means that there was no line edit to type into, or that the view did not notice a
        // change.
        bool type(const QString &text)
        {
            if (!view->showEditor())
                return false;
            QLineEdit *edit = lineEdit();
            if (!edit)
                return false;
            // With the old text selected the first key replaces it; otherwise the new text could
            // be joined to it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return view->isModified();
        }
    };

private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row. A tooltip belongs to
    // the application rather than to a fixture, so it could otherwise last into the next test.
    void cleanup() { QToolTip::hideText(); }

    void handledPostingStillWrites()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        int posting = 0;
        connect(f.view, &GridViewBase::editorPosting, this, [&posting](EditorEventArgs *args) {
            ++posting;
            // Marking the event as handled does not cancel the write. The handler stores nothing
            // itself, yet closing the editor still turns "V1" into "NEW", with the signal sent
            // once.
            args->setHandled(true);
        });
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(f.type(QStringLiteral("new")));
        QVERIFY(f.view->closeEditor());
        QCOMPARE(posting, 1);
        QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("NEW"));
    }

    void postReadsTheStoredValueBack()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(f.view->setCellFocus(2, 1));
        QVERIFY(f.type(QStringLiteral("abc")));
        // Posting writes the value but keeps the editor open. The editor then shows "ABC", as the
        // model stored it, and not the "abc" that was typed.
        QVERIFY(f.view->postEditor());
        QVERIFY(f.view->isEditing());
        QCOMPARE(f.lineEdit()->text(), QStringLiteral("ABC"));
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("ABC"));
    }

    void validateEditorNeedsAnEditor()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        // Without an open editor there is nothing to validate, and the answer is false rather than
        // true. An open editor with an unchanged value passes.
        QVERIFY(!f.view->validateEditor());
        QVERIFY(f.view->setCellFocus(0, 1));
        QVERIFY(f.view->showEditor());
        QVERIFY(f.view->validateEditor());
    }

    void noNewRowPlaceNoNewRow()
    {
        Fixture f;
        QSignalSpy clicked(f.view, &GridViewBase::newRowEditorClicked);
        QCOMPARE(int(f.view->options().newRowPlace()), int(Orvane::NoPosition));
        // Without a place for the row the request is turned down before anything happens: no click
        // is signalled and the model keeps its five rows. Closing still answers true, since no
        // open row stands in the way.
        QVERIFY(!f.view->showNewRowEditor());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(f.model->rowCount(), 5);
        QVERIFY(f.view->closeNewRowEditor());
    }

    void downOnTheLastRowOpensTheNewRow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
    }

    void downOnTheLastRowOpensTheNewRow()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        // Row 4 is the last of the five, so Down has no row below it to move to. Only the plain
        // key then opens the new row; with Shift or Ctrl the model stays at five rows.
        QVERIFY(f.view->setCellFocus(4, 0));
        QSignalSpy clicked(f.view, &GridViewBase::newRowEditorClicked);
        f.view->navigateDown(Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.view->isNewRowEditing(), opens);
        QCOMPARE(clicked.count(), opens ? 1 : 0);
        QCOMPARE(f.model->rowCount(), opens ? 6 : 5);
        if (opens)
            QCOMPARE(f.view->focusedRow().modelIndex(0), f.view->modelController()->newRowModelIndex());
    }

    void untouchedNewRowIsRemoved()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(4, 0));
        QVERIFY(f.view->showNewRowEditor());
        // The record is inserted when the row opens and not when it is submitted, so the count
        // goes from 5 to 6 at once. Leaving the row without a change must take it out again.
        QCOMPARE(f.model->rowCount(), 6);
        // Up leaves the new-item row at the bottom.
        f.view->navigateUp(Qt::NoModifier);
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 5);
        // So does a click elsewhere.
        QVERIFY(f.view->showNewRowEditor());
        QCOMPARE(f.model->rowCount(), 6);
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 5);
        // The focus must stay on the row asked for even though a row was removed on the way to it.
        QCOMPARE(f.view->focusedRow().modelIndex(0).data().toString(), QStringLiteral("ID1"));
    }

    void filledNewRowIsKept()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(0, 0));
        QVERIFY(f.view->showNewRowEditor());
        // Opening the row moved the focus there, so the focused index is the new row's, and it can
        // be used to move to another column of the same record.
        const int newRow = f.view->focusedRowIndex();
        QVERIFY(f.view->setCellFocus(newRow, 1));
        QVERIFY(f.type(QStringLiteral("added")));
        // Moving the focus away posts the open editor and submits the row. The record was changed,
        // so it stays as model row 5, after rows 0 to 4.
        QVERIFY(f.view->setCellFocus(0, 1));
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 6);
        QCOMPARE(f.model->index(5, 1).data().toString(), QStringLiteral("ADDED"));
    }

    // A click on the row that shows the new record among the other rows leaves the new-item row, although
    // it focuses the same record; a click inside the new-item row keeps it.
    void pressOnTheNewRecordsOtherRowLeavesTheNewRow_data()
    {
        QTest::addColumn<bool>("inNewRowItem");
        QTest::newRow("other row of the record") << false;
        QTest::newRow("new-item row") << true;
    }

    void pressOnTheNewRecordsOtherRowLeavesTheNewRow()
    {
        QFETCH(bool, inNewRowItem);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtBeginning);
        QVERIFY(f.view->setCellFocus(0, 0));
        QVERIFY(f.view->showNewRowEditor());
        const int newRow = f.view->focusedRowIndex();
        QCOMPARE(f.model->rowCount(), 6);
        // The new row has just been added, so the layout is brought up to date before its items
        // are looked up and their cells are measured.
        f.view->layout()->updateLayout();
        GridRowsLayoutEngine *engine = f.view->layout()->rowsLayoutEngine();
        // With the place at the beginning, the new record has two layout items: the new-item row
        // and its ordinary row among the others. Both report the same row index, so the index
        // alone cannot tell which of them was clicked.
        GridRowLayoutItem *item = inNewRowItem ? engine->newRowItem() : engine->findItem(newRow, false);
        QVERIFY(item);
        // Makes sure that the lookup by index did not return the new-item row itself, which would
        // turn the "other row" case into a click on the wrong item.
        QVERIFY(item != engine->newRowItem() || inNewRowItem);
        auto *row = static_cast<GridDataRowPrimitive *>(item->dataRow());
        QVERIFY(row && row->visibility());
        GraphicPrimitive *cell = row->cell(f.view->getColumn(1));
        QVERIFY(cell && cell->visibility());
        QCOMPARE(item->rowIndex(), newRow);
        // Clicks the middle of the cell in the second column, converted from the cell's own
        // coordinates to those of the viewport.
        clickAt(f.grid->gridViewport(), cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)));
        QCOMPARE(f.view->isNewRowEditing(), inNewRowItem);
        // The untouched new record goes with the new-item row.
        QCOMPARE(f.model->rowCount(), inNewRowItem ? 6 : 5);
        if (inNewRowItem)
            QCOMPARE(f.view->focusedColumnIndex(), 1);
    }

    // Records typed one after another each stay, whichever way the user goes
    // on to the next one: New (Ctrl+N) while the row is open, Tab after its
    // last field, Down at the bottom, each after Enter or not. The new-item
    // row then waits for the next record at its first field; an untouched
    // one goes with Escape.
    void recordsTypedOneAfterAnother_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("route");
        // The top place has four routes and the bottom six, each over an empty list and one of two
        // rows, which makes 8 + 12 = 20 cases.
        for (const int place : {int(Orvane::AtEnd), int(Orvane::AtBeginning)}) {
            for (const int rows : {0, 2}) {
                QStringList routes{QStringLiteral("New"), QStringLiteral("Enter, New"), QStringLiteral("Tab"),
                                   QStringLiteral("Enter, Tab")};
                // Down starts another record only at the bottom; at the top it leaves the new-item
                // row for the rows below.
                if (place == int(Orvane::AtEnd))
                    routes << QStringLiteral("Down") << QStringLiteral("Enter, Down");
                for (const QString &route : routes) {
                    const QString name = QStringLiteral("%1, %2 rows, %3")
                                             .arg(place == int(Orvane::AtEnd) ? QStringLiteral("bottom")
                                                                              : QStringLiteral("top"))
                                             .arg(rows)
                                             .arg(route);
                    QTest::newRow(qPrintable(name)) << place << rows << route;
                }
            }
        }
    }

    void recordsTypedOneAfterAnother()
    {
        QFETCH(int, place);
        QFETCH(int, rows);
        QFETCH(QString, route);
        StockWindow w(Orvane::ItemPosition(place), rows);
        QVERIFY(w.show());
        // Taken before the first new row opens, so it holds just the old records. Each typed
        // record is added to it as the loop goes on.
        QStringList expected = w.model.records();
        const QStringList records{QStringLiteral("Apples|3|A1"), QStringLiteral("Pears|5|B2"),
                                  QStringLiteral("Plums|7|C3")};
        w.key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.newAnswers, QList<bool>{true});
        for (int i = 0; i < records.size(); ++i) {
            QVERIFY2(w.onNewRow(0), qPrintable(QString::number(i)));
            QCOMPARE(w.clicked, i + 1);
            const QStringList values = records.at(i).split(QLatin1Char('|'));
            // Tab follows the first two fields but not the last, because Tab after the last field
            // is itself one of the routes under test.
            for (int c = 0; c < values.size(); ++c) {
                w.type(values.at(c));
                QVERIFY(w.view()->isEditing());
                if (c + 1 < values.size())
                    w.key(Qt::Key_Tab);
            }
            // The route's name drives the steps: its start tells whether Return closes the editor
            // first, its end which key goes on to the next record. "Enter, Tab" is Return and then
            // Tab; "New" alone presses Ctrl+N with the editor still open.
            if (route.startsWith(QLatin1String("Enter"))) {
                w.key(Qt::Key_Return);
                QVERIFY(!w.view()->isEditing());
            }
            if (route.endsWith(QLatin1String("New")))
                w.key(Qt::Key_N, Qt::ControlModifier);
            else if (route.endsWith(QLatin1String("Tab")))
                w.key(Qt::Key_Tab);
            else
                w.key(Qt::Key_Down);
            expected << records.at(i);
            // The record is in the model as typed; the next one waits in a new row.
            QCOMPARE(w.model.records().mid(0, expected.size()), expected);
            QCOMPARE(w.model.rowCount(), expected.size() + 1);
            QVERIFY(w.onNewRow(0));
            QVERIFY(w.keyboardInGrid());
        }
        // The first Ctrl+N gives one click and each of the three records leads to one more, four
        // in all. On the routes ending in New they all come from the action, so it has four
        // answers too.
        QCOMPARE(w.clicked, records.size() + 1);
        if (route.endsWith(QLatin1String("New")))
            QCOMPARE(w.newAnswers, QList<bool>(records.size() + 1, true));
        w.key(Qt::Key_Escape);
        QVERIFY(!w.view()->isNewRowEditing());
        QCOMPARE(w.model.records(), expected);
        QVERIFY(w.errors.isEmpty());
    }

    // What showNewRowEditor() answers while a new-item row is open: true when
    // the next row started, when the untouched row kept the focus (at its
    // first field) or when a receiver of newRowEditorClicked took the click;
    // false when the open editor's value was refused (editor and row stay) or
    // the model refused the submit (reported, the row stays).
    void newWhileTheNewRowIsOpen_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("newRowOpen");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("errors");
        const QStringList none;
        QTest::newRow("filled: the next row") << QStringLiteral("filled") << true << true << 2
                                              << QStringList{QStringLiteral("Apples|3|"), QStringLiteral("||")}
                                              << none;
        QTest::newRow("untouched: keeps the focus")
            << QStringLiteral("untouched") << true << true << 1 << QStringList{QStringLiteral("||")} << none;
        QTest::newRow("preset by a receiver: the next row")
            << QStringLiteral("preset") << true << true << 2
            << QStringList{QStringLiteral("||"), QStringLiteral("||")} << none;
        QTest::newRow("next click handled by a receiver")
            << QStringLiteral("handled") << true << false << 2 << QStringList{QStringLiteral("Apples|3|")} << none;
        QTest::newRow("value refused") << QStringLiteral("refused") << false << true << 1
                                       << QStringList{QStringLiteral("Apples||")} << none;
        QTest::newRow("submit refused") << QStringLiteral("submit refused") << false << true << 1
                                        << QStringList{QStringLiteral("Apples|3|")}
                                        << QStringList{QStringLiteral("Can't submit row data to model.")};
    }

    void newWhileTheNewRowIsOpen()
    {
        QFETCH(QString, situation);
        QFETCH(bool, answer);
        QFETCH(bool, newRowOpen);
        QFETCH(int, clicks);
        QFETCH(QStringList, records);
        QFETCH(QStringList, errors);
        StockWindow w(Orvane::AtEnd, 0);
        QVERIFY(w.show());
        // The fixture's counter was connected first, so here a count of 1 means the first opening
        // and 2 the request made while the row is open.
        connect(w.view(), &GridViewBase::newRowEditorClicked, w.view(), [&w, situation](NewRowEventArgs *args) {
            // Marking the row as modified makes it count as filled though nobody typed. The second
            // request therefore submits it and starts another, which leaves two "||" records.
            if (situation == QLatin1String("preset") && w.clicked == 1)
                args->setModified(true);
            // The receiver takes the second click, so no further row opens. The answer is still
            // true, and "Apples|3|" has already been submitted.
            if (situation == QLatin1String("handled") && w.clicked == 2)
                args->setHandled(true);
        });
        connect(w.view(), &GridViewBase::editorValidating, w.view(), [situation](EditorValidationEventArgs *args) {
            // Only "x" is refused, and it is typed in the second field. "Apples" was stored by the
            // Tab before it, so the record reads "Apples||" while the refused text stays in the
            // editor.
            if (situation == QLatin1String("refused") && args->editingValue().toString() == QLatin1String("x")) {
                args->setValueValid(false);
                args->setHandled(true);
            }
        });
        QVERIFY(w.view()->showNewRowEditor());
        if (situation != QLatin1String("untouched") && situation != QLatin1String("preset")) {
            w.type(QStringLiteral("Apples"));
            w.key(Qt::Key_Tab);
            w.type(situation == QLatin1String("refused") ? QStringLiteral("x") : QStringLiteral("3"));
        } else {
            // The user walks to the last field and types nothing.
            w.key(Qt::Key_Right);
            // Ends on the third column, so that the later check for the first column shows the
            // focus was moved back and did not simply stay.
            w.key(Qt::Key_Right);
            QVERIFY(w.onNewRow(2));
        }
        // Set only after the typing, so that the refusal meets the submit that the next request
        // causes.
        w.model.refuseSubmit = situation == QLatin1String("submit refused");
        // Taken before the request, to prove that the refused editor was open beforehand and was
        // kept open, not opened by the call.
        const bool editing = w.view()->isEditing();
        QCOMPARE(w.view()->showNewRowEditor(), answer);
        QCOMPARE(w.view()->isNewRowEditing(), newRowOpen);
        QCOMPARE(w.clicked, clicks);
        QCOMPARE(w.model.records(), records);
        QCOMPARE(w.errors, errors);
        if (situation == QLatin1String("refused")) {
            // The value stays in the editor to be corrected.
            QVERIFY(editing && w.view()->isEditing());
            QVERIFY(w.onNewRow(1));
        } else if (newRowOpen && situation != QLatin1String("submit refused")) {
            QVERIFY(w.onNewRow(0));
        }
        QVERIFY(w.keyboardInGrid());
    }

    // The other arrows on the new-item row do as before: Up at the top keeps
    // the row as it is, Down at the top and Up at the bottom submit a filled
    // row, Shift+Down at the bottom does nothing.
    void arrowsOnAFilledNewRow_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("submitted");
        QTest::newRow("Up at the top") << int(Orvane::AtBeginning) << int(Qt::Key_Up) << 0 << false;
        QTest::newRow("Down at the top") << int(Orvane::AtBeginning) << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("Up at the bottom") << int(Orvane::AtEnd) << int(Qt::Key_Up) << 0 << true;
        QTest::newRow("Shift+Down at the bottom")
            << int(Orvane::AtEnd) << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false;
    }

    void arrowsOnAFilledNewRow()
    {
        QFETCH(int, place);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, submitted);
        StockWindow w(Orvane::ItemPosition(place), 2);
        QVERIFY(w.show());
        QVERIFY(w.view()->showNewRowEditor());
        w.type(QStringLiteral("Apples"));
        // Return stores the text and closes the editor but leaves the new row open, so the arrow
        // that follows acts on the row and not inside an editor.
        w.key(Qt::Key_Return);
        QVERIFY(!w.view()->isEditing());
        w.key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.view()->isNewRowEditing(), !submitted);
        QCOMPARE(w.clicked, 1);
        // Two old rows and the new one, whether it has been submitted or not, because the record
        // enters the model on opening. The single click shows that none of these keys starts
        // another record.
        QCOMPARE(w.model.rowCount(), 3);
        QCOMPARE(w.model.index(2, 0).data().toString(), QStringLiteral("Apples"));
        if (!submitted)
            QVERIFY(w.onNewRow(0));
        QVERIFY(w.errors.isEmpty());
    }

    // New puts the focus on the first visible column the user can fill, so
    // that what is typed next is stored: not a column the model keeps
    // read-only, whose repository is disabled or not editable, or whose
    // binding is the model's own numbered key; the first visible column when
    // none can be filled.
    void newFocusesTheFirstColumnToFill_data()
    {
        QTest::addColumn<QString>("setup");
        // A model column, not a position on the screen: with the shelf moved to the front, 2 is
        // expected although it is shown first.
        QTest::addColumn<int>("focused");
        QTest::newRow("every column editable") << QStringLiteral("none") << 0;
        QTest::newRow("first column read-only in the model") << QStringLiteral("model read-only") << 1;
        QTest::newRow("first repository not editable") << QStringLiteral("not editable") << 1;
        QTest::newRow("first repository disabled") << QStringLiteral("disabled") << 1;
        QTest::newRow("first column an auto value") << QStringLiteral("auto value") << 1;
        QTest::newRow("first column hidden") << QStringLiteral("hidden") << 1;
        QTest::newRow("shelf moved to the front") << QStringLiteral("moved") << 2;
        QTest::newRow("shelf in front, name read-only") << QStringLiteral("moved, read-only") << 2;
        QTest::newRow("no column to fill") << QStringLiteral("nothing editable") << 0;
    }

    void newFocusesTheFirstColumnToFill()
    {
        QFETCH(QString, setup);
        QFETCH(int, focused);
        StockWindow w(Orvane::AtEnd, 2);
        GridColumn *name = w.column(0);
        QVERIFY(name);
        if (setup == QLatin1String("model read-only") || setup == QLatin1String("moved, read-only"))
            w.model.firstReadOnly = true;
        else if (setup == QLatin1String("not editable"))
            name->editorRepository()->setEditable(false);
        else if (setup == QLatin1String("disabled"))
            name->editorRepository()->setEnabled(false);
        else if (setup == QLatin1String("auto value"))
            name->dataBinding()->setAutoValue(true);
        else if (setup == QLatin1String("hidden"))
            name->setVisible(false);
        // The prefix matches both setups that move the shelf; the second of them also makes the
        // name read-only.
        if (setup.startsWith(QLatin1String("moved")))
            w.view()->setVisualIndex(w.column(2), 0);
        if (setup == QLatin1String("nothing editable")) {
            for (int c = 0; c < 3; ++c)
                w.column(c)->editorRepository()->setEditable(false);
        }
        QVERIFY(w.show());
        w.key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.view()->isNewRowEditing());
        QVERIFY(w.onNewRow(focused));
        if (setup == QLatin1String("nothing editable"))
            return;
        // What the user types lands in that column.
        w.type(QStringLiteral("42"));
        w.key(Qt::Key_Return);
        // The two old records are rows 0 and 1, so the new one is row 2. Reading the text back
        // from the model proves that the focused column really took the value.
        QCOMPARE(w.model.index(2, focused).data().toString(), QStringLiteral("42"));
        // The next record starts there too.
        w.key(Qt::Key_N, Qt::ControlModifier);
        // The next request submits the filled record and adds an empty one: two old rows, the one
        // just typed and the one waiting make four.
        QCOMPARE(w.model.rowCount(), 4);
        QVERIFY(w.onNewRow(focused));
    }

    void newRowStaysVisibleUnderAFilterThatRejectsAll()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        auto *root = new GridFilterGroupCondition;
        // No item has this text, so the view shows none of the model's five rows once the filter
        // is active.
        root->addValue(0, Qt::DisplayRole, QStringLiteral("no such id"));
        f.view->filter()->setCondition(root);
        f.view->filter()->setActive(true);
        QCOMPARE(f.view->getRowCount(), 0);
        QVERIFY(f.view->showNewRowEditor());
        QVERIFY(f.view->isNewRowEditing());
        // The new record does not match the condition either, yet it is shown as the only row
        // while it is being edited. Otherwise the user could not see what is being typed.
        QCOMPARE(f.view->getRowCount(), 1);
        QCOMPARE(f.view->focusedRow().modelIndex(0), f.view->modelController()->newRowModelIndex());
        // The untouched record leaves the model, which is back at five rows, and the view is empty
        // again because the filter is still active.
        f.view->hideNewRowEditor();
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(f.view->getRowCount(), 0);
    }
};

// The test class declares Q_OBJECT in a source file and not in a header, so the code that moc
// generates for it has to be included after the class.
QTEST_MAIN(tst_GridViewNewRow)
#include "tst_gridviewnewrow.moc"
