/*
 * Implements a ribbon bar's application menu, with a column of items, a side area for a preview
 * widget or page popups, and a row of buttons at the bottom. The frame margins reserve room above
 * the items and for the bottom row, and layout, painting and the placing of pages all rely on
 * them. Pages are popups attached to items as submenus, and when shown they cover the side area.
 * Mouse and keyboard input is offered to a RibbonMenuCommand held in the private data, while split
 * items and bottom buttons choose their actions directly.
 */
#include "ribbonsystemmenu.h"
#include "ribbonsystemmenu_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "ribbonsystembuttonstyleoption.h"
#include "ribbonsystemmenustyleoption.h"
#include "ribbonsystempageoption.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtWidgets/QStyleOption>

namespace {

// Dynamic property on the action itself: addPageSystemPopup sets it and mouseReleaseEvent reads it
// to recognise a split item.
const char *const SplitActionProperty = "SplitActionPopup_";
// The command part of a split item ends this far before the item's right edge.
const int SplitArrowWidth = 20;
const int PopupBarButtonSpacing = 6;

} // namespace

// --- RibbonSystemMenu ---

RibbonSystemMenuPrivate &RibbonSystemMenu::orv_d()
{
    // The cast holds because the constructor hands the base a RibbonSystemMenuPrivate.
    return static_cast<RibbonSystemMenuPrivate &>(PopupMenu::orv_d());
}

const RibbonSystemMenuPrivate &RibbonSystemMenu::orv_d() const
{
    return static_cast<const RibbonSystemMenuPrivate &>(PopupMenu::orv_d());
}

void RibbonSystemMenuPrivate::updateMargins()
{
    // Also runs from the base constructor, before the menu is complete.
    PopupMenu *menu = m_public;
    const auto *bar = qobject_cast<const RibbonBar *>(menu->parent());
    // With a row height of 22 the top margin is 24 plus the style's own; without a bar it is 2
    // plus the style's. The 29 at the bottom makes room for the button row that updateLayout
    // places there.
    const int top = (bar != nullptr ? bar->rowItemHeight() : 0) + 2;
    setFrameMargins(styleFrameMargins()
                    + QMargins(CommonStylePrivate::dpiScaled(1, menu), top, CommonStylePrivate::dpiScaled(1, menu),
                               CommonStylePrivate::dpiScaled(29, menu)));
}

RibbonSystemMenu::RibbonSystemMenu(RibbonBar *bar)
    : PopupMenu(*new RibbonSystemMenuPrivate, bar)
{
    // The base constructor ran its margins before this type was complete.
    orv_d().updateMargins();
    orv_d().m_commands = std::make_unique<RibbonMenuCommand>(this);
}

RibbonSystemMenu::~RibbonSystemMenu() = default;

RibbonBar *RibbonSystemMenu::ribbonBar() const
{
    return qobject_cast<RibbonBar *>(parent());
}

// The new action is a child of its button and is deleted with it. Buttons are placed from the
// right, so the first one added ends up rightmost.
QAction *RibbonSystemMenu::addPopupBarAction(const QString &text)
{
    auto *button = new RibbonSystemMenuButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    orv_d().m_popupBarButtons.append(button);
    button->setText(text);
    auto *action = new QAction(text, button);
    button->setDefaultAction(action);
    return action;
}

// A null action or the text-under-icon style adds nothing. The action keeps its owner, as
// setDefaultAction does not take it over.
void RibbonSystemMenu::addPopupBarAction(QAction *action, Qt::ToolButtonStyle style)
{
    if (style == Qt::ToolButtonTextUnderIcon || action == nullptr)
        return;
    auto *button = new RibbonSystemMenuButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(style);
    orv_d().m_popupBarButtons.append(button);
    button->setText(action->text());
    button->setDefaultAction(action);
}

