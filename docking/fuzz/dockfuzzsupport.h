// How a fuzz input reaches the docking layout readers. The first octet
// picks the road: 1 hands the rest over in small pieces through a device
// that cannot seek, as a pipe does; 2 converts the rest to Fast Infoset with
// our writer first; Fast Infoset octets are read as they are; anything else
// is an XML document read from a buffer.
#ifndef DOCKFUZZSUPPORT_H
#define DOCKFUZZSUPPORT_H

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fastinfosetdocuments.h>
#include <fastinfosetstreamreader.h>
#include <sequentialdevice.h>

struct DockFuzzInput
{
    DockFuzzInput(const uint8_t *data, size_t size)
        : mode(size > 0 && data[0] >= 1 && data[0] <= 2 ? data[0] : 0)
        , piece(1 + qint64(size % 61))
    {
        const QByteArray raw = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).mid(mode ? 1 : 0);
        bytes = mode == 2 ? FastInfosetDocuments::fromXml(raw) : raw;
    }

    // Nothing to read: the XML to convert was not well-formed or declared a
    // DTD, which the encoding does not carry.
    bool empty() const { return mode == 2 && bytes.isEmpty(); }
    bool isFastInfoset() const { return bytes.startsWith("\xE0\x00\x00\x01"); }

    // Loads the document into manager the way the input asks for.
    template <typename Manager>
    bool loadInto(Manager *manager) const
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        if (isFastInfoset()) {
            FastInfosetStreamReader reader(&buffer);
            return manager->loadStateFromXML(&reader);
        }
        if (mode == 1) {
            SequentialDevice pipe(bytes, piece);
            return manager->loadStateFromDevice(&pipe);
        }
        return manager->loadStateFromDevice(&buffer);
    }

    const int mode;
    const qint64 piece;
    QByteArray bytes;
};

template <typename Manager>
QByteArray dockFuzzSave(Manager *manager)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    manager->saveStateToDevice(&buffer, false);
    return data;
}

// What an accepted document leaves must load again and save the same;
// layOut runs after each load, as the application's event loop would.
template <typename Manager, typename LayOut>
void dockFuzzSavesToItself(Manager *manager, LayOut layOut)
{
    const QByteArray written = dockFuzzSave(manager);
    QBuffer again;
    again.setData(written);
    again.open(QIODevice::ReadOnly);
    if (!manager->loadStateFromDevice(&again))
        std::abort();
    layOut();
    const QByteArray rewritten = dockFuzzSave(manager);
    if (rewritten != written) {
        fprintf(stderr, "saved again differently:\n%s\n%s\n", written.constData(), rewritten.constData());
        std::abort();
    }
}

#endif // DOCKFUZZSUPPORT_H
