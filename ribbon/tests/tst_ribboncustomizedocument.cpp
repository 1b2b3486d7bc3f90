/*
 * Checks that a saved ribbon arrangement survives a save and a load, and that a document which
 * cannot be accepted changes nothing. The tests build a ribbon, arrange it through its customize
 * manager, save it as XML bytes, then load those bytes or hand-written ones and compare a text
 * form of the arrangement, often the saved bytes too. Manager edits stay pending until apply(), so
 * a test applies before it saves. Small builders supply documents and oversized parts, while two
 * extra ribbons cover translated titles and pages shown by context. Warnings fail a test unless it
 * announces them first, so the expected messages are part of what is checked.
 */
#include <QtTest/QtTest>

#include "customizefixture.h"

#include <sequentialdevice.h>

#include "ixmlstreamreader.h"
#include "ribboncustomizeengine_p.h"
#include "xmlstreamreader.h"

#include <QtCore/QPointer>

namespace {

// Moves the ribbon away from what was saved, in every part a document holds.
void disturb(CustomizeFixture &f)
{
    // The calls up to apply() edit the manager's working state, and pages() reads that state, so
    // the indexes below refer to the order left by the move. The last call goes straight to the
    // bar and therefore follows apply().
    RibbonCustomizeManager *manager = f.manager();
    manager->movePage(0, 2);
    manager->setPageVisible(manager->pages().at(1), true);
    manager->setPageTitle(manager->pages().at(0), QStringLiteral("Moved"));
    RibbonPage *page = manager->createPage(QStringLiteral("Other"), 0);
    manager->createGroup(page, QStringLiteral("Other group"), 0);
    manager->removeActionAt(f.bar->quickAccessBar(), 0);
    manager->apply();
    // Shows the command that roundTrip() hides before its save, so a load has to bring back the
    // hidden flag as well as the list.
    f.bar->quickAccessBar()->setActionVisible(f.quickActions.at(3), true);
}

// Puts the two parts under a root the loader accepts, in the order given. The loader wants the
// quick access part first, and a refusal row swaps the arguments to prove it. Either part may be
// empty.
QByteArray storage(const QByteArray &quick, const QByteArray &ribbon)
{
    return "<?xml version=\"1.0\"?><RibbonStorage type=\"storage\" version=\"3.0\">" + quick + ribbon + "</RibbonStorage>";
}

// Reverses two commands around a separator, which is the entry with an empty nameId, and leaves
// out quick1 and quick3. Once loaded the bar reads "Quick 2 | Quick 0", so it is easy to tell
// whether this part took effect.
const QByteArray quickPart =
    "<QuickAccessBar><QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">"
    "<RibbonAction nameId=\"quick2\" visible=\"true\"/><RibbonAction nameId=\"\"/>"
    "<RibbonAction nameId=\"quick0\" visible=\"true\"/></QuickAccessBarItem></QuickAccessBar>";

// A ribbon part of n custom pages, each with the given groups of the given commands.
QByteArray customPages(int pages, int groups = 0, int actions = 0)
{
    // Page ids run p0, p1 and so on, and group ids carry both numbers, as in g2_0, so no id
    // repeats. The command is the same one throughout, which means a limit on commands has to
    // count entries and not distinct commands.
    QByteArray ribbon = "<RibbonBar>";
    for (int p = 0; p < pages; ++p) {
        ribbon += "<RibbonPage nameId=\"p" + QByteArray::number(p) + "\" title=\"P\" visible=\"true\" type=\"CustomPage\">";
        for (int g = 0; g < groups; ++g) {
            ribbon += "<RibbonGroup nameId=\"g" + QByteArray::number(p) + "_" + QByteArray::number(g)
                      + "\" title=\"G\" type=\"CustomGroup\">";
            for (int a = 0; a < actions; ++a)
                ribbon += "<RibbonAction nameId=\"actionHome00\"/>";
            ribbon += "</RibbonGroup>";
        }
        ribbon += "</RibbonPage>";
    }
    return ribbon + "</RibbonBar>";
}

// Builds a quick access part of the given number of items. Their titles differ by number, so a
// refusal comes from the count and not from two items naming the same bar.
QByteArray quickEntries(int items, int actions)
{
    QByteArray quick = "<QuickAccessBar>";
    for (int i = 0; i < items; ++i) {
        quick += "<QuickAccessBarItem title=\"Elsewhere" + QByteArray::number(i) + "\">";
        for (int a = 0; a < actions; ++a)
            quick += "<RibbonAction nameId=\"quick0\"/>";
        quick += "</QuickAccessBarItem>";
    }
    return quick + "</QuickAccessBar>";
}


// An office editor's ribbon: four pages of two groups of two commands and a
// quick access bar of four commands, with titles from one language. Every
// object carries a language-neutral key, and an object name only when asked.
struct OfficeRibbon
{
    // The values index the title lists in title(), so the order here must match the order of the
    // translations there.
    enum Language { English, German, Chinese };

    // Declared before bar because members are initialized in this order and the bar is constructed
    // with the window as its parent. The window then also deletes the bar.
    QMainWindow window;
    RibbonBar *bar;
    // Finds pages, groups and commands by key whatever the language of their titles. It does not
    // own them.
    QHash<QString, QObject *> objects;

    // Looks up the text for a key in one language. An unknown key gives an empty text, and the key
    // itself must not be empty because its last character is read.
    static QString title(Language language, const QString &key)
    {
        static const QHash<QString, QStringList> titles = {
            { QStringLiteral("home"), { QStringLiteral("Home"), QStringLiteral("Start"), QStringLiteral("开始") } },
            { QStringLiteral("design"), { QStringLiteral("Design"), QStringLiteral("Entwurf"), QStringLiteral("设计") } },
            { QStringLiteral("insert"), { QStringLiteral("Insert"), QStringLiteral("Einfügen"), QStringLiteral("插入") } },
            { QStringLiteral("review"), { QStringLiteral("Review"), QStringLiteral("Überprüfen"), QStringLiteral("审阅") } },
            { QStringLiteral("view"), { QStringLiteral("View"), QStringLiteral("Ansicht"), QStringLiteral("视图") } },
            { QStringLiteral("clipboard"), { QStringLiteral("Clipboard"), QStringLiteral("Zwischenablage"), QStringLiteral("剪贴板") } },
            { QStringLiteral("font"), { QStringLiteral("Font"), QStringLiteral("Schriftart"), QStringLiteral("字体") } },
            { QStringLiteral("themes"), { QStringLiteral("Themes"), QStringLiteral("Designs"), QStringLiteral("主题") } },
            { QStringLiteral("tables"), { QStringLiteral("Tables"), QStringLiteral("Tabellen"), QStringLiteral("表格") } },
            { QStringLiteral("pictures"), { QStringLiteral("Pictures"), QStringLiteral("Bilder"), QStringLiteral("插图") } },
            { QStringLiteral("proofing"), { QStringLiteral("Proofing"), QStringLiteral("Dokumentprüfung"), QStringLiteral("校对") } },
            { QStringLiteral("comments"), { QStringLiteral("Comments"), QStringLiteral("Kommentare"), QStringLiteral("批注") } },
            { QStringLiteral("views"), { QStringLiteral("Views"), QStringLiteral("Ansichten"), QStringLiteral("视图模式") } },
            { QStringLiteral("zoom"), { QStringLiteral("Zoom"), QStringLiteral("Zoomen"), QStringLiteral("缩放") } },
            { QStringLiteral("save"), { QStringLiteral("Save"), QStringLiteral("Speichern"), QStringLiteral("保存") } },
            { QStringLiteral("undo"), { QStringLiteral("Undo"), QStringLiteral("Rückgängig"), QStringLiteral("撤消") } },
            { QStringLiteral("redo"), { QStringLiteral("Redo"), QStringLiteral("Wiederholen"), QStringLiteral("恢复") } },
            { QStringLiteral("print"), { QStringLiteral("Print"), QStringLiteral("Drucken"), QStringLiteral("打印") } },
        };
        // A command's title is its group's with its number.
        const int number = key.back().isDigit() ? key.back().digitValue() : 0;
        // One trailing digit is cut off before the lookup: "clipboard1" becomes "clipboard" with
        // number 1, which in English gives "Clipboard 1". A zero or a second digit would not work,
        // so commands are numbered 1 and 2.
        const QString base = number != 0 ? key.chopped(1) : key;
        const QString text = titles.value(base).value(language);
        return number != 0 ? QStringLiteral("%1 %2").arg(text).arg(number) : text;
    }

