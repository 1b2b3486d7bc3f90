// Icon fonts on a machine without the system icon font: code tables, font
// registration, glyph colours, icon engines, pixmap cache and RoundIcon.
#include "fluenticons.h"
#include "fluenticonsbold.h"
#include "fluenticonsregular.h"
#include "iconfont_p.h"
#include "roundicon.h"
#include "roundiconengine_p.h"
#include "segoemdl2font.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>
#include <set>

namespace {

using DrawFn = std::function<void(QPainter *, const QRectF &, const QColor &)>;

// Runs draw on a fully transparent image, so any pixel with a non-zero alpha afterwards was put
// there by draw. One unit of the rectangle is one pixel, whatever the application's device pixel
// ratio.
QImage render(const QSize &size, const DrawFn &draw, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(&painter, QRectF(QPointF(), size), color);
    // Ends painting while the image is still in place, before it is handed to the caller.
    painter.end();
    return image;
}

// Undoes the premultiplication so that pixels can be compared with plain qRgb() values. The device
// pixel ratio survives both conversions, and roundIcon() reads it from the result.
QImage straight(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts every pixel with any alpha, down to the faintest antialiased edge, so a result of 0 means
// that nothing at all was drawn.
int inkCount(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

// Every clearly visible pixel carries the colour; antialiased edges are only
// checked where premultiplication leaves enough precision.
bool onlyColour(const QImage &image, const QColor &color, int *opaque)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    *opaque = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Premultiplied channels lose precision at low alpha: 200 at alpha 10 is stored as 8
            // and comes back as 204. From alpha 128 upwards the rounding error is about 1, which
            // the tolerance of 2 covers.
            if (qAlpha(p) < 128)
                continue;
            if (qAbs(qRed(p) - color.red()) > 2 || qAbs(qGreen(p) - color.green()) > 2
                || qAbs(qBlue(p) - color.blue()) > 2)
                return false;
            // Solid pixels are counted separately, because an image without a visible pixel passes
            // the colour check too. Callers therefore test both the result and this count; after a
            // false result the count is incomplete.
            if (qAlpha(p) == 255)
                ++*opaque;
        }
    }
    return true;
}

// The resource path of each kind's font file, which lets tablesMatchFonts() read the font data
// itself instead of asking the font database.
QString fontFile(IconFontPrivate::Kind kind)
{
    switch (kind) {
    case IconFontPrivate::Mdl2:
        return QStringLiteral(":/res/Fonts/micon.ttf");
    case IconFontPrivate::FluentResizable:
        return QStringLiteral(":/res/Fonts/FluentSystemIcons-Resizable.ttf");
    case IconFontPrivate::FluentFilled:
        return QStringLiteral(":/res/Fonts/FluentSystemIcons-Filled.ttf");
    case IconFontPrivate::FluentRegular:
        return QStringLiteral(":/res/Fonts/FluentSystemIcons-Regular.ttf");
    }
    return QString();
}

// Drawing functions of the four font classes keyed by a class name, so that
// one table of rows covers them all.
DrawFn painterFor(const QString &cls, int symbol)
{
    // The returned functions capture the symbol by value, as they are called after this function
    // has returned. The casts let rows pass numbers that are no enumerators, which emptyResults()
    // relies on.
    if (cls == QLatin1String("mdl2"))
        return [symbol](QPainter *p, const QRectF &r, const QColor &c) {
            // This class takes a whole-pixel rectangle, the other three a QRectF, hence the
            // rounding.
            SegoeMDL2Font::paintSymbol(p, SegoeMDL2Font::IconSymbol(symbol), r.toRect(), c);
        };
    if (cls == QLatin1String("resizable"))
        return [symbol](QPainter *p, const QRectF &r, const QColor &c) {
            FluentIcons::paintSymbol(p, FluentIcons::IconSymbol(symbol), r, c);
        };
    if (cls == QLatin1String("filled"))
        return [symbol](QPainter *p, const QRectF &r, const QColor &c) {
            FluentIconsBold::paintSymbol(p, FluentIconsBold::IconSymbol(symbol), r, c);
        };
    // The regular font is the remaining case and its name is not checked, so data rows have to
    // spell the other three names exactly.
    return [symbol](QPainter *p, const QRectF &r, const QColor &c) {
        FluentIconsRegular::paintSymbol(p, FluentIconsRegular::IconSymbol(symbol), r, c);
    };
}

// Passes an invalid colour on unchanged; engineColours() uses one to get an icon that follows the
// palette or the pen.
QIcon iconFor(const QString &cls, int symbol, const QColor &color)
{
    if (cls == QLatin1String("mdl2"))
        return SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(symbol), color);
    if (cls == QLatin1String("resizable"))
        return FluentIcons::icon(FluentIcons::IconSymbol(symbol), color);
    if (cls == QLatin1String("filled"))
        return FluentIconsBold::icon(FluentIconsBold::IconSymbol(symbol), color);
    return FluentIconsRegular::icon(FluentIconsRegular::IconSymbol(symbol), color);
}

