// A small IDE written as an application would write it: a dozen panels,
// documents and toolbars, a View menu of the panels' entries. The user
// floats, docks back (also by a double click on the caption), pins, closes
// (also by a floating window's frame and its close button) and reopens,
// opens and closes documents, shrinks the window, takes a button off a
// toolbar and works in one panel; the layout is saved, then loaded from a pipe into the next version
// (one panel and one toolbar fewer, one of each more) on a smaller screen,
// and saved again.
#include "docktesthelpers.h"
#include "keyboardwalk.h"

#include "dockbarmanager.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "docktoolbar.h"
#include "docktoolbar_p.h"
#include "docktoolbarlayout_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"
#include "dockwindow.h"
#include "sequentialdevice.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>

namespace {

const QStringList firstPanels = { QStringLiteral("Solution"), QStringLiteral("Classes"), QStringLiteral("Properties"),
                                  QStringLiteral("Toolbox"),  QStringLiteral("Output"),  QStringLiteral("Errors"),
                                  QStringLiteral("Find"),     QStringLiteral("Watch"),   QStringLiteral("Locals"),
                                  QStringLiteral("Bookmarks"), QStringLiteral("Tasks"),  QStringLiteral("Terminal") };
const QStringList firstBars = { QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Build"),
                                QStringLiteral("Debug") };
const QStringList documentNames = { QStringLiteral("main.cpp"), QStringLiteral("window.cpp"),
                                    QStringLiteral("window.h") };

// The next version: Bookmarks and the Debug bar are gone, a Profiler panel
// and a Git bar are new.
QStringList nextPanels()
{
    QStringList names = firstPanels;
    names.removeAll(QStringLiteral("Bookmarks"));
    names.append(QStringLiteral("Profiler"));
    return names;
}

QStringList nextBars()
{
    QStringList names = firstBars;
    names.removeAll(QStringLiteral("Debug"));
    names.append(QStringLiteral("Git"));
    return names;
}

Orvane::DockPanelArea areaOf(const QString &name)
{
    static const QHash<QString, Orvane::DockPanelArea> areas = {
        { QStringLiteral("Solution"), Orvane::LeftDockPanelArea },  { QStringLiteral("Classes"), Orvane::LeftDockPanelArea },
        { QStringLiteral("Properties"), Orvane::RightDockPanelArea }, { QStringLiteral("Toolbox"), Orvane::RightDockPanelArea },
        { QStringLiteral("Find"), Orvane::RightDockPanelArea },     { QStringLiteral("Profiler"), Orvane::RightDockPanelArea },
        { QStringLiteral("Watch"), Orvane::TopDockPanelArea },
    };
    return areas.value(name, Orvane::BottomDockPanelArea);
}

class Ide
{
public:
    Ide(const QStringList &panelNames, const QStringList &barNames)
    {
        window.setWindowTitle(QStringLiteral("IDE"));
        window.resize(1000, 700);
        view = window.menuBar()->addMenu(QStringLiteral("&View"));
        DockPanelManager *m = window.dockPanelManager();
        DockUpdateBracket bracket(m);
        for (const QString &name : panelNames) {
            // Panels of one area share a group with the first of them.
            DockWidgetPanel *first = nullptr;
            for (auto it = panels.cbegin(); it != panels.cend(); ++it) {
                if (areaOf(it.key()) == areaOf(name) && (first == nullptr || panelNames.indexOf(it.key()) < panelNames.indexOf(first->caption())))
                    first = it.value();
            }
            DockWidgetPanel *panel = first != nullptr && name != QStringLiteral("Toolbox") && name != QStringLiteral("Profiler")
                ? window.addDockPanel(name, Orvane::InsideDockPanelArea, first)
                : window.addDockPanel(name, QSize(200, 150), areaOf(name));
            panel->setId(name.toLower());
            panel->setWidget(new QTextEdit(name));
            view->addAction(panel->visibleAction());
            panels.insert(name, panel);
        }
        for (const QString &name : documentNames) {
            DockDocumentPanel *document = window.addDocumentPanel(name);
            document->setId(name);
            document->setWidget(new QTextEdit(name));
            documents.append(document);
        }
        for (const QString &name : barNames) {
            DockToolBar *bar = window.addToolBar(name, Orvane::TopDockBarArea);
            bar->setId(name.toLower());
            bar->addAction(name + QStringLiteral(" action"));
            bar->addAction(QStringLiteral("Print"));
            bars.insert(name, bar);
        }
    }

    QByteArray save()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        window.saveStateToDevice(&buffer, &buffer);
        return buffer.data();
    }

