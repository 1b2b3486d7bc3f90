#include "gridmodelrecords_p.h"

#include "gridfilter.h"
#include "gridfilterevaluator_p.h"
#include "gridmergesort_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridsortcolumnrules.h"
#include "gridsortkeys_p.h"
#include "gridvariantcompare.h"

#include <QtCore/QVariant>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <unordered_map>

namespace {

const int SlabSize = 4096;

// Below this share of changed rows, re-placing rows one by one is cheaper than
// re-sorting their siblings.
const int ResortDivisor = 8;
const int ResortMinimum = 64;

} // namespace

GridModelRecords::GridModelRecords()
    : m_rootNode(nullptr)
    , m_slabUsed(SlabSize)
    , m_freeNodes(nullptr)
    , m_rootSaved(false)
    , m_moveSource(nullptr)
    , m_moveDestination(nullptr)
{
    m_pinnedRowsRule = new GridRecordsPinnedRowsRule(this);
}

GridModelRecords::~GridModelRecords()
{
    m_records.clear();
    if (m_rootNode)
        deleteChildLists(m_rootNode);
    releaseNodes();
}

// --- Nodes -------------------------------------------------------------------

GridModelRecords::Node *GridModelRecords::allocateNode(Node *parent)
{
    Node *node;
    if (m_freeNodes) {
        node = m_freeNodes;
        m_freeNodes = node->parent;
    } else {
        if (m_slabUsed == SlabSize) {
            m_slabs.push_back(new Node[SlabSize]);
            m_slabUsed = 0;
        }
        node = &m_slabs.back()[m_slabUsed];
        node->id = int(m_slabs.size() - 1) * SlabSize + m_slabUsed;
        ++m_slabUsed;
    }
    const int id = node->id;
    *node = Node();
    node->id = id;
    node->parent = parent;
    return node;
}

void GridModelRecords::releaseNodes()
{
    for (Node *slab : m_slabs)
        delete[] slab;
    m_slabs.clear();
    m_slabUsed = SlabSize;
    m_freeNodes = nullptr;
}

void GridModelRecords::deleteChildLists(Node *node)
{
    if (!node->children)
        return;
    ChildList *list = node->children;
    node->children = nullptr;
    list->forEach([this](Node *child) { deleteChildLists(child); });
    delete list;
}

void GridModelRecords::collectSubtree(Node *node, std::vector<Node *> &out) const
{
    out.push_back(node);
    if (node->children)
        node->children->forEach([this, &out](Node *child) { collectSubtree(child, out); });
}

// Releases nodes that were taken out of their parent's child list, with their
// subtrees, after removing every record they hold (pinned ones included).
void GridModelRecords::destroyNodes(const std::vector<Node *> &nodes)
{
    std::vector<Node *> all;
    for (Node *node : nodes)
        collectSubtree(node, all);

    int withRecord = 0;
    for (const Node *node : all)
        withRecord += node->recordChunk ? 1 : 0;
    const int n = m_records.size();
    if (withRecord > 0 && qint64(withRecord) * (512 + n / 512) > n) {
        for (Node *node : all)
            node->marked = true;
        std::vector<Node *> keep;
        keep.reserve(size_t(n - withRecord));
        m_records.forEach([&keep](Node *record) {
            if (!record->marked)
                keep.push_back(record);
        });
        m_records.assign(keep);
    } else if (withRecord > 0) {
        for (Node *node : all) {
            if (node->recordChunk)
                m_records.remove(m_records.positionOf(node));
        }
    }
    for (Node *node : all) {
        delete node->children;
        node->children = nullptr;
    }
    for (Node *node : all) {
        const int id = node->id;
        *node = Node();
        node->id = id;
        node->parent = m_freeNodes;
        m_freeNodes = node;
    }
    if (!m_moving.empty()) {
        // Rows removed while a move is announced are no longer moved.
        m_moving.erase(std::remove_if(m_moving.begin(), m_moving.end(),
                                      [](const Node *node) { return !node->rowChunk; }),
                       m_moving.end());
    }
    m_pinnedRowsRule->markDirty();
}

void GridModelRecords::createChildNodes(Node *node, int at, int count)
{
    std::vector<Node *> fresh(static_cast<size_t>(qMax(0, count)));
    for (Node *&child : fresh)
        child = allocateNode(node);
    node->children->insert(at, fresh.data(), int(fresh.size()));
    // A row pinned while its parent listed no rows has a node only now.
    m_pinnedRowsRule->markDirty();
}

// Forgets the node's child list and the nodes below it.
void GridModelRecords::dropChildList(Node *node)
{
    if (!node->children)
        return;
    std::vector<Node *> stale;
    node->children->copyTo(0, node->children->size(), stale);
    delete node->children;
    node->children = nullptr;
    destroyNodes(stale);
}

// Makes the node's child list match the model; true when it was (re)built.
bool GridModelRecords::ensureChildList(Node *node, const QModelIndex &index)
{
    const int rows = qMax(0, m_model->rowCount(index));
    if (node->children && node->children->size() == rows)
        return false;
    dropChildList(node);
    node->children = new ChildList;
    createChildNodes(node, 0, rows);
    return true;
}

GridModelRecords::Node *GridModelRecords::rootNode() const
{
    return m_rootNode;
}

GridModelRecords::Node *GridModelRecords::nodeOf(const QModelIndex &index) const
{
    if (!m_rootNode)
        return nullptr;
    if (index == m_root)
        return m_rootNode;
    if (!index.isValid() || index.model() != m_model)
        return nullptr;
    const Node *parent = nodeOf(index.parent());
    if (!parent || !parent->children)
        return nullptr;
    const int row = index.row();
    if (row < 0 || row >= parent->children->size())
        return nullptr;
    return parent->children->at(row);
}

