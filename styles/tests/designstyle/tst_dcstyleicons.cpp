// The design-driven icon set.
#include <QtTest/QtTest>

#include "dcstyleicons.h"

#include <QtGui/QPainter>

namespace {

// One 16 x 16 icon with a look per icon state, its fill linked to a colour
// that differs between the two themes.
const char iconDesign[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DesignDocument version="1.0">
<Themes>
  <Theme name="Light Theme"/><Theme name="Dark Theme"/>
  <Color uid="{C1000000-0000-0000-0000-000000000001}" name="Ink">
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ffff0000"/></ColorValue>
    <ColorValue exclusive="true"><Fill fillType="solid" color="#ff0000ff"/></ColorValue>
  </Color>
</Themes>
<Root><Children><Components><Children>
<Component name="Star" class="{C2000000-0000-0000-0000-000000000001}" canonicalWidth="16" canonicalHeight="16">
  <States>
    <State name="Normal" active="true" width="16" height="16"><Appearance><Fill fillType="solid" colorLink="{C1000000-0000-0000-0000-000000000001}" color="#ffff0000"/></Appearance></State>
    <State name="Disabled" width="16" height="16"><Appearance><Fill fillType="solid" color="#ff808080"/></Appearance></State>
    <State name="On" width="16" height="16"><Appearance><Fill fillType="solid" color="#ff00ff00"/></Appearance></State>
  </States>
</Component>
<Component name="Wide" class="{C2000000-0000-0000-0000-000000000002}" canonicalWidth="32" canonicalHeight="16">
  <States><State name="Normal" active="true" width="32" height="16"><Appearance><Fill fillType="solid" color="#ff000000"/></Appearance></State></States>
</Component>
</Children></Components></Children></Root>
</DesignDocument>
)";

// Reads the middle of the pixmap's own pixel grid, (8, 8) for 16 x 16 pixels, so a device ratio
// above 1 does no harm. The alpha is forced to 255 because qRgb() yields opaque values and the
// comparison is exact.
QRgb centre(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000;
}

} // namespace

// The tests share a design file on disk and no icon set: initTestCase() writes the file, and the
// tests that need icons load their own set from m_file, so a setting changed in one does not reach
// the next.
class tst_DCStyleIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesAndExactLookup();
    void themeSelection();
    void statesSelectTheLook();
    void actualSizeOfFixedIcon();
    void settingsApplyToNewIcons();
    void unreadableFileGivesEmptySet();

private:
    // Removes the directory and the design file when it is destroyed, so it has to live as long as
    // the test object.
    QTemporaryDir m_dir;
    QString m_file;
};

void tst_DCStyleIcons::initTestCase()
{
    m_file = m_dir.filePath(QStringLiteral("icons.design"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written up to the terminating null. The QFile closes, and so flushes, on leaving the
    // function, before a test opens the same path.
    file.write(iconDesign);
}

void tst_DCStyleIcons::namesAndExactLookup()
{
    DCStyleIcons icons(m_file);
    QCOMPARE(icons.iconNames(), QStringList({ QStringLiteral("Star"), QStringLiteral("Wide") }));
    QVERIFY(!icons.icon(QStringLiteral("Star")).isNull());
    // Lookup is by exact case, and a name without a component yields a null icon.
    QVERIFY(icons.icon(QStringLiteral("star")).isNull());
    QVERIFY(icons.icon(QStringLiteral("Missing")).isNull());
}

void tst_DCStyleIcons::themeSelection()
{
    DCStyleIcons icons(m_file);
    // Without a theme argument the first ColorValue, red, applies; "Dark" picks the second, blue,
    // though the theme's full name is "Dark Theme".
    QCOMPARE(centre(icons.icon(QStringLiteral("Star")).pixmap(16, 16)), qRgb(255, 0, 0));
    QCOMPARE(centre(icons.icon(QStringLiteral("Star"), QStringLiteral("Dark")).pixmap(16, 16)), qRgb(0, 0, 255));
    // Asked again after the dark one: a theme passed to icon() holds for that call and does not
    // become the set's default.
    QCOMPARE(centre(icons.icon(QStringLiteral("Star")).pixmap(16, 16)), qRgb(255, 0, 0));
    // An icon keeps the theme it was made in, and outlives the set.
    QIcon dark;
    {
        DCStyleIcons other(m_file);
        dark = other.icon(QStringLiteral("Star"), QStringLiteral("Dark"));
    }
    QCOMPARE(centre(dark.pixmap(16, 16)), qRgb(0, 0, 255));
}

void tst_DCStyleIcons::statesSelectTheLook()
{
    DCStyleIcons icons(m_file);
    const QIcon icon = icons.icon(QStringLiteral("Star"));
    QCOMPARE(centre(icon.pixmap(QSize(16, 16), QIcon::Disabled)), qRgb(128, 128, 128));
    // On wins over Disabled when both apply: green, not grey.
    QCOMPARE(centre(icon.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::On)), qRgb(0, 255, 0));
    QCOMPARE(centre(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::On)), qRgb(0, 255, 0));
    // No state named for the mode: state 0.
    QCOMPARE(centre(icon.pixmap(QSize(16, 16), QIcon::Selected)), qRgb(255, 0, 0));
}

