#ifndef GRIDVIEWBASE_H
#define GRIDVIEWBASE_H

#include "orvanegrid_global.h"
#include "gridcell.h"
#include "grideditor.h"
#include "gridmodelcontroller.h"
#include "gridrow.h"
#include "gridsummary.h"
#include "gridviewoptions.h"
#include "graphicprimitive.h"
#include "orvanegridviewsnamespace.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPen>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QAction;
class QMenu;
class QMimeData;
class QPrinter;
class QFocusEvent;
class QScrollBar;
QT_END_NAMESPACE

class CellClickEventArgs;
class ColumnClickEventArgs;
class ColumnFilterMenuArgs;
class ColumnGroupArgs;
class ColumnLinkEventArgs;
class ContextMenuEventArgs;
class DragArgs;
class DragDropArgs;
class EditorEventArgs;
class EditorLinkEventArgs;
class EditorValidationEventArgs;
class EditorValueToTextEventArgs;
class ErrorEventArgs;
class FilterDialog;
class GraphicPrimitive;
class GridBase;
class GridCellSelectionRange;
class GridColumn;
class GridColumnBase;
class GridEditorRepository;
class GridFieldChooserProvider;
class GridFilter;
class GridModelDataBinding;
class GridPersistentRow;
class GridSelection;
class GridSummaryCellPrimitive;
class GridViewInterfaceImpl;
class GridViewPrimitiveBase;
class IXmlStreamReader;
class IXmlStreamWriter;
struct GridLayoutColumnData;
struct GridLayoutData;
struct GridLayoutItemData;
struct GridLayoutSection;
class NewRowEventArgs;
class PreviewRowArgs;
class PreviewRowLinkEventArgs;
class RelationEventArgs;
class RowClickEventArgs;
class RowRemovingEventArgs;
class SummaryGroupTextEventArgs;
class SummaryTextEventArgs;
struct GridModelGroup;

// The base of every grid view. A view belongs to one grid widget, owns the
// model controller that turns the model into rows, its options, its layout
// primitive and its columns. Every change runs inside an update bracket and is
// collected as state flags, applied once when the outermost bracket closes.
class ORVANE_GRID_EXPORT GridViewBase : public QObject
{
    Q_OBJECT
public:
    enum GridViewState
    {
        NoChanges = 0,
        ColumnsChanged = 0x1,
        ControllerChanged = 0x2,
        RequestUpdateLayout = 0x4,
        GroupExpanded = 0x8,
        GroupCollapsed = 0x10,
        FocusChanged = 0x20,
        UpdateMetrics = 0x40,
        RESERVEDFLAG0 = 0x80,
        ViewDestroying = 0x100
    };
    Q_DECLARE_FLAGS(GridViewStates, GridViewState)

    // The commands of the view, one action each.
    enum ActionType
    {
        ExpandAllAction = 0,
        CollapseAllAction = 1,
        SortNoneAction = 2,
        SortAscendingAction = 3,
        SortDescendingAction = 4,
        HideColumnAction = 5,
        GroupByColumnAction = 6,
        GroupByBoxAction = 7,
        FieldChooserAction = 8,
        FooterAction = 9,
        GroupFootersAction = 10,
        AlignmentGroupAction = 11,
        AlignLeftAction = 12,
        AlignRightAction = 13,
        AlignCenterAction = 14,
        FilterAction = 15,
        FilterEditorAction = 16,
        FindAction = 17,
        FindNextAction = 18,
        FindPreviousAction = 19,
        ZoomInAction = 20,
        ZoomOutAction = 21,
        DeleteRowAction = 22,
        BestFitAction = 23,
        CopyAction = 24,
        PasteAction = 25
    };

    explicit GridViewBase(GridBase *grid);
    ~GridViewBase() override;

