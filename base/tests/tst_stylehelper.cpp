// Colour arithmetic, image recolouring and the small drawing routines of
// StyleHelper, and the named colours of WindowsColor.
#include "commonstyle.h"
#include "stylehelper.h"
#include "windowscolor.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <limits>

// Pins the exact results of StyleHelper's colour conversions, recolouring and painting, and a
// sample of the WindowsColor table. Table-driven tests fetch inputs and an expected colour laid
// down by their _data slot, while the image and drawing tests run a routine on a small QImage and
// read single pixels back. No test leaves state for another, so they can run alone or in any
// order. Many rows rely on fractional channels being truncated, so a change to rounding would
// break them. Two tests take expected values from StyleHelper itself: updateImage gets its paint
// colour from pixelAlpha, and styleForwards compares two classes with each other.
class tst_StyleHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // QtTest finds tests through the private slots and runs a slot ending in _data first, to fill
    // the table for the slot named without that suffix. Rename the two together, or the test has
    // no rows for QFETCH to read.
    void hlsToRgb_data();
    void hlsToRgb();
    void rgbToHsl_data();
    void rgbToHsl();
    void roundTrip();
    void hueWrap();
    void blend_data();
    void blend();
    void lighterDarkerPale_data();
    void lighterDarkerPale();
    void percentLightness_data();
    void percentLightness();
    void pixelAlpha_data();
    void pixelAlpha();

    void addaptColorsSkipsShallowImages();
    void addaptColorsRetonesCloseHues();
    void addaptColorsReadsAnyDepth_data();
    void addaptColorsReadsAnyDepth();
    void addaptColorsClampsChannels();
    void invertColors();
    void updateImage_data();
    void updateImage();
    void styleForwards();

    void draw3DRect();
    void draw3dRectEx();
    void drawRectangle();
    void gradientFills();
    void drawTriangle();

    void windowsColor_data();
    void windowsColor();
};

namespace {

// The default size leaves a margin around the shapes, which reach coordinate 10 at most, so that
// tests can also probe pixels a routine must not touch.
QImage canvas(int w = 12, int h = 12)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The QImage constructor leaves pixels uninitialised, and several tests compare untouched ones
    // with 0x00000000.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// QtTest calls init() before each test function and each data row. Warning patterns are dropped
// when a test function ends, so setting this once in initTestCase() would not cover the tests that
// follow.
void tst_StyleHelper::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_StyleHelper::hlsToRgb_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("s");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("red") << 0.0 << 0.5 << 1.0 << 0xFFFF0000u;
    QTest::newRow("green") << 1.0 / 3.0 << 0.5 << 1.0 << 0xFF00FF00u;
    // With no saturation all three channels equal the lightness: 0.3 x 255 = 76.5, truncated to
    // 76, which is 0x4C.
    QTest::newRow("grey 76, hue ignored") << 0.7 << 0.3 << 0.0 << 0xFF4C4C4Cu;
    QTest::newRow("white") << 0.2 << 1.0 << 0.5 << 0xFFFFFFFFu;
    QTest::newRow("black") << 0.2 << 0.0 << 0.5 << 0xFF000000u;
    // Channels beyond any int saturate instead of being converted blindly.
    QTest::newRow("infinite lightness is white") << 0.2 << qInf() << 0.0 << 0xFFFFFFFFu;
    // NaN fails every ordered comparison, so a plain range check can let it through, and
    // converting it to an integer is undefined in C++. It needs a defined result of its own, here
    // 0 in each channel.
    QTest::newRow("NaN lightness is black") << 0.2 << qQNaN() << 0.0 << 0xFF000000u;
}

void tst_StyleHelper::hlsToRgb()
{
    QFETCH(double, h);
    QFETCH(double, l);
    QFETCH(double, s);
    QFETCH(uint, rgb);
    QCOMPARE(StyleHelper::HLStoRGB_ONE(h, l, s), QRgb(rgb));
    // The two functions take lightness and saturation in opposite order. The red row catches a
    // mix-up: lightness 0.5 and saturation 1.0 swapped would give white.
    QCOMPARE(StyleHelper::HSLtoRGB(h, s, l), QRgb(rgb));
}

