/*
 * Tracks the persistent rows registered with a controller and corrects their model indexes when
 * rows are inserted, removed or moved, when columns go, or when indexes are saved and restored. It
 * holds plain pointers and does not own the rows, so a row must be removed before it dies. A move
 * takes two calls: beginMove() marks the rows of the block, endMove() places them and shifts the
 * rest. Saving and restoring work as a similar pair. Most corrections also reset the cached grid
 * row index, which the row then looks up again on demand.
 */
#include "gridpersistentrowset_p.h"

#include "gridpersistentrow.h"

#include <QtCore/QAbstractItemModel>

#include <limits>
#include <utility>

namespace {

// The index of a row computed by row arithmetic; none when the signal that
// asked for it was malformed and the row is out of range.
QModelIndex shiftedIndex(const QAbstractItemModel *model, qint64 row, int column,
                         const QModelIndex &parent)
{
    if (row < 0 || row > std::numeric_limits<int>::max())
        return QModelIndex();
    return model->index(int(row), column, parent);
}

} // namespace

GridPersistentRowSet::GridPersistentRowSet() = default;

GridPersistentRowSet::~GridPersistentRowSet() = default;

void GridPersistentRowSet::insert(GridPersistentRow *row)
{
    m_persistentRows.insert(row);
}

void GridPersistentRowSet::remove(GridPersistentRow *row)
{
    // A row has to leave all three containers, or endMove() or restoreIndexes() would later write
    // through a dangling pointer.
    m_persistentRows.remove(row);
    m_movingRows.remove(row);
    m_savedIndexes.remove(row);
}

const QSet<GridPersistentRow *> &GridPersistentRowSet::rows() const
{
    return m_persistentRows;
}

void GridPersistentRowSet::resetRowIndexes()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->m_rowIndex = -1;
}

void GridPersistentRowSet::updatePersistentRows(const QAbstractItemModel *model, bool inserted,
                                                const QModelIndex &parent, int first, int last)
{
    // The range includes both ends. The 64-bit type keeps the arithmetic from overflowing before
    // shiftedIndex() checks the result.
    const qint64 count = qint64(last) - first + 1;
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        // Rows of a block on the move are skipped, since endMove() works out their place from
        // their old row number.
        if (!row->m_index.isValid() || m_movingRows.contains(row))
            continue;
        const int r = row->m_index.row();
        // Only the lower bound is tested, so rows inside a removed range must have been cleared
        // before. With the range 2 to 4, row 7 becomes 4 on removal and 10 on insertion.
        if (r < first || row->m_index.parent() != parent)
            continue;
        row->m_index = shiftedIndex(model, inserted ? r + count : r - count,
                                    row->m_index.column(), parent);
        row->m_rowIndex = -1;
    }
}

void GridPersistentRowSet::removePersistentRows(const QModelIndex &parent, int first, int last)
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        // The walk up the parents also catches rows nested below a removed one: removing top-level
        // rows 1 to 2 clears a reference to any descendant of row 2.
        for (QModelIndex a = row->m_index; a.isValid(); a = a.parent()) {
            if (a.row() >= first && a.row() <= last && a.parent() == parent) {
                row->clear();
                break;
            }
        }
    }
}

void GridPersistentRowSet::keepRowsOfRemovedColumns(const QAbstractItemModel *model, const QModelIndex &parent,
                                                    int first, int last)
{
    if (!model || first > last)
        return;
    const int columns = model->columnCount(parent);
    // Picks the column right after the removed range, else column 0, else none. Of four columns,
    // removing 0 to 1 picks 2, and removing 2 to 3 picks 0. The numbers are those from before the
    // removal, so this has to run while the columns still exist.
    const int kept = last + 1 < columns ? last + 1 : first > 0 ? 0 : -1;
    if (kept < 0)
        return;
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        const QModelIndex index = row->m_index;
        if (!index.isValid() || index.column() < first || index.column() > last || index.parent() != parent)
            continue;
        row->m_index = model->index(index.row(), kept, parent);
    }
}

// The rows lose their position but stay registered, whereas clearPersistRows() ends the
// registration.
void GridPersistentRowSet::resetPersistRows()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->clear();
}

void GridPersistentRowSet::clearPersistRows()
{
    // Without a controller pointer, the rows do not try to unregister when they are destroyed
    // later.
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->m_controller = nullptr;
    m_persistentRows.clear();
    m_movingRows.clear();
    m_savedIndexes.clear();
}

void GridPersistentRowSet::saveIndexes()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        // Rows without a valid index are not saved, so restoreIndexes() leaves them alone.
        if (row->m_index.isValid())
            m_savedIndexes.insert(row, QPersistentModelIndex(row->m_index));
    }
}

void GridPersistentRowSet::restoreIndexes()
{
    for (auto it = m_savedIndexes.cbegin(); it != m_savedIndexes.cend(); ++it) {
        it.key()->m_index = it.value();
        it.key()->m_rowIndex = -1;
    }
    m_savedIndexes.clear();
}

void GridPersistentRowSet::forgetSavedIndexes()
{
    m_savedIndexes.clear();
}

void GridPersistentRowSet::beginMove(const QModelIndex &sourceParent, int sourceStart,
                                     int sourceEnd)
{
    m_movingRows.clear();
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        const QModelIndex &index = row->m_index;
        // Only rows directly in the block are marked; their descendants have another parent and
        // are not touched by the move.
        if (index.isValid() && index.row() >= sourceStart && index.row() <= sourceEnd
            && index.parent() == sourceParent)
            m_movingRows.insert(row);
    }
}

void GridPersistentRowSet::endMove(const QAbstractItemModel *model,
                                   const QModelIndex &sourceParent, int sourceStart,
                                   int sourceEnd, const QModelIndex &destinationParent,
                                   int destinationRow)
{
    const qint64 count = qint64(sourceEnd) - sourceStart + 1;
    // An empty or reversed range shifts nothing, but the marks are still dropped below.
    if (count > 0 && count <= std::numeric_limits<int>::max()) {
        const bool downWithin = destinationParent == sourceParent && destinationRow > sourceEnd;
        // Seen from the rows that stay, the moved block leaves at its source and
        // arrives where it ends up once it has left.
        const int arrival = int(downWithin ? destinationRow - count : destinationRow);
        // The removal must come first, because arrival is counted with the block already gone.
        // Moving rows 2 to 3 before row 6 of the same parent gives arrival 4: row 5 drops to 3 and
        // stays there, while row 6 drops to 4 and returns to 6.
        updatePersistentRows(model, false, sourceParent, sourceStart, sourceEnd);
        updatePersistentRows(model, true, destinationParent, arrival, int(arrival + count - 1));
        for (GridPersistentRow *row : std::as_const(m_movingRows)) {
            // In the same example, row 2 goes to 2 + 6 - 2 - 2 = 4 and row 3 to 5. The count is
            // subtracted only when moving down within one parent, where the block's own departure
            // pulls the destination up.
            const qint64 newRow = qint64(row->m_index.row()) + destinationRow - sourceStart
                                  - (downWithin ? count : 0);
            row->m_index = shiftedIndex(model, newRow, row->m_index.column(), destinationParent);
            row->m_rowIndex = -1;
        }
    }
    m_movingRows.clear();
}

void GridPersistentRowSet::forgetMove()
{
    // Drops the marks without changing an index, so later shifts no longer skip these rows.
    m_movingRows.clear();
}
