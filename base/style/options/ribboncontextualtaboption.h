#ifndef RIBBONCONTEXTUALTABOPTION_H
#define RIBBONCONTEXTUALTABOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QStyleOption>

// Header of a group of contextual tabs.
class ORVANE_BASE_EXPORT RibbonContextualTabOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 5 };
    enum StyleOptionVersion { Version = 1 };

    RibbonContextualTabOption();
    RibbonContextualTabOption(const RibbonContextualTabOption &other);
    RibbonContextualTabOption &operator=(const RibbonContextualTabOption &other);
    ~RibbonContextualTabOption();

    QString text; // caption of the contextual group
    QFont font; // caption font
    QColor color; // fill colour of the header
    QColor textColor; // caption colour; invalid derives one from the fill
};

#endif // RIBBONCONTEXTUALTABOPTION_H
