#ifndef DOCKDOCUMENTLAYOUTPANEL_P_H
#define DOCKDOCUMENTLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "dockdocumentlayoutpanel.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"

class ORVANE_DOCKING_AUTOTEST_EXPORT DockDocumentLayoutPanelPrivate : public DockSplitLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockDocumentLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockDocumentLayoutPanelPrivate() override;

    bool isEmpty() const override;

    int tabSide = 3;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockDocumentTabbedLayoutPanelPrivate : public DockTabbedLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockDocumentTabbedLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockDocumentTabbedLayoutPanelPrivate() override;

    void layoutTabBar() override;
    void placePanels(const QRect &rect, const QList<DockPanelBase *> &which) override;
    QTabBar *createTabBar() override;
    void configureTabBar() override;

public Q_SLOTS:
    void closePanel(int index);
};

#endif // DOCKDOCUMENTLAYOUTPANEL_P_H
