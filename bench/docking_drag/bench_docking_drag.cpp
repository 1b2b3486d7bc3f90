// A drag over 200 docked panels: 1,000 drag steps (target search, guide
// layout and hit test, preview update) against one repaint of the same
// 1920x1080 window, measured in the same run.
#include "orvanebench.h"

#include "dockpanelmanager.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

using namespace OrvaneBench;

namespace {

// The slot docks 200 panels in a host window, replays a prepared pointer path through the
// manager's drag object, and divides the time of a whole drag by its moves. It then renders the
// same host as the peer. The window must be exposed before the path is computed, since the path is
// in global coordinates.
const int Panels = 200;
const int Moves = 1000;
const QSize WindowSize(1920, 1080);
// Indexed by i / 50: panels 0 to 49 go left, 50 to 99 right, then bottom and top. Panels has to
// stay a multiple of four; with 202 the last two would index past the end.
const Orvane::DockPanelArea areas[] = { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                        Orvane::BottomDockPanelArea, Orvane::TopDockPanelArea };

// Fifty panels to an edge, five to a tab group.
void build(DockPanelManager *manager)
{
    DockUpdateBracket bracket(manager);
    DockWidgetPanel *groupStart = nullptr;
    for (int i = 0; i < Panels; ++i) {
        auto *panel = new DockWidgetPanel(QStringLiteral("Panel %1").arg(i), manager);
        panel->setWidget(new QLabel(QString::number(i)));
        // Every fifth panel opens a group at the edge and the next four join it: panel 7 goes in
        // with panel 5. Since i starts at 0, groupStart is set before its first use.
        if (i % 5 == 0) {
            manager->insertDockPanel(panel, QSize(120, 90), areas[i / (Panels / 4)]);
            groupStart = panel;
        } else {
            manager->insertDockPanel(panel, Orvane::InsideDockPanelArea, groupStart);
        }
    }
}

} // namespace

class bench_DockingDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dragMoves();
};

void bench_DockingDrag::dragMoves()
{
    QWidget host;
    host.setGeometry(QRect(QPoint(0, 0), WindowSize));
    auto *manager = new DockPanelManager(&host);
    manager->setDockPanelFullContentsWhileDraggingShown(false);
    build(manager);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // The pointer sweeps the window row by row.
    QList<QPoint> path;
    // Steps of 37 pixels that wrap at the window width, each new row 53 pixels lower. Move 52
    // gives 1924, so x = 4 and y = 53; the last move is on row 19 at y = 1007, still inside the
    // window.
    for (int i = 0; i < Moves; ++i)
        path.append(host.mapToGlobal(QPoint((i * 37) % WindowSize.width(), ((i * 37) / WindowSize.width()) * 53 % WindowSize.height())));

    DockWidgetDragDrop *drag = manager->orv_d().dragDrop;
    DockWidgetPanel *dragged = manager->widgetPanelList().constFirst();
    // The drag moves the panel's parent, not the panel alone.
    DockPanelBase *group = dragged->parentPanel();
    // One sample is a complete drag, so the cost of starting and ending it is spread over the
    // 1,000 steps. endDrag closes each run before the next sample begins another with the same
    // group.
    const double oursNs = nsOnce(
        [&] {
            drag->prepareDrag(group);
            drag->beginDrag(group, path.constFirst(), QRect(group->mapToGlobal(QPoint(0, 0)), group->size()));
            for (const QPoint &pos : std::as_const(path))
                drag->moveDrag(pos);
            drag->endDrag();
        },
        3) / Moves;

    QImage image(WindowSize, QImage::Format_ARGB32_Premultiplied);
    const double theirsNs = nsPerCall([&] { host.render(&image); }, 3, 300);
    const double ratio = report(QStringLiteral("one drag step over 200 panels"), oursNs,
                                QStringLiteral("one repaint of the 1920x1080 window"), theirsNs,
                                QStringLiteral("<= 0.25"));
    // report returns 0 when the peer's time is not positive, so this checks that both sides were
    // measured, not that the goal was met.
    QVERIFY(ratio > 0);
}

QTEST_MAIN(bench_DockingDrag)
#include "bench_docking_drag.moc"
