// Not part of the public API; may change without notice.
#ifndef CHARTPYRAMIDSERIES_P_H
#define CHARTPYRAMIDSERIES_P_H

#include "chartpyramidseries.h"
#include "chartseries_p.h"
#include "chartseriesitem_p.h"
#include "chartserieslabel_p.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <array>

class ChartBorder;
class ChartFillDrawHelper;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidSeriesPrivate : public ChartSeriesPrivate
{
public:
    enum Kind { Pyramid2D, Pyramid3D, Funnel2D, Funnel3D };
    explicit ChartPyramidSeriesPrivate(Kind kind);
    ~ChartPyramidSeriesPrivate() override;

    static ChartPyramidSeriesPrivate *get(const ChartPyramidSeries *series)
    {
        return static_cast<ChartPyramidSeriesPrivate *>(ChartSeriesPrivate::get(series));
    }

    ChartView *createView(QObject *parent) override;
    bool isCompatibleView(ChartView *view) const override;
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    bool is3D() const { return kind == Pyramid3D || kind == Funnel3D; }
    bool isFunnel() const { return kind == Funnel2D || kind == Funnel3D; }

    Kind kind;
    int gapSize = 4;
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fill = nullptr;
    int transparency = 255;
    int depthPercent = 10;
    ChartDataTablePrivate *table;
    bool circular = false;
    double rotation = 0.0;
    double neckHeight = 50.0;
    bool neckHeightValue = false;
    int neckWidth = 50;
    ChartBorder *funnelBorder = nullptr;
    ChartFillDrawHelper *funnelFill = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;
    ChartPyramidSeriesLabel::Position position = ChartPyramidSeriesLabel::Right;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidViewPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createViewItem(GraphicsItem *parent) override;
};

// Shared by the pyramid and the funnel view.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPyramidViewItem(ChartView *view, QObject *parent);
    void createItems() override;
    void updateSeriesLayout() override;
};

class ChartPyramidSeriesPartItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidSeriesItem : public ChartSeriesItem
{
    Q_OBJECT
public:
    ChartPyramidSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    void updateLayout() override;
    virtual void calculateLayout(const QRect &viewRect);
    // The plot rectangle; sets the part heights, the label size and the gap used.
    QRectF measureParts(const QRect &viewRect, double *sum = nullptr, int *count = nullptr);
    void paint(QPainter *painter) override;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;

    ChartPyramidSeries *pyramidSeries() const;
    ChartPyramidSeriesPrivate *pyramidData() const;
    QList<ChartPyramidSeriesPartItem *> partItems() const;
    // The parts in ascending height; equal heights end in reverse data order.
    QList<ChartPyramidSeriesPartItem *> sortedParts() const;
    QSizeF labelSize() const { return m_labelSize; }
    int gapUsed() const { return m_gapUsed; }
    QRectF plotRect() const { return m_plotRect; }
    // Two or more parts and none with a share (no value above 0): nothing to
    // draw, and no part for a label to name. Found by the last measuring.
    bool showsNothing() const { return m_showsNothing; }

protected:
    QSizeF m_labelSize;
    bool m_showsNothing = false;
    int m_gapUsed = 0;
    QRectF m_plotRect;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidSeriesPartItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    ChartPyramidSeriesPartItem(ChartDataPoint *point, GraphicsItem *parent);

    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    // The point's legend text, else its label: a slice or part is known by its name.
    const QString &legendText() const override;
    virtual QPointF labelAnchor() const;

    QPointF keyPoint(int number) const;
    void setKeyPoint(int number, const QPointF &point);
    double height() const { return m_keyPoints[0].x(); }
    QRectF partRect() const { return m_partRect; }
    void setPartRect(const QRectF &rect) { m_partRect = rect; }
    bool isDrawable() const { return m_drawable; }

    ChartPyramidSeriesItem *pyramidSeriesItem() const;
    ChartPyramidSeriesPrivate *pyramidData() const;
    QColor baseColor() const;
    QColor lightColor() const;
    QColor outlineColor() const;
    // Left and right point of a pyramid part at its middle height.
    static void partEdgePoints(const QRectF &rect, double depth, double shift, double top,
                               double bottom, QPointF *left, QPointF *right);

protected:
    bool m_drawable = true;
    std::array<QPointF, 4> m_keyPoints{};
    QRectF m_partRect;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPyramidSeriesLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    using ChartSeriesLabelItem::ChartSeriesLabelItem;
    void paint(QPainter *painter) override;
    // The box the label is drawn in (null when nothing is drawn).
    QRectF box(QPointF *textTopLeft = nullptr, QPointF *lineStart = nullptr,
               QPointF *lineEnd = nullptr) const;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartFunnelSeriesItem : public ChartPyramidSeriesItem
{
    Q_OBJECT
public:
    using ChartPyramidSeriesItem::ChartPyramidSeriesItem;
    void createPointItems() override;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void calculateLayout(const QRect &viewRect) override;
    void paint(QPainter *painter) override;
    QSizeF neckSize() const { return m_neckSize; }

private:
    QSizeF m_neckSize;
};

// Paints the funnel's parts from the last to the first.
class ORVANE_CHART_AUTOTEST_EXPORT FunnelpointsItem : public GraphicsItem
{
    Q_OBJECT
public:
    using GraphicsItem::GraphicsItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartFunnelSeriesPartItem : public ChartPyramidSeriesPartItem
{
    Q_OBJECT
public:
    using ChartPyramidSeriesPartItem::ChartPyramidSeriesPartItem;
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    QPointF labelAnchor() const override;
    static void funnelEdgePoints(const QRectF &rect, double depth, const QSizeF &neck, double top,
                                 double bottom, QPointF *left, QPointF *right);
};

#endif // CHARTPYRAMIDSERIES_P_H
