/*
 * Measures a toolbar's items and places them in one row, or in several while expanded, and
 * supplies the buttons, separators and menus this needs. createItem() wraps each action with its
 * widget; updateGeomArray() measures the items into m_geomArray when m_dirty is set, and the size
 * functions and layoutActions() read that array. setGeometry() lets layoutActions() place, show
 * and hide the widgets and then puts the extension and customize buttons at the end. m_geomArray
 * runs parallel to m_items, so a change to the items must invalidate the layout before the array
 * is read again.
 */
#include "docktoolbarlayout_p.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"
#include "dockbarsite.h"
#include "dockpanelmanager.h"

#include "commonstyle.h"
#include "customlayout.h"
#include "dpihelpers.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionToolBar>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QWidgetAction>
#include <QtWidgets/private/qlayoutengine_p.h>

#include <algorithm>

namespace {

// These helpers let the same code serve both orientations: along is the direction the items run
// in, across is the bar's thickness. A size of 200 by 30 is 200 along and 30 across when
// horizontal, and 30 along and 200 across when vertical.
int along(Qt::Orientation o, const QSize &s)
{
    return o == Qt::Horizontal ? s.width() : s.height();
}

int across(Qt::Orientation o, const QSize &s)
{
    return o == Qt::Horizontal ? s.height() : s.width();
}

// The reference forms write into the size, so a sum or maximum can be built up in either
// orientation.
int &alongRef(Qt::Orientation o, QSize &s)
{
    return o == Qt::Horizontal ? s.rwidth() : s.rheight();
}

int &acrossRef(Qt::Orientation o, QSize &s)
{
    return o == Qt::Horizontal ? s.rheight() : s.rwidth();
}

// The inverse of along() and across(): 200 along and 30 across make QSize(30, 200) in a vertical
// bar.
QSize fromAlong(Qt::Orientation o, int a, int c)
{
    return o == Qt::Horizontal ? QSize(a, c) : QSize(c, a);
}

// Used for asking the style's metrics only. Unlike the bar's own initStyleOption() it does not
// claim to be movable; handleExtent() tests that itself.
QStyleOptionToolBar barOption(const DockToolBar *bar)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.lineWidth = bar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar);
    option.features = QStyleOptionToolBar::None;
    option.toolBarArea = Qt::NoToolBarArea;
    return option;
}

// Such an action has one widget, and the bar is showing it. layoutActions() therefore leaves the
// action out of the overflow menu.
bool isDefaultWidgetAction(const QAction *action)
{
    auto *widgetAction = qobject_cast<const QWidgetAction *>(action);
    return widgetAction != nullptr && widgetAction->defaultWidget() != nullptr;
}

} // namespace

// QWidgetItem keeps a bare pointer to the widget. alive follows the widget's life beside it, so
// that takeAt() can tell whether the pointer may still be used.
DockToolBarItem::DockToolBarItem(QAction *action, QWidget *widget, bool customWidget)
    : QWidgetItem(widget)
    , action(action)
    , alive(widget)
    , customWidget(customWidget)
{
}

// The customize entry was made without a parent and belongs to the item; deleting it also removes
// it from the menu. The widget is not deleted here: takeAt() or the layout's destructor sees to
// it.
DockToolBarItem::~DockToolBarItem()
{
    delete customizeAction;
}

// Looks at the action and the customize tick, not at whether the widget is hidden. Items left out
// for lack of room have hidden widgets too, and counting them as empty would keep them from coming
// back when the bar grows.
bool DockToolBarItem::isEmpty() const
{
    return action == nullptr || !action->isVisible() || !checked;
}

DockToolBarButton::DockToolBarButton(QWidget *parent)
    : QToolButton(parent)
{
}

// The hint is kept together with the values it was computed from, and is computed again when one
// of them differs. Whatever else comes to influence the size must be added to the key, or a stale
// hint is returned.
QSize DockToolBarButton::sizeHint() const
{
    // Before the key is built, because polishing may change the font.
    ensurePolished();
    const HintKey key{text(), iconSize(), int(toolButtonStyle()), icon().isNull(), int(popupMode()), font(), style()};
    if (m_hint.isValid() && key == m_hintKey)
        return m_hint;
    QStyleOptionToolButton option;
    initStyleOption(&option);
    int w = 0;
    int h = 0;
    if (option.toolButtonStyle != Qt::ToolButtonTextOnly) {
        w = option.iconSize.width();
        h = option.iconSize.height();
    }
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly) {
        const QFontMetrics fm = fontMetrics();
        QSize textSize = fm.size(Qt::TextShowMnemonic, option.text);
        // A space on either side of the text. With spaces 3 pixels wide, a text of 40 by 14 counts
        // as 46 by 14. With a 16 by 16 icon that makes 46 by 34 when the text is under the icon,
        // and 66 by 16 when it is beside it.
        textSize.rwidth() += 2 * orv_horizontalAdvanceFont(fm, QLatin1Char(' '));
        switch (option.toolButtonStyle) {
        case Qt::ToolButtonTextUnderIcon:
            h += 4 + textSize.height();
            w = qMax(w, textSize.width());
            break;
        case Qt::ToolButtonTextBesideIcon:
            w += 4 + textSize.width();
            h = qMax(h, textSize.height());
            break;
        default:
            w = textSize.width();
            h = textSize.height();
            break;
        }
    }
    option.rect.setSize(QSize(w, h));
    // The separate menu arrow needs its own width, on top of icon and text.
    if (popupMode() == QToolButton::MenuButtonPopup)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    m_hint = style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(w, h), this);
    m_hintKey = key;
    return m_hint;
}

void DockToolBarButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

DockToolBarExtentButton::DockToolBarExtentButton(QWidget *parent)
    : QToolButton(parent)
{
    // Checkable because the check mark stands for the expanded state: a click sends the new state
    // straight to DockToolBarLayout::setExpanded().
    setAutoRaise(true);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, parentWidget()));
}

// Connected to the bar's orientationChanged(), so the arrow points along the bar after it has been
// docked at another side.
void DockToolBarExtentButton::setOrientation(Qt::Orientation orientation)
{
    setIcon(style()->standardIcon(orientation == Qt::Horizontal ? QStyle::SP_ToolBarHorizontalExtensionButton
                                                                 : QStyle::SP_ToolBarVerticalExtensionButton,
                                  nullptr, parentWidget()));
}

QSize DockToolBarExtentButton::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, parentWidget());
    return QSize(extent, extent);
}

void DockToolBarExtentButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The extension arrow is the icon; no menu arrow besides it.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

DockToolBarCustomizeButton::DockToolBarCustomizeButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

QSize DockToolBarCustomizeButton::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, parentWidget());
    return QSize(extent, extent);
}

void DockToolBarCustomizeButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The primitive is one that CommonStyle adds to QStyle's own, hence the cast.
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_ToolCustomizeButton), &option,
                           &painter, this);
}

// Takes the bar's present orientation; later changes arrive through the connection made in
// createItem().
DockToolBarSeparator::DockToolBarSeparator(DockToolBar *parent)
    : QWidget(parent)
    , m_orientation(parent != nullptr ? parent->orientation() : Qt::Horizontal)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void DockToolBarSeparator::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

QSize DockToolBarSeparator::sizeHint() const
{
    QStyleOption option;
    option.initFrom(this);
    // The same extent is given both ways, so the hint holds for either orientation. The layout
    // stretches the separator across the bar when it places it.
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget());
    return QSize(extent, extent);
}

void DockToolBarSeparator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (m_orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

DockToolBarCustomizeMenu::DockToolBarCustomizeMenu(QWidget *parent)
    : QMenu(parent)
{
}

// A release counts only over the entry that is active; elsewhere it does nothing and the menu
// stays as it is.
void DockToolBarCustomizeMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = activeAction();
    if (action == nullptr || action != actionAt(event->position().toPoint()))
        return;
    if (action->isCheckable()) {
        // Toggling an entry leaves this menu and the menu it hangs off open.
        action->trigger();
        return;
    }
    auto *outer = dynamic_cast<DockToolBarCustomizeMenu *>(parentWidget());
    // The flag makes closeEvent() refuse while the base class handles the release, in this menu
    // and in the one it hangs off.
    keepOpen = true;
    if (outer != nullptr)
        outer->keepOpen = true;
    // Handling the release triggers the entry, and a receiver may delete either menu. Both are
    // checked before their flags are reset.
    QPointer<DockToolBarCustomizeMenu> self(this);
    QPointer<DockToolBarCustomizeMenu> guardOuter(outer);
    QMenu::mouseReleaseEvent(event);
    if (self != nullptr)
        self->keepOpen = false;
    if (guardOuter != nullptr)
        guardOuter->keepOpen = false;
}

void DockToolBarCustomizeMenu::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (keepOpen)
        event->ignore();
}

