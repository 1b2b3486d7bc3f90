/*
 * Runs the fades and countdowns of one control's primitives from a single shared timer. The engine
 * owns the effects, keyed by primitive, and keeps the timer active only while at least one is
 * stored. A tick steps the timeouts, then the fades, whose dirty rectangles are merged into one
 * update of the control. A fade's step only asks for a repaint: its progress is read while
 * drawing, and an effect found no longer running after its step is deleted.
 */
#include "effects.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>

EffectAbstract::EffectAbstract(GraphicPrimitive *primitive)
    : m_owner(nullptr), m_primitive(primitive), m_duration(0), m_running(false), m_start(0), m_started(false)
{
}

EffectAbstract::~EffectAbstract() = default;

qint64 EffectAbstract::now() const
{
    // An effect not yet handed to an engine has no owner and reads the monotonic clock; once
    // added, it follows the engine's clock.
    return m_owner ? m_owner->now() : Effects::monotonicNow();
}

void EffectAbstract::start(int duration)
{
    m_start = now();
    m_started = true;
    m_duration = duration;
    m_running = true;
}

double EffectAbstract::progress()
{
    // A zero or negative duration ends at once, which also keeps the division below away from
    // zero.
    if (m_duration <= 0) {
        m_running = false;
        return 1.0;
    }
    const qint64 current = now();
    // A clock that went back (a test clock, a restarted counter) restarts the effect.
    if (!m_started || m_start > current) {
        m_start = current;
        m_started = true;
    }
    const qint64 elapsed = current - m_start;
    if (elapsed > m_duration) {
        m_running = false;
        return 1.0;
    }
    // With a duration of 200 and a start at 1000, a clock reading of 1050 gives 50 / 200 = 0.25.
    return double(elapsed) / double(m_duration);
}

SmoothEffect::SmoothEffect(GraphicPrimitive *primitive) : EffectAbstract(primitive) {}
SmoothEffect::~SmoothEffect() = default;

// Resets the size as well as the picture, so setSize() has to follow start(); with an empty size
// drawFadingImage() draws nothing.
void SmoothEffect::start(int duration)
{
    EffectAbstract::start(duration);
    m_size = QSize(0, 0);
    m_image = QImage();
}

void SmoothEffect::step()
{
    Effects *engine = owner();
    GraphicPrimitive *p = primitive();
    if (!engine || !p)
        return;
    engine->addDirtyRect(QRect(p->mapToSite(QPoint(0, 0)), p->size()));
}

QImage &SmoothEffect::image()
{
    // The picture is rebuilt, transparent, only when the size has changed; otherwise what was
    // painted into it before is kept.
    if (m_image.size() != m_size) {
        m_image = m_size.isEmpty() ? QImage() : QImage(m_size, QImage::Format_ARGB32_Premultiplied);
        if (!m_image.isNull())
            m_image.fill(Qt::transparent);
    }
    return m_image;
}

void SmoothEffect::drawFadingImage(QPainter *painter)
{
    if (!painter || m_size.isEmpty())
        return;
    const double p = progress();
    const qreal saved = painter->opacity();
    // Scales the painter's own opacity instead of replacing it: 0.8 at progress 0.25 gives 0.8 *
    // 0.75 = 0.6.
    painter->setOpacity(saved * (1.0 - p));
    const QImage &img = image();
    painter->drawImage(img.rect(), img);
    painter->setOpacity(saved);
}

TimeoutEffect::TimeoutEffect(GraphicPrimitive *primitive) : EffectAbstract(primitive) {}
TimeoutEffect::~TimeoutEffect() = default;

void TimeoutEffect::step()
{
    // The callback may remove this very effect, so nothing of it is touched after the call.
    if (progress() >= 1.0 && primitive())
        primitive()->timeoutEvent();
}

EffectSettings::~EffectSettings() = default;

Effects::Effects(GraphicControl *control) : QObject(nullptr), m_control(control) {}

Effects::~Effects()
{
    // The hash is emptied before the effects are deleted, so it never holds a pointer to a deleted
    // one.
    const QList<SmoothEffect *> smooth = m_smoothEffects.values();
    m_smoothEffects.clear();
    qDeleteAll(smooth);
    const QList<TimeoutEffect *> timeouts = m_timeoutEffects.values();
    m_timeoutEffects.clear();
    qDeleteAll(timeouts);
    m_timer.stop();
    m_control = nullptr;
}

