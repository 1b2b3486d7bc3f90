// Not part of the public API; may change without notice.
#ifndef CHARTVIEW2D_P_H
#define CHARTVIEW2D_P_H

#include "chartview2d.h"
#include "chartview_p.h"

// Adds the axes and flags of a two-dimensional view to the common view data. The four axis
// pointers are null until assigned, so a reader has to allow for a missing axis.
class ORVANE_CHART_AUTOTEST_EXPORT ChartView2DPrivate : public ChartViewPrivate
{
public:
    ChartView2DPrivate();
    ~ChartView2DPrivate() override;
    ChartViewItem *createViewItem(GraphicsItem *parent) override;
    void init();

    QRect boundingRect;
    ChartAxisX *axisX = nullptr;
    ChartAxisY *axisY = nullptr;
    ChartAxisX *secondaryAxisX = nullptr;
    ChartAxisY *secondaryAxisY = nullptr;
    bool rotated = false;
    bool zoomEnabled = false;
    bool scrollBarEnabled = true;
};

#endif // CHARTVIEW2D_P_H
