/*
 * Declares the table flavour of the view primitive, which adds a column header panel and a fixed
 * column separator to the generic band layout. Both are created in initialize(), so their
 * accessors return null before it. The overrides answer the base class's questions about column
 * extents, row heights and scrolling.
 */
#ifndef GRIDTABLEVIEWPRIMITIVE_H
#define GRIDTABLEVIEWPRIMITIVE_H

#include "gridviewprimitivebase.h"

class GridTableHeaderPanelPrimitive;
class GridTableViewFixedSeparatorPrimitive;

// The view primitive of the table views: column header panel, fixed column
// separators and clip rectangles, row heights from the column layout.
class ORVANE_GRID_EXPORT GridTableViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    explicit GridTableViewPrimitive(GraphicControl *control);
    ~GridTableViewPrimitive() override;

    GridTableHeaderPanelPrimitive *headerPanel() const { return m_headerPanel; }
    GridTableViewFixedSeparatorPrimitive *fixedSeparator() const { return m_fixedSeparator; }
    // Reads the current band rectangles and header layout, so call it after these have been
    // updated.
    void updateClipRects();

    void initialize(GridViewBase *view) override;
    void columnAdded(GridColumnBase *column) override;
    void columnRemoved(GridColumnBase *column) override;
    void updateColumnCaption(GridColumnBase *column) override;
    void updateColumnEditor(GridColumnBase *column, bool create) override;
    int headerContentWidth() const override;
    int headerContentHeight() const override;
    int rowHeaderWidth() const override;
    int fixedLeftWidth() const override;
    int fixedRightWidth() const override;
    bool isColumnAfter(GridColumnBase *a, GridColumnBase *b) const override;
    // Adds to the values already in heights, which needs one entry per cell row.
    void calculateRowHeights(const GridRow &row, quint16 *heights) override;
    int recordCellRowCount() const override;
    int rowHeight(const GridRow &row, bool withGroupFooters) override;
    int summaryRowHeight(const GridRow &row) override;
    int newRowHeight() override;
    void setColumnsClipRect(const QRect &rect) override;
    QRect columnsScreenRect() const override;
    QRect rowsScreenRect() const override;
    QSize columnHeaderSizeHint(GridColumnBase *column, int flags) override;
    GridRowsPrimitiveAbstract *createRowsPrimitive(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPrimitive(GraphicPrimitive *parent) override;
    // The results are valid only after the available size was passed to the header layout, which
    // this call does itself, so it is not a pure query.
    bool columnsScrollRange(int *min, int *max, int *page, int *step) override;
    virtual GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent);
    GridDragDropObject *createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                               GraphicPrimitive *header) override;
    GridDragDropObject *createCellDragObject(const QPoint &point) override;

    void updateLayout() override;
    void updateScrollBars() override;

private:
    // Created with columnsItem() as its parent primitive; the destructor does not delete it.
    GridTableHeaderPanelPrimitive *m_headerPanel = nullptr;
    // Deleted explicitly by the destructor.
    GridTableViewFixedSeparatorPrimitive *m_fixedSeparator = nullptr;
};

#endif // GRIDTABLEVIEWPRIMITIVE_H
