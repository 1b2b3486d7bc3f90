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

namespace {

// Ascending arguments, points without one (NaN) after all others: sorting
// needs a strict order, and both point storages must agree on it.
bool argumentBefore(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

} // namespace

bool Chart2DViewSeriesItem::createCompactPoints()
{
    m_compactPoints.clear();
    m_compactIndex.clear();
    m_compact = false;
    m_extentsKnown = false;
    if (!m_data)
        return false;
    const int n = m_data->count();
    m_compactPoints.reserve(size_t(n));
    Extent arguments, values;
    bool inOrder = true;
    double previousX = 0;
    for (int i = 0; i < n; ++i) {
        // Read without making the table's points: a bound model's points
        // are made only when asked for.
        double x = 0, y = 0;
        int count = 0;
        m_data->values(i, &x, &y, &count);
        if (count == 4) {
            m_compactPoints.clear();
            m_compactPoints.shrink_to_fit();
            return false;
        }
        m_compactPoints.push_back({ x, y });
        arguments.take(x);
        // A point without an argument stretches no range.
        if (std::isfinite(x))
            values.take(y);
        if (i > 0 && argumentBefore(x, previousX))
            inOrder = false;
        previousX = x;
    }
    m_argumentExtent = arguments;
    m_valueExtent = values;
    m_extentsKnown = true;
    m_compactInOrder = inOrder;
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
    for (size_t i = 0; i < m_compactPoints.size(); ++i)
        m_compactPoints[i].x = m_data->at(compactIndex(int(i)))->valueX();
    m_extentsKnown = false;
    m_compactInOrder = false;
}

const Chart2DViewSeriesItem::Extent &Chart2DViewSeriesItem::compactExtent(bool values) const
{
    if (!m_extentsKnown) {
        m_argumentExtent = Extent();
        m_valueExtent = Extent();
        for (const CompactPoint &p : m_compactPoints) {
            m_argumentExtent.take(p.x);
            if (std::isfinite(p.x))
                m_valueExtent.take(p.value);
        }
        m_extentsKnown = true;
    }
    return values ? m_valueExtent : m_argumentExtent;
}

void Chart2DViewSeriesItem::sortPointItems()
{
    if (m_compact) {
        if (!m_sorted)
            return;
        auto less = [](const CompactPoint &a, const CompactPoint &b) {
            return argumentBefore(a.x, b.x);
        };
        // Most long series arrive in argument order already.
        if (m_compactInOrder
            || std::is_sorted(m_compactPoints.begin(), m_compactPoints.end(), less)) {
            m_compactInOrder = true;
            return;
        }
        // Sorted with their table places, which are kept from now on.
        struct Placed
        {
            CompactPoint point;
            int index;
        };
        const size_t n = m_compactPoints.size();
        std::vector<Placed> placed(n);
        for (size_t i = 0; i < n; ++i)
            placed[i] = { m_compactPoints[i], compactIndex(int(i)) };
        std::stable_sort(placed.begin(), placed.end(), [&less](const Placed &a, const Placed &b) {
            return less(a.point, b.point);
        });
        m_compactIndex.resize(n);
        for (size_t i = 0; i < n; ++i) {
            m_compactPoints[i] = placed[i].point;
            m_compactIndex[i] = placed[i].index;
        }
        m_compactInOrder = true;
        // Ties between equal extremes (0 and -0) are taken in point order.
        m_extentsKnown = false;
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
