// The manager, its options, the layout engine and the central panel.
#include "docktesthelpers.h"

#include "commonstyle.h"
#include "dockmainwindowlayout.h"
#include "dockpaneloptions.h"
#include "dockwindowbase.h"
#include "docktitlebar.h"

#include <QtCore/QPointer>
#include <functional>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTextEdit>

namespace {
// A window hosting no tree, recording the focus changes it is told of.
class RecordingWindow : public DockWindowBase
{
public:
    // There is no tree behind this window, so the overrides for it have nothing to return or do;
    // the engine can still call them.
    DockLayoutPanel *layoutPanel() const override { return nullptr; }
    void setLayoutPanel(DockLayoutPanel *) override {}
    void relayout() override {}
    void checkEmpty() override {}
    bool isFloatingWindow() const override { return true; }
    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override
    {
        changes.append(qMakePair(oldWidget, newWidget));
    }
    // The pairs in order of arrival. The pointers are compared by the test and never followed.
    QList<QPair<QWidget *, QWidget *>> changes;
};
} // namespace

// Tests the docking manager through its public calls and through private state reached with
// orv_d(). A test typically adds panels to a plain host widget and compares DockTest::dump() with
// the expected tree: in H[V[T[A*,B]],C], T[...] is a group with the captions of its tabs and the C
// beside it is the central panel, though a panel may have the caption C as well. Tests that need
// keyboard focus show and activate the host first, as Qt gives focus only in an active window.
// Where handlers delete panels, a QPointer tells whether a panel is still alive.
class tst_DockManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionsDefaults();
    void requestedArgs();
    void freshManager();
    void hostsQMainWindow();
    void hostsQMainWindowWithoutCentralWidget();
    void styleEnsuredOnStyleChange();
    void nestedBracketsRelayoutOnce();
    void bracketWhileLoadingDoesNotRelayout();
    void unmatchedEndUpdate();
    void generatedIds();
    void generatedIdsKeepPercentSigns_data();
    void generatedIdsKeepPercentSigns();
    void refusedRenameKeepsNameAndId();
    void layoutRecordOfAPanel();
    void vetoes_data();
    void vetoes();
    void unpinningADockedPanel();
    void closeRefusedByContent();
    void contentDeletingItsPanelOnClose();
    void dockBackWithHandlerDeletingPanels_data();
    void dockBackWithHandlerDeletingPanels();
    void panelDeletedByVetoHandler_data();
    void panelDeletedByVetoHandler();
    void closedPanelReturnsToRememberedGroup();
    void closedPanelWithoutGroupFloats();
    void restoreUnknownPanel();
    void clearDockPanels();
    void clearDockPanelsWithHandlerDeletingAPanel();
    void showDockPanelWithHandlerDeletingIt();
    void marginAppliesAtNextRelayout();
    void managerDeletesItsPanels();
    void panelDeletedByApplicationLeavesCleanly();
    void lastPanelOfAGroupDeletedByApplication();
    void groupDeletedByApplication();
    void activationSignals();
    void focusChangesReachShownWindows();
    void layoutHandlerChangesTheTree_data();
    void layoutHandlerChangesTheTree();
    void activationHandlerChangesTheTree_data();
    void activationHandlerChangesTheTree();
    void emptyGroupRemembered();
    void centralWidgetSwap();
};

void tst_DockManager::optionsDefaults()
{
    DockPanelOptions options(nullptr);
    QCOMPARE(int(options.features()), 0);
    QCOMPARE(options.margin(), 0);
    QVERIFY(options.isDockPanelFullContentsWhileDraggingShown());
    QVERIFY(options.isArrowMarkersShown());
    QVERIFY(options.isDockPanelTransparentWhileDragging());
    QVERIFY(options.isAutoHideAnimationEnabled());
    QCOMPARE(options.autoHideAnimationDuration(), 200);
    QCOMPARE(options.autoHideAnimationEasingCurve().type(), QEasingCurve::OutExpo);
    QCOMPARE(options.autoHideInactiveInterval(), 1000);
    QCOMPARE(options.parent(), nullptr);
}

void tst_DockManager::requestedArgs()
{
    DockPanelRequestedArgs args(QStringLiteral("panel_x"), true);
    QCOMPARE(args.id(), QStringLiteral("panel_x"));
    QVERIFY(args.isDocument());
    QVERIFY(!args.isHandled());
    QCOMPARE(args.panel(), nullptr);
    // Setting a panel counts as an answer even when it is null. That lets a handler say there is
    // no such panel, which panel() alone could not tell from no answer.
    args.setPanel(nullptr);
    QVERIFY(args.isHandled());
    QCOMPARE(args.panel(), nullptr);
}

void tst_DockManager::freshManager()
{
    QWidget host;
    DockPanelManager manager(&host);
    QCOMPARE(manager.managedWidget(), &host);
    QVERIFY(qobject_cast<DockMainWindowLayout *>(host.layout()) != nullptr);
    QCOMPARE(static_cast<DockMainWindowLayout *>(host.layout())->dockPanelManager(), &manager);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[C]"));
    const DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    // Two layout panels exist before any dock panel is added, the root among them; the dump of
    // this empty tree is H[C].
    QCOMPARE(engine->layoutPanels.size(), 2);
    QVERIFY(engine->layoutPanels.contains(engine->rootPanel));
    QVERIFY(qobject_cast<DockCentralPanel *>(engine->centralPanel) != nullptr);
    // qobject_cast compares meta objects while inherits() compares class names, so a CommonStyle
    // whose meta object comes from another binary still passes.
    QVERIFY(qobject_cast<CommonStyle *>(QApplication::style()) != nullptr
            || QApplication::style()->inherits("CommonStyle"));
    DOCK_CHECK(manager);
}

