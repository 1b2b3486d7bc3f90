/*
 * Keeps the pen settings of the line, spline and step-line series and chooses the item that draws
 * each. Thickness and dash style live in a ChartLineDrawHelper reached through the private object,
 * so what a setter stores there is what the series item strokes with. Setters end in
 * internalUpdate() with UpdateView to have the change shown.
 */
#include "chartlineseries2d.h"
#include "chartlinedrawhelper_p.h"
#include "chartlineseries2d_p.h"
#include "chartlineseriesitem_p.h"

ChartSeriesItem *ChartLineSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                            ChartViewItem *viewItem)
{
    // Both subclasses are line series: the step test comes first.
    if (qobject_cast<ChartStepLineSeries2D *>(q_ptr))
        return new ChartStepLineSeriesItem(data, viewItem);
    // The plain line test below matches a spline too, so this one has to stay above it.
    if (qobject_cast<ChartSplineSeries2D *>(q_ptr))
        return new ChartSplineSeriesItem(data, viewItem);
    if (qobject_cast<ChartLineSeries2D *>(q_ptr))
        return new ChartLineSeriesItem(data, viewItem);
    return nullptr;
}

ChartLineSeries2D::ChartLineSeries2D() : ChartLineSeries2D(*new ChartLineSeries2DPrivate, nullptr)
{
}

ChartLineSeries2D::ChartLineSeries2D(ChartLineSeries2DPrivate &d, QObject *parent)
    : ChartPointSeries(d, parent)
{
    // The default constructor and the step line's both delegate to this one, so the helper exists
    // for each kind before a getter or setter dereferences it.
    d.line = new ChartLineDrawHelper(this);
    d.line->setThickness(2);
}

ChartLineSeries2D::~ChartLineSeries2D() = default;

int ChartLineSeries2D::thickness() const
{
    return orv_d()->line->thickness();
}

void ChartLineSeries2D::setThickness(int thickness)
{
    if (orv_d()->line->thickness() == thickness)
        return;
    orv_d()->line->setThickness(thickness);
    internalUpdate(ChartObject::UpdateView);
}

Qt::PenStyle ChartLineSeries2D::dashStyle() const
{
    return orv_d()->line->dashStyle();
}

void ChartLineSeries2D::setDashStyle(Qt::PenStyle style)
{
    if (orv_d()->line->dashStyle() == style)
        return;
    orv_d()->line->setDashStyle(style);
    internalUpdate(ChartObject::UpdateView);
}

ChartSplineSeries2D::ChartSplineSeries2D() = default;

ChartSplineSeries2D::~ChartSplineSeries2D() = default;

ChartStepLineSeries2D::ChartStepLineSeries2D()
    : ChartLineSeries2D(*new ChartStepLineSeries2DPrivate, nullptr)
{
}

ChartStepLineSeries2D::~ChartStepLineSeries2D() = default;

bool ChartStepLineSeries2D::invertedStep() const
{
    return orv_d()->invertedStep;
}

void ChartStepLineSeries2D::setInvertedStep(bool inverted)
{
    orv_d()->invertedStep = inverted;
    internalUpdate(ChartObject::UpdateView);
}
