/*
 * Builds, lays out, paints and hit-tests the item tree of one chart, with separate branches for
 * titles, legend and views. createItems has to run first because it makes the branches and fills
 * the views with series items. updateLayout then works from the outside in: border, titles,
 * padding, legend, and finally the views side by side or stacked. paint and hitTest rely on the
 * rectangle it stored, so both need a layout before them.
 */
#include "chart2ditem_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartborder.h"
#include "chartfilldrawhelper_p.h"
#include "charthitinfo.h"
#include "chartlegend.h"
#include "chartlegend_p.h"
#include "chartlegenditem_p.h"
#include "chartpainter_p.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "chartseriesitem_p.h"
#include "charttheme_p.h"
#include "charttitle.h"
#include "charttitle_p.h"
#include "charttitleitem_p.h"
#include "chartview.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtGui/QPainter>

Chart2DItem::Chart2DItem(Chart *chart) : GraphicsItem(chart), m_chart(chart) { }

// The order follows the data: a view item must exist before its series items can hang below it,
// and the legend item must exist before the series add their entries to it.
void Chart2DItem::createItems()
{
    m_titlesItem = new GraphicsItem(this);
    m_legendItem = ChartLegendPrivate::get(m_chart->legend())->createLegendItem(this);
    m_viewsItem = new GraphicsItem(this);

    const QList<ChartView *> views = m_chart->views();
    const QList<ChartSeries *> allSeries = m_chart->series();
    for (ChartView *view : views) {
        ChartViewItem *viewItem = ChartViewPrivate::get(view)->createViewItem(m_viewsItem);
        // A view may produce no item, as the base ChartViewPrivate does; its series are then
        // skipped too and get no legend entries.
        if (!viewItem)
            continue;
        viewItem->createItems();
        for (ChartSeries *series : allSeries) {
            if (!series->isVisible() || series->view() != view)
                continue;
            ChartSeriesItem *item =
                ChartSeriesPrivate::get(series)->createSeriesItem(series->data(), viewItem);
            if (!item)
                continue;
            item->createPointItems();
            if (m_legendItem)
                item->addLegendEntries(m_legendItem);
        }
        // Has to follow the loop, since the view finds its series by walking the items just
        // created.
        viewItem->updateRanges();
    }

    for (ChartTitle *title : m_chart->titles())
        ChartTitlePrivate::get(title)->createTitleItem(m_titlesItem);
}

void Chart2DItem::updateLayout(const QRect &rect)
{
    m_rect = rect;
    QRect r = rect;
    if (m_chart->isBorderVisible()) {
        const int t = m_chart->borderThickness();
        r.adjust(t, t, -t, -t);
    }
    // Titles are laid out while r still touches the inner edge of the border; the legend and the
    // views get r after the 10 pixel inset below.
    for (GraphicsItem *item : m_titlesItem->childItems()) {
        if (auto *title = qobject_cast<ChartTitleItem *>(item))
            title->calcLayout(r, r);
    }
    r.adjust(10, 10, -10, -10);
    if (m_legendItem)
        m_legendItem->updateLayout(r);

    const int n = m_viewsItem ? m_viewsItem->childCount() : 0;
    if (n == 0)
        return;
    const int s = m_chart->areasSpacing();
    const Qt::Orientation o = m_chart->areasOrientation();
    // Space left once the gaps are taken out. With three views, a spacing of 10 and a width of
    // 620, space is 600 and size 200, so the views start at offsets 0, 210 and 420. The remainder
    // of the division stays unused.
    const int space = (o == Qt::Horizontal ? r.width() : r.height()) - s * (n - 1);
    const int size = space / n;
    layoutViewItems(r, s, size, o, -1);

    // The first layout lets each stacked view find its own axis extent. The second gives all of
    // them the largest, for example 48 when they report 30, 48 and 41. An extent of -1 means no
    // view has axis items, and the second layout is skipped.
    if (o == Qt::Vertical && n > 1) {
        int extent = -1;
        for (GraphicsItem *item : m_viewsItem->childItems()) {
            if (auto *viewItem = qobject_cast<ChartViewItem *>(item))
                extent = qMax(extent, viewItem->maxAxisExtent());
        }
        if (extent != -1)
            layoutViewItems(r, s, size, o, extent);
    }
}

