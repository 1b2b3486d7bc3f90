/*
 * Turns the drag of a column or band header into a change of the view. The check functions
 * translate the point under the mouse into target indexes, where -1 means not set, and place the
 * arrows to match, while moveEvent moves the preview and decides whether letting go would remove
 * the column. acceptEvent applies the stored indexes inside one beginUpdate/endUpdate pair, and
 * endEvent hides the indicators and, if removal is pending, the column. The banded variant adds
 * band and row targets; the card variant fixes the arrow direction and turns automatic scrolling
 * off.
 */
#include "gridcolumndragobject.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumndragindicators.h"
#include "gridfieldchooserprimitive.h"
#include "gridgrouppanelprimitive.h"
#include "gridheaderpanelprimitive.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QBitmap>
#include <QtGui/QPixmap>

namespace {

// Column and band headers share the header primitive class.
GridColumnPrimitive *headerPrimitive(GraphicPrimitive *primitive)
{
    // The id test is what makes the static cast below valid; a primitive with another id gives
    // null.
    if (!primitive)
        return nullptr;
    if (primitive->id() == GridHitInfo::ColumnHeader || primitive->id() == GridHitInfo::BandHeader)
        return static_cast<GridColumnPrimitive *>(primitive);
    return nullptr;
}

QRect globalRect(const GraphicPrimitive *primitive)
{
    // Without a control there are no global coordinates, so the result is an empty rectangle.
    // Callers notice it through isValid(), or because it contains no point.
    if (!primitive || !primitive->control())
        return QRect();
    return QRect(primitive->mapToGlobal(QPoint(0, 0)), primitive->size());
}

QCursor makeRemoveCursor()
{
    QPixmap pixmap(QStringLiteral(":/res/Grid/remove_cursor.png"));
    // If the image resource is not available, the standard forbidden cursor still tells the user
    // that the drop removes the column.
    if (pixmap.isNull())
        return QCursor(Qt::ForbiddenCursor);
    // Magenta pixels of the image become transparent. The hot spot is then set to the middle of
    // the picture.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

} // namespace

// ---------------------------------------------------------------------------
// GridTableDragColumnObject

GridTableDragColumnObject::GridTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                     GraphicPrimitive *header)
    : GridDragDropObject(header), m_view(column ? column->viewBase() : nullptr), m_column(column)
{
    // Without a view or grid, neither the preview nor the arrows are created; the code that uses
    // them therefore tests for null.
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    const QSize size = header ? header->size() : QSize(100, 20);
    m_pressOffset = point;
    if (header && header->width() > 0)
        m_pressOffset.setX(point.x() * size.width() / header->width());
    if (grid) {
        m_dragWidget = new DragColumnWidget(grid, column, size);
        m_dragWidget->hide();
        // The arrow of a kind is kept in slot kind - 1, which is where arrow() looks it up, so the
        // creation order has no effect on the lookup.
        static const int kinds[4] = {4, 3, 1, 2};
        for (int kind : kinds) {
            auto *arrow = new ColumnArrowWidget(grid, kind);
            arrow->hide();
            m_arrows[kind - 1] = arrow;
        }
    }
    m_removeCursor = makeRemoveCursor();
}

GridTableDragColumnObject::~GridTableDragColumnObject()
{
    // The highlight is cleared only if this drag set it, for the case that the object goes away
    // before endEvent has done so.
    if (GridFieldChooserPrimitive *chooser = m_chooserHighlighted && m_view ? orv_fieldChooser(m_view) : nullptr)
        chooser->setDropHighlight(false);
    // The grid is the parent of these windows and may have deleted them already. The pointers are
    // null in that case, and deleting null does nothing.
    delete m_dragWidget.data();
    for (QPointer<ColumnArrowWidget> &arrow : m_arrows)
        delete arrow.data();
}

DragColumnWidget *GridTableDragColumnObject::dragWidget() const
{
    return m_dragWidget;
}

ColumnArrowWidget *GridTableDragColumnObject::arrow(int kind) const
{
    // Kinds count from 1 while the array counts from 0. The result is null for a kind outside 1..4
    // and for an arrow that was not created or is already deleted.
    return kind >= 1 && kind <= 4 ? m_arrows[kind - 1].data() : nullptr;
}

