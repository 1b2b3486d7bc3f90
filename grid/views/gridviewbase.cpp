/*
 * Keeps a grid view's columns, focus, selection, grouping and editing in step with a model
 * controller, and turns their changes into relayouts, repaints and signals. Work runs inside
 * nested update brackets (GridViewUpdateLocker): methods raise flags in m_states, the controller
 * answers through GridViewInterfaceImpl, and both ways end in applyChanges() when the outermost
 * bracket closes. A focus move takes the same path: setCellFocus() settles the open editor and
 * pending data first, then applyChanges() reports the move and carries it into the selection.
 * Signals and dialogs run outside code that may delete the view, so methods hold a QPointer to it
 * across such calls. A view is unusable before initialize() and is taken down through
 * destroyView().
 */
#include "gridviewbase.h"
#include "gridviewbase_p.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnbase_p.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridselection.h"
#include "gridsqlsupport.h"
#include "gridtableview.h"
#include "gridviews_p.h"
#include "gridcellselectionrange.h"
#include "grideditorsite.h"

#  include "grideditorchoice.h"
#  include "gridcolumnheaderlayout.h"
#  include "gridviewprimitivebase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>

#include "graphiccontrol.h"
#include "gridhitinfo.h"
#include "gridrowprimitives.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Whether the mouse press that moves the focus landed on a data row other than the new-item row's own:
// the row that shows the new record among the others leaves the new-item row although its record is the same.
bool pressedOutsideNewRow(GridBase *grid, GridViewPrimitiveBase *layout)
{
    GraphicControl *control = grid ? grid->gridViewport() : nullptr;
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    if (!control || !engine)
        return false;
    // The pressed primitive may be a cell or something deeper, so the parents are climbed until a
    // data row is met, and the nearest one decides. Without a press, as in a move by keyboard, the
    // loop does not run and the answer is false.
    for (GraphicPrimitive *p = control->pressedGP(); p; p = p->parentGP()) {
        if (p->id() != GridHitInfo::DataRowItem)
            continue;
        auto *row = dynamic_cast<GridRowPrimitiveAbstract *>(p);
        // The id alone does not prove the class, so a data row item of another type yields null
        // here and counts as not pressed outside.
        return row && row->layoutItem() != engine->newRowItem();
    }
    return false;
}

} // namespace

// Sets defaults without creating anything: controller, options and layout stay null until
// initialize(), and the methods test for a null controller for that reason. An anchor of -1 means
// that no selection has been started yet.
GridViewBase::GridViewBase(GridBase *grid)
    : QObject(grid),
      m_states(NoChanges),
      m_applyingStates(0),
      m_editingRow(nullptr),
      m_activeEditor(nullptr),
      m_editorStateChanged(false),
      m_newRowModified(false),
      m_options(nullptr),
      m_layout(nullptr),
      m_grid(grid),
      m_controller(nullptr),
      m_filterPanelWidget(nullptr),
      m_focusActivationPolicy(0),
      m_focusModifiers(Qt::NoModifier),
      m_keepSelection(false),
      m_selectionAnchorColumn(-1),
      m_extendSelects(true),
      m_editingColumn(nullptr),
      m_selectionAnchorRow(-1)
{
}

// The options go here and not in finalize(), so they remain readable during the whole teardown.
// The controller, the layout and the columns are released by finalize(), which has to run before
// this.
GridViewBase::~GridViewBase()
{
    delete m_options;
    m_options = nullptr;
}

void GridViewBase::initialize()
{
    // The controller comes first and receives the object through which it calls back. The options
    // do not exist yet at this moment, so a callback that reads them has to accept null.
    m_controller = m_grid->createController(new GridViewInterfaceImpl(this));
    m_options = new GridViewOptions(this);
    m_layout = createLayout();
    orv_initializeLayout(this);
    createActions();
    orv_watchFocusLeavingGrid(this);
}

// The order matters. The model is detached while columns and layout still exist to react to it,
// then the edit is dropped, then the columns go, then the layout. The controller outlives these
// steps because removing a column and ending an edit still use it, and the saved rows are freed
// before it.
void GridViewBase::finalize()
{
    removeActions();
    if (m_controller) {
        // The locker has a block of its own so that the bracket closes before the next step
        // starts. With ViewDestroying set, endUpdate() stops short of applying changes to a view
        // that is being taken apart.
        GridViewUpdateLocker lock(this);
        m_controller->setModel(nullptr, QModelIndex());
    }
    hideFilterPanel();
    if (m_controller) {
        GridViewUpdateLocker lock(this);
        cancelEditing();
    }
    if (m_controller) {
        GridViewUpdateLocker lock(this);
        // Taking the last column each time leaves none behind it whose remembered index would have
        // to be reset.
        while (!m_columns.isEmpty())
            removeColumn(int(m_columns.size()) - 1);
    } else {
        while (!m_columns.isEmpty())
            removeColumn(int(m_columns.size()) - 1);
    }
    GridViewPrimitiveBase *layout = m_layout;
    // The member is cleared before the layout is deleted, so code reached from the deletion finds
    // no layout instead of a half-destroyed one.
    m_layout = nullptr;
    orv_deleteLayout(layout);
    delete m_filterPanelWidget;
    m_filterPanelWidget = nullptr;
    delete m_editingRow;
    m_editingRow = nullptr;
    delete m_newRowReturnRow;
    m_newRowReturnRow = nullptr;
    delete m_controller;
    m_controller = nullptr;
    qDeleteAll(m_providers);
    m_providers.clear();
}

void GridViewBase::destroyView(GridViewBase *view)
{
    if (!view)
        return;
    // An assignment rather than an added flag: changes still waiting in m_states are dropped, as
    // there will be no layout to apply them to.
    view->m_states = ViewDestroying;
    view->finalize();
    delete view;
}

QAbstractItemModel *GridViewBase::model() const
{
    return m_controller ? m_controller->model() : nullptr;
}

void GridViewBase::setModel(QAbstractItemModel *model, const QModelIndex &rootIndex)
{
    if (!m_controller)
        return;
    GridViewUpdateLocker lock(this);
    m_controller->setModel(model, rootIndex);
}

GridFilter *GridViewBase::filter() const
{
    return m_controller ? m_controller->filter() : nullptr;
}

GridSelection *GridViewBase::selection() const
{
    return m_controller ? m_controller->selection() : nullptr;
}

void GridViewBase::beginUpdate()
{
    if (m_controller)
        m_controller->beginUpdate();
}

// Closes one bracket. If the controller reports changes while closing its own, controllerChanged()
// takes m_states along and nothing is left to do below. The code after it serves brackets in which
// only the view changed something, such as requestUpdateLayout().
void GridViewBase::endUpdate()
{
    if (!m_controller)
        return;
    // The bracket's end runs receivers of the controller and of the view, which may delete the view.
    const QPointer<GridViewBase> self(this);
    m_controller->endUpdate();
    // An inner bracket leaves its flags for the outer one. In addColumns(), for example, each
    // addColumn() call marks the columns as changed in a bracket of its own, yet the view is laid
    // out once, when the bracket of addColumns() closes.
    if (!self || !m_controller || m_controller->isDataUpdating())
        return;
    if (m_states.testFlag(ViewDestroying))
        return;
    // The flags are copied and cleared before they are applied. Receivers may open new brackets
    // during applyChanges(), and the flags those raise must survive for their own end instead of
    // being wiped afterwards.
    const GridViewStates taken = m_states;
    m_states = NoChanges;
    applyChanges(GridModelController::Changes(), taken);
}

bool GridViewBase::isUpdating() const
{
    return m_controller && m_controller->isDataUpdating();
}

void GridViewBase::requestUpdateLayout(bool updateMetrics)
{
    if (isDestroying())
        return;
    GridViewUpdateLocker lock(this);
    // Raised while the bracket is open, because its closing is what picks the flags up. Set after
    // it, they would wait for some later bracket.
    m_states |= RequestUpdateLayout;
    if (updateMetrics)
        m_states |= UpdateMetrics;
}

