/*
 * Declares the private half of a Qt style that paints docking, menu, tool bar, tab, ribbon and
 * common widget parts by overriding the hooks of CommonStylePrivate. A paint hook receives the
 * style option, the painter and the widget and answers with a bool, while the other overrides
 * supply fonts, palette, metrics, rectangles, pixmaps and colors. The theme they share is one
 * public int, m_theme, and the hooks are const, so painting cannot assign it. A change of theme
 * therefore happens outside them, through m_theme and the non-const updateTheme().
 */
#ifndef VISUALSTUDIO2019STYLE_P_H
#define VISUALSTUDIO2019STYLE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "commonstyle_p.h"
#include "orvanestyle_global.h"
#include "visualstudio2019style.h"

// A forward declaration is enough because contextTabFill() takes only a pointer; code that reads
// the option's fields needs the full definition.
class RibbonOptionHeaderStyleOption;

// Each hook is marked override, so a signature changed in CommonStylePrivate stops the build here
// instead of leaving a hook that is silently never called.
class ORVANE_STYLE_AUTOTEST_EXPORT VisualStudio2019StylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    VisualStudio2019StylePrivate();
    ~VisualStudio2019StylePrivate() override;

    bool isOrvaneStyle() const override;
    // Works on the caller's palette in place; nothing is returned, so the reference is the only
    // way the result gets out.
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QFont> getFontList() const override;
    // The marker is painted one sub-control per call, so subControl has to be told apart from
    // whatever the option describes.
    bool drawHighDpiAreaDockMarker(QStyle::SubControl subControl, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const override;
    bool drawHighDpiWindowClientDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                           QPainter *painter, const QWidget *widget) const override;
    bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // One hook serves several arrow primitives, which is why the element travels with the option;
    // arrowPixmap() takes the same kind of id.
    bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorTabClose(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawFrameDockWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelStatusBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // From here to drawSlider() the option is a QStyleOptionComplex, which also tells which
    // sub-controls to draw and which one is active. Cast it with qstyleoption_cast before reading
    // fields of a concrete option type.
    bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    int basePixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const override;
    bool drawMenuBarEmptyArea(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawShapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSizeGrip(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // The two ends of a scroll bar share this hook, and the two page areas share the next one;
    // only the element tells them apart.
    bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonTabShapeLabel(const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawRibbonTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    QRect dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                             const QWidget *widget) const override;
    QPixmap dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                               const QWidget *widget) const override;
    // Takes a palette and two flags instead of an option and a widget, so a caller without either
    // can ask for the color.
    QColor titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const override;

    // Assigning m_theme runs no code by itself, as it is a plain public member; whatever is
    // derived from it is refreshed by an explicit call.
    void updateTheme();
    // The fill behind the tabs of a contextual group that is not selected.
    QColor contextTabFill(const RibbonOptionHeaderStyleOption *tab) const;
    // The image for an arrow id from the public style's standard pixmaps.
    QPixmap arrowPixmap(QStyle::PrimitiveElement element, const QStyleOption *option, const QWidget *widget) const;

    // Being an int, it accepts values outside the enum without a cast, so code that switches on it
    // needs a path for them.
    int m_theme; // a VisualStudio2019Style::Theme; other values keep Blue's entries

private:
    // A QObject cannot be copied; deleting both copy operations here gives a clear error at the
    // place that tries.
    Q_DISABLE_COPY(VisualStudio2019StylePrivate)
};

#endif // VISUALSTUDIO2019STYLE_P_H
