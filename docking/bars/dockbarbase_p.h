#ifndef DOCKBARBASE_P_H
#define DOCKBARBASE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "dockbarbase.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include "dockbarmanager.h"
#include "dockbarsite.h"

class ORVANE_DOCKING_AUTOTEST_EXPORT DockBarBasePrivate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)

public:
    explicit DockBarBasePrivate(DockBarBase *owner = nullptr);
    ~DockBarBasePrivate() override;

    static DockBarBasePrivate *get(DockBarBase *bar) { return bar->orv_d_ptr; }
    static const DockBarBasePrivate *get(const DockBarBase *bar) { return bar->orv_d_ptr; }

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    bool isFloating() const { return m_area == Orvane::FloatingDockBarArea; }

    DockBarBase *owner = nullptr;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_area = Orvane::TopDockBarArea;
    // Guarded: a site may be deleted with its window before the bar.
    QPointer<DockBarSite> barSite;
    QRect dockRect;
    QRect floatRect;
    QString caption;
    bool captionSet = false;
    // Guarded: bars that the manager let go keep their link (see clearDockBars).
    QPointer<DockBarManager> barManager;

Q_SIGNALS:
    void orientationChanged(Qt::Orientation orientation);

private:
    Q_DISABLE_COPY(DockBarBasePrivate)
};

#endif // DOCKBARBASE_P_H