void tst_DockManager::hostsQMainWindow()
{
    QMainWindow window;
    auto *edit = new QTextEdit;
    window.setCentralWidget(edit);
    auto *manager = new DockPanelManager(&window);
    QWidget *host = manager->managedWidget();
    QVERIFY(host != nullptr);
    // A QMainWindow keeps its own layout, so the manager works in a host widget instead. The host
    // takes the place of the central widget, and the former central widget becomes the manager's.
    QCOMPARE(window.centralWidget(), host);
    QCOMPARE(manager->centralWidget(), edit);
    QVERIFY(manager->orv_d().centralPanelVisible);
    DockWidgetPanel *left = manager->addDockPanel(QStringLiteral("Left"), Orvane::LeftDockPanelArea);
    window.resize(640, 480);
    window.show();
    QTRY_VERIFY(edit->isVisible());
    QTRY_VERIFY(left->isVisible());
    // The two widgets have different parents, so both positions are mapped to the window before
    // they are compared.
    QVERIFY(left->mapTo(&window, QPoint(0, 0)).x() < edit->mapTo(&window, QPoint(0, 0)).x());
    DOCK_CHECK(*manager);
}

void tst_DockManager::hostsQMainWindowWithoutCentralWidget()
{
    // Declared outside the block so that it can still be asked about the host after the window is
    // gone.
    QPointer<QWidget> host;
    {
        QMainWindow window;
        auto *manager = new DockPanelManager(&window);
        host = manager->managedWidget();
        QVERIFY(host != nullptr);
        // With no central widget to take over, the host is not put into the window and has no
        // parent, so Qt's parent and child deletion would not remove it along with the window.
        QVERIFY(window.centralWidget() == nullptr);
        QCOMPARE(host->parentWidget(), nullptr);
    }
    // The host does not outlive the window it was made for.
    QVERIFY(host.isNull());
}

void tst_DockManager::styleEnsuredOnStyleChange()
{
    QWidget host;
    DockPanelManager manager(&host);
    QVERIFY(QApplication::style()->inherits("CommonStyle"));
    // A plain style set on the host triggers the style change; the
    // application style is the suite's again afterwards.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle *plain = QStyleFactory::create(QStringLiteral("Fusion"));
    host.setStyle(plain);
    QVERIFY(QApplication::style()->inherits("CommonStyle"));
    // QWidget::setStyle() does not take ownership. The style is unset before it is deleted, or the
    // host would go on pointing at it.
    host.setStyle(nullptr);
    delete plain;
}

void tst_DockManager::nestedBracketsRelayoutOnce()
{
    QWidget host;
    DockPanelManager manager(&host);
    // Building the manager may already have caused a layout, so the count is compared with this
    // starting value and not with zero.
    const int before = manager.orv_d().relayoutCount;
    manager.beginUpdate();
    manager.beginUpdate();
    manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    manager.endUpdate();
    // The inner endUpdate() takes the depth from 2 to 1 and must not lay out. The outer one
    // reaches 0 and does so once, for both panels together.
    QCOMPARE(manager.orv_d().relayoutCount, before);
    manager.endUpdate();
    QCOMPARE(manager.orv_d().relayoutCount, before + 1);
    DOCK_CHECK(manager);
}

void tst_DockManager::bracketWhileLoadingDoesNotRelayout()
{
    QWidget host;
    DockPanelManager manager(&host);
    const int before = manager.orv_d().relayoutCount;
    // While ioState is nonzero even the outermost endUpdate() leaves the layout alone. The state
    // is set by hand here and put back before the manager is destroyed.
    manager.orv_d().ioState = 1;
    manager.beginUpdate();
    manager.endUpdate();
    QCOMPARE(manager.orv_d().relayoutCount, before);
    manager.orv_d().ioState = 0;
}

void tst_DockManager::unmatchedEndUpdate()
{
    QWidget host;
    DockPanelManager manager(&host);
    const int before = manager.orv_d().relayoutCount;
    // An endUpdate() with no beginUpdate() before it is ignored. Were the count to fall to -1, the
    // next beginUpdate() would bring it to 0 and not 1, and that bracket would no longer end in
    // its layout.
    manager.endUpdate();
    QCOMPARE(manager.orv_d().updateCount, 0);
    QCOMPARE(manager.orv_d().relayoutCount, before);
    manager.beginUpdate();
    QCOMPARE(manager.orv_d().updateCount, 1);
    manager.endUpdate();
    QCOMPARE(manager.orv_d().relayoutCount, before + 1);
}

