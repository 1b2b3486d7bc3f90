// Feeds arbitrary bytes to the panel layout document reader of a manager
// holding a small layout: a refused document must leave the layout, saved
// again, byte for byte as it was; an accepted one must save and load again.
#include <QtCore/QBuffer>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstdlib>

#include <dockdocumentpanel.h>
#include <dockpanelmanager.h>
#include <dockpaneloptions.h>
#include <dockwidgetpanel.h>

namespace {

QWidget *host = nullptr;
DockPanelManager *manager = nullptr;
QByteArray original;

QByteArray save()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    manager->saveStateToDevice(&buffer, false);
    return data;
}

void rebuild()
{
    delete host;
    host = new QWidget;
    manager = new DockPanelManager(host);
    DockWidgetPanel *a = manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *c = manager->addDockPanel(QStringLiteral("C"), Orvane::BottomDockPanelArea);
    manager->addDocumentPanel(QStringLiteral("D"));
    manager->closeDockPanel(c);
    // Panels that a document may ask for are supplied from the same few.
    QObject::connect(manager, &DockPanelManager::panelRequested, manager, [](DockPanelRequestedArgs *args) {
        if (args->id().size() < 8)
            args->setPanel(new DockWidgetPanel(args->id(), manager));
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QApplication(*argc, *argv);
    rebuild();
    original = save();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!manager->loadStateFromDevice(&buffer)) {
        if (save() != original)
            std::abort(); // a refused document changed the layout
        return 0;
    }
    // An accepted layout writes a document that loads again.
    const QByteArray written = save();
    QBuffer again;
    again.setData(written);
    again.open(QIODevice::ReadOnly);
    if (!manager->loadStateFromDevice(&again))
        std::abort();
    rebuild();
    return 0;
}
