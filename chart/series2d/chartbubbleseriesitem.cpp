/*
 * Sizes and draws the bubbles of a series and centres their labels on them. createPointItems
 * records the range of the size values and the size unit, and bubbleSize depends on both, so it
 * has to run again when the data or the unit changes. From there a value goes through bubbleSize
 * to argument units and through bubblePixels to whole pixels, which the point item hands to the
 * marker.
 */
#include "chartbubbleseriesitem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chartbubbleseries2d.h"
#include "chartbubbleseries2d_p.h"
#include "chartdatapoint.h"
#include "chartdatatable_p.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

ChartBubbleSeries2DPrivate *bubblePrivate(ChartBubbleSeries2D *series)
{
    return series ? static_cast<ChartBubbleSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

// An absolute tolerance: sizes or value ranges smaller than this count as zero, which also keeps
// bubbleSize from dividing by almost nothing.
constexpr double Eps = 1e-6;

} // namespace

ChartBubbleSeriesItem::ChartBubbleSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartPointSeriesItem(data, viewItem)
{
}

ChartBubbleSeries2D *ChartBubbleSeriesItem::bubbleSeries() const
{
    return qobject_cast<ChartBubbleSeries2D *>(series());
}

// The range covers the whole series, so adding one large value shrinks the other bubbles. With no
// usable point it stays 0 to 0.
void ChartBubbleSeriesItem::createPointItems()
{
    ChartPointSeriesItem::createPointItems();
    ChartBubbleSeries2DPrivate *d = bubblePrivate(bubbleSeries());
    m_sizeUnit = d ? d->sizeUnit() : 1.0;
    m_minY1 = m_maxY1 = 0.0;
    bool first = true;
    const int n = m_data ? m_data->count() : 0;
    for (int i = 0; i < n; ++i) {
        const ChartDataPoint *point = m_data->at(i);
        const double v = point->valueY1();
        // A bubble without an argument is not drawn and sizes no other.
        if (std::isnan(v) || !std::isfinite(point->valueX()))
            continue;
        if (first) {
            m_minY1 = m_maxY1 = v;
            first = false;
        } else {
            m_minY1 = qMin(m_minY1, v);
            m_maxY1 = qMax(m_maxY1, v);
        }
    }
}

ChartSeriesPointItem *ChartBubbleSeriesItem::createPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartBubbleSeriesPointItem(point, parent);
}

// Maps the value linearly from the data range to the size range. With sizes 1.5 to 3.5 and values
// from 10 to 30, the value 20 gives 2 * 10 / 20 + 1.5 = 2.5. With a smallest size of 0 the size is
// proportional to the value instead: 15 of at most 30 gives 1.75. When the values are all equal,
// the bubbles get the smallest size.
double ChartBubbleSeriesItem::bubbleSize(double v) const
{
    ChartBubbleSeries2DPrivate *d = bubblePrivate(bubbleSeries());
    if (!d)
        return 0.0;
    const double m = d->minSize;
    const double M = d->maxSize;
    const double L = m_minY1;
    const double H = m_maxY1;
    double s;
    if (m < Eps && H > Eps)
        s = v * M / H; // proportional, from zero
    else if (std::fabs(H - L) < Eps)
        s = m;
    else
        s = (M - m) * (v - L) / (H - L) + m;
    // A size of zero is replaced by 0.5, so a value of 0 in proportional mode still gets a bubble.
    if (std::fabs(s) < Eps)
        s = 0.5;
    return s * m_sizeUnit;
}

int ChartBubbleSeriesItem::bubblePixels(double v) const
{
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(axisXItem());
    if (!axis)
        return 0;
    const double pixels = axis->valueSpanToPixels(bubbleSize(v));
    // Sizes beyond any screen, or undefined, draw nothing.
    if (!std::isfinite(pixels) || std::fabs(pixels) > 1e6)
        return 0;
    return int(std::trunc(pixels));
}

void ChartBubbleSeriesItem::paint(QPainter *painter)
{
    Chart2DViewItem *viewItem = view2DItem();
    if (!viewItem || !m_pointsItem)
        return;
    const QRect plot = viewItem->plotRect();
    if (plot.isEmpty())
        return;
    painter->save();
    // Bubbles near the edge are cut off at the plot area; restore() lifts the clip again for
    // whatever is painted next.
    painter->setClipRect(plot);
    for (GraphicsItem *child : m_pointsItem->childItems())
        child->paint(painter);
    painter->restore();
}

void ChartBubbleSeriesPointItem::paint(QPainter *painter)
{
    auto *item = qobject_cast<ChartBubbleSeriesItem *>(parentSeriesItem());
    ChartBubbleSeries2D *s = item ? item->bubbleSeries() : nullptr;
    if (!s || !item->axisXItem() || !m_point || !s->marker()->isVisible())
        return;
    const QPointF p = screenPoint();
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    const int size = item->bubblePixels(m_point->valueY1());
    // Besides sizes under one pixel this drops negative ones, which proportional mode gives for
    // negative values.
    if (size <= 0)
        return;
    const int alpha = qBound(0, s->transparency(), 255);
    QColor fill = mainColor();
    fill.setAlpha(alpha);
    QColor second = secondColor();
    second.setAlpha(alpha);
    s->marker()->paint(painter, p, size, fill, second, fill.darker(200));
}

// Without a point item there is no position, and NaN says so.
QPointF ChartBubbleSeriesLabelItem::anchorPoint() const
{
    auto *point = qobject_cast<ChartPointSeriesPointItem *>(m_pointItem);
    return point ? point->screenPoint() : QPointF(qQNaN(), qQNaN());
}

void ChartBubbleSeriesLabelItem::updateLayout()
{
    layoutCentered(anchorPoint());
}

// Uses the same anchor as updateLayout, so the text is drawn where it was laid out.
void ChartBubbleSeriesLabelItem::paint(QPainter *painter)
{
    if (!m_pointItem || !m_pointItem->point())
        return;
    paintCentered(painter, anchorPoint());
}
