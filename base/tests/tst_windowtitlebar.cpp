// The window title bar: lookup, install and restore, style-driven metrics,
// frame areas, caption buttons, double click and the move loop.
#include "frametesthelpers.h"
#include "receiversweep.h"

#include "dpihelpers.h"
#include "nativewindowhelpers_p.h"
#include "styleoptionwindowtitlebar.h"
#include "toggleswitch.h"
#include "windowtitlebar.h"
#include "windowtitlebar_p.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace FrameTest;

namespace {

// FramelessWindowHint is left out, so a test that finds the hint on a window knows that the title
// bar put it there.
const Qt::WindowFlags windowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// Counts the moves a window receives while the move loop runs.
class MoveCounter : public QObject
{
public:
    // Stays at zero if the window jumps to its end position only after the loop has ended.
    int moves = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Moves from setGeometry() or show() also arrive here; asking for the running loop leaves
        // them out of the count.
        if (event->type() == QEvent::Move && WindowMoveLoop::isRunning())
            ++moves;
        // False lets the event go on to the window; the counter only watches.
        return false;
    }
};

} // namespace

// The tests share one FrameStyle, whose overrides init() resets, and mostly get their window from
// makeWindow(). They send input with hover(), press(), drag() and release() and compare the result
// with the private object's areas and rectangles. Qt Test runs the slots in the order they are
// declared here.
class tst_WindowTitleBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lookup();
    void showAndHideRestoreTheWindow();
    void titleHeightFollowsTheStyleAtRestyle();
    void settersRestyleOnlyOnChange();
    void hintedSizesRoundAndTruncate();
    void frameAreas_data();
    void frameAreas();
    void frameAreasWhenMaximized();
    void resizeBandKeepsToTheFrame();
    void doubleClickOnCaptionTogglesMaximize();
    void systemButtonsAct_data();
    void systemButtonsAct();
    void customButtonsEmit();
    void receiverDeletesTheWindow();
    void receiverSweep();
    // After the sweep: what it reached of the title bar's public signals.
    void signalCoverage();
    void releaseElsewhereDoesNothing();
    void captionDragMovesTheWindow();
    void delegatedCaptionDrag_data();
    void delegatedCaptionDrag();
    void delegatedCaptionDoubleClick_data();
    void delegatedCaptionDoubleClick();
    void edgeDragResizes();
    void startDragIsABlockingLoop();
    void escapePutsTheWindowBack();
    void windowDestroyedDuringTheLoop();
    void windowDestroyedDuringAFrameDrag_data();
    void windowDestroyedDuringAFrameDrag();
    void commandsWithoutAWindow();
    void systemMenuEnablingAndChoice();
    void windowDestroyedWhileTheSystemMenuIsOpen();
    void windowDestroyedWhileTheMenuButtonsMenuIsOpen();
    void flagChangesByTheApplicationKeepTheFrame();
    void removeAndDeleteInsideEventHandling();
    void titleTextIsElidedOrCentred();
    void hostedWidgetTakesTheLabel();
    void hostedButtonHandlerEndsTheHost_data();
    void hostedButtonHandlerEndsTheHost();
    void captionHoldsItsTextAtTheFont_data();
    void captionHoldsItsTextAtTheFont();

private:
    // Gives a shown window with its title bar installed, or null if the window was not exposed in
    // time; callers check for null before they use it.
    std::unique_ptr<QWidget> makeWindow(const QRect &geometry = QRect(100, 100, 400, 300));
    // Works only for a window that already has a title bar, and gives a position for the present
    // layout: after maximizing or restoring it has to be asked again.
    QPoint globalOf(QWidget *window, QStyle::SubControl subControl);

    // Owned by the application once it is set; the tests only change its fields.
    FrameStyle *m_style = nullptr;
    // The font found at the start, which cleanup() puts back after the tests that set another one.
    QFont m_systemFont;
};

void tst_WindowTitleBar::initTestCase()
{
    m_systemFont = QApplication::font();
    m_style = new FrameStyle;
    // QApplication takes ownership of the style, so the test class does not delete it.
    QApplication::setStyle(m_style);
}

// Heights and borders set by an earlier test, such as 40 or 26, would otherwise shape the caption
// of the next test's windows.
void tst_WindowTitleBar::init()
{
    m_style->titleHeight = -1;
    m_style->hintedTitleHeight = -1;
    m_style->hintedBorder = -1;
}

// Runs when the test's local windows are already destroyed. What is still visible is hidden and
// not deleted, since its owner is not known here. The loop checks come afterwards and turn a move
// loop that was left running into a failure of the test that started it.
void tst_WindowTitleBar::cleanup()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && !window->inherits("QMenu"))
            window->hide();
    }
    QCOMPARE(WindowMoveLoop::isRunning(), false);
    QVERIFY2(!loopOutlivedSteps(), "a move loop did not end on release or Escape");
    QApplication::setFont(m_systemFont);
}

std::unique_ptr<QWidget> tst_WindowTitleBar::makeWindow(const QRect &geometry)
{
    auto window = std::make_unique<QWidget>(nullptr, windowFlags);
    window->setWindowTitle(QStringLiteral("Frame"));
    window->setGeometry(geometry);
    window->show();
    // QVERIFY can only be used in functions that return void, so failure is reported as a null
    // pointer.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    // get() creates the title bar and show() installs it in the window that is already on screen.
    // From then on find() returns it, which the tests rely on.
    WindowTitleBar::get(window.get())->show();
    return window;
}

QPoint tst_WindowTitleBar::globalOf(QWidget *window, QStyle::SubControl subControl)
{
    // find() does not create a title bar and returns null when there is none, so this line depends
    // on makeWindow() or an explicit get() before it.
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window));
    // The rectangle is in window coordinates and may be fractional, so its centre is rounded
    // before it is mapped to the screen.
    return window->mapToGlobal(d->subControlRect(subControl).center().toPoint());
}

void tst_WindowTitleBar::lookup()
{
    QCOMPARE(WindowTitleBar::find(nullptr), nullptr);
    QWidget window;
    QWidget child(&window);
    QCOMPARE(WindowTitleBar::find(&window), nullptr);
    // get() creates the title bar as a child of the window, so it is deleted with it; a second
    // get() returns the same object instead of another one.
    WindowTitleBar *bar = WindowTitleBar::get(&window);
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->parent(), &window);
    QCOMPARE(WindowTitleBar::get(&window), bar);
    QCOMPARE(WindowTitleBar::find(&window), bar);
    // A title bar of a child is not the window's.
    WindowTitleBar::get(&child);
    // The child's title bar is found through the child alone: a search that also went through
    // nested children could return the wrong one here.
    QCOMPARE(WindowTitleBar::find(&window), bar);

    // Without a window it exists, does nothing and is nobody's.
    WindowTitleBar *orphan = WindowTitleBar::get(nullptr);
    QVERIFY(orphan != nullptr);
    QCOMPARE(orphan->parent(), nullptr);
    orphan->show();
    QVERIFY(!orphan->isVisible());
    QVERIFY(!orphan->frameColor().isValid());
    orphan->update(QRect());
    // It has no parent that would delete it, so the test has to.
    delete orphan;
}

