/*
 * Paints a progress bar and, depending on the edit kind, lets the user change its value with spin
 * arrows, a dial, the keyboard or the wheel. Keys, wheel and arrows ask spin_stepEnabled() first
 * and then go through stepBy(), while a dial press or drag turns the point into an absolute value.
 * A held arrow is tracked in m_buttonState and by two timers, first a threshold timer and then a
 * repeating one; spin_reset() clears that state together. The style supplies the timer intervals,
 * so they are read at construction and again when the style changes.
 */
#include "gridprogressbar.h"

#include <QtCore/QtMath>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QStyleHints>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOptionProgressBar>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QStyleOptionSpinBox>

GridProgressBar::GridProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , m_kind(emNone)
    , m_buttonState(None)
    , m_buttonSymbols(QAbstractSpinBox::UpDownArrows)
    , m_accelerate(true)
    , m_acceleration(0)
    , m_effectiveSpinRepeatRate(1)
    , m_spinClickTimerId(-1)
    , m_spinClickThresholdTimerId(-1)
    , m_spinClickTimerInterval(100)
    , m_spinClickThresholdTimerInterval(-1)
    , m_hoverControl(QStyle::SC_None)
    , m_singleStep(1.0)
    , m_pageStep(10.0)
    , m_wrapping(false)
    , m_notchTarget(3.7)
{
    setAttribute(Qt::WA_MouseTracking);
    readIntervals();
}

GridProgressBar::~GridProgressBar() = default;

void GridProgressBar::readIntervals()
{
    QStyleOptionSpinBox option;
    spin_initStyleOption(&option);
    m_spinClickTimerInterval = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, &option, this);
    m_spinClickThresholdTimerInterval =
        style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, &option, this);
}

void GridProgressBar::setEditFieldKind(EditFieldKind kind)
{
    m_kind = kind;
    update();
}

void GridProgressBar::stepBy(int steps)
{
    const int old = value();
    // Computed in double and bounded before the cast to int, which drops the fraction: with a
    // single step of 2.5, one step up from 10 gives 12.5 and stores 12.
    const double next = double(old) + double(steps) * m_singleStep;
    const QVariant bounded = bound(QVariant(next), QVariant(double(old)), steps);
    QProgressBar::setValue(int(bounded.toDouble()));
}

// With wrapping on, a step that overshoots stops at the limit first, and only a step that starts
// on the limit goes round. In 0 to 100, 95 plus 10 gives 100 and 100 plus 1 gives 0; 5 minus 10
// gives 0 and 0 minus 1 gives 100.
QVariant GridProgressBar::bound(const QVariant &val, const QVariant &old, int steps) const
{
    const double minimumValue = minimum();
    const double maximumValue = maximum();
    const double v = val.toDouble();
    // Without wrapping this is a plain clamp. A wrapping bar with no direction or old value to
    // judge by sends an overshoot straight to the opposite limit, so 101 in 0 to 100 becomes 0.
    if (!m_wrapping || steps == 0 || !old.isValid()) {
        double result = v;
        if (result < minimumValue)
            result = m_wrapping ? maximumValue : minimumValue;
        if (result > maximumValue)
            result = m_wrapping ? minimumValue : maximumValue;
        return QVariant(result);
    }
    const double o = old.toDouble();
    const bool wasMin = o == minimumValue;
    const bool wasMax = o == maximumValue;
    // True when the value moved against the sign of steps; coming from stepBy(), that takes a
    // negative single step.
    const bool wrapped = (v > o && steps < 0) || (v < o && steps > 0);
    if (v > maximumValue)
        return QVariant(((wasMax && !wrapped && steps > 0) || (steps < 0 && !wasMin && wrapped)) ? minimumValue
                                                                                                   : maximumValue);
    if (wrapped && v < minimumValue)
        return QVariant(((wasMax && steps > 0) || (!wasMin && steps < 0)) ? minimumValue : maximumValue);
    if (v < minimumValue)
        return QVariant((!wasMin && !wasMax) ? minimumValue : maximumValue);
    return QVariant(v);
}

