// 200 panels added to a manager and laid out, against a QMainWindow with 200
// QDockWidgets placed in the same areas, measured in the same run.
#include "orvanebench.h"

#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>

using namespace OrvaneBench;

namespace {

const int Panels = 200;
const QSize WindowSize(1600, 1000);

} // namespace

class bench_DockingPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addAndLayOut_data();
    void addAndLayOut();
};

void bench_DockingPanels::addAndLayOut_data()
{
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<bool>("grouped");
    // Every panel in a place of its own, area by area: fifty left, fifty
    // right, fifty below and fifty above.
    QTest::newRow("area by area") << false << true;
    // The areas in turn, left, right, bottom, top, again and again: each
    // change of direction wraps the whole docked tree in a new split.
    QTest::newRow("areas in turn") << false << false;
    // Panels grouped as tabs, ten to a group, the areas in turn.
    QTest::newRow("tab groups") << true << false;
}

void bench_DockingPanels::addAndLayOut()
{
    QFETCH(bool, tabbed);
    QFETCH(bool, grouped);
    const auto sideOf = [grouped](int i) { return grouped ? i / (Panels / 4) : i % 4; };
    static const Orvane::DockPanelArea ours[] = { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                                  Orvane::BottomDockPanelArea, Orvane::TopDockPanelArea };
    static const Qt::DockWidgetArea theirs[] = { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                                 Qt::BottomDockWidgetArea, Qt::TopDockWidgetArea };
    int laidOut = 0;
    const double oursNs = nsOnce(
        [&] {
            QMainWindow window;
            window.setCentralWidget(new QLabel(QStringLiteral("central")));
            auto *manager = new DockPanelManager(&window);
            manager->beginUpdate();
            QList<DockWidgetPanel *> groupFirst(4, nullptr);
            for (int i = 0; i < Panels; ++i) {
                const int side = sideOf(i);
                DockWidgetPanel *target = tabbed && (grouped ? i % (Panels / 4) : i / 4) % 10 != 0 ? groupFirst[side] : nullptr;
                DockWidgetPanel *panel = target != nullptr
                    ? manager->addDockPanel(QStringLiteral("Panel %1").arg(i), Orvane::InsideDockPanelArea, target)
                    : manager->addDockPanel(QStringLiteral("Panel %1").arg(i), ours[side]);
                if (target == nullptr)
                    groupFirst[side] = panel;
                panel->setWidget(new QLabel(QStringLiteral("Content %1").arg(i)));
            }
            manager->endUpdate();
            window.resize(WindowSize);
            window.layout()->activate();
            laidOut = groupFirst[0]->width();
        },
        5);
    QVERIFY(laidOut > 0);

    int theirWidth = 0;
    const double peerNs = nsOnce(
        [&] {
            QMainWindow window;
            window.setCentralWidget(new QLabel(QStringLiteral("central")));
            QList<QDockWidget *> groupFirst(4, nullptr);
            for (int i = 0; i < Panels; ++i) {
                const int side = sideOf(i);
                auto *dock = new QDockWidget(QStringLiteral("Panel %1").arg(i), &window);
                dock->setObjectName(QStringLiteral("panel_%1").arg(i));
                dock->setWidget(new QLabel(QStringLiteral("Content %1").arg(i)));
                window.addDockWidget(theirs[side], dock);
                QDockWidget *target = tabbed && (grouped ? i % (Panels / 4) : i / 4) % 10 != 0 ? groupFirst[side] : nullptr;
                if (target != nullptr)
                    window.tabifyDockWidget(target, dock);
                else
                    groupFirst[side] = dock;
            }
            window.resize(WindowSize);
            window.layout()->activate();
            theirWidth = groupFirst[0]->width();
        },
        5);
    QVERIFY(theirWidth > 0);
    report(QStringLiteral("%1 panels added and laid out (%2)").arg(Panels).arg(QString::fromLatin1(QTest::currentDataTag())),
           oursNs, QStringLiteral("QMainWindow + QDockWidget"), peerNs, QStringLiteral("<= 1"));
}

QTEST_MAIN(bench_DockingPanels)
#include "bench_docking_panels.moc"
