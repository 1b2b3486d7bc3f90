/*
 * Checks the generated drop shadows pixel by pixel: their size, the place of the silhouette, its
 * colour and the blur. Simple cases compare against numbers worked out by hand. The blur is held
 * against referenceBlur(), which sums the whole window anew for each pixel through accumulate()
 * and average(). For that comparison a test first needs the silhouette before blurring, which it
 * gets from a call with radius 0 and one pass. The last test covers sources and sizes for which a
 * null image is the answer.
 */
#include "dcshadow.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <vector>

namespace {

// Full alpha everywhere makes the expected shadow easy to state. The white itself does not matter,
// since a shadow takes its colour from the argument and just the alpha from the source.
QImage opaque(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

inline void accumulate(quint32 s[4], quint32 p)
{
    // The sums are kept in the order alpha, red, green, blue, which average() relies on when it
    // packs them again.
    s[0] += p >> 24;
    s[1] += (p >> 16) & 0xff;
    s[2] += (p >> 8) & 0xff;
    s[3] += p & 0xff;
}

inline quint32 average(const quint32 s[4], quint32 taps)
{
    // Each channel is divided separately and rounded down. At most taps values of up to 255 went
    // into a sum, so a quotient fits its eight bits and cannot spill into the next channel.
    return ((s[0] / taps) << 24) | ((s[1] / taps) << 16) | ((s[2] / taps) << 8) | (s[3] / taps);
}

// Plain single-threaded box blur written straight from its definition, to
// hold the parallel running-sum version against.
QImage referenceBlur(QImage image, int v, int passes)
{
    // Pixels are read as 32-bit words, so the image must have a 32-bit format.
    const int W = image.width(), H = image.height();
    const quint32 taps = quint32(2 * v + 1);
    // Holds the result of the horizontal step. The vertical step reads from here while it
    // overwrites the image, so it does not mix old and new pixels.
    std::vector<quint32> buffer(size_t(W) * size_t(H));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < H; ++y) {
            const quint32 *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < W; ++x) {
                quint32 s[4] = {0, 0, 0, 0};
                // Positions outside the image add nothing, yet average() still divides by the full
                // window, as if the image had a transparent border. At the left end of a solid row
                // with v = 1 the alpha becomes (255 + 255) / 3 = 170.
                for (int k = x - v; k <= x + v; ++k)
                    if (k >= 0 && k < W)
                        accumulate(s, line[k]);
                buffer[size_t(y) * W + x] = average(s, taps);
            }
        }
        for (int x = 0; x < W; ++x) {
            for (int y = 0; y < H; ++y) {
                quint32 s[4] = {0, 0, 0, 0};
                for (int k = y - v; k <= y + v; ++k)
                    if (k >= 0 && k < H)
                        accumulate(s, buffer[size_t(k) * W + x]);
                // The image was passed by value, so scanLine() detaches this copy and the caller's
                // pixels stay as they were.
                reinterpret_cast<quint32 *>(image.scanLine(y))[x] = average(s, taps);
            }
        }
    }
    return image;
}

} // namespace

class tst_DcShadow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxRadius_data();
    void boxRadius();
    void offsetWithoutBlur();
    void threePassesBlurWithThreeTaps();
    void noRadiusNoOffsetIsTransparent();
    void negativeOffsetPadsTheOtherSide();
    void silhouetteTakesColourAndSourceAlpha();
    void matchesReferenceBlur_data();
    void matchesReferenceBlur();
    void nullAndOversizedSources();
};

void tst_DcShadow::boxRadius_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("expected");
    QTest::newRow("one pass keeps the radius") << 16 << 1 << 16;
    // Fractions are cut off, not rounded: 5.93 for four passes becomes 5.
    QTest::newRow("two passes") << 16 << 2 << 8;         // 8.48
    QTest::newRow("three passes") << 16 << 3 << 6;       // 6.72
    QTest::newRow("four passes") << 16 << 4 << 5;        // 16 / 2.7
    // With three passes the box does not shrink to nothing but keeps radius 1, a window of three
    // pixels. threePassesBlurWithThreeTaps() builds on this row.
    QTest::newRow("radius 0, three passes") << 0 << 3 << 1;
    QTest::newRow("radius 0, one pass") << 0 << 1 << 0;
    QTest::newRow("passes below 1 count as 1") << 7 << 0 << 7;
    QTest::newRow("negative radius") << -4 << 1 << 0;
}

