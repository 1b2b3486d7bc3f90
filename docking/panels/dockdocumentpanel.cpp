/*
 * Sets up a document panel in two layers: the private object answers questions about areas and
 * geometry, while construct() applies the public settings for either constructor once the base
 * panel exists.
 */
#include "dockdocumentpanel.h"
#include "dockdocumentpanel_p.h"

#include "dockpanelmanager_p.h"

DockDocumentPanelPrivate::DockDocumentPanelPrivate(DockLayoutEngine *engine)
    : DockWidgetPanelPrivate(engine)
{
}

DockDocumentPanelPrivate::~DockDocumentPanelPrivate() = default;

int DockDocumentPanelPrivate::allowedAreas() const
{
    return int(Orvane::InsideDockPanelArea);
}

void DockDocumentPanelPrivate::setPanelGeometry(const QRect &rect)
{
    owner->setGeometry(rect);
    // An empty rectangle hides the panel: 200 by 0 hides it, 200 by 1 shows it.
    owner->setVisible(!rect.isEmpty());
}

static DockLayoutEngine *documentEngineOf(DockPanelManager *manager)
{
    // Evaluated before the base is built, so a null manager must become a null engine here.
    return manager != nullptr ? manager->orv_d().layoutEngine : nullptr;
}

DockDocumentPanel::DockDocumentPanel(DockPanelManager *manager)
    : DockWidgetPanel(*new DockDocumentPanelPrivate(documentEngineOf(manager)), manager)
{
    construct();
}

DockDocumentPanel::DockDocumentPanel(DockDocumentPanelPrivate &d, DockPanelManager *manager)
    : DockWidgetPanel(d, manager)
{
    construct();
}

DockDocumentPanel::~DockDocumentPanel() = default;

void DockDocumentPanel::construct()
{
    setAllowedAreas(Orvane::InsideDockPanelArea);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    // The group's tabs carry what the title bar would show.
    setTitleBar(nullptr);
}
