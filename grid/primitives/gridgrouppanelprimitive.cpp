/*
 * Lays out and paints the panel that holds a tab for each grouped column of a view, with tool
 * buttons at its right end. A layout pass first matches the tabs to the view's group list, then
 * staggers them from left to right, then fits the tool widgets into the room that is left, and
 * finally places the field chooser pane. That order matters, because the widgets are tested
 * against the x where the tabs end and the pane is anchored by whether the first button is
 * showing. Tabs change grouping or visibility through their column, and the next layout pass
 * creates or deletes tabs to follow. The tab base class also serves the items of the field
 * chooser, where a double click shows a hidden column.
 */
#include "gridgrouppanelprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumndragobject.h"
#include "grideditorbutton.h"
#include "gridfieldchooserprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridhitinfo.h"
#include "gridprimitivehelpers.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "segoemdl2font.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolBox>
#include <QtWidgets/QToolTip>

// ---------------------------------------------------------------------------
// GridTabColumnPrimitiveBase

GridTabColumnPrimitiveBase::GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column)
    : GridShadeButtonPrimitive(parent), m_column(column)
{
    setId(GridHitInfo::GroupColumnTab);
}

GridTabColumnPrimitiveBase::~GridTabColumnPrimitiveBase() = default;

GridViewBase *GridTabColumnPrimitiveBase::view() const
{
    return m_column ? m_column->viewBase() : nullptr;
}

void GridTabColumnPrimitiveBase::click(QMouseEvent *event)
{
    if (m_column)
        m_column->click(event);
}

// Shows a hidden column when its item in the field chooser is double-clicked. The parent check
// makes tabs in the group panel stop after the base handling.
void GridTabColumnPrimitiveBase::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    GridShadeButtonPrimitive::mouseDoubleClickEvent(point, e);
    // A local guarded pointer, so that the code below does not read the member of an item that may
    // be deleted when the column is shown.
    const QPointer<GridColumnBase> column = m_column;
    GridViewBase *v = view();
    if (!column || !v || e->button() != Qt::LeftButton || !dynamic_cast<GridFieldChooserPanel *>(parentGP()))
        return;
    // Accepted before the visibility test, so a double click on a column that is already showing
    // is consumed too, without changing anything.
    e->accept();
    if (column->isVisible())
        return;
    // The chooser drops this item once the column shows: nothing of it is touched after.
    GridViewUpdateLocker lock(v);
    column->setVisible(true);
}

void GridTabColumnPrimitiveBase::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    GridShadeButtonPrimitive::paintTexture(painter, color, rect);
}

// Puts the column's own text colour into each colour group, so that the caption keeps it whether
// the grid is active, inactive or disabled.
QPalette GridTabColumnPrimitiveBase::buttonPalette() const
{
    QPalette palette = GridShadeButtonPrimitive::buttonPalette();
    GridViewBase *v = view();
    if (v && m_column) {
        const QBrush brush = v->getColumnPen(m_column).brush();
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            palette.setBrush(QPalette::ColorGroup(g), QPalette::ButtonText, brush);
    }
    return palette;
}

// Adds 15 pixels and the buttons to the caption's size, then limits the width to 40 to 250. A
// caption 60 wide with buttons 20 wide gives 95; a caption 300 wide is cut to 250. Without a view,
// grid or column the result is 40 by 0.
QSize GridTabColumnPrimitiveBase::sizeHint() const
{
    GridViewBase *v = view();
    QWidget *grid = v ? v->grid() : nullptr;
    if (!v || !grid || !m_column)
        return QSize(40, 0);
    const int m = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    QSize size = orv_captionSizeHint(grid, m_column, v->getColumnFont(m_column), 1.0, m_column->caption(), nullptr);
    const QSize buttons = buttonsSize(m);
    size.setWidth(size.width() + 15 + buttons.width());
    size.setHeight(qMax(size.height(), buttons.height()));
    size.setWidth(qBound(40, size.width(), 250));
    return size;
}

