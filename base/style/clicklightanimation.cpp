/*
 * Turns value changes into repaints of the target widget and ends in self-deletion.
 */
#include "clicklightanimation.h"

#include <QtWidgets/QWidget>

ClickLightAnimation::ClickLightAnimation(QWidget *target)
    : QVariantAnimation(target)
    , m_target(target)
{
}

ClickLightAnimation::~ClickLightAnimation() = default;

QWidget *ClickLightAnimation::target() const
{
    return m_target;
}

void ClickLightAnimation::animationChanged(const QVariant &value)
{
    Q_UNUSED(value);
    if (m_target != nullptr)
        m_target->update();
}

void ClickLightAnimation::animationFinished()
{
    // Deferred, so that a signal emission still running on this object can return first.
    deleteLater();
}