void tst_StyleHelper::rgbToHsl_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    QTest::newRow("red") << 0xFFFF0000u << 0.0 << 1.0 << 0.5;
    QTest::newRow("blue") << 0xFF0000FFu << 2.0 / 3.0 << 1.0 << 0.5;
    // Taking red as the largest channel, the hue is (0 - 1) / 6 = -1/6, and adding a full turn of
    // 1 gives 5/6.
    QTest::newRow("magenta wraps negative hue") << 0xFFFF00FFu << 5.0 / 6.0 << 1.0 << 0.5;
    // Grey has no hue of its own, so the result is fixed at 0, the same hue as red.
    QTest::newRow("grey") << 0xFF808080u << 0.0 << 0.0 << 128.0 / 255.0;
    QTest::newRow("alpha ignored") << 0x00FF0000u << 0.0 << 1.0 << 0.5;
}

void tst_StyleHelper::rgbToHsl()
{
    QFETCH(uint, rgb);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    // No expected value is negative, so an output the function forgets to write still holds -1 and
    // fails.
    double hh = -1, ss = -1, ll = -1;
    StyleHelper::RGBtoHSL(rgb, hh, ss, ll);
    // QCOMPARE tolerates only a relative error between doubles, which means that an expected 0.0
    // has to be matched exactly.
    QCOMPARE(hh, h);
    QCOMPARE(ss, s);
    QCOMPARE(ll, l);
}

void tst_StyleHelper::roundTrip()
{
    // Channel conversion truncates, so a round trip may lose at most one step.
    const QRgb colours[] = { 0xFF336699, 0xFFC0172B, 0xFF00ABA9, 0xFFEFF4FF, 0xFF1D1D1D };
    for (const QRgb c : colours) {
        double h, s, l;
        StyleHelper::RGBtoHSL(c, h, s, l);
        const QRgb back = StyleHelper::HLStoRGB_ONE(h, l, s);
        // The loop has no row names, so the message carries the colour in hex to show which one
        // failed.
        QVERIFY2(qAbs(qRed(back) - qRed(c)) <= 1 && qAbs(qGreen(back) - qGreen(c)) <= 1
                     && qAbs(qBlue(back) - qBlue(c)) <= 1,
                 qPrintable(QString::number(c, 16)));
    }
}

// MakeHue_ONE works on a turn of length 1 and MakeHue_TWO on one of 360 degrees. Values outside
// are moved by one turn, as in -90 + 360 = 270 and 450 - 360 = 90, and a value already in range
// passes unchanged.
void tst_StyleHelper::hueWrap()
{
    QCOMPARE(StyleHelper::MakeHue_ONE(-0.25), 0.75);
    QCOMPARE(StyleHelper::MakeHue_ONE(1.25), 0.25);
    QCOMPARE(StyleHelper::MakeHue_ONE(0.5), 0.5);
    QCOMPARE(StyleHelper::MakeHue_TWO(-90), 270.0);
    QCOMPARE(StyleHelper::MakeHue_TWO(450), 90.0);
}

void tst_StyleHelper::blend_data()
{
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("second");
    QTest::addColumn<double>("weight");
    QTest::addColumn<uint>("expected");
    // The weight belongs to the first colour: 255 x 0.25 + 0 x 0.75 = 63.75, truncated to 63,
    // which is 0x3F.
    QTest::newRow("63.75 truncated") << 0xFFFFFFFFu << 0xFF000000u << 0.25 << 0xFF3F3F3Fu;
    QTest::newRow("weight 1 is first") << 0xFF123456u << 0xFFABCDEFu << 1.0 << 0xFF123456u;
    QTest::newRow("weight 0 is second") << 0xFF123456u << 0xFFABCDEFu << 0.0 << 0xFFABCDEFu;
    QTest::newRow("above 255 saturates") << 0xFFFFFFFFu << 0xFFFFFFFFu << 1.5 << 0xFFFFFFFFu;
    // The sum of about 2.55e302 must be limited while it is still a double, because converting it
    // to int first would be undefined.
    QTest::newRow("weight beyond any int saturates") << 0xFFFFFFFFu << 0xFF000000u << 1e300 << 0xFFFFFFFFu;
    QTest::newRow("NaN weight gives black") << 0xFFFFFFFFu << 0xFF000000u << qQNaN() << 0xFF000000u;
}

