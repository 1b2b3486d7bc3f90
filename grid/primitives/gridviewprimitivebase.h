#ifndef GRIDVIEWPRIMITIVEBASE_H
#define GRIDVIEWPRIMITIVEBASE_H

#include "gridrow.h"
#include "gridviewlayoutprimitive.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtGui/QCursor>

#include <memory>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class GridCellButton;
class GridColumn;
class GridColumnBase;
class GridColumnHeaderLayout;
class GridDragDropObject;
class GridFieldChooserPrimitive;
class GridPersistentRow;
class GridRowsLayoutEngine;
class GridRowsPrimitiveAbstract;
class GridViewBase;

// Whether a point lies in the 50-pixel zone inside an edge of rect along a direction (1: x, 2: y); the
// distance from that edge and whether it is the leading one are returned.
ORVANE_GRID_EXPORT bool orv_edgeZone(int direction, const QRect &rect, const QPoint &point, int *distance,
                                     bool *backward);

// Sizes of a view that depend on its zoom factor and line style.
struct ORVANE_GRID_EXPORT GridZoomMetrics
{
    double zoomFactor = 1.0;
    QSize cellSize;
    QSize footerSummaryItemSize;
    QSize groupSummaryItemSize;
    QSize checkBoxSize;
    QSize radioButtonSize;
    int verticalLineWidth = 0;
    int horizontalLineWidth = 0;
    bool lines2D = false;
};

// The view-wide state shared by panels, rows and cells: the column header
// layout, zoom metrics, row heights, offsets and per-row states, scrolling,
// keyboard and wheel handling.
class ORVANE_GRID_EXPORT GridViewPrimitiveBase : public GridViewLayoutPrimitive
{
    Q_OBJECT
public:
    // Per-row state roles.
    enum RowStateRole
    {
        PreviewExpandedRole = 1,
        RowSizeRole = 2
    };

    explicit GridViewPrimitiveBase(GraphicControl *control);
    ~GridViewPrimitiveBase() override;

    GridViewBase *view() const { return m_view; }
    // The find panel and the filter panel while the view has them (the views
    // make them on first use and drop them again).
    GraphicPrimitive *findPanel() const;
    GraphicPrimitive *groupPanel() const { return m_groupPanel; }
    // The group panel's field chooser; null without a group panel.
    GridFieldChooserPrimitive *fieldChooser() const;
    GraphicPrimitive *filterPanel() const;
    GraphicPrimitive *footerSummary() const { return m_footerSummary; }
    GridRowsPrimitiveAbstract *rowsPrimitive() const { return m_rowsPrimitive; }
    GridRowsLayoutEngine *rowsLayoutEngine() const;
    GridColumnHeaderLayout *columnHeaderLayout() const { return m_columnHeaderLayout; }
    const GridZoomMetrics &metrics() const { return m_metrics; }
    int cellRowCount() const { return m_cellRowCount; }

    void deleteFilterPopups();
    // Puts the condition of a column's filter popup in place of that column's
    // condition in the view's filter, keeping every other condition; through a
    // switched-off filter, the popup's condition alone. False when the filter
    // is then empty.
    bool applyColumnFilterPopup(GridColumn *column);
    // The same for every column with a filter popup; false when the filter is then empty.
    bool applyColumnFilterPopups();
    // The click sequence in progress on a cell; takes ownership and deletes the previous one.
    class CellMouseClickHandler *clickHandler() const { return m_clickHandler; }
    void setClickHandler(class CellMouseClickHandler *handler);
    void updateZoomMetrics();
    // Sizes a cell button for the grid's style, font and zoom.
    void measureCellButton(GridCellButton *cellButton) const;
    void showZoomIndicator();

