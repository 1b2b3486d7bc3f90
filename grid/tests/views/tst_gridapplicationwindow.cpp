// A grid in an application's main window, used as applications use it: the
// keys that move through editors the focus opened, check boxes and colour
// buttons in cells, the grid's commands beside the window's menu shortcuts,
// an edit whose row a collapse or a filter hides, and the first Enter in a
// grid whose application set the focused row.
#include "applicationwindowsupport.h"

#include "gridcheckbox.h"
#include "grideditoreventargs.h"
#include "gridsqlsupport.h"
#include "gridsummary.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDateTimeEdit>

namespace {

// The windows of the tests, one per view kind, opened once.
std::map<int, std::unique_ptr<AppWindow>> &windows()
{
    static std::map<int, std::unique_ptr<AppWindow>> open;
    return open;
}

AppWindow *windowFor(AppView kind)
{
    std::unique_ptr<AppWindow> &window = windows()[kind];
    if (!window) {
        window = std::make_unique<AppWindow>(kind);
        if (!window->open()) {
            window.reset();
            return nullptr;
        }
    }
    return window.get();
}

void keyClickFocused(AppWindow *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w->window.get(), key, modifiers);
}

// The grid's keyboard focus on a cell, as the user gives it: the cell focused and the grid focused.
bool focusCell(AppWindow *w, const QModelIndex &record, int columnIndex)
{
    GridViewBase *view = w->view();
    if (!view->setCellFocus(w->rowIndexOf(record), columnIndex))
        return false;
    w->grid->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([w] { return w->focusInGrid(); }, 2000);
}

enum Move
{
    MoveDown,
    MoveUp,
    MovePageDown,
    MovePageUp,
    MoveHome,
    MoveEnd,
    MoveCtrlEnd,
    MoveCtrlHome,
    MoveLeft,
    MoveRight,
    MoveCount
};

const char *moveName(Move move)
{
    static const char *const Names[] = {"Down", "Up", "PageDown", "PageUp", "Home", "End", "Ctrl+End", "Ctrl+Home", "Left", "Right"};
    return Names[move];
}

void press(AppWindow *w, Move move)
{
    switch (move) {
    case MoveDown: keyClickFocused(w, Qt::Key_Down); break;
    case MoveUp: keyClickFocused(w, Qt::Key_Up); break;
    case MovePageDown: keyClickFocused(w, Qt::Key_PageDown); break;
    case MovePageUp: keyClickFocused(w, Qt::Key_PageUp); break;
    case MoveHome: keyClickFocused(w, Qt::Key_Home); break;
    case MoveEnd: keyClickFocused(w, Qt::Key_End); break;
    case MoveCtrlEnd: keyClickFocused(w, Qt::Key_End, Qt::ControlModifier); break;
    case MoveCtrlHome: keyClickFocused(w, Qt::Key_Home, Qt::ControlModifier); break;
    case MoveLeft: keyClickFocused(w, Qt::Key_Left); break;
    case MoveRight: keyClickFocused(w, Qt::Key_Right); break;
    case MoveCount: break;
    }
}

// A model whose every write of the named column is refused.
class RefusingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    int refusedColumn = -1;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (index.column() == refusedColumn)
            return false;
        return QStandardItemModel::setData(index, value, role);
    }
};

} // namespace

