#include "ribbonsystemmenustyleoption.h"

RibbonSystemMenuStyleOption::RibbonSystemMenuStyleOption()
    : QStyleOption(Version, Type)
    , hasSidePanel(false)
    , listWidth(0)
    , menuHeight(0)
    , frameMargins(0, 0, 0, 0)
{
}

RibbonSystemMenuStyleOption::RibbonSystemMenuStyleOption(const RibbonSystemMenuStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemMenuStyleOption &RibbonSystemMenuStyleOption::operator=(const RibbonSystemMenuStyleOption &other) = default;

RibbonSystemMenuStyleOption::~RibbonSystemMenuStyleOption() = default;
