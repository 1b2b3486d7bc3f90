// Items of a point series: the series, its points and their labels.
//
// Not part of the public API; may change without notice.
#ifndef CHARTPOINTSERIESITEM_P_H
#define CHARTPOINTSERIESITEM_P_H

#include "chart2dviewserieslabelitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartseriespointitem_p.h"

#include <QtCore/QHash>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

class ChartMarker;
class ChartPointSeries;

// Everything a cached marker image depends on.
struct ChartMarkerKey
{
    int type = 0;
    int size = 0;
    QRgb color = 0;
    QRgb color2 = 0;
    QRgb border = 0;
    bool borderVisible = false;
    int fillStyle = 0;
    int direction = 0;
    qreal dpr = 1.0;
    int hints = 0;

    bool operator==(const ChartMarkerKey &o) const
    {
        return type == o.type && size == o.size && color == o.color && color2 == o.color2
            && border == o.border && borderVisible == o.borderVisible && fillStyle == o.fillStyle
            && direction == o.direction && dpr == o.dpr && hints == o.hints;
    }
};

inline size_t qHash(const ChartMarkerKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.type, k.size, k.color, k.color2, k.border, k.borderVisible,
                      k.fillStyle, k.direction, k.dpr, k.hints);
}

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
protected:
    // For the kinds that join their points in argument order.
    ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sorted);

public:
    // Draws the series marker, from a cached image when the painter allows.
    void paintMarker(QPainter *painter, const QPointF &center, const QColor &c1, const QColor &c2,
                     const QColor &border);
    int cachedMarkerCount() const { return int(m_markerCache.size()); }

private:
    void buildHitIndex();
    // The i-th point in layout order, in either storage.
    QPointF hitCentre(int i) const;
    bool hitPoint(int i, const QPoint &point, ChartHitInfo *hit, unsigned int flags);

    QHash<quint64, QList<int>> m_hitIndex;
    bool m_hitIndexValid = false;
    QHash<ChartMarkerKey, QPixmap> m_markerCache;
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