void tst_DockManager::generatedIds()
{
    QWidget host;
    DockPanelManager manager(&host);
    // An id is "panel_" and the caption in lower case, with the space turned into an underscore.
    // Captions that differ only in case therefore collide, and the second gets "_0". An empty
    // caption leaves the bare prefix, so its second id has two underscores.
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("Panel X"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("panel x"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *c = manager.addDockPanel(QString(), Orvane::LeftDockPanelArea);
    DockWidgetPanel *d = manager.addDockPanel(QString(), Orvane::LeftDockPanelArea);
    QCOMPARE(a->id(), QStringLiteral("panel_panel_x"));
    QCOMPARE(b->id(), QStringLiteral("panel_panel_x_0"));
    QCOMPARE(c->id(), QStringLiteral("panel_"));
    QCOMPARE(d->id(), QStringLiteral("panel__0"));
    // The object name follows the id, also when the id was generated.
    QCOMPARE(a->objectName(), a->id());
    const DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    // Asked directly, the engine forms the id in the same way. No number is added because the
    // panels above took panel_panel_x and not panel_x.
    QCOMPARE(engine->uniqueId(QStringLiteral("X")), QStringLiteral("panel_x"));
    DOCK_CHECK(manager);
}

void tst_DockManager::generatedIdsKeepPercentSigns_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // QString::arg() fills the lowest numbered marker it finds, so a caption put into a pattern
    // could have its own %1 or %2 replaced by the next argument. Here the 0 has to end up behind
    // the caption, giving panel_load_%2_0, and not inside it.
    QTest::newRow("%2") << "Load %2" << "panel_load_%2" << "panel_load_%2_0";
    QTest::newRow("%1") << "%1" << "panel_%1" << "panel_%1_0";
}

// A caption is text, not a pattern: its percent signs stay in the id.
void tst_DockManager::generatedIdsKeepPercentSigns()
{
    QFETCH(QString, caption);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(caption, Orvane::LeftDockPanelArea);
    // The same caption a second time takes the id through the numbering step too, where a percent
    // sign could get lost just as well.
    DockWidgetPanel *b = manager.addDockPanel(caption, Orvane::LeftDockPanelArea);
    QCOMPARE(a->id(), first);
    QCOMPARE(b->id(), second);
}

void tst_DockManager::layoutRecordOfAPanel()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;

    // A panel never placed has no id yet: asking for its record names it.
    auto *loose = new DockWidgetPanel(QStringLiteral("Fresh Panel"), &manager);
    QVERIFY(loose->id().isEmpty());
    PanelLayoutInfo *looseRecord = loose->layoutRecord();
    QVERIFY(looseRecord != nullptr);
    QCOMPARE(loose->id(), QStringLiteral("panel_fresh_panel"));
    QCOMPARE(loose->objectName(), loose->id());
    // infoFor() returns a reference into the engine's own store, so equal addresses show that the
    // panel and the engine work on one record and not on copies.
    QCOMPARE(looseRecord, &engine->infoFor(loose, loose->id()));
    QCOMPARE(loose->layoutRecord(), looseRecord);
    // -1 means that no tab position is remembered.
    QCOMPARE(looseRecord->tabIndex, -1);
    QCOMPARE(loose->otherStateLayout(false), nullptr);
    QCOMPARE(loose->otherStateLayout(true), nullptr);

    // A docked panel's record holds its group as docking and last layout, and
    // keeps it while the panel is closed.
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("Tools"), Orvane::LeftDockPanelArea);
    // Inside with a target panel puts the new panel into the target's group as another tab, so A
    // and B share one parent.
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("Output"), Orvane::InsideDockPanelArea, a);
    auto *group = qobject_cast<DockLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    QCOMPARE(b->parentPanel(), group);
    const PanelLayoutInfo *record = a->layoutRecord();
    QCOMPARE(record->dockingLayout, group);
    QCOMPARE(record->lastLayout, group);
    // The docked group is the answer for false. For true there is none, as this panel has only
    // ever been docked.
    QCOMPARE(a->otherStateLayout(false), group);
    QCOMPARE(a->otherStateLayout(true), nullptr);
    // The record outlives the close, and that is how showDockPanel() finds the way back to the
    // same group.
    manager.closeDockPanel(a);
    QVERIFY(a->isClosed());
    QCOMPARE(a->otherStateLayout(false), group);
    manager.showDockPanel(a);
    QCOMPARE(a->parentPanel(), group);
    DOCK_CHECK(manager);

    // Without a manager there is no engine to hold a record, so these calls must return null and
    // not reach through the manager. The panel has no parent either, so the test deletes it.
    auto *orphan = new DockWidgetPanel(nullptr);
    QCOMPARE(orphan->layoutRecord(), nullptr);
    QCOMPARE(orphan->otherStateLayout(false), nullptr);
    delete orphan;
}

void tst_DockManager::refusedRenameKeepsNameAndId()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::LeftDockPanelArea);
    const DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    QVERIFY(engine->layoutInfo.contains(QStringLiteral("panel_b")));

    // Ids are the keys of layoutInfo, so two panels with one id would share a record. Whichever
    // setter is used, a taken id is refused, and id and object name both stay as they were.
    b->setId(QStringLiteral("panel_a"));
    QCOMPARE(b->id(), QStringLiteral("panel_b"));
    QCOMPARE(b->objectName(), QStringLiteral("panel_b"));
    b->setObjectName(QStringLiteral("panel_a"));
    QCOMPARE(b->id(), QStringLiteral("panel_b"));
    QCOMPARE(b->objectName(), QStringLiteral("panel_b"));
    // An empty name is refused in the same way as a taken one.
    b->setObjectName(QString());
    QCOMPARE(b->id(), QStringLiteral("panel_b"));
    QCOMPARE(b->objectName(), QStringLiteral("panel_b"));

    // An accepted rename moves the layout information along.
    b->setObjectName(QStringLiteral("tools"));
    QCOMPARE(b->id(), QStringLiteral("tools"));
    QVERIFY(engine->layoutInfo.contains(QStringLiteral("tools")));
    // The record has to leave its old key as well. Left behind, it would keep describing a panel
    // that now goes by another id.
    QVERIFY(!engine->layoutInfo.contains(QStringLiteral("panel_b")));
    QCOMPARE(a->id(), QStringLiteral("panel_a"));
}

void tst_DockManager::vetoes_data()
{
    QTest::addColumn<int>("operation");
    // What the handler leaves in the flag: false refuses, true lets it go.
    QTest::addColumn<bool>("answer");
    // The position in this list is the operation number that vetoes() switches on, so the two have
    // to keep the same order. Four operations with two answers each make eight rows, such as
    // "show, handled set to false".
    const char *const names[] = { "show", "close", "auto hide", "float" };
    for (int operation = 0; operation < 4; ++operation) {
        for (const bool answer : { false, true }) {
            QTest::addRow("%s, handled set to %s", names[operation], answer ? "true" : "false")
                << operation << answer;
        }
    }
}

