/*
 * Builds a main window from a plain widget whose layout holds a toolbar manager and a panel
 * manager, and forwards the docking calls to them; without a manager those calls do nothing or
 * return null, false or an empty list. When the central widget is an MDI area, setCentralWidget
 * also puts a ControllerWidget into the menu bar's corner. The private object then filters the
 * events of the area, its viewport and its sub-windows, and updateController shows the buttons
 * while a sub-window is maximized. A press goes back through the controller's signals to that
 * sub-window.
 */
#include "dockmainwindow.h"
#include "dockmainwindow_p.h"
#include "dockbarmanager.h"
#include "dockmainwindowlayout.h"
#include "dockpanelmanager.h"
#include "docktoolbar.h"
#include "io/documentinput_p.h"

#include "windowtitlebar.h"

#include <QtCore/QPointer>
#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStatusTipEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOptionComplex>
#include <QtWidgets/QToolTip>

const char *getDockingVersion()
{
    return "6.0.1";
}

ControllerWidget::ControllerWidget(QMdiArea *mdiArea, QWidget *parent)
    : QWidget(parent)
    , m_mdiArea(mdiArea)
    , m_areaObject(mdiArea)
{
    // Pressing a button must not take the keyboard focus from the sub-window it acts on.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Without tracking, moves arrive only while a mouse button is held, and hovering would go
    // unnoticed.
    setAttribute(Qt::WA_MouseTracking);
}

// Hit test, size and painting all start from this option, so they agree on which buttons are
// there.
QStyleOptionComplex ControllerWidget::styleOption() const
{
    QStyleOptionComplex option;
    option.initFrom(this);
    option.subControls = QStyle::SubControls(m_visibleControls);
    option.activeSubControls = QStyle::SC_None;
    return option;
}

// Gives the QStyle::SubControl under pos as an int, 0 beside the buttons. The same numbers are
// kept in m_pressedControl and m_hoverControl.
int ControllerWidget::hitTest(const QPoint &pos) const
{
    const QStyleOptionComplex option = styleOption();
    return style()->hitTestComplexControl(QStyle::CC_MdiControls, &option, pos, m_mdiArea);
}

void ControllerWidget::setControlVisible(QStyle::SubControl control, bool visible)
{
    if (visible)
        m_visibleControls |= control;
    else
        m_visibleControls &= ~control;
}

// Offers what the sub-window's flags allow: close follows the system menu hint, restore the
// maximize hint. One without the minimize hint gets restore and close only; a frameless one, or
// null, gets none.
void ControllerWidget::updateButtons(const QMdiSubWindow *subWindow)
{
    m_visibleControls &= ~(QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton);
    if (subWindow != nullptr) {
        const Qt::WindowFlags flags = subWindow->windowFlags();
        if (!(flags & Qt::FramelessWindowHint)) {
            setControlVisible(QStyle::SC_MdiCloseButton, flags & Qt::WindowSystemMenuHint);
            setControlVisible(QStyle::SC_MdiMinButton, flags & Qt::WindowMinimizeButtonHint);
            setControlVisible(QStyle::SC_MdiNormalButton, flags & Qt::WindowMaximizeButtonHint);
        }
    }
    // The size hint depends on which buttons are visible, so the menu bar has to ask for it again.
    updateGeometry();
    update();
}

QSize ControllerWidget::sizeHint() const
{
    // The style has to be applied before it is asked for sizes.
    ensurePolished();
    const QStyleOptionComplex option = styleOption();
    return style()->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(48, 16), m_mdiArea);
}

