// The panel layout document: writing, a round trip of a full layout, panels
// asked for by id, and documents that must be refused without a trace.
#include "docktesthelpers.h"
#include "dockfastinfosethelpers.h"

#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockpanellayoutdocument_p.h"
#include "dockpaneloptions.h"
#include "dockwindow.h"
#include "sequentialdevice.h"
#include "io/documentinput_p.h"
#include "xmlstreamreader.h"

#include <fastinfosetstreamreader.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace {

// Builds panel layouts in real managers, saves them into byte arrays and loads the bytes back,
// comparing text dumps of the tree, per-panel state lines and the saved bytes themselves.
// Documents come from two sources: arrange() followed by save() gives a full realistic layout,
// while document(), split(), group(), panel() and central() compose small ones by hand, including
// shapes that must be turned down. Saved and live panels are matched by id, so makePanels has to
// hand out the same ids in each manager, and it runs before any load that should find its panels
// present. arrange() looks panels up by caption and therefore needs the complete makePanels set.
// The refusal tests take a dump or a save before the bad load and expect the same one after it.
const QStringList toolCaptions = { QStringLiteral("Solution"), QStringLiteral("Classes"), QStringLiteral("Properties"),
                                   QStringLiteral("Toolbox"),  QStringLiteral("Output"),  QStringLiteral("Errors"),
                                   QStringLiteral("Find"),     QStringLiteral("Watch"),   QStringLiteral("Locals"),
                                   QStringLiteral("Closed"),   QStringLiteral("Bookmarks"), QStringLiteral("Tasks") };
// These must name document panels and nothing else, because arrange() casts the panel found for
// each of them to DockDocumentPanel without a check.
const QStringList documentCaptions = { QStringLiteral("main.cpp"), QStringLiteral("main.h"),
                                       QStringLiteral("window.cpp"), QStringLiteral("window.h") };

// The panels of the round trip, made in one order in every manager.
QList<DockWidgetPanel *> makePanels(DockPanelManager &manager, const QString &skip = QString())
{
    // The order of creation counts: panelStates() walks the engine's list of panels, and roundTrip
    // compares its output between two managers line by line.
    QList<DockWidgetPanel *> panels;
    for (const QString &caption : toolCaptions) {
        // Leaves out one panel, so that a load meets an id without a live panel. The empty default
        // matches no caption and skips nothing.
        if (caption == skip)
            continue;
        auto *panel = new DockWidgetPanel(caption, &manager);
        // Gives ids such as "tool_solution" for "Solution". The patterns in refused_data() and the
        // tests with late panels spell these ids out, so a change here has to be made there too.
        panel->setId(QStringLiteral("tool_") + caption.toLower());
        panels.append(panel);
    }
    for (const QString &caption : documentCaptions) {
        if (caption == skip)
            continue;
        auto *document = new DockDocumentPanel(&manager);
        document->setCaption(caption);
        // Unlike the tool ids, the caption goes in as it is, giving for example "doc_main.cpp".
        document->setId(QStringLiteral("doc_") + caption);
        panels.append(document);
    }
    return panels;
}

// Searches the engine's panels for the first one with this caption. Document panels are found too,
// as they are widget panels, and an unknown caption gives null, which most callers here would
// dereference or pass on.
DockWidgetPanel *find(DockPanelManager &manager, const QString &caption)
{
    for (DockPanelBase *panel : manager.orv_d().layoutEngine->panels) {
        auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel);
        if (widgetPanel != nullptr && widgetPanel->caption() == caption)
            return widgetPanel;
    }
    return nullptr;
}

