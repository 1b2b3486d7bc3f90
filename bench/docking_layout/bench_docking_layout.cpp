// Saving and restoring the layout of 200 panels, with five floating windows
// and panels pinned away on every edge, against QMainWindow::saveState and
// restoreState with 200 QDockWidgets in the same areas (five of them
// floating), measured in the same run. And loading documents nested as deep
// as a document may be, at two sizes: four times the panels should cost
// about four times the time.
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

// saveAndRestore sets up 200 panels in a DockPanelManager and in a QMainWindow, then times a save
// followed by a restore of the saved bytes on each. deepDocumentScales writes layout documents as
// text and loads them into new managers, comparing two panels per level with eight. Ids tie the
// parts together: the panels a document names are created with the same ids before it is loaded. A
// load that fails in a timed run aborts the program, while a missed goal is only printed.
const int Panels = 200;
const int Floating = 5;
const int PinnedPerEdge = 4;
const QSize WindowSize(1600, 1000);
const Orvane::DockPanelArea ours[] = { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                       Orvane::BottomDockPanelArea, Orvane::TopDockPanelArea };
// Must list the edges in the same order as ours, since both arrays are indexed by i / 50 and a
// panel has to land on the same edge on each side.
const Qt::DockWidgetArea theirs[] = { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea,
                                      Qt::TopDockWidgetArea };

// Fifty panels to an edge, five to a tab group; a few float, a few are
// pinned away to their edge.
void buildOurs(DockPanelManager *manager)
{
    // Lives until the function returns, so it spans the docking, the pinning and the floating.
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
            // Picks panels 0, 40, 80, 120 and 160, each the first of its group. Panel 80 also
            // meets the pinning condition (80 / 5 = 16, and 16 % 3 = 1) but floats, because this
            // test comes first; no panel ends up in both lists.
            if (floating.size() < Floating && i % 40 == 0)
                floating.append(panel);
            else if ((i / 5) % 3 == 1 && pinned.size() < 4 * PinnedPerEdge)
                pinned.append(panel);
        } else {
            manager->insertDockPanel(panel, Orvane::InsideDockPanelArea, groupStart);
        }
    }
    // Pinning and floating wait until every panel is docked, because later panels are inserted
    // next to groupStart and need it still in its place at the edge.
    for (DockWidgetPanel *panel : std::as_const(pinned))
        manager->setDockPanelAutoHide(panel, true);
    int n = 0;
    for (DockWidgetPanel *panel : std::as_const(floating)) {
        // Floats the parent of the listed panel, not the panel alone. The windows are staggered:
        // the third (n = 2) opens at (180, 160).
        manager->addDockWindow(panel->parentPanel(), QRect(100 + 40 * n, 100 + 30 * n, 300, 240));
        ++n;
    }
}

void buildTheirs(QMainWindow &window)
{
    for (int i = 0; i < Panels; ++i) {
        auto *dock = new QDockWidget(QStringLiteral("Panel %1").arg(i), &window);
        // saveState and restoreState identify dock widgets by object name, so each needs a unique
        // one.
        dock->setObjectName(QStringLiteral("panel_%1").arg(i));
        dock->setWidget(new QLabel(QString::number(i)));
        window.addDockWidget(theirs[i / (Panels / 4)], dock);
        // Selects the same five indices as buildOurs: 0, 40, 80, 120 and 160.
        if (i % 40 == 0 && i / 40 < Floating)
            dock->setFloating(true);
    }
}

