#include "ribbonquickaccessbarstyleoption.h"

RibbonQuickAccessBarStyleOption::RibbonQuickAccessBarStyleOption()
    : QStyleOptionToolBar(Version)
{
}

RibbonQuickAccessBarStyleOption::RibbonQuickAccessBarStyleOption(const RibbonQuickAccessBarStyleOption &other)
    : QStyleOptionToolBar(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonQuickAccessBarStyleOption &RibbonQuickAccessBarStyleOption::operator=(const RibbonQuickAccessBarStyleOption &other) = default;

RibbonQuickAccessBarStyleOption::~RibbonQuickAccessBarStyleOption() = default;
