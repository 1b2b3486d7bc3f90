/*
 * Draws and drives the small buttons of a table view's header and rows: one that opens a popup for
 * customizing columns or bands, one that flips the default pinned position, a selection indicator,
 * and a column's filter button. The customization button creates a pin button and a selection
 * button as its children; updateLayout sets their visibility and rectangles, and paintEvent reads
 * both to keep its glyph clear of them. Selection and pinned position are not stored here but
 * asked of the model controller at paint time, so a click changes the controller or view and then
 * requests a repaint.
 */
#include "gridcolumnbuttons.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridbase.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "gridcolumn.h"
#include "gridcolumnsquickcustomization.h"
#include "gridmodelcontroller.h"
#include "gridpopupgeometry.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "paintinghelpers.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace {

// Falls back to left-to-right while the primitive has no control to ask.
Qt::LayoutDirection directionOf(const GraphicPrimitive *primitive)
{
    return primitive->control() ? primitive->control()->layoutDirection() : Qt::LeftToRight;
}


// Answers a hit on a filter button with row -1 and the column's index, where a missing column or a
// negative index becomes 0. The unchecked cast relies on this function being registered for the
// ColumnFilterButton id, which the button's constructor gives itself.
void resolveFilterButtonHit(GraphicPrimitive *primitive, int *row, int *column)
{
    GridColumn *c = static_cast<GridTableColumnFilterButton *>(primitive)->column();
    *row = -1;
    *column = c ? qMax(0, c->index()) : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// GridColumnQuickButtonPrimitive

GridColumnQuickButtonPrimitive::GridColumnQuickButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view,
                                                               bool bands)
    : GraphicPrimitive(parent), m_view(view), m_bands(bands),
      m_frozenPlace(new GridTableColumnFrozenPlaceButtonPrimitive(view, this)),
      m_quickSelect(new GridTableQuickSelectButtonPrimitive(view, this, nullptr))
{
    // The column button uses provider 0 and the band button provider 1, so the band button needs
    // at least two providers. With too few, or without a grid, m_popup stays null and showPopup
    // returns at once.
    const int providerIndex = bands ? 1 : 0;
    if (view && view->grid() && view->fieldChooserProviders().size() > providerIndex)
        m_popup = new GridColumnsQuickCustomization(view->fieldChooserProviders().at(providerIndex), view->grid());
}

GridColumnQuickButtonPrimitive::~GridColumnQuickButtonPrimitive()
{
    // The popup is not a child primitive, so it is deleted explicitly; a null pointer is harmless
    // here.
    delete m_popup.data();
}

void GridColumnQuickButtonPrimitive::setMaxDropDownCount(int count)
{
    m_maxDropDownCount = count;
    if (m_popup)
        m_popup->bar()->setMaxViewItemCount(count);
}

void GridColumnQuickButtonPrimitive::showPopup(const QPoint &globalPos)
{
    if (!m_popup || !m_view)
        return;
    m_popup->setFont(m_view->options().columnFont());
    m_popup->updateContents();
    // Taken after the font and contents are refreshed, so the hint matches what will be shown.
    // Each dimension uses the larger of hint and current size: a 200x300 hint and a 240x100 popup
    // are fitted as 240x300.
    const QSize size = m_popup->sizeHint().expandedTo(m_popup->size());
    const QRect available = orv_popupAvailableGeometry(globalPos, m_view->grid());
    m_popup->move(orv_fitPopupPosition(globalPos, size, available));
    m_popup->show();
    // Repaints the button, because paintEvent draws it sunken while the popup is visible.
    update();
}

bool GridColumnQuickButtonPrimitive::isActive() const
{
    // Bands and columns have separate options objects; a view that lacks the matching one counts
    // as inactive.
    if (m_bands) {
        GridBandedTableViewOptions *banded = m_view ? GridBandedTableViewOptions::get(m_view) : nullptr;
        return banded && banded->bandsQuickCustomization();
    }
    GridTableViewOptions *options = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    return options && options->columnsQuickCustomization();
}

