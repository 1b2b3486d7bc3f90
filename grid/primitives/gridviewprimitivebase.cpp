/*
 * Drives the layout, scrolling and keyboard handling of a grid view on top of the stacked bands.
 * Changes are not laid out at once: postLayout collects flags for whole layout, row items and row
 * heights, and ensureRowsLayout settles them from a queued call or as soon as a reader asks for
 * the rows layout engine. updateRowsLayout then finds the first visible row from the scroll
 * position and feeds the engine pinned rows and scrolling rows until it takes no more. Row heights
 * and pixel offsets are cached and measured lazily, so whatever changes a row's size has to go
 * through resetRowHeights. Scroll bars and scroll offsets follow each other in both directions,
 * and their ranges are held back during a whole layout until the rows are placed. Signals sent on
 * the way may delete the view and this object, which is why guarded pointers are tested after such
 * calls.
 */
#include "gridviewprimitivebase.h"

#include "dpihelpers.h"
#include "griddragdropobject.h"
#include "gridcellbutton.h"
#include "gridcellprimitive.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridgrouppanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridcheckboxeditor.h"
#include "grideditorrepository.h"
#include "gridfieldchooserprimitive.h"
#include "gridfilterpanelprimitive.h"
#include "gridfindpanelprimitive.h"
#include "gridfilter.h"
#include "gridcolumnconditions_p.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviews_p.h"
#include "gridzoomindicatorprimitive.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Scroll bar units per row when scrolling goes row by row: firstVisibleRow divides by it and
// rowsScrollRange multiplies by it, so both must use the same value. In pixel scrolling it is only
// the single step.
const int RowScrollUnit = 24;

} // namespace

// Direction 1 tests the x axis, any other value the y axis. On success distance is how far the
// point lies from the near edge, 0 to 49; on false the output arguments are left untouched. With a
// rect from x 0 to 199, x = 10 gives backward with distance 10, and x = 190 gives forward with
// distance 9.
bool orv_edgeZone(int direction, const QRect &rect, const QPoint &point, int *distance, bool *backward)
{
    if (!rect.contains(point))
        return false;
    const int zone = 50;
    const int position = direction == 1 ? point.x() : point.y();
    const int first = direction == 1 ? rect.left() : rect.top();
    const int last = direction == 1 ? rect.right() : rect.bottom();
    // The near edge is tested first, so in a rect too small for two separate zones the overlap
    // counts as backward.
    if (position < first + zone) {
        *backward = true;
        *distance = position - first;
        return true;
    }
    if (position > last - zone) {
        *backward = false;
        *distance = last - position;
        return true;
    }
    return false;
}

GridViewPrimitiveBase::GridViewPrimitiveBase(GraphicControl *control)
    : GridViewLayoutPrimitive(control), m_rowsScrollTimer(new QTimer(this)), m_autoScrollTimer(new QTimer(this))
{
    // Both timers are single shot: each timeout decides for itself whether another round is
    // needed, so scrolling stops when nobody starts the timer again.
    m_rowsScrollTimer->setSingleShot(true);
    connect(m_rowsScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::updateRowsScrollTimeout);
    m_autoScrollTimer->setSingleShot(true);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::autoScrollToCursorTimeout);
}

void GridViewPrimitiveBase::checkAutoScroll(const QPoint &globalPoint)
{
    // While auto-scrolling runs, the timer belongs to autoScrollToCursorTimeout with its 30 ms
    // rhythm; starting it here would stretch that to 500 ms.
    if (m_autoScrollActive || !m_view)
        return;
    GridViewOptions &options = m_view->options();
    if (!options.columnAutoScroll() && !options.rowsAutoScroll())
        return;
    const QRect area = rowsScreenRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    int distance = 0;
    bool backward = false;
    // The columns axis is tried first, then the rows axis. Only the hit matters here: distance and
    // direction are worked out again from the cursor position when the timer fires.
    const bool hit = orv_edgeZone(horizontal ? 1 : 2, area, globalPoint, &distance, &backward)
                     || orv_edgeZone(horizontal ? 2 : 1, area, globalPoint, &distance, &backward);
    // Starting a running timer restarts it, so the first scroll comes 500 ms after the last call
    // that found the point in an edge zone. Leaving the zone cancels the wait.
    if (hit)
        m_autoScrollTimer->start(500);
    else
        m_autoScrollTimer->stop();
}

// Turns the point's closeness to an edge into signed scroll bar steps, negative towards the start.
// Both steps are zeroed first, so an axis that is switched off or not near an edge reports 0.
void GridViewPrimitiveBase::autoScrollSteps(const QPoint &globalPoint, int *columnsStep, int *rowsStep) const
{
    *columnsStep = 0;
    *rowsStep = 0;
    if (!m_view)
        return;
    const QRect area = rowsScreenRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    int distance = 0;
    bool backward = false;
    // Closer to the edge scrolls faster.
    if (m_view->options().columnAutoScroll()
        && orv_edgeZone(horizontal ? 1 : 2, area, globalPoint, &distance, &backward)) {
        // At distance 10 this is 40 / 7 + 1 = 6, at distance 49 it is 1 and at the very edge 8.
        // The added 1 keeps the step from becoming 0 inside the zone, which would end the
        // scrolling.
        const int step = (50 - distance) / 7 + 1;
        *columnsStep = backward ? -step : step;
    }
    if (m_view->options().rowsAutoScroll()
        && orv_edgeZone(horizontal ? 2 : 1, area, globalPoint, &distance, &backward)) {
        // Pixel scrolling keeps the full value, since the bar counts pixels there: distance 10
        // gives 41. Scrolling by rows divides by 7 as for the columns and gives 6.
        int f = 50 - distance;
        if (!isPixelScroll())
            f /= 7;
        *rowsStep = backward ? -(f + 1) : f + 1;
    }
}

// One round of auto-scrolling: reads the cursor again, moves both bars by the computed steps and
// rearms the timer for 30 ms as long as a bar could move.
void GridViewPrimitiveBase::autoScrollToCursorTimeout()
{
    GraphicControl *ctrl = control();
    if (!m_view || !ctrl)
        return;
    const QPoint cursor = orv_cursor(ctrl);
    GridDragDropObject *drag = ctrl->getDragDropObject();
    int columnsStep = 0;
    int rowsStep = 0;
    autoScrollSteps(cursor, &columnsStep, &rowsStep);
    if (!m_autoScrollActive && drag && (columnsStep != 0 || rowsStep != 0))
        m_autoScrollActive = true;
    const bool horizontal = orientation() == Qt::Horizontal;
    QScrollBar *columnsBar = horizontal ? m_view->horizontalScrollBar() : m_view->verticalScrollBar();
    QScrollBar *rowsBar = horizontal ? m_view->verticalScrollBar() : m_view->horizontalScrollBar();
    bool moved = false;
    auto move = [&moved](QScrollBar *bar, int step) {
        if (!bar || step == 0)
            return;
        // A bar already at its limit does not count as moved. Once neither bar can go further, the
        // timer is not started again and the active flag is cleared, which lets checkAutoScroll
        // begin a new wait.
        if ((step < 0 && bar->value() > bar->minimum()) || (step > 0 && bar->value() < bar->maximum())) {
            bar->setValue(bar->value() + step);
            moved = true;
        }
    };
    move(columnsBar, columnsStep);
    move(rowsBar, rowsStep);
    if (moved) {
        m_autoScrollTimer->start(30);
    } else {
        m_autoScrollActive = false;
        m_autoScrollTimer->stop();
    }
    // The pointer may rest while the rows move beneath it. A mouse move is therefore sent to the
    // grid, so that it handles the cursor against what now lies there.
    if (QWidget *grid = m_view->grid()) {
        QMouseEvent event(QEvent::MouseMove, QPointF(grid->mapFromGlobal(cursor)), QPointF(cursor), Qt::NoButton,
                          Qt::MouseButtons(Qt::AllButtons), Qt::KeyboardModifierMask);
        QCoreApplication::sendEvent(grid, &event);
    }
}

GridViewPrimitiveBase::~GridViewPrimitiveBase()
{
    // Passing true deletes all stored row states without reading the view's options.
    cleanupRowStates(true);
    delete m_clickHandler;
    m_clickHandler = nullptr;
    delete m_columnHeaderLayout;
    m_columnHeaderLayout = nullptr;
}

// Gives the engine with an up-to-date layout: a pending pass is run first. Inside ensureRowsLayout
// the m_layingOut flag stops this from recursing. Null when there is no rows primitive.
GridRowsLayoutEngine *GridViewPrimitiveBase::rowsLayoutEngine() const
{
    // Callers read the items' geometry: a postponed pass must not hand them the rows of before, even
    // when they run inside the relayout that postponed it (receivers of the scroll bars' signals).
    if (m_rowsLayoutPending)
        const_cast<GridViewPrimitiveBase *>(this)->ensureRowsLayout();
    return m_rowsPrimitive ? m_rowsPrimitive->layoutEngine() : nullptr;
}

// Requests add up: a flag set by one caller stays set until a pass consumes it, even when later
// calls ask for less. Calling with three false arguments still asks for a full rows pass.
void GridViewPrimitiveBase::postLayout(bool whole, bool items, bool heights)
{
    m_layoutPending = m_layoutPending || whole;
    m_rowItemsPending = m_rowItemsPending || items;
    m_rowHeightsPending = m_rowHeightsPending || heights;
    m_rowsLayoutPending = true;
    postRowsLayoutPass();
}

