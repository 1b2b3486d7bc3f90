#include "dockdocumentdevice_p.h"

#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>

namespace {

// Bytes of data taken by the first document's root element, or -1 when the
// root does not end cleanly.
qsizetype rootEnd(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 0) {
                // The offset counts characters; only UTF-8 maps back to bytes.
                const QString text = QString::fromUtf8(data);
                if (text.toUtf8() != data)
                    return -1;
                return QStringView(text).left(reader.characterOffset()).toUtf8().size();
            }
            break;
        case QXmlStreamReader::Invalid:
            return -1;
        default:
            break;
        }
    }
    return -1;
}

} // namespace

bool orvReadSingleDocument(QIODevice *device, QByteArray *document)
{
    if (device == nullptr || document == nullptr || !device->isReadable())
        return false;
    const QByteArray data = device->readAll();
    *document = data;
    const qsizetype end = rootEnd(data);
    if (end < 0)
        return true;
    qsizetype next = end;
    while (next < data.size() && QChar::isSpace(uchar(data.at(next))))
        ++next;
    if (next >= data.size() || !data.mid(next).startsWith("<?xml"))
        return true;
    *document = data.left(next);
    const QByteArray rest = data.mid(next);
    if (!device->isSequential()) {
        device->seek(device->pos() - rest.size());
    } else {
        for (qsizetype i = rest.size() - 1; i >= 0; --i)
            device->ungetChar(rest.at(i));
    }
    return true;
}
