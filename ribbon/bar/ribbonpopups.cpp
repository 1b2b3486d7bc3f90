/*
 * Opens, paints and closes the ribbon's pop-up windows: a collapsed group's content, the current
 * page of a minimized ribbon, and the menu of controls that left the simplified row. The two popup
 * widgets place themselves with orv_ribbonPopupRect and report showing and hiding to a
 * RibbonPopupCommands object, which remembers the user's focus, listens for commands and closes
 * the popup after one. The overflow button fills its menu just before opening it and empties it
 * afterwards. In between, controls that are not plain buttons are lent to the menu through
 * RibbonOverflowAction and change parent.
 */
#include "ribbonpopups_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonbuttoncontrols.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage.h"
#include "ribbontabbar_p.h"
#include "ribbontoolbarcontrol.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "pixmapiconengine_p.h"
#include "ribbongroupstyleoption.h"
#include "ribbonstyleoption.h"
#include "segoemdl2font.h"

#include <QtCore/QPointer>
#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionToolButton>

#include <cmath>

// Moves the rectangle without resizing it. On a 1920 by 1080 screen at (0, 0) with frame 4, a 300
// by 200 popup asked for at (1800, 1000) would end at row 1199, past 1079, so its top becomes 880.
// Its right edge, 2099, is past 1915, so its left becomes 1616.
QRect orv_ribbonPopupRect(const QRect &rect, const QRect &screen, int frame)
{
    QRect r = rect;
    // Bottom and right edges stay inside the screen, measured from its own
    // origin, and the popup never starts above or left of it.
    if (r.bottom() > screen.bottom())
        r.moveTop(screen.bottom() + 1 - r.height());
    // Tested after the bottom edge, so a popup taller than the screen keeps its top visible and
    // runs off the bottom.
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    // A negative frame leaves the horizontal position alone; the page popup passes -1 and keeps
    // its x.
    if (frame >= 0) {
        if (r.x() - 1 + r.width() > screen.right() - frame)
            r.moveLeft(screen.right() + 1 - frame - r.width());
        if (r.x() < screen.left() + frame)
            r.moveLeft(screen.left() + frame);
    }
    return r;
}

// ---------------------------------------------------------------------------
// RibbonPopupCommands

RibbonPopupCommands::RibbonPopupCommands(QWidget *popup)
    : QObject(popup)
    , m_popup(popup)
{
}

// Picks the widget that gets the focus back later, then connects the command signals of the
// controls inside. A widget in the popup or the ribbon does not qualify. The controls must already
// be children of the popup, since they are found by searching it.
void RibbonPopupCommands::shown(QWidget *ribbon)
{
    QWidget *focus = QApplication::focusWidget();
    // Opened from key tips, the ribbon holds the keyboard: the place to go
    // back to is where the user was before the tips.
    if (auto *bar = qobject_cast<RibbonBar *>(ribbon); bar != nullptr && bar->isKeyTipsShowing()
        && (focus == nullptr || focus == bar || bar->isAncestorOf(focus)))
        focus = RibbonBarPrivate::get(bar)->m_keyTipController->focusBeforeKeyTips();
    if (focus != nullptr && focus != m_popup && !m_popup->isAncestorOf(focus)
        && (ribbon == nullptr || (focus != ribbon && !ribbon->isAncestorOf(focus))))
        m_focus = focus;
    disconnectAll();
    // What the popup shows is fixed while it is open; a collapsed group's
    // popup inside a page popup is a descendant too.
    const QList<QToolButton *> buttons = m_popup->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        // Scroll buttons and gallery buttons without a menu run no command, so they must not close
        // the popup. A gallery button with a menu counts: the chosen entry arrives through the
        // same triggered signal.
        if (qobject_cast<RibbonGroupScrollButton *>(button) != nullptr
            || (qobject_cast<RibbonGalleryButton *>(button) != nullptr && button->menu() == nullptr))
            continue;
        m_connections.append(connect(button, &QToolButton::triggered, this, &RibbonPopupCommands::chosen));
    }
    const QList<RibbonGallery *> galleries = m_popup->findChildren<RibbonGallery *>();
    for (RibbonGallery *gallery : galleries)
        m_connections.append(connect(gallery, &RibbonGallery::itemClicked, this, &RibbonPopupCommands::chosen));
}

