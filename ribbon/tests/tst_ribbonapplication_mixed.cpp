// The mouse and the keyboard together, in applications as developers ship
// them (a document editor with a backstage, a table program): Alt held while
// the mouse clicks, drags or wheels, then typing; the pointer crossing every
// backstage page while the user types into one of its fields; every backstage
// entry chosen by mouse, then typing. The typed text lands where the user
// was, and no command runs that the user did not choose.
#include "tst_ribbonapplication.h"

#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbackstagewidgets.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonpage_p.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include "dpihelpers.h"
#include "x11windows.h"

#include <QtCore/QProcess>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Where a platform sends keys: the open popup, else the focus widget, else
// the active window.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

// Alt as a platform delivers it: the override and the press (again for a
// key held down), later the release.
void altDown(bool repeat = false)
{
    QWidget *target = keyTarget();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier, QString(), repeat);
    override.setAccepted(false);
    QApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), repeat);
    QApplication::sendEvent(target, &press);
}

void altUp()
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(keyTarget(), &release);
}

void type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(keyTarget(), c.toLatin1());
}

// The pointer moved to a place of a widget, as far as the application: on a
// display the move comes back from the server after the call.
bool pointTo(QWidget *widget, const QPoint &at)
{
    QString why;
    if (X11Windows::pointTo(widget, at, &why))
        return true;
    qWarning("%s", qPrintable(why));
    return false;
}

bool pointTo(QWidget *widget)
{
    return pointTo(widget, widget->rect().center());
}

QIcon squareIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A ribbon application: its commands logged as they run, key tips on the
// commands whose letters the user types next into the document.
struct MixedApp
{
    RibbonWindow w;
    RibbonPage *home = nullptr;
    RibbonPage *insert = nullptr;
    QStringList ran;

    virtual ~MixedApp() = default;
    // Where the user types, and the surface the mouse works on.
    virtual QWidget *document() const = 0;
    virtual QWidget *surface() const = 0;
    // Letters that open Home by its key tip and run a command of it.
    virtual QString letters() const = 0;
    // What the typing left in the document, an edit in progress committed.
    virtual QString typed() = 0;
    // What the document shows meanwhile, an edit in progress as it stands.
    virtual QString shown() const = 0;

    void build()
    {
        w.bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
        home = w.bar->addPage(QStringLiteral("&Home"));
        insert = w.bar->addPage(QStringLiteral("&Insert"));
        insert->addGroup(QStringLiteral("Tables"))->addAction(squareIcon(Qt::darkGreen), QStringLiteral("Table"),
                                                              Qt::ToolButtonTextUnderIcon);
        for (const char *name : { "Design", "Layout" }) {
            RibbonPage *page = w.bar->addPage(QStringLiteral("Table %1").arg(QLatin1String(name)));
            page->setContextTitle(QStringLiteral("Table Tools"));
            page->setContextColor(QColor(Qt::darkGreen));
            page->addGroup(QStringLiteral("%1 Tools").arg(QLatin1String(name)))
                ->addAction(squareIcon(Qt::darkCyan), QStringLiteral("%1 It").arg(QLatin1String(name)),
                            Qt::ToolButtonTextUnderIcon);
        }
        w.bar->setContextualTabsVisible(true);
    }

    void show()
    {
        w.window.setGeometry(120, 120, 1100, 560);
        w.window.show();
        w.window.activateWindow();
        // The input tool aims at global positions and types into the window
        // the server gives the keyboard: the window manager must have placed
        // the window where Qt believes it is, and activated it.
        X11_WAIT_FOR_ACTIVE(&w.window);
        document()->setFocus();
        QTRY_VERIFY(document()->hasFocus());
        // The application button opens the backstage or menu the user asks for.
        for (QAction *action : w.window.findChildren<QAction *>()) {
            if (w.bar->systemButton() == nullptr || action != w.bar->systemButton()->defaultAction())
                logCommand(action);
        }
    }

    void logCommand(QAction *action)
    {
        QObject::connect(action, &QAction::triggered, &w.window,
                         [this, action] { ran << action->text().remove(QLatin1Char('&')); });
    }

