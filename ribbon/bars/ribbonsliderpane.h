#ifndef RIBBONSLIDERPANE_H
#define RIBBONSLIDERPANE_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class QSlider;

// A slider with step buttons, the content of the slider pane control. The
// step buttons arrive with the bars code.
class ORVANE_RIBBON_EXPORT RibbonSliderPane : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonSliderPane(QWidget *parent = nullptr);
    ~RibbonSliderPane() override;

    QSlider *slider() const { return m_slider; }

private:
    QSlider *m_slider;
};

#endif // RIBBONSLIDERPANE_H
