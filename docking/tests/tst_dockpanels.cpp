// Widget panels, their title bars and tab groups.
#include "docktesthelpers.h"

#include "commonstyle.h"
#include "docktitlebar.h"
#include "docktitlebarstyleoption.h"

#include <QtCore/QPointer>
#include <functional>
#include <QtWidgets/QToolButton>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>
#include <QtWidgets/QTextEdit>

// Stands in for a toolbar that hosts a title bar.
class DockToolBar : public QWidget
{
    Q_OBJECT
};

// Exercises dock panels, their title bars and their tab groups through the manager. init() makes a
// host and a manager for each run of a test; a test adds panels, then acts on them by calls,
// triggered actions or mouse events. Results are read from public queries, from the private state
// behind orv_d(), and as a text picture of the tree from DockTest::dump(). DOCK_CHECK follows many
// of the changes to the tree. Tests that need real visibility or geometry show the host first, and
// use QTRY_ macros where the result may come later from the event loop.
class tst_DockPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds init() and cleanup() by name and runs them around each test function and each
    // of its data rows, so no row sees panels left by another.
    void init();
    void cleanup();

    void features();
    void noCaptionRemovesTitleBar();
    void allowedAreas();
    // QtTest pairs a slot ending in _data with the test of the same name, so the two must be
    // renamed together.
    void menuActions_data();
    void menuActions();
    void visibleAction();
    void pressWithoutDrag();
    void placeholderPainting();
    void setWidget();
    void titleBarDeletedByApplication_data();
    void titleBarDeletedByApplication();

    void menuReplacement();
    void frameStyleFollowsContent();
    void stateQueriesOnNull();
    void titleBarWidgetAction();
    void titleBarButtons();
    void titleBarUntypedAndUnknownTypes();
    void titleBarRemovesActions();
    void titleBarDrawsThroughStyle();
    void titleBarInToolBarNeverActive();
    void titleBarButtonsClosePinAndMenu();
    void titleButtonsLeaveThePixmapCacheAlone();
    void closeButtonWhoseHandlerDeletesThePanel_data();
    void closeButtonWhoseHandlerDeletesThePanel();
    void titleBarFollowsCaption();
    void positionMenuCommandDeletesThePanel_data();
    void positionMenuCommandDeletesThePanel();
    void visibleToggleDeletesThePanel();
    void featuresChangedDeletesThePanel();

    void tabBarShownFromTwoPanels();
    void tabBarMadeWithTheSecondPanel();
    void tabSizesFollowTheTabs();
    void titleButtonsMadeWhenShown();
    void tabSwitchAndReorder();
    void removingPanelsPicksCurrent();
    void lastPanelLeavingActiveGroup();
    void groupCopyTakesPanels();
    void tabDragOutOnlyForFloatable();

private:
    // The top-level window the panels live in. It starts hidden; tests that look at visibility,
    // focus or laid out geometry must show it themselves.
    QWidget *m_host = nullptr;
    // Made on m_host by init() and valid only until cleanup(). A test may change its settings,
    // such as the default features, without undoing them.
    DockPanelManager *m_manager = nullptr;
};

void tst_DockPanels::init()
{
    // The host has no parent, so cleanup() has to delete it. Its 600 by 400 size gives panels room
    // before any test shows it.
    m_host = new QWidget;
    m_host->resize(600, 400);
    m_manager = new DockPanelManager(m_host);
}

void tst_DockPanels::cleanup()
{
    // Only the host is deleted here. Both pointers are then cleared, so that a use between tests
    // meets null rather than the last test's objects.
    delete m_host;
    m_host = nullptr;
    m_manager = nullptr;
}

void tst_DockPanels::features()
{
    auto *panel = new DockWidgetPanel(QStringLiteral("A"), m_manager);
    // The panel is made on the manager but not docked; its features can be read without a place in
    // the tree.
    QCOMPARE(int(panel->features()), 0xB7);
    m_manager->setDefaultPaneFeatures(DockWidgetPanel::DockPanelHoverShow | DockWidgetPanel::DockPanelClosable);
    // features() joins the panel's own flags with the manager's defaults: 0xB7 | 0x400 = 0x4B7.
    // DockPanelClosable adds nothing to the sum because 0xB7 has it already. The panel itself was
    // not touched between the two reads, so the defaults are looked up at the time of the call.
    QCOMPARE(int(panel->features()), 0xB7 | 0x400);
    // A flag the manager grants stays in effect when the panel clears it.
    QSignalSpy spy(panel, &DockWidgetPanel::featuresChanged);
    // 0xB6 is 0xB7 without bit 0x1. The panel's own flags change, so the signal comes once,
    // although the closable flag still reads as set through the manager's defaults.
    panel->setFeatures(DockWidgetPanel::DockPanelFeatures(0xB6));
    QVERIFY(panel->features().testFlag(DockWidgetPanel::DockPanelClosable));
    QCOMPARE(spy.count(), 1);
    // 0x10B6 is 0xB6 with bit 0x1000 added. The mask drops that bit, which leaves 0xB6 again, and
    // setting an equal value sends no signal.
    panel->setFeatures(DockWidgetPanel::DockPanelFeatures(0x10B6));
    QCOMPARE(spy.count(), 1); // the same once masked
    QCOMPARE(panel->property("features").value<DockWidgetPanel::DockPanelFeatures>(), panel->features());
    // Without a manager the panel reports no features at all, not even its own initial ones. It
    // has no parent to delete it, so the test does.
    auto *loose = new DockWidgetPanel(nullptr);
    QCOMPARE(int(loose->features()), 0);
    delete loose;
}

