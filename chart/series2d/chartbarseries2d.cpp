/*
 * Holds the settings of plain and stacked bar series and connects them to their items, labels and
 * model. Unlike the area series, each kind has a private class that makes its own item, so no cast
 * on the series is needed. Model cells reach the series through a controller made on first use,
 * whose makePoint() takes the value from the X cell and the argument from the Y cell. Most setters
 * store a value and ask for a view update; the drawing items do the rest.
 */
#include "chartbarseries2d.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartbarseries2d_p.h"
#include "chartbarseriesitem_p.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartmodelcontroller.h"

#include <QtCore/QAbstractItemModel>

#include <cmath>

ChartBarSeries2DPrivate::ChartBarSeries2DPrivate()
{
    // Set in the body because the member is inherited and cannot stand in this class's initialiser
    // list.
    shadowDistance = 4;
}

ChartSeriesItem *ChartBarSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                           ChartViewItem *viewItem)
{
    return new ChartBarSeriesItem(data, viewItem);
}

void ChartBarSeries2DPrivate::adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                                               double &sideMargin)
{
    Q_UNUSED(minValue);
    Q_UNUSED(maxValue);
    // Only the argument axis gets room at its sides; bars extend along the values axis, whose
    // margin stays as it came in. The margin is only ever raised, so a larger one already asked
    // for is kept: a group width of 0.8 asks for 0.4 and leaves 0.5 alone.
    if (!axis || axis->isValuesAxis())
        return;
    // Half a category's room beside the first and last one; on the other
    // scales (milliseconds on a date-time one) half a group's width, so that
    // the outermost bars are not cut in half.
    if (ChartAxisPrivate::get(axis)->scaleType == ChartSeries2D::ScaleQualitative)
        sideMargin = qMax(sideMargin, 0.5);
    else if (const double w = groupWidth(); std::isfinite(w) && w > 0)
        sideMargin = qMax(sideMargin, w / 2);
}

int ChartBarSeries2DPrivate::defaultShadowAngle() const
{
    return 350;
}

ChartSeriesItem *ChartStackedBarSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                                  ChartViewItem *viewItem)
{
    return new ChartStackedBarSeriesItem(data, viewItem);
}

ChartSeriesLabelItem *ChartBarSeriesLabelPrivate::createLabelItem(ChartSeriesPointItem *pointItem,
                                                                  GraphicsItem *parent)
{
    // Passes the label that owns this private object, so the item can read its settings from it.
    return new ChartBarSeriesLabelItem(q_ptr, pointItem, parent);
}

ChartDataPoint ChartBarModelControllerPrivate::makePoint(int i, const QModelIndex &xIndex,
                                                         const QModelIndex &yIndex) const
{
    Q_UNUSED(i);
    // The X cell gives the value, the Y cell the argument: its text is the
    // label, and on a numerical or date-time scale its number or date places
    // the bar.
    const QVariant display = model ? model->data(yIndex, Qt::DisplayRole) : QVariant();
    // The raw cell is interpreted according to the argument scale, while the display text is kept
    // aside for the axis label further down.
    const QVariant cell = cellData(yIndex, display, argumentScaleType(), true);
    QString category, text;
    // Fills category and text besides returning the number; which of them stays null decides below
    // how the point gets its label.
    const double argument = scaledValue(cell, argumentScaleType(), &category, &text);
    // An empty cell gives the bar no place: no category, no number.
    if (std::isnan(argument))
        return ChartDataPoint(argument, number(xIndex));
    // From here on the argument is a number, so the point has a place on the axis and what remains
    // is how it is labelled. If the model shows nothing for the cell, the cell's own value is used
    // as the label.
    ChartDataPoint point(argument, number(xIndex));
    // A text, and on the other scales any argument, shows as the model
    // shows it; numbers and dates keep their value as category.
    if (category.isNull() && !text.isNull())
        ChartDataTablePrivate::setNumberArgument(point, argument, text);
    else
        point.setAxisLabelX(isEmptyValue(display) ? cell.toString() : display.toString());
    return point;
}

ChartBarSeriesLabel::ChartBarSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartBarSeriesLabelPrivate, parent)
{
}

