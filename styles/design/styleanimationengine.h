#ifndef DC_STYLEANIMATIONENGINE_H
#define DC_STYLEANIMATIONENGINE_H

#include "styleinterfaces.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>

namespace dc {

class StyleObjectTree;

// One cross-fade of a component from the state painted before the switch to
// its new active state. Times are milliseconds of the animation clock, which
// is monotonic, so a fade that spans midnight or a change of the wall clock
// still runs its course.
struct ORVANE_STYLE_EXPORT StyleTransition
{
    qint64 start = -1;   // -1 until started
    bool running = false;
    int duration = 250;
    int delay = 0;
    int fromState = -1;
};

// Milliseconds of the animation clock: a monotonic clock unless a test has
// put its own in place.
ORVANE_STYLE_EXPORT qint64 animationClock();
// Replaces the animation clock; null restores the monotonic one.
using AnimationClockFunction = qint64 (*)();
ORVANE_STYLE_EXPORT void setAnimationClock(AnimationClockFunction clock);

// The fade progress, 0 before the delay has passed, 1 once the duration has.
ORVANE_STYLE_EXPORT double transitionProgress(const StyleTransition &transition);

// Runs the state transitions of one tree, ticking every 45 ms while any exist
// and asking the tree to repaint each animated component.
class ORVANE_STYLE_EXPORT StyleAnimationEngine : public QObject, public IStyleAnimationEngine
{
public:
    static constexpr int TickInterval = 45;

    explicit StyleAnimationEngine(StyleObjectTree *tree);
    // Frees the records of transitions still running and detaches them from
    // their components' paint infos.
    ~StyleAnimationEngine() override;

    void startTransition(StyleObject *object) override;
    void stopTransition(StyleObject *object) override;
    void setEnabled(bool enabled) override;
    bool isEnabled(StyleObject *object) const override;

    int transitionCount() const { return int(m_transitions.size()); }
    bool isTicking() const { return m_timer.isActive(); }
    // One tick, as the timer runs it.
    void tick();

protected:
    bool event(QEvent *event) override;

private:
    void release(StyleObject *object, StyleTransition *transition);

    StyleObjectTree *m_tree;
    QHash<StyleObject *, StyleTransition *> m_transitions;
    QBasicTimer m_timer;
    bool m_enabled = true;

    Q_DISABLE_COPY_MOVE(StyleAnimationEngine)
};

} // namespace dc

#endif // DC_STYLEANIMATIONENGINE_H
