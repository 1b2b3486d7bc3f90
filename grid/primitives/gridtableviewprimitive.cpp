/*
 * Arranges a table view around its column header layout. It owns the fixed column separator,
 * creates the header panel, and derives clip rectangles, row heights, best-fit widths and the
 * column scroll range from them. A relayout starts in updateLayout(): the base class places the
 * bands and refreshes the scroll bars midway, then footer cells, clip rectangles and rows follow
 * in that order, since each step reads what the previous ones set. The header panel exists only
 * after initialize(), so the size queries answer 0 or an empty rectangle before that.
 */
#include "gridtableviewprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcelldragobject.h"
#include "gridcolumn.h"
#include "gridcolumnbuttons.h"
#include "gridcolumndragobject.h"
#include "gridcolumnheaderlayout.h"
#include "grideditorrepository.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridrowheaderprimitive.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridsummaryprimitives.h"
#include "gridtableview.h"
#include "gridviewaccess_p.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <QtWidgets/QStyle>

#include <cmath>

GridTableViewPrimitive::GridTableViewPrimitive(GraphicControl *control)
    : GridViewPrimitiveBase(control)
{
}

GridTableViewPrimitive::~GridTableViewPrimitive()
{
    // The separator was constructed with this object as its parent primitive, so it is deleted
    // here, before the base destructors run.
    delete m_fixedSeparator;
    m_fixedSeparator = nullptr;
}

void GridTableViewPrimitive::initialize(GridViewBase *view)
{
    // The base call comes first because createHeaderPanel() passes on m_view, not the argument of
    // this method.
    GridViewPrimitiveBase::initialize(view);
    m_headerPanel = createHeaderPanel(columnsItem());
    ScrollableGraphicPrimitive::setFixedGPX(m_headerPanel, true);
    ScrollableGraphicPrimitive::setFixedGPY(m_headerPanel, true);
    m_fixedSeparator = new GridTableViewFixedSeparatorPrimitive(view, this);
    ScrollableGraphicPrimitive::setFixedGPX(m_fixedSeparator, true);
    ScrollableGraphicPrimitive::setFixedGPY(m_fixedSeparator, true);
}

// Virtual factory, called from initialize() and not from the constructor, so an override in a
// subclass takes effect.
GridTableHeaderPanelPrimitive *GridTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridTableHeaderPanelPrimitive(m_view, parent);
}

void GridTableViewPrimitive::columnAdded(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnAdded(column);
    // A column can be announced before the panel exists; it then gets no header primitive from
    // this call.
    if (m_headerPanel)
        m_headerPanel->createColumnPrimitive(column);
    // The cast relies on createFooterSummaryPrimitive() returning a GridFooterSummaryPrimitive or
    // a subclass; an override that returns another type would break it here and in columnRemoved()
    // and columnHeaderSizeHint().
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(m_footerSummary); footer && qobject_cast<GridColumn *>(column))
        footer->engine()->addColumn(column);
    // Done last, after the panel had its chance to create the header primitive that the fit is
    // about.
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column))
        tableColumn->bestFit(Orvane::FitToHeader);
}

void GridTableViewPrimitive::columnRemoved(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnRemoved(column);
    if (m_headerPanel)
        m_headerPanel->removeColumnPrimitive(column);
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(m_footerSummary))
        footer->engine()->removeColumn(column);
}

void GridTableViewPrimitive::updateColumnCaption(GridColumnBase *column)
{
    auto *primitive = column ? static_cast<GridColumnPrimitive *>(column->columnPrimitive()) : nullptr;
    if (!primitive)
        return;
    // The caption is rebuilt before the layout, which would otherwise arrange the old text.
    primitive->updateHtmlCaption();
    primitive->updateLayout();
}

void GridTableViewPrimitive::updateColumnEditor(GridColumnBase *column, bool create)
{
    auto *primitive = column ? static_cast<GridColumnPrimitive *>(column->columnPrimitive()) : nullptr;
    if (!primitive)
        return;
    // The old editor primitive is dropped in both cases, so create == true replaces the editor and
    // create == false just removes it. The header is laid out again either way, as its free space
    // changes.
    primitive->deleteEditorPrimitive();
    if (create)
        primitive->createEditorPrimitive();
    primitive->updateLayout();
}

int GridTableViewPrimitive::headerContentWidth() const
{
    return m_headerPanel ? m_headerPanel->viewSize().width() : 0;
}

