#include "docklayoutpanel.h"
#include "docklayoutpanel_p.h"

#include "docklayoutengine_p.h"
#include "dockwidgetpanel.h"
#include "dockwindowbase.h"
#include "dockpanelmanager_p.h"

#include <QtCore/QPointer>

DockLayoutPanelPrivate::DockLayoutPanelPrivate(DockLayoutEngine *engine)
    : DockPanelBasePrivate(engine)
{
}

DockLayoutPanelPrivate::~DockLayoutPanelPrivate() = default;

bool DockLayoutPanelPrivate::isEmpty() const
{
    for (const DockPanelBase *child : panels) {
        if (!child->orv_d().isEmpty())
            return false;
    }
    return true;
}

int DockLayoutPanelPrivate::indexOfPanel(const DockPanelBase *panel) const
{
    if (panel == owner)
        return 1;
    for (int i = 0; i < panels.size(); ++i) {
        if (panels.at(i)->orv_d().indexOfPanel(panel) != -1)
            return i;
    }
    return -1;
}

DockLayoutPanel::DockLayoutPanel(DockLayoutPanelPrivate &d)
    : DockPanelBase(d)
{
    if (d.engine != nullptr)
        d.engine->registerLayoutPanel(this);
}

DockLayoutPanel::~DockLayoutPanel()
{
    DockLayoutPanelPrivate &d = orv_d();
    // Unregistered first: letting the children go moves the focus, and the
    // manager's focus handling must not reach a container half destroyed.
    if (d.engine != nullptr)
        d.engine->unregisterLayoutPanel(this);
    // A container deleted by itself lets its children go (the manager owns
    // the panels) and leaves its parent's list; while the engine tears the
    // whole tree down, Qt's parenthood does it.
    if (d.engine == nullptr || !d.engine->destroying) {
        // Deleted by the application outside any bracket, the container
        // leaves no hole: the tree is laid out again once it is gone.
        QPointer<DockPanelManager> m(d.manager());
        const bool relayout = !m.isNull() && m->orv_d().updateCount == 0 && !m->orv_d().inRelayout
            && m->orv_d().ioState == 0;
        if (relayout)
            m->beginUpdate();
        const QList<QPointer<DockPanelBase>> children(d.panels.cbegin(), d.panels.cend());
        for (const QPointer<DockPanelBase> &child : children) {
            if (!child.isNull() && child->parentPanel() == this)
                child->setParentPanel(nullptr);
        }
        d.panels.clear();
        if (DockPanelBase *parent = d.parentPanel) {
            d.parentPanel = nullptr;
            parent->removeChildPanel(this);
            parent->childLayoutChanged();
            if (d.engine != nullptr)
                d.engine->cleanupPending = true;
        }
        if (relayout && !m.isNull()) {
            // Out of the old parent's children first: the relayout may delete
            // the parent, which must not delete this container a second time.
            if (qobject_cast<DockPanelBase *>(parentWidget()) != nullptr)
                setParent(nullptr);
            m->endUpdate();
        }
    }
    if (d.engine != nullptr)
        d.engine->unregisterLayoutPanel(this);
}

DockLayoutPanelPrivate &DockLayoutPanel::orv_d()
{
    return static_cast<DockLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const DockLayoutPanelPrivate &DockLayoutPanel::orv_d() const
{
    return static_cast<const DockLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const QList<DockPanelBase *> &DockLayoutPanel::panels() const
{
    return orv_d().panels;
}

DockLayoutPanel *DockLayoutPanel::createCopyInstance() const
{
    return nullptr;
}

bool DockLayoutPanel::isEmpty() const
{
    return orv_d().isEmpty();
}

int DockLayoutPanel::childCount() const
{
    return int(orv_d().panels.size());
}

bool DockLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool)
{
    static const Orvane::DockPanelArea areas[] = { Orvane::InsideDockPanelArea, Orvane::LeftDockPanelArea,
                                                   Orvane::RightDockPanelArea, Orvane::TopDockPanelArea,
                                                   Orvane::BottomDockPanelArea };
    // Only the five area bits are tracked, so that a drag whose panels allow
    // none of the areas clears the mask completely.
    int mask = 0x1f;
    if (dragPanel != nullptr) {
        const QList<DockPanelBase *> found = dragPanel->findPanels("DockWidgetPanel");
        for (DockPanelBase *panel : found) {
            const auto *widgetPanel = static_cast<DockWidgetPanel *>(panel);
            for (Orvane::DockPanelArea a : areas) {
                if (!widgetPanel->isAreaAllowed(a))
                    mask &= ~int(a);
            }
        }
    }
    if (area != 0)
        return (mask & int(area)) == int(area);
    return mask == 0;
}

void DockLayoutPanel::updatePanelProperties(DockWidgetPanel *widgetPanel)
{
    if (auto *parent = qobject_cast<DockLayoutPanel *>(parentPanel()))
        parent->updatePanelProperties(widgetPanel);
}

void DockLayoutPanel::childLayoutChanged()
{
    if (parentPanel() != nullptr)
        parentPanel()->childLayoutChanged();
    else if (dockWindow() != nullptr && dockWindow()->isFloatingWindow())
        dockWindow()->relayout();
}

void DockLayoutPanel::parentLayoutChanged()
{
    // A copy: a child may leave the list while it is told.
    const QList<DockPanelBase *> children = orv_d().panels;
    for (DockPanelBase *child : children)
        child->parentLayoutChanged();
}

void DockLayoutPanel::replaceChildPanel(DockPanelBase *oldChild, DockPanelBase *newPanel)
{
    if (oldChild == nullptr || newPanel == nullptr || oldChild == newPanel)
        return;
    newPanel->setParentPanel(this);
    QList<DockPanelBase *> &list = orv_d().panels;
    const qsizetype from = list.indexOf(newPanel);
    const qsizetype to = list.indexOf(oldChild);
    if (from != -1 && to != -1)
        list.move(from, to);
    oldChild->setParentPanel(nullptr);
    childLayoutChanged();
    newPanel->parentLayoutChanged();
}

bool DockLayoutPanel::hasChildPanel(DockPanelBase *panel, int limit) const
{
    const QList<DockPanelBase *> &list = orv_d().panels;
    const qsizetype end = limit < 0 ? list.size() : qMin<qsizetype>(limit, list.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (list.at(i) == panel)
            return true;
    }
    return false;
}
