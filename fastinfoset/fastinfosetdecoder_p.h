// The octet-level decoder of X.891 (Fast Infoset) documents.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETDECODER_P_H
#define FASTINFOSETDECODER_P_H

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

#include "vocabulary_p.h"

class QIODevice;
class EncodingAlgorithm;

// Reads the items of one document from a device: octet input, header,
// integers, lengths, indexes, strings, names and document properties. Every
// index is checked against its table and every length against what the input
// can still deliver before anything is allocated.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetDecoder
{
public:
    // Application-defined encoding algorithms by URI; implicitly shared.
    using ApplicationAlgorithms = QHash<QString, const EncodingAlgorithm *>;

    // No single string of a document may be longer than this.
    static constexpr qint64 MaximumStringOctets = qint64(1) << 28;
    // A pipe or socket silent this long has stopped sending.
    static constexpr int QuietMilliseconds = 30000;

    FastInfosetDecoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetDecoder();

    virtual void setInputBufferSize(int size);
    virtual int inputBufferSize() const;
    virtual void setApplicationAlgorithms(const ApplicationAlgorithms &algorithms);
    virtual ApplicationAlgorithms applicationAlgorithms() const;

    QIODevice *device() const { return m_device; }
    VectorVocabulary &vocabulary() { return m_vocabulary; }

    // Octet input.
    quint8 readOctet()
    {
        if (Q_LIKELY(m_offset < m_end))
            return m_octets[m_offset++];
        return refillAndRead();
    }
    // The next octet without consuming it; -1 when the input has no more.
    int peekOctet()
    {
        if (Q_LIKELY(m_offset < m_end))
            return m_octets[m_offset];
        return refillAndPeek();
    }
    // The octet after the next one; -1 when the input has no more.
    int peekSecondOctet();
    // Makes n octets available at the read position as the current string.
    void ensureOctets(qint64 n);
    // Consumes the current string and answers its first octet; valid until
    // the next read.
    const quint8 *takeOctets()
    {
        const quint8 *p = m_octets + m_offset;
        m_offset += m_stringLength;
        return p;
    }
    // ensureOctets() and takeOctets() together.
    const quint8 *readOctets(qint64 n)
    {
        ensureOctets(n);
        return takeOctets();
    }

    void checkHeader();

    // Document properties.
    void skipAdditionalData();
    void readInitialVocabulary();
    void skipNotations();
    void skipUnparsedEntities();
    QString readEncodingScheme();
    QString readVersion();

    // Identifying strings of the local-name, other-NCName and other-URI tables.
    QString decodeIdentifyingString(FastInfosetStringVector &table);
    QString decodePrefix(bool namespacePresent);
    QString decodeNamespaceName(bool prefixPresent);
    QString decodePrefixIndex(bool namespacePresent);
    QString decodeNamespaceNameIndex(bool prefixPresent);
    // A new name from a literal qualified name of the given kind (the low two
    // bits of its octet); the caller adds it to a name table.
    std::unique_ptr<FastInfosetQualifiedName> decodeLiteralName(int kind);

    enum StringResult { LiteralString, IndexString, AlgorithmString, EmptyString };
    // A non-identifying string on the first bit. Literal: the text in chars
    // and the add-to-table flag; index: lastIndex; algorithm: identifier and
    // the octets in algorithmOctets.
    StringResult decodeNonIdentifyingString() { return decodeNonIdentifyingString(readOctet()); }
    StringResult decodeNonIdentifyingString(quint8 first);
    // Whether the octet starts a legal non-identifying string on the first bit.
    static bool isNonIdentifyingStringOctet(quint8 octet);
    // A string of the other-strings table (the version, comments, processing
    // instruction data): a literal, added when its octet asks for it, an index
    // or the empty form. Algorithm data is refused with refuse(text).
    using RefuseAlgorithm = void (*)(const char *, const QString &);
    QString decodeOtherString(RefuseAlgorithm refuse, const char *text);

    // Integer forms; the first octet is already read.
    qint32 decodeIndexOnSecondBit(quint8 first);
    qint64 decodeOctetStringLengthOnSecondBit(quint8 first);
    // Lengths of non-identifying strings (low four bits) and of character
    // chunks (low two bits); the octet is already read.
    qint64 decodeLengthOnFifthBit(quint8 octet, const char *illegal);
    qint64 decodeLengthOnSeventhBit(quint8 octet);
    QString decodeNonEmptyOctetStringOnSecondBitAsUtf8();
    qint32 decodeSequenceLength();

    // Text forms over octets taken from the input.
    QString decodeUtf8(const quint8 *octets, qint64 length);
    QString decodeUtf16(const quint8 *octets, qint64 length);
    QString decodeRestrictedAlphabet(int identifier, const quint8 *octets, qint64 length);

    // The fixed strings of the Namespaces in XML recommendation.
    static const QString &xmlPrefix();
    static const QString &xmlNamespaceName();
    static const QString &xmlnsPrefix();
    static const QString &xmlnsNamespaceName();

protected:
    // Puts the octets read ahead but not decoded back into a random-access
    // device, so that what follows the document (another document) can be
    // read from it. A sequential device cannot take them back.
    void returnUnreadOctets();

    // Results of the last string decoded.
    QString m_chars;
    bool m_addToTable = false;
    qint32 m_lastIndex = -1;
    qint32 m_identifier = -1;
    QByteArray m_algorithmOctets;
    qint32 m_prefixIndex = -1;
    qint32 m_namespaceIndex = -1;

    VectorVocabulary m_vocabulary;
    ApplicationAlgorithms m_applicationAlgorithms;

private:
    quint8 refillAndRead();
    int refillAndPeek();
    // Reads more input into the block after m_end; false when none came.
    bool fill();
    bool tryEnsureOctets(qint64 n);
    qint64 readLengthOctets(int count);
    QString decodeStringOctets(int discriminant, qint64 length);
    void readNameSurrogates(QualifiedNameVector &table);

    QIODevice *m_device;
    bool m_ownsDevice;
    quint8 *m_octets = nullptr;
    qint64 m_capacity = 0;
    qint64 m_offset = 0;
    qint64 m_end = 0;
    qint64 m_stringLength = 0;
    int m_bufferSize = 1024;

    Q_DISABLE_COPY_MOVE(FastInfosetDecoder)
};

#endif // FASTINFOSETDECODER_P_H
