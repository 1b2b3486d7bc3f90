#ifndef ORVANEANIMATION_H
#define ORVANEANIMATION_H

#include "orvanebase_global.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOption;
QT_END_NAMESPACE

// Base of the style's running animations. The style's private part owns them
// and ticks them on one shared timer; each belongs to one target object
// (normally the widget being painted), which it does not own. The target is
// watched: once it is deleted, target() is null and the animation ends.
class ORVANE_BASE_EXPORT OrvaneAnimation : public QObject
{
public:
    OrvaneAnimation(QObject *target, int duration, int delay);
    ~OrvaneAnimation() override;

    // Draws the current frame; nothing in the base class.
    virtual void paint(QPainter *painter, const QStyleOption *option);
    virtual void setRunning(bool running);

    // Linear progress in [0, 1]; past the duration it clears the running flag.
    double progress();

    QObject *target() const;
    bool isRunning() const;
    int duration() const;
    void setDuration(int duration);
    int delay() const;
    void setDelay(int delay);
    // Stamps the start with the current time.
    void start();

    // Milliseconds on a clock that does not wrap.
    static qint64 currentTime();

private:
    Q_DISABLE_COPY(OrvaneAnimation)
    qint64 m_startTime;
    QPointer<QObject> m_target;
    bool m_running;
    int m_duration;
    int m_delay;
};

#endif // ORVANEANIMATION_H
