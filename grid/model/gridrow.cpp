/*
 * Describes one grid row by its index, type and group, and works out its record, model index or
 * group facts on request. initialize() fills a row and stores two stamps of the controller;
 * isValid() compares the first, liveGroup() both. Group queries go through liveGroup() and fall
 * back to neutral answers once the groups have changed. record() maps the grid row to a record and
 * modelIndex() builds on it, while pinning and expanding are passed on to the controller.
 */
#include "gridrow.h"

#include "gridcell.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelrecordsabstract_p.h"
#include "gridrecordspinnedrowsrule_p.h"

#include <functional>

GridRow::GridRow()
    : m_controller(nullptr)
    , m_type(DataRow)
    , m_rowIndex(-1)
    , m_group(nullptr)
    , m_stamp(0)
    , m_groupsStamp(0)
{
}

GridModelController *GridRow::controller() const
{
    return m_controller;
}

GridRow::Type GridRow::type() const
{
    return m_type;
}

int GridRow::rowIndex() const
{
    return m_rowIndex;
}

GridModelGroup *GridRow::modelGroup() const
{
    return liveGroup();
}

bool GridRow::isValid() const
{
    // A row made before the model's structure changed may cache an index into
    // freed items, and its group may be gone with a reset.
    return m_controller != nullptr && m_stamp == m_controller->m_rowsStamp;
}

void GridRow::initialize(GridModelController *controller, GridRow::Type type,
                         GridModelGroup *group, int rowIndex)
{
    m_controller = controller;
    m_type = type;
    m_group = group;
    m_rowIndex = rowIndex;
    m_stamp = controller ? controller->m_rowsStamp : 0;
    m_groupsStamp = controller ? controller->m_groupsGeneration : 0;
    // A row object can be filled again, and an index left from its former place would be taken for
    // the new one.
    m_cachedIndex = QModelIndex();
    m_cachedParent = QModelIndex();
}

int GridRow::record() const
{
    if (!m_controller)
        return -1;
    if (m_group) {
        // Grouped otherwise since the row was made: the record now at its place.
        const GridModelGroup *group = liveGroup();
        // Without a live group the stored group must not be read, so the controller maps the bare
        // grid row index instead.
        if (!group)
            return m_controller->recordOfGridRow(m_rowIndex);
        if (m_type == GroupRow)
            return group->firstRecord;
        // The group's own row comes first, hence the - 1: with the group at grid row 10 and
        // firstRecord 25, grid row 13 is record 25 + (13 - 10 - 1) = 27.
        return group->firstRecord + (m_rowIndex - group->rowIndex - 1);
    }
    const int atEnd = m_controller->getPinnedGridRowAtEndCount();
    const int gridRows = m_controller->m_gridRowCount;
    if (atEnd == 0 || m_rowIndex < gridRows - atEnd)
        return m_rowIndex;
    // Rows pinned at the end are counted back from the last record: with 10 grid rows, 2 of them
    // at the end, and 50 records, grid row 8 is record 50 + 8 - 10 = 48.
    return m_controller->m_records->count() + m_rowIndex - gridRows;
}

QModelIndex GridRow::modelIndex(int column) const
{
    // A model in its destructor answers nothing: its views are told while it goes.
    if (!m_controller || m_controller->m_modelBeingDestroyed)
        return QModelIndex();
    // A stale row never reads its cached index, which may point into freed
    // items: it answers the model's row now at its place.
    if (!isValid()) {
        const int rec = record();
        return rec < 0 ? QModelIndex() : m_controller->m_records->modelIndex(rec, column);
    }
    if (!m_cachedIndex.isValid()) {
        const int rec = record();
        if (rec < 0)
            return QModelIndex();
        // Only column 0 and its parent are cached; the other columns are derived from them without
        // another record look-up. An invalid result is tried again on the next call.
        m_cachedIndex = m_controller->m_records->modelIndex(rec, 0);
        if (!m_cachedIndex.isValid())
            return QModelIndex();
        m_cachedParent = m_cachedIndex.parent();
    }
    if (column == 0)
        return m_cachedIndex;
    // Other columns go through the model's public index() with the parent, and
    // only for columns the model has.
    const QAbstractItemModel *model = m_cachedIndex.model();
    if (column < 0 || column >= model->columnCount(m_cachedParent))
        return QModelIndex();
    return model->index(m_cachedIndex.row(), column, m_cachedParent);
}

GridCell GridRow::cell(int index) const
{
    return GridCell(*this, index);
}

int GridRow::depth() const
{
    const GridModelGroup *group = liveGroup();
    return group ? group->depth : -1;
}

