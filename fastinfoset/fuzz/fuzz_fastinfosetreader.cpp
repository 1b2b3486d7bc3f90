// Feeds arbitrary octets to the reader, over a random-access buffer and over
// a sequential device that delivers a few octets at a time, and touches every
// accessor of every token. The reader must fail cleanly, never crash.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>

#include <fastinfosetexception.h>
#include <fastinfosetstreamreader.h>

#include "../tests/fitestsupport.h"

namespace {

void readAll(QIODevice *device)
{
    FastInfosetStreamReader reader(device);
    for (int tokens = 0; !reader.atEnd() && tokens < 100000; ++tokens) {
        const QXmlStreamReader::TokenType type = reader.readNext();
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    readAll(&buffer);
    FiTest::TrickleDevice trickle(octets, 7);
    readAll(&trickle);
    return 0;
}
