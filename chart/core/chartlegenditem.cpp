/*
 * Lays out and paints the legend as a grid of entries, each an optional marker followed by its
 * text. Entries are appended first; updateLayout() then measures the grid with sizeHint(), fixes
 * the legend's rectangle and may shrink the area left for the rest of the chart. paint() and
 * hitTest() rely on that rectangle. sizeHint() and paint() walk the cells in the same way with the
 * same gaps, so a change to one needs the same change in the other, or entries will run out of the
 * frame.
 */
#include "chartlegenditem_p.h"
#include "chart.h"
#include "chartborder.h"
#include "charthitinfo.h"
#include "chartlegend.h"
#include "chartlegend_p.h"
#include "chartlegendinterface_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"
#include "charttextpainter_p.h"
#include "charttheme_p.h"

#include <cmath>

ChartLegendItem::ChartLegendItem(ChartLegend *legend, GraphicsItem *parent)
    : GraphicsItem(parent), m_legend(legend)
{
}

// Null entries are dropped, so the other methods need no check. The pointers are not owned and
// must stay valid as long as the item uses them.
void ChartLegendItem::appendEntry(ChartLegendInterface *entry)
{
    if (entry)
        m_entries.append(entry);
}

int ChartLegendItem::columns() const
{
    const int n = int(m_entries.size());
    if (n == 0)
        return 0;
    int columns = m_legend->columnCount();
    // A negative count means the default, as 0 does.
    if (columns <= 0)
        columns = m_legend->direction() == ChartLegend::LegendLeftToRight ? n : 1;
    // Never more columns than entries: a count of 5 with 3 entries gives 3.
    return qMin(columns, n);
}

// Rounds up so that a part-filled last row counts: 5 entries in 2 columns give (5 + 2 - 1) / 2 = 3
// rows. The zero check avoids a division by zero when there are no entries.
int ChartLegendItem::rows() const
{
    const int c = columns();
    return c == 0 ? 0 : (int(m_entries.size()) + c - 1) / c;
}

// With 5 entries in 2 columns and 3 rows, column 1, row 0 is entry 3 from top to bottom but entry
// 1 from left to right. Column 1, row 2 gives 5 in both directions, which is past the end, so -1.
int ChartLegendItem::entryAt(int column, int row) const
{
    const int c = columns();
    const int r = rows();
    const int index = m_legend->direction() == ChartLegend::LegendLeftToRight ? column + row * c
                                                                               : column * r + row;
    return index < m_entries.size() ? index : -1;
}

int ChartLegendItem::borderWidth() const
{
    const ChartBorder *border = ChartLegendPrivate::get(m_legend)->border();
    return border->isVisible() ? border->thickness() : 0;
}

// The text's own size goes to textSize before the marker is added, because paint() needs it to
// centre the text. A 50 x 14 text with a 20 x 16 marker gives 72 x 16, with 2 for the gap between
// them.
QSizeF ChartLegendItem::entrySize(const ChartLegendInterface *entry, QSizeF *textSize) const
{
    ChartTextPainter text(entry->legendText(), m_legend->font(), m_legend->antialiasing());
    QSizeF size = text.size();
    if (textSize)
        *textSize = size;
    if (m_legend->isMarkerVisible()) {
        const QSize marker = m_legend->markerSize();
        size.setHeight(qMax(size.height(), double(marker.height())));
        size.setWidth(size.width() + marker.width() + 2);
    }
    return size;
}

QSize ChartLegendItem::sizeHint() const
{
    if (m_entries.isEmpty())
        return QSize(0, 0);
    const int c = columns();
    const int r = rows();
    int width = 0;
    int height = 0;
    for (int column = 0; column < c; ++column) {
        int columnWidth = 0;
        int columnHeight = 0;
        for (int row = 0; row < r; ++row) {
            const int index = entryAt(column, row);
            // Entries without text take no room, as in paint(), though they still hold their cell
            // in the grid.
            if (index < 0 || m_entries.at(index)->legendText().isEmpty())
                continue;
            const QSizeF s = entrySize(m_entries.at(index));
            // Drops the fraction and adds 2 as a gap: 72.6 becomes 74.
            columnWidth = qMax(columnWidth, int(s.width()) + 2);
            if (row != 0)
                columnHeight += 2;
            columnHeight += int(s.height());
        }
        width += columnWidth;
        height = qMax(height, columnHeight);
    }
    const int t = borderWidth();
    // The 4 is a padding of 2 on each side inside the border, matching the inset in paint().
    return QSize(width + 2 * t + 4, height + 2 * t + 4);
}

