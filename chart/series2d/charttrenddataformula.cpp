/*
 * Fits a linear, exponential, logarithmic, power or polynomial trend to an input series and turns
 * it into screen points and a formula text. A build clears the screen points, fits anew, puts the
 * trend range on the argument axis if asked, then samples calcValue() and maps the values through
 * both axes. The fit, calcValue() and formulaToString() share the coefficient list, so its order
 * must agree in all three: factor first, then constant or exponent, and for a polynomial the
 * highest power first.
 */
#include "charttrenddataformula.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisrange_p.h"
#include "chartdatapoint.h"
#include "chartgeometry_p.h"
#include "chartmatrix_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries2d.h"
#include "charttrenddataformula_p.h"
#include "chartview2d.h"

#include <cmath>

namespace {

// More samples than this would not show: a pixel holds one.
constexpr int MaxSamples = 100000;

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// Slope and intercept of the least-squares line through (x, y); false when
// the points cannot determine it (fewer than two, all x equal).
bool fitLine(const QList<double> &x, const QList<double> &y, double &slope, double &intercept)
{
    const qsizetype n = x.size();
    if (n < 2)
        return false;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sx += x.at(i);
        sy += y.at(i);
        sxy += x.at(i) * y.at(i);
        sxx += x.at(i) * x.at(i);
    }
    // For (1, 3), (2, 5), (3, 7) the sums are sx = 6, sy = 15, sxy = 34 and sxx = 14. The
    // denominator is 3 * 14 - 36 = 6, the slope (102 - 90) / 6 = 2 and the intercept (15 - 12) / 3
    // = 1.
    const double denominator = double(n) * sxx - sx * sx;
    // Equal x make the denominator zero in exact arithmetic, but rounding can leave a remainder,
    // so the limit grows with n * sxx. Sums that overflowed are refused too.
    if (!std::isfinite(denominator) || std::fabs(denominator) <= 1e-12 * qMax(1.0, sxx * double(n)))
        return false;
    slope = (double(n) * sxy - sy * sx) / denominator;
    intercept = (sy - slope * sx) / double(n);
    return std::isfinite(slope) && std::isfinite(intercept);
}

} // namespace

// Taking logarithms turns the exponential, logarithmic and power trends into straight lines, so
// fitLine() serves them all; points whose logarithm does not exist are left out. Entries beyond
// the shorter list are ignored. The coefficients are cleared first and assigned only on success,
// so after false they are empty and no earlier fit is left behind.
bool chartTrendFit(int type, const QList<double> &x,
                   const QList<double> &y, int polynomialOrder, QList<double> &coefficients)
{
    coefficients.clear();
    QList<double> fx, fy;
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double xi = x.at(i);
        const double yi = y.at(i);
        if (!std::isfinite(xi) || !std::isfinite(yi))
            continue;
        switch (type) {
        case ChartTrendDataFormula::TrendLinear:
        case ChartTrendDataFormula::TrendPolynomial:
            fx.append(xi);
            fy.append(yi);
            break;
        case ChartTrendDataFormula::TrendExponential:
            if (yi > 0) {
                fx.append(xi);
                fy.append(std::log(yi));
            }
            break;
        case ChartTrendDataFormula::TrendLogarithmic:
            if (xi > 0) {
                fx.append(std::log(xi));
                fy.append(yi);
            }
            break;
        case ChartTrendDataFormula::TrendPower:
            if (xi > 0 && yi > 0) {
                fx.append(std::log(xi));
                fy.append(std::log(yi));
            }
            break;
        }
    }
    double a = 0, b = 0;
    switch (type) {
    case ChartTrendDataFormula::TrendLinear:
    case ChartTrendDataFormula::TrendLogarithmic:
        if (!fitLine(fx, fy, a, b))
            return false;
        coefficients = { a, b };
        return true;
    case ChartTrendDataFormula::TrendExponential:
    case ChartTrendDataFormula::TrendPower:
        // The slope goes to b and the intercept to a, because ln y = ln a + b x. Points (0, 2) and
        // (1, 2e) give slope 1 and intercept ln 2, stored as {2, 1}. For a power trend ln x takes
        // the place of x.
        if (!fitLine(fx, fy, b, a))
            return false;
        a = std::exp(a);
        if (!std::isfinite(a))
            return false;
        coefficients = { a, b };
        return true;
    case ChartTrendDataFormula::TrendPolynomial: {
        if (fx.size() < 2)
            return false;
        // All x equal leave nothing to fit a curve along.
        if (std::all_of(fx.cbegin(), fx.cend(), [&](double v) { return v == fx.first(); }))
            return false;
        QList<double> result;
        if (!polynomialFit(fx.constData(), fy.constData(), int(fx.size()), polynomialOrder, result))
            return false;
        for (double c : std::as_const(result)) {
            if (!std::isfinite(c))
                return false;
        }
        coefficients = result;
        return true;
    }
    }
    return false;
}

