// The layout of a window that hosts docking.
#include "docktesthelpers.h"

#include "dockmainwindow.h"
#include "dockmainwindowlayout.h"
#include "docktitlebar.h"
#include "docktoolbar.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

// Checks how a window places its docking tree, status bar and central widget, and how far it can
// shrink. The first tests work on a bare QWidget that is never shown, so where they compare
// geometry they run the layout by hand with activate(). Others look at which layout a window ends
// up with and which manager that layout holds. The last two show a DockMainWindow, take their
// sizes from the screen they run on, and wait for the window to be exposed before they measure it.
class tst_DockMainWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusBarAndCentralWidget();
    void panelsAboveStatusBar();
    void noBarManagerNoMenu();
    void managerTakesOverPlainLayout();
    void secondManagerLeavesFirst();
    void windowStopsAtItsPanelsAndBars();
    void windowStopsWithinItsScreen_data();
    void windowStopsWithinItsScreen();
};

void tst_DockMainWindowLayout::statusBarAndCentralWidget()
{
    QWidget window;
    auto *layout = new DockMainWindowLayout(&window);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    auto *status = new QStatusBar;
    auto *central = new QLabel(QStringLiteral("central"));
    layout->setStatusBar(status);
    layout->setCentralWidget(central);
    window.resize(400, 300);
    // A hidden widget puts off its resize handling, so activate() runs the layout now; without it
    // the geometries below would not yet follow the 400 by 300 window.
    window.layout()->activate();
    // The bar gets the larger of its hint and its minimum, and the central widget the rest. With a
    // bar of 22 the bar starts at y = 278 and the central widget is 278 high.
    const int statusHeight = qMax(status->sizeHint().height(), status->minimumSize().height());
    QCOMPARE(status->geometry(), QRect(0, 300 - statusHeight, 400, statusHeight));
    QCOMPARE(central->geometry(), QRect(0, 0, 400, 300 - statusHeight));
}

void tst_DockMainWindowLayout::panelsAboveStatusBar()
{
    QWidget window;
    // The window has no layout of its own here, so the manager installs a DockMainWindowLayout,
    // which the cast below depends on.
    DockPanelManager manager(&window);
    auto *layout = qobject_cast<DockMainWindowLayout *>(window.layout());
    QVERIFY(layout != nullptr);
    auto *status = new QStatusBar;
    layout->setStatusBar(status);
    DockWidgetPanel *left = manager.addDockPanel(QStringLiteral("Left"), QSize(120, 100), Orvane::LeftDockPanelArea);
    DockWidgetPanel *bottom =
        manager.addDockPanel(QStringLiteral("Bottom"), QSize(100, 80), Orvane::BottomDockPanelArea);
    window.resize(500, 400);
    window.layout()->activate();
    // top() is the first row of the bar. Used as a height it makes the tree end on the row
    // directly above, without gap or overlap.
    const int statusTop = status->geometry().top();
    QCOMPARE(manager.layoutPanel()->geometry(), QRect(0, 0, 500, statusTop));
    // The central panel's place, in the window's coordinates, is what the
    // layout is told is left for the central widget.
    const QRect central = manager.orv_d().setGeometry(QRect(0, 0, 500, statusTop));
    QCOMPARE(central.topLeft(), manager.orv_d().centralPanel()->mapTo(&window, QPoint(0, 0)));
    // QRect::right() is left + width - 1, the last column inside, so a strict comparison is enough
    // to show that the two areas do not overlap.
    QVERIFY(central.left() > left->parentPanel()->geometry().right());
    QVERIFY(central.bottom() < bottom->mapTo(&window, QPoint(0, 0)).y());
    DOCK_CHECK(manager);
}

void tst_DockMainWindowLayout::noBarManagerNoMenu()
{
    QWidget window;
    // Made without a parent, this layout serves no window: it has no bar manager to return and
    // hence no menu to build, and both calls answer with null.
    DockMainWindowLayout layout(nullptr);
    QCOMPARE(layout.dockBarManager(), nullptr);
    QCOMPARE(layout.createToolBarsContextMenu(), nullptr);
}

void tst_DockMainWindowLayout::managerTakesOverPlainLayout()
{
    QWidget window;
    // A widget takes a new layout only when it has none, so the old one has to be deleted first.
    // The QPointer turns null when that happens.
    QPointer<QLayout> old = new QVBoxLayout(&window);
    DockPanelManager manager(&window);
    QVERIFY(old.isNull());
    QVERIFY(qobject_cast<DockMainWindowLayout *>(window.layout()) != nullptr);
}

void tst_DockMainWindowLayout::secondManagerLeavesFirst()
{
    QWidget window;
    auto *layout = new DockMainWindowLayout(&window);
    auto *first = new DockPanelManager(&window);
    QCOMPARE(window.layout(), layout);
    QCOMPARE(layout->dockPanelManager(), first);
    auto *second = new DockPanelManager(&window);
    QCOMPARE(layout->dockPanelManager(), first);
    // The layout keeps the manager that came first. A second one that goes must not clear an entry
    // that is not its own; deleting the first is what resets it to null.
    delete second;
    QCOMPARE(layout->dockPanelManager(), first);
    delete first;
    QCOMPARE(layout->dockPanelManager(), nullptr);
}

