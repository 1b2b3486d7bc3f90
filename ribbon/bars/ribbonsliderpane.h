#ifndef RIBBONSLIDERPANE_H
#define RIBBONSLIDERPANE_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QSlider>

class RibbonSliderPanePrivate;

// The slider of a slider pane; a class of its own so that styles find it.
class ORVANE_RIBBON_EXPORT RibbonSliderSlider : public QSlider
{
    Q_OBJECT
public:
    explicit RibbonSliderSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
};

// A step button beside the slider: minus (PE_IndicatorArrowDown) or plus.
class ORVANE_RIBBON_EXPORT RibbonSliderButton : public QPushButton
{
    Q_OBJECT
public:
    RibbonSliderButton(QWidget *parent, QStyle::PrimitiveElement kind);

    QStyle::PrimitiveElement kind() const { return m_kind; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initButtonOption(QStyleOptionButton *option) const;
    QStyle::PrimitiveElement m_kind;
};

// A horizontal slider, optionally flanked by minus and plus buttons that
// move it by one step; a zoom slider in a status bar is the typical use.
class ORVANE_RIBBON_EXPORT RibbonSliderPane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int sliderPosition READ sliderPosition WRITE setSliderPosition NOTIFY sliderMoved)
public:
    explicit RibbonSliderPane(QWidget *parent = nullptr);
    ~RibbonSliderPane() override;

    QSlider *slider() const;
    void setRange(int min, int max);
    // Creates or deletes the minus and plus buttons; a second call with the
    // same value changes nothing.
    void setScrollButtons(bool on);
    RibbonSliderButton *decrementButton() const;
    RibbonSliderButton *incrementButton() const;

    void setSingleStep(int step);
    int singleStep() const;
    void setSliderPosition(int position);
    int sliderPosition() const;
    int value() const;

public Q_SLOTS:
    void setValue(int value);

Q_SIGNALS:
    void valueChanged(int value);
    void sliderMoved(int position);

protected Q_SLOTS:
    void increment();
    void decrement();

private:
    ORV_DECLARE_PRIVATE(RibbonSliderPane)
    RibbonSliderPanePrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonSliderPane)
};

#endif // RIBBONSLIDERPANE_H
