// Receivers of the docking signals that delete the panel they are told
// about, close it, or delete the manager or the host, while the user works
// with panels, floating and auto-hide windows and dockable tool bars.
#include "dockbartesthelpers.h"
#include "dockdragtesthelpers.h"
#include "docktesthelpers.h"

#include "dockautohidelayoutpanel.h"
#include "dockautohidewindow.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockpaneloptions.h"
#include "docktitlebar.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"
#include "dockwindow.h"
#include "nativewindowhelpers_p.h"
#include "receiversweep.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace ReceiverSweep;

class tst_DockReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void panels_data();
    void panels();
    void toolBars();
    void mainWindow_data();
    void mainWindow();
    void plainTabBarDeletedInItsClick();
    void plainToolButtonMenuCommand();
    void plainTextEditDeletedInItsRangeChange_data();
    void plainTextEditDeletedInItsRangeChange();
    // Last: it accounts for what the sweeps above reached.
    void signalCoverage();
};

namespace {

DockPanelManager *managerOf(Run &run)
{
    return run.component<DockPanelManager>();
}

DockWidgetPanel *panel(Run &run, const QString &caption)
{
    DockPanelManager *manager = managerOf(run);
    if (manager == nullptr)
        return nullptr;
    for (DockWidgetPanel *p : manager->widgetPanelList()) {
        if (p->caption() == caption)
            return p;
    }
    return nullptr;
}

QTextEdit *editorOf(Run &run, const QString &caption)
{
    DockWidgetPanel *p = panel(run, caption);
    return p != nullptr ? qobject_cast<QTextEdit *>(p->widget()) : nullptr;
}

// A click into a panel's content, as the user's.
void clickInto(Run &run, const QString &caption)
{
    if (QTextEdit *edit = editorOf(run, caption)) {
        if (edit->isVisible())
            run.click(edit->viewport());
    }
}

DockTitleBar *titleOf(Run &run, const QString &caption)
{
    DockWidgetPanel *p = panel(run, caption);
    return p != nullptr ? qobject_cast<DockTitleBar *>(p->titleBar()) : nullptr;
}

// The panel a signal is about: a panel among its arguments, the panel its
// sender belongs to, or the manager's active panel.
DockWidgetPanel *concerned(Run &run, const Emission &e)
{
    for (const QVariant &argument : e.arguments) {
        if (auto *p = qobject_cast<DockWidgetPanel *>(argument.value<QObject *>()))
            return p;
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(argument.value<QObject *>()))
            return group->currentPanel();
    }
    for (QObject *o = e.sender; o != nullptr; o = o->parent()) {
        if (auto *p = qobject_cast<DockWidgetPanel *>(o))
            return p;
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(o))
            return group->currentPanel();
    }
    DockPanelManager *manager = managerOf(run);
    return manager != nullptr ? manager->activeDockPanel() : nullptr;
}

// Panels A and B in one group at the left, C at the right, D at the bottom,
// a central editor; the host shown and active.
Fixture panelFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *host = new QWidget;
        host->setGeometry(100, 100, 900, 640);
        auto *manager = new DockPanelManager(host);
        manager->options().setAutoHideAnimationEnabled(false);
        manager->setCentralWidget(new QTextEdit);
        DockWidgetPanel *a = DockDragTest::addPanel(*manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
        DockDragTest::addPanel(*manager, QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
        DockDragTest::addPanel(*manager, QStringLiteral("C"), Orvane::RightDockPanelArea);
        DockDragTest::addPanel(*manager, QStringLiteral("D"), Orvane::BottomDockPanelArea, a);
        // The application supplies a panel a loaded layout asks for.
        QObject::connect(manager, &DockPanelManager::panelRequested, manager, [manager](DockPanelRequestedArgs *args) {
            auto *made = new DockWidgetPanel(args->id(), manager);
            made->setWidget(new QTextEdit);
            args->setPanel(made);
        });
        host->show();
        host->activateWindow();
        if (!QTest::qWaitForWindowActive(host))
            run.fail(QStringLiteral("the host did not become active"));
        run.setWindow(host);
        run.setComponent(manager);
    };
    fixture.check = [](Run &run) -> QString {
        DockPanelManager *manager = managerOf(run);
        if (manager == nullptr)
            return QString();
        const QString error = DockTest::check(*manager);
        return error.isEmpty() ? QString() : error + QLatin1String(" in ") + DockTest::dump(*manager);
    };
    fixture.disruptions = {
        { QStringLiteral("delete the panel"),
          [](Run &run, const Emission &e) { delete concerned(run, e); },
          [](const SignalInfo &info) { return info.ours; } },
        { QStringLiteral("close the panel"),
          [](Run &run, const Emission &e) {
              DockWidgetPanel *p = concerned(run, e);
              if (p != nullptr && managerOf(run) != nullptr)
                  managerOf(run)->closeDockPanel(p);
          },
          [](const SignalInfo &info) { return info.ours; } },
        { QStringLiteral("delete the host"), [](Run &run, const Emission &) { delete run.window(); },
          [](const SignalInfo &info) { return info.ours; } },
    };
    return fixture;
}


