// Greedy placement of the point labels of a view (ChartViewItem::arrangeLabels).
#include "chart2dviewserieslabelitem_p.h"
#include "chartlabelarrangement_p.h"
#include "chartdatapoint.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "chartseriesitem_p.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The pixels a rectangle covers as QRect::intersects reads it: a negative
// extent covers the pixels between its edges. A zero extent, which that test
// reads in a way of its own, has no span.
struct Span
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return left > right || top > bottom; }
    bool overlaps(const Span &o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool operator==(const Span &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    Span common(const Span &o) const
    {
        return { qMax(left, o.left), qMax(top, o.top), qMin(right, o.right), qMin(bottom, o.bottom) };
    }
};

bool axisSpan(int a1, int a2, int &lo, int &hi)
{
    if (a2 >= a1) {
        lo = a1;
        hi = a2;
        return true;
    }
    if (a2 == a1 - 1)
        return false;
    lo = a2 + 1;
    hi = a1 - 1;
    return true;
}

bool pixelSpan(const QRect &r, Span &s)
{
    return axisSpan(r.left(), r.right(), s.left, s.right)
        && axisSpan(r.top(), r.bottom(), s.top, s.bottom);
}

// The pixels the rectangles placed so far cover. Where the labels are (the
// window) one bitmap holds them, so that a candidate place of a label is
// answered from a few words however crowded the plot is. Beyond it the
// rectangles are bucketed by 64-pixel cells, and a cell that many meet keeps
// a bitmap of its own. Every answer is the one a linear scan of the label's
// candidates would give.
class OccupiedIndex
{
public:
    // The window is the first of the two areas (in pixels) small enough to
    // be held: where the labels are, or else the view.
    OccupiedIndex(const Span &window, const Span &fallback)
    {
        if (!useWindow(window))
            useWindow(fallback);
    }

    void append(const QRect &r)
    {
        const int id = int(m_rects.size());
        m_rects.push_back(r);
        Span s;
        if (!pixelSpan(r, s)) {
            m_spans.push_back(Span());
            m_unusual.push_back(id);
            return;
        }
        m_spans.push_back(s);
        if (cellCount(s) > MaxCells) {
            m_oversized.push_back(id);
            return;
        }
        coverWindow(s);
        if (insideWindow(s))
            return;
        for (int cy = cell(s.top); cy <= cell(s.bottom); ++cy) {
            for (int cx = cell(s.left); cx <= cell(s.right); ++cx) {
                if (cellInWindow(cx, cy))
                    continue;
                Cell &c = m_cells[cellKey(cx, cy)];
                c.ids.push_back(id);
                if (c.covered) {
                    cover(c, cx, cy, s);
                } else if (c.ids.size() > CrowdedCell) {
                    c.covered.reset(new quint64[CellSize]());
                    for (int other : c.ids)
                        cover(c, cx, cy, m_spans[size_t(other)]);
                }
            }
        }
    }

    // A label's search region, worked out once for all its candidates.
    struct Probe
    {
        QRect region;
        Span span;
        bool hasSpan = false;
    };
    static Probe probe(const QRect &region)
    {
        Probe p;
        p.region = region;
        p.hasSpan = pixelSpan(region, p.span);
        return p;
    }

    // Whether a rectangle placed before meets both r and the label's search
    // region.
    bool anyIntersecting(const QRect &r, const Probe &probe) const
    {
        for (int id : m_unusual) {
            const QRect &o = m_rects[size_t(id)];
            if (o.intersects(r) && o.intersects(probe.region))
                return true;
        }
        Span rs;
        if (probe.hasSpan && pixelSpan(r, rs)) {
            // A rectangle that meets both r and the region meets their
            // common part: three intervals that meet pairwise share a point.
            const Span q = rs.common(probe.span);
            if (!q.isEmpty())
                return anyCovering(q);
        }
        // r and the region have no pixel in common (a line of negative
        // length): the rectangles that meet both, one by one.
        for (const QRect &o : m_rects)
            if (o.intersects(r) && o.intersects(probe.region))
                return true;
        return false;
    }

    // Whether no rectangle has a zero extent, so that the common part of a
    // label's place and its region answers for both.
    bool allSpanned() const { return m_unusual.empty(); }

    // Whether every span within s is answered by the window alone.
    bool windowAnswers(const Span &s) const { return m_oversized.empty() && insideWindow(s); }
    // q lies inside the window: whether a rectangle placed before covers a
    // pixel of it.
    bool windowCovers(const Span &q) const
    {
        const int x0 = q.left - m_window.left, x1 = q.right - m_window.left;
        const int w0 = x0 >> CellShift, w1 = x1 >> CellShift;
        const quint64 fromLeft = ~quint64(0) << (x0 & (CellSize - 1));
        const quint64 toRight = ~quint64(0) >> (CellSize - 1 - (x1 & (CellSize - 1)));
        const quint64 firstMask = w0 == w1 ? fromLeft & toRight : fromLeft;
        const quint64 lastMask = toRight;
        const quint64 *row = &m_bits[size_t(q.top - m_window.top) * size_t(m_words)];
        for (int y = q.top; y <= q.bottom; ++y, row += m_words) {
            if (row[w0] & firstMask)
                return true;
            if (w1 > w0) {
                for (int w = w0 + 1; w < w1; ++w)
                    if (row[w])
                        return true;
                if (row[w1] & lastMask)
                    return true;
            }
        }
        return false;
    }

    // Whether a rectangle placed before covers a pixel of q.
    bool anyCovering(const Span &q) const
    {
        for (int id : m_oversized)
            if (m_spans[size_t(id)].overlaps(q))
                return true;
        if (insideWindow(q))
            return windowCovers(q);
        if (cellCount(q) > MaxCells) {
            for (const Span &s : m_spans)
                if (!s.isEmpty() && s.overlaps(q))
                    return true;
            return false;
        }
        for (int cy = cell(q.top); cy <= cell(q.bottom); ++cy) {
            for (int cx = cell(q.left); cx <= cell(q.right); ++cx) {
                const Span part = q.common(cellSpan(cx, cy));
                if (cellInWindow(cx, cy)) {
                    if (windowCovers(part))
                        return true;
                    continue;
                }
                const auto it = m_cells.find(cellKey(cx, cy));
                if (it == m_cells.end())
                    continue;
                const Cell &c = it->second;
                if (c.covered) {
                    const quint64 mask = bits(part.left - cx * CellSize, part.right - cx * CellSize);
                    for (int y = part.top; y <= part.bottom; ++y)
                        if (c.covered[size_t(y - cy * CellSize)] & mask)
                            return true;
                } else {
                    for (int id : c.ids)
                        if (m_spans[size_t(id)].overlaps(part))
                            return true;
                }
            }
        }
        return false;
    }

private:
    static constexpr int CellShift = 6;
    static constexpr int CellSize = 1 << CellShift;
    static constexpr qint64 MaxCells = 4096;
    static constexpr size_t CrowdedCell = 16;
    static constexpr qint64 MaxWindowWords = qint64(1) << 19;

    struct Cell
    {
        std::vector<int> ids;
        // One word a row: the pixels of the cell the rectangles cover.
        std::unique_ptr<quint64[]> covered;
    };

    // Arithmetic shift: the cell of a negative coordinate rounds down.
    static int cell(int v) { return v >> CellShift; }
    static qint64 cellCount(const Span &s)
    {
        return (qint64(cell(s.right)) - cell(s.left) + 1) * (qint64(cell(s.bottom)) - cell(s.top) + 1);
    }
    static Span cellSpan(int cx, int cy)
    {
        return { cx * CellSize, cy * CellSize, cx * CellSize + CellSize - 1, cy * CellSize + CellSize - 1 };
    }
    static quint64 cellKey(int cx, int cy)
    {
        return (quint64(quint32(cx)) << 32) | quint64(quint32(cy));
    }
    // The bits from lo to hi (0 to 63) of a word.
    static quint64 bits(int lo, int hi)
    {
        return (~quint64(0) >> (CellSize - 1 - (hi - lo))) << lo;
    }
    static void cover(Cell &c, int cx, int cy, const Span &s)
    {
        const Span part = s.common(cellSpan(cx, cy));
        if (part.isEmpty())
            return;
        const quint64 mask = bits(part.left - cx * CellSize, part.right - cx * CellSize);
        for (int y = part.top; y <= part.bottom; ++y)
            c.covered[size_t(y - cy * CellSize)] |= mask;
    }

    // The window: whole cells, one word a cell and row.
    bool useWindow(const Span &window)
    {
        if (window.isEmpty())
            return false;
        const qint64 words = qint64(cell(window.right)) - cell(window.left) + 1;
        const qint64 rows = (qint64(cell(window.bottom)) - cell(window.top) + 1) * CellSize;
        if (words * rows > MaxWindowWords)
            return false;
        m_window = { cell(window.left) * CellSize, cell(window.top) * CellSize,
                     cell(window.right) * CellSize + CellSize - 1,
                     cell(window.bottom) * CellSize + CellSize - 1 };
        m_words = int(words);
        m_bits.assign(size_t(words * rows), 0);
        return true;
    }
    bool insideWindow(const Span &s) const
    {
        return !m_bits.empty() && s.left >= m_window.left && s.right <= m_window.right
            && s.top >= m_window.top && s.bottom <= m_window.bottom;
    }
    bool cellInWindow(int cx, int cy) const { return insideWindow(cellSpan(cx, cy)); }
    void coverWindow(const Span &s)
    {
        if (m_bits.empty())
            return;
        const Span part = s.common(m_window);
        if (part.isEmpty())
            return;
        const int x0 = part.left - m_window.left, x1 = part.right - m_window.left;
        for (int y = part.top; y <= part.bottom; ++y) {
            quint64 *row = &m_bits[size_t(y - m_window.top) * size_t(m_words)];
            for (int w = x0 >> CellShift; w <= x1 >> CellShift; ++w)
                row[w] |= bits(qMax(x0, w * CellSize) - w * CellSize, qMin(x1, w * CellSize + CellSize - 1) - w * CellSize);
        }
    }
    std::vector<QRect> m_rects;
    std::vector<Span> m_spans;
    std::vector<int> m_oversized;
    std::vector<int> m_unusual;
    Span m_window;
    int m_words = 0;
    std::vector<quint64> m_bits;
    std::unordered_map<quint64, Cell> m_cells;
};

// The bars of a view, sorted along the axis across which they are thin (x
// for upright bars), so that a label meets only the few bars near it.
class BarIndex
{
public:
    explicit BarIndex(const std::vector<QRect> &bars)
    {
        qint64 wide = 0, tall = 0;
        for (size_t i = 0; i < bars.size(); ++i) {
            Span s;
            if (!pixelSpan(bars[i], s) || s.isEmpty())
                continue;
            m_bars.push_back({ s, int(i) });
            wide += qint64(s.right) - s.left;
            tall += qint64(s.bottom) - s.top;
        }
        m_upright = wide <= tall;
        for (const Bar &bar : m_bars)
            m_longest = qMax(m_longest, qint64(high(bar.span)) - low(bar.span));
        std::sort(m_bars.begin(), m_bars.end(),
                  [this](const Bar &a, const Bar &b) { return low(a.span) < low(b.span); });
    }

    // Whether r covers a pixel of a bar other than the one numbered own.
    bool covers(const QRect &r, int own) const
    {
        Span q;
        if (m_bars.empty() || !pixelSpan(r, q))
            return false;
        const qint64 from = qint64(low(q)) - m_longest;
        auto it = std::lower_bound(m_bars.begin(), m_bars.end(), from,
                                   [this](const Bar &bar, qint64 v) { return low(bar.span) < v; });
        for (; it != m_bars.end() && low(it->span) <= high(q); ++it) {
            if (it->id != own && it->span.overlaps(q))
                return true;
        }
        return false;
    }

private:
    struct Bar
    {
        Span span;
        int id;
    };
    int low(const Span &s) const { return m_upright ? s.left : s.top; }
    int high(const Span &s) const { return m_upright ? s.right : s.bottom; }

    std::vector<Bar> m_bars;
    qint64 m_longest = 0;
    bool m_upright = true;
};

qint64 clampWide(qint64 v, qint64 limit)
{
    return qBound(-limit, v, limit);
}

} // namespace

