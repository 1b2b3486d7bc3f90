/*
 * Lays out a grid's rows as cards, setting them side by side along a line and starting a new line
 * when one is full. The view primitive measures a card from the stacked column header layout,
 * whose items give the caption width and the field order, and derives how many cards share a line.
 * The layout engine then walks the rows with a cursor, wraps and aligns the lines, and the row
 * items place title button, captions and value cells inside each rectangle. Sizes along and across
 * a line swap with the orientation. The card count is valid only after the base layout pass has
 * sized the rows area, so updateLayout() computes it between that pass and the rows' own layout.
 */
#include "gridcardviewprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "gridcolumndragobject.h"
#include "gridcolumnheaderlayout.h"
#include "gridfieldchooserprimitive.h"
#include "grideditorrepository.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridprimitivehelpers.h"
#include "gridsummary.h"
#include "gridsummaryprimitives.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "paintinghelpers.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QStyle>

#include <utility>

namespace {

// Extents across lines grow without bound; the clip only keeps other views' pixels out.
const QRect UnboundedClip(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);

// Pinned rows are cards too, so a line holding them is aligned like one of ordinary data rows;
// group and footer entries are not.
bool isCardDataKind(int kind)
{
    return kind == GridRowLayoutItem::DataRowKind || kind == GridRowLayoutItem::PinnedRowKind;
}

} // namespace

// ---------------------------------------------------------------------------
// GridCardViewPrimitive

GridCardViewPrimitive::GridCardViewPrimitive(GraphicControl *control) : GridViewPrimitiveBase(control) {}

GridCardViewPrimitive::~GridCardViewPrimitive()
{
    // QPixmapCache is shared by the whole application, so images stored under this view's keys
    // would outlive it.
    clearPixmapCache();
}

GridCardView *GridCardViewPrimitive::cardView() const
{
    return qobject_cast<GridCardView *>(m_view);
}

// Null when the view is not a card view. The measuring methods then fall back to a margin of 10, a
// padding of 5 and a title height of 30.
GridCardViewOptions *GridCardViewPrimitive::cardOptions() const
{
    GridCardView *view = cardView();
    return view ? &view->cardOptions() : nullptr;
}

void GridCardViewPrimitive::initialize(GridViewBase *view)
{
    GridViewPrimitiveBase::initialize(view);
    // Fitting captions as columns arrive measures them in the card's stacked layout.
    if (m_columnHeaderLayout)
        m_columnHeaderLayout->setVerticalLayout(true);
    if (GridFieldChooserPrimitive *chooser = fieldChooser())
        chooser->setCardMode(true);
    // A summary line added or removed changes the footers' sizes and lines,
    // which only a layout pass places.
    if (GridModelController *controller = view ? view->modelController() : nullptr) {
        // The signal covers far more than summaries, so the key is compared first and a layout is
        // requested only when it differs. Passing this as the context object ends the connection
        // when the primitive is destroyed.
        connect(controller, &GridModelController::changed, this, [this]() {
            if (!m_view || m_view->isDestroying())
                return;
            QList<quintptr> key = summaryLinesKey();
            if (key == m_summaryLinesKey)
                return;
            m_summaryLinesKey = std::move(key);
            m_view->requestUpdateLayout(false);
        });
    }
}

// Flattens what decides the number of summary lines into a list that can be compared with ==. Two
// counts for the whole view come first, then a pair for each bound column, so two bound columns
// give 2 + 2 * 2 = 6 entries. Without a summary the key is empty.
QList<quintptr> GridCardViewPrimitive::summaryLinesKey() const
{
    QList<quintptr> key;
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    GridSummary *summary = controller ? controller->summary() : nullptr;
    if (!summary)
        return key;
    key << quintptr(summary->footerSettingsCount()) << quintptr(summary->defaultGroupSettingsCount());
    for (GridColumnBase *column : m_view->columns()) {
        // Columns without a binding add nothing, so gaining or losing a binding changes the key's
        // length and is noticed as well.
        if (GridModelDataBinding *binding = m_view->getDataBinding(column))
            key << quintptr(summary->getFooterSummaryValue(binding).type) << quintptr(summary->groupSettingsCount(binding));
    }
    return key;
}

void GridCardViewPrimitive::columnAdded(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnAdded(column);
    // The cast is unchecked: it relies on createFooterSummaryPrimitive() returning a type derived
    // from GridFooterSummaryPrimitive. Only GridColumn objects get a footer cell.
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(m_footerSummary); footer && qobject_cast<GridColumn *>(column))
        footer->engine()->addColumn(column);
    // The header width becomes the width of the caption column in the cards, so the new column is
    // fitted to its header text at once.
    if (auto *card = qobject_cast<GridCardColumn *>(column))
        card->bestFit(Orvane::FitToHeader);
}

void GridCardViewPrimitive::columnRemoved(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnRemoved(column);
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(m_footerSummary))
        footer->engine()->removeColumn(column);
}

// Each card owns its own caption primitive for the column, so one changed text has to be pushed
// into every item of the engine. The new row's item is reached through newRowItem() and refreshed
// separately. Rows without a caption for the column are passed over.
void GridCardViewPrimitive::updateColumnCaption(GridColumnBase *column)
{
    GridRowsLayoutEngine *engine = rowsLayoutEngine();
    if (!engine)
        return;
    auto refresh = [column](GridRowLayoutItem *item) {
        auto *row = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
        if (GridColumnPrimitive *caption = row ? row->caption(column) : nullptr) {
            caption->updateHtmlCaption();
            caption->update();
        }
    };
    for (int i = 0; i < engine->itemCount(); ++i)
        refresh(engine->item(i));
    refresh(engine->newRowItem());
}

// Replaces the editor over the column's caption in each card. The old one is deleted in either
// case, so calling this with create set to false simply removes the editors.
void GridCardViewPrimitive::updateColumnEditor(GridColumnBase *column, bool create)
{
    GridRowsLayoutEngine *engine = rowsLayoutEngine();
    if (!engine)
        return;
    auto renew = [column, create](GridRowLayoutItem *item) {
        auto *row = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
        if (GridColumnPrimitive *caption = row ? row->caption(column) : nullptr) {
            caption->deleteEditorPrimitive();
            if (create)
                caption->createEditorPrimitive();
        }
    };
    for (int i = 0; i < engine->itemCount(); ++i)
        renew(engine->item(i));
    renew(engine->newRowItem());
}

