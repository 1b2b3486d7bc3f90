// The style's animations: state transitions cross-faded between snapshots,
// the shared 45 ms timer, and the fades of transient scroll bars.
#include "orvanetransition.h"
#include "progressbaranimation.h"
#include "scrollbaranimation.h"
#include "styletestsupport.h"

#include <QtWidgets/QScrollBar>

namespace {

const QRgb idleColor = qRgb(0, 0, 255);
const QRgb hoverColor = qRgb(255, 0, 0);

// An application style whose check box is a plain square: blue, or red
// under the mouse, so the snapshots of a transition can be told apart.
class SquarePrivate : public OpenStylePrivate
{
public:
    SquarePrivate()
        : OpenStylePrivate(true)
    {
    }

    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *) const override
    {
        ++draws;
        painter->fillRect(option->rect, (option->state & QStyle::State_MouseOver) ? hoverColor : idleColor);
        return true;
    }

    mutable int draws = 0;
};

class SquareStyle : public TestStyle
{
public:
    SquareStyle()
        : TestStyle(new SquarePrivate, nullptr)
    {
    }
    SquarePrivate &square() { return static_cast<SquarePrivate &>(engine()); }
};

// A target that, like a widget repainting at once, ends its own animation
// while it handles the update of a tick; it then refuses the update.
class SelfStoppingTarget : public QObject
{
public:
    explicit SelfStoppingTarget(OpenStylePrivate &engine)
        : m_engine(engine)
    {
    }

    int updates = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::StyleAnimationUpdate)
            return QObject::event(event);
        ++updates;
        m_engine.stopAnimation(this);
        return false;
    }

private:
    OpenStylePrivate &m_engine;
};

// The transition of the target, or null.
OrvaneTransition *transitionOf(SquareStyle &style, const QObject *target)
{
    return dynamic_cast<OrvaneTransition *>(style.engine().findAnimation(target));
}

} // namespace

class tst_StyleAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstPaintStoresHoverFades();
    void fadeRunsToItsEndAndTheTimerStops();
    void noTransitionPropertySkipsOnce();
    void geometryOrEnabledChangeDropsTheFade();
    void interruptedFadeContinuesFromItsFrame();
    void disabledAnimationsDrawDirectly();
    void deletedTargetIsNeverTouched();
    void hiddenTargetEndsItsAnimation();
    void updateReceiverMayStopItsAnimation();
    void oneAnimationPerTarget();
    void blendFollowsThePerChannelRule();
    void scrollBarFades();
    void progressBarAnimationDefaults();

private:
    // Draws the check box of the window's state into an image of its size.
    QImage paint(QStyle::State state, const QRect &rect = QRect(0, 0, 20, 20));

    std::unique_ptr<SquareStyle> m_style;
    std::unique_ptr<QWidget> m_window;
};

