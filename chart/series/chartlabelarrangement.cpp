// Greedy placement of the point labels of a view (ChartViewItem::arrangeLabels).
#include "chart2dviewserieslabelitem_p.h"
#include "chartlabelarrangement_p.h"
#include "chartdatapoint.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview.h"
#include "chartview_p.h"
#include "chartviewitem_p.h"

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

// Occupied rectangles bucketed by a grid of 64-pixel cells. A cell that many
// rectangles meet keeps a bitmap of the pixels they cover, so that a crowded
// plot answers each candidate position from a few words instead of a walk
// over every marker near it. Every answer is the one a linear scan of the
// label's candidates would give.
class OccupiedIndex
{
public:
    // Cells within the first of the windows (in pixels) small enough to be
    // held flat are found without hashing: where the labels are, or else
    // the view.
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
        for (int cy = cell(s.top); cy <= cell(s.bottom); ++cy) {
            for (int cx = cell(s.left); cx <= cell(s.right); ++cx) {
                Cell &c = makeCell(cx, cy);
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
        return anyMeetingBoth(r, probe.region);
    }

private:
    static constexpr int CellShift = 6;
    static constexpr int CellSize = 1 << CellShift;
    static constexpr qint64 MaxCells = 4096;
    static constexpr size_t CrowdedCell = 16;
    static constexpr qint64 MaxWindowCells = qint64(1) << 20;

    struct Cell
    {
        std::vector<int> ids;
        // One word a row: the pixels of the cell the rectangles cover.
        std::unique_ptr<quint64[]> covered;
    };

    bool useWindow(const Span &window)
    {
        if (window.isEmpty())
            return false;
        const qint64 w = qint64(cell(window.right)) - cell(window.left) + 1;
        const qint64 h = qint64(cell(window.bottom)) - cell(window.top) + 1;
        if (w * h > MaxWindowCells)
            return false;
        m_windowLeft = cell(window.left);
        m_windowTop = cell(window.top);
        m_windowWidth = int(w);
        m_windowHeight = int(h);
        m_window.assign(size_t(w * h), -1);
        return true;
    }

    // Arithmetic shift: the cell of a negative coordinate rounds down.
    static int cell(int v) { return v >> CellShift; }
    static qint64 cellCount(const Span &s)
    {
        return (qint64(cell(s.right)) - cell(s.left) + 1) * (qint64(cell(s.bottom)) - cell(s.top) + 1);
    }
    // The pixels of s within the cell: the mask of its columns and its rows.
    static bool clip(int cx, int cy, const Span &s, quint64 &mask, int &firstRow, int &lastRow)
    {
        const int x0 = cx * CellSize, y0 = cy * CellSize;
        const int lo = qMax(s.left, x0) - x0, hi = qMin(s.right, x0 + CellSize - 1) - x0;
        firstRow = qMax(s.top, y0) - y0;
        lastRow = qMin(s.bottom, y0 + CellSize - 1) - y0;
        if (lo > hi || firstRow > lastRow)
            return false;
        mask = (~quint64(0) >> (CellSize - 1 - (hi - lo))) << lo;
        return true;
    }
    static void cover(Cell &c, int cx, int cy, const Span &s)
    {
        quint64 mask;
        int first, last;
        if (!clip(cx, cy, s, mask, first, last))
            return;
        for (int y = first; y <= last; ++y)
            c.covered[size_t(y)] |= mask;
    }

    static quint64 cellKey(int cx, int cy)
    {
        return (quint64(quint32(cx)) << 32) | quint64(quint32(cy));
    }
    // Where the flat window holds the cell, or -1.
    qint64 windowIndex(int cx, int cy) const
    {
        const qint64 wx = qint64(cx) - m_windowLeft, wy = qint64(cy) - m_windowTop;
        if (wx < 0 || wy < 0 || wx >= m_windowWidth || wy >= m_windowHeight)
            return -1;
        return wy * m_windowWidth + wx;
    }
    Cell &makeCell(int cx, int cy)
    {
        const qint64 w = windowIndex(cx, cy);
        int &slot = w >= 0 ? m_window[size_t(w)] : m_outside.emplace(cellKey(cx, cy), -1).first->second;
        if (slot < 0) {
            slot = int(m_cells.size());
            m_cells.emplace_back();
        }
        return m_cells[size_t(slot)];
    }
    const Cell *cellAt(int cx, int cy) const
    {
        int i = -1;
        const qint64 w = windowIndex(cx, cy);
        if (w >= 0) {
            i = m_window[size_t(w)];
        } else if (!m_outside.empty()) {
            const auto it = m_outside.find(cellKey(cx, cy));
            if (it != m_outside.end())
                i = it->second;
        }
        return i < 0 ? nullptr : &m_cells[size_t(i)];
    }

    bool anyCovering(const Span &q) const
    {
        for (int id : m_oversized)
            if (m_spans[size_t(id)].overlaps(q))
                return true;
        if (cellCount(q) > MaxCells) {
            for (const Span &s : m_spans)
                if (!s.isEmpty() && s.overlaps(q))
                    return true;
            return false;
        }
        for (int cy = cell(q.top); cy <= cell(q.bottom); ++cy) {
            for (int cx = cell(q.left); cx <= cell(q.right); ++cx) {
                const Cell *c = cellAt(cx, cy);
                if (!c)
                    continue;
                if (c->covered) {
                    quint64 mask;
                    int first, last;
                    if (!clip(cx, cy, q, mask, first, last))
                        continue;
                    for (int y = first; y <= last; ++y)
                        if (c->covered[size_t(y)] & mask)
                            return true;
                } else {
                    for (int id : c->ids)
                        if (m_spans[size_t(id)].overlaps(q))
                            return true;
                }
            }
        }
        return false;
    }

    // The rectangles met by r that also meet the region, when the two have
    // no pixel in common (a label of no line beside its wide region, or a
    // rectangle of zero extent).
    bool anyMeetingBoth(const QRect &r, const QRect &region) const
    {
        auto hits = [&](int id) {
            const QRect &o = m_rects[size_t(id)];
            return o.intersects(r) && o.intersects(region);
        };
        Span rs;
        if (!pixelSpan(r, rs) || cellCount(rs) > MaxCells) {
            for (int id = 0; id < int(m_rects.size()); ++id)
                if (hits(id))
                    return true;
            return false;
        }
        for (int id : m_oversized)
            if (hits(id))
                return true;
        for (int cy = cell(rs.top); cy <= cell(rs.bottom); ++cy) {
            for (int cx = cell(rs.left); cx <= cell(rs.right); ++cx) {
                if (const Cell *c = cellAt(cx, cy)) {
                    for (int id : c->ids)
                        if (hits(id))
                            return true;
                }
            }
        }
        return false;
    }

    std::vector<QRect> m_rects;
    std::vector<Span> m_spans;
    std::vector<int> m_oversized;
    std::vector<int> m_unusual;
    std::vector<Cell> m_cells;
    int m_windowLeft = 0;
    int m_windowTop = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    std::vector<int> m_window;
    std::unordered_map<quint64, int> m_outside;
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

void ChartLabelArrangement::arrange(const QList<ChartLabelLayout *> &records, const QRect &view)
{
    if (records.isEmpty()) {
        clear();
        return;
    }
    Entry entry;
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
        entry.keys.push_back({ r->anchor, r->labelSize, index });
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
    for (const Key &key : keys) {
        const QSize &marker = entry.settings[size_t(key.settings)].markerSize;
        const int k = int(marker.width() * 0.5 + 4.0);
        const int l = int(marker.height() * 0.5 + 4.0);
        occupied.append(QRect(key.anchor, key.anchor).adjusted(-k, -l, k, l));
    }

    // The directions are the same at every distance: worked out once for
    // each label.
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

        directions.clear();
        for (int a = start; a <= end; a += angleStep) {
            const double rad = a * 3.14159265358979323846 / 180.0;
            const double c = std::cos(rad), s = std::sin(rad);
            directions.append({ a, c, s, int(std::trunc(w2 * c)), int(std::trunc(-h2 * s)) });
            if (angleStep == 0)
                break;
        }

        Result &result = entry.results[i];
        const bool scaleDistance = r.distanceScaling && lengthStep != 0;
        for (int d = L; d <= Lmax && result.outcome == Outcome::NotPlaced; d += lengthStep) {
            for (const Direction &direction : std::as_const(directions)) {
                const int cx = int(std::trunc(d * direction.c + anchor.x()));
                const int cy = int(std::trunc(anchor.y() - d * direction.s));
                QRect R(QPoint(cx - w2, cy - h2), QPoint(cx + w2, cy + h2));
                R.translate(direction.leanX, direction.leanY);
                if (!occupied.anyIntersecting(R, probe)) {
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
    bool any = false;
    for (ChartSeries *series : m_view->series()) {
        if (!series || !series->isVisible() || series->inherits("ChartBarSeries2D"))
            continue;
        any = true;
        break;
    }
    if (!any) {
        arrangement.clear();
        return;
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
        records.append(record);
    }
    arrangement.arrange(records, m_rect);
}
