#ifndef VISUALSTUDIO2019STYLE_H
#define VISUALSTUDIO2019STYLE_H

#include "commonstyle.h"
#include "orvanestyle_global.h"

class VisualStudio2019StylePrivate;

// The look of a code editor's shell: flat docking, document tabs and title
// bars in Blue, Light and Dark themes.
class ORVANE_STYLE_EXPORT VisualStudio2019Style : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)

public:
    enum Theme
    {
        Blue = 0,
        Dark = 1,
        Light = 2
    };
    Q_ENUM(Theme)

    VisualStudio2019Style();
    ~VisualStudio2019Style() override;

    // Reloads the configuration for a changed theme, re-polishing once.
    void setTheme(Theme theme);
    Theme theme() const;

    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;

protected:
    VisualStudio2019StylePrivate &orv_d();
    const VisualStudio2019StylePrivate &orv_d() const;

private:
    Q_DISABLE_COPY(VisualStudio2019Style)
};

#endif // VISUALSTUDIO2019STYLE_H
