// Where the next key goes when what has the keyboard closes, moves or comes
// back. A drafting tool as an application writes it: two drawings
// (documents: a sketch over its notes), a Find bar docked alone at the
// bottom, Properties and Layers tabbed at the right, a Console pinned at the
// left, an Output window floating alone and a Watch window floating with
// Locals. The user types in one of them and closes it by each route there is
// (its title bar's button, the application's closeDockPanel, the View menu's
// entry, the toggle action, the panel's Hide command, hide(), the pin); the
// next letter lands in the panel that comes to the front in its place, else
// in the drawing at hand where it was last typed in, else in the next widget
// of the window's Tab chain, and never in the bare window. A layout saved
// with the keyboard in any of them gives it back there when loaded, at once
// or at the next start, and the next save names the same panel. A document
// comes back with the keyboard where it was, a panel floated or docked keeps
// it, and the keys an application wires (document switching, the panel
// commands) send it where they say. Built twice: on the offscreen platform,
// and under an X server with a window manager, where the keys and clicks are
// the window system's own.
#include "docktesthelpers.h"
#include "dockkeyboardhelpers.h"

#include "dockautohidelayoutpanel.h"
#include "dockautohidewindow.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "docktabbedlayoutpanel.h"
#include "docktitlebar.h"
#include "dockwindow.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"
#include "x11windows.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTabBar>

#include <memory>

namespace {

using namespace DockKeyboard;

QPlainTextEdit *editorNamed(const QString &name)
{
    auto *editor = new QPlainTextEdit;
    editor->setObjectName(name);
    return editor;
}

class Drafting
{
public:
    explicit Drafting(bool drawings = true)
    {
        main.setWindowTitle(QStringLiteral("Drafting"));
        view = main.menuBar()->addMenu(QStringLiteral("&View"));
        DockPanelManager *m = manager();

        auto *findEdit = new QLineEdit;
        findEdit->setObjectName(QStringLiteral("find"));
        add(m->addDockPanel(QStringLiteral("Find"), QSize(300, 60), Orvane::BottomDockPanelArea), findEdit);

        DockWidgetPanel *properties =
            m->addDockPanel(QStringLiteral("Properties"), QSize(220, 200), Orvane::RightDockPanelArea);
        add(properties, editorNamed(QStringLiteral("properties")));
        add(m->addDockPanel(QStringLiteral("Layers"), Orvane::InsideDockPanelArea, properties),
            editorNamed(QStringLiteral("layers")));
        properties->activate();

        DockWidgetPanel *console =
            m->addDockPanel(QStringLiteral("Console"), QSize(240, 200), Orvane::LeftDockPanelArea);
        add(console, editorNamed(QStringLiteral("console")));

        DockWidgetPanel *output =
            m->addDockPanel(QStringLiteral("Output"), QSize(300, 140), Orvane::LeftDockPanelArea);
        add(output, editorNamed(QStringLiteral("output")));

        DockWidgetPanel *watch = m->addDockPanel(QStringLiteral("Watch"), QSize(300, 140), Orvane::TopDockPanelArea);
        add(watch, editorNamed(QStringLiteral("watch")));
        add(m->addDockPanel(QStringLiteral("Locals"), Orvane::InsideDockPanelArea, watch),
            editorNamed(QStringLiteral("locals")));
        watch->activate();

        if (drawings) {
            for (const QString &name : { QStringLiteral("plan"), QStringLiteral("elevation") }) {
                DockDocumentPanel *document = m->addDocumentPanel(name + QStringLiteral(".dwg"));
                auto *splitter = new QSplitter(Qt::Vertical);
                splitter->addWidget(editorNamed(name + QStringLiteral(" sketch")));
                splitter->addWidget(editorNamed(name + QStringLiteral(" notes")));
                add(document, splitter);
            }
        }
        main.setGeometry(40, 40, 900, 640);
    }

    void add(DockWidgetPanel *panel, QWidget *content)
    {
        panel->setId(panel->caption().toLower());
        panel->setWidget(content);
        view->addAction(panel->visibleAction());
        panels.insert(panel->id(), panel);
    }

    DockPanelManager *manager() const { return main.dockPanelManager(); }
    DockWidgetPanel *panel(const QString &id) const { return panels.value(id); }
    DockWindow *windowOf(const QString &id) const
    {
        DockWidgetPanel *p = panel(id);
        return p != nullptr ? qobject_cast<DockWindow *>(p->topDockWindow()) : nullptr;
    }

    // Every typing widget of the application, by name.
    QWidget *editor(const QString &name) const
    {
        for (DockWidgetPanel *p : panels) {
            if (p == nullptr || p->widget() == nullptr)
                continue;
            if (p->widget()->objectName() == name)
                return p->widget();
            if (auto *found = p->widget()->findChild<QWidget *>(name))
                return found;
        }
        return nullptr;
    }
    QList<QWidget *> editors() const
    {
        QList<QWidget *> all;
        for (DockWidgetPanel *p : panels) {
            if (p == nullptr || p->widget() == nullptr)
                continue;
            if (qobject_cast<QLineEdit *>(p->widget()) != nullptr || qobject_cast<QPlainTextEdit *>(p->widget()) != nullptr)
                all.append(p->widget());
            for (QPlainTextEdit *child : p->widget()->findChildren<QPlainTextEdit *>())
                all.append(child);
        }
        return all;
    }

    // The tool's windows as the user has them: Output floats alone, Watch
    // with Locals; Console is pinned to the left edge.
    void arrange()
    {
        DockPanelManager *m = manager();
        m->setDockPanelAutoHide(panel(QStringLiteral("console")), true);
        m->setDockPanelFloat(panel(QStringLiteral("output")), true);
        if (DockWindow *window = windowOf(QStringLiteral("output")))
            window->setGeometry(100, 720, 380, 200);
        m->setDockPanelFloat(panel(QStringLiteral("watch")), true);
        if (windowOf(QStringLiteral("locals")) != windowOf(QStringLiteral("watch")))
            m->insertDockPanel(panel(QStringLiteral("locals")), Orvane::InsideDockPanelArea, panel(QStringLiteral("watch")));
        if (DockWindow *window = windowOf(QStringLiteral("watch")))
            window->setGeometry(520, 720, 380, 220);
    }