// Only raises the flag. The caller must hold an update bracket, whose end applies it; addColumn(),
// removeColumn() and setColumnVisible() do.
void GridViewBase::markColumnsChanged()
{
    m_states |= ColumnsChanged;
}

QScrollBar *GridViewBase::horizontalScrollBar() const
{
    // Their ranges are the layout's: a pending one is run first (its receivers may delete the view), unless
    // the layout itself asks.
    const QPointer<const GridViewBase> self(this);
    if (!orv_currentLayoutPass())
        orv_ensureRowsLayout(const_cast<GridViewBase *>(this));
    if (!self)
        return nullptr;
    return m_grid ? m_grid->horizontalScrollBar() : nullptr;
}

// Follows the same rule as the horizontal bar: a pending layout runs first, and a null result can
// mean that the view was deleted by it.
QScrollBar *GridViewBase::verticalScrollBar() const
{
    const QPointer<const GridViewBase> self(this);
    if (!orv_currentLayoutPass())
        orv_ensureRowsLayout(const_cast<GridViewBase *>(this));
    if (!self)
        return nullptr;
    return m_grid ? m_grid->verticalScrollBar() : nullptr;
}

void GridViewBase::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    orv_clearHeaderSizeCache(this);
    if (m_options)
        m_options->updateOptions(changes);
    orv_updateFindPanelStyle(this);
    if (isDestroying())
        return;
    GridViewUpdateLocker lock(this);
    // The kind of change is not looked at: whatever option was set, both the metrics and the
    // layout are computed again.
    m_states |= RequestUpdateLayout | UpdateMetrics;
}

// The base has no layout to offer, so m_layout may stay null after initialize() and is tested
// before it is used.
GridViewPrimitiveBase *GridViewBase::createLayout()
{
    return nullptr;
}

void GridViewBase::updateControllerModel() {}

// Runs ahead of controllerChanged() and only reads the flags; they stay in m_states for that later
// call. The header layout is reset here so that the pass that follows does not build on the former
// columns.
void GridViewBase::controllerChanging()
{
    if (isDestroying())
        return;
    if (m_states & (ColumnsChanged | UpdateMetrics))
        orv_resetColumnHeaderLayout(this, m_states.testFlag(ColumnsChanged));
    orv_repaintLayout(this);
}

// The controller's way into applyChanges(). The view's own flags travel with the controller's
// changes, so a bracket that changed both is handled in a single pass.
void GridViewBase::controllerChanged(GridModelController::Changes changes)
{
    const GridViewStates taken = m_states;
    m_states = NoChanges;
    applyChanges(changes, taken);
}

// One pass over everything a bracket gathered: metrics, then editors whose record is gone, then
// row heights, the layout, and last the focus signals and the selection. The layout precedes the
// focus because scrolling to a row needs its final place. Each step that can run outside code is
// followed by a test of self, and new steps need the same.
void GridViewBase::applyChanges(GridModelController::Changes changes, GridViewStates states)
{
    // The metrics are brought up to date before the layout below measures with them.
    if (states.testFlag(UpdateMetrics))
        orv_layoutUpdateZoomMetrics(this);
    if (!changes && !states)
        return;
    // The relayout (through the scroll bars) and the signals below run outside code that may delete the view.
    const QPointer<GridViewBase> self(this);
    if (changes && !chooseEditorsFromFirstRow())
        return;
    // A change the model sent lays the view out once per turn of the event loop (or before anything reads
    // the layout), so that rows arriving one by one are not laid out one by one; the rows, the focus, the
    // selection and the summaries follow at once.
    const bool postLayout = changes && m_layout && !m_deferRowsLayout && m_controller
                            && m_controller->isApplyingModelChange()
                            && !(states & ~GridViewStates(ControllerChanged));
    // An equality test, not a flag test: this short path is for a pure layout change. Combined
    // with changed rows or data, it goes through the full pass below.
    if (changes == GridModelController::Changes(GridModelController::ControllerLayoutChanged)) {
        if (postLayout) {
            // Returning here loses nothing, since postLayout is true only when the view's flags
            // hold no focus, column or metrics change.
            m_layout->postLayout(true, false, false);
            return;
        }
        orv_layoutUpdateLayout(this);
        if (!self)
            return;
        // A focus move or column change made in the same bracket is still to be reported.
        if (!(states & ~GridViewStates(UpdateMetrics)))
            return;
        // The layout part is done. With changes emptied, the rest of the pass sees only the view's
        // flags; with FocusChanged, for instance, it goes on to report the focus.
        changes = GridModelController::Changes();
    }

    // The edited record went from the model (removed, the model reset): the value typed for it has no record
    // to go to, and the editor would stay over the row that took its place.
    if (changes && m_activeEditor && m_editingRow && !m_editingRow->modelIndex().isValid() && m_controller
        && !m_controller->isNewRowMode()) {
        cancelEditing();
        if (!self)
            return;
    }
    // The call has to stand before the test of self, because it is the step that may delete the
    // view.
    if (changes && endEditOfHiddenRecord() && !self)
        return;

    m_applyingStates = int(states);
    if (changes) {
        if (changes.testFlag(GridModelController::ControllerModelRowsChanged))
            orv_cleanupRowStates(this, false);
        if (changes & (GridModelController::ControllerRowsChanged | GridModelController::ControllerDataChanged)) {
            if (!postLayout)
                orv_layoutResetRowItems(this);
            m_applyingStates |= ControllerChanged;
        }
    }
    // A local copy, because a receiver below can start a nested pass, which sets m_applyingStates
    // anew and clears it at its end.
    const GridViewStates applying = GridViewStates(m_applyingStates);

    // Flags of the view ask for a full layout unless changed rows or a changed layout are present.
    // FocusChanged alone gives true. ControllerDataChanged alone gives false, so its rows are just
    // refreshed and repainted. ControllerRowsChanged starts as false here and is set to true
    // below, along with the row heights.
    bool relayout = !(states == NoChanges || states == GridViewStates(ControllerChanged))
                    && !(changes & (GridModelController::ControllerRowsChanged
                                    | GridModelController::ControllerLayoutChanged));

    // Kept for postLayout(): when the layout is put off, the resets of items and heights are
    // handed over with it instead of being done now.
    bool resetHeights = false;
    if (changes.testFlag(GridModelController::ControllerRowsChanged) || states.testFlag(ColumnsChanged)
        || states.testFlag(RequestUpdateLayout)) {
        resetHeights = true;
        if (!postLayout)
            orv_layoutResetRowHeights(this);
        relayout = true;
        if (states.testFlag(ColumnsChanged)) {
            orv_updateFieldChooserItems(this);
            Q_EMIT columnsUpdated();
            if (!self)
                return;
        }
    } else if (changes.testFlag(GridModelController::ControllerDataChanged) && qobject_cast<GridTableView *>(this)
               && m_options && m_options->rowAutoHeight()) {
        // With automatic heights a changed value can make its row taller or shorter, so a data
        // change costs a full layout in table views that use the option.
        resetHeights = true;
        if (!postLayout)
            orv_layoutResetRowHeights(this);
        relayout = true;
    }

    const bool focusMoved = applying.testFlag(FocusChanged);
    bool focusKept = false;
    bool focusReplaced = false;
    // If nothing in the bracket moved the focus, the controller is asked whether it still stands
    // on a row. The index is read before the call, as afterwards there is no telling whether the
    // same record is still focused.
    if (!focusMoved && m_controller) {
        const QModelIndex before = m_controller->focusedRow().modelIndex(0);
        focusKept = m_controller->ensureFocus(m_options ? m_options->keepFocusedRow() : true);
        // A row that took the place of the focused one (which went) is another row, whatever its index.
        focusReplaced = focusKept && m_controller->focusedRow().modelIndex(0) != before;
    }
    const bool focusCheck = focusMoved || focusKept;

    // The layout goes one of three ways: posted for later, run in full, or, when neither sizes nor
    // columns changed, limited to the visible rows followed by a repaint.
    if (postLayout) {
        const bool items = changes & (GridModelController::ControllerRowsChanged | GridModelController::ControllerDataChanged);
        m_layout->postLayout(relayout, items, resetHeights);
    } else if (relayout) {
        orv_layoutUpdateLayout(this, m_deferRowsLayout);
        if (!self)
            return;
    } else {
        orv_layoutUpdateRowsLayout(this, true);
        if (!self)
            return;
        orv_repaintRows(this);
    }
    // The footer's values follow every change of the rows or their data.
    if (changes && m_layout && m_layout->footerSummary())
        m_layout->footerSummary()->update();

    if (focusCheck && m_controller) {
        // A focus that moved because its row went (removed, filtered out) is brought into view too.
        const bool scrollToFocus =
            (focusMoved && m_focusActivationPolicy != int(GridEditor::OtherMouseEvents)) || focusKept;
        // m_focusedCell holds the cell last reported, so comparing it with the controller gives
        // the old and new values for the signals. Going from row 2, column 1 to row 5, column 3
        // emits focusRowChanged(2, 5), stores (5, 1), then emits focusColumnChanged(1, 3) and
        // stores (5, 3).
        const int newRow = m_controller->focusedRowIndex();
        const int newColumn = m_controller->focusedColumnIndex();
        const int oldRow = m_focusedCell.rowIndex();
        const int oldColumn = m_focusedCell.columnIndex();
        // focusReplaced covers an unchanged index with another record behind it. If row 4 is
        // removed and its successor moves up, focusRowChanged(4, 4) is emitted so that receivers
        // read the new record.
        if (newRow != oldRow || focusReplaced) {
            // A move made under the OtherMouseEvents policy leaves the scroll position alone.
            if (scrollToFocus)
                showRowOnScreen(oldRow, newRow);
            if (!self)
                return;
            Q_EMIT focusRowChanged(oldRow, newRow);
            if (!self || !m_controller)
                return;
            m_focusedCell = GridCell(m_controller, newRow, m_focusedCell.columnIndex());
        }
        if (newColumn != oldColumn) {
            if (scrollToFocus)
                showColumnOnScreen(oldColumn, newColumn);
            if (!self)
                return;
            Q_EMIT focusColumnChanged(oldColumn, newColumn);
            if (!self || !m_controller)
                return;
            m_focusedCell = GridCell(m_controller, m_focusedCell.rowIndex(), newColumn);
            orv_repaintColumnsItem(this);
        }
        // Uses the modifiers and the policy that setCellFocus() left in the members, so those must
        // still be set when its bracket closes.
        if (m_options && m_options->selectionPolicy() != GridViewOptions::IgnoreSelection)
            applyFocusToSelection(newRow, newColumn);
        if (!self)
            return;
        updateFocusedGP();
    }
    m_applyingStates = 0;
}

