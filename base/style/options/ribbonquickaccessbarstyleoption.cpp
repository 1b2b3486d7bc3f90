/*
 * Gives a tool bar option its own version and a class entry in StyleOptionRecords; it adds no
 * fields.
 */
#include "ribbonquickaccessbarstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonQuickAccessBarStyleOption::RibbonQuickAccessBarStyleOption()
    : QStyleOptionToolBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// The copy starts from Version, since QStyleOptionToolBar's copy constructor would stamp Qt's own
// version instead of 101.
RibbonQuickAccessBarStyleOption::RibbonQuickAccessBarStyleOption(const RibbonQuickAccessBarStyleOption &other)
    : QStyleOptionToolBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonQuickAccessBarStyleOption &RibbonQuickAccessBarStyleOption::operator=(const RibbonQuickAccessBarStyleOption &other) = default;

RibbonQuickAccessBarStyleOption::~RibbonQuickAccessBarStyleOption()
{
    StyleOptionRecords::detach(this);
}
