// Items of a point series: the series, its points and their labels.
//
// Not part of the public API; may change without notice.
#ifndef CHARTPOINTSERIESITEM_P_H
#define CHARTPOINTSERIESITEM_P_H

#include "chart2dviewserieslabelitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartseriespointitem_p.h"

#include <QtCore/QHash>
#include <QtGui/QPixmap>

class ChartMarker;
class ChartPointSeries;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPointSeriesItem : public Chart2DViewSeriesItem
{
    Q_OBJECT
public:
    ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    void updateLayout() override;
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;

    ChartPointSeries *pointSeries() const;
    // Draws the series marker, from a cached image when the painter allows.
    void paintMarker(QPainter *painter, const QPointF &center, const QColor &c1, const QColor &c2,
                     const QColor &border);
    int cachedMarkerCount() const { return int(m_markerCache.size()); }

private:
    void buildHitIndex();

    QHash<quint64, QList<int>> m_hitIndex;
    bool m_hitIndexValid = false;
    QHash<QString, QPixmap> m_markerCache;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPointSeriesPointItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    ChartPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);

    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    QColor mainColor() const override;
    QPointF screenPoint() const;
    // Fills the hit record for this point; false when the series is not in a chart.
    bool reportHit(ChartHitInfo *hit) const;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPointSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;
    QPointF anchorPoint() const override;
    double labelAngle() const override;
};

#endif // CHARTPOINTSERIESITEM_P_H
