// The application's keys with the focus in a floating window: every window
// shortcut of the host (menu and toolbar actions, QShortcuts, Ctrl+
// combinations, function keys and a two-key sequence) reaches each kind of
// floating window, as it reaches a floating QDockWidget; what the host keeps
// to the focus does not; and a key the floating window binds itself is its
// own.
#include "docktesthelpers.h"

#include "dockbarmanager.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "docktoolbar.h"
#include "dockwindow.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QShortcut>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Key
{
    QString name;
    QKeySequence sequence;
    // Whether it reaches a floating window: the host keeps some to itself.
    bool reaches = true;
};

// A query tool: a menu bar, a toolbar with a search box, shortcuts of its
// own, and panels and documents to float.
class QueryTool
{
public:
    QueryTool()
    {
        window.setWindowTitle(QStringLiteral("Query tool"));
        QMenuBar *bar = window.menuBar();
        QMenu *file = bar->addMenu(QStringLiteral("&File"));
        action(file, QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
        action(file, QStringLiteral("Run"), QKeySequence(Qt::Key_F5));
        action(file, QStringLiteral("Find in files"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        QMenu *recent = file->addMenu(QStringLiteral("&Recent"));
        action(recent, QStringLiteral("Reopen closed"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
        QAction *print = action(file, QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
        print->setEnabled(false);
        QMenu *help = bar->addMenu(QStringLiteral("&Help"));
        action(help, QStringLiteral("Contents"), QKeySequence(Qt::Key_F1));

        DockToolBar *tools = window.addToolBar(QStringLiteral("Format"), Orvane::TopDockBarArea);
        action(tools, QStringLiteral("Bold"), QKeySequence(Qt::CTRL | Qt::Key_B));
        search = new QLineEdit;
        tools->addWidget(search);

        shortcut(&window, QStringLiteral("Go to line"), QKeySequence(Qt::CTRL | Qt::Key_G));
        shortcut(&window, QStringLiteral("Refresh"), QKeySequence(Qt::Key_F9));
        shortcut(&window, QStringLiteral("Bookmark"), QKeySequence(Qt::CTRL | Qt::Key_M, Qt::CTRL | Qt::Key_O));
        shortcut(tools, QStringLiteral("Build"), QKeySequence(Qt::Key_F7));
        // Kept to the focus in the toolbar, as Qt keeps it.
        QAction *duplicate = action(tools, QStringLiteral("Duplicate line"), QKeySequence(Qt::CTRL | Qt::Key_D), false);
        duplicate->setShortcutContext(Qt::WidgetWithChildrenShortcut);

        DockPanelManager *m = window.dockPanelManager();
        results = m->addDockPanel(QStringLiteral("Results"), Orvane::BottomDockPanelArea);
        results->setWidget(new QPlainTextEdit);
        log = m->addDockPanel(QStringLiteral("Log"), Orvane::RightDockPanelArea);
        log->setWidget(new QPlainTextEdit);
        output = m->addDockPanel(QStringLiteral("Output"), Orvane::InsideDockPanelArea, log);
        output->setWidget(new QPlainTextEdit);
        query = m->addDocumentPanel(QStringLiteral("orders.sql"));
        query->setWidget(new QPlainTextEdit);
        formatBar = window.addToolBar(QStringLiteral("Filter"), Orvane::TopDockBarArea);
        formatBar->addWidget(new QLineEdit);

        window.setGeometry(60, 60, 1000, 700);
    }

    QAction *action(QWidget *on, const QString &name, const QKeySequence &sequence, bool reaches = true)
    {
        auto *a = new QAction(name, &window);
        a->setShortcut(sequence);
        QObject::connect(a, &QAction::triggered, &window, [this, name] { fired.append(name); });
        on->addAction(a);
        keys.append({ name, sequence, reaches });
        return a;
    }

    void shortcut(QWidget *on, const QString &name, const QKeySequence &sequence)
    {
        auto *s = new QShortcut(sequence, on);
        QObject::connect(s, &QShortcut::activated, &window, [this, name] { fired.append(name); });
        QObject::connect(s, &QShortcut::activatedAmbiguously, &window,
                         [this, name] { fired.append(name + QStringLiteral(" (ambiguous)")); });
        keys.append({ name, sequence, true });
    }

    DockMainWindow window;
    QLineEdit *search = nullptr;
    DockWidgetPanel *results = nullptr;
    DockWidgetPanel *log = nullptr;
    DockWidgetPanel *output = nullptr;
    DockDocumentPanel *query = nullptr;
    DockToolBar *formatBar = nullptr;
    QList<Key> keys;
    QStringList fired;
};

// Presses each key at the focus widget, one after the other; what fired.
QString pressEach(QueryTool &tool, const QList<Key> &keys)
{
    tool.fired.clear();
    for (const Key &key : keys) {
        QWidget *focus = QApplication::focusWidget();
        if (focus == nullptr)
            return QStringLiteral("no focus before %1").arg(key.name);
        QTest::keySequence(focus, key.sequence);
    }
    return tool.fired.join(QLatin1String(", "));
}

} // namespace

class tst_DockKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hostKeysInFloatingWindows_data();
    void hostKeysInFloatingWindows();
    void hostKeysFireOnceInTheHost();
    void floatingWindowKeepsItsOwnKeys_data();
    void floatingWindowKeepsItsOwnKeys();
    void hostMenuBarOpensFromFloatingWindows_data();
    void hostMenuBarOpensFromFloatingWindows();
};

// Offscreen top-level windows cannot pass size hints on nor be raised; any
// other warning fails.
void tst_DockKeys::init()
{
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the "
                       "keyboard)).*")));
}

void tst_DockKeys::cleanup()
{
    QStringList left;
    for (QWidget *widget : QApplication::topLevelWidgets())
        left.append(QString::fromLatin1(widget->metaObject()->className()));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void tst_DockKeys::hostKeysInFloatingWindows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("typeFirst");
    for (const char *kind : { "panel", "document", "tab group", "toolbar" }) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, after typing", kind) << QString::fromLatin1(kind) << true;
    }
}

