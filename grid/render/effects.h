#ifndef EFFECTS_H
#define EFFECTS_H

#include "orvanegrid_global.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QStyleOptionHeader>

#include <functional>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class Effects;
class GraphicControl;
class GraphicPrimitive;

// Base of the time-based effects of one primitive. Times are read from the
// engine's clock, a monotonic millisecond counter unless a test sets its own.
class ORVANE_GRID_EXPORT EffectAbstract
{
public:
    explicit EffectAbstract(GraphicPrimitive *primitive);
    virtual ~EffectAbstract();
    EffectAbstract(const EffectAbstract &) = delete;
    EffectAbstract &operator=(const EffectAbstract &) = delete;

    virtual void start(int duration);
    virtual void step() = 0;

    // 0 at the start, 1.0 once the duration is over (and running is cleared).
    double progress();

    Effects *owner() const { return m_owner; }
    GraphicPrimitive *primitive() const { return m_primitive; }
    int duration() const { return m_duration; }
    bool isRunning() const { return m_running; }

protected:
    qint64 now() const;

private:
    Effects *m_owner;
    GraphicPrimitive *m_primitive;
    int m_duration;
    bool m_running;
    qint64 m_start;
    bool m_started;
    friend class Effects;
};

// A fade of a primitive: repaints it on every tick and keeps an off-screen
// image of the primitive's size for its painting.
class ORVANE_GRID_EXPORT SmoothEffect : public EffectAbstract
{
public:
    explicit SmoothEffect(GraphicPrimitive *primitive);
    ~SmoothEffect() override;

    void start(int duration) override;
    void step() override;

    QSize size() const { return m_size; }
    void setSize(int width, int height) { m_size = QSize(width, height); }
    QImage &image();
    void drawFadingImage(QPainter *painter);

private:
    QSize m_size;
    QImage m_image;
};

// A one-shot countdown that calls the primitive's timeoutEvent().
class ORVANE_GRID_EXPORT TimeoutEffect : public EffectAbstract
{
public:
    explicit TimeoutEffect(GraphicPrimitive *primitive);
    ~TimeoutEffect() override;
    void step() override;
};

// Painting cache kept by a table cell.
class ORVANE_GRID_EXPORT EffectSettings
{
public:
    EffectSettings() = default;
    virtual ~EffectSettings();
    QStyleOptionHeader option;
    QImage image;
};

// The animation engine of one control: one 15 ms timer for every effect, at
// most one smooth and one timeout effect per primitive.
class ORVANE_GRID_EXPORT Effects : public QObject
{
public:
    using Clock = std::function<qint64()>;
    static constexpr int TickInterval = 15;

    explicit Effects(GraphicControl *control);
    ~Effects() override;

    SmoothEffect *smoothEffect(GraphicPrimitive *primitive) const;
    // Takes ownership of effect.
    void addSmoothEffect(SmoothEffect *effect);
    void removeSmoothEffect(EffectAbstract *effect);
    void startTimeout(GraphicPrimitive *primitive, int msec);
    TimeoutEffect *timeoutEffect(GraphicPrimitive *primitive) const;
    void removeEffects(GraphicPrimitive *primitive);

    // One tick of the engine; the timer calls it every 15 ms.
    void tick();
    bool isTimerActive() const { return m_timer.isActive(); }
    const QRegion &dirtyRegion() const { return m_dirtyRegion; }
    void addDirtyRect(const QRect &rect) { m_dirtyRegion += rect; }
    GraphicControl *control() const { return m_control; }

    // Milliseconds of the engine's clock. An empty clock restores the
    // monotonic one; tests set their own to step time without sleeping.
    qint64 now() const;
    void setClock(const Clock &clock);
    static qint64 monotonicNow();

    bool event(QEvent *e) override;

private:
    Q_DISABLE_COPY(Effects)
    void stopTimerIfIdle();
    void ensureTimer();

    GraphicControl *m_control;
    QHash<GraphicPrimitive *, SmoothEffect *> m_smoothEffects;
    QHash<GraphicPrimitive *, TimeoutEffect *> m_timeoutEffects;
    QBasicTimer m_timer;
    QRegion m_dirtyRegion;
    Clock m_clock;
};

#endif // EFFECTS_H
