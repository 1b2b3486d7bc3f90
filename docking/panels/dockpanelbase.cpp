/*
 * Implements the common node of the docking tree, whose state sits in a private object deleted
 * with the widget. setParentPanel links a node to its container, has both child lists updated,
 * moves the Qt widget along and then notifies the parent and the node itself. Those calls can run
 * handlers that move or delete panels, so it checks between steps whether its request still
 * stands. Lookups follow the same links, upwards for the window and downwards for panels by class.
 */
#include "dockpanelbase.h"
#include "dockpanelbase_p.h"

#include "docklayoutengine_p.h"
#include "docklayoutpanel.h"
#include "dockpanelmanager.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>

DockPanelBasePrivate::DockPanelBasePrivate(DockLayoutEngine *engine)
    : engine(engine)
{
}

DockPanelBasePrivate::~DockPanelBasePrivate() = default;

bool DockPanelBasePrivate::isEmpty() const
{
    return false;
}

bool DockPanelBasePrivate::isAutoHide() const
{
    return false;
}

int DockPanelBasePrivate::indexOfPanel(const DockPanelBase *panel) const
{
    return panel == owner ? 1 : -1;
}

void DockPanelBasePrivate::sizeLimits(QSize &, QSize &maximum) const
{
    // minimum stays as the caller passed it, so a plain node sets no lower bound.
    maximum = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void DockPanelBasePrivate::requestRelayout(bool now)
{
    // Climbs to the root of the tree; a window is looked at only there, and one that is not
    // floating gets no relayout from here.
    if (parentPanel != nullptr)
        parentPanel->orv_d().requestRelayout(now);
    else if (dockWindow != nullptr && dockWindow->isFloatingWindow())
        dockWindow->relayout();
}

void DockPanelBasePrivate::setPanelGeometry(const QRect &rect)
{
    owner->setGeometry(rect);
}

void DockPanelBasePrivate::init()
{
    connect(owner, SIGNAL(objectNameChanged(QString)), this, SLOT(panelObjectNameChanged(QString)));
}

void DockPanelBasePrivate::setId(const QString &newId)
{
    if (id == newId)
        return;
    const QString oldId = id;
    // Stored before the engine is told, so owner already reports the new id and the old one has to
    // travel as an argument.
    id = newId;
    if (engine != nullptr)
        engine->panelIdChanged(owner, oldId);
}

DockPanelManager *DockPanelBasePrivate::manager() const
{
    return engine != nullptr ? engine->dockManager() : nullptr;
}

void DockPanelBasePrivate::panelObjectNameChanged(const QString &objectName)
{
    setId(objectName);
}

DockPanelBase::DockPanelBase(DockPanelBasePrivate &d)
    : QWidget(nullptr)
    , orv_d_ptr(&d)
{
    d.owner = this;
    // Needs owner, because init() connects to its signal. An init() override runs while the public
    // object is still only a DockPanelBase, so it must not use the public subclass.
    d.init();
}

DockPanelBase::~DockPanelBase()
{
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QString DockPanelBase::id() const
{
    return orv_d_ptr->id;
}

void DockPanelBase::setId(const QString &id)
{
    if (id == orv_d_ptr->id)
        return;
    orv_d_ptr->setId(id);
}

DockPanelBase *DockPanelBase::parentPanel() const
{
    return orv_d_ptr->parentPanel;
}

DockWindowBase *DockPanelBase::dockWindow() const
{
    return orv_d_ptr->dockWindow;
}

DockWindowBase *DockPanelBase::topDockWindow() const
{
    for (const DockPanelBase *panel = this; panel != nullptr; panel = panel->parentPanel()) {
        if (panel->dockWindow() != nullptr)
            return panel->dockWindow();
    }
    return nullptr;
}

DockPanelManager *DockPanelBase::dockManager() const
{
    return orv_d_ptr->manager();
}

static void collectPanels(const DockLayoutPanel *layout, const char *className, bool ignoreEmpty,
                          QList<DockPanelBase *> &result)
{
    for (DockPanelBase *child : layout->panels()) {
        const auto *childLayout = qobject_cast<const DockLayoutPanel *>(child);
        // inherits() also matches base classes, so asking for DockWidgetPanel finds document
        // panels too.
        if (child->inherits(className) && !(ignoreEmpty && childLayout != nullptr && childLayout->isEmpty()))
            result.append(child);
        if (childLayout != nullptr)
            collectPanels(childLayout, className, ignoreEmpty, result);
    }
}

QList<DockPanelBase *> DockPanelBase::findPanels(const char *className, bool ignoreEmpty) const
{
    QList<DockPanelBase *> result;
    const auto *layout = qobject_cast<const DockLayoutPanel *>(this);
    if (className == nullptr || layout == nullptr)
        return result;
    collectPanels(layout, className, ignoreEmpty, result);
    return result;
}

QList<DockPanelBase *> DockPanelBasePrivate::treePanels(const DockPanelBase *panel, const char *className)
{
    QList<DockPanelBase *> result;
    if (panel == nullptr || className == nullptr)
        return result;
    if (panel->inherits(className))
        result.append(const_cast<DockPanelBase *>(panel));
    // Passing false keeps empty containers in the result, unlike the default of findPanels.
    result.append(panel->findPanels(className, false));
    return result;
}

void DockPanelBase::setParentPanel(DockPanelBase *panelBase)
{
    DockPanelBasePrivate &d = *orv_d_ptr;
    // Every request counts, also one that changes nothing: a handler that
    // closes this panel while it moves must win over the move.
    const quint64 move = ++d.moveSerial;
    if (panelBase == d.parentPanel)
        return;
    // The new parent is stored and both lists are right before anyone is
    // told: handlers of the old parent's signals may move, close or delete
    // this panel or its new parent, and the latest request wins.
    const QPointer<DockPanelBase> self(this);
    const QPointer<DockPanelBase> target(panelBase);
    DockPanelBase *old = d.parentPanel;
    d.parentPanel = panelBase;
    if (panelBase != nullptr)
        d.callerOwned = false;
    if (d.engine != nullptr)
        ++d.engine->treeChanges;
    if (panelBase != nullptr)
        panelBase->insertChildPanel(this);
    if (d.engine != nullptr)
        d.engine->cleanupPending = true;
    // A handler's request wins; one that asked for the same parent as this
    // request leaves the rest of the work to it.
    const auto overtaken = [&]() { return self.isNull() || (d.moveSerial != move && d.parentPanel != target); };
    // Say this request made moveSerial 5 for parent B. If a handler then asks for C, the serial is
    // 6 and the parent C, so this call stops. If it asks for B again, the parent still matches and
    // this call carries on.
    if (old != nullptr) {
        old->removeChildPanel(this);
        if (overtaken())
            return;
    }
    // A dying container may already have detached this panel, leaving parentPanel and target both
    // null; overtaken() is then false and the move ends as a plain detach.
    if (target.isNull() && panelBase != nullptr) {
        // The new parent went while the old one let go.
        d.parentPanel = nullptr;
        panelBase = nullptr;
    }
    // Qt hides a widget whose parent changes; with null it is left as a hidden top-level widget.
    setParent(panelBase);
    if (overtaken())
        return;
    if (panelBase != nullptr) {
        panelBase->childLayoutChanged();
        if (overtaken())
            return;
    }
    // Comes last, when the tree links and the widget parent agree, because a container passes this
    // on to its whole subtree.
    parentLayoutChanged();
}

void DockPanelBase::setDockWindow(DockWindowBase *dockWindow)
{
    DockPanelBasePrivate &d = *orv_d_ptr;
    if (dockWindow == d.dockWindow)
        return;
    d.dockWindow = dockWindow;
    // Replaces the widget parent but leaves parentPanel alone. When a root moves into a container,
    // clear its window before calling setParentPanel, or this would take the widget out of the
    // container again.
    setParent(dockWindow);
    if (d.engine != nullptr) {
        ++d.engine->treeChanges;
        d.engine->cleanupPending = true;
    }
}

void DockPanelBase::focusChanged(QWidget *, QWidget *)
{
}

void DockPanelBase::childLayoutChanged()
{
}

void DockPanelBase::parentLayoutChanged()
{
}

// setParentPanel calls this on the new parent; the default keeps no list, so a node that holds
// children must override it together with removeChildPanel.
void DockPanelBase::insertChildPanel(DockPanelBase *)
{
}

void DockPanelBase::removeChildPanel(DockPanelBase *)
{
}
