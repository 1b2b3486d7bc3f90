#ifndef DOCKCENTRALPANEL_H
#define DOCKCENTRALPANEL_H

#include "docklayoutpanel.h"

class DockCentralPanelPrivate;
class DockLayoutEngine;

// The container of the application's central widget. It takes space only
// while the manager shows a central widget.
class ORVANE_DOCKING_EXPORT DockCentralPanel : public DockLayoutPanel
{
    Q_OBJECT

public:
    explicit DockCentralPanel(DockLayoutEngine *engine);
    ~DockCentralPanel() override;

    // The panel becomes the widget's parent. A previous, different widget
    // leaves the panel and loses its parent; it is not deleted.
    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(DockCentralPanel)
};

#endif // DOCKCENTRALPANEL_H
