// Not part of the public API; may change without notice.
#ifndef CHARTPOLAR_P_H
#define CHARTPOLAR_P_H

#include "chartaxis_p.h"
#include "chartaxisitem_p.h"
#include "chartpointseries_p.h"
#include "chartpolarseries.h"
#include "chartpolarview2d.h"
#include "chartseries2d_p.h"
#include "chartseriesitem_p.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QColor>

class ChartBorder;
class ChartFillDrawHelper;
class ChartLineDrawHelper;
class ChartPolarViewItem;

// The axis pointers start null, and the view starts as a circle with a start angle of 0.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarView2DPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createViewItem(GraphicsItem *parent) override;
    ~ChartPolarView2DPrivate() override;

    ChartPolarAxisX *axisX = nullptr;
    ChartPolarAxisY *axisY = nullptr;
    ChartPolarView2D::Type type = ChartPolarView2D::Circle;
    int startAngle = 0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAxisXPrivate : public ChartAxisPrivate
{
public:
    ChartAxisItem *createAxisItem(GraphicsItem *parent) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAxisYPrivate : public ChartAxisPrivate
{
public:
    ChartAxisItem *createAxisItem(GraphicsItem *parent) override;
};

// Common base of both axis items. Grid lines and interlacing are pure virtual and separate from
// paint(), so each axis supplies its own shapes and they can be painted apart from the rest of the
// axis.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAxisItem : public ChartAxisItem
{
    Q_OBJECT
public:
    using ChartAxisItem::ChartAxisItem;
    virtual void paintGridLines(QPainter *painter) = 0;
    virtual void paintInterlaced(QPainter *painter) = 0;

    ChartPolarView2D *polarView() const;
    ChartPolarViewItem *polarViewItem() const;
    bool isCircle() const;
    QPoint center() const { return m_center; }
    int radius() const { return m_radius; }
    int size() const { return m_size; }

protected:
    // The grid spacing in use, written back into the axis.
    double spacing(double length, double pixels);
    // pixels: the length of the axis on the screen, which bounds how many marks can show.
    void collectMinorValues(const QList<double> &values, double lo, double hi, double pixels);

    // Shared storage: the X and the Y item both expose this list through their own minorValues().
    QList<double> m_minorValues;
    QPoint m_center;
    int m_radius = 0;
    int m_size = 0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAxisXItem : public ChartPolarAxisItem
{
    Q_OBJECT
public:
    // One prepared label: the value and its text together with the measured size and the
    // placement, so that these can be kept between layout and painting.
    struct Label
    {
        double value = 0.0;
        QString text;
        QSize size;
        QSizeF sizeF;
        QPointF topLeft;
        double angle = 0.0;
    };

    using ChartPolarAxisItem::ChartPolarAxisItem;
    void calcSize(const QRect &square, int textExtent) override;
    void setRect(const QRect &square) override;
    void paint(QPainter *painter) override;
    void paintGridLines(QPainter *painter) override;
    void paintInterlaced(QPainter *painter) override;

    // Direction of a value, radians counter-clockwise from 3 o'clock.
    double angleOf(double value) const;
    double gridStart() const { return m_gridStart; }
    double gridEnd() const { return m_gridEnd; }
    const QList<Label> &labels() const { return m_labels; }
    const QList<double> &minorValues() const { return m_minorValues; }
    QRectF labelBox(const Label &label) const;
    // The outline through the label directions at a distance (Polygon look).
    QPolygonF polygonAt(double distance) const;

private:
    QList<Label> m_labels;
    QRect m_rect;
    // The grid starts as 0 to 1, so its span is not zero before a range has been set.
    double m_gridStart = 0.0;
    double m_gridEnd = 1.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAxisYItem : public ChartPolarAxisItem
{
    Q_OBJECT
public:
    struct Label
    {
        double value = 0.0;
        QString text;
        QSize size;
        QSizeF sizeF;
    };

    using ChartPolarAxisItem::ChartPolarAxisItem;
    void calcSize(const QRect &square, int textExtent) override;
    void setRect(const QRect &square) override;
    void paint(QPainter *painter) override;
    void paintGridLines(QPainter *painter) override;
    void paintInterlaced(QPainter *painter) override;

    // Pixels from the centre.
    double distanceOf(double value) const;
    const QList<Label> &labels() const { return m_labels; }
    const QList<double> &minorValues() const { return m_minorValues; }
    QRect stripRect() const { return m_strip; }

private:
    QList<Label> m_labels;
    QRect m_strip;
    QRect m_full;
};

// Holds the geometry that the series items depend on. They read the centre from here and get
// angles and distances from the two axis items, so positions taken before a layout change are
// stale after it.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPolarViewItem(ChartPolarView2D *view, QObject *parent);

    void createItems() override;
    void updateRanges() override;
    void updateLayout(QRect &rect, int axisExtent) override;
    void updateSeriesLayout() override;
    void paint(QPainter *painter) override;

    // Point labels call this from updateLayout() with the box they need, and only when their point
    // lies inside rect() and the box is not null.
    void growMargins(const QRectF &box);
    ChartPolarView2D *polarView() const;
    ChartPolarAxisXItem *axisXItem() const { return m_axisX; }
    ChartPolarAxisYItem *axisYItem() const { return m_axisY; }
    // Origin of the polar coordinates on the screen; ChartPolarViewSeriesItem::position() measures
    // every distance from it.
    QPoint center() const { return m_center; }
    int radius() const { return m_radius; }
    // Label painting uses these margins to work out where a point may lie for its label to be
    // drawn.
    QMargins margins() const { return m_margins; }
    int layoutPasses() const { return m_passes; }

private:
    void layoutPass(const QRect &area);

    QMargins m_margins;
    QPoint m_center;
    int m_radius = 0;
    int m_passes = 0;
    GraphicsItem *m_axisGroup = nullptr;
    ChartPolarAxisXItem *m_axisX = nullptr;
    ChartPolarAxisYItem *m_axisY = nullptr;
};

// Series privates.

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarPointSeries2DPrivate : public ChartSeries2DPrivate
{
public:
    // Selects the item class in createSeriesItem(). Line and Spline need a
    // ChartPolarLineSeries2DPrivate, and Area and SplineArea a ChartPolarAreaSeries2DPrivate,
    // because the items cast to those types without a check.
    enum Kind { Point, Line, Spline, Area, SplineArea };
    // The line and area privates inherit this constructor. Their callers must name the kind, since
    // the default of Point would create an item that does not use the line style or the fill.
    explicit ChartPolarPointSeries2DPrivate(Kind k = Point) : kind(k) { }
    ChartView *createView(QObject *parent) override;
    bool isCompatibleView(ChartView *view) const override;
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    // Read when a series item is created; changing it later does not alter items that already
    // exist.
    Kind kind;
    // Null until the constructor of ChartPolarPointSeries2D creates it. The painting code tests
    // for null, while the accessors of the series rely on it being set.
    ChartMarker *marker = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarLineSeries2DPrivate : public ChartPolarPointSeries2DPrivate
{
public:
    using ChartPolarPointSeries2DPrivate::ChartPolarPointSeries2DPrivate;
    // Created by the constructor of ChartPolarLineSeries2D, whose accessors dereference it without
    // a test.
    ChartLineDrawHelper *lineStyle = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarAreaSeries2DPrivate : public ChartPolarPointSeries2DPrivate
{
public:
    using ChartPolarPointSeries2DPrivate::ChartPolarPointSeries2DPrivate;
    // Used as an alpha value, so larger means more opaque: 135 of 255 is about 53 percent opacity.
    // It is kept as given and limited to 0 to 255 only when a colour is built.
    int transparency = 135;
    // Border and fill are both set by the constructor of ChartPolarAreaSeries2D, and the area
    // items rely on neither being null.
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fill = nullptr;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarPointSeriesLabelPrivate : public ChartPointSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;
};

// Series items.

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarViewSeriesItem : public ChartSeriesItem
{
    Q_OBJECT
public:
    using ChartSeriesItem::ChartSeriesItem;
    // Gives every point a ChartPolarPointSeriesPointItem. positions() skips children of other
    // types, so a different class here would leave the lines and areas without points.
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    // Both axis items must be set before positions mean anything; while one is missing, position()
    // returns NaN and the drawing code skips the point.
    void setAxisXItem(ChartPolarAxisXItem *item) { m_axisX = item; }
    void setAxisYItem(ChartPolarAxisYItem *item) { m_axisY = item; }
    ChartPolarAxisXItem *axisXItem() const { return m_axisX; }
    ChartPolarAxisYItem *axisYItem() const { return m_axisY; }
    // Null when the item has no series. Subclasses cast the result to their own private type,
    // which is right only if the kind and the private class match.
    ChartPolarPointSeries2DPrivate *polarData() const;
    // Screen point of an argument and a value.
    QPointF position(double argument, double value) const;
    // The positions of the point items, NaN for empty points.
    QList<QPointF> positions() const;

protected:
    // Handed in through the setters and not deleted by this class, so the axis items must stay
    // valid while the series is laid out or painted.
    ChartPolarAxisXItem *m_axisX = nullptr;
    ChartPolarAxisYItem *m_axisY = nullptr;
};

// Adds no drawing of its own: the markers come from the point items.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarPointSeriesItem : public ChartPolarViewSeriesItem
{
    Q_OBJECT
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarLineSeriesItem : public ChartPolarViewSeriesItem
{
    Q_OBJECT
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    // The drawn runs: consecutive non-empty positions.
    QList<QList<QPointF>> runs() const;
};

// Takes the runs and the legend marker from the line item, so both break at empty points in the
// same way.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarSplineSeriesItem : public ChartPolarLineSeriesItem
{
    Q_OBJECT
public:
    using ChartPolarLineSeriesItem::ChartPolarLineSeriesItem;
    void paint(QPainter *painter) override;
};

// Despite its name, this draws the filled area: createSeriesItem() uses it for the kind Area.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarViewLineSeriesItem : public ChartPolarViewSeriesItem
{
    Q_OBJECT
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    // The closed outline of the area.
    QPolygonF outline() const;

protected:
    QColor fillColor(const QColor &color) const;
    QColor outlineColor() const;
};

// Same outline, colours and legend marker as the straight area; only the painting of the curve
// differs.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarSplineAreaSeriesItem : public ChartPolarViewLineSeriesItem
{
    Q_OBJECT
public:
    using ChartPolarViewLineSeriesItem::ChartPolarViewLineSeriesItem;
    void paint(QPainter *painter) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarPointSeriesPointItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    ChartPolarPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    ChartPolarViewSeriesItem *polarSeriesItem() const;
    bool isEmpty() const;
    // Computed anew on each call and not cached, so it follows the current centre and axes.
    QPointF position() const;
};

// Works in two steps that share box(): updateLayout() reports the space needed to the view, and
// paint() later computes the box again from the final positions.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPolarPointSeriesLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    using ChartSeriesLabelItem::ChartSeriesLabelItem;
    void updateLayout() override;
    void paint(QPainter *painter) override;
    // The label's box beside its point (null when the point has no place).
    QRectF box(QPointF *textTopLeft = nullptr, QPointF *lineEnd = nullptr) const;

private:
    ChartPolarViewItem *viewItem() const;
};

#endif // CHARTPOLAR_P_H
