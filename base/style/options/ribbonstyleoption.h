#ifndef RIBBONSTYLEOPTION_H
#define RIBBONSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtWidgets/QStyleOption>

// The ribbon bar's background and frame.
class ORVANE_BASE_EXPORT RibbonStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonStyleOption();
    RibbonStyleOption(const RibbonStyleOption &other);
    RibbonStyleOption &operator=(const RibbonStyleOption &other);
    ~RibbonStyleOption();

    QRect tabBarRect; // geometry of the tab row
    QRect currentTabRect; // current tab in ribbon coordinates; the page frame breaks there
    int titleBarHeight; // title height when the window draws its own styled frame, else 0
    bool minimized; // the ribbon is minimized
    bool backstageVisible; // the backstage view is shown
    int gapSide; // side where the current tab joins the page frame: 1 top, 2 bottom
    int quickAccessBarPosition; // the quick access bar position
    QColor contextColor; // context colour of the current page
};

#endif // RIBBONSTYLEOPTION_H
