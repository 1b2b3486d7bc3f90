// The editing flow of the view: opening, posting and closing the cell editor,
// the focus the grid gains and loses meanwhile, and the new-item row.
#include "gridviewbase.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorchoice.h"
#include "grideditorrepository.h"
#include "grideditorsite.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridviews_p.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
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
    // Qt's shortcut map tries a keypad key without its keypad modifier too (keypad Delete fires Delete):
    // the editor keeps both forms.
    const QKeySequence pressed(key->keyCombination());
    const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const QHash<GridViewBase::ActionType, QAction *> &actions = view->actions();
    for (GridViewBase::ActionType type :
         {GridViewBase::DeleteRowAction, GridViewBase::CopyAction, GridViewBase::PasteAction}) {
        const QAction *action = actions.value(type);
        if (!action)
            continue;
        const QList<QKeySequence> shortcuts = action->shortcuts();
        for (const QKeySequence &shortcut : shortcuts) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch
                || shortcut.matches(plain) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

// The open editor's widget keeps the keys meant for it. Qt gives Tab to the
// focus chain first, which leads back into the editor through the grid's
// focus proxy: the grid would never see the key. And the row commands'
// shortcuts would act on the rows under a widget that does not take the key
// itself (a combo box, a check box): it takes them first.
class EditorTabKeys : public QObject
{
public:
    EditorTabKeys(GridViewBase *view, QWidget *widget)
        : QObject(widget)
        , m_view(view)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_view)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            if (!m_view->isEditing() || !isRowCommandKey(m_view, static_cast<QKeyEvent *>(event)))
                return false;
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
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

private:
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
};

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

void orv_watchEditorTabKeys(GridViewBase *view, QWidget *widget)
{
    // Editors that keep their widget between edits (check boxes, bars) are watched once.
    static const QString name = QStringLiteral("orv_editorTabKeys");
    if (!view || !widget || widget->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *keys = new EditorTabKeys(view, widget);
    keys->setObjectName(name);
    widget->installEventFilter(keys);
    // The key goes to the widget that has the focus, which may be a part of the editor; its popups are
    // windows of their own and keep their keys.
    const QList<QWidget *> parts = widget->findChildren<QWidget *>();
    for (QWidget *part : parts) {
        if (part->window() == widget->window())
            part->installEventFilter(keys);
    }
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
    orv_watchEditorTabKeys(this, editor->getCellWidget());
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
    if (!m_activeEditor->isContextModified())
        return true;
    // The value belongs to the row the edit was opened on, wherever that row
    // is now; a row that left the model or the visible rows takes it along.
    auto editingRow = [this] { return m_editingRow ? m_editingRow->row() : GridRow(); };
    if (!editingRow().isValid())
        return true;
    GridEditor *editor = m_activeEditor;
    // Receivers of the signals below may end the edit (and so delete the
    // editor and its cell), change the model or delete the grid.
    const QPointer<GridViewBase> self(this);
    const bool valid = editor->validate();
    if (!self || !valid || m_activeEditor != editor)
        return false;
    GridRow row = editingRow();
    if (!row.isValid())
        return true;
    GridEditorSite *site = editor->site();
    if (!site || !m_controller)
        return false;
    const QVariant value = editor->getContextValue();
    EditorEventArgs args(m_editingColumn, row, GridEditor::NotActivate);
    Q_EMIT editorPosting(&args);
    if (!self || m_activeEditor != editor || !m_controller)
        return false;
    row = editingRow();
    if (!row.isValid())
        return true;
    GridModelDataBinding *binding = site->dataBinding();
    const Qt::ItemDataRole role = binding ? binding->editRole() : Qt::EditRole;
    const QModelIndex index = binding ? row.modelIndex(binding->column()) : QModelIndex();
    const bool stored = m_controller->setModelValue(index, role, value);
    // The model's receivers may have ended the edit (with its cell) or deleted the grid.
    if (!self)
        return true;
    if (!stored) {
        if (m_activeEditor == editor)
            site->showHint(GridBase::tr_compatible("Can't set value to model."));
        return false;
    }
    Q_EMIT editorPosted(&args);
    if (!self || m_activeEditor != editor || !m_controller)
        return true;
    // The model may store something else than it was given: show what it kept.
    if (binding) {
        row = editingRow();
        const QModelIndex stored = row.isValid() ? row.modelIndex(binding->column()) : QModelIndex();
        if (stored.isValid())
            editor->updateContext(stored.data(role));
        if (!self || !m_controller)
            return true;
    }
    if (m_controller->isNewRowMode())
        m_newRowModified = true;
    return true;
}

void GridViewBase::resetEditor(const GridColumn *column)
{
    orv_resetColumnEditors(this, column);
}

void GridViewBase::editorRepositoryChanged(GridEditorRepository *) {}

GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column)
{
    if (!column)
        return nullptr;
    QModelIndex probe;
    if (model() && column->dataBinding())
        probe = model()->index(0, column->dataBinding()->column(),
                               m_controller ? m_controller->parentIndex() : QModelIndex());
    GridEditorRepository *repository = GridEditorChoice::createRepository(
        this, column->editorType(), column->dataBinding(), probe, column->textAlignment());
    if (repository)
        Q_EMIT editorRepositoryCreated(column, repository);
    return repository;
}

bool GridViewBase::validateEditor()
{
    return m_activeEditor && m_activeEditor->validate();
}

bool GridViewBase::showNewRowEditor()
{
    if (!m_controller || !m_controller->model())
        return false;
    if (m_controller->isNewRowMode())
        return true;
    if (!m_options || m_options->newRowPlace() == Orvane::NoPosition)
        return false;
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
    GridColumn *first = getFirstColumn();
    if (first && setCellFocus(rowIndex, getColumnIndex(first), Qt::NoModifier, GridEditor::NotActivate)) {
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
