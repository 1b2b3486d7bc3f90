/*
 * Works out widths and rectangles for the headers of a grid view, with columns nested in bands and
 * laid out either side by side or stacked. Each column or band has one item, owned by the layout's
 * hash, while the root list and the bands' child lists order the same items as a tree. Edits to
 * that tree mark the view's columns as changed; reset() then marks the items dirty and measures
 * header heights, and setAvailableSize() runs calculate(). That spreads the widths first and
 * places the root items next, each band placing its own children from setRect(). Limits and
 * visibility are refreshed lazily through ensureUpToDate(), and widths are stored without the
 * zoom.
 */
#include "gridcolumnheaderlayout.h"

#include "gridbandedtableview.h"

#include "dpihelpers.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <cmath>

namespace {

// Widths beyond this are held there: an unbounded maximum (INT_MAX) plus extras, sums and zoom must stay ints.
constexpr int MaximumItemWidth = 1 << 24;

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain floor(value + 0.5)
// would give -2.
int roundAwayBounded(double value)
{
    value = qBound(-double(MaximumItemWidth) * 128, value, double(MaximumItemWidth) * 128);
    return value >= 0 ? int(std::floor(value + 0.5)) : -int(std::floor(-value + 0.5));
}

// Takes 64 bits so that the caller can add before bounding: an extra of 10 plus a maximum of
// INT_MAX comes out as 16777216 instead of overflowing an int.
int boundedWidth(qint64 width)
{
    return int(qBound(-qint64(MaximumItemWidth), width, qint64(MaximumItemWidth)));
}

} // namespace

// ---------------------------------------------------------------------------
// GridColumnHeaderItem

GridColumnHeaderItem::GridColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *column)
    : m_layout(layout), m_column(column)
{
}

GridColumnHeaderItem::~GridColumnHeaderItem() = default;

// Drops the cached cell rectangle, which cellRect() rebuilds from the new header rectangle.
// Whoever places an item sets its cell row and column before calling this.
void GridColumnHeaderItem::setRect(const QRect &rect)
{
    m_rect = rect;
    m_cellRect = QRect();
}

int GridColumnHeaderItem::rowSpan() const
{
    return m_rowSpan;
}

// Copies the item's own state but not its parent; GridColumnHeaderLayout::clone() links the tree
// once every item has its copy. A field added to the class has to be added here and in the band's
// clone() as well.
GridColumnHeaderItem *GridColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    auto *copy = new GridColumnHeaderItem(layout, m_column);
    copy->m_dirty = m_dirty;
    copy->m_first = m_first;
    copy->m_rect = m_rect;
    copy->m_cellRect = m_cellRect;
    copy->m_width = m_width;
    copy->m_maxWidth = m_maxWidth;
    copy->m_minWidth = m_minWidth;
    copy->m_workWidth = m_workWidth;
    copy->m_rowSpan = m_rowSpan;
    copy->m_rowIndex = m_rowIndex;
    copy->m_visible = m_visible;
    copy->m_cellColumn = m_cellColumn;
    copy->m_cellRow = m_cellRow;
    return copy;
}

QSize GridColumnHeaderItem::sizeHint() const
{
    return QSize(widthPixels(), m_layout->columnHeaderHeight() * m_rowSpan);
}

// Tells whether the cells of this column touch the lower end of the record. With three cell rows,
// an item in row 1 spanning 2 is at the bottom, as 1 + 2 = 3. The counts come from the last
// calculate().
bool GridColumnHeaderItem::isBottom() const
{
    if (m_layout->isVerticalLayout())
        return m_cellColumn == qMax(0, m_layout->m_cellColumnCount - 1);
    return m_cellRow + m_rowSpan == qMax(1, m_layout->m_cellRowCount);
}

// Side by side, or for a band, the limits are the column's own plus its extra width. Stacked
// columns of one row index share a width, so their ranges are intersected, starting from 20 to
// 10000: 30 to 200 and 50 to 120 leave 50 to 120. If the ranges do not meet, the minimum ends up
// above the maximum, and setWidthPixels() lets the maximum win.
void GridColumnHeaderItem::updateMinMax()
{
    if (!m_column)
        return;
    const int extra = m_column->extraWidth();
    if (!m_layout->isVerticalLayout() || isGroup()) {
        m_minWidth = boundedWidth(qint64(extra) + m_column->minWidth());
        m_maxWidth = boundedWidth(qint64(extra) + m_column->maxWidth());
        return;
    }
    int minimum = 20;
    int maximum = 10000;
    for (GridColumnHeaderItem *sibling : siblings()) {
        if (sibling->m_rowIndex != m_rowIndex || !sibling->m_column)
            continue;
        const int e = sibling->m_column->extraWidth();
        minimum = qMax(minimum, boundedWidth(qint64(e) + sibling->m_column->minWidth()));
        maximum = qMin(maximum, boundedWidth(qint64(e) + sibling->m_column->maxWidth()));
    }
    m_minWidth = minimum;
    m_maxWidth = maximum;
}

// Refreshes the limits, the visibility and the first-in-row flag of a dirty item. Other items may
// be refreshed on the way, as the result depends on siblings, the parent and the width source.
void GridColumnHeaderItem::ensureUpToDate()
{
    if (!m_dirty)
        return;
    // Cleared before the work starts, because the calls below can come back here: a band asks its
    // children whether they are visible, and a child may ask its band to update. With the flag
    // still set that would recurse without end.
    m_dirty = false;
    if (!m_layout->isVerticalLayout()) {
        updateMinMax();
    } else {
        // In the vertical layout the items of one level share the width of a single item, so they
        // take over its limits too. The source is brought up to date first, or stale limits would
        // be copied.
        GridColumnHeaderItem *source = m_layout->widthSource(this);
        if (source == this) {
            updateMinMax();
        } else {
            source->ensureUpToDate();
            m_minWidth = source->m_minWidth;
            m_maxWidth = source->m_maxWidth;
        }
    }
    // An item without a view or a column counts as visible.
    m_visible = m_layout->view() && m_column ? m_layout->view()->isColumnVisible(m_column) : true;
    // Looks through the siblings of the same row, in list order, for the first visible one. The
    // search can stop at this item, since later siblings have no bearing on whether it is first.
    GridColumnHeaderItem *firstVisible = nullptr;
    for (GridColumnHeaderItem *sibling : siblings()) {
        if (sibling->m_rowIndex != m_rowIndex)
            continue;
        if (sibling == this) {
            if (m_visible)
                firstVisible = this;
            break;
        }
        // A sibling before this one decides its own visibility first.
        if (sibling->m_dirty)
            sibling->ensureUpToDate();
        if (sibling->m_visible) {
            firstVisible = sibling;
            break;
        }
    }
    m_first = firstVisible == this;
    // Being first within a band is not enough: the band's own flag decides, and through it those
    // of the bands above.
    if (m_first && m_parent) {
        m_parent->ensureUpToDate();
        m_first = m_parent->m_first;
    }
}

bool GridColumnHeaderItem::isVisible()
{
    ensureUpToDate();
    return m_visible;
}

