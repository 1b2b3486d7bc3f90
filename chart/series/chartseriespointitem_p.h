// Item of one data point.
//
// Not part of the public API; may change without notice.
#ifndef CHARTSERIESPOINTITEM_P_H
#define CHARTSERIESPOINTITEM_P_H

#include "chartlegendinterface_p.h"
#include "graphicsitem_p.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

class ChartDataPoint;
class ChartHitInfo;
class ChartSeriesItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesPointItem : public GraphicsItem,
                                                         public ChartLegendInterface
{
    Q_OBJECT
public:
    ChartSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);

    double displayValue() const { return m_displayValue; }
    void setDisplayValue(double value) { m_displayValue = value; }
    ChartDataPoint *point() const { return m_point; }
    ChartSeriesItem *parentSeriesItem() const;

    const QString &legendText() const override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    virtual QColor mainColor() const;
    QColor secondColor() const;
    // The point's shape on screen where it has an area (bars); empty otherwise.
    virtual QRectF rect() const;
    // Fills the hit record for this point; false when the series is not in a chart.
    bool reportHit(ChartHitInfo *hit) const;
    // The same for a point that has no item.
    static bool reportHit(const ChartDataPoint *point, ChartHitInfo *hit);

protected:
    double m_displayValue;
    ChartDataPoint *m_point;
};

#endif // CHARTSERIESPOINTITEM_P_H
