#include "dockpanelmanager.h"
#include "dockpanelmanager_p.h"

#include "commonstyle.h"
#include "dockautohidelayoutpanel.h"
#include "dockcentralpanel.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockhiddenmdiguard_p.h"
#include "docklayoutengine_p.h"
#include "dockmainwindowlayout.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"
#include "dockwindowbase.h"
#include "dpihelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>
#include <QtGui/QCloseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyle>

// --- Private part ---

DockPanelManagerPrivate::DockPanelManagerPrivate(DockPanelManager *owner)
    : owner(owner)
{
}

DockPanelManagerPrivate::~DockPanelManagerPrivate()
{
    releaseRestoredFocus();
    if (qApp != nullptr)
        disconnect(qApp, SIGNAL(focusChanged(QWidget *, QWidget *)), this,
                   SLOT(focusChanged(QWidget *, QWidget *)));
    delete dragDrop;
    dragDrop = nullptr;
    DockLayoutEngine *engine = layoutEngine;
    delete engine;
    layoutEngine = nullptr;
    delete options;
    options = nullptr;
}

void DockPanelManagerPrivate::init()
{
    options = new DockPanelOptions(owner);
    mdiGuard = new DockHiddenMdiGuard(this);
    CommonStyle::ensureStyle();
    if (auto *widget = qobject_cast<QWidget *>(owner->parent())) {
        if (auto *layout = qobject_cast<DockMainWindowLayout *>(widget->layout())) {
            if (layout->dockPanelManager() == nullptr)
                layout->setDockPanelManager(owner);
        } else {
            QLayout *old = widget->layout();
            if (old == nullptr || qobject_cast<QMainWindow *>(old->parentWidget()) == nullptr) {
                delete old;
                auto *created = new DockMainWindowLayout(widget);
                created->setDockPanelManager(owner);
            }
        }
    }
    layoutEngine = new DockLayoutEngine(owner);
    layoutEngine->createCentralPanel();
    layoutEngine->purgeLayoutPanels();
    dragDrop = new DockWidgetDragDrop(owner);
    connect(qApp, SIGNAL(focusChanged(QWidget *, QWidget *)), this, SLOT(focusChanged(QWidget *, QWidget *)));
}

DockLayoutPanel *DockPanelManagerPrivate::centralPanel() const
{
    return layoutEngine != nullptr ? layoutEngine->centralPanel : nullptr;
}

int DockPanelManagerPrivate::splitterWidth() const
{
    const QWidget *widget = owner->managedWidget();
    const QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_SplitterWidth, nullptr, widget);
}

void DockPanelManagerPrivate::setActivePanel(DockWidgetPanel *panel, bool active)
{
    if (layoutEngine == nullptr || layoutEngine->destroying)
        return;
    // Activation follows the focus, and Qt reads the widgets after its focus
    // signal returns: a receiver that deletes the panel, the manager or the
    // host must not run inside the change. The signals are queued.
    const auto record = [this](DockWidgetPanel *subject, bool state) {
        pendingActivations.append({ QPointer<DockWidgetPanel>(subject), state });
        if (!activationPosted) {
            activationPosted = true;
            QMetaObject::invokeMethod(this, "announceActivation", Qt::QueuedConnection);
        }
    };
    if (active) {
        if (panel == activePanel)
            return;
        DockWidgetPanel *old = activePanel;
        activePanel = panel;
        if (panel != nullptr && panel->inherits("DockDocumentPanel"))
            activeDocument = panel;
        if (old != nullptr)
            record(old, false);
        if (panel != nullptr)
            record(panel, true);
    } else if (panel != nullptr && panel == activePanel) {
        activePanel = nullptr;
        record(panel, false);
    }
}

// Tells the changes in their order, each only while it still holds: a panel
// that is active again, or no longer, by the time its turn comes is skipped,
// and nobody is told twice in a row that the same panel became active.
void DockPanelManagerPrivate::announceActivation()
{
    activationPosted = false;
    const QPointer<DockPanelManager> self(owner);
    while (!pendingActivations.isEmpty()) {
        const ActivationChange change = pendingActivations.takeFirst();
        DockWidgetPanel *panel = change.panel.data();
        if (panel == nullptr || (panel == activePanel) != change.active)
            continue;
        if (change.active) {
            if (announcedActive == panel)
                continue;
            announcedActive = panel;
            Q_EMIT owner->dockPanelActivated(panel);
        } else {
            if (announcedActive != panel)
                continue;
            announcedActive = nullptr;
            Q_EMIT owner->dockPanelDeactivated(panel);
        }
        if (self.isNull())
            return;
    }
}

QRect DockPanelManagerPrivate::setGeometry(const QRect &rect)
{
    if (layoutEngine == nullptr || layoutEngine->rootPanel == nullptr)
        return QRect();
    layoutEngine->area = rect;
    layoutEngine->layoutArea(rect);
    geometryValid = true;
    DockLayoutPanel *central = centralPanel();
    if (central == nullptr)
        return QRect();
    // The central panel's place in the host's coordinates.
    QWidget *host = owner->managedWidget();
    QRect r = central->geometry();
    if (host != nullptr && central->parentWidget() != nullptr && central->parentWidget() != host
        && host->isAncestorOf(central))
        r.moveTopLeft(central->parentWidget()->mapTo(host, r.topLeft()));
    return r;
}

QSize DockPanelManagerPrivate::minimumSize() const
{
    if (layoutEngine == nullptr || layoutEngine->rootPanel == nullptr)
        return QSize(0, 0);
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layoutEngine->rootPanel->orv_d().sizeLimits(minimum, maximum);
    for (int side = 0; side < 4; ++side) {
        DockAutoHideLayoutPanel *strip = layoutEngine->autoHidePanels[side];
        if (strip == nullptr || strip->isEmpty())
            continue;
        if (side < 2)
            minimum.rwidth() += strip->barThickness();
        else
            minimum.rheight() += strip->barThickness();
    }
    const int margin = options->margin();
    return minimum + QSize(2 * margin, 2 * margin);
}