    DockMainWindow main;
    QMenu *view = nullptr;
    QHash<QString, QPointer<DockWidgetPanel>> panels;
};

// The keys the framework leaves to the application, wired as the README
// shows.
void wireKeys(DockMainWindow &window, DockWidgetPanel *findPanel, DockWidgetPanel *outputPanel)
{
    DockPanelManager *manager = window.dockPanelManager();
    const auto switchDocument = [manager](int step) {
        const QList<DockDocumentPanel *> documents = manager->documentPanelList();
        if (documents.isEmpty())
            return;
        auto *current = qobject_cast<DockDocumentPanel *>(manager->activeDockPanel());
        qsizetype at = documents.indexOf(current);
        for (qsizetype i = 0; at < 0 && i < documents.size(); ++i) {
            if (documents.at(i)->isActive() && documents.at(i)->isVisible())
                at = i;
        }
        const qsizetype n = documents.size();
        documents.at(((at < 0 ? 0 : at) + step + n) % n)->activate();
    };
    auto *next = new QAction(QObject::tr("Next Document"), &window);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    QObject::connect(next, &QAction::triggered, &window, [switchDocument] { switchDocument(1); });
    auto *previous = new QAction(QObject::tr("Previous Document"), &window);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    QObject::connect(previous, &QAction::triggered, &window, [switchDocument] { switchDocument(-1); });

    auto *goToFind = new QAction(QObject::tr("Find"), &window);
    goToFind->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    QObject::connect(goToFind, &QAction::triggered, findPanel, &DockWidgetPanel::activate);
    outputPanel->visibleAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));

    auto *closePanel = new QAction(QObject::tr("Close"), &window);
    closePanel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    QObject::connect(closePanel, &QAction::triggered, manager, [manager] {
        if (DockWidgetPanel *panel = manager->activeDockPanel())
            manager->closeDockPanel(panel);
    });
    window.addActions({ next, previous, goToFind, outputPanel->visibleAction(), closePanel });
}

// Shows the tool with its floating windows, each settled where the window
// manager put it.
void showTool(Drafting &tool)
{
    tool.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool.main, patience()));
    X11_WAIT_FOR_SETTLED(&tool.main);
    tool.arrange();
    for (const char *id : { "output", "watch" }) {
        QWidget *window = tool.windowOf(QString::fromLatin1(id));
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
        X11_WAIT_FOR_SETTLED(window);
    }
    QVERIFY(tool.panel(QStringLiteral("console"))->isAutoHide());
    DOCK_CHECK(*tool.manager());
}

// A letter pressed where the keyboard is: the name of the one editor it
// reached, or what happened instead.
QString letterLands(const Drafting &tool, QChar letter)
{
    const QList<QWidget *> editors = tool.editors();
    QHash<QWidget *, QString> before;
    for (QWidget *editor : editors)
        before.insert(editor, textOf(editor));
    // The user types once the window system has settled which window has
    // the keyboard: what it was asked already is delivered first.
    QCoreApplication::processEvents();
    static_cast<void>(QTest::qWaitFor(
        [] {
            QWidget *active = QApplication::activeWindow();
            if (active == nullptr || active->windowHandle() != QGuiApplication::focusWindow())
                return false;
            return !onX11() || X11Windows::serverFocus() == active->windowHandle()->winId();
        },
        patience()));
    if (!pressLetter(letter))
        return QStringLiteral("the key could not be pressed");
    const auto changed = [&]() {
        QStringList names;
        for (QWidget *editor : editors) {
            if (textOf(editor) != before.value(editor))
                names.append(editor->objectName());
        }
        return names;
    };
    if (!QTest::qWaitFor([&] { return !changed().isEmpty(); }, patience()))
        return QStringLiteral("nothing: the focus is on %1").arg(describe(QApplication::focusWidget()));
    // A second editor taking the same key would come at once.
    QTest::qWait(onX11() ? 200 : 0);
    const QStringList names = changed();
    if (names.size() != 1)
        return QStringLiteral("several: %1").arg(names.join(QStringLiteral(", ")));
    QWidget *reached = tool.editor(names.constFirst());
    if (textOf(reached) != before.value(reached) + letter)
        return QStringLiteral("%1, whose text became \"%2\"").arg(names.constFirst(), textOf(reached));
    return names.constFirst();
}

// The panel is where the user sees it, with the keyboard in editor, typing.
bool typeIn(QWidget *editor)
{
    if (!workIn(editor))
        return false;
    return type(QStringLiteral("ab"), [editor] { return textOf(editor); });
}

// A click on the close button of a floating window's caption.
bool clickFrameClose(QWidget *window)
{
    WindowTitleBar *frame = WindowTitleBar::find(window);
    if (frame == nullptr)
        return false;
    if (!QTest::qWaitFor([frame] { return frame->titleHeight() > 0; }, patience()))
        return false;
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    const QRect rect = window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton,
                                                       window);
    if (!rect.isValid())
        return false;
    if (onX11())
        return click(window, rect.center());
    QWindow *handle = window->windowHandle();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!waitActive(window))
            return false;
    }
    QTest::mouseMove(handle, rect.center());
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

// The close button of a document's tab.
QAbstractButton *tabCloseButton(DockWidgetPanel *document)
{
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(document->parentPanel());
    QTabBar *tabs = group != nullptr ? group->tabBar() : nullptr;
    if (tabs == nullptr)
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).value<QObject *>() != document)
            continue;
        for (const QTabBar::ButtonPosition side : { QTabBar::RightSide, QTabBar::LeftSide }) {
            if (auto *button = qobject_cast<QAbstractButton *>(tabs->tabButton(i, side)))
                return button;
        }
    }
    return nullptr;
}

