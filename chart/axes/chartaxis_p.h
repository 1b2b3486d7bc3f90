// Not part of the public API; may change without notice.
#ifndef CHARTAXIS_P_H
#define CHARTAXIS_P_H

#include "chartaxis.h"

class ChartAxisItem;
class ChartAxisRange;
class ChartFillDrawHelper;
class ChartScaleTypeMap;
class GraphicsItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartAxisPrivate : public QObject
{
public:
    ChartAxisPrivate();
    ~ChartAxisPrivate() override;

    static ChartAxisPrivate *get(const ChartAxis *axis) { return axis->d_ptr; }

    virtual ChartAxisItem *createAxisItem(GraphicsItem *parent);
    void init();
    void setSecondary(bool secondary) { this->secondary = secondary; }
    ChartScaleTypeMap *createScaleTypeMap(int scaleType);
    // Recomputes the range from the series bound to the item.
    void updateRange(ChartAxisItem *item);
    QColor interlacedColor() const;
    QColor interlacedColor2() const;
    ChartFillDrawHelper *interlacedFill() const;

    ChartAxis *q_ptr = nullptr;
    bool visible = true;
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
