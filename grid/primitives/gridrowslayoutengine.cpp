/*
 * Lays out the visible rows of a grid view with a pool of reusable row items, so that scrolling
 * moves existing primitives instead of creating new ones. A pass runs in a fixed order:
 * beginLayout clears the marks, addPinnedRow and addRow record entries and claim items that
 * already show those rows, and endLayout gives the remaining entries free items, applies geometry
 * and hides what is left over. The item of the focused row is treated specially, so that it
 * survives being scrolled out of view. The engine also prints the laid out rows and pulses the
 * focused row's opacity while a new row is edited.
 */
#include "gridrowslayoutengine.h"

#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridrowsprimitive.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// Upper limit for the item pool, since each item carries a full set of row primitives. With a
// smallest row height of 20 the limit is reached at a length of 13920, as 13920 / 20 + 4 = 700.
const int MaximumPoolSize = 700;
} // namespace

// ---------------------------------------------------------------------------
// GridRowLayoutItem

GridRowLayoutItem::GridRowLayoutItem(GridRowsLayoutEngine *engine)
    : m_engine(engine), m_view(engine->view())
{
}

GridRowLayoutItem::~GridRowLayoutItem()
{
    // Each pointer is cleared as its primitive goes: the data row asks for the row header while it takes
    // its cells down.
    delete m_summaryRow;
    m_summaryRow = nullptr;
    delete m_rowHeader;
    m_rowHeader = nullptr;
    delete m_dataRow;
    m_dataRow = nullptr;
    delete m_groupRow;
    m_groupRow = nullptr;
}

GridViewPrimitiveBase *GridRowLayoutItem::viewLayout() const
{
    return m_engine->viewLayout();
}

// True for rows of this class; updateGeometry still gives new and pinned rows no indent.
bool GridRowLayoutItem::isIndented() const
{
    return true;
}

// Builds the primitives and then one set of cells for the columns that are GridColumn objects;
// other column types are skipped. The row primitives have to exist before addColumn is called. The
// result is not yet tied to a row, which is why the engine calls reset straight afterwards.
void GridRowLayoutItem::createPrimitives()
{
    m_rowHeader = createRowHeader();
    createDataRow();
    createGroupRow();
    createSummaryRow();
    updateSummaryHost();
    if (!m_view)
        return;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        GridColumnBase *column = m_view->getColumn(i);
        if (qobject_cast<GridColumn *>(column))
            addColumn(column);
    }
}

// Centres a 15 by 15 button in the group row, just past the indent. With an indent of 20 and a row
// height of 25 it lands at x 20, y 5. It reads m_indentRect, so updateGeometry must have set the
// indent for the current row first.
void GridRowLayoutItem::placeBranchButton(GraphicPrimitive *button) const
{
    GridViewPrimitiveBase *layout = viewLayout();
    if (!button || !layout || !m_view)
        return;
    const int h = orv_groupRowHeight(m_row.depth(), m_view->grid(), &m_view->options());
    const Qt::LayoutDirection direction = m_view->grid() ? m_view->grid()->layoutDirection() : Qt::LeftToRight;
    if (layout->orientation() == Qt::Horizontal)
        button->setRect(QStyle::alignedRect(direction, Qt::AlignHCenter | Qt::AlignVCenter, QSize(15, 15),
                                            QRect(m_indentRect.width(), 0, 15, h)));
    else
        button->setRect(QStyle::alignedRect(direction, Qt::AlignVCenter, QSize(15, 15),
                                            QRect(0, m_indentRect.height(), h, 15)));
}

void GridRowLayoutItem::updateSummaryHost()
{
    // Group summary cells are not laid out by this engine.
}

// Makes the row visible before laying it out, and sets the mask according to the kind: scrolling
// rows are clipped to the rows area, while new and pinned rows are not. Hiding is skipped when the
// row is already hidden, so repeated calls cost nothing.
void GridRowLayoutItem::showDataRow(bool show)
{
    if (!m_dataRow)
        return;
    if (show) {
        m_dataRow->setVisibility(true);
        m_dataRow->setMasked(m_kind != NewRowKind && m_kind != PinnedRowKind);
        m_dataRow->updateLayout();
    } else if (m_dataRow->visibility()) {
        m_dataRow->setVisibility(false);
    }
}

void GridRowLayoutItem::showGroupRow(bool show)
{
    if (!m_groupRow)
        return;
    if (show) {
        m_groupRow->setVisibility(true);
        m_groupRow->updateLayout();
    } else if (m_groupRow->visibility()) {
        m_groupRow->setVisibility(false);
    }
}

