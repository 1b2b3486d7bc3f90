/*
 * Keeps a series' point table in step with the model when one point is built from several cells.
 * Rebuilding, inserting and updating all get their points from makePoint(), which subclasses
 * supply, so a point is read the same way on each path. Rebuilds and updates ask for one view
 * update after their loop; insertModelPoint() makes no such request itself.
 */
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"

#include <QtCore/QAbstractItemModel>

QModelIndex ChartRecordModelControllerPrivate::cellAfter(const QModelIndex &cell, int k) const
{
    if (!cell.isValid())
        return QModelIndex();
    // From a Y cell at row 4, column 2, k = 1 gives row 4, column 3 for vertical points and row 5,
    // column 2 for horizontal ones.
    return orientation == Qt::Vertical ? cell.sibling(cell.row(), cell.column() + k)
                                       : cell.sibling(cell.row() + k, cell.column());
}

double ChartRecordModelControllerPrivate::number(const QModelIndex &index) const
{
    // Text that is no number, and missing cells, count as 0; an empty cell
    // leaves its value out.
    return index.isValid() ? modelNumber(index) : 0.0;
}

void ChartRecordModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                         const QModelIndex &yIndex)
{
    if (ChartDataTablePrivate *t = table())
        t->insertCopy(pointIndex, makePoint(pointIndex, xIndex, yIndex));
}

void ChartRecordModelControllerPrivate::rebuildPoints()
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    t->clear();
    const qint64 n = pointCount();
    const Cells c = cells();
    for (int i = 0; n == -1 || i < n; ++i) {
        const QModelIndex xi = cellIndex(c, i, true);
        const QModelIndex yi = cellIndex(c, i, false);
        // With n == -1 this is the loop's only exit.
        if (!xi.isValid() || !yi.isValid())
            break;
        t->insertCopy(t->count(), makePoint(i, xi, yi));
    }
    series->internalUpdate(ChartObject::UpdateView);
}

void ChartRecordModelControllerPrivate::updatePoints(const QModelIndex &topLeft,
                                                     const QModelIndex &bottomRight)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const qint64 b = firstIndex();
    const qint64 n = pointCount();
    const bool vertical = orientation == Qt::Vertical;
    // Only the position along the points counts: makePoint() may read cells besides X and Y, so a
    // change in any of them must refresh the point.
    const qint64 first = vertical ? topLeft.row() : topLeft.column();
    const qint64 last = vertical ? bottomRight.row() : bottomRight.column();
    bool changed = false;
    // With b = 2 and n = 3, a change over rows 0 to 10 refreshes points 0 to 2 and stops at row 5.
    for (qint64 m = qMax(first, b); m <= last; ++m) {
        if (n != -1 && m >= b + n)
            break;
        const qint64 p = m - b;
        if (p >= t->count())
            break;
        const QModelIndex xi = xIndex(int(p));
        const QModelIndex yi = yIndex(int(p));
        if (!xi.isValid() || !yi.isValid())
            continue;
        t->replacePoint(int(p), makePoint(int(p), xi, yi));
        changed = true;
    }
    if (changed)
        series->internalUpdate(ChartObject::UpdateView);
}
