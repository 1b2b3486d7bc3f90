// The views reach the layout primitives only through these functions, so that
// the view classes need no primitive header of their own.
#include "gridviews_p.h"
#include "gridcellbutton.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridfieldchooserprimitive.h"
#include "gridfindpanelprimitive.h"
#include "gridgrouppanelprimitive.h"
#include "gridviewbase.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "scrollablegraphicprimitive.h"

#  include "gridbandedtableviewprimitive.h"
#  include "gridcellprimitive.h"
#  include "gridcolumnheaderlayout.h"
#  include "gridrowslayoutengine.h"
#  include "gridrowsprimitive.h"
#  include "gridcolumnbuttons.h"
#  include "gridheaderpanelprimitive.h"
#  include "gridprimitivehelpers.h"
#  include "gridtableviewprimitive.h"
#  include "gridviewport.h"
#  include "gridviewprimitivebase.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollBar>
#include "gridmodelcontroller.h"


GraphicControl *orv_createGridViewport(GridBase *grid)
{
    return new GridViewport(grid);
}

void orv_viewportSetRootView(GraphicControl *viewport, GridViewBase *view)
{
    if (!viewport)
        return;
    static_cast<GridViewport *>(viewport)->setRootView(view);
}

GridViewBase *orv_viewportRootView(const GraphicControl *viewport)
{
    if (!viewport)
        return nullptr;
    return static_cast<const GridViewport *>(viewport)->rootView();
}

GridViewPrimitiveBase *orv_createTableLayout(GridViewBase *view)
{
    if (view && view->grid())
        return new GridTableViewPrimitive(view->grid()->gridViewport());
    return nullptr;
}

void orv_initializeLayout(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->initialize(view);
}

void orv_deleteLayout(GridViewPrimitiveBase *layout)
{
    if (!layout)
        return;
    // A root primitive belongs to its control: detach it first so that the
    // control does not delete it a second time.
    GraphicControl *control = layout->control();
    if (control && control->rootPrimitive() == layout)
        control->setRoot(nullptr);
    else
        delete layout;
}

GraphicPrimitive *orv_layoutPrimitive(const GridViewBase *view)
{
    return view ? view->layout() : nullptr;
}

ScrollableGraphicPrimitive *orv_scrollableLayout(const GridViewBase *view)
{
    return view ? view->layout() : nullptr;
}

GridColumnHeaderLayout *orv_headerLayout(const GridViewBase *view)
{
    return view && view->layout() ? view->layout()->columnHeaderLayout() : nullptr;
}

Qt::Orientation orv_layoutOrientation(const GridViewBase *view)
{
    if (view && view->layout())
        return view->layout()->orientation();
    return Qt::Horizontal;
}

void orv_setLayoutOrientation(GridViewBase *view, Qt::Orientation orientation)
{
    if (view && view->layout())
        view->layout()->setOrientation(orientation);
}

QSize orv_layoutSizeHint(const GridViewBase *view)
{
    if (view && view->layout())
        return view->layout()->sizeHint();
    return QSize();
}

QRect orv_columnsViewRect(const GridViewBase *view)
{
    if (view && view->layout())
        return view->layout()->columnsViewRect();
    return QRect();
}

void orv_repaintLayout(GridViewBase *view)
{
    if (GraphicPrimitive *layout = orv_layoutPrimitive(view))
        layout->update();
}

void orv_repaintRows(GridViewBase *view)
{
    // The rows primitive fills the central item: repainting the layout covers it.
    orv_repaintLayout(view);
}

void orv_repaintColumnsItem(GridViewBase *view)
{
    if (view && view->layout() && view->layout()->columnsItem())
        view->layout()->columnsItem()->update();
}

namespace {
struct LayoutPassScope
{
    LayoutPassScope() { orv_beginLayoutPass(); }
    ~LayoutPassScope() { orv_endLayoutPass(); }
    Q_DISABLE_COPY(LayoutPassScope)
};
} // namespace

void orv_layoutUpdateLayout(GridViewBase *view, bool deferRows)
{
    if (GridViewPrimitiveBase *primitive = view ? view->layout() : nullptr) {
        const LayoutPassScope pass;
        // The scroll bars' receivers run inside and may delete the view.
        const QPointer<GridViewPrimitiveBase> layout(primitive);
        layout->setRowsLayoutDeferred(deferRows);
        // The columns have changed already: the rows are owed their pass from here on, so that a receiver of
        // a signal emitted inside the relayout does not read the rows of before.
        if (deferRows)
            layout->updateRowsLayout(true);
        layout->updateLayout();
        if (!layout)
            return;
        // Still deferred: a receiver of the bars that reads the rows runs the owed pass on the finished header.
        layout->releaseScrollBars();
        if (!layout)
            return;
        layout->setRowsLayoutDeferred(false);
        layout->update();
    }
}