void tst_DockPanels::noCaptionRemovesTitleBar()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("Caption"), Orvane::LeftDockPanelArea);
    const QIcon icon(QStringLiteral(":/res/orvanelogo32x32.png"));
    panel->setIcon(icon);
    // The QPointer turns null when the bar is deleted. The check after setFeatures() runs no event
    // loop in between, so the bar has to be deleted directly and not with deleteLater().
    QPointer<QWidget> old = panel->titleBar();
    QVERIFY(!old.isNull());
    panel->setFeatures(panel->features() | DockWidgetPanel::DockPanelNoCaption);
    QVERIFY(old.isNull());
    QCOMPARE(panel->titleBar(), nullptr);
    // Setting 0xB7 drops the no-caption flag, and the panel builds a new bar. The caption and icon
    // were given to the panel before the old bar went, so the new one has to fetch them from the
    // panel.
    panel->setFeatures(DockWidgetPanel::DockPanelFeatures(0xB7));
    auto *created = qobject_cast<DockTitleBar *>(panel->titleBar());
    QVERIFY(created != nullptr);
    QCOMPARE(created->title(), QStringLiteral("Caption"));
    // QIcon has no comparison operator. Copies that share their data have the same cacheKey(),
    // which shows that the bar holds the icon that was set.
    QCOMPARE(created->icon().cacheKey(), icon.cacheKey());
    // The host is never shown here, and buttons are otherwise made when the bar is shown. Asking
    // for one with button() makes it early.
    QVERIFY(created->button(0) != nullptr && created->button(1) != nullptr && created->button(2) != nullptr);
    // The new bar is wired to the group: its close button closes the panel.
    created->button(0)->click();
    QVERIFY(panel->isClosed());
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::allowedAreas()
{
    auto *panel = new DockWidgetPanel(QStringLiteral("A"), m_manager);
    QSignalSpy spy(panel, &DockWidgetPanel::allowedAreasChanged);
    // The full set 0xFF is what a new panel already allows, so setting it changes nothing and
    // sends no signal.
    panel->setAllowedAreas(Orvane::DockPanelAreas(0xFF));
    QCOMPARE(spy.count(), 0);
    // Bits 0x300 lie outside the valid 0xFF and are dropped, which leaves the two named areas,
    // together 0x11.
    panel->setAllowedAreas(Orvane::LeftDockPanelArea | Orvane::InsideDockPanelArea | Orvane::DockPanelArea(0x300));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(panel->allowedAreas()), 0x11);
    // With several areas in one question, each of them must be allowed. Left together with Inside
    // passes; Left together with Top fails because Top is missing, although Left alone would pass.
    QVERIFY(panel->isAreaAllowed(Orvane::LeftDockPanelArea | Orvane::InsideDockPanelArea));
    QVERIFY(!panel->isAreaAllowed(Orvane::LeftDockPanelArea | Orvane::TopDockPanelArea));
}

void tst_DockPanels::menuActions_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("docked") << false;
    QTest::newRow("closed") << true;
}

void tst_DockPanels::menuActions()
{
    QFETCH(bool, closed);
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    if (closed)
        m_manager->closeDockPanel(panel);
    // A closed panel still has its menu, so the same four entries are checked in both rows.
    QMenu *menu = panel->menuButton();
    // The order of the entries is fixed: Float, Dock, Auto Hide, Hide.
    // positionMenuCommandDeletesThePanel() picks its commands by the same positions.
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 4);
    // The entries are brought up to date on aboutToShow. The test sends the signal by hand, so the
    // states can be read without opening a popup.
    Q_EMIT menu->aboutToShow();
    const QAction *floatAction = actions.at(0);
    const QAction *dockAction = actions.at(1);
    const QAction *autoHideAction = actions.at(2);
    const QAction *hideAction = actions.at(3);
    QCOMPARE(floatAction->text(), QStringLiteral("&Float"));
    QCOMPARE(dockAction->text(), QStringLiteral("Doc&k"));
    QCOMPARE(autoHideAction->text(), QStringLiteral("&Auto Hide"));
    QCOMPARE(hideAction->text(), QStringLiteral("&Hide"));
    // Whether an entry is enabled depends on the panel's state: a docked panel can float, hide or
    // auto hide, a closed one can do none of these. Dock is disabled in both rows, as a docked
    // panel is already where it would go.
    QCOMPARE(floatAction->isEnabled(), !closed);
    QVERIFY(!dockAction->isEnabled());
    QCOMPARE(autoHideAction->isEnabled(), !closed);
    QCOMPARE(hideAction->isEnabled(), !closed);
    QVERIFY(floatAction->isVisible() && autoHideAction->isVisible() && hideAction->isVisible());
    // Whether an entry is visible depends on the features. With only DockPanelDockable left, Dock
    // alone remains, and again the change shows only after aboutToShow.
    panel->setFeatures(DockWidgetPanel::DockPanelDockable);
    Q_EMIT menu->aboutToShow();
    QVERIFY(!floatAction->isVisible() && !autoHideAction->isVisible() && !hideAction->isVisible());
    QVERIFY(dockAction->isVisible());
    // Qt ignores trigger() on an action that was explicitly disabled, so Hide is enabled by hand
    // first. The pointers were taken as const for the reads above, hence the casts.
    if (!closed) {
        // "&Hide" closes the panel through the manager.
        const_cast<QAction *>(hideAction)->setEnabled(true);
        const_cast<QAction *>(hideAction)->trigger();
        // The close is waited for, because a menu command need not have run by the time trigger()
        // returns.
        QTRY_VERIFY(panel->isClosed());
    }
}

void tst_DockPanels::visibleAction()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // The action follows the panel's real visibility, so the host has to be on screen before the
    // check mark can be expected.
    m_host->show();
    QTRY_VERIFY(panel->isVisible());
    QAction *action = panel->visibleAction();
    QVERIFY(action->isCheckable());
    // Told from the event loop, once Qt has shown the panel.
    QTRY_VERIFY(action->isChecked());
    // A View menu of these entries names the panels.
    QCOMPARE(action->text(), QStringLiteral("A"));
    // trigger() flips a checkable action, and the flip itself carries the command: unchecking
    // closes the panel, checking shows it again. The closing is complete on return, while the
    // check mark after the showing is waited for.
    action->trigger(); // unchecks: closes
    QVERIFY(panel->isClosed());
    QVERIFY(!action->isChecked());
    action->trigger(); // checks: shows again
    QVERIFY(!panel->isClosed());
    QTRY_VERIFY(action->isChecked());
}

