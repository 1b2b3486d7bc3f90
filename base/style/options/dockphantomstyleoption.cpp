/*
 * Supplies the drop preview's defaults and keeps each option, copies included, attached to
 * StyleOptionRecords for as long as it lives.
 */
#include "dockphantomstyleoption.h"
#include "styleoptionrecords_p.h"

// A tabPosition of 1 means no tab, since only 3 and 4 place one; tabRect accordingly starts null.
DockPhantomStyleOption::DockPhantomStyleOption()
    : QStyleOption(Version, Type)
    , outlineOnly(false)
    , tabPosition(1)
    , frameWidth(7)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

DockPhantomStyleOption::DockPhantomStyleOption(const DockPhantomStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockPhantomStyleOption &DockPhantomStyleOption::operator=(const DockPhantomStyleOption &other) = default;

DockPhantomStyleOption::~DockPhantomStyleOption()
{
    StyleOptionRecords::detach(this);
}