void tst_WindowTitleBar::showAndHideRestoreTheWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, windowFlags);
    window->setGeometry(100, 100, 400, 300);
    // Four different values, so that a swapped or lost side shows up in the comparisons below.
    const QMargins saved(3, 4, 5, 6);
    window->setContentsMargins(saved);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    WindowTitleBar *bar = WindowTitleBar::get(window.get());
    // get() alone changes nothing visible; the frame comes with show().
    QVERIFY(!bar->isVisible());
    bar->show();
    QVERIFY(bar->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->isVisible());
    const int b = bar->borderThickness();
    const int t = bar->titleHeight();
    QVERIFY(t > 0);
    // The frame's margins are added to the window's own and do not replace them. With a border of
    // 1 and a title of 30 the result is 4, 34, 6, 7.
    QCOMPARE(window->contentsMargins(), saved + QMargins(b, t, b, b));

    bar->hide();
    QVERIFY(!bar->isVisible());
    QVERIFY(!WindowTitleBarPrivate::of(bar)->testFlag(WindowTitleBarPrivate::Installed));
    // Hiding must give back exactly the margins from before, so the title bar has to remember them
    // from the time it was installed.
    QCOMPARE(window->contentsMargins(), saved);
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Without an installed frame there is no height to report, and -1 says so.
    QCOMPARE(bar->titleHeight(), -1);

    // Shown before the window exists: installed when it is created.
    auto late = std::make_unique<QWidget>(nullptr, windowFlags);
    late->setGeometry(100, 100, 300, 200);
    WindowTitleBar *lateBar = WindowTitleBar::get(late.get());
    lateBar->show();
    // show() is only a request at this point. It is kept and carried out once the window is shown,
    // and until then the bar does not count as visible.
    QVERIFY(!lateBar->isVisible());
    late->show();
    QVERIFY(QTest::qWaitForWindowExposed(late.get()));
    QVERIFY(lateBar->isVisible());
    QVERIFY(WindowTitleBarPrivate::of(lateBar)->testFlag(WindowTitleBarPrivate::Installed));
    QVERIFY(late->contentsMargins().top() > 0);
}

void tst_WindowTitleBar::titleHeightFollowsTheStyleAtRestyle()
{
    // Set before the window is made, because the height is read from the style when the frame is
    // styled.
    m_style->titleHeight = 40;
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    QCOMPARE(bar->titleHeight(), 40);

    bar->setTitleHeight(25);
    // setTitleHeight() only stores the value. The height in use changes with the next restyle,
    // which setBorderThickness() brings about below.
    QCOMPARE(bar->titleHeight(), 40);
    bar->setBorderThickness(3); // any restyling setter
    QCOMPARE(bar->titleHeight(), 25);
    QCOMPARE(bar->borderThickness(), 3);
    QCOMPARE(window->contentsMargins(), QMargins(3, 25, 3, 3));

    bar->setTitleHeight(-1);
    // A setter restyles only when its value changes. Going to false and back to true brings at
    // least one change whatever the flag was, and ends with it on.
    bar->setStyledFrame(false);
    bar->setStyledFrame(true);
    // With -1 stored, the height comes from the style again and not from the earlier 25.
    QCOMPARE(bar->titleHeight(), 40);
}

void tst_WindowTitleBar::hintedSizesRoundAndTruncate()
{
    // The two hints are converted differently: the height is cut off, 30.9 to 30, while the border
    // is rounded, 2.5 to 3.
    m_style->hintedTitleHeight = 30.9;
    m_style->hintedBorder = 2.5;
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    QCOMPARE(bar->titleHeight(), 30);
    QCOMPARE(bar->borderThickness(), 3);
    // Full screen: no caption, no border, the client is the whole window.
    window->showFullScreen();
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    // The window state may arrive from the platform with a delay, so the test waits for it before
    // it looks at the metrics.
    QTRY_VERIFY(d->isFullScreen());
    QCOMPARE(d->effectiveTitleHeight(), 0.0);
    QCOMPARE(d->clientRect(), QRectF(QPointF(0, 0), QSizeF(window->size())));
    QVERIFY(d->nonClientRegion().isEmpty());
    QCOMPARE(window->contentsMargins(), QMargins());
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    d->paintNonClientArea(&painter, QRegion(image.rect()));
    painter.end();
    // Painting must leave a full-screen window alone. The point 10, 5 would lie in the 30 pixel
    // caption of the normal window, so a caption painted by mistake would change its colour.
    QCOMPARE(image.pixelColor(10, 5), QColor(Qt::white));
}

void tst_WindowTitleBar::settersRestyleOnlyOnChange()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    QVERIFY(bar->isSysMenuButtonVisible());
    bar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    QVERIFY(bar->isSystemButtonVisible(WindowTitleBar::BackButton));
    // Several buttons may be asked for in one value. The test has turned on BackButton alone, and
    // the answer for the pair is still true.
    QVERIFY(bar->isSystemButtonVisible(WindowTitleBar::SystemButton(int(WindowTitleBar::BackButton) | int(WindowTitleBar::HelpButton))));
    bar->setSysMenuButtonVisible(false);
    QVERIFY(!bar->isSysMenuButtonVisible());

    StyleOptionWindowTitleBar option;
    bar->initStyleOption(&option);
    // 0x200 is the sub-control of the back button, the same value that customButtonsEmit() clicks
    // to get backRequested().
    QVERIFY(option.subControls & QStyle::SubControl(0x200));
    QVERIFY(!(option.subControls & QStyle::SC_TitleBarSysMenu));
    // The title spans the full window width of 400 and starts at the window's own corner, borders
    // included.
    QCOMPARE(option.titleRect, QRectF(0, 0, 400, bar->titleHeight()));

    QApplication::setActiveWindow(window.get());
    // The colour is looked up in the palette's Active group below, so the window has to be active
    // before the option is filled.
    QTRY_VERIFY(window->isActiveWindow());
    bar->setBackgroundColor(Qt::red);
    bar->initStyleOption(&option);
    QCOMPARE(option.palette.color(QPalette::Active, QPalette::Window), QColor(Qt::red));
    QVERIFY(bar->styledFrame());
    bar->setStyledFrame(false);
    QVERIFY(!bar->styledFrame());
    bar->setExtendViewIntoTitleBar(true);
    // Extending the view into the caption turns the styled frame on again, although it was
    // switched off just before.
    QVERIFY(bar->styledFrame());
    // The client view reaches into the caption: only the border is frame.
    const int b = bar->borderThickness();
    // The top margin drops from the title height to the border thickness, so all four sides are
    // equal.
    QCOMPARE(window->contentsMargins(), QMargins(b, b, b, b));
}

void tst_WindowTitleBar::frameAreas_data()
{
    QTest::addColumn<QPoint>("point");
    // The areas are numbers: 0 is the client or outside the window, 1 the left edge, 2 to 8 run
    // clockwise from the top-left corner to the bottom-left one, and 9 is the caption.
    QTest::addColumn<int>("area");
    // The frame's outermost pixels resize; resizeBandKeepsToTheFrame checks
    // how far the band reaches.
    QTest::newRow("top-left corner") << QPoint(0, 0) << 2;
    QTest::newRow("top edge") << QPoint(200, 2) << 3;
    // The window is 400 by 300, so 399 and 299 are the last column and row that belong to it.
    QTest::newRow("top-right corner") << QPoint(399, 0) << 4;
    QTest::newRow("right edge") << QPoint(399, 150) << 5;
    QTest::newRow("bottom-right corner") << QPoint(399, 299) << 6;
    QTest::newRow("bottom edge") << QPoint(200, 299) << 7;
    QTest::newRow("bottom-left corner") << QPoint(0, 299) << 8;
    QTest::newRow("left edge") << QPoint(0, 150) << 1;
    // At y = 20 the point is below the resize band, which ends at 6 pixels in the caption; nearer
    // to the top the same column would give 3.
    QTest::newRow("caption") << QPoint(200, 20) << 9;
    QTest::newRow("client") << QPoint(200, 150) << 0;
    // A point outside gives 0 just like the client, so the number alone does not tell whether a
    // point is in the window.
    QTest::newRow("outside") << QPoint(-1, 150) << 0;
}

void tst_WindowTitleBar::frameAreas()
{
    QFETCH(QPoint, point);
    QFETCH(int, area);
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window.get()));
    QCOMPARE(d->systemFrameMargins().left(), 8.0);
    QCOMPARE(d->hitTestArea(point), area);
}

