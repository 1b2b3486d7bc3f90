/*
 * Decodes the octets of a Fast Infoset document into lengths, table indexes, strings and names.
 * Octets pass from the device through fill() into one heap block, and the decoding methods take
 * them from there at m_offset, so a pointer from readOctets() holds until the next read. String
 * methods leave further results in members such as m_identifier, m_prefixIndex and m_addToTable,
 * which the caller has to pick up before the next string is decoded. Identifying literals enter
 * their vocabulary table as they are read, so strings must be decoded in document order or later
 * indexes would hit the wrong entries.
 */
#include "fastinfosetdecoder_p.h"

#include <QtCore/QIODevice>

#include <cstdlib>
#include <cstring>

#include "fastinfosetcharclass_p.h"
#include "fastinfosetmessages_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;

namespace {

// The XML declarations that may stand before the binary header, in the order
// in which they are tried.
const char *const declarations[] = {
    "<?xml encoding='finf'?>",
    "<?xml version='1.0' encoding='finf'?>",
    "<?xml version='1.1' encoding='finf'?>",
    "<?xml encoding='finf' standalone='no'?>",
    "<?xml encoding='finf' standalone='yes'?>",
    "<?xml version='1.0' encoding='finf' standalone='no'?>",
    "<?xml version='1.1' encoding='finf' standalone='no'?>",
    "<?xml version='1.0' encoding='finf' standalone='yes'?>",
    "<?xml version='1.1' encoding='finf' standalone='yes'?>",
};

const quint8 header[4] = {0xE0, 0x00, 0x00, 0x01};

// The two built-in restricted alphabets, each fifteen characters.
const char16_t numericAlphabet[] = u"0123456789-+.E ";
const char16_t dateTimeAlphabet[] = u"0123456789-:TZ ";

// Length of a non-empty octet string on the second bit, or -1 for an illegal
// pattern; the first bit is not looked at.
int literalLengthForm(quint8 b)
{
    // A short form such as 05 carries the length in its low six bits. 40 is followed by one length
    // octet and 60 by four; other patterns with this bit set, such as 41, are illegal.
    if ((b & 0x40) == 0)
        return 0; // short
    if ((b & 0x7F) == 0x40)
        return 1; // medium
    if ((b & 0x7F) == 0x60)
        return 2; // large
    return -1;
}

} // namespace

// Function-local statics are built on the first call, once even with several threads, so the
// returned reference can be kept.
const QString &FastInfosetDecoder::xmlPrefix()
{
    static const QString text = QStringLiteral("xml");
    return text;
}

const QString &FastInfosetDecoder::xmlNamespaceName()
{
    static const QString text = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    return text;
}

const QString &FastInfosetDecoder::xmlnsPrefix()
{
    static const QString text = QStringLiteral("xmlns");
    return text;
}

const QString &FastInfosetDecoder::xmlnsNamespaceName()
{
    static const QString text = QStringLiteral("http://www.w3.org/2000/xmlns/");
    return text;
}

// The block comes from malloc() because tryEnsureOctets() enlarges it with realloc(); the
// destructor has to release it with free() to match.
FastInfosetDecoder::FastInfosetDecoder(QIODevice *device, bool ownsDevice)
    : m_device(device), m_ownsDevice(ownsDevice)
{
    m_capacity = m_bufferSize;
    m_octets = static_cast<quint8 *>(std::malloc(size_t(m_capacity)));
    Q_CHECK_PTR(m_octets);
    m_chars.reserve(512);
}

FastInfosetDecoder::~FastInfosetDecoder()
{
    std::free(m_octets);
    if (m_ownsDevice)
        delete m_device;
}

void FastInfosetDecoder::setInputBufferSize(int size)
{
    // The block only grows, so a smaller setting would never apply.
    if (m_capacity < m_bufferSize)
        m_bufferSize = size;
}

int FastInfosetDecoder::inputBufferSize() const
{
    return m_bufferSize;
}

