/*
 * Draws a chart's lines, shapes, text, splines and gradient fills on a QPainter passed in by the
 * caller. One shared object holds the shadow settings and four stacks of saved painter state, so
 * whatever one caller leaves behind is met by the next. With the shadow on, the single lines, the
 * spline and the gradient fills move by the shadow offset and take the shadow brush or its colour;
 * plain rectangles, polygons, ellipses and text ignore it. Every push or begin call needs its pop
 * or end on the same painter.
 */
#include "chartpainter_p.h"
#include "chartgeometry_p.h"

#include <QtGui/QPainterPath>
#include <QtGui/QTextOption>

#include <cmath>

// The shadow settings outlive the switch: turning it off leaves offset and brush stored, and
// offset() and penBrush() decide at each call whether they apply.
class ChartPainterPrivate
{
public:
    ChartPainter *owner = nullptr;
    bool shadow = false;
    double shadowOffsetX = 2.0;
    double shadowOffsetY = 2.0;
    QBrush shadowBrush;
    // Whole world transforms from before each push. The entries do not record their painter, so
    // pushes on two painters must not interleave.
    QList<QTransform> translateStack;
    QList<QTransform> rotateStack;
    QList<QPainter::RenderHints> antialiasingStack;
    QList<QPainter::RenderHints> textAntialiasingStack;

    // Gives (0, 0) while the shadow is off, so callers can add it without a test.
    QPointF offset() const { return shadow ? QPointF(shadowOffsetX, shadowOffsetY) : QPointF(); }
    QBrush penBrush(const QColor &color) const { return shadow ? shadowBrush : QBrush(color); }
};

namespace {

// Leaves the QPainter's pen and brush as they were found.
class PenBrushGuard
{
public:
    // Must be built before the method's first setPen or setBrush, since it stores what it finds.
    // The painter is borrowed and must outlive the guard; font, transform and render hints are not
    // covered.
    explicit PenBrushGuard(QPainter *p) : m_p(p), m_pen(p->pen()), m_brush(p->brush()) { }
    ~PenBrushGuard()
    {
        m_p->setPen(m_pen);
        m_p->setBrush(m_brush);
    }
    Q_DISABLE_COPY_MOVE(PenBrushGuard)

private:
    QPainter *m_p;
    QPen m_pen;
    QBrush m_brush;
};

// Geometry of the two centre gradient kinds, which have no geometry of their
// own: stop 0 at both edges, stop 1 along the centre line.
void applyCentreGeometry(QLinearGradient &g, const QRectF &r, int kind)
{
    // For a rectangle from x 0 to 100, kind 4 runs from 0 to 50. Any other kind gets the vertical
    // version, from the top edge to the middle.
    if (kind == 4) {
        g.setStart(r.left(), r.center().y());
        g.setFinalStop(r.center().x(), r.center().y());
    } else {
        g.setStart(r.center().x(), r.top());
        g.setFinalStop(r.center().x(), r.center().y());
    }
    // Mirrors the ramp past the centre, so x 75 has the colour of x 25. With the default pad
    // spread the far half would be flat in the colour of stop 1.
    g.setSpread(QGradient::ReflectSpread);
}

// Sets only the axis and the spread; the caller adds the colours. Kinds 0 to 3 run left to right,
// top to bottom and along the two diagonals.
QLinearGradient kindGradient(const QRectF &r, int kind)
{
    switch (kind) {
    case 0:
        return QLinearGradient(r.topLeft(), r.topRight());
    case 1:
        return QLinearGradient(r.topLeft(), r.bottomLeft());
    case 2:
        return QLinearGradient(r.topLeft(), r.bottomRight());
    case 3:
        return QLinearGradient(r.topRight(), r.bottomLeft());
    default: {
        QLinearGradient g;
        applyCentreGeometry(g, r, kind);
        return g;
    }
    }
}

// Entry 0 is the start point and each segment adds two control points and an end, so segment 1
// begins at index 4. The path must already stand at the start of the first segment appended.
void appendCurve(QPainterPath &path, const ChartSplineCurve &curve, int fromSegment = 0)
{
    const QList<QPointF> &c = curve.points;
    for (int i = 1 + 3 * fromSegment; i + 2 < c.size(); i += 3)
        path.cubicTo(c.at(i), c.at(i + 1), c.at(i + 2));
}

// Whether the points never turn back along one coordinate (x, or y when
// vertical): a series over its arguments.
bool monotoneAlong(const QList<QPointF> &points, bool vertical)
{
    // Stays 0 until the first real step, and equal neighbours are skipped: 1, 3, 3, 7 passes, 1,
    // 3, 2 fails, and an empty or single-point list passes.
    int direction = 0;
    for (int i = 1; i < points.size(); ++i) {
        const double d = vertical ? points.at(i).y() - points.at(i - 1).y() : points.at(i).x() - points.at(i - 1).x();
        const int s = d > 0 ? 1 : (d < 0 ? -1 : 0);
        if (s != 0 && direction != 0 && s != direction)
            return false;
        if (s != 0)
            direction = s;
    }
    return true;
}

// A curve through points spaced unevenly along the arguments would swing
// back past its neighbours (a day's reading drawn before the previous
// one). Each control point is held within half its segment along the
// arguments; it keeps its direction from the point, so the curve stays
// smooth, and evenly spaced points are left as they are.
void keepMonotone(ChartSplineCurve &curve, const QList<QPointF> &points)
{
    // x wins when both coordinates are monotone. Points that turn back along both, such as a
    // closed outline, keep their control points.
    const bool alongX = monotoneAlong(points, false);
    if (!alongX && !monotoneAlong(points, true))
        return;
    QList<QPointF> &c = curve.points;
    const auto along = [alongX](const QPointF &v) { return alongX ? v.x() : v.y(); };
    for (int i = 0; i + 1 < points.size() && 3 * i + 2 < c.size(); ++i) {
        const QPointF &p = points.at(i);
        const QPointF &p1 = points.at(i + 1);
        // Arguments 10 and 14 leave room for 2. A control arm of (6, 3) has reach 6, so it is
        // scaled by 2/6 to (2, 1).
        const double room = std::fabs(along(p1) - along(p)) / 2.0;
        for (int k : { 1, 2 }) {
            const QPointF &end = k == 1 ? p : p1;
            const QPointF arm = c.at(3 * i + k) - end;
            const double reach = std::fabs(along(arm));
            // reach is above room, which is not negative, so the division cannot meet zero. Two
            // points with the same argument have room 0, which pulls the control point back onto
            // its own point.
            if (reach > room)
                c[3 * i + k] = end + arm * (room / reach);
        }
    }
}

// The control points must exist before keepMonotone can shorten them. A drawn spline, its samples
// and its filled area stay in step because they all take their curve from here.
ChartSplineCurve openSpline(const QList<QPointF> &points)
{
    ChartSplineCurve curve;
    computeSplineControlPoints(curve, points, 0, false, 0.0, 0.0, 0.0);
    keepMonotone(curve, points);
    return curve;
}

} // namespace