bool ControllerWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        QStyle::SubControl control = QStyle::SC_None;
        switch (hitTest(help->pos())) {
        case QStyle::SC_MdiMinButton:
            text = QMdiSubWindow::tr("Minimize");
            control = QStyle::SC_MdiMinButton;
            break;
        case QStyle::SC_MdiCloseButton:
            text = QMdiSubWindow::tr("Close");
            control = QStyle::SC_MdiCloseButton;
            break;
        case QStyle::SC_MdiNormalButton:
            text = QMdiSubWindow::tr("Restore Down");
            control = QStyle::SC_MdiNormalButton;
            break;
        default:
            break;
        }
        if (!text.isEmpty()) {
            const QStyleOptionComplex option = styleOption();
            // The tip belongs to this one button: Qt hides it when the cursor leaves the
            // rectangle.
            const QRect rect = style()->subControlRect(QStyle::CC_MdiControls, &option, control, m_mdiArea);
            QToolTip::showText(help->globalPos(), text, this, rect);
        }
    }
    return QWidget::event(event);
}

void ControllerWidget::mousePressEvent(QMouseEvent *event)
{
    // Ignored, so that the event travels on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press beside the buttons stores 0, which no signal answers to.
    m_pressedControl = hitTest(event->position().toPoint());
    update();
}

void ControllerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int control = hitTest(event->position().toPoint());
    // Copied and cleared before anything is emitted, as the widget may be gone afterwards. Only a
    // release on the pressed button counts: pressing close and letting go over restore emits
    // nothing.
    const int pressed = m_pressedControl;
    m_pressedControl = 0;
    update();
    // Emitted last: the sub-window a signal closes may take this widget along.
    if (control == pressed) {
        if (control == QStyle::SC_MdiMinButton)
            Q_EMIT _orv_minimize();
        else if (control == QStyle::SC_MdiNormalButton)
            Q_EMIT _orv_restore();
        else if (control == QStyle::SC_MdiCloseButton)
            Q_EMIT _orv_close();
    }
}

// Repaints only when the cursor crosses from one control to another, not on each move.
void ControllerWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int control = hitTest(event->position().toPoint());
    if (control != m_hoverControl) {
        m_hoverControl = control;
        update();
    }
}

// The pressed control is kept: returning to it with the mouse button still down sinks it again.
void ControllerWidget::leaveEvent(QEvent *event)
{
    Q_UNUSED(event);
    m_hoverControl = 0;
    update();
}

void ControllerWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOptionComplex option = styleOption();
    // Three looks: the pressed button is sunken while the cursor is on it, a button under the
    // cursor is raised while none is pressed, and after a press followed by a drag elsewhere
    // nothing is highlighted. With both values 0 no control is active either.
    if (m_hoverControl == m_pressedControl) {
        option.activeSubControls = QStyle::SubControls(m_pressedControl);
        if (m_pressedControl != 0)
            option.state |= QStyle::State_Sunken;
    } else if (m_hoverControl != 0 && m_pressedControl == 0) {
        option.activeSubControls = QStyle::SubControls(m_hoverControl);
        option.state |= QStyle::State_MouseOver;
    }
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_MdiControls, &option, &painter, m_mdiArea);
}

DockMainWindowPrivate::DockMainWindowPrivate(DockMainWindow *owner)
    : owner(owner)
{
}

// The owner deletes this object while the window and its layout still exist. The layout lets go of
// both managers here, before the QWidget base deletes them as children of the window.
DockMainWindowPrivate::~DockMainWindowPrivate()
{
    if (layout != nullptr) {
        layout->setDockBarManager(nullptr);
        layout->setDockPanelManager(nullptr);
    }
}

// Looked up in the menu bar each time instead of being stored, so it is still found after
// setMenuBar has moved it to another bar. Null when the corner is empty or holds some other
// widget.
ControllerWidget *DockMainWindowPrivate::controller() const
{
    if (layout == nullptr)
        return nullptr;
    auto *menuBar = qobject_cast<QMenuBar *>(layout->menuBar());
    return menuBar != nullptr ? qobject_cast<ControllerWidget *>(menuBar->cornerWidget(Qt::TopRightCorner))
                              : nullptr;
}

