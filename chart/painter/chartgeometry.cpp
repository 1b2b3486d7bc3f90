/*
 * Does the angle, rounding, ellipse and spline arithmetic of the chart without keeping any state
 * outside the objects passed in. The sweep and sector tests reduce their angles to one turn before
 * comparing them. ellipseAngle converts between polar and parametric angles; ChartEllipse calls it
 * with the axis ratio for one way and the inverse ratio for the way back. Spline points are
 * written into a curve that the caller supplies.
 */
#include "chartgeometry_p.h"

#include <cmath>
#include <limits>

using namespace ChartMath;

namespace {

// Signed remainder of x by m with the sign of x, computed without any cast to
// an integer type.
double wrap(double x, double m)
{
    return std::fmod(x, m);
}

// Maps a negative or multi-turn angle onto one positive turn: -450 with a turn of 360 wraps to -90
// and then becomes 270.
double reduceTurns(double value, double turn)
{
    double r = value;
    if (std::fabs(r) >= turn)
        r = wrap(r, turn);
    if (r < 0.0)
        r += turn;
    return r;
}

} // namespace

double degreesToRadians(double degrees)
{
    return degrees * DegToRad;
}

double radiansToDegrees(double radians)
{
    return radians * RadToDeg;
}

double normalizeDegrees(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    // Counts the whole turns to remove: 725.5 gives q = 2 and r = 5.5, while -30 gives q = 0 and
    // is lifted to 330 below.
    const double q = std::trunc(std::trunc(x) / 360.0);
    double r = x - 360.0 * q;
    if (r < 0.0)
        r += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360; this brings it back to 0.
    if (r >= 360.0)
        r -= 360.0;
    return r;
}

double normalizeRadians(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    const double ax = std::fabs(x);
    if (ax < AngleTolerance)
        return 0.0;
    // The sign is kept, so results lie between -TwoPi and TwoPi, unlike normalizeDegrees, which
    // returns no negative values.
    const double s = x < 0.0 ? -1.0 : 1.0;
    return s * std::fmod(ax, TwoPi);
}

double vectorAngle(double dx, double dy)
{
    // A vector pointing straight left gives -Pi, where atan2 gives +Pi for a dy of +0.0. The zero
    // vector gives 0.
    if (dy == 0.0)
        return dx < 0.0 ? -Pi : 0.0;
    return std::atan2(dy, dx);
}

int compareReal(double a, double b)
{
    return compareReal(a, b, AngleTolerance);
}

int compareReal(double a, double b, double tolerance)
{
    // A difference equal to the tolerance still counts as equal. With a NaN argument both
    // comparisons fail and the result is -1.
    if (std::fabs(a - b) <= tolerance)
        return 0;
    return a > b ? 1 : -1;
}

