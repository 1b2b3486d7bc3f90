#ifndef CHARTAREASERIES2D_H
#define CHARTAREASERIES2D_H

#include "chartpointseries.h"

class ChartAreaSeries2DPrivate;
class ChartBorder;
class ChartFillDrawHelper;
class ChartStackedAreaSeries2DPrivate;

// The region between the line of the points and the zero line (or the value
// axis minimum), filled.
class ORVANE_CHART_EXPORT ChartAreaSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int thickness READ thickness WRITE setThickness)
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
public:
    ChartAreaSeries2D();
    ~ChartAreaSeries2D() override;

    // The outline's thickness; shows at the next repaint.
    int thickness() const;
    void setThickness(int thickness);
    int transparency() const;
    void setTransparency(int transparency);
    // The series' own objects, for colours and styles.
    ChartBorder *border() const;
    ChartFillDrawHelper *fillHelper() const;

protected:
    ChartAreaSeries2D(ChartAreaSeries2DPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartAreaSeries2D)
    Q_DISABLE_COPY_MOVE(ChartAreaSeries2D)
};

// An area under a smooth curve.
class ORVANE_CHART_EXPORT ChartSplineAreaSeries2D : public ChartAreaSeries2D
{
    Q_OBJECT
public:
    ChartSplineAreaSeries2D();
    ~ChartSplineAreaSeries2D() override;

private:
    Q_DISABLE_COPY_MOVE(ChartSplineAreaSeries2D)
};

// The areas of all stacked area series of a view piled on each other.
class ORVANE_CHART_EXPORT ChartStackedAreaSeries2D : public ChartAreaSeries2D
{
    Q_OBJECT
public:
    ChartStackedAreaSeries2D();
    ~ChartStackedAreaSeries2D() override;

    // 0 piles the values as they are; otherwise every pile is scaled to it.
    double stackHeight() const;
    void setStackHeight(double height);

protected:
    ChartStackedAreaSeries2D(ChartStackedAreaSeries2DPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartStackedAreaSeries2D)
    Q_DISABLE_COPY_MOVE(ChartStackedAreaSeries2D)
};

// Stacked areas with smooth edges.
class ORVANE_CHART_EXPORT ChartStackedSplineAreaSeries2D : public ChartStackedAreaSeries2D
{
    Q_OBJECT
public:
    ChartStackedSplineAreaSeries2D();
    ~ChartStackedSplineAreaSeries2D() override;

private:
    Q_DISABLE_COPY_MOVE(ChartStackedSplineAreaSeries2D)
};

#endif // CHARTAREASERIES2D_H
