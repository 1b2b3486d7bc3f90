#ifndef CHARTPOLARVIEW2D_H
#define CHARTPOLARVIEW2D_H

#include "chartaxis.h"
#include "chartview.h"

class ChartPolarView2D;
class ChartPolarView2DPrivate;
class ChartPolarAxisXPrivate;
class ChartPolarAxisYPrivate;

// The circular argument axis of a polar view; values grow clockwise.
class ORVANE_CHART_EXPORT ChartPolarAxisX : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartPolarAxisX(ChartPolarView2D *view);
    ~ChartPolarAxisX() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double min, double max) const override;
    ChartAxis *perpendecularAxis() const override;
};

// The radial value axis of a polar view, drawn along the upper radius.
class ORVANE_CHART_EXPORT ChartPolarAxisY : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartPolarAxisY(ChartPolarView2D *view);
    ~ChartPolarAxisY() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double min, double max) const override;
    ChartAxis *perpendecularAxis() const override;
};

// The diagram of polar (radar) series.
class ORVANE_CHART_EXPORT ChartPolarView2D : public ChartView
{
    Q_OBJECT
public:
    enum Type { Circle = 0, Polygon = 1 };
    Q_ENUM(Type)

    explicit ChartPolarView2D(QObject *parent = nullptr);
    ~ChartPolarView2D() override;

    ChartAxis *axisX() const;
    ChartAxis *axisY() const;
    Type type() const;
    void setType(Type type);
    // Where the smallest argument sits, in degrees clockwise from 12 o'clock.
    int startAngle() const;
    void setStartAngle(int angle);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartPolarView2D)
    Q_DISABLE_COPY_MOVE(ChartPolarView2D)
};

#endif // CHARTPOLARVIEW2D_H