// Places the legend in the area. An outside alignment also moves that edge of the area inwards by
// the legend's size plus a gap of 10; with both directions outside, two edges move.
void ChartLegendItem::updateLayout(QRect &area)
{
    const QSize size = sizeHint();
    const ChartLegend::LegendAlignment ha = m_legend->horizontalAlignment();
    const ChartLegend::LegendAlignment va = m_legend->verticalAlignment();
    auto outside = [](ChartLegend::LegendAlignment a) {
        return a == ChartLegend::LegendNearOutside || a == ChartLegend::LegendFarOutside;
    };
    // A legend lying wholly over the area keeps 10 from its edges; once either direction is
    // outside, it sits flush.
    const int g = (!outside(ha) && !outside(va)) ? 10 : 0;
    int x, y;
    switch (ha) {
    case ChartLegend::LegendNearOutside:
    case ChartLegend::LegendNear:
        // The position is taken before the area shrinks, so the legend lands in the strip cut off.
        // From left 0 with width 80, x is 0 and the area then starts at 90.
        x = area.left() + g;
        if (ha == ChartLegend::LegendNearOutside)
            area.setLeft(area.left() + size.width() + 10);
        break;
    case ChartLegend::LegendCenter:
        x = (area.left() + area.right() - size.width()) / 2;
        break;
    default:
        // With right at 399 and width 80, x is 319 and the area's right edge becomes 309.
        x = area.right() - g - size.width();
        if (ha == ChartLegend::LegendFarOutside)
            area.setRight(area.right() - size.width() - 10);
        break;
    }
    switch (va) {
    case ChartLegend::LegendNearOutside:
    case ChartLegend::LegendNear:
        y = area.top() + g;
        if (va == ChartLegend::LegendNearOutside)
            area.setTop(area.top() + size.height() + 10);
        break;
    case ChartLegend::LegendCenter:
        y = (area.top() + area.bottom() - size.height()) / 2;
        break;
    default:
        y = area.bottom() - g - size.height();
        if (va == ChartLegend::LegendFarOutside)
            area.setBottom(area.bottom() - size.height() - 10);
        break;
    }
    m_rect = QRect(QPoint(x, y), size);
}

void ChartLegendItem::paint(QPainter *painter)
{
    if (m_entries.isEmpty())
        return;
    const ChartBorder *border = ChartLegendPrivate::get(m_legend)->border();
    const int t = borderWidth();
    const int inset = t + 2;
    const int radius = m_legend->borderRounded();
    const Chart *chart = m_legend->chart();
    // A transparent chart leaves out only the legend's fill; border and entries are still drawn.
    if (!(chart && chart->transparentBackground())) {
        if (ChartTheme *theme = chartTheme(m_legend))
            theme->frameTheme()->legendTheme()->fill->fillRect(painter, QRectF(m_rect), radius, radius);
    }
    if (border->isVisible() && border->thickness() > 0)
        ChartPainter::painter()->drawBorder(painter, QRectF(m_rect), m_legend->borderColor(),
                                            border->thickness(), radius, radius);

    const QSize marker = m_legend->markerSize();
    const QColor textColor = m_legend->textColor();
    const int c = columns();
    const int r = rows();
    int x = m_rect.left() + inset;
    for (int column = 0; column < c; ++column) {
        int y = m_rect.top() + inset;
        int columnWidth = 0;
        for (int row = 0; row < r; ++row) {
            const int index = entryAt(column, row);
            if (index < 0)
                continue;
            ChartLegendInterface *entry = m_entries.at(index);
            if (entry->legendText().isEmpty())
                continue;
            QSizeF textSize;
            const QSizeF s = entrySize(entry, &textSize);
            int tx = x;
            if (m_legend->isMarkerVisible()) {
                // Centres the marker on the entry's height: 20 high with a marker of 16 puts it at
                // y + 2.
                const QRect markerRect(
                    QPoint(x, int(s.toSize().height() * 0.5 + y - marker.height() * 0.5)), marker);
                entry->paintLegendMarker(painter, markerRect);
                tx = x + marker.width() + 2;
            }
            ChartTextPainter text(entry->legendText(), m_legend->font(), m_legend->antialiasing());
            // Centred with the text's own height, since the entry may be taller because of its
            // marker.
            text.setPosition(QPointF(float(tx), float(y + s.height() * 0.5 - textSize.height() * 0.5)));
            text.draw(painter, textColor);
            columnWidth = qMax(columnWidth, int(s.width()) + 2);
            y += int(s.height()) + 2;
        }
        x += columnWidth;
    }
}

// Uses the rectangle of the last updateLayout(). Visibility is checked again because the legend
// may have been hidden after this item was made. Only the kind is written; the indexes in hit stay
// as they were.
bool ChartLegendItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!m_legend->isVisible() || !(flags & ChartHitInfo::HitLegend) || !m_rect.contains(point))
        return false;
    hit->m_hitInfo = ChartHitInfo::HitLegend;
    return true;
}