// Rows.

int GridViewBase::getRowCount() const
{
    return m_controller ? m_controller->getGridRowCount() : 0;
}

// An index out of range gives an empty row instead of failing. setCellFocus() counts on this when
// it asks for the neighbours of the first and the last row.
GridRow GridViewBase::getRow(int rowIndex) const
{
    if (!m_controller || rowIndex < 0 || rowIndex >= m_controller->getGridRowCount())
        return GridRow();
    return m_controller->getGridRow(rowIndex);
}

// Columns.

GridColumnBase *GridViewBase::addColumn(int modelColumn, const QString &caption)
{
    QAbstractItemModel *m = model();
    if (!m || modelColumn < 0 || modelColumn >= m->columnCount(QModelIndex()))
        return nullptr;
    GridViewUpdateLocker lock(this);
    QString text = caption;
    // The caption falls back in steps: the text given, the model's horizontal header, then a
    // made-up one, "Column 3" for model column 3.
    if (text.isEmpty())
        text = m->headerData(modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        text = QStringLiteral("Column %1").arg(modelColumn);
    GridColumnBase *column = createColumn(modelColumn, text);
    if (!column)
        return nullptr;
    // The column joins the list before its initialize() runs, so a lookup through the view from
    // there can find it.
    m_columns.append(column);
    // Counts additions and removals, so that a number noted earlier tells whether the list has
    // changed since.
    ++m_columnsGeneration;
    column->initialize();
    markColumnsChanged();
    return column;
}

// The name is compared with the display text of the horizontal header, case included, and the
// first match wins. A name that is not found gives null.
GridColumnBase *GridViewBase::addColumn(const QString &modelColumnName, const QString &caption)
{
    QAbstractItemModel *m = model();
    if (!m)
        return nullptr;
    const int count = m->columnCount(QModelIndex());
    for (int i = 0; i < count; ++i) {
        if (m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == modelColumnName)
            return addColumn(i, caption);
    }
    return nullptr;
}

void GridViewBase::addColumns()
{
    if (!m_controller)
        return;
    GridViewUpdateLocker lock(this);
    bool added = false;
    const int count = m_controller->getModelColumnCount();
    for (int i = 0; i < count; ++i) {
        // Model columns that already have a column are passed over, so this may be called again
        // after the model gained columns without making duplicates.
        if (!getColumnByModelColumn(i) && addColumn(i, QString()))
            added = true;
    }
    if (added) {
        // Columns without a binding get the key -1 and move to the front: keys 2, -1, 0 end up as
        // -1, 0, 2. The order among several columns with key -1 is not fixed, as std::sort is not
        // stable.
        auto key = [](GridColumnBase *column) {
            GridColumn *data = qobject_cast<GridColumn *>(column);
            return data && data->dataBinding() ? data->dataBinding()->column() : -1;
        };
        std::sort(m_columns.begin(), m_columns.end(),
                  [&key](GridColumnBase *a, GridColumnBase *b) { return key(a) < key(b); });
    }
    // The sort may have moved columns that were there before, so the remembered places are dropped
    // and looked up again when needed.
    for (GridColumnBase *column : std::as_const(m_columns))
        column->orv_d().cachedIndex = -1;
}

bool GridViewBase::removeColumn(int index)
{
    if (index < 0 || index >= m_columns.size())
        return false;
    GridViewUpdateLocker lock(this);
    // The open editor belongs to a cell of the column: close it before the cells go.
    if (m_activeEditor && m_editingColumn == m_columns.at(index)) {
        const QPointer<GridViewBase> self(this);
        cancelEditing();
        // Cancelling the edit can run receivers that remove columns themselves, so the index is
        // tested once more before it is used.
        if (!self || index >= m_columns.size())
            return false;
    }
    // The column's binding takes the controller's focus with it: the focus
    // stays on its record and column, or goes to the removed column's neighbour.
    GridColumnBase *removed = m_columns.at(index);
    // The focused column is held by pointer, not by index, because the removal shifts the indexes
    // behind it. With the focus on index 2 and column 0 removed, the same column is focused again
    // as index 1.
    QPointer<GridColumnBase> focusColumn = getColumn(focusedColumnIndex());
    if (focusColumn == removed) {
        auto *data = qobject_cast<GridColumn *>(removed);
        // The next visible column inherits the focus, or the previous one if there is none after
        // it. With columns A, B and C, removing a focused C moves the focus to B. The neighbour
        // must be found now, while the removed column is still in the list.
        focusColumn = data ? getNextColumn(data) : nullptr;
        if (!focusColumn && data)
            focusColumn = getPrevColumn(data);
    }
    const GridPersistentRow focusRow(focusedRow());
    // Out of the list before finalize() and the deletion, so that lookups made during them no
    // longer return the column.
    GridColumnBase *column = m_columns.takeAt(index);
    ++m_columnsGeneration;
    for (int i = index; i < m_columns.size(); ++i)
        m_columns.at(i)->orv_d().cachedIndex = -1;
    column->orv_d().cachedIndex = -1;
    column->finalize();
    delete column;
    markColumnsChanged();
    // Skipped during teardown, where nobody needs a focus any more. Otherwise FocusChanged is
    // raised while the bracket is open, and the signals follow when it closes.
    if (m_controller && !isDestroying() && (focusRow.isValid() || focusColumn)) {
        const GridRow row = focusRow.row();
        if (m_controller->setFocusCell(row, focusColumn ? getColumnIndex(focusColumn) : -1))
            m_states |= FocusChanged;
    }
    return true;
}

void GridViewBase::removeColumns()
{
    GridViewUpdateLocker lock(this);
    while (!m_columns.isEmpty())
        removeColumn(int(m_columns.size()) - 1);
}

GridColumnBase *GridViewBase::getColumn(int index) const
{
    return index >= 0 && index < m_columns.size() ? m_columns.at(index) : nullptr;
}

GridColumnBase *GridViewBase::getColumnByCaption(const QString &caption) const
{
    for (GridColumnBase *column : m_columns) {
        if (column->caption() == caption)
            return column;
    }
    return nullptr;
}

GridColumnBase *GridViewBase::getColumnByModelColumnName(const QString &name) const
{
    for (GridColumnBase *column : m_columns) {
        GridColumn *data = qobject_cast<GridColumn *>(column);
        if (data && data->dataBinding() && data->dataBinding()->columnName() == name)
            return column;
    }
    return nullptr;
}

// Bindings are compared by address. Null is refused first, because it would match a data column
// that has no binding at all.
GridColumnBase *GridViewBase::getColumnByDataBinding(const GridModelDataBinding *binding) const
{
    if (!binding)
        return nullptr;
    for (GridColumnBase *column : m_columns) {
        GridColumn *data = qobject_cast<GridColumn *>(column);
        if (data && data->dataBinding() == binding)
            return column;
    }
    return nullptr;
}

GridColumnBase *GridViewBase::getColumnByModelColumn(int modelColumn) const
{
    for (GridColumnBase *column : m_columns) {
        GridColumn *data = qobject_cast<GridColumn *>(column);
        if (data && data->dataBinding() && data->dataBinding()->column() == modelColumn)
            return column;
    }
    return nullptr;
}

// Gives null for a column that is not a GridColumn, so callers have to allow for columns without
// data.
GridModelDataBinding *GridViewBase::getDataBinding(const GridColumnBase *column) const
{
    const GridColumn *data = qobject_cast<const GridColumn *>(column);
    return data ? data->dataBinding() : nullptr;
}

Orvane::SortOrder GridViewBase::getColumnSortOrder(const GridColumnBase *column) const
{
    return m_controller ? m_controller->getSortOrder(getDataBinding(column)) : Orvane::SortNone;
}

int GridViewBase::getColumnSortIndex(const GridColumnBase *) const
{
    return -1;
}

void GridViewBase::setColumnSortIndex(const GridColumnBase *, int) {}

// A position in the list of grouped columns, or -1 when the column is not grouped.
// setColumnGroupIndex() uses the same -1 to mean ungrouping.
int GridViewBase::columnGroupIndex(const GridColumnBase *column) const
{
    return int(m_groups.indexOf(const_cast<GridColumnBase *>(column)));
}

GridColumnBase *GridViewBase::groupColumnByIndex(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

bool GridViewBase::isColumnVisible(const GridColumnBase *column) const
{
    return column && column->isVisible() && hasVisibleParent(column);
}

int GridViewBase::actualWidth() const
{
    return orv_columnsViewRect(this).width();
}

// Follows the header's order when there is a header layout, and otherwise the plain list, where
// hidden columns count as well. The first column and one that is not in the list both give null.
GridColumnBase *GridViewBase::getPrevious(const GridColumnBase *column) const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(this))
        return header->previousColumn(const_cast<GridColumnBase *>(column));
    const int index = int(m_columns.indexOf(const_cast<GridColumnBase *>(column)));
    return index > 0 ? m_columns.at(index - 1) : nullptr;
}