void DockPanelManagerPrivate::relayoutLater()
{
    relayoutOwed = true;
    if (relayoutPosted)
        return;
    relayoutPosted = true;
    // Posted to this object: deleted with the manager, it takes the event
    // with it.
    QMetaObject::invokeMethod(this, "runOwedRelayout", Qt::QueuedConnection);
}

void DockPanelManagerPrivate::runOwedRelayout()
{
    relayoutPosted = false;
    flushLayout();
}

void DockPanelManagerPrivate::flushLayout()
{
    if (!relayoutOwed || updateCount > 0 || ioState != 0 || inRelayout || layoutEngine == nullptr
        || layoutEngine->destroying)
        return;
    relayout();
}

void DockPanelManagerPrivate::relayout()
{
    if (layoutEngine == nullptr)
        return;
    if (inRelayout) {
        relayoutAgain = true;
        return;
    }
    relayoutOwed = false;
    inRelayout = true;
    // Handlers that change the tree on every pass get a few reruns; what is
    // left waits for the next relayout.
    for (int pass = 0; pass < 8; ++pass) {
        relayoutAgain = false;
        relayoutOnce();
        if (!relayoutAgain || layoutEngine == nullptr || layoutEngine->destroying)
            break;
    }
    inRelayout = false;
    // The window's least size follows its panels: its layout asks again
    // when what they need changed.
    if (QWidget *host = owner->managedWidget()) {
        if (auto *layout = qobject_cast<DockMainWindowLayout *>(host->layout())) {
            const QSize needed = minimumSize();
            if (needed != toldMinimumSize && layout->dockPanelManager() == owner) {
                toldMinimumSize = needed;
                layout->invalidate();
            }
        }
    }
    // Hiding a focused widget moves the focus, whose handlers may delete
    // this manager.
    const QPointer<DockPanelManagerPrivate> self(this);
    syncCentralWidget();
    if (self.isNull())
        return;
    scheduleVisibleSync();
}

void DockPanelManagerPrivate::syncCentralWidget()
{
    if (layoutEngine == nullptr || layoutEngine->destroying)
        return;
    QWidget *host = owner->managedWidget();
    auto *hostLayout = host != nullptr ? qobject_cast<CustomLayout *>(host->layout()) : nullptr;
    QWidget *central = hostLayout != nullptr ? hostLayout->centralWidget() : nullptr;
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(layoutEngine->centralPanel);
    if (central == nullptr || area == nullptr) {
        setHiddenCentralWidget(nullptr);
        return;
    }
    const bool documents = !area->findPanels("DockDocumentPanel", false).isEmpty();
    if (documents && !central->isHidden()) {
        central->hide();
        setHiddenCentralWidget(central);
    } else if (!documents && hiddenCentralWidget == central) {
        setHiddenCentralWidget(nullptr);
        central->show();
    }
}

void DockPanelManagerPrivate::setHiddenCentralWidget(QWidget *widget)
{
    hiddenCentralWidget = widget;
    if (mdiGuard != nullptr)
        mdiGuard->setWidget(widget);
}

void DockPanelManagerPrivate::keepCentralWidget(QWidget *widget)
{
    if (widget == nullptr)
        return;
    QWidget *host = owner->managedWidget();
    auto *custom = host != nullptr ? qobject_cast<CustomLayout *>(host->layout()) : nullptr;
    if (custom != nullptr && custom->centralWidget() == nullptr) {
        // Where centralWidget() finds it.
        custom->setCentralWidget(widget);
        widget->show();
    } else if (host != nullptr) {
        widget->setParent(host);
        widget->hide();
    }
}

// The document area holds the middle: the widget waits behind the documents
// as the one it replaces did, which leaves undeleted, as from the central panel.
void DockPanelManagerPrivate::replaceKeptCentralWidget(QWidget *widget)
{
    QWidget *host = owner->managedWidget();
    auto *custom = host != nullptr ? qobject_cast<CustomLayout *>(host->layout()) : nullptr;
    QWidget *old = custom != nullptr ? custom->centralWidget() : nullptr;
    if (old == widget)
        return;
    if (old != nullptr)
        takeKeptCentralWidget();
    keepCentralWidget(widget);
    syncCentralWidget();
}

QWidget *DockPanelManagerPrivate::takeKeptCentralWidget()
{
    QWidget *host = owner->managedWidget();
    auto *custom = host != nullptr ? qobject_cast<CustomLayout *>(host->layout()) : nullptr;
    QWidget *kept = custom != nullptr ? custom->centralWidget() : nullptr;
    if (kept == nullptr)
        return nullptr;
    custom->removeWidget(kept);
    kept->setParent(nullptr);
    if (hiddenCentralWidget == kept)
        setHiddenCentralWidget(nullptr);
    return kept;
}

void DockPanelManagerPrivate::adoptLateCentralWidget()
{
    auto *window = qobject_cast<QMainWindow *>(waitingWindow.data());
    QWidget *host = owner->managedWidget();
    QWidget *central = window != nullptr ? window->centralWidget() : nullptr;
    if (central == nullptr || host == nullptr || central == host)
        return;
    window->removeEventFilter(owner);
    waitingWindow = nullptr;
    // The window owns the host from now on.
    disconnect(hostFollowsWindow);
    window->takeCentralWidget();
    window->setCentralWidget(host);
    centralWindow = window;
    owner->setCentralWidget(central);
    if (!centralPanelVisible)
        setCentralPanelVisible(true);
}

