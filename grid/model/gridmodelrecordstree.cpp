/*
 * Answers sibling and descendant questions from the node tree behind the records, and leaves
 * sorting to sortRecords().
 */
#include "gridmodelrecordstree_p.h"

GridModelRecordsTree::GridModelRecordsTree() = default;

GridModelRecordsTree::~GridModelRecordsTree() = default;

bool GridModelRecordsTree::hasMoreSiblings(int record) const
{
    const Node *node = recordNode(record);
    if (!node)
        return false;
    // The record after this one's whole subtree is a sibling only if both nodes share a parent.
    const Node *next = recordNode(lastDescendant(record) + 1);
    return next && next->parent == node->parent;
}

void GridModelRecordsTree::sort(int first, int last, GridSortProgress *progress)
{
    sortRecords(first, last, progress);
}

int GridModelRecordsTree::lastDescendant(int record) const
{
    return nodeLastDescendant(record);
}
