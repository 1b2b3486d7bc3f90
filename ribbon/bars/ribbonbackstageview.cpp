#include "ribbonbackstageview.h"

#include "ribbonbar.h"

RibbonBackstageView::RibbonBackstageView(RibbonBar *bar)
    : QWidget(bar != nullptr ? bar->parentWidget() : nullptr)
    , m_bar(bar)
{
    hide();
}

RibbonBackstageView::~RibbonBackstageView() = default;
