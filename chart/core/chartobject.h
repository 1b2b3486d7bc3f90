#ifndef CHARTOBJECT_H
#define CHARTOBJECT_H

#include "orvanechart_global.h"

#include <QtCore/QObject>

class Chart;

// Base of chart elements: finds its chart and asks it to update.
class ORVANE_CHART_EXPORT ChartObject : public QObject
{
    Q_OBJECT
public:
    enum UpdateOptions { NonUpdate = 0, UpdateView = 1, UpdateLayout = 2, UpdateRedraw = 4 };

    explicit ChartObject(QObject *parent = nullptr);
    ~ChartObject() override;

    Chart *chart() const;
    void chartUpdate(UpdateOptions opt = UpdateView);

    // The first Chart among the ancestors of an object, or null.
    static Chart *findChart(const QObject *object);
};

#endif // CHARTOBJECT_H
