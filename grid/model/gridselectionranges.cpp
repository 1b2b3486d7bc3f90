#include "gridselectionranges_p.h"

#include "orvanegridnamespace.h"

#include <algorithm>
#include <utility>
#include <vector>

GridCellSelectionRange GridSelectionRanges::make(GridModelController *controller, int top,
                                                 int left, int bottom, int right)
{
    return GridCellSelectionRange(controller, top, left, bottom, right);
}

QList<GridCellSelectionRange> GridSelectionRanges::rowRuns(GridModelController *controller,
                                                           std::vector<int> rows, int lastColumn)
{
    QList<GridCellSelectionRange> ranges;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t i = 0; i < rows.size() && lastColumn >= 0;) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        ranges.append(make(controller, rows[i], 0, rows[j], lastColumn));
        i = j + 1;
    }
    return ranges;
}

namespace {

struct Rect
{
    int top, left, bottom, right;
};

using Spans = std::vector<std::pair<int, int>>; // disjoint column spans, ascending

// The union of the column spans of the rectangles active in one band.
void unionSpans(std::vector<std::pair<int, int>> &spans, Spans &out)
{
    out.clear();
    std::sort(spans.begin(), spans.end());
    for (const auto &s : spans) {
        if (!out.empty() && s.first <= out.back().second + 1)
            out.back().second = qMax(out.back().second, s.second);
        else
            out.push_back(s);
    }
}

// Cells of the columns 0..max in a, b or both, by the selection operator.
void combineSpans(const Spans &a, const Spans &b, int op, Spans &out)
{
    out.clear();
    // Boundaries where membership may change; between two of them it is constant.
    std::vector<int> cuts;
    cuts.reserve((a.size() + b.size()) * 2);
    for (const auto &s : a) {
        cuts.push_back(s.first);
        cuts.push_back(s.second + 1);
    }
    for (const auto &s : b) {
        cuts.push_back(s.first);
        cuts.push_back(s.second + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    size_t ia = 0;
    size_t ib = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i];
        const int to = cuts[i + 1] - 1;
        while (ia < a.size() && a[ia].second < from)
            ++ia;
        while (ib < b.size() && b[ib].second < from)
            ++ib;
        const bool inA = ia < a.size() && a[ia].first <= from;
        const bool inB = ib < b.size() && b[ib].first <= from;
        bool in;
        if (op & Orvane::Deselect)
            in = inA && !inB;
        else if (op & Orvane::Toggle)
            in = inA != inB;
        else
            in = inA || inB;
        if (!in)
            continue;
        if (!out.empty() && out.back().second + 1 == from)
            out.back().second = to;
        else
            out.emplace_back(from, to);
    }
}

// Sweeps the rows band by band (a band is a run of rows over which no
// rectangle starts or ends), combines the column spans of both lists in each
// band, and joins bands with equal spans into one rectangle. The result is
// the normal form: disjoint rectangles, ordered by top and then left, none
// of which could be joined with the one above it. It costs
// O((n + m) log(n + m)) plus the spans active per band, instead of the
// pairwise intersections and cuts that grew quadratic with many ranges.
std::vector<Rect> combine(std::vector<Rect> a, std::vector<Rect> b, int op)
{
    std::vector<int> rows;
    rows.reserve((a.size() + b.size()) * 2);
    for (const std::vector<Rect> *list : {&a, &b}) {
        for (const Rect &r : *list) {
            rows.push_back(r.top);
            rows.push_back(r.bottom + 1);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto byTop = [](const Rect &l, const Rect &r) { return l.top < r.top; };
    std::sort(a.begin(), a.end(), byTop);
    std::sort(b.begin(), b.end(), byTop);

    std::vector<Rect> result;
    std::vector<Rect> activeA;
    std::vector<Rect> activeB;
    size_t nextA = 0;
    size_t nextB = 0;
    std::vector<std::pair<int, int>> scratch;
    Spans spansA;
    Spans spansB;
    Spans band;
    Spans open;         // the spans of the rectangles still growing downwards
    std::vector<size_t> openRects; // their places in result
    int openEnd = -1;   // last row of the open rectangles
    const auto advance = [&scratch](std::vector<Rect> &active, const std::vector<Rect> &list,
                                    size_t &next, int row, Spans &spans) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [row](const Rect &r) { return r.bottom < row; }),
                     active.end());
        while (next < list.size() && list[next].top <= row)
            active.push_back(list[next++]);
        scratch.clear();
        for (const Rect &r : active)
            scratch.emplace_back(r.left, r.right);
        unionSpans(scratch, spans);
    };
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const int from = rows[i];
        const int to = rows[i + 1] - 1;
        advance(activeA, a, nextA, from, spansA);
        advance(activeB, b, nextB, from, spansB);
        combineSpans(spansA, spansB, op, band);
        // A span that continues one of the band above extends its rectangle.
        const bool adjacent = openEnd + 1 == from;
        std::vector<size_t> bandRects;
        bandRects.reserve(band.size());
        size_t k = 0;
        for (const auto &span : band) {
            while (adjacent && k < open.size() && open[k] < span)
                ++k;
            if (adjacent && k < open.size() && open[k] == span) {
                result[openRects[k]].bottom = to;
                bandRects.push_back(openRects[k]);
            } else {
                bandRects.push_back(result.size());
                result.push_back({from, span.first, to, span.second});
            }
        }
        open = band;
        openRects.swap(bandRects);
        openEnd = to;
    }
    std::stable_sort(result.begin(), result.end(), [](const Rect &l, const Rect &r) {
        return l.top != r.top ? l.top < r.top : l.left < r.left;
    });
    return result;
}

std::vector<Rect> rectsOf(const QList<GridCellSelectionRange> &list)
{
    std::vector<Rect> rects;
    rects.reserve(size_t(list.size()));
    for (const GridCellSelectionRange &range : list) {
        if (range.isValid())
            rects.push_back({range.top(), range.left(), range.bottom(), range.right()});
    }
    return rects;
}

} // namespace

void GridSelectionRanges::apply(GridModelController *controller,
                                QList<GridCellSelectionRange> &target,
                                const QList<GridCellSelectionRange> &source, int op)
{
    const std::vector<Rect> result = combine(rectsOf(target), rectsOf(source), op);
    QList<GridCellSelectionRange> ranges;
    ranges.reserve(qsizetype(result.size()));
    for (const Rect &r : result)
        ranges.append(make(controller, r.top, r.left, r.bottom, r.right));
    target = std::move(ranges);
}

void GridSelectionRanges::merge(GridModelController *controller,
                                QList<GridCellSelectionRange> &list)
{
    apply(controller, list, QList<GridCellSelectionRange>(), Orvane::Select);
}

bool GridSelectionRanges::isSelected(bool committed, bool pending, int op)
{
    // Deselect wins over Toggle and Select, as when the ranges are applied:
    // pending ranges never add a cell then.
    if (op & Orvane::Deselect)
        return committed && !pending;
    if (op & Orvane::Toggle)
        return committed != pending;
    if (!(op & Orvane::Select))
        return committed;
    return committed || pending;
}