bool GridColumnHeaderItem::isFirst()
{
    ensureUpToDate();
    return m_first;
}

double GridColumnHeaderItem::widthFactor() const
{
    return m_width;
}

// In the vertical layout this reads the width of the level's source item and not the item's own
// m_width. The cast merely fits the signature of widthSource(), which changes nothing.
int GridColumnHeaderItem::widthPixels() const
{
    const GridColumnHeaderItem *source = this;
    if (m_layout->isVerticalLayout())
        source = m_layout->widthSource(const_cast<GridColumnHeaderItem *>(this));
    return roundAwayBounded(source->m_width * m_layout->zoom());
}

int GridColumnHeaderItem::minWidthPixels()
{
    ensureUpToDate();
    return roundAwayBounded(m_minWidth * m_layout->zoom());
}

int GridColumnHeaderItem::maxWidthPixels()
{
    ensureUpToDate();
    return roundAwayBounded(m_maxWidth * m_layout->zoom());
}

// Sets the width in zoomed pixels, held within the limits. The maximum is applied last and so wins
// over a larger minimum. Returns false when the bounded width equals the present one. It writes
// this item's m_width, so in the vertical layout setColumnWidth() and bestFitItem() call it on the
// width source.
bool GridColumnHeaderItem::setWidthPixels(int width)
{
    width = qMax(width, minWidthPixels());
    width = qMin(width, maxWidthPixels());
    if (width == widthPixels())
        return false;
    const double zoom = m_layout->zoom();
    // The zoom is divided out, so 150 pixels at zoom 1.5 are stored as 100. A zoom of zero or less
    // stores the pixels as they are.
    m_width = zoom > 0 ? width / zoom : width;
    return true;
}

// Counts from 1: a root item has depth 1 and a child of a root band depth 2.
int GridColumnHeaderItem::depth() const
{
    int result = 1;
    for (GridGroupColumnHeaderItem *p = m_parent; p; p = p->m_parent)
        ++result;
    return result;
}

// The key by which widthSource() matches items: bands by their depth, columns by their row index
// inside the band. The two scales are not comparable, so callers also tell bands from columns.
int GridColumnHeaderItem::level() const
{
    return isGroup() ? depth() : m_rowIndex;
}

bool GridColumnHeaderItem::isDescendantOf(const GridColumnHeaderItem *item) const
{
    // A band starts with itself and so counts as its own descendant, while a column starts with
    // its parent.
    const GridColumnHeaderItem *current = isGroup() ? this : m_parent;
    while (current) {
        if (current == item)
            return true;
        current = current->m_parent;
    }
    return false;
}

// Hands out the live list, not a copy, even from a const item: reordering or removing through it
// changes the tree. isWidthFixed() also compares the addresses of these lists to see whether two
// items share a parent.
QList<GridColumnHeaderItem *> &GridColumnHeaderItem::siblings() const
{
    return m_parent ? m_parent->m_children : m_layout->m_rootItems;
}

int GridColumnHeaderItem::indexInSiblings() const
{
    return siblings().indexOf(const_cast<GridColumnHeaderItem *>(this));
}

// Tells distributeWidths() which items keep their width. Outside a resize these are the columns
// without auto width. While B is resized in a row A B C D, A and B are held and the difference
// goes to C and D, so the edges left of the resized column stay still.
bool GridColumnHeaderItem::isWidthFixed() const
{
    const bool autoWidth = m_column ? m_column->autoWidth() : true;
    GridColumnHeaderItem *resizing = m_layout->m_resizingItem;
    if (!resizing)
        return !autoWidth;
    if (resizing == this)
        return true;
    if (!autoWidth) {
        // The last visible item of the row stays free so that the row can absorb the change.
        bool lastVisible = true;
        const QList<GridColumnHeaderItem *> &list = siblings();
        for (int i = list.indexOf(const_cast<GridColumnHeaderItem *>(this)) + 1; i < list.size(); ++i) {
            GridColumnHeaderItem *other = list.at(i);
            if (other->m_rowIndex == m_rowIndex && other->isVisible()) {
                lastVisible = false;
                break;
            }
        }
        if (!lastVisible)
            return true;
    }
    // An item in another row or under another parent is not affected by the resize and stays free.
    if (resizing->m_rowIndex != m_rowIndex || &resizing->siblings() != &siblings())
        return false;
    // Items before the resized one are held; those after it take up the change.
    return indexInSiblings() < resizing->indexInSiblings();
}

// The cell area that belongs to a column, computed on first use and kept until setRect() empties
// it. Bands have no cells of their own and return the stored rectangle as it is.
QRect GridColumnHeaderItem::cellRect()
{
    if (isGroup())
        return m_cellRect;
    if (!m_cellRect.isEmpty())
        return m_cellRect;
    QRect r = m_rect;
    GridViewPrimitiveBase *primitive = m_layout->view() ? m_layout->view()->layout() : nullptr;
    const QSize cell = m_layout->cellSize();
    if (!m_layout->isVerticalLayout()) {
        const int line = primitive ? primitive->metrics().horizontalLineWidth : 0;
        const int h = cell.height() + line;
        // Side by side the cell keeps the header's horizontal extent. With cells 20 high and a
        // line of 1, row 2 starts at 42. setTop() leaves the bottom edge where it was, so the
        // height has to be set after it. The qMax covers hidden items, whose cell row is -1.
        r.setTop(h * qMax(0, m_cellRow));
        r.setHeight(h * (m_layout->ignoreRowSpanForCells() ? 1 : m_rowSpan));
    } else {
        const int line = primitive ? primitive->metrics().verticalLineWidth : 0;
        if (cell.width() == -1) {
            r.moveLeft(m_rect.left() + line * qMax(0, m_cellColumn) - m_layout->m_bandAreaSize.width());
            r.setWidth(m_rect.width() + line);
        } else {
            const int w = cell.width() + line;
            r.setLeft(w * qMax(0, m_cellColumn));
            r.setWidth(w);
        }
    }
    m_cellRect = r;
    return r;
}

// The counterpart of cellRect() for summaries, computed anew on each call. Items 20 high with the
// 4 pixels of spacing make rows of 24, so cell row 1 with a span of 2 gives top 24 and height 48.
// Without a view layout an item size of 80 by 20 is assumed.
QRect GridColumnHeaderItem::summaryCellRect(bool group) const
{
    QRect r = m_rect;
    GridViewPrimitiveBase *primitive = m_layout->view() ? m_layout->view()->layout() : nullptr;
    const QSize item = primitive ? (group ? primitive->metrics().groupSummaryItemSize
                                          : primitive->metrics().footerSummaryItemSize)
                                 : QSize(80, 20);
    const int line = 4;
    if (!m_layout->isVerticalLayout()) {
        const int h = item.height() + line;
        r.setTop(h * qMax(0, m_cellRow));
        r.setHeight(h * (m_layout->ignoreRowSpanForCells() ? 1 : m_rowSpan));
    } else {
        // A width of -1 stands for the header's own width: the rectangle follows the header, moved
        // by the spacing of the columns before it and back by the width of the band area.
        if (item.width() == -1) {
            r.moveLeft(m_rect.left() + line * qMax(0, m_cellColumn) - m_layout->m_bandAreaSize.width());
            r.setWidth(m_rect.width() + line);
        } else {
            const int w = item.width() + line;
            r.setLeft(w * qMax(0, m_cellColumn));
            r.setWidth(w);
        }
    }
    return r;
}

