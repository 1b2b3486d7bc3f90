#ifndef DOCKTABSCROLLING_P_H
#define DOCKTABSCROLLING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtWidgets/QTabBar>

// Whether a tab bar whose tabs no longer fit even elided scrolls instead:
// then its tabs keep their whole names, since tabs elided to their minimum
// all read alike ("do…"). minimumOf gives QTabBar's own elided minimum.
template <typename MinimumOf>
bool orvTabsScrollWhole(const QTabBar *bar, MinimumOf minimumOf)
{
    if (bar->elideMode() == Qt::ElideNone || !bar->usesScrollButtons() || bar->count() < 2)
        return false;
    const QTabBar::Shape shape = bar->shape();
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
        || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
    qint64 total = 0;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QSize size = minimumOf(i);
        total += vertical ? size.height() : size.width();
    }
    return total > (vertical ? bar->height() : bar->width());
}

#endif // DOCKTABSCROLLING_P_H