    DockWidgetPanel *panel(const QString &name) const { return panels.value(name); }
    // What the View menu says of a panel.
    bool viewChecked(const QString &name) const
    {
        for (QAction *action : view->actions()) {
            if (action == panels.value(name)->visibleAction())
                return action->isChecked();
        }
        return false;
    }

    DockMainWindow window;
    QMenu *view = nullptr;
    QHash<QString, DockWidgetPanel *> panels;
    QHash<QString, DockToolBar *> bars;
    QList<DockDocumentPanel *> documents;
};

DockWindow *windowOf(const DockWidgetPanel *panel)
{
    return qobject_cast<DockWindow *>(panel->topDockWindow());
}

bool titleOnScreen(const QWidget *window)
{
    const int height = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect strip(window->geometry().topLeft(), QSize(window->width(), height));
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(strip))
            return true;
    }
    return false;
}

// Every panel is where its state says, and the View menu agrees.
void checkShown(const Ide &ide, bool onScreen = true)
{
    for (auto it = ide.panels.cbegin(); it != ide.panels.cend(); ++it) {
        DockWidgetPanel *panel = it.value();
        QTRY_COMPARE_WITH_TIMEOUT(ide.viewChecked(it.key()), !panel->isClosed(), 5000);
        if (panel->isFloat()) {
            QVERIFY2(windowOf(panel) != nullptr, qPrintable(it.key()));
            QTRY_VERIFY2(windowOf(panel)->isVisible(), qPrintable(it.key()));
            if (onScreen)
                QVERIFY2(titleOnScreen(windowOf(panel)), qPrintable(it.key()));
        }
    }
}

QAction *customizeEntry(DockToolBar *bar, const QString &text)
{
    auto *layout = qobject_cast<DockToolBarLayout *>(bar->layout());
    for (QAction *entry : layout->customizeMenu()->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// Clicks a button of a floating window's frame caption as a user does.
void clickFrame(DockWindow *window, QStyle::SubControl control, bool twice = false)
{
    WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    QRect rect = window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window);
    if (control == QStyle::SC_TitleBarLabel)
        rect = QRect(4, 0, 8, frame->titleHeight());
    QVERIFY(rect.isValid());
    QTest::mouseMove(window->windowHandle(), rect.center());
    if (twice)
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, rect.center());
    else
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

class tst_DockApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workSaveAndNextVersion();
    void keyboardWalk();
};

