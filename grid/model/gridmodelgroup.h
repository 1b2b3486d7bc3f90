#ifndef GRIDMODELGROUP_H
#define GRIDMODELGROUP_H

#include "orvanegrid_global.h"
#include "gridvariantcompare.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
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
// column it was grouped by, and those of the groups it lies in, so that a
// sub-group opens again under its own parents only.
struct GridModelGroupKey
{
    QVariant value;
    int column = -1;
    QVariantList parentValues; // outermost first
    QList<int> parentColumns;
    // Keys read from documents that carry no parents open the groups of their
    // value and column at any depth.
    bool anyParents = false;

    // Equal as grouping finds values equal (QVariant's own equality takes the
    // text "3" for the number 3); the hash of the text agrees with it.
    bool operator==(const GridModelGroupKey &other) const
    {
        if (column != other.column || anyParents != other.anyParents
            || parentColumns.size() != other.parentColumns.size()
            || orv_compareVariants(value, other.value, true, false) != 0)
            return false;
        for (qsizetype i = 0; i < parentColumns.size(); ++i) {
            if (parentColumns.at(i) != other.parentColumns.at(i)
                || orv_compareVariants(parentValues.at(i), other.parentValues.at(i), true, false) != 0)
                return false;
        }
        return true;
    }
};

inline size_t qHash(const GridModelGroupKey &key, size_t seed = 0) noexcept
{
    size_t hash = qHashMulti(seed, key.value.toString(), key.column, key.anyParents);
    for (const QVariant &parent : key.parentValues)
        hash = qHashMulti(hash, parent.toString());
    return hash;
}

#endif // GRIDMODELGROUP_H
