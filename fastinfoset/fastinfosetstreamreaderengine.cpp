// The event engine: from X.891 items to pull tokens.
#include "fastinfosetstreamreader_p.h"

#include <cstring>

#include "encodingalgorithm_p.h"
#include "fastinfosetmessages_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;
using Token = QXmlStreamReader;

namespace {

// A namespaced attribute as QXmlStreamReader gives it: namespace, local name,
// prefix and qualified name together. Qt's public constructors set either a
// qualified name or a namespace, never both, so the namespace is set through
// an explicit instantiation, which the language exempts from access checks.
template <typename Tag, auto Member>
struct AttributeMember
{
    // Each explicit instantiation defines this friend as an ordinary function of the enclosing
    // namespace. It returns the pointer to member given as template argument.
    friend auto memberOf(Tag) { return Member; }
};
struct AttributeNamespace
{
    // Declares the function so that argument-dependent lookup finds it through the tag. Its return
    // type is deduced from the definition, so the instantiation below has to come before the first
    // call.
    friend auto memberOf(AttributeNamespace);
};
template struct AttributeMember<AttributeNamespace, &QXmlStreamAttribute::m_namespaceUri>;

// The constructor splits the qualified name at the colon into prefix and local name. Only the
// namespace is missing afterwards, and it is filled in through the member pointer.
QXmlStreamAttribute namespacedAttribute(const QString &namespaceUri, const QString &qualifiedName,
                                        const QString &value)
{
    QXmlStreamAttribute attribute(qualifiedName, value);
    attribute.*memberOf(AttributeNamespace()) = namespaceUri;
    return attribute;
}

} // namespace

FastInfosetStreamReaderPrivate::FastInfosetStreamReaderPrivate(QIODevice *device, bool ownsDevice)
    : FastInfosetDecoder(device, ownsDevice), encodingScheme(QStringLiteral("UTF-8"))
{
    // Starting sizes only; the containers grow past them when a document is deeper or has more
    // declarations.
    elementStack.reserve(32);
    attributes.reserve(8);
    declaredPrefixes.reserve(32);
    declaredNamespaces.reserve(32);
    declaredPrefixIndexes.reserve(32);
}

FastInfosetStreamReaderPrivate::~FastInfosetStreamReaderPrivate() = default;