// Serves three kinds of objects: the sub-windows, the area and its viewport. It only observes; no
// event is held back here.
bool DockMainWindowPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(watched)) {
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const auto *change = static_cast<QWindowStateChangeEvent *>(event);
            // Override events and those that leave the state as it was bring no change for the
            // buttons.
            if (!change->isOverride() && change->oldState() != sub->windowState()) {
                updateController();
                // The sub-window lays itself out for the new state after.
                updateControllerLater();
            }
            break;
        }
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
            // The filter runs before the sub-window handles the event, so its state is read only
            // once control is back in the event loop.
            updateControllerLater();
            break;
        default:
            break;
        }
    } else if (watched != nullptr && watched == mdiArea.data()) {
        // The area held hidden behind the documents, or back.
        if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent) {
            // The ToParent events also come while the main window itself is not visible, so a
            // change made before it shows is noticed.
            updateController();
            updateControllerLater();
        }
    } else if (watched != nullptr && watched == viewport.data()) {
        if (event->type() == QEvent::ChildAdded) {
            // Sub-windows added after setCentralWidget are taken in here.
            watchSubWindow(static_cast<QChildEvent *>(event)->child());
            updateControllerLater();
        } else if (event->type() == QEvent::ChildRemoved) {
            // The child may be half destroyed: only its filter goes now.
            static_cast<QChildEvent *>(event)->child()->removeEventFilter(this);
            updateControllerLater();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Any widget child gets the filter, and eventFilter sorts out by cast which ones are sub-windows.
// Watching the same object twice does no harm, as Qt keeps one entry per filter.
void DockMainWindowPrivate::watchSubWindow(QObject *subWindow)
{
    // A child just added is not a QMdiSubWindow yet: it is still being made.
    if (subWindow->isWidgetType())
        subWindow->installEventFilter(this);
}

// Decides whose buttons are shown and on which sub-window they act, for both updateController and
// the three button slots. Null means that no buttons are to be shown.
QMdiSubWindow *DockMainWindowPrivate::maximizedSubWindow() const
{
    QMdiArea *a = area();
    if (a == nullptr)
        return nullptr;
    // The current sub-window is the active one, or the one that was while
    // the window is inactive (the focus in a floating window).
    // An area kept hidden (behind the documents) shows no buttons.
    if (!a->isVisibleTo(owner))
        return nullptr;
    QMdiSubWindow *sub = a->currentSubWindow();
    if (sub == nullptr) {
        // An area hidden a while lost its active sub-window: the topmost
        // maximized one keeps showing its buttons, as Qt's do.
        const QList<QMdiSubWindow *> stack = a->subWindowList(QMdiArea::StackingOrder);
        // The stacking order lists the topmost sub-window last, hence the walk from the back.
        for (auto it = stack.crbegin(); it != stack.crend() && sub == nullptr; ++it) {
            if ((*it)->isMaximized() && !(*it)->isHidden())
                sub = *it;
        }
    }
    // The parent test leaves out a sub-window that has been moved out of the area's viewport.
    if (sub == nullptr || !sub->isMaximized() || sub->isHidden() || sub->parentWidget() != a->viewport())
        return nullptr;
    return sub;
}

// Brings the corner widget in line with the current maximized sub-window. It may be called at any
// time and as often as needed, since it works from the present state and not from the event that
// led to it.
void DockMainWindowPrivate::updateController()
{
    ControllerWidget *c = controller();
    if (c == nullptr)
        return;
    QMdiSubWindow *sub = maximizedSubWindow();
    if (sub == nullptr) {
        c->hide();
        return;
    }
    c->updateButtons(sub);
    // isHidden and not isVisible: before the main window shows, the controller is not visible
    // although show was called, and the menu bar would be laid out again on each call.
    if (!c->isHidden())
        return;
    c->show();
    if (QWidget *menuBar = layout != nullptr ? layout->menuBar() : nullptr) {
        // Makes the menu bar place its new corner widget.
        QEvent change(QEvent::LayoutDirectionChange);
        QCoreApplication::sendEvent(menuBar, &change);
    }
}

// Several events in a row, such as a hide and a close, lead to one update. With this object as
// context, the queued call is dropped if the object is deleted first.
void DockMainWindowPrivate::updateControllerLater()
{
    if (updatePending)
        return;
    updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, so that changes the update causes can ask for another.
            updatePending = false;
            updateController();
        },
        Qt::QueuedConnection);
}