bool DockPanelManagerPrivate::keepHostInWindow()
{
    QWidget *host = owner->managedWidget();
    // Not while the window is destroyed: it deletes the host itself.
    auto *window = qobject_cast<QMainWindow *>(centralWindow.data());
    if (host == nullptr || window == nullptr || host->parentWidget() != window || window->centralWidget() == host)
        return false;
    QWidget *replacement = window->takeCentralWidget();
    window->setCentralWidget(host);
    host->show();
    hostDeletionOwed = true;
    QWidget *previous = owner->centralWidget();
    owner->setCentralWidget(replacement);
    if (previous != nullptr && previous != replacement)
        previous->deleteLater();
    return true;
}

void DockPanelManagerPrivate::adoptLateCentralWidgetLater()
{
    if (adoptionPosted)
        return;
    adoptionPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            adoptionPosted = false;
            adoptLateCentralWidget();
        },
        Qt::QueuedConnection);
}

void DockPanelManagerPrivate::scheduleVisibleSync()
{
    if (visibleSyncPending)
        return;
    visibleSyncPending = true;
    QMetaObject::invokeMethod(this, &DockPanelManagerPrivate::syncVisibleActions, Qt::QueuedConnection);
}

void DockPanelManagerPrivate::syncVisibleActions()
{
    visibleSyncPending = false;
    if (layoutEngine == nullptr || layoutEngine->destroying)
        return;
    QList<QPointer<DockWidgetPanel>> panels;
    for (DockPanelBase *panel : std::as_const(layoutEngine->panels)) {
        if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
            panels.append(widgetPanel);
    }
    const QPointer<DockPanelManagerPrivate> self(this);
    for (const QPointer<DockWidgetPanel> &panel : std::as_const(panels)) {
        if (self.isNull())
            return;
        if (!panel.isNull())
            panel->visibleAction()->setChecked(panel->parentPanel() != nullptr);
    }
}

void DockPanelManagerPrivate::relayoutOnce()
{
    ++relayoutCount;
    // Where every panel sits is recorded before the tidy-up, so that a group a
    // panel has just left is tidied in this relayout rather than the next.
    const QList<DockPanelBase *> panels = layoutEngine->panels;
    for (DockPanelBase *panel : panels)
        recordPlace(panel);
    layoutEngine->purgeLayoutPanels();
    const QList<DockLayoutPanel *> layouts = layoutEngine->layoutPanels;
    for (DockLayoutPanel *layout : layouts) {
        if (auto *split = qobject_cast<DockSplitLayoutPanel *>(layout)) {
            if (split->orv_d().splittersDirty)
                split->orv_d().rebuildSplitters();
        } else if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(layout)) {
            if (group->orv_d().buttonsDirty)
                group->orv_d().refreshButtons();
        }
    }
    layoutEngine->layoutArea(layoutEngine->area);
    // Floating windows lay their own trees out.
    const QList<DockWindowBase *> windows = layoutEngine->dockWindows;
    for (DockWindowBase *window : windows) {
        if (window != nullptr && layoutEngine->dockWindows.contains(window) && window->isFloatingWindow()
            && window->layoutPanel() != nullptr)
            window->relayout();
    }
}

DockPanelManagerPrivate::DeferrableChange::DeferrableChange(DockPanelManagerPrivate &d)
    : m_d(&d)
    , m_outermost(d.updateCount == 0 || d.deferrableChange > 0)
{
    if (m_outermost)
        ++d.deferrableChange;
}

DockPanelManagerPrivate::DeferrableChange::~DeferrableChange()
{
    if (m_outermost && !m_d.isNull())
        --m_d->deferrableChange;
}

void DockPanelManagerPrivate::recordPlace(DockPanelBase *panel)
{
    auto *layout = qobject_cast<DockLayoutPanel *>(panel->parentPanel());
    if (layout == nullptr)
        return;
    auto *grand = qobject_cast<DockLayoutPanel *>(layout->parentPanel());
    if (grand != nullptr && grand->layoutType() == DockLayoutPanel::AutoHide)
        return;
    if (panel->id().isEmpty()) {
        auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel);
        panel->orv_d().setId(layoutEngine->uniqueId(widgetPanel != nullptr ? widgetPanel->caption() : QString()));
    }
    PanelLayoutInfo &info = layoutEngine->infoFor(panel, panel->id());
    info.lastLayout = layout;
    auto *window = qobject_cast<DockWindowBase *>(panel->window());
    if (window != nullptr && window->isFloatingWindow())
        info.floatingLayout = layout;
    else
        info.dockingLayout = layout;
}

void DockPanelManagerPrivate::setCentralPanelVisible(bool visible)
{
    if (centralPanelVisible == visible)
        return;
    DockUpdateBracket bracket(owner);
    centralPanelVisible = visible;
    if (layoutEngine == nullptr)
        return;
    layoutEngine->cleanupPending = true;
    // The central panel's emptiness changed: the splitters around it follow.
    if (DockLayoutPanel *central = centralPanel()) {
        if (central->parentPanel() != nullptr)
            central->parentPanel()->childLayoutChanged();
    }
}

void DockPanelManagerPrivate::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    if (newWidget != nullptr)
        DockWidgetPanelPrivate::noteFocus(newWidget);
    // The focus that arrives from no widget (the window's first focus, the
    // keyboard coming back as the window becomes active) activates the
    // panel it reaches as any other; going to no widget changes nothing.
    if (newWidget == nullptr || layoutEngine == nullptr)
        return;
    followFocus(oldWidget, newWidget);
}