void tst_DockManager::vetoes()
{
    QFETCH(int, operation);
    QFETCH(bool, answer);
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *panel = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // Only a closed panel can be shown, so this case closes it first, before the dump is taken; a
    // refused show must then leave the tree as it was with the panel closed.
    if (operation == 0)
        manager.closeDockPanel(panel);
    const QString before = DockTest::dump(manager);
    bool preset = false;
    int calls = 0;
    // Keeps the value the flag arrived with, then overwrites it with the answer. The flag is a
    // reference and the connection direct, so the manager can read the answer as soon as the
    // signal returns.
    const auto veto = [&](DockPanelBase *p, bool &handled) {
        QCOMPARE(p, panel);
        preset = handled;
        handled = answer;
        ++calls;
    };
    switch (operation) {
    case 0:
        connect(&manager, &DockPanelManager::aboutToShow, this, veto);
        manager.showDockPanel(panel);
        break;
    case 1:
        connect(&manager, &DockPanelManager::aboutToClose, this, veto);
        manager.closeDockPanel(panel);
        break;
    case 2:
        connect(&manager, &DockPanelManager::aboutToAutoHide, this, veto);
        manager.setDockPanelAutoHide(panel, true);
        break;
    case 3:
        connect(&manager, &DockPanelManager::aboutToFloat, this, veto);
        // A refused float has no window to return, so the result is null exactly when the answer
        // is false.
        QCOMPARE(manager.addDockWindow(panel, QRect(0, 0, 100, 100)) != nullptr, answer);
        break;
    }
    // Each operation asks once, and the flag arrives as true, so a handler that leaves it alone
    // lets the operation go ahead.
    QCOMPARE(calls, 1);
    QVERIFY(preset);
    if (!answer) {
        QCOMPARE(DockTest::dump(manager), before);
    } else {
        // Left true, the flag lets the change go ahead.
        switch (operation) {
        case 0:
            QVERIFY(!panel->isClosed());
            break;
        case 1:
            QVERIFY(panel->isClosed());
            break;
        case 2:
            QVERIFY(panel->isAutoHide());
            break;
        case 3:
            QVERIFY(panel->isFloat());
            break;
        }
    }
    DOCK_CHECK(manager);
}

// Content that will not be closed: QWidget::close() returns false when the close event is ignored.
class RefusingEdit : public QTextEdit
{
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

void tst_DockManager::unpinningADockedPanel()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *panel = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    int asked = 0;
    connect(&manager, &DockPanelManager::aboutToAutoHide, this, [&asked](DockPanelBase *, bool &) { ++asked; });
    connect(&manager, &DockPanelManager::aboutToFloat, this, [&asked](DockPanelBase *, bool &) { ++asked; });
    const QString before = DockTest::dump(manager);
    // Turning off a state the panel is not in must end before anyone is asked. One counter serves
    // both signals, so zero covers the pair.
    manager.setDockPanelAutoHide(panel, false);
    manager.setDockPanelFloat(panel, false);
    QCOMPARE(asked, 0);
    QCOMPARE(DockTest::dump(manager), before);
    QVERIFY(!manager.isDockPanelAutoHide(panel));
    QVERIFY(!manager.isDockPanelFloat(panel));
}

void tst_DockManager::panelDeletedByVetoHandler_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("allow");
    // Both answers are tried because they end differently. After a refusal the operation stops
    // anyway; after an approval it would carry on, and has to notice first that the panel is gone.
    for (const bool allow : { true, false }) {
        const char *suffix = allow ? " allowed" : " refused";
        QTest::newRow(qPrintable(QStringLiteral("show") + QLatin1String(suffix))) << 0 << allow;
        QTest::newRow(qPrintable(QStringLiteral("close") + QLatin1String(suffix))) << 1 << allow;
        QTest::newRow(qPrintable(QStringLiteral("auto hide") + QLatin1String(suffix))) << 2 << allow;
        QTest::newRow(qPrintable(QStringLiteral("float") + QLatin1String(suffix))) << 3 << allow;
    }
}

// A handler may delete the panel it is asked about; the operation then ends
// without touching it, whatever the handler answered.
void tst_DockManager::panelDeletedByVetoHandler()
{
    QFETCH(int, operation);
    QFETCH(bool, allow);
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> panel = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // B shares A's group, so the group outlives A and the tree expected at the end is the same for
    // all eight rows.
    DockWidgetPanel *other = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, panel);
    host.resize(400, 300);
    host.show();
    if (operation == 0)
        manager.closeDockPanel(panel);
    const auto deleting = [&](DockPanelBase *p, bool &handled) {
        // The panel goes while the manager is still inside the call that emitted the signal. The
        // plain pointer passed to that call is dangling from here on, while the QPointer of the
        // test turns null.
        delete p;
        handled = allow;
    };
    switch (operation) {
    case 0:
        connect(&manager, &DockPanelManager::aboutToShow, this, deleting);
        manager.showDockPanel(panel, true);
        break;
    case 1:
        connect(&manager, &DockPanelManager::aboutToClose, this, deleting);
        manager.closeDockPanel(panel);
        break;
    case 2:
        connect(&manager, &DockPanelManager::aboutToAutoHide, this, deleting);
        manager.setDockPanelAutoHide(panel, true);
        break;
    case 3:
        connect(&manager, &DockPanelManager::aboutToFloat, this, deleting);
        // Null in the allowed rows too, as there is no panel left to put into a window.
        QCOMPARE(manager.addDockWindow(panel, QRect(0, 0, 100, 100)), nullptr);
        break;
    }
    QVERIFY(panel.isNull());
    QCOMPARE(manager.widgetPanelList(), QList<DockWidgetPanel *>() << other);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[B*]],C]"));
    DOCK_CHECK(manager);
}

// Closing asks the content first; content that deletes its panel on close
// ends the close there.
class SelfDeletingContent : public QLabel
{
public:
    QWidget *panel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        // Deleting the panel deletes this content with it, so it has to be the last statement: no
        // member may be used after it.
        delete panel;
    }
};

void tst_DockManager::closeRefusedByContent()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *panel = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    panel->setWidget(new RefusingEdit);
    int asked = 0;
    connect(&manager, &DockPanelManager::aboutToClose, this, [&asked](DockPanelBase *, bool &) { ++asked; });
    manager.closeDockPanel(panel);
    // The refusal comes from the content, before aboutToClose would be emitted, so the handler is
    // never called.
    QCOMPARE(asked, 0);
    QVERIFY(!panel->isClosed());
}

void tst_DockManager::contentDeletingItsPanelOnClose()
{
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> panel = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *other = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, panel);
    auto *content = new SelfDeletingContent;
    content->panel = panel;
    panel->setWidget(content);
    int asked = 0;
    connect(&manager, &DockPanelManager::aboutToClose, this, [&asked](DockPanelBase *, bool &) { ++asked; });
    // The content answers by accepting, so the close is not refused; it has to find out by itself
    // that the panel no longer exists.
    manager.closeDockPanel(panel);
    QVERIFY(panel.isNull());
    QCOMPARE(asked, 0);
    QCOMPARE(manager.widgetPanelList(), QList<DockWidgetPanel *>() << other);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[B*]],C]"));
    DOCK_CHECK(manager);
}

