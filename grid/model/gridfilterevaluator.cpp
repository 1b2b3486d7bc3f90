#include "gridfilterevaluator_p.h"

#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridsortkeys_p.h"

#include <QtCore/QAbstractItemModel>

#include <algorithm>
#include <new>
#include <typeinfo>

GridFilterEvaluator::GridFilterEvaluator(GridFilter *filter, const QAbstractItemModel *model,
                                         const QModelIndex &parent)
    : m_filter(filter)
    , m_model(model)
    , m_parent(parent)
    , m_columnCount(model ? model->columnCount(parent) : 0)
{
    if (GridFilterGroupCondition *root = filter->condition())
        m_root = prepare(root);
}

GridFilterEvaluator::GridFilterEvaluator(GridFilterEvaluator &&) noexcept = default;
GridFilterEvaluator &GridFilterEvaluator::operator=(GridFilterEvaluator &&) noexcept = default;
GridFilterEvaluator::~GridFilterEvaluator() = default;

int GridFilterEvaluator::prepare(GridFilterCondition *condition)
{
    const int index = int(m_nodes.size());
    m_nodes.push_back(Node { Other, 0, 0, -1, condition, nullptr });
    // Only the exact classes: a subclass may test differently.
    const std::type_info &type = typeid(*condition);
    if (type == typeid(GridFilterGroupCondition)) {
        auto *group = static_cast<GridFilterGroupCondition *>(condition);
        std::vector<int> children;
        children.reserve(size_t(group->count()));
        for (int i = 0; i < group->count(); ++i)
            children.push_back(prepare(group->getCondition(i)));
        Node &node = m_nodes[size_t(index)];
        switch (group->groupOperator()) {
        case GridFilterCondition::FilterOr:
            node.kind = GroupOr;
            break;
        case GridFilterCondition::FilterAnd:
            node.kind = GroupAnd;
            break;
        case GridFilterCondition::FilterNot:
            node.kind = GroupNot;
            break;
        default:
            node.kind = GroupNever;
            break;
        }
        // A group inside a group of the same operator joins its parent's
        // children in its place: the same tests in the same order, one call
        // less per row. An empty OR decides alone (it holds), so it stays.
        const Kind kind = node.kind;
        std::vector<int> joined;
        joined.reserve(children.size());
        for (const int child : children) {
            const Node &c = m_nodes[size_t(child)];
            if ((kind == GroupAnd || kind == GroupOr) && c.kind == kind && c.count > 0)
                joined.insert(joined.end(), m_children.begin() + c.first,
                              m_children.begin() + c.first + c.count);
            else if (!(kind == GroupAnd && c.kind == GroupAnd))
                joined.push_back(child);
        }
        // Within an AND the leading value tests, which read cells and change
        // nothing, go cheapest first: comparisons (a number read and compared)
        // before Like (a text read and searched), so that a row a comparison
        // refuses has its text neither read nor searched. What the group
        // answers is the same; conditions of other classes keep their place.
        if (kind == GroupAnd) {
            const auto leaf = [this](int child) {
                const Kind k = m_nodes[size_t(child)].kind;
                return k == Compare || k == Like || k == Value;
            };
            const auto end = std::find_if_not(joined.begin(), joined.end(), leaf);
            std::stable_partition(joined.begin(), end,
                                  [this](int child) { return m_nodes[size_t(child)].kind == Compare; });
        }
        Node &self = m_nodes[size_t(index)];
        self.first = int(m_children.size());
        self.count = int(joined.size());
        m_children.insert(m_children.end(), joined.begin(), joined.end());
    } else if (type == typeid(GridFilterValueCondition) && condition->filter() == m_filter) {
        // A value condition of another filter reads through that filter's
        // controller: it stays an Other node.
        auto *value = static_cast<GridFilterValueCondition *>(condition);
        GridModelController *controller = m_filter->controller();
        GridModelDataBinding *binding = controller ? controller->getDataBinding(value->modelColumn())
                                                   : nullptr;
        int slot = -1;
        if (binding) {
            const int role = int(value->modelRole());
            for (size_t s = 0; s < m_slots.size(); ++s) {
                if (m_slots[s].binding == binding && m_slots[s].role == role)
                    slot = int(s);
            }
            if (slot < 0) {
                slot = int(m_slots.size());
                const bool plain = binding->m_relationMode != GridModelDataBinding::Relation
                                   || !binding->isRelationModelColumnRoleSupported(Qt::ItemDataRole(role));
                m_slots.push_back(Slot { binding, binding->m_column, role, plain, false, 0, -1, {} });
            }
        }
        Node &node = m_nodes[size_t(index)];
        node.slot = slot;
        node.kind = Value;
        const GridFilterCondition::ValueOperator op = value->valueOperator();
        if (op == GridFilterCondition::FilterLike || op == GridFilterCondition::FilterNotLike) {
            node.matcher = value->likeMatcher();
            if (node.matcher)
                node.kind = Like;
        } else if ((op == GridFilterCondition::FilterLess || op == GridFilterCondition::FilterLessEqual
                    || op == GridFilterCondition::FilterGreater
                    || op == GridFilterCondition::FilterGreaterEqual)
                   && !value->values().isEmpty()) {
            node.kind = Compare;
        }
    }
    return index;
}