void DockPanelManagerPrivate::followFocus(QWidget *oldWidget, QWidget *newWidget)
{
    if (newWidget == nullptr || layoutEngine == nullptr || newWidget == focusWidget)
        return;
    focusWidget = newWidget;
    // The activation handlers reached from here may delete the widgets, the
    // layouts and the manager; a change whose new widget is gone is over.
    const QPointer<DockPanelManagerPrivate> self(this);
    const QPointer<QWidget> oldGuard(oldWidget);
    const QPointer<QWidget> newGuard(newWidget);
    const QList<QPointer<DockLayoutPanel>> layouts(layoutEngine->layoutPanels.cbegin(),
                                                   layoutEngine->layoutPanels.cend());
    for (const QPointer<DockLayoutPanel> &layout : layouts) {
        if (self.isNull() || newGuard.isNull() || layoutEngine == nullptr)
            return;
        if (layout.isNull() || !layoutEngine->layoutPanels.contains(layout))
            continue;
        const DockLayoutPanel::LayoutType type = layout->layoutType();
        if (type == DockLayoutPanel::Tabbed || type == DockLayoutPanel::AutoHide)
            layout->focusChanged(oldGuard, newGuard);
    }
    if (self.isNull() || newGuard.isNull() || layoutEngine == nullptr)
        return;
    const QList<QPointer<DockWindowBase>> windows(layoutEngine->dockWindows.cbegin(), layoutEngine->dockWindows.cend());
    for (const QPointer<DockWindowBase> &window : windows) {
        if (self.isNull() || newGuard.isNull() || layoutEngine == nullptr)
            return;
        if (!window.isNull() && layoutEngine->dockWindows.contains(window) && !window->isHidden())
            window->focusChanged(oldGuard, newGuard);
    }
}

void DockPanelManagerPrivate::dockPanelBack(DockWidgetPanel *panel, bool takeKeyboard)
{
    // Handlers asked on the way may delete the panel or this manager.
    const QPointer<DockPanelManagerPrivate> self(this);
    const QPointer<DockWidgetPanel> guard(panel);
    if (panel->isAutoHide())
        dockBack(panel->parentPanel(), takeKeyboard);
    if (self.isNull() || guard.isNull())
        return;
    DockWindowBase *top = panel->topDockWindow();
    if (top != nullptr && top->isFloatingWindow())
        dockBack(top->layoutPanel(), takeKeyboard);
}

void DockPanelManagerPrivate::floatTakingKeyboard(DockWidgetPanel *panel)
{
    const QPointer<DockPanelManagerPrivate> self(this);
    const bool nested = floatTakesKeyboard;
    floatTakesKeyboard = true;
    owner->setDockPanelFloat(panel, true);
    if (!self.isNull())
        floatTakesKeyboard = nested;
}

DockWindowBase *DockPanelManagerPrivate::createDockWindow(DockPanelBase *panel, const QRect &rect)
{
    if (panel == nullptr || layoutEngine == nullptr)
        return nullptr;
    // Panels leaving their groups move the focus, and what is told of it may
    // delete the panel or the manager.
    const QPointer<DockPanelManager> self(owner);
    DockUpdateBracket bracket(owner);
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        const QPointer<DockWidgetPanel> guard(widgetPanel);
        widgetPanel->setParentPanel(nullptr);
        if (self.isNull() || guard.isNull() || widgetPanel->parentPanel() != nullptr)
            return nullptr;
    } else if (auto *layout = qobject_cast<DockLayoutPanel *>(panel)) {
        // The copy takes the children over; the emptied original stays
        // where it was, remembered as the place to dock back to.
        const QPointer<DockPanelBase> copy = layout->createCopyInstance();
        if (self.isNull() || copy.isNull() || layoutEngine == nullptr)
            return nullptr;
        panel = copy;
    }
    auto *window = new DockWindow(layoutEngine);
    window->initializationWindow(panel);
    // Read as the window maps. Qt keeps it on the native window as a
    // property, which would keep every later showing of the window (the
    // user's View entry, a panel docked back into it) from taking the
    // keyboard too: only this first one goes without.
    window->setAttribute(Qt::WA_ShowWithoutActivating, floatingWithoutKeyboard);
    window->showAt(rect);
    if (floatingWithoutKeyboard) {
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (QWindow *handle = window->windowHandle())
            handle->setProperty("_q_showWithoutActivating", false);
    }
    return window;
}

// --- Manager ---

DockPanelManager::DockPanelManager(QWidget *widget)
    : QObject(widget)
    , orv_d_ptr(nullptr)
{
    construct(widget);
}

DockPanelManager::DockPanelManager(QMainWindow *window)
    : QObject(new QWidget())
    , orv_d_ptr(nullptr)
{
    auto *host = static_cast<QWidget *>(parent());
    construct(host);
    QWidget *central = window != nullptr ? window->centralWidget() : nullptr;
    if (central == nullptr) {
        // The host stays outside the window, without outliving it, until
        // the window is given a central widget.
        if (window != nullptr) {
            orv_d_ptr->hostFollowsWindow = connect(window, &QObject::destroyed, host, [host]() { delete host; });
            orv_d_ptr->waitingWindow = window;
            window->installEventFilter(this);
        }
        return;
    }
    window->takeCentralWidget();
    window->setCentralWidget(host);
    orv_d_ptr->centralWindow = window;
    setCentralWidget(central);
    if (!orv_d_ptr->centralPanelVisible)
        orv_d_ptr->setCentralPanelVisible(true);
}

void DockPanelManager::construct(QWidget *widget)
{
    orv_d_ptr = new DockPanelManagerPrivate(this);
    orv_d_ptr->init();
    if (widget != nullptr)
        widget->installEventFilter(this);
}