int GridTableViewPrimitive::headerContentHeight() const
{
    return m_headerPanel ? m_headerPanel->viewSize().height() : 0;
}

int GridTableViewPrimitive::rowHeaderWidth() const
{
    if (!m_headerPanel)
        return 0;
    GridColumnQuickButtonPrimitive *quick = m_headerPanel->quickButton();
    // The row header is as thick as the panel's quick button, measured along the axis on which the
    // columns run: width for horizontal views, height for vertical ones.
    return orientation() == Qt::Horizontal ? quick->width() : quick->height();
}

int GridTableViewPrimitive::fixedLeftWidth() const
{
    // Despite the name this is an extent along the column axis: updateClipRects() applies it to y
    // when the orientation is vertical.
    return m_columnHeaderLayout ? m_columnHeaderLayout->leftFixedWidth() : 0;
}

int GridTableViewPrimitive::fixedRightWidth() const
{
    return m_columnHeaderLayout ? m_columnHeaderLayout->rightFixedWidth() : 0;
}

// Compares positions on screen, not column indexes: a lower header row comes later, and within one
// row the one further right does. With equal tops, a at left 120 is after b at left 40. Equal
// positions give false, so a column is not after itself, and a column without a primitive gives
// false too.
bool GridTableViewPrimitive::isColumnAfter(GridColumnBase *a, GridColumnBase *b) const
{
    GraphicPrimitive *pa = a ? a->columnPrimitive() : nullptr;
    GraphicPrimitive *pb = b ? b->columnPrimitive() : nullptr;
    if (!pa || !pb)
        return false;
    if (pa->rect().top() == pb->rect().top())
        return pb->rect().left() < pa->rect().left();
    return pb->rect().top() < pa->rect().top();
}

// Raises the entries of heights to fit the row's visible cells, one entry per cell row. The array
// must hold at least m_cellRowCount initialised values, because existing values take part in the
// maximum and are not lowered. Two columns on cell row 0 that need 20 and 34 pixels leave 34
// there, if the entry started lower.
void GridTableViewPrimitive::calculateRowHeights(const GridRow &row, quint16 *heights)
{
    if (!m_view)
        return;
    const double zoom = m_metrics.zoomFactor;
    const int minimum = int(m_metrics.cellSize.height() * zoom);
    const QFont font = orv_scaledFont(m_view->options().cellFont(), zoom);
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
        if (!column || !m_view->isColumnVisible(column))
            continue;
        const int index = m_view->getColumnRowIndex(column);
        // Keeps the write below inside the caller's array when a column has no cell row or lies
        // past the counted ones.
        if (index < 0 || index >= m_cellRowCount)
            continue;
        int candidate = minimum;
        GridModelDataBinding *binding = column->dataBinding();
        QVariant value;
        if (binding && binding->getValue(row, binding->displayRole(), value)) {
            GridEditorRepository *repository = column->editorRepository();
            // Measured at the zoomed width with the zoomed font: the height is the zoomed one.
            const int width = int(std::lround(column->width() * zoom));
            // Without a repository the -1 loses to the minimum below, so the cell still gets the
            // standard height. A value that cannot be read ends the same way.
            const int h = repository ? repository->heightForWidth(width, font, value) : -1;
            candidate = qMax(minimum, h);
        }
        // Clamped before the cast, since a height above 65535 would wrap around to a small one in
        // quint16.
        heights[index] = quint16(qBound(0, qMax(int(heights[index]), candidate), 0xFFFF));
    }
}

// Takes the highest cell row index among visible data columns plus one: indexes 0, 0 and 2 give 3.
// The result is 0 when there is no such column, and also as soon as one spans several cell rows,
// because its height cannot be assigned to a single row.
int GridTableViewPrimitive::recordCellRowCount() const
{
    if (!m_view)
        return 0;
    int result = 0;
    bool any = false;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
        if (!column || !m_view->isColumnVisible(column))
            continue;
        if (column->rowSpan() > 1)
            return 0;
        any = true;
        result = qMax(result, m_view->getColumnRowIndex(column) + 1);
    }
    return any ? result : 0;
}

