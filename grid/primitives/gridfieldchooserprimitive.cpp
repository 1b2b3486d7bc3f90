/*
 * Builds the field chooser: a framed box with one or two scrolling panels of column items, each
 * with a caption turned along its left edge. In normal mode a panel shows the columns the view
 * hides; in card mode it shows them all with check boxes. updateItems() matches the items to the
 * provider's columns and has to run before sizeHint(), which measures, shows and places them and
 * sets the panel rectangles. updateLayout() then lays out the panels within those rectangles and
 * places the close button.
 */
#include "gridfieldchooserprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcheckbox.h"
#include "gridcheckboxprimitive.h"
#include "gridcolumn.h"
#include "gridcolumnbuttons.h"
#include "gridcolumndragobject.h"
#include "gridcolumnfilterpopup.h"
#include "gridhitinfo.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QStyle>

namespace {

// The common spacing unit, 5 pixels scaled for the control's screen. Measuring and painting both
// take it from here, so their offsets agree.
int chooserMargin(const GraphicPrimitive *primitive)
{
    return orv_DPIScaled(5, primitive->control());
}

// Without a view or grid the application's default font is used, so measuring still works.
QFont gridFont(const GridViewBase *view)
{
    if (view && view->grid())
        return view->grid()->font();
    return QFont();
}

QFont boldFont(const GridViewBase *view)
{
    QFont font = gridFont(view);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// ---------------------------------------------------------------------------
// GridCardColumnTabPrimitive

GridCardColumnTabPrimitive::GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column), m_checkBox(new GridCheckBoxPrimitive(this, false))
{
    // clicked() comes from the user and not from setChecked(), so updateCheckBox() does not feed
    // back into the column.
    if (GridCheckBox *box = m_checkBox->checkBox())
        connect(box, &QAbstractButton::clicked, this, &GridCardColumnTabPrimitive::checkBoxClicked);
}

GridCardColumnTabPrimitive::~GridCardColumnTabPrimitive() = default;

void GridCardColumnTabPrimitive::checkBoxClicked(bool checked)
{
    if (GridColumnBase *c = column())
        c->setVisible(checked);
}

// Runs for card items on each calculateLayout() pass, so visibility changed elsewhere reaches the
// tick with the next layout.
void GridCardColumnTabPrimitive::updateCheckBox()
{
    GridCheckBox *box = m_checkBox->checkBox();
    if (box && column())
        box->setChecked(column()->isVisible());
}

// Creates or deletes the filter button on demand, even from const size queries; the const_cast
// supplies the parent a new button needs. A column that is not a GridColumn, such as a band, gets
// no button.
void GridCardColumnTabPrimitive::syncFilterButton() const
{
    auto *data = qobject_cast<GridColumn *>(column());
    const bool wanted = data && data->isFilterButtonVisible();
    auto *self = const_cast<GridCardColumnTabPrimitive *>(this);
    if (!wanted && m_filterButton) {
        delete m_filterButton;
        m_filterButton = nullptr;
    } else if (wanted && !m_filterButton) {
        m_filterButton = new GridTableColumnFilterButton(data, self);
    }
}

QSize GridCardColumnTabPrimitive::buttonsSize(int margin) const
{
    // The button must be brought up to date first, as its width is part of the result. With margin
    // 5, a 16 by 16 check box and a 12 wide filter button, the width is 16 + 5 + 5 + 12 = 38 and
    // the height stays 16.
    syncFilterButton();
    QSize size;
    if (m_checkBox->visibility())
        size = m_checkBox->sizeHint();
    if (size.width() > 0)
        size.rwidth() += margin;
    if (m_filterButton)
        size.rwidth() += margin + m_filterButton->sizeHint().width();
    return size;
}

int GridCardColumnTabPrimitive::leadingButtonsWidth(int margin) const
{
    // This is the width set by updateLayout(), not the hint, so it holds only after the button has
    // been placed.
    return m_filterButton ? margin + m_filterButton->width() : 0;
}

int GridCardColumnTabPrimitive::trailingButtonsWidth(int margin) const
{
    return m_checkBox->visibility() ? margin + m_checkBox->width() : 0;
}

void GridCardColumnTabPrimitive::updateLayout()
{
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    const QRect bounds = boundedRect();
    // alignedRect() swaps left and right in right-to-left layouts, so the check box and the filter
    // button change sides. Left to right, in bounds 100 wide starting at 0, a 16 wide box lands at
    // x = 100 - 5 - 16 = 79.
    m_checkBox->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, m_checkBox->sizeHint(),
                                            bounds.adjusted(0, 0, -5, 0)));
    if (m_filterButton)
        m_filterButton->setRect(QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                    m_filterButton->sizeHint(), bounds.adjusted(5, 0, 0, 0)));
    GridTabColumnPrimitiveBase::updateLayout();
}

