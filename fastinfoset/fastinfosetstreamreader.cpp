/*
 * Presents a decoding engine through the interface of Qt's XML stream reader. readNext() clears
 * the strings of the previous token, lets the engine's step() decode the next one and turns a
 * codec exception into a stored error that lasts until the engine is replaced. The accessors then
 * answer from the engine's fields according to the current token, and some throw when called on
 * the wrong one. The reader owns its engine, and setEngine() is where one is exchanged for
 * another; with no engine, readNext() answers Invalid.
 */
#include "fastinfosetstreamreader.h"

#include <QtCore/QFile>

#include "fastinfosetcharclass_p.h"
#include "fastinfosetmessages_p.h"
#include "fastinfosetstreamreader_p.h"

namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;
using Token = QXmlStreamReader;

// The string has static storage: callers may keep the pointer and must not free it.
const char *getFastInfosetVersion()
{
    return "4.0.1";
}

namespace {

// Names answered for tokens that have none of their own. No XML name may contain '#', so those
// that start with it cannot clash with an element's name; "dtd" can.
struct NodeNames
{
    const QString document = QStringLiteral("#document");
    const QString text = QStringLiteral("#text");
    const QString cdata = QStringLiteral("#cdata-section");
    const QString comment = QStringLiteral("#comment");
    const QString dtd = QStringLiteral("dtd");
};

const NodeNames &nodeNames()
{
    // Built on the first call, which C++ makes thread-safe, and kept until the program exits, so
    // the reference stays valid.
    static const NodeNames names;
    return names;
}

} // namespace

FastInfosetStreamReader::FastInfosetStreamReader(const QString &fileName, QObject *parent)
    : IXmlStreamReader(parent)
{
    auto *file = new QFile(fileName);
    if (file->open(QIODevice::ReadOnly)) {
        setEngine(new FastInfosetStreamReaderPrivate(file, true));
        return;
    }
    // A file that cannot be read is the reader's first error, so that
    // readNext() answers Invalid with hasError() set, as for a broken one.
    setEngine(new FastInfosetStreamReaderPrivate(nullptr, false));
    m_engine->errorCode = FastInfoset::FSIMiscError;
    // The file's error string must be read before the file is deleted below.
    m_engine->errorText = Raise::message(Text::FileOpenFailed, fileName + QStringLiteral(": ") + file->errorString());
    delete file;
}

FastInfosetStreamReader::FastInfosetStreamReader(QIODevice *device, QObject *parent)
    : IXmlStreamReader(parent)
{
    // A null device leaves the reader without an engine, as the default constructor does.
    if (device)
        setEngine(new FastInfosetStreamReaderPrivate(device, false));
}

FastInfosetStreamReader::FastInfosetStreamReader(QObject *parent)
    : IXmlStreamReader(parent)
{
}

// Takes ownership: the engine is deleted by the destructor or the next setEngine(), so it must
// have been created with new.
FastInfosetStreamReader::FastInfosetStreamReader(FastInfosetStreamReaderPrivate &engine, QObject *parent)
    : IXmlStreamReader(parent)
{
    setEngine(&engine);
}

FastInfosetStreamReader::~FastInfosetStreamReader()
{
    delete m_engine;
}

// Deletes the old engine, and with it the position, token and error, which is how the reader is
// reset. The engine passed in must not be the current one, as that is deleted first. The expansion
// limit lives in the reader and is handed to each new engine, so it may be set before a device is.
void FastInfosetStreamReader::setEngine(FastInfosetStreamReaderPrivate *engine)
{
    delete m_engine;
    m_engine = engine;
    if (m_engine) {
        m_engine->setOwner(this);
        m_engine->expansionLimit = m_expansionLimit;
    }
}

void FastInfosetStreamReader::setDevice(QIODevice *device)
{
    // Even the same device gets a new engine, so decoding starts afresh from wherever the device
    // then stands.
    setEngine(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr);
}

QIODevice *FastInfosetStreamReader::device() const
{
    return m_engine ? m_engine->device() : nullptr;
}

void FastInfosetStreamReader::clear()
{
    // The expansion limit survives and applies to the next device.
    setEngine(nullptr);
}

bool FastInfosetStreamReader::atEnd() const
{
    // A reader with nothing to read counts as at its end, so a loop over atEnd() does not start.
    if (!m_engine || !m_engine->device())
        return true;
    // Like Qt's reader: at the end once the document has ended or failed, so
    // that a loop over atEnd() always stops.
    return m_engine->errorCode != FastInfoset::FSINoError
            || m_engine->internalState == FastInfosetStreamReaderPrivate::Finished;
}

