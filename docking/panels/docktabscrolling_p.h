#ifndef DOCKTABSCROLLING_P_H
#define DOCKTABSCROLLING_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <climits>
#include <numeric>

// The least each tab's label keeps of its text, right elided: eight
// characters, and at least one past the longest start it shares with another
// tab, so that no two labels read alike ("do…" for every "document01.txt").
// Kept by the texts, which a layout pass reads tab by tab.
struct OrvTabLabels
{
    QStringList texts;
    QList<int> keep;
    // The lengths changed after the pass had read earlier tabs.
    bool stale = false;

    int keptLength(const QTabBar *bar, int index)
    {
        if (texts.size() != bar->count() || texts.at(index) != bar->tabText(index))
            measure(bar, index);
        return keep.at(index);
    }

    void measure(const QTabBar *bar, int index)
    {
        const QList<int> before = keep;
        const int n = bar->count();
        texts.clear();
        for (int i = 0; i < n; ++i)
            texts.append(bar->tabText(i));
        // Sorted, a text shares its longest start with a neighbour.
        QList<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](int a, int b) { return texts.at(a) < texts.at(b); });
        keep = QList<int>(n, 8);
        for (int k = 1; k < n; ++k) {
            const QString &a = texts.at(order.at(k - 1));
            const QString &b = texts.at(order.at(k));
            const qsizetype end = qMin(a.size(), b.size());
            qsizetype common = 0;
            while (common < end && a.at(common) == b.at(common))
                ++common;
            const int least = int(qMin<qsizetype>(common + 1, INT_MAX));
            keep[order.at(k - 1)] = qMax(keep.at(order.at(k - 1)), least);
            keep[order.at(k)] = qMax(keep.at(order.at(k)), least);
        }
        if (index > 0 && before.size() == n && before != keep)
            stale = true;
    }

    // Qt's tab size for index, with its text cut to the kept length.
    QSize minimumSize(const QTabBar *bar, int index, const QSize &whole)
    {
        const QString text = bar->tabText(index);
        const int kept = keptLength(bar, index);
        if (kept >= text.size())
            return whole;
        const QFontMetrics metrics = bar->fontMetrics();
        const int full = metrics.size(Qt::TextShowMnemonic, text).width();
        // A character to spare: the style's text rectangle may round
        // smaller than the tab it measured.
        const int label = metrics.size(Qt::TextShowMnemonic, text.left(kept) + QChar(0x2026)).width()
            + metrics.averageCharWidth();
        const int saved = qMax(0, full - label);
        const QTabBar::Shape shape = bar->shape();
        const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
            || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
        return vertical ? QSize(whole.width(), whole.height() - saved) : QSize(whole.width() - saved, whole.height());
    }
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
