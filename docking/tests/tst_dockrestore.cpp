// Restoring saved layouts into the application as it is now: windows kept
// on the screens there are, toolbar documents of another version, layouts
// that arrive through a pipe, and panels and documents the layout does not
// name.
#include "dockbartesthelpers.h"
#include "docktesthelpers.h"

#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockpaneloptions.h"
#include "docktitlebar.h"
#include "dockwindow.h"
#include "sequentialdevice.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Takes the panel layout as bytes, so that a test can edit, reload or compare it without a file.
// The buffer fills an array of its own, and the returned copy outlives it.
QByteArray savePanels(DockPanelManager &manager)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    manager.saveStateToDevice(&buffer);
    return buffer.data();
}

// The same for the toolbars. Bars and panels have documents of their own, so a test that needs
// both calls saveBars and savePanels one after the other.
QByteArray saveBars(DockBarManager &manager)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    manager.saveStateToDevice(&buffer);
    return buffer.data();
}

// Reads a layout kept by savePanels and hands back the manager's own answer, false for a document
// it refuses. The data is set before the buffer is opened, because QBuffer does not take new data
// while open. The caller's array stays as it was and can be loaded again.
bool loadPanels(DockPanelManager &manager, const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return manager.loadStateFromDevice(&buffer);
}

// The toolbar side of loadPanels, with the same order of setting the data and then opening. The
// result matters to callers that load a damaged rectangle and expect it to be accepted.
bool loadBars(DockBarManager &manager, const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return manager.loadStateFromDevice(&buffer);
}

// Gives null when the panel's top window is not a DockWindow, so callers check the result before
// using it. Ask again after a load instead of keeping the pointer, since a load may put the panel
// into another window.
DockWindow *windowOf(const DockWidgetPanel *panel)
{
    return qobject_cast<DockWindow *>(panel->topDockWindow());
}

// Walks the layout engine's own list, in its order, and keeps the entries that are DockWindow
// objects and hold a layout panel. Other kinds of window, and those without a layout panel, are
// left out of the count.
QList<DockWindow *> floatingWindows(const DockPanelManager &manager)
{
    QList<DockWindow *> windows;
    for (DockWindowBase *window : manager.orv_d().layoutEngine->dockWindows) {
        if (auto *w = qobject_cast<DockWindow *>(window); w != nullptr && w->layoutPanel() != nullptr)
            windows.append(w);
    }
    return windows;
}

// The top strip a window is taken by lies on the available screens.
bool titleOnScreen(const QRect &rect, int height)
{
    // Only the upper part of the window is tested, since a window can be dragged back as long as
    // its title can be reached. A window 300 wide with a title height of 30 gives a strip of 300
    // by 30, or 9000 pixels.
    const QRect strip(rect.topLeft(), QSize(rect.width(), height));
    qint64 covered = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        // A screen the strip does not touch gives an empty intersection and adds nothing. Adding
        // up the screens lets a title that runs from one screen onto the next count as visible,
        // provided that their available areas do not overlap.
        const QRect part = screen->availableGeometry() & strip;
        covered += qint64(part.width()) * part.height();
    }
    // Every pixel has to be covered. A strip of 300 by 30 that hangs ten pixels over the right
    // edge covers only 290 by 30, 8700 instead of 9000, and fails.
    return covered == qint64(strip.width()) * strip.height();
}

// Replaces the number of every attribute written as name="number", so "left" with -500 turns
// left="12" into left="-500". The match is on the text alone: it changes each occurrence in the
// data, including one at the end of a longer name. Data without the attribute comes back unchanged
// and without an error, so callers pass just the part of a document they mean to change.
QByteArray withAttribute(QByteArray data, const char *name, int value)
{
    const QRegularExpression re(QStringLiteral("%1=\"-?\\d+\"").arg(QLatin1String(name)));
    QString text = QString::fromUtf8(data);
    text.replace(re, QStringLiteral("%1=\"%2\"").arg(QLatin1String(name)).arg(value));
    return text.toUtf8();
}

// A window whose application gave it a central widget of its own: a start
// page on a DockMainWindow, or the main view of a QMainWindow that a
// DockPanelManager takes over.
class CentralWindow
{
public:
    // Builds one of the two windows and fills the common pointers, so that the tests can use
    // window, manager and central without asking which kind it is. The window is not shown here; a
    // test shows it when its own steps call for that.
    explicit CentralWindow(bool dockWindow)
    {
        if (dockWindow) {
            dock = std::make_unique<DockMainWindow>();
            central = new QLabel(QStringLiteral("Start page"));
            dock->setCentralWidget(central);
            manager = dock->dockPanelManager();
            window = dock.get();
        } else {
            // The central widget is set before the manager is made, so that the manager finds it
            // in place when it takes the window over. Made the other way round, this would test
            // setting a central widget on a managed window instead.
            plain = std::make_unique<QMainWindow>();
            central = new QListView;
            plain->setCentralWidget(central);
            manager = new DockPanelManager(plain.get());
            window = plain.get();
        }
        // The fixed id lets a layout saved from one CentralWindow find the same panel in another
        // one.
        manager->addDockPanel(QStringLiteral("Files"), QSize(200, 200), Orvane::LeftDockPanelArea)
            ->setId(QStringLiteral("files"));
        window->resize(900, 600);
    }

    // What the application asks for as its central widget.
    QWidget *centralWidget() const { return dock != nullptr ? dock->centralWidget() : manager->centralWidget(); }

    // Prepares a document and returns it. Given a panel that addDocumentPanel already placed, it
    // only names and fills it; without one it makes a panel that is not placed yet, and the caller
    // has to insert or float it. The id also serves as caption and text.
    DockDocumentPanel *document(const QString &id, DockDocumentPanel *made = nullptr)
    {
        DockDocumentPanel *result = made != nullptr ? made : new DockDocumentPanel(manager);
        result->setId(id);
        result->setCaption(id);
        result->setWidget(new QTextEdit(id));
        return result;
    }

    // The widget the user sees in the middle of the window's central room.
    QWidget *middle() const
    {
        // The point is the centre of the central panel in window coordinates. mapTo needs the
        // window to be an ancestor of the panel, so a missing panel, or one outside this window,
        // gives null before the mapping is tried.
        DockLayoutPanel *panel = manager->orv_d().centralPanel();
        if (panel == nullptr || !window->isAncestorOf(panel))
            return nullptr;
        return window->childAt(panel->mapTo(window, panel->rect().center()));
    }
    bool seesCentral() const
    {
        // childAt returns the innermost widget, which for the QListView is its viewport and not
        // the view itself. For that reason a descendant of the central widget counts as well. A
        // deleted central widget gives false through the QPointer.
        QWidget *w = middle();
        return !central.isNull() && w != nullptr && (w == central || central->isAncestorOf(w));
    }
    bool seesDocument() const
    {
        // True when the middle shows a descendant of a document area; the bare area itself does
        // not count. The tests pair this with a check that the central widget is not visible,
        // since this function does not ask what kind of widget it found.
        QWidget *w = middle();
        DockLayoutPanel *panel = manager->orv_d().centralPanel();
        return w != nullptr && qobject_cast<DockDocumentLayoutPanel *>(panel) != nullptr && panel->isAncestorOf(w);
    }

    // Exactly one of dock and plain is set, and it owns the window. The raw pointers window and
    // manager below are valid only as long as that window lives.
    std::unique_ptr<DockMainWindow> dock;
    std::unique_ptr<QMainWindow> plain;
    QWidget *window = nullptr;
    DockPanelManager *manager = nullptr;
    // Turns null by itself when the widget is deleted, which is how the tests notice a lost
    // central widget. A test that sets another central widget assigns it here too, so that
    // seesCentral looks for the new one.
    QPointer<QWidget> central;
};

// A document's rectangle by its four edges, as the document writes them: an
// inverted one stays inverted.
QRect edges(int left, int top, int right, int bottom)
{
    // QRect keeps two corner points as given and does not sort them. Its width is right - left +
    // 1, so edges(109, 39, 0, 0) has a width of -108, and a right edge one less than the left
    // gives a width of 0.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The attribute names are parameters because the two kinds of document name their edges
// differently. The values are QRect's inclusive edges: a rectangle at 10,20 of 110 by 40 is
// written with right 119 and bottom 59.
QByteArray withRectangle(QByteArray data, const QRect &rect, const char *left, const char *top, const char *right,
                         const char *bottom)
{
    data = withAttribute(data, left, rect.left());
    data = withAttribute(data, top, rect.top());
    data = withAttribute(data, right, rect.right());
    return withAttribute(data, bottom, rect.bottom());
}

} // namespace

// Qt Test calls each private slot as a test, and one with a matching _data slot once for every
// row. The class has no data members, so the tests pass nothing to each other. A typical test
// builds and saves a first window in an inner block, lets it be destroyed, and then loads the
// result into a second one built from scratch.
class tst_DockRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void floatingPanelWindowsComeBackOnScreen_data();
    void floatingPanelWindowsComeBackOnScreen();
    void floatingBarWindowsComeBackOnScreen_data();
    void floatingBarWindowsComeBackOnScreen();
    void floatingWindowsLoadBackToThemselves_data();
    void floatingWindowsLoadBackToThemselves();
    void barDocumentOfAnotherVersion();
    void refusedBarsNeverBlockThePanels();
    void repeatedBarLoadsKeepTheRows();
    void layoutsThroughAPipe_data();
    void layoutsThroughAPipe();
    void layoutThroughAProcess();
    void threeFloatingWindowsRoundTrip();
    void centralWidgetSurvivesADocumentAreaLayout();
    void startPageStaysBehindRestoredDocuments_data();
    void startPageStaysBehindRestoredDocuments();
    void centralWidgetStaysBehindDocuments_data();
    void centralWidgetStaysBehindDocuments();
    void centralWidgetReplacedBehindDocuments_data();
    void centralWidgetReplacedBehindDocuments();
    void centralWidgetBackWithALayoutWithoutDocuments_data();
    void centralWidgetBackWithALayoutWithoutDocuments();
    void openDocumentsStayWhenTheLayoutHasNone();
    void unnamedPanelsKeepADockedPlace();
    void focusedPanelComesBack_data();
    void focusedPanelComesBack();
    void documentsGoneBetweenSessions_data();
    void documentsGoneBetweenSessions();
    void currentDocumentRestored_data();
    void currentDocumentRestored();
};

