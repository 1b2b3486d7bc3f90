#include "docktabbedlayoutpanel.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockcaption_p.h"
#include "docktabscrolling_p.h"

#include "dockautohidelayoutpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "docktitlebar.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow_p.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

OrvTabBatch::OrvTabBatch(QTabBar *bar, bool appending)
    : m_bar(bar)
    , m_ours(qobject_cast<DockAreaTabBar *>(bar))
{
    if (bar == nullptr)
        return;
    m_blocked = bar->blockSignals(true);
    if (m_ours == nullptr)
        return;
    if (!appending)
        m_ours->unfold();
    ++m_ours->m_batch;
}

OrvTabBatch::~OrvTabBatch()
{
    if (m_bar.isNull())
        return;
    if (m_ours != nullptr && --m_ours->m_batch == 0) {
        // Qt lays a shown bar out at once and marks a hidden one to be laid
        // out when next read.
        m_ours->setElideMode(m_ours->elideMode());
    }
    m_bar->blockSignals(m_blocked);
}

DockTabbedLayoutPanelPrivate::DockTabbedLayoutPanelPrivate(DockLayoutEngine *engine, QTabBar *tabBar)
    : DockLayoutPanelPrivate(engine)
    , tabBar(tabBar)
{
}

DockTabbedLayoutPanelPrivate::~DockTabbedLayoutPanelPrivate() = default;

bool DockTabbedLayoutPanelPrivate::isAutoHide() const
{
    const auto *parent = qobject_cast<const DockLayoutPanel *>(parentPanel);
    return parent != nullptr && parent->layoutType() == DockLayoutPanel::AutoHide;
}

void DockTabbedLayoutPanelPrivate::init()
{
    DockLayoutPanelPrivate::init();
    owner->setFocusPolicy(Qt::NoFocus);
    // A group shows its tabs only from two panels on; its own tab bar is made
    // then (see ensureTabBar), since most groups hold a single panel.
    if (tabBar != nullptr)
        setUpTabBar(tabBar);
}

QTabBar *DockTabbedLayoutPanelPrivate::ensureTabBar()
{
    if (tabBar == nullptr)
        setUpTabBar(createTabBar());
    return tabBar;
}

QTabBar *DockTabbedLayoutPanelPrivate::createTabBar()
{
    return new DockAreaTabBar(owner);
}

void DockTabbedLayoutPanelPrivate::configureTabBar()
{
}

void DockTabbedLayoutPanelPrivate::tabBarDestroyed()
{
    // Deleted by someone else than this group: made again once the event
    // loop runs, with the tabs it showed.
    if (engine != nullptr && engine->destroying)
        return;
    QMetaObject::invokeMethod(this, "restoreTabBar", Qt::QueuedConnection);
}

void DockTabbedLayoutPanelPrivate::restoreTabBar()
{
    if (tabBar != nullptr || (engine != nullptr && engine->destroying))
        return;
    if (panels.size() < 2 && !owner->inherits("DockDocumentTabbedLayoutPanel"))
        return;
    ensureTabBar();
    rebuildTabs();
    if (DockPanelManager *m = manager()) {
        m->beginUpdate();
        m->endUpdate();
    }
}

void DockTabbedLayoutPanelPrivate::setUpTabBar(QTabBar *bar)
{
    tabBar = bar;
    tabBar->setParent(owner);
    tabBar->setExpanding(false);
    tabBar->setMovable(true);
    tabBar->setElideMode(Qt::ElideRight);
    tabBar->setTabsClosable(false);
    tabBar->setShape(QTabBar::RoundedSouth);
    tabBar->hide();
    connect(tabBar, &QTabBar::currentChanged, this, &DockTabbedLayoutPanelPrivate::slotSetCurrentTab);
    connect(tabBar, &QTabBar::tabBarClicked, this, &DockTabbedLayoutPanelPrivate::slotSetCurrentTab);
    connect(tabBar, &QTabBar::tabMoved, this, &DockTabbedLayoutPanelPrivate::slotTabMoved);
    connect(tabBar, &QObject::destroyed, this, &DockTabbedLayoutPanelPrivate::tabBarDestroyed);
    configureTabBar();
}

void DockTabbedLayoutPanelPrivate::sizeLimits(QSize &minimum, QSize &maximum) const
{
    DockLayoutPanelPrivate::sizeLimits(minimum, maximum);
    if (empty)
        return;
    int t = 0;
    if (group()->isTabBarShown())
        t = tabBar->sizeHint().height() - owner->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, owner);
    for (const DockPanelBase *child : panels) {
        QSize childMin(0, 0);
        QSize childMax(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        child->orv_d().sizeLimits(childMin, childMax);
        minimum.setWidth(qMax(minimum.width(), childMin.width()));
        minimum.setHeight(qMax(minimum.height(), t + childMin.height()));
        maximum.setWidth(qMin(maximum.width(), childMax.width()));
        maximum.setHeight(qMin(maximum.height(), childMax.height()));
    }
}

void DockTabbedLayoutPanelPrivate::requestRelayout(bool now)
{
    if (now)
        layoutTabs(QRect());
    DockLayoutPanelPrivate::requestRelayout(now);
}

void DockTabbedLayoutPanelPrivate::setPanelGeometry(const QRect &rect)
{
    if (empty) {
        owner->setGeometry(rect);
        return;
    }
    owner->setGeometry(rect);
    if (tabBar != nullptr)
        tabBar->setVisible(group()->isTabBarShown());
    layoutTabBar();
    layoutTabs(rect);
    geometryPending = false;
    if (!panels.isEmpty())
        owner->show();
}

