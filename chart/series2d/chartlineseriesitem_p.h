// Items of the line, spline and step-line series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTLINESERIESITEM_P_H
#define CHARTLINESERIESITEM_P_H

#include "chartaxis_p.h"
#include "chartpointseriesitem_p.h"

#include <cmath>

class ChartLineSeries2D;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLineSeriesItem : public ChartPointSeriesItem
{
    Q_OBJECT
public:
    ChartLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    // A line that shows no marker, label or legend entry of its points keeps
    // them compactly: long series cost no item per point.
    void createPointItems() override;
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartLineSeries2D *lineSeries() const;
    // The runs of screen points between gaps, in argument order; what the
    // item joins (step corners included for step lines).
    QList<QPolygonF> lineRuns() const { return buildRuns(false); }
    // The runs as painted: each run of at least DenseRun points reduced as
    // perPixelColumn() reduces it, without holding the whole run first.
    QList<QPolygonF> paintRuns() const { return buildRuns(true); }

    // Runs at least this long are drawn per pixel column.
    static constexpr qsizetype DenseRun = 1024;
    // Consecutive points in one pixel column (row, on a rotated view) as
    // their first, lowest, highest and last point; runs shorter than
    // DenseRun as they are.
    static QPolygonF perPixelColumn(const QPolygonF &run, bool rotated);

protected:
    // The argument and display value of the i-th point in layout order, in
    // either storage; false for a missing point.
    int layoutCount() const;
    bool layoutPoint(int i, double *x, double *value) const;
    // valueToScreen with the axes' maps taken once for all points.
    struct ScreenMap
    {
        ChartAxisMapping x;
        ChartAxisMapping y;
        bool rotated = false;
        bool valid = false;
    };
    ScreenMap screenMap() const;
    QPointF toScreen(const ScreenMap &map, double x, double value) const
    {
        if (!map.valid)
            return valueToScreen(x, value);
        if (std::isnan(x) || std::isnan(value))
            return QPointF(qQNaN(), qQNaN());
        const double px = map.x.map(x);
        const double py = map.y.map(value);
        return map.rotated ? QPointF(py, px) : QPointF(px, py);
    }
    // Gathers screen points into runs; reduced, a long run is kept per
    // pixel column as it grows.
    class RunBuilder;
    virtual QList<QPolygonF> buildRuns(bool reduced) const;
    bool isRotated() const;
    // Draws the trend curve of a formula instead of the points; false when
    // the series has no such formula.
    bool paintFormula(QPainter *painter);
    void strokeRuns(QPainter *painter, const QList<QPolygonF> &runs, bool spline);
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartSplineSeriesItem : public ChartLineSeriesItem
{
    Q_OBJECT
public:
    using ChartLineSeriesItem::ChartLineSeriesItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStepLineSeriesItem : public ChartLineSeriesItem
{
    Q_OBJECT
public:
    using ChartLineSeriesItem::ChartLineSeriesItem;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

protected:
    QList<QPolygonF> buildRuns(bool reduced) const override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStepLineSeriesPointItem : public ChartPointSeriesPointItem
{
    Q_OBJECT
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
};

#endif // CHARTLINESERIESITEM_P_H
