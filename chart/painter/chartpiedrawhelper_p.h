// Slice drawing objects: one on the stack per drawing call.
//
// Not part of the public API; may change without notice.
#ifndef CHARTPIEDRAWHELPER_P_H
#define CHARTPIEDRAWHELPER_P_H

#include "orvanechart_global.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QColor>

// Describes a slice by centre, radii, angles in degrees and hole, and leaves to each subclass how
// it is painted. Drawing code fills an object through its constructor and calls draw() on it. The
// fields are public and read when draw() runs, so a change made before that call takes effect.
class QPainter;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieDrawHelper
{
public:
    ChartPieDrawHelper(const QPointF &center, double rx, double ry, double startAngle,
                       double sweepAngle, int holePercent);
    virtual ~ChartPieDrawHelper();
    virtual void draw(QPainter *p) = 0;

    QPointF center;
    double rx;
    double ry;
    double startAngle;
    double sweepAngle;
    // Hole radius as a share of both outer radii; 60 percent is stored as 0.6, with no range
    // check.
    double holeFraction;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartGradientPieDrawHelper : public ChartPieDrawHelper
{
public:
    ChartGradientPieDrawHelper(const QPointF &center, double rx, double ry, double startAngle,
                               double sweepAngle, int holePercent, const QRectF &bounds,
                               const QColor &c1, const QColor &c2);
    void draw(QPainter *p) override;
    // Radius of the radial gradient: the larger side of the bounds.
    double gradientRadius() const;

    // Sets the reach of the colours only, while the slice's own size comes from rx and ry.
    QRectF bounds;
    QColor color1;
    QColor color2;
};

// Adds nothing but its type: constructors and drawing are inherited, and the hole depends on
// holePercent as in the base class.
class ORVANE_CHART_AUTOTEST_EXPORT ChartGradientTorusDrawHelper : public ChartGradientPieDrawHelper
{
public:
    using ChartGradientPieDrawHelper::ChartGradientPieDrawHelper;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartBoundedPieDrawHelper : public ChartPieDrawHelper
{
public:
    ChartBoundedPieDrawHelper(const QPointF &center, double rx, double ry, double startAngle,
                              double sweepAngle, int holePercent, const QColor &color, int width);
    void draw(QPainter *p) override;

    QColor color;
    int width;
};

#endif // CHARTPIEDRAWHELPER_P_H