void tst_DCStyleIcons::actualSizeOfFixedIcon()
{
    DCStyleIcons icons(m_file);
    icons.setResizable(false);
    const QIcon icon = icons.icon(QStringLiteral("Star"));
    // Even when not resizable the icon is scaled as a whole: 64 / 16 = 4 and 32 / 16 = 2, and the
    // smaller ratio gives 32 on both sides.
    QCOMPARE(icon.actualSize(QSize(64, 32)), QSize(32, 32));
    // Painted into another aspect ratio it fills the rectangle by the larger
    // ratio and is clipped to it (QIcon::paint would first shrink the
    // rectangle to the actual size, so the engine paints directly).
    QPixmap pixmap(64, 32);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QIcon copy = icon;
    copy.paint(&painter, QRect(0, 0, 64, 32), Qt::AlignLeft | Qt::AlignTop);
    painter.end();
    QImage image = pixmap.toImage();
    QCOMPARE(image.pixel(2, 2) | 0xff000000, qRgb(255, 0, 0));
    // Asked for directly it is drawn at the device's resolution (the
    // application's ratio, then a ratio of 2 whatever the screen), filled too.
    for (const QPixmap &drawn : { icon.pixmap(QSize(64, 32)), icon.pixmap(QSize(64, 32), 2.0) }) {
        const QImage direct = drawn.toImage();
        const qreal ratio = direct.devicePixelRatio();
        QCOMPARE(direct.deviceIndependentSize(), QSizeF(64, 32));
        QCOMPARE(QSizeF(direct.size()), QSizeF(64, 32) * ratio);
        // The point (60, 28) lies outside a 32 x 32 square placed at the left or in the middle, so
        // red there means the width is filled. At ratio 2 the pixel read is (120, 56) of 128 x 64.
        QCOMPARE(direct.pixel(int(60 * ratio), int(28 * ratio)) | 0xff000000, qRgb(255, 0, 0));
    }
}

void tst_DCStyleIcons::settingsApplyToNewIcons()
{
    DCStyleIcons icons(m_file);
    const QIcon before = icons.icon(QStringLiteral("Wide"));
    icons.setResizable(false);
    icons.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QCOMPARE(icons.aspectRatioMode(), Qt::IgnoreAspectRatio);
    // The earlier icon keeps the settings it was made with: 32 x 16 fits 64 x 64 at min(2, 4) = 2,
    // so 64 x 32.
    QCOMPARE(before.actualSize(QSize(64, 64)), QSize(64, 32));
    const QIcon after = icons.icon(QStringLiteral("Wide"));
    // A fixed icon keeps its proportions even under IgnoreAspectRatio; the resizable one below is
    // stretched to 64 x 64.
    QCOMPARE(after.actualSize(QSize(64, 64)), QSize(64, 32));
    icons.setResizable(true);
    QCOMPARE(icons.icon(QStringLiteral("Wide")).actualSize(QSize(64, 64)), QSize(64, 64));
}

void tst_DCStyleIcons::unreadableFileGivesEmptySet()
{
    DCStyleIcons icons(m_dir.filePath(QStringLiteral("missing.design")));
    QVERIFY(icons.iconNames().isEmpty());
    QVERIFY(icons.icon(QStringLiteral("Star")).isNull());
}

QTEST_MAIN(tst_DCStyleIcons)
#include "tst_dcstyleicons.moc"
