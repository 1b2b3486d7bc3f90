#ifndef DOCKLAYOUTPANEL_H
#define DOCKLAYOUTPANEL_H

#include "dockdefines.h"
#include "dockpanelbase.h"

class DockLayoutPanelPrivate;
class DockWidgetPanel;

// The container node of the docking tree. The children are child widgets of
// the container; the list only orders them.
class ORVANE_DOCKING_EXPORT DockLayoutPanel : public DockPanelBase
{
    Q_OBJECT

public:
    enum LayoutType
    {
        Central = 0,
        Split = 1,
        Tabbed = 2,
        AutoHide = 3,
        Document = 4,
        DocumentTabbed = 5
    };

    ~DockLayoutPanel() override;

    const QList<DockPanelBase *> &panels() const;

    virtual LayoutType layoutType() const = 0;
    // A new container of the same kind holding copies of (or, for tab groups,
    // the same) panels; null for the kinds that do not copy themselves.
    virtual DockLayoutPanel *createCopyInstance() const;
    virtual bool isEmpty() const;
    virtual int childCount() const;
    // The shared rule: every widget panel below dragPanel must allow area;
    // area 0 is accepted only when they together allow none of the areas.
    virtual bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) = 0;
    virtual void updatePanelProperties(DockWidgetPanel *widgetPanel);

    void childLayoutChanged() override;
    void parentLayoutChanged() override;

    // Puts newPanel at oldChild's position and detaches oldChild.
    void replaceChildPanel(DockPanelBase *oldChild, DockPanelBase *newPanel);
    // Whether panel is one of the children before limit (all when negative).
    bool hasChildPanel(DockPanelBase *panel, int limit = -1) const;

    DockLayoutPanelPrivate &orv_d();
    const DockLayoutPanelPrivate &orv_d() const;

protected:
    explicit DockLayoutPanel(DockLayoutPanelPrivate &d);

private:
    Q_DISABLE_COPY(DockLayoutPanel)
};

#endif // DOCKLAYOUTPANEL_H
