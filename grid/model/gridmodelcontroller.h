#ifndef GRIDMODELCONTROLLER_H
#define GRIDMODELCONTROLLER_H

#include "orvanegrid_global.h"
#include "orvanegridnamespace.h"
#include "gridcellselectionrange.h"
#include "gridmodelgroup.h"
#include "gridrow.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QMimeData>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>
#include <memory>

class GridFilter;
class IXmlStreamReader;
class IXmlStreamWriter;
class GridModelDataBinding;
class GridModelDataBindingList;
class GridModelRecordsAbstract;
class GridPersistentRow;
class GridPersistentRowSet;
class GridSelection;
class GridSortColumnRules;
class GridSummary;
class GridViewInterface;
struct GridSortProgress;

// The model side of a grid view: binds a QAbstractItemModel and a root index,
// keeps the model's rows as an ordered, filtered list of records, derives the
// grid rows (group rows, pinned rows) from them and owns the data bindings,
// sort and group rules, filters, summary, selection, focus and persistent rows.
// Every change ends in one update pass that tells the view once what changed.
class ORVANE_GRID_EXPORT GridModelController : public QObject
{
    Q_OBJECT
public:
    enum ChangeFlag
    {
        ControllerNoChanges = 0x00,
        ControllerSortingChanged = 0x01,
        ControllerGroupingChanged = 0x02,
        ControllerRowsChanged = 0x04,
        ControllerDataChanged = 0x08,
        ControllerLayoutChanged = 0x10,
        ControllerSelectionChanged = 0x40,
        ControllerModelRowsChanged = 0x80
    };
    Q_DECLARE_FLAGS(Changes, ChangeFlag)

    // Takes ownership of viewInterface; without one the controller works on
    // its own and tells nobody.
    explicit GridModelController(GridViewInterface *viewInterface);
    ~GridModelController() override;

    // Binding. The model stays the caller's.
    void setModel(QAbstractItemModel *model, const QModelIndex &parent = QModelIndex());
    QAbstractItemModel *model() const;
    QModelIndex parentIndex() const;
    int getModelColumnCount() const;
    int getPureRowCount() const;
    int getRecordCount() const;
    int getGridRowCount() const;

    // Rows a fetch-on-demand model has not handed out yet at the grid's root.
    // fetchMoreRows asks for the model's next batch; fetchAllRows for every
    // row, and returns false when a receiver of the model's signals deleted
    // this controller. Sorting, filtering, grouping and summaries fetch
    // everything themselves, so that their results count every row.
    bool canFetchMoreRows() const;
    void fetchMoreRows();
    bool fetchAllRows();

    GridFilter *filter() const;
    GridFilter *relationFilter() const;
    GridFilter *findFilter() const;
    GridSummary *summary() const;
    GridSortColumnRules *sortRules() const;
    void clearFilters();
    bool showWaitCursor() const;
    bool validateIndex(const QModelIndex &index) const;

    // Data bindings, created on first use; one per model column.
    GridModelDataBinding *getDataBinding(int modelColumn) const;
    GridModelDataBinding *getDataBindingById(const QVariant &id) const;
    GridModelDataBinding *getDataBindingByName(const QString &name) const;
    GridModelDataBinding *previewRowDataBinding() const;
    // The model column whose header text is name, as layouts name columns;
    // among several of that name the one numbered hint, else the first; -1
    // when there is none.
    int modelColumnByName(const QString &name, int hint = -1) const;

    // Update cycle.
    void beginUpdate();
    void endUpdate();
    bool isDataUpdating() const;
    void refresh();
    const Changes &changes() const;
    bool hasChanges() const;
    // Whether the pass telling the view runs for a signal of the model: the
    // view may then lay itself out once control is back in the event loop.
    bool isApplyingModelChange() const { return m_applyingModelChange; }

    // Grid rows, records and tree rows.
    GridRow getGridRow(int rowIndex);
    GridRow getGridRowByModelIndex(const QModelIndex &index);
    int treeDepth(const QModelIndex &index) const;
    int treeDepth(const GridRow &row, int column = 0) const;
    bool hasChildren(const GridRow &row) const;
    bool hasMoreSiblings(const GridRow &row) const;
    bool isExpanded(const QModelIndex &index) const;
    bool isRowExpanded(const GridRow &row) const;
    bool expand(const QModelIndex &index);
    bool collapse(const QModelIndex &index);
    bool expandRow(const GridRow &row);
    bool collapseRow(const GridRow &row);
    // Opens index (level 1) and the nodes below it down to the level, and
    // closes every node deeper than that, as it was left before or not.
    void expandToLevel(int level, const QModelIndex &index = QModelIndex());
    // Every node of a tree under the view's root opened (or closed); nothing
    // outside a tree grid.
    void setAllNodesExpanded(bool expanded);

