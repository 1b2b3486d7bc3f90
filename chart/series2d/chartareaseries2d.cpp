/*
 * Holds the settings of the four area series kinds and picks the item that draws each of them. A
 * private object is handed up the constructor chain, and the spline kinds reuse the private type
 * of their straight-edged base, so the class of the series itself, not its private object, decides
 * which item is made. The setters store into the private object or the border, and the item reads
 * both while painting.
 */
#include "chartareaseries2d.h"
#include "chartareaseries2d_p.h"
#include "chartareaseriesitem_p.h"
#include "chartborder.h"
#include "chartfilldrawhelper_p.h"

ChartSeriesItem *ChartAreaSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                            ChartViewItem *viewItem)
{
    // The stacked spline kind derives from the stacked one: tested before it.
    if (qobject_cast<ChartSplineAreaSeries2D *>(q_ptr))
        return new ChartSplineAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartStackedSplineAreaSeries2D *>(q_ptr))
        return new ChartStackedSplineAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartStackedAreaSeries2D *>(q_ptr))
        return new ChartStackedAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartAreaSeries2D *>(q_ptr))
        return new ChartAreaSeriesItem(data, viewItem);
    return nullptr;
}

ChartAreaSeries2D::ChartAreaSeries2D() : ChartAreaSeries2D(*new ChartAreaSeries2DPrivate, nullptr) { }

ChartAreaSeries2D::ChartAreaSeries2D(ChartAreaSeries2DPrivate &d, QObject *parent)
    : ChartPointSeries(d, parent)
{
    // The private object arrives with null border and fill; they are made here as children of the
    // series, because the item uses both without a null check.
    d.border = new ChartBorder(this);
    d.fill = new ChartFillDrawHelper(this);
    d.fill->setFillStyle(Qt::LinearGradientPattern);
}

ChartAreaSeries2D::~ChartAreaSeries2D() = default;

int ChartAreaSeries2D::thickness() const { return orv_d()->border->thickness(); }
void ChartAreaSeries2D::setThickness(int thickness) { orv_d()->border->setThickness(thickness); }
int ChartAreaSeries2D::transparency() const { return orv_d()->transparency; }
ChartBorder *ChartAreaSeries2D::border() const { return orv_d()->border; }
ChartFillDrawHelper *ChartAreaSeries2D::fillHelper() const { return orv_d()->fill; }

void ChartAreaSeries2D::setTransparency(int transparency)
{
    // Stored as given: the item limits it to 0 to 255 when it uses it as the alpha of the fill.
    orv_d()->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

ChartSplineAreaSeries2D::ChartSplineAreaSeries2D() = default;
ChartSplineAreaSeries2D::~ChartSplineAreaSeries2D() = default;

ChartStackedAreaSeries2D::ChartStackedAreaSeries2D()
    : ChartStackedAreaSeries2D(*new ChartStackedAreaSeries2DPrivate, nullptr)
{
}

ChartStackedAreaSeries2D::ChartStackedAreaSeries2D(ChartStackedAreaSeries2DPrivate &d, QObject *parent)
    : ChartAreaSeries2D(d, parent)
{
}

ChartStackedAreaSeries2D::~ChartStackedAreaSeries2D() = default;

double ChartStackedAreaSeries2D::stackHeight() const { return orv_d()->stackHeight; }

void ChartStackedAreaSeries2D::setStackHeight(double height)
{
    // The pile is scaled by the height of the first stacked area series of the view; the heights
    // set on the others have no effect on it.
    orv_d()->stackHeight = height;
    internalUpdate(ChartObject::UpdateView);
}

ChartStackedSplineAreaSeries2D::ChartStackedSplineAreaSeries2D() = default;
ChartStackedSplineAreaSeries2D::~ChartStackedSplineAreaSeries2D() = default;
