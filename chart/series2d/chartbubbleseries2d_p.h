// Not part of the public API; may change without notice.
#ifndef CHARTBUBBLESERIES2D_P_H
#define CHARTBUBBLESERIES2D_P_H

#include "chartbubbleseries2d.h"
#include "chartdatapoint.h"
#include "chartmodelcontroller_p.h"
#include "chartpointseries_p.h"

class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartBubbleSeries2DPrivate();

    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                          double &sideMargin) override;
    int labelValueIndex() const override;
    ChartModelControllerPrivate *createModelControllerPrivate() override;

    int transparency = 175;
    double minSize = 1.5;
    double maxSize = 3.5;
    // The application set a size: the sizes stay in argument units.
    bool sizesSet = false;
    // The argument span of a size of 1.
    double sizeUnit() const { return sizesSet ? 1.0 : defaultArgumentUnit(); }
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;
};

// The X and Y cells place the bubble; the cell after the Y cell sizes it.
class ORVANE_CHART_AUTOTEST_EXPORT ChartBubbleModelControllerPrivate : public ChartRecordModelControllerPrivate
{
    Q_OBJECT
public:
    ChartDataPoint makePoint(int i, const QModelIndex &xIndex, const QModelIndex &yIndex) const override;
};

#endif // CHARTBUBBLESERIES2D_P_H
