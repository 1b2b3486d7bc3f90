#include "abstractscrollarea.h"

#include "animationclock.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <limits>

namespace {

// A scroll area over a content of fixed size, counting invalidations, and
// optionally zooming between limits.
class Area : public AbstractScrollArea
{
public:
    explicit Area(bool zooming = false)
        : zoom(zooming)
    {
        resize(200, 200);
        viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
        // Moves without a button reach a widget only while it tracks the mouse.
        viewport()->setMouseTracking(true);
        horizontalScrollBar()->setRange(0, 1000);
        verticalScrollBar()->setRange(0, 1000);
    }

    void invalidate(const QRect &rect) override
    {
        ++invalidations;
        AbstractScrollArea::invalidate(rect);
    }
    double scaleFactor() const override { return zoom ? scale : AbstractScrollArea::scaleFactor(); }
    bool setScaleFactor(double factor) override
    {
        if (!zoom)
            return AbstractScrollArea::setScaleFactor(factor);
        const double bounded = qBound(0.25, factor, 4.0);
        if (bounded == scale)
            return false;
        scale = bounded;
        return true;
    }

    void sendWheel(const QPoint &angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool inverted = false)
    {
        const QPointF pos(100, 100);
        QWheelEvent wheel(pos, mapToGlobal(pos.toPoint()), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(viewport(), &wheel);
    }

    using AbstractScrollArea::viewportEvent;

    bool zoom;
    double scale = 1.0;
    int invalidations = 0;
};

} // namespace

class tst_AbstractScrollArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void exactOffsets();
    void offsetsRoundAndClamp_data();
    void offsetsRoundAndClamp();
    void rightToLeftOffset();
    void scrollToInvalidatesOnChange();
    void scrollToViewport();
    void transparentScrollBars();
    void kineticToggle();
    void kineticWheelScrollDecelerates();
    void receiverDeletesTheArea_data();
    void receiverDeletesTheArea();
    void wheelWithModifiersKeepsBase_data();
    void wheelWithModifiersKeepsBase();
    void wheelZoom_data();
    void wheelZoom();
    void zoomStopsAtLimit();
    void closedHandDuringZoom();
    void applicationCursorKept();
    void scrollAndScaleWithoutKinetic();
    void touchPanAndCancel();
    void pinchAroundStillFinger();
    void pinchOfZeroStartLength();
};

void tst_AbstractScrollArea::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AbstractScrollArea::cleanup()
{
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void tst_AbstractScrollArea::exactOffsets()
{
    Area area;
    // -1 is stored until the first read, which takes the scroll bars.
    QCOMPARE(area.horizontalOffset(), 0.0);
    QCOMPARE(area.verticalOffset(), 0.0);
    area.setVerticalOffset(10.4);
    QCOMPARE(area.verticalOffset(), 10.4);
    QCOMPARE(area.verticalScrollBar()->value(), 10);
    // A drag of the scroll bar replaces the fraction.
    area.verticalScrollBar()->setValue(11);
    QCOMPARE(area.verticalOffset(), 11.0);
    area.setHorizontalOffset(20.6);
    QCOMPARE(area.horizontalScrollBar()->value(), 21);
    QCOMPARE(area.horizontalOffset(), 20.6);
}

void tst_AbstractScrollArea::offsetsRoundAndClamp_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("read");
    QTest::newRow("negative half") << -2.5 << 0 << 0.0;
    QTest::newRow("half up") << 2.5 << 3 << 2.5;
    QTest::newRow("beyond range") << 5000.0 << 1000 << 1000.0;
    QTest::newRow("beyond int") << 1e300 << 1000 << 1000.0;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0 << 0.0;
}

void tst_AbstractScrollArea::offsetsRoundAndClamp()
{
    QFETCH(double, offset);
    QFETCH(int, bar);
    QFETCH(double, read);
    Area area;
    area.setVerticalOffset(offset);
    QCOMPARE(area.verticalScrollBar()->value(), bar);
    QCOMPARE(area.verticalOffset(), read);
    area.setHorizontalOffset(offset);
    QCOMPARE(area.horizontalScrollBar()->value(), bar);
    QCOMPARE(area.horizontalOffset(), read);
}

void tst_AbstractScrollArea::rightToLeftOffset()
{
    Area area;
    area.setLayoutDirection(Qt::RightToLeft);
    area.horizontalScrollBar()->setRange(0, 200);
    area.setHorizontalOffset(50);
    QCOMPARE(area.horizontalScrollBar()->value(), 150);
    QCOMPARE(area.horizontalOffset(), 50.0);
    // A NaN offset changes nothing.
    area.setHorizontalOffset(std::nan(""));
    QCOMPARE(area.horizontalScrollBar()->value(), 150);
    QCOMPARE(area.horizontalOffset(), 50.0);
}