// Paints in three layers: the tab shape, the column's background colour over it, then the sort
// icon and caption. Filling later would cover the text, and filling earlier would be hidden
// wherever the style paints the shape opaquely.
void GridTabColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    GridViewBase *v = view();
    QWidget *grid = v ? v->grid() : nullptr;
    if (!grid || !m_column)
        return;
    GridHeaderStyleOption option;
    m_column->initStyleOption(&option);
    option.scale = 1.0;
    option.selectedPosition = 0;
    option.orientation = Qt::Horizontal;
    const bool hovered = isMouseOverRecursive();
    const bool pressed = isLeftButtonPressed();
    // The state bits from the column describe its header, so they are cleared and set again from
    // the mouse state of this tab.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_MouseOver);
    option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    option.rect = QRect(0, 0, width(), height());
    option.palette = buttonPalette();

    QStyle *style = grid->style();
    const int m = control() ? control()->style()->pixelMetric(QStyle::PM_HeaderMargin) : 4;
    const int leading = leadingButtonsWidth(m);
    const int trailing = trailingButtonsWidth(m);

    QStyleOptionToolBox box;
    box.initFrom(grid);
    box.state = option.state;
    box.rect = option.rect;
    box.palette = option.palette;
    box.direction = option.direction;
    // Describes the tab as a lone one with no selected neighbour, so a style does not try to join
    // it to the tabs beside it.
    box.position = QStyleOptionToolBox::OnlyOneTab;
    box.selectedPosition = QStyleOptionToolBox::NotAdjacent;
    orv_setNoAnimation(grid, true);
    style->drawControl(QStyle::CE_ToolBoxTabShape, &box, &painter, grid);
    const QColor background = m_column->backgroundColor();
    if (background.isValid() && background.alpha() != 0)
        painter.fillRect(option.rect, background);

    // The shift by one pixel makes the content follow a press. It must end with the restore, or
    // whatever is painted next would be shifted as well.
    painter.save();
    if (pressed && hovered)
        painter.translate(1, 1);
    const int h = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    // Keeps the caption clear of the buttons. In a tab of 120 by 24 with a margin of 4, no leading
    // width and a trailing width of 20, the content starts at x 4 and is 92 wide and 16 high. A 16
    // pixel sort icon then moves its left edge by 20, leaving 72 for the caption.
    QRect content = option.rect.adjusted(leading + h, h, -h - trailing, -h);
    if (option.sortIndicator == 1 || option.sortIndicator == 2) {
        const int s = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
        const QIcon icon = orv_getIcon(option.sortIndicator == 1 ? GridThemeManager::SortAscendingIcon
                                                                 : GridThemeManager::SortDescendingIcon,
                                       QSize(s, s), v->grid());
        const QRect square = QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignVCenter, QSize(s, s), content);
        icon.paint(&painter, square);
        content.setLeft(content.left() + s + h);
    }
    // A narrow tab can have no room left after the margins, buttons and icon; the caption is then
    // skipped.
    if (content.isValid()) {
        box.rect = content;
        box.text = m_column->caption();
        orv_setNoAnimation(grid, true);
        style->drawControl(QStyle::CE_ToolBoxTabLabel, &box, &painter, grid);
    }
    painter.restore();
}

// Returns without accepting the event when header hints are turned off or the text is empty. An
// empty text also hides a tip that is still showing from elsewhere.
void GridTabColumnPrimitiveBase::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    GridViewBase *v = view();
    if (!v || !m_column || !v->options().columnHeaderHints())
        return;
    const QString text = m_column->getToolTipText();
    if (text != toolTip())
        setToolTip(text);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(e->globalPos(), text, control(), QRect(), -1);
    e->accept();
}

// The view layout builds the drag object, with this tab passed as its source. Null means that
// there is nothing to drag, as when the column has no view.
GridDragDropObject *GridTabColumnPrimitiveBase::createDragDropObject(const QPoint &point)
{
    GridViewBase *v = view();
    if (!v || !m_column || !v->layout())
        return nullptr;
    return v->layout()->createColumnDragObject(m_column, point, this);
}

// ---------------------------------------------------------------------------
// GridTabColumnCloseButtonPrimitive