// The sub-window may refuse to close; it then stays maximized and keeps its buttons.
void DockMainWindowPrivate::closeSubWindow()
{
    if (QMdiSubWindow *sub = maximizedSubWindow())
        sub->close();
}

void DockMainWindowPrivate::restoreSubWindow()
{
    if (QMdiSubWindow *sub = maximizedSubWindow())
        sub->showNormal();
}

void DockMainWindowPrivate::minimizeSubWindow()
{
    if (QMdiSubWindow *sub = maximizedSubWindow())
        sub->showMinimized();
}

// Empties the corner first, so controller() finds nothing from here on and a new controller can
// take the place while the old one waits for its deletion. A controller that was found proves that
// layout and menu bar exist, so the cast needs no test.
void DockMainWindowPrivate::retireController()
{
    ControllerWidget *c = controller();
    if (c == nullptr)
        return;
    static_cast<QMenuBar *>(layout->menuBar())->setCornerWidget(nullptr, Qt::TopRightCorner);
    // Its own signals may be running: it goes later.
    c->hide();
    c->disconnect();
    c->deleteLater();
}

// Undoes what setCentralWidget and watchSubWindow set up. If the area has been deleted already,
// its filters and connections went with it and only the buttons are left to retire.
void DockMainWindowPrivate::releaseArea()
{
    if (QMdiArea *area = this->area()) {
        // This also cuts the destroyed signal, so a released area that is deleted later does not
        // reach areaDestroyed.
        disconnect(area, nullptr, this, nullptr);
        area->removeEventFilter(this);
        area->viewport()->removeEventFilter(this);
        for (QObject *child : area->viewport()->children())
            child->removeEventFilter(this);
        mdiArea = nullptr;
        viewport = nullptr;
    }
    retireController();
}

// The signal comes from the QObject destructor: by then the object is no longer a QMdiArea and
// serves only to tell which area went.
void DockMainWindowPrivate::areaDestroyed(QObject *area)
{
    // Only the buttons of the area that went; a newer area keeps its own.
    ControllerWidget *c = controller();
    if (c != nullptr && c->actsFor(area))
        retireController();
}

// The argument, which is null when no sub-window is active, is not needed: maximizedSubWindow
// works out which one counts.
void DockMainWindowPrivate::subWindowActivated(QMdiSubWindow *subWindow)
{
    Q_UNUSED(subWindow);
    updateController();
}

DockMainWindow::DockMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , orv_d_ptr(new DockMainWindowPrivate(this))
{
    setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
    auto *layout = new DockMainWindowLayout(this);
    orv_d_ptr->layout = layout;
    // Both managers are QObject children of the window and deleted with it; the accessors below
    // get them back from the layout.
    auto *bars = new DockBarManager(this);
    auto *panels = new DockPanelManager(this);
    layout->setDockBarManager(bars);
    layout->setDockPanelManager(panels);
}