int GridViewBase::getColumnIndex(const GridColumnBase *column) const
{
    if (!column)
        return -1;
    int &cached = column->orv_d().cachedIndex;
    // The remembered index is trusted only if that place still holds this column. With 3
    // remembered and a column before it removed, place 3 holds another column or lies past the
    // end, and the search below finds 2. A stale value thus costs a search but gives no wrong
    // answer.
    if (cached != -1 && cached < m_columns.size() && m_columns.at(cached) == column)
        return cached;
    cached = int(m_columns.indexOf(const_cast<GridColumnBase *>(column)));
    return cached;
}

GridColumn *GridViewBase::getFirstColumn() const
{
    return getNextColumn(nullptr);
}

GridColumn *GridViewBase::getLastColumn() const
{
    return getPrevColumn(nullptr);
}

// Walks in screen order over visible data columns, skipping other kinds and hidden ones. A null
// anchor starts at the beginning, which is how getFirstColumn() works; after the last column the
// result is null.
GridColumn *GridViewBase::getNextColumn(const GridColumn *anchor) const
{
    // A hidden anchor has no place on screen, so the walk starts from the first column as if none
    // had been given.
    if (anchor && !isColumnVisible(anchor))
        anchor = nullptr;
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        GridColumnBase *from = const_cast<GridColumn *>(anchor);
        if (from && !header->findItem(from))
            from = nullptr;
        GridColumnBase *next = header->nextVisualColumn(from);
        while (next && (!qobject_cast<GridColumn *>(next) || !isColumnVisible(next)))
            next = header->nextVisualColumn(next);
        return qobject_cast<GridColumn *>(next);
    }
    // Without a header the list order serves. An anchor missing from the list gives -1 + 1 = 0,
    // again the start.
    int from = anchor ? int(m_columns.indexOf(const_cast<GridColumn *>(anchor))) + 1 : 0;
    for (int i = from; i < m_columns.size(); ++i) {
        GridColumn *column = qobject_cast<GridColumn *>(m_columns.at(i));
        if (column && isColumnVisible(column))
            return column;
    }
    return nullptr;
}

// The mirror of getNextColumn(): a null or hidden anchor starts from the end, and before the first
// visible column the result is null.
GridColumn *GridViewBase::getPrevColumn(const GridColumn *anchor) const
{
    if (anchor && !isColumnVisible(anchor))
        anchor = nullptr;
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        GridColumnBase *from = const_cast<GridColumn *>(anchor);
        if (from && !header->findItem(from))
            from = nullptr;
        GridColumnBase *prev = header->previousVisualColumn(from);
        while (prev && (!qobject_cast<GridColumn *>(prev) || !isColumnVisible(prev)))
            prev = header->previousVisualColumn(prev);
        return qobject_cast<GridColumn *>(prev);
    }
    int from = anchor ? int(m_columns.indexOf(const_cast<GridColumn *>(anchor))) - 1 : int(m_columns.size()) - 1;
    for (int i = from; i >= 0; --i) {
        GridColumn *column = qobject_cast<GridColumn *>(m_columns.at(i));
        if (column && isColumnVisible(column))
            return column;
    }
    return nullptr;
}

bool GridViewBase::hasVisibleParent(const GridColumnBase *) const
{
    return true;
}

int GridViewBase::getVisualIndex(const GridColumnBase *column) const
{
    return orv_layoutVisualIndexOf(this, const_cast<GridColumnBase *>(column));
}

void GridViewBase::setVisualIndex(const GridColumnBase *column, int index)
{
    GridViewUpdateLocker lock(this);
    GridColumnBase *c = const_cast<GridColumnBase *>(column);
    // Read before the move, since the signal reports the place the column came from. The signal
    // goes out while the bracket is still open, so receivers run before the new layout is applied.
    const int from = orv_layoutVisualIndexOf(this, c);
    orv_layoutMoveColumnTo(this, c, index);
    Q_EMIT columnMoved(column, from);
}

Orvane::ItemPosition GridViewBase::getColumnFixedPosition(const GridColumnBase *column)
{
    return column ? Orvane::ItemPosition(column->orv_d().fixedPosition) : Orvane::NoPosition;
}

// Only stores the position; no layout is requested here, so a caller that wants it shown has to
// ask for one.
void GridViewBase::setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position)
{
    if (column)
        column->orv_d().fixedPosition = position;
}

int GridViewBase::getColumnRowIndex(const GridColumn *) const
{
    return 0;
}

int GridViewBase::getColumnHeight(const GridColumnBase *) const
{
    return m_options ? m_options->columnHeight() : -1;
}

