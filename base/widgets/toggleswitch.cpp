/*
 * Implements an on/off button that leaves its drawing, sizing and hit area to the style, and an
 * action that puts such buttons into menus. The checked state of QAbstractButton is the switch's
 * state; setOn() changes it, starts the slide and passes the state on to the default action.
 * Changes of that action come back through actionEvent(), and the loop ends because setOn()
 * returns when the state already matches. Receivers of these signals may delete the switch, so
 * code that goes on afterwards checks a guard first.
 */
#include "toggleswitch.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "toggleswitchstyleoption.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QActionEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

class SwitchAnimation;

// State behind a ToggleSwitch. Whatever changes a value the size is measured from also has to
// reset sizeHint.
class ToggleSwitchPrivate
{
public:
    explicit ToggleSwitchPrivate(ToggleSwitch *owner) : q(owner) {}

    void initStyleOption(ToggleSwitchStyleOption *option) const;
    void updateFromAction();

    ToggleSwitch *q;
    bool animated = true;
    // True while the mouse was last seen over the style's hit area, which may be smaller than the
    // widget.
    bool hovered = false;
    bool visibleLabels = true;
    int animationDuration = 200;
    double animationValue = 0.0;
    int orientation = Qt::Horizontal;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString labelOff = QObject::tr("Off");
    QString labelOn = QObject::tr("On");
    // Cached result of sizeHint(); an invalid size means it has to be measured again.
    mutable QSize sizeHint;
    // What the cached hint was measured with: the text and the style may
    // change without an event to the switch (a default action's text set
    // after the switch was laid out, a style installed later).
    mutable QString sizeHintText;
    mutable const QStyle *sizeHintStyle = nullptr;
    ToggleSwitch::Shape shape = ToggleSwitch::CircleShape;
    // Created by the first animated change, then reused; the switch's destructor deletes it.
    SwitchAnimation *animation = nullptr;
    // Not owned; it reads as null once the action has been deleted.
    QPointer<QAction> defaultAction;
};

// Drives the slide: it writes each step into the switch's private data and asks for a repaint. It
// holds a bare pointer to that data and so must not outlive it.
class SwitchAnimation : public QVariantAnimation
{
public:
    explicit SwitchAnimation(ToggleSwitchPrivate *d) : m_d(d) {}

protected:
    void updateCurrentValue(const QVariant &value) override
    {
        // Setting the start and end values can also report a value while nothing runs; taking it
        // would move a resting thumb.
        if (state() != Running)
            return;
        m_d->animationValue = value.toReal();
        m_d->q->update();
    }
    void updateState(State newState, State oldState) override
    {
        QVariantAnimation::updateState(newState, oldState);
        // Reached both at the natural end and through stop(), so the thumb is at its resting place
        // whichever way a slide ends.
        if (newState == Stopped) {
            m_d->animationValue = 0.0;
            m_d->q->update();
        }
    }

private:
    ToggleSwitchPrivate *m_d;
};

namespace {

// The suite's own style elements, cast to the Qt types so that they can go through the ordinary
// QStyle calls.
const QStyle::ControlElement ToggleSwitchControl = QStyle::ControlElement(CommonStyle::CE_ToggleSwitch);
const QStyle::ContentsType ToggleSwitchContents = QStyle::ContentsType(CommonStyle::CT_ToggleSwitch);
const QStyle::SubElement ToggleSwitchHitArea = QStyle::SubElement(CommonStyle::SE_OptionRect);

} // namespace

