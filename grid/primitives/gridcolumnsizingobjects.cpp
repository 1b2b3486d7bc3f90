/*
 * Implements the mouse drags of a table view: resizing a column or its row span, resizing a row,
 * and selecting cells with a rubber band. Each drag object records its starting state at the
 * press, and the resizing moves work from that state, not from the previous move. A column width
 * is changed either live or on a cloned header layout, in which case the real column waits for
 * acceptEvent. The selection drag keeps its anchor in a form that survives scrolling and repeats
 * its last move from a timer while the view scrolls. Its band must exist until the final selection
 * is made, because the band's rectangle decides which columns are taken.
 */
#include "gridcolumnsizingobjects.h"

#include "graphiccontrol.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridheaderpanelprimitive.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionRubberBand>

namespace {

// Maps a header primitive to its column. The id is checked before the static_cast, which has no
// check of its own; a primitive with another id gives null, and the sizing object then has neither
// column nor view.
GridColumnBase *columnOf(GraphicPrimitive *primitive)
{
    if (!primitive)
        return nullptr;
    if (primitive->id() == GridHitInfo::ColumnHeader || primitive->id() == GridHitInfo::BandHeader)
        return static_cast<GridColumnPrimitive *>(primitive)->column();
    return nullptr;
}

// Drags are measured in global coordinates, so a header or row that moves or grows under the
// pointer does not shift the origin of the measurement. Without a control the point is passed
// through unchanged.
QPoint toGlobal(GraphicControl *control, const QPoint &pos)
{
    return control ? control->mapToGlobal(pos) : pos;
}

} // namespace

// ---------------------------------------------------------------------------
// GridTableColumnSizingObject

GridTableColumnSizingObject::GridTableColumnSizingObject(GraphicPrimitive *header, GraphicPrimitive *columnPrimitive,
                                                         int kind, const QPoint &pressPoint)
    : GridDragDropObject(header), m_column(columnOf(columnPrimitive)), m_kind(kind)
{
    // The initializer list has already set m_column, so the view can be taken from it. With no
    // column the view stays null and the later handlers return or skip their work.
    m_view = m_column ? m_column->viewBase() : nullptr;
    // The press point arrives in header coordinates and is converted once here, to be comparable
    // with the global points of moveEvent.
    m_startPos = header && header->control() ? header->mapToGlobal(pressPoint) : pressPoint;
    setImmediateStart(true);
}

GridTableColumnSizingObject::~GridTableColumnSizingObject()
{
    // The clone belongs to this object. When no preview was made the pointer is null and the
    // delete does nothing.
    delete m_previewLayout;
}

void GridTableColumnSizingObject::beginEvent()
{
    setAcceptedCursor(QCursor(m_kind == 1 ? Qt::SplitHCursor : Qt::SplitVCursor));
    GridTableViewOptions *options = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    // Only a width drag with showResizeContent off works on a copy. The copy applies the layout's
    // own width limits to each trial width while the real column keeps its width until
    // acceptEvent.
    if (m_kind == 1 && options && !options->showResizeContent() && layout && layout->columnHeaderLayout())
        m_previewLayout = layout->columnHeaderLayout()->clone();
    m_startWidth = m_column ? m_column->width() : 0;
    if (layout && layout->control())
        layout->control()->update();
    GridDragDropObject::beginEvent();
}

void GridTableColumnSizingObject::moveEvent(const QPoint &pos)
{
    GridDragDropObject::moveEvent(pos);
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout || !m_column)
        return;
    const QPoint global = toGlobal(layout->control(), pos);
    const int oldWidth = m_widthDelta;
    const int oldRow = m_rowDelta;
    if (m_kind == 1) {
        m_widthDelta = 0;
        const int dx = global.x() - m_startPos.x();
        if (dx != 0) {
            int width = m_startWidth;
            if (m_previewLayout) {
                // The width is set and then read back, since the layout may clamp it. With a start
                // of 100 and dx of -95 the request is 5; if the limit gives 20, the delta becomes
                // -80, and the drawn line stops where the column would.
                m_previewLayout->setColumnWidth(m_column, m_startWidth + dx);
                width = m_previewLayout->columnWidth(m_column);
            } else {
                // setWidth can run code outside this object that deletes the column, so the
                // pointer is tested before the width is read back.
                QPointer<GridColumnBase> column = m_column;
                column->setWidth(m_startWidth + dx);
                if (!column)
                    return;
                width = column->width();
            }
            m_widthDelta = width - m_startWidth;
        }
    } else {
        // Kept in pixels; paintEvent and acceptEvent turn it into whole rows.
        m_rowDelta = global.y() - m_startPos.y();
    }
    // Repaints only when a delta really changed, which spares the control a full update on moves
    // that the limits absorb.
    if ((oldWidth != m_widthDelta || oldRow != m_rowDelta) && m_view && m_view->layout()
        && m_view->layout()->control())
        m_view->layout()->control()->update();
}