void GridTableDragColumnObject::placeArrow(int kind, const QPoint &pos)
{
    // The arrow is moved before it is shown, so it does not appear for a moment at its previous
    // position.
    if (ColumnArrowWidget *a = arrow(kind)) {
        // Stays-on-top windows: shown, never raised.
        a->move(pos);
        a->show();
    }
}

void GridTableDragColumnObject::hideArrows()
{
    for (QPointer<ColumnArrowWidget> &a : m_arrows) {
        if (a)
            a->hide();
    }
}

QRect GridTableDragColumnObject::headerArea() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    // The global rectangle of the column headers, used to keep arrows within them. It is invalid
    // without a layout, and callers then skip the clamping.
    return layout ? globalRect(layout->columnsItem()) : QRect();
}

bool GridTableDragColumnObject::isChooserCardMode() const
{
    GridFieldChooserPrimitive *chooser = m_view ? orv_fieldChooser(m_view) : nullptr;
    return chooser && chooser->isCardMode();
}

bool GridTableDragColumnObject::isHorizontal() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    // A missing layout counts as horizontal, so callers need no case of their own for it.
    return !layout || layout->orientation() == Qt::Horizontal;
}

void GridTableDragColumnObject::showColumnArrows(GraphicPrimitive *primitive, int position)
{
    // The constructor creates all four arrows or none, so testing one of them is enough before the
    // others are used unchecked.
    if (!primitive || !arrow(1))
        return;
    QPoint p = primitive->mapToGlobal(QPoint(0, 0));
    const bool horizontal = isHorizontal();
    // The marker belongs at the leading edge of the header, or at its trailing edge when the drop
    // goes after it.
    if (position == NextColumnPosition) {
        if (horizontal)
            p.rx() += primitive->width();
        else
            p.ry() += primitive->height();
    }
    const QRect area = headerArea();
    if (horizontal) {
        // A partly scrolled header can reach outside the header area, so the marker is held at the
        // area's border. left + width is used because QRect::right() lies one pixel before the
        // actual edge.
        if (area.isValid())
            p.setX(qBound(area.left(), p.x(), area.left() + area.width()));
        // Centers the arrow on the edge. For a header at (100, 50) of size 80x20, a drop after it
        // gives p.x = 180; with 11-pixel arrows x is 180 - 5 - 1 = 174, the down arrow sits at y =
        // 39 and the up arrow at y = 70.
        const int x = p.x() - arrow(4)->width() / 2 - 1;
        placeArrow(4, QPoint(x, p.y() - arrow(4)->height()));
        placeArrow(3, QPoint(x, p.y() + primitive->height()));
        // The other pair may still be visible from an earlier target, because band row targets use
        // the side arrows.
        arrow(1)->hide();
        arrow(2)->hide();
    } else {
        if (area.isValid())
            p.setY(qBound(area.top(), p.y(), area.top() + area.height()));
        // The same calculation with the axes swapped: the side arrows frame the header from left
        // and right at the height of the edge.
        const int y = p.y() - arrow(2)->height() / 2 - 1;
        placeArrow(2, QPoint(p.x() - arrow(2)->width(), y));
        placeArrow(1, QPoint(p.x() + primitive->width(), y));
        arrow(3)->hide();
        arrow(4)->hide();
    }
}

void GridTableDragColumnObject::beginEvent()
{
    GridDragDropObject::beginEvent();
    if (m_dragWidget)
        m_dragWidget->show();
}

