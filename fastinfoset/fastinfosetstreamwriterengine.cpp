// The writer's element state: pending starts, names and namespaces.
#include "fastinfosetstreamwriter_p.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <exception>
#include <memory>

#include "encodingalgorithm_p.h"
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
    case QMetaType::UInt:
        return FastInfoset::AlgorithmInt;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FastInfoset::AlgorithmLong;
    case QMetaType::Double:
        return FastInfoset::AlgorithmDouble;
    case QMetaType::QByteArray:
    case QMetaType::QPixmap:
    case QMetaType::QImage:
        return FastInfoset::AlgorithmBase64;
    case QMetaType::QUuid:
        return FastInfoset::AlgorithmUUID;
    case QMetaType::Short:
    case QMetaType::UShort:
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
    writeHeader();
    writeDocumentStart();
}

void FastInfosetStreamWriterPrivate::endDocument()
{
    // A pending empty element closes itself; only the open ones need an end.
    // A start refused here is reported, and the document is still closed.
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

void FastInfosetStreamWriterPrivate::declareNamespace(const QString &prefix, const QString &namespaceUri)
{
    // The names a reader refuses to see bound are refused here.
    const QString &xmlNamespace = FastInfosetDecoder::xmlNamespaceName();
    const QString &xmlnsNamespace = FastInfosetDecoder::xmlnsNamespaceName();
    if (prefix == FastInfosetDecoder::xmlPrefix()) {
        if (namespaceUri != xmlNamespace)
            Raise::misc(Text::XmlPrefixOtherNamespace);
        return; // bound from the start
    }
    if (namespaceUri == xmlnsNamespace)
        Raise::misc(Text::XmlnsNamespaceBefore, namespaceUri + QLatin1String(Text::XmlnsNamespaceAfter));
    if (prefix.isEmpty() && namespaceUri == xmlNamespace)
        Raise::misc(Text::XmlNamespaceWithoutPrefix);
    checkText(prefix);
    checkText(namespaceUri);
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
    if (!m_startPending)
        Raise::illegalState(Text::AttributeWriteState);
    if (namespaceUri == FastInfosetDecoder::xmlnsNamespaceName())
        return;
    m_attributes.append(PendingAttribute{prefix, localName, namespaceUri, value, algorithm, resolution});
}

void FastInfosetStreamWriterPrivate::writeDocumentType(const QString &systemId, const QString &publicId)
{
    // The declaration belongs after the start that was asked for before it.
    flushStart(true);
    flushPendingTermination();
    encodeDocumentType(systemId, publicId);
    // The end of the declaration's list is written alone: some readers take a
    // double terminator there for the end of the declaration only.
    markTermination();
    flushPendingTermination();
}

void FastInfosetStreamWriterPrivate::flushStart(bool flushTermination)
{
    flushPendingTermination();
    if (!m_startPending)
        return;
    m_startPending = false;
    const bool empty = m_emptyPending;
    QList<PendingAttribute> attributes = std::exchange(m_attributes, {});
    m_attributes.reserve(64);
    const QList<QPair<QString, QString>> declarations = std::exchange(m_declarations, {});

    // Everything is resolved and checked before the first octet, so that a
    // refused start leaves no part of itself in the document.
    QString prefix = m_prefix;
    QString namespaceUri = m_namespaceUri;
    try {
        if (m_resolution == ByPrefix && !prefix.isEmpty())
            namespaceUri = m_bindings.uriFor(prefix);
        if (prefix.isEmpty() && !namespaceUri.isEmpty())
            prefix = m_bindings.prefixFor(namespaceUri);
        if (prefix.isEmpty() && namespaceUri.isEmpty())
            namespaceUri = m_bindings.uriFor(QString());
        if (namespaceUri.isEmpty())
            prefix.clear();
        // A reader accepts a name only while its prefix is bound to its namespace.
        if (m_bindings.uriFor(prefix) != namespaceUri) {
            if (prefix.isEmpty())
                Raise::misc(Text::NamespaceNotIndexed, namespaceUri);
            Raise::misc(Text::PrefixNotIndexed, prefix);
        }
        if (m_localName.isEmpty())
            Raise::illegalArgument(Text::EmptyName);
        checkText(m_localName);

        QSet<QPair<QString, QString>> seen;
        std::vector<std::unique_ptr<FastInfosetAlgorithmBuffer>> buffers(size_t(attributes.size()));
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            PendingAttribute &a = attributes[i];
            if (a.resolution == ByNamespace && !a.namespaceUri.isEmpty()) {
                a.prefix = m_bindings.prefixForAttribute(a.namespaceUri);
                if (a.prefix.isEmpty())
                    Raise::misc(Text::UnboundAttributeUri, a.namespaceUri);
            } else if (a.resolution == ByPrefix && !a.prefix.isEmpty()) {
                a.namespaceUri = m_bindings.uriFor(a.prefix);
            }
            if (a.namespaceUri.isEmpty())
                a.prefix.clear();
            if (!a.prefix.isEmpty() && m_bindings.uriFor(a.prefix) != a.namespaceUri)
                Raise::misc(Text::PrefixNotIndexed, a.prefix);
            if (a.localName.isEmpty())
                Raise::illegalArgument(Text::EmptyName);
            checkText(a.localName);
            // The reader would refuse the element: refuse it here.
            if (seen.contains({a.namespaceUri, a.localName}))
                Raise::misc(Text::DuplicateAttribute);
            seen.insert({a.namespaceUri, a.localName});
            if (a.algorithm == FastInfoset::AlgorithmNotUse) {
                if (a.value.metaType().id() != QMetaType::QString)
                    a.value = fastInfosetVariantText(a.value);
                checkText(a.value.toString());
            } else {
                checkAlgorithm(a.algorithm);
                buffers[size_t(i)] = builtInAlgorithm(a.algorithm)->fromVariant(a.value);
            }
        }

        quint8 pattern = attributes.isEmpty() ? 0x00 : 0x40;
        if (!declarations.isEmpty()) {
            writeOctet(quint8(pattern | 0x38));
            for (const auto &declaration : declarations)
                encodeNamespaceAttribute(declaration.first, declaration.second);
            writeOctet(0xF0);
            pattern = 0x00;
        }
        m_currentPattern = pattern;
        encodeElementName(namespaceUri, prefix, m_localName);
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            const PendingAttribute &a = attributes.at(i);
            encodeAttributeName(a.namespaceUri, a.prefix, a.localName);
            if (buffers[size_t(i)]) {
                encodeAttributeAlgorithmData(a.algorithm, *buffers[size_t(i)]);
            } else {
                const QString text = a.value.toString();
                encodeAttributeValue(text, text.size() >= attributeValueMinimum && text.size() < attributeValueMaximum);
            }
        }
        if (!attributes.isEmpty())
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
