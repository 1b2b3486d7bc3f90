/*
 * Adapts the split and tabbed layouts to documents: the private halves override the inherited
 * emptiness test, tab bar handling and panel placement, so code written against the base classes
 * reaches the document behaviour through virtual calls.
 */
#ifndef DOCKDOCUMENTLAYOUTPANEL_P_H
#define DOCKDOCUMENTLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "dockdocumentlayoutpanel.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"

#include <QtCore/QPointer>

class ORVANE_DOCKING_AUTOTEST_EXPORT DockDocumentLayoutPanelPrivate : public DockSplitLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockDocumentLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockDocumentLayoutPanelPrivate() override;

    // A parent container's emptiness test asks each child's private part, so this answer also
    // decides whether the containers above count as empty.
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
    // Before the others hide: false when this group went meanwhile.
    bool moveFocusToCurrent(const QList<QPointer<DockPanelBase>> &children);

public Q_SLOTS:
    void closePanel(int index);
};

#endif // DOCKDOCUMENTLAYOUTPANEL_P_H