void orv_ensureRowsLayout(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->ensureRowsLayout();
}

void orv_layoutUpdateZoomMetrics(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->updateZoomMetrics();
}

void orv_layoutUpdateRowsLayout(GridViewBase *view, bool force)
{
    if (view && view->layout()) {
        const LayoutPassScope pass;
        view->layout()->updateRowsLayout(force);
    }
}

void orv_layoutResetRowHeights(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->resetRowHeights();
}

void orv_layoutResetRowItems(GridViewBase *view)
{
    // Not through the engine getter: a postponed pass would run only to be thrown away here.
    GridRowsPrimitiveAbstract *rows = view && view->layout() ? view->layout()->rowsPrimitive() : nullptr;
    if (rows && rows->layoutEngine())
        rows->layoutEngine()->resetItems();
}

void orv_cleanupRowStates(GridViewBase *view, bool reset)
{
    if (view && view->layout())
        view->layout()->cleanupRowStates(reset);
}

void orv_clearHeaderSizeCache(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->clearHeaderSizeCache();
}

void orv_resetColumnHeaderLayout(GridViewBase *view, bool columnsChanged)
{
    if (GridColumnHeaderLayout *header = orv_headerLayout(view))
        header->reset(columnsChanged);
}

void orv_layoutColumnAdded(GridViewBase *view, GridColumnBase *column)
{
    if (view && view->layout())
        view->layout()->columnAdded(column);
}

void orv_layoutColumnRemoved(GridViewBase *view, GridColumnBase *column)
{
    if (view && view->layout())
        view->layout()->columnRemoved(column);
}

void orv_layoutColumnChanged(GridViewBase *view, GridColumnBase *column)
{
    if (view && view->layout())
        view->layout()->updateColumnCaption(column);
}

void orv_layoutColumnEditorChanged(GridViewBase *view, GridColumnBase *column, bool create)
{
    if (view && view->layout())
        view->layout()->updateColumnEditor(column, create);
}

int orv_layoutVisualIndexOf(const GridViewBase *view, GridColumnBase *column)
{
    if (view && view->layout())
        return view->layout()->columnVisualIndex(column);
    return -1;
}

void orv_layoutMoveColumnTo(GridViewBase *view, GridColumnBase *column, int index)
{
    if (view && view->layout()) {
        view->layout()->setColumnVisualIndex(column, index);
        view->markColumnsChanged();
    }
}

void orv_cellButtonsChanged(GridViewBase *view, GridColumn *column)
{
    // A new button can be seen and clicked at once, not only after the next zoom change.
    if (view && view->layout() && column) {
        for (GridCellButton *button : column->buttons())
            view->layout()->measureCellButton(button);
    }
    if (view && view->layout() && view->layout()->rowsLayoutEngine())
        view->layout()->rowsLayoutEngine()->updateCellButtons(column);
}

void orv_resetColumnEditors(GridViewBase *view, const GridColumn *column)
{
    if (view && view->layout() && view->layout()->rowsLayoutEngine())
        view->layout()->rowsLayoutEngine()->resetEditor(const_cast<GridColumn *>(column));
}

void orv_updateFindPanelStyle(GridViewBase *view)
{
    // The panel's widgets take the grid's font and palette, and the options'
    // text colour, again: the style, its theme or the palette changed.
    if (GridFindPanelPrimitive *panel = orv_findPanel(view))
        panel->updateStyle();
    orv_repaintLayout(view);
}

void orv_showZoomIndicator(GridViewBase *view, double factor)
{
    // The indicator reads the factor from the options.
    Q_UNUSED(factor);
    if (view && view->layout())
        view->layout()->showZoomIndicator();
}

void orv_updateRowsFocus(GridViewBase *view)
{
    // The summary cells move to the row that hosts them at the new place.
    if (GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr)
        engine->updateFocus();
    orv_repaintRows(view);
}

bool orv_filterAutoHide(const GridViewBase *view)
{
    if (view && view->layout())
        return view->layout()->footerAutoHide();
    return false;
}

void orv_setFilterAutoHide(GridViewBase *view, bool autoHide)
{
    if (view && view->layout())
        view->layout()->setFooterAutoHide(autoHide);
}