void GridViewPrimitiveBase::postRowsLayoutPass()
{
    // However many requests arrive before the event loop runs, one queued call serves them all.
    if (m_rowsLayoutPosted)
        return;
    m_rowsLayoutPosted = true;
    // Dropped with this layout when the view goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so that a request made while it runs can post the next one.
            m_rowsLayoutPosted = false;
            ensureRowsLayout();
        },
        Qt::QueuedConnection);
}

// Settles all that postLayout collected, in a fixed order: row items, row heights, whole layout,
// rows pass, then the held scroll bars and the focus. Returns at once when nothing is pending or
// when it is already at work further up the stack.
void GridViewPrimitiveBase::ensureRowsLayout()
{
    // The layout's own reads while it lays out take what it has so far, as they do in any relayout.
    if (!m_rowsLayoutPending || !m_view || m_view->isDestroying() || m_layingOut)
        return;
    bool whole = false;
    bool refocus = false;
    if (m_layoutPending || m_rowHeightsPending || m_rowItemsPending) {
        // Inside an update bracket the rows are not whole yet: its end lays them out.
        if (m_view->isUpdating())
            return;
        const QPointer<GridViewPrimitiveBase> self(this);
        m_layingOut = true;
        // std::exchange takes the flag before the work starts, so a request made during the work
        // is kept for the next pass instead of being wiped at the end.
        if (std::exchange(m_rowItemsPending, false) && m_rowsPrimitive && m_rowsPrimitive->layoutEngine()) {
            // Hiding the rows' cells takes the keyboard focus off the focused one: it goes back after the pass.
            refocus = control() && control()->focusedGP();
            m_rowsPrimitive->layoutEngine()->resetItems();
        }
        // Heights are dropped before the whole layout runs, since that layout measures rows for
        // the scroll ranges and would otherwise use sizes from before the change.
        if (std::exchange(m_rowHeightsPending, false))
            resetRowHeights();
        whole = std::exchange(m_layoutPending, false);
        if (whole) {
            // The scroll bars get their ranges once the rows are laid out too: their receivers may read the
            // view or delete it.
            const bool deferred = m_rowsLayoutDeferred;
            // With this set, updateRowsLayout only marks itself pending and updateScrollBars only
            // stores its ranges while updateLayout runs. The old value is kept, because this may
            // run inside an outer layout that defers as well.
            m_rowsLayoutDeferred = true;
            orv_beginLayoutPass();
            updateLayout();
            orv_endLayoutPass();
            if (!self || !m_view)
                return;
            m_rowsLayoutDeferred = deferred;
        }
        m_layingOut = false;
    }
    // Inside a deferring relayout the header is already laid out: the pass is right for the reader, and
    // the relayout's own later request only marks another one pending.
    const bool deferred = m_rowsLayoutDeferred;
    // Deferring is lifted for this one call; otherwise updateRowsLayout would just post another
    // pass and return without placing a row.
    m_rowsLayoutDeferred = false;
    orv_beginLayoutPass();
    updateRowsLayout(true);
    orv_endLayoutPass();
    m_rowsLayoutDeferred = deferred;
    // Under an outer deferring layout the bars stay held: only the outermost whole layout hands
    // them out.
    if (whole && !deferred) {
        const QPointer<GridViewPrimitiveBase> self(this);
        releaseScrollBars();
        if (!self || !m_view || m_view->isDestroying())
            return;
        if (m_footerSummary)
            m_footerSummary->update();
    }
    // Still pending means that the rows pass could not run, for instance because the view is
    // updating, or that something asked again meanwhile. Repainting and refocusing are left to the
    // next pass, and the focus wish is carried by the flag only once this point is passed.
    if (m_rowsLayoutPending)
        return;
    update();
    // If the cells lost the focus that was there before, it is given back through the same flag
    // that others may set to have the focus refreshed after the pass.
    if (refocus && control() && !control()->focusedGP())
        m_focusAfterRowsLayout = true;
    if (m_focusAfterRowsLayout) {
        m_focusAfterRowsLayout = false;
        m_view->updateFocusedGP();
    }
}

// Builds the parts that need the view. m_view is set first, because the calls that follow read it,
// and the metrics come last. The bars are connected only after the rows and footer primitives
// exist, since a value change repaints or lays out those.
void GridViewPrimitiveBase::initialize(GridViewBase *view)
{
    m_view = view;
    m_columnHeaderLayout = new GridColumnHeaderLayout(view);
    // The find and filter panels are made on demand; the group panel always exists.
    m_groupPanel = new GridGroupPanelPrimitive(headerItem(), view);
    m_groupPanel->setVisibility(view->options().groupsHeader());
    m_rowsPrimitive = createRowsPrimitive(centralRowsItem());
    if (m_rowsPrimitive) {
        ScrollableGraphicPrimitive::setFixedGPX(m_rowsPrimitive, true);
        ScrollableGraphicPrimitive::setFixedGPY(m_rowsPrimitive, true);
    }
    m_footerSummary = createFooterSummaryPrimitive(bottomRowsItem());
    if (m_footerSummary) {
        ScrollableGraphicPrimitive::setFixedGPX(m_footerSummary, true);
        ScrollableGraphicPrimitive::setFixedGPY(m_footerSummary, true);
    }
    if (QScrollBar *bar = view->horizontalScrollBar())
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) { setViewScroll(Qt::Horizontal, value); });
    if (QScrollBar *bar = view->verticalScrollBar())
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) { setViewScroll(Qt::Vertical, value); });
    updateZoomMetrics();
}

// A real column goes to the header layout and then to the rows engine, because it has cells; any
// other column base is a header group and is known to the header layout alone. Before initialize
// the call does nothing.
void GridViewPrimitiveBase::columnAdded(GridColumnBase *column)
{
    if (!m_columnHeaderLayout)
        return;
    if (qobject_cast<GridColumn *>(column)) {
        m_columnHeaderLayout->addColumnItem(column);
        if (GridRowsLayoutEngine *engine = rowsLayoutEngine())
            engine->addColumn(column);
    } else {
        m_columnHeaderLayout->addGroupItem(column);
    }
}

void GridViewPrimitiveBase::columnRemoved(GridColumnBase *column)
{
    if (!m_columnHeaderLayout)
        return;
    // The reverse order of columnAdded: the engine lets go of the column before its header item is
    // removed.
    if (qobject_cast<GridColumn *>(column)) {
        if (GridRowsLayoutEngine *engine = rowsLayoutEngine())
            engine->removeColumn(column);
    }
    m_columnHeaderLayout->removeItem(column);
}

int GridViewPrimitiveBase::columnVisualIndex(GridColumnBase *column) const
{
    return m_columnHeaderLayout ? m_columnHeaderLayout->visualIndex(column) : -1;
}

void GridViewPrimitiveBase::setColumnVisualIndex(GridColumnBase *column, int index)
{
    if (m_columnHeaderLayout)
        m_columnHeaderLayout->setVisualIndex(column, index);
}

GridDragDropObject *GridViewPrimitiveBase::createColumnDragObject(GridColumnBase *, const QPoint &, GraphicPrimitive *)
{
    return nullptr;
}

GridDragDropObject *GridViewPrimitiveBase::createCellDragObject(const QPoint &)
{
    return nullptr;
}

void GridViewPrimitiveBase::setClickHandler(CellMouseClickHandler *handler)
{
    // The handler is owned here: a new one replaces and deletes the old one. Setting the same
    // pointer again must return early, or the handler would be deleted while still in use.
    if (handler == m_clickHandler)
        return;
    delete m_clickHandler;
    m_clickHandler = handler;
}

void GridViewPrimitiveBase::deleteFilterPopups()
{
    if (!m_view)
        return;
    // Columns of other kinds, such as header groups, fail the cast and are skipped.
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        if (auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i)))
            column->deleteFilterPopup();
    }
}

namespace {

// Puts the popups' conditions of the columns in place of theirs in the filter.
bool applyPopupConditions(GridFilter *filter, const QList<GridColumn *> &columns)
{
    // A switched-off filter's conditions are not in force: the user chose not
    // to see them, so the popups start a filter of their own. The history keeps them.
    const GridFilterGroupCondition *current = filter->condition();
    // This decides the starting point: an active filter is cloned and its other columns'
    // conditions survive, while an inactive one is only preserved in the history and the new
    // filter starts empty.
    const bool inForce = filter->isActive();
    if (!inForce && current && current->count() > 0 && filter->history()) {
        GridFilterHistory *history = filter->history();
        // The entry at the current history position is compared by its text form, so applying
        // popups repeatedly does not add the same switched-off filter again.
        const int at = history->currentIndex();
        GridFilterGroupCondition *last = at >= 0 && at < history->count() ? history->getCondition(at) : nullptr;
        if (!last || last->createPresentation() != current->createPresentation()) {
            if (auto *kept = static_cast<GridFilterGroupCondition *>(current->clone()))
                history->addCondition(kept);
        }
    }
    std::unique_ptr<GridFilterGroupCondition> root;
    if (inForce && current) {
        // Work is done on a clone, so that a failure further down leaves the filter's present
        // condition as it was.
        root.reset(static_cast<GridFilterGroupCondition *>(current->clone()));
        if (!root)
            return false;
    }
    for (GridColumn *column : columns) {
        // A column without a bound model column has nothing to test and is left out; whatever the
        // filter holds stays as it is.
        GridModelDataBinding *binding = column->dataBinding();
        if (!binding || binding->column() < 0)
            continue;
        // The popup's condition tests the column where it is now, not where it was when it was applied.
        if (GridFilterValueCondition *own = column->filterPopupCondition())
            own->setModelColumn(binding->column());
        // reset deletes the previous group once withPart has returned, so withPart has to hand
        // back a separate object and not the group it was given. A null result abandons the whole
        // change.
        root.reset(GridColumnConditions::withPart(root.get(), binding->column(), column->filterPopupCondition(),
                                                  filter));
        if (!root)
            return false;
    }
    // Reached with no root when the filter was not in force and every column was skipped: an empty
    // group stands in, and the filter ends up without conditions.
    if (!root)
        root = std::make_unique<GridFilterGroupCondition>(filter);
    // An empty group also switches the filter off. The function then returns false although the
    // condition was set, so the result says whether a filter is now in force, not whether
    // something changed.
    const bool conditions = root->count() > 0;
    // On failure the unique_ptr still owns the group and deletes it. On success the filter has
    // taken it, so it must be released and not deleted here.
    if (!filter->setCondition(root.get(), conditions))
        return false;
    root.release();
    return conditions;
}

} // namespace

