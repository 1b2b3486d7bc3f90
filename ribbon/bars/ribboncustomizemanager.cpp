#include "ribboncustomizemanager.h"

#include "ribbonbar.h"

RibbonCustomizeManager::RibbonCustomizeManager(RibbonBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
}

RibbonCustomizeManager::~RibbonCustomizeManager() = default;
