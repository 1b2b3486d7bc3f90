/*
 * Implements the table view and its columns on top of GridViewBase: fixing columns at either end,
 * turning arrow directions into row and column steps, deciding what may be resized and scrolling a
 * column into sight. The layout's orientation is the shared switch: the same methods work along x
 * when it is horizontal and along y when it is vertical. Views come from create(), which
 * constructs first and then runs initialize(), where the table options are made; tableOptions()
 * dereferences them and so must wait for that.
 */
#include "gridtableview.h"

#include "gridbase.h"
#include "gridcolumnbase_p.h"
#include "gridmodeldatabinding.h"
#include "gridthememanager.h"
#include "gridviews_p.h"
#include "graphicprimitive.h"
#include "scrollablegraphicprimitive.h"

#  include "gridcolumnheaderlayout.h"
#  include "gridprimitivehelpers.h"

#include <QtCore/QPointer>
#include <QtCore/QAbstractItemModel>
#include <QtGui/QAction>
#include <QtWidgets/QScrollBar>

// Table columns.

GridTableColumn::GridTableColumn(GridTableView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption), m_fixedLeftAction(nullptr), m_fixedRightAction(nullptr)
{
    // The captions are settled here from the view's orientation at this moment; updateActions()
    // later refreshes icons and check marks but not these texts.
    const bool horizontal = orv_layoutOrientation(view) == Qt::Horizontal;
    m_fixedLeftAction = new QAction(
        GridBase::tr_compatible(horizontal ? "Fixed At Left" : "Fixed At Top"), this);
    m_fixedLeftAction->setCheckable(true);
    m_fixedRightAction = new QAction(
        GridBase::tr_compatible(horizontal ? "Fixed At Right" : "Fixed At Bottom"), this);
    m_fixedRightAction->setCheckable(true);
    actionGroup().append(m_fixedLeftAction);
    actionGroup().append(m_fixedRightAction);
    // triggered() is emitted for a user's click or trigger(), not for setChecked(), so
    // updateActions() can set the check marks without running these slots again.
    connect(m_fixedLeftAction, &QAction::triggered, this, &GridTableColumn::fixedLeftChecked);
    connect(m_fixedRightAction, &QAction::triggered, this, &GridTableColumn::fixedRightChecked);
}

GridTableColumn::~GridTableColumn() = default;

GridTableView *GridTableColumn::view() const
{
    // The constructor takes a GridTableView, which is what makes the downcast valid; a null view
    // stays null.
    return static_cast<GridTableView *>(viewBase());
}

QString GridTableColumn::getToolTipText() const
{
    GridViewBase *v = viewBase();
    if (!v || !v->options().columnHeaderHints())
        return QString();
    if (QAbstractItemModel *model = v->model()) {
        if (dataBinding()) {
            // The model's header hint wins over the column's own tool tip. Even an empty string
            // from the model counts as a hint; just an invalid QVariant falls through to
            // toolTip().
            const QVariant hint = model->headerData(dataBinding()->column(), Qt::Horizontal, Qt::ToolTipRole);
            if (hint.isValid())
                return hint.toString();
        }
    }
    return toolTip();
}

void GridTableColumn::updateActions()
{
    GridBase *grid = viewBase() ? viewBase()->grid() : nullptr;
    // Each change emits the action's changed(): a receiver may remove this column.
    const QPointer<GridTableColumn> self(this);
    m_fixedLeftAction->setIcon(orv_getIcon(GridThemeManager::FixedLeftIcon, QSize(64, 64), grid));
    if (!self)
        return;
    m_fixedRightAction->setIcon(orv_getIcon(GridThemeManager::FixedRightIcon, QSize(64, 64), grid));
    if (!self)
        return;
    // Read once, so that both marks follow the same position: at most one of the two values set
    // below is true.
    const Orvane::ItemPosition position = fixedPosition();
    m_fixedLeftAction->setChecked(position == Orvane::AtBeginning);
    if (!self)
        return;
    // Nothing of the column is touched after this last change, so no further check of self is
    // needed.
    m_fixedRightAction->setChecked(position == Orvane::AtEnd);
}

