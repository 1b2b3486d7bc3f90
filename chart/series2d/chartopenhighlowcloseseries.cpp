#include "chartopenhighlowcloseseries.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartdatatable_p.h"
#include "chartmodelcontroller.h"
#include "chartopenhighlowcloseseries_p.h"
#include "chartopenhighlowcloseseriesitem_p.h"
#include "chartpalette_p.h"
#include "charttheme_p.h"
#include "chartview.h"

#include <QtCore/QAbstractItemModel>

#include <cmath>
#include <limits>

ChartSeriesItem *ChartOpenHighLowCloseSeriesPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                                      ChartViewItem *viewItem)
{
    return new ChartHighLowSeriesItem(data, viewItem);
}

void ChartOpenHighLowCloseSeriesPrivate::adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                                                          double &sideMargin)
{
    Q_UNUSED(minValue);
    Q_UNUSED(maxValue);
    // Where points stand at their arguments, the outermost bars get half
    // the room a bar is made for (a day between daily prices, where the
    // date-time scale's own margin is half a millisecond).
    if (!axis || axis->isValuesAxis() || ChartAxisPrivate::get(axis)->scaleType == ChartSeries2D::ScaleQualitative)
        return;
    const double spacing = ChartHighLowSeriesItem::smallestSpacing(table);
    if (spacing > 0)
        sideMargin = qMax(sideMargin, spacing / 2);
}

ChartSeriesItem *ChartCandleStickSeriesPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                                 ChartViewItem *viewItem)
{
    return new ChartCandleStickSeriesItem(data, viewItem);
}

ChartDataPoint ChartPriceModelControllerPrivate::makePoint(int i, const QModelIndex &xIndex,
                                                           const QModelIndex &yIndex) const
{
    Q_UNUSED(i);
    const int scale = argumentScaleType();
    const QVariant cell = cellData(xIndex, model ? model->data(xIndex, Qt::DisplayRole) : QVariant(), scale, true);
    // An empty cell leaves the prices without a place, drawn nowhere and
    // counted in no range, on every scale.
    if (isEmptyValue(cell)) {
        ChartDataPoint point(QString(), number(yIndex), number(cellAfter(yIndex, 1)), number(cellAfter(yIndex, 2)),
                             number(cellAfter(yIndex, 3)));
        ChartDataTablePrivate::setNumberArgument(point, std::numeric_limits<double>::quiet_NaN(), QString());
        return point;
    }
    // A text is the argument's label, read for the number it starts with.
    if (cell.metaType().id() == QMetaType::QString) {
        ChartDataPoint point(cell.toString(), number(yIndex), number(cellAfter(yIndex, 1)),
                             number(cellAfter(yIndex, 2)), number(cellAfter(yIndex, 3)));
        // On a date-time scale the argument is the date it names, not the
        // number its text starts with (the year); a number written whole,
        // in the user's locale too ("2,5" in German), is that number.
        if (scale == ChartSeries2D::ScaleDateTime) {
            // A text that names no date and no number gives no place, as an
            // empty cell does.
            const double date = dateTimeTextValue(cell.toString());
            if (std::isnan(date))
                ChartDataTablePrivate::setNumberArgument(point, date, QString());
            else
                point.setValueX(date);
        } else {
            bool whole = false;
            const double number = numberValue(cell, &whole);
            if (whole)
                point.setValueX(number);
        }
        return point;
    }
    // Numbers, dates and times are read as the other kinds read them, and
    // a qualitative scale shows the cell's text for them.
    QString text;
    const double argument = scaledValue(cell, scale, nullptr, &text);
    ChartDataPoint point(QString(), number(yIndex), number(cellAfter(yIndex, 1)), number(cellAfter(yIndex, 2)),
                         number(cellAfter(yIndex, 3)));
    ChartDataTablePrivate::setNumberArgument(point, argument, text);
    return point;
}

ChartOpenHighLowCloseSeries::ChartOpenHighLowCloseSeries()
    : ChartOpenHighLowCloseSeries(*new ChartOpenHighLowCloseSeriesPrivate, nullptr)
{
}

ChartOpenHighLowCloseSeries::ChartOpenHighLowCloseSeries(ChartOpenHighLowCloseSeriesPrivate &d,
                                                         QObject *parent)
    : ChartSeries2D(d, parent)
{
}

ChartOpenHighLowCloseSeries::~ChartOpenHighLowCloseSeries() = default;

int ChartOpenHighLowCloseSeries::lineThickness() const
{
    return orv_d()->lineThickness;
}

void ChartOpenHighLowCloseSeries::setLineThickness(int lineThickness)
{
    if (orv_d()->lineThickness == lineThickness)
        return;
    orv_d()->lineThickness = lineThickness;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartOpenHighLowCloseSeries::customUpColor() const { return orv_d()->customUpColor; }
QColor ChartOpenHighLowCloseSeries::customDownColor() const { return orv_d()->customDownColor; }

QColor ChartOpenHighLowCloseSeries::upColor() const
{
    if (orv_d()->customUpColor.isValid())
        return orv_d()->customUpColor;
    ChartTheme *theme = chartTheme(view());
    return theme ? theme->palette()->startColor(0) : QColor();
}

QColor ChartOpenHighLowCloseSeries::downColor() const
{
    if (orv_d()->customDownColor.isValid())
        return orv_d()->customDownColor;
    ChartTheme *theme = chartTheme(view());
    return theme ? theme->palette()->startColor(1) : QColor();
}

ChartModelController *ChartOpenHighLowCloseSeries::modelController()
{
    ChartOpenHighLowCloseSeriesPrivate *d = orv_d();
    if (!d->modelController)
        d->modelController = ChartModelControllerPrivate::create(new ChartPriceModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartOpenHighLowCloseSeries::model()
{
    return modelController()->model();
}

void ChartOpenHighLowCloseSeries::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

ChartCandleStickSeries::ChartCandleStickSeries()
    : ChartOpenHighLowCloseSeries(*new ChartCandleStickSeriesPrivate, nullptr)
{
}

ChartCandleStickSeries::~ChartCandleStickSeries() = default;
