/*
 * Runs a strip of tabs along one edge of the docking area and decides when a hidden tab group
 * slides out. rebuildBar turns the child groups into tabs whose data points to the panel. A click
 * reaches activeWindow, a resting pointer goes through hoverOver to timerEvent, and both end in
 * showPanel, which hands the group to the slide-out window. The two sides share currentIndex, the
 * tab taken to be slid out, so that a second click on it closes the window. Moving the keyboard or
 * showing a panel may delete objects, hence the QPointer checks after such calls.
 */
#include "dockautohidelayoutpanel.h"
#include "dockautohidelayoutpanel_p.h"
#include "dockcaption_p.h"
#include "docktabscrolling_p.h"

#include "dockautohidewindow.h"
#include "dockautohidewindow_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel.h"

#include <QtCore/QTimerEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

namespace {
// Milliseconds the pointer has to rest on a tab, counted from its last move there.
constexpr int hoverDelay = 250;
}

// --- Private part ---

DockAutoHideLayoutPanelPrivate::DockAutoHideLayoutPanelPrivate(DockLayoutEngine *engine)
    : DockLayoutPanelPrivate(engine)
{
}

DockAutoHideLayoutPanelPrivate::~DockAutoHideLayoutPanelPrivate() = default;

// The flag makes no difference here: the panel only repaints. Its place on the edge comes from
// layoutSideBar.
void DockAutoHideLayoutPanelPrivate::requestRelayout(bool)
{
    owner->update();
}

void DockAutoHideLayoutPanelPrivate::init()
{
    DockLayoutPanelPrivate::init();
    side = 1;
}

// Drops the tabs and makes them again from the child groups, in group order, so an order the user
// dragged the tabs into lasts only until the next rebuild.
void DockAutoHideLayoutPanelPrivate::rebuildBar()
{
    if (sideBar == nullptr || (engine != nullptr && engine->destroying))
        return;
    // The shape names the side opposite to the edge: a strip on the left (1) has east tabs, one at
    // the top (3) south tabs.
    QTabBar::Shape shape = QTabBar::RoundedWest;
    if (side == 1)
        shape = QTabBar::RoundedEast;
    else if (side == 3)
        shape = QTabBar::RoundedSouth;
    else if (side == 4)
        shape = QTabBar::RoundedNorth;
    // Clearing and refilling changes the bar's current tab several times; blocked, none of these
    // passing states reaches a listener.
    const QSignalBlocker blocker(sideBar);
    sideBar->setShape(shape);
    sideBar->setExpanding(false);
    sideBar->setMovable(true);
    sideBar->setElideMode(Qt::ElideRight);
    while (sideBar->count() > 0)
        sideBar->removeTab(sideBar->count() - 1);
    for (DockPanelBase *child : std::as_const(panels)) {
        auto *group = qobject_cast<DockLayoutPanel *>(child);
        if (group == nullptr || group->isEmpty())
            continue;
        for (DockPanelBase *p : group->panels()) {
            auto *panel = qobject_cast<DockWidgetPanel *>(p);
            if (panel == nullptr)
                continue;
            const int index = sideBar->addTab(panel->icon(), orvLiteralCaption(panel->caption()));
            // The panel travels with its tab, also when the user moves the tab. Lookups elsewhere
            // go through this data, as a tab's index says nothing lasting about its panel.
            sideBar->setTabData(index, QVariant::fromValue<QObject *>(panel));
        }
    }
    // Restores the selection by position only. Where panels have come or gone, groupPanelsChanged
    // looks the tab up by its panel instead.
    if (currentIndex != -1 && currentIndex < sideBar->count())
        sideBar->setCurrentIndex(currentIndex);
}

// Rebuilds first, since the search below reads the new tab data. If the shown panel had tab 2 and
// a panel of an earlier group left, it is found again at 1. With nothing slid out, currentIndex
// ends at -1.
void DockAutoHideLayoutPanelPrivate::groupPanelsChanged()
{
    rebuildBar();
    currentIndex = -1;
    auto *shown = slideWindow != nullptr ? qobject_cast<DockTabbedLayoutPanel *>(slideWindow->group()) : nullptr;
    if (shown == nullptr || sideBar == nullptr)
        return;
    for (int i = 0; i < sideBar->count(); ++i) {
        if (sideBar->tabData(i).value<QObject *>() == shown->currentPanel()) {
            currentIndex = i;
            const QSignalBlocker blocker(sideBar);
            sideBar->setCurrentIndex(i);
            break;
        }
    }
}