void tst_WindowTitleBar::frameAreasWhenMaximized()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    window->showMaximized();
    QTRY_VERIFY(d->isMaximized());
    // No resize border: the corner is caption, the client is client.
    QCOMPARE(d->hitTestArea(QPointF(0, 0)), 9);
    // The pixel at the left edge may be border or client, depending on the maximized frame. The
    // answer has to agree with isNonClientArea() and must not be 1, the left resize edge.
    QCOMPARE(d->hitTestArea(QPointF(0, 150)), d->isNonClientArea(QPointF(0, 150)) ? 9 : 0);
    QCOMPARE(d->hitTestArea(QPointF(200, 150)), 0);
    // Not resizable: no resize areas either.
    window->showNormal();
    QTRY_VERIFY(!d->isMaximized());
    bar->setResizible(false);
    // In a normal window the corner gives 2. With resizing switched off it falls back to caption,
    // as it does when maximized.
    QCOMPARE(d->hitTestArea(QPointF(0, 0)), 9);
}

// Without glow windows the band is a few pixels wide, at least 5 dp, all
// around, also where the client reaches the edge; it keeps to a few pixels
// in the caption; caption buttons come before it.
void tst_WindowTitleBar::resizeBandKeepsToTheFrame()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window.get()));
    const int b = int(d->effectiveBorderThickness());
    const int t = int(d->effectiveTitleHeight());
    QVERIFY(b >= 1);
    QVERIFY(!d->hasGlow());
    // The system frame (8 here) is wider than the frame drawn.
    QVERIFY(d->systemFrameMargins().left() > b);
    // The band is 5 dp scaled for the window's screen. At a scale of 1 it is 5 pixels, so the loop
    // below tries the insets 0, 2 and 4.
    const int band = orv_DPIScaled(5, window.get());
    // The band must be wider than the drawn border, or the insets would stay within the frame and
    // prove nothing about the client's edge.
    QVERIFY(band > b);
    const int w = 400;
    const int h = 300;
    const QRectF label = d->subControlRect(QStyle::SC_TitleBarLabel);
    // The middle of the label keeps the caption points away from the buttons, which would win over
    // the resize band.
    const int x = int(label.center().x());
    // A drag a few pixels inside a corner or an edge resizes.
    for (const int inset : { 0, 2, band - 1 }) {
        // Names the inset in the failure message, since the same checks run for each of the three.
        const QString where = QStringLiteral("%1 px inside").arg(inset);
        QVERIFY2(d->hitTestArea(QPointF(inset, 150)) == 1, qPrintable(where));
        // Counted from the last column: with insets 0, 2 and 4 the points are 399, 397 and 395,
        // all still the right edge.
        QVERIFY2(d->hitTestArea(QPointF(w - 1 - inset, 150)) == 5, qPrintable(where));
        QVERIFY2(d->hitTestArea(QPointF(200, h - 1 - inset)) == 7, qPrintable(where));
        QVERIFY2(d->hitTestArea(QPointF(inset, h - 1 - inset)) == 8, qPrintable(where));
        QVERIFY2(d->hitTestArea(QPointF(w - 1 - inset, h - 1 - inset)) == 6, qPrintable(where));
        QVERIFY2(d->hitTestArea(QPointF(x, inset)) == 3, qPrintable(where));
    }
    // Beyond the band the client is the client.
    QCOMPARE(d->hitTestArea(QPointF(band, 150)), 0);
    // The first pixel past the band, 399 - 5 = 394 at a scale of 1, must already belong to the
    // client, so that a scroll bar or button there gets its clicks.
    QCOMPARE(d->hitTestArea(QPointF(w - 1 - band, 150)), 0);
    QCOMPARE(d->hitTestArea(QPointF(200, h - 1 - band)), 0);
    QCOMPARE(d->hitTestArea(QPointF(band, h - 1 - band)), 0);
    // In the caption: at least the frame, never deeper than 6 pixels.
    QCOMPARE(d->hitTestArea(QPointF(x, b - 1)), 3);
    // Rows 0 to 5 are the most the band may take in the caption, so row 6 is where dragging the
    // window must work at any scale.
    QCOMPARE(d->hitTestArea(QPointF(x, 6)), 9);
    QCOMPARE(d->hitTestArea(QPointF(x, t - 1)), 9);
    QCOMPARE(d->hitTestArea(QPointF(6, t / 2)), 9);
    // Every pixel of a caption button is the button.
    for (const QStyle::SubControl sc : { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton,
                                         QStyle::SC_TitleBarMinButton }) {
        const QRect r = d->subControlRect(sc).toRect();
        QVERIFY(!r.isEmpty());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // Every row is tried, but only the left, middle and right columns, which covers the
            // button's edges without testing each pixel.
            for (const int px : { r.left(), r.center().x(), r.right() }) {
                // Starts at a value that is no area, so the check fails if hitTest() leaves it
                // unwritten.
                int area = -1;
                QCOMPARE(d->hitTest(QPointF(px, y), &area), sc);
                // The rows at the top of a button also lie in the resize band; 9 there shows that
                // the button is looked up first.
                QCOMPARE(area, 9);
            }
        }
    }
}

void tst_WindowTitleBar::doubleClickOnCaptionTogglesMaximize()
{
    auto window = makeWindow();
    QVERIFY(window);
    // Local point 200, 10 is in the label and below the 6 pixel resize band, so a press there is a
    // caption press.
    const QPoint caption = window->mapToGlobal(QPoint(200, 10));
    // A press without a drag moves nothing.
    press(window.get(), caption);
    QVERIFY(!WindowMoveLoop::isRunning());
    release(window.get(), caption);
    press(window.get(), caption);
    release(window.get(), caption);
    QTRY_VERIFY(window->isMaximized());

    // Maximizing moved the window, so the caption point has to be mapped to the screen again.
    const QPoint again = window->mapToGlobal(QPoint(200, 10));
    press(window.get(), again);
    release(window.get(), again);
    press(window.get(), again);
    release(window.get(), again);
    QTRY_VERIFY(!window->isMaximized());
}

void tst_WindowTitleBar::systemButtonsAct_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("topEdge");
    QTest::newRow("maximize") << int(QStyle::SC_TitleBarMaxButton) << false;
    QTest::newRow("minimize") << int(QStyle::SC_TitleBarMinButton) << false;
    QTest::newRow("close") << int(QStyle::SC_TitleBarCloseButton) << false;
    // The top pixels of a button lie in the resize band: the button wins.
    QTest::newRow("maximize, top edge") << int(QStyle::SC_TitleBarMaxButton) << true;
    QTest::newRow("close, top edge") << int(QStyle::SC_TitleBarCloseButton) << true;
}

void tst_WindowTitleBar::systemButtonsAct()
{
    QFETCH(int, button);
    QFETCH(bool, topEdge);
    auto window = makeWindow();
    QVERIFY(window);
    // Taken before the press, while the buttons are laid out for the normal window.
    QPoint at = globalOf(window.get(), QStyle::SubControl(button));
    if (topEdge) {
        WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window.get()));
        const QRect r = d->subControlRect(QStyle::SubControl(button)).toRect();
        // Makes sure that the first row of the button really lies within the resize band;
        // otherwise the row would test the same as the middle of the button.
        QVERIFY(r.top() < 6);
        at.setY(window->mapToGlobal(QPoint(0, r.top())).y());
    }
    // Moves the pointer onto the button before the press, as a real mouse would.
    hover(window.get(), at);
    press(window.get(), at);
    release(window.get(), at);
    switch (button) {
    case QStyle::SC_TitleBarMaxButton: {
        QTRY_VERIFY(window->isMaximized());
        // Maximised, the same place holds the restore button.
        const QPoint restore = globalOf(window.get(), QStyle::SC_TitleBarNormalButton);
        hover(window.get(), restore);
        press(window.get(), restore);
        release(window.get(), restore);
        // The maximize and normal buttons are two sub-controls, so a press on the first must not
        // be taken as a press on the second after the state changed.
        QTRY_VERIFY(!window->isMaximized());
        break;
    }
    case QStyle::SC_TitleBarMinButton:
        QTRY_VERIFY(window->isMinimized());
        break;
    case QStyle::SC_TitleBarCloseButton:
        // Closing only hides the window here, as it is not set to delete itself on close; the
        // unique_ptr still owns it.
        QTRY_VERIFY(!window->isVisible());
        break;
    }
}

