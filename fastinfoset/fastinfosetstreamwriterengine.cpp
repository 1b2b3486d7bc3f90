// The writer's element state: pending starts, names and namespaces.
#include "fastinfosetstreamwriter_p.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <exception>
#include <limits>
#include <memory>

#include "encodingalgorithm_p.h"
#include "fastinfosetcharclass_p.h"
#include "fastinfosetdecoder_p.h"
#include "fastinfosetmessages_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;

FastInfosetStreamWriterPrivate::FastInfosetStreamWriterPrivate(QIODevice *device, bool ownsDevice)
    : FastInfosetEncoder(device, ownsDevice), m_scopeFlags(32, '\0')
{
    m_attributes.reserve(64);
    m_declarations.reserve(16);
}

FastInfosetStreamWriterPrivate::~FastInfosetStreamWriterPrivate() = default;

void FastInfosetStreamWriterPrivate::splitName(const QString &qualifiedName, QString *prefix, QString *localName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        *prefix = QString();
        *localName = qualifiedName;
    } else {
        *prefix = qualifiedName.left(colon);
        *localName = qualifiedName.mid(colon + 1);
    }
}

FastInfoset::EncodingAlgorithmId FastInfosetStreamWriterPrivate::algorithmForValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return FastInfoset::AlgorithmBoolean;
    case QMetaType::Int:
        return FastInfoset::AlgorithmInt;
    case QMetaType::LongLong:
        return FastInfoset::AlgorithmLong;
    // The integer algorithms are signed: an unsigned value beyond their range
    // takes the next wider one, or text past the widest, instead of coming
    // back negative.
    case QMetaType::UShort:
        return value.toUInt() <= quint32(std::numeric_limits<qint16>::max()) ? FastInfoset::AlgorithmShort
                                                                             : FastInfoset::AlgorithmInt;
    case QMetaType::UInt:
        return value.toUInt() <= quint32(std::numeric_limits<qint32>::max()) ? FastInfoset::AlgorithmInt
                                                                             : FastInfoset::AlgorithmLong;
    case QMetaType::ULongLong:
        return value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? FastInfoset::AlgorithmLong
                                                                                  : FastInfoset::AlgorithmNotUse;
    case QMetaType::Double:
        return FastInfoset::AlgorithmDouble;
    case QMetaType::QByteArray:
    case QMetaType::QPixmap:
    case QMetaType::QImage:
        return FastInfoset::AlgorithmBase64;
    case QMetaType::QUuid:
        return FastInfoset::AlgorithmUUID;
    case QMetaType::Short:
        return FastInfoset::AlgorithmShort;
    case QMetaType::Float:
        return FastInfoset::AlgorithmFloat;
    default:
        return FastInfoset::AlgorithmNotUse;
    }
}

void FastInfosetStreamWriterPrivate::startDocument()
{
    setCharacterEncoding(QStringLiteral("UTF-8"));
    m_terminationPending = false;
    m_documentTypeWritten = false;
    m_documentStarted = true;
    m_documentEnded = false;
    writeHeader();
    writeDocumentStart();
}

void FastInfosetStreamWriterPrivate::ensureDocumentStarted()
{
    // An XML document may go without its declaration, so callers may skip
    // writeStartDocument(); a Fast Infoset document without its header is no
    // document at all. The encoding chosen so far stays.
    if (m_documentStarted)
        return;
    m_documentStarted = true;
    writeHeader();
    writeDocumentStart();
}

void FastInfosetStreamWriterPrivate::endDocument()
{
    // A pending empty element closes itself; only the open ones need an end.
    // A start refused here is reported, and the document is still closed.
    // A second end finds nothing to close, as with QXmlStreamWriter.
    if (m_documentEnded)
        return;
    ensureDocumentStarted();
    std::exception_ptr refused;
    try {
        if (m_startPending)
            flushStart(false);
    } catch (const FastInfosetException &) {
        refused = std::current_exception();
    }
    while (m_depth >= 0)
        endElement();
    writeDocumentEnd();
    m_documentEnded = true;
    if (refused)
        std::rethrow_exception(refused);
}

