/*
 * Declares a tool bar option that differs from QStyleOptionToolBar by its version, not by extra
 * data.
 */
#ifndef RIBBONQUICKACCESSBARSTYLEOPTION_H
#define RIBBONQUICKACCESSBARSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// The quick access bar.
class ORVANE_BASE_EXPORT RibbonQuickAccessBarStyleOption : public QStyleOptionToolBar
{
public:
    enum StyleOptionType { Type = SO_ToolBar };
    // Above Qt's own version, so qstyleoption_cast to this class returns null for a plain
    // QStyleOptionToolBar.
    enum StyleOptionVersion { Version = 101 };

    RibbonQuickAccessBarStyleOption();
    RibbonQuickAccessBarStyleOption(const RibbonQuickAccessBarStyleOption &other);
    RibbonQuickAccessBarStyleOption &operator=(const RibbonQuickAccessBarStyleOption &other);
    ~RibbonQuickAccessBarStyleOption();
};

#endif // RIBBONQUICKACCESSBARSTYLEOPTION_H