void tst_DockManager::dockBackWithHandlerDeletingPanels_data()
{
    QTest::addColumn<bool>("other");
    QTest::addColumn<int>("expectedAsked"); // panels after a refused one join its group unasked
    // If A is deleted while it is asked about, B is asked next and refuses, and C joins B's group
    // unasked: two questions. If the handler for A deletes B, A itself refuses and C joins it: one
    // question.
    QTest::newRow("the panel asked about") << false << 2;
    QTest::newRow("the next panel of the group") << true << 1;
}

// Docking a group back (a caption double click) asks about each of its panels
// in turn; a handler may delete panels of the group on the way.
void tst_DockManager::dockBackWithHandlerDeletingPanels()
{
    QFETCH(bool, other);
    QFETCH(int, expectedAsked);
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    QPointer<DockWidgetPanel> c = manager.addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *d = manager.addDockPanel(QStringLiteral("D"), Orvane::RightDockPanelArea);
    auto *group = a->parentPanel();
    int asked = 0;
    connect(&manager, &DockPanelManager::aboutToFloat, this, [&](DockPanelBase *p, bool &handled) {
        ++asked;
        handled = false;
        // In this branch a question about a panel other than A ends in deleting null, which C++
        // defines as doing nothing.
        if (other)
            delete (p == a.data() ? b.data() : nullptr);
        else if (p == a.data())
            delete p;
    });
    manager.orv_d().dockBack(group, true);
    // With other false A is deleted and B lives, with other true the reverse. Comparing with the
    // flag covers both rows in one line each.
    QVERIFY(a.isNull() != other);
    QVERIFY(b.isNull() == other);
    QVERIFY(!c.isNull());
    QCOMPARE(asked, expectedAsked);
    // Four panels were added and one was deleted in either row. D, docked on the other side, must
    // not be affected.
    QCOMPARE(manager.widgetPanelList().size(), 3);
    QVERIFY(manager.widgetPanelList().contains(d));
    DOCK_CHECK(manager);
}

void tst_DockManager::closedPanelReturnsToRememberedGroup()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    // The group made for B on its way in is left empty and tidied away.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[A*,B]],C]"));
    manager.closeDockPanel(a);
    QVERIFY(a->isClosed());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[B*]],C]"));
    DOCK_CHECK(manager);
    // Sets the remembered tab position by hand. Position 0 brings A back in front of B, and the
    // showing uses the value up: it is -1 again afterwards, so a later show does not reuse it.
    manager.orv_d().layoutEngine->infoFor(a, a->id()).tabIndex = 0;
    manager.showDockPanel(a, false);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[A*,B]],C]"));
    QCOMPARE(manager.orv_d().layoutEngine->infoFor(a, a->id()).tabIndex, -1);
    // B was never closed; restoring a panel that is already in its place counts as success.
    QVERIFY(manager.restoreDockPanel(b));
    DOCK_CHECK(manager);
}

void tst_DockManager::closedPanelWithoutGroupFloats()
{
    QWidget host;
    DockPanelManager manager(&host);
    // The panel belongs to the manager but was never added to an area, so there is no remembered
    // group to return to.
    auto *panel = new DockWidgetPanel(QStringLiteral("Loose"), &manager);
    int asked = 0;
    connect(&manager, &DockPanelManager::aboutToFloat, this, [&asked, panel](DockPanelBase *p, bool &) {
        QCOMPARE(p, panel);
        ++asked;
    });
    manager.showDockPanel(panel, false);
    // Showing a panel that never had a place floats it.
    QCOMPARE(asked, 1);
    QVERIFY(!panel->isClosed());
    QVERIFY(panel->isFloat());
    DOCK_CHECK(manager);
}

void tst_DockManager::restoreUnknownPanel()
{
    QWidget host;
    DockPanelManager manager(&host);
    auto *panel = new DockWidgetPanel(QStringLiteral("Loose"), &manager);
    // The id is given by hand and the panel was never placed, so no remembered layout belongs to
    // it. The restore has to return false and leave both the tree and the panel unchanged.
    panel->setId(QStringLiteral("never_seen"));
    const QString before = DockTest::dump(manager);
    QVERIFY(!manager.restoreDockPanel(panel));
    QCOMPARE(DockTest::dump(manager), before);
    QVERIFY(panel->isClosed());
}

void tst_DockManager::clearDockPanels()
{
    QWidget host;
    DockPanelManager manager(&host);
    QList<QPointer<DockWidgetPanel>> panels;
    panels << manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea)
           << manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea)
           << manager.addDockPanel(QStringLiteral("C"), Orvane::BottomDockPanelArea);
    // Clearing closes the panels and deletes none of them. The manager still lists all three in
    // the order they were added, so index 1 is B.
    manager.clearDockPanels();
    for (const QPointer<DockWidgetPanel> &panel : panels) {
        QVERIFY(!panel.isNull());
        QVERIFY(panel->isClosed());
    }
    QCOMPARE(manager.widgetPanelList().size(), 3);
    QCOMPARE(manager.widgetPanelList().at(1), panels.at(1).data());
    DOCK_CHECK(manager);
}