// Each call first finishes what the previous token left undone, as recorded in internalState, and
// then decodes items until one of them yields a token. Delaying that work keeps an element's
// namespace declarations in force while the caller still looks at its end token. Once the document
// has ended, further calls give Invalid.
void FastInfosetStreamReaderPrivate::step()
{
    switch (internalState) {
    case Ready:
        // Ready together with NoToken occurs only before the first token. The header is checked
        // and StartDocument reported, while the properties behind the header wait for the next
        // call.
        if (token == Token::NoToken) {
            checkHeader();
            token = Token::StartDocument;
            internalState = PropertiesPending;
            return;
        }
        break;
    case PropertiesPending:
        // Runs on the call after StartDocument and falls through to the first item. Encoding,
        // version and standalone therefore keep their initial values while StartDocument is the
        // current token.
        readProperties();
        internalState = Ready;
        break;
    case EndAfterAttributes:
        // The attribute list was closed by a double terminator, so the element has no content. Its
        // declarations are still the current range here and are released before the pop; Ready
        // then prevents a second release.
        releaseDeclarations();
        popElement();
        internalState = Ready;
        token = Token::EndElement;
        return;
    case ReleasePending:
        // The element reported as ended last time had declarations, and they go out of scope
        // before the next item is decoded.
        releaseDeclarations();
        internalState = Ready;
        break;
    case SecondEndPending:
        // A double terminator ended two items and only the inner one has been reported. The inner
        // range must be released before popElement() replaces it with the parent's.
        releaseDeclarations();
        // With no open element left, the second item that ended is the document itself.
        if (elementStack.empty()) {
            internalState = Finished;
            token = Token::EndDocument;
            returnUnreadOctets();
        } else {
            popElement();
            // The parent's own declarations stay in force for this token and are released by the
            // next call, if it has any.
            internalState = namespaceEnd > namespaceStart ? ReleasePending : Ready;
            token = Token::EndElement;
        }
        return;
    default:
        token = Token::Invalid;
        return;
    }

    for (;;) {
        // Results of the previous item are dropped on every pass, including the pass after a
        // skipped entity reference, so that no stale text or attribute list shows under the new
        // token.
        text = QString();
        textPending = false;
        algorithmData.clear();
        cdata = false;
        m_attributeListValid = false;

        // The document type declaration ended with 0xFF, whose second half closes the item around
        // it. No octet is read for this end.
        if (terminatorPending) {
            terminatorPending = false;
            terminate(false);
            return;
        }
        const quint8 b = readOctet();
        // Octets below 0x80 start an element: bit 0x40 announces attributes, and 0x38 in the low
        // six bits announces namespace declarations before the name. 0x78, for example, has both.
        if (b < 0x80) {
            if ((b & 0x3F) == 0x38)
                processElementWithNamespaces(b & 0x40);
            else
                processElement(elementName(b), b & 0x40, false);
            return;
        }
        if (b < 0xA0) {
            decodeCharacters(b);
            return;
        }
        if (b < 0xC0) {
            // Index of a content character chunk, on the fourth bit.
            qint32 index;
            // The four index forms continue one another: 0 to 15, 16 to 1039, 1040 to 263183, and
            // from 263184 on. The octets 0xB1 0x05 give ((1 << 8) | 5) + 16 = 277.
            if (b < 0xB0)
                index = b & 0x0F;
            else if (b < 0xB4)
                index = (((b & 0x03) << 8) | readOctet()) + 16;
            else if (b < 0xB8) {
                const quint8 *p = readOctets(2);
                index = (((b & 0x03) << 16) | (p[0] << 8) | p[1]) + 1040;
            } else if (b == 0xB8) {
                const quint8 *p = readOctets(3);
                index = (((p[0] & 0x0F) << 16) | (p[1] << 8) | p[2]) + 263184;
            } else {
                Raise::illegalState(Text::IllegalElement);
            }
            if (!m_vocabulary.contentCharacterChunks.contains(index))
                Raise::illegalState(Text::IllegalIndex);
            text = m_vocabulary.contentCharacterChunks.get(index);
            // The reference takes a few octets whatever the length of the entry, so the full
            // length is charged each time it is used.
            chargeExpansion(text.size());
            token = Token::Characters;
            return;
        }
        switch (b) {
        case 0xC4: case 0xC5: case 0xC6: case 0xC7:
            decodeDocumentTypeDeclaration(b);
            return;
        // Entity references yield no token; the loop goes on to the next item within the same
        // call.
        case 0xC8: case 0xC9: case 0xCA: case 0xCB:
            skipEntityReference(b);
            continue;
        case 0xE1:
            decodeProcessingInstruction();
            return;
        case 0xE2:
            decodeComment();
            return;
        // 0xF0 ends one item; 0xFF ends two, the current one and the one that holds it.
        case 0xF0:
            terminate(false);
            return;
        case 0xFF:
            terminate(true);
            return;
        default:
            Raise::illegalState(Text::IllegalElement);
        }
    }
}

// One octet of flags tells which properties follow, and they are stored in the order of the tests
// below, from 0x40 down to 0x01. With 0x22 an initial vocabulary comes first and the standalone
// octet after it. Parts of no interest must still be consumed, or the next part would be read from
// the wrong place.
void FastInfosetStreamReaderPrivate::readProperties()
{
    const quint8 b = readOctet();
    if (b == 0)
        return;
    if (b & 0x40)
        skipAdditionalData();
    if (b & 0x20)
        readInitialVocabulary();
    if (b & 0x10)
        skipNotations();
    if (b & 0x08)
        skipUnparsedEntities();
    if (b & 0x04)
        encodingScheme = readEncodingScheme();
    if (b & 0x02)
        standalone = readOctet() != 0;
    if (b & 0x01) {
        version = readVersion();
        standalone = false;
    }
}

// Bit 0x02 announces a system identifier and bit 0x01 a public one, in that order: 0xC4 has
// neither, 0xC6 only the system identifier, 0xC7 both.
void FastInfosetStreamReaderPrivate::decodeDocumentTypeDeclaration(quint8 b)
{
    if (dtdSeen)
        Raise::illegalState(Text::SecondDtd);
    dtdSeen = true;
    if (b & 0x02)
        dtdSystemId = decodeIdentifyingString(m_vocabulary.otherURIs);
    if (b & 0x01)
        dtdPublicId = decodeIdentifyingString(m_vocabulary.otherURIs);
    // Its processing instructions are read and not reported.
    while (peekOctet() == 0xE1) {
        // The target is decoded against the same name table that reported processing instructions
        // use, so that later indexes into this table still match.
        readOctet();
        decodeIdentifyingString(m_vocabulary.otherNCNames);
        decodeOtherString(Raise::illegalState, Text::ProcessingAlgorithm);
    }
    const quint8 end = readOctet();
    if (end != 0xF0 && end != 0xFF)
        Raise::illegalState(Text::DtdNotTerminated);
    // A double terminator also ends the item that holds the declaration.
    terminatorPending = end == 0xFF;
    token = Token::DTD;
}