void DockAutoHideLayoutPanelPrivate::makeSideBar()
{
    sideBar = new TabWidgetAutoHideBar(autoHidePanel());
    sideBar->setAttribute(Qt::WA_MouseTracking);
    sideBar->setDrawBase(false);
    // Clicked rather than currentChanged: a click on the tab that is already current has to arrive
    // too, or it could not slide the group back.
    connect(sideBar, &QTabBar::tabBarClicked, this, &DockAutoHideLayoutPanelPrivate::activeWindow);
    connect(sideBar, &QObject::destroyed, this, &DockAutoHideLayoutPanelPrivate::sideBarDestroyed);
}

void DockAutoHideLayoutPanelPrivate::sideBarDestroyed()
{
    if (engine != nullptr && engine->destroying)
        return;
    // Queued, because the old strip is still inside its destructor when this runs. The call is
    // dropped if this object is gone by then. The slot is found by its name at run time, so
    // renaming it means changing the string too.
    QMetaObject::invokeMethod(this, "restoreSideBar", Qt::QueuedConnection);
}

void DockAutoHideLayoutPanelPrivate::restoreSideBar()
{
    // Tested again, since the engine may have begun its destruction, or a strip may have been
    // made, between the queuing and this call.
    if (sideBar != nullptr || (engine != nullptr && engine->destroying))
        return;
    makeSideBar();
    rebuildBar();
    if (DockPanelManager *m = manager()) {
        m->beginUpdate();
        m->endUpdate();
    }
    // A child widget made after its parent was shown stays hidden until it is shown itself.
    if (!owner->isHidden())
        sideBar->show();
}

// Acts as a switch: a click on the tab slid out slides it back, and a click on another tab
// replaces it. A click beside the tabs gives -1, which finds no panel and so only closes what is
// out.
void DockAutoHideLayoutPanelPrivate::activeWindow(int index)
{
    // The window can give its group back by itself, as when its close timer runs out, without
    // touching currentIndex. Say tab 2 was put back that way: without this reset the next click on
    // tab 2 would count as closing and show nothing.
    if (slideWindow != nullptr && slideWindow->group() == nullptr)
        currentIndex = -1;
    if (index == currentIndex) {
        if (slideWindow != nullptr)
            slideWindow->hideGroup(true);
        currentIndex = -1;
        return;
    }
    // The previous group goes back at once, so that its way out does not overlap the new group's
    // way in.
    if (slideWindow != nullptr)
        slideWindow->hideGroup(false);
    auto *panel = sideBar != nullptr ? qobject_cast<DockWidgetPanel *>(sideBar->tabData(index).value<QObject *>())
                                     : nullptr;
    if (panel != nullptr) {
        // Showing with activation moves the keyboard, and code told of that may delete the owner;
        // currentIndex must not be written after that.
        const QPointer<DockPanelBase> self(owner);
        autoHidePanel()->showPanel(panel, true);
        if (self.isNull())
            return;
    }
    currentIndex = index;
}

// Called for pointer moves over the strip, and each call starts the wait afresh: moves at 0 ms and
// 200 ms lead to a slide-out at 450 ms, not 250 ms. Null, or a panel without the hover feature,
// just stops the wait.
void DockAutoHideLayoutPanelPrivate::hoverOver(DockWidgetPanel *panel)
{
    hoverPanel = panel;
    hoverTimer.stop();
    if (panel != nullptr && panel->features().testFlag(DockWidgetPanel::DockPanelHoverShow))
        hoverTimer.start(hoverDelay, this);
}

void DockAutoHideLayoutPanelPrivate::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != hoverTimer.timerId()) {
        DockLayoutPanelPrivate::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until stopped, so it is stopped here to fire once per rest.
    hoverTimer.stop();
    const QPointer<DockWidgetPanel> panel = hoverPanel;
    hoverPanel = nullptr;
    // During the wait the panel may have been deleted, or docked elsewhere. It still has to sit in
    // a group that is a direct child of this owner.
    if (panel.isNull() || panel->parentPanel() == nullptr || panel->parentPanel()->parentPanel() != owner)
        return;
    // Slid out by the pointer alone, the panel leaves the keyboard where the
    // user types, and slides back once the pointer leaves it; a click into
    // it gives it the focus and keeps it out.
    const QPointer<DockPanelBase> self(owner);
    autoHidePanel()->showPanel(panel, false);
    // Anything may have changed while the panel was shown, so the owner, the panel, the window and
    // its group are checked again before use.
    if (self.isNull() || panel.isNull() || slideWindow == nullptr || slideWindow->group() != panel->parentPanel())
        return;
    QWidget *focus = QApplication::focusWidget();
    DockLayoutPanel *group = slideWindow->group();
    // The focus did not move, so focusChanged is not called for this slide-out; the close timer
    // has to be started here, or the group would stay out.
    if (focus == nullptr || (focus != group && !group->isAncestorOf(focus)))
        slideWindow->setCloseTimerActive(true);
}

