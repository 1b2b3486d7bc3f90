/*
 * Gives a cartesian series its points, names, axis bindings and scale types by passing them to a
 * data table that the private object owns, or keeping them in that object. Adding ends in one of
 * the table's append calls, preceded by noteAdded(), and asks for no update; removing points or
 * changing an axis binding or scale type calls internalUpdate(). Values given as QVariant are
 * first read for the scale set at that moment, so choose the scale types before adding them.
 */
#include "chartseries2d.h"
#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries2d_p.h"
#include "chartopenhighlowcloseseriesitem_p.h"
#include "chartview2d.h"

ChartSeries2DPrivate::ChartSeries2DPrivate() : table(new ChartDataTablePrivate) { }

// The table is created with this object and deleted with it, so a pointer obtained from data()
// must not be used once this object is gone.
ChartSeries2DPrivate::~ChartSeries2DPrivate()
{
    delete table;
}

ChartView *ChartSeries2DPrivate::createView(QObject *parent)
{
    return new ChartView2D(parent);
}

// A null view is refused too, since qobject_cast gives null for it; classes derived from
// ChartView2D pass.
bool ChartSeries2DPrivate::isCompatibleView(ChartView *view) const
{
    return qobject_cast<ChartView2D *>(view) != nullptr;
}

ChartSeries2D::ChartSeries2D(ChartSeries2DPrivate &d, QObject *parent) : ChartSeries(d, parent)
{
    d.table->setSeries(this);
}

ChartSeries2D::~ChartSeries2D() = default;

ChartDataTablePrivate *ChartSeries2D::data() const
{
    return orv_d()->table;
}

ChartDataPoint *ChartSeries2D::addY(double value, const QString &label, const QColor &color)
{
    orv_d()->table->noteAdded();
    return orv_d()->table->appendValue(value, false, label, color);
}

ChartDataPoint *ChartSeries2D::addY(const QVariant &value, const QString &label,
                                    const QColor &color)
{
    // The double form called here does the noteAdded(), so this overload must not call it as well.
    return addY(ChartModelControllerPrivate::scaledValue(value, orv_d()->yScaleType, nullptr), label, color);
}

ChartDataPoint *ChartSeries2D::addXY(double xvalue, double yvalue, const QString &label,
                                     const QColor &color)
{
    orv_d()->table->noteAdded();
    return orv_d()->table->appendXY(xvalue, yvalue, label, color);
}

ChartDataPoint *ChartSeries2D::addXY(const QPointF &value, const QString &label,
                                     const QColor &color)
{
    return addXY(value.x(), value.y(), label, color);
}

ChartDataPoint *ChartSeries2D::addXY(const QVariant &xvalue, const QVariant &yvalue,
                                     const QString &label, const QColor &color)
{
    ChartSeries2DPrivate *d = orv_d();
    // Read as a bound model's cells are, so that a date, or a number a
    // query hands over as text, stands where the same cell would.
    QString category, text;
    const double x = ChartModelControllerPrivate::scaledValue(xvalue, d->xScaleType, &category, &text);
    const double y = ChartModelControllerPrivate::scaledValue(yvalue, d->yScaleType, nullptr);
    d->table->noteAdded();
    ChartDataPoint *point = d->table->appendXY(x, y, label, color);
    // On a qualitative scale a text is its category and a date shows as
    // its text; numbers keep the six-digit text of numbers given in code.
    const int type = xvalue.metaType().id();
    if (type != QMetaType::QDate && type != QMetaType::QDateTime)
        text = QString();
    // appendXY() takes only the number, so a category or date text is attached afterwards. The
    // test is isNull(), not isEmpty(): an empty text that is not null still goes to setArgument().
    // With both null the point stays as appended.
    if (point && !(category.isNull() && text.isNull()))
        ChartModelControllerPrivate::setArgument(*point, x, category, text);
    return point;
}

ChartDataPoint *ChartSeries2D::addXYY1(double xvalue, double yvalue, double yvalue1,
                                       const QString &label, const QColor &color)
{
    orv_d()->table->noteAdded();
    return orv_d()->table->appendXYY1(xvalue, yvalue, yvalue1, label, color);
}

ChartDataPoint *ChartSeries2D::addXYY1Y2Y3(const QString &argX, double yvalue, double yvalue1,
                                           double yvalue2, double yvalue3, const QString &label,
                                           const QColor &color)
{
    orv_d()->table->noteAdded();
    return orv_d()->table->appendXYY1Y2Y3(argX, yvalue, yvalue1, yvalue2, yvalue3, label, color);
}

ChartDataPoint *ChartSeries2D::addAxisPointY(double value, const QString &axisLabel)
{
    orv_d()->table->noteAdded();
    return orv_d()->table->appendAxisPoint(value, axisLabel);
}

