// The controller's answers to its model's signals: each change is applied to
// the records, bindings, groups and selection it touches, announcements are
// paired with their completions, and a model that leaves one out is re-read.

#include "gridmodelcontroller.h"

#include "gridmodeldatabinding.h"
#include "gridmodeldatabindinglist_p.h"
#include "gridmodelrecordstable_p.h"
#include "gridmodelrecordstree_p.h"
#include "gridpersistentrowset_p.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridselection.h"
#include "gridselectionranges_p.h"
#include "gridsortcolumnrules.h"
#include "gridviewinterface.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <algorithm>
#include <utility>
#include <vector>

// --- Model changes ---------------------------------------------------------------

void GridModelController::openModelChange(PendingKind kind)
{
    ++m_updateCount;
    m_pendingModelChanges.append(kind);
    // A model that never sends the completion must not freeze the grid: look
    // again once control is back in the event loop.
    if (!m_unpairedCheckPosted) {
        m_unpairedCheckPosted = true;
        QMetaObject::invokeMethod(this, "closeUnpairedModelChanges", Qt::QueuedConnection);
    }
}

bool GridModelController::takeModelChange(PendingKind kind)
{
    if (m_pendingModelChanges.isEmpty() || m_pendingModelChanges.last() != kind)
        return false;
    m_pendingModelChanges.removeLast();
    return true;
}

void GridModelController::closeUnpairedModelChanges()
{
    m_unpairedCheckPosted = false;
    if (m_pendingModelChanges.isEmpty())
        return;
    qWarning("GridModelController: the model announced a change it never completed; "
             "reading it again");
    const bool reset = m_pendingModelChanges.contains(PendingReset);
    m_updateCount -= m_pendingModelChanges.size();
    m_pendingModelChanges.clear();
    ++m_updateCount;
    if (reset)
        finishReset();
    else
        resynchronize();
    --m_updateCount;
    applyChanges();
}

// Reads the model again after it broke the pairing of its signals: nothing
// derived from the old rows can be trusted.
void GridModelController::resynchronize()
{
    m_persistentRows->forgetMove();
    m_persistentRows->forgetSavedIndexes();
    m_persistentRows->resetPersistRows();
    dropLostNewRow();
    m_committedRanges.clear();
    m_pendingRanges.clear();
    m_selection->clear();
    ++m_selectionStamp;
    syncRoot();
    m_records->reset();
    m_groupingChanged = true;
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    m_summary->markChanged();
}

// Follows the root row when rows above it move; a removed root shows the top level.
void GridModelController::syncRoot()
{
    if (!m_model)
        return;
    const QModelIndex current = m_rootIndex;
    const QModelIndex bound = m_records->root();
    if (current == bound)
        return;
    if (current.isValid() || !bound.isValid()) {
        m_records->setRoot(current);
        return;
    }
    m_records->setup(this, m_model, QModelIndex());
    m_records->reset();
    m_persistentRows->resetPersistRows();
    m_groupingChanged = true;
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    m_summary->markChanged();
}

void GridModelController::modelHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    ++m_updateCount;
    // Sections without a binding have no view column to tell.
    const QList<GridModelDataBinding *> bindings =
        m_dataBindings->bindings(first, qMin(last, m_dataBindings->size() - 1));
    for (GridModelDataBinding *binding : bindings) {
        const QVariant value = m_model->headerData(binding->column(), orientation, Qt::DisplayRole);
        m_viewInterface->headerDataChanged(binding, orientation, value);
    }
    --m_updateCount;
    applyChanges();
}

void GridModelController::modelColumnsInserted(const QModelIndex &parent, int start, int end)
{
    m_summary->markChanged(); // values are kept by column
    if (parent != parentIndex())
        return;
    // The model's own column count bounds what a malformed signal can ask for.
    const int available = getModelColumnCount() - m_dataBindings->size();
    const int count = int(qMin<qint64>(qint64(end) - start + 1, available));
    if (start < 0 || start > m_dataBindings->size() || count <= 0)
        return;
    ++m_updateCount;
    insertDataBindings(start, count);
    moveFilterColumns([start, count](int column) { return column >= start ? column + count : column; });
    for (int c = start; c < start + count; ++c)
        m_viewInterface->columnInserted(c);
    --m_updateCount;
    applyChanges();
}

void GridModelController::modelColumnsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    m_summary->markChanged(); // values are kept by column
}

// The rows are held by their index in the first model column: when that column
// goes, the focus, the selection and the rows being edited would go with it.
void GridModelController::modelColumnsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    m_persistentRows->keepRowsOfRemovedColumns(m_model, parent, start, end);
}