void GridTableColumnSizingObject::paintEvent(QPainter &painter)
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GraphicPrimitive *header = m_column ? m_column->columnPrimitive() : nullptr;
    if (!layout || !header)
        return;
    const QRect area(layout->mapToSite(QPoint(0, 0)), layout->size());
    const QPoint edge = header->mapToSite(QPoint(header->width() - 1, 0));
    if (m_kind == 1) {
        // In a live drag the header has already taken its new width, so its edge is the right
        // place. With a preview the header is still at its old width and the delta must be added:
        // an edge at 299 and a delta of 30 draw the line at 329.
        const int x = edge.x() + (m_previewLayout ? m_widthDelta : 0);
        m_lineRect = QRect(x, area.top(), 1, area.height());
    } else {
        auto *data = qobject_cast<GridColumn *>(m_column.data());
        const int span = data ? qMax(1, data->rowSpan()) : 1;
        // Height of one row of the header, held to at least 1 because it is a divisor below.
        const int rowHeight = qMax(1, header->height() / span);
        const int top = header->mapToSite(QPoint(0, 0)).y();
        // The division drops partial rows, so the line jumps only after a full row of movement. A
        // 60 pixel header spanning 2 rows has 30 pixel rows: a delta of 45 adds one row and puts
        // the line at top + 90, while -100 gives 2 - 3 = -1, raised to 1, at top + 30.
        m_lineRect = QRect(area.left(), top + rowHeight * qMax(1, span + m_rowDelta / rowHeight), area.width(), 1);
    }
    painter.fillRect(m_lineRect, QBrush(layout->control()->palette().color(QPalette::WindowText), Qt::Dense4Pattern));
}

void GridTableColumnSizingObject::acceptEvent()
{
    QPointer<GridColumnBase> column = m_column;
    if (!column)
        return;
    if (m_kind == 1) {
        if (m_widthDelta != 0) {
            // For a preview drag this is the first change to the real column. After a live drag it
            // sets the width the column already reported.
            column->setWidth(m_startWidth + m_widthDelta);
            if (m_view && m_view->layout())
                m_view->layout()->update();
        }
        return;
    }
    // Only a GridColumn has a row span to change; for other columns the drag ends without effect.
    auto *data = qobject_cast<GridColumn *>(column.data());
    GraphicPrimitive *header = column->columnPrimitive();
    if (!data || !header)
        return;
    int span = qMax(1, data->rowSpan());
    const int rowHeight = header->height() / span;
    // The same whole-row arithmetic as in paintEvent, so the new span matches the line last shown.
    // A header lower than its span in pixels gives a row height of 0, and the span is then left as
    // it was.
    if (rowHeight > 0)
        span += m_rowDelta / rowHeight;
    data->setRowSpan(qMax(1, span));
}

// ---------------------------------------------------------------------------
// GridTableRowSizingObject

GridTableRowSizingObject::GridTableRowSizingObject(GridRowLayoutItem *item, int orientation,
                                                   const QPoint &globalPressPoint)
    : GridDragDropObject(nullptr), m_view(item ? item->view() : nullptr), m_orientation(orientation),
      m_startPos(globalPressPoint)
{
    if (item) {
        m_row = item->row();
        // With horizontal orientation the rows are stacked from top to bottom, so the drag changes
        // their height; otherwise they stand side by side and it changes their width. moveEvent
        // picks the axis by the same rule.
        m_startExtent = orientation == Qt::Horizontal ? item->rect().height() : item->rect().width();
    }
    setImmediateStart(true);
}

GridTableRowSizingObject::~GridTableRowSizingObject() = default;

void GridTableRowSizingObject::beginEvent()
{
    setAcceptedCursor(QCursor(m_orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor));
    GridDragDropObject::beginEvent();
}

