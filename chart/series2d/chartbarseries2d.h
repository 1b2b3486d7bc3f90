#ifndef CHARTBARSERIES2D_H
#define CHARTBARSERIES2D_H

#include "chartseries2d.h"
#include "chartserieslabel.h"

class QAbstractItemModel;
class ChartBorder;
class ChartModelController;
class ChartBarSeries2DPrivate;
class ChartBarSeriesLabelPrivate;
class ChartStackedBarSeries2DPrivate;

// Point labels of a bar series: at the bar's end or in its middle.
class ORVANE_CHART_EXPORT ChartBarSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(BarLabelPosition position READ position WRITE setPosition)
public:
    enum BarLabelPosition { ChartBarLabelTop = 0, ChartBarLabelCenter = 1 };
    Q_ENUM(BarLabelPosition)

    explicit ChartBarSeriesLabel(QObject *parent = nullptr);
    ~ChartBarSeriesLabel() override;

    BarLabelPosition position() const;
    void setPosition(BarLabelPosition position);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartBarSeriesLabel)
    Q_DISABLE_COPY_MOVE(ChartBarSeriesLabel)
};

// One bar per point, from the zero line (or the value axis minimum) to the
// value; bars of several series at one argument stand side by side.
class ORVANE_CHART_EXPORT ChartBarSeries2D : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartBarSeries2D();
    ~ChartBarSeries2D() override;

    bool isSideBySide() const;
    void setSideBySide(bool sideBySide);
    // Width of one argument's group of bars, in argument-axis units: a
    // category on a qualitative axis, milliseconds on a date-time one (a
    // day's bars 0.6 * 86400000 wide). On a numerical or date-time axis the
    // side margins keep at least half a group's width. The default width
    // (0.6), never set, counts on a date-time axis in the smallest spacing
    // of the arguments (a day for a single date): 0.6 of a day for daily
    // bars, where 0.6 ms would draw nothing.
    double width() const;
    void setWidth(double width);
    // Gap between neighbouring bars in pixels, minus one.
    int distanceFixed() const;
    void setDistanceFixed(int distance);
    int transparency() const;
    void setTransparency(int transparency);
    ChartBorder *border() const;

    // Null when a label of another kind was installed.
    ChartBarSeriesLabel *label() const;

    // Created on first use; a child of the series. The X cell of a row gives
    // the bar's value, the Y cell its argument label.
    ChartModelController *modelController();
    QAbstractItemModel *model();
    // The model stays the caller's; as ChartModelController::setModel (all
    // rows of an on-demand model are fetched; nullptr unbinds).
    void setModel(QAbstractItemModel *model);

protected:
    ChartBarSeries2D(ChartBarSeries2DPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartBarSeries2D)
    Q_DISABLE_COPY_MOVE(ChartBarSeries2D)
};

// Bars of the series of one stack group piled on each other.
class ORVANE_CHART_EXPORT ChartStackedBarSeries2D : public ChartBarSeries2D
{
    Q_OBJECT
public:
    ChartStackedBarSeries2D();
    ~ChartStackedBarSeries2D() override;

    int stackGroup() const;
    void setStackGroup(int group);
    // 0 piles the values as they are; otherwise every pile is scaled to it.
    double stackHeight() const;
    void setStackHeight(double height);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartStackedBarSeries2D)
    Q_DISABLE_COPY_MOVE(ChartStackedBarSeries2D)
};

#endif // CHARTBARSERIES2D_H
