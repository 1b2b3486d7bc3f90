// The view's row look-ups, scrolling by model index, preview rows, group
// expansion and the plain selection and column-walk helpers.
#include "gridviewbase.h"

#include "gridcellselectionrange.h"
#include "gridcolumnheaderlayout.h"
#include "gridfindpanelprimitive.h"
#include "gridmodelcontroller.h"
#include "gridrowslayoutengine.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

GridRow GridViewBase::focusedRow() const
{
    return m_controller ? m_controller->focusedRow() : GridRow();
}

GridRow GridViewBase::getRow(const QModelIndex &index) const
{
    if (!m_controller || !index.isValid() || index.model() != m_controller->model())
        return GridRow();
    return m_controller->getGridRowByModelIndex(index);
}

void GridViewBase::scrollToIndex(const QModelIndex &index, bool topPosition)
{
    const GridRow row = getRow(index);
    if (row.isValid())
        scrollToRow(row, topPosition);
}

bool GridViewBase::isRowShowing(const GridRow &row) const
{
    if (!row.isValid())
        return false;
    GridRowsLayoutEngine *engine = m_layout ? m_layout->rowsLayoutEngine() : nullptr;
    return engine && engine->isRowFullyVisible(row.rowIndex());
}

bool GridViewBase::isPreviewRowExpanded(const GridRow &row) const
{
    return m_layout && row.isValid() && m_layout->isPreviewExpanded(row);
}

void GridViewBase::setPreviewRowExpanded(const GridRow &row, bool expanded)
{
    if (m_layout && row.isValid())
        m_layout->setPreviewExpanded(row, expanded);
}

void GridViewBase::expandAll()
{
    // A tree grid's nodes open as its groups do.
    const QPointer<GridViewBase> self(this);
    if (m_controller)
        m_controller->expandAllGroup();
    if (self && m_controller)
        m_controller->setAllNodesExpanded(true);
}

void GridViewBase::collapseAll()
{
    const QPointer<GridViewBase> self(this);
    if (m_controller)
        m_controller->collapseAllGroup();
    if (self && m_controller)
        m_controller->setAllNodesExpanded(false);
}

GridColumnBase *GridViewBase::getNext(const GridColumnBase *column) const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(this))
        return header->nextColumn(const_cast<GridColumnBase *>(column));
    const int index = int(m_columns.indexOf(const_cast<GridColumnBase *>(column)));
    return index >= 0 && index + 1 < m_columns.size() ? m_columns.at(index + 1) : nullptr;
}

void GridViewBase::selectCurrentRanges(const QList<GridCellSelectionRange> &ranges,
                                       const QFlags<Orvane::SelectionOperator> &operation)
{
    if (!m_controller)
        return;
    const QPointer<GridViewBase> self(this);
    m_controller->selectRanges(ranges, operation);
    if (self)
        orv_repaintRows(this);
}

void GridViewBase::updateFocusedGP()
{
    // Typing in the find panel goes on while the focused cell moves under it.
    if (GridFindPanelPrimitive *panel = orv_findPanel(this); panel && panel->hasEditFocus())
        return;
    orv_setFocusedPrimitive(this);
}
