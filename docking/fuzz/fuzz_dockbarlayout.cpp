// Feeds arbitrary documents to the toolbar layout reader, as XML or Fast
// Infoset, from a buffer or in pieces (see dockfuzzsupport.h). A refused
// document must leave the bars exactly as they were; an accepted one must lay
// out, and what it saves must load again and save the same.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

#include <cstdint>
#include <cstdlib>

#include <dockbarmanager.h>
#include <docktoolbar.h>

#include "dockfuzzsupport.h"

namespace {

QWidget *host = nullptr;
DockBarManager *manager = nullptr;

QByteArray save()
{
    return dockFuzzSave(manager);
}

void layOut()
{
    host->layout()->invalidate();
    host->layout()->activate();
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
    const DockFuzzInput input(data, size);
    if (input.empty())
        return 0;
    // Windows of floating bars deleted later would pile up without an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QByteArray before = save();
    if (!input.loadInto(manager)) {
        if (save() != before)
            std::abort(); // a refused document changed the bars
        return 0;
    }
    layOut();
    dockFuzzSavesToItself(manager, layOut);
    return 0;
}
