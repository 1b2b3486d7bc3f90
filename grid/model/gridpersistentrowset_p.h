#ifndef GRIDPERSISTENTROWSET_P_H
#define GRIDPERSISTENTROWSET_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QSet>

class GridPersistentRow;
class QAbstractItemModel;

// Every persistent row registered with a controller. Their indexes are
// persistent: the model moves them through announced changes; row arithmetic
// here covers the changes it did not announce.
class ORVANE_GRID_AUTOTEST_EXPORT GridPersistentRowSet
{
public:
    GridPersistentRowSet();
    ~GridPersistentRowSet();

    void insert(GridPersistentRow *row);
    void remove(GridPersistentRow *row);
    const QSet<GridPersistentRow *> &rows() const;

    // Forgets every cached grid row index.
    void resetRowIndexes();
    // Shifts the rows below parent at or after first, after the model inserted
    // or removed rows first..last; rows being moved are left alone.
    void updatePersistentRows(const QAbstractItemModel *model, bool inserted,
                              const QModelIndex &parent, int first, int last);
    // Before the model removes rows: resets the rows on them or below them.
    void removePersistentRows(const QModelIndex &parent, int first, int last);
    // Before the model removes the columns first..last below parent: rows held
    // by an index in one of them move to a column that stays, so that they
    // outlive the removal.
    void keepRowsOfRemovedColumns(const QAbstractItemModel *model, const QModelIndex &parent, int first, int last);
    void resetPersistRows();
    // The controller is going: no row may call it back.
    void clearPersistRows();
    void saveIndexes();
    void restoreIndexes();
    void forgetSavedIndexes();

    // A move of rows sourceStart..sourceEnd below sourceParent.
    void beginMove(const QModelIndex &sourceParent, int sourceStart, int sourceEnd);
    void endMove(const QAbstractItemModel *model, const QModelIndex &sourceParent,
                 int sourceStart, int sourceEnd, const QModelIndex &destinationParent,
                 int destinationRow);
    void forgetMove();

private:
    Q_DISABLE_COPY(GridPersistentRowSet)

    QSet<GridPersistentRow *> m_persistentRows;
    QSet<GridPersistentRow *> m_movingRows;
    QHash<GridPersistentRow *, QPersistentModelIndex> m_savedIndexes;
};

#endif // GRIDPERSISTENTROWSET_P_H