QRect GridColumnHeaderItem::groupSummaryRect() const
{
    return isGroup() ? QRect() : summaryCellRect(true);
}

QRect GridColumnHeaderItem::footerSummaryRect() const
{
    return isGroup() ? QRect() : summaryCellRect(false);
}

// ---------------------------------------------------------------------------
// GridGroupColumnHeaderItem

GridGroupColumnHeaderItem::GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *column)
    : GridColumnHeaderItem(layout, column)
{
}

// Repeats the base class's copying because the base clone() creates a plain item, and adds the row
// count. The child list stays empty until GridColumnHeaderLayout::clone() fills it.
GridColumnHeaderItem *GridGroupColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    auto *copy = new GridGroupColumnHeaderItem(layout, m_column);
    copy->m_dirty = m_dirty;
    copy->m_first = m_first;
    copy->m_rect = m_rect;
    copy->m_cellRect = m_cellRect;
    copy->m_width = m_width;
    copy->m_maxWidth = m_maxWidth;
    copy->m_minWidth = m_minWidth;
    copy->m_workWidth = m_workWidth;
    copy->m_rowSpan = m_rowSpan;
    copy->m_rowIndex = m_rowIndex;
    copy->m_visible = m_visible;
    copy->m_cellColumn = m_cellColumn;
    copy->m_cellRow = m_cellRow;
    copy->m_rowCount = m_rowCount;
    return copy;
}

// Judged by the first child alone: a band is at the bottom when it is empty or its first child is
// a column.
bool GridGroupColumnHeaderItem::isBottom() const
{
    return m_children.isEmpty() || !m_children.first()->isGroup();
}

// A bottom band stretches down to the deepest band level so that the columns below line up. With a
// maximum depth of 3, a bottom band at depth 2 spans 3 - 2 + 1 = 2 rows. The maximum depth is set
// by reset(true).
int GridGroupColumnHeaderItem::rowSpan() const
{
    if (!isBottom())
        return 1;
    return qMax(1, m_layout->m_maxDepth - depth() + 1);
}

QSize GridGroupColumnHeaderItem::sizeHint() const
{
    // A negative height means not measured, which is also what reset() leaves in the vertical
    // layout; the column header height stands in for it. Hidden band headers take no height.
    int h = m_layout->bandsHeaderVisible()
                ? (m_layout->m_bandRowHeight < 0 ? m_layout->columnHeaderHeight() : m_layout->m_bandRowHeight)
                : 0;
    if (!m_layout->isVerticalLayout())
        return QSize(widthPixels(), h * rowSpan());
    int width = qMax(h, widthPixels());
    // In the vertical layout the band levels lie side by side, so a spanning band adds the widths
    // of the levels it covers. At depth 1 with a span of 3 it adds the first band found at depth 3
    // and the first at depth 2. The height h serves as the least width of each level.
    for (int n = rowSpan(); n >= 2; --n) {
        const int wanted = depth() + n - 1;
        for (GridColumnHeaderItem *root : m_layout->m_rootItems) {
            if (GridColumnHeaderItem *band = m_layout->findByLevel(root, true, wanted)) {
                width += qMax(h, band->widthPixels());
                break;
            }
        }
    }
    return QSize(width, h);
}

// Besides the limits this counts the visible rows and renumbers the children's rows so that no
// gaps remain: rows 0 and 2 become 0 and 1. distributeChildWidths() relies on the resulting
// m_rowCount.
void GridGroupColumnHeaderItem::updateMinMax()
{
    GridColumnHeaderItem::updateMinMax();
    m_rowCount = 0;
    int i = 0;
    int shift = 0;
    int counted = 0;
    // Row passes run upwards from 0; negative row indexes were refused by setRowIndex.
    while (counted < m_children.size()) {
        qint64 sumMin = 0;
        qint64 sumMax = 0;
        bool rowHasChildren = false;
        for (GridColumnHeaderItem *child : std::as_const(m_children)) {
            // Children beyond the current row move up by one after each pass that found the row
            // empty. The row is then tried again, so a gap of several rows closes in as many
            // passes.
            if (child->m_rowIndex > i)
                child->m_rowIndex -= shift;
            if (child->m_rowIndex != i)
                continue;
            ++counted;
            rowHasChildren = true;
            // isVisible() has just brought the child up to date, which makes its limits below
            // valid.
            if (child->isVisible()) {
                sumMin += child->m_minWidth;
                sumMax += child->m_maxWidth;
                m_rowCount = qMax(m_rowCount, child->m_rowIndex + 1);
            }
        }
        if (!m_layout->isVerticalLayout()) {
            // The band must hold its widest row and may not outgrow the tightest one. Row minimums
            // of 100 and 140 raise a band minimum of 80 to 140. Rows without a visible child sum
            // to 0 and are left out of the maximum, or they would force the band to nothing.
            m_minWidth = qMax(m_minWidth, boundedWidth(sumMin));
            if (sumMax > 0)
                m_maxWidth = qMin(m_maxWidth, boundedWidth(sumMax));
        }
        if (rowHasChildren) {
            ++i;
            shift = 0;
        } else {
            shift = 1;
        }
        if (i > m_children.size() + 1)
            break;
    }
}

// Fits each row of children into the given width and returns the difference of the last row that
// did not fit exactly, positive when it is too wide. Zero means that all rows fit. It counts on
// m_rowCount, which updateMinMax() sets.
int GridGroupColumnHeaderItem::distributeChildWidths(int width)
{
    int result = 0;
    for (int i = 0; i < m_rowCount; ++i) {
        const int r = m_layout->distributeWidths(m_children, width, m_layout->rowWidth(m_children, i), i,
                                                 m_layout->isVerticalLayout());
        if (r != 0)
            result = r;
    }
    return result;
}

// Placing a band places everything beneath it, since child bands receive their own setRect() from
// layoutChildren().
void GridGroupColumnHeaderItem::setRect(const QRect &rect)
{
    GridColumnHeaderItem::setRect(rect);
    layoutChildren();
}

