// Shared helpers of the toolbar tests: a host window with a bar manager, bars
// of a fixed size, and a text dump of a site's rows.
#ifndef DOCKBARTESTHELPERS_H
#define DOCKBARTESTHELPERS_H

#include "dockbarbase_p.h"
#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "dockbarsite.h"
#include "dockbarsite_p.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"

#include <QtCore/QStringList>
#include <QtWidgets/QLayout>

namespace DockBarTest {

// A toolbar whose size hint the test chooses.
class FixedBar : public DockToolBar
{
public:
    FixedBar(const QString &id, const QSize &hint)
        : DockToolBar(id)
        , hint(hint)
    {
        setId(id);
    }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

// "|A B|C|": the rows of a site by bar id, "-" for a row without bars.
inline QString rows(const DockBarSite *site)
{
    QString text;
    QStringList row;
    const QList<QWidget *> &list = site->orv_d().rowList;
    for (int i = 0; i < list.size(); ++i) {
        QWidget *entry = list.at(i);
        if (entry != nullptr) {
            auto *bar = qobject_cast<DockBarBase *>(entry);
            row.append(bar != nullptr ? bar->id() : QStringLiteral("?"));
            continue;
        }
        if (i > 0)
            text += row.isEmpty() ? QStringLiteral("-") : row.join(QLatin1Char(' '));
        text += QLatin1Char('|');
        row.clear();
    }
    return text;
}

// Every managed bar sits where it says: in the row list of its site, and a
// child of that site, or floating outside every site.
inline bool consistent(DockBarManager *manager, QString *why)
{
    DockBarManagerPrivate &d = manager->orv_d();
    for (int area = 1; area <= 4; ++area) {
        const QList<QWidget *> &list = d.site(area)->orv_d().rowList;
        if (list.isEmpty() || list.first() != nullptr || list.last() != nullptr) {
            *why = QStringLiteral("site %1 does not begin and end with a row end").arg(area);
            return false;
        }
    }
    for (DockBarBase *bar : d.bars) {
        const DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        for (int area = 1; area <= 4; ++area) {
            const int entries = int(d.site(area)->orv_d().rowList.count(bar));
            const bool here = bd->barSite == d.site(area);
            if (entries != (here ? 1 : 0)) {
                *why = QStringLiteral("%1 is listed %2 times in site %3").arg(bar->id()).arg(entries).arg(area);
                return false;
            }
            if (here && bar->parentWidget() != d.site(area)) {
                *why = QStringLiteral("%1 is not a child of its site").arg(bar->id());
                return false;
            }
        }
    }
    return true;
}

} // namespace DockBarTest

#define DOCKBAR_CHECK(manager)                                                                                    \
    do {                                                                                                          \
        QString why_;                                                                                             \
        QVERIFY2(DockBarTest::consistent(manager, &why_), qPrintable(why_));                                      \
    } while (false)

#endif // DOCKBARTESTHELPERS_H
