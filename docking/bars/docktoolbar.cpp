/*
 * Turns the actions added to a toolbar into layout items, drags the bar between its sites and a
 * floating window, and runs that window. Actions reach the layout through actionEvent(), whichever
 * add or insert call they came by. A press on the handle, or on the floating window around the
 * bar, goes to startDrag(); the bar's event() then feeds moves to dragMove() and the release to
 * endDrag(), and the three share pressPoint and dragging. The bar and its window point at each
 * other through guarded pointers, since either can be destroyed first, and changes of parent keep
 * the two in step.
 */
#include "docktoolbar.h"
#include "docktoolbar_p.h"
#include "docktoolbarlayout_p.h"
#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "dockbarsite.h"
#include "dockdocumentdevice_p.h"
#include "docktitlebar.h"

#include "windowtitlebar.h"

#include <QtCore/QPointer>
#include <QtCore/QTimerEvent>
#include <QtGui/QCloseEvent>
#include <QtGui/QActionEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionToolBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

DockToolBarPrivate::DockToolBarPrivate() = default;

DockToolBarPrivate::~DockToolBarPrivate() = default;

// The cast gives null for a window whose own destructor has already run and which is a plain
// QWidget by now. Test this result and not m_window before calling anything of DockBarWindow.
DockBarWindow *DockToolBarPrivate::barWindow() const
{
    return qobject_cast<DockBarWindow *>(m_window.data());
}

// Called from the bodies of the DockToolBar constructors: the layout made here casts its parent to
// DockToolBar, which fails as long as only the base class is constructed.
void DockToolBarPrivate::init()
{
    DockToolBar *bar = toolBar();
    bar->setAttribute(Qt::WA_Hover);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->setBackgroundRole(QPalette::Button);
    layout = new DockToolBarLayout(bar);
    layout->setSpacing(2);
    layout->invalidate();
    // An invalid size stands for the style's own icon size and leaves explicitIconSize false, so
    // that a later style change may pick a new one.
    if (!explicitIconSize)
        bar->setIconSize(QSize());
    // After the icon size is set: the layout derives its standard button size from
    // bar->iconSize().
    layout->updateMarginAndSpacing();
    movable = bar->style()->styleHint(QStyle::SH_ToolBar_Movable, nullptr, bar) != 0;
}

// Gives an empty rectangle for a floating bar. It contains no point, so a press inside the bar
// starts no drag there; DockBarWindow::mousePressEvent() does that for the window.
QRect DockToolBarPrivate::handleRect() const
{
    if (isFloating())
        return QRect();
    DockToolBar *bar = toolBar();
    QStyleOptionToolBar option;
    bar->initStyleOption(&option);
    return bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar);
}

// Reads the style's values again in the same order as init(): the icon size first, then the
// margins and standard size that depend on it. A size set by the application is kept.
void DockToolBarPrivate::styleChanged()
{
    DockToolBar *bar = toolBar();
    layout->invalidate();
    if (!explicitIconSize) {
        bar->setIconSize(QSize());
        explicitIconSize = false;
    }
    layout->updateMarginAndSpacing();
    movable = bar->style()->styleHint(QStyle::SH_ToolBar_Movable, nullptr, bar) != 0;
}

// The window is a child of the manager's widget and may be destroyed with it; m_window is then
// null and the next call makes a new window. Callers get the same window as long as it lives.
DockBarWindow *DockToolBarPrivate::floatingWindow()
{
    if (barWindow() == nullptr)
        m_window = new DockBarWindow(barManager);
    return barWindow();
}

// Tells whether an open popup belongs to the bar. The parent chain is tried first; a menu is then
// followed through the widgets its menu action was added to. A submenu with a foreign parent is
// found this way: its action sits in the outer menu, whose parent is a button, whose parent is the
// bar. A hidden widget ends its branch with false, and so does an associated object that is no
// widget, as the cast makes it null.
bool DockToolBarPrivate::waitForPopup(const QWidget *bar, const QWidget *popup)
{
    if (popup == nullptr || popup->isHidden())
        return false;
    for (const QWidget *w = popup; w != nullptr; w = w->parentWidget()) {
        if (w == bar)
            return true;
    }
    if (auto *menu = qobject_cast<const QMenu *>(popup)) {
        const QObjectList associated = menu->menuAction()->associatedObjects();
        for (QObject *object : associated) {
            if (waitForPopup(bar, qobject_cast<QWidget *>(object)))
                return true;
        }
    }
    return false;
}

