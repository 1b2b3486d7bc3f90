#ifndef GRIDMODELRECORDSTREE_P_H
#define GRIDMODELRECORDSTREE_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "gridmodelrecords_p.h"

// The record list of tree views: each row is followed by the rows below it
// while it is expanded.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelRecordsTree : public GridModelRecords
{
public:
    GridModelRecordsTree();
    ~GridModelRecordsTree() override;

    bool hasMoreSiblings(int record) const override;
    void sort(int first, int last, GridSortProgress *progress) override;
    int lastDescendant(int record) const override;
};

#endif // GRIDMODELRECORDSTREE_P_H
