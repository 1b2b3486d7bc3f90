// The fitting of the bar's buttons into its length, and the overflow menu.
#include "navigationbar.h"
#include "navigationbar_p.h"
#include "navigationhelpers_p.h"

#include "navigationsidepane.h"
#include "navigationtoolbutton.h"
#include "navigationtoolbutton_p.h"
#include "paintinghelpers.h"
#include "segoemdl2font.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionMenuItem>

namespace {

// Goes by the action's flag, not by the widget's own visibility: updateLayout() itself hides
// buttons that move into the overflow menu, and those must still be measured and fitted. A button
// without an action always takes part.
bool isLayoutVisible(const NavigationToolButton *button)
{
    return !button->defaultAction() || button->defaultAction()->isVisible();
}

} // namespace

// Overflow mode

NavigationBar::OverflowMode NavigationBar::overflowMode() const
{
    return orv_d().menuMode ? Menu : Popup;
}

// In Menu mode the overflow button has to exist before updateLayout() runs, since the layout loop
// uses it there without a null check. Deleting the old button also deletes its menu and the list
// in it; the bar buttons themselves are not touched.
void NavigationBar::setOverflowMode(OverflowMode mode)
{
    if (mode == overflowMode())
        return;
    NavigationBarPrivate &d = orv_d();
    d.menuMode = mode == Menu;
    // Popup mode makes its own again when the bar runs out of room.
    delete d.overflowButton;
    d.overflowButton = nullptr;
    if (mode == Menu)
        d.overflowButton = new NavigationBarOverflowMenuButton(this);
    updateLayout();
}

// Measuring

QSize NavigationBar::calcSizeHint(NavigationToolButton *button) const
{
    // In Menu mode the last collapse step takes the whole button out of the sum, as it will be
    // listed in the menu. In Popup mode a collapsed button keeps its size hint and so its place.
    if (overflowMode() == Menu && button->getExpandingMode() == Orvane::ExpandingCollapsed)
        return QSize(0, 0);
    return button->sizeHint();
}

int NavigationBar::calculateButtonsLength() const
{
    const Qt::Orientation o = orientation();
    int total = 0;
    for (NavigationToolButton *button : orv_d().buttons) {
        if (isLayoutVisible(button))
            total += lengthAlong(o, calcSizeHint(button));
    }
    return total;
}

// A higher mode number means a more collapsed button, so this finds the most collapsed one, where
// adjust() starts expanding. With no visible button it is ExpandingFull.
int NavigationBar::getMaxButtonSize() const
{
    int result = Orvane::ExpandingFull;
    for (NavigationToolButton *button : orv_d().buttons) {
        if (isLayoutVisible(button))
            result = qMax(result, int(button->getExpandingMode()));
    }
    return result;
}

// Finds the least collapsed button, where adjust() starts collapsing. With no visible button it is
// ExpandingCollapsed.
int NavigationBar::getMinButtonSize() const
{
    int result = Orvane::ExpandingCollapsed;
    for (NavigationToolButton *button : orv_d().buttons) {
        if (isLayoutVisible(button))
            result = qMin(result, int(button->getExpandingMode()));
    }
    return result;
}

bool NavigationBar::canReduce() const
{
    for (NavigationToolButton *button : orv_d().buttons) {
        if (isLayoutVisible(button) && button->canReduce())
            return true;
    }
    return false;
}

// A square at the bar's far end, or an empty rectangle while the button is missing or hidden. In a
// 300 by 40 bar it starts at 299 - 40 + 1 = 260. The result is in left-to-right coordinates;
// updateLayout() mirrors it for right-to-left bars.
QRect NavigationBar::overflowButtonRect() const
{
    const QRect r = rect();
    const bool horizontal = orientation() == Qt::Horizontal;
    int side = 0;
    // Asked relative to the bar, so that the answer also holds while the bar itself is not on
    // screen yet.
    if (orv_d().overflowButton && orv_d().overflowButton->isVisibleTo(this))
        side = horizontal ? r.height() : r.width();
    if (horizontal)
        return QRect(r.right() - side + 1, r.top(), side, r.height());
    return QRect(r.left(), r.bottom() - side + 1, r.width(), side);
}

