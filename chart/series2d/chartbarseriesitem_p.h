// Items of the bar and stacked bar series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTBARSERIESITEM_P_H
#define CHARTBARSERIESITEM_P_H

#include "chart2dviewserieslabelitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartseriespointitem_p.h"

class ChartBarSeries2D;

class ORVANE_CHART_AUTOTEST_EXPORT ChartBarSeriesItem : public Chart2DViewSeriesItem
{
    Q_OBJECT
public:
    ChartBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // Gives every bar series of the view its slot.
    void prepareRanges() override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartBarSeries2D *barSeries() const;
    int slotCount() const { return m_slotCount; }
    int slot() const { return m_slot; }
    bool isGroupHead() const { return m_groupHead; }
    // The width of the series' group of bars in argument units.
    double groupWidth() const { return m_groupWidth; }

protected:
    // The bar series items of the view, in order.
    QList<ChartBarSeriesItem *> siblings() const;

    int m_slotCount = 0;
    int m_slot = -1;
    bool m_groupHead = true;
    double m_groupWidth = 0.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedBarSeriesItem : public ChartBarSeriesItem
{
    Q_OBJECT
public:
    using ChartBarSeriesItem::ChartBarSeriesItem;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // Piles the points of the slot's series.
    void updateDisplayValues() override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBarSeriesPointItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    ChartBarSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);

    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    QRectF rect() const override;

    ChartBarSeriesItem *barItem() const;
    // Left and right of the bar in argument units, for a gap of gapPixels;
    // false where the bar has no extent.
    bool argumentSpan(double gapPixels, double &left, double &right) const;

protected:
    // The bar between two values, mapped to the screen; empty where it has
    // no place.
    QRectF barRect(double gapPixels, double from, double to) const;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartStackedBarSeriesPointItem : public ChartBarSeriesPointItem
{
    Q_OBJECT
public:
    using ChartBarSeriesPointItem::ChartBarSeriesPointItem;
    QRectF rect() const override;

    double stackBase = 0.0;
    double stackTop = 0.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBarSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;
    void paint(QPainter *painter) override;
    void updateLayout() override;
    QPointF anchorPoint() const override;
    double labelAngle() const override;

private:
    bool isCentered() const;
};

#endif // CHARTBARSERIESITEM_P_H
