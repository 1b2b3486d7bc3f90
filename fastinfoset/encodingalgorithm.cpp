/*
 * Converts values between three forms: a QVariant, a typed item buffer and the big-endian octets
 * of a document. Writing goes through fromVariant() and then encodeOctets(); reading goes through
 * decodeOctets() and then toVariant(). Hexadecimal and base64 copy their octets unchanged, Boolean
 * packs bits behind a four-bit header, and the fixed-size algorithms share one pair of loops
 * steered by the item size. Octets of an impossible length are raised as errors, whereas number
 * text that cannot be parsed becomes 0. builtInAlgorithm() hands out the shared instances by
 * identifier.
 */
#include "encodingalgorithm_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QtEndian>

#include <cstring>

#include <xmlstreamwriter.h>

#include "fastinfosetcharclass_p.h"
#include "fastinfosetmessages_p.h"

using Buffer = FastInfosetAlgorithmBuffer;

// The algorithms below take their text from here when a value is not of a type they handle
// directly, so a change to the rule reaches all of them.
QString fastInfosetVariantText(const QVariant &value)
{
    return XmlStreamWriter::variantToString(value);
}

namespace {

std::unique_ptr<Buffer> newBuffer(Buffer::Type type)
{
    return std::make_unique<Buffer>(type);
}

// Puts one blank between items, the same separator the fromVariant() methods split at, so a joined
// list splits into the same number of items again.
QString joinItems(const QStringList &items)
{
    return items.join(QLatin1Char(' '));
}

// Big-endian item access on unaligned octets.
template <typename T>
T readBig(const char *p)
{
    return qFromBigEndian<T>(p);
}

template <typename T>
void writeBig(char *p, T value)
{
    qToBigEndian<T>(value, p);
}

// Gives the six-bit value of a base64 character: 'A' is 0, 'a' is 26, '0' is 52. Padding also
// gives 0, so the caller must work out the number of octets from the '=' signs itself.
int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    // '=' and characters outside the alphabet count as zero bits.
    return 0;
}

// A character that is no hexadecimal digit counts as 0 and raises nothing, so "G1" reads as the
// octet 0x01.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 0;
}

// The octets of an image in PNG, through the image's own stream operator, so
// that the library needs no more than Qt Core.
QByteArray imageOctets(const QVariant &value)
{
    // The result is empty when the type has no stream operators or when saving fails.
    const QMetaType type = value.metaType();
    if (!type.hasRegisteredDataStreamOperators())
        return QByteArray();
    QByteArray streamed;
    {
        // The stream and its device end with this scope, before the array they write into is
        // examined.
        QBuffer device(&streamed);
        device.open(QIODevice::WriteOnly);
        QDataStream stream(&device);
        if (!type.save(stream, value.constData()))
            return QByteArray();
    }
    // The stream puts a null-image marker before the PNG file.
    return streamed.size() > 4 ? streamed.mid(4) : QByteArray();
}

} // namespace

EncodingAlgorithm::~EncodingAlgorithm() = default;

void EncodingAlgorithm::encodeToDevice(const FastInfosetAlgorithmBuffer &buffer, QIODevice *device) const
{
    // The storage may start uninitialized because encodeOctets() fills exactly the number of
    // octets that octetsFromItemCount() promises. An algorithm that changes one of the two must
    // change the other.
    QByteArray octets(octetsFromItemCount(buffer.count()), Qt::Uninitialized);
    encodeOctets(buffer, 0, buffer.count(), octets.data(), 0);
    device->write(octets);
}

QString BuiltInEncodingAlgorithm::stripWhiteSpace(const QString &text, int start, int length)
{
    // Works on the raw characters without a bounds check, so start and length must describe a
    // range inside the text. The length is the upper limit of the result, hence the single
    // reservation.
    QString result;
    result.reserve(length);
    const QChar *p = text.constData() + start;
    for (int i = 0; i < length; ++i) {
        if (!FastInfosetCharClass::isSpace(p[i].unicode()))
            result.append(p[i]);
    }
    return result;
}

