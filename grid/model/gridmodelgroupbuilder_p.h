#ifndef GRIDMODELGROUPBUILDER_P_H
#define GRIDMODELGROUPBUILDER_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"
#include "gridmodelgroup.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QSet>

#include <vector>

class GridModelRecordsAbstract;
class GridSortColumnRules;

// Turns runs of records with equal group values into groups, in pre-order,
// and numbers the grid rows over them.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelGroupBuilder
{
public:
    GridModelGroupBuilder(const GridModelRecordsAbstract *records, const GridSortColumnRules *rules);

    int firstRecord;        // first record that is not pinned at the beginning
    int endRecord;          // one past the last record that is not pinned at the end
    int focusRecord;        // a group holding it opens, -1 for none
    int focusGroupColumn;   // a focused group row's column: only the groups above it open
    bool gallop;            // records are ordered by the group values
    bool openKeptLevels;    // new groups up to keepLevel start expanded
    int keepLevel;
    const QSet<GridModelGroupKey> *expandedKeys; // groups to open again
    QSet<GridModelGroupKey> *unfoundKeys;         // loses the keys of the groups built

    QList<GridModelGroup> build() const;

    // Gives each group its grid row; returns the row after the last group.
    static int numberRows(QList<GridModelGroup> &groups, int groupRuleCount, int firstRow);
    // The key of a group whose enclosing groups are in the list already.
    static GridModelGroupKey keyOf(const QList<GridModelGroup> &groups, const GridModelGroup &group);
    // Keys of the expanded groups that no collapsed group hides.
    static void collectExpandedKeys(const QList<GridModelGroup> &groups,
                                    QSet<GridModelGroupKey> &keys);

private:
    QModelIndex topLevelIndex(int record) const;
    void readValues(const QModelIndex &key, std::vector<QVariant> &values) const;
    int firstDifference(int record, const QModelIndex &key,
                        const std::vector<QVariant> &values) const;
    int runEnd(int first, const QModelIndex &key, std::vector<QVariant> &values) const;

    const GridModelRecordsAbstract *m_records;
    const GridSortColumnRules *m_rules;
};

#endif // GRIDMODELGROUPBUILDER_P_H