GridModelRecords::Node *GridModelRecords::recordNode(int record) const
{
    return record >= 0 && record < m_records.size() ? m_records.at(record) : nullptr;
}

int GridModelRecords::recordOfNode(const Node *node) const
{
    return m_records.positionOf(node);
}

GridModelRecords::Node *GridModelRecords::nodeById(int id) const
{
    if (id < 0 || id >= nodeIdBound())
        return nullptr;
    return &m_slabs[size_t(id / SlabSize)][id % SlabSize];
}

int GridModelRecords::nodeIdBound() const
{
    return m_slabs.empty() ? 0 : int(m_slabs.size() - 1) * SlabSize + m_slabUsed;
}

int GridModelRecords::rowOfNode(const Node *node) const
{
    return node && node->parent && node->parent->children
               ? node->parent->children->positionOf(node)
               : -1;
}

QModelIndex GridModelRecords::indexOfNode(const Node *node) const
{
    if (node == m_rootNode)
        return m_root;
    if (!node || !node->parent || !m_model)
        return QModelIndex();
    return m_model->index(rowOfNode(node), 0, indexOfNode(node->parent));
}

bool GridModelRecords::isDescendantOrSelf(const Node *node, const Node *ancestor)
{
    for (; node; node = node->parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// --- Pinned zones ------------------------------------------------------------

int GridModelRecords::pinnedSign(const Node *node) const
{
    if (m_pinnedRowsRule->isEmpty())
        return 0;
    for (; node && node != m_rootNode; node = node->parent) {
        switch (m_pinnedRowsRule->nodePosition(node)) {
        case Orvane::AtBeginning:
            return -1;
        case Orvane::AtEnd:
            return 1;
        default:
            break;
        }
    }
    return 0;
}

int GridModelRecords::countPinnedAtBeginning() const
{
    if (m_pinnedRowsRule->isEmpty())
        return 0;
    int n = 0;
    while (n < m_records.size() && pinnedSign(m_records.at(n)) < 0)
        ++n;
    return n;
}

int GridModelRecords::countPinnedAtEnd() const
{
    if (m_pinnedRowsRule->isEmpty())
        return 0;
    int n = 0;
    while (n < m_records.size() && pinnedSign(m_records.at(m_records.size() - 1 - n)) > 0)
        ++n;
    return n;
}

// --- Record order ------------------------------------------------------------

int GridModelRecords::compareNodes(const Node *a, const Node *b) const
{
    if (a == b)
        return 0;
    const int sa = pinnedSign(a);
    const int sb = pinnedSign(b);
    if (sa != sb)
        return sa - sb;
    int da = 0;
    int db = 0;
    for (const Node *x = a; x && x != m_rootNode; x = x->parent)
        ++da;
    for (const Node *y = b; y && y != m_rootNode; y = y->parent)
        ++db;
    const Node *x = a;
    const Node *y = b;
    for (int i = da; i > db; --i)
        x = x->parent;
    for (int i = db; i > da; --i)
        y = y->parent;
    const int c = compareSiblings(x, y);
    return c != 0 ? c : da - db;
}

int GridModelRecords::compareSiblings(const Node *a, const Node *b) const
{
    if (a == b || !a || !b)
        return 0;
    if (a->parent != b->parent)
        return compareSiblings(a->parent, b->parent);
    const Node *parent = a->parent;
    const int ra = rowOfNode(a);
    const int rb = rowOfNode(b);
    const int start = parent == m_rootNode ? 0 : m_sortRules->groupRulesCount();
    if (start < m_sortRules->count()) {
        const QModelIndex parentIndex = indexOfNode(parent);
        for (int i = start; i < m_sortRules->count(); ++i) {
            const GridSortColumnRule &rule = m_sortRules->rule(i);
            if (!rule.dataBinding)
                continue;
            QVariant va;
            QVariant vb;
            rule.dataBinding->valueOfRow(ra, parentIndex, rule.dataBinding->sortRole(), va);
            rule.dataBinding->valueOfRow(rb, parentIndex, rule.dataBinding->sortRole(), vb);
            const int e = orv_compareVariants(va, vb, rule.caseSensitivity, rule.localeAware);
            if (e != 0)
                return rule.order == Orvane::SortAscending ? e : -e;
        }
    }
    return ra - rb;
}

int GridModelRecords::compare(int a, int b) const
{
    const Node *na = recordNode(a);
    const Node *nb = recordNode(b);
    return na && nb ? compareNodes(na, nb) : GridModelRecordsAbstract::compare(a, b);
}

int GridModelRecords::upperBound(const Node *node) const
{
    int lo = 0;
    int hi = m_records.size();
    // A row appended after the others, as a live model adds them, goes last: one comparison, no search.
    if (hi > 0 && compareNodes(m_records.at(hi - 1), node) <= 0)
        return hi;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareNodes(m_records.at(mid), node) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// --- Sorting -----------------------------------------------------------------

void GridModelRecords::sortByRecordOrder(std::vector<Node *> &nodes) const
{
    gridMergeSort(nodes, [this](const Node *a, const Node *b) { return compareNodes(a, b) < 0; });
}

// Sorts children of one parent by the rules, reading each value once.
void GridModelRecords::sortSiblings(const Node *parent, std::vector<Node *> &nodes,
                                    GridSortProgress *progress) const
{
    const size_t n = nodes.size();
    if (n < 2)
        return;
    const QModelIndex parentIndex = indexOfNode(parent);
    const int start = parent == m_rootNode ? 0 : m_sortRules->groupRulesCount();
    std::vector<const GridSortColumnRule *> rules;
    for (int i = start; i < m_sortRules->count(); ++i) {
        if (m_sortRules->rule(i).dataBinding)
            rules.push_back(&m_sortRules->rule(i));
    }
    const size_t ruleCount = rules.size();

    // Work units: reading the keys, then one unit per element of each merge pass.
    const double passes = 1.0 + std::ceil(std::log2(std::max(1.0, double(n) / 24.0)));
    const double totalUnits = double(n) * double(ruleCount > 0 ? 1 : 0) + double(n) * passes;
    double doneUnits = 0;

    std::vector<int> rows(n);
    for (size_t i = 0; i < n; ++i)
        rows[i] = rowOfNode(nodes[i]);
    GridSortKeys keys;
    for (size_t r = 0; r < ruleCount; ++r) {
        const GridModelDataBinding *binding = rules[r]->dataBinding;
        std::vector<QVariant> values(n);
        for (size_t i = 0; i < n; ++i) {
            binding->valueOfRow(rows[i], parentIndex, binding->sortRole(), values[i]);
            if (progress && (i & 4095) == 4095) {
                doneUnits += 4096.0 / double(ruleCount);
                progress->advanceTo(doneUnits / totalUnits);
                // The bindings and this may be gone: nothing more is read.
                if (progress->isStopped())
                    return;
            }
        }
        keys.addColumn(std::move(values), rules[r]->order == Orvane::SortAscending,
                       rules[r]->caseSensitivity, rules[r]->localeAware);
    }
    if (ruleCount > 0)
        doneUnits = double(n);

    // The first rule's keys travel with the elements, so that most comparisons
    // read memory in order.
    struct Item
    {
        qint64 key;
        int row;
        int index;
    };
    std::vector<qint64> firstKeys;
    const bool packed = ruleCount > 0 && keys.orderKeys(0, firstKeys);
    const int rest = packed ? 1 : 0;
    std::vector<Item> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = {packed ? firstKeys[i] : 0, rows[i], int(i)};
    firstKeys = std::vector<qint64>();
    const auto less = [&keys, rest](const Item &a, const Item &b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int e = keys.compare(a.index, b.index, rest);
        return e != 0 ? e < 0 : a.row < b.row;
    };
    // The merge works on local copies only, so a stop within it lets it run out.
    gridMergeSort(order, less, [&](size_t units) {
        if (progress) {
            doneUnits += double(units);
            progress->advanceTo(doneUnits / totalUnits);
        }
    });
    if (progress && progress->isStopped())
        return;
    std::vector<Node *> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = nodes[size_t(order[i].index)];
    nodes.swap(sorted);
}

// Sorts a pre-order block: each parent's children by the rules, every subtree
// kept below its row.
void GridModelRecords::sortForest(std::vector<Node *> &nodes, GridSortProgress *progress) const
{
    if (nodes.size() < 2)
        return;
    const Node *firstParent = nodes.front()->parent;
    bool siblings = true;
    for (const Node *node : nodes) {
        if (node->parent != firstParent) {
            siblings = false;
            break;
        }
    }
    if (siblings) {
        sortSiblings(nodes.front()->parent, nodes, progress);
        return;
    }

    for (Node *node : nodes)
        node->marked = true;
    std::vector<Node *> tops;
    std::unordered_map<const Node *, std::vector<Node *>> children;
    for (Node *node : nodes) {
        if (node->parent && node->parent->marked)
            children[node->parent].push_back(node);
        else
            tops.push_back(node);
    }
    for (Node *node : nodes)
        node->marked = false;
    for (const Node *top : tops) {
        if (top->parent != tops.front()->parent) {
            // Not one forest below one parent: fall back to the plain record order.
            sortByRecordOrder(nodes);
            return;
        }
    }
    sortSiblings(tops.front()->parent, tops, progress);
    if (progress && progress->isStopped())
        return;
    for (auto &entry : children)
        sortSiblings(entry.first, entry.second, nullptr);

    std::vector<Node *> out;
    out.reserve(nodes.size());
    std::function<void(Node *)> emit = [&](Node *node) {
        out.push_back(node);
        const auto it = children.find(node);
        if (it != children.end()) {
            for (Node *child : it->second)
                emit(child);
        }
    };
    for (Node *top : tops)
        emit(top);
    nodes.swap(out);
}

void GridModelRecords::sortRecords(int first, int last, GridSortProgress *progress)
{
    placeDeferredRows();
    first = qMax(0, first);
    last = qMin(last, m_records.size() - 1);
    if (first >= last)
        return;
    const int n = last - first + 1;
    std::vector<Node *> all;
    m_records.copyTo(first, n, all);

    std::vector<Node *> head;
    std::vector<Node *> body;
    std::vector<Node *> tail;
    if (m_pinnedRowsRule->isEmpty()) {
        body.swap(all);
    } else {
        for (Node *node : all) {
            const int sign = pinnedSign(node);
            (sign < 0 ? head : sign > 0 ? tail : body).push_back(node);
        }
        all.clear();
    }
    sortByRecordOrder(head);
    sortForest(body, progress);
    if (progress && progress->isStopped())
        return;
    sortByRecordOrder(tail);

    std::vector<Node *> sorted;
    sorted.reserve(size_t(n));
    sorted.insert(sorted.end(), head.begin(), head.end());
    sorted.insert(sorted.end(), body.begin(), body.end());
    sorted.insert(sorted.end(), tail.begin(), tail.end());
    if (first == 0 && last == m_records.size() - 1) {
        m_records.assign(sorted);
    } else {
        m_records.remove(first, n);
        m_records.insert(first, sorted.data(), n);
    }
}

void GridModelRecords::sortPinnedZones()
{
    const int begin = countPinnedAtBeginning();
    if (begin > 1)
        sortRecords(0, begin - 1, nullptr);
    const int end = countPinnedAtEnd();
    if (end > 1)
        sortRecords(m_records.size() - end, m_records.size() - 1, nullptr);
}

// --- Inserting and removing records -------------------------------------------

bool GridModelRecords::needsValidation() const
{
    return m_controller && m_controller->hasActiveFilter();
}

bool GridModelRecords::acceptsNode(const Node *node) const
{
    return !needsValidation() || m_controller->validateIndex(indexOfNode(node));
}

// A filter that keeps the rows above the rows it accepts makes a row's place
// depend on the rows below it: after rows below a node change, come or go,
// the node and those above it are tested again, from the top down so that a
// row that comes back brings its shown rows with it.
void GridModelRecords::revalidateAncestors(const Node *node)
{
    if (!node || !m_controller || !m_controller->m_filter->isActive()
        || !m_controller->keepsParentsOfMatches())
        return;
    std::vector<Node *> chain;
    for (const Node *n = node; n && n != m_rootNode; n = n->parent)
        chain.push_back(const_cast<Node *>(n));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Node *n = *it;
        const bool parentShown = isShown(n->parent) && n->parent->expanded;
        if (n->recordChunk) {
            if (!acceptsNode(n))
                takeBlock(n, nullptr);
        } else if (acceptsNode(n) && (parentShown || pinnedSign(n) != 0)) {
            m_records.insert(upperBound(n), n);
            if (n->expanded)
                insertChildren(n);
        }
    }
}

// The same for rows below a model index: from its nearest listed node up.
void GridModelRecords::revalidateAncestors(const QModelIndex &parent)
{
    if (!m_rootNode)
        return;
    for (QModelIndex index = parent; index.isValid() && index.model() == m_model; index = index.parent()) {
        if (const Node *node = nodeOf(index)) {
            revalidateAncestors(node);
            return;
        }
        if (index == m_root)
            return;
    }
}

bool GridModelRecords::isShown(const Node *node) const
{
    return node == m_rootNode || node->recordChunk;
}

void GridModelRecords::insertNodeRecord(Node *node, bool parentShown)
{
    if (node->recordChunk || !acceptsNode(node))
        return;
    if (!parentShown && pinnedSign(node) == 0)
        return;
    m_records.insert(upperBound(node), node);
}

void GridModelRecords::insertRecords(const QModelIndex &parent, int first, int last)
{
    placeDeferredRows();
    Node *parentNode = nodeOf(parent);
    if (!parentNode)
        return;
    if (first >= 0) {
        if (!parentNode->children)
            return;
        const bool parentShown = isShown(parentNode);
        last = qMin(last, parentNode->children->size() - 1);
        for (int row = first; row <= last; ++row)
            insertNodeRecord(parentNode->children->at(row), parentShown && parentNode->expanded);
        return;
    }
    insertChildRecords(parentNode, nullptr);
}

// Gives a shown node's rows that pass the filters their records. The pass
// that reads every row also hands back the expanded ones, in row order, so
// that a rebuild need not walk the rows again to find them.
void GridModelRecords::insertChildRecords(Node *parentNode, std::vector<Node *> *expanded)
{
    if (!isShown(parentNode))
        return;
    const QModelIndex parentIndex = indexOfNode(parentNode);
    if (ensureChildList(parentNode, parentIndex))
        insertPinnedChildren(parentNode);

    const bool pinnedAny = !m_pinnedRowsRule->isEmpty();
    std::optional<GridRowsValidator> validator;
    if (needsValidation())
        validator.emplace(m_controller, m_model, parentIndex);
    const int pos = parentNode == m_rootNode ? countPinnedAtBeginning()
                                             : recordOfNode(parentNode) + 1;
    // Rows in model order that go last (the whole list, as a rebuild makes
    // it) take their records as they pass, while each row is at hand.
    const bool append = m_sortRules->count() == 0 && pos == m_records.size();
    std::vector<Node *> block;
    if (!append)
        block.reserve(size_t(parentNode->children->size()));
    int row = 0;
    parentNode->children->forEach([&](Node *child) {
        const int r = row++;
        if (expanded && child->expanded)
            expanded->push_back(child);
        if (child->recordChunk || (pinnedAny && pinnedSign(child) != 0))
            return;
        if (validator && !validator->acceptsRow(r))
            return;
        if (append)
            m_records.append(child);
        else
            block.push_back(child);
    });
    if (append)
        return;
    if (block.size() > 1 && m_sortRules->count() > 0)
        sortSiblings(parentNode, block, nullptr);
    m_records.insert(pos, block.data(), int(block.size()));
}

// Pinned rows are records whenever their parent lists its rows; rows pinned
// before their parent listed them join their pinned block once it does.
void GridModelRecords::insertPinnedChildren(Node *node)
{
    if (!node->children || m_pinnedRowsRule->isEmpty())
        return;
    node->children->forEach([this](Node *child) {
        if (!child->recordChunk && m_pinnedRowsRule->nodePosition(child) != 0)
            insertNodeRecord(child, false);
    });
}

void GridModelRecords::insertChildren(Node *node)
{
    if (!node->expanded)
        return;
    std::vector<Node *> expanded;
    insertChildRecords(node, &expanded);
    // Only those that have their record show their rows.
    expanded.erase(std::remove_if(expanded.begin(), expanded.end(),
                                  [](const Node *child) { return !child->recordChunk; }),
                   expanded.end());
    for (Node *child : expanded)
        insertChildren(child);
}

// Removes the node's record with the records of its shown subtree.
void GridModelRecords::takeBlock(Node *node, std::vector<Node *> *block)
{
    if (!node->recordChunk)
        return;
    const int p = m_records.positionOf(node);
    const int q = qMax(p, lastDescendant(p));
    if (block)
        m_records.copyTo(p, q - p + 1, *block);
    m_records.remove(p, q - p + 1);
}

void GridModelRecords::removeDescendantRecords(Node *node)
{
    if (node == m_rootNode) {
        const int begin = countPinnedAtBeginning();
        const int end = m_records.size() - countPinnedAtEnd();
        m_records.remove(begin, end - begin);
    } else if (node->recordChunk) {
        const int p = m_records.positionOf(node);
        const int q = lastDescendant(p);
        if (q > p)
            m_records.remove(p + 1, q - p);
    }
}

void GridModelRecords::removeRecords(const QModelIndex &parent, int first, int last)
{
    placeDeferredRows();
    Node *parentNode = nodeOf(parent);
    if (!parentNode)
        return;
    if (first < 0) {
        removeDescendantRecords(parentNode);
        return;
    }
    if (!parentNode->children)
        return;
    last = qMin(last, parentNode->children->size() - 1);
    for (int row = first; row <= last; ++row)
        takeBlock(parentNode->children->at(row), nullptr);
}

// --- Expansion ---------------------------------------------------------------

bool GridModelRecords::collapseNode(Node *node)
{
    if (!node->expanded)
        return false;
    node->expanded = false;
    removeDescendantRecords(node);
    return true;
}

bool GridModelRecords::expand(const QModelIndex &index)
{
    placeDeferredRows();
    if (!hasChildren(index))
        return false;
    Node *node = nodeOf(index);
    if (!node)
        return false;
    if (m_model->canFetchMore(index)) {
        m_model->fetchMore(index);
        // Fetching may change the model, and with it the node tree.
        node = nodeOf(index);
        if (!node)
            return false;
    }
    if (node->expanded)
        return false;
    node->expanded = true;
    insertChildren(node);
    return true;
}

bool GridModelRecords::collapse(const QModelIndex &index)
{
    placeDeferredRows();
    // The root shows the grid's rows; collapsing it (an empty row's invalid
    // index names the default root) would empty the grid until a rebuild.
    Node *node = nodeOf(index);
    return node && node != m_rootNode ? collapseNode(node) : false;
}

bool GridModelRecords::isExpanded(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node && node->expanded;
}

int GridModelRecords::depth(const QModelIndex &index) const
{
    int d = 0;
    for (QModelIndex i = index; i.isValid() && i != m_root; i = i.parent())
        ++d;
    return d;
}

bool GridModelRecords::hasChildren(const QModelIndex &index) const
{
    if (!m_model)
        return false;
    if (index.isValid() && (m_model->flags(index) & Qt::ItemNeverHasChildren))
        return false;
    return m_model->hasChildren(index);
}

// --- Whole list --------------------------------------------------------------

void GridModelRecords::reset()
{
    m_deferredParent = nullptr; // the rows are listed afresh
    m_records.clear();
    m_pinnedRowsRule->clear();
    if (m_rootNode)
        deleteChildLists(m_rootNode);
    releaseNodes();
    m_rootNode = nullptr;
    m_savedNodes.clear();
    m_rootSaved = false;
    m_moveSource = nullptr;
    m_moveDestination = nullptr;
    m_moving.clear();
    m_moveSourceParent = QPersistentModelIndex();
    m_moveDestinationParent = QPersistentModelIndex();
    if (m_model)
        m_rootNode = allocateNode(nullptr);
}

void GridModelRecords::rebuild()
{
    m_deferredParent = nullptr; // the rows are listed afresh
    m_records.clear();
    if (!m_model || !m_rootNode)
        return;
    m_rootNode->expanded = false;
    m_pinnedRowsRule->update();
    const QList<QModelIndex> pinned = m_pinnedRowsRule->pinnedIndexes();
    for (const QModelIndex &index : pinned)
        insertRecords(index.parent(), index.row(), index.row());
    m_rootNode->expanded = true;
    insertChildren(m_rootNode);
}

int GridModelRecords::count() const
{
    return m_records.size();
}

QModelIndex GridModelRecords::modelIndex(int record, int column) const
{
    const Node *node = recordNode(record);
    if (!node)
        return QModelIndex();
    const QModelIndex parent = indexOfNode(node->parent);
    if (column < 0 || column >= m_model->columnCount(parent))
        return QModelIndex();
    return m_model->index(rowOfNode(node), column, parent);
}

int GridModelRecords::recordOf(const QModelIndex &index) const
{
    if (!m_rootNode)
        return -1;
    if (index == m_root)
        return countPinnedAtBeginning() - 1;
    const Node *node = nodeOf(index);
    return node ? recordOfNode(node) : -1;
}

int GridModelRecords::nodeLastDescendant(int record) const
{
    if (record < 0 || record >= m_records.size())
        return m_records.size() - 1;
    const Node *node = m_records.at(record);
    if (!node->children)
        return record;
    const int sign = pinnedSign(node);
    const int zoneEnd = sign < 0 ? countPinnedAtBeginning()
                        : sign > 0 ? m_records.size()
                                   : m_records.size() - countPinnedAtEnd();
    int lo = record;
    int hi = qMax(record + 1, zoneEnd);
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (isDescendantOrSelf(m_records.at(mid), node))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// --- Model changes -----------------------------------------------------------

// The model's rows below a node and ours no longer agree (a model that sends
// malformed signals): list them afresh.
void GridModelRecords::relistChildren(Node *node)
{
    // Relisting gives the rows below the node their records.
    if (m_deferredParent && isDescendantOrSelf(m_deferredParent, node))
        m_deferredParent = nullptr;
    removeDescendantRecords(node);
    dropChildList(node);
    ensureChildList(node, indexOfNode(node));
    insertPinnedChildren(node);
    if (isShown(node) && node->expanded)
        insertChildren(node);
}

// The node whose rows first..last were inserted or removed, when it lists its
// rows and the change leaves the list agreeing with the model; otherwise the
// rows are listed afresh and nothing more is to be done.
GridModelRecords::Node *GridModelRecords::changedParent(const QModelIndex &parent, int first,
                                                        int last, bool inserted)
{
    Node *node = nodeOf(parent);
    if (!node || !node->children)
        return nullptr;
    const qint64 count = qint64(last) - first + 1;
    const int listed = node->children->size();
    const bool inRange = inserted ? first <= listed : last < listed;
    if (first < 0 || count <= 0 || !inRange
        || listed + (inserted ? count : -count) != m_model->rowCount(indexOfNode(node))) {
        relistChildren(node);
        return nullptr;
    }
    return node;
}

void GridModelRecords::rowsInserted(const QModelIndex &parent, int first, int last)
{
    Node *parentNode = changedParent(parent, first, last, true);
    if (!parentNode) {
        revalidateAncestors(parent);
        return;
    }
    createChildNodes(parentNode, first, last - first + 1);
    m_pinnedRowsRule->markDirty();
    // Rows are placed by their model rows, which agree with the nodes again
    // only now. Rows inserted elsewhere below the same parent widen the span
    // still to be placed: the rows in it that have records keep them.
    if (m_deferredParent == parentNode) {
        m_deferredLast = first <= m_deferredLast ? m_deferredLast + (last - first + 1) : last;
        m_deferredFirst = qMin(m_deferredFirst, first);
        return;
    }
    placeDeferredRows();
    if (m_insertionDeferred) {
        m_deferredParent = parentNode;
        m_deferredFirst = first;
        m_deferredLast = last;
        return;
    }
    placeInsertedRows(parentNode, first, last);
}

void GridModelRecords::beginDeferredInsertion()
{
    m_insertionDeferred = true;
}

void GridModelRecords::endDeferredInsertion(bool sortFollows)
{
    m_insertionDeferred = false;
    placeDeferredRows(sortFollows);
}

// Rows that have nodes but no records yet must be placed before anything
// else changes the rows or reads their positions.
void GridModelRecords::placeDeferredRows(bool sortFollows)
{
    Node *parentNode = std::exchange(m_deferredParent, nullptr);
    if (!parentNode)
        return;
    const int first = m_deferredFirst;
    const int last = qMin(m_deferredLast, parentNode->children->size() - 1);
    if (!isShown(parentNode) || !parentNode->expanded || first > last) {
        placeInsertedRows(parentNode, first, last);
        return;
    }
    // The filters test the rows in one pass, as a rebuild tests them; those
    // that pass join the parent's rows, which are then sorted once.
    std::optional<GridRowsValidator> validator;
    if (needsValidation())
        validator.emplace(m_controller, m_model, indexOfNode(parentNode));
    std::vector<Node *> block;
    block.reserve(size_t(last - first + 1));
    for (int row = first; row <= last; ++row) {
        Node *node = parentNode->children->at(row);
        // A row listed afresh meanwhile (the model's signals disagreed with
        // its rows) has its record already.
        if (!node->recordChunk && pinnedSign(node) == 0 && (!validator || validator->acceptsRow(row)))
            block.push_back(node);
    }
    validator.reset();
    const int end = parentNode == m_rootNode ? m_records.size() - countPinnedAtEnd()
                                             : lastDescendant(m_records.positionOf(parentNode)) + 1;
    m_records.insert(end, block.data(), int(block.size()));
    if (sortFollows) {
        std::vector<Node *> pinned;
        for (int row = first; row <= last; ++row) {
            if (pinnedSign(parentNode->children->at(row)) != 0)
                pinned.push_back(parentNode->children->at(row));
        }
        replaceNodes(pinned, true);
    } else {
        resortChildren(parentNode, first, last, true);
    }
    revalidateAncestors(parentNode);
}

void GridModelRecords::placeInsertedRows(Node *parentNode, int first, int last)
{
    const int inserted = last - first + 1;
    if (isShown(parentNode) && parentNode->expanded && inserted > ResortMinimum
        && qint64(inserted) * ResortDivisor > parentNode->children->size()) {
        // Many rows at once: one re-sort of the parent's rows costs less than
        // a search and an insertion for each. The new rows join the end of
        // the parent's span unordered; the re-sort drops those the filters
        // refuse and places pinned ones.
        const int end = parentNode == m_rootNode
                            ? m_records.size() - countPinnedAtEnd()
                            : lastDescendant(m_records.positionOf(parentNode)) + 1;
        std::vector<Node *> block;
        block.reserve(size_t(inserted));
        for (int row = first; row <= last; ++row) {
            Node *node = parentNode->children->at(row);
            if (pinnedSign(node) == 0)
                block.push_back(node);
        }
        m_records.insert(end, block.data(), int(block.size()));
        resortChildren(parentNode, first, last);
    } else {
        insertRecords(indexOfNode(parentNode), first, last);
    }
    revalidateAncestors(parentNode);
}

void GridModelRecords::rowsRemoved(const QModelIndex &parent, int first, int last)
{
    Node *parentNode = changedParent(parent, first, last, false);
    if (!parentNode) {
        revalidateAncestors(parent);
        return;
    }
    std::vector<Node *> gone;
    parentNode->children->copyTo(first, last - first + 1, gone);
    for (const Node *node : gone) {
        if (m_deferredParent && isDescendantOrSelf(m_deferredParent, node))
            m_deferredParent = nullptr;
    }
    parentNode->children->remove(first, last - first + 1);
    destroyNodes(gone);
    // The rows still to be placed move up with those below the removed ones.
    if (m_deferredParent == parentNode && first <= m_deferredLast) {
        const int count = last - first + 1;
        if (last < m_deferredFirst) {
            m_deferredFirst -= count;
            m_deferredLast -= count;
        } else {
            m_deferredLast -= qMin(last, m_deferredLast) - first + 1;
            m_deferredFirst = qMin(m_deferredFirst, first);
            if (m_deferredLast < m_deferredFirst)
                m_deferredParent = nullptr;
        }
    }
    revalidateAncestors(parentNode);
}

// Re-places rows whose values changed. Every one leaves the list before any
// comes back: the binary search for a row's new place needs the records
// around it in order, which the other changed rows are not while they still
// stand at their old places.
void GridModelRecords::replaceNodes(const std::vector<Node *> &nodes, bool parentShown)
{
    std::vector<std::vector<Node *>> blocks(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        takeBlock(nodes[i], &blocks[i]);
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node *node = nodes[i];
        if (!acceptsNode(node) || (!parentShown && pinnedSign(node) == 0))
            continue;
        const int pos = upperBound(node);
        const std::vector<Node *> &block = blocks[i];
        if (!block.empty()) {
            m_records.insert(pos, block.data(), int(block.size()));
        } else {
            m_records.insert(pos, node);
            if (node->expanded)
                insertChildren(node);
        }
    }
}

// Re-sorts the shown children of a parent after many of them changed.
void GridModelRecords::resortChildren(Node *parent, int first, int last, bool tested)
{
    int begin;
    int end;
    if (parent == m_rootNode) {
        begin = countPinnedAtBeginning();
        end = m_records.size() - countPinnedAtEnd();
    } else {
        const int p = m_records.positionOf(parent);
        begin = p + 1;
        end = lastDescendant(p) + 1;
    }
    std::vector<Node *> all;
    m_records.copyTo(begin, end - begin, all);

    for (int row = first; row <= last; ++row)
        parent->children->at(row)->marked = true;
    std::vector<Node *> heads;
    std::unordered_map<const Node *, std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->parent != parent)
            continue;
        size_t j = i + 1;
        while (j < all.size() && all[j]->parent != parent)
            ++j;
        if (!all[i]->marked || tested || acceptsNode(all[i])) {
            heads.push_back(all[i]);
            spans.emplace(all[i], std::make_pair(i, j - i));
        }
    }
    for (int row = first; row <= last; ++row)
        parent->children->at(row)->marked = false;

    sortSiblings(parent, heads, nullptr);
    std::vector<Node *> sorted;
    sorted.reserve(all.size());
    for (const Node *head : heads) {
        const auto &span = spans.at(head);
        sorted.insert(sorted.end(), all.begin() + long(span.first),
                      all.begin() + long(span.first + span.second));
    }
    m_records.remove(begin, end - begin);
    m_records.insert(begin, sorted.data(), int(sorted.size()));

    // Rows that newly pass the filter, and pinned rows, are placed afterwards.
    std::vector<Node *> outside;
    for (int row = first; row <= last; ++row) {
        Node *node = parent->children->at(row);
        if ((!tested && !node->recordChunk) || pinnedSign(node) != 0)
            outside.push_back(node);
    }
    replaceNodes(outside, true);
}

void GridModelRecords::rowsDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    placeDeferredRows();
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    Node *parentNode = nodeOf(topLeft.parent());
    if (!parentNode || !parentNode->children) {
        revalidateAncestors(topLeft.parent());
        return;
    }
    const int first = qMax(0, topLeft.row());
    const int last = qMin(bottomRight.row(), parentNode->children->size() - 1);
    if (first > last)
        return;
    const bool parentShown = isShown(parentNode) && parentNode->expanded;
    const int changed = last - first + 1;
    if (parentShown && changed > ResortMinimum
        && qint64(changed) * ResortDivisor > parentNode->children->size()) {
        resortChildren(parentNode, first, last);
    } else {
        std::vector<Node *> nodes;
        parentNode->children->copyTo(first, changed, nodes);
        replaceNodes(nodes, parentShown);
    }
    revalidateAncestors(parentNode);
}

