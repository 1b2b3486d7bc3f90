/*
 * Stores the legend's settings and passes each change on to the chart through chartUpdate().
 * Colours, corner radius and font have an unset state; their getters then fall back to the theme
 * or to the chart's font, so the value read can differ from the one stored. The private object
 * holds the values and also makes the item that draws them, but only while the legend is visible.
 */
#include "chartlegend.h"
#include "chartfont_p.h"
#include "chartborder.h"
#include "chartlegend_p.h"
#include "chartlegenditem_p.h"
#include "chartlegendinterface_p.h"
#include "charttheme_p.h"

ChartLegendInterface::~ChartLegendInterface() = default;

ChartLegendPrivate::ChartLegendPrivate() = default;

ChartLegendPrivate::~ChartLegendPrivate() = default;

// Returns null while the legend is hidden, so callers must check. Each call makes a new item.
ChartLegendItem *ChartLegendPrivate::createLegendItem(GraphicsItem *parent)
{
    if (!visible)
        return nullptr;
    return new ChartLegendItem(q_ptr, parent);
}

ChartLegend::ChartLegend(QObject *parent) : ChartObject(parent), d_ptr(new ChartLegendPrivate)
{
    d_ptr->q_ptr = this;
    // The border is a QObject child of the legend, so it is deleted with the legend's children and
    // not by the private object.
    d_ptr->m_border = new ChartBorder(this);
}

ChartLegend::~ChartLegend()
{
    delete d_ptr;
}

bool ChartLegend::isVisible() const
{
    return orv_d()->visible;
}

void ChartLegend::setVisible(bool visible)
{
    // An unchanged value causes neither an update nor a signal.
    if (orv_d()->visible == visible)
        return;
    orv_d()->visible = visible;
    // Last: a receiver may delete this object or its chart.
    chartUpdate(UpdateView);
    Q_EMIT visibleChanged(visible);
}

bool ChartLegend::antialiasing() const
{
    return orv_d()->antialiasing;
}

void ChartLegend::setAntialiasing(bool antialiasing)
{
    orv_d()->antialiasing = antialiasing;
    chartUpdate(UpdateView);
}

bool ChartLegend::isMarkerVisible() const
{
    return orv_d()->markerVisible;
}

void ChartLegend::setMarkerVisible(bool visible)
{
    orv_d()->markerVisible = visible;
    chartUpdate(UpdateView);
}

// Until a font is set, each call works the font out again and overwrites the cached copy, so a
// change of the chart's font is picked up. The reference returned points at that cache and can
// change its contents with a later call.
const QFont &ChartLegend::font() const
{
    // The chart's font (the application's) until one is set here.
    if (!orv_d()->fontSet)
        orv_d()->font = orv_chartTextFont(this, 1.0);
    return orv_d()->font;
}

void ChartLegend::setFont(const QFont &font)
{
    // Set here, the font no longer follows the chart's, even when the same.
    const bool same = font == this->font();
    // font() has to run before this flag is set: it fills the cache with the chart's font, and
    // when the new font is equal that cached copy is the one kept from now on.
    orv_d()->fontSet = true;
    if (same)
        return;
    orv_d()->font = font;
    // Last: a receiver may delete this object or its chart.
    chartUpdate(UpdateView);
    Q_EMIT fontChanged(font);
}

QSize ChartLegend::markerSize() const
{
    return orv_d()->markerSize;
}

void ChartLegend::setMarkerSize(const QSize &size)
{
    orv_d()->markerSize = size;
    chartUpdate(UpdateView);
}

// An invalid colour counts as unset. The order is own colour, theme colour, then an invalid QColor
// when there is no theme.
QColor ChartLegend::textColor() const
{
    if (orv_d()->textColor.isValid())
        return orv_d()->textColor;
    if (ChartTheme *theme = chartTheme(this))
        return theme->frameTheme()->legendTheme()->textColor;
    return QColor();
}

void ChartLegend::setTextColor(const QColor &color)
{
    orv_d()->textColor = color;
    chartUpdate(UpdateView);
}

QColor ChartLegend::borderColor() const
{
    const QColor own = orv_d()->m_border->color();
    if (own.isValid())
        return own;
    if (ChartTheme *theme = chartTheme(this))
        return theme->frameTheme()->legendTheme()->borderColor;
    return QColor();
}

void ChartLegend::setBorderColor(const QColor &color)
{
    // Compares with the stored colour, not with the one borderColor() reports, so setting the
    // theme's present colour still pins it against later theme changes.
    if (orv_d()->m_border->color() == color)
        return;
    orv_d()->m_border->setColor(color);
    chartUpdate(UpdateView);
}

int ChartLegend::borderRounded() const
{
    const int own = orv_d()->m_border->rounded();
    // 0 is a real choice, square corners; only -1 leads to the theme.
    if (own != -1)
        return own;
    if (ChartTheme *theme = chartTheme(this))
        return theme->frameTheme()->legendTheme()->borderRounded;
    return 0;
}

int ChartLegend::columnCount() const
{
    return orv_d()->columnCount;
}

// Stored unchecked; ChartLegendItem::columns() deals with zero, negative and too large counts.
void ChartLegend::setColumnCount(int columnCount)
{
    orv_d()->columnCount = columnCount;
    chartUpdate(UpdateView);
}

ChartLegend::LegendAlignment ChartLegend::horizontalAlignment() const
{
    return orv_d()->horizontalAlignment;
}

void ChartLegend::setHorizontalAlignment(LegendAlignment alignment)
{
    orv_d()->horizontalAlignment = alignment;
    chartUpdate(UpdateView);
}

ChartLegend::LegendAlignment ChartLegend::verticalAlignment() const
{
    return orv_d()->verticalAlignment;
}

void ChartLegend::setVerticalAlignment(LegendAlignment alignment)
{
    orv_d()->verticalAlignment = alignment;
    chartUpdate(UpdateView);
}

ChartLegend::LegendDirection ChartLegend::direction() const
{
    return orv_d()->direction;
}

void ChartLegend::setDirection(LegendDirection direction)
{
    orv_d()->direction = direction;
    chartUpdate(UpdateView);
}
