// Summary values kept through changes of the rows: a row that goes is counted
// out with the values it was counted in with, a row that comes or moves is
// counted in, and each group keeps its values across a regrouping by its key.
// The cost of a change follows the rows it changes, not the rows there are;
// whatever these steps cannot account for is counted again in full.

#include "gridsummary.h"
#include "gridsummary_p.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridmodelgroupbuilder_p.h"
#include "gridmodelrecords_p.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"
#include "gridviewinterface.h"

#include <QtCore/QHash>

#include <cmath>
#include <utility>

namespace {

// The groups holding a record, outermost first.
std::vector<int> groupsOfRecord(const QList<GridModelGroup> &groups, int record, int depth)
{
    // The list holds each group directly before its subgroups, so one pass walks down a branch.
    // With groups 0..4 (depth 0), 0..2 and 3..4 (depth 1) and 5..9 (depth 0), record 3 enters
    // group 0, passes over 0..2, enters 3..4 and gives {0, 2}. A record in no group gives an empty
    // chain.
    std::vector<int> chain;
    for (int i = 0; i < groups.size() && int(chain.size()) < depth;) {
        const GridModelGroup &g = groups.at(i);
        ++i;
        if (record >= g.firstRecord && record <= g.lastRecord) {
            chain.push_back(i - 1);
            continue;
        }
        // Steps over the subgroups of a group that does not hold the record; the next entry is its
        // sibling or a group further out.
        while (i < groups.size() && groups.at(i).depth > g.depth)
            ++i;
    }
    return chain;
}

// The groups of the given group values, outermost first, as grouping compares them.
std::vector<int> groupsOfValues(const QList<GridModelGroup> &groups, const std::vector<QVariant> &values,
                                const GridSortColumnRules *rules)
{
    // The same walk as groupsOfRecord(), steered by values instead of positions, so it still works
    // on a copied list whose record ranges no longer fit the records.
    std::vector<int> chain;
    for (int i = 0; i < groups.size() && chain.size() < values.size();) {
        const GridModelGroup &g = groups.at(i);
        ++i;
        const int depth = int(chain.size());
        const GridSortColumnRule *rule = depth < rules->groupRulesCount() ? rules->groupRule(depth) : nullptr;
        // The depth test keeps a value from being compared with a group of another level. When a
        // matched group has no matching subgroup, the walk runs on into outer groups, and these
        // must not be taken for inner ones; the chain then stays shorter than the values.
        if (rule && g.depth == depth
            && orv_compareVariants(g.value, values[size_t(depth)], rule->caseSensitivity, rule->localeAware) == 0) {
            chain.push_back(i - 1);
            continue;
        }
        while (i < groups.size() && groups.at(i).depth > g.depth)
            ++i;
    }
    return chain;
}

} // namespace

// --- Kept sums -----------------------------------------------------------------------

// Each addition keeps the rounding error it would lose as a further partial,
// so that the partials always add up to the exact sum.
void GridSummary::KeptSum::add(double x)
{
    // NaNs and infinities are counted beside the partials, because once added to a double they
    // could not be taken out again: infinity minus infinity is NaN.
    if (std::isnan(x)) {
        ++nans;
        return;
    }
    if (std::isinf(x)) {
        ++(x > 0 ? positiveInfinities : negativeInfinities);
        return;
    }
    naive += x;
    if (overflowed)
        return;
    // The partials are rewritten in place: kept can't pass i, as each step reads one partial and
    // writes at most one back.
    size_t kept = 0;
    for (size_t i = 0; i < partials.size(); ++i) {
        double y = partials[i];
        // The error term below is exact only when x is the larger of the two in magnitude.
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double hi = x + y;
        // The partials may be half rewritten at this point, which does no harm, as value() reads
        // only the naive sum once overflowed is set.
        if (!std::isfinite(hi)) {
            overflowed = true;
            return;
        }
        // The part of y that rounding dropped from hi. For 1e16 and 1, hi is 1e16 and lo is 1, so
        // both are kept as partials; removing 1e16 later leaves exactly 1, where a plain double
        // would have left 0.
        const double lo = y - (hi - x);
        if (lo != 0.0)
            partials[kept++] = lo;
        x = hi;
    }
    // What is left in x is the largest partial and goes last, so the list runs from small to
    // large. Zeros are not stored: an empty list is a sum of zero.
    partials.resize(kept);
    if (x != 0.0)
        partials.push_back(x);
}

