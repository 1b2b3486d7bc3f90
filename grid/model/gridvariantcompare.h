#ifndef GRIDVARIANTCOMPARE_H
#define GRIDVARIANTCOMPARE_H

#include "orvanegrid_global.h"

#include <QtCore/QVariant>

// Three-way comparison of two values: negative, 0 or positive when left orders
// before, equal to or after right. A strict weak order over every mix of
// types: an empty value comes before every other value, numbers of any type
// compare by value, and values of different kinds (booleans, numbers,
// characters, texts, dates, times, date-times, others) are ordered by kind.
// Shared by sorting, grouping, filtering and summaries, so that they all agree
// on what "equal" means.
ORVANE_GRID_EXPORT int orv_compareVariants(const QVariant &left, const QVariant &right,
                                           bool caseSensitive, bool localeAware);

#endif // GRIDVARIANTCOMPARE_H
