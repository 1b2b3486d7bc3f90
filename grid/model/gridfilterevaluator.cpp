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
#include <cmath>
#include <limits>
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
    // The common filter, an AND of ranges and Likes, is tested as a list.
    if (m_root >= 0 && m_nodes[size_t(m_root)].kind == GroupAnd) {
        const Node &root = m_nodes[size_t(m_root)];
        for (int i = 0; i < root.count; ++i) {
            const int child = m_children[size_t(root.first + i)];
            const Node &node = m_nodes[size_t(child)];
            if (!(node.kind == Range || (node.kind == Like && node.slot >= 0))) {
                m_plan.clear();
                break;
            }
            m_plan.push_back(child);
        }
    }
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
            joinComparisons(joined);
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
                m_slots.push_back(Slot { binding, binding->m_column, role, plain,
                                         binding->m_column < m_columnCount, false, nullptr, -1, false, {} });
            }
        }
        Node &node = m_nodes[size_t(index)];
        node.slot = slot;
        node.kind = Value;
        const GridFilterCondition::ValueOperator op = value->valueOperator();
        if (op == GridFilterCondition::FilterLike || op == GridFilterCondition::FilterNotLike) {
            node.matcher = value->likeMatcher();
            node.notLike = op == GridFilterCondition::FilterNotLike;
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

// The comparisons among an AND's leading value tests, those of one cell made
// one Range node each (a range is two) in the place of the first: the cell
// is read, found empty or not and turned into a number once, and tested
// against both bounds at once. The AND answers the same, since these tests
// only read.
void GridFilterEvaluator::joinComparisons(std::vector<int> &children)
{
    const auto end = std::find_if_not(children.begin(), children.end(), [this](int child) {
        const Kind k = m_nodes[size_t(child)].kind;
        return k == Compare || k == Like || k == Value;
    });
    std::vector<int> joined;
    std::vector<std::vector<int>> members; // of each Range in joined, by slot
    std::vector<int> ranges;
    for (auto it = children.begin(); it != end; ++it) {
        const Node &node = m_nodes[size_t(*it)];
        if (node.kind != Compare) {
            joined.push_back(*it);
            continue;
        }
        if (node.slot < 0)
            continue; // holds for every row
        size_t r = 0;
        while (r < ranges.size() && m_nodes[size_t(ranges[r])].slot != node.slot)
            ++r;
        if (r == ranges.size()) {
            ranges.push_back(int(m_nodes.size()));
            joined.push_back(ranges.back());
            members.emplace_back();
            m_nodes.push_back(Node { Range, 0, 0, node.slot, nullptr, nullptr });
        }
        members[r].push_back(*it);
    }
    for (size_t r = 0; r < ranges.size(); ++r) {
        Node &range = m_nodes[size_t(ranges[r])];
        range.first = int(m_children.size());
        range.count = int(members[r].size());
        m_children.insert(m_children.end(), members[r].begin(), members[r].end());
    }
    joined.insert(joined.end(), end, children.end());
    children = std::move(joined);
}

bool GridFilterEvaluator::acceptsRow(int row)
{
    return accepts(row);
}

Q_ALWAYS_INLINE bool GridFilterEvaluator::accepts(int row)
{
    if (m_root < 0)
        return true;
    m_row = row;
    m_rowIndexMade = false;
    bool accepted = true;
    if (m_plan.empty()) {
        accepted = test(m_root);
    } else {
        for (const int index : m_plan) {
            Node &node = m_nodes[size_t(index)];
            if (!(node.kind == Range ? testRange(node) : testLike(node))) {
                accepted = false;
                break;
            }
        }
    }
    for (Slot &slot : m_slots) {
        if (slot.live) {
            // A number held in place has nothing to release.
            if (slot.value().data_ptr().is_shared
                || (slot.iface != QMetaType::fromType<double>().iface()
                    && slot.iface != QMetaType::fromType<int>().iface()
                    && slot.iface != QMetaType::fromType<qlonglong>().iface() && slot.iface))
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
    Node &node = m_nodes[size_t(index)];
    if (node.kind == Like)
        return node.slot < 0 || testLike(node);
    if (node.kind == Compare)
        return node.slot < 0 || testCompare(node);
    if (node.kind == GroupAnd) {
        for (int i = 0; i < node.count; ++i) {
            const int childIndex = m_children[size_t(node.first + i)];
            Node &child = m_nodes[size_t(childIndex)];
            const bool holds = child.kind == Range  ? testRange(child)
                               : child.kind == Like ? child.slot < 0 || testLike(child)
                                                    : test(childIndex);
            if (!holds)
                return false;
        }
        return true;
    }
    return testOther(node);
}

bool GridFilterEvaluator::testOther(Node &node)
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
    case Range:
        return testRange(node);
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

Q_ALWAYS_INLINE bool GridFilterEvaluator::testLike(const Node &node)
{
    Slot &slot = cell(node.slot);
    if (slot.iface == QMetaType::fromType<QString>().iface()) {
        const int found = node.matcher->contains(*static_cast<const QString *>(slot.value().constData()));
        if (found >= 0)
            return (found == 1) != node.notLike;
    }
    return static_cast<const GridFilterValueCondition *>(node.condition)->testValue(slot.value());
}

bool GridFilterEvaluator::testCompare(const Node &node)
{
    const auto *condition = static_cast<const GridFilterValueCondition *>(node.condition);
    Slot &slot = cell(node.slot);
    const int type = typeOf(slot);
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

Q_ALWAYS_INLINE bool GridFilterEvaluator::testRange(Node &node)
{
    Slot &slot = cell(node.slot);
    const bool isDouble = slot.iface == QMetaType::fromType<double>().iface();
    const int type = isDouble ? int(QMetaType::Double) : typeOf(slot);
    if (isDouble ? bool(slot.value().data_ptr().is_null) : slot.empty)
        return false; // an empty value is in no range
    if (type != node.rangeType)
        rangeFor(node, type);
    if (node.rangeBounds) {
        const double x = isDouble ? *static_cast<const double *>(slot.value().constData())
                                  : slot.value().toDouble();
        // NaN orders after every number: its comparisons decide.
        if (!std::isnan(x))
            return (node.lowStrict ? x > node.low : x >= node.low)
                   && (node.highStrict ? x < node.high : x <= node.high);
    }
    for (int i = 0; i < node.count; ++i) {
        if (!testCompare(m_nodes[size_t(m_children[size_t(node.first + i)])]))
            return false;
    }
    return true;
}

// The bounds of a Range for values of the given type, where every comparison
// turns its values into numbers for that type as its own test would, and
// none is NaN.
void GridFilterEvaluator::rangeFor(Node &node, int type)
{
    node.rangeType = type;
    node.rangeBounds = true;
    node.low = -std::numeric_limits<double>::infinity();
    node.high = std::numeric_limits<double>::infinity();
    node.lowStrict = false;
    node.highStrict = false;
    for (int i = 0; i < node.count && node.rangeBounds; ++i) {
        const Node &member = m_nodes[size_t(m_children[size_t(node.first + i)])];
        const auto *condition = static_cast<const GridFilterValueCondition *>(member.condition);
        condition->valuesAs(type);
        if (!condition->m_convertedAreNumbers) {
            node.rangeBounds = false;
            break;
        }
        const GridFilterCondition::ValueOperator op = condition->m_valueOperator;
        const bool below = op == GridFilterCondition::FilterLess || op == GridFilterCondition::FilterLessEqual;
        const bool strict = op == GridFilterCondition::FilterLess || op == GridFilterCondition::FilterGreater;
        for (const double w : condition->m_convertedNumbers) {
            if (std::isnan(w)) {
                node.rangeBounds = false;
                break;
            }
            if (below && (w < node.high || (w == node.high && strict))) {
                node.high = w;
                node.highStrict = strict;
            } else if (!below && (w > node.low || (w == node.low && strict))) {
                node.low = w;
                node.lowStrict = strict;
            }
        }
    }
}

Q_ALWAYS_INLINE GridFilterEvaluator::Slot &GridFilterEvaluator::cell(int index)
{
    Slot &slot = m_slots[size_t(index)];
    if (!slot.live)
        read(slot);
    return slot;
}

Q_ALWAYS_INLINE void GridFilterEvaluator::read(Slot &slot)
{
    // As GridModelDataBinding::getValue() reaches the column from the row's
    // index, with the parent's column count taken once.
    const QModelIndex columnIndex = slot.inModel ? m_model->index(m_row, slot.column, m_parent)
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
    // The type straight from the value's header, compared by its interface:
    // the read happens for every row.
    slot.iface = slot.value().data_ptr().typeInterface();
    slot.type = -1;
    slot.live = true;
}

int GridFilterEvaluator::typeOf(Slot &slot)
{
    if (slot.type < 0) {
        slot.type = slot.iface ? QMetaType(slot.iface).id() : int(QMetaType::UnknownType);
        slot.empty = slot.type == QMetaType::UnknownType || slot.value().isNull();
    }
    return slot.type;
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
        if (m_evaluators[i].accepts(row))
            continue;
        if (int(i) != m_viewFilter || !m_controller->hasPassingDescendant(m_model->index(row, 0, m_parent)))
            return false;
    }
    return true;
}