void tst_AbstractScrollArea::scrollToInvalidatesOnChange()
{
    Area area;
    area.scrollTo(0, 0);
    QCOMPARE(area.invalidations, 0);
    area.scrollTo(30.5, 40);
    QCOMPARE(area.invalidations, 1);
    QCOMPARE(area.horizontalOffset(), 30.5);
    QCOMPARE(area.verticalOffset(), 40.0);
    area.scrollTo(30.5, 40);
    QCOMPARE(area.invalidations, 1);
}

void tst_AbstractScrollArea::scrollToViewport()
{
    Area area;
    area.scrollTo(100, 50);
    QCOMPARE(area.mapToViewport(QPointF(10, 10)), QPointF(110, 60));
    QCOMPARE(area.mapFromViewport(QPointF(110, 60)), QPointF(10, 10));
    const int before = area.invalidations;
    QVERIFY(!area.scrollToViewport(QPointF(110, 60), QPointF(10, 10)));
    QCOMPARE(area.invalidations, before);
    QVERIFY(area.scrollToViewport(QPointF(300, 300), QPointF(50, 100)));
    QCOMPARE(area.horizontalOffset(), 250.0);
    QCOMPARE(area.verticalOffset(), 200.0);
}

void tst_AbstractScrollArea::transparentScrollBars()
{
    Area area;
    QVERIFY(!area.isScrollBarsTransparent());
    area.setScrollBarsTransparent(true);
    QVERIFY(area.isScrollBarsTransparent());
    QCOMPARE(area.horizontalScrollBar()->property("orv_transient"), QVariant(true));
    area.setScrollBarsTransparent(false);
    QVERIFY(!area.isScrollBarsTransparent());
    QVERIFY(!area.horizontalScrollBar()->dynamicPropertyNames().contains("orv_transient"));
    QVERIFY(!area.verticalScrollBar()->dynamicPropertyNames().contains("orv_transient"));
}

void tst_AbstractScrollArea::kineticToggle()
{
    Area area;
    QVERIFY(!area.isKineticAnimationEnabled());
    area.setKineticAnimationEnabled(true);
    QVERIFY(area.isKineticAnimationEnabled());
    area.setKineticAnimationEnabled(true);
    QVERIFY(area.isKineticAnimationEnabled());
    area.setKineticAnimationEnabled(false);
    QVERIFY(!area.isKineticAnimationEnabled());
}

// One notch of 120 scrolls 120 pixels over 700 ms with an exponential
// ease-out: most of the way early, the rest slowly, then it stops.
void tst_AbstractScrollArea::kineticWheelScrollDecelerates()
{
    AnimationClock clock;
    Area area;
    area.setKineticAnimationEnabled(true);
    area.scrollTo(0, 500);
    const int before = area.invalidations;
    area.sendWheel(QPoint(0, 120));
    QCOMPARE(area.verticalOffset(), 500.0); // nothing moves before the clock
    // Exponential ease-out: most of the way in the first seventh (63 % at
    // exactly 100 ms), then ever smaller steps.
    clock.advance(100);
    QVERIFY(area.verticalOffset() < 500 - 0.5 * 120);
    QVERIFY(area.verticalOffset() > 380);
    double previousStep = 500 - area.verticalOffset();
    double previous = area.verticalOffset();
    for (int t = 200; t < 700; t += 100) {
        clock.advance(100);
        const double step = previous - area.verticalOffset();
        QVERIFY2(step >= 0 && step <= previousStep, qPrintable(QStringLiteral("t=%1").arg(t)));
        previousStep = step;
        previous = area.verticalOffset();
    }
    clock.advance(100);
    QCOMPARE(area.verticalOffset(), 380.0);
    // Stopping repaints the viewport once more; later ticks change nothing.
    const int atStop = area.invalidations;
    QVERIFY(atStop > before);
    clock.advance(100);
    QCOMPARE(area.verticalOffset(), 380.0);
    QCOMPARE(area.invalidations, atStop);
}

void tst_AbstractScrollArea::receiverDeletesTheArea_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("parent");
    QTest::newRow("scrollTo, the area") << false << false;
    QTest::newRow("kinetic wheel, the area") << true << false;
    QTest::newRow("kinetic wheel, its parent") << true << true;
}

