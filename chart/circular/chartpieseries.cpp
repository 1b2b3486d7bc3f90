/*
 * Implements the pie and doughnut series, their label and view classes, and the controller that
 * fills slices from an item model. The series kinds share one private class, whose kind, fixed by
 * the constructor, selects the view and whether the hole counts. Property setters of a series
 * store into that private object or its border and then ask for a view update through
 * internalUpdate. Points reach the one data table by two routes: directly through add, or through
 * the model controller, whose rebuild clears the table first and so drops points added by hand.
 */
#include "chartpieseries.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartgeometry_p.h"
#include "chartmodelcontroller.h"
#include "chartpieseries_p.h"
#include "charttheme_p.h"

#include <QtCore/QAbstractItemModel>

ChartPieSeriesPrivate::ChartPieSeriesPrivate(Kind k) : kind(k), table(new ChartDataTablePrivate)
{
    // Each slice takes its own palette colours and legend entry.
    alternateColor = true;
}

ChartPieSeriesPrivate::~ChartPieSeriesPrivate()
{
    // The table is a raw pointer created in the constructor, so it is released here. The border is
    // not: it was created with the series as its parent.
    delete table;
}

ChartView *ChartPieSeriesPrivate::createView(QObject *parent)
{
    // The kind is asked rather than the class, because ChartPieSeries3D derives from
    // ChartPieSeries2D and a cast to the flat series type would match both.
    if (is3D())
        return new ChartPieView3D(parent);
    return new ChartPieView2D(parent);
}

// Mirrors createView, so a view made there is accepted here. The two view classes are siblings
// under ChartView, so a flat view fails the 3D cast and the other way round. A null view gives
// false.
bool ChartPieSeriesPrivate::isCompatibleView(ChartView *view) const
{
    if (is3D())
        return qobject_cast<ChartPieView3D *>(view) != nullptr;
    return qobject_cast<ChartPieView2D *>(view) != nullptr;
}

ChartSeriesItem *ChartPieSeriesPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                         ChartViewItem *viewItem)
{
    return new ChartPieSeriesItem(data, viewItem);
}

ChartSeriesLabelItem *ChartPieSeriesLabelPrivate::createLabelItem(ChartSeriesPointItem *pointItem,
                                                                  GraphicsItem *parent)
{
    return new ChartSliceLabelItem(q_ptr, pointItem, parent);
}

ChartViewItem *ChartPieViewPrivate::createViewItem(GraphicsItem *parent)
{
    return new ChartPieViewItem(q_ptr, parent);
}

// Label

ChartPieSeriesLabel::ChartPieSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartPieSeriesLabelPrivate, parent)
{
}

ChartPieSeriesLabel::~ChartPieSeriesLabel() = default;

ChartPieSeriesLabel::PieLabelPosition ChartPieSeriesLabel::position() const
{
    // The static cast holds because the constructor hands the base class a
    // ChartPieSeriesLabelPrivate.
    return static_cast<const ChartPieSeriesLabelPrivate *>(d_ptr)->position;
}

void ChartPieSeriesLabel::setPosition(PieLabelPosition position)
{
    static_cast<ChartPieSeriesLabelPrivate *>(d_ptr)->position = position;
    chartUpdate(UpdateView);
}

// Radial text also counts as inside; only PieLabelOutside makes the pie's layout reserve a margin
// for text and connector line.
bool ChartPieSeriesLabel::isInside() const
{
    const PieLabelPosition p = position();
    return p == PieLabelInside || p == PieLabelRadial;
}

// Series

ChartPieSeries::ChartPieSeries(ChartPieSeriesPrivate &d, QObject *parent) : ChartSeries(d, parent)
{
    // The table is built with the private object, before there is a series to point to, so the
    // link is made here.
    d.table->setSeries(this);
    d.border = new ChartBorder(this);
    d.setLabel(new ChartPieSeriesLabel);
}

ChartPieSeries::~ChartPieSeries() = default;

ChartDataTablePrivate *ChartPieSeries::data() const
{
    return orv_d()->table;
}

ChartDataPoint *ChartPieSeries::add(double value, bool special, const QString &label,
                                    const QColor &color)
{
    ChartDataPoint *point = orv_d()->table->appendValue(value, special, label, color);
    internalUpdate(ChartObject::UpdateView);
    return point;
}

ChartDataPoint *ChartPieSeries::at(int index) const
{
    return orv_d()->table->at(index);
}

int ChartPieSeries::count() const
{
    return orv_d()->table->count();
}

void ChartPieSeries::clear()
{
    orv_d()->table->clear();
    internalUpdate(ChartObject::UpdateView);
}

void ChartPieSeries::remove(int index)
{
    orv_d()->table->removeAt(index);
    internalUpdate(ChartObject::UpdateView);
}

