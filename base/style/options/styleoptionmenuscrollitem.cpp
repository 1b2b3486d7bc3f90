/*
 * Extends Qt's menu item option by one text and lists each such record by class.
 */
#include "styleoptionmenuscrollitem.h"
#include "styleoptionrecords_p.h"

StyleOptionMenuScrollItem::StyleOptionMenuScrollItem()
    : QStyleOptionMenuItem(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

StyleOptionMenuScrollItem::StyleOptionMenuScrollItem(const StyleOptionMenuScrollItem &other)
    : QStyleOptionMenuItem(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

// Memberwise, so a new field is copied without a change here; the class entry belongs to the
// address and is not touched.
StyleOptionMenuScrollItem &StyleOptionMenuScrollItem::operator=(const StyleOptionMenuScrollItem &other) = default;

StyleOptionMenuScrollItem::~StyleOptionMenuScrollItem()
{
    StyleOptionRecords::detach(this);
}
