/*
 * Implements the rows of the grid: data rows with their cells, group rows, the prompt for adding a
 * row and the preview area under a row. The shared base paints the group indent bands and the row
 * panel, and its contentRect decides how far that panel reaches under scrolling and fixed columns.
 * The table variants add the scroll offset, by moving the painter or by leaving it to contentRect.
 * A data row owns its cells by column, and the row header or the preview's expand button may be
 * parented inside one of them, so deleting cells takes care. Signals to the application can
 * destroy the row that sent them, so code that goes on after such a signal first checks a guarded
 * pointer.
 */
#include "gridrowprimitives.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcelldragobject.h"
#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridcolumnsizingobjects.h"
#include "grideditorrepository.h"
#include "grideditorstyleoption.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridviewaccess_p.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridmodeldatabinding.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextDocument>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>

// ---------------------------------------------------------------------------
// GridRowPrimitiveAbstract

GridRowPrimitiveAbstract::GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : ScrollableGraphicPrimitive(parent), m_item(item)
{
    // Rows start hidden, so creating one draws nothing until its visibility is switched on.
    setVisibility(false);
}

GridViewBase *GridRowPrimitiveAbstract::view() const
{
    return m_item ? m_item->view() : nullptr;
}

// Two of the four sides get a line and the other two get zero, so neighbouring rows share one line
// and do not draw it twice. contentRect later tests these borders before it cuts off the grip.
void GridRowPrimitiveAbstract::updateBorders()
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    if (!layout)
        return;
    setBorder(0, layout->metrics().verticalLineWidth, 0, layout->metrics().horizontalLineWidth);
    setBorderPen(view()->options().gridLinePen());
}

// Thickness of the strip kept free for resizing. It is at least one pixel more than the grid line,
// so a line of 1 with a grip extent of 0 still reserves 2, while an extent of 4 reserves 4.
// Without 2D lines nothing is reserved.
int GridRowPrimitiveAbstract::gripReserve() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    if (!layout || !layout->metrics().lines2D)
        return 0;
    return qMax(layout->metrics().horizontalLineWidth + 1, layout->rowSizingGripExtent());
}

// The area left for the row panel after the indent, the scroll offset and, on request, the sizing
// grip. Its result fits the painter offset set by the table rows' paintEvent; change the two
// together.
QRect GridRowPrimitiveAbstract::contentRect(bool withoutGrip) const
{
    QRect r = GraphicPrimitive::boundedRect();
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    if (!layout)
        return r;
    const QRect indent = m_item->indentRect();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (!indent.isNull()) {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: an indent covering
        // 0 to 29 makes the content start at 30.
        if (horizontal)
            r.setLeft(r.left() + indent.right() + 1);
        else
            r.setTop(r.top() + indent.bottom() + 1);
    }
    // With columns fixed at the start the painter is not shifted, so scrolling shortens the panel
    // instead: 500 wide and scrolled by 40 gives 460. The scroll offset of the other axis is zero
    // in table rows, so both dimensions can be adjusted without testing the orientation.
    if (layout->fixedLeftWidth() > 0) {
        r.setWidth(r.width() - scrollX());
        r.setHeight(r.height() - scrollY());
    }
    // Columns fixed at the end keep the panel reaching the far edge. If the painter was shifted by
    // -40, the extra 40 makes up for it; if columns are fixed on both sides, this cancels the
    // subtraction above and the full width remains.
    if (layout->fixedRightWidth() > 0) {
        r.setWidth(r.width() + scrollX());
        r.setHeight(r.height() + scrollY());
    }
    // The grip is cut off only on the edge that carries a border line; without that line the panel
    // runs to the end.
    if (withoutGrip) {
        const int g = gripReserve();
        if (horizontal && borderBottom() > 0)
            r.setBottom(r.bottom() - g);
        else if (!horizontal && borderRight() > 0)
            r.setRight(r.right() - g);
    }
    return r;
}

// Draws the row background through the style. Group rows also get the item itself drawn, over the
// full rectangle, while the panel of an expanded group starts further in.
void GridRowPrimitiveAbstract::paintRowPanel(QPainter *painter, GridEditorStyleOption &option)
{
    GridViewBase *v = view();
    if (!v || !v->grid())
        return;
    const int policy = int(v->options().selectionPolicy());
    // Chooses which widget the style is asked to paint for. Group rows ignore the selection policy
    // and use the non-row-wise one.
    bool rowWise = policy == 1 || policy == 3;
    const bool group = m_item->kind() == GridRowLayoutItem::GroupRowKind;
    const QRect given = option.rect;
    if (group) {
        rowWise = false;
        if (m_item->row().isGroupExpanded()) {
            // The panel of an expanded group begins after one indent band of 15 pixels, less the
            // border, so a left edge of 0 with a border of 1 becomes 14. The band itself is filled
            // by paintEvent.
            if (v->layout()->orientation() == Qt::Horizontal)
                option.rect.setLeft(option.rect.left() + 15 - borderRight());
            else
                option.rect.setTop(option.rect.top() + 15 - borderBottom());
        }
    }
    QWidget *widget = orv_styleOptionWidget(v->grid(), rowWise);
    orv_setNoAnimation(widget, true);
    widget->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, painter, widget);
    if (group) {
        // Puts back the rectangle the caller passed in: the item covers the whole row, and callers
        // go on using the option afterwards.
        option.rect = given;
        widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
    }
}