GridTabColumnCloseButtonPrimitive::GridTabColumnCloseButtonPrimitive(GridTabColumnPrimitive *tab)
    : GridCloseButtonPrimitive(tab)
{
    setForwardToParent(true);
}

// Ungroups the column, if its grouping is enabled, and makes it visible. Both changes sit in one
// update block, and the guarded local pointers are used from here on because neither this button
// nor its tab may be touched once the tab is deleted.
void GridTabColumnCloseButtonPrimitive::click(QMouseEvent *)
{
    auto *tab = static_cast<GridTabColumnPrimitive *>(parentGP());
    QPointer<GridColumnBase> column = tab ? tab->column() : nullptr;
    QPointer<GridViewBase> view = column ? column->viewBase() : nullptr;
    if (!view)
        return;
    // The ungrouping relayouts the panel, which deletes this tab and its button.
    view->beginUpdate();
    if (auto *data = qobject_cast<GridColumn *>(column.data())) {
        if (data->isGroupingEnabled())
            data->setGroupIndex(-1);
    }
    if (column)
        column->setVisible(true);
    if (view)
        view->endUpdate();
}

// ---------------------------------------------------------------------------
// GridTabColumnPrimitive

GridTabColumnPrimitive::GridTabColumnPrimitive(GraphicPrimitive *groupPanel, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(groupPanel, column)
{
    m_closeButton = new GridTabColumnCloseButtonPrimitive(this);
}

GridTabColumnPrimitive::~GridTabColumnPrimitive() = default;

// The size that the close button adds to the tab, margin included. It depends on the button's
// visibility, so that must be set before the tab is asked for its size hint.
QSize GridTabColumnPrimitive::buttonsSize(int margin) const
{
    if (!m_closeButton->visibility())
        return QSize();
    QSize size = m_closeButton->sizeHint();
    if (size.width() > 0)
        size.setWidth(size.width() + margin);
    return size;
}

int GridTabColumnPrimitive::leadingButtonsWidth(int) const
{
    return 0;
}

int GridTabColumnPrimitive::trailingButtonsWidth(int margin) const
{
    return m_closeButton->visibility() ? m_closeButton->sizeHint().width() + margin : 0;
}

// Places the button by the tab's current size, so the tab's rectangle must be set first. Left to
// right, a tab 100 wide with a button 16 wide puts the button at x 79, which leaves 5 pixels at
// the right edge.
void GridTabColumnPrimitive::updateLayout()
{
    const QSize hint = m_closeButton->sizeHint();
    const QRect inner = QRect(0, 0, width(), height()).adjusted(0, 0, -5, 0);
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    m_closeButton->setRect(QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, hint, inner));
    GridTabColumnPrimitiveBase::updateLayout();
}

// ---------------------------------------------------------------------------
// GridGroupPanelPrimitive

namespace {

// Describes a built-in tool button. A null text gives a button with an icon and a tool tip but no
// caption.
struct ToolButtonSpec
{
    int symbol;
    const char *text;
    const char *toolTip;
    // The slot is a string that is looked up by name at run time, so renaming it in the receiver
    // still compiles but breaks the connection.
    const char *slot;
};

// The order is a contract: updateToolWidgets() ties positions 0, 1 and 2 to the field chooser,
// filter and find options, and the first button also gets the menu and anchors the chooser pane.
// The texts are only marked for translation here and are translated when the buttons are created.
const ToolButtonSpec toolButtonSpecs[] = {
    {980, QT_TRANSLATE_NOOP("Orvane::GridBase", "Fields"), QT_TRANSLATE_NOOP("Orvane::GridBase", "Field Chooser"),
     SLOT(fieldChooserButtonClicked())},
    {410, QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter"), QT_TRANSLATE_NOOP("Orvane::GridBase", "Custom Filter"),
     SLOT(filterButtonClicked())},
    {968, nullptr, QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Find Panel"), SLOT(findButtonClicked())},
};

} // namespace

GridGroupPanelPrimitive::GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent), m_view(view)
{
    setId(GridHitInfo::GroupPanel);
    // The chooser becomes a child of the topmost primitive and not of this panel, because it spans
    // the height of the whole view layout.
    GraphicPrimitive *viewLayout = this;
    while (viewLayout->parentGP())
        viewLayout = viewLayout->parentGP();
    m_fieldChooser = new GridFieldChooserPrimitive(view, viewLayout);
    m_fieldChooser->setVisibility(false);
    QWidget *host = control();
    // The buttons are connected here and nowhere else, so the view must already return its layout
    // when the panel is constructed.
    QObject *receiver = view ? view->layout() : nullptr;
    for (const ToolButtonSpec &spec : toolButtonSpecs) {
        auto *button = new GridGroupPanelToolButton(host);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(spec.symbol)));
        if (spec.text)
            button->setText(GridBase::tr_compatible(spec.text));
        button->setToolTip(GridBase::tr_compatible(spec.toolTip));
        button->setVisible(false);
        if (receiver)
            QObject::connect(button, SIGNAL(clicked()), receiver, spec.slot);
        m_toolWidgets.append(button);
    }
    static_cast<GridGroupPanelToolButton *>(m_toolWidgets.first())->setHasMenu(true);
}

