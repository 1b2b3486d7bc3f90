/*
 * Draws and drives the strip at the start of a grid row, the buttons inside it, the bar that
 * closes a fixed rows area and the lines beside fixed columns. For a row header, updateLayout has
 * to run before painting: it places the two buttons and stores the indicator rectangle that
 * paintEvent reads. Mouse input is split by one test, isOnSizingGrip: on the grip a drag resizes
 * the row, elsewhere a press moves the focus. The pin button changes the row's pinned state on
 * release and repaints through its parent header, whose hover state decides whether the pin is
 * shown.
 */
#include "gridrowheaderprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumnbuttons.h"
#include "gridcolumnsizingobjects.h"
#include "grideditor.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "paintinghelpers.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>

// ---------------------------------------------------------------------------
// GridTableRowHeaderPrimitive

GridTableRowHeaderPrimitive::GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_item(item),
      m_pinButton(new GridTableQuickRowFrozenButtonPrimitive(this, item)),
      m_quickSelect(new GridTableQuickSelectButtonPrimitive(item ? item->view() : nullptr, this, item))
{
}

// A non-null result implies that m_item is set, which is why methods that have checked view() go
// on to use m_item without testing it.
GridViewBase *GridTableRowHeaderPrimitive::view() const
{
    return m_item ? m_item->view() : nullptr;
}

// Counts the two buttons and not the indicator, so a header with nothing but the focus icon
// reports no content.
bool GridTableRowHeaderPrimitive::hasContent() const
{
    GridTableViewOptions *options = view() ? GridTableViewOptions::get(view()) : nullptr;
    return options && (options->rowsQuickSelection() || options->isRowFrozenButtonVisible());
}

// The cursor, the press handler and the drag factory share this test, so they agree on where
// resizing starts. Rows without cells have no grip, and neither has a layout whose grip extent is
// zero or less.
bool GridTableRowHeaderPrimitive::isOnSizingGrip(const QPoint &point) const
{
    if (!m_item || !m_item->hasCells() || !view())
        return false;
    GridViewPrimitiveBase *layout = m_item->viewLayout();
    const int g = layout ? layout->rowSizingGripExtent() : 0;
    if (g <= 0)
        return false;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    // The grip lies along the edge facing the next row: the bottom in horizontal views, the right
    // side in vertical ones. With a height of 20 and g = 4 it covers y = 16 to 19.
    const QRect grip = horizontal ? QRect(0, height() - g, width(), g) : QRect(width() - g, 0, g, height());
    return grip.contains(point);
}

// Divides the width into equal slots, filled in the order pin button, quick-select button,
// indicator. With a width of 60 and all three present each slot is 20 wide, starting at 0, 20 and
// 40 from the left edge.
void GridTableRowHeaderPrimitive::updateLayout()
{
    GridViewBase *v = view();
    GridTableViewOptions *options = v ? GridTableViewOptions::get(v) : nullptr;
    if (!options)
        return;
    const QRect b = boundedRect();
    const int kind = m_item->kind();
    // Visibility is settled before slots are counted, because the count below depends on whether
    // this row shows the quick-select button.
    m_quickSelect->setVisibility(options->rowsQuickSelection()
                                 && (kind == GridRowLayoutItem::PinnedRowKind || kind == GridRowLayoutItem::DataRowKind
                                     || kind == GridRowLayoutItem::GroupRowKind));
    // A row with children gets no pin button, even when its kind would allow one.
    const bool hasChildren = v->modelController() && v->modelController()->hasChildren(m_item->row());
    m_pinButton->setVisibility(options->isRowFrozenButtonVisible()
                               && (kind == GridRowLayoutItem::PinnedRowKind || kind == GridRowLayoutItem::DataRowKind)
                               && !hasChildren);
    const bool office = int(v->options().rowStyle()) == 1;
    // The pin slot is counted from the option and not from the button's visibility. A row that
    // hides its pin therefore keeps an empty slot, and what follows stays in line with rows that
    // show it. The indicator gets no slot in the office style, where paintEvent draws none.
    const int slots = (m_quickSelect->visibility() ? 1 : 0) + (options->isRowFrozenButtonVisible() ? 1 : 0)
                      + (options->columnsQuickCustomization() && !office ? 1 : 0);
    // The test avoids a division by zero when nothing is shown. Integer division leaves spare
    // pixels at the end: 50 over 3 slots gives 16 each and 2 unused.
    const int slotWidth = slots > 0 ? b.width() / slots : b.width();
    QRect slot(b.left(), b.top(), slotWidth, b.height());
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    const double zoom = v->options().zoomFactor();
    if (options->isRowFrozenButtonVisible()) {
        if (m_pinButton->visibility())
            m_pinButton->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, m_pinButton->sizeHint() * zoom, slot));
        // Outside the visibility test on purpose: the slot is passed over even if this row has no
        // pin button.
        slot.translate(slotWidth, 0);
    }
    if (m_quickSelect->visibility()) {
        m_quickSelect->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, m_quickSelect->sizeHint() * zoom, slot));
        slot.translate(slotWidth, 0);
    }
    // The indicator takes the slot after the buttons. A null rectangle tells paintEvent to stop
    // after the header section.
    m_indicatorRect = options->columnsQuickCustomization() ? slot : QRect();
}

