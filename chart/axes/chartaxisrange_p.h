// Range, view range and automatic ranging of an axis.
//
// Not part of the public API; may change without notice.
#ifndef CHARTAXISRANGE_P_H
#define CHARTAXISRANGE_P_H

#include "orvanechart_global.h"

#include <QtCore/QObject>

class ChartAxis;
class ChartAxisItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartAxisRange : public QObject
{
public:
    explicit ChartAxisRange(ChartAxis *axis);

    void calcAutoRange(ChartAxisItem *item);
    void adjustRange(ChartAxisItem *item);
    double visibleMin() const;
    double visibleMax() const;

    ChartAxis *axis;
    double minimum = 0.0;
    double maximum = 1.0;
    bool sideMargins = true;
    bool showZeroLevel = false;
    bool autoRange = true;
    double viewMinimum = 0.0;
    double viewMaximum = 1.0;
    bool viewAutoRange = true;
    // The view range is one the user zoomed or panned to, not one the
    // application fixed.
    bool userZoomed = false;
    // The series' data was replaced (a model reset or a new model): the next
    // range computation lets a zoomed view range that misses the new data go
    // back to the automatic one.
    bool dataReplaced = false;
    double zoomLimit = 0.1;
};

#endif // CHARTAXISRANGE_P_H