    // A next version adds a page of its own after the first one.
    OfficeRibbon(Language language, bool objectNames, bool nextVersion = false)
        : bar(new RibbonBar(&window))
    {
        // The menu widget slot of the main window holds the ribbon.
        window.setMenuWidget(bar);
        window.setCentralWidget(new QWidget(&window));
        QList<QPair<QString, QStringList>> pages = {
            { QStringLiteral("home"), { QStringLiteral("clipboard"), QStringLiteral("font") } },
            { QStringLiteral("insert"), { QStringLiteral("tables"), QStringLiteral("pictures") } },
            { QStringLiteral("review"), { QStringLiteral("proofing"), QStringLiteral("comments") } },
            { QStringLiteral("view"), { QStringLiteral("views"), QStringLiteral("zoom") } },
        };
        // The extra page goes to index 1 and has a single group, so every later page shifts by one
        // place. A load that went by position instead of by id or title would mix the pages up.
        if (nextVersion)
            pages.insert(1, { QStringLiteral("design"), { QStringLiteral("themes") } });
        // Gives an object its key and, when asked, an object name equal to the key. Without the
        // object name the customization has only the title to go by, which is the case the title
        // tests need.
        const auto mark = [&](QObject *object, const QString &key) {
            object->setProperty("key", key);
            if (objectNames)
                object->setObjectName(key);
            objects.insert(key, object);
        };
        for (const auto &pageKeys : std::as_const(pages)) {
            RibbonPage *page = bar->addPage(title(language, pageKeys.first));
            mark(page, pageKeys.first);
            for (const QString &groupKey : pageKeys.second) {
                RibbonGroup *group = page->addGroup(title(language, groupKey));
                mark(group, groupKey);
                for (int n = 1; n <= 2; ++n) {
                    // The window is the parent of the command, not the group, so the command
                    // outlives any group it is shown in and can also be put into a custom group.
                    auto *action = new QAction(title(language, groupKey + QString::number(n)), &window);
                    mark(action, groupKey + QString::number(n));
                    group->addAction(action);
                }
                // Offers the group in the manager under its page's title, which is a translated
                // text here.
                bar->customizeManager()->addToCategory(page->title(), group);
            }
        }
        for (const char *key : { "save", "undo", "redo", "print" }) {
            auto *action = new QAction(title(language, QLatin1String(key)), &window);
            mark(action, QLatin1String(key));
            bar->quickAccessBar()->addAction(action);
        }
        // Comes last so that the default state covers the pages, groups and commands built above
        // with the object names they were given.
        bar->customizeManager()->setDefaultState();
    }

    // Gives null for an unknown key as well as for a key whose object is of another type, since
    // qobject_cast passes null through.
    template<typename T>
    T *find(const char *key) const { return qobject_cast<T *>(objects.value(QLatin1String(key))); }

    // The user hides View, renames a group, adds a page of two commands and
    // takes Redo out of the quick access bar.
    void customize()
    {
        // The calls below change the working state, and the ribbon itself follows at apply().
        RibbonCustomizeManager *manager = bar->customizeManager();
        manager->setPageVisible(find<RibbonPage>("view"), false);
        manager->setGroupTitle(find<RibbonGroup>("font"), QStringLiteral("My font"));
        // Index 1 places the page right after Home, while -1 for the group below appends it.
        RibbonPage *mine = manager->createPage(QStringLiteral("Mine"), 1);
        manager->appendActions(manager->createGroup(mine, QStringLiteral("Mine group"), -1),
                               { find<QAction>("clipboard1"), find<QAction>("zoom2") });
        // The bar holds save, undo, redo and print in that order, so index 2 is Redo.
        manager->removeActionAt(bar->quickAccessBar(), 2);
        manager->apply();
    }

    // The arrangement by keys, so that it reads the same in every language;
    // custom pages and groups and renamed groups by their titles.
    QString arrangement() const
    {
        // One line per page and a last one for the quick access bar. An application page is
        // written by its key, a page without a key by its quoted title.
        QStringList lines;
        for (RibbonPage *page : bar->pages()) {
            QStringList groups;
            for (RibbonGroup *group : page->groups()) {
                QString text = group->property("key").toString();
                // A custom group has no key, so its quoted title is the whole text. The renamed
                // group keeps its key in front and reads font'My font', which shows both that it
                // is the same group and that the new title holds.
                if (text.isEmpty() || group->title() == QStringLiteral("My font"))
                    text += QLatin1Char('\'') + group->title() + QLatin1Char('\'');
                QStringList commands;
                // Commands are listed for groups whose text begins with a quote, which are the
                // custom ones. The renamed font group begins with its key and gets no list.
                if (text.startsWith(QLatin1Char('\''))) {
                    for (QAction *action : group->actions())
                        commands.append(action->property("key").toString());
                    text += QLatin1Char('[') + commands.join(QLatin1Char(',')) + QLatin1Char(']');
                }
                groups.append(text);
            }
            const QString key = page->property("key").toString();
            lines.append(QStringLiteral("%1%2: %3")
                             .arg(key.isEmpty() ? QLatin1Char('\'') + page->title() + QLatin1Char('\'') : key,
                                  page->isVisible() ? QString() : QStringLiteral(" (hidden)"), groups.join(QLatin1Char(' '))));
        }
        QStringList quick;
        for (QAction *action : bar->quickAccessBar()->actions()) {
            // The bar's own customize button is among its actions but is not part of the
            // arrangement.
            if (action != bar->quickAccessBar()->actionCustomizeButton())
                quick.append(action->property("key").toString());
        }
        lines.append(QStringLiteral("quick: ") + quick.join(QLatin1Char(' ')));
        return lines.join(QLatin1Char('\n'));
    }

