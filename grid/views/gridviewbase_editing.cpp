// The editing flow of the view: opening, posting and closing the cell editor,
// the focus the grid gains and loses meanwhile, and the new-item row.
#include "gridviewbase.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "grideditorsite.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

// Selects the whole value of an editor's widget, whatever its own selection
// setting; a spin box selects its number without the prefix and suffix, a
// date or time its first section, from which it takes a value typed in full.
void selectWholeValue(QWidget *widget)
{
    if (auto *dateTime = qobject_cast<QDateTimeEdit *>(widget)) {
        dateTime->setCurrentSectionIndex(0);
        dateTime->setSelectedSection(dateTime->currentSection());
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        spin->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (QLineEdit *edit = combo->lineEdit())
            edit->selectAll();
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->selectAll();
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        text->selectAll();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->selectAll();
    }
}

// The keys of the row commands (remove, copy, paste, select all) while an
// editor is open: the editor's, whether its widget does anything with them
// (a text's Delete) or not (a drop-down's), never the rows'.
bool isRowCommandKey(GridViewBase *view, const QKeyEvent *key)
{
    if (key->matches(QKeySequence::SelectAll))
        return true;
    const QHash<GridViewBase::ActionType, QAction *> &actions = view->actions();
    for (GridViewBase::ActionType type :
         {GridViewBase::DeleteRowAction, GridViewBase::CopyAction, GridViewBase::PasteAction}) {
        if (orv_keyMatchesShortcut(actions.value(type), key))
            return true;
    }
    return false;
}

// Keys that move the grid's focus from cell to cell, with the modifiers that
// keep them moves (Shift extends the selection, Ctrl goes to the ends).
bool isCellMoveKey(const QKeyEvent *key)
{
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool isArrowKey(const QKeyEvent *key)
{
    return !(key->modifiers() & Qt::AltModifier)
           && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Left
               || key->key() == Qt::Key_Right);
}

// Whether a key given to an editor starts the user's edit: a text or a key
// that changes the value, F2, or an Alt key that opens the editor's popup;
// not a modifier alone, a command (a copy, a function key the window uses)
// or the keys that leave the editor.
bool startsEditing(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_F2:
        return true;
    default:
        break;
    }
    if (key->modifiers() & Qt::AltModifier)
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)
               || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
               || key->matches(QKeySequence::DeleteStartOfWord) || key->matches(QKeySequence::DeleteEndOfWord);
    return !(key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
}

// The open editor's widget keeps the keys meant for it. Qt gives Tab to the
// focus chain first, which leads back into the editor through the grid's
// focus proxy: the grid would never see the key. And the row commands'
// shortcuts would act on the rows under a widget that does not take the key
// itself (a combo box, a check box): it takes them first.
// An editor that opened because the focus came to its cell is passed over
// until the user starts to edit (types, clicks into it, F2, Alt+Down): the
// keys that move from cell to cell stay the grid's, or walking down a column
// of dates would step each date the focus lands on. A button hosted in a cell
// (a check box, a colour button) never takes the arrows, which would move
// Qt's focus out of the grid.
class EditorKeys : public QObject
{
public:
    EditorKeys(GridViewBase *view, QWidget *widget)
        : QObject(widget)
        , m_view(view)
        , m_widget(widget)
    {
    }

