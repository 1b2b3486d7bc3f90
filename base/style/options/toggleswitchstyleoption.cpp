/*
 * Sets a toggle switch record's resting defaults and lists its class while it lives.
 */
#include "toggleswitchstyleoption.h"
#include "styleoptionrecords_p.h"

// With drawingFlags at 0 neither track nor label is asked for; 5 (bits 0 and 2) would ask for
// both. An animationValue of 0.0 means no travel is left.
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
    StyleOptionRecords::attach(this, typeid(*this));
}

ToggleSwitchStyleOption::ToggleSwitchStyleOption(const ToggleSwitchStyleOption &other)
    : QStyleOptionButton(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

ToggleSwitchStyleOption &ToggleSwitchStyleOption::operator=(const ToggleSwitchStyleOption &other) = default;

ToggleSwitchStyleOption::~ToggleSwitchStyleOption()
{
    StyleOptionRecords::detach(this);
}
