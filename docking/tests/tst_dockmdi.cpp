// A dock main window around a QMdiArea of three documents, worked as users
// work it: maximize, the menu bar's minimize, restore and close buttons,
// Ctrl+F4, the File menu's Close, another document from the Window menu;
// with and without WA_DeleteOnClose, in both view modes, with the documents
// opened before and after the area became the central widget, in each of
// the suite's styles. After each step: which documents remain, which is
// maximized, and whether the menu bar's buttons show.
#include "dockmainwindow.h"
#include "dockmainwindow_p.h"
#include "dpihelpers.h"

#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"
#include "x11windows.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionComplex>
#include <QtWidgets/QStyleOptionTitleBar>

#include <cstdio>

namespace {

const char *const styleNames[] = { "Fusion",     "Windows",    "WindowsUI",        "Microsoft365", "Colorized",
                                   "Office2013", "Office2016", "VisualStudio2019", "Photoshop" };

QStyle *makeStyle(const QString &name)
{
    if (name == QLatin1String("WindowsUI"))
        return new WindowsUIStyle;
    if (name == QLatin1String("Microsoft365"))
        return new Microsoft365Style;
    if (name == QLatin1String("Colorized"))
        return new FluentColorizedStyle;
    if (name == QLatin1String("Office2013"))
        return new Office2013Style;
    if (name == QLatin1String("Office2016"))
        return new Office2016Style;
    if (name == QLatin1String("VisualStudio2019"))
        return new VisualStudio2019Style;
    if (name == QLatin1String("Photoshop"))
        return new AdobePhotoshopStyle;
    return QStyleFactory::create(name);
}

// A query document; closed once it was asked to close (minimized, its
// editor is hidden as well).
class QueryEditor : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool closed = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        closed = true;
        QPlainTextEdit::closeEvent(event);
    }
};

// A SQL query tool: File > Close and Window > Next in the menu bar, three
// query documents in the area.
class QueryTool
{
public:
    QueryTool(QMdiArea::ViewMode mode, bool deleteOnClose, bool openedBefore)
    {
        area = new QMdiArea;
        area->setViewMode(mode);
        if (!openedBefore)
            window.setCentralWidget(area);
        for (const QString &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }) {
            auto *editor = new QueryEditor(QStringLiteral("select * from %1").arg(name));
            editor->setObjectName(name);
            QMdiSubWindow *sub = area->addSubWindow(editor);
            sub->setWindowTitle(name);
            sub->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
            sub->resize(300, 200);
            sub->show();
            editors.append(editor);
        }
        if (openedBefore)
            window.setCentralWidget(area);
        QMenuBar *bar = window.menuBar();
        file = bar->addMenu(QStringLiteral("&File"));
        close = file->addAction(QStringLiteral("&Close"));
        QObject::connect(close, &QAction::triggered, area, &QMdiArea::closeActiveSubWindow);
        windows = bar->addMenu(QStringLiteral("&Window"));
        next = windows->addAction(QStringLiteral("Ne&xt"));
        QObject::connect(next, &QAction::triggered, area, &QMdiArea::activateNextSubWindow);
        window.setGeometry(40, 40, 900, 650);
    }

    ControllerWidget *buttons() const
    {
        return qobject_cast<ControllerWidget *>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
    }

    // A document is open until closed, deleted or kept.
    QStringList open() const
    {
        QStringList names;
        for (const QPointer<QueryEditor> &editor : editors) {
            if (!editor.isNull() && !editor->closed)
                names.append(editor->objectName());
        }
        return names;
    }

    QMdiSubWindow *current() const { return area->currentSubWindow(); }

    QString nameOf(const QMdiSubWindow *sub) const { return sub != nullptr ? sub->windowTitle() : QString(); }

    // What a user sees: the open documents, the maximized ones, the one
    // the keys go to, and the menu bar's buttons.
    QString seen() const
    {
        QStringList maximized;
        for (const QPointer<QueryEditor> &editor : editors) {
            if (editor.isNull() || editor->closed)
                continue;
            auto *sub = qobject_cast<QMdiSubWindow *>(editor->parentWidget());
            if (sub != nullptr && sub->isMaximized())
                maximized.append(editor->objectName());
        }
        const ControllerWidget *c = buttons();
        const int all = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QString shown = c == nullptr ? QStringLiteral("none")
            : !c->isVisible()             ? QStringLiteral("hidden")
            : c->visibleControls() == all && c->width() > 0 ? QStringLiteral("shown")
                                                           : QStringLiteral("shown incomplete");
        return QStringLiteral("open %1; maximized %2; current %3; buttons %4")
            .arg(open().join(QLatin1Char(' ')), maximized.join(QLatin1Char(' ')), nameOf(current()), shown);
    }

    static QString expected(const QStringList &open, const QString &maximized, const QString &current)
    {
        return QStringLiteral("open %1; maximized %2; current %3; buttons %4")
            .arg(open.join(QLatin1Char(' ')), maximized, current,
                 maximized.isEmpty() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    }

    DockMainWindow window;
    QMdiArea *area = nullptr;
    QMenu *file = nullptr;
    QAction *close = nullptr;
    QMenu *windows = nullptr;
    QAction *next = nullptr;
    QList<QPointer<QueryEditor>> editors;
};

