// Dragging panels with the mouse: drops on the guides, edge docking without
// guides, floating, cancelling, and handlers that delete panels mid-drag.

#include "dockdragtesthelpers.h"
#include "docktesthelpers.h"

#include "commonstyle.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockguides_p.h"
#include "dockmarkerstyleoption.h"
#include "dockpaneloptions.h"
#include "docksystemparameters_p.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwindow.h"
#include "nativewindowhelpers_p.h"
#include "windowtitlebar.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

using namespace DockDragTest;

namespace {

// Runs mouse drags of dock panels through a live host window and compares the resulting layout
// with a text dump of the panel tree. A test builds the host with makeHost, then dragCaption or
// dragFrom presses on a grip and calls the test's steps while the drag runs; those steps move the
// pointer, read the controller's guides and target, and release or press Escape. Only after the
// drag returns is the tree compared. The tests share one host, its manager and the panels A, B and
// E per data row, and cleanup takes them down again. Later tests delete panels, the manager or the
// host from inside handlers.
DockWidgetPanel *byCaption(const DockPanelManager &manager, const QString &caption)
{
    // The first match wins, so of two panels with the same caption the later one is not found; no
    // match gives null.
    for (DockWidgetPanel *panel : manager.widgetPanelList()) {
        if (panel->caption() == caption)
            return panel;
    }
    return nullptr;
}

// The visible guide: the diamond when diamond is true, else the edge marker
// of that area.
DockGuideDiamond *visibleGuide(DockWidgetDragDrop *dragDrop, bool diamond, int area)
{
    // Entries can be null or hidden and are skipped. A guide counts as a diamond when its kind has
    // bit 0x20 or 0x800, so for diamonds area is ignored and callers pass 0. For an edge marker
    // the kind must equal area exactly.
    for (auto it = dragDrop->guides.cbegin(); it != dragDrop->guides.cend(); ++it) {
        DockGuideDiamond *g = it.value();
        if (g == nullptr || !g->isVisible())
            continue;
        const bool isDiamond = (g->guideKind & (0x20 | 0x800)) != 0;
        if (diamond ? isDiamond : (!isDiamond && g->guideKind == area))
            return g;
    }
    return nullptr;
}

// Keeps the drag-full-windows setting in memory and counts the writes, so a test can tell a
// setting that was restored from one that was not touched. Both methods return true, that is, they
// report success.
class Backend : public DockSystemParameters::Backend
{
public:
    bool on = false;
    int writes = 0;
    bool dragFullWindows(bool *value) override
    {
        *value = on;
        return true;
    }
    bool setDragFullWindows(bool value) override
    {
        ++writes;
        on = value;
        return true;
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data, with init before and cleanup after every row. A QFETCH must name a column and use the
// type that addColumn gave it.
class tst_DockDragDrop : public HostTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void guideDrops_data();
    void guideDrops();
    void documentOuterArrows_data();
    void documentOuterArrows();
    void releaseOverNothingFloats_data();
    void releaseOverNothingFloats();
    void notFloatablePanelNeverFloats_data();
    void notFloatablePanelNeverFloats();
    void escapeLeavesTheTreeUnchanged();
    void escapeInNativeModeKeepsTheWindow();
    void edgeRuleWithoutGuides_data();
    void edgeRuleWithoutGuides();
    void pressWithoutMovingChangesNothing();
    void handlersDeleteMidDrag_data();
    void handlersDeleteMidDrag();
    void activationHandlerDeletesTheDroppedPanel();
    void dropActivePanelWithDeactivationHandler_data();
    void dropActivePanelWithDeactivationHandler();
    void escapeInTheTrackingWindow();
    void dragFullWindowsSetting_data();
    void dragFullWindowsSetting();
    void guideKinds_data();
    void guideKinds();

private:
    void makeHost(bool tracking);
    // Presses on the caption of panel, runs steps inside the drag's move
    // loop and returns once the drag ended.
    void dragCaption(DockWidgetPanel *panel, const std::function<void()> &steps);
};

void tst_DockDragDrop::init()
{
    failOnUnexpectedWarnings();
}

void tst_DockDragDrop::cleanup()
{
    // The direction belongs to the whole application, so a right-to-left row would otherwise
    // mirror the tests after it.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The backend of dragFullWindowsSetting lives on that test's stack and is gone by now. The
    // pointer has to be dropped before closeHost, so that nothing done while closing can reach it.
    DockSystemParameters::setBackend(nullptr);
    closeHost();
}

void tst_DockDragDrop::makeHost(bool tracking)
{
    // A failed check inside showHost returns from showHost alone, so the failure is asked for
    // afterwards and ends this method too.
    showHost(tracking);
    if (QTest::currentTestFailed())
        return;
    // Drags grip B by its caption, so the host is ready only once that caption is on screen.
    QTRY_VERIFY(m_b->titleBar() != nullptr && m_b->titleBar()->isVisible());
}

// The callers' steps end the drag themselves, by a release or Escape. A QVERIFY that fails inside
// steps leaves only the lambda, which is why callers set a flag in it and check the flag
// afterwards.
void tst_DockDragDrop::dragCaption(DockWidgetPanel *panel, const std::function<void()> &steps)
{
    QWidget *title = panel->titleBar();
    QVERIFY(title != nullptr);
    // The caption's start, where no title button stands.
    const int x = title->isRightToLeft() ? title->width() - 12 : 12;
    // Left to right the grip is 12 px from the left; right to left, in a caption 300 px wide, it
    // is at x = 288.
    const QPoint grip = title->mapToGlobal(QPoint(x, title->height() / 2));
    // The single waypoint lies 12 px right of and below the grip. Tests that compute where a
    // window ends up count from this point, so a change here must be made in
    // releaseOverNothingFloats as well.
    dragFrom(m_host.get(), grip, { grip + QPoint(12, 12) }, steps);
}

void tst_DockDragDrop::guideDrops_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("diamond");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("rightToLeft");