    // Every object the save finds by its title says so once.
    void expectTitleWarnings() const
    {
        // QtTest uses up one registration for one message and fails the test when a registration
        // stays unmatched. Together with the failure on other warnings set in init(), this makes
        // the number of messages exact.
        const auto expect = [](const char *where, const char *kind, const QString &title) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("%1: 'objectName' not set for %2 '%3': its customization is "
                                                                         "found by its title and is lost when the title changes")
                                                              .arg(QLatin1String(where), QLatin1String(kind), title)));
        };
        for (QAction *action : bar->quickAccessBar()->actions()) {
            // A command the user took off the bar no longer shows, and no message is expected for
            // it. After customize() that leaves save, undo and print.
            if (action != bar->quickAccessBar()->actionCustomizeButton() && bar->quickAccessBar()->isActionVisible(action))
                expect("ToolBarCustomizeEngine::saveStateQuickAccessBar()", "QAction", action->text());
        }
        for (RibbonPage *page : bar->pages()) {
            // Pages without a key are the user's own. They and their groups are not expected to
            // warn, so they are left for the loop below.
            if (!page->property("key").isValid())
                continue;
            // The title is read from the live page, and for groups likewise, so a renamed group is
            // expected under its new title. That is why this runs after customize() and before the
            // save.
            expect("RibbonBarCustomizeEngine::saveState()", "RibbonPage", page->title());
            for (RibbonGroup *group : page->groups())
                expect("RibbonBarCustomizeEngine::saveStateGroup()", "RibbonGroup", group->title());
        }
        // In a custom group the document lists the commands, so these are looked up and can warn.
        // Groups of the application are written without their commands and need no message for
        // them.
        for (RibbonPage *page : bar->pages()) {
            if (page->property("key").isValid())
                continue;
            for (RibbonGroup *group : page->groups()) {
                for (QAction *action : group->actions())
                    expect("RibbonBarCustomizeEngine::saveStateGroup()", "QAction", action->text());
            }
        }
    }

    // Collects the document in memory. The result of the save is not looked at here, so a failed
    // save would show up in the comparisons of the callers.
    QByteArray save()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bar->customizeManager()->saveStateToDevice(&buffer);
        return bytes;
    }

    // Takes the bytes by value because QBuffer needs an array it may modify, even though it is
    // opened for reading. The loader's verdict is passed on.
    bool load(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return bar->customizeManager()->loadStateFromDevice(&buffer);
    }
};

} // namespace

// QtTest runs the private slots as tests in this order, calling init() before each test and before
// each row of a test with data. A slot ending in _data fills the rows of the test with the same
// name.
class tst_RibbonCustomizeDocument : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip();
    void documentForm();
    void compactForm();
    void refused_data();
    void refused();
    void refusedKeepsWorkingState();
    void emptyRibbonRemovesPages();
    void unknownPagesSkipped();
    void customPageRecreated();
    void unknownToolBarWarns();
    void pagesWithoutIds();
    void documentFromAnotherReader();
    void sequentialDevices_data();
    void sequentialDevices();
    void otherLanguagesAndVersions_data();
    void otherLanguagesAndVersions();
    void titleWarningsOnce();
    void documentsWithCollapsedIds();
    void contextualPagesFollowTheirContext_data();
    void contextualPagesFollowTheirContext();
    void quickAccessBarPositionKept_data();
    void quickAccessBarPositionKept();
};

void tst_RibbonCustomizeDocument::init()
{
    // Set before every test because the setting lasts for one test function. The pattern matches
    // any warning except those beginning with the quoted words, which Qt's platform plugins emit
    // for window features they lack. A message announced with ignoreMessage() does not count as a
    // failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonCustomizeDocument::roundTrip()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonPage *custom = manager->createPage(QStringLiteral("Custom"), 1);
    RibbonGroup *first = manager->createGroup(custom, QStringLiteral("First"), -1);
    RibbonGroup *second = manager->createGroup(custom, QStringLiteral("Second"), -1);
    // Commands are numbered through pages, groups and places, four to a page. Index 6 is 4 + 2 +
    // 0, which is Insert 1.0, and index 11 below is 8 + 2 + 1, which is View 1.1.
    manager->appendActions(first, { f.actions.at(0), f.actions.at(6) });
    manager->appendActions(second, { f.actions.at(11) });
    manager->setPageVisible(f.page(QStringLiteral("Insert")), false);
    // With Custom inserted at 1 the order is Home, Custom, Insert, View, so index 3 is View and it
    // becomes the first page.
    manager->movePage(3, 0);
    manager->moveGroup(f.page(QStringLiteral("Home")), 1, 0);
    manager->apply();
    // Hides the command on the bar itself, without the manager, so the save has to read flags from
    // the bar and not from the working state alone.
    f.bar->quickAccessBar()->setActionVisible(f.quickActions.at(3), false);
    const QString arranged = f.arrangement();
    QCOMPARE(arranged,
             QStringLiteral("View: View Group 0[View 0.0,View 0.1] View Group 1[View 1.0,View 1.1]\n"
                            "Home: Home Group 1[Home 1.0,Home 1.1] Home Group 0[Home 0.0,Home 0.1]\n"
                            "Custom: First[Home 0.0,Insert 1.0] Second[View 1.1]\n"
                            "Insert (hidden): Insert Group 0[Insert 0.0,Insert 0.1] Insert Group 1[Insert 1.0,Insert 1.1]\n"
                            "quick: Quick 0 Quick 1 | Quick 2"));
    // Kept for two purposes: it is loaded after the ribbon has been disturbed, and the save after
    // that load has to give the same bytes.
    const QByteArray saved = f.save();

    disturb(f);
    // Guards the test itself: if disturb() changed nothing, the comparison after the load would
    // prove nothing.
    QVERIFY(f.arrangement() != arranged);
    QVERIFY(f.load(saved));
    QCOMPARE(f.arrangement(), arranged);
    QCOMPARE(f.save(), saved);
    // A loaded arrangement counts as the current state, not as an edit still waiting to be
    // applied.
    QVERIFY(!manager->isModified());
    // Loading leaves no working state behind: the next read is the ribbon.
    QCOMPARE(manager->pages(), f.bar->pages());
}

void tst_RibbonCustomizeDocument::documentForm()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonPage *custom = manager->createPage(QStringLiteral("Mine"), -1);
    RibbonGroup *group = manager->createGroup(custom, QStringLiteral("Tools"), -1);
    // This command has neither a text nor an object name, so there is nothing to make an id from.
    // It is left out of the saved group without a warning, as the text expected further down
    // shows.
    auto *noId = new QAction(QString(), &f.window);
    manager->appendActions(group, { f.actions.at(1), noId });
    manager->apply();
    // A hidden command stays in the list with visible="false", which keeps its place in the bar
    // for when it is shown again.
    f.bar->quickAccessBar()->setActionVisible(f.quickActions.at(0), false);
    const QByteArray saved = f.save();
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<RibbonStorage xmlns:Orvane=\"urn:orvane:ribbon-customization\" type=\"storage\" version=\"3.0\">\n"
        "    <QuickAccessBar position=\"top\">\n"
        "        <QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">\n"
        "            <RibbonAction nameId=\"quick0\" visible=\"false\"/>\n"
        "            <RibbonAction nameId=\"quick1\" visible=\"true\"/>\n"
        "            <RibbonAction nameId=\"\"/>\n"
        "            <RibbonAction nameId=\"quick2\" visible=\"true\"/>\n"
        "            <RibbonAction nameId=\"quick3\" visible=\"true\"/>\n"
        "        </QuickAccessBarItem>\n"
        "    </QuickAccessBar>\n"
        "    <RibbonBar>\n";
    // Compares the start of the document octet for octet: the indent of four spaces, the order of
    // attributes, and the separator written as an entry with an empty nameId and no visible flag.
    QVERIFY2(saved.startsWith(expected), saved.constData());
    // An application page has no type attribute and its groups are empty elements, because the
    // application supplies their commands. Pages and groups made by the user carry a type and list
    // their commands.
    QVERIFY(saved.contains("<RibbonPage nameId=\"pageInsert\" title=\"Insert\" visible=\"true\">\n"
                           "            <RibbonGroup nameId=\"groupInsert0\" title=\"Insert Group 0\"/>\n"));
    QVERIFY(saved.contains("<RibbonPage nameId=\"Mine\" title=\"Mine\" visible=\"true\" type=\"CustomPage\">\n"
                           "            <RibbonGroup nameId=\"Tools\" title=\"Tools\" type=\"CustomGroup\">\n"
                           "                <RibbonAction nameId=\"actionHome01\"/>\n"
                           "            </RibbonGroup>\n"));
    QVERIFY(saved.endsWith("    </RibbonBar>\n</RibbonStorage>\n"));
}

