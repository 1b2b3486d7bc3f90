// Item of one point label, and the geometry every angled label shares.
//
// Not part of the public API; may change without notice.
#ifndef CHARTSERIESLABELITEM_P_H
#define CHARTSERIESLABELITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

class ChartLabelLayout;
class ChartSeriesLabel;
class ChartSeriesPointItem;

// Rectangle of a label beside its label point, for a direction in radians.
ORVANE_CHART_AUTOTEST_EXPORT QRectF labelRect(const QPointF &labelPoint, double angle,
                                              const QSizeF &textSize, int border,
                                              QPointF &textTopLeft);
ORVANE_CHART_AUTOTEST_EXPORT void drawConnector(QPainter *painter, const QPointF &from,
                                                const QPointF &to, const QColor &color);

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesLabelItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                         GraphicsItem *parent);

    virtual void updateLayout();
    virtual ChartLabelLayout *layoutRecord();

    ChartSeriesLabel *label() const { return m_label; }
    ChartSeriesPointItem *pointItem() const { return m_pointItem; }

    QColor textColor() const;
    QColor borderColor() const;
    QColor lineColor() const;

protected:
    ChartSeriesLabel *m_label;
    ChartSeriesPointItem *m_pointItem;
};

#endif // CHARTSERIESLABELITEM_P_H
