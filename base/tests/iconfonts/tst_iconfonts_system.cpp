// The branch an installed system icon font selects: a stand-in font carrying
// the system family name is registered before the first use of the icon
// fonts, so its codes apply for the whole process.
#include "iconfont_p.h"
#include "segoemdl2font.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class tst_IconFontsSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void systemCodes_data();
    void systemCodes();
    void replacementNotRegistered();
    void drawsWithSystemFont();
};

void tst_IconFontsSystem::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ORVANE_TEST_DATA_DIR "/systemicons-standin.ttf"));
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList { QStringLiteral("Segoe MDL2 Assets") });
}

void tst_IconFontsSystem::init()
{
    // Unexpected warnings fail the test; the pattern set in initTestCase()
    // covers that function only.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_IconFontsSystem::systemCodes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("code");
    const QList<QPair<int, int>> rows = {
        { 1, 0xE8FB }, { 2, 0xE81F }, { 12, 0xE710 }, { 24, 0xE71D }, { 40, 0xE72B }, { 176, 0xE70D },
        { 177, 0xE972 }, { 186, 0xE971 }, { 196, 0xE830 }, { 202, 0xE8BB }, { 206, 0xE922 }, { 208, 0xE921 },
        { 210, 0xE923 }, { 410, 0xE71C }, { 429, 0xE72A }, { 445, 0xE700 }, { 488, 0xE897 }, { 697, 0xE712 },
        { 820, 0xE718 }, { 821, 0xE841 }, { 822, 0xE840 }, { 823, 0xE842 }, { 841, 0xE8A1 }, { 968, 0xE721 },
        { 980, 0xE713 }, { 1170, 0xE9CE },
    };
    for (const auto &row : rows)
        QTest::addRow("%d", row.first) << row.first << row.second;
    QTest::newRow("no symbol") << 0 << 0;
    QTest::newRow("past the end") << 1266 << 0;
}

void tst_IconFontsSystem::systemCodes()
{
    QFETCH(int, symbol);
    QFETCH(int, code);
    QCOMPARE(int(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(symbol))), code);
}

void tst_IconFontsSystem::replacementNotRegistered()
{
    SegoeMDL2Font font;
    QVERIFY(IconFontPrivate::usesSystemMdl2Font());
    QCOMPARE(IconFontPrivate::familyName(IconFontPrivate::Mdl2), QStringLiteral("Segoe MDL2 Assets"));
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("micon_nb")));
}

void tst_IconFontsSystem::drawsWithSystemFont()
{
    const QPixmap close = SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(24, 24), Qt::blue);
    QVERIFY(!close.isNull());
    const QImage image = close.toImage().convertToFormat(QImage::Format_ARGB32);
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            solid += image.pixel(x, y) == qRgb(0, 0, 255);
    QVERIFY(solid > 0);
    // A symbol without a known system code has nothing to draw.
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::Bluetooth), ushort(0));
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::Bluetooth, QSize(24, 24), Qt::blue).isNull());
}

QTEST_MAIN(tst_IconFontsSystem)
#include "tst_iconfonts_system.moc"
