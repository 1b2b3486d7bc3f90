#ifndef PROGRESSBARANIMATION_H
#define PROGRESSBARANIMATION_H

#include "orvaneanimation.h"

// The slide of a progress bar's value, and its fade when complete; the
// values are fractions of the bar's range.
class ORVANE_BASE_EXPORT ProgressBarAnimation : public OrvaneAnimation
{
public:
    explicit ProgressBarAnimation(QObject *target);
    ~ProgressBarAnimation() override;

    double from() const;
    void setFrom(double from);
    double to() const;
    void setTo(double to);
    double current() const;
    void setCurrent(double current);

private:
    Q_DISABLE_COPY(ProgressBarAnimation)
    double m_from;
    double m_to;
    double m_current;
};

#endif // PROGRESSBARANIMATION_H