void DockTabbedLayoutPanelPrivate::layoutTabBar()
{
    if (tabBar == nullptr)
        return;
    if (tabBar->isHidden()) {
        tabBar->setGeometry(0, 0, 0, 0);
        return;
    }
    const int f = owner->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, owner);
    const int h = tabBar->sizeHint().height();
    QRect r(QPoint(f, 0), owner->size());
    r.setTop(owner->height() - h);
    tabBar->setGeometry(r);
    tabBar->raise();
}

void DockTabbedLayoutPanelPrivate::layoutTabs(const QRect &rect)
{
    // Every panel is placed by this pass; those that join or stop being
    // current from now on are noted again.
    unsettled.clear();
    tabsSettled = true;
    placePanels(rect, panels);
}

void DockTabbedLayoutPanelPrivate::layoutCurrentChange(const QRect &rect)
{
    // Since the last pass over all panels only the noted ones may show or
    // keep a size: they and the current panel are placed, not the hundreds
    // of documents a group may hold. Without such a pass, or after many
    // changes, all.
    if (!tabsSettled) {
        layoutTabs(rect);
        return;
    }
    QList<DockPanelBase *> which;
    which.reserve(unsettled.size() + 1);
    if (currentPanel != nullptr)
        which.append(currentPanel);
    for (const QPointer<DockPanelBase> &panel : std::as_const(unsettled)) {
        if (!panel.isNull() && panel->parentPanel() == owner && !which.contains(panel.data()))
            which.append(panel.data());
    }
    unsettled.clear();
    placePanels(rect, which);
}

void DockTabbedLayoutPanelPrivate::notePanelUnsettled(DockPanelBase *panel)
{
    if (panel == nullptr || !tabsSettled)
        return;
    // Past a few, the next change places all panels again.
    if (unsettled.size() >= 32) {
        tabsSettled = false;
        unsettled.clear();
        return;
    }
    unsettled.append(panel);
}

int DockTabbedLayoutPanelPrivate::tabIndexOf(const DockWidgetPanel *panel) const
{
    if (tabBar == nullptr || panel == nullptr)
        return -1;
    // The tabs follow the panels (see tabsMatchPanels): the panel's own
    // place is tried first, from the end where panels join.
    const qsizetype at = panels.lastIndexOf(const_cast<DockWidgetPanel *>(panel));
    if (at >= 0 && at < tabBar->count() && tabBar->tabData(int(at)).value<QObject *>() == panel)
        return int(at);
    for (int i = 0; i < tabBar->count(); ++i) {
        if (tabBar->tabData(i).value<QObject *>() == panel)
            return i;
    }
    return -1;
}

void DockTabbedLayoutPanelPrivate::placePanels(const QRect &, const QList<DockPanelBase *> &which)
{
    const QPointer<DockPanelBase> self(owner);
    const QRect r(QPoint(0, 0), owner->size());
    QList<QPointer<DockPanelBase>> others;
    for (DockPanelBase *child : which) {
        if (child != currentPanel)
            others.append(child);
    }
    QPointer<DockWidgetPanel> current = currentPanel;
    if (current != nullptr) {
        const int tabsHeight = tabBar != nullptr ? tabBar->geometry().height() : 0;
        current->setGeometry(r.adjusted(0, 0, 0, -tabsHeight));
        current->show();
    }
    // Hiding the focused panel moves the focus, and the activation handlers
    // that follow may delete panels; so the focus leaves first, while no
    // panel is half hidden.
    QWidget *focus = QApplication::focusWidget();
    for (const QPointer<DockPanelBase> &child : std::as_const(others)) {
        if (focus == nullptr || child.isNull() || (focus != child && !child->isAncestorOf(focus)))
            continue;
        if (current != nullptr && !current->isHidden())
            current->orv_d().focusContent();
        else
            owner->setFocus(Qt::OtherFocusReason);
        if (self.isNull())
            return;
        break;
    }
    for (const QPointer<DockPanelBase> &child : std::as_const(others)) {
        if (self.isNull())
            return;
        if (child.isNull() || child == currentPanel || child->parentPanel() != owner)
            continue;
        child->hide();
        if (!child.isNull())
            child->setGeometry(0, 0, 0, 0);
    }
}

void DockTabbedLayoutPanelPrivate::insertChild(DockPanelBase *child)
{
    panels.append(child);
    notePanelUnsettled(child);
    empty = false;
    // A group that holds panels always shows one of them.
    if (currentPanel == nullptr)
        currentPanel = qobject_cast<DockWidgetPanel *>(child);
    if (!appendTab(child))
        rebuildTabs();
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(child))
        connectTitleBar(widgetPanel, true);
    showOwnCaptions(child);
}

void DockTabbedLayoutPanelPrivate::showOwnCaptions(DockPanelBase *only)
{
    // A floating window whose frame stands for its single group hides the
    // group's captions, and settles them itself whatever joins it; anywhere
    // else each panel shows its own, also one that left such a window.
    const DockWindowBase *window = group()->topDockWindow();
    if (window != nullptr && window->isFloatingWindow())
        return;
    // A panel joining a group that shows its captions changes nothing for
    // the others.
    const QList<DockPanelBase *> which =
        only != nullptr && captionShown ? QList<DockPanelBase *>{ only } : panels;
    captionShown = true;
    for (DockPanelBase *child : which) {
        auto *panel = qobject_cast<DockWidgetPanel *>(child);
        if (panel == nullptr || panel->titleBar() == nullptr || panel->inherits("DockDocumentPanel"))
            continue;
        DockWidgetPanelPrivate &pd = panel->orv_d();
        if (pd.titleWrapper->isHidden()) {
            pd.titleWrapper->show();
            pd.layout->invalidate();
        }
    }
}

