#include "gridmodelcontroller.h"

#include "autooverridecursor.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelgroupbuilder_p.h"
#include "gridmodeldatabinding.h"
#include "gridmodeldatabindinglist_p.h"
#include "gridmodelrecordstable_p.h"
#include "gridnullviewinterface_p.h"
#include "gridmodelrecordstree_p.h"
#include "gridpersistentrow.h"
#include "gridpersistentrowset_p.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridselection.h"
#include "gridselectionranges_p.h"
#include "gridsortcolumnrules.h"
#include "gridsummary.h"
#include "gridviewinterface.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QMetaObject>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Whether each condition of the tree names the column it tests.
bool testsKnownColumns(const GridFilterCondition *condition)
{
    if (!condition || dynamic_cast<const GridFilterValueCondition *>(condition))
        return true;
    const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition);
    if (!group)
        return false;
    for (int i = 0; i < group->count(); ++i) {
        if (!testsKnownColumns(group->getCondition(i)))
            return false;
    }
    return true;
}

const int WaitCursorThreshold = 1000;

} // namespace

GridViewInterface::~GridViewInterface() = default;

// --- Construction and binding --------------------------------------------------

GridModelController::GridModelController(GridViewInterface *viewInterface)
    : QObject(nullptr)
    , m_model(nullptr)
    , m_dataBindings(new GridModelDataBindingList)
    , m_records(nullptr)
    , m_gridRowCount(0)
    , m_summary(nullptr)
    , m_filter(nullptr)
    , m_relationFilter(nullptr)
    , m_findFilter(nullptr)
    , m_newRow(nullptr)
    , m_focusRow(nullptr)
    , m_pendingOperator(0)
    , m_selection(nullptr)
    , m_updateCount(0)
    , m_persistentRows(new GridPersistentRowSet)
    , m_viewInterface(viewInterface ? viewInterface : new GridNullViewInterface)
    , m_sortingChanged(false)
    , m_groupingChanged(false)
    , m_openKeptLevels(false)
    , m_dataModified(false)
    , m_editStrategy(Orvane::OnRowChange)
    , m_defaultPinnedPosition(Orvane::AtBeginning)
    , m_previewRowDataBinding(nullptr)
    , m_modelBeingDestroyed(false)
    , m_dropAction(0)
    , m_unpairedCheckPosted(false)
    , m_layoutSaved(false)
    , m_sortCancelled(false)
{
    m_focusRow = new GridPersistentRow(this, QModelIndex());
    m_focusNext = new GridPersistentRow(this, QModelIndex());
    m_focusPrevious = new GridPersistentRow(this, QModelIndex());
    m_summary = new GridSummary(this);
    m_filter = new GridFilter(this);
    m_filter->setHistoryEnabled(true);
    m_relationFilter = new GridFilter(this);
    m_findFilter = new GridFilter(this);
    m_selection = new GridSelection(this);
    m_selection->clear();
    m_previewRowDataBinding = new GridModelDataBinding(this, 0);
    m_previewRowDataBinding->setDisplayRole(Qt::WhatsThisRole);
    if (m_viewInterface->isTreeMode())
        m_records = new GridModelRecordsTree;
    else
        m_records = new GridModelRecordsTable;
}

GridModelController::~GridModelController()
{
    // Unbind first: the view's columns may still call back while they go.
    setModel(nullptr, QModelIndex());
    delete m_focusRow;
    m_focusRow = nullptr;
    delete m_focusNext;
    m_focusNext = nullptr;
    delete m_focusPrevious;
    m_focusPrevious = nullptr;
    delete m_newRow;
    m_newRow = nullptr;
    m_records->setup(nullptr, nullptr, QModelIndex());
    m_records->reset();
    m_persistentRows->clearPersistRows();
    delete m_summary;
    delete m_filter;
    delete m_relationFilter;
    delete m_findFilter;
    delete m_viewInterface;
    delete m_selection;
    delete m_previewRowDataBinding;
    delete m_records;
    delete m_persistentRows;
    delete m_dataBindings;
}

void GridModelController::connectModel()
{
    // The model's signals and the slots that follow them, in connection order.
    static const char *const pairs[][2] = {
        {SIGNAL(destroyed()), SLOT(modelDestroyed())},
        {SIGNAL(headerDataChanged(Qt::Orientation,int,int)),
         SLOT(modelHeaderDataChanged(Qt::Orientation,int,int))},
        {SIGNAL(columnsInserted(QModelIndex,int,int)), SLOT(modelColumnsInserted(QModelIndex,int,int))},
        {SIGNAL(columnsMoved(QModelIndex,int,int,QModelIndex,int)),
         SLOT(modelColumnsMoved(QModelIndex,int,int,QModelIndex,int))},
        {SIGNAL(columnsAboutToBeRemoved(QModelIndex,int,int)),
         SLOT(modelColumnsAboutToBeRemoved(QModelIndex,int,int))},
        {SIGNAL(columnsRemoved(QModelIndex,int,int)), SLOT(modelColumnsRemoved(QModelIndex,int,int))},
        {SIGNAL(layoutAboutToBeChanged()), SLOT(modelLayoutAboutToBeChanged())},
        {SIGNAL(layoutChanged()), SLOT(modelLayoutChanged())},
        {SIGNAL(dataChanged(QModelIndex,QModelIndex)), SLOT(modelDataChanged(QModelIndex,QModelIndex))},
        {SIGNAL(rowsAboutToBeInserted(QModelIndex,int,int)),
         SLOT(modelRowsAboutToBeInserted(QModelIndex,int,int))},
        {SIGNAL(rowsAboutToBeRemoved(QModelIndex,int,int)),
         SLOT(modelRowsAboutToBeRemoved(QModelIndex,int,int))},
        {SIGNAL(rowsInserted(QModelIndex,int,int)), SLOT(modelRowsInserted(QModelIndex,int,int))},
        {SIGNAL(rowsRemoved(QModelIndex,int,int)), SLOT(modelRowsRemoved(QModelIndex,int,int))},
        {SIGNAL(rowsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int)),
         SLOT(modelRowsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int))},
        {SIGNAL(rowsMoved(QModelIndex,int,int,QModelIndex,int)),
         SLOT(modelRowsMoved(QModelIndex,int,int,QModelIndex,int))},
        {SIGNAL(modelAboutToBeReset()), SLOT(modelAboutToBeReset())},
        {SIGNAL(modelReset()), SLOT(modelReset())},
    };
    // First, so that every row made before the change answers as invalid to
    // whatever the change's signals reach.
    const auto stale = [this] { ++m_rowsStamp; };
    m_modelConnections << connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, stale)
                       << connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale)
                       << connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, stale)
                       << connect(m_model, &QAbstractItemModel::columnsAboutToBeInserted, this, stale)
                       << connect(m_model, &QAbstractItemModel::columnsAboutToBeRemoved, this, stale)
                       << connect(m_model, &QAbstractItemModel::columnsAboutToBeMoved, this, stale)
                       << connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, stale)
                       << connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, stale);
    // Any change of the model's rows or columns may free what a sort or a
    // summary calculation, whose progress receivers spin the event loop, holds.
    const auto touch = [this]() { ++m_recordsStamp; };
    m_modelConnections << connect(m_model, &QAbstractItemModel::columnsInserted, this, touch)
                       << connect(m_model, &QAbstractItemModel::columnsMoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::columnsAboutToBeRemoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::columnsRemoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, touch)
                       << connect(m_model, &QAbstractItemModel::layoutChanged, this, touch)
                       << connect(m_model, &QAbstractItemModel::dataChanged, this, touch)
                       << connect(m_model, &QAbstractItemModel::rowsInserted, this, touch)
                       << connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::rowsRemoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::rowsMoved, this, touch)
                       << connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, touch)
                       << connect(m_model, &QAbstractItemModel::modelReset, this, touch)
                       << connect(m_model, &QObject::destroyed, this, touch);
    for (const auto &pair : pairs)
        m_modelConnections << connect(m_model, pair[0], this, pair[1]);
}