// Takes the low six bits of the octet as an index or as the start of a literal name; bit 0x40 is
// left to the caller. The index ranges join up: 0 to 31, 32 to 2079, 2080 to 526367, and from
// 526368 on. The octets 0x21 0x04 give ((1 << 8) | 4) + 32 = 292.
FastInfosetQualifiedName *FastInfosetStreamReaderPrivate::elementName(quint8 b)
{
    const quint8 low = b & 0x3F;
    qint32 index;
    if (low < 0x20) {
        index = low;
    } else if (low < 0x28) {
        index = (((low & 0x07) << 8) | readOctet()) + 32;
    } else if (low < 0x30) {
        // Read in a statement of its own, because C++ does not fix the order of two calls inside
        // one such expression and the octets could be swapped.
        const int high = readOctet();
        index = (((low & 0x07) << 16) | (high << 8) | readOctet()) + 2080;
    } else if (low == 0x30) {
        const int first = readOctet() & 0x0F;
        const int second = readOctet();
        index = ((first << 16) | (second << 8) | readOctet()) + 526368;
    } else if (low >= 0x3C) {
        // A literal name is entered in the table, which takes ownership. The caller, the element
        // stack and currentElement go on with the plain pointer, and later elements refer to the
        // name by index.
        std::unique_ptr<FastInfosetQualifiedName> name = decodeLiteralName(low & 0x03);
        FastInfosetQualifiedName *result = name.get();
        m_vocabulary.elementNames.add(name.release());
        return result;
    } else {
        Raise::illegalState(Text::IllegalElement);
    }
    if (!m_vocabulary.elementNames.contains(index))
        Raise::illegalState(Text::IllegalIndex);
    return m_vocabulary.elementNames.get(index);
}

// Reads the declarations of an element and then its name. The declarations must be pushed before
// the name is handled, since processElement() checks the name's prefix against the bindings in
// force.
void FastInfosetStreamReaderPrivate::processElementWithNamespaces(bool hasAttributes)
{
    FastInfosetPrefixVector &prefixes = m_vocabulary.prefixes;
    prefixes.beginDeclarations();
    namespaceStart = declarationCount;
    // Declarations are the octets 0xCC to 0xCF: bit 0x02 says a prefix follows, bit 0x01 a
    // namespace name. What is absent stays an empty string with index -1.
    while ((peekOctet() & 0xFC) == 0xCC) {
        const int kind = readOctet() & 0x03;
        QString prefix;
        QString namespaceName;
        qint32 prefixIndex = -1;
        qint32 namespaceIndex = -1;
        if (kind & 0x02) {
            prefix = decodePrefix(kind & 0x01);
            prefixIndex = m_prefixIndex;
        }
        if (kind & 0x01) {
            namespaceName = decodeNamespaceName(kind & 0x02);
            namespaceIndex = m_namespaceIndex;
        }
        // The three lists run in parallel and never shrink; only the first declarationCount
        // entries are live. After an element with three declarations is released the count is back
        // at its start, and the next declaration overwrites the first of those slots.
        if (declarationCount == declaredPrefixes.size()) {
            declaredPrefixes.append(prefix);
            declaredNamespaces.append(namespaceName);
            declaredPrefixIndexes.append(prefixIndex);
        } else {
            declaredPrefixes[declarationCount] = prefix;
            declaredNamespaces[declarationCount] = namespaceName;
            declaredPrefixIndexes[declarationCount] = prefixIndex;
        }
        ++declarationCount;
        prefixes.push(prefix, namespaceName, prefixIndex, namespaceIndex);
    }
    // The loop stops at the first octet that is not a declaration, and only the terminator is
    // accepted there.
    if (readOctet() != 0xF0)
        Raise::illegalState(Text::NamespacesNotTerminated);
    namespaceEnd = declarationCount;
    // The attribute flag was already given in the element's first octet, so an octet with bit 0x40
    // or above is refused here. 0x38 would open a second set of declarations.
    const quint8 b = readOctet();
    if (b >= 0x40 || b == 0x38)
        Raise::illegalState(Text::IllegalElement);
    processElement(elementName(b), hasAttributes, true);
}