DockPanelManager::~DockPanelManager()
{
    if (QObject *window = orv_d_ptr->waitingWindow.data())
        window->removeEventFilter(this);
    if (QWidget *host = managedWidget()) {
        host->removeEventFilter(this);
        if (auto *layout = qobject_cast<DockMainWindowLayout *>(host->layout())) {
            if (layout->dockPanelManager() == this)
                layout->setDockPanelManager(nullptr);
        }
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

bool DockPanelManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != nullptr && watched == orv_d_ptr->waitingWindow.data()) {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The window takes its new central widget in only after this.
            if (static_cast<QChildEvent *>(event)->child()->isWidgetType())
                orv_d_ptr->adoptLateCentralWidgetLater();
            break;
        case QEvent::Polish:
        case QEvent::LayoutRequest:
            orv_d_ptr->adoptLateCentralWidget();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    // Dropped by its main window for another central widget: the window
    // hides it, then schedules its deletion (once only, in newer Qt).
    if (watched == parent() && event->type() == QEvent::Hide && !orv_d_ptr->centralWindow.isNull()
        && static_cast<QWidget *>(watched)->isHidden()) {
        const QPointer<DockPanelManager> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (!self.isNull())
                    self->orv_d_ptr->keepHostInWindow();
            },
            Qt::QueuedConnection);
    }
    if (watched == parent() && event->type() == QEvent::DeferredDelete) {
        if (orv_d_ptr->keepHostInWindow() || orv_d_ptr->hostDeletionOwed) {
            orv_d_ptr->hostDeletionOwed = false;
            return true;
        }
    }
    if (watched == parent() && event->type() == QEvent::StyleChange)
        CommonStyle::ensureStyle();
    // A paint that comes before the event loop turns (a grab, a repaint)
    // shows the tree laid out.
    if (watched == parent() && event->type() == QEvent::Paint && orv_d_ptr->relayoutOwed) {
        const QPointer<DockPanelManager> self(this);
        orv_d_ptr->flushLayout();
        if (self.isNull())
            return false;
    }
    return QObject::eventFilter(watched, event);
}

QWidget *DockPanelManager::managedWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

DockWidgetPanel *DockPanelManager::addDockPanel(const QString &title, const QSize &sizeHint,
                                                Orvane::DockPanelArea area, DockPanelBase *targetPanel)
{
    DockUpdateBracket bracket(this);
    auto *panel = new DockWidgetPanel(this);
    panel->setCaption(title);
    insertDockPanel(panel, sizeHint, area, targetPanel);
    return panel;
}

DockWidgetPanel *DockPanelManager::addDockPanel(const QString &title, Orvane::DockPanelArea area,
                                                DockPanelBase *targetPanel)
{
    return addDockPanel(title, QSize(), area, targetPanel);
}

void DockPanelManager::insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Orvane::DockPanelArea area,
                                       DockPanelBase *targetPanel)
{
    if (panel == nullptr)
        return;
    orv_d_ptr->adopt(panel);
    DockUpdateBracket bracket(this);
    if (area != Orvane::InsideDockPanelArea)
        panel->orv_d().defaultArea = int(area);
    else if (auto *target = qobject_cast<DockWidgetPanel *>(targetPanel); target != nullptr && target->orv_d().defaultArea != 0)
        panel->orv_d().defaultArea = target->orv_d().defaultArea;
    orv_d_ptr->insertWithSize(panel, sizeHint, area, targetPanel);
    if (area == Orvane::InsideDockPanelArea && targetPanel != nullptr)
        orv_d_ptr->joinGroupInBracket(panel, targetPanel);
}

void DockPanelManager::insertDockPanel(DockWidgetPanel *panel, Orvane::DockPanelArea area,
                                       DockPanelBase *targetPanel)
{
    insertDockPanel(panel, QSize(), area, targetPanel);
}

DockDocumentPanel *DockPanelManager::addDocumentPanel(const QString &title)
{
    const DockPanelManagerPrivate::DeferrableChange deferrable(*orv_d_ptr);
    DockUpdateBracket bracket(this);
    auto *document = new DockDocumentPanel(this);
    document->setCaption(title);
    insertDocumentPanel(document);
    return document;
}

void DockPanelManager::insertDocumentPanel(DockDocumentPanel *documentPanel)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (documentPanel == nullptr || d.layoutEngine == nullptr)
        return;
    d.adopt(documentPanel);
    const DockPanelManagerPrivate::DeferrableChange deferrable(d);
    DockUpdateBracket bracket(this);
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(createDocumentLayout());
    if (area == nullptr)
        return;
    DockTabbedLayoutPanel *group = nullptr;
    if (d.activeDocument != nullptr)
        group = qobject_cast<DockDocumentTabbedLayoutPanel *>(d.activeDocument->parentPanel());
    if (group == nullptr)
        group = area->targetDocumentGroup();
    // An editor opens its files one by one: a document that joins a group
    // already showing its tabs, and moves nothing else, changes nothing else
    // in the tree. The group shows it at once; the relayout of every panel
    // waits for the event loop (see relayoutLater) instead of following each
    // document.
    const bool joinsShownTabs = group != nullptr && group->panels().size() >= 2 && !group->isEmpty()
        && documentPanel->parentPanel() == nullptr && documentPanel->dockWindow() == nullptr;
    const quint64 changesBefore = d.layoutEngine->treeChanges;
    if (group == nullptr) {
        group = new DockDocumentTabbedLayoutPanel(d.layoutEngine);
        group->setParentPanel(area);
    }
    const QPointer<DockPanelManager> self(this);
    const QPointer<DockDocumentPanel> guard(documentPanel);
    const QPointer<DockTabbedLayoutPanel> target(group);
    documentPanel->orv_d().defaultArea = int(Orvane::InsideDockPanelArea);
    group->addPanel(documentPanel);
    if (self.isNull() || guard.isNull())
        return;
    d.activeDocument = documentPanel;
    if (joinsShownTabs && deferrable.atOutermost() && !target.isNull() && documentPanel->parentPanel() == target
        && d.layoutEngine != nullptr && d.layoutEngine->treeChanges == changesBefore + 1) {
        // What the relayout would note of the document is noted now.
        d.recordPlace(documentPanel);
        d.deferWanted = true;
    }
}

