/*
 * Carries out a native drag of grid cells or rows, from collecting the dragged indexes to placing
 * them at the drop point. A drag begun here passes initialize(), which gathers indexes and mime
 * data, and then beginEvent(), which stays inside the drag until it is over; a drag from outside
 * leaves m_started false and uses the base class's handling. While the pointer moves,
 * checkDropTarget() and checkRow() store the place in m_dropRow, m_dropColumn and m_dropParent,
 * ask canDrop() and show arrows there. acceptEvent() then drops at that stored place, and
 * endEvent() removes the source rows when another target took them by a move. Signals and model
 * calls can delete the view or this object, hence the QPointer checks after them.
 */
#include "gridcelldragobject.h"

#include "customshadoweffect.h"
#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcellprimitive.h"
#include "gridcolumndragindicators.h"
#include "griddragdrop.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridselection.h"
#include "gridthememanager.h"
#include "gridviewaccess_p.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QMimeData>
#include <QtCore/QSet>
#include <QtGui/QDrag>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsDropShadowEffect>

#include <algorithm>
#include <memory>

namespace {

// One executor shared by the drag objects of the process, created on the first call. The reference
// lets setDragExecutor() replace it; while it is empty, beginEvent() runs QDrag::exec().
GridCellDragObject::DragExecutor &dragExecutor()
{
    static GridCellDragObject::DragExecutor executor;
    return executor;
}

// More rows than this go through the model's mime data instead of single moves.
const int MaxMovedRows = 10000;

// Tells whether whole rows are selected; acceptEvent() moves rows under these policies and copies
// cells under others.
bool isRowPolicy(const GridViewBase *view)
{
    const auto policy = view->options().selectionPolicy();
    return policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
}

// Runs in the constructor's initializer list, before the body has tested the view, so a null view
// or grid has to be accepted here.
GraphicControl *controlOf(GridViewBase *view)
{
    return view && view->grid() ? view->grid()->gridViewport() : nullptr;
}

} // namespace

void GridCellDragObject::setDragExecutor(const DragExecutor &executor)
{
    dragExecutor() = executor;
}

// Without a view the object stays without arrows and source index, and initialize() later refuses
// the drag.
GridCellDragObject::GridCellDragObject(GridViewBase *view, GridTableCellPrimitive *cell, const QPoint &point)
    : GridNativeDragObject(controlOf(view), cell), m_view(view), m_pressPoint(point)
{
    if (!view)
        return;
    setSupportedDropActions(view->options().supportedDropActions());
    // The pressed cell's own index; initialize() tests its drag flag before looking at the
    // selection.
    if (cell)
        m_sourceIndex = orv_primitiveHitInfo(view, cell).modelIndex();
    if (GridBase *grid = view->grid()) {
        // The slot is the kind minus one, whatever the order of creation: kind 4 lies in slot 3.
        // Kinds 2 and 1 mark the left and right end of a row line, kinds 4 and 3 point at a cell
        // from above and below.
        static const int kinds[4] = {4, 3, 1, 2};
        for (int kind : kinds) {
            auto *arrow = new ColumnArrowWidget(grid, kind);
            arrow->hide();
            m_arrows[kind - 1] = arrow;
        }
    }
}

// The arrows are children of the grid, which may have destroyed them already; the QPointers are
// then null and the delete does nothing.
GridCellDragObject::~GridCellDragObject()
{
    for (QPointer<ColumnArrowWidget> &arrow : m_arrows)
        delete arrow.data();
    // Still set only when initialize() made the data but beginEvent() never handed it to a QDrag.
    delete m_ownedMimeData;
}

// Null for a kind outside 1 to 4, and also when the widget is already gone.
ColumnArrowWidget *GridCellDragObject::arrow(int kind) const
{
    return kind >= 1 && kind <= 4 ? m_arrows[kind - 1].data() : nullptr;
}

void GridCellDragObject::hideArrows()
{
    for (QPointer<ColumnArrowWidget> &a : m_arrows) {
        if (a)
            a->hide();
    }
}

// beginEvent() names the grid as the source of its QDrag, not the control, so the control's parent
// is compared as well.
bool GridCellDragObject::isInternal() const
{
    QObject *source = sourceObject();
    GraphicControl *ctrl = control();
    return source && ctrl && (source == ctrl || source == ctrl->parent());
}