QFont GridViewBase::getColumnFont(const GridColumnBase *column)
{
    // QFont::resolve() fills in just the attributes the font has not set itself, so the column
    // wins over the options and these over the grid. A column font that sets bold alone takes its
    // size from the options, or from the grid if they leave it open.
    QFont font = column ? column->font() : QFont();
    if (m_options)
        font = font.resolve(m_options->columnFont());
    if (m_grid)
        font = font.resolve(m_grid->font());
    return font;
}

QPen GridViewBase::getColumnPen(const GridColumnBase *column)
{
    // A pen equal to the default QPen counts as not set. The column's own pen comes first, then
    // the model's foreground when model decoration is on, and the options' pen last.
    if (column && column->pen() != QPen())
        return column->pen();
    const GridColumn *data = qobject_cast<const GridColumn *>(column);
    if (m_options && m_options->modelDecoration() && data && data->dataBinding() && model()) {
        const QVariant v =
            model()->headerData(data->dataBinding()->column(), Qt::Horizontal, Qt::ForegroundRole);
        // The model may answer with a color, a brush or a pen. Another type leaves the default
        // pen, which falls through to the options below.
        QPen pen;
        if (v.userType() == QMetaType::QColor)
            pen.setColor(v.value<QColor>());
        else if (v.userType() == QMetaType::QBrush)
            pen.setBrush(v.value<QBrush>());
        else if (v.userType() == QMetaType::QPen)
            pen = v.value<QPen>();
        if (pen != QPen())
            return pen;
    }
    return m_options ? m_options->columnPen() : QPen();
}

void GridViewBase::setColumnVisible(GridColumnBase *column, bool visible)
{
    if (!column)
        return;
    // Asked of the view directly, the column's own flag follows, which brings
    // the call back here: the column, copy and the layout share one state.
    if (column->isVisible() != visible) {
        // The column calls back into this method with its flag already changed, and that second
        // call does the work below. Carrying on here would do it twice.
        column->setVisible(visible);
        return;
    }
    GridViewUpdateLocker lock(this);
    markColumnsChanged();
    if (visible) {
        // A view without a focused column, for example because its columns were all hidden, takes
        // the one just shown, without opening an editor.
        if (m_controller && m_controller->focusedColumnIndex() == -1)
            setCellFocus(focusedRowIndex(), column->index(), Qt::NoModifier, GridEditor::NotActivate);
    } else {
        // The editor is closed before the focus moves, so that it does not stay over a column that
        // is no longer shown.
        closeEditorForColumn(column);
        const int index = column->index();
        if (index != -1 && m_controller && index == m_controller->focusedColumnIndex()) {
            // The column's own flag is already off at this point, so the search cannot return the
            // column being hidden. If no column is left, the focus goes to -1.
            GridColumn *first = getFirstColumn();
            setFocusedColumnIndex(first ? first->index() : -1, Qt::NoModifier, GridEditor::NotActivate);
        }
    }
}

bool GridViewBase::closeEditorForColumn(const GridColumnBase *column)
{
    if (!m_activeEditor)
        return true;
    // The editor is matched to the column through the data binding. If closeEditor() refuses, the
    // editor is hidden instead, and the result is true on every path, so hiding a column is not
    // held up by it.
    if (m_activeEditor->site() && m_activeEditor->site()->dataBinding() == getDataBinding(column)) {
        if (!closeEditor())
            hideEditor();
    }
    return true;
}

void GridViewBase::setColumnSortOrder(GridColumnBase *column, Orvane::SortOrder order, bool caseSensitive,
                                      bool localeAware)
{
    if (!m_controller)
        return;
    GridModelDataBinding *binding = getDataBinding(column);
    // A column without data cannot be sorted, and asking for the order it already has emits no
    // signal.
    if (!binding || order == m_controller->getSortOrder(binding))
        return;
    const QPointer<GridViewBase> self(this);
    {
        // The bracket ends before the signal, so that receivers find the rows already sorted
        // unless an outer bracket is still open.
        GridViewUpdateLocker lock(this);
        m_controller->setSortOrder(binding, -1, order, caseSensitive, localeAware);
    }
    if (self)
        Q_EMIT sortingChanged();
}

void GridViewBase::setColumnGroupIndex(GridColumnBase *column, int groupIndex, bool caseSensitive,
                                       bool localeAware)
{
    if (!column)
        return;
    // Indexes below -1 mean ungrouping as well.
    if (groupIndex < -1)
        groupIndex = -1;
    const int current = columnGroupIndex(column);
    if (groupIndex == current)
        return;
    ColumnGroupArgs args(column, groupIndex);
    // A receiver may delete the view, remove the column or replace the model.
    const QPointer<GridViewBase> self(this);
    const QPointer<GridColumnBase> columnGuard(column);
    Q_EMIT startGrouping(&args);
    // A receiver that marks the arguments as handled refuses the change. The group index is
    // compared again because a receiver may have regrouped the column itself, which would make
    // current point at the wrong entry.
    if (!self || !columnGuard || args.isHandled() || columnGroupIndex(column) != current)
        return;
    {
        GridViewUpdateLocker lock(this);
        if (groupIndex == -1) {
            orv_groupPanelRemoveColumnAt(this, current);
            m_groups.removeAt(current);
        } else {
            const int n = int(m_groups.size());
            // The index is cut to what the list allows: a new column may go to the end, n, while
            // one already grouped can reach n - 1 at most. With groups A and B, inserting C at 5
            // puts it at 2; moving A to 5 gives 2, then 1, and the order becomes B, A.
            groupIndex = qMin(groupIndex, n);
            if (current != -1) {
                groupIndex = qMin(groupIndex, n - 1);
                if (groupIndex != current)
                    m_groups.move(current, groupIndex);
                orv_groupPanelMoveColumn(this, current, groupIndex);
            } else {
                orv_groupPanelInsertColumn(this, column, groupIndex);
                m_groups.insert(groupIndex, column);
            }
        }
        changeGrouping(column, groupIndex, caseSensitive, localeAware);
    }
    if (self)
        Q_EMIT groupingChanged();
}

// Passes the new place on to the controller. A grouped column needs a sort order, so an unsorted
// one becomes ascending and a sorted one keeps its direction. Ungrouping hands over SortNone.
// Without a binding there is nothing for the controller to group by.
void GridViewBase::changeGrouping(GridColumnBase *column, int groupIndex, bool caseSensitive, bool localeAware)
{
    if (!m_controller)
        return;
    GridModelDataBinding *binding = getDataBinding(column);
    if (!binding)
        return;
    GridViewUpdateLocker lock(this);
    Orvane::SortOrder order = Orvane::SortNone;
    if (groupIndex != -1) {
        order = m_controller->getSortOrder(binding);
        if (order == Orvane::SortNone)
            order = Orvane::SortAscending;
    }
    m_controller->setGroupOrder(binding, groupIndex, order, caseSensitive, localeAware);
}

void GridViewBase::clearGrouping()
{
    // A receiver of startGrouping may refuse; stop once a pass changes nothing.
    while (!m_groups.isEmpty()) {
        const int before = int(m_groups.size());
        GridColumnBase *first = m_groups.first();
        GridColumn *data = qobject_cast<GridColumn *>(first);
        setColumnGroupIndex(first, -1, data ? data->sortCaseSensitivity() : false,
                            data ? data->isSortLocaleAware() : false);
        if (m_groups.size() == before)
            break;
    }
}

// The signal is emitted whether or not a sort order was set.
void GridViewBase::clearSorting()
{
    const QPointer<GridViewBase> self(this);
    if (m_controller)
        m_controller->clearSorting();
    if (self)
        Q_EMIT sortingChanged();
}

void GridViewBase::bestFit(Orvane::BestFitModeFlags mode)
{
    // Cached row states are cleaned up before the header measures the columns, and the layout that
    // uses the new widths is requested afterwards.
    orv_cleanupRowStates(this, true);
    if (GridColumnHeaderLayout *header = orv_headerLayout(this))
        header->bestFitSize(int(mode));
    if (!isDestroying()) {
        GridViewUpdateLocker lock(this);
        m_states |= RequestUpdateLayout;
    }
}

