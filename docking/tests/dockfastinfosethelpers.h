// Layout documents in Fast Infoset, as another application's encoder may
// write them.
#ifndef DOCKFASTINFOSETHELPERS_H
#define DOCKFASTINFOSETHELPERS_H

#include <fastinfosetstreamwriter.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>

namespace DockFastInfoset {

// The XML as our writer encodes it; empty when it is not well-formed or
// declares a DTD, which the encoding does not carry.
inline QByteArray encode(const QByteArray &xml)
{
    QByteArray octets;
    QBuffer buffer(&octets);
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return {};
        writer.writeCurrentToken(reader);
    }
    return reader.hasError() || writer.hasError() ? QByteArray() : octets;
}

// The document with uses extra attributes on every start tag named element,
// all of one value of valueLength characters: the encoding adds the value to
// its table at its first use and refers to it at every other, so a small
// document delivers uses * valueLength characters. Empty when the encoding
// did not take that shape.
inline QByteArray sharedValue(const QByteArray &xml, const QByteArray &element, int uses, int valueLength)
{
    const QByteArray marker(20, 'Q');
    QByteArray attributes;
    for (int i = 0; i < uses; ++i)
        attributes += " shared" + QByteArray::number(i) + "=\"" + marker + "\"";
    QByteArray edited = xml;
    edited.replace("<" + element + " ", "<" + element + attributes + " ");
    QByteArray octets = encode(edited);
    // A literal of 9 to 264 octets added to the table, then the marker.
    const QByteArray literal = QByteArray(1, char(0x48)) + char(marker.size() - 9) + marker;
    const qsizetype at = octets.indexOf(literal);
    if (at < 0 || octets.indexOf(literal, at + 1) >= 0 || valueLength < 265)
        return {};
    // The same literal with a length of four octets.
    const quint32 v = quint32(valueLength - 265);
    QByteArray longLiteral(1, char(0x4C));
    longLiteral += char(v >> 24);
    longLiteral += char(v >> 16);
    longLiteral += char(v >> 8);
    longLiteral += char(v);
    longLiteral += QByteArray(valueLength, 'Q');
    return octets.replace(at, literal.size(), longLiteral);
}

} // namespace DockFastInfoset

#endif // DOCKFASTINFOSETHELPERS_H
