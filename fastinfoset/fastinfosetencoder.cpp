/*
 * Turns document items into Fast Infoset octets. Text is checked, encoded into the shared
 * m_scratch and written as a literal, or replaced by an index when the vocabulary already holds
 * it; additions are marked so that the reader's tables grow in step. The octets gather in m_output
 * until flushOutput() hands them to the device. Namespaces must be written before the names that
 * use them, since a name refers to them by index. Terminators are held back, and the caller has to
 * flush them before the next item, because the item methods do not.
 */
#include "fastinfosetencoder_p.h"

#include <QtCore/QFileDevice>

#include <cstring>

#include "encodingalgorithm_p.h"
#include "fastinfosetcharclass_p.h"
#include "fastinfosetmessages_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;

namespace {
// X.891 indexes are at most 2^20; the encoder counts them from 0.
constexpr int MaximumIndex = (1 << 20) - 1;

[[noreturn]] void refuseCharacter()
{
    Raise::illegalArgument(Text::InvalidXmlCharacter);
}
} // namespace

EncodingBufferOutputStream::EncodingBufferOutputStream(QByteArray *octets) : m_octets(octets)
{
    // Opened at once, because QIODevice refuses writes while it is closed.
    open(QIODevice::WriteOnly);
}

bool EncodingBufferOutputStream::reset()
{
    // The array is emptied along with the position; otherwise the next run would be appended to
    // the octets of the last one.
    m_octets->clear();
    return QIODevice::reset();
}

qint64 EncodingBufferOutputStream::readData(char *, qint64)
{
    return -1;
}

qint64 EncodingBufferOutputStream::writeData(const char *data, qint64 size)
{
    // Octets go to the end of the array whatever the device position is, and the whole run is
    // reported as taken.
    m_octets->append(data, size);
    return size;
}

FastInfosetEncoder::FastInfosetEncoder(QIODevice *device, bool ownsDevice)
    : m_scratch(512, '\0'),
      m_vocabulary(std::make_unique<HashVocabulary>()),
      m_device(device),
      m_ownsDevice(ownsDevice),
      m_output(OutputBufferSize, '\0')
{
}

// Octets still in m_output are not sent from here, so a document has to be finished with
// writeDocumentEnd() first. The device is deleted only when it was handed over with ownership.
FastInfosetEncoder::~FastInfosetEncoder()
{
    if (m_ownsDevice)
        delete m_device;
}

// Output

namespace {

// A file whose own buffer the system took only in part (a disk that fills
// up, a file-size limit) fails without a reason, which Qt words "Unknown
// error"; the rest, written again, fails with the system's reason. The file
// is flushed for as long as it grows.
bool flushFile(QFileDevice *file)
{
    qint64 size = file->size();
    while (!file->flush()) {
        const qint64 grown = file->size();
        // A retry is worth it only if the last flush got something out. Without this test a full
        // disk would keep the loop running forever.
        if (grown <= size)
            return false;
        size = grown;
    }
    return true;
}

} // namespace

// A disk that fills up takes part of a write without an error; the rest is
// written again, so that the failure comes with the system's reason.
bool FastInfosetEncoder::writeToDevice(const char *data, qint64 count)
{
    // With no usable device there may be no error text either, so the callers test m_device before
    // asking for one.
    if (!m_device || !m_device->isWritable())
        return false;
    while (count > 0) {
        const qint64 written = m_device->write(data, count);
        // Zero counts as a failure too, as the loop would otherwise never end.
        if (written <= 0) {
            // The write has already failed, so the result of this flush is ignored. It runs for
            // the error text that the caller reads from the device afterwards.
            if (auto *file = qobject_cast<QFileDevice *>(m_device))
                flushFile(file);
            return false;
        }
        data += written;
        count -= written;
    }
    return true;
}