void RibbonPopupCommands::hidden(QWidget *ribbon)
{
    disconnectAll();
    // The member is emptied before the early returns below, so the next showing starts with
    // nothing remembered. The pointer reads null if the widget was deleted meanwhile.
    const QPointer<QWidget> target = m_focus;
    m_focus = nullptr;
    if (target == nullptr || !target->isVisible() || !target->isEnabled())
        return;
    // Key tips stepping back from the popup keep the keyboard; they give it
    // back themselves as they end.
    if (auto *bar = qobject_cast<RibbonBar *>(ribbon); bar != nullptr && bar->isKeyTipsShowing())
        return;
    // Only a focus the popup or the ribbon holds goes back; a widget the
    // command moved the focus to keeps it.
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || focus == m_popup || m_popup->isAncestorOf(focus)
        || (ribbon != nullptr && (focus == ribbon || ribbon->isAncestorOf(focus))))
        target->setFocus(Qt::PopupFocusReason);
}

void RibbonPopupCommands::chosen()
{
    // After the command's own receivers: the close is queued, and the command
    // may have closed the popup or deleted it (this with it) meanwhile.
    if (m_closePending)
        return;
    m_closePending = true;
    // With this as the context object, Qt drops the queued call if the object is destroyed first.
    // The object is a child of the popup, so m_popup is still valid when the lambda runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before closing, so a command chosen at a later showing can queue a close
            // again.
            m_closePending = false;
            if (m_popup->isVisible())
                m_popup->close();
        },
        Qt::QueuedConnection);
}

void RibbonPopupCommands::disconnectAll()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

// ---------------------------------------------------------------------------
// RibbonGroupOption

RibbonGroupOption::RibbonGroupOption(QWidget *parent)
    : QToolButton(parent)
{
}

// The same style metric sets the icon size here and in paintEvent(); a change to one needs the
// other, or the button is drawn at a size it was not measured for.
QSize RibbonGroupOption::sizeHint() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int m = style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonGroupOptionButtonIconSize),
                                       nullptr, this);
    option.iconSize = QSize(m, m);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this);
}

void RibbonGroupOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int m = style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonGroupOptionButtonIconSize),
                                       nullptr, this);
    option.iconSize = QSize(m, m);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonOptionButton), &option, &painter,
                           this);
}

void RibbonGroupOption::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    // ActionChanged also arrives when the action gains or loses a menu, so the popup mode follows:
    // a separate menu part with a menu, an ordinary button without.
    if (event->type() == QEvent::ActionChanged)
        setPopupMode(event->action()->menu<QMenu *>() != nullptr ? QToolButton::MenuButtonPopup
                                                                   : QToolButton::DelayedPopup);
}

// ---------------------------------------------------------------------------
// RibbonGroupPopup