void tst_StyleAnimation::init()
{
    failOnUnexpectedWarnings();
    m_style = std::make_unique<SquareStyle>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(40, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_StyleAnimation::cleanup()
{
    m_window.reset();
    m_style.reset();
}

QImage tst_StyleAnimation::paint(QStyle::State state, const QRect &rect)
{
    QStyleOptionButton option;
    option.rect = rect;
    option.state = state;
    option.styleObject = m_window.get();
    return renderImage(rect.size() + QSize(rect.x(), rect.y()), [&](QPainter *painter) {
        m_style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, m_window.get());
    });
}

void tst_StyleAnimation::firstPaintStoresHoverFades()
{
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_Active;
    QCOMPARE(paint(idle).pixel(5, 5), idleColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
    QCOMPARE(m_window->property("_q_stylestate").toInt(), int(idle));
    QCOMPARE(m_window->property("_q_stylerect").toRect(), QRect(0, 0, 20, 20));
    QCOMPARE(m_window->property("_q_no_animation").toBool(), false);

    // Hovering starts a 400 ms fade whose first frame is the idle snapshot.
    m_style->square().draws = 0;
    const QImage first = paint(idle | QStyle::State_MouseOver);
    OrvaneTransition *fade = transitionOf(*m_style, m_window.get());
    QVERIFY(fade != nullptr);
    QCOMPARE(fade->duration(), 400);
    QCOMPARE(m_style->square().draws, 2); // the two snapshots
    QCOMPARE(fade->startImage().pixel(5, 5), QColor(idleColor).rgba());
    QCOMPARE(fade->endImage().pixel(5, 5), QColor(hoverColor).rgba());
    QVERIFY(qBlue(first.pixel(5, 5)) > 200);
    QVERIFY(m_style->engine().animationTimer.isActive());

    // A tick deletes the fade once it has run its course, so it is waited
    // for through the engine, not through the pointer. Leaving then fades
    // back over 300 ms.
    QTRY_VERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
    paint(idle);
    fade = transitionOf(*m_style, m_window.get());
    QVERIFY(fade != nullptr);
    QCOMPARE(fade->duration(), 300);
}

void tst_StyleAnimation::fadeRunsToItsEndAndTheTimerStops()
{
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_Active;
    paint(idle);
    paint(idle | QStyle::State_MouseOver);
    OrvaneTransition *fade = transitionOf(*m_style, m_window.get());
    QVERIFY(fade != nullptr);
    fade->setDuration(60);
    // Past its duration the fade shows the new state, then the timer drops it.
    QTRY_COMPARE(paint(idle | QStyle::State_MouseOver).pixel(5, 5), hoverColor);
    QTRY_VERIFY(m_style->engine().findAnimation(m_window.get()) == nullptr);
    QTRY_VERIFY(!m_style->engine().animationTimer.isActive());

    // The next change starts the timer again.
    paint(idle);
    QVERIFY(transitionOf(*m_style, m_window.get()) != nullptr);
    QVERIFY(m_style->engine().animationTimer.isActive());
}

void tst_StyleAnimation::noTransitionPropertySkipsOnce()
{
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_On;
    paint(idle);
    m_window->setProperty("_orv_no_transition", true);
    QCOMPARE(paint(idle | QStyle::State_MouseOver).pixel(5, 5), hoverColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
    QVERIFY(!m_window->property("_orv_no_transition").isValid());
    QVERIFY(!m_window->property("_q_stylestate").isValid());

    // Without a stored state the next change does not fade either; the one
    // after it does.
    QCOMPARE(paint(idle).pixel(5, 5), idleColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
    paint(idle | QStyle::State_MouseOver);
    QVERIFY(transitionOf(*m_style, m_window.get()) != nullptr);
}

void tst_StyleAnimation::geometryOrEnabledChangeDropsTheFade()
{
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_Active;
    paint(idle);
    paint(idle | QStyle::State_MouseOver);
    QVERIFY(transitionOf(*m_style, m_window.get()) != nullptr);
    // A resized element is drawn statically in its state.
    QCOMPARE(paint(idle | QStyle::State_MouseOver, QRect(0, 0, 30, 20)).pixel(25, 5), hoverColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);

    paint(idle, QRect(0, 0, 30, 20));
    QVERIFY(transitionOf(*m_style, m_window.get()) != nullptr);
    // Disabling it (with the hover gone) drops the fade too.
    QCOMPARE(paint(QStyle::State_Active, QRect(0, 0, 30, 20)).pixel(5, 5), idleColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
}

void tst_StyleAnimation::interruptedFadeContinuesFromItsFrame()
{
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_Active;
    paint(idle);
    paint(idle | QStyle::State_MouseOver);
    OrvaneTransition *hoverIn = transitionOf(*m_style, m_window.get());
    QVERIFY(hoverIn != nullptr);
    hoverIn->setDuration(1000000); // held near its first frame
    paint(idle);
    OrvaneTransition *hoverOut = transitionOf(*m_style, m_window.get());
    QVERIFY(hoverOut != nullptr);
    // The new fade starts from the frame on screen (still idle), not from a
    // fresh snapshot of the hovered state.
    const QRgb start = hoverOut->startImage().pixel(5, 5);
    QVERIFY2(qBlue(start) > 250 && qRed(start) < 5, qPrintable(QString::number(start, 16)));
}

void tst_StyleAnimation::disabledAnimationsDrawDirectly()
{
    m_style->setAnimationEnabled(false);
    const QStyle::State idle = QStyle::State_Enabled | QStyle::State_Active;
    paint(idle);
    QCOMPARE(paint(idle | QStyle::State_MouseOver).pixel(5, 5), hoverColor);
    QVERIFY(transitionOf(*m_style, m_window.get()) == nullptr);
    QVERIFY(!m_style->engine().animationTimer.isActive());
    // Nothing was stored while the switch was off.
    QVERIFY(!m_window->property("_q_stylestate").isValid());
}

void tst_StyleAnimation::deletedTargetIsNeverTouched()
{
    OpenStylePrivate &d = m_style->engine();
    auto *target = new QWidget(m_window.get());
    target->show();
    auto *fade = new OrvaneTransition(target);
    d.startAnimation(fade);
    QCOMPARE(d.findAnimation(target), fade);
    delete target;
    QVERIFY(fade->target() == nullptr);
    // The tick drops the orphan without sending it anything.
    d.doTimer();
    QCOMPARE(d.animations.size(), 0);
    QVERIFY(!d.animationTimer.isActive());
    d.stopAnimation(nullptr);
    QVERIFY(d.findAnimation(nullptr) == nullptr);
}

void tst_StyleAnimation::hiddenTargetEndsItsAnimation()
{
    OpenStylePrivate &d = m_style->engine();
    auto *fade = new OrvaneTransition(m_window.get());
    fade->setDuration(100000);
    d.startAnimation(fade);
    d.doTimer();
    QCOMPARE(d.animations.size(), 1); // a visible window accepts the update
    m_window->hide();
    d.doTimer();
    QCOMPARE(d.animations.size(), 0);
}

void tst_StyleAnimation::updateReceiverMayStopItsAnimation()
{
    OpenStylePrivate &d = m_style->engine();
    SelfStoppingTarget target(d);
    d.startAnimation(new OrvaneTransition(&target));
    auto *other = new OrvaneTransition(m_window.get());
    other->setDuration(100000);
    d.startAnimation(other);
    // The tick reaches the target, whose animation is gone when the event
    // comes back; the other animation runs on.
    d.doTimer();
    QCOMPARE(target.updates, 1);
    QVERIFY(d.findAnimation(&target) == nullptr);
    QCOMPARE(d.findAnimation(m_window.get()), other);
    QCOMPARE(d.animations.size(), 1);
    QVERIFY(d.animationTimer.isActive());
}

void tst_StyleAnimation::oneAnimationPerTarget()
{
    OpenStylePrivate &d = m_style->engine();
    auto *first = new OrvaneTransition(m_window.get());
    d.startAnimation(first);
    QVERIFY(first->isRunning());
    auto *second = new ProgressBarAnimation(m_window.get());
    d.startAnimation(second); // deletes the first
    QCOMPARE(d.animations.size(), 1);
    QCOMPARE(d.findAnimation(m_window.get()), second);
    d.stopAnimation(m_window.get());
    QCOMPARE(d.animations.size(), 0);

    // Timer events other than the animation tick pass on to QProxyStyle.
    QTimerEvent foreign(d.animationTimer.timerId() + 1000);
    QVERIFY(QCoreApplication::sendEvent(m_style.get(), &foreign));
}

void tst_StyleAnimation::blendFollowsThePerChannelRule()
{
    // Channels near 0 and 255 show any carry between neighbouring channels.
    QImage start(4, 1, QImage::Format_ARGB32_Premultiplied);
    QImage end(4, 1, QImage::Format_ARGB32_Premultiplied);
    const quint32 starts[] = { 0xFFFFFFFF, 0x00000000, 0x80FF01FE, 0xFF102030 };
    const quint32 ends[] = { 0x00000000, 0xFFFFFFFF, 0xFF00FE01, 0x10F0E0D0 };
    for (int x = 0; x < 4; ++x) {
        reinterpret_cast<quint32 *>(start.scanLine(0))[x] = starts[x];
        reinterpret_cast<quint32 *>(end.scanLine(0))[x] = ends[x];
    }
    OrvaneTransition fade(nullptr);
    fade.setStartImage(start);
    fade.setEndImage(end);
    fade.setDuration(400);
    fade.start();
    QStyleOption option;
    option.rect = QRect(0, 0, 4, 1);
    QImage target(4, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    QTRY_VERIFY(fade.progress() > 0.05); // some way into the fade
    fade.paint(&painter, &option);

    // One fraction f (of 256) for every channel: (start g + end f) >> 8.
    const QImage current = fade.currentImage();
    const quint32 blended = reinterpret_cast<const quint32 *>(current.constScanLine(0))[1];
    const uint f = blended & 0xFF; // 0 -> 255: (0 g + 255 f) >> 8
    bool found = false;
    for (uint candidate = 0; candidate <= 256 && !found; ++candidate) {
        if (((255 * candidate) >> 8) != f)
            continue;
        bool all = true;
        for (int x = 0; x < 4; ++x) {
            const quint32 value = reinterpret_cast<const quint32 *>(current.constScanLine(0))[x];
            for (int shift = 0; shift < 32; shift += 8) {
                const uint s = (starts[x] >> shift) & 0xFF;
                const uint e = (ends[x] >> shift) & 0xFF;
                all = all && ((value >> shift) & 0xFF) == ((s * (256 - candidate) + e * candidate) >> 8);
            }
        }
        found = all;
    }
    QVERIFY(found);

    // At its end the fade shows the end snapshot exactly.
    fade.setDuration(1);
    QTRY_VERIFY(fade.progress() == 1.0);
    fade.paint(&painter, &option);
    QCOMPARE(fade.currentImage(), end);
}

void tst_StyleAnimation::scrollBarFades()
{
    OpenStylePrivate &d = m_style->engine();
    ScrollbarAnimation fadeIn(true, nullptr);
    QCOMPARE(fadeIn.duration(), 200);
    QCOMPARE(fadeIn.delay(), 0);
    ScrollbarAnimation fadeOut(false, nullptr);
    QCOMPARE(fadeOut.duration(), 650);
    QCOMPARE(fadeOut.delay(), 450);
    fadeOut.start();
    QCOMPARE(fadeOut.fadeValue(), 1.0); // still waiting: fully shown

    auto *container = new QWidget(m_window.get());
    container->setObjectName(QStringLiteral("qt_scrollarea_vcontainer"));
    auto *bar = new QScrollBar(container);
    container->show();
    // A completed fade-out hides the container of the scroll bar.
    auto *completed = new ScrollbarAnimation(false, bar);
    completed->setDelay(0);
    completed->setDuration(30);
    d.startAnimation(completed);
    QTRY_VERIFY(d.findAnimation(bar) == nullptr);
    QVERIFY(container->isHidden());

    // One stopped half way hides nothing.
    container->show();
    auto *stopped = new ScrollbarAnimation(false, bar);
    d.startAnimation(stopped);
    d.stopAnimation(bar);
    QVERIFY(!container->isHidden());
    QVERIFY(!bar->isHidden());

    // A bar without that container is hidden itself.
    QScrollBar loose;
    loose.show();
    auto *own = new ScrollbarAnimation(false, &loose);
    own->setDelay(0);
    own->setDuration(30);
    d.startAnimation(own);
    QTRY_VERIFY(d.findAnimation(&loose) == nullptr);
    QVERIFY(loose.isHidden());
}

void tst_StyleAnimation::progressBarAnimationDefaults()
{
    ProgressBarAnimation animation(m_window.get());
    QCOMPARE(animation.duration(), 450);
    QCOMPARE(animation.delay(), 0);
    QCOMPARE(animation.from(), 0.0);
    animation.setFrom(0.25);
    animation.setTo(0.75);
    animation.setCurrent(0.5);
    QCOMPARE(animation.to(), 0.75);
    QCOMPARE(animation.current(), 0.5);
    QVERIFY(!animation.isRunning());
    // No duration: no progress, and the animation ends at once.
    animation.setDuration(0);
    animation.start();
    QCOMPARE(animation.progress(), 0.0);
    QVERIFY(!animation.isRunning());
}

QTEST_MAIN(tst_StyleAnimation)
#include "tst_styleanimation.moc"