// Reads the persistent indexes, which follow the model during the drag. Cells removed meanwhile
// are left out, so the list can be shorter than the one the drag began with.
QList<QModelIndex> GridCellDragObject::currentIndexes() const
{
    QList<QModelIndex> result;
    for (const QPersistentModelIndex &index : m_persistent) {
        if (index.isValid())
            result.append(index);
    }
    return result;
}

// Decides whether a drag starts and prepares its data; false at any step means no drag. The steps
// are filtering the selection, asking the receivers of startDragDrop, and creating mime data
// unless a receiver supplied some.
bool GridCellDragObject::initialize()
{
    QPointer<GridCellDragObject> self(this);
    GridViewBase *view = m_view;
    GridModelController *controller = view ? view->modelController() : nullptr;
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!controller || !model)
        return false;
    // With this option the model's drag flags are ignored. Without it the pressed cell must be
    // draggable, and selected cells that are not are dropped from the list.
    const bool anyItem = view->options().modelItemsDragEnabled();
    if (!anyItem && !(model->flags(m_sourceIndex) & Qt::ItemIsDragEnabled))
        return false;
    m_indexes = view->selection() ? view->selection()->selectedIndexes() : QList<QModelIndex>();
    if (!anyItem) {
        m_indexes.erase(std::remove_if(m_indexes.begin(), m_indexes.end(),
                                       [model](const QModelIndex &i) { return !(model->flags(i) & Qt::ItemIsDragEnabled); }),
                        m_indexes.end());
    }
    DragArgs args(nullptr);
    args.setSupportedDropActions(supportedDropActions());
    args.setDefaultDropAction(defaultDropAction());
    args.setIndexes(m_indexes);
    // A receiver may change the model: the chosen cells are followed, and
    // those it removed are not dragged.
    const QList<QModelIndex> offered = m_indexes;
    // Plain indexes go stale when the model changes, so persistent copies are taken before the
    // signal and read back after it.
    QList<QPersistentModelIndex> chosen;
    chosen.reserve(m_indexes.size());
    for (const QModelIndex &index : std::as_const(m_indexes))
        chosen.append(QPersistentModelIndex(index));
    const QPointer<QAbstractItemModel> modelGuard(model);
    Q_EMIT view->startDragDrop(&args);
    // self is tested first because m_view is a member and can't be read once this object is
    // deleted. A replaced model also ends the attempt, since the indexes belong to the old one.
    if (!self || !m_view || !modelGuard || m_view->model() != model)
        return false;
    controller = m_view->modelController();
    if (!controller)
        return false;
    m_indexes.clear();
    for (const QPersistentModelIndex &index : std::as_const(chosen)) {
        if (index.isValid())
            m_indexes.append(index);
    }
    QMimeData *mime = nullptr;
    // A receiver that handles the signal without accepting it cancels the drag. One that accepts
    // may replace the actions, indexes, pixmap and mime data.
    if (args.isHandled()) {
        if (!args.isAccepted())
            return false;
        setDefaultDropAction(args.defaultDropAction());
        setSupportedDropActions(args.supportedDropActions());
        // Cells the receiver chose itself are its own; the offered ones are followed.
        if (args.indexes() != offered)
            m_indexes = args.indexes();
        m_pixmap = args.pixmap();
        mime = args.mimeData();
    }
    // An empty index list stops the drag only here; with mime data from a receiver, a drag without
    // indexes goes on.
    if (!mime) {
        if (m_indexes.isEmpty())
            return false;
        mime = controller->createMimeData(m_indexes);
        // A receiver that changed the model or deleted the view while the
        // texts were read leaves the dragged indexes stale: no drag.
        if (mime && !m_view->addTextToMimeData(mime, m_indexes)) {
            delete mime;
            return false;
        }
        if (!self || !m_view)
            return false;
    }
    if (!mime)
        return false;
    // Owned by this object until beginEvent() passes it to the QDrag.
    m_ownedMimeData = mime;
    setMimeData(mime);
    // The serialized indexes are kept apart from the mime data. canDrop() and acceptEvent() attach
    // them just for the internal check or drop and take them off again.
    m_indexListData = orv_indexListToData(model, m_indexes);
    m_persistent.clear();
    for (const QModelIndex &index : std::as_const(m_indexes))
        m_persistent.append(QPersistentModelIndex(index));
    // Marks a drag that began here; beginEvent(), moveEvent() and endEvent() take a different path
    // without it.
    m_started = true;
    return GridNativeDragObject::initialize();
}

