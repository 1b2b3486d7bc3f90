/*
 * Turns the points of area series into screen polygons and paints them, straight or as splines,
 * alone or stacked. The plain kinds gather the display values, split them at gaps and close each
 * run along a base line. The stacked kinds need updateDisplayValues() to run before painting: it
 * stores a base and a top in the points of the view's stacked series, and stackedRuns() reads them
 * back as paired edges. Each paint method draws fill and outline first and then calls
 * ChartPointSeriesItem::paint(), so that whatever that draws lies on top.
 */
#include "chartareaseriesitem_p.h"
#include "chartareaseries2d.h"
#include "chartareaseries2d_p.h"
#include "chartaxis.h"
#include "chartaxisitem_p.h"
#include "chartborder.h"
#include "chartdatapoint.h"
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The unchecked cast holds because the ChartAreaSeries2D constructors take only a
// ChartAreaSeries2DPrivate or a type derived from it. A null series gives null, on which the paint
// methods return before they begin antialiasing.
ChartAreaSeries2DPrivate *areaPrivate(ChartAreaSeries2D *series)
{
    return series ? static_cast<ChartAreaSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QPolygonF reversed(const QPolygonF &polygon)
{
    QPolygonF result(polygon);
    std::reverse(result.begin(), result.end());
    return result;
}

} // namespace

ChartAreaSeriesItem::ChartAreaSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartPointSeriesItem(data, viewItem, true)
{
}

ChartAreaSeries2D *ChartAreaSeriesItem::areaSeries() const
{
    return qobject_cast<ChartAreaSeries2D *>(series());
}

QColor ChartAreaSeriesItem::fillColor() const
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    QColor c = mainColor();
    // The transparency setting serves as alpha: 0 is invisible, 255 opaque, and a setting of 300
    // is cut to 255. Without a series the colour stays opaque.
    c.setAlpha(d ? qBound(0, d->transparency, 255) : 255);
    return c;
}

QColor ChartAreaSeriesItem::secondFillColor() const
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    QColor c = secondColor();
    // The same alpha as in fillColor(), so a gradient between the two changes in colour but not in
    // opacity.
    c.setAlpha(d ? qBound(0, d->transparency, 255) : 255);
    return c;
}

QColor ChartAreaSeriesItem::outlineColor() const
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    // A colour set on the border wins; otherwise the outline is the main colour at half its
    // brightness, which is what darker(200) yields.
    if (d && d->border->color().isValid())
        return d->border->color();
    return mainColor().darker(200);
}

QPointF ChartAreaSeriesItem::basePoint(double argument) const
{
    const ChartAxisItem *axisY = axisYItem();
    // The base is zero, or the axis minimum when that lies above zero: a minimum of -5 gives 0, a
    // minimum of 20 gives 20, so the area does not reach below the visible range.
    const double base = axisY ? qMax(axisY->axis()->minValue(), 0.0) : 0.0;
    return valueToScreen(argument, base);
}

// Appends one entry per child to every list given, so the lists stay equally long and one index
// addresses the same point in each. A child without a data point becomes NaN rather than being
// skipped, since skipping it would join its neighbours across the gap. The values are display
// values, which for stacked points are the tops of the pile.
void ChartAreaSeriesItem::collect(QList<double> &arguments, QList<double> &values,
                                  QList<double> *bases) const
{
    if (!m_pointsItem)
        return;
    for (GraphicsItem *child : m_pointsItem->childItems()) {
        auto *item = qobject_cast<ChartSeriesPointItem *>(child);
        const ChartDataPoint *point = item ? item->point() : nullptr;
        arguments.append(point ? point->valueX() : qQNaN());
        values.append(point ? item->displayValue() : qQNaN());
        if (bases) {
            auto *stacked = qobject_cast<ChartStackedAreaSeriesPointItem *>(child);
            bases->append(stacked ? stacked->stackBase : qQNaN());
        }
    }
}

