// Feeds arbitrary octets to the reader, over a random-access buffer and over
// a sequential device that delivers a few octets at a time, and touches every
// accessor of every token. The reader must fail cleanly, never crash, read
// both devices alike, and keep within its expansion bound; a document it
// accepts must survive being written again and read back.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fastinfosetexception.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#include "../tests/fitestsupport.h"

namespace {

// Far more than the seeds need, far less than the memory bound allows.
constexpr int ExpansionLimit = 4 * 1024 * 1024;
constexpr int TokenLimit = 100000;

// What a reader of the document sees, independent of how names were
// prefixed or chunks were split when it was written.
QString normalized(const FastInfosetStreamReader &r)
{
    const auto s = [](auto view) { return QStringView(view).toString(); };
    switch (r.tokenType()) {
    case QXmlStreamReader::StartElement: {
        QString line = QStringLiteral("<{%1}%2").arg(s(r.namespaceUri()), s(r.name()));
        const QXmlStreamAttributes attributes = r.attributes();
        for (const QXmlStreamAttribute &a : attributes)
            line += QStringLiteral(" {%1}%2=%3").arg(a.namespaceUri().toString(), a.name().toString(), a.value().toString());
        return line;
    }
    case QXmlStreamReader::EndElement:
        return QStringLiteral("</{%1}%2").arg(s(r.namespaceUri()), s(r.name()));
    case QXmlStreamReader::Characters:
        return QStringLiteral("#") + s(r.text());
    case QXmlStreamReader::Comment:
        return QStringLiteral("!") + s(r.text());
    case QXmlStreamReader::ProcessingInstruction:
        return QStringLiteral("?%1 %2").arg(s(r.processingInstructionTarget()), s(r.processingInstructionData()));
    default:
        return QString();
    }
}

// Joins adjacent character tokens: a writer may split or merge chunks.
void append(QStringList &tokens, const QString &token)
{
    if (token.isEmpty())
        return;
    if (token.startsWith(QLatin1Char('#')) && !tokens.isEmpty() && tokens.last().startsWith(QLatin1Char('#')))
        tokens.last() += QStringView(token).mid(1);
    else
        tokens.append(token);
}

struct Reading
{
    QStringList tokens;
    QString error;
    bool complete = false;
};

Reading readAll(QIODevice *device, QByteArray *copy = nullptr)
{
    Reading result;
    FastInfosetStreamReader reader(device);
    reader.setEntityExpansionLimit(ExpansionLimit);
    QBuffer copyBuffer;
    FastInfosetStreamWriter writer;
    if (copy) {
        copyBuffer.open(QIODevice::WriteOnly);
        writer.setDevice(&copyBuffer);
    }
    int tokens = 0;
    for (; !reader.atEnd() && tokens < TokenLimit; ++tokens) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        if (!reader.hasError()) {
            append(result.tokens, normalized(reader));
            // A DTD cannot be copied: only its identifiers are kept.
            if (copy && type != QXmlStreamReader::DTD)
                writer.writeCurrentToken(reader);
        }
        reader.name();
        reader.qualifiedName();
        reader.namespaceUri();
        reader.prefix();
        reader.text();
        reader.isWhitespace();
        reader.isCDATA();
        reader.tokenString();
        reader.dtdSystemId();
        reader.documentVersion();
        switch (type) {
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                // A look-up by an empty local name is refused by contract.
                try {
                    reader.attributeValue(attribute.namespaceUri().toString(), attribute.name().toString());
                } catch (const FastInfosetIllegalArgumentError &) {
                }
            }
            reader.hasAttribute(QStringLiteral("p:a"));
            reader.namespaceDeclarations();
            break;
        }
        case QXmlStreamReader::EndElement:
            reader.namespaceDeclarations();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            reader.processingInstructionTarget();
            reader.processingInstructionData();
            break;
        default:
            break;
        }
    }
    result.error = reader.errorString();
    result.complete = !reader.hasError() && reader.atEnd() && tokens < TokenLimit;
    if (copy && result.complete && !writer.hasError())
        *copy = copyBuffer.data();
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    QByteArray copy;
    const Reading whole = readAll(&buffer, &copy);
    FiTest::TrickleDevice trickle(octets, 7);
    const Reading pieces = readAll(&trickle);
    // The device must not change what the document says.
    if (whole.tokens != pieces.tokens || whole.error != pieces.error)
        abort();
    if (!copy.isEmpty()) {
        QBuffer again;
        again.setData(copy);
        again.open(QIODevice::ReadOnly);
        const Reading reread = readAll(&again);
        if (!reread.complete || reread.tokens != whole.tokens)
            abort();
    }
    return 0;
}
