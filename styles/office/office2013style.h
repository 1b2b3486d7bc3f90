#ifndef OFFICE2013STYLE_H
#define OFFICE2013STYLE_H

#include "officestyle.h"

class Office2013StylePrivate;

// A flat look built on one accent colour, in three themes.
class ORVANE_STYLE_EXPORT Office2013Style : public OfficeStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)

public:
    enum Theme
    {
        White = 0,
        Gray = 1,
        Dark = 2
    };
    Q_ENUM(Theme)

    Office2013Style();
    ~Office2013Style() override;

    // Reloads the configuration for a changed theme, re-polishing once.
    void setTheme(Theme theme);
    Theme theme() const;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;

private:
    Q_DISABLE_COPY(Office2013Style)
};

#endif // OFFICE2013STYLE_H
