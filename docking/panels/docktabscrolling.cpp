/*
 * Works out how far each tab text of a bar may be cut and turns that into the tab's smallest size.
 * A size request goes from minimumSize to keptLength, which compares the stored texts with the bar
 * and lets sync apply any difference through add and remove. These hand the affected texts to
 * updateKeep. Widths are measured only afterwards, for texts longer than their kept length. Apart
 * from this, record and recorded hold sizes that count for the current pass alone.
 */
#include "docktabscrolling_p.h"

#include <QtGui/QFontMetrics>

#include <climits>
#include <iterator>

namespace {

// Capped one below INT_MAX so that the callers can add one without overflow.
int commonStart(const QString &a, const QString &b)
{
    const qsizetype end = qMin(a.size(), b.size());
    qsizetype common = 0;
    while (common < end && a.at(common) == b.at(common))
        ++common;
    return int(qMin<qsizetype>(common, INT_MAX - 1));
}

} // namespace

// The two neighbours are enough: in sorted order no other text shares a longer start with this
// one. "document01.txt" beside "document02.txt" shares 9 characters, so both keep 10.
void OrvTabLabels::updateKeep(QMap<QString, int>::const_iterator it)
{
    const QString &text = it.key();
    int keep = 8;
    // The same text twice is kept whole.
    if (it.value() > 1)
        keep = int(qMin<qsizetype>(text.size() + 1, INT_MAX));
    if (it != m_sorted.cbegin())
        keep = qMax(keep, commonStart(std::prev(it).key(), text) + 1);
    if (const auto next = std::next(it); next != m_sorted.cend())
        keep = qMax(keep, commonStart(text, next.key()) + 1);
    const int before = m_keep.value(text, -1);
    if (before == keep)
        return;
    m_keep.insert(text, keep);
    // A text without an earlier length does not count as changed, since no tab can have been
    // measured by one.
    if (before >= 0)
        m_changed = true;
}

void OrvTabLabels::add(const QString &text)
{
    auto it = m_sorted.find(text);
    if (it != m_sorted.end()) {
        // Another tab with a known text leaves the neighbours alone: their lengths depend on the
        // text, not on its count.
        ++it.value();
        updateKeep(it);
        return;
    }
    it = m_sorted.insert(text, 1);
    updateKeep(it);
    if (it != m_sorted.begin())
        updateKeep(std::prev(it));
    if (std::next(it) != m_sorted.end())
        updateKeep(std::next(it));
}

void OrvTabLabels::remove(const QString &text)
{
    auto it = m_sorted.find(text);
    if (it == m_sorted.end())
        return;
    if (--it.value() > 0) {
        updateKeep(it);
        return;
    }
    const auto next = m_sorted.erase(it);
    m_keep.remove(text);
    // The two texts beside it are neighbours now.
    if (next != m_sorted.end())
        updateKeep(next);
    if (next != m_sorted.begin())
        updateKeep(std::prev(next));
}

void OrvTabLabels::rebuild()
{
    m_sorted.clear();
    m_keep.clear();
    for (const QString &text : std::as_const(m_texts))
        ++m_sorted[text];
    for (auto it = m_sorted.cbegin(); it != m_sorted.cend(); ++it)
        updateKeep(it);
}