// ---------------------------------------------------------------------------
// GridFieldChooserCloseButtonPrimitive

GridFieldChooserCloseButtonPrimitive::GridFieldChooserCloseButtonPrimitive(GridFieldChooserPrimitive *chooser)
    : GridCloseButtonPrimitive(chooser)
{
}

void GridFieldChooserCloseButtonPrimitive::click(QMouseEvent *)
{
    // The cast relies on the constructor, which accepts nothing but a chooser as parent.
    auto *chooser = static_cast<GridFieldChooserPrimitive *>(parentGP());
    if (GridViewBase *view = chooser ? chooser->view() : nullptr)
        view->hideFieldChooser();
}

// ---------------------------------------------------------------------------
// GridFieldChooserPanel

GridFieldChooserPanel::GridFieldChooserPanel(GridFieldChooserPrimitive *chooser, GridFieldChooserProvider *provider)
    : ScrollableGraphicPrimitive(chooser), m_chooser(chooser), m_provider(provider)
{
    setUpdateOnScrolling(true);
    // There is no sideways scrolling, so calculateLayout() has to ask for the full item width,
    // plus room for the vertical bar when the items overflow.
    setOverflowX(OverflowHidden);
    setOverflowY(OverflowAuto);
}

GridFieldChooserPanel::~GridFieldChooserPanel() = default;

GridTabColumnPrimitiveBase *GridFieldChooserPanel::itemForColumn(const GridColumnBase *column) const
{
    for (GridTabColumnPrimitiveBase *item : m_items) {
        if (item->column() == column)
            return item;
    }
    return nullptr;
}

// Keeps items whose column is still offered and makes the rest anew. With old items A, B, C and
// provider columns C, D, A, it keeps A and C, deletes B and appends D. The list is then A, C, D;
// calculateLayout() restores the provider's order on screen.
void GridFieldChooserPanel::updateItems()
{
    const QList<GridTabColumnPrimitiveBase *> old = m_items;
    m_items.clear();
    QList<GridColumnBase *> columns = m_provider ? m_provider->items() : QList<GridColumnBase *>();
    const bool cardMode = m_chooser->isCardMode();
    for (GridTabColumnPrimitiveBase *item : old) {
        GridColumnBase *column = item->column();
        // An item of the other mode is made anew.
        const bool cardItem = qobject_cast<GridCardColumnTabPrimitive *>(item) != nullptr;
        // removeOne() must come last in this test. If it ran for an item of the wrong mode, the
        // column would be gone from the list and get no new item below. It also makes a second
        // item for the same column fail and be deleted.
        if (column && cardItem == cardMode && columns.removeOne(column))
            m_items.append(item);
        else
            delete item;
    }
    for (GridColumnBase *column : std::as_const(columns)) {
        if (!column)
            continue;
        if (cardMode)
            m_items.append(new GridCardColumnTabPrimitive(this, column));
        else
            m_items.append(new GridTabColumnPrimitive(this, column));
    }
}