qint64 Effects::monotonicNow()
{
    // One counter for the whole process, started by the first call, so times from different
    // engines are comparable.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

qint64 Effects::now() const
{
    return m_clock ? m_clock() : monotonicNow();
}

void Effects::setClock(const Clock &clock) { m_clock = clock; }

void Effects::ensureTimer()
{
    // Starting an active timer again would push its next tick back, and frequent additions could
    // then hold up the running effects.
    if (!m_timer.isActive())
        m_timer.start(TickInterval, this);
}

void Effects::stopTimerIfIdle()
{
    if (m_smoothEffects.isEmpty() && m_timeoutEffects.isEmpty())
        m_timer.stop();
}

SmoothEffect *Effects::smoothEffect(GraphicPrimitive *primitive) const
{
    return m_smoothEffects.value(primitive, nullptr);
}

TimeoutEffect *Effects::timeoutEffect(GraphicPrimitive *primitive) const
{
    return m_timeoutEffects.value(primitive, nullptr);
}

void Effects::addSmoothEffect(SmoothEffect *effect)
{
    if (!effect)
        return;
    effect->m_owner = this;
    effect->m_running = true;
    SmoothEffect *&slot = m_smoothEffects[effect->primitive()];
    // A primitive has one fade: a new one replaces and deletes the old, while adding the same
    // effect twice leaves it alive.
    if (slot && slot != effect)
        delete slot;
    slot = effect;
    ensureTimer();
}

void Effects::removeSmoothEffect(EffectAbstract *effect)
{
    if (!effect)
        return;
    auto it = m_smoothEffects.find(effect->primitive());
    // The entry goes only if it still holds this effect, so a fade that has since replaced it
    // stays. The effect is deleted either way.
    if (it != m_smoothEffects.end() && it.value() == effect)
        m_smoothEffects.erase(it);
    delete effect;
    stopTimerIfIdle();
}

void Effects::startTimeout(GraphicPrimitive *primitive, int msec)
{
    // A countdown already present is restarted, not doubled: 500 ms asked for again after 300 ms
    // counts 500 ms from the second call.
    TimeoutEffect *effect = m_timeoutEffects.value(primitive, nullptr);
    if (!effect) {
        effect = new TimeoutEffect(primitive);
        effect->m_owner = this;
        effect->m_running = true;
        m_timeoutEffects.insert(primitive, effect);
        ensureTimer();
    }
    effect->start(msec);
}

// The hashes are keyed by raw pointers that tick() dereferences, so a primitive's effects must be
// removed before it is deleted.
void Effects::removeEffects(GraphicPrimitive *primitive)
{
    if (SmoothEffect *smooth = m_smoothEffects.take(primitive))
        delete smooth;
    if (TimeoutEffect *timeout = m_timeoutEffects.take(primitive))
        delete timeout;
    stopTimerIfIdle();
}

template <class Effect>
static void processEffects(QHash<GraphicPrimitive *, Effect *> &effects)
{
    // A step may call into the primitive, which may start or remove effects:
    // walk the keys present now and look each one up again.
    const QList<GraphicPrimitive *> keys = effects.keys();
    for (GraphicPrimitive *key : keys) {
        Effect *effect = effects.value(key, nullptr);
        if (!effect)
            continue;
        // An effect of a primitive that is off screen is dropped without a step, so a countdown
        // then ends without its timeoutEvent().
        if (!key->visibleOnScreen()) {
            effects.remove(key);
            delete effect;
            continue;
        }
        effect->step();
        // The step may have deleted the effect, so it is dereferenced only if the hash still holds
        // it. A countdown restarted from its own callback is running again and stays.
        Effect *again = effects.value(key, nullptr);
        if (again == effect && !effect->isRunning()) {
            effects.remove(key);
            delete effect;
        }
    }
}

void Effects::tick()
{
    m_dirtyRegion = QRegion();
    // Timeouts go first, so a fade that a timeoutEvent() adds gets its first step in this same
    // tick.
    processEffects(m_timeoutEffects);
    stopTimerIfIdle();
    processEffects(m_smoothEffects);
    stopTimerIfIdle();
    if (!m_dirtyRegion.isEmpty() && m_control)
        m_control->update(m_dirtyRegion.boundingRect());
}

bool Effects::event(QEvent *e)
{
    if (e->type() == QEvent::Timer && static_cast<QTimerEvent *>(e)->timerId() == m_timer.timerId()) {
        tick();
        e->accept();
        return true;
    }
    return QObject::event(e);
}
