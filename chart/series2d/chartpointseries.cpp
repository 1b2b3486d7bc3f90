/*
 * Holds the settings of a scatter series and of its labels, and chooses the items that draw them.
 * Marker settings are forwarded to one ChartMarker, while the item, the label item and the model
 * binding come from virtual functions of the private classes. A derived kind passes its own
 * private object to the protected constructor, which gives it a marker and a default label.
 */
#include "chartpointseries.h"
#include "chartmodelcontroller_p.h"
#include "chartmodelcontroller.h"
#include "chartpointseries_p.h"
#include "chartpointseriesitem_p.h"

ChartSeriesItem *ChartPointSeriesPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                           ChartViewItem *viewItem)
{
    return new ChartPointSeriesItem(data, viewItem);
}

ChartModelControllerPrivate *ChartPointSeriesPrivate::createModelControllerPrivate()
{
    return new Chart2DModelControllerPrivate;
}

ChartSeriesLabelItem *ChartPointSeriesLabelPrivate::createLabelItem(ChartSeriesPointItem *pointItem,
                                                                    GraphicsItem *parent)
{
    return new ChartPointSeriesLabelItem(q_ptr, pointItem, parent);
}

ChartPointSeriesLabel::ChartPointSeriesLabel(QObject *p)
    : ChartSeriesLabel(*new ChartPointSeriesLabelPrivate, p)
{
}

ChartPointSeriesLabel::ChartPointSeriesLabel(ChartPointSeriesLabelPrivate &d, QObject *parent)
    : ChartSeriesLabel(d, parent)
{
}

ChartPointSeriesLabel::~ChartPointSeriesLabel() = default;

int ChartPointSeriesLabel::angle() const
{
    // The cast holds because both constructors accept only this private class or one derived from
    // it.
    return static_cast<const ChartPointSeriesLabelPrivate *>(d_ptr)->angle;
}

void ChartPointSeriesLabel::setAngle(int angle)
{
    // Stored as given, without a range check; ChartPointSeriesLabelItem::labelAngle() adapts it to
    // reversed axes and rotated views.
    static_cast<ChartPointSeriesLabelPrivate *>(d_ptr)->angle = angle;
    chartUpdate(UpdateView);
}

ChartPointSeries::ChartPointSeries() : ChartPointSeries(*new ChartPointSeriesPrivate, nullptr) { }

ChartPointSeries::ChartPointSeries(ChartPointSeriesPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    // The marker accessors use this pointer unchecked, so it has to be set for derived kinds as
    // well.
    d.marker = new ChartMarker(this);
    d.setLabel(new ChartPointSeriesLabel);
}

ChartPointSeries::~ChartPointSeries() = default;

ChartPointSeriesLabel *ChartPointSeries::label() const
{
    // Kinds with labels of their own answer null here.
    return qobject_cast<ChartPointSeriesLabel *>(ChartSeries::label());
}

ChartMarker *ChartPointSeries::marker() const { return orv_d()->marker; }
bool ChartPointSeries::isMarkerVisible() const { return orv_d()->marker->isVisible(); }
void ChartPointSeries::setMarkerVisible(bool visible) { orv_d()->marker->setVisible(visible); }
bool ChartPointSeries::markerBorderVisible() const { return orv_d()->marker->borderVisible(); }
void ChartPointSeries::setMarkerBorderVisible(bool borderVisible) { orv_d()->marker->setBorderVisible(borderVisible); }
int ChartPointSeries::markerSize() const { return orv_d()->marker->size(); }
void ChartPointSeries::setMarkerSize(int size) { orv_d()->marker->setSize(size); }
ChartMarker::Type ChartPointSeries::markerType() const { return orv_d()->marker->type(); }
void ChartPointSeries::setMarkerType(ChartMarker::Type type) { orv_d()->marker->setType(type); }

ChartModelController *ChartPointSeries::modelController()
{
    ChartPointSeriesPrivate *d = orv_d();
    // Created here rather than in the constructor, so a series filled without a model has none.
    if (!d->modelController)
        d->modelController = ChartModelControllerPrivate::create(d->createModelControllerPrivate(), this);
    return d->modelController;
}

void ChartPointSeries::setModel(QAbstractItemModel *model)
{
    // Even unbinding with nullptr creates the controller if there was none.
    modelController()->setModel(model);
}

QAbstractItemModel *ChartPointSeries::model()
{
    // Asking for the model can create the controller, which is why this is not const.
    return modelController()->model();
}
