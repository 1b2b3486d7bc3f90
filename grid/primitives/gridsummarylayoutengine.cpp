/*
 * Creates, places and discards the per-column cells that show summary values, for a view's footer
 * or for a single group row, and paints the panel behind them. An engine holds the cells in a hash
 * keyed by column; whether it has a row item decides if it serves a group or the footer. The table
 * engine derives cell rectangles from the column header items and then spreads the group caption
 * over empty neighbours, while the card engine stacks lines at the right edge of the host. The
 * footer primitive owns its engine and is the parent of its cells, whereas group cells move
 * between host rows through setHostRows. A layout pass rewrites visibility and rectangles, so it
 * must run again after columns, summary place or host width change.
 */
#include "gridsummaryprimitives.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridmodelcontroller.h"
#include "gridmodelgroup.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridsummary.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include "graphiccontrol.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QStyleOptionMenuItem>

#include <utility>

// ---------------------------------------------------------------------------
// GridSummaryLayoutEngine

GridSummaryLayoutEngine::GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *item)
    : m_view(view), m_item(item)
{
}

GridSummaryLayoutEngine::~GridSummaryLayoutEngine()
{
    // The hash is emptied before the cells are deleted, so code reached from a cell's destructor
    // finds no entry for a half-destroyed cell.
    const auto cells = std::exchange(m_cells, {});
    qDeleteAll(cells);
}

// Moves the present cells to the new parent and remembers it for cells that addColumn creates
// later, so the parent and the columns may be set in either order.
void GridSummaryLayoutEngine::setParentPrimitive(GraphicPrimitive *parent)
{
    m_parent = parent;
    for (GridSummaryCellPrimitive *cell : std::as_const(m_cells))
        cell->setParentGP(parent);
}

// Gives the column a new cell, replacing the one it may already have. The cell gets no rectangle
// here; that takes a layout pass.
void GridSummaryLayoutEngine::addColumn(GridColumnBase *column)
{
    if (!column || !m_view)
        return;
    GraphicControl *control = m_view->grid() ? m_view->grid()->gridViewport() : nullptr;
    GridSummaryCellPrimitive *cell = nullptr;
    // A row item means group values; without one the engine belongs to the footer.
    if (m_item)
        cell = new GridTableGroupSummaryCellPrimitive(this, column, control, m_parent);
    else
        cell = new GridTableFooterSummaryCellGraphic(this, column, control, m_parent);
    ScrollableGraphicPrimitive::setFixedGPY(cell, true);
    // Inserting over an existing key would only overwrite the pointer and leak the old cell, so
    // that cell is looked up and deleted first. If the caption was ending at it, that reference is
    // dropped too, since it would dangle until the next layout.
    GridSummaryCellPrimitive *old = m_cells.value(column, nullptr);
    if (old && old == m_captionValue)
        m_captionValue = nullptr;
    delete old;
    m_cells.insert(column, cell);
}

void GridSummaryLayoutEngine::removeColumn(GridColumnBase *column)
{
    // take() yields null for a column without a cell, and deleting null does nothing, so removing
    // an unknown column is harmless.
    GridSummaryCellPrimitive *cell = m_cells.take(column);
    if (cell && cell == m_captionValue)
        m_captionValue = nullptr;
    delete cell;
}

bool GridSummaryLayoutEngine::isInRow() const
{
    return m_item && m_view && m_view->options().groupSummaryPlace() == GridViewOptions::SummaryRow;
}

// Unlike isInRow, this also holds for SummaryRowPlus, where the cells are children of the group
// row but sit below its caption line. A footer engine has no row item and gets false.
bool GridSummaryLayoutEngine::isHostedByGroupRow() const
{
    if (!m_item || !m_view)
        return false;
    const int place = int(m_view->options().groupSummaryPlace());
    return place == GridViewOptions::SummaryRow || place == GridViewOptions::SummaryRowPlus;
}