void GridRowLayoutItem::showSummaryRow(bool show)
{
    if (!m_summaryRow)
        return;
    if (show) {
        m_summaryRow->setVisibility(true);
        m_summaryRow->updateLayout();
    } else if (m_summaryRow->visibility()) {
        m_summaryRow->setVisibility(false);
    }
}

// Ties the item to another row without placing it; the caller then sets m_rect and calls
// updateGeometry.
void GridRowLayoutItem::setRow(int rowIndex, int kind)
{
    // Zero never equals a running pass, so the next isRowSelected call asks the controller again
    // instead of using the answer for the previous row.
    m_selectedPass = 0;
    // Fetched even when index and kind stay the same, because the data behind an index may have
    // changed since the last layout.
    m_row = m_view ? m_view->getRow(rowIndex) : GridRow();
    // NoneKind is left out of the shortcut so that the primitives are hidden even if the item
    // already had that kind.
    if (rowIndex == m_rowIndex && kind == m_kind && kind != NoneKind)
        return;
    m_rowIndex = rowIndex;
    m_kind = kind;
    if (kind == NoneKind) {
        m_rect = QRect();
        if (m_rowHeader)
            m_rowHeader->setVisibility(false);
        showGroupRow(false);
        showDataRow(false);
        showSummaryRow(false);
    }
}

// Returns the item to the free state: no row, index -1, everything hidden. The primitives and
// their cells are kept for the next row that gets this item.
void GridRowLayoutItem::reset()
{
    m_row = GridRow();
    m_rowIndex = -1;
    m_kind = NoneKind;
    m_rect = QRect();
    if (m_rowHeader)
        m_rowHeader->setVisibility(false);
    showGroupRow(false);
    showDataRow(false);
    showSummaryRow(false);
}

// Places the header, indent and row primitive from m_rect, m_row and m_kind, so all three must be
// current before the call. The indent is computed before a row primitive is shown, since showing
// it also runs its layout.
void GridRowLayoutItem::updateGeometry()
{
    GridViewPrimitiveBase *layout = viewLayout();
    if (!layout)
        return;
    // The names cross over here: a horizontal orientation means that rows are stacked downwards,
    // so header and indent take up width. Otherwise they take up height.
    const bool vertical = layout->orientation() == Qt::Horizontal; // rows stacked top to bottom
    int header = layout->rowHeaderWidth();
    // In this row style a header takes up space only if the row has cells and the header has
    // something to show; group and summary rows without cells get the full width.
    if (isOfficeRowStyle() && !(hasCells() && m_rowHeader && rowHeaderHasContent()))
        header = 0;
    int indent = 0;
    // New and pinned rows stay outside the group structure and start at the edge.
    if (isIndented() && m_kind != NewRowKind && m_kind != PinnedRowKind)
        indent = layout->rowIndent(m_row);
    m_indentRect = indent > 0 ? (vertical ? QRect(0, 0, indent, m_rect.height()) : QRect(0, 0, m_rect.width(), indent))
                              : QRect();
    if (m_rowHeader) {
        m_rowHeader->setVisibility(header > 0);
        if (header > 0) {
            if (isOfficeRowStyle()) {
                // Only the mask is set in this style; the header is neither moved to the rows
                // primitive nor given a rectangle here.
                m_rowHeader->setMasked(false);
            } else {
                // The header scrolls along with the rows, so it has to be a child of the rows
                // primitive before its rectangle, which is in that primitive's coordinates, is
                // set.
                if (m_rowHeader->parentGP() != m_engine->rowsPrimitive())
                    m_rowHeader->setParentGP(m_engine->rowsPrimitive());
                m_rowHeader->setRect(vertical ? QRect(0, m_rect.top(), header, m_rect.height())
                                              : QRect(m_rect.left(), 0, m_rect.width(), header));
                m_rowHeader->updateLayout();
                applyMasked(m_rowHeader);
            }
        }
    }
    // Exactly one of the three row primitives stays visible. The others have to be hidden
    // explicitly, because a pooled item may have shown a different kind of row before.
    switch (m_kind) {
    case NewRowKind:
    case PinnedRowKind:
    case DataRowKind:
        showGroupRow(false);
        showDataRow(true);
        showSummaryRow(false);
        break;
    case GroupRowKind:
        showDataRow(false);
        showSummaryRow(false);
        showGroupRow(true);
        break;
    case SummaryRowKind:
        showGroupRow(false);
        showDataRow(false);
        showSummaryRow(true);
        break;
    default:
        showGroupRow(false);
        showDataRow(false);
        showSummaryRow(false);
        break;
    }
}

