// Fast Infoset forms of XML documents for the readers' tests and fuzz
// targets (link OrvaneFastInfoset to use them).
#ifndef FASTINFOSETDOCUMENTS_H
#define FASTINFOSETDOCUMENTS_H

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>

#include <fastinfosetstreamwriter.h>

namespace FastInfosetDocuments {

// The XML as our writer encodes it, token by token; empty when it is not
// well-formed, declares a DTD (which the encoding does not carry) or cannot
// be encoded.
inline QByteArray fromXml(const QByteArray &xml)
{
    QByteArray octets;
    QBuffer out(&octets);
    out.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&out);
    QXmlStreamReader source(xml);
    while (!source.atEnd()) {
        if (source.readNext() == QXmlStreamReader::DTD)
            return {};
        writer.writeCurrentToken(source);
    }
    return source.hasError() || writer.hasError() ? QByteArray() : octets;
}

// The writer adds an attribute value of 9 to 264 characters to the value
// table at its first use and refers to it at every other. This makes that
// one literal valueLength (at least 265) copies of marker's first character,
// so that every use delivers them: a small document that delivers uses *
// valueLength characters, as another encoder may write it. Empty when marker
// is not that one literal in octets.
inline QByteArray lengthenSharedValue(QByteArray octets, const QByteArray &marker, int valueLength)
{
    if (marker.size() < 9 || marker.size() > 264 || valueLength < 265)
        return {};
    const QByteArray literal = QByteArray(1, char(0x48)) + char(marker.size() - 9) + marker;
    const qsizetype at = octets.indexOf(literal);
    if (at < 0 || octets.indexOf(literal, at + 1) >= 0)
        return {};
    // The same literal with its length in four octets.
    const quint32 v = quint32(valueLength - 265);
    QByteArray longLiteral(1, char(0x4C));
    longLiteral += char(v >> 24);
    longLiteral += char(v >> 16);
    longLiteral += char(v >> 8);
    longLiteral += char(v);
    longLiteral += QByteArray(valueLength, marker.at(0));
    return octets.replace(at, literal.size(), longLiteral);
}

} // namespace FastInfosetDocuments

#endif // FASTINFOSETDOCUMENTS_H
