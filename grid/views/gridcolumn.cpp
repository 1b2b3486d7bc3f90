/*
 * Implements the data column, which ties a column of the view to a binding of the model
 * controller. Sort order and group index are not stored here: they are read from and written to
 * the controller and the view, while the column keeps its own permissions, check state, cell
 * buttons, editor repository and filter popup. Setters that alter the header wrap the change in
 * beginUpdate() and endUpdate() and mark the columns as changed in between. Several methods run
 * foreign code through signals that may delete the column, so they hold a QPointer to it and test
 * that before touching a member again.
 */
#include "gridcolumn.h"
#include "gridpopupgeometry.h"
#include "autooverridecursor.h"
#include "dpihelpers.h"
#include "gridcolumnfilterpopup.h"
#include "gridcolumnbase_p.h"

#include "gridbase.h"
#include "gridcellbutton.h"
#include "gridcellpainter_p.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridfiltervaluecondition.h"
#include "gridheaderstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviews_p.h"
#include "paintinghelpers.h"

#  include "gridcolumnheaderlayout.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <vector>

GridCellButton::GridCellButton(GridColumn *column, GridColumn::CellButtonIcon iconKind, const QIcon &icon,
                               const QString &text, const QString &toolTip, Orvane::ItemPosition position,
                               GridColumn::CellButtonActivatePolicy policy)
    : m_column(column),
      m_iconKind(iconKind),
      m_icon(icon),
      m_text(text),
      m_toolTip(toolTip),
      m_position(position),
      m_policy(policy),
      m_width(0)
{
}

// The binding stays null without a view or a model controller, so its users must allow for that.
// No editor repository is made here; the first call of editorRepository() does it.
GridColumn::GridColumn(GridViewBase *view, int modelColumn, const QString &caption)
    : GridColumnBase(view, caption),
      m_dataBinding(view && view->modelController() ? view->modelController()->getDataBinding(modelColumn) : nullptr),
      m_editorRepository(nullptr),
      m_editorType(GridEditor::Auto),
      m_filterButtonVisible(true),
      m_filterPopupCondition(nullptr),
      m_filterPopup(nullptr),
      m_sortLocaleAware(false),
      m_sortCaseSensitivity(false),
      m_sortEnabled(true),
      m_groupSortEnabled(true),
      m_groupingEnabled(true),
      m_hidingOnGroupingEnabled(true),
      m_checkable(false),
      m_checked(false)
{
}

GridColumn::~GridColumn()
{
    // The column's shared cell painter is its child, but it tells the view
    // about its editor: it goes while this is still a column.
    delete GridCellPainter::find(this);
    GridViewBase *view = viewBase();
    // The view's editors for this column are reset first, while the repository they came from
    // still exists.
    if (m_editorRepository) {
        if (view)
            orv_resetColumnEditors(view, this);
        delete m_editorRepository;
        m_editorRepository = nullptr;
    }
    // Keeps the view's list of groups from pointing at a deleted column.
    if (view)
        view->m_groups.removeAll(this);
    while (!m_buttons.isEmpty()) {
        delete m_buttons.takeLast();
    }
    deleteFilterPopup();
    // Two columns may show one model column and then share its binding: the
    // last of them destroys it.
    if (view && view->modelController() && m_dataBinding && !view->getColumnByDataBinding(m_dataBinding))
        view->modelController()->destroyDataBinding(m_dataBinding);
    m_dataBinding = nullptr;
}

void GridColumn::setEditorType(GridEditor::Type type)
{
    // Stored first, so that the choice of a repository made below can already see the new type.
    // Setting the same type again also rebuilds the repository.
    m_editorType = type;
    const QPointer<GridColumn> self(this);
    // Drops the old repository. The receivers this runs may delete the column, hence the test
    // before a new one is made.
    setEditorRepository(nullptr);
    if (self)
        editorRepository();
}

