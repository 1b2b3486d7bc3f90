#ifndef GRIDMODELRECORDSABSTRACT_P_H
#define GRIDMODELRECORDSABSTRACT_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>

class GridModelController;
class GridRecordsPinnedRowsRule;
class GridSortColumnRules;

// Progress of one sort pass, reported in whole percent and only when it grows.
struct ORVANE_GRID_AUTOTEST_EXPORT GridSortProgress
{
    GridSortProgress(GridModelController *controller, int records);

    inline void step()
    {
        if (++done >= nextReport)
            report();
    }
    void report();
    // Moves the progress to a fraction of the whole sort.
    void advanceTo(double fraction);
    void finish();
    // True once a receiver of the progress deleted the controller or changed
    // what is being sorted (model, records, bindings): the sort then leaves
    // everything as it is, touching neither the records nor their nodes.
    bool isStopped() const { return stopped; }

    QPointer<GridModelController> controller;
    quint64 stamp;
    qint64 total;
    qint64 done;
    int lastPercent;
    qint64 nextReport;
    bool stopped = false;
};

// The rows of the bound model that the grid shows, in the order it shows them.
// Everything that numbers rows works on record numbers; the record list turns
// them into model indexes and back.
class ORVANE_GRID_AUTOTEST_EXPORT GridModelRecordsAbstract
{
public:
    GridModelRecordsAbstract();
    virtual ~GridModelRecordsAbstract();

    virtual void rebuild() = 0;
    virtual int count() const = 0;
    virtual QModelIndex modelIndex(int record, int column) const = 0;
    virtual bool hasMoreSiblings(int record) const = 0;
    virtual int recordOf(const QModelIndex &index) const = 0;
    virtual bool expand(const QModelIndex &index) = 0;
    virtual bool collapse(const QModelIndex &index) = 0;
    virtual bool isExpanded(const QModelIndex &index) const = 0;
    virtual int depth(const QModelIndex &index) const = 0;
    virtual bool hasChildren(const QModelIndex &index) const = 0;
    // Record order of the column-0 indexes of two records.
    virtual int compare(int a, int b) const;
    virtual void saveNodeIndexes() = 0;
    virtual void restoreNodeIndexes() = 0;
    virtual void rowsDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) = 0;
    virtual void rowsInserted(const QModelIndex &parent, int first, int last) = 0;
    // Between these, rows inserted in turn below one parent (the batches of a
    // fetch) get their nodes but no records; the end places them all at once,
    // filtered in one pass and sorted as one block rather than one by one.
    // With sortFollows the caller sorts every record next: they are only
    // filtered and added.
    virtual void beginDeferredInsertion() = 0;
    virtual void endDeferredInsertion(bool sortFollows) = 0;
    virtual void rowsRemoved(const QModelIndex &parent, int first, int last) = 0;
    virtual void rowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart,
                                    int sourceEnd, const QModelIndex &destinationParent,
                                    int destinationRow) = 0;
    virtual void rowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                           const QModelIndex &destinationParent, int destinationRow) = 0;
    virtual void reset() = 0;
    virtual void sort(int first, int last, GridSortProgress *progress) = 0;
    virtual void insertRecords(const QModelIndex &parent, int first, int last) = 0;
    virtual void removeRecords(const QModelIndex &parent, int first, int last) = 0;
    virtual int lastDescendant(int record) const = 0;

    GridModelController *controller() const;
    QAbstractItemModel *model() const;
    const QModelIndex &root() const;
    GridSortColumnRules *sortRules() const;
    GridRecordsPinnedRowsRule *pinnedRowsRule() const;
    // Hands over the controller, the model and the root index; reset() follows.
    void setup(GridModelController *controller, QAbstractItemModel *model, const QModelIndex &root);
    // The same root row under a new index (its row number changed).
    void setRoot(const QModelIndex &root);

    // The record order of two model indexes, computed from the indexes alone.
    int compareIndexes(const QModelIndex &left, const QModelIndex &right) const;

protected:
    int compareSiblingIndexes(const QModelIndex &left, const QModelIndex &right) const;

    GridModelController *m_controller;
    QAbstractItemModel *m_model;
    QModelIndex m_root;
    GridSortColumnRules *m_sortRules;
    GridRecordsPinnedRowsRule *m_pinnedRowsRule;

private:
    Q_DISABLE_COPY(GridModelRecordsAbstract)
};

#endif // GRIDMODELRECORDSABSTRACT_P_H
