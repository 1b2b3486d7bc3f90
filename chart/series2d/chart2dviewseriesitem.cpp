#include "chart2dviewseriesitem_p.h"
#include "chart2dviewitem_p.h"
#include "chartdatapoint.h"
#include "chartseriespointitem_p.h"

Chart2DViewSeriesItem::Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem,
                                             bool sorted)
    : ChartSeriesItem(data, viewItem), m_sorted(sorted)
{
}

void Chart2DViewSeriesItem::sortPointItems()
{
    if (!m_sorted || !m_pointsItem)
        return;
    m_pointsItem->sortChildItems([](GraphicsItem *a, GraphicsItem *b) {
        const ChartDataPoint *pa = static_cast<ChartSeriesPointItem *>(a)->point();
        const ChartDataPoint *pb = static_cast<ChartSeriesPointItem *>(b)->point();
        return pa && pb && pa->valueX() < pb->valueX();
    });
}

void Chart2DViewSeriesItem::prepareRanges() { }

Chart2DViewItem *Chart2DViewSeriesItem::view2DItem() const
{
    return qobject_cast<Chart2DViewItem *>(m_viewItem);
}

QPointF Chart2DViewSeriesItem::valueToScreen(double x, double y) const
{
    Chart2DViewItem *item = view2DItem();
    return item ? item->valueToScreen(this, x, y) : QPointF();
}
