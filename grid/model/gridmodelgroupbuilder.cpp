#include "gridmodelgroupbuilder_p.h"

#include "gridmodeldatabinding.h"
#include "gridmodelrecordsabstract_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"

GridModelGroupBuilder::GridModelGroupBuilder(const GridModelRecordsAbstract *records,
                                             const GridSortColumnRules *rules)
    : firstRecord(0)
    , endRecord(0)
    , focusRecord(-1)
    , focusGroupColumn(-1)
    , gallop(true)
    , openKeptLevels(false)
    , keepLevel(-1)
    , expandedKeys(nullptr)
    , unfoundKeys(nullptr)
    , m_records(records)
    , m_rules(rules)
{
}

// A tree row is grouped by its top-level row.
QModelIndex GridModelGroupBuilder::topLevelIndex(int record) const
{
    QModelIndex index = m_records->modelIndex(record, 0);
    const QModelIndex &root = m_records->root();
    while (index.isValid() && index.parent() != root)
        index = index.parent();
    return index;
}

void GridModelGroupBuilder::readValues(const QModelIndex &key, std::vector<QVariant> &values) const
{
    for (int i = 0; i < m_rules->groupRulesCount(); ++i) {
        values[size_t(i)] = QVariant();
        if (const GridModelDataBinding *b = m_rules->groupRule(i)->dataBinding)
            b->getValue(key, b->displayRole(), values[size_t(i)]);
    }
}

// The first level at which a record's group values differ from the given
// ones, -1 when it belongs to the same innermost group.
int GridModelGroupBuilder::firstDifference(int record, const QModelIndex &key,
                                           const std::vector<QVariant> &values) const
{
    const QModelIndex other = topLevelIndex(record);
    if (other == key)
        return -1;
    for (int i = 0; i < m_rules->groupRulesCount(); ++i) {
        const GridSortColumnRule *rule = m_rules->groupRule(i);
        QVariant v;
        if (rule->dataBinding)
            rule->dataBinding->getValue(other, rule->dataBinding->displayRole(), v);
        if (orv_compareVariants(v, values[size_t(i)], rule->caseSensitivity, rule->localeAware) != 0)
            return i;
    }
    return -1;
}

// The last record of the innermost group that starts at first. Sorted records
// hold a group in one run, found by galloping; otherwise the records are
// walked one by one, each compared with the one before it. values ends as the
// values of the returned record.
int GridModelGroupBuilder::runEnd(int first, const QModelIndex &key,
                                  std::vector<QVariant> &values) const
{
    int last = first;
    if (gallop) {
        int step = 1;
        int hi = endRecord;
        while (last + step < endRecord) {
            if (firstDifference(last + step, key, values) != -1) {
                hi = last + step;
                break;
            }
            last += step;
            step *= 2;
        }
        while (hi - last > 1) {
            const int mid = last + (hi - last) / 2;
            if (firstDifference(mid, key, values) == -1)
                last = mid;
            else
                hi = mid;
        }
        return last;
    }
    QModelIndex lastKey = key;
    while (last + 1 < endRecord && firstDifference(last + 1, lastKey, values) == -1) {
        ++last;
        lastKey = topLevelIndex(last);
        readValues(lastKey, values);
    }
    return last;
}

QList<GridModelGroup> GridModelGroupBuilder::build() const
{
    QList<GridModelGroup> groups;
    const int ruleCount = m_rules->groupRulesCount();
    if (ruleCount == 0)
        return groups;
    // The focused row stays in sight: the groups it lies in open. A focused
    // group row lies in the groups above its own level only; the groups
    // inside it keep their state.
    int focusLevel = ruleCount;
    for (int i = 0; focusGroupColumn != -1 && i < ruleCount; ++i) {
        const GridModelDataBinding *b = m_rules->groupRule(i)->dataBinding;
        if (b && b->column() == focusGroupColumn) {
            focusLevel = i;
            break;
        }
    }
    QList<int> stack;
    std::vector<QVariant> values(static_cast<size_t>(ruleCount));
    for (int r = firstRecord; r < endRecord;) {
        const QModelIndex key = topLevelIndex(r);
        readValues(key, values);
        for (int i = stack.size(); i < ruleCount; ++i) {
            GridModelGroup group;
            group.dataBinding = m_rules->groupRule(i)->dataBinding;
            group.depth = i;
            group.listIndex = groups.size();
            group.parentListIndex = stack.isEmpty() ? -1 : stack.last();
            group.firstRecord = r;
            group.value = values[size_t(i)];
            group.expanded = openKeptLevels && i <= keepLevel;
            if (expandedKeys && !expandedKeys->isEmpty() && group.dataBinding) {
                GridModelGroupKey key = keyOf(groups, group);
                if (expandedKeys->contains(key))
                    group.expanded = true;
                if (unfoundKeys)
                    unfoundKeys->remove(key);
                key.parentValues.clear();
                key.parentColumns.clear();
                key.anyParents = true;
                if (expandedKeys->contains(key)) {
                    group.expanded = true;
                    if (unfoundKeys)
                        unfoundKeys->remove(key);
                }
            }
            stack.append(group.listIndex);
            groups.append(group);
        }
        const int last = runEnd(r, key, values);
        int level = 0;
        if (last + 1 < endRecord)
            level = qMax(0, firstDifference(last + 1, topLevelIndex(last), values));
        while (stack.size() > level) {
            GridModelGroup &group = groups[stack.takeLast()];
            group.lastRecord = last;
            group.last = level < stack.size() || stack.isEmpty();
            if (focusRecord >= group.firstRecord && focusRecord <= group.lastRecord && group.depth < focusLevel)
                group.expanded = true;
        }
        r = last + 1;
    }
    return groups;
}

int GridModelGroupBuilder::numberRows(QList<GridModelGroup> &groups, int groupRuleCount,
                                      int firstRow)
{
    const int innermost = groupRuleCount - 1;
    int next = firstRow;
    for (int i = 0; i < groups.size();) {
        GridModelGroup &group = groups[i];
        group.rowIndex = next;
        ++i;
        if (group.expanded) {
            next += group.depth == innermost ? group.lastRecord - group.firstRecord + 2 : 1;
            continue;
        }
        // A collapsed group shows one row; its descendants share it.
        while (i < groups.size() && groups.at(i).depth > group.depth)
            groups[i++].rowIndex = group.rowIndex;
        next += 1;
    }
    return next;
}

GridModelGroupKey GridModelGroupBuilder::keyOf(const QList<GridModelGroup> &groups,
                                               const GridModelGroup &group)
{
    GridModelGroupKey key;
    key.value = group.value;
    key.column = group.dataBinding ? group.dataBinding->column() : -1;
    for (int p = group.parentListIndex; p >= 0; p = groups.at(p).parentListIndex) {
        const GridModelGroup &parent = groups.at(p);
        key.parentValues.prepend(parent.value);
        key.parentColumns.prepend(parent.dataBinding ? parent.dataBinding->column() : -1);
    }
    return key;
}

void GridModelGroupBuilder::collectExpandedKeys(const QList<GridModelGroup> &groups,
                                                QSet<GridModelGroupKey> &keys)
{
    for (int i = 0; i < groups.size();) {
        const GridModelGroup &group = groups.at(i);
        ++i;
        if (group.expanded) {
            if (group.dataBinding)
                keys.insert(keyOf(groups, group));
            continue;
        }
        while (i < groups.size() && groups.at(i).depth > group.depth)
            ++i;
    }
}
