#ifndef GRIDVARIANTCOMPARE_H
#define GRIDVARIANTCOMPARE_H

#include "orvanegrid_global.h"

#include <QtCore/QVariant>

// Three-way comparison of two values by the type of the left one; the right
// value is converted to that type. Negative, 0 or positive when left orders
// before, equal to or after right. Shared by sorting, grouping, filtering and
// summaries, so that they all agree on what "equal" means.
ORVANE_GRID_EXPORT int orv_compareVariants(const QVariant &left, const QVariant &right,
                                           bool caseSensitive, bool localeAware);

#endif // GRIDVARIANTCOMPARE_H