// Under an X server with a window manager, a click of the window system
// itself (the input tool moves in the server's pixels).
bool windowSystemClick(QWidget *widget, const QPoint &pos)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    // Aimed at the screen: wait until the window is where Qt believes it is.
    QString why;
    if (!X11Windows::waitForSettled(widget->window(), &why)) {
        qCritical("%s", qPrintable(why));
        return false;
    }
    const QPoint global = orv_toNativeDPI(widget->mapToGlobal(pos), widget);
    return QProcess::execute(QStringLiteral("xdotool"),
                             { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                               QString::number(global.y()) })
        == 0
        && QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") }) == 0;
}

// Clicks a button of the menu bar's corner, where the style draws it.
bool clickButton(QueryTool &tool, QStyle::SubControl control)
{
    ControllerWidget *c = tool.buttons();
    if (c == nullptr || !c->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(c);
    option.subControls = QStyle::SubControls(c->visibleControls());
    const QRect r = c->style()->subControlRect(QStyle::CC_MdiControls, &option, control, tool.area);
    if (!r.isValid() || !c->rect().contains(r.center()))
        return false;
    if (windowSystemClick(c, r.center()))
        return true;
    QTest::mouseMove(c, r.center());
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

// Opens menu from the menu bar and clicks entry.
bool chooseFromMenu(QueryTool &tool, QMenu *menu, QAction *entry)
{
    QMenuBar *bar = tool.window.menuBar();
    const QRect title = bar->actionGeometry(menu->menuAction());
    if (!title.isValid())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// Maximizes the current document as a user does: a double click on its
// title bar, or Maximize from its system menu where it is minimized (its
// title bar does not move then, and a double click does nothing).
bool maximizeByTitle(QueryTool &tool)
{
    QMdiSubWindow *sub = tool.current();
    if (sub == nullptr)
        return false;
    if (sub->isMaximized())
        return true;
    if (sub->isMinimized()) {
        QMenu *menu = sub->systemMenu();
        QAction *maximize = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Maximize"))
                maximize = action;
        }
        if (maximize == nullptr)
            return false;
        sub->showSystemMenu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(maximize).center());
    } else {
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
        const QPoint caption(sub->width() / 2, qMax(2, height / 2));
        // The sub-window learns what lies under the mouse as it moves there,
        // from elsewhere: a move that does not move is no event.
        QTest::mouseMove(sub, sub->rect().center());
        QTest::mouseMove(sub, caption);
        QTest::mouseDClick(sub, Qt::LeftButton, Qt::NoModifier, caption);
    }
    return QTest::qWaitFor([sub] { return sub->isMaximized(); });
}

} // namespace

class tst_DockMdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void documentsWorkedByMouseAndKeys_data();
    void documentsWorkedByMouseAndKeys();
    void clickOnCloseClosesOneDocument_data();
    void clickOnCloseClosesOneDocument();
};

void tst_DockMdi::cleanupTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_DockMdi::documentsWorkedByMouseAndKeys_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<bool>("deleteOnClose");
    QTest::addColumn<bool>("openedBefore");
    for (const char *style : styleNames) {
        for (const bool tabbed : { false, true }) {
            for (const bool deleteOnClose : { true, false }) {
                for (const bool openedBefore : { false, true }) {
                    QTest::addRow("%s, %s, %s, opened %s", style, tabbed ? "tabbed" : "sub-windows",
                                  deleteOnClose ? "deleted on close" : "kept on close",
                                  openedBefore ? "before the area was set" : "after")
                        << QString::fromLatin1(style) << tabbed << deleteOnClose << openedBefore;
                }
            }
        }
    }
}

