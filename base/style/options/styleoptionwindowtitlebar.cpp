#include "styleoptionwindowtitlebar.h"

StyleOptionWindowTitleBar::StyleOptionWindowTitleBar()
    : QStyleOptionTitleBar(Version)
    , frameMargins(0, 0, 0, 0)
    , extendViewIntoTitleBar(false)
    , darkModeButtonOn(false)
{
}

StyleOptionWindowTitleBar::StyleOptionWindowTitleBar(const StyleOptionWindowTitleBar &other)
    : QStyleOptionTitleBar(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionWindowTitleBar &StyleOptionWindowTitleBar::operator=(const StyleOptionWindowTitleBar &other) = default;

StyleOptionWindowTitleBar::~StyleOptionWindowTitleBar() = default;