// The room left for the buttons beside the overflow button. adjust() takes only the size, so the
// position is not mirrored.
QRect NavigationBar::viewRect() const
{
    QRect r = rect();
    const QRect overflow = overflowButtonRect();
    if (orientation() == Qt::Horizontal)
        r.setWidth(r.width() - overflow.width());
    else
        r.setHeight(r.height() - overflow.height());
    return r;
}

// Fitting

bool NavigationBar::expandButtons(int &length, int available, int level)
{
    // Moves each button at or above the level one step towards full size, from the first button
    // on, and keeps length current by adding the difference. The walk stops after the step that
    // overruns the bar, not before it; adjust() then takes the excess back by collapsing.
    const Qt::Orientation o = orientation();
    bool changed = false;
    for (NavigationToolButton *button : orv_d().buttons) {
        if (!isLayoutVisible(button))
            continue;
        const int mode = button->getExpandingMode();
        if (mode >= level && mode > 0) {
            const int before = lengthAlong(o, calcSizeHint(button));
            button->orv_d().mode = Orvane::ExpandingMode(mode - 1);
            button->layoutSizeChanged();
            length += lengthAlong(o, calcSizeHint(button)) - before;
            // A step counts even when the length stays (an icon-only button):
            // stopping there would leave other buttons unfitted.
            changed = true;
        }
        if (length > available)
            break;
    }
    return changed;
}

bool NavigationBar::collapseButtons(int &length, int available, int level)
{
    if (length <= available)
        return false;
    // Walks from the last button, so the first ones keep their full form longest. Only buttons at
    // or below the level take a step, and adjust() raises the level after each pass, which spreads
    // the shrinking over the bar before one button shrinks twice.
    const Qt::Orientation o = orientation();
    bool changed = false;
    for (int i = orv_d().buttons.size() - 1; i >= 0; --i) {
        NavigationToolButton *button = orv_d().buttons.at(i);
        if (!isLayoutVisible(button))
            continue;
        if (button->getExpandingMode() <= level && button->canReduce()) {
            const int before = lengthAlong(o, calcSizeHint(button));
            button->orv_d().mode = Orvane::ExpandingMode(button->getExpandingMode() + 1);
            button->layoutSizeChanged();
            length += lengthAlong(o, calcSizeHint(button)) - before;
            // A step counts even when the length stays (an icon-only button):
            // stopping there would leave other buttons unfitted.
            changed = true;
        }
        if (length <= available)
            break;
    }
    return changed;
}

// Grows the buttons as far as the length allows, then shrinks them until they fit. Say three full
// buttons of 100, 80 and 60 need 242 with the margin and 200 is free: the last shrinks to 30 (212
// left), the middle one to 40 (172 left), and the first stays full.
void NavigationBar::adjust()
{
    const int available = lengthAlong(orientation(), viewRect().size());
    int total = calculateButtonsLength();
    if (total > 0)
        total += 2;

    // A pass that does not overrun leaves no button above level - 1, so going down one level at a
    // time reaches them all.
    for (int level = getMaxButtonSize(); level > 0 && total < available; --level) {
        if (!expandButtons(total, available, level))
            break;
    }
    // When nothing can shrink any further the buttons stay too long; in Popup mode
    // listPopupOverflow() deals with the rest.
    if (total <= available || !canReduce())
        return;
    int level = getMinButtonSize();
    while (total > available) {
        const bool changed = collapseButtons(total, available, level);
        ++level;
        if (!changed || !canReduce())
            break;
    }
}

