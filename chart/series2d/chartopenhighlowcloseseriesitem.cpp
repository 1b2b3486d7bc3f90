/*
 * Draws price points as bars with open and close ticks or as candles, and tells which one lies
 * under a screen point. The series item fixes the argument span of a bar in updateDisplayValues()
 * and barWidth() turns it into pixels; each point item maps its four values through pricePoints()
 * before it paints, measures itself or tests a hit. Colour compares a point's close with that of
 * the previous point in the table, while a candle's body compares its own open and close. The span
 * is cached, so after a change of data or axis scale updateDisplayValues() has to run before the
 * widths are right.
 */
#include "chartopenhighlowcloseseriesitem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chartaxis_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "charthitinfo.h"
#include "chartopenhighlowcloseseries.h"
#include "chartpainter_p.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool finiteOhlcPoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// The base is asked not to sort: isRising() uses a point's position as its index in the table.
ChartHighLowSeriesItem::ChartHighLowSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartOpenHighLowCloseSeries *ChartHighLowSeriesItem::priceSeries() const
{
    return qobject_cast<ChartOpenHighLowCloseSeries *>(series());
}

ChartSeriesPointItem *ChartHighLowSeriesItem::createPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    // The count is read before the new item joins the parent, so the first item gets 0 and the
    // next 1. It matches the table index only while items are created in table order, one for each
    // point.
    return new ChartHighLowSeriesPointItem(point, parent, parent ? parent->childCount() : 0);
}

namespace {

// A negative thickness draws as none, and one beyond any screen is capped,
// so that the bar arithmetic cannot overflow.
int drawnThickness(const ChartOpenHighLowCloseSeries *series)
{
    return qBound(0, series->lineThickness(), 100000);
}

} // namespace

// Without an axis the answer is false, and the points stand at their positions.
bool ChartHighLowSeriesItem::placesByArgument() const
{
    ChartAxisItem *item = axisXItem();
    ChartAxis *axis = item ? item->axis() : nullptr;
    return axis && ChartAxisPrivate::get(axis)->scaleType != ChartSeries2D::ScaleQualitative;
}

double ChartHighLowSeriesItem::smallestSpacing(const ChartDataTablePrivate *table)
{
    const int n = table ? table->count() : 0;
    std::vector<double> arguments;
    arguments.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        int values = 0;
        table->values(i, &x, &y, &values);
        // A NaN would break the ordering std::sort relies on, so only finite arguments are
        // collected.
        if (std::isfinite(x))
            arguments.push_back(x);
    }
    // Once sorted, the closest two arguments are neighbours, so one pass finds them: 1, 4, 2, 2
    // becomes 1, 2, 2, 4 with the distances 1, 0 and 2, and the result is 1.
    std::sort(arguments.begin(), arguments.end());
    double spacing = 0.0;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const double d = arguments[i] - arguments[i - 1];
        // Equal arguments give 0 and are passed over. Two finite arguments far enough apart can
        // still differ by infinity, which is no spacing either.
        if (d > 0 && std::isfinite(d) && (spacing == 0.0 || d < spacing))
            spacing = d;
    }
    return spacing;
}

void ChartHighLowSeriesItem::updateDisplayValues()
{
    // Daily prices on a date-time axis are a day apart, not a millisecond.
    const double spacing = placesByArgument() ? smallestSpacing(m_data) : 0.0;
    // A spacing of 0 means a qualitative axis or fewer than two distinct arguments; one unit then
    // stands in, so the span stays positive.
    m_unitSpan = spacing > 0 ? spacing : 1.0;
}

int ChartHighLowSeriesItem::barWidth() const
{
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(axisXItem());
    double unit = axis ? axis->valueSpanToPixels(m_unitSpan) : 0.0;
    // An axis of no width, or one unit wider than any screen, never reaches
    // the integer conversion.
    if (!std::isfinite(unit) || unit < 0)
        unit = 0;
    // Rounding noise in the unit must not cost the bars a pixel.
    int w = int(qMin(unit * 0.5 + 1e-9, 1e6));
    if (w < 5)
        w = 5;
    // Clearing the lowest bit rounds down to an even number: a unit of 15 pixels gives 7.5, then
    // 7, then 6. The minimum of 5 ends as 4, which is also the width without an axis.
    return w & ~1;
}

void ChartHighLowSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartOpenHighLowCloseSeries *s = priceSeries();
    if (!s)
        return;
    const QRect r = rect.adjusted(1, 1, -1, -1);
    const QPoint c = r.center();
    // Three pixels are held back because the second bar starts three lower than the first.
    const int h = r.height() - 3;
    ChartPainter *cp = ChartPainter::painter();
    for (int k = 0; k < 2; ++k) {
        const int x = k == 0 ? c.x() - 4 : c.x() + 4;
        const int y0 = k == 0 ? r.top() : r.top() + 3;
        const QColor color = k == 0 ? s->upColor() : s->downColor();
        cp->drawLine(painter, QPointF(x, y0), QPointF(x, y0 + h), color, 2);
        cp->drawLine(painter, QPointF(x - 3, y0 + h / 3), QPointF(x, y0 + h / 3), color, 2);
        cp->drawLine(painter, QPointF(x, y0 + 2 * h / 3), QPointF(x + 3, y0 + 2 * h / 3), color, 2);
    }
}

ChartSeriesPointItem *ChartCandleStickSeriesItem::createPointItem(ChartDataPoint *point,
                                                                  GraphicsItem *parent)
{
    // Candles need the position as well, since they inherit isRising() and pricePoints().
    return new ChartCandleStickSeriesPointItem(point, parent, parent ? parent->childCount() : 0);
}

void ChartCandleStickSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    ChartOpenHighLowCloseSeries *s = priceSeries();
    if (!s)
        return;
    const QRect r = rect.adjusted(1, 1, -1, -1);
    const QPoint c = r.center();
    const int h = r.height() - 3;
    const int d = h / 3;
    // The body fills the middle third and the wicks take the rest: for h = 13 it runs from 4 to 8,
    // with a wick of 4 above and one of 5 below.
    const int e = 2 * h / 3;
    ChartPainter *cp = ChartPainter::painter();
    for (int k = 0; k < 2; ++k) {
        const int x = k == 0 ? c.x() - 4 : c.x() + 4;
        const int y0 = k == 0 ? r.top() : r.top() + 3;
        const QColor color = k == 0 ? s->upColor() : s->downColor();
        cp->drawRect(painter, QRectF(x - 3, y0 + d, 6, e - d), color, 2);
        cp->drawLine(painter, QPointF(x, y0), QPointF(x, y0 + d), color, 2);
        cp->drawLine(painter, QPointF(x, y0 + e), QPointF(x, y0 + h), color, 2);
    }
}

ChartHighLowSeriesPointItem::ChartHighLowSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent,
                                                         int position)
    : ChartSeriesPointItem(point, parent), m_position(position)
{
}

// Null when the parent is not a price series item; the callers here check for that.
ChartHighLowSeriesItem *ChartHighLowSeriesPointItem::priceItem() const
{
    return qobject_cast<ChartHighLowSeriesItem *>(parentSeriesItem());
}

bool ChartHighLowSeriesPointItem::isRising() const
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartDataTablePrivate *table = item ? item->dataTable() : nullptr;
    // The first point asks for index -1 and counts on at() answering null there.
    const ChartDataPoint *previous = table ? table->at(m_position - 1) : nullptr;
    // The negated comparison makes an equal close count as rising, and a NaN on either side too.
    return !previous || !m_point || !(previous->valueY3() > m_point->valueY3());
}

QColor ChartHighLowSeriesPointItem::priceColor() const
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartOpenHighLowCloseSeries *s = item ? item->priceSeries() : nullptr;
    if (!s)
        return QColor();
    // This is independent of a candle's hollow body: after a close of 12, a candle that opens at 9
    // and closes at 10 is hollow but takes the down colour.
    return isRising() ? s->upColor() : s->downColor();
}

// The outputs are meaningful only when this returns true; on false they may be untouched or hold
// coordinates that are not finite.
bool ChartHighLowSeriesPointItem::pricePoints(QPointF &low, QPointF &high, QPointF &open,
                                              QPointF &close) const
{
    ChartHighLowSeriesItem *item = priceItem();
    // A point without an argument has no place, not even in the series'
    // order on a qualitative axis.
    if (!item || !m_point || !std::isfinite(m_point->valueX()))
        return false;
    const double x = item->placesByArgument() ? m_point->valueX() : double(m_position);
    low = item->valueToScreen(x, m_point->valueY());
    high = item->valueToScreen(x, m_point->valueY1());
    open = item->valueToScreen(x, m_point->valueY2());
    close = item->valueToScreen(x, m_point->valueY3());
    // One value without a finite place drops the whole point, so no partial bar is drawn.
    return finiteOhlcPoint(low) && finiteOhlcPoint(high) && finiteOhlcPoint(open) && finiteOhlcPoint(close);
}