std::unique_ptr<FastInfosetAlgorithmBuffer> BuiltInEncodingAlgorithm::copyOctets(const char *octets, int start,
                                                                                 int length)
{
    // QByteArray copies the octets here, so the buffer stays valid after the caller's input memory
    // is reused or released.
    auto buffer = newBuffer(Buffer::Octets);
    buffer->setOctets(QByteArray(octets + start, length));
    return buffer;
}

void BuiltInEncodingAlgorithm::writeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count,
                                           char *output, int offset)
{
    // An empty range skips memcpy, which requires valid pointers even for a size of zero.
    if (count > 0)
        memcpy(output + offset, buffer.rawData() + first, size_t(count));
}

// Hexadecimal

std::unique_ptr<FastInfosetAlgorithmBuffer> HexadecimalEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    // Blanks and line ends may stand anywhere, even inside a pair: "4 A6f" is first reduced to
    // "4A6f" and then gives the octets 0x4A and 0x6F.
    const QString text = fastInfosetVariantText(value);
    const QString digits = stripWhiteSpace(text, 0, int(text.size()));
    // Rounding down drops an unpaired last digit, so "ABC" gives the single octet 0xAB.
    const int count = int(digits.size() / 2);
    QByteArray octets(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        octets[i] = char((hexValue(digits.at(2 * i)) << 4) | hexValue(digits.at(2 * i + 1)));
    auto buffer = newBuffer(Buffer::Octets);
    buffer->setOctets(octets);
    return buffer;
}

void HexadecimalEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    // An empty buffer leaves the target as the caller passed it; it is not cleared.
    if (buffer.count() == 0)
        return;
    static const char digits[] = "0123456789ABCDEF";
    QString text(buffer.count() * 2, Qt::Uninitialized);
    QChar *out = text.data();
    // The octets are read as unsigned because the shifted value is an index: 0xE3 >> 4 must be 14,
    // for 'E', while a signed char would give a negative number.
    const uchar *in = reinterpret_cast<const uchar *>(buffer.rawData());
    for (int i = 0; i < buffer.count(); ++i) {
        *out++ = QLatin1Char(digits[in[i] >> 4]);
        *out++ = QLatin1Char(digits[in[i] & 0x0F]);
    }
    target = text;
}

std::unique_ptr<FastInfosetAlgorithmBuffer> HexadecimalEncodingAlgorithm::decodeOctets(const char *octets, int start,
                                                                                      int length) const
{
    return copyOctets(octets, start, length);
}

void HexadecimalEncodingAlgorithm::encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count,
                                                char *output, int offset) const
{
    writeOctets(buffer, first, count, output, offset);
}

// BASE64

std::unique_ptr<FastInfosetAlgorithmBuffer> BASE64EncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Octets);
    const int type = value.metaType().id();
    // A byte array is taken as the octets themselves, not as base64 text. A QByteArray "QUJD" is
    // kept as four octets, while a QString "QUJD" is decoded to the three octets "ABC".
    if (type == QMetaType::QByteArray) {
        buffer->setOctets(value.toByteArray());
        return buffer;
    }
    // Images are stored as PNG octets; a null image gives an empty buffer.
    if (type == QMetaType::QPixmap || type == QMetaType::QImage) {
        buffer->setOctets(imageOctets(value));
        return buffer;
    }

    const QString text = fastInfosetVariantText(value);
    const QString chars = stripWhiteSpace(text, 0, int(text.size()));
    // Only whole groups of four characters are decoded. Up to three left over at the end are
    // ignored, and text with fewer than four gives an empty buffer.
    const int groups = int(chars.size() / 4);
    if (groups == 0) {
        buffer->setOctets(QByteArray());
        return buffer;
    }
    const int used = groups * 4;
    // Counts the octets the last group stands for: "QUJD" gives 3, "QUI=" gives 2 and "QQ==" gives
    // 1. Looking two characters back is within range because at least one full group exists.
    int tail = 3;
    if (chars.at(used - 1) == QLatin1Char('='))
        tail = chars.at(used - 2) == QLatin1Char('=') ? 1 : 2;
    // Each group but the last gives three octets. "QUJDRA==" has two groups and a tail of 1, so
    // the size is 6 - 3 + 1 = 4, the octets of "ABCD".
    const int size = 3 * groups - 3 + tail;
    QByteArray octets(size, Qt::Uninitialized);
    int o = 0;
    for (int g = 0; g < groups; ++g) {
        const int a = base64Value(chars.at(4 * g));
        const int b = base64Value(chars.at(4 * g + 1));
        const int c = base64Value(chars.at(4 * g + 2));
        const int d = base64Value(chars.at(4 * g + 3));
        // Regroups four six-bit values into three octets. For "QUJD" the values 16, 20, 9 and 3
        // become 65, 66 and 67.
        const char bytes[3] = {char((a << 2) | (b >> 4)), char(((b & 0x0F) << 4) | (c >> 2)),
                               char(((c & 0x03) << 6) | d)};
        // The size limit cuts off the zero octets that padding adds to the last group.
        for (int k = 0; k < 3 && o < size; ++k)
            octets[o++] = bytes[k];
    }
    buffer->setOctets(octets);
    return buffer;
}

