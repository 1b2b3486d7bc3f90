#ifndef GRIDSELECTIONRANGES_P_H
#define GRIDSELECTIONRANGES_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"
#include "gridcellselectionrange.h"

#include <QtCore/QList>

#include <vector>

class GridModelController;

// The set algebra of selection rectangles: a list of ranges combined with
// another by a selection operator. Results are in normal form (disjoint,
// ordered by top and left, vertically joined), so a selection extended row by
// row stays a few ranges and a removal of many scattered rows stays cheap.
class ORVANE_GRID_AUTOTEST_EXPORT GridSelectionRanges
{
public:
    // Select gives the union, Deselect the difference (it wins over Toggle),
    // Toggle the cells in exactly one of the two lists.
    static void apply(GridModelController *controller, QList<GridCellSelectionRange> &target,
                      const QList<GridCellSelectionRange> &source, int op);
    // Brings a list into normal form.
    static void merge(GridModelController *controller, QList<GridCellSelectionRange> &list);
    // Whether a cell is selected, given whether committed and pending ranges
    // cover it and the operator of the pending ones.
    static bool isSelected(bool committed, bool pending, int op);
    static GridCellSelectionRange make(GridModelController *controller, int top, int left,
                                       int bottom, int right);
    // One range over columns 0..lastColumn per run of adjacent grid rows: the
    // same cells as one range per cell.
    static QList<GridCellSelectionRange> rowRuns(GridModelController *controller,
                                                 std::vector<int> rows, int lastColumn);

};

#endif // GRIDSELECTIONRANGES_P_H
