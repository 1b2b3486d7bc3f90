// A floating window holding one tab group shows no title bar of its own:
// dragging the window frame's caption must dock it as that title bar would.

#include "dockdragtesthelpers.h"
#include "docktesthelpers.h"

#include "commonstyle.h"
#include "dockguides_p.h"
#include "dockmarkerstyleoption.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwindow.h"
#include "nativewindowhelpers_p.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionTitleBar>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

using namespace DockDragTest;

namespace {

DockGuideDiamond *visibleDiamond(DockWidgetDragDrop *dragDrop)
{
    for (auto it = dragDrop->guides.cbegin(); it != dragDrop->guides.cend(); ++it) {
        DockGuideDiamond *g = it.value();
        if (g != nullptr && g->isVisible() && (g->guideKind & (0x20 | 0x800)) != 0)
            return g;
    }
    return nullptr;
}

// What the frame of window has at local: a button, the caption's label, or
// nothing.
QStyle::SubControl frameHit(QWidget *window, const QPoint &local)
{
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    if (frame == nullptr)
        return QStyle::SC_None;
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    return window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, local, window);
}

// A letter the window system hands to window, which has the keyboard.
void typeLetter(QWidget *window, char letter)
{
    const QString text = QString(QLatin1Char(letter));
    const int code = Qt::Key_A + (letter - 'a');
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, code, Qt::NoModifier, text, false, 1);
}

QRect frameButton(QWidget *window, QStyle::SubControl control)
{
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    if (frame == nullptr)
        return QRect();
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    return window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window);
}

} // namespace

class tst_DockFrameDrag : public HostTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneGroupDocksByTheFrameCaption_data();
    void oneGroupDocksByTheFrameCaption();
    void droppedPanelKeepsTheKeyboard_data();
    void droppedPanelKeepsTheKeyboard();
    void captionFollowsTheGroupCount();
    void escapeLeavesTheTreeUnchanged_data();
    void escapeLeavesTheTreeUnchanged();
    void handlerDeletesMidDrag_data();
    void handlerDeletesMidDrag();
    void captionComesBackOnEveryWayBack_data();
    void captionComesBackOnEveryWayBack();
    void draggedOutTheGripStaysOnTheCaption_data();
    void draggedOutTheGripStaysOnTheCaption();
    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();

private:
    // A host with A above E at the left, the central panel, and B floating
    // alone in its window.
    void makeHost(bool tracking);
    DockWindow *floatingWindow() const { return qobject_cast<DockWindow *>(m_b->topDockWindow()); }
    // Presses on the floating window's frame caption, drags past the start
    // distance, runs steps inside the drag and returns once it ended.
    void dragFrameCaption(const std::function<void()> &steps);
    // Moves over A's group and onto the arrow of its diamond.
    QPoint toArrow(int subControl);
    // The global point inside the floating window's frame caption, clear of
    // its buttons and of the resize band along the top.
    QPoint framePoint(DockWindow *window) const;
};

void tst_DockFrameDrag::init()
{
    failOnUnexpectedWarnings();
}

void tst_DockFrameDrag::cleanup()
{
    closeHost();
}

void tst_DockFrameDrag::makeHost(bool tracking)
{
    showHost(tracking);
    if (QTest::currentTestFailed())
        return;
    m_manager->setDockPanelFloat(m_b, true);
    QTRY_VERIFY(floatingWindow() != nullptr && floatingWindow()->isVisible());
    DockWindow *window = floatingWindow();
    // Clear of the host, so that the press lands on the window alone.
    window->setGeometry(1100, 150, 300, 240);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(1100, 150));
}

QPoint tst_DockFrameDrag::framePoint(DockWindow *window) const
{
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    const int height = qMax(frame != nullptr ? frame->titleHeight() : 0,
                            window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window));
    return window->mapToGlobal(QPoint(60, qMax(12, height / 2)));
}

void tst_DockFrameDrag::dragFrameCaption(const std::function<void()> &steps)
{
    DockWindow *window = floatingWindow();
    QVERIFY(window != nullptr);
    QVERIFY(WindowTitleBar::find(window) != nullptr);
    const QPoint caption = framePoint(window);
    dragFrom(window, caption, { caption + QPoint(12, 12) }, steps);
}

QPoint tst_DockFrameDrag::toArrow(int subControl)
{
    if (!moveTo(globalRect(m_a->parentPanel()).center()))
        return QPoint(-1, -1);
    DockGuideDiamond *guide = nullptr;
    if (!QTest::qWaitFor([&] { return (guide = visibleDiamond(dragDrop())) != nullptr; }))
        return QPoint(-1, -1);
    const QPoint arrow = guidePoint(guide, subControl);
    if (arrow == QPoint(-1, -1) || !moveTo(arrow) || guide->hotSubControl != subControl)
        return QPoint(-1, -1);
    return arrow;
}

