/*
 * Runs a bar of tool buttons driven by the widget's actions, and places the menu or pane the bar
 * has open. Adding an action reaches actionEvent, which makes a button unless the caller
 * registered one first; removing it there takes the button out and gives a hosted widget back.
 * Such changes end in one queued layout pass. The side the bar takes in its parent's CustomLayout
 * sets its orientation, and through it the size policy and where a menu opens. An event filter on
 * the parent keeps the open menu fitted to the window. Button list, current menu and separator
 * positions live in the private object.
 */
#include "navigationbar.h"
#include "navigationbar_p.h"
#include "navigationhelpers_p.h"

#include "dpihelpers.h"
#include "navigationmainmenu.h"
#include "navigationpane.h"
#include "navigationsidepane.h"
#include "navigationtoolbutton.h"
#include "navigationtoolbutton_p.h"
#include "segoemdl2font.h"

#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidgetAction>

// No widget, or one without a CustomLayout, counts as a bar at the top, so callers need no case of
// their own for it.
Orvane::LayoutArea barLayoutArea(const QWidget *widget)
{
    const auto *layout = widget ? qobject_cast<const CustomLayout *>(widget->layout()) : nullptr;
    return layout ? layout->customBarArea() : Orvane::TopArea;
}

int lengthAlong(Qt::Orientation orientation, const QSize &size)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// Only the size of s across the bar is used; the length comes from r. A left bar at (0, 0) of 50 x
// 400 with s of 200 x 300 gives (50, 0) with 200 x 400. The sums use x() + width() because
// QRect::right() is one pixel less.
QRect adjacentRect(Orvane::LayoutArea area, const QRect &r, const QSize &s)
{
    switch (area) {
    case Orvane::LeftArea:
        return QRect(r.x() + r.width(), r.y(), s.width(), r.height());
    case Orvane::RightArea:
        return QRect(r.x() - s.width(), r.y(), s.width(), r.height());
    case Orvane::BottomArea:
        return QRect(r.x(), r.y() - s.height(), r.width(), s.height());
    default:
        return QRect(r.x(), r.y() + r.height(), r.width(), s.height());
    }
}

QRect clientAreaRect(const QWidget *window)
{
    if (!window)
        return QRect();
    QRect r = QRect(0, 0, window->width(), window->height()).marginsRemoved(window->contentsMargins());
    if (const auto *mainWindow = qobject_cast<const QMainWindow *>(window)) {
        // QMainWindow::statusBar() creates a status bar when there is none, so an existing child
        // is looked up first and statusBar() is asked only to confirm that the child is the one in
        // use.
        if (QStatusBar *status = mainWindow->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
            status && status == mainWindow->statusBar() && status->isVisible())
            r.setBottom(r.bottom() - status->height());
        if (QWidget *menu = mainWindow->menuWidget())
            r.setTop(r.top() + menu->height());
        // A navigation bar across the top, below the menu bar.
        for (const NavigationBar *bar : mainWindow->findChildren<NavigationBar *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Wider than high stands for a horizontal bar here. QRect::bottom() is the last row
            // inside, hence the 1: a bar at y 20 with height 50 moves the top to 70. With several
            // bars the lowest one counts.
            if (bar->isVisible() && bar->width() > bar->height())
                r.setTop(qMax(r.top(), bar->geometry().bottom() + 1));
        }
        return r;
    }
    const auto *layout = qobject_cast<const CustomLayout *>(window->layout());
    if (!layout)
        return r;
    if (QStatusBar *status = layout->statusBar())
        r.setBottom(r.bottom() - status->height());
    if (QWidget *menu = layout->menuBar())
        r.setTop(r.top() + menu->height());
    if (QWidget *bar = layout->customBar()) {
        // These setters move one edge and leave the opposite one, so the rectangle shrinks: a left
        // bar of 50 in a width of 800 leaves 750 starting at x 50.
        switch (layout->customBarArea()) {
        case Orvane::LeftArea: r.setLeft(r.left() + bar->width()); break;
        case Orvane::RightArea: r.setRight(r.right() - bar->width()); break;
        case Orvane::BottomArea: r.setBottom(r.bottom() - bar->height()); break;
        default: r.setTop(r.top() + bar->height()); break;
        }
    }
    return r;
}