void GridTableDragColumnObject::moveEvent(const QPoint &pos)
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GraphicControl *ctrl = layout ? layout->control() : nullptr;
    bool overChooser = false;
    bool overGroupPanel = false;
    if (ctrl) {
        // The hit primitive is usually a small part of something larger, so its parents are walked
        // to learn whether the point lies in the field chooser or the group panel.
        for (GraphicPrimitive *p = ctrl->hitTest(pos); p; p = p->parentGP()) {
            overChooser = overChooser || p->id() == GridHitInfo::FieldChooser;
            overGroupPanel = overGroupPanel || p->id() == GridHitInfo::GroupPanel;
        }
    }
    if (GridFieldChooserPrimitive *chooser = m_view ? orv_fieldChooser(m_view) : nullptr) {
        chooser->setDropHighlight(overChooser);
        // Remembered so that endEvent and the destructor know whether a highlight is left to
        // clear.
        m_chooserHighlighted = overChooser;
    }
    const QPoint global = ctrl ? ctrl->mapToGlobal(pos) : pos;
    if (m_dragWidget) {
        // Subtracting the press offset keeps the point that was grabbed under the mouse. With a
        // press at (30, 8) and the mouse at (500, 200), the preview goes to (470, 192).
        m_dragWidget->move(global - m_pressOffset);
        m_dragWidget->update();
    }
    const bool insideView = layout && globalRect(layout).contains(global);
    if (!target()) {
        // Indexes left from the last accepted target must not survive here, since acceptEvent
        // reads nothing else to decide what to do.
        resetTarget();
        hideArrows();
        // A group tab dropped on the view outside the panel and the headers
        // ungroups its column: the drop with neither target index.
        auto *grouped = qobject_cast<GridColumn *>(m_column.data());
        const bool fromTab = source() && source()->id() == GridHitInfo::GroupColumnTab;
        // Setting the layout as target allows the drop while both indexes stay -1, which
        // applyColumnTarget reads as a request to ungroup.
        if (fromTab && insideView && !overGroupPanel && !overChooser && grouped && grouped->groupIndex() >= 0)
            setTarget(layout);
    }
    // Letting go removes the column outside the view, and also over the chooser unless the chooser
    // is in card mode. Inside the view but off the chooser it never does.
    const bool wouldRemove = !((overChooser && isChooserCardMode()) || (insideView && !overChooser));
    if (m_view && m_column && m_view->checkRemove(m_column) && wouldRemove) {
        // The cursor is changed only when the state flips, not on every mouse move. m_removing
        // also carries the decision to endEvent, which does the actual hiding.
        if (m_column->isVisible() && !m_removing) {
            setCursor(m_removeCursor);
            m_removing = true;
        }
    } else if (m_column && m_column->isVisible() && m_removing) {
        m_removing = false;
        setDefaultCursor();
    }
    autoScroll(global);
    GridDragDropObject::moveEvent(pos);
}

void GridTableDragColumnObject::autoScroll(const QPoint &globalPos)
{
    if (GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr)
        layout->checkAutoScroll(globalPos);
}

bool GridTableDragColumnObject::checkColumnTarget(const QPoint &point, GraphicPrimitive *header)
{
    // Each check starts with no target, so an early false leaves no index of an earlier position
    // behind.
    resetTarget();
    GridColumnPrimitive *primitive = headerPrimitive(header);
    if (primitive) {
        auto *dragged = qobject_cast<GridColumn *>(m_column.data());
        auto *target = qobject_cast<GridColumn *>(primitive->column());
        // A column cannot be dropped on itself or moved between differently fixed areas by
        // dragging.
        if (!dragged || !target || dragged == target || dragged->fixedPosition() != target->fixedPosition())
            return false;
        const int position = primitive->dropPosition(point, false);
        if (position != PreviousColumnPosition && position != NextColumnPosition)
            return false;
        // Index of the gap, counted while the dragged column is still in its old place. Taking it
        // out shifts later columns down by one: dragging index 0 to the right side of index 2
        // gives 3, then 2. Dragging index 3 to the left side of index 1 stays at 1.
        int index = target->visualIndex() + (position == NextColumnPosition ? 1 : 0);
        if (dragged->visualIndex() < target->visualIndex())
            --index;
        // The column would land where it already is. If the visibility differs the drop still
        // counts, because accepting it can show a hidden column at the same index.
        if (index == dragged->visualIndex() && dragged->isVisible() == target->isVisible())
            return false;
        m_targetVisualIndex = index;
        showColumnArrows(primitive, position);
        return true;
    }
    // Only a table view's header panel asks without a header (it has no columns).
    if (!header && qobject_cast<GridTableView *>(m_view.data()) && !qobject_cast<GridBandedTableView *>(m_view.data())) {
        // With no columns to compare against, the first position is the only one, and the arrows
        // mark the far edge of the header area.
        m_targetVisualIndex = 0;
        if (auto *table = m_view->layout())
            showColumnArrows(table->columnsItem(), NextColumnPosition);
        return true;
    }
    return false;
}