void tst_WindowTitleBar::customButtonsEmit()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    bar->setSystemButtonVisible(WindowTitleBar::DarkModeButton, true);
    bar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    bar->setSystemButtonVisible(WindowTitleBar::SettingsButton, true);
    QSignalSpy dark(bar, &WindowTitleBar::darkModeActivated);
    QSignalSpy back(bar, &WindowTitleBar::backRequested);
    QSignalSpy settings(bar, &WindowTitleBar::showSettings);

    // Custom buttons have fixed rectangles in FrameStyle, so they are found by their number: 0x400
    // is dark mode, 0x200 back and 0x800 settings.
    const auto click = [&](uint subControl) {
        const QPoint at = window->mapToGlobal(FrameStyle::customButton(subControl).center());
        hover(window.get(), at);
        press(window.get(), at);
        release(window.get(), at);
    };
    click(0x400);
    click(0x400);
    QCOMPARE(dark.count(), 2);
    // The dark mode button is a toggle: the signal carries the new state, true after the first
    // click and false after the second, and the bar ends with dark mode off.
    QCOMPARE(dark.at(0).at(0).toBool(), true);
    QCOMPARE(dark.at(1).at(0).toBool(), false);
    QVERIFY(!bar->isDarkMode());
    click(0x200);
    QCOMPARE(back.count(), 1);
    click(0x800);
    QCOMPARE(settings.count(), 1);
    // The help button follows the window flag.
    QSignalSpy help(bar, &WindowTitleBar::showHelp);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    // The flag is written into the private copy directly, because changing the window's own flags
    // would create a new native window and reinstall the frame.
    d->m_windowFlags |= Qt::WindowContextHelpButtonHint;
    const QPoint at = globalOf(window.get(), QStyle::SC_TitleBarContextHelpButton);
    hover(window.get(), at);
    press(window.get(), at);
    release(window.get(), at);
    QCOMPARE(help.count(), 1);
}

// A receiver of the back button deletes the window at once, inside the
// frame's own handling of the release.
void tst_WindowTitleBar::receiverDeletesTheWindow()
{
    auto window = makeWindow();
    QVERIFY(window);
    // The title bar dies with its window in the middle of release(), so it is watched through a
    // QPointer.
    QPointer<WindowTitleBar> bar = WindowTitleBar::find(window.get());
    bar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    // The unique_ptr is empty once the receiver has run, so the input helpers get the plain
    // pointer. It must not be used after release().
    QWidget *raw = window.get();
    connect(bar, &WindowTitleBar::backRequested, this, [&] { window.reset(); });
    const QPoint at = raw->mapToGlobal(FrameStyle::customButton(0x200).center());
    hover(raw, at);
    press(raw, at);
    release(raw, at);
    QVERIFY(!window);
    // Both are gone as soon as release() returns: the window was deleted in the slot and took its
    // child, the title bar, with it.
    QVERIFY(bar.isNull());
}

void tst_WindowTitleBar::releaseElsewhereDoesNothing()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window.get()));
    const QPoint maximize = globalOf(window.get(), QStyle::SC_TitleBarMaxButton);
    const QPoint minimize = globalOf(window.get(), QStyle::SC_TitleBarMinButton);
    hover(window.get(), maximize);
    press(window.get(), maximize);
    // The pressed button is remembered as its sub-control number and is 0 when there is none.
    QCOMPARE(d->m_pressed, int(QStyle::SC_TitleBarMaxButton));
    hover(window.get(), minimize);
    release(window.get(), minimize);
    // A release over another button clears the pressed state and runs neither command, not that of
    // the button pressed nor that of the one under the pointer.
    QCOMPARE(d->m_pressed, 0);
    QVERIFY(!window->isMaximized());
    QVERIFY(!window->isMinimized());
}

void tst_WindowTitleBar::captionDragMovesTheWindow()
{
    auto window = makeWindow();
    QVERIFY(window);
    MoveCounter counter;
    window->installEventFilter(&counter);
    const QPoint start = window->geometry().topLeft();
    const QPoint caption = window->mapToGlobal(QPoint(200, 10));
    press(window.get(), caption);
    // Within the drag distance nothing moves yet.
    drag(window.get(), caption + QPoint(1, 0));
    QVERIFY(!WindowMoveLoop::isRunning());
    QCOMPARE(window->geometry().topLeft(), start);
    // Queued before the drag below, because that call does not return until the loop has ended;
    // the steps then run from inside the loop.
    later([&] {
        QVERIFY(WindowMoveLoop::isRunning());
        drag(window.get(), caption + QPoint(60, 25));
        release(window.get(), caption + QPoint(60, 25));
    });
    drag(window.get(), caption + QPoint(30, 10)); // starts the loop; returns when it ends
    QVERIFY(!WindowMoveLoop::isRunning());
    // The distance counts from the press and not from where the loop began: a window at 100, 100
    // ends at 160, 125, although the loop started 30, 10 later.
    QTRY_COMPARE(window->geometry().topLeft(), start + QPoint(60, 25));
    // The window must follow the pointer while the loop runs and not just be set down at its end.
    QVERIFY(counter.moves > 0);
}

void tst_WindowTitleBar::delegatedCaptionDrag_data()
{
    QTest::addColumn<bool>("deleteWindow");
    QTest::newRow("receiver moves nothing") << false;
    QTest::newRow("receiver deletes the window") << true;
}

// With the drag delegated, the owner hears of it once, past the start
// distance, and the frame moves nothing itself.
void tst_WindowTitleBar::delegatedCaptionDrag()
{
    QFETCH(bool, deleteWindow);
    auto window = makeWindow();
    QVERIFY(window);
    QPointer<WindowTitleBar> bar = WindowTitleBar::find(window.get());
    QVERIFY(!bar->isCaptionDragDelegated());
    bar->setCaptionDragDelegated(true);
    QVERIFY(bar->isCaptionDragDelegated());
    QList<QPoint> heard;
    bool loopRan = false;
    // The receiver notes whether a move loop is running at the moment it is called; with a
    // delegated drag there must be none.
    connect(bar, &WindowTitleBar::captionDragStarted, this, [&](const QPoint &pos) {
        heard.append(pos);
        loopRan = WindowMoveLoop::isRunning();
        if (deleteWindow)
            window.reset();
    });
    QWidget *raw = window.get();
    const QPoint start = raw->geometry().topLeft();
    const QPoint caption = raw->mapToGlobal(QPoint(200, 10));
    press(raw, caption);
    drag(raw, caption + QPoint(1, 0));
    QVERIFY(heard.isEmpty());
    drag(raw, caption + QPoint(30, 10));
    // The reported position is the press point and not the pointer's present one, 30, 10 further
    // on, so the owner can tell where the window was gripped.
    QCOMPARE(heard, QList<QPoint>{ caption });
    QVERIFY(!loopRan);
    QVERIFY(!WindowMoveLoop::isRunning());
    if (deleteWindow) {
        QVERIFY(bar.isNull());
        // The window no longer exists here, so the remaining input must not be sent to the plain
        // pointer.
        return;
    }
    drag(raw, caption + QPoint(60, 25));
    release(raw, caption + QPoint(60, 25));
    // Further movement in the same drag must not report it a second time.
    QCOMPARE(heard.size(), 1);
    QCOMPARE(raw->geometry().topLeft(), start);
}