void tst_RibbonCustomizeDocument::compactForm()
{
    CustomizeFixture f;
    // The argument turns off the indented form.
    const QByteArray compact = f.save(false);
    // One line, and the line end that ends every document.
    QCOMPARE(compact.count('\n'), 1);
    QVERIFY(compact.endsWith('\n'));
    const QString before = f.arrangement();
    disturb(f);
    QVERIFY(f.load(compact));
    QCOMPARE(f.arrangement(), before);
    QCOMPARE(f.save(false), compact);
}

void tst_RibbonCustomizeDocument::refused_data()
{
    // Each row is one complete document. Most are made from a good one with a single change, so
    // the refusal can be put down to that change.
    QTest::addColumn<QByteArray>("document");
    const QByteArray ribbon = "<RibbonBar><RibbonPage nameId=\"pageView\" title=\"View\" visible=\"true\"/></RibbonBar>";
    const QByteArray good = storage(quickPart, ribbon);
    QTest::newRow("empty") << QByteArray();
    // QByteArray::replace() changes the array in place, so the rows work on a copy and leave the
    // good document intact for the next one.
    QTest::newRow("version 2.0") << QByteArray(good).replace("version=\"3.0\"", "version=\"2.0\"");
    QTest::newRow("no version") << QByteArray(good).replace("version=\"3.0\"", "");
    QTest::newRow("root Storage") << QByteArray(good).replace("RibbonStorage", "Storage");
    // The cuts fall in different parts of the document. Dropping 20 octets takes away the 16 of
    // the closing root tag and the last 4 of the closing RibbonBar tag, and dropping 1 removes
    // just the final bracket.
    for (int cut : { 30, 60, 100, 200, 300, int(good.size()) - 20, int(good.size()) - 1 })
        QTest::addRow("truncated at %d", cut) << good.left(cut);
    QTest::newRow("ribbon before quick access bar") << storage(ribbon, quickPart);
    // A missing ribbon part is refused, whereas an empty one is valid and means a ribbon without
    // pages, as emptyRibbonRemovesPages() shows.
    QTest::newRow("no ribbon part") << storage(quickPart, QByteArray());
    QTest::newRow("foreign element in quick access bar")
        << storage(QByteArray(quickPart).replace("<RibbonAction nameId=\"\"/>", "<Other/>"), ribbon);
    // In the quick access bar an empty nameId stands for a separator, but a missing attribute
    // refuses the document. Inside a custom group a missing nameId is merely skipped, see
    // customPageRecreated().
    QTest::newRow("quick action without nameId")
        << storage(QByteArray(quickPart).replace("<RibbonAction nameId=\"\"/>", "<RibbonAction/>"), ribbon);
    // The attribute may be absent, as in older documents, but when present it has to name a known
    // place. The empty text in the next row is refused too.
    QTest::newRow("unknown quick access bar position")
        << storage(QByteArray(quickPart).replace("<QuickAccessBar>", "<QuickAccessBar position=\"left\">"), ribbon);
    QTest::newRow("empty quick access bar position")
        << storage(QByteArray(quickPart).replace("<QuickAccessBar>", "<QuickAccessBar position=\"\">"), ribbon);
    QTest::newRow("item without title")
        << storage(QByteArray(quickPart).replace(" title=\"orv_Ribbon_Quick_Access_Bar\"", ""), ribbon);
    QTest::newRow("page without visible") << storage(quickPart, QByteArray(ribbon).replace(" visible=\"true\"", ""));
    QTest::newRow("page without title") << storage(quickPart, QByteArray(ribbon).replace(" title=\"View\"", ""));
    // The page element closes itself, so changing its name leaves well-formed XML and the row
    // tests the unexpected element alone.
    QTest::newRow("foreign element in ribbon")
        << storage(quickPart, QByteArray(ribbon).replace("<RibbonPage", "<RibbonGroup"));
    QTest::newRow("group without title")
        << storage(quickPart, QByteArray(ribbon).replace("visible=\"true\"/>",
                                                         "visible=\"true\"><RibbonGroup nameId=\"g\"/></RibbonPage>"));
    // The first page is valid and the stray element comes late, so a loader that applied pages
    // while reading would already have changed the ribbon by then.
    QTest::newRow("foreign element in custom group, after good pages")
        << storage(quickPart, "<RibbonBar><RibbonPage nameId=\"pageHome\" title=\"Home\" visible=\"true\"/>"
                              "<RibbonPage nameId=\"c\" title=\"C\" visible=\"true\" type=\"CustomPage\">"
                              "<RibbonGroup nameId=\"g\" title=\"G\" type=\"CustomGroup\"><RibbonAction nameId=\"actionHome00\"/>"
                              "<Button/></RibbonGroup></RibbonPage></RibbonBar>");
    // The error lies behind the last part the loader uses, so it has to read on to the end before
    // it accepts. A well-formed unknown element in that place is ignored, as unknownPagesSkipped()
    // shows.
    QTest::newRow("malformed after the ribbon part")
        << QByteArray(good).replace("</RibbonStorage>", "<Tail><Open></Tail></RibbonStorage>");
    QTest::newRow("second root") << good + "<RibbonStorage/>";
    QTest::newRow("mismatched tags") << QByteArray(good).replace("</QuickAccessBarItem>", "</QuickAccessBar>");
    // Two items for one bar: which one's list and flags would hold is a guess.
    QTest::newRow("two items for one bar")
        << storage(QByteArray(quickPart).replace("</QuickAccessBar>",
                                                 "<QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">"
                                                 "<RibbonAction nameId=\"quick3\" visible=\"true\"/>"
                                                 "</QuickAccessBarItem></QuickAccessBar>"),
                   ribbon);
    QTest::newRow("more pages than a ribbon holds")
        << storage(quickPart, customPages(RibbonBarCustomizeEngine::MaximumDocumentPages + 1));
    // Dividing by ten and adding one page of ten groups passes the limit whatever the remainder: a
    // limit of 25 would give 3 pages and 30 groups. The next row uses the same sum for commands.
    QTest::newRow("more groups than a ribbon holds")
        << storage(quickPart, customPages(RibbonBarCustomizeEngine::MaximumDocumentGroups / 10 + 1, 10));
    QTest::newRow("more commands than a ribbon holds")
        << storage(quickPart, customPages(1, 10, RibbonBarCustomizeEngine::MaximumDocumentActions / 10 + 1));
    QTest::newRow("more quick access entries than a bar holds")
        << storage(quickEntries(1, RibbonBarCustomizeEngine::MaximumDocumentQuickActions + 1), ribbon);
    // The items are empty, so the number of items is what is exceeded and not the number of
    // entries.
    QTest::newRow("more quick access items than bars")
        << storage(quickEntries(RibbonBarCustomizeEngine::MaximumDocumentToolBars + 1, 0), ribbon);
    // XML allows a comment after the root, so this document is well formed and its size is the
    // reason it is refused. The spaces alone reach the limit and the good document comes on top.
    QTest::newRow("larger than a customization")
        << good + "<!--" + QByteArray(int(RibbonBarCustomizeEngine::MaximumDocumentBytes), ' ') + "-->";
    // The thousand attributes have different names, so the root does not break the XML rule
    // against repeated ones. The text replaced occurs in the opening tag only, as the closing tag
    // has a slash after the bracket.
    QByteArray crowded = good;
    QByteArray attributes;
    for (int i = 0; i < 1000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    crowded.replace("<RibbonStorage", "<RibbonStorage" + attributes);
    QTest::newRow("crowded root") << crowded;
    // The entity is declared but not used, so the declaration alone is enough for a refusal.
    QTest::newRow("entity declared")
        << QByteArray(good).replace("<RibbonStorage", "<!DOCTYPE RibbonStorage [<!ENTITY p \"pageHome\">]><RibbonStorage");
    // Each entity repeats the one before ten times: a has 10 characters, b 100, and so on to f
    // with a million. The five uses in nameId would expand to five million characters from a
    // document of well under a kilobyte.
    QTest::newRow("entity bomb")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                      "<RibbonStorage version=\"3.0\"><QuickAccessBar/><RibbonBar><RibbonPage nameId=\"&f;&f;&f;&f;&f;\" "
                      "title=\"x\" visible=\"true\"/></RibbonBar></RibbonStorage>");
}

