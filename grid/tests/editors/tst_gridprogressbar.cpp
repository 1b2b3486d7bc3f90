/*
 * Checks how the progress bar turns keys, wheel, mouse presses and timer events into values in its
 * three forms: plain, with a spin field and with a dial. Limits and wrapping are tested directly
 * on bound(), and the dial's geometry on dial_valueFromPoint(). The helpers compute the points to
 * press, so no pixel position of an arrow is fixed in the tests. Auto-repeat is driven by handing
 * timer events to the bar, which makes the sequence independent of real time.
 */
#include "gridprogressbar.h"

#include <QtCore/QtMath>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionSpinBox>
#include <QtTest/QTest>

// The progress editor's widget: the plain bar, the spin-box field with its
// auto-repeat and the dial.
class tst_GridProgressBar : public QObject
{
    Q_OBJECT

private:
    // Gets the arrow's centre from the bar's own style option and the current style, so the point
    // fits whatever style runs the test. The bar needs its final size and range before the call.
    static QPoint spinArrow(GridProgressBar &bar, QStyle::SubControl control)
    {
        QStyleOptionSpinBox option;
        bar.spin_initStyleOption(&option);
        return bar.style()->subControlRect(QStyle::CC_SpinBox, &option, control, &bar).center();
    }

    // Gives a point two pixels inside the rim of a dial square, with angles counted
    // counterclockwise from the right. The sine is subtracted because y grows downwards: side 100
    // at 90 degrees gives r = 48 and the point (50, 2).
    static QPoint onDial(int side, double degrees)
    {
        const double r = side / 2.0 - 2;
        const double a = qDegreesToRadians(degrees);
        return QPoint(qRound(side / 2.0 + r * std::cos(a)), qRound(side / 2.0 - r * std::sin(a)));
    }

private Q_SLOTS:
    void plainBarTakesNoSteps()
    {
        GridProgressBar bar;
        bar.setRange(0, 100);
        bar.setValue(50);
        // The event is built by hand so that its accepted flag can be read afterwards. A bar
        // without an edit field must leave the key to others.
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&bar, &up);
        QVERIFY(!up.isAccepted());
        // An angle delta of 120 is one notch of a common wheel, enough for a step if the bar took
        // any.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
        QCOMPARE(bar.value(), 50);
    }

    void keysStepInTheSpinField_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << 50 << int(Qt::Key_Up) << 51;
        QTest::newRow("down") << 50 << int(Qt::Key_Down) << 49;
        // The page step is 10 and the single step 1. From 5, page down would reach -5 and is held
        // at 0; from 95, page up would reach 105 and is held at 100.
        QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 60;
        QTest::newRow("page down near the minimum clamps") << 5 << int(Qt::Key_PageDown) << 0;
        QTest::newRow("page up near the maximum clamps") << 95 << int(Qt::Key_PageUp) << 100;
        QTest::newRow("down at the minimum does nothing") << 0 << int(Qt::Key_Down) << 0;
    }

    void keysStepInTheSpinField()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        GridProgressBar bar;
        bar.setRange(0, 100);
        bar.setValue(start);
        bar.setEditFieldKind(GridProgressBar::emSpinBox);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.value(), expected);
    }

    void spinRuleWraps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("old");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        // With wrapping, a step beyond a limit jumps to the other end only if the old value
        // already stood on that limit. From 98, a value of 105 first stops at 100, and the next
        // step, 101 from 100, gives 0.
        QTest::newRow("past the maximum from the maximum") << 101 << 100 << 1 << 0;
        QTest::newRow("past the maximum from inside") << 105 << 98 << 1 << 100;
        QTest::newRow("below the minimum from the minimum") << -1 << 0 << -1 << 100;
        QTest::newRow("below the minimum from inside") << -3 << 2 << -1 << 0;
        QTest::newRow("inside") << 40 << 39 << 1 << 40;
    }

    void spinRuleWraps()
    {
        QFETCH(int, value);
        QFETCH(int, old);
        QFETCH(int, steps);
        QFETCH(int, expected);
        GridProgressBar bar;
        bar.setRange(0, 100);
        bar.setWrapping(true);
        // This overload takes the proposed value, the old value and the step count, because the
        // result depends on where the step began.
        QCOMPARE(bar.bound(QVariant(double(value)), QVariant(double(old)), steps).toInt(), expected);
    }

    void dialFoldsIntoTheRangeWhenWrapping()
    {
        GridProgressBar bar;
        bar.setRange(10, 20);
        QCOMPARE(bar.bound(25), 20);
        bar.setWrapping(true);
        // The one-argument overload shifts by the span, here 20 - 10 = 10: 25 becomes 15, and 5
        // becomes 15 as well. Without wrapping, 25 is cut to 20.
        QCOMPARE(bar.bound(25), 15);
        QCOMPARE(bar.bound(5), 15);
        QCOMPARE(bar.bound(12), 12);
    }

    void dialCoversThreeHundredDegrees_data()
    {
        QTest::addColumn<bool>("wrapping");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("expected");
        // Without wrapping the scale runs from 240 degrees (lower left) clockwise to -60 (lower right).
        QTest::newRow("start") << false << 240.0 << 0;
        // The top lies 150 of the 300 degrees after the start, which is half the range.
        QTest::newRow("top") << false << 90.0 << 50;
        QTest::newRow("end") << false << -60.0 << 100;
        // Straight down is 330 degrees after the start and thus beyond the scale's end, so the
        // maximum is returned.
        QTest::newRow("gap below is clamped") << false << -90.0 << 100;
        // With wrapping the full circle, starting at the bottom.
        QTest::newRow("wrapping top") << true << 90.0 << 50;
        // Clockwise from the bottom, the left is 90 of 360 degrees, a quarter of the range; the
        // right is 270 degrees, three quarters.
        QTest::newRow("wrapping left") << true << 180.0 << 25;
        QTest::newRow("wrapping right") << true << 0.0 << 75;
    }

    void dialCoversThreeHundredDegrees()
    {
        QFETCH(bool, wrapping);
        QFETCH(double, degrees);
        QFETCH(int, expected);
        GridProgressBar bar;
        bar.resize(300, 100);
        bar.setRange(0, 100);
        bar.setWrapping(wrapping);
        // The point is relative to the dial's square, whose side is the widget's height of 100,
        // and not to the widget.
        QCOMPARE(bar.dial_valueFromPoint(onDial(100, degrees)), expected);
    }

    void dialPressSetsTheValue()
    {
        GridProgressBar bar;
        bar.resize(300, 100);
        bar.setRange(0, 100);
        bar.setEditFieldKind(GridProgressBar::emDial);
        // The dial square is the right end of the widget.
        const QPoint top = onDial(100, 90.0) + QPoint(200, 0);
        // A real press uses widget coordinates, so the point is moved by 300 - 100 = 200 to reach
        // the dial square.
        QTest::mousePress(&bar, Qt::LeftButton, {}, top);
        QCOMPARE(bar.value(), 50);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, top);
    }

    void equalLimitsIgnorePresses()
    {
        GridProgressBar bar;
        bar.resize(200, 30);
        bar.setRange(5, 5);
        bar.setEditFieldKind(GridProgressBar::emSpinBox);
        const int before = bar.value();
        // Sent as an own event rather than through QTest::mousePress(), since the accepted flag is
        // part of the check.
        QMouseEvent press(QEvent::MouseButtonPress, spinArrow(bar, QStyle::SC_SpinBoxUp), QPointF(),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
        QVERIFY(!press.isAccepted());
        QCOMPARE(bar.value(), before);
    }

    void autoRepeatAccelerates()
    {
        GridProgressBar bar;
        bar.resize(200, 30);
        // Wide enough for all steps below, which end at 42, so the maximum never stops the repeat.
        bar.setRange(0, 1000);
        bar.setValue(0);
        bar.setEditFieldKind(GridProgressBar::emSpinBox);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTest::mousePress(&bar, Qt::LeftButton, {}, spinArrow(bar, QStyle::SC_SpinBoxUp));
        // One step at once, and the threshold timer runs.
        QCOMPARE(bar.value(), 1);
        QVERIFY(bar.m_spinClickThresholdTimerId != -1);
        // The threshold event ends the initial delay: it makes the second step, clears its own
        // timer id and starts the repeat timer.
        QTimerEvent threshold(bar.m_spinClickThresholdTimerId);
        bar.timerEvent(&threshold);
        QCOMPARE(bar.value(), 2);
        QCOMPARE(bar.m_spinClickThresholdTimerId, -1);
        QVERIFY(bar.m_spinClickTimerId != -1);
        const int rate = bar.m_effectiveSpinRepeatRate;
        QVERIFY(rate > 0);
        // Each repeat takes 5 % of the base interval more off, until less than 10 ms would remain.
        int expectedAcceleration = 0;
        for (int i = 0; i < 40; ++i) {
            // The id is read again in each pass, because a timer restarted with a shorter interval
            // may get another one.
            QTimerEvent click(bar.m_spinClickTimerId);
            bar.timerEvent(&click);
            // Truncated to whole milliseconds in each pass, as the bar does; adding up fractions
            // would drift from its value. A rate of 100 gives 5 per pass and 200 after 40 passes.
            expectedAcceleration += int(rate * 0.05);
            QCOMPARE(bar.m_acceleration, expectedAcceleration);
            QCOMPARE(bar.value(), 3 + i);
        }
        QVERIFY(rate - bar.m_acceleration < 10);
        // Releasing the button must stop the repeat timer and reset the acceleration, so the next
        // press starts slowly again.
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, spinArrow(bar, QStyle::SC_SpinBoxUp));
        QCOMPARE(bar.m_spinClickTimerId, -1);
        QCOMPARE(bar.m_acceleration, 0);
    }

    void notchSizeFollowsTheHeight()
    {
        GridProgressBar bar;
        bar.setRange(0, 100);
        bar.resize(200, 60);
        // r = 30; arc = int(30 * 5 * pi / 6) = 78; page step 10 over 100: int(0.5 + 7.8) = 8;
        // single step 1: int(8 * 1 / 10) = 0 -> 1; n = int(0.5 + 3.7) = 4.
        QCOMPARE(bar.notchSize(), 4);
    }
};

QTEST_MAIN(tst_GridProgressBar)
#include "tst_gridprogressbar.moc"