// A receiver of a scroll bar's valueChanged() deletes the area (or the
// window holding it) while the area moves, within an animation step too.
void tst_AbstractScrollArea::receiverDeletesTheArea()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, parent);
    AnimationClock clock;
    auto *holder = new QWidget;
    auto *area = new Area;
    area->setParent(holder);
    area->resize(200, 200);
    area->setKineticAnimationEnabled(kinetic);
    area->scrollTo(500, 500);
    QPointer<QWidget> victim = parent ? holder : static_cast<QWidget *>(area);
    QPointer<Area> guard(area);
    int changes = 0;
    const auto die = [&] {
        ++changes;
        delete victim.data();
    };
    connect(area->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, die);
    connect(area->verticalScrollBar(), &QAbstractSlider::valueChanged, this, die);
    if (!kinetic)
        area->scrollTo(300, 300);
    else
        area->sendWheel(QPoint(120, 120));
    clock.runFor(800);
    QCOMPARE(changes, 1);
    QVERIFY(guard.isNull());
    if (!parent)
        delete holder;
    // The animations that moved it go once the step has unwound.
    QCoreApplication::processEvents();
}

void tst_AbstractScrollArea::wheelWithModifiersKeepsBase_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plain, kinetic off") << false << int(Qt::NoModifier);
    QTest::newRow("shift, kinetic on") << true << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+shift, kinetic on") << true << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// The base handling moves the scroll bar at once; the kinetic one only with
// the clock.
void tst_AbstractScrollArea::wheelWithModifiersKeepsBase()
{
    QFETCH(bool, kinetic);
    QFETCH(int, modifiers);
    AnimationClock clock;
    Area area;
    area.setKineticAnimationEnabled(kinetic);
    area.scrollTo(500, 500);
    area.sendWheel(QPoint(0, -120), Qt::KeyboardModifiers(modifiers));
    QVERIFY(area.verticalOffset() != 500.0 || area.horizontalOffset() != 500.0);
    QCOMPARE(area.scale, 1.0);
}

void tst_AbstractScrollArea::wheelZoom_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<double>("scale");
    QTest::newRow("in") << 120 << false << 1.36;
    QTest::newRow("out") << -120 << false << 0.64;
    QTest::newRow("inverted") << 120 << true << 0.64;
}

void tst_AbstractScrollArea::wheelZoom()
{
    QFETCH(int, delta);
    QFETCH(bool, inverted);
    QFETCH(double, scale);
    AnimationClock clock;
    Area area(true);
    area.setKineticAnimationEnabled(true);
    area.scrollTo(100, 100);
    area.sendWheel(QPoint(0, delta), Qt::ControlModifier | Qt::AltModifier, inverted);
    clock.runFor(800);
    QVERIFY(qAbs(area.scale - scale) < 1e-9);
    // The base mapping does not scale, so the content under the pointer stays.
    QCOMPARE(area.horizontalOffset(), 100.0);
    QCOMPARE(area.verticalOffset(), 100.0);
}

void tst_AbstractScrollArea::zoomStopsAtLimit()
{
    AnimationClock clock;
    Area area(true);
    area.setKineticAnimationEnabled(true);
    area.scale = 4.0;
    area.sendWheel(QPoint(0, 120), Qt::ControlModifier);
    clock.advance(50);
    // The subclass refused: the zoom has stopped at its first step.
    QCOMPARE(area.scale, 4.0);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), QPointF(20, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &move);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_AbstractScrollArea::closedHandDuringZoom()
{
    AnimationClock clock;
    Area area(true);
    area.setKineticAnimationEnabled(true);
    area.sendWheel(QPoint(0, 120), Qt::ControlModifier);
    clock.advance(16);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), QPointF(20, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &move);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    clock.runFor(800);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// An override cursor the application set is neither replaced nor taken away.
