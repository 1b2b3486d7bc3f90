/*
 * Gives the plain and the banded table view their tree behaviour. create() constructs a view and
 * then calls initialize(), which makes the options object that treeIndentation() reads. A newly
 * created column goes through the base view first and is then widened if it is bound to model
 * column 0. Expand and collapse requests are handed to the model controller and do nothing while
 * the view has none.
 */
#include "gridtreeview.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridheaderstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"

#include <QtGui/QFontMetricsF>
#include <QtWidgets/QStyle>

#include <cmath>

namespace {

// The first model column shows the tree: a new one is made wide enough for
// three levels of indentation and its header text, so that names three
// levels down are not cut off at once. A wider default is kept.
void giveTreeColumnRoom(GridViewBase *view, int indentation, GridColumnBase *column)
{
    auto *data = qobject_cast<GridColumn *>(column);
    const GridModelDataBinding *binding = data ? data->dataBinding() : nullptr;
    QWidget *grid = view->grid();
    // Without a binding the model column is unknown, and without a grid there is no style or font
    // device to measure with.
    if (!binding || binding->column() != 0 || !grid)
        return;
    GridHeaderStyleOption option;
    column->initStyleOption(&option);
    const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const qreal text = QFontMetricsF(option.font, grid).horizontalAdvance(option.text);
    // Rounded up so that a fraction of a pixel does not clip the text: indentation 20, text 45.3
    // and margin 4 give ceil(60 + 45.3 + 8) = 114.
    const int room = int(std::ceil(3 * indentation + text + 2 * margin));
    if (room > column->width())
        column->setWidth(room);
}

} // namespace

// Tree options.

GridTreeViewOptions::GridTreeViewOptions(GridViewBase *view) : GridViewOptionsAbstract(view) {}

GridTreeViewOptions::~GridTreeViewOptions() = default;

GridTreeViewOptions *GridTreeViewOptions::get(GridViewBase *view)
{
    // The two tree views have no tree class in common, so each is tried in turn. treeOptions()
    // dereferences the pointer that initialize() sets, so the view must have been through it. The
    // result stays owned by the view.
    if (auto *tree = qobject_cast<GridTreeView *>(view))
        return &tree->treeOptions();
    if (auto *banded = qobject_cast<GridBandedTreeView *>(view))
        return &banded->treeOptions();
    return nullptr;
}

int GridTreeViewOptions::indentation() const
{
    // Without a view or a grid there is no style to ask, and the indentation counts as 0.
    QWidget *grid = view() ? view()->grid() : nullptr;
    return grid ? grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, grid) : 0;
}

void GridTreeViewOptions::updateOptions(GridViewOptionsAbstract::Changes) {}

// The tree view.

GridTreeView::GridTreeView(GridBase *grid) : GridTableView(grid), m_treeOptions(nullptr) {}

GridTreeView::~GridTreeView()
{
    // The view owns the options object made in initialize().
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

GridTreeView *GridTreeView::create(GridBase *grid)
{
    // Set-up is a second step because virtual calls made inside a constructor do not reach the
    // overrides of a class still to be constructed.
    auto *view = new GridTreeView(grid);
    view->initialize();
    return view;
}

void GridTreeView::initialize()
{
    // Made before the base set-up, so that an override reached from there already finds the
    // options.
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
    // The pointer is null until initialize() has run.
    if (m_treeOptions)
        m_treeOptions->updateOptions(changes);
}

void GridTreeView::columnCreated(GridColumnBase *column)
{
    // The base goes first, so the width compared and perhaps raised below is the one it leaves
    // behind.
    GridTableView::columnCreated(column);
    giveTreeColumnRoom(this, treeIndentation(), column);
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
    // The caller gives just the level; the parent index is read from the controller at the call.
    if (modelController())
        modelController()->expandToLevel(level, modelController()->parentIndex());
}

// The banded tree view.

GridBandedTreeView::GridBandedTreeView(GridBase *grid) : GridBandedTableView(grid), m_treeOptions(nullptr) {}

GridBandedTreeView::~GridBandedTreeView()
{
    delete m_treeOptions;
    m_treeOptions = nullptr;
}

// Mirrors GridTreeView on the banded base. The two share the options class and
// giveTreeColumnRoom() but no tree code of their own, so a change to one usually has to be
// repeated in the other.
GridBandedTreeView *GridBandedTreeView::create(GridBase *grid)
{
    auto *view = new GridBandedTreeView(grid);
    view->initialize();
    return view;
}

void GridBandedTreeView::initialize()
{
    // The same order as in the plain tree view: options first, then the base set-up.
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

void GridBandedTreeView::columnCreated(GridColumnBase *column)
{
    // As in the plain tree view, the base's width must be in place before it is compared.
    GridBandedTableView::columnCreated(column);
    giveTreeColumnRoom(this, treeIndentation(), column);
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
        modelController()->expandToLevel(level, modelController()->parentIndex());
}
