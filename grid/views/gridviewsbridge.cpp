// The views reach the layout primitives only through these functions, so that
// the view classes need no primitive header of their own.
#include "gridviews_p.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridviewbase.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "scrollablegraphicprimitive.h"

#ifdef ORV_GRID_WITH_PRIMITIVES
#  include "gridcellprimitive.h"
#  include "gridcolumnheaderlayout.h"
#  include "gridrowslayoutengine.h"
#  include "gridcolumnbuttons.h"
#  include "gridheaderpanelprimitive.h"
#  include "gridtableviewprimitive.h"
#  include "gridviewport.h"
#  include "gridviewprimitivebase.h"
#  define ORV_HAVE_VIEW_PRIMITIVE 1
#  define ORV_HAVE_VIEWPORT 1
#  define ORV_HAVE_TABLE_PRIMITIVE 1
#  define ORV_HAVE_ROWS_ENGINE 1
#endif

#include <QtCore/QPointer>
#include <QtWidgets/QScrollBar>
#include "gridmodelcontroller.h"

#ifndef ORV_HAVE_VIEWPORT
namespace {
// Stands in for the viewport until the primitives provide one.
class PlainGridViewport : public GraphicControl
{
public:
    explicit PlainGridViewport(QWidget *parent) : GraphicControl(parent) {}
    QPointer<GridViewBase> rootView;
};
} // namespace
#endif

GraphicControl *orv_createGridViewport(GridBase *grid)
{
#ifdef ORV_HAVE_VIEWPORT
    return new GridViewport(grid);
#else
    return new PlainGridViewport(grid);
#endif
}

void orv_viewportSetRootView(GraphicControl *viewport, GridViewBase *view)
{
    if (!viewport)
        return;
#ifdef ORV_HAVE_VIEWPORT
    static_cast<GridViewport *>(viewport)->setRootView(view);
#else
    static_cast<PlainGridViewport *>(viewport)->rootView = view;
    viewport->setRoot(nullptr);
#endif
}

GridViewBase *orv_viewportRootView(const GraphicControl *viewport)
{
    if (!viewport)
        return nullptr;
#ifdef ORV_HAVE_VIEWPORT
    return static_cast<const GridViewport *>(viewport)->rootView();
#else
    return static_cast<const PlainGridViewport *>(viewport)->rootView.data();
#endif
}

GridViewPrimitiveBase *orv_createTableLayout(GridViewBase *view)
{
#ifdef ORV_HAVE_TABLE_PRIMITIVE
    if (view && view->grid())
        return new GridTableViewPrimitive(view->grid()->gridViewport());
#endif
    Q_UNUSED(view);
    return nullptr;
}

void orv_initializeLayout(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->initialize(view);
#else
    Q_UNUSED(view);
#endif
}

void orv_deleteLayout(GridViewPrimitiveBase *layout)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (!layout)
        return;
    // A root primitive belongs to its control: detach it first so that the
    // control does not delete it a second time.
    GraphicControl *control = layout->control();
    if (control && control->rootPrimitive() == layout)
        control->setRoot(nullptr);
    else
        delete layout;
#else
    Q_UNUSED(layout);
#endif
}

GraphicPrimitive *orv_layoutPrimitive(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    return view ? view->layout() : nullptr;
#else
    Q_UNUSED(view);
    return nullptr;
#endif
}

ScrollableGraphicPrimitive *orv_scrollableLayout(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    return view ? view->layout() : nullptr;
#else
    Q_UNUSED(view);
    return nullptr;
#endif
}

GridColumnHeaderLayout *orv_headerLayout(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    return view && view->layout() ? view->layout()->columnHeaderLayout() : nullptr;
#else
    Q_UNUSED(view);
    return nullptr;
#endif
}

Qt::Orientation orv_layoutOrientation(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->orientation();
#endif
    Q_UNUSED(view);
    return Qt::Horizontal;
}

void orv_setLayoutOrientation(GridViewBase *view, Qt::Orientation orientation)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->setOrientation(orientation);
#else
    Q_UNUSED(view);
    Q_UNUSED(orientation);
#endif
}

QSize orv_layoutSizeHint(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->sizeHint();
#endif
    Q_UNUSED(view);
    return QSize();
}

QRect orv_columnsViewRect(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->columnsViewRect();
#endif
    Q_UNUSED(view);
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
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout() && view->layout()->columnsItem())
        view->layout()->columnsItem()->update();
#else
    Q_UNUSED(view);
#endif
}

void orv_layoutUpdateLayout(GridViewBase *view)
{
    if (GraphicPrimitive *layout = orv_layoutPrimitive(view)) {
        layout->updateLayout();
        layout->update();
    }
}

