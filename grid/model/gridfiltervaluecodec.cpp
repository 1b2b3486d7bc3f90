#include "gridfiltervaluecodec_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Far above any value a filter holds; bounds what one value may allocate.
constexpr qsizetype MaximumTextLength = 1 << 20;

// Qt looks a zone's name up as a file below the system's zone folder, so a
// name taken from a document must be one of the system's listed zones.
bool isListedZone(const QByteArray &id)
{
    static const QSet<QByteArray> listed = [] {
        const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        return QSet<QByteArray>(ids.cbegin(), ids.cend());
    }();
    return listed.contains(id);
}

// The stream form of a date-time: type, null flag, day, milliseconds, then
// the kind of time; a zone is followed by its name.
bool namesOnlyListedZones(const QByteArray &bytes)
{
    constexpr qsizetype KindAt = 4 + 1 + 8 + 4;
    if (bytes.size() <= KindAt || quint8(bytes[KindAt]) != quint8(Qt::TimeZone))
        return true; // no zone; a short stream is refused by the read itself
    QDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    stream.skipRawData(int(KindAt + 1));
    QString id;
    stream >> id;
    return stream.status() == QDataStream::Ok && isListedZone(id.toUtf8());
}

} // namespace

bool GridFilterValueCodec::isScalarType(int type)
{
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

bool GridFilterValueCodec::isAllowedType(int type)
{
    if (isScalarType(type))
        return true;
    // Built-in values of fixed shape, or made of texts only: reading them
    // creates nothing but the value itself.
    switch (type) {
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QUrl:
    case QMetaType::QUuid:
    case QMetaType::QStringList:
    case QMetaType::QColor:
        return true;
    default:
        return false;
    }
}

// Integers of the kinds a model hands out raw (short, char, long, enums) as
// the int or qlonglong they convert to; any other value as it is.
QVariant GridFilterValueCodec::widened(const QVariant &value)
{
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return QVariant(value.toInt());
    case QMetaType::Long:
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
        return QVariant(value.toULongLong());
    default:
        break;
    }
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        QVariant number = value;
        const QMetaType target = type.sizeOf() <= int(sizeof(int)) ? QMetaType::fromType<int>()
                                                                   : QMetaType::fromType<qlonglong>();
        if (number.convert(target))
            return number;
    }
    return value;
}

QString GridFilterValueCodec::encode(const QVariant &value)
{
    QVariant v = widened(value);
    // Written as anything else, the value would mean something else when read back.
    if (!isAllowedType(v.userType()))
        return QString();
    if (v.userType() == QMetaType::QDateTime) {
        // A zone the reader would refuse is written by its offset instead.
        const QDateTime dateTime = v.toDateTime();
        if (dateTime.timeSpec() == Qt::TimeZone && !isListedZone(dateTime.timeZone().id()))
            v = dateTime.toOffsetFromUtc(dateTime.offsetFromUtc());
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(StreamVersion);
        stream << v;
    }
    return QString::fromLatin1(bytes.toBase64());
}

bool GridFilterValueCodec::decode(QStringView text, QVariant &value)
{
    if (text.size() > MaximumTextLength)
        return false;
    const QByteArray latin1 = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(latin1, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray &bytes = *decoded;
    if (bytes.size() < 5)
        return false;
    // The type comes first, as a big-endian quint32; look before Qt reads on.
    const quint32 type = (quint32(quint8(bytes[0])) << 24) | (quint32(quint8(bytes[1])) << 16)
                         | (quint32(quint8(bytes[2])) << 8) | quint32(quint8(bytes[3]));
    if (type > quint32(QMetaType::HighestInternalId) || !isAllowedType(int(type)))
        return false;
    if (type == QMetaType::QDateTime && !namesOnlyListedZones(bytes))
        return false;
    // Qt reserves a list's count before it reads the items: each text takes four bytes at least.
    if (type == QMetaType::QStringList) {
        constexpr qsizetype CountAt = 4 + 1;
        if (bytes.size() < CountAt + 4)
            return false;
        const quint32 count = (quint32(quint8(bytes[CountAt])) << 24) | (quint32(quint8(bytes[CountAt + 1])) << 16)
                              | (quint32(quint8(bytes[CountAt + 2])) << 8) | quint32(quint8(bytes[CountAt + 3]));
        if (qint64(count) * 4 > qint64(bytes.size() - CountAt - 4))
            return false;
    }
    QDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    QVariant read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || read.userType() != int(type))
        return false;
    value = read;
    return true;
}