// A main window as an application builds it: a View menu of the panels'
// entries, panels A and B in one group at the left, C at the right, D at the
// bottom, and either three documents or an MDI area with two sub-windows.
Fixture mainWindowFixture(bool mdi)
{
    Fixture fixture = panelFixture();
    fixture.setUp = [mdi](Run &run) {
        auto *window = new DockMainWindow;
        window->setGeometry(100, 100, 900, 640);
        QMenu *view = window->menuBar()->addMenu(QStringLiteral("&View"));
        DockPanelManager *manager = window->dockPanelManager();
        manager->options().setAutoHideAnimationEnabled(false);
        if (mdi) {
            auto *area = new QMdiArea;
            for (const char *name : { "first", "second" })
                area->addSubWindow(new QTextEdit(QString::fromLatin1(name)))->setWindowTitle(QString::fromLatin1(name));
            window->setCentralWidget(area);
        }
        DockWidgetPanel *a = DockDragTest::addPanel(*manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
        DockDragTest::addPanel(*manager, QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
        DockDragTest::addPanel(*manager, QStringLiteral("C"), Orvane::RightDockPanelArea);
        DockDragTest::addPanel(*manager, QStringLiteral("D"), Orvane::BottomDockPanelArea, a);
        for (DockWidgetPanel *p : manager->widgetPanelList()) {
            p->setFeatures(p->features() | DockWidgetPanel::DockPanelMenuButton);
            view->addAction(p->visibleAction());
        }
        if (!mdi) {
            for (const char *name : { "one.txt", "two.txt", "three.txt" })
                window->addDocumentPanel(QString::fromLatin1(name))->setWidget(new QTextEdit(QString::fromLatin1(name)));
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            run.fail(QStringLiteral("the window did not become active"));
        run.setWindow(window);
        run.setComponent(manager);
    };
    return fixture;
}

DockWidgetPanel *documentNamed(Run &run, const QString &caption)
{
    DockPanelManager *manager = managerOf(run);
    if (manager == nullptr)
        return nullptr;
    for (DockDocumentPanel *d : manager->documentPanelList()) {
        if (d->caption() == caption)
            return d;
    }
    return nullptr;
}

void triggerViewEntry(Run &run, const QString &caption)
{
    if (DockWidgetPanel *p = panel(run, caption))
        p->visibleAction()->trigger();
    run.processEvents();
}

// Opens the panel's own Window Position menu with its title button and
// chooses the command there, as the user does; the menu runs its own loop
// inside the click, so the choice is made from a timer.
void choosePosition(Run &run, const QString &caption, const QString &command)
{
    DockTitleBar *title = titleOf(run, caption);
    QToolButton *button = title != nullptr ? title->button(2) : nullptr;
    if (button == nullptr || !button->isVisible())
        return;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, qApp, [&poll, command] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll.stop();
        for (QAction *action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == command && action->isEnabled() && action->isVisible()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    poll.start();
    run.click(button);
    poll.stop();
    // Once the menu has closed, the command runs from the event loop.
    run.processEvents();
}

// The visible guide diamond of the drag.
DockGuideDiamond *diamond(DockWidgetDragDrop *dragDrop)
{
    for (auto it = dragDrop->guides.cbegin(); it != dragDrop->guides.cend(); ++it) {
        DockGuideDiamond *g = it.value();
        if (g != nullptr && g->isVisible() && (g->guideKind & (0x20 | 0x800)) != 0)
            return g;
    }
    return nullptr;
}

// Presses on the caption of dragged and drags it, with the window system's
// input, onto the guide of target's group at subControl, and lets go.
void dragToGuide(Run &run, const QString &dragged, const QString &target, int subControl)
{
    using WindowSystemInput::mouse;
    const QPointer<QWidget> host = run.window();
    const QPointer<DockPanelManager> manager = managerOf(run);
    DockTitleBar *title = titleOf(run, dragged);
    DockWidgetPanel *onto = panel(run, target);
    if (host.isNull() || manager.isNull() || title == nullptr || !title->isVisible() || onto == nullptr)
        return;
    const QPointer<QWidget> group = onto->parentPanel();
    const QPoint grip = title->mapToGlobal(QPoint(12, title->height() / 2));
    const auto moveTo = [&](const QPoint &global) {
        if (host.isNull())
            return false;
        mouse(host, QEvent::MouseMove, global);
        return QTest::qWaitFor([&] {
            return manager.isNull() || manager->orv_d().dragDrop == nullptr
                || manager->orv_d().dragDrop->lastPos == global;
        }, 2000);
    };
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
        // Inside the drag's move loop.
        if (!group.isNull() && moveTo(DockDragTest::globalRect(group).center()) && !manager.isNull()
            && manager->orv_d().dragDrop != nullptr) {
            DockGuideDiamond *guide = nullptr;
            // A receiver may end the drag: what the wait found is read below.
            static_cast<void>(QTest::qWaitFor([&] {
                return manager.isNull() || manager->orv_d().dragDrop == nullptr
                    || (guide = diamond(manager->orv_d().dragDrop)) != nullptr;
            }, 2000));
            if (guide != nullptr && !manager.isNull()) {
                const QPoint arrow = DockDragTest::guidePoint(guide, subControl);
                if (moveTo(arrow) && !host.isNull())
                    mouse(host, QEvent::MouseButtonRelease, arrow);
            }
        }
        if (WindowMoveLoop::isRunning())
            WindowMoveLoop::cancel();
    });
    timer.start(0);
    mouse(host, QEvent::MouseMove, grip);
    if (!host.isNull())
        mouse(host, QEvent::MouseButtonPress, grip);
    if (!host.isNull())
        mouse(host, QEvent::MouseMove, grip + QPoint(12, 12));
    // Whether or not the drag got there, a press still held is let go.
    static_cast<void>(QTest::qWaitFor([&] { return !timer.isActive(); }, 5000));
    if (!host.isNull() && QWidget::mouseGrabber() != nullptr)
        mouse(host, QEvent::MouseButtonRelease, grip + QPoint(12, 12));
    run.processEvents();
}

QByteArray saved(Run &run)
{
    QByteArray data;
    if (DockPanelManager *manager = managerOf(run)) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        manager->saveStateToDevice(&buffer);
    }
    return data;
}

} // namespace

