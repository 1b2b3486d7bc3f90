/*
 * Prints a grid view onto a paged device, splitting rows into pages along the rows and columns
 * into side-by-side parts across them. print() fills a layout engine with as many rows as a page
 * takes, and printPage() draws that set once for each column part. The header is drawn with the
 * first set of rows, and drawing it decides where the parts break; the breaks stay in
 * m_columnOffsets, so the first set has to be printed before any other. All sizes are handled as
 * "along" and "across", so that one code path serves both orientations. Printing cells can change
 * or destroy the view, so row counts are read again and a guarded pointer is checked after the
 * rows are drawn.
 */
#include "gridviewprinter.h"

#include "gridbandedtableview.h"
#include "gridbandedtableviewprimitive.h"
#include "gridcardviewprimitive.h"
#include "gridcolumnbuttons.h"
#include "gridcolumn.h"
#include "gridcolumnbase.h"
#include "gridrowsprimitive.h"
#include "gridrowslayoutengine.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"

#include "graphicprimitive.h"

#include <QtCore/QPointer>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>

#include <memory>

namespace {

// Along the rows is y in horizontal orientation and x in vertical.
QRect oriented(bool horizontal, int along, int across, int alongSize, int acrossSize)
{
    return horizontal ? QRect(across, along, acrossSize, alongSize) : QRect(along, across, alongSize, acrossSize);
}

// Moves the painter across the rows, from column to column: x in horizontal orientation, y in
// vertical.
void translateAcross(QPainter *painter, bool horizontal, int d)
{
    horizontal ? painter->translate(d, 0) : painter->translate(0, d);
}

void translateAlong(QPainter *painter, bool horizontal, int d)
{
    horizontal ? painter->translate(0, d) : painter->translate(d, 0);
}

} // namespace

GridViewPrinter::GridViewPrinter(GridViewPrimitiveBase *layout)
    : m_layout(layout)
{
}

GridViewPrinter::~GridViewPrinter() = default;

// Page breaks go through here so that m_pages, the result of print(), stays in step with the
// device. The first page needs no break and is counted in print() instead.
void GridViewPrinter::newPage()
{
    m_device->newPage();
    ++m_pages;
}

