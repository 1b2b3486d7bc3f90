// Native DPI conversion with Qt's high-DPI scaling active, on three screens:
// 96 DPI at (0, 0), 144 DPI (factor 1.5) at (1920, 0), 192 DPI (factor 2) at (3840, 0).
#include "basetestmain.h"
#include "dpihelpers.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

// Each test asks windowOn() for a fresh window on one screen and compares conversions with numbers
// worked out from that screen's factor and origin. The fixture keeps no state of its own, so the
// tests don't depend on each other, only on the screens that initTestCase() has checked.
class tst_DpiScaling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void initTestCase();
    void pointsWithOrigin();
    void truncationAndRounding();
    void rectanglesMarginsRegions();
    void childWithoutNativeWindowUsesPrimary();
    void styleScalingIsOffWhileQtScales();
    void geometry();

private:
    // A native top-level window on the screen at index.
    std::unique_ptr<QWidget> windowOn(int index);
};

// QTest drops this setting when a test function ends, so it is made again before each one rather
// than once in initTestCase().
void tst_DpiScaling::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_DpiScaling::initTestCase()
{
    // windowOn() indexes this list without a range check. A failure here stops QTest from running
    // the other tests.
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("screen0"));
    QVERIFY(orv_isDPIScalingActive());
}

std::unique_ptr<QWidget> tst_DpiScaling::windowOn(int index)
{
    auto w = std::make_unique<QWidget>();
    // winId() forces the native window to be created. Until then windowHandle() of the new widget
    // is null, and setScreen() below would be called on a null pointer.
    w->winId();
    QScreen *screen = QGuiApplication::screens().at(index);
    w->windowHandle()->setScreen(screen);
    // The widget's position now lies on the same screen as its window handle.
    w->move(screen->geometry().topLeft());
    return w;
}

void tst_DpiScaling::pointsWithOrigin()
{
    const auto w = windowOn(1);
    QCOMPARE(orv_pixelRatioDPI(w.get()), 1.5);
    // x = (10 - 1920) * 1.5 + 1920; y = 10 * 1.5.
    QCOMPARE(orv_toNativeDPI(QPoint(10, 10), w.get(), false), QPoint(-945, 15));
    // With the last argument true the screen origin is left out: 10 * 1.5 = 15 on both axes.
    QCOMPARE(orv_toNativeDPI(QPoint(10, 10), w.get(), true), QPoint(15, 15));
    QCOMPARE(orv_toNativeDPI(QPointF(10, 10), w.get(), false), QPointF(-945, 15));
    // The inverse takes the origin off before dividing: (-945 - 1920) / 1.5 + 1920 = -1910 + 1920
    // = 10.
    QCOMPARE(orv_fromNativeDPI(QPoint(-945, 15), w.get(), false), QPoint(10, 10));
    QCOMPARE(orv_fromNativeDPI(QPointF(15, 15), w.get(), true), QPointF(10, 10));
}

void tst_DpiScaling::truncationAndRounding()
{
    const auto w = windowOn(2);
    QCOMPARE(orv_pixelRatioDPI(w.get()), 2.0);
    QCOMPARE(orv_fromNativeDPI(3, w.get()), 1);              // 1.5 truncated
    QCOMPARE(orv_fromNativeDPI(-3, w.get()), -1);            // toward zero
    // A size rounds where a plain int truncates: 3 / 2 = 1.5 gives 2 here but 1 above.
    QCOMPARE(orv_fromNativeDPI(QSize(3, 3), w.get()), QSize(2, 2)); // half away from zero
    QCOMPARE(orv_fromNativeDPI(QSize(-3, 3), w.get()), QSize(-2, 2));
    QCOMPARE(orv_fromNativeDPI(3.0, w.get()), 1.5);
    QCOMPARE(orv_toNativeDPI(QSizeF(1.25, 2), w.get()), QSizeF(2.5, 4));
    // 2^30 * 2 = 2^31 is one more than an int can hold, so the result stops at the largest int
    // instead of wrapping to a negative one.
    QCOMPARE(orv_toNativeDPI(1 << 30, w.get()), std::numeric_limits<int>::max());
}

