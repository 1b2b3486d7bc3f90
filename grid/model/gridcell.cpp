/*
 * Holds a row index and a view column index with their controller, and resolves them only when
 * asked. The way to the model leads from row(), which asks the controller, to the model index of
 * that row.
 */
#include "gridcell.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrow.h"
#include "gridviewinterface.h"

GridCell::GridCell()
    : m_controller(nullptr)
    , m_rowIndex(-1)
    , m_columnIndex(-1)
{
}

GridCell::GridCell(GridModelController *controller, int rowIndex, int columnIndex)
    : m_controller(controller)
    , m_rowIndex(rowIndex)
    , m_columnIndex(columnIndex)
{
}

// A row without a controller gives row index -1, whatever index it reports.
GridCell::GridCell(const GridRow &row, int columnIndex)
    : m_controller(row.controller())
    , m_rowIndex(row.controller() ? row.rowIndex() : -1)
    , m_columnIndex(columnIndex)
{
}

GridModelController *GridCell::controller() const
{
    return m_controller;
}

int GridCell::rowIndex() const
{
    return m_rowIndex;
}

int GridCell::columnIndex() const
{
    return m_columnIndex;
}

GridRow GridCell::row() const
{
    return m_controller ? m_controller->getGridRow(m_rowIndex) : GridRow();
}

QModelIndex GridCell::modelIndex() const
{
    if (!m_controller)
        return QModelIndex();
    const GridRow r = row();
    if (!r.isValid())
        return QModelIndex();
    // View and model columns are numbered separately; the binding translates between them, and a
    // column without one gives an invalid index.
    const GridModelDataBinding *binding = m_controller->m_viewInterface->getDataBinding(m_columnIndex);
    return binding ? r.modelIndex(binding->column()) : QModelIndex();
}

bool GridCell::operator==(const GridCell &other) const
{
    return m_rowIndex == other.m_rowIndex && m_columnIndex == other.m_columnIndex;
}

bool GridCell::operator!=(const GridCell &other) const
{
    return !(*this == other);
}

// Leaves out the controller, as operator== does, so equal cells hash alike. Row 1, column 16 and
// row 2, column 0 both give 32, which equality then separates.
size_t qHash(const GridCell &cell, size_t seed) noexcept
{
    // Unsigned arithmetic: the product must not overflow into undefined behaviour.
    return size_t(uint(cell.rowIndex()) * 16u + uint(cell.columnIndex())) ^ seed;
}
