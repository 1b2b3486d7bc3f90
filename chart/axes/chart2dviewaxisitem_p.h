// Item of a cartesian axis: grid step, labels, room, painting, zoom and scroll.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWAXISITEM_P_H
#define CHART2DVIEWAXISITEM_P_H

#include "chartaxisitem_p.h"
#include "charttextpainter_p.h"

#include <QtCore/QRectF>

struct ChartAxisLabelEntry
{
    double value = 0.0;
    QString text;
    QSize boundingSize;
    QSizeF textSize;
};

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DViewAxisItem : public ChartAxisItem
{
    Q_OBJECT
public:
    // More labels than this on one axis would say nothing; the step is widened.
    static constexpr int MaxLabels = 1000;

    Chart2DViewAxisItem(ChartAxis *axis, GraphicsItem *parent);

    void calcSize(const QRect &plotRect, int textExtent) override;
    // The labels again for the plot's final size: calcSize sees the plot
    // before the other axes took their room from it.
    void fitLabels(const QRect &plotRect);
    void setRect(const QRect &rect) override;
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    virtual void panBy(int dx, int dy);

    int depth() const { return m_depth; }
    const QRect &axisRect() const { return m_rect; }
    bool isVertical() const;
    int textExtent() const;
    double valueSpanToPixels(double span) const;
    double pixelsPerUnit() const;
    bool isScrollBarVisible() const;
    bool isZoomed() const;
    const QList<ChartAxisLabelEntry> &labels() const { return m_labels; }
    // Where the labels are drawn, as paintLabels draws them (none while the
    // axis or its labels are hidden).
    QList<QRectF> labelRects() const;
    QList<double> minorPositions() const;
    const QRectF &scrollTrack() const { return m_track; }
    const QRectF &scrollThumb() const { return m_thumb; }

    void paintGridLines(QPainter *painter, const QRect &plotRect);
    void paintInterlaced(QPainter *painter, const QRect &plotRect);
    void paintTickMarks(QPainter *painter);
    void paintLabels(QPainter *painter);
    void paintTitle(QPainter *painter);
    void paintScrollBar(QPainter *painter);
    void updateLabels();

private:
    // The step and labels of a linear axis, and those of a logarithmic one,
    // for an axis of the given length in pixels.
    void calcLinearLabels(int length);
    // An automatic step grows until each label fits between its neighbours.
    void widenToFitLabels(int length);
    void updateLogarithmicLabels(int length);
    ChartAxisLabelEntry makeLabel(double value) const;
    // Labels on the first days of months (or years) from lo to hi, about
    // step milliseconds apart.
    void appendCalendarLabels(double lo, double hi, double step);
    void appendLocalTimeLabels(double lo, double hi, double step);
    int labelSide() const;
    ChartRotatedTextPainterNearLine labelText(const ChartAxisLabelEntry &entry) const;
    int position(double value) const;
    QRect titleRect() const;
    void applyShift(double u);
    // The view range a zoom, pan or scroll of the user leads to.
    void setUserViewRange(double lower, double upper);

    QList<ChartAxisLabelEntry> m_labels;
    QRect m_rect;
    int m_depth = 0;
    int m_labelLength = 0;
    bool m_dragging = false;
    QPoint m_lastPos;
    QRectF m_track;
    QRectF m_thumb;
};

#endif // CHART2DVIEWAXISITEM_P_H
