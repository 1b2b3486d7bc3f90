/*
 * Supplies the default behaviour of a view item: it creates and places the view's titles and has
 * the series items lay themselves out again. Axis extent, ranges, plot layers, zoom state and
 * panning are neutral stubs for subclasses to override. Layout reaches only title items that
 * already exist, so createItems has to run before updateLayout.
 */
#include "chartviewitem_p.h"
#include "charttitle.h"
#include "charttitle_p.h"
#include "charttitleitem_p.h"
#include "chartseriesitem_p.h"
#include "chartview.h"

ChartViewItem::ChartViewItem(ChartView *view, QObject *parent)
    : GraphicsItem(parent), m_view(view), m_titlesItem(new GraphicsItem(this))
{
}

int ChartViewItem::maxAxisExtent()
{
    return -1;
}

void ChartViewItem::updateLayout(QRect &rect, int axisExtent)
{
    Q_UNUSED(axisExtent);
    layoutTitleItems(rect, m_titlesItem);
    m_rect = rect;
    if (m_seriesItem)
        updateSeriesLayout();
}

void ChartViewItem::updateRanges() { }

void ChartViewItem::createItems()
{
    if (!m_view)
        return;
    for (ChartTitle *title : m_view->titles())
        ChartTitlePrivate::get(title)->createTitleItem(m_titlesItem);
}

void ChartViewItem::updateSeriesLayout()
{
    if (!m_seriesItem)
        return;
    for (GraphicsItem *item : m_seriesItem->childItems()) {
        if (auto *series = qobject_cast<ChartSeriesItem *>(item))
            series->updateLayout();
    }
}

void ChartViewItem::layoutTitleItems(const QRect &rect, GraphicsItem *titlesItem)
{
    if (!titlesItem)
        return;
    // A local copy is handed from title to title, so the caller's rectangle, which updateLayout
    // stores in m_rect, keeps its full size.
    QRect area = rect;
    for (GraphicsItem *item : titlesItem->childItems()) {
        if (auto *title = qobject_cast<ChartTitleItem *>(item))
            title->calcLayout(rect, area);
    }
}

void ChartViewItem::paintPlotLayer(QPainter *painter, const QRect &plotRect, PlotLayer layer)
{
    Q_UNUSED(painter);
    Q_UNUSED(plotRect);
    Q_UNUSED(layer);
}

bool ChartViewItem::isAnyAxisZoomed() const
{
    return false;
}

void ChartViewItem::panAxes(int dx, int dy)
{
    Q_UNUSED(dx);
    Q_UNUSED(dy);
}
