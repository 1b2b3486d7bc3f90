#ifndef DOCKMAINWINDOWLAYOUT_H
#define DOCKMAINWINDOWLAYOUT_H

#include "orvanedocking_global.h"

#include "customlayout.h"

#include <QtCore/QPointer>

class QMenu;
class DockBarManager;
class DockPanelManager;

// The layout of a window that hosts docking: from the outside in, the status
// bar, the bar sites of a bar manager, the docked panels and the central
// widget. The managers are not owned.
class ORVANE_DOCKING_EXPORT DockMainWindowLayout : public CustomLayout
{
    Q_OBJECT

public:
    explicit DockMainWindowLayout(QWidget *parent = nullptr);
    ~DockMainWindowLayout() override;

    DockBarManager *dockBarManager() const;
    void setDockBarManager(DockBarManager *manager);
    DockPanelManager *dockPanelManager() const;
    void setDockPanelManager(DockPanelManager *manager);

    void invalidate() override;
    // The window stops at what its status bar, bar sites, docked panels and
    // central widget need at least, or at its screen's free area when they
    // need more (the panels then share what there is). Kept until the next
    // invalidate().
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void updateGeometry();
    // One checkable entry per toolbar of the bar manager; null without one.
    // The caller owns the menu.
    QMenu *createToolBarsContextMenu() const;

private:
    DockBarManager *m_barManager = nullptr;
    // A manager deleted before the window leaves the layout on its own.
    QPointer<DockPanelManager> m_panelManager;
    mutable QSize m_minimum;
    Q_DISABLE_COPY(DockMainWindowLayout)
};

#endif // DOCKMAINWINDOWLAYOUT_H
