// Item of a series in a cartesian view.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWSERIESITEM_P_H
#define CHART2DVIEWSERIESITEM_P_H

#include "chartseriesitem_p.h"

#include <cmath>
#include <vector>

class ChartAxisItem;
class Chart2DViewItem;

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DViewSeriesItem : public ChartSeriesItem
{
    Q_OBJECT
public:
    Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sorted);

    void sortPointItems() override;

    ChartAxisItem *axisXItem() const { return m_axisX; }
    ChartAxisItem *axisYItem() const { return m_axisY; }
    void setAxisXItem(ChartAxisItem *item) { m_axisX = item; }
    void setAxisYItem(ChartAxisItem *item) { m_axisY = item; }
    Chart2DViewItem *view2DItem() const;
    QPointF valueToScreen(double x, double y) const;

    // A point kept without an item of its own: its argument and its display
    // value.
    struct CompactPoint
    {
        double x;
        double value;
    };
    // True when the points live in compactPoints() instead of point items.
    bool isCompact() const { return m_compact; }
    const std::vector<CompactPoint> &compactPoints() const { return m_compactPoints; }
    // The place in the data table of compact point i.
    int compactIndex(int i) const
    {
        return m_compactIndex.empty() ? i : m_compactIndex[size_t(i)];
    }
    // Takes the arguments of the compact points from the table again, after
    // an argument axis has given the points new ones.
    void readCompactArguments();
    // The smallest and largest finite values taken, in the order taken (the
    // axes find their automatic ranges with it too).
    struct Extent
    {
        double lo = 0.0;
        double hi = 0.0;
        bool found = false;
        void take(double v)
        {
            // An infinite value has no place on an axis: skipped like a gap.
            if (!std::isfinite(v))
                return;
            if (!found) {
                lo = hi = v;
                found = true;
            } else {
                lo = qMin(lo, v);
                hi = qMax(hi, v);
            }
        }
        // As taking the other's points after these would.
        void merge(const Extent &other)
        {
            if (!other.found)
                return;
            if (!found) {
                *this = other;
            } else {
                lo = qMin(lo, other.lo);
                hi = qMax(hi, other.hi);
            }
        }
    };
    const Extent &compactExtent(bool values) const;

protected:
    // Keeps the points compactly and creates no point items; for series whose
    // points need no item (no labels, markers or legend entries of points).
    // False, with nothing done, for points with more values than a line shows.
    bool createCompactPoints();

    std::vector<CompactPoint> m_compactPoints;
    // The table places of the compact points, kept only once sorting has
    // moved them: a million points in table order need none.
    std::vector<int> m_compactIndex;
    bool m_compact = false;
    // Found while the compact points are made: a million points are not
    // walked again for each axis and for the order check.
    bool m_compactInOrder = false;
    mutable bool m_extentsKnown = false;
    mutable Extent m_argumentExtent;
    mutable Extent m_valueExtent;

private:
    ChartAxisItem *m_axisX = nullptr;
    ChartAxisItem *m_axisY = nullptr;
    bool m_sorted;
};

#endif // CHART2DVIEWSERIESITEM_P_H