bool GridTableDragColumnObject::checkGroupTarget(const QPoint &point, GraphicPrimitive *groupPanel, GridColumn *column)
{
    resetTarget();
    // As with headers, the id is checked before the static cast; another primitive is refused as a
    // group target.
    auto *panel = groupPanel && groupPanel->id() == GridHitInfo::GroupPanel
        ? static_cast<GridGroupPanelPrimitive *>(groupPanel)
        : nullptr;
    if (!panel || !m_view || !column)
        return false;
    m_targetGroupIndex = 0;
    // Walks the tabs with the panel's layout in mind: the first starts at 5 and gaps are 5 wide.
    // With tabs of 80 and 60 pixels, spanning 5..85 and 90..150, a point at x = 30 gives index 0,
    // x = 60 is past the first middle at 45 and gives 1, and x = 130 is past the second middle at
    // 120 and gives 2.
    int x = 5;
    for (int i = 0; i < m_view->groupColumnCount(); ++i) {
        GridTabColumnPrimitive *tab = panel->tabForColumn(m_view->groupColumnByIndex(i));
        if (!tab)
            continue;
        if (point.x() >= x - 5)
            m_targetGroupIndex = i;
        if (x + tab->width() / 2 < point.x())
            m_targetGroupIndex = i + 1;
        x += tab->width() + 5;
    }
    const int own = column->groupIndex();
    // The gaps on both sides of the column's own tab mean no move. For a column at group index 1,
    // these are the targets 1 and 2.
    if (own >= 0 && (m_targetGroupIndex == own || m_targetGroupIndex == own + 1)) {
        m_targetGroupIndex = -1;
        return false;
    }
    // There may be no tab at the target index, as when the drop goes after the last one; the
    // position is then taken from the tab before it or from the panel itself.
    GridTabColumnPrimitive *at = panel->tabForColumn(m_view->groupColumnByIndex(m_targetGroupIndex));
    GraphicPrimitive *heightOf = panel;
    QPoint p;
    if (at) {
        p = at->mapToGlobal(QPoint(-1, 0));
        // Moves the marker from one to three pixels left of the tab, the middle of the 5-pixel
        // gap. The first tab has no neighbor on its left and keeps the single pixel.
        if (m_targetGroupIndex != 0)
            p.rx() -= 2;
        // The up arrow goes below whatever the position was taken from, so the height must come
        // from the same primitive.
        heightOf = at;
    } else if (m_targetGroupIndex > 0) {
        GridTabColumnPrimitive *before = panel->tabForColumn(m_view->groupColumnByIndex(m_targetGroupIndex - 1));
        if (before) {
            // Marks the right edge of the last tab, because no tab follows whose left edge could
            // be used.
            p = before->mapToGlobal(QPoint(before->width() - 1, 0));
            heightOf = before;
        } else {
            p = panel->mapToGlobal(QPoint(5, 0));
        }
    } else {
        // No tab to refer to: the marker goes where a first tab would start.
        p = panel->mapToGlobal(QPoint(5, 0));
    }
    if (arrow(4)) {
        const int ax = p.x() - arrow(4)->width() / 2 + 1;
        placeArrow(4, QPoint(ax, p.y() - arrow(4)->height()));
        placeArrow(3, QPoint(ax, p.y() + heightOf->height()));
        arrow(1)->hide();
        arrow(2)->hide();
    }
    return true;
}

bool GridTableDragColumnObject::checkFieldChooserTarget(const QPoint &point, GraphicPrimitive *chooserPanel,
                                                        GridColumn *column)
{
    resetTarget();
    auto *panel = chooserPanel ? dynamic_cast<GridFieldChooserPanel *>(chooserPanel) : nullptr;
    if (!panel || !column)
        return false;
    for (GridTabColumnPrimitiveBase *item : panel->items()) {
        GridColumnBase *itemColumn = item->column();
        // Only the vertical position decides which item is hit. Hidden items and items without a
        // column are passed over.
        if (!item->visibility() || !itemColumn || point.y() < item->top() || point.y() > item->bottom())
            continue;
        const bool upper = point.y() < item->top() + item->height() / 2;
        const int position = upper ? PreviousColumnPosition : NextColumnPosition;
        // The upper half of an item means before it, the lower half after it. Over an item with
        // visual index 4 this gives 4 or 5, and dragging a column from index 1 lowers it below to
        // 3 or 4, since its own removal shifts the item down.
        m_targetVisualIndex = itemColumn->visualIndex() + (upper ? 0 : 1);
        showColumnArrows(item, position);
        if (column->visualIndex() < itemColumn->visualIndex())
            --m_targetVisualIndex;
        return true;
    }
    return false;
}