// Decides which items show, stacks them and returns the size the panel wants. That size can be
// lower than the stack, and the rest is then reached by scrolling.
QSize GridFieldChooserPanel::calculateLayout(const QSize &headerSize)
{
    GridViewBase *view = m_chooser->view();
    const int a = chooserMargin(this);
    const QFontMetrics bold(boldFont(view));
    const QFontMetrics normal(gridFont(view));
    const bool cardMode = m_chooser->isCardMode();
    m_isEmpty = true;
    QSize itemSize(0, 0);
    for (GridTabColumnPrimitiveBase *item : std::as_const(m_items)) {
        GridColumnBase *column = item->column();
        bool shown = false;
        if (cardMode) {
            shown = column != nullptr;
            if (auto *card = qobject_cast<GridCardColumnTabPrimitive *>(item))
                card->updateCheckBox();
        } else {
            // Without a view nothing counts as hidden, so no item shows and the placeholder text
            // appears.
            shown = column && view && !view->isColumnVisible(column);
        }
        item->setVisibility(shown);
        if (!shown)
            continue;
        m_isEmpty = false;
        // The items share one size, the largest hint in each direction, which keeps the column of
        // tabs even.
        itemSize = itemSize.expandedTo(item->sizeHint());
    }
    // The provider's order is the view's order.
    const QList<GridColumnBase *> order = m_provider ? m_provider->items() : QList<GridColumnBase *>();
    // The items start right of the caption strip. paintEvent() computes the same strip width, so a
    // change here must be made there too.
    const int x = bold.height() + a;
    int y = 0;
    for (GridColumnBase *column : order) {
        GridTabColumnPrimitiveBase *item = itemForColumn(column);
        // Hidden items are passed over without advancing y and so leave no gap.
        if (!item || !item->visibility())
            continue;
        item->setRect(QRect(x, y, itemSize.width(), itemSize.height()));
        item->updateLayout();
        y += itemSize.height();
    }
    setViewSize(QSize(x + itemSize.width(), y));

    QSize size(itemSize.width(), y);
    const QString caption = m_provider ? m_provider->caption() : QString();
    // The caption is drawn turned, so its text length counts as height: three items of 20 need 60,
    // but a caption 80 long raises that to 80.
    size.setHeight(qMax(size.height(), bold.horizontalAdvance(caption)));
    const QString placeholder = m_provider ? m_provider->emptyText() : QString();
    // Wrapping into a zero-width rectangle breaks after each word, which gives the narrowest form
    // of the placeholder. It is measured even when items show, so the panel has room for it once
    // the list runs empty.
    const QSize text =
        normal.boundingRect(QRect(0, 0, 0, size.height()), Qt::TextWordWrap, placeholder).size() + QSize(6, 4);
    size.setHeight(qMax(size.height(), text.height()));
    size.setWidth(qMax(size.width(), text.width()));
    size.rwidth() += bold.height() + a;

    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (layout) {
        // With a layout 400 high, a margin of 5 and a header of 30, 400 - 25 - 30 = 345 remains,
        // and a taller panel is cut to that.
        const int available = layout->height() - 5 * a - headerSize.height();
        if (size.height() > available) {
            size.setHeight(qMax(0, available));
            // Room for the scroll bar is added only when the items themselves overflow. If just
            // the caption or placeholder was too tall, there is nothing to scroll.
            if (y > size.height())
                size.rwidth() += scrollBarSizeHint(Qt::Vertical).width();
        }
    }
    return size;
}

void GridFieldChooserPanel::updateLayout()
{
    ScrollableGraphicPrimitive::updateLayout();
}