// Applies the popup of one column and leaves the conditions of the others alone. False without a
// view, filter or column, and also when no condition remains.
bool GridViewPrimitiveBase::applyColumnFilterPopup(GridColumn *column)
{
    GridFilter *filter = m_view ? m_view->filter() : nullptr;
    if (!filter || !column)
        return false;
    return applyPopupConditions(filter, {column});
}

bool GridViewPrimitiveBase::applyColumnFilterPopups()
{
    GridFilter *filter = m_view ? m_view->filter() : nullptr;
    if (!filter)
        return false;
    QList<GridColumn *> columns;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
        // Only columns that have a popup take part; without any, the filter is not touched at all
        // and the result is false.
        if (column && column->filterPopup())
            columns.append(column);
    }
    return !columns.isEmpty() && applyPopupConditions(filter, columns);
}

void GridViewPrimitiveBase::paintHeaderBackground(QPainter &painter, const QRect &rect)
{
    // The base background is painted first and the brush is laid over it, so a translucent brush
    // shows the base beneath.
    GridViewLayoutPrimitive::paintHeaderBackground(painter, rect);
    if (m_view)
        painter.fillRect(rect, m_view->options().groupsHeaderBrush());
}

// Recomputes the sizes that the rest of the view reads from m_metrics. It has to run again after a
// change of zoom, font, grid lines or style; showZoomIndicator calls it for the zoom.
void GridViewPrimitiveBase::updateZoomMetrics()
{
    if (!m_view)
        return;
    GridViewOptions &options = m_view->options();
    QWidget *grid = m_view->grid();
    const double zoom = options.zoomFactor();
    const int lines = int(options.gridLines());
    const bool vertical = orientation() == Qt::Vertical;
    m_metrics.zoomFactor = zoom;
    // Value 4 counts only in horizontal and value 6 only in vertical orientation, so the same
    // option value may give a different result after the orientation changes.
    m_metrics.lines2D = lines == 2 || (lines == 4 && !vertical) || (lines == 6 && vertical);
    // Absurd sizes from the options or a style sheet (INT_MAX, INT_MIN) are held in a range whose zoomed sums
    // stay ints; row heights are 16-bit anyway.
    const int lineWidth = qBound(0, options.gridLineWidth(), 1000);
    // For example, 5 gives vertical lines with the set width and horizontal lines of 0; 3 gives
    // the opposite; 1 and 2 give both.
    m_metrics.verticalLineWidth = (lines == 1 || lines == 2 || lines == 5 || lines == 6) ? lineWidth : 0;
    m_metrics.horizontalLineWidth = (lines >= 1 && lines <= 4) ? lineWidth : 0;

    QStyleOptionViewItem item;
    if (grid)
        item.initFrom(grid);
    item.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator
                    | QStyleOptionViewItem::HasDecoration;
    item.font = options.cellFont();
    item.fontMetrics = QFontMetrics(item.font);
    item.text = QStringLiteral("Hg");
    // With no lines in either direction the cell is measured as one that stands alone, so that a
    // style can include its full frame.
    if (m_metrics.verticalLineWidth == 0 && m_metrics.horizontalLineWidth == 0)
        item.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    QStyle *style = grid ? grid->style() : nullptr;
    // Without a grid there is no style to ask, and a fixed 100 by 20 takes its place.
    QSize cell = style ? style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), grid) : QSize(100, 20);
    // -1 stands for no own size: the style's measure is kept. Width and height are overridden
    // independently of each other.
    if (options.cellWidth() != -1)
        cell.setWidth(options.cellWidth());
    if (options.cellHeight() != -1)
        cell.setHeight(options.cellHeight());
    // Holds the size between 0 and 100000 by 10000, so a height of 2147483647 becomes 10000 and a
    // negative one 0.
    m_metrics.cellSize = QSize(qBound(0, cell.width(), 100000), qBound(0, cell.height(), 10000));
    GridBase *gridBase = m_view->grid();
    m_metrics.footerSummaryItemSize = QSize(80, orv_summaryItemHeight(gridBase, &options, false));
    m_metrics.groupSummaryItemSize = QSize(80, orv_summaryItemHeight(gridBase, &options, true));
    if (style) {
        // Measured against the grid's indicator stand-ins, which style-sheet rules for them reach.
        QWidget *checkBox = gridBase ? static_cast<QWidget *>(gridBase->rowCheckBox()) : grid;
        QWidget *radioButton = gridBase ? static_cast<QWidget *>(gridBase->rowRadioButton()) : grid;
        QStyleOptionButton button;
        button.initFrom(checkBox);
        m_metrics.checkBoxSize =
            checkBox->style()->sizeFromContents(QStyle::CT_CheckBox, &button, QSize(), checkBox) + QSize(1, 1);
        button.initFrom(radioButton);
        m_metrics.radioButtonSize =
            radioButton->style()->sizeFromContents(QStyle::CT_RadioButton, &button, QSize(), radioButton)
            + QSize(1, 1);
        for (int i = 0; i < m_view->getColumnCount(); ++i) {
            auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i));
            if (!column)
                continue;
            // Button widths depend on zoom, font and style too, so they are measured along with
            // the metrics; columns without buttons cost nothing.
            for (GridCellButton *cellButton : column->buttons())
                measureCellButton(cellButton);
        }
    }
}

// Sets the width a button needs for its icon and text as a tool button in the grid's style. Needs
// a view with a grid that has a style; otherwise the button keeps its width.
void GridViewPrimitiveBase::measureCellButton(GridCellButton *cellButton) const
{
    QWidget *grid = m_view ? m_view->grid() : nullptr;
    QStyle *style = grid ? grid->style() : nullptr;
    if (!cellButton || !style)
        return;
    const double zoom = m_view->options().zoomFactor();
    // Rounded to the nearest pixel: an icon side of 16 at zoom 1.5 gives 24, at zoom 1.1 it gives
    // 18.
    const int iconSide = int(std::lround(style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) * zoom));
    const QFont buttonFont = orv_scaledFont(m_view->options().cellFont(), zoom);
    QStyleOptionToolButton tool;
    tool.initFrom(grid);
    tool.iconSize = QSize(iconSide, iconSide);
    tool.text = cellButton->text();
    tool.font = buttonFont;
    QSize size = tool.iconSize;
    // Text widens the content by its own single-line width and a gap of 3; a button without text
    // is measured on its icon alone.
    if (!tool.text.isEmpty())
        size.rwidth() += QFontMetrics(buttonFont).size(Qt::TextSingleLine, tool.text).width() + 3;
    cellButton->setWidth(style->sizeFromContents(QStyle::CT_ToolButton, &tool, size, grid).width());
}

void GridViewPrimitiveBase::showZoomIndicator()
{
    // The metrics are brought up to date even when the indicator itself is switched off.
    updateZoomMetrics();
    if (m_view && m_view->options().isZoomIndicatorActive()) {
        if (GridZoomIndicatorPrimitive *indicator = GridZoomIndicatorPrimitive::of(m_view, this))
            indicator->showIndicator();
    }
}

namespace {

// Every field of the option that the style may read.
bool sameHeaderOption(const GridHeaderStyleOption &a, const GridHeaderStyleOption &b)
{
    // A field the style reads but that is missing here would let columnHeaderSizeHint return an
    // outdated size, so a new field of the option has to be added too. Icons are compared by cache
    // key, and palettes first by key, which avoids the full comparison in the common case.
    return a.version == b.version && a.type == b.type && a.state == b.state && a.direction == b.direction
        && a.rect == b.rect && a.styleObject == b.styleObject && a.subControls == b.subControls
        && a.activeSubControls == b.activeSubControls && a.section == b.section && a.text == b.text
        && a.textAlignment == b.textAlignment && a.icon.cacheKey() == b.icon.cacheKey() && a.iconSize == b.iconSize
        && a.iconAlignment == b.iconAlignment && a.position == b.position
        && a.selectedPosition == b.selectedPosition && a.sortIndicator == b.sortIndicator
        && a.filterActive == b.filterActive && a.orientation == b.orientation
        && a.textElideMode == b.textElideMode && a.scale == b.scale && a.glyphColor == b.glyphColor
        && a.overlayColor == b.overlayColor && a.document == b.document && a.font == b.font
        && a.fontMetrics == b.fontMetrics
        && (a.palette.cacheKey() == b.palette.cacheKey() || a.palette == b.palette);
}

} // namespace

