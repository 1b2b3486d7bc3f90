/*
 * Holds the model rows pinned to either end of a record list and answers which end an index
 * belongs to. The owned list of persistent rows is the source, and two hashes, by index and by
 * node, are derived from it. Changes set a dirty flag, and update() rebuilds both hashes when the
 * next position query comes. Changing a pin also takes the row's record out of the record list and
 * puts it back.
 */
#include "gridrecordspinnedrowsrule_p.h"

GridPersistentPinnedRow::GridPersistentPinnedRow(GridModelController *controller,
                                                 const QModelIndex &index,
                                                 Orvane::ItemPosition position)
    : GridPersistentRow(controller, index)
    , m_position(position)
{
}

GridPersistentPinnedRow::~GridPersistentPinnedRow() = default;

Orvane::ItemPosition GridPersistentPinnedRow::position() const
{
    return m_position;
}

GridRecordsPinnedRowsRule::GridRecordsPinnedRowsRule(GridModelRecords *records)
    : countAtBeginning(0)
    , countAtEnd(0)
    , m_records(records)
    , m_dirty(false)
{
}

GridRecordsPinnedRowsRule::~GridRecordsPinnedRowsRule()
{
    qDeleteAll(m_pinnedRows);
}

void GridRecordsPinnedRowsRule::update()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_positions.clear();
    m_nodePositions.clear();
    // No step forward after a removal, because the next row slides into slot i: with A, B, C and B
    // gone, i stays 1 and then reads C.
    for (int i = 0; i < m_pinnedRows.size();) {
        GridPersistentPinnedRow *row = m_pinnedRows.at(i);
        if (row->isValid() && row->position() != Orvane::NoPosition) {
            const QModelIndex index = row->modelIndex();
            m_positions.insert(index, row->position() == Orvane::AtBeginning);
            if (const GridModelRecords::Node *node = m_records->nodeOf(index))
                m_nodePositions.insert(node, int(row->position()));
            ++i;
        } else {
            m_pinnedRows.removeAt(i);
            delete row;
        }
    }
}

Orvane::ItemPosition GridRecordsPinnedRowsRule::positionOf(const QModelIndex &index)
{
    update();
    if (m_positions.isEmpty())
        return Orvane::NoPosition;
    // The nearest pinned ancestor decides, so children share its position. The hash compares whole
    // indexes, column included.
    for (QModelIndex i = index; i.isValid() && i != m_records->root(); i = i.parent()) {
        const auto it = m_positions.constFind(i);
        if (it != m_positions.constEnd())
            return it.value() ? Orvane::AtBeginning : Orvane::AtEnd;
    }
    return Orvane::NoPosition;
}

void GridRecordsPinnedRowsRule::setPinnedPosition(const QModelIndex &index,
                                                  Orvane::ItemPosition position)
{
    if (!index.isValid() || m_records->hasChildren(index) || positionOf(index) == position)
        return;
    for (int i = 0; i < m_pinnedRows.size(); ++i) {
        if (m_pinnedRows.at(i)->modelIndex() == index) {
            delete m_pinnedRows.takeAt(i);
            break;
        }
    }
    if (position != Orvane::NoPosition)
        m_pinnedRows.append(new GridPersistentPinnedRow(m_records->controller(), index, position));
    const QModelIndex parent = index.parent();
    // The order matters: the hashes still give the old position while the record is removed, and
    // the flag set in between makes queries during the insertion see the new one.
    m_records->removeRecords(parent, index.row(), index.row());
    m_dirty = true;
    m_records->insertRecords(parent, index.row(), index.row());
}

void GridRecordsPinnedRowsRule::clear()
{
    qDeleteAll(m_pinnedRows);
    m_pinnedRows.clear();
    m_positions.clear();
    m_nodePositions.clear();
    // Empty hashes already match the empty list, so no rebuild is due.
    m_dirty = false;
}

void GridRecordsPinnedRowsRule::markDirty()
{
    m_dirty = true;
}

bool GridRecordsPinnedRowsRule::isEmpty()
{
    update();
    return m_positions.isEmpty();
}

// Reads the hash as it stands; being const it cannot refresh, so update() has to run first.
int GridRecordsPinnedRowsRule::nodePosition(const GridModelRecords::Node *node) const
{
    return m_nodePositions.value(node, 0);
}

QList<QModelIndex> GridRecordsPinnedRowsRule::pinnedIndexes() const
{
    QList<QModelIndex> result;
    for (const GridPersistentPinnedRow *row : m_pinnedRows) {
        if (row->isValid())
            result.append(row->modelIndex());
    }
    return result;
}
