#ifndef GRIDROW_H
#define GRIDROW_H

#include "orvanegrid_global.h"
#include "orvanegridnamespace.h"

#include <QtCore/QModelIndex>
#include <QtCore/QVariant>

class GridCell;
class GridModelController;
struct GridModelGroup;

// A snapshot of one grid row as the controller shows it now: a data row or a
// group row, its grid row index and its group. Valid until the controller's
// row order changes; copied by value. Once the controller's model is replaced
// or reset or changes its rows or columns, a row made before is stale:
// isValid() answers false, its group is no longer read, and modelIndex()
// answers the model's row now at its place, never an index cached before the
// change. Its group is read only while the controller's groups are those the
// row was made with: after a regrouping the row answers as a row without
// group (no depth, no group column or value). A row must not outlive its
// controller.
class ORVANE_GRID_EXPORT GridRow
{
public:
    enum Type
    {
        DataRow = 0,
        GroupRow = 1
    };

    GridRow();

    GridModelController *controller() const;
    Type type() const;
    int rowIndex() const;
    GridModelGroup *modelGroup() const;
    bool isValid() const;

    // The row's model index at a model column; invalid for an empty row, a row
    // without record or a column the model does not have.
    QModelIndex modelIndex(int column = 0) const;
    GridCell cell(int index) const;

    int depth() const;
    int groupColumn() const;
    GridRow groupRow() const;
    GridRow parentGroupRow() const;
    QVariant groupValue() const;
    bool isGroupExpanded() const;
    bool setGroupExpanded(bool expanded);
    bool last() const;

    Orvane::ItemPosition pinnedPosition() const;
    bool isPinned() const;
    void setPinned(bool pinned);
    void setPinnedPosition(Orvane::ItemPosition position);

    void reset();
    static const GridRow &empty();

protected:
    void initialize(GridModelController *controller, GridRow::Type type, GridModelGroup *group,
                    int rowIndex);
    int record() const;

private:
    static bool compareByRecord(int rowIndex, int record, void *controller);
    GridRow groupRowAt(int listIndex) const;
    // The row's group while the controller still holds it, else nullptr.
    GridModelGroup *liveGroup() const;

    GridModelController *m_controller;
    Type m_type;
    int m_rowIndex;
    mutable QModelIndex m_cachedIndex;
    mutable QModelIndex m_cachedParent;
    GridModelGroup *m_group;
    // The controller's rows stamp when the row was made.
    quint64 m_stamp;
    // The controller's groups generation when the row was made: a regrouping
    // frees the groups m_group points into.
    quint64 m_groupsStamp;

    friend class GridModelController;
    friend class GridPersistentRow;
};

#endif // GRIDROW_H
