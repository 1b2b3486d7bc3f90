// Items of the bubble series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTBUBBLESERIESITEM_P_H
#define CHARTBUBBLESERIESITEM_P_H

#include "chartpointseriesitem_p.h"

class ChartBubbleSeries2D;

class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleSeriesItem : public ChartPointSeriesItem
{
    Q_OBJECT
public:
    ChartBubbleSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    void createPointItems() override;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paint(QPainter *painter) override;

    ChartBubbleSeries2D *bubbleSeries() const;
    double smallestY1() const { return m_minY1; }
    double largestY1() const { return m_maxY1; }
    // The size of a bubble of second value v, in argument units.
    double bubbleSize(double v) const;
    // The same in whole pixels of the argument axis.
    int bubblePixels(double v) const;

private:
    double m_minY1 = 0.0;
    double m_maxY1 = 0.0;
    double m_sizeUnit = 1.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleSeriesPointItem : public ChartPointSeriesPointItem
{
    Q_OBJECT
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;
    void paint(QPainter *painter) override;
    void updateLayout() override;
    QPointF anchorPoint() const override;
};

#endif // CHARTBUBBLESERIESITEM_P_H
