/*
 * Builds, copies and ends the record of a popup's title bar, a Qt title bar option plus a picture.
 */
#include "styleoptionpopuptitlebar.h"
#include "styleoptionrecords_p.h"

// pixmap starts out null, so a record may reach the drawing code without a picture.
StyleOptionPopupTitleBar::StyleOptionPopupTitleBar()
    : QStyleOptionTitleBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

StyleOptionPopupTitleBar::StyleOptionPopupTitleBar(const StyleOptionPopupTitleBar &other)
    : QStyleOptionTitleBar(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionPopupTitleBar &StyleOptionPopupTitleBar::operator=(const StyleOptionPopupTitleBar &other) = default;

StyleOptionPopupTitleBar::~StyleOptionPopupTitleBar()
{
    StyleOptionRecords::detach(this);
}