// Floats the row's kind of window, puts the focus in its editor and
// presses every key of the host there.
void tst_DockKeys::hostKeysInFloatingWindows()
{
    QFETCH(QString, kind);
    QFETCH(bool, typeFirst);
    QueryTool tool;
    tool.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
    DockPanelManager *m = tool.window.dockPanelManager();

    QWidget *editor = nullptr;
    if (kind == QLatin1String("panel")) {
        m->setDockPanelFloat(tool.results, true);
        editor = tool.results->widget();
    } else if (kind == QLatin1String("document")) {
        m->setDockPanelFloat(tool.query, true);
        editor = tool.query->widget();
    } else if (kind == QLatin1String("tab group")) {
        m->setDockPanelFloat(tool.output, true);
        QVERIFY(tool.log->isFloat());
        tool.output->activate();
        editor = tool.output->widget();
    } else {
        QVERIFY(tool.formatBar->setDockBarArea(Orvane::FloatingDockBarArea));
        editor = tool.formatBar->findChild<QLineEdit *>();
    }
    QVERIFY(editor != nullptr);
    QWidget *floating = editor->window();
    QVERIFY(floating != &tool.window);
    QTRY_VERIFY(floating->isVisible());
    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    if (typeFirst)
        QTest::keyClicks(editor, QStringLiteral("select 1"));
    QStringList expected;
    for (const Key &key : std::as_const(tool.keys)) {
        if (key.reaches)
            expected.append(key.name);
    }
    QCOMPARE(pressEach(tool, tool.keys), expected.join(QLatin1String(", ")));
    // The keys were the host's: the text typed stays as typed.
    if (typeFirst) {
        const QString text = qobject_cast<QLineEdit *>(editor) != nullptr
            ? static_cast<QLineEdit *>(editor)->text()
            : static_cast<QPlainTextEdit *>(editor)->toPlainText();
        QCOMPARE(text, QStringLiteral("select 1"));
    }
    QCOMPARE(QApplication::activeWindow(), floating);
    // Still so once the window changed: a shortcut the host adds or takes
    // away later follows.
    auto *later = new QShortcut(QKeySequence(Qt::Key_F11), &tool.window);
    int fullScreen = 0;
    connect(later, &QShortcut::activated, this, [&fullScreen] { ++fullScreen; });
    QTest::keyClick(editor, Qt::Key_F11);
    QCOMPARE(fullScreen, 1);
    later->setEnabled(false);
    QTest::keyClick(editor, Qt::Key_F11);
    QCOMPARE(fullScreen, 1);
    delete later;
    QTest::keyClick(editor, Qt::Key_F11);
    QCOMPARE(fullScreen, 1);
    DOCK_CHECK(*m);
}

