#include "gridtreeview.h"

#include "gridbase.h"
#include "gridmodelcontroller.h"

#include <QtWidgets/QStyle>

// Tree options.

GridTreeViewOptions::GridTreeViewOptions(GridViewBase *view) : GridViewOptionsAbstract(view) {}

GridTreeViewOptions::~GridTreeViewOptions() = default;

GridTreeViewOptions *GridTreeViewOptions::get(GridViewBase *view)
{
    if (auto *tree = qobject_cast<GridTreeView *>(view))
        return &tree->treeOptions();
    if (auto *banded = qobject_cast<GridBandedTreeView *>(view))
        return &banded->treeOptions();
    return nullptr;
}

int GridTreeViewOptions::indentation() const
{
    QWidget *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, grid) : 0;
}

void GridTreeViewOptions::updateOptions(GridViewOptionsAbstract::Changes) {}

// The tree view.

GridTreeView::GridTreeView(GridBase *grid) : GridTableView(grid), m_treeOptions(nullptr) {}

GridTreeView::~GridTreeView()
{
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

GridTreeView *GridTreeView::create(GridBase *grid)
{
    auto *view = new GridTreeView(grid);
    view->initialize();
    return view;
}

void GridTreeView::initialize()
{
    m_treeOptions = new GridTreeViewOptions(this);
    GridTableView::initialize();
}

GridViewPrimitiveBase *GridTreeView::createLayout()
{
    return GridTableView::createLayout();
}

void GridTreeView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridTableView::updateOptions(changes);
    if (m_treeOptions)
        m_treeOptions->updateOptions(changes);
}

void GridTreeView::expand(const QModelIndex &index)
{
    if (modelController())
        modelController()->expand(index);
}

void GridTreeView::collapse(const QModelIndex &index)
{
    if (modelController())
        modelController()->collapse(index);
}

void GridTreeView::expandRow(const GridRow &row)
{
    if (modelController())
        modelController()->expandRow(row);
}

void GridTreeView::collapseRow(const GridRow &row)
{
    if (modelController())
        modelController()->collapseRow(row);
}

void GridTreeView::expandToLevel(int level)
{
    if (modelController())
        modelController()->expandToLevel(level, QModelIndex());
}

// The banded tree view.

GridBandedTreeView::GridBandedTreeView(GridBase *grid) : GridBandedTableView(grid), m_treeOptions(nullptr) {}

GridBandedTreeView::~GridBandedTreeView()
{
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

GridBandedTreeView *GridBandedTreeView::create(GridBase *grid)
{
    auto *view = new GridBandedTreeView(grid);
    view->initialize();
    return view;
}

void GridBandedTreeView::initialize()
{
    m_treeOptions = new GridTreeViewOptions(this);
    GridBandedTableView::initialize();
}

GridViewPrimitiveBase *GridBandedTreeView::createLayout()
{
    return GridBandedTableView::createLayout();
}

void GridBandedTreeView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridBandedTableView::updateOptions(changes);
    if (m_treeOptions)
        m_treeOptions->updateOptions(changes);
}

void GridBandedTreeView::expand(const QModelIndex &index)
{
    if (modelController())
        modelController()->expand(index);
}

void GridBandedTreeView::collapse(const QModelIndex &index)
{
    if (modelController())
        modelController()->collapse(index);
}

void GridBandedTreeView::expandRow(const GridRow &row)
{
    if (modelController())
        modelController()->expandRow(row);
}

void GridBandedTreeView::collapseRow(const GridRow &row)
{
    if (modelController())
        modelController()->collapseRow(row);
}

void GridBandedTreeView::expandToLevel(int level)
{
    if (modelController())
        modelController()->expandToLevel(level, QModelIndex());
}