void GridRowPrimitiveAbstract::paintEvent(QPainter &painter)
{
    GridViewBase *v = view();
    GridViewPrimitiveBase *layout = v ? v->layout() : nullptr;
    if (!layout)
        return;
    // Group indent bands: one per level, filled with that level's group palette.
    const int kind = m_item->kind();
    // The new-item row and pinned rows stand outside the group hierarchy and get no bands.
    if (kind == GridRowLayoutItem::NewRowKind || kind == GridRowLayoutItem::PinnedRowKind)
        return;
    const QRect indent = m_item->indentRect();
    if (indent.isEmpty())
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const GridRow row = m_item->row();
    const int depth = row.isValid() ? row.depth() : 0;
    const bool office = int(v->options().rowStyle()) == 1;
    const int lines = int(v->options().gridLines());
    const bool drawLines = horizontal ? (lines == 1 || lines == 2 || lines == 5 || lines == 6) : (lines >= 1 && lines <= 4);
    // Each level takes a band of 15 pixels. For a data row at depth 2, bands start at 0, 15 and 30
    // from the start of the indent, coloured by the palettes of levels 0, 1 and 2.
    QRect band = horizontal ? QRect(indent.left(), 0, 15, height()) : QRect(0, indent.top(), width(), 15);
    painter.save();
    painter.setPen(v->options().gridLinePen());
    for (int i = 0; i <= depth; ++i) {
        // In the office style data and summary rows leave out the band of their own depth, so that
        // depth 2 gives two bands instead of three.
        if (office && i == depth && (kind == GridRowLayoutItem::DataRowKind || kind == GridRowLayoutItem::SummaryRowKind))
            break;
        // The indent rectangle has the last word: a depth larger than the space reserved must not
        // paint over the cells.
        if (horizontal ? band.left() > indent.right() : band.top() > indent.bottom())
            break;
        painter.fillRect(band, v->options().groupPalette(i).brush(QPalette::Dark));
        // For a row that is not a data row, the last band belongs to the group itself and runs
        // into its panel, so no dividing line is drawn after it.
        if (row.type() != GridRow::DataRow && i == depth)
            break;
        if (drawLines) {
            if (horizontal)
                painter.drawLine(band.right(), band.top(), band.right(), band.bottom());
            else
                painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
        }
        band.translate(horizontal ? 15 : 0, horizontal ? 0 : 15);
    }
    painter.restore();
}

// Moves the focus without opening an editor, passing the modifiers on so that the selection can be
// extended. The event is accepted only if the click was used.
void GridRowPrimitiveAbstract::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    if (checkClickEvent(e, false, Qt::LeftButton) && view()) {
        view()->setFocusedRowIndex(m_item->rowIndex(), e->modifiers(), GridEditor::NotActivate);
        e->accept();
    }
}

void GridRowPrimitiveAbstract::mouseOverEvent(const QPoint &)
{
    update();
}

void GridRowPrimitiveAbstract::mouseOutEvent()
{
    update();
}

// ---------------------------------------------------------------------------
// GridDataRowPrimitive

GridDataRowPrimitive::GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    setId(GridHitInfo::DataRowItem);
    setOverflow(OverflowHidden);
    // The preview is created with the row and stays hidden until needed, so other methods can
    // reach its expand button without building it first.
    m_previewRow = new GridTablePreviewRowPrimitive(item ? item->view() : nullptr, this, item);
    m_previewRow->setVisibility(false);
}

// The order matters: the button has to leave its cell before clearCells deletes that cell, or it
// would go down with it while the preview row still points to it.
GridDataRowPrimitive::~GridDataRowPrimitive()
{
    // The expand button may sit in a cell: give it back to the preview row first.
    if (m_previewRow && m_previewRow->expandButton()->parentGP() != m_previewRow)
        m_previewRow->expandButton()->setParentGP(m_previewRow);
    clearCells();
}

// Adds at most one cell for each column; a null or repeated column is ignored. Tree grids get
// their own cell class, but both kinds are stored and deleted the same way.
void GridDataRowPrimitive::addColumn(GridColumnBase *column)
{
    if (!column || m_cells.contains(column))
        return;
    GridViewBase *v = view();
    GridTableCellPrimitive *cell = orv_isTreeGrid(v) ? new GridTreeCellPrimitive(v, this, m_item, column)
                                                     : new GridTableCellPrimitive(v, this, m_item, column);
    m_cells.insert(column, cell);
}

void GridDataRowPrimitive::removeColumn(GridColumnBase *column)
{
    // Taken out of the map before it is deleted, so that a lookup made during the deletion cannot
    // return the dying cell.
    GridTableCellPrimitive *cell = m_cells.take(column);
    if (!cell)
        return;
    // The row header and the preview's expand button may have been placed inside this cell: take them out first.
    if (GraphicPrimitive *header = m_item ? m_item->rowHeader() : nullptr) {
        if (header->parentGP() == cell)
            header->setParentGP(parentGP());
    }
    if (m_previewRow && m_previewRow->expandButton()->parentGP() == cell)
        m_previewRow->expandButton()->setParentGP(m_previewRow);
    delete cell;
}

