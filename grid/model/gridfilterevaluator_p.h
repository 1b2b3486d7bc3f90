#ifndef GRIDFILTEREVALUATOR_P_H
#define GRIDFILTEREVALUATOR_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class GridFilter;
class GridFilterCondition;
class GridFilterValueCondition;
class GridLikeMatcher;
class GridModelController;
class GridModelDataBinding;
class QAbstractItemModel;

// A filter's conditions made ready for testing many rows of one parent in
// turn, as a rebuild of the record list does: bindings and cell positions
// are looked up once, each cell a condition reads is read once per row, and
// the suite's own condition classes are tested without virtual calls. It
// answers exactly as GridFilter::validateIndex() would for the row's
// column-0 index. The conditions must not change while it lives.
class ORVANE_GRID_AUTOTEST_EXPORT GridFilterEvaluator
{
public:
    GridFilterEvaluator(GridFilter *filter, const QAbstractItemModel *model, const QModelIndex &parent);
    GridFilterEvaluator(GridFilterEvaluator &&) noexcept;
    GridFilterEvaluator &operator=(GridFilterEvaluator &&) noexcept;
    ~GridFilterEvaluator();

    bool acceptsRow(int row);

private:
    enum Kind : quint8
    {
        GroupOr,
        GroupAnd,
        GroupNot,
        GroupNever, // a group of no known operator rejects every row
        Value, // a value condition of the suite, through its own test
        Like, // Like or Not Like of an all-ASCII value
        Compare, // less or greater than all of the values
        Range, // the Compare nodes of one AND that read the same cell
        Other // any other condition class, asked through its own isTrue()
    };
    struct Node
    {
        Kind kind;
        int first = 0; // groups: their children in m_children
        int count = 0;
        int slot = -1; // values: the cell read, or -1 when the column has no binding
        GridFilterCondition *condition = nullptr;
        const GridLikeMatcher *matcher = nullptr; // Like: held by the condition
        bool notLike = false; // Like: the operator is Not Like
        // Range: the bounds all its comparisons set, worked out for the
        // value type of the row that first had it; strict bounds exclude
        // themselves. Without bounds for that type, its comparisons are
        // asked one by one.
        int rangeType = -1;
        bool rangeBounds = false;
        bool lowStrict = false;
        bool highStrict = false;
        double low = 0.0;
        double high = 0.0;
    };
    struct Slot
    {
        GridModelDataBinding *binding;
        int column;
        int role;
        bool plain; // read straight from the model, not through a relation
        bool inModel; // the column is one of the parent's
        bool live; // holds the value of the row being tested
        const QtPrivate::QMetaTypeInterface *iface; // the value's type
        // The type's id and whether the value is empty (an SQL NULL), worked
        // out when first asked: type is -1 until then.
        int type;
        bool empty;
        // The value is made in place by the read and ends with the row, as a
        // local variable of the row's test would: cheaper than replacing it.
        alignas(QVariant) unsigned char storage[sizeof(QVariant)];
        QVariant &value() { return *reinterpret_cast<QVariant *>(storage); }
    };

    friend class GridRowsValidator;
    bool accepts(int row);
    int prepare(GridFilterCondition *condition);
    bool test(int node);
    bool testOther(Node &node);
    bool testLike(const Node &node);
    bool testCompare(const Node &node);
    bool testRange(Node &node);
    void rangeFor(Node &node, int type);
    void joinComparisons(std::vector<int> &children);
    inline Slot &cell(int slot);
    void read(Slot &slot);
    static inline int typeOf(Slot &slot);
    const QModelIndex &rowIndex();

    GridFilter *m_filter;
    const QAbstractItemModel *m_model;
    QModelIndex m_parent;
    int m_columnCount;
    int m_root = -1;
    std::vector<Node> m_nodes;
    std::vector<int> m_children;
    std::vector<int> m_plan; // when the root is an AND of Range and Like nodes alone, those nodes
    std::vector<Slot> m_slots;
    int m_row = -1;
    bool m_rowIndexMade = false;
    QModelIndex m_rowIndex;
};

// The controller's test of rows of one parent, as validateIndex() makes it:
// the new row passes, then every active filter in turn; in a tree a row the
// view's filter refuses stays for a descendant that passes.
class ORVANE_GRID_AUTOTEST_EXPORT GridRowsValidator
{
public:
    GridRowsValidator(const GridModelController *controller, const QAbstractItemModel *model,
                      const QModelIndex &parent);
    ~GridRowsValidator();

    bool acceptsRow(int row);

private:
    const GridModelController *m_controller;
    const QAbstractItemModel *m_model;
    QModelIndex m_parent;
    QModelIndex m_newRow; // when it is a row of this parent
    std::vector<GridFilterEvaluator> m_evaluators;
    int m_viewFilter = -1; // the view filter's place in m_evaluators, -1 when it keeps no parents
};

#endif // GRIDFILTEREVALUATOR_P_H