// The hash holds plain pointers and the destructor does not delete what they point to, so an
// algorithm must outlive its use by the decoder.
void FastInfosetDecoder::setApplicationAlgorithms(const ApplicationAlgorithms &algorithms)
{
    m_applicationAlgorithms = algorithms;
}

FastInfosetDecoder::ApplicationAlgorithms FastInfosetDecoder::applicationAlgorithms() const
{
    return m_applicationAlgorithms;
}

// Octet input

bool FastInfosetDecoder::fill()
{
    // With nothing unread, both positions return to the front, which opens the whole block for
    // reading without moving an octet.
    if (m_offset == m_end)
        m_offset = m_end = 0;
    // Unread octets are moved only when no room is left behind them. The move makes pointers from
    // takeOctets() invalid.
    if (m_end == m_capacity && m_offset > 0) {
        memmove(m_octets, m_octets + m_offset, size_t(m_end - m_offset));
        m_end -= m_offset;
        m_offset = 0;
    }
    // A block that is still full here holds nothing but unread octets. The caller has to enlarge
    // it first, as tryEnsureOctets() does.
    if (!m_device || m_end == m_capacity || !m_device->isOpen() || !m_device->isReadable())
        return false;
    char *const at = reinterpret_cast<char *>(m_octets + m_end);
    qint64 got = m_device->read(at, m_capacity - m_end);
    // Nothing yet from a pipe or socket is a pause, not the end: the end is
    // its closing, or a silence longer than a sender ever keeps.
    while (got == 0 && m_device->isSequential() && m_device->waitForReadyRead(QuietMilliseconds))
        got = m_device->read(at, m_capacity - m_end);
    // A read error (-1) and the end of the input look the same to the callers.
    if (got <= 0)
        return false;
    m_end += got;
    return true;
}

void FastInfosetDecoder::returnUnreadOctets()
{
    // The device stands behind the octets read ahead. After 1024 octets read and 1000 decoded, 24
    // are unread and the device goes back from 1024 to 1000. The block is emptied only when the
    // seek succeeds, or the octets would be lost.
    const qint64 unread = m_end - m_offset;
    if (unread <= 0 || !m_device || m_device->isSequential() || !m_device->isOpen())
        return;
    if (m_device->seek(m_device->pos() - unread))
        m_offset = m_end = 0;
}

quint8 FastInfosetDecoder::refillAndRead()
{
    if (!fill())
        Raise::misc(Text::UnexpectedEof);
    return m_octets[m_offset++];
}

int FastInfosetDecoder::refillAndPeek()
{
    if (!fill())
        return -1;
    return m_octets[m_offset];
}

int FastInfosetDecoder::peekSecondOctet()
{
    // A device may deliver one octet at a time, hence the loop. The unread octet may also be the
    // last in the block, so it goes to the front to make room for its successor.
    while (m_end - m_offset < 2) {
        if (m_offset > 0) {
            memmove(m_octets, m_octets + m_offset, size_t(m_end - m_offset));
            m_end -= m_offset;
            m_offset = 0;
        }
        if (!fill())
            return -1;
    }
    return m_octets[m_offset + 1];
}

bool FastInfosetDecoder::tryEnsureOctets(qint64 n)
{
    // Gathers n octets in one piece at m_offset without consuming them. After a failure the octets
    // gathered so far are still unread, so checkHeader() can go on to test another declaration.
    if (m_end - m_offset >= n)
        return true;
    if (n > MaximumStringOctets || !m_device)
        return false;
    const qint64 unread = m_end - m_offset;
    // Asking the device first keeps a huge length in a short document from causing a huge
    // allocation.
    if (!m_device->isSequential() && m_device->bytesAvailable() < n - unread)
        return false;
    memmove(m_octets, m_octets + m_offset, size_t(unread));
    m_offset = 0;
    m_end = unread;
    while (m_end < n) {
        if (m_end == m_capacity) {
            // A random-access device has shown that the octets are there; a
            // sequential one only gets room for what it has delivered so far.
            const qint64 wanted = m_device->isSequential() ? qMin(n, qMax(m_capacity * 2, qint64(4096))) : n;
            quint8 *grown = static_cast<quint8 *>(std::realloc(m_octets, size_t(wanted)));
            Q_CHECK_PTR(grown);
            m_octets = grown;
            m_capacity = wanted;
        }
        if (!fill())
            return false;
    }
    return true;
}