int GridRow::groupColumn() const
{
    const GridModelGroup *group = liveGroup();
    if (!group || !group->dataBinding)
        return -1;
    return group->dataBinding->column();
}

GridModelGroup *GridRow::liveGroup() const
{
    // isValid() has to come before the generation test, because it also rules out a null
    // controller.
    if (!m_group || !isValid() || m_groupsStamp != m_controller->m_groupsGeneration)
        return nullptr;
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    if (groups.isEmpty())
        return nullptr;
    // The list may have been copied away from under the pointer without a
    // regrouping (a copy shared it, then it was written to).
    const std::less_equal<const GridModelGroup *> notAfter;
    // std::less_equal orders pointers into different arrays, for which the built-in operator
    // promises nothing. The upper bound is the last element's address, which is why an empty list
    // returns earlier.
    if (!notAfter(groups.constData(), m_group) || !notAfter(m_group, groups.constData() + groups.size() - 1))
        return nullptr;
    return m_group;
}

// Uses m_controller unchecked: both callers hold a live group, which implies a controller. A list
// index outside the groups, such as -1, gives an empty row.
GridRow GridRow::groupRowAt(int listIndex) const
{
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    if (listIndex < 0 || listIndex >= groups.size())
        return GridRow();
    return m_controller->getGridRow(groups.at(listIndex).rowIndex);
}

GridRow GridRow::groupRow() const
{
    const GridModelGroup *group = liveGroup();
    return group ? groupRowAt(group->listIndex) : GridRow();
}

GridRow GridRow::parentGroupRow() const
{
    const GridModelGroup *group = liveGroup();
    return group ? groupRowAt(group->parentListIndex) : GridRow();
}

QVariant GridRow::groupValue() const
{
    const GridModelGroup *group = liveGroup();
    if (!group || !group->dataBinding)
        return QVariant();
    QVariant value;
    // The group does not store its value; the binding reads it at the group's first record.
    group->dataBinding->getValue(m_controller->m_records->modelIndex(group->firstRecord, 0), Qt::DisplayRole,
                                 value);
    return value;
}

bool GridRow::isGroupExpanded() const
{
    const GridModelGroup *group = liveGroup();
    return group ? group->expanded : true;
}

bool GridRow::setGroupExpanded(bool expanded)
{
    GridModelGroup *group = liveGroup();
    if (!group || group->expanded == expanded)
        return false;
    if (expanded)
        m_controller->expandGroup(group, false);
    else
        m_controller->collapseGroup(group, false);
    // True tells that a differing state was handed to the controller; the group is not read again
    // afterwards.
    return true;
}

bool GridRow::last() const
{
    const GridModelGroup *group = liveGroup();
    if (!group)
        return false;
    if (m_type == GroupRow)
        return group->last;
    // The last data row lies as far below the group row as the group has records: with the group
    // at grid row 10 and records 25 to 27, that is 10 + 1 + 27 - 25 = 13.
    return m_rowIndex == group->rowIndex + 1 + group->lastRecord - group->firstRecord;
}

Orvane::ItemPosition GridRow::pinnedPosition() const
{
    if (!isValid())
        return Orvane::NoPosition;
    // Asks with column 0, since positions are looked up by whole index. A child of a pinned row
    // gets its ancestor's position.
    return m_controller->m_records->pinnedRowsRule()->positionOf(modelIndex(0));
}

bool GridRow::isPinned() const
{
    return isValid() && pinnedPosition() != Orvane::NoPosition;
}

void GridRow::setPinned(bool pinned)
{
    if (!isValid())
        return;
    setPinnedPosition(pinned ? m_controller->defaultPinnedPosition() : Orvane::NoPosition);
}

void GridRow::setPinnedPosition(Orvane::ItemPosition position)
{
    // A group row's model index is that of its first record, so without this test pinning the
    // group would pin that data row.
    if (!isValid() || m_type == GroupRow)
        return;
    const QModelIndex index = modelIndex(0);
    if (index.isValid())
        m_controller->setIndexPinnedPosition(index, position);
}

void GridRow::reset()
{
    m_controller = nullptr;
    m_type = DataRow;
    m_rowIndex = -1;
    m_group = nullptr;
    m_stamp = 0;
    m_groupsStamp = 0;
    m_cachedIndex = QModelIndex();
    m_cachedParent = QModelIndex();
}

const GridRow &GridRow::empty()
{
    static const GridRow emptyRow;
    return emptyRow;
}

// The comparison is strict, so a grid row showing exactly this record answers false. The untyped
// pointer must be a GridModelController.
bool GridRow::compareByRecord(int rowIndex, int record, void *controller)
{
    return static_cast<GridModelController *>(controller)->recordOfGridRow(rowIndex) > record;
}
