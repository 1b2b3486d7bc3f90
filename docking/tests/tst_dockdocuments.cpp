// Document panels, document groups and the document area.
#include "docktesthelpers.h"

#include "dockpaneloptions.h"

#include "dockautohidelayoutpanel.h"

#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "docktabbedlayoutpanel_p.h"
#include "docktitlebar.h"
#include "dockwindow.h"
#include "dockwindow_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTab>
#include <QtWidgets/QTextEdit>

namespace {

// Documents, or panels along the top, one tab group of the names; shows the
// host and answers the group's tab bar (null when something failed).
QTabBar *showGroupOf(QWidget &host, DockPanelManager &manager, bool documents, const QStringList &names)
{
    // Every name must end up in one tab group, so the helper keeps the panels in order and uses
    // the first one as the anchor for the rest and for finding the group.
    QList<DockWidgetPanel *> panels;
    for (const QString &name : names) {
        // Documents find their common group through the manager. The first tool panel instead
        // opens a 200 pixel high place along the top, and each later one is put inside that first
        // panel; asking for the top area again would not name the group to join.
        DockWidgetPanel *panel = documents ? manager.addDocumentPanel(name)
            : panels.isEmpty()             ? manager.addDockPanel(name, QSize(host.width(), 200), Orvane::TopDockPanelArea)
                                           : manager.addDockPanel(name, Orvane::InsideDockPanelArea, panels.constFirst());
        panel->setWidget(new QTextEdit(name));
        panels.append(panel);
    }
    host.show();
    // The empty check comes first because constFirst() below needs at least one panel.
    if (panels.isEmpty() || !QTest::qWaitForWindowExposed(&host))
        return nullptr;
    // The cast answers null when the panel's parent is no tab group, and the caller's QVERIFY on
    // the bar then fails in place of a crash here.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(panels.constFirst()->parentPanel());
    return group != nullptr ? group->orv_d().tabBar.data() : nullptr;
}

// Documents of the captions in an 800 x 600 host, shown; empty when the host
// did not show.
QList<DockDocumentPanel *> openDocuments(QWidget &host, DockPanelManager &manager, const QStringList &captions)
{
    host.resize(800, 600);
    QList<DockDocumentPanel *> documents;
    for (const QString &caption : captions) {
        DockDocumentPanel *document = manager.addDocumentPanel(caption);
        document->setWidget(new QTextEdit);
        documents.append(document);
    }
    host.show();
    // A host that did not show gives an empty list, so callers check the size or use value(0)
    // before they touch a document.
    return QTest::qWaitForWindowExposed(&host) ? documents : QList<DockDocumentPanel *>();
}

// The buttons a tab bar shows (close buttons, scroll arrows), each where it is.
QHash<QWidget *, QRect> barButtons(const QTabBar *bar)
{
    QHash<QWidget *, QRect> result;
    // Direct children only, because their geometry is in the bar's coordinates. Anything nested
    // deeper would report a position relative to its own parent and could not be compared.
    for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden children are left out, so a scroll arrow that the bar keeps but does not show
        // counts neither as a button nor as a misplaced one.
        if (child->isVisible())
            result.insert(child, child->geometry());
    }
    return result;
}

// What differs between the buttons where they are and where they should be;
// empty when nothing does.
QString misplacedButtons(const QHash<QWidget *, QRect> &now, const QHash<QWidget *, QRect> &wanted)
{
    QStringList wrong;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        // A wanted button that is no longer shown has no entry, and value() then gives a null
        // rectangle. It is reported at 0,0 with size 0x0, which covers a button that was replaced
        // by a new widget as well as one that was hidden.
        const QRect at = now.value(it.key());
        if (at != it.value()) {
            wrong.append(QStringLiteral("%1 at %2,%3 %4x%5, wanted at %6,%7")
                             .arg(QString::fromLatin1(it.key()->metaObject()->className()))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height())
                             .arg(it.value().x())
                             .arg(it.value().y()));
        }
    }
    // The loop walks the wanted buttons and so cannot see an extra one. With three wanted and four
    // shown, all three may be in place and this count still tells the difference.
    if (now.size() != wanted.size())
        wrong.append(QStringLiteral("%1 buttons shown, %2 wanted").arg(now.size()).arg(wanted.size()));
    return wrong.join(QStringLiteral("; "));
}

// Each close button a bar shows lies over its own tab; empty when so.
QString closeButtonsOffTheirTabs(const QTabBar *bar)
{
    // The style decides at which end of a tab the close button sits, and tabButton() answers for
    // one end only. Asking with a fixed side would find nothing under a style that uses the other.
    const auto side = QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    QStringList wrong;
    for (int i = 0; i < bar->count(); ++i) {
        const QWidget *button = bar->tabButton(i, side);
        // Tabs scrolled out of view carry no button in a document bar, and a tab without one has
        // nothing to compare.
        if (button == nullptr || !button->isVisible())
            continue;
        // tabAt() answers -1 where there is no tab, so a button lying beside the tabs is reported
        // just like one lying over a neighbour.
        const int over = bar->tabAt(button->geometry().center());
        if (over != i)
            wrong.append(QStringLiteral("tab %1's button over tab %2").arg(i).arg(over));
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

// The tests share no state: the class has no data members, and each test builds its own host
// widget and manager, with the host declared first so that it outlives the manager. Slots ending
// in _data fill the rows for the slot of the same name, and Qt Test runs that slot once per row. A
// test acts through the public calls, the private engine or real mouse clicks, then compares a
// text dump of the layout, the geometry or the tab bar.
class tst_DockDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void documentPanelIsInsideOnly();
    void firstDocumentMakesTheArea();
    void newDocumentGoesToTheActiveGroup();
    void closingThroughTheTab();
    void splitAndJoinGroups();
    void emptyGroupsAreTidied();
    void canDock_data();
    void canDock();
    void laidOutBelowTheTabs();
    void closeButtonsOnTheTabsInView();
    void tabStripsFollowADirectionSwitch_data();
    void tabStripsFollowADirectionSwitch();
    void scrolledTabsKeepTheirNames_data();
    void scrolledTabsKeepTheirNames();
    void tabLabelsReadUnlike_data();
    void tabLabelsReadUnlike();
    void floatFromCodeAsTheDragDoes();
    void floatingAreaNamesItsDocument();
    void manyDocumentsMeasureEachTabAFewTimes_data();
    void manyDocumentsMeasureEachTabAFewTimes();
    void documentThatMayNotCloseStays_data();
    void documentThatMayNotCloseStays();
    void featuresLeaveNoBandAboveTheDocument_data();
    void featuresLeaveNoBandAboveTheDocument();
    void toolPanelAmongDocumentsStartsWhereADocumentDoes_data();
    void toolPanelAmongDocumentsStartsWhereADocumentDoes();
};

void tst_DockDocuments::initTestCase()
{
    // Registration makes the pointer type known to Qt's meta-type system, which signal arguments
    // need when they are queued or stored in a QVariant.
    qRegisterMetaType<DockPanelRequestedArgs *>();
}

// Offscreen top-level windows cannot pass size hints on; any other warning fails.
void tst_DockDocuments::init()
{
    // The pattern is a negative lookahead: it matches any message that does not begin with the
    // size hint text. Qt Test drops the setting when a test ends, so it has to be made here,
    // before each one, and not once in initTestCase(). A test that expects another warning
    // announces it with ignoreMessage().
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

// A document made straight from the manager, without being docked, is enough here: the allowed
// areas, the absent title bar and the manager's lists do not depend on a layout.
void tst_DockDocuments::documentPanelIsInsideOnly()
{
    QWidget host;
    DockPanelManager manager(&host);
    auto *document = new DockDocumentPanel(&manager);
    // The areas asked for leave the inside area out on purpose. The request must have no effect,
    // so that the getter and isAreaAllowed() both still answer inside and nothing else.
    document->setAllowedAreas(Orvane::LeftDockPanelArea | Orvane::RightDockPanelArea);
    QCOMPARE(int(document->allowedAreas()), int(Orvane::InsideDockPanelArea));
    QVERIFY(document->isAreaAllowed(Orvane::InsideDockPanelArea));
    QVERIFY(!document->isAreaAllowed(Orvane::LeftDockPanelArea));
    QCOMPARE(document->titleBar(), nullptr);
    QCOMPARE(document->focusPolicy(), Qt::StrongFocus);
    // Documents are kept in a list of their own although they can be used as DockWidgetPanel
    // pointers. Code that walks widgetPanelList(), as the auto-hide case further down does,
    // therefore meets no documents.
    QVERIFY(manager.documentPanelList().contains(document));
    QVERIFY(!manager.widgetPanelList().contains(document));
}

void tst_DockDocuments::firstDocumentMakesTheArea()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *tool = manager.addDockPanel(QStringLiteral("Tool"), Orvane::LeftDockPanelArea);
    // In the dumps, brackets nest the layout and a star marks the current panel of a group. C is
    // the place of the central panel, which the document area, DV, takes over once a document
    // exists; G is a document group and T a tool group.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[Tool*],C]"));
    DockDocumentPanel *first = manager.addDocumentPanel(QStringLiteral("One"));
    // The area already exists by now, since adding the first document made it. This call hands
    // back that same area, which the dump below confirms by showing a single DV.
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(manager.createDocumentLayout());
    QVERIFY(area != nullptr);
    QCOMPARE(manager.orv_d().centralPanel(), area);
    QCOMPARE(area->tabSide(), 3);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[Tool*],DV[G[One*]]]"));
    // Adding a document also makes it the active one, and the next document is placed by that.
    QCOMPARE(manager.orv_d().activeDocument, first);
    QCOMPARE(DockTest::dump(area->targetDocumentGroup()), QStringLiteral("G[One*]"));
    QCOMPARE(DockDocumentLayoutPanel::documentAreaOf(first), area);
    // The lookup answers null for a panel outside any document area, so it can serve to tell the
    // two kinds of place apart.
    QCOMPARE(DockDocumentLayoutPanel::documentAreaOf(tool), nullptr);
    // Asking again changes nothing.
    QCOMPARE(manager.createDocumentLayout(), area);
    DOCK_CHECK(manager);
}