// The rows are worked out from the primary screen's available area, so they hold for any screen
// size. The narrow row ends exactly at the edge, because right - 39 + 40 - 1 = right; only the
// growth to the contents' least width can take it off the screen.
void tst_DockRestore::floatingPanelWindowsComeBackOnScreen_data()
{
    QTest::addColumn<QRect>("saved");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // right() is the last column of the screen, so a window starting 24 before it shows 25 columns
    // of its 300.
    QTest::newRow("right of a smaller screen") << QRect(screen.right() - 24, 50, 300, 200);
    QTest::newRow("below it") << QRect(100, screen.bottom() + 300, 300, 200);
    QTest::newRow("far left and above") << QRect(-20000, -20000, 300, 200);
    // Moving is not enough here. On a single screen the whole title fits only if the load also
    // makes the window narrower.
    QTest::newRow("larger than the screen") << QRect(screen.left() + 40, screen.top() + 40, screen.width() * 3, 200);
    QTest::newRow("title bar half off the top") << QRect(100, screen.top() - 10, 300, 200);
    // On the screen as saved, but narrower than its contents: it grows.
    QTest::newRow("narrower than its contents at the right edge") << QRect(screen.right() - 39, 50, 40, 200);
}

// Saves a floating panel, puts the row's rectangle into the saved text, and loads it where the
// panel is docked. The load has to float the panel with its whole title within reach, and a second
// save and load must then leave the window exactly where it is.
void tst_DockRestore::floatingPanelWindowsComeBackOnScreen()
{
    QFETCH(QRect, saved);
    QByteArray data;
    {
        // The first window and its manager are gone before the second pair is made, so nothing but
        // the saved bytes passes from one to the other.
        QWidget host;
        DockPanelManager manager(&host);
        DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        manager.setDockPanelFloat(a, true);
        data = savePanels(manager);
    }
    // The rectangle goes in as text, not by moving the window, so that the loader gets precisely
    // these numbers. A real window might already have been moved or resized by the window system.
    data = withAttribute(data, "WindowRectLeft", saved.left());
    data = withAttribute(data, "WindowRectRight", saved.right());
    data = withAttribute(data, "WindowRectTop", saved.top());
    data = withAttribute(data, "WindowRectBottom", saved.bottom());
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(600, 400);
    host.show();
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QVERIFY(loadPanels(manager, data));
    // The panel was docked on the left when it was added, so floating now can only come from the
    // layout.
    QVERIFY(a->isFloat());
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY2(titleOnScreen(window->geometry(), title),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())));
    DOCK_CHECK(manager);

    // Where it came back is where it comes back again.
    const QRect placed = window->geometry();
    const QByteArray again = savePanels(manager);
    QVERIFY(loadPanels(manager, again));
    // The window is looked up afresh, because the pointer from before the second load may no
    // longer be the panel's window.
    window = windowOf(a);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->geometry(), placed);
}

void tst_DockRestore::floatingBarWindowsComeBackOnScreen_data()
{
    QTest::addColumn<QRect>("saved");
    // The bar already floats in its shown window when the layout loads.
    QTest::addColumn<bool>("floating");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("far off the top left") << QRect(-999000, -999000, 120, 40) << false;
    QTest::newRow("right of a smaller screen") << QRect(screen.right() - 10, 100, 120, 40) << false;
    QTest::newRow("below it") << QRect(10, screen.bottom() + 500, 120, 40) << false;
    // On the screen as saved, but smaller than the bar: the window grows.
    const QRect small(screen.right() - 9, screen.bottom() - 9, 10, 10);
    // A rectangle of 10 by 10 starting at right - 9 ends at right - 9 + 10 - 1 = right, and
    // likewise at the bottom. It is on the screen as written, so a check made before the window
    // takes its real size would find nothing to move.
    QTest::newRow("smaller than the bar in the corner") << small << false;
    QTest::newRow("smaller than the bar in the corner, floating") << small << true;
}

// The toolbar version of the panel test above, with one more case: the bar may already float in a
// visible window, so that the load has to place a window that exists and has a size.
void tst_DockRestore::floatingBarWindowsComeBackOnScreen()
{
    QFETCH(QRect, saved);
    QByteArray data;
    {
        QWidget host;
        DockBarManager manager(&host);
        DockToolBar *bar = manager.addToolBar(QStringLiteral("Draw"), Orvane::TopDockBarArea);
        bar->setId(QStringLiteral("draw"));
        bar->addAction(QStringLiteral("Line"));
        QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
        data = saveBars(manager);
    }
    // indexOf gives -1 when the text is missing, and the check then stops the test before the
    // document is cut at a wrong place.
    const qsizetype at = data.indexOf("RectFloatPos");
    QVERIFY(at > 0);
    // The names left, top, right and bottom are short and may occur elsewhere, so only the text
    // from RectFloatPos onwards is edited. What comes before keeps its values. One bar is enough
    // here, as every match in the tail is changed.
    QByteArray head = data.left(at);
    QByteArray tail = data.mid(at);
    tail = withAttribute(tail, "left", saved.left());
    tail = withAttribute(tail, "right", saved.right());
    tail = withAttribute(tail, "top", saved.top());
    tail = withAttribute(tail, "bottom", saved.bottom());
    data = head + tail;
    QWidget host;
    host.resize(600, 400);
    DockBarManager manager(&host);
    host.show();
    DockToolBar *bar = manager.addToolBar(QStringLiteral("Draw"), Orvane::TopDockBarArea);
    bar->setId(QStringLiteral("draw"));
    bar->addAction(QStringLiteral("Line"));
    QFETCH(bool, floating);
    if (floating) {
        // Done before the load and waited for, so that the window has really been shown. Without
        // the wait this row would hardly differ from the one that starts docked.
        QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
        QTRY_VERIFY(DockToolBarPrivate::get(bar)->barWindow()->isVisible());
    }
    QVERIFY(loadBars(manager, data));
    QCOMPARE(bar->dockBarArea(), Orvane::FloatingDockBarArea);
    DockBarWindow *window = DockToolBarPrivate::get(bar)->barWindow();
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    // The strip is as high as the window's own title bar wants to be, not the style's title bar
    // height that the panel test uses.
    QVERIFY2(titleOnScreen(window->geometry(), window->titleBar()->sizeHint().height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())));

    // Where it came back is where it comes back again.
    const QRect placed = window->geometry();
    // Unlike the panel test, this one goes on using the window it found before. It relies on the
    // bar keeping the same window through the load.
    QVERIFY(loadBars(manager, saveBars(manager)));
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->geometry(), placed);
}

// Combines twenty places with sound and damaged forms of the rectangle. A bar gets nine rows for
// each place and a panel seven, 320 in all. The hidden and floating columns are true only for
// bars, and not both at once.
void tst_DockRestore::floatingWindowsLoadBackToThemselves_data()
{
    QTest::addColumn<bool>("bar");
    QTest::addColumn<QRect>("saved");
    // The bar is hidden, its window never shown by the load.
    QTest::addColumn<bool>("hidden");
    // The bar already floats in its shown window when the layout loads.
    QTest::addColumn<bool>("floating");
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool bar : {true, false}) {
        const int w = bar ? 110 : 300;
        const int h = bar ? 40 : 200;
        const int x = s.center().x() - w / 2;
        const int y = s.center().y() - h / 2;
        struct Place
        {
            const char *name;
            QPoint at;
        };
        // On a screen from 0 to 999 a panel 300 wide is inside at the right edge at x 700, since
        // 700 + 299 = 999. Just across it starts at 730 and 30 columns are cut off. Past the left
        // edge it starts at -330 and ends at -31, which leaves a gap of 30 columns.
        const Place places[] = {
            {"in the middle", {x, y}},
            {"inside at the left edge", {s.left(), y}},
            {"across the left edge", {s.left() - w / 2, y}},
            {"past the left edge", {s.left() - w - 30, y}},
            {"inside at the right edge", {s.right() - w + 1, y}},
            {"across the right edge", {s.right() - w / 2, y}},
            {"just across the right edge", {s.right() - w + 31, y}},
            {"past the right edge", {s.right() + 30, y}},
            {"inside at the top edge", {x, s.top()}},
            {"across the top edge", {x, s.top() - h / 2}},
            {"title just across the top edge", {x, s.top() - 5}},
            {"past the top edge", {x, s.top() - h - 30}},
            {"inside at the bottom edge", {x, s.bottom() - h + 1}},
            {"across the bottom edge", {x, s.bottom() - h / 2}},
            {"title across the bottom edge", {x, s.bottom() - 5}},
            {"past the bottom edge", {x, s.bottom() + 30}},
            {"across the bottom right corner", {s.right() - w / 2, s.bottom() - h / 2}},
            {"across the top left corner", {s.left() - w / 2, s.top() - h / 2}},
            {"on a screen that is gone", {s.right() + 2000, s.bottom() + 2000}},
            {"far above and left", {-20000, -20000}},
        };
        for (const Place &place : places) {
            const QRect rect(place.at, QSize(w, h));
            const char *kind = bar ? "bar" : "panel";
            QTest::addRow("%s %s", kind, place.name) << bar << rect << false << false;
            // Damaged: right before left, bottom above top.
            const QRect inverted = edges(rect.right(), rect.bottom(), rect.left(), rect.top());
            // Exchanging both pairs of edges keeps the same two corners but makes width and height
            // negative: the bar of 110 by 40 reads as -108 by -38. The next two rows exchange one
            // pair each, so that a repair has to treat the two directions separately.
            QTest::addRow("%s %s, inverted", kind, place.name) << bar << inverted << false << false;
            QTest::addRow("%s %s, left and right swapped", kind, place.name)
                << bar << edges(rect.right(), rect.top(), rect.left(), rect.bottom()) << false << false;
            QTest::addRow("%s %s, top and bottom swapped", kind, place.name)
                << bar << edges(rect.left(), rect.bottom(), rect.right(), rect.top()) << false << false;
            if (!bar)
                continue;
            // The rows from here on are for bars only, because panels have no hidden or already
            // floating form in this test. An inverted rectangle is tried in both states too, as
            // the window is placed along different ways when it is shown, hidden or new.
            QTest::addRow("bar %s, already floating", place.name) << bar << rect << false << true;
            QTest::addRow("bar %s, hidden", place.name) << bar << rect << true << false;
            QTest::addRow("bar %s, inverted, already floating", place.name) << bar << inverted << false << true;
            QTest::addRow("bar %s, inverted, hidden", place.name) << bar << inverted << true << false;
            QTest::addRow("bar %s, empty", place.name)
                << bar << edges(rect.left(), rect.top(), rect.left() - 1, rect.top() - 1) << false << false;
        }
        if (bar)
            continue;
        // Damaged: no width, or no height, wherever it lies.
        for (const Place &place : places) {
            // An edge one less than its opposite gives a size of exactly 0, for instance x - 1 - x
            // + 1. This differs from the inverted rows, where the size is negative. Position and
            // the other side stay as they were, until the last row takes both away.
            QTest::addRow("panel %s, no width", place.name)
                << bar << edges(place.at.x(), place.at.y(), place.at.x() - 1, place.at.y() + h - 1) << false << false;
            QTest::addRow("panel %s, no height", place.name)
                << bar << edges(place.at.x(), place.at.y(), place.at.x() + w - 1, place.at.y() - 1) << false << false;
            QTest::addRow("panel %s, empty", place.name)
                << bar << edges(place.at.x(), place.at.y(), place.at.x() - 1, place.at.y() - 1) << false << false;
        }
    }
}