// Creates the repository on first use and returns the same one until it is replaced. Returns null
// without a view, or when the column was deleted on the way.
GridEditorRepository *GridColumn::editorRepository()
{
    if (m_editorRepository)
        return m_editorRepository;
    GridViewBase *view = viewBase();
    if (!view)
        return nullptr;
    // Receivers of the new repository may delete the grid with this column,
    // or give the column a repository of their own.
    const QPointer<GridColumn> self(this);
    // The choice is made from the first row with a value under the view's root, when there is one yet.
    const bool withoutRows = chosenWithoutRows(view);
    // Passed by address, so createEditorRepository() can report the kind it chose; String stands
    // if it does not.
    GridEditor::Type kind = GridEditor::String;
    const QPointer<GridEditorRepository> repository = view->createEditorRepository(this, &kind);
    // The column is gone and nobody else took the new repository, so it is deleted here. Deleting
    // is harmless if it has already gone, as the QPointer is then null.
    if (!self) {
        delete repository.data();
        return nullptr;
    }
    // Nothing was made, or it was deleted meanwhile. The member is returned because a receiver may
    // have set one.
    if (!repository)
        return m_editorRepository;
    // A repository that a receiver gave the column wins over the one just made.
    if (m_editorRepository) {
        delete repository.data();
        return m_editorRepository;
    }
    setEditorRepository(repository);
    if (!self)
        return nullptr;
    // Must follow setEditorRepository(), which resets this flag to false. The comparison matters
    // because receivers may have put another repository in place, and the flag and the kind
    // describe only the one made here.
    m_editorChosenWithoutRows = withoutRows && m_editorRepository == repository;
    if (m_editorRepository == repository)
        m_editorKind = kind;
    return m_editorRepository;
}

// Takes ownership of the repository. Null removes the present one, and the next editorRepository()
// call then makes another.
void GridColumn::setEditorRepository(GridEditorRepository *repository)
{
    GridViewBase *view = viewBase();
    if (view) {
        // Receivers of the editors' end may delete the grid with this column.
        const QPointer<GridColumn> self(this);
        const QPointer<GridEditorRepository> given(repository);
        orv_resetColumnEditors(view, this);
        // Ownership was already handed over, so the new repository is deleted even though the
        // column no longer exists to hold it.
        if (!self) {
            delete given.data();
            return;
        }
    }
    // Giving the present repository again must not delete it; it is only initialized once more.
    if (m_editorRepository != repository)
        delete m_editorRepository;
    // Comes before initialize(), which would otherwise lose any default values it puts into the
    // binding.
    if (m_dataBinding)
        m_dataBinding->removeDefaultValues();
    m_editorRepository = repository;
    // A repository given from outside does not count as chosen without rows. editorRepository()
    // sets the flag again for its own choice.
    m_editorChosenWithoutRows = false;
    if (repository)
        repository->initialize(view, m_dataBinding);
}

Orvane::SortOrder GridColumn::sortOrder() const
{
    GridViewBase *view = viewBase();
    return view && view->modelController() ? view->modelController()->getSortOrder(m_dataBinding)
                                            : Orvane::SortNone;
}

void GridColumn::setSortOrder(Orvane::SortOrder order)
{
    if (GridViewBase *view = viewBase())
        view->setColumnSortOrder(this, order, m_sortCaseSensitivity, m_sortLocaleAware);
}

int GridColumn::groupIndex() const
{
    GridViewBase *view = viewBase();
    // -1 means the column is not grouped, which is also the answer without a view.
    return view ? view->columnGroupIndex(this) : -1;
}

void GridColumn::setGroupIndex(int index)
{
    if (GridViewBase *view = viewBase())
        view->setColumnGroupIndex(this, index, m_sortCaseSensitivity, m_sortLocaleAware);
}

void GridColumn::setSortEnabled(bool enabled)
{
    m_sortEnabled = enabled;
    // Turning sorting off also drops the present order. Turning it on again does not bring that
    // order back.
    if (!enabled)
        setSortOrder(Orvane::SortNone);
}

void GridColumn::setGroupSortEnabled(bool enabled)
{
    m_groupSortEnabled = enabled;
    if (!enabled)
        setSortOrder(Orvane::SortNone);
}

void GridColumn::setGroupingEnabled(bool enabled)
{
    m_groupingEnabled = enabled;
    // -1 takes the column out of the grouping.
    if (!enabled)
        setGroupIndex(-1);
}

bool GridColumn::isFilterButtonVisible() const
{
    GridViewBase *view = viewBase();
    // The view's filter option can hide the button even though the column's own flag is set, so
    // this may be false right after setFilterButtonVisible(true).
    return view && view->options().isFilterEnabled() && m_filterButtonVisible;
}

void GridColumn::setFilterButtonVisible(bool visible)
{
    if (m_filterButtonVisible == visible)
        return;
    GridViewBase *view = viewBase();
    if (view)
        view->beginUpdate();
    m_filterButtonVisible = visible;
    if (view) {
        view->markColumnsChanged();
        view->endUpdate();
    }
}

void GridColumn::setCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    GridViewBase *view = viewBase();
    if (view)
        view->beginUpdate();
    // The flag adds a share to extraWidth() and a check box to the header's style option, so the
    // columns must be marked as changed.
    m_checkable = checkable;
    if (view) {
        view->markColumnsChanged();
        view->endUpdate();
    }
}