void tst_DockPanels::pressWithoutDrag()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    QTRY_VERIFY(panel->isVisible());
    QWidget *title = panel->titleBar();
    QVERIFY(title != nullptr && title->isVisible());
    // The offscreen platform warns at each attempt to grab the mouse, which the press and release
    // cause here. ignoreMessage() takes one message per call and fails the test if that message
    // never comes, so the number of calls has to match the number of warnings.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    }
    const QPoint at(title->width() / 3, title->height() / 2);
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, at);
    // The press lands on the title bar but is recorded by the panel, in the panel's own
    // coordinates. That is why the expected point is mapped from the title bar to the panel.
    QCOMPARE(panel->orv_d().pressPoint, title->mapTo(panel, at));
    const QPoint near = title->mapTo(panel, at) + QPoint(1, 1);
    // The event is built by hand so that it reports the left button as held and goes straight to
    // the panel. For a move, the held button belongs in buttons(), and button() is NoButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(near), QPointF(panel->mapToGlobal(near)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    // One pixel each way is too short for a drag, so the press point stays as it was and a longer
    // move could still start one.
    QCOMPARE(panel->orv_d().pressPoint, title->mapTo(panel, at));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, near);
    // (-100, -100) stands for no press pending. It lies outside the panel, so it cannot be
    // mistaken for a real press. tabDragOutOnlyForFloatable() relies on the same value.
    QCOMPARE(panel->orv_d().pressPoint, QPoint(-100, -100));
}

void tst_DockPanels::placeholderPainting()
{
    DockWidgetPanel *bare = m_manager->addDockPanel(QStringLiteral("Bare"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *filled = m_manager->addDockPanel(QStringLiteral("Filled"), Orvane::RightDockPanelArea);
    auto *content = new QWidget;
    // The content must not paint a background of its own; the comparison is about what the panel
    // paints.
    content->setAutoFillBackground(false);
    filled->setWidget(content);
    m_host->resize(800, 400);
    m_host->show();
    QTRY_VERIFY(bare->isVisible() && filled->isVisible());
    // A fixed size gives the placeholder enough room, whatever share of the host the layout handed
    // out.
    bare->resize(400, 200);
    const auto hasInk = [](QWidget *w, const QRect &area) {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Rendering with empty flags leaves out the window background and the child widgets. On
        // the transparent image, a pixel with any alpha therefore comes from the panel's own
        // painting.
        w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0)
                    return true;
            }
        }
        return false;
    };
    // The middle band, below the title bar, where the logo and message sit.
    const int top = bare->titleBar()->height() + 20;
    // The rectangle keeps 20 pixels clear of the sides, the title bar and the lower edge, so a
    // frame or the bar does not count as ink. With a bar 24 high on the 400 by 200 panel, top is
    // 44 and the area is 360 wide and 136 high.
    QVERIFY(hasInk(bare, QRect(20, top, bare->width() - 40, bare->height() - top - 20)));
    QVERIFY(!hasInk(filled, QRect(20, top, filled->width() - 40, filled->height() - top - 20)));
}

void tst_DockPanels::setWidget()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // A panel without content is not valid, even when it is docked and has a caption.
    QVERIFY(!panel->isValid());
    auto *first = new QTextEdit;
    panel->setWidget(first);
    QCOMPARE(panel->widget(), first);
    QCOMPARE(first->parentWidget(), panel);
    // The content becomes the panel's focus proxy, so giving focus to the panel gives it to the
    // content.
    QCOMPARE(panel->focusProxy(), first);
    auto *second = new QTextEdit;
    panel->setWidget(second);
    // The replaced widget is hidden, not deleted: the test still reads it here. Code that swaps
    // contents has to decide itself what becomes of the old one.
    QVERIFY(first->isHidden());
    QCOMPARE(panel->widget(), second);
    // Null does not clear the content; the call leaves the current widget in place.
    panel->setWidget(nullptr);
    QCOMPARE(panel->widget(), second);
    m_host->show();
    QTRY_VERIFY(second->isVisible());
    // The content sits below the title bar.
    QCOMPARE(second->geometry().top(), panel->titleBar()->parentWidget()->geometry().bottom() + 1);
}

void tst_DockPanels::titleBarDeletedByApplication_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("the panel's title bar") << false;
    QTest::newRow("a title widget of the application") << true;
}

// A title widget deleted by the application leaves the panel without one,
// rather than with a dangling pointer that the panel would use or delete again.
void tst_DockPanels::titleBarDeletedByApplication()
{
    QFETCH(bool, own);
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // The second panel shares the group, so that the group later has to switch to and from a panel
    // that lost its title widget.
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    a->setWidget(new QTextEdit);
    if (own)
        a->setTitleBar(new QLabel(QStringLiteral("Mine")));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    QVERIFY(a->titleBar() != nullptr);
    // The widget is deleted behind the panel's back, with no call to setTitleBar(). The panel has
    // to notice by itself and report null from then on.
    delete a->titleBar();
    QCOMPARE(a->titleBar(), nullptr);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    group->setCurrentPanel(a, false, true);
    // Activating the layout applies it at once instead of at the next layout event. The content
    // then starts at 0, so no strip is kept for the missing title.
    a->layout()->activate();
    QCOMPARE(a->widget()->geometry().top(), 0);
    // These steps each reach code that deals with the title widget: switching tabs, setting the
    // no-caption flag, which would normally delete the bar, and closing the panel. Deleting the
    // panel at the end shows that the title is not deleted a second time.
    group->setCurrentPanel(b, false, true);
    a->setFeatures(a->features() | DockWidgetPanel::DockPanelNoCaption);
    m_manager->closeDockPanel(a);
    QVERIFY(a->isClosed());
    DOCK_CHECK(*m_manager);
    delete a;
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::menuReplacement()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // The old menu is watched because the panel deletes it after a replacement. The deletion is
    // waited for below, as it may come only from the event loop.
    QPointer<QMenu> old = panel->menuButton();
    auto *replacement = new QMenu;
    // Null is ignored rather than leaving the panel without a menu.
    panel->setMenuButton(nullptr);
    QCOMPARE(panel->menuButton(), old.data());
    panel->setMenuButton(replacement);
    QCOMPARE(panel->menuButton(), replacement);
    QCOMPARE(replacement->parent(), panel);
    // The title bar's menu button must be switched to the replacement too; otherwise it would
    // point at a menu about to be deleted.
    QCOMPARE(static_cast<DockTitleBar *>(panel->titleBar())->button(2)->defaultAction()->menu(), replacement);
    QTRY_VERIFY(old.isNull());
}

void tst_DockPanels::frameStyleFollowsContent()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // The panel's frame depends on whether its content is a QFrame: 22 with no content or a plain
    // widget, 16 with a frame. A QFrame set to NoFrame also gives 16, so its class decides and not
    // its shape. The last step shows that the value goes back.
    QCOMPARE(panel->orv_d().frameStyle, 22);
    auto *framed = new QTextEdit; // a QFrame with a shape
    panel->setWidget(framed);
    QCOMPARE(panel->orv_d().frameStyle, 16);
    auto *bare = new QFrame;
    bare->setFrameShape(QFrame::NoFrame);
    panel->setWidget(bare);
    QCOMPARE(panel->orv_d().frameStyle, 16);
    panel->setWidget(new QWidget);
    QCOMPARE(panel->orv_d().frameStyle, 22);
}