DockMainWindow::~DockMainWindow()
{
    // Deleted while the window is still whole, because the private destructor uses the layout. The
    // window's other methods read orv_d_ptr untested and must not run after this.
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

DockPanelManager *DockMainWindow::dockPanelManager() const
{
    return orv_d_ptr->layout != nullptr ? orv_d_ptr->layout->dockPanelManager() : nullptr;
}

DockBarManager *DockMainWindow::dockBarManager() const
{
    return orv_d_ptr->layout != nullptr ? orv_d_ptr->layout->dockBarManager() : nullptr;
}

DockWidgetPanel *DockMainWindow::addDockPanel(const QString &title, const QSize &sizeHint,
                                              Orvane::DockPanelArea area, DockPanelBase *targetPanel)
{
    DockPanelManager *m = dockPanelManager();
    return m != nullptr ? m->addDockPanel(title, sizeHint, area, targetPanel) : nullptr;
}

DockWidgetPanel *DockMainWindow::addDockPanel(const QString &title, Orvane::DockPanelArea area,
                                              DockPanelBase *targetPanel)
{
    DockPanelManager *m = dockPanelManager();
    return m != nullptr ? m->addDockPanel(title, area, targetPanel) : nullptr;
}

void DockMainWindow::insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Orvane::DockPanelArea area,
                                     DockPanelBase *targetPanel)
{
    if (DockPanelManager *m = dockPanelManager())
        m->insertDockPanel(panel, sizeHint, area, targetPanel);
}

void DockMainWindow::insertDockPanel(DockWidgetPanel *panel, Orvane::DockPanelArea area,
                                     DockPanelBase *targetPanel)
{
    if (DockPanelManager *m = dockPanelManager())
        m->insertDockPanel(panel, area, targetPanel);
}

DockDocumentPanel *DockMainWindow::addDocumentPanel(const QString &title)
{
    DockPanelManager *m = dockPanelManager();
    return m != nullptr ? m->addDocumentPanel(title) : nullptr;
}

void DockMainWindow::insertDocumentPanel(DockDocumentPanel *documentPanel)
{
    if (DockPanelManager *m = dockPanelManager())
        m->insertDocumentPanel(documentPanel);
}

DockWindowBase *DockMainWindow::addDockWindow(DockPanelBase *panel, const QRect &rect)
{
    DockPanelManager *m = dockPanelManager();
    return m != nullptr ? m->addDockWindow(panel, rect) : nullptr;
}

void DockMainWindow::removeDockPanel(DockWidgetPanel *panel)
{
    if (DockPanelManager *m = dockPanelManager())
        m->removeDockPanel(panel);
}

void DockMainWindow::clearDockPanels()
{
    if (DockPanelManager *m = dockPanelManager())
        m->clearDockPanels();
}

DockToolBar *DockMainWindow::addToolBar(const QString &title, Orvane::DockBarArea barPosition)
{
    DockBarManager *m = dockBarManager();
    return m != nullptr ? m->addToolBar(title, barPosition) : nullptr;
}

void DockMainWindow::insertDockBar(DockToolBar *before, DockToolBar *bar)
{
    if (DockBarManager *m = dockBarManager())
        m->insertDockBar(before, bar);
}

bool DockMainWindow::insertDockBar(DockToolBar *bar, Orvane::DockBarArea position)
{
    DockBarManager *m = dockBarManager();
    return m != nullptr && m->insertDockBar(bar, position);
}

void DockMainWindow::moveDockBar(DockToolBar *before, DockToolBar *bar)
{
    if (DockBarManager *m = dockBarManager())
        m->moveDockBar(before, bar);
}

void DockMainWindow::removeDockBar(DockToolBar *bar)
{
    if (DockBarManager *m = dockBarManager())
        m->removeDockBar(bar);
}

void DockMainWindow::clearDockBars()
{
    if (DockBarManager *m = dockBarManager())
        m->clearDockBars();
}

const QList<DockBarBase *> &DockMainWindow::dockBars() const
{
    // Static, so that the reference returned without a manager stays valid.
    static const QList<DockBarBase *> none;
    DockBarManager *m = dockBarManager();
    return m != nullptr ? m->dockBars() : none;
}

QWidget *DockMainWindow::centralWidget() const
{
    DockPanelManager *m = dockPanelManager();
    return m != nullptr ? m->centralWidget() : nullptr;
}