ChartPainter::ChartPainter() : d_ptr(new ChartPainterPrivate)
{
    d_ptr->owner = this;
}

ChartPainter::~ChartPainter()
{
    delete d_ptr;
}

ChartPainter *ChartPainter::painter()
{
    // Lives until the process ends; painting is GUI-thread only.
    static ChartPainter *instance = new ChartPainter;
    return instance;
}

bool ChartPainter::isShadow() const
{
    return d_ptr->shadow;
}

// The angle is in degrees and turns anticlockwise on screen, as the sine is negated for Qt's
// downward y axis. Angle 315 with distance 10 gives an offset of about (7.1, 7.1), right and down.
void ChartPainter::setShadow(bool on, const QColor &color, int transparency, int angle,
                             int distance)
{
    d_ptr->shadow = on;
    if (!on)
        return;
    QColor c = color;
    // The value is used directly as alpha: 0 is invisible, 255 is opaque, and anything outside
    // that range is clamped.
    c.setAlpha(qBound(0, transparency, 255));
    const QBrush brush(c);
    if (!(d_ptr->shadowBrush == brush))
        d_ptr->shadowBrush = brush;
    const double a = angle * ChartMath::Pi / 180.0;
    d_ptr->shadowOffsetX = std::cos(a) * distance;
    d_ptr->shadowOffsetY = -std::sin(a) * distance;
}

