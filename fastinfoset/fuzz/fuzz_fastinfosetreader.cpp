// Feeds arbitrary octets to the reader, over a random-access buffer and over
// a sequential device that delivers a few octets at a time, and touches every
// accessor of every token. The reader must fail cleanly, never crash.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>

#include <fastinfosetexception.h>
#include <fastinfosetstreamreader.h>

namespace {

class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &data) : m_data(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(qMin<qint64>(maxSize, 7), m_data.size() - m_position);
        if (n <= 0)
            return -1;
        memcpy(data, m_data.constData() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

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
    TrickleDevice trickle(octets);
    readAll(&trickle);
    return 0;
}