// Works on a copy and empties the member first, so code that runs while cells are being deleted
// sees a row without cells. A row header parked in a cell is moved back to this row's parent
// beforehand, since it belongs to the item and not to the cell.
void GridDataRowPrimitive::clearCells()
{
    const auto cells = m_cells;
    m_cells.clear();
    for (GridTableCellPrimitive *cell : cells) {
        if (GraphicPrimitive *header = m_item ? m_item->rowHeader() : nullptr) {
            if (header->parentGP() == cell)
                header->setParentGP(parentGP());
        }
        delete cell;
    }
}

// Does nothing for a column without a cell in this row.
void GridDataRowPrimitive::resetEditor(GridColumnBase *column)
{
    if (GridTableCellPrimitive *cell = m_cells.value(column, nullptr))
        cell->resetEditor();
}

// Marks the cells and the preview as out of date together. The preview only sets flags here; its
// signal to the application is sent when the context is next updated.
void GridDataRowPrimitive::invalidateContexts()
{
    for (GridTableCellPrimitive *cell : std::as_const(m_cells))
        cell->invalidateContext();
    if (m_previewRow)
        m_previewRow->invalidateContext();
}

// Uses the same reserve as contentRect, so the sensitive strip matches the space the panel can
// leave free. With a height of 24 and a reserve of 4, y = 20 to 23 counts as grip.
bool GridDataRowPrimitive::isOnSizingGrip(const QPoint &point) const
{
    const int g = gripReserve();
    if (g <= 0)
        return false;
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    const bool horizontal = !layout || layout->orientation() == Qt::Horizontal;
    const QRect grip = horizontal ? QRect(0, height() - g, width(), g) : QRect(width() - g, 0, g, height());
    return grip.contains(point);
}

void GridDataRowPrimitive::paintEvent(QPainter &painter)
{
    // The indent bands go first, then the panel beside them.
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridViewBase *v = view();
    if (!v)
        return;
    const int policy = int(v->options().selectionPolicy());
    const bool rowWise = policy == 1 || policy == 3;
    GridEditorStyleOption option;
    // With row-wise selection the highlight spans the row, so the grip strip is left out of it;
    // otherwise the panel covers the strip as well.
    const QRect r = contentRect(rowWise);
    m_item->initCellStyleOption(&option, nullptr, -1, isMouseOverRecursive(), true, r, 0);
    paintRowPanel(&painter, option);
}

void GridDataRowPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *)
{
    if (isOnSizingGrip(point)) {
        GridViewPrimitiveBase *layout = m_item->viewLayout();
        setCursor(layout && layout->orientation() == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    } else {
        setCursor(QCursor());
    }
}

// A press on the grip is swallowed here without touching the focus, leaving it to
// createDragDropObject to start the resize.
void GridDataRowPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    if (!isOnSizingGrip(point))
        GridRowPrimitiveAbstract::mousePressEvent(point, e);
}

// The grip starts a row resize; any other point is handed to the rows primitive. Null means no
// drag.
GridDragDropObject *GridDataRowPrimitive::createDragDropObject(const QPoint &point)
{
    if (isOnSizingGrip(point)) {
        GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
        const int orientation = layout ? int(layout->orientation()) : int(Qt::Horizontal);
        return new GridTableRowSizingObject(m_item, orientation, mapToGlobal(point));
    }
    // Elsewhere the rows primitive decides (a selection drag).
    GridRowsPrimitiveAbstract *rows = m_item && m_item->viewLayout() ? m_item->viewLayout()->rowsPrimitive() : nullptr;
    // The point is local to this row, so it passes through site coordinates to reach the rows
    // primitive's own system.
    return rows ? rows->createDragDropObject(rows->mapFromSite(mapToSite(point))) : nullptr;
}

// Handles cell drags and nothing else. A foreign object is reported as unhandled, which differs
// from rejected: a rejected one is a cell drag whose position was refused.
GraphicPrimitive::DropResult GridDataRowPrimitive::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridCellDragObject *>(object);
    if (!drag)
        return DropUnhandled;
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    const Qt::Orientation orientation = layout ? layout->orientation() : Qt::Horizontal;
    const int position = orv_cellDropPosition(this, point, orientation, true);
    return drag->checkDropTarget(position, false, this) ? DropAccepted : DropRejected;
}

// ---------------------------------------------------------------------------
// GridTableDataRowPrimitive

GridTableDataRowPrimitive::GridTableDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridDataRowPrimitive(parent, item)
{
}

// Table rows scroll along the axis on which columns follow each other. Horizontal views therefore
// report an x offset and a y offset of zero, and vertical views the reverse; contentRect depends
// on this.
int GridTableDataRowPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableDataRowPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}

