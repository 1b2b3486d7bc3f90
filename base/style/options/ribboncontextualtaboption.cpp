/*
 * Carries a contextual tab group's caption and colours, and attaches every constructed object
 * until its destructor runs.
 */
#include "ribboncontextualtaboption.h"
#include "styleoptionrecords_p.h"

// Both colours start invalid, so a caller that sets only the fill leaves the caption colour to be
// derived from it.
RibbonContextualTabOption::RibbonContextualTabOption()
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonContextualTabOption::RibbonContextualTabOption(const RibbonContextualTabOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonContextualTabOption &RibbonContextualTabOption::operator=(const RibbonContextualTabOption &other) = default;

RibbonContextualTabOption::~RibbonContextualTabOption()
{
    StyleOptionRecords::detach(this);
}
