/*
 * Treats the records as a flat list, with no nesting to report and sorting left to the inherited
 * sortRecords().
 */
#include "gridmodelrecordstable_p.h"

GridModelRecordsTable::GridModelRecordsTable() = default;

GridModelRecordsTable::~GridModelRecordsTable() = default;

bool GridModelRecordsTable::hasMoreSiblings(int record) const
{
    Q_UNUSED(record)
    return false;
}

void GridModelRecordsTable::sort(int first, int last, GridSortProgress *progress)
{
    sortRecords(first, last, progress);
}

int GridModelRecordsTable::lastDescendant(int record) const
{
    // A negative record means the whole list: 4 for five records, -1 for none.
    return record < 0 ? count() - 1 : record;
}
