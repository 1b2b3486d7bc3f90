// What the tests of the grid's editing receivers share: a grid over a model
// edited with one kind of editor, the user's steps with each kind, the check
// of the records and the disruptions.
#ifndef EDITORRECEIVERSSUPPORT_H
#define EDITORRECEIVERSSUPPORT_H

#include "kindstestsupport.h"

#include "griddelegateadaptereditor.h"
#include "gridcomboboxeditor.h"
#include "gridmemoeditor.h"
#include "grideditoreventargs.h"
#include "grideventargs.h"
#include "gridtableview.h"
#include "editorpopup.h"
#include "picturecombobox.h"
#include "pictureeditorwidget.h"
#include "relationeventargs.h"

#include "receiversweep.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using namespace ReceiverSweep;

namespace {

enum Kind
{
    String,
    Memo,
    Blob,
    Numeric,
    Progress,
    CheckBox,
    Color,
    DateTime,
    Items,
    Relation,
    Table,
    Picture,
    PictureCombo,
    Delegate
};

enum Ending
{
    Enter,
    Tab,
    // Up: the row above (kinds whose widget leaves Up to the grid).
    RowChange,
    Escape
};

const int Rows = 4;
const int ValueColumn = 1;
const int NoteColumn = 2;
// Only the memo kind's model has it: its text holds a link each.
const int LinkColumn = 3;

QString linkOf(int row)
{
    return QStringLiteral("<a href=\"page%1\">page %1 of the records, with its notes and history</a>").arg(row);
}

QVariant valueOf(Kind kind, int row)
{
    switch (kind) {
    case String:
        return QStringLiteral("text %1").arg(row);
    case Memo:
        return QStringLiteral("memo %1\nsecond line").arg(row);
    case Blob:
        return QByteArray("blob ") + QByteArray::number(row);
    case Numeric:
        return 5.0 + row;
    case Progress:
        return 40 + row;
    case CheckBox:
        return row % 2 == 0;
    case Color:
        return QColor(Qt::blue);
    case DateTime:
        return QDateTime(QDate(2020, 1, 2 + row), QTime(3, 4, 5));
    case Items:
        return QStringLiteral("b");
    case Relation:
    case Table:
        return 101;
    case Picture:
        return pngBytes(testImage(20, 10));
    case PictureCombo:
        return pngBytes(testImage(8, 8));
    case Delegate:
        return QStringLiteral("value %1").arg(row);
    }
    return QVariant();
}

QStandardItemModel *makeModel(Kind kind)
{
    auto *model = new QStandardItemModel(Rows, kind == Memo ? 4 : 3);
    QStringList labels{QStringLiteral("id"), QStringLiteral("value"), QStringLiteral("note")};
    if (kind == Memo)
        labels << QStringLiteral("link");
    model->setHorizontalHeaderLabels(labels);
    for (int r = 0; r < Rows; ++r) {
        model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r));
        model->setData(model->index(r, ValueColumn), valueOf(kind, r));
        model->setData(model->index(r, NoteColumn), QStringLiteral("note %1").arg(r));
        if (kind == Memo)
            model->setData(model->index(r, LinkColumn), linkOf(r));
        if (kind == Items)
            model->setData(model->index(r, ValueColumn),
                           QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                           GridComboBoxItemsRole);
    }
    return model;
}

QStandardItemModel *makeLookup()
{
    auto *towns = new QStandardItemModel(4, 2);
    towns->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Name")});
    for (int r = 0; r < 4; ++r) {
        towns->setData(towns->index(r, 0), 100 + r);
        towns->setData(towns->index(r, 1), QStringLiteral("town %1").arg(r));
    }
    return towns;
}

GridBase *gridOf(Run &run)
{
    return run.component<GridBase>();
}

GridViewBase *viewOf(Run &run)
{
    GridBase *grid = gridOf(run);
    return grid ? grid->rootView() : nullptr;
}

