// Design documents for the tests, the benchmark and the fuzz seeds: the
// binary twin of an XML document written with our own Fast Infoset writer,
// and a synthetic document of any size.
#ifndef DESIGNDOCUMENTS_H
#define DESIGNDOCUMENTS_H

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>

#include <fastinfosetstreamwriter.h>

namespace DesignDocuments {

// The same infoset in Fast Infoset: uuids go typed (UUID algorithm), the
// Base64 content of resources as raw octets (BASE64 algorithm), everything
// else as literal text. Whitespace between elements is left out.
inline QByteArray toFastInfoset(const QByteArray &xml)
{
    // The buffer writes straight into this array, so it is declared first and outlives both the
    // buffer and the writer that refer to it.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    writer.writeStartDocument();
    // atEnd() also turns true on a parse error, so malformed XML ends the loop early and what was
    // read before it is returned as the result.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // name() is the local name: a namespace prefix in the XML does not reach the output.
            writer.writeStartElement(reader.name().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes) {
                const QString name = a.name().toString();
                // fromString() gives a null uuid for text that is not one. Such an attribute falls
                // through to the literal branch below, so class="Button" stays readable text, and
                // so does a uuid of nothing but zeros.
                const QUuid uuid = QUuid::fromString(a.value());
                if ((name == QLatin1String("uid") || name == QLatin1String("colorLink")
                     || name == QLatin1String("class") || name == QLatin1String("uuid"))
                    && !uuid.isNull()) {
                    writer.writeEncodedAttribute(name, QVariant(uuid), FastInfoset::AlgorithmUUID);
                } else if (name == QLatin1String("content")) {
                    // Base64 spends four characters on three octets, so storing the decoded bytes
                    // shrinks the value by about a quarter. The name alone selects this branch: a
                    // "content" attribute of whatever element is decoded.
                    writer.writeEncodedAttribute(name, QVariant(QByteArray::fromBase64(a.value().toLatin1())),
                                                 FastInfoset::AlgorithmBase64);
                } else {
                    writer.writeAttribute(name, a.value().toString());
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Drops the line breaks between elements. Text with at least one visible character is
            // written whole, its leading and trailing blanks included.
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        // Comments and processing instructions are dropped here. The start and end of the document
        // also land here, because they are written once outside the loop.
        default:
            break;
        }
    }
    writer.writeEndDocument();
    return out;
}

// Encodes a plain w by h image in memory. A zero or negative side makes a null image, which save()
// refuses, so the result is then an empty array.
inline QByteArray pngBytes(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A document of `components` components with three states each, text,
// shapes and one image resource, as the benchmark reads it.
inline QByteArray syntheticDocument(int components)
{
    QByteArray xml;
    // A rough estimate that spares repeated reallocation: 100 components reserve 264096 bytes. The
    // array still grows if the text turns out longer.
    xml.reserve(components * 2600 + 4096);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DesignDocument version=\"1.0\">\n<Themes>"
           "<Theme name=\"Light Theme\"/><Theme name=\"Dark Theme\"/>";
    // Adding c to a twelve-digit number keeps the last uuid group at its full length: 100000000000
    // to 100000000015. In the same way 10 + c has two digits for all 16 values, which completes
    // the eight hex digits of a colour, from #ff336610 to #ff336625. Both colour values of an
    // entry follow the order of the two themes above.
    for (int c = 0; c < 16; ++c) {
        xml += "<Color uid=\"{10000000-0000-0000-0000-" + QByteArray::number(100000000000LL + c) + "}\" name=\"Palette / Role"
                + QByteArray::number(c) + " / Active\"><ColorValue><Fill fillType=\"solid\" color=\"#ff3366"
                + QByteArray::number(10 + c) + "\"/></ColorValue><ColorValue exclusive=\"true\"><Fill fillType=\"solid\""
                  " color=\"#ff1020" + QByteArray::number(10 + c) + "\"/></ColorValue></Color>";
    }
    // The textures of the components refer to this resource by its uid, so the two literals must
    // stay equal. The content is a real PNG, which lets a reader decode it.
    xml += "</Themes><Resources><Resource format=\"Image\" uid=\"{20000000-0000-0000-0000-000000000001}\" "
           "name=\"icon\" content=\"" + pngBytes(32, 32, qRgba(200, 40, 40, 255)).toBase64() + "\"/></Resources>\n"
           "<Root><Children><Components><Children>";
    static const char *const stateNames[] = {"Normal", "Hover", "Pressed"};
    // With zero components the loops add nothing and the document is still well-formed, with an
    // empty list of children.
    for (int i = 0; i < components; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<Component name=\"Qt / Button" + n + "\" class=\"{30000000-0000-0000-0000-"
                + QByteArray::number(100000000000LL + i) + "}\" published=\"true\" canonicalWidth=\"80\" "
                  "canonicalHeight=\"24\"><States>";
        // The first state alone is marked active. The colour link moves on with component and
        // state and wraps at 16, so it points at a palette entry written above: component 15 links
        // to entries 15, 0 and 1.
        for (int s = 0; s < 3; ++s) {
            // The first operand has to be a QByteArray, since two plain C strings cannot be joined
            // with +.
            xml += QByteArray("<State name=\"") + stateNames[s] + "\"" + (s == 0 ? " active=\"true\"" : "")
                    + " width=\"80\" height=\"24\" paddingLeft=\"4\" paddingRight=\"4\" radiusTopLeft=\"3\" "
                      "radiusTopRight=\"3\" radiusBottomLeft=\"3\" radiusBottomRight=\"3\"><Appearance opacity=\"1\">"
                      "<Fill fillType=\"solid\" colorLink=\"{10000000-0000-0000-0000-"
                    + QByteArray::number(100000000000LL + (i + s) % 16) + "}\" color=\"#ffe0e0e0\"/>"
                      "<Stroke width=\"1\" alignType=\"inside\"><Fill fillType=\"solid\" color=\"#ff808080\"/>"
                      "</Stroke></Appearance><Children>"
                      "<Rect name=\"[Background]\" left=\"0\" top=\"0\" width=\"72\" height=\"24\" "
                      "constraintLeft=\"true\" constraintRight=\"true\"><Appearance><Fill fillType=\"texture\">"
                      "<Texture uid=\"{20000000-0000-0000-0000-000000000001}\" width=\"32\" height=\"32\" "
                      "ScaleBehavior=\"fill\"/></Fill></Appearance></Rect>"
                      "<Text name=\"[Text]\" tx=\"4\" ty=\"2\" constraintAlign=\"none\"><RawText>Button "
                    + n + "</RawText><Font family=\"Sans\" size=\"12\" weight=\"Semibold\"/>"
                      "<Attributes Align=\"left|vcenter\"/><Frame type=\"Area\" width=\"64\" height=\"20\"/>"
                      "</Text><Ellipse name=\"[Dot]\" tx=\"60\" ty=\"8\"><Center x=\"4\" y=\"4\"/>"
                      "<Radius x=\"4\" y=\"4\"/></Ellipse></Children></State>";
        }
        xml += "</States></Component>\n";
    }
    xml += "</Children></Components></Children></Root>\n</DesignDocument>\n";
    return xml;
}

} // namespace DesignDocuments

#endif // DESIGNDOCUMENTS_H
