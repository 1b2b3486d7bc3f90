#include "ribbonprogressbar.h"

RibbonProgressBar::RibbonProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    connect(this, &RibbonProgressBar::setValueThreadSafe, this, &QProgressBar::setValue, Qt::QueuedConnection);
}

RibbonProgressBar::~RibbonProgressBar() = default;