void GridModelController::modelColumnsRemoved(const QModelIndex &parent, int start, int end)
{
    m_summary->markChanged(); // values are kept by column
    if (parent != parentIndex())
        return;
    start = qMax(0, start);
    end = qMin(end, m_dataBindings->size() - 1);
    if (start > end)
        return;
    ++m_updateCount;
    const QList<GridModelDataBinding *> bindings = m_dataBindings->bindings(start, end);
    for (GridModelDataBinding *binding : bindings) {
        // A binding that no view column owns loses its column and is deleted
        // with the controller.
        if (!m_viewInterface->columnRemoved(binding))
            m_dataBindings->orphan(binding);
    }
    m_dataBindings->remove(start, end - start + 1);
    moveFilterColumns([start, end](int column) {
        return column < start ? column : column <= end ? -1 : column - (end - start + 1);
    });
    --m_updateCount;
    applyChanges();
}

void GridModelController::modelLayoutAboutToBeChanged()
{
    m_persistentRows->saveIndexes();
    m_records->saveNodeIndexes();
    m_layoutSaved = true;
}

void GridModelController::modelLayoutChanged()
{
    ++m_updateCount;
    if (!m_layoutSaved) {
        // Nothing was saved before the change: the remembered rows are stale.
        m_persistentRows->resetPersistRows();
    }
    m_layoutSaved = false;
    m_persistentRows->restoreIndexes();
    dropLostNewRow();
    m_records->pinnedRowsRule()->markDirty();
    m_records->restoreNodeIndexes();
    syncRoot();
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    m_groupingChanged = true;
    --m_updateCount;
    applyChanges();
}

void GridModelController::modelDataChanged(const QModelIndex &topLeft,
                                           const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.model() != m_model)
        return;
    const int first = qMax(0, topLeft.column());
    const int last = qMin(bottomRight.column(), m_dataBindings->size() - 1);
    // Only columns with a binding can be summarised or sorted.
    const QList<GridModelDataBinding *> bindings = m_dataBindings->bindings(first, last);
    bool moves = false;
    const GridSortColumnRules *rules = sortRules();
    for (int i = 0; i < rules->count() && !moves; ++i) {
        const GridModelDataBinding *binding = rules->rule(i).dataBinding;
        moves = binding && binding->column() >= first && binding->column() <= last;
    }
    // A change of one row that moves no record corrects the summary values in
    // place; rows that may move are counted out before and in after.
    const bool oneRow = topLeft.row() == bottomRight.row() && topLeft.parent() == bottomRight.parent();
    const bool moving = moves || hasActiveFilter();
    // Many rows at once are counted again in one pass rather than row by row.
    const qint64 rows = qint64(bottomRight.row()) - topLeft.row() + 1;
    const bool follow = topLeft.parent() == bottomRight.parent() && (moving || !oneRow)
                        && rows <= qMax<qint64>(64, m_records->count() / 8)
                        && (moving || m_summary->touchesColumns(first, last));
    const QModelIndex parent = topLeft.parent();
    if (follow) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            m_summary->rowAboutToMove(m_model->index(row, 0, parent), first, last);
    } else if (!oneRow || moving || !m_summary->rowValuesChanged(topLeft, first, last)) {
        for (const GridModelDataBinding *binding : bindings)
            m_summary->markChanged(binding->column());
    }
    if (moving)
        m_records->rowsDataChanged(topLeft, bottomRight);
    if (follow) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            m_summary->rowMoved(m_model->index(row, 0, parent));
    }
    if (moving) {
        m_changes |= ControllerRowsChanged;
        // Rows that moved or left may change the extent of every group.
        if (rules->groupRulesCount() > 0)
            m_groupingChanged = true;
    }
    m_changes |= ControllerDataChanged;
    applyChanges();
}

void GridModelController::modelRowsAboutToBeInserted(const QModelIndex &, int, int)
{
    openModelChange(PendingInsert);
}

void GridModelController::modelRowsInserted(const QModelIndex &parent, int start, int end)
{
    const bool paired = takeModelChange(PendingInsert);
    syncRoot();
    if (start >= 0 && end >= start && end < m_model->rowCount(parent)) {
        // An announced insertion has moved the persistent indexes already.
        if (paired)
            m_persistentRows->resetRowIndexes();
        else
            m_persistentRows->updatePersistentRows(m_model, true, parent, start, end);
        m_records->pinnedRowsRule()->markDirty();
        if (m_newRow && m_newRowPending && !m_newRow->isValid()) {
            m_newRow->m_index = m_model->index(start, 0, parent);
            m_newRow->m_rowIndex = -1;
        }
        if (m_dropAction != 0) {
            for (int r = start; r <= end; ++r)
                m_droppedIndexes.append(m_model->index(r, 0, parent));
        }
    }
    // The records check the range against the model themselves.
    m_records->rowsInserted(parent, start, end);
    if (start >= 0 && end >= start && end < m_model->rowCount(parent))
        m_summary->rowsInserted(parent, start, end);
    else
        m_summary->markChanged();
    m_changes |= ControllerModelRowsChanged;
    if (paired)
        --m_updateCount;
    m_groupingChanged = true;
    applyChanges();
}

