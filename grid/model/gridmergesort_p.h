#ifndef GRIDMERGESORT_P_H
#define GRIDMERGESORT_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include <algorithm>
#include <vector>

// A stable merge sort that stays inside its range whatever the comparison
// answers: model data may be unordered (mixed types), and std::sort's
// unguarded loops would then read outside the range. less(a, b) tells whether
// a orders before b; progress(n) is told after each batch of n elements merged.
template <class T, class Less, class Progress>
void gridMergeSort(std::vector<T> &v, Less less, Progress progress)
{
    const size_t n = v.size();
    if (n < 2)
        return;
    const size_t run = 24;
    for (size_t lo = 0; lo < n; lo += run) {
        const size_t hi = std::min(n, lo + run);
        for (size_t i = lo + 1; i < hi; ++i) {
            T x = std::move(v[i]);
            size_t j = i;
            while (j > lo && less(x, v[j - 1])) {
                v[j] = std::move(v[j - 1]);
                --j;
            }
            v[j] = std::move(x);
        }
    }
    progress(n);
    std::vector<T> buffer(n);
    std::vector<T> *from = &v;
    std::vector<T> *to = &buffer;
    for (size_t width = run; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(n, lo + width);
            const size_t hi = std::min(n, lo + 2 * width);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                if (less((*from)[j], (*from)[i]))
                    (*to)[k++] = std::move((*from)[j++]);
                else
                    (*to)[k++] = std::move((*from)[i++]);
            }
            while (i < mid)
                (*to)[k++] = std::move((*from)[i++]);
            while (j < hi)
                (*to)[k++] = std::move((*from)[j++]);
            progress(hi - lo);
        }
        std::swap(from, to);
    }
    if (from != &v)
        v.swap(*from);
}

template <class T, class Less>
void gridMergeSort(std::vector<T> &v, Less less)
{
    gridMergeSort(v, less, [](size_t) {});
}

#endif // GRIDMERGESORT_P_H
