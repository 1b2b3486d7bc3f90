/*
 * Keeps a scroll area's offset as a fractional number on top of the integer scroll bars, and
 * drives it from touch, wheel and optional animations. Input arrives through viewportEvent,
 * wheelEvent or mouseMoveEvent and ends in scrollToViewport, which places a given content point
 * under a given viewport point. With kinetic support enabled, wheel steps become scale and scroll
 * animations that share one anchor and one target, so both can run together. Scroll bar signals
 * may delete the area in the middle of a step, so the code checks a guard or the area pointer
 * before going on.
 */
#include "abstractscrollarea_p.h"

#include <QtCore/QPointer>
#include <QtCore/QtMath>
#include <QtGui/QGuiApplication>
#include <QtGui/QTouchEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <limits>

namespace {

// Half away from zero, as the scroll bars count; values beyond the int range
// are clamped first so that the conversion stays defined.
int roundOffset(double value)
{
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    if (qIsNaN(value))
        return 0;
    // The conversion to int truncates, so half is added towards the sign first: 2.5 becomes 3.0
    // and gives 3, -2.5 becomes -3.0 and gives -3.
    value = value >= 0 ? value + 0.5 : value - 0.5;
    if (value <= lo)
        return std::numeric_limits<int>::min();
    if (value >= hi)
        return std::numeric_limits<int>::max();
    return int(value);
}

// qFuzzyCompare is relative to the smaller operand, so against zero it would accept nothing but an
// exact match. An absolute tolerance takes over there.
bool fuzzyEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return qAbs(a - b) <= 1e-12;
    return qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// A default QLineF has four zero coordinates, which handleTouch uses to mean that no pinch start
// has been recorded. The test is on coordinates, not on length.
bool isNullLine(const QLineF &line)
{
    return qFuzzyIsNull(line.x1()) && qFuzzyIsNull(line.y1()) && qFuzzyIsNull(line.x2()) && qFuzzyIsNull(line.y2());
}

} // namespace

// --- KineticSupport ---

KineticSupport::KineticSupport(AbstractScrollArea *owner)
    : area(owner)
    , scaleAnimation(this)
    , scrollAnimation(this)
{
}

// The override cursor belongs to the whole application and would outlive this object. When the
// area dies inside a step, animationStopped returns early, so the cursor is given back here.
KineticSupport::~KineticSupport()
{
    if (cursorOverridden)
        QGuiApplication::restoreOverrideCursor();
}

// Also retargets an animation that is already running: start() does nothing then, so rewinding the
// time and replacing the end values is what begins the new run.
static void restartAnimation(QVariantAnimation &animation, const QVariant &from, const QVariant &to)
{
    animation.setCurrentTime(0);
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.setEasingCurve(QEasingCurve::OutExpo);
    animation.setDuration(KineticSupport::Duration);
    animation.start(QAbstractAnimation::KeepWhenStopped);
}

void KineticSupport::animateScale(double scale, const QPointF &anchorPoint)
{
    anchor = anchorPoint;
    // Remembers the content point now under the anchor, so that each scale step can put it back
    // there. A running scroll has its own goal in target, which must not be overwritten.
    if (scrollAnimation.state() != QAbstractAnimation::Running)
        target = area->mapToViewport(anchor);
    restartAnimation(scaleAnimation, area->scaleFactor(), scale);
}

void KineticSupport::animateScroll(const QPointF &targetPoint, const QPointF &anchorPoint)
{
    anchor = anchorPoint;
    // Must be set before the restart: rewinding can deliver a step with t = 0, which then lands on
    // the present position instead of jumping to an old start.
    scrollStart = area->mapToViewport(anchor);
    target = targetPoint;
    restartAnimation(scrollAnimation, 0.0, 1.0);
}

