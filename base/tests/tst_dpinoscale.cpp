// Style scaling of design sizes on a 144 DPI screen with Qt's own high-DPI
// scaling switched off (factor 1.5).
#include "basetestmain.h"
#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "paintinghelpers_p.h"
#include "styleconfig.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QStyleFactory>

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace {

// Loads a STYLE document whose global element holds content, for the theme Gray.
bool loadDocument(StyleConfig &config, const char *content)
{
    // The folder is removed when this function returns, so load() must have read what it needs by
    // then. Later queries can rely only on what config holds.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("styleconfig.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray("<STYLE version=\"1.0\"><global>") + content + "</global></STYLE>");
    file.close();
    // load() receives the folder with its trailing slash and not the file name, so the file
    // written above must be called styleconfig.xml.
    return config.load(dir.path() + QLatin1Char('/'), QStringLiteral("Gray"));
}

} // namespace

class tst_DpiNoScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void initTestCase();
    void cleanup();
    void scaled_data();
    void scaled();
    void overloads();
    void use96Dpi();
    void nativeConversionIsIdentity();
    void styleEngineScaling();
    void configurationMetricsScale();
    void imageSizeVariant();
};

void tst_DpiNoScale::init()
{
    // Unexpected warnings fail the test; expected ones are declared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_DpiNoScale::initTestCase()
{
    // Both conditions are needed for the numbers below: Qt must not scale, and 144 / 96 gives the
    // factor 1.5.
    QVERIFY(!orv_isDPIScalingActive());
    QCOMPARE(orv_getDPI(nullptr), 144.0);
}

void tst_DpiNoScale::cleanup()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

// Each value is multiplied by 1.5 and rounded with halves going away from zero, so 5 and -5 give 8
// and -8. Scaling does not shift negative offsets towards zero.
void tst_DpiNoScale::scaled_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("7.5 rounds up") << 5 << 8;
    QTest::newRow("-7.5 rounds down") << -5 << -8;
    QTest::newRow("exact") << 4 << 6;
    QTest::newRow("1.5 rounds up") << 1 << 2;
    QTest::newRow("zero") << 0 << 0;
}

void tst_DpiNoScale::scaled()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QWidget w;
    w.winId();
    QCOMPARE(orv_DPIScaleFactor(&w), 1.5);
    QCOMPARE(orv_DPIScaled(value, &w), expected);
    // With no widget the result is the same as for a widget on this screen.
    QCOMPARE(orv_DPIScaled(value, nullptr), expected);
}

void tst_DpiNoScale::overloads()
{
    QCOMPARE(orv_DPIScaled(QPoint(5, -5)), QPoint(8, -8));
    // 3 * 1.5 = 4.5 rounds to 5, while 10 gives exactly 15. The ScaledF forms below skip the
    // rounding and keep 7.5.
    QCOMPARE(orv_DPIScaled(QSize(3, 10)), QSize(5, 15));
    QCOMPARE(orv_DPIScaledF(5.0), 7.5);
    QCOMPARE(orv_DPIScaledF(QPointF(1, -2)), QPointF(1.5, -3));
    QCOMPARE(orv_DPIScaledF(QSizeF(2, 4)), QSizeF(3, 6));
}

void tst_DpiNoScale::use96Dpi()
{
    // The screen stays at 144 DPI, but the attribute brings the factor down to 96 / 96 = 1, so 5
    // is returned unchanged.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QCOMPARE(orv_getDPI(nullptr), 96.0);
    QCOMPARE(orv_DPIScaleFactor(nullptr), 1.0);
    QCOMPARE(orv_DPIScaled(5, nullptr), 5);
}

void tst_DpiNoScale::nativeConversionIsIdentity()
{
    // Native conversion follows Qt's scaling, which is off: DPI alone changes nothing.
    QWidget w;
    w.winId();
    QCOMPARE(orv_pixelRatioDPI(&w), 1.0);
    QCOMPARE(orv_toNativeDPI(QRect(1, 2, 3, 4), &w), QRect(1, 2, 3, 4));
    QCOMPARE(orv_fromNativeDPI(QSize(3, 3), &w), QSize(3, 3));
}

// The style has scaling helpers of its own. They must agree with the orv_ functions tested above,
// or painted parts and laid out sizes would differ by a pixel.
void tst_DpiNoScale::styleEngineScaling()
{
    QCOMPARE(CommonStylePrivate::dpiScaleFactor(nullptr), 1.5);
    QCOMPARE(CommonStylePrivate::dpiScaled(5, nullptr), 8);
    QCOMPARE(CommonStylePrivate::dpiScaled(-5, nullptr), -8);
    QCOMPARE(CommonStylePrivate::dpiScaledF(5, nullptr), 7.5);
    QVERIFY(!CommonStylePrivate::isUse96Dpi());
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // The default document's 2 dp thumb.
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize)), 3);
}

void tst_DpiNoScale::configurationMetricsScale()
{
    StyleConfig config;
    // The three entries differ only in scalableDpi. Left out, it means scaled, so 10 becomes 15.
    QVERIFY(loadDocument(config, "<pixelMetric>"
                                 "<metric number=\"Scaled\">10</metric>"
                                 "<metric number=\"Fixed\" scalableDpi=\"false\">10</metric>"
                                 "<metric number=\"Shouted\" scalableDpi=\"TRUE\">10</metric>"
                                 "</pixelMetric>"));
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("Scaled"), 0), 15);
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("Fixed"), 0), 10);
    // Only the exact text "true" means true.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("Shouted"), 0), 10);
    // The default value is never scaled.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("Missing"), 10), 10);
}

void tst_DpiNoScale::imageSizeVariant()
{
    // 10 dp = 15 pixels: the 13 x 13 images.
    QCOMPARE(pixmapSizeSuffix(nullptr), QStringLiteral("13x13.png"));
    StyleConfig config;
    // Image_Close has two files under one id, and the size suffix in the file name decides between
    // them. Image_Pin has only the 9x9 file.
    QVERIFY(loadDocument(config, "<standardPixmap>"
                                 "<colorState theme=\"Gray\" state=\"Gray\">#5A5A5A</colorState>"
                                 "<pixmap id=\"Image_Close\">titlebar_close-9x9.png</pixmap>"
                                 "<pixmap id=\"Image_Close\">titlebar_close-13x13.png</pixmap>"
                                 "<pixmap id=\"Image_Pin\">titlebar_pin-9x9.png</pixmap>"
                                 "</standardPixmap>"));
    QCOMPARE(config.standardPixmapName(QStringLiteral("Image_Close"), nullptr),
             QStringLiteral("titlebar_close-13x13.png"));
    // No file carries the suffix needed at this scale, so the name is empty; the smaller image is
    // not used as a substitute.
    QVERIFY(config.standardPixmapName(QStringLiteral("Image_Pin"), nullptr).isEmpty());
}

// The expected values throughout depend on the screen set up here, which initTestCase() confirms
// before the other tests run.
ORVANE_TEST_MAIN_WITH_SCREENS(tst_DpiNoScale, "screens_144.json", false)
#include "tst_dpinoscale.moc"
