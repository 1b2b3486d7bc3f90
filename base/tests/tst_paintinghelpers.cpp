// The orv_ painting helpers and the style's internal painting helpers.
#include "clicklightanimation.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

// Qt Test calls the private slots in the order they are declared. init() runs again before each
// test function, and for a table-driven one before each row. A slot ending in _data fills the
// table of the slot named without that ending, so the two must be renamed together.
class tst_PaintingHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void colorLight_data();
    void colorLight();
    void pens();
    void drawRectStaysInside_data();
    void drawRectStaysInside();
    void shadeColor();
    void pixmapTexture();
    void pixmapTextureOversizedBorders();
    void clickLightReusesOneAnimation();
    void lightSpot();
    void lightFrame();
    void pixelMetricShortcut();

    void sizeSuffix();
    void transientScrollBarColor_data();
    void transientScrollBarColor();
    void childWidgetSearch();
    void paletteTable();
    void iconPixmapForState();
};

namespace {

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed: paintedArea() counts whatever is
    // not fully transparent.
    image.fill(Qt::transparent);
    return image;
}

// The bounding rectangle of all non-transparent pixels.
QRect paintedArea(const QImage &image)
{
    // Uniting with a null rectangle gives the other one, so the first painted pixel sets the area,
    // and an unpainted image returns null. Pixels at (3, 3) and (12, 12) give QRect(3, 3, 10, 10).
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QPixmap solid(const QColor &color, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

// Qt Test drops the pattern when a test function ends, which is why it is installed here and not
// once for the whole class.
void tst_PaintingHelpers::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_PaintingHelpers::colorLight_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("light");
    // The two greys sit on either side of the limit. The luma of a grey equals its channel value,
    // so 150 still counts as dark and 151 is the first light one.
    QTest::newRow("150 is dark") << QColor(150, 150, 150) << false;
    QTest::newRow("151 is light") << QColor(151, 151, 151) << true;
    QTest::newRow("pure green") << QColor(0, 255, 0) << false; // 149.685
    QTest::newRow("yellow") << QColor(255, 255, 0) << true;
}

void tst_PaintingHelpers::colorLight()
{
    QFETCH(QColor, color);
    QFETCH(bool, light);
    QCOMPARE(orv_isColorLight(color), light);
}

void tst_PaintingHelpers::pens()
{
    // Mitre joins and square caps give a stroked rectangle full, sharp corners. A QPen made from a
    // colour alone would have bevelled joins.
    const QPen pen = orv_createPen(Qt::red, 2.5);
    QCOMPARE(pen.color(), QColor(Qt::red));
    QCOMPARE(pen.widthF(), 2.5);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::MiterJoin);

    QImage image = canvas(20, 20);
    QPainter painter(&image);
    orv_paint_keyboard_focus(&painter, QRect(0, 0, 20, 20), Qt::blue);
    // The focus pen stays set on the painter.
    QCOMPARE(painter.pen(), orv_createPen(Qt::blue, 3.0));
    painter.end();
    // The frame starts at the image's edges and is 3 pixels wide inwards. At row 10 it covers
    // columns 0 to 2, so column 2 is opaque blue and column 3 is still transparent.
    QCOMPARE(paintedArea(image), QRect(0, 0, 20, 20));
    QCOMPARE(image.pixel(2, 10), 0xFF0000FFu);
    QCOMPARE(image.pixel(3, 10), 0x00000000u);
}

void tst_PaintingHelpers::drawRectStaysInside_data()
{
    // QPainter centres a stroke on the outline, so a plain drawRect with a 3 pixel pen would spill
    // over the given rectangle. The rows mix whole and fractional widths because the helper has to
    // shift the outline by a different amount for each.
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("1 pixel") << 1.0 << false;
    QTest::newRow("3 pixels") << 3.0 << false;
    QTest::newRow("3 pixels, antialiased") << 3.0 << true;
    QTest::newRow("2.5 pixels, antialiased") << 2.5 << true;
}

void tst_PaintingHelpers::drawRectStaysInside()
{
    QFETCH(double, width);
    QFETCH(bool, antialiased);
    QImage image = canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    const QPen pen = orv_createPen(Qt::black, width);
    painter.setPen(pen);
    orv_drawRect(&painter, QRect(3, 3, 10, 10));
    QCOMPARE(painter.pen(), pen);
    painter.end();
    QCOMPARE(paintedArea(image), QRect(3, 3, 10, 10));
    // Opposite corners have to be fully opaque; 3 + 10 - 1 = 12 is the last column and row.
    QCOMPARE(qAlpha(image.pixel(3, 3)), 255);
    QCOMPARE(qAlpha(image.pixel(12, 12)), 255);
}