void orv_setQuickButtonMaxDropDownCount(GridViewBase *view, int count)
{
    auto *table = view ? dynamic_cast<GridTableViewPrimitive *>(view->layout()) : nullptr;
    if (table && table->headerPanel() && table->headerPanel()->quickButton())
        table->headerPanel()->quickButton()->setMaxDropDownCount(count);
}

void orv_showQuickButtonPopup(GridViewBase *view, const QPoint &pos)
{
    auto *table = view ? dynamic_cast<GridTableViewPrimitive *>(view->layout()) : nullptr;
    if (table && table->headerPanel() && table->headerPanel()->quickButton())
        table->headerPanel()->quickButton()->showPopup(pos);
}

void orv_showQuickBandsButtonPopup(GridViewBase *view, const QPoint &pos)
{
    auto *table = view ? dynamic_cast<GridTableViewPrimitive *>(view->layout()) : nullptr;
    auto *banded = table ? dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(table->headerPanel()) : nullptr;
    if (banded && banded->bandsQuickButton())
        banded->bandsQuickButton()->showPopup(pos);
}

bool orv_isFieldChooserVisible(const GridViewBase *view)
{
    GridFieldChooserPrimitive *chooser = orv_fieldChooser(view);
    return chooser && chooser->visibility();
}

void orv_setFieldChooserVisible(GridViewBase *view, bool visible)
{
    GridFieldChooserPrimitive *chooser = orv_fieldChooser(view);
    if (!chooser)
        return;
    if (visible)
        chooser->updateItems();
    chooser->setPanelVisible(visible);
    if (GridGroupPanelPrimitive *panel = orv_groupPanel(view))
        panel->updateToolWidgets();
}

void orv_updateFieldChooserItems(GridViewBase *view)
{
    GridFieldChooserPrimitive *chooser = orv_fieldChooser(view);
    if (!chooser)
        return;
    chooser->updateItems();
    if (chooser->visibility()) {
        if (GridGroupPanelPrimitive *panel = orv_groupPanel(view))
            panel->updateToolWidgets();
        chooser->update();
    }
}

void orv_setFocusedPrimitive(GridViewBase *view)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    // Not worth running a postponed pass for: the pass sets the focus when it runs.
    if (layout && layout->isRowsLayoutPending()) {
        layout->setFocusAfterRowsLayout();
        return;
    }
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    GridRowLayoutItem *item = engine ? engine->focusedRowItem() : nullptr;
    if (!item)
        return;
    GraphicPrimitive *target = nullptr;
    if (item->hasCells())
        target = item->cellPrimitive(view->focusedColumnIndex());
    else if (item->isGroupRowItem())
        target = item->groupRow();
    GraphicPrimitive *focus = target ? target : layout;
    // The application moving the focused cell while the user works in another widget of the window (a
    // search field) leaves the keyboard there: the cell takes it when the grid next gets the focus, and a
    // Tab that then brings the user into the grid lands on it.
    GridBase *grid = view->grid();
    QWidget *keyboard = grid ? grid->window()->focusWidget() : nullptr;
    GraphicControl *control = focus->control();
    if (control && keyboard && keyboard != grid && !grid->isAncestorOf(keyboard)) {
        control->setActiveGP(focus);
        return;
    }
    focus->setFocus();
}

void orv_hideFooter(GridViewBase *view)
{
    if (view && view->layout()) {
        view->layout()->deleteFilterPopups();
        view->layout()->hideFooter();
    }
}

void orv_showFooter(GridViewBase *view)
{
    if (view && view->layout())
        view->layout()->showFooter();
}

void orv_groupPanelInsertColumn(GridViewBase *view, GridColumnBase *column, int index)
{
    if (GridGroupPanelPrimitive *panel = orv_groupPanel(view))
        panel->insertColumn(index, column);
    orv_repaintLayout(view);
}

void orv_groupPanelMoveColumn(GridViewBase *view, int from, int to)
{
    if (GridGroupPanelPrimitive *panel = orv_groupPanel(view))
        panel->moveColumn(from, to);
    orv_repaintLayout(view);
}

void orv_groupPanelRemoveColumnAt(GridViewBase *view, int index)
{
    if (GridGroupPanelPrimitive *panel = orv_groupPanel(view))
        panel->removeColumnAt(index);
    orv_repaintLayout(view);
}