void tst_DockReceivers::initTestCase()
{
    qRegisterMetaType<DockPanelRequestedArgs *>();
}

namespace {

// Which of a scenario's signals a row sweeps: the panels' actions (Qt's,
// many and each emitting often) make about half of a scenario's pairs.
enum SignalPart { AllSignals, AllButActions, ActionsOnly };

// The filter of a part of the signals, on top of the rest (a pattern that
// must not match).
QString partFilter(int part, const QString &excluded = QString())
{
    const QString others = excluded.isEmpty() ? QString() : QLatin1Char('|') + excluded;
    switch (part) {
    case AllButActions:
        return QStringLiteral("^(?!QAction::") + others + QLatin1Char(')');
    case ActionsOnly:
        return QStringLiteral("^QAction::");
    default:
        return excluded.isEmpty() ? QString() : QStringLiteral("^(?!") + excluded + QLatin1Char(')');
    }
}

} // namespace

void tst_DockReceivers::panels_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("part");
    QTest::newRow("clicks") << QStringLiteral("clicks") << int(AllSignals);
    // The longer scenarios' pairs in two rows each, so that each row stays short.
    for (const char *name : { "tabs", "float and dock back", "close", "auto-hide", "drag", "save and load" }) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << int(AllButActions);
        QTest::addRow("%s, actions", name) << QString::fromLatin1(name) << int(ActionsOnly);
    }
}

// Qt's tab bar reads itself after it tells of a click: deleting it then,
// alone or with the group, the manager or the window, fails with Qt's own
// tab bar the same way (plainTabBarDeletedInItsClick). Deleting it later
// (deleteLater) is the remedy.
void tolerateTabBarClicks(Sweep &sweep)
{
    sweep.tolerate(QStringLiteral("^(DockAreaTabBar|DockDocumentAreaTabBar|TabWidgetAutoHideBar)::tabBarClicked"),
                   QStringLiteral("^delete (sender|window|component|the host)$"),
                   QStringLiteral("QTabBar reads itself after tabBarClicked"));
}

// The panels' text editors are Qt's: QAbstractScrollArea goes on with its
// scroll bars after setting their range, so deleting the editor's window
// or the manager from rangeChanged fails with a plain QTextEdit the same way
// (plainTextEditDeletedInItsRangeChange).
void tolerateEditorScrollRanges(Sweep &sweep)
{
    sweep.tolerate(QStringLiteral("^QScrollBar::rangeChanged\\(int,int\\)$"),
                   QStringLiteral("^delete (window|component)$"),
                   QStringLiteral("QAbstractScrollArea reads its scroll bars after setting their range"));
}

// A title button's own signals, swept in the close row; elsewhere its click
// stands for them, so that each row stays short.
const QString titleButtonSignalsButClick =
    QStringLiteral("DockWidgetTitleButton::(pressed|released|triggered|clicked\\(bool\\))");

