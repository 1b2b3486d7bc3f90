#ifndef DOCKAUTOHIDELAYOUTPANEL_P_H
#define DOCKAUTOHIDELAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "dockautohidelayoutpanel.h"
#include "docklayoutpanel_p.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QPointer>

class ORVANE_DOCKING_AUTOTEST_EXPORT DockAutoHideLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockAutoHideLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockAutoHideLayoutPanelPrivate() override;

    void requestRelayout(bool now) override;
    void init() override;
    void rebuildBar();
    // A panel joined or left one of the groups: the strip follows, and the
    // tab of the group slid out stays the current one.
    void groupPanelsChanged();
    // The strip of tabs; one the application deletes is made again.
    void makeSideBar();
    // The pointer came to rest over panel's tab (null over none).
    void hoverOver(DockWidgetPanel *panel);

    DockAutoHideLayoutPanel *autoHidePanel() const { return static_cast<DockAutoHideLayoutPanel *>(owner); }

    int side = 1;
    DockAutoHideWindow *slideWindow = nullptr;
    QPointer<TabWidgetAutoHideBar> sideBar;
    QPointer<DockWidgetPanel> hoverPanel;
    QBasicTimer hoverTimer;
    QRect area;
    int currentIndex = -1;

public Q_SLOTS:
    void activeWindow(int index);
    void sideBarDestroyed();
    void restoreSideBar();

protected:
    void timerEvent(QTimerEvent *event) override;
};

#endif // DOCKAUTOHIDELAYOUTPANEL_P_H
