#ifndef CHARTDATAFORMULA_H
#define CHARTDATAFORMULA_H

#include "orvanechart_global.h"

#include <QtCore/QObject>

class ChartSeries;

// Base of objects that compute the points of a series.
class ORVANE_CHART_EXPORT ChartDataFormula : public QObject
{
    Q_OBJECT
public:
    explicit ChartDataFormula(QObject *parent = nullptr);
    ~ChartDataFormula() override;

    void setParentSeries(ChartSeries *series) { m_series = series; }
    ChartSeries *parentSeries() const { return m_series; }
    virtual void buildPoints() = 0;

private:
    ChartSeries *m_series = nullptr;
};

#endif // CHARTDATAFORMULA_H
