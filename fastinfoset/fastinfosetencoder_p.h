// The octet-level encoder of X.891 (Fast Infoset) documents.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETENCODER_P_H
#define FASTINFOSETENCODER_P_H

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <memory>

#include "hashvocabulary_p.h"

class FastInfosetAlgorithmBuffer;

// A write-only device over the encoder's scratch octets, for algorithms that
// can only write to a device.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT EncodingBufferOutputStream : public QIODevice
{
public:
    explicit EncodingBufferOutputStream(QByteArray *octets);
    bool reset() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QByteArray *m_octets;
};

// Writes the items handed to it as X.891 octets: identifying strings in
// UTF-8, non-identifying strings in UTF-8 or UTF-16BE, indexes for strings
// and names met before, terminations deferred so that two of them share one
// octet. Text that a reader could not accept is refused before any octet of
// its item is written.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetEncoder
{
public:
    static constexpr int OutputBufferSize = 1024;

    FastInfosetEncoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetEncoder();

    QIODevice *device() const { return m_device; }
    HashVocabulary &vocabulary() { return *m_vocabulary; }

    // Output.
    void writeOctet(quint8 octet)
    {
        if (Q_UNLIKELY(m_fill >= m_output.size()))
            flushOutput();
        m_output.data()[m_fill++] = char(octet);
    }
    void writeOctets(const char *data, int start, int count);
    void ensureRoom(int count);
    // Sends the buffered octets to the device.
    void flushOutput();
    bool writeToDevice(const char *data, qint64 count);

    // Document.
    void writeHeader();
    void writeDocumentStart();
    void markTermination();
    void flushPendingTermination();
    void writeDocumentEnd();
    void setCharacterEncoding(const QString &name);
    QString characterEncodingName() const;

    // Items.
    void encodeNamespaceAttribute(const QString &prefix, const QString &namespaceUri);
    void encodeElementName(const QString &namespaceUri, const QString &prefix, const QString &localName);
    // The record of a name written before, or null.
    const FastInfosetQualifiedName *knownName(FastInfosetQNameHash &table, const QString &namespaceUri,
                                              const QString &prefix, const QString &localName);
    // Writes a name found by knownName() by its index.
    void encodeElementIndex(int index);
    void encodeAttributeIndex(int index) { writeIndexOnSecondBit(0x00, index); }
    void encodeAttributeName(const QString &namespaceUri, const QString &prefix, const QString &localName);
    void encodeAttributeValue(const QString &text, bool addable);
    void encodeAttributeAlgorithmData(int id, const FastInfosetAlgorithmBuffer &buffer);
    void encodeCharacters(const QChar *characters, int start, int length);
    void encodeCharacterAlgorithmData(int id, const FastInfosetAlgorithmBuffer &buffer);
    void encodeCharacterOctets(int algorithmIndex, const QByteArray &octets);
    void encodeCdataChunk(const QChar *characters, int start, int length);
    void encodeComment(const QChar *characters, int start, int length);
    void encodeProcessingInstruction(const QString &target, const QString &data);
    void encodeDocumentType(const QString &systemId, const QString &publicId);

    // Refuses text with characters that XML does not allow.
    static void checkText(QStringView text);
    // Refuses algorithm identifiers other than the built-in 0 to 8.
    static void checkAlgorithm(int id);
    // Whether a name with that local name may be written: a new one must
    // still fit its tables.
    void checkName(const FastInfosetQNameHash &table, const QString &namespaceUri, const QString &prefix,
                   const QString &localName);

    // Limits of the strings that may enter the value tables.
    int attributeValueMinimum = 0;
    int attributeValueMaximum = 32;
    qint64 attributeValueTotal = 1073741823;
    int chunkMinimum = 0;
    int chunkMaximum = 32;
    qint64 chunkTotal = 1073741823;

protected:
    void writeIndexOnSecondBit(quint8 pattern, int index);
    void writeIdentifyingString(FastInfosetStringHash &table, const QString &string);
    void writeNonEmptyOctetStringOnSecondBit(quint8 pattern, const char *octets, int length);
    void writeLengthOnFifthBit(quint8 pattern, int length);
    void writeLengthOnSeventhBit(quint8 pattern, int length);
    void writeNonIdentifyingString(WideCharBufferHash *table, QStringView text, bool addable, qint64 total);
    void writeQualifiedName(FastInfosetQNameHash &table, const QString &namespaceUri, const QString &prefix,
                            const QString &localName, bool element);
    void writeAlgorithmOctets(int id, const FastInfosetAlgorithmBuffer &buffer);
    // Encodes the text into the scratch buffer; answers the octet count.
    int encodeUtf8(QStringView text);
    int encodeUtf16(QStringView text);
    void writeInt32(quint32 value);

    bool m_utf8 = true;
    quint8 m_chunkPattern = 0x80;
    quint8 m_valuePattern = 0x00;
    QByteArray m_scratch;
    std::unique_ptr<HashVocabulary> m_vocabulary;
    bool m_terminationPending = false;
    quint8 m_terminationOctet = 0;
    // First-octet bits of the next element: 0x40 when it has attributes.
    quint8 m_currentPattern = 0;

private:
    QIODevice *m_device;
    bool m_ownsDevice;
    QByteArray m_output;
    int m_fill = 0;

    Q_DISABLE_COPY_MOVE(FastInfosetEncoder)
};

#endif // FASTINFOSETENCODER_P_H