// Takes back an earlier add() of the same x. Adding the negative is exact because the partials
// are. It does not clear overflowed; applyChanges() answers that flag by accumulating the value
// afresh.
void GridSummary::KeptSum::remove(double x)
{
    if (std::isnan(x)) {
        --nans;
        return;
    }
    if (std::isinf(x)) {
        --(x > 0 ? positiveInfinities : negativeInfinities);
        return;
    }
    add(-x);
}

// The exact sum rounded to the nearest double, ties to even.
double GridSummary::KeptSum::value() const
{
    // Follows double arithmetic: one NaN, or infinities of both signs, make the sum NaN, and
    // infinities of one sign outweigh every finite value.
    if (nans > 0 || (positiveInfinities > 0 && negativeInfinities > 0))
        return qQNaN();
    if (positiveInfinities > 0)
        return qInf();
    if (negativeInfinities > 0)
        return -qInf();
    if (overflowed)
        return naive;
    // Adds from the largest partial down and stops at the first rounding error, since smaller
    // partials can then matter only if lo is exactly half a step of hi.
    size_t n = partials.size();
    double hi = 0.0;
    if (n > 0) {
        hi = partials[--n];
        double lo = 0.0;
        while (n > 0) {
            const double x = hi;
            const double y = partials[--n];
            hi = x + y;
            lo = y - (hi - x);
            if (lo != 0.0)
                break;
        }
        // The partials below lo lie on its side of the halfway point: round away from it.
        if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
            // The test holds only when lo is exactly half a step, where ties-to-even may have gone
            // the wrong way. With partials 1e-20, 1 and 1e16, hi is 1e16 and lo is 1; the true sum
            // lies just above the halfway point, 1e16 + 2 is reached exactly, and it becomes the
            // result.
            const double y = lo * 2.0;
            const double x = hi + y;
            if (y == x - hi)
                hi = x;
        }
    }
    // Negative zero compares equal to 0.0, so either zero is returned as the positive one.
    return hi == 0.0 ? 0.0 : hi;
}

// --- Following changes of the rows ---------------------------------------------------------

bool GridSummary::touchesColumns(int firstColumn, int lastColumn) const
{
    const auto inRange = [firstColumn, lastColumn](const GridModelDataBinding *b) {
        return b && b->column() >= firstColumn && b->column() <= lastColumn;
    };
    for (const Setting &s : m_footerSettings) {
        if (inRange(s.dataBinding))
            return true;
    }
    for (const GroupSettings &g : m_groupSettings) {
        for (const GroupSetting &s : g.settings) {
            if (inRange(s.dataBinding))
                return true;
        }
    }
    // Group rules count as well: a new value in a grouped column can move a row to another group
    // even if no summary reads that column.
    const GridSortColumnRules *rules = m_controller->sortRules();
    for (int i = 0; i < rules->groupRulesCount(); ++i) {
        if (inRange(rules->groupRule(i)->dataBinding))
            return true;
    }
    return false;
}

// Asked before a change is noted in a batch. On false the callers mark the summary changed, which
// gives up following in favour of a full calculation.
bool GridSummary::canFollowChanges() const
{
    if (m_changed || !m_whole || (m_footerSettings.isEmpty() && m_groupSettings.isEmpty()))
        return false;
    GridModelController *c = m_controller;
    // A tree's records come and go with their parents and with what their
    // descendants show.
    if (c->m_viewInterface->isTreeMode() || m_columnCount != c->getModelColumnCount())
        return false;
    // The first change of a batch copies the controller's groups as the old ones, so these must be
    // the groups the values were worked out for. Once a batch is open it has its own copy and the
    // comparison no longer applies.
    if (!m_pending && m_groupsGeneration != c->m_groupsGeneration)
        return false;
    const GridSortColumnRules *rules = c->sortRules();
    if (!m_groupSettings.isEmpty() && rules->groupRulesCount() > 0) {
        // A group is found again by its values only where its records make
        // one run, ordered by the values grouped by; pinned records are in no group.
        if (c->m_sortCancelled || !c->m_records->pinnedRowsRule()->isEmpty())
            return false;
        for (int i = 0; i < rules->groupRulesCount(); ++i) {
            // Groups are looked up by the displayed value but rows are ordered by the sort role.
            // If dates were sorted as dates and shown as month names, May of two years could form
            // two separate groups with the same value, and a lookup by value would find just the
            // first.
            const GridModelDataBinding *b = rules->groupRule(i)->dataBinding;
            if (!b || b->sortRole() != b->displayRole())
                return false;
        }
    }
    return true;
}