// Measuring a caption lays its text out, for every column at each header reset: a size is measured again
// only when the option or the style that produce it changed.
struct GridViewPrimitiveBase::HeaderSizeCache
{
    struct Entry
    {
        const QStyle *style = nullptr;
        GridHeaderStyleOption option;
        QSize size;
    };
    // Keyed by address alone: a new column at the address of a deleted one is told apart because
    // the whole stored option has to match.
    QHash<const GridColumnBase *, Entry> entries;
};

void GridViewPrimitiveBase::clearHeaderSizeCache()
{
    // Drops the whole cache; the next cacheable measurement creates it again.
    m_headerSizes.reset();
}

// Measures a column's header section through the grid's style, or takes the size from the cache.
// The second argument is not used here. The result is an empty QSize without column, view or grid.
QSize GridViewPrimitiveBase::columnHeaderSizeHint(GridColumnBase *column, int)
{
    if (!column || !m_view || !m_view->grid())
        return QSize();
    GridHeaderStyleOption option;
    column->initStyleOption(&option);
    QWidget *grid = m_view->grid();
    const QStyle *style = grid->style();
    // A rich-text caption's document may change behind the option's back.
    const bool cacheable = !option.document;
    if (cacheable && m_headerSizes) {
        const auto it = m_headerSizes->entries.constFind(column);
        // The style is compared by pointer, so a grid that has been given another style object
        // measures again even if the options are equal.
        if (it != m_headerSizes->entries.cend() && it->style == style && sameHeaderOption(it->option, option))
            return it->size;
    }
    const QSize size = style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), grid);
    if (cacheable) {
        if (!m_headerSizes)
            m_headerSizes = std::make_unique<HeaderSizeCache>();
        // Entries of deleted columns are never hit again (the whole option must match): keep them few.
        const qsizetype live = m_columnHeaderLayout ? m_columnHeaderLayout->itemCount() : m_view->getColumnCount();
        // With 10 live items the cache may hold 84 entries; one more and it is emptied before the
        // insertion. Clearing costs only a new measurement for each column.
        if (m_headerSizes->entries.size() > 2 * live + 64)
            m_headerSizes->entries.clear();
        m_headerSizes->entries.insert(column, {style, option, size});
    }
    return size;
}

// Gives just the space that group footers add below a row, so the result is 0 when footers are not
// asked for or the row is invalid. storeRowSize subtracts this part from the full height.
int GridViewPrimitiveBase::rowHeight(const GridRow &row, bool withGroupFooters)
{
    int height = 0;
    if (!withGroupFooters || !row.isValid())
        return height;
    // Footers follow the last data row of a group, or a collapsed group row, whose data rows are
    // not shown.
    const bool endsGroup =
        (row.type() == GridRow::DataRow && row.last()) || (row.type() != GridRow::DataRow && !row.isGroupExpanded());
    if (!endsGroup)
        return height;
    GridRow current = row.type() == GridRow::DataRow ? row.groupRow() : row;
    // Each step climbs one level, so a malformed group chain cannot loop forever.
    for (int guard = 0; current.isValid() && guard < 256; ++guard) {
        // When a group is itself the last of its parent, the parent ends here as well and its
        // footer is added. A data row closing two nested groups with footers of 20 each gives 40;
        // the climb stops at the first group that has a sibling after it.
        height += summaryRowHeight(current);
        if (!current.last())
            break;
        current = current.parentGroupRow();
    }
    return height;
}

void GridViewPrimitiveBase::setColumnsClipRect(const QRect &)
{
}

QRect GridViewPrimitiveBase::columnsScreenRect() const
{
    const QRect r = GraphicPrimitive::boundedRect();
    return QRect(mapToGlobal(r.topLeft()), r.size());
}

QRect GridViewPrimitiveBase::rowsScreenRect() const
{
    if (!m_rowsPrimitive)
        return QRect();
    // The qualified call takes the plain bounded rect of GraphicPrimitive, whatever the class of
    // the rows primitive makes of it. Without rows the result is an empty rect, which orv_edgeZone
    // never finds a point in.
    const QRect r = m_rowsPrimitive->GraphicPrimitive::boundedRect();
    return QRect(m_rowsPrimitive->mapToGlobal(r.topLeft()), r.size());
}

// By default each row is a block of its own. The layout code treats a block as one step: it starts
// at the returned row, spans count rows and shares one height and one offset.
int GridViewPrimitiveBase::rowBlock(int row, int *count) const
{
    if (count)
        *count = 1;
    return row;
}

bool GridViewPrimitiveBase::isAlternateRow(const GridRow &row) const
{
    // Goes by the row index, so data rows at 1, 3 and 5 are alternate ones. Group rows also take
    // up an index and shift the pattern of the rows after them.
    return m_view && row.isValid() && row.type() == GridRow::DataRow && (row.rowIndex() & 1)
           && m_view->options().alternatingRowColors();
}

// ---------------------------------------------------------------------------
// Row metrics

bool GridViewPrimitiveBase::isPixelScroll() const
{
    return m_view && int(m_view->options().scrollRowStyle()) == 1;
}

int GridViewPrimitiveBase::gridRowCount() const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller ? controller->getGridRowCount() : 0;
}

int GridViewPrimitiveBase::pinnedBeginCount() const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller ? controller->getPinnedGridRowAtBeginningCount() : 0;
}

int GridViewPrimitiveBase::pinnedEndCount() const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller ? controller->getPinnedGridRowAtEndCount() : 0;
}

// Forgets all measured heights and offsets and sizes the arrays for the present rows. It has to
// run after a change in row count, cell rows or content height, as nothing else here resizes the
// heights.
void GridViewPrimitiveBase::resetRowHeights()
{
    // -1 marks the offsets as not computed; firstVisibleRow and rowsScrollRange then call
    // computeRowOffsets in pixel scrolling.
    m_rowsExtent = -1;
    const int rows = gridRowCount();
    m_cellRowCount = (m_view && m_view->options().rowAutoHeight()) ? recordCellRowCount() : 0;
    // One flat array with m_cellRowCount entries for each row: 3 rows with 2 cell rows take 6
    // entries. 0 means not measured yet. Without automatic heights the array is empty.
    m_rowHeights.fill(0, qsizetype(rows) * m_cellRowCount);
    m_rowOffsets.clear();
    if (isPixelScroll())
        m_rowOffsets.fill(0, rows);
}

// Sum of the measured heights of a row's cell rows, measured on first use. 0 when heights are not
// automatic or when the index lies outside the array, for instance before the array was resized
// for new rows.
int GridViewPrimitiveBase::rowCellHeightSum(const GridRow &row)
{
    if (m_cellRowCount < 1 || !row.isValid())
        return 0;
    // With 3 cell rows, row 2 starts at entry 6 and ends at entry 8.
    const qsizetype start = qsizetype(row.rowIndex()) * m_cellRowCount;
    if (start < 0 || start + m_cellRowCount > m_rowHeights.size())
        return 0;
    // The pointer goes straight into the array, so calculateRowHeights must not cause
    // resetRowHeights to run: the array could be moved while being written. A first entry left at
    // 0 would have the row measured again at each call.
    quint16 *heights = m_rowHeights.data() + start;
    if (heights[0] == 0)
        calculateRowHeights(row, heights);
    int sum = 0;
    for (int i = 0; i < m_cellRowCount; ++i)
        sum += heights[i];
    return sum;
}

// A view into the shared array, valid until the next resetRowHeights. It does not measure: the
// entries are 0 until rowCellHeightSum has run for the row.
const quint16 *GridViewPrimitiveBase::rowHeightsOf(int rowIndex) const
{
    const qsizetype start = qsizetype(rowIndex) * m_cellRowCount;
    if (m_cellRowCount < 1 || rowIndex < 0 || start + m_cellRowCount > m_rowHeights.size())
        return nullptr;
    return m_rowHeights.constData() + start;
}

// The row's pixel offset from the first unpinned row. It only looks up: offsets are 0 after a
// reset until computeRowOffsets has run, and -1 means that there is none, as after a reset in
// row-wise scrolling.
int GridViewPrimitiveBase::rowLayoutIndex(int index) const
{
    return index >= 0 && index < m_rowOffsets.size() ? m_rowOffsets.at(index) : -1;
}

QVariant GridViewPrimitiveBase::rowState(const GridRow &row, int role) const
{
    // States are keyed by the row's index in column 0. The key is persistent, so it follows the
    // row when the model inserts or moves others. An absent state reads as an invalid value.
    GridPersistentRow *state = m_rowStates.value(QPersistentModelIndex(row.modelIndex(0)), nullptr);
    return state ? state->getValue(role) : QVariant();
}

// Stores a value for a row, creating the state on first use. An invalid value clears the role, and
// clearing something never stored returns early, so it neither creates a state nor throws away the
// measured heights.
void GridViewPrimitiveBase::setRowState(const GridRow &row, int role, const QVariant &value)
{
    const QPersistentModelIndex key(row.modelIndex(0));
    GridPersistentRow *state = m_rowStates.value(key, nullptr);
    if (!state) {
        if (!value.isValid() || !key.isValid())
            return;
        state = new GridPersistentRow(row);
        m_rowStates.insert(key, state);
    }
    state->setValue(role, value);
    // A state may change how tall the row is, so all heights are measured anew. No layout is
    // requested here; that is left to the caller, as in setPreviewExpanded.
    resetRowHeights();
}