void tst_DockPanels::stateQueriesOnNull()
{
    // For null the answers are fixed: closed, and neither auto hidden nor floating. Callers can
    // therefore pass the result of a failed lookup.
    QVERIFY(m_manager->isDockPanelClosed(nullptr));
    QVERIFY(!m_manager->isDockPanelAutoHide(nullptr));
    QVERIFY(!m_manager->isDockPanelFloat(nullptr));
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QVERIFY(!m_manager->isDockPanelClosed(panel));
    QVERIFY(!panel->isFloat() && !panel->isAutoHide());
    QVERIFY(panel->isActive()); // the current tab of its group
    // Operations on null change nothing.
    const QString before = DockTest::dump(*m_manager);
    m_manager->showDockPanel(nullptr);
    m_manager->closeDockPanel(nullptr);
    m_manager->setDockPanelFloat(nullptr, true);
    m_manager->setDockPanelAutoHide(nullptr, true);
    m_manager->removeDockPanel(nullptr);
    QVERIFY(!m_manager->restoreDockPanel(nullptr));
    QCOMPARE(m_manager->addDockWindow(nullptr, QRect()), nullptr);
    QCOMPARE(DockTest::dump(*m_manager), before);
}

void tst_DockPanels::titleBarWidgetAction()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    // The action is made without a parent on purpose: adding it to the bar gives it the bar as
    // parent, and with that an owner.
    auto *action = new QWidgetAction(nullptr);
    auto *label = new QLabel(QStringLiteral("extra"));
    action->setDefaultWidget(label);
    bar->addAction(action);
    QCOMPARE(action->parent(), bar);
    QCOMPARE(label->parentWidget(), bar);
    QVERIFY(label->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    // Removing the action must also hand back its widget. Left as a child of the bar, it would be
    // deleted with the bar while the action still refers to it.
    bar->removeAction(action);
    // The widget goes back to its action, which still owns it.
    QVERIFY(label->parentWidget() != bar);
}

void tst_DockPanels::titleBarButtons()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    auto *close = new QAction(QStringLiteral("Close"), bar);
    // The number in Type_Button selects the kind of button and is also what button() looks it up
    // by: 0 for close, 1 for pin, 2 for menu. It is set before addAction(), when the bar has not
    // yet read the action.
    close->setProperty("Type_Button", 0);
    auto *pin = new QAction(QStringLiteral("Pin"), bar);
    pin->setProperty("Type_Button", 1);
    auto *menu = new QAction(QStringLiteral("Menu"), bar);
    menu->setProperty("Type_Button", 2);
    menu->setMenu(new QMenu(bar));
    bar->addAction(close);
    bar->addAction(pin);
    bar->addAction(menu);
    QVERIFY(qobject_cast<DockWidgetTitleButton *>(bar->button(0)) != nullptr);
    QVERIFY(qobject_cast<DockWidgetTitleButton *>(bar->button(1)) != nullptr);
    QCOMPARE(bar->button(2)->popupMode(), QToolButton::InstantPopup);
    // All buttons start hidden; features switch them on.
    QVERIFY(bar->button(0)->isHidden() && bar->button(1)->isHidden() && bar->button(2)->isHidden());
    bar->setFeatures(DockWidgetPanel::DockPanelClosable | DockWidgetPanel::DockPanelMenuButton);
    QVERIFY(!bar->button(0)->isHidden());
    QVERIFY(bar->button(1)->isHidden());
    QVERIFY(!bar->button(2)->isHidden());
    // The pin is switched by its own call, not by setFeatures(): the features just set left it
    // hidden.
    bar->setAutoHideButtonVisible(true);
    QVERIFY(!bar->button(1)->isHidden());
    bar->setAutoHideButtonState(true);
    // The pin's state is kept on its button, which can be cast without a check because its class
    // was verified above.
    QVERIFY(static_cast<DockWidgetTitleButton *>(bar->button(1))->autoHideState());

    QSignalSpy closed(bar, &DockTitleBar::closeClicked);
    QSignalSpy pinned(bar, &DockTitleBar::autoHideClicked);
    bar->button(0)->click();
    bar->button(1)->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(pinned.count(), 1);

    // The row is checked on a visible bar of known size, since hidden buttons take no place in it.
    parent.resize(300, 40);
    bar->resize(300, bar->sizeHint().height());
    parent.show();
    QTRY_VERIFY(bar->isVisible());
    // The visible buttons stand in a row, from the style's button area on.
    DockTitleBarStyleOption option;
    bar->initStyleOption(&option);
    const QRect area =
        bar->style()->subElementRect(QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons), &option, bar);
    QCOMPARE(bar->button(0)->geometry().left(), area.left());
    // QRect::right() is left + width - 1, so the next button starts at right() + 1, with no gap. A
    // button at 200 that is 16 wide ends at 215, and the next one starts at 216.
    QCOMPARE(bar->button(1)->geometry().left(), bar->button(0)->geometry().right() + 1);
    QCOMPARE(bar->button(2)->geometry().left(), bar->button(1)->geometry().right() + 1);
    QVERIFY(bar->minimumSizeHint().width() >= bar->button(0)->sizeHint().width() * 3);
}

void tst_DockPanels::titleBarUntypedAndUnknownTypes()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    auto *plain = new QAction(QStringLiteral("Plain"), bar);
    auto *odd = new QAction(QStringLiteral("Odd"), bar);
    odd->setProperty("Type_Button", 3);
    bar->addAction(plain);
    bar->addAction(odd);
    // An action without a type is found under 0 as well, but gets a plain QToolButton and no close
    // behaviour. A numbered type, even an unknown one such as 3, gets a DockWidgetTitleButton.
    QToolButton *first = bar->button(0);
    QVERIFY(first != nullptr);
    QCOMPARE(first->defaultAction(), plain);
    QVERIFY(qobject_cast<DockWidgetTitleButton *>(first) == nullptr);
    auto *oddButton = qobject_cast<DockWidgetTitleButton *>(bar->button(3));
    QVERIFY(oddButton != nullptr);
    QSignalSpy closed(bar, &DockTitleBar::closeClicked);
    QSignalSpy pinned(bar, &DockTitleBar::autoHideClicked);
    QSignalSpy menu(bar, &DockTitleBar::menuClicked);
    // An unknown type sends none of the bar's three signals. The action itself still belongs to
    // whoever added it.
    oddButton->click();
    QCOMPARE(closed.count() + pinned.count() + menu.count(), 0);
}

