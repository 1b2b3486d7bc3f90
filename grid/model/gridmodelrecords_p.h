#ifndef GRIDMODELRECORDS_P_H
#define GRIDMODELRECORDS_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "gridchunkedlist_p.h"
#include "gridmodelrecordsabstract_p.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>

#include <vector>

// The record list over a tree of nodes. Every model row below a node that has
// been expanded once has a node of its own; a node's model row is its position
// in its parent's child list, so inserting or removing model rows moves no row
// numbers. The records are a chunked list of nodes in display order, and each
// node knows its place in both lists: mapping a model index to its record and
// back costs a few steps, not a search over the records.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelRecords : public GridModelRecordsAbstract
{
public:
    class Node;
    struct RowAccess;
    struct RecordAccess;
    using ChildList = GridChunkedList<Node, RowAccess>;
    using RecordList = GridChunkedList<Node, RecordAccess>;

    class Node
    {
    public:
        Node *parent = nullptr;          // nullptr for the root node
        ChildList *children = nullptr;   // rows below, in model order; null until expanded once
        GridListChunk<Node> *rowChunk = nullptr;
        GridListChunk<Node> *recordChunk = nullptr; // null while the node has no record
        int rowSlot = 0;
        int recordSlot = 0;
        bool expanded = false;
        bool marked = false;             // scratch flag of bulk operations
        int id = -1;                     // dense and kept while the node lives; reused after it
    };

    struct RowAccess
    {
        static GridListChunk<Node> *chunk(const Node *n) { return n->rowChunk; }
        static int slot(const Node *n) { return n->rowSlot; }
        static void place(Node *n, GridListChunk<Node> *c, int s)
        {
            n->rowChunk = c;
            n->rowSlot = s;
        }
    };

    struct RecordAccess
    {
        static GridListChunk<Node> *chunk(const Node *n) { return n->recordChunk; }
        static int slot(const Node *n) { return n->recordSlot; }
        static void place(Node *n, GridListChunk<Node> *c, int s)
        {
            n->recordChunk = c;
            n->recordSlot = s;
        }
    };

    GridModelRecords();
    ~GridModelRecords() override;

    void rebuild() override;
    int count() const override;
    QModelIndex modelIndex(int record, int column) const override;
    int recordOf(const QModelIndex &index) const override;
    bool expand(const QModelIndex &index) override;
    bool collapse(const QModelIndex &index) override;
    bool isExpanded(const QModelIndex &index) const override;
    int depth(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &index) const override;
    int compare(int a, int b) const override;
    void saveNodeIndexes() override;
    void restoreNodeIndexes() override;
    void rowsDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void rowsInserted(const QModelIndex &parent, int first, int last) override;
    void beginDeferredInsertion() override;
    void endDeferredInsertion(bool sortFollows) override;
    void rowsRemoved(const QModelIndex &parent, int first, int last) override;
    void rowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                            const QModelIndex &destinationParent, int destinationRow) override;
    void rowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                   const QModelIndex &destinationParent, int destinationRow) override;
    void reset() override;
    void insertRecords(const QModelIndex &parent, int first, int last) override;
    void removeRecords(const QModelIndex &parent, int first, int last) override;

    // Node services for the controller, the pinned-rows rule and the tests.
    Node *rootNode() const;
    Node *nodeOf(const QModelIndex &index) const;
    Node *recordNode(int record) const;
    int recordOfNode(const Node *node) const;
    // Nodes by id, for tables kept beside the records; ids are below nodeIdBound().
    Node *nodeById(int id) const;
    int nodeIdBound() const;
    int rowOfNode(const Node *node) const;
    QModelIndex indexOfNode(const Node *node) const;
    int pinnedSign(const Node *node) const;
    int countPinnedAtBeginning() const;
    int countPinnedAtEnd() const;
    int compareNodes(const Node *a, const Node *b) const;
    // An empty text when the record list keeps its invariants, else what broke.
    QString checkConsistency() const;
    // The record list of a controller.
    static GridModelRecords *recordsOf(const GridModelController *controller);

protected:
    void sortRecords(int first, int last, GridSortProgress *progress);
    int nodeLastDescendant(int record) const;
    static bool isDescendantOrSelf(const Node *node, const Node *ancestor);

    Node *m_rootNode;
    RecordList m_records;

private:
    struct SavedNode
    {
        QPersistentModelIndex index;
        int depth;
        bool expanded;
    };

    Node *allocateNode(Node *parent);
    void releaseNodes();
    void deleteChildLists(Node *node);
    void destroyNodes(const std::vector<Node *> &nodes);
    void collectSubtree(Node *node, std::vector<Node *> &out) const;
    bool ensureChildList(Node *node, const QModelIndex &index);
    void dropChildList(Node *node);
    void relistChildren(Node *node);
    Node *changedParent(const QModelIndex &parent, int first, int last, bool inserted);
    void createChildNodes(Node *node, int at, int count);
    void placeInsertedRows(Node *parentNode, int first, int last);
    void placeDeferredRows(bool sortFollows = false);

    bool needsValidation() const;
    bool acceptsNode(const Node *node) const;
    void revalidateAncestors(const Node *node);
    void revalidateAncestors(const QModelIndex &parent);
    void moveRows(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                  const QModelIndex &destinationParent, int destinationRow);
    bool isShown(const Node *node) const;
    void insertChildren(Node *node);
    void insertPinnedChildren(Node *node);
    void insertNodeRecord(Node *node, bool parentShown);
    void insertChildRecords(Node *parentNode, std::vector<Node *> *expanded);
    int upperBound(const Node *node) const;
    void takeBlock(Node *node, std::vector<Node *> *block);
    void removeDescendantRecords(Node *node);
    bool collapseNode(Node *node);
    void replaceNodes(const std::vector<Node *> &nodes, bool parentShown);
    // With tested, the rows first..last that have records passed the filters
    // already and those that have none did not.
    void resortChildren(Node *parent, int first, int last, bool tested = false);
    void sortPinnedZones();

    void sortSiblings(const Node *parent, std::vector<Node *> &nodes, GridSortProgress *progress) const;
    void sortByRecordOrder(std::vector<Node *> &nodes) const;
    void sortForest(std::vector<Node *> &nodes, GridSortProgress *progress) const;
    int compareSiblings(const Node *a, const Node *b) const;

    // Slab storage of nodes: a million rows cost a few hundred allocations.
    std::vector<Node *> m_slabs;
    int m_slabUsed;
    Node *m_freeNodes;

    std::vector<SavedNode> m_savedNodes;
    QPersistentModelIndex m_savedRoot;
    bool m_rootSaved;
    Node *m_moveSource;
    Node *m_moveDestination;
    std::vector<Node *> m_moving;
    // The parents of rows being moved, whose rows above are tested again after the move.
    QPersistentModelIndex m_moveSourceParent;
    QPersistentModelIndex m_moveDestinationParent;
    // Rows first..last of the parent inserted while placement is deferred.
    bool m_insertionDeferred = false;
    Node *m_deferredParent = nullptr;
    int m_deferredFirst = 0;
    int m_deferredLast = -1;
};

#endif // GRIDMODELRECORDS_P_H
