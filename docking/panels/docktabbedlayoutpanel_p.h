#ifndef DOCKTABBEDLAYOUTPANEL_P_H
#define DOCKTABBEDLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "docklayoutpanel_p.h"
#include "docktabbedlayoutpanel.h"

#include <QtCore/QPointer>

// Tab changes made in one go, with the bar's signals blocked. QTabBar lays
// all its tabs out again for every tab added, removed or made current (also
// while hidden), so a group taking N panels one by one measured N*N/2 tabs.
// The passes inside a batch measure nothing; the outermost batch leaves the
// bar to lay its tabs out once: at once when shown, else when next read.
class ORVANE_DOCKING_AUTOTEST_EXPORT OrvTabBatch
{
public:
    // A batch that only appends tabs keeps the tabs behind the current one
    // folded (see DockAreaTabBar::foldAround); any other unfolds them first.
    explicit OrvTabBatch(QTabBar *bar, bool appending = false);
    ~OrvTabBatch();

private:
    QPointer<QTabBar> m_bar;
    DockAreaTabBar *m_ours = nullptr;
    bool m_blocked = false;
    Q_DISABLE_COPY(OrvTabBatch)
};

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
    // Places every panel: the current one in rect (the group's own rect
    // when invalid), the others hidden.
    void layoutTabs(const QRect &rect);
    // After the current panel changed: places it and the panels noted since
    // the last pass over all (see unsettled).
    void layoutCurrentChange(const QRect &rect);
    void notePanelUnsettled(DockPanelBase *panel);
    virtual void placePanels(const QRect &rect, const QList<DockPanelBase *> &which);
    // The tab of panel, or -1.
    int tabIndexOf(const DockWidgetPanel *panel) const;

    DockTabbedLayoutPanel *group() const { return static_cast<DockTabbedLayoutPanel *>(owner); }
    void rebuildTabs();
    // The tab of widgetPanel shows its caption and icon again.
    void refreshTab(DockWidgetPanel *widgetPanel);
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
    // Shows the captions of this group's panels (of only, when given) unless
    // a floating window rules them.
    void showOwnCaptions(DockPanelBase *only = nullptr);

    QPointer<DockWidgetPanel> currentPanel;
    // The panel addPanel is adding, current once it has joined.
    DockWidgetPanel *joiningCurrent = nullptr;
    // Null until the group first holds two panels or someone asks for it;
    // one the application deletes is made again.
    QPointer<QTabBar> tabBar;
    bool captionShown = true;
    bool active = false;
    bool geometryPending = false;
    bool empty = false;
    bool buttonsDirty = false;
    // Panels that may show or keep a size since the last pass over all
    // panels placed the others hidden: those that joined and those that
    // stopped being current.
    QList<QPointer<DockPanelBase>> unsettled;
    bool tabsSettled = false;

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