    // Sub-controls: 1 left, 2 top, 4 right, 8 bottom, 0x100 centre. Right to
    // left, each guide still docks on the side it shows.
    const QList<bool> modes{ true, false };
    // Both directions expect the same strings: the dump lists the children of an H from left to
    // right as they stand on screen. With A's left arrow, B comes before A in either direction.
    for (const bool rtl : { false, true }) {
        for (const bool tracking : modes) {
            const char *mode = tracking ? "tracking" : "native";
            // The row is returned with tracking already streamed in, so the lines below supply the
            // other five columns in order, with rtl last.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s%s, %s", rtl ? "RTL, " : "", mode, name) << tracking;
            };
            // Start from H[V[T[A*],T[E*]],C,T[B*]]. B leaves the right side, whose group vanishes,
            // and A's place in the V becomes an H holding B and then A, which gives
            // H[V[H[T[B*],T[A*]],T[E*]],C].
            row("A, left arrow") << "A" << true << 0x1 << "H[V[H[T[B*],T[A*]],T[E*]],C]" << rtl;
            row("A, right arrow") << "A" << true << 0x4 << "H[V[H[T[A*],T[B*]],T[E*]],C]" << rtl;
            row("A, top arrow") << "A" << true << 0x2 << "H[V[T[B*],T[A*],T[E*]],C]" << rtl;
            row("A, bottom arrow") << "A" << true << 0x8 << "H[V[T[A*],T[B*],T[E*]],C]" << rtl;
            // The centre adds B to A's own group instead of splitting its place; the star moves to
            // B as the current tab.
            row("A, centre") << "A" << true << 0x100 << "H[V[T[A,B*],T[E*]],C]" << rtl;
            row("central, left arrow") << "C" << true << 0x1 << "H[V[T[A*],T[E*]],T[B*],C]" << rtl;
            row("central, top arrow") << "C" << true << 0x2 << "H[V[T[A*],T[E*]],V[T[B*],C]]" << rtl;
            row("central, bottom arrow") << "C" << true << 0x8 << "H[V[T[A*],T[E*]],V[C,T[B*]]]" << rtl;
            row("left edge marker") << "C" << false << 0x1 << "H[T[B*],V[T[A*],T[E*]],C]" << rtl;
            row("top edge marker") << "C" << false << 0x2 << "V[T[B*],H[V[T[A*],T[E*]],C]]" << rtl;
            row("bottom edge marker") << "C" << false << 0x8 << "V[H[V[T[A*],T[E*]],C],T[B*]]" << rtl;
            row("right edge marker") << "A" << false << 0x4 << "H[V[T[A*],T[E*]],C,T[B*]]" << rtl;
        }
    }
}