// Uses the static functions that take a size, so the font held by an object plays no part here.
QPixmap sizedPixmapFor(const QString &cls, int symbol, const QSize &size, const QColor &color)
{
    if (cls == QLatin1String("mdl2"))
        return SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(symbol), size, color);
    if (cls == QLatin1String("resizable"))
        return FluentIcons::pixmap(FluentIcons::IconSymbol(symbol), size, color);
    if (cls == QLatin1String("filled"))
        return FluentIconsBold::pixmap(FluentIconsBold::IconSymbol(symbol), size, color);
    return FluentIconsRegular::pixmap(FluentIconsRegular::IconSymbol(symbol), size, color);
}

// A value whose glyph is the shared placeholder in each font.
int placeholderSymbol(const QString &cls)
{
    if (cls == QLatin1String("mdl2"))
        return SegoeMDL2Font::Accident;
    return 7;
}

} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around every data row. The tests
// share no members, but they do share process-wide state: the registered fonts, the application
// palette and the glyph pixmap cache. Only the palette is reset between them, so a test that
// depends on the cache has to clear it first.
class tst_IconFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void replacementCodes_data();
    void replacementCodes();
    void fluentCodes_data();
    void fluentCodes();
    void familiesRegistered();
    void tablesMatchFonts_data();
    void tablesMatchFonts();

    void glyphInColour_data();
    void glyphInColour();
    void usedGlyphsAreDrawn_data();
    void usedGlyphsAreDrawn();
    void emptyResults();
    void paintRestoresPainter();
    void fontFromGivenFont();
    void valueSemantics();

    void engineColours_data();
    void engineColours();
    void engineGeometry();
    void pixmapCache();

    void roundIcon_data();
    void roundIcon();
};

void tst_IconFonts::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // With the system font present, the codes and family names expected below would not apply. A
    // failure in this function makes Qt Test skip all the test functions.
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Segoe MDL2 Assets")),
             "this test expects the replacement font");
}

void tst_IconFonts::init()
{
    // Unexpected warnings fail the test; the pattern set in initTestCase()
    // covers that function only.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_IconFonts::cleanup()
{
    // engineColours() replaces the application palette. Resetting it here rather than at the end
    // of that test also covers a failed check, which returns from the test early.
    QGuiApplication::setPalette(QPalette());
}

void tst_IconFonts::replacementCodes_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("code");
    // The distance between symbol and code is not constant: 40 maps to 0xEA00 + 40, but 177 to
    // 0xEA00 + 193. Computing the code with one fixed offset would therefore fail on the later
    // rows.
    const QList<QPair<int, int>> rows = {
        { 1, 0xEA01 }, { 2, 0xEA02 }, { 12, 0xEA0C }, { 24, 0xEA18 }, { 40, 0xEA28 }, { 177, 0xEAC1 },
        { 186, 0xEACA }, { 202, 0xEADA }, { 206, 0xEADE }, { 208, 0xEAE0 }, { 210, 0xEAE2 }, { 410, 0xEBB1 },
        { 429, 0xEBC8 }, { 697, 0xECE7 }, { 841, 0xED7E }, { 968, 0xEE04 }, { 980, 0xEE12 }, { 1170, 0xEEE0 },
        { 1265, 0xEF3F },
    };
    for (const auto &row : rows)
        QTest::addRow("%d", row.first) << row.first << row.second;
    // Zero, a negative value and the first value after 1265 all have to give code 0, which stands
    // for no glyph.
    QTest::newRow("no symbol") << 0 << 0;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("past the end") << 1266 << 0;
}

void tst_IconFonts::replacementCodes()
{
    QFETCH(int, symbol);
    QFETCH(int, code);
    QCOMPARE(int(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(symbol))), code);
}

void tst_IconFonts::fluentCodes_data()
{
    // The kind travels as an int, so the enumeration needs no meta-type registration; the test
    // casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<uint>("code");
    const int res = IconFontPrivate::FluentResizable;
    // In these rows the code is 0xE000 plus the symbol, even across the 0xF000 boundary: 4462 is
    // 0x116E and gives 0xF16E. The last valid value is 5331, so 5332 and -1 give 0.
    const QList<QPair<int, uint>> resizable = {
        { 0, 0xE000 }, { 1, 0xE001 }, { 1059, 0xE423 }, { 1096, 0xE448 }, { 1104, 0xE450 },
        { 1652, 0xE674 }, { 2098, 0xE832 }, { 2100, 0xE834 }, { 2102, 0xE836 }, { 2990, 0xEBAE },
        { 3598, 0xEE0E }, { 4462, 0xF16E }, { 4872, 0xF308 }, { 4874, 0xF30A }, { 5329, 0xF4D1 },
        { 5331, 0xF4D3 }, { 5332, 0 }, { -1, 0 },
    };
    for (const auto &row : resizable)
        QTest::addRow("resizable %d", row.first) << res << row.first << row.second;
    const int fil = IconFontPrivate::FluentFilled;
    // Here the codes do not rise with the symbols: 1 has 0xF101 while 1914 has 0xE342. The value
    // 9039 is the first one past the end.
    for (const auto &row : QList<QPair<int, uint>> { { 0, 0xE000 }, { 1, 0xF101 }, { 1914, 0xE342 },
                                                     { 9038, 0xF8DF }, { 9039, 0 } })
        QTest::addRow("filled %d", row.first) << fil << row.first << row.second;
    const int reg = IconFontPrivate::FluentRegular;
    // The table for this kind ends earlier, at 8913, so a bound shared with the filled font would
    // fail on 8914.
    for (const auto &row : QList<QPair<int, uint>> { { 0, 0xE000 }, { 1, 0xF101 }, { 8913, 0xF8C7 }, { 8914, 0 } })
        QTest::addRow("regular %d", row.first) << reg << row.first << row.second;
}

