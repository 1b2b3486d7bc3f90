// The style's design sizes on screens of 96, 144 and 192 DPI: scaled by the
// style while Qt's own high-DPI scaling is off, left alone while it is on.
// Built twice, with ORVANE_QT_SCALING 0 and 1.
#include "basetestmain.h"
#include "segoemdl2font.h"
#include "styletestsupport.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>

#ifndef ORVANE_QT_SCALING
#error "ORVANE_QT_SCALING must be 0 or 1"
#endif

ORVANE_STYLE_STAND_IN(NavigationTabBar)

class tst_StyleDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();
    void designSizes_data();
    void designSizes();
    void glyphSizeFollowsTheDpi_data();
    void glyphSizeFollowsTheDpi();
    void firstRequestFixesTheImageSize();
    void titleBarHeightIsLogical_data();
    void titleBarHeightIsLogical();

private:
    // A native top-level window on the screen at index.
    static std::unique_ptr<QWidget> windowOn(int index);
    StyleDocuments m_documents;
};

std::unique_ptr<QWidget> tst_StyleDpi::windowOn(int index)
{
    auto w = std::make_unique<NavigationTabBar>();
    w->winId();
    QScreen *screen = QGuiApplication::screens().at(index);
    w->windowHandle()->setScreen(screen);
    w->move(screen->geometry().topLeft());
    return w;
}

void tst_StyleDpi::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QCOMPARE(CommonStylePrivate::dpiScaleFactor(windowOn(2).get()), ORVANE_QT_SCALING ? 1.0 : 2.0);
}

void tst_StyleDpi::designSizes_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("designSize");
    for (int screen = 0; screen < 3; ++screen) {
        const QByteArray suffix = " on screen " + QByteArray::number(screen);
        QTest::newRow("grid button" + suffix) << screen << int(CommonStyle::PM_GridButtonSize) << 11;
        QTest::newRow("ribbon option button icon" + suffix)
            << screen << int(CommonStyle::PM_RibbonGroupOptionButtonIconSize) << 10;
        QTest::newRow("navigation tab space" + suffix) << screen << int(QStyle::PM_TabBarTabHSpace) << 24;
        QTest::newRow("toggle thumb inset" + suffix) << screen << int(CommonStyle::PM_ToggleSwitchThumbSize) << 2;
    }
}

void tst_StyleDpi::designSizes()
{
    QFETCH(int, screen);
    QFETCH(int, metric);
    QFETCH(int, designSize);
    PlainStyle style;
    const auto window = windowOn(screen);
    // Screens of factor 1, 1.5 and 2; halves round away from zero.
    const double factor = ORVANE_QT_SCALING ? 1.0 : 1.0 + 0.5 * screen;
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, window.get()), qRound(designSize * factor));
}

void tst_StyleDpi::glyphSizeFollowsTheDpi_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("side");
    // 9 dp is 9, 14 and 18 pixels: the glyph sizes 9, 13 and 18.
    QTest::newRow("96 DPI") << 0 << 9;
    QTest::newRow("144 DPI") << 1 << (ORVANE_QT_SCALING ? 9 : 13);
    QTest::newRow("192 DPI") << 2 << (ORVANE_QT_SCALING ? 9 : 18);
}

void tst_StyleDpi::glyphSizeFollowsTheDpi()
{
    QFETCH(int, screen);
    QFETCH(int, side);
    PlainStyle style;
    const auto window = windowOn(screen);
    const QPixmap close = style.standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, window.get());
    QCOMPARE(close.size(), QSize(side, side));
    QCOMPARE(close.toImage(), SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(side, side), Qt::black).toImage());
}