// Opens an element whose name is known and whose declarations, if it has any, are already pushed.
// A name from the table carries the namespace it was stored with, so an index is refused when its
// prefix is now bound to another one.
void FastInfosetStreamReaderPrivate::processElement(FastInfosetQualifiedName *name, bool hasAttributes,
                                                    bool hasNamespaces)
{
    if (m_vocabulary.prefixes.boundNamespace(name->prefixSlot) != name->namespaceValue)
        Raise::misc(Text::ElementNotInScope);
    token = Token::StartElement;
    currentElement = name;
    attributeCount = 0;
    // An element without declarations owns the empty range at the current
    // count, so that releasing it leaves the enclosing declarations alone.
    if (!hasNamespaces)
        namespaceStart = namespaceEnd = declarationCount;
    if (hasAttributes)
        decodeAttributes();
    // Checked before the push: 10000 elements can be open at once, and the next one raises.
    if (elementStack.size() >= size_t(MaximumDepth))
        Raise::misc(Text::MaximumCapacity);
    elementStack.push_back(StackEntry{name, namespaceStart, namespaceEnd});
}

// Reads names and values up to the terminator, filling attributes from the front. Index ranges are
// 0 to 63, 64 to 8255, and from 8256 on; the octets 0x41 0x02 give ((1 << 8) | 2) + 64 = 322.
void FastInfosetStreamReaderPrivate::decodeAttributes()
{
    const FastInfosetPrefixVector &prefixes = m_vocabulary.prefixes;
    QualifiedNameVector &names = m_vocabulary.attributeNames;
    for (;;) {
        const quint8 b = readOctet();
        FastInfosetQualifiedName *name;
        if (b < 0x70) {
            qint32 index;
            if (b < 0x40) {
                index = b;
            } else if (b < 0x60) {
                index = (((b & 0x1F) << 8) | readOctet()) + 64;
            } else {
                const int high = readOctet();
                index = (((b & 0x0F) << 16) | (high << 8) | readOctet()) + 8256;
            }
            if (!names.contains(index))
                Raise::illegalState(Text::IllegalIndex);
            name = names.get(index);
        } else if (b >= 0x78 && b <= 0x7B) {
            std::unique_ptr<FastInfosetQualifiedName> literal = decodeLiteralName(b & 0x03);
            name = literal.get();
            names.add(literal.release());
        } else if (b == 0xF0) {
            break;
        } else if (b == 0xFF) {
            // The double terminator closes the list and the element too. StartElement is still
            // reported now; the state makes the next step() deliver the EndElement.
            internalState = EndAfterAttributes;
            break;
        } else {
            Raise::illegalState(Text::IllegalAttributes);
        }

        // Only a prefix slot above 0 is compared here, whereas processElement() compares the slot
        // of every element name.
        if (name->prefixSlot > 0 && prefixes.boundNamespace(name->prefixSlot) != name->namespaceValue)
            Raise::misc(Text::AttributeNotInScope);

        // Few attributes are compared directly; many go through a set.
        const quint64 key = name->attributeKey;
        if (attributeCount < 16) {
            for (int i = 0; i < attributeCount; ++i) {
                if (attributes[size_t(i)].name->attributeKey == key)
                    Raise::misc(Text::DuplicateAttribute);
            }
        } else {
            // At the seventeenth attribute the set takes over. It may still hold keys of an
            // earlier element, so it is emptied and filled with the first sixteen before the new
            // key is looked up.
            if (attributeCount == 16) {
                m_attributeKeys.clear();
                for (int i = 0; i < 16; ++i)
                    m_attributeKeys.insert(attributes[size_t(i)].name->attributeKey);
            }
            if (m_attributeKeys.contains(key))
                Raise::misc(Text::DuplicateAttribute);
            m_attributeKeys.insert(key);
        }

        // Slots are reused from element to element, so that a value costs
        // no allocation of its own.
        if (size_t(attributeCount) == attributes.size())
            attributes.emplace_back();
        // attributes.size() is the largest number of slots used so far, attributeCount the number
        // belonging to this element. The count rises only after the value is decoded, so a slot
        // whose value fails to decode is not counted.
        Attribute &attribute = attributes[size_t(attributeCount)];
        attribute.name = name;
        decodeAttributeValue(attribute);
        ++attributeCount;
    }
}

