// The process-wide drawing layer of the chart.
//
// Not part of the public API; may change without notice.
#ifndef CHARTPAINTER_P_H
#define CHARTPAINTER_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

class ChartPainterPrivate;
class ChartGeometry;
class ChartEllipse;
// Only declared here, so code that calls slicePath has to include QPainterPath itself.
class QPainterPath;

// Appends an SVG-style elliptical arc from current to end as cubic curves.
ORVANE_CHART_AUTOTEST_EXPORT void appendEllipticalArc(QPainterPath &path, double rx, double ry,
                                                      double rotation, bool largeArc, bool sweep,
                                                      const QPointF &end, const QPointF &current);

// State is set first and drawing follows: the shadow switch and the open push and begin calls
// affect later drawing, whoever asks for it. No QPainter is kept between calls; each method draws
// at once on the one it is given.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPainter : public QObject
{
    Q_OBJECT
public:
    ~ChartPainter() override;

    // The way to get the instance, as the constructor is private. Do not delete the result: later
    // calls would hand out the same pointer.
    static ChartPainter *painter();

    // State.
    bool isShadow() const;
    // The colour, transparency, angle and distance are read only when on is true, so their values
    // do not matter for switching off.
    void setShadow(bool on, const QColor &color, int transparency, int angle, int distance);
    void setShadow(bool on, const QPointF &offset);
    // Returns the stored offset even while the shadow is off; check isShadow() before applying it.
    QPointF shadowOffset() const;
    QBrush shadowBrush() const;

    // The saved transforms live in this object and not in the QPainter, so QPainter::restore()
    // removes none of them. Close each pair inside the save and restore block that opened it.
    void pushTranslate(QPainter *p, double dx, double dy);
    void popTranslate(QPainter *p);
    void pushRotate(QPainter *p, double angle);
    void popRotate(QPainter *p);
    // Pairs may nest: each begin saves the hints it finds and its end returns to them.
    void beginAntialiasing(QPainter *p);
    void endAntialiasing(QPainter *p);
    void beginTextAntialiasing(QPainter *p);
    void endTextAntialiasing(QPainter *p);

    // Primitives.
    void drawLine(QPainter *p, const QPointF &p1, const QPointF &p2, const QColor &color,
                  double width);
    // Follows the shadow like drawLine, but takes whole-number widths and uses round caps and
    // joins.
    void drawStyledLine(QPainter *p, const QPointF &p1, const QPointF &p2, const QColor &color,
                        int width, Qt::PenStyle style);
    // Uses the given colour and points even while the shadow is on, so a caller wanting a shadow
    // must shift and colour them itself.
    void drawPolyline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width);
    void drawPolygon(QPainter *p, const QPolygonF &polygon, const QColor &color, int width);
    void drawRect(QPainter *p, const QRectF &rect, const QColor &color, int width, int xRadius = 0,
                  int yRadius = 0);
    // Unlike drawRect, pulls the outline inwards as the width grows.
    void drawBorder(QPainter *p, const QRectF &rect, const QColor &color, int width,
                    int xRadius = 0, int yRadius = 0);
    void fillRect(QPainter *p, const QRectF &rect, const QColor &color, int xRadius = 0,
                  int yRadius = 0);
    // Has no default radii, so a call without them can only mean the colour overload.
    void fillRect(QPainter *p, const QRectF &rect, const QBrush &brush, int xRadius, int yRadius);
    void drawEllipse(QPainter *p, const QPointF &center, double rx, double ry, const QColor &color,
                     int width);
    void drawEllipse(QPainter *p, const QPointF &center, double radius, const QColor &color,
                     int width);
    // Uses the brush as it stands, without fitting a gradient or texture to the shape as the brush
    // version of fillRect does.
    void fillEllipse(QPainter *p, const QPointF &center, double rx, double ry, const QBrush &brush);
    void drawText(QPainter *p, const QString &text, const QFont &font, const QColor &color,
                  const QRectF &rect);
    void drawSpline(QPainter *p, const QPolygonF &points, const QColor &color, int width);
    // The curve drawSpline draws, as a polyline of samplesPerSegment points
    // per segment; for long runs, whose segments are narrower than a pixel.
    // Along the arguments (y when argumentsAlongY) the samples stay between
    // their segment's ends.
    static QPolygonF splinePolyline(const QPolygonF &points, int samplesPerSegment,
                                    bool argumentsAlongY);
    // Mode 0 expects a base point at each end of the list, mode 1 two edges in sequence, and any
    // other value one curve closed by a straight line.
    void fillSplineArea(QPainter *p, const QPolygonF &points, const QColor &color, int mode);

    // Gradient fills.
    void drawGradientRect(QPainter *p, const QRectF &rect, const QColor &c1, const QColor &c2,
                          int kind, int xRadius = 0, int yRadius = 0);
    // Kinds 4 and 5 put c1 at the outer edges and c2 along the centre line.
    void drawGradientPolygon(QPainter *p, const QPolygonF &polygon, const QColor &c1,
                             const QColor &c2, int kind);
    // kind has no effect. c1 is at the centre and c2 at distance rx, and c2 continues beyond that
    // where ry is larger.
    void drawGradientEllipse(QPainter *p, const QPointF &center, double rx, double ry,
                             const QColor &c1, const QColor &c2, int kind);

    // Contours and slices.
    void addContourToPath(QPainterPath &path, const ChartGeometry *geometry) const;
    void fillContour(QPainter *p, const ChartGeometry *geometry, const QBrush &brush);
    void strokeContour(QPainter *p, const ChartGeometry *geometry, const QColor &color,
                       double width);
    QPainterPath slicePath(const QPointF &center, double rx, double ry, double holeFraction,
                           double startAngle, double sweepAngle) const;
    void drawGradientPie(QPainter *p, const QPointF &center, double rx, double ry,
                         double startAngle, double sweepAngle, int holePercent,
                         const QRectF &bounds, const QColor &c1, const QColor &c2);
    void drawGradientTorus(QPainter *p, const QPointF &center, double rx, double ry,
                           double startAngle, double sweepAngle, int holePercent,
                           const QRectF &bounds, const QColor &c1, const QColor &c2);
    void drawPieOutline(QPainter *p, const QPointF &center, double rx, double ry,
                        double startAngle, double sweepAngle, int holePercent,
                        const QColor &color, int width);

    // Pyramid and funnel bands.
    void drawPyramidPart(QPainter *p, const QRectF &rect, double depth, const QBrush &front,
                         const QBrush &side, const QColor &edge, double xOffset, double top,
                         double bottom, bool transparent, bool circular, const QBrush &cap);
    void drawPyramidPart(QPainter *p, const QRectF &rect, double top, double bottom,
                         const QBrush &brush, const QColor &edge, bool transparent);
    void drawFunnelPart(QPainter *p, const QRectF &rect, double depth, double neckHeight,
                        double neckWidth, const QBrush &front, const QColor &edge, double top,
                        double bottom, const QBrush &cap);
    void drawFunnelPart(QPainter *p, const QRectF &rect, double neckHeight, double neckWidth,
                        const QBrush &brush, const QColor &edge, double top, double bottom);

    // 3D pie slices; parts is a set of these faces.
    enum Pie3DFace : uint {
        // drawPie3DSlice tests these bits as plain numbers, so a value changed here must change
        // there too. The top with both cut sides is 0x1 + 0x8 + 0x10 = 0x19.
        Pie3DTop = 0x1,
        // Also covers the front wall when it is drawn in one piece; Pie3DOuterWallEnd counts only
        // when the wall is built in sections from each end.
        Pie3DOuterWallStart = 0x2,
        Pie3DOuterWallEnd = 0x4,
        Pie3DSideStart = 0x8,
        Pie3DSideEnd = 0x10,
        Pie3DInnerWall = 0x20
    };
    // Angles are in degrees, anticlockwise from the right, and must not wrap: a slice across 0
    // runs from 350 to 370, as 350 to 10 would count as 340 degrees.
    void drawPie3DSlice(QPainter *p, const ChartEllipse &ellipse, double holeFraction, double depth,
                        double startAngle, double endAngle, const QBrush &top, const QBrush &side,
                        const QBrush &edge, double offset, int parts);
    // The solid slice: the same drawing with a hole fraction of 0.
    void drawPie3DSlice(QPainter *p, const ChartEllipse &ellipse, double depth, double startAngle,
                        double endAngle, const QBrush &top, const QBrush &side, const QBrush &edge,
                        double offset, int parts);
    void fillOutlinedPolygon(QPainter *p, const QPolygonF &polygon, const QBrush &brush,
                             const QColor &color);
    // sweep comes before largeArc here, the reverse of appendEllipticalArc. Both are bool, so the
    // compiler will not catch a swap.
    void strokeArc(QPainter *p, const QPointF &from, const QPointF &to, const QSizeF &radii,
                   bool sweep, bool largeArc, const QBrush &brush, double width);

    // Depth of the open push/begin calls, for tests of strict pairing.
    int stackDepth() const;

private:
    ChartPainter();
    // Owned: created in the constructor and deleted in the destructor.
    ChartPainterPrivate *d_ptr;
    Q_DISABLE_COPY_MOVE(ChartPainter)
};

// Standard pen of the drawing layer: solid, square cap, bevel join.
inline QPen chartStandardPen(const QBrush &brush, double width)
{
    // The square cap adds half the width at each end, so a line from 0 to 100 with width 4 covers
    // -2 to 102. Width 0 gives Qt's cosmetic pen, one pixel wide at any scale.
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

#endif // CHARTPAINTER_P_H