int GridProgressBar::bound(int val) const
{
    const int minimumValue = minimum();
    const int maximumValue = maximum();
    if (!m_wrapping)
        return qBound(minimumValue, val, maximumValue);
    // Tested first so that the maximum stays itself; the modulo below would fold 100 in 0 to 100
    // onto 0.
    if (val >= minimumValue && val <= maximumValue)
        return val;
    const int span = maximumValue - minimumValue;
    // An empty range would make the modulo divide by zero.
    if (span == 0)
        return minimumValue;
    // The remainder keeps the sign of its dividend, so a value below the range needs one more
    // span: in 0 to 100, 105 gives 5, while -5 gives -5 and then 95.
    int result = minimumValue + ((val - minimumValue) % span);
    if (result < minimumValue)
        result += span;
    return result;
}

QAbstractSpinBox::StepEnabled GridProgressBar::spin_stepEnabled() const
{
    QAbstractSpinBox::StepEnabled enabled = QAbstractSpinBox::StepNone;
    // Key, wheel, arrow and timer steps are checked against this result, so kind emNone blocks
    // them all.
    if (m_kind == emNone)
        return enabled;
    if (value() < maximum())
        enabled |= QAbstractSpinBox::StepUpEnabled;
    if (value() > minimum())
        enabled |= QAbstractSpinBox::StepDownEnabled;
    return enabled;
}

void GridProgressBar::spin_initStyleOption(QStyleOptionSpinBox *option) const
{
    option->initFrom(this);
    option->buttonSymbols = m_buttonSymbols;
    option->subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (m_buttonSymbols != QAbstractSpinBox::NoButtons)
        option->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    if (m_buttonState & Up)
        option->activeSubControls = QStyle::SC_SpinBoxUp;
    else if (m_buttonState & Down)
        option->activeSubControls = QStyle::SC_SpinBoxDown;
    else
        option->activeSubControls = QStyle::SC_None;
    // A pressed arrow is drawn sunken and stays the active one wherever the pointer is; with
    // nothing pressed, the hovered control is highlighted instead.
    if (m_buttonState & (Up | Down))
        option->state |= QStyle::State_Sunken;
    else
        option->activeSubControls = m_hoverControl;
    // Styles that do not grey out an arrow at its limit get both drawn as enabled. This affects
    // drawing only, as the input handlers ask spin_stepEnabled() themselves.
    option->stepEnabled = style()->styleHint(QStyle::SH_SpinControls_DisableOnBounds, nullptr, this)
                              ? spin_stepEnabled()
                              : (QAbstractSpinBox::StepDownEnabled | QAbstractSpinBox::StepUpEnabled);
    option->frame = false;
}

void GridProgressBar::dial_initStyleOption(QStyleOptionSlider *option) const
{
    // This sets the rectangle to the whole widget; paintEvent() replaces it with the dial's
    // square.
    option->initFrom(this);
    option->minimum = minimum();
    option->maximum = maximum();
    option->sliderPosition = value();
    option->sliderValue = value();
    option->singleStep = int(m_singleStep);
    option->pageStep = int(m_pageStep);
    option->upsideDown = !invertedAppearance();
    option->notchTarget = m_notchTarget;
    option->dialWrapping = m_wrapping;
    option->subControls = QStyle::SubControls(QStyle::SC_All) & ~QStyle::SubControls(QStyle::SC_DialTickmarks);
    option->activeSubControls = QStyle::SC_None;
    option->tickPosition = QSlider::TicksAbove;
    option->tickInterval = notchSize();
}

// Estimates how many pixels of arc one single step takes and picks a tick interval that spaces
// notches about m_notchTarget pixels apart. With height 40, range 0 to 100 and the default steps,
// the arc is 52, a page takes 5 and a single step 0, raised to 1; n is then 4 and so is the
// interval.
int GridProgressBar::notchSize() const
{
    const int r = height() / 2;
    int arc = int(r * (m_wrapping ? 6 : 5) * M_PI / 6);
    if (maximum() > minimum() + m_pageStep)
        arc = int(0.5 + arc * m_pageStep / (maximum() - minimum()));
    arc = int(arc * m_singleStep / (m_pageStep != 0 ? m_pageStep : 1));
    if (arc < 1)
        arc = 1;
    int n = int(0.5 + m_notchTarget / arc);
    if (n < 1)
        n = 1;
    return int(n * m_singleStep);
}