// Left: a group of two; right: two groups stacked; bottom: one; two
// document groups; a floating window of two groups; auto-hidden panels on
// the left and top edges; one closed panel.
void arrange(DockPanelManager &manager)
{
    // Lives until the function returns, so the whole arrangement is made inside one bracket and
    // callers dump or save only after it has closed.
    DockUpdateBracket bracket(&manager);
    const auto at = [&](const QString &caption) { return find(manager, caption); };
    // The order of the insertions is part of the layout. A call that names a target panel needs
    // that panel in place already: Solution before Classes, Properties before Toolbox, Output
    // before Errors and Locals.
    manager.insertDockPanel(at(QStringLiteral("Solution")), QSize(220, 300), Orvane::LeftDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Classes")), Orvane::InsideDockPanelArea, at(QStringLiteral("Solution")));
    manager.insertDockPanel(at(QStringLiteral("Properties")), QSize(180, 200), Orvane::RightDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Toolbox")), QSize(180, 160), Orvane::BottomDockPanelArea,
                            at(QStringLiteral("Properties")));
    manager.insertDockPanel(at(QStringLiteral("Output")), QSize(400, 120), Orvane::BottomDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Errors")), Orvane::InsideDockPanelArea, at(QStringLiteral("Output")));
    // Find goes in first and Watch is then placed below it, so the two groups share a parent split
    // that can later be moved out as a whole.
    manager.insertDockPanel(at(QStringLiteral("Find")), QSize(200, 150), Orvane::LeftDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Watch")), QSize(200, 150), Orvane::BottomDockPanelArea,
                            at(QStringLiteral("Find")));
    manager.insertDockPanel(at(QStringLiteral("Closed")), QSize(150, 150), Orvane::RightDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Locals")), Orvane::InsideDockPanelArea, at(QStringLiteral("Output")));
    // Each document is inserted without a target; the split that makes the second document group
    // comes afterwards.
    for (const QString &caption : documentCaptions)
        manager.insertDocumentPanel(static_cast<DockDocumentPanel *>(at(caption)));
    // Moves window.h out to the right of the group that holds main.cpp, so the saved document has
    // to describe two document groups side by side.
    manager.orv_d().splitDocuments(at(QStringLiteral("window.h")), Orvane::RightDockPanelArea,
                                   at(QStringLiteral("main.cpp"))->parentPanel());
    // Find and Watch float together in a window of two groups, wholly on
    // the screen even where it is scaled to 400 logical pixels: a window
    // off it would come back elsewhere.
    manager.addDockWindow(at(QStringLiteral("Find"))->parentPanel()->parentPanel(), QRect(60, 40, 320, 340));
    // The panel was docked before being closed, so it has had a place in the layout, unlike a
    // panel that was never shown.
    manager.closeDockPanel(at(QStringLiteral("Closed")));
    // Both panels are docked at an edge first and switched to auto-hide afterwards; the edge
    // decides the side they end up on, left for Bookmarks and top for Tasks.
    manager.insertDockPanel(at(QStringLiteral("Bookmarks")), QSize(160, 200), Orvane::LeftDockPanelArea);
    manager.insertDockPanel(at(QStringLiteral("Tasks")), QSize(300, 140), Orvane::TopDockPanelArea);
    manager.setDockPanelAutoHide(at(QStringLiteral("Bookmarks")), true);
    manager.setDockPanelAutoHide(at(QStringLiteral("Tasks")), true);
    // Makes the middle tab current, giving T[Output,Errors*,Locals]. A load that fell back to the
    // first or the last tab would then show up in the dump.
    auto *errors = at(QStringLiteral("Errors"));
    static_cast<DockTabbedLayoutPanel *>(errors->parentPanel())->setCurrentPanel(errors, false, true);
}

// Per panel: where it is, its group's tabs, its tab and size.
QStringList panelStates(DockPanelManager &manager)
{
    QStringList states;
    // Follows the engine's own order, so two results can be compared only if both managers made
    // their panels in the same order. The cast is used unchecked, which requires panels that are
    // widget or document panels.
    for (DockPanelBase *panel : manager.orv_d().layoutEngine->panels) {
        auto *p = qobject_cast<DockWidgetPanel *>(panel);
        // The tests run from closed through float to autohide, and the first that holds names the
        // state, so a panel gets exactly one word even if several would apply.
        QString state = p->isClosed() ? QStringLiteral("closed") : p->isFloat() ? QStringLiteral("float")
                        : p->isAutoHide()                         ? QStringLiteral("autohide")
                                                                  : QStringLiteral("docked");
        // A panel without a parent gets an empty group text instead of a dump.
        const QString group = p->parentPanel() != nullptr ? DockTest::dump(p->parentPanel()) : QString();
        // Caption, state and group go in through one arg call, so text inside one of them is not
        // taken for a placeholder of another. The calls that follow fill %4 to %6.
        states.append(QStringLiteral("%1 %2 %3 %4x%5 %6")
                          .arg(p->caption(), state, group)
                          .arg(p->orv_d().dockSize.width())
                          .arg(p->orv_d().dockSize.height())
                          .arg(p->isActive() ? QStringLiteral("current") : QString()));
    }
    return states;
}

QByteArray save(DockPanelManager &manager)
{
    QByteArray data;
    // The buffer writes straight into data, which is declared first and so outlives it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    manager.saveStateToDevice(&buffer);
    return data;
}

// Each call opens a new buffer at its first byte, so the same data can be loaded repeatedly. The
// result is the manager's own verdict: true for an accepted document, false for a refused one.
bool load(DockPanelManager &manager, const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return manager.loadStateFromDevice(&buffer);
}

// The document of the arranged layout of every panel, and its tree.
QByteArray arrangedDocument(QString *tree = nullptr)
{
    // The host is declared before the manager so that it is destroyed after it. A host destroyed
    // first would take its manager along, which must not happen to an object on the stack.
    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager);
    arrange(manager);
    // The dump is taken from the same manager just before it is saved, so tree and document
    // describe one state.
    if (tree != nullptr)
        *tree = DockTest::dump(manager);
    return save(manager);
}

// A small document written by hand: elements is the content of "Panels",
// one element per entry.
QByteArray document(const QStringList &elements, const QString &windows = QString(),
                    const QString &top = QStringLiteral("L0"), const QString &client = QStringLiteral("C"))
{
    // The count is worked out from the text: a window entry carries one TopLayout element, so an
    // empty string gives 0 and the single window of floatingWindowBoundedToTheScreens gives 1. The
    // main TopLayout is added outside this string and is not counted.
    const int windowCount = int(windows.count(QLatin1String("<TopLayout")));
    // Panels Count is the number of list entries, so two elements joined in one entry would make
    // the count wrong. The entries must not contain placeholders such as %3, because the later arg
    // calls would fill them in.
    return QStringLiteral("<?xml version=\"1.0\"?><DockPanelLayouts type=\"layoutPanel\" version=\"1.3\">"
                          "<Panels Count=\"%1\">%2</Panels><Windows Count=\"%3\">%4</Windows>"
                          "<TopLayout ID=\"%5\"/><Client ID=\"%6\"/></DockPanelLayouts>")
        .arg(elements.size())
        .arg(elements.join(QString()))
        .arg(windowCount)
        .arg(windows, top, client)
        .toUtf8();
}

// Writes a split that refers to its children by id alone; each child needs an element of its own
// in the list given to document(). Type 1 is an ordinary split, and the tests pass 4 for the one
// that holds document groups.
QString split(const QString &id, const QStringList &children, int type = 1)
{
    QString list;
    for (const QString &child : children)
        list += QStringLiteral("<Panel ID=\"%1\"/>").arg(child);
    return QStringLiteral("<Panel ID=\"%1\" Type=\"%2\" DockCX=\"-1\" DockCY=\"-1\" Horizontal=\"True\">"
                          "<Panels Count=\"%3\">%4</Panels></Panel>")
        .arg(id)
        .arg(type)
        .arg(children.size())
        .arg(list);
}

// Writes a tab group whose children are panel ids in tab order. Type 2 is a plain group and the
// tests pass 5 for a document group. An empty list gives Count="0", a group without tabs.
QString group(const QString &id, const QStringList &children, int type = 2)
{
    QString list;
    for (const QString &child : children)
        list += QStringLiteral("<Panel ID=\"%1\"/>").arg(child);
    return QStringLiteral("<Panel ID=\"%1\" Type=\"%2\" DockCX=\"200\" DockCY=\"150\">"
                          "<Panels Count=\"%3\">%4</Panels></Panel>")
        .arg(id)
        .arg(type)
        .arg(children.size())
        .arg(list);
}

// Names the same group as the docking place and as the last place, with no floating place. The
// Type here is a class name, where layouts have a number. An empty layout leaves both references
// empty, which ownSaveLoadsUnchanged_data() then edits.
QString panel(const QString &id, const QString &layout, bool isDocument = false)
{
    return QStringLiteral("<Panel ID=\"%1\" Type=\"%2\" DockCX=\"200\" DockCY=\"150\"><Layouts>"
                          "<DockingLayout ID=\"%3\"/><FloatingLayout ID=\"\"/><LastLayout ID=\"%3\"/>"
                          "</Layouts></Panel>")
        .arg(id, isDocument ? QStringLiteral("DockDocumentPanel") : QStringLiteral("DockWidgetPanel"), layout);
}

// The id "C" is also the default client of document(), so the two have to stay the same.
QString central()
{
    return QStringLiteral("<Panel ID=\"C\" Type=\"0\" DockCX=\"-1\" DockCY=\"-1\"/>");
}

// depth splits, each inside the one before, the innermost holding the
// central panel and a group with the panel "a".
QByteArray nestedDocument(int depth)
{
    // The nesting lies in the ids, not in the XML: the splits are written as siblings and each
    // names the next. A depth of 2 gives L0 holding L1, and L1 holding C and G. The elements
    // themselves never go deeper than in a shallow document, so an XML depth limit would not
    // notice.
    QStringList elements;
    for (int i = 0; i < depth; ++i) {
        // The last split has no L(i + 1) to point at, so it gets the real content instead.
        const QStringList children = i + 1 < depth ? QStringList{ QStringLiteral("L%1").arg(i + 1) }
                                                   : QStringList{ QStringLiteral("C"), QStringLiteral("G") };
        elements.append(split(QStringLiteral("L%1").arg(i), children));
    }
    elements << central() << group(QStringLiteral("G"), { QStringLiteral("a") })
             << panel(QStringLiteral("a"), QStringLiteral("G"));
    return document(elements);
}

// A manager with the panels "a" (a widget panel) and "d" (a document).
struct SmallManager
{
    SmallManager()
    {
        // The manager belongs to the host and goes away with it, which is why the struct needs no
        // destructor. Neither panel is docked here, so a place it has after a load comes from the
        // document.
        manager = new DockPanelManager(&host);
        auto *a = new DockWidgetPanel(QStringLiteral("A"), manager);
        a->setId(QStringLiteral("a"));
        auto *d = new DockDocumentPanel(manager);
        d->setCaption(QStringLiteral("D"));
        d->setId(QStringLiteral("d"));
        // Gives the host a definite size before a test shows it.
        host.resize(640, 480);
    }

    QWidget host;
    DockPanelManager *manager = nullptr;
};

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the test of the same name, which then runs once per row, with init() and cleanup() around
// each row.
class tst_DockLayoutDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void freshManager();
    void roundTrip();
    void missingPanelRequestedOnce();
    void missingPanelPlacedLater();
    void missingPanelsKeepTheirPlaceThroughASave();
    void ownSaveLoadsUnchanged_data();
    void ownSaveLoadsUnchanged();
    void requestOrderIsDocumentOrder();
    void livePanelsAbsentFromTheDocumentStayDocked();
    void oldVersionSide();
    void refused_data();
    void refused();
    void sequentialDevice_data();
    void sequentialDevice();
    void checkedBeforeAnyParse_data();
    void checkedBeforeAnyParse();
    void fastInfosetSharedValues_data();
    void fastInfosetSharedValues();
    void twoDocumentsOnOneDevice_data();
    void twoDocumentsOnOneDevice();
    void fileVariants();
    void refusedTrees_data();
    void refusedTrees();
    void nestingDepth_data();
    void nestingDepth();
    void floatingWindowBoundedToTheScreens();
    void panelRequestedHandlerDeleting_data();
    void panelRequestedHandlerDeleting();
};

void tst_DockLayoutDocument::initTestCase()
{
    // QSignalSpy can record a signal only if the argument's type is known to the meta-type system.
    // roundTrip and refused spy on panelRequested, so the pointer type is registered before any
    // test.
    qRegisterMetaType<DockPanelRequestedArgs *>();
}

// Offscreen top-level windows cannot pass size hints on; any other warning fails.
void tst_DockLayoutDocument::init()
{
    // The negative lookahead matches any message that does not start with the size hint text, and
    // a match fails the test. Qt drops the setting at the end of each test function, so it is made
    // again here instead of once in initTestCase().
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_DockLayoutDocument::cleanup()
{
    // Removes top-level windows that are still there after a row, such as a host made with new
    // when a failed check returned before its delete. Left alone, they would still be there for
    // the rows that follow.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        delete window;
}

void tst_DockLayoutDocument::freshManager()
{
    QWidget host;
    DockPanelManager manager(&host);
    const QByteArray data = save(manager);
    const QString text = QString::fromUtf8(data);
    // A manager without any panels still writes two layouts: the top split, Layout0, and the
    // central panel inside it, Layout1. They are what the dump shows as H[C].
    QVERIFY(text.contains(QLatin1String("<Panels Count=\"2\">")));
    QVERIFY(text.contains(QLatin1String("<Windows Count=\"0\"")));
    QVERIFY(text.contains(QLatin1String("<TopLayout ID=\"Layout0\"")));
    QVERIFY(text.contains(QLatin1String("<Client ID=\"Layout1\"")));
    QVERIFY(text.contains(QLatin1String("version=\"1.3\"")));
    QVERIFY(text.contains(QLatin1String("xmlns:Orvane=")));
    QVERIFY(load(manager, data));
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[C]"));
    // Loading a manager's own save must add and renumber nothing, so the second save is compared
    // byte for byte.
    QCOMPARE(save(manager), data);
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::roundTrip()
{
    // These outlive the inner block, so the first manager is gone by the time the second one
    // loads. What the second knows can come only from the bytes and from its own makePanels()
    // call.
    QByteArray first;
    QStringList states;
    QString tree;
    QString windowTree;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        DOCK_CHECK(manager);
        // Twelve tool panels and four documents. Closed, floating and auto-hidden panels stay in
        // the engine's list.
        QCOMPARE(manager.orv_d().layoutEngine->panels.size(), 16);
        QVERIFY(find(manager, QStringLiteral("Bookmarks"))->isAutoHide());
        QVERIFY(find(manager, QStringLiteral("Tasks"))->isAutoHide());
        // The array index is one less than the side number: index 0 holds side 1, the left edge
        // with Bookmarks, and index 2 holds side 3, the top edge with Tasks.
        QCOMPARE(manager.orv_d().layoutEngine->autoHidePanels[0]->side(), 1);
        QCOMPARE(manager.orv_d().layoutEngine->autoHidePanels[2]->side(), 3);
        first = save(manager);
        // Setting the variable prints the document as it was saved, which helps when writing or
        // repairing a pattern in refused_data().
        if (qEnvironmentVariableIsSet("DOCK_DUMP_DOCUMENT"))
            qInfo().noquote() << first;
        states = panelStates(manager);
        tree = DockTest::dump(manager);
        // The cast gives null if Find's top window is not a DockWindow, that is, if the panel did
        // not really float.
        auto *window = qobject_cast<DockWindow *>(find(manager, QStringLiteral("Find"))->topDockWindow());
        QVERIFY(window != nullptr);
        windowTree = DockTest::dump(window->layoutPanel());
        // The outer V is the window's own layout panel and the inner V is the split that arrange()
        // moved out, with Find above Watch.
        QCOMPARE(windowTree, QStringLiteral("V[V[T[Find*],T[Watch*]]]"));
        QVERIFY(find(manager, QStringLiteral("Closed"))->isClosed());
    }
    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager);
    QSignalSpy requested(&manager, &DockPanelManager::panelRequested);
    QVERIFY(load(manager, first));
    // All ids in the document belong to live panels, so the application must not be asked for any.
    QCOMPARE(requested.count(), 0);
    QCOMPARE(DockTest::dump(manager), tree);
    auto *window = qobject_cast<DockWindow *>(find(manager, QStringLiteral("Find"))->topDockWindow());
    QVERIFY(window != nullptr);
    QCOMPARE(DockTest::dump(window->layoutPanel()), windowTree);
    // Adds what the tree does not show: the state, the dock size and whether the panel is active.
    QCOMPARE(panelStates(manager), states);
    DOCK_CHECK(manager);
    const QByteArray second = save(manager);
    // The strictest of the comparisons, since the text also carries the window rectangle and the
    // remembered places of panels that are not docked at the moment.
    QCOMPARE(QString::fromUtf8(second), QString::fromUtf8(first));
}

void tst_DockLayoutDocument::missingPanelRequestedOnce()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        data = save(manager);
    }
    QWidget host;
    DockPanelManager manager(&host);
    // With the panel Errors missing, its id still stands twice in the document, as a tab of its
    // group and as an element of its own. The test expects one request for both.
    makePanels(manager, QStringLiteral("Errors"));
    QStringList asked;
    connect(&manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *args) {
        asked.append(args->id());
        // In a lambda a failed QVERIFY returns from the handler alone. The request then stays
        // unanswered and the load goes on, though the test is marked as failed.
        QVERIFY(!args->isDocument());
        // The handler sets no id on the new panel. The check below that it is "tool_errors" shows
        // that the load gives the panel the id it asked for.
        args->setPanel(new DockWidgetPanel(QStringLiteral("Errors"), &manager));
    });
    QVERIFY(load(manager, data));
    QCOMPARE(asked, QStringList() << QStringLiteral("tool_errors"));
    DockWidgetPanel *errors = find(manager, QStringLiteral("Errors"));
    QCOMPARE(errors->id(), QStringLiteral("tool_errors"));
    // At its tab, between Output and Locals, and current as it was.
    QCOMPARE(DockTest::dump(errors->parentPanel()), QStringLiteral("T[Output,Errors*,Locals]"));
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::missingPanelPlacedLater()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        data = save(manager);
    }
    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager, QStringLiteral("Errors"));
    // Nothing is connected to panelRequested, so the request goes unanswered. The load must still
    // succeed and keep the tab's place open.
    QVERIFY(load(manager, data));
    // The star of the current tab is removed before comparing, because the saved current tab is
    // the missing one and which tab stands in for it is not tested here.
    QCOMPARE(DockTest::dump(find(manager, QStringLiteral("Output"))->parentPanel()).remove(QLatin1Char('*')),
             QStringLiteral("T[Output,Locals]"));
    auto *errors = new DockWidgetPanel(QStringLiteral("Errors"), &manager);
    // The id has to be set before the panel is shown, as it is what links the new panel to the
    // place waiting for it.
    errors->setId(QStringLiteral("tool_errors"));
    manager.showDockPanel(errors, false);
    // The panel goes back between its old neighbours instead of being appended after Locals.
    QCOMPARE(DockTest::dump(errors->parentPanel()).remove(QLatin1Char('*')),
             QStringLiteral("T[Output,Errors,Locals]"));
    DOCK_CHECK(manager);
}