void tst_DockReceivers::panels()
{
    QFETCH(QString, scenario);
    QFETCH(int, part);
    Sweep sweep(QStringLiteral("docking"), panelFixture());
    tolerateTabBarClicks(sweep);
    tolerateEditorScrollRanges(sweep);
    const QString filter = partFilter(part, scenario != QLatin1String("close") ? titleButtonSignalsButClick : QString());
    if (!filter.isEmpty())
        sweep.setSignalFilter(filter);
    if (scenario == QLatin1String("clicks")) {
        // Into panels, a title bar and the central editor.
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("A")); },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [](Run &run) {
                if (DockTitleBar *title = titleOf(run, QStringLiteral("D")))
                    run.click(title, QPoint(8, title->height() / 2));
            },
            [](Run &run) {
                if (DockPanelManager *manager = managerOf(run)) {
                    if (auto *edit = qobject_cast<QTextEdit *>(manager->centralWidget()))
                        run.click(edit->viewport());
                }
            },
            // The application then narrows what D may do and where it may go.
            [](Run &run) {
                if (DockWidgetPanel *d = panel(run, QStringLiteral("D")))
                    d->setFeatures(d->features() & ~DockWidgetPanel::DockPanelFloatable);
                run.processEvents();
            },
            [](Run &run) {
                if (DockWidgetPanel *d = panel(run, QStringLiteral("D")))
                    d->setAllowedAreas(Orvane::BottomDockPanelArea | Orvane::TopDockPanelArea);
                run.processEvents();
            },
            [](Run &run) { clickInto(run, QStringLiteral("D")); },
        });
        sweep.requireSignals({ QStringLiteral("dockPanelActivated"), QStringLiteral("dockPanelDeactivated"),
                               QStringLiteral("featuresChanged"), QStringLiteral("allowedAreasChanged") });
    } else if (scenario == QLatin1String("tabs")) {
        // The tabs of A's group, clicked.
        const auto clickTab = [](Run &run, int index) {
            DockWidgetPanel *a = panel(run, QStringLiteral("A"));
            auto *group = a != nullptr ? qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel()) : nullptr;
            if (group == nullptr || !group->isTabBarShown())
                return;
            QTabBar *bar = group->tabBar();
            run.click(bar, bar->tabRect(index).center());
        };
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("A")); },
            [clickTab](Run &run) { clickTab(run, 1); },
            [clickTab](Run &run) { clickTab(run, 0); },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [clickTab](Run &run) { clickTab(run, 1); },
        });
        sweep.requireSignals({ QStringLiteral("tabBarClicked"), QStringLiteral("dockPanelActivated") });
    } else if (scenario == QLatin1String("float and dock back")) {
        // Float from the menu; double clicks on the caption dock back and
        // float the group; the menu docks back again.
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [](Run &run) {
                if (DockWidgetPanel *c = panel(run, QStringLiteral("C")))
                    c->orv_d().floatAction->trigger();
                run.processEvents();
            },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [](Run &run) {
                if (DockWidgetPanel *c = panel(run, QStringLiteral("C")))
                    c->orv_d().dockAction->trigger();
                run.processEvents();
            },
            [](Run &run) {
                if (DockTitleBar *title = titleOf(run, QStringLiteral("D")))
                    run.doubleClick(title, QPoint(8, title->height() / 2));
            },
            [](Run &run) {
                if (DockWidgetPanel *d = panel(run, QStringLiteral("D")))
                    d->orv_d().dockAction->trigger();
                run.processEvents();
            },
        });
        sweep.requireSignals({ QStringLiteral("aboutToFloat"), QStringLiteral("aboutToShow") });
    } else if (scenario == QLatin1String("close")) {
        // The close buttons of C, then of A; C shown again.
        const auto clickClose = [](Run &run, const QString &caption) {
            if (DockTitleBar *title = titleOf(run, caption)) {
                if (QToolButton *close = title->button(0); close != nullptr && close->isVisible())
                    run.click(close);
            }
        };
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [clickClose](Run &run) { clickClose(run, QStringLiteral("C")); },
            [clickClose](Run &run) { clickClose(run, QStringLiteral("A")); },
            [](Run &run) {
                if (DockWidgetPanel *c = panel(run, QStringLiteral("C")))
                    managerOf(run)->showDockPanel(c, true);
                run.processEvents();
            },
        });
        sweep.requireSignals({ QStringLiteral("closeClicked"), QStringLiteral("aboutToClose") });
    } else if (scenario == QLatin1String("auto-hide")) {
        // Pin C away, slide it out by its tab, click into it, un-pin it.
        const auto clickPin = [](Run &run) {
            if (DockTitleBar *title = titleOf(run, QStringLiteral("C"))) {
                if (QToolButton *pin = title->button(1); pin != nullptr && pin->isVisible())
                    run.click(pin);
            }
        };
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            clickPin,
            [](Run &run) {
                DockPanelManager *manager = managerOf(run);
                for (DockAutoHideLayoutPanel *side : manager->orv_d().layoutEngine->autoHidePanels) {
                    if (side != nullptr && side->sideBar()->isVisible()) {
                        run.click(side->sideBar(), side->sideBar()->tabRect(0).center());
                        return;
                    }
                }
            },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            clickPin,
        });
        sweep.requireSignals({ QStringLiteral("autoHideClicked"), QStringLiteral("aboutToAutoHide"),
                               QStringLiteral("aboutToShow") });
    } else if (scenario == QLatin1String("drag")) {
        // The active panel B dragged beside C, then C into A's group.
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("B")); },
            [](Run &run) { dragToGuide(run, QStringLiteral("B"), QStringLiteral("C"), 0x1); },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [](Run &run) { dragToGuide(run, QStringLiteral("C"), QStringLiteral("A"), 0x100); },
        });
        sweep.requireSignals({ QStringLiteral("dockPanelDeactivated"), QStringLiteral("dockPanelActivated") });
    } else {
        // Saved, changed, loaded back; a layout that names a panel the
        // manager lacks asks for it.
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("A")); },
            [](Run &run) { run.state().insert(QStringLiteral("saved"), saved(run)); },
            [](Run &run) {
                managerOf(run)->closeDockPanel(panel(run, QStringLiteral("C")));
                delete panel(run, QStringLiteral("D"));
                run.processEvents();
            },
            [](Run &run) {
                QBuffer buffer;
                buffer.setData(run.state().value(QStringLiteral("saved")).toByteArray());
                buffer.open(QIODevice::ReadOnly);
                if (!managerOf(run)->loadStateFromDevice(&buffer) && managerOf(run) != nullptr)
                    run.fail(QStringLiteral("the saved layout did not load"));
                run.processEvents();
            },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
        });
        sweep.requireSignals({ QStringLiteral("panelRequested") });
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
    for (const QString &pair : sweep.toleratedFailures())
        qInfo("tolerated: %s", qPrintable(pair));
}