// With floating windows about, the host's keys pressed in the host fire
// once each, and the keys kept to its toolbar fire there.
void tst_DockKeys::hostKeysFireOnceInTheHost()
{
    QueryTool tool;
    tool.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
    DockPanelManager *m = tool.window.dockPanelManager();
    m->setDockPanelFloat(tool.results, true);
    m->setDockPanelFloat(tool.query, true);
    QWidget *floating = tool.results->widget()->window();
    QTRY_VERIFY(floating->isVisible());
    // Focus in the floating window first, so that it has seen keys.
    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    tool.results->widget()->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), tool.results->widget());
    QTest::keyClick(tool.results->widget(), Qt::Key_F5);
    QCOMPARE(tool.fired, QStringList{ QStringLiteral("Run") });

    tool.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    tool.search->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), tool.search);
    QStringList expected;
    for (const Key &key : std::as_const(tool.keys)) {
        if (key.name != QLatin1String("Print"))
            expected.append(key.name);
    }
    QCOMPARE(pressEach(tool, tool.keys), expected.join(QLatin1String(", ")));
    DOCK_CHECK(*m);
}

void tst_DockKeys::floatingWindowKeepsItsOwnKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("context");
    for (const char *kind : { "panel", "document", "tab group" }) {
        QTest::addRow("%s, window shortcut", kind) << QString::fromLatin1(kind) << int(Qt::WindowShortcut);
        QTest::addRow("%s, editor's shortcut", kind) << QString::fromLatin1(kind) << int(Qt::WidgetShortcut);
        QTest::addRow("%s, panel's shortcut", kind) << QString::fromLatin1(kind)
                                                   << int(Qt::WidgetWithChildrenShortcut);
    }
}

// A key that the floating window's own widgets bind wins over the host's;
// the host's other keys still reach the window.
void tst_DockKeys::floatingWindowKeepsItsOwnKeys()
{
    QFETCH(QString, kind);
    QFETCH(int, context);
    QueryTool tool;
    DockPanelManager *m = tool.window.dockPanelManager();
    DockWidgetPanel *panel = kind == QLatin1String("panel") ? tool.results
        : kind == QLatin1String("document")                 ? tool.query
                                                            : tool.output;
    QWidget *editor = panel->widget();
    // The panel's own Save, and a QShortcut of its own on the host's Run key.
    auto *save = new QAction(QStringLiteral("Save results"), editor);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::ShortcutContext(context));
    connect(save, &QAction::triggered, this, [&tool] { tool.fired.append(QStringLiteral("Save results")); });
    QWidget *owner = context == Qt::WidgetWithChildrenShortcut ? static_cast<QWidget *>(panel) : editor;
    owner->addAction(save);
    auto *rerun = new QShortcut(QKeySequence(Qt::Key_F5), owner);
    rerun->setContext(Qt::ShortcutContext(context));
    connect(rerun, &QShortcut::activated, this, [&tool] { tool.fired.append(QStringLiteral("Run query")); });

    tool.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
    m->setDockPanelFloat(panel, true);
    panel->activate();
    QWidget *floating = editor->window();
    QVERIFY(floating != &tool.window);
    QTRY_VERIFY(floating->isVisible());
    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    QStringList expected;
    for (const Key &key : std::as_const(tool.keys)) {
        if (key.name == QLatin1String("Save"))
            expected.append(QStringLiteral("Save results"));
        else if (key.name == QLatin1String("Run"))
            expected.append(QStringLiteral("Run query"));
        else if (key.reaches)
            expected.append(key.name);
    }
    QCOMPARE(pressEach(tool, tool.keys), expected.join(QLatin1String(", ")));

    // Once its own shortcuts are gone, the host's keys reach it again.
    delete save;
    delete rerun;
    expected.clear();
    for (const Key &key : std::as_const(tool.keys)) {
        if (key.reaches)
            expected.append(key.name);
    }
    QCOMPARE(pressEach(tool, tool.keys), expected.join(QLatin1String(", ")));
    DOCK_CHECK(*m);
}

