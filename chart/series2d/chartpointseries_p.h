// Not part of the public API; may change without notice.
#ifndef CHARTPOINTSERIES_P_H
#define CHARTPOINTSERIES_P_H

#include "chartpointseries.h"
#include "chartseries2d_p.h"
#include "chartserieslabel_p.h"

class ChartModelControllerPrivate;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPointSeriesPrivate : public ChartSeries2DPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    // The binding of the kind's values to model cells.
    virtual ChartModelControllerPrivate *createModelControllerPrivate();

    ChartMarker *marker = nullptr;
    ChartModelController *modelController = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPointSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;
    int angle = 45;
};

#endif // CHARTPOINTSERIES_P_H