void GridTableColumn::bestFit(Orvane::BestFitModeFlags mode)
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(viewBase()))
        header->bestFitWidth(this, int(mode));
    if (GridViewBase *v = viewBase())
        v->requestUpdateLayout();
}

void GridTableColumn::bestFit()
{
    bestFit(Orvane::FitToHeader);
}

void GridTableColumn::fixedLeftChecked(bool checked)
{
    // Clearing the mark releases the column. The click has already toggled this action, but the
    // other one may still be checked: on a column fixed at the right, updateActions() has to clear
    // that mark, and it brings both back in line with the position really in force.
    setFixedPosition(checked ? Orvane::AtBeginning : Orvane::NoPosition);
    updateActions();
}

void GridTableColumn::fixedRightChecked(bool checked)
{
    setFixedPosition(checked ? Orvane::AtEnd : Orvane::NoPosition);
    updateActions();
}

// The table view.

GridTableView::GridTableView(GridBase *grid) : GridViewBase(grid), m_tableOptions(nullptr) {}

GridTableView::~GridTableView()
{
    // The view owns its options. updateOptions() and checkHorSizing() take a null pointer to mean
    // that there are none.
    delete m_tableOptions;
    m_tableOptions = nullptr;
}

GridTableView *GridTableView::create(GridBase *grid)
{
    GridTableView *view = new GridTableView(grid);
    // Called after construction because a virtual call made inside the constructor would not reach
    // an override in a derived class.
    view->initialize();
    return view;
}

void GridTableView::initialize()
{
    providers().prepend(new GridFieldChooserColumnProvider(this));
    // Made before the base initializes, so that anything it runs can already use tableOptions().
    m_tableOptions = new GridTableViewOptions(this);
    GridViewBase::initialize();
}

GridTableColumn *GridTableView::addColumn(int modelColumn, const QString &caption)
{
    // The cast relies on the base handing back what createColumn() makes; an override of
    // createColumn() must therefore still return a GridTableColumn.
    return static_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridTableColumn *GridTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return static_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridColumnBase *GridTableView::createColumn(int modelColumn, const QString &caption)
{
    return new GridTableColumn(this, modelColumn, caption);
}

GridViewPrimitiveBase *GridTableView::createLayout()
{
    return orv_createTableLayout(this);
}

GridTableViewPrimitive *GridTableView::tableLayout() const
{
    return reinterpret_cast<GridTableViewPrimitive *>(layout());
}

Qt::Orientation GridTableView::orientation() const
{
    return orv_layoutOrientation(this);
}

void GridTableView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridViewBase::updateOptions(changes);
    if (m_tableOptions)
        m_tableOptions->updateOptions(changes);
}

void GridTableView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    // With records stacked downwards, Up and Down step between rows and Left and Right between
    // columns. In the turned layout the pairs swap: Up goes to the previous column and Left to the
    // previous row.
    if (orientation() == Qt::Horizontal)
        doNavigatePrevRow(modifiers);
    else
        doNavigatePrevColumn(modifiers);
}

void GridTableView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    if (orientation() == Qt::Horizontal)
        doNavigateNextRow(modifiers);
    else
        doNavigateNextColumn(modifiers);
}

void GridTableView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    if (orientation() == Qt::Horizontal)
        doNavigatePrevColumn(modifiers);
    else
        doNavigatePrevRow(modifiers);
}

void GridTableView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    if (orientation() == Qt::Horizontal)
        doNavigateNextColumn(modifiers);
    else
        doNavigateNextRow(modifiers);
}