bool GridColumn::isChecked() const
{
    GridViewBase *view = viewBase();
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (model && m_dataBinding) {
        // The model's answer comes first. The column's own flag counts only when there is no model
        // or binding, or when the model has no check state for this header.
        const QVariant state = model->headerData(m_dataBinding->column(), Qt::Horizontal, Qt::CheckStateRole);
        if (state.isValid())
            return state.toBool();
    }
    return m_checked;
}

void GridColumn::setChecked(bool checked)
{
    // Compared with the effective state, which may come from the model, and not with m_checked
    // alone.
    if (checked == isChecked())
        return;
    // Kept here as well, because a model may ignore setHeaderData() and give no state back;
    // isChecked() then falls back to this value.
    m_checked = checked;
    GridViewBase *view = viewBase();
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (model && m_dataBinding)
        model->setHeaderData(m_dataBinding->column(), Qt::Horizontal, QVariant(checked), Qt::CheckStateRole);
    columnChanged();
    // Last: a receiver may delete the grid, this column with it.
    Q_EMIT toggled(checked);
}

int GridColumn::rowSpan() const
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(viewBase())) {
        // The span belongs to the header item, not to the column. A column without an item counts
        // as one row.
        if (GridColumnHeaderItem *item = header->findItem(this))
            return item->rowSpan();
    }
    return 1;
}

void GridColumn::setRowSpan(int span)
{
    GridViewBase *view = viewBase();
    GridColumnHeaderLayout *header = orv_headerLayout(view);
    GridColumnHeaderItem *item = header ? header->findItem(this) : nullptr;
    if (!item)
        return;
    // Holds until the method returns, so the new span and the mark fall within one update.
    GridViewUpdateLocker lock(view);
    item->setRowSpan(span);
    view->markColumnsChanged();
}

void GridColumn::setFooterSummary(GridSummary::SummaryType type)
{
    GridViewBase *view = viewBase();
    if (view && view->modelController() && m_dataBinding)
        view->modelController()->summary()->setFooterSetting(m_dataBinding, m_dataBinding->summaryRole(), type);
}

void GridColumn::setDefaultGroupSummary(GridSummary::SummaryType type)
{
    GridViewBase *view = viewBase();
    if (view && view->modelController() && m_dataBinding)
        view->modelController()->summary()->setDefaultGroupSetting(m_dataBinding, m_dataBinding->summaryRole(),
                                                                    type);
}

void GridColumn::setGroupSummary(GridTableColumn *groupColumn, GridSummary::SummaryType type)
{
    GridViewBase *view = viewBase();
    if (!view || !view->modelController() || !m_dataBinding)
        return;
    // A null group column is passed on as a null binding.
    view->modelController()->summary()->setGroupSetting(groupColumn ? groupColumn->dataBinding() : nullptr, m_dataBinding,
                                                        m_dataBinding->summaryRole(), type);
}

int GridColumn::appendButton(CellButtonIcon kind, const QIcon &icon, Orvane::ItemPosition position,
                             CellButtonActivatePolicy policy, const QString &title, const QString &toolTip)
{
    GridViewBase *view = viewBase();
    if (view)
        view->beginUpdate();
    m_buttons.append(new GridCellButton(this, kind, icon, title, toolTip, position, policy));
    // Called between beginUpdate() and endUpdate(), so the cells' buttons and the columns are
    // refreshed within the same update.
    cellButtonsChanged();
    if (view) {
        view->markColumnsChanged();
        view->endUpdate();
    }
    // The index of the new button. It holds until a button before it is removed: of buttons 0, 1
    // and 2, removing 0 turns the old 2 into 1.
    return buttonCount() - 1;
}

int GridColumn::addButton(const QIcon &icon, Orvane::ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &title, const QString &toolTip)
{
    // A button with its own icon is stored with the kind ClearButtonIcon, so the kind alone does
    // not tell the two overloads apart.
    return appendButton(ClearButtonIcon, icon, position, policy, title, toolTip);
}

int GridColumn::addButton(CellButtonIcon buttonIcon, Orvane::ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &title, const QString &toolTip)
{
    return appendButton(buttonIcon, QIcon(), position, policy, title, toolTip);
}

bool GridColumn::removeButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return false;
    delete m_buttons.takeAt(index);
    GridViewBase *view = viewBase();
    if (view)
        view->beginUpdate();
    cellButtonsChanged();
    if (view) {
        view->markColumnsChanged();
        view->endUpdate();
    }
    return true;
}