void GridModelController::disconnectModel()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
}

void GridModelController::setModel(QAbstractItemModel *model, const QModelIndex &rootIndex)
{
    ++m_recordsStamp;
    QModelIndex parent = rootIndex;
    if (parent.isValid() && parent.model() != model) {
        // Another model's index would be handed to this model as a parent.
        qWarning("GridModelController::setModel: the root index is not an index of the model");
        parent = QModelIndex();
    }
    if (model == m_model && parent == parentIndex())
        return;
    // The view drops its columns now, destroying their bindings; their passes
    // would sort and regroup rows that are about to go, so they wait here.
    ++m_rowsStamp;
    ++m_updateCount;
    m_viewInterface->modelReset(true);
    if (m_model && !m_modelBeingDestroyed) {
        disconnectModel();
        submitData();
    }
    // The connections of a dead model died with it.
    m_modelConnections.clear();
    // Brackets the old model opened will never be closed by it.
    m_updateCount -= m_pendingModelChanges.size();
    m_pendingModelChanges.clear();
    m_layoutSaved = false;
    m_persistentRows->forgetSavedIndexes();
    m_persistentRows->forgetMove();

    m_persistentRows->resetPersistRows();
    dropLostNewRow();
    m_committedRanges.clear();
    m_pendingRanges.clear();
    m_selection->clear();
    ++m_selectionStamp;
    clearModelGroups();
    m_hiddenGroupKeys.clear();
    clearFilters();
    m_filterColumnBindings.clear();
    m_summary->clear();
    clearDataBindings();
    m_gridRowCount = 0;
    // The new rows are read in order; no sort is owed to the old ones.
    m_sortingChanged = false;
    --m_updateCount;

    m_model = model;
    m_modelBeingDestroyed = false;
    m_rootIndex = model ? QPersistentModelIndex(parent) : QPersistentModelIndex();
    m_records->setup(this, model, model ? parent : QModelIndex());
    m_records->reset();
    if (!model)
        return;

    connectModel();
    insertDataBindings(0, model->columnCount(parent));
    m_viewInterface->modelColumnsChanged();
    refresh();
}

QAbstractItemModel *GridModelController::model() const
{
    return m_model;
}

QModelIndex GridModelController::parentIndex() const
{
    return m_records->root();
}

int GridModelController::getModelColumnCount() const
{
    return m_model ? qMax(0, m_model->columnCount(parentIndex())) : 0;
}

int GridModelController::getPureRowCount() const
{
    return m_model ? qMax(0, m_model->rowCount(parentIndex())) : 0;
}

int GridModelController::getRecordCount() const
{
    return m_records->count();
}

int GridModelController::getGridRowCount() const
{
    return m_gridRowCount;
}

GridSummary *GridModelController::summary() const
{
    return m_summary;
}

GridSortColumnRules *GridModelController::sortRules() const
{
    return m_records->sortRules();
}

bool GridModelController::showWaitCursor() const
{
    return m_viewInterface->showWaitCursor();
}

// --- Data bindings -------------------------------------------------------------

GridModelDataBinding *GridModelController::getDataBinding(int modelColumn) const
{
    return m_dataBindings->getOrCreate(const_cast<GridModelController *>(this), modelColumn);
}

GridModelDataBinding *GridModelController::getDataBindingById(const QVariant &id) const
{
    return m_dataBindings->byId(id);
}

GridModelDataBinding *GridModelController::getDataBindingByName(const QString &name) const
{
    return m_dataBindings->byName(name);
}

GridModelDataBinding *GridModelController::previewRowDataBinding() const
{
    return m_previewRowDataBinding;
}

int GridModelController::modelColumnByName(const QString &name, int hint) const
{
    const int count = getModelColumnCount();
    if (hint >= 0 && hint < count
        && m_model->headerData(hint, Qt::Horizontal, Qt::DisplayRole).toString() == name)
        return hint;
    for (int column = 0; column < count; ++column) {
        if (m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == name)
            return column;
    }
    return -1;
}

void GridModelController::insertDataBindings(int start, int count)
{
    ++m_recordsStamp;
    m_dataBindings->insert(start, count);
    m_summary->markChanged();
    m_changes |= ControllerDataChanged;
}

void GridModelController::destroyDataBinding(GridModelDataBinding *binding)
{
    if (!binding)
        return;
    ++m_recordsStamp;
    ++m_updateCount;
    sortRules()->setSortRule(binding, -1, Orvane::SortNone, false, false);
    m_sortingChanged = true;
    --m_updateCount;
    applyChanges();

    ++m_updateCount;
    sortRules()->setGroupRule(binding, -1, Orvane::SortNone, false, false);
    m_sortingChanged = true;
    m_groupingChanged = true;
    --m_updateCount;
    applyChanges();

    ++m_updateCount;
    // The conditions on the binding's column go with it; those on other
    // columns stay as the user set them. A filter with conditions that do not
    // name their column may test this one: it goes whole.
    const int column = binding->column();
    const bool known = testsKnownColumns(m_filter->condition());
    if (column >= 0)
        moveFilterColumns([column](int c) { return c == column ? -1 : c; });
    if (!known || !m_filter->condition() || m_filter->condition()->count() == 0) {
        m_filter->clear();
        m_filter->m_active = false;
    }
    m_committedRanges.clear();
    m_pendingRanges.clear();
    m_selection->clear();
    ++m_selectionStamp;
    // The groups go, but the grid rows still count them: regroup, so that rows
    // and groups agree again before anyone reads them, with the same groups open.
    saveGroupingState();
    clearModelGroups();
    m_groupingChanged = true;
    if (m_focusRow)
        m_focusRow->clear();
    m_summary->clearForDataBinding(binding);

    m_dataBindings->release(binding);
    delete binding;
    m_changes |= ControllerDataChanged;
    --m_updateCount;
    applyChanges();
}

void GridModelController::clearDataBindings()
{
    ++m_recordsStamp;
    m_dataBindings->clear();
}

// --- Update cycle --------------------------------------------------------------