// Called after an item has been given a row; this class has nothing to update at that point.
void GridRowLayoutItem::refresh()
{
}

void GridRowLayoutItem::updatePrimitives()
{
    for (GraphicPrimitive *p : {m_rowHeader, m_dataRow, m_groupRow, m_summaryRow}) {
        if (p && p->visibility())
            p->update();
    }
}

// Clips rows that scroll. New and pinned rows have fixed places outside the scrolling area, where
// the mask would cut them off.
void GridRowLayoutItem::applyMasked(GraphicPrimitive *primitive)
{
    if (primitive)
        primitive->setMasked(m_kind != NewRowKind && m_kind != PinnedRowKind);
}

// This class has no cells, so callers have to expect null.
GraphicPrimitive *GridRowLayoutItem::cellPrimitive(int) const
{
    return nullptr;
}

void GridRowLayoutItem::toggleGroupExpanded()
{
    if (!m_view)
        return;
    // Asks the view for the row again rather than using m_row, whose state may date from the last
    // layout.
    GridRow row = m_view->getRow(m_rowIndex);
    if (row.isValid())
        row.setGroupExpanded(!row.isGroupExpanded());
}

bool GridRowLayoutItem::isOfficeRowStyle() const
{
    return m_view && int(m_view->options().rowStyle()) == 1;
}

// An item without a row has index -1, as does an engine without a focused row; the first test
// keeps the two from matching.
bool GridRowLayoutItem::isFocusedRow() const
{
    return m_rowIndex != -1 && m_rowIndex == m_engine->focusedRowIndex();
}

// Tells whether the whole row is selected; new rows and summary rows never are.
bool GridRowLayoutItem::isRowSelected() const
{
    if (!m_view || !m_row.isValid() || !(m_kind == PinnedRowKind || m_kind == DataRowKind || m_kind == GroupRowKind))
        return false;
    // Every cell of the row asks while it paints or is laid out: ask the ranges once per row and pass,
    // again only if a handler changed the selection meanwhile.
    GridModelController *controller = m_view->modelController();
    quint64 pass = orv_currentPaintPass();
    if (pass == 0)
        pass = orv_currentLayoutPass();
    // Outside a paint or layout pass there is nothing to tie a cached answer to, so the controller
    // is asked directly.
    if (pass == 0)
        return controller->isRowSelected(m_row);
    // The stored answer holds only while both pass and stamp match. If a row with ten cells is
    // painted, the first cell asks the controller and the other nine reuse the result, unless the
    // selection changes in between.
    const quint64 stamp = controller->selectionStamp();
    if (m_selectedPass != pass || m_selectedStamp != stamp) {
        m_selected = controller->isRowSelected(m_row);
        m_selectedPass = pass;
        m_selectedStamp = stamp;
    }
    return m_selected;
}

bool GridRowLayoutItem::isCellSelected(int column) const
{
    if (!m_view || !(m_kind == PinnedRowKind || m_kind == DataRowKind || m_kind == GroupRowKind))
        return false;
    const GridRow row = m_view->getRow(m_rowIndex);
    if (!row.isValid())
        return false;
    return m_view->modelController()->isCellSelected(row.cell(column));
}

void GridRowLayoutItem::initCellStyleOption(GridEditorStyleOption *option, GridModelDataBinding *binding,
                                            int column, bool mouseOver, bool enabled, const QRect &rect,
                                            int alignment) const
{
    if (!m_view)
        return;
    const int policy = int(m_view->options().selectionPolicy());
    bool selected;
    // Rows without cells, and policies 1 and 3, select whole rows, so each cell takes over the
    // state of its row. Under the other policies the cell is looked up by itself.
    if (!hasCells() || policy == 1 || policy == 3)
        selected = isRowSelected();
    else
        selected = isCellSelected(column);
    orv_initCellStyleOption(m_view, option, binding, m_row, column, m_kind == NewRowKind, selected, enabled,
                            isFocusedRow(), mouseOver, rect, alignment);
    GridViewPrimitiveBase *layout = viewLayout();
    // Without grid lines in either direction, each cell is drawn as a complete item of its own
    // instead of as part of a joined row.
    if (layout && layout->metrics().verticalLineWidth <= 0 && layout->metrics().horizontalLineWidth <= 0)
        option->viewItemPosition = QStyleOptionViewItem::OnlyOne;
    // Rows laid out on a private primitive are not the ones the user works with, so they must not
    // show selection, hover or focus.
    if (m_engine->isPrivateRows())
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    option->styleObject = nullptr;
}