bool GridViewPrimitiveBase::isPreviewExpanded(const GridRow &row) const
{
    // With expand style 0 previews are always open and no state is consulted. In the other styles
    // a row without a state gives an invalid value, which reads as collapsed.
    if (!m_view || int(m_view->options().previewRowExpandStyle()) == 0)
        return true;
    return rowState(row, PreviewExpandedRole).toBool();
}

void GridViewPrimitiveBase::setPreviewExpanded(const GridRow &row, bool expanded)
{
    if (expanded) {
        setRowState(row, PreviewExpandedRole, true);
    } else {
        // Collapsing clears the role rather than storing false, so that a row back in its default
        // leaves nothing for cleanupRowStates to keep. The stored size goes too, since it was
        // taken with the preview open.
        setRowState(row, PreviewExpandedRole, QVariant());
        setRowState(row, RowSizeRole, QVariant());
    }
    if (m_view)
        m_view->requestUpdateLayout(false);
}

// Remembers a height the row was given, never less than its content needs and independent of the
// zoom. Ignored for a row whose preview is collapsed.
void GridViewPrimitiveBase::storeRowSize(const GridRow &row, int size)
{
    if (!m_view || !row.isValid())
        return;
    GridViewOptions &options = m_view->options();
    if (options.isPreviewRowEnabled() && int(options.previewRowExpandStyle()) != 0 && !isPreviewExpanded(row))
        return;
    // The natural extent, measured without the stored size.
    const QVariant stored = rowState(row, RowSizeRole);
    // Clearing the stored size also resets the measured heights, so the rowHeight call below
    // measures the content and not the old size.
    if (stored.isValid())
        setRowState(row, RowSizeRole, QVariant());
    const int natural = rowHeight(row, false) - GridViewPrimitiveBase::rowHeight(row, false);
    const double zoom = m_metrics.zoomFactor > 0 ? m_metrics.zoomFactor : 1.0;
    // At zoom 2 with a natural height of 40, a size of 60 is stored as 30, while a size of 30 is
    // raised to 40 and stored as 20.
    setRowState(row, RowSizeRole, double(qMax(size, natural)) / zoom);
}

// With reset all states are deleted. Otherwise states stay when their row still exists and they
// hold a value for a feature that is still switched on; a role whose feature is off is cleared
// first.
void GridViewPrimitiveBase::cleanupRowStates(bool reset)
{
    bool previews = false;
    bool sizing = false;
    if (m_view && !reset) {
        previews = m_view->options().isPreviewRowEnabled() && int(m_view->options().previewRowExpandStyle()) != 0;
        GridTableViewOptions *table = GridTableViewOptions::get(m_view);
        sizing = table && table->rowSizingEnabled();
    }
    const bool keep = !reset && m_view && !m_view->isDestroying() && (previews || sizing);
    QHash<QPersistentModelIndex, GridPersistentRow *> kept;
    for (GridPersistentRow *state : std::as_const(m_rowStates)) {
        if (keep && state->isValid()) {
            if (!previews)
                state->setValue(PreviewExpandedRole, QVariant());
            if (!sizing)
                state->setValue(RowSizeRole, QVariant());
            if (state->hasValues()) {
                // Kept states are entered again under their current index in a new hash, and the
                // others are deleted, so each state ends up either in the new hash or freed.
                kept.insert(QPersistentModelIndex(state->modelIndex()), state);
                continue;
            }
        }
        delete state;
    }
    m_rowStates = kept;
}

// 0 switches the grip off; otherwise it is 4 pixels scaled for the control's DPI.
int GridViewPrimitiveBase::rowSizingGripExtent() const
{
    GridTableViewOptions *table = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    return table && table->rowSizingEnabled() ? orv_DPIScaled(4, control()) : 0;
}

// Indent of a row at 15 per level. A data row at depth 2 gets 30 with row style 1 and 45
// otherwise; a group row at depth 2 gets 30. An invalid row stands for the deepest indent, that of
// all grouping levels.
int GridViewPrimitiveBase::rowIndent(const GridRow &row) const
{
    if (!m_view)
        return 0;
    if (!row.isValid()) {
        GridModelController *controller = m_view->modelController();
        return controller ? controller->groupingDepth() * 15 : 0;
    }
    if (row.type() != GridRow::DataRow)
        return row.depth() * 15;
    const bool office = int(m_view->options().rowStyle()) == 1;
    return (office ? row.depth() : row.depth() + 1) * 15;
}

// What the other bands leave for the rows, never negative. With a height of 500, header 40,
// columns 25, top rows 0, bottom rows 30 and footer 20, 385 remain. In vertical orientation the
// columns and the top and bottom rows take from the width instead.
QSize GridViewPrimitiveBase::rowsAreaSize() const
{
    QSize size = ScrollableGraphicPrimitive::boundedRect().size();
    const int footer = qMax(0, m_footerExtent);
    if (orientation() == Qt::Horizontal) {
        size.setHeight(qMax(0, size.height() - footer - bottomRowsItem()->height() - topRowsItem()->height()
                                   - columnsItem()->height() - headerItem()->height()));
    } else {
        size.setWidth(qMax(0, size.width() - topRowsItem()->width() - columnsItem()->width()
                                  - bottomRowsItem()->width()));
        size.setHeight(qMax(0, size.height() - footer - headerItem()->height()));
    }
    return size;
}

// The part of the rows area that scrolls, without the pinned rows at both ends. The fixed extents
// must be current, which is why rowsScrollRange updates them first.
QRect GridViewPrimitiveBase::rowsViewRect() const
{
    QRect r(QPoint(0, 0), rowsAreaSize());
    const int top = m_rowsPrimitive ? m_rowsPrimitive->fixedTopExtent() : 0;
    const int bottom = m_rowsPrimitive ? m_rowsPrimitive->fixedBottomExtent() : 0;
    if (orientation() == Qt::Horizontal) {
        // Kept before setTop, which moves the top edge and so changes the height. From 385 with 50
        // fixed above and 25 below, the top becomes 50 and the height 310.
        const int height = r.height();
        r.setTop(qMin(height, top));
        r.setHeight(qMax(0, height - r.top() - bottom));
    } else {
        const int width = r.width();
        r.setLeft(qMin(width, top));
        r.setWidth(qMax(0, width - r.left() - bottom));
    }
    return r;
}

QRect GridViewPrimitiveBase::columnsViewRect() const
{
    const int a = rowHeaderWidth();
    // Only the extent along the columns is meaningful: the other side of the rect is 0.
    if (orientation() == Qt::Horizontal)
        return QRect(a, 0, columnsItem()->width() - a, 0);
    return QRect(0, a, 0, columnsItem()->height() - a);
}

// Height of a block, not the sum of its rows. With automatic heights the tallest row decides;
// without them the rows are taken as equal and only the first is measured. start has to be a row
// of the controller.
int GridViewPrimitiveBase::blockHeight(int start, int count)
{
    if (!m_view)
        return 0;
    GridModelController *controller = m_view->modelController();
    const bool footers = int(m_view->options().groupSummaryPlace()) == 3;
    const GridRow first = controller->getGridRow(start);
    int height = rowHeight(first, footers);
    if (m_view->options().rowAutoHeight()) {
        for (int i = start + 1; i < start + count; ++i)
            height = qMax(height, rowHeight(controller->getGridRow(i), footers));
    }
    return height;
}

// Fills in the pixel offset of each unpinned row and returns their total extent. Heights of 20, 30
// and 20 give the offsets 0, 20 and 50 and an extent of 70. Pinned rows do not scroll and are not
// part of the sum.
int GridViewPrimitiveBase::computeRowOffsets()
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    const int rowCount = gridRowCount();
    if (m_rowOffsets.size() != rowCount)
        m_rowOffsets.fill(0, rowCount);
    int b = pinnedBeginCount();
    int sum = 0;
    while (controller && b >= 0 && b < rowCount) {
        int n = 1;
        const int start = rowBlock(b, &n);
        const int h = blockHeight(start, n);
        // All rows of a block get the offset of the block, since they lie side by side.
        for (int i = b; i < b + n && i < rowCount; ++i)
            m_rowOffsets[i] = sum;
        sum += h;
        // Moves on by at least one row, so a block count of 0 cannot stall the loop.
        const int next = start + qMax(1, n);
        if (next >= rowCount - pinnedEndCount())
            break;
        b = next;
    }
    m_rowsExtent = sum;
    return sum;
}

int GridViewPrimitiveBase::rowsScrollPosition() const
{
    return orientation() == Qt::Horizontal ? scrollY() : scrollX();
}

int GridViewPrimitiveBase::columnsScrollPosition() const
{
    return orientation() == Qt::Horizontal ? scrollX() : scrollY();
}

