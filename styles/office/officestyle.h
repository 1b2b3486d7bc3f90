#ifndef OFFICESTYLE_H
#define OFFICESTYLE_H

#include "commonstyle.h"
#include "orvanestyle_global.h"

#include <QtGui/QColor>

class OfficeStylePrivate;

// The common base of the Office-look styles: an accent colour from a fixed
// table or chosen freely, and the drawing both Office styles share. Not
// instantiated by itself; the concrete styles bring their private part.
class ORVANE_STYLE_EXPORT OfficeStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(bool activeTabAccented READ isActiveTabAccented WRITE setActiveTabAccented)
    Q_PROPERTY(bool ignoreMDIWindowTitle READ isMDIWindowTitleIgnored WRITE setMDIWindowTitleIgnored)

public:
    enum AccentColor : int
    {
        AccentColorBlue = 0,
        AccentColorBrown,
        AccentColorGreen,
        AccentColorLime,
        AccentColorMagenta,
        AccentColorOrange,
        AccentColorPink,
        AccentColorPurple,
        AccentColorRed,
        AccentColorTeal
    };

    enum OfficePopupDecoration
    {
        PopupSystemDecoration = 0,
        PopupCompatibleDecoration,
        PopupOfficeFlatDecoration,
        PopupMSNDecoration
    };

    ~OfficeStyle() override;

    // The table colour of an accent; AccentColorBlue's for a value outside it.
    static QColor accentTableColor(AccentColor accent);

    QColor accentColor() const;
    // -1 while a free colour is in use.
    AccentColor accentIndexColor() const;
    void setAccentColor(const QColor &color);
    void setAccentColor(AccentColor accent);

    bool isActiveTabAccented() const;
    void setActiveTabAccented(bool accented);
    // Stored for the application; the style draws nothing differently.
    bool isMDIWindowTitleIgnored() const;
    void setMDIWindowTitleIgnored(bool ignore);
    OfficePopupDecoration popupDecoration() const;
    void setPopupDecoration(OfficePopupDecoration decoration);

    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void unpolish(QApplication *application) override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;

protected:
    // Adopts d (deleted with the style) and registers the style set's
    // configuration bundles.
    explicit OfficeStyle(OfficeStylePrivate &d);

    OfficeStylePrivate &orv_d();
    const OfficeStylePrivate &orv_d() const;

private:
    friend class OfficeStylePrivate;
    Q_DISABLE_COPY(OfficeStyle)
};

#endif // OFFICESTYLE_H
