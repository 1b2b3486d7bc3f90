/*
 * Implements the polar series from their public properties down to the pixels. A series
 * constructor creates the private object whose kind later decides which series item is built, and
 * setters store into that object or its helpers, some of them then asking for a view update. When
 * painting, a series item gathers the positions of its point items, each of which turns an
 * argument and a value into a screen point through the axis items and the centre of the view. NaN
 * marks a point without a place throughout: lines break there, areas leave it out, and markers and
 * labels are not drawn. Axis items and view geometry must therefore be in place before positions
 * are read.
 */
#include "chartpolarseries.h"
#include "chart.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartlinedrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartpolar_p.h"
#include "charttextpainter_p.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <cmath>
#include <limits>

// Privates

ChartView *ChartPolarPointSeries2DPrivate::createView(QObject *parent)
{
    return new ChartPolarView2D(parent);
}

bool ChartPolarPointSeries2DPrivate::isCompatibleView(ChartView *view) const
{
    // The cast also yields null for a null view, which then counts as incompatible.
    return qobject_cast<ChartPolarView2D *>(view) != nullptr;
}

ChartSeriesItem *ChartPolarPointSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                                  ChartViewItem *viewItem)
{
    // Without a default branch, a compiler can warn when a new kind is added but not handled here.
    switch (kind) {
    case Point: return new ChartPolarPointSeriesItem(data, viewItem);
    case Line: return new ChartPolarLineSeriesItem(data, viewItem);
    case Spline: return new ChartPolarSplineSeriesItem(data, viewItem);
    case Area: return new ChartPolarViewLineSeriesItem(data, viewItem);
    case SplineArea: return new ChartPolarSplineAreaSeriesItem(data, viewItem);
    }
    // Reached only if kind holds a value outside the enumeration.
    return nullptr;
}

ChartSeriesLabelItem *ChartPolarPointSeriesLabelPrivate::createLabelItem(
        ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    return new ChartPolarPointSeriesLabelItem(q_ptr, pointItem, parent);
}

// Label

ChartPolarPointSeriesLabel::ChartPolarPointSeriesLabel(QObject *parent)
    : ChartPointSeriesLabel(*new ChartPolarPointSeriesLabelPrivate, parent)
{
}

ChartPolarPointSeriesLabel::~ChartPolarPointSeriesLabel() = default;

// Series

ChartPolarPointSeries2D::ChartPolarPointSeries2D()
    : ChartPolarPointSeries2D(*new ChartPolarPointSeries2DPrivate, nullptr)
{
}

// All polar series end up here. A derived class passes its own private object, so marker and label
// are set up once for every kind.
ChartPolarPointSeries2D::ChartPolarPointSeries2D(ChartPolarPointSeries2DPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    d.marker = new ChartMarker(this);
    // Installs the polar label type; label() casts to this type and returns null for any other.
    d.setLabel(new ChartPolarPointSeriesLabel);
}

ChartPolarPointSeries2D::~ChartPolarPointSeries2D() = default;

namespace {
// The cast is unchecked, so the series must have been built on a ChartPolarPointSeries2DPrivate or
// a class derived from it. The constructors in this hierarchy ensure that.
ChartPolarPointSeries2DPrivate *polarPrivate(const ChartSeries *s)
{
    return static_cast<ChartPolarPointSeries2DPrivate *>(ChartSeriesPrivate::get(s));
}
} // namespace

ChartPolarPointSeriesLabel *ChartPolarPointSeries2D::label() const
{
    return qobject_cast<ChartPolarPointSeriesLabel *>(ChartSeries::label());
}

// The marker properties below are not stored in the series; they are read from and written to this
// object. Unlike setThickness(), their setters request no view update themselves.
ChartMarker *ChartPolarPointSeries2D::marker() const { return polarPrivate(this)->marker; }
bool ChartPolarPointSeries2D::isMarkerVisible() const { return marker()->isVisible(); }
void ChartPolarPointSeries2D::setMarkerVisible(bool visible) { marker()->setVisible(visible); }
int ChartPolarPointSeries2D::markerSize() const { return marker()->size(); }
void ChartPolarPointSeries2D::setMarkerSize(int size) { marker()->setSize(size); }
ChartMarker::Type ChartPolarPointSeries2D::markerType() const { return marker()->type(); }
void ChartPolarPointSeries2D::setMarkerType(ChartMarker::Type type) { marker()->setType(type); }
bool ChartPolarPointSeries2D::markerBorderVisible() const { return marker()->borderVisible(); }
void ChartPolarPointSeries2D::setMarkerBorderVisible(bool visible) { marker()->setBorderVisible(visible); }