void tst_IconFonts::fluentCodes()
{
    QFETCH(int, kind);
    QFETCH(int, symbol);
    QFETCH(uint, code);
    QCOMPARE(uint(IconFontPrivate::codeFor(IconFontPrivate::Kind(kind), symbol)), code);
}

void tst_IconFonts::familiesRegistered()
{
    { SegoeMDL2Font mdl2; FluentIconsRegular regular; }
    // The list is read after the two temporary objects above are gone, so the registration has to
    // outlive them. Those two objects also have to be enough for all four families to be present.
    const QStringList families = QFontDatabase::families();
    for (const char *family : { "micon_nb", "FluentSystemIcons-Resizable", "FluentSystemIcons-Filled",
                                "FluentSystemIcons-Regular" }) {
        const QString name = QLatin1String(family);
        QVERIFY2(families.contains(name), family);
        // QFontInfo reports the font that was really matched. If Qt substituted another family,
        // the name would differ here although the requested QFont still carries the right one.
        QCOMPARE(QFontInfo(QFont(name)).family(), name);
    }
    QCOMPARE(IconFontPrivate::familyName(IconFontPrivate::Mdl2), QStringLiteral("micon_nb"));
    // Agrees with the precondition in initTestCase(): the system font is absent, so the
    // replacement has to be in use.
    QVERIFY(!IconFontPrivate::usesSystemMdl2Font());
}

void tst_IconFonts::tablesMatchFonts_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("replacement") << int(IconFontPrivate::Mdl2);
    QTest::newRow("resizable") << int(IconFontPrivate::FluentResizable);
    QTest::newRow("filled") << int(IconFontPrivate::FluentFilled);
    QTest::newRow("regular") << int(IconFontPrivate::FluentRegular);
}

// Each symbol's code is unique and the font has a glyph for it, so no symbol
// falls through to another font.
void tst_IconFonts::tablesMatchFonts()
{
    QFETCH(int, kind);
    const auto k = IconFontPrivate::Kind(kind);
    QFile file(fontFile(k));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A raw font built from the file's bytes has no fallback fonts, so supportsCharacter() below
    // answers for this file alone. The pixel size of 16 has no influence on which characters it
    // supports.
    const QRawFont raw(file.readAll(), 16);
    QVERIFY(raw.isValid());
    std::set<char32_t> seen;
    // Value 0 is the null symbol in the first font and has no code, but a real glyph in the other
    // three.
    const int first = k == IconFontPrivate::Mdl2 ? 1 : 0;
    // symbolCount() is one more than the highest value, as value 0 is counted for every kind.
    for (int v = first; v < IconFontPrivate::symbolCount(k); ++v) {
        const char32_t code = IconFontPrivate::codeFor(k, v);
        QVERIFY2(code != 0, qPrintable(QString::number(v)));
        // insert() reports false for a code already seen, so two symbols that share a code fail
        // here, with the number of the later one as the message.
        QVERIFY2(seen.insert(code).second, qPrintable(QString::number(v)));
        QVERIFY2(raw.supportsCharacter(uint(code)), qPrintable(QString::number(v)));
    }
}

void tst_IconFonts::glyphInColour_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QColor>("color");
    // Apart from the grey row, the three channels of each colour differ by more than the tolerance
    // of onlyColour(), so swapped channels would be noticed.
    QTest::newRow("close red") << "mdl2" << int(SegoeMDL2Font::ChromeClose) << QColor(200, 30, 40);
    QTest::newRow("settings blue") << "mdl2" << int(SegoeMDL2Font::Settings) << QColor(20, 60, 220);
    QTest::newRow("dismiss red") << "resizable" << int(FluentIcons::DismissSquare20Filled) << QColor(194, 28, 20);
    QTest::newRow("filter green") << "resizable" << int(FluentIcons::Filter20Filled) << QColor(10, 160, 60);
    QTest::newRow("double up orange") << "filled" << int(FluentIconsBold::ChevronDoubleUp20Filled)
                                      << QColor(240, 130, 0);
    QTest::newRow("clock grey") << "regular" << int(FluentIconsRegular::AccessTime24Regular) << QColor(90, 90, 90);
}

void tst_IconFonts::glyphInColour()
{
    QFETCH(QString, cls);
    QFETCH(int, symbol);
    QFETCH(QColor, color);
    // Each glyph is checked by two routes, as a finished pixmap and painted directly, since either
    // could lose the colour independently of the other.
    for (int side : { 16, 32 }) {
        const QPixmap pixmap = sizedPixmapFor(cls, symbol, QSize(side, side), color);
        // The requested size is the size of the result in pixels; it is not multiplied by a device
        // pixel ratio.
        QCOMPARE(pixmap.size(), QSize(side, side));
        int opaque = 0;
        QVERIFY(onlyColour(pixmap.toImage(), color, &opaque));
        QVERIFY2(opaque > 0, "the glyph has no solid pixel");

        const QImage painted = render(QSize(side, side), painterFor(cls, symbol), color);
        // onlyColour() sets the count back to 0 first, so solid pixels of the pixmap cannot hide
        // an empty painted image.
        QVERIFY(onlyColour(painted, color, &opaque));
        QVERIFY(opaque > 0);
    }
}