void GridColumn::cellButtonsChanged()
{
    if (GridViewBase *view = viewBase())
        orv_cellButtonsChanged(view, this);
}

int GridColumn::extraCellWidth() const
{
    int width = 0;
    // Buttons of 20 and 18 pixels give 38. A button whose width has not been set yet adds 0.
    for (const GridCellButton *button : m_buttons)
        width += button->width();
    return width;
}

void GridColumn::deleteFilterPopup()
{
    // The condition goes at once, which also switches off the header's active filter mark.
    delete m_filterPopupCondition;
    m_filterPopupCondition = nullptr;
    QWidget *popup = m_filterPopup;
    // Cleared before hide(), so code that runs while the popup hides finds no popup on the column.
    m_filterPopup = nullptr;
    // The popup may be the caller (its OK or a link hid the filter panel): it goes once control is back in
    // the event loop.
    if (popup) {
        popup->hide();
        popup->deleteLater();
    }
}

void GridColumn::showFilterPopup(const QPoint &globalPos)
{
    GridViewBase *view = viewBase();
    GridBase *grid = view ? view->grid() : nullptr;
    if (!grid)
        return;
    grid->unsetCursor();
    const QPointer<GridColumn> self(this);
    // Building the popup and listing its values emit signals (its actions'
    // among them): a receiver may delete the window, the popup or this column.
    QPointer<GridColumnFilterPopup> popup = qobject_cast<GridColumnFilterPopup *>(m_filterPopup);
    {
        // The wait cursor lasts only for this block and is gone before the popup is placed and
        // shown.
        AutoOverrideCursor wait(true, Qt::WaitCursor);
        if (!popup) {
            popup = new GridColumnFilterPopup(grid, this);
            // The column died while the popup was being built, so the popup was never stored in it
            // and must be disposed of here.
            if (!self) {
                if (popup)
                    popup->deleteLater();
                return;
            }
            if (!popup)
                return;
            // Stored before the values are listed, so a receiver that calls deleteFilterPopup()
            // during the listing reaches this popup.
            m_filterPopup = popup;
            popup->updateValues(true);
        } else {
            // The popup is kept between uses; a later opening only refreshes its values.
            popup->updateValues(false);
        }
    }
    if (!self) {
        if (popup)
            popup->deleteLater();
        return;
    }
    // A receiver may have deleted the popup or made the column drop it. A popup the column no
    // longer holds must not be shown.
    if (!popup || m_filterPopup != popup)
        return;
    popup->adjustSize();
    const QSize s = popup->size();
    // The screen that holds the point, else the grid's own: the popup never leaves it.
    const QRect available = orv_popupAvailableGeometry(globalPos, grid);
    const int m = orv_getPixelMetric(QStyle::PM_MenuDesktopFrameWidth, popup);
    // Centred on the point: at x 500 a popup 200 wide starts at 400.
    int x = globalPos.x() - s.width() / 2;
    int y = globalPos.y();
    // QRect::right() is the last pixel inside, hence the 1 taken off and added. With right 1919, m
    // 1 and width 200, a start at 1800 would end at 1999, so x becomes 1719 and the last pixel
    // 1918.
    if (x + s.width() - 1 > available.right() - m)
        x = available.right() - m - s.width() + 1;
    // Tested after the right edge, so a popup too wide for the screen keeps its left side visible.
    if (x < available.left() + m)
        x = available.left() + m;
    // Without room below, the popup moves above the point. With bottom 1079, m 1 and height 300, y
    // 900 would end at 1199; the smaller of 599 and 779 is taken, so the popup ends at 898. The
    // second value keeps it on screen when the point itself lies too low.
    if (y + s.height() - 1 > available.bottom() - m)
        y = qMin(y - m - s.height(), available.bottom() + 1 - m - s.height());
    else if (y < available.top() + m)
        y = available.top() + m;
    // Moving above the point may have gone past the top edge.
    if (y < available.top() + m)
        y = available.top() + m;
    if (y + s.height() - 1 > available.bottom() - m)
        y = available.bottom() + 1 - s.height();
    popup->setGeometry(QRect(QPoint(x, y), s));
    popup->show();
}