void OrvTabLabels::sync(const QTabBar *bar, int index)
{
    const int n = bar->count();
    QStringList now;
    now.reserve(n);
    for (int i = 0; i < n; ++i)
        now.append(bar->tabText(i));
    m_changed = false;
    const qsizetype was = m_texts.size();
    if (now.size() == was + 1 || now.size() == was - 1) {
        // One tab added or taken away, the usual change: found by the rest
        // reading the same, one place apart.
        const QStringList &longer = now.size() > was ? now : m_texts;
        const QStringList &shorter = now.size() > was ? m_texts : now;
        qsizetype at = 0;
        while (at < shorter.size() && shorter.at(at) == longer.at(at))
            ++at;
        bool one = true;
        // With a, b, c before and a, x, b, c now, at stops at 1 and the rest matches one place on,
        // so x was added.
        for (qsizetype i = at; one && i < shorter.size(); ++i)
            one = shorter.at(i) == longer.at(i + 1);
        if (one) {
            if (now.size() > was)
                add(longer.at(at));
            else
                remove(longer.at(at));
            // Replaced only after add or remove, because longer may be m_texts itself.
            m_texts = now;
            // Tab 0 has no tab before it that could have been read with an old length.
            stale = stale || (index > 0 && m_changed);
            return;
        }
    }
    // Anything else (renamed, moved, several at once): by the texts that
    // came and went.
    QHash<QString, int> delta;
    for (const QString &text : std::as_const(m_texts))
        --delta[text];
    for (const QString &text : std::as_const(now))
        ++delta[text];
    // A renamed tab gives -1 for the old text and +1 for the new; a moved one gives 0 and changes
    // no length.
    for (auto it = delta.cbegin(); it != delta.cend(); ++it) {
        for (int i = it.value(); i < 0; ++i)
            remove(it.key());
        for (int i = 0; i < it.value(); ++i)
            add(it.key());
    }
    m_texts = now;
    stale = stale || (index > 0 && m_changed);
}

int OrvTabLabels::keptLength(const QTabBar *bar, int index)
{
    // Only the count and this one text are compared, so a rename elsewhere is noticed when that
    // tab is asked for. index must be a tab of the bar.
    if (m_texts.size() != bar->count() || m_texts.at(index) != bar->tabText(index))
        sync(bar, index);
    return m_keep.value(m_texts.at(index), 8);
}

void OrvTabLabels::clearWidths()
{
    // The kept lengths stay, as they depend on the texts alone.
    m_widths.clear();
}

QSize OrvTabLabels::minimumSize(const QTabBar *bar, int index, const QSize &whole)
{
    const int kept = keptLength(bar, index);
    const QString &text = m_texts.at(index);
    // Also true for a text on several tabs, whose kept length is one past its end.
    if (kept >= text.size())
        return whole;
    if (bar->font() != m_font) {
        m_widths.clear();
        m_font = bar->font();
    }
    // Bounded: a bar whose tabs keep new texts measures afresh.
    if (m_widths.size() > 4096 && !m_widths.contains(text))
        m_widths.clear();
    Widths &widths = m_widths[text];
    // True for a new entry, which starts at -1, and after a neighbour changed the length.
    if (widths.kept != kept) {
        const QFontMetrics metrics = bar->fontMetrics();
        const int full = metrics.size(Qt::TextShowMnemonic, text).width();
        // A character to spare: the style's text rectangle may round
        // smaller than the tab it measured.
        const int label = metrics.size(Qt::TextShowMnemonic, text.left(kept) + QChar(0x2026)).width()
            + metrics.averageCharWidth();
        widths.kept = kept;
        // If the full text takes 90 and the cut one 70, 20 is saved and a whole width of 120
        // becomes 100. Never negative, so the minimum does not exceed whole.
        widths.saved = qMax(0, full - label);
    }
    const int saved = widths.saved;
    const QTabBar::Shape shape = bar->shape();
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
        || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
    return vertical ? QSize(whole.width(), whole.height() - saved) : QSize(whole.width() - saved, whole.height());
}

void OrvTabLabels::record(int index, const QSize &least)
{
    if (index < 0)
        return;
    if (index >= m_least.size()) {
        // Slots skipped over get pass 0, which never matches because m_pass starts at 1.
        m_least.resize(index + 1);
        m_leastPass.resize(index + 1, 0);
    }
    m_least[index] = least;
    m_leastPass[index] = m_pass;
}

bool OrvTabLabels::recorded(int index, QSize &least) const
{
    // endPass outdates every entry at once by raising m_pass; least is left untouched on false.
    if (index < 0 || index >= m_least.size() || m_leastPass.at(index) != m_pass)
        return false;
    least = m_least.at(index);
    return true;
}
