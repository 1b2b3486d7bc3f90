#include "ribbonsystempageoption.h"

RibbonSystemPageOption::RibbonSystemPageOption()
    : QStyleOption(Version, Type)
{
}

RibbonSystemPageOption::RibbonSystemPageOption(const RibbonSystemPageOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemPageOption &RibbonSystemPageOption::operator=(const RibbonSystemPageOption &other) = default;

RibbonSystemPageOption::~RibbonSystemPageOption() = default;
