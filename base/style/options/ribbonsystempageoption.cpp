/*
 * Builds and copies the page popup's record and keeps it listed while it lives.
 */
#include "ribbonsystempageoption.h"
#include "styleoptionrecords_p.h"

RibbonSystemPageOption::RibbonSystemPageOption()
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// QStyleOption's copy constructor would leave the type at SO_Default, and qstyleoption_cast to
// this class would then fail.
RibbonSystemPageOption::RibbonSystemPageOption(const RibbonSystemPageOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemPageOption &RibbonSystemPageOption::operator=(const RibbonSystemPageOption &other) = default;

RibbonSystemPageOption::~RibbonSystemPageOption()
{
    StyleOptionRecords::detach(this);
}