void FastInfosetEncoder::flushOutput()
{
    if (m_fill == 0)
        return;
    const int count = m_fill;
    // Emptied before the write: if the device fails halfway, the octets it already took are not
    // sent again by a later flush.
    m_fill = 0;
    if (!writeToDevice(m_output.constData(), count))
        Raise::misc(Text::DeviceWriteFailed, m_device ? m_device->errorString() : QString());
}

void FastInfosetEncoder::writeOctets(const char *data, int start, int count)
{
    // The test is strict, so a run that would exactly fill the buffer is not copied. With 1000
    // octets waiting in a buffer of 1024, a run of 23 is copied; a run of 24 makes the 1000 go out
    // first and then follows directly, which keeps the order.
    if (m_fill + count < m_output.size()) {
        memcpy(m_output.data() + m_fill, data + start, size_t(count));
        m_fill += count;
        return;
    }
    // Long runs go to the device as they are.
    flushOutput();
    if (!writeToDevice(data + start, count))
        Raise::misc(Text::DeviceWriteFailed, m_device ? m_device->errorString() : QString());
}

// Guarantees count free octets in one piece from m_fill on, for code that writes straight into
// m_output.
void FastInfosetEncoder::ensureRoom(int count)
{
    if (m_fill + count <= m_output.size())
        return;
    flushOutput();
    // The flush has set m_fill to 0, so the buffer needs to hold count octets and no more than
    // that.
    if (count > m_output.size())
        m_output.resize(count);
}

void FastInfosetEncoder::writeInt32(quint32 value)
{
    writeOctet(quint8(value >> 24));
    writeOctet(quint8(value >> 16));
    writeOctet(quint8(value >> 8));
    writeOctet(quint8(value));
}

// Document

void FastInfosetEncoder::writeHeader()
{
    // The header bypasses the buffer, so octets that are still waiting must leave first.
    flushOutput();
    static const char header[4] = {char(0xE0), 0x00, 0x00, 0x01};
    if (!writeToDevice(header, 4))
        Raise::misc(Text::DeviceWriteFailed, m_device ? m_device->errorString() : QString());
}

void FastInfosetEncoder::writeDocumentStart()
{
    // Indexes start again with each document, because the reader builds its tables from the octets
    // of this one alone.
    m_vocabulary->reset();
    writeOctet(0x00);
}

// Holds back one octet that stands for one or two terminators. The first call keeps 0xF0, the
// second turns it into 0xFF, and the third writes that 0xFF and starts again with 0xF0. Three
// terminators in a row thus become 0xFF 0xF0.
void FastInfosetEncoder::markTermination()
{
    if (!m_terminationPending) {
        m_terminationPending = true;
        m_terminationOctet = 0xF0;
    } else if (m_terminationOctet == 0xF0) {
        m_terminationOctet = 0xFF;
    } else {
        writeOctet(0xFF);
        m_terminationOctet = 0xF0;
    }
}

void FastInfosetEncoder::flushPendingTermination()
{
    if (m_terminationPending) {
        m_terminationPending = false;
        writeOctet(m_terminationOctet);
    }
}

void FastInfosetEncoder::writeDocumentEnd()
{
    // The document's own terminator can still merge with one that is pending, so it is marked
    // before the flush rather than written directly.
    markTermination();
    flushPendingTermination();
    flushOutput();
    // A file keeps the last octets in a buffer of its own: a full disk shows
    // only when they are flushed.
    if (auto *file = qobject_cast<QFileDevice *>(m_device); file && !flushFile(file))
        Raise::misc(Text::DeviceWriteFailed, file->errorString());
}

void FastInfosetEncoder::setCharacterEncoding(const QString &name)
{
    // A name other than exactly "UTF-16BE" selects UTF-8. The two patterns below must change
    // together with m_utf8, since their bits tell the reader how the text is encoded.
    m_utf8 = name != QLatin1String("UTF-16BE");
    m_chunkPattern = m_utf8 ? 0x80 : 0x84;
    m_valuePattern = m_utf8 ? 0x00 : 0x10;
}