void tst_DockPanels::titleBarRemovesActions()
{
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    auto *close = new QAction(QStringLiteral("Close"), bar);
    close->setProperty("Type_Button", 0);
    auto *never = new QAction(QStringLiteral("Never"), bar);
    bar->addAction(close);
    QPointer<QToolButton> button = bar->button(0);
    // Removing an action that was never added must leave the other buttons alone. Removing the
    // right one deletes its button at once, without the event loop.
    bar->removeAction(never);
    QVERIFY(!button.isNull());
    bar->removeAction(close);
    QVERIFY(button.isNull());
    QCOMPARE(bar->button(0), nullptr);
}

void tst_DockPanels::titleBarDrawsThroughStyle()
{
    CommonStyle *style = CommonStyle::ensureStyle();
    QVERIFY(style != nullptr);
    QWidget parent;
    // The bar is never shown and has no actions. Drawing goes into images of its size, first by
    // the style directly, then by the bar itself, and the two must match pixel for pixel.
    auto *bar = new DockTitleBar(&parent);
    bar->setTitle(QStringLiteral("Properties"));
    bar->setFeatures(DockWidgetPanel::DockPanelDockable);
    bar->resize(240, bar->sizeHint().height() + 4);
    QImage drawn(bar->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        // The painter lives in its own block, so that it has finished with the image before the
        // comparison reads it.
        QPainter painter(&drawn);
        DockTitleBarStyleOption option;
        bar->initStyleOption(&option);
        QCOMPARE(option.title, QStringLiteral("Properties"));
        QVERIFY(option.movable);
        QVERIFY(!option.freeSpan.isNull());
        // The free span begins after the title text and the width of two X characters. With an X 8
        // wide and a title 60 wide, it begins at 2 * 8 + 60 = 76.
        QCOMPARE(option.freeSpan.left(),
                 2 * bar->fontMetrics().horizontalAdvance(QLatin1Char('X'))
                     + bar->fontMetrics().horizontalAdvance(QStringLiteral("Properties")));
        // The question goes through proxy(), so that a style wrapped around this one can answer.
        // An invalid rectangle is accepted only when there are no buttons to place.
        QVERIFY(style->proxy()->subElementRect(QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons), &option, bar)
                    .isValid()
                || option.buttonsSize.isEmpty());
        style->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, bar);
    }
    QImage rendered(bar->size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    // Empty render flags keep the widget's background and children out of the picture; otherwise
    // it could differ from what the style alone drew.
    bar->render(&rendered, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(rendered, drawn);
    // The active caption differs from the inactive one.
    bar->setTitleActive(true);
    QImage active(bar->size(), QImage::Format_ARGB32_Premultiplied);
    active.fill(Qt::transparent);
    bar->render(&active, QPoint(), QRegion(), QWidget::RenderFlags());
    QVERIFY(active != rendered);
}

void tst_DockPanels::titleBarInToolBarNeverActive()
{
    DockToolBar toolBar;
    // The two bars get the same calls and differ only in the type of their parent. Inside a
    // DockToolBar the active flag is asked for but does not reach the style option.
    auto *bar = new DockTitleBar(&toolBar);
    bar->setTitleActive(true);
    DockTitleBarStyleOption option;
    bar->initStyleOption(&option);
    QVERIFY(!(option.state & QStyle::State_Active));
    QWidget plain;
    auto *other = new DockTitleBar(&plain);
    other->setTitleActive(true);
    other->initStyleOption(&option);
    QVERIFY(option.state & QStyle::State_Active);
}

void tst_DockPanels::titleBarButtonsClosePinAndMenu()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    QTRY_VERIFY(panel->isVisible());
    auto *bar = qobject_cast<DockTitleBar *>(panel->titleBar());
    QVERIFY(bar != nullptr);
    // The group shows the pin of a hideable docked panel.
    QVERIFY(!bar->button(0)->isHidden());
    QVERIFY(!bar->button(1)->isHidden());
    QVERIFY(!bar->button(2)->isHidden());
    // The shown title's menu button carries the menu before anyone asks the
    // panel for it (handed over from the event loop, after Qt's show).
    QTRY_VERIFY(bar->button(2)->defaultAction()->menu() != nullptr);
    QCOMPARE(bar->button(2)->defaultAction()->menu(), panel->menuButton());
    int autoHideAsked = 0;
    connect(m_manager, &DockPanelManager::aboutToAutoHide, this,
            [&autoHideAsked, panel](DockPanelBase *p, bool &handled) {
                // The handler counts the request and leaves handled false, so it does not claim
                // the command for itself. One click must ask exactly once.
                QCOMPARE(p, panel);
                handled = false;
                ++autoHideAsked;
            });
    bar->button(1)->click();
    QCOMPARE(autoHideAsked, 1);
    QVERIFY(!panel->isClosed());
    bar->button(0)->click();
    QVERIFY(panel->isClosed());
    DOCK_CHECK(*m_manager);
}

// Every theme switch renews the application palette and repaints the title
// buttons. Their images must not pile up in the application's pixmap cache,
// pushing out what the application keeps there and growing with the session.
void tst_DockPanels::titleButtonsLeaveThePixmapCacheAlone()
{
    DockWidgetPanel *panel = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    QTRY_VERIFY(panel->isVisible());
    auto *bar = qobject_cast<DockTitleBar *>(panel->titleBar());
    QVERIFY(bar != nullptr);
    QVERIFY(!bar->button(0)->isHidden() && !bar->button(1)->isHidden() && !bar->button(2)->isHidden());

    // The cache limit and the palette belong to the whole application, so both are saved here and
    // put back before the verdict.
    const int limit = QPixmapCache::cacheLimit();
    const QPalette palette = QApplication::palette();
    QPixmapCache::clear();
    // The limit is in kilobytes. It is set low, so that even small images, if they were cached,
    // would soon force the oldest entry out.
    QPixmapCache::setCacheLimit(64);
    QPixmap kept(64, 64); // a quarter of the limit, the oldest entry
    kept.fill(Qt::darkCyan);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    for (int i = 0; i < 200; ++i) {
        QPalette next = palette;
        // The hue moves on with each round and the brightness alternates between 200 and 201, so
        // all 200 palettes differ. An image stored per colour would make a new entry each time.
        next.setColor(QPalette::Window, QColor::fromHsv(i, 40, 200 + i % 2));
        QApplication::setPalette(next);
        for (int b = 0; b < 3; ++b)
            bar->button(b)->grab();
    }
    QPixmap found;
    // The result is kept in a variable while the settings are restored. QVERIFY returns from the
    // test on failure, and a check made here would leave the changed palette and limit to the
    // tests that follow.
    const bool stillKept = QPixmapCache::find(key, &found);
    QApplication::setPalette(palette);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY(stillKept);
    QCOMPARE(found.cacheKey(), kept.cacheKey());
}

