#ifndef DOCKBARSITE_P_H
#define DOCKBARSITE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "dockbarsite.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class DockBarManager;
class DockMainWindowLayout;

class ORVANE_DOCKING_AUTOTEST_EXPORT DockBarSitePrivate : public QObject
{
    Q_OBJECT

public:
    DockBarSitePrivate(DockBarSite *owner, int area);
    ~DockBarSitePrivate() override;

    DockMainWindowLayout *mainWindowLayout() const;

    DockBarSite *owner;
    QPointer<DockBarManager> manager;
    int area;
    Qt::Orientation orientation;
    // The bars row after row; a null entry ends a row and the list always
    // begins with one.
    QList<QWidget *> rowList;

private:
    Q_DISABLE_COPY(DockBarSitePrivate)
};

#endif // DOCKBARSITE_P_H