void KineticSupport::scrollStep(double t)
{
    if (area == nullptr)
        return;
    // Linear between the two content points, as the easing is already in t: from y 100 to y 300, t
    // = 0.5 gives 200.
    const QPointF point = scrollStart + (target - scrollStart) * t;
    // A scale step calls this with stepping already set. Only the outermost call clears the flag,
    // since the private destructor reads it to decide whether this object may be deleted at once.
    const bool outer = !stepping;
    stepping = true;
    area->scrollToViewport(point, anchor);
    if (outer)
        stepping = false;
}

// Both animations report here. While the scale animation still runs, the cursor and the final
// repaint wait for its own stop.
void KineticSupport::animationStopped()
{
    if (area == nullptr || scaleAnimation.state() == QAbstractAnimation::Running)
        return;
    if (cursorOverridden) {
        cursorOverridden = false;
        QGuiApplication::restoreOverrideCursor();
    }
    area->invalidate(QRect());
}

// Pushes at most one cursor, and none over an override set elsewhere. cursorOverridden records
// that the one on the stack is ours to restore.
void KineticSupport::overrideCursor()
{
    if (QGuiApplication::overrideCursor() != nullptr)
        return;
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    cursorOverridden = true;
}

void KineticSupport::ScrollAnimation::updateState(State newState, State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == Stopped)
        kinetic->animationStopped();
}

void KineticSupport::ScrollAnimation::updateCurrentValue(const QVariant &value)
{
    kinetic->scrollStep(value.toDouble());
}

void KineticSupport::ScaleAnimation::updateState(State newState, State oldState)
{
    // The state already reads Stopped when this hook runs, so animationStopped does not mistake
    // the ending scale animation for a running one.
    QVariantAnimation::updateState(newState, oldState);
    if (newState == Stopped)
        kinetic->animationStopped();
}

void KineticSupport::ScaleAnimation::updateCurrentValue(const QVariant &value)
{
    // Setting times and values on a stopped animation can also deliver a value, which must not
    // change the scale.
    if (state() != Running || kinetic->area == nullptr)
        return;
    const double v = value.toDouble();
    const double s = kinetic->area->scaleFactor();
    const bool zoomOut = startValue().toDouble() > endValue().toDouble();
    // Only progress in the direction of the zoom counts. If a zoom from 1 to 2 is restarted at
    // 1.5, the rewind delivers 1, which is dropped instead of making the view jump back.
    if ((zoomOut && v > s) || (!zoomOut && v < s) || v == s)
        return;
    kinetic->stepping = true;
    const bool scaled = kinetic->area->setScaleFactor(v);
    if (kinetic->area != nullptr) {
        // A refused scale ends the animation. Otherwise the new scale calls for a new offset: a
        // running scroll repeats its current step, else the target goes back under the anchor.
        if (!scaled)
            stop();
        else if (kinetic->scrollAnimation.state() == Running)
            kinetic->scrollStep(kinetic->scrollAnimation.currentValue().toDouble());
        else
            kinetic->area->scrollToViewport(kinetic->target, kinetic->anchor);
    }
    kinetic->stepping = false;
}

// --- AbstractScrollAreaPrivate ---

AbstractScrollAreaPrivate::AbstractScrollAreaPrivate() = default;

AbstractScrollAreaPrivate::~AbstractScrollAreaPrivate()
{
    if (kinetic != nullptr && kinetic->stepping) {
        // The area dies inside a step of one of these animations: they must
        // outlive it, and go once it has unwound.
        KineticSupport *dying = kinetic;
        // Cleared before the stops, because each stop calls animationStopped, which would
        // otherwise repaint an area that is being destroyed.
        dying->area = nullptr;
        dying->scrollAnimation.stop();
        dying->scaleAnimation.stop();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [dying] { delete dying; }, Qt::QueuedConnection);
    } else {
        delete kinetic;
    }
}

