#ifndef CHARTLINESERIES2D_H
#define CHARTLINESERIES2D_H

#include "chartpointseries.h"

class ChartLineSeries2DPrivate;
class ChartStepLineSeries2DPrivate;

// Points joined by straight segments; a NaN value leaves a gap.
class ORVANE_CHART_EXPORT ChartLineSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int thickness READ thickness WRITE setThickness)
public:
    ChartLineSeries2D();
    ~ChartLineSeries2D() override;

    int thickness() const;
    void setThickness(int thickness);
    Qt::PenStyle dashStyle() const;
    void setDashStyle(Qt::PenStyle style);

protected:
    ChartLineSeries2D(ChartLineSeries2DPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartLineSeries2D)
    Q_DISABLE_COPY_MOVE(ChartLineSeries2D)
};

// Points joined by a smooth curve through them.
class ORVANE_CHART_EXPORT ChartSplineSeries2D : public ChartLineSeries2D
{
    Q_OBJECT
public:
    ChartSplineSeries2D();
    ~ChartSplineSeries2D() override;

private:
    Q_DISABLE_COPY_MOVE(ChartSplineSeries2D)
};

// Points joined by a horizontal and a vertical step.
class ORVANE_CHART_EXPORT ChartStepLineSeries2D : public ChartLineSeries2D
{
    Q_OBJECT
public:
    ChartStepLineSeries2D();
    ~ChartStepLineSeries2D() override;

    // Up or down first, then across.
    bool invertedStep() const;
    void setInvertedStep(bool inverted);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartStepLineSeries2D)
    Q_DISABLE_COPY_MOVE(ChartStepLineSeries2D)
};

#endif // CHARTLINESERIES2D_H