void tst_StyleDpi::firstRequestFixesTheImageSize()
{
    PlainStyle style;
    CommonStylePrivate &d = style.engine();
    QString content = QStringLiteral("<global><standardPixmap><colorState theme=\"Test\" state=\"Black\">#000000</colorState>");
    for (const char *size : { "9x9", "11x11", "13x13", "18x18" })
        content += QStringLiteral("<pixmap id=\"Image_Close\">titlebar_close-%1.png</pixmap>").arg(QLatin1String(size));
    content += QStringLiteral("<pixmap id=\"Image_Pin\">titlebar_pin-9x9.png</pixmap></standardPixmap></global>");
    const QString folder = m_documents.write(content);
    style.setStyleConfig(folder, QStringLiteral("Test"));

    const auto normal = windowOn(0);
    const auto dense = windowOn(1);
    const QString id = QStringLiteral("Image_Close");
    const auto logicalSize = [](const QPixmap &pixmap) { return pixmap.deviceIndependentSize().toSize(); };
    QCOMPARE(d.standardPixmap(id, CommonStylePrivate::Black, normal.get()).size(), QSize(9, 9));
    // The first request's size holds until the next refresh. Where Qt scales
    // the denser screen, the glyph keeps that logical size in the larger
    // variant that fills the screen's device pixels.
    const QPixmap first = d.standardPixmap(id, CommonStylePrivate::Black, dense.get());
    QCOMPARE(logicalSize(first), QSize(9, 9));
    QCOMPARE(first.size(), ORVANE_QT_SCALING ? QSize(13, 13) : QSize(9, 9));
    style.setStyleConfig(folder, QStringLiteral("Test"));
    const QSize denseSize = ORVANE_QT_SCALING ? QSize(9, 9) : QSize(13, 13);
    QCOMPARE(logicalSize(d.standardPixmap(id, CommonStylePrivate::Black, dense.get())), denseSize);
    QCOMPARE(d.standardPixmap(id, CommonStylePrivate::Black, normal.get()).size(), denseSize);

    // An id with only the 9x9 file has none for a denser screen.
    QVERIFY(!d.loadIcon(QStringLiteral("Image_Pin"), QColor(Qt::red), normal.get()).isNull());
    QCOMPARE(d.loadIcon(QStringLiteral("Image_Pin"), QColor(Qt::red), dense.get()).isNull(), !ORVANE_QT_SCALING);
    QCOMPARE(CommonStylePrivate::loadIcon(QStringLiteral("group_option"), dense.get()).size(), denseSize);
}

void tst_StyleDpi::titleBarHeightIsLogical_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("tool");
    QTest::addColumn<int>("height");
    // The system's caption and border, 31 pixels (27 for a tool window) at its
    // 96 DPI, are in device pixels: Qt's factor of 1.5 or 2 divides them, and
    // halves round up.
    QTest::newRow("window at 96 DPI") << 0 << false << 31;
    QTest::newRow("window at 144 DPI") << 1 << false << (ORVANE_QT_SCALING ? 21 : 31);
    QTest::newRow("window at 192 DPI") << 2 << false << (ORVANE_QT_SCALING ? 16 : 31);
    QTest::newRow("tool window at 96 DPI") << 0 << true << 27;
    QTest::newRow("tool window at 144 DPI") << 1 << true << (ORVANE_QT_SCALING ? 18 : 27);
    QTest::newRow("tool window at 192 DPI") << 2 << true << (ORVANE_QT_SCALING ? 14 : 27);
}

void tst_StyleDpi::titleBarHeightIsLogical()
{
    QFETCH(int, screen);
    QFETCH(bool, tool);
    QFETCH(int, height);
    PlainStyle style;
    const auto window = windowOn(screen);
    if (tool) {
        window->setWindowFlags(Qt::Tool);
        window->winId();
        window->windowHandle()->setScreen(QGuiApplication::screens().at(screen));
    }
    QCOMPARE(window->windowType(), tool ? Qt::Tool : Qt::Window);
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window.get()), height);
}

ORVANE_TEST_MAIN_WITH_SCREENS(tst_StyleDpi, "screens_multi.json", ORVANE_QT_SCALING)
#include "tst_styledpi.moc"
