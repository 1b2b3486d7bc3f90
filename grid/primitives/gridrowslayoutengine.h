#ifndef GRIDROWSLAYOUTENGINE_H
#define GRIDROWSLAYOUTENGINE_H

#include "gridrow.h"
#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRect>

QT_BEGIN_NAMESPACE
class QPainter;
class QTimer;
QT_END_NAMESPACE

class GraphicPrimitive;
class GridColumnBase;
class GridEditorStyleOption;
class GridModelDataBinding;
class GridRowsLayoutEngine;
class GridRowsPrimitiveAbstract;
class GridSummaryLayoutEngine;
class GridViewBase;
class GridViewPrimitiveBase;
class ScrollableGraphicPrimitive;

// A reusable bundle of primitives that shows one grid row: row header, data
// row, group row and group-summary row. Kinds: 0 none, 1 new row, 2 pinned
// data row, 3 scrolling data row, 4 group row, 5 group footer.
class ORVANE_GRID_EXPORT GridRowLayoutItem
{
public:
    enum Kind
    {
        NoneKind = 0,
        NewRowKind = 1,
        PinnedRowKind = 2,
        DataRowKind = 3,
        GroupRowKind = 4,
        SummaryRowKind = 5
    };

    explicit GridRowLayoutItem(GridRowsLayoutEngine *engine);
    virtual ~GridRowLayoutItem();
    GridRowLayoutItem(const GridRowLayoutItem &) = delete;
    GridRowLayoutItem &operator=(const GridRowLayoutItem &) = delete;

    virtual bool isIndented() const;
    virtual void createPrimitives();
    virtual void updateSummaryHost();
    virtual void addColumn(GridColumnBase *column) = 0;
    virtual void removeColumn(GridColumnBase *column) = 0;
    virtual void showDataRow(bool show);
    virtual void showGroupRow(bool show);
    virtual void showSummaryRow(bool show);
    virtual void createDataRow() = 0;
    virtual void createGroupRow() = 0;
    virtual void createSummaryRow() = 0;
    // The row header primitive (a child of the rows primitive), or none.
    virtual GraphicPrimitive *createRowHeader() { return nullptr; }
    virtual bool rowHeaderHasContent() const { return false; }
    // The engine of the item's group summary cells, or none.
    virtual GridSummaryLayoutEngine *summaryLayoutEngine() const { return nullptr; }

    GridRowsLayoutEngine *engine() const { return m_engine; }
    GridViewBase *view() const { return m_view; }
    GridViewPrimitiveBase *viewLayout() const;
    int kind() const { return m_kind; }
    int rowIndex() const { return m_rowIndex; }
    const GridRow &row() const { return m_row; }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    const QRect &indentRect() const { return m_indentRect; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    GridRowLayoutItem *next() const { return m_next; }
    GraphicPrimitive *rowHeader() const { return m_rowHeader; }
    GraphicPrimitive *dataRow() const { return m_dataRow; }
    GraphicPrimitive *groupRow() const { return m_groupRow; }
    GraphicPrimitive *summaryRow() const { return m_summaryRow; }

    void setRow(int rowIndex, int kind);
    void reset();
    void updateGeometry();
    virtual void refresh();
    void updatePrimitives();
    void applyMasked(GraphicPrimitive *primitive);
    virtual GraphicPrimitive *cellPrimitive(int column) const;
    void toggleGroupExpanded();
    bool hasCells() const { return m_kind >= 1 && m_kind <= 3; }
    bool isGroupRowItem() const { return m_kind == GroupRowKind; }
    bool isFresh() const { return m_fresh; }
    bool isOfficeRowStyle() const;
    bool isFocusedRow() const;
    bool isRowSelected() const;
    bool isCellSelected(int column) const;
    void initCellStyleOption(GridEditorStyleOption *option, GridModelDataBinding *binding, int column,
                             bool mouseOver, bool enabled, const QRect &rect, int alignment) const;

protected:
    // Centres the group row's 15-pixel branch button in the caption line, after the indent.
    void placeBranchButton(GraphicPrimitive *button) const;

    GridRowsLayoutEngine *m_engine;
    GridViewBase *m_view;
    int m_kind = 0;
    int m_rowIndex = -1;
    GridRow m_row;
    QRect m_rect;
    bool m_placed = false;
    bool m_fresh = true;
    double m_opacity = 1.0;
    GridRowLayoutItem *m_next = nullptr;
    QRect m_indentRect;
    GraphicPrimitive *m_rowHeader = nullptr;
    GraphicPrimitive *m_dataRow = nullptr;
    GraphicPrimitive *m_groupRow = nullptr;
    GraphicPrimitive *m_summaryRow = nullptr;
    mutable quint64 m_selectedPass = 0;
    mutable quint64 m_selectedStamp = 0;
    mutable bool m_selected = false;

    friend class GridRowsLayoutEngine;
};

// Decides on every layout pass which rows are visible and where, and gives
// each a pooled item; items that keep showing their row are kept as they are.
class ORVANE_GRID_EXPORT GridRowsLayoutEngine : public QObject
{
    Q_OBJECT
public:
    GridRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows);
    ~GridRowsLayoutEngine() override;

