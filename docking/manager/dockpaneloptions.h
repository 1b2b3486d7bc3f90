#ifndef DOCKPANELOPTIONS_H
#define DOCKPANELOPTIONS_H

#include "dockwidgetpanel.h"

#include "baseeventargs.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QObject>

class DockPanelManager;

// Settings one manager applies to all its panels. Setters only store: the
// readers take the value the next time they need it.
class ORVANE_DOCKING_EXPORT DockPanelOptions : public QObject
{
    Q_OBJECT

public:
    // The manager is not used; the options have no parent.
    explicit DockPanelOptions(DockPanelManager *manager = nullptr);
    ~DockPanelOptions() override;

    DockWidgetPanel::DockPanelFeatures features() const;
    void setFeatures(DockWidgetPanel::DockPanelFeatures features);
    int margin() const;
    void setMargin(int margin);
    bool isDockPanelFullContentsWhileDraggingShown() const;
    void setDockPanelFullContentsWhileDraggingShown(bool show);
    bool isArrowMarkersShown() const;
    void setArrowMarkersShown(bool show);
    bool isDockPanelTransparentWhileDragging() const;
    void setDockPanelTransparentWhileDragging(bool transparent);
    bool isAutoHideAnimationEnabled() const;
    void setAutoHideAnimationEnabled(bool enabled);
    int autoHideAnimationDuration() const;
    void setAutoHideAnimationDuration(int duration);
    QEasingCurve autoHideAnimationEasingCurve() const;
    void setAutoHideAnimationEasingCurve(const QEasingCurve &easing);
    int autoHideInactiveInterval() const;
    void setAutoHideInactiveInterval(int interval);

private:
    DockWidgetPanel::DockPanelFeatures m_features;
    int m_margin = 0;
    bool m_fullContents = true;
    bool m_arrowMarkers = true;
    bool m_transparent = true;
    bool m_animationEnabled = true;
    int m_animationDuration = 200;
    QEasingCurve m_easing = QEasingCurve(QEasingCurve::OutExpo);
    int m_inactiveInterval = 1000;
    Q_DISABLE_COPY(DockPanelOptions)
};

// The argument of DockPanelManager::panelRequested: the application supplies
// a panel for an id that a layout document names.
class ORVANE_DOCKING_EXPORT DockPanelRequestedArgs : public BaseEventArgs
{
public:
    DockPanelRequestedArgs(const QString &id, bool document);
    ~DockPanelRequestedArgs() override;

    const QString &id() const;
    bool isDocument() const;
    DockWidgetPanel *panel() const;
    // Marks the request handled; a null panel supplies nothing.
    void setPanel(DockWidgetPanel *panel);

private:
    QString m_id;
    bool m_document;
    DockWidgetPanel *m_panel = nullptr;
    Q_DISABLE_COPY(DockPanelRequestedArgs)
};

#endif // DOCKPANELOPTIONS_H
