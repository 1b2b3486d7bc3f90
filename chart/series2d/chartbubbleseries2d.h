#ifndef CHARTBUBBLESERIES2D_H
#define CHARTBUBBLESERIES2D_H

#include "chartpointseries.h"

class ChartBubbleSeries2DPrivate;
class ChartBubbleSeriesLabelPrivate;

// Labels centred on their bubble, showing the size value by default.
class ORVANE_CHART_EXPORT ChartBubbleSeriesLabel : public ChartSeriesLabel
{
public:
    explicit ChartBubbleSeriesLabel(QObject *parent = nullptr);
    ~ChartBubbleSeriesLabel() override;
};

// A bubble at every point, sized by the point's second value (Y1) between a
// minimum and a maximum size in argument-axis units. Sizes left at their
// defaults count, on a date-time scale, in the smallest spacing of the
// arguments (a day for a single date), so that the bubbles show whatever
// the dates' step; sizes set stay in milliseconds there.
class ORVANE_CHART_EXPORT ChartBubbleSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(double minSize READ minSize WRITE setMinSize)
    Q_PROPERTY(double maxSize READ maxSize WRITE setMaxSize)
public:
    ChartBubbleSeries2D();
    ~ChartBubbleSeries2D() override;

    ChartBubbleSeriesLabel *label() const;
    int transparency() const;
    void setTransparency(int transparency);
    double minSize() const;
    void setMinSize(double size);
    double maxSize() const;
    void setMaxSize(double size);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartBubbleSeries2D)
    Q_DISABLE_COPY_MOVE(ChartBubbleSeries2D)
};

#endif // CHARTBUBBLESERIES2D_H