void FastInfosetStreamWriterPrivate::startElement(const QString &prefix, const QString &localName,
                                                  const QString &namespaceUri, Resolution resolution, bool empty)
{
    flushStart(false);
    m_prefix = prefix;
    m_localName = localName;
    m_namespaceUri = namespaceUri;
    m_resolution = resolution;
    m_startPending = true;
    m_emptyPending = empty;
    ++m_depth;
    if (m_depth >= m_scopeFlags.size())
        m_scopeFlags.resize(m_scopeFlags.size() * 2);
    m_scopeFlags[m_depth] = 0;
    const QList<QPair<QString, QString>> next = std::exchange(m_nextDeclarations, {});
    for (const auto &declaration : next)
        bindDeclaration(declaration.first, declaration.second);
}

void FastInfosetStreamWriterPrivate::closeScope()
{
    if (m_scopeFlags.at(m_depth) & ContextOpen)
        m_bindings.popContext();
    --m_depth;
}

void FastInfosetStreamWriterPrivate::endElement()
{
    if (m_startPending)
        flushStart(false);
    // Nothing is open: a stray end writes nothing.
    if (m_depth < 0)
        return;
    if (!(m_scopeFlags.at(m_depth) & NotWritten))
        markTermination();
    closeScope();
}

bool FastInfosetStreamWriterPrivate::checkDeclaration(const QString &prefix, const QString &namespaceUri)
{
    const QString &xmlNamespace = FastInfosetDecoder::xmlNamespaceName();
    const QString &xmlnsNamespace = FastInfosetDecoder::xmlnsNamespaceName();
    if (prefix == FastInfosetDecoder::xmlPrefix()) {
        if (namespaceUri != xmlNamespace)
            Raise::misc(Text::XmlPrefixOtherNamespace);
        return false;
    }
    if (namespaceUri == xmlnsNamespace)
        Raise::misc(Text::XmlnsNamespaceBefore, namespaceUri + QLatin1String(Text::XmlnsNamespaceAfter));
    if (prefix.isEmpty() && namespaceUri == xmlNamespace)
        Raise::misc(Text::XmlNamespaceWithoutPrefix);
    checkText(prefix);
    checkText(namespaceUri);
    return true;
}

void FastInfosetStreamWriterPrivate::declareNamespace(const QString &prefix, const QString &namespaceUri)
{
    if (!checkDeclaration(prefix, namespaceUri))
        return;
    if (m_startPending)
        bindDeclaration(prefix, namespaceUri);
    else
        m_nextDeclarations.append({prefix, namespaceUri});
}

void FastInfosetStreamWriterPrivate::bindDeclaration(const QString &prefix, const QString &namespaceUri)
{
    // One declaration per prefix and element: a second one replaces it.
    bool replaced = false;
    for (auto &declaration : m_declarations) {
        if (declaration.first == prefix) {
            declaration.second = namespaceUri;
            replaced = true;
        }
    }
    if (!replaced)
        m_declarations.append({prefix, namespaceUri});
    if (!(m_scopeFlags.at(m_depth) & ContextOpen)) {
        m_scopeFlags[m_depth] = char(m_scopeFlags.at(m_depth) | ContextOpen);
        m_bindings.pushContext();
    }
    m_bindings.bind(prefix, namespaceUri);
}

void FastInfosetStreamWriterPrivate::addAttribute(const QString &prefix, const QString &namespaceUri,
                                                  const QString &localName, const QVariant &value, int algorithm,
                                                  Resolution resolution)
{
    if (algorithm == FastInfoset::AlgorithmNotUse) {
        addTextAttribute(prefix, namespaceUri, localName, fastInfosetVariantText(value), resolution);
        return;
    }
    if (!m_startPending)
        Raise::illegalState(Text::AttributeWriteState);
    if (!namespaceUri.isEmpty() && namespaceUri == FastInfosetDecoder::xmlnsNamespaceName())
        return;
    m_attributes.push_back(PendingAttribute{prefix, localName, namespaceUri, QString(),
                                            std::make_unique<QVariant>(value), algorithm, resolution, nullptr,
                                            nullptr});
}

void FastInfosetStreamWriterPrivate::addTextAttribute(const QString &prefix, const QString &namespaceUri,
                                                      const QString &localName, const QString &text,
                                                      Resolution resolution)
{
    if (!m_startPending)
        Raise::illegalState(Text::AttributeWriteState);
    if (!namespaceUri.isEmpty() && namespaceUri == FastInfosetDecoder::xmlnsNamespaceName())
        return;
    m_attributes.push_back(PendingAttribute{prefix, localName, namespaceUri, text, nullptr,
                                            FastInfoset::AlgorithmNotUse, resolution, nullptr, nullptr});
}