int GridColumn::extraWidth() const
{
    GridViewBase *view = viewBase();
    const QWidget *grid = view ? view->grid() : nullptr;
    const int part =
        orv_getPixelMetric(QStyle::PM_HeaderMargin, grid) + orv_getPixelMetric(int(QStyle::PM_CustomBase) + 10, grid);
    int buttons = 0;
    bool vertical = false;
    if (GridColumnHeaderLayout *header = orv_headerLayout(view))
        vertical = header->isVerticalLayout();
    // In a vertical layout the cell buttons do not count towards this width.
    if (!vertical)
        buttons = extraCellWidth();
    const int w = (isFilterButtonVisible() ? part : 0) + (isMenuButtonVisible() ? part : 0) + (m_checkable ? part : 0);
    // The larger of the two and not their sum, because header controls and cell buttons sit in
    // different rows of the same column. With a part of 20, a filter button and a check box need
    // 40; cell buttons of 55 then give 55.
    return qMax(w, buttons);
}

void GridColumn::initStyleOption(GridHeaderStyleOption *option) const
{
    GridColumnBase::initStyleOption(option);
    if (!option)
        return;
    // The bits are 1 for the menu button, 2 for the filter button and 4 for the check box, so a
    // column with menu and check box gets 5.
    QStyle::SubControls controls;
    if (isMenuButtonVisible())
        controls |= QStyle::SubControl(1);
    if (isFilterButtonVisible())
        controls |= QStyle::SubControl(2);
    if (m_checkable)
        controls |= QStyle::SubControl(4);
    option->subControls = controls;
    // On or Off is set only for a checkable column; any other gets neither state.
    if (m_checkable)
        option->state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    GridViewBase *view = viewBase();
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (controller && index() == controller->focusedColumnIndex())
        option->state |= QStyle::State_HasFocus;
    const Orvane::SortOrder order = controller ? controller->getSortOrder(m_dataBinding) : Orvane::SortNone;
    // 1 is ascending, 2 descending and 0 unsorted.
    option->sortIndicator = order == Orvane::SortAscending ? 1 : (order == Orvane::SortDescending ? 2 : 0);
    option->filterActive = m_filterPopupCondition != nullptr;
}

// Turns a click on the header into a change of sorting. A plain click sorts by this column alone,
// Shift keeps the other sorted columns and Ctrl removes this column's order. The columnClicked
// signal goes first, and its receivers can stop the rest by marking the event as handled.
void GridColumn::click(QMouseEvent *event)
{
    GridViewBase *view = viewBase();
    if (!view)
        return;
    // Receivers may remove this column, change the model or replace it: nothing of
    // theirs is touched after a signal that they may have changed.
    const QPointer<GridColumn> self(this);
    const QPointer<GridViewBase> viewGuard(view);
    ColumnClickEventArgs args(this);
    Q_EMIT view->columnClicked(&args);
    // Also stops when a receiver has moved the column out of this view.
    if (!self || !viewGuard || args.isHandled() || viewBase() != view)
        return;
    // Fetched only after the signal, since a receiver may have replaced the controller.
    GridModelController *controller = view->modelController();
    if (!controller)
        return;
    // A null event counts as a click without modifiers.
    const Qt::KeyboardModifiers modifiers = event ? event->modifiers() : Qt::NoModifier;
    if (modifiers & Qt::ControlModifier) {
        view->setColumnSortOrder(this, Orvane::SortNone, m_sortCaseSensitivity, m_sortLocaleAware);
        return;
    }
    // Read before clearSorting() below. Read after it, the order could already be gone, and a
    // second plain click would sort ascending again instead of descending. An unsorted or
    // descending column becomes ascending, an ascending one descending.
    const Orvane::SortOrder current = controller->getSortOrder(m_dataBinding);
    const Orvane::SortOrder newOrder =
        (current != Orvane::SortNone && current != Orvane::SortDescending) ? Orvane::SortDescending
                                                                           : Orvane::SortAscending;
    const bool grouped = groupIndex() != -1;
    // A grouped column follows the group sort permissions, any other the plain ones. Both the view
    // and the column must agree.
    const bool allowed = grouped ? view->options().isGroupSortEnabled() && m_groupSortEnabled
                                 : view->options().isSortEnabled() && m_sortEnabled;
    GridModelDataBinding *binding = view->getDataBinding(this);
    bool changed = false;
    {
        GridViewUpdateLocker lock(view);
        // Shift must be the only modifier to keep the other columns' sorting.
        if (modifiers != Qt::ShiftModifier) {
            controller->clearSorting();
            changed = true;
        }
        if (allowed && binding && newOrder != controller->getSortOrder(binding)) {
            controller->setSortOrder(binding, -1, newOrder, m_sortCaseSensitivity, m_sortLocaleAware);
            changed = true;
        }
    }
    // Sent after the block has released the locker. Only the view is tested, because nothing of
    // the column is used any more.
    if (changed && viewGuard)
        Q_EMIT view->sortingChanged();
}

void GridColumn::updateActions() {}
