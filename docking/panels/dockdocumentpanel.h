#ifndef DOCKDOCUMENTPANEL_H
#define DOCKDOCUMENTPANEL_H

#include "dockwidgetpanel.h"

class DockDocumentPanelPrivate;

// A panel of the document area: no title bar of its own (its group's tabs
// carry caption, icon and close button), and dockable only inside a
// document group.
class ORVANE_DOCKING_EXPORT DockDocumentPanel : public DockWidgetPanel
{
    Q_OBJECT

public:
    explicit DockDocumentPanel(DockPanelManager *manager);
    ~DockDocumentPanel() override;

protected:
    // Takes ownership of d.
    DockDocumentPanel(DockDocumentPanelPrivate &d, DockPanelManager *manager);

private:
    void construct();
    Q_DISABLE_COPY(DockDocumentPanel)
};

#endif // DOCKDOCUMENTPANEL_H
