// Every way a panel or a document is taken by the mouse, in both drag modes,
// onto every guide of a tool group, of a document group and of the window's
// edges: the layout afterwards is the one the guide names, documents stay in
// document groups, and a guide that refuses what is dragged shows nothing to
// take it by.

#include "dockdragtesthelpers.h"
#include "docktesthelpers.h"

#include "commonstyle.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockguides_p.h"
#include "dockmarkerstyleoption.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwindow.h"
#include "dockwindow_p.h"
#include "docktitlebar.h"
#include "nativewindowhelpers_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

using namespace DockDragTest;

namespace {

// What is taken by the mouse.
enum Source
{
    ToolTab, // B's tab in the group it shares with F
    ToolCaption, // the caption of that group
    ToolTabRefusing, // B's tab, B refusing the inside and the left
    DocumentTab, // D2's tab in the group it shares with D1
    FloatingDocument // D2 floated first, by its window's caption
};

// Where it is dropped.
enum Target
{
    ToolGroup, // the diamond over A's group
    DocumentGroup, // the diamond over D1's group
    WindowEdge // the edge markers
};

const char *sourceName(Source source)
{
    switch (source) {
    case ToolTab:
        return "tool panel by tab";
    case ToolCaption:
        return "tool panel by caption";
    case ToolTabRefusing:
        return "tool panel refusing inside and left by tab";
    case DocumentTab:
        return "document by tab";
    default:
        return "floating document by caption";
    }
}

bool isDocument(Source source)
{
    return source == DocumentTab || source == FloatingDocument;
}

DockGuideDiamond *visibleGuide(DockWidgetDragDrop *dragDrop, bool diamond, int area)
{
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

// The global point a guide of kind would show sub-control at when centred
// on centre (a diamond) or placed as the controller places edge markers on
// edges: where the user reaches for it whether it is shown or not.
QPoint probePoint(DockWidgetDragDrop *dragDrop, QWidget *parent, int kind, int subControl, const QPoint &centre,
                  const QRect &edges)
{
    DockGuideDiamond probe(dragDrop, kind, parent);
    const QSize size = probe.sizeHint();
    QRect geometry(QPoint(0, 0), size);
    if ((kind & (0x20 | 0x800)) != 0) {
        geometry.moveCenter(centre);
    } else {
        constexpr int gap = 16;
        switch (kind) {
        case 4:
            geometry.moveTopLeft(QPoint(edges.center().x() - size.width() / 2, edges.top() + gap));
            break;
        case 1:
            geometry.moveTopLeft(QPoint(edges.left() + gap, edges.center().y() - size.height() / 2));
            break;
        case 8:
            geometry.moveTopLeft(QPoint(edges.center().x() - size.width() / 2, edges.bottom() - gap - size.height()));
            break;
        default:
            geometry.moveTopLeft(QPoint(edges.right() - gap - size.width(), edges.center().y() - size.height() / 2));
            break;
        }
    }
    probe.setGeometry(geometry);
    return guidePoint(&probe, subControl);
}

// An edge marker's kind for the sub-control of its one arrow.
int edgeKind(int subControl)
{
    return subControl == 2 ? 4 : subControl == 4 ? 2 : subControl;
}

} // namespace

class tst_DockDragSweep : public HostTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void drops_data();
    void drops();

private:
    // A above E at the left, B and F tabbed at the right, and the document
    // area between with D1 and D2 in one group.
    void makeHost(bool tracking);
    // Takes source by the mouse, runs steps once the drag runs, returns
    // once it ended.
    void take(Source source, const std::function<void()> &steps);
    QString layout() const;

    QPointer<DockWidgetPanel> m_f;
    QPointer<DockDocumentPanel> m_d1;
    QPointer<DockDocumentPanel> m_d2;
};

void tst_DockDragSweep::init()
{
    failOnUnexpectedWarnings();
}

void tst_DockDragSweep::cleanup()
{
    closeHost();
}

