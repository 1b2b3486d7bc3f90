// Item of one series in the chart's item tree.
//
// Not part of the public API; may change without notice.
#ifndef CHARTSERIESITEM_P_H
#define CHARTSERIESITEM_P_H

#include "chartlegendinterface_p.h"
#include "graphicsitem_p.h"

#include <QtGui/QColor>

class ChartDataPoint;
class ChartDataTablePrivate;
class ChartLegendItem;
class ChartSeries;
class ChartSeriesPointItem;
class ChartView;
class ChartViewItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesItem : public GraphicsItem, public ChartLegendInterface
{
    Q_OBJECT
public:
    ChartSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    virtual void createPointItems();
    // Before the axes take their ranges from the series.
    virtual void prepareRanges();
    // After the axes have their ranges: puts the points in layout order.
    virtual void sortPointItems();
    virtual void updateLayout();
    virtual void updateDisplayValues();
    virtual void addLegendEntries(ChartLegendItem *legendItem);
    virtual ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent);

    const QString &legendText() const override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartDataTablePrivate *dataTable() const { return m_data; }
    ChartViewItem *viewItem() const { return m_viewItem; }
    GraphicsItem *pointsItem() const { return m_pointsItem; }
    ChartSeries *series() const;
    ChartView *view() const;

    QColor mainColor() const;
    QColor secondColor() const;

protected:
    ChartDataTablePrivate *m_data;
    ChartViewItem *m_viewItem;
    GraphicsItem *m_pointsItem = nullptr;
    GraphicsItem *m_labelsItem = nullptr;
};

#endif // CHARTSERIESITEM_P_H
