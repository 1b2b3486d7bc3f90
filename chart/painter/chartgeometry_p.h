// Geometry and numeric helpers of the chart.
//
// Not part of the public API; may change without notice.
#ifndef CHARTGEOMETRY_P_H
#define CHARTGEOMETRY_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <cmath>

namespace ChartMath {
constexpr double Pi = 3.14159265358979323846;
constexpr double HalfPi = Pi / 2.0;
constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;
constexpr double TwoPi = 2.0 * Pi;
constexpr double AngleTolerance = 1e-5;
constexpr double LengthTolerance = 1.1920928955078125e-07;
} // namespace ChartMath

ORVANE_CHART_AUTOTEST_EXPORT double degreesToRadians(double degrees);
ORVANE_CHART_AUTOTEST_EXPORT double radiansToDegrees(double radians);
ORVANE_CHART_AUTOTEST_EXPORT double normalizeDegrees(double x);
ORVANE_CHART_AUTOTEST_EXPORT double normalizeRadians(double x);
ORVANE_CHART_AUTOTEST_EXPORT double vectorAngle(double dx, double dy);
ORVANE_CHART_AUTOTEST_EXPORT int compareReal(double a, double b);
ORVANE_CHART_AUTOTEST_EXPORT int compareReal(double a, double b, double tolerance);
ORVANE_CHART_AUTOTEST_EXPORT int boundValue(int value, int minimum, int maximum);
// Rounds halves upwards; the result stays a double so that huge or
// non-finite input is never squeezed into an int. Inline: axes round every
// value they map, a million for a long line.
inline double roundHalfUp(double x)
{
    if (!std::isfinite(x))
        return x;
    const double n = std::floor(x);
    return std::fabs(n + 1.0 - x) <= std::fabs(n - x) ? n + 1.0 : n;
}
ORVANE_CHART_AUTOTEST_EXPORT double ellipseAngle(double ratio, double angle);
ORVANE_CHART_AUTOTEST_EXPORT bool isSweepWithin(double startDegrees, double endDegrees, bool reverse,
                                                double limit);
ORVANE_CHART_AUTOTEST_EXPORT bool isPointInSector(const QRectF &bounds, double startAngle,
                                                  double endAngle, const QPointF &point,
                                                  double holeRatio);
// Converts to int without undefined behaviour: NaN gives 0, values beyond the
// int range are clamped, everything else is truncated toward zero.
ORVANE_CHART_AUTOTEST_EXPORT int boundedInt(double value);
// As boundedInt, rounding halves away from zero.
ORVANE_CHART_AUTOTEST_EXPORT int boundedRound(double value);

class ORVANE_CHART_AUTOTEST_EXPORT ChartEllipse
{
public:
    ChartEllipse();
    ChartEllipse(const QPointF &center, double rx, double ry);
    explicit ChartEllipse(const QRectF &bounds);

    QPointF center() const { return m_center; }
    double radiusX() const { return m_rx; }
    double radiusY() const { return m_ry; }
    double area() const { return m_area; }

    double radiusAt(double angle) const;
    QPointF pointAt(double angle) const;
    double sectorArea(double startAngle, double endAngle) const;
    double angleForArea(double area, double startAngle) const;
    double polarAngle(double parametricAngle) const;

    QPointF m_center;
    double m_rx = 0.0;
    double m_ry = 0.0;
    double m_area = 0.0;
};

// Output of the spline computation: a chain of cubic Bezier segments.
struct ORVANE_CHART_AUTOTEST_EXPORT ChartSplineCurve
{
    QList<QPointF> points;
    bool closed = true;
};

ORVANE_CHART_AUTOTEST_EXPORT void computeSplineControlPoints(ChartSplineCurve &curve,
                                                             const QList<QPointF> &points, int mode,
                                                             bool closed, double tension,
                                                             double bias, double continuity);

#endif // CHARTGEOMETRY_P_H
