// Feeds arbitrary octets to the design-document reader, as XML or Fast
// Infoset (whatever the first octets say), then lays the tree out and paints
// it once. Hostile documents must end in the reader's error lines or in a
// tree that paints, never in a crash or an unbounded allocation.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdint>

#include <styleobjectpainter.h>
#include <styleobjectreader.h>
#include <styleobjecttree.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    dc::StyleObjectTree tree;
    dc::StyleObjectReader reader(&tree);
    if (!reader.read(&buffer, QStringLiteral("fuzz"))) {
        if (reader.errorString().isEmpty())
            abort();
        return 0;
    }
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRegion clip(0, 0, 64, 64);
    dc::StyleObjectPainter(&tree).draw(&painter, tree.getObject(tree.root()), &clip);
    return 0;
}