// Returns the number of pages, counting each column part as a page of its own. Without a view,
// rows primitive or device, or with no rows, the result is 0 and no painter is opened on the
// device.
int GridViewPrinter::print(QPagedPaintDevice *device)
{
    GridViewBase *view = m_layout ? m_layout->view() : nullptr;
    GridRowsPrimitiveAbstract *rows = m_layout ? m_layout->rowsPrimitive() : nullptr;
    if (!view || !rows || !device)
        return 0;
    m_device = device;
    m_pages = 0;
    // Offsets of an earlier run would split the columns wrongly: printPage() appends to this list
    // while it prints the header and reads it back for every later set of rows.
    m_columnOffsets.clear();
    m_horizontal = m_layout->orientation() == Qt::Horizontal;

    // Both scroll offsets go to zero so that the content is printed from its start; the old values
    // are kept and put back at the end if the view still exists.
    const int rowsScroll = m_layout->rowsScrollPosition();
    const int columnsScroll = m_layout->columnsScrollPosition();
    const Qt::Orientation rowsAxis = m_horizontal ? Qt::Vertical : Qt::Horizontal;
    const Qt::Orientation columnsAxis = m_horizontal ? Qt::Horizontal : Qt::Vertical;
    m_layout->setViewScroll(rowsAxis, 0);
    m_layout->setViewScroll(columnsAxis, 0);

    // Only the size of this rectangle is used, in device pixels; the pages are drawn from the
    // painter's origin.
    const QRect page = device->pageLayout().paintRectPixels(device->logicalDpiX());
    m_pageWidth = page.width();
    m_pageHeight = page.height();
    m_headerWidth = m_layout->headerContentWidth();
    m_headerHeight = m_layout->headerContentHeight();
    const int pageAlong = m_horizontal ? m_pageHeight : m_pageWidth;
    const int contentAcross = m_horizontal ? m_headerWidth : m_headerHeight;

    // Cells print through the editors, whose text signal's receivers may
    // remove rows: the count is read anew for every page.
    const QPointer<GridViewBase> guard(view);
    int rowCount = view->getRowCount();
    if (rowCount > 0) {
        QPainter painter(device);
        // Printing lays rows out in an engine of its own, owned by this block and reused for each
        // page.
        std::unique_ptr<GridRowsLayoutEngine> engine(rows->createLayoutEngine());
        bool first = true;
        int row = 0;
        while (guard && (rowCount = view->getRowCount()) > row && painter.isActive()) {
            // Only the first set of rows shares its page with the header. With a page of 1000 and
            // a header of 100, that set gets 900 and the later ones 1000.
            const int header = first ? (m_horizontal ? m_headerHeight : m_headerWidth) : 0;
            const int avail = qMax(1, pageAlong - header);
            if (m_pages > 0)
                newPage();
            else
                m_pages = 1;
            engine->setClipRect(oriented(m_horizontal, 0, 0, avail, contentAcross));
            engine->beginLayout(contentAcross, avail, 0, true);
            m_horizontal ? engine->setRowsPrimitiveSize(contentAcross, avail)
                         : engine->setRowsPrimitiveSize(avail, contentAcross);
            int next = row;
            // Rows are added until the engine refuses one, which leaves next one past the last row
            // taken. That last row may still reach beyond the page; printPage() reports this
            // through fitted.
            while (next < rowCount && engine->addRow(view->getRow(next)))
                ++next;
            engine->endLayout();
            const bool lastRows = next >= rowCount;
            bool fitted = true;
            bool footerPrinted = false;
            printPage(engine.get(), avail, &painter, first, lastRows, &fitted, &footerPrinted);
            first = false;
            if (!guard)
                break;
            // When everything fitted, the next page simply goes on with the first row not taken.
            if (fitted) {
                // A page that took no row (its rows went while it printed) ends the printing.
                if (next == row)
                    break;
                row = next;
                if (lastRows && !footerPrinted) {
                    // The footer summary did not fit under the last rows: a page of its own.
                    newPage();
                    engine->beginLayout(contentAcross, pageAlong, 0, true);
                    engine->endLayout();
                    printPage(engine.get(), pageAlong, &painter, false, true, &fitted, &footerPrinted);
                }
                continue;
            }
            rowCount = view->getRowCount();
            // The last row added overflowed: the next page starts with its block.
            int blockCount = 1;
            // Rows of one block stay together. If rows 0 to 9 were taken and row 9 belongs to a
            // block of two starting at row 8, the next page starts at row 8. This advances only
            // while the block starts after row; otherwise the block itself fills more than the
            // page and is handled below.
            const int block = m_layout->rowBlock(qMax(row, next - 1), &blockCount);
            if (block > row) {
                row = block;
                continue;
            }
            // A block that alone is taller than the page: the rest of it goes on
            // the following pages, each shifted by a page, so that printing advances.
            blockCount = qMax(1, blockCount);
            const int blockLength = qMax(1, m_layout->blockHeight(row, blockCount)) + 1;
            // The block is laid out again by itself at its full length, so that the following
            // pages can show successive slices of the same layout.
            engine->beginLayout(contentAcross, blockLength, 0, true);
            m_horizontal ? engine->setRowsPrimitiveSize(contentAcross, blockLength)
                         : engine->setRowsPrimitiveSize(blockLength, contentAcross);
            for (int i = row; i < qMin(rowCount, row + blockCount); ++i)
                engine->addRow(view->getRow(i));
            engine->endLayout();
            const int blockExtent = printedExtent(engine.get());
            // The page already printed showed the first avail pixels, so the slices start there.
            // With avail 900, a page of 1000 and a block of 2500, the shifts are 900 and 1900,
            // which gives two more pages along the rows.
            for (int shift = avail; shift < blockExtent && painter.isActive(); shift += pageAlong) {
                newPage();
                // There is one part more than there are offsets, since the first part starts at 0
                // and has no entry: two offsets mean three pages for each slice.
                for (int part = 0; part <= m_columnOffsets.size(); ++part) {
                    if (part > 0)
                        newPage();
                    painter.save();
                    // The clip is set before the painter is moved, so it stays on the page while
                    // the rows shift beneath it.
                    painter.setClipRect(QRect(0, 0, m_pageWidth, m_pageHeight), Qt::ReplaceClip);
                    translateAcross(&painter, m_horizontal, part > 0 ? -m_columnOffsets.at(part - 1) : 0);
                    translateAlong(&painter, m_horizontal, -shift);
                    engine->printRows(&painter, nullptr);
                    painter.restore();
                    if (!guard)
                        break;
                }
                if (!guard)
                    break;
            }
            if (!guard)
                break;
            // The count is read again because rows may have gone while the block was printed.
            row = qMin(view->getRowCount(), row + blockCount);
        }
    }
    if (guard) {
        m_layout->setViewScroll(rowsAxis, rowsScroll);
        m_layout->setViewScroll(columnsAxis, columnsScroll);
    }
    m_device = nullptr;
    return m_pages;
}

