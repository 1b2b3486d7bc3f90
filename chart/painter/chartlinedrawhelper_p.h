// Line style of a chart element: thickness and pen style.
//
// Not part of the public API; may change without notice.
#ifndef CHARTLINEDRAWHELPER_P_H
#define CHARTLINEDRAWHELPER_P_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

class QPainter;

// Keeps thickness and pen style between draw calls, while the colour is passed with each call.
class ORVANE_CHART_AUTOTEST_EXPORT ChartLineDrawHelper : public QObject
{
public:
    explicit ChartLineDrawHelper(QObject *parent);

    int thickness() const { return m_thickness; }
    // The value is not range-checked; in a QPen a width of 0 means a cosmetic line one pixel wide.
    void setThickness(int thickness) { m_thickness = thickness; }
    Qt::PenStyle dashStyle() const { return Qt::PenStyle(m_dashStyle); }
    void setDashStyle(Qt::PenStyle style) { m_dashStyle = int(style); }

    void drawLine(QPainter *p, const QPointF &p1, const QPointF &p2, const QColor &color) const;
    void drawPolyline(QPainter *p, const QList<QPointF> &points, const QColor &color) const;
    void drawSpline(QPainter *p, const QList<QPointF> &points, const QColor &color) const;

    // Both overloads forward to ChartPainter and change no field here.
    void setShadow(bool on, const QColor &color, int transparency, int angle, int distance);
    void setShadow(bool on, const QPointF &offset);

private:
    int m_thickness = 1;
    // Stored as int and cast back in dashStyle; setDashStyle is the only writer after
    // construction.
    int m_dashStyle = Qt::SolidLine;
};

#endif // CHARTLINEDRAWHELPER_P_H