template<class T>
T *stateObject(Run &run, const char *name)
{
    return qobject_cast<T *>(run.state().value(QLatin1String(name)).value<QObject *>());
}

// Where a user's keys go: the focused widget (the editor, its popup), else the grid.
QWidget *keyTarget(Run &run)
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    GridBase *grid = gridOf(run);
    return grid ? grid->gridViewport() : nullptr;
}

// The cell of a model column, wherever its grid column is now.
QRect cellRect(Run &run, int row, int modelColumn)
{
    GridBase *grid = gridOf(run);
    GridViewBase *view = grid ? grid->rootView() : nullptr;
    GridColumnBase *gridColumn = view ? view->getColumnByModelColumn(modelColumn) : nullptr;
    if (!gridColumn)
        return QRect();
    const int column = view->getColumnIndex(gridColumn);
    const QList<GridHitInfo> hits = grid->hitInfoAll();
    for (const GridHitInfo &hit : hits) {
        if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == row && hit.columnIndex() == column
            && !hit.rect().isEmpty())
            return hit.rect();
    }
    return QRect();
}

// A click on a data cell, after a move there: the grid takes a click only where the mouse is.
void clickCell(Run &run, int row, int column)
{
    GridBase *grid = gridOf(run);
    if (!grid)
        return;
    const QRect rect = cellRect(run, row, column);
    // A receiver may have emptied the model or taken the column away: there is nothing to click then.
    QAbstractItemModel *model = run.model();
    if (!rect.isValid() && (!model || model->rowCount() <= row || model->columnCount() <= column))
        return;
    if (!rect.isValid()) {
        run.fail(QStringLiteral("cell %1,%2 is not on screen").arg(row).arg(column));
        return;
    }
    QWidget *viewport = grid->gridViewport();
    QTest::mouseMove(viewport, rect.center());
    run.click(viewport, rect.center());
}

QWidget *editorWidget(Run &run)
{
    GridViewBase *view = viewOf(run);
    GridEditor *editor = view ? view->activeEditor() : nullptr;
    return editor ? editor->getCellWidget() : nullptr;
}

// Answers a modal dialog the step opens (the colour dialog, a file dialog) as the user would.
void answerDialogs(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
    QTimer::singleShot(5000, timer, [timer]() { timer->deleteLater(); });
}

// Opens a custom combo box's drop-down with F4 and waits until it shows.
void openDropDown(Run &run)
{
    run.key(keyTarget(run), Qt::Key_F4);
    auto *box = qobject_cast<CustomComboBox *>(editorWidget(run));
    if (box && box->popup())
        (void)QTest::qWaitFor([box]() { return !box->popup() || box->popup()->isVisible(); }, 1000);
}

void clickPopupOk(Run &run)
{
    auto *box = qobject_cast<CustomComboBox *>(editorWidget(run));
    EditorPopup *popup = box ? box->popup() : nullptr;
    if (!popup || !popup->isVisible())
        return;
    QAbstractButton *ok = popup->okButton();
    if (ok->isVisible() && ok->isEnabled())
        run.click(ok);
    else
        popup->close();
}

// The picture editor's context menu, opened as a right click opens it, and one of its items clicked.
void chooseFromContextMenu(Run &run, QAction *(PictureEditorWidget::*item)() const)
{
    QWidget *widget = editorWidget(run);
    if (auto *box = qobject_cast<PictureComboBox *>(widget))
        widget = box->pictureEditor();
    auto *editor = qobject_cast<PictureEditorWidget *>(widget);
    if (!editor)
        return;
    const QPoint pos = editor->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, editor->mapToGlobal(pos));
    QApplication::sendEvent(editor->viewport(), &event);
    QMenu *menu = editor->contextMenu();
    if (!QTest::qWaitFor([menu]() { return menu->isVisible(); }, 1000)) {
        run.fail(QStringLiteral("the context menu did not show"));
        return;
    }
    const QRect rect = menu->actionGeometry((editor->*item)());
    QTest::mouseMove(menu, rect.center());
    run.click(menu, rect.center());
}