void GridTableDragColumnObject::resetTarget()
{
    // -1 marks an index as unset; 0 is a valid first position.
    m_targetGroupIndex = -1;
    m_targetVisualIndex = -1;
}

GridColumnBase *GridTableDragColumnObject::lastColumn() const
{
    return m_view ? m_view->getLastColumn() : nullptr;
}

void GridTableDragColumnObject::applyColumnTarget(GridColumnBase *column)
{
    // The setters below emit signals whose receivers can delete the column, so the guard is tested
    // before the column is used again.
    QPointer<GridColumnBase> guard(column);
    // A visual index takes precedence over a group index. In the chooser's card mode a drop only
    // changes the order, so the column is not made visible there.
    if (m_targetVisualIndex >= 0) {
        column->setVisualIndex(m_targetVisualIndex);
        if (guard && !isChooserCardMode())
            guard->setVisible(true);
        return;
    }
    auto *data = qobject_cast<GridColumn *>(column);
    if (m_targetGroupIndex >= 0 && data) {
        // Both the view's option and the column's own setting must agree before grouping hides the
        // column.
        if (m_view && m_view->options().isColumnHidingOnGroupingEnabled() && data->isHidingOnGroupingEnabled())
            data->setVisible(false);
        if (!guard)
            return;
        const int current = data->groupIndex();
        // The target was counted with the column still in the group list. Moving it from group
        // index 0 to the gap at 2 therefore ends at 1, while moving it from 2 to 0, or adding a
        // column that is not grouped, uses the target as it is.
        data->setGroupIndex(current >= 0 && current < m_targetGroupIndex ? m_targetGroupIndex - 1 : m_targetGroupIndex);
        return;
    }
    // Neither index is set: a grouped column is ungrouped, and any other is just shown.
    if (data && data->groupIndex() >= 0)
        data->setGroupIndex(-1);
    else
        column->setVisible(true);
}

void GridTableDragColumnObject::acceptEvent()
{
    // Receivers of the column signals may delete the column, the view or the grid.
    QPointer<GridTableDragColumnObject> self(this);
    // The guarded local copy is what remains to be tested after the column has been changed.
    QPointer<GridViewBase> view = m_view;
    if (!view || !m_column)
        return;
    // Position, visibility and grouping may all change in one drop; the pair groups them into one
    // update. endUpdate has to match this call unless the view has been deleted in between.
    view->beginUpdate();
    applyColumnTarget(m_column);
    if (view)
        view->endUpdate();
    Q_UNUSED(self);
}

void GridTableDragColumnObject::endEvent()
{
    GridDragDropObject::endEvent();
    hideArrows();
    if (m_dragWidget)
        m_dragWidget->hide();
    if (GridFieldChooserPrimitive *chooser = m_chooserHighlighted && m_view ? orv_fieldChooser(m_view) : nullptr) {
        // Cleared here so that the destructor does not reset the highlight again.
        m_chooserHighlighted = false;
        chooser->setDropHighlight(false);
    }
    // This is where a pending removal takes effect: the column is hidden, not deleted. The flag is
    // cleared first, and nothing touches the column afterwards, since receivers of the change may
    // delete it.
    if (m_removing && m_column) {
        m_removing = false;
        m_column->setVisible(false);
    }
}

// ---------------------------------------------------------------------------
// GridBandedTableDragColumnObject

GridBandedTableDragColumnObject::GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                                 GraphicPrimitive *header)
    : GridTableDragColumnObject(point, column, header)
{
}

GridBandedTableDragColumnObject::~GridBandedTableDragColumnObject() = default;

