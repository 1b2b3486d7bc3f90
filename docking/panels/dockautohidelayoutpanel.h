#ifndef DOCKAUTOHIDELAYOUTPANEL_H
#define DOCKAUTOHIDELAYOUTPANEL_H

#include "docklayoutpanel.h"

#include <QtWidgets/QTabBar>

#include <memory>

class DockAutoHideLayoutPanelPrivate;
class DockAutoHideWindow;
class DockLayoutEngine;
struct OrvTabLabels;

// The tab groups pinned away to one edge of the docking area: the groups
// stay hidden and a strip of tabs, one per panel, runs along the edge.
// Clicking a tab, or resting on it when the panel allows, slides its group
// out in the edge's slide-out window.
class ORVANE_DOCKING_EXPORT DockAutoHideLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT
    Q_PROPERTY(int side READ side WRITE setSide)

public:
    explicit DockAutoHideLayoutPanel(DockLayoutEngine *engine);
    ~DockAutoHideLayoutPanel() override;

    // 1 left, 2 right, 3 top, 4 bottom.
    int side() const;
    void setSide(int side);
    // Made on first use; deleted with this panel.
    DockAutoHideWindow *slideWindow();
    void setSlideWindow(DockAutoHideWindow *window);
    // Slides the panel (or the current panel of a group) out.
    Q_INVOKABLE void showPanel(QWidget *panel, bool activate);
    void closeSlideWindow(bool animate);
    // Places the strip along its edge of area and returns the rest.
    QRect layoutSideBar(QRect &area);
    void replaceSlideWindow();
    int barThickness() const;
    QTabBar *sideBar() const;

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;
    void updatePanelProperties(DockWidgetPanel *widgetPanel) override;
    void childLayoutChanged() override;

    DockAutoHideLayoutPanelPrivate &orv_d();
    const DockAutoHideLayoutPanelPrivate &orv_d() const;

protected:
    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override;

private:
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    Q_DISABLE_COPY(DockAutoHideLayoutPanel)
};

// The strip of tabs of an auto-hide panel.
class ORVANE_DOCKING_EXPORT TabWidgetAutoHideBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TabWidgetAutoHideBar(DockAutoHideLayoutPanel *panel);
    ~TabWidgetAutoHideBar() override;

protected:
    // Tabs elide while they all fit, each keeping enough to read unlike the
    // others; once the strip scrolls they are whole.
    QSize minimumTabSizeHint(int index) const override;
    void tabLayoutChange() override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    DockAutoHideLayoutPanel *m_panel;
    bool m_wholeTabs = false;
    bool m_checkingWhole = false;
    int m_removedSinceFlush = 0;
    std::unique_ptr<OrvTabLabels> m_labels;
    QSize leastTabSize(int index) const;
    Q_DISABLE_COPY(TabWidgetAutoHideBar)
};

#endif // DOCKAUTOHIDELAYOUTPANEL_H