// Describes the switch to the style. Painting, measuring and hit testing all start from this one
// description, so they agree on the track's size.
void ToggleSwitchPrivate::initStyleOption(ToggleSwitchStyleOption *option) const
{
    option->initFrom(q);
    if (q->isDown())
        option->state |= QStyle::State_Sunken;
    // initFrom() reports the mouse as over the switch anywhere in the widget; this narrows it to
    // the hit area. The flag is consulted only while the mouse is over the widget, because leaving
    // sends no move event that would reset it.
    if (q->underMouse()) {
        if (hovered)
            option->state |= QStyle::State_MouseOver;
        else
            option->state &= ~QStyle::State_MouseOver;
    }
    if (q->isChecked()) {
        option->state |= QStyle::State_On;
        option->label = labelOn;
    } else {
        option->state |= QStyle::State_Off;
        option->label = labelOff;
    }
    // Hiding the labels clears the bit 4 and leaves the other two set. The track is still measured
    // with both labels, so it does not shrink.
    option->drawingFlags = visibleLabels ? 7 : 3;

    const QFontMetrics &metrics = option->fontMetrics;
    const QStyle *style = q->style();
    // The width of an X is added to each label as space around it.
    const int x = orv_horizontalAdvanceFont(metrics, QChar(u'X'));
    QSize on = style->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, labelOn).size();
    QSize off = style->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, labelOff).size();
    on.rwidth() += x;
    off.rwidth() += x;
    // The track is as high as the tallest of the indicator and the two labels, and as wide as the
    // wider label plus 2 and the room f. With labels 28 and 32 wide after the padding and a height
    // of 16, a round shape has f = 15 and a track of 49 by 16. Another shape has f = 10.67, and
    // its width of 44.67 is cut to 44.
    const double e = qMax(style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, q), qMax(on.height(), off.height()));
    const bool round = shape == ToggleSwitch::CircleShape || shape == ToggleSwitch::ThinCircleShape;
    const double f = round ? e - 1 : e * 2 / 3;
    option->trackSize = QSize(int(qMax(on.width(), off.width()) + 2 + f), int(e));

    option->shape = shape;
    option->animating = animated;
    option->animationValue = animationValue;
    option->orientation = orientation;
    option->textAlignment = int(textAlignment);
    option->text = q->text();
}

// Copies the action's properties to the switch. It runs when the action is set and again on each
// change the action reports.
void ToggleSwitchPrivate::updateFromAction()
{
    QAction *action = defaultAction;
    if (action == nullptr)
        return;
    q->setText(action->iconText());
    q->setToolTip(action->toolTip());
    q->setStatusTip(action->statusTip());
    // setOn() emits toggled(), whose receivers may delete the switch; neither q nor this object
    // may be touched after that.
    const QPointer<ToggleSwitch> guard(q);
    q->setOn(action->isChecked());
    if (guard.isNull())
        return;
    q->setEnabled(action->isEnabled());
    q->setFont(action->font());
    // A switch that is a window of its own keeps its visibility, as it would otherwise pop up on
    // the desktop with the action.
    if (!q->isWindow())
        q->setVisible(action->isVisible());
}

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , orv_d_ptr(new ToggleSwitchPrivate(this))
{
    // The switch is drawn by the suite's style only: under any other the
    // application style is wrapped in one.
    CommonStyle::ensureStyle();
    // Without tracking, moves arrive only while a button is held, and the hover state could not
    // follow the mouse.
    setAttribute(Qt::WA_MouseTracking);
    setCheckable(true);
    setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy, nullptr, this)));
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    // setSizePolicy() marks the policy as explicitly chosen; clearing the mark leaves it counted
    // as a default.
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    setForegroundRole(QPalette::ButtonText);
    setBackgroundRole(QPalette::Button);
}

ToggleSwitch::ToggleSwitch(QAction *action, QWidget *parent)
    : ToggleSwitch(parent)
{
    setDefaultAction(action);
}

ToggleSwitch::~ToggleSwitch()
{
    // The animation goes first because it points into the private data.
    delete orv_d().animation;
    delete orv_d_ptr;
}

bool ToggleSwitch::isOn() const
{
    return isChecked();
}

// Changes the state from code, from a click or from the default action. The new state is in force
// before the slide starts; the animation only delays how it looks.
void ToggleSwitch::setOn(bool on)
{
    ToggleSwitchPrivate &d = orv_d();
    if (on == isChecked())
        return;
    // Receivers of toggled() here and of the default action's may delete
    // the switch (a menu holding a switch action, say).
    const QPointer<ToggleSwitch> guard(this);
    setChecked(on);
    if (guard.isNull())
        return;
    if (d.animated) {
        // A change during a slide drops the rest of it and starts a full new one.
        if (d.animation != nullptr && d.animation->state() == QAbstractAnimation::Running) {
            d.animation->stop();
            d.animationValue = 0.0;
        }
        if (d.animationDuration != 0) {
            if (d.animation == nullptr) {
                d.animation = new SwitchAnimation(&d);
                d.animation->setEasingCurve(QEasingCurve::Linear);
            }
            // The value counts down the way still to go: with the linear curve and 200 ms it is
            // 0.75 after 50 ms.
            d.animation->setStartValue(1.0);
            d.animation->setEndValue(0.0);
            d.animation->setDuration(d.animationDuration);
            d.animation->start();
        }
    }
    // The option given to the style carries the label of the current state, so a hint measured in
    // the other state is dropped.
    d.sizeHint = QSize();
    update();
    // The action comes last. Its change event leads back to setOn(), which finds the state already
    // set and returns.
    if (d.defaultAction != nullptr)
        d.defaultAction->setChecked(on);
}

