// Handlers that change the docking tree while it changes: signals of
// activation, closing and moving whose receivers delete, close or move
// panels, groups and the manager, and a random run of such operations.
#include "docktesthelpers.h"

#include "dockpaneloptions.h"

#include "dockdocumentpanel.h"
#include "dockmainwindowlayout.h"
#include "docktitlebar.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

// A shown, active host with a central editor, so that focus changes reach
// the manager as they do in an application.
struct Fixture
{
    Fixture()
    {
        manager = new DockPanelManager(&host);
        central = new QTextEdit;
        manager->setCentralWidget(central);
        host.resize(800, 600);
        host.show();
        host.activateWindow();
    }
    ~Fixture() { delete manager; }

    DockWidgetPanel *add(const QString &caption, Orvane::DockPanelArea area, DockPanelBase *target = nullptr)
    {
        DockWidgetPanel *panel = manager->addDockPanel(caption, area, target);
        panel->setWidget(new QTextEdit);
        return panel;
    }

    // Also once the application was told of it.
    bool focusIn(DockWidgetPanel *panel)
    {
        panel->widget()->setFocus();
        if (!QTest::qWaitFor([&]() { return manager->activeDockPanel() == panel; }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    QWidget host;
    QPointer<DockPanelManager> manager;
    QTextEdit *central = nullptr;
};

DockTabbedLayoutPanel *groupOf(DockWidgetPanel *panel)
{
    return qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel());
}

// A host on the heap, for handlers that delete it: A at the left, B at the
// right, a central editor; the window shown and active.
struct HeapFixture
{
    HeapFixture()
    {
        host = new QWidget;
        manager = new DockPanelManager(host.data());
        central = new QTextEdit;
        manager->setCentralWidget(central);
        a = add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        b = add(QStringLiteral("B"), Orvane::RightDockPanelArea);
        host->resize(800, 600);
        host->show();
        host->activateWindow();
    }
    ~HeapFixture() { delete host.data(); }

    DockWidgetPanel *add(const QString &caption, Orvane::DockPanelArea area, DockPanelBase *target = nullptr)
    {
        DockWidgetPanel *panel = manager->addDockPanel(caption, area, target);
        panel->setWidget(new QTextEdit);
        return panel;
    }

    // What a handler deletes: "panel" is the one it is told about.
    void remove(const QString &victim, QObject *told)
    {
        if (victim == QLatin1String("manager"))
            delete manager.data();
        else if (victim == QLatin1String("host"))
            delete host.data();
        else
            delete told;
    }

    QPointer<QWidget> host;
    QPointer<DockPanelManager> manager;
    QPointer<QTextEdit> central;
    QPointer<DockWidgetPanel> a;
    QPointer<DockWidgetPanel> b;
};

// A press and a release, the release only while the widget lives.
void click(QWidget *widget, const QPoint &pos)
{
    const QPointer<QWidget> guard(widget);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    if (!guard.isNull())
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

void addVictimRows(const QStringList &signalNames)
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("victim");
    for (const QString &signal : signalNames) {
        for (const char *victim : { "panel", "manager", "host" })
            QTest::newRow(qPrintable(signal + QLatin1Char(' ') + QLatin1String(victim)))
                << signal << QString::fromLatin1(victim);
    }
}

} // namespace

class tst_DockRobust : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void activationHandlerDeletesLastPanelOfFocusedGroup_data();
    void activationHandlerDeletesLastPanelOfFocusedGroup();
    void closingActivePanelWhoseDeactivationDeletesIt();
    void switchingTabsAwayFromFocusedPanelThatAHandlerDeletes();
    void deletingGroupOfFocusedPanel();
    void deletedGroupLeavesNoHole();
    void handlerChangesPanelWhileItMoves_data();
    void handlerChangesPanelWhileItMoves();
    void managerDeletedInCloseVeto();
    void insertInsideEmptyRememberedGroup();
    void managerDeletedBeforeItsLayout();
    void randomOperations_data();
    void randomOperations();
    void activationSignalsFollowTheFocusChange();
    void clickIntoPanelWithActivationHandler_data();
    void clickIntoPanelWithActivationHandler();
    void autoHideTabClickWithActivationHandler_data();
    void autoHideTabClickWithActivationHandler();
    void floatWithHandlerDeleting_data();
    void floatWithHandlerDeleting();
    void dockBackWithShowHandlerDeleting_data();
    void dockBackWithShowHandlerDeleting();
    void splitDocumentsWithDeactivationHandler_data();
    void splitDocumentsWithDeactivationHandler();
};