const QRegularExpression &focusedAttribute()
{
    static const QRegularExpression re(QStringLiteral("ID=\"([^\"]+)\"[^>]*Focused=\"True\""));
    return re;
}

QString focusedIn(const QByteArray &document)
{
    const QRegularExpressionMatch match = focusedAttribute().match(QString::fromUtf8(document));
    return match.hasMatch() ? match.captured(1) : QString();
}

struct SavedState
{
    QByteArray bars;
    QByteArray panels;
};

SavedState save(DockMainWindow &window)
{
    QBuffer bars, panels;
    bars.open(QIODevice::WriteOnly);
    panels.open(QIODevice::WriteOnly);
    window.saveStateToDevice(&bars, &panels);
    return { bars.data(), panels.data() };
}

bool load(DockMainWindow &window, SavedState state)
{
    QBuffer bars(&state.bars), panels(&state.panels);
    bars.open(QIODevice::ReadOnly);
    panels.open(QIODevice::ReadOnly);
    return window.loadStateFromDevice(&bars, &panels);
}

// Sees a key reach the application, whatever takes it (a widget, a
// shortcut).
class KeySeen : public QObject
{
public:
    explicit KeySeen(int key)
        : m_key(key)
    {
        qApp->installEventFilter(this);
    }
    ~KeySeen() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
            && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++count;
        return false;
    }

    int count = 0;

private:
    int m_key;
};

// Counts the focus taken by widgets outside one panel.
class FocusWatch : public QObject
{
public:
    explicit FocusWatch(QWidget *inside)
        : m_inside(inside)
    {
        qApp->installEventFilter(this);
    }
    ~FocusWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (m_inside.isNull() || (widget != m_inside && !m_inside->isAncestorOf(widget)))
                outside.append(describe(widget));
        }
        return false;
    }

    QStringList outside;

private:
    QPointer<QWidget> m_inside;
};

} // namespace

class tst_DockKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Split by where the panel is, so that each part runs on its own under
    // a window system.
    void closingDockedPanels_data() { closingRows({ "docked alone", "tabbed", "docked alone, no drawing open" }); }
    void closingDockedPanels() { closingWhatHasTheKeyboard(); }
    void closingPinnedAndFloatingPanels_data()
    {
        closingRows({ "auto-hidden, slid out", "floating alone", "floating, tabbed" });
    }
    void closingPinnedAndFloatingPanels() { closingWhatHasTheKeyboard(); }
    void closingDocuments_data() { closingRows({ "document" }); }
    void closingDocuments() { closingWhatHasTheKeyboard(); }
    void layoutsLoadedBack_data();
    void layoutsLoadedBack();
    void documentsGetTheirKeyboardBack_data();
    void documentsGetTheirKeyboardBack();
    void movedPanelsKeepTheKeyboard_data();
    void movedPanelsKeepTheKeyboard();
    void keysTheApplicationGives_data();
    void keysTheApplicationGives();
    void loadsClosingThePanelWorkedIn_data();
    void loadsClosingThePanelWorkedIn();
    void firstFocusActivatesItsPanel_data();
    void firstFocusActivatesItsPanel();

private:
    void closingRows(std::initializer_list<const char *> kinds);
    void closingWhatHasTheKeyboard();
};

void tst_DockKeyboard::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|grabbing the (mouse|keyboard)|raise\\(\\))).*")));
}

void tst_DockKeyboard::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
}

// The panel the keyboard is in, by where it is.
static QString panelOfKind(const QString &kind)
{
    if (kind.startsWith(QLatin1String("docked alone")))
        return QStringLiteral("find");
    if (kind == QLatin1String("tabbed"))
        return QStringLiteral("properties");
    if (kind == QLatin1String("auto-hidden, slid out"))
        return QStringLiteral("console");
    if (kind == QLatin1String("floating alone"))
        return QStringLiteral("output");
    if (kind == QLatin1String("floating, tabbed"))
        return QStringLiteral("watch");
    return QStringLiteral("elevation.dwg");
}

void tst_DockKeyboard::closingRows(std::initializer_list<const char *> kinds)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("route");
    // Where the next letter lands: an editor's name, or "tab chain" for the
    // next widget of the window's Tab chain.
    QTest::addColumn<QString>("expected");
    const char *const routes[] = { "title-bar button", "closeDockPanel", "View entry", "toggle action",
                                   "Hide command",     "hide()",         "pin button" };
    for (const char *kindName : kinds) {
        const QString kind = QString::fromLatin1(kindName);
        for (const char *routeName : routes) {
            const QString route = QString::fromLatin1(routeName);
            // The pin is a docked panel's; a group floating alone closes
            // its panels all together by the window's caption.
            if (route == QLatin1String("pin button") && kind != QLatin1String("docked alone")
                && kind != QLatin1String("tabbed"))
                continue;
            if (route == QLatin1String("title-bar button") && kind == QLatin1String("floating, tabbed"))
                continue;
            // A pinned panel's View entry and toggle slide it out.
            const bool viewRoute = route == QLatin1String("View entry") || route == QLatin1String("toggle action");
            if (viewRoute && kind == QLatin1String("auto-hidden, slid out"))
                continue;
            QString expected = QStringLiteral("plan notes");
            // Closed, the panel hands the keyboard to the one that comes to
            // the front in its place; hidden, to the drawing at hand. The
            // View menu is the main window's: clicked, it has the keyboard
            // there already.
            const bool comesToFront = route != QLatin1String("hide()") && route != QLatin1String("pin button")
                && !(route == QLatin1String("View entry") && kind.startsWith(QLatin1String("floating")));
            if (kind == QLatin1String("tabbed") && comesToFront)
                expected = QStringLiteral("layers");
            else if (kind == QLatin1String("floating, tabbed") && comesToFront)
                expected = QStringLiteral("locals");
            else if (kind == QLatin1String("docked alone, no drawing open")
                     || (kind == QLatin1String("document") && !comesToFront))
                expected = QStringLiteral("tab chain");
            QTest::addRow("%s, %s", kindName, routeName) << kind << route << expected;
        }
    }
}

