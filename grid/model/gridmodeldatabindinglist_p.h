#ifndef GRIDMODELDATABINDINGLIST_P_H
#define GRIDMODELDATABINDINGLIST_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>

class GridModelController;
class GridModelDataBinding;
class QAbstractItemModel;

// The data bindings of a controller: one slot per model column, filled on
// first use. Only filled slots cost memory, so a model that claims a huge
// number of columns costs nothing until bindings are asked for. View columns
// own the bindings they use and destroy them through the controller; bindings
// nobody took are deleted with the list.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelDataBindingList
{
public:
    GridModelDataBindingList();
    ~GridModelDataBindingList();

    int size() const;
    // nullptr for an empty slot or a column out of range.
    GridModelDataBinding *at(int column) const;
    GridModelDataBinding *getOrCreate(GridModelController *controller, int column);
    GridModelDataBinding *byId(const QVariant &id) const;
    GridModelDataBinding *byName(const QString &name) const;
    // The bindings in column order, empty slots left out.
    QList<GridModelDataBinding *> bindings() const;
    QList<GridModelDataBinding *> bindings(int firstColumn, int lastColumn) const;

    // Empty slots at start; the bindings after them follow their columns.
    void insert(int start, int count);
    // Drops the slots start..start+count-1; the bindings after them follow.
    void remove(int start, int count);
    // Unbinds every binding (column -1) and empties the list.
    void clear();
    // Forgets a binding that is being deleted.
    void release(GridModelDataBinding *binding);
    // Unbinds a binding that no view column owns; it lives on until the list goes.
    void orphan(GridModelDataBinding *binding);
    // Whether the binding is one of this list's and not deleted yet.
    bool isLive(const GridModelDataBinding *binding) const
    {
        return m_liveBindings.contains(const_cast<GridModelDataBinding *>(binding));
    }

    // Across a model reset: bindings are detached under their column's header
    // text and re-attached to the columns that carry the same text afterwards.
    // Among columns of the same text a binding keeps its place: the column of
    // its id (ColumnIdRole) where the model gives ids, else the column of the
    // same rank among those of that text.
    void detach(const QAbstractItemModel *model);
    // Re-attaches as above; returns the bindings whose text is gone.
    QList<GridModelDataBinding *> reattach(const QAbstractItemModel *model, int columns);

private:
    Q_DISABLE_COPY(GridModelDataBindingList)

    int m_size = 0;
    QMap<int, GridModelDataBinding *> m_dataBindings; // filled slots by column
    struct Detached
    {
        GridModelDataBinding *binding;
        QString name;
        QVariant id;
        int rank; // among the columns of the same name
    };
    QList<Detached> m_detachedBindings; // in column order
    QSet<GridModelDataBinding *> m_liveBindings;
};

#endif // GRIDMODELDATABINDINGLIST_P_H