void GridTableRowSizingObject::moveEvent(const QPoint &pos)
{
    GridDragDropObject::moveEvent(pos);
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout || !m_row.isValid())
        return;
    const QPoint global = toGlobal(layout->control(), pos);
    const int delta = m_orientation == Qt::Horizontal ? global.y() - m_startPos.y() : global.x() - m_startPos.x();
    if (delta == 0)
        return;
    // The size is counted from the extent at the press, not added up over moves: a start of 100
    // followed by deltas 5 and 8 stores 105 and then 108, not 113.
    layout->storeRowSize(m_row, m_startExtent + delta);
    layout->updateRowsLayout(true);
    if (layout->rowsPrimitive())
        layout->rowsPrimitive()->update();
}

void GridTableRowSizingObject::acceptEvent()
{
    // The moves have already stored the new size, so only the full layout remains to be updated.
    if (GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr)
        layout->updateLayout();
}

// ---------------------------------------------------------------------------
// GridTableSelectionRubberBand

GridTableSelectionRubberBand::GridTableSelectionRubberBand(GraphicPrimitive *parent) : GraphicPrimitive(parent)
{
    setTransparent(true);
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    // Hidden until beginEvent shows it. A band that stays hidden still gets its rectangle on every
    // move, because selectTo reads the columns from it.
    setVisibility(false);
}

void GridTableSelectionRubberBand::paintEvent(QPainter &painter)
{
    GraphicControl *ctrl = control();
    if (!ctrl)
        return;
    QStyleOptionRubberBand option;
    option.initFrom(ctrl);
    // Must follow initFrom, which sets the rectangle to that of the whole control.
    option.rect = boundedRect();
    option.shape = QRubberBand::Rectangle;
    option.opaque = true;
    ctrl->style()->drawControl(QStyle::CE_RubberBand, &option, &painter, ctrl);
}

// ---------------------------------------------------------------------------
// GridViewSelectionObject

GridViewSelectionObject::GridViewSelectionObject(GraphicPrimitive *source) : GridDragDropObject(source)
{
    // Selecting has no drop target: the pointer keeps its arrow.
    setCursor(QCursor(Qt::ArrowCursor));
}

GridViewSelectionObject::~GridViewSelectionObject() = default;

bool GridViewSelectionObject::event(QEvent *e)
{
    // Timer events are consumed here without looking at the timer id, so any timer started on a
    // derived object ends up in scrollTimeout.
    if (e->type() == QEvent::Timer) {
        scrollTimeout();
        return true;
    }
    return GridDragDropObject::event(e);
}

// ---------------------------------------------------------------------------
// GridTableViewSelectionObject

GridTableViewSelectionObject::GridTableViewSelectionObject(GridViewBase *view, const QPoint &point)
    : GridViewSelectionObject(view && view->layout() ? view->layout()->rowsPrimitive() : nullptr), m_view(view)
{
    // The source is null when the view or its layout is missing; the start row and anchor are then
    // not looked up.
    if (GraphicPrimitive *r = rows()) {
        m_startRow = rowAt(point, &m_startInside, &m_anchor);
        // Stored in site coordinates, the same form that moveEvent receives, so endEvent has a
        // usable position even if the pointer never moved.
        m_currentPos = r->mapToSite(point);
    }
}

// The band lives from beginEvent to endEvent, both of which run while the
// rows primitive does; a deferred deletion may come after the tree is gone.
GridTableViewSelectionObject::~GridTableViewSelectionObject()
{
    m_scrollTimer.stop();
}

GraphicPrimitive *GridTableViewSelectionObject::rows() const
{
    return source();
}

