#ifndef GRIDDRAGDROP_H
#define GRIDDRAGDROP_H

#include "orvanegrid_global.h"

#include <QtCore/QByteArray>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QModelIndex>

class QAbstractItemModel;
class QMimeData;

// The internal index list: row, column and internal id of each dragged index
// of the grid's own model. The grid adds it to a drag's data only while it
// asks its own model about a drag that started in the same grid; a drop from
// anywhere else never carries it to the model.
ORVANE_GRID_EXPORT extern const QLatin1String orvaneIndexListMimeType;

ORVANE_GRID_EXPORT QByteArray orv_indexListToData(const QAbstractItemModel *model,
                                                  const QList<QModelIndex> &indexes);
// Indexes of the model with the rows, columns and internal ids read; a
// trailing incomplete record is dropped. The values are not checked against
// the model: use it only for data this grid made.
ORVANE_GRID_EXPORT QList<QModelIndex> orv_dataToIndexList(const QAbstractItemModel *model,
                                                          const QByteArray &data);
// One column-0 index per distinct row, in no particular order.
ORVANE_GRID_EXPORT QList<QModelIndex> orv_getRowsFromIndexList(const QList<QModelIndex> &indexes);

// The header texts of the model columns of the grid's item list, which the
// grid adds to the data it copies or drags.
ORVANE_GRID_EXPORT extern const QLatin1String orvaneModelColumnsMimeType;
// The leftmost model column of the grid's item list in data whose every
// column is a column of the model with the same header text; -1 otherwise.
ORVANE_GRID_EXPORT int orv_sameModelColumnsAt(const QAbstractItemModel *model, const QMimeData *data);

#endif // GRIDDRAGDROP_H