// Changes the offset without rebuilding the brush, so a colour set through the other overload
// carries over.
void ChartPainter::setShadow(bool on, const QPointF &offset)
{
    d_ptr->shadow = on;
    if (!on)
        return;
    d_ptr->shadowOffsetX = offset.x();
    d_ptr->shadowOffsetY = offset.y();
    if (!d_ptr->shadowBrush.color().isValid()) {
        QColor c(169, 169, 169, 255);
        c.setAlphaF(0.3f);
        d_ptr->shadowBrush = QBrush(c);
    }
}

QPointF ChartPainter::shadowOffset() const
{
    return QPointF(d_ptr->shadowOffsetX, d_ptr->shadowOffsetY);
}

QBrush ChartPainter::shadowBrush() const
{
    return d_ptr->shadowBrush;
}

// The shift is combined with the current transform and measured in the painter's present
// coordinates: under a scale of 2, a dx of 5 moves drawing by 10 device pixels.
void ChartPainter::pushTranslate(QPainter *p, double dx, double dy)
{
    d_ptr->translateStack.append(p->worldTransform());
    p->setWorldTransform(QTransform().translate(dx, dy), true);
}

// Puts back the whole transform of the matching push, not just the shift. Translate and rotate
// have separate stacks, so nested calls must close in reverse: after pushTranslate, pushRotate,
// popTranslate, popRotate the painter would keep the translation. A pop on an empty stack does
// nothing.
void ChartPainter::popTranslate(QPainter *p)
{
    if (d_ptr->translateStack.isEmpty())
        return;
    p->setWorldTransform(d_ptr->translateStack.takeLast());
}

// Turns about the current origin, in degrees; to turn about another point, translate to it first.
void ChartPainter::pushRotate(QPainter *p, double angle)
{
    d_ptr->rotateStack.append(p->worldTransform());
    p->setWorldTransform(QTransform().rotate(angle, Qt::ZAxis), true);
}

void ChartPainter::popRotate(QPainter *p)
{
    if (d_ptr->rotateStack.isEmpty())
        return;
    p->setWorldTransform(d_ptr->rotateStack.takeLast());
}

// Clears all hints before setting its own, so text antialiasing and smooth pixmap scaling are off
// as well until endAntialiasing.
void ChartPainter::beginAntialiasing(QPainter *p)
{
    const QPainter::RenderHints h = p->renderHints();
    d_ptr->antialiasingStack.append(h);
    p->setRenderHints(h, false);
    p->setRenderHint(QPainter::Antialiasing, true);
}

void ChartPainter::endAntialiasing(QPainter *p)
{
    if (d_ptr->antialiasingStack.isEmpty())
        return;
    // setRenderHints with true only adds flags, so hints switched on since the begin call must be
    // cleared first or they would survive the restore.
    p->setRenderHints(p->renderHints(), false);
    p->setRenderHints(d_ptr->antialiasingStack.takeLast(), true);
}

// Leaves TextAntialiasing as the only hint, so inside beginAntialiasing it turns shape
// antialiasing off until its own end call.
void ChartPainter::beginTextAntialiasing(QPainter *p)
{
    const QPainter::RenderHints h = p->renderHints();
    d_ptr->textAntialiasingStack.append(h);
    p->setRenderHints(h, false);
    p->setRenderHint(QPainter::TextAntialiasing, true);
}

void ChartPainter::endTextAntialiasing(QPainter *p)
{
    if (d_ptr->textAntialiasingStack.isEmpty())
        return;
    p->setRenderHints(p->renderHints(), false);
    p->setRenderHints(d_ptr->textAntialiasingStack.takeLast(), true);
}

// Returns 0 once every push and begin is closed. A surplus pop is dropped silently and does not
// show up here.
int ChartPainter::stackDepth() const
{
    return int(d_ptr->translateStack.size() + d_ptr->rotateStack.size()
               + d_ptr->antialiasingStack.size() + d_ptr->textAntialiasingStack.size());
}

void ChartPainter::drawLine(QPainter *p, const QPointF &p1, const QPointF &p2,
                            const QColor &color, double width)
{
    PenBrushGuard guard(p);
    const QPointF o = d_ptr->offset();
    p->setPen(chartStandardPen(d_ptr->penBrush(color), width));
    const QLineF line(p1 + o, p2 + o);
    p->drawLines(&line, 1);
}

