#ifndef GRIDSORTKEYS_P_H
#define GRIDSORTKEYS_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QVariant>

#include <cmath>
#include <vector>

// Three-way order of doubles in which NaN is equal to itself and after every
// number, so that an order built on it stays consistent.
inline int orv_compareDoubles(double l, double r)
{
    const bool lNan = std::isnan(l);
    const bool rNan = std::isnan(r);
    if (lNan || rNan)
        return int(lNan) - int(rNan);
    return l < r ? -1 : (r < l ? 1 : 0);
}

// The sort keys of a set of rows, one column per sort rule. A column whose
// values all have one type is turned into numbers once, texts into their rank
// among the distinct texts; comparing two rows then costs a few integer
// comparisons instead of converting and comparing variants every time. The
// order is the one orv_compareVariants gives.
class ORVANE_GRID_AUTOTEST_EXPORT GridSortKeys
{
public:
    GridSortKeys();

    // Adds the values of one rule for every row (moved from).
    void addColumn(std::vector<QVariant> &&values, bool ascending, bool caseSensitive,
                   bool localeAware);
    int columnCount() const;

    // Keys of one column as integers whose order is the column's order
    // (direction included), when the column was turned into numbers.
    bool orderKeys(int column, std::vector<qint64> &keys) const;

    // The first rule from firstColumn on that tells rows a and b apart
    // decides, negated for a descending rule; 0 when every rule finds them equal.
    int compare(int a, int b, int firstColumn = 0) const
    {
        for (size_t c = size_t(firstColumn); c < m_columns.size(); ++c) {
            const Column &column = m_columns[c];
            int e;
            switch (column.kind) {
            case Integer: {
                const qint64 l = column.integers[size_t(a)];
                const qint64 r = column.integers[size_t(b)];
                e = l < r ? -1 : (r < l ? 1 : 0);
                break;
            }
            case Real:
                e = orv_compareDoubles(column.reals[size_t(a)], column.reals[size_t(b)]);
                break;
            default:
                e = compareVariants(column, a, b);
                break;
            }
            if (e != 0)
                return column.ascending ? e : -e;
        }
        return 0;
    }

private:
    enum Kind
    {
        Integer,
        Real,
        Variant
    };
    struct Column
    {
        Kind kind = Variant;
        bool ascending = true;
        bool caseSensitive = false;
        bool localeAware = false;
        std::vector<qint64> integers;
        std::vector<double> reals;
        std::vector<QVariant> variants;
    };

    static int compareVariants(const Column &column, int a, int b);
    static void rankTexts(Column &column);

    std::vector<Column> m_columns;
};

#endif // GRIDSORTKEYS_P_H