// Whatever rectangle a floating window is saved with, on the screen, across
// or past any of its edges, or damaged: the layout loaded and saved, then
// loaded and saved again, gives the same document both times.
void tst_DockRestore::floatingWindowsLoadBackToThemselves()
{
    QFETCH(bool, bar);
    QFETCH(QRect, saved);
    QFETCH(bool, hidden);
    QFETCH(bool, floating);
    QWidget host;
    host.resize(640, 480);
    // The two kinds of manager share the second half of the test through these two functions. They
    // refer to the managers by reference and are used only inside this test, while the managers
    // live.
    std::function<QByteArray()> save;
    std::function<bool(const QByteArray &)> load;
    QByteArray data;
    // Declared after host and therefore destroyed before it, so that a manager goes while the
    // window it works on still exists.
    std::unique_ptr<DockBarManager> bars;
    std::unique_ptr<DockPanelManager> panels;
    if (bar) {
        bars = std::make_unique<DockBarManager>(&host);
        // Bar a stays docked and gives the top area something to keep. Bar c, the second one, is
        // the bar that floats, and a separator between its actions makes the contents more than
        // plain buttons.
        for (const char *id : {"a", "c"}) {
            DockToolBar *b = bars->addToolBar(QString::fromLatin1(id), Orvane::TopDockBarArea);
            b->setId(QString::fromLatin1(id));
            b->addAction(QStringLiteral("One"));
            b->addSeparator();
            b->addAction(QStringLiteral("Two"));
        }
        save = [&] { return saveBars(*bars); };
        load = [&](const QByteArray &document) { return loadBars(*bars, document); };
        DockToolBar *c = qobject_cast<DockToolBar *>(bars->dockBarAt(1));
        QVERIFY(c->setDockBarArea(Orvane::FloatingDockBarArea));
        // Hidden before the save, so that the document itself says so.
        if (hidden)
            c->hide();
        data = save();
        // The last occurrence is taken for bar c, which was added last. The values before it,
        // among them those of bar a, are left alone.
        const qsizetype at = data.lastIndexOf("RectFloatPos");
        QVERIFY(at > 0);
        data = data.left(at) + withRectangle(data.mid(at), saved, "left", "top", "right", "bottom");
        // Docked again in the ordinary case, so that the load has to float the bar itself. In the
        // rows called already floating it stays out, and its window is there when the layout
        // arrives.
        if (!floating)
            QVERIFY(c->setDockBarArea(Orvane::TopDockBarArea));
    } else {
        panels = std::make_unique<DockPanelManager>(&host);
        DockWidgetPanel *a = panels->addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        panels->addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
        save = [&] { return savePanels(*panels); };
        load = [&](const QByteArray &document) { return loadPanels(*panels, document); };
        panels->setDockPanelFloat(a, true);
        // The panel floats just long enough to be written as floating. It is docked again on the
        // next line, so the load has to bring the window back.
        data = withRectangle(save(), saved, "WindowRectLeft", "WindowRectTop", "WindowRectRight", "WindowRectBottom");
        panels->setDockPanelFloat(a, false);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Brings the window to rest before the next save. Deferred deletions are asked for by name, so
    // that objects given to deleteLater are gone; then the host's layout is applied at once, and
    // the events this causes are handled. A save taken earlier could catch sizes that are still
    // changing.
    const auto settle = [&host] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (host.layout() != nullptr)
            host.layout()->activate();
        QCoreApplication::processEvents();
    };
    settle();
    // A damaged rectangle is made sound, not refused.
    QVERIFY(load(data));
    settle();
    // The first save may well differ from the document that was loaded, because a bad rectangle
    // has been corrected. What counts is that this corrected document is from now on a fixed
    // point.
    const QByteArray first = save();
    QVERIFY(load(first));
    settle();
    // Line by line, so that a failure names the line that moved.
    const auto lines = [](const QByteArray &document) { return QString::fromUtf8(document).split(QLatin1Char('\n')); };
    // Loading the document twice shows more than loading it once: a window that creeps by a few
    // pixels on each load would differ here or in the second comparison.
    QCOMPARE(lines(save()), lines(first));
    QVERIFY(load(first));
    settle();
    QCOMPARE(lines(save()), lines(first));
}

// Written by a version with one bar fewer and one more: the bars it names
// come back where it says, the new bar stays where the application put it.
void tst_DockRestore::barDocumentOfAnotherVersion()
{
    using DockBarTest::rows;
    QByteArray data;
    {
        QWidget host;
        host.resize(800, 600);
        DockBarManager manager(&host);
        for (const char *id : { "file", "edit", "old" }) {
            DockToolBar *bar = manager.addToolBar(QString::fromLatin1(id), Orvane::TopDockBarArea);
            bar->setId(QString::fromLatin1(id));
        }
        // The bars are listed in the order they were added, so this is "edit". The document then
        // has file and old at the top and edit at the bottom.
        manager.dockBars().at(1)->setDockBarArea(Orvane::BottomDockBarArea);
        data = saveBars(manager);
    }
    QWidget host;
    host.resize(800, 600);
    DockBarManager manager(&host);
    QList<DockToolBar *> bars;
    // Every bar starts on the left, which the document uses for none of them. A bar found at the
    // top or the bottom was moved there by the load, and one still on the left was not touched.
    for (const char *id : { "file", "edit", "new" }) {
        DockToolBar *bar = manager.addToolBar(QString::fromLatin1(id), Orvane::LeftDockBarArea);
        bar->setId(QString::fromLatin1(id));
        bars.append(bar);
    }
    QVERIFY(loadBars(manager, data));
    QCOMPARE(bars.at(0)->dockBarArea(), Orvane::TopDockBarArea);
    QCOMPARE(bars.at(1)->dockBarArea(), Orvane::BottomDockBarArea);
    QCOMPARE(bars.at(2)->dockBarArea(), Orvane::LeftDockBarArea);
    // The bar "old" is named in the document but does not exist here. It must leave neither an
    // empty row nor a gap beside "file".
    QCOMPARE(rows(manager.orv_d().site(Orvane::TopDockBarArea)), QStringLiteral("|file|"));
    QCOMPARE(rows(manager.orv_d().site(Orvane::BottomDockBarArea)), QStringLiteral("|edit|"));
    QCOMPARE(rows(manager.orv_d().site(Orvane::LeftDockBarArea)), QStringLiteral("|new|"));
    DOCKBAR_CHECK(&manager);
}

// The bars' document is well-formed XML with a root element that is not a bar layout. Loading must
// report failure for the pair and still apply the panels.
void tst_DockRestore::refusedBarsNeverBlockThePanels()
{
    QByteArray panels;
    {
        DockMainWindow window;
        window.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        DockWidgetPanel *b = window.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
        window.dockPanelManager()->closeDockPanel(b);
        panels = savePanels(*window.dockPanelManager());
    }
    DockMainWindow window;
    DockWidgetPanel *a = window.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = window.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    QBuffer bars;
    bars.setData("<?xml version=\"1.0\"?><Nothing/>");
    bars.open(QIODevice::ReadOnly);
    QBuffer panelDevice;
    panelDevice.setData(panels);
    panelDevice.open(QIODevice::ReadOnly);
    // One result stands for both documents, so false does not mean that nothing was loaded.
    // Callers cannot tell from it which of the two was refused.
    QVERIFY(!window.loadStateFromDevice(&bars, &panelDevice));
    QVERIFY(!a->isClosed());
    // B was open when this window was built. Being closed now proves that the panels' document was
    // applied after the bars failed.
    QVERIFY(b->isClosed());
}