GridGroupPanelPrimitive::~GridGroupPanelPrimitive()
{
    // The chooser hangs under the topmost primitive, so it would not go away with this panel's own
    // children.
    delete m_fieldChooser;
    // The member list is emptied first, so that nothing reached while the widgets are being
    // destroyed can find a deleted one in it.
    const QList<QWidget *> widgets = m_toolWidgets;
    m_toolWidgets.clear();
    qDeleteAll(widgets);
}

// Takes ownership: the destructor deletes the widget. A null or repeated widget is ignored, since
// a duplicate would be deleted twice. Added widgets come after the built-in buttons, so they have
// no option that switches them off and show whenever there is room.
void GridGroupPanelPrimitive::addToolWidget(QWidget *widget)
{
    if (!widget || m_toolWidgets.contains(widget))
        return;
    widget->setParent(control());
    m_toolWidgets.append(widget);
    updateToolWidgets();
}

GridTabColumnPrimitive *GridGroupPanelPrimitive::tabForColumn(const GridColumnBase *column) const
{
    for (GridTabColumnPrimitive *tab : m_tabs) {
        if (tab->column() == column)
            return tab;
    }
    return nullptr;
}

// Keeps to one tab per column, which tabForColumn() relies on. An index out of range is clamped to
// the nearest end.
void GridGroupPanelPrimitive::insertColumn(int index, GridColumnBase *column)
{
    if (!column || tabForColumn(column))
        return;
    auto *tab = new GridTabColumnPrimitive(this, column);
    m_tabs.insert(qBound(0, index, int(m_tabs.size())), tab);
}

void GridGroupPanelPrimitive::moveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_tabs.size() || to >= m_tabs.size())
        return;
    m_tabs.move(from, to);
}

void GridGroupPanelPrimitive::removeColumnAt(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    // Taken out of the list before it is deleted, so the list does not hold a dying tab.
    delete m_tabs.takeAt(index);
}

// Makes the tabs match the view's groups in content and order while keeping the tabs that still
// apply. With tabs A, B, C and groups C, A, the first loop deletes B and the second moves C to the
// front.
void GridGroupPanelPrimitive::syncTabs()
{
    if (!m_view)
        return;
    const QList<GridColumnBase *> &groups = m_view->groups();
    // Runs backwards, so that a removal does not shift the indexes still to be visited.
    for (int i = int(m_tabs.size()) - 1; i >= 0; --i) {
        GridColumnBase *column = m_tabs.at(i)->column();
        if (!column || !groups.contains(column))
            removeColumnAt(i);
    }
    // After step i, the tabs from 0 to i are in group order, so later steps only need to insert or
    // move at their own position.
    for (int i = 0; i < groups.size(); ++i) {
        GridTabColumnPrimitive *tab = tabForColumn(groups.at(i));
        if (!tab)
            insertColumn(i, groups.at(i));
        else
            moveColumn(int(m_tabs.indexOf(tab)), i);
    }
}

