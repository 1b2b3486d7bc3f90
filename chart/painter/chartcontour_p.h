// Outlines built from straight and elliptical-arc segments.
//
// Not part of the public API; may change without notice.
#ifndef CHARTCONTOUR_P_H
#define CHARTCONTOUR_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>

class ORVANE_CHART_AUTOTEST_EXPORT ChartGeometry
{
public:
    ChartGeometry() = default;
    virtual ~ChartGeometry();
    Q_DISABLE_COPY_MOVE(ChartGeometry)
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartLineSegment : public ChartGeometry
{
public:
    explicit ChartLineSegment(const QPointF &end) : endPoint(end) { }
    QPointF endPoint;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartArcSegment : public ChartGeometry
{
public:
    ChartArcSegment(const QPointF &end, const QSizeF &radii, bool sweep, bool largeArc,
                    double rotation);
    QPointF endPoint;
    QSizeF radii;
    bool sweep;
    bool largeArc;
    double rotation;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartContour : public ChartGeometry
{
public:
    ChartContour();
    ~ChartContour() override;

    virtual bool isEmpty() const { return segments.isEmpty(); }
    virtual bool isNull() const { return segments.isEmpty(); }

    // Both do nothing until a start point has been set.
    void lineTo(const QPointF &end);
    void arcTo(const QPointF &end, const QSizeF &radii, bool sweep, bool largeArc,
               double rotation = 0.0);
    void clear();
    bool hasStartPoint() const;

    QPointF startPoint;
    QList<ChartGeometry *> segments; // owned
    bool closed = true;
};

#endif // CHARTCONTOUR_P_H
