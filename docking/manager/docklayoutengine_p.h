#ifndef DOCKLAYOUTENGINE_P_H
#define DOCKLAYOUTENGINE_P_H

// Not part of the public API; may change without notice.

#include "orvanedocking_global.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QStringList>

class DockAutoHideLayoutPanel;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManager;
class DockSplitLayoutPanel;
class DockWindowBase;

// Where a panel id was last seen: the layouts that showing, docking back and
// floating return the panel to, and its tab position.
struct PanelLayoutInfo
{
    bool isDocument = false;
    bool active = false;
    int tabIndex = -1;
    DockLayoutPanel *floatingLayout = nullptr;
    DockLayoutPanel *dockingLayout = nullptr;
    DockLayoutPanel *lastLayout = nullptr;
};

// The state of one layout: the registries of panels, layout panels and
// windows, the docked tree with its central panel and the layout information
// per panel id. Lists keep registration order.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockLayoutEngine : public QObject
{
    Q_OBJECT

public:
    explicit DockLayoutEngine(QObject *manager);
    ~DockLayoutEngine() override;

    DockPanelManager *dockManager() const;
    QWidget *hostWidget() const;

    void registerPanel(DockPanelBase *panel);
    void unregisterPanel(DockPanelBase *panel);
    // Drops every panel from the registry (they move to another engine).
    void clearPanels();
    // A registered panel's id changed from oldId.
    void panelIdChanged(DockPanelBase *panel, const QString &oldId);
    void registerLayoutPanel(DockLayoutPanel *panel);
    void unregisterLayoutPanel(DockLayoutPanel *panel);
    void registerWindow(DockWindowBase *window);
    void raiseWindow(DockWindowBase *window);
    void unregisterWindow(DockWindowBase *window);

    DockPanelBase *findPanel(const QString &id) const;
    QString uniqueId(const QString &caption) const;
    PanelLayoutInfo &infoFor(DockPanelBase *panel, const QString &id);
    bool hasInfo(const QString &id) const;
    void forget(const QString &id);
    bool renamePanelId(DockPanelBase *panel, const QString &oldId, const QString &newId);

    void setRootPanel(DockSplitLayoutPanel *panel);
    // Makes newCentral (a new central panel when null) the central panel:
    // it takes the old one's place, which is deleted, or joins the root.
    void createCentralPanel(DockLayoutPanel *newCentral = nullptr);

    void layoutArea(const QRect &rect);
    void purgeLayoutPanels();
    // 1 left, 2 right, 3 top, 4 bottom: the edge nearest to which panel lies
    // relative to the central panel.
    int autoHideSide(QWidget *panel) const;

    QObject *manager;
    DockSplitLayoutPanel *rootPanel = nullptr;
    DockLayoutPanel *centralPanel = nullptr;
    QList<DockPanelBase *> panels;
    QList<DockLayoutPanel *> layoutPanels;
    QList<DockWindowBase *> dockWindows;
    DockAutoHideLayoutPanel *autoHidePanels[4] = { nullptr, nullptr, nullptr, nullptr };
    QHash<QString, PanelLayoutInfo> layoutInfo;
    QHash<DockLayoutPanel *, QStringList> pendingChildren;
    QRect area;
    // How many registered panels carry each id, and the panel of an id
    // that one panel carries: findPanel answers without reading every
    // panel, which a load or an editor opening its files asks per panel.
    QHash<QString, int> idCount;
    QHash<QString, DockPanelBase *> panelOfId;
    // Counts the changes of the tree: panels moving, layout panels and
    // windows coming and going.
    quint64 treeChanges = 0;
    bool cleanupPending = false;
    bool destroying = false;

private:
    void countId(DockPanelBase *panel, const QString &id);
    void uncountId(DockPanelBase *panel, const QString &id);
};

#endif // DOCKLAYOUTENGINE_P_H
