/*
 * Models the geometry of column and band headers as a tree of items, each tied to one column and
 * to the layout that holds it. The layout finds an item by its column through a hash, keeps the
 * top of the tree in a root list and keeps a separate list of visual columns. Items hold an
 * unzoomed width, with separate calls to read and set it in zoomed pixels. Limits are read through
 * ensureUpToDate, while plain getters such as rect() return the stored value without refreshing
 * it. Bands add a child list and override the calls whose result depends on children.
 */
#ifndef GRIDCOLUMNHEADERLAYOUT_H
#define GRIDCOLUMNHEADERLAYOUT_H

#include "orvanegrid_global.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>

class GridColumnBase;
class GridColumnHeaderLayout;
class GridGroupColumnHeaderItem;
class GridViewBase;

// Geometry of one column or band header: its width (stored unzoomed), limits,
// place in the band tree and in the cell grid of a record.
class ORVANE_GRID_EXPORT GridColumnHeaderItem
{
public:
    GridColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *column);
    virtual ~GridColumnHeaderItem();

    virtual bool isGroup() const { return false; }
    virtual void setRect(const QRect &rect);
    virtual int rowSpan() const;
    // A copy for another layout: every field but the parent.
    virtual GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const;
    virtual QSize sizeHint() const;
    virtual bool isBottom() const;
    virtual void updateMinMax();

    GridColumnHeaderLayout *layout() const { return m_layout; }
    GridColumnBase *column() const { return m_column; }
    GridGroupColumnHeaderItem *parent() const { return m_parent; }

    void ensureUpToDate();
    // Only sets the flag. Nothing is recomputed here; the work waits for a call that goes through
    // ensureUpToDate, so several changes in a row cost one refresh.
    void markDirty() { m_dirty = true; }
    bool isVisible();
    bool isFirst();
    // Returns the stored rectangle as it is, without the refresh that minWidth() and maxWidth() do
    // first.
    const QRect &rect() const { return m_rect; }
    QRect cellRect();
    QRect groupSummaryRect() const;
    QRect footerSummaryRect() const;

    double widthFactor() const;
    // Stores the unzoomed value as given: it is not clamped to the limits and the item is not
    // marked dirty. Use setWidthPixels when the limits must hold.
    void setWidthFactor(double width) { m_width = width; }
    int widthPixels() const;
    int minWidthPixels();
    int maxWidthPixels();
    // Clamps to the zoomed limits; false when the zoomed width stays the same.
    bool setWidthPixels(int width);
    // Not const, because reading a limit may first have to refresh the cached values.
    int minWidth() { ensureUpToDate(); return m_minWidth; }
    int maxWidth() { ensureUpToDate(); return m_maxWidth; }

    // A span below one is raised to one, so 0 or -3 both store 1.
    void setRowSpan(int count) { m_rowSpan = qMax(1, count); }
    int rowIndex() const { return m_rowIndex; }
    // Negative rows are stored as 0, so the index can be used as a row position without a sign
    // check.
    void setRowIndex(int row) { m_rowIndex = qMax(0, row); }
    int cellColumn() const { return m_cellColumn; }
    int cellRow() const { return m_cellRow; }
    int depth() const;
    int level() const;
    bool isDescendantOf(const GridColumnHeaderItem *item) const;
    bool isWidthFixed() const;
    int indexInSiblings() const;
    QList<GridColumnHeaderItem *> &siblings() const;

