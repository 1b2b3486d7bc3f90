// Where the keyboard goes when a command gives a panel the focus. An SQL
// tool as an application writes it: a main window with a View menu, a
// project list, documents and tool panels; a floating Find Results pane; a
// second top-level window with the query history; a report window of its
// own with documents. Every command that gives a panel the focus, issued
// from each of those windows, to panels whose content is a bare editor, a
// splitter holding an editor over a table, a form, or a label: the next key
// typed lands in the panel's editor, in the panel's window made active, and a
// content that takes no focus has the focus itself. Built twice: on the
// offscreen platform, and under an X server with a window manager, where the
// keys and clicks are the window system's own.
#include "docktesthelpers.h"
#include "dockkeyboardhelpers.h"

#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "docktabbedlayoutpanel.h"
#include "dockwindow.h"
#include "windowsysteminput.h"
#include "x11windows.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using namespace DockKeyboard;

QListWidget *listOf(const QStringList &items)
{
    auto *list = new QListWidget;
    list->addItems(items);
    list->setCurrentRow(0);
    return list;
}

struct Query
{
    QPlainTextEdit *editor = nullptr;
    QTableWidget *table = nullptr;
    QWidget *content = nullptr;
};

// A query: an editor over its result table in a splitter.
Query splitQuery()
{
    Query q;
    auto *splitter = new QSplitter(Qt::Vertical);
    q.editor = new QPlainTextEdit;
    q.table = new QTableWidget(3, 2);
    splitter->addWidget(q.editor);
    splitter->addWidget(q.table);
    q.content = splitter;
    return q;
}

class SqlTool
{
public:
    SqlTool()
    {
        main.setWindowTitle(QStringLiteral("SQL tool"));
        view = main.menuBar()->addMenu(QStringLiteral("&View"));
        DockPanelManager *m = main.dockPanelManager();

        project = m->addDockPanel(QStringLiteral("Project"), QSize(180, 200), Orvane::LeftDockPanelArea);
        projectList = listOf({ QStringLiteral("alpha.sql"), QStringLiteral("beta.sql"), QStringLiteral("gamma.sql") });
        setUp(project, projectList);

        properties = m->addDockPanel(QStringLiteral("Properties"), QSize(220, 200), Orvane::RightDockPanelArea);
        setUp(properties, new QPlainTextEdit);
        connection = m->addDockPanel(QStringLiteral("Connection"), Orvane::InsideDockPanelArea, properties);
        auto *form = new QWidget;
        auto *rows = new QFormLayout(form);
        formHost = new QLineEdit;
        rows->addRow(QStringLiteral("Host"), formHost);
        rows->addRow(QStringLiteral("User"), new QLineEdit);
        rows->addRow(QStringLiteral("Secure"), new QCheckBox);
        setUp(connection, form);
        properties->activate();

        notes = m->addDockPanel(QStringLiteral("Notes"), QSize(300, 140), Orvane::BottomDockPanelArea);
        setUp(notes, new QPlainTextEdit);
        status = m->addDockPanel(QStringLiteral("Status"), Orvane::InsideDockPanelArea, notes);
        statusLabel = new QLabel(QStringLiteral("Connected"));
        setUp(status, statusLabel);
        notes->activate();

        find = m->addDockPanel(QStringLiteral("Find Results"), QSize(300, 140), Orvane::BottomDockPanelArea);
        findList =
            listOf({ QStringLiteral("alpha.sql:3"), QStringLiteral("beta.sql:9"), QStringLiteral("gamma.sql:4") });
        setUp(find, findList);

        log = m->addDockPanel(QStringLiteral("Log"), QSize(300, 140), Orvane::BottomDockPanelArea);
        setUp(log, new QPlainTextEdit);
        scratch = m->addDockPanel(QStringLiteral("Scratch"), Orvane::InsideDockPanelArea, log);
        scratchEditor = new QPlainTextEdit;
        setUp(scratch, scratchEditor);
        log->activate();

        customers = document(m, QStringLiteral("customers.sql"));
        customersEditor = new QPlainTextEdit;
        customers->setWidget(customersEditor);
        orders = document(m, QStringLiteral("orders.sql"));
        ordersQuery = splitQuery();
        orders->setWidget(ordersQuery.content);
        welcome = document(m, QStringLiteral("welcome.sql"));
        welcome->setWidget(new QPlainTextEdit);

        main.setGeometry(40, 40, 900, 640);

        // The report window: a main window of its own with its documents.
        report.setWindowTitle(QStringLiteral("Report"));
        DockPanelManager *r = report.dockPanelManager();
        summary = document(r, QStringLiteral("summary.sql"));
        summary->setWidget(new QPlainTextEdit);
        reportQuery = document(r, QStringLiteral("report.sql"));
        reportEditor = new QPlainTextEdit;
        reportQuery->setWidget(reportEditor);
        summary->activate();
        report.setGeometry(960, 40, 300, 300);

        // The query history: a plain second top-level window.
        history.setWindowTitle(QStringLiteral("History"));
        historyList = listOf({ QStringLiteral("select 1"), QStringLiteral("select 2"), QStringLiteral("select 3") });
        auto *box = new QVBoxLayout(&history);
        box->addWidget(historyList);
        history.setGeometry(960, 420, 300, 240);

        // The host's commands, on the standard keys; the windows of the
        // application share them.
        goTo = new QAction(QStringLiteral("Go to query"), &main);
        goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
        closeCurrent = new QAction(QStringLiteral("Close"), &main);
        closeCurrent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        QObject::connect(closeCurrent, &QAction::triggered, &main, [this] {
            QWidget *focus = QApplication::focusWidget();
            for (DockPanelManager *manager : { main.dockPanelManager(), report.dockPanelManager() }) {
                QList<DockWidgetPanel *> panels = manager->widgetPanelList();
                for (DockDocumentPanel *document : manager->documentPanelList())
                    panels.append(document);
                for (DockWidgetPanel *panel : std::as_const(panels)) {
                    if (focus != nullptr && panel->isAncestorOf(focus)) {
                        ++closed;
                        manager->closeDockPanel(panel);
                        return;
                    }
                }
            }
        });
        for (QWidget *window : { static_cast<QWidget *>(&main), static_cast<QWidget *>(&report), &history }) {
            window->addAction(goTo);
            window->addAction(closeCurrent);
        }
        for (QListWidget *list : { projectList, findList, historyList })
            QObject::connect(list, &QListWidget::itemActivated, list, [this] { hit(); });
    }