// Paints the header section first and then, where there is an indicator slot, the row state icon
// on top. In the office style it paints nothing.
void GridTableRowHeaderPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *v = view();
    if (!v || !v->grid() || int(v->options().rowStyle()) == 1)
        return;
    QWidget *grid = v->grid();
    QStyleOptionHeader option;
    if (control())
        option.initFrom(control());
    // Replaces the state that initFrom copied from the control, so the control's own focus or
    // disabled state does not reach the section. Keep this after initFrom, as with the rectangle
    // below.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    // The recursive test keeps the header highlighted while the mouse is over one of its buttons.
    if (isMouseOverRecursive())
        option.state |= QStyle::State_MouseOver;
    option.orientation = Qt::Horizontal;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    option.rect = boundedRect();
    orv_setNoAnimation(grid, true);
    grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
    if (m_indicatorRect.isNull())
        return;
    // The new-item row shows its icon whether or not it has the focus. Another row needs focus and
    // cells, and gives the icon up while a new row is being edited.
    const bool draw = (m_item->isFocusedRow() && m_item->hasCells() && !v->isNewRowEditing())
                      || m_item->kind() == GridRowLayoutItem::NewRowKind;
    if (!draw)
        return;
    const double zoom = v->options().zoomFactor();
    // The cast cuts off fractions: a zoom of 1.25 gives 13.75, so the icon is 13 pixels wide.
    const QSize size(int(11 * zoom), int(11 * zoom));
    const QRect iconRect = QStyle::alignedRect(control() ? control()->layoutDirection() : Qt::LeftToRight,
                                               Qt::AlignCenter, size, m_indicatorRect);
    // Chosen in steps: plain focus, then editing, then modified. A modified row shows the valid
    // icon when its active editor has validated; with no active editor it falls back to the modify
    // icon.
    GridThemeManager::IconKind kind = GridThemeManager::FocusRowIndicatorIcon;
    if (v->isEditing()) {
        kind = GridThemeManager::FocusRowEditIcon;
        if (v->isModified()) {
            GridEditor *editor = v->activeEditor();
            kind = editor && editor->isValidated() ? GridThemeManager::FocusRowEditValidIcon
                                                   : GridThemeManager::FocusRowEditModifyIcon;
        }
    }
    painter.save();
    // In vertical views records run sideways, so the focus icon is turned by 90 degrees. Moving
    // the origin to the icon's centre and back makes it turn in place; the edit icons stay
    // upright.
    if (kind == GridThemeManager::FocusRowIndicatorIcon && v->layout()->orientation() == Qt::Vertical) {
        painter.translate(iconRect.center());
        painter.rotate(90);
        painter.translate(-iconRect.center());
    }
    orv_getIcon(kind, size, v->grid()).paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

void GridTableRowHeaderPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *)
{
    if (isOnSizingGrip(point)) {
        GridViewPrimitiveBase *layout = m_item->viewLayout();
        setCursor(layout && layout->orientation() == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    } else {
        setCursor(QCursor());
    }
}

// A press on the grip must not move the focus, since it may begin a resize. Items with row index
// -1 have no row to focus and are skipped. Ctrl passes a different activation event, which lets
// the selection code tell the two clicks apart.
void GridTableRowHeaderPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    GridViewBase *v = view();
    if (!v || !m_item || m_item->rowIndex() == -1 || isOnSizingGrip(point) || !checkClickEvent(e, false, Qt::LeftButton))
        return;
    v->setFocusedRowIndex(m_item->rowIndex(), e->modifiers(),
                          (e->modifiers() & Qt::ControlModifier) ? GridEditor::SelectCurrentEvent
                                                                 : GridEditor::NotActivate);
}

// In the office style hovering concerns the whole row, so the item refreshes its primitives;
// otherwise repainting the header is enough. mouseOutEvent must mirror this, or the highlight
// would remain.
void GridTableRowHeaderPrimitive::mouseOverEvent(const QPoint &)
{
    if (m_item && m_item->isOfficeRowStyle())
        m_item->updatePrimitives();
    else
        update();
}

void GridTableRowHeaderPrimitive::mouseOutEvent()
{
    if (m_item && m_item->isOfficeRowStyle())
        m_item->updatePrimitives();
    else
        update();
}

// Null means that no drag starts here. The start point is passed in global coordinates.
GridDragDropObject *GridTableRowHeaderPrimitive::createDragDropObject(const QPoint &point)
{
    if (!m_item || !isOnSizingGrip(point))
        return nullptr;
    GridViewPrimitiveBase *layout = m_item->viewLayout();
    const int orientation = layout ? int(layout->orientation()) : int(Qt::Horizontal);
    return new GridTableRowSizingObject(m_item, orientation, mapToGlobal(point));
}

// ---------------------------------------------------------------------------
// GridTableQuickRowFrozenButtonPrimitive

GridTableQuickRowFrozenButtonPrimitive::GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent,
                                                                               GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_item(item)
{
}

// Scaled for the screen's DPI but not for the view's zoom; the header multiplies by the zoom when
// it places the button.
QSize GridTableQuickRowFrozenButtonPrimitive::sizeHint() const
{
    return orv_DPIScaled(QSize(20, 20), control());
}

void GridTableQuickRowFrozenButtonPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *v = m_item ? m_item->view() : nullptr;
    if (!v)
        return;
    const QRect b = boundedRect();
    const bool hovered = isMouseOver();
    if (hovered && isLeftButtonPressed())
        painter.fillRect(b, Qt::lightGray);
    const int s = orv_getPixelMetric(0xF000000A, v->grid());
    const bool pinned = m_item->kind() == GridRowLayoutItem::PinnedRowKind;
    GraphicPrimitive *header = parentGP();
    // A pinned row shows its icon permanently, so that it can be released. Other rows show theirs
    // while the mouse is anywhere in the header, buttons included.
    if (pinned || (header && header->isMouseOverRecursive())) {
        const QSize size(s, s);
        const QRect r = QStyle::alignedRect(control() ? control()->layoutDirection() : Qt::LeftToRight,
                                            Qt::AlignCenter, size, b);
        orv_getIcon(pinned ? GridThemeManager::FrozenPinOffIcon : GridThemeManager::FrozenPinOnIcon, size, v->grid())
            .paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    if (hovered && control()) {
        painter.setPen(control()->palette().color(QPalette::Mid));
        orv_drawRect(&painter, b);
    }
}

// Repaints for the pressed background only; the pinning waits for the release.
void GridTableQuickRowFrozenButtonPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{
    update();
}

// Releasing outside the button cancels the action. The kind decides the direction: data rows
// become pinned, pinned rows are released, and other kinds are left alone.
void GridTableQuickRowFrozenButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    GridViewBase *v = m_item ? m_item->view() : nullptr;
    if (v && e->button() == Qt::LeftButton && isMouseOver()) {
        GridRow row = v->getRow(m_item->rowIndex());
        if (row.isValid()) {
            if (m_item->kind() == GridRowLayoutItem::DataRowKind)
                row.setPinned(true);
            else if (m_item->kind() == GridRowLayoutItem::PinnedRowKind)
                row.setPinned(false);
        }
    }
    if (parentGP())
        parentGP()->update();
}

// Repaints the parent and not just the button, because the header's highlight and the pin icon
// both depend on the hover state.
void GridTableQuickRowFrozenButtonPrimitive::mouseOverEvent(const QPoint &)
{
    if (parentGP())
        parentGP()->update();
}