// Works in a fixed order: the update gives the row count, the distribution gives the widths, and
// the placing then reads those widths through sizeHint(). Along the way it enlarges the layout's
// total size, band area and cell counts, which calculate() has zeroed beforehand.
void GridGroupColumnHeaderItem::layoutChildren()
{
    ensureUpToDate();
    distributeChildWidths(widthPixels());
    GridColumnHeaderLayout *l = m_layout;
    const bool vertical = l->isVerticalLayout();
    const bool ignoreSpan = l->ignoreRowSpanForCells();
    int x = m_rect.left();
    int y = m_rect.top();
    // Children start below the band when laid out side by side and to its right when stacked.
    // Bottom bands also mark where the band area ends and the column area begins.
    if (!vertical) {
        y += m_rect.height();
        if (isBottom())
            l->m_bandAreaSize.setHeight(qMax(l->m_bandAreaSize.height(), y));
    } else {
        x += m_rect.width();
        if (isBottom())
            l->m_bandAreaSize.setWidth(qMax(l->m_bandAreaSize.width(), x));
    }
    int c = 0;
    int remaining = m_children.size();
    // Stacked bands continue at the first cell row that earlier bands left free. Bands side by
    // side all begin at cell row 0.
    int base = vertical ? l->m_cellRowCount : 0;
    // One pass for each child row. Hidden children count as handled too, so the loop can end
    // early; the bound on i ends it for row indexes out of reach.
    for (int i = 0; remaining > 0 && i <= m_children.size(); ++i) {
        int maxW = 0;
        int maxH = 0;
        int span = 0;
        for (GridColumnHeaderItem *child : std::as_const(m_children)) {
            if (child->m_rowIndex != i)
                continue;
            --remaining;
            // Hidden children and child bands keep -1, meaning no cell.
            child->m_cellColumn = child->m_cellRow = -1;
            if (!child->isVisible())
                continue;
            if (!child->isGroup()) {
                child->m_cellColumn = c;
                child->m_cellRow = base;
                // The visual order is collected during a rebuild pass only, or each calculate()
                // would append the same columns again.
                if (l->m_rebuildVisual && isBottom())
                    l->m_visualColumns.append(child);
            }
            const QSize hint = child->sizeHint();
            // Side by side, a row is as tall as its largest span. Stacked children lie below each
            // other, so their spans add up.
            if (!vertical)
                span = ignoreSpan ? 1 : qMax(span, child->rowSpan());
            else
                span += child->rowSpan();
            child->setRect(QRect(QPoint(x, y), hint));
            if (!vertical) {
                x += hint.width();
                maxH = qMax(maxH, hint.height());
            } else {
                y += hint.height();
                // A stacked band grows to cover its children. QRect::bottom() is inclusive, so
                // children ending at y = 60 give a bottom of 59. calculate() reads the height
                // after setRect() because of this growth.
                m_rect.setBottom(qMax(m_rect.bottom(), y - 1));
                maxW = qMax(maxW, hint.width());
            }
        }
        if (!vertical)
            l->m_size.setHeight(qMax(l->m_size.height(), y + maxH));
        else
            l->m_size.setWidth(qMax(l->m_size.width(), x + maxW));
        // A pass without visible extent uses up no cell column.
        if (maxW > 0 || maxH > 0)
            ++c;
        // Side by side, a first row spanning 2 puts the next row's cells at cell row 2, and if
        // that row spans 1 the count becomes 3. When stacked, base stays put, as each pass is
        // another column beside the same rows.
        span += base;
        l->m_cellRowCount = qMax(l->m_cellRowCount, span);
        if (!vertical) {
            y += maxH;
            x = m_rect.left();
            base = span;
        } else {
            y = m_rect.top();
            x += maxW;
        }
    }
    l->m_cellColumnCount = qMax(l->m_cellColumnCount, c);
}

// ---------------------------------------------------------------------------
// GridColumnHeaderLayout

GridColumnHeaderLayout::GridColumnHeaderLayout(GridViewBase *view)
    : m_view(view)
{
    if (m_view)
        m_view->markColumnsChanged();
}

GridColumnHeaderLayout::~GridColumnHeaderLayout()
{
    // The hash owns the items; the root and child lists merely refer to them.
    qDeleteAll(m_items);
}

double GridColumnHeaderLayout::zoom() const
{
    return m_view ? m_view->options().zoomFactor() : 1.0;
}

// A view without table options counts as having no auto width.
bool GridColumnHeaderLayout::isAutoWidthView() const
{
    GridTableViewOptions *options = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    return options && options->columnAutoWidth();
}

// A new item goes to the end of the root list; setParentColumn() moves it into a band. A column
// already known returns its existing item, and null returns null.
GridColumnHeaderItem *GridColumnHeaderLayout::addColumnItem(GridColumnBase *column)
{
    if (!column || m_items.contains(column))
        return m_items.value(column);
    auto *item = new GridColumnHeaderItem(this, column);
    m_items.insert(column, item);
    m_rootItems.append(item);
    if (m_view)
        m_view->markColumnsChanged();
    return item;
}

GridColumnHeaderItem *GridColumnHeaderLayout::addGroupItem(GridColumnBase *column)
{
    if (!column || m_items.contains(column))
        return m_items.value(column);
    auto *item = new GridGroupColumnHeaderItem(this, column);
    m_items.insert(column, item);
    m_rootItems.append(item);
    if (m_view)
        m_view->markColumnsChanged();
    return item;
}

void GridColumnHeaderLayout::removeItem(GridColumnBase *column)
{
    GridColumnHeaderItem *item = m_items.take(column);
    if (!item)
        return;
    // The item leaves its list before its children are moved out. moveItem() puts a column into
    // the first bottom band of the root list, and if that were still this band, the loop below
    // would never empty it.
    item->siblings().removeOne(item);
    if (item->isGroup()) {
        auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
        while (!band->m_children.isEmpty())
            moveItem(band->m_children.first(), nullptr);
    }
    // The visual list and the resize marker also hold raw pointers, which would dangle after the
    // delete.
    m_visualColumns.removeAll(item);
    if (m_resizingItem == item)
        m_resizingItem = nullptr;
    delete item;
    if (m_view)
        m_view->markColumnsChanged();
}

// A null band moves the item to the root level. A band that is unknown, or was added as a plain
// column, is ignored. The item may end up deeper than asked, because moveItem() passes columns on
// to a bottom band.
void GridColumnHeaderLayout::setParentColumn(GridColumnBase *column, GridColumnBase *band)
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return;
    GridGroupColumnHeaderItem *target = nullptr;
    if (band) {
        GridColumnHeaderItem *bandItem = findItem(band);
        if (!bandItem || !bandItem->isGroup())
            return;
        target = static_cast<GridGroupColumnHeaderItem *>(bandItem);
    }
    if (target == item->m_parent)
        return;
    moveItem(item, target);
    if (m_view)
        m_view->markColumnsChanged();
}

GridColumnHeaderItem *GridColumnHeaderLayout::setRowIndex(GridColumnBase *column, int row)
{
    GridColumnHeaderItem *item = findItem(column);
    // A negative row would never be reached by the upward row passes: it is stored as 0.
    row = qMax(0, row);
    if (item && item->m_rowIndex != row) {
        item->m_rowIndex = row;
        if (m_view)
            m_view->markColumnsChanged();
    }
    return item;
}