void tst_DockPanels::closeButtonWhoseHandlerDeletesThePanel_data()
{
    QTest::addColumn<bool>("alone");
    QTest::newRow("with a neighbour in its group") << false;
    QTest::newRow("alone in its group") << true;
}

// The close button's click may end with its own panel, title bar and button
// deleted by the application, and with them the group whose slot asked.
void tst_DockPanels::closeButtonWhoseHandlerDeletesThePanel()
{
    QFETCH(bool, alone);
    QPointer<DockWidgetPanel> a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), alone ? Orvane::RightDockPanelArea
                                                                            : Orvane::InsideDockPanelArea, a);
    // The group is watched as well, because it may go with its last panel while its own slot is
    // still running.
    QPointer<DockTabbedLayoutPanel> group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    group->setCurrentPanel(a, false, true);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *bar = qobject_cast<DockTitleBar *>(a->titleBar());
    QVERIFY(bar != nullptr);
    QPointer<QToolButton> close = bar->button(0);
    QVERIFY(!close.isNull() && close->isVisible());
    // The panel is deleted inside aboutToClose, in the middle of the button's click. Code that
    // sent the signal may not touch the panel, its title bar or, when the panel was alone, the
    // group afterwards.
    connect(m_manager, &DockPanelManager::aboutToClose, this, [](DockPanelBase *p, bool &) { delete p; });
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(a.isNull());
    QVERIFY(close.isNull());
    // The group survives exactly when a neighbour is left in it. Alone, it goes with its panel.
    QCOMPARE(group.isNull(), alone);
    QCOMPARE(m_manager->widgetPanelList(), QList<DockWidgetPanel *>() << b);
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::positionMenuCommandDeletesThePanel_data()
{
    // The number is the position of the entry in the menu. Position 1, Dock, is left out because
    // it is disabled for a docked panel.
    QTest::addColumn<int>("command");
    QTest::newRow("Float") << 0;
    QTest::newRow("Auto Hide") << 2;
    QTest::newRow("Hide") << 3;
}

// A command chosen from the panel's Window Position menu (opened by its
// title bar button) runs once the menu has closed: its handler may delete
// the panel, and with it the menu and the button.
void tst_DockPanels::positionMenuCommandDeletesThePanel()
{
    QFETCH(int, command);
    QPointer<DockWidgetPanel> a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    a->setFeatures(a->features() | DockWidgetPanel::DockPanelMenuButton);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    // The panel goes, whichever part of the tree the handler is asked about.
    const auto remove = [a](DockPanelBase *, bool &) { delete a.data(); };
    connect(m_manager, &DockPanelManager::aboutToFloat, this, remove);
    connect(m_manager, &DockPanelManager::aboutToAutoHide, this, remove);
    connect(m_manager, &DockPanelManager::aboutToClose, this, remove);
    auto *title = qobject_cast<DockTitleBar *>(a->titleBar());
    QVERIFY(title != nullptr);
    QPointer<QToolButton> button = title->button(2);
    QTRY_VERIFY(!button.isNull() && button->isVisible());
    QPointer<QMenu> menu = a->menuButton();
    bool chosen = false;
    // The button runs the menu in a loop of its own: the choice comes from it.
    std::function<void()> choose = [&] {
        // The function looks for the open popup and, until it is visible, posts itself again 10 ms
        // later. It is a std::function with a name because a lambda cannot otherwise refer to
        // itself. It captures locals by reference, which holds as long as the test function runs.
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (open == nullptr || !open->isVisible()) {
            QTimer::singleShot(10, this, choose);
            return;
        }
        QAction *action = open->actions().at(command);
        // Recorded before the click, since the click may delete the menu. On a disabled entry the
        // click would do nothing, and the test would then fail here rather than by a panel that
        // stays.
        chosen = action->isEnabled();
        QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(action).center());
    };
    // The timer has to be started before the press: the press opens the menu and does not return
    // until the menu has closed.
    QTimer::singleShot(0, this, choose);
    QTest::mousePress(button, Qt::LeftButton);
    QTRY_VERIFY(chosen);
    QTRY_VERIFY(a.isNull());
    QVERIFY(menu.isNull());
    QVERIFY(button.isNull());
    QCOMPARE(m_manager->widgetPanelList(), QList<DockWidgetPanel *>() << b);
    DOCK_CHECK(*m_manager);
}

