/*
 * Holds a formula's state in a private object reached through d_ptr: guarded pointers to the input
 * series, a plain pointer to the parent series and one application value. The setters just store,
 * and nothing here calls buildPoints(). Through the protected constructor a subclass can hand in a
 * larger private object.
 */
#include "chartdataformula.h"
#include "chartdataformula_p.h"
#include "chartseries.h"

ChartDataFormulaPrivate::ChartDataFormulaPrivate() = default;

ChartDataFormulaPrivate::~ChartDataFormulaPrivate() = default;

ChartDataFormula::ChartDataFormula(QObject *parent)
    : ChartDataFormula(*new ChartDataFormulaPrivate, parent)
{
}

ChartDataFormula::ChartDataFormula(ChartDataFormulaPrivate &d, QObject *parent)
    : QObject(parent), d_ptr(&d)
{
    d.q_ptr = this;
}

ChartDataFormula::~ChartDataFormula()
{
    // The formula owns the private object; the virtual destructor lets a derived one be deleted
    // through this base pointer.
    delete d_ptr;
    d_ptr = nullptr;
}

bool ChartDataFormula::isNonDiscreteCurve() const
{
    return false;
}

int ChartDataFormula::inputSeriesCount() const
{
    return int(orv_d()->inputSeries.size());
}

ChartSeries *ChartDataFormula::inputSeriesAt(int index) const
{
    const ChartDataFormulaPrivate *d = orv_d();
    if (index < 0 || index >= d->inputSeries.size())
        return nullptr;
    return d->inputSeries.at(index);
}

// A null series matches the first input that has been deleted, since its guarded pointer then
// compares equal to null.
int ChartDataFormula::findInputSeriesIndex(ChartSeries *series) const
{
    const ChartDataFormulaPrivate *d = orv_d();
    for (int i = 0; i < d->inputSeries.size(); ++i) {
        if (d->inputSeries.at(i) == series)
            return i;
    }
    return -1;
}

ChartSeries *ChartDataFormula::parentSeries() const
{
    return orv_d()->parentSeries;
}

void ChartDataFormula::setParentSeries(ChartSeries *series)
{
    orv_d()->parentSeries = series;
}

QVariant ChartDataFormula::data() const
{
    return orv_d()->data;
}

void ChartDataFormula::setData(const QVariant &data)
{
    orv_d()->data = data;
}
