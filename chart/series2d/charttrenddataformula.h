#ifndef CHARTTRENDDATAFORMULA_H
#define CHARTTRENDDATAFORMULA_H

#include "chartdataformula.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class ChartTrendDataFormulaPrivate;

// A least-squares trend curve through the points of its input series, drawn
// by its parent line series across the argument axis.
class ORVANE_CHART_EXPORT ChartTrendDataFormula : public ChartDataFormula
{
    Q_OBJECT
public:
    enum TrendType : int {
        TrendLinear = 0,
        TrendExponential = 1,
        TrendLogarithmic = 2,
        TrendPolynomial = 3,
        TrendPower = 4
    };
    Q_ENUM(TrendType)

    // The input series is not owned.
    ChartTrendDataFormula(TrendType type, ChartSeries *entrySeries,
                          const QVariant &data = QVariant());
    ~ChartTrendDataFormula() override;

    TrendType trendType() const;
    void setTrendType(TrendType type, const QVariant &data = QVariant());
    int polynomialTrendOrder() const;
    // Bounded to 2 .. 6.
    void setPolynomialTrendOrder(int order);
    void trendRange(double &start, double &end) const;
    // Equal ends mean no range: the curve spans the argument axis.
    void setTrendRange(double a, double b);
    void setEntrySeries(ChartSeries *series);

    const QList<double> &coefficients() const;
    void setCoefficients(const QList<double> &coefficients);
    void appendCoefficient(double value);
    void clearCoefficients();
    // The sampled curve in widget pixels, in the formula's own storage.
    const QList<QPointF> &screenPoints() const;

    void buildPoints() override;
    bool isNonDiscreteCurve() const override;
    QString formulaToString() const;

protected:
    // Lets a derived formula give the curve's value at x itself. The value
    // is read as ChartSeries2D::addXY reads one on the value axis' scale (a
    // date as its time, "2,49" as the user's locale writes numbers); a null
    // or invalid value leaves the curve without a point at x.
    virtual bool calcYValue(double x, QVariant &value);

private:
    friend class ChartTrendDataFormulaPrivate;
    ORV_CHART_DECLARE_PRIVATE(ChartTrendDataFormula)
    Q_DISABLE_COPY_MOVE(ChartTrendDataFormula)
};

#endif // CHARTTRENDDATAFORMULA_H