void orv_layoutUpdateZoomMetrics(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->updateZoomMetrics();
#else
    Q_UNUSED(view);
#endif
}

void orv_layoutUpdateRowsLayout(GridViewBase *view, bool force)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->updateRowsLayout(force);
#else
    Q_UNUSED(view);
    Q_UNUSED(force);
#endif
}

void orv_layoutResetRowHeights(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->resetRowHeights();
#else
    Q_UNUSED(view);
#endif
}

void orv_layoutResetRowItems(GridViewBase *view)
{
#if defined(ORV_HAVE_VIEW_PRIMITIVE) && defined(ORV_HAVE_ROWS_ENGINE)
    if (view && view->layout() && view->layout()->rowsLayoutEngine())
        view->layout()->rowsLayoutEngine()->resetItems();
#else
    Q_UNUSED(view);
#endif
}

void orv_cleanupRowStates(GridViewBase *view, bool reset)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->cleanupRowStates(reset);
#else
    Q_UNUSED(view);
    Q_UNUSED(reset);
#endif
}

void orv_resetColumnHeaderLayout(GridViewBase *view, bool columnsChanged)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (GridColumnHeaderLayout *header = orv_headerLayout(view))
        header->reset(columnsChanged);
#else
    Q_UNUSED(view);
    Q_UNUSED(columnsChanged);
#endif
}

void orv_layoutColumnAdded(GridViewBase *view, GridColumnBase *column)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->columnAdded(column);
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
#endif
}

void orv_layoutColumnRemoved(GridViewBase *view, GridColumnBase *column)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->columnRemoved(column);
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
#endif
}

void orv_layoutColumnChanged(GridViewBase *view, GridColumnBase *column)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->updateColumnCaption(column);
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
#endif
}

void orv_layoutColumnEditorChanged(GridViewBase *view, GridColumnBase *column, bool create)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->updateColumnEditor(column, create);
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
    Q_UNUSED(create);
#endif
}

int orv_layoutVisualIndexOf(const GridViewBase *view, GridColumnBase *column)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->columnVisualIndex(column);
#endif
    Q_UNUSED(view);
    Q_UNUSED(column);
    return -1;
}

void orv_layoutMoveColumnTo(GridViewBase *view, GridColumnBase *column, int index)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout()) {
        view->layout()->setColumnVisualIndex(column, index);
        view->markColumnsChanged();
    }
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
    Q_UNUSED(index);
#endif
}

void orv_cellButtonsChanged(GridViewBase *view, GridColumn *column)
{
#if defined(ORV_HAVE_VIEW_PRIMITIVE) && defined(ORV_HAVE_ROWS_ENGINE)
    if (view && view->layout() && view->layout()->rowsLayoutEngine())
        view->layout()->rowsLayoutEngine()->updateCellButtons(column);
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
#endif
}

void orv_resetColumnEditors(GridViewBase *view, const GridColumn *column)
{
#if defined(ORV_HAVE_VIEW_PRIMITIVE) && defined(ORV_HAVE_ROWS_ENGINE)
    if (view && view->layout() && view->layout()->rowsLayoutEngine())
        view->layout()->rowsLayoutEngine()->resetEditor(const_cast<GridColumn *>(column));
#else
    Q_UNUSED(view);
    Q_UNUSED(column);
#endif
}

void orv_updateFindPanelStyle(GridViewBase *view)
{
    // The find panel reads the options when it paints.
    orv_repaintLayout(view);
}

void orv_showZoomIndicator(GridViewBase *view, double factor)
{
    Q_UNUSED(factor);
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->showZoomIndicator();
#else
    Q_UNUSED(view);
#endif
}

void orv_updateRowsFocus(GridViewBase *view)
{
    orv_repaintRows(view);
}

bool orv_filterAutoHide(const GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->footerAutoHide();
#endif
    Q_UNUSED(view);
    return false;
}

void orv_setFilterAutoHide(GridViewBase *view, bool autoHide)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->setFooterAutoHide(autoHide);
#else
    Q_UNUSED(view);
    Q_UNUSED(autoHide);
#endif
}

void orv_setQuickButtonMaxDropDownCount(GridViewBase *view, int count)
{
#ifdef ORV_HAVE_TABLE_PRIMITIVE
    auto *table = view ? dynamic_cast<GridTableViewPrimitive *>(view->layout()) : nullptr;
    if (table && table->headerPanel() && table->headerPanel()->quickButton())
        table->headerPanel()->quickButton()->setMaxDropDownCount(count);
#else
    Q_UNUSED(view);
    Q_UNUSED(count);
#endif
}

