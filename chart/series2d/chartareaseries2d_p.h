// Not part of the public API; may change without notice.
#ifndef CHARTAREASERIES2D_P_H
#define CHARTAREASERIES2D_P_H

#include "chartareaseries2d.h"
#include "chartpointseries_p.h"

class ORVANE_CHART_AUTOTEST_EXPORT ChartAreaSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    int transparency = 135;
    // Children of the series.
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fill = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedAreaSeries2DPrivate : public ChartAreaSeries2DPrivate
{
public:
    double stackHeight = 0.0;
};

#endif // CHARTAREASERIES2D_P_H
