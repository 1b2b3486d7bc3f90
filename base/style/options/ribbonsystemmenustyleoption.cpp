/*
 * Builds the system menu popup's record with all sizes at zero and lists its class until it is
 * destroyed.
 */
#include "ribbonsystemmenustyleoption.h"
#include "styleoptionrecords_p.h"

RibbonSystemMenuStyleOption::RibbonSystemMenuStyleOption()
    : QStyleOption(Version, Type)
    , hasSidePanel(false)
    , listWidth(0)
    , menuHeight(0)
    , frameMargins(0, 0, 0, 0)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// hasSidePanel, listWidth and menuHeight hold no defined value until the assignment in the body
// copies them, so nothing may read them earlier.
RibbonSystemMenuStyleOption::RibbonSystemMenuStyleOption(const RibbonSystemMenuStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonSystemMenuStyleOption &RibbonSystemMenuStyleOption::operator=(const RibbonSystemMenuStyleOption &other) = default;

RibbonSystemMenuStyleOption::~RibbonSystemMenuStyleOption()
{
    StyleOptionRecords::detach(this);
}