// ---------------------------------------------------------------------------
// GridRowsLayoutEngine

GridRowsLayoutEngine::GridRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows)
    : QObject(nullptr), m_view(view), m_rows(rows), m_tableRows(rows), m_pulseTimer(new QTimer(this))
{
    // Without a rows primitive the engine makes one of its own. m_tableRows then stays null, which
    // keeps endLayout from placing a new row, and m_privateRows makes the destructor delete the
    // primitive.
    if (!m_rows) {
        GraphicControl *control = viewLayout() ? viewLayout()->control() : nullptr;
        m_rows = new ScrollableGraphicPrimitive(control);
        m_privateRows = true;
    }
    // Single shot, because pulseStep starts the timer again after each step for as long as there
    // is something to pulse.
    m_pulseTimer->setSingleShot(true);
    connect(m_pulseTimer, &QTimer::timeout, this, &GridRowsLayoutEngine::updateNewRowOpacity);
}

// The items go first, as their primitives may be children of the rows primitive. A rows primitive
// that was passed in belongs to the caller and is left alone.
GridRowsLayoutEngine::~GridRowsLayoutEngine()
{
    delete m_newRowItem;
    m_newRowItem = nullptr;
    clearItems();
    if (m_privateRows)
        delete m_rows;
}

GridViewPrimitiveBase *GridRowsLayoutEngine::viewLayout() const
{
    return m_view ? m_view->layout() : nullptr;
}

// Sizes the pool for the smallest possible rows. With a length of 600 and a minimal height of 20,
// 600 / 20 + 4 gives 34 items and 33 entries. The pool only grows; a smaller view leaves the extra
// items unused.
void GridRowsLayoutEngine::ensureItems(int length)
{
    GridViewPrimitiveBase *layout = viewLayout();
    int minimal = 20;
    if (m_view && layout) {
        GridViewOptions &options = m_view->options();
        QFont font = orv_groupRowFont(0, &options);
        const int caption =
            orv_captionSizeHint(m_view->grid(), nullptr, font, options.zoomFactor(), QStringLiteral("Ag"), nullptr)
                .height();
        const int cell = int(layout->metrics().cellSize.height() * layout->metrics().zoomFactor);
        // Group rows and data rows differ in height, so the smaller of the two decides how many
        // rows could fit.
        minimal = qMin(caption, cell);
    }
    // A zero or negative minimal height would divide by zero: the pool then takes its largest size.
    const int wanted = minimal > 0 ? qMin(qMax(0, length) / minimal + 4, MaximumPoolSize) : MaximumPoolSize;
    if (m_items.size() < wanted) {
        m_items.reserve(wanted);
        while (m_items.size() < wanted) {
            GridRowLayoutItem *item = createItem();
            item->createPrimitives();
            item->reset();
            m_items.append(item);
        }
    }
    // One entry fewer than items: endLayout may reserve one item for a focused row that is
    // scrolled away, and there must still be an item for each entry.
    const int entries = qMax(0, int(m_items.size()) - 1);
    if (m_entries.size() != entries)
        m_entries.resize(entries);
}

void GridRowsLayoutEngine::clearItems()
{
    // These pointers refer to items in the pool and are cleared before the items are deleted.
    m_focusedItem = nullptr;
    m_pulseItem = nullptr;
    m_firstScrollingItem = m_lastScrollingItem = nullptr;
    qDeleteAll(m_items);
    m_items.clear();
    m_entries.clear();
    m_usedEntries = 0;
}