void pasteFromContextMenu(Run &run)
{
    chooseFromContextMenu(run, &PictureEditorWidget::pasteAction);
}

// The application shows the link column's text as the links it holds (its
// editor's repository is made then), and the user points at the link of
// row 1, so that the cell makes its editor for the mouse, and clicks it.
QList<Step> linkSteps()
{
    return {
        [](Run &run) {
            GridViewBase *view = viewOf(run);
            QPointer<GridColumn> column =
                view ? qobject_cast<GridColumn *>(view->getColumnByModelColumn(LinkColumn)) : nullptr;
            if (!column)
                return;
            column->setEditorType(GridEditor::Memo);
            // Receivers of the new repository may have taken the column away.
            GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
            if (auto *memo = qobject_cast<GridMemoEditorRepository *>(repository)) {
                memo->setHTML(true);
                memo->setEditable(false);
            }
        },
        [](Run &run) {
            GridBase *grid = gridOf(run);
            const QRect rect = cellRect(run, 1, LinkColumn);
            if (!grid || !rect.isValid())
                return;
            QTest::mouseMove(grid->gridViewport(), rect.center());
            run.processEvents();
            if (GridBase *shown = gridOf(run))
                shown->grab();
        },
        [](Run &run) {
            GridBase *grid = gridOf(run);
            const QRect rect = cellRect(run, 1, LinkColumn);
            if (!grid || !rect.isValid())
                return;
            // The link fills the first line of the cell's text: its middle, or the line's where the row is taller.
            const QFontMetricsF metrics(grid->font());
            const int x = rect.left() + rect.width() / 4;
            const int firstLine = rect.top() + 4 + int(metrics.height() / 2);
            auto fired = std::make_shared<bool>(false);
            QObject::connect(grid->rootView(), &GridViewBase::editorLinkActivated, grid->rootView(),
                             [fired](EditorLinkEventArgs *) { *fired = true; });
            for (const int y : {rect.center().y(), firstLine}) {
                GridBase *shown = gridOf(run);
                if (!shown || *fired)
                    return;
                QTest::mouseMove(shown->gridViewport(), QPoint(x, y));
                run.click(shown->gridViewport(), QPoint(x, y));
            }
        },
    };
}

// After the edit the user clicks another row: the edited cell, idle, gives its editor back.
QList<Step> otherRowSteps()
{
    return {[](Run &run) { clickCell(run, 2, NoteColumn); }};
}

// The user's change of the open editor of each kind.
QList<Step> changeSteps(Kind kind)
{
    switch (kind) {
    case String:
    case Memo:
    case Delegate:
        return {[](Run &run) { run.type(keyTarget(run), QStringLiteral("xy")); }};
    case Numeric:
    case Progress:
    case DateTime:
        return {[](Run &run) { run.key(keyTarget(run), Qt::Key_Up); }};
    case CheckBox:
        return {[](Run &run) { run.key(keyTarget(run), Qt::Key_Space); }};
    case Color:
        return {[](Run &run) {
            // A receiver may have ended the edit: there is nothing to click then.
            auto *button = qobject_cast<QAbstractButton *>(editorWidget(run));
            if (!button)
                return;
            answerDialogs([](QWidget *modal) {
                if (auto *dialog = qobject_cast<QColorDialog *>(modal)) {
                    dialog->setCurrentColor(QColor(Qt::red));
                    dialog->accept();
                } else {
                    modal->close();
                }
            });
            run.click(button);
        }};
    case Items:
    case Relation:
        return {[](Run &run) { run.key(keyTarget(run), Qt::Key_F4); },
                [](Run &run) { run.key(keyTarget(run), Qt::Key_Down); },
                [](Run &run) { run.key(keyTarget(run), Qt::Key_Return); },
                [](Run &run) { run.key(keyTarget(run), Qt::Key_Down); }};
    case Blob:
        return {openDropDown, [](Run &run) { run.type(keyTarget(run), QStringLiteral("xy")); }, clickPopupOk};
    case Table:
        return {openDropDown, [](Run &run) { run.key(keyTarget(run), Qt::Key_Down); }, clickPopupOk};
    case Picture:
        return {pasteFromContextMenu};
    case PictureCombo:
        return {openDropDown, pasteFromContextMenu, clickPopupOk};
    }
    return {};
}

