#include "chartseriesitem_p.h"
#include "chartdatatable_p.h"
#include "chartlegenditem_p.h"
#include "chartpalette_p.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "chartserieslabel.h"
#include "chartserieslabel_p.h"
#include "chartseriespointitem_p.h"
#include "charttheme_p.h"
#include "chartview.h"
#include "chartviewitem_p.h"

ChartSeriesItem::ChartSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : GraphicsItem(viewItem ? static_cast<QObject *>(viewItem->seriesItem()) : nullptr),
      m_data(data),
      m_viewItem(viewItem)
{
}

ChartSeries *ChartSeriesItem::series() const
{
    return m_data ? m_data->series() : nullptr;
}

ChartView *ChartSeriesItem::view() const
{
    return m_viewItem ? m_viewItem->view() : nullptr;
}

void ChartSeriesItem::createPointItems()
{
    m_pointsItem = new GraphicsItem(this);
    m_labelsItem = m_viewItem ? m_viewItem->labelsItem() : nullptr;
    if (!m_data)
        return;
    ChartSeries *s = series();
    ChartSeriesLabel *label = s ? s->label() : nullptr;
    const bool labels = label && label->isVisible() && m_labelsItem;
    const int n = m_data->count();
    for (int i = 0; i < n; ++i) {
        ChartSeriesPointItem *item = createPointItem(m_data->at(i), m_pointsItem);
        if (item && labels)
            ChartSeriesLabelPrivate::get(label)->createLabelItem(item, m_labelsItem);
    }
}

void ChartSeriesItem::prepareRanges() { }

void ChartSeriesItem::sortPointItems() { }

void ChartSeriesItem::updateLayout() { }

void ChartSeriesItem::updateDisplayValues() { }

void ChartSeriesItem::addLegendEntries(ChartLegendItem *legendItem)
{
    if (!legendItem)
        return;
    ChartSeries *s = series();
    if (!s || !(s->isAlternateColor() || ChartSeriesPrivate::get(s)->legendEntryPerPoint)) {
        legendItem->appendEntry(this);
        return;
    }
    if (!m_pointsItem)
        return;
    for (GraphicsItem *item : m_pointsItem->childItems()) {
        if (auto *point = qobject_cast<ChartSeriesPointItem *>(item))
            legendItem->appendEntry(point);
    }
}

ChartSeriesPointItem *ChartSeriesItem::createPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    Q_UNUSED(point);
    Q_UNUSED(parent);
    return nullptr;
}

const QString &ChartSeriesItem::legendText() const
{
    static const QString empty;
    if (!m_data)
        return empty;
    return m_data->legendText().isEmpty() ? m_data->name() : m_data->legendText();
}

void ChartSeriesItem::paintLegendMarker(QPainter *painter, const QRect &rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}

QColor ChartSeriesItem::mainColor() const
{
    ChartSeries *s = series();
    if (s && ChartSeriesPrivate::get(s)->color.isValid())
        return ChartSeriesPrivate::get(s)->color;
    ChartTheme *theme = chartTheme(m_viewItem ? static_cast<QObject *>(m_viewItem->view()) : nullptr);
    if (!theme || !m_data)
        return QColor();
    return theme->palette()->startColor(m_data->paletteIndex());
}

QColor ChartSeriesItem::secondColor() const
{
    ChartSeries *s = series();
    if (s && ChartSeriesPrivate::get(s)->color.isValid())
        return ChartSeriesPrivate::get(s)->color.lighter();
    ChartTheme *theme = chartTheme(m_viewItem ? static_cast<QObject *>(m_viewItem->view()) : nullptr);
    if (!theme || !m_data)
        return QColor();
    return theme->palette()->finalColor(m_data->paletteIndex());
}