// The extension and customize buttons are children of the bar but no items of the layout: count()
// leaves them out and setGeometry() places them by hand. Without a DockToolBar as parent they are
// not made, which is why other methods test them for null.
DockToolBarLayout::DockToolBarLayout(QWidget *parent)
    : QLayout(parent)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    m_extension = new DockToolBarExtentButton(bar);
    m_extension->setFocusPolicy(Qt::NoFocus);
    m_extension->hide();
    connect(DockToolBarPrivate::get(bar), &DockBarBasePrivate::orientationChanged, m_extension,
            &DockToolBarExtentButton::setOrientation);

    m_customizeButton = new DockToolBarCustomizeButton(bar);
    m_customizeButton->setFocusPolicy(Qt::NoFocus);
    m_customizeButton->setPopupMode(QToolButton::InstantPopup);
    auto *outer = new DockToolBarCustomizeMenu(m_customizeButton);
    // The inner menu has the outer one as its parent; mouseReleaseEvent() finds the outer menu by
    // this.
    m_customizeMenu = new DockToolBarCustomizeMenu(outer);
    m_customizeMenu->setTitle(DockPanelManager::tr_compatible("Add or Remove Buttons"));
    outer->addMenu(m_customizeMenu);
    m_customizeButton->setMenu(outer);

    QWidget *host = bar->parentWidget();
    // A first choice from the parent at construction. checkUsePopupMenu() makes it again when the
    // bar changes its parent.
    setUsePopupMenu(host == nullptr || !host->inherits("DockMainWindow"));
}

// Widgets obtained from a widget action are given back to it. Buttons and separators are left to
// the bar, which is their parent.
DockToolBarLayout::~DockToolBarLayout()
{
    while (!m_items.isEmpty()) {
        DockToolBarItem *item = m_items.takeFirst();
        if (item->customWidget) {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(item->action.data()))
                widgetAction->releaseWidget(item->widget());
        }
        delete item;
    }
    delete m_extension;
    delete m_customizeButton;
}

// Null when the parent is no DockToolBar, which includes a bar whose own destructor has already
// run. The layout can still be called then, so the methods check the result.
DockToolBar *DockToolBarLayout::toolBar() const
{
    return qobject_cast<DockToolBar *>(parentWidget());
}

// An item must come with its action, so foreign items are refused and stay with the caller.
void DockToolBarLayout::addItem(QLayoutItem *item)
{
    Q_UNUSED(item);
    qWarning("DockToolBarLayout::addItem(): please use addAction() instead");
}

// An index out of range gives null, which is how QLayout's own loops find the end.
QLayoutItem *DockToolBarLayout::itemAt(int index) const
{
    return m_items.value(index, nullptr);
}

int DockToolBarLayout::count() const
{
    return int(m_items.size());
}

int DockToolBarLayout::indexOf(QAction *action) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->action == action)
            return i;
    }
    return -1;
}

// Takes the item out and passes its ownership to the caller. Its widget is dealt with here: a
// custom one goes back to its action, a button or separator is hidden and deleted later.
QLayoutItem *DockToolBarLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    DockToolBarItem *item = m_items.takeAt(index);
    // Otherwise the overflow menu would go on offering an action the bar no longer has.
    if (m_popupMenu != nullptr && item->action != nullptr)
        m_popupMenu->removeAction(item->action);
    QWidget *widget = item->alive.isNull() ? nullptr : item->widget();
    if (widget == nullptr) {
        // Its widget is going: Qt's layout hands the item back while the
        // widget is half destroyed.
    } else if (item->customWidget) {
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(item->action.data()))
            widgetAction->releaseWidget(widget);
    } else if (widget != nullptr) {
        widget->hide();
        // Deleted later and not at once, since the action may be removed from a slot that this
        // very button's click has called.
        widget->deleteLater();
    }
    invalidate();
    return item;
}

void DockToolBarLayout::insertAction(int index, QAction *action)
{
    DockToolBarItem *item = createItem(action);
    if (item == nullptr)
        return;
    // An index of -1, from a before that was not found, puts the item first; one past the end
    // appends it.
    index = qBound(0, index, int(m_items.size()));
    m_items.insert(index, item);
    invalidate();
}

