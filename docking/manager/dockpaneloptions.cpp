/*
 * Holds two plain value carriers: the settings object of a manager, and a request that takes an id
 * out to the application and brings a panel back. Settings are returned exactly as they were
 * stored; the setters neither adjust a value nor announce the change. In the request, the id and
 * the document flag are fixed at construction, and only the panel is filled in later.
 */
#include "dockpaneloptions.h"

DockPanelOptions::DockPanelOptions(DockPanelManager *)
    : QObject(nullptr)
{
}

DockPanelOptions::~DockPanelOptions() = default;

// No feature is set until setFeatures is called, since default-constructed flags are empty.
DockWidgetPanel::DockPanelFeatures DockPanelOptions::features() const
{
    return m_features;
}

void DockPanelOptions::setFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    m_features = features;
}

int DockPanelOptions::margin() const
{
    return m_margin;
}

void DockPanelOptions::setMargin(int margin)
{
    m_margin = margin;
}

bool DockPanelOptions::isDockPanelFullContentsWhileDraggingShown() const
{
    return m_fullContents;
}

void DockPanelOptions::setDockPanelFullContentsWhileDraggingShown(bool show)
{
    m_fullContents = show;
}

bool DockPanelOptions::isArrowMarkersShown() const
{
    return m_arrowMarkers;
}

void DockPanelOptions::setArrowMarkersShown(bool show)
{
    m_arrowMarkers = show;
}

bool DockPanelOptions::isDockPanelTransparentWhileDragging() const
{
    return m_transparent;
}

void DockPanelOptions::setDockPanelTransparentWhileDragging(bool transparent)
{
    m_transparent = transparent;
}

bool DockPanelOptions::isAutoHideAnimationEnabled() const
{
    return m_animationEnabled;
}

void DockPanelOptions::setAutoHideAnimationEnabled(bool enabled)
{
    m_animationEnabled = enabled;
}

int DockPanelOptions::autoHideAnimationDuration() const
{
    return m_animationDuration;
}

void DockPanelOptions::setAutoHideAnimationDuration(int duration)
{
    m_animationDuration = duration;
}

// Returns a copy, so changing the result has no effect until it is passed back to the setter.
QEasingCurve DockPanelOptions::autoHideAnimationEasingCurve() const
{
    return m_easing;
}

void DockPanelOptions::setAutoHideAnimationEasingCurve(const QEasingCurve &easing)
{
    m_easing = easing;
}

int DockPanelOptions::autoHideInactiveInterval() const
{
    return m_inactiveInterval;
}

void DockPanelOptions::setAutoHideInactiveInterval(int interval)
{
    m_inactiveInterval = interval;
}

DockPanelRequestedArgs::DockPanelRequestedArgs(const QString &id, bool document)
    : m_id(id)
    , m_document(document)
{
}

DockPanelRequestedArgs::~DockPanelRequestedArgs() = default;

const QString &DockPanelRequestedArgs::id() const
{
    return m_id;
}

bool DockPanelRequestedArgs::isDocument() const
{
    return m_document;
}

// Null until setPanel supplies a panel, so callers must check it.
DockWidgetPanel *DockPanelRequestedArgs::panel() const
{
    return m_panel;
}

// The last call wins. The pointer is only stored: this object never deletes the panel.
void DockPanelRequestedArgs::setPanel(DockWidgetPanel *panel)
{
    m_panel = panel;
    setHandled(true);
}