// Positions the tabs in two passes, because the top of the first one depends on the height of the
// whole staircase. A hidden panel or one without a view gets height 0.
void GridGroupPanelPrimitive::updateLayout()
{
    syncTabs();
    m_nextTabX = 5;
    int panelHeight = 0;
    if (visibility() && m_view) {
        const int H = m_view->options().groupsHeaderHeight();
        QList<GridTabColumnPrimitive *> ordered;
        int stacked = 0;
        for (int i = 0; i < m_view->groupColumnCount(); ++i) {
            GridColumnBase *column = m_view->groupColumnByIndex(i);
            GridTabColumnPrimitive *tab = tabForColumn(column);
            if (!tab)
                continue;
            auto *data = qobject_cast<GridColumn *>(column);
            // Must come before the size hint, which counts the button only while it is visible.
            tab->closeButton()->setVisibility(!data || data->isGroupingEnabled());
            const QSize hint = tab->sizeHint();
            tab->setRect(QRect(QPoint(0, 0), hint));
            // Height of the staircase: the first tab's height plus 7 for each further one. Three
            // tabs with a first height of 20 give 34.
            stacked = ordered.isEmpty() ? hint.height() : stacked + 7;
            ordered.append(tab);
        }
        // Centres the staircase in the configured height, but keeps at least 7 pixels above and
        // below by growing the panel. For a staircase of 34, a height of 60 gives top 13 and stays
        // 60, while a height of 40 would give top 3, so top becomes 7 and the panel 48.
        int top = (H - stacked) / 2;
        if (top < 7) {
            top = 7;
            panelHeight = stacked + 14;
        } else {
            panelHeight = H;
        }
        for (GridTabColumnPrimitive *tab : std::as_const(ordered)) {
            tab->setRect(QRect(m_nextTabX, top, tab->width(), tab->height()));
            tab->updateLayout();
            m_nextTabX += tab->width() + 5;
            top += 7;
        }
    }
    m_layoutSize = QSize(0, panelHeight);
    GraphicPrimitive::updateLayout();
    updateToolWidgets();
}

QSize GridGroupPanelPrimitive::sizeHint() const
{
    return m_layoutSize;
}

// Places the widgets from the right edge towards the tabs. It relies on m_nextTabX from the last
// layout and is run again on a resize, since the width decides which widgets fit.
void GridGroupPanelPrimitive::updateToolWidgets()
{
    if (!m_view)
        return;
    const GridViewOptions &options = m_view->options();
    // Room already taken at the right edge. Transparent scroll bars lie over the content, so the
    // widgets start to the left of the vertical one.
    int reserve = orv_DPIScaled(5, control());
    if (options.isScrollBarsTransparent() && m_view->verticalScrollBar())
        reserve = m_view->verticalScrollBar()->sizeHint().width();
    const int spacing = orv_DPIScaled(1, control());
    const int H = options.groupsHeaderHeight();
    const bool shown = visibility() && (!parentGP() || parentGP()->visibility());
    // The tool widgets are real child widgets of the control, so their rectangles need its
    // coordinates and not those of the panel.
    const QPoint origin = control() ? mapToSite(QPoint(0, 0)) : QPoint();
    for (int i = 0; i < m_toolWidgets.size(); ++i) {
        QWidget *widget = m_toolWidgets.at(i);
        if (!shown) {
            widget->setVisible(false);
            continue;
        }
        bool enabled = true;
        if (i == 0)
            enabled = options.isFieldChooserEnabled();
        else if (i == 1)
            enabled = options.isFilterEnabled();
        else if (i == 2)
            enabled = options.isFindEnabled();
        if (!enabled) {
            widget->setVisible(false);
            continue;
        }
        const QSize hint = widget->sizeHint();
        const QRect r(width() - reserve - hint.width(), H / 2 - hint.height() / 2, hint.width(), hint.height());
        // A widget that does not fit is hidden and takes no room, so a narrower one after it may
        // still show. With width 400, tabs ending at 320, a reserve of 5 and a spacing of 1,
        // widths 30, 50 and 24 give left edges 365, 314 and 340: the second is hidden, the others
        // show.
        if (r.left() > m_nextTabX) {
            widget->setGeometry(r.translated(origin));
            widget->setVisible(true);
            widget->raise();
            reserve += hint.width() + spacing;
        } else {
            widget->setVisible(false);
        }
    }
    // Kept for painting, where it stops the hint text short of the widgets.
    m_toolWidgetsWidth = reserve;
    placeFieldChooser();
}

