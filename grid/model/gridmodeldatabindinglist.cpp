#include "gridmodeldatabindinglist_p.h"

#include "gridmodeldatabinding.h"

#include <QtCore/QAbstractItemModel>

#include <utility>

GridModelDataBindingList::GridModelDataBindingList() = default;

GridModelDataBindingList::~GridModelDataBindingList()
{
    qDeleteAll(m_liveBindings);
}

int GridModelDataBindingList::size() const
{
    return m_dataBindings.size();
}

GridModelDataBinding *GridModelDataBindingList::at(int column) const
{
    return m_dataBindings.value(column, nullptr);
}

GridModelDataBinding *GridModelDataBindingList::getOrCreate(GridModelController *controller,
                                                            int column)
{
    if (column < 0 || column >= m_dataBindings.size())
        return nullptr;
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
        if (binding && binding->id() == id)
            return binding;
    }
    return nullptr;
}

GridModelDataBinding *GridModelDataBindingList::byName(const QString &name) const
{
    for (GridModelDataBinding *binding : m_dataBindings) {
        if (binding && binding->columnName() == name)
            return binding;
    }
    return nullptr;
}

const QList<GridModelDataBinding *> &GridModelDataBindingList::slots() const
{
    return m_dataBindings;
}

void GridModelDataBindingList::insert(int start, int count)
{
    start = qBound(0, start, int(m_dataBindings.size()));
    count = qMax(0, count);
    m_dataBindings.insert(start, count, nullptr);
    for (int i = start + count; i < m_dataBindings.size(); ++i) {
        if (GridModelDataBinding *binding = m_dataBindings.at(i))
            binding->setColumn(binding->column() + count);
    }
}

void GridModelDataBindingList::remove(int start, int count)
{
    start = qBound(0, start, int(m_dataBindings.size()));
    count = qBound(0, count, int(m_dataBindings.size()) - start);
    m_dataBindings.remove(start, count);
    for (int i = start; i < m_dataBindings.size(); ++i) {
        if (GridModelDataBinding *binding = m_dataBindings.at(i))
            binding->setColumn(binding->column() - count);
    }
}

void GridModelDataBindingList::clear()
{
    for (GridModelDataBinding *binding : std::as_const(m_dataBindings)) {
        if (binding)
            binding->setColumn(-1);
    }
    m_dataBindings.clear();
}

void GridModelDataBindingList::release(GridModelDataBinding *binding)
{
    const int column = binding->column();
    if (column >= 0 && column < m_dataBindings.size() && m_dataBindings.at(column) == binding)
        m_dataBindings[column] = nullptr;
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
        if (!binding)
            continue;
        m_detachedBindings.insert(binding->columnName(), binding);
        binding->setColumn(-1);
    }
    m_dataBindings.clear();
}

QList<GridModelDataBinding *> GridModelDataBindingList::reattach(const QAbstractItemModel *model,
                                                                 int columns)
{
    insert(0, columns);
    for (int i = 0; i < columns && model; ++i) {
        const QString name = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The binding detached last under a name is found first.
        const auto it = m_detachedBindings.find(name);
        if (it == m_detachedBindings.end())
            continue;
        GridModelDataBinding *binding = it.value();
        m_detachedBindings.erase(it);
        m_dataBindings[i] = binding;
        binding->setColumn(i);
    }
    const QList<GridModelDataBinding *> orphans = m_detachedBindings.values();
    m_detachedBindings.clear();
    return orphans;
}
