/*
 * Splits a filter's condition tree into the part that tests one model column and the rest, and
 * joins a new part to that rest. testsOnly() recognises the part; the other functions look for it
 * as the whole root or among the direct members of a root that joins by AND. withPart() builds on
 * withoutPart(), and both change a clone or a new group while the root passed in stays as it is.
 */
#include "gridcolumnconditions_p.h"

#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"

namespace {

// A group whose members are joined by AND: a group of one member joins nothing.
bool joinsByAnd(const GridFilterGroupCondition *group)
{
    return group->groupOperator() == GridFilterCondition::FilterAnd || group->count() <= 1;
}

// Adds the values of a value condition of Equal, or of an OR of such, on the
// column to list; false when the condition is of another shape.
bool collectEqualValues(const GridFilterCondition *condition, int modelColumn, GridFilterValueCondition &list)
{
    if (const auto *value = dynamic_cast<const GridFilterValueCondition *>(condition)) {
        if (value->modelColumn() != modelColumn || value->valueOperator() != GridFilterCondition::FilterEqual)
            return false;
        // The first value condition sets the role of the list and the later ones must match it,
        // since one list carries a single role.
        if (list.values().isEmpty())
            list.setModelRole(value->modelRole());
        else if (list.modelRole() != value->modelRole())
            return false;
        for (const QVariant &v : value->values())
            list.addValue(v);
        return true;
    }
    const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition);
    // A group of one member passes whatever its operator. OR(= 1, OR(= 2, = 3)) gives the list 1,
    // 2, 3, while OR(= 1, > 5) fails after 1 was added, so a caller must drop the list on false.
    if (!group || group->count() == 0
        || (group->groupOperator() != GridFilterCondition::FilterOr && group->count() > 1))
        return false;
    for (int i = 0; i < group->count(); ++i) {
        if (!collectEqualValues(group->getCondition(i), modelColumn, list))
            return false;
    }
    return true;
}

} // namespace

bool GridColumnConditions::testsOnly(const GridFilterCondition *condition, int modelColumn)
{
    if (const auto *value = dynamic_cast<const GridFilterValueCondition *>(condition))
        return value->modelColumn() == modelColumn;
    const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition);
    if (!group || group->count() == 0)
        return false;
    for (int i = 0; i < group->count(); ++i) {
        if (!testsOnly(group->getCondition(i), modelColumn))
            return false;
    }
    return true;
}

bool GridColumnConditions::hasPart(const GridFilterGroupCondition *root, int modelColumn)
{
    // testsOnly() gives false for a null root, so the null check can follow it.
    if (testsOnly(root, modelColumn))
        return true;
    if (!root || !joinsByAnd(root))
        return false;
    for (int i = 0; i < root->count(); ++i) {
        if (testsOnly(root->getCondition(i), modelColumn))
            return true;
    }
    return false;
}

GridFilterGroupCondition *GridColumnConditions::withoutPart(const GridFilterGroupCondition *root, int modelColumn,
                                                           GridFilter *filter)
{
    // A tree on the column alone is all the column's part.
    if (!root || root->count() == 0 || testsOnly(root, modelColumn))
        return new GridFilterGroupCondition(filter);
    auto *copy = static_cast<GridFilterGroupCondition *>(root->clone());
    if (!copy)
        return nullptr;
    copy->setFilter(filter);
    if (!joinsByAnd(copy))
        return copy;
    // Backwards, so that a removal does not shift the members still to be looked at.
    for (int i = copy->count() - 1; i >= 0; --i) {
        if (testsOnly(copy->getCondition(i), modelColumn))
            copy->removeCondition(i);
    }
    // With at most one member left the old operator joins nothing; AND makes the group ready for
    // withPart() to add a member.
    if (copy->count() <= 1)
        copy->setGroupOperator(GridFilterCondition::FilterAnd);
    return copy;
}

GridFilterGroupCondition *GridColumnConditions::withPart(const GridFilterGroupCondition *root, int modelColumn,
                                                        const GridFilterCondition *condition, GridFilter *filter)
{
    GridFilterGroupCondition *rest = withoutPart(root, modelColumn, filter);
    if (!rest || !condition)
        return rest;
    GridFilterCondition *part = condition->clone();
    if (!part) {
        delete rest;
        return nullptr;
    }
    part->setFilter(filter);
    if (joinsByAnd(rest)) {
        // The rest can be a new, empty group here, so the operator is set before the member goes
        // in.
        rest->setGroupOperator(GridFilterCondition::FilterAnd);
        rest->addCondition(part);
        return rest;
    }
    // An OR or AND NOT at the root: the column's condition holds besides the whole of it.
    auto *both = new GridFilterGroupCondition(filter);
    both->addCondition(rest);
    both->addCondition(part);
    return both;
}

std::unique_ptr<GridFilterValueCondition> GridColumnConditions::equalValues(const GridFilterGroupCondition *root,
                                                                          int modelColumn)
{
    if (!root)
        return nullptr;
    const GridFilterCondition *part = nullptr;
    if (!joinsByAnd(root)) {
        // An OR root is the column's part only as a whole; if it also tests another column there
        // is no list to show.
        part = testsOnly(root, modelColumn) ? root : nullptr;
    } else {
        for (int i = 0; i < root->count(); ++i) {
            if (!testsOnly(root->getCondition(i), modelColumn))
                continue;
            // Two conditions on the column are their intersection, not a list.
            if (part)
                return nullptr;
            part = root->getCondition(i);
        }
    }
    if (!part)
        return nullptr;
    auto list = std::make_unique<GridFilterValueCondition>(root->filter());
    list->setModelColumn(modelColumn);
    list->setValueOperator(GridFilterCondition::FilterEqual);
    // A part of another shape, such as a greater-than test, ends here, and the partly filled list
    // is freed with it.
    if (!collectEqualValues(part, modelColumn, *list) || list->values().isEmpty())
        return nullptr;
    return list;
}