// The user works in a drawing's notes, goes to a panel and types there, then
// closes or hides the panel: the next letter lands where it belongs.
void tst_DockKeyboard::closingWhatHasTheKeyboard()
{
    QFETCH(QString, kind);
    QFETCH(QString, route);
    QFETCH(QString, expected);
    const bool drawings = kind != QLatin1String("docked alone, no drawing open");
    Drafting tool(drawings);
    showTool(tool);
    if (QTest::currentTestFailed())
        return;
    DockPanelManager *m = tool.manager();
    if (drawings) {
        // The drawing at hand is the plan, last typed in below its sketch.
        tool.panel(QStringLiteral("plan.dwg"))->activate();
        QVERIFY(typeIn(tool.editor(QStringLiteral("plan notes"))));
    }
    const QString id = panelOfKind(kind);
    QPointer<DockWidgetPanel> panel = tool.panel(id);
    QVERIFY(panel != nullptr);
    panel->activate();
    QTRY_VERIFY(panel->isVisible());
    // Slid out, the panel is clicked where it stays.
    if (auto *slide = qobject_cast<DockAutoHideWindow *>(panel->topDockWindow())) {
        QTRY_VERIFY_WITH_TIMEOUT(!slide->isAnimating() && slide->geometry() == slide->targetGeometry(), patience());
    }
    QWidget *content = panel->widget();
    QWidget *editor = qobject_cast<QSplitter *>(content) != nullptr ? content->findChild<QPlainTextEdit *>() : content;
    QVERIFY(typeIn(editor));
    QWidget *window = panel->window();

    if (route == QLatin1String("title-bar button")) {
        if (kind == QLatin1String("floating alone")) {
            QVERIFY(clickFrameClose(window));
        } else if (kind == QLatin1String("document")) {
            QAbstractButton *button = tabCloseButton(panel);
            QVERIFY(button != nullptr);
            QTRY_VERIFY(button->isVisible());
            QVERIFY(click(button, button->rect().center()));
        } else {
            auto *title = qobject_cast<DockTitleBar *>(panel->titleBar());
            QVERIFY(title != nullptr);
            QToolButton *button = title->button(0);
            QVERIFY(button != nullptr);
            QTRY_VERIFY(button->isVisible());
            QVERIFY(click(button, button->rect().center()));
        }
    } else if (route == QLatin1String("closeDockPanel")) {
        m->closeDockPanel(panel);
    } else if (route == QLatin1String("View entry")) {
        QMenuBar *bar = tool.main.menuBar();
        QVERIFY(click(bar, bar->actionGeometry(tool.view->menuAction()).center()));
        QTRY_VERIFY_WITH_TIMEOUT(tool.view->isVisible(), patience());
        X11_WAIT_FOR_SETTLED(tool.view);
        // The offscreen platform activates the menu through its event
        // queue: clicked before that, it would be made active when closed.
        if (!onX11())
            QTRY_COMPARE(QGuiApplication::focusWindow(), tool.view->windowHandle());
        const QRect entry = tool.view->actionGeometry(panel->visibleAction());
        QVERIFY(entry.isValid());
        QVERIFY(click(tool.view, entry.center()));
        QTRY_VERIFY_WITH_TIMEOUT(!tool.view->isVisible(), patience());
    } else if (route == QLatin1String("toggle action")) {
        QVERIFY(panel->visibleAction()->isChecked());
        panel->visibleAction()->trigger();
    } else if (route == QLatin1String("Hide command")) {
        panel->orv_d().hideAction->trigger();
    } else if (route == QLatin1String("hide()")) {
        panel->hide();
    } else if (route == QLatin1String("pin button")) {
        auto *title = qobject_cast<DockTitleBar *>(panel->titleBar());
        QVERIFY(title != nullptr);
        QToolButton *button = title->button(1);
        QVERIFY(button != nullptr);
        QTRY_VERIFY(button->isVisible());
        QVERIFY(click(button, button->rect().center()));
    }
    if (route == QLatin1String("hide()"))
        QVERIFY(panel->isHidden());
    else if (route == QLatin1String("pin button"))
        QTRY_VERIFY_WITH_TIMEOUT(panel->isAutoHide(), patience());
    else
        QTRY_VERIFY_WITH_TIMEOUT(panel->isClosed(), patience());

    QString landed = letterLands(tool, QLatin1Char('q'));
    QWidget *focus = QApplication::focusWidget();
    if (expected == QLatin1String("tab chain")) {
        // A shown editor of the main window the panel left, not the panel.
        QWidget *reached = tool.editor(landed);
        QVERIFY2(reached != nullptr, qPrintable(landed));
        QVERIFY2(reached->isVisible() && reached->window() == &tool.main && !panel->isAncestorOf(reached),
                 qPrintable(describe(reached)));
    } else {
        QCOMPARE(landed, expected);
    }
    QVERIFY(focus != nullptr && !focus->isWindow());
    // A current panel the application hid is not the tree's own state.
    if (route != QLatin1String("hide()"))
        DOCK_CHECK(*m);
}

void tst_DockKeyboard::layoutsLoadedBack_data()
{
    QTest::addColumn<QString>("id");
    // Where the keyboard was when the layout was saved.
    QTest::addColumn<QString>("editor");
    // The next start knows nothing of the widget last focused inside a
    // content: the first of its chain takes the keys.
    QTest::addColumn<QString>("editorAtNextStart");
    const struct
    {
        const char *name;
        const char *id;
        const char *editor;
        const char *editorAtNextStart;
    } cases[] = {
        { "docked alone", "find", "find", "find" },
        { "tabbed, behind another", "layers", "layers", "layers" },
        { "auto-hidden, slid out", "console", "console", "console" },
        { "floating alone", "output", "output", "output" },
        { "floating, tabbed", "locals", "locals", "locals" },
        { "document", "elevation.dwg", "elevation sketch", "elevation sketch" },
        { "document, below its sketch", "plan.dwg", "plan notes", "plan sketch" },
    };
    for (const auto &c : cases) {
        for (const char *when : { "at once", "at the next start" }) {
            QTest::addRow("%s, %s", c.name, when)
                << QString::fromLatin1(c.id) << QString::fromLatin1(c.editor)
                << QString::fromLatin1(QByteArray(when) == "at once" ? c.editor : c.editorAtNextStart);
        }
    }
}

