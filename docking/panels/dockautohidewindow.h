#ifndef DOCKAUTOHIDEWINDOW_H
#define DOCKAUTOHIDEWINDOW_H

#include "dockwindowbase.h"

class DockAutoHideLayoutPanel;
class DockAutoHideWindowPrivate;

// The window an auto-hidden group slides out in, from its edge of the
// docking area; its inner edge is a splitter strip that resizes it. A child
// of the root layout panel while it shows a group, without parent otherwise.
class ORVANE_DOCKING_EXPORT DockAutoHideWindow : public DockWindowBase
{
    Q_OBJECT

public:
    explicit DockAutoHideWindow(DockAutoHideLayoutPanel *owner);
    ~DockAutoHideWindow() override;

    // Shows group (sliding in), or hides the window at once for null.
    void setGroup(DockLayoutPanel *group);
    DockLayoutPanel *group() const;
    void hideGroup(bool animated);
    bool isAnimating() const;
    void setCloseTimerActive(bool active);
    void refreshGeometry();
    // The fully shown geometry, in the root layout panel's coordinates.
    QRect targetGeometry() const;

    DockLayoutPanel *layoutPanel() const override;
    void setLayoutPanel(DockLayoutPanel *panel) override;
    void relayout() override;
    void checkEmpty() override;
    bool isFloatingWindow() const override;
    void setVisible(bool visible) override;

    DockAutoHideWindowPrivate &orv_d() { return *orv_d_ptr; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

protected Q_SLOTS:
    void closeTimeout();

private:
    friend class DockAutoHideWindowPrivate;
    friend class DockAutoHideLayoutPanel;
    DockAutoHideWindowPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockAutoHideWindow)
};

#endif // DOCKAUTOHIDEWINDOW_H