// pos is in the bar's coordinates, also when the press fell on the window around it. A press on
// the handle passes false, so that the pointer must first travel the drag distance; a press on the
// floating window passes true and moves it at once.
void DockToolBarPrivate::startDrag(const QPoint &pos, bool startDragging)
{
    if (dragging)
        return;
    DockToolBar *bar = toolBar();
    if (isFloating() && barManager != nullptr) {
        if (QWidget *host = barManager->managedWidget())
            host->activateWindow();
    }
    if (barWindow() != nullptr)
        barWindow()->updateTitle();
    // With the grab the bar goes on receiving moves and the release when the pointer is outside
    // it, as it is in a drag started from the window's frame area.
    bar->grabMouse(Qt::SizeAllCursor);
    pressPoint = pos;
    dragging = startDragging;
    if (bar->isRightToLeft())
        pressPoint = QPoint(bar->width() - pos.x(), pos.y());
}

// Returns true when the move was used up by the drag, and false while the pointer is still too
// close to the press. Each move either docks the bar into the site under the pointer or floats it
// in its window.
bool DockToolBarPrivate::dragMove(QMouseEvent *event)
{
    DockToolBar *bar = toolBar();
    const QPoint pos = event->position().toPoint();
    if (!dragging) {
        // The distance must be exceeded, not just reached: with a start distance of 10, a move by
        // (6, 4) is not yet a drag and one by (6, 5) is.
        if ((pos - pressPoint).manhattanLength() <= QApplication::startDragDistance())
            return false;
        dragging = true;
    }
    // Without a manager there is neither a site to dock into nor a window
    // to float in: the bar stays where it is.
    if (barManager == nullptr)
        return true;
    const QPoint globalPos = event->globalPosition().toPoint();
    QRect target = bar->geometry();
    // Keeps the pressed point of the bar under the pointer. Pressed at (5, 8) and now at (500,
    // 300), the bar's target starts at (495, 292).
    target.moveTopLeft(globalPos - pressPoint);
    DockBarManagerPrivate &md = barManager->orv_d();
    DockBarSite *site = md.siteAt(globalPos, barSite);
    bool regrab = false;
    if (site != nullptr) {
        if (barWindow() != nullptr && barWindow()->bar() == bar) {
            // The bar leaves its window before it is docked, so that the window's layout no longer
            // manages it. Losing its parent hides the bar, hence the show() after docking.
            barWindow()->setBar(nullptr);
            regrab = true;
        }
        DockBarSite *before = barSite;
        // Docking may end with the bar deleted. Until the guard has been checked, neither the bar
        // nor a member of this object may be touched.
        const QPointer<DockToolBar> guard(bar);
        md.dockAtRect(bar, target, site);
        if (guard.isNull())
            return true;
        // In a new site the items are laid out at once, before the bar is shown there.
        if (site != before && layout != nullptr)
            layout->activate();
        bar->show();
    } else {
        DockBarWindow *w = floatingWindow();
        if (w->bar() != bar) {
            w->setBar(bar);
            regrab = true;
        }
        // Shown before the point is mapped: showing gives the window its size and puts the bar
        // below the title bar. With a title 20 pixels high, a press at (5, 8) in the bar is (5,
        // 28) in the window, and a pointer at (500, 300) puts the window at (495, 272).
        w->show();
        const QPoint inWindow = bar->mapTo(w, pressPoint);
        QRect geometry = w->geometry();
        geometry.moveTopLeft(globalPos - inWindow);
        w->setGeometry(geometry);
        floatRect = geometry;
    }
    // The bar has changed windows during the drag, so the mouse is grabbed anew for it.
    if (regrab)
        bar->grabMouse(Qt::SizeAllCursor);
    return true;
}