void FastInfosetDecoder::ensureOctets(qint64 n)
{
    if (Q_UNLIKELY(!tryEnsureOctets(n)))
        Raise::misc(Text::UnexpectedEof);
    // takeOctets() advances by this length. readLengthOctets() comes through here too and
    // overwrites it, so a length must be fully decoded before its string is ensured.
    m_stringLength = n;
}

void FastInfosetDecoder::checkHeader()
{
    if (!tryEnsureOctets(4))
        Raise::misc(Text::UnexpectedEof);
    if (memcmp(m_octets + m_offset, header, 4) == 0) {
        m_offset += 4;
        return;
    }
    for (const char *declaration : declarations) {
        const qint64 length = qint64(strlen(declaration));
        // The declarations differ in length and are not sorted by it, so too little input for one
        // does not rule out a later one.
        if (!tryEnsureOctets(length))
            continue;
        if (memcmp(m_octets + m_offset, declaration, size_t(length)) != 0)
            continue;
        // Each declaration ends in "?>", so none is the beginning of another. Once one has matched
        // without the header behind it, trying the rest would be pointless.
        if (!tryEnsureOctets(length + 4) || memcmp(m_octets + m_offset + length, header, 4) != 0)
            break;
        m_offset += length + 4;
        return;
    }
    Raise::misc(Text::NotFastInfoset);
}

