#ifndef CHARTVIEW_H
#define CHARTVIEW_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QBrush>
#include <QtGui/QColor>

class Chart;
class ChartSeries;
class ChartTitle;
class ChartViewPrivate;

// Base of the diagram areas of a chart; holds the series shown in it.
class ORVANE_CHART_EXPORT ChartView : public QObject
{
    Q_OBJECT
public:
    ~ChartView() override;

    // Takes ownership of a series that fits this view.
    bool appendSeries(ChartSeries *series);
    // The series is not deleted and keeps this view as its QObject parent,
    // so it dies with the view: take it with series->setParent() to keep it.
    void removeSeries(ChartSeries *series);
    void clearSeries();
    const QList<ChartSeries *> &series() const;
    const QList<ChartTitle *> &titles() const;
    Chart *chart() const;

    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);

protected:
    ChartView(ChartViewPrivate &d, QObject *parent);
    ChartViewPrivate *d_ptr;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartView)
    Q_DISABLE_COPY_MOVE(ChartView)
};

#endif // CHARTVIEW_H
