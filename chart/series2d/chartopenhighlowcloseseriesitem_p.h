// Items of the open-high-low-close and candlestick series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTOPENHIGHLOWCLOSESERIESITEM_P_H
#define CHARTOPENHIGHLOWCLOSESERIESITEM_P_H

#include "chart2dviewseriesitem_p.h"
#include "chartseriespointitem_p.h"

class ChartOpenHighLowCloseSeries;

class ORVANE_CHART_AUTOTEST_EXPORT ChartHighLowSeriesItem : public Chart2DViewSeriesItem
{
    Q_OBJECT
public:
    ChartHighLowSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartOpenHighLowCloseSeries *priceSeries() const;
    // The half width of the bars, in pixels (w of the shapes); at least 4, even.
    int barWidth() const;
    // Whether the points stand at their arguments (on a numerical or
    // date-time argument axis) rather than at their places in the series.
    bool placesByArgument() const;
    // The smallest distance between two neighbouring distinct arguments of
    // a table; 0 when there is none.
    static double smallestSpacing(const ChartDataTablePrivate *table);
    void updateDisplayValues() override;

private:
    // The argument span a bar is made for: one unit, or on the scales that
    // place points at their arguments the smallest spacing between them.
    double m_unitSpan = 1.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartCandleStickSeriesItem : public ChartHighLowSeriesItem
{
    Q_OBJECT
public:
    using ChartHighLowSeriesItem::ChartHighLowSeriesItem;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartHighLowSeriesPointItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    // position: the point's place in its series, its argument on a
    // qualitative axis.
    ChartHighLowSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent, int position);

    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    QRectF rect() const override;

    ChartHighLowSeriesItem *priceItem() const;
    int position() const { return m_position; }
    // Closes no lower than the previous point's (or no previous point).
    bool isRising() const;
    QColor priceColor() const;
    // The screen points of low, high, open and close at the point's argument
    // (its place in the series on a qualitative axis).
    bool pricePoints(QPointF &low, QPointF &high, QPointF &open, QPointF &close) const;

protected:
    int m_position;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartCandleStickSeriesPointItem : public ChartHighLowSeriesPointItem
{
    Q_OBJECT
public:
    using ChartHighLowSeriesPointItem::ChartHighLowSeriesPointItem;
    void paint(QPainter *painter) override;
    QRectF rect() const override;
    // The candle's body, and whether it is drawn hollow.
    QRectF body(bool *hollow) const;
};

#endif // CHARTOPENHIGHLOWCLOSESERIESITEM_P_H