void GridTableQuickRowFrozenButtonPrimitive::mouseOutEvent()
{
    if (parentGP())
        parentGP()->update();
}

// ---------------------------------------------------------------------------
// GridRowSplitterPrimitive

GridRowSplitterPrimitive::GridRowSplitterPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_view(view)
{
    // Fixed on both axes, so the bar keeps its place while rows and columns scroll.
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

// Lets the style draw a splitter 20 pixels thick into a pixmap, then stretches that onto the real
// bounds. A bar of 800 by 5 is drawn at 800 by 20 and squeezed to a height of 5.
void GridRowSplitterPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->grid() || !m_view->layout())
        return;
    const QRect b = boundedRect();
    if (b.isEmpty())
        return;
    const bool horizontal = m_view->layout()->orientation() == Qt::Horizontal;
    QRect h = b;
    if (horizontal)
        h.setHeight(20);
    else
        h.setWidth(20);
    QPixmap pixmap = orv_createDevicePixmap(&painter, h.size());
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is drawn below; a pixmap should not
        // be used as a source while a painter is still active on it.
        QPainter p(&pixmap);
        QStyleOptionHeader option;
        if (control())
            option.initFrom(control());
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
        option.section = -1;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.rect = QRect(QPoint(0, 0), h.size());
        QWidget *grid = m_view->grid();
        orv_setNoAnimation(grid, true);
        grid->style()->drawControl(QStyle::CE_Splitter, &option, &p, grid);
    }
    painter.drawPixmap(b, pixmap);
}

// ---------------------------------------------------------------------------
// GridTableViewFixedSeparatorPrimitive

GridTableViewFixedSeparatorPrimitive::GridTableViewFixedSeparatorPrimitive(GridViewBase *view,
                                                                           GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_view(view)
{
    setTransparent(true);
}

// Finds both lines along the axis on which columns follow each other. In a horizontal view with no
// indent, 100 pixels fixed at the start and a header of 20, the left line is at 118.
void GridTableViewFixedSeparatorPrimitive::lineOffsets(int *left, int *right) const
{
    *left = *right = -1;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return;
    const int I = layout->rowIndent(GridRow());
    const int Fl = layout->fixedLeftWidth();
    const int Fr = layout->fixedRightWidth();
    const int R = layout->rowHeaderWidth();
    const QRect C = layout->columnsItem()->rect();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int leftLine = horizontal ? I + Fl + R - 2 : C.top() + I + Fl + R - 2;
    if (Fl > 0)
        *left = leftLine;
    if (Fr > 0) {
        // Measured from the end of the visible columns, or of their content if that is shorter.
        // With C.left() at 0, a width of 500, content of 400 and 80 fixed, the line is at 321.
        const int rightLine = horizontal ? C.left() + qMin(C.width(), layout->headerContentWidth()) - Fr + 1
                                         : C.top() + qMin(C.height(), layout->headerContentHeight()) - Fr + 1;
        // When space is so tight that the end area reaches the start area, the right line is
        // dropped. The comparison uses leftLine even if no columns are fixed at the start.
        if (rightLine > leftLine)
            *right = rightLine;
    }
}

void GridTableViewFixedSeparatorPrimitive::paintEvent(QPainter &painter)
{
    GridTableViewOptions *options = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!options || !layout)
        return;
    int left = -1;
    int right = -1;
    lineOffsets(&left, &right);
    if (left < 0 && right < 0)
        return;
    painter.save();
    painter.setPen(options->fixedSeparatorPen());
    const QRect C = layout->columnsItem()->rect();
    const QRect P = layout->rect();
    if (layout->orientation() == Qt::Horizontal) {
        // Tests for >= 0 because -1 marks a missing line while 0 is a valid offset.
        if (left >= 0)
            painter.drawLine(left, C.top(), left, C.top() + P.height());
        if (right >= 0)
            painter.drawLine(right, C.top(), right, C.top() + P.height());
    } else {
        if (left >= 0)
            painter.drawLine(C.left(), left, C.left() + P.width(), left);
        if (right >= 0)
            painter.drawLine(C.left(), right, C.left() + P.width(), right);
    }
    painter.restore();
}