void tst_DockFrameDrag::oneGroupDocksByTheFrameCaption_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QString>("expected");
    const QList<bool> modes{ true, false };
    for (const bool tracking : modes) {
        const char *mode = tracking ? "tracking" : "native";
        QTest::addRow("%s, left arrow", mode) << tracking << 0x1 << "H[V[H[T[B*],T[A*]],T[E*]],C]";
        QTest::addRow("%s, centre", mode) << tracking << 0x100 << "H[V[T[A,B*],T[E*]],C]";
    }
}

void tst_DockFrameDrag::oneGroupDocksByTheFrameCaption()
{
    QFETCH(bool, tracking);
    QFETCH(int, subControl);
    QFETCH(QString, expected);
    makeHost(tracking);
    QVERIFY(WindowTitleBar::find(floatingWindow())->isCaptionDragDelegated());
    bool hit = false;
    dragFrameCaption([&] {
        QVERIFY(dragDrop()->isActive());
        const QPoint arrow = toArrow(subControl);
        QVERIFY(arrow != QPoint(-1, -1));
        hit = true;
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QVERIFY(hit);
    QTRY_COMPARE(DockTest::dump(*m_manager), expected);
    QVERIFY(!m_b->isFloat());
    DOCK_CHECK(*m_manager);
    QVERIFY(dragDrop()->phantom.isNull());
    QVERIFY(dragDrop()->guides.isEmpty());
}

void tst_DockFrameDrag::droppedPanelKeepsTheKeyboard_data()
{
    oneGroupDocksByTheFrameCaption_data();
}

// The user types in the floating panel, drags its window onto the host and
// types on: the panel docked is the active one, with the keyboard in it.
void tst_DockFrameDrag::droppedPanelKeepsTheKeyboard()
{
    QFETCH(bool, tracking);
    QFETCH(int, subControl);
    QFETCH(QString, expected);
    makeHost(tracking);
    auto *editor = qobject_cast<QTextEdit *>(m_b->widget());
    QVERIFY(editor != nullptr);
    floatingWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floatingWindow()));
    editor->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    QTRY_COMPARE(m_manager->activeDockPanel(), m_b.data());
    typeLetter(floatingWindow(), 'a');
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("a"));
    bool hit = false;
    dragFrameCaption([&] {
        const QPoint arrow = toArrow(subControl);
        QVERIFY(arrow != QPoint(-1, -1));
        hit = true;
        mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
    });
    QVERIFY(hit);
    QTRY_COMPARE(DockTest::dump(*m_manager), expected);
    QTRY_COMPARE(QApplication::activeWindow(), m_host.get());
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    QTRY_COMPARE(m_manager->activeDockPanel(), m_b.data());
    // Still so once what the drop set off has run.
    QCoreApplication::processEvents();
    QCOMPARE(m_manager->activeDockPanel(), m_b.data());
    QVERIFY(static_cast<DockTabbedLayoutPanel *>(m_b->parentPanel())->isActive());
    typeLetter(m_host.get(), 'b');
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("ab"));
    DOCK_CHECK(*m_manager);
}

// With two groups the window shows its own title bar, which docks it, and
// the frame keeps the style's thin edge; with one group again the frame's
// caption comes back and docks.
void tst_DockFrameDrag::captionFollowsTheGroupCount()
{
    makeHost(true);
    DockWindow *window = floatingWindow();
    WindowTitleBar *frame = WindowTitleBar::find(window);
    const int thin = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    QVERIFY(frame->isCaptionDragDelegated());
    QVERIFY(frame->titleHeight() > thin);
    DockWidgetPanel *f = addPanel(*m_manager, QStringLiteral("F"), Orvane::BottomDockPanelArea, m_b);
    QTRY_VERIFY(f->topDockWindow() == window);
    QTRY_VERIFY(!frame->isCaptionDragDelegated());
    QTRY_COMPARE(frame->titleHeight(), thin);
    f->closePanel();
    QTRY_VERIFY(frame->isCaptionDragDelegated());
    QTRY_VERIFY(frame->titleHeight() > thin);
    DOCK_CHECK(*m_manager);
}

void tst_DockFrameDrag::escapeLeavesTheTreeUnchanged_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::newRow("tracking") << true;
    QTest::newRow("native") << false;
}