// Hands the widget to the panel manager, then sets up the menu bar buttons if it is an MDI area.
// Other widgets, and null, leave the window without such buttons.
void DockMainWindow::setCentralWidget(QWidget *widget)
{
    if (DockPanelManager *m = dockPanelManager())
        m->setCentralWidget(widget);
    // Runs whatever the new widget is, so that filters and buttons of the former area do not
    // linger. It has to come before the new controller is placed, since it empties the same
    // corner.
    orv_d_ptr->releaseArea();
    auto *area = qobject_cast<QMdiArea *>(widget);
    if (area == nullptr)
        return;
    orv_d_ptr->mdiArea = area;
    orv_d_ptr->viewport = area->viewport();
    area->installEventFilter(orv_d_ptr);
    area->viewport()->installEventFilter(orv_d_ptr);
    connect(area, &QMdiArea::subWindowActivated, orv_d_ptr, &DockMainWindowPrivate::subWindowActivated,
            Qt::UniqueConnection);
    connect(area, &QObject::destroyed, orv_d_ptr, &DockMainWindowPrivate::areaDestroyed);
    QMenuBar *bar = menuBar();
    auto *controller = new ControllerWidget(area);
    bar->setCornerWidget(controller, Qt::TopRightCorner);
    controller->hide();
    // The buttons act on whichever sub-window is maximized when pressed.
    connect(controller, &ControllerWidget::_orv_close, orv_d_ptr, &DockMainWindowPrivate::closeSubWindow);
    connect(controller, &ControllerWidget::_orv_restore, orv_d_ptr, &DockMainWindowPrivate::restoreSubWindow);
    connect(controller, &ControllerWidget::_orv_minimize, orv_d_ptr, &DockMainWindowPrivate::minimizeSubWindow);
    // Sub-windows the area held already are served as well.
    for (QObject *child : area->viewport()->children())
        orv_d_ptr->watchSubWindow(child);
    // A sub-window may be maximized already, and no event would report it.
    orv_d_ptr->updateController();
}

// Although const, the first call makes a bar and installs it, so the result is null only without a
// layout. A menu widget that is not a QMenuBar is replaced by a new bar in the same way.
QMenuBar *DockMainWindow::menuBar() const
{
    DockMainWindowLayout *layout = orv_d_ptr->layout;
    if (layout == nullptr)
        return nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(layout->menuBar()))
        return bar;
    auto *self = const_cast<DockMainWindow *>(this);
    auto *bar = new QMenuBar(self);
    self->setMenuBar(bar);
    return bar;
}

// The corner widgets move over to the new bar, and with them the sub-window buttons. With null
// there is no bar to take them, and they go with the old one.
void DockMainWindow::setMenuBar(QMenuBar *menubar)
{
    DockMainWindowLayout *layout = orv_d_ptr->layout;
    if (layout == nullptr)
        return;
    auto *old = qobject_cast<QMenuBar *>(layout->menuBar());
    if (old != nullptr && old != menubar) {
        if (menubar != nullptr) {
            QWidget *left = old->cornerWidget(Qt::TopLeftCorner);
            QWidget *right = old->cornerWidget(Qt::TopRightCorner);
            if (left != nullptr)
                menubar->setCornerWidget(left, Qt::TopLeftCorner);
            if (right != nullptr)
                menubar->setCornerWidget(right, Qt::TopRightCorner);
        }
        // Deleted later, so that a call made from one of the old bar's own actions can still
        // finish.
        old->hide();
        old->deleteLater();
    }
    layout->setMenuBar(menubar);
}

// Made on first use, like the menu bar.
QStatusBar *DockMainWindow::statusBar() const
{
    DockMainWindowLayout *layout = orv_d_ptr->layout;
    if (layout == nullptr)
        return nullptr;
    if (QStatusBar *bar = layout->statusBar())
        return bar;
    auto *self = const_cast<DockMainWindow *>(this);
    auto *bar = new QStatusBar(self);
    // Ignored across, so that a long message does not widen the window.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    self->setStatusBar(bar);
    return bar;
}