// The configured width counts only above 80; DPI scaling comes next and zoom last. A cell width of
// 60 at zoom 1.5 on an unscaled display gives 80 * 1.5 = 120.
int GridCardViewPrimitive::valueWidth() const
{
    const double zoom = m_metrics.zoomFactor;
    const int cell = m_view ? m_view->options().cellWidth() : 0;
    return int(zoom * orv_DPIScaled(qMax(cell, 80), control()));
}

// Reads the first visible item that is not a group, and gives 0 when there is none, as before any
// column has arrived.
int GridCardViewPrimitive::captionWidth() const
{
    // In the stacked layout every caption is as wide as the caption column.
    if (!m_columnHeaderLayout)
        return 0;
    for (GridColumnHeaderItem *item : m_columnHeaderLayout->rootItems()) {
        if (item && !item->isGroup() && item->isVisible())
            return item->widthPixels();
    }
    return 0;
}

// Margin and padding lie on both sides and do not follow the zoom. With margin 10, padding 5,
// captions of 90 and values of 120 a card is 2 * 15 + 90 + 120 = 240 wide.
int GridCardViewPrimitive::cardWidth() const
{
    GridCardViewOptions *options = cardOptions();
    const int margin = options ? options->itemMargin() : 10;
    const int padding = options ? options->itemPadding() : 5;
    return 2 * (padding + margin) + captionWidth() + valueWidth();
}

int GridCardViewPrimitive::cellHeight() const
{
    return int(m_metrics.cellSize.height() * m_metrics.zoomFactor);
}

// Height of the stacked fields alone. A valid row uses its own measured heights when these are
// kept; otherwise the row spans of the visible columns are added up, so spans 1, 1 and 3 at a cell
// height of 20 give 100. A card with no visible field still gets one line.
int GridCardViewPrimitive::fieldsExtent(const GridRow &row)
{
    if (row.isValid() && m_cellRowCount > 0)
        return rowCellHeightSum(row);
    int lines = 0;
    if (m_columnHeaderLayout) {
        for (GridColumnHeaderItem *item : m_columnHeaderLayout->rootItems()) {
            if (item && !item->isGroup() && item->isVisible())
                lines += item->rowSpan();
        }
    }
    return cellHeight() * qMax(1, lines);
}

// Only the title height is multiplied by the zoom here, since fieldsExtent() already includes it.
// At zoom 1 a title of 30, fields of 100, padding 5 and margin 10 give 30 + 100 + 10 + 20 = 160.
// An invalid row yields the default height, which the sizing code uses for a typical card.
int GridCardViewPrimitive::cardHeight(const GridRow &row)
{
    GridCardViewOptions *options = cardOptions();
    const int margin = options ? options->itemMargin() : 10;
    const int padding = options ? options->itemPadding() : 5;
    const int title = options ? options->itemTitleHeight() : 30;
    return int(m_metrics.zoomFactor * title + double(fieldsExtent(row) + 2 * padding + 2 * margin));
}

int GridCardViewPrimitive::cardSizeAlongLine(const GridRow &row)
{
    return orientation() == Qt::Horizontal ? cardWidth() : cardHeight(row);
}

// Divides the length left after the indent by the size of a default card, measured with an invalid
// row. An area of 1000 with indent 20 and cards of 240 holds 980 / 240 = 4. The option limits
// follow, the maximum last, so it wins if the two conflict. The result is at least 1, which lets
// callers divide by it.
int GridCardViewPrimitive::calculateCardsPerLine() const
{
    // The measuring methods used here are not const, although this calculation itself changes
    // nothing.
    auto *self = const_cast<GridCardViewPrimitive *>(this);
    const int indent = rowIndent(GridRow());
    const int size = self->cardSizeAlongLine(GridRow());
    const QSize area = rowsAreaSize();
    const int length = orientation() == Qt::Horizontal ? area.width() : area.height();
    int n = size > 0 ? (length - indent) / size : 1;
    if (GridCardViewOptions *options = cardOptions()) {
        n = qMax(n, options->minimumItemCount());
        n = qMin(n, options->maximumItemCount());
    }
    return n > 0 ? n : 1;
}

GridDragDropObject *GridCardViewPrimitive::createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                                                 GraphicPrimitive *header)
{
    return new GridCardColumnDragObject(point, column, header);
}

// Length of a full line, never less than the area itself. It exceeds the area when the minimum
// item count asks for more cards than fit: three cards of 240 in an area of 500 without indent
// need 720. A vertical view answers 0 here and uses headerContentHeight() instead.
int GridCardViewPrimitive::headerContentWidth() const
{
    if (orientation() != Qt::Horizontal)
        return 0;
    return qMax(rowsAreaSize().width(), rowIndent(GridRow()) + cardWidth() * calculateCardsPerLine());
}

int GridCardViewPrimitive::headerContentHeight() const
{
    if (orientation() != Qt::Vertical)
        return 0;
    auto *self = const_cast<GridCardViewPrimitive *>(this);
    return qMax(rowsAreaSize().height(), rowIndent(GridRow()) + self->cardHeight(GridRow()) * calculateCardsPerLine());
}

bool GridCardViewPrimitive::isColumnAfter(GridColumnBase *, GridColumnBase *) const
{
    return true;
}

// Fills one height per visible column into the caller's array, which must have room for
// m_cellRowCount entries. Skipped items take no slot, so the array stays dense and showDataRow()
// can consume it with a running index.
void GridCardViewPrimitive::calculateRowHeights(const GridRow &row, quint16 *heights)
{
    if (!m_view || !m_columnHeaderLayout)
        return;
    // Written in the order the cards stack their fields, so that each height meets its own field.
    const double zoom = m_metrics.zoomFactor;
    const int c = cellHeight();
    const int width = valueWidth();
    const QFont font0 = orv_scaledFont(m_view->options().cellFont(), zoom);
    int out = 0;
    for (GridColumnHeaderItem *item : m_columnHeaderLayout->rootItems()) {
        auto *column = item ? qobject_cast<GridColumn *>(item->column()) : nullptr;
        if (!column || !m_view->isColumnVisible(column) || out >= m_cellRowCount)
            continue;
        const int span = qMax(1, item->rowSpan());
        int d = -1;
        GridModelDataBinding *binding = column->dataBinding();
        QVariant value;
        // Only a field one line high is measured from its content. A taller one keeps its span
        // times the cell height, because d stays at -1 and loses the comparison below.
        if (span == 1 && binding && binding->getValue(row, binding->displayRole(), value)) {
            QFont font = font0;
            QVariant fontValue;
            // A font supplied by the model replaces the view's cell font for this value and must
            // be scaled by the same zoom, or the measured height would not match.
            if (binding->getValue(row, Qt::FontRole, fontValue) && fontValue.isValid())
                font = orv_scaledFont(fontValue.value<QFont>(), zoom);
            if (GridEditorRepository *repository = column->editorRepository())
                d = repository->heightForWidth(width, font, value);
        }
        // The larger of default and measured height wins: with a cell height of 20, a measured 33
        // gives 33, while a span of 3 gives 60. The bounds keep the value at 1 or more and within
        // 16 bits, where a larger one would wrap around.
        heights[out++] = quint16(qBound(1, qMax(c * span, d), 0xFFFF));
    }
}

