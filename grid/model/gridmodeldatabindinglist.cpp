#include "gridmodeldatabindinglist_p.h"

#include "gridmodeldatabinding.h"

#include <QtCore/QAbstractItemModel>

#include <limits>
#include <utility>

GridModelDataBindingList::GridModelDataBindingList() = default;

GridModelDataBindingList::~GridModelDataBindingList()
{
    qDeleteAll(m_liveBindings);
}

int GridModelDataBindingList::size() const
{
    return m_size;
}

GridModelDataBinding *GridModelDataBindingList::at(int column) const
{
    return m_dataBindings.value(column, nullptr);
}

GridModelDataBinding *GridModelDataBindingList::getOrCreate(GridModelController *controller,
                                                            int column)
{
    if (column < 0 || column >= m_size)
        return nullptr;
    // Filters and summaries ask once per row: look up without detaching.
    const auto found = std::as_const(m_dataBindings).constFind(column);
    if (found != m_dataBindings.cend())
        return found.value();
    GridModelDataBinding *&slot = m_dataBindings[column];
    if (!slot) {
        slot = new GridModelDataBinding(controller, column);
        m_liveBindings.insert(slot);
    }
    return slot;
}

GridModelDataBinding *GridModelDataBindingList::byId(const QVariant &id) const
{
    for (GridModelDataBinding *binding : m_dataBindings) {
        if (binding->id() == id)
            return binding;
    }
    return nullptr;
}

GridModelDataBinding *GridModelDataBindingList::byName(const QString &name) const
{
    for (GridModelDataBinding *binding : m_dataBindings) {
        if (binding->columnName() == name)
            return binding;
    }
    return nullptr;
}

QList<GridModelDataBinding *> GridModelDataBindingList::bindings() const
{
    return m_dataBindings.values();
}

QList<GridModelDataBinding *> GridModelDataBindingList::bindings(int firstColumn,
                                                                 int lastColumn) const
{
    QList<GridModelDataBinding *> result;
    for (auto it = m_dataBindings.lowerBound(firstColumn);
         it != m_dataBindings.cend() && it.key() <= lastColumn; ++it)
        result.append(it.value());
    return result;
}

void GridModelDataBindingList::insert(int start, int count)
{
    start = qBound(0, start, m_size);
    count = qBound(0, count, std::numeric_limits<int>::max() - m_size);
    QMap<int, GridModelDataBinding *> moved;
    for (auto it = m_dataBindings.cbegin(); it != m_dataBindings.cend(); ++it) {
        GridModelDataBinding *binding = it.value();
        if (it.key() >= start)
            binding->setColumn(binding->column() + count);
        moved.insert(it.key() >= start ? it.key() + count : it.key(), binding);
    }
    m_dataBindings.swap(moved);
    m_size += count;
}

void GridModelDataBindingList::remove(int start, int count)
{
    start = qBound(0, start, m_size);
    count = qBound(0, count, m_size - start);
    QMap<int, GridModelDataBinding *> kept;
    for (auto it = m_dataBindings.cbegin(); it != m_dataBindings.cend(); ++it) {
        GridModelDataBinding *binding = it.value();
        if (it.key() < start) {
            kept.insert(it.key(), binding);
        } else if (it.key() >= start + count) {
            binding->setColumn(binding->column() - count);
            kept.insert(it.key() - count, binding);
        }
    }
    m_dataBindings.swap(kept);
    m_size -= count;
}

void GridModelDataBindingList::clear()
{
    for (GridModelDataBinding *binding : std::as_const(m_dataBindings))
        binding->setColumn(-1);
    m_dataBindings.clear();
    m_size = 0;
}

void GridModelDataBindingList::release(GridModelDataBinding *binding)
{
    const auto it = m_dataBindings.constFind(binding->column());
    if (it != m_dataBindings.constEnd() && it.value() == binding)
        m_dataBindings.remove(binding->column());
    m_liveBindings.remove(binding);
}

void GridModelDataBindingList::orphan(GridModelDataBinding *binding)
{
    if (binding && m_liveBindings.contains(binding))
        binding->setColumn(-1);
}

void GridModelDataBindingList::detach()
{
    m_detachedBindings.clear();
    for (GridModelDataBinding *binding : std::as_const(m_dataBindings)) {
        m_detachedBindings.insert(binding->columnName(), binding);
        binding->setColumn(-1);
    }
    m_dataBindings.clear();
    m_size = 0;
}

QList<GridModelDataBinding *> GridModelDataBindingList::reattach(const QAbstractItemModel *model,
                                                                 int columns)
{
    insert(0, columns);
    // Only headers can bring a binding back: stop once every one is placed.
    for (int i = 0; i < columns && model && !m_detachedBindings.isEmpty(); ++i) {
        const QString name = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The binding detached last under a name is found first.
        const auto it = m_detachedBindings.find(name);
        if (it == m_detachedBindings.end())
            continue;
        GridModelDataBinding *binding = it.value();
        m_detachedBindings.erase(it);
        m_dataBindings.insert(i, binding);
        binding->setColumn(i);
    }
    const QList<GridModelDataBinding *> orphans = m_detachedBindings.values();
    m_detachedBindings.clear();
    return orphans;
}