void tst_DockDragDrop::guideDrops()
{
    QFETCH(bool, tracking);
    QFETCH(QString, over);
    QFETCH(bool, diamond);
    QFETCH(int, subControl);
    QFETCH(QString, expected);
    QFETCH(bool, rightToLeft);

    // Set before the host is built, so that the host is laid out mirrored from the start.
    if (rightToLeft)
        QApplication::setLayoutDirection(Qt::RightToLeft);
    makeHost(tracking);
    QCOMPARE(DockTest::dump(*m_manager), QStringLiteral("H[V[T[A*],T[E*]],C,T[B*]]"));
    // The diamond belongs to the whole tab group, so the pointer goes to the middle of A's parent
    // panel and not of A itself.
    QWidget *hovered = over == QLatin1String("A") ? static_cast<QWidget *>(m_a->parentPanel())
                                                 : m_manager->orv_d().centralPanel();
    bool guideHit = false;
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(globalRect(hovered).center()));
        DockGuideDiamond *guide = nullptr;
        // An edge marker's kind differs from its sub-control for two sides: top is sub-control 2
        // but kind 4, right is sub-control 4 but kind 2. Left (1) and bottom (8) are the same in
        // both. The lookup is repeated until the guide shows.
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), diamond, diamond ? 0 : subControl == 2 ? 4 : subControl == 4 ? 2 : subControl)) != nullptr);
        // An edge marker offers its one arrow as sub-control 1, 2, 4 or 8.
        const QPoint arrow = guidePoint(guide, subControl);
        // The point (-1, -1) means that the guide has no such sub-control, and moving there would
        // test nothing.
        QVERIFY(arrow != QPoint(-1, -1));
        QVERIFY(moveTo(arrow));
        // The arrow must be hot and a target set before the release, because a release without a
        // target floats the panel.
        QCOMPARE(guide->hotSubControl, subControl);
        QVERIFY(!dragDrop()->targetPanel.isNull());
        guideHit = true;
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QVERIFY(guideHit);
    QTRY_COMPARE(DockTest::dump(*m_manager), expected);
    DOCK_CHECK(*m_manager);
    // B lies on the side of its neighbour that the guide showed.
    QWidget *beside = over == QLatin1String("A") ? static_cast<QWidget *>(m_a) : m_manager->orv_d().centralPanel();
    QTRY_VERIFY(m_b->isVisible());
    const QRect b = globalRect(m_b);
    const QRect other = globalRect(beside);
    // QRect's right and bottom are the last pixels inside, so touching neighbours pass the strict
    // test: B from 0 to 99 ends before a neighbour starting at 100. The centre, 0x100, puts both
    // in one group and has no side to check.
    switch (subControl) {
    case 0x1: QVERIFY2(b.right() < other.left(), qPrintable(QStringLiteral("B ends at %1, its neighbour starts at %2").arg(b.right()).arg(other.left()))); break;
    case 0x4: QVERIFY2(b.left() > other.right(), qPrintable(QStringLiteral("B starts at %1, its neighbour ends at %2").arg(b.left()).arg(other.right()))); break;
    case 0x2: QVERIFY(b.bottom() < other.top()); break;
    case 0x8: QVERIFY(b.top() > other.bottom()); break;
    default: break;
    }
    // Nothing of the drag stays.
    QVERIFY(dragDrop()->phantom.isNull());
    QVERIFY(dragDrop()->guides.isEmpty());
    QVERIFY(m_b->isVisible() || QTest::qWaitFor([&] { return m_b->isVisible(); }));
}

void tst_DockDragDrop::documentOuterArrows_data()
{
    QTest::addColumn<bool>("twoGroups");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QString>("expected");
    // Outer arrows: 0x10 left, 0x20 top, 0x40 right, 0x80 bottom. D2 is
    // dragged onto D1's group, which holds D2 too unless twoGroups.
    QTest::newRow("outer left") << false << 0x10 << "DV[H[G[D2*],G[D1*]]]";
    QTest::newRow("outer right") << false << 0x40 << "DV[H[G[D1*],G[D2*]]]";
    QTest::newRow("outer top") << false << 0x20 << "DV[G[D2*],G[D1*]]";
    QTest::newRow("outer bottom") << false << 0x80 << "DV[G[D1*],G[D2*]]";
    QTest::newRow("two groups, outer left") << true << 0x10 << "DV[H[G[D2*],G[D1*]]]";
    // The centre joins the two groups into one, and the H that held them disappears from the tree.
    QTest::newRow("two groups, centre") << true << 0x100 << "DV[G[D1,D2*]]";
}