// The keyboard in a panel when the layout is saved is there again when it is
// loaded, into the same window at once or into a new one at the next start;
// and the save that follows names the same panel, start after start.
void tst_DockKeyboard::layoutsLoadedBack()
{
    QFETCH(QString, id);
    QFETCH(QString, editor);
    QFETCH(QString, editorAtNextStart);
    const bool atOnce = QByteArray(QTest::currentDataTag()).endsWith("at once");
    auto tool = std::make_unique<Drafting>();
    showTool(*tool);
    if (QTest::currentTestFailed())
        return;
    // The user worked in the plan, then in the panel.
    tool->panel(QStringLiteral("plan.dwg"))->activate();
    QVERIFY(typeIn(tool->editor(QStringLiteral("plan notes"))));
    tool->panel(id)->activate();
    QVERIFY(typeIn(tool->editor(editor)));
    QTRY_COMPARE(tool->manager()->activeDockPanel(), tool->panel(id));
    SavedState state = save(tool->main);
    QCOMPARE(focusedIn(state.panels), id);

    for (int round = 1; round <= 2; ++round) {
        if (atOnce) {
            // The user works elsewhere, then takes the workspace back.
            QVERIFY(typeIn(tool->editor(QStringLiteral("properties"))));
            QVERIFY(load(tool->main, state));
        } else {
            tool.reset();
            tool = std::make_unique<Drafting>();
            QVERIFY(load(tool->main, state));
            tool->main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tool->main, patience()));
            X11_WAIT_FOR_SETTLED(&tool->main);
        }
        // The floating windows come back with the layout.
        for (const char *floating : { "output", "watch" }) {
            QWidget *window = tool->windowOf(QString::fromLatin1(floating));
            QVERIFY(window != nullptr);
            // Shown from the event loop.
            QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), patience());
            QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
            X11_WAIT_FOR_SETTLED(window);
        }
        const QString wanted = atOnce ? editor : editorAtNextStart;
        QWidget *target = tool->editor(wanted);
        QVERIFY(target != nullptr);
        const auto holds = [target] {
            return QApplication::focusWidget() == target && QApplication::activeWindow() == target->window();
        };
        const auto where = [round] {
            return QStringLiteral("round %1: the focus is on %2")
                .arg(round)
                .arg(describe(QApplication::focusWidget()));
        };
        QVERIFY2(QTest::qWaitFor(holds, patience()), qPrintable(where()));
        // What the window system still had to deliver changes nothing.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(holds(), qPrintable(where()));
        QCOMPARE(letterLands(*tool, QLatin1Char('q')), wanted);
        QTRY_COMPARE(tool->manager()->activeDockPanel(), tool->panel(id));
        state = save(tool->main);
        QCOMPARE(focusedIn(state.panels), id);
        DOCK_CHECK(*tool->manager());
    }
}

void tst_DockKeyboard::documentsGetTheirKeyboardBack_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("route");
    for (const char *layout : { "documents only", "beside a docked line edit", "beside a panel at the left" }) {
        for (const char *route : { "tab click", "showDockPanel", "activate" })
            QTest::addRow("%s, %s", layout, route) << QString::fromLatin1(layout) << QString::fromLatin1(route);
    }
}

// Two queries, each an editor over its result table. The user works in the
// second one's table, goes to the first, and comes back: the keyboard is in
// the table again, and no widget outside the query took the focus on the way.
void tst_DockKeyboard::documentsGetTheirKeyboardBack()
{
    QFETCH(QString, layout);
    QFETCH(QString, route);
    DockMainWindow main;
    main.setWindowTitle(QStringLiteral("Queries"));
    DockPanelManager *m = main.dockPanelManager();
    QLineEdit *filter = nullptr;
    if (layout == QLatin1String("beside a docked line edit")) {
        DockWidgetPanel *panel = m->addDockPanel(QStringLiteral("Filter"), QSize(300, 60), Orvane::BottomDockPanelArea);
        filter = new QLineEdit;
        panel->setWidget(filter);
    } else if (layout == QLatin1String("beside a panel at the left")) {
        DockWidgetPanel *panel = m->addDockPanel(QStringLiteral("Project"), QSize(180, 200), Orvane::LeftDockPanelArea);
        panel->setWidget(new QPlainTextEdit);
    }
    struct Query
    {
        DockDocumentPanel *panel;
        QPlainTextEdit *editor;
        QTableWidget *table;
    };
    QList<Query> queries;
    for (const char *name : { "customers.sql", "orders.sql" }) {
        Query q;
        q.panel = m->addDocumentPanel(QString::fromLatin1(name));
        auto *splitter = new QSplitter(Qt::Vertical);
        q.editor = new QPlainTextEdit;
        q.table = new QTableWidget(3, 2);
        splitter->addWidget(q.editor);
        splitter->addWidget(q.table);
        q.panel->setWidget(splitter);
        queries.append(q);
    }
    main.setGeometry(40, 40, 800, 560);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, patience()));
    X11_WAIT_FOR_SETTLED(&main);
    if (filter != nullptr)
        QVERIFY(workIn(filter));
    const Query &first = queries.at(0);
    const Query &second = queries.at(1);
    second.panel->activate();
    QTRY_VERIFY(second.panel->isVisible());
    QVERIFY(workIn(second.table));
    first.panel->activate();
    QTRY_VERIFY(first.panel->isVisible() && !second.panel->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && first.panel->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(workIn(first.editor));

    FocusWatch watch(second.panel);
    if (route == QLatin1String("tab click")) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(second.panel->parentPanel());
        QVERIFY(group != nullptr);
        QTabBar *tabs = group->tabBar();
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).value<QObject *>() == second.panel)
                index = i;
        }
        QVERIFY(index >= 0);
        QVERIFY(click(tabs, tabs->tabRect(index).center()));
    } else if (route == QLatin1String("showDockPanel")) {
        m->showDockPanel(second.panel, true);
    } else {
        second.panel->activate();
    }
    QTRY_VERIFY_WITH_TIMEOUT(second.panel->isVisible(), patience());
    QVERIFY2(QTest::qWaitFor([&] { return QApplication::focusWidget() == second.table; }, patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    // What the window system still had to deliver changes nothing.
    QTest::qWait(onX11() ? 300 : 0);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), second.table);
    QVERIFY2(watch.outside.isEmpty(), qPrintable(watch.outside.join(QStringLiteral("; "))));
    QTRY_COMPARE(m->activeDockPanel(), second.panel);
    DOCK_CHECK(*m);
}

