#ifndef DOCKBARBASE_H
#define DOCKBARBASE_H

#include "dockdefines.h"

#include <QtWidgets/QWidget>

class DockBarBasePrivate;
class DockBarManager;

// The base of every dockable bar: caption, id (the object name), area and
// orientation. A bar does not place itself; its manager docks it into one of
// the four bar sites or lets it float.
class ORVANE_DOCKING_EXPORT DockBarBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Orvane::DockBarArea dockBarArea READ dockBarArea WRITE setDockBarArea)

public:
    explicit DockBarBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DockBarBase() override;

    // The caption set with setCaption, else the title of the manager's window,
    // else the application's name.
    QString caption() const;
    void setCaption(const QString &caption);
    QString id() const;
    void setId(const QString &id);
    Orvane::DockBarArea dockBarArea() const;
    // False, changing nothing, without a manager or for an unknown area.
    bool setDockBarArea(Orvane::DockBarArea area);
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

protected:
    // Takes ownership of d.
    DockBarBase(DockBarBasePrivate &d, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    DockBarBasePrivate &orv_d() { return *orv_d_ptr; }
    const DockBarBasePrivate &orv_d() const { return *orv_d_ptr; }

private:
    friend class DockBarBasePrivate;
    friend class DockBarManager;
    friend class DockBarManagerPrivate;
    friend class DockBarSite;
    friend class DockBarWindow;
    friend class DockToolBarLayout;
    friend class DockBarLayoutDocument;
    DockBarBasePrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockBarBase)
};

#endif // DOCKBARBASE_H