// Counts columns by the same test calculateRowHeights() applies, a visible GridColumn, so that the
// number of heights and the number of fields agree.
int GridCardViewPrimitive::recordCellRowCount() const
{
    if (!m_view)
        return 0;
    int count = 0;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
        if (column && m_view->isColumnVisible(column))
            ++count;
    }
    return count;
}

// Extent of a row across the lines: height in a horizontal view, width in a vertical one. An
// invalid row is measured as a default card. The base class's share is added last for both kinds
// of row.
int GridCardViewPrimitive::rowHeight(const GridRow &row, bool withGroupFooters)
{
    if (!m_view)
        return 0;
    const bool horizontal = orientation() == Qt::Horizontal;
    int h;
    if (row.isValid() && row.type() != GridRow::DataRow) {
        const int line = horizontal ? m_metrics.horizontalLineWidth : m_metrics.verticalLineWidth;
        const int g = orv_groupRowHeight(row.depth(), m_view->grid(), &m_view->options());
        h = line + g;
        // SummaryRowPlus puts the summary beyond the group text, SummaryRow beside it. With a line
        // of 1, a group height of 24 and a summary of 28 the first gives 1 + 24 + 28 = 53 and the
        // second 1 + max(24, 28) = 29.
        const int place = int(m_view->options().groupSummaryPlace());
        if (place == GridViewOptions::SummaryRowPlus)
            h += summaryRowHeight(row);
        else if (place == GridViewOptions::SummaryRow)
            h = line + qMax(g, summaryRowHeight(row));
    } else {
        h = horizontal ? cardHeight(row) : cardWidth();
    }
    return h + GridViewPrimitiveBase::rowHeight(row, withGroupFooters);
}

// A valid row asks for its group's summary, an invalid one for the footer of the whole view. In a
// vertical view the extent is a width and does not depend on the number of summary lines.
int GridCardViewPrimitive::summaryRowHeight(const GridRow &row)
{
    if (!m_view)
        return 0;
    GridViewOptions &options = m_view->options();
    int c = 0;
    int d = 0;
    if (row.isValid() && options.groupSummaryPlace() == GridViewOptions::SummaryRowFooter) {
        c = m_metrics.verticalLineWidth;
        d = m_metrics.horizontalLineWidth;
    }
    if (orientation() == Qt::Vertical)
        return c + 108;
    const int e = orv_summaryItemHeight(m_view->grid(), &options, row.isValid());
    GridModelController *controller = m_view->modelController();
    GridSummary *summary = controller ? controller->summary() : nullptr;
    int count = 0;
    if (row.isValid()) {
        GridModelGroup *group = row.modelGroup();
        if (!group)
            return 40;
        // A group shows the default settings together with those of the column it is grouped by,
        // so both counts matter.
        if (summary)
            count = summary->defaultGroupSettingsCount() + summary->groupSettingsCount(group->dataBinding);
    } else if (summary) {
        count = summary->footerSettingsCount();
    }
    // Room for one line is kept even when nothing is summarised. Two lines with an item height of
    // 20 and no border width give 2 * 24 + 4 = 52.
    return qMax(count, 1) * (e + 4) + d + 4;
}

// The row takes a full card only while it is being edited, so starting or ending the edit changes
// its extent.
int GridCardViewPrimitive::newRowHeight()
{
    return m_view && m_view->isNewRowEditing() ? cardHeight(GridRow()) : 50;
}

// Finds the line of cards holding a row: returns the index of its first row and, if asked, how
// many rows it has. Lines restart after each group row. With the group at row 10, seven records
// and four cards per line, row 17 gives b = 11, k = 6 / 4 = 1 and start = 15; the group ends
// before row 18, so count is 3. Group rows and indexes out of range form a block of their own.
int GridCardViewPrimitive::rowBlock(int row, int *count) const
{
    if (count)
        *count = 1;
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!controller || row < 0 || row >= controller->getGridRowCount())
        return row;
    const GridRow gridRow = controller->getGridRow(row);
    if (!gridRow.isValid() || gridRow.type() != GridRow::DataRow)
        return row;
    const GridRow group = gridRow.groupRow();
    const int b = group.isValid() ? group.rowIndex() + 1 : 0;
    const int c = calculateCardsPerLine();
    const int k = (row - b) / c;
    const int start = b + c * k;
    if (count) {
        int end = controller->getGridRowCount();
        if (group.isValid()) {
            // lastRecord is inclusive, hence the added 1; end is the index just past the group's
            // last card. Without it a short last line would claim rows of the next group.
            if (GridModelGroup *modelGroup = group.modelGroup())
                end = b + (modelGroup->lastRecord - modelGroup->firstRecord + 1);
        }
        *count = qMax(1, qMin(end, b + c * (k + 1)) - start);
    }
    return start;
}

bool GridCardViewPrimitive::isAlternateRow(const GridRow &) const
{
    return false;
}

GridRowsPrimitiveAbstract *GridCardViewPrimitive::createRowsPrimitive(GraphicPrimitive *parent)
{
    return new GridCardRowsPrimitive(m_view, parent);
}

GraphicPrimitive *GridCardViewPrimitive::createFooterSummaryPrimitive(GraphicPrimitive *parent)
{
    return new GridCardFooterSummaryPrimitive(m_view, parent);
}