// Three panels whose tables need 300 to 350 pixels of width and 250 of
// height: the window stops where they still fit, as a QMainWindow stops at
// its docks' minimum, and no panel's caption buttons leave it. On a screen
// smaller than 800 logical pixels (a scaled one) every size shrinks with it,
// so that the panels still fit the screen.
void tst_DockMainWindowLayout::windowStopsAtItsPanelsAndBars()
{
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    // The smaller side of the screen sets the factor, capped at 1. With 1280 by 600 available it
    // is 600 / 800 = 0.75, and a minimum of 300 by 250 becomes 225 by 188.
    const double f = qMin(1.0, qMin(available.width(), available.height()) / 800.0);
    const auto scaled = [f](int v) { return qRound(v * f); };
    DockMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    DockToolBar *bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("New"));
    const struct
    {
        const char *caption;
        Orvane::DockPanelArea area;
        QSize least;
    } specs[] = { { "Files", Orvane::LeftDockPanelArea, QSize(scaled(300), scaled(250)) },
                  { "Properties", Orvane::RightDockPanelArea, QSize(scaled(350), scaled(250)) },
                  { "Output", Orvane::BottomDockPanelArea, QSize(scaled(300), scaled(250)) } };
    // Files and Properties stand side by side, Files and Output one above the other. At full scale
    // that makes 300 + 350 = 650 by 250 + 250 = 500 for the tables alone; frames, captions and
    // bars come on top, so the checks below use >=.
    const int leastWidth = specs[0].least.width() + specs[1].least.width();
    const int leastHeight = specs[0].least.height() + specs[2].least.height();
    QList<DockWidgetPanel *> panels;
    for (const auto &spec : specs) {
        DockWidgetPanel *panel = window.addDockPanel(QString::fromLatin1(spec.caption), QSize(200, 150), spec.area);
        auto *table = new QTableWidget(20, 4);
        table->setMinimumSize(spec.least);
        panel->setWidget(table);
        panels.append(panel);
    }
    // Smaller than the tables need (600 against 650 in width at full scale), so the window has to
    // grow by itself once it is shown.
    window.resize(scaled(600), scaled(400));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.width() >= leastWidth);
    const QSize least = window.minimumSize();
    QVERIFY2(least.width() >= leastWidth && least.height() >= leastHeight,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    QVERIFY(window.height() >= least.height());
    // QWidget::resize() bounds the size by the minimum, so a request far below it must land
    // exactly on the minimum.
    window.resize(100, 100);
    QCOMPARE(window.size(), least);
    // Positions are read next, so the layout pass and the events queued by the resize have to be
    // finished first.
    window.layout()->activate();
    QCoreApplication::processEvents();
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        // Panels sit inside nested containers, so their position is mapped to the window before it
        // is compared with the window's rectangle.
        const QRect inWindow(panel->mapTo(&window, QPoint(0, 0)), panel->size());
        QVERIFY2(window.rect().contains(inWindow), qPrintable(panel->caption()));
        QVERIFY2(panel->widget()->width() >= panel->widget()->minimumWidth(), qPrintable(panel->caption()));
        QVERIFY2(panel->widget()->height() >= panel->widget()->minimumHeight(), qPrintable(panel->caption()));
        const auto *title = qobject_cast<DockTitleBar *>(panel->titleBar());
        QVERIFY(title != nullptr);
        for (QWidget *button : title->findChildren<QWidget *>()) {
            // A hidden child takes no room on the caption, so its geometry tells nothing about
            // what the user can reach.
            if (button->isHidden())
                continue;
            const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
            QVERIFY2(window.rect().contains(at), qPrintable(panel->caption()));
        }
    }
    // A panel that goes gives its room back.
    const int before = window.minimumSize().width();
    // Index 1 is Properties, one of the two panels that add up to the width, so the minimum width
    // must drop. QTRY_ allows for the change arriving through the event loop.
    panels.at(1)->closePanel();
    QTRY_VERIFY(window.minimumSize().width() < before);
}

void tst_DockMainWindowLayout::windowStopsWithinItsScreen_data()
{
    QTest::addColumn<int>("count");
    // The area travels as an int and is cast back in the test, which spares the enum a metatype
    // declaration.
    QTest::addColumn<int>("area");
    QTest::newRow("panels side by side wider than the screen") << 12 << int(Orvane::LeftDockPanelArea);
    QTest::newRow("panels one above the other taller than the screen") << 12 << int(Orvane::TopDockPanelArea);
}

// Panels that need more than the screen together do not make the window
// larger than its screen: they share what it has, as before they were
// counted, and the window keeps to their minimum below that.
void tst_DockMainWindowLayout::windowStopsWithinItsScreen()
{
    QFETCH(int, count);
    QFETCH(int, area);
    DockMainWindow window;
    const QSize screen = window.screen()->availableSize();
    // Within the screen to begin with, however small (scaled) it is.
    window.resize(QSize(600, 400).boundedTo(screen * 3 / 4));
    // A quarter of the screen for each of twelve panels asks for about three screens in the
    // stacking direction: on 1920 pixels, 12 * 480 = 5760.
    const QSize least(screen.width() / 4, screen.height() / 4);
    for (int i = 0; i < count; ++i) {
        DockWidgetPanel *panel = window.addDockPanel(QStringLiteral("Panel %1").arg(i), QSize(100, 100),
                                                     static_cast<Orvane::DockPanelArea>(area));
        auto *label = new QLabel(panel->caption());
        label->setMinimumSize(least);
        panel->setWidget(label);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.layout()->activate();
    const QSize minimum = window.minimumSize();
    QVERIFY2(minimum.width() <= screen.width() && minimum.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(minimum.width()).arg(minimum.height())
                            .arg(screen.width()).arg(screen.height())));
    // Across the panels the window still keeps to one panel's minimum.
    QVERIFY(minimum.width() >= least.width() && minimum.height() >= least.height());
    QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
    DOCK_CHECK(*window.dockPanelManager());
}

// QTEST_MAIN supplies main() with a QApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DockMainWindowLayout)
#include "tst_dockmainwindowlayout.moc"
