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
    return m_group;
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
    m_cachedIndex = QModelIndex();
    m_cachedParent = QModelIndex();
}

int GridRow::record() const
{
    if (!m_controller)
        return -1;
    if (m_group) {
        if (m_type == GroupRow)
            return m_group->firstRecord;
        return m_group->firstRecord + (m_rowIndex - m_group->rowIndex - 1);
    }
    const int atEnd = m_controller->getPinnedGridRowAtEndCount();
    const int gridRows = m_controller->m_gridRowCount;
    if (atEnd == 0 || m_rowIndex < gridRows - atEnd)
        return m_rowIndex;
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
    return m_group && isValid() ? m_group->depth : -1;
}

int GridRow::groupColumn() const
{
    if (!isValid() || !m_group || !m_group->dataBinding)
        return -1;
    return m_group->dataBinding->column();
}

bool GridRow::groupInList() const
{
    if (!isValid() || !m_group)
        return false;
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    if (groups.isEmpty())
        return false;
    // A pointer kept across a regrouping no longer points into the list.
    const std::less_equal<const GridModelGroup *> notAfter;
    return notAfter(groups.constData(), m_group)
        && notAfter(m_group, groups.constData() + groups.size() - 1);
}

GridRow GridRow::groupRowAt(int listIndex) const
{
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    if (listIndex < 0 || listIndex >= groups.size())
        return GridRow();
    return m_controller->getGridRow(groups.at(listIndex).rowIndex);
}

GridRow GridRow::groupRow() const
{
    if (!groupInList())
        return GridRow();
    return groupRowAt(m_group->listIndex);
}

GridRow GridRow::parentGroupRow() const
{
    if (!groupInList())
        return GridRow();
    return groupRowAt(m_group->parentListIndex);
}

QVariant GridRow::groupValue() const
{
    if (!isValid() || !m_group || !m_group->dataBinding)
        return QVariant();
    QVariant value;
    m_group->dataBinding->getValue(m_controller->m_records->modelIndex(m_group->firstRecord, 0),
                                   Qt::DisplayRole, value);
    return value;
}

bool GridRow::isGroupExpanded() const
{
    return m_group && isValid() ? m_group->expanded : true;
}

bool GridRow::setGroupExpanded(bool expanded)
{
    if (!m_group || !isValid() || m_group->expanded == expanded)
        return false;
    if (expanded)
        m_controller->expandGroup(m_group, false);
    else
        m_controller->collapseGroup(m_group, false);
    return true;
}

bool GridRow::last() const
{
    if (!m_group || !isValid())
        return false;
    if (m_type == GroupRow)
        return m_group->last;
    return m_rowIndex == m_group->rowIndex + 1 + m_group->lastRecord - m_group->firstRecord;
}

Orvane::ItemPosition GridRow::pinnedPosition() const
{
    if (!isValid())
        return Orvane::NoPosition;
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
    m_cachedIndex = QModelIndex();
    m_cachedParent = QModelIndex();
}

const GridRow &GridRow::empty()
{
    static const GridRow emptyRow;
    return emptyRow;
}

bool GridRow::compareByRecord(int rowIndex, int record, void *controller)
{
    return static_cast<GridModelController *>(controller)->recordOfGridRow(rowIndex) > record;
}
