#ifndef GRIDCELLSELECTIONRANGE_H
#define GRIDCELLSELECTIONRANGE_H

#include "orvanegrid_global.h"
#include "gridcell.h"
#include "gridpersistentrow.h"

class GridModelController;
class GridRow;

// A rectangle of cells whose corner rows are persistent rows, so that it keeps
// denoting the same rows when the grid is re-sorted or regrouped.
class ORVANE_GRID_EXPORT GridCellSelectionRange
{
public:
    GridCellSelectionRange(GridModelController *controller, const GridCell &a, const GridCell &b);
    GridCellSelectionRange(const GridCellSelectionRange &other);
    GridCellSelectionRange(GridCellSelectionRange &&other);
    GridCellSelectionRange &operator=(const GridCellSelectionRange &other);
    GridCellSelectionRange &operator=(GridCellSelectionRange &&other);
    ~GridCellSelectionRange();

    GridCell topLeft() const;
    GridCell bottomRight() const;
    int top() const;
    int bottom() const;
    int left() const;
    int right() const;
    int width() const;
    int height() const;
    bool isValid() const;

    bool contains(const GridCellSelectionRange &r) const;
    bool contains(const GridCell &c) const;
    bool contains(const GridRow &r) const;
    bool intersects(const GridCellSelectionRange &r) const;
    GridCellSelectionRange intersected(const GridCellSelectionRange &r) const;
    GridCellSelectionRange unite(const GridCellSelectionRange &r) const;

private:
    GridCellSelectionRange(GridModelController *controller, int top, int left, int bottom,
                           int right);
    GridModelController *controller() const;
    static int cornerRow(const GridPersistentRow &corner);

    GridPersistentRow m_topLeft;     // its column index is the left column
    GridPersistentRow m_bottomRight; // its column index is the right column

    friend class GridModelController;
    friend class GridSelectionRanges;
};

#endif // GRIDCELLSELECTIONRANGE_H
