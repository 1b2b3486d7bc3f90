/*
 * Derives colours, recolours images and paints simple frames, gradients and triangles. Most colour
 * functions take a QRgb apart with RGBtoHSL(), change hue, saturation or lightness as fractions
 * from 0 to 1, and put it together again with HLStoRGB_ONE(); every QRgb they return is opaque.
 * The image functions apply such arithmetic pixel by pixel to a 32-bit result and leave their
 * input untouched. The painting functions hand the painter back with the pen and brush it came
 * with. The only shared state is the hue tolerance, which addaptColors() reads.
 */
#include "stylehelper.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <cmath>
#include <limits>

// A fraction of the full hue circle: 0.2 is 72 degrees.
double StyleHelper::m_colorTolerance = 0.2;

namespace {

// A double truncated toward zero as the int conversion does, except that
// NaN gives 0 and values beyond the int range saturate: the colour
// arithmetic takes any double, and converting those would be undefined.
int toInt(double v)
{
    // This test has to come first: NaN fails both comparisons below and would reach the undefined
    // conversion.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

// A [0, 1] channel as 8 bits: truncated, low 8 bits kept.
int channel(double v)
{
    // Here 1.0 gives 255 and 0.5 gives 127, but 1.01 gives 257, whose low 8 bits are 1: nearly
    // black instead of white. Callers therefore limit lightness and saturation beforehand.
    return toInt(v * 255.0) & 0xFF;
}

double clamp01(double v)
{
    return qBound(0.0, v, 1.0);
}

// Lines at x, y, x + w and y + h: light top and left when raised, the corner
// points in their own colour; the painter's pen is kept.
void draw3DEdges(QPainter &painter, const QColor &light, const QColor &dark, const QColor &corner, const QRect &r,
                 bool up)
{
    // The frame reaches one pixel beyond the rectangle on the right and below: for x 0 and width
    // 10 the right line is in column 10, while the rectangle ends at column 9.
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    const QPen oldPen = painter.pen();
    painter.setPen(up ? light : dark);
    painter.drawLine(x, y, x + w, y);
    painter.drawLine(x, y, x, y + h);
    painter.setPen(up ? dark : light);
    painter.drawLine(x, y + h, x + w, y + h);
    painter.drawLine(x + w, y, x + w, y + h);
    // These two points belong to both a light and a dark line, so they are painted last to settle
    // their colour.
    painter.setPen(corner);
    painter.drawPoint(x + w, y);
    painter.drawPoint(x, y + h);
    painter.setPen(oldPen);
}

// Visits every pixel of a 32-bit image row by row, so padded scan lines are
// never mistaken for pixels.
template <typename Fn>
void forEachPixel(QImage &image, Fn &&fn)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        // scanLine() detaches the image from others sharing its data, so the writes do not show up
        // in them. The cast needs an image of 32 bits per pixel, which the callers ensure by
        // converting first.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            fn(line[x]);
    }
}

} // namespace

StyleHelper::StyleHelper() = default;

StyleHelper::StyleHelper(const StyleHelper &) = default;

StyleHelper &StyleHelper::operator=(const StyleHelper &) = default;

StyleHelper::~StyleHelper() = default;

