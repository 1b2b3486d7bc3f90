/*
 * Keeps a container's ordered child list and answers emptiness and membership by asking the
 * children, so both questions reach down the subtree.
 */
#ifndef DOCKLAYOUTPANEL_P_H
#define DOCKLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "docklayoutpanel.h"
#include "dockpanelbase_p.h"

class ORVANE_DOCKING_AUTOTEST_EXPORT DockLayoutPanelPrivate : public DockPanelBasePrivate
{
    Q_OBJECT

public:
    explicit DockLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockLayoutPanelPrivate() override;

    bool isEmpty() const override;
    int indexOfPanel(const DockPanelBase *panel) const override;

    // Null until the public object's constructor has set owner.
    DockLayoutPanel *layoutOwner() const { return static_cast<DockLayoutPanel *>(owner); }

    QList<DockPanelBase *> panels;
};

#endif // DOCKLAYOUTPANEL_P_H