// Follows the choice of group for a new document through three states: one group, two groups with
// an active document in the second, and two groups with no active document.
void tst_DockDocuments::newDocumentGoesToTheActiveGroup()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    auto *firstGroup = qobject_cast<DockDocumentTabbedLayoutPanel *>(one->parentPanel());
    QVERIFY(firstGroup != nullptr);
    QCOMPARE(two->parentPanel(), firstGroup);
    // Two moves into a group of its own to the right of the first.
    manager.orv_d().splitDocuments(two, Orvane::RightDockPanelArea, firstGroup);
    // The area stacks its groups from top to bottom, so a split to the right needs a horizontal
    // split nested inside it: DV[H[G,G]]. A split to the bottom needs none, as splitAndJoinGroups
    // shows.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[H[G[One*],G[Two*]]]]"));
    auto *secondGroup = qobject_cast<DockDocumentTabbedLayoutPanel *>(two->parentPanel());
    // The active document's group takes the next one.
    manager.orv_d().activeDocument = two;
    // One's group comes first in the layout, so landing beside Two proves that the active document
    // decides and not the order of the groups.
    DockDocumentPanel *three = manager.addDocumentPanel(QStringLiteral("Three"));
    QCOMPARE(three->parentPanel(), secondGroup);
    // The new document becomes active in turn, so a run of added documents stays together in one
    // group.
    QCOMPARE(manager.orv_d().activeDocument, three);
    // Without an active document in a group, the area's first direct group.
    manager.orv_d().activeDocument = nullptr;
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(manager.createDocumentLayout());
    QCOMPARE(area->targetDocumentGroup(), nullptr); // its groups sit one split down
    DockDocumentPanel *four = manager.addDocumentPanel(QStringLiteral("Four"));
    // Four's group hangs directly from the area, beside the split that holds One and Two. The
    // comparison is by dump, so it checks the shape and content of the parent and not its address.
    QCOMPARE(DockTest::dump(four->parentPanel()->parentPanel()), DockTest::dump(area));
    DOCK_CHECK(manager);
}

// The host is not shown in this test. The close request is sent as the bar's own signal, which
// exercises the group's handling without needing a painted close button.
void tst_DockDocuments::closingThroughTheTab()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(one->parentPanel());
    QVERIFY(group->isTabBarShown());
    // A document group has tabs in place of a caption bar; the tab stands for the document.
    QVERIFY(!group->isCaptionShown());
    QCOMPARE(group->documentTabSide(), 3);
    QTabBar *bar = group->orv_d().tabBar;
    QVERIFY(bar != nullptr);
    auto *documentBar = qobject_cast<DockDocumentAreaTabBar *>(bar);
    QVERIFY(documentBar != nullptr && documentBar->closeButtonsShown());
    QCOMPARE(bar->count(), 2);
    // The handler records the panel and leaves the bool it is handed by reference as it came, so
    // listening does not influence the close. Exactly one entry is expected, since a close
    // announced twice would show up here.
    QList<DockPanelBase *> closing;
    connect(&manager, &DockPanelManager::aboutToClose, this,
            [&closing](DockPanelBase *panel, bool &) { closing.append(panel); });
    Q_EMIT bar->tabCloseRequested(0);
    QCOMPARE(closing, QList<DockPanelBase *>() << one);
    // Closing takes the tab away but keeps the panel object, which is why both documents can still
    // be asked for their state.
    QVERIFY(one->isClosed());
    QVERIFY(!two->isClosed());
    QCOMPARE(bar->count(), 1);
    DOCK_CHECK(manager);
}

void tst_DockDocuments::splitAndJoinGroups()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    DockDocumentPanel *three = manager.addDocumentPanel(QStringLiteral("Three"));
    auto *group = one->parentPanel();
    // Three was the current tab, being the last one opened. When it moves below, the group falls
    // back to Two, and the new group goes straight into the vertical area without a nested split.
    manager.orv_d().splitDocuments(three, Orvane::BottomDockPanelArea, group);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[G[One,Two*],G[Three*]]]"));
    DOCK_CHECK(manager);
    // Joining brings a document back into a group.
    manager.orv_d().joinGroupInBracket(three, two);
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[G[One,Two*,Three]]]"));
    DOCK_CHECK(manager);
    // A tab group joined to the area arrives as groups of its own.
    auto *tools = new DockTabbedLayoutPanel(manager.orv_d().layoutEngine);
    // Adding Two to another group takes it out of the one it was in; no separate removal is
    // needed. The plain tab group serves as a carrier, as a drag would bring one.
    tools->addPanel(two);
    // The carrier is a tool tab group, yet the dump afterwards shows G and not T: its content ends
    // up in a document group when it joins the area.
    manager.orv_d().joinGroupInBracket(tools, manager.createDocumentLayout());
    // The group shows its last panel once its current one left.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[G[One,Three*],G[Two*]]]"));
    DOCK_CHECK(manager);
}

