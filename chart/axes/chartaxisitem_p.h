// Base of the items of chart axes.
//
// Not part of the public API; may change without notice.
#ifndef CHARTAXISITEM_P_H
#define CHARTAXISITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>

class ChartAxis;
class ChartSeriesItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartAxisItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartAxisItem(ChartAxis *axis, GraphicsItem *parent);

    virtual void initialize();
    virtual void calcSize(const QRect &plotRect, int textExtent) = 0;
    virtual void setRect(const QRect &rect) = 0;

    ChartAxis *axis() const { return m_axis; }
    const QList<ChartSeriesItem *> &seriesItems() const { return m_series; }
    void addSeriesItem(ChartSeriesItem *item) { m_series.append(item); }
    void clearSeriesItems() { m_series.clear(); }

    double toScale(double v) const;
    double fromScale(double u) const;
    double minValue() const;
    double maxValue() const;
    double visibleMinValue() const;
    double visibleMaxValue() const;
    double visibleMinScale() const { return toScale(visibleMinValue()); }
    double visibleMaxScale() const { return toScale(visibleMaxValue()); }
    double gridSpacing() const { return m_gridSpacing; }
    // A nice step (1, 2, 3, 5 times a power of ten) for pixelsPerStep pixels.
    double calcGridSpacing(double range, double length, double pixelsPerStep) const;

    // Appends the legend entries of the axis (constant lines and strips);
    // the axes here have none yet.
    void addLegendEntries();

protected:
    QList<ChartSeriesItem *> m_series;
    ChartAxis *m_axis;
    double m_gridSpacing = 1.0;
};

#endif // CHARTAXISITEM_P_H
