/*
 * Declares the polar series that users add to a chart, from plain markers to lines, splines and
 * filled areas. The point series is the base and owns the marker and label settings, and the line
 * and area series add their own style on top. Each spline variant inherits all properties of its
 * straight counterpart and differs only in how it is drawn. Settings live in private objects
 * handed up through the protected constructors.
 */
#ifndef CHARTPOLARSERIES_H
#define CHARTPOLARSERIES_H

#include "chartmarker.h"
#include "chartpointseries.h"
#include "chartseries2d.h"

// Declared only by name, which keeps the private headers out of the public interface.
class ChartPolarPointSeries2DPrivate;
class ChartPolarAreaSeries2DPrivate;
class ChartPolarLineSeries2DPrivate;

// Point labels of the polar series.
class ORVANE_CHART_EXPORT ChartPolarPointSeriesLabel : public ChartPointSeriesLabel
{
    Q_OBJECT
public:
    explicit ChartPolarPointSeriesLabel(QObject *parent = nullptr);
    ~ChartPolarPointSeriesLabel() override;
};

// Markers at the points of a polar view.
class ORVANE_CHART_EXPORT ChartPolarPointSeries2D : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartPolarPointSeries2D();
    ~ChartPolarPointSeries2D() override;

    // Hides the label() of the base class to return the polar type; null if another kind of label
    // is set.
    ChartPolarPointSeriesLabel *label() const;
    ChartMarker *marker() const;
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);
    int markerSize() const;
    void setMarkerSize(int size);
    ChartMarker::Type markerType() const;
    void setMarkerType(ChartMarker::Type type);
    bool markerBorderVisible() const;
    void setMarkerBorderVisible(bool visible);

protected:
    // For derived series, which pass in their own extended private object.
    ChartPolarPointSeries2D(ChartPolarPointSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY_MOVE(ChartPolarPointSeries2D)
};

// Straight lines from point to point; an empty point breaks the line.
class ORVANE_CHART_EXPORT ChartPolarLineSeries2D : public ChartPolarPointSeries2D
{
    Q_OBJECT
public:
    ChartPolarLineSeries2D();
    ~ChartPolarLineSeries2D() override;
    int thickness() const;
    void setThickness(int thickness);
    Qt::PenStyle dashStyle() const;
    void setDashStyle(Qt::PenStyle style);

protected:
    ChartPolarLineSeries2D(ChartPolarLineSeries2DPrivate &d, QObject *parent);
};

// Empty points break the curve too, and a stretch of only two points is drawn straight.
class ORVANE_CHART_EXPORT ChartPolarSplineSeries2D : public ChartPolarLineSeries2D
{
    Q_OBJECT
public:
    ChartPolarSplineSeries2D();
    ~ChartPolarSplineSeries2D() override;
};

// The closed, filled outline through the points.
class ORVANE_CHART_EXPORT ChartPolarAreaSeries2D : public ChartPolarPointSeries2D
{
    Q_OBJECT
public:
    ChartPolarAreaSeries2D();
    ~ChartPolarAreaSeries2D() override;
    // The alpha of the fill colours.
    int transparency() const;
    // Higher values are more opaque: 0 is invisible and 255 solid.
    void setTransparency(int transparency);
    bool isBorderVisible() const;
    void setBorderVisible(bool visible);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);

protected:
    ChartPolarAreaSeries2D(ChartPolarAreaSeries2DPrivate &d, QObject *parent);
};

class ORVANE_CHART_EXPORT ChartPolarSplineAreaSeries2D : public ChartPolarAreaSeries2D
{
    Q_OBJECT
public:
    ChartPolarSplineAreaSeries2D();
    ~ChartPolarSplineAreaSeries2D() override;
};

#endif // CHARTPOLARSERIES_H
