#include "navigationpane.h"

#include "navigationbar.h"
#include "navigationbar_p.h"
#include "navigationbutton.h"
#include "navigationhelpers_p.h"
#include "navigationmainmenu.h"
#include "navigationtoolbutton_p.h"

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

// NavigationMaterialWidget

NavigationMaterialWidget::NavigationMaterialWidget(QWidget *parent)
    : MaterialWidget(parent)
{
}

// NavigationOpacityWidget

class NavigationOpacityWidgetPrivate
{
public:
    double opacity = 1.0;
    QPixmap pixmap;
};

NavigationOpacityWidget::NavigationOpacityWidget(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new NavigationOpacityWidgetPrivate)
{
}

NavigationOpacityWidget::~NavigationOpacityWidget()
{
    delete orv_d_ptr;
}

double NavigationOpacityWidget::opacity() const
{
    return orv_d().opacity;
}

void NavigationOpacityWidget::setOpacity(double opacity)
{
    orv_d().opacity = opacity;
    update();
}

const QPixmap &NavigationOpacityWidget::pixmap() const
{
    return orv_d().pixmap;
}

void NavigationOpacityWidget::setPixmap(const QPixmap &pixmap)
{
    orv_d().pixmap = pixmap;
    orv_d().opacity = 1.0;
}

void NavigationOpacityWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(orv_d().opacity);
    painter.drawPixmap(0, 0, orv_d().pixmap);
}

// NavigationPane

class NavigationPanePrivate
{
public:
    QPointer<NavigationBar> bar; // the pane may outlive its bar
    QPropertyAnimation *geometryAnimation = nullptr;
    QPropertyAnimation *opacityAnimation = nullptr;
    int flyoutSize = 0;
    QPointer<NavigationOpacityWidget> overlay;
    // While showPanel() or hidePanel() has Qt show or hide the pane: they
    // announce the change themselves once Qt is done.
    bool panelCall = false;
    // Counts the changes announced later, so that only the last one is.
    int announceSerial = 0;
    // Where the focus was when the keyboard opened the pane; it goes back
    // there when the pane closes with the focus inside.
    QPointer<QWidget> returnFocus;
};

NavigationPane::NavigationPane(NavigationBar *navigationBar)
    : NavigationMaterialWidget(navigationBar ? navigationBar->parentWidget() : nullptr)
    , orv_d_ptr(new NavigationPanePrivate)
{
    NavigationPanePrivate &d = orv_d();
    d.bar = navigationBar;
    d.geometryAnimation = new QPropertyAnimation(this, "geometry", this);
    connect(d.geometryAnimation, &QAbstractAnimation::finished, this, &NavigationPane::moveAnimationFinished);
    d.opacityAnimation = new QPropertyAnimation(this);
    d.opacityAnimation->setPropertyName("opacity");
    connect(d.opacityAnimation, &QAbstractAnimation::finished, this, &NavigationPane::opacityAnimationFinished);
    d.overlay = new NavigationOpacityWidget(parentWidget());
    d.overlay->hide();
    hide();
}

NavigationPane::~NavigationPane()
{
    NavigationPanePrivate &d = orv_d();
    // The overlay belongs to the parent widget; a parentless one is ours.
    if (d.overlay && !d.overlay->parent())
        delete d.overlay;
    else if (d.overlay)
        d.overlay->hide(); // a fade cut short must not leave its snapshot behind
    delete orv_d_ptr;
}

NavigationBar *NavigationPane::navigationBar() const
{
    return orv_d().bar;
}

QPropertyAnimation *NavigationPane::geometryAnimation() const
{
    return orv_d().geometryAnimation;
}

QPropertyAnimation *NavigationPane::opacityAnimation() const
{
    return orv_d().opacityAnimation;
}

NavigationOpacityWidget *NavigationPane::overlay() const
{
    if (!orv_d().overlay) {
        // The parent widget that held it is gone: make a new one.
        auto &d = const_cast<NavigationPanePrivate &>(orv_d());
        d.overlay = new NavigationOpacityWidget(parentWidget());
        d.overlay->hide();
    }
    return orv_d().overlay;
}

int NavigationPane::flyoutSize() const
{
    return orv_d().flyoutSize;
}

void NavigationPane::setFlyoutSize(int size)
{
    orv_d().flyoutSize = size;
}