void tst_DockKeys::hostMenuBarOpensFromFloatingWindows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ownButton");
    for (const char *kind : { "panel", "document", "tab group", "toolbar" }) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
        if (qstrcmp(kind, "toolbar") != 0)
            QTest::addRow("%s, with a button of its own on Alt+F", kind) << QString::fromLatin1(kind) << true;
    }
}

// Alt+letter of the host's menu bar opens its menu with the focus in a
// floating window, as with the focus in the host; an Alt+letter the
// floating window's own widgets take stays theirs.
void tst_DockKeys::hostMenuBarOpensFromFloatingWindows()
{
    QFETCH(QString, kind);
    QFETCH(bool, ownButton);
    QueryTool tool;
    DockPanelManager *m = tool.window.dockPanelManager();
    DockWidgetPanel *panel = kind == QLatin1String("panel") ? tool.results
        : kind == QLatin1String("document")                 ? tool.query
        : kind == QLatin1String("tab group")                ? tool.output
                                                            : nullptr;
    int filtered = 0;
    QWidget *editor = nullptr;
    if (panel != nullptr) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        editor = new QPlainTextEdit;
        layout->addWidget(editor);
        if (ownButton) {
            auto *filter = new QPushButton(QStringLiteral("&Filter"));
            connect(filter, &QPushButton::clicked, this, [&filtered] { ++filtered; });
            layout->addWidget(filter);
        }
        panel->setWidget(page);
    }
    tool.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool.window));
    if (panel != nullptr) {
        m->setDockPanelFloat(panel, true);
        panel->activate();
    } else {
        QVERIFY(tool.formatBar->setDockBarArea(Orvane::FloatingDockBarArea));
        editor = tool.formatBar->findChild<QLineEdit *>();
    }
    QVERIFY(editor != nullptr);
    QWidget *floating = editor->window();
    QVERIFY(floating != &tool.window);
    QTRY_VERIFY(floating->isVisible());
    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    const QList<QAction *> entries = tool.window.menuBar()->actions();
    QMenu *file = entries.at(0)->menu();
    QMenu *help = entries.at(1)->menu();
    QTest::keyClick(editor, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(help->isVisible());
    help->close();
    QTRY_VERIFY(!help->isVisible());
    floating->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(floating));
    editor->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_F, Qt::AltModifier);
    if (ownButton) {
        QTRY_COMPARE(filtered, 1);
        QVERIFY(!file->isVisible());
    } else {
        QTRY_VERIFY(file->isVisible());
        file->close();
    }
    // A letter no entry names opens nothing.
    QTest::keyClick(editor, Qt::Key_Q, Qt::AltModifier);
    QVERIFY(!file->isVisible() && !help->isVisible());
    QVERIFY(tool.fired.isEmpty());
    DOCK_CHECK(*m);
}

QTEST_MAIN(tst_DockKeys)
#include "tst_dockkeys.moc"