// A late panel's place survives saves made before it came: the ids waiting
// in a group are written there, and the document read back saves the same.
void tst_DockLayoutDocument::missingPanelsKeepTheirPlaceThroughASave()
{
    QString tree;
    const QByteArray data = arrangedDocument(&tree);
    // Errors shares its group; Properties is alone in its own.
    QWidget host;
    DockPanelManager manager(&host);
    // makePanels() can skip a single caption and two panels have to be missing, so the full set is
    // made and two are deleted. The list keeps pointers to the deleted panels and must not be used
    // after the loop.
    QList<DockWidgetPanel *> panels = makePanels(manager);
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        if (panel->caption() == QLatin1String("Errors") || panel->caption() == QLatin1String("Properties"))
            delete panel;
    }
    QVERIFY(load(manager, data));
    const QByteArray first = save(manager);
    // The short form without a Type is a reference from inside a group. Finding it shows that the
    // id is still listed as a tab, not merely described by an element of its own.
    QVERIFY(first.contains("<Panel ID=\"tool_errors\"/>"));
    QVERIFY(first.contains("<Panel ID=\"tool_properties\"/>"));
    // Loads and saves twice over, so that a waiting id lost or doubled a little at each pass would
    // also be noticed.
    QVERIFY(load(manager, first));
    QCOMPARE(save(manager), first);
    QVERIFY(load(manager, first));
    QCOMPARE(save(manager), first);

    // Both panels come only now, after three loads and the saves between them, and are shown
    // without any target; the remembered place alone decides where they go.
    for (const QString &caption : { QStringLiteral("Errors"), QStringLiteral("Properties") }) {
        auto *late = new DockWidgetPanel(caption, &manager);
        late->setId(QStringLiteral("tool_") + caption.toLower());
        manager.showDockPanel(late, false);
    }
    QCOMPARE(DockTest::dump(find(manager, QStringLiteral("Errors"))->parentPanel()).remove(QLatin1Char('*')),
             QStringLiteral("T[Output,Errors,Locals]"));
    // While Properties was missing, its group had no live panel at all. The group must still come
    // back, holding just this panel.
    QCOMPARE(DockTest::dump(find(manager, QStringLiteral("Properties"))->parentPanel()).remove(QLatin1Char('*')),
             QStringLiteral("T[Properties]"));
    // Compares the whole tree, so a late panel that reached the right group in the wrong part of
    // the layout fails here. The copy is needed because remove() changes the string it is called
    // on.
    QCOMPARE(DockTest::dump(manager).remove(QLatin1Char('*')), QString(tree).remove(QLatin1Char('*')));
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::ownSaveLoadsUnchanged_data()
{
    QTest::addColumn<QByteArray>("data");
    const QString top = split(QStringLiteral("L0"), { QStringLiteral("C"), QStringLiteral("G") });
    // An auto-hide side, Type 3, lists its groups in elements named Layout_1 instead of Panel. The
    // attribute is spelled Dirrection in the format and must be written that way.
    const QString side = QStringLiteral("<Panel ID=\"S\" Type=\"3\" DockCX=\"-1\" DockCY=\"-1\" Dirrection=\"1\">"
                                        "<Panels Count=\"1\"><Layout_1 ID=\"E\"/></Panels></Panel>");
    // An id without a panel remembers an empty group on an auto-hide side,
    // which only that memory keeps.
    QString ghost = panel(QStringLiteral("ghost"), QString());
    // Changes the last place alone. The docking place stays empty, so the panel is not docked
    // anywhere and merely remembers E. SmallManager has no panel "ghost".
    ghost.replace(QStringLiteral("<LastLayout ID=\"\"/>"), QStringLiteral("<LastLayout ID=\"E\"/>"));
    QTest::newRow("id without a panel remembers an empty group")
        << document({ top, central(), group(QStringLiteral("G"), { QStringLiteral("a") }),
                      panel(QStringLiteral("a"), QStringLiteral("G")), side, group(QStringLiteral("E"), {}), ghost });
    // G lists two tabs, but SmallManager only has "a", so "late" stays behind as a waiting id.
    QTest::newRow("id waiting in a group")
        << document({ top, central(), group(QStringLiteral("G"), { QStringLiteral("a"), QStringLiteral("late") }),
                      panel(QStringLiteral("a"), QStringLiteral("G")), panel(QStringLiteral("late"), QStringLiteral("G")) });
}

