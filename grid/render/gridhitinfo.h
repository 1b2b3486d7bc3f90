#ifndef GRIDHITINFO_H
#define GRIDHITINFO_H

#include "orvanegrid_global.h"
#include "gridcell.h"
#include "gridrow.h"
#include "graphicprimitive.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

class GraphicPrimitive;
class GridModelController;
class GridViewBase;

// Where a dragged column or cell selection would go relative to the primitive
// under the cursor.
enum ColumnMovePosition
{
    UndefinedPosition = 0,
    PreviousColumnPosition = 1,
    NextColumnPosition = 2,
    PreviousRowPosition = 3,
    NextRowPosition = 4
};

// What lies under a point of a grid: the kind of the primitive hit (its id),
// its rectangle in control coordinates and the cell it stands for.
class ORVANE_GRID_EXPORT GridHitInfo
{
public:
    // The kind ids that grid primitives carry; 3 and 15 are not assigned.
    enum Info
    {
        Unknown = 0,
        GroupPanel = 1,
        FieldChooser = 2,
        ColumnHeader = 4,
        GroupColumnTab = 5,
        ColumnFilterButton = 6,
        BandHeader = 7,
        Cell = 8,
        PreviewRow = 9,
        DataRowItem = 10,
        RowsArea = 11,
        CellButton = 12,
        GroupSummaryCell = 13,
        FooterSummaryCell = 14,
        GroupRowItem = 16
    };

    GridHitInfo();
    // The cell is built on the view's model controller (none without a view).
    GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column);

    Info info() const { return m_info; }
    GridViewBase *view() const { return m_view; }
    const QRect &rect() const { return m_rect; }
    const GridCell &cell() const { return m_cell; }
    // The grid row of the stored row index; invalid without one.
    GridRow row() const;
    int columnIndex() const { return m_cell.columnIndex(); }
    QModelIndex modelIndex() const;

    // The enumerator's name of a kind id; null for ids no primitive carries.
    static const char *kindName(int id);

private:
    Info m_info;
    GridViewBase *m_view;
    QRect m_rect;
    GridCell m_cell;
};

// Row and column of a hit primitive of one kind. The primitives that carry a
// kind with a cell register one; the hit conversion asks it by kind only.
using GridHitCellResolver = void (*)(GraphicPrimitive *primitive, int *row, int *column);
ORVANE_GRID_EXPORT void orv_setHitCellResolver(GridHitInfo::Info kind, GridHitCellResolver resolver);

// Turns a hit primitive (or none) into hit information for a view.
ORVANE_GRID_EXPORT GridHitInfo orv_primitiveHitInfo(GridViewBase *view, GraphicPrimitive *primitive);

ORVANE_GRID_EXPORT ColumnMovePosition orv_dropPosition(const GraphicPrimitive *primitive, const QPoint &point,
                                                       Qt::Orientation orientation, bool rowsAllowed);
ORVANE_GRID_EXPORT ColumnMovePosition orv_cellDropPosition(const GraphicPrimitive *primitive, const QPoint &point,
                                                           Qt::Orientation orientation, bool rowsOnly);

// Downcasts of hit primitives by kind id, never by class: the only casts that
// code applies to a primitive found by a hit test. Each class that can be
// cast to names the ids it answers to by specialising GridPrimitiveKind.
template <class T>
struct GridPrimitiveKind;

class GridColumnPrimitive;
class GridTabColumnPrimitiveBase;
class GridTableCellPrimitive;
class GridTableCellPrimitiveAbstract;
class GridDataRowPrimitive;

template <>
struct GridPrimitiveKind<GridColumnPrimitive>
{
    static bool matches(int id) { return id == GridHitInfo::ColumnHeader; }
};
template <>
struct GridPrimitiveKind<GridTabColumnPrimitiveBase>
{
    static bool matches(int id) { return id == GridHitInfo::GroupColumnTab; }
};
template <>
struct GridPrimitiveKind<GridTableCellPrimitive>
{
    static bool matches(int id) { return id == GridHitInfo::Cell; }
};
template <>
struct GridPrimitiveKind<GridTableCellPrimitiveAbstract>
{
    static bool matches(int id) { return id == GridHitInfo::Cell || id == GridHitInfo::PreviewRow; }
};
template <>
struct GridPrimitiveKind<GridDataRowPrimitive>
{
    static bool matches(int id) { return id == GridHitInfo::DataRowItem; }
};

// static_cast adjusts the pointer for classes whose primitive part is not
// their first base (a QObject first, then the primitive).
template <class T>
inline T *orv_primitive_cast(GraphicPrimitive *primitive)
{
    if (!primitive || !GridPrimitiveKind<T>::matches(primitive->id()))
        return nullptr;
    return static_cast<T *>(primitive);
}

#endif // GRIDHITINFO_H
