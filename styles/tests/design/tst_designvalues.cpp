/*
 * Checks how the design's value types turn into Qt's drawing types: fills into brushes, strokes
 * into pens, fonts into QFont, along with links to theme entries, constraint masks and equality.
 * Most tests set up a value, convert it and compare the Qt object that results. Where a link or an
 * image is involved, a local tree supplies the theme: the entry is inserted under a uid and the
 * value refers to it by that uid alone. Many cases feed in unknown enum numbers, NaN or huge sizes
 * and pin down the fallback, which for fills is a brush of style NoBrush.
 */
#include <QtTest/QtTest>

#include "designtestsupport.h"

using namespace dc;

// Has no members, so the tests share nothing. The _data slots supply the rows for the slots of the
// same name.
class tst_DesignValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void solidBrush_data();
    void solidBrush();
    void linkedFill();
    void linkCycleGivesNoBrush();
    void gradients();
    void textureFillIsBounded();
    void textureFit();
    void textureFitOfAFarWiderImage();
    void textureCoverAndFailures();
    void textureOpacity();
    void pens_data();
    void pens();
    void outsetRect_data();
    void outsetRect();
    void fonts_data();
    void fonts();
    void fontLinkResolves();
    void constraints();
    void detachLink();
    void equality();
};

void tst_DesignValues::solidBrush_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("alpha");
    // Opacity is limited to the range up to 1, so 4.0 stays at alpha 255 and does not overflow.
    // NaN counts as 0, and half of 255 is 127.5, hence 128.
    QTest::newRow("opaque") << 1.0 << 255;
    QTest::newRow("half") << 0.5 << 128;
    QTest::newRow("above range") << 4.0 << 255;
    QTest::newRow("nan") << qQNaN() << 0;
}

void tst_DesignValues::solidBrush()
{
    QFETCH(double, opacity);
    QFETCH(int, alpha);
    StyleFill fill(QColor(255, 0, 0));
    fill.setOpacity(opacity);
    // A plain colour needs no theme, so a null tree is enough here.
    const QBrush brush = fill.toBrush(QSizeF(10, 10), nullptr);
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color().red(), 255);
    // The tolerance of 1 leaves the rounding of 127.5 open.
    QVERIFY(qAbs(brush.color().alpha() - alpha) <= 1);

    QCOMPARE(StyleFill().toBrush(QSizeF(10, 10), nullptr).style(), Qt::NoBrush);
    StyleFill off{QColor(Qt::blue)};
    // The transparent flag wins over the colour: the fill keeps its blue but gives no brush.
    off.setTransparent(true);
    QCOMPARE(off.toBrush(QSizeF(10, 10), nullptr).style(), Qt::NoBrush);
}

void tst_DesignValues::linkedFill()
{
    StyleObjectTree tree;
    tree.clear();
    StyleObjectTheme *theme = tree.theme();
    const QUuid uid = QUuid::createUuid();
    // The entry carries a name, the uid that links refer to, and a list of values with one fill in
    // it.
    theme->insertColor({QStringLiteral("Accent"), uid, {{StyleFill(QColor(Qt::green)), true}}});

    // A fill of type None that is not transparent takes the linked colour.
    StyleFill fill;
    fill.setTransparent(false);
    fill.setColorLink(uid);
    QCOMPARE(fill.toBrush(QSizeF(5, 5), &tree).color(), QColor(Qt::green));
    // Transparent: no lookup at all.
    fill.setTransparent(true);
    // The link is still set and its uid is known, so the missing brush comes from the flag alone.
    QCOMPARE(fill.toBrush(QSizeF(5, 5), &tree).style(), Qt::NoBrush);
    // Unknown uid: the default fill, no brush.
    fill.setTransparent(false);
    fill.setColorLink(QUuid::createUuid());
    QCOMPARE(fill.toBrush(QSizeF(5, 5), &tree).style(), Qt::NoBrush);
}

