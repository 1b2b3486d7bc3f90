// DPI conversion edge values, integer arithmetic, geometry, event copies and
// the environment helpers, on a single 96 DPI screen without Qt scaling.
#include "baseeventargs.h"
#include "contextmenueventqt.h"
#include "dpihelpers.h"
#include "mouseeventqt.h"
#include "orvaneenvironment.h"
#include "wheeleventqt.h"

#include <QtCore/QProcess>
#include <QtGui/QFontMetrics>
#include <QtGui/QPen>
#include <QtGui/QPointingDevice>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <limits>

// The expected values assume that Qt's scaling is off, which initTestCase() checks once. init()
// and cleanup() then surround each test function and data row.
class tst_DpiHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void initTestCase();
    void cleanup();

    void nullWidgetReturnsInput();
    void marginsFRoundedWithoutWidget_data();
    void marginsFRoundedWithoutWidget();
    void unscaledWidgetKeepsValues();
    void mulDiv_data();
    void mulDiv();
    void adjustRect_data();
    void adjustRect();
    void adjustRectF();
    void use96DpiOverridesScreen();
    void factorFollowsLogicalDpi();
    void geometry();
    void horizontalAdvance();

    void baseEventArgs();
    void mouseEventCopy();
    void wheelEventCopy();
    void contextMenuEventCopy();

    void environmentLookup_data();
    void environmentLookup();
    void environmentSet_data();
    void environmentSet();
    void environmentWithoutProcess();
    void systemEnvironment();
};

void tst_DpiHelpers::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// When this function fails, Qt Test skips the test functions, so a wrong setup shows as one
// failure here instead of many wrong numbers later.
void tst_DpiHelpers::initTestCase()
{
    QVERIFY(!orv_isDPIScalingActive());
}

// Resets the attribute that use96DpiOverridesScreen() sets. A failed QCOMPARE returns from the
// test at once, so a reset at the end of the test itself could be missed.
void tst_DpiHelpers::cleanup()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

// Without a widget there is no window scale to apply, so both directions hand the value back.
// Negative and fractional inputs would reveal an unwanted offset or rounding.
void tst_DpiHelpers::nullWidgetReturnsInput()
{
    const QWidget *none = nullptr;
    QCOMPARE(orv_toNativeDPI(7, none), 7);
    QCOMPARE(orv_fromNativeDPI(7, none), 7);
    QCOMPARE(orv_fromNativeDPI(2.25, none), 2.25);
    QCOMPARE(orv_toNativeDPI(QPoint(-3, 9), none), QPoint(-3, 9));
    // The extra true argument makes no difference when there is no widget.
    QCOMPARE(orv_fromNativeDPI(QPoint(-3, 9), none, true), QPoint(-3, 9));
    QCOMPARE(orv_toNativeDPI(QPointF(1.25, -2.5), none), QPointF(1.25, -2.5));
    QCOMPARE(orv_fromNativeDPI(QPointF(1.25, -2.5), none), QPointF(1.25, -2.5));
    QCOMPARE(orv_toNativeDPI(QSize(3, 5), none), QSize(3, 5));
    QCOMPARE(orv_fromNativeDPI(QSizeF(3.5, 5.5), none), QSizeF(3.5, 5.5));
    QCOMPARE(orv_toNativeDPI(QRect(1, 2, 3, 4), none), QRect(1, 2, 3, 4));
    QCOMPARE(orv_fromNativeDPI(QRectF(1.5, 2, 3, 4), none), QRectF(1.5, 2, 3, 4));
    QCOMPARE(orv_toNativeDPI(QMargins(1, 2, 3, 4), none), QMargins(1, 2, 3, 4));
    // From native, QMarginsF stays fractional. To native the same type comes back as rounded
    // QMargins, which has its own test below.
    QCOMPARE(orv_fromNativeDPI(QMarginsF(0.5, 2, 3, 4), none), QMarginsF(0.5, 2, 3, 4));
    // Two separate rectangles, so a conversion that fell back to the bounding rectangle would be
    // noticed.
    const QRegion region = QRegion(0, 0, 10, 10) + QRegion(20, 20, 5, 5);
    QCOMPARE(orv_toNativeDPI(region, none), region);
    QCOMPARE(orv_fromNativeDPI(region, none), region);
    QCOMPARE(orv_pixelRatioDPI(none), 1.0);
}

