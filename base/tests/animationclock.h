// A test clock for Qt's animations: installed for the life of the object,
// it replaces the real animation timer, so a test moves every running
// animation forward by exact steps instead of waiting.
#ifndef ANIMATIONCLOCK_H
#define ANIMATIONCLOCK_H

#include <QtCore/QAbstractAnimation>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

class AnimationClock : public QAnimationDriver
{
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }

    qint64 elapsed() const override { return m_time; }

    // Animations started since the last step begin at the current time.
    void advance(int msecs)
    {
        // Starting an animation takes two queued steps of Qt's animation timer.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_time += msecs;
        QAnimationDriver::advance();
    }

    // Moves forward in steps until no animation runs or the limit is reached.
    void runFor(int msecs, int step = 16)
    {
        for (int t = 0; t < msecs; t += step)
            advance(step);
    }

private:
    qint64 m_time = 0;
};

#endif // ANIMATIONCLOCK_H
