#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>

#include <limits>
#include <vector>

double Chart2DModelControllerPrivate::variantValue(const QVariant &v)
{
    if (isEmptyValue(v))
        return std::numeric_limits<double>::quiet_NaN();
    if (v.metaType().id() == QMetaType::QDate)
        return double(v.toDate().startOfDay().toMSecsSinceEpoch());
    if (v.metaType().id() == QMetaType::QDateTime)
        return double(v.toDateTime().toMSecsSinceEpoch());
    return v.toReal();
}

void Chart2DModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                     const QModelIndex &yIndex)
{
    if (ChartDataTablePrivate *t = table())
        t->insertPoint(pointIndex, ChartDataPoint(modelValue(xIndex), modelValue(yIndex)));
}

void Chart2DModelControllerPrivate::insertModelPoints(int pointIndex, int count)
{
    ChartDataTablePrivate *t = table();
    if (!t || count <= 0)
        return;
    const Cells c = cells();
    std::vector<double> xs, ys;
    xs.reserve(size_t(count));
    ys.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QModelIndex xi = cellIndex(c, pointIndex + i, true);
        const QModelIndex yi = cellIndex(c, pointIndex + i, false);
        if (!xi.isValid() || !yi.isValid())
            break;
        xs.push_back(modelValue(xi));
        ys.push_back(modelValue(yi));
    }
    t->insertValues(pointIndex, xs.data(), ys.data(), int(xs.size()));
}

void Chart2DModelControllerPrivate::rebuildPoints()
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    t->clear();
    const qint64 n = pointCount();
    const Cells c = cells();
    for (int i = 0;; ++i) {
        const QModelIndex xi = cellIndex(c, i, true);
        const QModelIndex yi = cellIndex(c, i, false);
        if (!xi.isValid() && !yi.isValid())
            break;
        const double x = xi.isValid() ? modelValue(xi) : double(i);
        const double y = yi.isValid() ? modelValue(yi) : double(i);
        t->appendValues(x, y);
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
            point->setValueX(xi.isValid() ? modelValue(xi) : double(p));
            point->setValueY(yi.isValid() ? modelValue(yi) : double(p));
            point->setAxisLabelX(QString::number(point->valueX(), 'g', 6));
            changed = true;
        }
    }
    if (changed)
        series->internalUpdate(ChartObject::UpdateView);
}