// Finds the row at the scroll position, as the first row of its block, or -1 when there is none.
// remainder gets the pixels of that row already scrolled out, which is 0 in row-wise scrolling.
int GridViewPrimitiveBase::firstVisibleRow(int *remainder)
{
    if (remainder)
        *remainder = 0;
    const int rowCount = gridRowCount();
    if (rowCount <= 0)
        return -1;
    const int s = rowsScrollPosition();
    if (!isPixelScroll()) {
        // A position of 72 with one pinned row gives 72 / 24 + 1 = 4. Positions between multiples
        // of 24 round down to the same row.
        const int row = s / RowScrollUnit + pinnedBeginCount();
        if (row >= rowCount - pinnedEndCount())
            return -1;
        return rowBlock(row);
    }
    if (m_rowsExtent == -1)
        computeRowOffsets();
    int lo = 0;
    int hi = int(m_rowOffsets.size()) - 1;
    int found = -1;
    const int firstUnpinned = pinnedBeginCount();
    lo = firstUnpinned;
    hi = qMin(hi, rowCount - pinnedEndCount() - 1);
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // Searches for the last row whose offset is not beyond the position. With offsets 0, 20
        // and 50 and a position of 35 that is row 1 with remainder 15. Needs ascending offsets; in
        // a block of equal offsets it ends on the last row, and rowBlock leads back to the first.
        if (m_rowOffsets.at(mid) <= s) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found < 0)
        return -1;
    const int d = rowBlock(found);
    if (d < 0 || d >= rowCount)
        return d;
    if (remainder)
        *remainder = s - m_rowOffsets.at(d);
    return d;
}

// Works out the rows bar from the end: it adds up blocks upwards until they no longer fit. Returns
// false with a zero range when all unpinned rows fit.
bool GridViewPrimitiveBase::rowsScrollRange(int *min, int *max, int *page, int *step)
{
    if (m_rowsPrimitive)
        m_rowsPrimitive->updateFixedExtents();
    const QRect view = rowsViewRect();
    const int visible = orientation() == Qt::Horizontal ? view.height() : view.width();
    const int rowCount = gridRowCount();
    const int firstUnpinned = pinnedBeginCount();
    int cur = rowCount - pinnedEndCount() - 1;
    int sum = 0;
    while (cur >= firstUnpinned && cur >= 0) {
        int n = 1;
        const int start = rowBlock(cur, &n);
        sum += blockHeight(start, n);
        if (sum > visible) {
            *min = 0;
            if (isPixelScroll()) {
                if (m_rowsExtent == -1)
                    computeRowOffsets();
                *max = qMax(0, m_rowsExtent - visible);
            } else {
                // Ten rows of 20 in a view of 100: five fit, and the sixth from the end, row 4,
                // does not. The maximum is (4 + 1) * 24 = 120, which firstVisibleRow turns into
                // row 5, so the last five rows fill the view at the end of the bar.
                const int last = start + n - 1;
                *max = (last - firstUnpinned + 1) * RowScrollUnit;
            }
            *page = visible;
            *step = RowScrollUnit;
            return true;
        }
        cur = start - 1;
    }
    *min = *max = *page = 0;
    *step = RowScrollUnit;
    return false;
}

// Finds the row one page away by using up the view's height block by block. With rows of 20 in a
// view of 100, row 10 leads down to row 15 with -20 remaining. Stops at the first or last unpinned
// row; a pinned or invalid start gives -1 and leaves remaining unset.
int GridViewPrimitiveBase::findPageRow(int row, bool up, int *remaining)
{
    const int rowCount = gridRowCount();
    const int begin = pinnedBeginCount();
    const int lastUnpinned = rowCount - pinnedEndCount() - 1;
    if (row < begin || row > lastUnpinned)
        return -1;
    const QRect view = rowsViewRect();
    int left = orientation() == Qt::Horizontal ? view.height() : view.width();
    int cur = row;
    while (cur >= begin && cur <= lastUnpinned) {
        int n = 1;
        const int start = rowBlock(cur, &n);
        left -= blockHeight(start, n);
        const int next = up ? start - 1 : start + n;
        if (next >= begin && next <= lastUnpinned && left >= 0)
            cur = next;
        else
            break;
    }
    if (remaining)
        *remaining = left;
    return rowBlock(cur);
}

// Steps to the neighbouring block. The outputs are filled in even when the result is false, so
// next may be outside the rows; true means that it exists and is pinned the same way as row, which
// keeps a walk from crossing between pinned and scrolling rows.
bool GridViewPrimitiveBase::rowStep(int row, bool up, int *next, int *height, int *count)
{
    int n = 1;
    const int start = rowBlock(row, &n);
    if (count)
        *count = n;
    if (height)
        *height = blockHeight(start, n);
    const int result = up ? start - 1 : start + n;
    if (next)
        *next = result;
    const int rowCount = gridRowCount();
    if (result < 0 || result >= rowCount || !m_view)
        return false;
    GridModelController *controller = m_view->modelController();
    return controller->getGridRow(result).pinnedPosition() == controller->getGridRow(row).pinnedPosition();
}

// Places the visible rows in the engine. With force the engine is told to lay out in full, without
// it the pass only follows the scroll position. A pending full pass turns any call into a forced
// one.
void GridViewPrimitiveBase::updateRowsLayout(bool force)
{
    // A scroll pass folds into the full one that is owed.
    if (m_rowsLayoutDeferred && (force || m_rowsLayoutPending)) {
        m_rowsLayoutPending = true;
        postRowsLayoutPass();
        return;
    }
    // A pass that only follows scrolling still owes the full one that was postponed.
    force = force || m_rowsLayoutPending;
    GridRowsLayoutEngine *engine = m_rowsPrimitive ? m_rowsPrimitive->layoutEngine() : nullptr;
    if (!m_view || !engine || !m_view->modelController() || !m_view->modelController()->model()
        || m_view->isUpdating())
        return;
    // Cleared only after the tests above, so a pass that could not run stays owed, and before the
    // work, so a request made during it is not lost.
    m_rowsLayoutPending = false;
    // Items and heights a postponed pass owes are renewed before the rows are
    // laid out: the rows may be other rows now (a regrouping), and the pass
    // that owes them finds nothing pending once this one ran.
    bool refocus = false;
    // Inside ensureRowsLayout's own whole layout this is skipped, as that function has consumed
    // the flags itself.
    if (!m_layingOut && std::exchange(m_rowItemsPending, false)) {
        refocus = control() && control()->focusedGP();
        engine->resetItems();
    }
    if (!m_layingOut && std::exchange(m_rowHeightsPending, false))
        resetRowHeights();
    if (force)
        ++m_rowsLayoutPasses;
    GridModelController *controller = m_view->modelController();
    const QRect rect = rowsViewRect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int extent = horizontal ? rect.height() : rect.width();
    const int width = horizontal ? headerContentWidth() : headerContentHeight();
    int offset = 0;
    const int first = firstVisibleRow(&offset);
    // offset tells the engine how many pixels of the first row are scrolled out above the view.
    engine->beginLayout(width, extent, offset, force);
    // An empty grid has no last row that could come into sight, so fetching is asked for here.
    if (first == -1 && gridRowCount() == 0)
        postFetchMoreRows();
    if (first != -1) {
        const int rowCount = gridRowCount();
        const int begin = pinnedBeginCount();
        const int end = pinnedEndCount();
        for (int i = 0; i < begin; ++i) {
            // Pinned rows are added before the scrolling ones, first those at the beginning, then
            // those at the end. A false result means that the engine takes no more of them.
            if (!engine->addPinnedRow(controller->getGridRow(i), true))
                break;
        }
        for (int i = rowCount - end; i < rowCount; ++i) {
            if (!engine->addPinnedRow(controller->getGridRow(i), false))
                break;
        }
        int i = first;
        for (; i < rowCount - end; ++i) {
            if (!engine->addRow(controller->getGridRow(i)))
                break;
        }
        // The last row is in sight: a fetch-on-demand model hands out its next rows.
        if (i >= rowCount - end)
            postFetchMoreRows();
    }
    engine->endLayout();
    // Renewing the items took the keyboard focus off the focused cell.
    if (refocus && control() && !control()->focusedGP())
        m_view->updateFocusedGP();
}

void GridViewPrimitiveBase::postFetchMoreRows()
{
    if (m_fetchPosted || !m_view || !m_view->modelController() || !m_view->modelController()->canFetchMoreRows())
        return;
    m_fetchPosted = true;
    // Not inside the layout pass: the fetched rows change what it lays out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before fetching, so the layout of the fetched rows can ask for the next
            // batch if they still do not fill the view.
            m_fetchPosted = false;
            if (m_view && m_view->modelController())
                m_view->modelController()->fetchMoreRows();
        },
        Qt::QueuedConnection);
}

// Pixel scrolling, the fast scroll option and a drag in state 2 update at once. Otherwise changes
// are gathered for 25 ms; the running timer is not restarted, so the rows still follow during
// continuous scrolling.
void GridViewPrimitiveBase::scrollRows()
{
    const bool dragging = control() && int(control()->dragDropState()) == 2;
    if (isPixelScroll() || (m_view && m_view->options().fastScrollEffect()) || dragging) {
        updateRowsScrollTimeout();
    } else if (!m_rowsScrollTimer->isActive()) {
        m_rowsScrollTimer->start(25);
    }
}

void GridViewPrimitiveBase::updateRowsScrollTimeout()
{
    // Not forced: heights and items are kept unless a full pass is owed.
    updateRowsLayout(false);
    if (m_rowsPrimitive && m_view && !m_view->isUpdating() && !m_rowsPrimitive->isUpdating())
        m_rowsPrimitive->update();
}

// The way from a scroll bar to the primitive; syncScrollBar is the way back.
void GridViewPrimitiveBase::setViewScroll(Qt::Orientation orientation, int value)
{
    if (orientation == Qt::Horizontal)
        scrollHorChanged(value);
    else
        scrollVerChanged(value);
}