// The far end of the laid-out rows, measured along them. Items without a row index or with an
// empty rectangle don't count, and no rows give 0.
int GridViewPrinter::printedExtent(GridRowsLayoutEngine *engine) const
{
    int extent = 0;
    for (int i = 0; i < engine->itemCount(); ++i) {
        GridRowLayoutItem *item = engine->item(i);
        if (!item || item->rowIndex() < 0 || item->rect().isEmpty())
            continue;
        // QRect's bottom() and right() are the last pixel inside, hence the 1: an item at 40 with
        // a height of 20 ends at 60.
        extent = qMax(extent, m_horizontal ? item->rect().bottom() + 1 : item->rect().right() + 1);
    }
    return extent;
}

// Prints one set of rows, a page for each column part. fitted turns false when the rows reach
// beyond rowsExtent, and footerPrinted is also true when there is no visible footer to print. If
// the view is destroyed meanwhile, it returns early with the painter restored, and the caller has
// to check its own guard.
void GridViewPrinter::printPage(GridRowsLayoutEngine *engine, int rowsExtent, QPainter *painter, bool withHeader,
                                bool lastRows, bool *fitted, bool *footerPrinted)
{
    *fitted = true;
    *footerPrinted = false;
    // -1 stands for the first part; printHeader() then replaces it with the index of the column
    // that starts the next one.
    int column = -1;
    int partOffset = 0;
    const int pageAcross = m_horizontal ? m_pageWidth : m_pageHeight;
    const int extent = printedExtent(engine);
    for (int part = 0;; ++part) {
        painter->save();
        painter->setClipRect(QRect(0, 0, m_pageWidth, m_pageHeight), Qt::ReplaceClip);
        bool more = false;
        if (withHeader) {
            int free = pageAcross;
            painter->save();
            const bool all = printHeader(painter, &free, &column);
            painter->restore();
            if (!all) {
                // The next part starts where this one's whole columns end. On a page of 700 with a
                // row header of 20 and columns of 300, two columns leave 80 free, so the offset is
                // 0 + 700 - 80 = 620. A column wider than the page leaves free negative, which
                // moves the offset past that column.
                m_columnOffsets.append(partOffset + pageAcross - free);
                more = true;
            }
            translateAlong(painter, m_horizontal, m_horizontal ? m_headerHeight : m_headerWidth);
        } else {
            // Without a header the breaks found on the first page apply, so the rows stay aligned
            // with the columns printed there.
            more = part < m_columnOffsets.size();
        }
        translateAcross(painter, m_horizontal, -partOffset);
        {
            const QPointer<GridViewBase> guard(m_layout->view());
            engine->printRows(painter, nullptr);
            if (!guard) {
                painter->restore();
                return;
            }
        }
        if (extent > rowsExtent)
            *fitted = false;
        if (lastRows && *fitted) {
            GraphicPrimitive *footer = m_layout->bottomRowsItem();
            if (!footer || !footer->visibility()) {
                *footerPrinted = true;
            } else {
                const int footerExtent = m_horizontal ? footer->height() : footer->width();
                // The footer goes directly under the last rows if it still fits: with 1000
                // available, rows of 950 and a footer of 40 do, rows of 970 do not, and print()
                // then gives it a separate page.
                if (extent + footerExtent <= rowsExtent) {
                    painter->save();
                    translateAlong(painter, m_horizontal, extent);
                    printFooter(engine, painter, footerExtent);
                    painter->restore();
                    *footerPrinted = true;
                }
            }
        }
        painter->restore();
        if (!more)
            break;
        newPage();
        partOffset = m_columnOffsets.value(part);
    }
}