// The index counts all siblings, including hidden ones and those of other rows. It is bounded to
// the list, so 10 among four siblings means 3. Moving the first of A B C D to index 2 gives B C A
// D.
void GridColumnHeaderLayout::setVisualIndex(GridColumnBase *column, int index)
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return;
    QList<GridColumnHeaderItem *> &list = item->siblings();
    const int from = list.indexOf(item);
    index = qBound(0, index, int(list.size()) - 1);
    if (from >= 0 && from != index)
        list.move(from, index);
    if (m_view)
        m_view->markColumnsChanged();
}

int GridColumnHeaderLayout::visualIndex(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    return item ? item->indexInSiblings() : -1;
}

void GridColumnHeaderLayout::setVerticalLayout(bool vertical)
{
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    // The limits are derived differently in each direction, so those already computed no longer
    // hold.
    for (GridColumnHeaderItem *item : std::as_const(m_items))
        item->m_dirty = true;
}

// Prepares for calculate(): header heights are measured on each call, while a change of the
// columns also invalidates the items, the visual order and the greatest band depth.
void GridColumnHeaderLayout::reset(bool columnsChanged)
{
    if (columnsChanged) {
        m_rebuildVisual = true;
        // calculate() appends to this list, so it has to start empty or columns would appear
        // twice.
        m_visualColumns.clear();
        m_maxDepth = 0;
        for (GridColumnHeaderItem *item : std::as_const(m_items)) {
            item->m_dirty = true;
            if (item->isGroup())
                m_maxDepth = qMax(m_maxDepth, item->depth());
        }
    }
    // The value -1 means not measured and remains when there is no view layout to ask.
    m_bandRowHeight = -1;
    m_columnRowHeight = -1;
    GridViewPrimitiveBase *primitive = m_view ? m_view->layout() : nullptr;
    if (!primitive)
        return;
    int bandHeight = -1;
    int columnHeight = -1;
    for (GridColumnHeaderItem *item : std::as_const(m_items)) {
        const QSize s = primitive->columnHeaderSizeHint(item->m_column, Orvane::FitToHeader);
        if (item->isGroup()) {
            // Band heights are measured only when the bands lie on top; in the vertical layout the
            // value stays -1 and bands use the column header height.
            if (!m_vertical)
                bandHeight = qMax(bandHeight, s.height());
        } else {
            columnHeight = qMax(columnHeight, s.height());
        }
    }
    m_bandRowHeight = bandHeight;
    m_columnRowHeight = columnHeight;
}

void GridColumnHeaderLayout::setAvailableSize(const QSize &size)
{
    m_availableSize = size;
    calculate();
}

int GridColumnHeaderLayout::columnHeaderHeight() const
{
    if (!columnsHeaderVisible())
        return 0;
    if (m_columnRowHeight >= 0)
        return m_columnRowHeight;
    // Not measured yet: the style's header height for an empty caption.
    return 0;
}

bool GridColumnHeaderLayout::columnsHeaderVisible() const
{
    GridTableViewOptions *options = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    return options ? options->columnsHeader() : true;
}

bool GridColumnHeaderLayout::bandsHeaderVisible() const
{
    GridBandedTableViewOptions *options = m_view ? GridBandedTableViewOptions::get(m_view) : nullptr;
    return options ? options->bandsHeader() : true;
}

bool GridColumnHeaderLayout::ignoreRowSpanForCells() const
{
    GridBandedTableViewOptions *options = m_view ? GridBandedTableViewOptions::get(m_view) : nullptr;
    return options && options->ignoreRowSpanForCells();
}

QSize GridColumnHeaderLayout::cellSize() const
{
    GridViewPrimitiveBase *primitive = m_view ? m_view->layout() : nullptr;
    if (!primitive)
        return QSize(100, 20);
    const GridZoomMetrics &m = primitive->metrics();
    return QSize(int(m.cellSize.width() * m.zoomFactor), int(m.cellSize.height() * m.zoomFactor));
}

// The sum of the present widths of one row's visible items, which distributeWidths() takes as the
// natural total.
int GridColumnHeaderLayout::rowWidth(const QList<GridColumnHeaderItem *> &list, int row) const
{
    int sum = 0;
    for (GridColumnHeaderItem *item : list) {
        if (item->m_rowIndex == row && item->isVisible())
            sum += item->widthPixels();
    }
    return sum;
}

// Fits the visible items of one row into the available width in proportion to their present
// widths. Items that reach a limit are settled there and the remaining ones share what is left,
// pass by pass. Returns the resulting total less the available width: items ending at 150 and 200
// in a width of 300 return 50. With keepNatural the widths are merely brought within their limits.
int GridColumnHeaderLayout::distributeWidths(QList<GridColumnHeaderItem *> &list, int available, int natural,
                                             int row, bool keepNatural)
{
    const int given = available;
    QList<GridColumnHeaderItem *> taking;
    for (GridColumnHeaderItem *item : list) {
        if (item->m_rowIndex == row && item->isVisible())
            taking.append(item);
    }
    int A = available;
    int T = natural;
    for (GridColumnHeaderItem *item : std::as_const(taking)) {
        // In m_workWidth -1 marks an item that is not settled yet; it is put back to -1 before
        // returning.
        item->m_workWidth = -1;
        if (keepNatural || item->isWidthFixed()) {
            const int w = qMin(qMax(item->widthPixels(), item->minWidthPixels()), item->maxWidthPixels());
            item->m_workWidth = w;
            // A loses the bounded width the item will really take, while T loses the present one,
            // because that is what the natural total contained.
            A -= w;
            T -= item->widthPixels();
        }
    }
    if (!keepNatural) {
        bool final = false;
        bool clamped = false;
        do {
            // Shares within a pass use the totals from its start, since A and T change as items
            // are settled.
            const int A0 = A;
            const int T0 = T;
            // S is the natural width passed so far. Each share is the difference between two
            // scaled running totals, so rounding cannot pile up. Three items of 100 in a width of
            // 200 have running ends of 66.7, 133.3 and 200, and their whole shares add up to 200
            // whichever way each end rounds.
            int S = 0;
            clamped = false;
            for (GridColumnHeaderItem *item : std::as_const(taking)) {
                if (item->m_workWidth != -1)
                    continue;
                const int w = item->widthPixels();
                // A zero natural total does not divide: every share is 0.
                const int share = T0 == 0 ? 0 : orv_mulDiv(S + w, A0, T0) - orv_mulDiv(S, A0, T0);
                if (final) {
                    item->m_workWidth = share;
                } else if (share <= item->minWidthPixels()) {
                    // Three items of 100 in a width of 300, the first with a minimum of 150: the
                    // first is settled at 150, leaving A = 150 and T = 200. The next pass offers
                    // the other two 75 each.
                    item->m_workWidth = item->minWidthPixels();
                } else if (share >= item->maxWidthPixels()) {
                    item->m_workWidth = item->maxWidthPixels();
                }
                if (!final && item->m_workWidth != -1) {
                    A -= item->m_workWidth;
                    T -= w;
                    clamped = true;
                }
                S += w;
            }
            // A pass that settles nothing turns on the final pass, which assigns the shares as
            // they are. That pass clamps nothing either, so the flag flips back and the loop ends.
            if (!clamped)
                final = !final;
        } while (T != 0 && (clamped || final));
    }
    int sum = 0;
    for (GridColumnHeaderItem *item : std::as_const(taking)) {
        // Items still at -1 keep their width. setWidthPixels() applies the limits once more, so
        // the sum is taken from the widths really set.
        if (item->m_workWidth != -1)
            item->setWidthPixels(item->m_workWidth);
        item->m_workWidth = -1;
        sum += item->widthPixels();
    }
    return sum - given;
}