void tst_PaintingHelpers::shadeColor()
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));  // the shade, opaque
    image.setPixel(1, 0, qRgba(10, 20, 30, 0));    // the shade, transparent
    image.setPixel(2, 0, qRgba(10, 20, 30, 128));  // the shade, half transparent
    image.setPixel(3, 0, qRgba(10, 20, 31, 255));  // another colour
    // The alpha of both colour arguments, 10 and 99, must have no effect: matching looks at RGB
    // alone, and a recoloured pixel keeps its own alpha, 255 or 128.
    orv_set_shadecolor(image, QColor(200, 100, 50, 10), QColor(10, 20, 30, 99));
    QCOMPARE(image.pixel(0, 0), qRgba(200, 100, 50, 255));
    QCOMPARE(image.pixel(1, 0), qRgba(10, 20, 30, 0));
    QCOMPARE(image.pixel(2, 0), qRgba(200, 100, 50, 128));
    QCOMPARE(image.pixel(3, 0), qRgba(10, 20, 31, 255));

    // A premultiplied image (what QPixmap::toImage() gives) is matched by its
    // pixels' colours, not by their stored, premultiplied values, and keeps
    // its format; pixels of other colours keep their stored values.
    QImage premultiplied(4, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixelColor(0, 0, QColor(10, 20, 30, 255));
    premultiplied.setPixelColor(1, 0, QColor(10, 20, 30, 128));
    premultiplied.setPixelColor(2, 0, QColor(10, 20, 31, 128));
    premultiplied.setPixelColor(3, 0, QColor(5, 10, 15, 255)); // the half-transparent shade's stored RGB
    const QRgb other = premultiplied.pixel(2, 0);
    orv_set_shadecolor(premultiplied, QColor(200, 100, 50), QColor(10, 20, 30));
    QCOMPARE(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(premultiplied.pixelColor(0, 0), QColor(200, 100, 50, 255));
    // For this format pixel() returns the stored value, unlike pixelColor(), so the expected
    // colour is premultiplied too: (200, 100, 50) at alpha 128 is stored as (100, 50, 25).
    QCOMPARE(premultiplied.pixel(1, 0), qPremultiply(qRgba(200, 100, 50, 128)));
    QCOMPARE(premultiplied.pixel(2, 0), other);
    // 10 x 128 / 255 rounds to 5, and likewise 20 to 10 and 30 to 15, so a comparison of stored
    // values would take this opaque pixel for the shade.
    QCOMPARE(premultiplied.pixelColor(3, 0), QColor(5, 10, 15, 255));

    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorCount(1);
    indexed.setColor(0, qRgb(1, 2, 3));
    indexed.fill(0);
    orv_set_shadecolor(indexed, Qt::white, QColor(1, 2, 3));
    QCOMPARE(indexed.pixel(1, 1), qRgb(255, 255, 255));
}

void tst_PaintingHelpers::pixmapTexture()
{
    // A 20 x 20 frame image: the borders (6, 6, 5, 5) each in their own colour.
    QImage source(20, 20, QImage::Format_ARGB32);
    const QRgb corner = 0xFFFF0000, top = 0xFF00FF00, centre = 0xFF0000FF, bottom = 0xFFFFFF00;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The right and bottom borders start at 20 - 5 = 15, which leaves columns and rows 6
            // to 14 as the stretchable middle. The left and right edges share the corner colour.
            QRgb c = centre;
            if (y < 6)
                c = (x < 6 || x >= 15) ? corner : top;
            else if (y >= 15)
                c = (x < 6 || x >= 15) ? corner : bottom;
            else if (x < 6 || x >= 15)
                c = corner;
            source.setPixel(x, y, c);
        }
    }
    QImage image = canvas(110, 50);
    QPainter painter(&image);
    // The corners keep their size and the rest stretches. The middle is 100 - 6 - 5 = 89 pixels
    // wide, from x = 11 to 99, and 40 - 6 - 5 = 29 high, from y = 11 to 39.
    orv_draw_pixmap_texture(&painter, QRect(5, 5, 100, 40), QPixmap::fromImage(source), 6, 6, 5, 5);
    painter.end();

    QCOMPARE(paintedArea(image), QRect(5, 5, 100, 40));
    QCOMPARE(image.pixel(5, 5), corner);
    QCOMPARE(image.pixel(10, 10), corner);            // top-left corner, 6 x 6
    QCOMPARE(image.pixel(11, 5), top);               // top edge starts after the corner
    QCOMPARE(image.pixel(11 + 88, 7), top);          // and spans 89 pixels
    QCOMPARE(image.pixel(11 + 89, 7), corner);       // top-right corner
    QCOMPARE(image.pixel(50, 44), bottom);
    QCOMPARE(image.pixel(50, 25), centre);
}