// A height stored for a data row takes precedence over the measured one. Stored heights are
// unzoomed, so 30 at a zoom factor of 1.5 becomes 45. The base class adds its own share on top,
// and it alone uses withGroupFooters.
int GridTableViewPrimitive::rowHeight(const GridRow &row, bool withGroupFooters)
{
    if (!m_headerPanel)
        return 0;
    int height = 0;
    const QVariant stored = row.isValid() && row.type() == GridRow::DataRow ? rowState(row, RowSizeRole) : QVariant();
    if (orientation() == Qt::Horizontal) {
        // A count below 1 means the row has no division into cell rows, so the panel is asked to
        // work without the cached heights.
        const bool useCache = m_cellRowCount >= 1;
        if (stored.isValid()) {
            // The returned extent is dropped on purpose: the panel still processes the row, but
            // the stored size decides the total height.
            if (useCache)
                m_headerPanel->rowExtent(row, true);
            height = int(std::lround(stored.toDouble() * m_metrics.zoomFactor));
        } else {
            height = m_headerPanel->rowExtent(row, useCache);
        }
    } else {
        height = stored.isValid() ? int(std::lround(stored.toDouble() * m_metrics.zoomFactor))
                                  : m_headerPanel->rowExtentVertical(row);
    }
    return height + GridViewPrimitiveBase::rowHeight(row, withGroupFooters);
}

int GridTableViewPrimitive::summaryRowHeight(const GridRow &row)
{
    return m_headerPanel ? m_headerPanel->summaryExtent(row) : 0;
}

int GridTableViewPrimitive::newRowHeight()
{
    return m_headerPanel ? m_headerPanel->recordExtent() : 0;
}

void GridTableViewPrimitive::setColumnsClipRect(const QRect &rect)
{
    // The clip is kept as the panel's mask, and columnsScreenRect() reads it back from there, so
    // the two cannot disagree.
    if (m_headerPanel)
        m_headerPanel->mask().setRect(rect);
}

// Starts from the clipped header area in global coordinates and extends it over the rows,
// downwards or, in vertical views, to the right. A mask 24 high over rows 300 high gives 324.
QRect GridTableViewPrimitive::columnsScreenRect() const
{
    if (!m_headerPanel || !m_rowsPrimitive)
        return QRect();
    QRect r = m_headerPanel->mask().rect();
    r.moveTopLeft(m_headerPanel->mapToGlobal(r.topLeft()));
    if (orientation() == Qt::Horizontal)
        r.setHeight(r.height() + m_rowsPrimitive->height());
    else
        r.setWidth(r.width() + m_rowsPrimitive->width());
    return r;
}

QRect GridTableViewPrimitive::rowsScreenRect() const
{
    if (!m_rowsPrimitive)
        return QRect();
    // The mask is the area between the pinned rows set by updateClipRects(), so this is valid only
    // after a relayout.
    QRect r = m_rowsPrimitive->mask().rect();
    r.moveTopLeft(m_rowsPrimitive->mapToGlobal(r.topLeft()));
    return r;
}