void tst_RibbonCustomizeDocument::refused()
{
    QFETCH(QByteArray, document);
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    // A QPointer becomes null when its object is deleted, so it tells whether the very same page
    // survived and not just one that looks alike.
    QPointer<RibbonPage> custom = manager->createPage(QStringLiteral("Custom"), 0);
    manager->createGroup(custom, QStringLiteral("Group"), 0);
    manager->apply();
    const QByteArray before = f.save();
    const QString arranged = f.arrangement();
    QVERIFY(!f.load(document));
    // Comparing the saved bytes also covers what arrangement() does not print, such as the ids.
    QCOMPARE(f.save(), before);
    QCOMPARE(f.arrangement(), arranged);
    QVERIFY(!custom.isNull());
    // No half-read state waits for the next apply.
    manager->setModified(true);
    // Pages or lists left over from the refused document would reach the ribbon here and change
    // the comparison below.
    manager->apply();
    QCOMPARE(f.save(), before);
    // Three pages come from the fixture and one was created above. A fifth would be a page made
    // while reading the refused document and left as a child of the bar.
    QCOMPARE(f.bar->findChildren<RibbonPage *>().size(), 4);
}

void tst_RibbonCustomizeDocument::refusedKeepsWorkingState()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    // Neither this title nor the new page is applied, so both exist in the working state alone
    // when the load fails.
    manager->setPageTitle(f.bar->page(0), QStringLiteral("Pending"));
    QPointer<RibbonPage> pending = manager->createPage(QStringLiteral("Pending page"), -1);
    // The quick access bar part is whole, the ribbon part is not.
    QVERIFY(!f.load(storage(quickPart, "<RibbonBar><RibbonPage nameId=\"x\"/></RibbonBar>")));
    QVERIFY(!pending.isNull());
    QCOMPARE(manager->pageTitle(f.bar->page(0)), QStringLiteral("Pending"));
    QCOMPARE(manager->pages().size(), 4);
    // Four commands and the separator are still listed. The quick access part of the refused
    // document has three entries, so taking over half of the document would show here.
    QCOMPARE(manager->actionsToolBar(f.bar->quickAccessBar()).size(), 5);
    manager->apply();
    // The pending edits can still be applied after the refusal, which gives the three original
    // pages and the new one.
    QCOMPARE(f.bar->pageCount(), 4);
    QCOMPARE(f.bar->page(0)->title(), QStringLiteral("Pending"));
}

void tst_RibbonCustomizeDocument::emptyRibbonRemovesPages()
{
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    // Taken before the custom page is created, so the list holds just the application's pages.
    const QList<RibbonPage *> pages = f.bar->pages();
    QPointer<RibbonPage> home = f.bar->page(0);
    QPointer<RibbonPage> custom = manager->createPage(QStringLiteral("Custom"), 0);
    manager->apply();
    // The load removes both kinds of pages from the bar but treats them differently: the custom
    // page is deleted, the application's pages are detached and remain alive.
    QVERIFY(f.load(storage("<QuickAccessBar/>", "<RibbonBar/>")));
    QCOMPARE(f.bar->pageCount(), 0);
    QVERIFY(custom.isNull());
    QVERIFY(!home.isNull());
    // Detached pages are no longer children of the bar, so the test has to delete them.
    qDeleteAll(pages);
    // No item: the quick access bar is left as it was.
    QCOMPARE(f.arrangement(), QStringLiteral("quick: Quick 0 Quick 1 | Quick 2 Quick 3"));
}

void tst_RibbonCustomizeDocument::unknownPagesSkipped()
{
    CustomizeFixture f;
    // The unknown page is skipped together with the group inside it, even though that group's id
    // exists. Home is found although its nameId is its title and not pageHome, and visible="1"
    // counts as true. The second entry for pageView is ignored and the first one holds.
    const QByteArray document = storage(
        quickPart,
        "<RibbonBar><RibbonPage nameId=\"nothing\" title=\"Nothing\" visible=\"true\">"
        "<RibbonGroup nameId=\"groupHome0\" title=\"Stolen\"/></RibbonPage>"
        "<RibbonPage nameId=\"pageView\" title=\"Seen\" visible=\"false\"><RibbonGroup nameId=\"groupView1\" title=\"V1\">"
        "<Anything/></RibbonGroup><RibbonGroup nameId=\"unknown\" title=\"U\"/></RibbonPage>"
        "<RibbonPage nameId=\"\" title=\"Empty id\" visible=\"true\"/>"
        "<RibbonPage nameId=\"Home\" title=\"Home\" visible=\"1\"/>"
        "<RibbonPage nameId=\"pageView\" title=\"Twice\" visible=\"true\"/></RibbonBar><Ignored/>");
    // The pointers are fetched before the load, since afterwards the bar no longer leads to the
    // pages and groups the document leaves out.
    QPointer<RibbonPage> insert = f.page(QStringLiteral("Insert"));
    const QList<RibbonGroup *> homeGroups = f.page(QStringLiteral("Home"))->groups();
    QPointer<RibbonGroup> viewGroup = f.page(QStringLiteral("View"))->group(0);
    QVERIFY(f.load(document));
    // View comes first because the document lists it first. Home stays on the ribbon without
    // groups, because its entry lists none.
    QCOMPARE(f.arrangement(), QStringLiteral("Seen (hidden): V1[View 1.0,View 1.1]\n"
                                             "Home: \n"
                                             "quick: Quick 2 | Quick 0"));
    // The application's pages and groups left out are detached and stay its own.
    QVERIFY(!insert.isNull());
    QVERIFY(!viewGroup.isNull());
    QVERIFY(viewGroup->parent() == nullptr);
    // Nothing else owns the detached objects now. The Home page itself is still in the bar, so
    // only its groups are deleted here.
    delete insert;
    delete viewGroup;
    qDeleteAll(homeGroups);
}

