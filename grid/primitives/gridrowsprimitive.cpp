/*
 * Builds the table view's rows area: the fixed new-item row and splitters, the engine that stacks
 * rows into pooled items, and the items that position cells, group rows and footers. The rows
 * primitive first totals the space taken by fixed content at both ends, then places the fixed
 * primitives around the scrolling area. On a layout pass the engine starts three cursors and moves
 * one of them for each placed row. An item's show methods turn the row rectangle into child
 * geometry, taking column positions from the header layout. The rows primitive owns the engine,
 * which has to be destroyed while the rows primitive's children still exist.
 */
#include "gridrowsprimitive.h"

#include "gridcellpainter_p.h"

#include "dpihelpers.h"
#include "gridbase.h"
#include "gridcelldragobject.h"
#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridcolumnsizingobjects.h"
#include "gridhitinfo.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridrowheaderprimitive.h"
#include "gridrowprimitives.h"
#include "gridsummaryprimitives.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QStyle>

namespace {

// The cast is unchecked: this resolver may be registered only for a hit kind whose primitives are
// all table cells.
void resolveCell(GraphicPrimitive *primitive, int *row, int *column)
{
    auto *cell = static_cast<GridTableCellPrimitiveAbstract *>(primitive);
    *row = cell->gridRow().rowIndex();
    *column = cell->columnIndex();
}

// A hit on the row itself has no column, so the column is -1. The row is -1 as well while the
// primitive has no layout item.
void resolveDataRow(GraphicPrimitive *primitive, int *row, int *column)
{
    auto *dataRow = static_cast<GridDataRowPrimitive *>(primitive);
    *row = dataRow->layoutItem() ? dataRow->layoutItem()->rowIndex() : -1;
    *column = -1;
}

// Runs from every rows primitive's constructor, but the static flag lets only the first call in
// the process register the resolvers.
void registerResolvers()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    orv_setHitCellResolver(GridHitInfo::Cell, resolveCell);
    orv_setHitCellResolver(GridHitInfo::DataRowItem, resolveDataRow);
}

} // namespace

// ---------------------------------------------------------------------------
// GridRowsPrimitiveAbstract

GridRowsPrimitiveAbstract::GridRowsPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent), m_view(view)
{
    m_newRowSplitter = new GridRowSplitterPrimitive(view, this);
    m_topSplitter = new GridRowSplitterPrimitive(view, this);
    m_bottomSplitter = new GridRowSplitterPrimitive(view, this);
    // The splitters stay in place while the rows scroll, in both directions. They start hidden
    // because their rectangles are unknown until layoutFixedPrimitives runs.
    for (GraphicPrimitive *splitter : {static_cast<GraphicPrimitive *>(m_newRowSplitter),
                                       static_cast<GraphicPrimitive *>(m_topSplitter),
                                       static_cast<GraphicPrimitive *>(m_bottomSplitter)}) {
        setFixedGPX(splitter, true);
        setFixedGPY(splitter, true);
        splitter->setVisibility(false);
    }
    registerResolvers();
}

GridRowsPrimitiveAbstract::~GridRowsPrimitiveAbstract()
{
    // A derived class that already deleted the engine must have set the pointer to null, which
    // makes this delete harmless.
    delete m_engine;
    m_engine = nullptr;
}

void GridRowsPrimitiveAbstract::updateLayout()
{
    if (m_view && m_view->layout())
        m_view->layout()->updateRowsLayout(true);
}

// Handles a press that reaches the rows primitive itself. The open editor is closed before the
// focused row is cleared with index -1, and no editor is activated in its place.
void GridRowsPrimitiveAbstract::mousePressEvent(const QPoint &, QMouseEvent *)
{
    if (!m_view)
        return;
    m_view->closeEditor();
    m_view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::NotActivate);
}

// The base class reserves no fixed space; a subclass with pinned rows or a new-item row overrides
// this.
void GridRowsPrimitiveAbstract::updateFixedExtents()
{
    m_fixedTop = 0;
    m_fixedBottom = 0;
}

int GridRowsPrimitiveAbstract::newRowExtent() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout ? layout->newRowHeight() : 0;
}

QRect GridRowsPrimitiveAbstract::newRowRect() const
{
    return m_newRow ? m_newRow->newRowRect() : QRect();
}