    // Sorting and grouping.
    void setSortOrder(GridModelDataBinding *dataBinding, int sortIndex, Orvane::SortOrder order,
                      bool caseSensitivity = false, bool localeAware = false);
    void setGroupOrder(GridModelDataBinding *dataBinding, int groupIndex, Orvane::SortOrder order,
                       bool caseSensitivity = false, bool localeAware = false);
    void clearSorting();
    void clearGrouping();
    Orvane::SortOrder getSortOrder(GridModelDataBinding *dataBinding) const;
    Orvane::SortOrder getGroupOrder(GridModelDataBinding *dataBinding) const;
    int groupingDepth() const;
    bool hasGrouping() const;
    void expandAllGroup();
    void collapseAllGroup();

    // Focus.
    GridRow focusedRow() const;
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    bool setFocusCell(const GridRow &row, int columnIndex);
    bool ensureFocus(bool keep);
    // The focus a fresh or reset grid took by itself stands for "the first row", whatever row that turns out
    // to be once the rows are fetched and in their order; settled, it follows its record as any focus does.
    bool isFocusProvisional() const { return m_focusProvisional; }
    void settleFocus() { m_focusProvisional = false; }
    int ensureVisible(const QModelIndex &index);

    // Pinned rows.
    Orvane::ItemPosition defaultPinnedPosition() const;
    void setDefaultPinnedPosition(Orvane::ItemPosition place);
    Orvane::ItemPosition indexPinnedPosition(const QModelIndex &index) const;
    void setIndexPinnedPosition(const QModelIndex &index, Orvane::ItemPosition position);
    int getPinnedGridRowAtBeginningCount() const;
    int getPinnedGridRowAtEndCount() const;

    // New row and model values.
    bool addNewRow(const QModelIndex &parent);
    void endAddRow(bool cancel);
    bool isNewRowMode() const;
    QModelIndex newRowModelIndex() const;
    bool insertModelRow(const QModelIndex &parent, int modelRow);
    bool removeModelRows(const QModelIndex &parent, int modelRow, int rowCount = 1);
    bool getModelValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &value) const;
    bool getModelMultiValue(const QModelIndex &index, QModelRoleDataSpan &data) const;
    bool setModelValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool submitData();
    Orvane::EditStrategy editStrategy() const;
    void setEditStrategy(Orvane::EditStrategy strategy);

    // Selection.
    void selectRanges(const QList<GridCellSelectionRange> &ranges,
                      const QFlags<Orvane::SelectionOperator> &operation);
    void clearSelect();
    GridSelection *selection() const;
    bool isCellSelected(const GridCell &cell) const;
    bool isRowSelected(const GridRow &row) const;
    // Changes whenever the selected ranges may have changed: answers cached under it stay valid otherwise.
    quint64 selectionStamp() const;
    bool isAllSelected() const;
    bool isRowFocused(const GridRow &row);
    bool isCellFocused(const GridRow &row, int columnIndex) const;

    // Drag and drop. The caller owns the mime data; dropMimeData returns the
    // column-0 indexes of the rows the model inserted for the drop.
    QMimeData *createMimeData(const QList<QModelIndex> &indexes);
    // The same data, not remembered as a drag of this grid: for the clipboard,
    // whose data is never dropped here and would otherwise keep every copied
    // index alive (and updated on each model change) while it stays there.
    QMimeData *createItemMimeData(const QList<QModelIndex> &indexes);
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const;
    // A model that refuses a drop of several rows at once (an SQL table model
    // submitting each row) gets them one row per call, each submitted before
    // the next.
    QList<QModelIndex> dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                    int column, const QModelIndex &parent);