void tst_RibbonCustomizeDocument::customPageRecreated()
{
    CustomizeFixture f;
    // Of the four commands in group A two are usable: the unknown id and the entry without an id
    // are skipped without refusing the document. One of the two comes from the quick access bar,
    // so a custom group may take commands from there as well.
    const QByteArray document = storage(
        "<QuickAccessBar/>",
        "<RibbonBar><RibbonPage nameId=\"mine\" title=\"Mine\" visible=\"true\" type=\"CustomPage\">"
        "<RibbonGroup nameId=\"a\" title=\"A\" type=\"CustomGroup\"><RibbonAction nameId=\"actionHome00\"/>"
        "<RibbonAction nameId=\"missing\"/><RibbonAction/><RibbonAction nameId=\"quick1\"/></RibbonGroup>"
        "<RibbonGroup nameId=\"b\" title=\"B\" type=\"CustomGroup\"/></RibbonPage>"
        "<RibbonPage nameId=\"pageHome\" title=\"Home\" visible=\"true\"/></RibbonBar>");
    f.manager()->setActionId(f.actions.at(0));
    QVERIFY(f.load(document));
    // The first two lines are the two pages, which leaves the quick access line out of the
    // comparison.
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("Mine: A[Home 0.0,Quick 1] B[]\nHome: "));
    RibbonPage *mine = f.bar->page(0);
    // A page recreated from a document carries this mark as a custom page.
    QCOMPARE(mine->property("WidgetCustom").toString(), QStringLiteral("__orv_Page_Custom"));
    // The id is taken from the document and not derived from the title, which differs in case
    // here. This is what lets a second load recognize the page.
    QCOMPARE(f.manager()->pageId(mine), QStringLiteral("mine"));
    QCOMPARE(f.manager()->groupId(mine->group(1)), QStringLiteral("b"));
    // Loading it again keeps the custom page and its groups, with the same
    // ids, and puts back what the document lists.
    QPointer<RibbonPage> old = mine;
    QPointer<RibbonGroup> oldGroup = mine->group(0);
    // Emptying the group and changing the title shows that the second load restores content on the
    // existing objects. The pointer comparisons after it rule out new ones.
    mine->group(0)->clear();
    mine->setTitle(QStringLiteral("Renamed"));
    QVERIFY(f.load(document));
    QCOMPARE(f.bar->page(0), old.data());
    QCOMPARE(f.bar->page(0)->group(0), oldGroup.data());
    QCOMPARE(f.arrangement().section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("Mine: A[Home 0.0,Quick 1] B[]\nHome: "));
    QCOMPARE(f.manager()->pageId(f.bar->page(0)), QStringLiteral("mine"));
    QCOMPARE(f.manager()->groupId(f.bar->page(0)->group(1)), QStringLiteral("b"));
}

void tst_RibbonCustomizeDocument::unknownToolBarWarns()
{
    CustomizeFixture f;
    // The bar is searched first by name and then by window title. Both attempts fail and each
    // gives one warning.
    QTest::ignoreMessage(QtWarningMsg, "ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar named "
                                       "'Elsewhere', trying to match using 'windowTitle' instead.");
    QTest::ignoreMessage(QtWarningMsg, "ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar with "
                                       "matching 'windowTitle' (looking for 'Elsewhere').");
    const QString before = f.arrangement();
    // An item for an unknown bar is passed over and the document still loads. The ribbon part has
    // to spell out all three pages with their groups, because whatever it leaves out would be
    // taken off the ribbon.
    QVERIFY(f.load(storage("<QuickAccessBar><QuickAccessBarItem title=\"Elsewhere\"><RibbonAction nameId=\"quick0\"/>"
                           "</QuickAccessBarItem></QuickAccessBar>",
                           "<RibbonBar><RibbonPage nameId=\"pageHome\" title=\"Home\" visible=\"true\">"
                           "<RibbonGroup nameId=\"groupHome0\" title=\"Home Group 0\"/><RibbonGroup nameId=\"groupHome1\" title=\"Home Group 1\"/>"
                           "</RibbonPage><RibbonPage nameId=\"pageInsert\" title=\"Insert\" visible=\"true\">"
                           "<RibbonGroup nameId=\"groupInsert0\" title=\"Insert Group 0\"/><RibbonGroup nameId=\"groupInsert1\" title=\"Insert Group 1\"/>"
                           "</RibbonPage><RibbonPage nameId=\"pageView\" title=\"View\" visible=\"true\">"
                           "<RibbonGroup nameId=\"groupView0\" title=\"View Group 0\"/><RibbonGroup nameId=\"groupView1\" title=\"View Group 1\"/>"
                           "</RibbonPage></RibbonBar>")));
    QCOMPARE(f.arrangement(), before);
}

void tst_RibbonCustomizeDocument::pagesWithoutIds()
{
    // No default state named and nothing customized before the save: the
    // page without an object name is written by its title, with the
    // warning; the others, their groups and the quick access commands by
    // their object names, as a default state would have them.
    CustomizeFixture f(false);
    RibbonPage *home = f.bar->page(0);
    // Leaves the title as the only thing the save can make an id from. The other pages keep their
    // object names.
    home->setObjectName(QString());
    QTest::ignoreMessage(QtWarningMsg, "RibbonBarCustomizeEngine::saveState(): 'objectName' not set for RibbonPage "
                                       "'Home': its customization is found by its title and is lost when the title "
                                       "changes");
    // Uses up the single message announced above, so a repeated warning in the second save at the
    // end would fail the test.
    const QByteArray saved = f.save();
    QVERIFY(saved.contains("<RibbonPage nameId=\"Home\" title=\"Home\" visible=\"true\">"));
    QVERIFY(saved.contains("<RibbonPage nameId=\"pageInsert\" title=\"Insert\" visible=\"true\">\n"
                           "            <RibbonGroup nameId=\"groupInsert0\" title=\"Insert Group 0\"/>\n"));
    QVERIFY2(saved.contains("        <QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">\n"
                            "            <RibbonAction nameId=\"quick0\" visible=\"true\"/>\n"
                            "            <RibbonAction nameId=\"quick1\" visible=\"true\"/>\n"
                            "            <RibbonAction nameId=\"\"/>\n"
                            "            <RibbonAction nameId=\"quick2\" visible=\"true\"/>\n"
                            "            <RibbonAction nameId=\"quick3\" visible=\"true\"/>\n"
                            "        </QuickAccessBarItem>\n"),
             saved.constData());
    // Saved again, nothing is warned twice and the document is the same.
    QCOMPARE(f.save(), saved);
}

void tst_RibbonCustomizeDocument::documentFromAnotherReader()
{
    // A reader of the interface that is not plain XML and is at its end.
    CustomizeFixture f;
    // The interface class is used directly, without an XML source behind it. A load from it has to
    // report failure, like the two null arguments below.
    IXmlStreamReader bare;
    QVERIFY(!f.manager()->loadStateFromXML(&bare));
    QVERIFY(!f.manager()->loadStateFromXML(nullptr));
    QVERIFY(!f.manager()->loadStateFromDevice(nullptr));
    QCOMPARE(f.bar->pageCount(), 3);
}

void tst_RibbonCustomizeDocument::sequentialDevices_data()
{
    // The number of spaces put into the document, and below it the number of octets the device
    // hands out at a time.
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("piece");
    QTest::newRow("small, 97 octets a read") << 0 << 97;
    // With 150000 octets of padding and 4096 a read, the loader needs at least 37 reads to get the
    // whole document.
    QTest::newRow("large, 4 KB a read") << 150000 << 4096;
}