void tst_DockKeyboard::movedPanelsKeepTheKeyboard_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("move");
    QTest::newRow("document floated") << QStringLiteral("elevation.dwg") << QStringLiteral("elevation notes")
                                      << QStringLiteral("float");
    QTest::newRow("panel docked alone, floated") << QStringLiteral("find") << QStringLiteral("find")
                                                 << QStringLiteral("float");
    QTest::newRow("tabbed panel, floated with its group")
        << QStringLiteral("properties") << QStringLiteral("properties") << QStringLiteral("float");
    QTest::newRow("floating panel, docked") << QStringLiteral("output") << QStringLiteral("output")
                                            << QStringLiteral("dock");
    QTest::newRow("floating panel in a group, docked") << QStringLiteral("locals") << QStringLiteral("locals")
                                                       << QStringLiteral("dock");
    QTest::newRow("auto-hidden panel, slid out, docked") << QStringLiteral("console") << QStringLiteral("console")
                                                         << QStringLiteral("dock");
}

// The application floats or docks the panel the user types in (as its
// Float and Dock commands do): the keyboard goes along into the panel's
// window, where it was in the panel, and the panel stays the active one.
void tst_DockKeyboard::movedPanelsKeepTheKeyboard()
{
    QFETCH(QString, id);
    QFETCH(QString, editor);
    QFETCH(QString, move);
    Drafting tool;
    showTool(tool);
    if (QTest::currentTestFailed())
        return;
    DockPanelManager *m = tool.manager();
    tool.panel(QStringLiteral("plan.dwg"))->activate();
    QVERIFY(typeIn(tool.editor(QStringLiteral("plan notes"))));
    QPointer<DockWidgetPanel> panel = tool.panel(id);
    panel->activate();
    QTRY_VERIFY(panel->isVisible());
    if (auto *slide = qobject_cast<DockAutoHideWindow *>(panel->topDockWindow()))
        QTRY_VERIFY_WITH_TIMEOUT(!slide->isAnimating(), patience());
    QWidget *target = tool.editor(editor);
    QVERIFY(typeIn(target));
    QTRY_COMPARE(m->activeDockPanel(), panel.data());

    m->setDockPanelFloat(panel, move == QLatin1String("float"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), patience());
    QCOMPARE(panel->isFloat(), move == QLatin1String("float"));
    QWidget *window = panel->window();
    QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
    X11_WAIT_FOR_SETTLED(window);
    // The window's own focus is in the panel, wherever the keyboard is.
    QTRY_COMPARE(window->focusWidget(), target);
    QVERIFY2(QTest::qWaitFor([&] { return QApplication::activeWindow() == window && QApplication::focusWidget() == target; },
                             patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    QCOMPARE(letterLands(tool, QLatin1Char('q')), editor);
    QTRY_COMPARE(m->activeDockPanel(), panel.data());
    DOCK_CHECK(*m);
}

void tst_DockKeyboard::keysTheApplicationGives_data()
{
    QTest::addColumn<QString>("keys");
    // The panel whose editor has the keyboard first; "" for the plan.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected");
    QTest::newRow("next document") << QStringLiteral("ctrl+Tab") << QString() << QStringLiteral("elevation sketch");
    QTest::newRow("next document, round to the first")
        << QStringLiteral("ctrl+Tab ctrl+Tab") << QString() << QStringLiteral("plan notes");
    QTest::newRow("previous document") << QStringLiteral("ctrl+shift+Tab") << QString()
                                       << QStringLiteral("elevation sketch");
    QTest::newRow("next document from a tool panel")
        << QStringLiteral("ctrl+Tab") << QStringLiteral("properties") << QStringLiteral("elevation sketch");
    QTest::newRow("a panel brought forward") << QStringLiteral("ctrl+shift+f") << QString() << QStringLiteral("find");
    QTest::newRow("a panel shown by its View entry's key")
        << QStringLiteral("ctrl+alt+o ctrl+alt+o") << QString() << QStringLiteral("output");
    QTest::newRow("the panel worked in, closed") << QStringLiteral("ctrl+F4") << QStringLiteral("find")
                                                 << QStringLiteral("plan notes");
    QTest::newRow("the document worked in, closed")
        << QStringLiteral("ctrl+Tab ctrl+F4") << QString() << QStringLiteral("plan notes");
}

// Document switching and the panel commands on the keys the README wires
// them to: the keyboard lands where the command sends it.
void tst_DockKeyboard::keysTheApplicationGives()
{
    QFETCH(QString, keys);
    QFETCH(QString, from);
    QFETCH(QString, expected);
    Drafting tool;
    wireKeys(tool.main, tool.panel(QStringLiteral("find")), tool.panel(QStringLiteral("output")));
    showTool(tool);
    if (QTest::currentTestFailed())
        return;
    tool.panel(QStringLiteral("plan.dwg"))->activate();
    QVERIFY(typeIn(tool.editor(QStringLiteral("plan notes"))));
    if (!from.isEmpty()) {
        tool.panel(from)->activate();
        QVERIFY(typeIn(tool.editor(from)));
    }
    for (const QString &name : keys.split(QLatin1Char(' '))) {
        Key key{ nullptr, 0, Qt::NoModifier, QString() };
        const QByteArray x11 = name.toLatin1();
        key.x11 = x11.constData();
        key.modifiers.setFlag(Qt::ControlModifier, name.contains(QLatin1String("ctrl+")));
        key.modifiers.setFlag(Qt::ShiftModifier, name.contains(QLatin1String("shift+")));
        key.modifiers.setFlag(Qt::AltModifier, name.contains(QLatin1String("alt+")));
        const QString last = name.section(QLatin1Char('+'), -1);
        if (last == QLatin1String("Tab"))
            key.key = key.modifiers.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
        else if (last == QLatin1String("F4"))
            key.key = Qt::Key_F4;
        else
            key.key = Qt::Key_A + (last.at(0).unicode() - 'a');
        KeySeen seen(key.key);
        QVERIFY(press(key));
        // Each key's command has run before the next is pressed.
        QVERIFY2(QTest::qWaitFor([&seen] { return seen.count > 0; }, patience()),
                 qPrintable(QStringLiteral("%1 did not arrive").arg(name)));
        QCoreApplication::processEvents();
    }
    QCOMPARE(letterLands(tool, QLatin1Char('q')), expected);
    DOCK_CHECK(*tool.manager());
}

void tst_DockKeyboard::loadsClosingThePanelWorkedIn_data()
{
    QTest::addColumn<QString>("worked");
    QTest::addColumn<bool>("closedByLoad");
    QTest::addColumn<bool>("drawings");
    // The layout's focus was in a panel this version no longer has, or it
    // names none (a default layout, a writer that records no focus).
    QTest::addColumn<bool>("focusInDroppedPanel");
    // The editor the next letter reaches; "" for the first typing widget of
    // the window's Tab chain, whichever that is.
    QTest::addColumn<QString>("expected");
    const struct
    {
        const char *name;
        const char *worked;
        bool closedByLoad;
        bool drawings;
        const char *expected;
    } cases[] = {
        { "docked alone, closed by the load", "find", true, true, "plan notes" },
        { "tabbed, closed by the load", "properties", true, true, "plan notes" },
        { "auto-hidden, slid out, closed by the load", "console", true, true, "plan notes" },
        { "floating alone, closed by the load", "output", true, true, "plan notes" },
        { "docked alone, closed by the load, no drawing open", "find", true, false, "" },
        { "docked alone, left open by the load", "find", false, true, "find" },
        { "tabbed, left open by the load", "properties", false, true, "properties" },
    };
    for (const auto &c : cases) {
        for (const bool dropped : { true, false }) {
            QTest::addRow("%s, %s", c.name,
                          dropped ? "focus saved in a panel since dropped" : "no focus in the layout")
                << QString::fromLatin1(c.worked) << c.closedByLoad << c.drawings << dropped
                << QString::fromLatin1(c.expected);
        }
    }
}

// A layout loaded while the user types in a panel (the next version's start
// with the previous version's layout, a "reset layout" command) that names
// no open panel to take the keyboard: the keyboard stays where it is when
// that panel stays open, else goes on as when the panel closes, and the
// next letter reaches an editor, never the bare window.
void tst_DockKeyboard::loadsClosingThePanelWorkedIn()
{
    QFETCH(QString, worked);
    QFETCH(bool, closedByLoad);
    QFETCH(bool, drawings);
    QFETCH(bool, focusInDroppedPanel);
    QFETCH(QString, expected);
    Drafting tool(drawings);
    showTool(tool);
    if (QTest::currentTestFailed())
        return;
    DockPanelManager *m = tool.manager();
    // A panel the next version of the application no longer has.
    QPointer<DockWidgetPanel> dropped = m->addDockPanel(QStringLiteral("Old"), QSize(200, 120), Orvane::RightDockPanelArea);
    dropped->setId(QStringLiteral("old"));
    QPlainTextEdit *droppedEditor = editorNamed(QStringLiteral("old"));
    dropped->setWidget(droppedEditor);
    if (drawings) {
        tool.panel(QStringLiteral("plan.dwg"))->activate();
        QVERIFY(typeIn(tool.editor(QStringLiteral("plan notes"))));
    }
    DockWidgetPanel *panel = tool.panel(worked);
    if (closedByLoad)
        m->closeDockPanel(panel);
    if (focusInDroppedPanel) {
        dropped->activate();
        QVERIFY(typeIn(droppedEditor));
        QTRY_COMPARE(m->activeDockPanel(), dropped.data());
    }
    SavedState state = save(tool.main);
    if (focusInDroppedPanel) {
        QCOMPARE(focusedIn(state.panels), QStringLiteral("old"));
    } else {
        state.panels.replace(" Focused=\"True\"", "");
        QCOMPARE(focusedIn(state.panels), QString());
    }
    m->removeDockPanel(dropped);
    delete dropped;
    m->forgetDockPanel(QStringLiteral("old"));

    // The user works in the panel.
    panel->activate();
    QVERIFY(!m->isDockPanelClosed(panel));
    QWidget *editor = tool.editor(worked);
    QVERIFY(typeIn(editor));
    QVERIFY(load(tool.main, state));
    QCOMPARE(m->isDockPanelClosed(panel), closedByLoad);
    for (const char *floating : { "output", "watch" }) {
        QWidget *window = tool.windowOf(QString::fromLatin1(floating));
        if (window == nullptr || m->isDockPanelClosed(tool.panel(QString::fromLatin1(floating))))
            continue;
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), patience());
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
        X11_WAIT_FOR_SETTLED(window);
    }
    const auto where = [] { return QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget())); };
    if (!expected.isEmpty()) {
        QWidget *target = tool.editor(expected);
        QVERIFY(target != nullptr);
        const auto holds = [target] {
            return QApplication::focusWidget() == target && QApplication::activeWindow() == target->window();
        };
        QVERIFY2(QTest::qWaitFor(holds, patience()), qPrintable(where()));
        QCOMPARE(letterLands(tool, QLatin1Char('q')), expected);
    } else {
        const auto typing = [&tool] {
            QWidget *focus = QApplication::focusWidget();
            return focus != nullptr && focus->isVisible() && tool.editors().contains(focus)
                && QApplication::activeWindow() == focus->window();
        };
        QVERIFY2(QTest::qWaitFor(typing, patience()), qPrintable(where()));
        const QString reached = letterLands(tool, QLatin1Char('q'));
        QVERIFY2(reached != worked && tool.editor(reached) != nullptr && tool.editor(reached)->isVisible(),
                 qPrintable(reached));
    }
    DOCK_CHECK(*m);
}

