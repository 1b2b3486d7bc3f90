#include "chartseries.h"
#include "chart.h"
#include "chartdataformula.h"
#include "chartdatatable_p.h"
#include "chartpainter_p.h"
#include "chartpalette_p.h"
#include "chartseries_p.h"
#include "chartserieslabel.h"
#include "charttheme_p.h"
#include "chartview.h"

ChartSeriesPrivate::ChartSeriesPrivate() = default;

ChartSeriesPrivate::~ChartSeriesPrivate()
{
    delete dataFormula;
}

void ChartSeriesPrivate::adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                                          double &sideMargin)
{
    Q_UNUSED(axis);
    Q_UNUSED(minValue);
    Q_UNUSED(maxValue);
    Q_UNUSED(sideMargin);
}

int ChartSeriesPrivate::labelValueIndex() const
{
    return 0;
}

void ChartSeriesPrivate::setView(ChartView *v)
{
    view = v;
}

int ChartSeriesPrivate::defaultShadowAngle() const
{
    return 315;
}

void ChartSeriesPrivate::beginShadow(const QColor &basis) const
{
    const QColor color = basis.lightnessF() < 0.3 ? shadowColorDark : shadowColorLight;
    ChartPainter::painter()->setShadow(true, color, shadowTransparency, q_ptr->shadowAngle(),
                                       shadowDistance);
}

void ChartSeriesPrivate::endShadow() const
{
    ChartPainter::painter()->setShadow(false, QPointF(2, 2));
}

void ChartSeriesPrivate::setLabel(ChartSeriesLabel *l)
{
    if (label == l)
        return;
    delete label.data();
    label = l;
    if (label) {
        label->setParent(q_ptr);
        // Deleted by the application: no item may keep reading it.
        QObject::connect(label, &QObject::destroyed, q_ptr, [series = q_ptr] {
            if (ChartSeriesPrivate::get(series))
                series->internalUpdate(ChartObject::UpdateView);
        });
    }
}

ChartSeries::ChartSeries(ChartSeriesPrivate &d, QObject *parent) : QObject(parent), d_ptr(&d)
{
    d.q_ptr = this;
}

ChartSeries::~ChartSeries()
{
    ChartSeriesPrivate *d = d_ptr;
    if (d->view) {
        // Drop the chart's items of this series before the series goes.
        if (Chart *chart = d->view->chart())
            chart->updateView();
        d->view->removeSeries(this);
    }
    d->label = nullptr; // a child object, deleted with the series
    d_ptr = nullptr;
    delete d;
}

bool ChartSeries::isShadow() const
{
    return orv_d()->shadow;
}

QColor ChartSeries::color() const
{
    const ChartSeriesPrivate *d = orv_d();
    if (d->color.isValid())
        return d->color;
    ChartTheme *theme = d->view ? chartTheme(d->view) : nullptr;
    ChartDataTablePrivate *table = data();
    if (!theme || !table)
        return QColor();
    return theme->palette()->finalColor(table->paletteIndex());
}

void ChartSeries::setColor(const QColor &color)
{
    if (orv_d()->color == color)
        return;
    orv_d()->color = color;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries::isAlternateColor() const
{
    return orv_d()->alternateColor;
}

void ChartSeries::setAlternateColor(bool alternate)
{
    orv_d()->alternateColor = alternate;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries::isVisible() const
{
    return orv_d()->visible;
}

void ChartSeries::setVisible(bool visible)
{
    orv_d()->visible = visible;
    internalUpdate(ChartObject::UpdateView);
}

void ChartSeries::setShadow(bool shadow)
{
    if (orv_d()->shadow == shadow)
        return;
    orv_d()->shadow = shadow;
    internalUpdate(ChartObject::UpdateView);
}

int ChartSeries::shadowAngle() const
{
    const int angle = orv_d()->shadowAngle;
    return angle >= 0 ? angle : orv_d()->defaultShadowAngle();
}

int ChartSeries::shadowTransparency() const
{
    return orv_d()->shadowTransparency;
}

ChartSeriesLabel *ChartSeries::label() const
{
    return orv_d()->label;
}

ChartView *ChartSeries::view() const
{
    return orv_d()->view;
}

ChartDataFormula *ChartSeries::dataFormula() const
{
    return orv_d()->dataFormula;
}

void ChartSeries::setDataFormula(ChartDataFormula *formula, bool update)
{
    ChartSeriesPrivate *d = orv_d();
    if (ChartDataTablePrivate *table = data()) {
        table->clear();
        internalUpdate(ChartObject::UpdateView);
    }
    if (d->dataFormula != formula)
        delete d->dataFormula;
    d->dataFormula = nullptr;
    if (!formula)
        return;
    d->dataFormula = formula;
    formula->setParent(nullptr);
    formula->setParentSeries(this);
    formula->buildPoints();
    if (update)
        internalUpdate(ChartObject::UpdateView);
}

void ChartSeries::internalUpdate(ChartObject::UpdateOptions options)
{
    if (!orv_d() || !orv_d()->view)
        return;
    if (Chart *chart = orv_d()->view->chart())
        chart->internalUpdate(options);
}
