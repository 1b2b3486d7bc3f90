#ifndef GRIDCELL_H
#define GRIDCELL_H

#include "orvanegrid_global.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QModelIndex>

class GridModelController;
class GridRow;

// One cell of a grid: a grid row index and a view column index.
class ORVANE_GRID_EXPORT GridCell
{
public:
    GridCell();
    GridCell(GridModelController *controller, int rowIndex, int columnIndex);
    GridCell(const GridRow &row, int columnIndex);

    GridModelController *controller() const;
    int rowIndex() const;
    int columnIndex() const;
    GridRow row() const;
    QModelIndex modelIndex() const;

    // The controller is not compared.
    bool operator==(const GridCell &other) const;
    bool operator!=(const GridCell &other) const;

private:
    GridModelController *m_controller;
    int m_rowIndex;
    int m_columnIndex;
};

ORVANE_GRID_EXPORT size_t qHash(const GridCell &cell, size_t seed = 0) noexcept;

#endif // GRIDCELL_H