// The menu has one recent file list, used as its preview widget. Later calls return the same list
// and ignore their caption.
RibbonPageSystemRecentFileList *RibbonSystemMenu::addPageRecentFile(const QString &caption)
{
    RibbonSystemMenuPrivate &d = orv_d();
    if (d.m_recentFileList == nullptr) {
        d.m_recentFileList = new RibbonPageSystemRecentFileList(caption);
        setPreviewWidget(d.m_recentFileList);
    }
    return d.m_recentFileList;
}

// The page is a child of the menu and becomes the submenu of defaultAction. With a null action it
// is still created and counted in the width of the side area, but is attached to no item.
RibbonPageSystemPopup *RibbonSystemMenu::addPageSystemPopup(const QString &caption, QAction *defaultAction,
                                                            bool splitAction)
{
    auto *popup = new RibbonPageSystemPopup(caption, this);
    if (defaultAction != nullptr) {
        popup->setDefaultAction(defaultAction);
        if (splitAction)
            defaultAction->setProperty(SplitActionProperty, true);
        defaultAction->setMenu(static_cast<QMenu *>(popup));
    }
    orv_d().m_sidePages.append(popup);
    return popup;
}

// A menu with a bar chooses its own place on each show, whatever position it had before. With the
// tab bar at (100, 50) and style margins of 3, it moves to (97, 47), so that its contents start at
// the tab bar's corner.
void RibbonSystemMenu::setVisible(bool visible)
{
    if (visible) {
        if (RibbonBar *bar = ribbonBar()) {
            const QMargins m = orv_d().styleMargins();
            QPoint pos = RibbonBarPrivate::get(bar)->tabBar()->mapToGlobal(QPoint(0, 0));
            pos -= QPoint(m.left(), m.top());
            const QRect avail = orv_availableGeometry(this);
            const QSize size = sizeHint();
            // The menu does not fit below. If it does not fit above either, it starts at the top
            // of the screen area: at y 300 with a height of 900 it goes to 0. Otherwise it sits
            // above the window's frame: with the window's contents at y 680, a title bar of 30 and
            // a menu height of 500, it goes to 680 - 30 - 500 = 150.
            if (avail.bottom() < pos.y() + size.height()) {
                if (QWidget *window = bar->parentWidget()) {
                    if (pos.y() - avail.top() < size.height())
                        pos.setY(avail.top());
                    else
                        pos.setY(window->geometry().y() - qAbs(window->frameGeometry().top() - window->geometry().top())
                                 - size.height());
                }
            }
            move(pos);
        }
    }
    QWidget::setVisible(visible);
}

// Reserves room for the widest page before any page is open. The base hint is taken to include the
// preview already, so only the excess is added: a page of 300 beside a preview of 200 turns 450
// into 550, while a page of 150 changes nothing. Deleted pages leave null entries, which are
// skipped.
QSize RibbonSystemMenu::sizeHint() const
{
    const RibbonSystemMenuPrivate &d = orv_d();
    QSize size = PopupMenu::sizeHint();
    int pageWidth = 0;
    for (const QPointer<QWidget> &page : d.m_sidePages) {
        if (page != nullptr)
            pageWidth = qMax(pageWidth, page->sizeHint().width());
    }
    const QWidget *preview = previewWidget();
    const int previewWidth = preview != nullptr ? preview->sizeHint().width() : 0;
    if (pageWidth > previewWidth)
        size.rwidth() += pageWidth - previewWidth;
    return size;
}

