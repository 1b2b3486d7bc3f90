#ifndef BACKSTAGEBUTTONSTYLEOPTION_H
#define BACKSTAGEBUTTONSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

// Buttons of the ribbon backstage.
class ORVANE_BASE_EXPORT BackstageButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    BackstageButtonStyleOption();
    BackstageButtonStyleOption(const BackstageButtonStyleOption &other);
    BackstageButtonStyleOption &operator=(const BackstageButtonStyleOption &other);
    ~BackstageButtonStyleOption();

    bool flat; // draw the face without a border
    QTextDocument *document; // the caption as a text document; not owned
};

#endif // BACKSTAGEBUTTONSTYLEOPTION_H