// Links may point at entries that are links themselves. Following them must end for a ring of two
// and for an entry that names itself, and must still get through a chain that has an end.
void tst_DesignValues::linkCycleGivesNoBrush()
{
    StyleObjectTree tree;
    tree.clear();
    StyleObjectTheme *theme = tree.theme();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    StyleFill toB;
    toB.setTransparent(false);
    toB.setColorLink(b);
    // Copied from toB to inherit the cleared transparent flag; a transparent fill would give no
    // brush whatever its link, and the test would prove nothing.
    StyleFill toA = toB;
    toA.setColorLink(a);
    StyleFill toC = toB;
    toC.setColorLink(c);
    // The entry for A holds a link to B and the entry for B a link to A, so following either one
    // leads back to the start. The entries are later reached by index in this order: 0 is A, 2 is
    // C.
    theme->insertColor({QStringLiteral("A"), a, {{toB, false}}});
    theme->insertColor({QStringLiteral("B"), b, {{toA, false}}});
    theme->insertColor({QStringLiteral("C"), c, {{StyleFill(QColor(Qt::red)), false}}});

    QCOMPARE(toA.toBrush(QSizeF(4, 4), &tree).style(), Qt::NoBrush);
    QCOMPARE(toB.toBrush(QSizeF(4, 4), &tree).style(), Qt::NoBrush);
    // A self link as well.
    theme->colorAt(2).values[0].fill = toC;
    // The entry for C now holds a link to C, the shortest possible ring.
    QCOMPARE(toC.toBrush(QSizeF(4, 4), &tree).style(), Qt::NoBrush);
    // A chain without a cycle still resolves.
    theme->colorAt(2).values[0].fill = StyleFill(QColor(Qt::red));
    // The path becomes toA, entry A, viaC, entry C, red: two links followed in a row without
    // meeting the same entry twice.
    StyleFill viaC = toB;
    viaC.setColorLink(c);
    theme->colorAt(0).values[0].fill = viaC;
    QCOMPARE(toA.toBrush(QSizeF(4, 4), &tree).color(), QColor(Qt::red));
}

void tst_DesignValues::gradients()
{
    StyleGradient g;
    g.type = StyleGradient::Linear;
    g.start = QPointF(0, 0);
    g.finalStop = QPointF(1, 0);
    // In these units the points are fractions of the painted size, so the end (1, 0) on 200 x 50
    // becomes (200, 0).
    g.units = StyleGradient::ObjectBoundingBox;
    g.stops = {{0.0, QColor(Qt::black)}, {1.0, QColor(255, 255, 255, 200)}};
    StyleFill fill;
    fill.setGradient(g);
    fill.setOpacity(0.5);
    QBrush brush = fill.toBrush(QSizeF(200, 50), nullptr);
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    // The gradient belongs to the brush, so this pointer is good only until the brush is assigned
    // again below.
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(linear->finalStop(), QPointF(200, 0));
    // The points were already scaled to the size, so Qt must take them as they are and not stretch
    // them a second time.
    QCOMPARE(linear->coordinateMode(), QGradient::LogicalMode);
    // The opacity of the fill multiplies the alpha of each stop: 255 * 0.5 gives 128 rounded, 200
    // * 0.5 gives 100.
    QCOMPARE(linear->stops().at(0).second.alpha(), 128);
    QCOMPARE(linear->stops().at(1).second.alpha(), 100);

    g.units = StyleGradient::Space;
    fill.setGradient(g);
    brush = fill.toBrush(QSizeF(200, 50), nullptr);
    // With Space units the coordinates are absolute, so the end stays at (1, 0) whatever the size.
    QCOMPARE(static_cast<const QLinearGradient *>(brush.gradient())->finalStop(), QPointF(1, 0));

    g.type = StyleGradient::Radial;
    // Unknown units are treated like fractions of the size, which the scaled values below show.
    g.units = StyleGradient::Unknown;
    g.center = QPointF(0.5, 0.5);
    g.focal = QPointF(0.5, 0.5);
    g.radius = 0.5;
    fill.setGradient(g);
    brush = fill.toBrush(QSizeF(200, 50), nullptr);
    QCOMPARE(brush.style(), Qt::RadialGradientPattern);
    // The radius is 0.5 * 50 = 25 and not 0.5 * 200 = 100, so the circle fits into the short side.
    // The centre scales per axis to (100, 25).
    QCOMPARE(static_cast<const QRadialGradient *>(brush.gradient())->radius(), 25.0);
    QCOMPARE(static_cast<const QRadialGradient *>(brush.gradient())->center(), QPointF(100, 25));

    g.type = StyleGradient::Angular;
    g.angle = 30;
    fill.setGradient(g);
    brush = fill.toBrush(QSizeF(200, 50), nullptr);
    QCOMPARE(brush.style(), Qt::ConicalGradientPattern);
    // An angle has no length, so it passes through unscaled.
    QCOMPARE(static_cast<const QConicalGradient *>(brush.gradient())->angle(), 30.0);

    // No gradient kind has this number; the fill falls back to no brush instead of guessing a
    // kind.
    g.type = 7;
    fill.setGradient(g);
    QCOMPARE(fill.toBrush(QSizeF(200, 50), nullptr).style(), Qt::NoBrush);
}