// Chooses the widget in three steps: a widget action's own, a separator, else a tool button.
// Returns null without a bar or an action. The caller inserts the item into m_items.
DockToolBarItem *DockToolBarLayout::createItem(QAction *action)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr || action == nullptr)
        return nullptr;
    QWidget *widget = nullptr;
    bool customWidget = false;
    if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
        // May return null, for example when the default widget is already in use elsewhere. The
        // action then gets a plain button further down.
        widget = widgetAction->requestWidget(bar);
        if (widget != nullptr) {
            // The widget is placed by its full rectangle, without the extra margins a style may
            // define for layouts.
            widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
            customWidget = true;
        }
    } else if (action->isSeparator()) {
        auto *separator = new DockToolBarSeparator(bar);
        connect(DockToolBarPrivate::get(bar), &DockBarBasePrivate::orientationChanged, separator,
                &DockToolBarSeparator::setOrientation);
        widget = separator;
    }
    bool justify = false;
    if (widget == nullptr) {
        auto *button = new DockToolBarButton(bar);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The present values are set by hand and later ones come by signal, as the signals tell of
        // changes only.
        button->setIconSize(bar->iconSize());
        button->setToolButtonStyle(bar->toolButtonStyle());
        connect(bar, &DockToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        connect(bar, &DockToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        button->setDefaultAction(action);
        connect(button, &QToolButton::triggered, bar, &DockToolBar::actionTriggered);
        widget = button;
        justify = true;
    }
    // Hidden until layoutActions() has given it a place; shown at once, it would appear at the
    // bar's corner first.
    widget->hide();
    auto *item = new DockToolBarItem(action, widget, customWidget);
    if (justify)
        item->setAlignment(Qt::AlignJustify);
    // Separators get no entry in the customize menu, so the user cannot hide them one by one. A
    // null customizeAction marks this in the methods below.
    if (!action->isSeparator()) {
        auto *customize = new QAction();
        customize->setCheckable(true);
        // Connected to triggered() and not to toggled(): setHiddenActions() can set the tick
        // without being called back here.
        connect(customize, &QAction::triggered, this, &DockToolBarLayout::customizeChanged);
        customize->setVisible(action->isVisible());
        if (action->isVisible()) {
            customize->setText(action->text().isEmpty() ? DockPanelManager::tr_compatible("Action") : action->text());
            customize->setChecked(item->checked);
        }
        item->customizeAction = customize;
        if (m_customizeMenu != nullptr)
            m_customizeMenu->addAction(customize);
    }
    return item;
}

// The layout reckons with one margin for all sides. Unequal margins count as 0.
int DockToolBarLayout::margin() const
{
    const QMargins m = contentsMargins();
    return (m.left() == m.top() && m.left() == m.right() && m.left() == m.bottom()) ? m.left() : 0;
}

// Needs both the style's consent and a bar site as parent; a floating bar is therefore not movable
// and has no handle.
bool DockToolBarLayout::movable() const
{
    DockToolBar *bar = toolBar();
    return bar != nullptr && DockToolBarPrivate::get(bar)->movable
        && qobject_cast<DockBarSite *>(bar->parentWidget()) != nullptr;
}

// Zero for a bar that cannot be moved, so its items start right after the margin.
int DockToolBarLayout::handleExtent() const
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr || !movable())
        return 0;
    const QStyleOptionToolBar option = barOption(bar);
    return bar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &option, bar);
}

int DockToolBarLayout::extensionExtent() const
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return 0;
    const QStyleOptionToolBar option = barOption(bar);
    return bar->style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, &option, bar);
}

// Must run after a change of style, icon size or parent. Margin and frame are added up and set
// equal on all sides, as margin() needs: an item margin of 1 and a frame of 2 give 3.
void DockToolBarLayout::updateMarginAndSpacing()
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    QStyle *style = bar->style();
    const QStyleOptionToolBar option = barOption(bar);
    const int m = style->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, bar)
        + style->pixelMetric(QStyle::PM_ToolBarFrameWidth, &option, bar);
    setContentsMargins(m, m, m, m);
    setSpacing(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, &option, bar));
    QStyleOptionToolButton buttonOption;
    buttonOption.iconSize = bar->iconSize();
    const QSize size = style->sizeFromContents(QStyle::CT_ToolButton, &buttonOption, bar->iconSize(), nullptr);
    // The size of a button with an icon only, but no lower than the common item height. It is the
    // least length hinted for an item other than a separator and the least thickness of the bar.
    m_standardSize = QSize(size.width(), qMax(size.height(), CustomLayout::calcItemHeight(bar)));
    invalidate();
}