// The order matters: modes are settled first, then in Popup mode the buttons without room are
// listed, then the others are sorted into groups and placed. Separators and side pane widths are
// found anew in each pass.
void NavigationBar::updateLayout()
{
    if (!orv_d_ptr)
        return;
    NavigationBarPrivate &d = orv_d();
    // Emptied first: in Popup mode a listed button measures as in the menu.
    if (d.overflowButton)
        d.overflowButton->overflowMenu()->overflowList.clear();
    adjust();

    const Qt::Orientation o = orientation();
    const bool horizontal = o == Qt::Horizontal;
    const bool menuMode = overflowMode() == Menu;
    d.separator1 = 0;
    d.separator2 = 0;
    d.leftSidePaneWidth = 0;
    d.rightSidePaneWidth = 0;
    if (!menuMode)
        listPopupOverflow();

    auto place = [&](NavigationToolButton *button, int position) {
        const QSize size = calcSizeHint(button);
        // Laid out from the leading edge: a right-to-left bar starts at the right.
        button->setGeometry(horizontal ? orv_navigationVisualRect(this, QRect(position, 0, size.width(), size.height()))
                                       : QRect(0, position, size.width(), size.height()));
        button->updateLayout();
        return lengthAlong(o, size);
    };
    // Keeps the widest pane of each side; any alignment other than left counts as right. Only
    // trailing buttons and the help button are asked.
    auto noteSidePane = [&](NavigationToolButton *button) {
        if (auto *pane = qobject_cast<NavigationSidePane *>(button->menu())) {
            int &width = pane->alignment() == Qt::AlignLeft ? d.leftSidePaneWidth : d.rightSidePaneWidth;
            width = qMax(width, pane->sizeHint().width());
        }
    };

    int leading = 0;
    int leadingTotal = 0;
    int trailingTotal = 0;
    NavigationToolButton *helpButton = nullptr;
    QList<NavigationToolButton *> leadingGroup;
    QList<NavigationToolButton *> trailingGroup;

    for (NavigationToolButton *button : std::as_const(d.buttons)) {
        if (!isLayoutVisible(button)) {
            button->hide();
            continue;
        }
        if (menuMode && button->getExpandingMode() == Orvane::ExpandingCollapsed) {
            // Listed in the overflow menu, with no length in the bar.
            d.overflowButton->overflowMenu()->overflowList.append(button);
            // While the overflow menu is open the button may be lent to it; hiding it then would
            // leave a gap in the menu.
            if (button->parentWidget() == this)
                button->hide();
            continue;
        } else if (!menuMode && d.overflowButton && d.overflowButton->overflowMenu()->overflowList.contains(button)) {
            if (button->parentWidget() == this)
                button->hide();
            continue;
        } else {
            // Takes back a button that is still lent to the menu or was left without parent.
            // Changing the parent hides a widget, so it must be shown afterwards.
            if (button->parentWidget() != this)
                button->setParent(this);
            button->show();
        }
        const int length = lengthAlong(o, calcSizeHint(button));
        if (d.systemAction && button->defaultAction() == d.systemAction) {
            place(button, leading);
            // A system button 48 long puts the separator at 49 and the first leading button at 51.
            d.separator1 = length + 1;
            leading = length + 3;
            leadingTotal += length + 3;
        } else if (d.helpAction && button->defaultAction() == d.helpAction) {
            // Set aside, because it goes to the very end whatever its index in the list.
            helpButton = button;
            trailingTotal += length + 3;
        } else if (button->alignment() == Qt::AlignLeft) {
            leadingGroup.append(button);
            leadingTotal += length;
        } else {
            trailingGroup.append(button);
            trailingTotal += length;
        }
    }

    // Placed only after the loop, once the system button has claimed the start, wherever it stands
    // in the list.
    for (NavigationToolButton *button : std::as_const(leadingGroup))
        leading += place(button, leading);

    const int available = lengthAlong(o, size()) - lengthAlong(o, overflowButtonRect().size());
    // Pushes the trailing group to the far end without covering the leading one. With 150 leading
    // and 100 trailing, a bar of 400 starts it at 300; a bar of 200 starts it at 150, and the
    // group runs past the end.
    int trailing = qMax(leadingTotal, available - trailingTotal);
    for (NavigationToolButton *button : std::as_const(trailingGroup)) {
        trailing += place(button, trailing);
        noteSidePane(button);
    }
    if (helpButton) {
        // The separator and its gaps use up the 3 that were added to trailingTotal for this
        // button.
        d.separator2 = trailing + 1;
        place(helpButton, trailing + 3);
        noteSidePane(helpButton);
    }

    if (d.overflowButton) {
        // The rectangle depends on whether the button was visible before this pass, so it is still
        // empty when the next line shows the button for the first time. That is what the check
        // below detects.
        d.overflowButton->setGeometry(orv_navigationVisualRect(this, overflowButtonRect()));
        d.overflowButton->setVisible(!d.overflowButton->overflowMenu()->overflowList.isEmpty());
        // The first pass that makes the button visible must also leave it room.
        if (d.overflowButton->isVisibleTo(this) && d.overflowButton->geometry().isEmpty() && !d.secondPass) {
            // Once only: a bar without thickness never gives the button room.
            d.secondPass = true;
            // The inner pass does the whole job again with less room, including the menu geometry
            // and the repaint, so this one returns right after it.
            updateLayout();
            d.secondPass = false;
            return;
        }
        d.overflowButton->raise();
    }
    updateMenuGeometry();
    update();
}