QString FastInfosetEncoder::characterEncodingName() const
{
    return m_utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16BE");
}

// Text

void FastInfosetEncoder::checkText(QStringView text)
{
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (Q_LIKELY(FastInfosetCharClass::isXmlChar(u)))
            continue;
        // A valid pair counts as one character, so its second half is stepped over.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            ++i;
            continue;
        }
        // Only an unpaired half gets here; it has a message of its own.
        if (QChar::isSurrogate(u))
            Raise::misc(Text::Utf8FourByte);
        refuseCharacter();
    }
}

// Encodes and checks in one pass, so callers need no checkText() before it. The result stays in
// m_scratch only until the next text is encoded.
int FastInfosetEncoder::encodeUtf8(QStringView text)
{
    const qsizetype n = text.size();
    // Three octets for each UTF-16 unit are enough: a surrogate pair takes four octets but counts
    // as two units.
    if (m_scratch.size() < n * 3)
        m_scratch.resize(n * 3);
    uchar *out = reinterpret_cast<uchar *>(m_scratch.data());
    const char16_t *in = text.utf16();
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (u < 0x80) {
            if (Q_UNLIKELY(u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D))
                refuseCharacter();
            out[o++] = uchar(u);
        } else if (u < 0x800) {
            // U+00E9 becomes 0xC3 0xA9: the top bits give 3, the low six 0x29.
            out[o++] = uchar(0xC0 | (u >> 6));
            out[o++] = uchar(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            if (!QChar::isHighSurrogate(u) || i + 1 >= n || !QChar::isLowSurrogate(in[i + 1]))
                Raise::misc(Text::Utf8FourByte);
            // The increment consumes the low half as well. 0xD83D 0xDE00 gives U+1F600, written as
            // 0xF0 0x9F 0x98 0x80.
            const char32_t cp = QChar::surrogateToUcs4(u, in[++i]);
            out[o++] = uchar(0xF0 | (cp >> 18));
            out[o++] = uchar(0x80 | ((cp >> 12) & 0x3F));
            out[o++] = uchar(0x80 | ((cp >> 6) & 0x3F));
            out[o++] = uchar(0x80 | (cp & 0x3F));
        } else {
            // U+FFFE and U+FFFF are not XML characters.
            if (Q_UNLIKELY(u >= 0xFFFE))
                refuseCharacter();
            out[o++] = uchar(0xE0 | (u >> 12));
            out[o++] = uchar(0x80 | ((u >> 6) & 0x3F));
            out[o++] = uchar(0x80 | (u & 0x3F));
        }
    }
    return int(o);
}

int FastInfosetEncoder::encodeUtf16(QStringView text)
{
    // The loop below copies units without looking at them, so bad characters have to be caught
    // here.
    checkText(text);
    const qsizetype n = text.size();
    if (m_scratch.size() < n * 2)
        m_scratch.resize(n * 2);
    uchar *out = reinterpret_cast<uchar *>(m_scratch.data());
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        // High octet first: U+20AC becomes 0x20 0xAC. Surrogate pairs need no special case, as
        // both halves are copied as they are.
        out[2 * i] = uchar(in[i] >> 8);
        out[2 * i + 1] = uchar(in[i]);
    }
    return int(n * 2);
}

// Integer forms

void FastInfosetEncoder::writeIndexOnSecondBit(quint8 pattern, int index)
{
    if (index < 64) {
        writeOctet(quint8(pattern | index));
    } else if (index < 8256) {
        // Each longer form starts counting where the shorter one ends, so 64 is subtracted first.
        // Index 100 with pattern 0x80 becomes 0xC0 0x24. The form ends at 8255 because 64 + 8192
        // values are used up by then.
        index -= 64;
        writeOctet(quint8(pattern | 0x40 | (index >> 8)));
        writeOctet(quint8(index));
    } else if (index <= MaximumIndex) {
        index -= 8256;
        writeOctet(quint8(pattern | 0x60 | (index >> 16)));
        writeOctet(quint8(index >> 8));
        writeOctet(quint8(index));
    } else {
        // The message gives the limit counted from 1, hence the added one.
        Raise::misc(Text::IntegerTooLarge, QString::number(MaximumIndex + 1));
    }
}

