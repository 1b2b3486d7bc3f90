/*
 * Replaces the painting and colour hooks of CommonStylePrivate with versions for a themed look.
 * The drawing methods are const and receive the option, painter and widget per call, so what they
 * share between calls is the object's own state, chiefly the theme number and the menu bar height.
 * The theme number feeds isDarkTheme(), which in turn picks the image state for standard icons.
 * The free functions in PhotoshopDrawing sit outside the class and cannot see that theme, so a
 * caller has to pass in colours already chosen for it. In mixColors, channels 200 and 100 at 25
 * percent give 50 + 75 = 125.
 */
#ifndef ADOBEPHOTOSHOPSTYLE_P_H
#define ADOBEPHOTOSHOPSTYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "adobephotoshopstyle.h"
#include "commonstyle_p.h"
#include "orvanestyle_global.h"

// Q_OBJECT means moc has to process this header, and copying is disabled, so an instance is handed
// around by pointer or reference.
class ORVANE_STYLE_AUTOTEST_EXPORT AdobePhotoshopStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    AdobePhotoshopStylePrivate();
    // Overrides a virtual destructor, so deleting through a CommonStylePrivate pointer also runs
    // this one.
    ~AdobePhotoshopStylePrivate() override;

    // Virtual and non-const, unlike the drawing hooks, so it may set members. A call made from a
    // base class constructor would not reach this version, because the derived part does not exist
    // yet at that point.
    void init() override;
    bool isOrvaneStyle() const override;
    // Returns the map by value; the caller can alter its copy without touching the style.
    QMap<QString, QFont> getFontList() const override;
    // This hook and those below must match the base signature exactly, const included, or override
    // stops the build. The option arrives as the base type, so subclass fields need a
    // qstyleoption_cast, which yields null when the type or version does not fit.
    bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Takes the primitive element as well, since one method serves several arrow primitives and
    // the option alone does not say which was asked for.
    bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorBranch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewRow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Complex controls get a QStyleOptionComplex, whose subControls tell which parts to paint and
    // whose activeSubControls tell which part is being interacted with.
    bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // The element separates the add-line from the sub-line button; orientation comes from the
    // option's state.
    bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Qt's common style paints a header's section before its label, so an opaque fill belongs here
    // and not in drawHeaderLabel().
    bool drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Gets no widget, so the colour can follow only the palette and the style's own state.
    QColor ribbonBackstageMenuColor(const QPalette &palette) const override;
    bool drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    QColor textGalleryItem(const QPalette &palette) const override;
    // Two adjacent bools: swapping highlightDn and border compiles silently, so check the order at
    // each call.
    QColor buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                const QWidget *widget) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const override;

    // Neither virtual nor const: it is called on this type and may change members, which the const
    // drawing methods then read.
    void updateTheme();
    // Compares with just two values, so any other number, even one outside the enum, counts as
    // light. With m_theme at Black this is true and imageState() gives White; with LightGray it is
    // false and imageState() gives Black.
    bool isDarkTheme() const { return m_theme == AdobePhotoshopStyle::DarkGray || m_theme == AdobePhotoshopStyle::Black; }
    // Standard images in "White" on the dark themes, else "Black".
    ImageState imageState() const { return isDarkTheme() ? White : Black; }
    // The outline of a title-bar button, open at the top.
    void drawTitleBarButtonFrame(QPainter *painter, const QStyleOption *option, const QRect &rect, bool hovered,
                                 bool pressed) const;

    // Has no initializer here, nor does m_theme, so both must be assigned before a drawing method
    // or isDarkTheme() reads them.
    int m_menuBarHeight;
    int m_theme; // an AdobePhotoshopStyle::Theme; other values keep LightGray's entries

private:
    Q_DISABLE_COPY(AdobePhotoshopStylePrivate)
};

// Helpers of the drawing.
namespace PhotoshopDrawing {
// first * percent / 100 + second * (100 - percent) / 100 per channel; first's alpha.
ORVANE_STYLE_AUTOTEST_EXPORT QColor mixColors(const QColor &first, const QColor &second, int percent);
// The side of the configured standard images for the widget's screen.
ORVANE_STYLE_AUTOTEST_EXPORT QSize standardImageSize(const QWidget *widget);
// A pixmap of logical size at the application's device pixel ratio.
ORVANE_STYLE_AUTOTEST_EXPORT QPixmap createDevicePixmap(const QSize &logicalSize);
} // namespace PhotoshopDrawing

#endif // ADOBEPHOTOSHOPSTYLE_P_H