// What a manager saves after an accepted document, loaded again, saves the
// same.
void tst_DockLayoutDocument::ownSaveLoadsUnchanged()
{
    QFETCH(QByteArray, data);
    SmallManager small;
    QVERIFY(load(*small.manager, data));
    // The first save is the reference, not the text written by hand, which need not look like what
    // a manager writes.
    const QByteArray first = save(*small.manager);
    QVERIFY(load(*small.manager, first));
    QCOMPARE(QString::fromUtf8(save(*small.manager)), QString::fromUtf8(first));
    DOCK_CHECK(*small.manager);
}

// Missing ids are asked for in the order the document names them, whatever
// the order of any hash inside.
void tst_DockLayoutDocument::requestOrderIsDocumentOrder()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        data = save(manager);
    }
    QStringList expected;
    // Matches only references that close directly after the id. A panel's own element has a Type
    // after its ID and is passed over, and so are the ids of layouts, which start with neither
    // prefix.
    const QRegularExpression tab(QStringLiteral("<Panel ID=\"((tool|doc)_[^\"]+)\"/>"));
    for (auto it = tab.globalMatch(QString::fromUtf8(data)); it.hasNext();) {
        const QString id = it.next().captured(1);
        // An id referred to more than once counts at its first appearance, as it is asked for only
        // once.
        if (!expected.contains(id))
            expected.append(id);
    }
    // Makes sure the comparison means something: with no more than a few ids, a wrong order could
    // match by chance.
    QVERIFY(expected.size() > 8);
    // Each manager starts without any panels, so every id in the expected list has to be asked
    // for. The handler only records the ids, and the load must succeed without an answer.
    for (int run = 0; run < 3; ++run) {
        QWidget host;
        DockPanelManager manager(&host);
        QStringList asked;
        connect(&manager, &DockPanelManager::panelRequested, this,
                [&asked](DockPanelRequestedArgs *args) { asked.append(args->id()); });
        QVERIFY(load(manager, data));
        QCOMPARE(asked, expected);
    }
}