// Moves to the next token and answers its type. Codec failures do not leave this method as
// exceptions: they end up in error() and errorString(), and later calls answer Invalid without
// touching the device.
QXmlStreamReader::TokenType FastInfosetStreamReader::readNext()
{
    if (!m_engine)
        return Token::Invalid;
    FastInfosetStreamReaderPrivate *d = m_engine;
    // An error stays until the reader is reset.
    if (d->errorCode != FastInfoset::FSINoError)
        return Token::Invalid;
    // Cleared before the step, so that a comment, say, does not still show the target of the
    // processing instruction before it. The character text is not among them; text() has it
    // prepared on demand.
    d->dtdSystemId.clear();
    d->dtdPublicId.clear();
    d->piTarget.clear();
    d->piData.clear();
    d->comment.clear();
    try {
        d->step();
    } catch (const FastInfosetException &e) {
        // The exception holds its code as a plain integer, hence the cast. Exceptions of other
        // types, such as a failed allocation, pass through to the caller.
        d->errorCode = FastInfoset::ErrorCode(e.code);
        d->errorText = e.message;
        d->token = Token::Invalid;
    }
    return d->token;
}

// Skips text, comments and the like up to the next start element, but stops with false at an end
// element. Inside an element that holds some text and one empty child, the first call answers true
// at the child, the second false at the child's end and the third false at the parent's end.
bool FastInfosetStreamReader::readNextStartElement()
{
    if (!m_engine)
        return false;
    for (;;) {
        switch (readNext()) {
        case Token::StartElement:
            return true;
        case Token::EndElement:
        case Token::Invalid:
            return false;
        default:
            break;
        }
    }
}

// Expects the current token to be the start of the element to skip, which is the 1 that depth
// begins with. With one child inside, depth runs 1, 2, 1, 0, and the reader is left on the
// matching end element.
void FastInfosetStreamReader::skipCurrentElement()
{
    int depth = 1;
    while (depth > 0) {
        const Token::TokenType type = readNext();
        // An error, or a reader without an engine, would otherwise keep this loop running for
        // ever.
        if (type == Token::Invalid)
            break;
        if (type == Token::StartElement)
            ++depth;
        else if (type == Token::EndElement)
            --depth;
    }
}

QXmlStreamReader::TokenType FastInfosetStreamReader::tokenType() const
{
    return m_engine ? m_engine->token : Token::Invalid;
}

QString FastInfosetStreamReader::tokenString() const
{
    // The order must follow the values of QXmlStreamReader::TokenType, from NoToken at 0 to
    // ProcessingInstruction at 10, because the type is used as the index.
    static const char *const names[] = {"NoToken", "Invalid", "StartDocument", "EndDocument",
                                        "StartElement", "EndElement", "Characters", "Comment",
                                        "DTD", "EntityReference", "ProcessingInstruction"};
    const int type = tokenType();
    return type >= 0 && type <= 10 ? QString::fromLatin1(names[type]) : QString();
}

void FastInfosetStreamReader::setNamespaceProcessing(bool enable)
{
    // Accepted for the interface's sake and without effect: namespaceProcessing() answers true
    // whatever was set.
    Q_UNUSED(enable);
}

bool FastInfosetStreamReader::namespaceProcessing() const
{
    return true;
}

bool FastInfosetStreamReader::isWhitespace() const
{
    if (!m_engine || m_engine->token != Token::Characters)
        return false;
    // text() may have to decode the characters first, so this is more than a flag test. Empty text
    // passes the loop and counts as whitespace.
    const QStringSubset characters = text();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (!FastInfosetCharClass::isSpace(characters.data()[i].unicode()))
            return false;
    }
    return true;
}

bool FastInfosetStreamReader::isCDATA() const
{
    // The cdata flag has a meaning only on a Characters token, so the token is tested first.
    return m_engine && m_engine->token == Token::Characters && m_engine->cdata;
}

bool FastInfosetStreamReader::isStandaloneDocument() const
{
    return m_engine && m_engine->standalone;
}