void BASE64EncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    // The target receives the decoded octets as a QByteArray, not base64 text. An empty buffer
    // still replaces the target, with an empty array.
    target = QByteArray(buffer.rawData(), buffer.count());
}

std::unique_ptr<FastInfosetAlgorithmBuffer> BASE64EncodingAlgorithm::decodeOctets(const char *octets, int start,
                                                                                 int length) const
{
    return copyOctets(octets, start, length);
}

void BASE64EncodingAlgorithm::encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count,
                                           char *output, int offset) const
{
    writeOctets(buffer, first, count, output, offset);
}

// Boolean

std::unique_ptr<FastInfosetAlgorithmBuffer> BooleanEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Boolean);
    if (value.metaType().id() == QMetaType::Bool) {
        buffer->append(value.toBool());
        return buffer;
    }
    // Empty parts are kept so that each blank separates two items. Empty text therefore gives one
    // item, which is false.
    const QStringList items = fastInfosetVariantText(value).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    // The first letter alone decides: 't' or 'T' makes the item true, and other text makes it
    // false.
    for (const QString &item : items)
        buffer->append(!item.isEmpty() && (item.at(0) == QLatin1Char('t') || item.at(0) == QLatin1Char('T')));
    return buffer;
}

void BooleanEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 0)
        return;
    // A single item keeps its type and becomes a bool; several become text such as "true false
    // true". An empty buffer leaves the target untouched.
    if (buffer.count() == 1) {
        target = QVariant(buffer.get<quint8>(0) != 0);
        return;
    }
    QStringList items;
    items.reserve(buffer.count());
    for (int i = 0; i < buffer.count(); ++i)
        items.append(buffer.get<quint8>(i) ? QStringLiteral("true") : QStringLiteral("false"));
    target = joinItems(items);
}

std::unique_ptr<FastInfosetAlgorithmBuffer> BooleanEncodingAlgorithm::decodeOctets(const char *octets, int start,
                                                                                  int length) const
{
    const uchar *in = reinterpret_cast<const uchar *>(octets) + start;
    // The first octet holds the header, so there must be at least one before in[0] is read.
    if (length <= 0)
        FastInfosetRaise::algorithm(FastInfosetText::OctetLength);
    // The upper four bits of the first octet tell how many bits at the very end carry no item; the
    // items start right after them, at bit 4.
    const int unused = in[0] >> 4;
    qint64 items;
    // A single octet has room for four items at most, so no more than 3 bits can be unused. The
    // octet 0x1A has 1 unused bit and thus three items: true, false, true.
    if (length == 1) {
        if (unused > 3)
            FastInfosetRaise::algorithm(FastInfosetText::UnusedBits4);
        items = 4 - unused;
    } else {
        if (unused > 7)
            FastInfosetRaise::algorithm(FastInfosetText::UnusedBits8);
        // All bits minus the header and the unused ones: two octets with 5 unused bits hold 16 - 5
        // - 4 = 7 items. The sum is done in 64 bits because eight times the length can exceed an
        // int.
        items = 8 * qint64(length) - unused - 4;
    }
    // Buffer positions and counts are ints, so a larger number of items is refused before anything
    // is allocated.
    if (items > 0x7FFFFFFF)
        FastInfosetRaise::algorithm(FastInfosetText::OctetLength);
    auto buffer = newBuffer(Buffer::Boolean);
    buffer->resize(int(items));
    for (qint64 i = 0; i < items; ++i) {
        // Bits count from the high end of each octet. Item 0 is bit 4, read from octet 0 with a
        // shift of 3; item 4 is bit 8, the top bit of octet 1.
        const qint64 bit = i + 4;
        buffer->set<quint8>(int(i), (in[bit >> 3] >> (7 - (bit & 7))) & 1);
    }
    return buffer;
}