bool DockTabbedLayoutPanelPrivate::tabsMatchPanels(qsizetype skip) const
{
    // One tab per panel, in order; skip is a panel the tabs do not show yet
    // (-1 for none).
    const qsizetype shown = panels.size() - (skip >= 0 ? 1 : 0);
    if (tabBar == nullptr || tabBar->count() != shown)
        return false;
    const auto tabOf = [this](qsizetype index) {
        return qobject_cast<DockWidgetPanel *>(tabBar->tabData(int(index)).value<QObject *>());
    };
    // The ends and the neighbours of skip stand for the rest: every change
    // of the list goes through here or through a rebuild.
    if (shown == 0)
        return true;
    const qsizetype last = panels.size() - 1;
    const DockPanelBase *lastPanel = panels.at(skip == last ? last - 1 : last);
    return tabOf(0) == panels.at(skip == 0 ? 1 : 0) && tabOf(shown - 1) == lastPanel;
}

void DockTabbedLayoutPanelPrivate::addTab(int index, DockWidgetPanel *widgetPanel)
{
    index = tabBar->insertTab(index, widgetPanel->icon(), orvLiteralCaption(widgetPanel->caption()));
    tabBar->setTabToolTip(index, widgetPanel->caption());
    tabBar->setTabData(index, QVariant::fromValue<QObject *>(widgetPanel));
}

bool DockTabbedLayoutPanelPrivate::appendTab(DockPanelBase *child)
{
    // One tab more instead of all of them again: a group that takes its
    // panels one by one (a layout load, an editor opening its documents)
    // stays near linear.
    auto *widgetPanel = qobject_cast<DockWidgetPanel *>(child);
    if (widgetPanel == nullptr || (engine != nullptr && engine->destroying) || panels.constLast() != child
        || !tabsMatchPanels(panels.size() - 1))
        return false;
    OrvTabBatch batch(tabBar, true);
    const int previous = tabBar->currentIndex();
    addTab(tabBar->count(), widgetPanel);
    // A panel that becomes current as it joins (addPanel) gets its tab
    // current in the same batch: the bar then lays its tabs out once.
    if (widgetPanel == currentPanel || widgetPanel == joiningCurrent)
        tabBar->setCurrentIndex(tabBar->count() - 1);
    if (auto *ours = qobject_cast<DockAreaTabBar *>(tabBar.data()))
        ours->foldAround(previous, tabBar->count() - 1);
    return true;
}

bool DockTabbedLayoutPanelPrivate::removeTab(DockPanelBase *child, qsizetype from)
{
    if (tabBar == nullptr || (engine != nullptr && engine->destroying) || from < 0 || from >= tabBar->count()
        || tabBar->count() != panels.size() + 1
        || qobject_cast<DockPanelBase *>(tabBar->tabData(int(from)).value<QObject *>()) != child)
        return false;
    OrvTabBatch batch(tabBar);
    tabBar->removeTab(int(from));
    const qsizetype current = currentPanel != nullptr ? panels.indexOf(currentPanel) : -1;
    if (current >= 0)
        tabBar->setCurrentIndex(int(current));
    return true;
}

void DockTabbedLayoutPanelPrivate::refreshTab(DockWidgetPanel *widgetPanel)
{
    // The one tab whose panel changed its caption or icon, not all of them.
    const int index = tabsMatchPanels(-1) ? tabIndexOf(widgetPanel) : -1;
    if (index < 0 || (engine != nullptr && engine->destroying)) {
        rebuildTabs();
        return;
    }
    OrvTabBatch batch(tabBar);
    tabBar->setTabText(index, orvLiteralCaption(widgetPanel->caption()));
    tabBar->setTabIcon(index, widgetPanel->icon());
    tabBar->setTabToolTip(index, widgetPanel->caption());
}

void DockTabbedLayoutPanelPrivate::rebuildTabs()
{
    if (engine != nullptr && engine->destroying)
        return;
    if (tabBar == nullptr) {
        qsizetype tabs = 0;
        for (const DockPanelBase *child : std::as_const(panels))
            tabs += qobject_cast<const DockWidgetPanel *>(child) != nullptr ? 1 : 0;
        if (tabs < 2)
            return;
        ensureTabBar();
    }
    OrvTabBatch batch(tabBar);
    while (tabBar->count() > 0)
        tabBar->removeTab(tabBar->count() - 1);
    for (DockPanelBase *child : std::as_const(panels)) {
        auto *widgetPanel = qobject_cast<DockWidgetPanel *>(child);
        if (widgetPanel == nullptr)
            continue;
        const int index = tabBar->addTab(widgetPanel->icon(), orvLiteralCaption(widgetPanel->caption()));
        tabBar->setTabToolTip(index, widgetPanel->caption());
        tabBar->setTabData(index, QVariant::fromValue<QObject *>(widgetPanel));
        if (widgetPanel == currentPanel)
            tabBar->setCurrentIndex(index);
    }
}