void GridFieldChooserPanel::paintEvent(QPainter &painter)
{
    GridViewBase *view = m_chooser->view();
    const int a = chooserMargin(this);
    const QFont bold = boldFont(view);
    const int strip = a + QFontMetrics(bold).height();
    // The state is saved because the font, pen and rotation set below must not leak into later
    // painting.
    painter.save();
    painter.setPen(GridBase::themeManager()->shadePalette().color(QPalette::Light));
    const QRect inner = GraphicPrimitive::boundedRect();
    if (m_isEmpty && m_provider) {
        painter.setFont(gridFont(view));
        painter.drawText(inner.adjusted(strip, a, -a, -a), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_provider->emptyText());
    }
    if (m_provider) {
        painter.setFont(bold);
        // The caption runs up the left edge: the strip turned by -90 degrees.
        painter.translate(inner.left(), inner.top() + inner.height());
        painter.rotate(-90);
        // After the move to the bottom left corner and the turn, x runs up the panel and y runs to
        // the right. For a panel 200 high with a strip of 20, this 200 by 20 rectangle covers the
        // left 20 pixels over the full height.
        painter.drawText(QRect(0, 0, inner.height(), strip), Qt::AlignCenter | Qt::TextSingleLine,
                         m_provider->caption());
    }
    painter.restore();
}

void GridFieldChooserPanel::wheelEvent(const QPoint &point, QWheelEvent *e)
{
    ScrollableGraphicPrimitive::wheelEvent(point, e);
    // The rows under the chooser never scroll with it.
    e->accept();
}

// Drags of other kinds return DropUnhandled, which keeps them apart from a column drag that is
// refused. Only card mode takes columns, only from a group column tab and only as a GridColumn, so
// bands are rejected; the drag object then has the final say on the point.
GraphicPrimitive::DropResult GridFieldChooserPanel::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUnhandled;
    if (!m_chooser->isCardMode())
        return DropRejected;
    GraphicPrimitive *source = drag->source();
    auto *column = qobject_cast<GridColumn *>(drag->column());
    if (!source || source->id() != GridHitInfo::GroupColumnTab || !column)
        return DropRejected;
    return drag->checkFieldChooserTarget(point, this, column) ? DropAccepted : DropRejected;
}

// ---------------------------------------------------------------------------
// GridFieldChooserPrimitive

GridFieldChooserPrimitive::GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridWinShadowedPrimitive(parent), m_view(view), m_closeButton(new GridFieldChooserCloseButtonPrimitive(this))
{
    setId(GridHitInfo::FieldChooser);
    // The first provider feeds the columns panel and the second the bands panel; further ones are
    // ignored. Either panel can be missing, so later code tests both for null.
    const QList<GridFieldChooserProvider *> providers =
        view ? view->fieldChooserProviders() : QList<GridFieldChooserProvider *>();
    if (!providers.isEmpty())
        m_columnsPanel = new GridFieldChooserPanel(this, providers.at(0));
    if (providers.size() >= 2)
        m_bandsPanel = new GridFieldChooserPanel(this, providers.at(1));
}

GridFieldChooserPrimitive::~GridFieldChooserPrimitive() = default;

// The first tool widget of the group panel. While it is visible it takes the place of the close
// button, both in headerSize() and in updateLayout().
QWidget *GridFieldChooserPrimitive::chooserButton() const
{
    GridGroupPanelPrimitive *panel = orv_groupPanel(m_view);
    return panel && !panel->toolWidgets().isEmpty() ? panel->toolWidgets().first() : nullptr;
}

void GridFieldChooserPrimitive::setPanelVisible(bool visible)
{
    setVisibility(visible);
    if (!visible)
        updateLayout();
    update();
}

void GridFieldChooserPrimitive::updateItems()
{
    if (m_columnsPanel)
        m_columnsPanel->updateItems();
    if (m_bandsPanel)
        m_bandsPanel->updateItems();
}

void GridFieldChooserPrimitive::setDropHighlight(bool highlight)
{
    // Setting the same state again costs no repaint, which matters when a drag reports it
    // repeatedly.
    if (m_dropHighlight == highlight)
        return;
    m_dropHighlight = highlight;
    update();
}

void GridFieldChooserPrimitive::setCardMode(bool cardMode)
{
    // Stores the mode only. Existing items keep their old kind until the next updateItems()
    // replaces them.
    m_cardMode = cardMode;
}