void tst_StyleHelper::blend()
{
    QFETCH(uint, first);
    QFETCH(uint, second);
    QFETCH(double, weight);
    QFETCH(uint, expected);
    QCOMPARE(StyleHelper::blendColors(first, second, weight), QRgb(expected));
}

void tst_StyleHelper::lighterDarkerPale_data()
{
    QTest::addColumn<int>("operation"); // 0 lighter, 1 darker, 2 pale
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("factor");
    QTest::addColumn<uint>("expected");
    // Scaling a lightness of 0 would leave black unchanged, so for black the factor acts as the
    // new lightness: 0.2 x 255 = 51, which is 0x33.
    QTest::newRow("black lightened to grey 51") << 0 << 0xFF000000u << 0.2 << 0xFF333333u;
    QTest::newRow("black lightened beyond any int") << 0 << 0xFF000000u << 1e300 << 0xFFFFFFFFu;
    QTest::newRow("lighter dark red") << 0 << 0xFF800000u << 0.3 << 0xFFA60000u; // 128 x 1.3 = 166.4
    QTest::newRow("darker by 1 is black") << 1 << 0xFF3366CCu << 1.0 << 0xFF000000u;
    // A factor above 1 would drive the lightness negative (1 - 3 = -2 times the original), and
    // that has to end at black.
    QTest::newRow("darker above 1 is black") << 1 << 0xFF3366CCu << 3.0 << 0xFF000000u;
    // The expected colour has lightness 0.75 at full saturation: red stays at 1 and the other
    // channels are 2 x 0.75 - 1 = 0.5, so 127.5 is truncated to 0x7F.
    QTest::newRow("pale red") << 2 << 0xFFFF0000u << 0.75 << 0xFFFF7F7Fu;
}

void tst_StyleHelper::lighterDarkerPale()
{
    QFETCH(int, operation);
    QFETCH(uint, rgb);
    QFETCH(double, factor);
    QFETCH(uint, expected);
    QRgb result = 0;
    switch (operation) {
    case 0:
        result = StyleHelper::colorMakeLighter(rgb, factor);
        break;
    case 1:
        result = StyleHelper::colorMakeDarker(rgb, factor);
        break;
    default:
        result = StyleHelper::colorMakePale(rgb, factor);
        break;
    }
    // Comparing hex strings makes a failure print readable colours instead of decimal numbers.
    QCOMPARE(QString::number(result, 16), QString::number(expected, 16));
}

void tst_StyleHelper::percentLightness_data()
{
    // Selects the function: true calls lightColor, false calls darkColor.
    QTest::addColumn<bool>("light");
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("expected");
    QTest::newRow("light 100 is white") << true << 0xFF3366CCu << 100 << 0xFFFFFFFFu;
    QTest::newRow("light 0 keeps lightness") << true << 0xFF808080u << 0 << 0xFF808080u;
    // Beyond white or below black the lightness stays at the end of its range.
    QTest::newRow("light 200 stays white") << true << 0xFF808080u << 200 << 0xFFFFFFFFu;
    QTest::newRow("light -300 stays black") << true << 0xFF808080u << -300 << 0xFF000000u;
    QTest::newRow("light INT_MAX stays white") << true << 0xFF3366CCu << std::numeric_limits<int>::max()
                                               << 0xFFFFFFFFu;
    // The percentage of darkColor is signed, and a negative value is what darkens: 128 x (1 - 0.5)
    // = 64, which is 0x40. A positive one brightens, so the next row takes 192 to 384 and is held
    // at white.
    QTest::newRow("dark -50 halves lightness") << false << 0xFF808080u << -50 << 0xFF404040u;
    // A lightness pushed beyond 1 stays white rather than wrapping to black.
    QTest::newRow("dark +100 of light grey") << false << 0xFFC0C0C0u << 100 << 0xFFFFFFFFu;
}

