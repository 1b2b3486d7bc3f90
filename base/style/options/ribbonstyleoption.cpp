#include "ribbonstyleoption.h"

RibbonStyleOption::RibbonStyleOption()
    : QStyleOption(Version, Type)
    , titleBarHeight(0)
    , minimized(false)
    , backstageVisible(false)
    , gapSide(1)
    , quickAccessBarPosition(1)
{
}

RibbonStyleOption::RibbonStyleOption(const RibbonStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonStyleOption &RibbonStyleOption::operator=(const RibbonStyleOption &other) = default;

RibbonStyleOption::~RibbonStyleOption() = default;