QSize GridFieldChooserPrimitive::headerSize() const
{
    const int a = chooserMargin(this);
    QWidget *button = chooserButton();
    // With a margin of 5, a visible 80 by 24 button gives 90 by 34, while a 16 by 16 close button
    // gives 26 by 21. The panel layout uses the height alone.
    if (button && button->isVisible())
        return button->sizeHint() + QSize(2 * a, 2 * a);
    return m_closeButton->sizeHint() + QSize(2 * a, a);
}

QSize GridFieldChooserPrimitive::computeLayout()
{
    const int a = chooserMargin(this);
    const QSize header = headerSize();
    if (m_columnsPanel && m_bandsPanel) {
        const QSize bands = m_bandsPanel->calculateLayout(header);
        const QSize columns = m_columnsPanel->calculateLayout(header);
        // Both panels get the larger height so that their bottoms line up. With a margin of 5, a
        // header of 30, bands 120 by 200 and columns 150 by 260, the panels start at x = 5 and x =
        // 125, both at y = 35 and 260 high, and the whole is 280 by 300.
        const int h = qMax(bands.height(), columns.height());
        m_bandsPanel->setRect(QRect(a, a + header.height(), bands.width(), h));
        m_columnsPanel->setRect(QRect(bands.width() + a, header.height() + a, columns.width(), h));
        m_layoutSize = QSize(bands.width() + columns.width(), h);
    } else if (m_columnsPanel) {
        const QSize columns = m_columnsPanel->calculateLayout(header);
        m_columnsPanel->setRect(QRect(QPoint(a, a + header.height()), columns));
        m_layoutSize = columns;
    } else {
        // Without panels the result is just the margins and the header.
        m_layoutSize = QSize(0, 0);
    }
    m_layoutSize += QSize(2 * a, 2 * a + header.height());
    return m_layoutSize;
}

QSize GridFieldChooserPrimitive::sizeHint() const
{
    // Asking for the size also places panels and items, hence the const_cast. updateLayout() sets
    // no panel rectangles itself and depends on this having run.
    return const_cast<GridFieldChooserPrimitive *>(this)->computeLayout();
}

void GridFieldChooserPrimitive::updateLayout()
{
    GridWinShadowedPrimitive::updateLayout();
    QWidget *button = chooserButton();
    // This is the same test as in headerSize(), so the space reserved there fits the button that
    // shows.
    m_closeButton->setVisibility(!(button && button->isVisible()));
    for (GridFieldChooserPanel *panel : {m_columnsPanel, m_bandsPanel}) {
        if (panel) {
            panel->setVisibility(true);
            panel->updateLayout();
        }
    }
    if (m_closeButton->visibility()) {
        const int a = chooserMargin(this);
        const QSize hint = m_closeButton->sizeHint();
        // At width 200, with a margin of 5 and a hint 16 wide, the button starts at x = 179 and
        // leaves 5 pixels free on the right.
        m_closeButton->setRect(QRect(width() - a - hint.width(), a, hint.width(), hint.height()));
    }
}

void GridFieldChooserPrimitive::paintEvent(QPainter &painter)
{
    GridWinShadowedPrimitive::paintEvent(painter);
}

void GridFieldChooserPrimitive::paintContent(QPainter *painter)
{
    // The fill brush comes from the view's options, so nothing is drawn without a view.
    if (!m_view)
        return;
    QPainterPath path;
    path.addRect(QRectF(GraphicPrimitive::boundedRect()));
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    // A drop highlight changes only the outline colour. A cosmetic pen of width 0 stays one device
    // pixel wide at any painter scale.
    QPen pen(shade.color(m_dropHighlight ? QPalette::ButtonText : QPalette::Light), 0, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    pen.setCosmetic(true);
    drawShadedPath(painter, path, m_view->options().groupsHeaderBrush(), pen, true);
}

// The chooser is reached through the group panel, so a view without one gives null.
GridFieldChooserPrimitive *orv_fieldChooser(const GridViewBase *view)
{
    GridGroupPanelPrimitive *panel = orv_groupPanel(view);
    return panel ? panel->fieldChooser() : nullptr;
}
