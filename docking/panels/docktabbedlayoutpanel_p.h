#ifndef DOCKTABBEDLAYOUTPANEL_P_H
#define DOCKTABBEDLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "docklayoutpanel_p.h"
#include "docktabbedlayoutpanel.h"

#include <QtCore/QPointer>

class ORVANE_DOCKING_AUTOTEST_EXPORT DockTabbedLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockTabbedLayoutPanelPrivate(DockLayoutEngine *engine, QTabBar *tabBar = nullptr);
    ~DockTabbedLayoutPanelPrivate() override;

    bool isAutoHide() const override;
    void sizeLimits(QSize &minimum, QSize &maximum) const override;
    void requestRelayout(bool now) override;
    void setPanelGeometry(const QRect &rect) override;
    void init() override;
    virtual void layoutTabBar();
    virtual void insertChild(DockPanelBase *child);
    virtual void layoutTabs(const QRect &rect);

    DockTabbedLayoutPanel *group() const { return static_cast<DockTabbedLayoutPanel *>(owner); }
    void rebuildTabs();
    // The tab of the panel just appended, or of the panel just removed from
    // index from, alone; false when the tabs do not match the panels, which
    // then asks for a rebuild.
    bool appendTab(DockPanelBase *child);
    bool removeTab(DockPanelBase *child, qsizetype from);
    bool tabsMatchPanels(qsizetype skip) const;
    void addTab(int index, DockWidgetPanel *widgetPanel);
    QTabBar *ensureTabBar();
    void setUpTabBar(QTabBar *bar);
    // A new tab bar of this group's kind, and what the kind adds to it.
    virtual QTabBar *createTabBar();
    virtual void configureTabBar();
    void connectTitleBar(DockWidgetPanel *panel, bool connectIt);
    void refreshButtons();
    // Shows the captions of this group's panels unless a floating window
    // rules them.
    void showOwnCaptions();

    QPointer<DockWidgetPanel> currentPanel;
    // Null until the group first holds two panels or someone asks for it;
    // one the application deletes is made again.
    QPointer<QTabBar> tabBar;
    bool captionShown = true;
    bool active = false;
    bool geometryPending = false;
    bool empty = false;
    bool buttonsDirty = false;

Q_SIGNALS:
    void sigVisibilityAutohide(bool visible);
    void sigStateAutohide(bool state);
    void sigActivate(bool active);

protected Q_SLOTS:
    void slotCloseDockPanel();
    void slotAutoHideDockPanel();
    void slotMenuButtonDockPanel();
    void slotSetCurrentTab(int index);
    void slotTabMoved(int from, int to);
    void tabBarDestroyed();
    void restoreTabBar();
};

#endif // DOCKTABBEDLAYOUTPANEL_P_H