    // The offscreen platform leaves no window active once a popup has
    // closed: the window is activated again, as the system would.
    void reactivate()
    {
        if (!w.window.isActiveWindow() && QApplication::activePopupWidget() == nullptr) {
            w.window.activateWindow();
            X11_WAIT_FOR_ACTIVE(&w.window);
        }
    }
};

// A document editor: Home with the clipboard and editing commands, Insert,
// contextual table pages, the search field, and a backstage with an
// information page, Open with its recent files, Save As with a file name
// field and the recent folders, Print, and the commands Save and Close.
struct DocumentEditor : MixedApp
{
    QTextEdit *text = new QTextEdit;
    RibbonBackstageView *backstage = nullptr;
    QList<QAction *> pageEntries;
    QList<QAction *> commands;
    QList<RibbonPageSystemRecentFileList *> recentLists;
    QStringList opened;

    DocumentEditor()
    {
        w.window.setCentralWidget(text);
        build();
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        for (const char *name : { "Paste", "Cut", "Copy" })
            clipboard->addAction(squareIcon(Qt::darkBlue), QString::fromLatin1(name), Qt::ToolButtonTextBesideIcon);
        RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
        QAction *remove = editing->addAction(squareIcon(Qt::darkRed), QStringLiteral("Delete"), Qt::ToolButtonTextUnderIcon);
        RibbonBar::setKeyTip(remove, QStringLiteral("D"));
        editing->addAction(squareIcon(Qt::darkYellow), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);

        w.bar->addSystemButton(QStringLiteral("&File"));
        backstage = new RibbonBackstageView(&w.window);
        auto *info = page(QStringLiteral("Info"));
        info->layout()->addWidget(new QLabel(QStringLiteral("Report.docx, 12 pages")));
        field(info, new QLineEdit, QStringLiteral("title"));
        info->layout()->addWidget(new QPushButton(QStringLiteral("Protect Document")));
        auto *open = page(QStringLiteral("Open"));
        field(open, new QLineEdit, QStringLiteral("search"));
        open->layout()->addWidget(new RibbonBackstageButton(open));
        recent(open, QStringLiteral("Recent Documents"),
               { QStringLiteral("/home/ann/Report.docx"), QStringLiteral("/home/ann/Budget 2027.xlsx"),
                 QStringLiteral("/home/ann/Plan.docx") });
        auto *saveAs = page(QStringLiteral("Save As"));
        field(saveAs, new QLineEdit, QStringLiteral("file name"));
        auto *kind = new QComboBox;
        kind->addItems({ QStringLiteral("Document"), QStringLiteral("Plain Text") });
        saveAs->layout()->addWidget(kind);
        recent(saveAs, QStringLiteral("Recent Folders"),
               { QStringLiteral("/home/ann/Documents"), QStringLiteral("/home/ann/Reports") });
        saveAs->layout()->addWidget(new QPushButton(QStringLiteral("Save")));
        auto *print = page(QStringLiteral("Print"));
        field(print, new QSpinBox, QStringLiteral("copies"));
        print->layout()->addWidget(new QPushButton(QStringLiteral("Print")));
        backstage->addSeparator();
        commands << backstage->addAction(QIcon(), QStringLiteral("Save"));
        commands << backstage->addAction(QIcon(), QStringLiteral("Close"));
        w.bar->systemButton()->setBackstage(backstage);
        show();
    }

    QWidget *page(const QString &title)
    {
        auto *page = new RibbonBackstagePage;
        page->setWindowTitle(title);
        new QVBoxLayout(page);
        pageEntries << backstage->addPage(page);
        return page;
    }
    void field(QWidget *page, QWidget *field, const QString &name)
    {
        field->setObjectName(name);
        page->layout()->addWidget(field);
    }
    void recent(QWidget *page, const QString &caption, const QStringList &paths)
    {
        auto *list = new RibbonPageSystemRecentFileList(caption);
        list->updateRecentFileActions(paths);
        page->layout()->addWidget(list);
        QObject::connect(list, &RibbonPageSystemRecentFileList::openRecentFile, &w.window,
                         [this](const QString &path) { opened << path; });
        recentLists << list;
    }

