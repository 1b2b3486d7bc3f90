/*
 * Times one run of an animation against a shared clock. start() stamps the time and sets the
 * running flag; progress() turns the time since then, less the delay, into a fraction and clears
 * the flag once the run is over. Duration and delay are read anew on each call, so changing them
 * during a run shifts the progress at once.
 */
#include "orvaneanimation.h"

#include <QtCore/QElapsedTimer>

OrvaneAnimation::OrvaneAnimation(QObject *target, int duration, int delay)
    : QObject(nullptr)
    , m_startTime(-1)
    , m_target(target)
    , m_running(false)
    , m_duration(duration)
    , m_delay(delay)
{
}

OrvaneAnimation::~OrvaneAnimation()
{
    m_target = nullptr;
}

void OrvaneAnimation::paint(QPainter *painter, const QStyleOption *option)
{
    Q_UNUSED(painter);
    Q_UNUSED(option);
}

void OrvaneAnimation::setRunning(bool running)
{
    m_running = running;
}

// With duration 450 and delay 100, a call 325 ms after start() gives 225 / 450 = 0.5.
double OrvaneAnimation::progress()
{
    if (m_duration <= 0) {
        setRunning(false);
        return 0.0;
    }
    const qint64 begin = m_startTime + m_delay;
    const qint64 now = currentTime();
    // A start time of -1 means never started; 0 cannot serve for that, as the clock's first
    // reading may be 0.
    if (m_startTime < 0 || now < begin)
        return 0.0;
    const qint64 elapsed = now - begin;
    // At exactly m_duration the quotient is already 1.0 but the flag stays set; a later call
    // clears it through the virtual setRunning(), so an override learns of the end.
    if (elapsed > m_duration) {
        setRunning(false);
        return 1.0;
    }
    return double(elapsed) / double(m_duration);
}

QObject *OrvaneAnimation::target() const
{
    return m_target;
}

bool OrvaneAnimation::isRunning() const
{
    return m_running;
}

int OrvaneAnimation::duration() const
{
    return m_duration;
}

void OrvaneAnimation::setDuration(int duration)
{
    m_duration = duration;
}

int OrvaneAnimation::delay() const
{
    return m_delay;
}

void OrvaneAnimation::setDelay(int delay)
{
    m_delay = delay;
}

void OrvaneAnimation::start()
{
    m_startTime = currentTime();
    setRunning(true);
}

qint64 OrvaneAnimation::currentTime()
{
    static QElapsedTimer clock;
    // The first caller starts the clock, so readings count from that call and mean nothing as wall
    // time.
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