bool ChartLabelArrangement::Settings::operator==(const Settings &o) const
{
    return markerSize == o.markerSize && startAngle == o.startAngle && lineLength == o.lineLength
        && angleRange == o.angleRange && maximumDistance == o.maximumDistance
        && distanceScaling == o.distanceScaling;
}

void ChartLabelArrangement::clear()
{
    m_entries.clear();
}

void ChartLabelArrangement::beginLayout()
{
    ++m_layout;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [this](const Entry &e) { return e.layout + 1 < m_layout; }),
                    m_entries.end());
}

void ChartLabelArrangement::arrange(const QList<ChartLabelLayout *> &records, const QRect &view,
                                    const std::vector<QRect> &bars)
{
    if (records.isEmpty()) {
        clear();
        return;
    }
    Entry entry;
    entry.bars = bars;
    entry.keys.reserve(size_t(records.size()));
    for (const ChartLabelLayout *r : records) {
        const Settings settings{ r->markerSize,      r->startAngle,      r->lineLength,
                                 r->angleRange,      r->maximumDistance, r->distanceScaling };
        // The labels of a series share their settings: the last ones first,
        // then a short table, so that equal inputs always give equal keys.
        int index = -1;
        if (!entry.settings.empty() && entry.settings.back() == settings) {
            index = int(entry.settings.size()) - 1;
        } else if (entry.settings.size() <= 64) {
            const auto it = std::find(entry.settings.begin(), entry.settings.end(), settings);
            if (it != entry.settings.end())
                index = int(it - entry.settings.begin());
        }
        if (index < 0) {
            index = int(entry.settings.size());
            entry.settings.push_back(settings);
        }
        entry.keys.push_back({ r->anchor, r->labelSize, index, r->fixed ? r->fixedRect : QRect(), r->fixed,
                               r->fixed ? r->ownBar : -1 });
    }

    auto kept = std::find_if(m_entries.begin(), m_entries.end(),
                             [&entry](const Entry &e) { return e.sameInputs(entry); });
    if (kept != m_entries.end()) {
        std::rotate(m_entries.begin(), kept, kept + 1);
        ++m_reuses;
    } else {
        search(entry, view);
        ++m_searches;
        m_entries.insert(m_entries.begin(), std::move(entry));
        if (m_entries.size() > MaxKept)
            m_entries.pop_back();
    }
    m_entries.front().layout = m_layout;
    const std::vector<Result> &results = m_entries.front().results;
    for (qsizetype i = 0; i < records.size(); ++i) {
        ChartLabelLayout *r = records.at(i);
        const Result &result = results[size_t(i)];
        switch (result.outcome) {
        case Outcome::NotPlaced:
            r->angle = -1;
            r->placed = false;
            r->distance = std::numeric_limits<double>::max();
            break;
        case Outcome::Placed:
            r->angle = result.angle;
            r->placed = true;
            break;
        case Outcome::PlacedAtDistance:
            r->angle = result.angle;
            r->placed = true;
            r->distance = result.distance;
            break;
        }
    }
}

