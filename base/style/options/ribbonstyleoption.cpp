/*
 * Sets the defaults of the ribbon background record and keeps its class entry in step with its
 * lifetime.
 */
#include "ribbonstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonStyleOption::RibbonStyleOption()
    : QStyleOption(Version, Type)
    , titleBarHeight(0)
    , minimized(false)
    , backstageVisible(false)
    , gapSide(1)
    , quickAccessBarPosition(1)
{
    // qstyleoption_cast accepts any option type when the target's type is SO_Default, so for this
    // record it tests just the version; the class entry tells the rest.
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonStyleOption::RibbonStyleOption(const RibbonStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonStyleOption &RibbonStyleOption::operator=(const RibbonStyleOption &other) = default;

RibbonStyleOption::~RibbonStyleOption()
{
    StyleOptionRecords::detach(this);
}