void tst_WindowTitleBar::delegatedCaptionDoubleClick_data()
{
    QTest::addColumn<bool>("delegated");
    QTest::newRow("the frame maximizes") << false;
    QTest::newRow("the owner is told") << true;
}

// A double click on the caption maximizes the window, unless its owner
// handles the caption: then the owner is told and the window stays as it is.
void tst_WindowTitleBar::delegatedCaptionDoubleClick()
{
    QFETCH(bool, delegated);
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    bar->setCaptionDragDelegated(delegated);
    int told = 0;
    connect(bar, &WindowTitleBar::captionDoubleClicked, this, [&told] { ++told; });
    const QPoint caption = window->mapToGlobal(QPoint(200, 10));
    // Two quick presses at one spot make the double click; they must come without a drag in
    // between.
    press(window.get(), caption);
    release(window.get(), caption);
    press(window.get(), caption);
    release(window.get(), caption);
    // Exactly one report for the pair when delegated; otherwise none, because the frame then
    // maximizes the window itself.
    QCOMPARE(told, delegated ? 1 : 0);
    QTRY_COMPARE(window->isMaximized(), !delegated);
}

void tst_WindowTitleBar::edgeDragResizes()
{
    auto window = makeWindow();
    QVERIFY(window);
    window->setMinimumSize(200, 150);
    const QRect start = window->geometry();
    const QPoint edge = window->mapToGlobal(QPoint(399, 150));
    // A press on an edge starts the loop at once, without the drag distance of the caption, so the
    // steps have to be queued before the press.
    later([&] {
        drag(window.get(), edge + QPoint(50, 0));
        release(window.get(), edge + QPoint(50, 0));
    });
    press(window.get(), edge);
    // Only the right side moves: 400 pixels become 450, while the position and height stay.
    QTRY_COMPARE(window->geometry(), start.adjusted(0, 0, 50, 0));

    // The left edge stops at the minimum width.
    const QPoint left = window->mapToGlobal(QPoint(0, 150));
    // Kept to compare the right side afterwards: the window is now 450 wide.
    const QRect before = window->geometry();
    later([&] {
        drag(window.get(), left + QPoint(400, 0));
        release(window.get(), left + QPoint(400, 0));
    });
    press(window.get(), left);
    QTRY_COMPARE(window->width(), 200);
    // Dragging the left edge by 400 would leave 450 - 400 = 50 pixels, so the width stops at 200.
    // The opposite edge has to stay in place; a resize that held the position instead would push
    // the window to the right.
    QCOMPARE(window->geometry().right(), before.right());
}

void tst_WindowTitleBar::startDragIsABlockingLoop()
{
    auto window = makeWindow();
    QVERIFY(window);
    const QPoint start = window->geometry().topLeft();
    const QPoint grip = window->mapToGlobal(QPoint(50, 50));
    hover(window.get(), grip); // the cursor is where the caller holds
    bool ran = false;
    later([&] {
        // Recorded from inside the loop and checked afterwards, which also proves that the queued
        // steps ran before startDrag() returned.
        ran = WindowMoveLoop::isRunning() && WindowMoveLoop::window() == window.get();
        drag(window.get(), grip + QPoint(-20, 40));
        release(window.get(), grip + QPoint(-20, 40));
    });
    // The call returns only when the button is released, and the result says how the drag ended.
    QCOMPARE(WindowTitleBar::startDrag(window.get(), grip), WindowTitleBar::DragCompleted);
    QVERIFY(ran);
    QTRY_COMPARE(window->geometry().topLeft(), start + QPoint(-20, 40));
}

void tst_WindowTitleBar::escapePutsTheWindowBack()
{
    auto window = makeWindow();
    QVERIFY(window);
    const QPoint start = window->geometry().topLeft();
    const QPoint grip = window->mapToGlobal(QPoint(50, 50));
    hover(window.get(), grip);
    later([&] {
        drag(window.get(), grip + QPoint(70, 70));
        // The window must have moved first, or Escape would have nothing to undo and the last
        // check would pass without it.
        QTRY_COMPARE(window->geometry().topLeft(), start + QPoint(70, 70));
        key(window.get(), Qt::Key_Escape);
    });
    // The caller learns that the drag was cancelled, not completed.
    QCOMPARE(WindowTitleBar::startDrag(window.get(), grip), WindowTitleBar::DragCancelled);
    QVERIFY(!WindowMoveLoop::isRunning());
    QTRY_COMPARE(window->geometry().topLeft(), start);
}

void tst_WindowTitleBar::windowDestroyedDuringTheLoop()
{
    auto window = makeWindow();
    QVERIFY(window);
    const QPoint grip = window->mapToGlobal(QPoint(50, 50));
    hover(window.get(), grip);
    // startDrag() gets the plain pointer because the unique_ptr is reset while the call is still
    // running.
    QWidget *raw = window.get();
    later([&] {
        drag(raw, grip + QPoint(5, 5));
        window.reset();
    });
    // A window that goes away gives a result of its own, different from a release and from Escape,
    // so callers know not to touch it any more.
    QCOMPARE(WindowTitleBar::startDrag(raw, grip), WindowTitleBar::DragInterrupted);
    QVERIFY(!window);
    QVERIFY(!WindowMoveLoop::isRunning());
}

void tst_WindowTitleBar::windowDestroyedDuringAFrameDrag_data()
{
    // The grip is in window coordinates: the first lies in the caption and the second on the right
    // resize edge, which start the loop in different ways.
    QTest::addColumn<QPoint>("grip");
    QTest::newRow("caption") << QPoint(200, 10);
    QTest::newRow("right edge") << QPoint(399, 150);
}

// The loop runs inside the frame's own input handling here: the frame dies
// with its window and must not be touched when the loop returns.
void tst_WindowTitleBar::windowDestroyedDuringAFrameDrag()
{
    QFETCH(QPoint, grip);
    auto window = makeWindow();
    QVERIFY(window);
    QPointer<WindowTitleBar> bar = WindowTitleBar::find(window.get());
    QWidget *raw = window.get();
    const QPoint global = window->mapToGlobal(grip);
    bool ran = false;
    later([&] {
        // Shows that the window was deleted inside the loop and not before it began.
        ran = WindowMoveLoop::isRunning();
        drag(raw, global + QPoint(5, 5));
        window.reset();
    });
    press(raw, global);
    // If the loop has already run within press(), as on the edge, the window is gone and the
    // pointer must not be used. Only a caption press gets this far with the window alive.
    if (!ran)
        drag(raw, global + QPoint(30, 10)); // a caption press moves only after the drag distance
    QVERIFY(ran);
    QVERIFY(!window);
    QVERIFY(!WindowMoveLoop::isRunning());
    // Waits, since the title bar's end may come only after the input handling has returned.
    QTRY_VERIFY(bar.isNull());
}

void tst_WindowTitleBar::commandsWithoutAWindow()
{
    QCOMPARE(systemCommandForArea(nullptr, false, 9), -1);
    QWidget window;
    QCOMPARE(systemCommandForArea(&window, false, 9), 0xF012);
    // For the caption, area 9, the second argument decides which of two commands is returned: with
    // false the one above, with true this one.
    QCOMPARE(systemCommandForArea(&window, true, 9), 0xF030);
    QCOMPARE(systemCommandForArea(&window, false, 0), -1);
    // Areas run from 0 to 9. The client, 0, and a number past the end both have no command and
    // give -1.
    QCOMPARE(systemCommandForArea(&window, false, 10), -1);
    QCOMPARE(systemCommandForArea(&window, false, 2), 0xF004);
    QVERIFY(!sendSystemCommand(nullptr, 0xF012, QPoint(), false));
    // A window that was never shown has no native window: nothing happens.
    QVERIFY(!sendSystemCommand(&window, 0xF012, QPoint(), false));
    QCOMPARE(WindowTitleBar::startDrag(nullptr, QPoint()), WindowTitleBar::DragNotStarted);
    QCOMPARE(WindowTitleBar::startDrag(&window, QPoint(10, 10)), WindowTitleBar::DragNotStarted);
    QVERIFY(!WindowMoveLoop::isRunning());
    // A refused command or drag must leave the window where it is.
    QCOMPARE(window.pos(), QPoint(0, 0));
}