void ChartTrendDataFormulaPrivate::fit()
{
    ChartTrendDataFormula *q = orv_p();
    auto *input = qobject_cast<ChartSeries2D *>(q->inputSeriesAt(0));
    // Without a usable input series the coefficients stay as they are, so those given through
    // setCoefficients() remain in force; with one, each fit replaces them.
    if (!input)
        return;
    const bool qualitative = input->xScaleType() == ChartSeries2D::ScaleQualitative;
    QList<double> x, y;
    const int n = input->count();
    x.reserve(n);
    y.reserve(n);
    for (int i = 0; i < n; ++i) {
        const ChartDataPoint *p = input->at(i);
        // Categories are counted 1, 2, 3 instead of using their arguments. A point with an empty y
        // still takes its number: values 5, NaN, 9 are fitted at x = 1 and x = 3.
        x.append(qualitative ? double(i + 1) : p->valueX());
        y.append(p->valueY());
    }
    chartTrendFit(trendType, x, y, polynomialOrder, coefficients);
}

QVariant ChartTrendDataFormulaPrivate::calcValue(double x)
{
    QVariant value;
    // A derived class's calcYValue() goes first and, when it returns true, decides the value even
    // with no coefficients.
    if (orv_p()->calcYValue(x, value))
        return value;
    if (coefficients.isEmpty())
        return QVariant();
    const double c0 = coefficients.at(0);
    const double c1 = coefficients.size() > 1 ? coefficients.at(1) : 0.0;
    switch (trendType) {
    case ChartTrendDataFormula::TrendLinear:
        return x * c0 + c1;
    case ChartTrendDataFormula::TrendExponential: {
        const double e = std::exp(x * c1);
        return std::isnan(e) ? QVariant() : QVariant(e * c0);
    }
    case ChartTrendDataFormula::TrendLogarithmic: {
        // log(0) is minus infinity, not NaN, so the test below would let it through; a negative x
        // gives NaN and is caught there.
        if (x == 0)
            return QVariant();
        const double l = std::log(x);
        return std::isnan(l) ? QVariant() : QVariant(l * c0 + c1);
    }
    case ChartTrendDataFormula::TrendPolynomial: {
        const qsizetype n = coefficients.size();
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // The coefficients {1, -3, 2} at x = 4 give 16 - 12 + 2 = 6. pow() gives 1 for
            // exponent 0, also at x = 0, so the constant needs no case of its own.
            const double power = std::pow(x, double(n - 1 - i));
            if (std::isnan(power))
                return QVariant();
            sum += coefficients.at(i) * power;
        }
        return sum;
    }
    case ChartTrendDataFormula::TrendPower: {
        const double p = std::pow(x, c1);
        return std::isnan(p) ? QVariant() : QVariant(p * c0);
    }
    }
    return QVariant();
}