void tst_StyleHelper::percentLightness()
{
    QFETCH(bool, light);
    QFETCH(uint, rgb);
    QFETCH(int, percent);
    QFETCH(uint, expected);
    const QRgb result = light ? StyleHelper::lightColor(rgb, percent) : StyleHelper::darkColor(rgb, percent);
    QCOMPARE(QString::number(result, 16), QString::number(expected, 16));
}

void tst_StyleHelper::pixelAlpha_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("expected");
    QTest::newRow("half") << 0xFF808080u << 50 << 0xFF404040u;
    QTest::newRow("saturates") << 0xFF808080u << 300 << 0xFFFFFFFFu;
    // The alpha of the input is neither scaled nor kept; the result is opaque.
    QTest::newRow("alpha becomes opaque") << 0x20FF0000u << 100 << 0xFFFF0000u;
    // Worked per channel: 100 x 0.67 = 67 (0x43), 200 x 0.67 = 134 (0x86) and 250 x 0.67 = 167.5,
    // truncated to 167 (0xA7). updateImage_data builds on this same colour.
    QTest::newRow("67 percent") << 0xFF64C8FAu << 67 << 0xFF4386A7u;
    // Even the channel value 2 times INT_MAX exceeds a 32-bit int, so this row fails if the
    // product is formed in int and wraps.
    QTest::newRow("INT_MAX percent saturates") << 0xFF010203u << std::numeric_limits<int>::max() << 0xFFFFFFFFu;
    QTest::newRow("negative percent is black") << 0xFF808080u << -50 << 0xFF000000u;
}

void tst_StyleHelper::pixelAlpha()
{
    QFETCH(uint, rgb);
    QFETCH(int, percent);
    QFETCH(uint, expected);
    QCOMPARE(QString::number(StyleHelper::pixelAlpha(rgb, percent), 16), QString::number(expected, 16));
}

void tst_StyleHelper::addaptColorsSkipsShallowImages()
{
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.setColor(0, 0xFFFF0000);
    indexed.setColor(1, 0xFF0000FF);
    // Index 0 is red, exactly the base colour passed below, so the pixels would change if an 8-bit
    // image were processed at all.
    indexed.fill(0);
    const QImage result = StyleHelper::addaptColors(indexed, 0xFFFF0000, 0xFF0000FF, false);
    QCOMPARE(result.format(), QImage::Format_Indexed8);
    QCOMPARE(result, indexed);
}

void tst_StyleHelper::addaptColorsRetonesCloseHues()
{
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, 0xFFFF0000); // the base hue: re-toned
    image.setPixel(1, 0, 0x00000000); // transparent: untouched
    // Black has hue 0, just like the red base, so the hue test alone would accept this pixel. It
    // stays as it is only because its alpha is looked at too.
    image.setPixel(2, 0, 0xFF00FF00); // far hue: untouched
    const QImage result = StyleHelper::addaptColors(image, 0xFFFF0000, 0xFF0000FF, false);
    QCOMPARE(QString::number(result.pixel(0, 0), 16), QStringLiteral("ff0000ff"));
    QCOMPARE(result.pixel(1, 0), 0x00000000u);
    QCOMPARE(result.pixel(2, 0), 0xFF00FF00u);
}

void tst_StyleHelper::addaptColorsReadsAnyDepth_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("width");
    // QImage aligns rows to 4 bytes: 5 pixels of 3 bytes take 15 and are padded to 16. Code that
    // treats rows as contiguous, or pixels as 4 bytes wide, drifts from the second row or pixel
    // on.
    QTest::newRow("24-bit, padded rows") << QImage::Format_RGB888 << 5;
    QTest::newRow("24-bit, wide") << QImage::Format_RGB888 << 33;
    QTest::newRow("32-bit straight alpha") << QImage::Format_ARGB32 << 7;
    QTest::newRow("32-bit opaque") << QImage::Format_RGB32 << 3;
}

