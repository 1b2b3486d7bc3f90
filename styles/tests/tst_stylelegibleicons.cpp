// The engine that draws the styles' standard icons legible on the theme's
// grounds keeps what it drew: the same icon painted again at the same size,
// in the same mode and state, on the same palette and kind of ground is not
// drawn again; a theme switch draws it anew for the new grounds; and nothing
// it draws is filed in the application's pixmap cache.
#include "legibleiconengine_p.h"
#include "office2016style.h"
#include "pixmapiconengine_p.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolBar>

#include <memory>

namespace {

// A picture in one colour on a transparent ground, handed out as the styles
// hand out their pixmaps (filing nothing in the pixmap cache themselves).
QIcon glyphIcon(const QColor &ink)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(6, 6, 20, 20), ink);
    painter.end();
    return PixmapIconEngine::icon(pixmap, PixmapIconEngine::GeneratedModes);
}

QPalette paletteWithWindow(const QColor &window, const QColor &text)
{
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    return palette;
}

} // namespace

class tst_StyleLegibleIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void drawnIconsAreKept_data();
    void drawnIconsAreKept();
    void keptPerPaletteGroundSizeModeAndState();
    void themeSwitchDrawsAnew();
    void outlinedModesFileNothing();
};

void tst_StyleLegibleIcons::init()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteWithWindow(QColor(0xf0, 0xf0, 0xf0), Qt::black));
}

void tst_StyleLegibleIcons::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QPalette());
}

void tst_StyleLegibleIcons::drawnIconsAreKept_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<int>("mode");
    // A glyph that reads as it is, a faint one that takes the ink, a
    // coloured picture that takes an outline; in each mode.
    const QList<QPair<const char *, QColor>> inks = {
        { "reading glyph", QColor(Qt::black) },
        { "faint glyph", QColor(0xe8, 0xe8, 0xe8) },
        { "faint coloured picture", QColor(0xff, 0xf0, 0x60) },
    };
    for (const auto &ink : inks) {
        QTest::addRow("%s, normal", ink.first) << ink.second << int(QIcon::Normal);
        QTest::addRow("%s, disabled", ink.first) << ink.second << int(QIcon::Disabled);
        QTest::addRow("%s, selected", ink.first) << ink.second << int(QIcon::Selected);
    }
}

// A list paints the same icon again and again: the second time it is the
// picture drawn the first time.
void tst_StyleLegibleIcons::drawnIconsAreKept()
{
    QFETCH(QColor, ink);
    QFETCH(int, mode);
    const QIcon icon = LegibleIconEngine::icon(glyphIcon(ink), nullptr);
    const QPixmap first = icon.pixmap(QSize(32, 32), QIcon::Mode(mode));
    const QPixmap second = icon.pixmap(QSize(32, 32), QIcon::Mode(mode));
    QVERIFY(!first.isNull());
    QCOMPARE(second.cacheKey(), first.cacheKey());
    // A copy of the icon, as a model hands out, draws from the same kept picture.
    const QIcon copy = icon;
    QCOMPARE(copy.pixmap(QSize(32, 32), QIcon::Mode(mode)).cacheKey(), first.cacheKey());
}

// What the picture depends on tells kept pictures apart: the palette read
// against, a tool bar's panel as ground, the size, the mode and the state.
void tst_StyleLegibleIcons::keptPerPaletteGroundSizeModeAndState()
{
    const QIcon source = glyphIcon(QColor(0xe8, 0xe8, 0xe8));
    QWidget plain;
    QWidget dark;
    dark.setPalette(paletteWithWindow(QColor(0x20, 0x20, 0x20), Qt::white));
    QToolBar bar;
    QWidget onBar(&bar);
    const QIcon forPlain = LegibleIconEngine::icon(source, &plain);
    const QIcon forDark = LegibleIconEngine::icon(source, &dark);
    const QIcon forBar = LegibleIconEngine::icon(source, &onBar);
    const QPixmap reference = forPlain.pixmap(QSize(32, 32));
    // The faint glyph takes a dark ink on the light window, and is left as it
    // is on the dark one, where it reads.
    QVERIFY(pixmapReadsOn(reference, iconGrounds(plain.palette(), &plain), 3.0));
    const QPixmap onDark = forDark.pixmap(QSize(32, 32));
    QVERIFY(onDark.cacheKey() != reference.cacheKey());
    QVERIFY(pixmapReadsOn(onDark, iconGrounds(dark.palette(), &dark), 3.0));
    QVERIFY(onDark.toImage() != reference.toImage());
    QVERIFY(pixmapReadsOn(forBar.pixmap(QSize(32, 32)), iconGrounds(bar.palette(), &onBar), 3.0));
    QVERIFY(forPlain.pixmap(QSize(16, 16)).cacheKey() != reference.cacheKey());
    QCOMPARE(forPlain.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QVERIFY(forPlain.pixmap(QSize(32, 32), QIcon::Disabled).cacheKey() != reference.cacheKey());
    QVERIFY(forPlain.pixmap(QSize(32, 32), QIcon::Normal, QIcon::On).cacheKey() != reference.cacheKey());
    // A palette the widget takes afterwards is read against when painted.
    plain.setPalette(dark.palette());
    const QPixmap repainted = forPlain.pixmap(QSize(32, 32));
    QVERIFY(repainted.cacheKey() != reference.cacheKey());
    QCOMPARE(repainted.toImage(), onDark.toImage());
}

// A theme switch changes the grounds: the icon an application keeps is
// drawn anew, legible on the new ones.
void tst_StyleLegibleIcons::themeSwitchDrawsAnew()
{
    auto *style = new Office2016Style;
    style->setTheme(Office2016Style::White);
    QApplication::setStyle(style);
    const QIcon icon = LegibleIconEngine::icon(glyphIcon(Qt::black), nullptr);
    const QPixmap light = icon.pixmap(QSize(32, 32));
    QVERIFY(pixmapReadsOn(light, iconGrounds(QApplication::palette()), 3.0));
    style->setTheme(Office2016Style::Black);
    QCoreApplication::processEvents();
    const QPixmap dark = icon.pixmap(QSize(32, 32));
    QVERIFY2(pixmapReadsOn(dark, iconGrounds(QApplication::palette()), 3.0),
             qPrintable(QApplication::palette().color(QPalette::Window).name()));
    QVERIFY(dark.toImage() != light.toImage());
    style->setTheme(Office2016Style::White);
    QCoreApplication::processEvents();
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage(), light.toImage());
}

// The outlined picture's other modes are made without filing them in the
// application's pixmap cache: a small cache keeps the application's own
// entry however often they are drawn, on however many palettes.
void tst_StyleLegibleIcons::outlinedModesFileNothing()
{
    const QIcon icon = LegibleIconEngine::icon(glyphIcon(QColor(0xff, 0xf0, 0x60)), nullptr);
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmap kept(64, 64); // a quarter of the cache, its oldest entry
    kept.fill(Qt::darkCyan);
    QPixmapCache::setCacheLimit(64);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    for (int i = 0; i < 8; ++i) {
        QApplication::setPalette(paletteWithWindow(QColor(0xf0, 0xf0, 0xf0 - i), Qt::black));
        for (const QIcon::Mode mode : { QIcon::Disabled, QIcon::Active, QIcon::Selected })
            QVERIFY(!icon.pixmap(QSize(32, 32), mode).isNull());
    }
    QPixmap found;
    const bool stillKept = QPixmapCache::find(key, &found);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY2(stillKept, "a picture was filed in the pixmap cache");
}

QTEST_MAIN(tst_StyleLegibleIcons)
#include "tst_stylelegibleicons.moc"
