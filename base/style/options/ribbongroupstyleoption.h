#ifndef RIBBONGROUPSTYLEOPTION_H
#define RIBBONGROUPSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QStyleOption>

// Ribbon groups and their captions.
class ORVANE_BASE_EXPORT RibbonGroupStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 2 };
    enum StyleOptionVersion { Version = 1 };

    RibbonGroupStyleOption();
    RibbonGroupStyleOption(const RibbonGroupStyleOption &other);
    RibbonGroupStyleOption &operator=(const RibbonGroupStyleOption &other);
    ~RibbonGroupStyleOption();

    int captionIndent; // space kept free at the right end of the caption
    int captionHeight; // height of the caption band at the bottom
    QString text; // caption
    QIcon icon; // icon of the collapsed group button
    QSize iconSize; // icon size
    int textAlignment; // caption alignment
    int textElideMode; // how a caption that does not fit is elided
    QColor color; // set by the ribbon for application styles
};

#endif // RIBBONGROUPSTYLEOPTION_H