void GridTableDataRowPrimitive::paintEvent(QPainter &painter)
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    // Without columns fixed at the start the whole row slides, so the painter is shifted. With
    // them the start must stay put, and contentRect shortens the panel instead.
    if (layout && layout->fixedLeftWidth() == 0)
        painter.translate(-scrollX(), -scrollY());
    GridDataRowPrimitive::paintEvent(painter);
}

// ---------------------------------------------------------------------------
// Group rows

GridGroupRowPrimitive::GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item), m_branchButton(new GridTableGroupBranchButton(this, item))
{
}

// Builds the group title from the column's caption and the group value, so column City with value
// Rome gives " City: Rome". It is empty if the row is invalid or the column is no longer in the
// view.
QString GridGroupRowPrimitive::captionText() const
{
    GridViewBase *v = view();
    const GridRow row = m_item ? m_item->row() : GridRow();
    if (!v || !row.isValid())
        return QString();
    GridColumnBase *column = v->getColumnByModelColumn(row.groupColumn());
    if (!column)
        return QString();
    QString value;
    auto *dataColumn = qobject_cast<GridColumn *>(column);
    GridEditorRepository *repository = dataColumn ? dataColumn->editorRepository() : nullptr;
    // The repository turns the value into the text its editor would show; without one, the plain
    // string conversion is used.
    value = repository ? repository->valueToText(row.groupValue()) : row.groupValue().toString();
    // Passing both texts in one arg call replaces the markers in a single pass, so a percent sign
    // in the caption cannot be mistaken for a marker.
    return QStringLiteral(" %1: %2").arg(column->caption(), value);
}

// Paints in layers: indent bands, panel in the group's colour, caption, and the focus frame last
// so that nothing covers it.
void GridGroupRowPrimitive::paintEvent(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridViewBase *v = view();
    if (!v)
        return;
    GridViewOptions &options = v->options();
    const QRect rect = contentRect(false);
    GridEditorStyleOption option;
    m_item->initCellStyleOption(&option, nullptr, -1, isMouseOverRecursive(), true, rect, 0);
    const int depth = m_item->row().depth();
    const QPalette group = options.groupPalette(depth);
    // The style paints alternate rows with AlternateBase. Putting the group colour there and
    // setting the Alternate feature makes it fill the panel with that colour, without special
    // drawing code.
    option.palette.setBrush(QPalette::AlternateBase, group.brush(QPalette::Dark));
    option.features |= QStyleOptionViewItem::Alternate;
    const QBrush text = (option.state & QStyle::State_Selected) ? group.brush(QPalette::HighlightedText)
                                                                : QBrush(group.color(QPalette::BrightText));
    paintRowPanel(&painter, option);
    const double zoom = options.zoomFactor();
    // In this summary placement the caption is not drawn here, but the panel and the focus frame
    // still are.
    if (int(options.groupSummaryPlace()) != 1) {
        painter.save();
        painter.setPen(text.color());
        painter.setFont(orv_scaledFont(options.groupRowFont(depth), zoom));
        const int m = int(std::lround(v->grid()->style()->pixelMetric(QStyle::PM_HeaderMargin) * zoom));
        QRect textRect = rect.adjusted(m, m, -m, -m);
        const bool horizontal = v->layout()->orientation() == Qt::Horizontal;
        const bool office = int(options.rowStyle()) == 1;
        // The text starts after the margin or after the branch button, whichever is further in, so
        // a wide button cannot cover it.
        if (horizontal)
            textRect.setLeft(qMax(textRect.left(), m_branchButton->rect().right() + 1));
        else
            textRect.setTop(qMax(textRect.top(), m_branchButton->rect().bottom() + 1));
        const QString caption =
            painter.fontMetrics().elidedText(captionText(), Qt::ElideRight, horizontal ? textRect.width() : textRect.height());
        if (horizontal) {
            orv_drawText(&painter, caption, textRect, office ? 0x41 : 0x21);
        } else {
            painter.rotate(-90);
            // After turning by -90 degrees, a point (x, y) lands at (y, -x). A text area at (10,
            // 20) of size 30 by 100 therefore becomes (-120, 10) with size 100 by 30, which covers
            // y = 20 to 120 on screen.
            const QRect t(-textRect.top() - textRect.height(), textRect.left(), textRect.height(), textRect.width());
            orv_drawText(&painter, caption, t, office ? 0x22 : 0x21);
        }
        painter.restore();
    }
    if (options.focusFrameEnabled() && m_item->isFocusedRow() && control() && control()->hasFocus())
        orv_drawFocusFrame(&painter, orv_cellGround(option), rect, control());
}

// For views whose focus follows the mouse. It holds back while a new row is being edited, and acts
// only when the row differs, so moving within one row does not set the focus again and again.
void GridGroupRowPrimitive::mouseMoveEvent(const QPoint &, QMouseEvent *)
{
    GridViewBase *v = view();
    if (!v || !v->options().isFocusFollowsMouse() || v->isNewRowEditing())
        return;
    if (m_item->rowIndex() != v->focusedRowIndex())
        v->setFocusedRowIndex(m_item->rowIndex(), Qt::NoModifier, GridEditor::OtherMouseEvents);
}