void tst_DockDragDrop::documentOuterArrows()
{
    QFETCH(bool, twoGroups);
    QFETCH(int, subControl);
    QFETCH(QString, expected);
    makeHost(true);
    DockDocumentPanel *d1 = m_manager->addDocumentPanel(QStringLiteral("D1"));
    d1->setWidget(new QTextEdit);
    DockDocumentPanel *d2 = m_manager->addDocumentPanel(QStringLiteral("D2"));
    d2->setWidget(new QTextEdit);
    // The layout returned here already holds both documents, as the dumps below show.
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(m_manager->createDocumentLayout());
    QVERIFY(area != nullptr);
    if (twoGroups) {
        // Moves D2 into a group of its own to the right of D1's, so that the outer left row has to
        // swap the two.
        m_manager->orv_d().splitDocuments(d2, Orvane::RightDockPanelArea, d1->parentPanel());
        QTRY_COMPARE(DockTest::dump(area), QStringLiteral("DV[H[G[D1*],G[D2*]]]"));
    } else {
        QTRY_COMPARE(DockTest::dump(area), QStringLiteral("DV[G[D1,D2*]]"));
    }
    QTRY_VERIFY(d2->parentPanel()->isVisible() && d1->parentPanel()->isVisible());

    // A document is dragged by its tab.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(d2->parentPanel());
    QTabBar *bar = group->tabBar();
    QVERIFY(bar != nullptr);
    QTRY_VERIFY(bar->isVisible());
    // Beside the tab's close button.
    const QRect tab = bar->tabRect(int(group->panels().indexOf(d2)));
    const QPoint grip = bar->mapToGlobal(QPoint(tab.left() + 6, tab.center().y()));
    const QRect target = globalRect(d1->parentPanel());
    bool guideHit = false;
    // Out of the tab bar: the panel takes the drag over, then starts it.
    dragFrom(m_host.get(), grip, { grip + QPoint(0, 60), grip + QPoint(0, 80) }, [&] {
        QVERIFY(moveTo(target.center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        // The lookup also accepts diamonds that have only bit 0x20. The outer arrows need the
        // document kind, so bit 0x800 is checked separately.
        QVERIFY2(guide->guideKind & 0x800, qPrintable(QString::number(guide->guideKind, 16)));
        const QPoint arrow = guidePoint(guide, subControl);
        QVERIFY(arrow != QPoint(-1, -1));
        QVERIFY(moveTo(arrow));
        QCOMPARE(guide->hotSubControl, subControl);
        guideHit = true;
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QVERIFY(guideHit);
    QTRY_COMPARE(DockTest::dump(area), expected);
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::releaseOverNothingFloats_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::newRow("tracking window") << true;
    QTest::newRow("native window") << false;
}

void tst_DockDragDrop::releaseOverNothingFloats()
{
    QFETCH(bool, tracking);
    makeHost(tracking);
    QWidget *group = m_b->parentPanel();
    const QRect before = globalRect(group);
    const QPoint grip = m_b->titleBar()->mapToGlobal(QPoint(12, m_b->titleBar()->height() / 2));
    // Measured in B's own coordinates, while the rectangle above is that of its group, whose size
    // the floating window takes over.
    const QPoint pressPoint = m_b->mapFromGlobal(grip);
    const QPoint away(1400, 900);
    QRect windowAtStart;
    dragCaption(m_b, [&] {
        // A native drag already has a real window when the steps begin. Its geometry is kept
        // before the first move, because the result is compared with it.
        if (!tracking) {
            QVERIFY(!dragDrop()->dragWindow.isNull());
            windowAtStart = dragDrop()->dragWindow->geometry();
        }
        QVERIFY(moveTo(away));
        QVERIFY(dragDrop()->targetPanel.isNull());
        mouse(m_host.get(), QEvent::MouseButtonRelease, away);
    });
    auto *window = qobject_cast<DockWindow *>(m_b->topDockWindow());
    QVERIFY(window != nullptr);
    QVERIFY(m_b->isFloat());
    // The rectangle the panel had, moved with the pointer: the pointer went
    // from the start of the drag (12 px past the grip) to away.
    const QPoint moved = away - (grip + QPoint(12, 12));
    if (tracking) {
        // The press point stays under the pointer; a window is never
        // narrower than its frame's caption needs.
        QRect expected = before;
        // The 12 px offset cancels out, leaving the corner at away minus the press point: a press
        // at (12, 10) in B released at (1400, 900) puts the window at (1388, 890).
        expected.moveTopLeft(grip + QPoint(12, 12) - pressPoint + moved);
        expected.setWidth(qMax(expected.width(), window->minimumWidth()));
        QTRY_COMPARE(window->geometry(), expected);
    } else {
        QTRY_COMPARE(window->geometry(), windowAtStart.translated(moved));
    }
    QCOMPARE(DockTest::dump(window->layoutPanel()), QStringLiteral("V[T[B*]]"));
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::notFloatablePanelNeverFloats_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::newRow("tracking window") << true;
    QTest::newRow("full contents asked") << false;
}

void tst_DockDragDrop::notFloatablePanelNeverFloats()
{
    QFETCH(bool, tracking);
    makeHost(tracking);
    // The new set replaces the old flags, so leaving out the floatable one is what turns floating
    // off.
    m_b->setFeatures(DockWidgetPanel::DockPanelClosable | DockWidgetPanel::DockPanelDockable);
    QVERIFY(!m_b->features().testFlag(DockWidgetPanel::DockPanelFloatable));
    const QString before = DockTest::dump(*m_manager);
    bool sawWindow = false;
    dragCaption(m_b, [&] {
        sawWindow = m_b->topDockWindow() != nullptr || !dragDrop()->dragWindow.isNull();
        // Also in the native row, which asks for a drag of the full window, the controller must
        // fall back, since that drag would float the panel at once.
        QVERIFY(!dragDrop()->fullContentsDrag);
        QVERIFY(moveTo(QPoint(1400, 900)));
        mouse(m_host.get(), QEvent::MouseButtonRelease, QPoint(1400, 900));
    });
    QVERIFY(!sawWindow);
    QVERIFY(!m_b->isFloat());
    QCOMPARE(DockTest::dump(*m_manager), before);
    // The list of windows may hold null entries or windows that do not float; only a floating one
    // breaks the rule.
    QVERIFY(m_manager->orv_d().layoutEngine->dockWindows.isEmpty()
            || std::all_of(m_manager->orv_d().layoutEngine->dockWindows.cbegin(),
                           m_manager->orv_d().layoutEngine->dockWindows.cend(),
                           [](DockWindowBase *w) { return w == nullptr || !w->isFloatingWindow(); }));
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::escapeLeavesTheTreeUnchanged()
{
    makeHost(true);
    const QString before = DockTest::dump(*m_manager);
    bool hadTarget = false;
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(globalRect(m_a->parentPanel()).center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        QVERIFY(moveTo(guidePoint(guide, 0x1)));
        // Kept to show that the drag could have docked B at this moment, so that the unchanged
        // tree comes from Escape and not from a missing target.
        hadTarget = !dragDrop()->targetPanel.isNull();
        // The key goes to whatever window has it; the drag must hear it.
        key(m_host.get(), Qt::Key_Escape);
    });
    QVERIFY(hadTarget);
    QCOMPARE(DockTest::dump(*m_manager), before);
    QVERIFY(!m_b->isFloat());
    QVERIFY(dragDrop()->phantom.isNull());
    QVERIFY(dragDrop()->guides.isEmpty());
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::escapeInNativeModeKeepsTheWindow()
{
    makeHost(false);
    QRect start;
    dragCaption(m_b, [&] {
        QVERIFY(!dragDrop()->dragWindow.isNull());
        start = dragDrop()->dragWindow->geometry();
        QVERIFY(moveTo(QPoint(1300, 800)));
        key(m_host.get(), Qt::Key_Escape);
    });
    // The window made for the drag stays, back where the drag began, and
    // the drop did not run.
    auto *window = qobject_cast<DockWindow *>(m_b->topDockWindow());
    QVERIFY(window != nullptr);
    QTRY_COMPARE(window->geometry(), start);
    // In this mode B was already in its window when Escape came. Its old place stays in the docked
    // tree as the empty group T[].
    QCOMPARE(DockTest::dump(*m_manager), QStringLiteral("H[V[T[A*],T[E*]],C,T[]]"));
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::edgeRuleWithoutGuides_data()
{
    QTest::addColumn<int>("inset");
    QTest::addColumn<bool>("docks");
    // Distances in device-independent pixels from A's left edge.
    QTest::newRow("1 inside") << 1 << true;
    QTest::newRow("19 inside") << 19 << true;
    QTest::newRow("21 inside") << 21 << false;
}

void tst_DockDragDrop::edgeRuleWithoutGuides()
{
    QFETCH(int, inset);
    QFETCH(bool, docks);
    // The screen's own DPI, not the test library's 96: the runs on a 144 DPI
    // screen scale the rule.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    // The attribute belongs to the whole application; the guard puts it back even when a failed
    // check returns early.
    const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });
    makeHost(true);
    // Without guides the target follows from the pointer's position alone.
    m_manager->setArrowMarkersShown(false);
    QWidget *group = m_a->parentPanel();
    const QRect r = globalRect(group);
    const QPoint at(r.left() + orv_DPIScaled(inset, m_host.get()), r.center().y());
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(at));
        QVERIFY(dragDrop()->guides.isEmpty());
        if (docks) {
            QCOMPARE(dragDrop()->targetPanel.data(), group);
            QCOMPARE(dragDrop()->dockArea, int(Orvane::LeftDockPanelArea));
        } else {
            // Only A's group is ruled out here; another target or none at all would pass.
            QVERIFY(dragDrop()->targetPanel.data() != group);
        }
        // Ends the drag without a drop, so the second drag below starts from the same tree.
        key(m_host.get(), Qt::Key_Escape);
    });
    // The same rule at the root: within 20 outside its edge, not inside.
    const QRect root = globalRect(m_manager->layoutPanel());
    const QPoint outside(root.center().x(), root.top() - orv_DPIScaled(10, m_host.get()));
    const QPoint inside(root.center().x(), root.top() + orv_DPIScaled(10, m_host.get()));
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(outside));
        QCOMPARE(dragDrop()->targetPanel.data(), m_manager->layoutPanel());
        QCOMPARE(dragDrop()->dockArea, int(Orvane::TopDockPanelArea));
        // Still the same drag: this move has to take the root away again as the target it was a
        // moment ago.
        QVERIFY(moveTo(inside));
        QVERIFY(dragDrop()->targetPanel.data() != m_manager->layoutPanel());
        key(m_host.get(), Qt::Key_Escape);
    });
}

