/*
 * Widget styles that paint one popup window in several looks, arranged as an inheritance tree in
 * which each theme overrides just the steps where it differs. Painting goes through the const
 * QStyle overrides, while the colours sit in members that the non-const refreshColors() is there
 * to fill, so a refresh has to come before the paint that should show it. Frame, metrics and
 * bodyIndent() describe one geometry and have to be changed together.
 */
#ifndef POPUPDRAWHELPER_H
#define POPUPDRAWHELPER_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QProxyStyle>

// The painting themes of the desktop alert: each draws the alert's frame,
// caption and close button and leaves everything else to the application
// style. The alert installs the base theme on itself.
class ORVANE_RIBBON_EXPORT PopupDrawHelper : public QProxyStyle
{
    Q_OBJECT
public:
    PopupDrawHelper();
    ~PopupDrawHelper() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    // Hit testing and subControlRect() are overridden beside the drawing because the area that
    // reacts to the mouse must match the area that is painted.
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Sets the theme's colours; the alert calls it when its style changes.
    virtual void refreshColors();
    // Width the frame keeps at the left of the body for its own drawing;
    // the alert places its body right of it and widens by as much.
    virtual int bodyIndent() const;

protected:
    static bool isPopupCaption(const QStyleOption *option);
    QRect baseSubControlRect(const QStyleOptionComplex *option, SubControl subControl) const;
    void drawCaptionText(const QStyleOptionComplex *option, QPainter *painter, const QRect &label, int width,
                         bool bold, const QColor &color) const;

public:
    // These are plain public members: writing to one repaints nothing by itself, so the widget
    // needs an update afterwards.
    QPalette m_palette;
    QPalette m_secondPalette;
    QColor m_captionTextColor;
    bool m_boldCaption = true;
};

// Caption drawing, hit testing and sub-control geometry are inherited from the base; the frame,
// metrics, colours and indent are its own.
class ORVANE_RIBBON_EXPORT PopupOffice2000DrawHelper : public PopupDrawHelper
{
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void refreshColors() override;
    int bodyIndent() const override;
};

// Shares the parent's pixel metrics but has its own indent, so a metric changed in the parent
// changes this theme too.
class ORVANE_RIBBON_EXPORT PopupMSNDrawHelper : public PopupOffice2000DrawHelper
{
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void refreshColors() override;
    int bodyIndent() const override;
};

// Has no bodyIndent() or hit test of its own, so both come from the base even though the
// sub-control rectangles are overridden here.
class ORVANE_RIBBON_EXPORT PopupOffice2003DrawHelper : public PopupDrawHelper
{
    Q_OBJECT
public:
    PopupOffice2003DrawHelper();

    // Declaring this overload hides the palette and application overloads of the base, which the
    // using line brings back.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void refreshColors() override;

protected:
    // Not virtual: a derived theme varies its colours by overriding refreshColors().
    void applySchemeColors();

public:
    int m_colorScheme = 0;
    QPalette m_captionPalette;
    // A default-constructed QColor is invalid, so these need values before the first button is
    // painted.
    QColor m_hoverFill;
    QColor m_pressedFill;
    QColor m_hoverBorder;
    QColor m_pressedBorder;
};

// Differs from its parent in colours alone; all drawing and geometry are inherited.
class ORVANE_RIBBON_EXPORT PopupOffice2007DrawHelper : public PopupOffice2003DrawHelper
{
    Q_OBJECT
public:
    void refreshColors() override;
};

// Overrides nothing. Q_OBJECT still gives it its own meta-object, so qobject_cast and the class
// name tell it from its parent.
class ORVANE_RIBBON_EXPORT PopupOffice2010DrawHelper : public PopupOffice2007DrawHelper
{
    Q_OBJECT
};

#endif // POPUPDRAWHELPER_H