void Chart2DItem::layoutViewItems(const QRect &r, int spacing, int size, Qt::Orientation o,
                                  int axisExtent)
{
    int offset = 0;
    for (GraphicsItem *item : m_viewsItem->childItems()) {
        auto *viewItem = qobject_cast<ChartViewItem *>(item);
        if (!viewItem)
            continue;
        QRect rect;
        if (o == Qt::Horizontal)
            rect = QRect(QPoint(r.left() + offset, r.top()), QPoint(r.left() + offset + size, r.bottom()));
        else
            rect = QRect(QPoint(r.left(), r.top() + offset), QPoint(r.right(), r.top() + offset + size));
        // updateLayout takes the rectangle by non-const reference and may change it, so each view
        // gets its own local; the next offset comes from spacing and size instead.
        viewItem->updateLayout(rect, axisExtent);
        offset += spacing + size;
    }
}

void Chart2DItem::paint(QPainter *painter)
{
    ChartPainter *cp = ChartPainter::painter();
    const int rounded = m_chart->borderRounded();
    const bool transparent = m_chart->transparentBackground();
    if (!transparent) {
        const QBrush brush = m_chart->backgroundBrush();
        // A brush set on the chart wins; the theme's fill is used just when the brush has no
        // style.
        if (brush.style() != Qt::NoBrush) {
            cp->fillRect(painter, QRectF(m_rect), brush, rounded, rounded);
        } else if (ChartTheme *theme = chartTheme(m_chart)) {
            theme->frameTheme()->fill->fillRect(painter, QRectF(m_rect), rounded, rounded);
        }
        const int t = m_chart->borderThickness();
        if (m_chart->isBorderVisible() && t > 0) {
            if (rounded < 1) {
                cp->drawBorder(painter, QRectF(m_rect.adjusted(0, 0, -1, -1)), m_chart->borderColor(),
                               t, 0, 0);
            } else {
                const QPainter::RenderHints hints = painter->renderHints();
                painter->setRenderHint(QPainter::Antialiasing, true);
                cp->drawBorder(painter, QRectF(m_rect), m_chart->borderColor(), t, rounded, rounded);
                // setRenderHints with true can switch hints on but not off, so Antialiasing is
                // cleared first and returns only if the saved hints had it.
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setRenderHints(hints, true);
            }
        }
    }
    if (m_viewsItem)
        m_viewsItem->paint(painter);
    if (m_legendItem)
        m_legendItem->paint(painter);
    if (m_titlesItem)
        m_titlesItem->paint(painter);
}

// The return value is true on every path; the outcome is in m_hitInfo. Outside the chart it is
// HitNone, and a point that no branch claims becomes HitChartArea. hit must not be null.
bool Chart2DItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!m_rect.contains(point)) {
        hit->m_hitInfo = ChartHitInfo::HitNone;
        return true;
    }
    if (m_viewsItem && m_viewsItem->hitTest(point, hit, flags))
        return true;
    if (m_legendItem && m_legendItem->hitTest(point, hit, flags))
        return true;
    if (m_titlesItem && m_titlesItem->hitTest(point, hit, flags))
        return true;
    hit->m_hitInfo = ChartHitInfo::HitChartArea;
    return true;
}

ChartViewItem *Chart2DItem::viewItemAt(const QPoint &point) const
{
    if (!m_viewsItem)
        return nullptr;
    for (GraphicsItem *item : m_viewsItem->childItems()) {
        auto *viewItem = qobject_cast<ChartViewItem *>(item);
        if (viewItem && viewItem->rect().contains(point))
            return viewItem;
    }
    return nullptr;
}
