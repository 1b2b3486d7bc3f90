// Not part of the public API; may change without notice.
#ifndef CHARTOPENHIGHLOWCLOSESERIES_P_H
#define CHARTOPENHIGHLOWCLOSESERIES_P_H

#include "chartdatapoint.h"
#include "chartmodelcontroller_p.h"
#include "chartopenhighlowcloseseries.h"
#include "chartseries2d_p.h"

// Holds the state that bars and candles share; the candle class overrides createSeriesItem alone,
// so a setting added here reaches both kinds.
class ORVANE_CHART_AUTOTEST_EXPORT ChartOpenHighLowCloseSeriesPrivate : public ChartSeries2DPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void adjustSideMargin(ChartAxis *axis, double minValue, double maxValue, double &sideMargin) override;

    // The items read it through drawnThickness(), so a value outside 0 to 100000 is clamped when
    // drawn, not here.
    int lineThickness = 2;
    // A default QColor is invalid, which leaves the choice to the chart's palette; the same goes
    // for the up colour.
    QColor customDownColor;
    QColor customUpColor;
    // Null until first use.
    ChartModelController *modelController = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartCandleStickSeriesPrivate : public ChartOpenHighLowCloseSeriesPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPriceModelControllerPrivate : public ChartRecordModelControllerPrivate
{
    Q_OBJECT
public:
    ChartDataPoint makePoint(int i, const QModelIndex &xIndex, const QModelIndex &yIndex) const override;
};

#endif // CHARTOPENHIGHLOWCLOSESERIES_P_H