// Reports the click to the application, as a double click if the button was pressed twice.
// Emitting the signal is the last step; code added after it would have to allow for a receiver
// that destroyed this row.
void GridGroupRowPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    GridViewBase *v = view();
    if (!v || e->button() != Qt::LeftButton || !isMouseOverRecursive())
        return;
    RowClickEventArgs args(v->getRow(m_item->rowIndex()));
    if (isLeftButtonDblClicked())
        Q_EMIT v->rowDblClicked(&args);
    else
        Q_EMIT v->rowClicked(&args);
}

// Toggles the group unless a drag is under way, so a double click that turned into a drag leaves
// it as it was.
void GridGroupRowPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *e)
{
    const bool dragging = control() && int(control()->dragDropState()) == 2;
    if (!dragging && e->button() == Qt::LeftButton)
        m_item->toggleGroupExpanded();
}

GridTableGroupRowPrimitive::GridTableGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridGroupRowPrimitive(parent, item)
{
}

// Same rule as for data rows: the offset is non-zero only on the axis of the columns, so group and
// data rows move together.
int GridTableGroupRowPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableGroupRowPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}

void GridTableGroupRowPrimitive::paintEvent(QPainter &painter)
{
    GridViewPrimitiveBase *layout = m_item ? m_item->viewLayout() : nullptr;
    // The counterpart of contentRect, as in data rows: either the painter moves or the rectangle
    // shrinks.
    if (layout && layout->fixedLeftWidth() == 0)
        painter.translate(-scrollX(), -scrollY());
    GridGroupRowPrimitive::paintEvent(painter);
}

GridTableGroupBranchButton::GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_item(item)
{
    setId(GridHitInfo::GroupRowItem);
}

void GridTableGroupBranchButton::paintEvent(QPainter &painter)
{
    const GridRow row = m_item ? m_item->row() : GridRow();
    GridViewBase *v = m_item ? m_item->view() : nullptr;
    if (!row.isValid() || !v || !v->grid())
        return;
    const bool expanded = row.isGroupExpanded();
    // The office style has its own icons and returns early; other styles ask the widget style for
    // a tree branch indicator.
    if (m_item->isOfficeRowStyle()) {
        const QIcon icon = orv_getIcon(expanded ? GridThemeManager::CollapseGroupIcon : GridThemeManager::ExpandGroupIcon,
                                       QSize(width() - 2, height() - 2), v->grid());
        icon.paint(&painter, QRect(0, 0, width(), height()), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        return;
    }
    QStyleOptionViewItem option;
    if (control())
        option.initFrom(control());
    option.rect = QRect(0, 0, width(), height());
    // State_Children makes the style draw the expand sign, and State_Open added below turns it
    // into the collapse sign.
    option.state = QStyle::State_Item | QStyle::State_Children;
    if (expanded)
        option.state |= QStyle::State_Open;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    orv_setNoAnimation(v->grid(), true);
    v->grid()->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, v->grid());
}

// Toggles on the press and not on the release. The event is accepted first, because toggling can
// rearrange the rows, this button's row included.
void GridTableGroupBranchButton::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    if (checkClickEvent(e, false, Qt::LeftButton) && m_item) {
        e->accept();
        m_item->toggleGroupExpanded();
    }
}

void GridTableGroupBranchButton::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    // The press did the work; the release belongs to it.
    if (e->button() == Qt::LeftButton)
        e->accept();
}

// Refreshes the row through its item, not just the button, so parts that react to the hover are
// painted again too.
void GridTableGroupBranchButton::mouseOverEvent(const QPoint &)
{
    if (m_item)
        m_item->updatePrimitives();
}

void GridTableGroupBranchButton::mouseOutEvent()
{
    if (m_item)
        m_item->updatePrimitives();
}

// ---------------------------------------------------------------------------
// GridNewRowPrimitive