// Opens the batch at the first change and hands back the same one afterwards. The count passed in
// is used only at opening, so it must be the number of records before that first change.
GridSummary::Changes *GridSummary::pendingChanges(int recordsBefore)
{
    if (!m_pending) {
        m_pending = std::make_unique<Changes>();
        m_pending->recordsBefore = recordsBefore;
        m_pending->groups = m_controller->m_groups;
        // A copy of its own: sharing would let the controller's next write to
        // a group move its list away from the rows that point into it.
        m_pending->groups.detach();
    }
    return m_pending.get();
}

// Checks that the noted changes explain the present number of records: 100 before, 3 removed and 5
// added must give 102. A row that moved is in both lists and cancels out. Any other number means
// records came or went without being noted.
bool GridSummary::isFollowable(const Changes &changes) const
{
    if (changes.broken || m_columnCount != m_controller->getModelColumnCount())
        return false;
    const qint64 expected =
        qint64(changes.recordsBefore) - qint64(changes.removed.size()) + qint64(changes.added.size());
    return expected == m_controller->m_records->count();
}

// Counts a record out before its row goes or its values change.
bool GridSummary::removeRecordOf(const QModelIndex &index, bool byValues)
{
    auto *records = static_cast<GridModelRecords *>(m_controller->m_records);
    const GridModelRecords::Node *node = records->nodeOf(index.sibling(index.row(), 0));
    if (!node || !node->recordChunk)
        return true; // not shown: in no value
    Changes *changes = m_pending.get();
    // Its values are not in the summary yet, so dropping the note is enough. For a record that
    // moves twice, the first removal stays in the list with the values it was originally counted
    // with, and rowMoved() adds it again.
    if (changes->added.remove(node->id))
        return true; // counted in by this very batch, not yet applied
    Removed removed;
    removed.node = node->id;
    // The cached numbers are what the summary was built from; the model may already hold new ones.
    // They are stored in the order of m_caches, which takeOut() relies on to find them by
    // position.
    for (const ColumnCache &cache : m_caches) {
        if (size_t(node->id) >= cache.numbers.size())
            return false;
        removed.numbers.push_back(cache.numbers[size_t(node->id)]);
        removed.states.push_back(cache.readable[size_t(node->id)]);
    }
    const GridSortColumnRules *rules = m_controller->sortRules();
    if (!m_groupSettings.isEmpty() && !changes->groups.isEmpty()) {
        // While no record has moved, the record's position still fits the ranges of the copied
        // groups. After that only its group values can lead to the old groups.
        if (!byValues) {
            removed.groups = groupsOfRecord(changes->groups, records->recordOfNode(node), rules->groupRulesCount());
        } else {
            std::vector<QVariant> values(size_t(rules->groupRulesCount()));
            for (int i = 0; i < rules->groupRulesCount(); ++i) {
                if (const GridModelDataBinding *b = rules->groupRule(i)->dataBinding)
                    b->getValue(index.sibling(index.row(), 0), b->displayRole(), values[size_t(i)]);
            }
            removed.groups = groupsOfValues(changes->groups, values, rules);
        }
    }
    changes->removed.push_back(std::move(removed));
    return true;
}