// Converting QMarginsF to native yields integer margins even without a widget, so rounding and
// range limits apply although nothing is scaled.
void tst_DpiHelpers::marginsFRoundedWithoutWidget_data()
{
    QTest::addColumn<QMarginsF>("input");
    QTest::addColumn<QMargins>("expected");
    // 0.5 becomes 1, -0.5 becomes -1, 1.49 becomes 1 and 2.5 becomes 3.
    QTest::newRow("halves away from zero") << QMarginsF(0.5, -0.5, 1.49, 2.5) << QMargins(1, -1, 1, 3);
    // 3e9 lies beyond the largest int, 2147483647. Converting such a double directly is undefined
    // behaviour in C++, so the value must be limited first.
    QTest::newRow("clamped to int range")
        << QMarginsF(3e9, -3e9, 0, 0)
        << QMargins(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 0);
    // Margins computed by the caller may be infinite or NaN; neither may reach
    // an int conversion.
    QTest::newRow("infinite and NaN")
        << QMarginsF(qInf(), -qInf(), qQNaN(), 1.5)
        << QMargins(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 2);
}

void tst_DpiHelpers::marginsFRoundedWithoutWidget()
{
    QFETCH(QMarginsF, input);
    QFETCH(QMargins, expected);
    QCOMPARE(orv_toNativeDPI(input, nullptr), expected);
}

void tst_DpiHelpers::unscaledWidgetKeepsValues()
{
    // Without Qt's scaling a widget's window scale is (1, origin 0).
    QWidget w;
    // Creates the native window without showing the widget, so the conversions take the path with
    // a window rather than the fallback for none.
    w.winId();
    QCOMPARE(orv_pixelRatioDPI(&w), 1.0);
    QCOMPARE(orv_toNativeDPI(QPoint(10, -10), &w), QPoint(10, -10));
    QCOMPARE(orv_fromNativeDPI(QRect(5, 6, 7, 8), &w), QRect(5, 6, 7, 8));
    // Scale 1 still rounds: 0.5 gives 1, 1.5 gives 2, 2.4 gives 2 and -0.5 gives -1.
    QCOMPARE(orv_toNativeDPI(QMarginsF(0.5, 1.5, 2.4, -0.5), &w), QMargins(1, 2, 2, -1));
    const QRegion region(3, 4, 5, 6);
    QCOMPARE(orv_toNativeDPI(region, &w), region);
}

// orv_mulDiv(a, b, c) yields a * b / c, rounded to the nearest int with halves going away from
// zero. The rows cover signs, divisors that cannot be used normally and products wider than an
// int.
void tst_DpiHelpers::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    // 7 * 3 / 2 = 10.5, which becomes 11; the next row mirrors it, -10.5 becoming -11.
    QTest::newRow("half rounds away from zero") << 7 << 3 << 2 << 11;
    QTest::newRow("negative half rounds away") << -7 << 3 << 2 << -11;
    QTest::newRow("two negatives are positive") << -7 << -3 << 2 << 11;
    // 5 / -2 = -2.5 becomes -3, so the sign of the divisor counts as well.
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
    QTest::newRow("below half rounds down") << 10 << 1 << 4 << 3;
    // A zero divisor gives the largest magnitude with the sign of the numerator. The negative
    // result is -maxInt, one above the minimum int, so both results have the same size.
    QTest::newRow("zero divisor, positive") << 5 << 5 << 0 << maxInt;
    QTest::newRow("zero divisor, negative") << -5 << 5 << 0 << -maxInt;
    QTest::newRow("zero counts as positive") << 0 << 5 << -3 << 0;
    // The minimum int has no positive counterpart in int. This divisor therefore yields the
    // saturated value with the sign of the quotient, not the tiny true quotient.
    QTest::newRow("minimum divisor saturates") << 1 << 1 << minInt << -maxInt;
    QTest::newRow("minimum divisor, negative numerator") << -1 << 1 << minInt << maxInt;
    // maxInt squared needs about 62 bits, so the product has to be formed in a wider type before
    // the division brings it back into range.
    QTest::newRow("no intermediate overflow") << maxInt << maxInt << maxInt << maxInt;
    // The product is 30,000,000,000, far outside int, yet the quotient of 50000 fits.
    QTest::newRow("large product, large divisor") << 100000 << 300000 << 600000 << 50000;
}

void tst_DpiHelpers::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(orv_mulDiv(a, b, c), expected);
}