void tst_DockDragSweep::makeHost(bool tracking)
{
    showHost(tracking);
    if (QTest::currentTestFailed())
        return;
    m_f = addPanel(*m_manager, QStringLiteral("F"), Orvane::InsideDockPanelArea, m_b);
    m_d1 = m_manager->addDocumentPanel(QStringLiteral("D1"));
    m_d1->setWidget(new QTextEdit);
    m_d2 = m_manager->addDocumentPanel(QStringLiteral("D2"));
    m_d2->setWidget(new QTextEdit);
    m_manager->showDockPanel(m_b, false);
    QTRY_VERIFY(m_b->isVisible() && m_d2->isVisible() && m_a->isVisible());
    QCOMPARE(layout(), QStringLiteral("H[V[T[A*],T[E*]],DV[G[D1,D2*]],V[T[B*,F]]]"));
    DOCK_CHECK(*m_manager);
}

QString tst_DockDragSweep::layout() const
{
    // The docked tree, then each floating window's.
    QStringList parts{ DockTest::dump(*m_manager) };
    QList<DockWidgetPanel *> panels = m_manager->widgetPanelList();
    for (DockDocumentPanel *document : m_manager->documentPanelList()) {
        if (!panels.contains(document))
            panels.append(document);
    }
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        auto *window = qobject_cast<DockWindow *>(panel->topDockWindow());
        if (window == nullptr || window->isHidden() || window->layoutPanel() == nullptr)
            continue;
        const QString floating = QStringLiteral("float ") + DockTest::dump(window->layoutPanel());
        if (!parts.contains(floating))
            parts.append(floating);
    }
    return parts.join(QStringLiteral("; "));
}

void tst_DockDragSweep::take(Source source, const std::function<void()> &steps)
{
    switch (source) {
    case ToolTab:
    case ToolTabRefusing: {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(m_b->parentPanel());
        QVERIFY(group != nullptr && group->tabBar() != nullptr);
        QTabBar *bar = group->tabBar();
        QTRY_VERIFY(bar->isVisible());
        const QRect tab = bar->tabRect(int(group->panels().indexOf(m_b)));
        const QPoint grip = bar->mapToGlobal(QPoint(tab.left() + 6, tab.center().y()));
        // Up out of the tab bar at the group's foot.
        dragFrom(m_host.get(), grip, { grip - QPoint(0, 60), grip - QPoint(0, 80) }, steps);
        break;
    }
    case ToolCaption: {
        QWidget *title = m_b->titleBar();
        QVERIFY(title != nullptr);
        QTRY_VERIFY(title->isVisible());
        const QPoint grip = title->mapToGlobal(QPoint(12, title->height() / 2));
        dragFrom(m_host.get(), grip, { grip + QPoint(12, 12) }, steps);
        break;
    }
    case DocumentTab: {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(m_d2->parentPanel());
        QVERIFY(group != nullptr && group->tabBar() != nullptr);
        QTabBar *bar = group->tabBar();
        QTRY_VERIFY(bar->isVisible());
        const QRect tab = bar->tabRect(int(group->panels().indexOf(m_d2)));
        // Beside the tab's close button.
        const QPoint grip = bar->mapToGlobal(QPoint(tab.left() + 6, tab.center().y()));
        dragFrom(m_host.get(), grip, { grip + QPoint(0, 60), grip + QPoint(0, 80) }, steps);
        break;
    }
    case FloatingDocument: {
        auto *window = qobject_cast<DockWindow *>(m_d2->topDockWindow());
        QVERIFY(window != nullptr);
        QWidget *title = window->orv_d().titleBar;
        QVERIFY(title != nullptr);
        QTRY_VERIFY(title->isVisible());
        // The window's caption takes the window along at once: the drag
        // runs inside the press.
        const QPoint grip = title->mapToGlobal(QPoint(12, title->height() / 2));
        bool ran = false;
        bool outlived = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
            ran = true;
            steps();
            if (WindowMoveLoop::isRunning()) {
                outlived = true;
                WindowMoveLoop::cancel();
            }
        });
        mouse(window, QEvent::MouseMove, grip);
        timer.start(0);
        mouse(window, QEvent::MouseButtonPress, grip);
        QVERIFY2(ran, "the drag did not start");
        QVERIFY2(!outlived, "the drag did not end with the steps");
        QVERIFY(!dragDrop()->isActive());
        break;
    }
    }
}

