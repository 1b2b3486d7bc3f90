#ifndef SCROLLBARANIMATION_H
#define SCROLLBARANIMATION_H

#include "orvaneanimation.h"

// The fade of a transient scroll bar: in over 200 ms, or out over 650 ms
// after a 450 ms wait. A fade-out that ran to its end hides the bar (or the
// scroll area's container holding it) when the animation is deleted.
class ORVANE_BASE_EXPORT ScrollbarAnimation : public OrvaneAnimation
{
public:
    ScrollbarAnimation(bool fadeIn, QObject *target);
    ~ScrollbarAnimation() override;

    bool isFadeIn() const;
    // progress() for a fade-in, 1 - progress() for a fade-out.
    double fadeValue();
    // Kept for the transient scroll bar drawing: the bar is shown wide.
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    Q_DISABLE_COPY(ScrollbarAnimation)
    bool m_fadeIn;
    bool m_expanded;
};

#endif // SCROLLBARANIMATION_H
