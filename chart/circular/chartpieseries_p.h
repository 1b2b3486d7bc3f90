// Not part of the public API; may change without notice.
#ifndef CHARTPIESERIES_P_H
#define CHARTPIESERIES_P_H

#include "chartgeometry_p.h"
#include "chartmodelcontroller_p.h"
#include "chartpieseries.h"
#include "chartseries_p.h"
#include "chartseriesitem_p.h"
#include "chartserieslabel_p.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QHash>
#include <QtCore/QRectF>

#include <array>
#include <memory>

class ChartBorder;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSeriesPrivate : public ChartSeriesPrivate
{
public:
    enum Kind { Pie2D, Doughnut2D, Pie3D, Doughnut3D };
    explicit ChartPieSeriesPrivate(Kind kind);
    ~ChartPieSeriesPrivate() override;

    static ChartPieSeriesPrivate *get(const ChartPieSeries *series)
    {
        return static_cast<ChartPieSeriesPrivate *>(ChartSeriesPrivate::get(series));
    }

    ChartView *createView(QObject *parent) override;
    bool isCompatibleView(ChartView *view) const override;
    ChartSeriesItem *createSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    bool is3D() const { return kind == Pie3D || kind == Doughnut3D; }
    bool isDoughnut() const { return kind == Doughnut2D || kind == Doughnut3D; }
    // Hole of the slices: the doughnut's percentage, 0 for pies.
    int effectiveHolePercent() const { return isDoughnut() ? holePercent : 0; }