void FastInfosetStreamReaderPrivate::decodeAttributeValue(Attribute &attribute)
{
    const quint8 b = readOctet();
    if (!isNonIdentifyingStringOctet(b))
        Raise::illegalState(Text::IllegalAttributeValue);
    // A slot may still hold the typed value of an earlier element; it is discarded so that value()
    // returns the new text.
    auto setText = [&attribute](const QString &text) {
        attribute.text = text;
        if (attribute.isTyped) {
            attribute.typed = QVariant();
            attribute.isTyped = false;
        }
    };
    switch (decodeNonIdentifyingString(b)) {
    case LiteralString:
        // A literal is not charged, as its characters are present in the document; later
        // references to the table entry are.
        if (m_addToTable)
            m_vocabulary.attributeValues.add(m_chars);
        setText(m_chars);
        return;
    case IndexString:
        if (!m_vocabulary.attributeValues.contains(m_lastIndex))
            Raise::illegalState(Text::IllegalIndex);
        // Charged before the value is taken over, so a document past its bound stops here.
        chargeExpansion(m_vocabulary.attributeValues.get(m_lastIndex).size());
        setText(m_vocabulary.attributeValues.get(m_lastIndex));
        return;
    case AlgorithmString: {
        // The charge is an estimate from the octet count, made before the conversion so that an
        // oversized value is refused before memory is spent on it.
        chargeExpansion(algorithmTextEstimate(m_identifier, m_algorithmOctets.size()));
        QVariant value = typedValue(m_identifier, m_algorithmOctets);
        // The table holds strings, so a later reference to this entry comes back as text and not
        // as a typed value.
        if (m_addToTable)
            m_vocabulary.attributeValues.add(fastInfosetVariantText(value));
        attribute.text = QString();
        attribute.typed = std::move(value);
        attribute.isTyped = true;
        return;
    }
    case EmptyString:
        break;
    }
    setText(QString(QLatin1String("")));
}

// Identifiers below 9 are built in, 9 is refused for attributes, 10 to 31 are reserved, and from
// 32 on they point into the table of algorithm URIs: 34 means entry 2. The URI then selects the
// registered algorithm; a missing or empty URI is an error.
QVariant FastInfosetStreamReaderPrivate::typedValue(int identifier, const QByteArray &octets)
{
    const EncodingAlgorithm *algorithm = nullptr;
    if (identifier == 9)
        Raise::notSupported(Text::CdataNotSupported);
    if (identifier >= 10 && identifier < 32)
        Raise::algorithm(Text::ReservedAlgorithm);
    if (identifier >= 32) {
        const qint32 entry = identifier - 32;
        const FastInfosetStringVector &uris = m_vocabulary.encodingAlgorithms;
        if (!uris.contains(entry) || uris.get(entry).isEmpty())
            Raise::algorithm(Text::AlgorithmUriNotPresent, QString::number(identifier));
        algorithm = m_applicationAlgorithms.value(uris.get(entry));
        if (!algorithm)
            Raise::algorithm(Text::ApplicationAlgorithm);
    } else {
        algorithm = builtInAlgorithm(identifier);
    }
    const std::unique_ptr<FastInfosetAlgorithmBuffer> buffer =
            algorithm->decodeOctets(octets.constData(), 0, int(octets.size()));
    QVariant value;
    algorithm->toVariant(*buffer, value);
    return value;
}

// Bits 0x0C choose the form: 0 is UTF-8, 1 UTF-16, 2 a restricted alphabet, 3 an encoding
// algorithm. Bit 0x10 asks for the text to be added to the chunk table. 0x94 is thus UTF-16 text
// that is added.
void FastInfosetStreamReaderPrivate::decodeCharacters(quint8 b)
{
    const int discriminant = (b >> 2) & 0x03;
    if (discriminant == 3) {
        decodeAlgorithmCharacters(b);
        return;
    }
    qint64 length;
    int identifier = 0;
    if (discriminant < 2) {
        length = decodeLengthOnSeventhBit(b);
    } else {
        // The eight-bit identifier straddles two octets: two low bits here and six high bits of
        // the next, whose low two bits begin the length. 0x89 0x08 gives (1 << 6) | 2 = 66.
        const quint8 next = readOctet();
        identifier = ((b & 0x03) << 6) | (next >> 2);
        length = decodeLengthOnSeventhBit(next);
    }
    const quint8 *p = readOctets(length);
    if (discriminant == 0)
        text = decodeUtf8(p, length);
    else if (discriminant == 1)
        text = decodeUtf16(p, length);
    else
        text = decodeRestrictedAlphabet(identifier, p, length);
    if (b & 0x10)
        m_vocabulary.contentCharacterChunks.add(text);
    token = Token::Characters;
}