// Puts the pane at the right edge over the full height of the view layout. It must run after the
// buttons have been shown or hidden, because the anchor depends on that.
void GridGroupPanelPrimitive::placeFieldChooser()
{
    GraphicPrimitive *viewLayout = m_fieldChooser ? m_fieldChooser->parentGP() : nullptr;
    if (!viewLayout)
        return;
    if (m_fieldChooser->visibility()) {
        QWidget *button = m_toolWidgets.isEmpty() ? nullptr : m_toolWidgets.first();
        const QRect inner = viewLayout->boundedRect();
        QPoint anchor(inner.width(), 0);
        // With the button showing, the pane's top right corner goes to that of this panel. The
        // point passes through site coordinates because the two primitives have different origins.
        if (button && button->isVisible() && control())
            anchor = viewLayout->mapFromSite(mapToSite(QPoint(width(), 0)));
        const int w = m_fieldChooser->sizeHint().width();
        m_fieldChooser->setRect(QRect(anchor.x() - w, anchor.y(), w, inner.height()));
        m_fieldChooser->updateLayout();
    }
    m_fieldChooser->raise();
}

void GridGroupPanelPrimitive::resizeEvent(const QRect &rect)
{
    GraphicPrimitive::resizeEvent(rect);
    // The layout pass sizes the panel after its own layout ran: the buttons follow the new width.
    updateToolWidgets();
}

void GridGroupPanelPrimitive::paintEvent(QPainter &painter)
{
    if (!m_view)
        return;
    if (m_tabs.isEmpty()) {
        const GridViewOptions &options = m_view->options();
        QWidget *grid = m_view->grid();
        const int margin = grid ? grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) : 4;
        const QRect r = QRect(0, 0, width() - m_toolWidgetsWidth, height()).adjusted(margin, margin, -margin, -margin);
        painter.save();
        painter.setFont(options.groupsHeaderTextFont());
        painter.setPen(options.groupsHeaderTextColor());
        const QString text = painter.fontMetrics().elidedText(options.groupsHeaderText(), Qt::ElideRight, r.width());
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.restore();
        return;
    }
    painter.save();
    painter.setPen(Qt::black);
    // Joins neighbouring tabs with an elbow: 3 pixels down from the bottom edge, then 10 to the
    // right. A tab ending at x 105 gets a line from 100 to 110, which is where the next one
    // starts. This needs the list in group order and the gap of 5 used by the layout.
    for (int i = 0; i + 1 < m_tabs.size(); ++i) {
        const GridTabColumnPrimitive *tab = m_tabs.at(i);
        const int R = tab->left() + tab->width();
        const int B = tab->top() + tab->height();
        painter.drawLine(R - 5, B, R - 5, B + 3);
        painter.drawLine(R - 5, B + 3, R + 5, B + 3);
    }
    painter.restore();
}

// A drag that carries no column is left unhandled, whereas a column that cannot be grouped here is
// rejected outright. For the rest, the drag object decides by the drop position.
GraphicPrimitive::DropResult GridGroupPanelPrimitive::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUnhandled;
    auto *column = qobject_cast<GridColumn *>(drag->column());
    if (!column || !m_view || !m_view->checkGrouping(column))
        return DropRejected;
    return drag->checkGroupTarget(point, this, column) ? DropAccepted : DropRejected;
}

GridGroupPanelPrimitive *orv_groupPanel(const GridViewBase *view)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    GraphicPrimitive *panel = layout ? layout->groupPanel() : nullptr;
    // The id, set in the panel's constructor, is what justifies the static cast; a panel with
    // another id gives null.
    return panel && panel->id() == GridHitInfo::GroupPanel ? static_cast<GridGroupPanelPrimitive *>(panel) : nullptr;
}