// Puts a one-coloured image into the theme under a new uid and returns that uid, the only thing a
// texture needs to refer to it. The format has an alpha channel, so a translucent colour keeps its
// alpha, which textureOpacity uses.
static QUuid addImage(StyleObjectTree &tree, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    StyleResource resource;
    resource.uid = QUuid::createUuid();
    resource.image = image;
    tree.theme()->insertResource(resource);
    return resource.uid;
}

// Takes the behaviour as a plain int so that a test can also pass a number that stands for none of
// them.
static StyleFill textureFill(const QUuid &uid, int behavior)
{
    StyleTexture texture;
    texture.resource = uid;
    texture.scaleBehavior = behavior;
    StyleFill fill;
    fill.setTexture(texture);
    return fill;
}

void tst_DesignValues::textureFillIsBounded()
{
    StyleObjectTree tree;
    const QUuid uid = addImage(tree, QSize(10, 10), Qt::red);
    const StyleFill fill = textureFill(uid, StyleTexture::Fill);
    QBrush brush = fill.toBrush(QSizeF(8000, 100), &tree);
    QCOMPARE(brush.style(), Qt::TexturePattern);
    // The sides are limited separately: 8000 is cut to 5000 while 100 stays, so the shape of the
    // target is not kept.
    QCOMPARE(brush.textureImage().size(), QSize(5000, 100));
    // Sizes that cannot be an image give no brush instead of a bad cast.
    QCOMPARE(fill.toBrush(QSizeF(qQNaN(), 10), &tree).style(), Qt::NoBrush);
    // A negative side rules out an image even though the other side could be cut to the limit.
    QCOMPARE(fill.toBrush(QSizeF(1e300, -5), &tree).style(), Qt::NoBrush);
    // Huge but positive sizes are valid: both are cut to 5000 before they become integers, since
    // 1e300 does not fit one.
    QCOMPARE(fill.toBrush(QSizeF(1e300, 1e300), &tree).textureImage().size(), QSize(5000, 5000));
}

// Shows that Fit covers the target and crops what sticks out, centred, instead of squeezing the
// whole image in.
void tst_DesignValues::textureFit()
{
    StyleObjectTree tree;
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Left half red, right half blue: after scaling to 120 x 60 and centring
    // on 60 x 60, only the middle of the image shows.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixelColor(x, y, x < 50 ? QColor(Qt::red) : QColor(Qt::blue));
    StyleResource resource;
    resource.uid = QUuid::createUuid();
    resource.image = image;
    tree.theme()->insertResource(resource);

    // The scale is the larger of 60 / 100 and 60 / 50, so 1.2. The image becomes 120 x 60 and
    // loses 30 pixels on each side.
    const QBrush brush = textureFill(resource.uid, StyleTexture::Fit).toBrush(QSizeF(60, 60), &tree);
    const QImage canvas = brush.textureImage();
    QCOMPARE(canvas.size(), QSize(60, 60));
    // Canvas column 5 is column 35 of the scaled image, or about 29 of the original, in the red
    // half. Column 55 leads to about 71, in the blue half.
    QCOMPARE(canvas.pixelColor(5, 30), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(55, 30), QColor(Qt::blue));

    // A huge target does not allocate a huge canvas.
    const QBrush huge = textureFill(resource.uid, StyleTexture::Fit).toBrush(QSizeF(1e9, 1e9), &tree);
    // A side of 1e9 would need far more memory than is available; the canvas is held to the limit
    // on both sides.
    QVERIFY(huge.textureImage().width() <= MaximumTextureSide);
    QVERIFY(huge.textureImage().height() <= MaximumTextureSide);
}