bool AbstractScrollAreaPrivate::handleTouch(QEvent *event)
{
    AbstractScrollArea &q = orv_p();
    auto *touch = static_cast<QTouchEvent *>(event);
    QList<QPointF> points;
    for (const QEventPoint &point : touch->points())
        points.append(point.position());

    switch (event->type()) {
    case QEvent::TouchBegin:
        // Scale and offsets are saved here so that TouchCancel can put back the view as it was
        // before the gesture.
        pinchStartScale = touchBeginScale = q.scaleFactor();
        touchBeginHorizontalOffset = q.horizontalOffset();
        touchBeginVerticalOffset = q.verticalOffset();
        pinchStartLine = QLineF();
        if (points.size() >= 2) {
            lastFirstPoint = points.at(0);
            lastSecondPoint = points.at(1);
        } else if (points.size() == 1) {
            // Equal points mark a one-finger gesture. If they differ at a later one-finger step, a
            // second finger has just lifted, and the drag restarts from the remaining one without
            // a jump.
            lastFirstPoint = lastSecondPoint = points.at(0);
        }
        break;
    case QEvent::TouchCancel:
        q.setScaleFactor(touchBeginScale);
        q.scrollTo(touchBeginHorizontalOffset, touchBeginVerticalOffset);
        break;
    default:
        if (points.size() == 1) {
            const QPointF p = points.at(0);
            if (!fuzzyEqual(lastFirstPoint, lastSecondPoint))
                lastFirstPoint = lastSecondPoint = p;
            // A receiver of the scroll bars' signals may delete the area.
            const QPointer<AbstractScrollArea> guard(&q);
            // Keeps the content under the finger: moving from y 200 to y 180 at offset 50 asks for
            // content 250 at 180, so the offset becomes 70.
            q.scrollToViewport(q.mapToViewport(lastFirstPoint), p);
            if (guard.isNull())
                return true;
            // A second finger put down later must measure its pinch from the scale and line of
            // that moment.
            pinchStartScale = q.scaleFactor();
            pinchStartLine = QLineF();
            lastFirstPoint = lastSecondPoint = p;
        } else if (points.size() >= 2) {
            const QPointF p0 = points.at(0);
            const QPointF p1 = points.at(1);
            const QLineF line(p0, p1);
            if (isNullLine(pinchStartLine))
                pinchStartLine = line;
            const double m0 = QLineF(p0, lastFirstPoint).length();
            const double m1 = QLineF(p1, lastSecondPoint).length();
            // The finger that moved less holds its content in place; on a tie it is the second
            // one.
            const QPointF anchor = m1 > m0 ? p0 : p1;
            const double startLength = pinchStartLine.length();
            if (startLength > 0) {
                // Taken before the scale changes, as the offsets may differ afterwards.
                const QPointF content = q.mapToViewport(anchor);
                const QPointer<AbstractScrollArea> guard(&q);
                // Measured from the start of the pinch, so rounding does not build up: 100 pixels
                // spread to 150 at a start scale of 2 gives 3.
                q.setScaleFactor(line.length() / startLength * pinchStartScale);
                if (guard.isNull())
                    return true;
                q.scrollToViewport(content, anchor);
                if (guard.isNull())
                    return true;
            } else {
                // Both fingers began on one point: no ratio yet; the next step
                // measures from a fresh start line.
                pinchStartLine = QLineF();
                pinchStartScale = q.scaleFactor();
            }
            lastFirstPoint = p0;
            lastSecondPoint = p1;
        }
        break;
    }
    event->accept();
    return true;
}

// --- AbstractScrollArea ---

AbstractScrollArea::AbstractScrollArea(QWidget *parent)
    : QAbstractScrollArea(parent)
    , orv_d_ptr(new AbstractScrollAreaPrivate)
{
    init();
}

// Takes ownership of d, which the destructor deletes, so it must come from new.
AbstractScrollArea::AbstractScrollArea(AbstractScrollAreaPrivate &d, QWidget *parent)
    : QAbstractScrollArea(parent)
    , orv_d_ptr(&d)
{
    init();
}

