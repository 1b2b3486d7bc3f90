/*
 * Keeps the line settings of a frame and draws frames with them. The setters only store, so
 * whoever changes a value must ask the chart to update, as ChartLegend::setBorderColor() does.
 * Both draw calls take the colour as an argument and leave m_color unread, which lets a caller
 * pass a theme colour.
 */
#ifndef CHARTBORDER_H
#define CHARTBORDER_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

class QPainter;

// Border settings of the chart frame, the legend and the point labels.
class ORVANE_CHART_EXPORT ChartBorder : public QObject
{
    Q_OBJECT
public:
    explicit ChartBorder(QObject *parent = nullptr);
    ~ChartBorder() override;

    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    int thickness() const { return m_thickness; }
    void setThickness(int thickness) { m_thickness = thickness; }
    int rounded() const { return m_rounded; }
    void setRounded(int rounded) { m_rounded = rounded; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    void drawRect(QPainter *p, const QRectF &rect, const QColor &color) const;
    void drawBorder(QPainter *p, const QRectF &rect, const QColor &color, int rx, int ry) const;

private:
    QColor m_color;
    int m_thickness = 1;
    // -1 means not set: ChartLegend::borderRounded() then asks the theme.
    int m_rounded = -1;
    bool m_visible = true;
};

#endif // CHARTBORDER_H
