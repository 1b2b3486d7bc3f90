// Feeds arbitrary bytes to the panel layout document reader of a manager
// holding a small layout in a shown host, as XML or Fast Infoset, from a
// buffer or in pieces (see dockfuzzsupport.h): a refused document must leave
// the layout, saved again, byte for byte as it was; an accepted one must give
// a tree that passes the tests' consistency check once laid out and painted,
// and what it saves must load again and save the same.
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <dockdocumentpanel.h>
#include <dockpanelmanager.h>
#include <dockpaneloptions.h>
#include <dockwidgetpanel.h>
#include <dockwindowbase.h>

#include "dockfuzzsupport.h"
#include "docktesthelpers.h"

namespace {

QWidget *host = nullptr;
DockPanelManager *manager = nullptr;
QByteArray original;

QByteArray save()
{
    return dockFuzzSave(manager);
}

// Events as the event loop would run them: the layout, the windows shown
// later and the activation signals.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void rebuild()
{
    delete host;
    host = new QWidget;
    host->resize(640, 480);
    manager = new DockPanelManager(host);
    manager->options().setAutoHideAnimationEnabled(false);
    DockWidgetPanel *a = manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *c = manager->addDockPanel(QStringLiteral("C"), Orvane::BottomDockPanelArea);
    manager->addDocumentPanel(QStringLiteral("D"));
    manager->closeDockPanel(c);
    // Panels that a document may ask for are supplied from the same few.
    QObject::connect(manager, &DockPanelManager::panelRequested, manager, [](DockPanelRequestedArgs *args) {
        if (args->id().size() >= 8)
            return;
        if (args->isDocument()) {
            auto *document = new DockDocumentPanel(manager);
            document->setCaption(args->id());
            args->setPanel(document);
        } else {
            args->setPanel(new DockWidgetPanel(args->id(), manager));
        }
    });
    host->show();
    settle();
}

// Shown and painted, every window of the layout; the tree then holds.
void checkShown()
{
    settle();
    host->grab();
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (top != host && top->isVisible() && qobject_cast<DockWindowBase *>(top) != nullptr)
            top->grab();
    }
    settle();
    const QString error = DockTest::check(*manager);
    if (!error.isEmpty()) {
        fprintf(stderr, "accepted layout is inconsistent: %s\n%s\n", qPrintable(error),
                qPrintable(DockTest::dump(*manager)));
        std::abort();
    }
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
    const DockFuzzInput input(data, size);
    if (input.empty())
        return 0;
    if (!input.loadInto(manager)) {
        if (save() != original)
            std::abort(); // a refused document changed the layout
        return 0;
    }
    checkShown();
    dockFuzzSavesToItself(manager, checkShown);
    rebuild();
    return 0;
}