QStringSubset FastInfosetStreamReader::documentVersion() const
{
    return m_engine ? QStringSubset(m_engine->version) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::documentEncoding() const
{
    return m_engine ? QStringSubset(m_engine->encodingScheme) : QStringSubset();
}

qint64 FastInfosetStreamReader::lineNumber() const
{
    // Always 0, as are the column and the character offset below, so none of them can be used to
    // locate an error.
    return 0;
}

qint64 FastInfosetStreamReader::columnNumber() const
{
    return 0;
}

qint64 FastInfosetStreamReader::characterOffset() const
{
    return 0;
}

// Throws on any token but a start element. That exception goes straight to the caller and is not
// recorded in error(), unlike a failure inside readNext().
QXmlStreamAttributes FastInfosetStreamReader::attributes() const
{
    if (!m_engine)
        return QXmlStreamAttributes();
    if (m_engine->token != Token::StartElement)
        Raise::illegalState(Text::AttributeAccessState);
    return m_engine->attributeList();
}

// Shared by hasAttribute() and attributeValue(). Callers must have checked m_engine, which is used
// here untested. Answers the attribute's position, or a negative number when there is none.
int FastInfosetStreamReader::lookup(const QString &namespaceUri, const QString &name) const
{
    if (m_engine->token != Token::StartElement)
        Raise::illegalState(Text::AttributeAccessState);
    if (name.isEmpty())
        Raise::illegalArgument(Text::EmptyLocalName);
    return m_engine->findAttribute(namespaceUri, name);
}

bool FastInfosetStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    return m_engine && lookup(namespaceUri, name) >= 0;
}

bool FastInfosetStreamReader::hasAttribute(const QString &qualifiedName) const
{
    // The name is handed on whole, prefix included, together with a null namespace.
    return hasAttribute(QString(), qualifiedName);
}

QVariant FastInfosetStreamReader::attributeValue(const QString &namespaceUri, const QString &name) const
{
    if (!m_engine)
        return QVariant(false);
    const int index = lookup(namespaceUri, name);
    // An attribute that is not there answers an invalid QVariant.
    return index >= 0 ? m_engine->attributes[size_t(index)].value() : QVariant();
}

QVariant FastInfosetStreamReader::attributeValue(const QString &qualifiedName) const
{
    return attributeValue(QString(), qualifiedName);
}

QStringSubset FastInfosetStreamReader::name() const
{
    if (!m_engine)
        return QStringSubset();
    const Token::TokenType type = m_engine->token;
    if ((type == Token::StartElement || type == Token::EndElement) && m_engine->currentElement)
        return m_engine->currentElement->localName;
    // Other tokens have no local name and fall back on the general one, so text answers "#text"
    // and a processing instruction its target.
    return qualifiedName();
}

QStringSubset FastInfosetStreamReader::namespaceUri() const
{
    if (!m_engine || !m_engine->currentElement)
        return QStringSubset();
    // The token is tested as well as currentElement, so that text or a comment inside an element
    // does not answer with that element's namespace.
    const Token::TokenType type = m_engine->token;
    return type == Token::StartElement || type == Token::EndElement
            ? QStringSubset(m_engine->currentElement->namespaceName)
            : QStringSubset();
}

QStringSubset FastInfosetStreamReader::qualifiedName() const
{
    if (!m_engine)
        return QStringSubset();
    const NodeNames &names = nodeNames();
    switch (m_engine->token) {
    case Token::StartDocument:
        return names.document;
    case Token::StartElement:
    case Token::EndElement:
        return m_engine->currentElement ? QStringSubset(m_engine->currentElement->qualifiedName) : QStringSubset();
    case Token::Characters:
        return m_engine->cdata ? names.cdata : names.text;
    case Token::Comment:
        return names.comment;
    case Token::DTD:
        return names.dtd;
    case Token::ProcessingInstruction:
        return m_engine->piTarget;
    // Reached by EndDocument, Invalid, NoToken and EntityReference, none of which has a name.
    default:
        return QStringSubset();
    }
}

QStringSubset FastInfosetStreamReader::prefix() const
{
    if (!m_engine || !m_engine->currentElement)
        return QStringSubset();
    const Token::TokenType type = m_engine->token;
    return type == Token::StartElement || type == Token::EndElement
            ? QStringSubset(m_engine->currentElement->prefix)
            : QStringSubset();
}

QStringSubset FastInfosetStreamReader::processingInstructionTarget() const
{
    if (!m_engine)
        return QStringSubset();
    // Throws on the wrong token, whereas a reader without an engine answers an empty string.
    if (m_engine->token != Token::ProcessingInstruction)
        Raise::illegalState(Text::PiTargetState);
    return m_engine->piTarget;
}

QStringSubset FastInfosetStreamReader::processingInstructionData() const
{
    if (!m_engine)
        return QStringSubset();
    if (m_engine->token != Token::ProcessingInstruction)
        Raise::illegalState(Text::PiDataState);
    return m_engine->piData;
}

