/*
 * Puts the stream writer interface in front of a private object, m_d, which builds and encodes the
 * document. A write call typically returns at once when m_d is null, and otherwise runs its work
 * on m_d inside guarded(). The overloads differ mainly in how they name an element or attribute,
 * by namespace, by prefix or by both, and pass that choice on as a mode. Errors collect in m_d and
 * are read back through hasError(), error() and errorString(). A writer opened by file name needs
 * writeEndDocument() as its last call, since only there does the temporary take the file's place.
 */
#include "fastinfosetstreamwriter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <memory>

#include "encodingalgorithm_p.h"
#include "fastinfosetmessages_p.h"
#include "fastinfosetstreamreader.h"
#include "fastinfosetstreamwriter_p.h"

using Writer = FastInfosetStreamWriterPrivate;
namespace Text = FastInfosetText;
namespace Raise = FastInfosetRaise;

FastInfosetStreamWriter::FastInfosetStreamWriter(const QString &fileName, QObject *parent)
    : IXmlStreamWriter(parent)
{
    // The document goes to a temporary beside the file, which replaces the
    // file at writeEndDocument() once everything was written, so that a
    // failed save leaves the previous file whole. A device, pipe or socket
    // is written as it is: a temporary renamed over it would put a plain
    // file in its place.
    const QFileInfo info(fileName);
    std::unique_ptr<QFileDevice> file;
    // A name that does not exist yet and a directory both take the QSaveFile branch: the first is
    // created on commit, the second fails in open() and ends as the open error below. QFileInfo
    // follows links, so a link to a device counts as the device.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        file = std::make_unique<QFile>(fileName);
    } else {
        auto saveFile = std::make_unique<QSaveFile>(fileName);
        // When the directory does not allow a new file but the file itself can be written,
        // QSaveFile then writes straight into the file. In that case there is no temporary, and
        // the old content is gone from open() on.
        saveFile->setDirectWriteFallback(true);
        file = std::move(saveFile);
    }
    // The pointer is released only after open() succeeded. On failure the unique_ptr still owns
    // the file, so its errorString() can be read below before it is deleted on return.
    if (!fileName.isEmpty() && file->open(QIODevice::WriteOnly)) {
        setPrivate(new FastInfosetStreamWriterPrivate(file.release(), true));
        return;
    }
    // A file that cannot be opened is the writer's first error, kept over
    // what the writes without a device would report.
    setPrivate(new FastInfosetStreamWriterPrivate(nullptr, false));
    // Here m_d exists without a device, so the failure can be reported. A writer built with no
    // device at all has a null m_d and reports no error.
    m_d->errorCode = FastInfoset::FSIMiscError;
    m_d->errorText = Raise::message(Text::FileOpenFailed, fileName + QStringLiteral(": ") + file->errorString());
    m_d->keepError = true;
}

FastInfosetStreamWriter::FastInfosetStreamWriter(QIODevice *device, QObject *parent)
    : IXmlStreamWriter(parent)
{
    // A null device leaves the writer without m_d, the same state as the constructor that takes no
    // device.
    if (device)
        setPrivate(new FastInfosetStreamWriterPrivate(device, false));
}

FastInfosetStreamWriter::FastInfosetStreamWriter(QObject *parent)
    : IXmlStreamWriter(parent)
{
}

// The writer takes over d and deletes it in the destructor or at the next setPrivate(), so d has
// to come from new and must not be deleted by the caller.
FastInfosetStreamWriter::FastInfosetStreamWriter(FastInfosetStreamWriterPrivate &d, QObject *parent)
    : IXmlStreamWriter(parent)
{
    setPrivate(&d);
}

FastInfosetStreamWriter::~FastInfosetStreamWriter()
{
    delete m_d;
}