// Returns the last row with cells, or group row, met on the way to the point, or -1 if there is
// none. The flag tells whether the point lies before that row's far edge. If a data row covers 0
// to 20 and an item without cells 20 to 50, a point at 30 yields the data row with the flag false,
// and a point at 15 yields it with the flag true.
int GridTableViewSelectionObject::rowAt(const QPoint &point, bool *inside, QPoint *anchor) const
{
    *inside = false;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    if (!engine)
        return -1;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int coordinate = horizontal ? point.y() : point.x();
    GridRowLayoutItem *candidate = nullptr;
    for (GridRowLayoutItem *item = engine->m_firstScrollingItem; item; item = item->next()) {
        if (item->hasCells() || item->isGroupRowItem())
            candidate = item;
        const QRect r = item->rect();
        const int far = horizontal ? r.top() + r.height() : r.left() + r.width();
        // Ends the walk at the item that reaches the point, or at the last scrolling item when the
        // point lies beyond it, so items after the scrolling range are not considered.
        if (far >= coordinate || item == engine->m_lastScrollingItem)
            break;
    }
    if (!candidate)
        return -1;
    const QRect r = candidate->rect();
    const int far = horizontal ? r.top() + r.height() : r.left() + r.width();
    *inside = coordinate <= far;
    // The anchor mixes two systems: across the rows it includes the scroll offset, along them it
    // is relative to the row's own start. With scrollX 50, a point at (30, 45) and a row top of 40
    // it is (80, 5), which can be placed again after any scrolling.
    if (anchor) {
        *anchor = horizontal ? QPoint(point.x() + layout->scrollX(), point.y() - r.top())
                             : QPoint(point.x() - r.left(), point.y() + layout->scrollY());
    }
    return candidate->rowIndex();
}

void GridTableViewSelectionObject::beginEvent()
{
    GridDragDropObject::beginEvent();
    // Created even when the rubber band option is off, since selectTo needs its rectangle; the
    // option only decides whether it is shown.
    if (GraphicPrimitive *r = rows())
        m_rubberBand = new GridTableSelectionRubberBand(r);
    if (m_rubberBand && m_view && m_view->options().rubberBandSelection()) {
        m_rubberBand->setVisibility(true);
        m_rubberBand->raise();
        m_rubberBand->update();
    }
}

void GridTableViewSelectionObject::moveEvent(const QPoint &pos)
{
    m_currentPos = pos;
    // Scrolling and selecting can run outside code that deletes this object, so it is checked
    // after each of them before members are used again.
    QPointer<GridTableViewSelectionObject> self(this);
    autoScroll(pos);
    if (!self)
        return;
    // The band has to be up to date before selectTo reads it. With the rubber band option on, the
    // selection itself waits for endEvent.
    updateRubberBand(pos);
    if (m_view && !m_view->options().rubberBandSelection())
        selectTo(pos);
    if (self)
        GridDragDropObject::moveEvent(pos);
}

