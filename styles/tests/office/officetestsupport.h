#ifndef OFFICETESTSUPPORT_H
#define OFFICETESTSUPPORT_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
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

#include <cmath>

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

// The relative luminance of a colour and the contrast ratio of two, as the
// web's accessibility guidelines define them (1 for equal colours, 21 for
// black on white; text wants 4.5, large text 3).
inline double relativeLuminance(const QColor &color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The background of an area with text on it (its most frequent colour) and
// the text's colour (the one standing out most from it): what the reader sees.
struct DrawnText
{
    QColor background;
    QColor text;
    double contrast = 1;
};

// The area is in logical pixels; a grab at a scale of 2 holds twice as many
// device pixels each way, so the area is mapped onto them.
inline DrawnText drawnText(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const qreal ratio = image.devicePixelRatio();
    const QRect device = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
    const QRect r = device & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    DrawnText result;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            result.background = QColor::fromRgb(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), result.background);
        if (ratio > result.contrast) {
            result.contrast = ratio;
            result.text = QColor::fromRgb(it.key());
        }
    }
    return result;
}

// Puts Fusion back as the application style after a test installed one.
inline void restoreFusion()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

#endif // OFFICETESTSUPPORT_H