RibbonGroupPopup::RibbonGroupPopup(RibbonGroup *group)
    : QWidget(group, Qt::Popup)
    , m_group(group)
    , m_commands(new RibbonPopupCommands(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

QSize RibbonGroupPopup::sizeHint() const
{
    return RibbonGroupPrivate::get(m_group)->calcSizeHint();
}

void RibbonGroupPopup::popup(const QPoint &pos)
{
    setFont(m_group->font());
    QPalette palette = m_group->palette();
    palette.setResolveMask(0xFFFFFF);
    setPalette(palette);
    // The screen that holds the group; the popup has none before it shows.
    const QRect screen = orv_availableGeometry(m_group);
    const int frame = style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, m_group);
    setGeometry(orv_ribbonPopupRect(QRect(pos, sizeHint()), screen, frame));
    show();
}

void RibbonGroupPopup::mousePressEvent(QMouseEvent *event)
{
    // A popup window also receives presses made outside it, and such a press closes it. If it
    // landed on the popup's own group, Qt must not replay it there after the close, or the group
    // would see a fresh press and could open the popup again.
    if (!rect().contains(event->position().toPoint())) {
        event->accept();
        const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
        if (groupRect.contains(event->globalPosition().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RibbonGroupPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_commands->shown(m_group->ribbonBar());
}

void RibbonGroupPopup::hideEvent(QHideEvent *event)
{
    m_commands->hidden(m_group->ribbonBar());
    event->ignore();
    const QRect groupRect(m_group->mapToGlobal(QPoint(0, 0)), m_group->size());
    // The group may have missed the pointer entering or leaving while the popup was open, so its
    // hover flag is set from the cursor's position before the repaint.
    m_group->setAttribute(Qt::WA_UnderMouse, groupRect.contains(QCursor::pos()));
    m_group->update();
}

void RibbonGroupPopup::paintEvent(QPaintEvent *event)
{
    event->accept();
    QPainter painter(this);
    RibbonStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &frame, &painter, this);
    RibbonGroupStyleOption option;
    RibbonGroupPrivate::get(m_group)->initStyleOption(&option);
    // Order matters: the group's data is filled in first, then initFrom(this) replaces the
    // rectangle, state and palette with the popup's own, and the page margins are cut from that
    // rectangle.
    option.initFrom(this);
    if (RibbonBar *bar = m_group->ribbonBar())
        option.rect = option.rect.marginsRemoved(RibbonBarPrivate::get(bar)->pageMargins());
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonFrameGroup), &option, &painter, this);
    const int buttonWidth = m_group->isOptionButtonVisible() ? RibbonGroupPrivate::get(m_group)->m_optionButton->width() : 0;
    QRect strip = option.rect;
    // The caption strip is taken from the bottom. With a bottom of 99 and a captionHeight of 18
    // the top is 82; the adjustment then gives rows 81 to 97 and keeps the option button's width
    // free on the right.
    strip.setTop(strip.bottom() - option.captionHeight + 1);
    strip.adjust(0, -1, -buttonWidth, -2);
    // Used for its width alone, to elide the title; the text itself is laid out in strip.
    const QRect textRect = strip.adjusted(2, 0, -2, 0);
    const QString text = painter.fontMetrics().elidedText(m_group->title(), m_group->titleElideMode(), textRect.width());
    style()->drawItemText(&painter, strip, option.textAlignment | Qt::TextHideMnemonic, option.palette,
                          option.state & QStyle::State_Enabled, text, QPalette::WindowText);
}

// ---------------------------------------------------------------------------
// RibbonGroupScrollButton

RibbonGroupScrollButton::RibbonGroupScrollButton(QWidget *parent, bool left)
    : QToolButton(parent)
    , m_left(left)
{
}

void RibbonGroupScrollButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    Q_EMIT stopScrollTimer();
}

void RibbonGroupScrollButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.arrowType = m_left ? Qt::LeftArrow : Qt::RightArrow;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonGroupScrollButton), &option,
                           &painter, this);
}

// ---------------------------------------------------------------------------
// RibbonPagePopup

