/*
 * Sets up, copies and tears down the option for an auto-hide frame; both constructors pass the
 * object's address and class to StyleOptionRecords, and the destructor withdraws the address.
 */
#include "autohidewindowstyleoption.h"
#include "styleoptionrecords_p.h"

AutoHideWindowStyleOption::AutoHideWindowStyleOption()
    : QStyleOption(Version, Type)
    , side(1)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// side has no initialiser here, so it is indeterminate until the closing assignment copies it.
AutoHideWindowStyleOption::AutoHideWindowStyleOption(const AutoHideWindowStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

AutoHideWindowStyleOption &AutoHideWindowStyleOption::operator=(const AutoHideWindowStyleOption &other) = default;

AutoHideWindowStyleOption::~AutoHideWindowStyleOption()
{
    StyleOptionRecords::detach(this);
}
