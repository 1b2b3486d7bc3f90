// State-transition animation of styled elements, and the shared timer of
// every running style animation.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"
#include "orvaneanimation.h"
#include "orvanetransition.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QImage>

namespace {

constexpr int animationInterval = 45; // ms; about 22 frames a second

const char *const propNoAnimation = "_q_no_animation";
const char *const propNoTransition = "_orv_no_transition";
const char *const propStyleState = "_q_stylestate";
const char *const propStyleRect = "_q_stylerect";

// Whether the option's kind is drawn with transitions.
bool optionAnimates(const QStyleOption *option)
{
    if (option->version < 1)
        return false;
    switch (option->type) {
    case QStyleOption::SO_ToolButton:
    case QStyleOption::SO_Button:
    case QStyleOption::SO_GroupBox:
    case QStyleOption::SO_Header:
    case QStyleOption::SO_Frame:
        return true;
    case QStyleOption::SO_Tab:
        return option->version >= 201;
    case 0xF02: // the ribbon group's option
        return true;
    default:
        return option->type >= QStyleOption::SO_Complex;
    }
}

// Sets the option's state for the lifetime of the guard. The option belongs
// to the caller, who handed it in as const; it gets its own state back
// before the draw call returns.
class StateGuard
{
public:
    StateGuard(const QStyleOption *option, QStyle::State state)
        : m_option(const_cast<QStyleOption *>(option))
        , m_saved(option->state)
    {
        m_option->state = state;
    }
    ~StateGuard() { m_option->state = m_saved; }

private:
    Q_DISABLE_COPY(StateGuard)
    QStyleOption *m_option;
    QStyle::State m_saved;
};

} // namespace

void CommonStylePrivate::startAnimation(OrvaneAnimation *animation) const
{
    if (animation == nullptr)
        return;
    auto *self = const_cast<CommonStylePrivate *>(this);
    stopAnimation(animation->target());
    self->animations.append(animation);
    if (!self->animationTimer.isActive() && q != nullptr)
        self->animationTimer.start(animationInterval, q);
    animation->start();
}

void CommonStylePrivate::stopAnimation(const QObject *target) const
{
    auto *self = const_cast<CommonStylePrivate *>(this);
    for (int i = self->animations.size() - 1; i >= 0; --i) {
        OrvaneAnimation *animation = self->animations.at(i);
        if (animation->target() == target) {
            self->animations.removeAt(i);
            delete animation;
            return;
        }
    }
}

OrvaneAnimation *CommonStylePrivate::findAnimation(const QObject *target) const
{
    if (target == nullptr)
        return nullptr;
    for (OrvaneAnimation *animation : animations) {
        if (animation->target() == target)
            return animation;
    }
    return nullptr;
}

void CommonStylePrivate::doTimer()
{
    for (int i = animations.size() - 1; i >= 0; --i) {
        // A receiver of the update may have stopped animations meanwhile.
        if (i >= animations.size())
            continue;
        OrvaneAnimation *animation = animations.at(i);
        if (QObject *target = animation->target()) {
            // A receiver that repaints at once may stop or replace this very
            // animation, which deletes it.
            const QPointer<OrvaneAnimation> alive(animation);
            QEvent update(QEvent::StyleAnimationUpdate);
            update.setAccepted(false);
            QCoreApplication::sendEvent(target, &update);
            if (alive.isNull())
                continue;
            if (!update.isAccepted())
                animation->setRunning(false);
        } else {
            // Its target was deleted: nothing is left to draw it on.
            animation->setRunning(false);
        }
        const int index = animations.indexOf(animation);
        if (index < 0)
            continue;
        if (!animation->isRunning()) {
            animations.removeAt(index);
            delete animation;
        } else {
            animation->progress();
        }
    }
    if (animations.isEmpty() && animationTimer.isActive())
        animationTimer.stop();
}

bool CommonStylePrivate::paintAnimation(CommonStylePrivate::TypePaint type, int element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (!animationEnabled || option == nullptr || painter == nullptr || q == nullptr)
        return false;
    QObject *object = option->styleObject;
    if (object == nullptr)
        return false;

    const bool animates = optionAnimates(option);
    const bool noAnimation = object->property(propNoAnimation).toBool();
    if (object->property(propNoTransition).toBool()) {
        object->setProperty(propNoTransition, QVariant());
        object->setProperty(propStyleState, QVariant());
        stopAnimation(object);
        return false;
    }
    if (noAnimation || !animates)
        return false;

    const QRect rect = option->rect;
    const QStyle::State state = option->state;
    object->setProperty(propNoAnimation, true);

    const QVariant storedState = object->property(propStyleState);
    const bool hadState = storedState.isValid();
    const QStyle::State oldState = QStyle::State(storedState.toInt());
    const QRect oldRect = object->property(propStyleRect).toRect();
    object->setProperty(propStyleState, int(state));
    object->setProperty(propStyleRect, rect);

    const QStyle::State changed = oldState ^ state;
    const bool transition = hadState
        && (changed & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver))
        && (!(changed & QStyle::State_On) || (state & QStyle::State_MouseOver));
    if (rect != oldRect || (changed & (QStyle::State_Enabled | QStyle::State_Active)))
        stopAnimation(object);

    // Draws the element into an image of the element's size; the painter is
    // moved so that the element's rectangle lands on the image.
    const auto drawElement = [&](QImage &image) {
        QPainter imagePainter(&image);
        imagePainter.translate(-rect.topLeft());
        switch (type) {
        case TypePrimitive:
            q->drawPrimitive(QStyle::PrimitiveElement(element), option, &imagePainter, widget);
            break;
        case TypeControl:
            q->drawControl(QStyle::ControlElement(element), option, &imagePainter, widget);
            break;
        case TypeComplex:
            if (option->version >= 1 && option->type >= QStyleOption::SO_Complex)
                q->drawComplexControl(QStyle::ComplexControl(element),
                                      static_cast<const QStyleOptionComplex *>(option), &imagePainter, widget);
            break;
        }
    };

    if (transition && !rect.isEmpty()) {
        OrvaneAnimation *current = findAnimation(object);
        QImage startImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        startImage.fill(0);
        QImage endImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        endImage.fill(0);

        if (current != nullptr) {
            // An interrupted fade continues from the frame on screen.
            QPainter startPainter(&startImage);
            startPainter.translate(-rect.topLeft());
            current->paint(&startPainter, option);
            startPainter.end();
            stopAnimation(object);
        } else {
            const StateGuard guard(option, oldState);
            drawElement(startImage);
        }
        auto *animation = new OrvaneTransition(object);
        animation->setStartImage(startImage);
        drawElement(endImage);
        animation->setEndImage(endImage);
        animation->setDuration((state & (QStyle::State_MouseOver | QStyle::State_Sunken)) ? 400 : 300);
        startAnimation(animation);
    }
    object->setProperty(propNoAnimation, false);

    if (OrvaneAnimation *animation = findAnimation(object)) {
        animation->paint(painter, option);
        return true;
    }
    return false;
}
