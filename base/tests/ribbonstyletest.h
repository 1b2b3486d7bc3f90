// Shared fixture of the ribbon drawing tests: stand-ins for the ribbon
// library's widget classes, which the style recognises by class name, a
// palette whose roles all differ, and rendering into a marked canvas.
#ifndef RIBBONSTYLETEST_H
#define RIBBONSTYLETEST_H

#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

#include <functional>

#define ORVANE_RIBBON_STAND_IN(Name)                                                               \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        explicit Name(QWidget *parent = nullptr)                                                   \
            : QWidget(parent)                                                                      \
        {                                                                                          \
        }                                                                                          \
    };

ORVANE_RIBBON_STAND_IN(RibbonBar)
ORVANE_RIBBON_STAND_IN(RibbonTabBar)
ORVANE_RIBBON_STAND_IN(RibbonButton)
ORVANE_RIBBON_STAND_IN(RibbonGallery)
ORVANE_RIBBON_STAND_IN(RibbonSystemMenu)
ORVANE_RIBBON_STAND_IN(RibbonPageSystemPopup)
ORVANE_RIBBON_STAND_IN(OfficePopupMenu)
ORVANE_RIBBON_STAND_IN(RibbonSearchBar)
ORVANE_RIBBON_STAND_IN(RibbonQuickAccessBar)
ORVANE_RIBBON_STAND_IN(RibbonQuickAccessButton)
ORVANE_RIBBON_STAND_IN(RibbonTitleBarWidget)
// Names that merely contain a recognised name; the style must not take them
// for the ribbon's classes.
ORVANE_RIBBON_STAND_IN(RibbonButtonRow)
ORVANE_RIBBON_STAND_IN(MyRibbonGallery)
ORVANE_RIBBON_STAND_IN(RibbonSystemMenuHost)
ORVANE_RIBBON_STAND_IN(RibbonBarTitle)

namespace RibbonStyleTest {

// Drawn by no element, so an untouched pixel keeps it.
constexpr QRgb background = 0xFFFF00FF;

// Every role its own colour, so a pixel tells which role was drawn.
inline QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, QColor(20, 20, 20));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Text, QColor(10, 10, 10));
    palette.setColor(QPalette::Button, QColor(225, 225, 225));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
    palette.setColor(QPalette::Light, QColor(252, 252, 252));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, QColor(105, 105, 105));
    palette.setColor(QPalette::Shadow, QColor(1, 1, 1));
    palette.setColor(QPalette::ToolTipText, QColor(30, 30, 30));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(121, 121, 121));
    return palette;
}

inline QImage render(const QSize &size, const std::function<void(QPainter *)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return image;
}

inline QColor pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// The colour as 8-bit RGB, to compare with pixels whatever its colour model.
inline QColor rgb(const QColor &color)
{
    return QColor::fromRgba(color.rgba());
}

inline bool untouched(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return false;
        }
    }
    return true;
}

// Pixels of the rectangle that are not the background.
inline int paintedIn(const QImage &image, const QRect &rect)
{
    int count = 0;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                ++count;
        }
    }
    return count;
}

inline int countColour(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color.rgba())
                ++count;
        }
    }
    return count;
}

// A CommonStyle over Fusion whose engine the tests reach.
class OpenStyle : public CommonStyle
{
public:
    explicit OpenStyle(QStyle *base = QStyleFactory::create(QStringLiteral("Fusion")))
        : CommonStyle(base)
    {
    }
    CommonStylePrivate &engine() { return orv_d(); }
};

} // namespace RibbonStyleTest

#endif // RIBBONSTYLETEST_H
