// Base of the items that show one view of the chart.
//
// Not part of the public API; may change without notice.
#ifndef CHARTVIEWITEM_P_H
#define CHARTVIEWITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>

class ChartView;

class ORVANE_CHART_AUTOTEST_EXPORT ChartViewItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartViewItem(ChartView *view, QObject *parent);

    virtual int maxAxisExtent();
    virtual void updateLayout(QRect &rect, int axisExtent);
    virtual void updateRanges();
    virtual void createItems();
    virtual void updateSeriesLayout();

    ChartView *view() const { return m_view; }
    const QRect &rect() const { return m_rect; }
    GraphicsItem *labelsItem() const { return m_labelsItem; }
    GraphicsItem *seriesItem() const { return m_seriesItem; }
    GraphicsItem *titlesItem() const { return m_titlesItem; }

    // Hooks of the plot area: the layers drawn behind (front false) and in
    // front of the series, and panning of the zoomed axes.
    enum PlotLayer { LayerBehindSeries = 0, LayerInFrontOfSeries = 1 };
    virtual void paintPlotLayer(QPainter *painter, const QRect &plotRect, PlotLayer layer);
    virtual bool isAnyAxisZoomed() const;
    virtual void panAxes(int dx, int dy);

    // Places the point labels of the view so that they cover neither a
    // marker nor a label placed before them.
    void arrangeLabels();
    static void layoutTitleItems(const QRect &rect, GraphicsItem *titlesItem);

protected:
    ChartView *m_view;
    QRect m_rect;
    GraphicsItem *m_labelsItem = nullptr;
    GraphicsItem *m_seriesItem = nullptr;
    GraphicsItem *m_titlesItem = nullptr;
};

#endif // CHARTVIEWITEM_P_H
