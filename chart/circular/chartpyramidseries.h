/*
 * Declares the public side of pyramid and funnel charts: a common series base, a funnel base
 * derived from it, a 2D and a 3D series for each shape, a view class per kind and the label class
 * they share. Points, gaps and borders are handled in ChartPyramidSeries, the neck in
 * ChartFunnelSeries and depth in the 3D classes. Their state sits in ChartPyramidSeriesPrivate,
 * which the concrete constructors create and pass upwards.
 */
#ifndef CHARTPYRAMIDSERIES_H
#define CHARTPYRAMIDSERIES_H

#include "chartseries.h"
#include "chartserieslabel.h"
#include "chartview.h"

class ChartDataPoint;
// A declaration is enough here, since the class is used only by reference and through the
// private-access macro.
class ChartPyramidSeriesPrivate;

// Texts of the parts of a pyramid or funnel.
class ORVANE_CHART_EXPORT ChartPyramidSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(Position position READ position WRITE setPosition)
public:
    enum Position { Left = 0, Right = 1, Center = 2 };
    Q_ENUM(Position)

    explicit ChartPyramidSeriesLabel(QObject *parent = nullptr);
    ~ChartPyramidSeriesLabel() override;

    Position position() const;
    void setPosition(Position position);
    // True for Center only; Left and Right both count as outside.
    bool isInside() const;

private:
    Q_DISABLE_COPY_MOVE(ChartPyramidSeriesLabel)
};

// Common base of the pyramid kinds: one horizontal part per point, the
// smallest at the apex.
class ORVANE_CHART_EXPORT ChartPyramidSeries : public ChartSeries
{
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(int gapSize READ gapSize WRITE setGapSize)
public:
    ~ChartPyramidSeries() override;

    ChartDataTablePrivate *data() const override;

    // Requests an update on every call.
    ChartDataPoint *add(double value, const QString &label = QString());
    ChartDataPoint *at(int index) const;
    int count() const;
    void clear();
    // Hides the base class's label() to return the pyramid type, which gives access to the
    // position.
    ChartPyramidSeriesLabel *label() const;

    int transparency() const;
    void setTransparency(int transparency);
    int gapSize() const;
    void setGapSize(int gap);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    bool isBorderVisible() const;
    void setBorderVisible(bool visible);

protected:
    // Protected, so a series is created only through a subclass, which supplies a private object
    // with the right kind.
    ChartPyramidSeries(ChartPyramidSeriesPrivate &d, QObject *parent);

private:
    // The derived series classes do not repeat this macro; they reach the same object through
    // ChartPyramidSeriesPrivate::get(this).
    ORV_CHART_DECLARE_PRIVATE(ChartPyramidSeries)
    Q_DISABLE_COPY_MOVE(ChartPyramidSeries)
};

class ORVANE_CHART_EXPORT ChartPyramidSeries2D : public ChartPyramidSeries
{
    Q_OBJECT
public:
    ChartPyramidSeries2D();
    ~ChartPyramidSeries2D() override;
};

class ORVANE_CHART_EXPORT ChartPyramidSeries3D : public ChartPyramidSeries
{
    Q_OBJECT
    Q_PROPERTY(bool isCircular READ isCircular WRITE setCircular)
    Q_PROPERTY(int depthPercent READ depthPercent WRITE setDepthPercent)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
public:
    ChartPyramidSeries3D();
    ~ChartPyramidSeries3D() override;

    // A cone instead of a four-sided pyramid; its depth stays 10.
    bool isCircular() const;
    // Switching this on replaces the current depth, and switching it off leaves the replaced value
    // in place.
    void setCircular(bool circular);
    int depthPercent() const;
    // Limited to 1..45, and without effect on the result while isCircular() is true.
    void setDepthPercent(int percent);
    double rotation() const;
    // Angles beyond 90 either way are shifted by 180, so 120 reads back as -60.
    void setRotation(double rotation);
};

class ORVANE_CHART_EXPORT ChartPyramidView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPyramidView2D(QObject *parent = nullptr);
    ~ChartPyramidView2D() override;
};

class ORVANE_CHART_EXPORT ChartPyramidView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPyramidView3D(QObject *parent = nullptr);
    ~ChartPyramidView3D() override;
};

// A pyramid turned over: the largest part on top, narrowing into a neck.
class ORVANE_CHART_EXPORT ChartFunnelSeries : public ChartPyramidSeries
{
    Q_OBJECT
    Q_PROPERTY(int neckWidth READ neckWidth WRITE setNeckWidth)
public:
    ~ChartFunnelSeries() override;

    // Means a percentage or a data value depending on isNeckHeightValue(), so read the two
    // together.
    double neckHeight() const;
    bool isNeckHeightValue() const;
    // A share of the plot height, 0..100.
    void setNeckHeightInPercents(double percent);
    // The parts whose value is at most this form the neck.
    void setNeckHeightInValues(double value);
    // In percent of half the plot width, 10..100.
    int neckWidth() const;
    void setNeckWidth(int percent);

protected:
    ChartFunnelSeries(ChartPyramidSeriesPrivate &d, QObject *parent);
};

class ORVANE_CHART_EXPORT ChartFunnelSeries2D : public ChartFunnelSeries
{
    Q_OBJECT
public:
    ChartFunnelSeries2D();
    ~ChartFunnelSeries2D() override;
};

class ORVANE_CHART_EXPORT ChartFunnelSeries3D : public ChartFunnelSeries
{
    Q_OBJECT
public:
    ChartFunnelSeries3D();
    ~ChartFunnelSeries3D() override;

    int depthPercent() const;
    // Limited to 1..45; the pyramid and funnel versions write the same private field but are
    // separate methods, as the two 3D classes have no common 3D base.
    void setDepthPercent(int percent);
};

class ORVANE_CHART_EXPORT ChartFunnelView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartFunnelView2D(QObject *parent = nullptr);
    ~ChartFunnelView2D() override;
};

// Goes with ChartFunnelSeries3D only; a 2D funnel series does not accept it as compatible.
class ORVANE_CHART_EXPORT ChartFunnelView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartFunnelView3D(QObject *parent = nullptr);
    ~ChartFunnelView3D() override;
};

#endif // CHARTPYRAMIDSERIES_H