// The menu of a normal and of a maximised window; a chosen item runs its command.
void tst_WindowTitleBar::systemMenuEnablingAndChoice()
{
    auto window = makeWindow();
    QVERIFY(window);
    QMap<QString, bool> enabled;
    QString choose;
    // showNativeSystemMenu() blocks while the menu is open, so this runs from a timer inside the
    // menu's own event loop. It must always close the menu or choose an item, or the call would
    // not return.
    const auto inspect = [&] {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        enabled.clear();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // Separators are skipped, so the map holds just the entries a user can choose.
            if (action->isSeparator())
                continue;
            enabled.insert(action->text(), action->isEnabled());
            if (action->text() == choose)
                menu->setActiveAction(action);
        }
        // With nothing to choose, the menu is only inspected and closed; otherwise Return triggers
        // the entry made active in the loop above.
        if (choose.isEmpty())
            menu->close();
        else
            QTest::keyClick(menu, Qt::Key_Return);
    };
    // Started before the menu is opened, because nothing after the next call runs until the menu
    // is closed.
    QTimer::singleShot(0, window.get(), inspect);
    showNativeSystemMenu(window.get(), window->geometry().topLeft());
    // A normal window cannot be restored, but it can be moved, sized and maximized.
    const QMap<QString, bool> normal{ { "Restore", false }, { "Move", true }, { "Size", true },
                                      { "Minimize", true }, { "Maximize", true }, { "Close", true } };
    QCOMPARE(enabled, normal);

    choose = QStringLiteral("Maximize");
    QTimer::singleShot(0, window.get(), inspect);
    showNativeSystemMenu(window.get(), window->geometry().topLeft());
    QTRY_VERIFY(window->isMaximized());

    // Back to inspecting only, so that the third menu does not run a command.
    choose.clear();
    QTimer::singleShot(0, window.get(), inspect);
    showNativeSystemMenu(window.get(), window->geometry().topLeft());
    // When maximized, Restore takes the place of Maximize, and Move and Size are off because the
    // window fills the screen.
    const QMap<QString, bool> maximized{ { "Restore", true }, { "Move", false }, { "Size", false },
                                         { "Minimize", true }, { "Maximize", false }, { "Close", true } };
    QCOMPARE(enabled, maximized);
}

// The application deletes the window while its menu is open: the menu is
// not the window's to delete, and nothing runs on the dead window afterwards.
void tst_WindowTitleBar::windowDestroyedWhileTheSystemMenuIsOpen()
{
    auto window = makeWindow();
    QVERIFY(window);
    QWidget *raw = window.get();
    bool closed = false;
    // The timer belongs to the application and not to the window: bound to the window, the second
    // step would be dropped when the window is deleted.
    QTimer::singleShot(0, qApp, [&] {
        QVERIFY(QApplication::activePopupWidget());
        window.reset();
        // The menu outlives the window, so a later turn of the loop closes it if it is still open;
        // otherwise the blocking call would wait without end.
        QTimer::singleShot(0, qApp, [&] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            closed = true;
        });
    });
    showNativeSystemMenu(raw, QPoint(120, 120));
    // The flag is set by the second timer, so it shows that the menu's loop was still running
    // after the window had gone.
    QVERIFY(closed);
    QVERIFY(!window);
}

// The same, with the menu opened by the caption's menu button: the frame's
// own input handling is still on the stack when the menu returns.
void tst_WindowTitleBar::windowDestroyedWhileTheMenuButtonsMenuIsOpen()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    bar->setSysMenuButtonVisible(true);
    // The title bar is deleted with the window while its own code is still running, so its end is
    // watched through a QPointer.
    QPointer<WindowTitleBar> guard(bar);
    QWidget *raw = window.get();
    const QPoint at = globalOf(raw, QStyle::SC_TitleBarSysMenu);
    bool opened = false;
    // Queued before the press, because the menu keeps the input call from returning until it is
    // closed.
    QTimer::singleShot(0, qApp, [&] {
        // Without this the test would also pass if the button opened no menu at all.
        opened = QApplication::activePopupWidget() != nullptr;
        window.reset();
        QTimer::singleShot(0, qApp, [&] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
    });
    hover(raw, at);
    press(raw, at);
    release(raw, at);
    QVERIFY(opened);
    QVERIFY(!window);
    QTRY_VERIFY(guard.isNull());
}

void tst_WindowTitleBar::flagChangesByTheApplicationKeepTheFrame()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    // A new native window: the frame reinstalls once and stays.
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    // setWindowFlags() hides a window that is visible, so it has to be shown again.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Gives any work still queued for the new native window a chance to run before the state is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(d->testFlag(WindowTitleBarPrivate::Installed));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The application's own flag must survive next to the one the title bar adds.
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(bar->isVisible());

    // Flags without the frameless hint: taken off again after the change.
    window->setWindowFlags(windowFlags);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The hint comes back after the application's change and not within it, hence the waiting
    // checks.
    QTRY_VERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(d->testFlag(WindowTitleBarPrivate::Installed));
    QVERIFY(window->isVisible());

    bar->hide();
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Taking the hint off changes the window flags, which hides the window; hide() has to show it
    // again if it was visible.
    QVERIFY(window->isVisible());
}

void tst_WindowTitleBar::removeAndDeleteInsideEventHandling()
{
    auto window = makeWindow();
    QVERIFY(window);
    QPointer<WindowTitleBar> bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    const QMargins framed = window->contentsMargins();
    QVERIFY(framed.top() > 0);
    QPointer<WindowTitleBar> replacement;
    {
        // Stands for the title bar's event filter being on the call stack. While the guard lives,
        // removeAndDelete() may not delete the object, since the filter would return into freed
        // memory.
        FilterDepthGuard inside(d);
        bar->removeAndDelete();
        // The old bar still exists beside its replacement until the guard goes out of scope.
        QVERIFY(!bar.isNull());
        // A title bar on its way out is no longer the window's: asking again gives a new one.
        QCOMPARE(WindowTitleBar::find(window.get()), nullptr);
        replacement = WindowTitleBar::get(window.get());
        QVERIFY(replacement != bar);
    }
    // Deleted as soon as the handling unwound, not by a later turn of a loop.
    QVERIFY(bar.isNull());
    QVERIFY(!replacement.isNull());
    QCOMPARE(WindowTitleBar::find(window.get()), replacement.data());
    // The old frame's margins are taken back, and the replacement adds none because it was not
    // shown.
    QCOMPARE(window->contentsMargins(), QMargins());
    delete replacement.data();

    QPointer<WindowTitleBar> second = WindowTitleBar::get(window.get());
    second->show();
    second->removeAndDelete();
    // Outside the event handling nothing holds the deletion back, so the object is gone when the
    // call returns.
    QVERIFY(second.isNull());
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

void tst_WindowTitleBar::titleTextIsElidedOrCentred()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(window.get()));
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // Binding the font to the window gives metrics for that window's resolution, the one the title
    // is painted for.
    const QFontMetricsF metrics(QFont(font, window.get()));
    StyleOptionWindowTitleBar option;
    d->initTitleBarOption(&option);
    // Both colour groups are set to black, so the text is dark on the white image whether the
    // window is active or not.
    option.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    option.palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);

    // Paints the title into a white image and returns the first column with dark ink, which shows
    // where the text starts. If nothing was painted it returns the full width, so a missing title
    // fails the checks.
    const auto paint = [&](const QString &text, int width) {
        option.text = text;
        option.rect = QRect(0, 0, width, 20);
        QImage image(width, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        d->paintTitleText(&painter, option);
        painter.end();
        int left = width;
        // Searches column by column from the left and stops at the first that has a dark pixel;
        // the inner break alone would leave only that column.
        for (int x = 0; x < width && left == width; ++x) {
            for (int y = 0; y < 20; ++y) {
                // Counts a pixel as ink when it is darker than middle grey, so the faint rim of
                // smoothed letters is passed over.
                if (qGray(image.pixel(x, y)) < 128) {
                    left = x;
                    break;
                }
            }
        }
        return left;
    };
    const QString shortText = QStringLiteral("Hi");
    // For a text 12 wide in a space of 200, the ink is expected at 100 - 6 = 94, give or take 3
    // pixels for the gap beside the first letter.
    const double shortWidth = metrics.horizontalAdvance(shortText);
    // Centred: the ink starts near the middle minus half the text.
    QVERIFY(qAbs(paint(shortText, 200) - (100 - shortWidth / 2)) <= 3);
    // Too long: left aligned.
    QVERIFY(paint(QStringLiteral("A title much longer than the space for it"), 60) <= 3);
}

