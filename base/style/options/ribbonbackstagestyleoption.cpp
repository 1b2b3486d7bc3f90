#include "ribbonbackstagestyleoption.h"

RibbonBackstageStyleOption::RibbonBackstageStyleOption()
    : QStyleOption(Version, Type)
    , index(-1)
{
}

RibbonBackstageStyleOption::RibbonBackstageStyleOption(const RibbonBackstageStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonBackstageStyleOption &RibbonBackstageStyleOption::operator=(const RibbonBackstageStyleOption &other) = default;

RibbonBackstageStyleOption::~RibbonBackstageStyleOption() = default;