// Must run while the rows are still in the model, as their nodes and group values are read here.
void GridSummary::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (m_changed)
        return; // counted in full anyway
    GridModelRecordsAbstract *records = m_controller->m_records;
    QAbstractItemModel *model = m_controller->model();
    if (!model || parent != records->root())
        return; // rows without records
    if (!canFollowChanges()) {
        markChanged();
        return;
    }
    Changes *changes = pendingChanges(records->count());
    // The flag is set only after the loop: these rows are all still in place, so in a fresh batch
    // each can be found by position. The first failure ends the loop, as a broken batch is not
    // applied.
    for (int row = first; row <= last && !changes->broken; ++row)
        changes->broken = !removeRecordOf(model->index(row, 0, parent), changes->recordsMoved);
    changes->recordsMoved = true;
}

void GridSummary::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (m_changed)
        return;
    auto *records = static_cast<GridModelRecords *>(m_controller->m_records);
    QAbstractItemModel *model = m_controller->model();
    if (!model || parent != records->root())
        return;
    if (!canFollowChanges()) {
        markChanged();
        return;
    }
    // The rows that became records are collected first, because a new batch needs the count from
    // before them: with 102 records now and 2 of them new, recordsBefore is 100. Rows without a
    // record chunk are not shown and do not count.
    std::vector<std::pair<int, QModelIndex>> entered;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const GridModelRecords::Node *node = records->nodeOf(index);
        if (node && node->recordChunk)
            entered.emplace_back(node->id, index);
    }
    Changes *changes = pendingChanges(records->count() - int(entered.size()));
    for (const auto &e : entered) {
        // putIn() later takes the numbers and states from the caches, so they must be filled for
        // the node before the batch is applied.
        readCaches(e.first, e.second);
        changes->added.insert(e.first);
    }
    changes->recordsMoved = true;
}

// The first half of a move: counts the record out with its old values. rowMoved() must follow once
// the row has its new place, to count it in again.
void GridSummary::rowAboutToMove(const QModelIndex &index, int firstColumn, int lastColumn)
{
    if (m_changed)
        return;
    if (!canFollowChanges()) {
        markChanged();
        return;
    }
    Changes *changes = pendingChanges(m_controller->m_records->count());
    if (changes->broken)
        return;
    // Once records moved, the old groups are found by the group values, which
    // this change may have replaced.
    if (changes->recordsMoved && !m_groupSettings.isEmpty()) {
        const GridSortColumnRules *rules = m_controller->sortRules();
        for (int i = 0; i < rules->groupRulesCount(); ++i) {
            const GridModelDataBinding *b = rules->groupRule(i)->dataBinding;
            if (b && b->column() >= firstColumn && b->column() <= lastColumn)
                changes->broken = true;
        }
    }
    if (!changes->broken)
        changes->broken = !removeRecordOf(index, changes->recordsMoved);
}

void GridSummary::rowMoved(const QModelIndex &index)
{
    if (m_changed || !m_pending || m_pending->broken)
        return;
    auto *records = static_cast<GridModelRecords *>(m_controller->m_records);
    const GridModelRecords::Node *node = records->nodeOf(index.sibling(index.row(), 0));
    // A row may have been shown before, after, both or neither. One that is now hidden remains a
    // plain removal, and one that was hidden before becomes a plain addition.
    if (node && node->recordChunk) {
        readCaches(node->id, index);
        m_pending->added.insert(node->id);
    }
    m_pending->recordsMoved = true;
}

void GridSummary::recordsChanged()
{
    // Without a batch nothing accounts for the change. A change of layout or sorting forces a full
    // calculation even when there is one.
    const GridModelController::Changes changes = m_controller->m_changes;
    if (!m_pending
        || (changes & (GridModelController::ControllerLayoutChanged | GridModelController::ControllerSortingChanged)))
        m_changed = true;
}

