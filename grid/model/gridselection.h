#ifndef GRIDSELECTION_H
#define GRIDSELECTION_H

#include "orvanegrid_global.h"
#include "gridcell.h"
#include "gridcellselectionrange.h"
#include "gridrow.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>

class GridModelController;

// The effective selection of a controller: its ranges, an iteration over the
// selected cells in row order and then column order, and the model indexes of
// the selected cells or rows. Cells are enumerated from the ranges on the fly,
// never stored, so a selection of a million rows costs what its ranges cost.
class ORVANE_GRID_EXPORT GridSelection
{
public:
    GridSelection(const GridSelection &other);
    GridSelection(GridSelection &&other);
    GridSelection &operator=(const GridSelection &other);
    GridSelection &operator=(GridSelection &&other);
    ~GridSelection();

    // The controller whose selection this is (a copy keeps it).
    GridModelController *controller() const;
    const QList<GridCellSelectionRange> &ranges() const;
    bool isEmpty() const;

    // Takes the ranges' current rows and restarts the iteration at the first cell.
    void reset();
    void toFirst();
    bool next();
    bool end();
    // The cell at the iteration position; valid after toFirst() while end() is false.
    const GridCell &cell() const;
    GridRow row();

    QList<QModelIndex> selectedIndexes();
    QList<QModelIndex> selectedRowIndexes();

protected:
    explicit GridSelection(GridModelController *controller);

private:
    struct Span
    {
        int top;
        int bottom;
        int left;
        int right;
    };

    void clear();
    void setRanges(const QList<GridCellSelectionRange> &ranges);
    void ensureFresh();
    bool enterRow(int row);
    void nextRow(int after);
    bool advance();

    GridModelController *m_controller;
    QList<GridCellSelectionRange> m_ranges;
    bool m_dirty;

    // Iteration state over the spans taken at the last reset().
    QList<Span> m_spans;                  // valid ranges, by top row
    QList<QPair<int, int>> m_rowColumns;  // merged column intervals of the current row
    int m_segment;
    GridCell m_cell;
    bool m_atEnd;

    friend class GridModelController;
};

#endif // GRIDSELECTION_H