void tst_DockRestore::repeatedBarLoadsKeepTheRows()
{
    using DockBarTest::rows;
    QWidget host;
    host.resize(800, 600);
    DockBarManager manager(&host);
    for (const char *id : { "a", "b", "c", "d" }) {
        DockToolBar *bar = manager.addToolBar(QString::fromLatin1(id), Orvane::TopDockBarArea);
        bar->setId(QString::fromLatin1(id));
    }
    // Moves "c" to the left, which leaves a, b and d at the top. Two areas in use show whether the
    // loads disturb one while they fill the other.
    manager.dockBars().at(2)->setDockBarArea(Orvane::LeftDockBarArea);
    const QByteArray data = saveBars(manager);
    const QString top = rows(manager.orv_d().site(Orvane::TopDockBarArea));
    QVERIFY(loadBars(manager, data));
    // The later saves are compared with this one, taken after a single load, so the test asks that
    // twenty further loads add nothing to what the first one did.
    const QByteArray once = saveBars(manager);
    for (int i = 0; i < 20; ++i)
        QVERIFY(loadBars(manager, data));
    QCOMPARE(rows(manager.orv_d().site(Orvane::TopDockBarArea)), top);
    for (int area = Orvane::LeftDockBarArea; area <= Orvane::BottomDockBarArea; ++area) {
        const QList<QWidget *> &list = manager.orv_d().site(area)->orv_d().rowList;
        // Null entries stand between the widgets of a row list, and two of them side by side are
        // what this loop rules out. Starting at 1 keeps the look back at i - 1 in range and skips
        // empty lists.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY2(list.at(i) != nullptr || list.at(i - 1) != nullptr, qPrintable(rows(manager.orv_d().site(area))));
    }
    QCOMPARE(saveBars(manager), once);
    DOCKBAR_CHECK(&manager);
}

void tst_DockRestore::layoutsThroughAPipe_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("step");
    // The step of 1 << 30 is larger than any of these documents, so the second piece is the whole
    // rest. The other row hands out small pieces that can break off anywhere, even inside a tag or
    // an attribute.
    QTest::newRow("300 bytes, then the rest") << 300 << (1 << 30);
    QTest::newRow("61 bytes at a time") << 61 << 61;
}

// A pipe reports its end whenever it is momentarily empty: both readers wait
// for the rest until the document has ended.
void tst_DockRestore::layoutsThroughAPipe()
{
    QFETCH(int, first);
    QFETCH(int, step);
    QByteArray panels;
    QByteArray bars;
    QString tree;
    {
        DockMainWindow window;
        window.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        DockWidgetPanel *b = window.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
        window.dockPanelManager()->setDockPanelAutoHide(b, true);
        DockToolBar *bar = window.addToolBar(QStringLiteral("File"), Orvane::TopDockBarArea);
        bar->setId(QStringLiteral("file"));
        bar->setDockBarArea(Orvane::BottomDockBarArea);
        panels = savePanels(*window.dockPanelManager());
        bars = saveBars(*window.dockBarManager());
        tree = DockTest::dump(*window.dockPanelManager());
    }
    // Both documents must be longer than the first piece of 300 bytes. A shorter one would arrive
    // whole and the test would say nothing about waiting.
    QVERIFY(panels.size() > 300 && bars.size() > 300);
    DockMainWindow window;
    window.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    window.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea);
    DockToolBar *bar = window.addToolBar(QStringLiteral("File"), Orvane::TopDockBarArea);
    bar->setId(QStringLiteral("file"));
    SequentialDevice barPipe(bars, 0, step, first);
    SequentialDevice panelPipe(panels, 0, step, first);
    // Like a pipe, it has little at first.
    QCOMPARE(panelPipe.bytesAvailable(), qint64(first));
    QVERIFY(window.loadStateFromDevice(&barPipe, &panelPipe));
    QCOMPARE(bar->dockBarArea(), Orvane::BottomDockBarArea);
    QCOMPARE(DockTest::dump(*window.dockPanelManager()), tree);
    QVERIFY(barPipe.writerClosed() && panelPipe.writerClosed());
}

// The same through a real pipe: a process writes 300 bytes, pauses, then
// writes the rest.
void tst_DockRestore::layoutThroughAProcess()
{
    QByteArray panels;
    QString tree;
    {
        QWidget host;
        DockPanelManager manager(&host);
        manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::BottomDockPanelArea);
        manager.setDockPanelFloat(b, true);
        panels = savePanels(manager);
        tree = DockTest::dump(manager);
    }
    // The temporary directory removes itself and the file at the end of the test. It is declared
    // first, so it outlives the file object and the process that reads from it.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("layout.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(panels);
    // Closing writes out what is still buffered, so the shell finds the complete document. The
    // file name stays usable afterwards.
    file.close();
    QProcess process;
    // After -c and the script, the next argument becomes $0, so the path needs no quoting of its
    // own. head writes bytes 1 to 300 and tail starts at byte 301, so no byte is lost or sent
    // twice. During the pause the pipe is empty though the document is not finished.
    process.start(QStringLiteral("/bin/sh"),
                  { QStringLiteral("-c"), QStringLiteral("head -c 300 \"$0\"; sleep 0.3; tail -c +301 \"$0\""),
                    file.fileName() });
    // A system without this shell skips the test, because the reason would lie outside the code
    // under test.
    if (!process.waitForStarted())
        QSKIP("no shell to write through a pipe");
    QWidget host;
    DockPanelManager manager(&host);
    manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // B was saved floating, after a start at the bottom. Here it is docked on the left, so only
    // the load can produce the same tree.
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::LeftDockPanelArea);
    QVERIFY(manager.loadStateFromDevice(&process));
    QCOMPARE(DockTest::dump(manager), tree);
    QVERIFY(b->isFloat());
    // Lets the shell end by itself. Destroying a QProcess that is still running kills it and
    // prints a warning.
    process.waitForFinished();
}

// Three floating windows, activated in another order after the load: each
// save writes them as the one before.
void tst_DockRestore::threeFloatingWindowsRoundTrip()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(700, 500);
    host.show();
    QList<DockWidgetPanel *> panels;
    for (const char *caption : { "A", "B", "C", "D" })
        panels.append(manager.addDockPanel(QString::fromLatin1(caption), Orvane::LeftDockPanelArea));
    // Placed to stay whole on the screen at their least width, also where a
    // device-independent pixel is two (an 800 pixel screen is 400 wide).
    for (int i = 0; i < 3; ++i) {
        // The windows are placed at 20,60, then 60,100, then 100,140, each 200 by 150, so the last
        // one ends at 299,289. D is not floated and keeps the main window from being empty.
        manager.addDockWindow(panels.at(i), QRect(20 + 40 * i, 60 + 40 * i, 200, 150));
        QTRY_VERIFY(windowOf(panels.at(i)) != nullptr && windowOf(panels.at(i))->isVisible());
    }
    const QByteArray first = savePanels(manager);
    // Three floating windows and the main one. The count is checked first, since the comparisons
    // below would also pass for a document that lost a window from the start.
    QCOMPARE(first.count("<TopLayout"), 4);
    QByteArray previous = first;
    for (int round = 0; round < 3; ++round) {
        QVERIFY(loadPanels(manager, previous));
        // The list is fetched again in each round, because the load just before may have replaced
        // the windows.
        const QList<DockWindow *> windows = floatingWindows(manager);
        QCOMPARE(windows.size(), 3);
        for (DockWindow *window : windows)
            QTRY_VERIFY(window->isVisible());
        // The user activates them in some order; the document keeps its own.
        for (int k = 0; k < 3; ++k) {
            // The order shifts by one each round: 0, 1, 2, then 1, 2, 0, then 2, 0, 1. So a
            // different window is activated last each time, and a document written in order of
            // activation would not match.
            DockWindow *window = windows.at((k + round) % 3);
            window->activateWindow();
            // The event is also sent directly, because a window system may ignore or delay a
            // request to activate a window. The code that reacts to activation runs in either
            // case.
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window, &activate);
        }
        // Activating a window moves the focus into its panel, which the
        // document names; the rest is as before.
        QByteArray again = savePanels(manager);
        QVERIFY(again.count(" Focused=\"True\"") <= 1);
        again.replace(" Focused=\"True\"", "");
        // Each round is compared with the very first save and not with the previous one, so small
        // changes cannot add up unnoticed. The copy is needed because replace works on the array
        // itself, and first must stay as it was for the next round.
        QCOMPARE(again, QByteArray(first).replace(" Focused=\"True\"", ""));
        previous = again;
    }
    DOCK_CHECK(manager);
}

// A central-widget application loading a layout whose client is a document
// area keeps its central widget.
void tst_DockRestore::centralWidgetSurvivesADocumentAreaLayout()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        // The document gives the saved layout a document area in the middle. The second manager
        // has neither this document nor a handler that could supply it, so there is nothing to
        // show in the central widget's place.
        manager.addDocumentPanel(QStringLiteral("doc"));
        data = savePanels(manager);
    }
    QWidget host;
    host.resize(600, 400);
    DockPanelManager manager(&host);
    manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<QLabel> central = new QLabel(QStringLiteral("central"));
    manager.setCentralWidget(central);
    host.show();
    QVERIFY(loadPanels(manager, data));
    QVERIFY(!central.isNull());
    QCOMPARE(manager.centralWidget(), central.data());
    // Being alive is not enough: a widget taken out of the window without a parent would pass the
    // null check. These two lines make sure that it is still inside the window.
    QVERIFY(central->parentWidget() != nullptr);
    QVERIFY(host.isAncestorOf(central));
    DOCK_CHECK(manager);
}

void tst_DockRestore::startPageStaysBehindRestoredDocuments_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<bool>("supplied");
    QTest::newRow("documents supplied, loaded before the window shows") << false << true;
    QTest::newRow("documents supplied, loaded into the shown window") << true << true;
    QTest::newRow("no document supplied, loaded before the window shows") << false << false;
    QTest::newRow("no document supplied, loaded into the shown window") << true << false;
}

