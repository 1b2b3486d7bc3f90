#ifndef DOCKTABSCROLLING_P_H
#define DOCKTABSCROLLING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtWidgets/QTabBar>

// The least each tab's label keeps of its text, right elided: eight
// characters, and at least one past the longest start it shares with another
// tab, so that no two labels read alike ("do…" for every "document01.txt").
// Kept by the texts, which a layout pass reads tab by tab: QTabBar lays all
// its tabs out for each tab added, so a tab added or removed updates only
// its sorted neighbours, and each text's widths are measured once.
class OrvTabLabels
{
public:
    // The lengths changed after the pass had read earlier tabs.
    bool stale = false;

    int keptLength(const QTabBar *bar, int index);
    // Qt's tab size for index, with its text cut to the kept length.
    QSize minimumSize(const QTabBar *bar, int index, const QSize &whole);
    // The bar's font or style changed: widths are measured again.
    void clearWidths();

    // The least sizes a layout pass asked for, kept for the check that ends
    // the pass (see orvFollowTabScrolling) instead of asked again.
    void record(int index, const QSize &least);
    bool recorded(int index, QSize &least) const;
    void endPass() { ++m_pass; }

private:
    struct Widths
    {
        int kept = -1;
        int saved = 0;
    };

    void sync(const QTabBar *bar, int index);
    void rebuild();
    void add(const QString &text);
    void remove(const QString &text);
    // The least length of the text at it, from its sorted neighbours.
    void updateKeep(QMap<QString, int>::const_iterator it);

    QStringList m_texts;
    // Every text once, sorted, with how many tabs carry it.
    QMap<QString, int> m_sorted;
    QHash<QString, int> m_keep;
    QHash<QString, Widths> m_widths;
    QFont m_font;
    bool m_changed = false;
    QList<QSize> m_least;
    QList<quint64> m_leastPass;
    quint64 m_pass = 1;
};

// Whether a tab bar whose tabs no longer fit at their least (see
// OrvTabLabels) scrolls instead: then its tabs keep their whole names.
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
// it starts or stops scrolling, or when the labels' least lengths changed
// while the pass measured. wholeTabs is what minimumTabSizeHint answers by;
// checking guards against the layout this causes.
template <typename MinimumOf>
void orvFollowTabScrolling(QTabBar *bar, bool &wholeTabs, bool &checking, OrvTabLabels &labels, MinimumOf minimumOf)
{
    if (checking)
        return;
    const bool whole = orvTabsScrollWhole(bar, minimumOf);
    const bool stale = labels.stale;
    labels.stale = false;
    if (whole == wholeTabs && !stale)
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