void tst_DockLayoutDocument::livePanelsAbsentFromTheDocumentStayDocked()
{
    QWidget host;
    DockPanelManager manager(&host);
    // Saved before A exists, so the document cannot name it.
    const QByteArray empty = save(manager);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QVERIFY(load(manager, empty));
    // A panel the document does not name (one the version that wrote it did
    // not have) keeps a docked place where the application put it.
    QVERIFY(!a->isClosed());
    QVERIFY(!a->isFloat() && !a->isAutoHide());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C]"));
    QVERIFY(manager.widgetPanelList().contains(a));
    // No id was set on the panel, so this also fixes the one derived from its caption: "A" gives
    // "panel_a", unchanged by the load.
    QCOMPARE(a->id(), QStringLiteral("panel_a"));
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::oldVersionSide()
{
    DockLayoutDocument document;
    // Version 1.1 counts the sides from 0, the current form from 1. The auto-hide panel L2 is
    // written with Dirrection="0" and has to come out as side 1.
    const QByteArray data = "<?xml version=\"1.0\"?><DockPanelLayouts type=\"layoutPanel\" version=\"1.1\">"
                            "<Panels Count=\"3\"><Panel ID=\"L0\" Type=\"1\" DockCX=\"-1\" DockCY=\"-1\" "
                            "Horizontal=\"True\"><Panels Count=\"1\"><Panel ID=\"L1\"/></Panels></Panel>"
                            "<Panel ID=\"L1\" Type=\"0\" DockCX=\"-1\" DockCY=\"-1\"/>"
                            "<Panel ID=\"L2\" Type=\"3\" DockCX=\"-1\" DockCY=\"-1\" Dirrection=\"0\">"
                            "<Panels Count=\"0\"/></Panel></Panels><Windows Count=\"0\"/>"
                            "<TopLayout ID=\"L0\"/><Client ID=\"L1\"/></DockPanelLayouts>";
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    // Reads without a manager, so the parsed value itself can be looked at. Both read() and
    // validate() report success with an empty string and an error with its text.
    QCOMPARE(DockLayoutDocumentReader::read(&reader, document, true), QString());
    // Index 2 is L2, as the panels keep the order of the document.
    QCOMPARE(document.panels.at(2).side, 1);
    QCOMPARE(DockLayoutDocumentReader::validate(document), QString());
}

void tst_DockLayoutDocument::refused_data()
{
    // The patterns are regular expressions applied to the arranged document, and every match is
    // replaced. They depend on the ids, sizes and layout numbers that arrange() leads to;
    // refused() fails a row that no longer matches.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    // Each row turns a good document into a bad one.
    QTest::newRow("count of one") << "<Panels Count=\"\\d+\">" << "<Panels Count=\"1\">";
    QTest::newRow("count beyond the panels") << "<Panels Count=\"(\\d+)\">" << "<Panels Count=\"99\">";
    QTest::newRow("empty count") << "<Panels Count=\"\\d+\">" << "<Panels Count=\"\">";
    QTest::newRow("version 1.4") << "version=\"1.3\"" << "version=\"1.4\"";
    QTest::newRow("wrong root") << "<DockPanelLayouts" << "<DockLayouts";
    // The space and Type in the pattern pick the panel's own element and leave the tab references
    // alone, so two elements end up with one id.
    QTest::newRow("duplicate panel id") << "ID=\"tool_classes\" Type" << "ID=\"tool_solution\" Type";
    QTest::newRow("duplicate layout id") << "<Panel ID=\"Layout2\" Type" << "<Panel ID=\"Layout1\" Type";
    // Tasks sits on side 3 and Bookmarks on side 1, so changing the 3 to 1 puts both auto-hide
    // panels on the left.
    QTest::newRow("two auto-hide panels on one side") << "Dirrection=\"3\"" << "Dirrection=\"1\"";
    // A floating window has a TopLayout too. Starting the pattern at the closing Windows tag
    // reaches the one of the main layout.
    QTest::newRow("top layout names a tab group") << "</Windows>\\s*<TopLayout ID=\"Layout\\d+\"/>"
                                                  << "</Windows><TopLayout ID=\"Layout1\"/>";
    QTest::newRow("client names a split") << "<Client ID=\"Layout\\d+\"/>" << "<Client ID=\"Layout0\"/>";
    QTest::newRow("split holds a panel") << "<Panel ID=\"Layout2\"/>" << "<Panel ID=\"tool_solution\"/>";
    // Layout0 is the top split, so the reference inside it now points back at its own holder.
    QTest::newRow("split holds itself") << "<Panel ID=\"Layout2\"/>" << "<Panel ID=\"Layout0\"/>";
    QTest::newRow("tab group holds a layout") << "<Panel ID=\"tool_solution\"/>" << "<Panel ID=\"Layout0\"/>";
    // The 220 is the width arrange() gives to Solution. The replacement is far above 2147483647,
    // the largest 32-bit integer, so it cannot be stored as a size.
    QTest::newRow("size out of range") << "DockCX=\"220\"" << "DockCX=\"99999999999\"";
    QTest::newRow("size not a number") << "DockCX=\"220\"" << "DockCX=\"wide\"";
    QTest::newRow("window far away") << "WindowRectLeft=\"-?\\d+\"" << "WindowRectLeft=\"-9000000\"";
    // Takes the attribute out altogether; the other three edges stay in place.
    QTest::newRow("window without a rectangle") << "WindowRectTop=\"-?\\d+\"" << "";
    QTest::newRow("content after the root") << "</DockPanelLayouts>" << "</DockPanelLayouts><Extra/>";
    // The class [\s\S] matches line breaks as well, so the pattern cuts everything from the first
    // Windows tag to the end and leaves the elements open.
    QTest::newRow("truncated") << "<Windows[\\s\\S]*" << "<Windows Count=\"1\">";
    // With an empty Type the element is no longer marked as a panel, yet the children that
    // describe its places are still there.
    QTest::newRow("panel without type has children") << "<Panel ID=\"tool_solution\" Type=\"DockWidgetPanel\""
                                                      << "<Panel ID=\"tool_solution\" Type=\"\"";
    // Shapes that cost Qt's parser far more than their size, refused before
    // it sees them.
    QString crowded = QStringLiteral("<DockPanelLayouts");
    // Adds the attributes a0="0" to a299="299" in front of the root's own, all with different
    // names, so the document is still well-formed XML.
    for (int i = 0; i < 300; ++i)
        crowded += QStringLiteral(" a%1=\"%1\"").arg(i);
    QTest::newRow("crowded root") << "<DockPanelLayouts" << crowded;
    QTest::newRow("entity declared")
        << "<DockPanelLayouts" << "<!DOCTYPE DockPanelLayouts [<!ENTITY e \"e\">]><DockPanelLayouts";
}