void FastInfosetStreamReaderPrivate::decodeAlgorithmCharacters(quint8 b)
{
    const quint8 next = readOctet();
    const int identifier = ((b & 0x03) << 6) | (next >> 2);
    const qint64 length = decodeLengthOnSeventhBit(next);
    const quint8 *p = readOctets(length);
    // The octets are copied because their conversion may wait until the caller asks for the text.
    algorithmData = QByteArray(reinterpret_cast<const char *>(p), length);
    algorithmId = identifier;
    algorithmUri.clear();
    if (identifier >= 32) {
        const qint32 entry = identifier - 32;
        const FastInfosetStringVector &uris = m_vocabulary.encodingAlgorithms;
        if (!uris.contains(entry) || uris.get(entry).isEmpty())
            Raise::algorithm(Text::AlgorithmUriNotPresent, QString::number(identifier));
        // Kept with the data so that ensureText() can find the algorithm later without going back
        // to the table.
        algorithmUri = uris.get(entry);
    } else if (identifier >= 10) {
        Raise::algorithm(Text::ReservedAlgorithm);
    }
    checkAlgorithmData(identifier, algorithmData);
    // CDATA is plain text; other algorithms expand.
    if (identifier != FastInfoset::AlgorithmCDATA)
        chargeExpansion(algorithmTextEstimate(identifier, length));
    cdata = identifier == 9;
    textPending = true;
    // Base64 text depends on the chunks around it, and CDATA must be valid
    // UTF-8: both are converted now. Numbers wait until asked for.
    if (identifier == 1 || identifier == 9 || (b & 0x10))
        ensureText();
    // ensureText() has already run when this bit is set, so the table receives the finished text.
    // A later reference delivers it as plain characters.
    if (b & 0x10)
        m_vocabulary.contentCharacterChunks.add(text);
    token = Token::Characters;
}

// Keeps a running total for the document. Filling the bound exactly is accepted: with a limit of
// 100, charges of 60 and 40 pass and one more character raises. Without a bound nothing is
// counted.
void FastInfosetStreamReaderPrivate::chargeExpansion(qint64 characters)
{
    if (expansionLimit < 0)
        return;
    expansionUsed += characters;
    if (expansionUsed > expansionLimit)
        Raise::misc(Text::MaximumCharacters);
}

// The factors follow from the longest item: "-32768" and a space make 7, "-2147483648" and a space
// 12, "false" and a space 6 for each of eight bits. Five base64 octets give (5 + 2) / 3 * 4 = 8
// characters. The integer division ignores an incomplete last item.
qint64 FastInfosetStreamReaderPrivate::algorithmTextEstimate(int identifier, qint64 octets)
{
    // Widest item text plus its separating space.
    switch (identifier) {
    case FastInfoset::AlgorithmHexadecimal:
        return octets * 2;
    case FastInfoset::AlgorithmBase64:
        return (octets + 2) / 3 * 4;
    case FastInfoset::AlgorithmShort:
        return (octets / 2) * 7;
    case FastInfoset::AlgorithmInt:
        return (octets / 4) * 12;
    case FastInfoset::AlgorithmLong:
        return (octets / 8) * 21;
    case FastInfoset::AlgorithmBoolean:
        return octets * 8 * 6;
    case FastInfoset::AlgorithmFloat:
        return (octets / 4) * 16;
    case FastInfoset::AlgorithmDouble:
        return (octets / 8) * 25;
    case FastInfoset::AlgorithmUUID:
        return (octets / 16) * 37;
    default:
        return octets;
    }
}

void FastInfosetStreamReaderPrivate::checkAlgorithmData(int identifier, const QByteArray &octets)
{
    // Data that cannot be converted is refused here, so that asking for the
    // text later cannot fail.
    if (identifier >= 32) {
        if (!m_applicationAlgorithms.value(algorithmUri))
            Raise::algorithm(Text::ApplicationAlgorithm);
        return;
    }
    switch (identifier) {
    case FastInfoset::AlgorithmBoolean: {
        // The top four bits of the first octet count the unused bits at the end. A single octet
        // has only four value bits, so at most 3 may be unused; in longer data 8 would leave the
        // last octet empty. 0x28 has 2 unused bits and holds two values, true and false.
        const int unused = quint8(octets.at(0)) >> 4;
        if (octets.size() == 1 && unused > 3)
            Raise::algorithm(Text::UnusedBits4);
        if (octets.size() > 1 && unused > 7)
            Raise::algorithm(Text::UnusedBits8);
        break;
    }
    case FastInfoset::AlgorithmShort:
    case FastInfoset::AlgorithmInt:
    case FastInfoset::AlgorithmLong:
    case FastInfoset::AlgorithmFloat:
    case FastInfoset::AlgorithmDouble:
    case FastInfoset::AlgorithmUUID:
        // Called for its refusal of a length that is not a whole number of items; the count itself
        // is not needed.
        builtInAlgorithm(identifier)->itemCountFromOctets(int(octets.size()));
        break;
    // Hexadecimal and base64 take octets in any number, and CDATA is checked by the UTF-8 decoding
    // that decodeAlgorithmCharacters() starts at once.
    default:
        break;
    }
}

// Tells, without consuming anything, whether the next item is again base64 characters. Both octet
// ranges are algorithm characters, without and with the table bit, and the identifier must come
// out as 1, as in 0x8C 0x04. A negative second octet means there is none to look at.
bool FastInfosetStreamReaderPrivate::base64ChunkFollows()
{
    const int octet = peekOctet();
    if (!((octet >= 0x8C && octet <= 0x8F) || (octet >= 0x9C && octet <= 0x9F)))
        return false;
    const int second = peekSecondOctet();
    return second >= 0 && (((octet & 0x03) << 6) | (second >> 2)) == 1;
}

