/*
 * Declares a Qt widget style that adds a switchable theme to CommonStyle. The overrides answer
 * Qt's questions about geometry, sizes, hints and icons, while the painting sits in
 * AdobePhotoshopStylePrivate, which orv_d() hands out. The theme chosen through setTheme() is what
 * the private drawing code branches on.
 */
#ifndef ADOBEPHOTOSHOPSTYLE_H
#define ADOBEPHOTOSHOPSTYLE_H

#include "commonstyle.h"
#include "orvanestyle_global.h"

class AdobePhotoshopStylePrivate;

// The grey look of an image editor, in LightGray, Gray, DarkGray and Black.
class ORVANE_STYLE_EXPORT AdobePhotoshopStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)

public:
    enum Theme
    {
        LightGray = 0,
        Gray = 1,
        DarkGray = 2,
        Black = 3
    };
    // Registers the enumerators with the meta-object system, so the theme property can be read and
    // written by name.
    Q_ENUM(Theme)

    AdobePhotoshopStyle();
    ~AdobePhotoshopStyle() override;

    // Reloads the configuration for a changed theme, re-polishing once.
    void setTheme(Theme theme);
    Theme theme() const;

    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // The const overload keeps const methods from changing the private object.
    AdobePhotoshopStylePrivate &orv_d();
    const AdobePhotoshopStylePrivate &orv_d() const;

    Q_DISABLE_COPY(AdobePhotoshopStyle)
};

#endif // ADOBEPHOTOSHOPSTYLE_H