void tst_StyleHelper::addaptColorsReadsAnyDepth()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, width);
    QImage image(width, 3, format);
    image.fill(QColor(Qt::red));
    const QImage result = StyleHelper::addaptColors(image, 0xFFFF0000, 0xFF0000FF, false);
    QCOMPARE(result.size(), image.size());
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x)
            QCOMPARE(QString::number(result.pixel(x, y), 16), QStringLiteral("ff0000ff"));
    }
}

void tst_StyleHelper::addaptColorsClampsChannels()
{
    // A malformed premultiplied pixel: red above its alpha. Unpremultiplied
    // it is pure red; wrapping would give a dark colour of another hue.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Writing through the scan line stores the invalid value as it stands. Unpremultiplying gives
    // 200 x 255 / 100 = 510, which must be limited to 255.
    reinterpret_cast<QRgb *>(image.scanLine(0))[0] = qRgba(200, 0, 0, 100);
    const QImage result = StyleHelper::addaptColors(image, 0xFFFF0000, 0xFF00FF00, false);
    // The re-toned pixel comes out opaque although the input alpha was 100.
    QCOMPARE(QString::number(result.pixel(0, 0), 16), QStringLiteral("ff00ff00"));
}

void tst_StyleHelper::invertColors()
{
    QImage image(3, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, 0xFFFFFFFF);
    image.setPixel(1, 0, 0xFF000000);
    image.setPixel(2, 0, 0xFF102030);
    const QImage result = StyleHelper::invertColors(image);
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(result.size(), image.size());
    QCOMPARE(result.pixel(0, 0), 0xFF000000u);
    // Black is not inverted and stays empty.
    QCOMPARE(result.pixel(1, 0), 0x00000000u);
    // Each channel is 255 minus the input: 16 gives 239 (EF), 32 gives 223 (DF) and 48 gives 207
    // (CF).
    QCOMPARE(QString::number(result.pixel(2, 0), 16), QStringLiteral("ffefdfcf"));

    // A translucent straight-alpha pixel inverts its stored colour, not a
    // premultiplied (darkened) copy of it.
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, 0x80FF0000);
    translucent.setPixel(1, 0, 0x01000000);
    const QImage inverted = StyleHelper::invertColors(translucent);
    // Had the image been premultiplied first, red would be stored as 128 and the result would be
    // ff7fffff. The alpha of 0x80 is replaced by full opacity.
    QCOMPARE(QString::number(inverted.pixel(0, 0), 16), QStringLiteral("ff00ffff"));
    // Black is recognised by its colour channels alone, so an almost transparent black is also
    // left empty.
    QCOMPARE(inverted.pixel(1, 0), 0x00000000u);
}

void tst_StyleHelper::updateImage_data()
{
    QTest::addColumn<uint>("keep");
    QTest::addColumn<uint>("pixel");
    QTest::addColumn<uint>("expected");
    // The paint is the given colour scaled to 67 percent, not the colour itself. Its value is
    // fixed separately by a row of pixelAlpha_data.
    const uint paint = StyleHelper::pixelAlpha(0xFF64C8FA, 67);
    QTest::newRow("other colour painted") << 0xFFFFFFFFu << 0xFF102030u << paint;
    QTest::newRow("keep colour stays") << 0xFF102030u << 0xFF102030u << 0xFF102030u;
    // Alpha plays no part in the match, and a kept pixel retains its own alpha of 0x80.
    QTest::newRow("keep matches by RGB only") << 0x00102030u << 0x80102030u << 0x80102030u;
    // A fully transparent pixel is compared through its stored RGB of 0. It therefore counts as
    // black: painted opaque when white is kept, left alone when black is kept.
    QTest::newRow("transparent painted") << 0xFFFFFFFFu << 0x00000000u << paint;
    QTest::newRow("transparent kept with black") << 0xFF000000u << 0x00000000u << 0x00000000u;
}

