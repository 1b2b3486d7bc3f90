// Item of a cartesian view: axes around the plot area, series and labels.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWITEM_P_H
#define CHART2DVIEWITEM_P_H

#include "chartviewitem_p.h"

#include <QtCore/QMargins>

class Chart2DViewAxisItem;
class Chart2DViewSeriesItem;
class ChartView2D;
class ChartViewFormItem;

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    // Passes of a layout at most: the first finds how far labels reach beyond
    // the view, the next take that room from it.
    static constexpr int MaxLayoutPasses = 5;

    Chart2DViewItem(ChartView2D *view, GraphicsItem *parent);

    void createItems() override;
    void updateRanges() override;
    void updateLayout(QRect &rect, int axisExtent) override;
    int maxAxisExtent() override;
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintPlotLayer(QPainter *painter, const QRect &plotRect, PlotLayer layer) override;
    bool isAnyAxisZoomed() const override;
    void panAxes(int dx, int dy) override;

    void addLabelOverflow(const QRectF &labelRect);
    QPointF valueToScreen(const Chart2DViewSeriesItem *seriesItem, double x, double y) const;

    ChartViewFormItem *formItem() const { return m_formItem; }
    QRect plotRect() const;
    QList<Chart2DViewAxisItem *> axisItems() const;
    const QMargins &labelMargins() const { return m_labelMargins; }
    // The rectangle the chart gave the view: its item's rectangle before the
    // labels took their room. Every label lies within it.
    const QRect &givenRect() const { return m_givenRect; }
    int layoutPasses() const { return m_layoutPasses; }

private:
    ChartView2D *view2D() const;
    void layoutPass(const QRect &rect, int axisExtent);

    GraphicsItem *m_formContainer = nullptr;
    GraphicsItem *m_axisContainer = nullptr;
    ChartViewFormItem *m_formItem = nullptr;
    QMargins m_labelMargins;
    QRect m_givenRect;
    int m_layoutPasses = 0;
};

#endif // CHART2DVIEWITEM_P_H
