#ifndef CHARTAXIS_H
#define CHARTAXIS_H

#include "chartobject.h"

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QFont>

class ChartAxisPrivate;
class ChartAxisGridLines;
class ChartAxisLabel;
class ChartAxisTitle;
class ChartAxisTickMarks;
class ChartView;
class ChartView2D;

// An axis of a cartesian view: settings, data range and value mapping.
class ORVANE_CHART_EXPORT ChartAxis : public QObject
{
    Q_OBJECT
public:
    enum Alignment { AxisNear = 0, AxisFar = 1 };
    Q_ENUM(Alignment)

    explicit ChartAxis(ChartView *view);
    ~ChartAxis() override;

    virtual bool isVertical() const = 0;
    virtual bool isValuesAxis() const = 0;
    virtual double calcSideMarginsValue(double min, double max) const = 0;
    virtual ChartAxis *perpendecularAxis() const;
    virtual void updateAxisPos(const QRect &rect);

    // A secondary axis never shown or hidden here is visible exactly while a
    // visible series of its view is bound to it; setVisible decides from the
    // first call on.
    bool isVisible() const;
    void setVisible(bool visible);
    bool isReversed() const;
    void setReversed(bool reversed);
    bool isInterlaced() const;
    void setInterlaced(bool interlaced);
    bool isSecondary() const;
    int thickness() const;
    void setThickness(int thickness);
    int minorCount() const;
    void setMinorCount(int count);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    QColor color() const;
    void setColor(const QColor &color);
    double gridSpacing() const;
    void setGridSpacing(double spacing);
    bool gridSpacingAuto() const;
    void setGridSpacingAuto(bool automatic);
    // A logarithmic axis (of a base above 1) places values by their
    // logarithms, runs from a power of the base to another and labels powers
    // of the base, every second or further one when they would overlap.
    // Values of 0 and below have no place on it: their points are left out.
    bool isLogarithmic() const;
    void setLogarithmic(bool logarithmic);
    double logarithmicBase() const;
    void setLogarithmicBase(double base);
    bool isAllowZoom() const;
    void setAllowZoom(bool allow);
    double zoomLimit() const;
    void setZoomLimit(double limit);
    bool isGridLinesVisible() const;
    void setGridLinesVisible(bool visible);
    bool isMinorGridLinesVisible() const;
    void setMinorGridLinesVisible(bool visible);
    QColor gridLinesColor() const;
    QColor minorGridLinesColor() const;

    double minValue() const;
    void setMinValue(double value);
    double maxValue() const;
    void setMaxValue(double value);
    void setFixedRange(double min, double max);
    double viewMinValue() const;
    double viewMaxValue() const;
    // A view range fixed here stays whatever the data (the view's automatic
    // range is switched off; setViewAutoRange(true) gives it back). One the user zoomed or
    // panned to stays while points of the series lie in it (rows arriving
    // beside it change nothing); it goes back to the automatic range once a
    // change of the data leaves none there (rows replaced, a filter switched,
    // a series cleared and refilled), and when the user zooms or pans back
    // to the whole range.
    void setFixedViewRange(double min, double max);
    void setAutoRange(bool autoRange);
    bool isViewAutoRange() const;
    void setViewAutoRange(bool autoRange);
    bool showZeroLevel() const;
    void setShowZeroLevel(bool show);
    bool sideMargins() const;
    void setSideMargins(bool margins);

    ChartAxisLabel *label() const;
    ChartAxisTitle *title() const;
    ChartAxisTickMarks *tickMarks() const;
    ChartAxisGridLines *gridLines() const;
    ChartView *view() const;
    const QRect &boundingRect() const;
    unsigned int axisID() const;

    // Pixel position of a value on the axis' rectangle (rounded).
    double valueToPoint(double v) const;
    // Position over the view range, unrounded, and the value at a pixel; on a
    // logarithmic axis both follow the logarithmic scale that is drawn.
    double pointFromValue(double v) const;
    double valueFromPoint(const QPoint &p) const;

protected:
    ChartAxis(ChartAxisPrivate &d, ChartView *view);
    void requestUpdate(ChartObject::UpdateOptions options);
    ChartAxisPrivate *d_ptr;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartAxis)
    Q_DISABLE_COPY_MOVE(ChartAxis)
};

// Argument axis of a cartesian view.
class ORVANE_CHART_EXPORT ChartAxisX : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartAxisX(ChartView2D *view);
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double min, double max) const override;
    ChartAxis *perpendecularAxis() const override;
};

// Value axis of a cartesian view.
class ORVANE_CHART_EXPORT ChartAxisY : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartAxisY(ChartView2D *view);
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double min, double max) const override;
    ChartAxis *perpendecularAxis() const override;
};

#endif // CHARTAXIS_H