// A record leaves a value.
bool GridSummary::takeOut(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting,
                          const Removed &removed)
{
    const int column = setting.dataBinding->column();
    size_t cache = 0;
    while (cache < m_caches.size() && (m_caches[cache].column != column || m_caches[cache].role != setting.role))
        ++cache;
    // Also catches a column without a cache, as the search then ends past the stored states. False
    // makes the caller accumulate the value again.
    if (cache >= removed.states.size())
        return false;
    // A record that was not counted leaves nothing behind, for example an empty value under Sum.
    if (!counts(removed.states[cache], setting.type))
        return true;
    --value.count;
    switch (setting.type) {
    case Count:
        value.value = value.count > 0 ? QVariant(double(value.count)) : QVariant();
        return true;
    case Sum:
    case Avg:
        kept.remove(removed.numbers[cache]);
        // Starting over with the last value gone also clears the naive sum and the overflow flag,
        // so nothing of the old values reaches later ones.
        if (value.count == 0)
            kept = KeptSum();
        // Avg stores the sum too, and displayValue() divides it. When 20 leaves 10, 20 and 30, the
        // count is 2 and the value 40, shown as 20. With no values left it is invalid, not 0.
        value.value = value.count > 0 ? QVariant(kept.value()) : QVariant();
        return true;
    default:
        // The extreme leaving: the next one is anywhere.
        return removed.node != extreme;
    }
}

// A record joins a value.
bool GridSummary::putIn(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting, int node)
{
    const ColumnCache *cache = cacheOf(setting.dataBinding->column(), setting.role);
    if (!cache || node < 0 || size_t(node) >= cache->readable.size())
        return false;
    if (!counts(cache->readable[size_t(node)], setting.type))
        return true;
    ++value.count;
    if (setting.type == Count) {
        value.value = double(value.count);
        return true;
    }
    if (setting.type == Sum || setting.type == Avg) {
        kept.add(cache->numbers[size_t(node)]);
        value.value = kept.value();
        return true;
    }
    // The caches hold only doubles, while a Min or Max keeps the value as read, such as a string
    // or a date, so it is read from the model again.
    const int record = recordOfNodeId(node);
    QVariant v;
    if (record < 0 || !orv_readExtremeValue(setting.dataBinding, m_controller->m_records->modelIndex(record, 0),
                                            setting.role, v))
        return false;
    // No record holds the extreme yet, so the first value that counts becomes it.
    if (extreme < 0) {
        value.value = v;
        extreme = node;
        return true;
    }
    const int c = orv_compareExtremeValues(v, value.value);
    const bool min = setting.type == Min;
    if ((min && c < 0) || (!min && c > 0)) {
        value.value = v;
        extreme = node;
    } else if (c == 0 && !(v.metaType() == value.value.metaType() && v == value.value)) {
        // Equal but not the same: a full pass keeps the first minimum and the last maximum.
        const int at = recordOfNodeId(extreme);
        if (at < 0)
            return false;
        if ((min && record < at) || (!min && record > at)) {
            value.value = v;
            extreme = node;
        }
    }
    return true;
}

