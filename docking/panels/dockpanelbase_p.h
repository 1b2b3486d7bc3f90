#ifndef DOCKPANELBASE_P_H
#define DOCKPANELBASE_P_H

// Not part of the public API; may change without notice.

#include "dockpanelbase.h"

#include <QtCore/QObject>
#include <QtCore/QSize>

class DockLayoutEngine;

class ORVANE_DOCKING_AUTOTEST_EXPORT DockPanelBasePrivate : public QObject
{
    Q_OBJECT

public:
    explicit DockPanelBasePrivate(DockLayoutEngine *engine);
    ~DockPanelBasePrivate() override;

    virtual bool isEmpty() const;
    virtual bool isAutoHide() const;
    // Callers only compare the result with -1.
    virtual int indexOfPanel(const DockPanelBase *panel) const;
    // Callers pass (0, 0) as minimum.
    virtual void sizeLimits(QSize &minimum, QSize &maximum) const;
    virtual void requestRelayout(bool now);
    virtual void setPanelGeometry(const QRect &rect);
    virtual void init();
    virtual void setId(const QString &id);

    DockPanelManager *manager() const;

    // The panels of className in the tree that panel heads, panel itself
    // included: a drag may take a single panel (a tab) as well as a
    // container.
    static QList<DockPanelBase *> treePanels(const DockPanelBase *panel, const char *className);

    DockPanelBase *owner = nullptr;
    DockLayoutEngine *engine;
    DockPanelBase *parentPanel = nullptr;
    DockWindowBase *dockWindow = nullptr;
    // Taken out by removeDockPanel: the program's until it is placed again,
    // so that the manager leaves it alive when it goes.
    bool callerOwned = false;
    QString id;
    QSize dockSize = QSize(-1, -1);
    // Counts parent changes, so that a change made by a handler while
    // another runs is noticed by the one it interrupted.
    quint64 moveSerial = 0;
    // Working values of the split size computation.
    int wantedLength = 0;
    int assignedLength = 0;

private Q_SLOTS:
    void panelObjectNameChanged(const QString &objectName);
};

#endif // DOCKPANELBASE_P_H