// Starts a pass. Items keep their old row and kind here, and only lose their placed mark, so that
// addEntry can recognise rows that are already shown. Returns the new-row item, which may be null.
GridRowLayoutItem *GridRowsLayoutEngine::beginLayout(int width, int length, int scrollOffset, bool relayout)
{
    ensureItems(length);
    m_scrollOffset = scrollOffset;
    m_relayout = relayout;
    m_width = width;
    m_remaining = length;
    m_firstScrollingItem = m_lastScrollingItem = nullptr;
    m_usedEntries = 0;
    if (m_pulseItem) {
        // Remembers how far the pulse had come, so that a layout during the animation does not
        // restart it. The item goes back to full opacity because it may get a different row in
        // this pass.
        m_savedOpacity = m_pulseItem->m_opacity;
        if (m_pulseItem->m_opacity != 1.0) {
            m_pulseItem->m_opacity = 1.0;
            if (m_pulseItem->m_dataRow)
                m_pulseItem->m_dataRow->setOpacity(1.0);
        }
        m_pulseItem = nullptr;
    } else {
        m_savedOpacity = 1.0;
    }
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    m_focusedRowIndex = controller ? controller->focusedRowIndex() : -1;
    for (GridRowLayoutItem *item : std::as_const(m_items)) {
        item->m_placed = false;
        item->m_fresh = true;
        item->m_next = nullptr;
    }
    if (m_newRowItem) {
        m_newRowItem->m_placed = false;
        m_newRowItem->m_fresh = true;
        m_newRowItem->m_next = nullptr;
    }
    return m_newRowItem;
}

// Records one row at its place: 0 for scrolling, 1 for pinned at the top, 2 for pinned at the
// bottom. Returns false if the row is invalid, the entries are used up or placeRow refuses it;
// callers can stop adding rows then.
bool GridRowsLayoutEngine::addEntry(const GridRow &row, bool summary, int place)
{
    if (!row.isValid() || m_usedEntries >= m_entries.size())
        return false;
    RowEntry &entry = m_entries[m_usedEntries];
    if (!placeRow(row, summary, place, &entry.rect))
        return false;
    // Counted only once the row has been placed, so the slot of a refused row is used again by the
    // next one.
    ++m_usedEntries;
    entry.row = row;
    entry.item = nullptr;
    if (summary)
        entry.kind = GridRowLayoutItem::SummaryRowKind;
    else if (row.type() != GridRow::DataRow)
        entry.kind = GridRowLayoutItem::GroupRowKind;
    else
        entry.kind = place == 0 ? GridRowLayoutItem::DataRowKind : GridRowLayoutItem::PinnedRowKind;
    entry.focused = row.rowIndex() == m_focusedRowIndex && entry.kind >= 2 && entry.kind <= 4;
    // An item that already shows this row is kept, which saves setting it up again. Entries
    // without a match stay without an item until endLayout, when it is known which items are free.
    if (GridRowLayoutItem *item = findItem(row.rowIndex(), entry.kind == GridRowLayoutItem::SummaryRowKind)) {
        if (!item->m_placed) {
            item->m_placed = true;
            item->m_fresh = false;
            entry.item = item;
            // This item keeps its row, but the focus has moved to another one, so it no longer
            // needs to be reserved.
            if (item == m_focusedItem && !entry.focused)
                m_focusedItem = nullptr;
            return true;
        }
    }
    // The focused row has no item showing it, for instance because it comes back into view after
    // endLayout reset its item. It gets that same item again, so that editors in its cells carry
    // on.
    if (entry.focused && m_focusedItem && !m_focusedItem->m_placed) {
        GridRowLayoutItem *item = m_focusedItem;
        if (item->m_rowIndex != row.rowIndex() || item->m_kind != entry.kind) {
            item->m_rowIndex = row.rowIndex();
            item->m_kind = entry.kind;
        }
        item->m_row = row;
        item->m_selectedPass = 0;
        item->m_fresh = false;
        item->refresh();
        item->m_placed = true;
        entry.item = item;
    }
    return true;
}

// Adds a scrolling row and, if group summaries follow the rows, the summaries of the groups that
// end with it. A false result can also mean that the row was added but a summary was not.
bool GridRowsLayoutEngine::addRow(const GridRow &row)
{
    if (!addEntry(row, false, 0))
        return false;
    if (!m_view || int(m_view->options().groupSummaryPlace()) != 3)
        return true;
    // A group ends at its last data row, or at its own group row when it is collapsed and its data
    // rows are not shown.
    const bool endsGroup = (row.type() == GridRow::DataRow && row.last() && row.groupRow().isValid())
                           || (row.type() != GridRow::DataRow && !row.isGroupExpanded());
    if (!endsGroup)
        return true;
    GridRow group = row.type() == GridRow::DataRow ? row.groupRow() : row;
    // Walks outwards for as long as the group is the last in its parent. If row 9 ends group B,
    // and B is the last group in A, the summary of B is added first and then that of A. The guard
    // stops the walk after 256 levels.
    for (int guard = 0; group.isValid() && guard < 256; ++guard) {
        if (!addEntry(group, true, 0))
            return false;
        if (!group.last())
            break;
        group = group.parentGroupRow();
    }
    return true;
}

