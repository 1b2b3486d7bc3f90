// Items of the area series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTAREASERIESITEM_P_H
#define CHARTAREASERIESITEM_P_H

#include "chartpointseriesitem_p.h"

class ChartAreaSeries2D;

class ORVANE_CHART_AUTOTEST_EXPORT ChartAreaSeriesItem : public ChartPointSeriesItem
{
    Q_OBJECT
public:
    ChartAreaSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartAreaSeries2D *areaSeries() const;
    // The top edges of the runs between missing values, in screen points.
    virtual QList<QPolygonF> edges() const;
    // The filled shapes: each top edge closed along its base.
    virtual QList<QPolygonF> areaPolygons() const;

protected:
    QColor fillColor() const;
    QColor secondFillColor() const;
    QColor outlineColor() const;
    // Screen point of an argument on the value axis' base line.
    QPointF basePoint(double argument) const;
    // The arguments and values of the points, in order; NaN for a gap.
    void collect(QList<double> &arguments, QList<double> &values, QList<double> *bases) const;
    QList<QPolygonF> runs(const QList<double> &arguments, const QList<double> &values) const;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartSplineAreaSeriesItem : public ChartAreaSeriesItem
{
    Q_OBJECT
public:
    using ChartAreaSeriesItem::ChartAreaSeriesItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedAreaSeriesItem : public ChartAreaSeriesItem
{
    Q_OBJECT
public:
    using ChartAreaSeriesItem::ChartAreaSeriesItem;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // Piles the points of all stacked area series of the view.
    void updateDisplayValues() override;
    void paint(QPainter *painter) override;
    QList<QPolygonF> areaPolygons() const override;

protected:
    // Per run: the tops, and the bases in the same order.
    void stackedRuns(QList<QPolygonF> &tops, QList<QPolygonF> &bases) const;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedSplineAreaSeriesItem : public ChartStackedAreaSeriesItem
{
    Q_OBJECT
public:
    using ChartStackedAreaSeriesItem::ChartStackedAreaSeriesItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedAreaSeriesPointItem : public ChartPointSeriesPointItem
{
    Q_OBJECT
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;
    double stackBase = 0.0;
    double stackTop = 0.0;
};

#endif // CHARTAREASERIESITEM_P_H
