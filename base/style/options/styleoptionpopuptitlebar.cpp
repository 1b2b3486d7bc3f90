#include "styleoptionpopuptitlebar.h"

StyleOptionPopupTitleBar::StyleOptionPopupTitleBar()
    : QStyleOptionTitleBar(Version)
{
}

StyleOptionPopupTitleBar::StyleOptionPopupTitleBar(const StyleOptionPopupTitleBar &other)
    : QStyleOptionTitleBar(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionPopupTitleBar &StyleOptionPopupTitleBar::operator=(const StyleOptionPopupTitleBar &other) = default;

StyleOptionPopupTitleBar::~StyleOptionPopupTitleBar() = default;