void tst_RibbonCustomizeDocument::sequentialDevices()
{
    QFETCH(int, padding);
    QFETCH(int, piece);
    CustomizeFixture f;
    RibbonCustomizeManager *manager = f.manager();
    RibbonPage *page = manager->createPage(QStringLiteral("Custom"), 1);
    manager->appendActions(manager->createGroup(page, QStringLiteral("Group"), -1), {f.actions.at(0)});
    manager->apply();
    QByteArray document = f.save();
    // The padding goes into an XML comment, which adds length without changing what the document
    // says. With a padding of 0 the comment is empty and still valid.
    document.replace("<QuickAccessBar position=\"top\">", "<QuickAccessBar position=\"top\"><!--" + QByteArray(padding, ' ') + "-->");
    // Makes sure the document cannot arrive in one read, otherwise the row would not test reading
    // in pieces.
    QVERIFY(document.size() > piece);

    // The reference: the same bytes loaded at once into a fixture of its own. The ribbon fed in
    // pieces has to end up equal to it in its saved form and its arrangement.
    CustomizeFixture whole;
    QVERIFY(whole.load(document));
    CustomizeFixture pieces;
    SequentialDevice device(document, piece);
    QVERIFY(pieces.manager()->loadStateFromDevice(&device));
    QCOMPARE(pieces.save(), whole.save());
    QCOMPARE(pieces.arrangement(), whole.arrangement());
}

void tst_RibbonCustomizeDocument::otherLanguagesAndVersions_data()
{
    // Languages are passed as int and cast back in the test, which spares registering the enum
    // with the meta type system.
    QTest::addColumn<int>("savedIn");
    QTest::addColumn<int>("loadedIn");
    QTest::addColumn<bool>("objectNames");
    QTest::addColumn<bool>("nextVersion");
    QTest::addColumn<bool>("loads");
    QTest::newRow("English, then German, object names") << int(OfficeRibbon::English) << int(OfficeRibbon::German) << true << false << true;
    QTest::newRow("English, then a next version in German, object names")
        << int(OfficeRibbon::English) << int(OfficeRibbon::German) << true << true << true;
    // Without object names the ids come from the titles, which works as long as the saving and the
    // loading ribbon use the same language.
    QTest::newRow("Chinese titles") << int(OfficeRibbon::Chinese) << int(OfficeRibbon::Chinese) << false << false << true;
    QTest::newRow("Chinese titles, a next version adds a page")
        << int(OfficeRibbon::Chinese) << int(OfficeRibbon::Chinese) << false << true << true;
    QTest::newRow("English, a next version adds a page")
        << int(OfficeRibbon::English) << int(OfficeRibbon::English) << false << true << true;
    // Nothing ties the titles of two languages together.
    QTest::newRow("English, then German, no object names")
        << int(OfficeRibbon::English) << int(OfficeRibbon::German) << false << false << false;
}

void tst_RibbonCustomizeDocument::otherLanguagesAndVersions()
{
    QFETCH(int, savedIn);
    QFETCH(int, loadedIn);
    QFETCH(bool, objectNames);
    QFETCH(bool, nextVersion);
    QFETCH(bool, loads);
    OfficeRibbon saving(OfficeRibbon::Language(savedIn), objectNames);
    saving.customize();
    const QString customized = saving.arrangement();
    // Checked before the save, so that a mistake in customize() is not taken for one in saving or
    // loading.
    QCOMPARE(customized, QStringLiteral("home: clipboard font'My font'\n"
                                        "'Mine': 'Mine group'[clipboard1,zoom2]\n"
                                        "insert: tables pictures\n"
                                        "review: proofing comments\n"
                                        "view (hidden): views zoom\n"
                                        "quick: save undo print"));
    if (!objectNames)
        saving.expectTitleWarnings();
    const QByteArray document = saving.save();

    // No message is announced for this ribbon, so the load has to stay silent even where object
    // names are missing.
    OfficeRibbon loading(OfficeRibbon::Language(loadedIn), objectNames, nextVersion);
    const QString before = loading.arrangement();
    // In the row without object names, no application page title of one language occurs in the
    // other, Home against Start for instance, and the document is refused as a whole.
    QCOMPARE(loading.load(document), loads);
    // Pages a next version adds are left out of an older document, as the
    // README says; a refused document leaves the ribbon as it was.
    QCOMPARE(loading.arrangement(), loads ? customized : before);
    // The group is looked up by key, so this proves that the application's own group got the title
    // and not a new one.
    if (loads)
        QCOMPARE(loading.find<RibbonGroup>("font")->title(), QStringLiteral("My font"));
}

void tst_RibbonCustomizeDocument::titleWarningsOnce()
{
    OfficeRibbon office(OfficeRibbon::Chinese, false);
    office.customize();
    // Has to stand between the customization and the save, because it reads the titles and
    // commands as the save will find them.
    office.expectTitleWarnings();
    const QByteArray first = office.save();
    // Ids keep the letters of any script: no two titles share one.
    QCOMPARE(office.bar->customizeManager()->pageId(office.find<RibbonPage>("home")), QStringLiteral("开始"));
    // The id is the full title. The page title 视图 is the beginning of this one, and the two still
    // stay apart.
    QCOMPARE(office.bar->customizeManager()->groupId(office.find<RibbonGroup>("views")), QStringLiteral("视图模式"));
    QCOMPARE(office.bar->customizeManager()->actionId(office.find<QAction>("undo")), QStringLiteral("撤消"));
    QCOMPARE(office.save(), first);
}

void tst_RibbonCustomizeDocument::documentsWithCollapsedIds()
{
    // Written when ids turned every character outside [a-zA-Z0-9_] into '_'
    // and numbered the clashes in the order pages, groups and commands were met.
    OfficeRibbon office(OfficeRibbon::Chinese, false);
    // Two characters gave "__" and a clash added "_" and a number. The pages Home, Insert, Review
    // and View became "__", "___1", "___2" and "___3". Among the commands, "字体 1" and "字体 2" had
    // already taken "___1" and "___2", so after save as "__" came undo, redo and print as "___3",
    // "___4" and "___5".
    const QByteArray document = storage(
        "<QuickAccessBar><QuickAccessBarItem title=\"orv_Ribbon_Quick_Access_Bar\">"
        "<RibbonAction nameId=\"__\" visible=\"true\"/><RibbonAction nameId=\"___5\" visible=\"true\"/>"
        "</QuickAccessBarItem></QuickAccessBar>",
        "<RibbonBar><RibbonPage nameId=\"___3\" title=\"视图\" visible=\"false\">"
        "<RibbonGroup nameId=\"___5\" title=\"缩放\"/></RibbonPage>"
        "<RibbonPage nameId=\"__\" title=\"开始\" visible=\"true\">"
        "<RibbonGroup nameId=\"___\" title=\"剪贴板\"/></RibbonPage></RibbonBar>");
    QVERIFY(office.load(document));
    // Each old id was matched to the object it once stood for. Pages, groups and commands the
    // document does not list are gone from the ribbon.
    QCOMPARE(office.arrangement(), QStringLiteral("view (hidden): zoom\nhome: clipboard\nquick: save print"));
}

namespace {

// The fixture's ribbon with a word processor's contextual table pages, as
// the application builds them at each start: out of a table, hidden.
struct TableRibbon : CustomizeFixture
{
    RibbonPage *design = nullptr;
    RibbonPage *layout = nullptr;

