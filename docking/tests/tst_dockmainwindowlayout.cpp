// The layout of a window that hosts docking.
#include "docktesthelpers.h"

#include "dockmainwindowlayout.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

class tst_DockMainWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusBarAndCentralWidget();
    void panelsAboveStatusBar();
    void noBarManagerNoMenu();
    void managerTakesOverPlainLayout();
    void secondManagerLeavesFirst();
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
    window.layout()->activate();
    const int statusHeight = qMax(status->sizeHint().height(), status->minimumSize().height());
    QCOMPARE(status->geometry(), QRect(0, 300 - statusHeight, 400, statusHeight));
    QCOMPARE(central->geometry(), QRect(0, 0, 400, 300 - statusHeight));
}

void tst_DockMainWindowLayout::panelsAboveStatusBar()
{
    QWidget window;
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
    const int statusTop = status->geometry().top();
    QCOMPARE(manager.layoutPanel()->geometry(), QRect(0, 0, 500, statusTop));
    // The central panel's place, in the window's coordinates, is what the
    // layout is told is left for the central widget.
    const QRect central = manager.orv_d().setGeometry(QRect(0, 0, 500, statusTop));
    QCOMPARE(central.topLeft(), manager.orv_d().centralPanel()->mapTo(&window, QPoint(0, 0)));
    QVERIFY(central.left() > left->parentPanel()->geometry().right());
    QVERIFY(central.bottom() < bottom->mapTo(&window, QPoint(0, 0)).y());
    DOCK_CHECK(manager);
}

void tst_DockMainWindowLayout::noBarManagerNoMenu()
{
    QWidget window;
    DockMainWindowLayout layout(nullptr);
    QCOMPARE(layout.dockBarManager(), nullptr);
    QCOMPARE(layout.createToolBarsContextMenu(), nullptr);
}

void tst_DockMainWindowLayout::managerTakesOverPlainLayout()
{
    QWidget window;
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
    delete second;
    QCOMPARE(layout->dockPanelManager(), first);
    delete first;
    QCOMPARE(layout->dockPanelManager(), nullptr);
}

QTEST_MAIN(tst_DockMainWindowLayout)
#include "tst_dockmainwindowlayout.moc"