Q_SIGNALS:
    void aboutToBeSorted(bool &cancel);
    void sortCompleted();
    void sortProgress(int value);
    void aboutToBeFiltered(bool &cancel);
    void filterCompleted();
    void filterProgress(int value);
    void aboutToBeSummaryCalculated(bool &cancel);
    void summaryCompleted();
    void summaryProgress(int value);
    void aboutToBeChanged();
    void changed();

protected Q_SLOTS:
    void modelHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void modelColumnsInserted(const QModelIndex &parent, int start, int end);
    void modelColumnsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                           const QModelIndex &destinationParent, int destinationColumn);
    void modelColumnsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void modelColumnsRemoved(const QModelIndex &parent, int start, int end);
    void modelLayoutAboutToBeChanged();
    void modelLayoutChanged();
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsInserted(const QModelIndex &parent, int start, int end);
    void modelRowsRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                 const QModelIndex &destinationParent, int destinationRow);
    void modelRowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                        const QModelIndex &destinationParent, int destinationRow);
    void modelAboutToBeReset();
    void modelReset();
    void modelDestroyed();

private Q_SLOTS:
    void closeUnpairedModelChanges();

protected:
    void insertDataBindings(int start, int count);
    void destroyDataBinding(GridModelDataBinding *binding);
    void clearDataBindings();

    const QList<GridModelGroup> &groups() const;

    // The group-rows section of a layout: which groups are expanded, by value
    // and column. A section that is truncated or malformed changes nothing.
    bool saveToXML(IXmlStreamWriter *writer);
    bool loadFromXML(IXmlStreamReader *reader);
    int modelGroupCount() const;
    GridModelGroup *modelGroup(int index);
    bool expandGroup(GridModelGroup *group, bool);
    bool collapseGroup(GridModelGroup *group, bool);