DockLayoutPanel *DockPanelManager::createDocumentLayout() const
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (d.layoutEngine == nullptr)
        return nullptr;
    if (qobject_cast<DockDocumentLayoutPanel *>(d.layoutEngine->centralPanel) == nullptr) {
        DockUpdateBracket bracket(const_cast<DockPanelManager *>(this));
        d.layoutEngine->createCentralPanel(new DockDocumentLayoutPanel(d.layoutEngine));
        d.layoutEngine->cleanupPending = true;
    }
    return d.layoutEngine->centralPanel;
}

QList<DockDocumentPanel *> DockPanelManager::documentPanelList() const
{
    QList<DockDocumentPanel *> result;
    if (orv_d_ptr->layoutEngine == nullptr)
        return result;
    for (DockPanelBase *panel : orv_d_ptr->layoutEngine->panels) {
        if (auto *document = qobject_cast<DockDocumentPanel *>(panel))
            result.append(document);
    }
    return result;
}

DockWindowBase *DockPanelManager::addDockWindow(DockPanelBase *panel, const QRect &rect)
{
    if (panel == nullptr)
        return nullptr;
    // A handler may delete the panel it is asked about.
    QPointer<DockPanelBase> guard(panel);
    bool handled = true;
    Q_EMIT aboutToFloat(panel, handled);
    if (!handled || guard.isNull())
        return nullptr;
    DockPanelManagerPrivate &d = *orv_d_ptr;
    const QPointer<DockPanelManager> self(this);
    QPointer<DockWindowBase> window;
    {
        DockUpdateBracket bracket(this);
        // Without a window to float in, the panel stays where it is.
        window = d.createDockWindow(panel, rect);
        if (self.isNull())
            return nullptr;
        d.focusWidget = nullptr;
    }
    // The relayout that closes the bracket may find the window empty (a
    // handler closed what it was to hold) and delete it.
    return window.data();
}

void DockPanelManager::showDockPanel(DockWidgetPanel *panel, bool setFocus)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (panel == nullptr || d.layoutEngine == nullptr)
        return;
    QPointer<DockWidgetPanel> guard(panel);
    const QPointer<DockPanelManager> self(this);
    bool handled = true;
    Q_EMIT aboutToShow(panel, handled);
    if (!handled || guard.isNull() || self.isNull())
        return;
    DockUpdateBracket bracket(this);
    if (panel->id().isEmpty())
        panel->orv_d().setId(d.layoutEngine->uniqueId(panel->caption()));
    const PanelLayoutInfo &info = d.layoutEngine->infoFor(panel, panel->id());
    if (panel->parentPanel() == nullptr) {
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(info.lastLayout))
            panel->setParentPanel(group);
    }
    if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel())) {
        // info may have moved while the tree changed; look it up again.
        PanelLayoutInfo &current = d.layoutEngine->infoFor(panel, panel->id());
        if (current.tabIndex != -1) {
            group->movePanel(panel, current.tabIndex);
            current.tabIndex = -1;
        }
        group->showPanel(panel, setFocus);
        // The focus that showing moves may delete the panel or this manager.
        if (guard.isNull() || self.isNull())
            return;
    }
    if (panel->parentPanel() == nullptr) {
        // Without a place of its own (a loaded layout did not name it) a
        // panel the application placed goes back where it put it: a
        // document to the document area, another panel to its edge.
        const PanelLayoutInfo &known = d.layoutEngine->infoFor(panel, panel->id());
        const int area = panel->orv_d().defaultArea;
        const bool placeless = known.lastLayout == nullptr && known.dockingLayout == nullptr
            && known.floatingLayout == nullptr;
        if (placeless && area != 0)
            d.placeAtDefault(panel);
        else if (setFocus)
            d.floatTakingKeyboard(panel);
        else
            setDockPanelFloat(panel, true);
    }
    if (guard.isNull() || self.isNull())
        return;
    if (setFocus) {
        if (d.geometryValid)
            panel->show();
        // Given from another window (a floating one, or another top-level
        // window), the keyboard follows the panel into its window.
        panel->orv_d().focusContent(true);
        if (guard.isNull() || self.isNull())
            return;
        // No widget has the keyboard (the window that had it was hidden or
        // closed first, as a floating window docked by a drag is): the
        // focus reaches the panel from nowhere once its window is active,
        // which is not told as a change. The panel is the active one now.
        QWidget *given = panel->window()->focusWidget();
        if (QApplication::focusWidget() == nullptr && given != nullptr
            && (given == panel || panel->isAncestorOf(given)))
            d.followFocus(nullptr, given);
        // The keyboard was in the panel already, and no change told of it
        // made the panel the active one (the focus came back to the widget
        // last followed): it is the active one now.
        QWidget *focus = QApplication::focusWidget();
        if (!guard.isNull() && !self.isNull() && d.activePanel != panel && focus != nullptr
            && (focus == panel || panel->isAncestorOf(focus))) {
            d.focusWidget = nullptr;
            d.followFocus(nullptr, focus);
        }
    }
}

void DockPanelManager::closeDockPanel(DockWidgetPanel *panel)
{
    if (panel == nullptr)
        return;
    DockUpdateBracket bracket(this);
    // The content and the handlers may delete the panel.
    QPointer<DockWidgetPanel> guard(panel);
    QCloseEvent close;
    close.accept();
    if (QWidget *content = panel->widget())
        QCoreApplication::sendEvent(content, &close);
    if (!close.isAccepted() || guard.isNull())
        return;
    bool handled = true;
    Q_EMIT aboutToClose(panel, handled);
    if (handled && !guard.isNull())
        panel->setParentPanel(nullptr);
}