bool GridColumnQuickButtonPrimitive::isMenuAvailable() const
{
    if (!isActive())
        return false;
    // isActive has already shown that the view and its matching options object exist, so the
    // results of get are used below without null checks.
    if (m_bands)
        return GridBandedTableViewOptions::get(m_view)->bandsQuickMenuVisible();
    return GridTableViewOptions::get(m_view)->columnsQuickMenuVisible();
}

// Each part in use adds one margin plus its zoomed width, and a closing margin follows at the end.
// With margin 4, zoom 1 and no DPI scaling, the 20 wide pin button and the 15 wide glyph give
// 4+20+4+15+4 = 47.
QSize GridColumnQuickButtonPrimitive::sizeHintForRow(const GridRow &row) const
{
    if (!m_view || !m_view->grid() || !m_view->layout())
        return QSize(0, 0);
    GridViewOptions &options = m_view->options();
    GridTableViewOptions *table = GridTableViewOptions::get(m_view);
    const double z = options.zoomFactor();
    QWidget *grid = m_view->grid();
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    // The sample text only serves to get a caption's height in the column font; its width is
    // discarded on the next line.
    QSize size = orv_captionSizeHint(grid, nullptr, options.columnFont(), z, QStringLiteral("Ag"), nullptr);
    size.setWidth(0);
    if (table) {
        // An invalid row, which is what sizeHint passes, and data rows reserve room for the pin
        // button; other row types do not.
        if ((!row.isValid() || row.type() == GridRow::DataRow)
            && (table->isRowFrozenButtonVisible() || table->frozenPlaceQuickSelection()))
            size.rwidth() += m + orv_roundAway(m_frozenPlace->sizeHint().width() * z);
        if (table->rowsQuickSelection())
            size.rwidth() += m + orv_roundAway(m_quickSelect->sizeHint().width() * z);
        if (table->columnsQuickCustomization())
            size.rwidth() += m + orv_roundAway(orv_DPIScaled(15, grid) * z);
    }
    // With no part in use the width stays 0, and the height is dropped as well unless the layout
    // is horizontal, where the caption height is still wanted.
    if (size.width() > 0)
        size.rwidth() += m;
    else if (m_view->layout()->orientation() != Qt::Horizontal)
        size.setHeight(0);
    return size;
}

QSize GridColumnQuickButtonPrimitive::sizeHint() const
{
    return sizeHintForRow(GridRow());
}

void GridColumnQuickButtonPrimitive::updateLayout()
{
    GridTableViewOptions *table = m_view ? GridTableViewOptions::get(m_view) : nullptr;
    if (!table || !m_view->grid())
        return;
    // The band variant hides both children, so its whole area is left to the glyph. The selection
    // button also needs multiple selection to be on.
    m_frozenPlace->setVisibility(!m_bands && table->frozenPlaceQuickSelection());
    m_quickSelect->setVisibility(!m_bands && table->rowsQuickSelection() && m_view->options().isMultiSelect());
    QWidget *grid = m_view->grid();
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    // Space not yet taken by a child. Each placed child moves the left edge on by its width plus a
    // margin: with margin 4 in a left-to-right layout, a 20 wide first child starts at 4 and the
    // next one at 28.
    QRect free = QRect(QPoint(0, 0), size()).adjusted(m, m, -m, -m);
    const double z = m_view->options().zoomFactor();
    for (GraphicPrimitive *child : {static_cast<GraphicPrimitive *>(m_frozenPlace),
                                    static_cast<GraphicPrimitive *>(m_quickSelect)}) {
        if (!child->visibility())
            continue;
        const QSize hint = child->sizeHint() * z;
        child->setRect(QStyle::alignedRect(directionOf(this), Qt::AlignLeft | Qt::AlignVCenter, hint, free));
        free.setLeft(free.left() + m + child->width());
    }
}

void GridColumnQuickButtonPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->grid())
        return;
    QWidget *grid = m_view->grid();
    QStyleOptionHeader option;
    option.initFrom(grid);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.orientation = Qt::Horizontal;
    option.section = -1;
    option.rect = QRect(0, 0, width(), height());
    if (isActive() && isMouseOver())
        option.state |= QStyle::State_MouseOver;
    // The pressed look follows the popup's visibility rather than the mouse button, so it lasts as
    // long as the popup is open.
    if (isActive() && m_popup && m_popup->isVisible())
        option.state |= QStyle::State_Sunken;
    orv_setNoAnimation(grid, true);
    grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
    // The header section is already drawn by now, so without a menu the button still looks like an
    // empty header; only the glyph is left out.
    if (!isMenuAvailable())
        return;
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    // Repeats the advance made in updateLayout, one margin plus the width per visible child, so
    // the right-aligned glyph is placed in the space that remains.
    QRect inner = boundedRect().adjusted(m, 0, -m, 0);
    for (GraphicPrimitive *child : childrenGP()) {
        if (child->visibility())
            inner.setLeft(inner.left() + m + child->width());
    }
    const double z = m_view->options().zoomFactor();
    // Nine tenths of the 15 units that sizeHintForRow reserves: 13.5 before rounding at zoom 1
    // without DPI scaling.
    const int side = orv_roundAway(orv_DPIScaled(15, grid) * 0.9 * z);
    const QRect glyph = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, QSize(side, side), inner);
    orv_getIcon(GridThemeManager::QuickButtonIcon, glyph.size(), m_view->grid())
        .paint(&painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

QPoint GridColumnQuickButtonPrimitive::fitPopupPosition(const QPoint &pos, const QSize &size, const QRect &available)
{
    return orv_fitPopupPosition(pos, size, available);
}

void GridColumnQuickButtonPrimitive::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    if (isMenuAvailable()) {
        // The popup opens on the press, not the release, with its top left corner requested at the
        // button's bottom left; showPopup then fits it to the available area.
        showPopup(mapToGlobal(QPoint(0, height())));
        e->accept();
    }
    update();
}

void GridColumnQuickButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *)
{
    update();
}

void GridColumnQuickButtonPrimitive::mouseOverEvent(const QPoint &)
{
    update();
}

void GridColumnQuickButtonPrimitive::mouseOutEvent()
{
    update();
}

void GridColumnQuickButtonPrimitive::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    // Leaves the event unaccepted when there is no menu to describe.
    if (!isMenuAvailable())
        return;
    QString text;
    // A text set in the options wins; an empty one is replaced by the default wording.
    if (m_bands) {
        text = GridBandedTableViewOptions::get(m_view)->bandsQuickCustomizationToolTip();
        if (text.isEmpty())
            text = GridBase::tr_compatible("Bands quick customization...");
    } else {
        GridTableViewOptions *table = GridTableViewOptions::get(m_view);
        text = table ? table->columnsQuickCustomizationToolTip() : QString();
        if (text.isEmpty())
            text = GridBase::tr_compatible("Columns quick customization...");
    }
    QToolTip::showText(e->globalPos(), text, control(), QRect(), -1);
    e->accept();
}

// ---------------------------------------------------------------------------
// GridTableColumnFrozenPlaceButtonPrimitive

GridTableColumnFrozenPlaceButtonPrimitive::GridTableColumnFrozenPlaceButtonPrimitive(GridViewBase *view,
                                                                                     GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_view(view)
{
}

QSize GridTableColumnFrozenPlaceButtonPrimitive::sizeHint() const
{
    return orv_DPIScaled(QSize(20, 20), control());
}

void GridTableColumnFrozenPlaceButtonPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view)
        return;
    const QRect b = boundedRect();
    const bool hovered = isMouseOver();
    // The pressed fill needs the mouse to be over the button as well, so it disappears when the
    // pointer is dragged off, just as a release there has no effect.
    if (hovered && isLeftButtonPressed())
        painter.fillRect(b, Qt::lightGray);
    const int s = orv_getPixelMetric(0xF000000A, m_view->grid());
    const QRect r = orv_fittedAlignedRect(directionOf(this), Qt::AlignCenter, QSize(s, s), b);
    // Position value 1 selects the top icon and any other value, or a missing controller, the
    // bottom one. mouseReleaseEvent tests the same value when it toggles, so the two must stay in
    // step.
    const bool top = m_view->modelController() && int(m_view->modelController()->defaultPinnedPosition()) == 1;
    orv_getIcon(top ? GridThemeManager::FrozenPlaceTopIcon : GridThemeManager::FrozenPlaceBottomIcon, r.size(),
                m_view->grid())
        .paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (hovered && control()) {
        painter.setPen(control()->palette().color(QPalette::Mid));
        orv_drawRect(&painter, b);
    }
}

void GridTableColumnFrozenPlaceButtonPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{
    update();
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    // Acts only if the left button is released over the primitive, so dragging off cancels the
    // click. Position value 1 changes to AtEnd and any other to AtBeginning.
    if (m_view && m_view->modelController() && e->button() == Qt::LeftButton && isMouseOver()) {
        GridModelController *controller = m_view->modelController();
        controller->setDefaultPinnedPosition(int(controller->defaultPinnedPosition()) == 1 ? Orvane::AtEnd
                                                                                          : Orvane::AtBeginning);
    }
    // Repaints the whole parent, which also clears the pressed look after a cancelled click.
    if (parentGP())
        parentGP()->update();
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseOverEvent(const QPoint &)
{
    update();
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseOutEvent()
{
    update();
}

// ---------------------------------------------------------------------------
// GridTableQuickSelectButtonPrimitive

GridTableQuickSelectButtonPrimitive::GridTableQuickSelectButtonPrimitive(GridViewBase *view,
                                                                         GraphicPrimitive *parent,
                                                                         GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_view(view), m_item(item)
{
}

// With a layout item this is the state of that one row, and rows other than data rows are never
// checked. Without an item, as in the customization button, it tells whether everything is
// selected.
bool GridTableQuickSelectButtonPrimitive::isChecked() const
{
    if (!m_view || !m_view->modelController())
        return false;
    if (m_item) {
        const GridRow row = m_item->row();
        return row.isValid() && row.type() == GridRow::DataRow && m_view->modelController()->isRowSelected(row);
    }
    return m_view->modelController()->isAllSelected();
}

QSize GridTableQuickSelectButtonPrimitive::sizeHint() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return QSize(16, 16);
    // Multiple selection shows a check box and single selection a radio button, each with its own
    // measured size; paintEvent makes the same choice.
    return m_view->options().isMultiSelect() ? layout->metrics().checkBoxSize : layout->metrics().radioButtonSize;
}

void GridTableQuickSelectButtonPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view || !m_view->grid())
        return;
    const QSize indicator = sizeHint();
    const bool multi = m_view->options().isMultiSelect();
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.rect = QRect(QPoint(0, 0), indicator);
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isLeftButtonPressed())
        option.state |= QStyle::State_Sunken;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    // The grid's stand-in for the indicator: style-sheet rules for it reach the button.
    QWidget *widget = multi ? static_cast<QWidget *>(m_view->grid()->rowCheckBox())
                            : static_cast<QWidget *>(m_view->grid()->rowRadioButton());
    // The style draws the indicator at its natural size into a pixmap, which can then be scaled as
    // a whole when zoomed out.
    QPixmap pixmap = orv_createDevicePixmap(&painter, indicator);
    // A new pixmap has undefined contents, so it is cleared before the style paints parts of it.
    pixmap.fill(Qt::transparent);
    {
        // The block ends this painter before the pixmap is drawn below.
        QPainter p(&pixmap);
        option.palette = widget->palette();
        orv_setNoAnimation(widget, true);
        widget->style()->drawControl(multi ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option, &p, widget);
    }
    QSize target = indicator;
    const double zoom = m_view->options().zoomFactor();
    // Only zooming out changes the size; at 1.0 and above the indicator keeps its natural size.
    // The added 1 keeps the target from reaching zero: 16 pixels at zoom 0.75 become int(12 + 1) =
    // 13.
    if (zoom < 1.0)
        target = QSize(int(zoom * indicator.width() + 1), int(zoom * indicator.height() + 1));
    painter.drawPixmap(QStyle::alignedRect(directionOf(this), Qt::AlignCenter, target, boundedRect()), pixmap);
}

