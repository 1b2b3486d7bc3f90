/*
 * Walks the cells covered by a list of selection ranges, row by row and left to right, visiting a
 * cell once even where ranges overlap. The ranges are turned into spans when a dirty flag is found
 * set; nextRow() then finds a covered row and enterRow() merges its columns. A walk starts with
 * toFirst() and goes on with next() until end(), reading cell() or row() in between. The two
 * methods that collect indexes move the same cursor and leave it on the first cell.
 */
#include "gridselection.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviewinterface.h"

#include <QtCore/QHash>

#include <algorithm>
#include <climits>

GridSelection::GridSelection(GridModelController *controller)
    : m_controller(controller)
    , m_dirty(true)
    , m_segment(0)
    , m_atEnd(true)
{
}

GridSelection::GridSelection(const GridSelection &other) = default;
GridSelection::GridSelection(GridSelection &&other) = default;
GridSelection &GridSelection::operator=(const GridSelection &other) = default;
GridSelection &GridSelection::operator=(GridSelection &&other) = default;
GridSelection::~GridSelection() = default;

GridModelController *GridSelection::controller() const
{
    return m_controller;
}

const QList<GridCellSelectionRange> &GridSelection::ranges() const
{
    return m_ranges;
}

bool GridSelection::isEmpty() const
{
    return m_ranges.isEmpty();
}

void GridSelection::clear()
{
    m_ranges.clear();
    m_spans.clear();
    m_rowColumns.clear();
    m_segment = 0;
    m_cell = GridCell();
    m_atEnd = true;
    m_dirty = true;
}

void GridSelection::setRanges(const QList<GridCellSelectionRange> &ranges)
{
    m_ranges = ranges;
    // The cursor is left where it was: cell() and row() do not refresh, so they answer for the old
    // ranges until a method that rebuilds the spans is called.
    m_dirty = true;
}

void GridSelection::reset()
{
    m_spans.clear();
    for (const GridCellSelectionRange &range : std::as_const(m_ranges)) {
        if (range.isValid())
            m_spans.append({range.top(), range.bottom(), range.left(), range.right()});
    }
    std::sort(m_spans.begin(), m_spans.end(),
              [](const Span &a, const Span &b) { return a.top < b.top; });
    m_dirty = false;
    // Rows count from 0, so -1 asks for the first covered row.
    nextRow(-1);
}

void GridSelection::ensureFresh()
{
    if (m_dirty)
        reset();
}

// Enters the row with the merged column intervals of the spans covering it.
bool GridSelection::enterRow(int row)
{
    m_rowColumns.clear();
    for (const Span &span : std::as_const(m_spans)) {
        if (span.top <= row && row <= span.bottom)
            m_rowColumns.append(qMakePair(span.left, span.right));
    }
    if (m_rowColumns.isEmpty())
        return false;
    // Sorting by left column lets one pass merge in place: merged is the last interval written and
    // stays behind i.
    std::sort(m_rowColumns.begin(), m_rowColumns.end());
    int merged = 0;
    for (int i = 1; i < m_rowColumns.size(); ++i) {
        QPair<int, int> &current = m_rowColumns[merged];
        const QPair<int, int> &next = m_rowColumns.at(i);
        // Touching intervals join as well, hence the + 1: (1,3), (2,5), (6,6), (9,9) become (1,6)
        // and (9,9).
        if (next.first <= current.second + 1)
            current.second = qMax(current.second, next.second);
        else
            m_rowColumns[++merged] = next;
    }
    m_rowColumns.resize(merged + 1);
    m_segment = 0;
    m_cell = GridCell(m_controller, row, m_rowColumns.constFirst().first);
    m_atEnd = false;
    return true;
}

// Moves to the first covered row after the given one.
void GridSelection::nextRow(int after)
{
    int next = INT_MAX;
    for (const Span &span : std::as_const(m_spans)) {
        // Passing this test means after is below the span's bottom, so after + 1 cannot overflow.
        if (span.bottom <= after)
            continue;
        // A span already begun offers the very next row, a later one its top: with spans 2..4 and
        // 10..12, after 3 comes 4 and after 4 comes 10.
        next = qMin(next, qMax(span.top, after + 1));
    }
    if (next == INT_MAX || !enterRow(next)) {
        m_atEnd = true;
        m_rowColumns.clear();
        m_cell = GridCell();
    }
}

bool GridSelection::advance()
{
    if (m_atEnd)
        return false;
    // Tries the next column of this interval, then the first column of the next interval, then the
    // next covered row.
    const int column = m_cell.columnIndex() + 1;
    if (column <= m_rowColumns.at(m_segment).second) {
        m_cell = GridCell(m_controller, m_cell.rowIndex(), column);
    } else if (m_segment + 1 < m_rowColumns.size()) {
        ++m_segment;
        m_cell = GridCell(m_controller, m_cell.rowIndex(), m_rowColumns.at(m_segment).first);
    } else {
        nextRow(m_cell.rowIndex());
    }
    return !m_atEnd;
}

void GridSelection::toFirst()
{
    if (m_dirty)
        reset();
    else
        nextRow(-1);
}

bool GridSelection::next()
{
    ensureFresh();
    return advance();
}

bool GridSelection::end()
{
    ensureFresh();
    return m_atEnd;
}

const GridCell &GridSelection::cell() const
{
    return m_cell;
}

GridRow GridSelection::row()
{
    return m_controller ? m_controller->getGridRow(m_cell.rowIndex()) : GridRow();
}

QList<QModelIndex> GridSelection::selectedIndexes()
{
    QList<QModelIndex> result;
    ensureFresh();
    if (!m_controller)
        return result;
    // The view's column-to-binding mapping does not change during the walk.
    QHash<int, int> modelColumns;
    const auto modelColumn = [&](int columnIndex) {
        auto it = modelColumns.constFind(columnIndex);
        if (it == modelColumns.constEnd()) {
            const GridModelDataBinding *binding =
                m_controller->m_viewInterface->getDataBinding(columnIndex);
            it = modelColumns.insert(columnIndex, binding ? binding->column() : -1);
        }
        return it.value();
    };
    // Steps by whole rows, since m_rowColumns already holds every interval of the row. The step
    // sits in the loop header so that skipping a group row still moves on.
    for (nextRow(-1); !m_atEnd; nextRow(m_cell.rowIndex())) {
        const GridRow row = m_controller->getGridRow(m_cell.rowIndex());
        if (row.type() == GridRow::GroupRow)
            continue;
        for (const QPair<int, int> &columns : std::as_const(m_rowColumns)) {
            for (int c = columns.first; c <= columns.second; ++c) {
                const int mc = modelColumn(c);
                // A column without binding still adds an entry, an invalid index, so callers have
                // to expect those in the result.
                result.append(mc >= 0 ? row.modelIndex(mc) : QModelIndex());
            }
        }
    }
    // The collection used up the cursor; a walk under way starts over from the first cell.
    nextRow(-1);
    return result;
}

QList<QModelIndex> GridSelection::selectedRowIndexes()
{
    QList<QModelIndex> result;
    ensureFresh();
    if (!m_controller)
        return result;
    for (nextRow(-1); !m_atEnd; nextRow(m_cell.rowIndex())) {
        const GridRow row = m_controller->getGridRow(m_cell.rowIndex());
        // A row is added once, however many of its columns are selected.
        if (row.type() != GridRow::GroupRow)
            result.append(row.modelIndex(0));
    }
    nextRow(-1);
    return result;
}