// Documents are deleted outright here, without being closed first, so the layout has to let go of
// them on destruction.
void tst_DockDocuments::emptyGroupsAreTidied()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    manager.orv_d().splitDocuments(two, Orvane::RightDockPanelArea, one->parentPanel());
    // Two things have to go along with the document: its emptied group, and the horizontal split
    // that then holds a single child. The layout goes from DV[H[G,G]] back to DV[G].
    delete two;
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[G[One*]]]"));
    delete one;
    // The area stays as the central panel, empty.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[]]"));
    DOCK_CHECK(manager);
}

// What a drag may drop where, as one table. Target: the area, or the first
// or second of two document groups side by side. Drag: a group holding a
// document, one holding a tool panel, one holding a tool panel that refuses
// the left side, or an empty group.
void tst_DockDocuments::canDock_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("drag");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("accepted");
    // Areas travel through the table as plain ints and are cast back in canDock(), which also lets
    // a row pass 0 for no area at all.
    const int left = Orvane::LeftDockPanelArea, right = Orvane::RightDockPanelArea, top = Orvane::TopDockPanelArea,
              inside = Orvane::InsideDockPanelArea;
    // On the area itself a document is taken inside and refused at a side, because its allowed
    // areas hold nothing but inside. Tool panels may go to both, unless they refuse the side
    // themselves.
    QTest::newRow("area: document inside") << "area" << "document" << inside << false << true;
    QTest::newRow("area: document left") << "area" << "document" << left << false << false;
    QTest::newRow("area: document, no area") << "area" << "document" << 0 << false << false;
    QTest::newRow("area: tool left") << "area" << "tool" << left << false << true;
    QTest::newRow("area: tool inside") << "area" << "tool" << inside << false << true;
    QTest::newRow("area: tool refusing left") << "area" << "toolNoLeft" << left << false << false;
    // An empty group is refused at the side but taken inside, so the two answers cannot come from
    // one shared rule about the panels it holds.
    QTest::newRow("area: nothing left") << "area" << "empty" << left << false << false;
    QTest::newRow("area: nothing inside") << "area" << "empty" << inside << false << true;
    // A document allows only the inside area, so the tab group's rule
    // refuses its edges; only the centre markers split the area with it.
    QTest::newRow("first: document left") << "first" << "document" << left << false << false;
    QTest::newRow("second: document right") << "second" << "document" << right << false << false;
    // The two groups stand side by side. A centre marker may split to the left or right, along
    // that row, but not to the top, across it, even though the two rows below show centre splits
    // being accepted.
    QTest::newRow("first: document top, centre") << "first" << "document" << top << true << false;
    QTest::newRow("first: document left, centre") << "first" << "document" << left << true << true;
    QTest::newRow("second: document right, centre") << "second" << "document" << right << true << true;
    QTest::newRow("first: document inside") << "first" << "document" << inside << false << true;
    // Tool panels pass the group's rule; the edges then follow the group's
    // place among the groups side by side.
    // A tool panel that allows the inside area joins a document group's
    // tabs; documents stay out of tool groups.
    QTest::newRow("first: tool inside") << "first" << "tool" << inside << false << true;
    QTest::newRow("first: tool refusing inside") << "first" << "toolNoInside" << inside << false << false;
    // With the groups in a row, the outer edges take the tool panel: left of the first and right
    // of the second. The edges where the groups meet, right of the first and left of the second,
    // refuse it. The top edge of the first is an outer one too.
    QTest::newRow("first: tool left") << "first" << "tool" << left << false << true;
    QTest::newRow("second: tool left") << "second" << "tool" << left << false << false;
    QTest::newRow("second: tool right") << "second" << "tool" << right << false << true;
    QTest::newRow("first: tool right") << "first" << "tool" << right << false << false;
    QTest::newRow("first: tool top") << "first" << "tool" << top << false << true;
}

// Builds the same two groups side by side for each row, then asks the target about a group that is
// made but not docked anywhere. canDock() is a question and the test moves nothing, so one call
// per row is enough.
void tst_DockDocuments::canDock()
{
    QFETCH(QString, target);
    QFETCH(QString, drag);
    QFETCH(int, area);
    QFETCH(bool, center);
    QFETCH(bool, accepted);
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    manager.orv_d().splitDocuments(two, Orvane::RightDockPanelArea, one->parentPanel());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[DV[H[G[One*],G[Two*]]]]"));

    DockLayoutEngine *engine = manager.orv_d().layoutEngine;
    // The dragged side is a plain tab group whatever it holds, since a drop is judged by a group
    // and its panels. For the empty row nothing is added to it.
    auto *dragged = new DockTabbedLayoutPanel(engine);
    if (drag == QLatin1String("document")) {
        dragged->addPanel(new DockDocumentPanel(&manager));
    } else if (drag != QLatin1String("empty")) {
        auto *tool = new DockWidgetPanel(QStringLiteral("Tool"), &manager);
        // The mask 0x1f has five bits set; clearing the one of the refused area leaves the panel
        // allowed in the others. The row thus tests one refusal and not a panel that is allowed
        // nowhere.
        if (drag == QLatin1String("toolNoLeft"))
            tool->setAllowedAreas(Orvane::DockPanelAreas(0x1f & ~int(Orvane::LeftDockPanelArea)));
        if (drag == QLatin1String("toolNoInside"))
            tool->setAllowedAreas(Orvane::DockPanelAreas(0x1f & ~int(Orvane::InsideDockPanelArea)));
        dragged->addPanel(tool);
    }
    DockLayoutPanel *over = nullptr;
    // The area is the target as a whole, while first and second name the groups through the
    // document each one holds.
    if (target == QLatin1String("area"))
        over = manager.createDocumentLayout();
    else
        over = qobject_cast<DockLayoutPanel *>((target == QLatin1String("first") ? one : two)->parentPanel());
    QVERIFY(over != nullptr);
    QCOMPARE(over->canDock(Orvane::DockPanelArea(area), dragged, center), accepted);
}

// Checks geometry in the group's own coordinates. The tool panel on the left makes the group
// narrower than the host, so positions relative to the window would not do.
void tst_DockDocuments::laidOutBelowTheTabs()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("One"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("Two"));
    one->setWidget(new QTextEdit);
    two->setWidget(new QTextEdit);
    manager.addDockPanel(QStringLiteral("Tool"), Orvane::LeftDockPanelArea);
    host.resize(640, 480);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(two->parentPanel());
    QTabBar *bar = group->orv_d().tabBar;
    // Two was added last and is the current tab, so it is the one shown while One stays hidden
    // behind it.
    QTRY_VERIFY(two->isVisible());
    QVERIFY(!one->isVisible());
    QCOMPARE(bar->geometry().top(), 0);
    // QRect::bottom() is the last row inside the rectangle. A bar 24 pixels high at the top ends
    // at row 23, and the document starts at row 24, with neither a gap nor an overlap.
    QCOMPARE(two->geometry().top(), bar->geometry().bottom() + 1);
    DOCK_CHECK(manager);
    // The other tab shows the other document.
    bar->setCurrentIndex(0);
    QTRY_VERIFY(one->isVisible());
    QVERIFY(!two->isVisible());
    DOCK_CHECK(manager);
}

