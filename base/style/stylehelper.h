#ifndef STYLEHELPER_H
#define STYLEHELPER_H

#include "orvanebase_global.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>

QT_BEGIN_NAMESPACE
class QPainter;
class QPoint;
class QRect;
QT_END_NAMESPACE

// Colour arithmetic (RGB and hue-lightness-saturation, lighter, darker, paler
// and blended colours), image recolouring and small drawing routines shared by
// the style engine, the application styles and the component libraries.
// Hue, saturation and lightness are in [0, 1]; QRgb results are opaque.
class ORVANE_BASE_EXPORT StyleHelper
{
public:
    StyleHelper();
    StyleHelper(const StyleHelper &other);
    StyleHelper &operator=(const StyleHelper &other);
    virtual ~StyleHelper();

    static QRgb HLStoRGB_ONE(double h, double l, double s);
    static QRgb HSLtoRGB(double h, double s, double l);
    static void RGBtoHSL(const QRgb &rgb, double &h, double &s, double &l);
    static double MakeHue_ONE(double h);
    static double MakeHue_TWO(double degrees);

    // first x weight + second x (1 - weight), per channel.
    static QRgb blendColors(const QRgb &first, const QRgb &second, double weight);
    static QRgb colorMakeDarker(const QRgb &rgb, double factor);
    static QRgb colorMakeLighter(const QRgb &rgb, double factor);
    static QRgb colorMakePale(const QRgb &rgb, double lightness);
    static QRgb darkColor(const QRgb &rgb, int percent);
    static QRgb lightColor(const QRgb &rgb, int percent);
    // Scales the red, green and blue channels by percent (the alpha becomes 255).
    static QRgb pixelAlpha(const QRgb &rgb, int percent);

    // Moves the hue, saturation and lightness of every pixel whose hue is close
    // to baseColor's by the difference between toneColor and baseColor.
    static QImage addaptColors(const QImage &image, QRgb baseColor, QRgb toneColor, bool keepLightness);
    // The image with the RGB of every non-black pixel inverted, opaque.
    static QImage invertColors(const QImage &image);
    // Paints every pixel that is not keepColor with a muted paintColor.
    static QImage updateImage(const QImage &image, QRgb keepColor, QRgb paintColor);

    static void draw3DRect(QPainter &painter, QColor &color, int x, int y, int w, int h, bool up);
    static void draw3DRect(QPainter &painter, const QColor &first, const QColor &second, int x, int y,
                           int w, int h, bool up);
    static void draw3dRectEx(QPainter &painter, const QRect &rect, const QColor &topLeft,
                             const QColor &bottomRight);
    static void draw3dRectEx(QPainter &painter, int x, int y, int w, int h, const QColor &topLeft,
                             const QColor &bottomRight);
    static void drawGradientFill(QPainter &painter, const QRect &rect, const QColor &from, const QColor &to,
                                 bool vertical);
    static void drawGradientFill4(QPainter &painter, const QRect &rect, const QColor &from1,
                                  const QColor &to1, const QColor &from2, const QColor &to2, bool vertical,
                                  int percent);
    static void drawRectangle(QPainter &painter, const QRect &rect, const QColor &frame, const QColor &fill);
    static void drawTriangle(QPainter &painter, const QPoint &p1, const QPoint &p2, const QPoint &p3,
                             const QColor &color);

private:
    static double HueToRGB(double m1, double m2, double h);
    static int HueToRGB(int m1, int m2, int h); // declared only; nothing calls it
    static QLinearGradient generateGradient(const QRect &rect, const QColor &from, const QColor &to,
                                            bool vertical);

    static double m_colorTolerance;
};

#endif // STYLEHELPER_H
