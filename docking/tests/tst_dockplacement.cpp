// Placement as a table: each row runs steps on a fresh manager and compares
// the resulting tree, dumped as text (H and V splits, T tab groups with the
// current panel starred, C the central panel).
#include "docktesthelpers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtCore/QPointer>

// Exercises how a DockPanelManager builds, changes and merges its tree of splits and tab groups.
// The table test turns colon-separated steps into manager calls, has DockTest::check inspect the
// tree after each step, and compares the text dump once at the end. The other tests build a
// manager of their own and look at single results: default sizes, the side a group reports,
// joining groups, and showing a dropped panel. Several go through orv_d() to reach the manager's
// and panels' private state. The tests share no fixture, so they can run in any order.
class tst_DockPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
    // both names must change together.
    void placement_data();
    void placement();
    void defaultSize();
    void insideTakesRootSize();
    void dockSideOfPanels_data();
    void dockSideOfPanels();
    void joinGroupOfLayout();
    void joinGroupWithHandlerDeletingAPanel();
    void showDroppedShowsWithoutFocus();
};

namespace {

// Any other word, "inside" included, reaches the last return. A misspelled area in a row is
// therefore placed inside and shows up only as a different tree.
Orvane::DockPanelArea areaFrom(const QString &name)
{
    if (name == QLatin1String("left"))
        return Orvane::LeftDockPanelArea;
    if (name == QLatin1String("right"))
        return Orvane::RightDockPanelArea;
    if (name == QLatin1String("top"))
        return Orvane::TopDockPanelArea;
    if (name == QLatin1String("bottom"))
        return Orvane::BottomDockPanelArea;
    return Orvane::InsideDockPanelArea;
}

// Returns the first match, so captions must be unique within a row. Closed panels are still found,
// which the "next to a closed target" row relies on.
DockWidgetPanel *byCaption(DockPanelManager &manager, const QString &caption)
{
    const QList<DockWidgetPanel *> panels = manager.widgetPanelList();
    for (DockWidgetPanel *panel : panels) {
        if (panel->caption() == caption)
            return panel;
    }
    return nullptr;
}

} // namespace

void tst_DockPlacement::placement_data()
{
    // Each step is split at the colons and read by position: operation, caption, area, target. A
    // target of "-" means none.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    // "add:X:area:target" adds panel X; "insert:X:area:target" places it again; "close:X", "show:X", "drop:X:area:target"
    // (X's group dropped at the area of target; "central" names the central panel).
    QTest::newRow("left") << QStringList{ "add:A:left:-" } << "H[T[A*],C]";
    QTest::newRow("right") << QStringList{ "add:A:right:-" } << "H[C,T[A*]]";
    // The root splits horizontally, so a panel at the top needs a new vertical root, and the old
    // root stays inside it as H[C].
    QTest::newRow("top") << QStringList{ "add:A:top:-" } << "V[T[A*],H[C]]";
    QTest::newRow("bottom") << QStringList{ "add:A:bottom:-" } << "V[H[C],T[A*]]";
    QTest::newRow("left twice") << QStringList{ "add:A:left:-", "add:B:left:-" } << "H[T[B*],T[A*],C]";
    // A target whose split already runs the right way gets a sibling: B lands in the same H,
    // directly after A.
    QTest::newRow("right of a panel") << QStringList{ "add:A:left:-", "add:B:right:A" } << "H[T[A*],T[B*],C]";
    QTest::newRow("left of a panel") << QStringList{ "add:A:right:-", "add:B:left:A" } << "H[C,T[B*],T[A*]]";
    // Placing across the split's direction puts a new V in A's slot to hold both groups, while C
    // keeps its place in the H.
    QTest::newRow("top of a panel") << QStringList{ "add:A:left:-", "add:B:top:A" } << "H[V[T[B*],T[A*]],C]";
    QTest::newRow("bottom of a panel") << QStringList{ "add:A:left:-", "add:B:bottom:A" }
                                       << "H[V[T[A*],T[B*]],C]";
    // Joining a group also leaves a V around it, even with one child, and A remains the current
    // tab.
    QTest::newRow("into a tab group") << QStringList{ "add:A:left:-", "add:B:inside:A" } << "H[V[T[A*,B]],C]";
    QTest::newRow("next to a tab group") << QStringList{ "add:A:left:-", "add:B:inside:A", "add:C:bottom:B" }
                                         << "H[V[T[A*,B],T[C*]],C]";
    // In the expected text T[C*] is the panel named C and the bare C is the central panel. T[] is
    // the group of the closed A, which keeps its slot and so can still serve as a target.
    QTest::newRow("next to a closed target")
        << QStringList{ "add:A:left:-", "add:B:right:-", "close:A", "add:C:left:A" } << "H[T[C*],T[],C,T[B*]]";
    QTest::newRow("inside without target") << QStringList{ "add:A:inside:-" } << "V[T[A*],H[C]]";
    QTest::newRow("left of a vertical root") << QStringList{ "add:A:top:-", "add:B:left:-" }
                                             << "H[T[B*],V[T[A*],H[C]]]";
    QTest::newRow("closed and shown again") << QStringList{ "add:A:left:-", "close:A", "show:A" }
                                            << "H[T[A*],C]";
    // Closing A leaves B alone in the group. Showing A appends it after B and makes it current, so
    // the order changes from A,B to B,A.
    QTest::newRow("a closed group member returns")
        << QStringList{ "add:A:left:-", "add:B:inside:A", "close:A", "show:A" } << "H[V[T[B,A*]],C]";
    QTest::newRow("drop at the right of the central panel")
        << QStringList{ "add:A:left:-", "drop:A:right:central" } << "H[C,T[A*]]";
    QTest::newRow("drop below another panel")
        << QStringList{ "add:A:left:-", "add:B:right:-", "drop:B:bottom:A" } << "H[V[T[A*],T[B*]],C]";
    // A panel placed at an area of itself, or of a panel inside it, has no
    // target to go beside: it goes to the edge of the root.
    QTest::newRow("inserted next to itself") << QStringList{ "add:A:left:-", "insert:A:right:A" } << "H[C,T[A*]]";
    // The group holding A and B is dropped beside its own member B, so it goes to the bottom edge
    // of the root. The V that held it is left empty and disappears from the tree.
    QTest::newRow("group dropped next to its own panel")
        << QStringList{ "add:A:left:-", "add:B:inside:A", "drop:A:bottom:B" } << "V[H[C],T[A*,B]]";
    // Once A has moved away, the V holds only B, and the expected text still shows that V around
    // it.
    QTest::newRow("single-child splits fold")
        << QStringList{ "add:A:left:-", "add:B:bottom:A", "drop:A:right:central" } << "H[V[T[B*]],C,T[A*]]";
}