void FastInfosetEncoder::writeNonEmptyOctetStringOnSecondBit(quint8 pattern, const char *octets, int length)
{
    // The length must be at least 1, as it is stored less one; a zero would turn into -1 and
    // overwrite the pattern. A length of 100 is written as 0x40 and 35, and 320 is the last one
    // whose remainder, 255, fits one octet.
    if (length <= 64) {
        writeOctet(quint8(pattern | (length - 1)));
    } else if (length <= 320) {
        writeOctet(quint8(pattern | 0x40));
        writeOctet(quint8(length - 65));
    } else {
        writeOctet(quint8(pattern | 0x60));
        writeInt32(quint32(length - 321));
    }
    writeOctets(octets, 0, length);
}

void FastInfosetEncoder::writeLengthOnFifthBit(quint8 pattern, int length)
{
    // Only the length is written here, and the caller adds the octets. It must not be 0. A length
    // of 20 becomes 0x08 and 11.
    if (length <= 8) {
        writeOctet(quint8(pattern | (length - 1)));
    } else if (length <= 264) {
        writeOctet(quint8(pattern | 0x08));
        writeOctet(quint8(length - 9));
    } else {
        writeOctet(quint8(pattern | 0x0C));
        writeInt32(quint32(length - 265));
    }
}

void FastInfosetEncoder::writeLengthOnSeventhBit(quint8 pattern, int length)
{
    // Same scheme with two bits left in the first octet. A length of 300 sets 0x03 and then takes
    // four octets with the value 41.
    if (length <= 2) {
        writeOctet(quint8(pattern | (length - 1)));
    } else if (length <= 258) {
        writeOctet(quint8(pattern | 0x02));
        writeOctet(quint8(length - 3));
    } else {
        writeOctet(quint8(pattern | 0x03));
        writeInt32(quint32(length - 259));
    }
}

// Strings

void FastInfosetEncoder::writeIdentifyingString(FastInfosetStringHash &table, const QString &string)
{
    // Checked and encoded first: a refused string must not enter the table.
    if (string.isEmpty())
        Raise::illegalArgument(Text::EmptyLocalName);
    // Identifying strings are UTF-8 even when UTF-16BE is chosen for the other text.
    const int length = encodeUtf8(string);
    bool added = false;
    const int index = table.obtainIndex(string, &added);
    if (index >= 0) {
        writeIndexOnSecondBit(0x80, index);
        return;
    }
    // The reader adds every literal; a full table cannot take one more.
    if (!added)
        Raise::misc(Text::MaximumCapacity);
    writeNonEmptyOctetStringOnSecondBit(0x00, m_scratch.constData(), length);
}

void FastInfosetEncoder::writeNonIdentifyingString(WideCharBufferHash *table, QStringView text, bool addable,
                                                   qint64 total)
{
    const int octets = m_utf8 ? encodeUtf8(text) : encodeUtf16(text);
    bool added = false;
    if (addable && table) {
        // Once this text would bring the table's character total up to the limit, the table is
        // only searched. Strings it already holds still get their index, but no new one enters.
        const int index = table->totalCharacters() + text.size() >= total ? table->findIndex(text.data(), 0, int(text.size()))
                                                                          : table->obtainIndex(text.data(), 0, int(text.size()), &added);
        if (index >= 0) {
            writeIndexOnSecondBit(0x80, index);
            return;
        }
    }
    // The 0x40 bit tells the reader to add the string too. It must be set exactly when the table
    // here took it, or later indexes would point to different strings on the two sides.
    writeLengthOnFifthBit(quint8(m_valuePattern | (added ? 0x40 : 0x00)), octets);
    writeOctets(m_scratch.constData(), 0, octets);
}