// Despite the name, this is the range for scrolling along a line of cards, which can be vertical.
// A page of 600 and a content of 720 give a maximum of 120 and a step of 200. The result tells
// whether there is anything to scroll.
bool GridCardViewPrimitive::columnsScrollRange(int *min, int *max, int *page, int *step)
{
    *min = *max = *page = *step = 0;
    if (!m_columnHeaderLayout)
        return false;
    // Must come before availableSize() is read, or the page would be taken from the previous size
    // of the rows area.
    m_columnHeaderLayout->setAvailableSize(rowsAreaSize());
    const QSize available = m_columnHeaderLayout->availableSize();
    int content;
    if (orientation() == Qt::Horizontal) {
        *page = qMax(0, available.width());
        content = qMax(0, headerContentWidth());
    } else {
        *page = qMax(0, available.height());
        content = qMax(0, headerContentHeight());
    }
    *max = qMax(0, content - *page);
    *step = *page / 3;
    return *page < content;
}

bool GridCardViewPrimitive::rowsScrollRange(int *min, int *max, int *page, int *step)
{
    // The base class fills in the values first, because the step is multiplied in place below.
    const bool result = GridViewPrimitiveBase::rowsScrollRange(min, max, page, step);
    // Rows scroll by row units, and a line of cards is one block of rows: a step moves a whole line.
    if (!isPixelScroll())
        *step *= calculateCardsPerLine();
    return result;
}

// Spreads one line of cards over several pages. On entry free is the length left and column the
// number of cards already placed, or -1 at the start; both are updated. With free 1000, indent 20,
// cards of 240 and six per line, the first call places four and leaves 20. A second call with 1000
// again places the other two and returns true, meaning the line is complete.
bool GridCardViewPrimitive::printHeader(int *free, int *column) const
{
    auto *self = const_cast<GridCardViewPrimitive *>(this);
    *free -= rowIndent(GridRow());
    const int size = self->cardSizeAlongLine(GridRow());
    int k = size > 0 ? *free / size : 0;
    if (*column == -1)
        *column = 0;
    const int left = calculateCardsPerLine() - *column;
    k = qMin(k, left);
    *free -= k * size;
    *column += k;
    return k >= left;
}

// Keeps scrolling rows from painting over a new row fixed at either end. With a height of 600 and
// 54 taken at the top, the mask starts at 54 and is 546 high. In a vertical view the same two
// extents are measured along x. Fixed parts larger than the area leave an empty mask, not a
// negative one.
void GridCardViewPrimitive::updateClipRects()
{
    if (!m_rowsPrimitive)
        return;
    // The qualified call bypasses virtual dispatch, so it takes the rectangle as GraphicPrimitive
    // itself computes it.
    const QRect r = m_rowsPrimitive->GraphicPrimitive::boundedRect();
    const int top = m_rowsPrimitive->fixedTopExtent();
    const int pinned = top + m_rowsPrimitive->fixedBottomExtent();
    if (orientation() == Qt::Horizontal)
        m_rowsPrimitive->mask().setRect(QRect(0, top, r.width(), qMax(0, r.height() - pinned)));
    else
        m_rowsPrimitive->mask().setRect(QRect(top, 0, qMax(0, r.width() - pinned), r.height()));
    if (GridRowsLayoutEngine *engine = m_rowsPrimitive->layoutEngine())
        engine->setClipRect(UnboundedClip);
}

// The order matters here: the stacked header mode is set before sizes are measured, the base pass
// sizes the rows area, the card count follows from that area, and only then are clips and rows
// updated. Without a view or header layout just the base pass runs.
void GridCardViewPrimitive::updateLayout()
{
    if (!m_view || !m_columnHeaderLayout) {
        GridViewLayoutPrimitive::updateLayout();
        return;
    }
    m_columnHeaderLayout->setVerticalLayout(true);
    // Recorded with this pass, so that a later model change with the same summary lines does not
    // ask for another layout.
    m_summaryLinesKey = summaryLinesKey();
    baseBorderStep();
    GridViewLayoutPrimitive::updateLayout();
    placeFooterCells();
    // Counted once the stacking pass has sized the rows area.
    const int n = calculateCardsPerLine();
    // Another count changes which rows share a line, as rowBlock() reports it, so the row heights
    // are reset before the rows are laid out.
    if (n != m_cardsPerLine) {
        m_cardsPerLine = n;
        resetRowHeights();
    }
    updateClipRects();
    centralRowsItem()->updateLayout();
    update();
}

namespace {

// Whether the view's focused card lies wholly inside the rows area.
bool isFocusedCardShown(GridViewBase *view, GridViewPrimitiveBase *layout)
{
    const int focused = view ? view->focusedRowIndex() : -1;
    GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
    // A row scrolled out of view may have no item, which counts as not shown. The answer is also
    // false without a focused row, so a caller that wants to scroll must check the row itself.
    GridRowLayoutItem *item = focused >= 0 && engine ? engine->findItem(focused, false) : nullptr;
    return item && QRect(QPoint(0, 0), layout->rowsAreaSize()).contains(item->rect());
}

} // namespace

// Brings the focused card back when a resize pushed it out of sight. It acts only if the area
// shrank in some direction or the card count changed, and the card is no longer wholly visible.
// Growing the view with the same count leaves the scroll position alone.
void GridCardViewPrimitive::resizeEvent(const QRect &rect)
{
    const QSize before = m_resizedArea;
    // Taken before the base call, since a layout run during the resize can replace the count.
    const int perLine = m_cardsPerLine;
    GridViewPrimitiveBase::resizeEvent(rect);
    const QSize after = rowsAreaSize();
    m_resizedArea = after;
    const bool smaller = before.isValid() && (after.width() < before.width() || after.height() < before.height());
    if ((!smaller && perLine == m_cardsPerLine) || isFocusedCardShown(m_view, this))
        return;
    // Scrolled once the resize is over: the grid's widgets may still be laid out.
    QMetaObject::invokeMethod(
        m_view,
        [view = QPointer<GridViewBase>(m_view)]() {
            // Everything is looked up afresh: by the time the queued call runs, the view may have
            // been destroyed, the focus moved or the card become visible again.
            const GridRow row = view ? view->getRow(view->focusedRowIndex()) : GridRow();
            GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
            if (!row.isValid() || !engine || isFocusedCardShown(view, view->layout()))
                return;
            // A card above the first one shown comes in at the top, any other at the bottom.
            view->scrollToRow(row, row.rowIndex() < engine->firstScrollingRowIndex());
        },
        Qt::QueuedConnection);
}