// Closing the active panel is told once the clearing is over; a handler of
// that may delete a panel that clearing has detached.
void tst_DockManager::clearDockPanelsWithHandlerDeletingAPanel()
{
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    QPointer<DockWidgetPanel> c = manager.addDockPanel(QStringLiteral("C"), Orvane::RightDockPanelArea);
    auto *editA = new QTextEdit;
    a->setWidget(editA);
    b->setWidget(new QTextEdit);
    auto *central = new QTextEdit;
    manager.setCentralWidget(central);
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // A must be the current tab, otherwise its editor is hidden and cannot take the focus.
    static_cast<DockTabbedLayoutPanel *>(a->parentPanel())->setCurrentPanel(a, false, true);
    central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), central);
    editA->setFocus();
    QTRY_COMPARE(manager.activeDockPanel(), a.data());
    // Delivers what is still queued from activating A, so that the handler connected next hears of
    // the clearing and not of the setup.
    QCoreApplication::processEvents();
    // Captures the QPointer by reference. It turns null with the first deletion, so a further call
    // would delete null and do no harm.
    connect(&manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *) { delete c; });
    manager.clearDockPanels();
    // C still exists right after the call, so the signal was not emitted from within
    // clearDockPanels(). It comes through the event loop, which the QTRY_ line keeps running.
    QVERIFY(!c.isNull());
    QTRY_VERIFY(c.isNull());
    QVERIFY(!a.isNull() && a->isClosed());
    QVERIFY(!b.isNull() && b->isClosed());
    QCOMPARE(manager.widgetPanelList().size(), 2);
    DOCK_CHECK(manager);
}

// Showing a panel of the active group activates it; the activation handler
// may delete it.
void tst_DockManager::showDockPanelWithHandlerDeletingIt()
{
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    a->setWidget(new QTextEdit);
    b->setWidget(new QTextEdit);
    auto *central = new QTextEdit;
    manager.setCentralWidget(central);
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    group->setCurrentPanel(a, false, true);
    central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), central);
    // The focus on the group's tab bar makes the group active without being
    // inside either panel.
    group->tabBar()->setFocusPolicy(Qt::StrongFocus);
    group->tabBar()->setFocus();
    // The showing below activates B only if its group is already active, so the test waits for
    // that state before it goes on.
    QTRY_VERIFY(group->isActive());
    QCoreApplication::processEvents();
    bool deleted = false;
    connect(&manager, &DockPanelManager::dockPanelActivated, this, [&](DockWidgetPanel *p) {
        // std::exchange() stores true and returns the old value, so the panel is deleted at the
        // first notice only.
        if (p == b.data() && !std::exchange(deleted, true))
            delete p;
    });
    manager.showDockPanel(b, true);
    QTRY_VERIFY(b.isNull());
    // A is the one tab left in the group and becomes current in place of the deleted B.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[A*]],C]"));
    DOCK_CHECK(manager);
}

void tst_DockManager::marginAppliesAtNextRelayout()
{
    QWidget host;
    DockPanelManager manager(&host);
    manager.orv_d().setGeometry(QRect(0, 0, 500, 400));
    QCOMPARE(manager.layoutPanel()->geometry(), QRect(0, 0, 500, 400));
    // Setting the margin moves nothing by itself. At the next relayout 5 pixels go from each side,
    // so 500 by 400 becomes 490 by 390 at (5, 5).
    manager.setMargin(5);
    QCOMPARE(manager.layoutPanel()->geometry(), QRect(0, 0, 500, 400));
    // An empty bracket is a plain way to ask for a relayout, as the outermost endUpdate() runs
    // one. Other tests here use it for the same purpose.
    manager.beginUpdate();
    manager.endUpdate();
    QCOMPARE(manager.layoutPanel()->geometry(), QRect(5, 5, 490, 390));
}

void tst_DockManager::managerDeletesItsPanels()
{
    auto *host = new QWidget;
    // Host and manager are on the heap so that the test can choose which of them goes first.
    auto *manager = new DockPanelManager(host);
    QPointer<DockWidgetPanel> docked = manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> closed = manager->addDockPanel(QStringLiteral("B"), Orvane::LeftDockPanelArea);
    // One panel for each state: docked, closed, and never placed. The manager has to delete the
    // last two as well, although they are not shown in the tree.
    QPointer<DockWidgetPanel> loose = new DockWidgetPanel(QStringLiteral("C"), manager);
    QPointer<QTextEdit> content = new QTextEdit;
    docked->setWidget(content);
    manager->closeDockPanel(closed);
    // An active panel in an active group: tearing it down must not report
    // anything back through a manager that is going away.
    manager->orv_d().setActivePanel(docked, true);
    // The host is never shown and so cannot get real focus; the active state is written straight
    // into the private data instead.
    static_cast<DockTabbedLayoutPanel *>(docked->parentPanel())->orv_d().active = true;
    // The spy is a separate object and keeps its list after the manager is deleted, so the count
    // can still be read below.
    QSignalSpy deactivated(manager, &DockPanelManager::dockPanelDeactivated);
    delete manager;
    QVERIFY(docked.isNull());
    QVERIFY(closed.isNull());
    QVERIFY(loose.isNull());
    QVERIFY(content.isNull());
    QCOMPARE(deactivated.count(), 0);
    QVERIFY(host->layout() == nullptr || qobject_cast<DockMainWindowLayout *>(host->layout())->dockPanelManager() == nullptr);
    host->resize(300, 200); // the layout no longer reaches the manager
    host->layout()->activate();
    delete host;

    // Destroying the host destroys the manager and so the panels.
    host = new QWidget;
    manager = new DockPanelManager(host);
    docked = manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    delete host;
    QVERIFY(docked.isNull());
}

void tst_DockManager::panelDeletedByApplicationLeavesCleanly()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    host.resize(400, 300);
    host.show();
    a->setFocus();
    delete a;
    QCOMPARE(manager.widgetPanelList(), QList<DockWidgetPanel *>() << b);
    // The record goes with a deleted panel, unlike that of a closed one, which is kept for its
    // return.
    QVERIFY(!manager.orv_d().layoutEngine->layoutInfo.contains(QStringLiteral("panel_a")));
    // A is already deleted, so its pointer serves as an address to compare and must not be
    // followed.
    QVERIFY(manager.activeDockPanel() != a);
    // The relayout walks the whole tree and would run into any pointer to A that was left behind.
    manager.beginUpdate();
    manager.endUpdate();
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[B*]],C]"));
    DOCK_CHECK(manager);
}

