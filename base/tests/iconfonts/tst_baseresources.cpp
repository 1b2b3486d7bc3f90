// The base library's bitmap resources: the style's one-colour glyphs at every
// size, and the material, logo and glass images, at the paths the library
// and the other components read.
#include "baseresources.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class tst_BaseResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void standardImages_data();
    void standardImages();
    void otherImages_data();
    void otherImages();
    void glassCornersMasked();
};

void tst_BaseResources::initTestCase()
{
    // The only call into the library: without it a linker that drops unused
    // libraries leaves the resources out of this program.
    orv_initializeBaseResources();
}

void tst_BaseResources::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_BaseResources::standardImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    const char *stems[] = { "titlebar_close", "titlebar_normal", "titlebar_pin", "titlebar_pinned",
                            "indicator_arrowdown", "indicator_arrowup", "indicator_menucheckmark",
                            "indicator_shadedarrowdown", "indicator_shadedarrowup", "indicator_shadedarrowleft",
                            "indicator_shadedarrowright", "group_option", "qaccess_button" };
    for (const char *stem : stems) {
        for (int side : { 9, 11, 13, 18 }) {
            const QString path = QStringLiteral(":/res/Base/%1-%2x%2.png").arg(QLatin1String(stem)).arg(side);
            QTest::newRow(qPrintable(path)) << path << side;
        }
    }
}

// Recolouring replaces exactly the opaque black pixels, so nothing else may
// be in these files.
void tst_BaseResources::standardImages()
{
    QFETCH(QString, path);
    QFETCH(int, side);
    QVERIFY(QFile::exists(path));
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(side, side));
    int ink = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb p = image.pixel(x, y);
            QVERIFY2(p == 0xFF000000u || qAlpha(p) == 0, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            ink += p == 0xFF000000u;
        }
    }
    QVERIFY(ink > 0);
}

void tst_BaseResources::otherImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("noise") << QStringLiteral(":/res/acrylic_noise.png") << QSize(64, 64);
    QTest::newRow("logo") << QStringLiteral(":/res/orvanelogo32x32.png") << QSize(32, 32);
    // Written without the slash after the colon, as the components do.
    QTest::newRow("logo, short form") << QStringLiteral(":res/orvanelogo32x32.png") << QSize(32, 32);
    QTest::newRow("glass") << QStringLiteral(":res/glass_background.png") << QSize(16, 24);
}

void tst_BaseResources::otherImages()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QPixmap pixmap(path);
    QCOMPARE(pixmap.size(), size);
}

void tst_BaseResources::glassCornersMasked()
{
    const QImage glass(QStringLiteral(":res/glass_background.png"));
    const QImage mask = glass.createHeuristicMask(true);
    QCOMPARE(mask.size(), glass.size());
    // The corners fall outside the mask, the middle inside it.
    QCOMPARE(mask.pixelIndex(0, 0), mask.pixelIndex(15, 23));
    QVERIFY(mask.pixelIndex(8, 12) != mask.pixelIndex(0, 0));
}

QTEST_MAIN(tst_BaseResources)
#include "tst_baseresources.moc"