// Without wrapping the scale starts at 240 degrees, at the lower left, and sweeps 300 degrees
// clockwise: in 0 to 100, the left gives 20, the top 50 and the right 80. With wrapping it starts
// at the bottom and uses the full circle.
int GridProgressBar::dial_valueFromPoint(const QPoint &p) const
{
    const double side = height();
    const double yy = side / 2.0 - p.y();
    const double xx = p.x() - side / 2.0;
    double a = (xx || yy) ? std::atan2(yy, xx) : 0;
    // atan2() jumps between -pi and pi at the left. Lifting the lower left quarter moves that jump
    // to the bottom, so the angle falls steadily on the way clockwise round the dial.
    if (a < M_PI / -2)
        a = a + M_PI * 2;
    int dist = 0;
    int minv = minimum();
    int maxv = maximum();
    // Adding 0.5 and casting rounds properly only for non-negative numbers, so -50 to 50 is
    // computed as 0 to 100 and shifted back afterwards.
    if (minimum() < 0) {
        dist = -minimum();
        minv = 0;
        maxv = maximum() + dist;
    }
    const double span = maxv - minv;
    int v;
    if (m_wrapping)
        v = int(0.5 + minv + span * (M_PI * 3 / 2 - a) / (2 * M_PI));
    else
        v = int(0.5 + minv + span * (M_PI * 4 / 3 - a) / (M_PI * 10 / 6));
    v -= dist;
    return invertedAppearance() ? maximum() - bound(v) : bound(v);
}

void GridProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The area left for the bar: the whole widget, the spin box's edit field, or the part to the
    // left of the dial. The editing control is painted first, so the bar lies on top of it.
    QRect r = rect();
    if (m_kind == emSpinBox) {
        QStyleOptionSpinBox option;
        spin_initStyleOption(&option);
        r = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
    } else if (m_kind == emDial) {
        QStyleOptionSlider option;
        dial_initStyleOption(&option);
        r.setWidth(r.width() - height());
        option.rect = QRect(0, 0, height(), height());
        painter.save();
        painter.translate(r.width(), 0);
        style()->drawComplexControl(QStyle::CC_Dial, &option, &painter, this);
        painter.restore();
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.rect = r;
    const QStyleOptionProgressBar copy(option);
    QStyleOptionProgressBar groove(copy);
    groove.rect = style()->subElementRect(QStyle::SE_ProgressBarGroove, &copy, this);
    style()->drawControl(QStyle::CE_ProgressBarGroove, &groove, &painter, this);
    QStyleOptionProgressBar contents(copy);
    contents.rect = style()->subElementRect(QStyle::SE_ProgressBarContents, &copy, this);
    if (hasFocus()) {
        style()->drawControl(QStyle::CE_ProgressBarContents, &contents, &painter, this);
    } else {
        // The value can lie below the minimum, as after reset(), and the range can be empty; the
        // two qMax() calls keep the fraction from going negative and the divisor at 1 or more. A
        // value of 25 in 0 to 100 fills 50 of 200 pixels.
        const double fraction = (qMax(double(copy.progress), double(copy.minimum)) - copy.minimum)
                                / qMax(double(copy.maximum) - copy.minimum, 1.0);
        QRect chunk = contents.rect;
        const bool vertical = orientation() == Qt::Vertical;
        if (!vertical) {
            chunk.setWidth(qMax(0, int(fraction * contents.rect.width())));
            const bool ltr = copy.direction == Qt::LeftToRight;
            // Inversion swaps the side the chunk grows from, so an inverted left-to-right bar
            // fills from the right, like a right-to-left bar that is not inverted.
            const bool rtl = (ltr && copy.invertedAppearance) || (!ltr && !copy.invertedAppearance);
            chunk = QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, contents.rect, chunk);
        } else {
            const int h = qMax(0, int(fraction * contents.rect.height()));
            chunk.setHeight(h);
            // A vertical bar grows upwards from the bottom unless it is inverted.
            if (!copy.invertedAppearance)
                chunk.moveTop(copy.rect.height() - h);
        }
        chunk.adjust(1, 1, -1, -1);
        QStyleOptionProgressBar chunkOption(contents);
        chunkOption.rect = chunk;
        style()->drawPrimitive(QStyle::PE_IndicatorProgressChunk, &chunkOption, &painter, this);
    }
    if (copy.textVisible) {
        QStyleOptionProgressBar label(copy);
        label.rect = style()->subElementRect(QStyle::SE_ProgressBarLabel, &copy, this);
        style()->drawControl(QStyle::CE_ProgressBarLabel, &label, &painter, this);
    }
}