// --- Panel ---

DockAutoHideLayoutPanel::DockAutoHideLayoutPanel(DockLayoutEngine *engine)
    : DockLayoutPanel(*new DockAutoHideLayoutPanelPrivate(engine))
{
    setFocusPolicy(Qt::NoFocus);
    // Made here rather than in init: the strip needs the finished panel.
    orv_d().makeSideBar();
}

// Takes the slide-out window down in a fixed order. The pointers between panel and window are cut
// first, so the window's destructor does not call back into this panel, and release(false) does
// not hand the group to a panel being destroyed. release also leaves the window without a parent
// widget, so it has to be deleted by hand.
DockAutoHideLayoutPanel::~DockAutoHideLayoutPanel()
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    d.hoverTimer.stop();
    if (DockAutoHideWindow *window = d.slideWindow) {
        d.slideWindow = nullptr;
        window->orv_d().owner = nullptr;
        window->orv_d().release(false);
        delete window;
    }
    if (d.engine != nullptr) {
        // The other edges walk these slots in showPanel and layoutSideBar; a slot left pointing
        // here would dangle.
        for (DockAutoHideLayoutPanel *&slot : d.engine->autoHidePanels) {
            if (slot == this)
                slot = nullptr;
        }
    }
}

// The cast holds because the constructor hands the base a DockAutoHideLayoutPanelPrivate.
DockAutoHideLayoutPanelPrivate &DockAutoHideLayoutPanel::orv_d()
{
    return static_cast<DockAutoHideLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const DockAutoHideLayoutPanelPrivate &DockAutoHideLayoutPanel::orv_d() const
{
    return static_cast<const DockAutoHideLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

int DockAutoHideLayoutPanel::side() const
{
    return orv_d().side;
}

void DockAutoHideLayoutPanel::setSide(int side)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    // Values outside 1 to 4 fall back to the left edge, so 0 and 5 both give 1. The strip moves at
    // the next layoutSideBar, and a window already slid out keeps the side it read in setGroup.
    d.side = side >= 1 && side <= 4 ? side : 1;
    d.rebuildBar();
}

DockAutoHideWindow *DockAutoHideLayoutPanel::slideWindow()
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    if (d.slideWindow == nullptr)
        d.slideWindow = new DockAutoHideWindow(this);
    return d.slideWindow;
}

// Only stores the pointer; a window held before is not deleted. The window's destructor passes
// null here, after which slideWindow makes a new one on demand.
void DockAutoHideLayoutPanel::setSlideWindow(DockAutoHideWindow *window)
{
    orv_d().slideWindow = window;
}

void DockAutoHideLayoutPanel::showPanel(QWidget *widget, bool activate)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    auto *panel = qobject_cast<DockWidgetPanel *>(widget);
    if (panel == nullptr) {
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(widget))
            panel = group->currentPanel();
    }
    auto *group = panel != nullptr ? qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel()) : nullptr;
    // Only a panel in a tabbed group that is a direct child of this strip can slide out; for
    // others the call does nothing.
    if (group == nullptr || group->parentPanel() != this)
        return;
    DockAutoHideWindow *window = slideWindow();
    // Already out with this panel in front: sliding again would only flicker, so at most the
    // keyboard is moved.
    if (window->group() == group && group->currentPanel() == panel) {
        if (activate)
            group->setCurrentPanel(panel, true, false);
        return;
    }
    if (d.engine != nullptr) {
        // Closes the windows of the engine's edges, this one included, so that two groups are not
        // out together. Not animated, as the groups must be back before the new one is taken.
        for (DockAutoHideLayoutPanel *other : d.engine->autoHidePanels) {
            if (other != nullptr)
                other->closeSlideWindow(false);
        }
    }
    // Taking the group reparents and shows it, which may delete it or move the panel to another
    // group; both are tested before the panel is made current.
    const QPointer<DockTabbedLayoutPanel> guard(group);
    window->setGroup(group);
    if (!guard.isNull() && panel->parentPanel() == group)
        group->setCurrentPanel(panel, activate, true);
    // Noted here and not only in activeWindow, so that a panel slid out by hovering or by a direct
    // call also goes back on a click on its tab.
    for (int i = 0; d.sideBar != nullptr && i < d.sideBar->count(); ++i) {
        if (d.sideBar->tabData(i).value<QObject *>() == panel) {
            d.currentIndex = i;
            break;
        }
    }
}

