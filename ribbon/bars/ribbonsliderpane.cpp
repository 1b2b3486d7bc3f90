#include "ribbonsliderpane.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>

RibbonSliderPane::RibbonSliderPane(QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
}

RibbonSliderPane::~RibbonSliderPane() = default;