bool GridFilterEvaluator::acceptsRow(int row)
{
    if (m_root < 0)
        return true;
    m_row = row;
    m_rowIndexMade = false;
    const bool accepted = test(m_root);
    for (Slot &slot : m_slots) {
        if (slot.live) {
            slot.value().~QVariant();
            slot.live = false;
        }
    }
    return accepted;
}

// The kinds a filter mostly holds come first, as plain branches: a jump
// table's one indirect jump mispredicts whenever the next row takes
// another path through the conditions.
bool GridFilterEvaluator::test(int index)
{
    const Node &node = m_nodes[size_t(index)];
    if (node.kind == Like)
        return node.slot < 0 || testLike(node);
    if (node.kind == Compare)
        return node.slot < 0 || testCompare(node);
    if (node.kind == GroupAnd) {
        for (int i = 0; i < node.count; ++i) {
            const int childIndex = m_children[size_t(node.first + i)];
            const Node &child = m_nodes[size_t(childIndex)];
            const bool holds = child.kind == Like      ? child.slot < 0 || testLike(child)
                               : child.kind == Compare ? child.slot < 0 || testCompare(child)
                                                       : test(childIndex);
            if (!holds)
                return false;
        }
        return true;
    }
    return testOther(node);
}

bool GridFilterEvaluator::testOther(const Node &node)
{
    switch (node.kind) {
    case Value:
        return node.slot < 0
               || static_cast<const GridFilterValueCondition *>(node.condition)->testValue(cell(node.slot).value());
    case GroupOr:
        if (node.count == 0)
            return true;
        for (int i = 0; i < node.count; ++i) {
            if (test(m_children[size_t(node.first + i)]))
                return true;
        }
        return false;
    case GroupNot:
        if (node.count == 0)
            return true;
        if (!test(m_children[size_t(node.first)]))
            return false;
        for (int i = 1; i < node.count; ++i) {
            if (test(m_children[size_t(node.first + i)]))
                return false;
        }
        return true;
    case GroupNever:
        return node.count == 0;
    case Other:
        break;
    default:
        Q_UNREACHABLE();
    }
    // The condition reads the row itself, sharing the values it reads with
    // the suite's conditions inside it as validateIndex() lets it.
    const QModelIndex &rowIndex = this->rowIndex();
    GridFilterRowScope scope(m_filter, rowIndex);
    return node.condition->isTrue(rowIndex);
}

bool GridFilterEvaluator::testLike(const Node &node)
{
    const auto *condition = static_cast<const GridFilterValueCondition *>(node.condition);
    Slot &slot = cell(node.slot);
    if (slot.type == QMetaType::QString) {
        const int found = node.matcher->contains(*static_cast<const QString *>(slot.value().constData()));
        if (found >= 0)
            return (found == 1) == (condition->m_valueOperator == GridFilterCondition::FilterLike);
    }
    return condition->testValue(slot.value());
}