    void setEngaged(bool engaged) { m_engaged = engaged; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_view)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // The row commands' keys are the editor's; the grid's other commands are the grid's, before a
            // widget that would take the key as text (a drop-down's search) sees it.
            auto *key = static_cast<QKeyEvent *>(event);
            if (!m_view->isEditing() || (!isRowCommandKey(m_view, key) && !orv_commandForKey(m_view, key)))
                return false;
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            m_engaged = true;
            return false;
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool keyPress(QObject *watched, QKeyEvent *key)
    {
        const bool editing = m_view->isEditing() && m_view->activeEditor()
                             && m_view->activeEditor()->getCellWidget() == m_widget;
        if (editing && orv_runCommandForKey(m_view, key))
            return true;
        if (editing && isCellMoveKey(key)
            && (!m_engaged || (isArrowKey(key) && isButton(watched)) || endsNewRowRecord(watched, key))) {
            key->accept();
            // The move ends the edit and retires the widget (this filter is its child), or deletes the grid.
            const QPointer<GridViewBase> view(m_view);
            if (GridViewPrimitiveBase *layout = view->layout())
                layout->keyPressEvent(key);
            key->accept();
            return true;
        }
        if (editing && startsEditing(key))
            m_engaged = true;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab
                          || (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return false;
        if (takesTab(watched))
            return false;
        key->accept();
        // The navigation may end the edit and retire the widget (this filter is its child), or delete
        // the grid: nothing of either is used afterwards.
        const QPointer<GridViewBase> view(m_view);
        if (back)
            view->navigateBacktab(key->modifiers());
        else
            view->navigateTab(key->modifiers());
        return true;
    }

    bool isButton(QObject *watched) const
    {
        for (QObject *o = watched; o; o = o->parent()) {
            if (qobject_cast<QAbstractButton *>(o))
                return true;
            if (o == m_widget)
                break;
        }
        return false;
    }

    // In the new-item row Up and Down end the record whatever the editor: a
    // number or date box would step its value, a drop-down its item, and the
    // next record's keys would go into the same field. A memo keeps its lines.
    bool endsNewRowRecord(QObject *watched, const QKeyEvent *key) const
    {
        return (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
               && !(key->modifiers() & ~Qt::KeypadModifier) && m_view->isNewRowEditing() && !editsLines(watched);
    }

    static bool editsLines(QObject *watched)
    {
        for (QObject *o = watched; o; o = o->parent()) {
            if (auto *edit = qobject_cast<QTextEdit *>(o))
                return !edit->isReadOnly();
            if (auto *edit = qobject_cast<QPlainTextEdit *>(o))
                return !edit->isReadOnly();
        }
        return false;
    }

    static bool takesTab(QObject *watched)
    {
        for (QObject *o = watched; o; o = o->parent()) {
            if (auto *edit = qobject_cast<QTextEdit *>(o))
                return !edit->tabChangesFocus() && !edit->isReadOnly();
            if (auto *edit = qobject_cast<QPlainTextEdit *>(o))
                return !edit->tabChangesFocus() && !edit->isReadOnly();
        }
        return false;
    }

    QPointer<GridViewBase> m_view;
    QWidget *m_widget;
    bool m_engaged = true;
};

EditorKeys *editorKeysOf(QWidget *widget)
{
    // Looked up as a QObject: the filter has no meta-object of its own.
    static const QString name = QStringLiteral("orv_editorKeys");
    return dynamic_cast<EditorKeys *>(widget ? widget->findChild<QObject *>(name, Qt::FindDirectChildrenOnly) : nullptr);
}

// Posts the open editor's value when the focus leaves the grid for another
// widget of the application, as Qt's item views commit theirs; the editor's
// own popups, dialogs and menus, and the grid's, are windows whose parent
// chain leads back into the grid and keep the edit as it is.
class EditorFocusLeave : public QObject
{
public:
    explicit EditorFocusLeave(GridViewBase *view)
        : QObject(view)
        , m_view(view)
    {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (app)
            connect(app, &QApplication::focusChanged, this, &EditorFocusLeave::focusChanged);
    }

private:
    void focusChanged(QWidget *old, QWidget *now)
    {
        if (m_posting || !now || !m_view || !m_view->activeEditor() || m_view->isDestroying())
            return;
        GridBase *grid = m_view->grid();
        if (!grid || !inside(grid, old) || inside(grid, now))
            return;
        if (now->window()->windowType() == Qt::Popup)
            return;
        // A refused value stays in the editor, which shows the validation's hint.
        m_posting = true;
        const QPointer<EditorFocusLeave> self(this);
        m_view->postEditor();
        if (self)
            m_posting = false;
    }

    static bool inside(const QWidget *grid, const QWidget *widget)
    {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (w == grid)
                return true;
        }
        return false;
    }

    GridViewBase *m_view;
    bool m_posting = false;
};

} // namespace