void tst_IconFonts::usedGlyphsAreDrawn_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("symbol");
    // The class and value go into the row name, so a failure names the glyph and the row can be
    // run on its own.
    for (int s : { 12, 13, 24, 40, 176, 177, 186, 196, 197, 198, 202, 206, 208, 210, 410, 429, 445, 488, 507, 697,
                   820, 821, 822, 823, 841, 968, 980, 1091, 1170 })
        QTest::addRow("mdl2 %d", s) << "mdl2" << s;
    for (int s : { 14, 53, 59, 61, 186, 226, 334, 1059, 1069, 1080, 1084, 1096, 1104, 1652, 1654, 1992, 1993, 2098,
                   2100, 2102, 2104, 2550, 2610, 2715, 2721, 2990, 3137, 3139, 3200, 3208, 3488, 3492, 3598, 3878,
                   4016, 4039, 4041, 4189, 4462, 4872, 4874, 4882, 5329, 5331 })
        QTest::addRow("resizable %d", s) << "resizable" << s;
    for (int s : { 1908, 1910, 1912, 1914 })
        QTest::addRow("filled %d", s) << "filled" << s;
}

// Symbols the libraries draw have outlines of their own, not the placeholder.
void tst_IconFonts::usedGlyphsAreDrawn()
{
    QFETCH(QString, cls);
    QFETCH(int, symbol);
    // Both images use the same size and colour, so they can differ only in the outline of the
    // glyph.
    const QImage glyph = render(QSize(32, 32), painterFor(cls, symbol), Qt::black);
    const QImage placeholder = render(QSize(32, 32), painterFor(cls, placeholderSymbol(cls)), Qt::black);
    // A blank glyph would also differ from the placeholder, so more than 20 of the 1024 pixels
    // have to be touched as well.
    QVERIFY(inkCount(glyph) > 20);
    QVERIFY(glyph != placeholder);
}

void tst_IconFonts::emptyResults()
{
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::NullSymbol), ushort(0));
    // The ushort argument selects the overload that takes a character code; the next call passes a
    // symbol instead. Neither may produce a pixmap for zero.
    QVERIFY(SegoeMDL2Font::pixmap(ushort(0), QSize(16, 16), Qt::black).isNull());
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::NullSymbol, QSize(16, 16), Qt::black).isNull());
    // One empty dimension is enough to give a null pixmap, even with a valid symbol.
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(0, 16), Qt::black).isNull());
    // These calls take no size, so the object's own font determines it. The second call, with a
    // real symbol, shows that the null result of the first comes from the symbol and not from the
    // font.
    QVERIFY(SegoeMDL2Font().pixmap(SegoeMDL2Font::NullSymbol, Qt::black).isNull());
    QVERIFY(!SegoeMDL2Font().pixmap(SegoeMDL2Font::ChromeClose, Qt::black).isNull());

    // Value 0 of the rounded fonts is a real glyph when painted, but gives no pixmap.
    QVERIFY(FluentIcons::pixmap(FluentIcons::IconSymbol(0), QSize(16, 16), Qt::black).isNull());
    QVERIFY(FluentIcons().pixmap(FluentIcons::IconSymbol(0), Qt::black).isNull());
    // Painting the same value leaves ink, so the null pixmaps above are a rule of pixmap() and not
    // a missing glyph.
    QVERIFY(inkCount(render(QSize(16, 16), painterFor(QStringLiteral("resizable"), 0), Qt::black)) > 0);

    // Values outside a table, empty rectangles and the null symbol draw nothing.
    for (int symbol : { 5332, -1, 100000 })
        QCOMPARE(inkCount(render(QSize(16, 16), painterFor(QStringLiteral("resizable"), symbol), Qt::black)), 0);
    QCOMPARE(inkCount(render(QSize(16, 16), painterFor(QStringLiteral("filled"), 9039), Qt::black)), 0);
    QCOMPARE(inkCount(render(QSize(16, 16), painterFor(QStringLiteral("mdl2"), 0), Qt::black)), 0);
    // All the calls up to painter.end() draw on this one image, so a single count at the end
    // covers them. To find the call behind a failure, count after each one.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A height of zero here and a negative width in the next call both make the rectangle empty.
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::ChromeClose, QRect(0, 0, 16, 0), Qt::black);
    FluentIcons::paintSymbol(&painter, FluentIcons::Filter20Filled, QRectF(0, 0, -4, 16), Qt::black);
    // A height that rounds to no pixel at all must not reach QFont::setPixelSize.
    FluentIcons::paintSymbol(&painter, FluentIcons::Filter20Filled, QRectF(0, 0, 16, 0.3), Qt::black);
    // Nor may a height or width past the int range, or an infinite one.
    FluentIcons::paintSymbol(&painter, FluentIcons::Filter20Filled, QRectF(0, 0, 16, 1e12), Qt::black);
    // Infinity is tried once as a height and once as a width, because a limit on the height alone
    // would let the second case through.
    FluentIconsBold::paintSymbol(&painter, FluentIconsBold::IconSymbol(1914), QRectF(0, 0, 16, qInf()), Qt::black);
    FluentIconsRegular::paintSymbol(&painter, FluentIconsRegular::IconSymbol(0), QRectF(0, 0, qInf(), 16),
                                    Qt::black);
    // A null painter has to be accepted and ignored; a crash here would end the whole test
    // program.
    SegoeMDL2Font::paintSymbol(nullptr, SegoeMDL2Font::ChromeClose, QRect(0, 0, 16, 16), Qt::black);
    painter.end();
    QCOMPARE(inkCount(image), 0);

    // An icon for the null symbol can still be asked for a pixmap, but that pixmap has to stay
    // fully transparent.
    QIcon icon = SegoeMDL2Font::icon(SegoeMDL2Font::NullSymbol);
    QCOMPARE(inkCount(icon.pixmap(QSize(16, 16)).toImage()), 0);
}