// For a pen of width w these rows move left and top inwards by w / 2 and right and bottom by (w +
// 1) / 2, in integer division. An odd pixel therefore goes to the right and bottom.
void tst_DpiHelpers::adjustRect_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("expected");
    const QRect r(10, 20, 30, 40);
    QTest::newRow("cosmetic pen") << 0 << r;
    QTest::newRow("one pixel: right and bottom only") << 1 << r.adjusted(0, 0, -1, -1);
    QTest::newRow("two pixels") << 2 << r.adjusted(1, 1, -1, -1);
    // Width 3 moves left and top by 1 and right and bottom by 2, so (10, 20, 30, 40) becomes (11,
    // 21, 27, 37).
    QTest::newRow("three pixels") << 3 << r.adjusted(1, 1, -2, -2);
}

void tst_DpiHelpers::adjustRect()
{
    QFETCH(int, penWidth);
    QFETCH(QRect, expected);
    QPen pen(Qt::black);
    pen.setWidth(penWidth);
    QCOMPARE(orv_adjustRect(pen, QRect(10, 20, 30, 40)), expected);
}

void tst_DpiHelpers::adjustRectF()
{
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    QCOMPARE(orv_adjustRectF(pen, QRectF(0, 0, 10, 10)), QRectF(0.5, 0.5, 9, 9));
    pen.setWidthF(3.0);
    QCOMPARE(orv_adjustRectF(pen, QRectF(0, 0, 10, 10)), QRectF(1.5, 1.5, 7, 7));
}

void tst_DpiHelpers::use96DpiOverridesScreen()
{
    QWidget w;
    w.winId();
    // Read from the screen instead of written as 96, so the first two comparisons test that the
    // screen is really consulted.
    const double screenDpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    QCOMPARE(orv_getDPI(nullptr), screenDpi);
    QCOMPARE(orv_getDPI(&w), screenDpi);
    // The attribute takes effect on the next call, for a widget that already has a window too.
    // cleanup() switches it off again.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QCOMPARE(orv_getDPI(nullptr), 96.0);
    QCOMPARE(orv_getDPI(&w), 96.0);
}

void tst_DpiHelpers::factorFollowsLogicalDpi()
{
    // The factor is the logical DPI relative to 96, so a 96 DPI screen gives 1 and 4 stays 4.
    const double factor = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
    QCOMPARE(orv_DPIScaleFactor(nullptr), factor);
    QCOMPARE(orv_DPIScaledF(4.0, nullptr), 4.0 * factor);
    QCOMPARE(orv_DPIScaledF(QSizeF(2, 3), nullptr), QSizeF(2 * factor, 3 * factor));
    // The negative coordinate is expected to mirror the positive one, which holds when halves
    // round away from zero on both sides.
    QCOMPARE(orv_DPIScaled(QPoint(4, -4), nullptr),
             QPoint(qRound(4 * factor), -qRound(4 * factor)));
}

void tst_DpiHelpers::geometry()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Without a widget the answer is the whole virtual desktop, not the available part of the
    // primary screen. Callers that need to avoid task bars must pass a widget.
    QCOMPARE(orv_availableGeometry(nullptr), primary->virtualGeometry());
    QWidget w;
    w.winId();
    QCOMPARE(orv_availableGeometry(&w), w.screen()->availableGeometry());
    // One screen: the widget's screen, wherever the point is.
    QCOMPARE(orv_screenGeometry(QPoint(-5000, -5000), &w), w.screen()->geometry());
    QCOMPARE(orv_screenGeometry(QPoint(0, 0), nullptr), primary->geometry());
}

void tst_DpiHelpers::horizontalAdvance()
{
    const QFontMetrics fm(QApplication::font());
    const QString text = QStringLiteral("Orvane grid");
    QCOMPARE(orv_horizontalAdvanceFont(fm, QChar(u'W')), fm.horizontalAdvance(QChar(u'W')));
    // The third argument limits the measurement to the leading characters, here "Orv". Without it,
    // as in the next check, the whole text is measured.
    QCOMPARE(orv_horizontalAdvanceFont(fm, text, 3), fm.horizontalAdvance(text.left(3)));
    QCOMPARE(orv_horizontalAdvanceFont(fm, text), fm.horizontalAdvance(text));
}

void tst_DpiHelpers::baseEventArgs()
{
    BaseEventArgs args;
    QVERIFY(!args.isHandled());
    QCOMPARE(args.parent(), nullptr);
    args.setHandled(true);
    QVERIFY(args.isHandled());
    // The flag can be taken back after it was set; it does not latch.
    args.setHandled(false);
    QVERIFY(!args.isHandled());
}