// The old object is deleted before the new one is stored, so d must never be the current m_d. The
// owner is set last, once m_d already points to the new object.
void FastInfosetStreamWriter::setPrivate(FastInfosetStreamWriterPrivate *d)
{
    delete m_d;
    m_d = d;
    if (m_d)
        m_d->setOwner(this);
}

// Each call starts over with a fresh private object, or with none for a null device. Whatever the
// old one held, such as a recorded error or an encoding, goes with it.
void FastInfosetStreamWriter::setDevice(QIODevice *device)
{
    setPrivate(device ? new FastInfosetStreamWriterPrivate(device, false) : nullptr);
}

QIODevice *FastInfosetStreamWriter::device() const
{
    return m_d ? m_d->device() : nullptr;
}

// Without m_d the encoding is not remembered, so it has to be set after the device.
void FastInfosetStreamWriter::setEncoding(const QString &encoding)
{
    if (m_d)
        m_d->setCharacterEncoding(encoding);
}

QString FastInfosetStreamWriter::encoding() const
{
    return m_d ? m_d->characterEncodingName() : QString();
}

// Formatting settings are accepted for the interface and dropped; the getters answer false and 0
// whatever was set.
void FastInfosetStreamWriter::setAutoFormatting(bool enable)
{
    Q_UNUSED(enable);
}

bool FastInfosetStreamWriter::autoFormatting() const
{
    return false;
}

void FastInfosetStreamWriter::setAutoFormattingIndent(int spacesOrTabs)
{
    Q_UNUSED(spacesOrTabs);
}

int FastInfosetStreamWriter::autoFormattingIndent() const
{
    return 0;
}

void FastInfosetStreamWriter::writeAttribute(const QXmlStreamAttribute &attribute)
{
    // A namespace takes precedence and the attribute's own prefix is then not passed on: x:id
    // bound to urn:a goes out as name id with urn:a. Only without a namespace is the qualified
    // name used, prefix included.
    if (!attribute.namespaceUri().isEmpty())
        writeAttribute(attribute.namespaceUri().toString(), attribute.name().toString(), attribute.value().toString());
    else
        writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

void FastInfosetStreamWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    if (m_d)
        m_d->guarded([&] { m_d->addTextAttribute(QString(), namespaceUri, name, value, Writer::ByNamespace); });
}

void FastInfosetStreamWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    if (!m_d)
        return;
    // A name without a colon is a local name as a whole and needs no split; it goes on with an
    // empty prefix, in the same mode as a prefixed name.
    if (!qualifiedName.contains(QLatin1Char(':'))) {
        m_d->guarded([&] { m_d->addTextAttribute(QString(), QString(), qualifiedName, value, Writer::ByPrefix); });
        return;
    }
    QString prefix;
    QString localName;
    Writer::splitName(qualifiedName, &prefix, &localName);
    m_d->guarded([&] { m_d->addTextAttribute(prefix, QString(), localName, value, Writer::ByPrefix); });
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &namespaceUri, const QString &name,
                                                  const QVariant &value)
{
    // The encoding algorithm follows from the value held in the variant; callers who want a
    // particular one use writeEncodedAttribute().
    writeEncodedAttribute(namespaceUri, name, value, Writer::algorithmForValue(value));
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &qualifiedName, const QVariant &value)
{
    writeEncodedAttribute(qualifiedName, value, Writer::algorithmForValue(value));
}

void FastInfosetStreamWriter::writeAttributes(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes)
        writeAttribute(attribute);
}