bool ToggleSwitch::isAnimated() const { return orv_d().animated; }
void ToggleSwitch::setAnimated(bool animated) { orv_d().animated = animated; }
bool ToggleSwitch::isVisibleLabels() const { return orv_d().visibleLabels; }
const QString &ToggleSwitch::labelOn() const { return orv_d().labelOn; }
const QString &ToggleSwitch::labelOff() const { return orv_d().labelOff; }
ToggleSwitch::Shape ToggleSwitch::shape() const { return orv_d().shape; }
Qt::Alignment ToggleSwitch::textAlignment() const { return orv_d().textAlignment; }
QAction *ToggleSwitch::defaultAction() const { return orv_d().defaultAction; }
double ToggleSwitch::animationValue() const { return orv_d().animationValue; }

void ToggleSwitch::setVisibleLabels(bool visible)
{
    ToggleSwitchPrivate &d = orv_d();
    if (d.visibleLabels == visible)
        return;
    d.visibleLabels = visible;
    d.sizeHint = QSize();
    updateGeometry();
    update();
}

void ToggleSwitch::setLabelOn(const QString &label)
{
    ToggleSwitchPrivate &d = orv_d();
    if (d.labelOn == label)
        return;
    d.labelOn = label;
    // The track holds the longer label.
    d.sizeHint = QSize();
    updateGeometry();
    update();
}

void ToggleSwitch::setLabelOff(const QString &label)
{
    ToggleSwitchPrivate &d = orv_d();
    if (d.labelOff == label)
        return;
    d.labelOff = label;
    d.sizeHint = QSize();
    updateGeometry();
    update();
}

void ToggleSwitch::setShape(Shape shape)
{
    ToggleSwitchPrivate &d = orv_d();
    if (d.shape == shape)
        return;
    d.shape = shape;
    // The track's size depends on the shape.
    d.sizeHint = QSize();
    updateGeometry();
    update();
}

void ToggleSwitch::setTextAlignment(Qt::Alignment alignment)
{
    ToggleSwitchPrivate &d = orv_d();
    if (d.textAlignment == alignment)
        return;
    d.textAlignment = alignment;
    // A style may lay the text out otherwise on the other side.
    d.sizeHint = QSize();
    updateGeometry();
    update();
}

// Null only ends the link: the switch keeps its present text and state. A former action stays in
// actions(), but its changes are ignored since it is no longer the default.
void ToggleSwitch::setDefaultAction(QAction *action)
{
    ToggleSwitchPrivate &d = orv_d();
    d.defaultAction = action;
    if (action == nullptr)
        return;
    // Only widgets an action has been added to receive its change events, and actionEvent()
    // depends on them.
    if (!actions().contains(action))
        addAction(action);
    d.updateFromAction();
}