void tst_PaintingHelpers::pixmapTextureOversizedBorders()
{
    // Two borders of 9 need 18 pixels, against 10 in the pixmap and 8 in the target, so the size
    // left for the middle is negative.
    QImage image = canvas(30, 30);
    QPainter painter(&image);
    // Borders larger than the pixmap and the target: the middle pieces are empty,
    // and nothing is drawn outside the target.
    orv_draw_pixmap_texture(&painter, QRect(10, 10, 8, 8), solid(Qt::red, 10), 9, 9, 9, 9);
    painter.end();
    // contains() is false for a null rectangle, so the test also fails if nothing at all was
    // painted.
    QVERIFY(QRect(10, 10, 8, 8).contains(paintedArea(image)));
}

// A second click must restart the animation the widget already has instead of stacking another.
// The final wait runs the event loop, which the animation and its deletion need, and 5000 ms
// leaves room for the 1000 ms run.
void tst_PaintingHelpers::clickLightReusesOneAnimation()
{
    QWidget widget;
    orv_clickLight(&widget);
    const QList<ClickLightAnimation *> first = widget.findChildren<ClickLightAnimation *>();
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first()->target(), &widget);
    QCOMPARE(first.first()->duration(), 1000);
    QCOMPARE(first.first()->easingCurve().type(), QEasingCurve::InCirc);
    QCOMPARE(first.first()->state(), QAbstractAnimation::Running);

    orv_clickLight(&widget);
    const QList<ClickLightAnimation *> second = widget.findChildren<ClickLightAnimation *>();
    QCOMPARE(second, first);
    QCOMPARE(second.first()->currentTime(), 0);

    // Once finished it deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(widget.findChild<ClickLightAnimation *>() == nullptr, 5000);
}

void tst_PaintingHelpers::lightSpot()
{
    QLabel widget;
    widget.resize(40, 20);
    QImage image = canvas(40, 20);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    orv_paintLight(&widget, &painter, widget.rect());
    QCOMPARE(painter.pen().color(), QColor(Qt::white));
    QCOMPARE(painter.opacity(), 1.0);
    painter.end();
    // The glow fills the rectangle shrunk by 1 dp.
    const QRect area = paintedArea(image);
    QVERIFY(!area.isEmpty());
    QVERIFY(QRect(1, 1, 38, 18).contains(area));
    // Light text without a click: opacity 0.5 of alpha 128 at most.
    int maxAlpha = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            maxAlpha = qMax(maxAlpha, qAlpha(image.pixel(x, y)));
    // 0.5 x 128 = 64, and one more is allowed for rounding.
    QVERIFY(maxAlpha <= 65);
}

