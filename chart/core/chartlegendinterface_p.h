// What the legend asks of its entries.
//
// Not part of the public API; may change without notice.
#ifndef CHARTLEGENDINTERFACE_P_H
#define CHARTLEGENDINTERFACE_P_H

#include "orvanechart_global.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLegendInterface
{
public:
    virtual ~ChartLegendInterface();
    virtual const QString &legendText() const = 0;
    virtual void paintLegendMarker(QPainter *painter, const QRect &rect) = 0;
};

#endif // CHARTLEGENDINTERFACE_P_H
