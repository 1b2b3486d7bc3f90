// Not part of the public API; may change without notice.
#ifndef CHARTLINESERIES2D_P_H
#define CHARTLINESERIES2D_P_H

#include "chartlineseries2d.h"
#include "chartpointseries_p.h"

class ChartLineDrawHelper;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLineSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    // A child of the series.
    ChartLineDrawHelper *line = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStepLineSeries2DPrivate : public ChartLineSeries2DPrivate
{
public:
    bool invertedStep = false;
};

#endif // CHARTLINESERIES2D_P_H