GridNewRowPrimitive::GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_view(view)
{
    // Fixed on both axes: the prompt stays in place when the view scrolls, so its paintEvent
    // applies no scroll offset.
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

// Paints the background, the header section with the new-row icon if there is a header, and the
// bold prompt text centred in the rest.
void GridNewRowPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->grid() || !m_view->layout())
        return;
    QWidget *grid = m_view->grid();
    GridViewPrimitiveBase *layout = m_view->layout();
    QStyleOptionHeader option;
    if (control())
        option.initFrom(control());
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.section = -1;
    option.orientation = Qt::Horizontal;
    const QRect bounds = boundedRect();
    painter.fillRect(bounds, option.palette.brush(QPalette::AlternateBase));
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int R = layout->rowHeaderWidth();
    // Splits the row at the header extent R: in horizontal views the header is the left part, in
    // vertical ones the top part.
    const QRect indicator = horizontal ? QRect(bounds.left(), bounds.top(), R, bounds.height())
                                       : QRect(bounds.left(), bounds.top(), bounds.width(), R);
    QRect textPart = bounds;
    if (horizontal)
        textPart.setLeft(bounds.left() + R);
    else
        textPart.setTop(bounds.top() + R);
    // The prompt does not scroll: centre its text in the part of the row that can be seen.
    if (GraphicPrimitive *rows = parentGP()) {
        // A row 1200 wide inside a rows area of 800 with R = 20 gets a text area from x = 20 to
        // 799, so the centred text stays in sight.
        if (horizontal)
            textPart.setRight(qMin(textPart.right(), rows->width() - 1));
        else
            textPart.setBottom(qMin(textPart.bottom(), rows->height() - 1));
    }
    const double zoom = m_view->options().zoomFactor();
    // Without a row header there is no place for the icon, and the text area already spans the
    // row.
    if (R != 0) {
        painter.save();
        option.rect = indicator;
        orv_setNoAnimation(grid, true);
        grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
        painter.restore();
        const QSize size(int(std::lround(11 * zoom)), int(std::lround(11 * zoom)));
        const QRect iconRect = QStyle::alignedRect(control() ? control()->layoutDirection() : Qt::LeftToRight,
                                                   Qt::AlignCenter, size, indicator);
        orv_getIcon(GridThemeManager::NewRowIcon, size, m_view->grid())
            .paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    painter.save();
    QFont font = grid->font();
    font.setWeight(QFont::Bold);
    painter.setFont(orv_scaledFont(font, zoom));
    GridThemeManager *manager = GridBase::themeManager();
    // The theme manager may be missing; the grid's own palette then supplies the text colour.
    painter.setPen(manager ? manager->shadePalette().color(QPalette::WindowText) : grid->palette().color(QPalette::WindowText));
    QRect t = textPart;
    if (!horizontal) {
        painter.rotate(-90);
        // The same quarter turn as in group rows: the length of the text runs along the height of
        // the area.
        t = QRect(-textPart.top() - textPart.height(), textPart.left(), textPart.height(), textPart.width());
    }
    const QString text = painter.fontMetrics().elidedText(m_view->options().newRowText(), Qt::ElideRight, t.width());
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(t), text, textOption);
    painter.restore();
}

// Opens the editor on a single left click released over the row. A drag, the second release of a
// double click or a release elsewhere only causes a repaint.
void GridNewRowPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    const bool dragging = control() && int(control()->dragDropState()) == 2;
    if (m_view && !dragging && e->button() == Qt::LeftButton && !isLeftButtonDblClicked() && isMouseOver()) {
        // A receiver of the click may delete the grid, this line with it.
        const GraphicPrimitivePointer<GridNewRowPrimitive> self(this);
        OrvGridViewAccess::showNewRowEditor(m_view);
        if (!self)
            return;
    }
    update();
}

// ---------------------------------------------------------------------------
// GridTablePreviewRowPrimitive

GridTablePreviewRowPrimitive::GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                                           GridRowLayoutItem *item)
    : GridTableCellPrimitiveAbstract(view, parent, item, nullptr), m_document(new QTextDocument())
{
    setId(GridHitInfo::PreviewRow);
    // Without the document's own margin, the 3 pixels used by paintContent and anchorAt are the
    // whole offset between row and text.
    m_document->setDocumentMargin(0);
    // Created as a child of the preview but able to move into a cell, which is why the destructor
    // and the layout check its parent.
    m_expandButton = new GridPreviewExpandButtonPrimitive(this, this);
}

GridTablePreviewRowPrimitive::~GridTablePreviewRowPrimitive()
{
    endLife();
    // The application's widget stays the application's.
    QWidget *current = widget();
    setWidget(nullptr);
    giveBack(current);
    // As a child of this row the button is deleted with it. Inside a cell it has another parent,
    // and is deleted here because it keeps a pointer to this row.
    if (m_expandButton->parentGP() != this)
        delete m_expandButton;
    delete m_document;
}

// Hides the application's widget and returns it to the parent it had before it was embedded. With
// no remembered parent it ends up as a hidden top-level widget. The remembered parent is then
// cleared, so it serves one widget only.
void GridTablePreviewRowPrimitive::giveBack(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(m_widgetParent.data());
    m_widgetParent = nullptr;
}

// Only sets flags, so several calls in a row lead to one later request to the application.
void GridTablePreviewRowPrimitive::invalidateContext()
{
    m_contextStale = true;
    m_effectPending = true;
}

// Places the expand button and sets the margins around an embedded widget to suit. The button is
// either absent, inside a cell of the row, or along the edge of the preview itself.
void GridTablePreviewRowPrimitive::updateLayout()
{
    GridViewBase *v = view();
    if (!v)
        return;
    const int style = int(v->options().previewRowExpandStyle());
    m_expandButton->setVisibility(style != 0);
    if (style == 0) {
        m_expandButton->setRect(QRect());
        setWidgetMargins(5, 5, 5, 5);
        return;
    }
    const QSize hint = m_expandButton->sizeHint();
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    GraphicPrimitive *host = m_expandButton->parentGP();
    // Applies only when the button has really been moved into another primitive; otherwise the
    // same style falls through to the edge placement below.
    if (style == 2 && host && host != this) {
        setWidgetMargins(5, 5, 5, 5);
        // The cast is unchecked: whoever moves the button out of the preview must put it into a
        // table cell. The button is then centred vertically at the end of the cell's indent.
        auto *cell = static_cast<GridTableCellPrimitive *>(host);
        QRect r = host->boundedRect();
        r.setWidth(cell->contentIndent());
        m_expandButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, hint, r));
        return;
    }
    const bool horizontal = !v->layout() || v->layout()->orientation() == Qt::Horizontal;
    if (horizontal) {
        m_expandButton->setRect(
            QStyle::alignedRect(direction, Qt::AlignHCenter | Qt::AlignBottom, hint, boundedRect()));
        // The margin on the button's side equals the button's height, so the widget ends where the
        // button begins: a hint 16 high leaves 16 pixels free below the widget.
        setWidgetMargins(5, 0, 5, hint.height());
    } else {
        m_expandButton->setRect(
            QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, hint, boundedRect()));
        setWidgetMargins(0, 5, hint.width(), 5);
    }
}

