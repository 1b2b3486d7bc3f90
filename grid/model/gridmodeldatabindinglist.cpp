/*
 * Keeps the bindings in a map by column, creates them on request, and moves map keys and the
 * bindings' own column numbers together when columns are inserted or removed. A separate set holds
 * the live bindings, including those that have lost their slot, until they are released or the
 * list is destroyed. For a model reset, detach records each binding's text, id and rank and
 * empties the map; reattach then matches by id, by text and rank, and finally by text alone.
 */
#include "gridmodeldatabindinglist_p.h"

#include "gridmodeldatabinding.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>

#include <algorithm>
#include <limits>
#include <utility>

GridModelDataBindingList::GridModelDataBindingList() = default;

GridModelDataBindingList::~GridModelDataBindingList()
{
    // Deletes from the live set and not from the map, because bindings without a slot are found
    // only there. A binding deleted elsewhere has to be released first, or it would be deleted
    // twice.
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
        // Registering the binding here is what makes the list delete it if nobody releases it.
        m_liveBindings.insert(slot);
    }
    return slot;
}

// Searches only bindings already created, in column order, so the lowest column wins among equal
// ids. A column whose binding was never asked for is not found.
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
    // Both ends are included: with bindings at 1, 4 and 9, the range 2 to 9 gives those at 4 and
    // 9.
    for (auto it = m_dataBindings.lowerBound(firstColumn);
         it != m_dataBindings.cend() && it.key() <= lastColumn; ++it)
        result.append(it.value());
    return result;
}

void GridModelDataBindingList::insert(int start, int count)
{
    start = qBound(0, start, m_size);
    // Keeps m_size from overflowing; a negative count becomes 0.
    count = qBound(0, count, std::numeric_limits<int>::max() - m_size);
    // Built as a new map, since shifting keys in place could overwrite a neighbour not yet moved.
    // With size 5 and bindings at 1 and 3, insert(2, 2) leaves 1, moves 3 to 5 and makes the size
    // 7.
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
        // With size 6, remove(1, 2) keeps column 0, drops the slots 1 and 2 and moves a binding at
        // 4 to 2. A dropped binding is not deleted and still carries its old column number; it
        // stays live until it is released.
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
    // The bindings themselves stay in the live set; only their slots go.
    for (GridModelDataBinding *binding : std::as_const(m_dataBindings))
        binding->setColumn(-1);
    m_dataBindings.clear();
    m_size = 0;
}

void GridModelDataBindingList::release(GridModelDataBinding *binding)
{
    const auto it = m_dataBindings.constFind(binding->column());
    // The slot is cleared only if it holds this very binding. After column 2 is removed, its
    // binding still says 2 while the one from column 3 has moved into that slot and must stay.
    if (it != m_dataBindings.constEnd() && it.value() == binding)
        m_dataBindings.remove(binding->column());
    m_liveBindings.remove(binding);
}

void GridModelDataBindingList::orphan(GridModelDataBinding *binding)
{
    // The pointer is looked up before it is used, so one that was already released is ignored. The
    // map is not touched.
    if (binding && m_liveBindings.contains(binding))
        binding->setColumn(-1);
}

namespace {

// An id the model really gives: headers without one answer an invalid or empty value.
bool isColumnId(const QVariant &id)
{
    return id.isValid() && !id.isNull() && !(id.userType() == QMetaType::QString && id.toString().isEmpty());
}

} // namespace