// Runs after the regrouping: the controller's groups are the new ones, changes.groups the old. It
// returns false only before any value is touched; from there on, a value that can't be carried
// over is accumulated singly and the result is true.
bool GridSummary::applyChanges(const Changes &changes)
{
    if (!isFollowable(changes))
        return false;
    // An added node must still have a record, since its position is needed to find its groups.
    for (int node : changes.added) {
        if (recordOfNodeId(node) < 0)
            return false;
    }
    const int n = m_controller->m_records->count();
    const auto apply = [&](SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting,
                           const std::vector<const Removed *> &removed, const std::vector<int> &added) {
        // A value of another type was worked out under a different setting and can't be updated in
        // place.
        if (value.type != setting.type)
            return false;
        // False may come halfway, with the value partly updated. The callers then run accumulate()
        // over the value's whole range of records.
        for (const Removed *r : removed) {
            if (!takeOut(value, extreme, kept, setting, *r))
                return false;
        }
        for (int node : added) {
            if (!putIn(value, extreme, kept, setting, node))
                return false;
        }
        return !kept.overflowed;
    };

    std::vector<const Removed *> allRemoved;
    for (const Removed &r : changes.removed)
        allRemoved.push_back(&r);
    const std::vector<int> allAdded(changes.added.cbegin(), changes.added.cend());
    for (const Setting &s : std::as_const(m_footerSettings)) {
        const int column = s.dataBinding ? s.dataBinding->column() : -1;
        if (s.type == None || column < 0 || column >= m_columnCount)
            continue;
        SummaryValue &value = m_footerValues[column];
        int &extreme = m_footerExtremes[size_t(column)];
        KeptSum &kept = m_footerSums[size_t(column)];
        if (!apply(value, extreme, kept, s, allRemoved, allAdded))
            accumulate(value, extreme, kept, s, 0, n - 1, nullptr);
    }

    const QList<GridModelGroup> &groups = m_controller->m_groups;
    if (m_groupSettings.isEmpty())
        return true;
    const QList<GridModelGroup> &old = changes.groups;
    const int depth = m_controller->sortRules()->groupRulesCount();
    // List indexes shift when groups come or go, so the old and new lists are matched by key.
    QHash<GridModelGroupKey, int> oldByKey;
    oldByKey.reserve(old.size());
    for (const GridModelGroup &g : old)
        oldByKey.insert(GridModelGroupBuilder::keyOf(old, g), g.listIndex);
    // Removals are sorted by index in the old list, additions by index in the new one. A record
    // appears in one group per level, so subgroups and the groups around them are all updated.
    std::vector<std::vector<const Removed *>> removedFrom(size_t(old.size()));
    for (const Removed &r : changes.removed) {
        for (int g : r.groups)
            removedFrom[size_t(g)].push_back(&r);
    }
    std::vector<std::vector<int>> addedTo(size_t(groups.size()));
    for (int node : allAdded) {
        for (int g : groupsOfRecord(groups, recordOfNodeId(node), depth))
            addedTo[size_t(g)].push_back(node);
    }

    // One row of m_columnCount values per group: with 5 columns, column 3 of group 2 is at 2 * 5 +
    // 3 = 13. The index is computed as qsizetype because groups times columns may exceed an int.
    QList<SummaryValue> values(qsizetype(groups.size()) * m_columnCount);
    std::vector<int> extremes(size_t(values.size()), -1);
    std::vector<KeptSum> sums(size_t(values.size()));
    QList<const GroupSetting *> settings;
    GridModelDataBinding *settingsOf = nullptr;
    // A separate flag, because the first group's data binding could be null and would then look as
    // if its settings had been read.
    bool settingsRead = false;
    for (const GridModelGroup &group : groups) {
        if (!settingsRead || settingsOf != group.dataBinding) {
            getGroupSummarySettings(group.dataBinding, settings);
            settingsOf = group.dataBinding;
            settingsRead = true;
        }
        const int was = oldByKey.value(GridModelGroupBuilder::keyOf(groups, group), -1);
        const std::vector<const Removed *> none;
        const std::vector<const Removed *> &out = was >= 0 ? removedFrom[size_t(was)] : none;
        const std::vector<int> &in = addedTo[size_t(group.listIndex)];
        // The group holds the records it held, less those gone, with those come: else it is counted again.
        const bool carried =
            was >= 0 && old.at(was).dataBinding == group.dataBinding
            && qint64(old.at(was).lastRecord) - old.at(was).firstRecord + 1 - qint64(out.size()) + qint64(in.size())
                   == qint64(group.lastRecord) - group.firstRecord + 1;
        for (const GroupSetting *s : std::as_const(settings)) {
            const int column = s->dataBinding ? s->dataBinding->column() : -1;
            if (column < 0 || column >= m_columnCount)
                continue;
            const qsizetype at = qsizetype(group.listIndex) * m_columnCount + column;
            const qsizetype from = qsizetype(was) * m_columnCount + column;
            bool kept = false;
            if (carried && from >= 0 && from < m_groupValues.size()) {
                // The old values are moved out, as the old lists are replaced as a whole at the
                // end.
                values[at] = std::move(m_groupValues[from]);
                extremes[size_t(at)] = m_groupExtremes[size_t(from)];
                sums[size_t(at)] = std::move(m_groupSums[size_t(from)]);
                kept = apply(values[at], extremes[size_t(at)], sums[size_t(at)], *s, out, in);
            }
            // Reached for new groups, for groups whose size does not add up and for values that
            // could not be updated; the pass covers only this group's records.
            if (!kept)
                accumulate(values[at], extremes[size_t(at)], sums[size_t(at)], *s, group.firstRecord,
                           group.lastRecord, nullptr);
        }
    }
    // Swapped in only now, since the loop above reads the old lists by their old indexes.
    m_groupValues = std::move(values);
    m_groupExtremes = std::move(extremes);
    m_groupSums = std::move(sums);
    return true;
}