// Reads m_fixedTop and m_fixedBottom, so updateFixedExtents must have run for the current options
// and pinned rows. Otherwise the splitters and a bottom new-item row land in the wrong place. In
// the vertical orientation the same arithmetic runs along x instead of y.
void GridRowsPrimitiveAbstract::layoutFixedPrimitives()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int W = layout->headerContentWidth();
    const int H = layout->headerContentHeight();
    const int N = newRowExtent();
    const int place = int(m_view->options().newRowPlace());
    const QRect S = layout->rowsViewRect();
    // Place 1 puts the new-item row before all other rows and place 2 after them. While the new
    // row is being edited its primitive is hidden, but its rectangle and splitter remain, so the
    // rows around it do not shift.
    if (m_newRow && (place == 1 || place == 2)) {
        m_newRow->setVisibility(!m_view->isNewRowEditing());
        m_newRowSplitter->setVisibility(true);
        m_newRowSplitter->setBorderBrush(m_view->options().gridLineBrush());
        if (place == 1) {
            m_newRow->setRect(horizontal ? QRect(0, 0, W, N) : QRect(0, 0, N, H));
            m_newRowSplitter->setRect(horizontal ? QRect(0, N, W, GridSplitterThickness)
                                                 : QRect(N, 0, GridSplitterThickness, H));
        } else {
            // The row is measured back from the far end of the bottom area. Suppose the scrolling
            // area ends at 400, N is 24, the splitters are 2 thick and the pinned rows take 40.
            // Then B is 68, the new row starts at 400 + 68 - 24 = 444 and its splitter at 442. The
            // pinned rows fill 402 to 442, after the bottom splitter at 400.
            const int B = m_fixedBottom;
            if (horizontal) {
                const QRect r(0, S.top() + S.height() + B - N, W, N);
                m_newRow->setRect(r);
                m_newRowSplitter->setRect(QRect(0, r.top() - GridSplitterThickness, W, GridSplitterThickness));
            } else {
                const QRect r(S.left() + S.width() + B - N, 0, N, H);
                m_newRow->setRect(r);
                m_newRowSplitter->setRect(QRect(r.left() - GridSplitterThickness, 0, GridSplitterThickness, H));
            }
        }
    } else {
        // Subclasses may have no new-item row at all, hence the check. The rectangles are emptied
        // as well as hidden so that no old geometry survives a change of option.
        if (m_newRow) {
            m_newRow->setVisibility(false);
            m_newRow->setRect(QRect());
        }
        m_newRowSplitter->setVisibility(false);
        m_newRowSplitter->setRect(QRect());
    }
    GridModelController *controller = m_view->modelController();
    const int begin = controller ? controller->getPinnedGridRowAtBeginningCount() : 0;
    const int end = controller ? controller->getPinnedGridRowAtEndCount() : 0;
    // The top splitter is the last part of the top area, so it is measured back from m_fixedTop.
    // The bottom splitter is the first part of the bottom area, so it begins where the scrolling
    // rows end.
    m_topSplitter->setVisibility(begin > 0);
    if (begin > 0)
        m_topSplitter->setRect(horizontal ? QRect(0, m_fixedTop - GridSplitterThickness, W, GridSplitterThickness)
                                          : QRect(m_fixedTop - GridSplitterThickness, 0, GridSplitterThickness, H));
    m_bottomSplitter->setVisibility(end > 0);
    if (end > 0)
        m_bottomSplitter->setRect(horizontal ? QRect(0, S.top() + S.height(), W, GridSplitterThickness)
                                             : QRect(S.left() + S.width(), 0, GridSplitterThickness, H));
}

// ---------------------------------------------------------------------------
// GridTableRowsPrimitive

GridTableRowsPrimitive::GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(view, parent)
{
    setId(GridHitInfo::RowsArea);
    m_newRow = new GridNewRowPrimitive(view, this);
    m_newRow->setVisibility(false);
    m_engine = new GridTableRowsLayoutEngine(view, this);
    // A separate step after construction, when virtual calls such as createItem already reach the
    // table engine's overrides.
    m_engine->createNewRowItem();
}

GridTableRowsPrimitive::~GridTableRowsPrimitive()
{
    // The engine's items own row primitives that are children of this primitive: delete them first.
    delete m_engine;
    // The base destructor deletes m_engine too, so leaving the old pointer here would delete the
    // engine twice.
    m_engine = nullptr;
}

