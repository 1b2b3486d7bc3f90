/*
 * Runs a strip of coloured tiles and the one sub-menu that may stand open beside it. An action
 * added to the menu becomes a tile through the base class's actionEvent() and createItem(). The
 * menu holds the open sub-menu in currentMenu, and its tiles read and change that pointer to open,
 * toggle or close. When a sub-menu closes by itself, its visibleChanged signal reaches the tile,
 * which clears the pointer again.
 */
#include "navigationmainmenu.h"

#include "navigationbar.h"
#include "navigationbar_p.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

// NavigationMainMenu

class NavigationMainMenuPrivate
{
public:
    // Null while no sub-menu is open; the guard also clears it when the sub-menu's owner deletes
    // it.
    QPointer<QWidget> currentMenu;
};

NavigationMainMenu::NavigationMainMenu(NavigationBar *navigationBar)
    : NavigationMenu(navigationBar)
    , orv_d_ptr(new NavigationMainMenuPrivate)
{
    // Needed before any action is added: actionEvent() ignores actions while there is no item bar.
    // The base destructor deletes the bar.
    setItemBar(new NavigationMenuBar(this));
}

NavigationMainMenu::~NavigationMainMenu()
{
    // An open sub-menu belongs to the application and would stay open beside
    // nothing.
    closeCurrentMenu();
    orv_d().currentMenu = nullptr;
    delete orv_d_ptr;
    // The base destructor deletes the item bar after this, so the null tells currentMenu() that
    // the data is gone.
    orv_d_ptr = nullptr;
}

NavigationMainMenuItem *NavigationMainMenu::addItem(const QIcon &icon, const QString &text, const QColor &color,
                                                    NavigationMenu *menu)
{
    auto *action = new QAction(icon, text, this);
    // Sends ActionAdded at once, and the base class creates the tile while handling it, so
    // itemByAction() can find it on the next line.
    QWidget::addAction(action);
    auto *item = qobject_cast<NavigationMainMenuItem *>(itemByAction(action));
    if (!item)
        return nullptr;
    item->setColor(color);
    item->setMenu(menu);
    return item;
}

QAction *NavigationMainMenu::addAction(const QIcon &icon, const QString &text, const QColor &color,
                                       NavigationMenu *menu)
{
    NavigationMainMenuItem *item = addItem(icon, text, color, menu);
    return item ? item->defaultAction() : nullptr;
}

QSize NavigationMainMenu::sizeHint() const
{
    return itemBar() ? itemBar()->sizeHint() : NavigationMenu::sizeHint();
}

NavigationMenuItem *NavigationMainMenu::createItem(const QIcon &icon, const QString &text)
{
    // This QColor constructor ignores alpha, so 0 gives opaque black, not transparent. addItem()
    // sets the real colour afterwards.
    return new NavigationMainMenuItem(this, icon, text, QColor(QRgb(0)));
}

QWidget *NavigationMainMenu::currentMenu() const
{
    // Asked by its tiles while the menu's base classes tear down.
    return orv_d_ptr ? orv_d().currentMenu.data() : nullptr;
}

// Hides the sub-menu but does not itself reset currentMenu. A tile's menuVisibleChanged() may do
// so during hidePanel(); callers that need it null set it themselves.
void NavigationMainMenu::closeCurrentMenu()
{
    QWidget *current = orv_d().currentMenu;
    if (!current || !current->isVisible())
        return;
    if (auto *menu = qobject_cast<NavigationMenu *>(current))
        menu->hidePanel();
    else
        current->setVisible(false);
}

void NavigationMainMenu::setCurrentMenu(QWidget *menu)
{
    if (menu == orv_d().currentMenu)
        return;
    // Must run before the new pointer is stored, or it would act on the new sub-menu and leave the
    // old one open.
    closeCurrentMenu();
    orv_d().currentMenu = menu;
    if (auto *navigationMenu = qobject_cast<NavigationMenu *>(menu)) {
        // The order matters: the size hint may depend on the orientation, and showPanel() takes
        // the geometry set here as the end of its opening animation.
        navigationMenu->setOrientation(orientation());
        updateMenuGeometry();
        navigationMenu->showPanel();
    } else if (menu) {
        menu->setGeometry(calcMenuRect());
        menu->show();
        menu->raise();
    }
    update();
}

QRect NavigationMainMenu::calcMenuRect() const
{
    if (!orv_d().currentMenu)
        return QRect();
    return adjacentRect(barArea(), geometry(), orv_d().currentMenu->sizeHint());
}

void NavigationMainMenu::updateMenuGeometry()
{
    if (!orv_d().currentMenu)
        return;
    QRect r = calcMenuRect();
    QPropertyAnimation *animation = geometryAnimation();
    if (animation->state() == QAbstractAnimation::Running) {
        // Follow the menu while it grows: aim at where the sub-menu ends up
        // beside the full menu, start from where the menu is now.
        const QRect end = adjacentRect(barArea(), animation->endValue().toRect(), orv_d().currentMenu->sizeHint());
        // Only the corner follows the menu from step to step; the size is already the final one.
        r = QRect(adjacentRect(barArea(), geometry(), orv_d().currentMenu->sizeHint()).topLeft(), end.size());
    }
    orv_d().currentMenu->setGeometry(r);
}

void NavigationMainMenu::updateLayout()
{
    NavigationMenu::updateLayout();
    // The base class calls updateLayout() on every move and resize, so an open sub-menu is carried
    // along through each step of the animation.
    updateMenuGeometry();
}

void NavigationMainMenu::hideEvent(QHideEvent *event)
{
    closeCurrentMenu();
    // closeCurrentMenu() leaves the pointer alone if the sub-menu is already hidden. Kept, it
    // would make isMenuVisible() true when the menu shows again, and the first click would close
    // instead of open.
    orv_d().currentMenu = nullptr;
    update();
    NavigationMenu::hideEvent(event);
}