ChartPolarLineSeries2D::ChartPolarLineSeries2D()
    : ChartPolarLineSeries2D(*new ChartPolarLineSeries2DPrivate(ChartPolarPointSeries2DPrivate::Line),
                             nullptr)
{
}

ChartPolarLineSeries2D::ChartPolarLineSeries2D(ChartPolarLineSeries2DPrivate &d, QObject *parent)
    : ChartPolarPointSeries2D(d, parent)
{
    // Must exist before any thickness or dash accessor runs, because those use it directly.
    d.lineStyle = new ChartLineDrawHelper(this);
    d.lineStyle->setThickness(2);
}

ChartPolarLineSeries2D::~ChartPolarLineSeries2D() = default;

int ChartPolarLineSeries2D::thickness() const
{
    // The second cast holds because each constructor of this class takes a
    // ChartPolarLineSeries2DPrivate.
    return static_cast<ChartPolarLineSeries2DPrivate *>(polarPrivate(this))->lineStyle->thickness();
}

void ChartPolarLineSeries2D::setThickness(int thickness)
{
    static_cast<ChartPolarLineSeries2DPrivate *>(polarPrivate(this))->lineStyle->setThickness(thickness);
    // Requested even when the thickness is unchanged, unlike setTransparency(), which returns
    // early.
    internalUpdate(ChartObject::UpdateView);
}

Qt::PenStyle ChartPolarLineSeries2D::dashStyle() const
{
    return static_cast<ChartPolarLineSeries2DPrivate *>(polarPrivate(this))->lineStyle->dashStyle();
}

void ChartPolarLineSeries2D::setDashStyle(Qt::PenStyle style)
{
    static_cast<ChartPolarLineSeries2DPrivate *>(polarPrivate(this))->lineStyle->setDashStyle(style);
    internalUpdate(ChartObject::UpdateView);
}

// Shares the private class of the line series, so thickness and dash style work unchanged; the
// kind alone makes createSeriesItem() choose the spline item.
ChartPolarSplineSeries2D::ChartPolarSplineSeries2D()
    : ChartPolarLineSeries2D(*new ChartPolarLineSeries2DPrivate(ChartPolarPointSeries2DPrivate::Spline),
                             nullptr)
{
}

ChartPolarSplineSeries2D::~ChartPolarSplineSeries2D() = default;

ChartPolarAreaSeries2D::ChartPolarAreaSeries2D()
    : ChartPolarAreaSeries2D(*new ChartPolarAreaSeries2DPrivate(ChartPolarPointSeries2DPrivate::Area),
                             nullptr)
{
}

ChartPolarAreaSeries2D::ChartPolarAreaSeries2D(ChartPolarAreaSeries2DPrivate &d, QObject *parent)
    : ChartPolarPointSeries2D(d, parent)
{
    d.border = new ChartBorder(this);
    d.fill = new ChartFillDrawHelper(this);
    // A gradient needs two colours, which is why the area item passes both its main and its second
    // colour to fillPolygon().
    d.fill->setFillStyle(Qt::LinearGradientPattern);
}

ChartPolarAreaSeries2D::~ChartPolarAreaSeries2D() = default;

namespace {
ChartPolarAreaSeries2DPrivate *areaPrivate(const ChartSeries *s)
{
    return static_cast<ChartPolarAreaSeries2DPrivate *>(ChartSeriesPrivate::get(s));
}
} // namespace

int ChartPolarAreaSeries2D::transparency() const
{
    return areaPrivate(this)->transparency;
}

