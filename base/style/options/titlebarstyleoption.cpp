#include "titlebarstyleoption.h"

TitleBarStyleOption::TitleBarStyleOption()
    : QStyleOptionTitleBar(Version)
    , backstageVisible(false)
    , captionAlignment(0)
{
}

TitleBarStyleOption::TitleBarStyleOption(const TitleBarStyleOption &other)
    : QStyleOptionTitleBar(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

TitleBarStyleOption &TitleBarStyleOption::operator=(const TitleBarStyleOption &other) = default;

TitleBarStyleOption::~TitleBarStyleOption() = default;
