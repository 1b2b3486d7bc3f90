#ifndef GRIDSORTCOLUMNRULES_H
#define GRIDSORTCOLUMNRULES_H

#include "orvanegrid_global.h"
#include "orvanegridnamespace.h"

#include <QtCore/QList>

class GridModelDataBinding;

struct GridSortColumnRule
{
    Orvane::SortOrder order = Orvane::SortAscending; // a stored rule never has SortNone
    bool caseSensitivity = false;
    bool localeAware = false;
    GridModelDataBinding *dataBinding = nullptr; // not owned
};

// The sort order and the group order of a controller: group rules are applied
// before sort rules, outermost grouping first. A binding occurs at most once in
// each list and may occur in both.
class ORVANE_GRID_EXPORT GridSortColumnRules
{
public:
    GridSortColumnRules();

    int count() const;
    // Group rule index while index is below groupRulesCount(), else a sort rule;
    // 0 <= index < count() is the caller's to ensure.
    const GridSortColumnRule &rule(int index) const;

    int sortRulesCount() const;
    int groupRulesCount() const;
    const GridSortColumnRule *sortRule(int index) const;
    const GridSortColumnRule *groupRule(int index) const;
    const GridSortColumnRule *sortRuleByColumn(GridModelDataBinding *dataBinding) const;
    const GridSortColumnRule *groupRuleByColumn(GridModelDataBinding *dataBinding) const;

    void setSortRule(GridModelDataBinding *dataBinding, int sortIndex, Orvane::SortOrder order,
                     bool caseSensitivity, bool localeAware);
    void setGroupRule(GridModelDataBinding *dataBinding, int groupIndex, Orvane::SortOrder order,
                      bool caseSensitivity, bool localeAware);

    void clearSorting();
    void clearGrouping();
    void clear();

private:
    static void setRule(QList<GridSortColumnRule> &list, GridModelDataBinding *dataBinding,
                        int index, Orvane::SortOrder order, bool caseSensitivity,
                        bool localeAware);
    static const GridSortColumnRule *ruleByBinding(const QList<GridSortColumnRule> &list,
                                                   GridModelDataBinding *dataBinding);

    QList<GridSortColumnRule> m_sortRules;
    QList<GridSortColumnRule> m_groupRules;
};

#endif // GRIDSORTCOLUMNRULES_H
