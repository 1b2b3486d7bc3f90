#include "dockphantomstyleoption.h"

DockPhantomStyleOption::DockPhantomStyleOption()
    : QStyleOption(Version, Type)
    , outlineOnly(false)
    , tabPosition(1)
    , frameWidth(7)
{
}

DockPhantomStyleOption::DockPhantomStyleOption(const DockPhantomStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockPhantomStyleOption &DockPhantomStyleOption::operator=(const DockPhantomStyleOption &other) = default;

DockPhantomStyleOption::~DockPhantomStyleOption() = default;