void tst_WindowTitleBar::hostedWidgetTakesTheLabel()
{
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    // Taken before a widget is hosted, as the space that the widget and the title text then share.
    const QRect label = d->subControlRect(QStyle::SC_TitleBarLabel).toRect();

    auto *hosted = new QLabel(QStringLiteral("hosted"));
    // The fixed width matters for the left alignment below; aligned to the client, the host takes
    // the whole label regardless.
    hosted->setFixedWidth(80);
    bar->setWidget(hosted, WindowTitleBar::WidgetAlignClient);
    QCOMPARE(bar->widget(), hosted);
    d->updateTitleWidgetLayout();
    QCOMPARE(d->hostedWidget()->geometry().left(), label.left());
    QCOMPARE(d->hostedWidget()->geometry().width(), label.width());
    // The widget uses up the whole label, so no room remains for the title text.
    QVERIFY(d->m_labelRect.width() <= 0);

    // Setting the same widget again only changes its alignment; it must not be released or deleted
    // on the way.
    bar->setWidget(hosted, WindowTitleBar::WidgetAlignLeft);
    const QRect r = d->hostedWidget()->geometry();
    QCOMPARE(r.left(), label.left());
    QCOMPARE(r.width(), 80);
    // The title text now begins to the right of the widget's left edge, so the two do not start at
    // the same place.
    QVERIFY(d->m_labelRect.left() > r.left());

    // Removing the widget gives it back to the caller, unparented.
    QPointer<QLabel> guard(hosted);
    bar->setWidget(nullptr);
    QCOMPARE(bar->widget(), nullptr);
    QVERIFY(!guard.isNull());
    // Without a parent nothing else deletes the widget, so the caller has to.
    QCOMPARE(hosted->parent(), nullptr);
    delete hosted;
    // Nothing hosted: the position update does nothing.
    orv_updateTitleBarWidgetPosition(window.get());
    orv_updateTitleBarWidgetPosition(nullptr);
}

void tst_WindowTitleBar::hostedButtonHandlerEndsTheHost_data()
{
    QTest::addColumn<bool>("deleteWindow");
    QTest::newRow("takes the widget out") << false;
    QTest::newRow("deletes the window") << true;
}

// A button in the caption whose clicked() handler deletes the window or takes
// the button out of the caption, in the middle of the frame's release handling.
void tst_WindowTitleBar::hostedButtonHandlerEndsTheHost()
{
    QFETCH(bool, deleteWindow);
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    auto *button = new QPushButton(QStringLiteral("Go"));
    QPointer<QPushButton> guard(button);
    bar->setWidget(button, WindowTitleBar::WidgetAlignLeft);
    // The host is a separate object that shows the button in the caption. The handler may end it,
    // hence the QPointer.
    QPointer<BackstageWidget> hosted = d->hostedWidget();
    QVERIFY(hosted);
    // Painting puts the button where the caption shows it.
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    hosted->paintContent(painter);
    painter.end();
    // The button and its host must lie at the same place, or the click below would miss the
    // button.
    QCOMPARE(button->geometry(), hosted->geometry());

    QWidget *raw = window.get();
    int clicks = 0;
    // Runs while the frame is still forwarding the release to the button, which is where the host
    // or the whole window disappears.
    connect(button, &QAbstractButton::clicked, this, [&] {
        ++clicks;
        if (deleteWindow)
            window.reset();
        else
            bar->setWidget(nullptr);
    });
    // Computed before the click, since neither the host nor the window need exist afterwards.
    const QPoint at = raw->mapToGlobal(hosted->geometry().center());
    hover(raw, at);
    press(raw, at);
    release(raw, at);
    // Exactly one click: the release must not be delivered again once the button has left the
    // caption.
    QCOMPARE(clicks, 1);
    // Either the host has gone or it is empty; it must not keep a pointer to the button.
    QVERIFY(hosted.isNull() || hosted->widget() == nullptr);
    if (deleteWindow) {
        QVERIFY(!window);
        // The button belonged to the window at that time and was deleted with it.
        QVERIFY(guard.isNull());
    } else {
        // Given back to the caller, who deletes it.
        QVERIFY(!guard.isNull());
        QCOMPARE(bar->widget(), nullptr);
        QCOMPARE(button->parent(), nullptr);
        // A further mouse move over the old place makes the frame look for a hosted widget again,
        // which must not lead it back to the button.
        hover(raw, at + QPoint(1, 0));
        delete button;
    }
}