void orv_watchFocusLeavingGrid(GridViewBase *view)
{
    if (view)
        new EditorFocusLeave(view);
}

void orv_watchEditorKeys(GridViewBase *view, QWidget *widget, bool engaged)
{
    if (!view || !widget)
        return;
    // Editors that keep their widget between edits (check boxes, bars) are watched once.
    if (EditorKeys *keys = editorKeysOf(widget)) {
        keys->setEngaged(engaged);
        return;
    }
    auto *keys = new EditorKeys(view, widget);
    keys->setObjectName(QStringLiteral("orv_editorKeys"));
    keys->setEngaged(engaged);
    widget->installEventFilter(keys);
    // The key goes to the widget that has the focus, which may be a part of the editor; its popups are
    // windows of their own and keep their keys.
    const QList<QWidget *> parts = widget->findChildren<QWidget *>();
    for (QWidget *part : parts) {
        if (part->window() == widget->window())
            part->installEventFilter(keys);
    }
}

void orv_setEditorEngaged(QWidget *widget, bool engaged)
{
    if (EditorKeys *keys = editorKeysOf(widget))
        keys->setEngaged(engaged);
}

void GridViewBase::focusInEvent(QFocusEvent *)
{
    orv_repaintRows(this);
}

void GridViewBase::focusOutEvent(QFocusEvent *)
{
    orv_repaintRows(this);
}

// Editing.

bool GridViewBase::isNewRowEditing() const
{
    return m_controller && m_controller->isNewRowMode();
}

bool GridViewBase::isModified() const
{
    return m_activeEditor && m_activeEditor->isContextModified();
}

bool GridViewBase::checkActivationEditorPolicy(GridEditor::ActivationPolicyFlag activationPolicy) const
{
    if (activationPolicy == GridEditor::NotActivate)
        return false;
    GridColumn *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    if (!column || isFindPanelVisible())
        return false;
    GridEditorRepository *repository = column->editorRepository();
    if (!repository)
        return false;
    const GridEditor::ActivationPolicy policy = repository->editorActivationPolicy();
    return policy && (policy & activationPolicy) == GridEditor::ActivationPolicy(activationPolicy);
}

bool GridViewBase::showEditor(GridEditor::ActivationPolicyFlag activationPolicy)
{
    if (!m_controller)
        return false;
    // The editor opens where the user sees it: a row scrolled away comes back first.
    if (!m_activeEditor && !m_controller->isNewRowMode()) {
        const QPointer<GridViewBase> self(this);
        const int focused = focusedRowIndex();
        showRowOnScreen(focused, focused);
        if (!self || !m_controller)
            return false;
    }
    GridViewUpdateLocker lock(this);
    return showEditorInternal(activationPolicy);
}

