/*
 * Holds the settings of a bubble series and its label, and creates the items that draw them.
 * Points from a model take their size from the cell after the Y cell. The setters store a value
 * unchecked and ask for a view update; sizes are in argument units, scaled by sizeUnit().
 */
#include "chartbubbleseries2d.h"
#include "chartaxis.h"
#include "chartbubbleseries2d_p.h"
#include "chartbubbleseriesitem_p.h"

#include <QtCore/QAbstractItemModel>

ChartBubbleSeries2DPrivate::ChartBubbleSeries2DPrivate()
{
    legendEntryPerPoint = true;
}

ChartSeriesItem *ChartBubbleSeries2DPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                              ChartViewItem *viewItem)
{
    return new ChartBubbleSeriesItem(data, viewItem);
}

// With the default largest size of 3.5 the margin becomes at least 1.75 units. qMax keeps a wider
// margin that is already there, so the order in which series adjust it does not matter.
void ChartBubbleSeries2DPrivate::adjustSideMargin(ChartAxis *axis, double minValue, double maxValue,
                                                  double &sideMargin)
{
    Q_UNUSED(minValue);
    Q_UNUSED(maxValue);
    // Room for half the largest bubble beside the outermost ones.
    if (axis && !axis->isValuesAxis())
        sideMargin = qMax(sideMargin, maxSize * sizeUnit() / 2);
}

// Index 1 is the point's second value, the bubble size, so labels show that and not the Y
// position.
int ChartBubbleSeries2DPrivate::labelValueIndex() const
{
    return 1;
}

ChartModelControllerPrivate *ChartBubbleSeries2DPrivate::createModelControllerPrivate()
{
    return new ChartBubbleModelControllerPrivate;
}

ChartSeriesLabelItem *ChartBubbleSeriesLabelPrivate::createLabelItem(ChartSeriesPointItem *pointItem,
                                                                     GraphicsItem *parent)
{
    return new ChartBubbleSeriesLabelItem(q_ptr, pointItem, parent);
}

// An invalid X index gives the argument 0. The category and text are set only when argumentValue
// filled one of them, so a plain number stays a numerical argument.
ChartDataPoint ChartBubbleModelControllerPrivate::makePoint(int i, const QModelIndex &xIndex,
                                                            const QModelIndex &yIndex) const
{
    Q_UNUSED(i);
    QString category, text;
    const double argument = xIndex.isValid() ? argumentValue(xIndex, &category, &text) : 0.0;
    ChartDataPoint point(argument, number(yIndex), number(cellAfter(yIndex, 1)));
    if (!(category.isNull() && text.isNull()))
        setArgument(point, argument, category, text);
    return point;
}

ChartBubbleSeriesLabel::ChartBubbleSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartBubbleSeriesLabelPrivate, parent)
{
}

ChartBubbleSeriesLabel::~ChartBubbleSeriesLabel() = default;

ChartBubbleSeries2D::ChartBubbleSeries2D() : ChartPointSeries(*new ChartBubbleSeries2DPrivate, nullptr)
{
    setObjectName(QStringLiteral("ChartBubbleSeries2D"));
    orv_d()->setLabel(new ChartBubbleSeriesLabel);
}

ChartBubbleSeries2D::~ChartBubbleSeries2D() = default;

ChartBubbleSeriesLabel *ChartBubbleSeries2D::label() const
{
    // The label has no meta-object of its own.
    return dynamic_cast<ChartBubbleSeriesLabel *>(ChartSeries::label());
}

int ChartBubbleSeries2D::transparency() const { return orv_d()->transparency; }
double ChartBubbleSeries2D::minSize() const { return orv_d()->minSize; }
double ChartBubbleSeries2D::maxSize() const { return orv_d()->maxSize; }

// Out-of-range values are kept as they are and clamped to 0 to 255 when painting.
void ChartBubbleSeries2D::setTransparency(int transparency)
{
    orv_d()->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

// Setting one size switches both to plain argument units: on a date-time axis a largest size left
// at 3.5 then means 3.5 milliseconds. The same holds for setMaxSize.
void ChartBubbleSeries2D::setMinSize(double size)
{
    orv_d()->minSize = size;
    orv_d()->sizesSet = true;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBubbleSeries2D::setMaxSize(double size)
{
    orv_d()->maxSize = size;
    orv_d()->sizesSet = true;
    internalUpdate(ChartObject::UpdateView);
}
