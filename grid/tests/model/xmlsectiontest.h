// The XML section a grid part writes through its own saveToXML, and reading
// one back through its loadFromXML, as a layout document holds it.
#ifndef XMLSECTIONTEST_H
#define XMLSECTIONTEST_H

#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

template <typename Part>
QByteArray savedSection(Part *part)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("Orvane"));
    part->saveToXML(&writer);
    writer.writeEndDocument();
    return bytes;
}

// Reads from the document's first element.
template <typename Part>
bool loadSection(Part *part, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    reader.readNext();
    reader.readNextStartElement();
    return part->loadFromXML(&reader);
}

#endif // XMLSECTIONTEST_H
