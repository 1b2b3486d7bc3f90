// The application's own central widget around the docking: an MDI area kept
// behind the documents, and a main window's central widget set after the
// manager was made.
#include "docktesthelpers.h"

#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComplex>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace {

// QBuffer writes straight into its own byte array, so data() is complete here without closing the
// buffer first.
QByteArray savePanels(DockPanelManager &manager)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    manager.saveStateToDevice(&buffer);
    return buffer.data();
}

// setData() has to come before open(), because QBuffer ignores it on an open buffer. The fresh
// buffer reads from position 0, and the manager's own verdict on the load is passed back for the
// caller to check.
bool loadPanels(DockPanelManager &manager, const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return manager.loadStateFromDevice(&buffer);
}

// An application window whose central widget is an MDI area with one
// maximized sub-window, its menu bar carrying a menu of its own.
struct MdiWindow
{
    // Builds either kind of window so that the tests can go on without caring which one they got.
    // Nothing is shown here: each test decides whether the window appears before or after its
    // documents open. The Files panel is docked at the left so that the central widget has a
    // neighbour from the start.
    explicit MdiWindow(bool dockWindow)
    {
        // The area has no parent until setCentralWidget() gives it to the window, which then owns
        // it together with its sub-windows.
        area = new QMdiArea;
        sub = area->addSubWindow(new QTextEdit(QStringLiteral("report.txt")));
        sub->setWindowTitle(QStringLiteral("report.txt"));
        if (dockWindow) {
            dock = std::make_unique<DockMainWindow>();
            dock->menuBar()->addMenu(QStringLiteral("&File"));
            dock->setCentralWidget(area);
            manager = dock->dockPanelManager();
            window = dock.get();
            bar = dock->menuBar();
        } else {
            plain = std::make_unique<QMainWindow>();
            plain->menuBar()->addMenu(QStringLiteral("&File"));
            plain->setCentralWidget(area);
            manager = new DockPanelManager(plain.get());
            window = plain.get();
            bar = plain->menuBar();
        }
        manager->addDockPanel(QStringLiteral("Files"), QSize(180, 180), Orvane::LeftDockPanelArea)
            ->setId(QStringLiteral("files"));
        window->resize(900, 600);
        // This only sets the sub-window's state while the window is still hidden. The buttons can
        // be seen in the menu bar at the earliest when the window itself is shown.
        sub->showMaximized();
    }

    // A widget of the area's shown in the menu bar's corners.
    QWidget *shownCorner() const
    {
        // A maximized sub-window uses both corners, the left for its icon and the right for its
        // buttons, so a leftover in either one counts. The first visible one found is returned.
        for (Qt::Corner corner : { Qt::TopLeftCorner, Qt::TopRightCorner }) {
            QWidget *w = bar->cornerWidget(corner);
            if (w != nullptr && w->isVisible())
                return w;
        }
        return nullptr;
    }

    QWidget *buttons() const
    {
        QWidget *w = bar->cornerWidget(Qt::TopRightCorner);
        // A corner widget that exists but is hidden counts as absent, and so does one in a window
        // not yet shown.
        return w != nullptr && w->isVisible() ? w : nullptr;
    }