QSize ToggleSwitch::sizeHint() const
{
    const ToggleSwitchPrivate &d = orv_d();
    // Polishing may still change the font, so it has to come before the measuring.
    ensurePolished();
    if (d.sizeHint.isValid() && d.sizeHintText == text() && d.sizeHintStyle == style())
        return d.sizeHint;
    ToggleSwitchStyleOption option;
    d.initStyleOption(&option);
    // The button's text is measured here and the track in initStyleOption(); the style combines
    // the two.
    const QSize textSize =
        style()->itemTextRect(QFontMetrics(font()), QRect(), Qt::TextShowMnemonic, false, text()).size();
    d.sizeHint = style()->sizeFromContents(ToggleSwitchContents, &option, textSize, this);
    d.sizeHintText = text();
    d.sizeHintStyle = style();
    return d.sizeHint;
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

bool ToggleSwitch::event(QEvent *event)
{
    // Reporting these as handled keeps clicks and moves on a disabled switch from going on to its
    // parent.
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletMove:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// Decides which part of the widget takes a click; mouseMoveEvent() uses the same area for the
// hover state.
bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    ToggleSwitchStyleOption option;
    orv_d().initStyleOption(&option);
    QRect area = style()->subElementRect(ToggleSwitchHitArea, &option, this);
    // A style that does not know the switch still lets it be clicked.
    if (area.isEmpty())
        area = rect();
    return area.contains(pos);
}

void ToggleSwitch::nextCheckState()
{
    if (!isCheckable())
        return;
    // A user's click or key works the default action as a menu entry does:
    // trigger() toggles it and tells triggered() receivers, and it keeps the
    // checked action of an exclusive group checked. The switch follows the
    // action's change.
    QAction *action = orv_d().defaultAction;
    if (action != nullptr && action->isCheckable() && action->isEnabled()) {
        // Receivers of triggered() may delete the switch or give it another action; in both cases
        // this click is done.
        const QPointer<ToggleSwitch> guard(this);
        action->trigger();
        if (guard.isNull() || orv_d().defaultAction != action)
            return;
        // The state is read back, not inverted: triggering the checked action of an exclusive
        // group leaves it checked, and the switch stays on.
        setOn(action->isChecked());
        return;
    }
    // Reached without a default action, or when it is disabled or not checkable: the switch flips
    // itself.
    setOn(!isChecked());
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ToggleSwitchStyleOption option;
    orv_d().initStyleOption(&option);
    style()->drawControl(ToggleSwitchControl, &option, &painter, this);
}

void ToggleSwitch::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // buttons() holds what is still down after the release. With the left button among them
    // another one was let go, and the press on the switch goes on.
    if (event->buttons() & Qt::LeftButton)
        return;
    QAbstractButton::mouseReleaseEvent(event);
}

void ToggleSwitch::mouseMoveEvent(QMouseEvent *event)
{
    ToggleSwitchPrivate &d = orv_d();
    const bool hovered = underMouse() && hitButton(event->position().toPoint());
    // Repaints only when the mouse crosses the edge of the hit area, not on each move.
    if (hovered != d.hovered) {
        update();
        d.hovered = hovered;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ToggleSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void ToggleSwitch::actionEvent(QActionEvent *event)
{
    ToggleSwitchPrivate &d = orv_d();
    QAction *action = event->action();
    if (event->type() == QEvent::ActionChanged && action == d.defaultAction) {
        d.updateFromAction();
    } else if (event->type() == QEvent::ActionRemoved) {
        // Once taken off the widget the action sends it no more changes, so it cannot stay the
        // default.
        if (action == d.defaultAction)
            d.defaultAction = nullptr;
        disconnect(action, nullptr, this, nullptr);
    }
    QWidget::actionEvent(event);
}

namespace {

// An application that picks a plain Qt style while switches exist would leave
// them undrawn, yet clickable: its style is wrapped again as at construction,
// once the change is over (not from inside it), and once for all switches.
void keepSuiteStyle()
{
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr)
        return;
    pending = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Cleared before the call, so that a style change reported while ensureStyle() runs
            // can queue another check.
            pending = false;
            CommonStyle::ensureStyle();
        },
        Qt::QueuedConnection);
}

} // namespace

void ToggleSwitch::changeEvent(QEvent *event)
{
    // Font and style changes both arrive here, and both alter the measured size.
    orv_d().sizeHint = QSize();
    if (event->type() == QEvent::StyleChange)
        keepSuiteStyle();
    QWidget::changeEvent(event);
}

// --- ToggleSwitchAction ---

ToggleSwitchAction::ToggleSwitchAction(const QString &text, QObject *parent)
    : QWidgetAction(parent)
{
    setText(text);
    // The action holds the switch's state: checked while it is on.
    setCheckable(true);
}

ToggleSwitchAction::~ToggleSwitchAction() = default;

// Runs for each menu or tool bar that asks for a widget. Each gets a switch of its own, and all
// stay in step because they share this action as their default.
QWidget *ToggleSwitchAction::createWidget(QWidget *parent)
{
    auto *toggle = new ToggleSwitch(parent);
    toggle->setText(text());
    toggle->setDefaultAction(this);
    return toggle;
}

void ToggleSwitchAction::deleteWidget(QWidget *widget)
{
    QWidgetAction::deleteWidget(widget);
}