// The View entry's toggled signal comes outside Qt's own hiding of the
// panel, so that its receiver may delete the panel.
void tst_DockPanels::visibleToggleDeletesThePanel()
{
    QPointer<DockWidgetPanel> a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    m_host->show();
    // Waiting for the check mark before connecting keeps the first toggled(true) out of the count,
    // so only the closing is counted.
    QTRY_VERIFY(a->visibleAction()->isChecked());
    int toggles = 0;
    connect(a->visibleAction(), &QAction::toggled, this, [&toggles, a](bool checked) {
        ++toggles;
        // Only the unchecking deletes. The copy of the QPointer in the lambda goes null with the
        // panel, so a further toggle would delete nothing.
        if (!checked)
            delete a.data();
    });
    m_manager->closeDockPanel(a);
    QTRY_VERIFY(a.isNull());
    QCOMPARE(toggles, 1);
    QCOMPARE(m_manager->widgetPanelList(), QList<DockWidgetPanel *>() << b);
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::featuresChangedDeletesThePanel()
{
    QPointer<DockWidgetPanel> a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    // The receiver deletes the panel while setFeatures() is still running. After sending
    // featuresChanged, setFeatures() may therefore not use the object any more.
    connect(a.data(), &DockWidgetPanel::featuresChanged, this, [a] { delete a.data(); });
    a->setFeatures(DockWidgetPanel::DockPanelClosable);
    QVERIFY(a.isNull());
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::titleBarFollowsCaption()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    // One call has to reach four places: the title bar, the View entry, the tab's text and its
    // tool tip. The neighbour's entry and tab are read too, to see that the change stays with its
    // own panel.
    a->setCaption(QStringLiteral("Renamed"));
    QCOMPARE(static_cast<DockTitleBar *>(a->titleBar())->title(), QStringLiteral("Renamed"));
    QCOMPARE(a->visibleAction()->text(), QStringLiteral("Renamed"));
    QCOMPARE(b->visibleAction()->text(), QStringLiteral("B"));
    QTabBar *tabs = static_cast<DockTabbedLayoutPanel *>(a->parentPanel())->tabBar();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Renamed"));
    QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Renamed"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("B"));
}

void tst_DockPanels::tabBarShownFromTwoPanels()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(!group->isTabBarShown());
    QVERIFY(group->tabBar()->isHidden());
    // With a single panel no tab bar is shown and no space is kept for one: the panel covers the
    // whole group.
    QCOMPARE(a->geometry(), group->rect());
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    QVERIFY(group->isTabBarShown());
    QTRY_VERIFY(group->tabBar()->isVisible());
    // The bar lies below the current panel, across the group.
    const QRect bar = group->tabBar()->geometry();
    // QRect::bottom() is top + height - 1. In a group 400 high with a bar 24 high, the bar runs
    // from 376 to 399 and the panel above it ends at 375.
    QCOMPARE(bar.bottom(), group->height() - 1);
    QCOMPARE(a->geometry().bottom() + 1, bar.top());
    // A panel added to a group does not push the current one aside; it stays hidden until it is
    // chosen.
    QVERIFY(b->isHidden());
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::tabBarMadeWithTheSecondPanel()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    // Found without asking the group, which would make one.
    const auto ownBar = [group] { return group->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly); };
    QCOMPARE(ownBar(), nullptr);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    QTabBar *tabs = ownBar();
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), 2);
    QTRY_VERIFY(tabs->isVisible());
    QCOMPARE(group->tabBar(), tabs);
    // The bar made late still switches the group.
    const int other = tabs->tabData(0).value<QObject *>() == group->currentPanel() ? 1 : 0;
    tabs->setCurrentIndex(other);
    QCOMPARE(group->currentPanel(), tabs->tabData(other).value<QObject *>());
    // Exactly one of the two may be visible after the switch.
    QVERIFY(b->isVisible() != a->isVisible());
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::tabSizesFollowTheTabs()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    m_manager->addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, a);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *tabs = qobject_cast<DockAreaTabBar *>(static_cast<DockTabbedLayoutPanel *>(a->parentPanel())->tabBar());
    QVERIFY(tabs != nullptr);
    // The sizes the bar keeps are those it measures afresh (a style change
    // forgets them), after each change a size depends on.
    const auto check = [tabs](const char *step) {
        // The sizes are read before the style change makes the bar forget them, then measured
        // again. The function returns an empty string when they agree, and otherwise names the
        // step, the tab and both sizes. Each call leaves freshly measured sizes behind, so the
        // next step depends on its own change alone to renew them.
        QList<QSize> kept;
        for (int i = 0; i < tabs->count(); ++i)
            kept.append(tabs->tabSizeHint(i));
        QEvent styleChange(QEvent::StyleChange);
        QApplication::sendEvent(tabs, &styleChange);
        for (int i = 0; i < tabs->count(); ++i) {
            const QSize measured = tabs->tabSizeHint(i);
            if (kept.at(i) != measured)
                return QStringLiteral("%1: tab %2 kept %3x%4, measures %5x%6")
                    .arg(QLatin1String(step))
                    .arg(i)
                    .arg(kept.at(i).width())
                    .arg(kept.at(i).height())
                    .arg(measured.width())
                    .arg(measured.height());
        }
        return QString();
    };
    QCOMPARE(check("shown"), QString());
    tabs->setTabText(1, QStringLiteral("A much longer caption"));
    QCOMPARE(check("text"), QString());
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    tabs->setTabIcon(0, QIcon(pixmap));
    QCOMPARE(check("icon"), QString());
    tabs->setIconSize(QSize(32, 32));
    QCOMPARE(check("icon size"), QString());
    QFont font = tabs->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    tabs->setFont(font);
    QCOMPARE(check("font"), QString());
    tabs->setCurrentIndex(2);
    QCOMPARE(check("current"), QString());
    tabs->setShape(QTabBar::RoundedWest);
    QCOMPARE(check("shape"), QString());
    // A button on a tab takes part in the tab's size. It gets a size of its own here, as nothing
    // has laid it out yet.
    auto *button = new QToolButton;
    button->resize(40, 30);
    tabs->setTabButton(2, QTabBar::LeftSide, button);
    QCOMPARE(check("button"), QString());
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::titleButtonsMadeWhenShown()
{
    m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    auto *bar = qobject_cast<DockTitleBar *>(b->titleBar());
    QVERIFY(bar != nullptr);
    // The buttons are counted as children of the bar and not through button(), which would make
    // the missing ones and spoil the count.
    const auto made = [bar] {
        return bar->findChildren<DockWidgetTitleButton *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    // A hidden bar sizes itself as if its buttons were there.
    QCOMPARE(made(), 0);
    // Both sizes are taken while no button exists. If they changed once the buttons were made, the
    // layout would jump when the host is shown.
    const QSize minimum = bar->minimumSizeHint();
    const QSize preferred = bar->sizeHint();
    QVERIFY(minimum.width() > 0);
    m_host->show();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(made(), 3);
    QCOMPARE(bar->minimumSizeHint(), minimum);
    QCOMPARE(bar->sizeHint(), preferred);
    // Laid out in the row once made.
    QVERIFY(bar->button(0)->isVisible());
    QVERIFY(bar->rect().contains(bar->button(0)->geometry()));
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::tabSwitchAndReorder()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *c = m_manager->addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, a);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QTabBar *tabs = group->tabBar();
    tabs->setCurrentIndex(2);
    QCOMPARE(group->currentPanel(), c);
    QTRY_VERIFY(c->isVisible());
    QVERIFY(a->isHidden());
    QVERIFY(c->isActive());
    // The group's own order has to follow the bar's: A, B, C becomes C, A, B. If it did not, a tab
    // index would lead to the wrong panel.
    tabs->moveTab(2, 0);
    QCOMPARE(group->panels(), (QList<DockPanelBase *>{ c, a, b }));
    DOCK_CHECK(*m_manager);
    // Closing through the current panel's title bar closes that panel only.
    static_cast<DockTitleBar *>(c->titleBar())->button(0)->click();
    QVERIFY(c->isClosed());
    QCOMPARE(group->panels(), (QList<DockPanelBase *>{ a, b }));
    // C stood first with A next to it, yet B becomes current, so the choice is not simply the
    // neighbouring tab.
    QCOMPARE(group->currentPanel(), b);
    // A position past the end must not fail. B is last already and the order stays as it is;
    // position 0 then really moves it to the front.
    group->movePanel(b, 10);
    QCOMPARE(group->panels(), (QList<DockPanelBase *>{ a, b }));
    group->movePanel(b, 0);
    QCOMPARE(group->panels(), (QList<DockPanelBase *>{ b, a }));
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::removingPanelsPicksCurrent()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    DockWidgetPanel *c = m_manager->addDockPanel(QStringLiteral("C"), Orvane::InsideDockPanelArea, a);
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    group->setCurrentPanel(b, false, true);
    // Closing a panel in the background leaves the current one in front. Closing the current one
    // passes the place on, and after the last there is none.
    m_manager->closeDockPanel(a);
    QCOMPARE(group->currentPanel(), b);
    m_manager->closeDockPanel(b);
    QCOMPARE(group->currentPanel(), c);
    m_manager->closeDockPanel(c);
    QCOMPARE(group->currentPanel(), nullptr);
    // A group whose panels are all closed still exists, unlike one whose only panel is deleted. It
    // takes up no space.
    QCOMPARE(group->geometry(), QRect(0, 0, 0, 0));
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::lastPanelLeavingActiveGroup()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    auto *edit = new QTextEdit;
    a->setWidget(edit);
    auto *central = new QTextEdit;
    m_manager->setCentralWidget(central);
    m_host->show();
    m_host->activateWindow();
    // Qt reports a focus widget only in the active window, so the focus steps have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(m_host));
    // Focus goes to the central widget first, so that moving it into the panel is a real change
    // for the manager to notice.
    central->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), central);
    edit->setFocus();
    QTRY_COMPARE(m_manager->activeDockPanel(), a);
    // Notices still waiting from the activation are delivered now, before the spy exists, so that
    // it sees only what the close causes.
    QCoreApplication::processEvents();
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group->isActive());
    QSignalSpy deactivated(m_manager, &DockPanelManager::dockPanelDeactivated);
    m_manager->closeDockPanel(a);
    QVERIFY(!group->isActive());
    QCOMPARE(m_manager->activeDockPanel(), nullptr);
    // Told once the focus change is over.
    QCOMPARE(deactivated.count(), 0);
    QTRY_COMPARE(deactivated.count(), 1);
    // The keyboard goes on to the next widget of the window's Tab chain
    // that types, not to the bare host.
    QTRY_COMPARE(QApplication::focusWidget(), central);
}