void tst_DockFrameDrag::escapeLeavesTheTreeUnchanged()
{
    QFETCH(bool, tracking);
    makeHost(tracking);
    const QString before = DockTest::dump(*m_manager);
    DockWindow *window = floatingWindow();
    const QRect geometry = window->geometry();
    bool hadTarget = false;
    dragFrameCaption([&] {
        QVERIFY(toArrow(0x1) != QPoint(-1, -1));
        hadTarget = !dragDrop()->targetPanel.isNull();
        key(m_host.get(), Qt::Key_Escape);
    });
    QVERIFY(hadTarget);
    QCOMPARE(DockTest::dump(*m_manager), before);
    QVERIFY(m_b->isFloat());
    QCOMPARE(floatingWindow(), window);
    QTRY_COMPARE(window->geometry(), geometry);
    QVERIFY(dragDrop()->phantom.isNull());
    QVERIFY(dragDrop()->guides.isEmpty());
    DOCK_CHECK(*m_manager);
}

void tst_DockFrameDrag::handlerDeletesMidDrag_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<QString>("victim");
    const QList<bool> modes{ true, false };
    for (const bool tracking : modes) {
        const char *mode = tracking ? "tracking" : "native";
        QTest::addRow("%s, dragged panel", mode) << tracking << QStringLiteral("dragged");
        QTest::addRow("%s, target panel", mode) << tracking << QStringLiteral("target");
        QTest::addRow("%s, floating window", mode) << tracking << QStringLiteral("window");
    }
}

// An application's handler deletes a panel, or the window being dragged,
// while the pointer rests on a guide: the drag ends or goes on, and
// nothing touches what is gone.
void tst_DockFrameDrag::handlerDeletesMidDrag()
{
    QFETCH(bool, tracking);
    QFETCH(QString, victim);
    makeHost(tracking);
    QPointer<DockWindow> window = floatingWindow();
    dragFrameCaption([&] {
        const QPoint arrow = toArrow(0x1);
        QVERIFY(arrow != QPoint(-1, -1));
        bool deleted = false;
        QTimer deleter;
        deleter.setSingleShot(true);
        connect(&deleter, &QTimer::timeout, qApp, [&] {
            if (victim == QLatin1String("dragged"))
                delete m_b.data();
            else if (victim == QLatin1String("target"))
                delete m_a.data();
            else
                delete window.data();
            deleted = true;
        });
        deleter.start(0);
        QTRY_VERIFY(deleted);
        if (WindowMoveLoop::isRunning()) {
            mouse(m_host.get(), QEvent::MouseMove, arrow + QPoint(2, 2));
            QCoreApplication::processEvents();
            mouse(m_host.get(), QEvent::MouseButtonRelease, arrow + QPoint(2, 2));
        }
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!dragDrop()->isActive());
    QVERIFY(dragDrop()->phantom.isNull());
    DOCK_CHECK(*m_manager);
}

void tst_DockFrameDrag::captionComesBackOnEveryWayBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("double-click both captions") << QStringLiteral("double-click");
    QTest::newRow("setFloat") << QStringLiteral("setFloat");
    QTest::newRow("setDockPanelFloat") << QStringLiteral("setDockPanelFloat");
    QTest::newRow("tab group double-clicked back") << QStringLiteral("group");
    QTest::newRow("closed, View menu, docked") << QStringLiteral("view");
    QTest::newRow("dragged onto a guide") << QStringLiteral("guide");
    QTest::newRow("layout load") << QStringLiteral("load");
}

