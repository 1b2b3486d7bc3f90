// Not part of the public API; may change without notice.
#ifndef CHARTTRENDDATAFORMULA_P_H
#define CHARTTRENDDATAFORMULA_P_H

#include "chartdataformula_p.h"
#include "charttrenddataformula.h"

class ChartSeries2D;

class ORVANE_CHART_AUTOTEST_EXPORT ChartTrendDataFormulaPrivate : public ChartDataFormulaPrivate
{
public:
    static ChartTrendDataFormulaPrivate *get(const ChartTrendDataFormula *formula)
    {
        return static_cast<ChartTrendDataFormulaPrivate *>(ChartDataFormulaPrivate::get(formula));
    }

    // Fits the coefficients to input series 0; leaves them alone without a
    // usable input.
    void fit();
    // The curve's value at x; invalid where the curve is not defined.
    QVariant calcValue(double x);
    // Samples the curve into the screen points. Only a call from outside a
    // paint may move the argument axis to the trend range.
    void build(bool applyRange);
    // Puts the trend range on the argument axis when it is not there yet.
    void applyRange();

    // Kept as a number: an application may store a type of its own.
    int trendType = ChartTrendDataFormula::TrendLinear;
    QList<QPointF> screenPoints;
    QList<double> coefficients;
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    int polynomialOrder = 2;

    bool isRangeSet() const { return rangeStart != rangeEnd; }
    ORV_CHART_DECLARE_PUBLIC(ChartTrendDataFormula)
};

// The fits, for a list of points: false (and no coefficients) where the
// points cannot determine the curve.
ORVANE_CHART_AUTOTEST_EXPORT bool chartTrendFit(int type,
                                                const QList<double> &x, const QList<double> &y,
                                                int polynomialOrder, QList<double> &coefficients);

#endif // CHARTTRENDDATAFORMULA_P_H