// Places the new-item row and the splitters before it asks the view layout to update the rows.
void GridTableRowsPrimitive::updateLayout()
{
    layoutFixedPrimitives();
    if (m_view && m_view->layout())
        m_view->layout()->updateRowsLayout(true);
}

// Dragging over the rows area selects rows, so without multiple selection there is nothing to
// start and the result is null.
GridDragDropObject *GridTableRowsPrimitive::createDragDropObject(const QPoint &point)
{
    if (!m_view || !m_view->options().isMultiSelect())
        return nullptr;
    return new GridTableViewSelectionObject(m_view, point);
}

// Drags of other types are reported as unhandled, not rejected. The rows area itself offers no
// target row or position, so the drag object decides with an undefined position.
GraphicPrimitive::DropResult GridTableRowsPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridCellDragObject *>(object);
    if (!drag)
        return DropUnhandled;
    return drag->checkDropTarget(UndefinedPosition, false, nullptr) ? DropAccepted : DropRejected;
}

// Sums the space that the scrolling rows must leave free at each end. With the new row at the top
// (N = 24), two pinned rows of 30 and splitters 2 thick, m_fixedTop is 24 + 2 + 60 + 2 = 88. Both
// values stay 0 without a layout or controller.
void GridTableRowsPrimitive::updateFixedExtents()
{
    m_fixedTop = 0;
    m_fixedBottom = 0;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!layout || !controller)
        return;
    const int place = int(m_view->options().newRowPlace());
    const int N = (place == 1 || place == 2) ? newRowExtent() : 0;
    if (place == 1)
        m_fixedTop += N + GridSplitterThickness;
    // Pinned rows occupy the ends of the controller's index range: the first ones start at 0 and
    // the last ones at count - end. With 100 rows and 3 pinned at the end, the lower loop covers
    // 97 to 99.
    const int begin = controller->getPinnedGridRowAtBeginningCount();
    for (int i = 0; i < begin; ++i)
        m_fixedTop += layout->rowHeight(controller->getGridRow(i), false);
    if (begin > 0)
        m_fixedTop += GridSplitterThickness;
    if (place == 2)
        m_fixedBottom += N + GridSplitterThickness;
    const int count = controller->getGridRowCount();
    const int end = controller->getPinnedGridRowAtEndCount();
    for (int i = count - end; i < count; ++i)
        m_fixedBottom += layout->rowHeight(controller->getGridRow(i), false);
    if (end > 0)
        m_fixedBottom += GridSplitterThickness;
}

// Makes an engine independent of m_engine. It is not stored here, so the caller has to take charge
// of it.
GridRowsLayoutEngine *GridTableRowsPrimitive::createLayoutEngine()
{
    auto *engine = new GridTableRowsLayoutEngine(m_view, nullptr);
    engine->createNewRowItem();
    return engine;
}

// ---------------------------------------------------------------------------
// GridTableRowsLayoutEngine

GridTableRowsLayoutEngine::GridTableRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows)
    : GridRowsLayoutEngine(view, rows)
{
}

GridRowLayoutItem *GridTableRowsLayoutEngine::beginLayout(int width, int length, int scrollOffset, bool relayout)
{
    GridRowLayoutItem *result = GridRowsLayoutEngine::beginLayout(width, length, scrollOffset, relayout);
    // placeRow moves the cursors, so each pass must reset them before the first row is placed.
    startCursors(width, scrollOffset);
    return result;
}

// Place 1 stacks in the top area, place 2 in the bottom area and any other value among the
// scrolling rows. The cursor is a reference, so moving it here decides where the next row of that
// area begins. The rectangle is filled in even when the result is false.
bool GridTableRowsLayoutEngine::placeRow(const GridRow &row, bool summary, int place, QRect *rect)
{
    GridViewPrimitiveBase *layout = viewLayout();
    if (!layout)
        return false;
    const int e = summary ? layout->summaryRowHeight(row) : layout->rowHeight(row, false);
    QRect &cursor = place == 1 ? m_topCursor : place == 2 ? m_bottomCursor : m_scrollCursor;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (horizontal) {
        cursor.setHeight(e);
        *rect = cursor;
        cursor.translate(0, e);
    } else {
        cursor.setWidth(e);
        *rect = cursor;
        cursor.translate(e, 0);
    }
    // Fixed rows are always accepted and do not use up the scrolling space.
    if (place != 0)
        return true;
    // Room is tested before this row's extent is subtracted, so a row that is only partly visible
    // still counts. With m_remaining at 100, a scroll offset of 10 and rows of 40, the tests see
    // 110, 70, 30 and -10: three rows fit and the fourth is refused.
    const bool room = m_remaining + m_scrollOffset > 0;
    m_remaining -= e;
    return room;
}