namespace {

// QWidgetAction keeps the widgets it made for its containers protected.
struct WidgetActionAccess : QWidgetAction
{
    using QWidgetAction::createdWidgets;
};

bool isActionWidget(QWidgetAction *action, QWidget *widget)
{
    // The address taken through the derived struct has the type of a QWidgetAction member, so it
    // can be applied to any QWidgetAction without a cast. The default widget is compared
    // separately because Qt does not list it among the created ones.
    const auto createdWidgets = &WidgetActionAccess::createdWidgets;
    return action->defaultWidget() == widget || (action->*createdWidgets)().contains(widget);
}

} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new NavigationBarPrivate)
{
    // The parent given to the constructor raises no ParentChange that this class could receive
    // yet, so the parent is hooked up here.
    init();
}

NavigationBar::~NavigationBar()
{
    if (orv_d().watchedParent)
        orv_d().watchedParent->removeEventFilter(this);
    // Buttons lent to the overflow menu are parentless until the next
    // layout pass takes them back; they are still the bar's to delete.
    const QList<NavigationToolButton *> buttons = orv_d().buttons;
    // The list must not be walked by a pass started during destruction.
    orv_d().buttons.clear();
    // Disconnecting keeps the destroyed handler set in addButton() from running for a bar half
    // torn down. Buttons that have a parent are left for that parent to delete.
    for (NavigationToolButton *button : buttons) {
        disconnect(button, &QObject::destroyed, this, nullptr);
        if (!button->parent())
            delete button;
    }
    delete orv_d_ptr;
    // The QWidget destructor still runs after this and deletes the children. Code reached from
    // there, such as the destroyed handler, tests this pointer for null.
    orv_d_ptr = nullptr;
}