    QWidget *document() const override { return text; }
    QWidget *surface() const override { return text->viewport(); }
    QString letters() const override { return QStringLiteral("hdx"); }
    QString typed() override { return text->toPlainText(); }
    QString shown() const override { return text->toPlainText(); }

    RibbonBackstageViewMenu *menu() const { return backstage->findChild<RibbonBackstageViewMenu *>(); }

    // File, by mouse.
    void openBackstage()
    {
        reactivate();
        QTest::mouseClick(w.bar->systemButton(), Qt::LeftButton);
        QTRY_VERIFY(backstage->isVisible());
    }
    // An entry of the menu column, by mouse: the pointer comes to it first.
    void clickEntry(QAction *entry)
    {
        const QPoint at = backstage->actionGeometry(entry).center();
        QVERIFY(!at.isNull());
        QVERIFY(pointTo(menu(), at));
        QTRY_VERIFY(RibbonBackstageViewPrivate::get(backstage)->m_hoveredAction == entry);
        QTest::mouseClick(menu(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QAction *entryOf(const QString &title) const
    {
        for (QAction *entry : backstage->actions()) {
            if (entry->text().remove(QLatin1Char('&')) == title)
                return entry;
        }
        return nullptr;
    }
    QWidget *pageOf(QAction *entry) const { return static_cast<QWidgetAction *>(entry)->defaultWidget(); }
    bool keysInBackstage() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus != nullptr && (focus == backstage || backstage->isAncestorOf(focus));
    }
};

// A table program: Home with the row commands, the current cell edited by
// typing.
struct TableProgram : MixedApp
{
    QTableWidget *table = new QTableWidget(12, 6);

    TableProgram()
    {
        w.window.setCentralWidget(table);
        table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
        build();
        RibbonGroup *rows = home->addGroup(QStringLiteral("Rows"));
        QAction *insertRow = rows->addAction(squareIcon(Qt::darkBlue), QStringLiteral("Insert Row"),
                                             Qt::ToolButtonTextUnderIcon);
        QObject::connect(insertRow, &QAction::triggered, table, [this] { table->insertRow(table->currentRow()); });
        QAction *deleteRow = rows->addAction(squareIcon(Qt::darkRed), QStringLiteral("Delete Row"),
                                             Qt::ToolButtonTextUnderIcon);
        RibbonBar::setKeyTip(deleteRow, QStringLiteral("D"));
        QObject::connect(deleteRow, &QAction::triggered, table, [this] { table->removeRow(table->currentRow()); });
        home->addGroup(QStringLiteral("Sort"))->addAction(squareIcon(Qt::darkYellow), QStringLiteral("Sort"),
                                                          Qt::ToolButtonTextUnderIcon);
        table->setCurrentCell(0, 0);
        show();
    }

    QWidget *document() const override { return table; }
    QWidget *surface() const override { return table->viewport(); }
    QString letters() const override { return QStringLiteral("hodges"); }
    QString typed() override
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && table->viewport()->isAncestorOf(focus)) {
            // The delegate commits after the key, from the event loop.
            QTest::keyClick(focus, Qt::Key_Return);
            if (!QTest::qWaitFor([this] { return !table->viewport()->isAncestorOf(QApplication::focusWidget()); }))
                return QStringLiteral("(the cell's editor stayed open)");
        }
        QTableWidgetItem *item = table->currentItem();
        return item != nullptr ? item->text() : QString();
    }
    QString shown() const override
    {
        if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            editor != nullptr && table->viewport()->isAncestorOf(editor))
            return editor->text();
        QTableWidgetItem *item = table->currentItem();
        return item != nullptr ? item->text() : QString();
    }
};

std::unique_ptr<MixedApp> makeApp(const QString &kind)
{
    if (kind == QLatin1String("table program"))
        return std::make_unique<TableProgram>();
    return std::make_unique<DocumentEditor>();
}