void NavigationPane::showPanel()
{
    if (isVisible())
        return;
    // A pane that one of its bar's buttons opens goes the button's way: the
    // bar places it (and keeps it placed as the window resizes) before it shows.
    NavigationBar *bar = orv_d().bar;
    if (bar && bar->currentMenu() != this) {
        for (int i = 0, n = bar->buttonCount(); i < n; ++i) {
            if (bar->buttonByIndex(i)->menu() == this) {
                bar->setCurrentMenu(this);
                return;
            }
        }
    }
    const QPointer<NavigationPane> self(this);
    // Opened from the keyboard (the focus is on a navigation button that
    // shows its focus frame), the focus moves to the pane's first stop.
    QWidget *opener = QApplication::focusWidget();
    auto *button = dynamic_cast<NavigationButton *>(opener);
    const bool fromKeyboard = button && button->hasKeyFocus() && !isAncestorOf(opener);
    orv_d().panelCall = true;
    show();
    if (!self)
        return;
    orv_d().panelCall = false;
    raise();
    startShowAnimation();
    if (fromKeyboard && isVisible()) {
        QWidget *stop = orv_navigationFirstTabStop(this);
        // A strip of tiles takes the focus itself; the first tile is meant.
        if (QWidget *inner = stop ? orv_navigationFirstTabStop(stop, true) : nullptr)
            stop = inner;
        if (stop) {
            orv_d().returnFocus = opener;
            stop->setFocus(Qt::TabFocusReason);
        }
    }
    // Announced after Qt's show: a receiver may delete the pane or its window.
    ++orv_d().announceSerial;
    if (self && isVisible())
        Q_EMIT visibleChanged(true);
}

void NavigationPane::hidePanel()
{
    if (!isVisible())
        return;
    const QPointer<NavigationPane> self(this);
    startHideAnimation();
    if (!self)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    const QPointer<QWidget> returnFocus = orv_d().returnFocus;
    orv_d().returnFocus = nullptr;
    orv_d().panelCall = true;
    hide();
    if (!self)
        return;
    orv_d().panelCall = false;
    // Closed with the focus inside (Escape, a command that closes it), the
    // focus goes back to where the keyboard opened the pane from.
    if (hadFocus && returnFocus && returnFocus->isVisible() && returnFocus->isEnabled())
        returnFocus->setFocus(Qt::PopupFocusReason);
    // Announced after Qt's hide: a receiver may delete the pane or its window.
    ++orv_d().announceSerial;
    if (!isVisible())
        Q_EMIT visibleChanged(false);
}

const QColor &NavigationPane::backgroundColor() const
{
    return palette().color(backgroundRole());
}

void NavigationPane::startShowAnimation()
{
}

void NavigationPane::startHideAnimation()
{
}

void NavigationPane::moveAnimationFinished()
{
}

void NavigationPane::opacityAnimationFinished()
{
    overlay()->hide();
}

void NavigationPane::showOverlay(QWidget *parent, const QRect &rect, QWidget *source)
{
    NavigationOpacityWidget *o = overlay();
    if (o->parentWidget() != parent)
        o->setParent(parent);
    o->setGeometry(rect);
    o->setPixmap(source->grab());
    o->show();
    o->raise();
}

QRect NavigationPane::contentRect(Orvane::LayoutArea area) const
{
    const int s = orv_d().flyoutSize;
    QRect r = rect();
    switch (area) {
    case Orvane::LeftArea: r.setRight(r.right() - s); break;
    case Orvane::RightArea: r.setLeft(r.left() + s); break;
    case Orvane::BottomArea: r.setTop(r.top() + s); break;
    default: r.setBottom(r.bottom() - s); break;
    }
    return r;
}

void NavigationPane::paintBackground(QPainter *painter, Orvane::LayoutArea area)
{
    const QImage &image = orv_navigationImage(QStringLiteral("nav_menu_bottom_flyout.png"));
    const int s = orv_d().flyoutSize;
    const QRect content = contentRect(area);
    QRect strip;
    int angle = 0;
    switch (area) {
    case Orvane::LeftArea:
        strip = QRect(width() - s, 0, s, height());
        angle = -90;
        break;
    case Orvane::RightArea:
        strip = QRect(0, 0, s, height());
        angle = 90;
        break;
    case Orvane::BottomArea:
        strip = QRect(0, 0, width(), s);
        angle = 180;
        break;
    default:
        strip = QRect(0, height() - s, width(), s);
        break;
    }
    painter->fillRect(content, palette().color(backgroundRole()));
    if (s > 0 && !image.isNull())
        painter->drawImage(strip, angle ? image.transformed(QTransform().rotate(angle)) : image);
}