// The last column tells which of two outcomes a row expects. Twelve names in 700 pixels would get
// about 58 each and thirty about 23, so these scroll; three or four names in 420 pixels get 140 or
// 105 and are elided to fit.
void tst_DockDocuments::scrolledTabsKeepTheirNames_data()
{
    QTest::addColumn<bool>("documents");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("twelve documents") << true << 12 << 700 << true;
    QTest::newRow("three documents, narrow") << true << 3 << 420 << false;
    QTest::newRow("thirty panels") << false << 30 << 700 << true;
    QTest::newRow("four panels, narrow") << false << 4 << 420 << false;
}

// Tabs elided to their least all read alike ("do…"): while the tabs fit
// elided they elide, and once the bar scrolls anyway each tab is whole.
void tst_DockDocuments::scrolledTabsKeepTheirNames()
{
    QFETCH(bool, documents);
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(bool, scrolls);
    QWidget host;
    host.resize(width, 400);
    DockPanelManager manager(&host);
    QStringList names;
    // Names that part early, so that elided they still read unlike.
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("%1_document_with_a_long_name.txt").arg(i + 1));
    QTabBar *bar = showGroupOf(host, manager, documents, names);
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->count(), count);
    // The elide mode is the same in both outcomes. Whether a tab is shown whole therefore has to
    // be read from its width and not from the mode.
    QCOMPARE(bar->elideMode(), Qt::ElideRight);
    const QFontMetricsF metrics(bar->font());
    int whole = 0;
    int inView = 0;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect rect = bar->tabRect(i);
        // Room for the whole text means the tab shows it unelided.
        if (rect.width() >= metrics.horizontalAdvance(bar->tabText(i)))
            ++whole;
        // Tab rectangles are in the bar's coordinates, so a tab scrolled away lies left or right
        // of the bar's own rectangle. A tab cut by the edge still counts as in view.
        if (rect.intersects(bar->rect()))
            ++inView;
    }
    if (scrolls) {
        // Once scrolling, no tab may be elided, and at least one has to be out of view; otherwise
        // the row would not have tested a scrolling bar.
        QCOMPARE(whole, count);
        QVERIFY(inView < count);
    } else {
        // At least one tab must be elided here, not all of them: a short name may still fit whole.
        QVERIFY(whole < count);
        QCOMPARE(inView, count);
    }
    // Widened until they fit, the tabs stop scrolling; narrowed again, they
    // scroll whole again.
    const auto allInView = [bar] { return bar->tabRect(0).left() >= 0 && bar->tabRect(bar->count() - 1).right() < bar->width(); };
    if (scrolls) {
        // At 8000 pixels even thirty tabs have about 266 each. The narrowing back is checked as
        // well, because the bar has to go through the change in both directions.
        host.resize(8000, 400);
        QTRY_VERIFY(allInView());
        host.resize(width, 400);
        QTRY_VERIFY(!allInView());
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY(bar->tabRect(i).width() >= metrics.horizontalAdvance(bar->tabText(i)));
    }
    DOCK_CHECK(manager);
}

void tst_DockDocuments::tabLabelsReadUnlike_data()
{
    QTest::addColumn<bool>("documents");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("names");
    // Numbers are padded to two digits, so 1 gives document01.txt. The names first differ at the
    // ninth or tenth character, which means that a label cut after the eight letters of "document"
    // would read the same for all of them.
    const auto numbered = [](int count) {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names.append(QStringLiteral("document%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        return names;
    };
    // The reports share their first 25 characters and differ from the 26th on, the initial of the
    // region. Eliding that keeps less than this makes them read alike.
    QStringList reports;
    for (const char *region : { "North", "South", "East", "West", "Central" })
        reports.append(QStringLiteral("Quarterly sales report - %1.xlsx").arg(QLatin1String(region)));
    // These differ very near their end: button.cpp and button.h part at the eighth character. The
    // two .h names are at most eight characters long, so the rule of eight kept characters means
    // they have to be shown whole.
    const QStringList sources{ QStringLiteral("button.cpp"), QStringLiteral("button.h"), QStringLiteral("label.cpp"),
                               QStringLiteral("label.h") };
    // Widths and counts are varied together, so the rows cover names that have plenty of room,
    // names that have to be elided and names that cannot all fit without losing what tells them
    // apart.
    QTest::newRow("9 numbered documents, 704 px") << true << 704 << numbered(9);
    QTest::newRow("7 numbered documents, 704 px") << true << 704 << numbered(7);
    QTest::newRow("3 numbered documents, 704 px") << true << 704 << numbered(3);
    QTest::newRow("20 numbered documents, 1200 px") << true << 1200 << numbered(20);
    QTest::newRow("5 reports, 704 px") << true << 704 << reports;
    QTest::newRow("2 reports, 300 px") << true << 300 << reports.mid(0, 2);
    QTest::newRow("4 sources, 450 px") << true << 450 << sources;
    QTest::newRow("4 sources, 250 px") << true << 250 << sources;
    QTest::newRow("9 numbered panels, 704 px") << false << 704 << numbered(9);
    QTest::newRow("5 report panels, 704 px") << false << 704 << reports;
}

// What each tab shows reads unlike every other tab, and is the whole name
// or keeps at least eight characters of it.
void tst_DockDocuments::tabLabelsReadUnlike()
{
    QFETCH(bool, documents);
    QFETCH(int, width);
    QFETCH(QStringList, names);
    QWidget host;
    host.resize(width, 400);
    DockPanelManager manager(&host);
    QTabBar *bar = showGroupOf(host, manager, documents, names);
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->count(), names.size());
    // The text the bar paints, elided to its tab as Qt elides it.
    struct Peek : QTabBar
    {
        using QTabBar::initStyleOption;
    };
    // initStyleOption() is protected in QTabBar. The using declaration in Peek opens the name,
    // while the pointer to it still has the type of a QTabBar member, so it can be called on the
    // bar although the bar is no Peek. The call ends in the bar's own override, if it has one.
    const auto shown = [bar](int index) {
        QStyleOptionTab option;
        (bar->*(&Peek::initStyleOption))(&option, index);
        return option.text;
    };
    QStringList labels;
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        const QString label = shown(i);
        labels.append(label);
        // A whole label has nothing left to check but its difference from the others, which is
        // done for all labels after the loop.
        if (label == text)
            continue;
        // The cut may be marked by the single character U+2026 or by three dots. Which one it is
        // decides how much to take off the end, one character or three. A label that was changed
        // but ends in neither fails the next check.
        const QString ellipsis = label.endsWith(QChar(0x2026)) ? QString(QChar(0x2026)) : QStringLiteral("...");
        QVERIFY2(label.endsWith(ellipsis), qPrintable(label));
        const QString kept = label.chopped(ellipsis.size());
        // What remains has to be a true beginning of the name, so text elided in the middle or on
        // the left is refused as well as text that is too short.
        QVERIFY2(text.startsWith(kept) && kept.size() >= 8, qPrintable(label));
    }
    // Equal labels collapse in the set. If two of nine tabs both read "document0…", the set holds
    // eight and the sizes differ.
    QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());
    DOCK_CHECK(manager);
}