void tst_IconFonts::paintRestoresPainter()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The font, the pen and the switched-off hint all differ from a new painter's defaults. Code
    // that resets the painter to its defaults, instead of restoring what it found, is therefore
    // caught.
    const QFont font(QStringLiteral("DejaVu Sans"), 7);
    painter.setFont(font);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // One symbol font and one rounded font are painted in turn, so each has to put the state back
    // for the comparisons below to hold.
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::ChromeClose, QRect(0, 0, 32, 32), Qt::red);
    FluentIcons::paintSymbol(&painter, FluentIcons::Tag20Filled, QRectF(0, 0, 32, 32), Qt::red);
    QCOMPARE(painter.font(), font);
    QCOMPARE(painter.pen(), pen);
    QVERIFY(!painter.testRenderHint(QPainter::TextAntialiasing));
}

void tst_IconFonts::fontFromGivenFont()
{
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSize(9);
    base.setWeight(QFont::Bold);
    // Built while base is still bold. The later change to base must not reach it, otherwise the
    // comparison of ink at the end of the weight check would fail.
    const SegoeMDL2Font bold(base);
    base.setWeight(QFont::Medium); // 500 still counts as normal
    const SegoeMDL2Font normal(base);

    // Without a size argument the pixmap's size follows the held font, which makes the size a way
    // to observe that font.
    const QPixmap before = bold.pixmap(SegoeMDL2Font::ChromeMaximize, Qt::black);
    QVERIFY(!before.isNull());
    // The held font keeps its 9 points after painting at 32 pixels.
    QImage big(32, 32, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The inner scope destroys the painter before the image is read.
        QPainter painter(&big);
        bold.paint(&painter, SegoeMDL2Font::code(SegoeMDL2Font::ChromeMaximize), QRect(0, 0, 32, 32), Qt::black);
    }
    QVERIFY(inkCount(big) > 0);
    const QPixmap after = bold.pixmap(SegoeMDL2Font::ChromeMaximize, Qt::black);
    // Had painting left its 32 pixels in the held font, this second pixmap would be larger than
    // the first. The bound of 32 below also rules out that both were made at the painting size.
    QCOMPARE(after.size(), before.size());
    QVERIFY(after.width() < 32);

    // The bold font draws heavier strokes than the normal one at the same size.
    const QPixmap light = normal.pixmap(SegoeMDL2Font::ChromeMaximize, Qt::black);
    QCOMPARE(light.size(), before.size());
    // Symbol, colour and size are equal, so the additional ink can only come from the weight.
    QVERIFY(inkCount(before.toImage()) > inkCount(light.toImage()));

    // A pixel size is taken over too.
    QFont pixelBase;
    pixelBase.setPixelSize(40);
    // At 96 dpi, 9 points are 12 pixels, so a font of 40 pixels has to give a clearly wider
    // pixmap. The next line repeats this for a rounded font with 20 pixels as a loose lower bound.
    QVERIFY(SegoeMDL2Font(pixelBase).pixmap(SegoeMDL2Font::ChromeMaximize, Qt::black).width() > after.width());
    QVERIFY(FluentIcons(pixelBase).pixmap(FluentIcons::Tag20Filled, Qt::black).width() > 20);
}

void tst_IconFonts::valueSemantics()
{
    // A font of 30 pixels is the value to be passed on. It cannot be read back directly, so the
    // size of a pixmap made without a size argument shows whether an object holds it.
    QFont base;
    base.setPixelSize(30);
    SegoeMDL2Font a(base);
    const SegoeMDL2Font copy(a);
    SegoeMDL2Font assigned;
    assigned = copy;
    const QSize expected = a.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size();
    QCOMPARE(copy.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size(), expected);
    QCOMPARE(assigned.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size(), expected);

    // From here until it is assigned again, a is moved-from and its value is not read.
    SegoeMDL2Font moved(std::move(a));
    QCOMPARE(moved.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size(), expected);
    a = copy; // a moved-from object takes a new value
    QCOMPARE(a.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size(), expected);
    SegoeMDL2Font other;
    // Assigns over an object that already holds a default font, which has to be replaced by the
    // moved one.
    other = std::move(moved);
    QCOMPARE(other.pixmap(SegoeMDL2Font::ChromeClose, Qt::black).size(), expected);

    FluentIcons f(base);
    FluentIcons g(f);
    FluentIcons h;
    // The order matters: h takes the value out of g first, and g is then filled again from f. Both
    // have to end up equal to f.
    h = std::move(g);
    g = f;
    QCOMPARE(g.pixmap(FluentIcons::Tag20Filled, Qt::black).size(), f.pixmap(FluentIcons::Tag20Filled, Qt::black).size());
    QCOMPARE(h.pixmap(FluentIcons::Tag20Filled, Qt::black).size(), f.pixmap(FluentIcons::Tag20Filled, Qt::black).size());
}