// The point (-100, -100) means that no press is pending; event() ignores moves and releases while
// pressPoint has this value. Both fields are reset before anything is activated, because
// activating the window looks at dragging.
void DockToolBarPrivate::endDrag()
{
    DockToolBar *bar = toolBar();
    pressPoint = QPoint(-100, -100);
    dragging = false;
    bar->releaseMouse();
    if (isFloating()) {
        windowActivated();
    } else if (barWindow() != nullptr) {
        // The bar ended up docked and its window is empty. Clearing m_window at once keeps
        // floatingWindow() from handing out a window that is about to go.
        barWindow()->deleteLater();
        m_window = nullptr;
    }
}

// Gives the activation back to the manager's window, so that a floating bar does not keep it. Runs
// at the end of a floating drag, and when the bar's window is activated during one.
void DockToolBarPrivate::windowActivated()
{
    if (isFloating() && barManager != nullptr) {
        if (QWidget *host = barManager->managedWidget())
            host->activateWindow();
    }
    if (barWindow() != nullptr)
        barWindow()->updateTitle();
}

DockToolBar::DockToolBar(const QString &caption, QWidget *parent)
    : DockBarBase(*new DockToolBarPrivate, parent)
{
    toolBarPrivate().init();
    setCaption(caption);
}

DockToolBar::DockToolBar(QWidget *parent)
    : DockBarBase(*new DockToolBarPrivate, parent)
{
    toolBarPrivate().init();
}

// A floating window does not outlive its bar. A docked or parentless bar deletes a leftover window
// directly, as the window does not have the bar among its children then.
DockToolBar::~DockToolBar()
{
    DockToolBarPrivate &d = toolBarPrivate();
    if (QWidget *window = d.m_window.data()) {
        // The window may be deleting this bar as its child.
        if (parentWidget() == window)
            window->deleteLater();
        else
            delete window;
    }
}

// The cast holds because both constructors hand a DockToolBarPrivate to the base class.
DockToolBarPrivate &DockToolBar::toolBarPrivate()
{
    return static_cast<DockToolBarPrivate &>(orv_d());
}

const DockToolBarPrivate &DockToolBar::toolBarPrivate() const
{
    return static_cast<const DockToolBarPrivate &>(orv_d());
}

// The action is a child of the bar and is deleted with it. QWidget::addAction() sends ActionAdded
// before it returns, so the layout already has an item for the action when the caller gets it.
QAction *DockToolBar::addAction(const QString &text)
{
    auto *action = new QAction(text, this);
    QWidget::addAction(action);
    return action;
}

QAction *DockToolBar::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    return action;
}

QAction *DockToolBar::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

// The action takes ownership of widget, so deleting the action deletes the widget too. The layout
// obtains it by requestWidget() when it makes the item.
QAction *DockToolBar::addWidget(QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    QWidget::addAction(action);
    return action;
}

// A null before, or one that is not in this bar, appends the separator, as QWidget::insertAction()
// does.
QAction *DockToolBar::insertSeparator(QAction *before)
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::insertAction(before, action);
    return action;
}

QAction *DockToolBar::insertWidget(QAction *before, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    QWidget::insertAction(before, action);
    return action;
}

void DockToolBar::clear()
{
    // Works on a copy of the list, since each removeAction() changes the bar's own. Each removal
    // also takes the item from the layout through actionEvent().
    const QList<QAction *> list = actions();
    for (QAction *action : list)
        removeAction(action);
}

// Finds an action only where childAt() yields a widget that is itself a layout item. The handle,
// the gaps and the extension and customize buttons give null.
QAction *DockToolBar::actionAt(const QPoint &point) const
{
    const DockToolBarLayout *layout = toolBarPrivate().layout;
    QWidget *widget = childAt(point);
    const int index = layout != nullptr && widget != nullptr ? layout->indexOf(widget) : -1;
    if (index < 0)
        return nullptr;
    // The cast holds because insertAction() is what fills the layout, and it makes DockToolBarItem
    // objects.
    return static_cast<DockToolBarItem *>(layout->itemAt(index))->action;
}

QRect DockToolBar::actionGeometry(QAction *action) const
{
    const DockToolBarLayout *layout = toolBarPrivate().layout;
    const int index = layout != nullptr ? layout->indexOf(action) : -1;
    if (index < 0)
        return QRect();
    return layout->itemAt(index)->widget()->geometry();
}