void tst_DockRobust::initTestCase()
{
    qRegisterMetaType<DockPanelRequestedArgs *>();
}

// Offscreen top-level windows cannot pass size hints on; any other warning fails.
void tst_DockRobust::init()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_DockRobust::activationHandlerDeletesLastPanelOfFocusedGroup_data()
{
    QTest::addColumn<bool>("onActivation");
    QTest::newRow("activated") << true;
    QTest::newRow("deactivated") << false;
}

// The relayout that the deletion brings deletes the group; the group must
// not then report its state through its freed self.
void tst_DockRobust::activationHandlerDeletesLastPanelOfFocusedGroup()
{
    QFETCH(bool, onActivation);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    QPointer<DockWidgetPanel> a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = f.add(QStringLiteral("B"), Orvane::RightDockPanelArea);
    QPointer<DockTabbedLayoutPanel> group = groupOf(a);
    QVERIFY(f.focusIn(a));
    // The focus moves from A to B; the handler told about B's activation, or
    // about A's deactivation, deletes A.
    int calls = 0;
    const auto handler = [&](DockWidgetPanel *panel) {
        if (panel == (onActivation ? b : a.data()) && calls++ == 0)
            delete a.data();
    };
    if (onActivation)
        connect(f.manager, &DockPanelManager::dockPanelActivated, this, handler);
    else
        connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, handler);
    b->widget()->setFocus();
    QTRY_COMPARE(calls, 1);
    QTRY_COMPARE(f.manager->activeDockPanel(), b);
    QVERIFY(a.isNull());
    QVERIFY(group.isNull());
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,T[B*]]"));
    DOCK_CHECK(*f.manager);
}

void tst_DockRobust::closingActivePanelWhoseDeactivationDeletesIt()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    QPointer<DockWidgetPanel> a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    f.add(QStringLiteral("B"), Orvane::RightDockPanelArea);
    QVERIFY(f.focusIn(a));
    int calls = 0;
    connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        if (panel == a && calls++ == 0)
            delete panel;
    });
    f.manager->closeDockPanel(a);
    QTRY_COMPARE(calls, 1);
    QVERIFY(a.isNull());
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,T[B*]]"));
    DOCK_CHECK(*f.manager);
}

// Hiding the focused panel moves the focus; the handler of the deactivation
// that follows deletes the panel being hidden.
void tst_DockRobust::switchingTabsAwayFromFocusedPanelThatAHandlerDeletes()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    QPointer<DockWidgetPanel> a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = f.add(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockTabbedLayoutPanel *group = groupOf(a);
    QVERIFY(group != nullptr);
    group->setCurrentPanel(a, false, true);
    QVERIFY(f.focusIn(a));
    int calls = 0;
    connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        if (panel == a && calls++ == 0)
            delete panel;
    });
    group->setCurrentPanel(b, true, true);
    QTRY_COMPARE(calls, 1);
    QVERIFY(a.isNull());
    QVERIFY(!b.isNull());
    QCOMPARE(group->currentPanel(), b.data());
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[V[T[B*]],C]"));
    DOCK_CHECK(*f.manager);
}

// Letting the focused panel go moves the focus while the group is half
// destroyed; the manager's focus handling must not call into it.
void tst_DockRobust::deletingGroupOfFocusedPanel()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    QPointer<DockWidgetPanel> a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = f.add(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    f.add(QStringLiteral("C"), Orvane::RightDockPanelArea);
    QVERIFY(f.focusIn(a));
    delete a->parentPanel();
    QVERIFY(!a.isNull() && !b.isNull());
    QVERIFY(a->isClosed() && b->isClosed());
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,T[C*]]"));
    DOCK_CHECK(*f.manager);
}

