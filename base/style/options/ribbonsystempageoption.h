#ifndef RIBBONSYSTEMPAGEOPTION_H
#define RIBBONSYSTEMPAGEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QStyleOption>

// A page popup of the system menu.
class ORVANE_BASE_EXPORT RibbonSystemPageOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 4 };
    enum StyleOptionVersion { Version = 1 };

    RibbonSystemPageOption();
    RibbonSystemPageOption(const RibbonSystemPageOption &other);
    RibbonSystemPageOption &operator=(const RibbonSystemPageOption &other);
    ~RibbonSystemPageOption();

    QString caption; // caption of the page popup
    QRect captionRect; // the caption band
};

#endif // RIBBONSYSTEMPAGEOPTION_H