class tst_GridApplicationWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Two shortcuts of one key make Qt run neither.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    }
    // The windows go while the application is still there.
    void cleanupTestCase() { windows().clear(); }

    // The focus walks through a column whose editors open as the focus comes (dates and times, check
    // boxes, colours, and a text or number column whose application asked for that): the keys that move
    // between cells move the grid's focus, change no value, and keep the keyboard focus in the grid.
    void movingPassesOverEditorsTheFocusOpened_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("move");
        for (int viewKind : {int(AppTable), int(AppBanded), int(AppCards), int(AppTree)}) {
            for (int kind : {int(DateEditor), int(TimeEditor), int(DateTimeEditor), int(CheckEditor),
                             int(ColourEditor), int(TextEditor), int(NumberEditor)}) {
                for (int move = 0; move < MoveCount; ++move) {
                    QTest::addRow("%s, %s, %s", appViewName(AppView(viewKind)), editorKindName(EditorKind(kind)),
                                  moveName(Move(move)))
                        << viewKind << kind << move;
                }
            }
        }
    }

    void movingPassesOverEditorsTheFocusOpened()
    {
        QFETCH(int, viewKind);
        QFETCH(int, kind);
        QFETCH(int, move);
        AppWindow *w = windowFor(AppView(viewKind));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        GridEditorRepository *repository = w->column(EditorKind(kind))->editorRepository();
        QVERIFY(repository);
        const GridEditor::ActivationPolicy policy = repository->editorActivationPolicy();
        const auto restorePolicy = qScopeGuard([repository, policy] { repository->setEditorActivationPolicy(policy); });
        // The application's own columns that open as the focus comes.
        repository->setEditorActivationPolicy(policy | GridEditor::ActivateByKeyboardFocus);
        const QStringList before = w->records();
        const QModelIndex start = w->model().index(6, 0);
        QVERIFY(focusCell(w, start, w->columnIndex(EditorKind(kind))));
        // The focus comes to the cell from the keyboard, once from each side.
        keyClickFocused(w, Qt::Key_Down);
        keyClickFocused(w, Qt::Key_Up);
        QTRY_VERIFY(view->isEditing());
        const int row = view->focusedRowIndex();
        const int column = view->focusedColumnIndex();
        for (int i = 0; i < 3; ++i)
            press(w, Move(move));
        QTRY_VERIFY2(w->focusInGrid(), qPrintable(QStringLiteral("the focus went to %1").arg(
                                            QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                        : "nothing")));
        QVERIFY(view->focusedRowIndex() != row || view->focusedColumnIndex() != column);
        view->hideEditor();
        QCOMPARE(w->records(), before);
        QCOMPARE(w->fired, QStringList());
        QCOMPARE(w->errors, QStringList());
    }

    // Once the user has started to edit (typed, clicked into the editor, opened it with Enter, F2 or a
    // double click, or its calendar with Alt+Down), the arrow keys are the editor's: they step the date.
    void editorsTheUserStartedKeepTheirKeys_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("key");
        const char *const ways[] = {"Enter", "F2", "double click", "focus, then a click into it",
                                    "focus, then F2", "focus, then typed"};
        for (int way = 0; way < 6; ++way) {
            QTest::addRow("%s, Up", ways[way]) << way << int(Qt::Key_Up);
            QTest::addRow("%s, Down", ways[way]) << way << int(Qt::Key_Down);
        }
    }

    void editorsTheUserStartedKeepTheirKeys()
    {
        QFETCH(int, way);
        QFETCH(int, key);
        AppWindow *w = windowFor(AppTable);
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        GridEditorRepository *repository = w->column(DateEditor)->editorRepository();
        const GridEditor::ActivationPolicy policy = repository->editorActivationPolicy();
        const auto restorePolicy = qScopeGuard([repository, policy] { repository->setEditorActivationPolicy(policy); });
        repository->setEditorActivationPolicy(policy | GridEditor::ActivateByKeyPress_F2);
        const QModelIndex record = w->model().index(6, 0);
        const QModelIndex cell = w->cellIndex(record, DateEditor);
        const int column = w->columnIndex(DateEditor);
        if (way <= 2) {
            // Arriving with the mouse or the application: the focus opens no editor.
            QVERIFY(focusCell(w, record, column));
            QVERIFY(!view->isEditing());
        } else {
            QVERIFY(focusCell(w, w->model().index(5, 0), column));
            keyClickFocused(w, Qt::Key_Down);
            QTRY_VERIFY(view->isEditing());
        }
        switch (way) {
        case 0: keyClickFocused(w, Qt::Key_Return); break;
        case 1: keyClickFocused(w, Qt::Key_F2); break;
        case 2: {
            const QRect rect = shownCellRect(w->grid, w->rowIndexOf(record), column);
            QVERIFY(!rect.isEmpty());
            doubleClickAt(w->grid->gridViewport(), rect.center());
            break;
        }
        case 3: {
            QWidget *widget = view->activeEditor()->getCellWidget();
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, widget->height() / 2));
            break;
        }
        case 4: keyClickFocused(w, Qt::Key_F2); break;
        default: {
            // The day typed anew.
            auto *edit = qobject_cast<QDateTimeEdit *>(view->activeEditor()->getCellWidget());
            QVERIFY(edit);
            edit->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("07"));
            QCOMPARE(edit->date().day(), 7);
            break;
        }
        }
        QTRY_VERIFY(view->isEditing());
        QCOMPARE(view->focusedRow().modelIndex(0), record);
        auto *edit = qobject_cast<QDateTimeEdit *>(view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        const QDate before = edit->date();
        const QDateTimeEdit::Section section = edit->currentSection();
        keyClickFocused(w, Qt::Key(key));
        QCOMPARE(view->focusedRow().modelIndex(0), record);
        QVERIFY(view->isEditing());
        const int step = key == Qt::Key_Up ? 1 : -1;
        const QDate stepped = section == QDateTimeEdit::DaySection     ? before.addDays(step)
                              : section == QDateTimeEdit::MonthSection ? before.addMonths(step)
                                                                       : before.addYears(step);
        QCOMPARE(edit->date(), stepped);
        keyClickFocused(w, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QCOMPARE(cell.data().toDate(), stepped);
        QCOMPARE(w->fired, QStringList());
    }

    // A to-do list: a column of check boxes above a button. Space ticks, Down goes to the next task:
    // three Spaces tick three tasks, and the button stays unpressed. In a colour column the arrows move
    // between rows and cells too. A check box of the find panel keeps its own keys.
    void cellButtonsLeaveTheArrowsToTheGrid_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("kind");
        for (int viewKind : {int(AppTable), int(AppBanded), int(AppCards), int(AppTree)}) {
            for (int kind : {int(CheckEditor), int(ColourEditor)})
                QTest::addRow("%s, %s", appViewName(AppView(viewKind)), editorKindName(EditorKind(kind)))
                    << viewKind << kind;
        }
    }

    void cellButtonsLeaveTheArrowsToTheGrid()
    {
        QFETCH(int, viewKind);
        QFETCH(int, kind);
        AppWindow *w = windowFor(AppView(viewKind));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const QModelIndex first = w->model().index(6, 0);
        QVERIFY(focusCell(w, first, w->columnIndex(EditorKind(kind))));
        QStringList expected = w->records();
        if (kind == CheckEditor) {
            // A card view goes from record to record with Right.
            const Qt::Key next = viewKind == AppCards ? Qt::Key_Right : Qt::Key_Down;
            for (int i = 0; i < 3; ++i) {
                if (i > 0)
                    keyClickFocused(w, next);
                QTRY_VERIFY(w->focusInGrid());
                keyClickFocused(w, Qt::Key_Space);
            }
            // Moving on stores the last tick.
            keyClickFocused(w, next);
            for (int r = 6; r < 9; ++r) {
                const QModelIndex cell = w->model().index(r, AppWindow::kindColumn(CheckEditor));
                QCOMPARE(cell.data().toBool(), r % 2 != 0);
            }
        } else {
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
                keyClickFocused(w, key);
                QTRY_VERIFY(w->focusInGrid());
            }
            QCOMPARE(w->records(), expected);
        }
        QTRY_VERIFY(w->focusInGrid());
        QCOMPARE(w->fired, QStringList());
        view->hideEditor();
    }

    void findPanelCheckBoxKeepsItsKeys()
    {
        AppWindow *w = windowFor(AppTable);
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        w->view()->showFindPanel();
        const auto hide = qScopeGuard([w] { w->view()->hideFindPanel(true); });
        GridCheckBox *box = nullptr;
        const auto matchCase = [w, &box] {
            const QList<GridCheckBox *> boxes = w->grid->findChildren<GridCheckBox *>();
            for (GridCheckBox *candidate : boxes) {
                if (candidate->text() == QLatin1String("Match Case") && candidate->isVisible())
                    box = candidate;
            }
            return box != nullptr;
        };
        QTRY_VERIFY(matchCase());
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The button's own arrow keys move Qt's focus on.
        QTest::keyClick(box, Qt::Key_Down);
        QTRY_VERIFY(QApplication::focusWidget() != box);
    }

    // The grid's commands and the window's menu share keys. While the grid has the focus its commands run
    // (Ctrl+C copies the grid's rows, F5 fits the columns); in any other widget the window's do. An open
    // editor keeps its copy and delete; the window's commands never run from the grid, and Qt reports no
    // ambiguous shortcut.
    void gridAndWindowShareKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("command");
        const struct
        {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *window;
        } keys[] = {{"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "Copy"},
                    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "Paste"},
                    {"Delete", Qt::Key_Delete, Qt::NoModifier, "Delete"},
                    {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, "Find"},
                    {"F5", Qt::Key_F5, Qt::NoModifier, "Refresh"}};
        const char *const places[] = {"grid", "open text editor", "open combo box", "button"};
        for (const auto &key : keys) {
            for (int place = 0; place < 4; ++place)
                QTest::addRow("%s, %s", key.name, places[place])
                    << int(key.key) << int(key.modifiers) << place << QString::fromLatin1(key.window);
        }
    }

    void gridAndWindowShareKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, place);
        QFETCH(QString, command);
        AppWindow *w = windowFor(AppTable);
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const auto hide = qScopeGuard([view] { view->hideFindPanel(true); });
        auto *name = w->nameColumn();
        name->setWidth(20);
        QGuiApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
        const QModelIndex record = w->model().index(4, 0);
        const int rows = w->model().rowCount();
        const QString text = w->cellIndex(record, TextEditor).data().toString();
        if (place == 3) {
            w->button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(w->button->hasFocus());
        } else {
            QVERIFY(focusCell(w, record, place == 2 ? w->columnIndex(ComboEditor) : w->columnIndex(TextEditor)));
            view->selectRow(w->rowIndexOf(record));
            if (place != 0) {
                keyClickFocused(w, Qt::Key_Return);
                QTRY_VERIFY(view->isEditing());
            }
        }
        // The text editor opens with its whole value selected.
        auto *lineEdit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(place != 1 || lineEdit);
        keyClickFocused(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (place == 3) {
            QCOMPARE(w->fired, QStringList{command});
            QCOMPARE(w->model().rowCount(), rows);
            return;
        }
        QCOMPARE(w->fired, QStringList());
        const QString clip = QGuiApplication::clipboard()->text();
        const bool editing = place != 0;
        if (command == QLatin1String("Copy")) {
            // The grid's copy takes the row; the text editor's its selected text; the combo box's nothing.
            if (place == 0)
                QVERIFY2(clip.contains(QStringLiteral("part 04")), qPrintable(clip));
            else if (place == 1)
                QCOMPARE(clip, text);
            else
                QCOMPARE(clip, QStringLiteral("from the clipboard"));
        } else if (command == QLatin1String("Paste")) {
            QCOMPARE(w->model().rowCount(), editing ? rows : rows + 1);
            if (place == 1)
                QCOMPARE(lineEdit->text(), QStringLiteral("from the clipboard"));
        } else if (command == QLatin1String("Delete")) {
            QCOMPARE(w->model().rowCount(), editing ? rows : rows - 1);
            if (place == 1)
                QCOMPARE(lineEdit->text(), QString());
        } else if (command == QLatin1String("Find")) {
            QTRY_VERIFY(view->isFindPanelVisible());
        } else {
            QTRY_VERIFY(name->width() > 20);
        }
        QVERIFY(w->focusInGrid());
        QCOMPARE(w->errors, QStringList());
    }

    // An application that wants a key for itself while the grid has the focus clears the grid's
    // shortcut (or disables the grid's action): the window's command then runs from the grid.
    void applicationTakesAKeyBack_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("disable");
        QTest::addColumn<QString>("command");
        QTest::newRow("Copy cleared") << int(GridViewBase::CopyAction) << int(Qt::Key_C) << int(Qt::ControlModifier)
                                      << false << "Copy";
        QTest::newRow("Delete cleared") << int(GridViewBase::DeleteRowAction) << int(Qt::Key_Delete)
                                        << int(Qt::NoModifier) << false << "Delete";
        QTest::newRow("Refresh disabled") << int(GridViewBase::BestFitAction) << int(Qt::Key_F5)
                                          << int(Qt::NoModifier) << true << "Refresh";
        QTest::newRow("Find disabled") << int(GridViewBase::FindAction) << int(Qt::Key_F) << int(Qt::ControlModifier)
                                       << true << "Find";
    }

    void applicationTakesAKeyBack()
    {
        QFETCH(int, action);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, disable);
        QFETCH(QString, command);
        AppWindow *w = windowFor(AppTable);
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        QAction *gridAction = view->actions().value(GridViewBase::ActionType(action));
        QVERIFY(gridAction);
        const QKeySequence shortcut = gridAction->shortcut();
        const auto restoreAction = qScopeGuard([gridAction, shortcut] {
            gridAction->setShortcut(shortcut);
            gridAction->setEnabled(true);
        });
        if (disable)
            gridAction->setEnabled(false);
        else
            gridAction->setShortcut(QKeySequence());
        const int rows = w->model().rowCount();
        QVERIFY(focusCell(w, w->model().index(4, 0), w->columnIndex(TextEditor)));
        keyClickFocused(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->fired, QStringList{command});
        QCOMPARE(w->model().rowCount(), rows);
        QVERIFY(!view->isFindPanelVisible());
    }

    // The user edits a cell and its row is hidden: the tree's branch arrow or the application's collapse,
    // the group row's expand button, the application's filter. What was typed reaches the record, or the
    // model's refusal is reported; no editor is left open over another record and the focus stays in
    // the grid.
    void editOfAHiddenRowReachesItsRecord_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("refused");
        const struct
        {
            AppView view;
            int how;
            const char *name;
        } hows[] = {{AppTree, 0, "branch arrow clicked"},
                    {AppTree, 1, "collapse()"},
                    {AppTree, 2, "filter"},
                    {AppGrouped, 3, "group button clicked"},
                    {AppGrouped, 4, "collapseAll()"},
                    {AppGrouped, 2, "filter"},
                    {AppTable, 2, "filter"},
                    {AppCards, 2, "filter"}};
        for (const auto &how : hows) {
            for (bool refused : {false, true})
                QTest::addRow("%s, %s%s", appViewName(how.view), how.name, refused ? ", refused" : "")
                    << int(how.view) << how.how << refused;
        }
    }

    void editOfAHiddenRowReachesItsRecord()
    {
        QFETCH(int, viewKind);
        QFETCH(int, how);
        QFETCH(bool, refused);
        AppWindow *w = windowFor(AppView(viewKind));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const QModelIndex record = w->editedIndex();
        const QModelIndex cell = w->cellIndex(record, TextEditor);
        int refusals = 0;
        const QMetaObject::Connection refuse =
            QObject::connect(view, &GridViewBase::editorValidating, view, [&refusals, refused](EditorValidationEventArgs *args) {
                if (!refused)
                    return;
                ++refusals;
                args->setValueValid(false);
                args->setErrorHint(QStringLiteral("not now"));
                args->setHandled(true);
            });
        const auto disconnect = qScopeGuard([refuse] { QObject::disconnect(refuse); });
        QVERIFY(focusCell(w, record, w->columnIndex(TextEditor)));
        keyClickFocused(w, Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kickoff"));
        QVERIFY(view->activeEditor()->isContextModified());
        switch (how) {
        case 0: {
            const QPoint point = w->branchPoint(record.parent());
            QVERIFY(!point.isNull());
            clickAt(w->grid->gridViewport(), point);
            break;
        }
        case 1:
            static_cast<GridTreeView *>(view)->collapse(record.parent());
            break;
        case 2:
            w->filterOut(record);
            break;
        case 3: {
            const QPoint point = w->groupButtonPoint(record);
            QVERIFY(!point.isNull());
            clickAt(w->grid->gridViewport(), point);
            break;
        }
        default:
            view->collapseAll();
            break;
        }
        QTRY_VERIFY(w->rowIndexOf(record) < 0);
        QVERIFY2(w->editorPlacement().isEmpty(), qPrintable(w->editorPlacement()));
        QVERIFY(!view->isEditing());
        QTRY_VERIFY(w->focusInGrid());
        if (refused) {
            QVERIFY(refusals > 0);
            QCOMPARE(cell.data().toString(), QStringLiteral("Widget %1").arg(record.parent().isValid() ? 20 + AppWindow::EditedChild : AppWindow::EditedRow));
            QCOMPARE(w->errors, QStringList{QStringLiteral("Can't set value to model.")});
        } else {
            QCOMPARE(cell.data().toString(), QStringLiteral("Kickoff"));
            QCOMPARE(w->errors, QStringList());
        }
        // Enter afterwards writes nothing anywhere else.
        const QStringList after = w->records();
        keyClickFocused(w, Qt::Key_Return);
        keyClickFocused(w, Qt::Key_Escape);
        QCOMPARE(w->records(), after);
        QCOMPARE(w->fired, QStringList());
    }

    // A model that refuses the value written as the row goes: the refusal is reported, nothing is written.
    void hiddenRowRefusedByTheModel()
    {
        RefusingModel model;
        model.setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("note")});
        for (int r = 0; r < 4; ++r)
            model.appendRow({new QStandardItem(QStringLiteral("task %1").arg(r)), new QStandardItem(QStringLiteral("n%1").arg(r))});
        model.item(1)->appendRow({new QStandardItem(QStringLiteral("step")), new QStandardItem(QStringLiteral("old"))});
        model.refusedColumn = 1;
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = static_cast<GridTreeView *>(grid.rootView());
        view->setModel(&model);
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        const QModelIndex child = model.index(0, 0, model.index(1, 0));
        view->expand(model.index(1, 0));
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QVERIFY(view->setCellFocus(view->getRow(child).rowIndex(), 1));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new"));
        view->collapse(model.index(1, 0));
        QVERIFY(!view->isEditing());
        QCOMPARE(child.sibling(0, 1).data().toString(), QStringLiteral("old"));
        QCOMPARE(errors, QStringList{QStringLiteral("Can't set value to model.")});
        QTRY_VERIFY(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
    }

    // A fresh table whose application set the focused row (before the window shows, after, or while the
    // user types in the search field) before the user comes in from the search field with Tab: the
    // keyboard stays in the field until that Tab, the Tab moves no cell, and the first Enter edits the
    // focused row's first visible cell, as it does where no row was set.
    void firstEnterAfterTheApplicationFocusedARow_data()
    {
        QTest::addColumn<int>("when");
        QTest::newRow("no row set") << 0;
        QTest::newRow("row set before the window shows") << 1;
        QTest::newRow("row set once it shows") << 2;
        QTest::newRow("row set while the search field has the focus") << 3;
        QTest::newRow("row set while the search field has the focus, first column hidden") << 4;
    }

    void firstEnterAfterTheApplicationFocusedARow()
    {
        QFETCH(int, when);
        QMainWindow window;
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        auto *search = new QLineEdit;
        layout->addWidget(search);
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        layout->addWidget(grid);
        window.setCentralWidget(central);
        std::unique_ptr<QStandardItemModel> model = makeModel(6, 4);
        GridViewBase *view = grid->rootView();
        view->setModel(model.get());
        if (when == 4)
            view->setColumnVisible(view->getColumnByModelColumn(0), false);
        if (when == 1)
            QVERIFY(view->setFocusedRowIndex(2));
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (when == 2)
            QVERIFY(view->setFocusedRowIndex(2));
        search->setFocus();
        QTRY_VERIFY(search->hasFocus());
        if (when >= 3)
            QVERIFY(view->setFocusedRowIndex(2));
        QCOMPARE(QApplication::focusWidget(), search);
        QTest::keyClick(search, Qt::Key_Tab);
        QTRY_VERIFY(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        const int row = when == 0 ? 0 : 2;
        QCOMPARE(view->focusedRowIndex(), row);
        QCOMPARE(view->focusedRow().modelIndex(0), model->index(row, 0));
        QCOMPARE(view->focusedColumnIndex(), view->getColumnIndex(view->getColumnByModelColumn(when == 4 ? 1 : 0)));
        view->hideEditor();
    }

    // A stock list over an empty SQLite table with a footer sum, in a German locale: the records come
    // after the grid was shown. The price column edits numbers: "12,75" is stored as a real, drawn as
    // a number and counted in the sum.
    void emptyTableFilledLaterEditsNumbers()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto english = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString connection = QStringLiteral("stock-list");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("stock.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE stock(qty INTEGER, price REAL)")));
            std::unique_ptr<QSqlTableModel> table(GridSQLSupport::createSQLModel(db, QStringLiteral("stock"), nullptr));
            QVERIFY(table);
            Grid grid;
            grid.setViewType(Grid::TableView);
            GridViewBase *view = grid.rootView();
            view->setModel(table.get());
            QList<const GridColumn *> created;
            QObject::connect(view, &GridViewBase::editorRepositoryCreated, view,
                             [&created](const GridColumn *column, GridEditorRepository *) { created << column; });
            auto *price = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
            QVERIFY(price);
            price->setFooterSummary(GridSummary::Sum);
            view->options().setFooterSummaryVisible(true);
            grid.resize(500, 300);
            grid.show();
            QVERIFY(QTest::qWaitForWindowActive(&grid));
            grid.grab();
            QVERIFY(created.contains(price));
            // The table declares the price REAL: the column edits numbers from the start, and keeps its
            // repository when the first row arrives.
            GridEditorRepository *chosen = price->editorRepository();
            QVERIFY(qobject_cast<GridNumericEditorRepository *>(chosen));
            created.clear();

            QVERIFY(q.exec(QStringLiteral("INSERT INTO stock(qty, price) VALUES(4, 1.5)")));
            QVERIFY(table->select());
            QTRY_COMPARE(view->getRowCount(), 1);
            grid.grab();
            QCOMPARE(price->editorRepository(), chosen);
            QVERIFY(!created.contains(price));
            QVERIFY(view->setCellFocus(0, view->getColumnIndex(price)));
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_Return);
            QTRY_VERIFY(view->isEditing());
            QVERIFY(qobject_cast<QAbstractSpinBox *>(view->activeEditor()->getCellWidget()));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12,75"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!view->isEditing());
            QVERIFY(table->submitAll());
            QVERIFY(q.exec(QStringLiteral("SELECT typeof(price), price * qty FROM stock")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("real"));
            QCOMPARE(q.value(1).toDouble(), 51.0);
            QCOMPARE(view->modelController()->summary()->getFooterSummaryValue(price->dataBinding()).value.toDouble(), 12.75);
            q.finish();
            grid.hide();
        }
        QSqlDatabase::removeDatabase(connection);
    }
};

QTEST_MAIN(tst_GridApplicationWindow)
#include "tst_gridapplicationwindow.moc"
