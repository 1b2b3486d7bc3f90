#ifndef GRIDMODELGROUP_H
#define GRIDMODELGROUP_H

#include "orvanegrid_global.h"
#include "gridvariantcompare.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QVariant>

class GridModelDataBinding;

// One group of records with equal group values. The controller keeps its groups
// by value in pre-order; pointers to them stay valid until the next regrouping.
struct GridModelGroup
{
    GridModelDataBinding *dataBinding = nullptr; // binding of the group rule that formed it
    int depth = 0;               // index of that rule among the group rules, 0 outermost
    int rowIndex = -1;           // grid row of the group row; shared below a collapsed group
    int listIndex = -1;          // own position in the group list
    int parentListIndex = -1;    // enclosing group's position, -1 at depth 0
    bool last = false;           // last group of its enclosing group
    int firstRecord = -1;
    int lastRecord = -1;
    bool expanded = false;
    QVariant value;              // group value of the first record
};

// Identifies an expanded group across a regrouping: its value and the model
// column it was grouped by.
struct GridModelGroupKey
{
    QVariant value;
    int column = -1;

    // Equal as grouping finds values equal (QVariant's own equality takes the
    // text "3" for the number 3); the hash of the text agrees with it.
    bool operator==(const GridModelGroupKey &other) const
    {
        return column == other.column && orv_compareVariants(value, other.value, true, false) == 0;
    }
};

inline size_t qHash(const GridModelGroupKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.value.toString(), key.column);
}

#endif // GRIDMODELGROUP_H