void tst_DockDragDrop::pressWithoutMovingChangesNothing()
{
    makeHost(false);
    const QString before = DockTest::dump(*m_manager);
    QWidget *title = m_b->titleBar();
    // The caption's start, where no title button stands.
    const int x = title->isRightToLeft() ? title->width() - 12 : 12;
    const QPoint grip = title->mapToGlobal(QPoint(x, title->height() / 2));
    mouse(m_host.get(), QEvent::MouseMove, grip);
    mouse(m_host.get(), QEvent::MouseButtonPress, grip);
    // The press alone makes the controller active. One pixel of movement is too little to start a
    // drag, so the release only ends this prepared state. In native mode a drag that did start
    // would have given B a window, which the last check would find.
    QVERIFY(dragDrop()->isActive());
    mouse(m_host.get(), QEvent::MouseMove, grip + QPoint(1, 1));
    mouse(m_host.get(), QEvent::MouseButtonRelease, grip + QPoint(1, 1));
    QVERIFY(!dragDrop()->isActive());
    QCOMPARE(DockTest::dump(*m_manager), before);
    QVERIFY(m_b->topDockWindow() == nullptr);
}

void tst_DockDragDrop::handlersDeleteMidDrag_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<QString>("victim");
    for (const bool tracking : { true, false }) {
        const char *mode = tracking ? "tracking" : "native";
        QTest::addRow("%s, target panel", mode) << tracking << "target";
        QTest::addRow("%s, target group", mode) << tracking << "group";
        QTest::addRow("%s, dragged panel", mode) << tracking << "dragged";
        QTest::addRow("%s, manager", mode) << tracking << "manager";
    }
}