QStyle::SubControl GridProgressBar::newSpinBoxHoverControl(const QPoint &pos)
{
    QStyleOptionSpinBox option;
    spin_initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    m_hoverControl = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this);
    m_hoverRect = style()->subControlRect(QStyle::CC_SpinBox, &option, m_hoverControl, this);
    return m_hoverControl;
}

bool GridProgressBar::updateSpiBoxHoverControl(const QPoint &pos)
{
    // Saved first, because newSpinBoxHoverControl() overwrites both members and the area being
    // left needs a repaint too.
    const QRect lastRect = m_hoverRect;
    const QStyle::SubControl last = m_hoverControl;
    if (last != newSpinBoxHoverControl(pos)) {
        update(lastRect);
        update(m_hoverRect);
        return true;
    }
    return false;
}

void GridProgressBar::spin_updateState(bool up, bool fromKeyboard)
{
    // A direction already held keeps its timers; otherwise each mouse move over the arrow would
    // start the press afresh.
    if ((up && (m_buttonState & Up)) || (!up && (m_buttonState & Down)))
        return;
    spin_reset();
    if (spin_stepEnabled() & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)) {
        m_spinClickThresholdTimerId = startTimer(m_spinClickThresholdTimerInterval);
        m_buttonState = (up ? Up : Down) | (fromKeyboard ? Keyboard : Mouse);
        // The first step comes at once, so a short click moves the value by one step; the timers
        // only add the repetition.
        stepBy(up ? 1 : -1);
    }
}

void GridProgressBar::spin_reset()
{
    m_buttonState = None;
    if (m_spinClickTimerId != -1)
        killTimer(m_spinClickTimerId);
    if (m_spinClickThresholdTimerId != -1)
        killTimer(m_spinClickThresholdTimerId);
    m_spinClickTimerId = -1;
    m_spinClickThresholdTimerId = -1;
    m_acceleration = 0;
    update();
}

void GridProgressBar::timerEvent(QTimerEvent *event)
{
    bool doStep = false;
    // Fires once and hands over to the repeat timer; this tick already counts as a step.
    if (event->timerId() == m_spinClickThresholdTimerId) {
        killTimer(m_spinClickThresholdTimerId);
        m_spinClickThresholdTimerId = -1;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        const int keyboardRate = qRound(QGuiApplication::styleHints()->keyboardAutoRepeatRateF());
#else
        const int keyboardRate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
        m_effectiveSpinRepeatRate = (m_buttonState & Keyboard) ? keyboardRate : m_spinClickTimerInterval;
        m_spinClickTimerId = startTimer(m_effectiveSpinRepeatRate);
        doStep = true;
    } else if (event->timerId() == m_spinClickTimerId) {
        if (m_accelerate) {
            // Each tick shortens the interval by a twentieth of the base rate, down to no less
            // than 10 ms: a rate of 100 goes to 95, 90 and so on until 10. Below 20 the cast
            // yields 0 and the pace stays constant.
            m_acceleration = m_acceleration + int(m_effectiveSpinRepeatRate * 0.05);
            if (m_effectiveSpinRepeatRate - m_acceleration >= 10) {
                killTimer(m_spinClickTimerId);
                m_spinClickTimerId = startTimer(m_effectiveSpinRepeatRate - m_acceleration);
            }
        }
        doStep = true;
    }
    if (!doStep) {
        QProgressBar::timerEvent(event);
        return;
    }
    // Checked again on each tick, since the value can reach its limit while the arrow is held; the
    // reset then stops the timer.
    const QAbstractSpinBox::StepEnabled enabled = spin_stepEnabled();
    if (m_buttonState & Up) {
        if (enabled & QAbstractSpinBox::StepUpEnabled)
            stepBy(1);
        else
            spin_reset();
    } else if (m_buttonState & Down) {
        if (enabled & QAbstractSpinBox::StepDownEnabled)
            stepBy(-1);
        else
            spin_reset();
    }
}

