#include "ribbonoptionheaderstyleoption.h"

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption()
    : StyleOptionTab(Version)
    , firstContextTab(false)
    , lastContextTab(false)
    , minimized(false)
    , textAlignment(Qt::AlignLeft)
{
}

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption(const StyleOptionTab &tab)
    : RibbonOptionHeaderStyleOption()
{
    StyleOptionTab::operator=(tab);
}

RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption(const RibbonOptionHeaderStyleOption &other)
    : StyleOptionTab(Version)
{
    // QStyleOption's assignment keeps version and type.
    *this = other;
}

RibbonOptionHeaderStyleOption &
RibbonOptionHeaderStyleOption::operator=(const RibbonOptionHeaderStyleOption &other) = default;

RibbonOptionHeaderStyleOption::~RibbonOptionHeaderStyleOption() = default;