void GridBandedTableDragColumnObject::resetTarget()
{
    // The banded targets are cleared together with the inherited ones; a leftover row or band
    // index would otherwise be applied along with a new column position.
    GridTableDragColumnObject::resetTarget();
    m_targetBandIndex = -1;
    m_targetRowIndex = -1;
    m_newColumnRow = -1;
    m_bandPosition = UndefinedPosition;
}

GridColumnBase *GridBandedTableDragColumnObject::lastColumn() const
{
    auto *banded = qobject_cast<GridBandedTableView *>(view());
    // When a band is dragged, the last item is the last visible root band, found by searching from
    // the end. If none is visible, or a column is dragged, the base answer is used.
    if (banded && qobject_cast<GridTableBand *>(column())) {
        const QList<GridTableBand *> roots = banded->rootBands();
        for (int i = int(roots.size()) - 1; i >= 0; --i) {
            if (banded->isColumnVisible(roots.at(i)))
                return roots.at(i);
        }
    }
    return GridTableDragColumnObject::lastColumn();
}

void GridBandedTableDragColumnObject::showBandArrows(GraphicPrimitive *primitive, int position)
{
    if (!primitive || !arrow(1))
        return;
    GridColumnPrimitive *header = headerPrimitive(primitive);
    GridColumnBase *item = header ? header->column() : nullptr;
    GridTableBand *holder = nullptr;
    // Finds the band whose width the new row will span. Below a band that is the band itself,
    // above it its parent, and for a column the band holding it.
    if (auto *band = qobject_cast<GridTableBand *>(item))
        holder = position == NextRowPosition ? band : band->parentBand();
    else if (item)
        holder = GridTableBand::getParentBand(item);
    // Without a holding band or its header, the row spans the whole header area.
    QRect line = headerArea();
    if (holder && holder->columnPrimitive())
        line = globalRect(holder->columnPrimitive());
    const QPoint origin = primitive->mapToGlobal(QPoint(0, 0));
    const QRect area = headerArea();
    if (isHorizontal()) {
        // Marks a row boundary with arrows at both ends. For a holder at x = 100, 200 wide, and a
        // header at y = 30, 20 high, a drop below gives y = 50: with 11-pixel arrows they sit at y
        // = 44, the left one at x = 89 and the right one at x = 300.
        const int y = origin.y() + (position == NextRowPosition ? primitive->height() : 0);
        int left = line.left();
        int right = line.left() + line.width();
        if (area.isValid()) {
            // The holding band may be wider than the visible header area, so both ends are pulled
            // back to its borders.
            left = qBound(area.left(), left, area.left() + area.width());
            right = qBound(area.left(), right, area.left() + area.width());
        }
        const int ay = y - arrow(2)->height() / 2 - 1;
        placeArrow(2, QPoint(left - arrow(2)->width(), ay));
        placeArrow(1, QPoint(right, ay));
        arrow(3)->hide();
        arrow(4)->hide();
    } else {
        // In a vertical layout rows run along x, so the boundary is a vertical line with arrows
        // above and below it.
        const int x = origin.x() + (position == NextRowPosition ? primitive->width() : 0);
        const int ax = x - arrow(4)->width() / 2 - 1;
        placeArrow(4, QPoint(ax, line.top() - arrow(4)->height()));
        placeArrow(3, QPoint(ax, line.top() + line.height()));
        arrow(1)->hide();
        arrow(2)->hide();
    }
}

bool GridBandedTableDragColumnObject::checkColumnTarget(const QPoint &point, GraphicPrimitive *header)
{
    resetTarget();
    if (!header) {
        // No header under the mouse: the item goes to the first position, with no band or row
        // target set.
        m_targetVisualIndex = 0;
        if (GridViewPrimitiveBase *layout = view() ? view()->layout() : nullptr)
            showColumnArrows(layout->columnsItem(), NextColumnPosition);
        return true;
    }
    if (qobject_cast<GridTableBand *>(column()))
        return checkBandDrag(point, header);
    if (qobject_cast<GridBandedTableColumn *>(column()))
        return checkColumnDrag(point, header);
    return false;
}