// A main window with two tool bars: an action clicked, a bar dragged by its
// handle out into a window of its own and onto the left edge, where it
// turns; the icon size changed.
void tst_DockReceivers::toolBars()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new DockMainWindow;
        window->setGeometry(100, 100, 800, 600);
        window->setCentralWidget(new QTextEdit);
        DockToolBar *bar = window->addToolBar(QStringLiteral("Edit"), Orvane::TopDockBarArea);
        bar->addAction(QStringLiteral("Cut"));
        bar->addAction(QStringLiteral("Copy"));
        bar->addSeparator();
        bar->addAction(QStringLiteral("Paste"));
        DockToolBar *other = window->addToolBar(QStringLiteral("View"), Orvane::TopDockBarArea);
        other->addAction(QStringLiteral("Zoom"));
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            run.fail(QStringLiteral("the window was not shown"));
        window->layout()->activate();
        run.setWindow(window);
        run.setComponent(window->dockBarManager());
    };
    fixture.check = [](Run &run) -> QString {
        auto *manager = run.component<DockBarManager>();
        QString why;
        if (manager != nullptr && !DockBarTest::consistent(manager, &why))
            return why;
        return QString();
    };
    const auto barOf = [](const Emission &e) -> DockToolBar * {
        for (QObject *o = e.sender; o != nullptr; o = o->parent()) {
            if (auto *bar = qobject_cast<DockToolBar *>(o))
                return bar;
        }
        return nullptr;
    };
    fixture.disruptions = {
        { QStringLiteral("delete the bar"), [barOf](Run &, const Emission &e) { delete barOf(e); },
          [](const SignalInfo &info) { return info.ours; } },
        { QStringLiteral("delete the host"), [](Run &run, const Emission &) { delete run.window(); },
          [](const SignalInfo &info) { return info.ours; } },
    };
    const auto bar = [](Run &run) -> DockToolBar * {
        auto *manager = run.component<DockBarManager>();
        if (manager == nullptr)
            return nullptr;
        for (DockBarBase *b : manager->dockBars()) {
            if (auto *toolBar = qobject_cast<DockToolBar *>(b); toolBar != nullptr && toolBar->caption() == QLatin1String("Edit"))
                return toolBar;
        }
        return nullptr;
    };
    // Mouse events to the bar, which grabs the mouse while it is dragged.
    const auto send = [](QWidget *target, QEvent::Type type, const QPoint &global) {
        const QPointer<QWidget> guard(target);
        if (guard.isNull())
            return;
        QMouseEvent event(type, target->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    Sweep sweep(QStringLiteral("tool bars"), fixture);
    // A tool button's click stands for its other signals; the title buttons'
    // full set is swept with the panels.
    sweep.setSignalFilter(QStringLiteral("^(?!DockToolBarButton::(pressed|released|triggered|clicked\\(bool\\))).*"));
    sweep.addScenario(QStringLiteral("use"), {
        [bar](Run &run) {
            DockToolBar *b = bar(run);
            if (b == nullptr)
                return;
            if (QWidget *button = b->widgetForAction(b->actions().constFirst()))
                run.click(button);
        },
        [bar, send](Run &run) {
            DockToolBar *b = bar(run);
            if (b == nullptr)
                return;
            const QPointer<DockToolBar> guard(b);
            const QPoint handle = b->mapToGlobal(DockToolBarPrivate::get(b)->handleRect().center());
            send(b, QEvent::MouseButtonPress, handle);
            const QPoint middle = run.window()->mapToGlobal(QPoint(400, 300));
            send(guard, QEvent::MouseMove, middle);
            send(guard, QEvent::MouseButtonRelease, middle);
            run.processEvents();
        },
        [bar, send](Run &run) {
            DockToolBar *b = bar(run);
            QWidget *window = b != nullptr ? DockToolBarPrivate::get(b)->barWindow() : nullptr;
            if (window == nullptr || run.window() == nullptr)
                return;
            const QPointer<DockToolBar> guard(b);
            QTest::mousePress(window, Qt::LeftButton, {}, QPoint(2, 2));
            const QPoint leftEdge = run.window()->mapToGlobal(QPoint(5, 300));
            send(guard, QEvent::MouseMove, leftEdge);
            send(guard, QEvent::MouseButtonRelease, leftEdge);
            run.processEvents();
        },
        [bar](Run &run) {
            if (DockToolBar *b = bar(run))
                b->setIconSize(QSize(32, 32));
            run.processEvents();
        },
        [bar](Run &run) {
            if (DockToolBar *b = bar(run))
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            run.processEvents();
        },
        [bar](Run &run) {
            DockToolBar *b = bar(run);
            if (b == nullptr)
                return;
            if (QWidget *button = b->widgetForAction(b->actions().constLast()))
                run.click(button);
        },
    });
    sweep.requireSignals({ QStringLiteral("actionTriggered"), QStringLiteral("iconSizeChanged"),
                           QStringLiteral("toolButtonStyleChanged") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

void tst_DockReceivers::mainWindow_data()
{
    QTest::addColumn<QString>("scenario");
    // The signals a row sweeps.
    QTest::addColumn<QString>("signalFilter");
    const QString manager = QStringLiteral("^DockPanelManager::");
    for (const char *name : { "documents", "mdi" })
        QTest::newRow(name) << QString::fromLatin1(name) << manager;
    // The commands' road also goes through the panels' own signals and
    // their actions, the menus' commands and the View entries, in a row of
    // their own so that each row stays short. An action's triggered() is
    // the same emission as its triggered(bool).
    QTest::newRow("frame close and commands")
        << QStringLiteral("frame close") << QStringLiteral("^(DockPanelManager::|DockTitleBar::|DockWidgetPanel::)");
    QTest::newRow("frame close and commands, actions")
        << QStringLiteral("frame close") << QStringLiteral("^QAction::(triggered\\(bool\\)|toggled\\()");
}

// The main window's own road through the panels: documents opened, switched
// and closed; an MDI area; a floating window closed by its frame and its
// panel shown again through its View entry.
void tst_DockReceivers::mainWindow()
{
    QFETCH(QString, scenario);
    QFETCH(QString, signalFilter);
    Sweep sweep(QStringLiteral("docking main window"), mainWindowFixture(scenario == QLatin1String("mdi")));
    tolerateTabBarClicks(sweep);
    // The manager's signals and the parts each road goes through; the
    // panels' title bars and tabs are swept by the rows above. One emission
    // each keeps a row short.
    sweep.setEmissionBound(1);
    sweep.setSignalFilter(signalFilter);
    if (scenario == QLatin1String("documents")) {
        const auto clickDocumentTab = [](Run &run, const QString &caption) {
            DockWidgetPanel *d = documentNamed(run, caption);
            auto *group = d != nullptr ? qobject_cast<DockTabbedLayoutPanel *>(d->parentPanel()) : nullptr;
            if (group == nullptr || !group->isTabBarShown())
                return;
            QTabBar *bar = group->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == caption) {
                    // The click may take the tab bar away.
                    run.click(bar, bar->tabRect(i).center());
                    return;
                }
            }
        };
        sweep.addScenario(scenario, {
            [clickDocumentTab](Run &run) { clickDocumentTab(run, QStringLiteral("one.txt")); },
            [](Run &run) {
                if (DockWidgetPanel *d = documentNamed(run, QStringLiteral("two.txt")))
                    d->closePanel();
                run.processEvents();
            },
            [](Run &run) {
                if (auto *window = qobject_cast<DockMainWindow *>(run.window()))
                    window->addDocumentPanel(QStringLiteral("four.txt"))->setWidget(new QTextEdit);
                run.processEvents();
            },
            [clickDocumentTab](Run &run) { clickDocumentTab(run, QStringLiteral("three.txt")); },
        });
        sweep.requireSignals({ QStringLiteral("aboutToClose"), QStringLiteral("dockPanelActivated") });
    } else if (scenario == QLatin1String("mdi")) {
        const auto area = [](Run &run) -> QMdiArea * {
            auto *window = qobject_cast<DockMainWindow *>(run.window());
            return window != nullptr ? qobject_cast<QMdiArea *>(window->centralWidget()) : nullptr;
        };
        sweep.addScenario(scenario, {
            [area](Run &run) {
                if (QMdiArea *a = area(run); a != nullptr && !a->subWindowList().isEmpty())
                    a->subWindowList().constFirst()->showMaximized();
                run.processEvents();
            },
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [area](Run &run) {
                if (QMdiArea *a = area(run); a != nullptr && !a->subWindowList().isEmpty())
                    a->subWindowList().constFirst()->showNormal();
                run.processEvents();
            },
            [area](Run &run) {
                if (QMdiArea *a = area(run); a != nullptr && !a->subWindowList().isEmpty())
                    a->subWindowList().constLast()->close();
                run.processEvents();
            },
        });
        sweep.requireSignals({ QStringLiteral("dockPanelActivated") });
    } else if (scenario == QLatin1String("frame close")) {
        // C floated from its own Window Position menu, its window closed by
        // its frame and C shown again by its View entry; A hidden and D
        // pinned away from their menus; A's View entry shows it again and
        // B's hides B. The commands go the user's ways, each another path
        // to the manager's signals, so later emissions are disrupted too;
        // the menus' actions and the View entries are swept with them.
        sweep.setEmissionBound(3);
        // Qt's menu goes on with the chosen action and itself after the
        // action's triggered() (plainToolButtonMenuCommand).
        sweep.tolerate(QStringLiteral("^QAction::triggered\\(bool\\)$"), QStringLiteral("^delete (window|component)$"),
                       QStringLiteral("Qt's menu reads the action and itself after triggered()"));
        sweep.addScenario(scenario, {
            [](Run &run) { clickInto(run, QStringLiteral("C")); },
            [](Run &run) { choosePosition(run, QStringLiteral("C"), QStringLiteral("Float")); },
            [](Run &run) {
                DockWidgetPanel *c = panel(run, QStringLiteral("C"));
                if (QWidget *window = c != nullptr ? c->topDockWindow() : nullptr; window != nullptr && window->isWindow())
                    window->close();
                run.processEvents();
            },
            [](Run &run) { triggerViewEntry(run, QStringLiteral("C")); },
            [](Run &run) { choosePosition(run, QStringLiteral("A"), QStringLiteral("Hide")); },
            [](Run &run) { choosePosition(run, QStringLiteral("D"), QStringLiteral("Auto Hide")); },
            [](Run &run) { triggerViewEntry(run, QStringLiteral("A")); },
            [](Run &run) { triggerViewEntry(run, QStringLiteral("B")); },
        });
        sweep.requireSignals({ QStringLiteral("aboutToFloat"), QStringLiteral("aboutToClose"), QStringLiteral("aboutToAutoHide"),
                               QStringLiteral("aboutToShow"), QStringLiteral("toggled") });
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
    for (const QString &pair : sweep.toleratedFailures())
        qInfo("tolerated: %s", qPrintable(pair));
}

// The same click on Qt's own tab bar, whose receiver deletes it: the pair
// fails there too, which is why the sweeps above tolerate it.
void tst_DockReceivers::plainTabBarDeletedInItsClick()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *bar = new QTabBar(window);
        bar->addTab(QStringLiteral("One"));
        bar->addTab(QStringLiteral("Two"));
        bar->addTab(QStringLiteral("Three"));
        bar->adjustSize();
        window->resize(320, 80);
        // Swept before it is first seen shown.
        run.setWindow(window);
        run.setComponent(bar);
        run.addObject(bar);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            run.fail(QStringLiteral("the window was not shown"));
    };
    fixture.disruptions = { { QStringLiteral("delete the tab bar"),
                              [](Run &run, const Emission &) { delete run.component(); } } };
    Sweep sweep(QStringLiteral("plain tab bar"), fixture);
    sweep.addScenario(QStringLiteral("click"), {
        [](Run &run) {
            auto *bar = run.component<QTabBar>();
            run.click(bar, bar->tabRect(1).center());
        },
    });
    sweep.setSignalFilter(QStringLiteral("^QTabBar::tabBarClicked"));
    sweep.requireSignals({ QStringLiteral("tabBarClicked") });
    QVERIFY(!sweep.exec());
    if (!ReceiverSweep::freedMemoryStaysFilled())
        return; // which of the pairs crashes varies with the heap there
    const QString failures = sweep.failures().join(QLatin1Char('\n'));
    QVERIFY2(failures.contains(QLatin1String("tabBarClicked(int) / delete the tab bar: crashed")), qPrintable(failures));
    QVERIFY2(failures.contains(QLatin1String("tabBarClicked(int) / delete window: crashed")), qPrintable(failures));
}

// Qt's own tool button with an instant menu, as a panel's Window Position
// button has: a receiver of the chosen command's triggered() that deletes
// the button's window fails there too, which is why the main window sweep
// tolerates it.
void tst_DockReceivers::plainToolButtonMenuCommand()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *button = new QToolButton(window);
        auto *position = new QAction(QStringLiteral("Window Position"), button);
        auto *menu = new QMenu(button);
        QAction *command = menu->addAction(QStringLiteral("Float"));
        position->setMenu(menu);
        button->setDefaultAction(position);
        button->setPopupMode(QToolButton::InstantPopup);
        window->resize(200, 100);
        run.setWindow(window);
        run.setComponent(button);
        run.addObject(command);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            run.fail(QStringLiteral("the window was not shown"));
    };
    Sweep sweep(QStringLiteral("plain tool button menu"), fixture);
    sweep.addScenario(QStringLiteral("command"), {
        [](Run &run) {
            QTimer poll;
            poll.setInterval(5);
            QObject::connect(&poll, &QTimer::timeout, qApp, [&poll] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    poll.stop();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().constFirst()).center());
                }
            });
            poll.start();
            run.click(run.component<QToolButton>());
        },
    });
    sweep.setSignalFilter(QStringLiteral("^QAction::triggered\\(bool\\)$"));
    sweep.requireSignals({ QStringLiteral("triggered") });
    QVERIFY(!sweep.exec());
    if (!ReceiverSweep::freedMemoryStaysFilled())
        return; // which of the pairs crashes varies with the heap there
    const QString failures = sweep.failures().join(QLatin1Char('\n'));
    QVERIFY2(failures.contains(QLatin1String("triggered(bool) / delete window: crashed")), qPrintable(failures));
    QVERIFY2(failures.contains(QLatin1String("triggered(bool) / delete component: crashed")), qPrintable(failures));
}