void ChartLabelArrangement::search(Entry &entry, const QRect &view)
{
    const std::vector<Key> &keys = entry.keys;
    entry.results.assign(keys.size(), Result());

    // Labels stand near their points: the points' area, with room around it
    // for the labels, or the view's when the points lie far apart.
    auto grown = [](qint64 left, qint64 top, qint64 right, qint64 bottom) {
        const qint64 room = 512;
        const qint64 lim = std::numeric_limits<int>::max();
        return Span{ int(clampWide(left - room, lim)), int(clampWide(top - room, lim)),
                     int(clampWide(right + room, lim)), int(clampWide(bottom + room, lim)) };
    };
    qint64 left = std::numeric_limits<int>::max(), top = left, right = -left, bottom = -left;
    for (const Key &key : keys) {
        left = qMin<qint64>(left, key.anchor.x());
        right = qMax<qint64>(right, key.anchor.x());
        top = qMin<qint64>(top, key.anchor.y());
        bottom = qMax<qint64>(bottom, key.anchor.y());
    }
    OccupiedIndex occupied(grown(left, top, right, bottom),
                           grown(view.left(), view.top(), view.right(), view.bottom()));
    const BarIndex bars(entry.bars);
    for (const Key &key : keys) {
        // A fixed label stands on its bar or bubble, which has no marker.
        if (key.fixed)
            continue;
        const QSize &marker = entry.settings[size_t(key.settings)].markerSize;
        const int k = int(marker.width() * 0.5 + 4.0);
        const int l = int(marker.height() * 0.5 + 4.0);
        occupied.append(QRect(key.anchor, key.anchor).adjusted(-k, -l, k, l));
    }

    // The angles to try, with their cosines and sines, are the same for
    // every label of the same settings: worked out once for each.
    struct Angle
    {
        int angle;
        double c;
        double s;
    };
    std::vector<std::vector<Angle>> angles(entry.settings.size());
    // The directions of a label are the same at every distance.
    struct Direction
    {
        int angle;
        double c;
        double s;
        int leanX;
        int leanY;
    };
    QVarLengthArray<Direction, 48> directions;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key &key = keys[i];
        const Settings &r = entry.settings[size_t(key.settings)];
        if (key.fixed) {
            // Where it stands, if that covers no label placed before it and
            // no other bar; a label not laid out (its point off the plot)
            // stands nowhere.
            const QRect &place = key.fixedRect;
            if (place.isNull() || occupied.anyIntersecting(place, occupied.probe(place))
                || bars.covers(place, key.ownBar))
                continue;
            occupied.append(place.adjusted(-4, -4, 4, 4));
            Result &result = entry.results[i];
            result.angle = int(std::trunc(qBound(-1e9, r.startAngle, 1e9)));
            result.outcome = Outcome::Placed;
            continue;
        }
        const int L = r.lineLength;
        const int start = int(std::trunc(qBound(-1e9, r.startAngle, 1e9)));
        const int range = qBound(0, r.angleRange, 360);
        const int end = start + range;
        int angleStep = range / 20;
        if (angleStep == 0)
            angleStep = range;
        const qint64 lmax = r.distanceScaling
            ? qint64(qBound(100, r.maximumDistance, 1000)) * L / 100
            : L;
        const int Lmax = int(clampWide(lmax, std::numeric_limits<int>::max() / 8));
        int lengthStep = (Lmax - L) / 10;
        if (lengthStep == 0)
            lengthStep = Lmax - L;
        const int w2 = key.labelSize.width() / 2;
        const int h2 = key.labelSize.height() / 2;
        const QPoint anchor = key.anchor;
        const qint64 reachX = 3 * qint64(Lmax) + w2;
        const qint64 reachY = 3 * qint64(Lmax) + h2;
        const qint64 lim = std::numeric_limits<int>::max() / 2;
        const QRect region(QPoint(int(clampWide(anchor.x() - reachX, lim)),
                                  int(clampWide(anchor.y() - reachY, lim))),
                           QPoint(int(clampWide(anchor.x() + reachX, lim)),
                                  int(clampWide(anchor.y() + reachY, lim))));
        const OccupiedIndex::Probe probe = occupied.probe(region);
        // Places of positive size, and no rectangle of zero extent: the
        // common part of a place and the region answers directly.
        const bool plain = w2 >= 0 && h2 >= 0 && probe.hasSpan && occupied.allSpanned();
        // Every place of the label lies within this box: when the window
        // holds it, the window alone answers.
        const qint64 boxX = qint64(qAbs(Lmax)) + 1 + 2 * qint64(w2), boxY = qint64(qAbs(Lmax)) + 1 + 2 * qint64(h2);
        const bool boxed = plain && anchor.x() - boxX >= std::numeric_limits<int>::min()
            && anchor.x() + boxX <= std::numeric_limits<int>::max()
            && anchor.y() - boxY >= std::numeric_limits<int>::min()
            && anchor.y() + boxY <= std::numeric_limits<int>::max();
        const Span box = boxed ? Span{ int(anchor.x() - boxX), int(anchor.y() - boxY),
                                       int(anchor.x() + boxX), int(anchor.y() + boxY) }
                               : Span();
        const bool windowed = boxed && occupied.windowAnswers(box);
        // ... and when the region holds it too, a place is its own common
        // part with the region.
        const bool inRegion = windowed && box.common(probe.span) == box;

        std::vector<Angle> &tried = angles[size_t(key.settings)];
        if (tried.empty()) {
            for (int a = start; a <= end; a += angleStep) {
                const double rad = a * 3.14159265358979323846 / 180.0;
                tried.push_back({ a, std::cos(rad), std::sin(rad) });
                if (angleStep == 0)
                    break;
            }
        }
        directions.clear();
        for (const Angle &a : tried)
            directions.append({ a.angle, a.c, a.s, int(std::trunc(w2 * a.c)), int(std::trunc(-h2 * a.s)) });

        Result &result = entry.results[i];
        const bool scaleDistance = r.distanceScaling && lengthStep != 0;
        for (int d = L; d <= Lmax && result.outcome == Outcome::NotPlaced; d += lengthStep) {
            for (const Direction &direction : std::as_const(directions)) {
                // Within the int range (anchors and lines are bounded), the
                // conversion cuts toward zero as std::trunc does.
                const int cx = int(d * direction.c + anchor.x());
                const int cy = int(anchor.y() - d * direction.s);
                if (windowed) {
                    const int x = cx + direction.leanX, y = cy + direction.leanY;
                    const Span place{ x - w2, y - h2, x + w2, y + h2 };
                    if (inRegion) {
                        if (occupied.windowCovers(place))
                            continue;
                    } else {
                        const Span q = place.common(probe.span);
                        if (!q.isEmpty() && occupied.windowCovers(q))
                            continue;
                    }
                }
                QRect R(QPoint(cx - w2, cy - h2), QPoint(cx + w2, cy + h2));
                R.translate(direction.leanX, direction.leanY);
                bool taken;
                if (plain) {
                    const Span q = Span{ R.left(), R.top(), R.right(), R.bottom() }.common(probe.span);
                    taken = q.isEmpty() ? occupied.anyIntersecting(R, probe) : occupied.anyCovering(q);
                } else {
                    taken = occupied.anyIntersecting(R, probe);
                }
                if (!taken && !bars.covers(R, -1)) {
                    occupied.append(R.adjusted(-4, -4, 4, 4));
                    result.angle = direction.angle;
                    result.outcome = r.distanceScaling ? Outcome::PlacedAtDistance : Outcome::Placed;
                    result.distance = d;
                    break;
                }
            }
            if (!scaleDistance)
                break;
        }
    }
}

