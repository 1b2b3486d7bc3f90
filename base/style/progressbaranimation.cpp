/*
 * Stores the start, end and current value of a progress bar's animation, all 0.0 at first; nothing
 * here checks their range or moves current along, so the caller does both.
 */
#include "progressbaranimation.h"

ProgressBarAnimation::ProgressBarAnimation(QObject *target)
    : OrvaneAnimation(target, 450, 0)
    , m_from(0.0)
    , m_to(0.0)
    , m_current(0.0)
{
}

ProgressBarAnimation::~ProgressBarAnimation() = default;

double ProgressBarAnimation::from() const
{
    return m_from;
}

void ProgressBarAnimation::setFrom(double from)
{
    m_from = from;
}

double ProgressBarAnimation::to() const
{
    return m_to;
}

void ProgressBarAnimation::setTo(double to)
{
    m_to = to;
}

double ProgressBarAnimation::current() const
{
    return m_current;
}

void ProgressBarAnimation::setCurrent(double current)
{
    m_current = current;
}
