// An editor as an application writes it: a start page as the central
// widget, a letter being typed, a panel pinned with hover show, a panel
// floated and minimised by its window's button, and a second top-level window
// without a menu bar whose tool bar is too narrow for its commands. Each
// command that shows a panel, or a command the tool bar hides, must reach it,
// and the typing goes on landing in the document unless the command gives
// the keyboard to what it shows.
#include "docktesthelpers.h"

#include "dockautohidelayoutpanel_p.h"
#include "dockautohidewindow.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockpaneloptions.h"
#include "docktoolbar.h"
#include "docktoolbarlayout_p.h"
#include "dockwindow.h"
#include "styleoptionwindowtitlebar.h"
#include "windowsysteminput.h"
#include "windowtitlebar.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace {

DockWindow *windowOf(const DockWidgetPanel *panel)
{
    return qobject_cast<DockWindow *>(panel->topDockWindow());
}

// The panel is where the user sees it: shown, in a window that is not
// minimised, and not covered in the middle.
bool seen(DockWidgetPanel *panel)
{
    if (panel == nullptr || !panel->isVisible() || panel->window()->isMinimized())
        return false;
    QWidget *top = panel->window();
    QWidget *at = top->childAt(panel->mapTo(top, panel->rect().center()));
    return at != nullptr && (at == panel || panel->isAncestorOf(at));
}

class Editor
{
public:
    // The next start opens the letter only when the layout asks for it.
    explicit Editor(bool openLetter = true)
    {
        main.setWindowTitle(QStringLiteral("Editor"));
        view = main.menuBar()->addMenu(QStringLiteral("&View"));
        startPage = new QLabel(QStringLiteral("Start page"));
        main.setCentralWidget(startPage);
        outline = add(QStringLiteral("Outline"), Orvane::LeftDockPanelArea);
        search = add(QStringLiteral("Search"), Orvane::RightDockPanelArea);
        console = add(QStringLiteral("Console"), Orvane::BottomDockPanelArea);
        // The document area takes the start page's place.
        if (openLetter)
            openDocument(QStringLiteral("letter.txt"), QString());
        main.resize(1000, 700);

        // The compose window has no menu bar; its tool bar holds more
        // commands than it shows.
        compose.setWindowTitle(QStringLiteral("Compose"));
        composeText = new QTextEdit;
        compose.setCentralWidget(composeText);
        composeBar = new DockToolBar(QStringLiteral("Message"), &compose);
        compose.insertDockBar(composeBar, Orvane::TopDockBarArea);
        for (int i = 0; i < 12; ++i) {
            QAction *action = composeBar->addAction(QStringLiteral("Task %1").arg(i + 1));
            action->setObjectName(QStringLiteral("task%1").arg(i + 1));
            commands.append(action);
        }
        compose.resize(1000, 300);
        compose.move(1100, 100);
    }

    DockWidgetPanel *add(const QString &caption, Orvane::DockPanelArea area)
    {
        DockWidgetPanel *panel = main.addDockPanel(caption, QSize(220, 180), area);
        panel->setId(caption.toLower());
        panel->setWidget(new QTextEdit);
        view->addAction(panel->visibleAction());
        return panel;
    }

    DockDocumentPanel *openDocument(const QString &id, const QString &text)
    {
        letter = main.addDocumentPanel(id);
        letter->setId(id);
        letterText = new QTextEdit;
        letterText->setPlainText(text);
        letterText->moveCursor(QTextCursor::End);
        letter->setWidget(letterText);
        return letter;
    }

    DockPanelManager *manager() const { return main.dockPanelManager(); }
    DockAutoHideLayoutPanel *leftStrip() const { return manager()->orv_d().layoutEngine->autoHidePanels[0]; }

    DockMainWindow main;
    QMenu *view = nullptr;
    QPointer<QLabel> startPage;
    QPointer<DockWidgetPanel> outline;
    QPointer<DockWidgetPanel> search;
    QPointer<DockWidgetPanel> console;
    QPointer<DockDocumentPanel> letter;
    QPointer<QTextEdit> letterText;
    DockMainWindow compose;
    QPointer<QTextEdit> composeText;
    QPointer<DockToolBar> composeBar;
    QList<QPointer<QAction>> commands;
};

void clickFrameButton(DockWindow *window, QStyle::SubControl control)
{
    WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    const QRect rect = window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window);
    QVERIFY(rect.isValid());
    const QPoint at = window->mapToGlobal(rect.center());
    WindowSystemInput::mouse(window, QEvent::MouseMove, at, Qt::NoButton);
    WindowSystemInput::mouse(window, QEvent::MouseButtonPress, at);
    WindowSystemInput::mouse(window, QEvent::MouseButtonRelease, at);
}

// Gives window the keyboard with the focus in editor.
bool typeIn(QWidget *window, QTextEdit *editor)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    editor->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; });
}

} // namespace