void DockPanelManager::removeDockPanel(DockWidgetPanel *panel)
{
    if (panel == nullptr)
        return;
    DockPanelManagerPrivate &d = *orv_d_ptr;
    const auto forget = [&d, panel]() {
        if (d.activePanel == panel)
            d.activePanel = nullptr;
        if (d.activeDocument == panel)
            d.activeDocument = nullptr;
        if (d.focusWidget == panel)
            d.focusWidget = nullptr;
    };
    const QPointer<DockPanelManager> self(this);
    const QPointer<DockWidgetPanel> guard(panel);
    {
        DockUpdateBracket bracket(this);
        panel->setParentPanel(nullptr);
    }
    // Out of the layout it is the program's: the manager no longer deletes
    // it when it goes (a handler may have placed it again meanwhile).
    if (!guard.isNull() && panel->parentPanel() == nullptr)
        panel->orv_d().callerOwned = true;
    if (!self.isNull())
        forget();
}

void DockPanelManagerPrivate::adopt(DockWidgetPanel *panel)
{
    DockPanelBasePrivate &pd = panel->orv_d();
    if (pd.engine == layoutEngine || layoutEngine == nullptr || !pd.callerOwned || pd.parentPanel != nullptr)
        return;
    if (pd.engine != nullptr) {
        if (DockPanelManager *previous = pd.engine->dockManager()) {
            DockPanelManagerPrivate &md = previous->orv_d();
            if (md.activePanel == panel)
                md.activePanel = nullptr;
            if (md.activeDocument == panel)
                md.activeDocument = nullptr;
            if (md.focusWidget == panel)
                md.focusWidget = nullptr;
        }
        pd.engine->unregisterPanel(panel);
    }
    pd.engine = layoutEngine;
    layoutEngine->registerPanel(panel);
}

bool DockPanelManager::restoreDockPanel(DockWidgetPanel *panel)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (panel == nullptr || d.layoutEngine == nullptr || !d.layoutEngine->hasInfo(panel->id()))
        return false;
    showDockPanel(panel, true);
    return true;
}

void DockPanelManager::forgetDockPanel(const QString &id)
{
    if (orv_d_ptr->layoutEngine != nullptr)
        orv_d_ptr->layoutEngine->forget(id);
}

void DockPanelManager::clearDockPanels()
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (d.layoutEngine == nullptr)
        return;
    // Handlers of the activation that closing brings may delete panels not
    // reached yet.
    QList<QPointer<DockPanelBase>> panels;
    for (DockPanelBase *panel : std::as_const(d.layoutEngine->panels))
        panels.append(panel);
    for (const QPointer<DockPanelBase> &guard : std::as_const(panels)) {
        DockPanelBase *panel = guard.data();
        if (panel == nullptr || d.layoutEngine == nullptr)
            continue;
        {
            DockUpdateBracket bracket(this);
            panel->setParentPanel(nullptr);
        }
        if (d.activePanel == panel)
            d.activePanel = nullptr;
        if (d.activeDocument == panel)
            d.activeDocument = nullptr;
        if (d.focusWidget == panel)
            d.focusWidget = nullptr;
    }
}

void DockPanelManager::setDockPanelFloat(DockWidgetPanel *panel, bool set)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (panel == nullptr)
        return;
    DockWindowBase *top = panel->topDockWindow();
    const bool floating = top != nullptr && top->isFloatingWindow();
    const bool autoHidden = panel->isAutoHide();
    if (!set) {
        if (floating || autoHidden)
            d.dockPanelBack(panel, false);
        return;
    }
    QWidget *host = managedWidget();
    QRect rect;
    DockPanelBase *subject = panel;
    if (floating || autoHidden) {
        rect = QRect(100, 100, 250, 350);
        if (host != nullptr) {
            const QPoint centre = host->geometry().center();
            rect.moveTopLeft(QPoint(centre.x() - rect.width() / 2, centre.y() - rect.height() / 2));
        }
    } else {
        if (panel->parentPanel() != nullptr)
            rect = panel->parentPanel()->geometry();
        if (rect.isNull()) {
            const QRect screen = orv_availableGeometry(host);
            rect = QRect(0, 0, 250, 350);
            rect.moveCenter(screen.center());
        } else if (host != nullptr) {
            rect.moveTopLeft(host->mapToGlobal(rect.topLeft()));
        }
        // A document floats alone, as a dragged tab does: its group stays
        // in the document area with the others.
        if (panel->parentPanel() != nullptr && qobject_cast<DockDocumentPanel *>(panel) == nullptr)
            subject = panel->parentPanel();
    }
    // The keyboard in the panel goes along into its window, onto the widget
    // it was on (not the first of the new window's chain, its tab strip).
    QWidget *focus = QApplication::focusWidget();
    const bool withKeyboard = focus != nullptr && (focus == panel || panel->isAncestorOf(focus));
    // The handlers asked about floating may delete this manager or the panel.
    const QPointer<DockPanelManager> self(this);
    const QPointer<DockWidgetPanel> guard(panel);
    // Floated while the user types elsewhere, its window shows without
    // taking the keyboard.
    d.floatingWithoutKeyboard = !withKeyboard && !d.floatTakesKeyboard;
    addDockWindow(subject, rect);
    if (self.isNull())
        return;
    d.floatingWithoutKeyboard = false;
    d.focusWidget = nullptr;
    if (withKeyboard && !guard.isNull() && panel->isFloat())
        panel->orv_d().focusContent(true);
}

