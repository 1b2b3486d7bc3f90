/*
 * Turns the animation's progress into a fade value for one direction, fixed at construction. The
 * end of a fade-out takes effect in the destructor, so the bar stays unhidden until the object is
 * deleted.
 */
#include "scrollbaranimation.h"

#include <QtWidgets/QWidget>

ScrollbarAnimation::ScrollbarAnimation(bool fadeIn, QObject *target)
    : OrvaneAnimation(target, fadeIn ? 200 : 650, fadeIn ? 0 : 450)
    , m_fadeIn(fadeIn)
    , m_expanded(false)
{
}

ScrollbarAnimation::~ScrollbarAnimation()
{
    // Only a fade-out that finished hides anything; one stopped half way
    // leaves the bar as it is.
    if (isRunning() || m_fadeIn)
        return;
    auto *widget = qobject_cast<QWidget *>(target());
    if (widget == nullptr)
        return;
    // A scroll area holds its bar in a named container; hiding just the bar would leave that
    // container showing.
    QWidget *parent = widget->parentWidget();
    if (parent != nullptr
        && (parent->objectName() == u"qt_scrollarea_vcontainer" || parent->objectName() == u"qt_scrollarea_hcontainer"))
        parent->hide();
    else
        widget->hide();
}

bool ScrollbarAnimation::isFadeIn() const
{
    return m_fadeIn;
}

double ScrollbarAnimation::fadeValue()
{
    const double value = progress();
    // A fade-out a quarter of the way through gives 0.75.
    return m_fadeIn ? value : 1.0 - value;
}

bool ScrollbarAnimation::isExpanded() const
{
    return m_expanded;
}

void ScrollbarAnimation::setExpanded(bool expanded)
{
    m_expanded = expanded;
}