// The steps after the end of the edit, before the last paint.
QList<Step> scenario(Kind kind, Ending ending, const QList<Step> &after = {})
{
    const int row = 1;
    QList<Step> steps;
    // The row's note is clicked, Left goes to the value and Enter opens its editor.
    steps << [row](Run &run) {
        run.state().insert(QStringLiteral("row"), row);
        clickCell(run, row, NoteColumn);
    };
    steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Left); };
    steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Return); };
    steps << changeSteps(kind);
    switch (ending) {
    case Enter:
        steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Return); };
        break;
    case Tab:
        steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Tab); };
        break;
    case RowChange:
        steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Up); };
        break;
    case Escape:
        steps << [](Run &run) { run.key(keyTarget(run), Qt::Key_Escape); };
        break;
    }
    steps << after;
    steps << [](Run &run) {
        if (GridBase *grid = gridOf(run))
            grid->grab();
    };
    return steps;
}

// Nothing lands in a record the user did not edit, nor in a model the grid no longer shows.
QString checkRecords(Run &run, Kind kind)
{
    const QStringList edited = run.state().value(QStringLiteral("edited")).toStringList();
    if (auto *other = stateObject<QStandardItemModel>(run, "other")) {
        for (int r = 0; r < other->rowCount(); ++r) {
            if (other->index(r, ValueColumn).data() != valueOf(kind, r)
                && !edited.contains(QStringLiteral("other:id%1").arg(r)))
                return QStringLiteral("the replacing model's row %1, never edited, was written").arg(r);
        }
    }
    if (auto *lookup = stateObject<QStandardItemModel>(run, "lookup")) {
        for (int r = 0; r < lookup->rowCount(); ++r) {
            if (lookup->index(r, 0).data() != QVariant(100 + r))
                return QStringLiteral("the lookup model's row %1 was written").arg(r);
        }
    }
    QAbstractItemModel *model = run.model();
    if (!model)
        return QString();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString id = model->index(r, 0).data().toString();
        if (!id.startsWith(QLatin1String("id")))
            return QStringLiteral("row %1 lost its key (%2)").arg(r).arg(id);
        const int original = id.mid(2).toInt();
        if (model->index(r, NoteColumn).data() != QVariant(QStringLiteral("note %1").arg(original)))
            return QStringLiteral("the note of %1 was written").arg(id);
        if (model->columnCount() > LinkColumn && model->index(r, LinkColumn).data() != QVariant(linkOf(original)))
            return QStringLiteral("the link of %1 was written").arg(id);
        if (!edited.contains(QLatin1String("main:") + id) && model->index(r, ValueColumn).data() != valueOf(kind, original))
            return QStringLiteral("the value of %1, never edited, was written").arg(id);
    }
    return QString();
}