    // Where the close button of the menu bar's MDI buttons is drawn.
    QPoint closeButtonInBar() const
    {
        // Without visible buttons there is no place to report, so the result lies outside the bar.
        // Callers wait for buttons() to be non-null before they ask.
        QWidget *w = buttons();
        if (w == nullptr)
            return QPoint(-1, -1);
        // The three buttons are one widget painted by the style, not three children, so only the
        // style can tell where the close button sits. All three are named in subControls because
        // the share of the width each one gets depends on how many are drawn.
        QStyleOptionComplex option;
        option.initFrom(w);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect r = w->style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, w);
        // The spot is given in the bar's coordinates, as clickBar() expects, and so stays usable
        // after the buttons are gone.
        return w->mapTo(bar, r.center());
    }

    // Finds the first sub-window that is maximized and not hidden in its own right. isHidden() is
    // used instead of !isVisible() because a sub-window in a hidden area is not visible either,
    // yet must still be found; a closed one is explicitly hidden and is passed over.
    QMdiSubWindow *maximizedSub() const
    {
        for (QMdiSubWindow *s : area->subWindowList()) {
            if (s->isMaximized() && !s->isHidden())
                return s;
        }
        return nullptr;
    }

    // A click at a place of the menu bar, on whatever is there.
    void clickBar(const QPoint &spot) const
    {
        // childAt() skips hidden children, so the click lands where a user's would: on the buttons
        // if they show, otherwise on the bar itself.
        QWidget *target = bar->childAt(spot);
        if (target == nullptr)
            target = bar;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(bar, spot));
    }

    DockDocumentPanel *openDocument(const QString &id)
    {
        DockDocumentPanel *document = manager->addDocumentPanel(id);
        document->setId(id);
        document->setWidget(new QTextEdit(id));
        return document;
    }

    // Just one of these two is set, by the constructor, and it owns the window. The plain pointers
    // below borrow from it and are valid as long as this struct lives.
    std::unique_ptr<DockMainWindow> dock;
    std::unique_ptr<QMainWindow> plain;
    QWidget *window = nullptr;
    QMenuBar *bar = nullptr;
    DockPanelManager *manager = nullptr;
    // Guarded pointers, since closing a sub-window may delete it while a test still holds on to
    // it.
    QPointer<QMdiArea> area;
    QPointer<QMdiSubWindow> sub;
};

} // namespace

// Each test builds its own window and shares no state with the others. QtTest runs a slot once for
// each row its _data twin adds.
class tst_DockCentral : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mdiButtonsLeaveWithTheHiddenArea_data();
    void mdiButtonsLeaveWithTheHiddenArea();
    void mainWindowCentralWidgetInEitherOrder_data();
    void mainWindowCentralWidgetInEitherOrder();
    void mainWindowCentralWidgetReplaced_data();
    void mainWindowCentralWidgetReplaced();
};

// Makes 2 x 2 x 3 x 2 = 24 rows. The test compares the texts of the last two columns literally, so
// a changed wording must be changed there too, or the row quietly falls through to doing nothing
// extra.
void tst_DockCentral::mdiButtonsLeaveWithTheHiddenArea_data()
{
    QTest::addColumn<bool>("dockWindow");
    QTest::addColumn<bool>("documentsBeforeShow");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("back");
    for (bool dockWindow : { false, true }) {
        for (bool before : { false, true }) {
            for (const char *meanwhile : { "nothing", "a sub-window added", "restored and maximized again" }) {
                for (const char *back : { "documents closed", "documents closed, start layout loaded" })
                    QTest::addRow("%s, documents %s show, %s behind them, back by %s",
                                  dockWindow ? "DockMainWindow" : "QMainWindow", before ? "before" : "after",
                                  meanwhile, back)
                        << dockWindow << before << QString::fromLatin1(meanwhile) << QString::fromLatin1(back);
            }
        }
    }
}

