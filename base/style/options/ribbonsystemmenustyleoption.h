#ifndef RIBBONSYSTEMMENUSTYLEOPTION_H
#define RIBBONSYSTEMMENUSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtWidgets/QStyleOption>

// The system menu popup.
class ORVANE_BASE_EXPORT RibbonSystemMenuStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 3 };
    enum StyleOptionVersion { Version = 1 };

    RibbonSystemMenuStyleOption();
    RibbonSystemMenuStyleOption(const RibbonSystemMenuStyleOption &other);
    RibbonSystemMenuStyleOption &operator=(const RibbonSystemMenuStyleOption &other);
    ~RibbonSystemMenuStyleOption();

    bool hasSidePanel; // page popups or a preview beside the action list
    int listWidth; // width of the action list column
    int menuHeight; // height of the menu's size hint
    QMargins frameMargins; // the menu's frame margins
};

#endif // RIBBONSYSTEMMENUSTYLEOPTION_H