// Does nothing unless the layout was invalidated, so the size functions may call it freely. The
// results are kept in mutable members, which is why it can be const.
void DockToolBarLayout::updateGeomArray() const
{
    DockToolBar *bar = toolBar();
    if (!m_dirty || bar == nullptr)
        return;
    const Qt::Orientation o = bar->orientation();
    const int s = spacing();
    const int m = margin();
    const int handle = handleExtent();
    const int extent = extensionExtent();

    QSize minimum(0, 0);
    QSize hint(0, 0);
    // Starting with the standard thickness keeps a bar without items from collapsing.
    acrossRef(o, minimum) = across(o, m_standardSize);
    acrossRef(o, hint) = across(o, m_standardSize);
    m_expanding = false;
    // One entry more than there are items: layoutActions() uses it as filler when a row reaches
    // the last item.
    m_geomArray = QList<Entry>(m_items.size() + 1);

    // True while a separator would have nothing before it. For separator, A, separator, hidden B,
    // separator, C, the first separator is empty, the second is kept, and the third is empty
    // because it follows hidden B. One separator is left between A and C.
    bool running = true;
    int counted = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        DockToolBarItem *item = m_items.at(i);
        const bool separator = item->action != nullptr && item->action->isSeparator();
        // A separator after the start or after an empty item takes no room.
        if (!separator || !running)
            running = item->isEmpty();
        const bool expansive = (item->expandingDirections() & o) != 0;
        m_expanding = m_expanding || expansive;
        QSize itemHint = item->sizeHint();
        const QSize itemMinimum = item->minimumSize();
        Entry &entry = m_geomArray[i];
        entry.empty = running;
        if (!running) {
            if (!separator)
                alongRef(o, itemHint) = qMax(along(o, itemHint), along(o, m_standardSize));
            // Only the first item counts towards the minimum length; the others can go into the
            // menu or onto further rows.
            if (counted == 0)
                alongRef(o, minimum) += along(o, itemMinimum);
            acrossRef(o, minimum) = qMax(across(o, minimum), across(o, itemMinimum));
            alongRef(o, hint) += (counted > 0 ? s : 0) + along(o, itemHint);
            acrossRef(o, hint) = qMax(across(o, hint), across(o, itemHint));
            ++counted;
            entry.sizeHint = along(o, itemHint);
            entry.maximumSize = along(o, item->maximumSize());
            entry.minimumSize = along(o, itemMinimum);
            entry.expansive = expansive;
            if (QWidget *widget = item->widget()) {
                entry.stretch = o == Qt::Horizontal ? widget->sizePolicy().horizontalStretch()
                                                    : widget->sizePolicy().verticalStretch();
            }
        }
    }
    m_empty = counted == 0;
    // The customize button's extent is always included, and the extension button's too once there
    // are two items. For three items of 23, handle 10, extent 12, spacing 1 and margin 3, the
    // minimum is 23 + 22 + 13 + 6 = 64.
    alongRef(o, minimum) += handle + extent;
    if (counted > 1)
        alongRef(o, minimum) += extent + s;
    alongRef(o, minimum) = qMax(along(o, minimum), along(o, m_standardSize));
    minimum += QSize(2 * m, 2 * m);
    // No room for the extension button here, since nothing is left out at the hinted size. With
    // the same numbers the items take 71 and the hint is 71 + 22 + 6 = 99.
    alongRef(o, hint) += handle + extent;
    alongRef(o, hint) = qMax(along(o, hint), along(o, m_standardSize));
    hint += QSize(2 * m, 2 * m);
    m_minimumSize = minimum;
    m_hint = hint;
    m_dirty = false;
}

QSize DockToolBarLayout::sizeHint() const
{
    updateGeomArray();
    return m_hint;
}

QSize DockToolBarLayout::minimumSize() const
{
    updateGeomArray();
    return m_minimumSize;
}

Qt::Orientations DockToolBarLayout::expandingDirections() const
{
    updateGeomArray();
    DockToolBar *bar = toolBar();
    if (!m_expanding || bar == nullptr)
        return Qt::Orientations();
    return bar->orientation();
}

bool DockToolBarLayout::isEmpty() const
{
    updateGeomArray();
    return m_empty;
}

// Ignored while setGeometry() runs: showing and hiding item widgets would otherwise mark the
// layout dirty again and start it over.
void DockToolBarLayout::invalidate()
{
    if (m_laying)
        return;
    m_dirty = true;
    QLayout::invalidate();
}