void ChartPolarAreaSeries2D::setTransparency(int transparency)
{
    // Setting the same value again causes no update. The value is stored without limits: 300 is
    // returned as 300 by the getter but painted with alpha 255.
    if (areaPrivate(this)->transparency == transparency)
        return;
    areaPrivate(this)->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartPolarAreaSeries2D::isBorderVisible() const
{
    return areaPrivate(this)->border->isVisible();
}

void ChartPolarAreaSeries2D::setBorderVisible(bool visible)
{
    areaPrivate(this)->border->setVisible(visible);
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartPolarAreaSeries2D::borderColor() const
{
    return areaPrivate(this)->border->color();
}

void ChartPolarAreaSeries2D::setBorderColor(const QColor &color)
{
    areaPrivate(this)->border->setColor(color);
    internalUpdate(ChartObject::UpdateView);
}

ChartPolarSplineAreaSeries2D::ChartPolarSplineAreaSeries2D()
    : ChartPolarAreaSeries2D(
            *new ChartPolarAreaSeries2DPrivate(ChartPolarPointSeries2DPrivate::SplineArea), nullptr)
{
}

ChartPolarSplineAreaSeries2D::~ChartPolarSplineAreaSeries2D() = default;

// Series items

ChartPolarPointSeries2DPrivate *ChartPolarViewSeriesItem::polarData() const
{
    ChartSeries *s = series();
    return s ? polarPrivate(s) : nullptr;
}

ChartSeriesPointItem *ChartPolarViewSeriesItem::createPointItem(ChartDataPoint *point,
                                                                GraphicsItem *parent)
{
    return new ChartPolarPointSeriesPointItem(point, parent);
}

QPointF ChartPolarViewSeriesItem::position(double argument, double value) const
{
    auto *view = qobject_cast<ChartPolarViewItem *>(m_viewItem);
    // Only the value is tested for NaN here; the argument goes on to the axis unchecked. Returning
    // NaN for both coordinates lets callers test the point itself and need no separate flag.
    if (!view || !m_axisX || !m_axisY || std::isnan(value))
        return QPointF(std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::quiet_NaN());
    const double theta = m_axisX->angleOf(argument);
    const double d = m_axisY->distanceOf(value);
    // The sine is subtracted because screen y grows downwards while angles run counter-clockwise.
    // With the centre at (100, 100), a distance of 50 and an angle of a quarter turn, the result
    // is (100, 50), straight above the centre.
    return QPointF(view->center().x() + d * std::cos(theta), view->center().y() - d * std::sin(theta));
}

QList<QPointF> ChartPolarViewSeriesItem::positions() const
{
    QList<QPointF> result;
    if (!m_pointsItem)
        return result;
    // The order of the child items is the order in which points are joined. NaN positions stay in
    // the list, since runs() needs them to find the gaps.
    for (GraphicsItem *child : m_pointsItem->childItems()) {
        if (auto *point = qobject_cast<ChartPolarPointSeriesPointItem *>(child))
            result.append(point->position());
    }
    return result;
}

void ChartPolarViewSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    const ChartPolarPointSeries2DPrivate *d = polarData();
    if (!d || !d->marker)
        return;
    // Leaves a small inset: a 16 by 16 rectangle at the origin becomes 13 by 13 starting at (1,
    // 1). The centre is taken through QRectF, giving 7.5 and not the whole number 7.
    const QRect r = rect.adjusted(1, 1, -2, -2);
    const QColor c = mainColor();
    d->marker->paint(painter, QRectF(r).center(), qMin(r.width(), r.height()), c, secondColor(),
                     c.darker(200));
}

// Splits the positions at each NaN and keeps the pieces that can form a line. For A, B, NaN, C,
// NaN, D, E the result is the two runs A-B and D-E. C has no neighbour to connect to and is
// dropped here, though its point item can still draw a marker.
QList<QList<QPointF>> ChartPolarLineSeriesItem::runs() const
{
    QList<QList<QPointF>> result;
    QList<QPointF> run;
    for (const QPointF &p : positions()) {
        if (std::isnan(p.x()) || std::isnan(p.y())) {
            if (run.size() >= 2)
                result.append(run);
            run.clear();
            continue;
        }
        run.append(p);
    }
    // The loop stores a run only when it meets a gap, so the last one has to be added here.
    if (run.size() >= 2)
        result.append(run);
    return result;
}

void ChartPolarLineSeriesItem::paint(QPainter *painter)
{
    auto *d = static_cast<ChartPolarLineSeries2DPrivate *>(polarData());
    if (d && d->lineStyle) {
        ChartPainter *cp = ChartPainter::painter();
        cp->beginAntialiasing(painter);
        const QColor c = mainColor();
        for (const QList<QPointF> &run : runs()) {
            // A run of n points gives n - 1 segments. The last point is not joined back to the
            // first, which leaves the line open around the circle.
            for (int i = 0; i + 1 < run.size(); ++i)
                d->lineStyle->drawLine(painter, run.at(i), run.at(i + 1), c);
        }
        cp->endAntialiasing(painter);
    }
    // Outside the condition, so the base painting still happens when there is no line style.
    GraphicsItem::paint(painter);
}

void ChartPolarLineSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    const ChartPolarPointSeries2DPrivate *d = polarData();
    if (!d)
        return;
    const QRect r = rect.adjusted(1, 1, -2, -2);
    const QColor c = mainColor();
    const double y = QRectF(r).center().y();
    // The sample line has a fixed thickness of 1 and the marker below a fixed size of 10, whatever
    // the series uses.
    ChartPainter::painter()->drawLine(painter, QPointF(r.left(), y), QPointF(r.right(), y), c, 1);
    if (d->marker)
        d->marker->paint(painter, QRectF(r).center(), 10, c, secondColor(), c.darker(200));
}