// No bracket of the test's own: the deletion itself lays the tree out.
void tst_DockRobust::deletedGroupLeavesNoHole()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    f.add(QStringLiteral("B"), Orvane::BottomDockPanelArea, a);
    f.add(QStringLiteral("C"), Orvane::RightDockPanelArea);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    DOCK_CHECK(*f.manager);
    delete a->parentPanel();
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[V[T[B*]],C,T[C*]]"));
    DOCK_CHECK(*f.manager);
}

void tst_DockRobust::handlerChangesPanelWhileItMoves_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("closes it") << 0;
    QTest::newRow("moves it to a third group") << 1;
    QTest::newRow("deletes it") << 2;
    QTest::newRow("deletes the group it moves to") << 3;
}

// The panel leaves its focused group for another; the handler told of the
// deactivation that follows changes the same panel once the move is over.
// The handler's change wins and the panel sits in one place.
void tst_DockRobust::handlerChangesPanelWhileItMoves()
{
    QFETCH(int, change);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    QPointer<DockWidgetPanel> a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = f.add(QStringLiteral("B"), Orvane::RightDockPanelArea);
    DockWidgetPanel *c = f.add(QStringLiteral("C"), Orvane::BottomDockPanelArea, b);
    QPointer<DockTabbedLayoutPanel> target = groupOf(b);
    DockTabbedLayoutPanel *third = groupOf(c);
    QVERIFY(f.focusIn(a));
    int calls = 0;
    connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        if (panel != a || calls++ > 0)
            return;
        if (change == 0)
            f.manager->closeDockPanel(panel);
        else if (change == 1)
            f.manager->orv_d().joinGroupInBracket(panel, third);
        else if (change == 2)
            delete panel;
        else
            delete target;
    });
    f.manager->orv_d().joinGroupInBracket(a, target);
    QTRY_COMPARE(calls, 1);
    switch (change) {
    case 0:
        // Closed in B's group, where it went: the group it left is gone.
        QVERIFY(a->isClosed());
        QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,V[T[B*],T[C*]]]"));
        break;
    case 1:
        QCOMPARE(a->parentPanel(), third);
        QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,V[T[B*],T[C*,A]]]"));
        break;
    case 2:
        QVERIFY(a.isNull());
        QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[C,V[T[B*],T[C*]]]"));
        break;
    default:
        QVERIFY(target.isNull());
        QVERIFY(a->isClosed());
        break;
    }
    DOCK_CHECK(*f.manager);
}

void tst_DockRobust::managerDeletedInCloseVeto()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    connect(f.manager, &DockPanelManager::aboutToClose, this,
            [&](DockPanelBase *, bool &) { delete f.manager.data(); });
    f.manager->closeDockPanel(a);
    QVERIFY(f.manager.isNull());
}