int boundValue(int value, int minimum, int maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

int boundedInt(double value)
{
    // NaN fails both range checks below, so it has to be caught before it can reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

int boundedRound(double value)
{
    if (std::isnan(value))
        return 0;
    return boundedInt(std::round(value));
}

// Computes atan(ratio * tan(angle)) and moves the result back to the quadrant of the input. With
// ratio 2 and angle 3Pi/4 the tangent is -1, atan(-2) is about -1.107, and adding Pi gives about
// 2.034, still in the second quadrant.
double ellipseAngle(double ratio, double angle)
{
    if (!std::isfinite(angle) || !std::isfinite(ratio))
        return std::numeric_limits<double>::quiet_NaN();
    const double r = normalizeRadians(angle);
    const double s = std::fabs(angle) < AngleTolerance ? 0.0 : (angle < 0.0 ? -1.0 : 1.0);
    const double ar = std::fabs(r);
    // The tangent has its poles here, and for a positive ratio these angles map to themselves.
    if (std::fabs(ar - HalfPi) <= AngleTolerance || std::fabs(ar - 3.0 * HalfPi) <= AngleTolerance)
        return angle;
    // angle - r is the part removed as whole turns; adding it back keeps results continuous over
    // several turns.
    const double v = std::atan(ratio * std::tan(r)) + (angle - r);
    if (ar <= HalfPi)
        return v;
    if (ar <= 3.0 * HalfPi)
        return v + s * Pi;
    return v + s * TwoPi;
}

bool isSweepWithin(double startDegrees, double endDegrees, bool reverse, double limit)
{
    if (!std::isfinite(startDegrees) || !std::isfinite(endDegrees))
        return false;
    const double e = reduceTurns(startDegrees, 360.0);
    const double f = reduceTurns(endDegrees, 360.0);
    // Angles that differ but coincide after reduction are whole turns apart: 0 and 360 pass
    // whatever the limit is, while 90 and 90 go on with a span of 0.
    if (std::fabs(e - f) < LengthTolerance && std::fabs(startDegrees - endDegrees) > LengthTolerance)
        return true;
    // From 350 to 10 the forward span is 10 - 350 = -340, reduced to 20; in reverse it is 340.
    const double span = reduceTurns(reverse ? e - f : f - e, 360.0);
    return span <= limit;
}

bool isPointInSector(const QRectF &bounds, double startAngle, double endAngle, const QPointF &point,
                     double holeRatio)
{
    if (!bounds.contains(point))
        return false;
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
        return false;
    const QPointF c = bounds.center();
    // With y growing downward these angles run clockwise on screen, whereas ChartEllipse::pointAt
    // subtracts the sine and runs counter-clockwise.
    const double alpha = reduceTurns(vectorAngle(point.x() - c.x(), point.y() - c.y()), TwoPi);
    const double start = reduceTurns(startAngle, TwoPi);
    const double end = reduceTurns(endAngle, TwoPi);

    const double s = radiansToDegrees(start);
    const double e = radiansToDegrees(end);
    const double s1 = reduceTurns(s, 360.0);
    const double e1 = reduceTurns(e, 360.0);
    bool fullTurn = std::fabs(s1 - e1) < LengthTolerance && std::fabs(s - e) > LengthTolerance;
    // A start at most about 0.1 degrees ahead of the end counts as a full circle, such as 10 to
    // 9.95. Equal angles give 0 and count too, which covers a sector from 0 to TwoPi.
    if (!fullTurn)
        fullTurn = reduceTurns(s1 - e1, 360.0) <= double(0.1f);
    if (!fullTurn) {
        bool inside;
        // The sector crosses angle zero: from 300 to 60 degrees, both 330 and 30 are inside.
        if (start > end)
            inside = alpha >= start || alpha <= end;
        else
            inside = start <= alpha && alpha <= end;
        if (!inside)
            return false;
    }
    const QPointF edge(c.x() + bounds.width() / 2.0 * std::cos(alpha),
                       c.y() + bounds.height() / 2.0 * std::sin(alpha));
    const double a = std::hypot(edge.x() - c.x(), edge.y() - c.y());
    const double d = std::hypot(point.x() - c.x(), point.y() - c.y());
    // The outer edge belongs to the sector, the edge of the hole does not. For a circle of radius
    // 100 and a holeRatio of 0.5, distance 50 fails and 100 passes.
    return a >= d && d > a * holeRatio;
}

ChartEllipse::ChartEllipse() = default;

ChartEllipse::ChartEllipse(const QPointF &center, double rx, double ry)
    : m_center(center), m_rx(rx), m_ry(ry), m_area(Pi * rx * ry)
{
}

ChartEllipse::ChartEllipse(const QRectF &bounds)
    : ChartEllipse(bounds.center(), bounds.width() / 2.0, bounds.height() / 2.0)
{
}

double ChartEllipse::radiusAt(double angle) const
{
    const double a = m_ry * std::cos(angle);
    const double b = m_rx * std::sin(angle);
    const double d = std::sqrt(a * a + b * b);
    if (d == 0.0)
        return 0.0;
    return m_rx * m_ry / d;
}

QPointF ChartEllipse::pointAt(double angle) const
{
    const double r = radiusAt(angle);
    return QPointF(m_center.x() + r * std::cos(angle), m_center.y() - r * std::sin(angle));
}

// Converts both polar angles to parametric ones, where area grows linearly with the angle. The
// result is negative when the end lies before the start. A quarter of a circle of radius 2 gives
// Pi/2 * 4 / 2 = Pi.
double ChartEllipse::sectorArea(double startAngle, double endAngle) const
{
    if (m_ry == 0.0)
        return 0.0;
    const double k = m_rx / m_ry;
    return (ellipseAngle(k, endAngle) - ellipseAngle(k, startAngle)) * m_rx * m_ry / 2.0;
}

double ChartEllipse::angleForArea(double area, double startAngle) const
{
    if (m_rx == 0.0 || m_ry == 0.0)
        return startAngle;
    // Inverts sectorArea: the start becomes parametric, advances by the angle that covers the
    // area, and is turned back into a polar angle.
    return ellipseAngle(m_ry / m_rx, ellipseAngle(m_rx / m_ry, startAngle) + 2.0 * area / (m_rx * m_ry));
}

double ChartEllipse::polarAngle(double parametricAngle) const
{
    if (m_rx == 0.0)
        return parametricAngle;
    return ellipseAngle(m_ry / m_rx, parametricAngle);
}

// Writes the first point, then two control points and an end point for each segment, so 4 points
// give 3 segments and 10 entries. Fewer than three points leave the curve empty.
void computeSplineControlPoints(ChartSplineCurve &curve, const QList<QPointF> &points, int mode,
                                bool closed, double tension, double bias, double continuity)
{
    curve.points.clear();
    curve.closed = closed;
    const int n = int(points.size());
    if (n < 3)
        return;
    curve.points.reserve(3 * n - 2);
    curve.points.append(points.at(0));

    // A closed curve expects its last point to repeat the first, so the neighbours skip that
    // duplicate: with n = 4, prev(0) is 2 and after(2) is 1. An open curve uses its end point as
    // its own neighbour.
    auto prev = [&](int i) { return i == 0 ? (closed ? n - 2 : 0) : i - 1; };
    auto after = [&](int i) { return i == n - 2 ? (closed ? 1 : n - 1) : i + 2; };

    if (mode == 0) {
        // Each parameter is truncated to -1, 0 or 1, so 0.5 acts as 0. With all three at 0, c1 is
        // p + (p1 - pp) / 6; a tension of 1 makes k zero and the segments straight.
        const double t = qBound(-1, boundedInt(tension), 1);
        const double b = qBound(-1, boundedInt(bias), 1);
        const double c = qBound(-1, boundedInt(continuity), 1);
        const double k = (1.0 - t) / 6.0;
        for (int i = 0; i < n - 1; ++i) {
            const QPointF &p = points.at(i);
            const QPointF &p1 = points.at(i + 1);
            const QPointF &pp = points.at(prev(i));
            const QPointF &pa = points.at(after(i));
            const QPointF c1 = p + k * ((1 + b) * (1 + c) * (p - pp) + (1 - b) * (1 - c) * (p1 - p));
            const QPointF c2 = p1 - k * ((1 + b) * (1 - c) * (p1 - p) + (1 - b) * (1 + c) * (pa - p1));
            curve.points.append(c1);
            curve.points.append(c2);
            curve.points.append(p1);
        }
        return;
    }

    auto length = [](const QPointF &a, const QPointF &b) {
        const double l = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Coincident points get length 1 because these lengths are used as divisors below.
        return l <= LengthTolerance ? 1.0 : l;
    };
    for (int i = 0; i < n - 1; ++i) {
        const QPointF &p = points.at(i);
        const QPointF &p1 = points.at(i + 1);
        const QPointF &pp = points.at(prev(i));
        const QPointF &pa = points.at(after(i));
        const double w = length(p, p1);
        const double d = length(pp, p);
        const double g = length(p1, pa);
        // w / d scales the neighbouring chord to the length of this segment, so a distant
        // neighbour does not pull the control point too far.
        curve.points.append(p + ((p - pp) * (w / d) + (p1 - p)) / 6.0);
        curve.points.append(p1 - ((pa - p1) * (w / g) + (p1 - p)) / 6.0);
        curve.points.append(p1);
    }
}
