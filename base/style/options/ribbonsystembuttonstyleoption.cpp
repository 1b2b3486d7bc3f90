/*
 * Builds, copies and ends the system button's record, a tool button option marked out by its
 * version and class entry.
 */
#include "ribbonsystembuttonstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonSystemButtonStyleOption::RibbonSystemButtonStyleOption()
    : QStyleOptionToolButton(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonSystemButtonStyleOption::RibbonSystemButtonStyleOption(const RibbonSystemButtonStyleOption &other)
    : QStyleOptionToolButton(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemButtonStyleOption &RibbonSystemButtonStyleOption::operator=(const RibbonSystemButtonStyleOption &other) = default;

RibbonSystemButtonStyleOption::~RibbonSystemButtonStyleOption()
{
    // The entry is keyed by address; left behind, it would let a later option at the same address
    // pass for this class.
    StyleOptionRecords::detach(this);
}