bool GridViewBase::showEditorInternal(GridEditor::ActivationPolicyFlag activationPolicy)
{
    if (m_activeEditor)
        return true;
    GridRow row = getRow(focusedRowIndex());
    if (!row.isValid() || row.type() != GridRow::DataRow)
        return false;
    GridColumn *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    if (!column)
        return false;
    // The record the user edits is the focus from now on, wherever new rows come.
    if (m_controller)
        m_controller->settleFocus();
    const QPointer<GridColumn> columnGuard(column);
    const QPointer<GridViewBase> self(this);
    // An editor over a lookup asks for it while it loads its value, where its receivers could not end
    // the edit or delete the grid: asked here, before the editor exists, they may, as editorStarting's do.
    GridModelDataBinding *binding = column->dataBinding();
    if (binding && binding->relationMode() == GridModelDataBinding::Relation) {
        binding->relationModel();
        if (!self || !columnGuard)
            return false;
        row = getRow(focusedRowIndex());
        if (m_activeEditor || getColumn(focusedColumnIndex()) != column || !row.isValid()
            || row.type() != GridRow::DataRow)
            return false;
    }
    EditorEventArgs args(column, row, activationPolicy);
    Q_EMIT editorStarting(&args);
    // Receivers may have deleted the grid, changed the model, the columns or the focus.
    if (!self)
        return false;
    if (args.isHandled())
        return true;
    if (m_activeEditor || !columnGuard || getColumn(focusedColumnIndex()) != column)
        return false;
    row = getRow(focusedRowIndex());
    if (!row.isValid() || row.type() != GridRow::DataRow)
        return false;
    GridEditorRepository *repository = column->editorRepository();
    if (!repository || !repository->isEnabled() || !repository->isEditable())
        return false;
    const QModelIndex index = column->dataBinding() ? row.modelIndex(column->dataBinding()->column()) : QModelIndex();
    const Qt::ItemFlags flags = index.isValid() ? index.model()->flags(index) : Qt::ItemFlags();
    if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsEditable))
        return false;
    GraphicPrimitive *cell = orv_focusedCellPrimitive(this, getColumnIndex(column));
    GridEditor *editor = orv_cellCreateEditor(cell);
    if (!editor)
        return false;
    delete m_editingRow;
    m_editingRow = new GridPersistentRow(row);
    m_editingCell = cell;
    m_editingColumn = column;
    m_activeEditor = editor;
    editor->setEditMode(true);
    orv_cellStartEditing(cell);
    // Receivers of the editor's loaded value may have deleted the grid or ended the edit.
    if (!self)
        return false;
    if (m_activeEditor != editor)
        return false;
    // An editor the focus opened on its way waits for the user before it takes the moving keys.
    orv_watchEditorKeys(this, editor->getCellWidget(), !(activationPolicy & GridEditor::ActivateByKeyboardFocus));
    // The value is loaded only now: selected before, it would be the empty
    // widget's, and typing would merge the new value into the old one. A key
    // that opens the editor to be its first input starts a new value.
    if (activationPolicy & GridEditor::EatingKeyEvents) {
        selectWholeValue(editor->getCellWidget());
    } else if (repository->autoSelect()) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        editor->focusInEvent(&in);
    }
    m_editorStateChanged = true;
    Q_EMIT editorEditModeChanged(editor);
    if (!self)
        return false;
    if (m_activeEditor == editor)
        Q_EMIT editorStarted(&args);
    return self;
}

void GridViewBase::hideEditor()
{
    cancelEditing();
}

void GridViewBase::hideNewRowEditor()
{
    if (!m_controller || !m_controller->isNewRowMode())
        return;
    // Receivers of the editor's signals may delete the grid.
    const QPointer<GridViewBase> self(this);
    GridViewUpdateLocker lock(this);
    {
        GridViewUpdateLocker inner(this);
        cancelEditing();
    }
    if (!self)
        return;
    if (m_controller && m_controller->isNewRowMode())
        m_controller->endAddRow(true);
    m_newRowModified = false;
}

void GridViewBase::cancelNewRowEditor()
{
    if (!isNewRowEditing())
        return;
    const GridRow back = m_newRowReturnRow ? m_newRowReturnRow->row() : GridRow();
    const GridPersistentRow target(back);
    const int column = m_newRowReturnColumn;
    const QPointer<GridViewBase> self(this);
    hideNewRowEditor();
    if (!self || !m_controller)
        return;
    const GridRow row = target.row();
    if (row.isValid() && column >= 0 && column < getColumnCount())
        setCellFocus(row.rowIndex(), column, Qt::NoModifier, GridEditor::NotActivate);
}

