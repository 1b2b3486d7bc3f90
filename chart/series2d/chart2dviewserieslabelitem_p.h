// Label item of a point of a cartesian series, and its layout record.
//
// Not part of the public API; may change without notice.
#ifndef CHART2DVIEWSERIESLABELITEM_P_H
#define CHART2DVIEWSERIESLABELITEM_P_H

#include "chartserieslabelitem_p.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QFont>

#include <limits>

class Chart2DViewItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLabelLayout
{
public:
    bool distanceScaling = true;
    bool placed = true;
    int angleRange = 360;
    int angle = -1;
    int maximumDistance = 300;
    double distance = std::numeric_limits<double>::max();
    QPoint anchor;
    QSize labelSize;
    QSize markerSize;
    double startAngle = 0.0;
    int lineLength = 0;
    // A label that stands where its series puts it (at the top or in the
    // middle of a bar, in the middle of a bubble) is drawn at fixedRect or
    // not at all; the arrangement moves only the others.
    bool fixed = false;
    QRect fixedRect;
    // The index of the label's own bar among the bars of the view, which
    // the label may cover; -1 for a label of no bar.
    int ownBar = -1;
};

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DViewSeriesLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    Chart2DViewSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                               GraphicsItem *parent);

    void updateLayout() override;
    ChartLabelLayout *layoutRecord() override { return &m_layout; }
    void paint(QPainter *painter) override;

    virtual QPointF anchorPoint() const;
    virtual double labelAngle() const;
    virtual QSizeF textSize() const;

    void layoutAngled(const QPointF &anchor, double angle, const QString &text);
    void paintAngled(QPainter *painter, const QPointF &anchor, double angle, const QString &text);
    void layoutCentered(const QPointF &anchor);
    void paintCentered(QPainter *painter, const QPointF &anchor);

    // The label rectangle of the last layout (null when not laid out).
    const QRectF &labelRectangle() const { return m_labelRect; }
    // Where the label is drawn once the view arranged the labels (null when
    // it is not drawn).
    QRectF shownRect() const;
    // Keeps the label where the last layout put it: the arrangement only
    // decides whether it is drawn there.
    void fixLayout();

protected:
    Chart2DViewItem *viewItem2D() const;

private:
    bool angledGeometry(const QPointF &anchor, double angle, const QString &text, QRectF &rect,
                        QPointF &textTopLeft, QPointF &labelPoint) const;
    bool centeredGeometry(const QPointF &anchor, QRectF &rect) const;
    // The size of the label's box around a text of the size given, and the
    // room the arrangement keeps free for it (ChartLabelLayout::labelSize).
    QSize boxSize(const QSizeF &textSize) const;
    static QSize roomFor(const QSize &box);
    // The size of a text in the label's font, measured once while the
    // text, the font and the antialiasing stay the same: a layout asks for
    // it in every pass, and once more for the rectangle the label is shown in.
    QSizeF measuredSize(const QString &text) const;

    ChartLabelLayout m_layout;
    QRectF m_labelRect;
    // Laid out beside its anchor, where the arrangement may move it.
    bool m_angled = false;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QSizeF m_measuredSize;
    mutable bool m_measuredAntialiasing = false;
    mutable bool m_measured = false;
};

#endif // CHART2DVIEWSERIESLABELITEM_P_H