void NavigationPane::showEvent(QShowEvent *event)
{
    NavigationMaterialWidget::showEvent(event);
    // Shown by plain show() or with its window: announced once Qt is done.
    if (!orv_d().panelCall)
        announceLater(true);
}

void NavigationPane::hideEvent(QHideEvent *event)
{
    NavigationMaterialWidget::hideEvent(event);
    // Hidden by plain hide(), by Qt closing a popup or with its window.
    if (!orv_d().panelCall)
        announceLater(false);
}

void NavigationPane::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        NavigationMaterialWidget::keyPressEvent(event);
        return;
    }
    // The button that opened it (and its action) follow the pane's
    // visibleChanged.
    hidePanel();
}

void NavigationPane::announceLater(bool visible)
{
    const int serial = ++orv_d().announceSerial;
    QMetaObject::invokeMethod(
        this,
        [this, visible, serial] {
            // Dropped when a later change followed or the state went back.
            if (orv_d().announceSerial == serial && isVisible() == visible)
                Q_EMIT visibleChanged(visible);
        },
        Qt::QueuedConnection);
}

// NavigationMenuBar

NavigationMenuBar::NavigationMenuBar(QWidget *parent)
    : ScrollWidgetBar(parent, Qt::Horizontal)
{
    // Its tiles are the stops; the strip itself draws no focus. The wheel,
    // the scroll buttons and the arrows its tiles pass on need none.
    setFocusPolicy(Qt::NoFocus);
    followDirection();
}

bool NavigationMenuBar::focusNextPrevChild(bool next)
{
    // Past either end the menu the strip lies in has its say.
    if (nextFocusWidget(next) == nullptr && qobject_cast<NavigationMenu *>(parentWidget()))
        return QWidget::focusNextPrevChild(next);
    return ScrollWidgetBar::focusNextPrevChild(next);
}

void NavigationMenuBar::followDirection()
{
    // The scroll slides from the left-to-right place: a right-to-left
    // strip jumps to its place instead of sliding the wrong way.
    setAmimationSettings(isRightToLeft() ? 0 : 300, QEasingCurve::InBack);
}

void NavigationMenuBar::updateLayout()
{
    ScrollWidgetBar::updateLayout();
    if (auto *menu = qobject_cast<NavigationMenu *>(parentWidget()))
        menu->fitToItems();
    if (orientation() != Qt::Horizontal || !isRightToLeft())
        return;
    if (!isScrollAnimationRunning()) {
        QWidget *view = viewWidget();
        view->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), view->geometry()));
    }
    for (QAbstractButton *button : { previousButton(), nextButton() }) {
        if (button && !button->isHidden())
            button->setGeometry(QStyle::visualRect(Qt::RightToLeft, rect(), button->geometry()));
    }
}

void NavigationMenuBar::updateItemsLayout()
{
    ScrollWidgetBar::updateItemsLayout();
    mirrorItems();
}

void NavigationMenuBar::mirrorItems()
{
    if (orientation() != Qt::Horizontal || !isRightToLeft() || isUpdating())
        return;
    // The content's length, as the view is sized to it.
    int extent = 0;
    const QList<QWidget *> children = viewWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (!child->isHidden())
            extent = qMax(extent, child->geometry().right() + 1);
    }
    extent += margins().right();
    const QRect content(0, 0, extent, viewWidget()->height());
    for (QWidget *child : children) {
        if (!child->isHidden())
            child->setGeometry(QStyle::visualRect(Qt::RightToLeft, content, child->geometry()));
    }
}

void NavigationMenuBar::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (orientation() == Qt::Horizontal && isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        QKeyEvent turned(event->type(), key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left, event->modifiers(),
                         event->text(), event->isAutoRepeat(), ushort(event->count()));
        ScrollWidgetBar::keyPressEvent(&turned);
        event->setAccepted(turned.isAccepted());
        return;
    }
    ScrollWidgetBar::keyPressEvent(event);
}

void NavigationMenuBar::changeEvent(QEvent *event)
{
    ScrollWidgetBar::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        followDirection();
        if (!isUpdating())
            updateItemsLayout();
        updateLayout();
    }
}

// NavigationMenu

class NavigationMenuPrivate
{
public:
    NavigationMenuBar *itemBar = nullptr;
    bool autoClose = false;
    QSize fittedHint; // the size hint the shown menu was last fitted to
};