// Places the items in a bar of the given size and returns whether the first row could not hold
// them all. Without expansion one row is filled and the rest goes to the overflow menu; with it,
// further rows follow. Widgets are shown and hidden only after all of them have been placed.
bool DockToolBarLayout::layoutActions(const QSize &size)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return false;
    updateGeomArray();
    const Qt::Orientation o = bar->orientation();
    const int s = spacing();
    const int m = margin();
    const int handle = handleExtent();
    const int extent = extensionExtent();
    // What is left for the items after the margins, the customize button and the handle: 99 less
    // 6, 12 and 10 gives 71.
    const int space = along(o, size) - 2 * m - extent - handle;
    if (space <= 0)
        return false;
    QList<QAction *> overflow;

    bool ranOut = false;
    bool popupHasAction = false;
    int rowPos = m;
    QList<QWidget *> toShow;
    QList<QWidget *> toHide;
    int i = 0;
    bool firstRow = true;
    while (i < m_items.size()) {
        // Each row works on a fresh copy, because the entry after the row's last item is
        // overwritten below. In the next row that entry is a real item again.
        QList<QLayoutStruct> a(m_geomArray.size());
        for (int k = 0; k < m_geomArray.size(); ++k) {
            const Entry &e = m_geomArray.at(k);
            a[k].init(e.stretch, e.minimumSize);
            a[k].sizeHint = e.sizeHint;
            a[k].maximumSize = e.maximumSize;
            a[k].expansive = e.expansive;
            a[k].empty = e.empty;
        }
        const int start = i;
        int used = 0;
        int rowHeight = 0;
        bool expansiveRow = false;
        int wantedMaximum = 0;
        int previous = -1;
        int taken = 0;
        for (; i < m_items.size(); ++i) {
            if (a[i].empty)
                continue;
            const int newSize = used + (taken == 0 ? 0 : s) + a[i].minimumSize;
            // Minimum sizes decide how many items a row takes. The first one is taken even if it
            // is too long, so each row uses up at least one item and the loop comes to an end.
            if (previous != -1 && newSize > space) {
                if (firstRow)
                    ranOut = true;
                // Leave room for the extension button.
                if (taken > 1 && used + s + extent > space)
                    i = previous;
                break;
            }
            if (m_expanded)
                rowHeight = qMax(rowHeight, across(o, m_items.at(i)->sizeHint()));
            expansiveRow = expansiveRow || a[i].expansive;
            used = newSize;
            // Adds up the most each item can make use of: its maximum if it expands, its minimum
            // if it only has a stretch, else its hint.
            wantedMaximum += s
                + (a[i].expansive ? a[i].maximumSize : (a[i].stretch > 0 ? a[i].minimumSize : a[i].sizeHint));
            previous = i;
            ++taken;
        }
        // The entry after the row's last item takes what the row leaves.
        a[i].sizeHint = 0;
        a[i].maximumSize = QWIDGETSIZE_MAX;
        a[i].minimumSize = 0;
        a[i].expansive = true;
        a[i].stretch = 0;
        a[i].empty = true;
        // Even at their maximum the expanding items do not fill the row, so the filler is brought
        // back in and limited to the remainder.
        if (expansiveRow && wantedMaximum < space) {
            expansiveRow = false;
            a[i].maximumSize = space - wantedMaximum;
        }
        // The filler takes part unless the row's own items expand into the space. Two buttons of
        // 23 in a space of 71 thus keep their size at the start of the row, and the filler takes
        // the rest.
        qGeomCalc(a, start, i - start + (expansiveRow ? 0 : 1), 0, space - (ranOut ? extent + s : 0), s);

        for (int j = start; j < i; ++j) {
            DockToolBarItem *item = m_items.at(j);
            QWidget *widget = item->widget();
            if (a[j].empty) {
                if (widget != nullptr && !widget->isHidden())
                    toHide.append(widget);
                continue;
            }
            const QPoint pos = o == Qt::Horizontal ? QPoint(m + handle + a[j].pos, rowPos)
                                                   : QPoint(rowPos, m + handle + a[j].pos);
            // In an expanded bar an item is as thick as its row, else as thick as the bar within
            // its margins.
            const QSize itemSize = fromAlong(o, a[j].size, m_expanded ? rowHeight : across(o, size) - 2 * m);
            QRect r(pos, itemSize);
            if (o == Qt::Horizontal) {
                // Mirrored within the whole bar, so in a right-to-left layout the items start at
                // the right.
                r = QStyle::visualRect(bar->layoutDirection(), QRect(QPoint(0, 0), size), r);
                if (item->action != nullptr && item->action->isSeparator()) {
                    r.setTop(m);
                    r.setBottom(r.bottom() - m);
                }
            }
            item->setGeometry(r);
            if (widget != nullptr && widget->isHidden())
                toShow.append(widget);
        }
        if (!m_expanded) {
            for (int j = i; j < m_items.size(); ++j) {
                DockToolBarItem *item = m_items.at(j);
                if (QWidget *widget = item->widget(); widget != nullptr && !widget->isHidden())
                    toHide.append(widget);
                // Asks m_geomArray and not the row's copy: there the first item left out has just
                // been turned into the filler and marked empty.
                if (m_popupMenu != nullptr && !m_geomArray.at(j).empty && item->action != nullptr
                    && !isDefaultWidgetAction(item->action)) {
                    overflow.append(item->action);
                    popupHasAction = true;
                }
            }
            break;
        }
        rowPos += rowHeight + s;
        firstRow = false;
    }
    // Rebuilt only when the overflow changed: a squeezed bar is laid out on
    // every resize of its window.
    // Compared by hand: Qt 6.4 compares two empty lists with a null memcmp.
    const QList<QAction *> shown = m_popupMenu != nullptr ? m_popupMenu->actions() : QList<QAction *>();
    if (m_popupMenu != nullptr
        && (shown.size() != overflow.size() || !std::equal(shown.cbegin(), shown.cend(), overflow.cbegin()))) {
        m_popupMenu->clear();
        m_popupMenu->addActions(overflow);
    }
    // An extension button with an empty menu is disabled. This happens when the items left out are
    // all separators without room or embedded widgets, for instance.
    if (m_extension != nullptr)
        m_extension->setEnabled(m_popupMenu == nullptr || popupHasAction);
    // Put off until here so that each widget appears at its final place.
    for (QWidget *widget : std::as_const(toShow))
        widget->show();
    for (QWidget *widget : std::as_const(toHide))
        widget->hide();
    return ranOut;
}