void FastInfosetStreamWriterPrivate::checkInsideElement() const
{
    // X.891 has character chunks only among an element's children.
    if (m_depth < 0)
        Raise::illegalState(Text::CharactersOutsideElement);
}

bool FastInfosetStreamWriterPrivate::startCharacters(QStringView text)
{
    flushStart(true);
    if (Q_LIKELY(m_depth >= 0))
        return true;
    // White space between the document's children is no character data in
    // XML either: it is dropped, and other text refused.
    for (const QChar c : text) {
        if (!FastInfosetCharClass::isSpace(c.unicode()))
            checkInsideElement();
    }
    return false;
}

void FastInfosetStreamWriterPrivate::writeDocumentType(const QString &systemId, const QString &publicId)
{
    // A start asked for before the declaration goes out before it.
    flushStart(true);
    // X.891 knows the declaration only as a child of the document, and a
    // reader refuses a second one.
    if (m_depth >= 0)
        Raise::illegalState(Text::DocumentTypeInElement);
    if (m_documentTypeWritten)
        Raise::illegalState(Text::SecondDtd);
    encodeDocumentType(systemId, publicId);
    m_documentTypeWritten = true;
    // The end of the declaration's list is written alone: some readers take a
    // double terminator there for the end of the declaration only.
    markTermination();
    flushPendingTermination();
}

QString FastInfosetStreamWriterPrivate::generatedPrefix()
{
    // Qt's numbering: n1, n2 ... counted over the whole writer, passing
    // over the prefixes in scope.
    int number = ++m_generatedPrefixes;
    QString prefix;
    do
        prefix = QLatin1Char('n') + QString::number(number++);
    while (!m_bindings.uriFor(prefix).isEmpty());
    return prefix;
}

void FastInfosetStreamWriterPrivate::checkNewName(const QString &namespaceUri, const QString &localName) const
{
    if (localName.isEmpty())
        Raise::illegalArgument(Text::EmptyLocalName);
    checkText(localName);
    // A literal name refers to its namespace by index: the namespace must be
    // in its table already or be declared on this element, whose declarations
    // go out first. An unprefixed attribute is not checked against the
    // bindings, and "xmlns" is bound but never declared.
    if (namespaceUri.isEmpty() || m_vocabulary->namespaceNames.findIndex(namespaceUri) >= 0)
        return;
    for (const auto &declaration : m_declarations) {
        if (declaration.second == namespaceUri)
            return;
    }
    Raise::misc(Text::NamespaceNotIndexed, namespaceUri);
}