// The round caps extend each dash by half the pen width at both ends, which narrows the gaps of a
// wide dashed line.
void ChartPainter::drawStyledLine(QPainter *p, const QPointF &p1, const QPointF &p2,
                                  const QColor &color, int width, Qt::PenStyle style)
{
    PenBrushGuard guard(p);
    const QPointF o = d_ptr->offset();
    p->setPen(QPen(d_ptr->penBrush(color), width, style, Qt::RoundCap, Qt::RoundJoin));
    const QLineF line(p1 + o, p2 + o);
    p->drawLines(&line, 1);
}

void ChartPainter::drawPolyline(QPainter *p, const QList<QPointF> &points, const QColor &color,
                                int width)
{
    PenBrushGuard guard(p);
    p->setPen(chartStandardPen(QBrush(color), width));
    p->drawPolyline(points.constData(), int(points.size()));
}

// Sets only the pen. The painter's current brush fills the interior, so set NoBrush beforehand for
// a bare outline; drawRect and drawEllipse behave alike.
void ChartPainter::drawPolygon(QPainter *p, const QPolygonF &polygon, const QColor &color,
                               int width)
{
    PenBrushGuard guard(p);
    p->setPen(chartStandardPen(QBrush(color), width));
    p->drawPolygon(polygon, Qt::OddEvenFill);
}