void DockTabbedLayoutPanelPrivate::connectTitleBar(DockWidgetPanel *panel, bool connectIt)
{
    auto *titleBar = qobject_cast<DockTitleBar *>(panel->titleBar());
    if (titleBar == nullptr)
        return;
    if (connectIt) {
        connect(titleBar, SIGNAL(closeClicked()), this, SLOT(slotCloseDockPanel()), Qt::UniqueConnection);
        connect(titleBar, SIGNAL(autoHideClicked()), this, SLOT(slotAutoHideDockPanel()), Qt::UniqueConnection);
        connect(this, SIGNAL(sigVisibilityAutohide(bool)), titleBar, SLOT(setAutoHideButtonVisible(bool)),
                Qt::UniqueConnection);
        connect(this, SIGNAL(sigStateAutohide(bool)), titleBar, SLOT(setAutoHideButtonState(bool)),
                Qt::UniqueConnection);
        connect(this, SIGNAL(sigActivate(bool)), titleBar, SLOT(setTitleActive(bool)), Qt::UniqueConnection);
        refreshButtons();
    } else {
        disconnect(titleBar, SIGNAL(closeClicked()), this, SLOT(slotCloseDockPanel()));
        disconnect(titleBar, SIGNAL(autoHideClicked()), this, SLOT(slotAutoHideDockPanel()));
        disconnect(this, SIGNAL(sigVisibilityAutohide(bool)), titleBar, SLOT(setAutoHideButtonVisible(bool)));
        disconnect(this, SIGNAL(sigStateAutohide(bool)), titleBar, SLOT(setAutoHideButtonState(bool)));
        disconnect(this, SIGNAL(sigActivate(bool)), titleBar, SLOT(setTitleActive(bool)));
    }
}

void DockTabbedLayoutPanelPrivate::refreshButtons()
{
    if (engine != nullptr && engine->destroying)
        return;
    // Inside an update bracket the relayout refreshes once, at its end.
    const DockPanelManager *m = manager();
    if (m != nullptr && m->orv_d().updateCount > 0) {
        buttonsDirty = true;
        return;
    }
    buttonsDirty = false;
    auto *first = panels.isEmpty() ? nullptr : qobject_cast<DockWidgetPanel *>(panels.constFirst());
    if (first != nullptr && first->features().testFlag(DockWidgetPanel::DockPanelHideable) && !first->isFloat())
        Q_EMIT sigVisibilityAutohide(true);
    Q_EMIT sigStateAutohide(isAutoHide());
}

void DockTabbedLayoutPanelPrivate::slotCloseDockPanel()
{
    // The user's command: a panel that is not closable stays.
    DockPanelManager *m = manager();
    if (m != nullptr && currentPanel != nullptr
        && currentPanel->features().testFlag(DockWidgetPanel::DockPanelClosable))
        m->closeDockPanel(currentPanel);
}

void DockTabbedLayoutPanelPrivate::slotAutoHideDockPanel()
{
    DockPanelManager *m = manager();
    if (m == nullptr || currentPanel == nullptr)
        return;
    if (!isAutoHide()) {
        // Pinned, the group slides away with the keyboard; what is told of
        // the focus may delete this group or the manager.
        const QPointer<DockPanelBase> self(owner);
        const QPointer<DockPanelManager> guard(m);
        m->orv_d().passKeyboard(owner);
        if (self.isNull() || guard.isNull() || currentPanel == nullptr)
            return;
        const int side = engine->autoHideSide(owner);
        const bool horizontal = side == 1 || side == 2;
        const int length = horizontal ? owner->width() : owner->height();
        if (horizontal)
            dockSize.setWidth(length);
        else
            dockSize.setHeight(length);
        for (DockPanelBase *child : std::as_const(panels)) {
            if (child->orv_d().isEmpty())
                continue;
            if (horizontal)
                child->orv_d().dockSize.setWidth(length);
            else
                child->orv_d().dockSize.setHeight(length);
        }
        m->setDockPanelAutoHide(currentPanel, true);
    } else {
        m->orv_d().dockBack(owner, true);
    }
}

void DockTabbedLayoutPanelPrivate::slotMenuButtonDockPanel()
{
}

void DockTabbedLayoutPanelPrivate::slotSetCurrentTab(int index)
{
    if (tabBar == nullptr)
        return;
    auto *panel = qobject_cast<DockWidgetPanel *>(tabBar->tabData(index).value<QObject *>());
    if (panel != nullptr)
        group()->setCurrentPanel(panel, true, true);
}

void DockTabbedLayoutPanelPrivate::slotTabMoved(int from, int to)
{
    if (from < 0 || to < 0 || from >= panels.size() || to >= panels.size())
        return;
    panels.move(from, to);
}

DockTabbedLayoutPanel::DockTabbedLayoutPanel(DockLayoutEngine *engine)
    : DockLayoutPanel(*new DockTabbedLayoutPanelPrivate(engine))
{
    setFocusPolicy(Qt::NoFocus);
}

DockTabbedLayoutPanel::DockTabbedLayoutPanel(DockTabbedLayoutPanelPrivate &d)
    : DockLayoutPanel(d)
{
    setFocusPolicy(Qt::NoFocus);
}

DockTabbedLayoutPanel::~DockTabbedLayoutPanel() = default;