void DockToolBarLayout::setGeometry(const QRect &rect)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    // Together with m_laying this keeps the layout from being activated or invalidated by what it
    // does to its own widgets. Both are set back at the end, so do not return in between.
    setEnabled(false);
    m_laying = true;
    QLayout::setGeometry(rect);
    const bool ranOut = layoutActions(rect.size());
    // m_popupPending keeps one request in the queue however often the bar is laid out before it
    // runs.
    if (ranOut && !m_expanded && m_popupMenu == nullptr && m_extension != nullptr && !m_popupPending) {
        // Commands left off a line that nothing makes room for: the
        // extension button offers them as a menu. Made from the event loop:
        // what the new menu tells may reach receivers that delete the bar's
        // window, which must not happen inside its layout.
        m_popupPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_popupPending = false;
                // The state may have changed while the call was queued, so it is checked again.
                if (m_popupMenu != nullptr || m_expanded)
                    return;
                const QPointer<DockToolBarLayout> self(this);
                setUsePopupMenu(true);
                if (!self.isNull())
                    invalidate();
            },
            Qt::QueuedConnection);
    }
    const Qt::Orientation o = bar->orientation();
    const int m = margin();
    const int extent = extensionExtent();
    QRect customizeRect;
    QRect extensionRect;
    if (o == Qt::Horizontal) {
        // The customize button stands at the very end with the extension button before it. For a
        // width of 99, margin 3 and extent 12 they start at 84 and 72; mirrored, the customize
        // button starts at 3.
        customizeRect = QRect(rect.left() + rect.width() - m - extent, rect.top() + m, extent, rect.height() - 2 * m);
        extensionRect = customizeRect.translated(-extent, 0);
        // The end of the line follows the items when they are mirrored.
        customizeRect = QStyle::visualRect(bar->layoutDirection(), rect, customizeRect);
        extensionRect = QStyle::visualRect(bar->layoutDirection(), rect, extensionRect);
    } else {
        customizeRect = QRect(rect.left() + m, rect.top() + rect.height() - m - extent, rect.width() - 2 * m, extent);
        extensionRect = customizeRect.translated(0, -extent);
    }
    if (m_customizeButton != nullptr) {
        m_customizeButton->setGeometry(customizeRect);
        m_customizeButton->show();
    }
    if (m_extension != nullptr) {
        // Also shown in an expanded bar whose items all fit, because it is the button that
        // collapses the bar again.
        if (m_expanded || ranOut) {
            m_extension->setGeometry(extensionRect);
            m_extension->show();
        } else {
            m_extension->hide();
        }
    }
    m_laying = false;
    setEnabled(true);
}

// Estimates the size for showing the items in several rows, starting from the bar's present size.
// A bar without visible items gives 0 by 0.
QSize DockToolBarLayout::expandedSize(const QSize &size) const
{
    updateGeomArray();
    DockToolBar *bar = toolBar();
    if (bar == nullptr || m_empty)
        return QSize(0, 0);
    const Qt::Orientation o = bar->orientation();
    const int s = spacing();
    const int m = margin();
    const int handle = handleExtent();
    const int extent = extensionExtent();

    int total = 0;
    int counted = 0;
    for (const Entry &e : std::as_const(m_geomArray)) {
        if (e.empty)
            continue;
        total += (counted > 0 ? s : 0) + e.minimumSize;
        ++counted;
    }
    // The largest number whose square does not exceed the item count, but at least 2: ten items
    // aim at three rows, three items at two.
    int rows = 1;
    while ((rows + 1) * (rows + 1) <= counted)
        ++rows;
    rows = qMax(rows, 2);
    // The length to aim at for a row. Ten items of 23 with spacing 1 make 239; a third of that is
    // 79, and with extent 12 and spacing 1 it becomes 92. It is then raised to the bar's present
    // length and limited to the parent's.
    int space = total / rows + extent + s;
    space = qMax(space, along(o, size) - 2 * m - handle);
    if (QWidget *parent = bar->parentWidget())
        space = qMin(space, along(o, parent->size()) - 2 * m - handle);

    int widest = 0;
    int height = 0;
    int rowCount = 0;
    int i = 0;
    while (i < m_items.size()) {
        int used = 0;
        int rowHeight = 0;
        int previous = -1;
        int taken = 0;
        for (; i < m_items.size(); ++i) {
            if (m_geomArray.at(i).empty)
                continue;
            const int newSize = used + (taken == 0 ? 0 : s) + m_geomArray.at(i).minimumSize;
            rowHeight = qMax(rowHeight, across(o, m_items.at(i)->sizeHint()));
            if (previous != -1 && newSize > space) {
                if (taken > 1 && used + s + extent > space) {
                    // The last item moves to the next row to make room for the extension button,
                    // so its length and spacing are taken off again.
                    used -= s + m_geomArray.at(previous).minimumSize;
                    i = previous;
                }
                break;
            }
            used = newSize;
            previous = i;
            ++taken;
        }
        // Only empty items were left; they add no row.
        if (taken == 0)
            break;
        widest = qMax(widest, used);
        height += (rowCount > 0 ? s : 0) + rowHeight;
        ++rowCount;
    }
    int alongResult = widest + 2 * m + handle + s + extent;
    alongResult = qMax(alongResult, along(o, size));
    if (QWidget *parent = bar->parentWidget())
        alongResult = qMin(alongResult, along(o, parent->size()));
    return fromAlong(o, alongResult, height + 2 * m);
}

