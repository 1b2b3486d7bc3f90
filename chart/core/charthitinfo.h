/*
 * Carries the answer of a hit test: the kind of element found, two indexes, the chart, the point
 * and the mouse button. The kinds are single bits, so a caller can pass a mask of those it wants,
 * and an item compares its own bit with the mask before it writes its kind here.
 */
#ifndef CHARTHITINFO_H
#define CHARTHITINFO_H

#include "orvanechart_global.h"

#include <QtCore/QPoint>

class Chart;

// What lies under a point of the chart.
class ORVANE_CHART_EXPORT ChartHitInfo
{
public:
    enum HitInfoTest {
        HitNone = 0,
        HitChartArea = 2,
        HitAxis = 4,
        HitAxisGridLine = 8,
        HitLegend = 16,
        HitLegendEntry = 32,
        HitTitle = 64,
        HitAxisName = 128,
        HitView = 256,
        HitDataPoint = 512,
        HitDataLabel = 1024,
        HitAxisScrollBar = 2048,
        HitAxisThumb = 4096,
        HitAxisResizeBand = 8192,
        HitObject = 16384,
        // The grid line bit (8) is not part of this mask and has to be asked for separately.
        HitAllAxisElements = HitAxis | HitAxisName | HitAxisScrollBar | HitAxisThumb | HitAxisResizeBand,
        HitAllElements = 65535
    };

    ChartHitInfo();
    ChartHitInfo(const ChartHitInfo &other);
    ChartHitInfo &operator=(const ChartHitInfo &other);

    HitInfoTest hitInfo() const { return m_hitInfo; }
    unsigned int index() const { return m_index; }
    // Same storage as index(); what the number means depends on hitInfo().
    unsigned int axisID1() const { return m_index; }
    unsigned int pointIndex() const { return m_pointIndex; }
    unsigned int axisID2() const { return m_pointIndex; }
    Chart *chartObject() const { return m_chartObject; }
    const QPoint &hitPoint() const { return m_hitPoint; }
    Qt::MouseButton mouseButton() const { return m_mouseButton; }

    HitInfoTest m_hitInfo;
    unsigned int m_index;
    unsigned int m_pointIndex;
    Chart *m_chartObject;
    QPoint m_hitPoint;
    Qt::MouseButton m_mouseButton;
};

#endif // CHARTHITINFO_H