void GridTableViewSelectionObject::autoScroll(const QPoint &pos)
{
    GraphicPrimitive *r = rows();
    if (!r || !m_view)
        return;
    const QPoint p = r->mapFromSite(pos);
    QScrollBar *hbar = m_view->horizontalScrollBar();
    QScrollBar *vbar = m_view->verticalScrollBar();
    // The values before the step are kept to find out whether a bar really moved; at the end of
    // its range a step changes nothing.
    const int h = hbar ? hbar->value() : 0;
    const int v = vbar ? vbar->value() : 0;
    const QRect inner = r->boundedRect();
    if (hbar) {
        if (p.x() < 0)
            hbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (p.x() > inner.width())
            hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    if (vbar) {
        if (p.y() < 0)
            vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (p.y() > inner.height())
            vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // When neither bar moved the pointer is inside or the range is used up, and the timer stops.
    // An active timer is not restarted, so steady mouse movement cannot keep postponing its tick.
    const bool changed = (hbar && hbar->value() != h) || (vbar && vbar->value() != v);
    if (!changed)
        m_scrollTimer.stop();
    else if (!m_scrollTimer.isActive())
        m_scrollTimer.start(1000, this);
}

void GridTableViewSelectionObject::scrollTimeout()
{
    // Replays the last position, so a pointer held still outside the rows goes on scrolling and
    // extending the band until autoScroll finds nothing left to scroll.
    moveEvent(m_currentPos);
}

void GridTableViewSelectionObject::updateRubberBand(const QPoint &pos)
{
    GraphicPrimitive *r = rows();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridRowsLayoutEngine *engine = layout ? layout->rowsLayoutEngine() : nullptr;
    if (!r || !engine || !m_rubberBand)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    // Looked up anew on every call, because scrolling changes which rows have items and where they
    // lie.
    GridRowLayoutItem *startItem = m_startRow >= 0 ? engine->findItem(m_startRow, false) : nullptr;
    int along;
    if (startItem) {
        along = (horizontal ? m_anchor.y() + startItem->rect().top() : m_anchor.x() + startItem->rect().left());
    } else {
        GridRowLayoutItem *first = engine->m_firstScrollingItem;
        const int extent = horizontal ? r->height() : r->width();
        // The start row has no item now, so the corner is put 10 pixels outside the edge it left
        // by. For start row 3, a first scrolling row of 8 gives -10; a first row of 0 in a height
        // of 400 gives 410.
        along = first && first->rowIndex() >= m_startRow ? -10 : extent + 10;
    }
    const QPoint corner = horizontal ? QPoint(m_anchor.x() - layout->scrollX(), along)
                                     : QPoint(along, m_anchor.y() - layout->scrollY());
    const QPoint end = r->mapFromSite(pos);
    // Built from minimum and absolute distance, so a drag up or to the left gives a valid
    // rectangle too.
    const QRect band(QPoint(qMin(corner.x(), end.x()), qMin(corner.y(), end.y())),
                     QSize(qAbs(end.x() - corner.x()), qAbs(end.y() - corner.y())));
    const QRect old = m_rubberBand->rect();
    m_rubberBand->setRect(band);
    // Covers the old and the new place with one pixel to spare, so the previous outline is erased.
    // A hidden band needs no repaint.
    if (m_rubberBand->visibility())
        r->update(old.united(band).adjusted(-1, -1, 1, 1));
}

void GridTableViewSelectionObject::selectTo(const QPoint &pos)
{
    GraphicPrimitive *r = rows();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!r || !layout)
        return;
    bool inside = false;
    const int end = rowAt(r->mapFromSite(pos), &inside, nullptr);
    // Rows the drag did not touch are trimmed at the upper end. From the gap after row 2 down to
    // row 5 gives 3 to 5, and from row 5 up to that gap gives 5 to 3. Start and end in the same
    // gap select nothing. A missing row of -1 at the upper end becomes 0 by the same step.
    int first = m_startRow;
    int last = end;
    if (first < last) {
        if (!m_startInside)
            ++first;
    } else if (first == last) {
        if (!m_startInside && !inside)
            first = last = -1;
    } else if (!inside) {
        ++last;
    }
    if (first < 0 || last < 0)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (!m_rubberBand)
        return;
    // The band is stretched far along the rows' stacking direction so that it meets the headers,
    // which lie outside the rows area. The other side is at least 1, so a perfectly straight drag
    // still hits a column.
    QRect band(m_rubberBand->mapToSite(QPoint(0, 0)), m_rubberBand->size());
    if (horizontal)
        band = QRect(band.left(), -100000, qMax(1, band.width()), 200001);
    else
        band = QRect(-100000, band.top(), 200001, qMax(1, band.height()));
    QList<GridColumn *> columns;
    for (GridColumnBase *c : m_view->columns()) {
        auto *data = qobject_cast<GridColumn *>(c);
        GraphicPrimitive *header = data ? data->columnPrimitive() : nullptr;
        if (!header || !header->visibility() || !data->isVisible())
            continue;
        if (QRect(header->mapToSite(QPoint(0, 0)), header->size()).intersects(band))
            columns.append(data);
    }
    // A band that meets no visible header leaves the current selection as it is.
    if (columns.isEmpty())
        return;
    // Changing the selection can lead to the layout's deletion, so it is watched before the final
    // update. After an upward drag the first row passed is the larger one.
    QPointer<GridViewPrimitiveBase> guard(layout);
    m_view->selectColumnRange(m_view->getRow(first), m_view->getRow(last), columns,
                              Orvane::SelectionOperators(Orvane::Clear | Orvane::Select));
    if (guard)
        guard->update();
}

void GridTableViewSelectionObject::endEvent()
{
    m_scrollTimer.stop();
    QPointer<GridTableViewSelectionObject> self(this);
    // Makes the final selection, and the only one when the rubber band is shown. It must come
    // before the band is deleted, because selectTo returns early without one.
    selectTo(m_currentPos);
    if (!self)
        return;
    if (m_rubberBand && source()) {
        // Read before the delete, as it decides whether the area needs repainting afterwards.
        const bool shown = m_rubberBand->visibility();
        delete m_rubberBand;
        if (shown)
            rows()->update();
    }
    // Cleared so that a later updateRubberBand or selectTo returns early instead of using a
    // deleted band.
    m_rubberBand = nullptr;
    GridDragDropObject::endEvent();
}
