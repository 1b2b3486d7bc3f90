// Item of a series in a cartesian view.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWSERIESITEM_P_H
#define CHART2DVIEWSERIESITEM_P_H

#include "chartseriesitem_p.h"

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

    // A point kept without an item of its own: its argument, its display
    // value and its place in the data table.
    struct CompactPoint
    {
        double x;
        double value;
        int index;
    };
    // True when the points live in compactPoints() instead of point items.
    bool isCompact() const { return m_compact; }
    const std::vector<CompactPoint> &compactPoints() const { return m_compactPoints; }
    // Takes the arguments of the compact points from the table again, after
    // an argument axis has given the points new ones.
    void readCompactArguments();

protected:
    // Keeps the points compactly and creates no point items; for series whose
    // points need no item (no labels, markers or legend entries of points).
    // False, with nothing done, for points with more values than a line shows.
    bool createCompactPoints();

    std::vector<CompactPoint> m_compactPoints;
    bool m_compact = false;

private:
    ChartAxisItem *m_axisX = nullptr;
    ChartAxisItem *m_axisY = nullptr;
    bool m_sorted;
};

#endif // CHART2DVIEWSERIESITEM_P_H
