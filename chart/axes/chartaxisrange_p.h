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
    // Whether the axis maps the logarithms of its values (a usable base).
    bool isLogarithmic() const;
    void adjustRange(ChartAxisItem *item);
    double visibleMin() const;
    double visibleMax() const;

private:
    // From the powers of the base around the values above 0.
    void calcLogarithmicRange(ChartAxisItem *item, bool found, double lo, double hi);
    // The view range after a new range; found tells whether the series
    // have any value on the axis.
    void applyViewRange(ChartAxisItem *item, bool found);

public:
    // Whether a point of the item's series has a value (an argument on an
    // argument axis) between lo and hi.
    static bool holdsData(ChartAxisItem *item, double lo, double hi);

public:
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
    // Points lay inside the user's range when it was last looked at: once a
    // change of the data leaves none there, the view follows the data again.
    bool userRangeHeldData = false;
    // The series' data was replaced (a model reset or a new model): a user's
    // range that misses the new data goes back to the automatic one even if
    // it showed no point before.
    bool dataReplaced = false;
    double zoomLimit = 0.1;
};

#endif // CHARTAXISRANGE_P_H