void tst_DockPlacement::placement()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    // Declared before the manager so that it is destroyed after it, since the manager is given a
    // pointer to this widget.
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    for (const QString &step : std::as_const(steps)) {
        const QStringList parts = step.split(QLatin1Char(':'));
        const QString op = parts.at(0);
        if (op == QLatin1String("add")) {
            DockPanelBase *target = parts.at(3) == QLatin1String("-")
                ? nullptr
                : static_cast<DockPanelBase *>(byCaption(manager, parts.at(3)));
            // Tells a caption that was not found from an intended "-". Without this, a typing
            // error in a row would pass a null target and quietly test placement at the root's
            // edge.
            QVERIFY(parts.at(3) == QLatin1String("-") || target != nullptr);
            manager.addDockPanel(parts.at(1), areaFrom(parts.at(2)), target);
        } else if (op == QLatin1String("insert")) {
            manager.insertDockPanel(byCaption(manager, parts.at(1)), areaFrom(parts.at(2)),
                                    byCaption(manager, parts.at(3)));
        } else if (op == QLatin1String("close")) {
            manager.closeDockPanel(byCaption(manager, parts.at(1)));
        } else if (op == QLatin1String("show")) {
            manager.showDockPanel(byCaption(manager, parts.at(1)), false);
        } else if (op == QLatin1String("drop")) {
            DockWidgetPanel *panel = byCaption(manager, parts.at(1));
            DockPanelBase *target = parts.at(3) == QLatin1String("central")
                ? static_cast<DockPanelBase *>(manager.orv_d().centralPanel())
                : static_cast<DockPanelBase *>(byCaption(manager, parts.at(3)));
            // Passes the panel's parent, so every tab of the group moves, not just the named
            // panel.
            manager.orv_d().dockAt(panel->parentPanel(), areaFrom(parts.at(2)), target);
        } else {
            QFAIL(qPrintable(step));
        }
        // Checked after every step, so a broken tree is reported with the step that caused it and
        // not only as a wrong dump at the end.
        const QString error = DockTest::check(manager);
        QVERIFY2(error.isEmpty(), qPrintable(step + QLatin1String(": ") + error));
    }
    QCOMPARE(DockTest::dump(manager), expected);
}

void tst_DockPlacement::defaultSize()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *empty = manager.addDockPanel(QString(), Orvane::LeftDockPanelArea);
    const int least = orv_DPIScaled(100, &host);
    QCOMPARE(empty->orv_d().dockSize, QSize(least, least));
    const QString caption = QStringLiteral("A rather long caption for a panel");
    DockWidgetPanel *wide = manager.addDockPanel(caption, Orvane::LeftDockPanelArea);
    // The default width is the scaled 100 plus the caption's width in the host's font. If 100
    // scales to 100 and the caption measures 180, the panel gets 280.
    const int expected = qMax(orv_DPIScaled(100, &host) + host.fontMetrics().boundingRect(caption).width(), least);
    QCOMPARE(wide->orv_d().dockSize.width(), expected);
    // An explicit size is taken as given, without scaling, and the group created for the panel
    // takes it over too.
    DockWidgetPanel *given = manager.addDockPanel(QStringLiteral("G"), QSize(140, 90), Orvane::LeftDockPanelArea);
    QCOMPARE(given->orv_d().dockSize, QSize(140, 90));
    QCOMPARE(given->parentPanel()->orv_d().dockSize, QSize(140, 90));
}