NavigationMenu::NavigationMenu(NavigationBar *navigationBar)
    : NavigationPane(navigationBar)
    , orv_d_ptr(new NavigationMenuPrivate)
{
    hide();
}

bool NavigationMenu::focusNextPrevChild(bool next)
{
    // An open menu lies over the window as a popup does and keeps Tab
    // within itself, round from its last stop to its first.
    QWidget *focus = QApplication::focusWidget();
    if (!isVisible() || !focus || !isAncestorOf(focus))
        return NavigationPane::focusNextPrevChild(next);
    QList<QWidget *> stops;
    QWidget *w = this;
    do {
        if (w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            stops.append(w);
        w = w->nextInFocusChain();
    } while (w && w != this);
    if (stops.isEmpty())
        return NavigationPane::focusNextPrevChild(next);
    const int at = int(stops.indexOf(focus));
    int to = 0;
    if (at < 0)
        to = next ? 0 : int(stops.size()) - 1;
    else
        to = (at + (next ? 1 : int(stops.size()) - 1)) % int(stops.size());
    QWidget *target = stops.at(to);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (NavigationMenuBar *bar = orv_d().itemBar) {
        for (int i = 0; i < bar->getWidgetCount(); ++i) {
            if (bar->getWidget(i) == target || bar->getWidget(i)->isAncestorOf(target))
                bar->ensureVisible(i);
        }
    }
    return true;
}

NavigationMenu::~NavigationMenu()
{
    delete orv_d().itemBar;
    delete orv_d_ptr;
}

NavigationMenuBar *NavigationMenu::itemBar() const
{
    return orv_d().itemBar;
}

void NavigationMenu::setItemBar(NavigationMenuBar *bar)
{
    orv_d().itemBar = bar;
}

void NavigationMenu::addItem(NavigationMenuItem *item)
{
    if (orv_d().itemBar && item)
        orv_d().itemBar->addWidget(item);
}

void NavigationMenu::removeItem(NavigationMenuItem *item)
{
    if (orv_d().itemBar && item)
        orv_d().itemBar->removeWidget(item);
}

NavigationMenuItem *NavigationMenu::itemByAction(QAction *action) const
{
    if (!orv_d().itemBar || !action)
        return nullptr;
    for (int i = 0; i < orv_d().itemBar->getWidgetCount(); ++i) {
        auto *item = qobject_cast<NavigationMenuItem *>(orv_d().itemBar->getWidget(i));
        if (item && item->defaultAction() == action)
            return item;
    }
    return nullptr;
}

void NavigationMenu::beginUpdate()
{
    if (orv_d().itemBar)
        orv_d().itemBar->beginUpdate();
}

void NavigationMenu::endUpdate()
{
    if (orv_d().itemBar)
        orv_d().itemBar->endUpdate();
}

void NavigationMenu::fitToItems()
{
    if (!isVisible() || geometryAnimation()->state() == QAbstractAnimation::Running)
        return;
    const QSize hint = sizeHint();
    if (hint == orv_d().fittedHint)
        return;
    orv_d().fittedHint = hint;
    NavigationBar *bar = navigationBar();
    if (bar && bar->orv_d().currentMenu == this) {
        bar->updateMenuGeometry();
        return;
    }
    // A sub-menu beside a main menu's tile.
    if (QWidget *parent = parentWidget()) {
        const auto mains = parent->findChildren<NavigationMainMenu *>(QString(), Qt::FindDirectChildrenOnly);
        for (NavigationMainMenu *main : mains) {
            if (main->currentMenu() == this)
                main->updateMenuGeometry();
        }
    }
}

bool NavigationMenu::autoClose() const
{
    return orv_d().autoClose;
}

void NavigationMenu::setAutoClose(bool autoClose)
{
    orv_d().autoClose = autoClose;
}

Qt::Orientation NavigationMenu::orientation() const
{
    return orv_d().itemBar ? orv_d().itemBar->orientation() : Qt::Horizontal;
}

void NavigationMenu::setOrientation(Qt::Orientation orientation)
{
    if (!orv_d().itemBar)
        return;
    orv_d().itemBar->beginUpdate();
    orv_d().itemBar->setOrientation(orientation);
    if (orientation == Qt::Vertical) {
        orv_d().itemBar->setItemIndent(20);
        orv_d().itemBar->setMargins(QMargins(20, 0, 20, 0));
    } else {
        orv_d().itemBar->setItemIndent(10);
        orv_d().itemBar->setMargins(QMargins(0, 20, 0, 20));
    }
    orv_d().itemBar->endUpdate();
}

Orvane::LayoutArea NavigationMenu::barArea() const
{
    NavigationBar *bar = navigationBar();
    return barLayoutArea(bar ? bar->parentWidget() : parentWidget());
}

void NavigationMenu::updateLayout()
{
    if (orv_d().itemBar)
        orv_d().itemBar->setGeometry(contentRect(barArea()));
}

void NavigationMenu::startShowAnimation()
{
    QPropertyAnimation *animation = geometryAnimation();
    animation->stop();
    animation->setDuration(150);
    animation->setEasingCurve(QEasingCurve::Linear);
    const QRect g = geometry();
    QRect start;
    switch (barArea()) {
    case Orvane::LeftArea: start = QRect(g.x(), g.y(), 0, g.height()); break;
    case Orvane::RightArea: start = QRect(g.x() + g.width(), g.y(), 0, g.height()); break;
    case Orvane::BottomArea: start = QRect(g.x(), g.y() + g.height(), g.width(), 0); break;
    default: start = QRect(g.x(), g.y(), g.width(), 0); break;
    }
    animation->setStartValue(start);
    animation->setEndValue(g);
    animation->start();
}

void NavigationMenu::startHideAnimation()
{
    showOverlay(parentWidget(), geometry(), this);
    QPropertyAnimation *animation = opacityAnimation();
    animation->stop();
    animation->setTargetObject(overlay());
    animation->setDuration(200);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->start();
}

void NavigationMenu::closeAfterClick()
{
    if (orv_d().autoClose)
        hidePanel();
}

void NavigationMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(&painter, barArea());
}

