#ifndef TITLEBARSTYLEOPTION_H
#define TITLEBARSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QRect>
#include <QtGui/QFont>
#include <QtWidgets/QStyleOption>

// The window caption drawn by the ribbon.
class ORVANE_BASE_EXPORT TitleBarStyleOption : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType { Type = SO_TitleBar };
    enum StyleOptionVersion { Version = 101 };

    TitleBarStyleOption();
    TitleBarStyleOption(const TitleBarStyleOption &other);
    TitleBarStyleOption &operator=(const TitleBarStyleOption &other);
    ~TitleBarStyleOption();

    QRect captionRect; // where the caption is drawn
    bool backstageVisible; // the backstage view is shown
    int captionAlignment; // text flags of the caption
    QRect titleBarRect; // a rectangle of the caption row; not read by the base drawing
    QFont captionFont; // caption font
};

#endif // TITLEBARSTYLEOPTION_H
