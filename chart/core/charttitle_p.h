// Not part of the public API; may change without notice.
#ifndef CHARTTITLE_P_H
#define CHARTTITLE_P_H

#include "charttitle.h"

class ChartTitleItem;
class GraphicsItem;

// Plain storage behind ChartTitle. ChartTitleItem reads these fields directly, so assigning one
// here lays out and repaints nothing by itself.
class ORVANE_CHART_AUTOTEST_EXPORT ChartTitlePrivate
{
public:
    ChartTitlePrivate();
    virtual ~ChartTitlePrivate();
    virtual ChartTitleItem *createTitleItem(GraphicsItem *parent);

    static ChartTitlePrivate *get(const ChartTitle *title) { return title->d_ptr; }

    ChartTitle *q_ptr = nullptr;
    QString text;
    QColor textColor;
    bool visible = true;
    mutable QFont font;
    bool fontSet = false;
    bool antialiasing = true;
    ChartTitle::DockPosition dockPosition = ChartTitle::TopDock;
    int indent = 0;
    int margin = 5;
    // AlignCenter is 0x84 and calcLayout compares the whole value: AlignHCenter alone (0x04) does
    // not count as centred.
    Qt::Alignment alignment = Qt::AlignCenter;
    ORV_CHART_DECLARE_PUBLIC(ChartTitle)
};

#endif // CHARTTITLE_P_H