    Kind kind;
    ChartDataTablePrivate *table;
    ChartModelController *modelController = nullptr;
    ChartBorder *border = nullptr;
    // A doughnut shows its hole from the start; pies ignore it.
    int holePercent = 50;
    int heightPercent = 100;
    int explodeRelativeSizePercent = 10;
    int rotation = 0;
    int aspectAngle = 45;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createLabelItem(ChartSeriesPointItem *pointItem,
                                          GraphicsItem *parent) override;
    ChartPieSeriesLabel::PieLabelPosition position = ChartPieSeriesLabel::PieLabelOutside;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieViewPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createViewItem(GraphicsItem *parent) override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    void insertModelPoint(int pointIndex, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void updatePoints(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void rebuildPoints() override;
};

// Geometry of one flat slice, built around the origin. Angles are radians,
// measured clockwise from 3 o'clock on screen.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSegment
{
public:
    ChartPieSegment(const ChartEllipse &ellipse, double startAngle, double endAngle,
                    double depthArgument, int holePercent);

    double midAngle() const;
    // The ellipse's bounding rectangle.
    QRectF ellipseRect() const;

    ChartEllipse ellipse;
    double startAngle;
    double sweep;
    double depth;
    int holePercent;
    QRectF bounds;

private:
    void computeBounds();
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPieViewItem(ChartView *view, QObject *parent);
    void createItems() override;
    void updateSeriesLayout() override;
};

class ChartPieSeriesSliceItem;
class ChartPie3DSeriesSliceItem;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSeriesItem : public ChartSeriesItem
{
    Q_OBJECT
public:
    ChartPieSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);

    void updateLayout() override;
    void calculateLayout(const QRect &viewRect);
    void calculatePieRect(const QRectF &viewRect);
    void calculate3DLayout(const QRectF &pieRect);
    void paint(QPainter *painter) override;
    void paint3DSlices(QPainter *painter);
    // The radial faces of each 3D slice that its neighbours hide.
    static QHash<const ChartPie3DSeriesSliceItem *, uint>
    innerRadialFaces(const QList<ChartPieSeriesSliceItem *> &slices);
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    ChartSeriesPointItem *createPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;

    ChartPieSeries *pieSeries() const;
    ChartPieSeriesPrivate *pieData() const;
    const QRectF &pieRect() const { return m_pieRect; }
    // The share of the view's smaller side the pie keeps whatever the labels.
    static constexpr double LeastPieShare = 0.4;
    // The widest an outside label's text may be beside the pie; -1 where
    // labels keep their whole text.
    double labelRoom() const { return m_labelRoom; }
    QList<ChartPieSeriesSliceItem *> sliceItems() const;
    QColor borderColor() const;
    // Two or more slices and none with a share (no value above 0): nothing
    // to draw, and no slice for a label to name. Found by the last layout.
    bool showsNothing() const { return m_showsNothing; }

private:
    QRectF m_pieRect;
    bool m_showsNothing = false;
    double m_labelRoom = -1.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSeriesSliceItem : public ChartSeriesPointItem
{
    Q_OBJECT
public:
    ChartPieSeriesSliceItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartPieSeriesSliceItem() override;

    void calculateSegment(double &angle);
    void paint(QPainter *painter) override;
    void paintLegendMarker(QPainter *painter, const QRect &rect) override;
    // The point's legend text, else its label: a slice or part is known by its name.
    const QString &legendText() const override;

    ChartPieSeriesItem *pieSeriesItem() const;
    const ChartPieSegment *segment() const { return m_segment.get(); }
    QPointF offset() const { return m_offset; }
    double fraction() const { return m_fraction; }
    void setFraction(double fraction) { m_fraction = fraction; }

protected:
    std::unique_ptr<ChartPieSegment> m_segment;
    QPointF m_offset;
    double m_fraction = 0.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPie3DSeriesSliceItem : public ChartPieSeriesSliceItem
{
    Q_OBJECT
public:
    enum KeyPoint {
        StartPoint = 0,
        EndPoint = 1,
        Angles = 2,
        Radii = 3,
        Center = 4,
        Depth = 5,
        OverallCenter = 6
    };

    using ChartPieSeriesSliceItem::ChartPieSeriesSliceItem;

    // whole: the series' only slice, the full disc whatever its value.
    void calculateKeyPoints(const QPointF &center, double &angle, double rx, double ry,
                            double radiusInset, double sum, double area, double depth,
                            double scale = 1.0, bool whole = false);
    void paint(QPainter *painter) override;
    void paintFaces(QPainter *painter, bool exploded, uint hiddenFaces);
    QPointF outerMidPoint() const;

    // (0, 0) for a slice without key points.
    QPointF keyPoint(int key) const;
    bool hasKeyPoints() const { return m_hasKeyPoints; }
    // The slice's share of the pie in percent, kept here rather than in the
    // application's point.
    double percentage() const { return m_percentage; }

private:
    std::array<QPointF, 7> m_keyPoints{};
    bool m_hasKeyPoints = false;
    double m_percentage = 0.0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartSliceLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    ChartSliceLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                        GraphicsItem *parent);

    void updateLayout() override;
    void paint(QPainter *painter) override;

    ChartPieSeriesLabel *pieLabel() const;
    ChartPieSeriesSliceItem *sliceItem() const;
    QPointF anchor() const { return m_anchor; }
    double angle() const { return m_angle; }
    QRectF labelRect() const { return m_labelRect; }
    QPointF connectorStart() const { return m_connectorStart; }
    QPointF connectorAnchor() const { return m_connectorAnchor; }
    QPointF connectorEnd() const { return m_connectorEnd; }
    // The box of a flat label as it is painted (null when nothing is drawn).
    QRectF flatBox() const;
    // The rotation of a radial label, in degrees.
    static double radialRotation(double angle);
    // The label's text as shown: an outside label is shortened to the room
    // the pie leaves beside it.
    QString shownText() const;

private:
    void layoutFlat();
    void layout3D();
    void paintFlat(QPainter *painter);
    void paint3D(QPainter *painter);

    QPointF m_anchor;
    QPointF m_connectorStart;
    QPointF m_connectorAnchor;
    QPointF m_connectorEnd;
    QRectF m_labelRect;
    double m_angle = 0.0;
};

#endif // CHARTPIESERIES_P_H