void NavigationBar::listPopupOverflow()
{
    // Collapsed as far as they go, the buttons may still overrun the bar:
    // the last ones move into an overflow menu, so that no command lies past
    // the bar's end out of reach.
    NavigationBarPrivate &d = orv_d();
    // Compares with the full length, not viewRect(), since the overflow button's room is
    // subtracted here. In a 200 by 40 bar, six buttons of 40 need 240; with 160 left for them, the
    // last two are listed and four stay.
    const Qt::Orientation o = orientation();
    const int length = lengthAlong(o, size());
    int total = 0;
    int count = 0;
    for (NavigationToolButton *button : std::as_const(d.buttons)) {
        if (!isLayoutVisible(button))
            continue;
        total += lengthAlong(o, calcSizeHint(button));
        // The same 3 that updateLayout() spends on the separator next to these two buttons.
        if ((d.systemAction && button->defaultAction() == d.systemAction)
            || (d.helpAction && button->defaultAction() == d.helpAction))
            total += 3;
        ++count;
    }
    // A single button stays in the bar even if it is too long, and a bar without length lists
    // nothing.
    if (total <= length || count < 2 || length <= 0)
        return;
    if (!d.overflowButton)
        d.overflowButton = new NavigationBarOverflowMenuButton(this);
    const int room = length - lengthAlong(o, squareOfThickness(o));
    QList<QPointer<NavigationToolButton>> &list = d.overflowButton->overflowMenu()->overflowList;
    for (int i = int(d.buttons.size()) - 1; i >= 0 && total > room; --i) {
        NavigationToolButton *button = d.buttons.at(i);
        // The system button is never listed, even if the rest still overruns.
        if (!isLayoutVisible(button) || (d.systemAction && button->defaultAction() == d.systemAction))
            continue;
        // Measured before it joins the list, while it still has its size in the bar. Prepending
        // keeps the menu in the bar's order although the walk runs backwards.
        total -= lengthAlong(o, calcSizeHint(button));
        list.prepend(button);
    }
    // Measured in the menu from now on.
    for (const QPointer<NavigationToolButton> &button : std::as_const(list))
        button->layoutSizeChanged();
}

// The room the overflow button will need, computed without it because it may still be hidden at
// this point.
QSize NavigationBar::squareOfThickness(Qt::Orientation o) const
{
    const int side = o == Qt::Horizontal ? height() : width();
    return QSize(side, side);
}

// The overflow button and its menu

NavigationBarOverflowMenuButton::NavigationBarOverflowMenuButton(NavigationBar *bar)
    : NavigationButton(bar)
    , m_bar(bar)
    , m_menu(new NavigationBarOverflowMenu(bar))
{
    setFocusPolicy(Qt::StrongFocus);
    // Hidden explicitly, so that showing the bar does not show it too; updateLayout() shows it
    // once its list has entries.
    hide();
    connect(this, &QAbstractButton::clicked, this, &NavigationBarOverflowMenuButton::overflowClicked);
}

NavigationBarOverflowMenuButton::~NavigationBarOverflowMenuButton()
{
    // The menu is the bar's child, not this button's, so it has to be deleted here. If the bar
    // deleted it first, the guarded pointer is null and this does nothing.
    delete m_menu;
}

void NavigationBarOverflowMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (underMouse()) {
        orv_paintLight(this, &painter, rect());
        orv_paintLightFrame(this, &painter, rect());
    }
    QRect box = rect();
    if (isDown())
        box.translate(2, 2);
    QFont font = this->font();
    font.setPointSize(12);
    const SegoeMDL2Font glyphs(font);
    // The glyph takes 1 / 2.5 of the shorter side: 16 in a 40 by 40 button.
    const int side = qRound(qMin(width(), height()) / 2.5);
    const QRect glyph = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), box);
    glyphs.paint(&painter, SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(697)), glyph,
                 palette().color(foregroundRole()));
    paintFocus(&painter);
}