DockTabbedLayoutPanelPrivate &DockTabbedLayoutPanel::orv_d()
{
    return static_cast<DockTabbedLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const DockTabbedLayoutPanelPrivate &DockTabbedLayoutPanel::orv_d() const
{
    return static_cast<const DockTabbedLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

void DockTabbedLayoutPanel::addPanel(DockWidgetPanel *panel)
{
    if (panel == nullptr)
        return;
    const QPointer<DockTabbedLayoutPanel> self(this);
    const QPointer<DockWidgetPanel> guard(panel);
    // Its tab is made current with it (see appendTab).
    orv_d().joiningCurrent = panel;
    panel->setParentPanel(this);
    if (!self.isNull())
        orv_d().joiningCurrent = nullptr;
    // A handler run while the panel left its old group may have sent it
    // elsewhere, or deleted it or this group.
    if (self.isNull() || guard.isNull() || panel->parentPanel() != this)
        return;
    if (panel->orv_d().dockSize.isValid())
        orv_d().dockSize = panel->orv_d().dockSize;
    setCurrentPanel(panel, true, true);
}

void DockTabbedLayoutPanel::setCurrentPanel(DockWidgetPanel *panel, bool activate, bool layoutNow)
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    // Laying the tabs out moves the focus, whose handlers may delete or move
    // the panel, or this group.
    const QPointer<DockTabbedLayoutPanel> self(this);
    const QPointer<DockWidgetPanel> guard(panel);
    // A panel that became current on joining still waits to be shown.
    if (panel != d.currentPanel || (layoutNow && panel != nullptr && panel->isHidden())) {
        if (d.currentPanel != panel)
            d.notePanelUnsettled(d.currentPanel);
        d.currentPanel = panel;
        if (layoutNow) {
            d.geometryPending = true;
            d.layoutCurrentChange(rect());
        } else {
            d.requestRelayout(true);
        }
        if (self.isNull() || (panel != nullptr && (guard.isNull() || guard->parentPanel() != this)))
            return;
        panel = d.currentPanel;
        const int index = d.tabIndexOf(panel);
        if (index >= 0 && d.tabBar->currentIndex() != index) {
            // A shown bar takes a new current tab without laying its tabs
            // out; a hidden one lays them out for it unless in a batch.
            if (d.tabBar->isVisible()) {
                const QSignalBlocker blocker(d.tabBar);
                d.tabBar->setCurrentIndex(index);
            } else {
                OrvTabBatch batch(d.tabBar);
                d.tabBar->setCurrentIndex(index);
            }
        }
        DockWindowPrivate::captionsMayHaveChanged(this);
    }
    if (!activate)
        return;
    DockPanelManager *m = dockManager();
    if (d.active && m != nullptr) {
        // The activation handlers may delete or move the panel, or this group.
        m->orv_d().setActivePanel(d.currentPanel, true);
        if (self.isNull() || (panel != nullptr && (guard.isNull() || guard->parentPanel() != this)))
            return;
    }
    if (panel != nullptr && !isHidden()) {
        QWidget *focus = QApplication::focusWidget();
        if (focus == nullptr || (focus != panel && !panel->isAncestorOf(focus)))
            panel->orv_d().focusContent();
    }
}

DockWidgetPanel *DockTabbedLayoutPanel::currentPanel() const
{
    return orv_d().currentPanel;
}

void DockTabbedLayoutPanel::showPanel(DockWidgetPanel *panel, bool activate)
{
    auto *parent = qobject_cast<DockLayoutPanel *>(parentPanel());
    if (parent != nullptr && parent->layoutType() == AutoHide) {
        // Sliding out belongs to the auto-hide container.
        QMetaObject::invokeMethod(parent, "showPanel", Q_ARG(QWidget *, panel != nullptr ? static_cast<QWidget *>(panel) : this),
                                  Q_ARG(bool, activate));
        return;
    }
    setCurrentPanel(panel, activate, true);
    DockWindowBase *window = topDockWindow();
    if (window != nullptr && window->isFloatingWindow()) {
        // A window the user minimised comes back with the panel shown in it.
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    }
}

void DockTabbedLayoutPanel::movePanel(DockPanelBase *panel, int index)
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    index = qMin(index, int(d.panels.size()) - 1);
    const qsizetype from = d.panels.indexOf(panel);
    if (index < 0 || from == -1)
        return;
    d.panels.move(from, index);
    d.rebuildTabs();
}

void DockTabbedLayoutPanel::setCaptionShown(bool shown)
{
    orv_d().captionShown = shown;
}

void DockTabbedLayoutPanel::setEmpty(bool empty)
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    if (d.empty == empty)
        return;
    d.empty = empty;
    if (empty)
        setGeometry(0, 0, 0, 0);
    if (parentPanel() != nullptr)
        parentPanel()->childLayoutChanged();
    parentLayoutChanged();
}

void DockTabbedLayoutPanel::focusCurrentPanel()
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    QWidget *target = d.currentPanel != nullptr ? d.currentPanel->orv_d().focusTarget() : this;
    QWidget *old = QApplication::focusWidget();
    target->setFocus(Qt::OtherFocusReason);
    DockPanelManager *m = dockManager();
    if (m != nullptr) {
        QWidget *now = QApplication::focusWidget();
        QMetaObject::invokeMethod(&m->orv_d(), "focusChanged", Q_ARG(QWidget *, old),
                                  Q_ARG(QWidget *, now != nullptr ? now : target));
    }
}

int DockTabbedLayoutPanel::captionHeight() const
{
    const DockWidgetPanel *panel = orv_d().currentPanel;
    if (panel == nullptr || panel->titleBar() == nullptr)
        return 0;
    return panel->titleBar()->height();
}