// A document floated from code floats alone in a window of its own, as a
// dragged tab does, and docks back into the document area.
void tst_DockDocuments::floatFromCodeAsTheDragDoes()
{
    QWidget host;
    DockPanelManager manager(&host);
    const QList<DockDocumentPanel *> documents = openDocuments(host, manager, { QStringLiteral("One"), QStringLiteral("Two") });
    QCOMPARE(documents.size(), 2);
    DockDocumentPanel *one = documents.at(0);
    DockDocumentPanel *two = documents.at(1);
    QVERIFY(!one->isFloat());
    one->setFloat(true);
    QVERIFY(one->isFloat());
    // The cast tells a floating window from the host: a document still docked in the host would
    // not give a DockWindow.
    auto *window = qobject_cast<DockWindow *>(one->topDockWindow());
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(one->isVisible());
    // The floating window has a document area of its own around the document, so the lookup
    // succeeds although the document has left the host.
    QVERIFY(DockDocumentLayoutPanel::documentAreaOf(one) != nullptr);
    QVERIFY(window->isAncestorOf(one));
    QVERIFY(!two->isFloat() && !two->isClosed());
    QVERIFY(manager.isDockPanelFloat(one));
    DOCK_CHECK(manager);
    one->setFloat(false);
    QVERIFY(!one->isFloat());
    QVERIFY(!one->isClosed());
    // Returning means joining Two's group again, not opening a second group beside it.
    QCOMPARE(one->parentPanel(), two->parentPanel());
    // The manager's call has to do the same as the panel's own setFloat(). This time Two leaves,
    // and One, which has just returned, has to stay.
    manager.setDockPanelFloat(two, true);
    QVERIFY(two->isFloat());
    QVERIFY(!one->isFloat());
    DOCK_CHECK(manager);
}

// A floating window holding a document area names, in its own caption, the
// document it shows: the current one, followed through renames and tab
// clicks.
void tst_DockDocuments::floatingAreaNamesItsDocument()
{
    // An application name is set so that a caption falling back to it would differ from the
    // document names compared below.
    QCoreApplication::setApplicationName(QStringLiteral("Writer"));
    QWidget host;
    DockPanelManager manager(&host);
    // value(0) gives null for an empty list, where at(0) would not be allowed; the check below
    // then reports a host that did not show.
    DockDocumentPanel *one =
        openDocuments(host, manager, { QStringLiteral("Letter.odt"), QStringLiteral("Minutes.odt") }).value(0);
    QVERIFY(one != nullptr);
    one->setFloat(true);
    auto *window = qobject_cast<DockWindow *>(one->topDockWindow());
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    // This is the window's own title bar. The document has none, so the window is the one place
    // where a caption can name it.
    const DockTitleBar *caption = window->orv_d().titleBar;
    QTRY_VERIFY(caption->isVisible());
    QCOMPARE(caption->title(), QStringLiteral("Letter.odt"));
    one->setCaption(QStringLiteral("Letter to the board.odt"));
    // Compared at once, without waiting: a rename has to reach the caption directly and not
    // through a later turn of the event loop.
    QCOMPARE(caption->title(), QStringLiteral("Letter to the board.odt"));
    // A second document in the floating group, then back by its tab.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(one->parentPanel());
    QVERIFY(group != nullptr);
    // The third document is built by hand because addDocumentPanel() would choose a group itself.
    // Here it has to go into the floating one.
    auto *three = new DockDocumentPanel(&manager);
    three->setCaption(QStringLiteral("Agenda.odt"));
    three->setWidget(new QTextEdit);
    manager.beginUpdate();
    group->addPanel(three);
    manager.endUpdate();
    QCOMPARE(three->topDockWindow(), window);
    // The added document becomes the current one, so the caption has to follow it without a click.
    QTRY_COMPARE(caption->title(), QStringLiteral("Agenda.odt"));
    QTabBar *bar = group->orv_d().tabBar;
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    // Panel order and tab order are the same in a group, so the index of the panel can be used for
    // the tab to click.
    const int index = group->panels().indexOf(one);
    QVERIFY(index >= 0);
    // The tab bar holds the mouse from press to release.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    // ignoreMessage() covers a single message, and the click brings two, so it is called twice.
    // Too few calls would let a warning reach the rule set in init(), and one too many would fail
    // the test because the announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QTRY_COMPARE(group->currentPanel(), one);
    QCOMPARE(caption->title(), QStringLiteral("Letter to the board.odt"));
    DOCK_CHECK(manager);
}

// The command column names a route by which a close can arrive. The rows split by who asks and not
// by how the request travels.
void tst_DockDocuments::documentThatMayNotCloseStays_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closes");
    // The user's commands leave it; the application's own call closes it.
    QTest::newRow("click where the tab's close button would be") << "tab button" << false;
    QTest::newRow("the tab's close request") << "tab request" << false;
    QTest::newRow("the floating window's close button") << "window button" << false;
    QTest::newRow("the floating window's frame") << "window frame" << false;
    QTest::newRow("closeDockPanel") << "application" << true;
}

// One of two documents is made not closable and is then attacked by one route per row, while the
// other stays closable for comparison of the buttons.
void tst_DockDocuments::documentThatMayNotCloseStays()
{
    QFETCH(QString, command);
    QFETCH(bool, closes);
    QWidget host;
    DockPanelManager manager(&host);
    const QList<DockDocumentPanel *> documents =
        openDocuments(host, manager, { QStringLiteral("Notes.txt"), QStringLiteral("Contract.pdf") });
    QCOMPARE(documents.size(), 2);
    DockDocumentPanel *notes = documents.at(0);
    DockDocumentPanel *contract = documents.at(1);
    contract->setFeatures(contract->features() & ~DockWidgetPanel::DockPanelClosable);
    auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(contract->parentPanel());
    QVERIFY(group != nullptr);
    auto *bar = qobject_cast<DockDocumentAreaTabBar *>(group->orv_d().tabBar);
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    // Close buttons are given to tabs when the bar is painted, so it is painted at once before any
    // button is looked up.
    bar->repaint();
    const auto side = QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    const int notesTab = int(group->panels().indexOf(notes));
    const int contractTab = int(group->panels().indexOf(contract));
    // The closable document's tab shows its button, the other none.
    QVERIFY(bar->tabButton(notesTab, side) != nullptr);
    QCOMPARE(bar->tabButton(contractTab, side), nullptr);
    // Not only the button is gone but also its room: the tab is narrower, although "Contract.pdf"
    // is the longer of the two names.
    QVERIFY(bar->tabSizeHint(contractTab).width() < bar->tabSizeHint(notesTab).width());

    if (command == QLatin1String("tab button")) {
        // The button sits at the same end of every tab.
        const QRect notesButton = bar->tabButton(notesTab, side)->geometry();
        const QRect tab = bar->tabRect(contractTab);
        // The distance is measured from the end where the button sits. Say the notes tab ends at
        // 119 and its button is centred at 108: that is 11 from the end, so on a contract tab
        // ending at 219 the click goes to 208.
        const int fromEnd = side == QTabBar::RightSide ? bar->tabRect(notesTab).right() - notesButton.center().x()
                                                       : notesButton.center().x() - bar->tabRect(notesTab).left();
        const QPoint where(side == QTabBar::RightSide ? tab.right() - fromEnd : tab.left() + fromEnd,
                           notesButton.center().y());
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, where);
        // The tab becoming current proves that the click reached it, so the document did not
        // merely stay open because the click went nowhere.
        QTRY_COMPARE(group->currentPanel(), contract);
    } else if (command == QLatin1String("tab request")) {
        // The signal is sent directly, as if a button existed. The refusal must therefore lie in
        // the handling of the request and not just in the hidden button.
        Q_EMIT bar->tabCloseRequested(contractTab);
    } else if (command == QLatin1String("window button") || command == QLatin1String("window frame")) {
        manager.setDockPanelFloat(contract, true);
        auto *window = qobject_cast<DockWindow *>(contract->topDockWindow());
        QVERIFY(window != nullptr);
        QTRY_VERIFY(window->isVisible());
        if (command == QLatin1String("window button")) {
            QTRY_VERIFY(window->orv_d().titleBar->isVisible());
            // Emitting the title bar's signal stands for pressing its button; the frame row goes
            // through QWidget::close() and thus through the close event. Both have to leave the
            // window on screen.
            Q_EMIT window->orv_d().titleBar->closeClicked();
        } else {
            window->close();
        }
        QTRY_VERIFY(window->isVisible());
    } else {
        manager.closeDockPanel(contract);
    }
    // Anything still posted gets its turn first. Without this, a close carried out a moment later
    // would go unnoticed by the check below.
    QCoreApplication::processEvents();
    QCOMPARE(contract->isClosed(), closes);
    QVERIFY(!notes->isClosed());
    DOCK_CHECK(manager);
    // Closable again, its tab shows the button again.
    if (!closes && !contract->isFloat()) {
        // Done in the rows where the document is still in the host's group. After floating it has
        // left, and its index in this group would be -1.
        contract->setFeatures(contract->features() | DockWidgetPanel::DockPanelClosable);
        bar->repaint();
        QVERIFY(bar->tabButton(int(group->panels().indexOf(contract)), side) != nullptr);
    }
}