void GridModelController::beginUpdate()
{
    ++m_updateCount;
}

void GridModelController::endUpdate()
{
    --m_updateCount;
    applyChanges();
}

bool GridModelController::isDataUpdating() const
{
    return m_updateCount > 0;
}

void GridModelController::refresh()
{
    ++m_updateCount;
    m_groupingChanged = true;
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    m_summary->markChanged();
    --m_updateCount;
    applyChanges();
}

const GridModelController::Changes &GridModelController::changes() const
{
    return m_changes;
}

bool GridModelController::hasChanges() const
{
    return m_changes != ControllerNoChanges;
}

bool GridModelController::canFetchMoreRows() const
{
    return m_model && !m_modelBeingDestroyed && m_model->canFetchMore(parentIndex());
}

void GridModelController::fetchMoreRows()
{
    if (m_fetching || !canFetchMoreRows())
        return;
    const QPointer<GridModelController> self(this);
    m_fetching = true;
    m_model->fetchMore(parentIndex());
    if (self)
        m_fetching = false;
}

bool GridModelController::fetchAllRows()
{
    if (m_fetching || !canFetchMoreRows())
        return true;
    const QPointer<GridModelController> self(this);
    if (!fetchRemainingRows())
        return false;
    applyChanges();
    return bool(self);
}

// Fetches every row at the root in one update bracket, so that the rows are
// worked out once for all batches; false when a receiver of the model's
// signals deleted this controller.
bool GridModelController::fetchRemainingRows()
{
    const QPointer<GridModelController> self(this);
    const QPointer<QAbstractItemModel> model(m_model);
    const QPersistentModelIndex root(parentIndex());
    const bool topLevel = !root.isValid();
    ++m_updateCount;
    m_fetching = true;
    // The batches are placed once they have all come: filtered in one pass
    // and sorted once, not row by row into the rows sorted so far. A sort
    // about to be worked out sorts them with the others.
    m_records->beginDeferredInsertion();
    while (model && model == m_model && (topLevel || root.isValid()) && model->canFetchMore(root)) {
        const int before = model->rowCount(root);
        model->fetchMore(root);
        if (!self)
            return false;
        // A model that promises more but delivers nothing would hold this loop forever.
        if (!model || model->rowCount(root) <= before)
            break;
    }
    m_records->endDeferredInsertion(m_sortingChanged);
    // The batches got their records only now, unseen by the summary.
    m_summary->markChanged();
    m_fetching = false;
    --m_updateCount;
    return true;
}

// Results that read every record: they would miss the rows a fetch-on-demand
// model has not handed out yet.
bool GridModelController::needsAllRows() const
{
    return m_records->sortRules()->count() > 0 || hasActiveFilter()
           || m_summary->footerSettingsCount() > 0 || m_summary->defaultGroupSettingsCount() > 0
           || !m_summary->m_groupSettings.isEmpty();
}

