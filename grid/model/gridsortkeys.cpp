/*
 * Turns the values of each sort rule into numbers where their type allows it, so that sorting rows
 * need not compare variants. addColumn() picks the representation from the type shared by all
 * values and hands texts to rankTexts(), which replaces them with ranks. A column's kind tells
 * which of its vectors holds the data, and both the row comparison and orderKeys() rely on it.
 * Columns are consulted in the order they were added, so the most significant rule has to be added
 * first.
 */
#include "gridsortkeys_p.h"

#include "gridmergesort_p.h"
#include "gridvariantcompare.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <cstring>
#include <limits>

GridSortKeys::GridSortKeys() = default;

int GridSortKeys::columnCount() const
{
    return int(m_columns.size());
}

bool GridSortKeys::orderKeys(int column, std::vector<qint64> &keys) const
{
    // The keys are indexed by row, as the values were in addColumn().
    const Column &c = m_columns.at(size_t(column));
    if (c.kind == Integer) {
        keys = c.integers;
    } else if (c.kind == Real) {
        keys.resize(c.reals.size());
        for (size_t i = 0; i < c.reals.size(); ++i) {
            // Order-preserving bits of the double: -0 is 0, NaN after everything.
            double d = c.reals[i];
            // -0.0 equals 0.0 but has the sign bit set, so without this the two zeros would get
            // different keys.
            if (d == 0.0)
                d = 0.0;
            qint64 bits;
            if (std::isnan(d)) {
                // Above the bits of +infinity, so NaN comes last when ascending, as in
                // orv_compareDoubles().
                bits = std::numeric_limits<qint64>::max();
            } else {
                std::memcpy(&bits, &d, sizeof bits);
                // Negative doubles have bits that grow with their magnitude, so they are mirrored
                // within the negative integers: -2.0 gets a smaller key than -1.0, and both stay
                // below the 0 of zero.
                if (bits < 0)
                    bits = std::numeric_limits<qint64>::min() - bits - 1;
            }
            keys[i] = bits;
        }
    } else {
        // Variant columns have no integer form; keys is left untouched and the caller has to use
        // compare().
        return false;
    }
    if (!c.ascending) {
        // ~k equals -k - 1: keys 0 and 5 become -1 and -6, and the smallest qint64 becomes the
        // largest, where a plain negation would overflow.
        for (qint64 &k : keys)
            k = ~k; // reverses the order without overflow
    }
    return true;
}

int GridSortKeys::compareVariants(const Column &column, int a, int b)
{
    // Valid only for a column of kind Variant, since the conversions to numbers empty the
    // variants.
    return orv_compareVariants(column.variants[size_t(a)], column.variants[size_t(b)],
                               column.caseSensitive, column.localeAware);
}

void GridSortKeys::addColumn(std::vector<QVariant> &&values, bool ascending, bool caseSensitive,
                             bool localeAware)
{
    Column column;
    column.ascending = ascending;
    column.caseSensitive = caseSensitive;
    column.localeAware = localeAware;
    column.variants = std::move(values);
    const size_t n = column.variants.size();

    // Numbers only when every value has the same type: the comparison goes by
    // the type of the left value, so mixed types must compare as variants.
    const int type = n > 0 ? column.variants.front().userType() : QMetaType::UnknownType;
    // An empty column, or one whose first value is invalid, stays a variant column; so does one
    // where a later value has another type.
    bool uniform = type != QMetaType::UnknownType;
    for (size_t i = 1; i < n && uniform; ++i)
        uniform = column.variants[i].userType() == type;
    if (uniform) {
        // Converts the whole column, then assigns a new vector because clear() would keep the
        // memory of the variants allocated.
        const auto integers = [&column, n](auto convert) {
            column.kind = Integer;
            column.integers.resize(n);
            for (size_t i = 0; i < n; ++i)
                column.integers[i] = convert(column.variants[i]);
            column.variants = std::vector<QVariant>();
        };
        switch (type) {
        case QMetaType::Bool:
            integers([](const QVariant &v) { return qint64(v.toBool()); });
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
            integers([](const QVariant &v) { return qint64(v.toInt()); });
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            integers([](const QVariant &v) { return qint64(v.toLongLong()); });
            break;
        case QMetaType::QChar:
            integers([](const QVariant &v) { return qint64(v.toChar().unicode()); });
            break;
        case QMetaType::QDate:
            integers([](const QVariant &v) { return v.toDate().toJulianDay(); });
            break;
        case QMetaType::QTime:
            integers([](const QVariant &v) {
                const QTime t = v.toTime();
                // An invalid time gets the same key as midnight.
                return qint64(t.isValid() ? t.msecsSinceStartOfDay() : 0);
            });
            break;
        case QMetaType::QDateTime:
            integers([](const QVariant &v) { return v.toDateTime().toMSecsSinceEpoch(); });
            break;
        case QMetaType::Double:
            column.kind = Real;
            column.reals.resize(n);
            for (size_t i = 0; i < n; ++i)
                column.reals[i] = column.variants[i].toDouble();
            column.variants = std::vector<QVariant>();
            break;
        case QMetaType::QString:
            rankTexts(column);
            break;
        // Other types keep their variants and the default kind, so compare() goes through
        // compareVariants().
        default:
            break;
        }
    }
    m_columns.push_back(std::move(column));
}

// Each text becomes its rank among the distinct texts, texts that compare
// equal sharing one rank; only the distinct texts are ever compared.
void GridSortKeys::rankTexts(Column &column)
{
    const size_t n = column.variants.size();
    // Keyed by the exact text, so "a" and "A" get separate ids here even when they compare equal
    // later.
    QHash<QString, int> ids;
    std::vector<QString> distinct;
    std::vector<int> idOf(n);
    for (size_t i = 0; i < n; ++i) {
        const QString text = column.variants[i].toString();
        auto it = ids.constFind(text);
        if (it == ids.constEnd()) {
            // The id is the position the text is about to take in distinct, so it must be read
            // before push_back().
            it = ids.insert(text, int(distinct.size()));
            distinct.push_back(text);
        }
        idOf[i] = it.value();
    }
    const Qt::CaseSensitivity cs = column.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool localeAware = column.localeAware;
    // Sorting and ranking share this comparison; with two different ones, equal texts might not
    // end up next to each other and would get different ranks.
    const auto compareTexts = [&](int a, int b) {
        return localeAware ? QString::localeAwareCompare(distinct[size_t(a)], distinct[size_t(b)])
                           : QString::compare(distinct[size_t(a)], distinct[size_t(b)], cs);
    };
    std::vector<int> order(distinct.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    gridMergeSort(order, [&](int a, int b) { return compareTexts(a, b) < 0; });
    std::vector<qint64> rankOf(distinct.size());
    qint64 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises only where neighbours differ. Ignoring case, b, A, a, b has the distinct
        // texts b, A, a; A and a share rank 0, b gets 1, and the column becomes 1, 0, 0, 1.
        if (i > 0 && compareTexts(order[i - 1], order[i]) != 0)
            ++rank;
        rankOf[size_t(order[i])] = rank;
    }
    column.kind = Integer;
    column.integers.resize(n);
    for (size_t i = 0; i < n; ++i)
        column.integers[i] = rankOf[size_t(idOf[i])];
    column.variants = std::vector<QVariant>();
}