void GridViewBase::cancelEditing()
{
    if (!m_activeEditor)
        return;
    GridEditor *editor = m_activeEditor;
    const GraphicPrimitivePointer<GraphicPrimitive> cell = m_editingCell;
    const GridColumnBase *column = m_editingColumn;
    const GridRow row = m_editingRow ? m_editingRow->row() : GridRow();
    // The edit is over before any receiver hears of it: they may start another or change the model.
    m_activeEditor = nullptr;
    m_editingCell = nullptr;
    m_editingColumn = nullptr;
    delete m_editingRow;
    m_editingRow = nullptr;
    m_editorStateChanged = true;
    if (cell)
        orv_cellStopEditing(cell);
    editor->setEditMode(false);
    EditorEventArgs args(column, row, GridEditor::NotActivate);
    orv_repaintRows(this);
    const QPointer<GridViewBase> self(this);
    Q_EMIT editorEditModeChanged(editor);
    if (self)
        Q_EMIT editorStoped(&args);
}

bool GridViewBase::closeEditor()
{
    if (!m_activeEditor)
        return true;
    GridViewUpdateLocker lock(this);
    EditorEventArgs args(m_editingColumn, m_editingRow ? m_editingRow->row() : GridRow(), GridEditor::NotActivate);
    // A receiver may delete the grid: the caller must not go on with it.
    const QPointer<GridViewBase> self(this);
    Q_EMIT editorStoping(&args);
    if (!self || args.isHandled())
        return false;
    const bool posted = postEditor();
    if (!self)
        return false;
    if (!posted)
        return !m_activeEditor; // a receiver may have ended the edit meanwhile
    cancelEditing();
    return self;
}

bool GridViewBase::postEditor()
{
    if (!m_activeEditor)
        return true;
    {
        // A year still in the editor's section, left by Tab or a click, may be
        // the only change; receivers of the value it gives may end the edit.
        GridEditor *editor = m_activeEditor;
        const QPointer<GridViewBase> self(this);
        editor->takePendingInput();
        if (!self)
            return false;
        if (m_activeEditor != editor)
            return !m_activeEditor;
    }
    if (!m_activeEditor->isContextModified())
        return true;
    // The value belongs to the record the edit was opened on, wherever its row
    // is now, shown or hidden (a collapse, a filter); a record that left the
    // model takes it along.
    auto editingRecord = [this] { return m_editingRow ? m_editingRow->modelIndex() : QModelIndex(); };
    auto editingRow = [this] { return m_editingRow ? m_editingRow->row() : GridRow(); };
    if (!editingRecord().isValid())
        return true;
    GridEditor *editor = m_activeEditor;
    // Receivers of the signals below may end the edit (and so delete the
    // editor and its cell), change the model or delete the grid.
    const QPointer<GridViewBase> self(this);
    const bool valid = editor->validate();
    if (!self || !valid || m_activeEditor != editor)
        return false;
    if (!editingRecord().isValid())
        return true;
    GridEditorSite *site = editor->site();
    if (!site || !m_controller)
        return false;
    const QVariant value = editor->getContextValue();
    EditorEventArgs args(m_editingColumn, editingRow(), GridEditor::NotActivate);
    Q_EMIT editorPosting(&args);
    if (!self || m_activeEditor != editor || !m_controller)
        return false;
    if (!editingRecord().isValid())
        return true;
    GridModelDataBinding *binding = site->dataBinding();
    const Qt::ItemDataRole role = binding ? binding->editRole() : Qt::EditRole;
    // The cell of the record in the binding's column: through the row where one shows the record.
    const auto recordCell = [&]() {
        const QModelIndex record = editingRecord();
        if (!binding || !record.isValid())
            return QModelIndex();
        const GridRow row = editingRow();
        return row.isValid() ? row.modelIndex(binding->column()) : record.sibling(record.row(), binding->column());
    };
    const bool shown = editingRow().isValid();
    const QModelIndex cell = recordCell();
    const std::optional<QVariant> typed = orv_editedValueOfType(value, cell.data(role));
    const bool stored = typed && m_controller->setModelValue(cell, role, *typed);
    // The model's receivers may have ended the edit (with its cell) or deleted the grid.
    if (!self)
        return true;
    if (!stored) {
        // A hidden row's cell may show another record by now: its caller reports the refusal.
        if (m_activeEditor == editor && shown)
            site->showHint(GridBase::tr_compatible("Can't set value to model."));
        return false;
    }
    Q_EMIT editorPosted(&args);
    if (!self || m_activeEditor != editor || !m_controller)
        return true;
    // The model may store something else than it was given: show what it kept.
    if (binding) {
        const QModelIndex kept = recordCell();
        if (kept.isValid())
            editor->updateContext(kept.data(role));
        if (!self || !m_controller)
            return true;
    }
    if (m_controller->isNewRowMode())
        m_newRowModified = true;
    return true;
}