ChartPieSeriesLabel *ChartPieSeries::label() const
{
    // The cast gives null when the base holds no label or one of another type, so callers have to
    // check the result.
    return qobject_cast<ChartPieSeriesLabel *>(ChartSeries::label());
}

QColor ChartPieSeries::borderColor() const
{
    const QColor own = orv_d()->border->color();
    // A valid colour of the border wins over the theme. Without one the theme's pie colour is
    // used, and with no theme either the result is an invalid QColor.
    if (own.isValid())
        return own;
    ChartTheme *theme = chartTheme(this);
    return theme ? theme->pieTheme()->borderColor : QColor();
}

void ChartPieSeries::setBorderColor(const QColor &color)
{
    orv_d()->border->setColor(color);
    internalUpdate(ChartObject::UpdateView);
}

bool ChartPieSeries::isBorderVisible() const
{
    return orv_d()->border->isVisible();
}

void ChartPieSeries::setBorderVisible(bool visible)
{
    orv_d()->border->setVisible(visible);
    internalUpdate(ChartObject::UpdateView);
}

int ChartPieSeries::rotation() const
{
    return orv_d()->rotation;
}

void ChartPieSeries::setRotation(int rotation)
{
    orv_d()->rotation = rotation;
    internalUpdate(ChartObject::UpdateView);
}

int ChartPieSeries::explodeRelativeSizePercent() const
{
    return orv_d()->explodeRelativeSizePercent;
}

void ChartPieSeries::setExplodeRelativeSizePercent(int percent)
{
    orv_d()->explodeRelativeSizePercent = percent;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartPieSeries::isExploded() const
{
    // Tells whether the setting is on, not whether a slice is moved: the default of 10 makes this
    // true from the start, while the layout moves only points marked special.
    return orv_d()->explodeRelativeSizePercent > 0;
}

int ChartPieSeries::heightPercent() const
{
    return orv_d()->heightPercent;
}

void ChartPieSeries::setHeightPercent(int percent)
{
    // The value is bounded before it is compared, so a repeated out-of-range call causes no
    // update: 250 becomes 200, and a second 250 equals the stored 200 and returns early.
    const int bounded = boundValue(percent, 0, 200);
    if (bounded == orv_d()->heightPercent)
        return;
    orv_d()->heightPercent = bounded;
    internalUpdate(ChartObject::UpdateView);
}

ChartModelController *ChartPieSeries::modelController()
{
    ChartPieSeriesPrivate *d = orv_d();
    // The controller is created once and then reused. Since model() and setModel() go through
    // here, even asking for the model of an unbound series creates it.
    if (!d->modelController)
        d->modelController = ChartModelControllerPrivate::create(new ChartPieModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartPieSeries::model()
{
    return modelController()->model();
}

void ChartPieSeries::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

ChartPieSeries2D::ChartPieSeries2D()
    : ChartPieSeries2D(*new ChartPieSeriesPrivate(ChartPieSeriesPrivate::Pie2D), nullptr)
{
}

ChartPieSeries2D::ChartPieSeries2D(ChartPieSeriesPrivate &d, QObject *parent)
    : ChartPieSeries(d, parent)
{
}

ChartPieSeries2D::~ChartPieSeries2D() = default;

ChartDoughnutSeries2D::ChartDoughnutSeries2D()
    : ChartDoughnutSeries2D(*new ChartPieSeriesPrivate(ChartPieSeriesPrivate::Doughnut2D), nullptr)
{
}

ChartDoughnutSeries2D::ChartDoughnutSeries2D(ChartPieSeriesPrivate &d, QObject *parent)
    : ChartPieSeries2D(d, parent)
{
}

ChartDoughnutSeries2D::~ChartDoughnutSeries2D() = default;

int ChartDoughnutSeries2D::holePercent() const
{
    return ChartPieSeriesPrivate::get(this)->holePercent;
}

void ChartDoughnutSeries2D::setHolePercent(int percent)
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    if (d->holePercent == percent)
        return;
    d->holePercent = percent;
    internalUpdate(ChartObject::UpdateView);
}

ChartPieSeries3D::ChartPieSeries3D()
    : ChartPieSeries3D(*new ChartPieSeriesPrivate(ChartPieSeriesPrivate::Pie3D), nullptr)
{
}

ChartPieSeries3D::ChartPieSeries3D(ChartPieSeriesPrivate &d, QObject *parent)
    : ChartPieSeries2D(d, parent)
{
}

ChartPieSeries3D::~ChartPieSeries3D() = default;

int ChartPieSeries3D::aspectAngle() const
{
    return ChartPieSeriesPrivate::get(this)->aspectAngle;
}

void ChartPieSeries3D::setAspectAngle(int angle)
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    if (d->aspectAngle == angle)
        return;
    d->aspectAngle = angle;
    internalUpdate(ChartObject::UpdateView);
}

ChartDoughnutSeries3D::ChartDoughnutSeries3D()
    : ChartDoughnutSeries3D(*new ChartPieSeriesPrivate(ChartPieSeriesPrivate::Doughnut3D), nullptr)
{
}

ChartDoughnutSeries3D::ChartDoughnutSeries3D(ChartPieSeriesPrivate &d, QObject *parent)
    : ChartDoughnutSeries2D(d, parent)
{
}

ChartDoughnutSeries3D::~ChartDoughnutSeries3D() = default;

// Repeats the accessor of ChartPieSeries3D because this class derives from the flat doughnut
// instead. Both read the same field of the private object.
int ChartDoughnutSeries3D::aspectAngle() const
{
    return ChartPieSeriesPrivate::get(this)->aspectAngle;
}

void ChartDoughnutSeries3D::setAspectAngle(int angle)
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    if (d->aspectAngle == angle)
        return;
    d->aspectAngle = angle;
    internalUpdate(ChartObject::UpdateView);
}

