// Not part of the public API; may change without notice.
#ifndef CHARTSERIES_P_H
#define CHARTSERIES_P_H

#include "chartseries.h"
#include "chartserieslabel.h"

#include <QtCore/QPointer>

class ChartAxis;
class ChartSeriesItem;
class ChartViewItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesPrivate : public QObject
{
public:
    ChartSeriesPrivate();
    ~ChartSeriesPrivate() override;

    static ChartSeriesPrivate *get(const ChartSeries *series) { return series->d_ptr; }

    virtual ChartView *createView(QObject *parent) = 0;
    virtual bool isCompatibleView(ChartView *view) const = 0;
    virtual ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data,
                                              ChartViewItem *viewItem) = 0;
    virtual void adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                                  double &sideMargin);
    virtual int labelValueIndex() const;
    virtual void setView(ChartView *view);
    virtual int defaultShadowAngle() const;

    // Replaces the label; the series becomes its parent and owner.
    void setLabel(ChartSeriesLabel *label);
    // Switches the chart painter's shadow mode on for a shape of colour
    // basis: the dark shadow colour under dark shapes, else the light one.
    void beginShadow(const QColor &basis) const;
    void endShadow() const;

    ChartSeries *q_ptr = nullptr;
    ChartView *view = nullptr;
    bool shadow = false;
    QColor shadowColorLight{ 169, 169, 169, 255 };
    QColor shadowColorDark{ 50, 50, 50, 255 };
    int shadowTransparency = 140;
    int shadowAngle = -1;
    int shadowDistance = 3;
    // Guarded: the application may delete the label; the series then shows
    // none (label() is null) and the chart drops its items of it.
    QPointer<ChartSeriesLabel> label;
    ChartDataFormula *dataFormula = nullptr;
    QColor color;
    bool alternateColor = false;
    // One legend entry per point even without alternate colours.
    bool legendEntryPerPoint = false;
    bool visible = true;
    ORV_CHART_DECLARE_PUBLIC(ChartSeries)
};

#endif // CHARTSERIES_P_H
