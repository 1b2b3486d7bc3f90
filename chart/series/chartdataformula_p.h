// Not part of the public API; may change without notice.
#ifndef CHARTDATAFORMULA_P_H
#define CHARTDATAFORMULA_P_H

#include "chartdataformula.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class ORVANE_CHART_AUTOTEST_EXPORT ChartDataFormulaPrivate
{
public:
    ChartDataFormulaPrivate();
    virtual ~ChartDataFormulaPrivate();

    static ChartDataFormulaPrivate *get(const ChartDataFormula *formula) { return formula->d_ptr; }

    ChartDataFormula *q_ptr = nullptr;
    ChartSeries *parentSeries = nullptr;
    // Inputs are not owned; one deleted behind the formula's back reads as null.
    QList<QPointer<ChartSeries>> inputSeries;
    QVariant data;
    ORV_CHART_DECLARE_PUBLIC(ChartDataFormula)
};

#endif // CHARTDATAFORMULA_P_H