private:
    void applyTreeLevel(int level, const QModelIndex &index);

    // A model operation opened by an about-to signal and waiting for its
    // completion signal.
    enum PendingKind
    {
        PendingInsert,
        PendingRemove,
        PendingMove,
        PendingReset
    };

    void applyChanges();
    bool needsAllRows() const;
    bool fetchRowsForResults();
    bool fetchRemainingRows();
    void connectModel();
    void disconnectModel();

    int findRowIndexByRecord(int record) const;
    int recordOfGridRow(int rowIndex) const;
    GridModelGroup *appendModelGroup();
    void clearModelGroups();
    GridModelGroup *findGroupBy(int GridModelGroup::*field, int value, int &position);
    GridModelGroup *findGroup(int rowIndex, int &position);
    GridModelGroup *findGroupByRecord(int record, int &position);
    void createModelGroups();
    void updateGroupRows();
    void saveGroupingState();
    void clearGroupingState();
    bool groupRuleUsesColumn(int column) const;
    void countPinnedRows();
    bool setGroupExpandedState(GridModelGroup *group, bool expanded);

    void registerPersistentRow(GridPersistentRow *row);
    void unregisterPersistentRow(GridPersistentRow *row);
    int getRowIndexByPersistentRow(const GridPersistentRow *row);

    void commitCurrentSelect();
    bool isSelectedBy(const std::function<bool(const GridCellSelectionRange &)> &covers) const;
    void deselectRemovedRows(const QModelIndex &parent, int start, int end);
    void normalizeSelection();
    GridModelDataBinding *readColumnReference(IXmlStreamReader *reader);
    std::unique_ptr<QMimeData> dropDataForModel(const QMimeData *data) const;
    bool dropItemListByRow(const QMimeData *data, int row, int column, const QModelIndex &parent);
    // The drop; complete tells whether every dropped row went in with all its values.
    QList<QModelIndex> dropRows(const QMimeData *data, Qt::DropAction action, int row, int column,
                                const QModelIndex &parent, bool *complete);

    void openModelChange(PendingKind kind);
    bool takeModelChange(PendingKind kind);
    void resynchronize();
    void syncRoot();
    void dropLostNewRow();
    void finishReset();
    bool hasActiveFilter() const;
    // The filters' value conditions follow their columns: map gives a
    // column's number after a change of the model's columns, -1 for a column
    // that went, whose conditions are dropped. True when one was dropped.
    bool moveFilterColumns(const std::function<int(int)> &map);
    // Before a reset: the binding of each column a filter condition tests,
    // which tells where the column is once the bindings are re-attached.
    void noteFilterColumns();
    // Whether a row the view's filter refuses is kept for a descendant that
    // passes (tree views); whether such a descendant exists.
    bool keepsParentsOfMatches() const;
    bool hasPassingDescendant(const QModelIndex &index) const;
    bool groupContainsRecord(int position, int record) const;
    // The focus's heirs when its row goes: the rows shown after and before
    // it that stay, and its column.
    void noteFocusHeirs(const QModelIndex &parent, int start, int end);
    GridRow focusHeir(int *column);
    void forgetFocusHeirs();

    QAbstractItemModel *m_model;
    GridModelDataBindingList *m_dataBindings;
    GridModelRecordsAbstract *m_records;
    int m_gridRowCount;
    QList<GridModelGroup> m_groups;
    // Moves on whenever m_groups is rebuilt, cleared or grows: a group pointer
    // taken before a receiver ran is valid only while it stays the same.
    quint64 m_groupsGeneration = 0;
    // Moves on before every change of the model's structure and with the
    // model: a GridRow made earlier may cache an index into freed items.
    quint64 m_rowsStamp = 0;
    // Moves on whenever the records, the model or the bindings may change
    // under a sort whose progress receivers spin the event loop.
    quint64 m_recordsStamp = 0;
    QSet<GridModelGroupKey> m_groupingState;
    // Expanded groups a grouping pass did not find (a filter hid them): they
    // open again when they come back, until the group rules change.
    QSet<GridModelGroupKey> m_hiddenGroupKeys;
    GridSummary *m_summary;
    GridFilter *m_filter;
    GridFilter *m_relationFilter;
    GridFilter *m_findFilter;
    GridPersistentRow *m_newRow;
    // Set while addNewRow inserts: only that insertion becomes the new row.
    bool m_newRowPending = false;
    GridPersistentRow *m_focusRow;
    GridPersistentRow *m_focusNext = nullptr;
    GridPersistentRow *m_focusPrevious = nullptr;
    int m_focusHeirColumn = -1;
    QList<GridCellSelectionRange> m_committedRanges;
    QList<GridCellSelectionRange> m_pendingRanges;
    int m_pendingOperator;
    quint64 m_selectionStamp = 0;
    // Rows the selection held were removed: told once the model's removal is over.
    bool m_removalDeselected = false;
    GridSelection *m_selection;
    int m_updateCount;
    GridPersistentRowSet *m_persistentRows;
    GridViewInterface *m_viewInterface;
    bool m_sortingChanged;
    bool m_groupingChanged;
    // A group rule changed: the next grouping pass opens the view's kept levels.
    bool m_openKeptLevels;
    bool m_dataModified;
    Orvane::EditStrategy m_editStrategy;
    Orvane::ItemPosition m_defaultPinnedPosition;
    GridModelDataBinding *m_previewRowDataBinding;
    Changes m_changes;
    bool m_modelBeingDestroyed;
    int m_dropAction;
    QList<QModelIndex> m_droppedIndexes;
    // Mime data this controller made for drags out of its grid.
    struct OwnDrag
    {
        QPointer<QMimeData> data;
        QList<QPersistentModelIndex> indexes;
    };
    QList<OwnDrag> m_ownDrags;

    // The root row followed across row changes above it.
    QPersistentModelIndex m_rootIndex;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<PendingKind> m_pendingModelChanges;
    // The bindings noted by noteFilterColumns(), by the column they had.
    QHash<int, GridModelDataBinding *> m_filterColumnBindings;
    bool m_unpairedCheckPosted;
    bool m_layoutSaved;
    bool m_sortCancelled;
    // Set while this controller fetches rows from its model.
    bool m_fetching = false;
    bool m_fetchPosted = false;
    bool m_applyingModelChange = false;
    bool m_focusProvisional = false;

    friend class GridCell;
    friend class GridCellSelectionRange;
    friend class GridColumn;
    friend class GridColumnBase;
    friend class GridFilter;
    friend class GridFilterPrivate;
    friend class GridModelDataBinding;
    friend class GridModelRecords;
    friend class GridModelRecordsAbstract;
    friend class GridPersistentRow;
    friend class GridRecordsPinnedRowsRule;
    friend class GridRow;
    friend class GridRowsValidator;
    friend class GridSelection;
    friend class GridSummary;
    friend class GridViewBase;
    friend struct GridSortProgress;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridModelController::Changes)

#endif // GRIDMODELCONTROLLER_H
