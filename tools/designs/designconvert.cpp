// Writes the Fast Infoset twin of an XML design document with the suite's
// own writer; run by the build for the shipped designs:
//   orvane-designconvert <in.design> <out.designq>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>

#include <fastinfosetstreamwriter.h>

#include <cstdio>

// Replays an XML document token by token into a Fast Infoset writer that fills a byte array in
// memory. typedUuid picks the attribute names whose values may be stored in the UUID encoding
// instead of as text. The output file is opened only after the whole input has parsed without
// error, so malformed input leaves an earlier output file as it was.
static bool typedUuid(const QString &name)
{
    return name == QLatin1String("uid") || name == QLatin1String("colorLink") || name == QLatin1String("class")
        || name == QLatin1String("uuid");
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvane-designconvert <in.design> <out.designq>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orvane-designconvert: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        // The enclosing block destroys the writer before out is measured and written below.
        FastInfosetStreamWriter writer(&buffer);
        QXmlStreamReader reader(&in);
        writer.writeStartDocument();
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                writer.writeStartElement(reader.name().toString());
                const QXmlStreamAttributes attributes = reader.attributes();
                for (const QXmlStreamAttribute &a : attributes) {
                    const QString name = a.name().toString();
                    const QUuid uuid = QUuid::fromString(a.value());
                    // Both tests must hold: class="Button" has a listed name but does not parse,
                    // so it gives a null UUID and stays text.
                    if (typedUuid(name) && !uuid.isNull())
                        writer.writeEncodedAttribute(name, QVariant(uuid), FastInfoset::AlgorithmUUID);
                    else
                        writer.writeAttribute(name, a.value().toString());
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                writer.writeEndElement();
                break;
            case QXmlStreamReader::Characters:
                // Drops the indentation between elements; text with any other character keeps its
                // surrounding spaces.
                if (!reader.isWhitespace())
                    writer.writeCharacters(reader.text().toString());
                break;
            // Comments, processing instructions and the DTD write nothing.
            default:
                break;
            }
        }
        writer.writeEndDocument();
        // atEnd() also turns true after a parse error, so only this check tells a broken document
        // from a finished one.
        if (reader.hasError()) {
            std::fprintf(stderr, "orvane-designconvert: %s: %s\n", argv[1], qPrintable(reader.errorString()));
            return 1;
        }
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "orvane-designconvert: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
