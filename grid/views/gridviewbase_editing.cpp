// The new-item row of the view: opening it, leaving it with or without the
// values posted into it, and validating the open editor.
#include "gridviewbase.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridviews_p.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

// Qt gives Tab to the focus chain first, which leads back into the editor
// through the grid's focus proxy: the grid would never see the key.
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
        if (event->type() != QEvent::KeyPress || !m_view)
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

} // namespace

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