void tst_DesignValues::textureFitOfAFarWiderImage()
{
    // A strip much wider than the target: covering a square scales it to a
    // width of hundreds of millions of pixels, which no image can hold. Its
    // middle part still fills the canvas.
    StyleObjectTree tree;
    // Covering 400 x 400 needs a factor of 400 / 2 = 200, which would make the scaled strip
    // 24,000,000 pixels wide. The visible part therefore has to be taken from the source before
    // scaling.
    QImage image(120000, 2, QImage::Format_ARGB32);
    image.fill(QColor(Qt::red));
    for (int y = 0; y < 2; ++y) {
        // Blue covers the columns 59990 to 60009, while the canvas shows only 59999 and 60000. The
        // nine spare columns on each side keep red out of the result even if scaling blends
        // neighbouring pixels.
        for (int x = 59990; x < 60010; ++x)
            image.setPixelColor(x, y, QColor(Qt::blue));
    }
    StyleResource resource;
    resource.uid = QUuid::createUuid();
    resource.image = image;
    tree.theme()->insertResource(resource);

    const QBrush brush = textureFill(resource.uid, StyleTexture::Fit).toBrush(QSizeF(400, 400), &tree);
    QCOMPARE(brush.style(), Qt::TexturePattern);
    const QImage canvas = brush.textureImage();
    // The canvas has the full target size; the crop happens in the source and does not shrink the
    // result.
    QCOMPARE(canvas.size(), QSize(400, 400));
    // 120000 x 2 covers 400 x 400 at 200x: the canvas shows the middle two
    // columns of the image, both blue, from edge to edge.
    QCOMPARE(canvas.pixelColor(0, 0).rgb(), QColor(Qt::blue).rgb());
    // Centre and corners are checked together, since a canvas filled only in part would still have
    // the right centre. rgb() ignores the alpha, so that has its own check below.
    QCOMPARE(canvas.pixelColor(200, 200).rgb(), QColor(Qt::blue).rgb());
    QCOMPARE(canvas.pixelColor(399, 399).rgb(), QColor(Qt::blue).rgb());
    QCOMPARE(canvas.pixelColor(200, 200).alpha(), 255);
}

void tst_DesignValues::textureCoverAndFailures()
{
    StyleObjectTree tree;
    const QUuid uid = addImage(tree, QSize(7, 3), Qt::red);
    // Cover leaves the image at its own size of 7 x 3, however large the target is; the brush then
    // repeats it.
    QCOMPARE(textureFill(uid, StyleTexture::Cover).toBrush(QSizeF(100, 100), &tree).textureImage().size(),
             QSize(7, 3));
    // From here on the cases differ in what is missing: a known behaviour, a known uid, a uid at
    // all, and a tree to look it up in. The outcome is the same NoBrush for the four of them.
    QCOMPARE(textureFill(uid, 9).toBrush(QSizeF(100, 100), &tree).style(), Qt::NoBrush);
    QCOMPARE(textureFill(QUuid::createUuid(), StyleTexture::Cover).toBrush(QSizeF(10, 10), &tree).style(),
             Qt::NoBrush);
    QCOMPARE(textureFill(QUuid(), StyleTexture::Cover).toBrush(QSizeF(10, 10), &tree).style(), Qt::NoBrush);
    QCOMPARE(textureFill(uid, StyleTexture::Cover).toBrush(QSizeF(10, 10), nullptr).style(), Qt::NoBrush);
}

// A brush has no opacity of its own, so the opacity of a texture fill has to be worked into the
// pixels of its image.
void tst_DesignValues::textureOpacity()
{
    StyleObjectTree tree;
    const QUuid uid = addImage(tree, QSize(4, 4), QColor(0, 0, 255, 200));
    StyleFill fill = textureFill(uid, StyleTexture::Cover);
    fill.setOpacity(0.5);
    const QImage image = fill.toBrush(QSizeF(4, 4), &tree).textureImage();
    // 200 * 0.5 = 100, with 1 allowed for rounding.
    QVERIFY(qAbs(image.pixelColor(1, 1).alpha() - 100) <= 1);
    // Only the alpha is scaled; the colour channel stays at full strength.
    QCOMPARE(image.pixelColor(1, 1).blue(), 255);
}

