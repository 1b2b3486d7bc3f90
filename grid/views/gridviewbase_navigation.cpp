// The view's row look-ups, scrolling by model index, preview rows, group
// expansion, the plain selection and column-walk helpers, and the keyboard's
// moves from cell to cell.
#include "gridviewbase.h"

#include "gridbase.h"
#include "gridcellselectionrange.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridfindpanelprimitive.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrowslayoutengine.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include <QtCore/QPointer>

GridRow GridViewBase::focusedRow() const
{
    return m_controller ? m_controller->focusedRow() : GridRow();
}

// The controller is only asked about indexes of its own model, so an invalid or foreign index
// gives a default row. Callers such as scrollToIndex() test isValid() on the result instead of
// checking the index themselves.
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

// A row that is only partly in view does not count as showing, and neither does any row while
// there is no layout or rows engine.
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

// The expanded state is held by the layout, so without a layout the request is dropped, not
// remembered for later.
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
    // The guard is tested before m_controller, because reading a member would already be invalid
    // if the group expansion had led to the view's deletion.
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

// The header layout, where there is one, decides which column comes next; the order of m_columns
// only serves views without it.
GridColumnBase *GridViewBase::getNext(const GridColumnBase *column) const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(this))
        return header->nextColumn(const_cast<GridColumnBase *>(column));
    const int index = int(m_columns.indexOf(const_cast<GridColumnBase *>(column)));
    // A column not in the list has index -1, and without the first test -1 + 1 would return column
    // 0 as its neighbour. With three columns, index 2 gives 3 < 3, which fails, so the last column
    // has no next one.
    return index >= 0 && index + 1 < m_columns.size() ? m_columns.at(index + 1) : nullptr;
}

