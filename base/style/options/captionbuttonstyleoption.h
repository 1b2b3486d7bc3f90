#ifndef CAPTIONBUTTONSTYLEOPTION_H
#define CAPTIONBUTTONSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// Window caption buttons of the ribbon.
// Copies go through the Qt base's own copy constructor and so carry its
// version (1), not the extended version.
class ORVANE_BASE_EXPORT CaptionButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType { Type = SO_ToolButton };
    enum StyleOptionVersion { Version = 101 };

    CaptionButtonStyleOption();
    CaptionButtonStyleOption(const CaptionButtonStyleOption &other);
    CaptionButtonStyleOption(CaptionButtonStyleOption &&other);
    CaptionButtonStyleOption &operator=(const CaptionButtonStyleOption &other);
    CaptionButtonStyleOption &operator=(CaptionButtonStyleOption &&other);
    ~CaptionButtonStyleOption();
};

#endif // CAPTIONBUTTONSTYLEOPTION_H
