#include "ribbonquickaccessbar.h"

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

RibbonQuickAccessBar::~RibbonQuickAccessBar() = default;