    void setUp(DockWidgetPanel *panel, QWidget *content)
    {
        panel->setId(panel->caption().toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
        panel->setWidget(content);
        view->addAction(panel->visibleAction());
    }

    DockDocumentPanel *document(DockPanelManager *m, const QString &name)
    {
        DockDocumentPanel *doc = m->addDocumentPanel(name);
        doc->setId(name);
        view->addAction(doc->visibleAction());
        return doc;
    }

    // Floats the Find Results and the Log with its Scratch pane.
    void floatPanes()
    {
        DockPanelManager *m = main.dockPanelManager();
        m->setDockPanelFloat(find, true);
        findWindow()->setGeometry(100, 700, 400, 200);
        m->setDockPanelFloat(log, true);
        // The Scratch pane shares the Log's floating window.
        if (scratch->topDockWindow() != log->topDockWindow())
            m->insertDockPanel(scratch, Orvane::InsideDockPanelArea, log);
        logWindow()->setGeometry(520, 700, 400, 250);
        log->activate();
    }

    QWidget *findWindow() const { return qobject_cast<DockWindow *>(find->topDockWindow()); }
    QWidget *logWindow() const { return qobject_cast<DockWindow *>(log->topDockWindow()); }

    DockPanelManager *managerOf(DockWidgetPanel *panel) const { return panel->dockManager(); }

    // A hit taken with Return: the command the row runs.
    void hit()
    {
        ++hits;
        if (onHit)
            onHit();
    }

    DockMainWindow main;
    QMenu *view = nullptr;
    QPointer<DockWidgetPanel> project;
    QListWidget *projectList = nullptr;
    QPointer<DockWidgetPanel> properties;
    QPointer<DockWidgetPanel> connection;
    QLineEdit *formHost = nullptr;
    QPointer<DockWidgetPanel> notes;
    QPointer<DockWidgetPanel> status;
    QLabel *statusLabel = nullptr;
    QPointer<DockWidgetPanel> find;
    QListWidget *findList = nullptr;
    QPointer<DockWidgetPanel> log;
    QPointer<DockWidgetPanel> scratch;
    QPlainTextEdit *scratchEditor = nullptr;
    QPointer<DockDocumentPanel> customers;
    QPlainTextEdit *customersEditor = nullptr;
    QPointer<DockDocumentPanel> orders;
    Query ordersQuery;
    QPointer<DockDocumentPanel> welcome;

    DockMainWindow report;
    QPointer<DockDocumentPanel> summary;
    QPointer<DockDocumentPanel> reportQuery;
    QPlainTextEdit *reportEditor = nullptr;

    QWidget history;
    QListWidget *historyList = nullptr;

    QAction *goTo = nullptr;
    QAction *closeCurrent = nullptr;
    std::function<void()> onHit;
    int hits = 0;
    int closed = 0;
};

// The panel a row gives the focus to, and the widget the keyboard must reach.
struct Target
{
    DockWidgetPanel *panel = nullptr;
    QWidget *focus = nullptr;
    // The panel in front of it in its group.
    DockWidgetPanel *front = nullptr;
};

Target targetOf(SqlTool &tool, const QString &name)
{
    if (name == QLatin1String("editor document"))
        return { tool.customers, tool.customersEditor, tool.welcome };
    if (name.startsWith(QLatin1String("splitter document"))) {
        QWidget *focus = tool.ordersQuery.editor;
        if (name.endsWith(QLatin1String("focused last")))
            focus = tool.ordersQuery.table;
        return { tool.orders, focus, tool.welcome };
    }
    if (name == QLatin1String("form tool panel"))
        return { tool.connection, tool.formHost, tool.properties };
    if (name == QLatin1String("label tool panel"))
        return { tool.status, tool.statusLabel, tool.notes };
    if (name == QLatin1String("editor in a floating window"))
        return { tool.scratch, tool.scratchEditor, tool.log };
    if (name == QLatin1String("document of the report window"))
        return { tool.reportQuery, tool.reportEditor, tool.summary };
    return {};
}

const char *const targets[] = { "editor document",
                                "splitter document",
                                "splitter document, its table focused last",
                                "form tool panel",
                                "label tool panel",
                                "editor in a floating window",
                                "document of the report window" };

const Key returnKey{ "Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r") };
const Key goToKey{ "ctrl+j", Qt::Key_J, Qt::ControlModifier, QString() };
const Key closeKey{ "ctrl+F4", Qt::Key_F4, Qt::ControlModifier, QString() };

} // namespace