// Prefix and namespace both come from the caller and are passed on unchanged, whereas the two
// overloads below supply just one of them and leave the other empty.
void FastInfosetStreamWriter::writeEncodedAttribute(const QString &prefix, const QString &namespaceUri,
                                                    const QString &name, const QVariant &value,
                                                    FastInfoset::EncodingAlgorithmId algorithm)
{
    if (m_d)
        m_d->guarded([&] { m_d->addAttribute(prefix, namespaceUri, name, value, algorithm, Writer::AsGiven); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &namespaceUri, const QString &name,
                                                    const QVariant &value, FastInfoset::EncodingAlgorithmId algorithm)
{
    if (m_d)
        m_d->guarded([&] { m_d->addAttribute(QString(), namespaceUri, name, value, algorithm, Writer::ByNamespace); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                                                    FastInfoset::EncodingAlgorithmId algorithm)
{
    if (!m_d)
        return;
    QString prefix;
    QString localName;
    Writer::splitName(qualifiedName, &prefix, &localName);
    m_d->guarded([&] { m_d->addAttribute(prefix, QString(), localName, value, algorithm, Writer::ByPrefix); });
}

void FastInfosetStreamWriter::writeCDATA(const QString &text)
{
    if (!m_d)
        return;
    m_d->guarded([&] {
        // startCharacters() runs even for empty text, so what it does to the pending output
        // happens either way; only the check and the CDATA chunk are left out.
        if (m_d->startCharacters(text) && !text.isEmpty()) {
            Writer::checkText(text);
            m_d->encodeCdataChunk(text.constData(), 0, int(text.size()));
        }
    });
}

void FastInfosetStreamWriter::writeCharacters(const QString &text)
{
    writeEncodedCharacters(text, FastInfoset::AlgorithmNotUse);
}

void FastInfosetStreamWriter::writeEncodedCharacters(const QString &text, FastInfoset::EncodingAlgorithmId algorithm)
{
    if (!m_d)
        return;
    m_d->guarded([&] {
        // Plain text needs no conversion and takes the path shared with writeCharacters().
        if (algorithm == FastInfoset::AlgorithmNotUse) {
            if (m_d->startCharacters(text))
                m_d->encodeCharacters(text.constData(), 0, int(text.size()));
            return;
        }
        // The order matters: the pending start goes out first, then the position is checked, and
        // the algorithm is checked before builtInAlgorithm() is asked for it, because the result
        // is dereferenced at once. The text is then converted into the algorithm's own values
        // before encoding.
        m_d->flushStart(true);
        m_d->checkInsideElement();
        Writer::checkAlgorithm(algorithm);
        const std::unique_ptr<FastInfosetAlgorithmBuffer> buffer = builtInAlgorithm(algorithm)->fromVariant(QVariant(text));
        m_d->encodeCharacterAlgorithmData(algorithm, *buffer);
    });
}

void FastInfosetStreamWriter::writeBase64(const QByteArray &octets)
{
    if (!m_d)
        return;
    m_d->guarded([&] {
        m_d->flushStart(true);
        // Empty data still flushes the pending start but writes nothing, and it returns before the
        // check for an enclosing element.
        if (octets.isEmpty())
            return;
        m_d->checkInsideElement();
        // The octets are handed over as they are, not as base64 text.
        m_d->encodeCharacterOctets(FastInfoset::AlgorithmBase64, octets);
    });
}

void FastInfosetStreamWriter::writeComment(const QString &text)
{
    if (!m_d)
        return;
    m_d->guarded([&] {
        // An element's start is held back so that attributes and namespaces can still be added; it
        // has to be written before the comment that follows it.
        m_d->flushStart(true);
        m_d->encodeComment(text.constData(), 0, int(text.size()));
    });
}

void FastInfosetStreamWriter::writeDTD(const QString &name, const QString &systemId, const QString &publicId)
{
    // Only the system and public identifiers reach the document; the name is dropped.
    Q_UNUSED(name);
    if (m_d)
        m_d->guarded([&] { m_d->writeDocumentType(systemId, publicId); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &prefix, const QString &name,
                                                const QString &namespaceUri)
{
    // The last argument is what separates the empty element calls from the matching
    // writeStartElement() calls; names and modes are the same.
    if (m_d)
        m_d->guarded([&] { m_d->startElement(prefix, name, namespaceUri, Writer::Declaring, true); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    if (m_d)
        m_d->guarded([&] { m_d->startElement(QString(), name, namespaceUri, Writer::AsGiven, true); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &qualifiedName)
{
    if (!m_d)
        return;
    QString prefix;
    QString localName;
    Writer::splitName(qualifiedName, &prefix, &localName);
    m_d->guarded([&] { m_d->startElement(prefix, localName, QString(), Writer::ByPrefix, true); });
}

void FastInfosetStreamWriter::writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
{
    // The three calls are guarded one by one, so the later ones are still made after an earlier
    // one failed.
    writeStartElement(namespaceUri, name);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeTextElement(const QString &qualifiedName, const QString &text)
{
    writeStartElement(qualifiedName);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeEndDocument()
{
    if (!m_d)
        return;
    // The document has to be ended first, because this can still write and fail, and the error is
    // tested below.
    m_d->guarded([&] { m_d->endDocument(); });
    // The temporary of the file-name writer replaces the file only when no
    // write failed; otherwise it is dropped and the file stays as it was.
    // QSaveFile::commit() of Qt 6.4 puts a temporary whose flush failed in
    // place, so the flush was checked before, by the document's end.
    auto *saveFile = qobject_cast<QSaveFile *>(m_d->device());
    // Other devices have nothing to commit. A QSaveFile that was committed is closed, so a second
    // call stops here instead of committing again. The test goes by the device's type, so a
    // QSaveFile passed in by the caller is committed too.
    if (saveFile == nullptr || !saveFile->isOpen())
        return;
    // The file's own error is asked as well as the writer's, so a failed device write also
    // prevents the replacement.
    if (m_d->errorCode != FastInfoset::FSINoError || saveFile->error() != QFileDevice::NoError) {
        saveFile->cancelWriting();
        // After cancelWriting() this commit() replaces nothing: it closes the file, removes the
        // temporary and returns false, which is ignored because the failure is already known.
        saveFile->commit();
        return;
    }
    // The last step can fail too, for example when the temporary cannot be renamed. No earlier
    // error is overwritten, since that case returned above.
    if (!saveFile->commit()) {
        m_d->errorCode = FastInfoset::FSIMiscError;
        m_d->errorText = Raise::message(Text::DeviceWriteFailed, saveFile->errorString());
    }
}

void FastInfosetStreamWriter::writeEndElement()
{
    if (m_d)
        m_d->guarded([&] { m_d->endElement(); });
}

void FastInfosetStreamWriter::writeEntityReference(const QString &name)
{
    Q_UNUSED(name);
    // Entity references are not supported. The exception is thrown inside guarded(), so it takes
    // the same route as a failure in any other write.
    if (m_d)
        m_d->guarded([] { throw FastInfosetNotImplementedError(); });
}

void FastInfosetStreamWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    // Both an empty prefix and the word xmlns mean the default namespace, as in the attribute form
    // xmlns="urn:a", which has no prefix of its own.
    if (prefix.isEmpty() || prefix == QLatin1String("xmlns")) {
        writeDefaultNamespace(namespaceUri);
        return;
    }
    if (m_d)
        m_d->guarded([&] { m_d->declareNamespace(prefix, namespaceUri); });
}

void FastInfosetStreamWriter::writeDefaultNamespace(const QString &namespaceUri)
{
    if (m_d)
        m_d->guarded([&] { m_d->declareNamespace(QString(), namespaceUri); });
}

void FastInfosetStreamWriter::writeProcessingInstruction(const QString &target, const QString &data)
{
    if (!m_d)
        return;
    m_d->guarded([&] {
        m_d->flushStart(true);
        m_d->encodeProcessingInstruction(target, data);
    });
}

// Version and standalone flag are not written; all three overloads start the same document.
void FastInfosetStreamWriter::writeStartDocument(const QString &version, bool standalone)
{
    Q_UNUSED(version);
    Q_UNUSED(standalone);
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartDocument(const QString &version)
{
    Q_UNUSED(version);
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartDocument()
{
    if (m_d)
        m_d->guarded([&] { m_d->startDocument(); });
}

void FastInfosetStreamWriter::writeStartElement(const QString &prefix, const QString &name,
                                                const QString &namespaceUri)
{
    if (m_d)
        m_d->guarded([&] { m_d->startElement(prefix, name, namespaceUri, Writer::Declaring, false); });
}

void FastInfosetStreamWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    // With no prefix given, the empty prefix and the namespace are passed on as they stand; the
    // three-argument overload uses the Declaring mode instead.
    if (m_d)
        m_d->guarded([&] { m_d->startElement(QString(), name, namespaceUri, Writer::AsGiven, false); });
}

void FastInfosetStreamWriter::writeStartElement(const QString &qualifiedName)
{
    if (!m_d)
        return;
    QString prefix;
    QString localName;
    Writer::splitName(qualifiedName, &prefix, &localName);
    m_d->guarded([&] { m_d->startElement(prefix, localName, QString(), Writer::ByPrefix, false); });
}

// The two readers share method names but no common type is needed, so one template serves both
// overloads of writeCurrentToken().
template <typename Reader>
void FastInfosetStreamWriter::copyToken(const Reader &reader)
{
    // The readers may return strings or views; going through QStringView turns either into the
    // QString the write calls take.
    const auto text = [](auto view) { return QStringView(view).toString(); };
    switch (reader.tokenType()) {
    case QXmlStreamReader::NoToken:
        break;
    case QXmlStreamReader::StartDocument:
        writeStartDocument();
        break;
    case QXmlStreamReader::EndDocument:
        writeEndDocument();
        break;
    case QXmlStreamReader::StartElement: {
        // The element's prefix is not copied here, only namespace and local name. The declarations
        // follow before the attributes, because attributes with a namespace are passed without
        // their prefix and the bindings should be in place by then.
        writeStartElement(text(reader.namespaceUri()), text(reader.name()));
        const QList<QXmlStreamNamespaceDeclaration> declarations = reader.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration &declaration : declarations)
            writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        writeAttributes(reader.attributes());
        break;
    }
    case QXmlStreamReader::EndElement:
        writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (reader.isCDATA())
            writeCDATA(text(reader.text()));
        else
            writeCharacters(text(reader.text()));
        break;
    case QXmlStreamReader::Comment:
        writeComment(text(reader.text()));
        break;
    case QXmlStreamReader::DTD:
        writeDTD(text(reader.dtdName()), text(reader.dtdSystemId()), text(reader.dtdPublicId()));
        break;
    case QXmlStreamReader::EntityReference:
        // Copying such a token ends in the not-implemented error of writeEntityReference().
        writeEntityReference(text(reader.name()));
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writeProcessingInstruction(text(reader.processingInstructionTarget()),
                                   text(reader.processingInstructionData()));
        break;
    // An invalid token only gives a warning; the writer's error state stays as it was.
    default:
        qWarning("FastInfosetStreamWriter: writeCurrentToken() with invalid state.");
        break;
    }
}

void FastInfosetStreamWriter::writeCurrentToken(const QXmlStreamReader &reader)
{
    copyToken(reader);
}

void FastInfosetStreamWriter::writeCurrentToken(const FastInfosetStreamReader &reader)
{
    copyToken(reader);
}

bool FastInfosetStreamWriter::hasError() const
{
    // False also when there is no m_d, although nothing is written then; a caller can tell that
    // case by device() being null.
    return m_d && m_d->errorCode != FastInfoset::FSINoError;
}

FastInfoset::ErrorCode FastInfosetStreamWriter::error() const
{
    return m_d ? m_d->errorCode : FastInfoset::FSINoError;
}

QString FastInfosetStreamWriter::errorString() const
{
    return m_d ? m_d->errorText : QString();
}
