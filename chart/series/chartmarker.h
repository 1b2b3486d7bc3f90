#ifndef CHARTMARKER_H
#define CHARTMARKER_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

class ChartFillDrawHelper;
class ChartSeries;
class QPainter;

// The shape drawn at every point of a point series.
class ORVANE_CHART_EXPORT ChartMarker : public QObject
{
public:
    enum Type { Circle = 0, Square = 1, Diamond = 2, Triangle = 3, Pentagon = 4, Hexagon = 5, Star = 6 };

    explicit ChartMarker(ChartSeries *series);
    ~ChartMarker() override;

    Type type() const { return m_type; }
    void setType(Type type);
    int size() const { return m_size; }
    void setSize(int size);
    bool borderVisible() const { return m_borderVisible; }
    void setBorderVisible(bool visible);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    ChartFillDrawHelper *fillHelper() const { return m_fill; }

    void paint(QPainter *p, const QPointF &center, const QColor &color, const QColor &color2,
               const QColor &borderColor) const;
    void paint(QPainter *p, const QPointF &center, int size, const QColor &color,
               const QColor &color2, const QColor &borderColor) const;

private:
    void requestUpdate();

    ChartSeries *m_series;
    bool m_borderVisible = true;
    Type m_type = Circle;
    int m_size = 8;
    bool m_visible = true;
    ChartFillDrawHelper *m_fill;
};

#endif // CHARTMARKER_H
