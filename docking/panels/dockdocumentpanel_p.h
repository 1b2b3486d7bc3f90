#ifndef DOCKDOCUMENTPANEL_P_H
#define DOCKDOCUMENTPANEL_P_H

// Not part of the public API; may change without notice.

#include "dockdocumentpanel.h"
#include "dockwidgetpanel_p.h"

class ORVANE_DOCKING_AUTOTEST_EXPORT DockDocumentPanelPrivate : public DockWidgetPanelPrivate
{
    Q_OBJECT

public:
    explicit DockDocumentPanelPrivate(DockLayoutEngine *engine);
    ~DockDocumentPanelPrivate() override;

    int allowedAreas() const override;
    void setPanelGeometry(const QRect &rect) override;
    bool madeWithTitleBar() const override { return false; }
};

#endif // DOCKDOCUMENTPANEL_P_H