void AbstractScrollArea::init()
{
    orv_d().setPublic(this);
    // Touch is handled by handleTouch instead. The base constructor cannot reach our setupViewport
    // override, so the first viewport is treated here and later ones there.
    viewport()->ungrabGesture(Qt::PanGesture);
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

AbstractScrollArea::~AbstractScrollArea()
{
    delete orv_d_ptr;
}

// The scroll bar wins when the two disagree: a stored 10.4 stands while the bar shows 10, but a
// bar dragged to 15 makes the offset 15. From right to left the bar is mirrored, so value 30 of
// 100 means 70.
double AbstractScrollArea::horizontalOffset() const
{
    auto &d = const_cast<AbstractScrollAreaPrivate &>(orv_d());
    const QScrollBar *bar = horizontalScrollBar();
    int value = bar->value();
    if (layoutDirection() == Qt::RightToLeft)
        value = bar->maximum() - value;
    if (value != roundOffset(d.horizontalOffset))
        d.horizontalOffset = value;
    return d.horizontalOffset;
}

double AbstractScrollArea::verticalOffset() const
{
    auto &d = const_cast<AbstractScrollAreaPrivate &>(orv_d());
    const int value = verticalScrollBar()->value();
    if (value != roundOffset(d.verticalOffset))
        d.verticalOffset = value;
    return d.verticalOffset;
}

void AbstractScrollArea::setHorizontalOffset(double offset)
{
    if (qIsNaN(offset))
        return;
    // Stored before the bar moves, so receivers of its signal read the new fraction. An offset
    // beyond the range is replaced by the bar's clamped value at the next read.
    orv_d().horizontalOffset = offset;
    QScrollBar *bar = horizontalScrollBar();
    const int value = qBound(bar->minimum(), roundOffset(offset), bar->maximum());
    bar->setValue(layoutDirection() == Qt::RightToLeft ? bar->maximum() - value : value);
}

void AbstractScrollArea::setVerticalOffset(double offset)
{
    if (qIsNaN(offset))
        return;
    orv_d().verticalOffset = offset;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(qBound(bar->minimum(), roundOffset(offset), bar->maximum()));
}

void AbstractScrollArea::scrollTo(double x, double y)
{
    // A receiver of the scroll bars' signals may delete the area.
    const QPointer<AbstractScrollArea> guard(this);
    bool changed = false;
    if (!(x == horizontalOffset())) {
        setHorizontalOffset(x);
        if (guard.isNull())
            return;
        changed = true;
    }
    if (!(y == verticalOffset())) {
        setVerticalOffset(y);
        if (guard.isNull())
            return;
        changed = true;
    }
    // A move from 10.1 to 10.3 leaves the bar at 10 and sends no signal, so the repaint is
    // requested here, once for both axes.
    if (changed)
        invalidate(QRect());
}

void AbstractScrollArea::scrollAndScale(const QPointF &contentPoint, const QPointF &viewportPoint, double scale)
{
    AbstractScrollAreaPrivate &d = orv_d();
    if (d.kinetic != nullptr) {
        d.kinetic->animateScale(scale, viewportPoint);
        // Comes second so that its target replaces the one animateScale took from the current
        // position.
        d.kinetic->animateScroll(contentPoint, viewportPoint);
    } else {
        setScaleFactor(scale);
        scrollToViewport(contentPoint, viewportPoint);
    }
}

bool AbstractScrollArea::isKineticAnimationEnabled() const
{
    return orv_d().kinetic != nullptr;
}

void AbstractScrollArea::setKineticAnimationEnabled(bool enabled)
{
    AbstractScrollAreaPrivate &d = orv_d();
    if (enabled == (d.kinetic != nullptr))
        return;
    if (enabled) {
        d.kinetic = new KineticSupport(this);
    } else {
        delete d.kinetic;
        d.kinetic = nullptr;
    }
}

bool AbstractScrollArea::isScrollBarsTransparent() const
{
    return verticalScrollBar()->property("orv_transient").toBool();
}

void AbstractScrollArea::setScrollBarsTransparent(bool transparent)
{
    // An invalid QVariant removes the dynamic property instead of storing false.
    const QVariant value = transparent ? QVariant(true) : QVariant();
    QScrollBar *bars[] = { horizontalScrollBar(), verticalScrollBar() };
    for (QScrollBar *bar : bars)
        bar->setProperty("orv_transient", value);
    // Changing a dynamic property does not restyle a widget, so each bar is sent a style change,
    // after both carry the new value.
    for (QScrollBar *bar : bars) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(bar, &change);
    }
}

