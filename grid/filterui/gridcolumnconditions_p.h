#ifndef GRIDCOLUMNCONDITIONS_P_H
#define GRIDCOLUMNCONDITIONS_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <memory>

class GridFilter;
class GridFilterCondition;
class GridFilterGroupCondition;
class GridFilterValueCondition;

// A column's part of a filter's tree, as a column's filter popup sees it:
// the members of the root's AND that test that column only. A root that joins
// its members otherwise (OR, AND NOT) has no part of any one column; a
// column's condition is then ANDed with the whole of it.
namespace GridColumnConditions {

// Whether the condition tests the model column only (a group: all its members do).
ORVANE_GRID_AUTOTEST_EXPORT bool testsOnly(const GridFilterCondition *condition, int modelColumn);
// Whether the root has a part of the column.
ORVANE_GRID_AUTOTEST_EXPORT bool hasPart(const GridFilterGroupCondition *root, int modelColumn);
// A copy of the root without the column's part; the caller owns it. Null when
// the tree cannot be copied.
ORVANE_GRID_AUTOTEST_EXPORT GridFilterGroupCondition *withoutPart(const GridFilterGroupCondition *root,
                                                                  int modelColumn, GridFilter *filter);
// A copy of the root with the column's part replaced by condition (none: the
// part is removed); the caller owns it. Null when the tree cannot be copied.
ORVANE_GRID_AUTOTEST_EXPORT GridFilterGroupCondition *withPart(const GridFilterGroupCondition *root,
                                                               int modelColumn,
                                                               const GridFilterCondition *condition,
                                                               GridFilter *filter);
// The column's part as one list of equal values, where it is one (a value
// condition of Equal, or an OR of such); null otherwise.
ORVANE_GRID_AUTOTEST_EXPORT std::unique_ptr<GridFilterValueCondition>
equalValues(const GridFilterGroupCondition *root, int modelColumn);

} // namespace GridColumnConditions

#endif // GRIDCOLUMNCONDITIONS_P_H