void GridTableView::setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position)
{
    if (!column)
        return;
    const Orvane::ItemPosition old = getColumnFixedPosition(column);
    if (position == old)
        return;
    // Taken before the column moves, so that the lock spans both the move and the change of
    // position.
    GridViewUpdateLocker lock(this);
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        GridColumnHeaderItem *left = nullptr;
        GridColumnHeaderItem *right = nullptr;
        header->findFixedColumns(&left, &right);
        GridColumnBase *leftColumn = left ? left->column() : nullptr;
        GridColumnBase *rightColumn = right ? right->column() : nullptr;
        // The moving column cannot serve as its own reference point, so it is discarded if it is
        // the one found.
        if (leftColumn == column)
            leftColumn = nullptr;
        if (rightColumn == column)
            rightColumn = nullptr;
        // Fixing at the beginning places the column just after the left one found: if that has
        // visual index 1, the target is 2, and with none it is 0. Fixing at the end takes the
        // index of the right one found, or the highest visible index. Releasing takes the index of
        // the fixed column found on the side being left. If there is no other, index stays -1 and
        // the column keeps its place.
        int index = -1;
        if (position == Orvane::AtBeginning) {
            index = leftColumn ? getVisualIndex(leftColumn) + 1 : 0;
        } else if (position == Orvane::AtEnd) {
            index = rightColumn ? getVisualIndex(rightColumn) : getMaximumVisualIndex(column);
        } else if (old == Orvane::AtEnd && rightColumn) {
            index = getVisualIndex(rightColumn);
        } else if (old == Orvane::AtBeginning && leftColumn) {
            index = getVisualIndex(leftColumn);
        }
        if (index >= 0)
            setVisualIndex(column, index);
    }
    // Comes after the move, since the search for fixed columns above needs the old position still
    // in force. It also runs without a header layout, when no move is made.
    GridViewBase::setColumnFixedPosition(column, position);
    markColumnsChanged();
}

int GridTableView::getMaximumVisualIndex(const GridColumnBase *anchor) const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        GridColumnBase *last = header->lastVisibleColumn(const_cast<GridColumnBase *>(anchor));
        // The result 0 can mean the first place, no visible column or no header layout; callers
        // cannot tell these apart.
        return last ? getVisualIndex(last) : 0;
    }
    return 0;
}

bool GridTableView::checkHorSizing(const GridColumnBase *column) const
{
    const GridTableColumn *table = qobject_cast<const GridTableColumn *>(column);
    // True also promises that column is not null and that m_tableOptions exists:
    // isHorizontalResizable() uses both without testing them, so an override must keep that
    // promise.
    return table && m_tableOptions && m_tableOptions->isColumnHorSizingEnabled() && table->isHorSizingEnabled();
}

bool GridTableView::isHorizontalResizable(const GridColumnBase *column) const
{
    if (!checkHorSizing(column))
        return false;
    // In the horizontal layout the last column cannot be resized while column auto width is on;
    // the vertical layout has no such exception.
    if (orientation() == Qt::Horizontal && column->isShowingLast())
        return !m_tableOptions->columnAutoWidth();
    return true;
}

bool GridTableView::isVerticalResizable(const GridColumnBase *) const
{
    return false;
}

GridColumnBase *GridTableView::getNextResizeColumn(const GridColumnBase *column) const
{
    // The column itself is the one to resize on this side, not its neighbour.
    return const_cast<GridColumnBase *>(column);
}

GridColumnBase *GridTableView::getPreviousResizeColumn(const GridColumnBase *column) const
{
    if (orientation() == Qt::Vertical)
        return nullptr;
    GridColumnBase *previous = getPrevious(column);
    // The border between the scrolling columns and those fixed at the end offers no previous
    // column. Between two columns both fixed at the end, the previous one is returned as usual.
    if (previous && column && column->fixedPosition() == Orvane::AtEnd && previous->fixedPosition() != Orvane::AtEnd)
        return nullptr;
    return previous;
}

bool GridTableView::isColumnOnScreen(GridColumnBase *column) const
{
    if (!column)
        return false;
    GraphicPrimitive *header = column->columnPrimitive();
    if (!header)
        return false;
    const QRect view = orv_columnsViewRect(this);
    QRect rect(header->mapToSite(QPoint(0, 0)), header->size());
    if (orientation() == Qt::Horizontal) {
        // A header that scrolls gets the slider's offset added; one fixed along this axis does not
        // move with the bar and is compared as it is.
        if (!ScrollableGraphicPrimitive::isGPFixedX(header) && horizontalScrollBar())
            rect.translate(horizontalScrollBar()->sliderPosition(), 0);
        // The whole header must fit, so a partly covered column counts as off screen. QRect's
        // right() is inclusive: a header at 100 that is 50 wide ends at 149 and still fits a view
        // whose right() is 149.
        return rect.left() >= view.left() && rect.right() <= view.right();
    }
    if (!ScrollableGraphicPrimitive::isGPFixedY(header) && verticalScrollBar())
        rect.translate(0, verticalScrollBar()->sliderPosition());
    return rect.top() >= view.top() && rect.bottom() <= view.bottom();
}