// Fetches what the results about to be worked out need. Inside the model's own
// signals the model is in the middle of a change: the fetch then waits for the
// event loop, as Qt's views do theirs.
bool GridModelController::fetchRowsForResults()
{
    if (m_fetching || !needsAllRows() || !canFetchMoreRows())
        return true;
    if (sender() != m_model)
        return fetchRemainingRows();
    if (!m_fetchPosted) {
        m_fetchPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_fetchPosted = false;
                if (needsAllRows())
                    fetchAllRows();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void GridModelController::applyChanges()
{
    if (m_updateCount > 0 || m_viewInterface->isDestroying())
        return;
    // Receivers of the signals below, and the view, may delete the view and this controller with it.
    const QPointer<GridModelController> self(this);
    if (!fetchRowsForResults())
        return;
    m_viewInterface->controllerChanging();
    if (!self)
        return;
    if (m_sortingChanged)
        m_changes |= ControllerSortingChanged | ControllerGroupingChanged;
    else if (m_groupingChanged)
        m_changes |= ControllerGroupingChanged;
    m_sortingChanged = false;
    m_groupingChanged = false;
    if (m_changes & (ControllerSortingChanged | ControllerGroupingChanged))
        m_changes |= ControllerRowsChanged;
    Q_EMIT aboutToBeChanged();
    if (!self)
        return;

    bool regrouped = false;
    {
        // A rebuild reads the model's rows, which the records may not hold yet
        // (a model just bound or reset has none): count those it will read.
        int records = m_records->count();
        if (m_changes & ControllerLayoutChanged)
            records = qMax(records, getPureRowCount());
        const bool wait = (m_changes & (ControllerLayoutChanged | ControllerSortingChanged
                                        | ControllerGroupingChanged))
                          && records > WaitCursorThreshold
                          && m_viewInterface->showWaitCursor();
        AutoOverrideCursor cursor(wait);
        if (m_changes & ControllerLayoutChanged) {
            ++m_recordsStamp;
            m_records->rebuild();
        }
        if (m_changes & ControllerSortingChanged) {
            bool cancel = false;
            Q_EMIT aboutToBeSorted(cancel);
            if (!self)
                return;
            m_sortCancelled = cancel;
            if (!cancel) {
                // An outer sort this one interrupts stops.
                ++m_recordsStamp;
                GridSortProgress progress(this, m_records->count());
                const QPointer<QAbstractItemModel> model(m_model);
                m_records->sort(0, m_records->count() - 1, &progress);
                progress.finish();
                if (!self)
                    return;
                if (progress.isStopped()) {
                    // A receiver of the progress changed what was sorted; the
                    // work it started has run. The same rows are sorted again
                    // once control is back in the event loop.
                    if (model && m_model == model) {
                        m_sortingChanged = true;
                        QTimer::singleShot(0, this, [this]() { applyChanges(); });
                    }
                    return;
                }
            }
            Q_EMIT sortCompleted();
            if (!self)
                return;
        }
        if (m_changes & ControllerRowsChanged)
            countPinnedRows();
        if (m_changes & ControllerGroupingChanged) {
            createModelGroups();
            regrouped = true;
        }
    }
    if (m_changes & ControllerRowsChanged) {
        if (!regrouped) {
            m_persistentRows->resetRowIndexes();
        }
        updateGroupRows();
    }
    // Data changes mark the columns they touch themselves (or correct the
    // values in place); a change of the records counts everything again
    // unless the summary followed it row by row.
    if (m_changes & ControllerRowsChanged)
        m_summary->recordsChanged();
    m_summary->calculate();
    // The summary's receivers may have deleted the view and this controller.
    if (!self)
        return;

    const Changes changes = m_changes;
    m_changes = ControllerNoChanges;
    if (changes != ControllerNoChanges) {
        const bool fromModel = std::exchange(m_applyingModelChange, m_model && sender() == m_model);
        m_viewInterface->controllerChanged(changes);
        if (self)
            m_applyingModelChange = fromModel;
    }
    if (self)
        Q_EMIT changed();
}

// --- Grid rows and records -----------------------------------------------------

GridRow GridModelController::getGridRow(int rowIndex)
{
    GridRow row;
    if (rowIndex < 0 || rowIndex >= m_gridRowCount)
        return row;
    row.initialize(this, GridRow::DataRow, nullptr, rowIndex);
    if (!m_groups.isEmpty()) {
        const GridRecordsPinnedRowsRule *rule = m_records->pinnedRowsRule();
        if (rowIndex >= rule->countAtBeginning && rowIndex < m_gridRowCount - rule->countAtEnd) {
            int position = -1;
            if (GridModelGroup *group = findGroup(rowIndex, position)) {
                row.m_group = group;
                if (group->rowIndex == rowIndex)
                    row.m_type = GridRow::GroupRow;
            }
        }
    }
    return row;
}

GridRow GridModelController::getGridRowByModelIndex(const QModelIndex &index)
{
    const int record = m_records->recordOf(index);
    if (record < 0)
        return GridRow::empty();
    return getGridRow(findRowIndexByRecord(record));
}

int GridModelController::recordOfGridRow(int rowIndex) const
{
    return const_cast<GridModelController *>(this)->getGridRow(rowIndex).record();
}

int GridModelController::findRowIndexByRecord(int record) const
{
    int lo = -1;
    int hi = m_gridRowCount;
    if (m_groups.isEmpty()) {
        // Without group rows a grid row's record is worked out directly, as
        // GridRow::record() does, without making the row.
        const int atEnd = getPinnedGridRowAtEndCount();
        const int firstAtEnd = m_gridRowCount - atEnd;
        const int tail = m_records->count() - m_gridRowCount;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if ((mid < firstAtEnd ? mid : tail + mid) > record)
                hi = mid;
            else
                lo = mid;
        }
        return lo;
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (GridRow::compareByRecord(mid, record, const_cast<GridModelController *>(this)))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

int GridModelController::treeDepth(const QModelIndex &index) const
{
    if (index.column() != 0 || indexPinnedPosition(index) != Orvane::NoPosition)
        return 0;
    return m_records->depth(index);
}

int GridModelController::treeDepth(const GridRow &row, int column) const
{
    return treeDepth(row.modelIndex(column));
}

bool GridModelController::hasChildren(const GridRow &row) const
{
    return m_records->hasChildren(row.modelIndex(0));
}

bool GridModelController::hasMoreSiblings(const GridRow &row) const
{
    return m_records->hasMoreSiblings(row.record());
}

bool GridModelController::isExpanded(const QModelIndex &index) const
{
    return m_records->isExpanded(index);
}

bool GridModelController::isRowExpanded(const GridRow &row) const
{
    return m_records->isExpanded(row.modelIndex(0));
}

bool GridModelController::expand(const QModelIndex &index)
{
    ++m_updateCount;
    bool ancestorsOpen = true;
    if (index.isValid() && index != parentIndex()) {
        for (QModelIndex a = index.parent(); a.isValid() && a != parentIndex(); a = a.parent()) {
            if (!m_records->isExpanded(a)) {
                ancestorsOpen = expand(a);
                break;
            }
        }
    }
    const bool result = ancestorsOpen && m_records->expand(index);
    ++m_recordsStamp;
    if (result)
        m_groupingChanged = true;
    --m_updateCount;
    applyChanges();
    return result;
}

bool GridModelController::collapse(const QModelIndex &index)
{
    ++m_updateCount;
    const bool result = m_records->collapse(index);
    ++m_recordsStamp;
    if (result)
        m_groupingChanged = true;
    --m_updateCount;
    applyChanges();
    return result;
}

bool GridModelController::expandRow(const GridRow &row)
{
    const QModelIndex index = row.modelIndex(0);
    if (!m_records->hasChildren(index))
        return false;
    return expand(index);
}

bool GridModelController::collapseRow(const GridRow &row)
{
    return collapse(row.modelIndex(0));
}

void GridModelController::expandToLevel(int level, const QModelIndex &index)
{
    if (!m_model)
        return;
    ++m_updateCount;
    applyTreeLevel(level, index);
    --m_updateCount;
    applyChanges();
}

void GridModelController::applyTreeLevel(int level, const QModelIndex &index)
{
    if (level >= 1) {
        if (!m_records->isExpanded(index) && !expand(index))
            return;
    } else {
        // A closed node keeps the state of the nodes below it: those are
        // closed too, or opening it later would show them open.
        collapse(index);
    }
    const int below = level > 1 ? level - 1 : 0;
    const int rows = m_model->rowCount(index);
    for (int i = 0; i < rows; ++i) {
        const QModelIndex child = m_model->index(i, 0, index);
        if (m_records->hasChildren(child))
            applyTreeLevel(below, child);
    }
}

void GridModelController::setAllNodesExpanded(bool expanded)
{
    if (!m_viewInterface->isTreeMode())
        return;
    // The root (level 1) stays open, whatever is asked.
    expandToLevel(expanded ? INT_MAX : 1, parentIndex());
}

// --- Sorting and grouping ------------------------------------------------------

void GridModelController::setSortOrder(GridModelDataBinding *dataBinding, int sortIndex,
                                       Orvane::SortOrder order, bool caseSensitivity,
                                       bool localeAware)
{
    ++m_updateCount;
    sortRules()->setSortRule(dataBinding, sortIndex, order, caseSensitivity, localeAware);
    m_sortingChanged = true;
    --m_updateCount;
    applyChanges();
}

void GridModelController::setGroupOrder(GridModelDataBinding *dataBinding, int groupIndex,
                                        Orvane::SortOrder order, bool caseSensitivity,
                                        bool localeAware)
{
    ++m_updateCount;
    sortRules()->setGroupRule(dataBinding, groupIndex, order, caseSensitivity, localeAware);
    m_sortingChanged = true;
    m_groupingChanged = true;
    m_openKeptLevels = true;
    m_hiddenGroupKeys.clear();
    --m_updateCount;
    applyChanges();
}

void GridModelController::clearSorting()
{
    ++m_updateCount;
    sortRules()->clearSorting();
    m_sortingChanged = true;
    --m_updateCount;
    applyChanges();
}

void GridModelController::clearGrouping()
{
    ++m_updateCount;
    sortRules()->clearGrouping();
    m_sortingChanged = true;
    --m_updateCount;
    applyChanges();
}

Orvane::SortOrder GridModelController::getSortOrder(GridModelDataBinding *dataBinding) const
{
    if (const GridSortColumnRule *rule = sortRules()->groupRuleByColumn(dataBinding))
        return rule->order;
    if (const GridSortColumnRule *rule = sortRules()->sortRuleByColumn(dataBinding))
        return rule->order;
    return Orvane::SortNone;
}

Orvane::SortOrder GridModelController::getGroupOrder(GridModelDataBinding *dataBinding) const
{
    const GridSortColumnRule *rule = sortRules()->groupRuleByColumn(dataBinding);
    return rule ? rule->order : Orvane::SortNone;
}

int GridModelController::groupingDepth() const
{
    return sortRules()->groupRulesCount();
}

bool GridModelController::hasGrouping() const
{
    return !m_groups.isEmpty();
}

const QList<GridModelGroup> &GridModelController::groups() const
{
    return m_groups;
}

int GridModelController::modelGroupCount() const
{
    return m_groups.size();
}

GridModelGroup *GridModelController::modelGroup(int index)
{
    return &m_groups[index];
}

GridModelGroup *GridModelController::appendModelGroup()
{
    GridModelGroup group;
    group.listIndex = m_groups.size();
    m_groups.append(group);
    ++m_groupsGeneration;
    return &m_groups.last();
}

void GridModelController::clearModelGroups()
{
    m_groups.clear();
    ++m_groupsGeneration;
}

// The last group whose field is not greater than value, stepped back over the
// groups that share its grid row (the descendants of a collapsed group).
GridModelGroup *GridModelController::findGroupBy(int GridModelGroup::*field, int value,
                                                 int &position)
{
    int lo = -1;
    int hi = m_groups.size();
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (value < m_groups.at(mid).*field)
            hi = mid;
        else
            lo = mid;
    }
    while (lo > 0 && m_groups.at(lo - 1).rowIndex == m_groups.at(lo).rowIndex)
        --lo;
    position = lo;
    return lo >= 0 ? &m_groups[lo] : nullptr;
}

GridModelGroup *GridModelController::findGroup(int rowIndex, int &position)
{
    return findGroupBy(&GridModelGroup::rowIndex, rowIndex, position);
}

GridModelGroup *GridModelController::findGroupByRecord(int record, int &position)
{
    return findGroupBy(&GridModelGroup::firstRecord, record, position);
}

bool GridModelController::groupRuleUsesColumn(int column) const
{
    const GridSortColumnRules *rules = sortRules();
    for (int i = 0; i < rules->groupRulesCount(); ++i) {
        const GridModelDataBinding *b = rules->groupRule(i)->dataBinding;
        if (b && b->column() == column)
            return true;
    }
    return false;
}

void GridModelController::createModelGroups()
{
    for (GridPersistentRow *row : m_persistentRows->rows()) {
        row->m_rowIndex = -1;
        if (row->m_groupModelColumn != -1 && !groupRuleUsesColumn(row->m_groupModelColumn))
            row->clear();
    }
    const GridSortColumnRules *rules = sortRules();
    if (rules->groupRulesCount() == 0) {
        clearModelGroups();
        return;
    }
    saveGroupingState();
    clearModelGroups();

    const GridRecordsPinnedRowsRule *pinned = m_records->pinnedRowsRule();
    GridModelGroupBuilder builder(m_records, rules);
    builder.firstRecord = pinned->countAtBeginning;
    builder.endRecord = m_records->count() - pinned->countAtEnd;
    // A focus the grid took by itself stands for the first row: it opens no group.
    builder.focusRecord = m_focusRow && m_focusRow->isValid() && !m_focusProvisional
                              ? m_records->recordOf(m_focusRow->modelIndex())
                              : -1;
    builder.focusGroupColumn = m_focusRow ? m_focusRow->groupModelColumn() : -1;
    // Runs of equal values can be searched for only when the records are
    // ordered by the very values the groups are made of.
    builder.gallop = !m_sortCancelled;
    for (int i = 0; i < rules->groupRulesCount(); ++i) {
        const GridModelDataBinding *b = rules->groupRule(i)->dataBinding;
        builder.gallop = builder.gallop && b && b->sortRole() == b->displayRole();
    }
    // The update pass has cleared the grouping request by now, so the request
    // to open the kept levels is a flag of its own, raised when the group
    // rules change; data changes regroup without reopening what was collapsed.
    builder.openKeptLevels = m_openKeptLevels;
    m_openKeptLevels = false;
    builder.keepLevel = m_viewInterface->keepGroupLevelExpanded();
    builder.expandedKeys = &m_groupingState;
    QSet<GridModelGroupKey> unfound = m_groupingState;
    builder.unfoundKeys = &unfound;
    m_groups = builder.build();
    ++m_groupsGeneration;
    clearGroupingState();
    m_hiddenGroupKeys = unfound;
}

void GridModelController::updateGroupRows()
{
    m_gridRowCount = m_records->count();
    if (m_groups.isEmpty())
        return;
    const GridRecordsPinnedRowsRule *pinned = m_records->pinnedRowsRule();
    m_gridRowCount = GridModelGroupBuilder::numberRows(m_groups, sortRules()->groupRulesCount(),
                                                       pinned->countAtBeginning)
                     + pinned->countAtEnd;
}

void GridModelController::saveGroupingState()
{
    if (m_groupingState.isEmpty()) {
        GridModelGroupBuilder::collectExpandedKeys(m_groups, m_groupingState);
        m_groupingState.unite(m_hiddenGroupKeys);
    }
}

void GridModelController::clearGroupingState()
{
    m_groupingState.clear();
}

void GridModelController::countPinnedRows()
{
    GridRecordsPinnedRowsRule *rule = m_records->pinnedRowsRule();
    rule->countAtBeginning = 0;
    rule->countAtEnd = 0;
    if (rule->isEmpty())
        return;
    const int n = m_records->count();
    while (rule->countAtBeginning < n
           && rule->positionOf(m_records->modelIndex(rule->countAtBeginning, 0))
                  == Orvane::AtBeginning)
        ++rule->countAtBeginning;
    while (rule->countAtEnd < n - rule->countAtBeginning
           && rule->positionOf(m_records->modelIndex(n - 1 - rule->countAtEnd, 0))
                  == Orvane::AtEnd)
        ++rule->countAtEnd;
}

bool GridModelController::setGroupExpandedState(GridModelGroup *group, bool expanded)
{
    if (!group)
        return false;
    // Receivers of the view's signals below may delete the grid with this
    // controller, or regroup or reset the model and so free the group.
    const QPointer<GridModelController> self(this);
    const quint64 generation = m_groupsGeneration;
    ++m_updateCount;
    bool result = true;
    if (group->expanded != expanded) {
        bool allow = true;
        if (expanded)
            m_viewInterface->groupExpanding(group, &allow);
        else
            m_viewInterface->groupCollapsing(group, &allow);
        if (!self)
            return false;
        if (!allow || generation != m_groupsGeneration) {
            result = false;
        } else {
            group->expanded = expanded;
            m_changes |= ControllerRowsChanged;
            if (expanded)
                m_viewInterface->groupExpanded(group);
            else
                m_viewInterface->groupCollapsed(group);
            if (!self)
                return true;
        }
    }
    --m_updateCount;
    applyChanges();
    return result;
}

bool GridModelController::expandGroup(GridModelGroup *group, bool)
{
    return setGroupExpandedState(group, true);
}

bool GridModelController::collapseGroup(GridModelGroup *group, bool)
{
    return setGroupExpandedState(group, false);
}

void GridModelController::expandAllGroup()
{
    const QPointer<GridModelController> self(this);
    const quint64 generation = m_groupsGeneration;
    ++m_updateCount;
    for (int i = 0; i < m_groups.size(); ++i) {
        setGroupExpandedState(&m_groups[i], true);
        if (!self)
            return;
        if (generation != m_groupsGeneration)
            break;
    }
    --m_updateCount;
    applyChanges();
}

void GridModelController::collapseAllGroup()
{
    const QPointer<GridModelController> self(this);
    const quint64 generation = m_groupsGeneration;
    ++m_updateCount;
    // Groups a filter hides are collapsed too.
    m_hiddenGroupKeys.clear();
    for (int i = 0; i < m_groups.size(); ++i) {
        setGroupExpandedState(&m_groups[i], false);
        if (!self)
            return;
        if (generation != m_groupsGeneration)
            break;
    }
    --m_updateCount;
    applyChanges();
}

// --- Focus -----------------------------------------------------------------------

GridRow GridModelController::focusedRow() const
{
    return m_focusRow->row();
}

int GridModelController::focusedRowIndex() const
{
    return m_focusRow->isValid() ? m_focusRow->rowIndex() : -1;
}

int GridModelController::focusedColumnIndex() const
{
    return m_focusRow->columnIndex();
}

bool GridModelController::setFocusCell(const GridRow &row, int columnIndex)
{
    m_focusProvisional = false;
    if (isCellFocused(row, columnIndex))
        return false;
    forgetFocusHeirs();
    m_focusRow->set(row);
    m_focusRow->setColumnIndex(columnIndex);
    return true;
}

bool GridModelController::ensureFocus(bool keep)
{
    GridRow row = m_focusRow->row();
    int column = m_focusRow->columnIndex();
    if (!keep) {
        m_focusProvisional = false;
    } else if (m_focusProvisional) {
        // Rows fetched or sorted since the grid took its first row: the first row is another one now.
        row = getGridRow(0);
    } else if (!row.isValid()) {
        // A focus that was somewhere goes to the row nearest to where it was;
        // one that was nowhere (a fresh grid's) to the first row.
        row = focusHeir(&column);
        if (!row.isValid()) {
            row = getGridRow(0);
            m_focusProvisional = row.isValid();
        }
    }
    if (column == -1)
        column = m_viewInterface->firstColumnIndex();
    const int current = focusedRowIndex();
    // A focus on a row that is no longer shown is a change to clear, even
    // though its row index already reads -1.
    if (current == row.rowIndex() && m_focusRow->columnIndex() == column
        && (row.isValid() || !m_focusRow->isValid()))
        return false;
    forgetFocusHeirs();
    if (!row.isValid()) {
        m_focusRow->m_groupModelColumn = -1;
        m_focusRow->m_index = QModelIndex();
        m_focusRow->m_rowIndex = -1;
    } else {
        m_focusRow->set(row);
    }
    m_focusRow->m_columnIndex = column;
    return true;
}

void GridModelController::noteFocusHeirs(const QModelIndex &parent, int start, int end)
{
    if (!m_focusNext || !m_records)
        return;
    const auto removed = [&](QModelIndex index) {
        for (; index.isValid(); index = index.parent()) {
            if (index.row() >= start && index.row() <= end && index.parent() == parent)
                return true;
        }
        return false;
    };
    // The first record from a heir's own on, in its direction, that stays.
    const int count = m_records->count();
    const auto nextStaying = [&](const QModelIndex &from, int step) {
        const int record = m_records->recordOf(from);
        if (record < 0)
            return QModelIndex();
        for (int r = record + step; r >= 0 && r < count; r += step) {
            const QModelIndex index = m_records->modelIndex(r, 0);
            if (!removed(index))
                return index;
        }
        return QModelIndex();
    };
    if (m_focusRow->isValid() && m_focusRow->m_groupModelColumn == -1 && removed(m_focusRow->modelIndex())) {
        const QModelIndex focus = m_focusRow->modelIndex();
        m_focusNext->setModelIndex(nextStaying(focus, 1));
        m_focusPrevious->setModelIndex(nextStaying(focus, -1));
        m_focusHeirColumn = m_focusRow->columnIndex();
        return;
    }
    // A later removal in the same change may take a heir too.
    if (m_focusNext->isValid() && removed(m_focusNext->modelIndex()))
        m_focusNext->setModelIndex(nextStaying(m_focusNext->modelIndex(), 1));
    if (m_focusPrevious->isValid() && removed(m_focusPrevious->modelIndex()))
        m_focusPrevious->setModelIndex(nextStaying(m_focusPrevious->modelIndex(), -1));
}

GridRow GridModelController::focusHeir(int *column)
{
    // The focused row was removed: the row that takes its place, else the one before it.
    for (const GridPersistentRow *heir : {m_focusNext, m_focusPrevious}) {
        const GridRow row = heir ? heir->row() : GridRow();
        if (row.isValid()) {
            *column = m_focusHeirColumn;
            return row;
        }
    }
    // The focused row is hidden (a filter): the first row shown after its
    // place in the grid's order, else the last one before it.
    const int count = m_records ? m_records->count() : 0;
    if (!m_focusRow->isValid() || m_focusRow->m_groupModelColumn != -1 || count < 1)
        return GridRow();
    const QModelIndex focus = m_focusRow->modelIndex();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_records->compareIndexes(m_records->modelIndex(middle, 0), focus) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    for (const int record : {low, low - 1}) {
        if (record < 0 || record >= count)
            continue;
        const GridRow row = getGridRow(findRowIndexByRecord(record));
        if (row.isValid())
            return row;
    }
    return GridRow();
}

void GridModelController::forgetFocusHeirs()
{
    if (m_focusNext)
        m_focusNext->clear();
    if (m_focusPrevious)
        m_focusPrevious->clear();
    m_focusHeirColumn = -1;
}

bool GridModelController::groupContainsRecord(int position, int record) const
{
    const GridModelGroup &group = m_groups.at(position);
    return record >= group.firstRecord && record <= group.lastRecord;
}

int GridModelController::ensureVisible(const QModelIndex &index)
{
    const int record = m_records->recordOf(index);
    if (record < 0)
        return -1;
    int position = -1;
    if (!m_groups.isEmpty() && findGroupByRecord(record, position)) {
        // Open every group on the way down to the record: the outermost
        // collapsed one first, then the enclosed group that holds the record.
        while (position >= 0 && position < m_groups.size()) {
            GridModelGroup &group = m_groups[position];
            if (!group.expanded) {
                ++m_updateCount;
                bool allow = true;
                m_viewInterface->groupExpanding(&group, &allow);
                if (allow) {
                    group.expanded = true;
                    m_changes |= ControllerRowsChanged;
                    m_viewInterface->groupExpanded(&group);
                }
                --m_updateCount;
                applyChanges();
                if (!allow)
                    return -1;
            }
            const int depth = m_groups.at(position).depth;
            int next = -1;
            for (int q = position + 1; q < m_groups.size() && m_groups.at(q).depth > depth; ++q) {
                if (m_groups.at(q).depth == depth + 1 && groupContainsRecord(q, record)) {
                    next = q;
                    break;
                }
            }
            position = next;
        }
    }
    return findRowIndexByRecord(record);
}

// --- Pinned rows -----------------------------------------------------------------

Orvane::ItemPosition GridModelController::defaultPinnedPosition() const
{
    return m_defaultPinnedPosition;
}

void GridModelController::setDefaultPinnedPosition(Orvane::ItemPosition place)
{
    m_defaultPinnedPosition = place == Orvane::NoPosition ? Orvane::AtBeginning : place;
}

Orvane::ItemPosition GridModelController::indexPinnedPosition(const QModelIndex &index) const
{
    return m_records->pinnedRowsRule()->positionOf(index);
}

void GridModelController::setIndexPinnedPosition(const QModelIndex &index,
                                                 Orvane::ItemPosition position)
{
    ++m_updateCount;
    m_records->pinnedRowsRule()->setPinnedPosition(index, position);
    m_groupingChanged = true;
    m_summary->markChanged();
    --m_updateCount;
    applyChanges();
}

int GridModelController::getPinnedGridRowAtBeginningCount() const
{
    return m_records->pinnedRowsRule()->countAtBeginning;
}

int GridModelController::getPinnedGridRowAtEndCount() const
{
    return m_records->pinnedRowsRule()->countAtEnd;
}

// --- Persistent rows ---------------------------------------------------------------

void GridModelController::registerPersistentRow(GridPersistentRow *row)
{
    m_persistentRows->insert(row);
}

void GridModelController::unregisterPersistentRow(GridPersistentRow *row)
{
    m_persistentRows->remove(row);
}

int GridModelController::getRowIndexByPersistentRow(const GridPersistentRow *row)
{
    // A model already in its destructor can no longer answer parent() for the row's index.
    if (!row->isValid() || m_modelBeingDestroyed)
        return -1;
    const int record = m_records->recordOf(row->modelIndex());
    if (record < 0)
        return -1;
    const int lo = findRowIndexByRecord(record);
    if (lo < 0)
        return -1;
    if (row->groupModelColumn() == -1)
        return getGridRow(lo).type() == GridRow::DataRow ? lo : -1;
    for (int i = lo; i >= 0; --i) {
        const GridRow candidate = getGridRow(i);
        if (candidate.record() != record)
            return -1;
        if (candidate.type() == GridRow::GroupRow
            && candidate.groupColumn() == row->groupModelColumn())
            return i;
    }
    return -1;
}

// --- New row and model values ----------------------------------------------------

bool GridModelController::addNewRow(const QModelIndex &parent)
{
    if (!m_model)
        return false;
    delete m_newRow;
    m_newRow = new GridPersistentRow(this, QModelIndex());
    m_newRowPending = true;
    // Receivers of the insertion may delete the view with this controller.
    const QPointer<GridModelController> self(this);
    const bool inserted = insertModelRow(parent, m_model->rowCount(parent));
    if (!self)
        return false;
    m_newRowPending = false;
    if (inserted && m_newRow && m_newRow->isValid())
        return true;
    delete m_newRow;
    m_newRow = nullptr;
    return false;
}

// The new row lives as long as its record: once the record is gone (removed,
// or the model reset or replaced) nothing is being added, and the next
// insertion, made by someone else, is not the new row.
void GridModelController::dropLostNewRow()
{
    if (!m_newRow || m_newRowPending || m_newRow->isValid())
        return;
    delete m_newRow;
    m_newRow = nullptr;
}

void GridModelController::endAddRow(bool cancel)
{
    if (!m_newRow)
        return;
    const QModelIndex index = m_newRow->modelIndex();
    if (cancel && index.isValid() && m_model
        && m_model->removeRows(index.row(), 1, index.parent()))
        m_dataModified = true;
    delete m_newRow;
    m_newRow = nullptr;
}

bool GridModelController::isNewRowMode() const
{
    return m_newRow != nullptr;
}

QModelIndex GridModelController::newRowModelIndex() const
{
    return m_newRow ? m_newRow->modelIndex() : QModelIndex();
}

bool GridModelController::insertModelRow(const QModelIndex &parent, int modelRow)
{
    if (!m_model)
        return false;
    // The defaults are taken first: receivers of the insertion and of each
    // value may delete the view with this controller and its bindings, or
    // give the view another model.
    struct Default
    {
        int column;
        Qt::ItemDataRole role;
        QVariant value;
    };
    QList<Default> defaults;
    const QList<GridModelDataBinding *> bindings = m_dataBindings->bindings();
    for (const GridModelDataBinding *binding : bindings) {
        if (binding->isAutoValue())
            continue;
        const QHash<Qt::ItemDataRole, QVariant> values = binding->defaultValues();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            defaults.append({binding->column(), it.key(), it.value()});
    }
    const QPointer<GridModelController> self(this);
    const QPointer<QAbstractItemModel> model(m_model);
    const QPersistentModelIndex persistentParent(parent);
    if (!model->insertRow(modelRow, parent))
        return false;
    for (const Default &value : defaults) {
        if (!self || !model || m_model != model)
            return false;
        const QModelIndex index = model->index(modelRow, value.column, persistentParent);
        if (index.isValid() && model->setData(index, value.value, value.role) && self)
            m_dataModified = true;
    }
    return self && model && m_model == model;
}

bool GridModelController::removeModelRows(const QModelIndex &parent, int modelRow, int rowCount)
{
    if (!m_model)
        return false;
    // Receivers of the model's removal may delete the view and this controller.
    const QPointer<GridModelController> self(this);
    const bool removed = m_model->removeRows(modelRow, rowCount, parent);
    if (removed && self)
        m_dataModified = true;
    return removed;
}

bool GridModelController::getModelValue(const QModelIndex &index, Qt::ItemDataRole role,
                                        QVariant &value) const
{
    if (!index.isValid())
        return false;
    value = index.data(role);
    return true;
}

bool GridModelController::getModelMultiValue(const QModelIndex &index,
                                             QModelRoleDataSpan &data) const
{
    if (!index.isValid())
        return false;
    index.model()->multiData(index, data);
    return true;
}

bool GridModelController::setModelValue(const QModelIndex &index, Qt::ItemDataRole role,
                                        const QVariant &value)
{
    // Writes go to the bound model only.
    if (!index.isValid() || index.model() != m_model)
        return false;
    // The model's receivers may delete the grid, and this controller with it.
    const QPointer<GridModelController> self(this);
    const bool written = m_model->setData(index, value, role);
    if (written && self)
        m_dataModified = true;
    return written;
}

bool GridModelController::submitData()
{
    if (!m_dataModified)
        return true;
    if (!m_model || m_model->submit())
        m_dataModified = false;
    return !m_dataModified;
}

Orvane::EditStrategy GridModelController::editStrategy() const
{
    return m_editStrategy;
}

void GridModelController::setEditStrategy(Orvane::EditStrategy strategy)
{
    m_editStrategy = strategy;
}

// --- Selection -------------------------------------------------------------------

void GridModelController::selectRanges(const QList<GridCellSelectionRange> &ranges,
                                       const QFlags<Orvane::SelectionOperator> &operation)
{
    const int op = int(operation);
    if (op == 0)
        return;
    m_committedRanges.erase(std::remove_if(m_committedRanges.begin(), m_committedRanges.end(),
                                           [](const GridCellSelectionRange &r) {
                                               return !r.isValid();
                                           }),
                            m_committedRanges.end());
    GridSelection previous(this);
    QList<GridCellSelectionRange> previousRanges = m_committedRanges;
    GridSelectionRanges::apply(this, previousRanges, m_pendingRanges, m_pendingOperator);
    previous.setRanges(previousRanges);

    if (op & Orvane::Clear) {
        m_committedRanges.clear();
        m_pendingRanges.clear();
    }
    if (!(op & Orvane::Current))
        commitCurrentSelect();
    if (op & (Orvane::Select | Orvane::Deselect | Orvane::Toggle)) {
        m_pendingOperator = op;
        m_pendingRanges = ranges;
    }
    m_selection->clear();
    QList<GridCellSelectionRange> effective = m_committedRanges;
    GridSelectionRanges::apply(this, effective, m_pendingRanges, m_pendingOperator);
    m_selection->setRanges(effective);
    ++m_selectionStamp;
    m_viewInterface->selectionChanged(m_selection, &previous);
}

void GridModelController::clearSelect()
{
    selectRanges(QList<GridCellSelectionRange>(), Orvane::Clear);
}

void GridModelController::commitCurrentSelect()
{
    GridSelectionRanges::apply(this, m_committedRanges, m_pendingRanges, m_pendingOperator);
    m_pendingRanges.clear();
}

// The rows left between the pieces of a selection that lost rows close up:
// join the pieces again, so that the ranges (and the persistent rows of their
// corners, which every model change walks) do not pile up. Runs only once the
// grid rows are current again; the cells selected do not change.
void GridModelController::normalizeSelection()
{
    if (m_committedRanges.size() + m_pendingRanges.size() < 2
        && m_selection->ranges().size() < 2)
        return;
    commitCurrentSelect();
    m_selection->clear();
    m_selection->setRanges(m_committedRanges);
}

GridSelection *GridModelController::selection() const
{
    m_selection->reset();
    return m_selection;
}

bool GridModelController::isSelectedBy(
    const std::function<bool(const GridCellSelectionRange &)> &covers) const
{
    const bool committed = std::any_of(m_committedRanges.cbegin(), m_committedRanges.cend(), covers);
    const bool pending = std::any_of(m_pendingRanges.cbegin(), m_pendingRanges.cend(), covers);
    return GridSelectionRanges::isSelected(committed, pending, m_pendingOperator);
}

bool GridModelController::isCellSelected(const GridCell &cell) const
{
    return isSelectedBy([&cell](const GridCellSelectionRange &r) { return r.contains(cell); });
}

bool GridModelController::isRowSelected(const GridRow &row) const
{
    return row.isValid()
        && isSelectedBy([&row](const GridCellSelectionRange &r) { return r.contains(row); });
}

quint64 GridModelController::selectionStamp() const
{
    return m_selectionStamp;
}

bool GridModelController::isAllSelected() const
{
    const QList<GridCellSelectionRange> &ranges = m_selection->ranges();
    if (ranges.isEmpty() || m_gridRowCount < 1)
        return false;
    const GridCellSelectionRange &first = ranges.constFirst();
    return first.isValid() && first.top() <= 0 && first.bottom() >= m_gridRowCount - 1;
}

bool GridModelController::isRowFocused(const GridRow &row)
{
    if (!row.isValid())
        return false;
    return focusedRowIndex() == row.rowIndex();
}

bool GridModelController::isCellFocused(const GridRow &row, int columnIndex) const
{
    return focusedRowIndex() == row.rowIndex() && columnIndex == m_focusRow->columnIndex();
}

void GridModelController::deselectRemovedRows(const QModelIndex &parent, int start, int end)
{
    if (!m_committedRanges.isEmpty() || !m_pendingRanges.isEmpty()) {
        std::vector<int> rows;
        for (int r = start; r <= end; ++r) {
            const int record = m_records->recordOf(m_model->index(r, 0, parent));
            if (record < 0)
                continue;
            const int rowIndex = findRowIndexByRecord(record);
            if (rowIndex >= 0)
                rows.push_back(rowIndex);
        }
        if (rows.size() > size_t(m_gridRowCount) / 32) {
            // Many of the grid's rows: ordered by marking them, in one pass.
            std::vector<bool> marked(size_t(m_gridRowCount), false);
            for (int row : rows)
                marked[size_t(row)] = true;
            rows.clear();
            for (int row = 0; row < m_gridRowCount; ++row) {
                if (marked[size_t(row)])
                    rows.push_back(row);
            }
        } else {
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        }
        // Runs of adjacent grid rows that go.
        std::vector<std::pair<int, int>> runs;
        for (int row : rows) {
            if (!runs.empty() && runs.back().second + 1 == row)
                runs.back().second = row;
            else
                runs.emplace_back(row, row);
        }
        // The nearest grid row from row on, in the direction given, that stays.
        const auto staying = [&runs](int row, bool down) {
            auto it = std::upper_bound(runs.begin(), runs.end(), row,
                                       [](int r, const std::pair<int, int> &run) { return r < run.first; });
            if (it == runs.begin())
                return row;
            --it;
            if (row > it->second)
                return row;
            return down ? it->second + 1 : it->first - 1;
        };
        // A corner on a row that goes moves inward to the nearest row that
        // stays, so the rows between the corners stay the selected ones once
        // the removed rows are gone; a range left without rows goes. Cutting
        // the removed rows out instead splits a range into a piece per run.
        const auto shrink = [&](QList<GridCellSelectionRange> &list) {
            for (qsizetype i = 0; i < list.size();) {
                GridCellSelectionRange &range = list[i];
                if (!range.isValid()) {
                    ++i;
                    continue;
                }
                const int top = range.top();
                const int bottom = range.bottom();
                const int newTop = staying(top, true);
                const int newBottom = staying(bottom, false);
                if (newTop > newBottom) {
                    list.removeAt(i);
                    continue;
                }
                if (newTop != top) {
                    const int left = range.m_topLeft.columnIndex();
                    range.m_topLeft.set(getGridRow(newTop));
                    range.m_topLeft.setColumnIndex(left);
                }
                if (newBottom != bottom) {
                    const int right = range.m_bottomRight.columnIndex();
                    range.m_bottomRight.set(getGridRow(newBottom));
                    range.m_bottomRight.setColumnIndex(right);
                }
                ++i;
            }
        };
        if (!runs.empty()) {
            shrink(m_committedRanges);
            shrink(m_pendingRanges);
        }
    }
    // The selection is right at once; the view hears of it when the model has
    // removed the rows: a receiver may change the model, which a model cannot
    // take inside its own removal.
    commitCurrentSelect();
    m_pendingOperator = int(Orvane::Deselect);
    m_selection->clear();
    m_selection->setRanges(m_committedRanges);
    ++m_selectionStamp;
    m_removalDeselected = true;
}
