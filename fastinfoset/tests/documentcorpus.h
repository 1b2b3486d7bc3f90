// Generated XML documents and their Fast Infoset transcoding, shared by the
// writer's round-trip test and the interoperability test.
#ifndef DOCUMENTCORPUS_H
#define DOCUMENTCORPUS_H

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <functional>

#include <fastinfosetstreamwriter.h>

namespace FiTest {

// Writes the tokens of an XML document, keeping every prefix.
inline QByteArray transcode(const QByteArray &xml, const QString &encoding, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            // The caller's encoding is set here, whatever the XML declaration names.
            writer.setEncoding(encoding);
            break;
        case QXmlStreamReader::StartElement: {
            // Prefix, local name and namespace are passed one by one so that the source's own
            // prefix is kept. Declarations go out before the attributes that may use them.
            writer.writeStartElement(reader.prefix().toString(), reader.name().toString(),
                                     reader.namespaceUri().toString());
            const auto declarations = reader.namespaceDeclarations();
            for (const QXmlStreamNamespaceDeclaration &d : declarations)
                writer.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
            const auto attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes) {
                writer.writeEncodedAttribute(a.prefix().toString(), a.namespaceUri().toString(), a.name().toString(),
                                             a.value().toString(), FastInfoset::AlgorithmNotUse);
            }
            break;
        }
        // Malformed XML gives an empty array with the reader's message, and what was written so
        // far is dropped.
        case QXmlStreamReader::Invalid:
            *error = reader.errorString();
            return {};
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    *error = writer.errorString();
    // The octets are returned even when the writer reports an error, so a caller has to look at
    // the error as well.
    return buffer.data();
}

// Varied documents: namespaces and prefixes, many and repeated attributes,
// long and short texts, comments, processing instructions, a DTD, CDATA, and
// text beyond ASCII and beyond the BMP.
inline QByteArray generatedDocument(quint32 seed)
{
    // The seed fixes every draw, so a seed names one document. Adding, removing or reordering a
    // draw changes everything generated after it.
    QRandomGenerator random(seed);
    const QStringList words = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                               QStringLiteral("d\u00e9j\u00e0"), QStringLiteral("\u4e2d\u6587"),
                               QStringLiteral("\U0001F600x"), QStringLiteral("a<b&c>d"), QStringLiteral("  "),
                               QStringLiteral("line\nbreak"), QStringLiteral("]]"), QStringLiteral("quote\"'")};
    // A line break goes out as a character reference because a parser turns a literal one in an
    // attribute value into a blank. The apostrophe stays as it is, which works because attribute
    // values are put in double quotes.
    const auto escape = [](const QString &text) {
        QString out = text.toHtmlEscaped();
        out.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        return out;
    };
    // Gives 1 to maxWords words, each followed by a blank, so the result is never empty.
    const auto text = [&](int maxWords) {
        QString out;
        const int n = 1 + int(random.bounded(maxWords));
        for (int i = 0; i < n; ++i)
            out += words.at(int(random.bounded(int(words.size())))) + QLatin1Char(' ');
        return out;
    };
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (random.bounded(2))
        xml += QStringLiteral("<!DOCTYPE root SYSTEM \"urn:dtd:%1\">").arg(seed);
    if (random.bounded(2))
        xml += QStringLiteral("<!--lead %1-->").arg(escape(text(3)).replace(QLatin1String("--"), QLatin1String("- -")));
    // The names with the prefix r further down rely on this declaration.
    xml += QStringLiteral("<r:root xmlns:r=\"urn:root\" xmlns=\"urn:default\" version=\"%1\">").arg(seed);

    // A std::function instead of auto, because the lambda calls itself by name.
    const std::function<void(int)> element = [&](int depth) {
        const int kind = int(random.bounded(3));
        QString name;
        QString declarations;
        switch (kind) {
        case 0:
            name = QStringLiteral("item");
            break;
        case 1:
            name = QStringLiteral("r:entry");
            break;
        default:
            // The prefix carries the depth, so at depth 2 the element is p2:node with p2 bound to
            // urn:level:2. Such elements nested in each other add new prefixes, while siblings
            // repeat the same binding.
            name = QStringLiteral("p%1:node").arg(depth);
            declarations = QStringLiteral(" xmlns:p%1=\"urn:level:%1\"").arg(depth);
            break;
        }
        // One element in eight cancels the default namespace, which puts an unprefixed item and
        // its unprefixed descendants in no namespace.
        if (random.bounded(8) == 0)
            declarations += QStringLiteral(" xmlns=\"\"");
        xml += QLatin1Char('<') + name + declarations;
        const int attributes = int(random.bounded(12));
        for (int a = 0; a < attributes; ++a) {
            // Attributes 3, 7 and 11 get a prefix. The number in each name keeps names distinct
            // within the element, as XML requires.
            const QString attributeName = a % 4 == 3 ? QStringLiteral("r:attr%1").arg(a) : QStringLiteral("attr%1").arg(a);
            // About two values in three come from v0 to v4, so equal values recur across the
            // document.
            const QString value = random.bounded(3) == 0 ? text(20) : QStringLiteral("v%1").arg(random.bounded(5));
            xml += QStringLiteral(" %1=\"%2\"").arg(attributeName, escape(value));
        }
        xml += QLatin1Char('>');
        // Elements at depth 4 get no children, which ends the recursion.
        const int children = depth < 4 ? int(random.bounded(5)) : 0;
        for (int c = 0; c < children; ++c) {
            switch (random.bounded(6)) {
            case 0:
                xml += escape(text(random.bounded(2) ? 3 : 120));
                break;
            case 1:
                xml += QStringLiteral("<!--%1-->").arg(escape(text(4)).replace(QLatin1String("--"), QLatin1String("- -")));
                break;
            case 2:
                // Escaping turns ">" into a reference, so the data cannot close the instruction
                // early. Parsers do not expand references here, so the data reads back in its
                // escaped form.
                xml += QStringLiteral("<?target%1 %2?>").arg(c).arg(escape(text(3)));
                break;
            case 3:
                // Nothing is escaped in a CDATA section, so markup characters and line breaks go
                // in raw. Only "]]" is split, to keep the end mark from forming.
                xml += QStringLiteral("<![CDATA[%1]]>").arg(text(5).replace(QLatin1String("]]"), QLatin1String("] ]")));
                break;
            default:
                element(depth + 1);
                break;
            }
        }
        xml += QStringLiteral("</%1>").arg(name);
    };
    for (int i = 0; i < 3; ++i)
        element(0);
    xml += QStringLiteral("</r:root>");
    // Must stay UTF-8 to match the declaration at the start.
    return xml.toUtf8();
}

} // namespace FiTest

#endif // DOCUMENTCORPUS_H