class tst_DockFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Split by where the command is given, so that each part runs on its
    // own under a window system.
    void commandsFromTheMainWindow_data() { commands("main window"); }
    void commandsFromTheMainWindow() { typingReachesThePanelGivenTheFocus(); }
    void commandsFromAFloatingWindow_data() { commands("floating window"); }
    void commandsFromAFloatingWindow() { typingReachesThePanelGivenTheFocus(); }
    void commandsFromASecondWindow_data() { commands("second window"); }
    void commandsFromASecondWindow() { typingReachesThePanelGivenTheFocus(); }
    void nextStartAndClosing_data();
    void nextStartAndClosing() { typingReachesThePanelGivenTheFocus(); }
    void modalDialogKeepsTheKeyboard_data();
    void modalDialogKeepsTheKeyboard();

private:
    // Every command × every target, issued from origin.
    void commands(const char *origin);
    void typingReachesThePanelGivenTheFocus();
    // Shows every window of the tool, settled where the window manager put
    // it, with the floating panes afloat.
    void showAll(SqlTool &tool);
    // Starts the tool again from what it saved, its windows shown.
    void restart(std::unique_ptr<SqlTool> &tool);
};

void tst_DockFocus::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|grabbing the (mouse|keyboard)|raise\\(\\))).*")));
}

void tst_DockFocus::cleanup()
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

void tst_DockFocus::showAll(SqlTool &tool)
{
    for (QWidget *window :
         { static_cast<QWidget *>(&tool.main), static_cast<QWidget *>(&tool.report), &tool.history }) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
        X11_WAIT_FOR_SETTLED(window);
    }
    tool.floatPanes();
    for (QWidget *window : { tool.findWindow(), tool.logWindow() }) {
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
        X11_WAIT_FOR_SETTLED(window);
    }
    QVERIFY(tool.welcome->isVisible());
    QVERIFY(!tool.customers->isVisible() && !tool.orders->isVisible());
    QVERIFY(tool.properties->isVisible() && !tool.connection->isVisible());
    QVERIFY(tool.notes->isVisible() && !tool.status->isVisible());
    QVERIFY(tool.log->isVisible() && !tool.scratch->isVisible());
    QVERIFY(tool.summary->isVisible() && !tool.reportQuery->isVisible());
    DOCK_CHECK(*tool.main.dockPanelManager());
}

