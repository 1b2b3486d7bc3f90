#include "gridvariantcompare.h"

#include "gridsortkeys_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>

#include <limits>

namespace {

template <typename T>
inline int threeWay(T l, T r)
{
    return l < r ? -1 : (r < l ? 1 : 0);
}

// Values of different kinds are ordered by kind, so that the comparison stays
// a strict weak order whatever mix of types a column holds: converting the
// right value to the left one's type made a < b and b < a (or a == b and
// b < a) possible, which breaks sorting, grouping and the record searches.
enum Kind
{
    EmptyKind,
    BoolKind,
    NumberKind,
    CharKind,
    TextKind,
    DateKind,
    TimeKind,
    DateTimeKind,
    OtherKind
};

Kind kindOf(int type)
{
    switch (type) {
    case QMetaType::UnknownType:
        return EmptyKind;
    case QMetaType::Bool:
        return BoolKind;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKind;
    case QMetaType::QChar:
        return CharKind;
    case QMetaType::QString:
        return TextKind;
    case QMetaType::QDate:
        return DateKind;
    case QMetaType::QTime:
        return TimeKind;
    case QMetaType::QDateTime:
        return DateTimeKind;
    default:
        return OtherKind;
    }
}

bool isFloating(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

int compareNumbers(const QVariant &left, const QVariant &right)
{
    const int lt = left.userType();
    const int rt = right.userType();
    if (isFloating(lt) || isFloating(rt))
        return orv_compareDoubles(left.toDouble(), right.toDouble());
    const bool lBig = lt == QMetaType::ULongLong || lt == QMetaType::ULong;
    const bool rBig = rt == QMetaType::ULongLong || rt == QMetaType::ULong;
    if (lBig || rBig) {
        // Unsigned values above the signed range stay above every signed one.
        const qulonglong limit = qulonglong(std::numeric_limits<qlonglong>::max());
        const bool lHuge = lBig && left.toULongLong() > limit;
        const bool rHuge = rBig && right.toULongLong() > limit;
        if (lHuge || rHuge) {
            if (lHuge != rHuge)
                return lHuge ? 1 : -1;
            return threeWay(left.toULongLong(), right.toULongLong());
        }
    }
    return threeWay(left.toLongLong(), right.toLongLong());
}

} // namespace

int orv_compareVariants(const QVariant &left, const QVariant &right, bool caseSensitive,
                        bool localeAware)
{
    const int lt = left.userType();
    const int rt = right.userType();
    const Kind lk = kindOf(lt);
    const Kind rk = kindOf(rt);
    if (lk != rk)
        return lk < rk ? -1 : 1;
    switch (lk) {
    case EmptyKind:
        return 0;
    case BoolKind:
        return int(left.toBool()) - int(right.toBool());
    case NumberKind:
        // NaN is ordered after every number and equal to itself, so that the
        // order stays consistent for the sort and the record list's searches.
        return compareNumbers(left, right);
    case CharKind:
        return threeWay(left.toChar().unicode(), right.toChar().unicode());
    case TextKind:
        if (localeAware)
            return QString::localeAwareCompare(left.toString(), right.toString());
        return QString::compare(left.toString(), right.toString(),
                                caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    case DateKind:
        return threeWay(left.toDate(), right.toDate());
    case TimeKind: {
        const QTime l = left.toTime();
        const QTime r = right.toTime();
        return threeWay(l.isValid() ? l.msecsSinceStartOfDay() : 0,
                        r.isValid() ? r.msecsSinceStartOfDay() : 0);
    }
    case DateTimeKind:
        return threeWay(left.toDateTime().toMSecsSinceEpoch(),
                        right.toDateTime().toMSecsSinceEpoch());
    case OtherKind:
        break;
    }
    if (lt != rt)
        return lt < rt ? -1 : 1;
    if (left == right)
        return 0;
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    // Values of a type without an order fall back to their texts, then to
    // their stream forms, the same in both directions.
    const int byText = QString::compare(left.toString(), right.toString(), Qt::CaseSensitive);
    if (byText != 0)
        return byText < 0 ? -1 : 1;
    if (!left.metaType().hasRegisteredDataStreamOperators())
        return 0;
    QByteArray l;
    QByteArray r;
    {
        QDataStream ls(&l, QIODevice::WriteOnly);
        ls.setVersion(QDataStream::Qt_6_0);
        left.metaType().save(ls, left.constData());
        QDataStream rs(&r, QIODevice::WriteOnly);
        rs.setVersion(QDataStream::Qt_6_0);
        right.metaType().save(rs, right.constData());
    }
    const int byBytes = l.compare(r);
    return byBytes < 0 ? -1 : (byBytes > 0 ? 1 : 0);
}