void NavigationBar::followOrientation()
{
    // Fixed across its orientation, as a tool bar is: a box layout with room
    // to spare must not stretch the bar's buttons into squares. Set again
    // only when the orientation changes, so that a policy the application
    // chose stands.
    const Qt::Orientation o = orientation();
    if (orv_d().policyOrientation == int(o))
        return;
    orv_d().policyOrientation = int(o);
    if (o == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// Can be called repeatedly: the filter moves only when the parent really changed. The orientation
// is refreshed before the early return, because the bar may have changed sides under the same
// parent.
void NavigationBar::init()
{
    followOrientation();
    QWidget *parent = parentWidget();
    if (parent == orv_d().watchedParent)
        return;
    if (orv_d().watchedParent)
        orv_d().watchedParent->removeEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
    orv_d().watchedParent = parent;
}

void NavigationBar::parentChanged()
{
    init();
}

QSize NavigationBar::sizeHint() const
{
    // With t at 50 the hint is 250 x 50 for a horizontal bar and 50 x 250 for a vertical one.
    // followOrientation() makes the short side Fixed, so t is the real thickness and 5 * t only a
    // preferred length.
    const int t = orv_DPIScaled(50, this);
    return orientation() == Qt::Vertical ? QSize(t, 5 * t) : QSize(5 * t, t);
}

Qt::Orientation NavigationBar::orientation() const
{
    // Decided by the parent's layout alone, not by the bar's shape, so under a parent without a
    // CustomLayout the bar is horizontal.
    const Orvane::LayoutArea area = barLayoutArea(parentWidget());
    return area == Orvane::LeftArea || area == Orvane::RightArea ? Qt::Vertical : Qt::Horizontal;
}

int NavigationBar::separatorPosition(int index) const
{
    return index == 0 ? orv_d().separator1 : orv_d().separator2;
}

int NavigationBar::sidePaneWidth(Qt::Alignment alignment) const
{
    // The comparison is exact: AlignLeft combined with another flag answers the right pane's
    // width.
    return alignment == Qt::AlignLeft ? orv_d().leftSidePaneWidth : orv_d().rightSidePaneWidth;
}

QAction *NavigationBar::addAction(const QIcon &icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(icon, text, this);
    // Qt delivers ActionAdded within this call, so actionEvent() has made the button by the time
    // buttonByAction() looks for it.
    QWidget::addAction(action);
    if (menu) {
        if (NavigationToolButton *button = buttonByAction(action))
            button->setMenu(menu);
    }
    return action;
}

QAction *NavigationBar::addAction(QAction *action, Qt::ToolButtonStyle style, QWidget *menu)
{
    QWidget::addAction(action);
    // A widget action that makes no widget has no button; it is kept as an
    // action of the bar only.
    if (NavigationToolButton *button = buttonByAction(action)) {
        button->setButtonStyle(style);
        if (menu)
            button->setMenu(menu);
    }
    return action;
}

QAction *NavigationBar::addAction(NavigationIcon icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(createIcon(icon), text, this);
    auto *button = new NavigationToolButton(this);
    if (menu)
        button->setMenu(menu);
    button->setDefaultAction(action);
    addButton(button);
    // Comes last on purpose: actionEvent() then finds the button by its default action and only
    // places it. Added earlier, the action would get a second button.
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addWidget(QWidget *widget, const QIcon &icon)
{
    auto *action = new QAction(icon, QString(), this);
    // The action is a plain QAction, so removing it deletes this wrapper without handing the
    // widget back, unlike the widget of a QWidgetAction.
    auto *button = new NavigationWidgetButton(this);
    button->setWidget(widget);
    button->setDefaultAction(action);
    addButton(button);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addSystemButton(const QString &text)
{
    // A bar has one system button: a second call answers the first action and ignores its text.
    // Removing the action clears the pointer, after which a new one can be made.
    if (!orv_d().systemAction) {
        auto *action = new QAction(SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(24), QColor()), text, this);
        orv_d().systemAction = action;
        QWidget::addAction(action);
    }
    return orv_d().systemAction;
}

QAction *NavigationBar::addLogoButton(const QIcon &icon)
{
    auto *action = new QAction(icon, QString(), this);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addMainMenuButton(NavigationMainMenu *mainMenu)
{
    QAction *action = addAction(Shelf, QString(), mainMenu);
    action->setCheckable(true);
    return action;
}

QAction *NavigationBar::addHelpButton(NavigationSidePane *pane)
{
    if (!orv_d().helpAction) {
        QAction *action = addAction(Help, QString(), pane);
        orv_d().helpAction = action;
        // Checkable only with a pane, whereas the main menu button is checkable even without a
        // menu. A pane passed in a later call is ignored.
        if (pane)
            action->setCheckable(true);
    }
    return orv_d().helpAction;
}

void NavigationBar::addButton(NavigationToolButton *button)
{
    // A second entry for the same button would shift the indexes and connect the handler twice.
    if (!button || orv_d().buttons.contains(button))
        return;
    if (button->navigationBar() != this)
        button->setNavigationBar(this);
    orv_d().buttons.append(button);
    // A button its owner deletes leaves the bar instead of dangling in it.
    connect(button, &QObject::destroyed, this, [this](QObject *object) {
        if (!orv_d_ptr)
            return;
        // Only addresses are compared: the button is no longer one.
        const void *gone = object;
        // Matching the addresses relies on QObject being the first base of the button class, so
        // that both pointers name the same address.
        orv_d().buttons.removeIf([gone](NavigationToolButton *b) { return static_cast<const void *>(b) == gone; });
    });
}

// Takes the button out without deleting it: it ends without a bar or parent, and the caller must
// delete it or place it elsewhere. Its action stays in actions(). A button that is not in the list
// is left untouched.
void NavigationBar::removeButton(NavigationToolButton *button)
{
    if (orv_d().buttons.removeAll(button) == 0)
        return;
    disconnect(button, &QObject::destroyed, this, nullptr);
    // The overflow menu keeps its own list of the same pointers, which would dangle once the
    // caller deletes the button.
    if (orv_d().overflowButton)
        orv_d().overflowButton->overflowMenu()->overflowList.removeAll(button);
    if (button->navigationBar()) {
        button->orv_d().bar = nullptr;
        button->setParent(nullptr);
    }
}

void NavigationBar::removeButtonByIndex(int index)
{
    NavigationToolButton *button = buttonByIndex(index);
    if (!button)
        return;
    removeButton(button);
    delete button;
}

NavigationToolButton *NavigationBar::buttonByAction(QAction *action) const
{
    // A button without a default action answers null too, so a null argument would match it by
    // accident.
    if (!action)
        return nullptr;
    for (NavigationToolButton *button : orv_d().buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

NavigationToolButton *NavigationBar::buttonByIndex(int index) const
{
    return index >= 0 && index < orv_d().buttons.size() ? orv_d().buttons.at(index) : nullptr;
}

int NavigationBar::buttonCount() const
{
    return orv_d().buttons.size();
}

void NavigationBar::clear()
{
    // Works on a copy, as each removeAction() changes the list being walked. The buttons go
    // through actionEvent(); the actions themselves are not deleted, and those the bar created
    // live on as its children.
    const QList<QAction *> list = actions();
    for (QAction *action : list)
        removeAction(action);
}

QIcon NavigationBar::createIcon(NavigationIcon icon)
{
    auto symbol = [](int value) { return SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(value), QColor()); };
    switch (icon) {
    // addSystemButton() uses the same symbol number directly, so the two have to be changed
    // together.
    case System: return symbol(24);
    case Shelf: return symbol(445);
    case Home: return symbol(507);
    case MRU: return symbol(1091);
    case New: return symbol(13);
    // The only icon built from pictures: the Off and On pixmaps let it follow the checked state of
    // its button.
    case Delete: {
        QIcon result;
        result.addPixmap(QPixmap(QStringLiteral(":/res/NavigationBar/nav_button_delete_off.png")), QIcon::Normal,
                         QIcon::Off);
        result.addPixmap(QPixmap(QStringLiteral(":/res/NavigationBar/nav_button_delete_on.png")), QIcon::Normal,
                         QIcon::On);
        return result;
    }
    case Settings: return symbol(980);
    case Question: return symbol(488);
    case Help: return symbol(1170);
    }
    return QIcon();
}

QWidget *NavigationBar::currentMenu() const
{
    return orv_d().currentMenu;
}

void NavigationBar::setCurrentMenu(QWidget *menu)
{
    QWidget *current = orv_d().currentMenu;
    // Setting the same menu again does nothing, so an open pane is neither hidden and shown again
    // nor moved.
    if (menu == current)
        return;
    // Showing and hiding a pane reach the application (visibleChanged), which may delete this bar or the menu.
    const QPointer<NavigationBar> self(this);
    const QPointer<QWidget> guardedMenu(menu);
    if (current && current->isVisible()) {
        if (auto *pane = qobject_cast<NavigationPane *>(current))
            pane->hidePanel();
        else
            current->setVisible(false);
        if (!self)
            return;
        // Hiding the old menu may have deleted the new one; the bar then simply ends up without a
        // menu.
        if (!guardedMenu)
            menu = nullptr;
    }
    // Must be set before the geometry is computed, since calcMenuRect() works on the current menu.
    orv_d().currentMenu = menu;
    if (menu) {
        if (auto *pane = qobject_cast<NavigationPane *>(menu)) {
            // The orientation goes first because the rectangle below is taken from the menu's
            // sizeHint().
            if (auto *navigationMenu = qobject_cast<NavigationMenu *>(pane))
                navigationMenu->setOrientation(orientation());
            pane->setGeometry(calcMenuRect());
            pane->showPanel();
        } else {
            menu->setGeometry(calcMenuRect());
            menu->show();
            if (guardedMenu)
                menu->raise();
        }
        if (!self)
            return;
    }
    update();
}

QRect NavigationBar::calcMenuRect() const
{
    QWidget *menu = orv_d().currentMenu;
    if (!menu)
        return QRect();
    if (qobject_cast<NavigationMenu *>(menu))
        return adjacentRect(barLayoutArea(parentWidget()), geometry(), menu->sizeHint());
    if (auto *pane = qobject_cast<NavigationSidePane *>(menu)) {
        // In a client area 750 wide starting at x 50, a left pane of 200 lies at x 50 when reading
        // left to right and at x 600 when reading right to left. Its height is that of the client
        // area.
        const QRect client = clientAreaRect(pane->parentWidget());
        const bool left = pane->alignment() == Qt::AlignLeft;
        const int width = left ? orv_d().leftSidePaneWidth : orv_d().rightSidePaneWidth;
        // The window's reading direction decides which edge is leading.
        return QStyle::alignedRect(pane->layoutDirection(), left ? Qt::AlignLeft : Qt::AlignRight,
                                   QSize(width, client.height()), client);
    }
    return QRect();
}

void NavigationBar::updateMenuGeometry()
{
    if (QWidget *menu = orv_d().currentMenu)
        menu->setGeometry(calcMenuRect());
}

bool NavigationBar::eventFilter(QObject *watched, QEvent *event)
{
    // The window's size decides where panes lie, so the open menu is placed anew on each resize.
    // If the window itself gets a new parent, init() only refreshes the orientation. Events are
    // passed on, not consumed.
    if (watched == orv_d().watchedParent) {
        if (event->type() == QEvent::Resize)
            updateMenuGeometry();
        else if (event->type() == QEvent::ParentChange)
            init();
    }
    return QWidget::eventFilter(watched, event);
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QImage &image = orv_navigationImage(QStringLiteral("nav_separator.png"));
    // Set after the background was filled, so only the separators are drawn faintly.
    painter.setOpacity(0.3);
    for (int position : { orv_d().separator1, orv_d().separator2 }) {
        // Zero or less means that there is no separator to draw.
        if (position <= 0)
            continue;
        if (orientation() == Qt::Horizontal)
            painter.drawImage(orv_navigationVisualRect(this, QRect(position, 0, image.width(), height())), image);
        else // the image turned across a vertical bar
            painter.drawImage(QRect(0, position, width(), image.width()),
                              image.transformed(QTransform().rotate(-90)));
    }
}

void NavigationBar::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    updateLayout();
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The parent's layout may have placed the bar on another side.
    followOrientation();
    // A change of sides swaps width and height of the size hint, which the parent's layout has to
    // learn.
    updateGeometry();
    updateLayout();
}

void NavigationBar::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // The overloads that bring their own button registered it before adding the action, so it
        // only needs a place.
        if (buttonByAction(action)) {
            placeButtonsOfShownBar();
            return;
        }
        NavigationToolButton *button = nullptr;
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // Each widget requested here is paired with a releaseWidget() when the action is
            // removed.
            QWidget *widget = widgetAction->requestWidget(this);
            if (!widget)
                return;
            button = qobject_cast<NavigationToolButton *>(widget);
            if (!button) {
                // The action keeps owning its widget; the wrapper only hosts
                // it and hands it back when the action leaves the bar.
                auto *widgetButton = new NavigationWidgetButton(this);
                widgetButton->setWidget(widget);
                button = widgetButton;
            }
        } else {
            button = new NavigationToolButton(this);
        }
        // Has to be set for the later events of this action, since buttonByAction() finds the
        // button through it.
        button->setDefaultAction(action);
        addButton(button);
        placeButtonsOfShownBar();
        break;
    }
    case QEvent::ActionChanged:
        if (NavigationToolButton *button = buttonByAction(action)) {
            // The menu it opens or closes may have receivers that remove it.
            const QPointer<NavigationBar> self(this);
            const QPointer<NavigationToolButton> guard(button);
            // A new layout is needed only when action and button disagree: the action is visible
            // while the button is hidden, or the reverse. isHidden() is the button's own flag, so
            // a hidden bar does not distort the answer. A mere change of text places nothing.
            button->actionChanged();
            // A command the application hides or shows again leaves or takes
            // its place in the bar.
            if (self && guard && action->isVisible() == guard->isHidden())
                placeButtonsOfShownBar();
        }
        break;
    case QEvent::ActionRemoved: {
        if (NavigationToolButton *button = buttonByAction(action)) {
            // Detaching comes first, so the list and the overflow menu no longer hold the button
            // when it is released or deleted below.
            removeButton(button);
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                auto *wrapper = qobject_cast<NavigationWidgetButton *>(button);
                // An application's action may itself supply a NavigationWidgetButton. That one
                // belongs to the action, so only a wrapper made in ActionAdded is deleted by the
                // bar.
                if (wrapper && !isActionWidget(widgetAction, button)) {
                    // Hand the hosted widget back before the wrapper goes.
                    if (QWidget *widget = wrapper->takeWidget())
                        widgetAction->releaseWidget(widget);
                    delete wrapper;
                } else {
                    // The action's own widget: the action releases (and
                    // owns or deletes) it.
                    widgetAction->releaseWidget(button);
                }
            } else {
                button->hide();
                delete button;
            }
        }
        // Forgetting the action lets addSystemButton() make a new one instead of answering the
        // removed one.
        if (action == orv_d().systemAction)
            orv_d().systemAction = nullptr;
        if (action == orv_d().helpAction)
            orv_d().helpAction = nullptr;
        placeButtonsOfShownBar();
        break;
    }
    default:
        break;
    }
}

void NavigationBar::placeButtonsOfShownBar()
{
    updateGeometry();
    // A hidden bar places its buttons when it shows. Buttons added one after
    // another are placed together, once the application is done.
    if (!isVisible() || orv_d().placingPosted)
        return;
    // While this is set further changes post nothing, so three actions added in a row cost one
    // layout pass.
    orv_d().placingPosted = true;
    // With the bar as context object, Qt drops the queued call if the bar is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the layout runs, so that a change made during the pass can post the
            // next one.
            orv_d().placingPosted = false;
            // The bar may have been hidden between posting and running.
            if (isVisible())
                updateLayout();
        },
        Qt::QueuedConnection);
}

void NavigationBar::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        init();
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // Font, style and reading direction can change the sizes or the order of the buttons, so
        // they are laid out at once and not through the queue.
        updateLayout();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void NavigationBar::showEvent(QShowEvent *)
{
}

NavigationSearchWidget::NavigationSearchWidget(QWidget *parent)
    : QLineEdit(parent)
{
}
