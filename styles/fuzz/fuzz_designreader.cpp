// Feeds arbitrary octets to the design-document reader, as XML or Fast
// Infoset (whatever the first octets say), then paints the tree, resizes its
// components and renders each through the renderer with regions, as an
// application style does. Hostile documents must end in the reader's error
// lines or in a tree that paints, never in a crash, an unbounded allocation
// or minutes of work.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <stylecomponent.h>
#include <styleobjectpainter.h>
#include <styleobjectreader.h>
#include <styleobjectrenderer.h>
#include <styleobjecttree.h>

namespace {

// Components taken through the renderer per input; more add time, not paths.
constexpr int MaximumRenderedComponents = 8;
// An input that takes longer than this is a finding of its own: budgets must
// keep every document cheap.
constexpr qint64 MaximumMilliseconds = 10000;

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Sizes and regions are taken from the input's last octets, so that the
// fuzzer steers them too.
quint8 octet(const QByteArray &bytes, int fromEnd)
{
    return bytes.size() > fromEnd ? quint8(bytes.at(bytes.size() - 1 - fromEnd)) : quint8(fromEnd * 37);
}

void renderComponent(dc::StyleObject *component, const QByteArray &bytes, int n)
{
    dc::StyleObjectRenderer renderer(component);
    const QSizeF sizes[] = {QSizeF(1 + octet(bytes, n), 1 + octet(bytes, n + 1)), QSizeF(0, 0),
                            renderer.canonicalSize(), QSizeF(4096, 3)};
    for (const QSizeF &size : sizes) {
        renderer.setSize(size);
        QImage image = canvas(48, 48);
        QPainter painter(&image);
        renderer.render(&painter, QRegion());
        renderer.render(&painter, QRegion(octet(bytes, n + 2) % 48, octet(bytes, n + 3) % 48, 7, 9)
                                          + QRegion(0, 0, 3, 48));
    }
    for (int i = 0; i < renderer.stateCount() && i < 4; ++i) {
        renderer.setActiveState(i);
        QImage image = canvas(16, 16);
        QPainter painter(&image);
        renderer.render(&painter, QRegion(0, 0, 16, 16));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QElapsedTimer timer;
    timer.start();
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
    {
        QImage image = canvas(64, 64);
        QPainter painter(&image);
        const QRegion clip(0, 0, 64, 64);
        dc::StyleObjectPainter(&tree).draw(&painter, tree.getObject(tree.root()), &clip);
    }

    // Components of the document, resized as a style sizes its controls.
    dc::StyleObject *components = tree.getObject(tree.components());
    const int count = qMin(dc::childCount(components), MaximumRenderedComponents);
    for (int i = 0; i < count; ++i) {
        auto *component = dc::style_cast<dc::StyleComponent>(dc::childAt(components, i));
        if (!component)
            continue;
        component->setGeometry(QRectF(0, 0, 1 + octet(bytes, i), 1 + octet(bytes, i + 4)), 0);
        renderComponent(component, bytes, i);
    }

    if (timer.elapsed() > MaximumMilliseconds) {
        std::fprintf(stderr, "fuzz_designreader: an input took %lld ms\n", static_cast<long long>(timer.elapsed()));
        abort();
    }
    return 0;
}