    // View operations.
    void paintHeaderBackground(QPainter &painter, const QRect &rect) override;
    virtual void initialize(GridViewBase *view);
    virtual void columnAdded(GridColumnBase *column);
    virtual void columnRemoved(GridColumnBase *column);
    virtual void updateColumnCaption(GridColumnBase *column) = 0;
    virtual void updateColumnEditor(GridColumnBase *column, bool create) = 0;
    virtual int columnVisualIndex(GridColumnBase *column) const;
    virtual void setColumnVisualIndex(GridColumnBase *column, int index);
    virtual int headerContentWidth() const = 0;
    virtual int headerContentHeight() const = 0;
    virtual int rowHeaderWidth() const = 0;
    virtual int fixedLeftWidth() const = 0;
    virtual int fixedRightWidth() const = 0;
    virtual bool isColumnAfter(GridColumnBase *a, GridColumnBase *b) const = 0;
    virtual void calculateRowHeights(const GridRow &row, quint16 *heights) = 0;
    // The number of cell rows of one record that the row-height cache keeps.
    virtual int recordCellRowCount() const = 0;
    virtual int rowHeight(const GridRow &row, bool withGroupFooters);
    virtual int summaryRowHeight(const GridRow &row) = 0;
    virtual int newRowHeight() = 0;
    virtual void setColumnsClipRect(const QRect &rect);
    virtual QRect columnsScreenRect() const;
    virtual QRect rowsScreenRect() const;
    virtual QSize columnHeaderSizeHint(GridColumnBase *column, int flags);
    // Forgets the measured header sizes: the grid's font, palette, style or zoom changed.
    void clearHeaderSizeCache();
    virtual int rowBlock(int row, int *count = nullptr) const;
    virtual bool isAlternateRow(const GridRow &row) const;
    virtual GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) = 0;
    virtual bool columnsScrollRange(int *min, int *max, int *page, int *step) = 0;
    virtual bool rowsScrollRange(int *min, int *max, int *page, int *step);
    virtual int firstVisibleRow(int *remainder);
    // The drag of a column header, a group tab or a chooser item; none by default.
    virtual GridDragDropObject *createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                                       GraphicPrimitive *header);
    // The drag of selected cells, or of data entering from outside (no cell); none by default.
    virtual GridDragDropObject *createCellDragObject(const QPoint &point);

    // Row metrics and scrolling.
    bool isPixelScroll() const;
    void resetRowHeights();
    int rowCellHeightSum(const GridRow &row);
    const quint16 *rowHeightsOf(int rowIndex) const;
    int rowLayoutIndex(int index) const;
    QVariant rowState(const GridRow &row, int role) const;
    void setRowState(const GridRow &row, int role, const QVariant &value);
    bool isPreviewExpanded(const GridRow &row) const;
    void setPreviewExpanded(const GridRow &row, bool expanded);
    // Keeps a row size set by the user, never below the row's natural extent (table views).
    void storeRowSize(const GridRow &row, int size);
    void cleanupRowStates(bool reset);
    int rowStateCount() const { return int(m_rowStates.size()); }
    int rowSizingGripExtent() const;
    int rowIndent(const GridRow &row) const;
    QSize rowsAreaSize() const;
    QRect rowsViewRect() const;
    QRect columnsViewRect() const;
    int computeRowOffsets();
    int blockHeight(int start, int count);
    int findPageRow(int row, bool up, int *remaining = nullptr);
    bool rowStep(int row, bool up, int *next, int *height, int *count);
    void updateRowsLayout(bool force);
    // Asks a fetch-on-demand model for its next rows once control is back in the event loop.
    void postFetchMoreRows();
    // While deferred, a full rows pass is only marked pending and posted once; the rows engine getter, the
    // viewport's events and hit tests run a pending pass first, also while deferred. The layout's own code
    // inside the deferring relayout reaches the engine through rowsPrimitive() instead.
    void setRowsLayoutDeferred(bool deferred) { m_rowsLayoutDeferred = deferred; }
    bool isRowsLayoutPending() const { return m_rowsLayoutPending; }
    void ensureRowsLayout();
    // A change of the model's rows lays the view out once control is back in the event loop, or as soon as
    // anything reads the layout (the same force points as a postponed rows pass): with whole, the whole
    // layout (header, footer, scroll bars, rows), else the rows pass; with items, the row items are filled
    // afresh and with heights, the row heights measured afresh first.
    void postLayout(bool whole, bool items, bool heights);
    bool isLayoutPending() const { return m_layoutPending; }
    // Hands the scroll bars the ranges that a deferring relayout held back.
    void releaseScrollBars();
    // The focused cell's primitive is taken from the rows: set once the postponed pass has run.
    void setFocusAfterRowsLayout() { m_focusAfterRowsLayout = true; }
    // Full rows passes run so far.
    int rowsLayoutPassCount() const { return m_rowsLayoutPasses; }
    void scrollRows();
    // Starts the edge scrolling of a drag when the point (global) lies near an edge of the rows area.
    void checkAutoScroll(const QPoint &globalPoint);
    bool isAutoScrollActive() const { return m_autoScrollActive; }
    QTimer *autoScrollTimer() const { return m_autoScrollTimer; }
    // One edge-scrolling step at a global point: how far the columns and the rows move (0: not at all).
    void autoScrollSteps(const QPoint &globalPoint, int *columnsStep, int *rowsStep) const;
    int rowsScrollPosition() const;
    int columnsScrollPosition() const;

    // Primitive side.
    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void wheelEvent(const QPoint &point, QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *e) override;
    void updateScrollBars() override;
    void scrollXEvent(int value) override;
    void scrollYEvent(int value) override;
    // The scroll offsets of this primitive are the grid's scroll bar values: a bar moves them, and moving them
    // moves the bar.
    void setViewScroll(Qt::Orientation orientation, int value);
    void syncScrollBar(Qt::Orientation orientation, int value);