void NavigationMenu::moveEvent(QMoveEvent *event)
{
    NavigationPane::moveEvent(event);
    updateLayout();
}

void NavigationMenu::resizeEvent(QResizeEvent *event)
{
    NavigationPane::resizeEvent(event);
    updateGeometry();
    updateLayout();
}

void NavigationMenu::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // A menu without item bar has nowhere to show items. The tile reads
        // the action's text as a tool button does, without its mnemonic mark.
        if (!orv_d().itemBar || itemByAction(action))
            return;
        NavigationMenuItem *item = createItem(action->icon(), action->iconText());
        if (!item)
            return;
        item->setDefaultAction(action);
        addItem(item);
        break;
    }
    case QEvent::ActionChanged:
        if (NavigationMenuItem *item = itemByAction(action))
            item->actionChanged();
        break;
    case QEvent::ActionRemoved:
        if (NavigationMenuItem *item = itemByAction(action)) {
            removeItem(item);
            item->hide();
            delete item;
        }
        break;
    default:
        break;
    }
}

// NavigationMenuItem

class NavigationMenuItemPrivate
{
public:
    NavigationMenu *menu = nullptr;
    QColor color;
};

NavigationMenuItem::NavigationMenuItem(NavigationMenu *parentMenu, const QIcon &icon, const QString &text,
                                       const QColor &color)
    : NavigationItem(parentMenu && parentMenu->itemBar() ? static_cast<QWidget *>(parentMenu->itemBar())
                                                         : parentMenu,
                     icon, text)
    , orv_d_ptr(new NavigationMenuItemPrivate)
{
    orv_d().menu = parentMenu;
    orv_d().color = color;
    setAttribute(Qt::WA_MouseTracking);
}

NavigationMenuItem::~NavigationMenuItem()
{
    delete orv_d_ptr;
}

NavigationMenu *NavigationMenuItem::parentMenu() const
{
    return orv_d().menu;
}

QColor NavigationMenuItem::color() const
{
    if (orv_d().color == WindowsColor(WindowsColor::DefaultColor))
        return palette().color(backgroundRole());
    return orv_d().color;
}

void NavigationMenuItem::setColor(const QColor &color)
{
    orv_d().color = color;
}

void NavigationMenuItem::actionChanged()
{
    NavigationItem::actionChanged();
}

void NavigationMenuItem::acceptClick()
{
    QPointer<NavigationMenu> menu(orv_d().menu);
    NavigationItem::acceptClick();
    if (menu)
        menu->closeAfterClick();
}

void NavigationMenuItem::mousePressEvent(QMouseEvent *event)
{
    NavigationButton::mousePressEvent(event);
}

void NavigationMenuItem::mouseDoubleClickEvent(QMouseEvent *)
{
}

void NavigationMenuItem::paintEvent(QPaintEvent *)
{
}

void NavigationMenuItem::showEvent(QShowEvent *)
{
}