void GridModelRecords::rowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart,
                                          int sourceEnd, const QModelIndex &destinationParent,
                                          int destinationRow)
{
    placeDeferredRows();
    Q_UNUSED(destinationRow)
    m_moving.clear();
    m_moveSource = nodeOf(sourceParent);
    m_moveDestination = nodeOf(destinationParent);
    m_moveSourceParent = sourceParent;
    m_moveDestinationParent = destinationParent;
    if (!m_moveSource || !m_moveSource->children)
        return;
    const int last = qMin(sourceEnd, m_moveSource->children->size() - 1);
    for (int row = qMax(0, sourceStart); row <= last; ++row)
        m_moving.push_back(m_moveSource->children->at(row));
    // The moved rows leave the records now and come back at their new places.
    for (Node *node : m_moving)
        takeBlock(node, nullptr);
}

void GridModelRecords::rowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                 const QModelIndex &destinationParent, int destinationRow)
{
    moveRows(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
    const QModelIndex from = std::exchange(m_moveSourceParent, QPersistentModelIndex());
    const QModelIndex to = std::exchange(m_moveDestinationParent, QPersistentModelIndex());
    revalidateAncestors(from);
    revalidateAncestors(to);
}

void GridModelRecords::moveRows(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                const QModelIndex &destinationParent, int destinationRow)
{
    Q_UNUSED(sourceParent)
    Q_UNUSED(destinationParent)
    Node *source = m_moveSource;
    Node *destination = m_moveDestination;
    std::vector<Node *> moving;
    moving.swap(m_moving);
    m_moveSource = nullptr;
    m_moveDestination = nullptr;
    const qint64 span = qint64(sourceEnd) - sourceStart + 1;
    if (span <= 0 || span > std::numeric_limits<int>::max())
        return;
    const int count = int(span);

    const bool destinationListed = destination && destination->children;
    int at = destinationRow;
    if (destination == source && destinationRow > sourceEnd)
        at -= count;

    if (source && source->children && !moving.empty()) {
        const int from = source->children->positionOf(moving.front());
        source->children->remove(from, int(moving.size()));
        if (destinationListed) {
            at = qBound(0, at, destination->children->size());
            for (Node *node : moving)
                node->parent = destination;
            destination->children->insert(at, moving.data(), int(moving.size()));
        } else {
            destroyNodes(moving);
            moving.clear();
        }
    } else if (destinationListed) {
        // Rows we never listed arrive in a listed parent.
        if (destination->children->size() + qint64(count)
            != m_model->rowCount(indexOfNode(destination))) {
            relistChildren(destination);
            return;
        }
        at = qBound(0, at, destination->children->size());
        createChildNodes(destination, at, count);
        destination->children->copyTo(at, count, moving);
    }
    m_pinnedRowsRule->markDirty();

    if (!destinationListed)
        return;
    const bool parentShown = isShown(destination) && destination->expanded;
    for (Node *node : moving) {
        insertNodeRecord(node, parentShown);
        if (node->recordChunk && node->expanded)
            insertChildren(node);
    }
    // Moves renumber rows, which order the pinned rows among themselves.
    sortPinnedZones();
    for (Node *node : {source, destination}) {
        if (node && node->children
            && node->children->size() != m_model->rowCount(indexOfNode(node)))
            relistChildren(node);
    }
}

void GridModelRecords::saveNodeIndexes()
{
    placeDeferredRows();
    m_savedNodes.clear();
    m_rootSaved = m_root.isValid();
    m_savedRoot = m_rootSaved ? QPersistentModelIndex(m_root) : QPersistentModelIndex();
    if (!m_rootNode)
        return;
    std::function<void(Node *, int)> walk = [&](Node *node, int depth) {
        if (!node->children)
            return;
        node->children->forEach([&](Node *child) {
            if (!child->children)
                return;
            m_savedNodes.push_back({QPersistentModelIndex(indexOfNode(child)), depth + 1,
                                    child->expanded});
            walk(child, depth + 1);
        });
    };
    walk(m_rootNode, 0);
}

void GridModelRecords::restoreNodeIndexes()
{
    m_deferredParent = nullptr; // the rows are listed afresh
    if (m_rootSaved && QModelIndex(m_savedRoot) != m_root)
        m_root = m_savedRoot;
    m_rootSaved = false;
    m_savedRoot = QPersistentModelIndex();
    m_moveSource = nullptr;
    m_moveDestination = nullptr;
    m_moving.clear();
    if (!m_rootNode) {
        m_savedNodes.clear();
        return;
    }
    // Row numbers may all have changed: list the rows afresh and find the
    // expanded nodes again through their persistent indexes.
    const bool rootExpanded = m_rootNode->expanded;
    m_records.clear();
    deleteChildLists(m_rootNode);
    releaseNodes();
    m_rootNode = allocateNode(nullptr);
    m_rootNode->expanded = rootExpanded;
    ensureChildList(m_rootNode, m_root);

    std::stable_sort(m_savedNodes.begin(), m_savedNodes.end(),
                     [](const SavedNode &a, const SavedNode &b) { return a.depth < b.depth; });
    for (const SavedNode &saved : m_savedNodes) {
        if (!saved.index.isValid())
            continue;
        const QModelIndex index = saved.index;
        Node *node = nodeOf(index);
        if (!node)
            continue;
        node->expanded = saved.expanded;
        ensureChildList(node, index);
    }
    m_savedNodes.clear();
    m_pinnedRowsRule->markDirty();
}

// --- Consistency -------------------------------------------------------------

GridModelRecords *GridModelRecords::recordsOf(const GridModelController *controller)
{
    return controller ? static_cast<GridModelRecords *>(controller->m_records) : nullptr;
}

QString GridModelRecords::checkConsistency() const
{
    const int n = m_records.size();
    for (int i = 0; i < n; ++i) {
        const Node *node = m_records.at(i);
        if (m_records.positionOf(node) != i)
            return QStringLiteral("record %1: node reports position %2").arg(i).arg(m_records.positionOf(node));
        if (!node->parent || rowOfNode(node) < 0)
            return QStringLiteral("record %1: node is not in its parent's child list").arg(i);
        if (!isDescendantOrSelf(node, m_rootNode))
            return QStringLiteral("record %1: node is not below the root").arg(i);
        if (pinnedSign(node) == 0 && node->parent != m_rootNode) {
            if (!node->parent->expanded)
                return QStringLiteral("record %1: parent is collapsed").arg(i);
            const int p = m_records.positionOf(node->parent);
            if (p < 0 || p > i)
                return QStringLiteral("record %1: parent record missing or after it").arg(i);
        }
        if (i > 0 && compareNodes(m_records.at(i - 1), node) >= 0)
            return QStringLiteral("records %1 and %2 are out of order").arg(i - 1).arg(i);
        if (n <= 2000 && i > 0 && compareIndexes(indexOfNode(m_records.at(i - 1)), indexOfNode(node)) >= 0)
            return QStringLiteral("records %1 and %2 are out of order by their indexes").arg(i - 1).arg(i);
    }
    if (!m_rootNode)
        return n == 0 ? QString() : QStringLiteral("records without a root node");
    QString error;
    std::function<void(const Node *)> walk = [&](const Node *node) {
        if (!error.isEmpty() || !node->children)
            return;
        const QModelIndex index = indexOfNode(node);
        if (node->children->size() != m_model->rowCount(index)) {
            error = QStringLiteral("node lists %1 rows, the model has %2")
                        .arg(node->children->size())
                        .arg(m_model->rowCount(index));
            return;
        }
        int row = 0;
        node->children->forEach([&](const Node *child) {
            if (child->parent != node || node->children->positionOf(child) != row)
                error = QStringLiteral("child %1 is misplaced in its parent's list").arg(row);
            ++row;
            walk(child);
        });
    };
    walk(m_rootNode);
    return error;
}
