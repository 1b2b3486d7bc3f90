#include "autohidewindowstyleoption.h"

AutoHideWindowStyleOption::AutoHideWindowStyleOption()
    : QStyleOption(Version, Type)
    , side(1)
{
}

AutoHideWindowStyleOption::AutoHideWindowStyleOption(const AutoHideWindowStyleOption &other)
    : QStyleOption(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

AutoHideWindowStyleOption &AutoHideWindowStyleOption::operator=(const AutoHideWindowStyleOption &other) = default;

AutoHideWindowStyleOption::~AutoHideWindowStyleOption() = default;