void GridViewBase::selectCurrentRanges(const QList<GridCellSelectionRange> &ranges,
                                       const QFlags<Orvane::SelectionOperator> &operation)
{
    if (!m_controller)
        return;
    const QPointer<GridViewBase> self(this);
    m_controller->selectRanges(ranges, operation);
    // The selection change may end in the view's deletion, so the repaint runs only if the view is
    // still there.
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

// Keyboard navigation.

void GridViewBase::navigatePageUp(Qt::KeyboardModifiers modifiers)
{
    if (!getRow(focusedRowIndex()).isValid())
        return;
    // The last argument of orv_findPageRow() picks the direction, true for up and false for down;
    // the focused column stays the same.
    setCellFocus(orv_findPageRow(this, focusedRowIndex(), true), focusedColumnIndex(), modifiers,
                 GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::navigatePageDown(Qt::KeyboardModifiers modifiers)
{
    if (!getRow(focusedRowIndex()).isValid())
        return;
    setCellFocus(orv_findPageRow(this, focusedRowIndex(), false), focusedColumnIndex(), modifiers,
                 GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::navigateTab(Qt::KeyboardModifiers modifiers)
{
    const int rowIndex = focusedRowIndex();
    const GridRow row = getRow(rowIndex);
    if (!row.isValid() || focusedColumnIndex() == -1)
        return;
    // Only data rows are walked cell by cell. From any other row, such as a group row, Tab goes
    // straight to the first column of the following row.
    if (row.type() == GridRow::DataRow) {
        GridColumn *current = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
        if (GridColumn *next = current ? getNextColumn(current) : nullptr) {
            setCellFocus(rowIndex, next->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
            return;
        }
        // Tab after the last field of a record being entered goes on to the next record.
        if (isNewRowEditing() && row.modelIndex(0) == m_controller->newRowModelIndex()) {
            enterNextNewRecord(GridEditor::ActivateByKeyboardFocus);
            return;
        }
    }
    // The row wraps at the end: with 5 rows, row 3 leads to 4, and row 4 gives 5 >= 5 and so leads
    // to 0.
    const int target = rowIndex + 1 >= getRowCount() ? 0 : rowIndex + 1;
    if (GridColumn *first = getFirstColumn())
        setCellFocus(target, first->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::navigateBacktab(Qt::KeyboardModifiers modifiers)
{
    const int rowIndex = focusedRowIndex();
    const GridRow row = getRow(rowIndex);
    if (!row.isValid() || focusedColumnIndex() == -1)
        return;
    if (row.type() == GridRow::DataRow) {
        GridColumn *current = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
        if (GridColumn *prev = current ? getPrevColumn(current) : nullptr) {
            setCellFocus(rowIndex, prev->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
            return;
        }
    }
    // The mirror of Tab's wrap: with 5 rows, row 0 gives -1 and so leads to row 4. There is no
    // special case for a record being entered, so Backtab from its first field moves to the row
    // before.
    const int target = rowIndex - 1 < 0 ? getRowCount() - 1 : rowIndex - 1;
    if (GridColumn *last = getLastColumn())
        setCellFocus(target, last->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigateNextRow(Qt::KeyboardModifiers modifiers)
{
    const int rowIndex = focusedRowIndex();
    // With Shift or Control held, the key neither opens a new record nor goes on to the next one;
    // it is simply used up at the edge.
    const bool extending = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    // Down from a record being entered at the bottom goes on to the next record.
    if (m_options && isNewRowEditing() && m_options->newRowPlace() == Orvane::AtEnd) {
        if (!extending)
            enterNextNewRecord(GridEditor::ActivateByKeyboardFocus);
        return;
    }
    // An empty grid passes this test too: with no focus and no rows, -1 equals 0 - 1, so Down
    // opens the new row.
    if (m_options && rowIndex == getRowCount() - 1 && m_options->newRowPlace() == Orvane::AtEnd) {
        if (!extending)
            showNewRowEditor();
        return;
    }
    // New rows at the end were dealt with above, so what is left is a record entered at the top,
    // which Down closes, or a place where the key does nothing.
    if (isNewRowEditing()) {
        if (m_options && m_options->newRowPlace() == Orvane::AtBeginning)
            closeNewRowEditor();
        return;
    }
    // Down stops at the last row instead of wrapping as Tab does. With no focused row, -1 + 1
    // selects row 0.
    if (rowIndex + 1 < getRowCount())
        setFocusedRowIndex(rowIndex + 1, modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigatePrevRow(Qt::KeyboardModifiers modifiers)
{
    // No focus counts as one past the last row: with 10 rows, index becomes 10 and Up lands on row
    // 9.
    const int index = focusedRowIndex() == -1 ? getRowCount() : focusedRowIndex();
    if (m_options && index == 0 && m_options->newRowPlace() == Orvane::AtBeginning) {
        // Up from a record being entered at the top leaves it as it is.
        if (!isNewRowEditing() && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
            showNewRowEditor();
        return;
    }
    if (isNewRowEditing()) {
        if (m_options && m_options->newRowPlace() == Orvane::AtEnd)
            closeNewRowEditor();
        return;
    }
    if (index - 1 >= 0 && index - 1 < getRowCount())
        setFocusedRowIndex(index - 1, modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigateNextColumn(Qt::KeyboardModifiers modifiers)
{
    GridRow row = getRow(focusedRowIndex());
    if (!row.isValid())
        return;
    // Receivers of the expansion and of the focus move may delete the view.
    const QPointer<GridViewBase> self(this);
    if (row.type() == GridRow::GroupRow) {
        // When the expansion call returns false, the key moves on to the next row instead, so
        // repeated presses walk down through the groups.
        if (!row.setGroupExpanded(true) && self)
            doNavigateNextRow(modifiers);
        return;
    }
    // The controller's change signals of the expansion may reset the model or remove the
    // column: the key is then spent.
    const QPointer<GridColumn> column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    // Remembers whether a column was focused at all, since the pointer turns null when the column
    // is deleted. Without it, a column removed during the expansion would look the same as no
    // focused column.
    const bool hadColumn = column;
    // In a tree grid, only the column bound to model column 0 opens nodes. The conditions
    // short-circuit, so expandRow() is not called for other columns, and a false result lets the
    // key move the focus as usual.
    if (qobject_cast<TreeGrid *>(m_grid) && column && column->dataBinding() && column->dataBinding()->column() == 0
        && m_controller->expandRow(row))
        return;
    if (!self || !m_controller || (hadColumn && !column))
        return;
    GridColumn *next = getNextColumn(column);
    // Past the last column the focus wraps to the first one of the same row, whereas Tab would
    // change the row.
    if (!next)
        next = getFirstColumn();
    if (!next)
        return;
    setFocusedColumnIndex(next->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
    if (self)
        orv_repaintLayout(this);
}

void GridViewBase::doNavigatePrevColumn(Qt::KeyboardModifiers modifiers)
{
    GridRow row = getRow(focusedRowIndex());
    if (!row.isValid())
        return;
    // Receivers of the expansion and of the focus move may delete the view.
    const QPointer<GridViewBase> self(this);
    if (row.type() == GridRow::GroupRow) {
        // The counterpart of the next-column key: it collapses the group, or moves up a row when
        // the call returns false.
        if (!row.setGroupExpanded(false) && self)
            doNavigatePrevRow(modifiers);
        return;
    }
    // The controller's change signals of the collapse may reset the model or remove the
    // column: the key is then spent.
    const QPointer<GridColumn> column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    const bool hadColumn = column;
    if (qobject_cast<TreeGrid *>(m_grid) && column && column->dataBinding() && column->dataBinding()->column() == 0
        && m_controller->collapseRow(row))
        return;
    if (!self || !m_controller || (hadColumn && !column))
        return;
    // With no focused column there is nothing to step back from, so the move starts at the last
    // column, as it also does when wrapping from the first.
    GridColumn *prev = column ? getPrevColumn(column) : nullptr;
    if (!prev)
        prev = getLastColumn();
    if (!prev)
        return;
    setFocusedColumnIndex(prev->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
    // The focus move can delete the view, so the guard is tested again before the layout is
    // repainted.
    if (self)
        orv_repaintLayout(this);
}