protected:
    QRect summaryCellRect(bool group) const;

    GridColumnHeaderLayout *m_layout;
    GridColumnBase *m_column;
    // Back link to the band whose child list holds this item. The two must change together, or
    // walks up and down the tree disagree.
    GridGroupColumnHeaderItem *m_parent = nullptr;
    // Starts true, so a new item counts as stale until its first refresh.
    bool m_dirty = true;
    bool m_first = false;
    QRect m_rect;
    QRect m_cellRect;
    // A double, so that an unzoomed width can keep its fraction: 100 pixels at zoom 1.5 is about
    // 66.67, which an int would cut to 66.
    double m_width = 65.0;
    int m_maxWidth = 10000;
    int m_minWidth = 20;
    int m_workWidth = -1;
    int m_rowSpan = 1;
    int m_rowIndex = 0;
    bool m_visible = true;
    // Both cell coordinates start at -1, outside the grid, which tells an unplaced item from one
    // in cell 0. They have no public setter; the friend classes below can write them directly.
    int m_cellColumn = -1;
    int m_cellRow = -1;

    friend class GridColumnHeaderLayout;
    friend class GridGroupColumnHeaderItem;
};

// A band: holds columns or sub-bands (not owned: the layout owns all items).
class ORVANE_GRID_EXPORT GridGroupColumnHeaderItem : public GridColumnHeaderItem
{
public:
    GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, GridColumnBase *column);

    bool isGroup() const override { return true; }
    void setRect(const QRect &rect) override;
    int rowSpan() const override;
    GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const override;
    QSize sizeHint() const override;
    bool isBottom() const override;
    void updateMinMax() override;

    // Gives direct access to the list. Adding or removing an entry here does not touch the child's
    // own parent link, so the code that edits the list must keep that link in step.
    QList<GridColumnHeaderItem *> &children() { return m_children; }
    const QList<GridColumnHeaderItem *> &children() const { return m_children; }
    int rowCount() const { return m_rowCount; }
    int distributeChildWidths(int width);

private:
    void layoutChildren();

    QList<GridColumnHeaderItem *> m_children;
    int m_rowCount = 0;

    friend class GridColumnHeaderLayout;
    friend class GridColumnHeaderItem;
};

// The geometric model of a view's column and band headers: widths, auto
// width, best fit, fixed columns and the cell grid of a record.
class ORVANE_GRID_EXPORT GridColumnHeaderLayout
{
public:
    explicit GridColumnHeaderLayout(GridViewBase *view);
    virtual ~GridColumnHeaderLayout();

    GridViewBase *view() const { return m_view; }

    GridColumnHeaderItem *addColumnItem(GridColumnBase *column);
    GridColumnHeaderItem *addGroupItem(GridColumnBase *column);
    void removeItem(GridColumnBase *column);
    void setParentColumn(GridColumnBase *column, GridColumnBase *band);
    GridColumnHeaderItem *setRowIndex(GridColumnBase *column, int row);
    void setVisualIndex(GridColumnBase *column, int index);
    int visualIndex(GridColumnBase *column) const;
    void setVerticalLayout(bool vertical);
    bool isVerticalLayout() const { return m_vertical; }
    void reset(bool columnsChanged);
    void setAvailableSize(const QSize &size);
    const QSize &availableSize() const { return m_availableSize; }
    // The caller owns the copy.
    GridColumnHeaderLayout *clone() const;

    bool setColumnWidth(GridColumnBase *column, int width);
    int columnWidth(GridColumnBase *column) const;
    void bestFitWidth(GridColumnBase *column, int flags);
    QSize bestFitSize(int flags);

    GridColumnHeaderItem *findItem(const GridColumnBase *column) const;
    GridColumnBase *nextColumn(GridColumnBase *column) const;
    GridColumnBase *previousColumn(GridColumnBase *column) const;
    GridColumnBase *nextVisualColumn(GridColumnBase *column) const;
    GridColumnBase *previousVisualColumn(GridColumnBase *column) const;
    GridColumnBase *parentColumn(GridColumnBase *column) const;
    int rowIndex(GridColumnBase *column) const;
    bool isFirstInRow(GridColumnBase *column) const;
    bool isLastInRow(GridColumnBase *column) const;
    GridColumnBase *lastVisibleColumn(GridColumnBase *column) const;
    void findFixedColumns(GridColumnHeaderItem **left, GridColumnHeaderItem **right) const;