double StyleHelper::HueToRGB(double m1, double m2, double h)
{
    // Hues arrive shifted by a third either way, so for a hue from 0 to 1 a single wrap suffices.
    // The channel then rises from m1 to m2 in the first sixth, holds m2 up to one half, falls
    // until two thirds and stays at m1.
    if (h < 0)
        h += 1.0;
    if (h > 1)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

QRgb StyleHelper::HLStoRGB_ONE(double h, double l, double s)
{
    double r = l;
    double g = l;
    double b = l;
    if (s != 0.0) {
        const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double m1 = 2.0 * l - m2;
        r = HueToRGB(m1, m2, h + 1.0 / 3.0);
        g = HueToRGB(m1, m2, h);
        b = HueToRGB(m1, m2, h - 1.0 / 3.0);
    }
    return qRgb(channel(r), channel(g), channel(b));
}

QRgb StyleHelper::HSLtoRGB(double h, double s, double l)
{
    return HLStoRGB_ONE(h, l, s);
}

// Alpha is ignored. Hue, saturation and lightness all come out as fractions from 0 to 1.
void StyleHelper::RGBtoHSL(const QRgb &rgb, double &h, double &s, double &l)
{
    const double r = qRed(rgb) / 255.0;
    const double g = qGreen(rgb) / 255.0;
    const double b = qBlue(rgb) / 255.0;
    const double maxC = qMax(r, qMax(g, b));
    const double minC = qMin(r, qMin(g, b));
    l = (maxC + minC) / 2.0;
    // Greys have no hue, and leaving here also avoids dividing by a difference of zero. Their hue
    // of 0 is the same as that of red.
    if (maxC == minC) {
        h = 0.0;
        s = 0.0;
        return;
    }
    const double d = maxC - minC;
    s = l < 0.5 ? d / (maxC + minC) : d / (2.0 - maxC - minC);
    // Exact comparison is fine, as maxC is a copy of one of the three. The hue is counted in
    // sixths from the strongest channel; reds leaning to blue come out negative and are wrapped
    // below, so (255, 0, 128) gives about -0.08 and then 0.92.
    if (r == maxC)
        h = (g - b) / d;
    else if (g == maxC)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h /= 6.0;
    if (h < 0.0)
        h += 1.0;
}

double StyleHelper::MakeHue_ONE(double h)
{
    // trunc() rounds toward zero, so a negative hue keeps a negative fraction: -1.25 leaves -0.25,
    // which becomes 0.75.
    double wrapped = h - std::trunc(h);
    if (wrapped < 0.0)
        wrapped += 1.0;
    return wrapped;
}

// The same wrap in degrees: 450 gives 90 and -90 gives 270.
double StyleHelper::MakeHue_TWO(double degrees)
{
    return MakeHue_ONE(degrees / 360.0) * 360.0;
}

QRgb StyleHelper::blendColors(const QRgb &first, const QRgb &second, double weight)
{
    // The weight is the share of the first colour, from 0 to 1: with 0.25, channels 200 and 100
    // mix to 125.
    const auto mix = [weight](int a, int b) {
        const int v = toInt(b * (1.0 - weight) + a * weight);
        return v > 255 ? 255 : v & 0xFF;
    };
    return qRgb(mix(qRed(first), qRed(second)), mix(qGreen(first), qGreen(second)),
                mix(qBlue(first), qBlue(second)));
}

QRgb StyleHelper::colorMakeDarker(const QRgb &rgb, double factor)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Lightness and saturation shrink together: a factor of 0.25 takes a lightness of 0.8 to 0.6
    // and a saturation of 0.4 to 0.3. From a factor of 1 on the result is black.
    const double f = qMax(0.0, 1.0 - factor);
    return HLStoRGB_ONE(h, qMin(1.0, f * l), qMin(1.0, f * s));
}

QRgb StyleHelper::colorMakeLighter(const QRgb &rgb, double factor)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Scaling a lightness of zero would leave black unchanged, hence the separate path; a factor
    // of 0.2 gives a grey of 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        // Practically black: a plain grey of the factor.
        const int v = qBound(0, toInt(std::floor(factor * 255.0 + 0.5)), 255);
        return qRgb(v, v, v);
    }
    const double f = 1.0 + factor;
    return HLStoRGB_ONE(h, qMin(1.0, f * l), qMin(1.0, f * s));
}

// Sets the lightness outright and keeps hue and saturation. It is not limited here, so it must be
// within 0 to 1.
QRgb StyleHelper::colorMakePale(const QRgb &rgb, double lightness)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    return HLStoRGB_ONE(h, lightness, s);
}

// The percentage is relative to the present lightness, and its sign gives the direction: -30 takes
// 0.5 to 0.35, and 30 takes it to 0.65.
QRgb StyleHelper::darkColor(const QRgb &rgb, int percent)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // A lightness beyond 1 would wrap the channels round to dark values.
    return HSLtoRGB(h, s, clamp01(l * (1.0 + percent / 100.0)));
}