// A floating window standing for its one group hides its panels' captions;
// whichever way a panel leaves it, the panel shows its caption again and can
// be taken by it (here: floated once more by a double-click).
void tst_DockFrameDrag::captionComesBackOnEveryWayBack()
{
    QFETCH(QString, way);
    showHost(true);
    QVERIFY(!QTest::currentTestFailed());
    QPointer<DockWidgetPanel> f;
    if (way == QLatin1String("group"))
        f = addPanel(*m_manager, QStringLiteral("F"), Orvane::InsideDockPanelArea, m_b);
    QByteArray docked;
    if (way == QLatin1String("load")) {
        QBuffer buffer(&docked);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(m_manager->saveStateToDevice(&buffer));
    }
    QList<DockWidgetPanel *> panels{ m_b.data() };
    if (!f.isNull())
        panels.append(f.data());
    const auto doubleClickFrame = [this] {
        DockWindow *window = floatingWindow();
        const QPoint caption = framePoint(window);
        for (int i = 0; i < 2; ++i) {
            mouse(window, QEvent::MouseButtonPress, caption);
            if (!floatingWindow())
                break;
            mouse(window, QEvent::MouseButtonRelease, caption);
        }
    };
    // Out: by a double-click on the docked caption, or by the call.
    QTRY_VERIFY(m_b->titleBar() != nullptr && m_b->titleBar()->isVisible());
    if (way == QLatin1String("double-click") || way == QLatin1String("group"))
        QTest::mouseDClick(m_b->titleBar(), Qt::LeftButton, Qt::NoModifier, QPoint(20, m_b->titleBar()->height() / 2));
    else if (way == QLatin1String("setFloat"))
        m_b->setFloat(true);
    else
        m_manager->setDockPanelFloat(m_b, true);
    QTRY_VERIFY(floatingWindow() != nullptr && floatingWindow()->isVisible());
    DockWindow *window = floatingWindow();
    for (DockWidgetPanel *panel : std::as_const(panels))
        QCOMPARE(panel->topDockWindow(), window);
    window->setGeometry(1100, 150, 300, 240);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(1100, 150));
    // The frame stands for the group meanwhile.
    QVERIFY(m_b->titleBar()->isHidden() || !m_b->titleBar()->isVisibleTo(m_b));
    // And back.
    if (way == QLatin1String("double-click") || way == QLatin1String("group")) {
        doubleClickFrame();
    } else if (way == QLatin1String("setFloat")) {
        m_b->setFloat(false);
    } else if (way == QLatin1String("setDockPanelFloat")) {
        m_manager->setDockPanelFloat(m_b, false);
    } else if (way == QLatin1String("view")) {
        QVERIFY(window->close());
        QTRY_VERIFY(m_b->isClosed());
        m_b->visibleAction()->trigger();
        QTRY_VERIFY(floatingWindow() != nullptr && floatingWindow()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(floatingWindow()));
        doubleClickFrame();
    } else if (way == QLatin1String("guide")) {
        bool hit = false;
        dragFrameCaption([&] {
            const QPoint arrow = toArrow(0x1);
            QVERIFY(arrow != QPoint(-1, -1));
            hit = true;
            mouse(m_host.get(), QEvent::MouseButtonRelease, arrow);
        });
        QVERIFY(hit);
    } else {
        QBuffer buffer(&docked);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(m_manager->loadStateFromDevice(&buffer));
    }
    QTRY_VERIFY(!m_b->isFloat());
    QVERIFY(m_b->topDockWindow() == nullptr || !m_b->topDockWindow()->isFloatingWindow());
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        QVERIFY2(panel->titleBar() != nullptr && panel->titleBar()->isVisibleTo(panel), qPrintable(panel->caption()));
        QVERIFY(panel->parentPanel() != nullptr && static_cast<DockTabbedLayoutPanel *>(panel->parentPanel())->isCaptionShown());
    }
    DockWidgetPanel *current = static_cast<DockTabbedLayoutPanel *>(m_b->parentPanel())->currentPanel();
    QTRY_VERIFY(current->titleBar()->isVisible());
    DOCK_CHECK(*m_manager);
    // The caption works as a caption: a double-click floats the group again.
    QTest::mouseDClick(current->titleBar(), Qt::LeftButton, Qt::NoModifier, QPoint(20, current->titleBar()->height() / 2));
    QTRY_VERIFY(current->isFloat());
    DOCK_CHECK(*m_manager);
}

void tst_DockFrameDrag::draggedOutTheGripStaysOnTheCaption_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("atTheButtons");
    for (const bool tracking : { true, false }) {
        for (const bool rightToLeft : { false, true }) {
            const char *mode = tracking ? "tracking" : "native";
            const char *direction = rightToLeft ? "right to left" : "left to right";
            QTest::addRow("%s, %s, taken where the buttons come", mode, direction) << tracking << rightToLeft << true;
            QTest::addRow("%s, %s, taken in the middle", mode, direction) << tracking << rightToLeft << false;
        }
    }
}