void tst_StyleHelper::updateImage()
{
    QFETCH(uint, keep);
    QFETCH(uint, pixel);
    QFETCH(uint, expected);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(pixel);
    const QImage result = StyleHelper::updateImage(image, keep, 0xFF64C8FA);
    // The last pixel of the last row is read, so a loop that stops one short is noticed.
    QCOMPARE(QString::number(result.pixel(1, 1), 16), QString::number(expected, 16));
}

// Only agreement between the two classes is tested, so StyleHelper's arithmetic may change without
// touching this test as long as CommonStyle follows it. The image is filled with the base colour
// itself, which makes its hue match.
void tst_StyleHelper::styleForwards()
{
    QCOMPARE(CommonStyle::lightColor(0xFF3366CC, 40), StyleHelper::lightColor(0xFF3366CC, 40));
    QCOMPARE(CommonStyle::darkColor(0xFF3366CC, -40), StyleHelper::darkColor(0xFF3366CC, -40));
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF808000);
    QCOMPARE(CommonStyle::invertColors(image), StyleHelper::invertColors(image));
    QCOMPARE(CommonStyle::addaptColors(image, 0xFF808000, 0xFF008080, true),
             StyleHelper::addaptColors(image, 0xFF808000, 0xFF008080, true));
}

void tst_StyleHelper::draw3DRect()
{
    QImage image = canvas();
    QPainter painter(&image);
    const QPen pen(Qt::green);
    painter.setPen(pen);
    QColor color(100, 100, 100);
    StyleHelper::draw3DRect(painter, color, 1, 1, 8, 8, true);
    // The pen is read before end(), because an inactive painter has no state to return and warns,
    // which would fail the test through init().
    QCOMPARE(painter.pen(), pen);
    painter.end();
    QCOMPARE(image.pixel(4, 1), color.lighter(135).rgb());  // top edge, raised
    QCOMPARE(image.pixel(1, 4), color.lighter(135).rgb());  // left edge
    QCOMPARE(image.pixel(4, 9), color.darker(140).rgb());   // bottom edge at y + h
    // The edges lie at x + w = 1 + 8 = 9, so the box covers nine pixels each way. draw3dRectEx
    // below keeps within x + w - 1 instead.
    QCOMPARE(image.pixel(9, 4), color.darker(140).rgb());   // right edge at x + w
    QCOMPARE(image.pixel(9, 1), color.rgb());               // corner points
    QCOMPARE(image.pixel(1, 9), color.rgb());
}

void tst_StyleHelper::draw3dRectEx()
{
    QImage image = canvas();
    QPainter painter(&image);
    StyleHelper::draw3dRectEx(painter, QRect(2, 2, 6, 5), Qt::white, Qt::black);
    painter.end();
    QCOMPARE(image.pixel(2, 2), 0xFFFFFFFFu);
    QCOMPARE(image.pixel(6, 2), 0xFFFFFFFFu);
    // The top line stops one pixel short, so the corners it and the left line share with the right
    // and bottom lines take the second colour.
    QCOMPARE(image.pixel(7, 2), 0xFF000000u); // the right column x + w - 1
    QCOMPARE(image.pixel(7, 6), 0xFF000000u);
    QCOMPARE(image.pixel(2, 6), 0xFF000000u); // the bottom row y + h - 1
    QCOMPARE(image.pixel(8, 4), 0x00000000u);
    QCOMPARE(image.pixel(4, 4), 0x00000000u);
}