QList<QPolygonF> ChartAreaSeriesItem::runs(const QList<double> &arguments,
                                           const QList<double> &values) const
{
    // A missing value splits the area rather than bending it.
    QList<QPolygonF> result;
    QPolygonF run;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QPointF p = std::isnan(values.at(i)) ? QPointF(qQNaN(), qQNaN())
                                                   : valueToScreen(arguments.at(i), values.at(i));
        // Also catches a finite value that has no finite screen position. A run of one point is
        // dropped, as it has no line to draw: values 1, 2, NaN, 4, NaN, 5, 6 give the runs 1, 2
        // and 5, 6.
        if (!finitePoint(p)) {
            if (run.size() > 1)
                result.append(run);
            run.clear();
            continue;
        }
        run.append(p);
    }
    // No gap follows the last run, so it is stored here.
    if (run.size() > 1)
        result.append(run);
    return result;
}

QList<QPolygonF> ChartAreaSeriesItem::edges() const
{
    QList<double> arguments, values;
    collect(arguments, values, nullptr);
    return runs(arguments, values);
}

QList<QPolygonF> ChartAreaSeriesItem::areaPolygons() const
{
    QList<double> arguments, values;
    collect(arguments, values, nullptr);
    QList<QPolygonF> result;
    // Close every run along the base below its first and last argument.
    QList<double> runArguments;
    // Goes one step past the last point: there ok is false before any list is read, which closes a
    // run that reaches the end.
    for (qsizetype i = 0; i <= arguments.size(); ++i) {
        const bool ok = i < arguments.size() && !std::isnan(values.at(i))
            && finitePoint(valueToScreen(arguments.at(i), values.at(i)));
        if (ok) {
            // Holds the index of the point, not its argument; it is cast back to qsizetype where
            // the lists are read.
            runArguments.append(i);
            continue;
        }
        if (runArguments.size() > 1) {
            QPolygonF polygon;
            // The ring goes from the base under the first point, along the tops, to the base under
            // the last one, so three points make a polygon of five. The closing edge back to the
            // start runs along the base.
            polygon << basePoint(arguments.at(qsizetype(runArguments.first())));
            for (double k : std::as_const(runArguments))
                polygon << valueToScreen(arguments.at(qsizetype(k)), values.at(qsizetype(k)));
            polygon << basePoint(arguments.at(qsizetype(runArguments.last())));
            result.append(polygon);
        }
        runArguments.clear();
    }
    return result;
}

void ChartAreaSeriesItem::paint(QPainter *painter)
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    if (!d)
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    // The fill comes before the outline here, so the line keeps its full colour; the stacked kinds
    // do it the other way round.
    for (const QPolygonF &polygon : areaPolygons())
        d->fill->fillPolygon(painter, polygon, fillColor(), secondFillColor());
    if (d->border->isVisible() && d->border->thickness() > 0) {
        for (const QPolygonF &edge : edges())
            cp->drawPolyline(painter, edge, outlineColor(), d->border->thickness());
    }
    ChartPointSeriesItem::paint(painter);
    cp->endAntialiasing(painter);
}

void ChartAreaSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartAreaSeries2D *s = areaSeries();
    ChartAreaSeries2DPrivate *d = areaPrivate(s);
    if (!d)
        return;
    const QRect r = rect.adjusted(1, 1, -1, -1);
    const QPoint c = r.center();
    // A small area with two peaks, from the lower left to the lower right corner. A 20 by 20 rect
    // at the origin gives (1,19), (4,8), (13,3) and (18,19).
    const QPolygonF shape({ QPointF(r.left(), r.bottom() + 1), QPointF(c.x() - 5, r.top() + 7),
                            QPointF(c.x() + 4, r.top() + 2), QPointF(r.right(), r.bottom() + 1) });
    d->fill->fillPolygon(painter, shape, fillColor(), secondFillColor());
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    // Three lines join the four corners; the bottom edge stays without an outline.
    for (int i = 0; i < 3; ++i)
        cp->drawLine(painter, shape.at(i), shape.at(i + 1), outlineColor(), 1.0);
    cp->endAntialiasing(painter);
    const QColor main = mainColor();
    // Markers go on the two peaks only, after the lines, so that they cover the joints.
    for (int i = 1; i < 3; ++i)
        s->marker()->paint(painter, shape.at(i), 6, main, secondColor(), main.darker(200));
}