// Best-fit size of a column. The flags choose the sources, and the width is the largest of the
// header, the measured cells and the footer. Cells and footer count only in horizontal views with
// at least one row; otherwise the base hint is returned, with its width cleared if the header was
// not asked for.
QSize GridTableViewPrimitive::columnHeaderSizeHint(GridColumnBase *column, int flags)
{
    QSize size = GridViewPrimitiveBase::columnHeaderSizeHint(column, flags);
    // The header's width must not act as a lower bound when only the content is to be fitted; the
    // height stays.
    if (!(flags & Orvane::FitToHeader))
        size.setWidth(0);
    auto *dataColumn = qobject_cast<GridColumn *>(column);
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!dataColumn || !controller || controller->getGridRowCount() < 1 || orientation() != Qt::Horizontal)
        return size;
    QWidget *grid = m_view->grid();
    // Room added to each measured cell beside its text: a small icon, the column's own extra width
    // and a DPI-scaled margin of 4.
    const int extra = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) + dataColumn->extraCellWidth()
                      + orv_DPIScaled(4, grid);
    const int indent = orv_isTreeGrid(m_view) ? OrvGridViewAccess::treeIndentation(m_view) : 0;
    GridModelDataBinding *binding = dataColumn->dataBinding();
    GridEditorRepository *repository = dataColumn->editorRepository();
    if (!binding || !repository)
        return size;
    GridColumnHeaderItem *item = m_columnHeaderLayout ? m_columnHeaderLayout->findItem(column) : nullptr;
    const QFont font = m_view->getColumnFont(column);
    // Stays -1 if nothing could be measured, so the final maximum leaves the header width as it
    // is.
    int best = -1;
    auto measure = [&](const GridRow &row, int height) {
        QVariant value;
        if (!binding->getValue(row, binding->displayRole(), value))
            return;
        const int depth = indent > 0 ? controller->treeDepth(row) : 0;
        // In a tree view each level adds one indent: with a step of 20, depth 2, text 80 and extra
        // 24, the cell needs 40 + 80 + 24 = 144.
        best = qMax(best, indent * depth + repository->widthForHeight(height, font, value) + extra);
    };
    // This bit reads the value of every grid row, so the cost grows with the row count. It wins
    // over FitToViewContent when both are set.
    if (flags & 4) {
        const int height = item ? item->cellRect().height() : 0;
        const int count = controller->getGridRowCount();
        for (int i = 0; i < count; ++i)
            measure(controller->getGridRow(i), height);
    } else if ((flags & Orvane::FitToViewContent) && rowsLayoutEngine()) {
        // Covers just the data rows in the engine's scrolling list, so the result can change with
        // the scroll position.
        for (GridRowLayoutItem *it = rowsLayoutEngine()->firstScrollingItem(); it; it = it->next()) {
            if (it->kind() == GridRowLayoutItem::DataRowKind)
                measure(it->row(), it->dataRow() ? it->dataRow()->height() : 0);
        }
    }
    // The footer is content too: its value shows whole after a best fit.
    auto *footer = static_cast<GridFooterSummaryPrimitive *>(m_footerSummary);
    if ((flags & (Orvane::FitToViewContent | 4)) && footer && m_view->options().isFooterSummaryVisible()) {
        if (GridSummaryCellPrimitive *cell = footer->engine()->cell(column)) {
            // Both the freshly formatted summary value and the text now in the cell are measured,
            // and the wider one counts.
            const QString plain = orv_summaryText(controller->summary()->getFooterSummaryValue(binding), repository);
            best = qMax(best, qMax(cell->boxWidthHint(plain), cell->boxWidthHint(cell->text())));
        }
    }
    size.setWidth(qMax(size.width(), best));
    return size;
}

GridRowsPrimitiveAbstract *GridTableViewPrimitive::createRowsPrimitive(GraphicPrimitive *parent)
{
    return new GridTableRowsPrimitive(m_view, parent);
}

GraphicPrimitive *GridTableViewPrimitive::createFooterSummaryPrimitive(GraphicPrimitive *parent)
{
    return new GridTableFooterSummaryPrimitive(m_view, parent);
}

// Computes the scroll range along the column axis and returns whether scrolling is needed. The
// four pointers are written even on failure, so they must not be null. With 500 available, 100 of
// it fixed, and columns 1000 wide in total, the page is 400, the content 900 and the maximum 500.
bool GridTableViewPrimitive::columnsScrollRange(int *min, int *max, int *page, int *step)
{
    *min = *max = *page = 0;
    *step = 24;
    if (!m_columnHeaderLayout || !m_headerPanel)
        return false;
    QSize avail = rowsAreaSize();
    const QSize quick = m_headerPanel->quickButton()->sizeHint();
    const int indent = rowIndent(GridRow());
    const int fixed = m_columnHeaderLayout->leftFixedWidth() + m_columnHeaderLayout->rightFixedWidth();
    int scrollable;
    int content;
    if (orientation() == Qt::Horizontal) {
        avail.setWidth(avail.width() - quick.width() - indent);
        // The layout must learn the new space before its size() is read, as the column widths may
        // depend on it.
        m_columnHeaderLayout->setAvailableSize(avail);
        // Fixed columns do not scroll, so they leave both the page and the content; the maximum
        // with 0 covers fixed columns wider than the view.
        scrollable = qMax(0, m_columnHeaderLayout->availableSize().width() - fixed);
        content = qMax(0, m_columnHeaderLayout->size().width() - fixed);
    } else {
        avail.setHeight(avail.height() - quick.height() - indent);
        m_columnHeaderLayout->setAvailableSize(avail);
        scrollable = qMax(0, m_columnHeaderLayout->availableSize().height() - fixed);
        content = qMax(0, m_columnHeaderLayout->size().height() - fixed);
    }
    *max = qMax(0, content - scrollable);
    *page = scrollable;
    return scrollable < content;
}

