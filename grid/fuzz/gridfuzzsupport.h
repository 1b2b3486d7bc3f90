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

#include <gridmodelcontroller.h>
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

// A reader positioned on the first start element of the bytes.
struct FuzzReader
{
    explicit FuzzReader(const uint8_t *data, size_t size)
        : bytes(reinterpret_cast<const char *>(data), qsizetype(size))
        , buffer(&bytes)
        , reader(&buffer)
    {
        buffer.open(QIODevice::ReadOnly);
    }
    bool toFirstElement()
    {
        reader.readNext();
        return reader.readNextStartElement();
    }
    QByteArray bytes;
    QBuffer buffer;
    XmlStreamReader reader;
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
