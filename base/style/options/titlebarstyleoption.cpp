/*
 * Builds the record for the caption the ribbon draws, a Qt title bar option with extra geometry,
 * font and flags.
 */
#include "titlebarstyleoption.h"
#include "styleoptionrecords_p.h"

TitleBarStyleOption::TitleBarStyleOption()
    : QStyleOptionTitleBar(Version)
    , backstageVisible(false)
    , captionAlignment(0)
{
    // The popup and window title bar records have the same type and version, so this entry tells
    // the three apart.
    StyleOptionRecords::attach(this, typeid(*this));
}

TitleBarStyleOption::TitleBarStyleOption(const TitleBarStyleOption &other)
    : QStyleOptionTitleBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

TitleBarStyleOption &TitleBarStyleOption::operator=(const TitleBarStyleOption &other) = default;

TitleBarStyleOption::~TitleBarStyleOption()
{
    StyleOptionRecords::detach(this);
}
