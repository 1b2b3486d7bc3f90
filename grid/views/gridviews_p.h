#ifndef GRIDVIEWS_P_H
#define GRIDVIEWS_P_H

#include "orvanegrid_global.h"

#include <QtCore/QRect>
#include <QtCore/QVariant>
#include <QtCore/QSize>
#include <QtCore/Qt>

#include <optional>

class GraphicControl;
class GraphicPrimitive;
class GridBase;
class GridColumn;
class GridColumnBase;
class GridColumnHeaderLayout;
class GridEditor;
class GridModelDataBinding;
class GridRow;
class GridViewBase;
class GridViewPrimitiveBase;
class ScrollableGraphicPrimitive;
QT_BEGIN_NAMESPACE
class QAction;
class QKeyEvent;
class QWidget;
QT_END_NAMESPACE

// The views' calls into the layout primitives, in one place. Each does nothing
// (or answers a neutral value) while the view has no layout.
GraphicControl *orv_createGridViewport(GridBase *grid);
void orv_viewportSetRootView(GraphicControl *viewport, GridViewBase *view);
GridViewBase *orv_viewportRootView(const GraphicControl *viewport);

GridViewPrimitiveBase *orv_createTableLayout(GridViewBase *view);
void orv_initializeLayout(GridViewBase *view);
void orv_deleteLayout(GridViewPrimitiveBase *layout);
GraphicPrimitive *orv_layoutPrimitive(const GridViewBase *view);
ScrollableGraphicPrimitive *orv_scrollableLayout(const GridViewBase *view);
ORVANE_GRID_AUTOTEST_EXPORT GridColumnHeaderLayout *orv_headerLayout(const GridViewBase *view);
Qt::Orientation orv_layoutOrientation(const GridViewBase *view);
void orv_setLayoutOrientation(GridViewBase *view, Qt::Orientation orientation);
QSize orv_layoutSizeHint(const GridViewBase *view);
QRect orv_columnsViewRect(const GridViewBase *view);

// Tab and Backtab in the open editor's widget move to the next cell, as in
// the grid, unless the widget takes them as text. Until the user engages an
// editor that is not engaged yet (one the focus opened on its way), the keys
// that move between cells are the grid's.
void orv_watchEditorKeys(GridViewBase *view, QWidget *widget, bool engaged);
void orv_setEditorEngaged(QWidget *widget, bool engaged);

// The view's command whose shortcut the key is, while the grid has the focus:
// an enabled action, and none of the row commands while an editor is open
// (the editor keeps those keys). The grid answers Qt's ShortcutOverride for
// such a key and runs the command itself, so that an application action on
// the same key is not an ambiguous second shortcut.
bool orv_keyMatchesShortcut(const QAction *action, const QKeyEvent *key);
QAction *orv_commandForKey(GridViewBase *view, const QKeyEvent *key);
// Runs that command and takes the key; false when there is none.
bool orv_runCommandForKey(GridViewBase *view, QKeyEvent *key);

// An edited value in the type of the value the model held: the model keeps
// its column's type whatever the editor's widget works in. None when the
// type holds no such value (a number past its range): the edit is refused.
std::optional<QVariant> orv_editedValueOfType(const QVariant &edited, const QVariant &held);

// A null value of the type a query model set on the grid declares for the
// column's field (an SQLite DATE, DATETIME, TIMESTAMP or TIME field too, which
// the driver reports as text); invalid where the model is no query model or
// the field is declared as text (or not at all), which says nothing of the
// values to come.
QVariant orv_declaredFieldSample(const GridViewBase *view, const GridModelDataBinding *binding);

void orv_repaintLayout(GridViewBase *view);
void orv_repaintRows(GridViewBase *view);
void orv_repaintColumnsItem(GridViewBase *view);
void orv_layoutUpdateLayout(GridViewBase *view, bool deferRows = false);
void orv_ensureRowsLayout(GridViewBase *view);
void orv_layoutUpdateZoomMetrics(GridViewBase *view);
void orv_layoutUpdateRowsLayout(GridViewBase *view, bool force);
void orv_layoutResetRowHeights(GridViewBase *view);
void orv_layoutResetRowItems(GridViewBase *view);
void orv_cleanupRowStates(GridViewBase *view, bool reset);
void orv_resetColumnHeaderLayout(GridViewBase *view, bool columnsChanged);
void orv_clearHeaderSizeCache(GridViewBase *view);
void orv_layoutColumnAdded(GridViewBase *view, GridColumnBase *column);
void orv_layoutColumnRemoved(GridViewBase *view, GridColumnBase *column);
void orv_layoutColumnChanged(GridViewBase *view, GridColumnBase *column);
void orv_layoutColumnEditorChanged(GridViewBase *view, GridColumnBase *column, bool create);
int orv_layoutVisualIndexOf(const GridViewBase *view, GridColumnBase *column);
void orv_layoutMoveColumnTo(GridViewBase *view, GridColumnBase *column, int index);
void orv_cellButtonsChanged(GridViewBase *view, GridColumn *column);
void orv_resetColumnEditors(GridViewBase *view, const GridColumn *column);
void orv_updateFindPanelStyle(GridViewBase *view);
void orv_showZoomIndicator(GridViewBase *view, double factor);
void orv_updateRowsFocus(GridViewBase *view);
bool orv_filterAutoHide(const GridViewBase *view);
void orv_setFilterAutoHide(GridViewBase *view, bool autoHide);
void orv_setQuickButtonMaxDropDownCount(GridViewBase *view, int count);
void orv_showQuickButtonPopup(GridViewBase *view, const QPoint &pos);
void orv_setFocusedPrimitive(GridViewBase *view);
void orv_showRowOnScreen(GridViewBase *view, int oldRowIndex, int rowIndex);
void orv_scrollToRow(GridViewBase *view, const GridRow &row, bool firstPosition);
GraphicPrimitive *orv_focusedCellPrimitive(GridViewBase *view, int columnIndex);
GridEditor *orv_cellCreateEditor(GraphicPrimitive *cell);
void orv_cellStartEditing(GraphicPrimitive *cell);
void orv_cellStopEditing(GraphicPrimitive *cell);
// Posts the open editor's value when the focus leaves the grid for another widget.
void orv_watchFocusLeavingGrid(GridViewBase *view);
int orv_findPageRow(GridViewBase *view, int rowIndex, bool up);
bool orv_isColumnAfter(const GridViewBase *view, GridColumnBase *a, GridColumnBase *b);
void orv_hideFooter(GridViewBase *view);
void orv_showFooter(GridViewBase *view);
void orv_groupPanelInsertColumn(GridViewBase *view, GridColumnBase *column, int index);
bool orv_isFieldChooserVisible(const GridViewBase *view);
void orv_setFieldChooserVisible(GridViewBase *view, bool visible);
// The chooser's lists follow the view's columns.
void orv_updateFieldChooserItems(GridViewBase *view);
void orv_showQuickBandsButtonPopup(GridViewBase *view, const QPoint &pos);
void orv_groupPanelMoveColumn(GridViewBase *view, int from, int to);
void orv_groupPanelRemoveColumnAt(GridViewBase *view, int index);

#endif // GRIDVIEWS_P_H