QList<ChartDataPoint> ChartSeries2D::addXY(const QList<double> &xvalues,
                                           const QList<double> &yvalues,
                                           const QList<QString> &labels,
                                           const QList<QColor> &colors)
{
    orv_d()->table->noteAdded();
    orv_d()->table->appendXYLists(xvalues, yvalues, labels, colors);
    // The result is read from the table once the lists are in, not gathered from the points added
    // here, so do not take its first entry for the first new point.
    return orv_d()->table->points();
}

QList<ChartDataPoint> ChartSeries2D::addXY(const QList<QPointF> &values,
                                           const QList<QString> &labels,
                                           const QList<QColor> &colors)
{
    orv_d()->table->noteAdded();
    orv_d()->table->appendPointList(values, labels, colors);
    return orv_d()->table->points();
}

ChartDataPoint *ChartSeries2D::at(int index) const
{
    return orv_d()->table->at(index);
}

int ChartSeries2D::count() const
{
    return orv_d()->table->count();
}

void ChartSeries2D::clear()
{
    orv_d()->table->clear();
    // The view is updated even if the table was already empty; remove() and removeRange() update
    // only when the table reports a change.
    internalUpdate(ChartObject::UpdateView);
}

void ChartSeries2D::remove(int index)
{
    if (orv_d()->table->removeAt(index))
        internalUpdate(ChartObject::UpdateView);
}

void ChartSeries2D::removeRange(int index, int n)
{
    if (orv_d()->table->removeRange(index, n))
        internalUpdate(ChartObject::UpdateView);
}

void ChartSeries2D::reserve(int size)
{
    orv_d()->table->reserve(size);
}

QString ChartSeries2D::name() const
{
    return orv_d()->table->name();
}

void ChartSeries2D::setName(const QString &name)
{
    orv_d()->table->setName(name);
}

QString ChartSeries2D::legendText() const
{
    return orv_d()->table->legendText();
}

void ChartSeries2D::setLegendText(const QString &legendText)
{
    orv_d()->table->setLegendText(legendText);
}

QString ChartSeries2D::pointLegendFormat() const
{
    return orv_d()->table->pointLegendFormat();
}

void ChartSeries2D::setPointLegendFormat(const QString &strFormat)
{
    orv_d()->table->setPointLegendFormat(strFormat);
}

bool ChartSeries2D::isSecondaryAxisX() const
{
    return orv_d()->secondaryAxisX;
}

void ChartSeries2D::setSecondaryAxisX(bool secondaryAxis)
{
    orv_d()->secondaryAxisX = secondaryAxis;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries2D::isSecondaryAxisY() const
{
    return orv_d()->secondaryAxisY;
}

void ChartSeries2D::setSecondaryAxisY(bool secondaryAxis)
{
    orv_d()->secondaryAxisY = secondaryAxis;
    internalUpdate(ChartObject::UpdateView);
}

ChartSeries2D::ScaleType ChartSeries2D::xScaleType() const
{
    return orv_d()->xScaleType;
}

void ChartSeries2D::setXScaleType(ScaleType scaleType)
{
    if (orv_d()->xScaleType == scaleType)
        return;
    // The order matters: the new type is stored first, then the table's points are read again with
    // it, then a bound model's points are rebuilt, and the view is updated last, when the values
    // fit the scale.
    orv_d()->xScaleType = scaleType;
    // Points given in code are read again from what the application gave,
    // as a bound model's cells are.
    ChartDataTablePrivate *table = orv_d()->table;
    for (int i = 0; i < table->count(); ++i) {
        if (ChartDataPoint *point = table->at(i))
            ChartDataTablePrivate::rereadArgument(*point, scaleType);
    }
    rereadModel();
    internalUpdate(ChartObject::UpdateView);
}

ChartSeries2D::ScaleType ChartSeries2D::yScaleType() const
{
    return orv_d()->yScaleType;
}

void ChartSeries2D::setYScaleType(ScaleType scaleType)
{
    if (orv_d()->yScaleType == scaleType)
        return;
    orv_d()->yScaleType = scaleType;
    // Only a bound model's values are read again here. Unlike the arguments in setXScaleType(), y
    // values added in code keep the numbers they have.
    rereadModel();
    internalUpdate(ChartObject::UpdateView);
}

// Looks for a controller, under any object name, among the direct children of the series. Without
// one nothing happens, so the callers need not know whether a model is bound.
void ChartSeries2D::rereadModel()
{
    // A bound model's cells read differently on another scale (a text as a
    // date, a category or a number).
    if (auto *controller = findChild<ChartModelController *>(QString(), Qt::FindDirectChildrenOnly))
        ChartModelControllerPrivate::get(controller)->rebuildPoints();
}

double ChartSeries2DPrivate::defaultArgumentUnit() const
{
    if (xScaleType != ChartSeries2D::ScaleDateTime)
        return 1.0;
    const double spacing = ChartHighLowSeriesItem::smallestSpacing(table);
    // Arguments at 0, 3600000 and 10800000 ms have a smallest spacing of 3600000, one hour, and
    // that is returned. A spacing that is not positive, or is NaN, falls back to one day, 86400000
    // ms.
    return spacing > 0.0 ? spacing : 24.0 * 60 * 60 * 1000;
}