void tst_IconFonts::engineColours_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("symbol");
    // There is one row for each font class, because each has an icon() function of its own.
    QTest::newRow("mdl2") << "mdl2" << int(SegoeMDL2Font::Settings);
    QTest::newRow("resizable") << "resizable" << int(FluentIcons::Tag20Filled);
    QTest::newRow("filled") << "filled" << int(FluentIconsBold::ChevronDoubleUp20Filled);
    QTest::newRow("regular") << "regular" << int(FluentIconsRegular::AccessTime20Regular);
}

void tst_IconFonts::engineColours()
{
    QFETCH(QString, cls);
    QFETCH(int, symbol);
    // The text, pen, own and disabled colours are all far enough apart for onlyColour() to tell
    // which source an icon used.
    const QColor textColour(30, 140, 70);
    QPalette palette;
    palette.setColor(QPalette::Text, textColour);
    // cleanup() puts the default palette back after the row.
    QGuiApplication::setPalette(palette);
    const QColor penColour(160, 40, 150);
    const QColor ownColour(20, 90, 200);
    int opaque = 0;

    // An invalid colour follows the palette in pixmaps...
    const QIcon follower = iconFor(cls, symbol, QColor());
    QVERIFY(onlyColour(follower.pixmap(QSize(32, 32)).toImage(), textColour, &opaque));
    // Without this check an empty pixmap would count as correctly coloured; the same applies to
    // each count below.
    QVERIFY(opaque > 0);
    // ...and the painter's pen when painted directly.
    const auto paintIcon = [&](const QIcon &icon, QIcon::Mode mode) {
        // render() creates a new painter on every call, so the pen has to be set inside the
        // drawing function. The colour that render() passes on is ignored here, which is why an
        // invalid one is given.
        return render(QSize(32, 32),
                      [&](QPainter *p, const QRectF &r, const QColor &) {
                          p->setPen(penColour);
                          icon.paint(p, r.toRect(), Qt::AlignCenter, mode);
                      },
                      QColor());
    };
    QVERIFY(onlyColour(paintIcon(follower, QIcon::Normal), penColour, &opaque));
    QVERIFY(opaque > 0);

    // A colour of the icon's own wins over both.
    const QIcon own = iconFor(cls, symbol, ownColour);
    QVERIFY(onlyColour(own.pixmap(QSize(32, 32)).toImage(), ownColour, &opaque));
    QVERIFY(opaque > 0);
    QVERIFY(onlyColour(paintIcon(own, QIcon::Normal), ownColour, &opaque));
    QVERIFY(opaque > 0);

    // Disabled icons are dark grey either way.
    const QColor grey(Qt::darkGray);
    // Disabled mode has to win even over the icon's own colour, both in a pixmap and in direct
    // painting.
    for (const QIcon &icon : { follower, own }) {
        QVERIFY(onlyColour(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), grey, &opaque));
        QVERIFY(opaque > 0);
        QVERIFY(onlyColour(paintIcon(icon, QIcon::Disabled), grey, &opaque));
        QVERIFY(opaque > 0);
    }

    // A palette change reaches icons already made.
    palette.setColor(QPalette::Text, Qt::red);
    QGuiApplication::setPalette(palette);
    // The icon object and the size are the same as in the first check, so a colour fixed when the
    // icon was built, or a pixmap remembered without regard to its colour, would still show the
    // old text colour.
    QVERIFY(onlyColour(follower.pixmap(QSize(32, 32)).toImage(), QColor(Qt::red), &opaque));
    QVERIFY(opaque > 0);
}

void tst_IconFonts::engineGeometry()
{
    const QIcon icon = SegoeMDL2Font::icon(SegoeMDL2Font::ChromeMaximize, Qt::black);
    // The glyph area is a square with the shorter side of the request: 40 x 24 gives 24 x 24. The
    // next line has the width as the shorter side.
    QCOMPARE(icon.actualSize(QSize(40, 24)), QSize(24, 24));
    QCOMPARE(FluentIcons::icon(FluentIcons::Tag20Filled).actualSize(QSize(10, 30)), QSize(10, 10));

    // The glyph keeps a tenth of the height clear on every side, in the
    // device pixels of the application's ratio.
    const QImage image = icon.pixmap(QSize(40, 40)).toImage();
    QCOMPARE(image.size(), QSize(40, 40) * qApp->devicePixelRatio());
    const int side = image.height();
    // The integer division rounds the margin down to whole pixels: a side of 40 has 4 clear rows,
    // a side of 60 has 6.
    const int clear = side / 10;
    for (int i = 0; i < side; ++i) {
        for (int band = 0; band < clear; ++band) {
            for (int edge : { band, side - 1 - band }) {
                QCOMPARE(qAlpha(image.pixel(i, edge)), 0);
                QCOMPARE(qAlpha(image.pixel(edge, i)), 0);
            }
        }
    }
    // A blank image would satisfy every margin check above.
    QVERIFY(inkCount(image) > 0);

    // A copy of the icon draws the same.
    QIcon copy = icon;
    // A plain copy shares its engine with the original. Detaching forces the engine to be cloned,
    // and only then does the comparison say something about the clone.
    copy.detach();
    QCOMPARE(copy.pixmap(QSize(40, 40)).toImage(), image);
}

