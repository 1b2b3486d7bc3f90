#ifndef STYLEOPTIONMENUSCROLLITEM_H
#define STYLEOPTIONMENUSCROLLITEM_H

#include "orvanebase_global.h"

#include <QtCore/QString>
#include <QtWidgets/QStyleOption>

// Items of the scrolling popup menus and of the system menu.
class ORVANE_BASE_EXPORT StyleOptionMenuScrollItem : public QStyleOptionMenuItem
{
public:
    enum StyleOptionType { Type = SO_MenuItem };
    enum StyleOptionVersion { Version = 101 };

    StyleOptionMenuScrollItem();
    StyleOptionMenuScrollItem(const StyleOptionMenuScrollItem &other);
    StyleOptionMenuScrollItem &operator=(const StyleOptionMenuScrollItem &other);
    ~StyleOptionMenuScrollItem();

    QString description; // the action's tool tip, shown as a second line
};

#endif // STYLEOPTIONMENUSCROLLITEM_H