void DockToolBarLayout::checkUsePopupMenu()
{
    DockToolBar *bar = toolBar();
    if (bar != nullptr && bar->parentWidget() != nullptr
        && bar->dockBarArea() != Orvane::FloatingDockBarArea) {
        setUsePopupMenu(!(across(bar->orientation(), expandedSize(bar->size()))
                          < across(bar->orientation(), bar->size())));
        return;
    }
    // A floating bar, or one without a parent, offers what does not fit as a menu.
    setUsePopupMenu(true);
}

// Switches what the extension button does: open a menu of the actions left out, or expand the bar.
// m_popupMenu is non-null exactly in the menu mode, and other methods read the mode from that. The
// menu is made empty; layoutActions() fills it.
void DockToolBarLayout::setUsePopupMenu(bool use)
{
    if (m_extension == nullptr)
        return;
    if (!m_dirty && use != (m_popupMenu != nullptr))
        invalidate();
    if (use) {
        // Otherwise a click would expand the bar as well as open the menu.
        disconnect(m_extension, &QToolButton::clicked, this, &DockToolBarLayout::setExpanded);
        m_extension->setPopupMode(QToolButton::InstantPopup);
        if (m_popupMenu == nullptr)
            m_popupMenu = new QMenu(m_extension);
        m_extension->setMenu(m_popupMenu);
    } else {
        // Repeated calls must not add a second connection, hence the unique one.
        connect(m_extension, &QToolButton::clicked, this, &DockToolBarLayout::setExpanded, Qt::UniqueConnection);
        m_extension->setPopupMode(QToolButton::DelayedPopup);
        // Taken off the button before the menu is deleted.
        m_extension->setMenu(nullptr);
        delete m_popupMenu;
        m_popupMenu = nullptr;
    }
}

void DockToolBarLayout::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    // The tick must match the state also when the bar collapses by itself after the pointer left,
    // or the next click would send the wrong one. setChecked() does not emit clicked(), so this
    // does not come back here.
    if (m_extension != nullptr)
        m_extension->setChecked(expanded);
}

// Must be reached by the signal of a customize entry: sender() is what finds the item, and it is
// null in a direct call.
void DockToolBarLayout::customizeChanged(bool checked)
{
    QObject *source = sender();
    for (DockToolBarItem *item : std::as_const(m_items)) {
        if (item->customizeAction != source)
            continue;
        if (item->checked != checked)
            item->checked = checked;
        break;
    }
    customizeApplied();
}

// Lists what was unticked in the customize menu, not what is hidden for lack of room. Separators
// have no entry and do not appear.
QList<QAction *> DockToolBarLayout::hiddenActions() const
{
    QList<QAction *> hidden;
    for (const DockToolBarItem *item : std::as_const(m_items)) {
        if (item->customizeAction != nullptr && !item->checked && !item->action.isNull())
            hidden.append(item->action.data());
    }
    return hidden;
}

// The list replaces the whole state: an action that is not in it is ticked again. Actions that are
// not in the bar are ignored.
void DockToolBarLayout::setHiddenActions(const QList<QAction *> &hidden)
{
    bool changed = false;
    for (DockToolBarItem *item : std::as_const(m_items)) {
        if (item->customizeAction == nullptr || item->action.isNull())
            continue;
        const bool checked = !hidden.contains(item->action.data());
        if (item->checked == checked)
            continue;
        item->checked = checked;
        // The tick is set without triggering customizeChanged(), so the layout is renewed once at
        // the end and not for each item.
        item->customizeAction->setChecked(checked);
        changed = true;
    }
    if (changed)
        customizeApplied();
}

// Makes a changed choice of items take effect. In a site the window's layout must be invalidated
// too, because the bar's new size also moves its neighbours; elsewhere the bar's own layout is
// enough.
void DockToolBarLayout::customizeApplied()
{
    DockToolBar *bar = toolBar();
    auto *site = bar != nullptr ? qobject_cast<DockBarSite *>(bar->parentWidget()) : nullptr;
    QWidget *window = site != nullptr ? site->parentWidget() : nullptr;
    if (window != nullptr && window->layout() != nullptr) {
        m_dirty = true;
        QLayout::invalidate();
        window->layout()->invalidate();
    } else {
        invalidate();
    }
}
