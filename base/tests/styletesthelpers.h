// Fixtures of the style drawing tests: a CommonStyle whose engine the test
// reaches, with the engine's protected drawing routines opened up, and
// helpers that paint into an image and read its pixels back.
#ifndef STYLETESTHELPERS_H
#define STYLETESTHELPERS_H

#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QStyleFactory>

#include <functional>

// The engine with its protected routines public for the tests. With orvane
// set it behaves as the private part of an application style of the suite.
class TestEngine : public CommonStylePrivate
{
public:
    explicit TestEngine(bool orvane = false)
        : m_orvane(orvane)
    {
    }

    bool isOrvaneStyle() const override { return m_orvane; }

    // A configured colour for the MDI frame, as an application style's
    // configuration would give; invalid unless a test sets it.
    QColor mdiFrameColor;
    QColor colorSubControl(const QString &className, const QString &subControl, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const override
    {
        if (className == QLatin1String("QMdiSubWindow") && subControl == QLatin1String("MdiFrameWindow"))
            return mdiFrameColor;
        return CommonStylePrivate::colorSubControl(className, subControl, group, role);
    }

    using CommonStylePrivate::buttonHighlightColor;
    using CommonStylePrivate::dockWidgetTitleLayout;
    using CommonStylePrivate::drawfillTitleBar;
    using CommonStylePrivate::drawIconDp;
    using CommonStylePrivate::drawIndicatorArrowDp;
    using CommonStylePrivate::drawLineDPI;
    using CommonStylePrivate::drawTitleBarText;
    using CommonStylePrivate::drawToolButtonLabelDp;
    using CommonStylePrivate::drawWidgetPixmap;
    using CommonStylePrivate::findAnimation;
    using CommonStylePrivate::m_clrCloseButton;
    using CommonStylePrivate::m_clrCloseButtonHighlight;
    using CommonStylePrivate::roundedAngle;
    using CommonStylePrivate::stopAnimation;
    using CommonStylePrivate::tabBarTabLayout;
    using CommonStylePrivate::titleBarFrameColor;
    using CommonStylePrivate::titleBarWindowColor;

private:
    bool m_orvane;
};

// A CommonStyle over Fusion whose engine is a TestEngine.
class TestStyle : public CommonStyle
{
public:
    explicit TestStyle(bool orvane = false)
        : CommonStyle(*new TestEngine(orvane))
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    TestEngine &engine() { return static_cast<TestEngine &>(orv_d()); }
};

namespace StyleTest {

constexpr QRgb untouched = 0x00000000;

// Paints into a transparent image, so that what a hook leaves alone stays 0.
inline QImage render(const QSize &size, const std::function<void(QPainter *)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return image;
}

inline bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != untouched)
                return false;
        }
    }
    return true;
}

// Whether two colours agree in every channel, alpha included, within tolerance.
inline bool channelsClose(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// Whether the pixel shows colour (alpha included), within tolerance per channel.
inline bool hasColor(const QImage &image, const QPoint &at, const QColor &color, int tolerance = 2)
{
    return channelsClose(image.pixelColor(at), color, tolerance);
}

// Whether two images of one size differ by at most tolerance in any channel.
inline bool sameImage(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!channelsClose(QColor::fromRgba(a.pixel(x, y)), QColor::fromRgba(b.pixel(x, y)), tolerance))
                return false;
        }
    }
    return true;
}

// The bounding box of every pixel that is not transparent, within rect.
inline QRect paintedBounds(const QImage &image, const QRect &rect = QRect())
{
    const QRect area = rect.isNull() ? image.rect() : rect.intersected(image.rect());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A palette whose roles are told apart easily in pixels.
inline QPalette testPalette()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(role, color);
    };
    set(QPalette::Window, QColor(200, 200, 200));
    set(QPalette::WindowText, QColor(0, 0, 0));
    set(QPalette::Base, QColor(255, 255, 255));
    set(QPalette::Text, QColor(0, 0, 255));
    set(QPalette::Button, QColor(220, 220, 220));
    set(QPalette::ButtonText, QColor(20, 20, 20));
    set(QPalette::Light, QColor(250, 250, 250));
    set(QPalette::Midlight, QColor(230, 230, 230));
    set(QPalette::Mid, QColor(90, 160, 90));
    set(QPalette::Dark, QColor(40, 40, 40));
    set(QPalette::Shadow, QColor(10, 10, 10));
    set(QPalette::Highlight, QColor(0, 120, 215));
    set(QPalette::HighlightedText, QColor(255, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(150, 150, 220));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(240, 240, 240));
    palette.setColor(QPalette::Inactive, QPalette::Mid, QColor(120, 120, 60));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(100, 100, 100));
    return palette;
}

} // namespace StyleTest

#endif // STYLETESTHELPERS_H