void ChartSplineAreaSeriesItem::paint(QPainter *painter)
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    if (!d)
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    // The polygon is the straight-edged one of the base class; the smoothing is left to the
    // painter. The fill helper is not used, so neither its style nor the second colour shows in a
    // spline area.
    for (const QPolygonF &polygon : areaPolygons())
        cp->fillSplineArea(painter, polygon, fillColor(), 0);
    if (d->border->isVisible() && d->border->thickness() > 0) {
        for (const QPolygonF &edge : edges())
            cp->drawSpline(painter, edge, outlineColor(), d->border->thickness());
    }
    ChartPointSeriesItem::paint(painter);
    cp->endAntialiasing(painter);
}

ChartSeriesPointItem *ChartStackedAreaSeriesItem::createPointItem(ChartDataPoint *point,
                                                                  GraphicsItem *parent)
{
    // The piling and collect() recognise stacked points by this type: a point item of another type
    // would be left out of the pile and read as a gap.
    return new ChartStackedAreaSeriesPointItem(point, parent);
}

void ChartStackedAreaSeriesItem::updateDisplayValues()
{
    GraphicsItem *container = m_viewItem ? m_viewItem->seriesItem() : nullptr;
    if (!container)
        return;
    QList<ChartStackedAreaSeriesItem *> items;
    for (GraphicsItem *child : container->childItems()) {
        auto *item = qobject_cast<ChartStackedAreaSeriesItem *>(child);
        if (item && qobject_cast<ChartStackedAreaSeries2D *>(item->series()))
            items.append(item);
    }
    // The first stacked area of the view piles them all.
    if (items.isEmpty() || items.first() != this)
        return;
    // Running height of the pile at each argument. Points share a pile only if their arguments are
    // exactly equal; after the loop each entry holds the full sum, which the scaling below relies
    // on.
    QHash<double, double> totals;
    QList<ChartStackedAreaSeriesPointItem *> pile;
    for (ChartStackedAreaSeriesItem *item : std::as_const(items)) {
        if (!item->pointsItem())
            continue;
        for (GraphicsItem *child : item->pointsItem()->childItems()) {
            auto *p = qobject_cast<ChartStackedAreaSeriesPointItem *>(child);
            const ChartDataPoint *point = p ? p->point() : nullptr;
            if (!point)
                continue;
            const double x = point->valueX();
            const double y = point->valueY();
            // A point with no usable value becomes a gap in its own series and adds nothing to the
            // pile, so the series above it rest on what lies below. A NaN argument must stay out
            // of the hash, since NaN equals no key.
            if (std::isnan(x) || !std::isfinite(y)) {
                p->stackBase = p->stackTop = qQNaN();
                p->setDisplayValue(qQNaN());
                continue;
            }
            // Child order is pile order: the first series starts at 0 and each later one at the
            // top reached so far. Two points of one series with the same argument also pile on
            // each other, and a negative value lowers the pile.
            const double base = totals.value(x, 0.0);
            p->stackBase = base;
            p->stackTop = base + y;
            p->setDisplayValue(p->stackTop);
            totals.insert(x, p->stackTop);
            pile.append(p);
        }
    }
    // This item is the first of the stacked areas, so its series sets the height for all of them.
    // Zero keeps the plain sums.
    const double height = static_cast<ChartStackedAreaSeries2D *>(series())->stackHeight();
    if (height == 0)
        return;
    for (ChartStackedAreaSeriesPointItem *p : std::as_const(pile)) {
        // Scaling has to wait for this second pass, because the sum of a pile is known only when
        // every series has been added.
        const double total = totals.value(p->point()->valueX());
        // A pile that sums to nothing has no shares to show.
        if (total == 0 || !std::isfinite(total)) {
            p->stackBase = p->stackTop = 0.0;
            p->setDisplayValue(0.0);
            continue;
        }
        // With height 100, values 2, 3 and 5 sum to 10: their tops 2, 5 and 10 become 20, 50 and
        // 100, and their bases 0, 2 and 5 become 0, 20 and 50.
        p->stackBase = height * p->stackBase / total;
        p->stackTop = height * p->stackTop / total;
        p->setDisplayValue(p->stackTop);
    }
}