void FastInfosetEncoder::encodeAttributeValue(const QString &text, bool addable)
{
    // The length forms start at 1, so an empty value has an octet of its own.
    if (text.isEmpty()) {
        writeOctet(0xFF);
        return;
    }
    // Checked first: a refused value must not enter the table.
    checkText(text);
    FastInfosetStringHash &table = m_vocabulary->attributeValues;
    bool added = false;
    // The caller decides whether the value may enter the table; attributeValueMinimum and
    // attributeValueMaximum are not consulted here.
    if (addable) {
        const int index = table.totalCharacters() + text.size() >= attributeValueTotal
                ? table.findIndex(text)
                : table.obtainIndex(text, &added);
        if (index >= 0) {
            writeIndexOnSecondBit(0x80, index);
            return;
        }
    }
    // Encoded only after the lookup, so a value that is found costs no conversion.
    const int octets = m_utf8 ? encodeUtf8(text) : encodeUtf16(text);
    writeLengthOnFifthBit(quint8(m_valuePattern | (added ? 0x40 : 0x00)), octets);
    writeOctets(m_scratch.constData(), 0, octets);
}

void FastInfosetEncoder::encodeCharacters(const QChar *characters, int start, int length)
{
    if (length == 0)
        return;
    const QStringView text(characters + start, length);
    // Encoding comes before the lookup because it also checks the text: a refused chunk must not
    // enter the table.
    const int octets = m_utf8 ? encodeUtf8(text) : encodeUtf16(text);
    WideCharBufferHash &table = m_vocabulary->contentCharacterChunks;
    bool added = false;
    // The minimum is included and the maximum is not, so the defaults admit chunks of up to 31
    // UTF-16 units. Octets do not count here.
    if (length >= chunkMinimum && length < chunkMaximum) {
        int index = table.totalCharacters() + length >= chunkTotal
                ? table.findIndex(characters, start, length)
                : table.obtainIndex(characters, start, length, &added);
        if (index >= 0) {
            // Index on the fourth bit.
            if (index < 16) {
                writeOctet(quint8(0xA0 | index));
            } else if (index < 1040) {
                // The forms hold 16, 1024 and 262144 indexes, which gives the bounds 16, 1040 and
                // 263184. Index 20 becomes 0xB0 0x04, and index 2000 becomes 0xB4 0x03 0xC0.
                index -= 16;
                writeOctet(quint8(0xB0 | (index >> 8)));
                writeOctet(quint8(index));
            } else if (index < 263184) {
                index -= 1040;
                writeOctet(quint8(0xB4 | (index >> 16)));
                writeOctet(quint8(index >> 8));
                writeOctet(quint8(index));
            } else {
                index -= 263184;
                writeOctet(0xB8);
                writeOctet(quint8((index >> 16) & 0x0F));
                writeOctet(quint8(index >> 8));
                writeOctet(quint8(index));
            }
            return;
        }
    }
    // For chunks the bit that asks the reader to add the text is 0x10, not 0x40 as for attribute
    // values.
    writeLengthOnSeventhBit(quint8(m_chunkPattern | (added ? 0x10 : 0x00)), octets);
    writeOctets(m_scratch.constData(), 0, octets);
}

void FastInfosetEncoder::encodeComment(const QChar *characters, int start, int length)
{
    const QStringView text(characters + start, length);
    if (text.isEmpty()) {
        writeOctet(0xE2);
        writeOctet(0xFF);
        return;
    }
    // Checked before the item's first octet.
    checkText(text);
    writeOctet(0xE2);
    writeNonIdentifyingString(&m_vocabulary->otherStrings, text, length >= chunkMinimum && length < chunkMaximum,
                              chunkTotal);
}