void FastInfosetStreamWriterPrivate::flushStart(bool flushTermination)
{
    ensureDocumentStarted();
    flushPendingTermination();
    if (!m_startPending)
        return;
    m_startPending = false;
    const bool empty = m_emptyPending;
    // The pending lists are emptied on every way out, keeping their room.
    struct Reset
    {
        FastInfosetStreamWriterPrivate *d;
        ~Reset()
        {
            d->m_attributes.clear();
            d->m_declarations.resize(0);
        }
    } reset{this};
    std::vector<PendingAttribute> &attributes = m_attributes;

    // Everything is resolved and checked before the first octet, so that a
    // refused start leaves no part of itself in the document.
    QString prefix = m_prefix;
    QString namespaceUri = m_namespaceUri;
    try {
        if (m_resolution == ByPrefix && !prefix.isEmpty())
            namespaceUri = m_bindings.uriFor(prefix);
        // An element named by a prefix without a namespace is named by its
        // local name, as in XML.
        if (m_resolution == Declaring && namespaceUri.isEmpty())
            prefix.clear();
        if (m_resolution != Declaring && prefix.isEmpty() && !namespaceUri.isEmpty())
            prefix = m_bindings.prefixFor(namespaceUri);
        if (prefix.isEmpty() && namespaceUri.isEmpty())
            namespaceUri = m_bindings.uriFor(QString());
        if (namespaceUri.isEmpty())
            prefix.clear();
        // A namespace bound to no prefix is declared on the element, as
        // QXmlStreamWriter declares it: with a prefix of its numbering, or
        // with the one the element was named by.
        if (m_bindings.uriFor(prefix) != namespaceUri
            && (m_resolution == Declaring || (m_resolution == AsGiven && prefix.isEmpty()))) {
            if (m_resolution == AsGiven)
                prefix = generatedPrefix();
            if (checkDeclaration(prefix, namespaceUri))
                bindDeclaration(prefix, namespaceUri);
        }
        // A reader accepts a name only while its prefix is bound to its namespace.
        if (m_bindings.uriFor(prefix) != namespaceUri) {
            if (prefix.isEmpty())
                Raise::misc(Text::NamespaceNotIndexed, namespaceUri);
            Raise::misc(Text::PrefixNotIndexed, prefix);
        }
        // Names written before were checked then.
        const FastInfosetQualifiedName *elementRecord =
                knownName(m_vocabulary->elementNames, namespaceUri, prefix, m_localName);
        if (!elementRecord)
            checkNewName(namespaceUri, m_localName);

        const size_t count = attributes.size();
        if (count > 8)
            m_seen.clear();
        for (size_t i = 0; i < count; ++i) {
            PendingAttribute &a = attributes[i];
            if (a.resolution == ByNamespace && !a.namespaceUri.isEmpty()) {
                a.prefix = m_bindings.prefixForAttribute(a.namespaceUri);
                // As QXmlStreamWriter does: a namespace no prefix is bound to
                // is declared on the element with a prefix of its numbering.
                if (a.prefix.isEmpty()) {
                    a.prefix = generatedPrefix();
                    if (checkDeclaration(a.prefix, a.namespaceUri))
                        bindDeclaration(a.prefix, a.namespaceUri);
                }
            } else if (a.resolution == ByPrefix && !a.prefix.isEmpty()) {
                a.namespaceUri = m_bindings.uriFor(a.prefix);
            }
            if (a.namespaceUri.isEmpty())
                a.prefix.clear();
            if (!a.prefix.isEmpty() && m_bindings.uriFor(a.prefix) != a.namespaceUri)
                Raise::misc(Text::PrefixNotIndexed, a.prefix);
            a.record = knownName(m_vocabulary->attributeNames, a.namespaceUri, a.prefix, a.localName);
            if (!a.record)
                checkNewName(a.namespaceUri, a.localName);
            // The reader would refuse the element: refuse it here.
            bool duplicate = false;
            if (count <= 8) {
                for (size_t j = 0; j < i && !duplicate; ++j)
                    duplicate = attributes[j].localName == a.localName && attributes[j].namespaceUri == a.namespaceUri;
            } else {
                const QPair<QString, QString> key(a.namespaceUri, a.localName);
                duplicate = m_seen.contains(key);
                m_seen.insert(key);
            }
            if (duplicate)
                Raise::misc(Text::DuplicateAttribute);
            if (a.algorithm != FastInfoset::AlgorithmNotUse) {
                checkAlgorithm(a.algorithm);
                a.buffer = builtInAlgorithm(a.algorithm)->fromVariant(*a.value);
            } else if (!a.text.isEmpty()) {
                checkText(a.text);
            }
        }

        quint8 pattern = count == 0 ? 0x00 : 0x40;
        if (!m_declarations.isEmpty()) {
            writeOctet(quint8(pattern | 0x38));
            for (const auto &declaration : std::as_const(m_declarations))
                encodeNamespaceAttribute(declaration.first, declaration.second);
            writeOctet(0xF0);
            pattern = 0x00;
        }
        m_currentPattern = pattern;
        if (elementRecord)
            encodeElementIndex(elementRecord->position);
        else
            encodeElementName(namespaceUri, prefix, m_localName);
        for (size_t i = 0; i < count; ++i) {
            const PendingAttribute &a = attributes[i];
            if (a.record)
                encodeAttributeIndex(a.record->position);
            else
                encodeAttributeName(a.namespaceUri, a.prefix, a.localName);
            if (a.buffer) {
                encodeAttributeAlgorithmData(a.algorithm, *a.buffer);
            } else {
                encodeAttributeValue(a.text,
                                     a.text.size() >= attributeValueMinimum && a.text.size() < attributeValueMaximum);
            }
        }
        if (count > 0)
            markTermination();
    } catch (const FastInfosetException &) {
        // The element is not in the document: its end writes nothing either.
        m_scopeFlags[m_depth] = char(m_scopeFlags.at(m_depth) | NotWritten);
        if (empty)
            closeScope();
        throw;
    }

    if (empty) {
        markTermination();
        closeScope();
    }
    if (flushTermination)
        flushPendingTermination();
}