// Asks for the minimum item count along the line, at least one card, and a single card across it,
// plus header and footer.
QSize GridCardViewPrimitive::sizeHint() const
{
    auto *self = const_cast<GridCardViewPrimitive *>(this);
    // An extent of -1 marks a footer not yet laid out; one layout pass is run so that the sizes
    // below are real.
    if (m_footerExtent == -1)
        self->updateLayout();
    GridCardViewOptions *options = cardOptions();
    const int cards = qMax(1, options ? options->minimumItemCount() : 1);
    const int along = rowIndent(GridRow()) + self->cardSizeAlongLine(GridRow()) * cards;
    const int across = orientation() == Qt::Horizontal ? self->cardHeight(GridRow()) : cardWidth();
    const int chrome = headerItem()->height() + qMax(0, m_footerExtent);
    QSize size = orientation() == Qt::Horizontal ? QSize(along, chrome + columnsItem()->height() + across)
                                                 : QSize(columnsItem()->width() + across, chrome + along);
    // The bound Qt's scroll areas put on a size hint taken from their contents.
    const QWidget *widget = control();
    const int line = widget ? widget->fontMetrics().height() : 16;
    // With a font height of 16 the hint is at most 576 by 384, however large the cards are.
    return size.boundedTo(QSize(36 * line, 24 * line));
}

// Removes only the images recorded by backgroundCacheKey() and drops the kept title band, so both
// are rebuilt on the next paint.
void GridCardViewPrimitive::clearPixmapCache()
{
    for (const QString &key : std::as_const(m_cacheKeys))
        QPixmapCache::remove(key);
    m_cacheKeys.clear();
    m_hasTitleBand = false;
    m_titleBand = QPixmap();
}

// Builds the key and also remembers it for clearPixmapCache(). A size of 240 by 160 with a solid
// opaque white brush at ratio 1 gives bg_key_240_160_ffffffff_1_1.
QString GridCardViewPrimitive::backgroundCacheKey(const QSize &size, const QBrush &body, qreal devicePixelRatio)
{
    // The body colour is part of the key: grids with other palettes must not paint this image.
    QString key = QStringLiteral("bg_key_%1_%2_%3_%4_%5")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(body.color().rgba(), 8, 16, QLatin1Char('0'))
                      .arg(int(body.style()))
                      .arg(devicePixelRatio);
    // Two textured brushes can share colour and style, so the texture's own cache key tells them
    // apart.
    if (!body.texture().isNull())
        key += QStringLiteral("_%1").arg(body.texture().cacheKey());
    m_cacheKeys.insert(key);
    return key;
}

// Tints the glass image with the given colour and stretches it to the title size. The kept band is
// reused only if colour, pixel size and device pixel ratio all match, so moving to a screen with
// another ratio rebuilds it. If the image cannot be loaded or the size is empty, a null pixmap is
// returned.
QPixmap GridCardViewPrimitive::titleBand(const QSize &size, const QColor &light, qreal devicePixelRatio)
{
    // Cards share one title size: the stretched band is kept, not rebuilt for every card.
    if (m_hasTitleBand && m_titleColor == light.rgba() && m_titleBand.size() == size * devicePixelRatio
        && m_titleBand.devicePixelRatio() == devicePixelRatio)
        return m_titleBand;
    QPixmap band;
    const QImage glass(QStringLiteral(":res/glass_background.png"));
    if (!glass.isNull() && !size.isEmpty()) {
        QPixmap texture(glass.size());
        // The order counts: the colour fills the whole texture, the mask then cuts it to the
        // outline of the glass, and the glass is painted on top.
        texture.fill(light);
        texture.setMask(QPixmap::fromImage(glass).createHeuristicMask(true));
        {
            // The inner scope ends this painter before the texture is used as a source for the
            // band.
            QPainter painter(&texture);
            painter.drawImage(0, 0, glass);
        }
        // Allocated in device pixels, then given the ratio so that painting uses logical units:
        // 230 by 30 at ratio 2 is stored as 460 by 60. The explicit fill is needed because a new
        // pixmap's content is undefined.
        band = QPixmap(size * devicePixelRatio);
        band.setDevicePixelRatio(devicePixelRatio);
        band.fill(Qt::transparent);
        QPainter painter(&band);
        orv_draw_pixmap_texture(&painter, QRect(QPoint(0, 0), size), texture, 2, 2, 2, 2);
    }
    m_titleBand = band;
    m_titleColor = light.rgba();
    m_hasTitleBand = true;
    return band;
}

// ---------------------------------------------------------------------------
// GridCardRowsPrimitive

GridCardRowsPrimitive::GridCardRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(view, parent)
{
    m_newRow = new GridCardNewRowPrimitive(view, this);
    m_newRow->setVisibility(false);
    m_engine = new GridCardRowsLayoutEngine(view, this);
    m_engine->createNewRowItem();
}

GridCardRowsPrimitive::~GridCardRowsPrimitive()
{
    // The engine's items own row primitives that are children of this primitive: delete them first.
    delete m_engine;
    // The base class destructor runs next, and a null pointer keeps the deleted engine out of its
    // reach.
    m_engine = nullptr;
}

// The fixed primitives are placed first, then the scrolling rows are laid out again through the
// view's layout.
void GridCardRowsPrimitive::updateLayout()
{
    layoutFixedPrimitives();
    if (m_view && m_view->layout())
        m_view->layout()->updateRowsLayout(true);
}

// Reports only movement along a line: a horizontal view gives x and leaves y at 0, a vertical one
// the reverse. Movement across the lines goes through the scroll offset passed to the layout
// engine.
int GridCardRowsPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridCardRowsPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}

// Both extents are cleared first, so a new row that moves from one end to the other, or
// disappears, leaves no gap behind. updateClipRects() cuts the mask by these values.
void GridCardRowsPrimitive::updateFixedExtents()
{
    m_fixedTop = 0;
    m_fixedBottom = 0;
    if (!m_view || !m_view->layout())
        return;
    const int place = int(m_view->options().newRowPlace());
    if (place == 1)
        m_fixedTop = newRowExtent() + GridSplitterThickness;
    else if (place == 2)
        m_fixedBottom = newRowExtent() + GridSplitterThickness;
}

// Returns a separate engine with no rows primitive attached and does not store it, so it stays
// distinct from m_engine and the caller has to keep track of it.
GridRowsLayoutEngine *GridCardRowsPrimitive::createLayoutEngine()
{
    auto *engine = new GridCardRowsLayoutEngine(m_view, nullptr);
    engine->createNewRowItem();
    return engine;
}

// ---------------------------------------------------------------------------
// GridCardNewRowPrimitive