// Fits the root row after a resize. Without auto width the row may be wider or narrower than the
// view, so 0 is returned and setColumnWidth() finds nothing to correct.
int GridColumnHeaderLayout::applyAutoWidth(int available)
{
    int natural = 0;
    for (GridColumnHeaderItem *item : std::as_const(m_rootItems)) {
        if (item->m_rowIndex == 0 && item->isVisible())
            natural += item->widthPixels();
    }
    if (isAutoWidthView())
        return distributeWidths(m_rootItems, available, natural, 0, m_vertical);
    distributeWidths(m_rootItems, available, natural, 0, true);
    return 0;
}

// Places the visible root items one after another, with the bands placing their subtrees on the
// way. Heights and dirty flags must already be in order from reset(). The totals are zeroed first
// because both this loop and layoutChildren() build them up step by step.
void GridColumnHeaderLayout::calculate()
{
    const bool keepNatural = !(isAutoWidthView() && !m_vertical);
    const int avail = m_vertical ? m_availableSize.height() : m_availableSize.width();
    distributeWidths(m_rootItems, m_vertical ? m_availableSize.width() : m_availableSize.width(),
                     rowWidth(m_rootItems, 0), 0, keepNatural);
    m_leftFixedWidth = m_rightFixedWidth = 0;
    m_size = m_bandAreaSize = m_columnAreaSize = QSize(0, 0);
    m_cellColumnCount = m_cellRowCount = 0;
    int x = 0;
    int y = 0;
    int a = 0;
    bool rightPlaced = false;
    for (int index = 0; index < m_rootItems.size(); ++index) {
        GridColumnHeaderItem *item = m_rootItems.at(index);
        item->m_cellColumn = item->m_cellRow = -1;
        if (!item->isVisible())
            continue;
        if (!item->isGroup()) {
            if (m_rebuildVisual)
                m_visualColumns.append(item);
            item->m_cellColumn = 0;
            // The value a is the next cell row. It advances for stacked columns only; side by side
            // it remains 0 and the columns share one row.
            item->m_cellRow = a;
            m_cellColumnCount = 1;
            if (!m_vertical) {
                m_cellRowCount = a + 1;
            } else {
                a += item->rowSpan();
                m_cellRowCount = a;
            }
        }
        const int fixed = item->m_column ? int(item->m_column->fixedPosition()) : 0;
        // The first item fixed at the end starts the block that stays in sight, and all visible
        // items from there on belong to it. Its width is needed before its position, so the loop
        // looks ahead once.
        if (fixed == Orvane::AtEnd && !rightPlaced) {
            int sum = 0;
            for (int j = index; j < m_rootItems.size(); ++j) {
                GridColumnHeaderItem *other = m_rootItems.at(j);
                if (other->isVisible())
                    sum += m_vertical ? other->sizeHint().height() : other->sizeHint().width();
            }
            m_rightFixedWidth = sum;
            // Pulls the block back so that it ends at the view's edge, but not over the columns
            // fixed at the beginning. With 500 available and a block of 120, an x of 450 becomes
            // 380, while an x of 200 stays.
            if (!m_vertical)
                x = qMax(m_leftFixedWidth, qMin(x, avail - m_rightFixedWidth));
            else
                y = qMax(m_leftFixedWidth, qMin(y, m_availableSize.height() - m_rightFixedWidth));
            rightPlaced = true;
        }
        const QSize hint = item->sizeHint();
        item->setRect(QRect(QPoint(x, y), hint));
        if (fixed == Orvane::AtBeginning)
            m_leftFixedWidth += m_vertical ? item->m_rect.height() : item->m_rect.width();
        if (!m_vertical) {
            // Uses the rectangle after setRect() instead of the hint, since placing a band may
            // have enlarged it.
            x += item->m_rect.width();
            m_size.setWidth(m_size.width() + item->m_rect.width());
            m_size.setHeight(qMax(m_size.height(), item->m_rect.height()));
            m_bandAreaSize.setWidth(m_size.width());
            // The band area's height has been set by the bands' layoutChildren(), so what remains
            // of the total belongs to the column headers.
            m_columnAreaSize = QSize(m_size.width(), m_size.height() - m_bandAreaSize.height());
        } else {
            y += item->m_rect.height();
            m_size.setHeight(m_size.height() + item->m_rect.height());
            m_size.setWidth(qMax(m_size.width(), item->m_rect.width()));
            m_bandAreaSize.setHeight(m_size.height());
            m_columnAreaSize = QSize(m_size.width() - m_bandAreaSize.width(), m_size.height());
        }
    }
    // From here on the visual order is left alone until reset(true) asks for it again.
    m_rebuildVisual = false;
}

// Makes a separate tree over the same columns, so that widths can be changed in the copy without
// touching this layout. Nothing here keeps hold of the result: deleting it is up to the caller.
GridColumnHeaderLayout *GridColumnHeaderLayout::clone() const
{
    // The constructor marks the view's columns as changed, so cloning does that too.
    auto *copy = new GridColumnHeaderLayout(m_view);
    copy->m_rebuildVisual = m_rebuildVisual;
    copy->m_vertical = m_vertical;
    copy->m_maxDepth = m_maxDepth;
    copy->m_cellColumnCount = m_cellColumnCount;
    copy->m_cellRowCount = m_cellRowCount;
    copy->m_availableSize = m_availableSize;
    copy->m_size = m_size;
    copy->m_bandAreaSize = m_bandAreaSize;
    copy->m_columnAreaSize = m_columnAreaSize;
    copy->m_leftFixedWidth = m_leftFixedWidth;
    copy->m_rightFixedWidth = m_rightFixedWidth;
    copy->m_bandRowHeight = m_bandRowHeight;
    copy->m_columnRowHeight = m_columnRowHeight;
    // Links are made in a second step through this map: hash order is arbitrary, and a parent's
    // copy may not exist yet when its child is copied.
    QHash<const GridColumnHeaderItem *, GridColumnHeaderItem *> map;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        GridColumnHeaderItem *c = it.value()->clone(copy);
        map.insert(it.value(), c);
        copy->m_items.insert(it.key(), c);
    }
    for (GridColumnHeaderItem *root : m_rootItems)
        copy->m_rootItems.append(map.value(root));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const GridColumnHeaderItem *source = it.key();
        GridColumnHeaderItem *c = it.value();
        if (source->m_parent)
            c->m_parent = static_cast<GridGroupColumnHeaderItem *>(map.value(source->m_parent));
        if (source->isGroup()) {
            auto *band = static_cast<GridGroupColumnHeaderItem *>(c);
            for (GridColumnHeaderItem *child : static_cast<const GridGroupColumnHeaderItem *>(source)->m_children)
                band->m_children.append(map.value(child));
        }
    }
    return copy;
}