// The place the mouse works on: the document, a tab, the ribbon's page.
QPair<QWidget *, QPoint> placeOf(MixedApp *app, const QString &where)
{
    if (where == QLatin1String("tab strip")) {
        QWidget *tab = RibbonPagePrivate::get(app->insert)->tab();
        return { tab, tab->rect().center() };
    }
    if (where == QLatin1String("ribbon page")) {
        RibbonPage *page = app->w.bar->currentPage();
        return { page, QPoint(page->width() - 6, page->height() / 2) };
    }
    QWidget *surface = app->surface();
    return { surface, QPoint(surface->width() / 3, surface->height() / 3) };
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

void tst_RibbonApplication::altWithMouse_data()
{
    // Each way the mouse is used while Alt is held, as a window manager that
    // leaves Alt and the mouse to the window delivers it, in each place; and
    // the window losing the keyboard while Alt is down.
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("where");
    for (const char *app : { "document editor", "table program" }) {
        for (const char *way : { "click", "double click", "middle click", "drag", "press, Alt up, release", "move",
                                 "wheel", "click, Alt repeats" }) {
            for (const char *where : { "document", "tab strip", "ribbon page" })
                QTest::addRow("%s, %s, %s", app, way, where) << app << way << where;
        }
        for (const char *way : { "window deactivated", "keyboard grabbed", "window moved by the manager",
                                 "desktops switched by the manager" })
            QTest::addRow("%s, %s", app, way) << app << way << QString();
    }
}

void tst_RibbonApplication::altWithMouse()
{
    QFETCH(QString, app);
    QFETCH(QString, way);
    QFETCH(QString, where);
    std::unique_ptr<MixedApp> a = makeApp(app);
    if (QTest::currentTestFailed())
        return;
    const int rows = app == QLatin1String("table program") ? static_cast<TableProgram *>(a.get())->table->rowCount() : 0;
    QSignalSpy showed(a->w.bar, &RibbonBar::keyTipsShowed);
    QWidget other;
    altDown();
    if (where.isEmpty()) {
        QWindow *window = a->w.window.windowHandle();
        if (way == QLatin1String("window deactivated")) {
            other.setGeometry(QRect(a->w.window.geometry().bottomRight() + QPoint(20, 20), QSize(120, 80)));
            other.show();
            other.activateWindow();
            X11_WAIT_FOR_ACTIVE(&other);
            a->w.window.activateWindow();
            X11_WAIT_FOR_ACTIVE(&a->w.window);
        } else if (way == QLatin1String("keyboard grabbed")) {
            // A window manager's grab of the keyboard: the window loses it and
            // gets it back, too briefly to be deactivated.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(window, &out);
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(window, &in);
        } else {
            // What a window manager's Alt+drag or Alt+wheel leaves the window:
            // the pointer back over it as the grab ends, a new place, or the
            // window gone from under the pointer and back.
            const QPointF inside(window->width() / 2.0, window->height() / 2.0);
            if (way == QLatin1String("desktops switched by the manager")) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(window, &leave);
            }
            QEnterEvent enter(inside, inside, window->mapToGlobal(inside));
            QApplication::sendEvent(window, &enter);
            if (way == QLatin1String("window moved by the manager")) {
                QMoveEvent move(window->position() + QPoint(40, 24), window->position());
                QApplication::sendEvent(window, &move);
            }
        }
        altUp();
    } else {
        const auto [target, at] = placeOf(a.get(), where);
        if (way == QLatin1String("click") || way == QLatin1String("click, Alt repeats")) {
            QTest::mouseClick(target, Qt::LeftButton, Qt::AltModifier, at);
            if (way != QLatin1String("click"))
                altDown(true);
        } else if (way == QLatin1String("double click")) {
            QTest::mouseDClick(target, Qt::LeftButton, Qt::AltModifier, at);
        } else if (way == QLatin1String("middle click")) {
            // The middle button pastes the X selection into a text; Qt's text
            // edit needs one to be there.
            if (QGuiApplication::clipboard()->supportsSelection())
                QGuiApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
            QTest::mouseClick(target, Qt::MiddleButton, Qt::AltModifier, at);
        } else if (way == QLatin1String("drag") || way == QLatin1String("press, Alt up, release")) {
            QTest::mousePress(target, Qt::LeftButton, Qt::AltModifier, at);
            QTest::mouseMove(target, at + QPoint(8, 4));
            if (way != QLatin1String("drag"))
                altUp();
            QTest::mouseRelease(target, Qt::LeftButton, way == QLatin1String("drag") ? Qt::AltModifier : Qt::NoModifier,
                                at + QPoint(16, 8));
        } else if (way == QLatin1String("move")) {
            QVERIFY(pointTo(target, at));
            QVERIFY(pointTo(target, at + QPoint(-10, 5)));
        } else {
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::AltModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        if (way != QLatin1String("press, Alt up, release"))
            altUp();
    }
    QCoreApplication::processEvents();
    QVERIFY(!a->w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 0);
    // The keyboard is where the user was: in the document.
    a->reactivate();
    QTRY_VERIFY2(a->document()->hasFocus() || a->document()->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QStringLiteral("the keys go to %1").arg(QLatin1String(
                     QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className()
                                                            : "nothing"))));
    type(a->letters());
    QVERIFY2(a->typed().contains(a->letters()), qPrintable(a->typed()));
    QVERIFY2(a->ran.isEmpty(), qPrintable(a->ran.join(QStringLiteral(", "))));
    QCOMPARE(showed.count(), 0);
    if (rows > 0)
        QCOMPARE(static_cast<TableProgram *>(a.get())->table->rowCount(), rows);
}

