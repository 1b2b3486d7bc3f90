#ifndef DOCKBARMANAGER_P_H
#define DOCKBARMANAGER_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "dockbarmanager.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include "dockbarsite.h"

class IXmlStreamReader;
class ORVANE_DOCKING_AUTOTEST_EXPORT DockBarManagerPrivate : public QObject
{
    Q_OBJECT

public:
    explicit DockBarManagerPrivate(DockBarManager *owner);
    ~DockBarManagerPrivate() override;

    void init();
    bool dockToArea(DockBarBase *bar, int area);
    bool floatBar(DockBarBase *bar);
    bool dockAtRect(DockBarBase *bar, const QRect &globalRect, DockBarSite *site);
    void removeBar(DockBarBase *bar);
    DockBarSite *siteAt(const QPoint &globalPos, DockBarSite *current) const;
    int horizontalBarHeight() const;
    DockBarBase *findBar(const QString &id) const;
    void assignMissingIds();
    // Reads a toolbar layout document; nothing changes unless all of it is
    // accepted.
    bool loadDocument(IXmlStreamReader *reader);
    void orvCheckUniqueName() const;
    DockBarSite *site(int area) const { return sites.value(area, nullptr); }
    void relayout(bool activate);
    // The least room the bar sites leave an inner area of the given minimum
    // in: their bars shown at least to their handle and overflow button.
    QSize minimumSizeAround(const QSize &inner) const;

    DockBarManager *owner;
    QList<DockBarBase *> bars;
    QMap<int, QPointer<DockBarSite>> sites;

private:
    Q_DISABLE_COPY(DockBarManagerPrivate)
};

#endif // DOCKBARMANAGER_P_H