bool GridFilterEvaluator::testCompare(const Node &node)
{
    const auto *condition = static_cast<const GridFilterValueCondition *>(node.condition);
    Slot &slot = cell(node.slot);
    const int type = slot.type;
    // A range asks twice of the same cell.
    if (slot.empty < 0)
        slot.empty = type == QMetaType::UnknownType || slot.value().isNull();
    if (slot.empty)
        return false; // an empty value is in no range
    // The values as numbers of the row value's type, once the condition has
    // converted them for that type; else its own test converts them.
    if (type != condition->m_convertedType || !condition->m_convertedAreNumbers)
        return condition->testValue(slot.value());
    const double number = type == QMetaType::Double
                              ? *static_cast<const double *>(slot.value().constData())
                              : slot.value().toDouble();
    const GridFilterCondition::ValueOperator op = condition->m_valueOperator;
    for (const double w : condition->m_convertedNumbers) {
        const int c = orv_compareDoubles(number, w);
        const bool pass = op == GridFilterCondition::FilterLess        ? c < 0
                          : op == GridFilterCondition::FilterLessEqual ? c <= 0
                          : op == GridFilterCondition::FilterGreater   ? c > 0
                                                                       : c >= 0;
        if (!pass)
            return false;
    }
    return true;
}

GridFilterEvaluator::Slot &GridFilterEvaluator::cell(int index)
{
    Slot &slot = m_slots[size_t(index)];
    if (!slot.live)
        read(slot);
    return slot;
}

void GridFilterEvaluator::read(Slot &slot)
{
    // As GridModelDataBinding::getValue() reaches the column from the row's
    // index, with the parent's column count taken once.
    const QModelIndex columnIndex = slot.column < m_columnCount
                                        ? m_model->index(m_row, slot.column, m_parent)
                                        : QModelIndex();
    if (!slot.plain) {
        QVariant *value = new (slot.storage) QVariant();
        if (!slot.binding->readColumnIndex(columnIndex, slot.role, *value))
            *value = QVariant();
    } else if (columnIndex.isValid()) {
        new (slot.storage) QVariant(m_model->data(columnIndex, slot.role));
    } else {
        new (slot.storage) QVariant();
    }
    slot.type = slot.value().userType();
    slot.empty = -1;
    slot.live = true;
}

const QModelIndex &GridFilterEvaluator::rowIndex()
{
    if (!m_rowIndexMade) {
        m_rowIndex = m_model->index(m_row, 0, m_parent);
        m_rowIndexMade = true;
    }
    return m_rowIndex;
}

// --- GridRowsValidator -------------------------------------------------------------

GridRowsValidator::GridRowsValidator(const GridModelController *controller,
                                     const QAbstractItemModel *model, const QModelIndex &parent)
    : m_controller(controller)
    , m_model(model)
    , m_parent(parent)
{
    if (controller->m_newRow) {
        const QModelIndex newRow = controller->m_newRow->modelIndex();
        if (newRow.isValid() && newRow.model() == model && newRow.parent() == parent)
            m_newRow = newRow;
    }
    m_evaluators.reserve(3);
    for (GridFilter *filter : {controller->m_relationFilter, controller->m_filter, controller->m_findFilter}) {
        if (!filter->isActive())
            continue;
        if (filter == controller->m_filter && controller->keepsParentsOfMatches())
            m_viewFilter = int(m_evaluators.size());
        m_evaluators.emplace_back(filter, model, parent);
    }
}

GridRowsValidator::~GridRowsValidator() = default;

bool GridRowsValidator::acceptsRow(int row)
{
    if (m_newRow.isValid() && row == m_newRow.row() && m_model->index(row, 0, m_parent) == m_newRow)
        return true;
    for (size_t i = 0; i < m_evaluators.size(); ++i) {
        if (m_evaluators[i].acceptsRow(row))
            continue;
        if (int(i) != m_viewFilter || !m_controller->hasPassingDescendant(m_model->index(row, 0, m_parent)))
            return false;
    }
    return true;
}