void tst_DockFocus::restart(std::unique_ptr<SqlTool> &tool)
{
    QBuffer bars, panels, reportBars, reportPanels;
    for (QBuffer *buffer : { &bars, &panels, &reportBars, &reportPanels })
        buffer->open(QIODevice::WriteOnly);
    tool->main.saveStateToDevice(&bars, &panels);
    tool->report.saveStateToDevice(&reportBars, &reportPanels);
    tool.reset();
    for (QBuffer *buffer : { &bars, &panels, &reportBars, &reportPanels }) {
        buffer->close();
        buffer->open(QIODevice::ReadOnly);
    }
    tool = std::make_unique<SqlTool>();
    // The application shows its history, loads its layouts, then shows
    // its main window and its report window one after the other.
    tool->history.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool->history, patience()));
    X11_WAIT_FOR_SETTLED(&tool->history);
    QVERIFY(tool->main.loadStateFromDevice(&bars, &panels));
    QVERIFY(tool->report.loadStateFromDevice(&reportBars, &reportPanels));
    const QList<QWidget *> windows{ &tool->main, &tool->report };
    for (QWidget *window : windows)
        window->show();
    for (QWidget *window : windows) {
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
        X11_WAIT_FOR_SETTLED(window);
    }
}

void tst_DockFocus::commands(const char *origin)
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("target");
    const char *const commands[] = { "showDockPanel", "activate", "View entry", "host shortcut", "tab click" };
    for (const char *target : targets) {
        for (const char *command : commands) {
            QTest::addRow("%s, %s", command, target)
                << QString::fromLatin1(command) << QString::fromLatin1(origin) << QString::fromLatin1(target);
        }
    }
}

// Given by the layout at the next start, and by closing the focused panel
// in front of it, in its own window.
void tst_DockFocus::nextStartAndClosing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("target");
    for (const char *target : targets) {
        QTest::addRow("layout restore, %s", target)
            << QStringLiteral("restore") << QString() << QString::fromLatin1(target);
        QTest::addRow("closing the focused panel in front, %s", target)
            << QStringLiteral("close") << QString() << QString::fromLatin1(target);
    }
}