    // The base is told not to set a default state, because the two table pages do not exist yet.
    // It is set below, once they have their object names.
    TableRibbon()
        : CustomizeFixture(false)
    {
        for (const char *name : { "Design", "Layout" }) {
            RibbonPage *page = bar->addPage(QStringLiteral("Table %1").arg(QLatin1String(name)));
            page->setObjectName(QStringLiteral("pageTable%1").arg(QLatin1String(name)));
            page->setContextTitle(QStringLiteral("Table Tools"));
            RibbonGroup *group = page->addGroup(QStringLiteral("%1 Group").arg(QLatin1String(name)));
            group->setObjectName(QStringLiteral("group%1").arg(QLatin1String(name)));
            (name[0] == 'D' ? design : layout) = page;
        }
        bar->setContextualTabsVisible(true);
        // Taken before the pages are hidden for the first time, so going out of the table comes as
        // a change by the application.
        manager()->setDefaultState();
        inTable(false);
    }
    // Sets the pages' visibility directly, as an application does when the cursor enters or leaves
    // a table. It does not go through the manager, so it is not a customization by the user.
    void inTable(bool table)
    {
        design->setVisible(table);
        layout->setVisible(table);
    }
};

} // namespace

void tst_RibbonCustomizeDocument::contextualPagesFollowTheirContext_data()
{
    QTest::addColumn<bool>("savedInTable");
    QTest::addColumn<bool>("loadedInTable");
    QTest::addColumn<bool>("userHidesLayout");
    // Two places to save, two to load and two choices by the user give eight rows.
    for (const bool savedIn : { true, false }) {
        for (const bool loadedIn : { true, false }) {
            for (const bool hides : { false, true }) {
                QTest::addRow("saved %s a table, loaded %s%s", savedIn ? "in" : "out of", loadedIn ? "in" : "out of",
                              hides ? ", Layout taken off by the user" : "")
                    << savedIn << loadedIn << hides;
            }
        }
    }
}

void tst_RibbonCustomizeDocument::contextualPagesFollowTheirContext()
{
    // Whether a contextual page shows belongs to its context, not to the
    // customization: a load keeps its title, place and groups, shows it only
    // where the application does, and keeps off a page the user took off.
    QFETCH(bool, savedInTable);
    QFETCH(bool, loadedInTable);
    QFETCH(bool, userHidesLayout);
    QByteArray saved;
    {
        // The block ends the first ribbon before the next one is built, so nothing but the saved
        // bytes passes between them.
        TableRibbon first;
        first.inTable(savedInTable);
        RibbonCustomizeManager *manager = first.manager();
        manager->setPageTitle(first.design, QStringLiteral("My Design"));
        // The index is looked up in the working state, since a table page sits behind the pages of
        // the fixture.
        manager->movePage(manager->pages().indexOf(first.design), 0);
        manager->createGroup(first.design, QStringLiteral("Mine"), 0);
        if (userHidesLayout)
            manager->setPageVisible(first.layout, false);
        manager->apply();
        // Applying a new title, place and group must not show a page whose context is absent, nor
        // hide one whose context is present.
        QCOMPARE(first.design->isVisible(), savedInTable);
        QVERIFY(!first.layout->isVisible() || (savedInTable && !userHidesLayout));
        // Entering the table would show both pages, but the one the user took off stays hidden.
        // The line after the check restores the context in which the document is to be saved.
        first.inTable(true);
        QCOMPARE(first.layout->isVisible(), !userHidesLayout);
        first.inTable(savedInTable);
        saved = first.save();
    }
    // The attribute is still written, as the page showed.
    QVERIFY(saved.contains(QByteArray("title=\"My Design\" visible=\"") + (savedInTable ? "true" : "false") + '"'));
    TableRibbon next;
    // Set before the load, so the load meets pages that the application has already shown or
    // hidden.
    next.inTable(loadedInTable);
    QVERIFY(next.load(saved));
    QCOMPARE(next.bar->page(0), next.design);
    QCOMPARE(next.design->title(), QStringLiteral("My Design"));
    // The group the application built and the one the user added, which comes first.
    QCOMPARE(next.design->groupCount(), 2);
    QCOMPARE(next.design->group(0)->title(), QStringLiteral("Mine"));
    QCOMPARE(next.design->isVisible(), loadedInTable);
    // A page needs both its context and the user's consent to show.
    QCOMPARE(next.layout->isVisible(), loadedInTable && !userHidesLayout);
    // The context comes and goes after the load.
    next.inTable(!loadedInTable);
    QCOMPARE(next.design->isVisible(), !loadedInTable);
    QCOMPARE(next.layout->isVisible(), !loadedInTable && !userHidesLayout);
    // Gives the user's choice apart from the context. In a row loaded in a table the context is
    // gone by now and the page is hidden, yet the answer is still yes unless the user took it off.
    QCOMPARE(next.manager()->isPageVisible(next.layout, false), !userHidesLayout);
    // Saved again, it reads back the same.
    next.inTable(savedInTable);
    // The context was put back to that of the first save, because the visible attribute records
    // what the page showed at that moment and the bytes would differ otherwise.
    QCOMPARE(next.save(), saved);
}


void tst_RibbonCustomizeDocument::quickAccessBarPositionKept_data()
{
    // The bar's place at the time of the save, passed as int. The second column tells whether the
    // document keeps the attribute that names it.
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("written");
    QTest::newRow("below the ribbon") << int(RibbonBar::BottomPosition) << true;
    QTest::newRow("above the ribbon") << int(RibbonBar::TopPosition) << true;
    // A document of an earlier version names no place: the bar stays put.
    QTest::newRow("no position, below") << int(RibbonBar::BottomPosition) << false;
    QTest::newRow("no position, above") << int(RibbonBar::TopPosition) << false;
}

void tst_RibbonCustomizeDocument::quickAccessBarPositionKept()
{
    // "Show Quick Access Toolbar below the Ribbon" holds at the next start:
    // the document saved by one instance, read by a new one.
    QFETCH(int, saved);
    QFETCH(bool, written);
    const auto position = RibbonBar::BarPosition(saved);
    // The loading ribbon starts at the opposite place, so a load that ignored the attribute, or
    // one that moved the bar without it, would be noticed.
    const auto other = position == RibbonBar::TopPosition ? RibbonBar::BottomPosition : RibbonBar::TopPosition;
    QByteArray document;
    {
        CustomizeFixture first;
        first.bar->setQuickAccessBarPosition(position);
        document = first.save();
    }
    if (!written) {
        // The space after the name keeps the search from stopping at QuickAccessBarItem, which
        // begins with the same letters.
        const int at = document.indexOf("<QuickAccessBar ");
        QVERIFY(at >= 0);
        const int end = document.indexOf('>', at);
        // The length counts the closing bracket too: end - at is the distance to it, so one more
        // is needed to replace the whole tag.
        document.replace(at, end - at + 1, "<QuickAccessBar>");
    }
    CustomizeFixture next;
    next.bar->setQuickAccessBarPosition(other);
    QVERIFY(next.load(document));
    // With the attribute the bar moves to the saved place. Without it the document still loads and
    // the bar stays where it was set before.
    QCOMPARE(next.bar->quickAccessBarPosition(), written ? position : other);
    // Saved again, the place reads back the same.
    CustomizeFixture third;
    // Starts from the fixture's own place, so the position compared below has to come from the
    // second document.
    QVERIFY(third.load(next.save()));
    QCOMPARE(third.bar->quickAccessBarPosition(), next.bar->quickAccessBarPosition());
}

QTEST_MAIN(tst_RibbonCustomizeDocument)
#include "tst_ribboncustomizedocument.moc"