// Answers by token: characters, a comment's text or a processing instruction's data, and an empty
// string for the rest. It does not collect the text of an element's children.
QStringSubset FastInfosetStreamReader::text() const
{
    if (!m_engine)
        return QStringSubset();
    FastInfosetStreamReaderPrivate *d = m_engine;
    switch (d->token) {
    case Token::StartElement:
    case Token::EndElement:
        return QStringSubset();
    case Token::Characters:
        // Must run before d->text is read. It can change the engine although this method is const,
        // since only the pointer to the engine is const here.
        d->ensureText();
        return d->text;
    case Token::Comment:
        return d->comment;
    case Token::ProcessingInstruction:
        return d->piData;
    default:
        return QStringSubset();
    }
}

QList<QXmlStreamNamespaceDeclaration> FastInfosetStreamReader::namespaceDeclarations() const
{
    if (!m_engine)
        return {};
    const FastInfosetStreamReaderPrivate *d = m_engine;
    // Both ends of an element are accepted, so a caller can also see at the end element which
    // declarations go out of scope.
    if (d->token != Token::StartElement && d->token != Token::EndElement)
        Raise::illegalState(Text::NamespaceAccessState);
    QList<QXmlStreamNamespaceDeclaration> declarations;
    // The two lists run in parallel, and the element's share is a range without its end: 2 and 4
    // give entries 2 and 3, and equal bounds give an empty list.
    for (qint32 i = d->namespaceStart; i < d->namespaceEnd; ++i)
        declarations.append(QXmlStreamNamespaceDeclaration(d->declaredPrefixes.at(i), d->declaredNamespaces.at(i)));
    return declarations;
}

QList<QXmlStreamNotationDeclaration> FastInfosetStreamReader::notationDeclarations() const
{
    // Notations and entities are never reported through this interface; both lists stay empty,
    // also on a DTD token.
    return {};
}

QList<QXmlStreamEntityDeclaration> FastInfosetStreamReader::entityDeclarations() const
{
    return {};
}

QStringSubset FastInfosetStreamReader::dtdName() const
{
    // Always empty; of a document type, only the public and system identifiers are available.
    return QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdPublicId() const
{
    // readNext() clears this and the system identifier before its next step, so read both while
    // the DTD is the current token.
    return m_engine ? QStringSubset(m_engine->dtdPublicId) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdSystemId() const
{
    return m_engine ? QStringSubset(m_engine->dtdSystemId) : QStringSubset();
}

int FastInfosetStreamReader::entityExpansionLimit() const
{
    return m_expansionLimit;
}

void FastInfosetStreamReader::setEntityExpansionLimit(int limit)
{
    // Any negative limit is stored as -1, so -5 reads back as -1. The reader keeps the value for
    // later engines, and a current engine gets it at once.
    m_expansionLimit = limit < 0 ? -1 : limit;
    if (m_engine)
        m_engine->expansionLimit = m_expansionLimit;
}

QString FastInfosetStreamReader::errorString() const
{
    return m_engine ? m_engine->errorText : QString();
}

bool FastInfosetStreamReader::hasError() const
{
    // A reader without an engine has no error, although its readNext() answers Invalid; this is
    // how a caller tells a missing device from a broken document.
    return m_engine && m_engine->errorCode != FastInfoset::FSINoError;
}

FastInfoset::ErrorCode FastInfosetStreamReader::error() const
{
    return m_engine ? m_engine->errorCode : FastInfoset::FSINoError;
}

// Like the tests that follow, looks at the token of the last readNext() and does not advance;
// without an engine the answer is false.
bool FastInfosetStreamReader::isStartDocument() const
{
    return m_engine && m_engine->token == Token::StartDocument;
}

bool FastInfosetStreamReader::isEndDocument() const
{
    return m_engine && m_engine->token == Token::EndDocument;
}

bool FastInfosetStreamReader::isStartElement() const
{
    return m_engine && m_engine->token == Token::StartElement;
}

bool FastInfosetStreamReader::isEndElement() const
{
    return m_engine && m_engine->token == Token::EndElement;
}

bool FastInfosetStreamReader::isCharacters() const
{
    return m_engine && m_engine->token == Token::Characters;
}

bool FastInfosetStreamReader::isComment() const
{
    return m_engine && m_engine->token == Token::Comment;
}

bool FastInfosetStreamReader::isDTD() const
{
    return m_engine && m_engine->token == Token::DTD;
}

bool FastInfosetStreamReader::isEntityReference() const
{
    return m_engine && m_engine->token == Token::EntityReference;
}

// When this is true, the target and data accessors can be called without throwing.
bool FastInfosetStreamReader::isProcessingInstruction() const
{
    return m_engine && m_engine->token == Token::ProcessingInstruction;
}