void GridViewPrimitiveBase::syncScrollBar(Qt::Orientation orientation, int value)
{
    QScrollBar *bar = !m_view ? nullptr
                      : orientation == Qt::Horizontal ? m_view->horizontalScrollBar()
                                                      : m_view->verticalScrollBar();
    // A value out of the bar's range comes back clamped through valueChanged.
    if (bar && bar->value() != value)
        bar->setValue(value);
}

// Called with a new horizontal offset. In vertical orientation the rows run along x, so the rows
// have to be laid out anew; in horizontal orientation only the columns shift and repainting is
// enough. scrollYEvent is its mirror image.
void GridViewPrimitiveBase::scrollXEvent(int value)
{
    syncScrollBar(Qt::Horizontal, value);
    if (orientation() == Qt::Vertical) {
        scrollRows();
        return;
    }
    // Scrolling the columns moves cells and headers, and with them any embedded editor widget.
    columnsItem()->update();
    if (m_rowsPrimitive)
        m_rowsPrimitive->update();
    if (m_footerSummary)
        m_footerSummary->update();
}

void GridViewPrimitiveBase::scrollYEvent(int value)
{
    syncScrollBar(Qt::Vertical, value);
    if (orientation() == Qt::Horizontal) {
        scrollRows();
        return;
    }
    columnsItem()->update();
    if (m_rowsPrimitive)
        m_rowsPrimitive->update();
    if (m_footerSummary)
        m_footerSummary->update();
}

// Passes visibility, ranges and offsets on to the view's bars, or stores the ranges when the rows
// pass is deferred. The stored ranges are applied later by releaseScrollBars.
void GridViewPrimitiveBase::updateScrollBars()
{
    setHorScrollBarVisible(overflowX() == OverflowScroll);
    setVerScrollBarVisible(overflowY() == OverflowScroll);
    if (!m_view)
        return;
    QScrollBar *columnsBar = orientation() == Qt::Horizontal ? m_view->horizontalScrollBar()
                                                             : m_view->verticalScrollBar();
    QScrollBar *rowsBar = orientation() == Qt::Horizontal ? m_view->verticalScrollBar()
                                                          : m_view->horizontalScrollBar();
    // The bars' receivers read the view: while the rows pass is deferred they get the bars only once the
    // whole layout is done.
    m_scrollBarsHeld = m_rowsLayoutDeferred;
    if (m_scrollBarsHeld) {
        if (columnsBar)
            columnsScrollRange(&m_heldColumnsBar.min, &m_heldColumnsBar.max, &m_heldColumnsBar.page, &m_heldColumnsBar.step);
        if (rowsBar)
            rowsScrollRange(&m_heldRowsBar.min, &m_heldRowsBar.max, &m_heldRowsBar.page, &m_heldRowsBar.step);
        return;
    }
    int min = 0, max = 0, page = 0, step = 24;
    if (columnsBar) {
        columnsScrollRange(&min, &max, &page, &step);
        columnsBar->setRange(min, max);
        columnsBar->setPageStep(page);
        columnsBar->setSingleStep(step);
    }
    if (rowsBar) {
        rowsScrollRange(&min, &max, &page, &step);
        rowsBar->setRange(min, max);
        rowsBar->setPageStep(page);
        rowsBar->setSingleStep(step);
    }
    // Offsets set on this primitive directly (setScrollX, setScrollY) reach the bars here.
    syncScrollBar(Qt::Horizontal, scrollX());
    syncScrollBar(Qt::Vertical, scrollY());
}

