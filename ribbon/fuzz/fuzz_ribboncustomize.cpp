// Feeds arbitrary octets to the ribbon's customization-document reader. A
// refused document must leave the ribbon, its quick access bar and the
// customization's working state exactly as they were, so the document saved
// after it equals the one saved before; an accepted one must leave the quick
// access bar showing exactly the actions its customization records as shown,
// and what it leaves must be saved and loaded again to the same document;
// it is undone by loading the saved document again, which must give the
// same ribbon back. The first octet picks how the document arrives: from a
// buffer, from a device that hands it over in small pieces, or as Fast
// Infoset (the XML converted by the writer, or the octets as they are).
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <cstdint>
#include <cstdlib>

#include <fastinfosetstreamreader.h>
#include <fastinfosetdocuments.h>
#include <ribbonbar.h>
#include <sequentialdevice.h>
#include <ribboncustomizemanager.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>

namespace {

struct Ribbon
{
    QMainWindow window;
    RibbonBar *bar = new RibbonBar(&window);
    QByteArray baseline;

    Ribbon()
    {
        window.setMenuWidget(bar);
        QList<QAction *> actions;
        for (const char *name : { "Home", "Insert", "View" }) {
            RibbonPage *page = bar->addPage(QString::fromLatin1(name));
            page->setObjectName(QStringLiteral("page%1").arg(QLatin1String(name)));
            for (int g = 0; g < 2; ++g) {
                RibbonGroup *group = page->addGroup(QStringLiteral("%1 Group %2").arg(QLatin1String(name)).arg(g));
                group->setObjectName(QStringLiteral("group%1%2").arg(QLatin1String(name)).arg(g));
                for (int a = 0; a < 2; ++a) {
                    auto *action = new QAction(QStringLiteral("%1 %2.%3").arg(QLatin1String(name)).arg(g).arg(a), &window);
                    action->setObjectName(QStringLiteral("action%1%2%3").arg(QLatin1String(name)).arg(g).arg(a));
                    group->addAction(action);
                    actions.append(action);
                }
            }
        }
        for (int i = 0; i < 4; ++i) {
            auto *action = new QAction(QStringLiteral("Quick %1").arg(i), &window);
            action->setObjectName(QStringLiteral("quick%1").arg(i));
            bar->quickAccessBar()->addAction(action);
            if (i == 1)
                bar->quickAccessBar()->addSeparator();
        }
        RibbonCustomizeManager *manager = bar->customizeManager();
        for (QAction *action : std::as_const(actions))
            manager->addToCategory(QStringLiteral("All"), action);
        manager->setDefaultState();
        RibbonPage *custom = manager->createPage(QStringLiteral("Custom"), 1);
        RibbonGroup *group = manager->createGroup(custom, QStringLiteral("Tools"), -1);
        manager->appendActions(group, manager->actionsAll().mid(0, 3));
        manager->apply();
        baseline = save();
    }

    QByteArray save()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bar->customizeManager()->saveStateToDevice(&buffer, false);
        return bytes;
    }

    bool load(const QByteArray &bytes)
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return bar->customizeManager()->loadStateFromDevice(&buffer);
    }

    bool loadInPieces(const QByteArray &bytes, int piece)
    {
        SequentialDevice device(bytes, piece);
        return bar->customizeManager()->loadStateFromDevice(&device);
    }

    bool loadFastInfoset(const QByteArray &octets)
    {
        QByteArray copy = octets;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        return bar->customizeManager()->loadStateFromXML(&reader);
    }

    // The ids of the actions the bar shows, against those its customization
    // records as shown (the saved document writes the customization's list
    // and flags, not the bar's actions); every action here has its object
    // name for its id.
    bool quickAccessBarMatchesCustomization()
    {
        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        QStringList onBar;
        for (QAction *action : quick->actions()) {
            if (action != quick->actionCustomizeButton() && !action->isSeparator())
                onBar.append(action->objectName());
        }
        QStringList recorded;
        QXmlStreamReader xml(save());
        bool inQuickAccessBar = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("QuickAccessBar"))
                inQuickAccessBar = true;
            else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("QuickAccessBar"))
                inQuickAccessBar = false;
            else if (token == QXmlStreamReader::StartElement && inQuickAccessBar && xml.name() == QLatin1String("RibbonAction")
                     && xml.attributes().value(QLatin1String("visible")) == QLatin1String("true"))
                recorded.append(xml.attributes().value(QLatin1String("nameId")).toString());
        }
        onBar.sort();
        recorded.sort();
        return !xml.hasError() && onBar == recorded;
    }
};

Ribbon *ribbon = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QApplication(*argc, *argv);
    ribbon = new Ribbon;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Widgets deleted later would pile up without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A leading 1 hands the rest over in pieces, 2 converts it to Fast
    // Infoset first; Fast Infoset octets are read as they are; anything else
    // is a document read from a buffer.
    const int mode = size > 0 && data[0] >= 1 && data[0] <= 2 ? data[0] : 0;
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).mid(mode ? 1 : 0);
    bool loaded = false;
    if (mode == 1) {
        loaded = ribbon->loadInPieces(bytes, 1 + int(size % 61));
    } else if (mode == 2) {
        const QByteArray octets = FastInfosetDocuments::fromXml(bytes);
        if (octets.isEmpty())
            return 0;
        loaded = ribbon->loadFastInfoset(octets);
    } else if (bytes.startsWith("\xE0\x00\x00\x01")) {
        loaded = ribbon->loadFastInfoset(bytes);
    } else {
        loaded = ribbon->load(bytes);
    }
    if (!loaded) {
        if (ribbon->save() != ribbon->baseline)
            abort();
        return 0;
    }
    if (!ribbon->quickAccessBarMatchesCustomization())
        abort();
    // What was accepted is saved and read back to the same document.
    const QByteArray saved = ribbon->save();
    if (!ribbon->load(saved) || ribbon->save() != saved)
        abort();
    if (!ribbon->load(ribbon->baseline) || ribbon->save() != ribbon->baseline)
        abort();
    return 0;
}