// A copy takes a new local position and keeps everything else, except that it starts out
// unaccepted. The three source positions differ, so a mix-up between local, scene and global would
// show.
void tst_DpiHelpers::mouseEventCopy()
{
    // The pressed button is one of two held, which keeps button() and buttons() distinguishable.
    QMouseEvent source(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(30, 40), QPointF(300, 400),
                       Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::ShiftModifier,
                       QPointingDevice::primaryPointingDevice());
    // The timestamp is not among the constructor arguments above, so the copy has to carry it over
    // in a separate step.
    source.setTimestamp(12345);
    source.setAccepted(true);

    const MouseEventQt copy(source, QPointF(7.5, 8.5));
    QCOMPARE(copy.type(), QEvent::MouseButtonPress);
    QCOMPARE(copy.position(), QPointF(7.5, 8.5));
    QCOMPARE(copy.scenePosition(), QPointF(30, 40));
    QCOMPARE(copy.globalPosition(), QPointF(300, 400));
    QCOMPARE(copy.button(), Qt::RightButton);
    QCOMPARE(copy.buttons(), Qt::RightButton | Qt::LeftButton);
    QCOMPARE(copy.modifiers(), Qt::ShiftModifier);
    QCOMPARE(copy.pointingDevice(), source.pointingDevice());
    QCOMPARE(copy.timestamp(), quint64(12345));
    // Although the source was accepted, the copy is not, so acceptance seen on it later comes from
    // whoever handled the copy.
    QVERIFY(!copy.isAccepted());
}

void tst_DpiHelpers::wheelEventCopy()
{
    // Inverted scrolling and a synthesized source are chosen because they are not the usual
    // values: a copy that dropped them would fail. The pixel and angle deltas differ for the same
    // reason.
    QWheelEvent source(QPointF(1, 2), QPointF(100, 200), QPoint(3, 4), QPoint(0, 120), Qt::MiddleButton,
                       Qt::ControlModifier, Qt::ScrollUpdate, true, Qt::MouseEventSynthesizedByQt);
    source.setTimestamp(777);
    source.setAccepted(true);

    const WheelEventQt copy(source, QPointF(9, 10));
    QCOMPARE(copy.position(), QPointF(9, 10));
    QCOMPARE(copy.globalPosition(), QPointF(100, 200));
    QCOMPARE(copy.pixelDelta(), QPoint(3, 4));
    QCOMPARE(copy.angleDelta(), QPoint(0, 120));
    QCOMPARE(copy.buttons(), Qt::MiddleButton);
    QCOMPARE(copy.modifiers(), Qt::ControlModifier);
    QCOMPARE(copy.phase(), Qt::ScrollUpdate);
    QVERIFY(copy.inverted());
    QCOMPARE(copy.source(), Qt::MouseEventSynthesizedByQt);
    QCOMPARE(copy.timestamp(), quint64(777));
    QVERIFY(!copy.isAccepted());
}

// Unlike the mouse and wheel copies, this one keeps the accepted state of its source. Code that
// forwards it must not assume that it starts out unaccepted.
void tst_DpiHelpers::contextMenuEventCopy()
{
    QContextMenuEvent source(QContextMenuEvent::Keyboard, QPoint(5, 6), QPoint(50, 60), Qt::AltModifier);
    source.setAccepted(true);

    const ContextMenuEventQt copy(source, QPoint(1, 2));
    QCOMPARE(copy.pos(), QPoint(1, 2));
    QCOMPARE(copy.globalPos(), QPoint(50, 60));
    QCOMPARE(copy.reason(), QContextMenuEvent::Keyboard);
    QCOMPARE(copy.modifiers(), Qt::AltModifier);
    // A full copy: the forwarding code clears the flag itself.
    QVERIFY(copy.isAccepted());
}

