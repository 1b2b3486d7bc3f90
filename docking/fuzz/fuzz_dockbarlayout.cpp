// Feeds arbitrary documents to the toolbar layout reader. A refused document
// must leave the bars exactly as they were; an accepted one must lay out and
// save without fault.
#include <QtCore/QBuffer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

#include <cstdint>
#include <cstdlib>

#include <dockbarmanager.h>
#include <docktoolbar.h>

namespace {

QWidget *host = nullptr;
DockBarManager *manager = nullptr;

QByteArray save()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    manager->saveStateToDevice(&buffer, false);
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QApplication(*argc, *argv);
    host = new QWidget;
    host->resize(640, 480);
    manager = new DockBarManager(host);
    const char *ids[] = {"a", "b", "c"};
    const Orvane::DockBarArea areas[] = {Orvane::TopDockBarArea, Orvane::LeftDockBarArea,
                                         Orvane::FloatingDockBarArea};
    for (int i = 0; i < 3; ++i) {
        DockToolBar *bar = manager->addToolBar(QString::fromLatin1(ids[i]), areas[i]);
        bar->setId(QString::fromLatin1(ids[i]));
        bar->addAction(QStringLiteral("One"));
        bar->addSeparator();
        bar->addAction(QStringLiteral("Two"));
    }
    host->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray before = save();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!manager->loadStateFromDevice(&buffer)) {
        if (save() != before)
            std::abort(); // a refused document changed the bars
        return 0;
    }
    host->layout()->invalidate();
    host->layout()->activate();
    save();
    return 0;
}