// An editor with a start page as its central widget opens two files, which
// take the start page's place, and saves its layout; at the next start the
// same window loads it and opens the files the layout asks for. What the
// user sees in the middle is a document while one is open, and the start
// page once none is.
void tst_DockRestore::startPageStaysBehindRestoredDocuments()
{
    QFETCH(bool, shownFirst);
    QFETCH(bool, supplied);
    const QStringList files = { QStringLiteral("chapter1.txt"), QStringLiteral("chapter2.txt") };
    QByteArray bars;
    QByteArray panels;
    {
        DockMainWindow window;
        window.resize(1000, 700);
        window.addDockPanel(QStringLiteral("Files"), QSize(220, 200), Orvane::LeftDockPanelArea)->setId(QStringLiteral("files"));
        const QPointer<QLabel> firstStart = new QLabel(QStringLiteral("Start"));
        window.setCentralWidget(firstStart);
        for (const QString &file : files) {
            // The start page is set before the files are opened, so the change from a plain
            // central room to a document area happens with a page already there.
            DockDocumentPanel *document = window.addDocumentPanel(file);
            document->setId(file);
            document->setWidget(new QTextEdit(file));
        }
        // Opened by code, the files cover the start page; they do not delete it.
        QVERIFY(!firstStart.isNull());
        QCOMPARE(window.centralWidget(), firstStart.data());
        // The window is not shown in this block, so isVisible() would be false in any case.
        // isHidden() says that the page would stay hidden even if the window were shown.
        QVERIFY(firstStart->isHidden());
        QBuffer barBuffer;
        QBuffer panelBuffer;
        barBuffer.open(QIODevice::WriteOnly);
        panelBuffer.open(QIODevice::WriteOnly);
        window.saveStateToDevice(&barBuffer, &panelBuffer);
        bars = barBuffer.data();
        panels = panelBuffer.data();
    }

    DockMainWindow window;
    window.resize(1000, 700);
    window.addDockPanel(QStringLiteral("Files"), QSize(220, 200), Orvane::LeftDockPanelArea)->setId(QStringLiteral("files"));
    QPointer<QLabel> start = new QLabel(QStringLiteral("Start"));
    window.setCentralWidget(start);
    DockPanelManager *manager = window.dockPanelManager();
    QList<QPointer<DockDocumentPanel>> opened;
    // Connected before the load, because the layout asks for its documents while it is being read.
    // Returning without setPanel means that the document is not available. Otherwise the document
    // is opened in the window first and then handed to the loader, under the id it asked for.
    connect(manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *args) {
        if (!supplied || !args->isDocument())
            return;
        DockDocumentPanel *document = window.addDocumentPanel(args->id());
        document->setId(args->id());
        document->setWidget(new QTextEdit(args->id()));
        opened.append(document);
        args->setPanel(document);
    });
    const auto show = [&window] {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    };
    if (shownFirst)
        QVERIFY(show());
    // This form of QBuffer reads directly from the given array, so bars and panels have to live at
    // least as long as the buffers.
    QBuffer barBuffer(&bars);
    QBuffer panelBuffer(&panels);
    barBuffer.open(QIODevice::ReadOnly);
    panelBuffer.open(QIODevice::ReadOnly);
    QVERIFY(window.loadStateFromDevice(&barBuffer, &panelBuffer));
    if (!shownFirst)
        QVERIFY(show());
    // Each saved file is asked for exactly once. A second request for one of them would open it
    // twice and make the count larger than 2.
    QCOMPARE(opened.size(), supplied ? 2 : 0);
    QVERIFY(!start.isNull());
    QCOMPARE(window.centralWidget(), start.data());
    // The middle is a document area even when no document was supplied, because the layout says
    // so. The start page then has to show inside or in front of that area, not in its stead.
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(manager->orv_d().centralPanel());
    QVERIFY(area != nullptr);
    // Before the window is laid out the area can have a tiny default size, and its centre would
    // not be the place the user sees. The checks below depend on this wait.
    QTRY_VERIFY(area->isVisible() && area->width() > 100);
    // The widget the user sees in the middle of the document area.
    const auto seen = [&]() -> QWidget * {
        return window.childAt(area->mapTo(&window, area->rect().center()));
    };
    // A document's text, or its group's tabs.
    const auto seesDocument = [&]() {
        // Asks only whether the widget belongs to the document area, which is why the checks that
        // use it also demand that the start page is not visible.
        QWidget *w = seen();
        return w != nullptr && area->isAncestorOf(w);
    };
    const auto seesStartPage = [&]() {
        QWidget *w = seen();
        return w != nullptr && (w == start || start->isAncestorOf(w));
    };
    if (!supplied) {
        // Nothing to show instead: the start page stays.
        QTRY_VERIFY(seesStartPage());
        QVERIFY(start->isVisible());
        DOCK_CHECK(*manager);
        return;
    }
    QTRY_VERIFY2(seesDocument(), seen() != nullptr ? seen()->metaObject()->className() : "nothing");
    QVERIFY(!start->isVisible());
    for (const QPointer<DockDocumentPanel> &document : std::as_const(opened))
        QVERIFY(!document.isNull() && !document->isClosed());
    // Resizing the window or opening another file uncovers nothing.
    window.resize(900, 640);
    QTRY_COMPARE(window.size(), QSize(900, 640));
    QTRY_VERIFY(seesDocument());
    DockDocumentPanel *third = window.addDocumentPanel(QStringLiteral("notes.txt"));
    third->setWidget(new QTextEdit);
    // Added to the list so that the loop further down closes this file too. Left out, it would
    // remain open and the start page would rightly stay covered.
    opened.append(third);
    QTRY_VERIFY(third->isVisible());
    QVERIFY(seesDocument());
    QVERIFY(!start->isVisible());
    // The last document closed, the start page is back; the next one opened
    // covers it again.
    for (const QPointer<DockDocumentPanel> &document : std::as_const(opened))
        manager->closeDockPanel(document);
    QTRY_VERIFY(seesStartPage());
    QVERIFY(start->isVisible());
    DockDocumentPanel *again = window.addDocumentPanel(QStringLiteral("again.txt"));
    again->setWidget(new QTextEdit);
    // The page was shown a moment ago, so this proves that covering it works a second time, after
    // the area has been empty.
    QTRY_VERIFY(seesDocument());
    QVERIFY(!start->isVisible());
    DOCK_CHECK(*manager);
}

void tst_DockRestore::centralWidgetStaysBehindDocuments_data()
{
    QTest::addColumn<bool>("dockWindow");
    QTest::addColumn<QString>("route");
    // The test chooses its steps by these strings, by whole text, by how they begin or end, or by
    // the word "empty". Changing a text can therefore send a row down another branch. There are
    // nine routes for a DockMainWindow and seven for a QMainWindow, which makes 16 rows.
    const QStringList routes = {
        QStringLiteral("window addDocumentPanel"),
        QStringLiteral("window insertDocumentPanel"),
        QStringLiteral("manager addDocumentPanel"),
        QStringLiteral("manager insertDocumentPanel"),
        QStringLiteral("floating document docked back"),
        QStringLiteral("floating document inserted"),
        QStringLiteral("layout with documents loaded"),
        QStringLiteral("empty document area, then a document"),
        QStringLiteral("layout with an empty document area, then a document"),
    };
    for (const bool dockWindow : { true, false }) {
        for (const QString &route : routes) {
            // A QMainWindow has no document methods of its own.
            if (!dockWindow && route.startsWith(QLatin1String("window ")))
                continue;
            const QString name =
                QStringLiteral("%1: %2").arg(dockWindow ? QStringLiteral("DockMainWindow") : QStringLiteral("QMainWindow"), route);
            QTest::newRow(qPrintable(name)) << dockWindow << route;
        }
    }
}