void tst_PaintingHelpers::lightFrame()
{
    QLabel widget;
    widget.resize(40, 20);
    QImage image = canvas(40, 20);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // This clip belongs to the caller. The frame may clip for itself while painting, but has to
    // put this region back rather than switch clipping off.
    const QRegion clip(QRect(0, 0, 5, 5));
    painter.setClipRegion(clip);
    orv_paintLightFrame(&widget, &painter, widget.rect());
    QCOMPARE(painter.clipRegion(), clip);
    painter.end();
    // Only a 2 dp ring along the border.
    QCOMPARE(qAlpha(image.pixel(20, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(2, 10)), 0);
    QVERIFY(qAlpha(image.pixel(0, 0)) > 0);
}

void tst_PaintingHelpers::pixelMetricShortcut()
{
    QWidget widget;
    QCOMPARE(orv_getPixelMetric(QStyle::PM_ScrollBarExtent, &widget),
             widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget));
    // Without a widget there is no widget style to ask, so the application's style has to answer.
    QCOMPARE(orv_getPixelMetric(QStyle::PM_ScrollBarExtent, nullptr),
             QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void tst_PaintingHelpers::sizeSuffix()
{
    QCOMPARE(pixmapSizeSuffix(nullptr), QStringLiteral("9x9.png"));
}

void tst_PaintingHelpers::transientScrollBarColor_data()
{
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("black stays black") << QColor(Qt::black) << QColor(Qt::black);
    // (180 - 255) / 6 is negative, so the row's 1% applies instead, and 255 is already the
    // maximum.
    QTest::newRow("white lightened by 1%") << QColor(Qt::white) << QColor(Qt::white);
    // grey 128: k = (180 - 128) / 6 = 8, value 128 x 1.08 = 138
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(138, 138, 138);
}

void tst_PaintingHelpers::transientScrollBarColor()
{
    QFETCH(QColor, button);
    QFETCH(QColor, expected);
    QPalette palette;
    palette.setColor(QPalette::Button, button);
    // QColor's == also compares the colour model, so the rgba() values are compared: the same
    // colour held as HSV would otherwise count as different.
    const QColor color = scrollBarTransientColor(palette);
    QCOMPARE(color.rgba(), expected.rgba());
}

void tst_PaintingHelpers::childWidgetSearch()
{
    QWidget root;
    // The nested label's parent is created before the direct label, so a plain depth-first walk
    // would reach deepLabel first. That makes the search order visible.
    auto *deepParent = new QWidget(&root);
    auto *deepLabel = new QLabel(deepParent);
    auto *directLabel = new QLabel(&root);
    // Direct children first, then each child's subtree.
    QCOMPARE(findChildWidget(&root, "QLabel"), directLabel);
    delete directLabel;
    QCOMPARE(findChildWidget(&root, "QLabel"), deepLabel);
    QCOMPARE(findChildWidget(&root, "QPushButton"), nullptr);
    QCOMPARE(findChildWidget(nullptr, "QLabel"), nullptr);
    QCOMPARE(findChildWidget(&root, nullptr), nullptr);
    // A matching object that is not a widget ends the search with nothing.
    QObject holder;
    new QTimer(&holder);
    QCOMPARE(findChildWidget(&holder, "QTimer"), nullptr);
    QCOMPARE(findChildWidget(&holder, "QObject"), nullptr);
}

void tst_PaintingHelpers::paletteTable()
{
    StyleConfig::PaletteTable table;
    table[QPalette::Active][QPalette::Window] = QBrush(Qt::red);
    QCOMPARE(paletteTableBrush(table, QPalette::Active, QPalette::Window), QBrush(Qt::red));
    // A role missing from a known group and a group missing from the table both give a default
    // brush.
    QCOMPARE(paletteTableBrush(table, QPalette::Active, QPalette::Base), QBrush());
    QCOMPARE(paletteTableBrush(table, QPalette::Disabled, QPalette::Window), QBrush());
}

void tst_PaintingHelpers::iconPixmapForState()
{
    QIcon icon;
    icon.addPixmap(solid(Qt::red), QIcon::Normal, QIcon::Off);
    icon.addPixmap(solid(Qt::gray), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(solid(Qt::blue), QIcon::Active, QIcon::Off);
    icon.addPixmap(solid(Qt::green), QIcon::Normal, QIcon::On);
    const QRect rect(0, 0, 16, 16);
    const QSize size(16, 16);
    const auto colour = [&](QStyle::State state) {
        return stateIconPixmap(icon, rect, size, state, nullptr).toImage().pixel(8, 8);
    };
    QCOMPARE(colour(QStyle::State_Enabled), QColor(Qt::red).rgb());
    QCOMPARE(colour(QStyle::State_None), QColor(Qt::gray).rgb());
    // Hovering alone keeps the normal pixmap; the active one also needs State_AutoRaise.
    QCOMPARE(colour(QStyle::State_Enabled | QStyle::State_MouseOver), QColor(Qt::red).rgb());
    QCOMPARE(colour(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_AutoRaise),
             QColor(Qt::blue).rgb());
    QCOMPARE(colour(QStyle::State_Enabled | QStyle::State_On), QColor(Qt::green).rgb());
    QVERIFY(stateIconPixmap(QIcon(), rect, size, QStyle::State_Enabled, nullptr).isNull());
    // A small pixmap is scaled up to the icon size.
    const QPixmap scaled = stateIconPixmap(icon, QRect(0, 0, 8, 8), size, QStyle::State_Enabled, nullptr);
    QCOMPARE(scaled.size(), size);
}

// The generated main() creates a QApplication first, which the pixmaps and widgets need.
QTEST_MAIN(tst_PaintingHelpers)
#include "tst_paintinghelpers.moc"