void tst_DockApplication::workSaveAndNextVersion()
{
    QByteArray saved;
    {
        Ide ide(firstPanels, firstBars);
        ide.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ide.window));
        DockPanelManager *m = ide.window.dockPanelManager();
        checkShown(ide);
        // Float Properties, out where a larger screen had room.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        m->addDockWindow(ide.panel(QStringLiteral("Properties")), QRect(screen.right() + 300, 80, 260, 300));
        // Float Find and dock it back; float Watch (its group of one) and
        // close it by its frame.
        m->setDockPanelFloat(ide.panel(QStringLiteral("Find")), true);
        QVERIFY(ide.panel(QStringLiteral("Find"))->isFloat());
        m->setDockPanelFloat(ide.panel(QStringLiteral("Find")), false);
        QVERIFY(!ide.panel(QStringLiteral("Find"))->isFloat());
        m->setDockPanelFloat(ide.panel(QStringLiteral("Watch")), true);
        DockWindow *watchWindow = windowOf(ide.panel(QStringLiteral("Watch")));
        QVERIFY(watchWindow != nullptr);
        QTRY_VERIFY(watchWindow->isVisible());
        watchWindow->close();
        QTRY_VERIFY(ide.panel(QStringLiteral("Watch"))->isClosed());
        // Pin Output; close Tasks and Bookmarks, then reopen Tasks from the View menu.
        m->setDockPanelAutoHide(ide.panel(QStringLiteral("Output")), true);
        ide.panel(QStringLiteral("Tasks"))->closePanel();
        ide.panel(QStringLiteral("Bookmarks"))->closePanel();
        QTRY_VERIFY(!ide.viewChecked(QStringLiteral("Tasks")));
        ide.panel(QStringLiteral("Tasks"))->visibleAction()->trigger();
        QVERIFY(!ide.panel(QStringLiteral("Tasks"))->isClosed());
        // Float the Build bar, close the Debug bar's window.
        QVERIFY(ide.bars.value(QStringLiteral("Build"))->setDockBarArea(Orvane::FloatingDockBarArea));
        QVERIFY(ide.bars.value(QStringLiteral("Debug"))->setDockBarArea(Orvane::FloatingDockBarArea));
        DockBarWindow *debugWindow = DockToolBarPrivate::get(ide.bars.value(QStringLiteral("Debug")))->barWindow();
        QVERIFY(debugWindow != nullptr);
        debugWindow->close();
        QVERIFY(ide.bars.value(QStringLiteral("Debug"))->isHidden());
        QVERIFY(ide.panel(QStringLiteral("Output"))->isAutoHide());
        // The View menu names its panels and follows a renamed one.
        for (auto it = ide.panels.cbegin(); it != ide.panels.cend(); ++it)
            QCOMPARE(it.value()->visibleAction()->text(), it.key());
        ide.panel(QStringLiteral("Errors"))->setCaption(QStringLiteral("Errors (50)"));
        QCOMPARE(ide.panel(QStringLiteral("Errors"))->visibleAction()->text(), QStringLiteral("Errors (50)"));
        ide.panel(QStringLiteral("Errors"))->setCaption(QStringLiteral("Errors"));
        // A floated panel's caption closes it with its close button, and a
        // double click on it docks it back.
        m->setDockPanelFloat(ide.panel(QStringLiteral("Classes")), true);
        DockWindow *classesWindow = windowOf(ide.panel(QStringLiteral("Classes")));
        QVERIFY(classesWindow != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(classesWindow));
        clickFrame(classesWindow, QStyle::SC_TitleBarLabel, true);
        QTRY_VERIFY(!ide.panel(QStringLiteral("Classes"))->isFloat());
        m->setDockPanelFloat(ide.panel(QStringLiteral("Locals")), true);
        DockWindow *localsWindow = windowOf(ide.panel(QStringLiteral("Locals")));
        QVERIFY(localsWindow != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(localsWindow));
        clickFrame(localsWindow, QStyle::SC_TitleBarCloseButton);
        QTRY_VERIFY(ide.panel(QStringLiteral("Locals"))->isClosed());
        // A document floated from code floats as a dragged tab does, and
        // docks back.
        DockDocumentPanel *header = ide.documents.at(2);
        header->setFloat(true);
        QVERIFY(header->isFloat());
        header->setFloat(false);
        QVERIFY(!header->isFloat() && !header->isClosed());
        // Twelve documents more: the tabs scroll, each with its whole name;
        // closed, each is freed once its close is final.
        QList<QPointer<DockDocumentPanel>> opened;
        for (int i = 0; i < 12; ++i) {
            DockDocumentPanel *document = ide.window.addDocumentPanel(QStringLiteral("document%1.cpp").arg(i + 1));
            document->setWidget(new QTextEdit);
            opened.append(document);
        }
        QTabBar *tabs = static_cast<DockTabbedLayoutPanel *>(opened.constLast()->parentPanel())->orv_d().tabBar;
        QTRY_VERIFY(tabs->isVisible());
        const QFontMetricsF metrics(tabs->font());
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(tabs->tabRect(i).width() >= metrics.horizontalAdvance(tabs->tabText(i)));
        for (const QPointer<DockDocumentPanel> &document : std::as_const(opened)) {
            document->closePanel();
            QVERIFY(document->isClosed());
            ide.window.removeDockPanel(document);
            m->forgetDockPanel(document->id());
            delete document.data();
        }
        // The window stops at what its panels and toolbars need.
        ide.window.resize(200, 150);
        QVERIFY(ide.window.width() > 200 && ide.window.height() > 150);
        QCOMPARE(ide.window.size(), ide.window.minimumSize());
        QCoreApplication::processEvents();
        for (auto it = ide.panels.cbegin(); it != ide.panels.cend(); ++it) {
            DockWidgetPanel *panel = it.value();
            if (panel->isClosed() || panel->isFloat() || panel->isAutoHide() || !panel->isVisible())
                continue;
            const QRect at(panel->mapTo(&ide.window, QPoint(0, 0)), panel->size());
            QVERIFY2(ide.window.rect().contains(at), qPrintable(it.key()));
        }
        ide.window.resize(1000, 700);
        // Print taken off the File bar lasts past the restart.
        customizeEntry(ide.bars.value(QStringLiteral("File")), QStringLiteral("Print"))->trigger();
        // The Build bar's window is named after it, and moved by the
        // application it is saved where it stands.
        DockBarWindow *buildWindow = DockToolBarPrivate::get(ide.bars.value(QStringLiteral("Build")))->barWindow();
        QVERIFY(buildWindow != nullptr);
        QCOMPARE(buildWindow->windowTitle(), QStringLiteral("Build"));
        buildWindow->move(220, 160);
        // The user works in the Solution panel.
        ide.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ide.window));
        ide.panel(QStringLiteral("Solution"))->activate();
        QTRY_COMPARE(m->activeDockPanel(), ide.panel(QStringLiteral("Solution")));
        // Properties is still out where the larger screen had room.
        checkShown(ide, false);
        DOCK_CHECK(*m);
        saved = ide.save();
    }

    // The next version loads it through a pipe that hands it over in pieces.
    QByteArray again;
    {
        Ide ide(nextPanels(), nextBars());
        ide.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ide.window));
        SequentialDevice pipe(saved, 0, 400);
        QVERIFY(ide.window.loadStateFromDevice(&pipe, &pipe));
        QVERIFY(pipe.writerClosed());
        DockPanelManager *m = ide.window.dockPanelManager();
        QVERIFY(ide.panel(QStringLiteral("Properties"))->isFloat());
        QVERIFY(!ide.panel(QStringLiteral("Find"))->isFloat() && !ide.panel(QStringLiteral("Find"))->isClosed());
        QVERIFY(ide.panel(QStringLiteral("Watch"))->isClosed());
        QVERIFY(ide.panel(QStringLiteral("Output"))->isAutoHide());
        QVERIFY(!ide.panel(QStringLiteral("Tasks"))->isClosed());
        // The new panel keeps its place on the right, docked.
        DockWidgetPanel *profiler = ide.panel(QStringLiteral("Profiler"));
        QVERIFY(!profiler->isClosed() && !profiler->isFloat() && !profiler->isAutoHide());
        QTRY_VERIFY(profiler->isVisible());
        QVERIFY(profiler->mapTo(&ide.window, QPoint(0, 0)).x() > ide.window.width() / 2);
        for (DockDocumentPanel *document : std::as_const(ide.documents)) {
            QVERIFY(!document->isClosed() && !document->isFloat());
            QVERIFY(qobject_cast<DockDocumentTabbedLayoutPanel *>(document->parentPanel()) != nullptr);
        }
        QCOMPARE(ide.bars.value(QStringLiteral("Build"))->dockBarArea(), Orvane::FloatingDockBarArea);
        DockBarWindow *buildWindow = DockToolBarPrivate::get(ide.bars.value(QStringLiteral("Build")))->barWindow();
        QVERIFY(buildWindow != nullptr);
        QTRY_VERIFY(buildWindow->isVisible());
        QCOMPARE(buildWindow->pos(), QPoint(220, 160));
        QCOMPARE(buildWindow->windowTitle(), QStringLiteral("Build"));
        QVERIFY(ide.panel(QStringLiteral("Locals"))->isClosed());
        QVERIFY(!ide.panel(QStringLiteral("Classes"))->isFloat());
        QCOMPARE(ide.panel(QStringLiteral("Profiler"))->visibleAction()->text(), QStringLiteral("Profiler"));
        // Print stays off the File bar, on the others.
        QVERIFY(!customizeEntry(ide.bars.value(QStringLiteral("File")), QStringLiteral("Print"))->isChecked());
        QVERIFY(customizeEntry(ide.bars.value(QStringLiteral("Edit")), QStringLiteral("Print"))->isChecked());

        QCOMPARE(ide.bars.value(QStringLiteral("File"))->dockBarArea(), Orvane::TopDockBarArea);
        QVERIFY(ide.bars.value(QStringLiteral("Git"))->isVisible());
        QCOMPARE(ide.bars.value(QStringLiteral("Git"))->dockBarArea(), Orvane::TopDockBarArea);
        checkShown(ide);
        // Back in the main window, Solution has the focus again.
        ide.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ide.window));
        QTRY_COMPARE(m->activeDockPanel(), ide.panel(QStringLiteral("Solution")));
        DOCK_CHECK(*m);
        again = ide.save();
    }

    // Saved by the next version, loaded by it and saved again: the same.
    Ide ide(nextPanels(), nextBars());
    ide.window.show();
    ide.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ide.window));
    QBuffer buffer(&again);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(ide.window.loadStateFromDevice(&buffer, &buffer));
    checkShown(ide);
    ide.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ide.window));
    QTRY_COMPARE(ide.window.dockPanelManager()->activeDockPanel(), ide.panel(QStringLiteral("Solution")));
    QCOMPARE(ide.save(), again);
}

// Tab and Shift+Tab through the IDE's window, as a user without a mouse walks it.
void tst_DockApplication::keyboardWalk()
{
    Ide ide(firstPanels, firstBars);
    ide.window.show();
    ide.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ide.window));
    const QString faults = KeyboardWalk::walkRounds(&ide.window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

QTEST_MAIN(tst_DockApplication)
#include "tst_dockapplication.moc"
