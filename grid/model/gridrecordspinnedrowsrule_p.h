#ifndef GRIDRECORDSPINNEDROWSRULE_P_H
#define GRIDRECORDSPINNEDROWSRULE_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"
#include "orvanegridnamespace.h"
#include "gridmodelrecords_p.h"
#include "gridpersistentrow.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QModelIndex>

// A persistent row that is pinned at the beginning or at the end of the grid.
class ORVANE_GRID_AUTOTEST_EXPORT GridPersistentPinnedRow : public GridPersistentRow
{
public:
    GridPersistentPinnedRow(GridModelController *controller, const QModelIndex &index,
                            Orvane::ItemPosition position);
    ~GridPersistentPinnedRow() override;

    Orvane::ItemPosition position() const;

private:
    Orvane::ItemPosition m_position;
};

// The pinned model rows of a record list and the position of any index.
class ORVANE_GRID_AUTOTEST_EXPORT GridRecordsPinnedRowsRule
{
public:
    explicit GridRecordsPinnedRowsRule(GridModelRecords *records);
    virtual ~GridRecordsPinnedRowsRule();

    // Rebuilds the lookups when marked dirty; drops pinned rows whose model row is gone.
    void update();
    Orvane::ItemPosition positionOf(const QModelIndex &index);
    void setPinnedPosition(const QModelIndex &index, Orvane::ItemPosition position);
    void clear();
    void markDirty();
    // No row is pinned (after update()).
    bool isEmpty();
    // The node's own pinned position, 0 when the node itself is not pinned.
    int nodePosition(const GridModelRecords::Node *node) const;
    QList<QModelIndex> pinnedIndexes() const;

    int countAtBeginning;
    int countAtEnd;

private:
    Q_DISABLE_COPY(GridRecordsPinnedRowsRule)

    GridModelRecords *m_records;
    QList<GridPersistentPinnedRow *> m_pinnedRows;
    QHash<QModelIndex, bool> m_positions;
    QHash<const GridModelRecords::Node *, int> m_nodePositions;
    bool m_dirty;
};

#endif // GRIDRECORDSPINNEDROWSRULE_P_H