public Q_SLOTS:
    void updateRowsScrollTimeout();
    void autoScrollToCursorTimeout();
    void fieldChooserButtonClicked();
    void filterButtonClicked();
    void findButtonClicked();

protected:
    void baseBorderStep();
    // Places the footer's cells under the columns as this pass placed them.
    void placeFooterCells();
    void postRowsLayoutPass();
    int pinnedBeginCount() const;
    int pinnedEndCount() const;
    int gridRowCount() const;

    GridViewBase *m_view = nullptr;
    GraphicPrimitive *m_groupPanel = nullptr;
    GridRowsPrimitiveAbstract *m_rowsPrimitive = nullptr;
    GraphicPrimitive *m_footerSummary = nullptr;
    GridColumnHeaderLayout *m_columnHeaderLayout = nullptr;
    QTimer *m_rowsScrollTimer;
    QTimer *m_autoScrollTimer;
    bool m_autoScrollActive = false;
    struct HeaderSizeCache;
    std::unique_ptr<HeaderSizeCache> m_headerSizes;
    struct ScrollBarRange
    {
        int min = 0;
        int max = 0;
        int page = 0;
        int step = 24;
    };
    ScrollBarRange m_heldColumnsBar;
    ScrollBarRange m_heldRowsBar;
    bool m_scrollBarsHeld = false;
    bool m_rowsLayoutDeferred = false;
    bool m_rowsLayoutPending = false;
    bool m_rowsLayoutPosted = false;
    bool m_layoutPending = false;
    bool m_rowHeightsPending = false;
    bool m_rowItemsPending = false;
    bool m_layingOut = false;
    bool m_fetchPosted = false;
    bool m_focusAfterRowsLayout = false;
    int m_rowsLayoutPasses = 0;
    int m_rowsExtent = -1;
    int m_cellRowCount = 0;
    QList<quint16> m_rowHeights;
    QList<int> m_rowOffsets;
    // Keyed by a persistent index, so that a state follows its row through model changes.
    QHash<QPersistentModelIndex, GridPersistentRow *> m_rowStates;
    GridZoomMetrics m_metrics;
    class CellMouseClickHandler *m_clickHandler = nullptr;
};

#endif // GRIDVIEWPRIMITIVEBASE_H
