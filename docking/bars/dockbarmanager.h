#ifndef DOCKBARMANAGER_H
#define DOCKBARMANAGER_H

#include "dockdefines.h"

#include <QtCore/QObject>
#include <QtCore/QRect>

class QIODevice;
class IXmlStreamReader;
class IXmlStreamWriter;
class DockBarBase;
class DockBarManagerPrivate;
class DockToolBar;

// The toolbars of one window: the managed bars and the four bar sites around
// the window's docking area. The manager is a child of the window it manages,
// makes the window's layout a DockMainWindowLayout, and never deletes a bar or
// a site.
class ORVANE_DOCKING_EXPORT DockBarManager : public QObject
{
    Q_OBJECT

public:
    explicit DockBarManager(QWidget *widget);
    ~DockBarManager() override;

    QWidget *managedWidget() const;

    // A new bar adopted into area; null, leaving nothing behind, when the area
    // is refused. The bar belongs to its site or floating window.
    DockToolBar *addToolBar(const QString &name, Orvane::DockBarArea area);
    bool insertDockBar(DockToolBar *toolbar, Orvane::DockBarArea area);
    // Adopts toolbar and places it right after before.
    void insertDockBar(DockToolBar *before, DockToolBar *toolbar);
    void moveDockBar(DockToolBar *before, DockToolBar *toolbar);
    // The bar is hidden and leaves its site; it is not deleted.
    void removeDockBar(DockToolBar *toolbar);
    void clearDockBars();
    DockBarBase *dockBarAt(int index) const;
    int dockBarCount() const;
    const QList<DockBarBase *> &dockBars() const;
    QList<DockToolBar *> toolBars() const;

    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

    // Places the sites inside rect and returns what is left of it.
    QRect updateLayoutGeometry(const QRect &rect);

    bool saveStateToFile(const QString &fileName, bool autoFormatting = true);
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToXML(IXmlStreamWriter *xmlwriter);
    bool loadStateFromFile(const QString &fileName);
    // Reads one document from the device and leaves what follows it there.
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromXML(IXmlStreamReader *xmlreader);

    bool eventFilter(QObject *watched, QEvent *event) override;

    DockBarManagerPrivate &orv_d() { return *orv_d_ptr; }
    const DockBarManagerPrivate &orv_d() const { return *orv_d_ptr; }

private:
    friend class DockBarManagerPrivate;
    DockBarManagerPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockBarManager)
};

#endif // DOCKBARMANAGER_H
