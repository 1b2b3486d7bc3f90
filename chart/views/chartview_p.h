// Not part of the public API; may change without notice.
#ifndef CHARTVIEW_P_H
#define CHARTVIEW_P_H

#include "chartlabelarrangement_p.h"
#include "chartview.h"

class ChartViewForm;
class ChartViewItem;
class GraphicsItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartViewPrivate : public QObject
{
public:
    ChartViewPrivate();
    ~ChartViewPrivate() override;

    static ChartViewPrivate *get(const ChartView *view) { return view->d_ptr; }

    virtual ChartViewItem *createViewItem(GraphicsItem *parent);

    ChartView *q_ptr = nullptr;
    QList<ChartTitle *> titles;
    QList<ChartSeries *> series;
    ChartViewForm *form = nullptr;
    // Where the view's point labels stand, kept across rebuilds of its items.
    ChartLabelArrangement labelArrangement;
    ORV_CHART_DECLARE_PUBLIC(ChartView)
};

#endif // CHARTVIEW_P_H