void GridViewBase::textAlignmentChanged(GridColumnBase *column)
{
    if (GridColumn *data = qobject_cast<GridColumn *>(column)) {
        if (GridEditorRepository *repository = data->editorRepository())
            repository->setAlignment(data->textAlignment());
    }
    orv_repaintLayout(this);
}

void GridViewBase::columnCreated(GridColumnBase *column)
{
    orv_layoutColumnAdded(this, column);
    if (m_controller)
        GridSQLSupport::setPrimaryKey(m_controller->model(), column);
}

void GridViewBase::columnDestroying(GridColumnBase *column)
{
    orv_layoutColumnRemoved(this, column);
}

void GridViewBase::columnWidthChanged(GridColumnBase *) {}

// Moving the last visible column would leave the view without one, so unless the options allow it,
// two visible columns are required. The count stops at the second.
bool GridViewBase::checkMove(const GridColumnBase *column) const
{
    const GridColumn *data = qobject_cast<const GridColumn *>(column);
    if (!data || !data->isMovingEnabled())
        return false;
    if (m_options && m_options->isLastColumnMovingEnabled())
        return true;
    int visible = 0;
    for (GridColumnBase *c : m_columns) {
        if (isColumnVisible(c) && ++visible > 1)
            return true;
    }
    return false;
}

bool GridViewBase::checkRemove(const GridColumnBase *column) const
{
    const GridColumn *data = qobject_cast<const GridColumn *>(column);
    return data && m_options && m_options->isColumnHidingEnabled() && data->isHidingEnabled();
}

bool GridViewBase::checkGrouping(const GridColumnBase *column) const
{
    const GridColumn *data = qobject_cast<const GridColumn *>(column);
    return data && m_options && m_options->isGroupingEnabled() && data->isGroupingEnabled();
}

// Only grouped views have an indent. With a header layout the first column of a header row gets
// it, so in a header with several rows more than one column can qualify.
bool GridViewBase::hasGroupingIndent(const GridColumnBase *column) const
{
    if (!column || !m_controller || !m_controller->hasGrouping())
        return false;
    if (GridColumnHeaderLayout *header = orv_headerLayout(this))
        return header->isFirstInRow(const_cast<GridColumnBase *>(column));
    return getFirstColumn() == column;
}

bool GridViewBase::isHorizontalResizable(const GridColumnBase *) const
{
    return false;
}

bool GridViewBase::isVerticalResizable(const GridColumnBase *) const
{
    return false;
}

GridColumnBase *GridViewBase::getPreviousResizeColumn(const GridColumnBase *) const
{
    return nullptr;
}

GridColumnBase *GridViewBase::getNextResizeColumn(const GridColumnBase *column) const
{
    return const_cast<GridColumnBase *>(column);
}

// Focus, navigation and selection.

int GridViewBase::focusedRowIndex() const
{
    return m_controller ? m_controller->focusedRowIndex() : -1;
}

int GridViewBase::focusedColumnIndex() const
{
    return m_controller ? m_controller->focusedColumnIndex() : -1;
}

// Moves the focus in a fixed order: close the open editor, leave the new-item row, submit the
// data, move, then perhaps open an editor. A step that fails ends the move with the focus where it
// was. False also means that the view or its controller was lost on the way, so after it a caller
// must not assume that the view exists.
bool GridViewBase::setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers,
                                GridEditor::ActivationPolicyFlag activationPolicy)
{
    if (!m_controller)
        return false;
    const GridRow target = getRow(rowIndex);
    // Read now: the submission below may change the model's rows, after which
    // the row made here answers as stale whatever row it was.
    const bool targetValid = target.isValid();
    // A view that must keep a focused row refuses an invalid target. Otherwise such a target is
    // let through and takes the focus off the rows.
    if (!targetValid && m_options && m_options->keepFocusedRow())
        return false;
    // Closing the editor or submitting may reorder the rows: the target is followed by its model row.
    const GridPersistentRow persistentTarget(target);
    const int oldRow = m_controller->focusedRowIndex();
    const int oldColumn = m_controller->focusedColumnIndex();
    const bool cellChanges = rowIndex != oldRow || columnIndex != oldColumn;
    const bool leavingNewRow = m_controller->isNewRowMode()
                               && (!target.isValid() || target.modelIndex(0) != m_controller->newRowModelIndex()
                                   || pressedOutsideNewRow(m_grid, m_layout));
    // Receivers of every step below may delete the view (with its grid) or replace its model.
    const QPointer<GridViewBase> self(this);
    // The value posted, or the model's own answer to the submission, may take
    // the target out of the rows shown (a filter no longer keeps it, the
    // model let it go): the row that takes its place, or the one before it
    // when it was the last, takes the focus instead.
    std::optional<GridPersistentRow> following;
    std::optional<GridPersistentRow> preceding;
    if (cellChanges && targetValid) {
        // Both neighbours are noted before anything changes. For row 4 these are rows 5 and 3; for
        // the last row the following one is empty, and the preceding one is used.
        following.emplace(getRow(rowIndex + 1));
        preceding.emplace(getRow(rowIndex - 1));
    }
    // Closing can be refused, for example when the value is not accepted, and then the focus stays
    // with the editor.
    if (cellChanges && isEditing() && !closeEditor())
        return false;
    if (!self || !m_controller)
        return false;
    if (leavingNewRow && !closeNewRowEditor())
        return false;
    if (!self || !m_controller)
        return false;
    if (cellChanges && !m_controller->isNewRowMode() && !leavingNewRow) {
        const Orvane::EditStrategy strategy = m_controller->editStrategy();
        // Under OnFieldChange a move to another cell submits; under OnRowChange only one to
        // another row does. Going from row 3, column 1 to row 3, column 2 therefore submits under
        // the first and not under the second. The new-item row is left out, as closeNewRowEditor()
        // deals with it.
        const bool submit = strategy == Orvane::OnFieldChange || (strategy == Orvane::OnRowChange && rowIndex != oldRow);
        if (submit && !m_controller->submitData()) {
            if (self)
                raiseError(GridBase::tr_compatible("Data Error"),
                           GridBase::tr_compatible("Can't submit row data to model."));
            return false;
        }
        if (!self || !m_controller)
            return false;
    }
    // Moving onto the focused cell with a selecting event (Ctrl+Space, a
    // Ctrl-click on it) toggles its selection, as a move onto another cell does.
    const bool toggle = !cellChanges && (activationPolicy & GridEditor::SelectCurrentEvent)
                        && (modifiers & Qt::ControlModifier) && targetValid && m_options
                        && m_options->selectionPolicy() != GridViewOptions::IgnoreSelection;
    {
        GridViewUpdateLocker lock(this);
        // Kept in members because applyFocusToSelection() reads them later, when the bracket
        // closes and applyChanges() runs. They are cleared right after it, so that a focus change
        // from elsewhere does not act on old modifiers.
        m_focusActivationPolicy = int(activationPolicy);
        m_focusModifiers = modifiers;
        // The record may have moved during the steps above, so its present row is asked for here
        // instead of using rowIndex.
        GridRow row = targetValid ? persistentTarget.row() : target;
        if (targetValid && !row.isValid() && following)
            row = following->row().isValid() ? following->row() : preceding->row();
        // A reset on submit leaves nothing to follow: the row now at the place chosen.
        if (targetValid && !row.isValid() && getRowCount() > 0)
            row = getRow(qBound(0, rowIndex, getRowCount() - 1));
        // When the focus really moves, applyChanges() updates the selection. The toggle is made
        // directly only when it does not move; doing both would switch the selection twice.
        if (m_controller->setFocusCell(row, columnIndex))
            m_states |= FocusChanged;
        else if (toggle)
            applyFocusToSelection(rowIndex, columnIndex);
    }
    if (!self)
        return false;
    m_focusModifiers = Qt::NoModifier;
    m_focusActivationPolicy = 0;
    m_editorStateChanged = false;
    // The editor opens after the bracket has closed, when the focus has been reported and the cell
    // has its place.
    if (m_controller && checkActivationEditorPolicy(activationPolicy))
        showEditor(activationPolicy);
    // Opening the editor can run receivers too, so the result tells whether the view outlived it.
    return self != nullptr;
}