bool GridRowsLayoutEngine::addPinnedRow(const GridRow &row, bool atTop)
{
    return addEntry(row, false, atTop ? 1 : 2);
}

// Finishes the pass: gives items to the entries that have none, applies geometry, links the
// scrolling items and hides those not used. It relies on all rows having been added since
// beginLayout.
void GridRowsLayoutEngine::endLayout()
{
    if (m_focusedItem && !m_focusedItem->m_placed) {
        // Kept reserved so that editors in its cells live on while it is scrolled away.
        m_focusedItem->reset();
        // Marking it as placed keeps the loop below from handing it to another row.
        m_focusedItem->m_placed = true;
    }
    const bool newRowEditing = m_view && m_view->isNewRowEditing();
    if (m_newRowItem) {
        // The new row stands outside the pool and the entries, and takes its rectangle from the
        // rows primitive. It is hidden when no new row is being edited.
        if (newRowEditing && m_tableRows) {
            m_newRowItem->setRow(m_focusedRowIndex, GridRowLayoutItem::NewRowKind);
            m_newRowItem->m_rect = m_tableRows->newRowRect();
            m_newRowItem->updateGeometry();
            for (GraphicPrimitive *p : {m_newRowItem->m_dataRow, m_newRowItem->m_groupRow, m_newRowItem->m_summaryRow})
                if (p)
                    p->mask().setRect(m_clipRect);
            m_newRowItem->m_placed = true;
            m_newRowItem->m_fresh = false;
            m_newRowItem->refresh();
        } else {
            m_newRowItem->reset();
        }
    }
    int pool = 0;
    GridRowLayoutItem *linked = nullptr;
    GridRowLayoutItem *pulseCandidate = nullptr;
    GridViewPrimitiveBase *layout = viewLayout();
    for (int i = 0; i < m_usedEntries; ++i) {
        RowEntry &entry = m_entries[i];
        GridRowLayoutItem *item = entry.item;
        if (!item) {
            // The cursor only moves forward, since items it has passed are already placed; the
            // whole pool is scanned once at most per pass.
            while (pool < m_items.size() && m_items.at(pool)->m_placed)
                ++pool;
            if (pool >= m_items.size())
                break;
            item = m_items.at(pool++);
            item->m_placed = true;
            item->setRow(entry.row.rowIndex(), entry.kind);
            item->m_rect = entry.rect;
            item->updateGeometry();
            item->refresh();
            // A reused item is laid out again only if its rectangle changed or a full relayout was
            // asked for, so unchanged rows cost little.
            entry.item = item;
        } else if (entry.rect != item->m_rect || m_relayout) {
            item->m_rect = entry.rect;
            item->updateGeometry();
        }
        for (GraphicPrimitive *p : {item->m_dataRow, item->m_groupRow, item->m_summaryRow})
            if (p)
                p->mask().setRect(m_clipRect);
        if (entry.focused) {
            m_focusedItem = item;
            if (!pulseCandidate)
                pulseCandidate = item;
        }
        // Pinned rows do not scroll, so they are left out of the first and last scrolling item and
        // of the chain.
        if (entry.kind != GridRowLayoutItem::PinnedRowKind) {
            if (!m_firstScrollingItem)
                m_firstScrollingItem = item;
            m_lastScrollingItem = item;
            if (!linked) {
                linked = item;
            } else if (item->m_kind == GridRowLayoutItem::SummaryRowKind
                       || (layout && linked->m_rowIndex < layout->rowBlock(item->m_rowIndex))) {
                linked->m_next = item;
                linked = item;
            }
        }
    }
    // Hides rows that were shown before but are not part of this pass. Free items are hidden
    // already and are skipped.
    for (GridRowLayoutItem *item : std::as_const(m_items)) {
        if (!item->m_placed && item->m_kind != GridRowLayoutItem::NoneKind)
            item->reset();
    }
    m_relayout = false;
    // While a new row is edited, the focused row among the ordinary entries pulses, starting from
    // the opacity saved in beginLayout.
    if (newRowEditing && pulseCandidate) {
        m_pulseItem = pulseCandidate;
        m_pulseItem->m_opacity = m_savedOpacity;
        if (m_pulseItem->m_dataRow)
            m_pulseItem->m_dataRow->setOpacity(m_savedOpacity);
        pulseStep();
    }
    if (layout && layout->control())
        layout->control()->geometryChanged();
}