// An MDI area waiting behind the documents leaves nothing in the menu bar: no
// buttons of its maximized sub-window to see or to click. Once it shows
// again its buttons are back and work as ever.
void tst_DockCentral::mdiButtonsLeaveWithTheHiddenArea()
{
    QFETCH(bool, dockWindow);
    QFETCH(bool, documentsBeforeShow);
    QFETCH(QString, meanwhile);
    QFETCH(QString, back);
    MdiWindow w(dockWindow);
    // Taken before any document opens, so loading it later asks for a layout with the Files panel
    // alone.
    const QByteArray withoutDocuments = savePanels(*w.manager);
    // Stays at (0, 0), which isNull() recognises, when the documents open before the window shows
    // and the buttons could not be measured. The click then goes 8 pixels from the bar's right
    // edge at half height: (892, 11) on a bar of 900 x 22.
    QPoint closeSpot;
    QList<QPointer<DockDocumentPanel>> opened;
    if (!documentsBeforeShow) {
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        // The area as the application made it: its buttons in the menu bar.
        QTRY_VERIFY(w.area->isVisible() && w.buttons() != nullptr);
        // Measured now, as the style can't be asked for the spot once the buttons have left the
        // bar.
        closeSpot = w.closeButtonInBar();
    }
    opened.append(w.openDocument(QStringLiteral("one.txt")));
    opened.append(w.openDocument(QStringLiteral("two.txt")));
    if (documentsBeforeShow) {
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
    }
    // Either document will do, since one may cover the other.
    QTRY_VERIFY(opened.first()->isVisible() || opened.last()->isVisible());
    QVERIFY(!w.area->isVisible());
    // The application works the area while it waits.
    if (meanwhile == QLatin1String("a sub-window added")) {
        QMdiSubWindow *added = w.area->addSubWindow(new QTextEdit(QStringLiteral("notes.txt")));
        added->show();
        w.area->setActiveSubWindow(w.sub);
    } else if (meanwhile == QLatin1String("restored and maximized again")) {
        // Maximizing is what puts the buttons into the menu bar, so doing it again behind the
        // documents gives them a fresh occasion to turn up.
        w.sub->showNormal();
        w.sub->showMaximized();
    }
    // Lets queued reactions to the changes above run, so that buttons arriving late are caught
    // too.
    QCoreApplication::processEvents();
    const int subWindows = int(w.area->subWindowList().size());
    // Looked up instead of assumed to be w.sub, because adding a sub-window can change which one
    // is maximized.
    const QPointer<QMdiSubWindow> maximized = w.maximizedSub();
    QVERIFY(!maximized.isNull() && maximized->isMaximized());
    QWidget *left = w.shownCorner();
    // On failure the message names the class of the widget left in the corner.
    QVERIFY2(left == nullptr, left != nullptr ? left->metaObject()->className() : "");
    // A click where the close button shows closes nothing.
    if (closeSpot.isNull())
        closeSpot = QPoint(w.bar->width() - 8, w.bar->height() / 2);
    w.clickBar(closeSpot);
    QCoreApplication::processEvents();
    // The count catches a sub-window that was deleted; the check after it catches one that was
    // merely hidden or restored, which leaves the count as it was.
    QCOMPARE(int(w.area->subWindowList().size()), subWindows);
    QVERIFY(!maximized.isNull() && maximized->isMaximized() && !maximized->isHidden());

    for (const QPointer<DockDocumentPanel> &document : std::as_const(opened))
        w.manager->closeDockPanel(document);
    // The documents are already closed at this point in both kinds of row. Loading the layout on
    // top checks that a restore doesn't lose the area or its buttons.
    if (back != QLatin1String("documents closed"))
        QVERIFY(loadPanels(*w.manager, withoutDocuments));
    QTRY_VERIFY(w.area->isVisible());
    QTRY_VERIFY(w.buttons() != nullptr);
    // Its close button closes its sub-window again.
    const QPointer<QMdiSubWindow> shown = w.maximizedSub();
    QVERIFY(!shown.isNull() && shown->isMaximized());
    // The spot is measured afresh, since the earlier one may have been only the estimate from the
    // bar's edge.
    w.clickBar(w.closeButtonInBar());
    // Closing may delete the sub-window or just hide it, and both count. The null test must come
    // first.
    QTRY_VERIFY(shown.isNull() || shown->isHidden());
    DOCK_CHECK(*w.manager);
}