    GridBase *grid() const { return m_grid; }
    GridModelController *modelController() const { return m_controller; }
    GridViewOptions &options() const { return *m_options; }
    GridViewPrimitiveBase *layout() const { return m_layout; }
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model, const QModelIndex &rootIndex = QModelIndex());
    GridFilter *filter() const;
    GridSelection *selection() const;

    virtual void beginUpdate();
    virtual void endUpdate();
    bool isUpdating() const;
    void requestUpdateLayout(bool updateMetrics = false);
    void markColumnsChanged();
    bool isDestroying() const { return m_states.testFlag(ViewDestroying); }
    GridViewStates states() const { return m_states; }

    QScrollBar *horizontalScrollBar() const;
    QScrollBar *verticalScrollBar() const;

    // Rows.
    int getRowCount() const;
    GridRow getRow(int rowIndex) const;
    GridRow getRow(const QModelIndex &index) const;
    GridRow focusedRow() const;
    bool isRowShowing(const GridRow &row) const;
    bool isPreviewRowExpanded(const GridRow &row) const;
    void setPreviewRowExpanded(const GridRow &row, bool expanded = true);

    // Columns.
    GridColumnBase *addColumn(int modelColumn, const QString &caption = QString());
    GridColumnBase *addColumn(const QString &modelColumnName, const QString &caption = QString());
    virtual void addColumns();
    bool removeColumn(int index);
    void removeColumns();
    int getColumnCount() const { return int(m_columns.size()); }
    GridColumnBase *getColumn(int index) const;
    GridColumnBase *getColumnByCaption(const QString &caption) const;
    GridColumnBase *getColumnByModelColumnName(const QString &name) const;
    GridColumnBase *getColumnByDataBinding(const GridModelDataBinding *binding) const;
    GridColumnBase *getColumnByModelColumn(int modelColumn) const;
    GridModelDataBinding *getDataBinding(const GridColumnBase *column) const;
    Orvane::SortOrder getColumnSortOrder(const GridColumnBase *column) const;
    int getColumnSortIndex(const GridColumnBase *column) const;
    int columnGroupIndex(const GridColumnBase *column) const;
    GridColumnBase *groupColumnByIndex(int index) const;
    int groupColumnCount() const { return int(m_groups.size()); }
    const QList<GridColumnBase *> &groups() const { return m_groups; }
    const QList<GridColumnBase *> &columns() const { return m_columns; }
    bool isColumnVisible(const GridColumnBase *column) const;
    int actualWidth() const;
    GridColumnBase *getPrevious(const GridColumnBase *column) const;
    GridColumnBase *getNext(const GridColumnBase *column) const;

    void setColumnSortOrder(GridColumnBase *column, Orvane::SortOrder order, bool caseSensitive, bool localeAware);
    void setColumnGroupIndex(GridColumnBase *column, int groupIndex, bool caseSensitive, bool localeAware);
    void clearGrouping();
    void clearSorting();
    void textAlignmentChanged(GridColumnBase *column);

    virtual GridColumnBase *createColumn(int modelColumn, const QString &caption) = 0;
    virtual QFont getColumnFont(const GridColumnBase *column);
    virtual QPen getColumnPen(const GridColumnBase *column);
    virtual int getColumnHeight(const GridColumnBase *column) const;
    virtual GridColumn *getFirstColumn() const;
    virtual GridColumn *getLastColumn() const;
    virtual GridColumn *getNextColumn(const GridColumn *anchor) const;
    virtual GridColumn *getPrevColumn(const GridColumn *anchor) const;
    virtual bool hasVisibleParent(const GridColumnBase *column) const;
    virtual int getVisualIndex(const GridColumnBase *column) const;
    virtual void setVisualIndex(const GridColumnBase *column, int index);
    virtual int getColumnIndex(const GridColumnBase *column) const;
    virtual Orvane::ItemPosition getColumnFixedPosition(const GridColumnBase *column);
    virtual void setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position);
    virtual int getColumnRowIndex(const GridColumn *column) const;
    virtual void setColumnVisible(GridColumnBase *column, bool visible);
    virtual void columnCreated(GridColumnBase *column);
    virtual void columnDestroying(GridColumnBase *column);
    virtual void columnWidthChanged(GridColumnBase *column);
    virtual bool checkMove(const GridColumnBase *column) const;
    virtual bool checkRemove(const GridColumnBase *column) const;
    virtual bool checkGrouping(const GridColumnBase *column) const;
    virtual bool hasGroupingIndent(const GridColumnBase *column) const;
    virtual bool isHorizontalResizable(const GridColumnBase *column) const;
    virtual bool isVerticalResizable(const GridColumnBase *column) const;
    virtual GridColumnBase *getPreviousResizeColumn(const GridColumnBase *column) const;
    virtual GridColumnBase *getNextResizeColumn(const GridColumnBase *column) const;

    // Keyboard navigation.
    virtual void navigatePageUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigatePageDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigateTab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigateBacktab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void showColumnOnScreen(int oldColumnIndex, int columnIndex) = 0;

    // Focus and selection.
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    bool setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      GridEditor::ActivationPolicyFlag activationPolicy = GridEditor::NotActivate);
    bool setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                            GridEditor::ActivationPolicyFlag activationPolicy = GridEditor::NotActivate);
    bool setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                               GridEditor::ActivationPolicyFlag activationPolicy = GridEditor::NotActivate);
    void showRowOnScreen(int oldRowIndex, int rowIndex);
    // Scrolls the row to the top of the rows area, or to its bottom.
    void scrollToRow(const GridRow &row, bool firstPosition = true);
    void scrollToIndex(const QModelIndex &index, bool topPosition = true);
    void selectAll();
    void deselectAll();
    // Rows first, then columns: the cells of the visible columns from firstColumnIndex to
    // lastColumnIndex in visual order, on the rows between the two row indexes.
    void selectRange(int firstRowIndex, int lastRowIndex, int firstColumnIndex, int lastColumnIndex,
                     Orvane::SelectionOperators operators = Orvane::Select);
    void selectRow(int rowIndex, Orvane::SelectionOperators operators = Orvane::Select);
    void selectRowRange(int first, int last, Orvane::SelectionOperators operators = Orvane::Select);
    void selectColumnRange(const GridRow &first, const GridRow &last, const QList<GridColumn *> &columns,
                           Orvane::SelectionOperators operators);

    // Editing.
    bool isEditing() const { return m_activeEditor != nullptr; }
    bool isNewRowEditing() const;
    bool isModified() const;
    GridEditor *activeEditor() const { return m_activeEditor; }
    GraphicPrimitive *editingPrimitive() const { return m_editingCell; }
    // Whether the focused cell's editor may open the given way: the column's
    // editor repository must have it in its activation policy. While the find
    // panel is shown no editor opens, whatever the policy: Enter and typing go
    // to the search until the panel is hidden.
    bool checkActivationEditorPolicy(GridEditor::ActivationPolicyFlag activationPolicy) const;
    bool showEditor(GridEditor::ActivationPolicyFlag activationPolicy = GridEditor::NotActivate);
    void hideEditor();
    void hideNewRowEditor();
    // Escape on the new-item row: drops the new record and gives the focus
    // back to the cell the user came from.
    void cancelNewRowEditor();
    bool showNewRowEditor();
    bool closeNewRowEditor();
    bool validateEditor();
    void cancelEditing();
    bool closeEditor();
    bool postEditor();
    // Set when an editor opened or closed since the last mouse press on a cell.
    bool isEditorStartedMarker() const { return m_editorStateChanged; }
    void setEditorStartedMarker(bool started) { m_editorStateChanged = started; }
    // While set, a focus change onto a selected row or cell keeps the selection.
    void setKeepSelection(bool keep) { m_keepSelection = keep; }
    bool keepSelection() const { return m_keepSelection; }
    // The states that the update cycle is applying; 0 outside it.
    int applyingStates() const { return m_applyingStates; }
    void resetEditor(const GridColumn *column);

    // Panels and zoom.
    void showContextMenu(const QPoint &pos);
    // The summary-type menu of the summary cell at pos (viewport coordinates).
    void showSummaryContextMenu(const QPoint &pos);
    void zoomIn();
    void zoomOut();
    bool isFindPanelVisible() const;
    void showFindPanel(bool = false);
    void hideFindPanel(bool = false);
    void findNext();
    void findPrevious();
    // Searches the view's cells for the text (and with filter, keeps only the matching rows).
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive, bool filter = false);
    void findClear();
    bool isFieldChooserVisible() const;
    void showFieldChooser();
    void hideFieldChooser();
    void showFilterDialog(int = 0);
    void showFilterPanel();
    void hideFilterPanel();
    void showFilterEditor();
    bool isFilterPanelVisible() const;
    // The custom filter dialog kept between runs; null when there is none.
    FilterDialog *filterDialog() const;

    // Refreshes the theme-dependent icons of the view's actions.
    void setActionIcons();

    const QList<GridFieldChooserProvider *> &fieldChooserProviders() const { return m_providers; }

    // The layout document; options are GridBase::SaveOptions.
    bool saveToXML(IXmlStreamWriter *writer, int options);
    bool loadFromXML(IXmlStreamReader *reader);

    // The actions live from initialisation to finalisation; the application
    // may change their texts, icons, visibility and shortcuts.
    // While the grid has the keyboard focus the keys of its enabled actions
    // are the grid's (Ctrl+C copies its rows, F5 fits its columns), even where
    // a window action shares the key; an open editor keeps its own copy, paste
    // and delete keys. An application hands a key back to its own action by
    // clearing the grid action's shortcut, for instance
    // actions().value(CopyAction)->setShortcut(QKeySequence()), or by
    // disabling the grid action.
    QHash<ActionType, QAction *> &actions() { return m_actions; }

    // Row removal: true when every row asked for was removed and committed.
    bool removeRow(const GridRow &row);
    bool removeRows(const GridRow &row, int count);
    bool removeRowByIndex(int rowIndex);
    bool removeRowsByIndex(int rowIndex, int count);