void ChartPolarSplineSeriesItem::paint(QPainter *painter)
{
    auto *d = static_cast<ChartPolarLineSeries2DPrivate *>(polarData());
    if (d && d->lineStyle) {
        ChartPainter *cp = ChartPainter::painter();
        cp->beginAntialiasing(painter);
        const QColor c = mainColor();
        for (const QList<QPointF> &run : runs()) {
            // Two points have only a straight connection; the spline routine gets runs of three or
            // more, since runs() never returns shorter ones than two.
            if (run.size() == 2)
                d->lineStyle->drawLine(painter, run.at(0), run.at(1), c);
            else
                d->lineStyle->drawSpline(painter, run, c);
        }
        cp->endAntialiasing(painter);
    }
    GraphicsItem::paint(painter);
}

QPolygonF ChartPolarViewLineSeriesItem::outline() const
{
    QPolygonF polygon;
    // Empty points are left out of the outline rather than drawn at NaN.
    for (const QPointF &p : positions()) {
        if (!std::isnan(p.x()) && !std::isnan(p.y()))
            polygon.append(p);
    }
    // Closes the outline by repeating its first point: A, B, C becomes A, B, C, A. Two points give
    // A, B, A, which encloses nothing but can still show a border. A single point is cleared, so
    // callers need to test only for an empty polygon.
    if (polygon.size() >= 2)
        polygon.append(polygon.first());
    else
        polygon.clear();
    return polygon;
}

QColor ChartPolarViewLineSeriesItem::fillColor(const QColor &color) const
{
    QColor c = color;
    auto *d = static_cast<ChartPolarAreaSeries2DPrivate *>(polarData());
    // Replaces the alpha that the colour already had instead of combining with it. The bounds
    // matter because setTransparency() accepts any integer and QColor takes only 0 to 255.
    if (d)
        c.setAlpha(qBound(0, d->transparency, 255));
    return c;
}

QColor ChartPolarViewLineSeriesItem::outlineColor() const
{
    auto *d = static_cast<ChartPolarAreaSeries2DPrivate *>(polarData());
    // An invalid border colour means none was chosen, so the outline follows the series colour,
    // darkened.
    if (d && d->border->color().isValid())
        return d->border->color();
    return mainColor().darker(200);
}

void ChartPolarViewLineSeriesItem::paint(QPainter *painter)
{
    auto *d = static_cast<ChartPolarAreaSeries2DPrivate *>(polarData());
    const QPolygonF polygon = outline();
    if (d && !polygon.isEmpty()) {
        ChartPainter *cp = ChartPainter::painter();
        cp->beginAntialiasing(painter);
        // The fill goes first; drawn after the border, it would cover the inner half of the line.
        d->fill->fillPolygon(painter, polygon, fillColor(mainColor()), fillColor(secondColor()));
        if (d->border->isVisible() && d->border->thickness() > 0)
            cp->drawPolyline(painter, polygon, outlineColor(), d->border->thickness());
        cp->endAntialiasing(painter);
    }
    GraphicsItem::paint(painter);
}

void ChartPolarViewLineSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    auto *d = static_cast<ChartPolarAreaSeries2DPrivate *>(polarData());
    if (!d)
        return;
    // Takes more from the top than from the other sides: 16 by 16 becomes 14 by 12.
    const QRectF r = QRectF(rect.adjusted(1, 3, -1, -1));
    const QPolygonF polygon({ r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft() });
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    d->fill->fillPolygon(painter, polygon, fillColor(mainColor()), fillColor(secondColor()));
    cp->drawPolyline(painter, polygon, outlineColor(), d->border->thickness());
    cp->endAntialiasing(painter);
    if (d->marker) {
        const QColor c = mainColor();
        // The fifth point only closes the polygon and equals the first, so stopping at four avoids
        // painting that corner twice.
        for (int i = 0; i < 4; ++i)
            d->marker->paint(painter, polygon.at(i), 5, c, secondColor(), c.darker(200));
    }
}

void ChartPolarSplineAreaSeriesItem::paint(QPainter *painter)
{
    auto *d = static_cast<ChartPolarAreaSeries2DPrivate *>(polarData());
    const QPolygonF polygon = outline();
    if (d && !polygon.isEmpty()) {
        ChartPainter *cp = ChartPainter::painter();
        cp->beginAntialiasing(painter);
        // Takes a single colour, so neither the second colour nor the fill style of the series has
        // an effect on this area.
        cp->fillSplineArea(painter, polygon, fillColor(mainColor()), 2);
        if (d->border->isVisible() && d->border->thickness() > 0)
            cp->drawSpline(painter, polygon, outlineColor(), d->border->thickness());
        cp->endAntialiasing(painter);
    }
    GraphicsItem::paint(painter);
}

// Point item

ChartPolarPointSeriesPointItem::ChartPolarPointSeriesPointItem(ChartDataPoint *point,
                                                               GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPolarViewSeriesItem *ChartPolarPointSeriesPointItem::polarSeriesItem() const
{
    return qobject_cast<ChartPolarViewSeriesItem *>(parentSeriesItem());
}

bool ChartPolarPointSeriesPointItem::isEmpty() const
{
    // Tests the display value and not the raw one, the same value that position() hands to the
    // axis.
    return !m_point || std::isnan(m_displayValue);
}

QPointF ChartPolarPointSeriesPointItem::position() const
{
    ChartPolarViewSeriesItem *series = polarSeriesItem();
    if (!series || !m_point)
        return QPointF(std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::quiet_NaN());
    return series->position(m_point->valueX(), m_displayValue);
}

void ChartPolarPointSeriesPointItem::paint(QPainter *painter)
{
    ChartPolarViewSeriesItem *series = polarSeriesItem();
    if (isEmpty() || !series)
        return;
    const ChartPolarPointSeries2DPrivate *d = series->polarData();
    if (!d || !d->marker)
        return;
    // A point that is not empty can still lack a position, for example while the series item has
    // no axis items, so NaN is tested again.
    const QPointF p = position();
    if (std::isnan(p.x()) || std::isnan(p.y()))
        return;
    const QColor c = mainColor();
    // No size is passed here, whereas the legend passes one that fits its rectangle.
    d->marker->paint(painter, p, c, secondColor(), c.darker(200));
}

void ChartPolarPointSeriesPointItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartPolarViewSeriesItem *series = polarSeriesItem();
    const ChartPolarPointSeries2DPrivate *d = series ? series->polarData() : nullptr;
    if (!d || !d->marker)
        return;
    const QRect r = rect.adjusted(1, 1, -2, -2);
    const QColor c = mainColor();
    d->marker->paint(painter, QRectF(r).center(), qMin(r.width(), r.height()), c, secondColor(),
                     c.darker(200));
}

// Label item

ChartPolarViewItem *ChartPolarPointSeriesLabelItem::viewItem() const
{
    // Climbs from the label through its point and series to the view. Any link that is missing or
    // of another type gives null, which callers must test.
    auto *point = qobject_cast<ChartPolarPointSeriesPointItem *>(m_pointItem);
    ChartPolarViewSeriesItem *series = point ? point->polarSeriesItem() : nullptr;
    return series ? qobject_cast<ChartPolarViewItem *>(series->viewItem()) : nullptr;
}

