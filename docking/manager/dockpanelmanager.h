#ifndef DOCKPANELMANAGER_H
#define DOCKPANELMANAGER_H

#include "dockdefines.h"
// panelRequested hands its handlers a DockPanelRequestedArgs to fill in.
#include "dockpaneloptions.h"
#include "dockwidgetpanel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

class QIODevice;
class QMainWindow;
class IXmlStreamReader;
class IXmlStreamWriter;
class DockDocumentPanel;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManagerPrivate;
class DockWindowBase;

// The object through which an application uses the docking panels of one
// host widget. Every operation that changes the tree runs inside an update
// bracket; the tree is tidied and laid out once, when the outermost closes.
// The manager deletes the panels registered with it when it is destroyed.
class ORVANE_DOCKING_EXPORT DockPanelManager : public QObject
{
    Q_OBJECT

public:
    // The manager's parent is widget, which hosts the docked tree.
    explicit DockPanelManager(QWidget *widget);
    // Hosts the tree in a new widget that becomes the window's central widget,
    // with the window's former central widget in the central panel. Without a
    // central widget the host stays outside the window until the window is
    // given one: that one then goes into the central panel, as through
    // setCentralWidget, and the host takes its place.
    explicit DockPanelManager(QMainWindow *window);
    ~DockPanelManager() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *managedWidget() const;

    DockWidgetPanel *addDockPanel(const QString &title, const QSize &sizeHint, Orvane::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    DockWidgetPanel *addDockPanel(const QString &title, Orvane::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Orvane::DockPanelArea area,
                         DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, Orvane::DockPanelArea area, DockPanelBase *targetPanel = nullptr);

    // Documents go into the document area, which is made on first use in
    // place of the central panel.
    DockDocumentPanel *addDocumentPanel(const QString &title);
    void insertDocumentPanel(DockDocumentPanel *documentPanel);
    DockLayoutPanel *createDocumentLayout() const;
    QList<DockDocumentPanel *> documentPanelList() const;

    // Floats panel in a new floating window; null when vetoed or when no
    // floating window can be made.
    DockWindowBase *addDockWindow(DockPanelBase *panel, const QRect &rect);
    void showDockPanel(DockWidgetPanel *panel, bool setFocus = true);
    void closeDockPanel(DockWidgetPanel *panel);
    // Detaches the panel without asking anyone; the panel is not deleted:
    // it stays the caller's, with its content.
    void removeDockPanel(DockWidgetPanel *panel);
    bool restoreDockPanel(DockWidgetPanel *panel);
    // Drops what the manager remembers of an id, so that saved layouts no
    // longer carry it; also from a panelRequested handler that cannot supply
    // the panel (a document whose file is gone).
    void forgetDockPanel(const QString &id);
    // Detaches every panel; they stay registered and alive.
    void clearDockPanels();
    // A panel floats with its tab group; a document floats alone, as a
    // dragged tab does.
    void setDockPanelFloat(DockWidgetPanel *panel, bool set);
    void setDockPanelAutoHide(DockWidgetPanel *panel, bool set);
    bool isDockPanelFloat(const DockWidgetPanel *panel) const;
    bool isDockPanelAutoHide(const DockWidgetPanel *panel) const;
    bool isDockPanelClosed(DockWidgetPanel *panel) const;
    DockWidgetPanel *activeDockPanel() const;
    QList<DockWidgetPanel *> widgetPanelList() const;
    DockLayoutPanel *layoutPanel() const;
    void bestFit();

    void beginUpdate();
    void endUpdate();

    // The panel layout document. The writer, reader and device stay the
    // caller's. Loading replaces the layout only when the whole document was
    // accepted, and asks for missing panels through panelRequested.
    bool saveStateToXML(IXmlStreamWriter *xmlwriter);
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToFile(const QString &fileName, bool autoFormatting = true);
    bool loadStateFromXML(IXmlStreamReader *xmlreader);
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromFile(const QString &fileName);

    // The central panel becomes the widget's parent and deletes it with
    // itself; a replaced central widget leaves without being deleted.
    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;

    DockPanelOptions &options() const;
    int margin() const;
    void setMargin(int margin);
    void setArrowMarkersShown(bool show);
    void setDockPanelTransparentWhileDragging(bool transparent);
    void setDockPanelFullContentsWhileDraggingShown(bool show);
    void setDefaultPaneFeatures(DockWidgetPanel::DockPanelFeatures features);

    const QString &dockWindowTitle() const;
    void setDockWindowTitle(const QString &title);

    static bool loadTranslation(const QString &country = QString());
    static QString tr_compatible(const char *s, const char *c = nullptr);

    DockPanelManagerPrivate &orv_d() { return *orv_d_ptr; }
    const DockPanelManagerPrivate &orv_d() const { return *orv_d_ptr; }

Q_SIGNALS:
    // handled arrives true; a receiver that sets it to false refuses the
    // showing, closing, hiding or floating (true lets it go ahead).
    void aboutToShow(DockPanelBase *panel, bool &handled);
    void aboutToClose(DockPanelBase *panel, bool &handled);
    void aboutToAutoHide(DockPanelBase *panel, bool &handled);
    void aboutToFloat(DockPanelBase *panel, bool &handled);
    void dockPanelActivated(DockWidgetPanel *panel);
    void dockPanelDeactivated(DockWidgetPanel *panel);
    void panelRequested(DockPanelRequestedArgs *args);

private:
    void construct(QWidget *widget);

    friend class DockPanelManagerPrivate;
    DockPanelManagerPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockPanelManager)
};

// Opens an update bracket for its lifetime. A handler run inside the bracket
// may delete the manager; the bracket then closes nothing.
class ORVANE_DOCKING_EXPORT DockUpdateBracket
{
public:
    explicit DockUpdateBracket(DockPanelManager *manager)
        : m_manager(manager)
    {
        if (m_manager != nullptr)
            m_manager->beginUpdate();
    }
    ~DockUpdateBracket()
    {
        if (m_manager != nullptr)
            m_manager->endUpdate();
    }

private:
    QPointer<DockPanelManager> m_manager;
    Q_DISABLE_COPY(DockUpdateBracket)
};

#endif // DOCKPANELMANAGER_H
