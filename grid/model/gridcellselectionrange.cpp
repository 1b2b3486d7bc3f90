/*
 * Describes a block of cells by two corners, each a persistent row that also carries a column
 * index. Row numbers are worked out from the corners at each call, so they can change between
 * calls when the grid does. Combining two ranges builds a new one from the computed edges, and
 * isValid() tells whether the outcome denotes any cells.
 */
#include "gridcellselectionrange.h"

#include "gridmodelcontroller.h"
#include "gridrow.h"

// The cells may be any two opposite corners, since rows and columns are ordered independently. Row
// 5, column 1 with row 2, column 4 becomes rows 2 to 5 and columns 1 to 4.
GridCellSelectionRange::GridCellSelectionRange(GridModelController *controller, const GridCell &a,
                                               const GridCell &b)
    : m_topLeft(controller, QModelIndex())
    , m_bottomRight(controller, QModelIndex())
{
    const bool aFirst = a.rowIndex() <= b.rowIndex();
    m_topLeft.set(aFirst ? a.row() : b.row());
    m_bottomRight.set(aFirst ? b.row() : a.row());
    m_topLeft.setColumnIndex(qMin(a.columnIndex(), b.columnIndex()));
    m_bottomRight.setColumnIndex(qMax(a.columnIndex(), b.columnIndex()));
}

// Corners taken as given, without ordering them: an intersection of ranges
// that do not overlap must stay invalid.
GridCellSelectionRange::GridCellSelectionRange(GridModelController *controller, int top, int left,
                                               int bottom, int right)
    : m_topLeft(controller, QModelIndex())
    , m_bottomRight(controller, QModelIndex())
{
    if (controller) {
        m_topLeft.set(controller->getGridRow(top));
        m_bottomRight.set(controller->getGridRow(bottom));
    }
    m_topLeft.setColumnIndex(left);
    m_bottomRight.setColumnIndex(right);
}

GridCellSelectionRange::GridCellSelectionRange(const GridCellSelectionRange &other) = default;

// A named rvalue reference is an lvalue, so the corners are copied here and the source range keeps
// its own.
GridCellSelectionRange::GridCellSelectionRange(GridCellSelectionRange &&other)
    : m_topLeft(other.m_topLeft)
    , m_bottomRight(other.m_bottomRight)
{
}

GridCellSelectionRange &GridCellSelectionRange::operator=(const GridCellSelectionRange &other) = default;

GridCellSelectionRange &GridCellSelectionRange::operator=(GridCellSelectionRange &&other)
{
    m_topLeft = other.m_topLeft;
    m_bottomRight = other.m_bottomRight;
    return *this;
}

GridCellSelectionRange::~GridCellSelectionRange() = default;

GridModelController *GridCellSelectionRange::controller() const
{
    return m_topLeft.controller();
}

// Gives -1 for a corner that has no controller or whose row is outside the grid now, such as row 7
// in a grid of 5 rows.
int GridCellSelectionRange::cornerRow(const GridPersistentRow &corner)
{
    const GridModelController *c = corner.controller();
    const int row = c ? corner.rowIndex() : -1;
    return c && row >= 0 && row < c->getGridRowCount() ? row : -1;
}

GridCell GridCellSelectionRange::topLeft() const
{
    return GridCell(m_topLeft.row(), m_topLeft.columnIndex());
}

GridCell GridCellSelectionRange::bottomRight() const
{
    return GridCell(m_bottomRight.row(), m_bottomRight.columnIndex());
}

int GridCellSelectionRange::top() const
{
    return cornerRow(m_topLeft);
}

int GridCellSelectionRange::bottom() const
{
    return cornerRow(m_bottomRight);
}

int GridCellSelectionRange::left() const
{
    return m_topLeft.columnIndex();
}

int GridCellSelectionRange::right() const
{
    return m_bottomRight.columnIndex();
}

int GridCellSelectionRange::width() const
{
    return right() - left() + 1;
}

// Both edges count, so rows 2 to 4 give 3. Two unresolved corners give -1 - -1 + 1 = 1, so check
// isValid() before relying on the number.
int GridCellSelectionRange::height() const
{
    return bottom() - top() + 1;
}

// The bottom needs no test against -1 of its own, because it has to reach a top that is not -1.
bool GridCellSelectionRange::isValid() const
{
    const int t = top();
    return t != -1 && bottom() >= t && left() != -1 && right() >= left();
}

bool GridCellSelectionRange::contains(const GridCellSelectionRange &r) const
{
    return isValid() && r.isValid() && r.top() >= top() && r.bottom() <= bottom()
        && r.left() >= left() && r.right() <= right();
}

bool GridCellSelectionRange::contains(const GridCell &c) const
{
    return top() <= c.rowIndex() && c.rowIndex() <= bottom() && left() <= c.columnIndex()
        && c.columnIndex() <= right();
}

bool GridCellSelectionRange::contains(const GridRow &r) const
{
    return top() <= r.rowIndex() && r.rowIndex() <= bottom();
}

// Two spans overlap when either one starts inside the other. Rows 2 to 5 and 4 to 8 meet because 4
// lies in 2 to 5; sharing a single edge row is enough.
bool GridCellSelectionRange::intersects(const GridCellSelectionRange &r) const
{
    if (!isValid() || !r.isValid())
        return false;
    const bool rows = (r.top() >= top() && r.top() <= bottom())
                      || (top() >= r.top() && top() <= r.bottom());
    const bool columns = (r.left() >= left() && r.left() <= right())
                         || (left() >= r.left() && left() <= r.right());
    return rows && columns;
}

// Columns 1 to 2 and 4 to 6 give left 4 and right 2, which isValid() refuses.
GridCellSelectionRange GridCellSelectionRange::intersected(const GridCellSelectionRange &r) const
{
    return GridCellSelectionRange(controller(), qMax(top(), r.top()), qMax(left(), r.left()),
                                  qMin(bottom(), r.bottom()), qMin(right(), r.right()));
}

// Gives the bounding rectangle, which can include cells of neither range: columns 0 to 1 and 4 to
// 5 become 0 to 5.
GridCellSelectionRange GridCellSelectionRange::unite(const GridCellSelectionRange &r) const
{
    return GridCellSelectionRange(controller(), qMin(top(), r.top()), qMin(left(), r.left()),
                                  qMax(bottom(), r.bottom()), qMax(right(), r.right()));
}