QTabBar *DockTabbedLayoutPanel::tabBar() const
{
    auto &d = const_cast<DockTabbedLayoutPanelPrivate &>(orv_d());
    if (d.tabBar == nullptr) {
        d.ensureTabBar();
        d.rebuildTabs();
    }
    // Handed out whole: the caller may read any tab.
    if (auto *ours = qobject_cast<DockAreaTabBar *>(d.tabBar.data()))
        ours->unfold();
    return d.tabBar;
}

bool DockTabbedLayoutPanel::isActive() const
{
    return orv_d().active;
}

bool DockTabbedLayoutPanel::isCaptionShown() const
{
    const DockTabbedLayoutPanelPrivate &d = orv_d();
    return d.captionShown && d.currentPanel != nullptr
        && !d.currentPanel->features().testFlag(DockWidgetPanel::DockPanelNoCaption);
}

bool DockTabbedLayoutPanel::isOverCaptionOrTabs(QRect &rect, const QPoint &pos) const
{
    const DockTabbedLayoutPanelPrivate &d = orv_d();
    if (d.currentPanel != nullptr && d.currentPanel->inherits("DockDocumentPanel"))
        return false;
    QRect strip;
    if (d.currentPanel != nullptr) {
        const int titleHeight = d.currentPanel->titleBar() != nullptr ? d.currentPanel->titleBar()->height() : 0;
        strip = QRect(rect.topLeft(), QPoint(rect.right(), rect.top() + titleHeight + 3));
        rect.setTop(strip.bottom());
    } else if (parentWidget() != nullptr) {
        strip = parentWidget()->geometry();
        strip.setBottom(rect.top());
    }
    if (strip.contains(pos))
        return true;
    if (isTabBarShown()) {
        QRect tabs = rect;
        tabs.setTop(rect.bottom() - d.tabBar->height());
        return tabs.contains(pos);
    }
    return false;
}

bool DockTabbedLayoutPanel::isTabBarShown() const
{
    const DockTabbedLayoutPanelPrivate &d = orv_d();
    if (parentPanel() == nullptr || d.tabBar == nullptr || d.tabBar->count() < 2)
        return false;
    DockWindowBase *window = topDockWindow();
    return window == nullptr || window->isFloatingWindow();
}

DockLayoutPanel::LayoutType DockTabbedLayoutPanel::layoutType() const
{
    return Tabbed;
}

DockLayoutPanel *DockTabbedLayoutPanel::createCopyInstance() const
{
    auto *copy = new DockTabbedLayoutPanel(orv_d().engine);
    copy->setGeometry(geometry());
    copy->orv_d().dockSize = orv_d().dockSize;
    // The children leaving move the focus; what is told of it may delete
    // children, this group, the copy or the whole manager.
    const QPointer<DockTabbedLayoutPanel> guard(copy);
    const QPointer<DockWidgetPanel> current = orv_d().currentPanel;
    const QList<DockPanelBase *> &list = orv_d().panels;
    const QList<QPointer<DockPanelBase>> children(list.cbegin(), list.cend());
    for (const QPointer<DockPanelBase> &child : children) {
        if (guard.isNull())
            return nullptr;
        if (!child.isNull())
            child->setParentPanel(copy);
    }
    if (guard.isNull())
        return nullptr;
    if (!current.isNull() && current->parentPanel() == copy)
        copy->setCurrentPanel(current, false, true);
    return guard.data();
}

bool DockTabbedLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center)
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    const bool edge = area == Orvane::LeftDockPanelArea || area == Orvane::RightDockPanelArea
        || area == Orvane::TopDockPanelArea || area == Orvane::BottomDockPanelArea;
    if (edge && center) {
        for (DockPanelBase *p = parentPanel(); p != nullptr; p = p->parentPanel()) {
            if (p->inherits("DockDocumentLayoutPanel"))
                return true;
        }
    }
    return DockPanelBasePrivate::treePanels(dragPanel, "DockDocumentPanel").isEmpty();
}

void DockTabbedLayoutPanel::updatePanelProperties(DockWidgetPanel *widgetPanel)
{
    DockLayoutPanel::updatePanelProperties(widgetPanel);
    orv_d().refreshTab(widgetPanel);
    DockWindowPrivate::captionsMayHaveChanged(this);
}

void DockTabbedLayoutPanel::childLayoutChanged()
{
    DockLayoutPanel::childLayoutChanged();
    orv_d().refreshButtons();
}

void DockTabbedLayoutPanel::parentLayoutChanged()
{
    DockLayoutPanel::parentLayoutChanged();
    DockTabbedLayoutPanelPrivate &d = orv_d();
    if (d.currentPanel != nullptr && d.currentPanel->titleBar() != nullptr
        && !d.currentPanel->features().testFlag(DockWidgetPanel::DockPanelNoCaption))
        d.currentPanel->orv_d().titleWrapper->show();
    d.showOwnCaptions();
    d.refreshButtons();
}