// The group of a deleted panel is remembered by nobody and goes with it.
void tst_DockManager::lastPanelOfAGroupDeletedByApplication()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    // A is alone in this group, so deleting it leaves the group empty. The QPointer shows that the
    // group itself is destroyed and not just taken out of the tree.
    QPointer<DockLayoutPanel> group = qobject_cast<DockLayoutPanel *>(a->parentPanel());
    QVERIFY(!group.isNull());
    delete a;
    QVERIFY(group.isNull());
    // The C here is the central panel. Nothing is left on its left side, neither a group nor a
    // container for one.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[C,T[B*]]"));
    DOCK_CHECK(manager);
}

void tst_DockManager::groupDeletedByApplication()
{
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    manager.addDockPanel(QStringLiteral("C"), Orvane::RightDockPanelArea);
    delete a->parentPanel();
    // The panels survive their container and are closed.
    QVERIFY(!a.isNull() && !b.isNull());
    QVERIFY(a->isClosed() && b->isClosed());
    manager.beginUpdate();
    manager.endUpdate();
    // The first C is the central panel, the second the caption of the panel added on the right.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[C,T[C*]]"));
    DOCK_CHECK(manager);
    // The group A was in no longer exists, so the way back through it is closed. The test asks
    // only that the tree stays consistent, not where A lands.
    manager.showDockPanel(a, false);
    DOCK_CHECK(manager);
}

void tst_DockManager::focusChangesReachShownWindows()
{
    QWidget host;
    DockPanelManager manager(&host); // its engine deletes the windows
    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    auto *shown = new RecordingWindow;
    auto *hidden = new RecordingWindow;
    // Both windows are registered, but just one is shown, so the engine's list alone does not
    // decide who is told.
    engine->registerWindow(shown);
    engine->registerWindow(hidden);
    shown->show();
    QWidget first;
    QWidget second;
    const auto change = [&manager](QWidget *oldWidget, QWidget *newWidget) {
        // Calling the slot by name through the meta object works whatever its access is, and needs
        // no real focus change. The call returns false if no slot matches, which QVERIFY would
        // report.
        QVERIFY(QMetaObject::invokeMethod(&manager.orv_d(), "focusChanged", Q_ARG(QWidget *, oldWidget),
                                          Q_ARG(QWidget *, newWidget)));
    };
    change(&first, &second);
    QCOMPARE(shown->changes.size(), 1);
    QCOMPARE(shown->changes.constFirst().first, &first);
    QCOMPARE(shown->changes.constFirst().second, &second);
    QVERIFY(hidden->changes.isEmpty());
    change(&first, &second); // the same widget again: nothing to pass on
    QCOMPARE(shown->changes.size(), 1);
    // The first focus of a window comes from no widget: a change like any
    // other, which activates the panel it reaches.
    change(nullptr, &first);
    QCOMPARE(shown->changes.size(), 2);
    QCOMPARE(shown->changes.constLast().first, nullptr);
    QCOMPARE(shown->changes.constLast().second, &first);
    // The application inactive and active again, the keyboard where it was:
    // nothing to pass on.
    change(&first, nullptr);
    change(nullptr, &first);
    QCOMPARE(shown->changes.size(), 2);
    // From now on this window is told too. It has one entry after the next change, so the earlier
    // ones are not delivered late.
    hidden->show();
    change(&first, &second);
    QCOMPARE(shown->changes.size(), 3);
    QCOMPARE(hidden->changes.size(), 1);
}

void tst_DockManager::activationSignals()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    auto *editA = new QTextEdit;
    auto *editB = new QTextEdit;
    a->setWidget(editA);
    b->setWidget(editB);
    host.resize(600, 400);
    host.show();
    auto *central = new QTextEdit;
    manager.setCentralWidget(central);
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Focus tracking follows changes from one widget to another.
    central->setFocus();
    // The focus starts outside both panels, so that the move to A's editor is a change from one
    // widget to another and no panel is active before it.
    QTRY_COMPARE(QApplication::focusWidget(), central);
    QCOMPARE(manager.activeDockPanel(), nullptr);
    QSignalSpy activated(&manager, &DockPanelManager::dockPanelActivated);
    QSignalSpy deactivated(&manager, &DockPanelManager::dockPanelDeactivated);
    editA->setFocus();
    QTRY_COMPARE(manager.activeDockPanel(), a);
    // The active panel and the signal are waited for separately, since the signal may follow later
    // through the event loop.
    QTRY_COMPARE(activated.count(), 1);
    editB->setFocus();
    QTRY_COMPARE(manager.activeDockPanel(), b);
    QTRY_COMPARE(activated.count(), 2);
    // QSignalSpy keeps the arguments as QVariant, so the panel pointer is taken out again by its
    // type.
    QCOMPARE(activated.last().at(0).value<DockWidgetPanel *>(), b);
    // The number of deactivations is left open; what counts is that the last one names A, the
    // panel that lost the focus.
    QVERIFY(deactivated.count() >= 1);
    QCOMPARE(deactivated.last().at(0).value<DockWidgetPanel *>(), a);
    auto *titleA = qobject_cast<DockTitleBar *>(a->titleBar());
    auto *titleB = qobject_cast<DockTitleBar *>(b->titleBar());
    QVERIFY(titleA != nullptr && titleB != nullptr);
    // The title bars follow the active panel: one lights up and the other has to go out again.
    QVERIFY(titleB->isTitleActive());
    QVERIFY(!titleA->isTitleActive());
}

void tst_DockManager::activationHandlerChangesTheTree_data()
{
    QTest::addColumn<bool>("onActivation");
    QTest::addColumn<bool>("deleteIt");
    // Told once the focus has moved, the handler may delete the panel that
    // took it.
    QTest::newRow("activated panel deleted") << true << true;
    QTest::newRow("activated panel closed") << true << false;
    QTest::newRow("deactivated panel deleted") << false << true;
    QTest::newRow("deactivated panel closed") << false << false;
}