// Appends to both lists in step: the entry at one index of tops and of bases is the same run, with
// equally many points. The callers pass empty lists.
void ChartStackedAreaSeriesItem::stackedRuns(QList<QPolygonF> &tops, QList<QPolygonF> &bases) const
{
    QList<double> arguments, values, baseValues;
    collect(arguments, values, &baseValues);
    QPolygonF top, base;
    for (qsizetype i = 0; i <= arguments.size(); ++i) {
        // A point needs both a top and a base; if either is missing or off the finite screen, the
        // run ends for both edges. The extra step past the end closes the last run, as in
        // areaPolygons() of the base class.
        bool ok = i < arguments.size() && !std::isnan(values.at(i)) && !std::isnan(baseValues.at(i));
        QPointF t, b;
        if (ok) {
            t = valueToScreen(arguments.at(i), values.at(i));
            b = valueToScreen(arguments.at(i), baseValues.at(i));
            ok = finitePoint(t) && finitePoint(b);
        }
        if (ok) {
            top << t;
            base << b;
            continue;
        }
        if (top.size() > 1) {
            tops.append(top);
            bases.append(base);
        }
        top.clear();
        base.clear();
    }
}

QList<QPolygonF> ChartStackedAreaSeriesItem::areaPolygons() const
{
    QList<QPolygonF> tops, bases, result;
    stackedRuns(tops, bases);
    // The base is walked backwards so that the outline is a simple ring: two points give top 0,
    // top 1, base 1, base 0. In forward order the sides would cross.
    for (qsizetype i = 0; i < tops.size(); ++i)
        result.append(tops.at(i) + reversed(bases.at(i)));
    return result;
}

void ChartStackedAreaSeriesItem::paint(QPainter *painter)
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    if (!d)
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    QList<QPolygonF> tops, bases;
    // Fetches the paired edges once and builds the ring itself, because the outline needs the tops
    // alone and the fill needs both.
    stackedRuns(tops, bases);
    const bool outline = d->border->isVisible() && d->border->thickness() > 0;
    for (qsizetype i = 0; i < tops.size(); ++i) {
        // The fill goes over the outline, which shows through its transparency.
        if (outline)
            cp->drawPolyline(painter, tops.at(i), outlineColor(), d->border->thickness());
        d->fill->fillPolygon(painter, tops.at(i) + reversed(bases.at(i)), fillColor(), secondFillColor());
    }
    ChartPointSeriesItem::paint(painter);
    cp->endAntialiasing(painter);
}

void ChartStackedSplineAreaSeriesItem::paint(QPainter *painter)
{
    ChartAreaSeries2DPrivate *d = areaPrivate(areaSeries());
    if (!d)
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->beginAntialiasing(painter);
    QList<QPolygonF> tops, bases;
    stackedRuns(tops, bases);
    const bool outline = d->border->isVisible() && d->border->thickness() > 0;
    for (qsizetype i = 0; i < tops.size(); ++i) {
        if (outline)
            cp->drawSpline(painter, tops.at(i), outlineColor(), d->border->thickness());
        // The last argument is 1 here, where the polygon is a top edge followed by a reversed base
        // edge, and 0 in the plain spline area, where only single base points flank the tops.
        cp->fillSplineArea(painter, tops.at(i) + reversed(bases.at(i)), fillColor(), 1);
    }
    ChartPointSeriesItem::paint(painter);
    cp->endAntialiasing(painter);
}