QRectF ChartPolarPointSeriesLabelItem::box(QPointF *textTopLeft, QPointF *lineEnd) const
{
    auto *point = qobject_cast<ChartPolarPointSeriesPointItem *>(m_pointItem);
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label);
    if (!point || !label || point->isEmpty())
        return QRectF();
    const QPointF pos = point->position();
    if (std::isnan(pos.x()) || std::isnan(pos.y()))
        return QRectF();
    const double theta = degreesToRadians(label->angle());
    const int l = label->lineLength();
    // The label hangs at the end of a connector that leaves the point at the label angle. For a
    // point at (100, 100), an angle of 90 degrees and a length of 20, the anchor is (100, 80).
    // Rounding puts it on whole pixels.
    const QPointF anchor(roundHalfUp(pos.x() + std::cos(theta) * l),
                         roundHalfUp(pos.y() - std::sin(theta) * l));
    // Must ask for the text and font in the same way as paint(), otherwise the box would not fit
    // what is drawn.
    const ChartTextPainter text(label->pointLabel(point->point(), -1), label->font(),
                                label->antialiasing());
    const ChartBorder *border = ChartSeriesLabelPrivate::get(label)->border;
    QPointF topLeft;
    const QRectF r = ::labelRect(anchor, theta, text.size(), border ? border->thickness() : 0,
                                 topLeft);
    // The outputs are optional and written only on success; when a null rectangle is returned,
    // they keep their old contents.
    if (textTopLeft)
        *textTopLeft = topLeft;
    if (lineEnd)
        *lineEnd = anchor;
    return r;
}

void ChartPolarPointSeriesLabelItem::updateLayout()
{
    ChartPolarViewItem *view = viewItem();
    auto *point = qobject_cast<ChartPolarPointSeriesPointItem *>(m_pointItem);
    if (!view || !point)
        return;
    const QPointF pos = point->position();
    if (std::isnan(pos.x()) || std::isnan(pos.y()))
        return;
    // A point outside the view must not enlarge the margins, or values beyond the axis range would
    // shrink the chart.
    if (!view->rect().contains(QPoint(boundedInt(pos.x()), boundedInt(pos.y()))))
        return;
    const QRectF r = box();
    if (!r.isNull())
        view->growMargins(r);
}

void ChartPolarPointSeriesLabelItem::paint(QPainter *painter)
{
    ChartPolarViewItem *view = viewItem();
    auto *point = qobject_cast<ChartPolarPointSeriesPointItem *>(m_pointItem);
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label);
    if (!view || !point || !label || !point->point())
        return;
    const QString text = label->pointLabel(point->point(), -1);
    // Blank text ends the painting here, so no empty background, connector or border is left on
    // the chart.
    if (text.isEmpty() || text == QCoreApplication::translate("ChartSeriesLabelItem", " "))
        return;
    const QPointF pos = point->position();
    if (std::isnan(pos.x()) || std::isnan(pos.y()))
        return;
    const QMargins m = view->margins();
    const QRect allowed = view->rect().adjusted(m.left() + 1, m.top() - 1, m.right() + 1,
                                                m.bottom() + 1);
    if (!allowed.contains(QPoint(boundedInt(pos.x()), boundedInt(pos.y()))))
        return;
    QPointF topLeft, lineEnd;
    // Computed again and not kept from updateLayout(), because growing the margins can move the
    // points.
    const QRectF r = box(&topLeft, &lineEnd);
    if (r.isNull())
        return;
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(label);
    const QColor background = label->backgroundColor();
    // Must come before the text, which it would otherwise cover. Passing the same colour twice
    // keeps the background even.
    ld->fill->fillRect(painter, r, background, background);
    ChartTextPainter tp(text, label->font(), label->antialiasing());
    tp.setPosition(topLeft);
    tp.draw(painter, textColor());
    // Starts at the rounded point, matching the rounding of the anchor in box(), so both ends lie
    // on whole pixels.
    if (label->showLines())
        drawConnector(painter, QPointF(roundHalfUp(pos.x()), roundHalfUp(pos.y())), lineEnd,
                      lineColor());
    if (ld->border->thickness() != 0)
        ld->border->drawBorder(painter, r, borderColor(), 0, 0);
}