// Views

ChartPieView2D::ChartPieView2D(QObject *parent) : ChartView(*new ChartPieViewPrivate, parent) { }

ChartPieView2D::~ChartPieView2D() = default;

ChartPieView3D::ChartPieView3D(QObject *parent) : ChartView(*new ChartPieViewPrivate, parent) { }

ChartPieView3D::~ChartPieView3D() = default;

// Model binding: the X cells hold the slice values, the Y cells their labels.

void ChartPieModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                      const QModelIndex &yIndex)
{
    // The slice value goes in as the point's Y with a fixed X of 0, because the layout takes
    // shares from valueY. This method makes no update request of its own.
    ChartDataTablePrivate *t = table();
    if (!t || !model)
        return;
    // Kept whole: a plain insertion drops the label, the slice's name.
    t->insertCopy(pointIndex, ChartDataPoint(0.0, modelNumber(xIndex),
                                             model->data(yIndex, Qt::DisplayRole).toString()));
}

void ChartPieModelControllerPrivate::rebuildPoints()
{
    ChartDataTablePrivate *t = table();
    // Checked before the table is cleared, so a controller without a model leaves the existing
    // points alone.
    if (!model || !series || !t)
        return;
    t->clear();
    const qint64 n = pointCount();
    // A negative pointCount means no limit, and the loop then ends at the first row or column
    // without both cells. With a count of 5 it visits 0 to 4, or fewer if a cell is missing
    // earlier.
    for (int i = 0; n < 0 || i < n; ++i) {
        const QModelIndex vi = xIndex(i);
        const QModelIndex li = yIndex(i);
        if (!vi.isValid() || !li.isValid())
            break;
        // Points start afresh here: not special and with no colour of their own, whatever the
        // replaced points had.
        t->appendValue(modelNumber(vi), false,
                       model->data(li, Qt::DisplayRole).toString(), QColor());
    }
    series->internalUpdate(ChartObject::UpdateView);
}

void ChartPieModelControllerPrivate::updatePoints(const QModelIndex &topLeft,
                                                  const QModelIndex &bottomRight)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const qint64 first = firstIndex();
    const qint64 n = pointCount();
    const bool vertical = orientation == Qt::Vertical;
    bool touched = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            // The changed block is walked under the parent of its top left cell; cells that are
            // neither a value nor a label of this series are passed over.
            const QModelIndex cell = model->index(row, column, topLeft.parent());
            const bool isValue = isXIndex(cell);
            const bool isLabel = isYIndex(cell);
            if (!isValue && !isLabel)
                continue;
            // Turns the model position into a point index. With vertical orientation and a first
            // index of 2, a change in row 5 concerns point 3; rows 0 and 1 give negative numbers
            // and are skipped.
            const qint64 i = (vertical ? row : column) - first;
            if (i < 0 || (n >= 0 && i >= n))
                continue;
            // Matches the stop condition of rebuildPoints: a point exists only where both of its
            // cells do.
            if (!xIndex(int(i)).isValid() || !yIndex(int(i)).isValid())
                continue;
            ChartDataPoint *point = t->at(int(i));
            if (!point)
                continue;
            // The point is changed in place, so its special flag and colour survive an edit,
            // unlike in a rebuild.
            if (isValue)
                ChartDataTablePrivate::storeValueY(*point, modelNumber(cell));
            else
                point->setLabel(model->data(cell, Qt::DisplayRole).toString());
            touched = true;
        }
    }
    // One update covers the whole block, and none is sent when the change touched no point.
    if (touched)
        series->internalUpdate(ChartObject::UpdateView);
}