qint64 FastInfosetDecoder::readLengthOctets(int count)
{
    const quint8 *p = readOctets(count);
    // The most significant octet comes first: 00 00 01 02 gives 258. With 64 bits, four octets of
    // FF stay positive and the bases added by the callers cannot overflow.
    qint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Integer forms

qint64 FastInfosetDecoder::decodeLengthOnFifthBit(quint8 b, const char *illegal)
{
    // Each form starts where the shorter one ends: 0 to 7 give the lengths 1 to 8, 08 with one
    // more octet gives 9 to 264, and 0C with four more starts at 265. So 08 05 means 14.
    switch (b & 0x0F) {
    case 0x08:
        return readOctet() + 9;
    case 0x0C:
        return readLengthOctets(4) + 265;
    default:
        if (b & 0x08)
            Raise::illegalState(illegal);
        return (b & 0x07) + 1;
    }
}

qint64 FastInfosetDecoder::decodeLengthOnSeventhBit(quint8 b)
{
    // Two bits have room for the lengths 1 and 2 only. Value 2 takes one more octet for 3 to 258,
    // and value 3 takes four more for lengths from 259.
    switch (b & 0x03) {
    case 2:
        return readOctet() + 3;
    case 3:
        return readLengthOctets(4) + 259;
    default:
        return (b & 0x01) + 1;
    }
}

qint32 FastInfosetDecoder::decodeIndexOnSecondBit(quint8 b)
{
    // The result counts from zero and the top bit is ignored. One octet covers 0 to 63, two cover
    // 64 to 8255, and three start at 8256. For example, C1 02 gives 258 + 64 = 322.
    if ((b & 0x40) == 0)
        return b & 0x3F;
    if ((b & 0x20) == 0)
        return (((b & 0x1F) << 8) | readOctet()) + 64;
    if ((b & 0x10) == 0)
        return qint32((((b & 0x0F) << 16) | readLengthOctets(2)) + 8256);
    Raise::illegalState(Text::IllegalIndex);
}

qint64 FastInfosetDecoder::decodeOctetStringLengthOnSecondBit(quint8 b)
{
    // The top bit must be clear, as it marks an index elsewhere. 05 means 6 octets, 40 0A means 10
    // + 65 = 75, and the form with four length octets starts at 321.
    switch ((b & 0x80) ? -1 : literalLengthForm(b)) {
    case 0:
        return (b & 0x3F) + 1;
    case 1:
        return readOctet() + 65;
    case 2:
        return readLengthOctets(4) + 321;
    default:
        Raise::illegalState(Text::IllegalOctetString);
    }
}

QString FastInfosetDecoder::decodeNonEmptyOctetStringOnSecondBitAsUtf8()
{
    const qint64 length = decodeOctetStringLengthOnSecondBit(readOctet());
    const quint8 *p = readOctets(length);
    return decodeUtf8(p, length);
}

qint32 FastInfosetDecoder::decodeSequenceLength()
{
    const quint8 b = readOctet();
    // A sequence has at least one item, so 00 means 1 and 7F means 128; 80 00 00 continues with
    // 129.
    if ((b & 0x80) == 0)
        return b + 1;
    if ((b & 0xF0) == 0x80)
        return qint32((((b & 0x0F) << 16) | readLengthOctets(2)) + 129);
    Raise::illegalState(Text::IllegalIndex);
}

// Text

QString FastInfosetDecoder::decodeUtf8(const quint8 *p, qint64 n)
{
    // No character takes more UTF-16 units than it has UTF-8 octets, so n units are enough for any
    // input. The string is cut to the units really written at the end.
    QString s(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    qint64 i = 0;
    qint64 o = 0;
    while (i < n) {
        // Runs of printable ASCII go eight octets at a time.
        while (n - i >= 8) {
            quint64 w;
            memcpy(&w, p + i, 8);
            // The first test finds octets with the top bit set, the second finds octets below 20,
            // where the subtraction borrows into the top bit. Such a group is left to the code
            // below, which decodes one character and then tries eight octets again.
            if ((w & 0x8080808080808080ULL) || ((w - 0x2020202020202020ULL) & ~w & 0x8080808080808080ULL))
                break;
            for (int k = 0; k < 8; ++k)
                out[o + k] = p[i + k];
            i += 8;
            o += 8;
        }
        if (i >= n)
            break;
        const quint8 c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
                Raise::illegalState(Text::IllegalUtf8);
            out[o++] = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // The length ends inside a character. Octets from p + n on belong to the next item and
            // must not be read here.
            if (n - i < 2)
                Raise::illegalState(Text::LengthTooSmall);
            const quint8 c2 = p[i + 1];
            if ((c2 & 0xC0) != 0x80)
                Raise::illegalState(Text::IllegalUtf8);
            out[o++] = char16_t(((c & 0x1F) << 6) | (c2 & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (n - i < 3)
                Raise::illegalState(Text::LengthTooSmall);
            const quint8 c2 = p[i + 1];
            const quint8 c3 = p[i + 2];
            // E0 followed by less than A0 is an overlong form, and ED followed by A0 or more would
            // encode a surrogate.
            if ((c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80 || (c == 0xE0 && c2 < 0xA0)
                || (c == 0xED && c2 >= 0xA0))
                Raise::illegalState(Text::IllegalUtf8);
            const char16_t u = char16_t(((c & 0x0F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F));
            // This catches FFFE and FFFF, which are well-formed UTF-8 but not XML characters.
            if (!FastInfosetCharClass::isXmlChar(u))
                Raise::illegalState(Text::IllegalUtf8);
            out[o++] = u;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF7) {
            if (n - i < 4)
                Raise::illegalState(Text::LengthTooSmall);
            const quint8 c2 = p[i + 1];
            const quint8 c3 = p[i + 2];
            const quint8 c4 = p[i + 3];
            if ((c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80 || (c4 & 0xC0) != 0x80 || (c == 0xF0 && c2 < 0x90))
                Raise::illegalState(Text::IllegalUtf8);
            const char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(c2 & 0x3F) << 12)
                    | (char32_t(c3 & 0x3F) << 6) | char32_t(c4 & 0x3F);
            // Lead octets up to F7 get this far, so the range is checked on the result: F4 90 80
            // 80 gives 110000 and is refused.
            if (cp > 0x10FFFF)
                Raise::illegalState(Text::IllegalUtf8);
            // Four octets become two units: F0 9F 98 80 is U+1F600 and is stored as D83D DE00.
            out[o++] = QChar::highSurrogate(cp);
            out[o++] = QChar::lowSurrogate(cp);
            i += 4;
        } else {
            Raise::illegalState(Text::IllegalUtf8);
        }
    }
    s.resize(o);
    return s;
}

QString FastInfosetDecoder::decodeUtf16(const quint8 *p, qint64 n)
{
    if (n % 2 != 0)
        Raise::illegalState(Text::IllegalNonIdentifyingString);
    const qint64 units = n / 2;
    QString s(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (qint64 i = 0; i < units; ++i) {
        // The high octet comes first whatever the byte order of the platform: 20 AC gives the unit
        // 20AC.
        const char16_t u = char16_t((p[2 * i] << 8) | p[2 * i + 1]);
        out[i] = u;
        if (Q_LIKELY(FastInfosetCharClass::isXmlChar(u)))
            continue;
        // Characters beyond the BMP come as a high surrogate and a low one.
        if (QChar::isHighSurrogate(u) && i + 1 < units) {
            const char16_t low = char16_t((p[2 * i + 2] << 8) | p[2 * i + 3]);
            if (QChar::isLowSurrogate(low)) {
                out[++i] = low;
                continue;
            }
        }
        Raise::illegalState(Text::IllegalNonIdentifyingString);
    }
    return s;
}

QString FastInfosetDecoder::decodeRestrictedAlphabet(int identifier, const quint8 *p, qint64 n)
{
    if (identifier < 2) {
        const char16_t *alphabet = identifier == 0 ? numericAlphabet : dateTimeAlphabet;
        QString s;
        s.reserve(n * 2);
        for (qint64 i = 0; i < n; ++i) {
            // Each octet holds two characters, the high half first: 12 3F in the numeric alphabet
            // gives "123".
            const int high = p[i] >> 4;
            const int low = p[i] & 0x0F;
            // Fifteen characters: F ends the string and may stand only in
            // the low half of the last octet.
            if (high == 0x0F)
                Raise::misc(Text::AlphabetBadTermination);
            s.append(QChar(alphabet[high]));
            if (low == 0x0F) {
                if (i != n - 1)
                    Raise::misc(Text::AlphabetBadTermination);
            } else {
                s.append(QChar(alphabet[low]));
            }
        }
        return s;
    }
    if (identifier < 32)
        Raise::misc(Text::ReservedAlphabet);
    const FastInfosetStringVector &table = m_vocabulary.restrictedAlphabets;
    // Identifiers from 32 on refer to alphabets of the vocabulary, so 32 is entry 0 of the table.
    const qint32 entry = identifier - 32;
    if (!table.contains(entry) || table.get(entry).isEmpty())
        Raise::misc(Text::AlphabetNotPresent, QString::number(identifier));
    const QString alphabet = table.get(entry);
    if (alphabet.size() < 2)
        Raise::illegalArgument(Text::AlphabetTooShort);

    // The smallest width whose all-ones value is not a character. Two characters need 2 bits and
    // not 1, because one bit would leave no value free to end the string; four characters need 3
    // bits.
    int bits = 1;
    while ((qint64(1) << bits) <= alphabet.size())
        ++bits;
    // Whole characters that fit: with 3 bits, two octets hold 5 and one bit is left over. This
    // bound also keeps the loop from reading past the last octet.
    const qint64 count = (n * 8) / bits;
    if (count == 0)
        Raise::misc(Text::UnknownError);
    // Below 8 bits the unused end of the last octet could pass for another character, so all ones
    // mark the end. From 8 bits on, the padding is shorter than a character and no mark is needed.
    const qint64 terminator = bits < 8 ? (qint64(1) << bits) - 1 : -1;
    QString s;
    s.reserve(qMin(count, n * 8));
    quint64 accumulator = 0;
    int held = 0;
    qint64 next = 0;
    for (qint64 k = 0; k < count; ++k) {
        while (held < bits) {
            accumulator = (accumulator << 8) | p[next++];
            held += 8;
        }
        // Bits already used stay above the held ones in the accumulator; the mask removes them.
        const qint64 value = qint64((accumulator >> (held - bits)) & ((quint64(1) << bits) - 1));
        held -= bits;
        if (value == terminator) {
            // The terminator has to begin in the last octet. With 3 bits and two octets, k = 3
            // begins at bit 9, in octet 1, and is accepted; k = 2 begins at bit 6, in octet 0, and
            // is refused.
            if ((k * bits) / 8 != n - 1)
                Raise::misc(Text::AlphabetBadTermination);
            break;
        }
        // Values between the last character and the terminator are unassigned: with five
        // characters in 3 bits these are 5 and 6.
        if (value >= alphabet.size())
            Raise::illegalState(Text::IllegalNonIdentifyingString);
        s.append(alphabet.at(value));
    }
    return s;
}

// Strings and names

QString FastInfosetDecoder::decodeIdentifyingString(FastInfosetStringVector &table)
{
    const quint8 b = readOctet();
    // Both forms leave the zero-based table index in m_identifier. A literal joins the table at
    // once, so that later occurrences can be given as an index.
    if ((b & 0x80) == 0) {
        const int form = literalLengthForm(b);
        if (form < 0)
            Raise::illegalState(Text::IllegalIdentifyingString);
        const qint64 length = decodeOctetStringLengthOnSecondBit(b);
        const QString s = decodeUtf8(readOctets(length), length);
        m_identifier = table.add(s) - 1;
        return s;
    }
    // Without this test decodeIndexOnSecondBit() would still refuse these octets, but with the
    // error for indexes.
    if (b >= 0xF0)
        Raise::illegalState(Text::IllegalIdentifyingString);
    const qint32 index = decodeIndexOnSecondBit(b);
    if (!table.contains(index))
        Raise::illegalState(Text::IllegalIndex);
    m_identifier = index;
    return table.get(index);
}

QString FastInfosetDecoder::decodePrefix(bool namespacePresent)
{
    const quint8 b = readOctet();
    if ((b & 0x80) == 0) {
        if (literalLengthForm(b) < 0)
            Raise::illegalState(Text::IllegalPrefix);
        const qint64 length = decodeOctetStringLengthOnSecondBit(b);
        const QString s = decodeUtf8(readOctets(length), length);
        // Both reserved prefixes are refused before add(), so they cannot occupy a table entry.
        if (s == xmlPrefix())
            Raise::misc(Text::LiteralXmlPrefix);
        if (s == xmlnsPrefix())
            Raise::misc(Text::XmlnsPrefix);
        m_prefixIndex = m_vocabulary.prefixes.add(s);
        return s;
    }
    if (b == 0x80) {
        if (!namespacePresent)
            Raise::misc(Text::XmlPrefixWithoutNamespace);
        m_prefixIndex = 0;
        // The xml prefix goes with the xml namespace alone, whose index is also written as 80. The
        // octet is only peeked at, because decodeNamespaceName() still has to read it.
        const int next = peekOctet();
        if (next < 0)
            readOctet(); // reports the end of the input
        if (next != 0x80)
            Raise::misc(Text::XmlPrefixOtherNamespace);
        return xmlPrefix();
    }
    if (b >= 0xF0)
        Raise::illegalState(Text::IllegalPrefix);
    const qint32 index = decodeIndexOnSecondBit(b);
    // Index 0 is the built-in xml prefix and is not stored in the table, so the others are shifted
    // by one: index 3 is entry 2. m_prefixIndex keeps the unshifted value.
    if (!m_vocabulary.prefixes.contains(index - 1))
        Raise::illegalState(Text::IllegalIndex);
    m_prefixIndex = index;
    return m_vocabulary.prefixes.get(index - 1);
}

QString FastInfosetDecoder::decodeNamespaceName(bool prefixPresent)
{
    const quint8 b = readOctet();
    if ((b & 0x80) == 0) {
        if (literalLengthForm(b) < 0)
            Raise::illegalState(Text::IllegalNamespaceName);
        const qint64 length = decodeOctetStringLengthOnSecondBit(b);
        const QString s = decodeUtf8(readOctets(length), length);
        if (s == xmlnsNamespaceName())
            Raise::misc(Text::XmlnsNamespaceBefore, s + QLatin1String(Text::XmlnsNamespaceAfter));
        if (s == xmlNamespaceName())
            Raise::illegalState(Text::LiteralXmlNamespaceBefore, s + QLatin1String(Text::LiteralXmlNamespaceAfter));
        m_namespaceIndex = m_vocabulary.namespaceNames.add(s);
        return s;
    }
    // As with prefixes, index 0 is built in and the table entries follow from index 1.
    if (b == 0x80) {
        if (!prefixPresent)
            Raise::misc(Text::XmlNamespaceWithoutPrefix);
        m_namespaceIndex = 0;
        return xmlNamespaceName();
    }
    if (b >= 0xF0)
        Raise::illegalState(Text::IllegalNamespaceName);
    const qint32 index = decodeIndexOnSecondBit(b);
    if (!m_vocabulary.namespaceNames.contains(index - 1))
        Raise::illegalState(Text::IllegalIndex);
    m_namespaceIndex = index;
    return m_vocabulary.namespaceNames.get(index - 1);
}

QString FastInfosetDecoder::decodePrefixIndex(bool namespacePresent)
{
    // In a literal qualified name the prefix must be an index, 80 to EF. Peeking leaves the octet
    // in place for decodePrefix(), which would otherwise accept a literal too.
    const int b = peekOctet();
    if (b < 0x80 || b >= 0xF0) {
        readOctet(); // at the end of the input this reports the end
        Raise::illegalState(Text::IllegalPrefix);
    }
    return decodePrefix(namespacePresent);
}

QString FastInfosetDecoder::decodeNamespaceNameIndex(bool prefixPresent)
{
    const int b = peekOctet();
    if (b < 0x80 || b >= 0xF0) {
        readOctet(); // at the end of the input this reports the end
        Raise::illegalState(Text::IllegalNamespaceName);
    }
    return decodeNamespaceName(prefixPresent);
}

std::unique_ptr<FastInfosetQualifiedName> FastInfosetDecoder::decodeLiteralName(int kind)
{
    QString prefix;
    QString namespaceName;
    qint32 prefixIndex = -1;
    qint32 namespaceIndex = -1;
    // Bit 0 announces a namespace name and bit 1 a prefix. The prefix comes before the namespace
    // name and the local name comes last, so the calls must keep this order. An absent part keeps
    // the index -1.
    switch (kind) {
    case 1:
        namespaceName = decodeNamespaceNameIndex(false);
        namespaceIndex = m_namespaceIndex;
        break;
    case 2:
        // There is no break here: the raise must not return, or control would run on into the next
        // case.
        Raise::misc(Text::LiteralPrefixWithoutNamespace);
    case 3:
        prefix = decodePrefixIndex(true);
        prefixIndex = m_prefixIndex;
        namespaceName = decodeNamespaceNameIndex(true);
        namespaceIndex = m_namespaceIndex;
        break;
    default:
        break;
    }
    // Decoded in a statement of its own because it sets m_identifier. As an argument of the call
    // below, it might be evaluated after m_identifier had been read.
    const QString localName = decodeIdentifyingString(m_vocabulary.localNames);
    return std::make_unique<FastInfosetQualifiedName>(prefix, namespaceName, localName, prefixIndex,
                                                      namespaceIndex, m_identifier);
}

bool FastInfosetDecoder::isNonIdentifyingStringOctet(quint8 b)
{
    // These tests must agree with decodeNonIdentifyingString(): F0 to FE are illegal, and the low
    // four bits of a plain literal must be a form that decodeLengthOnFifthBit() accepts.
    if (b & 0x80)
        return b < 0xF0 || b == 0xFF;
    if (b & 0x20)
        return true; // restricted alphabet or algorithm: the next octet decides
    const int low = b & 0x0F;
    return low < 0x08 || low == 0x08 || low == 0x0C;
}

FastInfosetDecoder::StringResult FastInfosetDecoder::decodeNonIdentifyingString(quint8 b)
{
    if (b & 0x80) {
        if (b == 0xFF)
            return EmptyString;
        if (b >= 0xF0)
            Raise::illegalState(Text::IllegalNonIdentifyingString);
        m_lastIndex = decodeIndexOnSecondBit(b);
        return IndexString;
    }
    // The flag is only noted here; adding the string is up to the caller, who knows the table.
    // Index and empty strings return earlier and leave the flag of a previous string in place.
    m_addToTable = (b & 0x40) != 0;
    // 0 is UTF-8, 1 is UTF-16, 2 a restricted alphabet and 3 an encoding algorithm.
    const int discriminant = (b >> 4) & 0x03;
    if (discriminant < 2) {
        const qint64 length = decodeLengthOnFifthBit(b, Text::IllegalNonIdentifyingString);
        const quint8 *p = readOctets(length);
        m_chars = discriminant == 0 ? decodeUtf8(p, length) : decodeUtf16(p, length);
        return LiteralString;
    }
    const quint8 second = readOctet();
    // The eight-bit identifier is split over two octets and the length follows in the low half of
    // the second. 32 05 is algorithm data with identifier 32 and 6 octets.
    const int identifier = ((b & 0x0F) << 4) | (second >> 4);
    const qint64 length = decodeLengthOnFifthBit(second, Text::IllegalOctets);
    const quint8 *p = readOctets(length);
    if (discriminant == 2) {
        m_chars = decodeRestrictedAlphabet(identifier, p, length);
        return LiteralString;
    }
    // decodeIdentifyingString() stores its index in the same member, so the algorithm identifier
    // must be used before a name is decoded.
    m_identifier = identifier;
    // The same array serves every value: resizing keeps its storage.
    m_algorithmOctets.resize(length);
    // The octets are copied because p points into the input block, which the next read may move or
    // overwrite.
    if (length > 0)
        memcpy(m_algorithmOctets.data(), p, size_t(length));
    return AlgorithmString;
}

QString FastInfosetDecoder::decodeOtherString(RefuseAlgorithm refuse, const char *text)
{
    // Text in a restricted alphabet arrives as a literal and is accepted like UTF-8 or UTF-16.
    switch (decodeNonIdentifyingString()) {
    case LiteralString:
        if (m_addToTable)
            m_vocabulary.otherStrings.add(m_chars);
        return m_chars;
    case IndexString:
        // The index comes straight from the input, so it is checked before the table is accessed.
        if (!m_vocabulary.otherStrings.contains(m_lastIndex))
            Raise::illegalState(Text::IllegalIndex);
        return m_vocabulary.otherStrings.get(m_lastIndex);
    case AlgorithmString:
        // If the given function returns instead of raising, the result is a null string, the same
        // as for the empty form.
        refuse(text, QString());
        break;
    case EmptyString:
        break;
    }
    return QString();
}
