#ifndef OFFICE2016STYLE_H
#define OFFICE2016STYLE_H

#include "officestyle.h"

class Office2016StylePrivate;

// The second Office look: a ribbon and title bar in the accent colour
// (Colorful), or White, DarkGray and Black themes.
class ORVANE_STYLE_EXPORT Office2016Style : public OfficeStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)

public:
    enum Theme
    {
        Colorful = 0,
        White = 1,
        DarkGray = 2,
        Black = 3
    };
    Q_ENUM(Theme)

    Office2016Style();
    ~Office2016Style() override;

    // Reloads the configuration for a changed theme, re-polishing once.
    void setTheme(Theme theme);
    Theme theme() const;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    Q_DISABLE_COPY(Office2016Style)
};

#endif // OFFICE2016STYLE_H
