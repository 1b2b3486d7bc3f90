/*
 * Builds the record of the suite's window title bar and lists its class.
 */
#include "styleoptionwindowtitlebar.h"
#include "styleoptionrecords_p.h"

// titleRect starts null and windowSize invalid, at -1 by -1, until the caller fills them in.
StyleOptionWindowTitleBar::StyleOptionWindowTitleBar()
    : QStyleOptionTitleBar(Version)
    , frameMargins(0, 0, 0, 0)
    , extendViewIntoTitleBar(false)
    , darkModeButtonOn(false)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// The two flags are uninitialised until the assignment below, so nothing may read them before it.
StyleOptionWindowTitleBar::StyleOptionWindowTitleBar(const StyleOptionWindowTitleBar &other)
    : QStyleOptionTitleBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionWindowTitleBar &StyleOptionWindowTitleBar::operator=(const StyleOptionWindowTitleBar &other) = default;

StyleOptionWindowTitleBar::~StyleOptionWindowTitleBar()
{
    StyleOptionRecords::detach(this);
}
