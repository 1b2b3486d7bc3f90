/*
 * Runs timed fades between component states. startTransition stores the old state in a
 * StyleTransition, hangs it on the component's paint info and resets the state index; the engine's
 * map owns the record, and the paint info just points to it. While the map holds records, one
 * shared timer calls tick, which asks the tree to update each component and drops finished fades.
 * transitionProgress turns a record's times into a value from 0 to 1.
 */
#include "styleanimationengine.h"

#include "stylecomponent.h"
#include "styleobjecttree.h"
#include "stylepaintinfo.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QTimerEvent>

namespace {

qint64 monotonicClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

dc::AnimationClockFunction g_clock = nullptr;

dc::StyleComponentPaintInfo *componentPaintInfo(dc::StyleObject *object)
{
    if (!object || object->type() != dc::Component)
        return nullptr;
    return static_cast<dc::StyleComponentPaintInfo *>(dc::ensurePaintInfo(object));
}

} // namespace

qint64 dc::animationClock()
{
    return g_clock ? g_clock() : monotonicClock();
}

// Null brings back the built-in clock. Start times come from whichever clock was set when the fade
// began, so a switch during a fade mixes two time scales.
void dc::setAnimationClock(AnimationClockFunction clock)
{
    g_clock = clock;
}

double dc::transitionProgress(const StyleTransition &transition)
{
    if (transition.duration <= 0 || transition.start < 0)
        return 0;
    // With start 1000, delay 50 and duration 200 the fade stands at 0 until 1050, at 0.5 at 1150
    // and at 1 from 1250 on.
    const qint64 begin = transition.start + transition.delay;
    const qint64 now = animationClock();
    if (now < begin)
        return 0;
    const qint64 elapsed = now - begin;
    if (elapsed > transition.duration)
        return 1.0;
    return double(elapsed) / transition.duration;
}

dc::StyleAnimationEngine::StyleAnimationEngine(StyleObjectTree *tree)
    : QObject(nullptr)
    , m_tree(tree)
{
}

dc::StyleAnimationEngine::~StyleAnimationEngine()
{
    m_timer.stop();
    // The tree destroys its objects, and their paint infos, before the
    // engine: the records of unfinished fades are freed without them.
    for (auto it = m_transitions.cbegin(); it != m_transitions.cend(); ++it)
        delete it.value();
    m_transitions.clear();
}

void dc::StyleAnimationEngine::release(StyleObject *object, StyleTransition *transition)
{
    if (StyleComponentPaintInfo *info = componentPaintInfo(object)) {
        // Cleared only if it still points to this record, so that a newer one stays attached.
        if (static_cast<StyleTransition *>(info->transition) == transition)
            info->transition = nullptr;
    }
    delete transition;
}

void dc::StyleAnimationEngine::startTransition(StyleObject *object)
{
    if (!isEnabled(object) || !object || object->type() != Component)
        return;
    // An earlier fade ends even if no new one can start. The loop below needs a known state on the
    // component and on each component above it; -1 means none, which is also what a start leaves
    // behind.
    stopTransition(object);

    for (StyleObject *o = object; o; o = o->parent()) {
        if (o->type() != Component)
            continue;
        StyleComponentPaintInfo *info = componentPaintInfo(o);
        if (!info || info->stateIndex == -1)
            return;
    }

    StyleComponentPaintInfo *info = componentPaintInfo(object);
    auto *transition = new StyleTransition;
    transition->fromState = info->stateIndex;
    info->transition = transition;
    info->stateIndex = -1;
    transition->start = animationClock();
    transition->running = true;
    m_transitions.insert(object, transition);

    if (!m_transitions.isEmpty() && !m_timer.isActive())
        m_timer.start(TickInterval, this);
}

void dc::StyleAnimationEngine::stopTransition(StyleObject *object)
{
    const auto it = m_transitions.find(object);
    if (it == m_transitions.end())
        return;
    StyleTransition *transition = it.value();
    // Out of the map first, so no lookup can find a deleted record.
    m_transitions.erase(it);
    release(object, transition);
}

// Only blocks new fades; running ones go on to their end.
void dc::StyleAnimationEngine::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool dc::StyleAnimationEngine::isEnabled(StyleObject *object) const
{
    Q_UNUSED(object);
    return m_enabled;
}

void dc::StyleAnimationEngine::tick()
{
    const qint64 now = animationClock();
    // requestUpdate may paint or switch states, which starts and stops
    // transitions: walk a copy of the keys and look each one up again.
    const QList<StyleObject *> objects = m_transitions.keys();
    for (StyleObject *object : objects) {
        StyleTransition *transition = m_transitions.value(object);
        if (!transition)
            continue;
        const qint64 end = transition->start + transition->delay;
        bool running = !(now >= end && now - end > transition->duration);
        // The update is asked for even when the time is up, so the end state is repainted as well.
        // A refusal by the tree ends the fade early.
        if (!m_tree || !m_tree->requestUpdate(object))
            running = false;
        // The repaint may have replaced or ended this record.
        if (m_transitions.value(object) != transition)
            continue;
        transition->running = running;
        if (!running)
            stopTransition(object);
    }
    if (m_transitions.isEmpty() && m_timer.isActive())
        m_timer.stop();
}

bool dc::StyleAnimationEngine::event(QEvent *event)
{
    if (event->type() == QEvent::Timer
        && static_cast<QTimerEvent *>(event)->timerId() == m_timer.timerId()) {
        event->accept();
        tick();
        return true;
    }
    return QObject::event(event);
}
