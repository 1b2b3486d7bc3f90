#include "gridvariantcompare.h"

#include "gridsortkeys_p.h"

#include <QtCore/QDateTime>

namespace {

template <typename T>
inline int threeWay(T l, T r)
{
    return l < r ? -1 : (r < l ? 1 : 0);
}

} // namespace

int orv_compareVariants(const QVariant &left, const QVariant &right, bool caseSensitive,
                        bool localeAware)
{
    switch (left.userType()) {
    case QMetaType::UnknownType:
        return right.isValid() ? -1 : 0;
    case QMetaType::Bool:
        return int(left.toBool()) - int(right.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
        return threeWay(left.toInt(), right.toInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return threeWay(left.toLongLong(), right.toLongLong());
    case QMetaType::Double:
        // NaN is ordered after every number and equal to itself, so that the
        // order stays consistent for the sort and the record list's searches.
        return orv_compareDoubles(left.toDouble(), right.toDouble());
    case QMetaType::QChar:
        return threeWay(left.toChar().unicode(), right.toChar().unicode());
    case QMetaType::QString:
        if (localeAware)
            return QString::localeAwareCompare(left.toString(), right.toString());
        return QString::compare(left.toString(), right.toString(),
                                caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    case QMetaType::QDate:
        return threeWay(left.toDate(), right.toDate());
    case QMetaType::QTime: {
        const QTime l = left.toTime();
        const QTime r = right.toTime();
        return threeWay(l.isValid() ? l.msecsSinceStartOfDay() : 0,
                        r.isValid() ? r.msecsSinceStartOfDay() : 0);
    }
    case QMetaType::QDateTime:
        return threeWay(left.toDateTime().toMSecsSinceEpoch(),
                        right.toDateTime().toMSecsSinceEpoch());
    default:
        break;
    }
    if (left == right)
        return 0;
    return QVariant::compare(left, right) == QPartialOrdering::Greater ? 1 : -1;
}