// Draws a box icon with the number of cells beneath it, used when there is neither a receiver's
// pixmap nor a picture of the rows. In an 84-pixel square the 64-pixel icon has 10 pixels on
// either side, and the text's baseline is at 79.
QPixmap GridCellDragObject::badgePixmap(GridViewBase *view, int count)
{
    // Drawn at the grid's pixel ratio: as large as at ratio 1, and sharp.
    const qreal ratio = view && view->grid() ? view->grid()->devicePixelRatioF() : 1.0;
    QPixmap pixmap(QSize(84, 84) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the effect reads the pixmap.
        QPainter painter(&pixmap);
        const QIcon icon = orv_getIcon(GridThemeManager::DragDropBoxIcon, QSize(64, 64), view ? view->grid() : nullptr);
        painter.setOpacity(0.5);
        icon.paint(&painter, QRect((84 - 64) / 2, 0, 64, 64));
        QFont font = painter.font();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setOpacity(0.7);
        // A count of 1 gives "1 Cell", a count of 3 gives "3 Cells".
        const QString text = QString::number(count) + QLatin1Char(' ')
            + GridBase::tr_compatible(count == 1 ? "Cell" : "Cells");
        const int width = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(QPoint((84 - width) / 2, 64 + 15), text);
    }
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setColor(QColor(40, 40, 40, 245));
    effect->setOffset(0, 10);
    effect->setBlurRadius(50);
    return orv_applyGraphicsEffect(pixmap, effect, 1.0);
}

