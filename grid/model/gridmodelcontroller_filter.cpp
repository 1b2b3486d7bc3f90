#include "gridmodelcontroller.h"

#include "gridfilter.h"
#include "gridpersistentrow.h"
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
