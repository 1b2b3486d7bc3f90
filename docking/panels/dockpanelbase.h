#ifndef DOCKPANELBASE_H
#define DOCKPANELBASE_H

#include "orvanedocking_global.h"

#include <QtWidgets/QWidget>

class DockPanelBasePrivate;
class DockWindowBase;
class DockPanelManager;

// A node of the docking layout tree: a user's panel or a container. The tree
// parent is also the widget parent. Nodes are created detached and are put
// into the tree by the manager and by the containers themselves.
class ORVANE_DOCKING_EXPORT DockPanelBase : public QWidget
{
    Q_OBJECT

public:
    ~DockPanelBase() override;

    QString id() const;
    // Widget panels refuse ids that are empty or already taken.
    void setId(const QString &id);
    DockPanelBase *parentPanel() const;
    // The window that hosts this panel directly as its root.
    DockWindowBase *dockWindow() const;
    // The first hosting window found walking up through the parents.
    DockWindowBase *topDockWindow() const;
    DockPanelManager *dockManager() const;
    // Depth first below this panel (itself excluded), parents before their
    // descendants; with ignoreEmpty, empty containers are left out of the
    // result but still searched.
    QList<DockPanelBase *> findPanels(const char *className, bool ignoreEmpty = true) const;

    virtual void setParentPanel(DockPanelBase *panelBase);
    virtual void setDockWindow(DockWindowBase *dockWindow);

    DockPanelBasePrivate &orv_d() { return *orv_d_ptr; }
    const DockPanelBasePrivate &orv_d() const { return *orv_d_ptr; }

protected:
    // Takes ownership of d.
    explicit DockPanelBase(DockPanelBasePrivate &d);

    virtual void focusChanged(QWidget *oldWidget, QWidget *newWidget);
    virtual void childLayoutChanged();
    virtual void parentLayoutChanged();

private:
    virtual void insertChildPanel(DockPanelBase *panel);
    virtual void removeChildPanel(DockPanelBase *panel);

    friend class DockPanelBasePrivate;
    friend class DockLayoutPanel;
    friend class DockLayoutPanelPrivate;
    friend class DockLayoutEngine;
    friend class DockPanelManager;
    friend class DockPanelManagerPrivate;
    friend class DockSplitLayoutPanel;
    friend class DockSplitLayoutPanelPrivate;
    friend class DockTabbedLayoutPanel;
    friend class DockTabbedLayoutPanelPrivate;
    friend class DockWidgetPanel;
    friend class DockWidgetPanelPrivate;
    DockPanelBasePrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockPanelBase)
};

#endif // DOCKPANELBASE_H
