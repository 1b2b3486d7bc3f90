#ifndef DCSTYLE_H
#define DCSTYLE_H

#include "commonstyle.h"
#include "orvanestyle_global.h"

class DCStylePrivate;

// The base of the styles whose whole look comes from a design document: each
// element is drawn and measured from a named component of the document, and
// whatever the document lacks is left to the style engine.
class ORVANE_STYLE_EXPORT DCStyle : public CommonStyle
{
    Q_OBJECT
public:
    ~DCStyle() override;

    // The settings take effect at once: a style in use polishes its widgets
    // again, as a theme switch does. A menu unpolished by this style keeps
    // Qt::NoDropShadowWindowHint set after it leaves the style.

    double scaleFactor() const;
    void setScaleFactor(double factor);
    bool comboBoxPopup() const;
    void setComboBoxPopup(bool popup);
    bool isMenuScrollable() const;
    void setMenuScrollable(bool scrollable);
    bool menuDropShadow() const;
    void setMenuDropShadow(bool shadow);
    Qt::ToolButtonStyle toolButtonStyle() const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    double layoutHorizontalSpacing() const;
    void setLayoutHorizontalSpacing(double spacing);
    double layoutVerticalSpacing() const;
    void setLayoutVerticalSpacing(double spacing);
    double windowFrameRadius() const;
    void setWindowFrameRadius(double radius);

    // Replaces the design as a whole; false leaves no design at all, and
    // the style draws with its plain fallback until a design is loaded
    // again. The built-in designs are resources of the library:
    // ":/res/Microsoft365/Microsoft365Style.designq" (Microsoft365Style,
    // FluentColorizedStyle) and ":/res/WindowsUI/WindowsUIStyle.designq"
    // (WindowsUIStyle); loading the style's own one brings it back.
    bool loadDesign(const QString &fileName);

    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QApplication *application) override;
    void unpolish(QWidget *widget) override;
    QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

protected:
    // Adopts d (deleted with the style) and runs its init(); loads no design.
    explicit DCStyle(DCStylePrivate &d);

    QString themeName() const;
    // Resets the style when the theme changed, or always when forced.
    void setThemeName(const QString &name, bool force = false);

    bool eventFilter(QObject *watched, QEvent *event) override;

    DCStylePrivate &orv_d();
    const DCStylePrivate &orv_d() const;

private:
    void refreshInUse();
    friend class DCStylePrivate;
    Q_DISABLE_COPY(DCStyle)
};

#endif // DCSTYLE_H