RibbonPagePopup::RibbonPagePopup(RibbonBar *bar)
    : QWidget(bar, Qt::Popup)
    , m_bar(bar)
    , m_commands(new RibbonPopupCommands(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void RibbonPagePopup::popup(const QRect &rect)
{
    setFont(m_bar->font());
    QPalette palette = m_bar->palette();
    palette.setResolveMask(0xFFFFFF);
    setPalette(palette);
    setGeometry(orv_ribbonPopupRect(rect, orv_availableGeometry(m_bar), -1));
    show();
}

bool RibbonPagePopup::event(QEvent *event)
{
    // A click on a tab of the minimized ribbon arrives here while the popup is open. It is passed
    // to the tab and kept from QWidget, whose handler would close the popup. RibbonTab::clicked()
    // must still find the popup open to tell a second click on the current tab, which closes it,
    // from a click on another tab, which shows that tab's page.
    if (m_bar->isMinimized()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (auto *tab = qobject_cast<RibbonTab *>(QApplication::widgetAt(mouse->globalPosition().toPoint()))) {
            // Queued, so the tab acts after this event is finished, as it may hide this very
            // popup. The methods are called by name, so they must stay known to Qt's meta-object
            // system.
            QMetaObject::invokeMethod(tab, event->type() == QEvent::MouseButtonPress ? "clicked" : "dblClicked",
                                      Qt::QueuedConnection);
            return true;
        }
    }
    if (event->type() == QEvent::Show)
        m_commands->shown(m_bar);
    if (event->type() == QEvent::Hide) {
        m_commands->hidden(m_bar);
        // RibbonTab::paint() draws the current tab differently while the page popup is visible, so
        // the ribbon is repainted when it goes.
        m_bar->update();
    }
    return QWidget::event(event);
}

void RibbonPagePopup::paintEvent(QPaintEvent *)
{
    RibbonPage *page = m_bar->page(m_bar->currentPageIndex());
    if (page == nullptr)
        return;
    QPainter painter(this);
    RibbonStyleOption option;
    option.initFrom(this);
    option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, &painter, this);
}

// ---------------------------------------------------------------------------
// RibbonOverflowMenu

RibbonOverflowMenu::RibbonOverflowMenu(QWidget *parent)
    : PopupMenu(parent)
{
}

// Empties the list of groups; entries already in the menu stay until fillMenu() or clear().
void RibbonOverflowMenu::clearGroups()
{
    m_groups.clear();
}

void RibbonOverflowMenu::addGroup(RibbonGroup *group)
{
    // The list neither owns nor watches its groups, so a group must leave it before being
    // destroyed.
    m_groups.append(group);
}

void RibbonOverflowMenu::fillMenu()
{
    // QMenu::clear() deletes the entries this menu owns if no other widget shows them; actions
    // owned elsewhere are merely taken out.
    clear();
    for (RibbonGroup *group : std::as_const(m_groups)) {
        QAction *section = addSection(group->title());
        int entries = 0;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            const RibbonControlSizeDefinition *simplified = control->sizeDefinition(RibbonControlSizeDefinition::GroupSimplified);
            const RibbonControlSizeDefinition *overflow =
                control->sizeDefinition(RibbonControlSizeDefinition::GroupSimplifiedOverflow);
            auto *toolBar = qobject_cast<RibbonToolBarControl *>(control);
            // Three ways in: a tool bar in the row at its simplified size, some of whose groups
            // may not have fit; a control defined to show in the overflow but not in the row; and
            // a control currently at its overflow size. The overflow definition must be visible in
            // all three cases.
            const bool candidate =
                (toolBar != nullptr && control->currentSize() == RibbonControlSizeDefinition::GroupSimplified)
                || (!simplified->isVisible() && overflow->isVisible())
                || control->currentSize() == RibbonControlSizeDefinition::GroupSimplifiedOverflow;
            if (!candidate || !overflow->isVisible())
                continue;
            QAction *entry = nullptr;
            if (control->defaultAction() != nullptr && control->defaultAction()->isSeparator()) {
                entry = new QAction(this);
                entry->setSeparator(true);
            } else if (qobject_cast<RibbonButtonControl *>(control) != nullptr && control->defaultAction() != nullptr) {
                // The button's own action is shared with the menu, so the entry has the same text,
                // state and receivers.
                entry = control->defaultAction();
            } else if (toolBar != nullptr) {
                // The tool-bar groups that did not fit, as a submenu titled after the group.
                if (toolBar->isOverflowMenuIsEmpty())
                    continue;
                entry = new QAction(group->title(), this);
                entry->setMenu(toolBar->overflowMenu());
            } else {
                // A control that is not a button, such as a combo box, goes into the menu itself.
                // The action is disabled, while the control takes its enabled state from its
                // overflow definition.
                auto *action = new RibbonOverflowAction(control, this);
                action->setEnabled(false);
                control->setEnabled(overflow->isEnabled());
                entry = action;
            }
            QWidget::addAction(entry);
            ++entries;
        }
        // Without this, a group that added no entry would leave a bare title in the menu.
        if (entries == 0)
            removeAction(section);
    }
}

void RibbonOverflowMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    PopupMenu::paintMenuItem(painter, option);
}

// ---------------------------------------------------------------------------
// RibbonOverflowMenuButton

RibbonOverflowMenuButton::RibbonOverflowMenuButton(QWidget *parent)
    : RibbonButton(parent)
{
}

void RibbonOverflowMenuButton::mousePressEvent(QMouseEvent *event)
{
    // Presses of other buttons stay ignored and can go on to the parent; a left press is accepted
    // at the end. After the base call nothing may touch this button, since it can be gone with the
    // page.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    // The menu runs its own loop; an entry's handler may delete the page
    // that owns the menu before it returns.
    if (QPointer<RibbonOverflowMenu> overflow = qobject_cast<RibbonOverflowMenu *>(menu())) {
        // Filled right before the base class opens the menu, so the entries match the layout of
        // that moment.
        overflow->fillMenu();
        QToolButton::mousePressEvent(event);
        if (!overflow.isNull())
            overflow->clear();
    } else {
        QToolButton::mousePressEvent(event);
    }
    event->accept();
}

void RibbonOverflowMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features = QStyleOptionToolButton::None;
    // The glyph's side is the button's shorter side divided by 2.5: a 30 by 22 button gives 8.8,
    // rounded to 9.
    const int n = int(std::lround(qMin(option.rect.width(), option.rect.height()) / 2.5));
    const ushort code = SegoeMDL2Font::code(static_cast<SegoeMDL2Font::IconSymbol>(697));
    // Made anew for each paint: an engine that files nothing in the
    // application's pixmap cache.
    option.icon = PixmapIconEngine::icon(SegoeMDL2Font::pixmap(code, QSize(n, n), option.palette.color(foregroundRole())));
    option.iconSize = QSize(n, n);
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), &option, &painter,
                                this);
}

// ---------------------------------------------------------------------------
// RibbonOverflowAction

RibbonOverflowAction::RibbonOverflowAction(RibbonControl *control, QObject *parent)
    : QWidgetAction(parent)
    , m_control(control)
{
    // A control deleted while the open menu shows it: the menu would go on
    // laying out the dead widget, so the action leaves every menu first.
    connect(control, &QObject::destroyed, this, [this] {
        // Cleared first, so that deleteWidget(), if reached through the removals below, no longer
        // matches the control being destroyed.
        m_control = nullptr;
        // This list is a copy; removeAction() below changes the action's own list during the loop.
        const QList<QObject *> owners = associatedObjects();
        for (QObject *owner : owners) {
            if (auto *widget = qobject_cast<QWidget *>(owner))
                widget->removeAction(this);
        }
    });
}

// Hands out the control itself and not a new widget, so it can sit in one menu at a time: a
// further request moves it to the new parent.
QWidget *RibbonOverflowAction::createWidget(QWidget *parent)
{
    if (m_control == nullptr)
        return nullptr;
    m_control->setParent(parent);
    return m_control;
}

// QWidgetAction would delete the widget here. The control came from a group and has to survive the
// menu, so it is detached, which also hides it, and stays without a parent until it is given one
// again.
void RibbonOverflowAction::deleteWidget(QWidget *widget)
{
    if (widget == m_control)
        widget->setParent(nullptr);
}
