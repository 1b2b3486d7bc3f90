#ifndef GRIDMODELRECORDSTABLE_P_H
#define GRIDMODELRECORDSTABLE_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "gridmodelrecords_p.h"

// The record list of table views: a record never has descendants.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelRecordsTable : public GridModelRecords
{
public:
    GridModelRecordsTable();
    ~GridModelRecordsTable() override;

    bool hasMoreSiblings(int record) const override;
    void sort(int first, int last, GridSortProgress *progress) override;
    int lastDescendant(int record) const override;
};

#endif // GRIDMODELRECORDSTABLE_P_H