QWidget *DockToolBar::widgetForAction(QAction *action) const
{
    const DockToolBarLayout *layout = toolBarPrivate().layout;
    const int index = layout != nullptr ? layout->indexOf(action) : -1;
    return index < 0 ? nullptr : layout->itemAt(index)->widget();
}

QSize DockToolBar::iconSize() const
{
    return toolBarPrivate().iconSize;
}

Qt::ToolButtonStyle DockToolBar::toolButtonStyle() const
{
    return toolBarPrivate().toolButtonStyle;
}

// An invalid size returns to the style's metric: with a metric of 24 the icons become 24 by 24 and
// explicitIconSize is cleared. The buttons take the new size from iconSizeChanged(), to which
// createItem() connects them.
void DockToolBar::setIconSize(const QSize &iconSize)
{
    DockToolBarPrivate &d = toolBarPrivate();
    QSize size = iconSize;
    if (!size.isValid()) {
        const int metric = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
        size = QSize(metric, metric);
    }
    const bool changed = d.iconSize != size;
    d.iconSize = size;
    d.explicitIconSize = iconSize.isValid();
    // A minimum left from the former icon size would keep the bar from shrinking.
    if (changed)
        setMinimumSize(0, 0);
    if (d.layout != nullptr)
        d.layout->invalidate();
    // Emitted last: a receiver may delete this bar or its window.
    if (changed)
        Q_EMIT iconSizeChanged(size);
}

void DockToolBar::setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle)
{
    DockToolBarPrivate &d = toolBarPrivate();
    if (d.toolButtonStyle == toolButtonStyle)
        return;
    d.toolButtonStyle = toolButtonStyle;
    setMinimumSize(0, 0);
    // The buttons follow this signal; nothing else here passes the style on to them. It stays last
    // because a receiver may delete the bar.
    Q_EMIT toolButtonStyleChanged(toolButtonStyle);
}

// The floating window follows its bar. Closing the window relies on this: it hides the bar, and
// the hidden bar hides the window from here.
void DockToolBar::setVisible(bool visible)
{
    DockBarBase::setVisible(visible);
    DockToolBarPrivate &d = toolBarPrivate();
    if (d.isFloating() && d.m_window != nullptr)
        d.m_window->setVisible(visible);
}

void DockToolBar::initStyleOption(QStyleOptionToolBar *option) const
{
    if (option == nullptr)
        return;
    const DockToolBarPrivate &d = toolBarPrivate();
    option->initFrom(this);
    if (orientation() == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
    option->lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    // The style reserves room for a handle on the strength of this flag. handleRect() and
    // paintEvent() both use this option, so the handle that is drawn is also the one that can be
    // grabbed.
    option->features = (!d.isFloating() && d.layout != nullptr && d.layout->movable())
        ? QStyleOptionToolBar::Movable
        : QStyleOptionToolBar::None;
    option->toolBarArea = Qt::NoToolBarArea;
}

void DockToolBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    const QRect handle = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    if (handle.isValid()) {
        QStyleOptionToolBar handleOption = option;
        handleOption.rect = handle;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &handleOption, &painter, this);
    }
}

// The one place where the bar's list of actions is carried over into the layout. Changes of text,
// icon or visibility only invalidate it, as each item reads its action again when measured.
void DockToolBar::actionEvent(QActionEvent *event)
{
    DockToolBarLayout *layout = toolBarPrivate().layout;
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionChanged:
        if (layout != nullptr)
            layout->invalidate();
        break;
    case QEvent::ActionAdded: {
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // A widget action made elsewhere becomes the bar's child and is deleted with the bar.
            if (widgetAction->parent() != this)
                widgetAction->setParent(this);
        }
        if (layout == nullptr)
            break;
        int index = layout->count();
        if (event->before() != nullptr)
            index = layout->indexOf(event->before());
        layout->insertAction(index, action);
        break;
    }
    case QEvent::ActionRemoved:
        if (layout != nullptr) {
            const int index = layout->indexOf(action);
            // takeAt() hands the item over to its caller, so it is deleted here; it has already
            // dealt with the item's widget.
            if (index >= 0)
                delete layout->takeAt(index);
        }
        break;
    default:
        break;
    }
}