ChartBarSeriesLabel::~ChartBarSeriesLabel() = default;

ChartBarSeriesLabel::BarLabelPosition ChartBarSeriesLabel::position() const
{
    return BarLabelPosition(orv_d()->position);
}

void ChartBarSeriesLabel::setPosition(BarLabelPosition position)
{
    orv_d()->position = position;
    chartUpdate(UpdateView);
}

ChartBarSeries2D::ChartBarSeries2D() : ChartBarSeries2D(*new ChartBarSeries2DPrivate, nullptr) { }

ChartBarSeries2D::ChartBarSeries2D(ChartBarSeries2DPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    // The private object comes from the most derived constructor, so this one body equips plain
    // and stacked series alike with a border, a fill and a label.
    d.border = new ChartBorder(this);
    d.fill = new ChartFillDrawHelper(this);
    d.fill->setFillStyle(Qt::LinearGradientPattern);
    d.fill->setGradientDirection(ChartFillDrawHelper::RightToLeft);
    d.setLabel(new ChartBarSeriesLabel);
}

ChartBarSeries2D::~ChartBarSeries2D() = default;

bool ChartBarSeries2D::isSideBySide() const { return orv_d()->sideBySide; }
double ChartBarSeries2D::width() const { return orv_d()->width; }
int ChartBarSeries2D::distanceFixed() const { return orv_d()->distanceFixed; }
int ChartBarSeries2D::transparency() const { return orv_d()->transparency; }
ChartBorder *ChartBarSeries2D::border() const { return orv_d()->border; }

void ChartBarSeries2D::setSideBySide(bool sideBySide)
{
    orv_d()->sideBySide = sideBySide;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBarSeries2D::setWidth(double width)
{
    orv_d()->width = width;
    // Records that the width was set explicitly, which the number alone cannot tell when it equals
    // the default.
    orv_d()->widthSet = true;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBarSeries2D::setDistanceFixed(int distance)
{
    orv_d()->distanceFixed = distance;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBarSeries2D::setTransparency(int transparency)
{
    orv_d()->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

ChartBarSeriesLabel *ChartBarSeries2D::label() const
{
    // Null if the series carries a label of another kind, so callers that replace labels should
    // check the result.
    return qobject_cast<ChartBarSeriesLabel *>(ChartSeries::label());
}

ChartModelController *ChartBarSeries2D::modelController()
{
    ChartBarSeries2DPrivate *d = orv_d();
    // Made on the first call and kept, so later calls return the same controller. The bar-specific
    // private object is what brings in makePoint() with its swapped X and Y roles.
    if (!d->modelController)
        d->modelController = ChartModelControllerPrivate::create(new ChartBarModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartBarSeries2D::model()
{
    // Even asking for the model creates the controller, which is why this method is not const.
    return modelController()->model();
}

void ChartBarSeries2D::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

ChartStackedBarSeries2D::ChartStackedBarSeries2D()
    : ChartBarSeries2D(*new ChartStackedBarSeries2DPrivate, nullptr)
{
    // Stacked bars label their middles.
    auto *label = new ChartBarSeriesLabel;
    // The base constructor has already installed a label with the default position; this one takes
    // its place. The position is set before the label is handed to the series, so the series
    // receives it complete.
    label->setPosition(ChartBarSeriesLabel::ChartBarLabelCenter);
    orv_d()->setLabel(label);
}

ChartStackedBarSeries2D::~ChartStackedBarSeries2D() = default;

int ChartStackedBarSeries2D::stackGroup() const { return orv_d()->stackGroup; }
double ChartStackedBarSeries2D::stackHeight() const { return orv_d()->stackHeight; }

void ChartStackedBarSeries2D::setStackGroup(int group)
{
    orv_d()->stackGroup = group;
    internalUpdate(ChartObject::UpdateView);
}

void ChartStackedBarSeries2D::setStackHeight(double height)
{
    // Stored without a check and read by the drawing side, like the stack group above; the update
    // request makes the change show.
    orv_d()->stackHeight = height;
    internalUpdate(ChartObject::UpdateView);
}
