// Root of the chart's item tree.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DITEM_P_H
#define CHART2DITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>

class Chart;
class ChartLegendItem;
class ChartViewItem;

// The item pointers are null until createItems runs. It makes new branches on each call without
// dropping earlier ones, so call it once per item.
class ORVANE_CHART_AUTOTEST_EXPORT Chart2DItem : public GraphicsItem
{
    Q_OBJECT
public:
    explicit Chart2DItem(Chart *chart);

    void createItems();
    void updateLayout(const QRect &rect);
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    ChartViewItem *viewItemAt(const QPoint &point) const;

    Chart *chart() const { return m_chart; }
    const QRect &rect() const { return m_rect; }
    ChartLegendItem *legendItem() const { return m_legendItem; }
    GraphicsItem *titlesItem() const { return m_titlesItem; }
    GraphicsItem *viewsItem() const { return m_viewsItem; }

private:
    // size runs along o, and each view starts spacing + size after the one before. An axisExtent
    // of -1 leaves every view to its own extent.
    void layoutViewItems(const QRect &r, int spacing, int size, Qt::Orientation o, int axisExtent);

    Chart *m_chart;
    // Null until the first updateLayout, so hitTest answers HitNone for any point before it.
    QRect m_rect;
    ChartLegendItem *m_legendItem = nullptr;
    GraphicsItem *m_titlesItem = nullptr;
    GraphicsItem *m_viewsItem = nullptr;
};

#endif // CHART2DITEM_P_H
