#ifndef GRIDTREEVIEW_H
#define GRIDTREEVIEW_H

#include "orvanegrid_global.h"
#include "gridbandedtableview.h"
#include "gridtableview.h"

// The settings of the tree views. The indentation is not stored: it is read
// from the grid's style at every call, so it follows a style change at once.
class ORVANE_GRID_EXPORT GridTreeViewOptions : public GridViewOptionsAbstract
{
public:
    explicit GridTreeViewOptions(GridViewBase *view);
    ~GridTreeViewOptions() override;

    // The tree options of a tree view (banded or not); null for any other view.
    static GridTreeViewOptions *get(GridViewBase *view);

    int indentation() const;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
};

// The table view of a tree grid: rows of a hierarchical model, indented in their first model column.
class ORVANE_GRID_EXPORT GridTreeView : public GridTableView
{
    Q_OBJECT
public:
    static GridTreeView *create(GridBase *grid);
    ~GridTreeView() override;

    GridTreeViewOptions &treeOptions() const { return *m_treeOptions; }
    int treeIndentation() const { return m_treeOptions ? m_treeOptions->indentation() : 0; }
    void expand(const QModelIndex &index);
    void collapse(const QModelIndex &index);
    void expandRow(const GridRow &row);
    void collapseRow(const GridRow &row);
    // Level 1 is the hidden root and expands nothing; 2 expands the top-level
    // rows, 3 their children as well, and so on.
    void expandToLevel(int level);
    // A new tree column gets room for three levels of indentation and its
    // header text; a width the application sets afterwards wins.
    void columnCreated(GridColumnBase *column) override;

protected:
    explicit GridTreeView(GridBase *grid);
    void initialize() override;
    GridViewPrimitiveBase *createLayout() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

private:
    GridTreeViewOptions *m_treeOptions;
};

// The banded table view of a tree grid.
class ORVANE_GRID_EXPORT GridBandedTreeView : public GridBandedTableView
{
    Q_OBJECT
public:
    static GridBandedTreeView *create(GridBase *grid);
    ~GridBandedTreeView() override;

    GridTreeViewOptions &treeOptions() const { return *m_treeOptions; }
    int treeIndentation() const { return m_treeOptions ? m_treeOptions->indentation() : 0; }
    void expand(const QModelIndex &index);
    void collapse(const QModelIndex &index);
    void expandRow(const GridRow &row);
    void collapseRow(const GridRow &row);
    // Level 1 is the hidden root and expands nothing; 2 expands the top-level
    // rows, 3 their children as well, and so on.
    void expandToLevel(int level);
    // As the tree view's tree column.
    void columnCreated(GridColumnBase *column) override;

protected:
    explicit GridBandedTreeView(GridBase *grid);
    void initialize() override;
    GridViewPrimitiveBase *createLayout() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

private:
    GridTreeViewOptions *m_treeOptions;
};

#endif // GRIDTREEVIEW_H