// Resizes one column, lets the rest of its row absorb the change, then its bands, and finally
// takes back what nobody could absorb. Returns whether the column's width changed in the end. In
// the vertical layout the whole level changes through its source item.
bool GridColumnHeaderLayout::setColumnWidth(GridColumnBase *column, int width)
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return false;
    if (m_vertical)
        return widthSource(item)->setWidthPixels(width);
    width = qMin(qMax(width, item->minWidthPixels()), item->maxWidthPixels());
    const int oldWidth = item->widthPixels();
    item->setWidthPixels(width);
    const int newWidth = item->widthPixels();
    if (newWidth == oldWidth)
        return false;
    // The marker makes isWidthFixed() hold this item and those before it during the distribution.
    // It is not set while the view is updating.
    if (!m_view || !m_view->isUpdating())
        m_resizingItem = item;
    int g = 0;
    GridGroupColumnHeaderItem *band = item->m_parent;
    if (band)
        g = band->distributeChildWidths(band->widthPixels());
    else
        g = applyAutoWidth(m_availableSize.width());
    // Cleared before the band is resized below, because that call sets the marker for the band
    // itself.
    m_resizingItem = nullptr;
    if (g == 0)
        return true;
    if (band) {
        // The band is asked to take the excess. A column going from 100 to 150 in a full band of
        // 300 leaves g = 50; a band that reaches 350 brings g to 0, while one that stops at 320
        // leaves 30.
        const int h = band->widthPixels();
        setColumnWidth(band->m_column, h + g);
        g = g + h - band->widthPixels();
        if (g == 0)
            return true;
    }
    // The rest comes off the column: with 30 left over it ends at 120 instead of 150. A negative
    // rest widens it again.
    item->setWidthPixels(item->widthPixels() - g);
    // If the whole change was taken back, nothing has changed and the result is false.
    return (newWidth - oldWidth) != g;
}

int GridColumnHeaderLayout::columnWidth(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    return item ? item->widthPixels() : -1;
}

void GridColumnHeaderLayout::bestFitWidth(GridColumnBase *column, int flags)
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return;
    // The source is passed because bestFitItem() ignores other items in the vertical layout.
    bestFitItem(widthSource(item), flags);
    fittedWidths();
}

// New widths set on the items directly: what is placed by the columns (the
// footer's cells among them) is placed again.
void GridColumnHeaderLayout::fittedWidths()
{
    if (m_view && !m_view->isDestroying())
        m_view->requestUpdateLayout(true);
}

// Children are fitted before their band, which then takes the wider of its own caption and its
// widest row: a caption of 90 over a row of 120 gives 120. In the vertical layout the children lie
// beside the band and do not count.
void GridColumnHeaderLayout::bestFitItem(GridColumnHeaderItem *item, int flags)
{
    GridColumnHeaderItem *source = widthSource(item);
    // One item carries the width of a level, so fitting the others as well would repeat the work.
    if (m_vertical && source != item)
        return;
    QSize content = bestFitContentSize(source, flags);
    if (source->isGroup()) {
        auto *band = static_cast<GridGroupColumnHeaderItem *>(source);
        const QSize children = bestFitItems(band->m_children, flags);
        if (!m_vertical)
            content.setWidth(qMax(content.width(), children.width()));
    }
    source->setWidthPixels(content.width());
}

// Without a view layout the present width is returned, which leaves the fit without effect. In the
// vertical layout the widest visible sibling of the same level decides, as they share a width.
QSize GridColumnHeaderLayout::bestFitContentSize(GridColumnHeaderItem *item, int flags)
{
    GridViewPrimitiveBase *primitive = m_view ? m_view->layout() : nullptr;
    if (!primitive)
        return QSize(item->widthPixels(), 0);
    if (!m_vertical)
        return primitive->columnHeaderSizeHint(item->m_column, flags);
    QSize result(0, 0);
    for (GridColumnHeaderItem *sibling : item->siblings()) {
        if (sibling->level() != item->level() || !sibling->isVisible())
            continue;
        const QSize s = primitive->columnHeaderSizeHint(sibling->m_column, flags);
        result = result.expandedTo(s);
    }
    return result;
}

// Fits the items row by row and returns the width of the widest row: rows of 80 + 60 and 100 give
// 140. The sums use the widths after fitting, limits included. The height is left at 0. Hidden
// items count as seen, so that the loop can end.
QSize GridColumnHeaderLayout::bestFitItems(const QList<GridColumnHeaderItem *> &list, int flags)
{
    int seen = 0;
    int best = 0;
    for (int row = 0; seen < list.size() && row <= list.size(); ++row) {
        int sum = 0;
        for (GridColumnHeaderItem *item : list) {
            if (item->m_rowIndex != row)
                continue;
            ++seen;
            if (!item->isVisible())
                continue;
            bestFitItem(item, flags);
            sum += item->widthPixels();
        }
        best = qMax(best, sum);
    }
    return QSize(best, 0);
}

QSize GridColumnHeaderLayout::bestFitSize(int flags)
{
    const QSize size = bestFitItems(m_rootItems, flags);
    fittedWidths();
    return size;
}

GridColumnHeaderItem *GridColumnHeaderLayout::findItem(const GridColumnBase *column) const
{
    return column ? m_items.value(column, nullptr) : nullptr;
}

// Goes by the order of the sibling list, so the next column may sit in another row of the band. It
// does not leave the band; nextVisualColumn() does.
GridColumnBase *GridColumnHeaderLayout::nextColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    for (int i = list.indexOf(item) + 1; i < list.size(); ++i) {
        if (list.at(i)->isVisible())
            return list.at(i)->m_column;
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::previousColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    for (int i = list.indexOf(item) - 1; i >= 0; --i) {
        if (list.at(i)->isVisible())
            return list.at(i)->m_column;
    }
    return nullptr;
}

