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

void GridSelectionRanges::apply(GridModelController *controller,
                                QList<GridCellSelectionRange> &target,
                                const QList<GridCellSelectionRange> &source, int op)
{
    const bool toggle = op & Orvane::Toggle;
    const bool deselect = op & Orvane::Deselect;
    QList<GridCellSelectionRange> copy;
    for (const GridCellSelectionRange &range : source) {
        if (range.isValid())
            copy.append(range);
    }
    QList<GridCellSelectionRange> overlaps;
    for (const GridCellSelectionRange &s : std::as_const(copy)) {
        for (const GridCellSelectionRange &t : std::as_const(target)) {
            if (s.intersects(t))
                overlaps.append(s.intersected(t));
        }
    }
    for (const GridCellSelectionRange &overlap : std::as_const(overlaps)) {
        cut(controller, target, overlap);
        if (toggle)
            cut(controller, copy, overlap);
    }
    if (!deselect)
        target.append(copy);
    merge(controller, target);
}

// Replaces every range that meets the overlap by what remains of it outside.
void GridSelectionRanges::cut(GridModelController *controller,
                              QList<GridCellSelectionRange> &list,
                              const GridCellSelectionRange &overlap)
{
    QList<GridCellSelectionRange> remainders;
    const int st = overlap.top();
    const int sb = overlap.bottom();
    const int sl = overlap.left();
    const int sr = overlap.right();
    for (int i = 0; i < list.size();) {
        const GridCellSelectionRange &range = list.at(i);
        if (!range.intersects(overlap)) {
            ++i;
            continue;
        }
        int t = range.top();
        int b = range.bottom();
        const int l = range.left();
        const int r = range.right();
        if (t < st) {
            remainders.append(make(controller, t, l, st - 1, r));
            t = st;
        }
        if (sb < b) {
            remainders.append(make(controller, sb + 1, l, b, r));
            b = sb;
        }
        if (l < sl)
            remainders.append(make(controller, t, l, b, sl - 1));
        if (sr < r)
            remainders.append(make(controller, t, sr + 1, b, r));
        list.removeAt(i);
    }
    list.append(remainders);
}

void GridSelectionRanges::merge(GridModelController *controller,
                                QList<GridCellSelectionRange> &list)
{
    if (list.size() < 2)
        return;
    struct Item
    {
        int top, left, bottom, right, index;
    };
    std::vector<Item> items;
    items.reserve(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const GridCellSelectionRange &r = list.at(i);
        items.push_back({r.top(), r.left(), r.bottom(), r.right(), i});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    QList<GridCellSelectionRange> result;
    Item current = items.front();
    bool united = false;
    const auto flush = [&]() {
        if (united)
            result.append(make(controller, current.top, current.left, current.bottom, current.right));
        else
            result.append(list.at(current.index));
    };
    for (size_t i = 1; i < items.size(); ++i) {
        const Item &next = items[i];
        if (next.top <= current.bottom + 1 && next.left == current.left
            && next.right == current.right) {
            current.top = qMin(current.top, next.top);
            current.bottom = qMax(current.bottom, next.bottom);
            united = true;
        } else {
            flush();
            current = next;
            united = false;
        }
    }
    flush();
    list = result;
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