void tst_DockReceivers::plainTextEditDeletedInItsRangeChange_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("text set") << QStringLiteral("text set");
    QTest::newRow("window resized") << QStringLiteral("window resized");
}

// A plain window with Qt's own text editor, whose vertical scroll bar's
// rangeChanged receiver deletes the window or the editor while text is set
// or the window is resized: the pairs fail there too, which is why the panel
// sweeps tolerate them.
void tst_DockReceivers::plainTextEditDeletedInItsRangeChange()
{
    QFETCH(QString, scenario);
    const bool resize = scenario == QLatin1String("window resized");
    Fixture fixture;
    fixture.setUp = [resize](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *edit = new QTextEdit(window);
        layout->addWidget(edit);
        window->resize(320, 240);
        if (resize)
            edit->setPlainText(QStringLiteral("line\n").repeated(60));
        run.setWindow(window);
        run.setComponent(edit);
        run.addObject(edit->verticalScrollBar());
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            run.fail(QStringLiteral("the window was not shown"));
        run.processEvents();
    };
    Sweep sweep(QStringLiteral("plain text edit"), fixture);
    if (resize) {
        sweep.addScenario(scenario, { [](Run &run) {
            run.window()->resize(320, 120);
            run.processEvents();
        } });
    } else {
        sweep.addScenario(scenario, { [](Run &run) {
            run.component<QTextEdit>()->setPlainText(QStringLiteral("line\n").repeated(60));
            run.processEvents();
        } });
    }
    sweep.setSignalFilter(QStringLiteral("^QScrollBar::rangeChanged"));
    sweep.requireSignals({ QStringLiteral("rangeChanged") });
    QVERIFY(!sweep.exec());
    if (!ReceiverSweep::freedMemoryStaysFilled())
        return; // which of the pairs crashes varies with the heap there
    const QString failures = sweep.failures().join(QLatin1Char('\n'));
    QVERIFY2(failures.contains(QLatin1String("rangeChanged(int,int) / delete window: crashed")), qPrintable(failures));
    QVERIFY2(failures.contains(QLatin1String("rangeChanged(int,int) / delete component: crashed")), qPrintable(failures));
}

// The library's public classes that declare signals.
void tst_DockReceivers::signalCoverage()
{
    SignalCoverage coverage(QStringLiteral("docking"),
                            {&DockPanelManager::staticMetaObject, &DockWidgetPanel::staticMetaObject,
                             &DockTitleBar::staticMetaObject, &DockToolBar::staticMetaObject});
    // The menu button pops its menu at the press, and the menu takes the
    // release: Qt's instant-popup tool button never tells of a click.
    coverage.unreachable(QStringLiteral("DockTitleBar::menuClicked"),
                         QStringLiteral("never emitted by Qt: an instant-popup tool button emits no clicked()"));
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

QTEST_MAIN(tst_DockReceivers)
#include "tst_dockreceivers.moc"