// The footer is given the full content width at the origin for the time of printing, and its own
// rectangle afterwards. The painter already carries the shift of the column part, so each part
// shows its own slice of the footer.
void GridViewPrinter::printFooter(GridRowsLayoutEngine *, QPainter *painter, int footerExtent)
{
    GraphicPrimitive *footer = m_layout->bottomRowsItem();
    const QRect rect = footer->rect();
    const int across = m_horizontal ? m_headerWidth : m_headerHeight;
    footer->setRect(m_horizontal ? QRect(0, 0, across, footerExtent) : QRect(0, 0, footerExtent, across));
    orv_printPrimitiveImage(painter, footer);
    footer->setRect(rect);
}

// Prints the headers of one column part. True means that no part follows; false means that column
// holds the index of the next part's first column and free the space left over, from which
// printPage() works out the offset.
bool GridViewPrinter::printHeader(QPainter *painter, int *free, int *column)
{
    // Card views print no header: only how many cards of a line go into this part.
    if (auto *cards = qobject_cast<GridCardViewPrimitive *>(m_layout))
        return cards->printHeader(free, column);
    if (qobject_cast<GridBandedTableViewPrimitive *>(m_layout))
        return printBandedHeader(painter, free, column);
    GridViewBase *view = m_layout->view();
    const int freeAtStart = *free;
    GridColumn *current = nullptr;
    if (*column == -1) {
        // The row header takes space in the first part only; later parts start directly with a
        // column.
        const int reserve = m_layout->rowHeaderWidth();
        translateAcross(painter, m_horizontal, reserve);
        *free -= reserve;
        current = view->getFirstColumn();
    } else {
        current = qobject_cast<GridColumn *>(view->getColumn(*column));
    }
    bool first = true;
    for (; current; current = view->getNextColumn(current)) {
        GraphicPrimitive *header = current->columnPrimitive();
        if (!header)
            continue;
        const int size = m_horizontal ? header->width() : header->height();
        if (*free - size < 0) {
            GridColumn *next = current;
            // The comparison is with the whole page, not with what is left. On a page of 700 with
            // a row header of 20, a first column of 690 is not clipped but moves to the next part,
            // where it fits.
            if (first && size > freeAtStart) {
                // Wider than a whole page: printed clipped once, the part goes on after it.
                painter->save();
                header->print(*painter);
                painter->restore();
                *free -= size;
                next = view->getNextColumn(current);
            }
            if (!next) {
                // Nothing left for a next part.
                return true;
            }
            *column = next->index();
            return false;
        }
        painter->save();
        header->print(*painter);
        painter->restore();
        translateAcross(painter, m_horizontal, size);
        *free -= size;
        first = false;
    }
    return true;
}

namespace {

struct PrintedHeader
{
    GraphicPrimitive *primitive;
    GridColumnBase *column;
    // True for columns, false for bands. Only columns decide where a part may break.
    bool leaf;
};

// Gathers a band, then its columns or child bands, depth first. An invisible band drops everything
// below it, while a visible one without a primitive is skipped itself but still searched.
void collectBand(GridBandedTableView *view, GridTableBand *band, QList<PrintedHeader> *headers)
{
    if (!band || !view->isColumnVisible(band))
        return;
    if (GraphicPrimitive *p = band->columnPrimitive())
        headers->append({p, band, false});
    if (band->isBottomBand()) {
        for (GridBandedTableColumn *column : band->columns()) {
            GraphicPrimitive *p = column->columnPrimitive();
            if (p && view->isColumnVisible(column))
                headers->append({p, column, true});
        }
        return;
    }
    for (GridTableBand *child : band->bands())
        collectBand(view, child, headers);
}

} // namespace