void tst_DockDragSweep::drops_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("subControl");
    // The guide refuses what is dragged, which then floats.
    QTest::addColumn<bool>("refused");
    // The docked tree, then each floating window's.
    QTest::addColumn<QString>("expected");

    // Sub-controls: 1 left, 2 top, 4 right, 8 bottom, 0x100 centre; on a
    // document diamond the outer arrows 0x10 left, 0x20 top, 0x40 right, 0x80
    // bottom.
    struct Guide
    {
        Target target;
        int subControl;
        const char *name;
    };
    const QList<Guide> guides = {
        { ToolGroup, 0x1, "A's left arrow" },
        { ToolGroup, 0x4, "A's right arrow" },
        { ToolGroup, 0x2, "A's top arrow" },
        { ToolGroup, 0x8, "A's bottom arrow" },
        { ToolGroup, 0x100, "A's centre" },
        { DocumentGroup, 0x1, "D1's inner left arrow" },
        { DocumentGroup, 0x4, "D1's inner right arrow" },
        { DocumentGroup, 0x2, "D1's inner top arrow" },
        { DocumentGroup, 0x8, "D1's inner bottom arrow" },
        { DocumentGroup, 0x10, "D1's outer left arrow" },
        { DocumentGroup, 0x40, "D1's outer right arrow" },
        { DocumentGroup, 0x20, "D1's outer top arrow" },
        { DocumentGroup, 0x80, "D1's outer bottom arrow" },
        { DocumentGroup, 0x100, "D1's centre" },
        { WindowEdge, 0x1, "left edge" },
        { WindowEdge, 0x4, "right edge" },
        { WindowEdge, 0x2, "top edge" },
        { WindowEdge, 0x8, "bottom edge" },
    };

    // What the guides make of the dragged tool panel: B, or T[B,F] with its
    // caption. F stays behind in B's place, or B's place stays for B.
    const auto toolResult = [](Source source, Target target, int subControl) -> QString {
        const bool group = source == ToolCaption;
        const QString moved = group ? QStringLiteral("T[B*,F]") : QStringLiteral("T[B*]");
        const QString rest = group ? QString() : QStringLiteral(",V[T[F*]]");
        const QString documents = QStringLiteral("DV[G[D1,D2*]]");
        if (target == ToolGroup) {
            switch (subControl) {
            case 0x1:
                return QStringLiteral("H[V[H[%1,T[A*]],T[E*]],%2%3]").arg(moved, documents, rest);
            case 0x4:
                return QStringLiteral("H[V[H[T[A*],%1],T[E*]],%2%3]").arg(moved, documents, rest);
            case 0x2:
                return QStringLiteral("H[V[%1,T[A*],T[E*]],%2%3]").arg(moved, documents, rest);
            case 0x8:
                return QStringLiteral("H[V[T[A*],%1,T[E*]],%2%3]").arg(moved, documents, rest);
            default:
                return group ? QStringLiteral("H[V[T[A,B*,F],T[E*]],%1]").arg(documents)
                             : QStringLiteral("H[V[T[A,B*],T[E*]],%1%2]").arg(documents, rest);
            }
        }
        if (target == DocumentGroup) {
            // The inner arrows put it beside the document area; the outer
            // arrows make it a group of its own beside D1's inside the
            // area, and the centre a tab among the documents, as far as
            // the panel allows.
            if (source == ToolTabRefusing && (subControl & (0x1 | 0x10 | 0x100)) != 0)
                return QStringLiteral("H[V[T[A*],T[E*]],%1%2]; float V[T[B*]]").arg(documents, rest);
            // Each panel of a dragged group makes a group of its own, each put
            // next to D1's.
            const QString groups = group ? QStringLiteral("G[B*],G[F*]") : QStringLiteral("G[B*]");
            const QString after = group ? QStringLiteral("G[F*],G[B*]") : QStringLiteral("G[B*]");
            switch (subControl) {
            case 0x1:
                return QStringLiteral("H[V[T[A*],T[E*]],%1,%2%3]").arg(moved, documents, rest);
            case 0x4:
                return QStringLiteral("H[V[T[A*],T[E*]],%1,%2%3]").arg(documents, moved, rest);
            case 0x2:
                return QStringLiteral("H[V[T[A*],T[E*]],V[%1,%2]%3]").arg(moved, documents, rest);
            case 0x8:
                return QStringLiteral("H[V[T[A*],T[E*]],V[%1,%2]%3]").arg(documents, moved, rest);
            case 0x10:
                return QStringLiteral("H[V[T[A*],T[E*]],DV[H[%1,G[D1,D2*]]]%2]").arg(groups, rest);
            case 0x40:
                return QStringLiteral("H[V[T[A*],T[E*]],DV[H[G[D1,D2*],%1]]%2]").arg(after, rest);
            case 0x20:
                return QStringLiteral("H[V[T[A*],T[E*]],DV[%1,G[D1,D2*]]%2]").arg(groups, rest);
            case 0x80:
                return QStringLiteral("H[V[T[A*],T[E*]],DV[G[D1,D2*],%1]%2]").arg(after, rest);
            default:
                return group ? QStringLiteral("H[V[T[A*],T[E*]],DV[G[D1,D2,B*,F]]]")
                             : QStringLiteral("H[V[T[A*],T[E*]],DV[G[D1,D2,B*]]%1]").arg(rest);
            }
        }
        const QString tree = QStringLiteral("H[V[T[A*],T[E*]],%1%2]").arg(documents, rest);
        switch (subControl) {
        case 0x1:
            return QStringLiteral("H[%1,V[T[A*],T[E*]],%2%3]").arg(moved, documents, rest);
        case 0x4:
            return QStringLiteral("H[V[T[A*],T[E*]],%1%2,%3]").arg(documents, rest, moved);
        case 0x2:
            return QStringLiteral("V[%1,%2]").arg(moved, tree);
        default:
            return QStringLiteral("V[%1,%2]").arg(tree, moved);
        }
    };
    // What they make of the dragged document D2: only a document group's
    // outer arrows and centre take it, the rest leave it floating.
    const auto documentResult = [](Target target, int subControl) -> QString {
        const QString around = QStringLiteral("H[V[T[A*],T[E*]],%1,V[T[B*,F]]]");
        if (target == DocumentGroup) {
            switch (subControl) {
            case 0x10:
                return around.arg(QStringLiteral("DV[H[G[D2*],G[D1*]]]"));
            case 0x40:
                return around.arg(QStringLiteral("DV[H[G[D1*],G[D2*]]]"));
            case 0x20:
                return around.arg(QStringLiteral("DV[G[D2*],G[D1*]]"));
            case 0x80:
                return around.arg(QStringLiteral("DV[G[D1*],G[D2*]]"));
            case 0x100:
                return around.arg(QStringLiteral("DV[G[D1,D2*]]"));
            default:
                break;
            }
        }
        return around.arg(QStringLiteral("DV[G[D1*]]")) + QStringLiteral("; float V[DV[G[D2*]]]");
    };

    for (const bool tracking : { true, false }) {
        for (const Source source : { ToolTab, ToolCaption, ToolTabRefusing, DocumentTab, FloatingDocument }) {
            for (const Guide &guide : guides) {
                // The panel's own allowed areas are asked at the documents.
                if (source == ToolTabRefusing && guide.target != DocumentGroup)
                    continue;
                const QString expected = isDocument(source) ? documentResult(guide.target, guide.subControl)
                                                            : toolResult(source, guide.target, guide.subControl);
                QTest::addRow("%s, %s, %s", tracking ? "tracking" : "native", sourceName(source), guide.name)
                    << tracking << int(source) << int(guide.target) << guide.subControl
                    << expected.contains(QLatin1String("float")) << expected;
            }
        }
    }
}

