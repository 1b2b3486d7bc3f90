#include "gridmodelcontroller.h"

#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridfiltervaluecondition.h"
#include "gridmodeldatabindinglist_p.h"
#include "gridpersistentrow.h"
#include "gridsummary.h"
#include "gridviewinterface.h"

// The controller's three filters (the view's, the master-detail relation's and
// the find panel's) and the test a row passes to be shown.

GridFilter *GridModelController::filter() const
{
    return m_filter;
}

GridFilter *GridModelController::relationFilter() const
{
    return m_relationFilter;
}

GridFilter *GridModelController::findFilter() const
{
    return m_findFilter;
}

void GridModelController::clearFilters()
{
    for (GridFilter *f : {m_filter, m_relationFilter, m_findFilter}) {
        f->clear();
        f->m_active = false;
    }
}

bool GridModelController::hasActiveFilter() const
{
    return m_filter->isActive() || m_relationFilter->isActive() || m_findFilter->isActive();
}

bool GridModelController::validateIndex(const QModelIndex &index) const
{
    if (m_newRow && index == m_newRow->modelIndex())
        return true;
    if (m_relationFilter->isActive() && !m_relationFilter->validateIndex(index))
        return false;
    if (m_filter->isActive() && !m_filter->validateIndex(index)
        && !(keepsParentsOfMatches() && hasPassingDescendant(index)))
        return false;
    if (m_findFilter->isActive() && !m_findFilter->validateIndex(index))
        return false;
    return true;
}

// In a tree the view's filter keeps the rows above those it accepts, as the
// find panel does: a process that matches is reached through its host.
bool GridModelController::keepsParentsOfMatches() const
{
    return m_viewInterface->isTreeMode();
}

bool GridModelController::hasPassingDescendant(const QModelIndex &index) const
{
    if (!m_model || !index.isValid() || index.model() != m_model)
        return false;
    // Rows a lazy model has not loaded are not fetched: testing a row reads no more of the model than it holds.
    const QModelIndex first = index.sibling(index.row(), 0);
    const int count = m_model->rowCount(first);
    for (int row = 0; row < count; ++row) {
        if (validateIndex(m_model->index(row, 0, first)))
            return true;
    }
    return false;
}

namespace {

void collectFilterColumns(const GridFilterCondition *condition, QSet<int> &columns)
{
    if (const auto *value = dynamic_cast<const GridFilterValueCondition *>(condition)) {
        columns.insert(value->modelColumn());
    } else if (const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition)) {
        for (int i = 0; i < group->count(); ++i)
            collectFilterColumns(group->getCondition(i), columns);
    }
}

bool moveConditionColumns(GridFilterGroupCondition *group, const std::function<int(int)> &map)
{
    bool dropped = false;
    for (int i = group ? group->count() - 1 : -1; i >= 0; --i) {
        GridFilterCondition *child = group->getCondition(i);
        if (auto *value = dynamic_cast<GridFilterValueCondition *>(child)) {
            const int column = value->modelColumn() < 0 ? -1 : map(value->modelColumn());
            if (column < 0) {
                group->removeCondition(i);
                dropped = true;
            } else {
                value->setModelColumn(column);
            }
        } else if (auto *subgroup = dynamic_cast<GridFilterGroupCondition *>(child)) {
            dropped = moveConditionColumns(subgroup, map) || dropped;
        }
    }
    return dropped;
}

} // namespace

bool GridModelController::moveFilterColumns(const std::function<int(int)> &map)
{
    bool dropped = false;
    for (GridFilter *f : {m_filter, m_relationFilter, m_findFilter}) {
        // A condition in force that goes changes which rows pass.
        if (moveConditionColumns(f->condition(), map) && f->isActive())
            dropped = true;
        if (GridFilterHistory *history = f->history()) {
            for (int i = 0; i < history->count(); ++i)
                moveConditionColumns(history->getCondition(i), map);
        }
    }
    if (dropped) {
        m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
        m_groupingChanged = true;
        m_summary->markChanged();
    }
    return dropped;
}

void GridModelController::noteFilterColumns()
{
    m_filterColumnBindings.clear();
    QSet<int> columns;
    for (const GridFilter *f : {m_filter, m_relationFilter, m_findFilter}) {
        collectFilterColumns(f->condition(), columns);
        if (const GridFilterHistory *history = f->history()) {
            for (int i = 0; i < history->count(); ++i)
                collectFilterColumns(history->getCondition(i), columns);
        }
    }
    // The binding a column has, or one made for it: the filter makes one for
    // every column it tests anyway.
    for (int column : std::as_const(columns)) {
        if (GridModelDataBinding *binding = column >= 0 ? m_dataBindings->getOrCreate(this, column) : nullptr)
            m_filterColumnBindings.insert(column, binding);
    }
}
