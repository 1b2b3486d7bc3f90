/*
 * Lays out a horizontal slider with optional minus and plus buttons that move it one single step
 * per press. The slider itself holds the range, step, position and value; the pane's accessors
 * forward to it, and its signals are passed on as the pane's own. A press runs increment or
 * decrement, which both end in the private's step. The buttons are created and deleted by
 * setScrollButtons and leave their whole look to the style.
 */
#include "ribbonsliderpane.h"

#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyleOptionButton>

class RibbonSliderPanePrivate
{
public:
    ORV_DECLARE_PUBLIC(RibbonSliderPane)
    explicit RibbonSliderPanePrivate(RibbonSliderPane *pane)
        : orv_q_ptr(pane)
    {
    }

    void step(int delta);

    RibbonSliderPane *orv_q_ptr;
    RibbonSliderSlider *m_slider = nullptr;
    // Null while the step buttons are off. The pane owns the buttons as child widgets; one deleted
    // elsewhere nulls its pointer here.
    QPointer<RibbonSliderButton> m_incrementButton;
    QPointer<RibbonSliderButton> m_decrementButton;
    QHBoxLayout *m_layout = nullptr;
};

// With a range of 0 to 100, a position of 95 and a delta of 10, qBound turns 105 into 100. QSlider
// emits sliderMoved only while its handle is held down, so a button step is reported through
// valueChanged.
void RibbonSliderPanePrivate::step(int delta)
{
    // A step near either end stops at the end rather than being dropped.
    const int position = m_slider->sliderPosition();
    m_slider->setSliderPosition(qBound(m_slider->minimum(), position + delta, m_slider->maximum()));
}

RibbonSliderSlider::RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

RibbonSliderButton::RibbonSliderButton(QWidget *parent, QStyle::PrimitiveElement kind)
    : QPushButton(parent)
    , m_kind(kind)
{
}

void RibbonSliderButton::initButtonOption(QStyleOptionButton *option) const
{
    // Must come first: it fills in the widget's own layout direction, which the next line
    // replaces. The direction field carries the kind to the style: right to left for minus, left
    // to right for any other kind.
    initStyleOption(option);
    option->direction = m_kind == QStyle::PE_IndicatorArrowDown ? Qt::RightToLeft : Qt::LeftToRight;
}

QSize RibbonSliderButton::sizeHint() const
{
    const int side = CommonStylePrivate::dpiScaled(12, this);
    QStyleOptionButton option;
    initButtonOption(&option);
    return style()->sizeFromContents(QStyle::ContentsType(QStyle::CT_CustomBase + 1), &option, QSize(side, side),
                                     this);
}

void RibbonSliderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initButtonOption(&option);
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, &painter, this);
}

RibbonSliderPane::RibbonSliderPane(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new RibbonSliderPanePrivate(this))
{
    RibbonSliderPanePrivate &d = orv_d();
    d.m_slider = new RibbonSliderSlider(Qt::Horizontal, this);
    d.m_slider->setTickPosition(QSlider::NoTicks);
    // The pane is worked by the mouse beside the document: a click leaves
    // the keyboard where the user was; Tab still reaches its parts.
    d.m_slider->setFocusPolicy(Qt::TabFocus);
    d.m_layout = new QHBoxLayout;
    d.m_layout->setContentsMargins(0, 0, 0, 0);
    d.m_layout->setSpacing(4);
    d.m_layout->addWidget(d.m_slider);
    setLayout(d.m_layout);
    connect(d.m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    connect(d.m_slider, &QSlider::sliderMoved, this, &RibbonSliderPane::sliderMoved);
}

RibbonSliderPane::~RibbonSliderPane()
{
    // Frees the private alone; the slider and the buttons are child widgets, deleted by the
    // QWidget destructor.
    delete orv_d_ptr;
}

QSlider *RibbonSliderPane::slider() const
{
    return orv_d().m_slider;
}

// With max below min the later call wins: for 10 and 5, setMaximum pulls the minimum down too and
// the range ends as 5 to 5.
void RibbonSliderPane::setRange(int min, int max)
{
    orv_d().m_slider->setMinimum(min);
    orv_d().m_slider->setMaximum(max);
}

void RibbonSliderPane::setScrollButtons(bool on)
{
    RibbonSliderPanePrivate &d = orv_d();
    if (on) {
        if (d.m_decrementButton != nullptr || d.m_incrementButton != nullptr)
            return;
        d.m_decrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowDown);
        // Index 0 puts minus before the slider; plus is appended after it.
        d.m_layout->insertWidget(0, d.m_decrementButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
        d.m_incrementButton = new RibbonSliderButton(this, QStyle::PE_IndicatorArrowUp);
        d.m_decrementButton->setFocusPolicy(Qt::TabFocus);
        d.m_incrementButton->setFocusPolicy(Qt::TabFocus);
        d.m_layout->addWidget(d.m_incrementButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        // Bound to pressed, not clicked, so the slider moves as the button goes down.
        connect(d.m_decrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::decrement);
        connect(d.m_incrementButton, &QAbstractButton::pressed, this, &RibbonSliderPane::increment);
    } else {
        // Deleting a widget also takes it out of the layout, and deleting null does nothing.
        delete d.m_decrementButton;
        delete d.m_incrementButton;
        d.m_decrementButton = nullptr;
        d.m_incrementButton = nullptr;
    }
}

RibbonSliderButton *RibbonSliderPane::decrementButton() const
{
    return orv_d().m_decrementButton;
}

RibbonSliderButton *RibbonSliderPane::incrementButton() const
{
    return orv_d().m_incrementButton;
}

void RibbonSliderPane::setSingleStep(int step)
{
    orv_d().m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    return orv_d().m_slider->singleStep();
}

void RibbonSliderPane::setSliderPosition(int position)
{
    orv_d().m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    return orv_d().m_slider->sliderPosition();
}

void RibbonSliderPane::setValue(int value)
{
    orv_d().m_slider->setValue(value);
}

int RibbonSliderPane::value() const
{
    return orv_d().m_slider->value();
}

void RibbonSliderPane::increment()
{
    // The step size is read at each press, so a later setSingleStep also applies to buttons that
    // already exist.
    orv_d().step(orv_d().m_slider->singleStep());
}

void RibbonSliderPane::decrement()
{
    orv_d().step(-orv_d().m_slider->singleStep());
}