// A refused document leaves the layout as it was: the tree, every panel and
// the document saved again.
void tst_DockLayoutDocument::refused()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager);
    arrange(manager);
    const QByteArray before = save(manager);
    const QString tree = DockTest::dump(manager);
    const QStringList states = panelStates(manager);
    QString text = QString::fromUtf8(before);
    // Works on a copy, since replace() changes the string in place and the original text is needed
    // for the comparisons below.
    const QString bad = QString(text).replace(QRegularExpression(pattern), replacement);
    // Without this check a pattern that matches nothing would load the good document, and the row
    // would fail in a misleading way.
    QVERIFY2(bad != text, "the row changes nothing");
    QSignalSpy requested(&manager, &DockPanelManager::panelRequested);
    QVERIFY(!load(manager, bad.toUtf8()));
    // A request would mean the application had already been drawn into a load that is then turned
    // down.
    QCOMPARE(requested.count(), 0);
    QCOMPARE(DockTest::dump(manager), tree);
    QCOMPARE(panelStates(manager), states);
    QCOMPARE(QString::fromUtf8(save(manager)), text);
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::sequentialDevice_data()
{
    // The largest number of bytes the device hands out per read, with 0 for no limit.
    QTest::addColumn<int>("chunk");
    QTest::newRow("all at once") << 0;
    QTest::newRow("97 bytes per read") << 97;
    QTest::newRow("a byte per read") << 1;
}

void tst_DockLayoutDocument::sequentialDevice()
{
    QFETCH(int, chunk);
    QByteArray data;
    QString tree;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        data = save(manager);
        tree = DockTest::dump(manager);
    }
    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager);
    // A sequential device cannot be rewound, so the load has to find the end of the document as
    // the bytes arrive, even when a tag is split over several reads.
    SequentialDevice device(data, chunk);
    QVERIFY(manager.loadStateFromDevice(&device));
    QCOMPARE(DockTest::dump(manager), tree);
    // The document must be taken off the device completely, with nothing left behind for a next
    // reader.
    QVERIFY(device.atEnd());
}

void tst_DockLayoutDocument::checkedBeforeAnyParse_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("accepted");
    QByteArray crowded = "<a";
    // Puts 300 attributes on one small element, the same shape as the crowded root of
    // refused_data(), but below the root this time.
    for (int i = 0; i < 300; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    crowded += "/>";
    // A comment of 100,007 bytes after the root keeps the documents long in comparison with the
    // part that decides. In the accepted row it counts as part of the document.
    const QByteArray padding = "<!--" + QByteArray(100000, ' ') + "-->";
    QTest::newRow("plain") << QByteArray("<?xml version=\"1.0\"?><r><a b=\"1\"/></r>") + padding << true;
    QTest::newRow("crowded element") << "<?xml version=\"1.0\"?><r>" + crowded + "</r>" + padding << false;
    QTest::newRow("entity declared")
        << "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"e\">]><r>&e;</r>" + padding << false;
}

// Where a document ends on a pipe is found among bytes the check passed,
// and the read stops at its refusal.
void tst_DockLayoutDocument::checkedBeforeAnyParse()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, accepted);
    for (int chunk : { 0, 97 }) {
        // A new device and input for each chunk size, as one that has been read from would not
        // start at the beginning.
        SequentialDevice device(document, chunk);
        DocumentInput input(&device);
        // read() is called again on the next line, so it must give the same answer when repeated.
        // The two checks together allow no third result in any row.
        QCOMPARE(input.read() == DocumentInput::Read, accepted);
        QCOMPARE(input.read() == DocumentInput::Refused, !accepted);
        if (accepted)
            QCOMPARE(input.document(), document);
        // Nothing was taken off the device.
        QCOMPARE(device.readAll(), document);
    }
}

void tst_DockLayoutDocument::fastInfosetSharedValues_data()
{
    // The length of the one value that is shared, the limit the caller sets on the reader, and
    // whether the load should succeed.
    QTest::addColumn<int>("valueLength");
    QTest::addColumn<int>("callerLimit");
    QTest::addColumn<bool>("accepted");
    // About 3,000 uses of one value: 100 M characters from 120 KB.
    QTest::newRow("beyond the budget") << 32 * 1024 << -1 << false;
    // About 3,000 uses of 1,000 characters come to some 3 million, which passes with no limit from
    // the caller. The next row delivers the same amount against a limit of 100,000 and has to
    // fail.
    QTest::newRow("within the budget") << 1000 << -1 << true;
    QTest::newRow("within, the caller's tighter limit kept") << 1000 << 100000 << false;
}

// A short reference to a long value of the Fast Infoset table costs a copy
// at every use: what references deliver is bounded for the whole document.
void tst_DockLayoutDocument::fastInfosetSharedValues()
{
    QFETCH(int, valueLength);
    QFETCH(int, callerLimit);
    QFETCH(bool, accepted);
    QString savedTree;
    const QByteArray data = arrangedDocument(&savedTree);
    QByteArray octets = DockFastInfoset::sharedValue(data, "Panel", 100, valueLength);
    QVERIFY(!octets.isEmpty());
    // The input itself stays below 200 KB, so a refusal is due to what the references expand to
    // and not to the size of the data.
    QVERIFY(octets.size() < 200 * 1024);

    QWidget host;
    DockPanelManager manager(&host);
    makePanels(manager);
    // Taken before the load and without arrange(), so it differs from savedTree and shows whether
    // the document was applied.
    const QString tree = DockTest::dump(manager);
    QBuffer buffer(&octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    reader.setEntityExpansionLimit(callerLimit);
    QCOMPARE(manager.loadStateFromXML(&reader), accepted);
    // Whatever limit applies during the load, the caller's own must be in place again afterwards,
    // after a refusal as well.
    QCOMPARE(reader.entityExpansionLimit(), callerLimit);
    if (accepted) {
        QCOMPARE(DockTest::dump(manager), savedTree);
    } else {
        QVERIFY(reader.hasError());
        // The message tells this refusal from others: a document rejected for its layout would
        // also return false, but with another text or none.
        QVERIFY2(reader.errorString().contains(QLatin1String("Maximum number of characters")),
                 qPrintable(reader.errorString()));
        QCOMPARE(DockTest::dump(manager), tree);
    }
    DOCK_CHECK(manager);
}

void tst_DockLayoutDocument::twoDocumentsOnOneDevice_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("all at once") << 0;
    QTest::newRow("97 bytes per read") << 97;
}