// The percentage is a share of the distance left to white: 50 takes a lightness of 0.6 to 0.8, and
// 100 gives white.
QRgb StyleHelper::lightColor(const QRgb &rgb, int percent)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Like darkColor: beyond white (or below black) the channels would wrap.
    return HSLtoRGB(h, s, clamp01(l + (1.0 - l) * percent / 100.0));
}

// Scales the colour channels and not the alpha: 200 at 67 percent becomes 134. The 64-bit product
// keeps a large percentage from overflowing before the bounds apply.
QRgb StyleHelper::pixelAlpha(const QRgb &rgb, int percent)
{
    const auto scale = [percent](int c) { return int(qBound(qint64(0), qint64(c) * percent / 100, qint64(255))); };
    return qRgb(scale(qRed(rgb)), scale(qGreen(rgb)), scale(qBlue(rgb)));
}

QImage StyleHelper::addaptColors(const QImage &image, QRgb baseColor, QRgb toneColor, bool keepLightness)
{
    double hB, sB, lB;
    double hT, sT, lT;
    RGBtoHSL(baseColor, hB, sB, lB);
    RGBtoHSL(toneColor, hT, sT, lT);
    // The request to keep lightness takes effect only for a tone whose hue lies above 0.5.
    const bool keep = keepLightness && hT > 0.5;

    if (image.depth() < 24)
        return image.copy();

    // Pixels are read as premultiplied 32-bit words, so every other format is
    // converted first; a 24-bit image read as words would overrun its rows.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    forEachPixel(result, [&](QRgb &pixel) {
        // Fully transparent pixels carry no colour, and their alpha of zero would be a divisor
        // below.
        const int a = qAlpha(pixel);
        if (a == 0)
            return;
        // Undo the premultiplication; a channel above its alpha is clamped
        // rather than wrapped.
        const auto unpremultiply = [a](int c) { return qMin(c * 255 / a, 255); };
        double h, s, l;
        RGBtoHSL(qRgb(unpremultiply(qRed(pixel)), unpremultiply(qGreen(pixel)), unpremultiply(qBlue(pixel))),
                 h, s, l);
        // Only pixels with a hue near the base colour are moved, by the offset from base to tone.
        // With base 0.6 and tone 0.1, a pixel of 0.65 becomes 0.15, so shades around the base stay
        // distinct.
        if (std::fabs(hB - h) >= m_colorTolerance)
            return;
        const double hue = MakeHue_ONE(hT - hB + h);
        const double saturation = clamp01(sT - sB + s);
        const double lightness = keep ? l : clamp01(lT - lB + l);
        pixel = HLStoRGB_ONE(hue, lightness, saturation);
    });
    return result;
}

QImage StyleHelper::invertColors(const QImage &image)
{
    // 32-bit pixels are read as stored words; converting a straight-alpha image
    // to premultiplied first would darken translucent colours before inversion.
    const QImage source = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Black and transparent source pixels are not inverted; they stay empty.
    result.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // The test ignores alpha. A pixel of 0x204060 becomes an opaque 0xDFBF9F; full alpha
            // also keeps the word valid as premultiplied, where no channel may exceed it.
            if ((in[x] & 0x00FFFFFF) != 0)
                out[x] = 0xFF000000 | (~in[x] & 0x00FFFFFF);
        }
    }
    return result;
}

QImage StyleHelper::updateImage(const QImage &image, QRgb keepColor, QRgb paintColor)
{
    QImage result = image.depth() == 32 ? image.copy() : image.convertToFormat(QImage::Format_ARGB32);
    // The paint is the given colour dimmed to 67 percent, so a channel of 255 is written as 170.
    // Pixels are matched without their alpha, and those that match keep it.
    const QRgb paint = pixelAlpha(paintColor, 67);
    const QRgb keep = keepColor & 0x00FFFFFF;
    forEachPixel(result, [&](QRgb &pixel) {
        if ((pixel & 0x00FFFFFF) != keep)
            pixel = paint;
    });
    return result;
}