void GridSummaryLayoutEngine::setHostRows(GraphicPrimitive *groupRow, GraphicPrimitive *summaryRow)
{
    if (!m_view)
        return;
    switch (m_view->options().groupSummaryPlace()) {
    case GridViewOptions::SummaryRowFooter:
        setParentPrimitive(summaryRow);
        break;
    case GridViewOptions::SummaryRow:
    case GridViewOptions::SummaryRowPlus:
        setParentPrimitive(groupRow);
        break;
    // With any other summary place the cells are left without a parent.
    default:
        setParentPrimitive(nullptr);
        break;
    }
}

// Distance the cells are pushed down to clear the caption line of the group row. Only
// SummaryRowPlus has both in one row; elsewhere the offset is 0.
int GridSummaryLayoutEngine::captionOffset() const
{
    if (!m_item || !m_view || m_view->options().groupSummaryPlace() != GridViewOptions::SummaryRowPlus)
        return 0;
    return orv_groupRowHeight(-1, m_view->grid(), &m_view->options());
}

void GridSummaryLayoutEngine::paintBackground(QPainter &painter, const QPalette &palette, const QRect &rect)
{
    QWidget *grid = m_view ? m_view->grid() : nullptr;
    if (!grid)
        return;
    QStyle *style = grid->style();
    QStyleOptionFrame frame;
    frame.initFrom(grid);
    frame.rect = rect;
    frame.palette = palette;
    // initFrom copies the grid's own state, such as enabled or focused, into the option. Clearing
    // it keeps the panel from changing its look with the grid's focus or activation.
    frame.state = QStyle::State_None;
    frame.lineWidth = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, grid);
    frame.midLineWidth = 0;
    orv_setNoAnimation(grid, true);
    style->drawPrimitive(QStyle::PE_PanelMenuBar, &frame, &painter, grid);
    QStyleOptionMenuItem item;
    item.initFrom(grid);
    item.palette = palette;
    item.state = QStyle::State_None;
    item.menuItemType = QStyleOptionMenuItem::EmptyArea;
    item.rect = rect;
    item.menuRect = rect;
    orv_setNoAnimation(grid, true);
    // Drawn second, over the panel, with the same rectangle and palette.
    style->drawControl(QStyle::CE_MenuBarEmptyArea, &item, &painter, grid);
}

// ---------------------------------------------------------------------------
// Table and card layouts

int GridTableSummaryLayoutEngine::rowIndent() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!m_item || !layout)
        return 0;
    // Cells hosted by the group row use the indent of an invalid row, which makes the base offset
    // in layout() zero. Otherwise the group row's own indent counts.
    const int place = int(m_view->options().groupSummaryPlace());
    if (place == GridViewOptions::SummaryRow || place == GridViewOptions::SummaryRowPlus)
        return layout->rowIndent(GridRow());
    return layout->rowIndent(m_view->getRow(m_item->rowIndex()));
}

