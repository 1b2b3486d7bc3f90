/*
 * Stores a title's text, look and place, and passes changes on to the chart through chartUpdate().
 * Text colour and font fall back to the theme and to the chart's font until they are set. The
 * private object makes the drawing item from these values, and the destructor takes the title out
 * of the chart's list.
 */
#include "charttitle.h"
#include "chartfont_p.h"
#include "chart.h"
#include "chart_p.h"
#include "charttheme_p.h"
#include "charttitle_p.h"
#include "charttitleitem_p.h"

ChartTitlePrivate::ChartTitlePrivate() = default;

ChartTitlePrivate::~ChartTitlePrivate() = default;

// Null while the title is hidden, so callers must allow for a title without an item.
ChartTitleItem *ChartTitlePrivate::createTitleItem(GraphicsItem *parent)
{
    if (!visible)
        return nullptr;
    return new ChartTitleItem(q_ptr, text, parent);
}

ChartTitle::ChartTitle(QObject *parent) : ChartObject(parent), d_ptr(new ChartTitlePrivate)
{
    d_ptr->q_ptr = this;
}

ChartTitle::~ChartTitle()
{
    // A title deleted behind the chart's back must not stay in its list.
    if (Chart *c = chart()) {
        // Must come before the private object is deleted, while the title is still whole. A chart
        // already in its QObject destructor no longer passes the cast in findChart(), so a title
        // deleted there as a child does not call back into it.
        if (ChartPrivate *cd = ChartPrivate::get(c))
            cd->forgetTitle(this);
    }
    delete d_ptr;
}

const QString &ChartTitle::text() const
{
    return orv_d()->text;
}

void ChartTitle::setText(const QString &title)
{
    orv_d()->text = title;
    chartUpdate(UpdateView);
}

// An invalid colour counts as unset; with no theme either, the result is invalid too.
QColor ChartTitle::textColor() const
{
    if (orv_d()->textColor.isValid())
        return orv_d()->textColor;
    if (ChartTheme *theme = chartTheme(this))
        return theme->frameTheme()->titleTheme()->textColor;
    return QColor();
}

void ChartTitle::setTextColor(const QColor &txtColor)
{
    orv_d()->textColor = txtColor;
    chartUpdate(UpdateView);
}

// Refreshes the cached font on each call until one is set, so the title follows the chart's font:
// 10 points there give 17.5 here.
const QFont &ChartTitle::font() const
{
    // Larger than the chart's font (the application's) until one is set.
    if (!orv_d()->fontSet)
        orv_d()->font = orv_chartTextFont(this, 1.75);
    return orv_d()->font;
}

void ChartTitle::setFont(const QFont &font)
{
    orv_d()->font = font;
    // From here on the font is used as given, with no scaling by 1.75.
    orv_d()->fontSet = true;
    chartUpdate(UpdateView);
}

bool ChartTitle::isVisible() const
{
    return orv_d()->visible;
}

void ChartTitle::setVisible(bool visible)
{
    // Setting the same value again neither updates the chart nor emits the signal.
    if (orv_d()->visible == visible)
        return;
    orv_d()->visible = visible;
    // Last: a receiver may delete this object or its chart.
    chartUpdate(UpdateView);
    Q_EMIT visibleChanged(visible);
}

bool ChartTitle::antialiasing() const
{
    return orv_d()->antialiasing;
}

void ChartTitle::setAntialiasing(bool antialiasing)
{
    orv_d()->antialiasing = antialiasing;
    chartUpdate(UpdateView);
}

ChartTitle::DockPosition ChartTitle::dockPosition() const
{
    return orv_d()->dockPosition;
}

void ChartTitle::setDockPosition(DockPosition dock)
{
    orv_d()->dockPosition = dock;
    chartUpdate(UpdateView);
}

int ChartTitle::indent() const
{
    return orv_d()->indent;
}

void ChartTitle::setIndent(int indent)
{
    orv_d()->indent = indent;
    chartUpdate(UpdateView);
}

Qt::Alignment ChartTitle::alignment() const
{
    return orv_d()->alignment;
}

void ChartTitle::setAlignment(Qt::Alignment alignment)
{
    orv_d()->alignment = alignment;
    chartUpdate(UpdateView);
}

// The angle in degrees follows from the dock side alone: 270 on the left, 0 at the top and bottom,
// and 90 for the right, which is the default case.
int ChartTitle::textAngle() const
{
    switch (orv_d()->dockPosition) {
    case LeftDock:
        return 270;
    case TopDock:
    case BottomDock:
        return 0;
    default:
        return 90;
    }
}