// However the window comes by its document area, the central widget the
// application set (a start page, its main view) lives on behind it: hidden
// while a document shows, seen again once the last one closes, and deleted
// with the window as before.
void tst_DockRestore::centralWidgetStaysBehindDocuments()
{
    QFETCH(bool, dockWindow);
    QFETCH(QString, route);
    QByteArray layout;
    // Only the routes that load something need a saved layout. It comes from a window of the same
    // kind, which is destroyed before the window under test is built. Here "empty" separates the
    // layout with a bare document area from the one with a document in it.
    if (route.startsWith(QLatin1String("layout"))) {
        CentralWindow before(dockWindow);
        if (route.contains(QLatin1String("empty")))
            before.manager->createDocumentLayout();
        else
            before.document(QStringLiteral("one.txt"), before.manager->addDocumentPanel(QString()));
        layout = savePanels(*before.manager);
    }

    // Held by pointer so that the test can destroy the window at a chosen moment and look at what
    // went with it. central is copied out for the same reason, as the member disappears together
    // with the object.
    auto w = std::make_unique<CentralWindow>(dockWindow);
    const QPointer<QWidget> central = w->central;
    DockPanelManager *manager = w->manager;
    QList<QPointer<DockDocumentPanel>> opened;
    // Used by the route whose layout names a document. addDocumentPanel gets an empty caption
    // because document() sets caption and id together.
    connect(manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *args) {
        if (!args->isDocument())
            return;
        DockDocumentPanel *document = w->document(args->id(), manager->addDocumentPanel(QString()));
        opened.append(document);
        args->setPanel(document);
    });
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window));
    QTRY_VERIFY(w->seesCentral());

    if (route == QLatin1String("window addDocumentPanel")) {
        opened.append(w->document(QStringLiteral("one.txt"), w->dock->addDocumentPanel(QString())));
    } else if (route == QLatin1String("window insertDocumentPanel")) {
        DockDocumentPanel *document = w->document(QStringLiteral("one.txt"));
        w->dock->insertDocumentPanel(document);
        opened.append(document);
    } else if (route == QLatin1String("manager addDocumentPanel")) {
        opened.append(w->document(QStringLiteral("one.txt"), manager->addDocumentPanel(QString())));
    } else if (route == QLatin1String("manager insertDocumentPanel")) {
        DockDocumentPanel *document = w->document(QStringLiteral("one.txt"));
        manager->insertDocumentPanel(document);
        opened.append(document);
    } else if (route.startsWith(QLatin1String("floating document"))) {
        // Opened straight into a window of its own.
        DockDocumentPanel *document = w->document(QStringLiteral("one.txt"));
        // The document has no place yet, so it goes directly into a floating window. No document
        // area is needed for that, and the central widget has to stay in view.
        manager->setDockPanelFloat(document, true);
        QTRY_VERIFY(document->isFloat() && document->isVisible());
        // Floating, it leaves the window's middle as it was.
        QVERIFY(!central.isNull());
        QTRY_VERIFY(w->seesCentral());
        if (route.endsWith(QLatin1String("inserted")))
            manager->insertDocumentPanel(document);
        else
            manager->setDockPanelFloat(document, false);
        QVERIFY(!document->isFloat());
        // Both ways back must end in a tab group of the document area, the same place a document
        // gets when it is opened there.
        QVERIFY(qobject_cast<DockDocumentTabbedLayoutPanel *>(document->parentPanel()) != nullptr);
        opened.append(document);
    } else if (route == QLatin1String("layout with documents loaded")) {
        QVERIFY(loadPanels(*manager, layout));
        // The document came in through the handler above, which also put it on the list. The
        // routes meet again below with one document open and listed.
        QCOMPARE(opened.size(), 1);
    } else {
        if (route.startsWith(QLatin1String("layout")))
            QVERIFY(loadPanels(*manager, layout));
        else
            manager->createDocumentLayout();
        // The area exists before any document does. Creating it and loading it are separate ways
        // to this state, and in each the central widget has to be carried over while nothing
        // covers it.
        QVERIFY(qobject_cast<DockDocumentLayoutPanel *>(manager->orv_d().centralPanel()) != nullptr);
        // An empty document area shows the central widget.
        QVERIFY2(!central.isNull(), "the central widget was deleted");
        QCOMPARE(w->centralWidget(), central.data());
        QTRY_VERIFY2(w->seesCentral(), w->middle() != nullptr ? w->middle()->metaObject()->className() : "nothing");
        QVERIFY(central->isVisible());
        DockDocumentPanel *document = w->document(QStringLiteral("one.txt"));
        manager->insertDocumentPanel(document);
        opened.append(document);
    }

    QVERIFY2(!central.isNull(), "the central widget was deleted");
    QCOMPARE(w->centralWidget(), central.data());
    QTRY_VERIFY2(w->seesDocument(), w->middle() != nullptr ? w->middle()->metaObject()->className() : "nothing");
    QVERIFY(!central->isVisible());
    // Another document, and the window resized, uncover nothing.
    opened.append(w->document(QStringLiteral("two.txt"), manager->addDocumentPanel(QString())));
    // A resize lays the whole window out again, which could show a widget that was merely covered
    // and not hidden.
    w->window->resize(840, 560);
    QTRY_COMPARE(w->window->size(), QSize(840, 560));
    QTRY_VERIFY(w->seesDocument());
    QVERIFY(!central->isVisible());

    // The last document closed, the central widget is back where it was.
    for (const QPointer<DockDocumentPanel> &document : std::as_const(opened)) {
        QVERIFY(!document.isNull());
        // Closing does not delete the document: the first one on the list is shown again a few
        // lines later.
        manager->closeDockPanel(document);
    }
    QTRY_VERIFY(w->seesCentral());
    QVERIFY(central->isVisible());
    QCOMPARE(w->centralWidget(), central.data());
    // A document shown again covers it again.
    manager->showDockPanel(opened.first());
    // Waits for the document shown just before. It had been closed, so this goes through showing
    // an existing document, not through opening a new one.
    QTRY_VERIFY(w->seesDocument());
    QVERIFY(!central->isVisible());
    DOCK_CHECK(*manager);

    // The window still owns it.
    w.reset();
    // Destroying the window must delete the central widget as well. A widget kept behind the
    // documents but cut off from the window's ownership would survive and leak.
    QVERIFY(central.isNull());
}

void tst_DockRestore::centralWidgetReplacedBehindDocuments_data()
{
    QTest::addColumn<bool>("dockWindow");
    QTest::addColumn<bool>("documentOpen");
    for (const bool dockWindow : { true, false }) {
        for (const bool documentOpen : { true, false }) {
            const QString name = QStringLiteral("%1, %2")
                                     .arg(dockWindow ? QStringLiteral("DockMainWindow") : QStringLiteral("QMainWindow"),
                                          documentOpen ? QStringLiteral("a document open")
                                                       : QStringLiteral("an empty document area"));
            QTest::newRow(qPrintable(name)) << dockWindow << documentOpen;
        }
    }
}

// A central widget set once the document area exists (a start page chosen
// after the first document opened) takes the place of the one before, which
// leaves undeleted, as it does from the plain central room.
void tst_DockRestore::centralWidgetReplacedBehindDocuments()
{
    // Replaces the central widget while a document area is in the middle, with a document covering
    // it or with none. The new widget has to stay behind an open document and come forward when
    // that closes, and the old one has to be released alive.
    QFETCH(bool, dockWindow);
    QFETCH(bool, documentOpen);
    auto w = std::make_unique<CentralWindow>(dockWindow);
    DockPanelManager *manager = w->manager;
    const QPointer<QWidget> before = w->central;
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window));
    QPointer<DockDocumentPanel> document;
    if (documentOpen)
        document = w->document(QStringLiteral("one.txt"), manager->addDocumentPanel(QString()));
    else
        manager->createDocumentLayout();
    QVERIFY(qobject_cast<DockDocumentLayoutPanel *>(manager->orv_d().centralPanel()) != nullptr);

    auto *start = new QLabel(QStringLiteral("New start page"));
    const QPointer<QWidget> replacement = start;
    // Each kind of window is addressed as an application would do it: a DockMainWindow through its
    // own method, a QMainWindow through the manager.
    if (dockWindow)
        w->dock->setCentralWidget(start);
    else
        manager->setCentralWidget(start);
    QCOMPARE(w->centralWidget(), start);
    QVERIFY2(!before.isNull(), "the replaced central widget was deleted");
    // Without a parent the old widget is no longer deleted by the window. The next line takes it
    // over, so that it is freed even when a later check ends the test early.
    QVERIFY(before->parent() == nullptr);
    std::unique_ptr<QWidget> released(before.data());
    QVERIFY(w->window->isAncestorOf(start));
    if (documentOpen) {
        QTRY_VERIFY(w->seesDocument());
        QVERIFY(!start->isVisible());
        manager->closeDockPanel(document);
    }
    // From here on seesCentral and the final checks refer to the new widget.
    w->central = start;
    QTRY_VERIFY(w->seesCentral());
    QVERIFY(start->isVisible());
    DOCK_CHECK(*manager);
    w.reset();
    QVERIFY(replacement.isNull());
}

void tst_DockRestore::centralWidgetBackWithALayoutWithoutDocuments_data()
{
    QTest::addColumn<bool>("dockWindow");
    QTest::addColumn<QString>("before");
    for (const bool dockWindow : { true, false }) {
        for (const QString &before : { QStringLiteral("a document opened and closed"),
                                       QStringLiteral("an empty document area"),
                                       QStringLiteral("a document open") }) {
            const QString name = QStringLiteral("%1, %2").arg(
                dockWindow ? QStringLiteral("DockMainWindow") : QStringLiteral("QMainWindow"), before);
            QTest::newRow(qPrintable(name)) << dockWindow << before;
        }
    }
}

// "Reset layout": the layout saved at the start, before any document, loaded
// once a document area holds the middle. The central widget kept behind the
// area is the window's central widget still, and a later one replaces it.
void tst_DockRestore::centralWidgetBackWithALayoutWithoutDocuments()
{
    QFETCH(bool, dockWindow);
    QFETCH(QString, before);
    auto w = std::make_unique<CentralWindow>(dockWindow);
    DockPanelManager *manager = w->manager;
    const QPointer<QWidget> first = w->central;
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window));
    // Saved before the document area comes into being, so this layout describes a plain central
    // room. Taken after the next lines it would contain the area, and the case would be lost.
    const QByteArray layout = savePanels(*manager);
    QPointer<DockDocumentPanel> document;
    if (before == QLatin1String("an empty document area")) {
        manager->createDocumentLayout();
    } else {
        document = w->document(QStringLiteral("one.txt"), manager->addDocumentPanel(QString()));
        // The closed document leaves an empty area in the middle. The object is still there, and
        // the check after the load looks at its state.
        if (before == QLatin1String("a document opened and closed"))
            manager->closeDockPanel(document);
    }
    QVERIFY(qobject_cast<DockDocumentLayoutPanel *>(manager->orv_d().centralPanel()) != nullptr);

    QVERIFY(loadPanels(*manager, layout));
    QVERIFY2(!first.isNull(), "the central widget was deleted");
    QCOMPARE(w->centralWidget(), first.data());
    // Goes by what the load left and not by the name of the row: if the document still has a place
    // it must be what the user sees, and it has to be closed before the central widget can show. A
    // closed one without a place skips this part.
    if (!document.isNull() && document->parentPanel() != nullptr) {
        QTRY_VERIFY(w->seesDocument());
        QVERIFY(!first->isVisible());
        manager->closeDockPanel(document);
    }
    QTRY_VERIFY(w->seesCentral());
    QVERIFY(first->isVisible());

    // The next start page takes its place; the first leaves undeleted.
    auto *next = new QLabel(QStringLiteral("Next start page"));
    if (dockWindow)
        w->dock->setCentralWidget(next);
    else
        manager->setCentralWidget(next);
    QCOMPARE(w->centralWidget(), next);
    QVERIFY2(!first.isNull(), "the replaced central widget was deleted");
    // The window has let go of the first widget, so the test owns it now and deletes it at the
    // end. The pointer first stays valid until then, which the next two checks need.
    std::unique_ptr<QWidget> released(first.data());
    QVERIFY(!w->window->isAncestorOf(first));
    QVERIFY(!first->isVisible());
    w->central = next;
    QTRY_VERIFY(w->seesCentral());
    // Opens a document after the plain layout and the new page. A manager that still remembered
    // the first widget as the one behind the documents would show the wrong page once this one is
    // closed.
    DockDocumentPanel *another = w->document(QStringLiteral("two.txt"), manager->addDocumentPanel(QString()));
    QTRY_VERIFY(w->seesDocument());
    QVERIFY(!next->isVisible());
    manager->closeDockPanel(another);
    QTRY_VERIFY(w->seesCentral());
    QVERIFY(next->isVisible());
    QCOMPARE(w->centralWidget(), next);
    DOCK_CHECK(*manager);
}

