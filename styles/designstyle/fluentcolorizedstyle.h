/*
 * Adds a nine-colour scheme to the Microsoft365 design: each colour has a getter that returns a
 * reference and a slot that sets it. The class has its own Theme, theme() and setTheme(), which
 * hide the base's non-virtual ones, so a call through a Microsoft365Style pointer gets the
 * two-theme versions. The polish overrides are where the scheme can reach the palettes.
 */
#ifndef FLUENTCOLORIZEDSTYLE_H
#define FLUENTCOLORIZEDSTYLE_H

#include "microsoft365style.h"

class FluentColorizedStylePrivate;

// The Microsoft365 design with a scheme of nine colours laid over the
// application palette and the navigation widgets' palettes.
class ORVANE_STYLE_EXPORT FluentColorizedStyle : public Microsoft365Style
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        Light = 0,
        Dark = 1,
        Blue = 2,
        LightBlue = 3,
        Red = 4,
        Custom = 5
    };
    Q_ENUM(Theme)

    FluentColorizedStyle();
    ~FluentColorizedStyle() override;

    Theme theme() const;
    void setTheme(Theme theme);

    const QColor &windowColor() const;
    const QColor &windowTextColor() const;
    const QColor &materialColor() const;
    const QColor &tileMenuColor() const;
    const QColor &menuColor() const;
    const QColor &linkColor() const;
    const QColor &itemColor() const;
    const QColor &itemTextColor() const;
    const QColor &captionColor() const;

    // Declaring these two hides QStyle::polish(QApplication *) for calls by name on this class;
    // virtual calls through QStyle still reach it.
    void polish(QPalette &palette) override;
    void polish(QWidget *widget) override;

    FluentColorizedStylePrivate &orv_d();
    const FluentColorizedStylePrivate &orv_d() const;

public Q_SLOTS:
    void setWindowColor(const QColor &color);
    void setWindowTextColor(const QColor &color);
    void setMaterialColor(const QColor &color);
    void setTileMenuColor(const QColor &color);
    void setMenuColor(const QColor &color);
    void setLinkColor(const QColor &color);
    void setItemColor(const QColor &color);
    void setItemTextColor(const QColor &color);
    void setCaptionColor(const QColor &color);

private:
    // A pointer to member can be declared while the private class is only forward declared.
    void setColor(QColor FluentColorizedStylePrivate::*member, const QColor &color);
    Q_DISABLE_COPY(FluentColorizedStyle)
};

#endif // FLUENTCOLORIZEDSTYLE_H