public Q_SLOTS:
    void copy();
    void paste();
    // Prints the view, column parts side by side when it is wider than the page.
    // The printer stays the caller's: its resolution comes back as it was.
    void printAreaRequested(QPrinter *printer);
    void print(QPrinter *printer);
    void printPreview();
    // The custom filter dialog for the focused column.
    void executeFilterDialog();

public Q_SLOTS:
    // Fits every column; by default to its caption, the cells shown and its
    // footer summary, so that these read whole. A column's own
    // GridTableColumn::bestFit() fits its header only by default.
    void bestFit(Orvane::BestFitModeFlags mode = Orvane::FitToHeaderAndViewContent);
    void expandAll();
    void collapseAll();

Q_SIGNALS:
    void columnClicked(ColumnClickEventArgs *args);
    void rowClicked(RowClickEventArgs *args);
    void rowDblClicked(RowClickEventArgs *args);
    void cellClicked(CellClickEventArgs *args);
    void cellDblClicked(CellClickEventArgs *args);
    void summaryCalculated();
    void contextMenu(ContextMenuEventArgs *args);
    void error(ErrorEventArgs *args);
    void columnsUpdated();
    void columnMoved(const GridColumnBase *column, int fromVisualIndex);
    void columnVisibleChanged(GridColumnBase *column, bool visible);
    void groupExpanding(GridModelGroup *group, bool &allow);
    void groupExpanded(GridModelGroup *group);
    void groupCollapsing(GridModelGroup *group, bool &allow);
    void groupCollapsed(GridModelGroup *group);
    void rowRemoving(RowRemovingEventArgs *args);
    void filterActivated();
    void filterDeactivated();
    void columnFilterMenuUpdating(ColumnFilterMenuArgs *args);
    void columnFilterMenuUpdated(ColumnFilterMenuArgs *args);
    void focusRowChanged(int oldRowIndex, int rowIndex);
    void focusColumnChanged(int oldColumnIndex, int columnIndex);
    void editorRepositoryCreated(const GridColumn *column, GridEditorRepository *repository);
    void editorCreated(GridEditor *editor);
    void editorDestroying(GridEditor *editor);
    void editorModifying(GridEditor *editor);
    void editorEditModeChanged(GridEditor *editor);
    void editorUpdated(GridEditor *editor);
    void editorStarting(EditorEventArgs *args);
    void editorStarted(EditorEventArgs *args);
    void editorStoping(EditorEventArgs *args);
    void editorStoped(EditorEventArgs *args);
    void editorValidating(EditorValidationEventArgs *args);
    void editorPosting(EditorEventArgs *args);
    void editorPosted(EditorEventArgs *args);
    void editorValueToText(EditorValueToTextEventArgs *args);
    void relationConnecting(RelationEventArgs *args);
    void startDragDrop(DragArgs *args);
    void endDragDrop(DragArgs *args);
    void checkDragDrop(DragDropArgs *args);
    void dragDrop(DragDropArgs *args);
    void newRowEditorClicked(NewRowEventArgs *args);
    void startGrouping(ColumnGroupArgs *args);
    void groupingChanged();
    void sortingChanged();
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection);
    void zoomChanged(int value);
    void summaryFooterTextChanging(SummaryTextEventArgs *args);
    void summaryGroupTextChanging(SummaryGroupTextEventArgs *args);
    void previewLinkActivated(PreviewRowLinkEventArgs *args);
    void columnLinkActivated(ColumnLinkEventArgs *args);
    void editorLinkActivated(EditorLinkEventArgs *args);
    void previewRowChanged(PreviewRowArgs *args);