GridRowLayoutItem *GridTableRowsLayoutEngine::createItem()
{
    return new GridTableRowLayoutItem(this);
}

void GridTableRowsLayoutEngine::resetEditor(GridColumnBase *column)
{
    // Receivers of each editor's end may delete the grid or rebuild its rows:
    // the rows are taken first and followed.
    QList<GraphicPrimitivePointer<GridDataRowPrimitive>> rows;
    // The new-item row's item may be null when forEachItem passes it, and an item may have no data
    // row, so both are checked.
    forEachItem([&rows](GridRowLayoutItem *item) {
        if (auto *row = static_cast<GridDataRowPrimitive *>(item ? item->dataRow() : nullptr))
            rows.append(row);
    });
    // The column may be destroyed by a receiver too, so it is checked before each use; the row
    // pointers are checked one by one for the same reason.
    const QPointer<GridColumnBase> guard(column);
    for (const GraphicPrimitivePointer<GridDataRowPrimitive> &row : std::as_const(rows)) {
        if (!guard)
            return;
        if (row)
            row->resetEditor(column);
    }
    if (!guard)
        return;
    if (GridCellPainter *shared = GridCellPainter::find(qobject_cast<GridColumn *>(column)))
        shared->reset();
}

void GridTableRowsLayoutEngine::updateCellButtons(GridColumnBase *column)
{
    // Covers every pooled item, including those not showing a row now, so an item reused later
    // already has current buttons. The buttons are rebuilt first so that the cell layout works
    // with the new ones.
    forEachItem([column](GridRowLayoutItem *item) {
        auto *row = static_cast<GridDataRowPrimitive *>(item ? item->dataRow() : nullptr);
        if (GridTableCellPrimitive *cell = row ? row->cell(column) : nullptr) {
            cell->createButtonGraphics();
            cell->updateCellLayout();
        }
    });
}

// ---------------------------------------------------------------------------
// GridTableRowLayoutItem

GridTableRowLayoutItem::GridTableRowLayoutItem(GridRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{
}

GridTableRowLayoutItem::~GridTableRowLayoutItem()
{
    // The summary cells are children of the group or footer row: they go before the rows do.
    delete m_summaryEngine;
    m_summaryEngine = nullptr;
}

// Has to be called again whenever the group or footer row is created, because the engine is only
// told of its hosts here. Before createSummaryRow there is no engine and nothing happens.
void GridTableRowLayoutItem::updateSummaryHost()
{
    if (m_summaryEngine)
        m_summaryEngine->setHostRows(m_groupRow, m_summaryRow);
}

// The header starts as a child of the rows primitive, but showDataRow may move it into the first
// cell.
GraphicPrimitive *GridTableRowLayoutItem::createRowHeader()
{
    auto *header = new GridTableRowHeaderPrimitive(m_engine->rowsPrimitive(), this);
    header->setVisibility(false);
    return header;
}

bool GridTableRowLayoutItem::rowHeaderHasContent() const
{
    auto *header = static_cast<GridTableRowHeaderPrimitive *>(m_rowHeader);
    return header && header->hasContent();
}

void GridTableRowLayoutItem::createDataRow()
{
    auto *row = new GridTableDataRowPrimitive(m_engine->rowsPrimitive(), this);
    row->setVisibility(false);
    m_dataRow = row;
}

void GridTableRowLayoutItem::createGroupRow()
{
    auto *row = new GridTableGroupRowPrimitive(m_engine->rowsPrimitive(), this);
    row->setVisibility(false);
    m_groupRow = row;
}

void GridTableRowLayoutItem::createSummaryRow()
{
    // The engine is created before the footer row exists and learns of both possible hosts later,
    // through updateSummaryHost.
    m_summaryEngine = new GridTableSummaryLayoutEngine(m_view, this);
    m_summaryRow = new GridTableSummaryRowPrimitive(m_engine->rowsPrimitive(), this);
}

// Data cells and summary cells follow the same set of columns, so both sides must be told. Either
// may be missing if it has not been created yet.
void GridTableRowLayoutItem::addColumn(GridColumnBase *column)
{
    if (auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow))
        row->addColumn(column);
    if (m_summaryEngine)
        m_summaryEngine->addColumn(column);
}