void tst_DockDragSweep::drops()
{
    QFETCH(bool, tracking);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, subControl);
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    const auto from = Source(source);
    const auto to = Target(target);
    makeHost(tracking);
    if (QTest::currentTestFailed())
        return;
    if (from == ToolTabRefusing)
        m_b->setAllowedAreas(Orvane::RightDockPanelArea | Orvane::TopDockPanelArea | Orvane::BottomDockPanelArea);
    if (from == FloatingDocument) {
        m_manager->setDockPanelFloat(m_d2, true);
        QTRY_VERIFY(m_d2->isFloat() && m_d2->isVisible());
        QCOMPARE(layout(), QStringLiteral("H[V[T[A*],T[E*]],DV[G[D1*]],V[T[B*,F]]]; float V[DV[G[D2*]]]"));
    }

    bool reached = false;
    QString hotAt;
    take(from, [&] {
        QWidget *over = to == ToolGroup ? m_a->parentPanel() : m_d1->parentPanel();
        const QRect overRect = globalRect(over);
        QVERIFY(moveTo(overRect.center()));
        QPoint point;
        DockGuideDiamond *guide = nullptr;
        if (refused) {
            // Where the arrow would be: no guide there takes the drop.
            const int kind = to == ToolGroup ? 0x3f : to == DocumentGroup ? 0xfcf : edgeKind(subControl);
            point = probePoint(dragDrop(), m_host.get(), kind, subControl, overRect.center(),
                               globalRect(m_manager->layoutPanel()));
            QVERIFY(point != QPoint(-1, -1));
        } else {
            const bool diamond = to != WindowEdge;
            QTRY_VERIFY((guide = visibleGuide(dragDrop(), diamond, diamond ? 0 : edgeKind(subControl))) != nullptr);
            if (to == DocumentGroup)
                QVERIFY2(guide->guideKind & 0x800, qPrintable(QString::number(guide->guideKind, 16)));
            point = guidePoint(guide, subControl);
            QVERIFY2(point != QPoint(-1, -1), qPrintable(QString::number(guide->guideKind, 16)));
        }
        QVERIFY(moveTo(point));
        for (auto it = dragDrop()->guides.cbegin(); it != dragDrop()->guides.cend(); ++it) {
            if (it.value() != nullptr && it.value()->isVisible() && it.value()->hotSubControl != 0)
                hotAt += QString::number(it.value()->guideKind, 16) + QLatin1Char(':')
                    + QString::number(it.value()->hotSubControl, 16);
        }
        if (refused) {
            QVERIFY2(hotAt.isEmpty(), qPrintable(hotAt));
            QVERIFY(dragDrop()->targetPanel.isNull());
        } else {
            QCOMPARE(guide->hotSubControl, subControl);
            QVERIFY(!dragDrop()->targetPanel.isNull());
        }
        reached = true;
        mouse(m_host.get(), QEvent::MouseButtonRelease, point);
    });
    QVERIFY(reached);
    QVERIFY(dragDrop()->phantom.isNull());
    QVERIFY(dragDrop()->guides.isEmpty());
    // Refused, the panel floats where it was let go.
    if (refused)
        QTRY_VERIFY((isDocument(from) ? static_cast<DockWidgetPanel *>(m_d2.data()) : m_b.data())->isFloat());
    QTRY_COMPARE(layout(), expected);
    DOCK_CHECK(*m_manager);
    // What the drop made is a layout the manager saves and loads back.
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    QVERIFY(m_manager->saveStateToDevice(&saved));
    saved.close();
    saved.open(QIODevice::ReadOnly);
    QVERIFY(m_manager->loadStateFromDevice(&saved));
    QTRY_COMPARE(layout(), expected);
    DOCK_CHECK(*m_manager);
    // Documents stay in document groups, wherever they went.
    for (DockDocumentPanel *document : { m_d1.data(), m_d2.data() }) {
        QVERIFY(document != nullptr);
        QVERIFY2(qobject_cast<DockDocumentTabbedLayoutPanel *>(document->parentPanel()) != nullptr,
                 qPrintable(layout()));
    }
}

QTEST_MAIN(tst_DockDragSweep)
#include "tst_dockdragsweep.moc"