bool GridBandedTableDragColumnObject::checkBandDrag(const QPoint &point, GraphicPrimitive *header)
{
    auto *dragged = qobject_cast<GridTableBand *>(column());
    auto *banded = qobject_cast<GridBandedTableView *>(view());
    GridColumnPrimitive *primitive = headerPrimitive(header);
    if (!dragged || !banded || !primitive || !primitive->column())
        return false;
    // The option is passed on to dropPosition, whose answer selects between a sideways move and a
    // new band row below.
    const int p = primitive->dropPosition(point, banded->bandedOptions().changeNestedBandOnMoving());
    GridColumnBase *item = primitive->column();
    if (auto *overColumn = qobject_cast<GridBandedTableColumn *>(item)) {
        // Over a column, a band can only go directly above it, within the same fixed area.
        if (p != PreviousRowPosition || overColumn->fixedPosition() != dragged->fixedPosition())
            return false;
        m_targetBandIndex = overColumn->bandIndex();
        m_bandPosition = PreviousRowPosition;
        showBandArrows(primitive, p);
        return true;
    }
    auto *band = qobject_cast<GridTableBand *>(item);
    if (!band || band->fixedPosition() != dragged->fixedPosition() || band == dragged)
        return false;
    // A sideways drop makes the dragged band a sibling, so the target is the parent index from
    // bandIndex(). The row case further down uses index(), the band under the mouse itself.
    if (p == PreviousColumnPosition || p == NextColumnPosition) {
        if (band->bandIndex() == dragged->bandIndex()) {
            // Under the same parent, the dragged band's own removal shifts later siblings, as for
            // columns: moving index 0 to the right of index 2 gives 3, then 2.
            int index = band->visualIndex() + (p == NextColumnPosition ? 1 : 0);
            if (dragged->visualIndex() < band->visualIndex())
                --index;
            if (index == dragged->visualIndex() && dragged->isVisible() == band->isVisible())
                return false;
            m_targetVisualIndex = index;
            // Setting the current parent again keeps acceptEvent from changing it, since it
            // compares the two indexes first.
            m_targetBandIndex = dragged->bandIndex();
        } else {
            m_targetBandIndex = band->bandIndex();
            // Under another parent nothing shifts, because the dragged band does not yet count
            // among those siblings. Dropping it after the sibling at index 1 gives 2.
            m_targetVisualIndex = band->visualIndex() + (p == NextColumnPosition ? 1 : 0);
        }
        showColumnArrows(primitive, p);
        return true;
    }
    if (p == PreviousRowPosition || p == NextRowPosition) {
        // A band cannot become a row of its own descendant.
        if (band->isDescendant(dragged))
            return false;
        m_targetBandIndex = band->index();
        m_bandPosition = ColumnMovePosition(p);
        showBandArrows(primitive, p);
        return true;
    }
    return false;
}

bool GridBandedTableDragColumnObject::checkColumnDrag(const QPoint &point, GraphicPrimitive *header)
{
    auto *dragged = qobject_cast<GridBandedTableColumn *>(column());
    auto *banded = qobject_cast<GridBandedTableView *>(view());
    GridColumnPrimitive *primitive = headerPrimitive(header);
    if (!dragged || !banded || !primitive || !primitive->column())
        return false;
    const int p = primitive->dropPosition(point, banded->bandedOptions().changeColumnRowOnMoving());
    GridColumnBase *item = primitive->column();
    if (auto *band = qobject_cast<GridTableBand *>(item)) {
        // Only a bottom band takes columns, and only through its lower edge.
        if (band->fixedPosition() != dragged->fixedPosition() || !band->isBottomBand() || p != NextRowPosition)
            return false;
        // The column becomes a new first row of that band.
        m_newColumnRow = 0;
        m_targetBandIndex = band->index();
        showBandArrows(primitive, p);
        return true;
    }
    auto *target = qobject_cast<GridBandedTableColumn *>(item);
    if (!target || target->fixedPosition() != dragged->fixedPosition())
        return false;
    const bool otherBand = target->bandIndex() != dragged->bandIndex();
    // Stored before the drop position is known, which is why the refusals below call resetTarget()
    // again.
    if (otherBand)
        m_targetBandIndex = target->bandIndex();
    if (p == PreviousColumnPosition || p == NextColumnPosition) {
        // Sideways, a column cannot be its own target. The row cases below do accept it, so a
        // column can be split off into a new row next to its present one.
        if (target == dragged) {
            resetTarget();
            return false;
        }
        int index = target->visualIndex() + (p == NextColumnPosition ? 1 : 0);
        const bool otherRow = target->rowIndex() != dragged->rowIndex();
        // The row is set only if it changes; acceptEvent takes -1 as keeping the present row.
        if (otherRow)
            m_targetRowIndex = target->rowIndex();
        // The shift by one applies only within the same band. In another band the dragged column
        // is not yet counted, so dropping it after index 2 stays at 3.
        if (!otherBand) {
            if (dragged->visualIndex() < target->visualIndex())
                --index;
            // The same index in another row is a real move, so the drop is refused only when the
            // row matches as well.
            if (!otherRow && index == dragged->visualIndex() && dragged->isVisible() == target->isVisible()) {
                resetTarget();
                return false;
            }
        }
        m_targetVisualIndex = index;
        showColumnArrows(primitive, p);
        return true;
    }
    if (p == PreviousRowPosition) {
        // The new row takes the number of the target's row when dropped above, or the next one
        // when dropped below: for a target in row 1 that is 1 or 2.
        m_newColumnRow = target->rowIndex();
        showBandArrows(primitive, p);
        return true;
    }
    if (p == NextRowPosition) {
        m_newColumnRow = target->rowIndex() + 1;
        showBandArrows(primitive, p);
        return true;
    }
    resetTarget();
    return false;
}

