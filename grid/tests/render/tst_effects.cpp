/*
 * Checks the Effects engine of a GraphicControl, which drives fading repaints and timeouts of
 * primitives, and the drawing of a shadow effect. Each test gets a new control and root from
 * init(), which also replaces the engine's clock by one that returns m_now. Time then stands still
 * until a test changes m_now, and tick() does by hand what the engine's timer would do, so exact
 * boundaries can be tested. Two tests go back to the built-in clock, and the shadow test works on
 * pixmaps without the engine.
 */
#include "rendertestsupport.h"

#include "customshadoweffect.h"
#include "effects.h"

#include <QtGui/QImage>

#include <memory>

class tst_Effects : public QObject
{
    Q_OBJECT

    std::unique_ptr<GraphicControl> m_control;
    // Handed to the control as its root; cleared in cleanup() so it does not point into a control
    // that is gone.
    GraphicPrimitive *m_root = nullptr;
    // Starts above zero so that a test can turn the clock back by 500 and still have a positive
    // time.
    qint64 m_now = 1000;

    // Asked from the control on each call, because init() replaces the control for every test.
    Effects *engine() { return m_control->effects(); }

private Q_SLOTS:
    void init()
    {
        m_control = std::make_unique<GraphicControl>();
        m_control->resize(200, 200);
        m_root = new GraphicPrimitive(m_control.get(), nullptr);
        m_control->setRoot(m_root);
        m_now = 1000;
        // Installed before a test starts an effect, so start times and later readings come from
        // the same clock.
        engine()->setClock([this] { return m_now; });
    }

    void cleanup()
    {
        m_control.reset();
        m_root = nullptr;
    }

