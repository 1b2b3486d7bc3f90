/*
 * Declares the scrolling rows area of a grid view and the helpers that fill it. A rows primitive
 * holds a layout engine, and the engine works with row layout items, each of which makes and
 * arranges the primitives of one row. The abstract class keeps what the kinds of view share: the
 * view, the engine, the new-item row, the splitters and the two fixed extents. The table classes
 * supply the concrete engine and item.
 */
#ifndef GRIDROWSPRIMITIVE_H
#define GRIDROWSPRIMITIVE_H

#include "gridrowslayoutengine.h"
#include "scrollablegraphicprimitive.h"

// Forward declarations are enough here because the header only holds and returns pointers to these
// types; code that calls into them needs their own headers.
class GridNewRowPrimitive;
class GridRowSplitterPrimitive;
class GridViewBase;

// The scrollable area in which a view's rows are shown, with a fixed area at
// each end (new-item row, pinned rows) that does not scroll.
class ORVANE_GRID_EXPORT GridRowsPrimitiveAbstract : public ScrollableGraphicPrimitive
{
public:
    GridRowsPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent);
    ~GridRowsPrimitiveAbstract() override;

    GridViewBase *view() const { return m_view; }
    GridRowsLayoutEngine *layoutEngine() const { return m_engine; }
    GridNewRowPrimitive *newRowPrimitive() const { return m_newRow; }
    GridRowSplitterPrimitive *newRowSplitter() const { return m_newRowSplitter; }
    GridRowSplitterPrimitive *topSplitter() const { return m_topSplitter; }
    GridRowSplitterPrimitive *bottomSplitter() const { return m_bottomSplitter; }
    int fixedTopExtent() const { return m_fixedTop; }
    int fixedBottomExtent() const { return m_fixedBottom; }
    QRect newRowRect() const;
    void layoutFixedPrimitives();

    void updateLayout() override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;

    // Virtual but not pure, so the base has a body of its own that the table class replaces.
    virtual void updateFixedExtents();
    // A stand-alone engine on a private rows primitive; the caller owns it.
    virtual GridRowsLayoutEngine *createLayoutEngine() = 0;

protected:
    int newRowExtent() const;

    // A plain pointer that nothing resets by itself, so it must not be used once the view is gone.
    GridViewBase *m_view;
    // The base starts without an engine: createLayoutEngine() is pure virtual here, so the base
    // constructor cannot call it to get one.
    GridRowsLayoutEngine *m_engine = nullptr;
    GridNewRowPrimitive *m_newRow = nullptr;
    // The three splitters have no default value, unlike m_newRow, so a constructor has to set them
    // before a getter reads them.
    GridRowSplitterPrimitive *m_newRowSplitter;
    GridRowSplitterPrimitive *m_topSplitter;
    GridRowSplitterPrimitive *m_bottomSplitter;
    int m_fixedTop = 0;
    int m_fixedBottom = 0;
};

// The rows primitive of every table-like view.
class ORVANE_GRID_EXPORT GridTableRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridTableRowsPrimitive() override;

    void updateLayout() override;
    GridDragDropObject *createDragDropObject(const QPoint &point) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;
    void updateFixedExtents() override;
    GridRowsLayoutEngine *createLayoutEngine() override;
};

// Places table rows one after another along the view's orientation.
class ORVANE_GRID_EXPORT GridTableRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    // The rows primitive is passed in rather than looked up from the view, so that an engine can
    // also serve a private one, as createLayoutEngine() needs.
    GridTableRowsLayoutEngine(GridViewBase *view, GridRowsPrimitiveAbstract *rows);

    GridRowLayoutItem *beginLayout(int width, int length, int scrollOffset, bool relayout) override;
    void resetEditor(GridColumnBase *column) override;
    void updateCellButtons(GridColumnBase *column) override;
    GridRowLayoutItem *createItem() override;
    bool placeRow(const GridRow &row, bool summary, int place, QRect *rect) override;
};

// Creates and arranges the row primitives of one table row.
class ORVANE_GRID_EXPORT GridTableRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridTableRowLayoutItem(GridRowsLayoutEngine *engine);
    ~GridTableRowLayoutItem() override;

    bool isIndented() const override { return true; }
    void addColumn(GridColumnBase *column) override;
    void removeColumn(GridColumnBase *column) override;
    void showDataRow(bool show) override;
    void showGroupRow(bool show) override;
    void showSummaryRow(bool show) override;
    void createDataRow() override;
    void createGroupRow() override;
    void createSummaryRow() override;
    GraphicPrimitive *createRowHeader() override;
    bool rowHeaderHasContent() const override;
    void refresh() override;
    GraphicPrimitive *cellPrimitive(int column) const override;
    void updateSummaryHost() override;
    GridSummaryLayoutEngine *summaryLayoutEngine() const override { return m_summaryEngine; }

private:
    // Null until a summary engine is set. summaryLayoutEngine() hands it out as it is, so callers
    // have to test the result.
    GridSummaryLayoutEngine *m_summaryEngine = nullptr;
};

#endif // GRIDROWSPRIMITIVE_H
