/*
 * Keeps hold of one grid row while the rows around it change. The constructors register the object
 * with its controller and the destructor takes it out again, so the controller's row set can
 * correct the stored index in between. The grid row index is only a cache: -1 marks it unknown,
 * and rowIndex() asks the controller for it when needed. A group row is told apart by its model
 * index together with the model column it is grouped by.
 */
#include "gridpersistentrow.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelrecordsabstract_p.h"
#include "gridrow.h"

namespace {

// Yields -1 for anything but a group row with a data binding; equal() relies on this to separate a
// group row from another row with the same model index.
int groupModelColumnOf(const GridRow &row)
{
    if (row.type() != GridRow::GroupRow || !row.modelGroup() || !row.modelGroup()->dataBinding)
        return -1;
    return row.modelGroup()->dataBinding->column();
}

} // namespace

GridPersistentRow::GridPersistentRow(GridModelController *controller, const QModelIndex &index)
    : m_controller(controller)
    , m_columnIndex(-1)
    , m_index(index)
    , m_rowIndex(-1)
    , m_groupModelColumn(-1)
    , m_values(nullptr)
{
    if (m_controller)
        m_controller->registerPersistentRow(this);
}

GridPersistentRow::GridPersistentRow(const GridRow &row)
    : m_controller(row.controller())
    , m_columnIndex(-1)
    , m_rowIndex(-1)
    , m_groupModelColumn(-1)
    , m_values(nullptr)
{
    assignFromRow(row);
    if (m_controller)
        m_controller->registerPersistentRow(this);
}

// The value map must not be shared with the copy, since each object deletes its own map in the
// destructor.
GridPersistentRow::GridPersistentRow(const GridPersistentRow &other)
    : m_controller(other.m_controller)
    , m_columnIndex(other.m_columnIndex)
    , m_index(other.m_index)
    , m_rowIndex(other.m_rowIndex)
    , m_groupModelColumn(other.m_groupModelColumn)
    , m_values(nullptr)
{
    if (m_controller)
        m_controller->registerPersistentRow(this);
}

GridPersistentRow &GridPersistentRow::operator=(const GridPersistentRow &other)
{
    if (this == &other)
        return *this;
    // Leave the previous controller's set, or it would keep a pointer to this
    // row after the row has moved on or died.
    if (m_controller && m_controller != other.m_controller)
        m_controller->unregisterPersistentRow(this);
    m_controller = other.m_controller;
    m_columnIndex = other.m_columnIndex;
    m_index = other.m_index;
    m_rowIndex = other.m_rowIndex;
    m_groupModelColumn = other.m_groupModelColumn;
    if (m_controller)
        m_controller->registerPersistentRow(this);
    return *this;
}

GridPersistentRow::~GridPersistentRow()
{
    // The pointer is null once clearPersistRows() has cut the row loose, so a row may be destroyed
    // after that without calling a controller.
    if (m_controller)
        m_controller->unregisterPersistentRow(this);
    delete m_values;
}

GridModelController *GridPersistentRow::controller() const
{
    return m_controller;
}

int GridPersistentRow::columnIndex() const
{
    return m_columnIndex;
}

void GridPersistentRow::setColumnIndex(int columnIndex)
{
    m_columnIndex = columnIndex;
}

int GridPersistentRow::groupModelColumn() const
{
    return m_groupModelColumn;
}

QModelIndex GridPersistentRow::modelIndex() const
{
    return m_index;
}

bool GridPersistentRow::isValid() const
{
    return m_index.isValid();
}

int GridPersistentRow::rowIndex() const
{
    if (!isValid())
        return -1;
    // A lookup that yields -1 is not remembered as a result, so the next call asks the controller
    // again.
    if (m_rowIndex == -1 && m_controller)
        m_rowIndex = m_controller->getRowIndexByPersistentRow(this);
    return m_rowIndex;
}

GridRow GridPersistentRow::row() const
{
    if (!m_controller)
        return GridRow();
    return m_controller->getGridRow(rowIndex());
}

int GridPersistentRow::record() const
{
    // The record list is not consulted while the model is being destroyed.
    if (!isValid() || !m_controller || m_controller->m_modelBeingDestroyed)
        return -1;
    return m_controller->m_records->recordOf(m_index);
}

bool GridPersistentRow::equal(const GridRow &row) const
{
    // An invalid reference equals only a row without a controller: both stand for no row.
    if (!isValid())
        return row.controller() == nullptr;
    if (!row.controller())
        return false;
    return row.modelIndex(0) == m_index && groupModelColumnOf(row) == m_groupModelColumn;
}

// The column index is left as it was, unlike in clear(). A row without a controller resets the
// other three fields.
void GridPersistentRow::assignFromRow(const GridRow &row)
{
    if (row.controller()) {
        m_groupModelColumn = groupModelColumnOf(row);
        m_index = row.modelIndex(0);
        m_rowIndex = row.rowIndex();
    } else {
        m_groupModelColumn = -1;
        m_index = QModelIndex();
        m_rowIndex = -1;
    }
}

void GridPersistentRow::set(const GridRow &row)
{
    assignFromRow(row);
}

// Only the position is dropped: the values and the registration with the controller remain, so the
// object can be set to another row later.
void GridPersistentRow::clear()
{
    m_index = QModelIndex();
    m_rowIndex = -1;
    m_groupModelColumn = -1;
    m_columnIndex = -1;
}

// The cached row index belongs to the old index and must go with it; the group column stays.
void GridPersistentRow::setModelIndex(const QModelIndex &index)
{
    m_index = index;
    m_rowIndex = -1;
}

const QVariant &GridPersistentRow::getValue(int key) const
{
    // Static, because the method returns a reference that has to outlive the call when there is no
    // value for the key.
    static const QVariant null;
    if (!m_values)
        return null;
    const auto it = m_values->constFind(key);
    return it == m_values->constEnd() ? null : it.value();
}

bool GridPersistentRow::hasValue(int key) const
{
    return m_values && m_values->contains(key);
}

bool GridPersistentRow::hasValues() const
{
    return m_values && !m_values->isEmpty();
}

void GridPersistentRow::setValue(int key, const QVariant &value)
{
    // An invalid value removes the key instead of being stored, so hasValue() is true only for
    // keys with a valid value. The map is created on the first valid one.
    if (!value.isValid()) {
        if (m_values)
            m_values->remove(key);
        return;
    }
    if (!m_values)
        m_values = new QHash<int, QVariant>;
    m_values->insert(key, value);
}