void DockToolBar::changeEvent(QEvent *event)
{
    DockToolBarPrivate &d = toolBarPrivate();
    if (event->type() == QEvent::LayoutDirectionChange && d.layout != nullptr)
        d.layout->invalidate();
    else if (event->type() == QEvent::StyleChange && d.layout != nullptr)
        d.styleChanged();
    QWidget::changeEvent(event);
}

// A case that returns true ends the event here; one that breaks passes it on to QWidget::event(),
// which also calls the specific handlers.
bool DockToolBar::event(QEvent *event)
{
    DockToolBarPrivate &d = toolBarPrivate();
    switch (event->type()) {
    case QEvent::Timer:
        // Runs after the pointer left an expanded bar for a popup opened from it. The bar
        // collapses once that popup is gone, unless the pointer has come back over it.
        if (static_cast<QTimerEvent *>(event)->timerId() == d.popupTimer.timerId()) {
            if (!DockToolBarPrivate::waitForPopup(this, QApplication::activePopupWidget())) {
                d.popupTimer.stop();
                if (!underMouse() && d.layout != nullptr)
                    d.layout->setExpanded(false);
            }
        }
        break;
    case QEvent::Leave:
        if (d.layout != nullptr && d.layout->isExpanded()) {
            if (DockToolBarPrivate::waitForPopup(this, QApplication::activePopupWidget())) {
                // Collapsing now could take away the button whose menu is open, so the timer asks
                // again every 500 milliseconds.
                d.popupTimer.start(500, this);
            } else {
                d.popupTimer.stop();
                d.layout->setExpanded(false);
            }
        }
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool movable = d.layout != nullptr && d.layout->movable();
        // On a movable bar a left press beside the handle goes on to the base class. A press with
        // another button, or on a bar that cannot be moved, is used up here and does not reach the
        // parent.
        if (mouse->button() == Qt::LeftButton && movable) {
            if (d.handleRect().contains(mouse->position().toPoint())) {
                d.startDrag(mouse->position().toPoint(), false);
                return true;
            }
            break;
        }
        return true;
    }
    case QEvent::MouseMove:
        if (d.pressPoint != QPoint(-100, -100)) {
            if (d.dragMove(static_cast<QMouseEvent *>(event)))
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && d.pressPoint != QPoint(-100, -100)) {
            d.endDrag();
            return true;
        }
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        return true;
    case QEvent::HoverMove: {
        auto *hover = static_cast<QHoverEvent *>(event);
        if (d.handleRect().contains(hover->position().toPoint()))
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
        if (d.barManager != nullptr) {
            QWidget *host = d.barManager->managedWidget();
            // The room the bar takes in the host has changed, so the host lays itself out again.
            if (host != nullptr && host->layout() != nullptr)
                host->layout()->update();
        }
        break;
    case QEvent::WindowTitleChange:
        if (DockBarWindow *window = d.barWindow(); window != nullptr && window->bar() == this)
            window->updateTitle();
        break;
    case QEvent::ParentChange:
        // Docked by any road, the bar leaves no empty floating window behind.
        if (DockBarWindow *window = d.barWindow(); window != nullptr && window->bar() == this
            && parentWidget() != window)
            window->releaseBar();
        // Handle, margins and the choice between menu and expansion depend on whether the new
        // parent is a site, so they are worked out again after each move.
        if (d.layout != nullptr) {
            d.layout->updateMarginAndSpacing();
            d.layout->checkUsePopupMenu();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// A child of the manager's widget, so it is destroyed together with it.
DockBarWindow::DockBarWindow(DockBarManager *manager)
    : QWidget(manager != nullptr ? manager->managedWidget() : nullptr,
              Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_manager(manager)
{
    m_titleBar = new DockTitleBar(this);
    connect(m_titleBar, &DockTitleBar::closeClicked, this, &DockBarWindow::closeBar);
    m_closeAction = new QAction(QObject::tr("Close"), this);
    m_closeAction->setProperty("Type_Button", 0);
    m_titleBar->addAction(m_closeAction);
    m_titleBar->setCloseButtonVisible(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The window always has the size hint of its contents: it grows and shrinks with the bar and
    // cannot be resized by hand.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_titleBar->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(m_titleBar);
    WindowTitleBar *frame = WindowTitleBar::get(this);
    frame->setResizible(false);
    frame->setVisible(true);
}

DockBarWindow::~DockBarWindow() = default;

// Null empties the window. A former bar that is still here is left without a parent and not
// deleted; one that has moved elsewhere is not touched.
void DockBarWindow::setBar(DockBarBase *bar)
{
    if (bar == m_bar && (bar == nullptr || bar->parentWidget() == this))
        return;
    if (m_bar != nullptr && m_bar->parentWidget() == this) {
        m_layout->removeWidget(m_bar);
        // The bar gets ParentChange inside this call. A DockToolBar whose own window this is
        // answers with releaseBar(), which clears m_bar and hides the window.
        m_bar->setParent(nullptr);
    }
    // Set before setParent(), so that the bar finds itself in its window when it handles the
    // change of parent.
    m_bar = bar;
    if (bar == nullptr)
        return;
    bar->setParent(this);
    setFont(bar->font());
    bar->setDockBarArea(Orvane::FloatingDockBarArea);
    updateTitle();
    m_layout->addWidget(bar);
    bar->show();
}

void DockBarWindow::updateTitle()
{
    if (m_bar == nullptr)
        return;
    const QString title = m_bar->windowTitle().isEmpty() ? m_bar->caption() : m_bar->windowTitle();
    m_titleBar->setTitle(title);
    m_titleBar->update();
    setWindowTitle(title);
}

// The bar already has its new parent here, so it is only taken out of this window's layout.
void DockBarWindow::releaseBar()
{
    if (m_bar != nullptr)
        m_layout->removeWidget(m_bar);
    m_bar = nullptr;
    hide();
}

void DockBarWindow::setRestoredGeometry(const QRect &rect)
{
    setGeometry(rect);
    // A window its bar has sized takes that size at once.
    orvKeepGrownTitleOnScreen(this, rect.size(), m_lastSize, m_titleBar->sizeHint().height());
}

bool DockBarWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        resize(sizeHint());
        break;
    case QEvent::Resize:
        orvKeepGrownTitleOnScreen(this, static_cast<QResizeEvent *>(event)->oldSize(), m_lastSize,
                                  m_titleBar->sizeHint().height());
        break;
    case QEvent::WindowActivate:
        // Only during a drag is the activation handed back to the host; at other times the window
        // may keep it.
        if (auto *toolBar = qobject_cast<DockToolBar *>(m_bar.data())) {
            DockToolBarPrivate *d = DockToolBarPrivate::get(toolBar);
            if (d->dragging)
                d->windowActivated();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void DockBarWindow::closeBar()
{
    if (m_bar != nullptr && m_bar->parentWidget() == this)
        m_bar->hide();
    else
        hide();
}

void DockBarWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_bar != nullptr && m_bar->parentWidget() == this)
        m_bar->hide();
}

void DockBarWindow::mousePressEvent(QMouseEvent *event)
{
    auto *toolBar = qobject_cast<DockToolBar *>(m_bar.data());
    if (event->button() != Qt::LeftButton || toolBar == nullptr)
        return;
    // The point may lie outside the bar: a press on the title 12 pixels above it gives y = -12.
    // dragMove() maps it back into the window, so the window does not jump under the pointer.
    DockToolBarPrivate::get(toolBar)->startDrag(toolBar->mapFrom(this, event->position().toPoint()), true);
}

void DockBarWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Window));
}

void DockBarWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moved by any road (the application's move() included), the bar is
    // saved, and floated again, where its window stands.
    auto *toolBar = qobject_cast<DockToolBar *>(m_bar.data());
    // Moves of a hidden window are left out, so placing it before it is shown does not overwrite
    // the recorded rectangle.
    if (toolBar != nullptr && toolBar->parentWidget() == this && isVisible())
        DockToolBarPrivate::get(toolBar)->floatRect = geometry();
}

void DockBarWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        adjustSize();
    QWidget::changeEvent(event);
}