void FastInfosetEncoder::encodeProcessingInstruction(const QString &target, const QString &data)
{
    if (target.isEmpty())
        Raise::illegalArgument(Text::EmptyLocalName);
    // Both strings are checked before the first octet; bad data found later would leave half an
    // instruction in the output.
    checkText(target);
    checkText(data);
    writeOctet(0xE1);
    writeIdentifyingString(m_vocabulary->otherNCNames, target);
    if (data.isEmpty()) {
        writeOctet(0xFF);
        return;
    }
    const int length = int(data.size());
    writeNonIdentifyingString(&m_vocabulary->otherStrings, data, length >= chunkMinimum && length < chunkMaximum,
                              chunkTotal);
}

void FastInfosetEncoder::encodeDocumentType(const QString &systemId, const QString &publicId)
{
    checkText(systemId);
    checkText(publicId);
    // The two low bits tell the reader which strings follow, system identifier first: 0xC7
    // announces both, 0xC4 neither.
    writeOctet(quint8(0xC4 | (systemId.isEmpty() ? 0 : 0x02) | (publicId.isEmpty() ? 0 : 0x01)));
    if (!systemId.isEmpty())
        writeIdentifyingString(m_vocabulary->otherURIs, systemId);
    if (!publicId.isEmpty())
        writeIdentifyingString(m_vocabulary->otherURIs, publicId);
}

void FastInfosetEncoder::encodeNamespaceAttribute(const QString &prefix, const QString &namespaceUri)
{
    checkText(prefix);
    checkText(namespaceUri);
    // Without a prefix this declares the default namespace, and without a URI it removes a
    // declaration: xmlns="" is the single octet 0xCC. Writing the strings also puts them into the
    // tables where checkName() later looks for them.
    writeOctet(quint8(0xCC | (prefix.isEmpty() ? 0 : 0x02) | (namespaceUri.isEmpty() ? 0 : 0x01)));
    if (!prefix.isEmpty())
        writeIdentifyingString(m_vocabulary->prefixes, prefix);
    if (!namespaceUri.isEmpty())
        writeIdentifyingString(m_vocabulary->namespaceNames, namespaceUri);
}

// Names

void FastInfosetEncoder::checkName(const FastInfosetQNameHash &table, const QString &namespaceUri,
                                   const QString &prefix, const QString &localName)
{
    if (localName.isEmpty())
        Raise::illegalArgument(Text::EmptyLocalName);
    checkText(localName);
    // A name can refer to its namespace only by index, so encodeNamespaceAttribute() must have
    // written it before. The same holds for the prefix below.
    if (!namespaceUri.isEmpty() && m_vocabulary->namespaceNames.findIndex(namespaceUri) < 0)
        Raise::misc(Text::NamespaceNotIndexed, namespaceUri);
    if (!prefix.isEmpty() && !namespaceUri.isEmpty() && m_vocabulary->prefixes.findIndex(prefix) < 0)
        Raise::misc(Text::PrefixNotIndexed, prefix);
    // Peeking does not use up the index, so a refused name leaves the numbering as it was.
    if (table.peekQNameIndex() > MaximumIndex)
        Raise::misc(Text::MaximumCapacity);
}

const FastInfosetQualifiedName *FastInfosetEncoder::knownName(FastInfosetQNameHash &table,
                                                              const QString &namespaceUri, const QString &prefix,
                                                              const QString &localName)
{
    // The conditional makes a temporary string, which this reference keeps alive to the end of the
    // method.
    const QString &usedPrefix = namespaceUri.isEmpty() ? QString() : prefix;
    const FastInfosetQNameHash::QNameHashEntry *entry = table.entryFor(localName);
    for (const FastInfosetQualifiedName *record : entry->records) {
        // The prefix is part of the match: two prefixes bound to one namespace give two records
        // with different indexes.
        if (record->prefix == usedPrefix && record->namespaceName == namespaceUri)
            return record;
    }
    return nullptr;
}

