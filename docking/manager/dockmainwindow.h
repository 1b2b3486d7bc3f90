#ifndef DOCKMAINWINDOW_H
#define DOCKMAINWINDOW_H

#include "dockdefines.h"

#include <QtWidgets/QWidget>

class QMenuBar;
class QStatusBar;
class DockBarBase;
class DockBarManager;
class DockDocumentPanel;
class DockMainWindowPrivate;
class DockPanelBase;
class DockPanelManager;
class DockToolBar;
class DockWidgetPanel;
class DockWindowBase;
class WindowTitleBar;

ORVANE_DOCKING_EXPORT const char *getDockingVersion();

// The top-level window of a docking application: menu bar, four toolbar
// sites, the docked panels around the central widget, and a status bar. It
// owns one toolbar manager and one panel manager and forwards to them.
class ORVANE_DOCKING_EXPORT DockMainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DockMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DockMainWindow() override;

    DockPanelManager *dockPanelManager() const;
    DockBarManager *dockBarManager() const;

    DockWidgetPanel *addDockPanel(const QString &title, const QSize &sizeHint, Orvane::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    DockWidgetPanel *addDockPanel(const QString &title, Orvane::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Orvane::DockPanelArea area,
                         DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, Orvane::DockPanelArea area, DockPanelBase *targetPanel = nullptr);
    DockDocumentPanel *addDocumentPanel(const QString &title = QString());
    void insertDocumentPanel(DockDocumentPanel *documentPanel);
    DockWindowBase *addDockWindow(DockPanelBase *panel, const QRect &rect);
    // Detaches the panel without asking anyone; it is not deleted.
    void removeDockPanel(DockWidgetPanel *panel);
    void clearDockPanels();

    DockToolBar *addToolBar(const QString &title, Orvane::DockBarArea barPosition);
    void insertDockBar(DockToolBar *before, DockToolBar *bar);
    bool insertDockBar(DockToolBar *bar, Orvane::DockBarArea position);
    void moveDockBar(DockToolBar *before, DockToolBar *bar);
    void removeDockBar(DockToolBar *bar);
    void clearDockBars();
    const QList<DockBarBase *> &dockBars() const;

    QWidget *centralWidget() const;
    // A QMdiArea gets minimize, restore and close buttons in the menu bar
    // while one of its sub-windows is maximized.
    void setCentralWidget(QWidget *widget);
    // Made on first use.
    QMenuBar *menuBar() const;
    void setMenuBar(QMenuBar *menubar);
    QStatusBar *statusBar() const;
    void setStatusBar(QStatusBar *statusbar);
    WindowTitleBar *titleBar() const;
    QWidget *titleBarWidget() const;
    void setTitleBarWidget(QWidget *widget);

    // Writes the toolbar document to deviceBars and the panel document to
    // devicePanels; one device given twice receives both, one after the other.
    // A document that could not be written (a device that refused bytes, a
    // full disk) is reported by saveError().
    void saveStateToDevice(QIODevice *deviceBars, QIODevice *devicePanels);
    // Why the last saveStateToDevice() failed; empty when it wrote every
    // document it was asked for.
    QString saveError() const;
    bool loadStateFromDevice(QIODevice *deviceBars, QIODevice *devicePanels);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class DockMainWindowPrivate;
    DockMainWindowPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockMainWindow)
};

#endif // DOCKMAINWINDOW_H
