// Shared set-up of the grid fuzz targets: an application, a small model
// bound to a controller, and reading a document from bytes.
#ifndef GRIDFUZZSUPPORT_H
#define GRIDFUZZSUPPORT_H

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <fastinfosetstreamreader.h>
#include <fastinfosetdocuments.h>
#include <gridmodelcontroller.h>
#include <sequentialdevice.h>
#include <gridmodeldatabinding.h>
#include <xmlstreamreader.h>
#include <xmlstreamwriter.h>

class FuzzController : public GridModelController
{
public:
    FuzzController()
        : GridModelController(nullptr)
    {
    }
    using GridModelController::loadFromXML;
    using GridModelController::modelGroup;
    using GridModelController::modelGroupCount;
    using GridModelController::saveToXML;
};

inline void fuzzInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QGuiApplication(*argc, *argv);
}

// Three columns of numbers, texts and dates, with headers and an identifier.
inline QStandardItemModel *fuzzModel()
{
    auto *model = new QStandardItemModel(12, 3);
    for (int r = 0; r < 12; ++r) {
        model->setData(model->index(r, 0), r % 4);
        model->setData(model->index(r, 1), QStringLiteral("text %1").arg(r % 3));
        model->setData(model->index(r, 2), QDate(2024, 1, 1 + r));
    }
    for (int c = 0; c < 3; ++c) {
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("id%1").arg(c), Qt::UserRole + 101);
    }
    return model;
}

// A reader of the input's document, positioned by toFirstElement() on its
// first start element. How the document arrives depends on its first octet:
// 1 hands the rest over in pieces, 2 converts the rest to Fast Infoset
// first; Fast Infoset octets are read as they are; anything else is XML
// read from a buffer.
struct FuzzReader
{
    explicit FuzzReader(const uint8_t *data, size_t size)
        : mode(size > 0 && data[0] >= 1 && data[0] <= 2 ? data[0] : 0)
        , bytes(documentBytes(data, size, mode))
        , buffer(&bytes)
        , pieces(bytes, 1 + qint64(size % 61))
        , owned(makeReader(mode == 1 ? static_cast<QIODevice *>(&pieces) : opened(buffer), isFastInfoset()))
        , reader(*owned)
    {
    }
    bool toFirstElement()
    {
        reader.readNext();
        return reader.readNextStartElement();
    }
    bool isFastInfoset() const { return bytes.startsWith("\xE0\x00\x00\x01"); }
    QIODevice *device() { return mode == 1 ? static_cast<QIODevice *>(&pieces) : &buffer; }

    const int mode;
    QByteArray bytes;
    QBuffer buffer;
    SequentialDevice pieces;

private:
    static QByteArray documentBytes(const uint8_t *data, size_t size, int mode)
    {
        const QByteArray raw = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).mid(mode ? 1 : 0);
        return mode == 2 ? FastInfosetDocuments::fromXml(raw) : raw;
    }
    static QIODevice *opened(QBuffer &device)
    {
        device.open(QIODevice::ReadOnly);
        return &device;
    }
    static std::unique_ptr<IXmlStreamReader> makeReader(QIODevice *device, bool fastInfoset)
    {
        if (fastInfoset)
            return std::make_unique<FastInfosetStreamReader>(device);
        return std::make_unique<XmlStreamReader>(device);
    }
    std::unique_ptr<IXmlStreamReader> owned;

public:
    IXmlStreamReader &reader;
};

// A section written by one of the writers, for comparing states.
template <typename Write>
QByteArray fuzzWrite(Write write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeNamespace(QStringLiteral("urn:orvane"), QStringLiteral("Orvane"));
    write(&writer);
    writer.writeEndDocument();
    return bytes;
}

#endif // GRIDFUZZSUPPORT_H