    const QSize &size() const { return m_size; }
    const QSize &bandAreaSize() const { return m_bandAreaSize; }
    const QSize &columnAreaSize() const { return m_columnAreaSize; }
    int leftFixedWidth() const { return m_leftFixedWidth; }
    int rightFixedWidth() const { return m_rightFixedWidth; }
    // Never less than one, even while the stored count is 0, so an empty layout still reports a
    // grid of one row and callers can divide by the result.
    int cellRowCount() const { return qMax(1, m_cellRowCount); }
    int cellColumnCount() const { return qMax(1, m_cellColumnCount); }
    int maxDepth() const { return m_maxDepth; }
    int columnHeaderHeight() const;
    int bandRowHeight() const { return m_bandRowHeight; }
    bool columnsHeaderVisible() const;
    bool bandsHeaderVisible() const;
    bool ignoreRowSpanForCells() const;
    QSize cellSize() const;
    double zoom() const;

    const QList<GridColumnHeaderItem *> &rootItems() const { return m_rootItems; }
    // Hands out the list itself for editing; changes made through it skip the hash of items and
    // set no rebuild flag.
    QList<GridColumnHeaderItem *> &rootItemsRef() { return m_rootItems; }
    const QList<GridColumnHeaderItem *> &visualColumns() const { return m_visualColumns; }
    // The list is a new one but its pointers are the layout's own items. Hash order is arbitrary,
    // so use rootItems() or visualColumns() where order matters.
    QList<GridColumnHeaderItem *> items() const { return m_items.values(); }
    qsizetype itemCount() const { return m_items.size(); }

    int distributeWidths(QList<GridColumnHeaderItem *> &list, int available, int natural, int row,
                         bool keepNatural);
    int applyAutoWidth(int available);
    int rowWidth(const QList<GridColumnHeaderItem *> &list, int row) const;
    GridColumnHeaderItem *widthSource(GridColumnHeaderItem *item) const;
    GridColumnHeaderItem *resizingItem() const { return m_resizingItem; }

private:
    void fittedWidths();
    void calculate();
    void moveItem(GridColumnHeaderItem *item, GridGroupColumnHeaderItem *target);
    GridGroupColumnHeaderItem *firstBottomGroup(const QList<GridColumnHeaderItem *> &list) const;
    GridColumnHeaderItem *findByLevel(GridColumnHeaderItem *root, bool band, int level) const;
    void bestFitItem(GridColumnHeaderItem *item, int flags);
    QSize bestFitContentSize(GridColumnHeaderItem *item, int flags);
    QSize bestFitItems(const QList<GridColumnHeaderItem *> &list, int flags);
    bool isAutoWidthView() const;

    // Keyed by the column's address. An entry must go before its column is destroyed, since a
    // later column could be allocated at the same address and match the old item.
    QHash<const GridColumnBase *, GridColumnHeaderItem *> m_items;
    QList<GridColumnHeaderItem *> m_rootItems;
    QList<GridColumnHeaderItem *> m_visualColumns;
    GridViewBase *m_view;
    QSize m_size;
    QSize m_bandAreaSize;
    QSize m_columnAreaSize;
    bool m_vertical = false;
    int m_maxDepth = 0;
    int m_cellColumnCount = 0;
    int m_cellRowCount = 0;
    QSize m_availableSize;
    int m_leftFixedWidth = 0;
    int m_rightFixedWidth = 0;
    // The row heights start at -1, which cannot be a real height and so marks them as not yet
    // computed.
    int m_bandRowHeight = -1;
    int m_columnRowHeight = -1;
    GridColumnHeaderItem *m_resizingItem = nullptr;
    // Starts true because the list of visual columns is empty in a new layout and has yet to be
    // built.
    bool m_rebuildVisual = true;

    friend class GridColumnHeaderItem;
    friend class GridGroupColumnHeaderItem;
};

#endif // GRIDCOLUMNHEADERLAYOUT_H
