// Item of a series in a cartesian view.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWSERIESITEM_P_H
#define CHART2DVIEWSERIESITEM_P_H

#include "chartseriesitem_p.h"

class ChartAxisItem;
class Chart2DViewItem;

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DViewSeriesItem : public ChartSeriesItem
{
    Q_OBJECT
public:
    Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sorted);

    virtual void sortPointItems();
    virtual void prepareRanges();

    ChartAxisItem *axisXItem() const { return m_axisX; }
    ChartAxisItem *axisYItem() const { return m_axisY; }
    void setAxisXItem(ChartAxisItem *item) { m_axisX = item; }
    void setAxisYItem(ChartAxisItem *item) { m_axisY = item; }
    Chart2DViewItem *view2DItem() const;
    QPointF valueToScreen(double x, double y) const;

private:
    ChartAxisItem *m_axisX = nullptr;
    ChartAxisItem *m_axisY = nullptr;
    bool m_sorted;
};

#endif // CHART2DVIEWSERIESITEM_P_H
