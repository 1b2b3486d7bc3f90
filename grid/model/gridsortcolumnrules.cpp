/*
 * Keeps an ordered list of group rules and one of sort rules, and reads them as a single sequence
 * with the groups in front. Both setters go through setRule(), which replaces a binding's earlier
 * rule in that list instead of adding a second one. A new sort order is also carried over to the
 * group rule of the same binding, while a new group order leaves the sort rules alone. Lookups
 * return pointers into the lists, so use them before the list is next changed.
 */
#include "gridsortcolumnrules.h"

GridSortColumnRules::GridSortColumnRules() = default;

int GridSortColumnRules::count() const
{
    return m_groupRules.size() + m_sortRules.size();
}

const GridSortColumnRule &GridSortColumnRules::rule(int index) const
{
    // With two group rules and three sort rules, index 1 is the second group rule and index 3
    // becomes sort rule 1.
    if (index < m_groupRules.size())
        return m_groupRules.at(index);
    return m_sortRules.at(index - m_groupRules.size());
}

int GridSortColumnRules::sortRulesCount() const
{
    return m_sortRules.size();
}

int GridSortColumnRules::groupRulesCount() const
{
    return m_groupRules.size();
}

const GridSortColumnRule *GridSortColumnRules::sortRule(int index) const
{
    return index >= 0 && index < m_sortRules.size() ? &m_sortRules.at(index) : nullptr;
}

const GridSortColumnRule *GridSortColumnRules::groupRule(int index) const
{
    return index >= 0 && index < m_groupRules.size() ? &m_groupRules.at(index) : nullptr;
}

const GridSortColumnRule *
GridSortColumnRules::ruleByBinding(const QList<GridSortColumnRule> &list,
                                   GridModelDataBinding *dataBinding)
{
    // Bindings are matched by pointer; the first hit is enough because setRule() keeps each
    // binding unique in its list.
    for (const GridSortColumnRule &r : list) {
        if (r.dataBinding == dataBinding)
            return &r;
    }
    return nullptr;
}

const GridSortColumnRule *GridSortColumnRules::sortRuleByColumn(GridModelDataBinding *dataBinding) const
{
    return ruleByBinding(m_sortRules, dataBinding);
}

const GridSortColumnRule *GridSortColumnRules::groupRuleByColumn(GridModelDataBinding *dataBinding) const
{
    return ruleByBinding(m_groupRules, dataBinding);
}

void GridSortColumnRules::setRule(QList<GridSortColumnRule> &list,
                                  GridModelDataBinding *dataBinding, int index,
                                  Orvane::SortOrder order, bool caseSensitivity, bool localeAware)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).dataBinding == dataBinding) {
            // -1 keeps an existing rule at its place; for a new binding it stays -1 and the rule
            // is appended below.
            if (index == -1)
                index = i;
            // Removing before inserting makes index a position in the list without the old rule:
            // moving A to 2 in A, B, C gives B, C, A.
            list.removeAt(i);
            break;
        }
    }
    // The old rule is already gone here, so SortNone deletes a rule and is never stored.
    if (order == Orvane::SortNone)
        return;
    GridSortColumnRule r;
    r.order = order;
    r.caseSensitivity = caseSensitivity;
    r.localeAware = localeAware;
    r.dataBinding = dataBinding;
    if (index < 0 || index > list.size())
        index = list.size();
    list.insert(index, r);
}

void GridSortColumnRules::setSortRule(GridModelDataBinding *dataBinding, int sortIndex,
                                      Orvane::SortOrder order, bool caseSensitivity,
                                      bool localeAware)
{
    setRule(m_sortRules, dataBinding, sortIndex, order, caseSensitivity, localeAware);
    // A grouped column whose sort order is removed stays grouped, ascending.
    for (GridSortColumnRule &g : m_groupRules) {
        if (g.dataBinding == dataBinding) {
            // Only the direction follows the sort rule; the group keeps its position and its case
            // and locale settings.
            g.order = order == Orvane::SortNone ? Orvane::SortAscending : order;
            break;
        }
    }
}

void GridSortColumnRules::setGroupRule(GridModelDataBinding *dataBinding, int groupIndex,
                                       Orvane::SortOrder order, bool caseSensitivity,
                                       bool localeAware)
{
    setRule(m_groupRules, dataBinding, groupIndex, order, caseSensitivity, localeAware);
}

void GridSortColumnRules::clearSorting()
{
    m_sortRules.clear();
}

void GridSortColumnRules::clearGrouping()
{
    m_groupRules.clear();
}

void GridSortColumnRules::clear()
{
    m_groupRules.clear();
    m_sortRules.clear();
}