void tst_DesignValues::pens_data()
{
    // The first three columns are the numbers stored in the design, the last three what the pen
    // must report for them.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("join");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("capStyle");
    QTest::addColumn<int>("joinStyle");
    QTest::newRow("defaults") << 0 << 1 << 0 << int(Qt::SolidLine) << int(Qt::SquareCap) << int(Qt::MiterJoin);
    QTest::newRow("dash flat bevel") << 1 << 0 << 1 << int(Qt::DashLine) << int(Qt::FlatCap) << int(Qt::BevelJoin);
    QTest::newRow("dot round round") << 2 << 2 << 2 << int(Qt::DotLine) << int(Qt::RoundCap) << int(Qt::RoundJoin);
    QTest::newRow("dash dot") << 3 << 1 << 0 << int(Qt::DashDotLine) << int(Qt::SquareCap) << int(Qt::MiterJoin);
    QTest::newRow("dash dot dot") << 4 << 1 << 0 << int(Qt::DashDotDotLine) << int(Qt::SquareCap) << int(Qt::MiterJoin);
    // Numbers outside the known ranges fall back to the same pen as the defaults in the first row,
    // and never to an undefined Qt enum value.
    QTest::newRow("unknown values") << 9 << 9 << 9 << int(Qt::SolidLine) << int(Qt::SquareCap) << int(Qt::MiterJoin);
}

void tst_DesignValues::pens()
{
    QFETCH(int, style);
    QFETCH(int, cap);
    QFETCH(int, join);
    QFETCH(int, penStyle);
    QFETCH(int, capStyle);
    QFETCH(int, joinStyle);
    // A new stroke has no fill to paint with, so it gives no pen although its width is 1.
    QCOMPARE(StyleStroke().toPen(nullptr).style(), Qt::NoPen);

    StyleStroke stroke;
    stroke.setFill(StyleFill(QColor(Qt::darkGreen)));
    stroke.setWidth(2);
    stroke.setStyle(style);
    stroke.setCap(cap);
    stroke.setJoin(join);
    const QPen pen = stroke.toPen(nullptr);
    QCOMPARE(int(pen.style()), penStyle);
    QCOMPARE(int(pen.capStyle()), capStyle);
    QCOMPARE(int(pen.joinStyle()), joinStyle);
    QCOMPARE(pen.widthF(), 2.0);
    // The limit comes from the stroke, whose default is 1. QPen starts with 2, so a conversion
    // that forgot to pass it on would be noticed.
    QCOMPARE(pen.miterLimit(), 1.0);
    QCOMPARE(pen.color(), QColor(Qt::darkGreen));

    // A stroke fill of type None with a colour link draws nothing.
    StyleObjectTree tree;
    const QUuid uid = QUuid::createUuid();
    tree.theme()->insertTheme(QStringLiteral("t"));
    tree.theme()->insertColor({QStringLiteral("c"), uid, {{StyleFill(QColor(Qt::red)), true}}});
    StyleFill linked;
    linked.setTransparent(false);
    linked.setColorLink(uid);
    stroke.setFill(linked);
    // The same kind of fill does resolve its link in linkedFill, where it is turned into a brush.
    // For a stroke the fill's own type decides, and None means no pen.
    QCOMPARE(stroke.toPen(&tree).style(), Qt::NoPen);
}

void tst_DesignValues::outsetRect_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QRectF>("expected");
    // With a width of 4 on a 10 x 10 rectangle, a centred stroke sticks out by 2 on each side (14
    // in all), an outer one by 4 (18), and an inner one not at all.
    QTest::newRow("central") << 0 << true << QRectF(-2, -2, 14, 14);
    QTest::newRow("inside") << 1 << true << QRectF(0, 0, 10, 10);
    QTest::newRow("outside") << 2 << true << QRectF(-4, -4, 18, 18);
    QTest::newRow("no paint") << 0 << false << QRectF(0, 0, 10, 10);
}

void tst_DesignValues::outsetRect()
{
    QFETCH(int, align);
    QFETCH(bool, visible);
    QFETCH(QRectF, expected);
    StyleStroke stroke;
    stroke.setWidth(4);
    stroke.setAlignType(align);
    // Without this the stroke has no fill; it then paints nothing and must not enlarge the
    // rectangle despite its width of 4.
    if (visible)
        stroke.setFill(StyleFill(QColor(Qt::black)));
    QRectF r(0, 0, 10, 10);
    // The rectangle is changed in place, so the comparison reads the same variable.
    stroke.outsetRect(r);
    QCOMPARE(r, expected);
}