// A layout saved with no document open leaves the documents open now in the
// document area; shown again, one goes back there, not into a window.
void tst_DockRestore::openDocumentsStayWhenTheLayoutHasNone()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        // Gives the saved layout a document area with nothing in it, which is what an application
        // writes after its last file was closed.
        manager.createDocumentLayout();
        data = savePanels(manager);
    }
    QWidget host;
    host.resize(700, 500);
    DockPanelManager manager(&host);
    host.show();
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // Both documents are open before the load and unknown to the layout. No handler is connected,
    // so the load has to decide alone what happens to them.
    DockDocumentPanel *one = manager.addDocumentPanel(QStringLiteral("one.txt"));
    DockDocumentPanel *two = manager.addDocumentPanel(QStringLiteral("two.txt"));
    QVERIFY(loadPanels(manager, data));
    QVERIFY(!a->isClosed());
    for (DockDocumentPanel *document : { one, two }) {
        QVERIFY(!document->isClosed());
        QVERIFY(!document->isFloat());
        QVERIFY(qobject_cast<DockDocumentTabbedLayoutPanel *>(document->parentPanel()) != nullptr);
    }
    // A document that keeps its tab through the load might still have lost the place it returns
    // to. Closing and showing it again tests that place.
    manager.closeDockPanel(one);
    QVERIFY(one->isClosed());
    manager.showDockPanel(one);
    QVERIFY(!one->isClosed());
    QVERIFY(!one->isFloat());
    QVERIFY(qobject_cast<DockDocumentTabbedLayoutPanel *>(one->parentPanel()) != nullptr);
    DOCK_CHECK(manager);
}

// A panel the layout does not name (new in this version, or closed and not
// written) keeps or gets a docked place, not a floating window.
void tst_DockRestore::unnamedPanelsKeepADockedPlace()
{
    QByteArray data;
    {
        QWidget host;
        DockPanelManager manager(&host);
        manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        data = savePanels(manager);
    }
    QWidget host;
    host.resize(700, 500);
    DockPanelManager manager(&host);
    host.show();
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    // Three panels for three cases: A is named in the layout, New is open but unknown to it, and
    // Later is unknown and closed before the load.
    DockWidgetPanel *open = manager.addDockPanel(QStringLiteral("New"), Orvane::BottomDockPanelArea);
    DockWidgetPanel *closed = manager.addDockPanel(QStringLiteral("Later"), Orvane::RightDockPanelArea);
    manager.closeDockPanel(closed);
    QVERIFY(loadPanels(manager, data));
    QVERIFY(!a->isClosed());
    QVERIFY(!open->isClosed());
    QVERIFY(!open->isFloat());
    // The load may move the open panel, but not fold it away at the edge or let it float. Where
    // exactly it is docked is left open.
    QVERIFY(!open->isAutoHide());
    QVERIFY(closed->isClosed());
    manager.showDockPanel(closed);
    QVERIFY(!closed->isClosed());
    QVERIFY(!closed->isFloat());
    // On the right, where the application put it.
    QTRY_VERIFY(closed->isVisible());
    // Both corners are mapped into the host, because positions inside different parents cannot be
    // compared. The wait above makes sure that the panel has been laid out and does not still
    // report an old position.
    QVERIFY(closed->mapTo(&host, QPoint(0, 0)).x() > a->mapTo(&host, QPoint(0, 0)).x());
    DOCK_CHECK(manager);
}

void tst_DockRestore::focusedPanelComesBack_data()
{
    // Empty: the keyboard is in the application's own field, in no panel.
    QTest::addColumn<QString>("focused");
    // Output floats in its own window (whether or not it has the focus).
    QTest::addColumn<bool>("floating");
    // Loaded in the constructor, before the windows show, or afterwards.
    QTest::addColumn<bool>("beforeShow");
    // Six cases, each loaded before and after the window shows, give twelve rows. The name in
    // focused is at once caption, id and key of the panel, so it has to match a name used in the
    // test's build function.
    const struct
    {
        const char *name;
        const char *focused;
        bool floating;
    } cases[] = {
        { "a panel behind another tab", "Classes", false },
        { "a document", "main.cpp", false },
        { "a floating panel", "Output", true },
        { "a docked panel beside a floating one", "Classes", true },
        { "a document beside a floating panel", "main.cpp", true },
        { "no panel, beside a floating one", "", true },
    };
    for (const auto &c : cases) {
        for (const bool before : { true, false }) {
            QTest::addRow("%s, loaded %s", c.name, before ? "before show" : "after show")
                << QString::fromLatin1(c.focused) << c.floating << before;
        }
    }
}

// The panel the user worked in has the keyboard again after a restart, as
// the current tabs and sizes are, whichever window the window system
// activates as the windows show; and each start saves what it loaded.
void tst_DockRestore::focusedPanelComesBack()
{
    QFETCH(QString, focused);
    QFETCH(bool, floating);
    QFETCH(bool, beforeShow);
    // Builds the same window for the first session and for each later start. Classes shares a tab
    // group with Solution, Output lies at the bottom, and main.cpp is a document. Captions double
    // as ids, which lets the rows name panels by plain text.
    const auto build = [](DockMainWindow &window, QHash<QString, DockWidgetPanel *> &panels) {
        window.resize(900, 600);
        DockWidgetPanel *solution = window.addDockPanel(QStringLiteral("Solution"), QSize(200, 200), Orvane::LeftDockPanelArea);
        DockWidgetPanel *classes = window.addDockPanel(QStringLiteral("Classes"), Orvane::InsideDockPanelArea, solution);
        DockWidgetPanel *output = window.addDockPanel(QStringLiteral("Output"), QSize(200, 150), Orvane::BottomDockPanelArea);
        DockDocumentPanel *document = window.addDocumentPanel(QStringLiteral("main.cpp"));
        // The cast gives the list a single element type; with a DockDocumentPanel pointer among
        // the others the compiler could not deduce one.
        for (DockWidgetPanel *panel : { solution, classes, output, static_cast<DockWidgetPanel *>(document) }) {
            panel->setId(panel->caption());
            panel->setWidget(new QTextEdit(panel->caption()));
            panels.insert(panel->caption(), panel);
        }
        // The application puts the keyboard in its find field as it starts.
        auto *find = new QLineEdit;
        window.statusBar()->addWidget(find);
        // The keyboard starts in this field at each start. If it is in a panel after the load, the
        // layout put it there and not the order in which the widgets were made.
        find->setFocus();
        return find;
    };
    // Finds the id of the element marked as focused. The part [^>]* cannot cross the end of a tag,
    // so id and mark belong to the same element. No mark gives an empty string, the same value the
    // rows use for no panel.
    const auto focusedIn = [](const QByteArray &document) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("ID=\"([^\"]+)\"[^>]*Focused=\"True\"")).match(QString::fromUtf8(document));
        return match.hasMatch() ? match.captured(1) : QString();
    };
    QByteArray saved;
    {
        DockMainWindow window;
        QHash<QString, DockWidgetPanel *> panels;
        QLineEdit *find = build(window, panels);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        DockPanelManager *m = window.dockPanelManager();
        if (floating) {
            m->setDockPanelFloat(panels.value(QStringLiteral("Output")), true);
            QVERIFY(QTest::qWaitForWindowExposed(panels.value(QStringLiteral("Output"))->window()));
            // Opening the floating window may have taken the activation, so the main window is
            // made active again. The steps that follow then start from the same state in every
            // row.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // Solution comes first so that moving to the wanted panel is a real change. For Classes it
        // also means that the tab in front is the other one until the panel is activated.
        panels.value(QStringLiteral("Solution"))->activate();
        QTRY_COMPARE(m->activeDockPanel(), panels.value(QStringLiteral("Solution")));
        // The user goes to the window of the panel and works in it.
        QWidget *target = focused.isEmpty() ? static_cast<QWidget *>(find) : panels.value(focused);
        // For a floating panel window() is its own window and not the main one. Focus belongs to
        // the active window, so that window has to be active before the panel can have the
        // keyboard.
        target->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target->window()));
        if (focused.isEmpty()) {
            find->setFocus(Qt::MouseFocusReason);
            // Leaving the panels for the find field has to clear the active panel. A panel still
            // counted as active would be written into the layout as focused.
            QTRY_VERIFY(m->activeDockPanel() == nullptr);
        } else {
            panels.value(focused)->activate();
            QTRY_COMPARE(m->activeDockPanel(), panels.value(focused));
        }
        QTRY_VERIFY(target == QApplication::focusWidget() || target->isAncestorOf(QApplication::focusWidget()));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Bars and panels go one after the other into the same buffer, and the load reads them
        // from one buffer too. The first reader therefore has to stop at the end of its own
        // document, or the second would not find its beginning.
        window.saveStateToDevice(&buffer, &buffer);
        saved = buffer.data();
    }
    // Checks what was saved before anything is loaded, so that a failure further down points to
    // the loading.
    QCOMPARE(focusedIn(saved), focused);
    // Several starts in a row: each loads what the one before saved.
    for (int start = 2; start <= 4; ++start) {
        DockMainWindow window;
        QHash<QString, DockWidgetPanel *> panels;
        build(window, panels);
        DockPanelManager *m = window.dockPanelManager();
        const auto load = [&]() {
            QBuffer buffer(&saved);
            buffer.open(QIODevice::ReadOnly);
            return window.loadStateFromDevice(&buffer, &buffer);
        };
        if (beforeShow)
            QVERIFY(load());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!beforeShow) {
            // Waits until some window is active, so that the window system has made its choice
            // before the load has to change it.
            QTRY_VERIFY(QApplication::activeWindow() != nullptr);
            QVERIFY(load());
        }
        DockWidgetPanel *output = panels.value(QStringLiteral("Output"));
        QCOMPARE(output->isFloat(), floating);
        if (floating) {
            QTRY_VERIFY(output->window()->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(output->window()));
        }
        // With an empty name the hash has no entry and returns null. That fits activeDockPanel(),
        // which is null as well when no panel is active.
        DockWidgetPanel *panel = panels.value(focused);
        // Without a panel, the keyboard stays in the application's window,
        // in none of the panels.
        QWidget *target = focused.isEmpty() ? static_cast<QWidget *>(&window) : panel;
        // Three things have to agree: a widget has the focus, its window is the active one, and
        // the manager names the same panel. Without a panel, the focus must lie in the main window
        // but inside none of the panels; which widget has it is not asked.
        const auto holds = [&]() {
            QWidget *focus = QApplication::focusWidget();
            if (focus == nullptr || QApplication::activeWindow() != target->window() || m->activeDockPanel() != panel)
                return false;
            if (panel == nullptr)
                return std::none_of(panels.cbegin(), panels.cend(),
                                    [focus](const DockWidgetPanel *other) { return other->isAncestorOf(focus); });
            return focus == target || target->isAncestorOf(focus);
        };
        // Used only for the failure text, to tell whether the manager, the focus or the active
        // window was wrong.
        const auto where = [&]() {
            const QWidget *focus = QApplication::focusWidget();
            return QStringLiteral("start %1: active panel %2, keyboard in %3")
                .arg(start)
                .arg(m->activeDockPanel() != nullptr ? m->activeDockPanel()->id() : QStringLiteral("none"))
                .arg(focus != nullptr ? focus->window()->windowTitle() + QLatin1Char('/') + QLatin1String(focus->metaObject()->className())
                                      : QStringLiteral("none"));
        };
        QTRY_VERIFY2(holds(), qPrintable(where()));
        QVERIFY(panel == nullptr || panel->isActive());
        // What the window system still had to deliver changes nothing.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // Asked a second time, because an activation that arrives late could still pull the
        // keyboard to another window after the first success.
        QVERIFY2(holds(), qPrintable(where()));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        window.saveStateToDevice(&buffer, &buffer);
        QCOMPARE(focusedIn(buffer.data()), focused);
        saved = buffer.data();
    }
}