void tst_StyleHelper::drawRectangle()
{
    QImage image = canvas();
    QPainter painter(&image);
    StyleHelper::drawRectangle(painter, QRect(2, 2, 6, 6), Qt::red, Qt::blue);
    painter.end();
    QCOMPARE(image.pixel(5, 5), 0xFF0000FFu);
    // The frame's right and bottom lines lie one pixel outside the rectangle.
    QCOMPARE(image.pixel(8, 5), 0xFFFF0000u);
    QCOMPARE(image.pixel(5, 8), 0xFFFF0000u);
    QCOMPARE(image.pixel(2, 5), 0xFFFF0000u);

    QImage same = canvas();
    QPainter samePainter(&same);
    // With equal colours no frame is drawn. The fill alone ends at x = 7, so column 8 stays empty.
    StyleHelper::drawRectangle(samePainter, QRect(2, 2, 6, 6), Qt::blue, Qt::blue);
    samePainter.end();
    QCOMPARE(same.pixel(8, 5), 0x00000000u);
}

void tst_StyleHelper::gradientFills()
{
    QImage image = canvas(10, 20);
    QPainter painter(&image);
    // The percentage places the boundary: 25 percent of 20 rows is row 5. Both ends of each part
    // share a colour, so the parts are flat and can be compared exactly.
    StyleHelper::drawGradientFill4(painter, QRect(0, 0, 10, 20), Qt::red, Qt::red, Qt::blue, Qt::blue, true, 25);
    painter.end();
    QCOMPARE(image.pixel(5, 2), 0xFFFF0000u);
    // The boundary row (y = 5) belongs to both parts and is drawn last by the second.
    QCOMPARE(image.pixel(5, 5), 0xFF0000FFu);
    QCOMPARE(image.pixel(5, 15), 0xFF0000FFu);

    QImage horizontal = canvas(20, 4);
    QPainter hp(&horizontal);
    StyleHelper::drawGradientFill(hp, QRect(0, 0, 20, 4), Qt::black, Qt::white, false);
    hp.end();
    // Only the direction of the gradient is checked, since the exact shade of a column depends on
    // how the painter interpolates. Equal values at the top and bottom of a column show that it
    // runs sideways.
    QVERIFY(qRed(horizontal.pixel(1, 2)) < qRed(horizontal.pixel(18, 2)));
    QCOMPARE(qRed(horizontal.pixel(10, 0)), qRed(horizontal.pixel(10, 3)));
}

void tst_StyleHelper::drawTriangle()
{
    QImage image = canvas();
    QPainter painter(&image);
    const QBrush brush(Qt::yellow);
    painter.setBrush(brush);
    StyleHelper::drawTriangle(painter, QPoint(1, 1), QPoint(10, 1), QPoint(1, 10), Qt::red);
    QCOMPARE(painter.brush(), brush);
    painter.end();
    // The long side runs along x + y = 11, so (3, 3) is inside and (10, 10) is well outside.
    QCOMPARE(image.pixel(3, 3), 0xFFFF0000u);
    QCOMPARE(image.pixel(10, 10), 0x00000000u);
}

void tst_StyleHelper::windowsColor_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("DefaultColor is not black") << int(WindowsColor::DefaultColor) << QColor(0, 0, 1);
    QTest::newRow("Phone_Cobalt") << int(WindowsColor::Phone_Cobalt) << QColor(0x00, 0x50, 0xEF);
    QTest::newRow("MetroUI_Sapphire") << int(WindowsColor::MetroUI_Sapphire) << QColor(0x00, 0x20, 0x50);
    QTest::newRow("MetroUI_White") << int(WindowsColor::MetroUI_White) << QColor(Qt::white);
    // Rows from different places, including the last name, reveal a table that has slipped against
    // its enumeration.
    QTest::newRow("last") << int(WindowsColor::Phone_Taupe) << QColor(0x87, 0x79, 0x4E);
}

void tst_StyleHelper::windowsColor()
{
    QFETCH(int, name);
    QFETCH(QColor, expected);
    WindowsColor color(WindowsColor::DefaultColor);
    // Starting from DefaultColor and then assigning also tests that assignment replaces the
    // colour.
    color = WindowsColor(WindowsColor::GlobalColor(name));
    QCOMPARE(QColor(color), expected);
    QCOMPARE(color.alpha(), 255);
}

QTEST_MAIN(tst_StyleHelper)
#include "tst_stylehelper.moc"