bool GridViewBase::endEditOfHiddenRecord()
{
    if (!m_activeEditor || !m_editingRow || !m_controller || m_controller->isNewRowMode()
        || !m_editingRow->modelIndex().isValid() || m_editingRow->row().isValid())
        return false;
    // The record is in the model, but no row shows it any more (its parent or its group collapsed, a filter
    // hides it): what the user typed goes to the record, as when the focus leaves the grid, and the edit
    // ends, so that no editor is left over the row that took its place.
    GridEditor *editor = m_activeEditor;
    const QPointer<GridViewBase> self(this);
    bool closed = false;
    {
        // The model's answer to the value comes back as a pass of its own once this one is over, with the
        // edit ended. Closing (not only posting) lets an editor that keeps its value in its widget until the
        // edit stops (a delegate's) hand it over.
        GridViewUpdateLocker lock(this);
        closed = closeEditor();
        // Refused (or kept by a receiver of editorStoping): the edit cannot stay over a row no one sees.
        if (self && m_activeEditor == editor)
            cancelEditing();
    }
    if (self && !closed)
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't set value to model."));
    return true;
}

void GridViewBase::resetEditor(const GridColumn *column)
{
    orv_resetColumnEditors(this, column);
}

void GridViewBase::editorRepositoryChanged(GridEditorRepository *) {}

bool GridViewBase::validateEditor()
{
    return m_activeEditor && m_activeEditor->validate();
}

bool GridViewBase::showNewRowEditor()
{
    if (!m_controller || !m_controller->model())
        return false;
    // New while a record is being entered ends it and starts the next, as a keyboard user enters them.
    if (m_controller->isNewRowMode())
        return enterNextNewRecord(GridEditor::NotActivate);
    if (!m_options || m_options->newRowPlace() == Orvane::NoPosition)
        return false;
    return startNewRow(GridEditor::NotActivate);
}

