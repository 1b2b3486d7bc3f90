// Not part of the public API; may change without notice.
#ifndef CHARTBARSERIES2D_P_H
#define CHARTBARSERIES2D_P_H

#include "chartbarseries2d.h"
#include "chartmodelcontroller_p.h"
#include "chartseries2d_p.h"
#include "chartserieslabel_p.h"
#include "chartdatapoint.h"

class ChartBorder;
class ChartFillDrawHelper;

class ORVANE_CHART_AUTOTEST_EXPORT ChartBarSeries2DPrivate : public ChartSeries2DPrivate
{
public:
    ChartBarSeries2DPrivate();

    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                          double &sideMargin) override;
    int defaultShadowAngle() const override;

    ChartModelController *modelController = nullptr;
    ChartFillDrawHelper *fill = nullptr;
    ChartBorder *border = nullptr;
    bool sideBySide = true;
    double width = 0.6;
    // The application set the width: it stays in argument units.
    bool widthSet = false;
    // The width of a group of bars in argument units.
    double groupWidth() const { return widthSet ? width : width * defaultArgumentUnit(); }
    int distanceFixed = 1;
    int transparency = 255;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedBarSeries2DPrivate : public ChartBarSeries2DPrivate
{
public:
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    double stackHeight = 0.0;
    int stackGroup = 0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBarSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;

    int position = ChartBarSeriesLabel::ChartBarLabelTop;
};

// The X cell of a data item gives the bar's value, the Y cell its argument label.
class ORVANE_CHART_AUTOTEST_EXPORT ChartBarModelControllerPrivate : public ChartRecordModelControllerPrivate
{
    Q_OBJECT
public:
    ChartDataPoint makePoint(int i, const QModelIndex &xIndex, const QModelIndex &yIndex) const override;
};

#endif // CHARTBARSERIES2D_P_H