void GridTableSummaryLayoutEngine::layout()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->columnHeaderLayout() : nullptr;
    if (!header)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const GridViewOptions &options = m_view->options();
    const int indent = rowIndent();
    // Shifting by base + start cancels the row's own indent, so columns line up across group
    // levels, while start alone marks where the first cell begins. With a general indent of 60, an
    // own indent of 20 and no row header part, base is 40 and start 20: a first item at 0..99
    // moves to 60..159 and is then stretched to 20..159.
    const int base = layout->rowIndent(GridRow()) - indent;
    const int rh = layout->rowHeaderWidth();
    // A footer always leaves room for the row header; a group row does so only for row style 1.
    const int start = m_item ? indent + (int(options.rowStyle()) == 1 ? rh : 0) : rh;
    const int off = captionOffset();
    const bool inRow = isInRow();
    const QPen pen = options.gridLinePen();
    // Grid lines are drawn by the cells only inside the group row; in the other places the border
    // widths are 0.
    const int right = inRow ? layout->metrics().verticalLineWidth : 0;
    const int bottom = inRow ? layout->metrics().horizontalLineWidth : 0;
    // Only spanCaption sets this again, so for every summary place but SummaryRow it stays null
    // after a pass.
    m_captionValue = nullptr;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        GridColumnBase *column = it.key();
        GridSummaryCellPrimitive *cell = it.value();
        GridColumnHeaderItem *item = header->findItem(column);
        const bool visible = item && item->isVisible();
        // Set for each cell on every pass, because spanCaption hides cells on its own account;
        // without this, a cell hidden by an earlier pass would never come back.
        cell->setVisibility(visible);
        if (!visible)
            continue;
        QRect rect = m_item ? item->groupSummaryRect() : item->footerSummaryRect();
        if (horizontal) {
            rect.translate(base + start, off);
            // setLeft and setTop move one edge and keep the opposite one, so the first cell grows
            // over the indent instead of sliding into it.
            if (item->isFirst())
                rect.setLeft(start);
        } else {
            rect.translate(off, base + start);
            if (item->isFirst())
                rect.setTop(start);
        }
        cell->setRect(rect);
        cell->setShowsCaption(inRow && item->isFirst() && !m_view->getPrevious(column));
        cell->setBorder(0, right, 0, bottom);
        cell->setBorderPen(pen);
        const bool fixed = int(column->fixedPosition()) != 0;
        // A cell scrolls only along the direction in which columns run, and not even there when
        // its column is fixed. Across that direction it always stays put.
        ScrollableGraphicPrimitive::setFixedGPX(cell, horizontal ? fixed : true);
        ScrollableGraphicPrimitive::setFixedGPY(cell, horizontal ? true : fixed);
        cell->setMasked(!fixed);
    }
    // Has to follow the loop: it compares the final rectangles of all cells, and the hash hands
    // them out in no useful order.
    if (inRow)
        spanCaption(horizontal);
}

// In the group row the caption runs from its cell up to where the text of the
// first group summary value after it begins, or across the whole row when no
// value follows; the cells it runs over show nothing and give way to it. Its
// cell then reaches over the value's column, under the value's cell, which
// keeps that column for the pointer; the caption asks the value's cell where
// its text begins when it paints, so that a text that grows or moves moves
// the caption's end with it.
void GridTableSummaryLayoutEngine::spanCaption(bool horizontal)
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridSummary *summary = controller ? controller->summary() : nullptr;
    // Leaving early here or below keeps the caption in its own cell and hides nothing.
    if (!summary || !m_item)
        return;
    const GridRow row = m_view->getRow(m_item->rowIndex());
    GridModelGroup *group = row.isValid() ? row.modelGroup() : nullptr;
    if (!group)
        return;
    const auto showsValue = [summary, group](GridColumnBase *column) {
        auto *data = qobject_cast<GridColumn *>(column);
        GridModelDataBinding *binding = data ? data->dataBinding() : nullptr;
        return binding && summary->getGroupSummaryValue(group, binding).type != GridSummary::None;
    };
    // Both helpers measure along the column direction, so the search below serves horizontal and
    // vertical layouts alike.
    const auto start = [horizontal](const QRect &r) { return horizontal ? r.left() : r.top(); };
    const auto end = [horizontal](const QRect &r) { return horizontal ? r.right() : r.bottom(); };
    GridSummaryCellPrimitive *caption = nullptr;
    for (GridSummaryCellPrimitive *cell : std::as_const(m_cells)) {
        if (cell->visibility() && cell->showsCaption())
            caption = cell;
    }
    // A caption whose own column has a value does not spread, as that value needs the cell.
    if (!caption || showsValue(caption->column()))
        return;
    const QRect own = caption->rect();
    // The nearest value after the caption, else the end of the row.
    GridSummaryCellPrimitive *value = nullptr;
    int last = end(own);
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        GridSummaryCellPrimitive *cell = it.value();
        if (cell == caption || !cell->visibility() || start(cell->rect()) <= start(own))
            continue;
        // Tracks the far end of the row, which is used only if no value turns up. The nearest
        // value is found by comparing positions, since the hash is unordered.
        last = qMax(last, end(cell->rect()));
        if (showsValue(it.key()) && (!value || start(cell->rect()) < start(value->rect())))
            value = cell;
    }
    // Text runs across: in a vertical layout the caption ends at the value's
    // column, and a value in another cell row, or one that scrolls otherwise
    // than the caption, cannot lie over it.
    const auto fixedOf = [](GridSummaryCellPrimitive *cell) {
        return cell->column() ? int(cell->column()->fixedPosition()) : 0;
    };
    if (value && horizontal && value->rect().top() == own.top() && fixedOf(value) == fixedOf(caption))
        m_captionValue = value;
    // Take a caption at 0..99, an empty cell B at 100..199 and a value cell C at 200..299. If the
    // caption may run under C, the span ends at 299, B is hidden and C is kept. If it may not, the
    // span ends at 199, one short of C. Without a value in C, the span ends at 299 and both B and
    // C are hidden.
    const int spanEnd = !value ? last : m_captionValue ? end(value->rect()) : start(value->rect()) - 1;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        GridSummaryCellPrimitive *cell = it.value();
        if (cell != caption && cell != m_captionValue && cell->visibility() && start(cell->rect()) > start(own)
            && start(cell->rect()) <= spanEnd)
            cell->setVisibility(false);
    }
    if (m_captionValue)
        m_captionValue->raise();
    QRect spanned = own;
    // The caption never shrinks. A value in another cell row can start beneath a wide caption:
    // with the caption at 0..199 and the value starting at 100, spanEnd is 99 and the right edge
    // stays at 199.
    if (horizontal)
        spanned.setRight(qMax(own.right(), spanEnd));
    else
        spanned.setBottom(qMax(own.bottom(), spanEnd));
    caption->setRect(spanned);
}

