#ifndef CHARTDATAFORMULA_H
#define CHARTDATAFORMULA_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

class ChartDataFormulaPrivate;
class ChartSeries;

// Turns the points of its input series into the content of its parent series.
class ORVANE_CHART_EXPORT ChartDataFormula : public QObject
{
    Q_OBJECT
public:
    explicit ChartDataFormula(QObject *parent = nullptr);
    ~ChartDataFormula() override;

    virtual void buildPoints() = 0;
    // True for formulas that draw a curve of their own instead of points.
    virtual bool isNonDiscreteCurve() const;
    virtual int inputSeriesCount() const;
    // Null outside 0 .. inputSeriesCount() - 1.
    virtual ChartSeries *inputSeriesAt(int index) const;
    // -1 when the series is not an input.
    virtual int findInputSeriesIndex(ChartSeries *series) const;

    // The series that shows the formula; not owned.
    ChartSeries *parentSeries() const;
    void setParentSeries(ChartSeries *series);
    // A value kept for the application.
    QVariant data() const;
    void setData(const QVariant &data);

protected:
    ChartDataFormula(ChartDataFormulaPrivate &d, QObject *parent);
    ChartDataFormulaPrivate *d_ptr;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartDataFormula)
    Q_DISABLE_COPY_MOVE(ChartDataFormula)
};

#endif // CHARTDATAFORMULA_H
