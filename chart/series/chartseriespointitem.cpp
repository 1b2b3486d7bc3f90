/*
 * Answers for one data point on behalf of the legend, the painting code and hit testing. Colours
 * come from the point first, then from the palette when the series alternates colours, and last
 * from the series item that owns the point's container. The point may be null, in which case the
 * display value starts at 0, the legend text is empty and the colours are the series' own.
 */
#include "chartseriespointitem_p.h"
#include "chartdatatable_p.h"
#include "chart.h"
#include "charthitinfo.h"
#include "chartdatapoint.h"
#include "chartpalette_p.h"
#include "chartseries.h"
#include "chartseriesitem_p.h"
#include "charttheme_p.h"
#include "chartview.h"
#include "chartviewitem_p.h"

ChartSeriesPointItem::ChartSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : GraphicsItem(parent), m_displayValue(point ? point->valueY() : 0.0), m_point(point)
{
}

ChartSeriesItem *ChartSeriesPointItem::parentSeriesItem() const
{
    // Point items hang in a container below the series item, so the series is the grandparent.
    // With another nesting the cast gives null, and the colours fall through to an invalid QColor.
    GraphicsItem *container = parentItem();
    return container ? qobject_cast<ChartSeriesItem *>(container->parentItem()) : nullptr;
}

const QString &ChartSeriesPointItem::legendText() const
{
    // The method returns a reference, so the empty text must outlive the call.
    static const QString empty;
    return m_point ? m_point->legendText() : empty;
}

void ChartSeriesPointItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    if (ChartSeriesItem *series = parentSeriesItem())
        series->paintLegendMarker(painter, rect);
}

QColor ChartSeriesPointItem::mainColor() const
{
    if (m_point && m_point->color().isValid())
        return m_point->color();
    ChartSeriesItem *series = parentSeriesItem();
    // Alternating colours belong to points, so the palette is asked by the point's paletteIndex(),
    // not by anything of the series. Without a theme the series colour is used.
    if (series && series->series() && series->series()->isAlternateColor() && m_point) {
        if (ChartTheme *theme = chartTheme(series->view()))
            return theme->palette()->startColor(m_point->paletteIndex());
    }
    return series ? series->mainColor() : QColor();
}

QColor ChartSeriesPointItem::secondColor() const
{
    if (m_point && m_point->color().isValid())
        return m_point->color().lighter();
    ChartSeriesItem *series = parentSeriesItem();
    if (series && series->series() && series->series()->isAlternateColor() && m_point) {
        if (ChartTheme *theme = chartTheme(series->view()))
            return theme->palette()->finalColor(m_point->paletteIndex());
    }
    return series ? series->secondColor() : QColor();
}

QRectF ChartSeriesPointItem::rect() const
{
    return QRectF();
}

bool ChartSeriesPointItem::reportHit(ChartHitInfo *hit) const
{
    return reportHit(m_point, hit);
}

bool ChartSeriesPointItem::reportHit(const ChartDataPoint *point, ChartHitInfo *hit)
{
    // Every link from point to chart may be absent; the record is left untouched when false is
    // returned.
    ChartSeries *series = point ? point->series() : nullptr;
    ChartView *view = series ? series->view() : nullptr;
    Chart *chart = view ? view->chart() : nullptr;
    if (!chart)
        return false;
    const int index = int(chart->series().indexOf(series));
    // A failed lookup gives -1, stored as 0xFFFFFFFF in the unsigned field, so callers must test
    // for that value before using the index.
    hit->m_index = index < 0 ? 0xFFFFFFFF : unsigned(index);
    // Where the point is now: appended, inserted or moved by removals.
    const int position = series->data() ? series->data()->indexOf(point) : -1;
    hit->m_pointIndex = position < 0 ? 0xFFFFFFFF : unsigned(position);
    hit->m_hitInfo = ChartHitInfo::HitDataPoint;
    return true;
}