void tst_DesignValues::fonts_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("expectedWeight");
    QTest::addColumn<int>("expectedPixels");
    QTest::addColumn<bool>("italic");
    // The default font size depends on the platform, so the expected value is computed: points
    // over 72 per inch times 96 pixels per inch, cut to an integer. A 9 point default gives 12.
    const int defaultPixels = int(QFont().pointSizeF() / 72.0 * 96.0);
    QTest::newRow("regular") << 400 << 15.0 << 0 << 400 << 15 << false;
    // An unlisted weight falls back to 400, and the size is cut and not rounded: 13.9 becomes 13.
    QTest::newRow("odd weight") << 450 << 13.9 << 1 << 400 << 13 << true;
    // Style 2 gives an upright font. QFont::italic() is also true for an oblique style, so false
    // here means that neither was set.
    QTest::newRow("bold oblique") << 700 << 20.0 << 2 << 700 << 20 << false;
    QTest::newRow("default size") << 300 << 0.0 << 0 << 300 << defaultPixels << false;
    QTest::newRow("nan size") << 900 << qQNaN() << 0 << 900 << defaultPixels << false;
    // 0.5 would be cut to 0 pixels, which no font can have, so it takes the default size just like
    // 0 and NaN.
    QTest::newRow("tiny size") << 100 << 0.5 << 0 << 100 << defaultPixels << false;
    // No screen shows a larger font: a design's sizes stop there.
    QTest::newRow("largest size") << 400 << double(StyleFont::MaximumPixelSize) << 0 << 400
                                  << int(StyleFont::MaximumPixelSize) << false;
    QTest::newRow("larger size") << 400 << 10000.0 << 0 << 400 << int(StyleFont::MaximumPixelSize) << false;
    // 1e30 does not fit an int, so the limit has to be applied before the conversion.
    QTest::newRow("huge size") << 100 << 1e30 << 0 << 100 << int(StyleFont::MaximumPixelSize) << false;
}

void tst_DesignValues::fonts()
{
    QFETCH(int, weight);
    QFETCH(double, size);
    QFETCH(int, style);
    QFETCH(int, expectedWeight);
    QFETCH(int, expectedPixels);
    QFETCH(bool, italic);
    StyleFont f;
    f.setFamily(QStringLiteral("Sans"));
    f.setWeight(weight);
    f.setSize(size);
    f.setStyle(style);
    // Stored number 3 maps to small capitals; the unknown 9 further down falls back to mixed case.
    f.setCapitalization(3);
    f.setUnderline(true);
    const QFont font = f.toFont();
    QCOMPARE(font.weight(), expectedWeight);
    QCOMPARE(font.pixelSize(), expectedPixels);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.capitalization(), QFont::SmallCaps);
    QVERIFY(font.underline());
    // Underline was set and strike-out was not, so a mix-up of the two flags shows.
    QVERIFY(!font.strikeOut());
    QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
    f.setCapitalization(9);
    QCOMPARE(f.toFont().capitalization(), QFont::MixedCase);
}

// Resolving replaces the whole font by the one in the theme and then drops the link, so the value
// no longer follows later changes of the theme entry.
void tst_DesignValues::fontLinkResolves()
{
    StyleObjectTree tree;
    tree.clear();
    const QUuid uid = QUuid::createUuid();
    StyleFontValue value;
    value.font.setFamily(QStringLiteral("Linked"));
    value.font.setSize(22);
    tree.theme()->insertFont({QStringLiteral("Application"), uid, {value}});
    StyleFont f;
    f.setFontLink(uid);
    // The link is visible through both queries before it is resolved.
    QVERIFY(f.hasLink(uid));
    QCOMPARE(f.links(), QList<QUuid>({uid}));
    f.resolveLink(&tree);
    QCOMPARE(f.family(), QStringLiteral("Linked"));
    QCOMPARE(f.size(), 22.0);
    // A link left in place would mean that the font still depends on the theme.
    QVERIFY(f.fontLink().isNull());
}