void tst_DcShadow::boxRadius()
{
    QFETCH(int, radius);
    QFETCH(int, passes);
    QFETCH(int, expected);
    QCOMPARE(dc::shadowBoxRadius(radius, passes), expected);
}

void tst_DcShadow::offsetWithoutBlur()
{
    const QColor colour(0, 0, 0);
    // An offset of (2, 3) enlarges the 10 x 10 source to 12 x 13, with the silhouette in the lower
    // right corner. It reaches the far edges, so the check for inside needs no upper bounds.
    const QImage shadow = dc_generateShadow(opaque(10, 10), 0, 2, 3, colour, 1);
    QCOMPARE(shadow.size(), QSize(12, 13));
    QCOMPARE(shadow.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && y >= 3;
            QCOMPARE(qAlpha(shadow.pixel(x, y)), inside ? 255 : 0);
        }
    }
}

void tst_DcShadow::threePassesBlurWithThreeTaps()
{
    const QImage source = opaque(10, 10);
    const QImage shadow = dc_generateShadow(source, 0, 2, 3, QColor(0, 0, 0), 3);
    QCOMPARE(shadow.size(), QSize(12, 13));
    // Radius 0 with one pass does not blur, and the padding depends on radius and offset alone, so
    // this is the same silhouette before blurring.
    QImage silhouette = dc_generateShadow(source, 0, 2, 3, QColor(0, 0, 0), 1);
    QCOMPARE(shadow, referenceBlur(silhouette, 1, 3));
    // The corner of the silhouette is softened, its middle stays solid.
    QVERIFY(qAlpha(shadow.pixel(2, 3)) < 255);
    QVERIFY(qAlpha(shadow.pixel(2, 3)) > 0);
    // Three passes of radius 1 reach three pixels far. This pixel is at least four away from the
    // silhouette's outermost rows and columns, so it sees solid pixels only.
    QCOMPARE(qAlpha(shadow.pixel(7, 8)), 255);
    // The silhouette starts two columns and three rows away, just within that reach.
    QVERIFY(qAlpha(shadow.pixel(0, 0)) > 0);
}

void tst_DcShadow::noRadiusNoOffsetIsTransparent()
{
    // Such a shadow would lie exactly beneath its source. The result keeps the size but is empty,
    // even with three passes, which would otherwise blur.
    const QImage shadow = dc_generateShadow(opaque(7, 5), 0, 0, 0, Qt::black, 3);
    QCOMPARE(shadow.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            QCOMPARE(shadow.pixel(x, y), 0u);
}

void tst_DcShadow::negativeOffsetPadsTheOtherSide()
{
    // The silhouette stays at the left edge and the five added columns, 10 to 14, are on the
    // right.
    const QImage shadow = dc_generateShadow(opaque(10, 10), 0, -5, 0, Qt::black, 1);
    QCOMPARE(shadow.size(), QSize(15, 10));
    QCOMPARE(qAlpha(shadow.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(shadow.pixel(9, 9)), 255);
    QCOMPARE(qAlpha(shadow.pixel(10, 0)), 0);
    QCOMPARE(qAlpha(shadow.pixel(14, 9)), 0);
}

void tst_DcShadow::silhouetteTakesColourAndSourceAlpha()
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(10, 20, 30, 255));
    source.setPixel(1, 0, qRgba(10, 20, 30, 102));
    // The offset of one row is needed: without radius and offset the result would be transparent.
    // It moves the silhouette to row 1 and leaves row 0 empty.
    const QImage shadow = dc_generateShadow(source, 0, 0, 1, QColor(255, 100, 0, 128), 1);
    QCOMPARE(shadow.size(), QSize(2, 2));
    // F = 128 * A / 255, channels premultiplied by F with integer division.
    const quint32 first = shadow.pixel(0, 1);
    QCOMPARE(qAlpha(first), 128);
    QCOMPARE(qRed(first), 255 * 128 / 255);
    QCOMPARE(qGreen(first), 100 * 128 / 255);
    QCOMPARE(qBlue(first), 0);
    // 128 * 102 / 255 is 51.2 and becomes 51; the green channel is then 100 * 51 / 255 = 20.
    const int F = 128 * 102 / 255;
    const quint32 second = reinterpret_cast<const quint32 *>(shadow.constScanLine(1))[1];
    QCOMPARE(int(second >> 24), F);
    QCOMPARE(int((second >> 16) & 0xff), 255 * F / 255);
    QCOMPARE(int((second >> 8) & 0xff), 100 * F / 255);
    QCOMPARE(shadow.pixel(0, 0), 0u);
}