void ChartViewItem::arrangeLabels()
{
    if (!m_view || !m_labelsItem)
        return;
    ChartLabelArrangement &arrangement = ChartViewPrivate::get(m_view)->labelArrangement;

    // The bars of the visible bar series: no label covers one but its own.
    // Beyond the view's surroundings a bar meets no label, and its
    // coordinates may be beyond what a QRect holds.
    std::vector<QRect> bars;
    QHash<const ChartSeriesPointItem *, int> barOf;
    const QRectF near = QRectF(m_rect.adjusted(-m_rect.width(), -m_rect.height(), m_rect.width(), m_rect.height()));
    for (GraphicsItem *child : m_seriesItem ? m_seriesItem->childItems() : QList<GraphicsItem *>()) {
        auto *seriesItem = qobject_cast<ChartSeriesItem *>(child);
        ChartSeries *series = seriesItem ? seriesItem->series() : nullptr;
        if (!series || !series->isVisible() || !series->inherits("ChartBarSeries2D") || !seriesItem->pointsItem())
            continue;
        for (GraphicsItem *item : seriesItem->pointsItem()->childItems()) {
            auto *point = qobject_cast<ChartSeriesPointItem *>(item);
            const QRectF shape = point ? point->rect().intersected(near) : QRectF();
            if (shape.isEmpty())
                continue;
            barOf.insert(point, int(bars.size()));
            bars.push_back(shape.toAlignedRect());
        }
    }

    QList<ChartLabelLayout *> records;
    for (GraphicsItem *item : m_labelsItem->childItems()) {
        auto *label = qobject_cast<ChartSeriesLabelItem *>(item);
        if (!label)
            continue;
        ChartLabelLayout *record = label->layoutRecord();
        ChartSeriesPointItem *pointItem = label->pointItem();
        if (!record || !pointItem || !pointItem->point())
            continue;
        if (auto *s2d = qobject_cast<ChartSeries2D *>(pointItem->point()->series())) {
            if (!s2d->isVisible())
                continue;
        }
        record->ownBar = barOf.value(pointItem, -1);
        records.append(record);
    }
    arrangement.arrange(records, m_rect, bars);
}