void ChartTrendDataFormulaPrivate::applyRange()
{
    if (!isRangeSet() || !parentSeries)
        return;
    auto *view = qobject_cast<ChartView2D *>(parentSeries->view());
    ChartAxis *axis = view ? view->axisX() : nullptr;
    if (!axis)
        return;
    // An automatic range would replace the trend range at the next layout.
    if (ChartAxisPrivate::get(axis)->range->autoRange)
        axis->setAutoRange(false);
    if (axis->minValue() != rangeStart || axis->maxValue() != rangeEnd)
        axis->setFixedRange(rangeStart, rangeEnd);
}

void ChartTrendDataFormulaPrivate::build(bool moveAxis)
{
    // Cleared before the checks, so that a formula without a parent series, view or axes keeps no
    // old curve.
    screenPoints.clear();
    if (!parentSeries)
        return;
    auto *view = qobject_cast<ChartView2D *>(parentSeries->view());
    ChartAxis *axisX = view ? view->axisX() : nullptr;
    ChartAxis *axisY = view ? view->axisY() : nullptr;
    if (!axisX || !axisY)
        return;
    fit();
    double lo = axisX->viewMinValue();
    double hi = axisX->viewMaxValue();
    double span = hi - lo;
    const QRect &bounds = axisX->boundingRect();
    const double width = axisX->isVertical() ? bounds.height() : bounds.width();
    auto *input = qobject_cast<ChartSeries2D *>(orv_p()->inputSeriesAt(0));
    const bool ranged = isRangeSet();
    if (ranged) {
        lo = rangeStart;
        hi = rangeEnd;
    }
    const bool qualitative = input && input->xScaleType() == ChartSeries2D::ScaleQualitative;
    double diff;
    // Matches the numbering in fit(): the curve runs from the first point to the last, not across
    // the whole axis.
    if (qualitative && !ranged) {
        lo = 1;
        hi = input->count();
        diff = hi - 1;
    } else {
        diff = hi - lo;
        // An axis fixed to the trend range shows just that range, so the pixels are shared out
        // over it and not over the view read above.
        if (ranged)
            span = diff;
    }
    // One step is the stretch of argument that a pixel covers: 10 units on 500 pixels give 0.02.
    // An axis with no length yet gets a tenth of the range.
    const double step = width != 0 ? span / width : diff / 10;
    if (moveAxis)
        applyRange();
    const bool rotated = view->isRotated();
    // A derived formula's value is read as a value given in code is: a date
    // as its time, a number held as text in the user's locale too.
    const int yScale = ChartAxisPrivate::get(axisY)->scaleType;
    auto read = [yScale](const QVariant &v) { return ChartModelControllerPrivate::scaledValue(v, yScale, nullptr); };
    auto append = [&](double x, double y) {
        // Undoes the counting from 1, so that the first category is placed at axis value 0.
        const double a = qualitative ? x - 1 : x;
        const double px = axisX->pointFromValue(a);
        const double py = axisY->pointFromValue(y);
        const QPointF p = rotated ? QPointF(py, px) : QPointF(px, py);
        // A point that cannot be placed is dropped, and its neighbours then follow each other in
        // the list with no mark of the gap.
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            screenPoints.append(p);
    };
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    // A straight line needs only its two ends, so calcYValue() too is asked for just these.
    if (trendType == ChartTrendDataFormula::TrendLinear) {
        // No coefficients, no line: nothing to draw rather than NaN.
        const QVariant a = calcValue(lo);
        const QVariant b = calcValue(hi);
        if (!a.isValid() || !b.isValid())
            return;
        append(lo, read(a));
        append(hi, read(b));
        return;
    }
    if (!(step != 0) || !std::isfinite(step))
        return;
    // At least one pixel's worth per sample, and a step that moves x on.
    double s = qMax(std::fabs(step), (hi - lo) / MaxSamples);
    // Stops a range that ends before it starts. An input with no points has lo = 1 and hi = 0;
    // with s = 0.02 the sum 0.02 is not above 1, so nothing is sampled.
    if (!(hi + s > lo))
        return;
    double x = lo;
    // With lo = 0, hi = 1 and s = 0.4, x runs 0, 0.4, 0.8 and then 1.2, which qMin() pulls back to
    // 1, so the curve ends exactly on hi. The counter bounds the loop whatever rounding does to x.
    for (int samples = 0; samples <= MaxSamples + 1; ++samples) {
        x = qMin(x, hi);
        const QVariant v = calcValue(x);
        if (v.isValid())
            append(x, read(v));
        if (x == hi)
            break;
        const double next = x + s;
        // Far from 0 a small step can be lost in rounding, and x would stay where it is.
        if (!(next > x))
            break;
        x = next;
        if (!(hi + s > x))
            break;
    }
}