void GridTableRowLayoutItem::removeColumn(GridColumnBase *column)
{
    if (auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow))
        row->removeColumn(column);
    if (m_summaryEngine)
        m_summaryEngine->removeColumn(column);
}

GraphicPrimitive *GridTableRowLayoutItem::cellPrimitive(int column) const
{
    auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow);
    if (!row || !m_view)
        return nullptr;
    return row->cell(m_view->getColumn(column));
}

void GridTableRowLayoutItem::refresh()
{
    // A pooled item can keep its data row while it shows a group row or footer, so the kind is
    // checked and not just the pointer.
    if (hasCells()) {
        if (auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow)) {
            for (GridTableCellPrimitive *cell : row->cells())
                cell->invalidateContext();
            if (row->previewRow())
                row->previewRow()->invalidateContext();
            // One repaint request for the row covers its cells.
            row->update();
        }
    }
}

// Positions the cells in coordinates relative to the data row, starting from each column's header
// rectangle and adjusting it step by step. The order matters, because later steps such as
// stretching the bottom cell build on the earlier ones.
void GridTableRowLayoutItem::showDataRow(bool show)
{
    GridRowLayoutItem::showDataRow(show);
    auto *dataRow = static_cast<GridDataRowPrimitive *>(m_dataRow);
    GridViewPrimitiveBase *layout = viewLayout();
    if (!show || !dataRow || !layout || !m_view)
        return;
    dataRow->updateBorders();
    GridColumnHeaderLayout *header = layout->columnHeaderLayout();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    GridViewOptions &options = m_view->options();
    const int G = layout->rowIndent(GridRow());
    const int R = layout->rowHeaderWidth();
    const bool office = int(options.rowStyle()) == 1;
    const int L = layout->metrics().horizontalLineWidth;
    const int V = layout->metrics().verticalLineWidth;
    // Space kept free at the row's far edge for the grid line and the sizing grip. With a line of
    // 1 and a grip of 5 it is 5; with no grip it is still 2.
    int reserve = 0;
    if (layout->metrics().lines2D)
        reserve = qMax(L + 1, layout->rowSizingGripExtent());
    // With row style 1 the row keeps its full width and the cells shift past the header; otherwise
    // the row itself starts after the header. For G = 20 and R = 16, cells shift by 36 in the
    // first case; in the second the row moves by 16 and the cells by 20, so they end up in the
    // same place.
    const int offset = G + (office ? R : 0);
    QRect rowRect = m_rect;
    if (!office) {
        if (horizontal)
            rowRect.setLeft(rowRect.left() + R);
        else
            rowRect.setTop(rowRect.top() + R);
    }
    dataRow->setRect(rowRect);
    // Separate heights for the lines of cells exist only for real data rows. For the new-item row
    // this stays null and the header's own line positions are used.
    const quint16 *heights = nullptr;
    if (layout->cellRowCount() >= 1 && (m_kind == PinnedRowKind || m_kind == DataRowKind))
        heights = layout->rowHeightsOf(m_rowIndex);
    GridTableViewOptions *tableOptions = GridTableViewOptions::get(m_view);
    const bool preview = options.isPreviewRowEnabled() && (m_kind == PinnedRowKind || m_kind == DataRowKind);
    GridTableCellPrimitive *firstCell = nullptr;
    GridColumnBase *firstColumn = nullptr;
    int cellEnd = 0;
    bool firstFound = false;
    for (auto it = dataRow->cells().cbegin(); it != dataRow->cells().cend(); ++it) {
        GridColumnBase *column = const_cast<GridColumnBase *>(it.key());
        GridTableCellPrimitive *cell = it.value();
        GridColumnHeaderItem *item = header ? header->findItem(column) : nullptr;
        // Without a visible header item there is no rectangle to copy, so the cell is hidden and
        // takes no part in cellEnd.
        if (!item || !item->isVisible()) {
            cell->setVisibility(false);
            cell->updateCellLayout();
            continue;
        }
        cell->setVisibility(true);
        QRect rect = item->cellRect();
        if (horizontal)
            rect.translate(offset, 0);
        else
            rect.translate(0, offset);
        // The inset is rebuilt from zero on each pass, because the preview button adds to it
        // further down and it would otherwise keep growing. The old value is kept to detect a
        // change.
        const int oldInset = cell->leadingInset();
        cell->setLeadingInset(0);
        if (item->isFirst()) {
            firstFound = true;
            firstCell = cell;
            firstColumn = column;
            // With row style 1 the first cell is stretched back over the header's space and the
            // header becomes its child.
            if (office) {
                if (horizontal)
                    rect.setLeft(m_indentRect.width());
                else
                    rect.setTop(m_indentRect.height());
                if (m_rowHeader && m_rowHeader->visibility()) {
                    // If neither quick selection nor the frozen-row button is on, the header gets
                    // no width and the cell's content needs no inset.
                    const int w = tableOptions && (tableOptions->rowsQuickSelection()
                                                   || tableOptions->isRowFrozenButtonVisible())
                                      ? R
                                      : 0;
                    m_rowHeader->setParentGP(cell);
                    m_rowHeader->setRect(QRect(0, 0, w, rect.height() - L));
                    cell->setLeadingInset(w);
                    m_rowHeader->updateLayout();
                    m_rowHeader->raise();
                }
            }
        }
        if (heights) {
            const int n = qMax(0, m_view->getColumnRowIndex(qobject_cast<GridColumn *>(column)));
            if (n < layout->cellRowCount()) {
                int top = 0;
                for (int i = 0; i < n; ++i)
                    top += L + heights[i];
                if (horizontal) {
                    rect.moveTop(top);
                    rect.setHeight(heights[n] + L);
                } else {
                    rect.moveLeft(top);
                    rect.setWidth(heights[n] + V);
                }
            }
        }
        // New-item and pinned rows stand outside the groups, so their leading cell grows back over
        // the grouping indent instead of leaving a gap. Only the leading edge moves; the far edge
        // stays aligned with the header.
        if (m_view->hasGroupingIndent(column) && (m_kind == NewRowKind || m_kind == PinnedRowKind)) {
            const int back = office ? m_indentRect.width() : G;
            if (horizontal)
                rect.setLeft(rect.left() - back);
            else
                rect.setTop(rect.top() - back);
        }
        // The lowest cell takes up the rest of the row, unless a preview row needs that space.
        // QRect edges are inclusive, hence the -1: a row 60 high with a reserve of 5 gives a
        // bottom of 54, so 55 pixels are covered.
        if (item->isBottom() && !preview) {
            if (horizontal)
                rect.setBottom(m_rect.height() - reserve - 1);
            else
                rect.setRight(m_rect.width() - reserve - 1);
        }
        // Tracks the first free pixel after the visible cells, which is where the preview row
        // begins.
        cellEnd = qMax(cellEnd, horizontal ? rect.bottom() + 1 : rect.right() + 1);
        // Recycled items keep their cells' geometry: lay a cell out again only when it changed.
        const bool relayout = cell->rect() != rect || !cell->buttonGraphics().isEmpty()
                              || cell->leadingInset() != oldInset || cell->widget() || m_engine->isRelayout();
        // Must come after the comparison above, which needs the cell's previous rectangle.
        cell->setRect(rect);
        if (relayout || !cell->isLaidOut()) {
            cell->updateCellLayout();
            cell->updateWidgetFont();
        }
        // Along the row a cell scrolls unless its column is fixed; across the row it is always
        // fixed. Only the cells that scroll are masked.
        const bool fixed = int(column->fixedPosition()) != 0;
        if (horizontal) {
            ScrollableGraphicPrimitive::setFixedGPX(cell, fixed);
            ScrollableGraphicPrimitive::setFixedGPY(cell, true);
        } else {
            ScrollableGraphicPrimitive::setFixedGPX(cell, true);
            ScrollableGraphicPrimitive::setFixedGPY(cell, fixed);
        }
        cell->setMasked(!fixed);
    }
    GridTablePreviewRowPrimitive *previewRow = dataRow->previewRow();
    if (!previewRow)
        return;
    GraphicPrimitive *expand = previewRow->expandButton();
    // The preview row takes its button position and scrolling behaviour from the first visible
    // cell, so without one it stays hidden.
    const bool showPreview = firstFound && preview;
    previewRow->setVisibility(showPreview);
    // Takes the button back, so that a reused item does not leave it in its first cell.
    if (!showPreview) {
        if (expand->parentGP() != previewRow)
            expand->setParentGP(previewRow);
        return;
    }
    // With style 2 the button sits in the first cell, after the row header if there is one: a
    // header of 16 and a button of 14 give an inset of 30. The cell was laid out in the loop with
    // the smaller inset, so it needs a second layout.
    if (int(options.previewRowExpandStyle()) == 2 && firstCell) {
        const QSize hint = expand->sizeHint();
        firstCell->setLeadingInset(firstCell->leadingInset() + (horizontal ? hint.width() : hint.height()));
        if (expand->parentGP() != firstCell)
            expand->setParentGP(firstCell);
        firstCell->updateCellLayout();
    } else if (expand->parentGP() != previewRow) {
        expand->setParentGP(previewRow);
    }
    // The preview row scrolls or stays with the first column.
    const bool fixed = firstColumn && int(firstColumn->fixedPosition()) != 0;
    ScrollableGraphicPrimitive::setFixedGPX(previewRow, horizontal ? fixed : true);
    ScrollableGraphicPrimitive::setFixedGPY(previewRow, horizontal ? true : fixed);
    previewRow->setMasked(!fixed);
    // Fills the row from the end of the cells to the reserved strip. In a row 90 high with cells
    // ending at 50 and a reserve of 5, the preview is 35 high.
    if (horizontal) {
        previewRow->setBorder(0, 0, 0, L);
        previewRow->setRect(QRect(m_indentRect.width(), cellEnd, dataRow->width() - m_indentRect.width(),
                                  dataRow->height() - cellEnd - reserve));
    } else {
        previewRow->setBorder(0, V, 0, 0);
        previewRow->setRect(QRect(cellEnd, m_indentRect.height(), dataRow->width() - cellEnd - reserve,
                                  dataRow->height() - m_indentRect.height()));
    }
    previewRow->setBorderPen(dataRow->borderPen());
    previewRow->updateLayout();
}

