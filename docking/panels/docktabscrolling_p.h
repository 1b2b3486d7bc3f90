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

// After a layout change of bar: lays it out again with the other minimum when
// it starts or stops scrolling. wholeTabs is what minimumTabSizeHint answers
// by; checking guards against the layout this causes.
template <typename MinimumOf>
void orvFollowTabScrolling(QTabBar *bar, bool &wholeTabs, bool &checking, MinimumOf minimumOf)
{
    if (checking)
        return;
    const bool whole = orvTabsScrollWhole(bar, minimumOf);
    if (whole == wholeTabs)
        return;
    wholeTabs = whole;
    checking = true;
    bar->setElideMode(bar->elideMode());
    checking = false;
}

// Qt's tab bar keeps the size of every text it ever measured for the life of
// the bar, so a bar whose tabs come and go under new names grows without
// end: counts a removed tab and answers true at every 1024th, when the
// caller drops its caches from the event loop (setting the elide mode is
// what empties Qt's).
inline bool orvTabCachesDue(int &removedSinceFlush)
{
    if (++removedSinceFlush < 1024)
        return false;
    removedSinceFlush = 0;
    return true;
}

#endif // DOCKTABSCROLLING_P_H