// A null or unknown column starts the search at the first visual column. A known one that is
// missing from the visual list, such as a band, gives null.
GridColumnBase *GridColumnHeaderLayout::nextVisualColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    const int from = item ? m_visualColumns.indexOf(item) + 1 : 0;
    if (item && from == 0)
        return nullptr;
    for (int i = from; i < m_visualColumns.size(); ++i) {
        if (m_visualColumns.at(i)->isVisible())
            return m_visualColumns.at(i)->m_column;
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::previousVisualColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    // A null or unknown column starts from the end. For a known item missing from the list
    // indexOf() gives -1, so the search starts at -2 and finds nothing.
    const int from = item ? m_visualColumns.indexOf(item) - 1 : int(m_visualColumns.size()) - 1;
    for (int i = from; i >= 0; --i) {
        if (m_visualColumns.at(i)->isVisible())
            return m_visualColumns.at(i)->m_column;
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::parentColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    return item && item->m_parent ? item->m_parent->m_column : nullptr;
}

int GridColumnHeaderLayout::rowIndex(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    return item ? item->m_rowIndex : -1;
}

// Looks at the column's own siblings alone, unlike GridColumnHeaderItem::isFirst(), which also
// consults the bands above. A hidden column is never first.
bool GridColumnHeaderLayout::isFirstInRow(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return false;
    for (GridColumnHeaderItem *sibling : item->siblings()) {
        if (sibling->m_rowIndex == item->m_rowIndex && sibling->isVisible())
            return sibling == item;
    }
    return false;
}

bool GridColumnHeaderLayout::isLastInRow(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    if (!item)
        return false;
    const QList<GridColumnHeaderItem *> &list = item->siblings();
    for (int i = list.size() - 1; i >= 0; --i) {
        GridColumnHeaderItem *sibling = list.at(i);
        if (sibling->m_rowIndex == item->m_rowIndex && sibling->isVisible())
            return sibling == item;
    }
    return false;
}

// Searches the siblings of the given column, or the root items if the column is null or unknown.
// Rows are not told apart: the last visible entry of the list is returned.
GridColumnBase *GridColumnHeaderLayout::lastVisibleColumn(GridColumnBase *column) const
{
    GridColumnHeaderItem *item = findItem(column);
    const QList<GridColumnHeaderItem *> *list = nullptr;
    if (item)
        list = &item->siblings();
    else if (!m_rootItems.isEmpty())
        list = &m_rootItems.last()->siblings();
    if (!list)
        return nullptr;
    for (int i = list->size() - 1; i >= 0; --i) {
        if (list->at(i)->isVisible())
            return list->at(i)->m_column;
    }
    return nullptr;
}

// Finds the inner edges of the fixed areas: the last visible root item fixed at the beginning and
// the first one fixed at the end, where the search stops. Either result may be null, and so may
// either output pointer.
void GridColumnHeaderLayout::findFixedColumns(GridColumnHeaderItem **left, GridColumnHeaderItem **right) const
{
    GridColumnHeaderItem *l = nullptr;
    GridColumnHeaderItem *r = nullptr;
    for (GridColumnHeaderItem *item : m_rootItems) {
        if (!item->isVisible() || !item->m_column)
            continue;
        const int fixed = int(item->m_column->fixedPosition());
        if (fixed == Orvane::AtBeginning) {
            l = item;
        } else if (fixed == Orvane::AtEnd) {
            r = item;
            break;
        }
    }
    if (left)
        *left = l;
    if (right)
        *right = r;
}

// Searches depth first, testing an item before its children. Bands are matched by depth and
// columns by row index, so a column counts whichever band it is in.
GridColumnHeaderItem *GridColumnHeaderLayout::findByLevel(GridColumnHeaderItem *root, bool band, int level) const
{
    if (band) {
        if (root->isGroup() && root->depth() == level)
            return root;
    } else if (!root->isGroup() && root->m_rowIndex == level) {
        return root;
    }
    if (root->isGroup()) {
        for (GridColumnHeaderItem *child : static_cast<GridGroupColumnHeaderItem *>(root)->m_children) {
            if (GridColumnHeaderItem *found = findByLevel(child, band, level))
                return found;
        }
    }
    return nullptr;
}

// Names the one item whose width applies to a whole level of the vertical layout: the first in
// tree order with the same kind and level. All columns with row index 1 thus follow the first such
// column found. Otherwise, or if none is found, the item is its own source.
GridColumnHeaderItem *GridColumnHeaderLayout::widthSource(GridColumnHeaderItem *item) const
{
    if (!m_vertical || !item)
        return item;
    const int level = item->level();
    for (GridColumnHeaderItem *root : m_rootItems) {
        if (root->isGroup()) {
            if (item->isGroup() && level == 1)
                return root;
            if (GridColumnHeaderItem *found = findByLevel(root, item->isGroup(), level))
                return found;
        } else {
            if (item->isGroup())
                break;
            if (root->m_rowIndex == level)
                return root;
        }
    }
    return item;
}

// Follows the first children down to a band that holds columns or nothing. The loop runs only
// while the first child is a band, which is what makes the cast valid.
GridGroupColumnHeaderItem *GridColumnHeaderLayout::firstBottomGroup(const QList<GridColumnHeaderItem *> &list) const
{
    if (list.isEmpty() || !list.first()->isGroup())
        return nullptr;
    auto *band = static_cast<GridGroupColumnHeaderItem *>(list.first());
    while (!band->isBottom())
        band = static_cast<GridGroupColumnHeaderItem *>(band->m_children.first());
    return band;
}

// Moves an item under a band, or to the root level for a null target, and appends it there; the
// position is chosen afterwards with setVisualIndex(). Callers notify the view themselves.
void GridColumnHeaderLayout::moveItem(GridColumnHeaderItem *item, GridGroupColumnHeaderItem *target)
{
    if (item == target)
        return;
    QList<GridColumnHeaderItem *> &oldList = item->siblings();
    const int oldIndex = oldList.indexOf(item);
    GridGroupColumnHeaderItem *oldParent = item->m_parent;
    oldList.removeAll(item);
    QList<GridColumnHeaderItem *> *list = nullptr;
    if (!item->isGroup() || !target) {
        item->m_parent = target;
        list = target ? &target->m_children : &m_rootItems;
    } else {
        auto *moved = static_cast<GridGroupColumnHeaderItem *>(item);
        // Moving band A into its own child B first lifts B to A's former place and then puts A
        // into B.
        if (target->isDescendantOf(moved)) {
            // Lift the child bands on the way to the target out first, so no cycle forms.
            const QList<GridColumnHeaderItem *> children = moved->m_children;
            for (GridColumnHeaderItem *child : children) {
                if (!child->isGroup())
                    continue;
                if (child == target || target->isDescendantOf(child)) {
                    moved->m_children.removeAll(child);
                    child->m_parent = oldParent;
                    QList<GridColumnHeaderItem *> &dest = oldParent ? oldParent->m_children : m_rootItems;
                    // The list has already lost the moved item, so its old index may now lie one
                    // past the end and is bounded to the size.
                    dest.insert(qBound(0, oldIndex, int(dest.size())), child);
                }
            }
        }
        item->m_parent = target;
        list = &target->m_children;
    }
    if (!item->isGroup()) {
        // A column does not stand beside bands: if the list starts with a band, the column goes
        // down into the first bottom band.
        if (GridGroupColumnHeaderItem *bottom = firstBottomGroup(*list)) {
            item->m_parent = bottom;
            list = &bottom->m_children;
        }
    } else if (!list->isEmpty() && !list->first()->isGroup()) {
        // A band that arrives where columns stand takes those columns over, in their order, and
        // then stands in the list in their place.
        auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
        while (!list->isEmpty()) {
            GridColumnHeaderItem *first = list->takeFirst();
            first->m_parent = band;
            band->m_children.append(first);
        }
    }
    list->append(item);
    // A move can change limits, first flags and row counts in both the old and the new place and
    // in the bands above, so all items are refreshed on next use.
    for (GridColumnHeaderItem *each : std::as_const(m_items))
        each->m_dirty = true;
}