void tst_IconFonts::pixmapCache()
{
    // Earlier tests leave glyphs in the process-wide cache, so it has to be emptied for a known
    // start.
    IconFontPrivate::clearPixmapCache();
    const QPixmap a = SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 16), Qt::black);
    const QPixmap b = SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 16), Qt::black);
    // Equal keys mean that both pixmaps share the same data. Comparing the pixels would also
    // succeed if the glyph had been drawn twice.
    QCOMPARE(a.cacheKey(), b.cacheKey());
    // Everything that changes the pixels is part of the key.
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 16), Qt::red).cacheKey() != a.cacheKey());
    // A single pixel of height is enough to need a new entry, even if the glyph itself would look
    // the same.
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 17), Qt::black).cacheKey() != a.cacheKey());
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeMinimize, QSize(16, 16), Qt::black).cacheKey()
            != a.cacheKey());
    // This is black as before, with only the alpha changed, so the key has to include the alpha
    // channel.
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 16), QColor(0, 0, 0, 128)).cacheKey()
            != a.cacheKey());
    // The same symbol number in another font has to get an entry of its own; the number alone does
    // not identify a glyph.
    QVERIFY(FluentIcons::pixmap(FluentIcons::IconSymbol(int(SegoeMDL2Font::ChromeClose)), QSize(16, 16), Qt::black)
                .cacheKey()
            != a.cacheKey());

    // Painting on a handed-out pixmap leaves the cached one alone.
    QPixmap scribbled = b;
    // The copy shares its data with the cached pixmap until fill() gives it data of its own. The
    // cached glyph is then compared by its pixels, as those are what must not change.
    scribbled.fill(Qt::green);
    QCOMPARE(SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(16, 16), Qt::black).toImage(), a.toImage());

    // Many distinct requests do not grow the cache without bound.
    for (int i = 1; i <= 1200; ++i)
        SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(4 + i % 40, 4 + i / 40), Qt::black);
    // The 1200 sizes requested above are all different, because i % 40 and i / 40 together
    // determine i: widths run from 4 to 43 and heights from 4 to 34. That is far more than the 512
    // entries allowed.
    QVERIFY(IconFontPrivate::pixmapCacheSize() <= 512);
    // The lower bound rules out a cache that meets the limit by keeping nothing or by dropping
    // everything at the end.
    QVERIFY(IconFontPrivate::pixmapCacheSize() > 0);

    // Nor do a few large ones: a pixmap beyond the byte budget is drawn but
    // not kept, and large ones that fit push the others out before the budget
    // is exceeded.
    IconFontPrivate::clearPixmapCache();
    // At four bytes per pixel this is 9,000,000 bytes, more than the budget of 8 MB on its own.
    const QPixmap huge = SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(1500, 1500), Qt::black);
    QCOMPARE(huge.size(), QSize(1500, 1500));
    QVERIFY(inkCount(huge.toImage()) > 0);
    // The cache was cleared just before, so a count of 0 shows that the large pixmap was returned
    // without being stored.
    QCOMPARE(IconFontPrivate::pixmapCacheSize(), 0);
    for (int i = 0; i < 8; ++i) {
        // The heights 1000 to 1007 make eight different keys, so no request is answered from the
        // cache. A third stored pixmap would bring the total to about 12 MB.
        SegoeMDL2Font::pixmap(SegoeMDL2Font::ChromeClose, QSize(1000, 1000 + i), Qt::black);
        QVERIFY(IconFontPrivate::pixmapCacheSize() <= 2); // 4 MB each: two fit in 8 MB
        QVERIFY(IconFontPrivate::pixmapCacheSize() > 0);
    }
}

void tst_IconFonts::roundIcon_data()
{
    // The device pixel ratio of the pixmap asked for; 0 leaves it to the
    // application, as QIcon::pixmap(size) does.
    QTest::addColumn<qreal>("ratio");
    // A ratio of 0 is only a marker: it selects the overload without a ratio, and the expected
    // ratio is then the application's.
    QTest::newRow("application's ratio") << qreal(0);
    QTest::newRow("ratio 1") << qreal(1);
    QTest::newRow("ratio 2") << qreal(2);
}

