#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"
#include "chartseries2d.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>

#include <cmath>
#include <limits>
#include <vector>

double ChartModelControllerPrivate::isoDateValue(const QString &text)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // "yyyy-MM-dd" first: anything shorter, or not starting so, is no date.
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return none;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? double(date.startOfDay().toMSecsSinceEpoch()) : none;
    }
    const QChar separator = text.at(10);
    if (separator != QLatin1Char('T') && separator != QLatin1Char(' '))
        return none;
    // SQLite writes a space where ISO 8601 has the "T".
    QString iso = text;
    iso[10] = QLatin1Char('T');
    const QDateTime stamp = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return stamp.isValid() ? double(stamp.toMSecsSinceEpoch()) : none;
}

double ChartModelControllerPrivate::scaledValue(const QVariant &v, int scaleType, QString *category)
{
    if (isEmptyValue(v))
        return std::numeric_limits<double>::quiet_NaN();
    const int type = v.metaType().id();
    if (type == QMetaType::QDate)
        return double(v.toDate().startOfDay().toMSecsSinceEpoch());
    if (type == QMetaType::QDateTime)
        return double(v.toDateTime().toMSecsSinceEpoch());
    if (type == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(v.constData());
        if (scaleType == ChartSeries2D::ScaleDateTime) {
            const double date = isoDateValue(text);
            if (!std::isnan(date))
                return date;
        } else if (scaleType == ChartSeries2D::ScaleQualitative && category) {
            *category = text;
        }
    }
    return v.toReal();
}

int ChartModelControllerPrivate::argumentScaleType() const
{
    const auto *s2d = qobject_cast<const ChartSeries2D *>(series);
    return s2d ? s2d->xScaleType() : ChartSeries2D::ScaleNumerical;
}

int ChartModelControllerPrivate::valueScaleType() const
{
    const auto *s2d = qobject_cast<const ChartSeries2D *>(series);
    return s2d ? s2d->yScaleType() : ChartSeries2D::ScaleNumerical;
}

double ChartModelControllerPrivate::argumentValue(const QModelIndex &index, QString *category) const
{
    if (!model)
        return 0.0;
    return scaledValue(model->data(index, Qt::DisplayRole), argumentScaleType(), category);
}

void Chart2DModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                     const QModelIndex &yIndex)
{
    ChartDataTablePrivate *t = table();
    if (!t)
        return;
    QString category;
    const double x = modelValue(xIndex, argumentScaleType(), &category);
    if (t->insertPoint(pointIndex, ChartDataPoint(x, modelValue(yIndex, valueScaleType()))) && !category.isNull())
        t->at(pointIndex)->setAxisLabelX(category);
}

void Chart2DModelControllerPrivate::insertModelPoints(int pointIndex, int count)
{
    ChartDataTablePrivate *t = table();
    if (!t || count <= 0)
        return;
    const Cells c = cells();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    std::vector<double> xs, ys;
    // The points whose argument is a category text, with that text.
    std::vector<std::pair<int, QString>> categories;
    xs.reserve(size_t(count));
    ys.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QModelIndex xi = cellIndex(c, pointIndex + i, true);
        const QModelIndex yi = cellIndex(c, pointIndex + i, false);
        if (!xi.isValid() || !yi.isValid())
            break;
        QString category;
        xs.push_back(modelValue(xi, xScale, &category));
        ys.push_back(modelValue(yi, yScale));
        if (!category.isNull())
            categories.emplace_back(i, category);
    }
    if (!t->insertValues(pointIndex, xs.data(), ys.data(), int(xs.size())))
        return;
    for (const auto &entry : categories)
        t->at(pointIndex + entry.first)->setAxisLabelX(entry.second);
}

void Chart2DModelControllerPrivate::rebuildPoints()
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    t->clear();
    const qint64 n = pointCount();
    const Cells c = cells();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    for (int i = 0;; ++i) {
        const QModelIndex xi = cellIndex(c, i, true);
        const QModelIndex yi = cellIndex(c, i, false);
        if (!xi.isValid() && !yi.isValid())
            break;
        QString category;
        const double x = xi.isValid() ? modelValue(xi, xScale, &category) : double(i);
        const double y = yi.isValid() ? modelValue(yi, yScale) : double(i);
        if (category.isNull())
            t->appendValues(x, y);
        else
            t->appendXY(x, y, QString(), QColor())->setAxisLabelX(category);
        if (n != -1 && !(i + 1 < n))
            break;
    }
    series->internalUpdate(ChartObject::UpdateView);
}

void Chart2DModelControllerPrivate::updatePoints(const QModelIndex &topLeft,
                                                 const QModelIndex &bottomRight)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const qint64 b = firstIndex();
    const qint64 n = pointCount();
    const int xScale = argumentScaleType();
    const int yScale = valueScaleType();
    bool changed = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex cell = (row == topLeft.row() && column == topLeft.column())
                ? topLeft
                : topLeft.sibling(row, column);
            if (!isXIndex(cell) && !isYIndex(cell))
                continue;
            const qint64 m = orientation == Qt::Vertical ? row : column;
            if (m < b || (n != -1 && m >= b + n))
                continue;
            const qint64 p = m - b;
            const QModelIndex xi = xIndex(int(p));
            const QModelIndex yi = yIndex(int(p));
            ChartDataPoint *point = t->at(int(p));
            if ((!xi.isValid() && !yi.isValid()) || !point)
                continue;
            // A missing X or Y cell stands for the point's position, as when
            // the points are read.
            QString category;
            point->setValueX(xi.isValid() ? modelValue(xi, xScale, &category) : double(p));
            point->setValueY(yi.isValid() ? modelValue(yi, yScale) : double(p));
            point->setAxisLabelX(category.isNull() ? QString::number(point->valueX(), 'g', 6) : category);
            changed = true;
        }
    }
    if (changed)
        series->internalUpdate(ChartObject::UpdateView);
}
