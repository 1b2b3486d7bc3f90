#include "ribbonsystembuttonstyleoption.h"

RibbonSystemButtonStyleOption::RibbonSystemButtonStyleOption()
    : QStyleOptionToolButton(Version)
{
}

RibbonSystemButtonStyleOption::RibbonSystemButtonStyleOption(const RibbonSystemButtonStyleOption &other)
    : QStyleOptionToolButton(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemButtonStyleOption &RibbonSystemButtonStyleOption::operator=(const RibbonSystemButtonStyleOption &other) = default;

RibbonSystemButtonStyleOption::~RibbonSystemButtonStyleOption() = default;