void GridProgressBar::keyPressEvent(QKeyEvent *event)
{
    if (m_kind == emNone) {
        QWidget::keyPressEvent(event);
        return;
    }
    int steps = 1;
    bool isPgUpOrDown = false;
    switch (event->key()) {
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        steps *= 10;
        isPgUpOrDown = true;
        Q_FALLTHROUGH();
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Accepted even when no step is possible, so the key does not travel on to the parent
        // widget at a limit.
        event->accept();
        const bool up = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_Up;
        if (!(spin_stepEnabled() & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)))
            return;
        if (!up)
            steps *= -1;
        if (style()->styleHint(QStyle::SH_SpinBox_AnimateButton, nullptr, this))
            m_buttonState = Keyboard | (up ? Up : Down);
        // Once the repeat timer runs it does the stepping, and repeated key events must not add to
        // it.
        if (m_spinClickTimerId == -1)
            stepBy(steps);
        // Page keys stay out because the timer moves by one step, not ten. If the animated button
        // above has already marked this direction, spin_updateState() returns at once and the key
        // events go on stepping.
        if (event->isAutoRepeat() && !isPgUpOrDown && m_spinClickThresholdTimerId == -1
            && m_spinClickTimerId == -1)
            spin_updateState(up, true);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void GridProgressBar::keyReleaseEvent(QKeyEvent *event)
{
    // A held key also produces automatic releases; only the real one ends the press.
    if (m_kind != emNone && (m_buttonState & Keyboard) && !event->isAutoRepeat()) {
        spin_reset();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void GridProgressBar::handleDialPoint(const QPoint &pos)
{
    // The dial square is the widget's right end.
    const QPoint p(pos.x() + (height() - width()), pos.y());
    // Points outside the square are ignored, so a click on the bar changes nothing and a drag that
    // leaves the square keeps the last value.
    if (QRect(0, 0, height(), height()).contains(p))
        setValue(dial_valueFromPoint(p));
}

void GridProgressBar::mousePressEvent(QMouseEvent *event)
{
    if (minimum() == maximum() || event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_kind == emSpinBox) {
        // Must come before the tests below, which read m_hoverControl to tell which arrow was hit.
        updateSpiBoxHoverControl(event->position().toPoint());
        const QAbstractSpinBox::StepEnabled enabled = spin_stepEnabled();
        const bool arrows = m_buttonSymbols != QAbstractSpinBox::NoButtons;
        if (arrows && (enabled & QAbstractSpinBox::StepUpEnabled) && m_hoverControl == QStyle::SC_SpinBoxUp)
            spin_updateState(true);
        else if (arrows && (enabled & QAbstractSpinBox::StepDownEnabled) && m_hoverControl == QStyle::SC_SpinBoxDown)
            spin_updateState(false);
        else
            event->ignore();
    } else if (m_kind == emDial) {
        handleDialPoint(event->position().toPoint());
    }
}

void GridProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_kind == emSpinBox) {
        updateSpiBoxHoverControl(event->position().toPoint());
        // Before the repeat timer runs, moving changes nothing. After that, sliding onto the other
        // arrow reverses the direction, and sliding off both ends the press.
        if (m_spinClickTimerId != -1 && m_buttonSymbols != QAbstractSpinBox::NoButtons) {
            const QAbstractSpinBox::StepEnabled enabled = spin_stepEnabled();
            if ((enabled & QAbstractSpinBox::StepUpEnabled) && m_hoverControl == QStyle::SC_SpinBoxUp)
                spin_updateState(true);
            else if ((enabled & QAbstractSpinBox::StepDownEnabled) && m_hoverControl == QStyle::SC_SpinBoxDown)
                spin_updateState(false);
            else
                spin_reset();
        }
    } else if (m_kind == emDial) {
        handleDialPoint(event->position().toPoint());
    }
}

void GridProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A press held by the keyboard is left alone.
    if (m_buttonState & Mouse)
        spin_reset();
    event->accept();
}

void GridProgressBar::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // The axis with the larger movement decides. Only its sign is used, so each event makes one
    // step, or ten with Ctrl, however far the wheel turned.
    const int d = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    const bool up = d > 0;
    const int steps = (event->modifiers() & Qt::ControlModifier) ? 10 : 1;
    if (d != 0
        && (spin_stepEnabled() & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)))
        stepBy(up ? steps : -steps);
    event->accept();
}

void GridProgressBar::changeEvent(QEvent *event)
{
    // A disabled widget gets no release event, so a held arrow would otherwise go on repeating.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        spin_reset();
    } else if (event->type() == QEvent::StyleChange) {
        readIntervals();
        spin_reset();
    }
    QProgressBar::changeEvent(event);
}