protected:
    // Read while a document is applied, to notice columns that came or went meanwhile.
    const quint64 &columnsGeneration() const { return m_columnsGeneration; }
    static void destroyView(GridViewBase *view);
    virtual void initialize();
    virtual void finalize();
    virtual void updateControllerModel();
    virtual void raiseError(const QString &error, const QString &description);
    virtual void updateOptions(GridViewOptionsAbstract::Changes changes);
    virtual GridViewPrimitiveBase *createLayout();
    virtual void focusInEvent(QFocusEvent *event);
    virtual void focusOutEvent(QFocusEvent *event);
    virtual void editorRepositoryChanged(GridEditorRepository *repository);
    GridEditorRepository *createEditorRepository(const GridColumn *column);

    void applyChanges(GridModelController::Changes controllerChanges, GridViewStates viewStates);
    void controllerChanging();
    void controllerChanged(GridModelController::Changes changes);
    void changeGrouping(GridColumnBase *column, int groupIndex, bool caseSensitive, bool localeAware);
    void doNavigatePrevRow(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigateNextRow(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigatePrevColumn(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigateNextColumn(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void setColumnSortIndex(const GridColumnBase *column, int index);
    void selectCurrentRanges(const QList<GridCellSelectionRange> &ranges,
                             const QFlags<Orvane::SelectionOperator> &operation);
    void setStates(GridViewStates states) { m_states = states; }
    void addStates(GridViewStates states) { m_states |= states; }
    QList<GridFieldChooserProvider *> &providers() { return m_providers; }

    void createActions();
    void removeActions();
    // The caller owns the menu.
    QMenu *createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &summaryActions) const;
    // Gives the keyboard focus to the primitive of the focused cell.
    void updateFocusedGP();
    // False, with the texts not added, when a receiver of the editors' text
    // signal changed the model's rows, columns or layout or deleted the view.
    bool addTextToMimeData(QMimeData *mimeData, const QList<QModelIndex> &indexes);
    bool removeModelIndexes(const QList<QModelIndex> &indexes);
    bool removeModelRows(const QModelIndex &parent, QList<int> &modelRows);
    bool removeSelectedRows();

    // The layout document. Reading parses into GridLayoutData without touching the
    // view; applyLayout then changes the view from a document known to be whole.
    virtual bool saveLayoutToXML(IXmlStreamWriter *writer, int options);
    bool saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer) const;
    virtual bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer);
    bool saveMiscToXML(IXmlStreamWriter *writer, int options);
    virtual bool loadLayoutFromXML(IXmlStreamReader *reader, GridLayoutData *data);
    bool loadColumnBaseLayout(GridLayoutItemData *item, IXmlStreamReader *reader) const;
    virtual bool loadTableColumnLayout(GridLayoutColumnData *column, IXmlStreamReader *reader);
    bool loadMiscFromXML(IXmlStreamReader *reader, GridLayoutData *data);
    virtual bool applyLayout(const GridLayoutData &data);
    void applyColumnBaseLayout(GridColumnBase *column, const GridLayoutItemData &item);
    static bool applySection(GridModelController *controller, const GridLayoutSection &section);

private Q_SLOTS:
    void slot_removeRow();
    void sortNone();
    void sortAscending();
    void sortDescending();
    void hideColumn();
    void groupByColumn();
    void alignLeftAct();
    void alignRightAct();
    void alignCenterAct();
    void groupByBox();
    void showHideFooter();
    void showHideGroupFooters();

private:
    void setContext(const QPoint &pos);
    void clearContext();
    void setContextAlignment(Qt::Alignment horizontal);
    void setContextSortOrder(Orvane::SortOrder order);
    void summaryNone(GridSummaryCellPrimitive *cell);
    void summarySum(GridSummaryCellPrimitive *cell);
    void summaryMin(GridSummaryCellPrimitive *cell);
    void summaryMax(GridSummaryCellPrimitive *cell);
    void summaryCount(GridSummaryCellPrimitive *cell);
    void summaryAvg(GridSummaryCellPrimitive *cell);
    void destroyFilterDialog();
    bool closeEditorForColumn(const GridColumnBase *column);
    bool showEditorInternal(GridEditor::ActivationPolicyFlag activationPolicy);
    // Posts and ends the edit of a record that no row shows any more; false when the edit is not such.
    bool endEditOfHiddenRecord();
    // The new-item row from newRowEditorClicked on: added, shown and focused with the activation policy given.
    bool startNewRow(GridEditor::ActivationPolicyFlag activationPolicy);
    // While a new-item row is open: posts the open editor, submits the row when it holds values and starts the
    // next one, or, untouched, keeps it with the focus at its first column to fill. False when the post was
    // refused or the submit failed.
    bool enterNextNewRecord(GridEditor::ActivationPolicyFlag activationPolicy);
    // The first visible column whose cell of row the user can fill; the first visible column when none can.
    GridColumn *firstColumnToFill(const GridRow &row);
    // Columns whose repository was chosen while the model had no rows choose again once it has some;
    // false when a receiver deleted the view.
    bool chooseEditorsFromFirstRow();
    // Makes a column's repository by its editor type and values and announces it; kind receives the
    // kind it was made as.
    GridEditorRepository *createEditorRepository(const GridColumn *column, GridEditor::Type *kind);
    void applyFocusToSelection(int rowIndex, int columnIndex);

    QList<GridColumnBase *> m_columns;
    // Moves on whenever a column joins or leaves m_columns.
    quint64 m_columnsGeneration = 0;
    QList<GridColumnBase *> m_groups;
    GridViewStates m_states;
    int m_applyingStates;
    GridCell m_focusedCell;
    QList<GridFieldChooserProvider *> m_providers;
    GridPersistentRow *m_editingRow;
    GridEditor *m_activeEditor;
    GraphicPrimitivePointer<GraphicPrimitive> m_editingCell;
    bool m_editorStateChanged;
    bool m_newRowModified;
    // The cell the user left for the new-item row; Escape returns there.
    GridPersistentRow *m_newRowReturnRow = nullptr;
    int m_newRowReturnColumn = -1;
    GridViewOptions *m_options;
    GridViewPrimitiveBase *m_layout;
    GridBase *m_grid;
    GridModelController *m_controller;
    QWidget *m_filterPanelWidget;
    int m_focusActivationPolicy;
    // A layout load postpones the pass over the rows' cells to the next geometry query or event.
    bool m_deferRowsLayout = false;
    Qt::KeyboardModifiers m_focusModifiers;
    bool m_keepSelection;
    int m_selectionAnchorColumn;
    bool m_extendSelects;
    const GridColumnBase *m_editingColumn;
    int m_selectionAnchorRow;
    // The actions and what the last context menu was opened on: the header
    // column, the column for alignment and the row.
    QHash<ActionType, QAction *> m_actions;
    QPointer<GridColumnBase> m_contextColumn;
    QPointer<GridColumnBase> m_contextAlignColumn;
    QPersistentModelIndex m_contextRow;
    bool m_hasContext = false;
    QPointer<FilterDialog> m_filterDialog;
    bool m_filterDialogRunning = false;

    friend class GridBase;
    friend class GridCellDragObject;
    friend class GridColumnBase;
    friend class GridColumn;
    friend class GridEditorRepository;
    friend class GridViewInterfaceImpl;
    friend class GridViewOptions;
    friend class GridViewPrimitiveBase;
    Q_DISABLE_COPY(GridViewBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridViewBase::GridViewStates)

// The scope-guard form of the update bracket; the end also runs when an
// exception leaves the scope.
class ORVANE_GRID_EXPORT GridViewUpdateLocker
{
public:
    explicit GridViewUpdateLocker(GridViewBase *view);
    ~GridViewUpdateLocker();

private:
    // A receiver of a signal inside the bracket may delete the view.
    QPointer<GridViewBase> m_view;
    Q_DISABLE_COPY(GridViewUpdateLocker)
};

// The abstract source of one list of the field chooser.
class ORVANE_GRID_EXPORT GridFieldChooserProvider
{
public:
    explicit GridFieldChooserProvider(GridViewBase *view);
    virtual ~GridFieldChooserProvider();
    GridViewBase *view() const { return m_view; }
    virtual QString caption() const = 0;
    virtual QString emptyText() const = 0;
    virtual QList<GridColumnBase *> items() const = 0;

private:
    GridViewBase *m_view;
};

#endif // GRIDVIEWBASE_H