bool GridViewBase::setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers,
                                      GridEditor::ActivationPolicyFlag activationPolicy)
{
    return setCellFocus(rowIndex, focusedColumnIndex(), modifiers, activationPolicy);
}

bool GridViewBase::setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers,
                                         GridEditor::ActivationPolicyFlag activationPolicy)
{
    return setCellFocus(focusedRowIndex(), columnIndex, modifiers, activationPolicy);
}

// Turns a focus move and its modifiers into a selection. A plain move selects the cell and makes
// it the anchor; Shift extends from the anchor, which stays put; Ctrl with a selecting event
// toggles the cell. After a plain click on row 2, Shift on row 5 asks for rows 2 to 5, and Shift
// on row 3 then asks for rows 2 to 3.
void GridViewBase::applyFocusToSelection(int rowIndex, int columnIndex)
{
    if (!m_controller || !m_options)
        return;
    const GridViewOptions::SelectionPolicy policy = m_options->selectionPolicy();
    const bool rows = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
    const GridRow row = getRow(rowIndex);
    bool wasSelected = false;
    if (row.isValid())
        wasSelected = rows ? m_controller->isRowSelected(row)
                           : m_controller->isCellSelected(GridCell(m_controller, rowIndex, columnIndex));
    if (wasSelected && m_keepSelection)
        return;
    Orvane::SelectionOperators op;
    Qt::KeyboardModifiers modifiers = m_focusModifiers;
    // Without multiple selection Shift has no range to extend, so it is ignored and the previous
    // selection is cleared.
    if (!m_options->isMultiSelect()) {
        modifiers &= ~Qt::ShiftModifier;
        op |= Orvane::Clear;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (!shift && !ctrl) {
        op |= Orvane::Clear | Orvane::Select;
        m_selectionAnchorRow = rowIndex;
        m_selectionAnchorColumn = columnIndex;
    }
    // A plain move onto something already selected changes the anchor but not the selection, so a
    // selected range stays intact when one of its cells takes the focus.
    if (wasSelected && !shift && !ctrl)
        return;
    if (ctrl) {
        if ((m_focusActivationPolicy & GridEditor::SelectCurrentEvent) && !shift) {
            // Remembers the direction for a later Ctrl+Shift. Ctrl-clicking a selected row 4
            // deselects it, and Ctrl+Shift on row 7 then deselects rows 4 to 7. A move without
            // Ctrl sets it back to selecting.
            m_extendSelects = !wasSelected;
            op |= m_extendSelects ? Orvane::Select : Orvane::Deselect;
            m_selectionAnchorRow = rowIndex;
            m_selectionAnchorColumn = columnIndex;
        }
    } else {
        m_extendSelects = true;
    }
    if (shift)
        op |= Orvane::Current | (m_extendSelects ? Orvane::Select : Orvane::Deselect);
    // With multiple selection, Ctrl without a selecting event leaves no operator: the focus moves
    // alone and the selection stays.
    if (!op)
        return;
    const int fromRow = m_selectionAnchorRow == -1 ? rowIndex : m_selectionAnchorRow;
    int fromColumn = m_selectionAnchorColumn == -1 ? columnIndex : m_selectionAnchorColumn;
    int toColumn = columnIndex;
    // Row policies stretch the range from the first to the last visible column, whichever column
    // has the focus.
    if (rows) {
        GridColumn *first = getFirstColumn();
        GridColumn *last = getLastColumn();
        if (first && last) {
            fromColumn = first->index();
            toColumn = last->index();
        }
    }
    selectRange(fromRow, rowIndex, fromColumn, toColumn, op);
}

void GridViewBase::showRowOnScreen(int oldRowIndex, int rowIndex)
{
    orv_showRowOnScreen(this, oldRowIndex, rowIndex);
}

void GridViewBase::scrollToRow(const GridRow &row, bool firstPosition)
{
    orv_scrollToRow(this, row, firstPosition);
}

void GridViewBase::selectAll()
{
    const QPointer<GridViewBase> self(this);
    // All rows are the model's, including those a fetch-on-demand model has not handed out yet.
    if (m_controller && (!m_controller->fetchAllRows() || !self))
        return;
    GridColumn *first = getFirstColumn();
    GridColumn *last = getLastColumn();
    if (!m_controller || !first || !last || getRowCount() == 0)
        return;
    // Select is passed without Clear, so the cells are added to what is selected already.
    selectRange(0, getRowCount() - 1, first->index(), last->index(), Orvane::Select);
    if (self)
        orv_repaintLayout(this);
}

void GridViewBase::deselectAll()
{
    if (!m_controller)
        return;
    const QPointer<GridViewBase> self(this);
    // No ranges are needed, since Clear alone empties the selection.
    m_controller->selectRanges({}, Orvane::Clear);
    if (self)
        orv_repaintLayout(this);
}

void GridViewBase::selectRange(int firstRowIndex, int lastRowIndex, int firstColumnIndex, int lastColumnIndex,
                               Orvane::SelectionOperators operators)
{
    if (!m_controller)
        return;
    // The rows may come in either order: 7 and 3 give the range from 3 to 7.
    const GridRow from = getRow(qMin(firstRowIndex, lastRowIndex));
    const GridRow to = getRow(qMax(firstRowIndex, lastRowIndex));
    GridColumnBase *first = getColumn(firstColumnIndex);
    GridColumnBase *last = getColumn(lastColumnIndex);
    // The columns are ordered by their place on screen, not by index, because a moved column can
    // have a higher index and still stand further left. The walk below goes only forward and would
    // miss last if the two were not swapped.
    if (first && last && orv_isColumnAfter(this, first, last))
        std::swap(first, last);
    QList<GridColumn *> columns;
    // If the first index names no data column, the list stays empty and selectColumnRange() works
    // with whole rows instead.
    for (GridColumn *column = qobject_cast<GridColumn *>(first); column;
         column = getNextColumn(column)) {
        if (column->isVisible() && hasVisibleParent(column))
            columns.append(column);
        if (column == last)
            break;
    }
    selectColumnRange(from, to, columns, operators);
}

void GridViewBase::selectRow(int rowIndex, Orvane::SelectionOperators operators)
{
    selectRowRange(rowIndex, rowIndex, operators);
}

// Selects whole rows across the visible columns. Without multiple selection the range shrinks to
// its first row.
void GridViewBase::selectRowRange(int first, int last, Orvane::SelectionOperators operators)
{
    GridColumn *firstColumn = getFirstColumn();
    GridColumn *lastColumn = getLastColumn();
    if (!firstColumn || !lastColumn || !m_options)
        return;
    selectRange(first, m_options->isMultiSelect() ? last : first, firstColumn->index(), lastColumn->index(),
                operators);
}

void GridViewBase::selectColumnRange(const GridRow &first, const GridRow &last, const QList<GridColumn *> &columns,
                                     Orvane::SelectionOperators operators)
{
    if (!m_controller)
        return;
    QList<GridCellSelectionRange> ranges;
    // A range is made per column, because columns that are neighbours on screen need not have
    // neighbouring indexes, and one range between the outer two could take in others.
    for (GridColumn *column : columns) {
        const int index = getColumnIndex(column);
        ranges.append(GridCellSelectionRange(m_controller, GridCell(first, index), GridCell(last, index)));
    }
    // Without columns a range with column -1 still carries the rows, so the operators reach the
    // controller.
    if (columns.isEmpty())
        ranges.append(GridCellSelectionRange(m_controller, GridCell(first, -1), GridCell(last, -1)));
    // A receiver of the selection change may delete the view.
    const QPointer<GridViewBase> self(this);
    m_controller->selectRanges(ranges, operators);
    if (self)
        orv_repaintRows(this);
}

// Errors.

void GridViewBase::raiseError(const QString &error, const QString &description)
{
    // Receivers see the error first, and one that marks it as handled keeps the message box from
    // appearing.
    ErrorEventArgs args(this, error, description);
    const QPointer<GridViewBase> self(this);
    Q_EMIT this->error(&args);
    // A receiver that deleted the grid leaves nothing to report over.
    if (!self || args.isHandled() || !m_grid)
        return;
    // On the heap: the grid, its parent, may be deleted while the box runs, and the box with it.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, args.error(), args.description(), QMessageBox::Ok, m_grid);
    box->exec();
    // If the grid took the box with it, the pointer is null by now and the delete does nothing.
    delete box.data();
}

// Panels and zoom.

void GridViewBase::zoomIn()
{
    // Steps by 0.25 and stops at 3.0, so 2.9 becomes 3.0 and not 3.15.
    if (m_options && m_options->zoomEnabled())
        m_options->setZoomFactor(qMin(3.0, m_options->zoomFactor() + 0.25));
}

void GridViewBase::zoomOut()
{
    // The lower limit equals one step, which keeps the factor above zero.
    if (m_options && m_options->zoomEnabled())
        m_options->setZoomFactor(qMax(0.25, m_options->zoomFactor() - 0.25));
}


bool GridViewBase::isFieldChooserVisible() const
{
    return orv_isFieldChooserVisible(this);
}

void GridViewBase::showFieldChooser()
{
    GridViewUpdateLocker lock(this);
    orv_setFieldChooserVisible(this, true);
}

void GridViewBase::hideFieldChooser()
{
    GridViewUpdateLocker lock(this);
    orv_setFieldChooserVisible(this, false);
}

// The update locker.

GridViewUpdateLocker::GridViewUpdateLocker(GridViewBase *view) : m_view(view)
{
    Q_ASSERT(view);
    m_view->beginUpdate();
}

// Closing the bracket can apply the gathered changes and run receivers right here, at the end of
// the locker's scope. Code that goes on using the view after the scope has to check that it still
// exists.
GridViewUpdateLocker::~GridViewUpdateLocker()
{
    if (m_view)
        m_view->endUpdate();
}

// Field chooser providers.

GridFieldChooserProvider::GridFieldChooserProvider(GridViewBase *view) : m_view(view) {}
GridFieldChooserProvider::~GridFieldChooserProvider() = default;

// The controller's callbacks.

GridViewInterfaceImpl::GridViewInterfaceImpl(GridViewBase *view) : m_view(view) {}
GridViewInterfaceImpl::~GridViewInterfaceImpl() = default;

void GridViewInterfaceImpl::controllerChanging()
{
    m_view->controllerChanging();
}

void GridViewInterfaceImpl::controllerChanged(GridModelController::Changes changes)
{
    m_view->controllerChanged(changes);
}

void GridViewInterfaceImpl::relationConnecting(RelationEventArgs *args)
{
    Q_EMIT m_view->relationConnecting(args);
}

// Both choices are bool variables, so the receiver writes its answer into the caller's flag and
// not into a copy. With no flag given, the answer goes to the dummy and is dropped.
void GridViewInterfaceImpl::groupExpanding(GridModelGroup *group, bool *allow)
{
    bool dummy = true;
    Q_EMIT m_view->groupExpanding(group, allow ? *allow : dummy);
}

void GridViewInterfaceImpl::groupExpanded(GridModelGroup *group)
{
    Q_EMIT m_view->groupExpanded(group);
}

void GridViewInterfaceImpl::groupCollapsing(GridModelGroup *group, bool *allow)
{
    bool dummy = true;
    Q_EMIT m_view->groupCollapsing(group, allow ? *allow : dummy);
}

void GridViewInterfaceImpl::groupCollapsed(GridModelGroup *group)
{
    Q_EMIT m_view->groupCollapsed(group);
}

// A view that is being destroyed drops its filter without telling anybody:
// a receiver could not act on it, and one deleting the grid would delete it twice.
void GridViewInterfaceImpl::filterActivated()
{
    if (!m_view->isDestroying())
        Q_EMIT m_view->filterActivated();
}

void GridViewInterfaceImpl::filterDeactivated()
{
    if (!m_view->isDestroying())
        Q_EMIT m_view->filterDeactivated();
}

void GridViewInterfaceImpl::selectionChanged(GridSelection *selection, GridSelection *oldSelection)
{
    Q_EMIT m_view->selectionChanged(selection, oldSelection);
}

// Takes a position in the view's column list, unlike the caption and text lookups below, which
// take a column number of the model.
GridModelDataBinding *GridViewInterfaceImpl::getDataBinding(int columnIndex) const
{
    return m_view->getDataBinding(m_view->getColumn(columnIndex));
}

int GridViewInterfaceImpl::firstColumnIndex() const
{
    GridColumn *first = m_view->getFirstColumn();
    return first ? m_view->getColumnIndex(first) : -1;
}

QString GridViewInterfaceImpl::getColumnCaption(int modelColumn) const
{
    GridColumnBase *column = m_view->getColumnByModelColumn(modelColumn);
    return column ? column->caption() : QString();
}

// Text comes from the column's editor repository when it has one, and otherwise from the plain
// string form of the value. A model column that the view does not show gives an empty text.
QString GridViewInterfaceImpl::getDisplayText(int modelColumn, const QVariant &value) const
{
    GridColumn *column = qobject_cast<GridColumn *>(m_view->getColumnByModelColumn(modelColumn));
    if (!column)
        return QString();
    if (GridEditorRepository *repository = column->editorRepository())
        return repository->valueToText(value);
    return value.toString();
}

// Any reset drops the edit in progress, in a bracket of its own that closes before the columns are
// touched. Only a full reset also forgets the focus and removes the columns.
void GridViewInterfaceImpl::modelReset(bool full)
{
    {
        GridViewUpdateLocker lock(m_view);
        m_view->cancelEditing();
    }
    if (!full)
        return;
    // Cleared so that the next focus is compared with no cell instead of one from the former
    // contents.
    m_view->m_focusedCell = GridCell();
    m_view->hideFilterPanel();
    GridViewUpdateLocker lock(m_view);
    while (m_view->getColumnCount() > 0)
        m_view->removeColumn(m_view->getColumnCount() - 1);
}

void GridViewInterfaceImpl::modelColumnsChanged()
{
    if (m_view->isDestroying())
        return;
    // With automatic creation on, only the missing columns are added, and a layout is requested
    // below in either case.
    if (m_view->options().autoCreateColumns())
        m_view->addColumns();
    if (m_view->isDestroying())
        return;
    GridViewUpdateLocker lock(m_view);
    m_view->addStates(GridViewBase::RequestUpdateLayout);
}

void GridViewInterfaceImpl::columnInserted(int modelColumn)
{
    // The column goes to the end of the view's list, wherever it was inserted in the model.
    m_view->addColumn(modelColumn, QString());
}

bool GridViewInterfaceImpl::columnRemoved(GridModelDataBinding *binding)
{
    GridColumnBase *column = m_view->getColumnByDataBinding(binding);
    // A binding without a column in the view also ends here, as the cast of null gives null.
    if (!qobject_cast<GridColumn *>(column))
        return false;
    return m_view->removeColumn(m_view->getColumnIndex(column));
}

void GridViewInterfaceImpl::headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                                              const QVariant &value)
{
    if (orientation != Qt::Horizontal)
        return;
    // Only horizontal headers name columns. The text goes straight into the column's data, without
    // a detour through a setter.
    if (GridColumn *column = qobject_cast<GridColumn *>(m_view->getColumnByDataBinding(binding)))
        column->orv_d().caption = value.toString();
}

int GridViewInterfaceImpl::keepGroupLevelExpanded() const
{
    // The controller is created before the options, so a callback may come while they are still
    // null.
    return m_view->m_options ? m_view->m_options->keepGroupLevelExpanded() : -1;
}

bool GridViewInterfaceImpl::isDestroying() const
{
    return m_view->isDestroying();
}

bool GridViewInterfaceImpl::isTreeMode() const
{
    // The mode follows from the type of the grid that owns the view and is not stored anywhere
    // here.
    return qobject_cast<TreeGrid *>(m_view->grid()) != nullptr;
}

bool GridViewInterfaceImpl::showWaitCursor() const
{
    return m_view->m_options ? m_view->m_options->showWaitCursor() : false;
}