void GridCardSummaryLayoutEngine::layout()
{
    if (!m_view || !m_view->modelController())
        return;
    GridSummary *summary = m_view->modelController()->summary();
    GridModelGroup *group = nullptr;
    if (m_item) {
        const GridRow row = m_view->getRow(m_item->rowIndex());
        group = row.isValid() ? row.modelGroup() : nullptr;
    }
    // The host's width positions the lines, so a new width needs a new pass. Without a parent the
    // width counts as 0 and the lines get no width.
    const int width = m_parent ? m_parent->width() : 0;
    const int h = orv_summaryItemHeight(m_view->grid(), &m_view->options(), m_item != nullptr);
    // Lines start 4 pixels below the caption offset and are 4 apart. With an offset of 20 and a
    // height of 18, the first is at 24 and the second at 46.
    int y = captionOffset() + 4;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        auto *column = qobject_cast<GridColumn *>(it.key());
        GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        // A configured summary is one whose value carries a type.
        const GridSummary::SummaryValue &value =
            !binding ? GridSummary::SummaryValue() : m_item ? summary->getGroupSummaryValue(group, binding)
                                                            : summary->getFooterSummaryValue(binding);
        const bool visible = binding && value.type != GridSummary::None;
        GridSummaryCellPrimitive *cell = it.value();
        cell->setVisibility(visible);
        if (!visible)
            continue;
        cell->setShowsCaption(false);
        // A line is 170 wide at the right edge; a narrower host (the group
        // footer of vertical cards) gets a narrower line rather than one cut
        // off on both sides.
        const int lineWidth = qBound(0, width - 8, 170);
        // A host 300 wide gets a 170-wide line at x 126, ending 4 pixels before the right edge. A
        // host 100 wide gets a 92-wide line at x 4. Below 8 the lower bound keeps the width at 0
        // rather than negative.
        cell->setRect(QRect(width - 4 - lineWidth, y, lineWidth, h));
        // Reached only for visible cells, so columns without a summary leave no gap.
        y += h + 4;
    }
}