    void progressFollowsTheClock_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("running");
        QTest::newRow("start") << 0 << 0.0 << true;
        QTest::newRow("half way") << 150 << 0.5 << true;
        // The end is exclusive: at 300 of 300 the progress is already 1.0 but the effect still
        // runs, and 301 is the first time at which it has stopped.
        QTest::newRow("exactly the duration") << 300 << 1.0 << true;
        QTest::newRow("past the duration") << 301 << 1.0 << false;
    }

    void progressFollowsTheClock()
    {
        QFETCH(int, elapsed);
        QFETCH(double, progress);
        QFETCH(bool, running);
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        effect->start(300);
        // The effect started at 1000, so an elapsed time of 150 means a clock of 1150 and a
        // progress of 150 / 300 = 0.5.
        m_now += elapsed;
        QCOMPARE(effect->progress(), progress);
        QCOMPARE(effect->isRunning(), running);
    }

    void zeroDurationIsDone()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        // Never started, the effect has no duration to divide by; it counts as finished and not as
        // just begun.
        QCOMPARE(effect->progress(), 1.0);
        QVERIFY(!effect->isRunning());
    }

    void clockGoingBackRestarts()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        effect->start(300);
        m_now -= 500;
        // This read lets the effect see the time 500, before its start at 1000. It begins again
        // from there, so 150 later the progress is 150 / 300; measured from the old start the
        // elapsed time would be -350.
        QCOMPARE(effect->progress(), 0.0);
        m_now += 150;
        QCOMPARE(effect->progress(), 0.5);
    }

    void defaultClockIsMonotonic()
    {
        // An empty function selects the built-in clock again.
        engine()->setClock(Effects::Clock());
        const qint64 a = engine()->now();
        const qint64 b = engine()->now();
        // Two readings can fall into the same millisecond, hence >= and not >.
        QVERIFY(b >= a);
        QCOMPARE(a >= 0, true);
    }

    void zeroTimeoutFiresOnTheNextTick()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        engine()->startTimeout(p, 0);
        QVERIFY(engine()->isTimerActive());
        // Even a timeout of zero does not call back from within startTimeout(); the caller can
        // finish its work first.
        QCOMPARE(p->timeouts, 0);
        engine()->tick();
        QCOMPARE(p->timeouts, 1);
        // A zero timeout is dropped in the tick that fires it, unlike a longer one that is met
        // exactly at its duration.
        QCOMPARE(engine()->timeoutEffect(p), nullptr);
        QVERIFY(!engine()->isTimerActive());
    }

    void timeoutFiresOnTheTimer()
    {
        engine()->setClock(Effects::Clock());
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        engine()->startTimeout(p, 0);
        // Nothing calls tick() here: QTRY_COMPARE runs the event loop, and the engine's own timer
        // has to fire the timeout.
        QTRY_COMPARE(p->timeouts, 1);
        QTRY_VERIFY(!engine()->isTimerActive());
    }

    void restartingATimeoutMovesIt()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        engine()->startTimeout(p, 500);
        m_now += 300;
        // Starting again replaces the first timeout, so the time counts from 1300. At 1600 only
        // 300 have passed and nothing fires, although the first start would have been due at 1500.
        engine()->startTimeout(p, 500);
        m_now += 300; // 600 after the first start
        engine()->tick();
        QCOMPARE(p->timeouts, 0);
        m_now += 200; // exactly 500 after the second start: fires, stays
        engine()->tick();
        QCOMPARE(p->timeouts, 1);
        QVERIFY(engine()->timeoutEffect(p));
        // At 1801 the elapsed 501 exceeds the duration: the timeout fires once more and is then
        // removed.
        m_now += 1;
        engine()->tick();
        QCOMPARE(p->timeouts, 2);
        QCOMPARE(engine()->timeoutEffect(p), nullptr);
    }

    void smoothEffectRepaintsItsPrimitive()
    {
        auto *parent = new TestPrimitive(m_root, QRect(30, 40, 100, 100));
        auto *p = new TestPrimitive(parent, QRect(5, 6, 20, 10));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        effect->start(300);
        engine()->tick();
        // The dirty region adds up the offsets of the parents: 30 + 5 = 35 and 40 + 6 = 46, with
        // the size of the primitive itself.
        QCOMPARE(engine()->dirtyRegion(), QRegion(35, 46, 20, 10));
        QCOMPARE(engine()->smoothEffect(p), effect);
        // The primitive's painting observes the end and the next tick drops it.
        m_now += 301;
        QCOMPARE(effect->progress(), 1.0);
        engine()->tick();
        QCOMPARE(engine()->smoothEffect(p), nullptr);
        // The dropped effect was the last one, so the timer has no reason to go on.
        QVERIFY(!engine()->isTimerActive());
    }

    void hiddenPrimitiveLosesItsEffect()
    {
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        auto *p = new TestPrimitive(parent, QRect(0, 0, 20, 20));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        effect->start(300);
        engine()->startTimeout(p, 10);
        // The parent is hidden, not the primitive, so the engine has to take the visibility of
        // ancestors into account. No time has passed, so the timeout of 10 goes because of the
        // hiding and not because it was due.
        parent->setVisibility(false);
        engine()->tick();
        QCOMPARE(engine()->smoothEffect(p), nullptr);
        QCOMPARE(engine()->timeoutEffect(p), nullptr);
        QCOMPARE(p->timeouts, 0);
        QVERIFY(!engine()->isTimerActive());
    }

    void destroyingAPrimitiveRemovesItsEffects()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *other = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        engine()->addSmoothEffect(new SmoothEffect(p));
        engine()->startTimeout(p, 100);
        engine()->startTimeout(other, 100);
        // There is no tick after the deletion: destroying the primitive must itself remove both of
        // its effects. The timer stays on for the other primitive and stops when that one is
        // deleted as well.
        delete p;
        QVERIFY(engine()->isTimerActive());
        delete other;
        QVERIFY(!engine()->isTimerActive());
    }

    void fadingImageUsesTheProgress()
    {
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *effect = new SmoothEffect(p);
        engine()->addSmoothEffect(effect);
        effect->start(300);
        // Gives the effect an image to fade, which the test fills with opaque black.
        effect->setSize(10, 10);
        QCOMPARE(effect->image().size(), QSize(10, 10));
        effect->image().fill(Qt::black);
        m_now += 150;
        QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
        // On a transparent target the alpha read below comes from the faded image alone.
        target.fill(Qt::transparent);
        QPainter painter(&target);
        effect->drawFadingImage(&painter);
        painter.end();
        // Half of 255, give or take the rounding of the opacity.
        QVERIFY(qAbs(qAlpha(target.pixel(5, 5)) - 128) <= 1);
    }

    void shadowWithoutExtentLeavesTheSource()
    {
        QPixmap source(40, 30);
        source.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is passed on.
            QPainter p(&source);
            p.fillRect(QRect(10, 10, 10, 5), Qt::red);
        }
        auto *none = new CustomShadowEffect;
        // Without distance and blur the shadow adds nothing around the source, so the result must
        // equal it.
        none->setDistance(0);
        none->setBlurRadius(0);
        // Both sides are converted to one format, as QImage also compares formats and not just the
        // pixels.
        const QImage plain = orv_applyGraphicsEffect(source, none, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(plain, source.toImage().convertToFormat(QImage::Format_ARGB32));

        auto *shadow = new CustomShadowEffect;
        // The default settings extend the rectangle by 14 on each side: 10 + 2 * 14 = 38.
        QCOMPARE(shadow->boundingRectFor(QRectF(0, 0, 10, 10)), QRectF(-14, -14, 38, 38));
        const QImage shadowed = orv_applyGraphicsEffect(source, shadow, 1.0).toImage();
        QCOMPARE(shadowed.pixelColor(15, 12), QColor(Qt::red));
        // The red area covers x 10 to 19 and y 10 to 14. The pixel (22, 17) lies outside it, so
        // any alpha there comes from the shadow, while (15, 12) shows that the source is drawn
        // above it.
        QVERIFY(qAlpha(shadowed.pixel(22, 17)) > 0);
        QCOMPARE(qAlpha(plain.pixel(22, 17)), 0);
    }
};

QTEST_MAIN(tst_Effects)
#include "tst_effects.moc"