void tst_DockDocuments::featuresLeaveNoBandAboveTheDocument_data()
{
    using F = DockWidgetPanel;
    QTest::addColumn<int>("features");
    // Feature sets go through the table as ints and are cast back in the test. They cover a nearly
    // full set, one without closing and an empty one, since the lack of a band must not depend on
    // which flags are set.
    QTest::newRow("all defaults less hideable")
        << int((F::AllDockPanelFeatures | F::DockPanelDockable | F::DockPanelMenuButton
                | F::DockPanelFloatableByCaptionDoubleClick)
               & ~F::DockPanelHideable);
    QTest::newRow("not closable") << int(F::DockPanelHideable | F::DockPanelFloatable | F::DockPanelDockable);
    QTest::newRow("no features") << int(F::NoDockPanelFeatures);
}

// A document has no title bar of its own, whatever its features: the group's
// tab stands for it, and the document starts right below the tabs.
void tst_DockDocuments::featuresLeaveNoBandAboveTheDocument()
{
    QFETCH(int, features);
    QWidget host;
    DockPanelManager manager(&host);
    const QList<DockDocumentPanel *> documents =
        openDocuments(host, manager, { QStringLiteral("Plan.txt"), QStringLiteral("Budget.csv") });
    QCOMPARE(documents.size(), 2);
    DockDocumentPanel *budget = documents.at(1);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(budget->parentPanel());
    QVERIFY(group != nullptr);
    QTabBar *bar = group->orv_d().tabBar;
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(budget->isVisible() && bar->isVisible());
    // The features change while the document is already on screen, so a title bar brought in by
    // the change itself would be caught.
    budget->setFeatures(DockWidgetPanel::DockPanelFeatures(features));
    QCOMPARE(budget->titleBar(), nullptr);
    // Laid out again, by a resize of the window as any relayout.
    host.resize(host.width() - 40, host.height() - 30);
    QTRY_COMPARE(group->width(), budget->width());
    QCOMPARE(budget->geometry().top(), bar->geometry().bottom() + 1);
    // The last row of a group 400 pixels high is 399, hence the minus one. Together with the check
    // on the top, the document fills everything below the tabs.
    QCOMPARE(budget->geometry().bottom(), group->height() - 1);
    // What the user sees under the tabs is the document's own widget.
    const QPoint belowTabs(group->width() / 2, bar->geometry().bottom() + 4);
    // childAt() answers the deepest widget at the point. A text edit is covered by its viewport,
    // so a descendant of the document's widget is as good as the widget itself. The point is in
    // the fourth row under the tabs, where a band would be hit first.
    QWidget *under = group->childAt(belowTabs);
    QVERIFY(under != nullptr);
    QVERIFY2(under == budget->widget() || budget->widget()->isAncestorOf(under), under->metaObject()->className());
    DOCK_CHECK(manager);
}

// Three routes lead to the same arrangement, a tool panel as a tab in a document group, and the
// test compares the result with a document in the same group.
void tst_DockDocuments::toolPanelAmongDocumentsStartsWhereADocumentDoes_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("inserted by code") << QStringLiteral("insert");
    QTest::newRow("floated and docked onto the group's centre") << QStringLiteral("float and dock");
    QTest::newRow("after a save and a load") << QStringLiteral("save and load");
}

// A tool panel shown as a tab among the documents has the tab for its
// caption: its content starts right below the tabs, as a document's does.
void tst_DockDocuments::toolPanelAmongDocumentsStartsWhereADocumentDoes()
{
    QFETCH(QString, route);
    QWidget host;
    DockPanelManager manager(&host);
    const QList<DockDocumentPanel *> documents =
        openDocuments(host, manager, { QStringLiteral("Plan.txt"), QStringLiteral("Budget.csv") });
    QCOMPARE(documents.size(), 2);
    DockDocumentPanel *budget = documents.at(1);
    budget->setId(QStringLiteral("budget"));
    documents.at(0)->setId(QStringLiteral("plan"));
    // The panel begins as an ordinary tool panel on the right, outside the document area, so each
    // route really moves it.
    DockWidgetPanel *rules = manager.addDockPanel(QStringLiteral("Rules"), QSize(200, 300), Orvane::RightDockPanelArea);
    rules->setId(QStringLiteral("rules"));
    rules->setWidget(new QTextEdit);
    if (route == QLatin1String("float and dock")) {
        manager.setDockPanelFloat(rules, true);
        QTRY_VERIFY(rules->isFloat());
    }
    // Naming Budget as the target with the inside area makes the panel a tab in Budget's group. In
    // the floating row the same call brings it back from its window.
    manager.insertDockPanel(rules, Orvane::InsideDockPanelArea, budget);
    QTRY_COMPARE(rules->parentPanel(), budget->parentPanel());
    if (route == QLatin1String("save and load")) {
        // The buffer is closed and opened again for reading, which puts its position back to the
        // start; loading has to begin there.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(manager.saveStateToDevice(&buffer));
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QVERIFY(manager.loadStateFromDevice(&buffer));
        // The group is looked up again through the panels after the load, and not kept from
        // before, because loading rebuilds the layout.
        QTRY_COMPARE(rules->parentPanel(), budget->parentPanel());
    }
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(budget->parentPanel());
    QVERIFY(group != nullptr);
    budget->activate();
    QTRY_VERIFY(budget->isVisible());
    // The content's rectangle is mapped to the group, the common parent, so that the document and
    // the tool panel can be compared directly.
    const QRect document(budget->widget()->mapTo(group, QPoint(0, 0)), budget->widget()->size());
    rules->activate();
    QTRY_VERIFY(rules->isVisible() && !budget->isVisible());
    // The window is resized while the tool panel is in front and Budget is hidden. Both then have
    // to be right at the new size, the hidden one once it comes forward.
    host.resize(host.width() - 40, host.height() - 30);
    QTRY_COMPARE(group->width(), rules->width());
    budget->activate();
    QTRY_VERIFY(budget->isVisible());
    const QRect resized(budget->widget()->mapTo(group, QPoint(0, 0)), budget->widget()->size());
    rules->activate();
    QTRY_VERIFY(rules->isVisible());
    // Whole rectangles are compared, so a band above the tool panel would show as a lower top and
    // a smaller height.
    QTRY_COMPARE(QRect(rules->widget()->mapTo(group, QPoint(0, 0)), rules->widget()->size()), resized);
    QVERIFY(document.top() == resized.top());
    DOCK_CHECK(manager);
}

