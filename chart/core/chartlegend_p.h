// Not part of the public API; may change without notice.
#ifndef CHARTLEGEND_P_H
#define CHARTLEGEND_P_H

#include "chartlegend.h"

class ChartBorder;
class ChartLegendItem;
class GraphicsItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLegendPrivate
{
public:
    ChartLegendPrivate();
    virtual ~ChartLegendPrivate();
    // Null while the legend is hidden; virtual so that a subclass can supply its own item.
    virtual ChartLegendItem *createLegendItem(GraphicsItem *parent);

    static ChartLegendPrivate *get(const ChartLegend *legend) { return legend->d_ptr; }
    ChartBorder *border() const { return m_border; }

    ChartLegend *q_ptr = nullptr;
    // A new legend is hidden until setVisible(true).
    bool visible = false;
    bool antialiasing = false;
    bool markerVisible = true;
    ChartBorder *m_border = nullptr;
    // Mutable because the const getter refreshes it while fontSet is false.
    mutable QFont font;
    bool fontSet = false;
    QSize markerSize{ 20, 16 };
    // Invalid until set, which makes the getter use the theme's colour.
    QColor textColor;
    // 0 leaves the number of columns to the direction.
    int columnCount = 0;
    ChartLegend::LegendAlignment horizontalAlignment = ChartLegend::LegendFarOutside;
    ChartLegend::LegendAlignment verticalAlignment = ChartLegend::LegendNear;
    ChartLegend::LegendDirection direction = ChartLegend::LegendTopToBottom;
    ORV_CHART_DECLARE_PUBLIC(ChartLegend)
};

#endif // CHARTLEGEND_P_H
