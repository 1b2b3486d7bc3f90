#ifndef RIBBONOPTIONHEADERSTYLEOPTION_H
#define RIBBONOPTIONHEADERSTYLEOPTION_H

#include "orvanebase_global.h"
#include "styleoptiontab.h"

#include <QtCore/QRect>
#include <QtGui/QColor>

// A ribbon tab. Version 201 tells it from a plain StyleOptionTab.
class ORVANE_BASE_EXPORT RibbonOptionHeaderStyleOption : public StyleOptionTab
{
public:
    enum StyleOptionType { Type = SO_Tab };
    enum StyleOptionVersion { Version = 201 };

    RibbonOptionHeaderStyleOption();
    // Takes the tab option and its three fields; the own fields keep their
    // defaults and the version becomes 201 whatever the tab's version.
    RibbonOptionHeaderStyleOption(const StyleOptionTab &tab);
    RibbonOptionHeaderStyleOption(const RibbonOptionHeaderStyleOption &other);
    RibbonOptionHeaderStyleOption &operator=(const RibbonOptionHeaderStyleOption &other);
    ~RibbonOptionHeaderStyleOption();

    bool firstContextTab; // first tab of its contextual group
    bool lastContextTab; // last tab of its contextual group
    bool minimized; // the ribbon is minimized
    QRect firstContextTabRect; // first tab of the group, in that tab's coordinates
    QRect lastContextTabRect; // last tab of the group
    QColor contextColor; // context colour of the tab's page
    int textAlignment; // alignment of the tab caption
};

#endif // RIBBONOPTIONHEADERSTYLEOPTION_H
