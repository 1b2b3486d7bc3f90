/*
 * Moves axis values to and from the scale they are laid out on, reads the axis range, and picks a
 * step for its grid. Linear axes pass values through unchanged, while logarithmic ones work in
 * exponents of the base. Range and scale type are read afresh from the axis's private data on each
 * call. The step is only returned: calcGridSpacing() leaves m_gridSpacing alone.
 */
#include "chartaxisitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisrange_p.h"
#include "chartseries2d.h"

#include <cmath>

ChartAxisItem::ChartAxisItem(ChartAxis *axis, GraphicsItem *parent)
    : GraphicsItem(parent), m_axis(axis)
{
}

void ChartAxisItem::initialize() { }

void ChartAxisItem::addLegendEntries() { }

double ChartAxisItem::toScale(double v) const
{
    if (!m_axis->isLogarithmic())
        return v;
    // Written as a negation so that NaN is caught along with zero and negatives. They all land on
    // 0, the place of the value 1.
    if (!(v > 0.0))
        return 0.0;
    const double base = m_axis->logarithmicBase();
    // A base of 1 would divide by log(1), which is 0. fromScale() falls back the same way, so the
    // two stay inverse.
    if (!(base > 0.0) || base == 1.0)
        return v;
    return std::log(v) / std::log(base);
}

double ChartAxisItem::fromScale(double u) const
{
    if (!m_axis->isLogarithmic())
        return u;
    const double base = m_axis->logarithmicBase();
    if (!(base > 0.0) || base == 1.0)
        return u;
    // With base 10, 3 gives 1000.
    return std::pow(base, u);
}

double ChartAxisItem::minValue() const
{
    return ChartAxisPrivate::get(m_axis)->range->minimum;
}

double ChartAxisItem::maxValue() const
{
    return ChartAxisPrivate::get(m_axis)->range->maximum;
}

double ChartAxisItem::visibleMinValue() const
{
    return ChartAxisPrivate::get(m_axis)->range->visibleMin();
}

double ChartAxisItem::visibleMaxValue() const
{
    return ChartAxisPrivate::get(m_axis)->range->visibleMax();
}

double ChartAxisItem::calcGridSpacing(double range, double length, double pixelsPerStep) const
{
    const double eps = 1e-6;
    const int scaleType = ChartAxisPrivate::get(m_axis)->scaleType;
    // Categories sit at whole positions, so a step of 1 is one category.
    if (scaleType == ChartSeries2D::ScaleQualitative)
        return 1.0;
    if (!(length >= eps))
        return 1.0;
    // The least step allowed, in axis units: a range of 100 over 500 pixels at 30 pixels per step
    // needs 6, and the search below rounds that up to 10.
    const double target = range * pixelsPerStep / length;
    // A span of zero or one that is not a number has no nice step.
    if (!std::isfinite(target) || !(target > 0.0))
        return 1.0;
    static const double mantissas[4] = { 1, 2, 3, 5 };
    // Date-time values are milliseconds: from a second up, the steps are
    // whole seconds, minutes, hours, days, weeks and years.
    if (scaleType == ChartSeries2D::ScaleDateTime && target > 1000.0) {
        constexpr double S = 1000.0, M = 60 * S, H = 60 * M, D = 24 * H, Y = 365 * D;
        static const double units[] = { S,      2 * S,  5 * S, 10 * S, 15 * S, 30 * S, M,
                                        2 * M,  5 * M, 10 * M, 15 * M, 30 * M, H,      2 * H,
                                        3 * H,  6 * H, 12 * H, D,      2 * D,  7 * D,  14 * D,
                                        28 * D, 91 * D, 182 * D, Y };
        // Relies on the units being in ascending order: 40000 ms passes 30 * S and returns M.
        for (double unit : units) {
            if (unit >= target)
                return unit;
        }
        for (double m = Y; std::isfinite(m); m *= 10.0) {
            for (double mant : mantissas) {
                if (m * mant >= target)
                    return m * mant;
            }
        }
        return target;
    }
    if (target > 1.0) {
        for (double m = 1.0; std::isfinite(m); m *= 10.0) {
            for (double mant : mantissas) {
                if (m * mant >= target)
                    return m * mant;
            }
        }
        return target;
    }
    // One millisecond is the finest date-time step.
    if (scaleType == ChartSeries2D::ScaleDateTime)
        return 1.0;
    // Descending, as the search now runs down from 1: for 0.04 it passes 0.05, stops at 0.03 and
    // returns 0.05, the last candidate not below the target.
    static const double down[4] = { 5, 3, 2, 1 };
    double previous = 1.0;
    // Bounded by the smallest positive doubles: target is above zero.
    for (int k = 1; k < 330; ++k) {
        const double m = std::pow(10.0, -k);
        for (double mant : down) {
            const double candidate = mant * m;
            if (candidate < target)
                return previous;
            previous = candidate;
        }
    }
    return previous;
}