void StyleHelper::draw3DRect(QPainter &painter, QColor &color, int x, int y, int w, int h, bool up)
{
    draw3DEdges(painter, color.lighter(135), color.darker(140), color, QRect(x, y, w, h), up);
}

void StyleHelper::draw3DRect(QPainter &painter, const QColor &first, const QColor &second, int x, int y,
                             int w, int h, bool up)
{
    // The first colour also serves for the corners, so passing the same colour twice gives a plain
    // frame, as drawRectangle() does.
    draw3DEdges(painter, first, second, first, QRect(x, y, w, h), up);
}

void StyleHelper::draw3dRectEx(QPainter &painter, const QRect &rect, const QColor &topLeft,
                               const QColor &bottomRight)
{
    draw3dRectEx(painter, rect.x(), rect.y(), rect.width(), rect.height(), topLeft, bottomRight);
}

void StyleHelper::draw3dRectEx(QPainter &painter, int x, int y, int w, int h, const QColor &topLeft,
                               const QColor &bottomRight)
{
    // Unlike draw3DRect(), this stays inside w by h. The top and left strips stop one pixel short,
    // leaving the shared corners to the second colour: with x 0 and w 10 the top covers columns 0
    // to 8 and the right strip column 9.
    painter.fillRect(QRect(x, y, w - 1, 1), topLeft);
    painter.fillRect(QRect(x, y, 1, h - 1), topLeft);
    painter.fillRect(QRect(x + w - 1, y, 1, h), bottomRight);
    painter.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
}

QLinearGradient StyleHelper::generateGradient(const QRect &rect, const QColor &from, const QColor &to,
                                              bool vertical)
{
    // The end points are absolute coordinates, so the gradient fits only this rectangle.
    QLinearGradient gradient(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void StyleHelper::drawGradientFill(QPainter &painter, const QRect &rect, const QColor &from,
                                   const QColor &to, bool vertical)
{
    painter.save();
    painter.setBrush(generateGradient(rect, from, to, vertical));
    // drawRect() also strokes an outline with the current pen; a transparent one keeps it from
    // showing.
    painter.setPen(QColor(Qt::transparent));
    painter.drawRect(rect);
    painter.restore();
}

void StyleHelper::drawGradientFill4(QPainter &painter, const QRect &rect, const QColor &from1,
                                    const QColor &to1, const QColor &from2, const QColor &to2,
                                    bool vertical, int percent)
{
    percent = qBound(0, percent, 100);
    QRect first = rect;
    QRect second = rect;
    if (vertical) {
        // Both parts include the dividing line: with top 0, height 100 and 40 percent, the first
        // ends at row 40 and the second starts there. The second is painted later, so that row
        // shows its colour.
        first.setBottom(rect.top() + percent * rect.height() / 100);
        second.setTop(first.bottom());
    } else {
        first.setRight(rect.left() + percent * rect.width() / 100);
        second.setLeft(first.right());
    }
    drawGradientFill(painter, first, from1, to1, vertical);
    drawGradientFill(painter, second, from2, to2, vertical);
}

void StyleHelper::drawRectangle(QPainter &painter, const QRect &rect, const QColor &frame,
                                const QColor &fill)
{
    // An invalid colour means that part is not drawn. The frame lies one pixel beyond the filled
    // area on the right and below, as draw3DRect() places it.
    if (fill.isValid())
        painter.fillRect(rect, QBrush(fill, Qt::SolidPattern));
    if (frame.isValid() && frame != fill)
        draw3DRect(painter, frame, frame, rect.x(), rect.y(), rect.width(), rect.height(), true);
}

void StyleHelper::drawTriangle(QPainter &painter, const QPoint &p1, const QPoint &p2, const QPoint &p3,
                               const QColor &color)
{
    const QPen oldPen = painter.pen();
    const QBrush oldBrush = painter.brush();
    // Pen and brush share the colour, so the outline merges with the filled area.
    painter.setPen(color);
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    const QPoint points[3] = { p1, p2, p3 };
    painter.drawPolygon(points, 3, Qt::OddEvenFill);
    painter.setBrush(oldBrush);
    painter.setPen(oldPen);
}