void tst_DockDragDrop::handlersDeleteMidDrag()
{
    QFETCH(bool, tracking);
    QFETCH(QString, victim);
    makeHost(tracking);
    DockWidgetPanel *c = addPanel(*m_manager, QStringLiteral("C"), Orvane::BottomDockPanelArea, m_a);
    QTRY_VERIFY(c->isVisible());
    // Guarded pointers become null when their object dies, so the checks and the delete below do
    // not work with a stale address.
    QPointer<QWidget> group = m_a->parentPanel();
    // The drag keeps going after the deletion, which a timer makes, as an
    // application's handler would, while the pointer rests on the target.
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(globalRect(group).center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        const QPoint arrow = guidePoint(guide, 0x1);
        QVERIFY(moveTo(arrow));
        QCOMPARE(dragDrop()->targetPanel.data(), group.data());
        bool deleted = false;
        // The timer fires while the wait below runs the event loop. The lambda refers to locals of
        // steps, so steps must not return before deleted is set.
        QTimer::singleShot(0, qApp, [&] {
            if (victim == QLatin1String("target"))
                delete m_a.data();
            else if (victim == QLatin1String("group"))
                delete group.data();
            else if (victim == QLatin1String("dragged"))
                delete m_b.data();
            else
                delete m_manager.data();
            deleted = true;
        });
        QTRY_VERIFY(deleted);
        // More moves over the place the target had, then the drop.
        if (WindowMoveLoop::isRunning()) {
            mouse(m_host.get(), QEvent::MouseMove, arrow + QPoint(2, 2));
            mouse(m_host.get(), QEvent::MouseMove, arrow + QPoint(3, 3));
            QCoreApplication::processEvents();
            mouse(m_host.get(), QEvent::MouseButtonRelease, arrow + QPoint(3, 3));
        }
    });
    // The controller is reached through the manager, so nothing more can be asked once the manager
    // is gone.
    if (victim == QLatin1String("manager")) {
        QVERIFY(m_manager.isNull());
        return;
    }
    // The override cursor must be gone even though an object of the drag was deleted under it.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    DOCK_CHECK(*m_manager);
    QVERIFY(dragDrop()->phantom.isNull());
}