void ChartPainter::drawRect(QPainter *p, const QRectF &rect, const QColor &color, int width,
                            int xRadius, int yRadius)
{
    PenBrushGuard guard(p);
    p->setPen(QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    if (xRadius < 1 || yRadius < 1)
        p->drawRects(&rect, 1);
    else
        p->drawRoundedRect(rect, xRadius, yRadius, Qt::AbsoluteSize);
}

// Insets the rectangle so that, for widths from 1 up, the stroke's outer edge stays half a pixel
// left of and above it: width 3 moves the left side in by 1, and half the pen reaches 1.5 back
// out.
void ChartPainter::drawBorder(QPainter *p, const QRectF &rect, const QColor &color, int width,
                              int xRadius, int yRadius)
{
    QRectF r = rect;
    const double w = width;
    // setLeft and setTop hold the opposite edge, so the width and height read below are already
    // reduced.
    r.setLeft(r.left() + w * 0.5 - 0.5);
    r.setTop(r.top() + w * 0.5 - 0.5);
    r.setWidth(r.width() - (w - 0.5));
    r.setHeight(r.height() - (w - 0.5));
    drawRect(p, r, color, width, xRadius, yRadius);
}

void ChartPainter::fillRect(QPainter *p, const QRectF &rect, const QColor &color, int xRadius,
                            int yRadius)
{
    // QPainter::fillRect touches neither the pen nor the brush, so this path needs no guard.
    if (xRadius < 1 || yRadius < 1) {
        p->fillRect(rect, color);
        return;
    }
    PenBrushGuard guard(p);
    p->setBrush(color);
    p->setPen(QColor(Qt::transparent));
    p->drawRoundedRect(rect, xRadius, yRadius, Qt::AbsoluteSize);
}

// A linear gradient lends only its stops: the axis is rebuilt from the bottom edge to the top,
// whatever direction the brush had. Other gradient kinds leave used as an empty brush.
void ChartPainter::fillRect(QPainter *p, const QRectF &rect, const QBrush &brush, int xRadius,
                            int yRadius)
{
    QBrush used;
    if (!brush.gradient()) {
        used = brush;
        const QPixmap texture = brush.texture();
        if (!texture.isNull() && texture.width() > 0 && texture.height() > 0) {
            QTransform t = brush.transform();
            // Stretches the texture to the size of the rectangle: one 50 pixels wide on a width of
            // 200 is scaled by 4. The size test above keeps this from dividing by zero.
            t.scale(rect.width() / texture.width(), rect.height() / texture.height());
            used.setTransform(t);
        }
    } else if (brush.gradient()->type() == QGradient::LinearGradient) {
        QLinearGradient g(rect.bottomLeft(), rect.topLeft());
        g.setStops(brush.gradient()->stops());
        used = QBrush(g);
    }
    PenBrushGuard guard(p);
    p->setBrush(used);
    p->setPen(QColor(Qt::transparent));
    p->drawRoundedRect(rect, xRadius, yRadius, Qt::AbsoluteSize);
}

void ChartPainter::drawEllipse(QPainter *p, const QPointF &center, double rx, double ry,
                               const QColor &color, int width)
{
    PenBrushGuard guard(p);
    p->setPen(chartStandardPen(QBrush(color), width));
    p->drawEllipse(center, rx, ry);
}

void ChartPainter::drawEllipse(QPainter *p, const QPointF &center, double radius,
                               const QColor &color, int width)
{
    drawEllipse(p, center, radius, radius, color, width);
}

void ChartPainter::fillEllipse(QPainter *p, const QPointF &center, double rx, double ry,
                               const QBrush &brush)
{
    PenBrushGuard guard(p);
    p->setBrush(brush);
    p->setPen(QColor(Qt::transparent));
    p->drawEllipse(center, rx, ry);
}

void ChartPainter::drawText(QPainter *p, const QString &text, const QFont &font,
                            const QColor &color, const QRectF &rect)
{
    // Saved by hand because PenBrushGuard does not cover the font.
    const QFont oldFont = p->font();
    const QPen oldPen = p->pen();
    p->setFont(font);
    p->setPen(QPen(color));
    // The text's own direction, not the widget's: in a right-to-left
    // application "-3", "5 %" and "dd.MM." read as formatted, while a
    // Hebrew or Arabic name still runs right to left.
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p->drawText(rect, text, option);
    p->setFont(oldFont);
    p->setPen(oldPen);
}

void ChartPainter::drawSpline(QPainter *p, const QPolygonF &points, const QColor &color, int width)
{
    QList<QPointF> pts = points;
    const QPointF o = d_ptr->offset();
    if (!o.isNull()) {
        for (QPointF &pt : pts)
            pt += o;
    }
    const ChartSplineCurve curve = openSpline(pts);
    if (curve.points.isEmpty())
        return;
    // Only the start moves by half a pixel; later points stay where the spline put them.
    // splinePolyline repeats this shift, so the two must change together.
    QPainterPath path(curve.points.first() + QPointF(0.5, 0.5));
    appendCurve(path, curve);
    PenBrushGuard guard(p);
    p->setPen(chartStandardPen(d_ptr->penBrush(color), width));
    p->drawPath(path);
}

// Being static, it knows nothing of the shadow and returns unshifted samples. Input that gives no
// curve comes back as it is.
QPolygonF ChartPainter::splinePolyline(const QPolygonF &points, int samplesPerSegment,
                                       bool argumentsAlongY)
{
    const ChartSplineCurve curve = openSpline(points);
    const QList<QPointF> &c = curve.points;
    if (c.isEmpty())
        return points;
    // A count below 1 becomes 1, which leaves just the segment ends. Ten curve entries make 3
    // segments, so 4 samples each reserve 3 * 4 + 1 = 13 points.
    const int steps = qMax(1, samplesPerSegment);
    QPolygonF out;
    out.reserve((c.size() / 3) * steps + 1);
    // drawSpline starts its path half a pixel off the first point.
    QPointF p0 = c.first() + QPointF(0.5, 0.5);
    out.append(p0);
    for (qsizetype i = 1; i + 2 < c.size(); i += 3) {
        const QPointF &c1 = c.at(i);
        const QPointF &c2 = c.at(i + 1);
        const QPointF &p1 = c.at(i + 2);
        // Points that share an argument bend the curve a hair back along the
        // arguments; held between the ends, each sample keeps to the pixel
        // columns of its segment.
        const QPointF &s0 = c.at(i - 1);
        const double lo = argumentsAlongY ? qMin(s0.y(), p1.y()) : qMin(s0.x(), p1.x());
        const double hi = argumentsAlongY ? qMax(s0.y(), p1.y()) : qMax(s0.x(), p1.x());
        for (int k = 1; k < steps; ++k) {
            // With 4 steps this samples at 0.25, 0.5 and 0.75; the segment's end is appended
            // exactly after the loop instead of being computed.
            const double t = double(k) / steps;
            const double u = 1.0 - t;
            QPointF q = u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
            if (argumentsAlongY)
                q.setY(qBound(lo, q.y(), hi));
            else
                q.setX(qBound(lo, q.x(), hi));
            out.append(q);
        }
        out.append(p1);
        p0 = p1;
    }
    return out;
}

// Filling closes a path with a straight line from its last point to its first. fillPath takes its
// own brush and strokes nothing, so the painter's pen and brush stay untouched.
void ChartPainter::fillSplineArea(QPainter *p, const QPolygonF &points, const QColor &color,
                                  int mode)
{
    const int n = int(points.size());
    QPainterPath path;
    if (mode == 0) {
        // Needs the two base points; fewer points fill nothing.
        if (n < 3)
            return;
        path.moveTo(points.at(0));
        path.lineTo(points.at(1));
        // Points 0 and n - 1 are the base corners and the spline runs through those between: with
        // 5 points, through 1, 2 and 3.
        const ChartSplineCurve curve = openSpline(points.mid(1, n - 2));
        appendCurve(path, curve);
        path.lineTo(points.at(n - 1));
    } else if (mode == 1) {
        // The list holds two edges one after the other: 8 points split into 0 to 3 and 4 to 7, and
        // an odd count gives the extra point to the second. Fewer than 6 points fill nothing.
        const int h = n / 2;
        if (h <= 2)
            return;
        const ChartSplineCurve first = openSpline(points.mid(0, h));
        const ChartSplineCurve second = openSpline(points.mid(h));
        if (first.points.isEmpty())
            return;
        path.moveTo(first.points.first() + QPointF(0.5, 0.5));
        appendCurve(path, first);
        path.lineTo(points.at(h));
        path.lineTo(points.at(h + 1));
        appendCurve(path, second);
        path.lineTo(points.at(n - 1));
        path.lineTo(points.at(0));
    } else {
        const ChartSplineCurve curve = openSpline(points);
        path.moveTo(curve.points.isEmpty() ? QPointF(0, 0)
                                           : curve.points.first() + QPointF(0.5, 0.5));
        appendCurve(path, curve);
    }
    p->fillPath(path, QBrush(color));
}

void ChartPainter::drawGradientRect(QPainter *p, const QRectF &rect, const QColor &c1,
                                    const QColor &c2, int kind, int xRadius, int yRadius)
{
    const QRectF r = rect.translated(d_ptr->offset());
    // In a shadow pass both stops get the shadow colour, which turns the gradient into a flat
    // fill.
    const QColor a = d_ptr->shadow ? d_ptr->shadowBrush.color() : c1;
    const QColor b = d_ptr->shadow ? d_ptr->shadowBrush.color() : c2;
    QLinearGradient g = kindGradient(r, kind);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    PenBrushGuard guard(p);
    p->setPen(QColor(Qt::transparent));
    p->setBrush(g);
    // One positive radius is enough here, whereas drawRect and fillRect want both to be at least 1
    // before they round.
    if (xRadius > 0 || yRadius > 0)
        p->drawRoundedRect(r, xRadius, yRadius, Qt::AbsoluteSize);
    else
        p->drawRects(&r, 1);
}

void ChartPainter::drawGradientPolygon(QPainter *p, const QPolygonF &polygon, const QColor &c1,
                                       const QColor &c2, int kind)
{
    QPolygonF poly = polygon;
    poly.translate(d_ptr->offset());
    const QColor a = d_ptr->shadow ? d_ptr->shadowBrush.color() : c1;
    const QColor b = d_ptr->shadow ? d_ptr->shadowBrush.color() : c2;
    // Taken after the shadow shift, so the gradient moves with the polygon. Kinds other than 4 and
    // 5 all run left to right across this box.
    const QRectF box = poly.isEmpty() ? QRectF() : poly.boundingRect();
    QLinearGradient g;
    if (kind == 4 || kind == 5)
        applyCentreGeometry(g, box, kind);
    else
        g = QLinearGradient(box.topLeft(), box.topRight());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    PenBrushGuard guard(p);
    p->setPen(QColor(Qt::transparent));
    p->setBrush(g);
    p->drawPolygon(poly, Qt::OddEvenFill);
}

// The gradient stays on the unshifted centre while the ellipse moves. That makes no visible
// difference: without a shadow the offset is (0, 0), and with one both stops share a colour.
void ChartPainter::drawGradientEllipse(QPainter *p, const QPointF &center, double rx, double ry,
                                       const QColor &c1, const QColor &c2, int kind)
{
    Q_UNUSED(kind);
    const QColor a = d_ptr->shadow ? d_ptr->shadowBrush.color() : c1;
    const QColor b = d_ptr->shadow ? d_ptr->shadowBrush.color() : c2;
    // The centre kinds get the same radial geometry: a circle has no other.
    QRadialGradient g(center, rx);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    PenBrushGuard guard(p);
    p->setPen(QColor(Qt::transparent));
    p->setBrush(g);
    p->drawEllipse(center + d_ptr->offset(), rx, ry);
}
