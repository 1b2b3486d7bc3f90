#ifndef RIBBONBACKSTAGESTYLEOPTION_H
#define RIBBONBACKSTAGESTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// The backstage view and its menu.
class ORVANE_BASE_EXPORT RibbonBackstageStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonBackstageStyleOption();
    RibbonBackstageStyleOption(const RibbonBackstageStyleOption &other);
    RibbonBackstageStyleOption &operator=(const RibbonBackstageStyleOption &other);
    ~RibbonBackstageStyleOption();

    int index; // not set by the ribbon and not read by the base drawing
};

#endif // RIBBONBACKSTAGESTYLEOPTION_H