// Checks the row's rectangle against the rows area. Summary items are skipped because they carry
// the index of their group row. The bottom of a QRect is inclusive: a row at top 380 with height
// 20 ends at 399 and fits in a height of 400.
bool GridRowsLayoutEngine::isRowFullyVisible(int rowIndex) const
{
    if (rowIndex == -1)
        return false;
    GridViewPrimitiveBase *layout = viewLayout();
    for (GridRowLayoutItem *item : m_items) {
        if (item->m_kind == GridRowLayoutItem::NoneKind || item->m_kind == GridRowLayoutItem::SummaryRowKind
            || item->m_rowIndex != rowIndex)
            continue;
        if (!layout)
            return false;
        const QSize area = layout->rowsAreaSize();
        if (layout->orientation() == Qt::Horizontal)
            return item->m_rect.top() >= 0 && item->m_rect.bottom() < area.height();
        return item->m_rect.left() >= 0 && item->m_rect.right() < area.width();
    }
    return false;
}

// Can be called repeatedly; only the first call creates the item. It is kept apart from m_items,
// so findItem does not return it and the layout does not hand it to another row.
void GridRowsLayoutEngine::createNewRowItem()
{
    if (m_newRowItem)
        return;
    m_newRowItem = createItem();
    m_newRowItem->createPrimitives();
    m_newRowItem->reset();
}

void GridRowsLayoutEngine::resetItems()
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->reset();
    if (m_newRowItem)
        m_newRowItem->reset();
}

// While a new row is edited it holds the focus, although m_focusedItem may still point to an
// ordinary row.
GridRowLayoutItem *GridRowsLayoutEngine::focusedRowItem() const
{
    if (m_view && m_view->isNewRowEditing())
        return m_newRowItem;
    return m_focusedItem;
}

int GridRowsLayoutEngine::firstScrollingRowIndex() const
{
    return m_firstScrollingItem ? m_firstScrollingItem->m_rowIndex : -1;
}

// A linear search through the pool. A group row and its summary share a row index, so the summary
// flag is needed to tell them apart.
GridRowLayoutItem *GridRowsLayoutEngine::findItem(int rowIndex, bool summary) const
{
    if (rowIndex == -1)
        return nullptr;
    for (GridRowLayoutItem *item : m_items) {
        if (item->m_kind == GridRowLayoutItem::NoneKind || item->m_rowIndex != rowIndex)
            continue;
        if ((item->m_kind == GridRowLayoutItem::SummaryRowKind) == summary)
            return item;
    }
    return nullptr;
}

// Free items get the column too, since they can be put to use later without their cells being
// built again. The new-row item is outside the pool and has to be handled separately.
void GridRowsLayoutEngine::addColumn(GridColumnBase *column)
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->addColumn(column);
    if (m_newRowItem)
        m_newRowItem->addColumn(column);
}

void GridRowsLayoutEngine::removeColumn(GridColumnBase *column)
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->removeColumn(column);
    if (m_newRowItem)
        m_newRowItem->removeColumn(column);
}

void GridRowsLayoutEngine::updateFocus()
{
    for (GridRowLayoutItem *item : std::as_const(m_items))
        item->updateSummaryHost();
    if (m_newRowItem)
        m_newRowItem->updateSummaryHost();
}

bool GridRowsLayoutEngine::isFastScrollEffect() const
{
    return !m_privateRows && m_view && m_view->options().fastScrollEffect();
}

void GridRowsLayoutEngine::setRowsPrimitiveSize(int width, int height)
{
    if (m_rows)
        m_rows->setRect(QRect(0, 0, width, height));
}