// Derives the clips of the header, footer, rows engine and rows primitive from the band
// rectangles, so it must run after the bands are placed and before the rows are laid out.
void GridTableViewPrimitive::updateClipRects()
{
    if (!m_rowsPrimitive || !m_view)
        return;
    const QRect C = columnsItem()->boundedRect();
    const QRect R = m_rowsPrimitive->GraphicPrimitive::boundedRect();
    const int L = fixedLeftWidth();
    const int F = fixedRightWidth();
    const int H = rowHeaderWidth();
    const bool office = int(m_view->options().rowStyle()) == 1;
    // Where the scrolling columns begin. With L = 100, H = 20 and no indent, they start at 120;
    // without left fixed columns they start at H, or at 0 for row style 1.
    const int start = L > 0 ? L + H + rowIndent(GridRow()) : (office ? 0 : H);
    const int pinned = m_rowsPrimitive->fixedTopExtent() + m_rowsPrimitive->fixedBottomExtent();
    if (orientation() == Qt::Horizontal) {
        QRect clip(start, 0, qMax(0, C.width() - F - start), C.height());
        setColumnsClipRect(clip);
        // From here the clip matters only across the columns; the large extent keeps it from
        // cutting footer or rows along the other axis.
        clip.setHeight(10000);
        if (m_footerSummary)
            m_footerSummary->mask().setRect(clip);
        // The engine's coordinates begin after the row header here, so a clip starting at 120 with
        // H = 20 reaches it as 100. The footer mask above needs the unshifted one.
        if (!office)
            clip.translate(-H, 0);
        // Not the engine getter: this runs inside the relayout that may have postponed the rows pass.
        if (GridRowsLayoutEngine *engine = m_rowsPrimitive->layoutEngine())
            engine->setClipRect(clip);
        // The rows primitive's children (rows, row headers) are placed in its own coordinates, where the row
        // header takes the first H pixels: its mask spans the whole width, fixed columns at both ends included
        // (the engine's clip keeps the scrolling cells out of them), and lies between the pinned areas.
        m_rowsPrimitive->mask().setRect(QRect(0, m_rowsPrimitive->fixedTopExtent(), qMax(0, C.width()),
                                              qMax(0, R.height() - pinned)));
    } else {
        // Same scheme with the axes swapped: columns run downwards, so start, F and H apply to y.
        QRect clip(0, start, C.width(), qMax(0, C.height() - F - start));
        setColumnsClipRect(clip);
        clip.setWidth(10000);
        if (m_footerSummary)
            m_footerSummary->mask().setRect(clip);
        if (!office)
            clip.translate(0, -H);
        if (GridRowsLayoutEngine *engine = m_rowsPrimitive->layoutEngine())
            engine->setClipRect(clip);
        // The pinned rows sit at the left and right ends here, so their extents shorten the width.
        m_rowsPrimitive->mask().setRect(QRect(m_rowsPrimitive->fixedTopExtent(), 0, qMax(0, R.width() - pinned),
                                              qMax(0, C.height())));
    }
}

void GridTableViewPrimitive::updateLayout()
{
    // Without a view or a header layout there are no columns to fit, so only the bands are placed.
    if (!m_view || !m_columnHeaderLayout) {
        GridViewLayoutPrimitive::updateLayout();
        return;
    }
    // Set before the base layout, which asks for column sizes that depend on the direction.
    m_columnHeaderLayout->setVerticalLayout(orientation() == Qt::Vertical);
    baseBorderStep();
    GridTableViewOptions *options = GridTableViewOptions::get(m_view);
    // Automatic widths can change in this pass, and row heights measured at the old widths would
    // no longer fit wrapped text.
    if (options && options->columnAutoWidth())
        resetRowHeights();
    GridViewLayoutPrimitive::updateLayout();
    placeFooterCells();
    updateClipRects();
    centralRowsItem()->updateLayout();
    if (m_fixedSeparator) {
        // Covers the whole view and is raised last, so the separator lines are drawn above the
        // rows just laid out.
        m_fixedSeparator->setRect(QRect(QPoint(0, 0), GraphicPrimitive::boundedRect().size()));
        m_fixedSeparator->raise();
    }
    update();
}

void GridTableViewPrimitive::updateScrollBars()
{
    // Must precede the base call: columnsScrollRange() subtracts the quick button's size from the
    // available space.
    if (m_headerPanel)
        m_headerPanel->updateQuickButtonSize();
    GridViewPrimitiveBase::updateScrollBars();
}

GridDragDropObject *GridTableViewPrimitive::createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                                                  GraphicPrimitive *header)
{
    return new GridTableDragColumnObject(point, column, header);
}

GridDragDropObject *GridTableViewPrimitive::createCellDragObject(const QPoint &point)
{
    return new GridCellDragObject(view(), nullptr, point);
}