void orv_scrollToRow(GridViewBase *view, const GridRow &row, bool firstPosition)
{
    // Reads the layout: a pending one runs first, and its receivers may delete the view.
    const QPointer<GridViewBase> guard(view);
    orv_ensureRowsLayout(view);
    if (!guard)
        return;
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (!layout || !controller || !row.isValid() || row.isPinned())
        return;
    GridRow target = row;
    int offset = 0;
    if (!firstPosition)
        target = view->getRow(layout->findPageRow(row.rowIndex(), true, &offset));
    QScrollBar *bar = layout->orientation() == Qt::Horizontal ? view->verticalScrollBar()
                                                              : view->horizontalScrollBar();
    if (!target.isValid() || !bar)
        return;
    int position = 0;
    if (view->options().scrollRowStyle() == Orvane::ScrollByPixel) {
        layout->computeRowOffsets();
        position = layout->rowLayoutIndex(target.rowIndex());
        if (position == -1)
            return;
        if (offset < 0)
            position -= offset;
    } else {
        int index = target.rowIndex();
        const int lastUnpinned = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount() - 1;
        // A page whose last row shows only in part starts one row block later.
        if (!firstPosition && offset < 0 && index < row.rowIndex() && index < lastUnpinned) {
            int next = index;
            layout->rowStep(index, false, &next, nullptr, nullptr);
            index = next;
        }
        position = (index - controller->getPinnedGridRowAtBeginningCount()) * 24;
    }
    bar->setSliderPosition(position);
}

void orv_showRowOnScreen(GridViewBase *view, int oldRowIndex, int rowIndex)
{
    // Reads the layout: a pending one runs first, and its receivers may delete the view.
    const QPointer<GridViewBase> guard(view);
    orv_ensureRowsLayout(view);
    if (!guard)
        return;
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    const GridRow row = view ? view->getRow(rowIndex) : GridRow();
    if (!layout || !row.isValid())
        return;
    GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
    if (engine && engine->isRowFullyVisible(rowIndex)) {
        orv_repaintRows(view);
        return;
    }
    bool firstPosition = oldRowIndex >= rowIndex;
    if (layout->isPixelScroll()) {
        layout->computeRowOffsets();
        firstPosition = layout->rowLayoutIndex(oldRowIndex) >= layout->rowLayoutIndex(rowIndex);
    }
    orv_scrollToRow(view, row, firstPosition);
    layout->updateRowsScrollTimeout();
}

int orv_findPageRow(GridViewBase *view, int rowIndex, bool up)
{
    const QPointer<GridViewBase> guard(view);
    orv_ensureRowsLayout(view);
    if (!guard)
        return -1;
    const int count = view ? view->getRowCount() : 0;
    if (count <= 0)
        return -1;
    if (view->layout()) {
        const int row = view->layout()->findPageRow(qBound(0, rowIndex, count - 1), up);
        if (row >= 0)
            return row;
    }
    return up ? 0 : count - 1;
}

// Cells and their editors.

// The view holds its editing cell by a guard: a cell that was freed arrives here as null.
static GridTableCellPrimitive *liveCell(GraphicPrimitive *primitive)
{
    return orv_primitive_cast<GridTableCellPrimitive>(primitive);
}

GraphicPrimitive *orv_focusedCellPrimitive(GridViewBase *view, int columnIndex)
{
    GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
    GridRowLayoutItem *item = engine ? engine->focusedRowItem() : nullptr;
    return item ? item->cellPrimitive(columnIndex) : nullptr;
}

GridEditor *orv_cellCreateEditor(GraphicPrimitive *primitive)
{
    GridTableCellPrimitive *cell = liveCell(primitive);
    return cell ? cell->createEditor() : nullptr;
}

void orv_cellStartEditing(GraphicPrimitive *primitive)
{
    GridTableCellPrimitive *cell = liveCell(primitive);
    if (!cell)
        return;
    cell->forgetEditorLoad();
    cell->invalidateContext();
    // Receivers of the loaded value may delete the grid or rebuild its rows.
    const GraphicPrimitivePointer<GridTableCellPrimitive> guard(cell);
    cell->updateContext();
    if (!guard)
        return;
    cell->updateWidgetFont();
    cell->setFocus();
    cell->update();
}

void orv_cellStopEditing(GraphicPrimitive *primitive)
{
    GridTableCellPrimitive *cell = liveCell(primitive);
    if (!cell)
        return;
    cell->setWidget(nullptr);
    cell->forgetEditorLoad();
    cell->invalidateContext();
    cell->update();
}

bool orv_isColumnAfter(const GridViewBase *view, GridColumnBase *a, GridColumnBase *b)
{
    if (view && view->layout())
        return view->layout()->isColumnAfter(a, b);
    return false;
}
