/*
 * Declares the option that carries a key tip's text to the style.
 */
#ifndef TEXTSTYLEOPTION_H
#define TEXTSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QString>
#include <QtWidgets/QStyleOption>

// Key tips.
class ORVANE_BASE_EXPORT TextStyleOption : public QStyleOption
{
public:
    // SO_CustomBase + 3 and + 4 are taken by the system menu and page records; a new custom type
    // needs another number.
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    TextStyleOption();
    TextStyleOption(const TextStyleOption &other);
    TextStyleOption &operator=(const TextStyleOption &other);
    ~TextStyleOption();

    QString text; // the text to show
};

#endif // TEXTSTYLEOPTION_H