// An entry matches when its name is equal without regard to case and its value has no further '='.
// A null result means not found; an empty but non-null result means a variable with no value.
void tst_DpiHelpers::environmentLookup_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Needed as a column of its own because null and empty QStrings compare equal, so the expected
    // text alone cannot tell the two outcomes apart.
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << QStringList { QStringLiteral("PATH=/bin") } << QStringLiteral("PATH")
                           << QStringLiteral("/bin") << true;
    QTest::newRow("names ignore case") << QStringList { QStringLiteral("path=x") }
                                       << QStringLiteral("PATH") << QStringLiteral("x") << true;
    QTest::newRow("value holding '=' never matches")
        << QStringList { QStringLiteral("PATH=a=b") } << QStringLiteral("PATH") << QString() << false;
    // The later entry "a=2" has the exact spelling asked for, yet gets no preference over "A=1".
    QTest::newRow("first match wins")
        << QStringList { QStringLiteral("A=1"), QStringLiteral("a=2") } << QStringLiteral("a")
        << QStringLiteral("1") << true;
    // An entry with a second '=' is passed over and the search goes on, so it does not hide a
    // usable entry behind it.
    QTest::newRow("later plain entry after '=' value")
        << QStringList { QStringLiteral("PATH=a=b"), QStringLiteral("Path=c") }
        << QStringLiteral("PATH") << QStringLiteral("c") << true;
    QTest::newRow("absent") << QStringList { QStringLiteral("B=1") } << QStringLiteral("A") << QString()
                            << false;
    QTest::newRow("entry without '='") << QStringList { QStringLiteral("A") } << QStringLiteral("A")
                                       << QString() << false;
    // Expected is a null string here, but found is true, so the result must be empty without being
    // null.
    QTest::newRow("empty value") << QStringList { QStringLiteral("A=") } << QStringLiteral("A")
                                 << QString() << true;
}

void tst_DpiHelpers::environmentLookup()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    QProcess process;
    process.setEnvironment(environment);
    const QString value = Orvane::getEnvironmentVariable(&process, name);
    QCOMPARE(value, expected);
    QCOMPARE(value.isNull(), !found);
}

void tst_DpiHelpers::environmentSet_data()
{
    // QProcess keeps one entry per exact name, so the rows use names that
    // differ in case to show whether an entry was replaced or appended.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    // Asking for "b" matches "B=2". The old entry goes and the new one takes the spelling of the
    // request, giving "b=9".
    QTest::newRow("replaces the match of another case")
        << QStringList { QStringLiteral("A=1"), QStringLiteral("B=2") } << QStringLiteral("b")
        << QStringLiteral("9") << QStringList { QStringLiteral("A=1"), QStringLiteral("b=9") };
    // The lookup rule also governs setting: "path=a=b" does not count as a match, so "PATH=c" is
    // added and both entries remain.
    QTest::newRow("appends beside path=a=b")
        << QStringList { QStringLiteral("path=a=b") } << QStringLiteral("PATH") << QStringLiteral("c")
        << QStringList { QStringLiteral("PATH=c"), QStringLiteral("path=a=b") };
    // An empty value is stored as "Z=", not treated as a request to remove the variable.
    QTest::newRow("appends when absent")
        << QStringList { QStringLiteral("A=1") } << QStringLiteral("Z") << QStringLiteral("")
        << QStringList { QStringLiteral("A=1"), QStringLiteral("Z=") };
}

void tst_DpiHelpers::environmentSet()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QProcess process;
    process.setEnvironment(environment);
    Orvane::setEnvironmentVariable(&process, name, value);
    QStringList actual = process.environment();
    // Only the content is compared. Sorting both lists keeps the order in which QProcess returns
    // its entries out of the result.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    // Reading back uses the same matching rule, so a row whose value contained '=' would fail at
    // this point.
    QCOMPARE(Orvane::getEnvironmentVariable(&process, name), value);
}

void tst_DpiHelpers::environmentWithoutProcess()
{
    QVERIFY(Orvane::getEnvironmentVariable(nullptr, QStringLiteral("PATH")).isNull());
    // Nothing can be checked afterwards: the case passes when the call returns without a crash or
    // a warning.
    Orvane::setEnvironmentVariable(nullptr, QStringLiteral("PATH"), QStringLiteral("x"));
}

void tst_DpiHelpers::systemEnvironment()
{
    // Written to the environment of the test process itself and then asked for in lower case, so
    // name matching ignores case here too.
    qputenv("ORVANE_TST_ENVIRONMENT", "first");
    qputenv("ORVANE_TST_EQUALS", "a=b");
    QCOMPARE(Orvane::getSystemEnvironmentVariable(QStringLiteral("orvane_tst_environment")),
             QStringLiteral("first"));
    // The rule on a second '=' holds for the system environment as it does for a QProcess.
    QVERIFY(Orvane::getSystemEnvironmentVariable(QStringLiteral("ORVANE_TST_EQUALS")).isNull());
    qunsetenv("ORVANE_TST_ENVIRONMENT");
    qunsetenv("ORVANE_TST_EQUALS");
    // Null after the removal shows that the environment is read at each call and not remembered
    // from the first lookup.
    QVERIFY(Orvane::getSystemEnvironmentVariable(QStringLiteral("ORVANE_TST_ENVIRONMENT")).isNull());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// the definition.
QTEST_MAIN(tst_DpiHelpers)
#include "tst_dpihelpers.moc"