void tst_DockLayoutDocument::twoDocumentsOnOneDevice()
{
    QFETCH(int, chunk);
    // Holds two complete documents directly after one another, the second saved after two panels
    // were closed.
    QByteArray both;
    QString firstTree;
    QString secondTree;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        both = save(manager);
        firstTree = DockTest::dump(manager);
        manager.closeDockPanel(find(manager, QStringLiteral("Properties")));
        manager.closeDockPanel(find(manager, QStringLiteral("Toolbox")));
        both += save(manager);
        secondTree = DockTest::dump(manager);
    }
    // If the trees were equal, reading the first document twice would look the same as reading
    // both.
    QVERIFY(firstTree != secondTree);
    for (bool sequential : { false, true }) {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        QBuffer buffer;
        buffer.setData(both);
        buffer.open(QIODevice::ReadOnly);
        SequentialDevice stream(both, chunk);
        // The cast gives both branches of the conditional a common type. One round uses the random
        // access buffer and the other the stream, with the same expectations.
        QIODevice *device = sequential ? static_cast<QIODevice *>(&stream) : &buffer;
        // The load must stop right behind the first document and leave the device there. Reading
        // ahead without giving the bytes back would make the next load fail.
        QVERIFY(manager.loadStateFromDevice(device));
        QCOMPARE(DockTest::dump(manager), firstTree);
        QVERIFY(manager.loadStateFromDevice(device));
        QCOMPARE(DockTest::dump(manager), secondTree);
        QVERIFY(device->atEnd());
        // With both documents used up there is nothing left to read, and an empty rest is a
        // failure, not an empty layout.
        QVERIFY(!manager.loadStateFromDevice(device));
    }
}

void tst_DockLayoutDocument::fileVariants()
{
    QWidget host;
    DockPanelManager manager(&host);
    manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.xml"));
    QVERIFY(manager.saveStateToFile(path));
    QVERIFY(manager.loadStateFromFile(path));
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C]"));
    // The folder does not exist, and saving reports this instead of creating it.
    QVERIFY(!manager.saveStateToFile(dir.filePath(QStringLiteral("missing/layout.xml"))));
    QVERIFY(!manager.loadStateFromFile(dir.filePath(QStringLiteral("missing.xml"))));
}

void tst_DockLayoutDocument::refusedTrees_data()
{
    // In the rows below L0 is the top split, C the central panel, S and T are further splits, D is
    // a document split and G the group in question. Only "a" and "d" exist in the manager.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    const QString g = QStringLiteral("G");
    const QString a = QStringLiteral("a");
    QTest::newRow("well formed") << document({ split(QStringLiteral("L0"), { QStringLiteral("C"), g }), central(),
                                               group(g, { a }), panel(a, g) })
                                 << true;
    // The document split D takes the place of the central panel as the client, so there is no C in
    // this document.
    QTest::newRow("a document in a document group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("D") }), split(QStringLiteral("D"), { g }, 4),
                      group(g, { QStringLiteral("d") }, 5), panel(QStringLiteral("d"), g, true) },
                    QString(), QStringLiteral("L0"), QStringLiteral("D"))
        << true;
    // The panel names G as its place but G lists no tabs. Such a group is just a remembered place
    // and may stand outside the tree.
    QTest::newRow("an empty remembered group held by nothing")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C") }), central(), group(g, {}),
                      panel(a, g) })
        << true;
    // L0 holds S and T correctly; the fault lies in G, which would need two parents.
    QTest::newRow("child held by two splits")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("T") }),
                      central(), split(QStringLiteral("S"), { g }), split(QStringLiteral("T"), { g }),
                      group(g, { a }), panel(a, g) })
        << false;
    // S and T form a ring that L0 does not reach, so a walk down from the top would never meet it.
    // Nearly the same G as in the good row hangs from that ring.
    QTest::newRow("two splits holding each other")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C") }), central(),
                      split(QStringLiteral("S"), { QStringLiteral("T") }),
                      split(QStringLiteral("T"), { QStringLiteral("S"), g }), group(g, { a }), panel(a, g) })
        << false;
    // Differs from the accepted empty group by its one tab: a group that shows a panel needs a
    // holder.
    QTest::newRow("tab group held by nothing")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C") }), central(), group(g, { a }),
                      panel(a, g) })
        << false;
    // G has a holder here, but S itself hangs from nothing, so being held is not enough without a
    // path up to L0.
    QTest::newRow("tab group under a split held by nothing")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C") }), central(),
                      split(QStringLiteral("S"), { g }), group(g, { a }), panel(a, g) })
        << false;
    QTest::newRow("document panel in a plain group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C"), g }), central(),
                      group(g, { QStringLiteral("d") }), panel(QStringLiteral("d"), g, true) })
        << false;
    // The document calls "d" a widget panel, while the live panel is a document. The kind of the
    // live panel counts, so the row is refused like the one before.
    QTest::newRow("live document panel in a plain group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("C"), g }), central(),
                      group(g, { QStringLiteral("d") }), panel(QStringLiteral("d"), g) })
        << false;
    // A tool panel dropped on a document group's centre stands among the
    // documents, and its layout loads back.
    QTest::newRow("widget panel in a document group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("D") }), split(QStringLiteral("D"), { g }, 4),
                      group(g, { a }, 5), panel(a, g) },
                    QString(), QStringLiteral("L0"), QStringLiteral("D"))
        << true;
    // The reverse case: the document calls "a" a document, the live panel is a widget panel, and a
    // document group takes either kind.
    QTest::newRow("live widget panel in a document group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("D") }), split(QStringLiteral("D"), { g }, 4),
                      group(g, { a }, 5), panel(a, g, true) },
                    QString(), QStringLiteral("L0"), QStringLiteral("D"))
        << true;
    // Not supplied by the application, it waits there for a later load.
    const QString t = QStringLiteral("tool");
    // SmallManager has no panel "tool" and no one answers the request, so G shows "d" and keeps
    // the other id waiting.
    QTest::newRow("missing widget panel in a document group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("D") }), split(QStringLiteral("D"), { g }, 4),
                      group(g, { QStringLiteral("d"), t }, 5), panel(QStringLiteral("d"), g, true), panel(t, g) },
                    QString(), QStringLiteral("L0"), QStringLiteral("D"))
        << true;
    // ... beside a missing document that names the group but is not among
    // its tabs: each keeps its place through a save.
    QTest::newRow("missing widget panel and document in a document group")
        << document({ split(QStringLiteral("L0"), { QStringLiteral("D") }), split(QStringLiteral("D"), { g }, 4),
                      group(g, { QStringLiteral("d"), QStringLiteral("atool") }, 5),
                      panel(QStringLiteral("d"), g, true), panel(QStringLiteral("atool"), g),
                      panel(QStringLiteral("zdoc"), g, true) },
                    QString(), QStringLiteral("L0"), QStringLiteral("D"))
        << true;
}