void GridModelController::modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    openModelChange(PendingRemove);
    end = qMin(end, m_model->rowCount(parent) - 1);
    if (start < 0 || start > end)
        return;
    m_summary->rowsAboutToBeRemoved(parent, start, end);
    // The deselection's receivers may delete the view and this controller.
    const QPointer<GridModelController> self(this);
    deselectRemovedRows(parent, start, end);
    if (!self)
        return;
    noteFocusHeirs(parent, start, end);
    m_persistentRows->removePersistentRows(parent, start, end);
}

void GridModelController::modelRowsRemoved(const QModelIndex &parent, int start, int end)
{
    const bool paired = takeModelChange(PendingRemove);
    if (!paired) {
        // Without the announcement nothing was let go of the removed rows.
        ++m_updateCount;
        resynchronize();
    } else {
        syncRoot();
        if (start >= 0 && end >= start) {
            m_persistentRows->resetRowIndexes();
            m_records->pinnedRowsRule()->markDirty();
        }
        m_records->rowsRemoved(parent, start, end);
        m_changes |= ControllerModelRowsChanged;
    }
    dropLostNewRow();
    --m_updateCount;
    m_groupingChanged = true;
    // The changes' receivers may delete the view and this controller.
    const QPointer<GridModelController> self(this);
    applyChanges();
    if (!self)
        return;
    if (paired && m_updateCount == 0)
        normalizeSelection();
    if (std::exchange(m_removalDeselected, false)) {
        selectRanges(QList<GridCellSelectionRange>(), Orvane::Deselect);
        if (self)
            commitCurrentSelect();
    }
}

void GridModelController::modelRowsAboutToBeMoved(const QModelIndex &sourceParent,
                                                  int sourceStart, int sourceEnd,
                                                  const QModelIndex &destinationParent,
                                                  int destinationRow)
{
    openModelChange(PendingMove);
    m_persistentRows->beginMove(sourceParent, sourceStart, sourceEnd);
    m_records->rowsAboutToBeMoved(sourceParent, sourceStart, sourceEnd, destinationParent,
                                  destinationRow);
}

void GridModelController::modelRowsMoved(const QModelIndex &sourceParent, int sourceStart,
                                         int sourceEnd, const QModelIndex &destinationParent,
                                         int destinationRow)
{
    const bool paired = takeModelChange(PendingMove);
    if (!paired) {
        ++m_updateCount;
        resynchronize();
    } else {
        syncRoot();
        // The model has moved the persistent indexes with the rows.
        m_persistentRows->forgetMove();
        m_persistentRows->resetRowIndexes();
        m_records->pinnedRowsRule()->markDirty();
        m_records->rowsMoved(sourceParent, sourceStart, sourceEnd, destinationParent,
                             destinationRow);
        m_changes |= ControllerModelRowsChanged;
    }
    --m_updateCount;
    m_groupingChanged = true;
    applyChanges();
}

void GridModelController::modelAboutToBeReset()
{
    noteFilterColumns();
    m_dataBindings->detach(m_model);
    openModelChange(PendingReset);
    m_viewInterface->modelReset(false);
}

// Re-attaches the detached bindings to the columns of the same header text and
// reads the rows again.
void GridModelController::finishReset()
{
    const QList<GridModelDataBinding *> orphans =
        m_dataBindings->reattach(m_model, getModelColumnCount());
    // The filters' conditions go where their columns' bindings went, before
    // the bindings of columns that are gone are let go.
    const QHash<int, GridModelDataBinding *> filterColumns = std::exchange(m_filterColumnBindings, {});
    if (!filterColumns.isEmpty()) {
        moveFilterColumns([this, &filterColumns](int column) {
            GridModelDataBinding *binding = filterColumns.value(column, nullptr);
            return binding && m_dataBindings->isLive(binding) ? binding->column() : -1;
        });
    }
    m_summary->markChanged();
    m_changes |= ControllerDataChanged;
    for (GridModelDataBinding *binding : orphans) {
        if (!m_viewInterface->columnRemoved(binding))
            m_dataBindings->orphan(binding);
    }
    m_persistentRows->forgetMove();
    m_persistentRows->forgetSavedIndexes();
    m_layoutSaved = false;
    m_persistentRows->resetPersistRows();
    dropLostNewRow();
    syncRoot();
    m_records->reset();
    m_groupingChanged = true;
    m_changes |= ControllerLayoutChanged;
    m_summary->markChanged();
    m_viewInterface->modelColumnsChanged();
}

void GridModelController::modelReset()
{
    if (!takeModelChange(PendingReset)) {
        // A reset without announcement: detach now, as the announcement would have.
        noteFilterColumns();
        m_dataBindings->detach(m_model);
        m_viewInterface->modelReset(false);
        ++m_updateCount;
    }
    finishReset();
    --m_updateCount;
    applyChanges();
}

void GridModelController::modelDestroyed()
{
    m_modelBeingDestroyed = true;
    ++m_updateCount;
    setModel(nullptr, QModelIndex());
    --m_updateCount;
    applyChanges();
}