void RibbonSystemMenu::updateLayout()
{
    RibbonSystemMenuPrivate &d = orv_d();
    PopupMenuBar *bar = d.scrollMenuBar();
    if (bar == nullptr)
        return;
    const QMargins &m = d.frameMargins();
    // A menu shorter than its margins gets a column of height zero, not a negative one.
    const int columnHeight = qMax(0, height() - m.top() - m.bottom());
    bar->setGeometry(QRect(m.left(), m.top(), bar->sizeHint().width(), columnHeight));
    bar->updateLayout();

    // Buttons run from the right edge to the left. In a menu 400 wide with a right margin of 4,
    // buttons of 80 and 60 start at 396 - 80 = 316 and at 396 - 86 - 60 = 250.
    int x = width() - m.right();
    for (const QPointer<QWidget> &button : std::as_const(d.m_popupBarButtons)) {
        if (button == nullptr)
            continue;
        const QSize s = button->sizeHint();
        button->setGeometry(QRect(QPoint(x - s.width(), height() - m.bottom() + 2), s));
        x -= s.width() + PopupBarButtonSpacing;
    }

    int previewWidth = 0;
    for (const QPointer<QWidget> &page : std::as_const(d.m_sidePages)) {
        if (page != nullptr)
            previewWidth = qMax(previewWidth, page->sizeHint().width());
    }
    if (QWidget *preview = previewWidget()) {
        previewWidth = qMax(previewWidth, preview->sizeHint().width());
        // Uses the column's new width, so the column must have its geometry before this. The
        // preview is made as wide as the widest page.
        preview->setGeometry(QRect(bar->width() + m.left(), m.top(), previewWidth, columnHeight));
    }
}

// Pages that were deleted do not count, so the side panel goes away with the last living page
// unless there is a preview.
void RibbonSystemMenu::initFrameMenuStyleOption(RibbonSystemMenuStyleOption *option) const
{
    const RibbonSystemMenuPrivate &d = orv_d();
    option->initFrom(this);
    bool sidePages = false;
    for (const QPointer<QWidget> &page : d.m_sidePages)
        sidePages = sidePages || page != nullptr;
    option->hasSidePanel = sidePages || previewWidget() != nullptr;
    option->listWidth = d.scrollMenuBar() != nullptr ? d.scrollMenuBar()->width() : 0;
    option->frameMargins = d.frameMargins();
    option->menuHeight = sizeHint().height();
}

void RibbonSystemMenu::mousePressEvent(QMouseEvent *event)
{
    RibbonBar *bar = ribbonBar();
    RibbonSystemButton *button = bar != nullptr ? bar->systemButton() : nullptr;
    if (button != nullptr && button->rect().isValid()) {
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (global.contains(event->globalPosition().toPoint())) {
            // A press outside the menu closes it without reopening it from the button.
            QMouseEvent outside(QEvent::MouseButtonPress, QPointF(-1, -1), event->globalPosition(), event->button(),
                                event->buttons(), event->modifiers(), QPointingDevice::primaryPointingDevice());
            QMenu::mousePressEvent(&outside);
            // The base class handled a copy, so its verdict is carried back to the real event.
            event->setAccepted(outside.isAccepted());
            return;
        }
    }
    // The press can run code that deletes the menu, and its private data with it.
    QPointer<RibbonSystemMenu> guard(this);
    QMenu::mousePressEvent(event);
    if (guard != nullptr)
        orv_d().m_commands->pressed(event);
}

// QMenu takes a release on an item with a submenu as a request to open it, not to trigger it, so
// split items are handled here. In an item 200 wide, a release in the first 180 pixels chooses the
// action; one in the last 20, or on a disabled item, does nothing further.
void RibbonSystemMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = actionAt(event->position().toPoint());
    if (action != nullptr && action->property(SplitActionProperty).toBool()) {
        const QRect command = actionGeometry(action).adjusted(0, 0, -SplitArrowWidth, 0);
        if (command.contains(event->position().toPoint()) && action->isEnabled()) {
            event->accept();
            RibbonMenuCommand::choose(this, action);
        }
        return;
    }
    // Other items go to the command helper first, and QMenu sees only the releases it declines.
    if (orv_d().m_commands->release(event))
        return;
    QMenu::mouseReleaseEvent(event);
}

void RibbonSystemMenu::keyPressEvent(QKeyEvent *event)
{
    if (orv_d().m_commands->key(event))
        return;
    QPointer<RibbonSystemMenu> guard(this);
    PopupMenu::keyPressEvent(event);
    // The recent file list gets only keys that neither the command helper nor the menu used.
    if (guard.isNull() || event->isAccepted())
        return;
    if (RibbonPageSystemRecentFileList *list = orv_d().m_recentFileList)
        list->keyPressEvent(event);
}

void RibbonSystemMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemMenuStyleOption option;
    initFrameMenuStyleOption(&option);
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSystemMenu), &option, &painter, this);

    RibbonBar *bar = ribbonBar();
    RibbonSystemButton *button = bar != nullptr ? bar->systemButton() : nullptr;
    if (button == nullptr || geometry().top() == button->geometry().top())
        return;
    // The button stays visible on top of the open menu.
    RibbonSystemButtonStyleOption buttonOption;
    button->initButtonStyleOption(&buttonOption);
    // The button and the menu are in different windows, so the position goes through global
    // coordinates.
    buttonOption.rect.moveTopLeft(mapFromGlobal(button->mapToGlobal(QPoint(0, 0))));
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &buttonOption, &painter,
                                button);
}

void RibbonSystemMenu::changeEvent(QEvent *event)
{
    PopupMenu::changeEvent(event);
}

void RibbonSystemMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), option, painter, this);
}

// --- RibbonPageSystemPopup ---

RibbonPageSystemPopupPrivate &RibbonPageSystemPopup::orv_d()
{
    return static_cast<RibbonPageSystemPopupPrivate &>(PopupMenu::orv_d());
}

const RibbonPageSystemPopupPrivate &RibbonPageSystemPopup::orv_d() const
{
    return static_cast<const RibbonPageSystemPopupPrivate &>(PopupMenu::orv_d());
}

RibbonPageSystemPopupPrivate::~RibbonPageSystemPopupPrivate() = default;

// The caption in bold plus an indent on both sides, at least as high as the style's caption and as
// wide as the widest item. A text of 90 by 14 with an indent of 6, a style caption 24 high and an
// item 160 wide give 160 by 24.
QSize RibbonPageSystemPopupPrivate::captionSize() const
{
    const PopupMenu *popup = m_public;
    QStyleOptionMenuItem option;
    option.initFrom(popup);
    const QRect captionRect = popup->style()->subElementRect(
        QStyle::SubElement(CommonStyle::SE_RibbonGroupCaption), &option, popup);
    const int margin =
        popup->style()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonPopupCaptionIndent), &option, popup);
    QFont bold = popup->font();
    bold.setWeight(QFont::Bold);
    QSize size = QFontMetrics(bold).size(Qt::TextSingleLine, m_caption);
    size.rwidth() += 2 * margin;
    size.setHeight(qMax(size.height(), captionRect.height()));
    const QList<QAction *> actions = popup->actions();
    for (QAction *action : actions)
        size.setWidth(qMax(size.width(), popup->actionGeometry(action).width()));
    return size;
}

// The caption lies inside the top margin, which keeps the items below it.
void RibbonPageSystemPopupPrivate::updateMargins()
{
    const int two = orv_DPIScaled(2, m_public);
    setFrameMargins(styleFrameMargins() + QMargins(two, captionSize().height(), two, two));
}

void RibbonPageSystemPopupPrivate::updateActionRects()
{
    PopupMenu *popup = m_public;
    // The items span the page's whole width.
    const int saved = popup->minimumWidth();
    // The base layout widens items to the minimum width, so that is raised to the current width
    // for this one call. Left in place, it would keep the page from shrinking later.
    popup->setMinimumWidth(popup->width());
    PopupMenuPrivate::updateActionRects();
    popup->setMinimumWidth(saved);
}

RibbonPageSystemPopup::RibbonPageSystemPopup(const QString &caption, QWidget *parent)
    : PopupMenu(*new RibbonPageSystemPopupPrivate, parent)
{
    // The margins depend on the caption through captionSize(), so the text is stored first.
    orv_d().m_caption = caption;
    orv_d().updateMargins();
    orv_d().m_commands = std::make_unique<RibbonMenuCommand>(this);
}