// Builds a shown window with a grid over a model whose value column is edited with the kind.
// The models and the delegate go with keeper when given, else with the run.
Grid *buildGrid(Run &run, Kind kind, bool immediatePost, QObject *keeper = nullptr)
{
    const auto own = [&run, keeper](QObject *object) {
        if (keeper)
            object->setParent(keeper);
        else
            run.own(object);
    };
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *grid = new Grid(window);
    layout->addWidget(grid);
    grid->setViewType(Grid::TableView);
    QStandardItemModel *model = makeModel(kind);
    QStandardItemModel *other = makeModel(kind);
    own(model);
    own(other);
    run.state().insert(QStringLiteral("other"), QVariant::fromValue<QObject *>(other));
    GridViewBase *view = grid->rootView();
    view->setModel(model);
    // The key identifies the record: the user edits the other columns only.
    if (auto *key = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0)))
        key->editorRepository()->setEditable(false);
    auto *column = qobject_cast<GridColumn *>(view->getColumnByModelColumn(ValueColumn));
    switch (kind) {
    case Memo:
        column->setEditorType(GridEditor::Memo);
        // Enter and Tab are text in a memo unless Tab moves on.
        qobject_cast<GridMemoEditorRepository *>(column->editorRepository())->setTabChangesFocus(true);
        break;
    case Blob:
        column->setEditorType(GridEditor::ComboBoxBlob);
        break;
    case Progress:
        column->setEditorType(GridEditor::ProgressBar);
        break;
    case Items:
        column->setEditorType(GridEditor::ComboBox);
        break;
    case Relation:
    case Table: {
        QStandardItemModel *lookup = makeLookup();
        own(lookup);
        run.state().insert(QStringLiteral("lookup"), QVariant::fromValue<QObject *>(lookup));
        GridModelDataBinding *binding = column->dataBinding();
        if (kind == Relation) {
            // The application hands the lookup out when an editor first asks for it.
            binding->setRelationMode(GridModelDataBinding::Relation);
            QObject::connect(view, &GridViewBase::relationConnecting, lookup,
                             [lookup](RelationEventArgs *args) { args->setModel(lookup); });
        } else {
            binding->setRelationModel(lookup);
        }
        binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        binding->setRoleMapping(Qt::DisplayRole, 1);
        column->setEditorType(kind == Table ? GridEditor::Table : GridEditor::ComboBox);
        break;
    }
    case Picture:
        column->setEditorType(GridEditor::Picture);
        QGuiApplication::clipboard()->setImage(testImage(6, 4));
        break;
    case PictureCombo:
        column->setEditorType(GridEditor::ComboBoxPicture);
        QGuiApplication::clipboard()->setImage(testImage(6, 4));
        break;
    case Delegate: {
        column->setEditorType(GridEditor::DelegateAdapter);
        auto *delegate = new QStyledItemDelegate;
        own(delegate);
        qobject_cast<GridDelegateAdapterEditorRepository *>(column->editorRepository())->setDelegate(delegate);
        break;
    }
    default:
        break;
    }
    if (immediatePost)
        column->editorRepository()->setImmediatePost(true);
    // Every editor opens with Enter here, none on a focus move or click (check boxes, colours and dates
    // would): the editing flow is swept, not the moves of the focus.
    column->editorRepository()->setEditorActivationPolicy(GridEditor::ActivateByMousePressFocused
                                                          | GridEditor::ActivateByDblClick
                                                          | GridEditor::ActivateByEnter);
    // The records the user opened an editor on, in the model shown then: only they may change.
    QObject::connect(view, &GridViewBase::editorEditModeChanged, grid, [&run, view, other](GridEditor *editor) {
        if (!editor->isEditMode())
            return;
        const QString id = view->getRow(view->focusedRowIndex()).modelIndex(0).data().toString();
        const QString tag = view->model() == other ? QStringLiteral("other:") : QStringLiteral("main:");
        QStringList edited = run.state().value(QStringLiteral("edited")).toStringList();
        edited.append(tag + id);
        run.state().insert(QStringLiteral("edited"), edited);
    });
    window->resize(720, 320);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        run.fail(QStringLiteral("the window was not exposed"));
    window->activateWindow();
    (void)QTest::qWaitFor([window]() { return QApplication::activeWindow() == window; }, 1000);
    grid->setFocus();
    grid->grab();
    run.setWindow(window);
    run.setComponent(grid);
    run.setModel(model);
    return grid;
}

void cancelEditing(Run &run)
{
    if (GridViewBase *view = viewOf(run))
        view->cancelEditing();
}