void tst_RibbonApplication::windowManagerAlt_data()
{
    // The window manager's own uses of Alt with the mouse (move, resize,
    // switch desktops), and a button it leaves to the window. An Alt+click
    // it takes to raise or lower the window reaches the window as nothing at
    // all: like a menu bar, the key tips cannot tell it from Alt alone.
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("way");
    for (const char *app : { "document editor", "table program" }) {
        for (const char *way : { "move by Alt+drag", "move, Alt released before the button",
                                 "resize by Alt+right drag", "Alt+wheel to another desktop and back",
                                 "Alt+back button to the window" })
            QTest::addRow("%s, %s", app, way) << app << way;
    }
}

void tst_RibbonApplication::windowManagerAlt()
{
    // Under a real X server and window manager, input from the X test
    // extension as the user's hands give it.
    if (!onX11())
        QSKIP("needs an X server with a window manager (run under run_under_xvfb.sh)");
    QFETCH(QString, app);
    QFETCH(QString, way);
    std::unique_ptr<MixedApp> a = makeApp(app);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy showed(a->w.bar, &RibbonBar::keyTipsShowed);
    if (app == QLatin1String("document editor")) {
        QVERIFY(xdotool({ QStringLiteral("type"), QStringLiteral("ab") }));
        QTRY_COMPARE_WITH_TIMEOUT(a->typed(), QStringLiteral("ab"), 30000);
    }
    const QRect before = a->w.window.frameGeometry();
    QWidget *surface = a->surface();
    // The input tool works in the X server's pixels.
    const QPoint at = orv_toNativeDPI(surface->mapToGlobal(QPoint(surface->width() / 3, surface->height() / 3)), surface);
    const QString x = QString::number(at.x());
    const QString y = QString::number(at.y());
    QVERIFY(xdotool({ QStringLiteral("mousemove"), x, y }));
    QStringList steps{ QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("sleep"), QStringLiteral("0.2") };
    const bool altFirst = way.contains(QLatin1String("Alt released"));
    const auto drag = [&](const QString &button) {
        steps << QStringLiteral("mousedown") << button;
        for (int i = 0; i < 4; ++i) {
            steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove_relative")
                  << QStringLiteral("20") << QStringLiteral("12");
            if (altFirst && i == 1)
                steps << QStringLiteral("keyup") << QStringLiteral("alt");
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup") << button;
    };
    if (way.startsWith(QLatin1String("move")))
        drag(QStringLiteral("1"));
    else if (way.startsWith(QLatin1String("resize")))
        drag(QStringLiteral("3"));
    else if (way.contains(QLatin1String("wheel")))
        steps << QStringLiteral("click") << QStringLiteral("5") << QStringLiteral("sleep") << QStringLiteral("0.5")
              << QStringLiteral("click") << QStringLiteral("4");
    else
        steps << QStringLiteral("click") << QStringLiteral("8");
    if (!altFirst)
        steps << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("keyup") << QStringLiteral("alt");
    QVERIFY(xdotool(steps));
    if (way.startsWith(QLatin1String("move")))
        QTRY_VERIFY_WITH_TIMEOUT(a->w.window.frameGeometry().topLeft() != before.topLeft(), 30000);
    if (way.startsWith(QLatin1String("resize")))
        QTRY_VERIFY_WITH_TIMEOUT(a->w.window.frameGeometry().size() != before.size(), 30000);
    // The keys below go where the server puts the keyboard.
    X11_WAIT_FOR_ACTIVE(&a->w.window);
    QTRY_VERIFY_WITH_TIMEOUT(a->document()->hasFocus() || a->document()->isAncestorOf(QApplication::focusWidget()),
                             30000);
    QVERIFY(xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), a->letters() }));
    // Every letter has arrived somewhere once the last has: in the document,
    // or taken by key tips that ran a command.
    QTRY_VERIFY2_WITH_TIMEOUT(a->shown().contains(a->letters()) || !a->ran.isEmpty(), qPrintable(a->shown()), 30000);
    QVERIFY(!a->w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 0);
    QVERIFY2(a->ran.isEmpty(), qPrintable(a->ran.join(QStringLiteral(", "))));
    QVERIFY2(a->typed().contains(a->letters()), qPrintable(a->typed()));
    // Alt alone still shows the tips, and Escape gives the keys back.
    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("alt") }));
    QTRY_VERIFY_WITH_TIMEOUT(a->w.bar->isKeyTipsShowing(), 30000);
    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
    QTRY_VERIFY_WITH_TIMEOUT(!a->w.bar->isKeyTipsShowing(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(a->document()->hasFocus() || a->document()->isAncestorOf(QApplication::focusWidget()),
                             30000);
}

void tst_RibbonApplication::backstageHoverWhileTyping_data()
{
    // Each field of each backstage page, typed into in two halves with the
    // pointer crossing the whole backstage between them.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("Info, title") << "Info" << "title" << "report" << "2027";
    QTest::newRow("Open, search") << "Open" << "search" << "budget" << "2027";
    QTest::newRow("Save As, file name") << "Save As" << "file name" << "report" << "2027";
    QTest::newRow("Print, copies") << "Print" << "copies" << "1" << "2";
}

void tst_RibbonApplication::backstageHoverWhileTyping()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, first);
    QFETCH(QString, second);
    DocumentEditor app;
    if (QTest::currentTestFailed())
        return;
    type(QStringLiteral("ab"));
    app.openBackstage();
    QAction *entry = app.entryOf(page);
    QVERIFY(entry != nullptr);
    app.clickEntry(entry);
    QWidget *shown = app.pageOf(entry);
    QTRY_VERIFY(shown->isVisible());
    auto *input = shown->findChild<QWidget *>(field);
    QVERIFY(input != nullptr && input->isVisible());
    auto *spin = qobject_cast<QSpinBox *>(input);
    QWidget *clicked = spin != nullptr ? spin->findChild<QLineEdit *>() : input;
    QTest::mouseClick(clicked, Qt::LeftButton);
    QTRY_VERIFY(input->hasFocus());
    if (spin != nullptr)
        spin->clear();
    type(first);
    // Across the menu column, entry by entry, and every widget of the page,
    // each file of its lists.
    for (QAction *other : app.backstage->actions()) {
        if (!other->isSeparator())
            QVERIFY(pointTo(app.menu(), app.backstage->actionGeometry(other).center()));
    }
    const QList<QWidget *> widgets = shown->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        QVERIFY(pointTo(widget));
        if (auto *list = qobject_cast<RibbonPageSystemRecentFileList *>(widget)) {
            for (QAction *file : list->actions())
                QVERIFY(pointTo(list, list->actionRect(file).center()));
        }
    }
    QVERIFY(pointTo(clicked));
    type(second);
    const QString value = spin != nullptr ? spin->text() : static_cast<QLineEdit *>(input)->text();
    QCOMPARE(value, first + second);
    QVERIFY(input->hasFocus());
    QVERIFY2(app.ran.isEmpty(), qPrintable(app.ran.join(QStringLiteral(", "))));
    QVERIFY2(app.opened.isEmpty(), qPrintable(app.opened.join(QStringLiteral(", "))));
    QVERIFY(app.backstage->isVisible());
    // Escape leaves the backstage; the typing goes on in the document.
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    QTRY_VERIFY(!app.backstage->isVisible());
    app.reactivate();
    QTRY_VERIFY(app.text->hasFocus());
    type(QStringLiteral("cd"));
    QCOMPARE(app.typed(), QStringLiteral("abcd"));
}

