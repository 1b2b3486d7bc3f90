#ifndef ABSTRACTSCROLLAREA_P_H
#define ABSTRACTSCROLLAREA_P_H

//
// Not part of the public API; may change from one version to the next.
//

#include "abstractscrollarea.h"

#include <QtCore/QLineF>
#include <QtCore/QVariantAnimation>

class KineticSupport;

class ORVANE_BASE_EXPORT AbstractScrollAreaPrivate
{
public:
    AbstractScrollAreaPrivate();
    virtual ~AbstractScrollAreaPrivate();

    void setPublic(AbstractScrollArea *area) { orv_q_ptr = area; }

    AbstractScrollArea *orv_q_ptr = nullptr;
    KineticSupport *kinetic = nullptr;
    QLineF pinchStartLine;
    QPointF lastFirstPoint;
    QPointF lastSecondPoint;
    double pinchStartScale = 1.0;
    double touchBeginScale = 1.0;
    double touchBeginHorizontalOffset = 0.0;
    double touchBeginVerticalOffset = 0.0;
    // -1 stands until the first read takes the scroll bars' values.
    double horizontalOffset = -1.0;
    double verticalOffset = -1.0;

    bool handleTouch(QEvent *event);

    ORV_DECLARE_PUBLIC(AbstractScrollArea)
};

// Animates wheel scrolling and zooming with an exponential ease-out.
class KineticSupport
{
public:
    class ScrollAnimation : public QVariantAnimation
    {
    public:
        explicit ScrollAnimation(KineticSupport *support) : kinetic(support) {}

    protected:
        void updateState(State newState, State oldState) override;
        void updateCurrentValue(const QVariant &value) override;

    private:
        KineticSupport *kinetic;
    };

    class ScaleAnimation : public QVariantAnimation
    {
    public:
        explicit ScaleAnimation(KineticSupport *support) : kinetic(support) {}

    protected:
        void updateState(State newState, State oldState) override;
        void updateCurrentValue(const QVariant &value) override;

    private:
        KineticSupport *kinetic;
    };

    explicit KineticSupport(AbstractScrollArea *area);
    ~KineticSupport();

    void animateScale(double scale, const QPointF &anchorPoint);
    void animateScroll(const QPointF &targetPoint, const QPointF &anchorPoint);
    void scrollStep(double t);
    void animationStopped();
    void overrideCursor();

    // Null once the area died during a step; the object is then deleted
    // after the step.
    AbstractScrollArea *area;
    // Set while an animation step moves the area: a receiver of the scroll
    // bars' signals may delete the area within it.
    bool stepping = false;
    QPointF anchor;
    QPointF scrollStart;
    QPointF target;
    // Only a cursor this object set is restored; an application's own
    // override cursor is left alone.
    bool cursorOverridden = false;
    // Declared after the points: destroyed first (scroll, then scale).
    ScaleAnimation scaleAnimation;
    ScrollAnimation scrollAnimation;

    static constexpr int Duration = 700;
};

#endif // ABSTRACTSCROLLAREA_P_H