GridCardNewRowPrimitive::GridCardNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridNewRowPrimitive(view, parent), m_cardView(view)
{
}

// While the primitive spans the whole fixed strip, the row itself is one default card centred in
// it. Without a card layout the strip's full rectangle is used.
QRect GridCardNewRowPrimitive::newRowRect() const
{
    auto *layout = m_cardView ? qobject_cast<GridCardViewPrimitive *>(m_cardView->layout()) : nullptr;
    if (!layout)
        return rect();
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignHCenter | Qt::AlignVCenter,
                               QSize(layout->cardWidth(), layout->cardHeight(GridRow())), rect());
}

// ---------------------------------------------------------------------------
// GridCardRowsLayoutEngine

GridCardRowsLayoutEngine::GridCardRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows)
    : GridRowsLayoutEngine(view, rows)
{
}

GridCardViewPrimitive *GridCardRowsLayoutEngine::cardLayout() const
{
    return qobject_cast<GridCardViewPrimitive *>(viewLayout());
}

GridRowLayoutItem *GridCardRowsLayoutEngine::beginLayout(int width, int length, int scrollOffset, bool relayout)
{
    GridRowLayoutItem *result = GridRowsLayoutEngine::beginLayout(width, length, scrollOffset, relayout);
    if (GridCardViewPrimitive *cards = cardLayout()) {
        // The pool counts one item per line; a line of cards needs one per card. The base sizes the pool
        // by the smallest row height, which the cell height is not below.
        const int along = qMax(0, length);
        const int line = qMax(1, cards->orientation() == Qt::Horizontal ? cards->cardHeight(GridRow())
                                                                          : cards->cardWidth());
        // The two extra lines cover those cut off at either end. A length of 600 with lines of 160
        // gives 3 + 2 = 5 lines, or 20 cards at four per line; with a cell height of 20 the pool
        // is then sized for a length of 600 + 20 * 20 = 1000.
        const int count = (along / line + 2) * cards->calculateCardsPerLine();
        ensureItems(along + count * qMax(1, cards->cellHeight()));
    }
    startCursors(width, scrollOffset);
    // The line state belongs to one pass. A leftover start or card count would make the first line
    // wrap early or align entries of the previous pass.
    m_lineStart = 0;
    m_lineExtent = 0;
    m_lineCards = 0;
    m_cardsPerLine = cardLayout() ? cardLayout()->calculateCardsPerLine() : 1;
    return result;
}

// Gives the next row its rectangle and advances the cursor; s is the size along the line and e the
// extent across it. In a width of 1000 with cards of 240 and an indent of 20, cards start at 0,
// 260, 500 and 740. The fifth would end at 1220, so it wraps. The result tells whether room is
// left for further rows.
bool GridCardRowsLayoutEngine::placeRow(const GridRow &row, bool footer, int, QRect *rect)
{
    GridCardViewPrimitive *layout = cardLayout();
    if (!layout)
        return false;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int W = m_width;
    int s;
    int e;
    int indent = 0;
    const bool dataRow = !footer && row.type() == GridRow::DataRow;
    if (footer) {
        // A footer, like a group row below, takes the whole width. It therefore wraps unless it
        // starts a line, and whatever follows it wraps as well.
        s = W;
        e = layout->summaryRowHeight(row);
    } else if (!dataRow) {
        s = W;
        e = layout->rowHeight(row, false);
    } else {
        s = horizontal ? layout->cardWidth() : layout->cardHeight(row);
        indent = layout->rowIndent(row);
        e = layout->rowHeight(row, false);
    }
    QRect &cursor = m_scrollCursor;
    int x = horizontal ? cursor.left() : cursor.top();
    bool wrapped = false;
    // A line holds at most the card count of the options, even when the view is wider.
    if (x > 0 && (s + x > W || (dataRow && m_lineCards >= m_cardsPerLine))) {
        // The line is full: the next one starts below (beside) it.
        if (horizontal)
            cursor.moveTo(0, cursor.top() + m_lineExtent);
        else
            cursor.moveTo(cursor.left() + m_lineExtent, 0);
        // A line is charged against the remaining length only once it is finished, so all of its
        // cards are placed even when it reaches the end of the view.
        m_remaining -= m_lineExtent;
        m_lineExtent = 0;
        m_lineCards = 0;
        x = 0;
        wrapped = true;
    }
    // The indent is part of the first card's rectangle and pushes its neighbours along.
    // showDataRow() later subtracts it to find the card inside.
    if (dataRow && x == 0)
        s += indent;
    if (horizontal)
        cursor.setSize(QSize(s, e));
    else
        cursor.setSize(QSize(e, s));
    *rect = cursor;
    if (horizontal)
        cursor.translate(s, 0);
    else
        cursor.translate(0, s);
    m_lineExtent = qMax(m_lineExtent, e);
    if (dataRow)
        ++m_lineCards;
    if (wrapped) {
        // Align the finished line: its entries end just before this row's.
        alignLine();
        m_lineStart = m_usedEntries;
    }
    return m_scrollOffset + m_remaining > 0;
}

void GridCardRowsLayoutEngine::endLayout()
{
    // The last line is not followed by a wrap, so placeRow() never aligned it; this has to happen
    // before the base class finishes the pass.
    alignLine();
    GridRowsLayoutEngine::endLayout();
}