class tst_DockReach : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void commandsReachWhatTheyShow_data();
    void commandsReachWhatTheyShow();

private:
    // Shows both windows, pins Outline with hover show, floats and minimises
    // Search, and types the start of the letter.
    void setUp(Editor &editor);
    // Restarts the editor: a new one loads what this one saved, opening the
    // letter the layout asks for.
    void restart(std::unique_ptr<Editor> &editor);
};

void tst_DockReach::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|grabbing the (mouse|keyboard)|raise\\(\\))).*")));
}

void tst_DockReach::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget *> left = QApplication::topLevelWidgets();
    QStringList names;
    for (QWidget *widget : left) {
        if (widget->isVisible())
            names.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
}

void tst_DockReach::setUp(Editor &editor)
{
    editor.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.main));
    // The letter opened by code covers the start page, which lives on.
    QVERIFY2(!editor.startPage.isNull(), "the start page was deleted");
    QCOMPARE(editor.main.centralWidget(), editor.startPage.data());
    QTRY_VERIFY(editor.letter->isVisible());
    QVERIFY(!editor.startPage->isVisible());
    editor.compose.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.compose));
    // Every command shows at first; then the window is narrowed.
    QTRY_VERIFY(editor.composeBar->widgetForAction(editor.commands.constLast())->isVisible());
    editor.compose.resize(420, 300);
    QTRY_COMPARE(editor.compose.width(), 420);

    editor.outline->setFeatures(editor.outline->features() | DockWidgetPanel::DockPanelHoverShow);
    editor.manager()->setDockPanelAutoHide(editor.outline, true);
    QVERIFY(editor.outline->isAutoHide());
    QTRY_VERIFY(editor.leftStrip() != nullptr && editor.leftStrip()->isVisible());

    editor.manager()->setDockPanelFloat(editor.search, true);
    DockWindow *window = windowOf(editor.search);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    clickFrameButton(window, QStyle::SC_TitleBarMinButton);
    QTRY_VERIFY(window->isMinimized());

    QVERIFY(typeIn(&editor.main, editor.letterText));
    QTest::keyClicks(nullptr, QStringLiteral("Dear Anna, "));
    QCOMPARE(editor.letterText->toPlainText(), QStringLiteral("Dear Anna, "));
    DOCK_CHECK(*editor.manager());
}

void tst_DockReach::restart(std::unique_ptr<Editor> &editor)
{
    QBuffer bars;
    QBuffer panels;
    bars.open(QIODevice::WriteOnly);
    panels.open(QIODevice::WriteOnly);
    editor->main.saveStateToDevice(&bars, &panels);
    const QString typed = editor->letterText->toPlainText();
    editor.reset();

    editor = std::make_unique<Editor>(false);
    Editor *next = editor.get();
    QObject::connect(next->manager(), &DockPanelManager::panelRequested, next->manager(),
                     [next, typed](DockPanelRequestedArgs *args) {
                         if (args->id() == QLatin1String("letter.txt"))
                             args->setPanel(next->openDocument(args->id(), typed));
                     });
    bars.close();
    panels.close();
    bars.open(QIODevice::ReadOnly);
    panels.open(QIODevice::ReadOnly);
    QVERIFY(editor->main.loadStateFromDevice(&bars, &panels));
    editor->main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor->main));
    QVERIFY(!editor->letter.isNull());
    QVERIFY(typeIn(&editor->main, editor->letterText));
}

void tst_DockReach::commandsReachWhatTheyShow_data()
{
    QTest::addColumn<QString>("command");
    // The document the next words land in: the letter, the compose window's
    // text, or the panel the command gave the keyboard to.
    QTest::addColumn<QString>("typing");
    QTest::newRow("the pointer rests on the pinned panel's tab") << "hover" << "letter";
    QTest::newRow("the pointer rests on the tab, then leaves") << "hover, leave" << "letter";
    QTest::newRow("a click on the pinned panel's tab") << "click tab" << "panel";
    QTest::newRow("showDockPanel of the minimised panel") << "show" << "letter";
    QTest::newRow("the minimised panel's View entry, off and on") << "view" << "panel";
    QTest::newRow("activate the minimised panel") << "activate" << "panel";
    QTest::newRow("a command the compose window's tool bar hides") << "overflow" << "compose";
    QTest::newRow("the next start restores the layout") << "restart" << "letter";
}