void tst_IconFonts::roundIcon()
{
    QFETCH(qreal, ratio);
    // Left 20 columns red, centre 60 green, right 20 blue: only green is kept.
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 20; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
            // Mirrors the column: x = 0 to 19 turns blue on columns 99 down to 80. Green is left
            // on columns 20 to 79, exactly the centred square of 60 that fits the height.
            picture.setPixel(99 - x, y, qRgb(0, 0, 255));
        }
    }
    const QIcon circle = RoundIcon(QPixmap::fromImage(picture), 2, true);
    // The engine is also built directly, so that its sizes can be checked without QIcon's own
    // adjustment.
    RoundIconEngine engine(QPixmap::fromImage(picture), 2, true);
    // The margin of 2 is taken off on both sides: 32 - 2 x 2 = 28. With a size of 3 the result
    // would be -1, which has to become 0.
    QCOMPARE(engine.actualSize(QSize(32, 32), QIcon::Normal, QIcon::Off), QSize(28, 28));
    QCOMPARE(engine.actualSize(QSize(3, 3), QIcon::Normal, QIcon::Off), QSize(0, 0));
    // Above a ratio of 1, QIcon reports any smaller size of the engine as the
    // size asked for.
    if (qApp->devicePixelRatio() == 1) {
        QCOMPARE(circle.actualSize(QSize(32, 32)), QSize(28, 28));
        QCOMPARE(circle.actualSize(QSize(3, 3)), QSize(0, 0));
    }

    const auto pixmapOf = [ratio](const QIcon &icon) {
        return ratio > 0 ? icon.pixmap(QSize(32, 32), ratio) : icon.pixmap(QSize(32, 32));
    };
    const QImage image = straight(pixmapOf(circle));
    const qreal r = image.devicePixelRatio();
    QCOMPARE(r, ratio > 0 ? ratio : qApp->devicePixelRatio());
    // The request is in logical pixels, so at a ratio of 2 the image has 64 x 64 pixels.
    QCOMPARE(image.size(), QSize(32, 32) * r);
    // The device pixel at a logical point.
    const auto at = [r](const QImage &from, int x, int y) { return from.pixel(int(x * r), int(y * r)); };
    // A circle of 28 logical pixels centred in 32: its edge points are opaque,
    // the corners of its square transparent, and every opaque pixel green.
    QCOMPARE(at(image, 16, 16), qRgb(0, 255, 0));
    // With the centre at (16, 16) and a radius of 14, the disc reaches from 2 to 30. These points
    // lie just inside its rim at the top, left and bottom.
    QCOMPARE(qAlpha(at(image, 16, 3)), 255);
    QCOMPARE(qAlpha(at(image, 3, 16)), 255);
    QCOMPARE(qAlpha(at(image, 16, 28)), 255);
    QCOMPARE(qAlpha(at(image, 16, 0)), 0);
    // Inside the square of 28, but about 17.7 from the centre and so outside the radius of 14. A
    // picture that was not clipped to the circle would be opaque here.
    QCOMPARE(qAlpha(at(image, 3, 3)), 0);
    QCOMPARE(qAlpha(at(image, 28, 28)), 0);
    // The margin is logical: a row of 2 pixels per unit of ratio above and
    // below the disc stays clear.
    for (int x = 0; x < image.width(); ++x) {
        // At a ratio of 2 this checks 4 rows, at a ratio of 1 just 2. A margin applied in device
        // pixels would fail at the higher ratio.
        for (int y = 0; y < int(2 * r); ++y) {
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
            QCOMPARE(qAlpha(image.pixel(x, image.height() - 1 - y)), 0);
        }
    }
    int opaque = 0;
    // A red or blue pixel would mean that the wide picture was squeezed or cropped off centre
    // instead of being cut to its middle square.
    QVERIFY(onlyColour(image, QColor(Qt::green), &opaque));
    // A disc of radius 14 covers about 616 logical pixels, and the number of device pixels grows
    // with the square of the ratio. The distance to 500 leaves room for the antialiased rim.
    QVERIFY(opaque > 500 * r * r); // most of the disc of radius 14

    const QIcon square = RoundIcon(QPixmap::fromImage(picture), 2, false);
    const QImage squareImage = straight(pixmapOf(square));
    // The points (2, 2) and (29, 29) are the first and last inside the margin. They are opaque
    // only if the corners are not rounded, while (1, 1) and (30, 30) already belong to the margin.
    QCOMPARE(at(squareImage, 2, 2), qRgb(0, 255, 0));
    QCOMPARE(at(squareImage, 29, 29), qRgb(0, 255, 0));
    QCOMPARE(qAlpha(at(squareImage, 1, 1)), 0);
    QCOMPARE(qAlpha(at(squareImage, 30, 30)), 0);

    // Copies, and icons with nothing to show.
    RoundIcon original(QPixmap::fromImage(picture), 0, true);
    // The copy has to be made before original is moved from; it then serves both to refill
    // original and as the reference for the two comparisons.
    RoundIcon copy(original);
    RoundIcon moved(std::move(original));
    original = copy;
    QCOMPARE(QIcon(original).pixmap(QSize(16, 16)).toImage(), QIcon(copy).pixmap(QSize(16, 16)).toImage());
    QCOMPARE(QIcon(moved).pixmap(QSize(16, 16)).toImage(), QIcon(copy).pixmap(QSize(16, 16)).toImage());
    // A null source picture has to give a transparent pixmap instead of failing.
    QCOMPARE(inkCount(QIcon(RoundIcon(QPixmap(), 0, true)).pixmap(QSize(16, 16)).toImage()), 0);
    // A margin of 20 on each side leaves less than nothing of 16 pixels, so no picture may be
    // drawn.
    QCOMPARE(inkCount(QIcon(RoundIcon(QPixmap::fromImage(picture), 20, true)).pixmap(QSize(16, 16)).toImage()), 0);
}

// Creates the application object before the test object runs, since fonts and pixmaps need it. The
// moc output is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_IconFonts)
#include "tst_iconfonts.moc"