// Sets the group row's rectangle before it places the branch button and the summary cells, since
// both are positioned within that row.
void GridTableRowLayoutItem::showGroupRow(bool show)
{
    GridRowLayoutItem::showGroupRow(show);
    auto *groupRow = static_cast<GridGroupRowPrimitive *>(m_groupRow);
    GridViewPrimitiveBase *layout = viewLayout();
    if (!show || !groupRow || !layout || !m_view)
        return;
    groupRow->updateBorders();
    applyMasked(groupRow);
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const bool office = int(m_view->options().rowStyle()) == 1;
    const int R = office ? 0 : layout->rowHeaderWidth();
    const int F = layout->fixedLeftWidth();
    GraphicPrimitive *button = groupRow->branchButton();
    // The button stays in place during sideways scrolling only when there are fixed columns on the
    // left. Without them it scrolls with the content and is masked like any scrolling cell.
    if (horizontal) {
        ScrollableGraphicPrimitive::setFixedGPX(button, F > 0);
        ScrollableGraphicPrimitive::setFixedGPY(button, true);
    } else {
        ScrollableGraphicPrimitive::setFixedGPX(button, true);
        ScrollableGraphicPrimitive::setFixedGPY(button, F > 0);
    }
    button->setMasked(F == 0);
    QRect r = m_rect;
    if (horizontal)
        r.setLeft(r.left() + R);
    else
        r.setTop(r.top() + R);
    groupRow->setRect(r);
    placeBranchButton(button);
    // The summary cells are laid out here only if the group row hosts them; otherwise
    // showSummaryRow does it.
    if (m_summaryEngine && m_summaryEngine->isHostedByGroupRow())
        m_summaryEngine->layout();
}

void GridTableRowLayoutItem::showSummaryRow(bool show)
{
    GridRowLayoutItem::showSummaryRow(show);
    GridViewPrimitiveBase *layout = viewLayout();
    if (!show || !m_summaryRow || !layout || !m_view)
        return;
    applyMasked(m_summaryRow);
    const bool office = int(m_view->options().rowStyle()) == 1;
    // With row style 1 the footer spans the header's space too, as the group row does; otherwise
    // it starts after the header.
    const int R = office ? 0 : layout->rowHeaderWidth();
    QRect r = m_rect;
    if (layout->orientation() == Qt::Horizontal)
        r.setLeft(r.left() + R);
    else
        r.setTop(r.top() + R);
    m_summaryRow->setRect(r);
    // Runs after setRect, because the summary cells are laid out inside the footer's new
    // rectangle.
    if (m_summaryEngine)
        m_summaryEngine->layout();
}