void tst_DockFocus::typingReachesThePanelGivenTheFocus()
{
    QFETCH(QString, command);
    QFETCH(QString, origin);
    QFETCH(QString, target);
    auto tool = std::make_unique<SqlTool>();
    showAll(*tool);
    if (QTest::currentTestFailed())
        return;
    Target t = targetOf(*tool, target);
    QVERIFY(t.panel != nullptr);

    if (target.endsWith(QLatin1String("focused last"))) {
        // The user worked in the result table, then went back to another
        // document.
        tool->orders->activate();
        QVERIFY(workIn(tool->ordersQuery.table));
        tool->welcome->activate();
        QTRY_VERIFY(tool->welcome->isVisible() && !tool->orders->isVisible());
    }

    QListWidget *from = nullptr;
    if (origin == QLatin1String("main window"))
        from = tool->projectList;
    else if (origin == QLatin1String("floating window"))
        from = tool->findList;
    else if (origin == QLatin1String("second window"))
        from = tool->historyList;
    if (from != nullptr)
        QVERIFY2(workIn(from), qPrintable(describe(QApplication::focusWidget())));
    const int fromRow = from != nullptr ? from->currentRow() : -1;

    DockPanelManager *m = tool->managerOf(t.panel);
    if (command == QLatin1String("showDockPanel") || command == QLatin1String("activate")) {
        const bool show = command == QLatin1String("showDockPanel");
        DockWidgetPanel *panel = t.panel;
        tool->onHit = [m, panel, show] {
            if (show)
                m->showDockPanel(panel, true);
            else
                panel->activate();
        };
        QVERIFY(press(returnKey));
        QTRY_COMPARE_WITH_TIMEOUT(tool->hits, 1, patience());
    } else if (command == QLatin1String("host shortcut")) {
        DockWidgetPanel *panel = t.panel;
        QObject::connect(tool->goTo, &QAction::triggered, tool->goTo, [panel] { panel->activate(); });
        QVERIFY(press(goToKey));
        QTRY_VERIFY_WITH_TIMEOUT(t.panel->isVisible(), patience());
    } else if (command == QLatin1String("View entry")) {
        QMenuBar *bar = tool->main.menuBar();
        QVERIFY(click(bar, bar->actionGeometry(tool->view->menuAction()).center()));
        QTRY_VERIFY_WITH_TIMEOUT(tool->view->isVisible(), patience());
        X11_WAIT_FOR_SETTLED(tool->view);
        // The offscreen platform activates the menu through its event
        // queue: clicked before that, it would be made active when closed.
        if (!onX11())
            QTRY_COMPARE(QGuiApplication::focusWindow(), tool->view->windowHandle());
        const QRect entry = tool->view->actionGeometry(t.panel->visibleAction());
        QVERIFY(entry.isValid());
        QVERIFY(click(tool->view, entry.center()));
        QTRY_VERIFY_WITH_TIMEOUT(!tool->view->isVisible(), patience());
    } else if (command == QLatin1String("tab click")) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(t.panel->parentPanel());
        QVERIFY(group != nullptr);
        QTabBar *tabs = group->tabBar();
        QVERIFY(tabs != nullptr && tabs->isVisible());
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).value<QObject *>() == t.panel)
                index = i;
        }
        QVERIFY(index >= 0);
        QVERIFY(click(tabs, tabs->tabRect(index).center()));
    } else if (command == QLatin1String("restore")) {
        // The user worked in the panel when the tool was closed.
        t.panel->activate();
        QVERIFY(workIn(t.focus));
        restart(tool);
        if (QTest::currentTestFailed())
            return;
        t = targetOf(*tool, target);
        if (target.endsWith(QLatin1String("focused last"))) {
            // A new start knows nothing of the widget last focused inside
            // the content: the editor, first in its chain, takes the keys.
            t.focus = tool->ordersQuery.editor;
        }
        m = tool->managerOf(t.panel);
    } else if (command == QLatin1String("close")) {
        // Only the panel in front stays beside it in its group.
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(t.panel->parentPanel());
        QVERIFY(group != nullptr);
        for (DockPanelBase *p : group->findPanels("DockWidgetPanel", false)) {
            if (p != t.panel && p != t.front)
                m->closeDockPanel(static_cast<DockWidgetPanel *>(p));
        }
        QTRY_VERIFY(t.front->isVisible());
        QVERIFY(workIn(t.front->widget()));
        QVERIFY(press(closeKey));
        QTRY_COMPARE_WITH_TIMEOUT(tool->closed, 1, patience());
        QVERIFY(t.front->isClosed());
    }

    // The panel is in front in its window, and that window has the keyboard
    // with the focus where typing goes.
    QTRY_VERIFY_WITH_TIMEOUT(t.panel->isVisible(), patience());
    QWidget *window = t.panel->window();
    QVERIFY2(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, patience()),
             qPrintable(QStringLiteral("the active window is %1, not %2")
                            .arg(describe(QApplication::activeWindow()), window->windowTitle())));
    // Keys typed through the window system go where the server has put the
    // keyboard, which a window manager on a busy machine moves in its own time.
    {
        QString why;
        QVERIFY2(X11Windows::waitForActive(window, &why, patience()), qPrintable(why));
    }
    QVERIFY2(QTest::qWaitFor([&t] { return QApplication::focusWidget() == t.focus; }, patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    if (auto *editor = qobject_cast<QPlainTextEdit *>(t.focus))
        QVERIFY(type(QStringLiteral("gamma"), [editor] { return editor->toPlainText(); }));
    else if (auto *line = qobject_cast<QLineEdit *>(t.focus))
        QVERIFY(type(QStringLiteral("gamma"), [line] { return line->text(); }));
    // The list the command came from took none of the typing.
    if (from != nullptr && command != QLatin1String("restore"))
        QCOMPARE(from->currentRow(), fromRow);
    DOCK_CHECK(*m);
}

void tst_DockFocus::modalDialogKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("document") << QStringLiteral("editor document");
    QTest::newRow("panel in a floating window") << QStringLiteral("editor in a floating window");
}

// A panel shown with focus by code while a modal dialog of the application
// is open gets its window's focus; the dialog keeps the keyboard.
void tst_DockFocus::modalDialogKeepsTheKeyboard()
{
    QFETCH(QString, target);
    SqlTool tool;
    showAll(tool);
    if (QTest::currentTestFailed())
        return;
    const Target t = targetOf(tool, target);
    QDialog dialog(&tool.main);
    dialog.setWindowTitle(QStringLiteral("Connect"));
    auto *password = new QLineEdit(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, patience()));
    X11_WAIT_FOR_SETTLED(&dialog);
    QVERIFY(workIn(password));
    t.panel->activate();
    QTRY_VERIFY(t.panel->isVisible());
    QCOMPARE(t.panel->window()->focusWidget(), t.focus);
    QVERIFY(type(QStringLiteral("gamma"), [password] { return password->text(); }));
    QCOMPARE(QApplication::activeWindow(), &dialog);
}

DOCK_KEYBOARD_TEST_MAIN(tst_DockFocus)
#include "tst_dockfocus.moc"