void tst_DockReach::commandsReachWhatTheyShow()
{
    QFETCH(QString, command);
    QFETCH(QString, typing);
    auto editor = std::make_unique<Editor>();
    setUp(*editor);
    if (QTest::currentTestFailed())
        return;
    QPointer<DockWidgetPanel> target;
    QTextEdit *typingInto = editor->letterText;
    QString expected = QStringLiteral("Dear Anna, thank you");

    if (command.startsWith(QLatin1String("hover"))) {
        target = editor->outline;
        DockAutoHideLayoutPanel *strip = editor->leftStrip();
        QTabBar *tabs = strip->sideBar();
        const QPoint over = tabs->tabRect(0).center();
        QCursor::setPos(tabs->mapToGlobal(over));
        QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(tabs->mapToGlobal(over)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &move);
        QTRY_VERIFY(seen(target));
        if (command.endsWith(QLatin1String("leave"))) {
            QCursor::setPos(editor->letterText->mapToGlobal(editor->letterText->rect().center()));
            QEvent leaving(QEvent::Leave);
            QApplication::sendEvent(tabs, &leaving);
            QTRY_VERIFY(!target->isVisible());
            // Back where it came from, and the letter is seen again.
            QTRY_VERIFY(seen(editor->letter));
            target = nullptr;
        }
    } else if (command == QLatin1String("click tab")) {
        target = editor->outline;
        QTabBar *tabs = editor->leftStrip()->sideBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    } else if (command == QLatin1String("show")) {
        target = editor->search;
        editor->manager()->showDockPanel(editor->search, false);
    } else if (command == QLatin1String("view")) {
        target = editor->search;
        QAction *entry = editor->search->visibleAction();
        QVERIFY(editor->view->actions().contains(entry));
        entry->trigger();
        QTRY_VERIFY(editor->search->isClosed());
        entry->trigger();
    } else if (command == QLatin1String("activate")) {
        target = editor->search;
        editor->search->activate();
    } else if (command == QLatin1String("overflow")) {
        QVERIFY(typeIn(&editor->compose, editor->composeText));
        QTest::keyClicks(nullptr, QStringLiteral("Hello Bob, "));
        auto *layout = qobject_cast<DockToolBarLayout *>(editor->composeBar->layout());
        QVERIFY(layout != nullptr);
        QTRY_VERIFY(layout->extensionButton()->isVisible() && layout->extensionButton()->isEnabled()
                    && layout->extensionButton()->menu() != nullptr);
        QPointer<QAction> hidden;
        for (const QPointer<QAction> &action : std::as_const(editor->commands)) {
            QWidget *button = editor->composeBar->widgetForAction(action);
            if (button == nullptr || !button->isVisible())
                hidden = action;
        }
        QVERIFY(!hidden.isNull());
        bool ran = false;
        connect(hidden, &QAction::triggered, this, [&ran] { ran = true; });
        QTimer menuShown;
        menuShown.setInterval(10);
        connect(&menuShown, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible())
                return;
            // The offscreen platform activates a shown window through its
            // event queue: a menu closed before that arrives would be made
            // the active window afterwards, leaving the keyboard nowhere.
            if (QGuiApplication::platformName() == QLatin1String("offscreen")
                && QGuiApplication::focusWindow() != menu->windowHandle())
                return;
            menuShown.stop();
            const QRect entry = menu->actionGeometry(hidden);
            if (entry.isValid())
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, entry.center());
            else
                menu->close();
        });
        menuShown.start();
        QTest::mouseClick(layout->extensionButton(), Qt::LeftButton);
        menuShown.stop();
        QVERIFY2(ran, "the hidden command did not run");
        typingInto = editor->composeText;
        expected = QStringLiteral("Hello Bob, thank you");
    } else if (command == QLatin1String("restart")) {
        restart(editor);
        if (QTest::currentTestFailed())
            return;
        typingInto = editor->letterText;
        target = editor->letter;
        // The start page stays behind the document the layout brought back.
        QVERIFY(!editor->startPage.isNull());
        QCOMPARE(editor->main.centralWidget(), editor->startPage.data());
        QVERIFY(!editor->startPage->isVisible());
    }

    if (!target.isNull()) {
        QTRY_VERIFY2(seen(target), qPrintable(target->caption()));
        QVERIFY(!target->window()->isMinimized());
        QVERIFY(target->window()->isVisible());
    }
    if (typing == QLatin1String("panel")) {
        // The command gave the panel the keyboard: its window's focus is in
        // it, and typing there once that window is active lands in it.
        QVERIFY(!target.isNull());
        typingInto = qobject_cast<QTextEdit *>(target->widget());
        QVERIFY(typingInto != nullptr);
        QTRY_COMPARE(target->window()->focusWidget(), typingInto);
        QVERIFY(typeIn(target->window(), typingInto));
        expected = QStringLiteral("thank you");
    } else {
        QTRY_COMPARE(QApplication::focusWidget(), typingInto);
    }
    QTest::keyClicks(nullptr, QStringLiteral("thank you"));
    QCOMPARE(typingInto->toPlainText(), expected);
    if (typing != QLatin1String("letter"))
        QCOMPARE(editor->letterText->toPlainText(), QStringLiteral("Dear Anna, "));
    DOCK_CHECK(*editor->manager());
}

QTEST_MAIN(tst_DockReach)
#include "tst_dockreach.moc"
