#ifndef DOCKWIDGETPANEL_H
#define DOCKWIDGETPANEL_H

#include "dockdefines.h"
#include "dockpanelbase.h"

#include <QtGui/QIcon>

class QAction;
class QMenu;
class QStyleOptionFrame;
class DockPanelManager;
class DockWidgetPanelPrivate;
class DockLayoutPanel;
struct PanelLayoutInfo;

// The panel an application fills: caption, icon, one content widget and a
// title bar. Its state (closed, docked, floating, auto-hidden) is where it
// sits in the tree; it changes only through the manager.
class ORVANE_DOCKING_EXPORT DockWidgetPanel : public DockPanelBase
{
    Q_OBJECT
    Q_PROPERTY(DockPanelFeatures features READ features WRITE setFeatures NOTIFY featuresChanged)
    Q_PROPERTY(Orvane::DockPanelAreas allowedAreas READ allowedAreas WRITE setAllowedAreas NOTIFY allowedAreasChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(bool closed READ isClosed)
    Q_PROPERTY(bool autoHide READ isAutoHide)
    Q_PROPERTY(bool isFloat READ isFloat WRITE setFloat)

public:
    enum DockPanelFeature
    {
        DockPanelClosable = 0x1,
        DockPanelHideable = 0x2,
        DockPanelFloatable = 0x4,
        DockPanelNoCaption = 0x8,
        DockPanelMenuButton = 0x10,
        DockPanelDockable = 0x20,
        DockPanelFloatableByTabDoubleClick = 0x40,
        DockPanelFloatableByCaptionDoubleClick = 0x80,
        DockPanelHoverShow = 0x400,
        DockPanelFeatureMask = 0xfff,
        AllDockPanelFeatures = DockPanelClosable | DockPanelHideable | DockPanelFloatable,
        NoDockPanelFeatures = 0
    };
    Q_DECLARE_FLAGS(DockPanelFeatures, DockPanelFeature)
    Q_FLAG(DockPanelFeatures)

    explicit DockWidgetPanel(DockPanelManager *manager);
    DockWidgetPanel(const QString &caption, DockPanelManager *manager);
    ~DockWidgetPanel() override;

    QWidget *widget() const;
    bool isValid() const;
    // The panel takes the widget as child; a previous one is hidden and
    // removed from the layout, not deleted.
    void setWidget(QWidget *widget);
    QWidget *titleBar() const;
    // The title bar wrapper owns the widget.
    void setTitleBar(QWidget *widget);

    QString caption() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    // The panel's own flags OR the manager's default features.
    DockPanelFeatures features() const;
    void setFeatures(DockPanelFeatures features);
    Orvane::DockPanelAreas allowedAreas() const;
    void setAllowedAreas(Orvane::DockPanelAreas areas);
    bool isAreaAllowed(Orvane::DockPanelAreas area) const;
    QMenu *menuButton() const;
    void setMenuButton(QMenu *menu);
    QAction *visibleAction() const;

    // The layout information kept under the panel's id (a panel without an id
    // first gets one from its caption); null for a panel without a manager.
    PanelLayoutInfo *layoutRecord();
    // The layout the panel returns to when it changes state: the floating
    // layout when docked is true, the docking layout otherwise.
    DockLayoutPanel *otherStateLayout(bool docked);

    bool isClosed() const;
    bool isAutoHide() const;
    bool isFloat() const;
    bool isActive() const;

    void activate();
    void showPanel();
    void closePanel();
    void deactivate();
    void setFloat(bool set);
    void setAutoHide(bool set);

    DockWidgetPanelPrivate &orv_d();
    const DockWidgetPanelPrivate &orv_d() const;

public Q_SLOTS:
    void setCaption(const QString &caption);

Q_SIGNALS:
    void featuresChanged(DockWidgetPanel::DockPanelFeatures features);
    void allowedAreasChanged(Orvane::DockPanelAreas allowedAreas);

protected:
    explicit DockWidgetPanel(DockWidgetPanelPrivate &d, DockPanelManager *manager);
    void initStyleOption(QStyleOptionFrame *option) const;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(DockWidgetPanel)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DockWidgetPanel::DockPanelFeatures)

#endif // DOCKWIDGETPANEL_H