// The flag tells updateContext that it was reached from within a paint, so that it postpones its
// signal.
void GridTablePreviewRowPrimitive::paintEvent(QPainter &painter)
{
    m_painting = true;
    GridTableCellPrimitiveAbstract::paintEvent(painter);
    m_painting = false;
}

// Brings the preview up to date: at once outside a paint, or through a queued call during one. An
// invalid row is left without a request.
void GridTablePreviewRowPrimitive::updateContext()
{
    m_contextStale = false;
    const GridRow row = gridRow();
    GridViewBase *v = view();
    if (!row.isValid() || !v)
        return;
    if (m_painting) {
        // A receiver may change the model or hand over a widget: it runs after this paint, never inside it.
        if (!m_queued) {
            m_queued = true;
            // With the view as context, Qt drops the call if the view is gone. The captured
            // pointer covers the other case, where the view lives on but this row does not.
            QTimer::singleShot(0, v, [this, self = GraphicPrimitivePointer<GridTablePreviewRowPrimitive>(this)]() {
                if (!self)
                    return;
                m_queued = false;
                applyPreview();
                // The receivers of the preview may have deleted the grid, this row with it.
                if (self)
                    update();
            });
        }
        return;
    }
    applyPreview();
}

// Asks the application for the preview. It may supply a widget, which is embedded; otherwise the
// row's bound value is shown as rich text.
void GridTablePreviewRowPrimitive::applyPreview()
{
    const GridRow row = gridRow();
    GridViewBase *v = view();
    if (!row.isValid() || !v)
        return;
    // The arguments start with the current widget, so a receiver that changes nothing keeps it.
    PreviewRowArgs args(row, widget());
    const GraphicPrimitivePointer<GridTablePreviewRowPrimitive> self(this);
    Q_EMIT v->previewRowChanged(&args);
    if (!self)
        return;
    if (args.widget() != widget()) {
        QWidget *replaced = widget();
        QWidget *replacement = args.widget();
        // Read before setWidget, since embedding can change the parent. This is where giveBack
        // will return the widget later.
        QWidget *replacementParent = replacement ? replacement->parentWidget() : nullptr;
        if (replacement)
            replacement->setAttribute(Qt::WA_NoSystemBackground);
        setWidget(replacement);
        // The replaced widget is hidden and handed back to the application, not deleted.
        giveBack(replaced);
        // Must follow giveBack, which still needs the old parent for the replaced widget and
        // clears the field afterwards.
        m_widgetParent = replacementParent;
    }
    // An embedded widget covers the area, so no text has to be prepared.
    if (widget())
        return;
    QVariant value;
    GridModelDataBinding *binding = v->modelController() ? v->modelController()->previewRowDataBinding() : nullptr;
    const bool read = binding && binding->getValue(row, binding->displayRole(), value);
    // The message appears if there is no binding, the read fails or the value is invalid. An empty
    // but valid string counts as content and gives a blank preview.
    if (read && value.isValid())
        m_document->setHtml(value.toString());
    else
        m_document->setHtml(QStringLiteral("<b><font color='#FF0000'>Preview is empty.</font></b>"));
}

// Takes the preview's own data binding in place of a column, since this cell belongs to none.
void GridTablePreviewRowPrimitive::initStyleOption(GridEditorStyleOption &option)
{
    GridViewBase *v = view();
    if (!m_item || !v)
        return;
    GridModelDataBinding *binding = v->modelController() ? v->modelController()->previewRowDataBinding() : nullptr;
    m_item->initCellStyleOption(&option, binding, -1, isMouseOver(), true, boundedRect(), 0);
}

// Draws nothing while the preview is collapsed. When it is expanded, an embedded widget takes
// precedence over the text document.
void GridTablePreviewRowPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    GridViewBase *v = view();
    if (!v || !v->layout() || !v->layout()->isPreviewExpanded(gridRow()))
        return;
    if (widget()) {
        EmbedGraphicPrimitive::paintEvent(painter);
        return;
    }
    QRect r = boundedRect();
    const bool horizontal = v->layout()->orientation() == Qt::Horizontal;
    // Space is taken from the text only if the button sits in the preview; placed in a cell it
    // costs nothing here.
    if (m_expandButton->visibility() && m_expandButton->parentGP() == this) {
        if (horizontal)
            r.setBottom(r.bottom() - m_expandButton->height());
        else
            r.setRight(r.right() - m_expandButton->width());
    }
    // Remembered for anchorAt, so links are found where the text was last painted.
    m_textRect = r;
    const QRect drawing = r.adjusted(3, 3, -3, -3);
    const QFont font = orv_scaledFont(painter.font(), v->options().zoomFactor());
    // Setting the font or the width makes the document lay itself out again, so both are touched
    // only when they differ.
    if (m_document->defaultFont() != font)
        m_document->setDefaultFont(font);
    if (m_document->textWidth() != drawing.width())
        m_document->setTextWidth(drawing.width());
    orv_drawTextDocument(&painter, m_document, option.palette, drawing);
}