// Applies the ranges held by updateScrollBars. Does nothing when none are held, so it can be
// called after any whole layout.
void GridViewPrimitiveBase::releaseScrollBars()
{
    if (!m_scrollBarsHeld || !m_view)
        return;
    // Cleared before the first signal, so a receiver that leads back here does not apply the
    // ranges twice.
    m_scrollBarsHeld = false;
    // A receiver may delete the view, and this layout with it.
    const QPointer<GridViewPrimitiveBase> self(this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const QPointer<QScrollBar> bars[] = {horizontal ? m_view->horizontalScrollBar() : m_view->verticalScrollBar(),
                                         horizontal ? m_view->verticalScrollBar() : m_view->horizontalScrollBar()};
    // Copied to the stack: a receiver may start another layout that overwrites the held ranges, or
    // delete this object between two calls.
    const ScrollBarRange ranges[] = {m_heldColumnsBar, m_heldRowsBar};
    for (int i = 0; i < 2; ++i) {
        // Each setter may send a signal, so bar and layout are tested again before each one and
        // not once for the loop.
        if (bars[i] && self)
            bars[i]->setRange(ranges[i].min, ranges[i].max);
        if (bars[i] && self)
            bars[i]->setPageStep(ranges[i].page);
        if (bars[i] && self)
            bars[i]->setSingleStep(ranges[i].step);
    }
    if (self && m_view)
        syncScrollBar(Qt::Horizontal, scrollX());
    if (self && m_view)
        syncScrollBar(Qt::Vertical, scrollY());
}

// ---------------------------------------------------------------------------
// Primitive side

void GridViewPrimitiveBase::baseBorderStep()
{
    if (!m_view)
        return;
    GridViewOptions &options = m_view->options();
    const QPen pen = options.groupsHeaderBorderPen();
    headerItem()->setBorder(pen.width());
    headerItem()->setBorderPen(pen);
    footerItem()->setBorder(pen.width());
    footerItem()->setBorderPen(pen);
    // Without a header border the footer would have no edge against the rows, so it gets a top
    // line in the grid line pen.
    if (pen.width() == 0) {
        const QPen line = options.gridLinePen();
        footerItem()->setBorderTop(line.width());
        footerItem()->setBorderPen(line);
    }
    if (m_groupPanel)
        m_groupPanel->setVisibility(options.groupsHeader());
}

// The footer places its cells when the layout measures it, before the columns
// take their places in the pass; a footer whose own size stays gets no resize
// that would place them again.
void GridViewPrimitiveBase::placeFooterCells()
{
    if (m_footerSummary)
        m_footerSummary->updateLayout();
}

void GridViewPrimitiveBase::updateLayout()
{
    // Borders and panel visibility come first, so the base class lays out with the current ones.
    // The footer cells follow once the columns have their places.
    baseBorderStep();
    GridViewLayoutPrimitive::updateLayout();
    placeFooterCells();
    // The tool buttons and the field chooser take the panel's final width and the layout's height.
    if (auto *panel = static_cast<GridGroupPanelPrimitive *>(m_groupPanel))
        panel->updateToolWidgets();
}

GraphicPrimitive *GridViewPrimitiveBase::findPanel() const
{
    return m_view ? orv_findPanel(m_view) : nullptr;
}

GraphicPrimitive *GridViewPrimitiveBase::filterPanel() const
{
    return m_view ? orv_filterPanel(m_view) : nullptr;
}

// The chooser belongs to the group panel, so there is none before initialize has made the panel.
GridFieldChooserPrimitive *GridViewPrimitiveBase::fieldChooser() const
{
    return m_groupPanel ? static_cast<GridGroupPanelPrimitive *>(m_groupPanel)->fieldChooser() : nullptr;
}

// Adds up header, footer, columns and at most 15 rows: with 40 rows of 20 the rows count for 300.
// The row height is that of an invalid row, which stands for no particular one.
QSize GridViewPrimitiveBase::sizeHint() const
{
    auto *self = const_cast<GridViewPrimitiveBase *>(this);
    // The extent is still -1 when no layout has run, and the bands have no sizes to add up. The
    // layout is then run from this const method.
    if (m_footerExtent == -1)
        self->updateLayout();
    QSize size = headerItem()->size();
    size.setHeight(size.height() + qMax(0, m_footerExtent));
    const int rows = qMin(self->gridRowCount(), 15);
    const int h = self->rowHeight(GridRow(), false);
    if (orientation() == Qt::Horizontal)
        size.setHeight(size.height() + columnsItem()->height() + h * rows);
    else
        size.setWidth(size.width() + columnsItem()->width() + h * rows);
    return size;
}

void GridViewPrimitiveBase::paintEvent(QPainter &painter)
{
    // A transparent background is left to whatever lies behind the primitive.
    if (!m_view || m_view->options().isTransparentBackground())
        return;
    painter.fillRect(GraphicPrimitive::boundedRect(), m_view->options().backgroundColor());
}

void GridViewPrimitiveBase::wheelEvent(const QPoint &point, QWheelEvent *e)
{
    // With kinetic animation on, the event is left as it came, neither accepted nor scrolled here.
    if (m_view && m_view->grid() && m_view->grid()->isKineticAnimationEnabled())
        return;
    if (m_view && (e->modifiers() & Qt::ControlModifier)) {
        const QPoint delta = e->angleDelta();
        // The axis with the larger movement decides. A delta of 0 does not zoom, but the event is
        // still accepted so that Ctrl and wheel never scroll.
        const int value = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
        if (value > 0)
            m_view->zoomIn();
        else if (value < 0)
            m_view->zoomOut();
        e->accept();
        return;
    }
    // Rows scroll through the grid's own scroll bars.
    QScrollBar *bar = nullptr;
    if (m_view) {
        const QPoint delta = e->angleDelta();
        // With equal movement on both axes the vertical bar wins. The bar handles the event with
        // its own step and range, and its valueChanged brings the offset back here.
        bar = qAbs(delta.x()) > qAbs(delta.y()) ? m_view->horizontalScrollBar() : m_view->verticalScrollBar();
    }
    if (bar) {
        QCoreApplication::sendEvent(bar, e);
        return;
    }
    ScrollableGraphicPrimitive::wheelEvent(point, e);
}

void GridViewPrimitiveBase::showContextMenuEvent(const QPoint &, QContextMenuEvent *e)
{
    if (m_view && !m_view->options().isMainMenuDisabled())
        m_view->showContextMenu(e->pos());
}

namespace {

// Space on a focused check-box cell ticks it and stores the tick at once, as
// item views do; false when the focused cell is no check box that may change.
bool toggleFocusedCheckBox(GridViewBase *view)
{
    auto *column = qobject_cast<GridColumn *>(view->getColumn(view->focusedColumnIndex()));
    // An open editor or find panel uses the space key itself, so neither is disturbed.
    if (!column || view->isEditing() || view->isFindPanelVisible()
        || !qobject_cast<GridCheckBoxEditorRepository *>(column->editorRepository()))
        return false;
    // Receivers of the editing signals may end the edit or delete the view.
    const QPointer<GridViewBase> guard(view);
    const int policy = GridEditor::ActivateByKeyPress | GridEditor::EatingKeyEvents;
    if (!view->showEditor(GridEditor::ActivationPolicyFlag(policy)) || !guard)
        return false;
    GridEditor *editor = view->activeEditor();
    auto *box = editor ? qobject_cast<QAbstractButton *>(editor->getCellWidget()) : nullptr;
    // A disabled box is not clicked, but the editor is closed again and the key counts as used.
    if (box && box->isEnabled())
        box->click();
    // The guard is tested first, since the click may have deleted the view. Closing the editor is
    // what stores the tick.
    if (guard && view->isEditing())
        view->closeEditor();
    return true;
}

} // namespace

void GridViewPrimitiveBase::keyPressEvent(QKeyEvent *e)
{
    // The event starts as ignored, and its accepted flag serves as the state of this method: after
    // the switch, a key nobody accepted may still open an editor.
    e->ignore();
    if (!m_view)
        return;
    // Receivers of what a key does may delete the view and this primitive with
    // it: the key then counts as taken, as Qt reads an ignored event's widget.
    const QPointer<GridViewBase> view(m_view);
    const Qt::KeyboardModifiers mods = e->modifiers();
    // The key of one of the view's commands runs it, before any other meaning the key has here.
    if (orv_runCommandForKey(view, e))
        return;
    // A focused row without a focused column (a fresh grid's, one after a
    // reset) gets the first column, so that the key has a cell to work from.
    if (view->focusedColumnIndex() == -1 && view->focusedRow().isValid()) {
        if (GridColumn *first = view->getFirstColumn())
            view->setFocusedColumnIndex(first->index());
        if (!view) {
            e->accept();
            return;
        }
    }
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (mods == Qt::ControlModifier) {
            view->setCellFocus(view->focusedRowIndex(), view->focusedColumnIndex(), mods,
                               GridEditor::SelectCurrentEvent);
            e->accept();
        } else if (mods == Qt::NoModifier && e->key() == Qt::Key_Space && toggleFocusedCheckBox(view)) {
            e->accept();
            return;
        }
        break;
    case Qt::Key_A:
        if (mods == Qt::ControlModifier) {
            // An open editor's Ctrl+A (one that selects nothing itself) is no command for the rows.
            if (view->options().isMultiSelect() && !view->isEditing())
                view->selectAll();
            e->accept();
        }
        break;
    case Qt::Key_Tab:
        view->navigateTab(mods);
        e->accept();
        break;
    case Qt::Key_Backtab:
        view->navigateBacktab(mods);
        e->accept();
        break;
    case Qt::Key_PageUp:
        view->navigatePageUp(mods);
        e->accept();
        break;
    case Qt::Key_PageDown:
        view->navigatePageDown(mods);
        e->accept();
        break;
    case Qt::Key_Up:
        view->navigateUp(mods);
        e->accept();
        break;
    case Qt::Key_Down:
        view->navigateDown(mods);
        e->accept();
        break;
    case Qt::Key_Left:
        view->navigateLeft(mods);
        e->accept();
        break;
    case Qt::Key_Right:
        view->navigateRight(mods);
        e->accept();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter closes the find panel and returns to the focused row, plain Enter goes to
        // the next match. Only without a find panel does Enter close or open an editor.
        if (view->isFindPanelVisible() && mods == Qt::ShiftModifier) {
            view->hideFindPanel(false);
            if (view)
                view->showRowOnScreen(view->focusedRowIndex(), view->focusedRowIndex());
        } else if (view->isFindPanelVisible() && mods == Qt::NoModifier) {
            view->findNext();
        } else if (view->isEditing()) {
            GridEditor *editor = view->activeEditor();
            GridEditorRepository *repository = editor ? editor->editorRepository() : nullptr;
            // A value that does not validate keeps the editor open and the key unconsumed.
            if (repository && repository->validateOnEnter() && !editor->validate()) {
                if (!view)
                    e->accept();
                return;
            }
            // The record stays the focus wherever a sort moved it: the keys go on there, in view.
            if (view->closeEditor() && view && !view->isEditing())
                view->showRowOnScreen(view->focusedRowIndex(), view->focusedRowIndex());
        } else if (view->checkActivationEditorPolicy(GridEditor::ActivateByEnter)) {
            view->showEditor(GridEditor::ActivateByEnter);
        }
        e->accept();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // The last row is the model's, not the last of the rows fetched so far.
        if (e->key() == Qt::Key_End && view->modelController() && !view->modelController()->fetchAllRows()) {
            e->accept();
            return;
        }
        if (view && view->getRowCount() > 0) {
            const int row = e->key() == Qt::Key_Home ? 0 : view->getRowCount() - 1;
            // Remembered to tell an editor opened by this move from one that was already open and
            // in use.
            const GridEditor *before = view->activeEditor();
            if (view->setFocusedRowIndex(row, mods, GridEditor::ActivateByKeyPress) || !view)
                e->accept();
            // An editor this move opened is one the focus opened: it waits for the user to start editing.
            if (view && view->activeEditor() && view->activeEditor() != before && view->isEditorStartedMarker())
                orv_setEditorEngaged(view->activeEditor()->getCellWidget(), false);
        }
        break;
    case Qt::Key_F2:
        if (!view->isEditing()) {
            if (view->checkActivationEditorPolicy(GridEditor::ActivateByKeyPress_F2))
                view->showEditor(GridEditor::ActivateByKeyPress_F2);
            e->accept();
        }
        break;
    default:
        // Cancel undoes one thing for each key press, the innermost first: new row, editor, field
        // chooser, find panel. If none is open, the key is left ignored for others to use.
        if (e->matches(QKeySequence::Cancel)) {
            e->accept();
            if (view->isNewRowEditing())
                view->cancelNewRowEditor();
            else if (view->isEditing())
                view->hideEditor();
            else if (view->isFieldChooserVisible())
                view->hideFieldChooser();
            else if (view->isFindPanelVisible())
                view->hideFindPanel(true);
            else
                e->ignore();
            return;
        }
        break;
    }
    if (!view) {
        e->accept();
        return;
    }
    // From here on the key can only be text that opens an editor: it must be unused so far, no
    // editor may be open, and the policy has to allow opening by key press.
    if (e->isAccepted() || view->isEditing()
        || !view->checkActivationEditorPolicy(GridEditor::ActivateByKeyPress))
        return;
    const QString text = e->text();
    if (text.isEmpty())
        return;
    const QChar c = text.at(0);
    // Only printable characters open an editor; control characters, such as those produced by
    // Escape or Ctrl combinations, do not.
    if (!(c.isLetterOrNumber() || c.isSymbol() || c.isSpace() || c.isPunct()))
        return;
    // With this policy the typed key is passed on to the new editor, so typing 5 opens it and
    // enters the 5. Without it the key merely opens the editor.
    const bool eat = view->checkActivationEditorPolicy(GridEditor::EatingKeyEvents);
    const int policy = GridEditor::ActivateByKeyPress | (eat ? GridEditor::EatingKeyEvents : 0);
    if (view->showEditor(GridEditor::ActivationPolicyFlag(policy)) && eat && view) {
        GridEditor *editor = view->activeEditor();
        QWidget *widget = editor ? editor->getCellWidget() : nullptr;
        if (widget) {
            // The key that opened the editor is its first input: it goes to the editor's widget as typed.
            QWidget *target = widget->focusWidget() ? widget->focusWidget() : widget;
            QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                           e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
            QCoreApplication::sendEvent(target, &copy);
        } else if (GraphicPrimitive *editing = view->editingPrimitive()) {
            editing->keyPressEvent(e);
        }
    }
    e->accept();
}

void GridViewPrimitiveBase::fieldChooserButtonClicked()
{
    if (!m_view)
        return;
    // The button works as a switch on the chooser's present visibility; the view keeps that state,
    // not this class.
    if (m_view->isFieldChooserVisible())
        m_view->hideFieldChooser();
    else
        m_view->showFieldChooser();
}

void GridViewPrimitiveBase::filterButtonClicked()
{
    if (m_view)
        m_view->showFilterDialog(0);
}

void GridViewPrimitiveBase::findButtonClicked()
{
    if (!m_view)
        return;
    // Hides with false, as Shift+Enter does, while the Cancel key hides the panel with true.
    if (m_view->isFindPanelVisible())
        m_view->hideFindPanel(false);
    else
        m_view->showFindPanel(false);
}
