// Not part of the public API; may change without notice.
#ifndef CHARTSERIES2D_P_H
#define CHARTSERIES2D_P_H

#include "chartseries2d.h"
#include "chartseries_p.h"

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeries2DPrivate : public ChartSeriesPrivate
{
public:
    ChartSeries2DPrivate();
    ~ChartSeries2DPrivate() override;

    ChartView *createView(QObject *parent) override;
    bool isCompatibleView(ChartView *view) const override;
    // What one unit of a width or size left at its default stands for on the
    // argument axis: a category or a number, but on a date-time scale the
    // smallest spacing of the arguments (a day for a single one), where a
    // millisecond would draw nothing.
    double defaultArgumentUnit() const;

    bool secondaryAxisX = false;
    bool secondaryAxisY = false;
    ChartDataTablePrivate *table;
    ChartSeries2D::ScaleType xScaleType = ChartSeries2D::ScaleQualitative;
    ChartSeries2D::ScaleType yScaleType = ChartSeries2D::ScaleNumerical;
};

#endif // CHARTSERIES2D_P_H