// A panel joining an empty remembered group becomes its current panel.
void tst_DockRobust::insertInsideEmptyRememberedGroup()
{
    Fixture f;
    DockWidgetPanel *a = f.add(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockTabbedLayoutPanel *group = groupOf(a);
    f.manager->closeDockPanel(a);
    QCOMPARE(DockTest::dump(*f.manager), QStringLiteral("H[T[],C]"));
    auto *n = new DockWidgetPanel(QStringLiteral("N"), f.manager);
    n->setWidget(new QTextEdit);
    f.manager->insertDockPanel(n, Orvane::InsideDockPanelArea, group);
    QVERIFY(!n->isClosed());
    QCOMPARE(group->currentPanel(), n);
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QTRY_VERIFY(n->isVisible());
    DOCK_CHECK(*f.manager);
}

// A layout told about a manager that is then deleted must not keep it.
void tst_DockRobust::managerDeletedBeforeItsLayout()
{
    QWidget window;
    auto *layout = new DockMainWindowLayout(&window);
    QWidget host;
    auto *manager = new DockPanelManager(&host);
    layout->setDockPanelManager(manager);
    delete manager;
    QCOMPARE(layout->dockPanelManager(), nullptr);
    window.resize(320, 240);
    layout->setGeometry(QRect(0, 0, 320, 240));
}

void tst_DockRobust::randomOperations_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 7u, 42u, 1234u, 99991u, 31337u })
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Operations picked at random, with activation handlers that delete, close
// and move panels; the tree stays consistent after every step.
void tst_DockRobust::randomOperations()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.host));
    DockPanelManager &m = *f.manager;
    int made = 0;
    const auto live = [&m]() { return m.widgetPanelList(); };
    const auto pick = [&random](const QList<DockWidgetPanel *> &list) -> DockWidgetPanel * {
        return list.isEmpty() ? nullptr : list.at(int(random.bounded(quint32(list.size()))));
    };
    const auto docked = [&]() {
        QList<DockWidgetPanel *> result;
        for (DockWidgetPanel *p : live()) {
            if (!p->isClosed())
                result.append(p);
        }
        return result;
    };
    static const Orvane::DockPanelArea areas[] = { Orvane::LeftDockPanelArea, Orvane::RightDockPanelArea,
                                                   Orvane::TopDockPanelArea, Orvane::BottomDockPanelArea,
                                                   Orvane::InsideDockPanelArea };
    int depth = 0;
    const auto meddle = [&](DockWidgetPanel *told, bool activation) {
        if (depth > 0 || random.bounded(4u) != 0)
            return;
        ++depth;
        DockWidgetPanel *victim = pick(live());
        // A panel taking the focus is not deleted inside its own focus-in.
        if (victim != nullptr && !(activation && victim == told)) {
            switch (random.bounded(3u)) {
            case 0:
                delete victim;
                break;
            case 1:
                m.closeDockPanel(victim);
                break;
            default:
                if (DockWidgetPanel *other = pick(docked()); other != nullptr && other != victim)
                    m.orv_d().joinGroupInBracket(victim, other);
                break;
            }
        }
        --depth;
    };
    connect(&m, &DockPanelManager::dockPanelActivated, this,
            [&](DockWidgetPanel *panel) { meddle(panel, true); });
    connect(&m, &DockPanelManager::dockPanelDeactivated, this,
            [&](DockWidgetPanel *panel) { meddle(panel, false); });

    for (int step = 0; step < 120; ++step) {
        const quint32 op = random.bounded(9u);
        DockWidgetPanel *panel = pick(live());
        DockWidgetPanel *target = pick(docked());
        switch (op) {
        case 0:
        case 1:
            if (live().size() < 12)
                f.add(QStringLiteral("P%1").arg(made++), areas[random.bounded(5u)], target);
            break;
        case 2:
            if (panel != nullptr)
                m.closeDockPanel(panel);
            break;
        case 3:
            if (panel != nullptr)
                m.showDockPanel(panel, random.bounded(2u) == 0);
            break;
        case 4:
            delete panel;
            break;
        case 5:
            if (target != nullptr && random.bounded(3u) == 0)
                delete target->parentPanel();
            else if (panel != nullptr && target != nullptr && panel != target)
                m.orv_d().joinGroupInBracket(panel, target);
            break;
        case 6:
            if (target != nullptr && target->widget() != nullptr)
                target->widget()->setFocus();
            else
                f.central->setFocus();
            break;
        case 7:
            if (target != nullptr) {
                if (auto *group = groupOf(target))
                    group->setCurrentPanel(target, true, true);
            }
            break;
        default:
            f.host.resize(500 + int(random.bounded(600u)), 400 + int(random.bounded(400u)));
            break;
        }
        QCoreApplication::processEvents();
        const QString error = DockTest::check(m);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("step %1, operation %2: %3 in %4")
                                                 .arg(step)
                                                 .arg(op)
                                                 .arg(error, DockTest::dump(m))));
    }
}

// The activation signals come once the focus change is over, in the order
// the changes happened, and only while what they say still holds.
void tst_DockRobust::activationSignalsFollowTheFocusChange()
{
    HeapFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.host));
    f.a->widget()->setFocus();
    QTRY_COMPARE(f.manager->activeDockPanel(), f.a.data());
    QCoreApplication::processEvents();
    QStringList told;
    QList<QWidget *> focusAtSignal;
    connect(f.manager, &DockPanelManager::dockPanelActivated, this, [&](DockWidgetPanel *panel) {
        told.append(QStringLiteral("+") + panel->caption());
        focusAtSignal.append(QApplication::focusWidget());
    });
    connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        told.append(QStringLiteral("-") + panel->caption());
        focusAtSignal.append(QApplication::focusWidget());
    });
    f.b->widget()->setFocus();
    QCOMPARE(f.manager->activeDockPanel(), f.b.data());
    QVERIFY(told.isEmpty());
    QTRY_COMPARE(told, QStringList() << QStringLiteral("-A") << QStringLiteral("+B"));
    QCOMPARE(focusAtSignal, QList<QWidget *>() << f.b->widget() << f.b->widget());

    // B to A and on to the central editor before the events run: A was
    // active only for a moment, and nobody hears of it.
    told.clear();
    f.a->widget()->setFocus();
    f.central->setFocus();
    QCOMPARE(f.manager->activeDockPanel(), nullptr);
    QTRY_COMPARE(told, QStringList() << QStringLiteral("-B"));
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList() << QStringLiteral("-B"));
}

