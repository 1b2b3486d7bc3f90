// Background and border settings of a view's plot area, and their item.
//
// Not part of the public API; may change without notice.
#ifndef CHARTVIEWFORM_P_H
#define CHARTVIEWFORM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QColor>

class ChartFillDrawHelper;
class ChartView;
class ChartViewFormItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartViewForm : public QObject
{
public:
    explicit ChartViewForm(ChartView *view);

    virtual ChartViewFormItem *createFormItem(QObject *parent);

    ChartView *view() const { return m_view; }
    ChartFillDrawHelper *fillHelper() const { return m_fill; }
    // Own fill when it has a style, else the theme's plot-area fill.
    ChartFillDrawHelper *activeFillHelper() const;

    QBrush backgroundBrush;
    QColor backgroundColor;
    QColor borderColor;

private:
    ChartView *m_view;
    ChartFillDrawHelper *m_fill;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartViewFormItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartViewFormItem(ChartViewForm *form, QObject *parent);

    ChartViewForm *form() const { return m_form; }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    GraphicsItem *seriesContainer() const { return m_series; }
    void setSeriesContainer(GraphicsItem *container) { m_series = container; }

    void paint(QPainter *painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool anyAxisZoomed() const;

    ChartViewForm *m_form;
    QRect m_rect;
    GraphicsItem *m_series = nullptr;
    QPoint m_lastPos{ -1, -1 };
    bool m_dragging = false;
};

#endif // CHARTVIEWFORM_P_H