// Lays out at most ten of the dragged rows in a layout engine of its own, prints them to an image
// and fades that image out. The view's scroll positions and the grid's paint flag are changed
// meanwhile and must be restored. A null result makes beginEvent() fall back to the badge.
QPixmap GridCellDragObject::rowsPixmap(GridViewBase *view, const QList<QModelIndex> &indexes)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GridRowsPrimitiveAbstract *rows = layout ? layout->rowsPrimitive() : nullptr;
    QWidget *grid = view ? view->grid() : nullptr;
    if (!rows || !grid || indexes.isEmpty())
        return QPixmap();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    // Primitives that check for a paint event draw as they do on screen; the
    // rows are laid out from the top as if the view were not scrolled.
    const bool inPaint = grid->testAttribute(Qt::WA_WState_InPaintEvent);
    grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    // In a horizontal view the rows follow each other downwards, so they scroll vertically; a
    // vertical view swaps both axes.
    const Qt::Orientation rowsAxis = horizontal ? Qt::Vertical : Qt::Horizontal;
    const Qt::Orientation columnsAxis = horizontal ? Qt::Horizontal : Qt::Vertical;
    const int rowsScroll = layout->rowsScrollPosition();
    const int columnsScroll = layout->columnsScrollPosition();
    layout->setViewScroll(rowsAxis, 0);
    layout->setViewScroll(columnsAxis, 0);

    const int content = horizontal ? layout->headerContentWidth() : layout->headerContentHeight();
    const int viewExtent = horizontal ? layout->width() : layout->height();
    // The picture is no wider than the columns and no wider than the view: a content of 900 in a
    // view of 600 gives 600. At least 1 keeps the image from being empty.
    const int across = qMax(1, qMin(content, viewExtent));
    const int along = orv_DPIScaled(horizontal ? 400 : 600, grid);
    const int width = horizontal ? across : along;
    const int height = horizontal ? along : across;

    std::unique_ptr<GridRowsLayoutEngine> engine(rows->createLayoutEngine());
    engine->setClipRect(QRect(0, 0, width, height));
    engine->beginLayout(across, along, 0, true);
    engine->setRowsPrimitiveSize(width, height);
    // Starting at -1 lets row 0 pass the test below. Indexes in rows 5, 5, 7 and 3 draw rows 5 and
    // 7.
    int lastRow = -1;
    int added = 0;
    for (const QModelIndex &index : indexes) {
        if (added >= 10)
            break;
        const GridRow row = view->getRow(index);
        // Several indexes of one row, or rows listed out of order: each row once, downwards.
        if (!row.isValid() || row.rowIndex() <= lastRow)
            continue;
        if (!engine->addRow(row))
            break;
        lastRow = row.rowIndex();
        ++added;
    }
    engine->endLayout();

    const qreal ratio = grid->devicePixelRatioF();
    QImage image(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    int extent = 0;
    if (added > 0) {
        QPainter painter(&image);
        engine->printRows(&painter, nullptr);
        for (int i = 0; i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            if (!item || item->rowIndex() < 0 || item->rect().isEmpty())
                continue;
            // QRect::bottom() is the last pixel inside, hence the added 1: a row at 40 with height
            // 20 has its bottom at 59 and gives an extent of 60.
            extent = qMax(extent, horizontal ? item->rect().bottom() + 1 : item->rect().right() + 1);
        }
    }
    // The borrowed state is put back here, before the early return below; a new return further up
    // would leave the view scrolled to the top and the paint flag set.
    engine.reset();
    layout->setViewScroll(rowsAxis, rowsScroll);
    layout->setViewScroll(columnsAxis, columnsScroll);
    grid->setAttribute(Qt::WA_WState_InPaintEvent, inPaint);

    // The last row may reach past the image, which is only this long. An extent of 0 means nothing
    // was drawn.
    extent = qMin(extent, along);
    if (extent <= 0)
        return QPixmap();
    const QRect part = horizontal ? QRect(0, 0, across, extent) : QRect(0, 0, extent, across);
    QPixmap pixmap(part.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A mask that fades from the top-left to nothing at the bottom-right; the rows are drawn through it.
    QGradient gradient = rubberBandGradient(Qt::white, part.adjusted(0, 0, -10, -10));
    QGradientStops stops = gradient.stops();
    if (!stops.isEmpty())
        stops.last().second = QColor(Qt::transparent);
    gradient.setStops(stops);
    painter.fillRect(part, gradient);
    // SourceIn keeps the rows only as strongly as the gradient already painted beneath them, so
    // the fill has to come first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The target is in logical pixels but the source in pixels of the image: at ratio 2 a part of
    // 300 by 60 reads 600 by 120.
    painter.drawImage(QRectF(part), image, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    painter.end();
    return pixmap;
}

// For a drag begun here this call lasts as long as the drag itself: it chooses the pixmap, runs
// the QDrag, records the result and stops the drag.
void GridCellDragObject::beginEvent()
{
    if (!m_started) {
        // A drag from outside.
        if (m_view && m_view->options().dragDropMode() == QAbstractItemView::InternalMove
            && defaultDropAction() != Qt::CopyAction)
            setTarget(nullptr);
        GridNativeDragObject::beginEvent();
        return;
    }
    QPointer<GridCellDragObject> self(this);
    if (!m_view || !m_view->grid())
        return;
    // Closing the editor can run other code that deletes the view or this object, so both are
    // tested before going on.
    m_view->hideEditor();
    if (!self || !m_view)
        return;
    auto *drag = new QDrag(m_view->grid());
    // A receiver's pixmap comes first, then the picture of the rows under a row policy, and last
    // the badge.
    if (m_pixmap.isNull()) {
        const GridViewOptions::SelectionPolicy policy = m_view->options().selectionPolicy();
        if (policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection)
            m_pixmap = rowsPixmap(m_view, currentIndexes());
        if (m_pixmap.isNull())
            m_pixmap = badgePixmap(m_view, int(m_indexes.size()));
    }
    drag->setPixmap(m_pixmap);
    // The logical size keeps the hot spot right at higher pixel ratios. A badge of 84 by 84 gets
    // the point (42, 84), so the picture stands above the pointer.
    const QSizeF logical = m_pixmap.deviceIndependentSize();
    drag->setHotSpot(QPoint(int(logical.width()) / 2, int(logical.height())));
    drag->setMimeData(m_ownedMimeData);
    // QDrag takes ownership of its mime data; without this reset the destructor would delete it a
    // second time.
    m_ownedMimeData = nullptr;
    m_pixmap = QPixmap();
    Qt::DropAction result;
    if (const DragExecutor &executor = dragExecutor()) {
        // An executor may delete the drag itself, so it is deleted here only if it still exists.
        QPointer<QDrag> guard(drag);
        result = executor(drag, supportedDropActions(), defaultDropAction());
        if (guard)
            guard->deleteLater();
    } else {
        result = drag->exec(supportedDropActions(), defaultDropAction());
    }
    // The drag runs its own event loop, in which the grid and this object can be destroyed.
    if (!self)
        return;
    // The drag owned the data and is gone with it.
    setMimeData(nullptr);
    // endEvent() decides by this result whether the source rows are removed, so it is stored
    // before the drag is stopped.
    m_dragResult = result;
    setDefaultDropAction(result);
    stopDragDrop();
}

// In InternalMove mode a drag from elsewhere loses its target unless it copies. The view is also
// given the chance to scroll when the pointer nears an edge.
void GridCellDragObject::moveEvent(const QPoint &pos)
{
    if (!isInternal() && m_view && m_view->options().dragDropMode() == QAbstractItemView::InternalMove
        && defaultDropAction() != Qt::CopyAction)
        setTarget(nullptr);
    // Without a target the drop place is reset, so that no earlier row or cell remains stored.
    if (!target()) {
        m_dropParent = QModelIndex();
        m_dropRow = -1;
        m_dropColumn = -1;
        hideArrows();
    }
    if (GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr) {
        if (GraphicControl *ctrl = control())
            layout->checkAutoScroll(ctrl->mapToGlobal(pos));
    }
    if (!m_started)
        GridNativeDragObject::moveEvent(pos);
}

// Asks the receivers of checkDragDrop first and the model second, both with the stored drop place;
// callers must therefore set m_dropRow, m_dropColumn and m_dropParent beforehand.
bool GridCellDragObject::canDrop()
{
    QMimeData *data = mimeData();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    if (!data || !controller)
        return false;
    const bool internal = isInternal();
    // Within the grid, InternalMove mode means a move whatever the default action says.
    const Qt::DropAction action =
        internal && m_view->options().dragDropMode() == QAbstractItemView::InternalMove ? Qt::MoveAction
                                                                                       : defaultDropAction();
    DragDropArgs args(data, m_dropRow, m_dropColumn, m_dropParent);
    args.setDefaultDropAction(action);
    QPointer<GridCellDragObject> self(this);
    Q_EMIT m_view->checkDragDrop(&args);
    // The receiver may have deleted the source grid, whose drag owned the data.
    if (!self || !m_view || mimeData() != data)
        return false;
    // A receiver's answer is final; the model is not asked.
    if (args.isHandled())
        return args.isAccepted();
    // The index list is attached for the length of the model's check and removed after it, so a
    // later drop on another target does not carry it.
    if (internal)
        data->setData(orvaneIndexListMimeType, m_indexListData);
    const bool result = controller->canDropMimeData(data, action, m_dropRow, m_dropColumn, m_dropParent);
    if (internal)
        data->removeFormat(orvaneIndexListMimeType);
    return result;
}

// Takes a line in global coordinates and puts one arrow outside each end. With a line at 100 and
// an arrow 11 high, the arrow's top is 100 - 5 - 1 = 94.
void GridCellDragObject::showRowLine(const QRect &line)
{
    ColumnArrowWidget *right = arrow(2);
    ColumnArrowWidget *left = arrow(1);
    if (!right || !left)
        return;
    const int y = line.top() - right->height() / 2 - 1;
    right->move(line.left() - right->width(), y);
    left->move(line.left() + line.width(), y);
    right->show();
    left->show();
    arrow(3)->hide();
    arrow(4)->hide();
}

// Works out the insertion place beside a row and marks it if the drop is allowed. Without a data
// row the place is the end of the controller's parent index. The members are filled before
// canDrop() is called, as that reads them.
bool GridCellDragObject::checkRow(int position, GraphicPrimitive *row)
{
    m_dropRow = -1;
    m_dropColumn = 0;
    m_dropParent = QModelIndex();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!controller || !model || !layout)
        return false;
    GridRowLayoutItem *item = nullptr;
    // The cast holds only for primitives with this id; others count as no row.
    if (row && row->id() == GridHitInfo::DataRowItem)
        item = static_cast<GridDataRowPrimitive *>(row)->layoutItem();
    GraphicPrimitive *rows = layout->rowsPrimitive();
    QRect line;
    if (!item) {
        m_dropParent = controller->parentIndex();
        m_dropRow = model->rowCount(m_dropParent);
        GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
        GridRowLayoutItem *last = engine ? engine->m_lastScrollingItem : nullptr;
        // The mark goes under the last scrolling row, or along the top of the rows area when there
        // is none.
        if (last && last->dataRow() && rows) {
            const QPoint origin = last->dataRow()->mapToGlobal(QPoint(0, 0));
            line = QRect(origin.x(), origin.y() + last->dataRow()->height() + 1, last->dataRow()->width(), 1);
        } else if (rows) {
            line = QRect(rows->mapToGlobal(QPoint(0, 0)), QSize(rows->width(), 1));
        }
    } else {
        const QModelIndex index = item->row().modelIndex(0);
        if (!index.isValid())
            return false;
        QModelIndex chosen = index;
        if (position == NextRowPosition) {
            const GridRow next = m_view->getRow(item->row().rowIndex() + 1);
            const QModelIndex nextIndex = next.isValid() ? next.modelIndex(0) : QModelIndex();
            // After a row, the place is before the next shown row if that is a sibling or a child.
            // Model row 2 shown above sibling row 7 gives row 7; an expanded row followed by its
            // child 0 gives row 0 inside itself. Otherwise, as after the last child of a branch,
            // it is the row's own number plus one.
            if (nextIndex.isValid() && (nextIndex.parent() == index.parent() || nextIndex.parent() == index)) {
                chosen = nextIndex;
                m_dropRow = nextIndex.row();
            } else {
                m_dropRow = index.row() + 1;
            }
        } else {
            m_dropRow = index.row();
        }
        m_dropParent = chosen.parent();
        const QPoint origin = row->mapToGlobal(QPoint(0, 0));
        // The line starts at the depth of the parent that receives the rows: an indentation of 20
        // at depth 2 moves it 40 pixels to the right.
        const int indent = OrvGridViewAccess::treeIndentation(m_view.data()) * controller->treeDepth(m_dropParent);
        const int y = position == NextRowPosition ? origin.y() + row->height() + 1 : origin.y();
        line = QRect(origin.x() + indent, y, qMax(1, row->width() - indent), 1);
    }
    if (!canDrop())
        return false;
    if (rows) {
        // A row can be wider than the rows area or scrolled sideways, so the line is cut to the
        // visible part.
        const QRect area(rows->mapToGlobal(QPoint(0, 0)), rows->size());
        line.setLeft(qMax(line.left(), area.left()));
        line.setRight(qMin(line.right(), area.right()));
    }
    showRowLine(line);
    return true;
}

// Near a cell's upper or lower edge the drop goes between rows, through checkRow(); elsewhere on
// the cell it goes onto the cell itself.
bool GridCellDragObject::checkDropTarget(int position, bool isCell, GraphicPrimitive *primitive)
{
    if (!primitive || !isCell)
        return checkRow(position, primitive);
    auto *cell = static_cast<GridTableCellPrimitive *>(primitive);
    const QModelIndex index = orv_primitiveHitInfo(m_view, cell).modelIndex();
    if (position == PreviousRowPosition || position == NextRowPosition) {
        GridRowLayoutItem *item = cell->layoutItem();
        if (!checkRow(position, item ? item->dataRow() : nullptr))
            return false;
        // Must follow checkRow(), which sets the column to 0.
        m_dropColumn = index.column();
        return true;
    }
    // Row and column -1 with the cell as parent is Qt's way to say that data is dropped on an
    // item, not between items.
    m_dropParent = index;
    m_dropRow = -1;
    m_dropColumn = -1;
    if (!canDrop())
        return false;
    if (arrow(4)) {
        const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
        // Centres the arrows on the cell: a cell at 100 with width 80 and an arrow 10 wide give
        // 135.
        const int x = origin.x() + cell->width() / 2 - arrow(4)->width() / 2;
        arrow(4)->move(x, origin.y() - arrow(4)->height());
        arrow(3)->move(x, origin.y() + cell->height());
        arrow(4)->show();
        arrow(3)->show();
        arrow(1)->hide();
        arrow(2)->hide();
    }
    return true;
}

// Moves the dragged rows one by one with the model's moveRow(). Moved means they are all in place,
// NotMoved that no row was done, so dropInternal() may try mime data, and MoveFailed that a later
// row was refused and the earlier ones were sent back.
GridCellDragObject::MoveResult GridCellDragObject::moveRows()
{
    QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    if (!model)
        return NotMoved;
    QList<QModelIndex> rows = orv_getRowsFromIndexList(currentIndexes());
    // The rows keep the order in which the grid shows them.
    QList<QPair<int, QPersistentModelIndex>> ordered;
    for (const QModelIndex &index : std::as_const(rows)) {
        const GridRow row = m_view->getRow(index);
        // A row the grid does not show is ordered by its model row.
        ordered.append({row.isValid() ? row.rowIndex() : index.row(), QPersistentModelIndex(index)});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QSet<QPersistentModelIndex> moving;
    for (const auto &entry : std::as_const(ordered))
        moving.insert(entry.second);
    // Rows go before the anchor one after another, which keeps their order.
    QPersistentModelIndex anchor;
    // An invalid anchor stands for the end of the parent.
    if (m_dropRow >= 0 && m_dropRow < model->rowCount(m_dropParent))
        anchor = model->index(m_dropRow, 0, m_dropParent);
    // The anchor has to be a row that stays. Dropping rows 3 and 4 before row 3 makes row 5 the
    // anchor; if none is left, the rows go to the end.
    while (anchor.isValid() && moving.contains(anchor))
        anchor = anchor.sibling(anchor.row() + 1, 0);
    const QPersistentModelIndex dropParent(m_dropParent);
    struct Origin
    {
        QPersistentModelIndex item;
        QPersistentModelIndex parent;
        QPersistentModelIndex next; // invalid: the end of the parent
    };
    QList<Origin> done;
    for (const auto &entry : std::as_const(ordered)) {
        const QPersistentModelIndex &item = entry.second;
        // A drop parent removed during the moves would turn into an invalid index, which means the
        // root, so the loop stops instead.
        if (!item.isValid() || (m_dropParent.isValid() && !dropParent.isValid()))
            break;
        // Read anew for each row, since every move can shift the anchor. Moving A and B of A B C D
        // before D gives B C A D and then C A B D.
        const int destination = anchor.isValid() ? anchor.row() : model->rowCount(dropParent);
        const QModelIndex parent = item.parent();
        Origin origin{item, parent, item.sibling(item.row() + 1, 0)};
        // Qt models refuse to move a row directly before or after itself, so row 3 with
        // destination 3 or 4 counts as done without a call.
        const bool inPlace = parent == QModelIndex(dropParent)
            && (item.row() == destination || item.row() + 1 == destination);
        if (!inPlace && !model->moveRow(parent, item.row(), dropParent, destination))
            break;
        done.append(origin);
    }
    if (done.size() == ordered.size())
        return Moved;
    if (done.isEmpty())
        return NotMoved;
    // A later row was refused: put the moved ones back, the last first.
    for (int i = int(done.size()) - 1; i >= 0; --i) {
        const Origin &o = done.at(i);
        if (!o.item.isValid())
            continue;
        const int destination = o.next.isValid() ? o.next.row() : model->rowCount(o.parent);
        if (o.item.parent() == QModelIndex(o.parent)
            && (o.item.row() == destination || o.item.row() + 1 == destination))
            continue;
        model->moveRow(o.item.parent(), o.item.row(), o.parent, destination);
    }
    return MoveFailed;
}

// Moves rows inside this grid. If no row could be moved singly, or there are more than
// MaxMovedRows, the model inserts them from the mime data and the sources are removed. The
// selection flag and beginUpdate() set here are undone at the end while the view still exists.
void GridCellDragObject::dropInternal(Qt::DropAction action)
{
    QPointer<GridViewBase> view = m_view;
    GridModelController *controller = view->modelController();
    OrvGridViewAccess::setKeepSelection(view.data(), true);
    view->beginUpdate();
    const QList<QModelIndex> rows = orv_getRowsFromIndexList(currentIndexes());
    m_moveResult = rows.size() <= MaxMovedRows ? moveRows() : NotMoved;
    if (m_moveResult == NotMoved && view) {
        // Inserting shifts the sources: with two rows inserted above it, source row 5 is row 7
        // when it is removed.
        QList<QPersistentModelIndex> sources;
        for (const QModelIndex &index : rows)
            sources.append(QPersistentModelIndex(index));
        const QList<QModelIndex> inserted =
            controller->dropMimeData(mimeData(), action, m_dropRow, m_dropColumn, m_dropParent);
        // No inserted rows means nothing was dropped, so the sources stay and the result remains
        // NotMoved. Otherwise focus and selection pass to the new rows before the old ones go.
        if (!inserted.isEmpty() && view) {
            controller->clearSelect();
            const GridRow first = view->getRow(inserted.first());
            view->setFocusedRowIndex(first.isValid() ? first.rowIndex() : -1);
            for (const QModelIndex &index : inserted) {
                const GridRow row = view ? view->getRow(index) : GridRow();
                if (row.isValid())
                    view->selectRowRange(row.rowIndex(), row.rowIndex(), Orvane::Select);
            }
            QList<QModelIndex> current;
            for (const QPersistentModelIndex &source : std::as_const(sources)) {
                if (source.isValid())
                    current.append(source);
            }
            if (view)
                view->removeModelIndexes(current);
            m_moveResult = Moved;
        }
    }
    if (view)
        view->endUpdate();
    if (view) {
        OrvGridViewAccess::setKeepSelection(view.data(), false);
        // Reported after endUpdate(), when the view shows the rows again.
        if (m_moveResult == MoveFailed)
            view->raiseError(GridBase::tr_compatible("Rows could not be moved"),
                             GridBase::tr_compatible("The model refused to move a row; no row was moved."));
    }
}

// Performs the drop at the place found by the last check. Receivers of dragDrop may handle it
// themselves; otherwise an internal move goes to dropInternal() and other drops go to the model as
// mime data.
void GridCellDragObject::acceptEvent()
{
    QPointer<GridCellDragObject> self(this);
    QPointer<GridViewBase> view = m_view;
    QMimeData *data = mimeData();
    if (!view || !data || !view->modelController())
        return;
    bool internal = isInternal();
    const bool internalMove = view->options().dragDropMode() == QAbstractItemView::InternalMove;
    Qt::DropAction action = internal && internalMove ? Qt::MoveAction : defaultDropAction();
    // Under a row policy the drop counts from column 0. With cells selected, a drag within the
    // grid becomes a copy and is treated like one from outside, so no rows are moved.
    if (isRowPolicy(view)) {
        m_dropColumn = 0;
    } else if (internal) {
        action = Qt::CopyAction;
        internal = false;
    }
    // Set before the signal, so that endEvent() leaves the source rows alone even when a receiver
    // handles the drop.
    m_droppedHere = true;
    DragDropArgs args(data, m_dropRow, m_dropColumn, m_dropParent);
    args.setDefaultDropAction(action);
    Q_EMIT view->dragDrop(&args);
    if (!self || !view || mimeData() != data)
        return;
    if (args.isHandled()) {
        setDefaultDropAction(args.defaultDropAction());
        return;
    }
    if (internal) {
        data->setData(orvaneIndexListMimeType, m_indexListData);
        if (internalMove) {
            dropInternal(action);
        } else {
            view->beginUpdate();
            view->modelController()->dropMimeData(data, action, m_dropRow, m_dropColumn, m_dropParent);
            if (view)
                view->endUpdate();
        }
    } else {
        view->beginUpdate();
        view->modelController()->dropMimeData(data, action, m_dropRow, m_dropColumn, m_dropParent);
        if (view)
            view->endUpdate();
    }
    if (!self)
        return;
    // Asked again because the drop may have ended with the data gone.
    if (mimeData())
        mimeData()->removeFormat(orvaneIndexListMimeType);
    // The drop is complete; with the persistent indexes cleared, nothing is left to remove
    // afterwards.
    m_indexes.clear();
    m_persistent.clear();
    m_indexListData.clear();
    setDefaultDropAction(action);
}

// The arrows are hidden for drags from outside too; the signal and the removal of rows concern
// only a drag begun here.
void GridCellDragObject::endEvent()
{
    hideArrows();
    if (!m_started || !m_view)
        return;
    QPointer<GridCellDragObject> self(this);
    DragArgs args(nullptr);
    args.setDefaultDropAction(defaultDropAction());
    Q_EMIT m_view->endDragDrop(&args);
    if (!self || !m_view)
        return;
    // Only a target that accepted a move takes the rows away; a drop on this
    // grid has already placed them.
    if (!args.isHandled() && m_dragResult == Qt::MoveAction && !m_droppedHere) {
        const QList<QModelIndex> current = currentIndexes();
        if (!current.isEmpty())
            m_view->removeModelIndexes(current);
    }
    // Removing rows changes the model and can lead to this object's deletion, so its members are
    // cleared only if it survived.
    if (!self)
        return;
    m_indexes.clear();
    m_indexListData.clear();
}
