#ifndef DOCKWINDOW_H
#define DOCKWINDOW_H

#include "dockwindowbase.h"

class DockLayoutEngine;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManager;
class DockWindowPrivate;

// A floating window: a top-level window of its own that hosts a root split
// holding tab groups and document areas. Made by the manager when a panel is
// floated and by the layout reader; deleted by the engine's tidy-up once it
// holds nothing.
class ORVANE_DOCKING_EXPORT DockWindow : public DockWindowBase
{
    Q_OBJECT

public:
    explicit DockWindow(DockLayoutEngine *engine);
    ~DockWindow() override;

    // Puts panel (wrapped into a group when it is a widget panel) into a new
    // root split.
    void initializationWindow(DockPanelBase *panel);
    // Hides the window and lets go of an empty root.
    void finalizationWindow();
    DockPanelManager *dockManager() const;
    // Sets the geometry unless the panels brought their own, then shows.
    void showAt(const QRect &rect);
    // Applied at the next layout change (the layout reader sets it).
    void setPendingGeometry(const QRect &rect);
    QSize savedSize() const;
    void setSavedSize(const QSize &size);
    bool isActive() const;
    // Larger for a window made later.
    quint64 serial() const;

    DockLayoutPanel *layoutPanel() const override;
    void setLayoutPanel(DockLayoutPanel *panel) override;
    void relayout() override;
    void checkEmpty() override;
    bool isFloatingWindow() const override;
    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override;

    DockWindowPrivate &orv_d() { return *orv_d_ptr; }
    const DockWindowPrivate &orv_d() const { return *orv_d_ptr; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend class DockWindowPrivate;
    DockWindowPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockWindow)
};

#endif // DOCKWINDOW_H
