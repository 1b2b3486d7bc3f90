/*
 * Turns a primitive found under the mouse into a description of the grid part it stands for, and a
 * point inside a primitive into a drop position. The primitive's id doubles as its hit kind. Row
 * and column come from resolver functions registered per kind, so this code needs no knowledge of
 * the concrete primitive classes; orv_primitiveHitInfo() then keeps only the indexes that make
 * sense for the kind.
 */
#include "gridhitinfo.h"
#include "graphicprimitive.h"
#include "gridviewbase.h"

#include <array>

namespace {

// Size of the resolver table, so valid kinds run from 0 to 16. Raise it with a new kind beyond
// that, or its resolver is silently ignored.
constexpr int KindCount = 17;

std::array<GridHitCellResolver, KindCount> &resolvers()
{
    // Being local to the function, the table is built on first use, so resolvers can be registered
    // even during static initialization of other units.
    static std::array<GridHitCellResolver, KindCount> table {};
    return table;
}

// Leaves row and column untouched when the id is out of range or has no resolver, so callers must
// preset them.
void resolve(GraphicPrimitive *primitive, int *row, int *column)
{
    const int id = primitive->id();
    if (id >= 0 && id < KindCount) {
        if (GridHitCellResolver resolver = resolvers()[size_t(id)])
            resolver(primitive, row, column);
    }
}

} // namespace

GridHitInfo::GridHitInfo() : m_info(Unknown), m_view(nullptr), m_cell(nullptr, -1, -1) {}

// A null view is allowed: the cell then has no controller, and row() and modelIndex() return empty
// results.
GridHitInfo::GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column)
    : m_info(info), m_view(view), m_rect(rect), m_cell(view ? view->modelController() : nullptr, row, column)
{
}

GridRow GridHitInfo::row() const
{
    if (!m_cell.controller() || m_cell.rowIndex() < 0)
        return GridRow();
    return m_cell.row();
}

QModelIndex GridHitInfo::modelIndex() const
{
    if (!m_cell.controller() || m_cell.rowIndex() < 0)
        return QModelIndex();
    return m_cell.modelIndex();
}

// Returns null for an id without a name, so check before using the result as a string.
const char *GridHitInfo::kindName(int id)
{
    switch (id) {
    case Unknown: return "Unknown";
    case GroupPanel: return "GroupPanel";
    case FieldChooser: return "FieldChooser";
    case ColumnHeader: return "ColumnHeader";
    case GroupColumnTab: return "GroupColumnTab";
    case ColumnFilterButton: return "ColumnFilterButton";
    case BandHeader: return "BandHeader";
    case Cell: return "Cell";
    case PreviewRow: return "PreviewRow";
    case DataRowItem: return "DataRowItem";
    case RowsArea: return "RowsArea";
    case CellButton: return "CellButton";
    case GroupSummaryCell: return "GroupSummaryCell";
    case FooterSummaryCell: return "FooterSummaryCell";
    case GroupRowItem: return "GroupRowItem";
    default: return nullptr;
    }
}

// A later call for the same kind replaces the earlier resolver; a kind outside the table is
// ignored.
void orv_setHitCellResolver(GridHitInfo::Info kind, GridHitCellResolver resolver)
{
    if (int(kind) >= 0 && int(kind) < KindCount)
        resolvers()[size_t(kind)] = resolver;
}

GridHitInfo orv_primitiveHitInfo(GridViewBase *view, GraphicPrimitive *primitive)
{
    if (!primitive)
        return GridHitInfo(GridHitInfo::Unknown, view, QRect(), -1, -1);

    const QRect rect(primitive->mapToSite(QPoint(0, 0)), primitive->size());
    const int id = primitive->id();
    int row = -1;
    int column = -1;
    switch (id) {
    case GridHitInfo::ColumnHeader:
    case GridHitInfo::ColumnFilterButton:
    case GridHitInfo::BandHeader:
        // Headers report column 0, not -1, when they stand for no column.
        resolve(primitive, &row, &column);
        // A header belongs to no row, so whatever row the resolver wrote is dropped.
        row = -1;
        if (column < 0)
            column = 0;
        break;
    case GridHitInfo::Cell:
    case GridHitInfo::CellButton:
    case GridHitInfo::GroupSummaryCell:
        resolve(primitive, &row, &column);
        break;
    case GridHitInfo::DataRowItem:
        resolve(primitive, &row, &column);
        // The hit is on the row as a whole, so no column is reported.
        column = -1;
        break;
    case GridHitInfo::FooterSummaryCell:
        resolve(primitive, &row, &column);
        row = -1;
        break;
    // Other kinds keep -1 for both indexes, and their resolvers, if registered, are not called.
    default:
        break;
    }
    return GridHitInfo(GridHitInfo::Info(id), view, rect, row, column);
}

// Rows are tested before columns, so a corner counts as a row position. For a horizontal primitive
// of 100 by 20 with rows allowed, y 0 to 3 gives the previous row and y 17 to 20 the next row; in
// between, x 0 to 50 gives the previous column and x 51 to 100 the next.
ColumnMovePosition orv_dropPosition(const GraphicPrimitive *primitive, const QPoint &point,
                                    Qt::Orientation orientation, bool rowsAllowed)
{
    if (!primitive)
        return UndefinedPosition;
    const int w = primitive->width();
    const int h = primitive->height();
    // Along the orientation: a is the coordinate across columns, b across rows.
    const bool horizontal = orientation == Qt::Horizontal;
    const int a = horizontal ? point.x() : point.y();
    const int b = horizontal ? point.y() : point.x();
    const int la = horizontal ? w : h;
    const int lb = horizontal ? h : w;
    if (rowsAllowed) {
        if (b >= 0 && b < lb / 5)
            return PreviousRowPosition;
        if (b > lb - lb / 5 && b <= lb)
            return NextRowPosition;
    }
    if (a >= 0 && a <= la / 2)
        return PreviousColumnPosition;
    if (a > la / 2 && a <= la)
        return NextColumnPosition;
    // Reached when the point lies outside along the column axis, or beyond both row strips with a
    // negative or too large coordinate.
    return UndefinedPosition;
}

ColumnMovePosition orv_cellDropPosition(const GraphicPrimitive *primitive, const QPoint &point,
                                        Qt::Orientation orientation, bool rowsOnly)
{
    if (!rowsOnly)
        return orv_dropPosition(primitive, point, orientation, true);
    if (!primitive)
        return UndefinedPosition;
    const int w = primitive->width();
    const int h = primitive->height();
    // QRect::contains() leaves out the far edge: with a height of 25, y 25 is outside here, while
    // orv_dropPosition() still accepts it.
    if (!QRect(0, 0, w, h).contains(point))
        return UndefinedPosition;
    // With rows only, the two halves share the whole cell and leave no middle zone. At a height of
    // 25 the split is at 12, so y 11 gives the previous row and y 12 the next.
    if (orientation == Qt::Horizontal)
        return point.y() < h / 2 ? PreviousRowPosition : NextRowPosition;
    return point.x() < w / 2 ? PreviousRowPosition : NextRowPosition;
}