    virtual GridRowLayoutItem *beginLayout(int width, int length, int scrollOffset, bool relayout);
    virtual void endLayout();
    virtual bool isRowFullyVisible(int rowIndex) const;
    virtual void resetEditor(GridColumnBase *column) = 0;
    virtual void updateCellButtons(GridColumnBase *column) = 0;
    virtual GridRowLayoutItem *createItem() = 0;
    virtual bool placeRow(const GridRow &row, bool summary, int place, QRect *rect) = 0;

    GridViewBase *view() const { return m_view; }
    GridViewPrimitiveBase *viewLayout() const;
    // The rows primitive (the engine's own private one when it was given none).
    ScrollableGraphicPrimitive *rowsPrimitive() const { return m_rows; }
    GridRowsPrimitiveAbstract *tableRowsPrimitive() const { return m_tableRows; }

    bool addRow(const GridRow &row);
    bool addPinnedRow(const GridRow &row, bool atTop);
    void createNewRowItem();
    void resetItems();
    GridRowLayoutItem *focusedRowItem() const;
    int firstScrollingRowIndex() const;
    GridRowLayoutItem *findItem(int rowIndex, bool summary) const;
    GridRowLayoutItem *item(int i) const { return m_items.value(i, nullptr); }
    int itemCount() const { return int(m_items.size()); }
    GridRowLayoutItem *newRowItem() const { return m_newRowItem; }
    GridRowLayoutItem *firstScrollingItem() const { return m_firstScrollingItem; }
    int usedEntryCount() const { return m_usedEntries; }
    void addColumn(GridColumnBase *column);
    void removeColumn(GridColumnBase *column);
    void updateFocus();
    bool isFastScrollEffect() const;
    bool isPrivateRows() const { return m_privateRows; }
    void setClipRect(const QRect &rect) { m_clipRect = rect; }
    const QRect &clipRect() const { return m_clipRect; }
    void setRowsPrimitiveSize(int width, int height);
    void printRows(QPainter *painter, int *extent);
    void ensureItems(int length);
    void clearItems();
    int focusedRowIndex() const { return m_focusedRowIndex; }
    bool isRelayout() const { return m_relayout; }

public Q_SLOTS:
    void updateNewRowOpacity();

protected:
    struct RowEntry
    {
        QRect rect;
        int kind = 0;
        GridRow row;
        bool focused = false;
        GridRowLayoutItem *item = nullptr;
    };

    bool addEntry(const GridRow &row, bool summary, int place);
    void pulseStep();
    // The three placement cursors of a pass that stacks rows along the view's orientation: the scrolling
    // rows after the fixed top area, the top area after a new-item row at the top, the bottom area.
    void startCursors(int width, int scrollOffset);
    // Every pooled item, then the new-row item.
    template <typename Function>
    void forEachItem(Function function) const
    {
        for (GridRowLayoutItem *item : m_items)
            function(item);
        function(m_newRowItem);
    }

    GridViewBase *m_view;
    ScrollableGraphicPrimitive *m_rows;
    GridRowsPrimitiveAbstract *m_tableRows;
    GridRowLayoutItem *m_newRowItem = nullptr;
    GridRowLayoutItem *m_pulseItem = nullptr;
    GridRowLayoutItem *m_focusedItem = nullptr;
    GridRowLayoutItem *m_firstScrollingItem = nullptr;
    GridRowLayoutItem *m_lastScrollingItem = nullptr;
    QRect m_clipRect;
    QList<GridRowLayoutItem *> m_items;
    QList<RowEntry> m_entries;
    int m_usedEntries = 0;
    int m_width = 0;
    int m_remaining = 0;
    int m_scrollOffset = 0;
    bool m_relayout = false;
    QTimer *m_pulseTimer;
    int m_focusedRowIndex = -1;
    double m_savedOpacity = 1.0;
    bool m_pulseFalling = false;
    QRect m_scrollCursor;
    QRect m_topCursor;
    QRect m_bottomCursor;
    bool m_privateRows = false;
    friend class GridTableViewSelectionObject;
    friend class GridCellDragObject;
};

#endif // GRIDROWSLAYOUTENGINE_H