void DockTabbedLayoutPanel::focusChanged(QWidget *, QWidget *newWidget)
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    DockPanelManager *m = dockManager();
    if (d.empty || m == nullptr)
        return;
    bool inside = newWidget != nullptr
        && (newWidget == this || isAncestorOf(newWidget)
            || (newWidget->parentWidget() != nullptr && isAncestorOf(newWidget->parentWidget())));
    if (!inside) {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup != nullptr && popup->parentWidget() != nullptr
            && (popup->parentWidget() == this || isAncestorOf(popup->parentWidget())))
            inside = true;
    }
    // The activation handlers may delete this group's last panel, and the
    // relayout that follows the group itself.
    const QPointer<DockTabbedLayoutPanel> self(this);
    if (inside != d.active) {
        d.active = inside;
        m->orv_d().setActivePanel(d.currentPanel, d.active);
        if (!self.isNull())
            Q_EMIT d.sigActivate(d.active);
        return;
    }
    if (!d.active || m->activeDockPanel() == d.currentPanel) {
        Q_EMIT d.sigActivate(d.active);
        return;
    }
    m->orv_d().setActivePanel(d.currentPanel, true);
    if (!self.isNull())
        Q_EMIT d.sigActivate(d.active);
}

void DockTabbedLayoutPanel::focusInEvent(QFocusEvent *event)
{
    focusChanged(QApplication::focusWidget(), QApplication::focusWidget());
    DockLayoutPanel::focusInEvent(event);
}

void DockTabbedLayoutPanel::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason)
        focusChanged(QApplication::focusWidget(), QApplication::focusWidget());
    DockLayoutPanel::focusOutEvent(event);
}

void DockTabbedLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    orv_d().insertChild(panel);
    if (auto *side = qobject_cast<DockAutoHideLayoutPanel *>(parentPanel()))
        side->orv_d().groupPanelsChanged();
}

void DockTabbedLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    DockTabbedLayoutPanelPrivate &d = orv_d();
    const qsizetype from = d.panels.indexOf(panel);
    if (from < 0)
        return;
    d.panels.removeAt(from);
    if (d.engine != nullptr && d.engine->destroying) {
        if (panel == d.currentPanel)
            d.currentPanel = nullptr;
        return;
    }
    // The group's own state is settled first; the signals that follow run
    // handlers that may delete the panel, other panels or this group.
    if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
        d.connectTitleBar(widgetPanel, false);
    const bool wasCurrent = panel == d.currentPanel;
    DockWidgetPanel *next = nullptr;
    if (wasCurrent) {
        next = d.panels.isEmpty() ? nullptr : qobject_cast<DockWidgetPanel *>(d.panels.constLast());
        d.currentPanel = nullptr;
    }
    if (!d.removeTab(panel, from))
        d.rebuildTabs();
    const bool lastGone = d.panels.isEmpty();
    const bool wasActive = lastGone && d.active;
    bool becameEmpty = false;
    if (lastGone) {
        d.active = false;
        if (!d.empty) {
            d.empty = true;
            becameEmpty = true;
            setGeometry(0, 0, 0, 0);
        }
    }
    const QPointer<DockTabbedLayoutPanel> self(this);
    const QPointer<DockPanelBase> left(panel);
    const QPointer<DockPanelManager> m(dockManager());
    if (wasActive && !m.isNull()) {
        // No panel of this group comes to the front in its place.
        if (!left.isNull())
            m->orv_d().passKeyboard(left.data());
        if (!m.isNull() && !left.isNull())
            m->orv_d().setActivePanel(qobject_cast<DockWidgetPanel *>(left.data()), false);
        if (self.isNull())
            return;
    }
    if (becameEmpty) {
        if (parentPanel() != nullptr)
            parentPanel()->childLayoutChanged();
        if (self.isNull())
            return;
        parentLayoutChanged();
        if (self.isNull())
            return;
    } else if (auto *side = qobject_cast<DockAutoHideLayoutPanel *>(parentPanel())) {
        // The strip shows a tab per panel, not per group.
        side->orv_d().groupPanelsChanged();
    }
    if (next != nullptr && d.currentPanel == nullptr && d.panels.contains(next))
        setCurrentPanel(next, true, true);
}

// --- Tab bar ---

DockAreaTabBar::DockAreaTabBar(QWidget *parent)
    : QTabBar(parent)
    , m_labels(std::make_unique<OrvTabLabels>())
{
    connect(this, &QTabBar::tabMoved, this, [this](int from, int to) {
        if (from >= 0 && to >= 0 && from < m_folded.size() && to < m_folded.size())
            m_folded.move(from, to);
    });
}

void DockAreaTabBar::foldAround(int previous, int added)
{
    // A few tabs cost little; a shown bar lays out as it is told.
    constexpr int FoldFrom = 16;
    if (isVisible() || count() < FoldFrom)
        return;
    if (m_folded.size() != count()) {
        unfold();
        m_folded = QList<bool>(count(), false);
        // From the end: Qt looks for the first and last visible tab again
        // only when the one folded is either.
        for (int i = count() - 1; i >= 0; --i)
            foldTab(i);
        return;
    }
    foldTab(previous);
    foldTab(added);
}

void DockAreaTabBar::foldTab(int index)
{
    if (index < 0 || index >= count() || index >= m_folded.size() || index == currentIndex() || m_folded.at(index)
        || !isTabVisible(index))
        return;
    setTabVisible(index, false);
    m_folded[index] = true;
}

void DockAreaTabBar::unfold()
{
    if (m_folded.isEmpty())
        return;
    const QList<bool> folded = std::exchange(m_folded, QList<bool>());
    const int n = int(qMin<qsizetype>(folded.size(), count()));
    for (int i = 0; i < n; ++i) {
        if (folded.at(i))
            setTabVisible(i, true);
    }
}

bool DockAreaTabBar::event(QEvent *event)
{
    // Whatever the bar is asked to do (show, paint, resize, polish) sees
    // every tab.
    if (m_batch == 0)
        unfold();
    return QTabBar::event(event);
}