// Every signal of the title bar, each met by a receiver that deletes the
// bar, its window or the window later, while the user works its buttons.
void tst_WindowTitleBar::receiverSweep()
{
    using namespace ReceiverSweep;
    Fixture fixture;
    // Builds the window afresh, with the three custom buttons turned on, and hands the window and
    // the bar to the run.
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget(nullptr, windowFlags);
        window->setWindowTitle(QStringLiteral("Frame"));
        window->setGeometry(100, 100, 400, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        WindowTitleBar *bar = WindowTitleBar::get(window);
        bar->setSystemButtonVisible(WindowTitleBar::DarkModeButton, true);
        bar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
        bar->setSystemButtonVisible(WindowTitleBar::SettingsButton, true);
        bar->show();
        run.setWindow(window);
        run.setComponent(bar);
    };
    // A click through the window system, as the frame sees the user's. A
    // press on a standard button tracks the button in a loop of its own
    // until the release, which therefore arrives from the event loop.
    const auto click = [](Run &run, const std::function<QRect(WindowTitleBar *)> &where) {
        auto *bar = run.component<WindowTitleBar>();
        // A receiver may delete the window at any step of the click, so each use goes through a
        // pointer that turns null.
        QPointer<QWidget> window = run.window();
        const QPoint at = window->mapToGlobal(where(bar).center());
        hover(window, at);
        // Queued before the press, which may not return until the button is released. With the
        // window as its context, the timer is dropped if the window is deleted first.
        QTimer::singleShot(0, window, [window, at] { release(window, at); });
        if (window)
            press(window, at);
        // Delivers the release when the press has returned at once, and lets delayed deletions
        // take place within this step.
        run.processEvents();
    };
    const auto custom = [click](uint subControl) {
        return [click, subControl](Run &run) { click(run, [subControl](WindowTitleBar *) { return FrameStyle::customButton(subControl); }); };
    };
    const auto standard = [click](QStyle::SubControl subControl) {
        return [click, subControl](Run &run) {
            // The rectangle is looked up when the step runs and not when the scenario is built,
            // because maximizing changes the layout and the buttons shown.
            click(run, [subControl](WindowTitleBar *bar) {
                return WindowTitleBarPrivate::of(bar)->subControlRect(subControl).toRect();
            });
        };
    };
    // The help button follows the window flag, which showing the bar reads.
    const auto withHelp = [](Run &run) {
        WindowTitleBarPrivate::of(run.component<WindowTitleBar>())->m_windowFlags |= Qt::WindowContextHelpButtonHint;
    };
    Sweep sweep(QStringLiteral("title bar"), fixture);
    // The order matters: the help button exists only after withHelp, and the normal button only
    // after the maximize button has done its work.
    sweep.addScenario(QStringLiteral("buttons"), {custom(0x400), custom(0x200), custom(0x800), withHelp,
                                                  standard(QStyle::SC_TitleBarContextHelpButton),
                                                  standard(QStyle::SC_TitleBarMaxButton),
                                                  standard(QStyle::SC_TitleBarNormalButton), custom(0x400)});
    // The application moves the window itself once the drag passes the start distance.
    const auto caption = [](Run &run) { return run.window()->mapToGlobal(QPoint(200, 10)); };
    // Delegation comes first, or the third drag step would start the move loop. The steps press,
    // stay within the start distance, pass it, go on moving and release.
    sweep.addScenario(QStringLiteral("delegated caption drag"),
                      {[](Run &run) { run.component<WindowTitleBar>()->setCaptionDragDelegated(true); },
                       [caption](Run &run) { press(run.window(), caption(run)); },
                       [caption](Run &run) { drag(run.window(), caption(run) + QPoint(1, 0)); },
                       [caption](Run &run) { drag(run.window(), caption(run) + QPoint(30, 10)); },
                       [caption](Run &run) { drag(run.window(), caption(run) + QPoint(60, 25)); },
                       [caption](Run &run) { release(run.window(), caption(run) + QPoint(60, 25)); }});
    sweep.addScenario(QStringLiteral("delegated caption double click"),
                      {[](Run &run) { run.component<WindowTitleBar>()->setCaptionDragDelegated(true); },
                       [caption](Run &run) { press(run.window(), caption(run)); },
                       [caption](Run &run) { release(run.window(), caption(run)); },
                       [caption](Run &run) { press(run.window(), caption(run)); },
                       [caption](Run &run) { release(run.window(), caption(run)); }});
    // The sweep has to meet each of these signals, so a scenario that silently stops reaching one
    // of them fails.
    sweep.requireSignals({QStringLiteral("darkModeActivated"), QStringLiteral("backRequested"),
                          QStringLiteral("showSettings"), QStringLiteral("showHelp"),
                          QStringLiteral("captionDragStarted"), QStringLiteral("captionDoubleClicked")});
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
}

void tst_WindowTitleBar::signalCoverage()
{
    using namespace ReceiverSweep;
    SignalCoverage coverage(QStringLiteral("base title bar"), {&WindowTitleBar::staticMetaObject});
    // Where the coverage cannot be judged, the test is skipped with the reason and does not fail.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

void tst_WindowTitleBar::captionHoldsItsTextAtTheFont_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("whileShown");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<bool>("hinted");
    // Each pass adds nine rows: two with the system's font, six for three sizes set before or
    // while the window shows, and one large hinted one, so eighteen in all.
    for (bool hosted : { false, true }) {
        const char *widget = hosted ? ", a switch in the caption" : "";
        // A point size of 0 means that the application sets no font; whileShown has no effect
        // then.
        QTest::addRow("the system's font%s", widget) << 0 << false << hosted << false;
        QTest::addRow("the system's font, a hinted height%s", widget) << 0 << false << hosted << true;
        for (int points : { 8, 14, 20 }) {
            QTest::addRow("%d pt before the window shows%s", points, widget) << points << false << hosted << false;
            QTest::addRow("%d pt while the window shows%s", points, widget) << points << true << hosted << false;
        }
        QTest::addRow("20 pt while the window shows, a hinted height%s", widget) << 20 << true << hosted << true;
    }
}

// The caption is as high as the style makes it, and higher where the
// application's font needs more for the title, or for a switch shown in
// the caption: the label holds a line of the font and the switch at its
// size, set before the window shows or while it does. The frame's margin
// follows. An application that sets no font keeps the style's height.
void tst_WindowTitleBar::captionHoldsItsTextAtTheFont()
{
    QFETCH(int, points);
    QFETCH(bool, whileShown);
    QFETCH(bool, hosted);
    QFETCH(bool, hinted);
    if (hinted)
        m_style->hintedTitleHeight = 26;
    // Starts from the application's present font and changes only its size.
    QFont font = QApplication::font();
    if (points > 0)
        font.setPointSize(points);
    if (points > 0 && !whileShown)
        QApplication::setFont(font);
    auto window = makeWindow();
    QVERIFY(window);
    WindowTitleBar *bar = WindowTitleBar::find(window.get());
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(bar);
    // The height the caption has without any growth: the hinted 26, or else the style's own
    // metric.
    const int fixed = hinted ? 26 : window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get());
    // Created in either case, so that the lambdas below can refer to it; when it is not hosted it
    // is deleted at once and need() does not read it.
    auto *toggle = new ToggleSwitch;
    toggle->setText(QStringLiteral("Simplified Ribbon"));
    if (hosted)
        bar->setWidget(toggle, WindowTitleBar::WidgetAlignRight);
    else
        delete toggle;
    if (points > 0 && whileShown)
        QApplication::setFont(font);

    // These are functions and not values, because a font set while the window shows takes effect
    // with a delay and each retry below has to measure again.
    const auto captionLine = [&] { return QFontMetrics(QFont(QApplication::font("QMdiSubWindowTitleBar"), window.get())).height(); };
    const auto label = [&] { return d->subControlRect(QStyle::SC_TitleBarLabel).toRect(); };
    // The higher of a line of caption text and the hosted switch decides what the label must hold;
    // 0 leaves the text alone to decide.
    const auto need = [&] { return qMax(captionLine(), hosted ? toggle->sizeHint().height() : 0); };
    QTRY_VERIFY2(label().height() >= need(), qPrintable(QStringLiteral("a label %1 high for %2 (caption %3)")
                                                             .arg(label().height())
                                                             .arg(need())
                                                             .arg(bar->titleHeight())));
    // The font may raise the caption above the style's height, but a small font must not lower it.
    QVERIFY(bar->titleHeight() >= fixed);
    // No higher than it needs (a line's height rounded up).
    if (bar->titleHeight() > fixed)
        QVERIFY2(label().height() - need() <= 1, qPrintable(QString::number(label().height() - need())));
    if (points == 0)
        QCOMPARE(bar->titleHeight(), fixed);
    // The client area has to start below the caption at its new height, so the window's margin
    // must follow it, also after a late font change.
    QTRY_COMPARE(window->contentsMargins().top(), bar->titleHeight());
    if (hosted) {
        d->updateTitleWidgetLayout();
        const QRect place = d->hostedWidget()->geometry();
        // The switch gets its full height and stays within the label, so it neither is cut off nor
        // reaches into the buttons or the client.
        QVERIFY2(place.height() >= toggle->sizeHint().height() && label().contains(place),
                 qPrintable(QStringLiteral("the switch %1 high at %2 in a label from %3 to %4")
                                .arg(place.height())
                                .arg(place.top())
                                .arg(label().top())
                                .arg(label().bottom())));
    }
}

QTEST_MAIN(tst_WindowTitleBar)
#include "tst_windowtitlebar.moc"