void tst_DcShadow::matchesReferenceBlur_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("passes");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("default shadow") << 16 << 3 << QPoint(0, 4);
    QTest::newRow("single pass") << 5 << 1 << QPoint(3, -2);
    QTest::newRow("radius wider than the image") << 40 << 2 << QPoint(0, 0);
    QTest::newRow("many passes") << 9 << 6 << QPoint(-1, 1);
}

void tst_DcShadow::matchesReferenceBlur()
{
    QFETCH(int, radius);
    QFETCH(int, passes);
    QFETCH(QPoint, offset);
    QImage source(23, 17, QImage::Format_ARGB32);
    // The seed follows from the row's values, 16 * 31 + 3 = 499 for the first, so a failure can be
    // repeated with the same pixels.
    QRandomGenerator random(radius * 31 + passes);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(0, 0, 0, int(random.bounded(256))));
    const QColor colour(40, 90, 200, 180);
    // Used for its size alone, because a single pass already blurs it with the full radius.
    const QImage silhouette = dc_generateShadow(source, radius, offset.x(), offset.y(), colour, 1);
    const QImage unblurredSilhouette = [&] {
        // The one-pass result blurs with the full radius; rebuild the bare
        // silhouette by asking for a 1-tap box through radius 0 and the same paddings.
        QImage bare(silhouette.size(), QImage::Format_ARGB32_Premultiplied);
        bare.fill(0);
        // The padding is what the blur needs beyond the offset, and at least zero. Radius 16 with
        // offset (0, 4) gives left 16 and top 12, so the source begins at (16, 16).
        const int left = std::max(0, radius - offset.x());
        const int top = std::max(0, radius - offset.y());
        // Shifted down by one row to avoid the transparent special case, which is why the loop
        // reads from y + 1.
        const QImage zero = dc_generateShadow(source, 0, 0, 1, colour, 1);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                bare.setPixel(x + offset.x() + left, y + offset.y() + top, zero.pixel(x, y + 1));
        return bare;
    }();
    const int v = dc::shadowBoxRadius(radius, passes);
    const QImage shadow = dc_generateShadow(source, radius, offset.x(), offset.y(), colour, passes);
    QCOMPARE(shadow.size(), silhouette.size());
    // The images must be equal to the last bit, so both versions have to round down at the same
    // steps.
    QCOMPARE(shadow, referenceBlur(unblurredSilhouette, v, passes));
}

void tst_DcShadow::nullAndOversizedSources()
{
    QVERIFY(dc_generateShadow(QImage(), 16, 0, 4, Qt::black, 3).isNull());
    // The largest radius and the smallest offset would overflow plain int sums of the size. A null
    // image is expected instead of a wrapped one.
    QVERIFY(dc_generateShadow(opaque(4, 4), std::numeric_limits<int>::max(), 0, 4, Qt::black, 3)
                    .isNull());
    QVERIFY(dc_generateShadow(opaque(4, 4), 0, std::numeric_limits<int>::min(), 0, Qt::black, 1)
                    .isNull());
    // Each side fits, the area does not: 16001 x 16001 pixels.
    QVERIFY(dc_generateShadow(opaque(1, 1), 8000, 0, 0, Qt::black, 3).isNull());
    // 16000 x 2001 is about 32 million pixels and refused, while 4001 x 4001, about 16 million, is
    // still accepted below.
    QVERIFY(dc_generateShadow(opaque(16000, 1), 0, 0, 2000, Qt::black, 1).isNull());
    QCOMPARE(dc_generateShadow(opaque(1, 1), 2000, 0, 0, Qt::black, 1).size(), QSize(4001, 4001));
}

QTEST_GUILESS_MAIN(tst_DcShadow)
#include "tst_dcshadow.moc"