void closeEditor(Run &run)
{
    if (GridViewBase *view = viewOf(run))
        view->closeEditor();
}

void setOtherModel(Run &run)
{
    if (GridViewBase *view = viewOf(run))
        view->setModel(stateObject<QStandardItemModel>(run, "other"));
}

void removeEditedColumn(Run &run)
{
    if (GridViewBase *view = viewOf(run))
        view->removeColumn(view->getColumnIndex(view->getColumnByModelColumn(ValueColumn)));
}

void removeEditedRow(Run &run)
{
    if (QAbstractItemModel *model = run.model())
        model->removeRow(run.state().value(QStringLiteral("row"), 1).toInt());
}

void deleteGrid(Run &run)
{
    delete run.component();
}

Fixture editorFixture(Kind kind, bool immediatePost)
{
    Fixture fixture;
    fixture.setUp = [kind, immediatePost](Run &run) { buildGrid(run, kind, immediatePost); };
    fixture.check = [kind](Run &run) { return checkRecords(run, kind); };
    // The grid owns its view, and each editor the widget it shows and retires with the edit: an application
    // deletes the grid, never the view or an editor's widget alone.
    fixture.ownedPart = [](const SignalInfo &info) {
        static const QStringList owned{QStringLiteral("GridTableView"), QStringLiteral("TextComboBox"),
                                       QStringLiteral("TableComboBox"), QStringLiteral("PictureComboBox"),
                                       QStringLiteral("PictureEditorWidget")};
        return owned.contains(info.className);
    };
    const auto apply = [](void (*action)(Run &)) {
        return [action](Run &run, const Emission &) { action(run); };
    };
    fixture.disruptions = {
        {QStringLiteral("cancel editing"), apply(cancelEditing)},
        {QStringLiteral("close editor"), apply(closeEditor)},
        {QStringLiteral("set other model"), apply(setOtherModel)},
        {QStringLiteral("remove edited column"), apply(removeEditedColumn)},
        {QStringLiteral("remove edited row"), apply(removeEditedRow), notFromModel},
        resetModel(),
    };
    return fixture;
}

const char *kindName(Kind kind)
{
    static const char *names[] = {"string", "memo",  "blob",     "numeric", "progress", "checkbox",     "color",
                                  "datetime", "items", "relation", "table",   "picture",  "picturecombo", "delegate"};
    return names[kind];
}

// One grid edited in this process, for the tests that show one fault each.
struct Session
{
    explicit Session(Kind kind, bool immediatePost = false)
        : kind(kind)
    {
        grid = buildGrid(run, kind, immediatePost, &keeper);
    }
    ~Session()
    {
        delete run.window();
        run.processEvents();
    }
    GridViewBase *view() { return viewOf(run); }
    // The user's steps, each while the grid is there.
    void play(const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            if (!run.alive())
                return;
            step(run);
        }
    }
    // Clicks the edited cell, opens its editor with Enter and changes it.
    void openAndChange()
    {
        QList<Step> steps = scenario(kind, Enter);
        // The scenario's last two steps are the commit and a paint.
        steps.removeLast();
        steps.removeLast();
        play(steps);
    }
    void press(int key)
    {
        if (run.alive())
            run.key(keyTarget(run), key);
    }
    // Enter, or Tab for a memo, whose Enter is text.
    void commit(Ending ending = Enter) { press(ending == Tab || kind == Memo ? Qt::Key_Tab : Qt::Key_Return); }
    // A click on the edited cell and Enter.
    bool open()
    {
        run.state().insert(QStringLiteral("row"), 1);
        clickCell(run, 1, ValueColumn);
        press(Qt::Key_Return);
        return view()->isEditing();
    }

    Kind kind;
    QObject keeper;
    Run run;
    QPointer<Grid> grid;
};

using Action = void (*)(Run &);

} // namespace

Q_DECLARE_METATYPE(Action)

#endif // EDITORRECEIVERSSUPPORT_H