bool GridViewBase::startNewRow(GridEditor::ActivationPolicyFlag activationPolicy)
{
    NewRowEventArgs args;
    const QPointer<GridViewBase> self(this);
    Q_EMIT newRowEditorClicked(&args);
    if (!self || !m_controller || !m_controller->model())
        return false;
    if (args.isHandled())
        return true;
    delete m_newRowReturnRow;
    m_newRowReturnRow = new GridPersistentRow(focusedRow());
    m_newRowReturnColumn = focusedColumnIndex();
    const QModelIndex focused = focusedRow().modelIndex(0);
    const QModelIndex parent =
        focused.isValid() && focused.model() ? focused.model()->parent(focused) : m_controller->parentIndex();
    bool added = false;
    const QAbstractItemModel *model = m_controller->model();
    {
        GridViewUpdateLocker lock(this);
        added = m_controller->addNewRow(parent);
    }
    // Receivers of the model's insertion may delete the grid or give it
    // another model, which then holds no new row to report about.
    if (!self || !m_controller || m_controller->model() != model)
        return false;
    if (!added) {
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. Data provider is invalid."));
        return false;
    }
    const int rowIndex = m_controller->ensureVisible(m_controller->newRowModelIndex());
    if (rowIndex == -1) {
        {
            GridViewUpdateLocker lock(this);
            m_controller->endAddRow(true);
        }
        if (!self)
            return false;
        raiseError(GridBase::tr_compatible("Data Error"),
                   GridBase::tr_compatible("Can't add new row to the model. The row is not visible."));
        return false;
    }
    m_newRowModified = args.isModified();
    GridColumn *first = firstColumnToFill(getRow(rowIndex));
    if (!self || !m_controller)
        return false;
    if (first && setCellFocus(rowIndex, getColumnIndex(first), Qt::NoModifier, activationPolicy)) {
        GridViewUpdateLocker lock(this);
        if (!isDestroying())
            m_states |= RequestUpdateLayout;
        return true;
    }
    // A receiver of the focus move may have deleted the grid.
    if (self)
        closeNewRowEditor();
    return false;
}

bool GridViewBase::enterNextNewRecord(GridEditor::ActivationPolicyFlag activationPolicy)
{
    // Receivers of every step may end the new-item row, change the model or delete the grid.
    const QPointer<GridViewBase> self(this);
    if (!closeEditor() || !self || !m_controller)
        return false;
    if (!m_controller->isNewRowMode())
        return true;
    if (!m_newRowModified) {
        // Nothing entered yet: the row stays for the record, from its first field.
        const int rowIndex = m_controller->ensureVisible(m_controller->newRowModelIndex());
        GridColumn *first = rowIndex == -1 ? nullptr : firstColumnToFill(getRow(rowIndex));
        if (!self || !m_controller)
            return false;
        return first && setCellFocus(rowIndex, getColumnIndex(first), Qt::NoModifier, activationPolicy);
    }
    if (!closeNewRowEditor() || !self || !m_controller || !m_controller->model())
        return false;
    if (!m_options || m_options->newRowPlace() == Orvane::NoPosition)
        return true;
    return startNewRow(activationPolicy);
}

GridColumn *GridViewBase::firstColumnToFill(const GridRow &row)
{
    GridColumn *first = getFirstColumn();
    if (!row.isValid())
        return first;
    const QPointer<GridViewBase> self(this);
    for (QPointer<GridColumn> column = first; column; column = getNextColumn(column)) {
        GridModelDataBinding *binding = column->dataBinding();
        // The model numbers a key of its own.
        if (!binding || binding->isAutoValue())
            continue;
        const int modelColumn = binding->column();
        // Made on first use: its receivers may delete the grid or the column.
        GridEditorRepository *repository = column->editorRepository();
        if (!self)
            return nullptr;
        if (!column)
            return getFirstColumn();
        if (!repository || !repository->isEnabled() || !repository->isEditable())
            continue;
        const QModelIndex index = row.modelIndex(modelColumn);
        const Qt::ItemFlags flags = index.isValid() ? index.model()->flags(index) : Qt::ItemFlags();
        if ((flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable))
            return column;
    }
    return getFirstColumn();
}

bool GridViewBase::closeNewRowEditor()
{
    if (!m_controller || !m_controller->model())
        return false;
    if (!m_controller->isNewRowMode())
        return true;
    if (!closeEditor())
        return false;
    if (!m_newRowModified) {
        hideNewRowEditor();
        return true;
    }
    bool submitted = false;
    {
        GridViewUpdateLocker lock(this);
        submitted = m_controller->submitData();
        if (submitted) {
            m_controller->endAddRow(false);
            m_newRowModified = false;
            if (!isDestroying())
                m_states |= RequestUpdateLayout;
        }
    }
    if (!submitted) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return false;
    }
    return true;
}