// A Q_OBJECT class declared in a .cpp file needs its generated moc code included after the
// declaration. Test bodies may still follow, as they do below, because the class is complete by
// then; a new test has to be declared in the class above to be run.
QTEST_MAIN(tst_DockDocuments)
#include "tst_dockdocuments.moc"

void tst_DockDocuments::closeButtonsOnTheTabsInView()
{
    QWidget host;
    host.resize(400, 300);
    DockPanelManager manager(&host);
    QList<DockDocumentPanel *> documents;
    for (int i = 0; i < 40; ++i)
        documents.append(manager.addDocumentPanel(QStringLiteral("A long document name %1.cpp").arg(i)));
    auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(documents.constFirst()->parentPanel());
    QVERIFY(group != nullptr);
    auto *bar = qobject_cast<DockDocumentAreaTabBar *>(group->orv_d().tabBar);
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->count(), 40);
    const auto side = QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    // A tab that is cut by the edge of the bar counts as in view, and so it has to have its
    // button.
    const auto inView = [bar](int i) { return bar->tabRect(i).intersects(bar->rect()); };
    // Far more tabs than fit: those in view carry a button once painted, the
    // others only its room.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(bar->isVisible());
    // Painting is what hands out the buttons, so the check cannot be made right after showing.
    bar->repaint();
    int shown = 0;
    for (int i = 0; i < bar->count(); ++i) {
        // The comparison works both ways: a tab in view without a button fails, and so does a tab
        // out of view that has one.
        QCOMPARE(bar->tabButton(i, side) != nullptr, inView(i));
        shown += inView(i) ? 1 : 0;
    }
    // Guards the loop above: with all tabs in view, or none, it would have tested one half of the
    // rule. The last document opened is current, so the bar is scrolled to its end and the first
    // tab is out.
    QVERIFY(shown > 0 && shown < bar->count());
    QVERIFY(!inView(0));
    // Taken while the tab has no button, to be compared with its size once it has one. If a button
    // changed the size, scrolling would shift the tabs under the mouse.
    const QSize before = bar->tabRect(0).size();
    // Scrolled to the first tab, it takes a button and keeps its size.
    bar->setCurrentIndex(0);
    QVERIFY(inView(0));
    bar->repaint();
    QWidget *first = bar->tabButton(0, side);
    QVERIFY(first != nullptr);
    QVERIFY(first->isVisible());
    QCOMPARE(bar->tabRect(0).size(), before);
    QVERIFY(bar->tabRect(0).contains(first->geometry().center()));
    for (int i = 0; i < bar->count(); ++i)
        QCOMPARE(bar->tabButton(i, side) != nullptr, inView(i));
    // A button closes its own tab's document, not the current one.
    QVERIFY(inView(1));
    // Tab 1 is used while tab 0 is current, so closing the current document by mistake would be
    // noticed. Tabs follow the order of opening, which is why documents.at(1) is the one expected
    // to close.
    auto *button = qobject_cast<QAbstractButton *>(bar->tabButton(1, side));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(documents.at(1)->isClosed());
    QVERIFY(!documents.at(0)->isClosed());
    QCOMPARE(bar->count(), 39);
    QCOMPARE(group->currentPanel(), documents.at(0));
    DOCK_CHECK(manager);
}

// Four strips, each turned through the application and through the window alone, make eight rows.
// The strips differ in what sits on them: close buttons on document tabs, scroll arrows where
// thirty tabs do not fit.
void tst_DockDocuments::tabStripsFollowADirectionSwitch_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("wholeApplication");
    const QList<QPair<QString, int>> strips = {
        { QStringLiteral("document tabs"), 3 },
        { QStringLiteral("document tabs"), 30 },
        { QStringLiteral("tool group tabs"), 30 },
        { QStringLiteral("auto-hide strip"), 30 },
    };
    for (const bool wholeApplication : { true, false }) {
        for (const auto &strip : strips) {
            const QString name = QStringLiteral("%1, %2 tabs, %3 turned right to left")
                                     .arg(strip.first)
                                     .arg(strip.second)
                                     .arg(wholeApplication ? QStringLiteral("application") : QStringLiteral("window"));
            QTest::newRow(qPrintable(name)) << strip.first << strip.second << wholeApplication;
        }
    }
}