// Encodes adjacent chunks as one stream, so that padding appears only at the end: octets that do
// not fill a group of three are carried into the next chunk. With chunks of 4 and 5 octets, the
// first gives 4 characters and carries 1 octet; the second completes that group with 2 octets and
// encodes its last 3, giving 8 characters and no padding.
QString FastInfosetStreamReaderPrivate::base64Text(const quint8 *p, int n)
{
    QString result;
    int k = 0;
    if (base64CarryCount > 0) {
        k = qMin(n, 3 - base64CarryCount);
        memcpy(base64Carry + base64CarryCount, p, size_t(k));
        base64CarryCount += k;
        // The chunk was too short to complete the group. If more base64 follows, this chunk
        // delivers no characters and the octets keep waiting; otherwise they are written out now
        // with padding.
        if (base64CarryCount < 3) {
            if (base64ChunkFollows())
                return QString(QLatin1String(""));
            result = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(base64Carry), base64CarryCount).toBase64());
            base64CarryCount = 0;
            return result;
        }
        result = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(base64Carry), 3).toBase64());
        base64CarryCount = 0;
    }
    // Octets are held back only when another chunk will take them up; in the last chunk they are
    // encoded here and padded.
    const int rest = base64ChunkFollows() ? (n - k) % 3 : 0;
    result += QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(p) + k, n - k - rest).toBase64());
    // The carry is empty at this point, so the held-back octets go to its start.
    memcpy(base64Carry, p + n - rest, size_t(rest));
    base64CarryCount = rest;
    return result;
}

// Converts the stored octets once; further calls return at the first test. Callers that need the
// text of algorithm characters must go through here before reading it.
void FastInfosetStreamReaderPrivate::ensureText()
{
    if (!textPending)
        return;
    // Cleared before the conversion, so that base64 octets cannot enter the carry twice.
    textPending = false;
    const quint8 *p = reinterpret_cast<const quint8 *>(algorithmData.constData());
    if (algorithmId == FastInfoset::AlgorithmCDATA) {
        text = decodeUtf8(p, algorithmData.size());
        return;
    }
    // Works only while the reader stands right behind this chunk, because base64Text() looks at
    // the next item. That is why decodeAlgorithmCharacters() converts base64 immediately.
    if (algorithmId == FastInfoset::AlgorithmBase64) {
        algorithmText = base64Text(p, int(algorithmData.size()));
        text = algorithmText;
        return;
    }
    // checkAlgorithmData() found the application algorithm when the item was decoded, so the
    // look-up is not tested again.
    const EncodingAlgorithm *algorithm =
            algorithmId >= 32 ? m_applicationAlgorithms.value(algorithmUri) : builtInAlgorithm(algorithmId);
    const std::unique_ptr<FastInfosetAlgorithmBuffer> buffer =
            algorithm->decodeOctets(algorithmData.constData(), 0, int(algorithmData.size()));
    QVariant value;
    algorithm->toVariant(*buffer, value);
    algorithmText = fastInfosetVariantText(value);
    text = algorithmText;
}

void FastInfosetStreamReaderPrivate::decodeComment()
{
    token = Token::Comment;
    comment = decodeOtherString(Raise::notSupported, Text::CommentAlgorithm);
}

void FastInfosetStreamReaderPrivate::decodeProcessingInstruction()
{
    token = Token::ProcessingInstruction;
    piTarget = decodeIdentifyingString(m_vocabulary.otherNCNames);
    piData = decodeOtherString(Raise::algorithm, Text::ProcessingAlgorithm);
}

// The name and the optional identifiers are decoded with their usual tables and dropped, which
// leaves the reader at the next item and the tables in step with the document.
void FastInfosetStreamReaderPrivate::skipEntityReference(quint8 b)
{
    decodeIdentifyingString(m_vocabulary.otherNCNames);
    if (b & 0x02)
        decodeIdentifyingString(m_vocabulary.otherURIs);
    if (b & 0x01)
        decodeIdentifyingString(m_vocabulary.otherURIs);
}

// Ends the innermost open element, or the document if none is open; a double terminator then has
// nothing further to close. When elements b inside a end together with 0xFF, b is reported now and
// a by the next step().
void FastInfosetStreamReaderPrivate::terminate(bool doubleTerminator)
{
    if (elementStack.empty()) {
        internalState = Finished;
        token = Token::EndDocument;
        returnUnreadOctets();
        return;
    }
    // Has to precede the choice of state, since it brings back the namespace range tested there.
    popElement();
    if (doubleTerminator)
        internalState = SecondEndPending;
    else
        internalState = namespaceEnd > namespaceStart ? ReleasePending : Ready;
    token = Token::EndElement;
}