// levels splits of alternating direction, each inside the one before and
// holding width tab groups of one panel each; the innermost holds the
// central panel.
QByteArray nestedDocument(int levels, int width)
{
    QString panels;
    int count = 0;
    // Appends one panel record and counts it. The start tag is left open before content, so
    // content must supply any further attributes and the closing bracket itself. The
    // three-argument arg substitutes in one pass, so inserted text is not scanned for markers.
    const auto panel = [&](const QString &id, const QString &type, const QString &content) {
        panels += QStringLiteral("<Panel ID=\"%1\" Type=\"%2\" DockCX=\"120\" DockCY=\"90\"%3</Panel>")
                      .arg(id, type, content);
        ++count;
    };
    for (int level = 0; level < levels; ++level) {
        QString children;
        // Counts the entries of this split only, while count covers the records of the whole
        // document.
        int n = 0;
        for (int i = 0; i < width; ++i) {
            children += QStringLiteral("<Panel ID=\"G%1_%2\"/>").arg(level).arg(i);
            ++n;
        }
        // Each split ends with a reference to the next one; the last refers to the central panel
        // instead, which ends the nesting. With a width of 2 a split has 3 entries.
        children += level + 1 < levels ? QStringLiteral("<Panel ID=\"S%1\"/>").arg(level + 1)
                                       : QStringLiteral("<Panel ID=\"C\"/>");
        ++n;
        panel(QStringLiteral("S%1").arg(level), QStringLiteral("1"),
              QStringLiteral(" Horizontal=\"%1\"><Panels Count=\"%2\">%3</Panels>")
                  .arg(level % 2 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                  .arg(n)
                  .arg(children));
        // Two records per position: a tab group, and the panel it holds, whose docking and last
        // layouts both name that group.
        for (int i = 0; i < width; ++i) {
            const QString group = QStringLiteral("G%1_%2").arg(level).arg(i);
            const QString id = QStringLiteral("p%1_%2").arg(level).arg(i);
            panel(group, QStringLiteral("2"),
                  QStringLiteral("><Panels Count=\"1\"><Panel ID=\"%1\"/></Panels>").arg(id));
            panel(id, QStringLiteral("DockWidgetPanel"),
                  QStringLiteral("><Layouts><DockingLayout ID=\"%1\"/><FloatingLayout ID=\"\"/>"
                                 "<LastLayout ID=\"%1\"/></Layouts>")
                      .arg(group));
        }
    }
    panels += QStringLiteral("<Panel ID=\"C\" Type=\"0\" DockCX=\"-1\" DockCY=\"-1\"/>");
    // The central panel is written without the lambda, so it is counted here. The total is levels
    // * (1 + 2 * width) + 1: 301 for 60 levels of width 2.
    ++count;
    // S0, the outermost split, is the top layout and C the client. The counts written must match
    // the number of entries generated above.
    return QStringLiteral("<?xml version=\"1.0\"?><DockPanelLayouts type=\"layoutPanel\" version=\"1.3\">"
                          "<Panels Count=\"%1\">%2</Panels><Windows Count=\"0\"/><TopLayout ID=\"S0\"/>"
                          "<Client ID=\"C\"/></DockPanelLayouts>")
        .arg(count)
        .arg(panels)
        .toUtf8();
}

// One load of document into a new manager whose panels it names, shown.
double nsToLoad(const QByteArray &document, int levels, int width)
{
    // The setup is empty, so creating the host, manager and panels is timed along with the load,
    // as is destroying the host; every sample starts from a new manager.
    return nsOnceAfter([] {},
                       [&] {
                           QWidget host;
                           host.resize(WindowSize);
                           auto *manager = new DockPanelManager(&host);
                           for (int level = 0; level < levels; ++level) {
                               for (int i = 0; i < width; ++i) {
                                   auto *panel = new DockWidgetPanel(QStringLiteral("P"), manager);
                                   // Must have the same form as the ids nestedDocument writes, and
                                   // levels and width must be the values the document was made
                                   // with.
                                   panel->setId(QStringLiteral("p%1_%2").arg(level).arg(i));
                               }
                           }
                           QBuffer in;
                           in.setData(document);
                           in.open(QIODevice::ReadOnly);
                           if (!manager->loadStateFromDevice(&in))
                               qFatal("the nested layout did not load");
                           host.show();
                           // Handles the events that showing the window has queued, so that work
                           // falls inside the timed run.
                           QCoreApplication::processEvents();
                       },
                       3);
}

} // namespace

class bench_DockingLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveAndRestore();
    void deepDocumentScales();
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
        // Checks once that saving succeeds, since the timed lambda does not look at the result of
        // its save.
        QVERIFY(manager->saveStateToDevice(&buffer, false));
    }
    const double oursNs = nsPerCall(
        [&] {
            QByteArray data;
            QBuffer out(&data);
            out.open(QIODevice::WriteOnly);
            manager->saveStateToDevice(&out, false);
            // QBuffer writes straight into data, so the saved bytes can be read back through a
            // second buffer while out is still open.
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
            // The state is taken anew on every call, so this side also pays for both the save and
            // the restore.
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

void bench_DockingLayout::deepDocumentScales()
{
    // Shared by both documents, so only the width differs: 60 * 2 = 120 panels against 60 * 8 =
    // 480.
    const int levels = 60;
    const double smallNs = nsToLoad(nestedDocument(levels, 2), levels, 2);
    const double largeNs = nsToLoad(nestedDocument(levels, 8), levels, 8);
    // The small time is multiplied by 4 to match the panel count, so linear growth gives a ratio
    // near 1, while quadratic growth would give about 16 / 4 = 4. The panel numbers in the text
    // are fixed and must follow any change to levels or the widths.
    const double ratio = report(QStringLiteral("load a 60-level document of 480 panels"), largeNs,
                                QStringLiteral("4 x the same with 120 panels"), 4 * smallNs,
                                QStringLiteral("<= 1.5"));
    QVERIFY(ratio > 0);
}

QTEST_MAIN(bench_DockingLayout)
#include "bench_docking_layout.moc"
