#ifndef GRIDPERSISTENTROW_H
#define GRIDPERSISTENTROW_H

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QVariant>

class GridModelController;
class GridRow;

// A row reference that outlives changes of the row order. It registers with its
// controller; the model keeps its index on the row through announced changes,
// the controller through the rest. Its grid row index is recomputed lazily. It carries a small map of values that stay
// with the row.
class ORVANE_GRID_EXPORT GridPersistentRow
{
public:
    GridPersistentRow(GridModelController *controller, const QModelIndex &index);
    explicit GridPersistentRow(const GridRow &row);
    // The copy has no values.
    GridPersistentRow(const GridPersistentRow &other);
    // Keeps its own values; moves its registration to the other's controller.
    GridPersistentRow &operator=(const GridPersistentRow &other);
    virtual ~GridPersistentRow();

    GridModelController *controller() const;
    int columnIndex() const;
    void setColumnIndex(int columnIndex);
    int groupModelColumn() const;
    QModelIndex modelIndex() const;

    bool isValid() const;
    int rowIndex() const;
    GridRow row() const;
    int record() const;
    bool equal(const GridRow &row) const;
    void set(const GridRow &row);
    void clear();

    const QVariant &getValue(int key) const;
    bool hasValue(int key) const;
    bool hasValues() const;
    void setValue(int key, const QVariant &value);

protected:
    void setModelIndex(const QModelIndex &index);

private:
    void assignFromRow(const GridRow &row);

    GridModelController *m_controller;
    int m_columnIndex;
    // Persistent, so that the model itself keeps it on its row through every announced change.
    QPersistentModelIndex m_index;
    mutable int m_rowIndex;
    int m_groupModelColumn;
    QHash<int, QVariant> *m_values;

    friend class GridCellSelectionRange;
    friend class GridModelController;
    friend class GridPersistentRowSet;
    friend class GridRecordsPinnedRowsRule;
};

#endif // GRIDPERSISTENTROW_H