// Makes the closed element current again, so that the end token has its name and
// releaseDeclarations() works on its range. The stack must not be empty, and a range still to be
// released must be released before the next pop overwrites it.
void FastInfosetStreamReaderPrivate::popElement()
{
    const StackEntry entry = elementStack.back();
    elementStack.pop_back();
    currentElement = entry.name;
    namespaceStart = entry.namespaceStart;
    namespaceEnd = entry.namespaceEnd;
}

// Undoes the bindings of the current range, last one first, so that a prefix declared twice gets
// its outer binding back. The range itself is left unchanged, so this must run only once per
// element; the states of step() see to that.
void FastInfosetStreamReaderPrivate::releaseDeclarations()
{
    if (namespaceEnd <= namespaceStart)
        return;
    for (qint32 i = namespaceEnd - 1; i >= namespaceStart; --i)
        m_vocabulary.prefixes.pop(declaredPrefixIndexes.at(i));
    declarationCount = namespaceStart;
}

// Looks for a pooled list whose storage no caller shares, so that refilling it neither copies nor
// changes a list handed out earlier.
QXmlStreamAttributes *FastInfosetStreamReaderPrivate::unsharedAttributeList()
{
    for (QXmlStreamAttributes &list : m_attributeLists) {
        if (list.isDetached())
            return &list;
    }
    // Every list is held: let one go. Clearing a shared list would allocate
    // its whole old capacity, so it starts empty instead.
    QXmlStreamAttributes *list = &m_attributeLists[m_nextAttributeList];
    // Moves on by one each time, so the lists are given up in turn.
    m_nextAttributeList = (m_nextAttributeList + 1) % AttributeListPool;
    *list = QXmlStreamAttributes();
    return list;
}

const QXmlStreamAttributes &FastInfosetStreamReaderPrivate::attributeList()
{
    // step() clears the flag for each item, so the list is built on the first request for an
    // element and repeated requests cost nothing.
    if (!m_attributeListValid) {
        m_attributeList = unsharedAttributeList();
        QXmlStreamAttributes &list = *m_attributeList;
        // The list is not shared, so clearing it keeps its storage for the new entries.
        list.clear();
        list.reserve(attributeCount);
        QString typedText;
        for (int i = 0; i < attributeCount; ++i) {
            const Attribute &attribute = attributes[size_t(i)];
            if (attribute.isTyped)
                typedText = fastInfosetVariantText(attribute.typed);
            // Both alternatives are existing strings, so the reference binds without a copy;
            // typedText is filled only for typed values.
            const QString &value = attribute.isTyped ? typedText : attribute.text;
            const FastInfosetQualifiedName *name = attribute.name;
            // A name without namespace and prefix is its own local name, so
            // nothing needs splitting.
            if (name->namespaceName.isEmpty() && name->prefix.isEmpty())
                list.append(QXmlStreamAttribute(QString(), name->localName, value));
            else if (name->namespaceName.isEmpty())
                list.append(QXmlStreamAttribute(name->qualifiedName, value));
            else
                list.append(namespacedAttribute(name->namespaceName, name->qualifiedName, value));
        }
        m_attributeListValid = true;
    }
    return *m_attributeList;
}

// With a namespace, the local name and the namespace must match and the prefix plays no part.
// Without one, the name is taken as a qualified name and compared by prefix and local part. The
// first match is returned, and -1 if there is none.
int FastInfosetStreamReaderPrivate::findAttribute(const QString &namespaceUri, const QString &name) const
{
    if (!namespaceUri.isEmpty()) {
        for (int i = 0; i < attributeCount; ++i) {
            const FastInfosetQualifiedName *n = attributes[size_t(i)].name;
            if (n->localName == name && n->namespaceName == namespaceUri)
                return i;
        }
        return -1;
    }
    // Splits at the first colon: "a:b" gives prefix "a" and local part "b". A name without a colon
    // has an empty prefix, so looking up "b" does not find "a:b".
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const QStringView prefix = colon < 0 ? QStringView() : QStringView(name).left(colon);
    const QStringView local = colon < 0 ? QStringView(name) : QStringView(name).mid(colon + 1);
    for (int i = 0; i < attributeCount; ++i) {
        const FastInfosetQualifiedName *n = attributes[size_t(i)].name;
        if (n->localName == local && QStringView(n->prefix) == prefix)
            return i;
    }
    return -1;
}
