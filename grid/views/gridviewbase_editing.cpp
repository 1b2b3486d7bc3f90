// The new-item row of the view: opening it, leaving it with or without the
// values posted into it, and validating the open editor.
#include "gridviewbase.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"

#include <QtCore/QPointer>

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
    const QModelIndex focused = focusedRow().modelIndex(0);
    const QModelIndex parent =
        focused.isValid() && focused.model() ? focused.model()->parent(focused) : m_controller->parentIndex();
    bool added = false;
    {
        GridViewUpdateLocker lock(this);
        added = m_controller->addNewRow(parent);
    }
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
