/*
 * Declares a progress bar with a switchable editing control. Relative input ends in stepBy() and
 * dial input in dial_valueFromPoint(), and each path has its own bound() overload to keep the
 * result within the range. The spin members describe one press in progress and the hover members
 * the arrow under the pointer.
 */
#ifndef GRIDPROGRESSBAR_H
#define GRIDPROGRESSBAR_H

#include "orvanegrid_global.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyle>

QT_BEGIN_NAMESPACE
class QStyleOptionSlider;
class QStyleOptionSpinBox;
QT_END_NAMESPACE

// The progress editor's widget: a progress bar that can also be edited with
// spin-box arrows around the bar or with a dial at its right end.
class ORVANE_GRID_EXPORT GridProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    enum EditFieldKind
    {
        emNone = 0,
        emSpinBox = 1,
        emDial = 2
    };
    Q_ENUM(EditFieldKind)

    enum Button
    {
        // Bits combined in m_buttonState, one source with one direction: an up arrow held with the
        // mouse is 2 | 0x10 = 0x12.
        None = 0,
        Keyboard = 1,
        Mouse = 2,
        Wheel = 4,
        ButtonMask = 8,
        Up = 0x10,
        Down = 0x20,
        DirectionMask = 0x40
    };

    explicit GridProgressBar(QWidget *parent = nullptr);
    ~GridProgressBar() override;

    EditFieldKind editFieldKind() const { return m_kind; }
    void setEditFieldKind(EditFieldKind kind);
    double singleStep() const { return m_singleStep; }
    // Takes effect from the next step; the current value is not adjusted.
    void setSingleStep(double step) { m_singleStep = step; }
    bool wrapping() const { return m_wrapping; }
    void setWrapping(bool wrapping) { m_wrapping = wrapping; }

    void stepBy(int steps);
    // The dial's rule: clamped, or folded into the range when wrapping.
    int bound(int value) const;

protected:
    // The spin box's rule, against the old value and the steps taken.
    QVariant bound(const QVariant &value, const QVariant &old, int steps) const;

    void spin_initStyleOption(QStyleOptionSpinBox *option) const;
    QAbstractSpinBox::StepEnabled spin_stepEnabled() const;
    void spin_updateState(bool up, bool fromKeyboard = false);
    void spin_reset();
    QStyle::SubControl newSpinBoxHoverControl(const QPoint &pos);
    bool updateSpiBoxHoverControl(const QPoint &pos);
    void dial_initStyleOption(QStyleOptionSlider *option) const;
    int dial_valueFromPoint(const QPoint &pos) const;
    int notchSize() const;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void readIntervals();
    void handleDialPoint(const QPoint &pos);

    EditFieldKind m_kind;
    // None when nothing is held; spin_reset() clears it together with the timers.
    int m_buttonState;
    QAbstractSpinBox::ButtonSymbols m_buttonSymbols;
    bool m_accelerate;
    // Milliseconds taken off m_effectiveSpinRepeatRate so far during this press.
    int m_acceleration;
    int m_effectiveSpinRepeatRate;
    // For both ids -1 means not running; at most one of the two timers runs at a time.
    int m_spinClickTimerId;
    int m_spinClickThresholdTimerId;
    int m_spinClickTimerInterval;
    int m_spinClickThresholdTimerInterval;
    QStyle::SubControl m_hoverControl;
    // Area of m_hoverControl; the two are set together, so the area can be repainted when the
    // pointer leaves it.
    QRect m_hoverRect;
    double m_singleStep;
    double m_pageStep;
    bool m_wrapping;
    double m_notchTarget;

    friend class tst_GridProgressBar;
};

#endif // GRIDPROGRESSBAR_H