// A panel along the top is taken by its caption and let go away from every
// target; its new window lies where the grab point puts it, unless the point
// held would fall on one of the window frame's buttons: then the window
// moves aside so that the pointer rests on the caption, and the next click
// takes the window instead of minimising or closing it.
void tst_DockFrameDrag::draggedOutTheGripStaysOnTheCaption()
{
    QFETCH(bool, tracking);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, atTheButtons);
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    const auto restore = qScopeGuard([direction] { QGuiApplication::setLayoutDirection(direction); });
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    showHost(tracking);
    QVERIFY(!QTest::currentTestFailed());
    // The end of a floating window's caption where the frame puts its
    // buttons in this direction, seen on B floated once.
    m_manager->setDockPanelFloat(m_b, true);
    QTRY_VERIFY(floatingWindow() != nullptr && floatingWindow()->isVisible());
    const QRect probe = WindowTitleBar::find(floatingWindow())->systemButtonsRect().toAlignedRect();
    QVERIFY(!probe.isEmpty());
    const bool buttonsLeft = probe.center().x() < floatingWindow()->width() / 2;
    m_manager->setDockPanelFloat(m_b, false);
    QTRY_VERIFY(!m_b->isFloat());
    // No buttons of its own on its caption: all of it takes the panel.
    DockWidgetPanel *wide = addPanel(*m_manager, QStringLiteral("Results"), Orvane::TopDockPanelArea);
    wide->setFeatures(DockWidgetPanel::DockPanelFloatable | DockWidgetPanel::DockPanelDockable);
    QTRY_VERIFY(wide->titleBar() != nullptr && wide->titleBar()->isVisible());
    QWidget *title = wide->titleBar();
    const int inset = 24;
    const int x = !atTheButtons ? title->width() / 2 : buttonsLeft ? inset : title->width() - inset;
    const QPoint grip = title->mapToGlobal(QPoint(x, title->height() / 2));
    const QPoint pressPoint = wide->mapFromGlobal(grip);
    const QPoint away(1400, 900);
    // Laid out with its new features: the caption is what lies there.
    QTRY_VERIFY(wide->childAt(wide->mapFromGlobal(grip)) == title
                || title->isAncestorOf(wide->childAt(wide->mapFromGlobal(grip))));
    dragFrom(m_host.get(), grip, { grip + QPoint(0, 12) }, [&] {
        QVERIFY(moveTo(away));
        QVERIFY(dragDrop()->targetPanel.isNull());
        mouse(m_host.get(), QEvent::MouseButtonRelease, away);
    });
    QTRY_VERIFY(wide->isFloat());
    auto *window = qobject_cast<DockWindow *>(wide->topDockWindow());
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    const QRect buttons = frame->systemButtonsRect().toAlignedRect();
    QVERIFY(!buttons.isEmpty());
    // Where the grab point alone puts the pointer in the window.
    QCOMPARE(buttons.contains(pressPoint), atTheButtons);
    QTRY_VERIFY(!buttons.contains(window->mapFromGlobal(away)));
    const QPoint local = window->mapFromGlobal(away);
    QCOMPARE(frameHit(window, local), QStyle::SC_TitleBarLabel);
    QCOMPARE(local.y(), pressPoint.y());
    if (!atTheButtons)
        QCOMPARE(window->geometry().topLeft(), away - pressPoint);
    // The frame keeps its buttons.
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    DOCK_CHECK(*m_manager);
}

void tst_DockFrameDrag::minimisedWindowComesBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("the View entry, off and on") << "view";
    QTest::newRow("showDockPanel") << "show";
    QTest::newRow("activate") << "activate";
    QTest::newRow("showPanel") << "showPanel";
}

// The user minimises a floating panel by its window's button; the
// application's commands that show the panel bring the window back.
void tst_DockFrameDrag::minimisedWindowComesBack()
{
    QFETCH(QString, command);
    makeHost(true);
    QVERIFY(!QTest::currentTestFailed());
    DockWindow *window = floatingWindow();
    const QRect minimise = frameButton(window, QStyle::SC_TitleBarMinButton);
    QVERIFY(minimise.isValid());
    const QPoint at = window->mapToGlobal(minimise.center());
    mouse(window, QEvent::MouseMove, at, Qt::NoButton);
    mouse(window, QEvent::MouseButtonPress, at);
    mouse(window, QEvent::MouseButtonRelease, at);
    QTRY_VERIFY(window->isMinimized());
    if (command == QLatin1String("view")) {
        m_b->visibleAction()->trigger();
        QTRY_VERIFY(m_b->isClosed());
        m_b->visibleAction()->trigger();
    } else if (command == QLatin1String("show")) {
        m_manager->showDockPanel(m_b);
    } else if (command == QLatin1String("activate")) {
        m_b->activate();
    } else {
        m_b->showPanel();
    }
    QTRY_VERIFY(m_b->isFloat() && floatingWindow() != nullptr);
    window = floatingWindow();
    QTRY_VERIFY(!window->isMinimized() && window->isVisible());
    QTRY_VERIFY(m_b->isVisible());
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    DOCK_CHECK(*m_manager);
}

QTEST_MAIN(tst_DockFrameDrag)
#include "tst_dockframedrag.moc"
