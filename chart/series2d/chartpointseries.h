#ifndef CHARTPOINTSERIES_H
#define CHARTPOINTSERIES_H

#include "chartmarker.h"
#include "chartseries2d.h"
#include "chartserieslabel.h"

class QAbstractItemModel;
class ChartModelController;
class ChartPointSeriesPrivate;
class ChartPointSeriesLabelPrivate;

// Point labels of a point series, drawn at an angle from their point.
class ORVANE_CHART_EXPORT ChartPointSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(int angle READ angle WRITE setAngle)
public:
    explicit ChartPointSeriesLabel(QObject *p = nullptr);
    ~ChartPointSeriesLabel() override;
    int angle() const;
    void setAngle(int angle);

protected:
    ChartPointSeriesLabel(ChartPointSeriesLabelPrivate &d, QObject *parent);
};

// The scatter series: a marker at every point.
class ORVANE_CHART_EXPORT ChartPointSeries : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartPointSeries();
    ~ChartPointSeries() override;

    ChartPointSeriesLabel *label() const;
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);
    bool markerBorderVisible() const;
    void setMarkerBorderVisible(bool borderVisible);
    int markerSize() const;
    void setMarkerSize(int size);
    ChartMarker::Type markerType() const;
    void setMarkerType(ChartMarker::Type type);
    ChartMarker *marker() const;

    // Created on first use; a child of the series.
    ChartModelController *modelController();
    // The model stays the caller's; as ChartModelController::setModel (all
    // rows of an on-demand model are fetched; nullptr unbinds).
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model();

protected:
    ChartPointSeries(ChartPointSeriesPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartPointSeries)
    Q_DISABLE_COPY_MOVE(ChartPointSeries)
};

#endif // CHARTPOINTSERIES_H
