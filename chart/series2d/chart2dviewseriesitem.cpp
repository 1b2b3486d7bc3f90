#include "chart2dviewseriesitem_p.h"
#include "chart2dviewitem_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartseriespointitem_p.h"

#include <algorithm>
#include <cmath>

Chart2DViewSeriesItem::Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem,
                                             bool sorted)
    : ChartSeriesItem(data, viewItem), m_sorted(sorted)
{
}

bool Chart2DViewSeriesItem::createCompactPoints()
{
    m_compactPoints.clear();
    m_compact = false;
    if (!m_data)
        return false;
    const int n = m_data->count();
    m_compactPoints.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Read without making the table's points: a bound model's points
        // are made only when asked for.
        double x = 0, y = 0;
        int values = 0;
        m_data->values(i, &x, &y, &values);
        if (values == 4) {
            m_compactPoints.clear();
            m_compactPoints.shrink_to_fit();
            return false;
        }
        m_compactPoints.push_back({ x, y, i });
    }
    // An empty container keeps pointsItem() valid for everything that asks.
    m_pointsItem = new GraphicsItem(this);
    m_labelsItem = m_viewItem ? m_viewItem->labelsItem() : nullptr;
    m_compact = true;
    return true;
}

void Chart2DViewSeriesItem::readCompactArguments()
{
    if (!m_compact)
        return;
    for (CompactPoint &p : m_compactPoints)
        p.x = m_data->at(p.index)->valueX();
}

namespace {

// Ascending arguments, points without one (NaN) after all others: sorting
// needs a strict order, and both point storages must agree on it.
bool argumentBefore(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

} // namespace

void Chart2DViewSeriesItem::sortPointItems()
{
    if (m_compact) {
        if (!m_sorted)
            return;
        auto less = [](const CompactPoint &a, const CompactPoint &b) {
            return argumentBefore(a.x, b.x);
        };
        // Most long series arrive in argument order already.
        if (!std::is_sorted(m_compactPoints.begin(), m_compactPoints.end(), less))
            std::stable_sort(m_compactPoints.begin(), m_compactPoints.end(), less);
        return;
    }
    if (!m_sorted || !m_pointsItem)
        return;
    m_pointsItem->sortChildItems([](GraphicsItem *a, GraphicsItem *b) {
        const ChartDataPoint *pa = static_cast<ChartSeriesPointItem *>(a)->point();
        const ChartDataPoint *pb = static_cast<ChartSeriesPointItem *>(b)->point();
        return argumentBefore(pa ? pa->valueX() : qQNaN(), pb ? pb->valueX() : qQNaN());
    });
}

Chart2DViewItem *Chart2DViewSeriesItem::view2DItem() const
{
    return qobject_cast<Chart2DViewItem *>(m_viewItem);
}

QPointF Chart2DViewSeriesItem::valueToScreen(double x, double y) const
{
    Chart2DViewItem *item = view2DItem();
    return item ? item->valueToScreen(this, x, y) : QPointF();
}