// Adjusts the finished line in place: with automatic heights its cards get a common extent, and
// for centred or far alignment the free space is distributed. Lines that are empty or begin with a
// group or footer entry are left alone.
void GridCardRowsLayoutEngine::alignLine()
{
    const int first = qMax(0, m_lineStart);
    const int last = m_usedEntries - 1;
    if (last < first || !isCardDataKind(m_entries.at(first).kind) || !m_view)
        return;
    GridCardViewPrimitive *layout = cardLayout();
    GridCardView *view = layout ? layout->cardView() : nullptr;
    if (!view)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const Qt::Alignment alignment = view->cardOptions().itemAlignment();
    const bool far = alignment & (horizontal ? Qt::AlignRight : Qt::AlignBottom);
    const bool centre = !far && (alignment & (horizontal ? Qt::AlignHCenter : Qt::AlignVCenter));
    const bool autoHeight = m_view->options().rowAutoHeight();
    if (!far && !centre && !autoHeight)
        return;
    const int n = last - first + 1;
    int f = -1;
    // The largest extent in the line becomes the common one. If automatic heights are off, f stays
    // at -1 and the extents are not touched.
    if (autoHeight) {
        for (int i = first; i <= last; ++i) {
            const QRect &r = m_entries.at(i).rect;
            f = qMax(f, horizontal ? r.height() : r.width());
        }
    }
    const QRect &end = m_entries.at(last).rect;
    const int free = horizontal ? m_width - (end.left() + end.width()) : m_width - (end.top() + end.height());
    // Centring makes equal gaps before, between and after the cards. Three cards of 240 in a width
    // of 1000 without indent leave 280, so g = 280 / 4 = 70; far alignment uses all 280 in front
    // of the first card.
    const int g = centre ? free / (n + 1) : far ? free : 0;
    for (int i = last; i >= first; --i) {
        RowEntry &entry = m_entries[i];
        if (!isCardDataKind(entry.kind))
            break;
        QRect &r = entry.rect;
        if (f > 0) {
            if (horizontal)
                r.setHeight(f);
            else
                r.setWidth(f);
        }
        const int k = i - first;
        int shift = 0;
        // The first rectangle grows instead of moving: isIndented() recognises the first card by
        // its zero position, and showDataRow() turns the extra length into an offset inside it.
        // The later cards shift by 140 and 210 in the centred example, or by 280 each when aligned
        // to the far side.
        if (k == 0) {
            if (horizontal)
                r.setWidth(r.width() + g);
            else
                r.setHeight(r.height() + g);
        } else {
            shift = far ? g : g * (k + 1);
        }
        if (horizontal)
            r.translate(shift, 0);
        else
            r.translate(0, shift);
    }
}

void GridCardRowsLayoutEngine::resetEditor(GridColumnBase *column)
{
    // Receivers of each editor's end may delete the grid or rebuild its rows:
    // the rows are taken first and followed.
    QList<GraphicPrimitivePointer<GridCardDataRowPrimitive>> rows;
    forEachItem([&rows, column](GridRowLayoutItem *item) {
        auto *row = static_cast<GridCardDataRowPrimitive *>(item ? item->dataRow() : nullptr);
        if (row && row->caption(column))
            rows.append(row);
    });
    // The column can be destroyed while an editor ends, just like a row. The loop stops if the
    // column is gone and skips single rows that no longer exist.
    const QPointer<GridColumnBase> guard(column);
    for (const GraphicPrimitivePointer<GridCardDataRowPrimitive> &row : std::as_const(rows)) {
        if (!guard)
            return;
        if (row)
            row->resetEditor(column);
    }
}

// Recreates the buttons of the column's cell in each card and then lays the cell out, since the
// new graphics have no place until that is done. Rows without a caption for the column are
// skipped.
void GridCardRowsLayoutEngine::updateCellButtons(GridColumnBase *column)
{
    forEachItem([column](GridRowLayoutItem *item) {
        auto *row = static_cast<GridCardDataRowPrimitive *>(item ? item->dataRow() : nullptr);
        GridTableCellPrimitive *cell = row && row->caption(column) ? row->cell(column) : nullptr;
        if (cell) {
            cell->createButtonGraphics();
            cell->updateCellLayout();
        }
    });
}

GridRowLayoutItem *GridCardRowsLayoutEngine::createItem()
{
    return new GridCardRowLayoutItem(this);
}

// ---------------------------------------------------------------------------
// GridCardRowLayoutItem

GridCardRowLayoutItem::GridCardRowLayoutItem(GridRowsLayoutEngine *engine) : GridRowLayoutItem(engine) {}

GridCardRowLayoutItem::~GridCardRowLayoutItem()
{
    // The summary cells are children of the group or footer row: they go before the rows do.
    delete m_summaryEngine;
    m_summaryEngine = nullptr;
}

// Tells the summary engine which rows can now hold its cells; needed whenever the group or summary
// row is replaced. Before createSummaryRow() there is no engine and nothing to do.
void GridCardRowLayoutItem::updateSummaryHost()
{
    if (m_summaryEngine)
        m_summaryEngine->setHostRows(m_groupRow, m_summaryRow);
}

GridCardViewPrimitive *GridCardRowLayoutItem::cardLayout() const
{
    return qobject_cast<GridCardViewPrimitive *>(viewLayout());
}

// True for the first card of a line, the only one whose rectangle includes the indent. It relies
// on placeRow() starting lines at 0 and on alignLine() widening that card without moving it.
// Without a layout a horizontal view is assumed.
bool GridCardRowLayoutItem::isIndented() const
{
    GridViewPrimitiveBase *layout = viewLayout();
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    return horizontal ? m_rect.left() == 0 : m_rect.top() == 0;
}

// Code elsewhere casts dataRow() to GridCardDataRowPrimitive without a check, so no other type may
// be created here. The row starts hidden until an item is shown at a position.
void GridCardRowLayoutItem::createDataRow()
{
    auto *row = new GridCardDataRowPrimitive(m_engine->rowsPrimitive(), this);
    row->setVisibility(false);
    m_dataRow = row;
}

void GridCardRowLayoutItem::createGroupRow()
{
    auto *row = new GridCardGroupRowPrimitive(m_engine->rowsPrimitive(), this);
    row->setVisibility(false);
    m_groupRow = row;
}

void GridCardRowLayoutItem::createSummaryRow()
{
    // The summary engine exists from here on; the methods below test for it because they can run
    // before this point.
    m_summaryEngine = new GridCardSummaryLayoutEngine(m_view, this);
    m_summaryRow = new GridCardSummaryRowPrimitive(m_engine->rowsPrimitive(), this);
}

// Caption and cell are always added as a pair, since showDataRow() skips a column that lacks
// either. The cell's buttons are created once the cell exists.
void GridCardRowLayoutItem::addColumn(GridColumnBase *column)
{
    auto *row = static_cast<GridCardDataRowPrimitive *>(m_dataRow);
    if (!row || !column)
        return;
    row->addCaption(column);
    row->addColumn(column);
    if (GridTableCellPrimitive *cell = row->cell(column))
        cell->createButtonGraphics();
    if (m_summaryEngine)
        m_summaryEngine->addColumn(column);
}

void GridCardRowLayoutItem::removeColumn(GridColumnBase *column)
{
    auto *row = static_cast<GridCardDataRowPrimitive *>(m_dataRow);
    // The caption serves as the sign that the row has this column, so it is removed last and a
    // second call does nothing to the row.
    if (row && row->caption(column)) {
        row->removeColumn(column);
        row->removeCaption(column);
    }
    if (m_summaryEngine)
        m_summaryEngine->removeColumn(column);
}