QSize DockAreaTabBar::sizeHint() const
{
    const_cast<DockAreaTabBar *>(this)->unfold();
    return QTabBar::sizeHint();
}

QSize DockAreaTabBar::minimumSizeHint() const
{
    const_cast<DockAreaTabBar *>(this)->unfold();
    return QTabBar::minimumSizeHint();
}

void DockAreaTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    if (!m_folded.isEmpty() && index >= 0 && index <= m_folded.size())
        m_folded.insert(index, false);
}

DockAreaTabBar::~DockAreaTabBar() = default;

void DockAreaTabBar::mousePressEvent(QMouseEvent *event)
{
    // Clicking a tab changes the group, whose handlers may delete it later.
    const QPointer<DockAreaTabBar> self(this);
    QTabBar::mousePressEvent(event);
    if (self.isNull())
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->position().toPoint();
        grabMouse();
    }
}

void DockAreaTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    m_pressPos = QPoint(-100, -100);
}

void DockAreaTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressPos == QPoint(-100, -100))
        return;
    const int distance = QApplication::startDragDistance();
    if (rect().adjusted(-distance, -distance, distance, distance).contains(event->position().toPoint())) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    const QPoint press = m_pressPos;
    m_pressPos = QPoint(-100, -100);
    auto *panel = qobject_cast<DockWidgetPanel *>(tabData(currentIndex()).value<QObject *>());
    DockPanelManager *manager = panel != nullptr ? panel->dockManager() : nullptr;
    DockWidgetDragDrop *dragDrop = manager != nullptr ? manager->orv_d().dragDrop : nullptr;
    if (panel != nullptr && panel->features().testFlag(DockWidgetPanel::DockPanelFloatable) && dragDrop != nullptr
        && !dragDrop->isActive()) {
        // The panel's own mouse handling takes the drag from here.
        panel->orv_d().pressPoint = panel->mapFromGlobal(mapToGlobal(press));
        dragDrop->prepareDrag(panel);
        panel->grabMouse();
    }
    event->accept();
}

void DockAreaTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
}

QSize DockAreaTabBar::tabSizeHint(int index) const
{
    if (m_batch > 0)
        return QSize(0, 0);
    if (index < 0 || index >= count())
        return QTabBar::tabSizeHint(index);
    ++m_measured;
    // What the style is told of the tab: its text (elided while the minimum
    // is measured), icon, buttons, state and neighbours.
    const int current = currentIndex();
    const int last = count() - 1;
    const int position = last == 0 ? 0 : index == 0 ? 1 : index == last ? 2 : 3;
    const int selected = index == current ? 1 : index == current + 1 ? 2 : index == current - 1 ? 3 : 0;
    const QWidget *left = tabButton(index, LeftSide);
    const QWidget *right = tabButton(index, RightSide);
    SizeKey key;
    key.text = tabText(index);
    key.icon = tabIcon(index).cacheKey();
    key.shape = int(shape());
    key.state = position | selected << 2 | int(isTabEnabled(index)) << 4 | int(isTabVisible(index)) << 5
        | int(documentMode()) << 6;
    // Without an icon its size plays no part (and costs a style call).
    key.iconSize = key.icon != 0 ? iconSize() : QSize();
    key.left = left != nullptr ? left->size() : QSize();
    key.right = right != nullptr ? right->size() : QSize();
    const auto found = m_sizes.constFind(key);
    if (found != m_sizes.cend())
        return found.value();
    const QSize size = QTabBar::tabSizeHint(index);
    // Bounded: a bar whose tabs keep new texts measures afresh.
    if (m_sizes.size() > 4096)
        m_sizes.clear();
    m_sizes.insert(key, size);
    return size;
}

QSize DockAreaTabBar::minimumTabSizeHint(int index) const
{
    if (m_batch > 0)
        return QSize(0, 0);
    const QSize least = leastTabSize(index);
    m_labels->record(index, least);
    return m_wholeTabs ? tabSizeHint(index) : least;
}

QSize DockAreaTabBar::leastTabSize(int index) const
{
    if (elideMode() != Qt::ElideRight || index < 0 || index >= count())
        return QTabBar::minimumTabSizeHint(index);
    return m_labels->minimumSize(this, index, tabSizeHint(index));
}

void DockAreaTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    if (m_batch > 0)
        return;
    orvFollowTabScrolling(this, m_wholeTabs, m_checkingWhole, *m_labels, [this](int i) {
        QSize least;
        return m_labels->recorded(i, least) ? least : leastTabSize(i);
    });
    m_labels->endPass();
}

void DockAreaTabBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    if (index >= 0 && index < m_folded.size())
        m_folded.removeAt(index);
    // Our own text-size cache goes with Qt's.
    if (!orvTabCachesDue(m_removedSinceFlush))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_sizes.clear();
            setElideMode(elideMode());
        },
        Qt::QueuedConnection);
}

void DockAreaTabBar::changeEvent(QEvent *event)
{
    // What a size depends on beyond the key.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_sizes.clear();
        m_labels->clearWidths();
    }
    QTabBar::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && m_batch == 0) {
        // Qt mirrors the tabs as it reads them, but places the tabs' buttons
        // and its scroll arrows only when it lays the bar out; a resize
        // does, a change of direction does not.
        QResizeEvent same(size(), size());
        QTabBar::resizeEvent(&same);
    }
}