void tst_DesignValues::constraints()
{
    const StyleConstraints base;
    StyleConstraints right = base;
    right.setAnchorRight(true);
    // changes() returns one bit per property that differs, so a single changed anchor gives a
    // single bit.
    QCOMPARE(base.changes(right), quint64(0x2000));
    StyleConstraints top = base;
    top.setAnchorTop(true);
    QCOMPARE(base.changes(top), quint64(0x4000));
    const StyleConstraints all(StyleConstraints::AlignLeft, true, true, true, true, true, true, 2, 3);
    // 0x3FE00 has the nine bits 9 to 17 set, as many as the constructor has arguments. The
    // literals are written out so that a shifted bit is noticed.
    QCOMPARE(base.changes(all), quint64(0x3FE00));
    StyleConstraints nan = base;
    nan.setVerticalSpacing(qQNaN());
    // NaN is not equal to itself, so even a comparison of the object with itself reports the
    // spacing as changed.
    QCOMPARE(nan.changes(nan), quint64(ChangedProperty::ConstraintVerticalSpacing));

    StyleConstraints target;
    target.assign(all, 0x4000);
    QVERIFY(target.anchorTop());
    // assign() copies only the properties named in the mask. The source has the other flags set,
    // so false here shows that they were left out.
    QVERIFY(!target.anchorLeft() && !target.anchorRight() && !target.fixedWidth());
    QCOMPARE(target.align(), 0);
    target.assign(all, ChangedProperty::ConstraintMask);
    // With the full mask the result equals the source, so no property falls outside it.
    QCOMPARE(target, all);
}

// Detaching a link keeps what can be kept: a linked colour is copied into the fill, while a
// texture without its image leaves an empty, transparent fill.
void tst_DesignValues::detachLink()
{
    StyleObjectTree tree;
    tree.clear();
    const QUuid uid = QUuid::createUuid();
    tree.theme()->insertColor({QStringLiteral("c"), uid, {{StyleFill(QColor(Qt::cyan)), true}}});
    StyleFill fill;
    fill.setColorLink(uid);
    // A null uid detaches whatever link is there; it does not have to match the uid of the fill.
    fill.detachLink(&tree, QUuid());
    QVERIFY(fill.colorLink().isNull());
    // The fill had no type of its own before. It becomes a solid one, so it goes on showing the
    // colour without the theme.
    QCOMPARE(fill.fillType(), int(StyleFill::Solid));
    QCOMPARE(fill.color(), QColor(Qt::cyan));

    const QUuid image = QUuid::createUuid();
    StyleTexture texture;
    texture.resource = image;
    StyleFill textured;
    textured.setTexture(texture);
    // The image of a texture counts as a link too, so code that collects links also finds images.
    QCOMPARE(textured.links(), QList<QUuid>({image}));
    // Here the uid names the link to remove. It was never added to the theme, which does not keep
    // the link from being detached.
    textured.detachLink(&tree, image);
    QCOMPARE(textured.fillType(), int(StyleFill::None));
    QVERIFY(textured.isTransparent());
    QVERIFY(textured.texture().resource.isNull());
}

void tst_DesignValues::equality()
{
    QVERIFY(StyleFill().isDefault());
    StyleFill a(QColor(1, 2, 3));
    StyleFill b;
    b.setColor(QColor(1, 2, 3));
    // Setting a colour on an empty fill must give the same value as constructing it from that
    // colour, so setColor() has to update more than the colour field alone.
    QCOMPARE(a, b);
    b.setOpacity(0.9);
    QVERIFY(a != b);
    StyleStroke s1, s2;
    QCOMPARE(s1, s2);
    // These defaults matter beyond equality: the width and the limit of 1 and the square cap are
    // what the pen tests expect from an unchanged stroke.
    QCOMPARE(s1.width(), 1.0);
    QCOMPARE(s1.miterLimit(), 1.0);
    QCOMPARE(s1.cap(), int(StyleStroke::SquareCap));
    s2.setMiterLimit(2);
    QVERIFY(s1 != s2);
    StyleFont f1, f2;
    QCOMPARE(f1, f2);
    // A small difference in a floating-point property still counts; the comparison does not round
    // it away.
    f2.setLetterSpacing(0.1);
    QVERIFY(f1 != f2);
}

// Gives this test its own main(), so it is built as a separate program from the tree tests.
QTEST_MAIN(tst_DesignValues)
#include "tst_designvalues.moc"