// Left empty, so change events do not reach the base class and its reactions to them do not run.
void NavigationBarOverflowMenuButton::changeEvent(QEvent *)
{
}

// Fills the menu from the list of the last layout pass, runs it, and gives the buttons back. The
// buttons are not copied: each NavigationOverflowAction moves the real one into the menu for that
// time.
void NavigationBarOverflowMenuButton::overflowClicked(bool)
{
    // The menu is a window of its own and does not take over the bar's palette by itself, so it is
    // set anew at each opening.
    m_menu->setPalette(m_bar->palette());
    // A popup takes the application's direction, not the bar's.
    m_menu->setLayoutDirection(layoutDirection());
    m_menu->clear();
    for (const QPointer<NavigationToolButton> &button : std::as_const(m_menu->overflowList)) {
        if (!button)
            continue;
        QAction *action = nullptr;
        if (button->defaultAction() && button->defaultAction()->isSeparator()) {
            // The menu is the parent of both kinds of action, which is why clear() deletes them
            // and does not merely remove them.
            action = new QAction(m_menu);
            action->setSeparator(true);
        } else {
            // Enabled, so that the menu's keys reach it as in any QMenu.
            action = new NavigationOverflowAction(button, m_menu);
            action->setEnabled(button->isEnabled());
        }
        m_menu->addAction(action);
    }
    // Below the button, from its leading edge: from its right edge in a
    // right-to-left bar.
    QPoint position = mapToGlobal(rect().bottomLeft());
    // Lines up the right edges: with the button's right edge at 500 and a menu 200 wide, the menu
    // starts at 301 and ends at 500.
    if (isRightToLeft())
        position = mapToGlobal(rect().bottomRight()) - QPoint(m_menu->sizeHint().width() - 1, 0);
    // The bar, and the menu with it, may be deleted while the menu runs.
    QPointer<NavigationBarOverflowMenu> menu(m_menu);
    menu->exec(position);
    if (!menu)
        return;
    // Deletes the temporary actions, which hand their buttons back.
    menu->clear();
}

NavigationBarOverflowMenu::NavigationBarOverflowMenu(QWidget *parent)
    : PopupMenu(parent)
{
}

void NavigationBarOverflowMenu::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints, since a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        const QPalette palette = parentWidget() ? parentWidget()->palette() : this->palette();
        painter.fillRect(rect(), palette.color(QPalette::Current, QPalette::Base));
    }
    PopupMenu::paintEvent(event);
}

void NavigationBarOverflowMenu::changeEvent(QEvent *)
{
}

void NavigationBarOverflowMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    // The style in use has to know this custom element number for the items to appear.
    style()->drawControl(QStyle::ControlElement(0xF0000007), option, painter, this);
}

NavigationOverflowAction::NavigationOverflowAction(QWidget *button, QObject *parent)
    : QWidgetAction(parent)
    , m_button(button)
{
    // Return on the highlighted item runs its button: a click on the button
    // itself never reaches the menu, so this is the keyboard's way only.
    connect(this, &QAction::triggered, this, [this] {
        if (auto *b = qobject_cast<QAbstractButton *>(m_button.data()); b && b->isEnabled())
            b->click();
    });
}

// Called when the menu asks for the action's widget. It hands over the bar's own button instead of
// making a new one, so the button can be in one menu only.
QWidget *NavigationOverflowAction::createWidget(QWidget *parent)
{
    if (!m_button)
        return nullptr;
    m_button->setParent(parent);
    // A command chosen from the menu closes it, as in any menu.
    if (auto *button = qobject_cast<QAbstractButton *>(m_button.data()); button && parent)
        m_closing = connect(button, &QAbstractButton::clicked, parent, &QWidget::close);
    return m_button;
}

// Replaces the default, which would delete the widget. The button goes back without parent and
// hidden, still in the bar's list, and a later updateLayout() adopts it again if it fits.
void NavigationOverflowAction::deleteWidget(QWidget *widget)
{
    // The button outlives the loan, so the connection must go, or a later click in the bar would
    // still close the menu.
    disconnect(m_closing);
    // A bar that grew while the menu ran has taken its button back already.
    if (widget && widget == m_button && !qobject_cast<NavigationBar *>(widget->parentWidget()))
        widget->setParent(nullptr);
}