void tst_RibbonApplication::backstageEntriesByMouse_data()
{
    // Every entry of the backstage: its pages, its commands, and each file
    // of the pages' lists.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    for (const char *page : { "Info", "Open", "Save As", "Print" })
        QTest::addRow("page %s", page) << QString() << QString::fromLatin1(page);
    for (const char *command : { "Save", "Close" })
        QTest::addRow("command %s", command) << QString() << QString::fromLatin1(command);
    for (const char *file : { "/home/ann/Report.docx", "/home/ann/Budget 2027.xlsx", "/home/ann/Plan.docx" })
        QTest::addRow("Open, %s", file) << QStringLiteral("Open") << QString::fromLatin1(file);
    for (const char *folder : { "/home/ann/Documents", "/home/ann/Reports" })
        QTest::addRow("Save As, %s", folder) << QStringLiteral("Save As") << QString::fromLatin1(folder);
}

void tst_RibbonApplication::backstageEntriesByMouse()
{
    // Chosen by mouse: a page opens and the keyboard stays in the backstage;
    // a command or a file closes it and the keyboard is back in the
    // document. Only what was chosen runs.
    QFETCH(QString, page);
    QFETCH(QString, entry);
    DocumentEditor app;
    if (QTest::currentTestFailed())
        return;
    type(QStringLiteral("ab"));
    app.openBackstage();
    if (page.isEmpty()) {
        QAction *chosen = app.entryOf(entry);
        QVERIFY(chosen != nullptr);
        app.clickEntry(chosen);
        if (app.pageEntries.contains(chosen)) {
            QTRY_VERIFY(app.pageOf(chosen)->isVisible());
            QCOMPARE(app.backstage->activePage(), app.pageOf(chosen));
            QVERIFY(app.backstage->isVisible());
            QTRY_VERIFY(app.keysInBackstage());
            QVERIFY2(app.ran.isEmpty(), qPrintable(app.ran.join(QStringLiteral(", "))));
            QTest::keyClick(keyTarget(), Qt::Key_Escape);
        } else {
            QTRY_COMPARE(app.ran, QStringList{ entry });
        }
    } else {
        QAction *pageEntry = app.entryOf(page);
        QVERIFY(pageEntry != nullptr);
        app.clickEntry(pageEntry);
        QTRY_VERIFY(app.pageOf(pageEntry)->isVisible());
        RibbonPageSystemRecentFileList *list = app.pageOf(pageEntry)->findChild<RibbonPageSystemRecentFileList *>();
        QVERIFY(list != nullptr);
        QAction *file = nullptr;
        for (QAction *candidate : list->actions()) {
            if (candidate->data().toString() == entry)
                file = candidate;
        }
        QVERIFY(file != nullptr);
        const QPoint at = list->actionRect(file).center();
        QVERIFY(pointTo(list, at));
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(app.opened, QStringList{ entry });
        QVERIFY2(app.ran.isEmpty(), qPrintable(app.ran.join(QStringLiteral(", "))));
    }
    QTRY_VERIFY(!app.backstage->isVisible());
    // The pointer goes on, over the window.
    QVERIFY(pointTo(app.text->viewport()));
    app.reactivate();
    QTRY_VERIFY2(app.text->hasFocus(), qPrintable(QStringLiteral("the keys go to %1").arg(QLatin1String(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className() : "nothing"))));
    type(QStringLiteral("cd"));
    QCOMPARE(app.typed(), QStringLiteral("abcd"));
    QCOMPARE(app.w.bar->searchBar()->text(), QString());
}