void FastInfosetEncoder::encodeElementIndex(int index)
{
    // Index on the third bit, after the pattern.
    const quint8 pattern = m_currentPattern;
    // The bounds add up from 32, 2048 and 524288 indexes per form. Index 100 sets 0x20 and is
    // followed by 68. The pattern has to be set before the call, since it shares the first octet
    // with the index.
    if (index < 32) {
        writeOctet(quint8(pattern | index));
    } else if (index < 2080) {
        writeOctet(quint8(pattern | 0x20 | ((index - 32) >> 8)));
        writeOctet(quint8(index - 32));
    } else if (index < 526368) {
        writeOctet(quint8(pattern | 0x28 | ((index - 2080) >> 16)));
        writeOctet(quint8((index - 2080) >> 8));
        writeOctet(quint8(index - 2080));
    } else {
        writeOctet(quint8(pattern | 0x30));
        writeOctet(quint8(((index - 526368) >> 16) & 0x0F));
        writeOctet(quint8((index - 526368) >> 8));
        writeOctet(quint8(index - 526368));
    }
}

void FastInfosetEncoder::writeQualifiedName(FastInfosetQNameHash &table, const QString &namespaceUri,
                                            const QString &prefix, const QString &localName, bool element)
{
    // A prefix without a namespace cannot be expressed and is dropped.
    const QString &usedPrefix = namespaceUri.isEmpty() ? QString() : prefix;
    if (const FastInfosetQualifiedName *record = knownName(table, namespaceUri, usedPrefix, localName)) {
        if (element)
            encodeElementIndex(record->position);
        else
            encodeAttributeIndex(record->position);
        return;
    }
    FastInfosetQNameHash::QNameHashEntry *entry = table.entryFor(localName);

    // The checks run before the record is made and before an octet is written, so a refused name
    // changes neither the numbering nor the output.
    checkName(table, namespaceUri, usedPrefix, localName);
    const int namespaceIndex = namespaceUri.isEmpty() ? -1 : m_vocabulary->namespaceNames.findIndex(namespaceUri);
    const int prefixIndex = usedPrefix.isEmpty() ? -1 : m_vocabulary->prefixes.findIndex(usedPrefix);
    // writeIdentifyingString() would refuse this as well, but only after the record had taken an
    // index and the first octets were out.
    if (m_vocabulary->localNames.isFull() && m_vocabulary->localNames.findIndex(localName) < 0)
        Raise::misc(Text::MaximumCapacity);

    auto *record = new FastInfosetQualifiedName(usedPrefix, namespaceUri, localName, prefixIndex, namespaceIndex, -1);
    // Names are numbered in the order in which their literals are written, the order in which the
    // reader meets them.
    record->position = table.nextQNameIndex();
    entry->records.append(record);

    const quint8 flags = quint8((prefixIndex >= 0 ? 0x02 : 0) | (namespaceIndex >= 0 ? 0x01 : 0));
    // A literal name carries its presence bits here: with prefix and namespace, an element gets
    // 0x3F on top of its pattern and an attribute 0x7B. The indexes and the local name must follow
    // in the order below.
    writeOctet(element ? quint8(m_currentPattern | 0x3C | flags) : quint8(0x78 | flags));
    if (prefixIndex >= 0)
        writeIndexOnSecondBit(0x80, prefixIndex);
    if (namespaceIndex >= 0)
        writeIndexOnSecondBit(0x80, namespaceIndex);
    writeIdentifyingString(m_vocabulary->localNames, localName);
}

void FastInfosetEncoder::encodeElementName(const QString &namespaceUri, const QString &prefix,
                                           const QString &localName)
{
    writeQualifiedName(m_vocabulary->elementNames, namespaceUri, prefix, localName, true);
}

void FastInfosetEncoder::encodeAttributeName(const QString &namespaceUri, const QString &prefix,
                                             const QString &localName)
{
    // Attributes are numbered apart from elements, so a name used for both is written in full once
    // for each.
    writeQualifiedName(m_vocabulary->attributeNames, namespaceUri, prefix, localName, false);
}

