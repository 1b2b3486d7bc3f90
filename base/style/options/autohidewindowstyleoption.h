#ifndef AUTOHIDEWINDOWSTYLEOPTION_H
#define AUTOHIDEWINDOWSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// Frame of a docking auto-hide window.
class ORVANE_BASE_EXPORT AutoHideWindowStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    AutoHideWindowStyleOption();
    AutoHideWindowStyleOption(const AutoHideWindowStyleOption &other);
    AutoHideWindowStyleOption &operator=(const AutoHideWindowStyleOption &other);
    ~AutoHideWindowStyleOption();

    int side; // side it slides out from: 1 left, 2 right, 3 top, 4 bottom
};

#endif // AUTOHIDEWINDOWSTYLEOPTION_H