void tst_DockRobust::clickIntoPanelWithActivationHandler_data()
{
    addVictimRows({ QStringLiteral("activated"), QStringLiteral("deactivated") });
}

// The user clicks into B while A is active; the handler of B's activation,
// or of A's deactivation, deletes the panel, the manager or the host.
void tst_DockRobust::clickIntoPanelWithActivationHandler()
{
    QFETCH(QString, signal);
    QFETCH(QString, victim);
    HeapFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.host));
    f.a->widget()->setFocus();
    QTRY_COMPARE(f.manager->activeDockPanel(), f.a.data());
    QCoreApplication::processEvents();
    int calls = 0;
    const auto handler = [&](DockWidgetPanel *panel) {
        if (calls++ == 0)
            f.remove(victim, panel);
    };
    if (signal == QLatin1String("activated"))
        connect(f.manager, &DockPanelManager::dockPanelActivated, this, handler);
    else
        connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, handler);
    auto *edit = static_cast<QTextEdit *>(f.b->widget());
    click(edit->viewport(), edit->viewport()->rect().center());
    QTRY_COMPARE(calls, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (victim == QLatin1String("panel")) {
        QVERIFY(signal == QLatin1String("activated") ? f.b.isNull() : f.a.isNull());
        DOCK_CHECK(*f.manager);
    } else {
        QVERIFY(f.manager.isNull());
        QCOMPARE(f.host.isNull(), victim == QLatin1String("host"));
    }
}

void tst_DockRobust::autoHideTabClickWithActivationHandler_data()
{
    addVictimRows({ QStringLiteral("activated") });
}

// A click on an auto-hidden panel's tab slides it out and activates it.
void tst_DockRobust::autoHideTabClickWithActivationHandler()
{
    QFETCH(QString, victim);
    HeapFixture f;
    f.manager->options().setAutoHideAnimationEnabled(false);
    QVERIFY(QTest::qWaitForWindowActive(f.host));
    f.manager->setDockPanelAutoHide(f.a, true);
    DockAutoHideLayoutPanel *left = f.manager->orv_d().layoutEngine->autoHidePanels[0];
    QVERIFY(left != nullptr);
    f.central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.central.data());
    QCoreApplication::processEvents();
    int calls = 0;
    connect(f.manager, &DockPanelManager::dockPanelActivated, this, [&](DockWidgetPanel *panel) {
        if (calls++ == 0)
            f.remove(victim, panel);
    });
    QTabBar *bar = left->sideBar();
    QTRY_VERIFY(bar->isVisible());
    click(bar, bar->tabRect(0).center());
    QTRY_COMPARE(calls, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (victim == QLatin1String("panel")) {
        QVERIFY(f.a.isNull());
        DOCK_CHECK(*f.manager);
    } else {
        QVERIFY(f.manager.isNull());
    }
}

void tst_DockRobust::floatWithHandlerDeleting_data()
{
    addVictimRows({ QStringLiteral("aboutToFloat") });
}

// The user picks Float in A's menu; the handler asked about it deletes the
// panel, the manager or the host.
void tst_DockRobust::floatWithHandlerDeleting()
{
    QFETCH(QString, victim);
    HeapFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.host));
    int calls = 0;
    connect(f.manager, &DockPanelManager::aboutToFloat, this, [&](DockPanelBase *panel, bool &) {
        if (calls++ == 0)
            f.remove(victim, victim == QLatin1String("panel") ? static_cast<QObject *>(f.a.data()) : panel);
    });
    f.a->orv_d().floatAction->trigger();
    QTRY_COMPARE(calls, 1);
    if (victim == QLatin1String("panel")) {
        QVERIFY(f.a.isNull());
        DOCK_CHECK(*f.manager);
    } else {
        QVERIFY(f.manager.isNull());
    }
}

