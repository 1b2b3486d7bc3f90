/*
 * Creates, copies and destroys the backstage view's option, keeping StyleOptionRecords informed of
 * each object's address and class.
 */
#include "ribbonbackstagestyleoption.h"
#include "styleoptionrecords_p.h"

RibbonBackstageStyleOption::RibbonBackstageStyleOption()
    : QStyleOption(Version, Type)
    , index(-1)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonBackstageStyleOption::RibbonBackstageStyleOption(const RibbonBackstageStyleOption &other)
    : QStyleOption(Version, Type)
{
    // A copy lives at its own address, so it needs its own attach; the assignment below transfers
    // fields only and leaves this entry alone.
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonBackstageStyleOption &RibbonBackstageStyleOption::operator=(const RibbonBackstageStyleOption &other) = default;

RibbonBackstageStyleOption::~RibbonBackstageStyleOption()
{
    StyleOptionRecords::detach(this);
}
