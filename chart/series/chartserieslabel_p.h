// Not part of the public API; may change without notice.
#ifndef CHARTSERIESLABEL_P_H
#define CHARTSERIESLABEL_P_H

#include "chartserieslabel.h"

class ChartBorder;
class ChartFillDrawHelper;
class ChartSeriesLabelItem;
class ChartSeriesPointItem;
class GraphicsItem;

// State behind one ChartSeriesLabel, reached by label items through get(). An invalid text or line
// colour means "not set": the item then takes the theme's colour, or else a darkened point colour.
class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesLabelPrivate : public QObject
{
public:
    ChartSeriesLabelPrivate();
    ~ChartSeriesLabelPrivate() override;

    static ChartSeriesLabelPrivate *get(const ChartSeriesLabel *label) { return label->d_ptr; }

    virtual ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                                  GraphicsItem *parent);

    ChartSeriesLabel *q_ptr = nullptr;
    QColor textColor;
    QColor backgroundColor;
    QColor lineColor;
    bool visible = true;
    mutable QFont font;
    bool fontSet = false;
    bool antialiasing = false;
    bool showLines = true;
    int lineLength = 15;
    // Label items in a cartesian view dereference border and fill without a null check, so both
    // must be set before layout or painting.
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fill = nullptr;
    QString format;
    ORV_CHART_DECLARE_PUBLIC(ChartSeriesLabel)
};

#endif // CHARTSERIESLABEL_P_H
