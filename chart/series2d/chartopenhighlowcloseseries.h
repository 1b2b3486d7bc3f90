#ifndef CHARTOPENHIGHLOWCLOSESERIES_H
#define CHARTOPENHIGHLOWCLOSESERIES_H

#include "chartseries2d.h"

class QAbstractItemModel;
class ChartModelController;
class ChartOpenHighLowCloseSeriesPrivate;

// Price points: a bar from low to high with ticks at the open (left) and
// the close (right). A point holds low in valueY(), high in valueY1(), open
// in valueY2() and close in valueY3(). On a qualitative argument axis each
// point stands at its place in the series; on a numerical or date-time one
// at its argument, and the bars are as wide as the closest two arguments
// leave room for.
class ORVANE_CHART_EXPORT ChartOpenHighLowCloseSeries : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartOpenHighLowCloseSeries();
    ~ChartOpenHighLowCloseSeries() override;

    int lineThickness() const;
    void setLineThickness(int lineThickness);
    QColor customUpColor() const;
    QColor customDownColor() const;
    // The custom colour, else the chart's palette colour 0 (up) or 1 (down).
    QColor upColor() const;
    QColor downColor() const;

    // Created on first use; a child of the series. The X cell gives the
    // argument (a text its label; a number, date or time read as the other
    // kinds read it), the Y cell and the three after it low, high, open and
    // close.
    ChartModelController *modelController();
    QAbstractItemModel *model();
    // The model stays the caller's; as ChartModelController::setModel (all
    // rows of an on-demand model are fetched; nullptr unbinds).
    void setModel(QAbstractItemModel *model);

protected:
    ChartOpenHighLowCloseSeries(ChartOpenHighLowCloseSeriesPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartOpenHighLowCloseSeries)
    Q_DISABLE_COPY_MOVE(ChartOpenHighLowCloseSeries)
};

// Price points as candles: a body between open and close, wicks to the high
// and the low.
class ORVANE_CHART_EXPORT ChartCandleStickSeries : public ChartOpenHighLowCloseSeries
{
    Q_OBJECT
public:
    ChartCandleStickSeries();
    ~ChartCandleStickSeries() override;

private:
    Q_DISABLE_COPY_MOVE(ChartCandleStickSeries)
};

#endif // CHARTOPENHIGHLOWCLOSESERIES_H
