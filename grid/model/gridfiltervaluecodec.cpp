#include "gridfiltervaluecodec_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Far above any value a filter holds; bounds what one value may allocate.
constexpr qsizetype MaximumTextLength = 1 << 20;

} // namespace

bool GridFilterValueCodec::isAllowedType(int type)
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

QString GridFilterValueCodec::encode(const QVariant &value)
{
    QVariant v = value;
    if (!isAllowedType(v.userType()))
        v = v.canConvert<QString>() ? QVariant(v.toString()) : QVariant();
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
    QDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    QVariant read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || read.userType() != int(type))
        return false;
    value = read;
    return true;
}