GraphicPrimitive *GridCardRowLayoutItem::cellPrimitive(int column) const
{
    auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow);
    if (!row || !m_view)
        return nullptr;
    return row->cell(m_view->getColumn(column));
}

void GridCardRowLayoutItem::refresh()
{
    if (!hasCells())
        return;
    if (auto *row = static_cast<GridDataRowPrimitive *>(m_dataRow)) {
        // Each cell's context is invalidated before the repaint is requested, so that the values
        // are fetched again for drawing.
        for (GridTableCellPrimitive *cell : row->cells())
            cell->invalidateContext();
        row->update();
    }
}

// Places everything inside a card for the rectangle the engine assigned: first the card's offset,
// then the title button, then one caption and value pair per visible field from top to bottom.
void GridCardRowLayoutItem::showDataRow(bool show)
{
    // Items are reused for other rows, so an offset from an earlier place at the start of a line
    // must not survive.
    m_cardOffset = 0;
    GridRowLayoutItem::showDataRow(show);
    auto *dataRow = static_cast<GridCardDataRowPrimitive *>(m_dataRow);
    GridCardViewPrimitive *layout = cardLayout();
    if (!show || !dataRow || !layout || !m_view)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (isIndented()) {
        const int along = horizontal ? m_rect.width() : m_rect.height();
        const int card = horizontal ? layout->cardWidth() : layout->cardHeight(m_row);
        // What the rectangle has beyond card and indent was added by alignLine(). A first
        // rectangle of 280 with a card of 240 and an indent of 20 gives an offset of 20.
        m_cardOffset = qMax(0, along - card - layout->rowIndent(m_row));
    }
    // The row gets its rectangle before contentRect() and titleRect() are asked for below.
    dataRow->setRect(m_rect);
    if (dataRow->previewRow())
        dataRow->previewRow()->setVisibility(false);
    GridCardViewOptions &options = layout->cardView()->cardOptions();
    const int padding = options.itemPadding();
    const QRect inner = dataRow->contentRect(true).adjusted(padding, padding, -padding, -padding);
    QWidget *grid = m_view->grid();
    QRect title = dataRow->titleRect();
    title.setRight(title.right() - orv_getPixelMetric(QStyle::PM_HeaderMargin, grid));

    GridCardRowRemoveButtonPrimitive *remove = dataRow->removeButton();
    const bool removable = m_view->options().rowRemoveEnabled();
    remove->setVisibility(removable);
    if (removable) {
        QSize size = remove->sizeHint();
        // Capped so that a large style icon cannot stick out of a low title band.
        size.setHeight(qMin(size.height(), title.height()));
        const Qt::LayoutDirection direction = grid ? grid->layoutDirection() : Qt::LeftToRight;
        // alignedRect() mirrors the alignment, so with a right-to-left layout the button sits at
        // the left end of the title.
        remove->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, size, title));
    }

    const double zoom = layout->metrics().zoomFactor;
    // Fields start below the title band, and y grows by the height of each one placed. With a
    // title of 30 and heights of 20, 33 and 20 they start at 30, 50 and 83.
    int y = int(zoom * options.itemTitleHeight());
    const quint16 *heights = nullptr;
    // Without stored heights the pointer stays null and each field uses its row span times the
    // cell height instead.
    if (layout->cellRowCount() > 0 && (m_kind == PinnedRowKind || m_kind == DataRowKind))
        heights = layout->rowHeightsOf(m_rowIndex);
    int next = 0;
    const int C = int(layout->metrics().cellSize.height() * zoom);
    const int value = layout->valueWidth();
    GridColumnHeaderLayout *header = layout->columnHeaderLayout();
    if (!header)
        return;
    for (GridColumnHeaderItem *item : header->rootItems()) {
        GridColumnBase *column = item ? item->column() : nullptr;
        GridColumnPrimitive *caption = dataRow->caption(column);
        GridTableCellPrimitive *cell = dataRow->cell(column);
        if (!caption || !cell)
            continue;
        const bool visible = item->isVisible();
        caption->setVisibility(visible);
        cell->setVisibility(visible);
        // A hidden field moves neither y nor next, so those below close up and the stored heights
        // still match, as these were written for visible columns only.
        if (!visible) {
            cell->updateCellLayout();
            continue;
        }
        QRect rect(inner.left(), inner.top() + y, item->widthPixels(), qMax(1, item->rowSpan()) * C);
        if (heights && next < layout->cellRowCount())
            rect.setHeight(heights[next++]);
        caption->setRect(rect);
        caption->updateLayout();
        // The value cell starts where the caption ends and shares its top and height; a caption of
        // 90 at x 15 puts the value at 105.
        rect.translate(rect.width(), 0);
        rect.setWidth(value);
        // Recycled items keep their cells' geometry: lay a cell out again only when it changed.
        const bool relayout = cell->rect() != rect || !cell->buttonGraphics().isEmpty() || cell->widget()
                              || m_engine->isRelayout();
        // Set only after the comparison above, which needs the cell's old rectangle to see a
        // change.
        cell->setRect(rect);
        if (relayout || !cell->isLaidOut()) {
            cell->updateCellLayout();
            cell->updateWidgetFont();
        }
        // Advances by the height actually used, which may come from the stored heights and not
        // from the row span.
        y += rect.height();
    }
}

void GridCardRowLayoutItem::showGroupRow(bool show)
{
    GridRowLayoutItem::showGroupRow(show);
    auto *groupRow = static_cast<GridGroupRowPrimitive *>(m_groupRow);
    if (!show || !groupRow || !viewLayout() || !m_view)
        return;
    groupRow->updateBorders();
    groupRow->setRect(m_rect);
    placeBranchButton(groupRow->branchButton());
    // The summary cells can live in the group row or in a summary row of their own. In the second
    // case showSummaryRow() lays them out.
    if (m_summaryEngine && m_summaryEngine->isHostedByGroupRow())
        m_summaryEngine->layout();
}

void GridCardRowLayoutItem::showSummaryRow(bool show)
{
    GridRowLayoutItem::showSummaryRow(show);
    if (!show || !m_summaryRow)
        return;
    // The row takes its rectangle before the summary cells, its children, are arranged.
    m_summaryRow->setRect(m_rect);
    if (m_summaryEngine)
        m_summaryEngine->layout();
}
