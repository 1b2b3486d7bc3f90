#ifndef MICROSOFT365STYLE_H
#define MICROSOFT365STYLE_H

#include "dcstyle.h"

class Microsoft365StylePrivate;

// The design style of the Microsoft365 design document; starts in its dark theme.
class ORVANE_STYLE_EXPORT Microsoft365Style : public DCStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        Light = 0,
        Dark = 1
    };
    Q_ENUM(Theme)

    Microsoft365Style();
    ~Microsoft365Style() override;

    Theme theme() const;
    void setTheme(Theme theme);

protected:
    explicit Microsoft365Style(Microsoft365StylePrivate &d);

private:
    Q_DISABLE_COPY(Microsoft365Style)
};

#endif // MICROSOFT365STYLE_H
