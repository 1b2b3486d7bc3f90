/*
 * Declares a tool button option with no fields of its own, set apart by version 101.
 */
#ifndef RIBBONSYSTEMBUTTONSTYLEOPTION_H
#define RIBBONSYSTEMBUTTONSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// The ribbon's system button.
class ORVANE_BASE_EXPORT RibbonSystemButtonStyleOption : public QStyleOptionToolButton
{
public:
    // Same type as QStyleOptionToolButton, so code that casts to the Qt class still accepts this
    // record.
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    RibbonSystemButtonStyleOption();
    RibbonSystemButtonStyleOption(const RibbonSystemButtonStyleOption &other);
    RibbonSystemButtonStyleOption &operator=(const RibbonSystemButtonStyleOption &other);
    ~RibbonSystemButtonStyleOption();
};

#endif // RIBBONSYSTEMBUTTONSTYLEOPTION_H