void GridTableView::scrollToColumn(int columnIndex, bool firstPosition)
{
    GridColumnBase *column = getColumn(columnIndex);
    GraphicPrimitive *header = column ? column->columnPrimitive() : nullptr;
    GraphicPrimitive *layoutPrimitive = orv_layoutPrimitive(this);
    if (!header || !layoutPrimitive)
        return;
    const QRect view = orv_columnsViewRect(this);
    const QPoint at = header->mapToSite(QPoint(0, 0));
    if (orientation() == Qt::Horizontal) {
        const int left = at.x() + (horizontalScrollBar() ? horizontalScrollBar()->sliderPosition() : 0);
        // Aligns either the header's near edge with the columns' area or its far edge with the
        // layout's end. With the slider at 200, a header at 350 gives left 550; if view.left() is
        // 50, the first form yields 500. For a header 100 wide in a layout 400 wide, the second
        // yields 250. Qt clamps the position to the bar's range, so a negative result is harmless.
        const int position = firstPosition ? left - view.left() : left + header->width() - layoutPrimitive->width();
        if (horizontalScrollBar())
            horizontalScrollBar()->setSliderPosition(position);
    } else {
        const int top = at.y() + (verticalScrollBar() ? verticalScrollBar()->sliderPosition() : 0);
        const int position = firstPosition ? top - view.top() : top + header->height() - layoutPrimitive->height();
        if (verticalScrollBar())
            verticalScrollBar()->setSliderPosition(position);
    }
}

void GridTableView::showColumnOnScreen(int oldColumnIndex, int columnIndex)
{
    GridColumnBase *column = getColumn(columnIndex);
    if (!column || isColumnOnScreen(column))
        return;
    GridColumnBase *old = getColumn(oldColumnIndex);
    bool firstPosition = true;
    if (old && old->columnPrimitive() && column->columnPrimitive()) {
        const QPoint a = column->columnPrimitive()->mapToSite(QPoint(0, 0));
        const QPoint b = old->columnPrimitive()->mapToSite(QPoint(0, 0));
        const bool forward = orientation() == Qt::Horizontal ? a.x() >= b.x() : a.y() >= b.y();
        // Moving forward brings the new column in at the far edge, moving back at the near edge.
        // Going from a header at x 100 to one at 700 is forward, so firstPosition becomes false.
        // If either header is missing, it stays true.
        firstPosition = !forward;
    }
    scrollToColumn(columnIndex, firstPosition);
}

void GridTableView::showQuickColumnsCustomization(const QPoint &pos)
{
    orv_showQuickButtonPopup(this, pos);
}

// The vertical table view.

GridTableViewVertical::GridTableViewVertical(GridBase *grid) : GridTableView(grid) {}

GridTableViewVertical *GridTableViewVertical::create(GridBase *grid)
{
    GridTableViewVertical *view = new GridTableViewVertical(grid);
    view->initialize();
    // The orientation is set after initialize(), so a column added once create() has returned gets
    // the "Fixed At Top" and "Fixed At Bottom" captions, while one built during initialize() would
    // read the orientation before this change.
    orv_setLayoutOrientation(view, Qt::Vertical);
    return view;
}

// The field chooser's column list.

GridFieldChooserColumnProvider::GridFieldChooserColumnProvider(GridViewBase *view) : GridFieldChooserProvider(view) {}

QString GridFieldChooserColumnProvider::caption() const
{
    return GridBase::tr_compatible("Columns");
}

QString GridFieldChooserColumnProvider::emptyText() const
{
    return GridBase::tr_compatible("Drag and drop columns here to customize layout");
}

QList<GridColumnBase *> GridFieldChooserColumnProvider::items() const
{
    // The view's columns are passed on unfiltered; without a view the list is empty.
    return view() ? view()->columns() : QList<GridColumnBase *>();
}