// Algorithm data

void FastInfosetEncoder::checkAlgorithm(int id)
{
    // CDATA has its own path through encodeCdataChunk().
    if (id == FastInfoset::AlgorithmCDATA)
        Raise::notSupported(Text::CdataNotSupported);
    if (id < 0)
        Raise::notSupported(Text::UnsupportedAlgorithm, QString::number(id));
    if (id >= 10 && id < 32)
        Raise::algorithm(Text::ReservedAlgorithm);
    // Identifiers from 32 on are not built in. Data for them has to arrive already encoded,
    // through encodeCharacterOctets().
    if (id >= 32)
        Raise::algorithm(Text::AlgorithmUriNotPresent, QString::number(id));
}

void FastInfosetEncoder::writeAlgorithmOctets(int id, const FastInfosetAlgorithmBuffer &buffer)
{
    const EncodingAlgorithm *algorithm = builtInAlgorithm(id);
    const int octets = algorithm->octetsFromItemCount(buffer.count());
    // Must come before m_output.data() and m_fill are read, because it may flush the buffer or
    // make it larger.
    ensureRoom(octets);
    algorithm->encodeOctets(buffer, 0, buffer.count(), m_output.data(), m_fill);
    m_fill += octets;
}

void FastInfosetEncoder::encodeAttributeAlgorithmData(int id, const FastInfosetAlgorithmBuffer &buffer)
{
    checkAlgorithm(id);
    // The size is needed up front, as the length is written before the data.
    const int octets = builtInAlgorithm(id)->octetsFromItemCount(buffer.count());
    if (octets == 0) {
        // X.891 has no empty algorithm data: an empty list is the empty string.
        writeOctet(0xFF);
        return;
    }
    // The identifier is split over two octets: its high four bits go here, its low four to the top
    // of the next one, beside the length. Identifier 7 with 4 octets of data gives 0x30 0x73.
    writeOctet(quint8(0x30 | (id >> 4)));
    writeLengthOnFifthBit(quint8((id & 0x0F) << 4), octets);
    writeAlgorithmOctets(id, buffer);
}

void FastInfosetEncoder::encodeCharacterAlgorithmData(int id, const FastInfosetAlgorithmBuffer &buffer)
{
    checkAlgorithm(id);
    const int octets = builtInAlgorithm(id)->octetsFromItemCount(buffer.count());
    // Unlike an attribute, which needs some value, an empty chunk can simply be left out.
    if (octets == 0)
        return;
    // Here the split is two bits and six. Identifier 7 with 4 octets of data gives 0x8C 0x1E 0x01.
    writeOctet(quint8(0x8C | (id >> 6)));
    writeLengthOnSeventhBit(quint8((id & 0x3F) << 2), octets);
    writeAlgorithmOctets(id, buffer);
}

void FastInfosetEncoder::encodeCharacterOctets(int algorithmIndex, const QByteArray &octets)
{
    if (octets.isEmpty())
        return;
    // The index must be at most 255, since only two of its bits fit beside the pattern and six in
    // the next octet.
    writeOctet(quint8(0x8C | (algorithmIndex >> 6)));
    writeLengthOnSeventhBit(quint8((algorithmIndex & 0x3F) << 2), int(octets.size()));
    writeOctets(octets.constData(), 0, int(octets.size()));
}

void FastInfosetEncoder::encodeCdataChunk(const QChar *characters, int start, int length)
{
    if (length == 0)
        return;
    // CDATA text is UTF-8 whatever encoding is set, and it does not enter a table.
    const int octets = encodeUtf8(QStringView(characters + start, length));
    const int id = FastInfoset::AlgorithmCDATA;
    writeOctet(quint8(0x8C | (id >> 6)));
    writeLengthOnSeventhBit(quint8((id & 0x3F) << 2), octets);
    writeOctets(m_scratch.constData(), 0, octets);
}
