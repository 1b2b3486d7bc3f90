/*
 * Prepares the ribbon group option with its caption and icon defaults, and keeps it attached to
 * StyleOptionRecords throughout its lifetime.
 */
#include "ribbongroupstyleoption.h"
#include "styleoptionrecords_p.h"

RibbonGroupStyleOption::RibbonGroupStyleOption()
    : QStyleOption(Version, Type)
    , captionIndent(0)
    , captionHeight(0)
    , iconSize(32, 32)
    , textAlignment(Qt::AlignCenter)
    , textElideMode(Qt::ElideNone)
{
    // QStyleOption has no virtual functions, so typeid gives this class even while a subclass is
    // being built; a subclass has to attach itself.
    StyleOptionRecords::attach(this, typeid(*this));
}

RibbonGroupStyleOption::RibbonGroupStyleOption(const RibbonGroupStyleOption &other)
    : QStyleOption(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

RibbonGroupStyleOption &RibbonGroupStyleOption::operator=(const RibbonGroupStyleOption &other) = default;

RibbonGroupStyleOption::~RibbonGroupStyleOption()
{
    StyleOptionRecords::detach(this);
}