void GridModelDataBindingList::detach(const QAbstractItemModel *model)
{
    m_detachedBindings.clear();
    // A binding's rank counts the model's columns of its text before it, bound
    // or not; only the texts of bindings are counted.
    QHash<QString, int> seen;
    for (GridModelDataBinding *binding : std::as_const(m_dataBindings))
        seen.insert(binding->columnName(), 0);
    int column = 0;
    for (auto it = m_dataBindings.cbegin(); it != m_dataBindings.cend(); ++it) {
        GridModelDataBinding *binding = it.value();
        const QString name = binding->columnName();
        // Counts the unbound columns in between. With headers A, B, A, A and bindings at 0 and 3,
        // the ranks are 0 and 2, because the A in column 2 counts too.
        for (; model && column < it.key(); ++column) {
            const auto counted = seen.find(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            if (counted != seen.end())
                ++counted.value();
        }
        int &rank = seen[name];
        // Name and id have to be read before the column is set to -1 below, as an unbound binding
        // answers both with an empty value.
        m_detachedBindings.append({binding, name, binding->id(), rank});
        if (model && column == it.key()) {
            ++rank;
            ++column;
        }
        binding->setColumn(-1);
    }
    m_dataBindings.clear();
    m_size = 0;
}

QList<GridModelDataBinding *> GridModelDataBindingList::reattach(const QAbstractItemModel *model,
                                                                 int columns)
{
    // Expects the list empty, as detach leaves it, so that the size becomes the new column count.
    insert(0, columns);
    // Takes the records out of the member, so a second call without a new detach finds nothing to
    // place.
    QList<Detached> pending = std::exchange(m_detachedBindings, {});
    QList<GridModelDataBinding *> orphans;
    // Sets the map key and the binding's own column together; release relies on the two agreeing.
    const auto place = [this](GridModelDataBinding *binding, int column) {
        m_dataBindings.insert(column, binding);
        binding->setColumn(column);
    };
    // Headers are read only as far as a binding may still be placed, and only
    // the texts of bindings are kept: a model may claim a great many columns.
    int withId = int(std::count_if(pending.cbegin(), pending.cend(), [](const Detached &d) { return isColumnId(d.id); }));
    // First by id: it names the column whatever its place and text.
    for (int column = 0; model && column < columns && withId > 0; ++column) {
        const QVariant id = model->headerData(column, Qt::Horizontal, GridModelDataBinding::ColumnIdRole);
        if (!isColumnId(id))
            continue;
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (isColumnId(pending.at(i).id) && pending.at(i).id == id) {
                place(pending.at(i).binding, column);
                // Each record is used once. The loop ends right after the removal, so the shifted
                // positions do no harm.
                pending.removeAt(i);
                --withId;
                break;
            }
        }
    }

    // Then by text and rank among the columns of that text.
    QHash<QString, QList<qsizetype>> byName; // indexes into pending
    for (qsizetype i = 0; i < pending.size(); ++i)
        byName[pending.at(i).name].append(i);
    // From here records are flagged instead of removed, since byName refers to them by position.
    QList<bool> placed(pending.size(), false);
    qsizetype left = pending.size();
    QHash<QString, int> seen;
    for (int column = 0; model && column < columns && left > 0; ++column) {
        const auto named = byName.constFind(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        if (named == byName.cend())
            continue;
        // Counted before the check for a taken column: columns already filled by id must count as
        // well, or the ranks would not agree with those from detach.
        const int rank = seen[named.key()]++;
        if (m_dataBindings.contains(column))
            continue;
        for (qsizetype i : *named) {
            if (!placed.at(i) && pending.at(i).rank == rank) {
                place(pending.at(i).binding, column);
                placed[i] = true;
                --left;
                break;
            }
        }
    }

    // A text that now has fewer columns: what is left of it takes the free
    // columns of that text in order.
    for (int column = 0; model && column < columns && left > 0; ++column) {
        if (m_dataBindings.contains(column))
            continue;
        const auto named = byName.constFind(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        if (named == byName.cend())
            continue;
        // If A had bindings of rank 0 and 2 and only two A columns remain, the pass above places
        // rank 0 in the first, and this one gives the second to rank 2.
        for (qsizetype i : *named) {
            if (!placed.at(i)) {
                place(pending.at(i).binding, column);
                placed[i] = true;
                --left;
                break;
            }
        }
    }
    // What remains still has column -1 and no slot but is live, so the caller has to decide its
    // fate. Without a model this is every detached binding.
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (!placed.at(i))
            orphans.append(pending.at(i).binding);
    }
    return orphans;
}