QRectF ChartHighLowSeriesPointItem::rect() const
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartOpenHighLowCloseSeries *s = item ? item->priceSeries() : nullptr;
    QPointF low, high, open, close;
    if (!s || !pricePoints(low, high, open, close))
        return QRectF();
    const int t = drawnThickness(s);
    // How far the ticks reach to each side, 9 pixels for a width of 12 and a thickness of 2.
    // paint() uses the same formula; change both together, or hits no longer match the drawing.
    const int h = (item->barWidth() + 3 * t) / 2;
    // All four values are compared, because a reversed axis or unordered data can put the low
    // above the high on screen.
    const double top = qMin(qMin(low.y(), high.y()), qMin(open.y(), close.y()));
    const double bottom = qMax(qMax(low.y(), high.y()), qMax(open.y(), close.y()));
    return QRectF(QPointF(high.x() - h, top), QPointF(high.x() + h, bottom));
}

void ChartHighLowSeriesPointItem::paint(QPainter *painter)
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartOpenHighLowCloseSeries *s = item ? item->priceSeries() : nullptr;
    QPointF low, high, open, close;
    if (!s || !pricePoints(low, high, open, close))
        return;
    const int t = drawnThickness(s);
    const int h = (item->barWidth() + 3 * t) / 2;
    const QColor color = priceColor();
    ChartPainter *cp = ChartPainter::painter();
    cp->drawLine(painter, high, low, color, t);
    cp->drawLine(painter, open, QPointF(open.x() - h, open.y()), color, t);
    cp->drawLine(painter, close, QPointF(close.x() + h, close.y()), color, t);
}

bool ChartHighLowSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    const QRectF r = rect();
    // Four equal prices give a rectangle of no height, which is not null but contains nothing; the
    // extra pixel on each side makes it hittable. Candles come through here too, with their own
    // rect().
    if (r.isNull() || !r.adjusted(-1, -1, 1, 1).contains(QPointF(point)))
        return false;
    return reportHit(hit);
}

QRectF ChartCandleStickSeriesPointItem::body(bool *hollow) const
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartOpenHighLowCloseSeries *s = item ? item->priceSeries() : nullptr;
    QPointF low, high, open, close;
    if (!s || !pricePoints(low, high, open, close))
        return QRectF();
    const int t = drawnThickness(s);
    const int b = item->barWidth() + t;
    // A close above the open (on screen) gives a hollow body.
    const bool isHollow = open.y() > close.y();
    // Left untouched when the point has no place, so a caller has to initialise it.
    if (hollow)
        *hollow = isHollow;
    const double upper = qMin(open.y(), close.y());
    const double lower = qMax(open.y(), close.y());
    QRectF r(high.x() - b / 2, upper, b, lower - upper);
    // A body flatter than the line is made taller, so a candle whose open equals its close still
    // shows.
    if (r.height() < t) {
        r.setHeight(t);
        r.setTop(r.top() - t / 2.0);
    }
    return r;
}

QRectF ChartCandleStickSeriesPointItem::rect() const
{
    QPointF low, high, open, close;
    const QRectF b = body(nullptr);
    if (b.isNull() || !pricePoints(low, high, open, close))
        return QRectF();
    // The body can reach past the high and low, as it does when all four prices are equal and it
    // has been made taller.
    const double top = qMin(b.top(), qMin(low.y(), high.y()));
    const double bottom = qMax(b.bottom(), qMax(low.y(), high.y()));
    return QRectF(QPointF(b.left(), top), QPointF(b.right(), bottom));
}

void ChartCandleStickSeriesPointItem::paint(QPainter *painter)
{
    ChartHighLowSeriesItem *item = priceItem();
    ChartOpenHighLowCloseSeries *s = item ? item->priceSeries() : nullptr;
    QPointF low, high, open, close;
    if (!s || !pricePoints(low, high, open, close))
        return;
    bool hollow = false;
    const QRectF r = body(&hollow);
    const int t = drawnThickness(s);
    const QColor color = priceColor();
    ChartPainter *cp = ChartPainter::painter();
    if (hollow)
        cp->drawRect(painter, r, color, t);
    else
        cp->fillRect(painter, r, color);
    // The wicks end at the open and close themselves.
    const double upper = qMin(open.y(), close.y());
    const double lower = qMax(open.y(), close.y());
    cp->drawLine(painter, high, QPointF(high.x(), upper), color, t);
    cp->drawLine(painter, low, QPointF(low.x(), lower), color, t);
}