void DockMainWindow::setStatusBar(QStatusBar *statusbar)
{
    DockMainWindowLayout *layout = orv_d_ptr->layout;
    if (layout == nullptr)
        return;
    QStatusBar *old = layout->statusBar();
    if (old != nullptr && old != statusbar) {
        old->hide();
        old->deleteLater();
    }
    layout->setStatusBar(statusbar);
}

WindowTitleBar *DockMainWindow::titleBar() const
{
    return WindowTitleBar::get(const_cast<DockMainWindow *>(this));
}

QWidget *DockMainWindow::titleBarWidget() const
{
    return titleBar()->widget();
}

void DockMainWindow::setTitleBarWidget(QWidget *widget)
{
    titleBar()->setWidget(widget, WindowTitleBar::WidgetAlignLeft);
}

// Writes the toolbars first and the panels second, the order in which loadStateFromDevice reads
// them, so both may share one device. A failure of the first does not stop the second. A null
// device is skipped.
void DockMainWindow::saveStateToDevice(QIODevice *deviceBars, QIODevice *devicePanels)
{
    QStringList failed;
    if (deviceBars != nullptr) {
        DockBarManager *m = dockBarManager();
        if (m != nullptr && !m->saveStateToDevice(deviceBars, true))
            failed.append(tr("The toolbar layout could not be written."));
    }
    if (devicePanels != nullptr) {
        DockPanelManager *m = dockPanelManager();
        if (m != nullptr && !m->saveStateToDevice(devicePanels, true))
            failed.append(tr("The panel layout could not be written."));
    }
    // Each call replaces the text; it is empty when neither part failed.
    orv_d_ptr->saveError = failed.join(QLatin1Char(' '));
}

QString DockMainWindow::saveError() const
{
    return orv_d_ptr->saveError;
}

bool DockMainWindow::loadStateFromDevice(QIODevice *deviceBars, QIODevice *devicePanels)
{
    if (deviceBars == nullptr && devicePanels == nullptr)
        return false;
    // Each layout is restored on its own: a toolbar document the bars refuse
    // never keeps the panels from theirs.
    const QPointer<DockMainWindow> self(this);
    // True in the end only if each layout asked for was loaded. With refused toolbars and accepted
    // panels the result is false, yet the panels are restored.
    bool loaded = true;
    if (deviceBars != nullptr) {
        DockBarManager *m = dockBarManager();
        loaded = m != nullptr && m->loadStateFromDevice(deviceBars);
        if (!loaded && deviceBars == devicePanels) {
            // A refused document stays on its device: the panels' document
            // follows the toolbars' one.
            DocumentInput bars(deviceBars);
            // Read again only to be accepted, which takes it off the device; a document that
            // cannot be read is not accepted.
            if (bars.read() == DocumentInput::Read)
                bars.accept();
        }
    }
    if (devicePanels != nullptr) {
        // The application's code may have deleted the window while the toolbars loaded; the
        // manager is then taken as null and the load fails.
        DockPanelManager *m = self.isNull() ? nullptr : dockPanelManager();
        // The load stands before loaded in the condition, so it runs even when the toolbars
        // failed.
        loaded = m != nullptr && m->loadStateFromDevice(devicePanels) && loaded;
    }
    return loaded;
}

bool DockMainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Asks the layout and not statusBar(), which would make a bar for the sake of a tip.
        QStatusBar *bar = orv_d_ptr->layout != nullptr ? orv_d_ptr->layout->statusBar() : nullptr;
        // A timeout of 0 keeps the tip until the next message, and an empty tip clears it. Without
        // a bar the event is ignored, so that a parent can show the tip.
        if (bar != nullptr)
            bar->showMessage(static_cast<QStatusTipEvent *>(event)->tip(), 0);
        else
            event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void DockMainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Drops the sizes the layout worked out before the window was shown, so that they are computed
    // anew.
    if (layout() != nullptr)
        layout()->invalidate();
}