void tst_DockKeyboard::firstFocusActivatesItsPanel_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("deactivatedFirst");
    for (const char *setUp : { "plain central widget, then the manager", "start page, then the manager",
                               "the manager, then the central widget", "docking main window, no document" }) {
        QTest::addRow("%s", setUp) << QString::fromLatin1(setUp) << false;
    }
    QTest::newRow("panel deactivated by the application, then activated")
        << QStringLiteral("plain central widget, then the manager") << true;
}

// A window whose keyboard first lands in a panel as it becomes active (the
// panels-only set-up the README shows): that panel is the active one, told
// once, activate() on it keeps it so, and the close key closes it.
void tst_DockKeyboard::firstFocusActivatesItsPanel()
{
    QFETCH(QString, setUp);
    QFETCH(bool, deactivatedFirst);
    std::unique_ptr<QWidget> main;
    DockPanelManager *m = nullptr;
    if (setUp.startsWith(QLatin1String("docking main window"))) {
        auto *window = new DockMainWindow;
        main.reset(window);
        m = window->dockPanelManager();
    } else {
        auto *window = new QMainWindow;
        main.reset(window);
        if (setUp.startsWith(QLatin1String("plain")))
            window->setCentralWidget(new QWidget);
        else if (setUp.startsWith(QLatin1String("start page")))
            window->setCentralWidget(new QLabel(QStringLiteral("Welcome")));
        m = new DockPanelManager(window);
    }
    main->setWindowTitle(QStringLiteral("Properties tool"));
    DockWidgetPanel *props = m->addDockPanel(QStringLiteral("Props"), QSize(250, 300), Orvane::RightDockPanelArea);
    auto *propsEdit = new QLineEdit;
    propsEdit->setObjectName(QStringLiteral("props"));
    props->setWidget(propsEdit);
    DockWidgetPanel *log = m->addDockPanel(QStringLiteral("Log"), QSize(250, 120), Orvane::BottomDockPanelArea);
    log->setWidget(editorNamed(QStringLiteral("log")));
    if (setUp.endsWith(QLatin1String("then the central widget"))) {
        static_cast<QMainWindow *>(main.get())->setCentralWidget(editorNamed(QStringLiteral("central")));
    }
    QHash<DockWidgetPanel *, int> told;
    QObject::connect(m, &DockPanelManager::dockPanelActivated, m, [&told](DockWidgetPanel *p) { ++told[p]; });
    int toldInactive = 0;
    QObject::connect(m, &DockPanelManager::dockPanelDeactivated, m, [&toldInactive] { ++toldInactive; });
    auto *closePanel = new QAction(QObject::tr("Close"), main.get());
    closePanel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    QObject::connect(closePanel, &QAction::triggered, m, [m] {
        if (DockWidgetPanel *panel = m->activeDockPanel())
            m->closeDockPanel(panel);
    });
    main->addAction(closePanel);
    main->setGeometry(60, 60, 900, 600);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get(), patience()));
    X11_WAIT_FOR_SETTLED(main.get());
    QVERIFY(waitActive(main.get()));
    QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, patience()));

    DockWidgetPanel *first = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w != nullptr && first == nullptr; w = w->parentWidget())
        first = qobject_cast<DockWidgetPanel *>(w);
    if (deactivatedFirst) {
        QVERIFY(workIn(propsEdit));
        QTRY_COMPARE(m->activeDockPanel(), props);
        QTRY_COMPARE(told.value(props), 1);
        props->deactivate();
        QTRY_COMPARE(m->activeDockPanel(), nullptr);
        // The application has been told, before the panel comes back.
        QTRY_COMPARE(toldInactive, 1);
        first = props;
        told.clear();
    } else {
        // Where the window's first focus goes is Qt's choice: in these
        // set-ups it is a panel's editor.
        QVERIFY2(first != nullptr, qPrintable(describe(QApplication::focusWidget())));
        QTRY_COMPARE(m->activeDockPanel(), first);
    }
    first->activate();
    QTRY_COMPARE(m->activeDockPanel(), first);
    QVERIFY(first->isActive());
    QTRY_COMPARE(told.value(first), 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(told.value(first), 1);
    QCOMPARE(told.size(), 1);

    // The close key closes the panel worked in; the next letter reaches an
    // editor still shown.
    Key closeKey{ "ctrl+F4", Qt::Key_F4, Qt::ControlModifier, QString() };
    QVERIFY(press(closeKey));
    QTRY_VERIFY_WITH_TIMEOUT(m->isDockPanelClosed(first), patience());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr && focus->isVisible() && !textOf(focus).isNull(), qPrintable(describe(focus)));
    QVERIFY(type(QStringLiteral("q"), [focus] { return textOf(focus); }));
}

DOCK_KEYBOARD_TEST_MAIN(tst_DockKeyboard)
#include "tst_dockkeyboard.moc"
