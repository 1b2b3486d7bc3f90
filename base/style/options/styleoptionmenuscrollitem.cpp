#include "styleoptionmenuscrollitem.h"

StyleOptionMenuScrollItem::StyleOptionMenuScrollItem()
    : QStyleOptionMenuItem(Version)
{
}

StyleOptionMenuScrollItem::StyleOptionMenuScrollItem(const StyleOptionMenuScrollItem &other)
    : QStyleOptionMenuItem(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionMenuScrollItem &StyleOptionMenuScrollItem::operator=(const StyleOptionMenuScrollItem &other) = default;

StyleOptionMenuScrollItem::~StyleOptionMenuScrollItem() = default;