void DockAutoHideLayoutPanel::closeSlideWindow(bool animate)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    if (d.slideWindow == nullptr)
        return;
    const DockPanelManager *m = dockManager();
    d.slideWindow->hideGroup(animate && m != nullptr && m->options().isAutoHideAnimationEnabled());
    d.currentIndex = -1;
}

int DockAutoHideLayoutPanel::barThickness() const
{
    const DockAutoHideLayoutPanelPrivate &d = orv_d();
    // Without a strip the thickness is 0, so the edge takes no room until restoreSideBar has made
    // a new one.
    const QSize hint = d.sideBar != nullptr ? d.sideBar->sizeHint() : QSize(0, 0);
    if (d.side == 1 || d.side == 2)
        return hint.width();
    if (d.side == 3 || d.side == 4)
        return hint.height();
    return 0;
}

QTabBar *DockAutoHideLayoutPanel::sideBar() const
{
    return orv_d().sideBar;
}

// Cuts the strip off area and writes the rest back to it as well as returning it, so edges can be
// laid out one after another on the same rectangle. With no panels to show, the strip hides and
// area stays as it was.
QRect DockAutoHideLayoutPanel::layoutSideBar(QRect &area)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    QRect result = area;
    if (isEmpty()) {
        hide();
        return result;
    }
    if (parentWidget() == nullptr && d.engine != nullptr && d.engine->hostWidget() != nullptr)
        setParent(d.engine->hostWidget());
    d.area = area;
    const int t = barThickness();
    QRect strip = area;
    switch (d.side) {
    case 1:
        strip.setWidth(t);
        result.setLeft(result.left() + t);
        break;
    case 2:
        // A QRect's right edge is inclusive, hence the + 1. In an area from 0 to 799 with t = 24
        // the strip runs from 776 to 799 and the rest ends at 775.
        strip.setLeft(strip.right() - t + 1);
        result.setRight(result.right() - t);
        break;
    case 3:
        strip.setHeight(t);
        result.setTop(result.top() + t);
        break;
    default:
        strip.setTop(strip.bottom() - t + 1);
        result.setBottom(result.bottom() - t);
        break;
    }
    // In the panel's own coordinates, since the tab bar is its child.
    QRect bar(QPoint(0, 0), strip.size());
    const DockPanelManager *m = dockManager();
    const int margin = m != nullptr ? m->margin() : 0;
    if (d.side == 1 || d.side == 2) {
        // Tabs at the left and right start below the top strip: with a top strip of 24 and a
        // margin of 4 the bar begins at 28. Only the bar shrinks, the panel keeps the whole strip.
        DockAutoHideLayoutPanel *top = d.engine != nullptr ? d.engine->autoHidePanels[2] : nullptr;
        if (top != nullptr && !top->isEmpty())
            bar.setTop(bar.top() + top->barThickness());
        bar.setTop(bar.top() + margin);
    } else {
        bar.setLeft(bar.left() + margin);
    }
    if (d.sideBar != nullptr)
        d.sideBar->setGeometry(bar);
    d.setPanelGeometry(strip);
    show();
    raise();
    area = result;
    return result;
}

void DockAutoHideLayoutPanel::replaceSlideWindow()
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    // A hidden window needs no update, as setGroup computes its geometry afresh.
    if (d.slideWindow != nullptr && d.slideWindow->isVisible())
        d.slideWindow->refreshGeometry();
}

DockLayoutPanel::LayoutType DockAutoHideLayoutPanel::layoutType() const
{
    return AutoHide;
}

DockLayoutPanel *DockAutoHideLayoutPanel::createCopyInstance() const
{
    return nullptr;
}

bool DockAutoHideLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center)
{
    return DockLayoutPanel::canDock(area, dragPanel, center);
}

void DockAutoHideLayoutPanel::updatePanelProperties(DockWidgetPanel *widgetPanel)
{
    DockLayoutPanel::updatePanelProperties(widgetPanel);
    orv_d().rebuildBar();
}

void DockAutoHideLayoutPanel::childLayoutChanged()
{
    // Closed before the base class runs, so the group is back among the hidden children by then,
    // and currentIndex is -1 when the tabs are rebuilt.
    closeSlideWindow(false);
    DockLayoutPanel::childLayoutChanged();
    orv_d().rebuildBar();
}

void DockAutoHideLayoutPanel::focusChanged(QWidget *, QWidget *newWidget)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    if (d.slideWindow == nullptr || d.slideWindow->group() == nullptr)
        return;
    DockLayoutPanel *group = d.slideWindow->group();
    const bool inactive = newWidget == nullptr || (newWidget != group && !group->isAncestorOf(newWidget));
    // While the window is moving, focus elsewhere does not start the countdown; focus inside the
    // group still stops it.
    if (inactive && d.slideWindow->isAnimating())
        return;
    d.slideWindow->setCloseTimerActive(inactive);
}

void DockAutoHideLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    d.panels.append(panel);
    auto *group = qobject_cast<DockLayoutPanel *>(panel);
    if (group != nullptr && group->layoutType() == Tabbed) {
        // The group hides in the strip: the keyboard it has goes on, and
        // what is told of that may delete the group or this strip.
        const QPointer<DockPanelBase> self(this);
        const QPointer<DockLayoutPanel> guard(group);
        if (DockPanelManager *m = dockManager())
            m->orv_d().passKeyboard(group);
        if (self.isNull())
            return;
        if (!guard.isNull())
            group->hide();
    }
    d.rebuildBar();
}

void DockAutoHideLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    DockAutoHideLayoutPanelPrivate &d = orv_d();
    // A panel that is not a child changes nothing, so a second call for the same panel does no
    // harm.
    if (!d.panels.removeOne(panel))
        return;
    // A group leaving (or going) while it is slid out leaves the window empty.
    if (d.slideWindow != nullptr && d.slideWindow->group() == panel) {
        // With false the group is not pulled back under this panel, which it is just leaving.
        d.slideWindow->orv_d().release(false);
        d.currentIndex = -1;
    }
    d.rebuildBar();
}

// --- Strip ---

TabWidgetAutoHideBar::TabWidgetAutoHideBar(DockAutoHideLayoutPanel *panel)
    : QTabBar(panel)
    , m_panel(panel)
    , m_labels(std::make_unique<OrvTabLabels>())
{
}

// Defined here because the header only declares OrvTabLabels, and deleting it through the
// unique_ptr needs the full type.
TabWidgetAutoHideBar::~TabWidgetAutoHideBar() = default;

QSize TabWidgetAutoHideBar::minimumTabSizeHint(int index) const
{
    const QSize least = leastTabSize(index);
    // Noted also when whole tabs are returned, so that tabLayoutChange can use the least size
    // without measuring the label again.
    m_labels->record(index, least);
    return m_wholeTabs ? tabSizeHint(index) : least;
}

QSize TabWidgetAutoHideBar::leastTabSize(int index) const
{
    // Labels are compared only for right elision and a valid index; otherwise QTabBar's own
    // minimum holds.
    if (elideMode() != Qt::ElideRight || index < 0 || index >= count())
        return QTabBar::minimumTabSizeHint(index);
    return m_labels->minimumSize(this, index, tabSizeHint(index));
}

void TabWidgetAutoHideBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // Uses the sizes noted during this layout and measures only tabs that were not asked for. They
    // have to be read before endPass.
    orvFollowTabScrolling(this, m_wholeTabs, m_checkingWhole, *m_labels, [this](int i) {
        QSize least;
        return m_labels->recorded(i, least) ? least : leastTabSize(i);
    });
    m_labels->endPass();
}

void TabWidgetAutoHideBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    if (!orvTabCachesDue(m_removedSinceFlush))
        return;
    // Setting the same elide mode makes QTabBar lay its tabs out again. Queued, it waits until a
    // run of removals, like the one in rebuildBar, is over.
    QMetaObject::invokeMethod(
        this, [this] { setElideMode(elideMode()); }, Qt::QueuedConnection);
}

void TabWidgetAutoHideBar::changeEvent(QEvent *event)
{
    QTabBar::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Laid out again, as for a resize: Qt places the scroll arrows only
        // then (see DockAreaTabBar::changeEvent).
        QResizeEvent same(size(), size());
        QTabBar::resizeEvent(&same);
    }
}

void TabWidgetAutoHideBar::mouseMoveEvent(QMouseEvent *event)
{
    // Cleared first, so that an accepted event afterwards can only be the base handler's doing.
    // Such a move with the left button held does not count as hovering.
    event->ignore();
    QTabBar::mouseMoveEvent(event);
    if (event->isAccepted() && (event->buttons() & Qt::LeftButton))
        return;
    const int index = tabAt(event->position().toPoint());
    auto *panel = index != -1 ? qobject_cast<DockWidgetPanel *>(tabData(index).value<QObject *>()) : nullptr;
    m_panel->orv_d().hoverOver(panel);
}

void TabWidgetAutoHideBar::leaveEvent(QEvent *event)
{
    QTabBar::leaveEvent(event);
    // Ends a pending wait; otherwise the panel would slide out after the pointer has left.
    m_panel->orv_d().hoverPanel = nullptr;
    m_panel->orv_d().hoverTimer.stop();
}