void tst_DockPlacement::insideTakesRootSize()
{
    QWidget host;
    DockPanelManager manager(&host);
    // Set before the panels are added, because B, added inside without a size, is expected to take
    // 640 by 480 and not the size derived from its caption.
    manager.orv_d().setGeometry(QRect(0, 0, 640, 480));
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    Q_UNUSED(b)
    QCOMPARE(b->orv_d().dockSize, QSize(640, 480));
}

void tst_DockPlacement::dockSideOfPanels_data()
{
    // Steps here have just two fields, caption and area, so each panel goes in without a target.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("side");
    QTest::newRow("left") << QStringList{ "A:left" } << "A" << 1;
    QTest::newRow("right") << QStringList{ "A:right" } << "A" << 2;
    QTest::newRow("top") << QStringList{ "A:top" } << "A" << 3;
    QTest::newRow("bottom") << QStringList{ "A:bottom" } << "A" << 4;
    // B at the top wraps the horizontal root in a vertical one, so A now sits one level deeper.
    // Its side must still be 1, left, and not that of the outer split.
    QTest::newRow("left, then a top panel") << QStringList{ "A:left", "B:top" } << "A" << 1;
    QTest::newRow("top outside a left panel") << QStringList{ "A:left", "B:top" } << "B" << 3;
}

void tst_DockPlacement::dockSideOfPanels()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, panel);
    QFETCH(int, side);
    QWidget host;
    DockPanelManager manager(&host);
    for (const QString &step : std::as_const(steps)) {
        const QStringList parts = step.split(QLatin1Char(':'));
        manager.addDockPanel(parts.at(0), areaFrom(parts.at(1)));
    }
    DockWidgetPanel *subject = byCaption(manager, panel);
    // The engine is asked about the panel's group, not the panel itself.
    QCOMPARE(manager.orv_d().layoutEngine->autoHideSide(subject->parentPanel()), side);
}

void tst_DockPlacement::joinGroupOfLayout()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    DockWidgetPanel *c = manager.addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, b);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C,V[T[B*,C]]]"));
    // Every panel of B's group joins A's group, in order.
    manager.orv_d().joinGroupInBracket(b->parentPanel(), a);
    // B and C are appended after A in their old order, A stays current, and the V that held their
    // group is gone.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*,B,C],C]"));
    QVERIFY(manager.orv_d().focusWidget.isNull());
    Q_UNUSED(c)
    DOCK_CHECK(manager);
}

// The active group moves into another; the handler told that its panel is
// no longer active deletes a panel that moved with it.
void tst_DockPlacement::joinGroupWithHandlerDeletingAPanel()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // Guarded pointers, because the handler below deletes D during the test, and d turning null is
    // how that is noticed.
    QPointer<DockWidgetPanel> b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    QPointer<DockWidgetPanel> c = manager.addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, b);
    QPointer<DockWidgetPanel> d = manager.addDockPanel(QStringLiteral("D"), Orvane::InsideDockPanelArea, b);
    auto *editB = new QTextEdit;
    b->setWidget(editB);
    c->setWidget(new QTextEdit);
    auto *central = new QTextEdit;
    manager.setCentralWidget(central);
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *group = static_cast<DockTabbedLayoutPanel *>(b->parentPanel());
    group->setCurrentPanel(b, false, true);
    // Focus goes to the central editor first, so that the move into B's editor is a real focus
    // change that makes B the active panel.
    central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), central);
    editB->setFocus();
    QTRY_COMPARE(manager.activeDockPanel(), b.data());
    // Delivers pending events before the handler is connected, so that it reacts to the join and
    // not to earlier focus changes.
    QCoreApplication::processEvents();
    bool deleted = false;
    connect(&manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *) {
        // The flag is set before the delete runs, so a second emission, even one from inside D's
        // destruction, cannot delete D again.
        if (!std::exchange(deleted, true))
            delete d;
    });
    manager.orv_d().joinGroupInBracket(group, a);
    QTRY_VERIFY(d.isNull());
    // D was in the moved group too. Had it not been deleted, the first group would read
    // T[A*,B,C,D].
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*,B,C],C]"));
    DOCK_CHECK(manager);
}

void tst_DockPlacement::showDroppedShowsWithoutFocus()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    // Adding B left A current, so the change seen after showDropped comes from that call alone.
    QCOMPARE(static_cast<DockTabbedLayoutPanel *>(a->parentPanel())->currentPanel(), a);
    manager.orv_d().showDropped(b);
    QCOMPARE(static_cast<DockTabbedLayoutPanel *>(a->parentPanel())->currentPanel(), b);
    manager.orv_d().showDropped(&host); // not a panel: nothing
    DOCK_CHECK(manager);
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included here
// for its meta-object code to be built.
QTEST_MAIN(tst_DockPlacement)
#include "tst_dockplacement.moc"
