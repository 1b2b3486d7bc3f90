#include "ribboncontextualtaboption.h"

RibbonContextualTabOption::RibbonContextualTabOption()
    : QStyleOption(Version, Type)
{
}

RibbonContextualTabOption::RibbonContextualTabOption(const RibbonContextualTabOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonContextualTabOption &RibbonContextualTabOption::operator=(const RibbonContextualTabOption &other) = default;

RibbonContextualTabOption::~RibbonContextualTabOption() = default;
