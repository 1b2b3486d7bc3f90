#include "toggleswitchstyleoption.h"

ToggleSwitchStyleOption::ToggleSwitchStyleOption()
    : QStyleOptionButton(Version)
    , animating(false)
    , orientation(Qt::Horizontal)
    , textAlignment(Qt::AlignLeft)
    , drawingFlags(0)
    , shape(4)
    , animationValue(0.0)
    , disabledOpacity(0.4)
{
}

ToggleSwitchStyleOption::ToggleSwitchStyleOption(const ToggleSwitchStyleOption &other)
    : QStyleOptionButton(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

ToggleSwitchStyleOption &ToggleSwitchStyleOption::operator=(const ToggleSwitchStyleOption &other) = default;

ToggleSwitchStyleOption::~ToggleSwitchStyleOption() = default;
