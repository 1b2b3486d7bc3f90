// Not part of the public API; may change without notice.
#ifndef CHARTAXIS_P_H
#define CHARTAXIS_P_H

#include "chartaxis.h"
#include "chartgeometry_p.h"

#include <cmath>
#include <limits>

class ChartAxisItem;
class ChartAxisRange;
class ChartFillDrawHelper;
class ChartScaleTypeMap;
class GraphicsItem;

// The size of an axis line or of its tick marks as layout and painting add
// them up: a value far beyond any screen is held there, so that the sums
// cannot overflow. The settings keep the value as it was set.
inline int orv_axisSize(int size)
{
    constexpr int Limit = 100000;
    return size < -Limit ? -Limit : (size > Limit ? Limit : size);
}

// An axis's map from values to pixels, taken once for many values.
struct ChartAxisMapping
{
    double lo = 0.0;
    double hi = 1.0;
    double base = 0.0;
    double size = 0.0;
    bool subtract = false;
    // A logarithmic axis maps the logarithms of lo, hi and the value; a
    // value of 0 or below has no place on it (NaN, left out like a gap).
    bool logarithmic = false;

    double map(double v) const
    {
        if (logarithmic) {
            if (!(v > 0.0))
                return std::numeric_limits<double>::quiet_NaN();
            v = std::log(v);
        }
        // A visible range of zero width maps every value to the middle.
        double t = hi - lo != 0.0 ? (v - lo) / (hi - lo) : 0.5;
        if (std::isnan(t))
            t = 0.5;
        return roundHalfUp(subtract ? base - size * t : base + size * t);
    }
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartAxisPrivate : public QObject
{
public:
    ChartAxisPrivate();
    ~ChartAxisPrivate() override;

    static ChartAxisPrivate *get(const ChartAxis *axis) { return axis->d_ptr; }

    virtual ChartAxisItem *createAxisItem(GraphicsItem *parent);
    void init();
    void setSecondary(bool secondary) { this->secondary = secondary; }
    // Whether a visible series of the axis' view reads its values (or
    // arguments) against this secondary axis.
    bool usedBySeries() const;
    ChartScaleTypeMap *createScaleTypeMap(int scaleType);
    // Recomputes the range from the series bound to the item.
    void updateRange(ChartAxisItem *item);
    // The map of valueToPoint for the current range and place.
    ChartAxisMapping mapping() const;
    QColor interlacedColor() const;
    QColor interlacedColor2() const;
    ChartFillDrawHelper *interlacedFill() const;

    ChartAxis *q_ptr = nullptr;
    bool visible = true;
    // The application called setVisible: from then on visible decides alone.
    bool visibleSet = false;
    bool reversed = false;
    bool interlaced = false;
    bool secondary = false;
    int thickness = 1;
    int minorCount = 1;
    unsigned int axisID = 0;
    ChartAxis::Alignment alignment = ChartAxis::AxisNear;
    QColor color;
    QColor interlacedColor1Own;
    QColor interlacedColor2Own;
    ChartFillDrawHelper *fill = nullptr;
    double gridSpacing = 1.0;
    bool gridSpacingAuto = true;
    bool allowZoom = true;
    bool logarithmic = false;
    double logarithmicBase = 10.0;
    QRect boundingRect;
    ChartAxisGridLines *gridLines = nullptr;
    ChartAxisLabel *label = nullptr;
    ChartAxisTitle *title = nullptr;
    ChartAxisTickMarks *tickMarks = nullptr;
    ChartScaleTypeMap *scaleMap = nullptr;
    ChartAxisRange *range = nullptr;
    int scaleType = 1;
    ORV_CHART_DECLARE_PUBLIC(ChartAxis)
};

#endif // CHARTAXIS_P_H