// Prints the scrolling rows of the last layout in order, so a pass must have been completed first.
// If extent is given, the size of the rows is added to its current value: three rows of height 20
// raise it by 60.
void GridRowsLayoutEngine::printRows(QPainter *painter, int *extent)
{
    GridViewPrimitiveBase *layout = viewLayout();
    const bool stacked = !layout || layout->orientation() == Qt::Horizontal;
    for (int i = 0; i < m_usedEntries; ++i) {
        GridRowLayoutItem *item = m_entries.at(i).item;
        if (!item)
            continue;
        if (item->m_kind == GridRowLayoutItem::NewRowKind || item->m_kind == GridRowLayoutItem::PinnedRowKind)
            continue;
        // Saved and restored around each row, so that no painter state carries over into the next
        // one.
        painter->save();
        if (item->isIndented() && extent)
            *extent += stacked ? item->m_rect.height() : item->m_rect.width();
        if (item->m_rowHeader && item->m_rowHeader->visibility())
            orv_printPrimitive(painter, item->m_rowHeader);
        GraphicPrimitive *p = nullptr;
        if (item->m_kind == GridRowLayoutItem::DataRowKind)
            p = item->m_dataRow;
        else if (item->m_kind == GridRowLayoutItem::GroupRowKind)
            p = item->m_groupRow;
        else if (item->m_kind == GridRowLayoutItem::SummaryRowKind)
            p = item->m_summaryRow;
        if (p)
            orv_printPrimitive(painter, p);
        painter->restore();
    }
}

// Timer slot. If the last layout left no item to pulse, nothing is restarted and the animation
// ends here.
void GridRowsLayoutEngine::updateNewRowOpacity()
{
    if (m_pulseItem)
        pulseStep();
}

// Sets the starting points for scrolling, top and bottom rows as rectangles with no extent in the
// stacking direction. The width parameter is the size across the rows, so it becomes the height
// when rows stand side by side.
void GridRowsLayoutEngine::startCursors(int width, int scrollOffset)
{
    GridViewPrimitiveBase *layout = viewLayout();
    QRect S = layout ? layout->rowsViewRect() : QRect();
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    const bool newRowOnTop = !m_privateRows && m_view && int(m_view->options().newRowPlace()) == 1 && layout;
    if (horizontal) {
        // Private rows start at zero, not at the position that the rows area has inside the view.
        if (m_privateRows)
            S.moveTop(0);
        // Scrolling shifts the start backwards: with the rows area at 30 and an offset of 12, the
        // first row begins at 18 and is partly cut off by the mask.
        m_scrollCursor = QRect(0, S.top() - scrollOffset, width, 0);
        m_topCursor = QRect(0, 0, width, 0);
        // A new row at the top takes up the first strip, so rows pinned at the top start below it
        // and its splitter.
        if (newRowOnTop)
            m_topCursor.moveTop(layout->newRowHeight() + GridSplitterThickness);
        m_bottomCursor = QRect(0, S.top() + S.height() + GridSplitterThickness, width, 0);
    } else {
        if (m_privateRows)
            S.moveLeft(0);
        m_scrollCursor = QRect(S.left() - scrollOffset, 0, 0, width);
        m_topCursor = QRect(0, 0, 0, width);
        if (newRowOnTop)
            m_topCursor.moveLeft(layout->newRowHeight() + GridSplitterThickness);
        m_bottomCursor = QRect(S.left() + S.width() + GridSplitterThickness, 0, 0, width);
    }
}

// Moves the opacity one step between the lower bound and about 0.8. With a bound of 0.3 it falls
// from 1.0 in steps of 0.07 to 0.3 and then turns. On the way up 0.79 is still below 0.8, so it
// turns at 0.86.
void GridRowsLayoutEngine::pulseStep()
{
    if (!m_pulseItem || !m_view)
        return;
    GridViewOptions &options = m_view->options();
    double opacity = m_pulseItem->m_opacity;
    const double low = options.newRowOpacity();
    // Any effect other than 0 means a constant opacity at the lower bound, without a timer.
    if (int(options.newRowHighlightEffect()) != 0) {
        opacity = low;
    } else {
        // Steps of 0.07 do not land exactly on the bounds in floating point: compare with a tolerance.
        const double epsilon = 1e-9;
        if (opacity >= 0.8 - epsilon)
            m_pulseFalling = true;
        if (m_pulseFalling) {
            opacity -= 0.07;
            if (opacity <= low + epsilon)
                m_pulseFalling = false;
        } else {
            opacity += 0.07;
            if (opacity >= 0.8 - epsilon)
                m_pulseFalling = true;
        }
    }
    if (opacity != m_pulseItem->m_opacity) {
        m_pulseItem->m_opacity = opacity;
        if (m_pulseItem->m_dataRow) {
            m_pulseItem->m_dataRow->setOpacity(opacity);
            m_pulseItem->m_dataRow->update();
        }
    }
    // A layout can call this while the timer is already running; the check keeps it from pushing
    // back the pending step.
    if (int(options.newRowHighlightEffect()) == 0 && !m_pulseTimer->isActive())
        m_pulseTimer->start(options.newRowFlashInterval());
}