void RibbonPageSystemPopup::mousePressEvent(QMouseEvent *event)
{
    QPointer<RibbonPageSystemPopup> guard(this);
    PopupMenu::mousePressEvent(event);
    if (guard != nullptr)
        orv_d().m_commands->pressed(event);
}

// The command helper has the first say, as in the system menu; the base class gets only what it
// declines.
void RibbonPageSystemPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (!orv_d().m_commands->release(event))
        PopupMenu::mouseReleaseEvent(event);
}

void RibbonPageSystemPopup::keyPressEvent(QKeyEvent *event)
{
    if (!orv_d().m_commands->key(event))
        PopupMenu::keyPressEvent(event);
}

RibbonPageSystemPopup::~RibbonPageSystemPopup() = default;

QString RibbonPageSystemPopup::caption() const
{
    return orv_d().m_caption;
}

QSize RibbonPageSystemPopup::sizeHint() const
{
    QSize size = PopupMenu::sizeHint();
    size.setWidth(qMax(size.width(), orv_d().captionSize().width()));
    return size;
}

bool RibbonPageSystemPopup::event(QEvent *event)
{
    // Replaces the position QMenu gave the submenu, before the base class handles the event. The
    // page starts one pixel after the item column and fills the rest: a menu 500 wide with side
    // margins of 4 and a column of 180 leaves 500 - 8 - 180 = 312. Its own frame margins are then
    // added around that, so its contents match the side area.
    if (event->type() == QEvent::Show) {
        if (auto *menu = qobject_cast<RibbonSystemMenu *>(parentWidget())) {
            const QRect column = menu->scrollMenuRect();
            const QMargins m = PopupMenuPrivate::_get(menu)->frameMargins();
            QRect r(menu->mapToGlobal(column.topRight() + QPoint(1, 0)),
                    QSize(menu->width() - m.right() - m.left() - column.width(), column.height()));
            r = r.marginsAdded(CommonStylePrivate::menuFrameMargins(this));
            setGeometry(r);
        }
    }
    return PopupMenu::event(event);
}

void RibbonPageSystemPopup::paintEvent(QPaintEvent *event)
{
    PopupMenu::paintEvent(event);
    QPainter painter(this);
    RibbonSystemPageOption option;
    option.initFrom(this);
    option.caption = orv_d().m_caption;
    const QRect inner = option.rect.marginsRemoved(CommonStylePrivate::menuFrameMargins(this));
    // The same height that updateMargins reserved, so the painted caption ends where the items'
    // area begins. It is drawn after the base class has painted the items.
    option.captionRect = QRect(inner.topLeft(), QSize(inner.width(), orv_d().captionSize().height()));
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopup), &option, &painter, this);
}

void RibbonPageSystemPopup::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), option, painter, this);
}

// --- RibbonSystemMenuButton ---

RibbonSystemMenuButton::RibbonSystemMenuButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonSystemMenuButton::~RibbonSystemMenuButton() = default;

bool RibbonSystemMenuButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        event->setAccepted(false);
    return QToolButton::event(event);
}

// QAbstractButton calls this for a click. The action is chosen through the menu instead of being
// triggered by the button alone; without an action or a parent menu the usual behaviour remains.
void RibbonSystemMenuButton::nextCheckState()
{
    QAction *action = defaultAction();
    auto *menu = qobject_cast<QMenu *>(parentWidget());
    if (action == nullptr || menu == nullptr) {
        QToolButton::nextCheckState();
        return;
    }
    RibbonMenuCommand::choose(menu, action);
}

void RibbonSystemMenuButton::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before the base class opens its own on the same widget, hence the
        // inner block.
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The bound is so large that only the icon itself limits the size. It affects this
        // background primitive alone, as the base class fills its own option.
        option.iconSize = icon().actualSize(QSize(16777215, 16777215), QIcon::Normal, QIcon::Off);
        style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPopupBarButton), &option, &painter,
                               this);
    }
    QToolButton::paintEvent(event);
}