void DockPanelManager::setDockPanelAutoHide(DockWidgetPanel *panel, bool set)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (panel == nullptr)
        return;
    if (!set) {
        if (panel->isAutoHide())
            d.dockBack(panel->parentPanel(), false);
        return;
    }
    QPointer<DockWidgetPanel> guard(panel);
    bool handled = true;
    Q_EMIT aboutToAutoHide(panel, handled);
    if (handled && !guard.isNull())
        d.autoHide(panel);
}

bool DockPanelManager::isDockPanelFloat(const DockWidgetPanel *panel) const
{
    if (panel == nullptr)
        return false;
    DockWindowBase *top = panel->topDockWindow();
    return top != nullptr && top->isFloatingWindow();
}

bool DockPanelManager::isDockPanelAutoHide(const DockWidgetPanel *panel) const
{
    return panel != nullptr && panel->isAutoHide();
}

bool DockPanelManager::isDockPanelClosed(DockWidgetPanel *panel) const
{
    return panel == nullptr || panel->isClosed();
}

DockWidgetPanel *DockPanelManager::activeDockPanel() const
{
    return orv_d_ptr->activePanel;
}

QList<DockWidgetPanel *> DockPanelManager::widgetPanelList() const
{
    QList<DockWidgetPanel *> result;
    if (orv_d_ptr->layoutEngine == nullptr)
        return result;
    for (DockPanelBase *panel : orv_d_ptr->layoutEngine->panels) {
        if (panel->inherits("DockDocumentPanel"))
            continue;
        if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
            result.append(widgetPanel);
    }
    return result;
}

DockLayoutPanel *DockPanelManager::layoutPanel() const
{
    return orv_d_ptr->layoutEngine != nullptr ? orv_d_ptr->layoutEngine->rootPanel : nullptr;
}

void DockPanelManager::bestFit()
{
    // The sizes kept are those of the tree laid out.
    const QPointer<DockPanelManager> self(this);
    orv_d_ptr->flushLayout();
    if (self.isNull() || orv_d_ptr->layoutEngine == nullptr)
        return;
    const QList<DockLayoutPanel *> layouts = orv_d_ptr->layoutEngine->layoutPanels;
    for (DockLayoutPanel *layout : layouts) {
        if (auto *split = qobject_cast<DockSplitLayoutPanel *>(layout))
            split->captureSizes();
    }
}

void DockPanelManager::beginUpdate()
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (d.deferrableChange == 0)
        d.immediateWanted = true;
    ++d.updateCount;
}

void DockPanelManager::endUpdate()
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (d.updateCount == 0)
        return;
    --d.updateCount;
    if (d.updateCount > 0)
        return;
    const bool later = d.deferWanted && !d.immediateWanted;
    d.deferWanted = false;
    d.immediateWanted = false;
    if (d.ioState != 0 || d.layoutEngine == nullptr || d.layoutEngine->destroying)
        return;
    if (later)
        d.relayoutLater();
    else
        d.relayout();
}

void DockPanelManager::setCentralWidget(QWidget *widget)
{
    DockPanelManagerPrivate &d = *orv_d_ptr;
    if (qobject_cast<DockDocumentLayoutPanel *>(d.centralPanel()) != nullptr) {
        d.replaceKeptCentralWidget(widget);
        return;
    }
    auto *central = qobject_cast<DockCentralPanel *>(d.centralPanel());
    if (central == nullptr)
        return;
    central->setCentralWidget(widget);
    d.setCentralPanelVisible(widget != nullptr);
}

QWidget *DockPanelManager::centralWidget() const
{
    const DockPanelManagerPrivate &d = *orv_d_ptr;
    if (auto *central = qobject_cast<DockCentralPanel *>(d.centralPanel()))
        return central->centralWidget();
    if (QWidget *host = managedWidget()) {
        if (auto *layout = qobject_cast<CustomLayout *>(host->layout()))
            return layout->centralWidget();
    }
    return nullptr;
}

DockPanelOptions &DockPanelManager::options() const
{
    return *orv_d_ptr->options;
}

int DockPanelManager::margin() const
{
    return orv_d_ptr->options->margin();
}

void DockPanelManager::setMargin(int margin)
{
    orv_d_ptr->options->setMargin(margin);
}

void DockPanelManager::setArrowMarkersShown(bool show)
{
    orv_d_ptr->options->setArrowMarkersShown(show);
}

void DockPanelManager::setDockPanelTransparentWhileDragging(bool transparent)
{
    orv_d_ptr->options->setDockPanelTransparentWhileDragging(transparent);
}

void DockPanelManager::setDockPanelFullContentsWhileDraggingShown(bool show)
{
    orv_d_ptr->options->setDockPanelFullContentsWhileDraggingShown(show);
}

void DockPanelManager::setDefaultPaneFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    orv_d_ptr->options->setFeatures(features);
}

const QString &DockPanelManager::dockWindowTitle() const
{
    return orv_d_ptr->dockWindowTitle;
}

void DockPanelManager::setDockWindowTitle(const QString &title)
{
    orv_d_ptr->dockWindowTitle = title;
}

bool DockPanelManager::loadTranslation(const QString &country)
{
    static bool loaded = false;
    if (loaded)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (country.isEmpty()) {
        const QStringList languages = QLocale().uiLanguages();
        for (const QString &language : languages) {
            if (translator->load(QLocale(language), QString(), QString(), QStringLiteral(":/translations/docking"),
                                 QString())) {
                QCoreApplication::installTranslator(translator);
                loaded = true;
                return true;
            }
        }
        delete translator;
        return false;
    }
    if (translator->load(country, QStringLiteral(":/translations/docking"))) {
        QCoreApplication::installTranslator(translator);
        loaded = true;
        return true;
    }
    delete translator;
    return false;
}

QString DockPanelManager::tr_compatible(const char *s, const char *c)
{
    return QCoreApplication::translate("Orvane::DockPanelManager", s, c, -1);
}
