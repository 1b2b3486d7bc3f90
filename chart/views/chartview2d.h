#ifndef CHARTVIEW2D_H
#define CHARTVIEW2D_H

#include "chartview.h"

#include <QtCore/QRect>

class ChartAxis;
class ChartAxisX;
class ChartAxisY;
class ChartView2DPrivate;
class ChartViewItem;

// The cartesian diagram: primary and secondary argument and value axes.
class ORVANE_CHART_EXPORT ChartView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartView2D(QObject *parent = nullptr);
    ~ChartView2D() override;

    ChartAxisX *axisX() const;
    ChartAxisY *axisY() const;
    // The secondary axes, at the far sides, report themselves hidden in a new
    // view and show while a visible series is bound to them
    // (ChartSeries2D::setSecondaryAxisY and setSecondaryAxisX), until the
    // application shows or hides them itself with setVisible.
    ChartAxisX *secondaryAxisX() const;
    ChartAxisY *secondaryAxisY() const;
    ChartAxis *axis(uint axisID) const;

    bool isRotated() const;
    void setRotated(bool rotated);
    // With zoom on, the wheel over the plot zooms the axes that allow it;
    // otherwise the wheel goes on to the chart's parent (a scrolled page).
    bool isZoomEnabled() const;
    void setZoomEnabled(bool enabled);
    bool isScrollBarEnabled() const;
    void setScrollBarEnabled(bool enabled);
    QRect boundingRect() const;

protected:
    ChartView2D(ChartView2DPrivate &d, QObject *parent);
    void updateLayout(ChartViewItem *item, QRect rect);
    friend class Chart2DViewItem;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartView2D)
    Q_DISABLE_COPY_MOVE(ChartView2D)
};

#endif // CHARTVIEW2D_H