void tst_AbstractScrollArea::applicationCursorKept()
{
    AnimationClock clock;
    Area area(true);
    area.setKineticAnimationEnabled(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    area.sendWheel(QPoint(0, 120), Qt::ControlModifier);
    clock.advance(16);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), QPointF(20, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &move);
    clock.runFor(800);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

void tst_AbstractScrollArea::scrollAndScaleWithoutKinetic()
{
    Area area(true);
    area.scrollAndScale(QPointF(400, 300), QPointF(100, 100), 2.0);
    QCOMPARE(area.scale, 2.0);
    QCOMPARE(area.horizontalOffset(), 300.0);
    QCOMPARE(area.verticalOffset(), 200.0);
}

namespace {

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

// One touch step through the window system, as a touch screen delivers it:
// points listed with a state each, positions in viewport coordinates.
struct Finger
{
    int id;
    QEventPoint::State state;
    QPointF pos;
};

void touch(Area &area, const QList<Finger> &fingers)
{
    QWidget *viewport = area.viewport();
    QTest::QTouchEventWidgetSequence sequence = QTest::touchEvent(area.window(), touchScreen());
    for (const Finger &finger : fingers) {
        const QPoint pos = finger.pos.toPoint();
        switch (finger.state) {
        case QEventPoint::State::Pressed:
            sequence.press(finger.id, pos, viewport);
            break;
        case QEventPoint::State::Released:
            sequence.release(finger.id, pos, viewport);
            break;
        case QEventPoint::State::Stationary:
            sequence.stationary(finger.id);
            break;
        default:
            sequence.move(finger.id, pos, viewport);
            break;
        }
    }
}

void cancelTouch(Area &area)
{
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen(), Qt::NoModifier, QList<QEventPoint>());
    QVERIFY(area.viewportEvent(&cancel));
}

void showArea(Area &area)
{
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
}

constexpr auto Press = QEventPoint::State::Pressed;
constexpr auto Move = QEventPoint::State::Updated;
constexpr auto Release = QEventPoint::State::Released;

} // namespace

void tst_AbstractScrollArea::touchPanAndCancel()
{
    Area area(true);
    showArea(area);
    area.scrollTo(100, 100);
    touch(area, { { 0, Press, QPointF(50, 50) } });
    touch(area, { { 0, Move, QPointF(40, 30) } });
    // The content under the finger follows it.
    QCOMPARE(area.horizontalOffset(), 110.0);
    QCOMPARE(area.verticalOffset(), 120.0);
    touch(area, { { 0, Move, QPointF(40, 30) }, { 1, Press, QPointF(140, 30) } });
    touch(area, { { 0, Move, QPointF(40, 30) }, { 1, Move, QPointF(240, 30) } });
    QCOMPARE(area.scale, 2.0);
    cancelTouch(area);
    QCOMPARE(area.scale, 1.0);
    QCOMPARE(area.horizontalOffset(), 100.0);
    QCOMPARE(area.verticalOffset(), 100.0);
    touch(area, { { 0, Release, QPointF(40, 30) }, { 1, Release, QPointF(240, 30) } });
}

// Two fingers, one still: the still one is the anchor, its content point
// stays under it.
void tst_AbstractScrollArea::pinchAroundStillFinger()
{
    Area area(true);
    showArea(area);
    area.scrollTo(100, 100);
    touch(area, { { 0, Press, QPointF(20, 20) }, { 1, Press, QPointF(60, 20) } });
    // The first step sets the pinch's start line (41 long), the next doubles it.
    touch(area, { { 0, Move, QPointF(20, 20) }, { 1, Move, QPointF(61, 20) } });
    QCOMPARE(area.scale, 1.0);
    touch(area, { { 0, Move, QPointF(20, 20) }, { 1, Move, QPointF(102, 20) } });
    QCOMPARE(area.scale, 2.0);
    QCOMPARE(area.mapToViewport(QPointF(20, 20)), QPointF(120, 120));
    touch(area, { { 0, Release, QPointF(20, 20) }, { 1, Release, QPointF(102, 20) } });
}

void tst_AbstractScrollArea::pinchOfZeroStartLength()
{
    Area area(true);
    showArea(area);
    area.scrollTo(100, 100);
    touch(area, { { 0, Press, QPointF(30, 30) }, { 1, Press, QPointF(30, 30) } });
    touch(area, { { 0, Move, QPointF(30, 30) }, { 1, Move, QPointF(30, 30) } });
    QCOMPARE(area.scale, 1.0);
    QCOMPARE(area.horizontalOffset(), 100.0);
    QVERIFY(qIsFinite(area.scale));
    // The next step measures from its own line.
    touch(area, { { 0, Move, QPointF(30, 30) }, { 1, Move, QPointF(60, 30) } });
    QCOMPARE(area.scale, 1.0);
    touch(area, { { 0, Move, QPointF(30, 30) }, { 1, Move, QPointF(90, 30) } });
    QCOMPARE(area.scale, 2.0);
    touch(area, { { 0, Release, QPointF(30, 30) }, { 1, Release, QPointF(90, 30) } });
}

QTEST_MAIN(tst_AbstractScrollArea)
#include "tst_abstractscrollarea.moc"
