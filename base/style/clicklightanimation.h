#ifndef CLICKLIGHTANIMATION_H
#define CLICKLIGHTANIMATION_H

#include "orvanebase_global.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Progress of the click ring of the light effect: a child of the clicked
// widget that repaints it while running and deletes itself when finished.
class ORVANE_BASE_EXPORT ClickLightAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    // The widget is both parent and target.
    explicit ClickLightAnimation(QWidget *target);
    ~ClickLightAnimation() override;

    QWidget *target() const;

protected Q_SLOTS:
    void animationChanged(const QVariant &value);
    void animationFinished();

private:
    QPointer<QWidget> m_target;
};

#endif // CLICKLIGHTANIMATION_H