// Keeps the contract of printHeader(), but places headers by their rectangles in the header panel,
// since bands and columns can lie in several rows there. A header that crosses the page edge is
// printed clipped.
bool GridViewPrinter::printBandedHeader(QPainter *painter, int *free, int *column)
{
    auto *layout = static_cast<GridBandedTableViewPrimitive *>(m_layout);
    auto *view = qobject_cast<GridBandedTableView *>(layout->view());
    GridBandedTableHeaderPanelPrimitive *panel = layout->bandedHeaderPanel();
    if (!view || !panel)
        return true;
    const bool horizontal = m_horizontal;
    auto startOf = [horizontal](const GraphicPrimitive *p) { return horizontal ? p->rect().left() : p->rect().top(); };
    auto extentOf = [horizontal](const GraphicPrimitive *p) { return horizontal ? p->width() : p->height(); };
    auto rowOf = [horizontal](const GraphicPrimitive *p) { return horizontal ? p->rect().top() : p->rect().left(); };

    QList<PrintedHeader> headers;
    for (GridTableBand *band : view->rootBands())
        collectBand(view, band, &headers);

    // The part starts where its first column lies in the panel; the rows are shifted alike.
    int origin = 0;
    if (*column >= 0) {
        GridColumnBase *first = view->getColumn(*column);
        GraphicPrimitive *p = first ? first->columnPrimitive() : nullptr;
        if (!p)
            return true;
        origin = startOf(p);
    }
    const int pageExtent = *free;
    const int end = origin + pageExtent;

    auto printAt = [&](GraphicPrimitive *p) {
        painter->save();
        const QPoint at = p->rect().topLeft();
        horizontal ? painter->translate(at.x() - origin, at.y()) : painter->translate(at.x(), at.y() - origin);
        p->print(*painter);
        painter->restore();
    };
    // The corner buttons belong to the first part alone.
    if (*column < 0) {
        for (GraphicPrimitive *corner : {static_cast<GraphicPrimitive *>(panel->bandsQuickButton()),
                                         static_cast<GraphicPrimitive *>(panel->quickButton())}) {
            if (corner && corner->visibility() && !corner->rect().isEmpty())
                printAt(corner);
        }
    }
    for (const PrintedHeader &h : headers) {
        const int s = startOf(h.primitive);
        // Any header that overlaps the part is printed, so a band spanning several parts appears
        // on each of them.
        if (s < end && s + extentOf(h.primitive) > origin && extentOf(h.primitive) > 0)
            printAt(h.primitive);
    }

    // The next part starts at the first column that does not end on this page.
    // A column wider than the page that starts the part is printed clipped
    // once; its cell row continues with the column after it.
    int next = -1;
    GridColumnBase *nextColumn = nullptr;
    for (const PrintedHeader &h : headers) {
        if (!h.leaf)
            continue;
        const int s = startOf(h.primitive);
        const int e = s + extentOf(h.primitive);
        if (e <= end)
            continue;
        int candidate = s;
        GridColumnBase *candidateColumn = h.column;
        // This column began at or before the part's start and still runs past its end, so starting
        // the next part with it would not advance. The nearest column after it in the same cell
        // row stands in: with a page of 700 and a column from 0 to 900, that is the one starting
        // at 900.
        if (s <= origin) {
            candidate = -1;
            candidateColumn = nullptr;
            for (const PrintedHeader &o : headers) {
                if (o.leaf && rowOf(o.primitive) == rowOf(h.primitive) && startOf(o.primitive) >= e
                    && (candidate < 0 || startOf(o.primitive) < candidate)) {
                    candidate = startOf(o.primitive);
                    candidateColumn = o.column;
                }
            }
        }
        // The smallest start among the cell rows wins, so a column at 650 in another row comes
        // before the one at 900. Requiring a start beyond origin makes every part advance.
        if (candidateColumn && candidate > origin && (next < 0 || candidate < next)) {
            next = candidate;
            nextColumn = candidateColumn;
        }
    }
    if (!nextColumn)
        return true;
    *free = pageExtent - (next - origin);
    *column = nextColumn->index();
    return false;
}