// A shown window turned right to left (a language chosen in the
// preferences), and back: the tabs mirror, and each button on the strip (a
// tab's close button, a scroll arrow) goes with them, a close button staying
// over its own tab.
void tst_DockDocuments::tabStripsFollowADirectionSwitch()
{
    QFETCH(QString, strip);
    QFETCH(int, tabs);
    QFETCH(bool, wholeApplication);
    // The application's direction outlives the test, and a failing check returns early. The guard
    // restores it on any way out, so the next row starts left to right.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget host;
    host.resize(560, 420);
    DockPanelManager manager(&host);
    QStringList names;
    for (int i = 0; i < tabs; ++i)
        names.append(QStringLiteral("A long name %1.cpp").arg(i));
    QTabBar *bar = nullptr;
    if (strip == QLatin1String("auto-hide strip")) {
        QVERIFY(showGroupOf(host, manager, false, names) != nullptr);
        // The panels first form a tool group along the top and are then sent to auto-hide one by
        // one, which gathers them on the strip of that side, found at index 2.
        for (DockWidgetPanel *panel : manager.widgetPanelList())
            manager.setDockPanelAutoHide(panel, true);
        DockAutoHideLayoutPanel *top = manager.orv_d().layoutEngine->autoHidePanels[2];
        QVERIFY(top != nullptr);
        bar = top->sideBar();
    } else {
        bar = showGroupOf(host, manager, strip == QLatin1String("document tabs"), names);
    }
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->count(), tabs);
    // Tool groups and the auto-hide strip have no close buttons to test, so the checks of buttons
    // over their tabs apply to document tabs alone.
    const bool closable = strip == QLatin1String("document tabs");
    // Something to follow: close buttons, or the arrows of a strip too
    // narrow for its tabs.
    QTRY_VERIFY(!barButtons(bar).isEmpty());
    if (closable)
        QTRY_VERIFY2(closeButtonsOffTheirTabs(bar).isEmpty(), qPrintable(closeButtonsOffTheirTabs(bar)));
    const QHash<QWidget *, QRect> leftToRight = barButtons(bar);
    const QSize size = bar->size();
    QHash<QWidget *, QRect> mirrored;
    // visualRect() mirrors a rectangle within the bar. On a bar 560 wide, a button at x 540 with a
    // width of 16 belongs at 560 - 540 - 16 = 4 once mirrored; its vertical position stays.
    for (auto it = leftToRight.cbegin(); it != leftToRight.cend(); ++it)
        mirrored.insert(it.key(), QStyle::visualRect(Qt::RightToLeft, bar->rect(), it.value()));

    if (wholeApplication)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    else
        host.setLayoutDirection(Qt::RightToLeft);
    QTRY_COMPARE(bar->layoutDirection(), Qt::RightToLeft);
    // The mirrored rectangles were worked out from the old size and mean nothing if the bar has
    // changed its own.
    QCOMPARE(bar->size(), size);
    // The map is keyed by the widgets, so the same buttons have to move. Waiting is needed because
    // the bar may lay itself out after the direction has already changed.
    QTRY_VERIFY2(misplacedButtons(barButtons(bar), mirrored).isEmpty(),
                 qPrintable(misplacedButtons(barButtons(bar), mirrored)));
    if (closable)
        QVERIFY2(closeButtonsOffTheirTabs(bar).isEmpty(), qPrintable(closeButtonsOffTheirTabs(bar)));

    if (wholeApplication)
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    else
        host.setLayoutDirection(Qt::LeftToRight);
    QTRY_COMPARE(bar->layoutDirection(), Qt::LeftToRight);
    // Turning back has to restore the very positions recorded at the start, so nothing may drift
    // over a round trip.
    QTRY_VERIFY2(misplacedButtons(barButtons(bar), leftToRight).isEmpty(),
                 qPrintable(misplacedButtons(barButtons(bar), leftToRight)));
    if (closable) {
        QVERIFY2(closeButtonsOffTheirTabs(bar).isEmpty(), qPrintable(closeButtonsOffTheirTabs(bar)));
        // A close button still closes its own tab's document.
        const auto side =
            QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
        // Looks for a visible button on a tab that is not current, so that the click shows whether
        // the button acts on its own tab or on the current one.
        int index = -1;
        for (int i = 0; i < bar->count() && index < 0; ++i) {
            if (bar->tabButton(i, side) != nullptr && bar->tabButton(i, side)->isVisible() && i != bar->currentIndex())
                index = i;
        }
        QVERIFY(index >= 0);
        // Read before the click: afterwards the same index belongs to another tab, or to none.
        const QString caption = bar->tabText(index);
        QTest::mouseClick(bar->tabButton(index, side), Qt::LeftButton);
        QCOMPARE(bar->count(), tabs - 1);
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY(bar->tabText(i) != caption);
    }
    DOCK_CHECK(manager);
}

// Two ways to fill a group, by opening and by loading, and for opening a host that is either
// hidden or already on screen. The three rows reach the same tabs by different paths.
void tst_DockDocuments::manyDocumentsMeasureEachTabAFewTimes_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("opened one by one") << false << false;
    QTest::newRow("opened one by one into a shown host") << false << true;
    QTest::newRow("loaded from a layout") << true << false;
}

// An editor opening hundreds of files into one group, or a layout of them
// loaded: the group measures each tab a few times, not once per document
// opened after it. The tabs still follow the documents in order, the last
// opened current, before the event loop turns as after, and a save at once
// holds every document.
void tst_DockDocuments::manyDocumentsMeasureEachTabAFewTimes()
{
    QFETCH(bool, loaded);
    QFETCH(bool, shownFirst);
    constexpr int Count = 300;
    // Used as caption, id and content alike. The suffix after the number keeps the names apart
    // when searched for: document1.cpp is not a part of document11.cpp.
    const auto name = [](int i) { return QStringLiteral("document%1.cpp").arg(i); };
    QByteArray layout;
    if (loaded) {
        // The layout is produced by a manager of its own that is gone at the end of this block;
        // the saved bytes are all that the second manager gets.
        QWidget source;
        DockPanelManager sourceManager(&source);
        for (int i = 0; i < Count; ++i)
            sourceManager.addDocumentPanel(name(i))->setId(name(i));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(sourceManager.saveStateToDevice(&buffer));
        layout = buffer.data();
    }
    QWidget host;
    host.resize(800, 600);
    DockPanelManager manager(&host);
    if (shownFirst) {
        // The extra document is named with -1, outside the range of the others, and takes the
        // first tab, which shifts the rest by one.
        manager.addDocumentPanel(name(-1))->setWidget(new QTextEdit);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    QList<DockDocumentPanel *> documents;
    for (int i = 0; i < Count; ++i) {
        DockDocumentPanel *document = nullptr;
        if (loaded) {
            // Made but not docked: when loading, the layout places them. Captions and ids are the
            // same as in the saved source.
            document = new DockDocumentPanel(&manager);
            document->setCaption(name(i));
            document->setId(name(i));
        } else {
            document = manager.addDocumentPanel(name(i));
        }
        document->setWidget(new QTextEdit(name(i)));
        documents.append(document);
    }
    if (loaded) {
        QBuffer buffer;
        buffer.setData(layout);
        buffer.open(QIODevice::ReadOnly);
        QVERIFY(manager.loadStateFromDevice(&buffer));
    }
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(documents.constLast()->parentPanel());
    QVERIFY(group != nullptr);
    // Document i sits at tab i + first, and the bar holds Count + first tabs.
    const int first = shownFirst ? 1 : 0;
    // QCOMPARE and QVERIFY return from the function they stand in, here the lambda. A failure
    // inside does not end the test, so each call is followed by a look at currentTestFailed().
    const auto checkTabs = [&] {
        QTabBar *bar = group->tabBar();
        QCOMPARE(bar->count(), Count + first);
        for (int i = 0; i < Count; ++i) {
            QCOMPARE(bar->tabText(i + first), name(i));
            QCOMPARE(documents.at(i)->parentPanel(), group);
        }
        if (!loaded) {
            QCOMPARE(group->currentPanel(), documents.constLast());
            QCOMPARE(bar->currentIndex(), Count + first - 1);
            // isVisibleTo() tells whether the document would be seen if the host were shown. It
            // works before the host is on screen, where isVisible() would be false for all.
            QVERIFY(documents.constLast()->isVisibleTo(&host));
            QVERIFY(!documents.at(Count - 2)->isVisibleTo(&host));
        }
    };
    // Called before any event is processed in the rows with a hidden host, so tabs and current
    // panel have to be right as soon as they are asked for.
    checkTabs();
    if (QTest::currentTestFailed())
        return;
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(manager.saveStateToDevice(&buffer));
        for (int i = 0; i < Count; ++i)
            QVERIFY2(buffer.data().contains(name(i).toUtf8()), qPrintable(name(i)));
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(group->tabBar()->isVisible());
    // The host is painted at once, so that the work painting causes is included in the count
    // checked below.
    host.repaint();
    checkTabs();
    if (QTest::currentTestFailed())
        return;
    // The count of measured tabs belongs to this bar type. With 300 documents the limit is 60 *
    // 300 = 18000, while a pass for each document opened would come to about 45000, well beyond
    // it.
    auto *bar = qobject_cast<DockAreaTabBar *>(group->tabBar());
    QVERIFY(bar != nullptr);
    // A few passes over all tabs once shown; a pass per document opened
    // would be Count * Count / 2. A shown bar lays out as each tab comes,
    // as Qt's own do.
    if (!shownFirst)
        QVERIFY2(bar->measuredTabs() <= quint64(60 * Count), qPrintable(QString::number(bar->measuredTabs())));
    DOCK_CHECK(manager);
}
