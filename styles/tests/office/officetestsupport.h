#ifndef OFFICETESTSUPPORT_H
#define OFFICETESTSUPPORT_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

// Unexpected warnings fail the running test; call from init(). The
// offscreen platform's note on size hints is the platform's, not a fault.
inline void failOnAnyWarning()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

// A white canvas of the given size.
inline QImage canvas(int width, int height, const QColor &fill = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

inline QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y)).toRgb();
}

// How many pixels of the image have exactly the colour (alpha ignored).
inline int countColor(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color.rgb() & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

// How many pixels of row y have exactly the colour (alpha ignored).
inline int countInRow(const QImage &image, int y, const QColor &color)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) == (color.rgb() & 0xFFFFFF))
            ++count;
    }
    return count;
}

// The colour of the pixmap's opaque pixels (a glyph's all have one).
inline QColor glyphColor(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                return QColor::fromRgb(image.pixel(x, y)).toRgb();
        }
    }
    return QColor();
}

// Counts the polishes and unpolishes the style gives one widget.
template <typename Style>
class PolishCounting : public Style
{
public:
    QWidget *tracked = nullptr;
    int polishes = 0;
    int unpolishes = 0;
    void polish(QWidget *widget) override
    {
        if (widget == tracked)
            ++polishes;
        Style::polish(widget);
    }
    void unpolish(QWidget *widget) override
    {
        if (widget == tracked)
            ++unpolishes;
        Style::unpolish(widget);
    }
    using Style::polish;
    using Style::unpolish;
};

// Puts Fusion back as the application style after a test installed one.
inline void restoreFusion()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

#endif // OFFICETESTSUPPORT_H
