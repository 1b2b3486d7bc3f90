// Saving and restoring the layout of 200 panels, with five floating windows
// and panels pinned away on every edge, against QMainWindow::saveState and
// restoreState with 200 QDockWidgets in the same areas (five of them
// floating), measured in the same run.
#include "orvanebench.h"

#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

using namespace OrvaneBench;

namespace {

const int Panels = 200;
const int Floating = 5;
const int PinnedPerEdge = 4;
const QSize WindowSize(1600, 1000);
const Orvane::DockPanelArea ours[] = { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                       Orvane::BottomDockPanelArea, Orvane::TopDockPanelArea };
const Qt::DockWidgetArea theirs[] = { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea,
                                      Qt::TopDockWidgetArea };

// Fifty panels to an edge, five to a tab group; a few float, a few are
// pinned away to their edge.
void buildOurs(DockPanelManager *manager)
{
    DockUpdateBracket bracket(manager);
    DockWidgetPanel *groupStart = nullptr;
    QList<DockWidgetPanel *> floating;
    QList<DockWidgetPanel *> pinned;
    for (int i = 0; i < Panels; ++i) {
        const int side = i / (Panels / 4);
        auto *panel = new DockWidgetPanel(QStringLiteral("Panel %1").arg(i), manager);
        panel->setId(QStringLiteral("panel_%1").arg(i));
        panel->setWidget(new QLabel(QString::number(i)));
        if (i % 5 == 0) {
            manager->insertDockPanel(panel, QSize(160, 120), ours[side]);
            groupStart = panel;
            if (floating.size() < Floating && i % 40 == 0)
                floating.append(panel);
            else if ((i / 5) % 3 == 1 && pinned.size() < 4 * PinnedPerEdge)
                pinned.append(panel);
        } else {
            manager->insertDockPanel(panel, Orvane::InsideDockPanelArea, groupStart);
        }
    }
    for (DockWidgetPanel *panel : std::as_const(pinned))
        manager->setDockPanelAutoHide(panel, true);
    int n = 0;
    for (DockWidgetPanel *panel : std::as_const(floating))
        manager->addDockWindow(panel->parentPanel(), QRect(100 + 40 * n, 100 + 30 * n++, 300, 240));
}

void buildTheirs(QMainWindow &window)
{
    for (int i = 0; i < Panels; ++i) {
        auto *dock = new QDockWidget(QStringLiteral("Panel %1").arg(i), &window);
        dock->setObjectName(QStringLiteral("panel_%1").arg(i));
        dock->setWidget(new QLabel(QString::number(i)));
        window.addDockWidget(theirs[i / (Panels / 4)], dock);
        if (i % 40 == 0 && i / 40 < Floating)
            dock->setFloating(true);
    }
}

} // namespace

class bench_DockingLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveAndRestore();
};

void bench_DockingLayout::saveAndRestore()
{
    QWidget host;
    host.resize(WindowSize);
    auto *manager = new DockPanelManager(&host);
    buildOurs(manager);
    host.show();
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(manager->saveStateToDevice(&buffer, false));
    }
    const double oursNs = nsPerCall(
        [&] {
            QByteArray data;
            QBuffer out(&data);
            out.open(QIODevice::WriteOnly);
            manager->saveStateToDevice(&out, false);
            QBuffer in(&data);
            in.open(QIODevice::ReadOnly);
            if (!manager->loadStateFromDevice(&in))
                qFatal("the saved layout did not load");
        },
        3, 300);

    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("central")));
    window.resize(WindowSize);
    buildTheirs(window);
    window.show();
    const double theirsNs = nsPerCall(
        [&] {
            const QByteArray state = window.saveState();
            if (!window.restoreState(state))
                qFatal("the saved state did not restore");
        },
        3, 300);
    const double ratio = report(QStringLiteral("save and restore 200 panels"), oursNs,
                                QStringLiteral("QMainWindow::saveState/restoreState"), theirsNs,
                                QStringLiteral("<= 2"));
    QVERIFY(ratio > 0);
}

QTEST_MAIN(bench_DockingLayout)
#include "bench_docking_layout.moc"
