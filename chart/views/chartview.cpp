/*
 * Keeps the series of a diagram area and the look of its form, and asks the chart for a new
 * picture when they change. Membership is recorded twice, in the view's list and in the series
 * itself, and appendSeries and removeSeries update both together. A view outside a chart just
 * stores its values, because chart() is then null.
 */
#include "chartview.h"
#include "chart.h"
#include "chart_p.h"
#include "chartobject.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme_p.h"
#include "chartview_p.h"
#include "chartviewform_p.h"

ChartViewPrivate::ChartViewPrivate() = default;

ChartViewPrivate::~ChartViewPrivate() = default;

// Chart2DItem skips a view that returns null here, so a drawable kind of view has to override
// this.
ChartViewItem *ChartViewPrivate::createViewItem(GraphicsItem *parent)
{
    Q_UNUSED(parent);
    return nullptr;
}

// Takes over d, which the derived class allocates with new; the destructor deletes it.
ChartView::ChartView(ChartViewPrivate &d, QObject *parent) : QObject(parent), d_ptr(&d)
{
    d.q_ptr = this;
    d.form = new ChartViewForm(this);
}

ChartView::~ChartView()
{
    // The series go while d_ptr is still alive, because clearSeries works on the list it holds.
    clearSeries();
    // A view deleted behind the chart's back must not stay in its list.
    if (Chart *c = chart()) {
        if (ChartPrivate *cd = ChartPrivate::get(c))
            cd->forgetView(this);
    }
    delete d_ptr;
    d_ptr = nullptr;
}

bool ChartView::appendSeries(ChartSeries *series)
{
    if (!series || !ChartSeriesPrivate::get(series)->isCompatibleView(this))
        return false;
    // A repeated append succeeds without a second entry. On the false return above, the series and
    // its parent are left untouched.
    if (orv_d()->series.contains(series))
        return true;
    // Must come before setView(this), since removeSeries resets the recorded view to null.
    if (ChartView *previous = series->view())
        previous->removeSeries(series);
    series->setParent(this);
    ChartSeriesPrivate::get(series)->setView(this);
    orv_d()->series.append(series);
    // A shown chart draws the series, and counts it in its axes' ranges,
    // from its next picture on.
    if (Chart *c = chart())
        c->updateView();
    return true;
}

void ChartView::removeSeries(ChartSeries *series)
{
    if (!series)
        return;
    // A series of another view stays there, with that view recorded.
    if (!orv_d()->series.removeOne(series))
        return;
    ChartSeriesPrivate::get(series)->setView(nullptr);
    // The items of the series must not outlive its place in the view.
    if (Chart *c = chart())
        c->updateView();
}

void ChartView::clearSeries()
{
    // Nothing here shortens the list: the loop relies on a series taking itself out when it is
    // deleted.
    while (!orv_d()->series.isEmpty())
        delete orv_d()->series.first();
}

const QList<ChartSeries *> &ChartView::series() const
{
    return orv_d()->series;
}

const QList<ChartTitle *> &ChartView::titles() const
{
    return orv_d()->titles;
}

Chart *ChartView::chart() const
{
    return ChartObject::findChart(this);
}

QBrush ChartView::backgroundBrush() const
{
    return orv_d()->form->backgroundBrush;
}

void ChartView::setBackgroundBrush(const QBrush &brush)
{
    orv_d()->form->backgroundBrush = brush;
    if (Chart *c = chart())
        c->updateView();
}

QColor ChartView::backgroundColor() const
{
    return orv_d()->form->backgroundColor;
}

void ChartView::setBackgroundColor(const QColor &color)
{
    if (orv_d()->form->backgroundColor == color)
        return;
    orv_d()->form->backgroundColor = color;
    if (Chart *c = chart())
        c->updateView();
}

QColor ChartView::borderColor() const
{
    // A valid colour of the view's own wins over the theme, so setting an invalid QColor brings
    // the theme's back. Without a theme the result is invalid.
    const QColor &own = orv_d()->form->borderColor;
    if (own.isValid())
        return own;
    if (ChartTheme *theme = chartTheme(this))
        return theme->areasTheme()->borderColor;
    return QColor();
}

void ChartView::setBorderColor(const QColor &color)
{
    if (orv_d()->form->borderColor == color)
        return;
    orv_d()->form->borderColor = color;
    if (Chart *c = chart())
        c->updateView();
}