void orv_showQuickButtonPopup(GridViewBase *view, const QPoint &pos)
{
    Q_UNUSED(view);
    Q_UNUSED(pos);
}

void orv_setFocusedPrimitive(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    GridRowLayoutItem *item = engine ? engine->focusedRowItem() : nullptr;
    if (!item)
        return;
    GraphicPrimitive *target = nullptr;
    if (item->hasCells())
        target = item->cellPrimitive(view->focusedColumnIndex());
    else if (item->isGroupRowItem())
        target = item->groupRow();
    (target ? target : layout)->setFocus();
#else
    orv_repaintRows(view);
#endif
}

void orv_hideFooter(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout()) {
        view->layout()->deleteFilterPopups();
        view->layout()->hideFooter();
    }
#else
    Q_UNUSED(view);
#endif
}

void orv_showFooter(GridViewBase *view)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        view->layout()->showFooter();
#else
    Q_UNUSED(view);
#endif
}

void orv_groupPanelInsertColumn(GridViewBase *view, GridColumnBase *column, int index)
{
    // The group panel lists the view's grouped columns when it lays out.
    Q_UNUSED(column);
    Q_UNUSED(index);
    orv_repaintLayout(view);
}

void orv_groupPanelMoveColumn(GridViewBase *view, int from, int to)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    orv_repaintLayout(view);
}

void orv_groupPanelRemoveColumnAt(GridViewBase *view, int index)
{
    Q_UNUSED(index);
    orv_repaintLayout(view);
}

void orv_scrollToRow(GridViewBase *view, const GridRow &row, bool firstPosition)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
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
#else
    Q_UNUSED(view);
    Q_UNUSED(row);
    Q_UNUSED(firstPosition);
#endif
}

void orv_showRowOnScreen(GridViewBase *view, int oldRowIndex, int rowIndex)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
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
#else
    Q_UNUSED(view);
    Q_UNUSED(oldRowIndex);
    Q_UNUSED(rowIndex);
#endif
}

int orv_findPageRow(GridViewBase *view, int rowIndex, bool up)
{
    const int count = view ? view->getRowCount() : 0;
    if (count <= 0)
        return -1;
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view->layout()) {
        const int row = view->layout()->findPageRow(qBound(0, rowIndex, count - 1), up);
        if (row >= 0)
            return row;
    }
#endif
    Q_UNUSED(rowIndex);
    return up ? 0 : count - 1;
}

// Cells and their editors.

#ifdef ORV_HAVE_VIEW_PRIMITIVE
static GridTableCellPrimitive *liveCell(GraphicPrimitive *primitive)
{
    auto *cell = orv_primitive_cast<GridTableCellPrimitive>(primitive);
    return cell && GridTableCellPrimitive::isAlive(cell) ? cell : nullptr;
}
#endif

GraphicPrimitive *orv_focusedCellPrimitive(GridViewBase *view, int columnIndex)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
    GridRowLayoutItem *item = engine ? engine->focusedRowItem() : nullptr;
    return item ? item->cellPrimitive(columnIndex) : nullptr;
#else
    Q_UNUSED(view);
    Q_UNUSED(columnIndex);
    return nullptr;
#endif
}

GridEditor *orv_cellCreateEditor(GraphicPrimitive *primitive)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    GridTableCellPrimitive *cell = liveCell(primitive);
    return cell ? cell->createEditor() : nullptr;
#else
    Q_UNUSED(primitive);
    return nullptr;
#endif
}

bool orv_cellIsAlive(GraphicPrimitive *primitive)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    return liveCell(primitive) != nullptr;
#else
    Q_UNUSED(primitive);
    return false;
#endif
}

void orv_cellStartEditing(GraphicPrimitive *primitive)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    GridTableCellPrimitive *cell = liveCell(primitive);
    if (!cell)
        return;
    cell->invalidateContext();
    cell->updateContext();
    cell->updateWidgetFont();
    cell->setFocus();
    cell->update();
#else
    Q_UNUSED(primitive);
#endif
}

void orv_cellStopEditing(GraphicPrimitive *primitive)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    GridTableCellPrimitive *cell = liveCell(primitive);
    if (!cell)
        return;
    cell->setWidget(nullptr);
    cell->invalidateContext();
    cell->update();
#else
    Q_UNUSED(primitive);
#endif
}

bool orv_isColumnAfter(const GridViewBase *view, GridColumnBase *a, GridColumnBase *b)
{
#ifdef ORV_HAVE_VIEW_PRIMITIVE
    if (view && view->layout())
        return view->layout()->isColumnAfter(a, b);
#endif
    Q_UNUSED(view);
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
}