void AbstractScrollArea::invalidate(const QRect &rect)
{
    if (rect.isEmpty())
        viewport()->update();
    else
        viewport()->update(rect);
}

double AbstractScrollArea::scaleFactor() const
{
    return 1.0;
}

// Without an override there is no scaling; returning false makes a scale animation stop at its
// first step.
bool AbstractScrollArea::setScaleFactor(double factor)
{
    Q_UNUSED(factor);
    return false;
}

// Adds the offset, so the result is a content position: viewport y 10 at offset 50 gives 60.
// mapFromViewport is the inverse.
QPointF AbstractScrollArea::mapToViewport(const QPointF &point)
{
    return point + QPointF(horizontalOffset(), verticalOffset());
}

QPointF AbstractScrollArea::mapFromViewport(const QPointF &point)
{
    return point - QPointF(horizontalOffset(), verticalOffset());
}

// True means a scroll was requested, not that the bars could move that far. No member is touched
// after scrollTo, which may have deleted the area.
bool AbstractScrollArea::scrollToViewport(const QPointF &contentPoint, const QPointF &viewportPoint)
{
    const QPointF offset = contentPoint - viewportPoint;
    if (fuzzyEqual(offset.x(), horizontalOffset()) && fuzzyEqual(offset.y(), verticalOffset()))
        return false;
    scrollTo(offset.x(), offset.y());
    return true;
}

void AbstractScrollArea::setupViewport(QWidget *viewport)
{
    QAbstractScrollArea::setupViewport(viewport);
    if (viewport != nullptr)
        viewport->ungrabGesture(Qt::PanGesture);
}

bool AbstractScrollArea::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Mouse events synthesised from a touch sequence the viewport took.
        if (viewport()->testAttribute(Qt::WA_WState_AcceptedTouchBeginEvent)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return orv_d().handleTouch(event);
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QSize AbstractScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

void AbstractScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    KineticSupport *kinetic = orv_d().kinetic;
    if (kinetic == nullptr || kinetic->scaleAnimation.state() != QAbstractAnimation::Running
        || kinetic->scrollAnimation.state() == QAbstractAnimation::Running)
        return;
    kinetic->overrideCursor();
    // During a zoom without a scroll, moving the anchor makes the next scale steps carry the
    // target content along with the pointer.
    kinetic->anchor = event->position();
}

void AbstractScrollArea::wheelEvent(QWheelEvent *event)
{
    KineticSupport *kinetic = orv_d().kinetic;
    if (kinetic == nullptr) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPoint delta = event->inverted() ? -event->angleDelta() : event->angleDelta();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        const double s = scaleFactor();
        // One usual wheel notch of 120 scales by 1 + 0.36, so 1.0 heads for 1.36; a notch the
        // other way heads for 0.64.
        kinetic->animateScale(s + s * delta.y() * 0.003, event->position());
        event->accept();
    } else if (modifiers == Qt::NoModifier) {
        // Brings the content lying delta away from the pointer under it, which lowers the offset
        // by delta: 300 with a notch of 120 goes to 180.
        kinetic->animateScroll(mapToViewport(event->position() - QPointF(delta)), event->position());
        event->accept();
    } else {
        QAbstractScrollArea::wheelEvent(event);
    }
}