void tst_DockMdi::documentsWorkedByMouseAndKeys()
{
    QFETCH(QString, style);
    QFETCH(bool, tabbed);
    QFETCH(bool, deleteOnClose);
    QFETCH(bool, openedBefore);
    QApplication::setStyle(makeStyle(style));
    QueryTool tool(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView, deleteOnClose, openedBefore);
    tool.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    QVERIFY(tool.buttons() != nullptr);
    QTRY_VERIFY(tool.current() != nullptr);
    // The title bar a maximized document loses is not drawn as an empty
    // strip either: a maximized document fills the area.
    const auto fillsArea = [&tool] {
        QMdiSubWindow *sub = tool.current();
        return sub == nullptr || !sub->isMaximized() || sub->widget()->height() >= tool.area->viewport()->height() - 8;
    };

    // Maximized, a document shows the buttons.
    QString was = tool.nameOf(tool.current());
    QVERIFY(maximizeByTitle(tool));
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, was, was));
    QVERIFY(fillsArea());

    // Another document comes up maximized, with the buttons.
    QVERIFY(chooseFromMenu(tool, tool.windows, tool.next));
    QTRY_VERIFY(tool.nameOf(tool.current()) != was && !tool.nameOf(tool.current()).isEmpty());
    was = tool.nameOf(tool.current());
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, was, was));

    // Restore brings that one back, and only that one; the buttons go.
    QVERIFY(clickButton(tool, QStyle::SC_MdiNormalButton));
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, QString(), was));

    // Minimize acts on that one only.
    QVERIFY2(maximizeByTitle(tool), qPrintable(tool.seen()));
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, was, was));
    QMdiSubWindow *minimized = tool.current();
    QVERIFY(clickButton(tool, QStyle::SC_MdiMinButton));
    QTRY_VERIFY(minimized->isMinimized());
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, QString(), tool.nameOf(tool.current())));

    // Each way to close a maximized document closes it alone; a next one
    // maximized in its place keeps the buttons to work it.
    QStringList open{ "A", "B", "C" };
    enum Close { Button, Keys, Menu };
    for (const Close how : { Button, Keys, Menu }) {
        // Another document comes up (the area may have none current after
        // a close).
        QVERIFY(chooseFromMenu(tool, tool.windows, tool.next));
        QTRY_VERIFY2(tool.current() != nullptr && tool.current()->isVisible(), qPrintable(tool.seen()));
        QVERIFY2(maximizeByTitle(tool), qPrintable(tool.seen()));
        const QString closing = tool.nameOf(tool.current());
        QTRY_COMPARE(tool.seen(), QueryTool::expected(open, closing, closing));
        switch (how) {
        case Button:
            QVERIFY(clickButton(tool, QStyle::SC_MdiCloseButton));
            break;
        case Keys:
            tool.current()->widget()->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(tool.current()->widget()->hasFocus());
            QTest::keyClick(tool.current()->widget(), Qt::Key_F4, Qt::ControlModifier);
            break;
        case Menu:
            QVERIFY(chooseFromMenu(tool, tool.file, tool.close));
            break;
        }
        open.removeOne(closing);
        QTRY_COMPARE(tool.open(), open);
        if (open.isEmpty() || !deleteOnClose) {
            // A closed document the area keeps (and may still call current)
            // leaves the others as they were, none maximized.
            const auto noCurrent = [](const QString &seen) {
                return seen.section(QLatin1String("; current"), 0, 0) + seen.section(QLatin1String("; buttons"), 1);
            };
            QTRY_COMPARE(noCurrent(tool.seen()), noCurrent(QueryTool::expected(open, QString(), QString())));
            continue;
        }
        // The area maximizes the next document in place of one it deletes.
        QTRY_VERIFY2(tool.current() != nullptr && tool.current()->isVisible(), qPrintable(tool.seen()));
        const QString now = tool.nameOf(tool.current());
        QVERIFY2(open.contains(now), qPrintable(now));
        QTRY_COMPARE(tool.seen(), QueryTool::expected(open, now, now));
        QVERIFY(fillsArea());
    }
}

void tst_DockMdi::clickOnCloseClosesOneDocument_data()
{
    QTest::addColumn<bool>("tabbed");
    QTest::newRow("sub-windows") << false;
    QTest::newRow("tabbed") << true;
}

// Three query documents deleted on close, one maximized: a click on the
// menu bar's close button (the window system's own click under X) closes
// that one alone, and the next comes up maximized with the buttons.
void tst_DockMdi::clickOnCloseClosesOneDocument()
{
    QFETCH(bool, tabbed);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QueryTool tool(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView, true, false);
    tool.window.show();
    tool.window.activateWindow();
    X11_WAIT_FOR_ACTIVE(&tool.window);
    QTRY_VERIFY(tool.current() != nullptr);
    QMdiSubWindow *sub = tool.current();
    const QString closing = tool.nameOf(sub);
    sub->showMaximized();
    QTRY_COMPARE(tool.seen(), QueryTool::expected({ "A", "B", "C" }, closing, closing));
    // Where the window manager placed the window, the button is drawn.
    QTRY_VERIFY(tool.buttons()->isVisible() && tool.buttons()->width() > 0);
    QVERIFY(clickButton(tool, QStyle::SC_MdiCloseButton));
    QStringList open{ "A", "B", "C" };
    open.removeOne(closing);
    // A loaded machine's window system takes its time with the click.
    QTRY_COMPARE_WITH_TIMEOUT(tool.open(), open, 30000);
    QTRY_VERIFY(tool.current() != nullptr);
    const QString now = tool.nameOf(tool.current());
    QTRY_COMPARE(tool.seen(), QueryTool::expected(open, now, now));
}

#ifdef ORVANE_DOCK_X11
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Anywhere but on an X server this proves nothing: say so, as skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "SKIP: needs an X server (run through run_under_xvfb.sh)\n");
        return 77;
    }
    tst_DockMdi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#else
QTEST_MAIN(tst_DockMdi)
#endif
#include "tst_dockmdi.moc"