// ---------------------------------------------------------------------------
// Footer area

GridFooterSummaryPrimitive::GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                                       GridSummaryLayoutEngine *engine)
    : ScrollableGraphicPrimitive(parent), m_view(view), m_engine(engine)
{
    // Done before the columns are added, so each cell is created with this primitive as its
    // parent.
    m_engine->setParentPrimitive(this);
    if (!m_view)
        return;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        GridColumnBase *column = m_view->getColumn(i);
        // Columns of other kinds get no cell, as the layouts read the data binding that only a
        // GridColumn provides.
        if (qobject_cast<GridColumn *>(column))
            m_engine->addColumn(column);
    }
}

GridFooterSummaryPrimitive::~GridFooterSummaryPrimitive()
{
    // Deletes the cells along with the engine in the destructor body, before the base class
    // destructor runs on the primitive that is their parent.
    delete m_engine;
    m_engine = nullptr;
}

void GridFooterSummaryPrimitive::updateLayout()
{
    // The view layout asks the size hint on every pass: the cells follow the columns from there.
    if (m_engine)
        m_engine->layout();
}

QSize GridFooterSummaryPrimitive::sizeHint() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout || !m_view->options().isFooterSummaryVisible())
        return QSize(0, 0);
    const int h = layout->summaryRowHeight(GridRow());
    // Only the thickness across the columns is given; the 0 leaves the length along them open. A
    // hidden footer returns 0 for both and takes no space.
    return layout->orientation() == Qt::Horizontal ? QSize(0, h) : QSize(h, 0);
}

void GridFooterSummaryPrimitive::paintEvent(QPainter &painter)
{
    if (m_engine && control())
        m_engine->paintBackground(painter, control()->palette(), boundedRect());
}

void GridFooterSummaryPrimitive::resizeEvent(const QRect &rect)
{
    // The base class handles the new size first. The cells are then placed again, since card lines
    // hang on the right edge of this primitive.
    ScrollableGraphicPrimitive::resizeEvent(rect);
    if (m_engine)
        m_engine->layout();
}

// The footer follows the columns' scroll position only in the direction they run. scrollY is the
// counterpart for vertical layouts, so at most one of the two is nonzero.
int GridFooterSummaryPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->columnsScrollPosition() : 0;
}

int GridFooterSummaryPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->columnsScrollPosition() : 0;
}

// The null row item is what makes this a footer engine, so addColumn creates footer cells. The
// base class takes ownership of the engine.
GridTableFooterSummaryPrimitive::GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent, new GridTableSummaryLayoutEngine(view, nullptr))
{
}

GridCardFooterSummaryPrimitive::GridCardFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent, new GridCardSummaryLayoutEngine(view, nullptr))
{
}

// ---------------------------------------------------------------------------
// Group footer rows

GridSummaryRowPrimitive::GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    // Nothing in this class shows the row again; whoever lays it out has to make it visible.
    setVisibility(false);
    setOverflow(ScrollableGraphicPrimitive::OverflowHidden);
}

// The base row is painted first and the summary panel goes over its content area. Without a view
// or an engine only the base painting remains.
void GridSummaryRowPrimitive::paintSummaryRow(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridViewBase *v = view();
    GridSummaryLayoutEngine *engine = m_item ? m_item->summaryLayoutEngine() : nullptr;
    if (v && engine)
        engine->paintBackground(painter, v->grid()->palette(), contentRect(false));
}

void GridSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    paintSummaryRow(painter);
}

void GridTableSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    // Without columns fixed at the left the whole row painting moves with the columns: at a scroll
    // position of 40 it is drawn 40 pixels further left. With such columns it stays in place.
    if (layout && layout->fixedLeftWidth() == 0)
        painter.translate(-scrollX(), -scrollY());
    paintSummaryRow(painter);
}

int GridTableSummaryRowPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableSummaryRowPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}