void tst_DpiScaling::rectanglesMarginsRegions()
{
    const auto w = windowOn(1);
    // Top-left converted with the origin, size rounded: 3 x 1.5 = 4.5 -> 5.
    QCOMPARE(orv_toNativeDPI(QRect(10, 10, 3, 3), w.get()), QRect(-945, 15, 5, 5));
    // A floating-point rectangle keeps its fraction: 3 * 1.5 stays 4.5.
    QCOMPARE(orv_toNativeDPI(QRectF(10, 10, 3, 3), w.get(), true), QRectF(15, 15, 4.5, 4.5));
    // Each side is rounded by itself, halves away from zero: 1.5 to 2, 4.5 to 5, -1.5 to -2.
    QCOMPARE(orv_toNativeDPI(QMargins(1, 2, 3, -1), w.get()), QMargins(2, 3, 5, -2));
    // Fractional margins become whole native ones: 0.2 * 1.5 = 0.3 rounds to 0.
    QCOMPARE(orv_toNativeDPI(QMarginsF(1, 1, 0.2, 0), w.get()), QMargins(2, 2, 0, 0));
    QCOMPARE(orv_fromNativeDPI(QMarginsF(3, 3, 3, 3), w.get()), QMarginsF(2, 2, 2, 2));
    // Each rectangle is widened to the integer rectangle enclosing its image.
    const QRegion region = QRegion(0, 0, 3, 3) + QRegion(10, 0, 1, 1);
    // The first rectangle ends at 3 * 1.5 = 4.5, widened to 5. The second spans x from 15 to 11 *
    // 1.5 = 16.5, widened to 17, which makes it 2 wide.
    const QRegion expected = QRegion(0, 0, 5, 5) + QRegion(15, 0, 2, 2);
    QCOMPARE(orv_toNativeDPI(region, w.get(), true), expected);
}

void tst_DpiScaling::childWithoutNativeWindowUsesPrimary()
{
    const auto w = windowOn(1);
    QWidget child(w.get());
    QVERIFY(child.windowHandle() == nullptr);
    // The child's own window handle is null: Qt answers with the primary screen.
    QCOMPARE(orv_pixelRatioDPI(&child), 1.0);
    QCOMPARE(orv_toNativeDPI(QPoint(10, 10), &child), QPoint(10, 10));
}

void tst_DpiScaling::styleScalingIsOffWhileQtScales()
{
    const auto w = windowOn(2);
    // Qt already multiplies by 2 on this screen. A style factor of 2 on top would turn a metric of
    // 5 into 20 native pixels instead of 10.
    QCOMPARE(orv_DPIScaleFactor(w.get()), 1.0);
    QCOMPARE(orv_DPIScaled(5, w.get()), 5);
    QCOMPARE(orv_DPIScaled(-5, w.get()), -5);
    QCOMPARE(orv_DPIScaledF(2.5, w.get()), 2.5);
}

void tst_DpiScaling::geometry()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Without a widget the answer has to span all the screens, not just the primary one.
    const QRect all = orv_availableGeometry(nullptr);
    for (const QScreen *screen : screens)
        QVERIFY2(all.contains(screen->geometry()), qPrintable(screen->name()));
    const auto w = windowOn(0);
    const QPoint inWide = screens.at(1)->geometry().center();
    // The point decides, not the widget: the window is on screen 0 while the point lies on screen
    // 1.
    QCOMPARE(orv_screenGeometry(inWide, w.get()), screens.at(1)->geometry());
    // A point on no screen falls back to screen 0, which is both the window's screen and the
    // primary one.
    QCOMPARE(orv_screenGeometry(QPoint(-100000, -100000), w.get()), screens.at(0)->geometry());
}

ORVANE_TEST_MAIN_WITH_SCREENS(tst_DpiScaling, "screens_multi.json", true)
#include "tst_dpiscaling.moc"