ChartTrendDataFormula::ChartTrendDataFormula(TrendType type, ChartSeries *entrySeries,
                                             const QVariant &data)
    : ChartDataFormula(*new ChartTrendDataFormulaPrivate, nullptr)
{
    ChartTrendDataFormulaPrivate *d = orv_d();
    d->trendType = type;
    d->inputSeries.append(entrySeries);
    d->data = data;
}

ChartTrendDataFormula::~ChartTrendDataFormula() = default;

ChartTrendDataFormula::TrendType ChartTrendDataFormula::trendType() const
{
    return TrendType(orv_d()->trendType);
}

void ChartTrendDataFormula::setTrendType(TrendType type, const QVariant &data)
{
    orv_d()->trendType = type;
    orv_d()->data = data;
    // Needs the type and data stored above, as the rebuild fits with them. It may also move the
    // argument axis to the trend range.
    buildPoints();
    if (ChartSeries *s = parentSeries())
        s->internalUpdate(ChartObject::UpdateView);
}

int ChartTrendDataFormula::polynomialTrendOrder() const
{
    return orv_d()->polynomialOrder;
}

void ChartTrendDataFormula::setPolynomialTrendOrder(int order)
{
    // Orders are held within 2 to 6, so 9 is kept as 6. Nothing is fitted here; the new order
    // counts from the next build.
    orv_d()->polynomialOrder = boundValue(order, 2, 6);
    if (ChartSeries *s = parentSeries())
        s->internalUpdate(ChartObject::UpdateView);
}

void ChartTrendDataFormula::trendRange(double &start, double &end) const
{
    start = orv_d()->rangeStart;
    end = orv_d()->rangeEnd;
}

void ChartTrendDataFormula::setTrendRange(double a, double b)
{
    // The ends may come in either order: 8 and 3 are kept as 3 to 8. With no parent series in a
    // view yet the axis stays untouched, and buildPoints() applies the range later.
    orv_d()->rangeStart = qMin(a, b);
    orv_d()->rangeEnd = qMax(a, b);
    // The axis takes the range now, so that painting never has to move it.
    orv_d()->applyRange();
}

void ChartTrendDataFormula::setEntrySeries(ChartSeries *series)
{
    ChartTrendDataFormulaPrivate *d = orv_d();
    d->inputSeries.clear();
    if (series)
        d->inputSeries.append(series);
}

const QList<double> &ChartTrendDataFormula::coefficients() const
{
    return orv_d()->coefficients;
}

void ChartTrendDataFormula::setCoefficients(const QList<double> &coefficients)
{
    orv_d()->coefficients = coefficients;
}

void ChartTrendDataFormula::appendCoefficient(double value)
{
    orv_d()->coefficients.append(value);
}

void ChartTrendDataFormula::clearCoefficients()
{
    orv_d()->coefficients.clear();
}

const QList<QPointF> &ChartTrendDataFormula::screenPoints() const
{
    // Refers to the formula's own list, which the next build clears and refills; copy it to keep
    // the points.
    return orv_d()->screenPoints;
}

void ChartTrendDataFormula::buildPoints()
{
    orv_d()->build(true);
}

bool ChartTrendDataFormula::isNonDiscreteCurve() const
{
    return true;
}

// Hook for derived classes: fill value and return true to replace the fitted trend at x. Returning
// false, as here, leaves the value to the coefficients.
bool ChartTrendDataFormula::calcYValue(double x, QVariant &value)
{
    Q_UNUSED(x);
    Q_UNUSED(value);
    return false;
}