void tst_DockPanels::groupCopyTakesPanels()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    group->setCurrentPanel(b, false, true);
    // During the copy the panels are in a group that is not yet in the tree, while the old group
    // is empty. The update bracket keeps the manager from acting on that state before endUpdate().
    m_manager->beginUpdate();
    // In spite of its name, the call moves the panels: the copy holds A and B with B still
    // current, marked by the star, and the old group has no children left.
    DockLayoutPanel *copy = group->createCopyInstance();
    QCOMPARE(DockTest::dump(copy), QStringLiteral("T[A,B*]"));
    QCOMPARE(group->childCount(), 0);
    m_manager->orv_d().insertAt(copy, Orvane::RightDockPanelArea, nullptr);
    m_manager->endUpdate();
    // The emptied group has gone from the tree, and the copy stands at the right, where it was
    // inserted.
    QCOMPARE(DockTest::dump(*m_manager), QStringLiteral("H[C,T[A,B*]]"));
    DOCK_CHECK(*m_manager);
}

void tst_DockPanels::tabDragOutOnlyForFloatable()
{
    DockWidgetPanel *a = m_manager->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = m_manager->addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    m_host->show();
    QTRY_VERIFY(a->isVisible());
    auto *group = static_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QTabBar *tabs = group->tabBar();
    QTRY_VERIFY(tabs->isVisible());
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const auto dragOut = [&]() {
        // The drag starts on the current tab and jumps 200 pixels up, well out of the bar, in a
        // single move, so it cannot be taken for a reordering of tabs.
        const QPoint press = tabs->tabRect(tabs->currentIndex()).center();
        QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, press);
        const QPoint far = press + QPoint(0, -200);
        QMouseEvent move(QEvent::MouseMove, QPointF(far), QPointF(tabs->mapToGlobal(far)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &move);
    };
    DockWidgetPanel *current = group->currentPanel();
    // The manager's default features are not set in this test, so clearing the flag on the panel
    // is enough to take floating away.
    current->setFeatures(current->features() & ~DockWidgetPanel::DockPanelFeatures(DockWidgetPanel::DockPanelFloatable));
    if (offscreen) {
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    }
    dragOut();
    // The idle press point shows that the tab bar did not hand the drag to the panel.
    QCOMPARE(current->orv_d().pressPoint, QPoint(-100, -100));
    current->setFeatures(current->features() | DockWidgetPanel::DockPanelFloatable);
    if (offscreen) {
        // The warnings are counted as in pressWithoutDrag(). Three are expected here, because the
        // drag now goes on to the panel, and one more at the release.
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    }
    dragOut();
    QVERIFY(current->orv_d().pressPoint != QPoint(-100, -100));
    if (offscreen)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
    // The release goes to the panel and not to the tab bar, since the panel has taken over the
    // drag. It has to clear the press point again.
    QTest::mouseRelease(current, Qt::LeftButton);
    QCOMPARE(current->orv_d().pressPoint, QPoint(-100, -100));
    Q_UNUSED(b)
}

// The macro supplies main() with an application object and runs the slots. The moc output is
// included after it because classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(tst_DockPanels)
#include "tst_dockpanels.moc"