// The row's name is also its script: the test picks its steps by matching parts of this text.
// "manager, window shown, then central widget", for example, makes the manager, shows the window
// and only then sets the widget.
void tst_DockCentral::mainWindowCentralWidgetInEitherOrder_data()
{
    QTest::addColumn<QString>("order");
    for (const char *order : { "central widget, then manager", "manager, then central widget",
                               "manager, window shown, then central widget",
                               "manager, documents open, then central widget",
                               "manager, then central widget, shown at once" })
        QTest::newRow(order) << QString::fromLatin1(order);
}

// Whether the application sets its QMainWindow's central widget before it
// makes the manager or after, the widget shows in the central panel with the
// docked panels around it, and stays the window's.
void tst_DockCentral::mainWindowCentralWidgetInEitherOrder()
{
    QFETCH(QString, order);
    auto window = std::make_unique<QMainWindow>();
    window->resize(800, 500);
    QPointer<QWidget> view = new QTextEdit(QStringLiteral("main view"));
    DockPanelManager *manager = nullptr;
    QPointer<DockDocumentPanel> document;
    if (order.startsWith(QLatin1String("central widget"))) {
        window->setCentralWidget(view);
        manager = new DockPanelManager(window.get());
    } else {
        manager = new DockPanelManager(window.get());
    }
    // Remembered before the application's widget may be set, to tell later whether the manager's
    // own widget is still the one in the window.
    const QPointer<QWidget> host = manager->managedWidget();
    DockWidgetPanel *files = manager->addDockPanel(QStringLiteral("Files"), QSize(160, 160), Orvane::LeftDockPanelArea);
    files->setWidget(new QLabel(QStringLiteral("3 files")));
    if (order.contains(QLatin1String("window shown, then"))) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    if (order.contains(QLatin1String("documents open"))) {
        document = manager->addDocumentPanel(QStringLiteral("notes.txt"));
        document->setWidget(new QTextEdit(QStringLiteral("notes")));
    }
    if (order.startsWith(QLatin1String("manager"))) {
        QVERIFY(!view.isNull());
        // QMainWindow discards the central widget it had when given another, which here is the
        // manager's host. The checks below make sure that the host survives this and gets its
        // place back.
        window->setCentralWidget(view);
    }
    if (!window->isVisible()) {
        window->show();
        // Delivers only the layout requests, ahead of anything else in the queue, so the window is
        // laid out before other pending work has had its turn.
        if (order.endsWith(QLatin1String("shown at once")))
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QVERIFY(!host.isNull());
    // The two answers differ on purpose: the window reports the manager's host, while the manager
    // reports the application's widget inside it. The wait allows for a change that needs the
    // event loop.
    QTRY_COMPARE(window->centralWidget(), host.data());
    QVERIFY(!view.isNull());
    QCOMPARE(manager->centralWidget(), view.data());
    QTRY_VERIFY(files->isVisible());
    if (!document.isNull()) {
        // Behind the documents until the last one closes.
        QTRY_VERIFY(document->isVisible());
        QVERIFY(!view->isVisible());
        manager->closeDockPanel(document);
    }
    QTRY_VERIFY(view->isVisible());
    QVERIFY(window->isAncestorOf(view));
    // The docked panel beside it, the view in the window's middle.
    const QPoint middle = view->mapTo(window.get(), view->rect().center());
    // childAt() returns the innermost widget, which for a text edit is usually its viewport, so a
    // descendant of the view is accepted as well.
    QWidget *seen = window->childAt(middle);
    QVERIFY(seen == view || view->isAncestorOf(seen));
    QVERIFY(files->mapTo(window.get(), QPoint(0, 0)).x() < view->mapTo(window.get(), QPoint(0, 0)).x());
    DOCK_CHECK(*manager);
    // Both go with the window.
    window.reset();
    QVERIFY(view.isNull());
    QVERIFY(host.isNull());
}

// Gives six rows: for each order, one replacement with the event loop run, and three replacements
// with and without it.
void tst_DockCentral::mainWindowCentralWidgetReplaced_data()
{
    QTest::addColumn<bool>("centralFirst");
    QTest::addColumn<int>("replacements");
    QTest::addColumn<bool>("eventLoopBetween");
    for (bool centralFirst : { true, false }) {
        for (int replacements : { 1, 3 }) {
            for (bool between : { true, false }) {
                // A single replacement has no following one to run the event loop before, so the
                // "at once" row is left out.
                if (replacements == 1 && !between)
                    continue;
                QTest::addRow("%s, replaced %d time(s)%s",
                              centralFirst ? "central widget, then manager" : "manager, then central widget",
                              replacements, between ? "" : " at once")
                    << centralFirst << replacements << between;
            }
        }
    }
}

// An application that swaps its QMainWindow's central widget (a start page
// for the editor, one file's view for the next) keeps its panels: the new
// widget goes into the central panel, and the one it replaces is deleted,
// as the window would have done.
void tst_DockCentral::mainWindowCentralWidgetReplaced()
{
    QFETCH(bool, centralFirst);
    QFETCH(int, replacements);
    QFETCH(bool, eventLoopBetween);
    auto window = std::make_unique<QMainWindow>();
    window->resize(800, 500);
    QPointer<QWidget> view = new QTextEdit(QStringLiteral("start page"));
    // Guarded, as are the panels below, so that the test can notice if discarding a central widget
    // takes them along.
    QPointer<DockPanelManager> manager;
    if (centralFirst)
        window->setCentralWidget(view);
    manager = new DockPanelManager(window.get());
    if (!centralFirst)
        window->setCentralWidget(view);
    const QPointer<QWidget> host = manager->managedWidget();
    QPointer<DockWidgetPanel> files = manager->addDockPanel(QStringLiteral("Files"), QSize(160, 160),
                                                             Orvane::LeftDockPanelArea);
    files->setWidget(new QLabel(QStringLiteral("3 files")));
    QPointer<DockWidgetPanel> floating = manager->addDockPanel(QStringLiteral("Find"), QSize(160, 120),
                                                                Orvane::RightDockPanelArea);
    // A floating panel is in a window of its own, so it is checked separately from the docked one.
    manager->setDockPanelFloat(floating, true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Waits until the host is in place, so that the first replacement starts from a settled
    // window.
    QTRY_COMPARE(window->centralWidget(), host.data());

    QList<QPointer<QWidget>> replaced;
    for (int i = 0; i < replacements; ++i) {
        // Recorded before view moves on. With three replacements the list ends up holding the
        // start page, file 1 and file 2, while view points to file 3.
        replaced.append(view);
        view = new QTextEdit(QStringLiteral("file %1").arg(i + 1));
        window->setCentralWidget(view);
        if (eventLoopBetween)
            QCoreApplication::processEvents();
    }
    // Deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The call above asks for the deletions by type because processEvents() may leave deferred
    // deletes waiting. This one then handles what they set off.
    QCoreApplication::processEvents();
    QVERIFY2(!manager.isNull() && !host.isNull(), "the manager went with the replaced widget");
    QVERIFY(!files.isNull() && !floating.isNull());
    QTRY_COMPARE(window->centralWidget(), host.data());
    QVERIFY(host->isVisible());
    QCOMPARE(manager->centralWidget(), view.data());
    QTRY_VERIFY(view->isVisible());
    QVERIFY(files->isVisible());
    // Still floating, so the swaps neither docked the panel nor dropped it.
    QVERIFY(manager->isDockPanelFloat(floating));
    for (const QPointer<QWidget> &old : std::as_const(replaced))
        QVERIFY2(old.isNull(), "a replaced central widget was kept");
    DOCK_CHECK(*manager);
    // Destroying the window must take the manager and the last view with it, as nothing else here
    // deletes them.
    window.reset();
    QVERIFY(manager.isNull());
    QVERIFY(view.isNull());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_DockCentral)
#include "tst_dockcentral.moc"