void GridTableQuickSelectButtonPrimitive::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    e->accept();
    update();
}

void GridTableQuickSelectButtonPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    if (!m_view || !checkClickEvent(e, false, Qt::LeftButton) || !isMouseOver())
        return;
    e->accept();
    GridModelController *controller = m_view->modelController();
    if (m_item) {
        // An item without a row index has nothing to select.
        if (m_item->rowIndex() == -1)
            return;
        // The click inverts the row's current state. In single selection Clear is added, so the
        // rows selected before are dropped.
        Orvane::SelectionOperators operators(isChecked() ? Orvane::Deselect : Orvane::Select);
        if (!m_view->options().isMultiSelect())
            operators |= Orvane::Clear;
        GridColumn *first = m_view->getFirstColumn();
        GridColumn *last = m_view->getLastColumn();
        // Selects the row as a range one row high, from the first column to the last: row 5 with
        // columns 0 to 7 covers rows 5 to 5 and columns 0 to 7. Without columns nothing changes.
        if (first && last)
            m_view->selectRange(m_item->rowIndex(), m_item->rowIndex(), first->index(), last->index(), operators);
    } else if (controller && controller->isAllSelected()) {
        // Deselects only when everything is selected; a partial selection is first completed by
        // selectAll, so clearing it takes a second click.
        m_view->deselectAll();
    } else {
        m_view->selectAll();
    }
    // The change shows in the rows as well, so the rows primitive is repainted and not just this
    // button.
    if (m_view->layout() && m_view->layout()->rowsPrimitive())
        m_view->layout()->rowsPrimitive()->update();
}

void GridTableQuickSelectButtonPrimitive::mouseOverEvent(const QPoint &)
{
    update();
}

void GridTableQuickSelectButtonPrimitive::mouseOutEvent()
{
    update();
}

// ---------------------------------------------------------------------------
// GridTableColumnFilterButton

GridTableColumnFilterButton::GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent)
    : GraphicPrimitive(parent), m_column(column)
{
    setId(GridHitInfo::ColumnFilterButton);
    // The initializer of a function-local static runs once, when the first filter button is
    // constructed, so the resolver is registered a single time however many columns there are.
    static const bool registered = [] {
        orv_setHitCellResolver(GridHitInfo::ColumnFilterButton, resolveFilterButtonHit);
        return true;
    }();
    Q_UNUSED(registered);
    setCursor(Qt::PointingHandCursor);
}

QSize GridTableColumnFilterButton::sizeHint() const
{
    QWidget *grid = m_column && m_column->viewBase() ? m_column->viewBase()->grid() : nullptr;
    const int s = orv_getPixelMetric(0xF000000A, grid);
    return QSize(s, s);
}

// Paints nothing itself; the button contributes the hit area, the cursor, the tooltip and the
// press handling.
void GridTableColumnFilterButton::paintEvent(QPainter &)
{
}

void GridTableColumnFilterButton::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    // The press starts out ignored and is accepted only when the filter popup is opened, so any
    // other press stays unclaimed.
    e->ignore();
    if (m_column && checkClickEvent(e, false, Qt::LeftButton)) {
        m_column->showFilterPopup(mapToGlobal(QPoint(0, height())));
        e->accept();
    }
}

void GridTableColumnFilterButton::mouseOverEvent(const QPoint &)
{
    update();
}

void GridTableColumnFilterButton::mouseOutEvent()
{
    update();
}

void GridTableColumnFilterButton::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    GridViewBase *view = m_column ? m_column->viewBase() : nullptr;
    // The view was reached through the column, so a valid view also means m_column can be used
    // below. Switching off header hints suppresses this tooltip too.
    if (!view || !view->options().columnHeaderHints())
        return;
    QString text = m_column->filterButtonToolTip();
    if (text.isEmpty())
        text = GridBase::tr_compatible("Filter Menu");
    QToolTip::showText(e->globalPos(), text, control(), QRect(), -1);
    e->accept();
}