// Trees the manager could not hold consistently are refused whole; the
// accepted ones pass the consistency check once shown.
void tst_DockLayoutDocument::refusedTrees()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    SmallManager m;
    // The baseline for the refused rows: the layout must save to exactly these bytes after the
    // failed load.
    const QByteArray before = save(*m.manager);
    QCOMPARE(load(*m.manager, data), accepted);
    if (!accepted)
        QCOMPARE(save(*m.manager), before);
    // The host is shown for refused rows too, since the earlier layout must still work on screen
    // and not merely save the same.
    m.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m.host));
    DOCK_CHECK(*m.manager);
    if (!accepted)
        return;
    // What an accepted tree saves loads back to itself.
    const QByteArray first = save(*m.manager);
    QVERIFY(load(*m.manager, first));
    QCOMPARE(save(*m.manager), first);
    DOCK_CHECK(*m.manager);
}

void tst_DockLayoutDocument::nestingDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("accepted");
    // The rows fix the limit only roughly: 30 levels must load and 1000 must not.
    QTest::newRow("a dozen levels") << 12 << true;
    QTest::newRow("thirty levels") << 30 << true;
    QTest::newRow("a thousand levels") << 1000 << false;
    QTest::newRow("thirty thousand levels") << 30000 << false;
}

// No screen shows more than a few dozen nested levels; deeper documents
// are refused before anything is built.
void tst_DockLayoutDocument::nestingDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    SmallManager m;
    const QByteArray data = nestedDocument(depth);
    // Even 30,000 splits of about 125 bytes each make less than 4 MB, so it is the depth that gets
    // the document refused and not its length.
    QVERIFY(data.size() < 64 * 1024 * 1024);
    QCOMPARE(load(*m.manager, data), accepted);
    // The same document again, into the same manager, from a device that cannot seek and gives 97
    // bytes at a time. The verdict must not depend on how the data arrives.
    SequentialDevice device(data, 97);
    QCOMPARE(m.manager->loadStateFromDevice(&device), accepted);
    m.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m.host));
    DOCK_CHECK(*m.manager);
    // The first widget panel is "a", which stands in the innermost split, so finding it open shows
    // that the load got down to the last level.
    if (accepted)
        QVERIFY(!m.manager->widgetPanelList().constFirst()->isClosed());
}

// A window far larger than any screen cannot be painted: it is cut to the
// screens' size.
void tst_DockLayoutDocument::floatingWindowBoundedToTheScreens()
{
    const QString g = QStringLiteral("G");
    const QString a = QStringLiteral("a");
    // The rectangle runs from -30000 to 30000 across and from 10 to 30000 down, about 60,000 by
    // 30,000 pixels. It is accepted as a document and cut down when the window is made.
    const QString window = QStringLiteral("<Panel Type=\"DockWindow\" DockCX=\"-1\" DockCY=\"-1\" WindowRectTop=\"10\" "
                                          "WindowRectBottom=\"30000\" WindowRectLeft=\"-30000\" "
                                          "WindowRectRight=\"30000\"><TopLayout ID=\"W\"/></Panel>");
    const QByteArray data = document({ split(QStringLiteral("L0"), { QStringLiteral("C") }), central(),
                                       split(QStringLiteral("W"), { g }), group(g, { a }), panel(a, g) },
                                     window);
    SmallManager m;
    QVERIFY(load(*m.manager, data));
    DockWidgetPanel *panel = m.manager->widgetPanelList().constFirst();
    QVERIFY(panel->isFloat());
    QWidget *floating = panel->topDockWindow();
    // Starts as an empty rectangle and grows to enclose the screens, so with several of them the
    // bound is their common extent and not the size of one.
    QRect screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens |= screen->geometry();
    QVERIFY(floating->width() <= screens.width());
    QVERIFY(floating->height() <= screens.height());
    m.host.show();
    floating->show();
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    // Painting the window into a pixmap has to work, which is the purpose of the cut.
    QVERIFY(!floating->grab().isNull());
    DOCK_CHECK(*m.manager);

    // Beyond what any window system places, the document is refused.
    QByteArray far = data;
    // Ten times the accepted edge. Together with the load above, this places the limit on
    // coordinates between 30,000 and 300,000.
    far.replace("WindowRectRight=\"30000\"", "WindowRectRight=\"300000\"");
    QVERIFY(!load(*m.manager, far));
}

void tst_DockLayoutDocument::panelRequestedHandlerDeleting_data()
{
    QTest::addColumn<bool>("deleteHost");
    QTest::newRow("manager") << false;
    QTest::newRow("host") << true;
}

// The application's answer to a request deletes the manager or its host in
// the middle of the load.
void tst_DockLayoutDocument::panelRequestedHandlerDeleting()
{
    QFETCH(bool, deleteHost);
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        makePanels(manager);
        arrange(manager);
        data = save(manager);
    }
    // Both objects are made with new because the handler deletes them, and the QPointers turn null
    // when that happens, so the test can ask afterwards what is left.
    QPointer<QWidget> host = new QWidget;
    QPointer<DockPanelManager> manager = new DockPanelManager(host.data());
    makePanels(*manager, QStringLiteral("Errors"));
    // Docks two panels and shows the host, so the deletion hits a manager with a visible layout
    // and not an empty one.
    manager->insertDockPanel(find(*manager, QStringLiteral("Solution")), Orvane::LeftDockPanelArea);
    manager->insertDockPanel(find(*manager, QStringLiteral("Output")), Orvane::BottomDockPanelArea);
    host->resize(800, 600);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    int calls = 0;
    // The manager, which is sending the signal, is destroyed inside its own emission. The handler
    // and the counter belong to the test and outlive it.
    connect(manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *) {
        ++calls;
        if (deleteHost)
            delete host.data();
        else
            delete manager.data();
    });
    // The load has to notice that its manager is gone, touch nothing of it any more and report
    // failure.
    QVERIFY(!load(*manager, data));
    // Errors is the one panel left out, and after its request nothing more may be asked for.
    QCOMPARE(calls, 1);
    // Holds in both rows, because deleting the host deletes the manager with it. The host survives
    // when the manager alone was deleted.
    QVERIFY(manager.isNull());
    QCOMPARE(host.isNull(), deleteHost);
    // Carries out deletions put off with deleteLater() at once, so that trouble they cause appears
    // in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Does nothing in the row where the handler has already deleted the host, as the pointer is
    // null then.
    delete host.data();
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_DockLayoutDocument)

#include "tst_docklayoutdocument.moc"