// A negative constant is written as a minus and its size: {2, -3} on a linear trend reads "y = 2 x
// - 3". Missing coefficients count as 0, so a linear trend without a fit reads "y = 0".
QString ChartTrendDataFormula::formulaToString() const
{
    const QList<double> &c = orv_d()->coefficients;
    const double c0 = c.isEmpty() ? 0.0 : c.at(0);
    const double c1 = c.size() > 1 ? c.at(1) : 0.0;
    switch (orv_d()->trendType) {
    case TrendLinear:
        if (c1 > 0) {
            if (c0 == 1)
                return QStringLiteral("y = x + %1").arg(number(c1));
            if (c0 != 0)
                return QStringLiteral("y = %1 x + %2").arg(number(c0), number(c1));
            return QStringLiteral("y = %1").arg(number(c1));
        }
        if (c1 < 0) {
            if (c0 == 1)
                return QStringLiteral("y = x - %1").arg(number(std::fabs(c1)));
            if (c0 != 0)
                return QStringLiteral("y = %1 x - %2").arg(number(c0), number(std::fabs(c1)));
            return QStringLiteral("y = %1").arg(number(c1));
        }
        if (c0 != 0)
            return QStringLiteral("y = %1 x").arg(number(c0));
        return QStringLiteral("y = 0");
    case TrendExponential:
        if (c1 == 0)
            return QStringLiteral("y = %1").arg(number(c0));
        if (c0 != 1)
            return QStringLiteral("y = %1 e^%2x").arg(number(c0), number(c1));
        return QStringLiteral("y = e^%1x").arg(number(c1));
    case TrendLogarithmic:
        if (c1 > 0) {
            if (c0 == 0)
                return QStringLiteral("y = %1").arg(number(c1));
            if (c0 == 1)
                return QStringLiteral("y = ln(x) + %1").arg(number(c1));
            return QStringLiteral("y = %1 ln(x) + %2").arg(number(c0), number(c1));
        }
        if (c1 == 0) {
            if (c0 == 1)
                return QStringLiteral("y = ln(x)");
            return QStringLiteral("y = %1 ln(x)").arg(number(c0));
        }
        if (c0 == 0)
            return QStringLiteral("y = -%1").arg(number(std::fabs(c1)));
        if (c0 == 1)
            return QStringLiteral("y = ln(x) - %1").arg(number(std::fabs(c1)));
        return QStringLiteral("y = %1 ln(x) - %2").arg(number(c0), number(std::fabs(c1)));
    case TrendPower:
        // x^1 is written as x, and x^0 is 1 and disappears: {3, 1} gives "y = 3 x" and {3, 0}
        // gives "y = 3".
        if (c0 != 1) {
            if (c1 == 1)
                return QStringLiteral("y = %1 x").arg(number(c0));
            if (c1 != 0)
                return QStringLiteral("y = %1 x^%2").arg(number(c0), number(c1));
            return QStringLiteral("y = %1").arg(number(c0));
        }
        if (c1 == 1)
            return QStringLiteral("y = x");
        if (c1 != 0)
            return QStringLiteral("y = x^%1").arg(number(c1));
        return QStringLiteral("y = 1");
    case TrendPolynomial: {
        QString text = QStringLiteral("y = ");
        const qsizetype n = c.size();
        for (qsizetype i = 0; i < n; ++i) {
            const double h = c.at(i);
            const int e = int(n - 1 - i);
            if (h == 0)
                continue;
            QString term;
            if (h > 0)
                term = i == 0 ? QStringLiteral("%1") : QStringLiteral(" + %1");
            else
                term = QStringLiteral(" - %1");
            // The pattern already holds the sign, so only the size is filled in: {2, 0, -5} skips
            // the x term and gives "y = 2 x^2 - 5".
            term = term.arg(number(std::fabs(h)));
            if (e >= 2)
                term += QStringLiteral(" x^%1").arg(e);
            else if (e == 1)
                term += QStringLiteral(" x");
            text += term;
        }
        return text;
    }
    }
    return QString();
}