void GridBandedTableDragColumnObject::acceptEvent()
{
    QPointer<GridBandedTableView> banded = qobject_cast<GridBandedTableView *>(view());
    // Every setter below can run code that deletes the column, the band or the view, so both
    // pointers are guarded and tested again between the steps.
    QPointer<GridColumnBase> item = column();
    if (!banded || !item)
        return;
    banded->beginUpdate();
    if (auto *data = qobject_cast<GridBandedTableColumn *>(item.data())) {
        data->setVisible(true);
        // The band comes first because the row and visual indexes were read from the target band
        // and mean nothing in the old one.
        if (item && m_targetBandIndex >= 0)
            data->setBandIndex(m_targetBandIndex);
        // A new row and an existing target row exclude each other: checkColumnDrag sets one only
        // for row drops and the other only for sideways drops.
        if (item && banded && m_newColumnRow >= 0)
            banded->createColumnRow(m_newColumnRow, data);
        if (item && m_targetRowIndex >= 0)
            data->setRowIndex(m_targetRowIndex);
        // The position comes last, once the column is in its final band and row. The inherited
        // code also handles a drop on the group panel.
        if (item && (m_targetVisualIndex >= 0 || m_targetGroupIndex >= 0))
            applyColumnTarget(data);
    } else if (auto *band = qobject_cast<GridTableBand *>(item.data())) {
        band->setVisible(true);
        // A drop above or below a header creates a band row. Otherwise the band moves sideways,
        // first to its parent and then to its place among the siblings.
        if (item && banded && (m_bandPosition == PreviousRowPosition || m_bandPosition == NextRowPosition)) {
            banded->createBandRow(band, m_targetBandIndex, m_bandPosition);
        } else if (item) {
            // Unlike for columns, -1 is applied here too: a drop with no header under the mouse
            // leaves the band index unset, and that value is passed on.
            if (band->bandIndex() != m_targetBandIndex)
                band->setBandIndex(m_targetBandIndex);
            if (item && m_targetVisualIndex >= 0)
                band->setVisualIndex(m_targetVisualIndex);
        }
    }
    if (banded)
        banded->endUpdate();
}

// ---------------------------------------------------------------------------
// GridCardColumnDragObject

GridCardColumnDragObject::GridCardColumnDragObject(const QPoint &point, GridColumnBase *column,
                                                   GraphicPrimitive *header)
    : GridTableDragColumnObject(point, column, header)
{
}

GridCardColumnDragObject::~GridCardColumnDragObject() = default;

bool GridCardColumnDragObject::isHorizontal() const
{
    // Fixed to the vertical case whatever the layout reports, so drop positions are marked by the
    // left and right arrows.
    return false;
}

// Deliberately empty: moveEvent still calls it, but a card drag does not scroll the view.
void GridCardColumnDragObject::autoScroll(const QPoint &)
{
}