void tst_DockDragDrop::activationHandlerDeletesTheDroppedPanel()
{
    makeHost(true);
    dragCaption(m_b, [&] {
        // Armed once the drag runs: the drop's activation of B deletes it.
        m_a->activate();
        // A has to be active first; otherwise the drop on it might not change the active panel and
        // the handler would never run. The pending events are handled before connecting, so that
        // the handler hears only what comes later.
        QTRY_COMPARE(m_manager->activeDockPanel(), m_a.data());
        // The application was told.
        QCoreApplication::processEvents();
        connect(m_manager, &DockPanelManager::dockPanelActivated, this, [](DockWidgetPanel *panel) {
            if (panel->caption() == QLatin1String("B"))
                delete panel;
        });
        QVERIFY(moveTo(globalRect(m_a->parentPanel()).center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        const QPoint arrow = guidePoint(guide, 0x100);
        QVERIFY(moveTo(arrow));
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QTRY_VERIFY(m_b.isNull());
    DOCK_CHECK(*m_manager);
}

void tst_DockDragDrop::dropActivePanelWithDeactivationHandler_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("dragged panel") << QStringLiteral("dragged");
    QTest::newRow("manager") << QStringLiteral("manager");
    QTest::newRow("host") << QStringLiteral("host");
}

// The user works in A and drops the floating B beside it by its window's
// caption; the drop gives B the keyboard, and the handler told that A is no
// longer active deletes B, the manager or the host.
void tst_DockDragDrop::dropActivePanelWithDeactivationHandler()
{
    QFETCH(QString, victim);
    makeHost(true);
    m_manager->setDockPanelFloat(m_b, true);
    auto *window = qobject_cast<DockWindow *>(m_b->topDockWindow());
    QVERIFY(window != nullptr);
    // Clear of the host, so that the press lands on the window alone.
    window->setGeometry(1100, 150, 300, 240);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(1100, 150));
    // Floating B may have made it active. The host's window and A's widget get the focus back, so
    // that the drop really takes it from A.
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    m_a->widget()->setFocus();
    QTRY_COMPARE(m_manager->activeDockPanel(), m_a.data());
    QCoreApplication::processEvents();
    int calls = 0;
    connect(m_manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        // Only the first call deletes. A second would do nothing but raise calls above the 1
        // expected after the drag.
        if (calls++ > 0)
            return;
        QCOMPARE(panel, m_a.data());
        if (victim == QLatin1String("dragged"))
            delete m_b.data();
        else if (victim == QLatin1String("manager"))
            delete m_manager.data();
        else
            m_host.reset();
    });
    QPointer<QWidget> target = m_a->parentPanel();
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    // Half the title's height but at least 12 px down: a title of 30 gives 15, one of 20 gives 12.
    const QPoint caption = window->mapToGlobal(QPoint(60, qMax(12, frame->titleHeight() / 2)));
    dragFrom(window, caption, { caption + QPoint(12, 12) }, [&] {
        QVERIFY(moveTo(globalRect(target).center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        const QPoint arrow = guidePoint(guide, 0x1);
        QVERIFY(moveTo(arrow));
        QCOMPARE(dragDrop()->targetPanel.data(), target.data());
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QTRY_COMPARE(calls, 1);
    // Objects released with deleteLater are destroyed here, so the pointers are read after all
    // deletions are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (victim == QLatin1String("dragged")) {
        QVERIFY(m_b.isNull());
        DOCK_CHECK(*m_manager);
    } else {
        // The manager goes with the host, so one check serves both of these cases.
        QVERIFY(m_manager.isNull());
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_DockDragDrop::escapeInTheTrackingWindow()
{
    makeHost(true);
    DockWidgetDragDrop *dd = dragDrop();
    DockPanelBase *group = m_b->parentPanel();
    // The controller is driven directly, without a mouse press or a move loop, so that only the
    // key event can end the drag.
    dd->prepareDrag(group);
    dd->beginDrag(group, globalRect(group).center(), globalRect(group));
    QPointer<DockWidgetPhantomWidget> phantom = dd->phantom;
    QVERIFY(!phantom.isNull());
    QPointer<HighlightFrameMessages> tracking = phantom->trackingWindow();
    QVERIFY(!tracking.isNull());
    QVERIFY(tracking->isVisible());
    // Through the window system, as the user's key comes: the window must
    // outlive its own key handler.
    const QPointer<QWindow> handle = tracking->windowHandle();
    qt_handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1);
    // The window must survive the press it is handling. The controller lets go of the phantom at
    // once, but the tracking window goes only later, when events run, hence the wait for it below.
    QVERIFY(!handle.isNull());
    qt_handleKeyEvent(handle, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1);
    QVERIFY(!dd->isActive());
    QVERIFY(dd->phantom.isNull());
    QTRY_VERIFY(tracking.isNull());
    QVERIFY(phantom.isNull());
    // Escape has already ended the drag; ending it again must change nothing.
    dd->endDrag();
    QCOMPARE(DockTest::dump(*m_manager), QStringLiteral("H[V[T[A*],T[E*]],C,T[B*]]"));
}

void tst_DockDragDrop::dragFullWindowsSetting_data()
{
    QTest::addColumn<bool>("initially");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void tst_DockDragDrop::dragFullWindowsSetting()
{
    QFETCH(bool, initially);
    Backend backend;
    backend.on = initially;
    DockSystemParameters::setBackend(&backend);
    makeHost(true);
    bool during = false;
    dragCaption(m_b, [&] {
        during = backend.on;
        QVERIFY(moveTo(QPoint(1300, 800)));
        key(m_host.get(), Qt::Key_Escape);
    });
    QVERIFY(during);
    QCOMPARE(backend.on, initially);
    // Switched off, the setting is written twice: on for the drag and off again after it. Already
    // on, it needs no write.
    QCOMPARE(backend.writes, initially ? 0 : 2);
}

void tst_DockDragDrop::guideKinds_data()
{
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("kindOverA");
    // The two kinds, 0x3f and 0x2f, differ only in bit 0x10, which stands for the centre.
    QTest::newRow("docking inside allowed") << true << (0x30 | 0xf);
    QTest::newRow("docking inside refused") << false << (0x20 | 0xf);
}

void tst_DockDragDrop::guideKinds()
{
    // A group that refuses docking inside gets a diamond without a centre;
    // the central panel never offers one.
    QFETCH(bool, inside);
    QFETCH(int, kindOverA);
    makeHost(true);
    if (!inside) {
        // The restriction is put on B, the panel being dragged, and it shows in the diamond over
        // A.
        m_b->setAllowedAreas(Orvane::LeftDockPanelArea | Orvane::RightDockPanelArea | Orvane::TopDockPanelArea
                             | Orvane::BottomDockPanelArea);
    }
    int overA = 0;
    int overCentral = 0;
    int edgeMarkers = 0;
    dragCaption(m_b, [&] {
        QVERIFY(moveTo(globalRect(m_a->parentPanel()).center()));
        DockGuideDiamond *guide = nullptr;
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        overA = guide->guideKind;
        // Edge markers are stored under keys below 0x10, which keeps the diamond out of the count.
        // All four sides must show at once.
        for (auto it = dragDrop()->guides.cbegin(); it != dragDrop()->guides.cend(); ++it)
            edgeMarkers += it.value() != nullptr && it.value()->isVisible() && it.key() < 0x10 ? 1 : 0;
        QWidget *central = m_manager->orv_d().centralPanel();
        QVERIFY(moveTo(globalRect(central).center()));
        // Checked before the diamond is read, so that the kind belongs to the central panel and
        // not to A's group.
        QCOMPARE(dragDrop()->guidesPanel.data(), central);
        QTRY_VERIFY((guide = visibleGuide(dragDrop(), true, 0)) != nullptr);
        overCentral = guide->guideKind;
        key(m_host.get(), Qt::Key_Escape);
    });
    QCOMPARE(overA, kindOverA);
    // The same in both rows: without a centre there, B's allowed areas make no difference.
    QCOMPARE(overCentral, 0x20 | 0xf);
    QCOMPARE(edgeMarkers, 4);
}

QTEST_MAIN(tst_DockDragDrop)
#include "tst_dockdragdrop.moc"