void tst_DockRestore::documentsGoneBetweenSessions_data()
{
    QTest::addColumn<bool>("forget");
    QTest::newRow("forgotten while asked for") << true;
    QTest::newRow("neither supplied nor forgotten") << false;
}

void tst_DockRestore::documentsGoneBetweenSessions()
{
    // An IDE whose files can vanish between sessions: the handler supplies
    // the documents still there and forgets (or ignores) the rest.
    QFETCH(bool, forget);
    QByteArray data;
    QString goneId;
    {
        QWidget host;
        DockPanelManager manager(&host);
        manager.addDockPanel(QStringLiteral("Output"), Orvane::BottomDockPanelArea);
        // The id is overwritten in each pass, so goneId ends up as that of three.cpp. It is read
        // from the panel, because the test sets no ids itself.
        for (const char *name : { "one.cpp", "two.cpp", "three.cpp" })
            goneId = manager.addDocumentPanel(QLatin1String(name))->id();
        data = savePanels(manager);
    }
    // Makes sure that the vanished file is in the first layout. Otherwise the checks that it is
    // absent later would pass without meaning anything.
    QVERIFY(data.contains(goneId.toUtf8()));
    // The sessions run in a chain, as data is saved anew at the end of each. What one session does
    // with the missing file decides what the next one is asked for.
    for (int session = 0; session < 3; ++session) {
        QWidget host;
        DockPanelManager manager(&host);
        host.resize(700, 500);
        host.show();
        manager.addDockPanel(QStringLiteral("Output"), Orvane::BottomDockPanelArea);
        QStringList asked;
        QList<DockDocumentPanel *> supplied;
        connect(&manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *args) {
            asked.append(args->id());
            if (args->id() == goneId) {
                // Forgets the document from inside the handler, while the load that asks for it is
                // still running. The loader has to cope with its own entry disappearing.
                if (forget)
                    manager.forgetDockPanel(args->id());
                return;
            }
            DockDocumentPanel *document = manager.addDocumentPanel(args->id());
            supplied.append(document);
            args->setPanel(document);
        });
        QVERIFY2(loadPanels(manager, data), qPrintable(QStringLiteral("session %1").arg(session)));
        // When the file is forgotten it is asked for in session 0 only. When it is merely ignored
        // it is asked for in all three.
        QCOMPARE(asked.contains(goneId), session == 0 || !forget);
        QCOMPARE(supplied.size(), 2);
        for (DockDocumentPanel *document : std::as_const(supplied)) {
            QVERIFY(!document->isClosed());
            QVERIFY(qobject_cast<DockDocumentTabbedLayoutPanel *>(document->parentPanel()) != nullptr);
        }
        DOCK_CHECK(manager);
        data = savePanels(manager);
        // An ignored document stays in the layout, so it can still come back in a later session,
        // for instance when a drive is connected again. A forgotten one is gone from the next save
        // onwards.
        QCOMPARE(data.contains(goneId.toUtf8()), !forget);
    }
}

void tst_DockRestore::currentDocumentRestored_data()
{
    QTest::addColumn<bool>("supplied");
    QTest::addColumn<bool>("floating");
    QTest::newRow("opened before the load") << false << false;
    QTest::newRow("opened before the load, one floating") << false << true;
    QTest::newRow("supplied when asked for") << true << false;
    QTest::newRow("supplied when asked for, one floating") << true << true;
}

// The document that was current when the layout was saved is current again,
// however the application hands its documents over, and a document opened
// next joins it.
void tst_DockRestore::currentDocumentRestored()
{
    QFETCH(bool, supplied);
    QFETCH(bool, floating);
    // Number and id belong together: 5 gives the id "doc:5" and the caption "report_5.sql". The
    // handler below turns the id back into the number.
    const auto open = [](DockPanelManager &manager, int n) {
        DockDocumentPanel *document = manager.addDocumentPanel(QStringLiteral("report_%1.sql").arg(n));
        document->setId(QStringLiteral("doc:%1").arg(n));
        document->setWidget(new QTextEdit);
        return document;
    };
    QByteArray data;
    {
        QWidget host;
        host.resize(900, 600);
        DockPanelManager manager(&host);
        DockWidgetPanel *output = manager.addDockPanel(QStringLiteral("Output"), Orvane::BottomDockPanelArea);
        output->setId(QStringLiteral("output"));
        output->setWidget(new QTextEdit);
        QList<DockDocumentPanel *> documents;
        for (int n = 1; n <= 6; ++n)
            documents.append(open(manager, n));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The list counts from 0, so at(2) is document 3 and at(4) below is document 5. The
        // floating one is not the current one, which keeps the two questions apart.
        if (floating)
            manager.setDockPanelFloat(documents.at(2), true);
        documents.at(4)->activate();
        QTRY_VERIFY(documents.at(4)->isVisible());
        // The focus is elsewhere: only the saved current tab names report 5.
        output->activate();
        // Waits until the panel at the bottom is the active one. If document 5 were still active
        // when the layout is saved, its focus mark could bring it to the front and hide a lost
        // current tab.
        QTRY_COMPARE(manager.activeDockPanel(), output);
        data = savePanels(manager);
    }
    QWidget host;
    host.resize(900, 600);
    DockPanelManager manager(&host);
    manager.addDockPanel(QStringLiteral("Output"), Orvane::BottomDockPanelArea)->setId(QStringLiteral("output"));
    QHash<QString, DockDocumentPanel *> documents;
    if (!supplied) {
        // Opened in the order 1 to 6 and not activated here, so document 5 has to be brought
        // forward by the load.
        for (int n = 1; n <= 6; ++n)
            documents.insert(QStringLiteral("doc:%1").arg(n), open(manager, n));
    }
    connect(&manager, &DockPanelManager::panelRequested, this, [&](DockPanelRequestedArgs *args) {
        if (!args->isDocument() || !args->id().startsWith(QLatin1String("doc:")))
            return;
        // mid(4) drops the four characters of "doc:", so "doc:5" becomes 5. The check above lets
        // only ids with this beginning through.
        DockDocumentPanel *document = open(manager, args->id().mid(4).toInt());
        documents.insert(args->id(), document);
        args->setPanel(document);
    });
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(loadPanels(manager, data));
    QCOMPARE(documents.size(), 6);
    DockDocumentPanel *current = documents.value(QStringLiteral("doc:5"));
    // The group is taken from the current document and serves as the reference for the checks that
    // follow. A document that ended up without a tab group gives null and stops the test here.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(current->parentPanel());
    QVERIFY(group != nullptr);
    QCOMPARE(documents.value(QStringLiteral("doc:3"))->isFloat(), floating);
    QCOMPARE(group->currentPanel(), current);
    QTRY_VERIFY(current->isVisible());
    for (auto it = documents.cbegin(); it != documents.cend(); ++it) {
        // The other documents of the group must be hidden behind the current tab. A floating
        // document 3 has another parent and is passed over, since it may rightly be visible.
        if (it.value() != current && it.value()->parentPanel() == group)
            QVERIFY2(!it.value()->isVisible(), qPrintable(it.key()));
    }
    DOCK_CHECK(manager);
    // The next document opens beside the current one, in the docked area.
    DockDocumentPanel *next = open(manager, 7);
    // Opened after the load without naming a place, the document has to join the restored group.
    // This would fail if the manager still pointed to a group from before the load, or to the
    // floating one.
    QCOMPARE(next->parentPanel(), group);
    QVERIFY(!next->isFloat());
}

// Supplies a main function with the application object that widgets need. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_DockRestore)
#include "tst_dockrestore.moc"