void tst_DockRobust::dockBackWithShowHandlerDeleting_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("victim");
    for (const char *from : { "floating", "auto-hidden" }) {
        for (const char *victim : { "panel", "manager", "host" })
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(from), QLatin1String(victim))))
                << QString::fromLatin1(from) << QString::fromLatin1(victim);
    }
}

// Docking back a floating panel by a double click on its caption, or
// un-pinning an auto-hidden one, shows it; the handler asked about showing
// deletes the panel, the manager or the host.
void tst_DockRobust::dockBackWithShowHandlerDeleting()
{
    QFETCH(QString, from);
    QFETCH(QString, victim);
    HeapFixture f;
    f.manager->options().setAutoHideAnimationEnabled(false);
    QVERIFY(QTest::qWaitForWindowActive(f.host));
    const bool floating = from == QLatin1String("floating");
    if (floating) {
        // Two groups in the window, so that each shows its own caption.
        f.add(QStringLiteral("C"), Orvane::BottomDockPanelArea, f.a);
        f.manager->addDockWindow(f.a->parentPanel()->parentPanel(), QRect(200, 200, 300, 400));
    } else {
        f.manager->setDockPanelAutoHide(f.a, true);
    }
    QVERIFY(floating ? f.a->isFloat() : f.a->isAutoHide());
    f.a->widget()->setFocus();
    QCoreApplication::processEvents();
    int calls = 0;
    connect(f.manager, &DockPanelManager::aboutToShow, this, [&](DockPanelBase *panel, bool &) {
        if (calls++ == 0)
            f.remove(victim, panel);
    });
    if (floating) {
        f.a->topDockWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.a->topDockWindow()));
        QWidget *title = f.a->titleBar();
        QTRY_VERIFY(title->isVisible());
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(4, title->height() / 2));
    } else {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(f.a->parentPanel());
        QVERIFY(group != nullptr);
        Q_EMIT qobject_cast<DockTitleBar *>(f.a->titleBar())->autoHideClicked();
    }
    QCOMPARE(calls, 1);
    if (victim == QLatin1String("panel")) {
        QVERIFY(f.a.isNull());
        DOCK_CHECK(*f.manager);
    } else {
        QVERIFY(f.manager.isNull());
    }
}

void tst_DockRobust::splitDocumentsWithDeactivationHandler_data()
{
    addVictimRows({ QStringLiteral("deactivated") });
}

// The active document is dropped beside the others in a group of its own;
// the handler told that it is no longer active deletes it, the manager or
// the host.
void tst_DockRobust::splitDocumentsWithDeactivationHandler()
{
    QFETCH(QString, victim);
    HeapFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.host));
    DockDocumentPanel *one = f.manager->addDocumentPanel(QStringLiteral("One"));
    one->setWidget(new QTextEdit);
    QPointer<DockDocumentPanel> two = f.manager->addDocumentPanel(QStringLiteral("Two"));
    two->setWidget(new QTextEdit);
    QPointer<DockLayoutPanel> group = qobject_cast<DockLayoutPanel *>(one->parentPanel());
    QVERIFY(!group.isNull());
    static_cast<DockTabbedLayoutPanel *>(group.data())->setCurrentPanel(two, false, true);
    QTRY_VERIFY(two->widget()->isVisible());
    two->widget()->setFocus();
    QTRY_COMPARE(f.manager->activeDockPanel(), two.data());
    QCoreApplication::processEvents();
    int calls = 0;
    connect(f.manager, &DockPanelManager::dockPanelDeactivated, this, [&](DockWidgetPanel *panel) {
        if (calls++ == 0)
            f.remove(victim, panel);
    });
    f.manager->orv_d().splitDocuments(two, Orvane::RightDockPanelArea, group);
    QTRY_COMPARE(calls, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (victim == QLatin1String("panel")) {
        QVERIFY(two.isNull());
        DOCK_CHECK(*f.manager);
    } else {
        QVERIFY(f.manager.isNull());
    }
}

QTEST_MAIN(tst_DockRobust)
#include "tst_dockrobust.moc"
