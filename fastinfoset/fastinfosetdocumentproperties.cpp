// The optional properties of the document information item, read by the
// decoder before the first child item.
#include "fastinfosetdecoder_p.h"

#include "fastinfosetmessages_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;

// The pairs are decoded just to move past them: the length of each data string is known only once
// its own first octets are read, so the sequence cannot be skipped in one step.
void FastInfosetDecoder::skipAdditionalData()
{
    const qint32 count = decodeSequenceLength();
    for (qint32 i = 0; i < count; ++i) {
        decodeNonEmptyOctetStringOnSecondBitAsUtf8(); // identifier
        const qint64 length = decodeOctetStringLengthOnSecondBit(readOctet());
        readOctets(length); // data
    }
}

void FastInfosetDecoder::readNameSurrogates(QualifiedNameVector &table)
{
    // Element names carry an attribute key too; it is never looked at.
    const qint32 count = decodeSequenceLength();
    for (qint32 i = 0; i < count; ++i) {
        const quint8 b = readOctet();
        // Just the two low bits may be set: 0x03 announces a prefix and a namespace, while 0x04 is
        // refused.
        if (b & 0xFC)
            Raise::illegalState(Text::IllegalIndex);
        const bool hasPrefix = b & 0x02;
        const bool hasNamespace = b & 0x01;
        if (hasPrefix && !hasNamespace)
            Raise::misc(Text::SurrogatePrefixWithoutNamespace);
        // Indexes in X.891's numbering: 0 is "xml" and the XML namespace.
        QString prefix;
        QString namespaceName;
        // -1 stays in the record for a part that is absent, since 0 is a real index.
        qint32 prefixIndex = -1;
        qint32 namespaceIndex = -1;
        if (hasPrefix) {
            prefixIndex = decodeIndexOnSecondBit(readOctet());
            // The tables lack the built-in entry, so an index above 0 moves down by one: index 3
            // is read from table entry 2.
            if (prefixIndex == 0)
                prefix = xmlPrefix();
            else if (m_vocabulary.prefixes.contains(prefixIndex - 1))
                prefix = m_vocabulary.prefixes.get(prefixIndex - 1);
            else
                Raise::illegalState(Text::IllegalIndex);
        }
        if (hasNamespace) {
            namespaceIndex = decodeIndexOnSecondBit(readOctet());
            if (namespaceIndex == 0)
                namespaceName = xmlNamespaceName();
            else if (m_vocabulary.namespaceNames.contains(namespaceIndex - 1))
                namespaceName = m_vocabulary.namespaceNames.get(namespaceIndex - 1);
            else
                Raise::illegalState(Text::IllegalIndex);
        }
        // Local names have no built-in entry, so this index is used without the shift.
        const qint32 localIndex = decodeIndexOnSecondBit(readOctet());
        if (!m_vocabulary.localNames.contains(localIndex))
            Raise::illegalState(Text::IllegalIndex);
        // The record keeps the indexes as they were read, not the shifted table entries.
        table.add(new FastInfosetQualifiedName(prefix, namespaceName, m_vocabulary.localNames.get(localIndex),
                                               prefixIndex, namespaceIndex, localIndex));
    }
}

// Two octets of presence bits come first, then the announced tables in bit order, from 0x08 of the
// first octet to 0x01 of the second. The tests below must keep that order, because nothing in a
// table's data tells which table it is.
void FastInfosetDecoder::readInitialVocabulary()
{
    const quint8 first = readOctet();
    const quint8 second = readOctet();
    if (first & 0x10)
        Raise::misc(Text::NoExternalVocabularies);

    // decodeNonIdentifyingString() leaves its text in m_chars and answers which kind of string it
    // met. A kind other than literal text is refused before m_chars is added.
    const auto literalStrings = [this](auto add) {
        const qint32 count = decodeSequenceLength();
        for (qint32 i = 0; i < count; ++i) {
            if (decodeNonIdentifyingString() != LiteralString)
                Raise::illegalState(Text::IllegalEncodedCharacterString);
            add(m_chars);
        }
    };
    const auto octetStrings = [this](auto add) {
        const qint32 count = decodeSequenceLength();
        for (qint32 i = 0; i < count; ++i)
            add(decodeNonEmptyOctetStringOnSecondBitAsUtf8());
    };
    VectorVocabulary &v = m_vocabulary;

    if (first & 0x08)
        literalStrings([&v](const QString &s) { v.restrictedAlphabets.add(s); });
    if (first & 0x04)
        octetStrings([&v](const QString &s) { v.encodingAlgorithms.add(s); });
    if (first & 0x02)
        octetStrings([&v](const QString &s) { v.prefixes.add(s); });
    if (first & 0x01)
        octetStrings([&v](const QString &s) { v.namespaceNames.add(s); });
    if (second & 0x80)
        octetStrings([&v](const QString &s) { v.localNames.add(s); });
    if (second & 0x40)
        octetStrings([&v](const QString &s) { v.otherNCNames.add(s); });
    if (second & 0x20)
        octetStrings([&v](const QString &s) { v.otherURIs.add(s); });
    if (second & 0x10)
        octetStrings([&v](const QString &s) { v.attributeValues.add(s); });
    if (second & 0x08)
        literalStrings([&v](const QString &s) { v.contentCharacterChunks.add(s); });
    if (second & 0x04)
        literalStrings([&v](const QString &s) { v.otherStrings.add(s); });
    // The name tables come last because their entries are indexes into the prefixes, namespace
    // names and local names filled above.
    if (second & 0x02)
        readNameSurrogates(v.elementNames);
    if (second & 0x01)
        readNameSurrogates(v.attributeNames);
}

// The strings are decoded although the notation is dropped: a literal among them joins its
// vocabulary table, and later indexes count it.
void FastInfosetDecoder::skipNotations()
{
    // Peeking leaves the terminator for the read below. The masked low bits only say which URIs
    // follow: 0xC3 has two, 0xC0 has none.
    while ((peekOctet() & 0xFC) == 0xC0) {
        const quint8 b = readOctet();
        decodeIdentifyingString(m_vocabulary.otherNCNames);
        if (b & 0x02)
            decodeIdentifyingString(m_vocabulary.otherURIs);
        if (b & 0x01)
            decodeIdentifyingString(m_vocabulary.otherURIs);
    }
    if (readOctet() != 0xF0)
        Raise::misc(Text::NotationsNotTerminated);
}

void FastInfosetDecoder::skipUnparsedEntities()
{
    // Only the lowest bit varies here: 0xD1 has a second URI, 0xD0 does not. The first URI and the
    // closing name are read in both cases.
    while ((peekOctet() & 0xFE) == 0xD0) {
        const quint8 b = readOctet();
        decodeIdentifyingString(m_vocabulary.otherNCNames);
        decodeIdentifyingString(m_vocabulary.otherURIs);
        if (b & 0x01)
            decodeIdentifyingString(m_vocabulary.otherURIs);
        decodeIdentifyingString(m_vocabulary.otherNCNames);
    }
    if (readOctet() != 0xF0)
        Raise::misc(Text::EntitiesNotTerminated);
}

QString FastInfosetDecoder::readEncodingScheme()
{
    return decodeNonEmptyOctetStringOnSecondBitAsUtf8();
}

QString FastInfosetDecoder::readVersion()
{
    return decodeOtherString(Raise::notSupported, Text::VersionAlgorithm);
}