// Returns the link under a point, or an empty string. Since it relies on the rectangle stored by
// paintContent, there are no links before the text has first been painted.
QString GridTablePreviewRowPrimitive::anchorAt(const QPoint &point) const
{
    if (widget() || !m_textRect.contains(point))
        return QString();
    // Converts to document coordinates by taking off the 3 pixel inset: with the text area at (0,
    // 0), the point (13, 8) becomes (10, 5).
    return m_document->documentLayout()->anchorAt(point - m_textRect.adjusted(3, 3, -3, -3).topLeft());
}

void GridTablePreviewRowPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *)
{
    setCursor(anchorAt(point).isEmpty() ? QCursor() : QCursor(Qt::PointingHandCursor));
}

// A click on a link goes to the application first; a click elsewhere, or one the application
// declines, gets the normal cell handling.
void GridTablePreviewRowPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    const QString anchor = anchorAt(point);
    GridViewBase *v = view();
    if (!anchor.isEmpty() && v && checkClickEvent(e, false, Qt::LeftButton)) {
        PreviewRowLinkEventArgs args(gridRow(), anchor);
        // Handled is the default, so a receiver has to clear it to let the click continue as an
        // ordinary cell click. With no receiver the link click ends here.
        args.setHandled(true);
        // A receiver may delete the grid, this row with it, and still leave the click unhandled.
        const GraphicPrimitivePointer<GridTablePreviewRowPrimitive> self(this);
        Q_EMIT v->previewLinkActivated(&args);
        if (!self)
            return;
        if (args.isHandled()) {
            e->accept();
            return;
        }
    }
    GridTableCellPrimitiveAbstract::mouseReleaseEvent(point, e);
}

// ---------------------------------------------------------------------------
// GridPreviewExpandButtonPrimitive

GridPreviewExpandButtonPrimitive::GridPreviewExpandButtonPrimitive(GridTablePreviewRowPrimitive *previewRow,
                                                                   GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_previewRow(previewRow)
{
    setCursor(Qt::PointingHandCursor);
}

// A square, or a bar four times as wide in the style that shows text. At normal DPI and a zoom of
// 1.5 the side is 24, which makes the bar 96 by 24.
QSize GridPreviewExpandButtonPrimitive::sizeHint() const
{
    // m_previewRow is used without a test, so the preview row must outlive its button. It is held
    // apart from the parent because the parent may be a cell.
    GridViewBase *v = m_previewRow->view();
    const double zoom = v ? v->options().zoomFactor() : 1.0;
    const int side = int(std::lround(orv_DPIScaled(16, control()) * zoom));
    if (v && int(v->options().previewRowExpandStyle()) == 1)
        return QSize(side * 4, side);
    return QSize(side, side);
}

void GridPreviewExpandButtonPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *v = m_previewRow->view();
    if (!v || !v->layout() || !v->grid())
        return;
    const QRect r(0, 0, width(), height());
    const bool expanded = v->layout()->isPreviewExpanded(m_previewRow->gridRow());
    // This style draws a text label that looks the same open or closed; the other one shows the
    // state through its icon.
    if (int(v->options().previewRowExpandStyle()) == 1) {
        painter.save();
        if (isMouseOver())
            painter.fillRect(r, QColor(0, 0, 0, 40));
        QFont font = painter.font();
        // The font follows the button's height, so a height of 24 gives 16 pixels. The lower limit
        // of 1 is there because Qt does not accept a pixel size of zero.
        font.setPixelSize(qMax(1, int(r.height() / 1.5)));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.setOpacity(0.7);
        painter.drawText(QRectF(r), v->options().previewRowText(), QTextOption(Qt::AlignCenter));
        painter.restore();
        return;
    }
    const int m = int(std::lround(v->grid()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->grid())
                                  * v->options().zoomFactor()));
    const QRect iconRect = r.adjusted(m, m, -m, -m);
    orv_getIcon(expanded ? GridThemeManager::PreviewRowButtonCollapse : GridThemeManager::PreviewRowButtonExpand,
                iconRect.size(), v->grid())
        .paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// Flips the expanded state kept by the view's layout, not by this button. The click is accepted
// even if the row has become invalid.
void GridPreviewExpandButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    GridViewBase *v = m_previewRow->view();
    if (!v || !v->layout() || !checkClickEvent(e, false, Qt::LeftButton))
        return;
    const GridRow row = m_previewRow->gridRow();
    if (row.isValid())
        v->layout()->setPreviewExpanded(row, !v->layout()->isPreviewExpanded(row));
    e->accept();
}