// NavigationMainMenuItem

class NavigationMainMenuItemPrivate
{
public:
    QPointer<NavigationMenu> subMenu;
};

NavigationMainMenuItem::NavigationMainMenuItem(NavigationMainMenu *parentMenu, const QIcon &icon,
                                               const QString &text, const QColor &color)
    : NavigationMenuItem(parentMenu, icon, text, color)
    , orv_d_ptr(new NavigationMainMenuItemPrivate)
{
}

NavigationMainMenuItem::~NavigationMainMenuItem()
{
    delete orv_d_ptr;
}

NavigationMainMenu *NavigationMainMenuItem::parentMenu() const
{
    // The cast holds because the constructor accepts only a NavigationMainMenu; null stays null.
    return static_cast<NavigationMainMenu *>(NavigationMenuItem::parentMenu());
}

NavigationMenu *NavigationMainMenuItem::menu() const
{
    return orv_d().subMenu;
}

void NavigationMainMenuItem::setMenu(NavigationMenu *menu)
{
    // Dropping the old connection first also keeps a repeated call with the same menu from
    // connecting twice.
    if (orv_d().subMenu)
        disconnect(orv_d().subMenu, &NavigationPane::visibleChanged, this, &NavigationMainMenuItem::menuVisibleChanged);
    orv_d().subMenu = menu;
    if (menu) {
        connect(menu, &NavigationPane::visibleChanged, this, &NavigationMainMenuItem::menuVisibleChanged);
        menu->hide();
    }
}

QSize NavigationMainMenuItem::sizeHint() const
{
    return QSize(180, 78);
}

bool NavigationMainMenuItem::isMenuVisible() const
{
    // True when the sub-menu is the menu's current one, whatever its widget shows. Without the
    // first test, a tile with no sub-menu would match a null currentMenu().
    return orv_d().subMenu && parentMenu() && parentMenu()->currentMenu() == orv_d().subMenu;
}

void NavigationMainMenuItem::setMenuVisible(bool visible)
{
    NavigationMainMenu *parent = parentMenu();
    if (!orv_d().subMenu || !parent)
        return;
    if (visible)
        parent->setCurrentMenu(orv_d().subMenu);
    else if (parent->currentMenu() == orv_d().subMenu)
        parent->setCurrentMenu(nullptr);
}

// A tile with a sub-menu toggles it: the first click opens it, the second passes null and closes
// it. It returns before the base call, so autoClose() cannot hide the strip under the sub-menu.
// Other tiles close whatever sub-menu is open, then let the base class handle the click.
void NavigationMainMenuItem::acceptClick()
{
    NavigationMainMenu *parent = parentMenu();
    if (orv_d().subMenu) {
        if (parent)
            parent->setCurrentMenu(isMenuVisible() ? nullptr : orv_d().subMenu.data());
        return;
    }
    if (parent) {
        parent->closeCurrentMenu();
        parent->orv_d().currentMenu = nullptr;
        parent->update();
    }
    NavigationMenuItem::acceptClick();
}

// Nothing to arrange: paintEvent() works out the icon and text places from rect() each time.
void NavigationMainMenuItem::updateLayout()
{
}

void NavigationMainMenuItem::keyPressEvent(QKeyEvent *event)
{
    NavigationMenuItem::keyPressEvent(event);
}

void NavigationMainMenuItem::menuVisibleChanged(bool visible)
{
    QAction *action = defaultAction();
    if (action && action->isCheckable() && action->isChecked() != visible)
        action->setChecked(visible);
    NavigationMainMenu *parent = parentMenu();
    // The comparison matters when the signal arrives late, after plain hide(): another tile's
    // sub-menu may be current by then and must stay so.
    if (!visible && parent && parent->currentMenu() == orv_d().subMenu) {
        parent->orv_d().currentMenu = nullptr;
        parent->update();
    }
}

void NavigationMainMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    if (isDown())
        r.translate(2, 2);
    // At the hinted height of 78 the fill covers the upper 70 rows; with its sub-menu open the
    // tile fills all 78.
    if (!isMenuVisible())
        r.setBottom(r.bottom() - 8);
    painter.fillRect(r, color());
    paintLight(&painter, true, r);

    // The icon in the trailing top corner, the text in the leading bottom
    // one: mirrored in a right-to-left menu.
    const Qt::LayoutDirection direction = layoutDirection();
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        const QRect area = QStyle::visualRect(direction, r, r.adjusted(0, 4, -4, 0));
        QPixmap pixmap = icon.pixmap(area.size(), QIcon::Normal, QIcon::Off);
        if (pixmap.height() > area.height())
            pixmap = pixmap.scaledToHeight(area.height(), Qt::SmoothTransformation);
        // From device to logical pixels: a pixmap 64 pixels wide at ratio 2 takes up 32.
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter.drawPixmap(QStyle::alignedRect(direction, Qt::AlignTop | Qt::AlignRight, size, area), pixmap);
    }
    const QString text = actualText();
    if (!text.isEmpty()) {
        painter.setPen(palette().color(foregroundRole()));
        QRect textRect = fontMetrics().boundingRect(text);
        // A default QTextOption wraps at words, so the slack keeps a tightly measured text on one
        // line.
        textRect.setWidth(textRect.width() + 2);
        const QRect area = QStyle::visualRect(direction, r, r.adjusted(10, 0, 0, -4));
        painter.drawText(QRectF(QStyle::alignedRect(direction, Qt::AlignBottom | Qt::AlignLeft,
                                                    textRect.size(), area)),
                         text, QTextOption());
    }
    // Drawn last so that the fill, icon and text do not cover it.
    paintFocus(&painter);
}