void BooleanEncodingAlgorithm::encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count,
                                            char *output, int offset) const
{
    uchar *out = reinterpret_cast<uchar *>(output) + offset;
    const int size = octetsFromItemCount(count);
    // The loop below only sets bits, so false items and the unused bits rely on this clearing.
    memset(out, 0, size_t(size));
    // The outer remainder turns 8 into 0 when the last octet is full. Seven items take 11 bits and
    // leave 5 unused; four items take 8 bits and leave none.
    const int unused = (8 - ((count + 4) % 8)) % 8;
    out[0] = uchar(unused << 4);
    for (int i = 0; i < count; ++i) {
        if (buffer.get<quint8>(first + i)) {
            const int bit = i + 4;
            out[bit >> 3] |= uchar(0x80 >> (bit & 7));
        }
    }
}

int BooleanEncodingAlgorithm::itemCountFromOctets(int length) const
{
    Q_UNUSED(length);
    // The length alone does not settle the number of items, since the unused bits are told in the
    // first octet. decodeOctets() therefore counts for itself and does not call this.
    FastInfosetRaise::notImplemented();
}

// Fixed-size items

QStringList IntegerEncodingAlgorithm::textItems(const QVariant &value)
{
    // Two blanks in a row enclose an empty item, and the number conversions read that as 0: "1  2"
    // becomes 1, 0, 2. Empty text likewise gives one item, 0.
    return fastInfosetVariantText(value).split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

int IntegerEncodingAlgorithm::itemCountFromOctets(int length) const
{
    // A partial item is an error: six octets cannot hold four-octet items. A length of zero is
    // accepted and gives no items.
    if (length % m_itemSize != 0)
        FastInfosetRaise::algorithm(FastInfosetText::OctetLength);
    return length / m_itemSize;
}

std::unique_ptr<FastInfosetAlgorithmBuffer> IntegerEncodingAlgorithm::decodeOctets(const char *octets, int start,
                                                                                  int length) const
{
    // This call is virtual, so a UUID list is held to its own stricter length rule although its
    // items are read here as plain longs.
    const int count = itemCountFromOctets(length);
    auto buffer = newBuffer(m_type);
    buffer->resize(count);
    const char *in = octets + start;
    for (int i = 0; i < count; ++i, in += m_itemSize) {
        // The item size alone picks the access type. Floats and doubles pass through the unsigned
        // cases as bit patterns, so only their octet order changes, not their value. The default
        // case serves eight-octet items.
        switch (m_itemSize) {
        case 2:
            buffer->set<qint16>(i, readBig<qint16>(in));
            break;
        case 4:
            buffer->set<quint32>(i, readBig<quint32>(in));
            break;
        default:
            buffer->set<quint64>(i, readBig<quint64>(in));
            break;
        }
    }
    return buffer;
}

void IntegerEncodingAlgorithm::encodeOctets(const FastInfosetAlgorithmBuffer &buffer, int first, int count,
                                            char *output, int offset) const
{
    // The offset counts octets while first counts items. The output needs room for
    // octetsFromItemCount(count) octets from the offset on.
    char *out = output + offset;
    for (int i = first; i < first + count; ++i, out += m_itemSize) {
        switch (m_itemSize) {
        case 2:
            writeBig<qint16>(out, buffer.get<qint16>(i));
            break;
        case 4:
            writeBig<quint32>(out, buffer.get<quint32>(i));
            break;
        default:
            writeBig<quint64>(out, buffer.get<quint64>(i));
            break;
        }
    }
}

std::unique_ptr<FastInfosetAlgorithmBuffer> ShortEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Short);
    const int type = value.metaType().id();
    // Both types share the signed 16-bit slot. An unsigned 65535 is stored as -1, which has the
    // same octets, and toVariant() later returns it as the short -1.
    if (type == QMetaType::Short || type == QMetaType::UShort) {
        buffer->append(short(value.toInt()));
        return buffer;
    }
    const QStringList items = textItems(value);
    // Text that is no number or does not fit converts to 0, so "40000" is stored as 0.
    for (const QString &item : items)
        buffer->append(item.toShort(nullptr, 10));
    return buffer;
}

void ShortEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    // One item comes back as a typed short, several as text joined by blanks, and an empty buffer
    // as empty text.
    if (buffer.count() == 1) {
        target = QVariant::fromValue<short>(buffer.get<qint16>(0));
        return;
    }
    QStringList items;
    for (int i = 0; i < buffer.count(); ++i)
        items.append(QString::number(buffer.get<qint16>(i)));
    target = joinItems(items);
}

std::unique_ptr<FastInfosetAlgorithmBuffer> IntEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Int);
    const int type = value.metaType().id();
    // An unsigned value goes into the signed 32-bit slot too, so toVariant() hands it back as an
    // int.
    if (type == QMetaType::Int || type == QMetaType::UInt) {
        buffer->append(value.toInt());
        return buffer;
    }
    const QStringList items = textItems(value);
    for (const QString &item : items)
        buffer->append(item.toInt(nullptr, 10));
    return buffer;
}

void IntEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 1) {
        target = QVariant(buffer.get<qint32>(0));
        return;
    }
    QStringList items;
    for (int i = 0; i < buffer.count(); ++i)
        items.append(QString::number(buffer.get<qint32>(i)));
    target = joinItems(items);
}

std::unique_ptr<FastInfosetAlgorithmBuffer> LongEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Long);
    const int type = value.metaType().id();
    // As with the shorter types, signed and unsigned values share one slot and come back signed.
    if (type == QMetaType::LongLong || type == QMetaType::ULongLong) {
        buffer->append(qint64(value.toLongLong()));
        return buffer;
    }
    const QStringList items = textItems(value);
    for (const QString &item : items)
        buffer->append(qint64(item.toLongLong(nullptr, 10)));
    return buffer;
}

void LongEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 1) {
        target = QVariant(qlonglong(buffer.get<qint64>(0)));
        return;
    }
    QStringList items;
    for (int i = 0; i < buffer.count(); ++i)
        items.append(QString::number(buffer.get<qint64>(i)));
    target = joinItems(items);
}

namespace {
// Rebuilds a UUID from two longs. The narrowing casts cut the fields out of the high one:
// 0x0011223344556677 gives 00112233, 4455 and 6677. The low one is laid out big-endian, so its top
// octet becomes the first of the last eight.
QUuid uuidFromItems(qint64 high, qint64 low)
{
    const quint64 h = quint64(high);
    uchar data4[8];
    qToBigEndian<quint64>(quint64(low), data4);
    return QUuid(uint(h >> 32), ushort(h >> 16), ushort(h), data4[0], data4[1], data4[2], data4[3], data4[4],
                 data4[5], data4[6], data4[7]);
}
} // namespace

std::unique_ptr<FastInfosetAlgorithmBuffer> UUIDEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    // The UUID starts out null and stays so for empty text, which is then stored as two zero
    // items. Non-empty text that yields a null UUID raises an illegal argument error.
    QUuid uuid;
    if (value.metaType().id() == QMetaType::QUuid) {
        uuid = value.toUuid();
    } else {
        const QString text = fastInfosetVariantText(value);
        if (!text.isEmpty()) {
            uuid = QUuid::fromString(text);
            if (uuid.isNull())
                FastInfosetRaise::illegalArgument(FastInfosetText::InvalidUuid, text);
        }
    }
    auto buffer = newBuffer(Buffer::Long);
    // Packs the first three fields into one long, the reverse of uuidFromItems(). Each is widened
    // before its shift, since moving a 32-bit field by 32 places is undefined.
    buffer->append(qint64((quint64(uuid.data1) << 32) | (quint64(uuid.data2) << 16) | quint64(uuid.data3)));
    buffer->append(qint64(qFromBigEndian<quint64>(uuid.data4)));
    return buffer;
}

void UUIDEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 2) {
        target = QVariant(uuidFromItems(buffer.get<qint64>(0), buffer.get<qint64>(1)));
        return;
    }
    QStringList items;
    // Items are taken in pairs, and a last one without a partner is left out.
    for (int i = 0; i + 1 < buffer.count(); i += 2)
        items.append(uuidFromItems(buffer.get<qint64>(i), buffer.get<qint64>(i + 1)).toString(QUuid::WithoutBraces));
    target = joinItems(items);
}

int UUIDEncodingAlgorithm::itemCountFromOctets(int length) const
{
    // A UUID takes 16 octets, or two longs, so 32 octets give 4 items. 24 octets would be three
    // whole longs but are refused.
    if (length % 16 != 0)
        FastInfosetRaise::algorithm(FastInfosetText::UuidLength);
    return length / 8;
}

std::unique_ptr<FastInfosetAlgorithmBuffer> FloatEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Float);
    // Only a float is taken directly. A double goes through its text and is parsed as a float.
    if (value.metaType().id() == QMetaType::Float) {
        buffer->append(value.toFloat());
        return buffer;
    }
    const QStringList items = textItems(value);
    for (const QString &item : items)
        buffer->append(item.toFloat());
    return buffer;
}

void FloatEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 1) {
        target = QVariant(buffer.get<float>(0));
        return;
    }
    QStringList items;
    // Lists are written with six significant digits, so 0.1234567 reads "0.123457"; a single item
    // keeps its full value because it is not turned into text.
    for (int i = 0; i < buffer.count(); ++i)
        items.append(QString::number(buffer.get<float>(i), 'g', 6));
    target = joinItems(items);
}

std::unique_ptr<FastInfosetAlgorithmBuffer> DoubleEncodingAlgorithm::fromVariant(const QVariant &value) const
{
    auto buffer = newBuffer(Buffer::Double);
    if (value.metaType().id() == QMetaType::Double) {
        buffer->append(value.toDouble());
        return buffer;
    }
    const QStringList items = textItems(value);
    for (const QString &item : items)
        buffer->append(item.toDouble());
    return buffer;
}

void DoubleEncodingAlgorithm::toVariant(const FastInfosetAlgorithmBuffer &buffer, QVariant &target) const
{
    if (buffer.count() == 1) {
        target = QVariant(buffer.get<double>(0));
        return;
    }
    QStringList items;
    // Seventeen significant digits are enough to restore any finite double exactly, at the price
    // of longer text: 0.1 reads "0.10000000000000001".
    for (int i = 0; i < buffer.count(); ++i)
        items.append(QString::number(buffer.get<double>(i), 'g', 17));
    target = joinItems(items);
}

const EncodingAlgorithm *builtInAlgorithm(int id)
{
    // The instances are created on the first call and live until the program ends. Callers share
    // them and must not delete them.
    static const HexadecimalEncodingAlgorithm hexadecimal;
    static const BASE64EncodingAlgorithm base64;
    static const ShortEncodingAlgorithm shortAlgorithm;
    static const IntEncodingAlgorithm intAlgorithm;
    static const LongEncodingAlgorithm longAlgorithm;
    static const BooleanEncodingAlgorithm boolean;
    static const FloatEncodingAlgorithm floatAlgorithm;
    static const DoubleEncodingAlgorithm doubleAlgorithm;
    static const UUIDEncodingAlgorithm uuid;
    // The position in the table is the identifier, so the order must follow
    // FastInfoset::EncodingAlgorithmId.
    static const EncodingAlgorithm *const table[10] = {&hexadecimal, &base64, &shortAlgorithm, &intAlgorithm,
                                                       &longAlgorithm, &boolean, &floatAlgorithm,
                                                       &doubleAlgorithm, &uuid, nullptr};
    // The range test comes before the access, so AlgorithmNotUse, which is -1, gives null instead
    // of reading ahead of the table.
    return id >= 0 && id < 10 ? table[id] : nullptr;
}