// Handlers of the activation signals may delete or close the panel they are
// told about when a tab group has switched its current panel.
void tst_DockManager::activationHandlerChangesTheTree()
{
    QFETCH(bool, onActivation);
    QFETCH(bool, deleteIt);
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<DockWidgetPanel> a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    auto *editA = new QTextEdit;
    a->setWidget(editA);
    b->setWidget(new QTextEdit);
    auto *central = new QTextEdit;
    manager.setCentralWidget(central);
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    // Makes A current, so that its editor is visible and can take the focus, and so that choosing
    // B's tab later is a real switch.
    group->setCurrentPanel(a, false, true);
    central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), central);
    editA->setFocus();
    QTRY_COMPARE(manager.activeDockPanel(), a.data());
    QVERIFY(group->isActive());
    QCoreApplication::processEvents();

    // The switch goes from A to B, so activation names B and deactivation names A. The panel that
    // is not touched is the one the final tree must show.
    DockWidgetPanel *victim = onActivation ? b.data() : a.data();
    const QPointer<DockWidgetPanel> survivor = onActivation ? a : b;
    int calls = 0;
    const auto handler = [&](DockWidgetPanel *panel) {
        // Counts only signals about the chosen panel and acts on the first. The victim may be
        // deleted by then, so it is compared by address and not followed.
        if (panel != victim || calls++ > 0)
            return;
        if (deleteIt)
            delete panel;
        else
            manager.closeDockPanel(panel);
    };
    if (onActivation)
        connect(&manager, &DockPanelManager::dockPanelActivated, this, handler);
    else
        connect(&manager, &DockPanelManager::dockPanelDeactivated, this, handler);
    // The user clicks B's tab.
    group->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(calls, 1);
    if (deleteIt)
        QVERIFY(onActivation ? b.isNull() : a.isNull());
    else
        QVERIFY(victim->isClosed());
    QVERIFY(!survivor.isNull());
    manager.beginUpdate();
    manager.endUpdate();
    // One text fits all four rows: a closed panel does not appear in the dump, just as a deleted
    // one does not, and the survivor is the current tab.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[%1*]],C]").arg(survivor->caption()));
    DOCK_CHECK(manager);
}

// Content that reshapes the docking tree from its own resize, while the
// manager lays the tree out.
class ReshapingContent : public QLabel
{
public:
    // Runs at the next resize and is then cleared, so an empty function also means that it has
    // run.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        if (onResize) {
            // The function is copied and cleared before the call. Its changes may resize this
            // content again, and the nested event must find nothing to run; clearing it during the
            // call would destroy the function that is being executed.
            const std::function<void()> once = onResize;
            onResize = nullptr;
            once();
        }
    }
};

void tst_DockManager::layoutHandlerChangesTheTree_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("expected");
    // A closed panel keeps its group; a deleted one takes it along.
    QTest::newRow("closes a neighbour") << 0 << "H[V[T[A*],T[]],C,T[C*]]";
    QTest::newRow("deletes a neighbour") << 1 << "H[V[T[A*]],C,T[C*]]";
    // D goes below C, so C's group T[C*] is wrapped in a vertical container and becomes
    // V[T[C*],T[D*]].
    QTest::newRow("adds a panel") << 2 << "H[V[T[A*],T[B*]],C,V[T[C*],T[D*]]]";
}

void tst_DockManager::layoutHandlerChangesTheTree()
{
    QFETCH(int, change);
    QFETCH(QString, expected);
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::BottomDockPanelArea, a);
    DockWidgetPanel *c = manager.addDockPanel(QStringLiteral("C"), Orvane::RightDockPanelArea);
    auto *content = new ReshapingContent;
    // The content is placed while onResize is still empty, so the resizes of this step do not set
    // off the change.
    a->setWidget(content);
    content->onResize = [&]() {
        if (change == 0)
            manager.closeDockPanel(b);
        else if (change == 1)
            delete b;
        else
            manager.addDockPanel(QStringLiteral("D"), Orvane::BottomDockPanelArea, c);
    };
    manager.beginUpdate();
    // New sizes for A and for its group make the relayout in endUpdate() resize the content, so
    // that the handler changes the tree while the manager is laying it out.
    a->orv_d().dockSize = QSize(250, 250);
    a->parentPanel()->orv_d().dockSize = QSize(250, 250);
    manager.endUpdate();
    // The function is cleared when it runs, so this proves that the change really happened during
    // the layout; otherwise the dump would be checked for nothing.
    QVERIFY(!content->onResize);
    DOCK_CHECK(manager);
    QCOMPARE(DockTest::dump(manager), expected);
}

void tst_DockManager::emptyGroupRemembered()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    manager.closeDockPanel(a);
    // The closed panel remembers its group, which therefore stays.
    QVERIFY(manager.orv_d().layoutEngine->layoutPanels.contains(group));
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[],C]"));
    DOCK_CHECK(manager);
    // Forgetting the panel drops its record, the last thing that kept the empty group alive. The
    // group itself goes at a later cleanup, not here.
    manager.forgetDockPanel(a->id());
    manager.beginUpdate();
    // Asks for the cleanup by hand. It is carried out when the bracket closes, which turns
    // H[T[],C] into H[C].
    manager.orv_d().layoutEngine->cleanupPending = true;
    manager.endUpdate();
    // The group is deleted by now; the list is searched for its address only.
    QVERIFY(!manager.orv_d().layoutEngine->layoutPanels.contains(group));
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[C]"));
    DOCK_CHECK(manager);
}

void tst_DockManager::centralWidgetSwap()
{
    QWidget host;
    DockPanelManager manager(&host);
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    manager.setCentralWidget(first);
    QCOMPARE(manager.centralWidget(), first.data());
    manager.setCentralWidget(second);
    QCOMPARE(manager.centralWidget(), second);
    // A replaced central widget is not deleted but given back without a parent, so from here on it
    // belongs to the caller, who deletes it.
    QVERIFY(!first.isNull());
    QCOMPARE(first->parentWidget(), nullptr);
    delete first;
    // Null takes the central widget out and hides the central panel. The second widget is given
    // back like the first.
    manager.setCentralWidget(nullptr);
    QVERIFY(!manager.orv_d().centralPanelVisible);
    QCOMPARE(second->parentWidget(), nullptr);
    delete second;
    DOCK_CHECK(manager);
}

QTEST_MAIN(tst_DockManager)
#include "tst_dockmanager.moc"
