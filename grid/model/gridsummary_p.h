#ifndef GRIDSUMMARY_P_H
#define GRIDSUMMARY_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "gridmodelgroup.h"
#include "gridsummary.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QVariant>

#include <vector>

struct GridSummary::Removed
{
    int node = -1;
    // Per cache, in the order of the caches: what the record was counted with.
    std::vector<double> numbers;
    std::vector<quint8> states;
    // Its groups before the change, outermost first.
    std::vector<int> groups;
};

struct GridSummary::Changes
{
    int recordsBefore = 0;
    // The groups the values were worked out for.
    QList<GridModelGroup> groups;
    std::vector<Removed> removed;
    QSet<int> added; // nodes of records to count in
    // Records moved since the first change: a record's position no longer
    // names its groups above, its group values do.
    bool recordsMoved = false;
    bool broken = false;
};

class GridModelDataBinding;
class QModelIndex;

// The value Min and Max weigh for a record: what the summary's role holds, or,
// where the display role holds a formatted text that gives no number, the
// edit role's number. False when the record holds nothing to weigh.
bool orv_readExtremeValue(const GridModelDataBinding *binding, const QModelIndex &record, Qt::ItemDataRole role,
                          QVariant &value);
// Orders two weighed values: numbers held as text by their number, as Sum
// reads them, anything else as the column sorts it.
int orv_compareExtremeValues(const QVariant &a, const QVariant &b);

#endif // GRIDSUMMARY_P_H
