/*
 * Registers the icon fonts, maps symbol values to code points and renders single glyphs for the
 * font classes and their icon engines. codeFor and familyName must agree on the MDL2 font in use,
 * so both ask usesSystemMdl2Font, which settles the choice once a QGuiApplication exists. Drawing
 * runs through paintCode to paintGlyph, and sizedPixmap and enginePixmap put cachedPixmap in front
 * of it. The font choice, the registration flag and the pixmap cache are process-wide and have no
 * lock.
 */
#include "iconfont_p.h"
#include "iconfontcodes_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPalette>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

const char *const systemMdl2Family = "Segoe MDL2 Assets";
const char *const replacementMdl2Family = "micon_nb";
const char *const fluentResizableFamily = "FluentSystemIcons-Resizable";
const char *const fluentFilledFamily = "FluentSystemIcons-Filled";
const char *const fluentRegularFamily = "FluentSystemIcons-Regular";

// Process-wide, GUI thread only: the choice is made once and kept.
enum Mdl2Choice { Mdl2Undecided, Mdl2Replacement, Mdl2System };
Mdl2Choice mdl2Choice = Mdl2Undecided;
bool fluentRegistered = false;

bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void registerMdl2()
{
    // Without a GUI application the choice stays undecided, so a later call can still make it.
    // Until then usesSystemMdl2Font returns false, and names and codes are those of the
    // replacement font.
    if (mdl2Choice != Mdl2Undecided || !haveGuiApplication())
        return;
    const QStringList families = QFontDatabase::families();
    if (families.contains(QLatin1String(systemMdl2Family))) {
        mdl2Choice = Mdl2System;
        return;
    }
    if (!families.contains(QLatin1String(replacementMdl2Family)))
        QFontDatabase::addApplicationFont(QStringLiteral(":/res/Fonts/micon.ttf"));
    mdl2Choice = Mdl2Replacement;
}

void registerFluent()
{
    if (fluentRegistered || !haveGuiApplication())
        return;
    fluentRegistered = true;
    const QStringList families = QFontDatabase::families();
    for (const char *family : { fluentRegularFamily, fluentFilledFamily, fluentResizableFamily }) {
        const QString name = QLatin1String(family);
        if (!families.contains(name))
            QFontDatabase::addApplicationFont(QStringLiteral(":/res/Fonts/") + name + QStringLiteral(".ttf"));
    }
}

// A run maps count consecutive values from first onto consecutive code points from code: with
// first 10, count 5 and code 0xE100, value 12 gives 0xE102, while 15 lies past the run. A value in
// no run gives 0.
template <std::size_t N>
char32_t runCode(const OrvaneIconFontCodes::CodeRun (&runs)[N], int value)
{
    for (const OrvaneIconFontCodes::CodeRun &run : runs) {
        if (value >= run.first && value < run.first + run.count)
            return run.code + char32_t(value - run.first);
    }
    return 0;
}

char16_t systemMdl2Code(int value)
{
    using OrvaneIconFontCodes::SymbolCode;
    // The binary search needs mdl2System sorted by ascending value. It stops at the first entry
    // not below value, which may be a larger one or the end, hence the equality check before the
    // code is used.
    const auto *begin = std::begin(OrvaneIconFontCodes::mdl2System);
    const auto *end = std::end(OrvaneIconFontCodes::mdl2System);
    const auto *it = std::lower_bound(begin, end, value,
                                      [](const SymbolCode &entry, int v) { return entry.value < v; });
    return (it != end && it->value == value) ? it->code : char16_t(0);
}

struct GlyphPixmapKey
{
    quint8 kind;
    quint8 variant;
    // Keeps an invalid colour, stored with rgba 0, apart from a valid, fully transparent black.
    bool colorValid;
    char32_t code;
    int width;
    int height;
    QRgb rgba;

    bool operator==(const GlyphPixmapKey &o) const
    {
        return kind == o.kind && variant == o.variant && colorValid == o.colorValid && code == o.code
            && width == o.width && height == o.height && rgba == o.rgba;
    }
};

size_t qHash(const GlyphPixmapKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.kind, key.variant, key.colorValid, uint(key.code), key.width, key.height,
                      key.rgba);
}

// Bounded in count and in bytes, so that a stream of distinct sizes or
// colours cannot grow it without limit; a full cache simply starts over. A
// pixmap larger than the whole budget is handed out without being kept.
constexpr int maxCachedPixmaps = 512;
// Counted at 4 bytes a pixel: a pixmap of 1448 by 1448 takes 8386816 bytes and fits, one of 1449
// by 1449 takes 8398404 and is not kept.
constexpr qint64 maxCachedBytes = 8 * 1024 * 1024;

QHash<GlyphPixmapKey, QPixmap> *pixmapCache = nullptr;
qint64 pixmapCacheBytes = 0;

void dropPixmapCache()
{
    // Resetting the pointer lets a later cachedPixmap call build a new cache and register this
    // routine again.
    delete pixmapCache;
    pixmapCache = nullptr;
    pixmapCacheBytes = 0;
}

// Draws one character centred in rect at the given pixel size; the painter's
// font, pen and text antialiasing are restored afterwards.
void paintGlyph(QPainter *painter, const QFont &heldFont, char32_t code, const QRectF &rect, int pixelSize,
                const QColor &color)
{
    if (!painter || code == 0 || pixelSize < 1 || !(rect.width() > 0) || !(rect.height() > 0))
        return;
    // A copy takes the pixel size, so the held font keeps its own size.
    QFont font(heldFont);
    font.setPixelSize(pixelSize);

    const QFont oldFont = painter->font();
    const QPen oldPen = painter->pen();
    const bool oldAntialiasing = painter->testRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(QPen(color));
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&code, 1));
    painter->setRenderHint(QPainter::TextAntialiasing, oldAntialiasing);
    painter->setPen(oldPen);
    painter->setFont(oldFont);
}

// Side of the square pixmap that fits the character at the font's size.
int glyphExtent(const QFont &font, char32_t code)
{
    if (code == 0)
        return 0;
    const QRect bounds = QFontMetrics(font).boundingRect(QString::fromUcs4(&code, 1));
    return qMax(bounds.width(), bounds.height());
}

} // namespace

IconFontPrivate::IconFontPrivate(Kind k)
    : kind(k)
{
    ensureRegistered(k);
    font = QFont(familyName(k), -1, -1, false);
}

IconFontPrivate::IconFontPrivate(Kind k, const QFont &base)
    : IconFontPrivate(k)
{
    // A QFont sized in points reports -1 as its pixel size, and one sized in pixels reports -1 as
    // its point size, so one of the two branches applies.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF());
    if (base.pixelSize() > 0)
        font.setPixelSize(base.pixelSize());
    // Two weights are used: 500 (Medium) and lighter become Normal, 600 and heavier become Bold.
    font.setWeight(base.weight() <= 500 ? QFont::Normal : QFont::Bold);
}

void IconFontPrivate::paintCode(QPainter *painter, char32_t code, const QRectF &rect, const QColor &color) const
{
    // The height becomes an int pixel size: a rectangle that is empty, or
    // too large (or infinite) to round into the int range, draws nothing.
    constexpr qreal largest = qreal(std::numeric_limits<int>::max()) - 1;
    // The comparisons are negated as a whole, so that NaN is turned away as well. A height of 20.4
    // draws at 20 pixels; one of 0.4 passes here but rounds to 0, which paintGlyph refuses.
    if (!(rect.width() > 0 && rect.width() < largest) || !(rect.height() > 0 && rect.height() < largest))
        return;
    paintGlyph(painter, font, code, rect, qRound(rect.height()), color);
}

QPixmap IconFontPrivate::codePixmap(char32_t code, const QColor &color) const
{
    // The extent also becomes the pixel size: bounds of 14 by 18 give an 18 by 18 pixmap with the
    // glyph drawn at 18 pixels, whatever the font's own size. Code 0 has extent 0 and ends as a
    // null pixmap.
    const int side = glyphExtent(font, code);
    if (side <= 0)
        return QPixmap();
    QPixmap result(side, side);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paintCode(&painter, code, QRectF(0, 0, side, side), color);
    return result;
}

QPixmap IconFontPrivate::sizedPixmap(Kind k, char32_t code, const QSize &size, const QColor &color)
{
    return cachedPixmap(k, PlainPixmap, code, size, color, [&](QPainter *painter) {
        IconFontPrivate(k).paintCode(painter, code, QRectF(QPointF(), size), color);
    });
}

QString IconFontPrivate::familyName(Kind k)
{
    switch (k) {
    case Mdl2:
        return QLatin1String(usesSystemMdl2Font() ? systemMdl2Family : replacementMdl2Family);
    case FluentResizable:
        return QLatin1String(fluentResizableFamily);
    case FluentFilled:
        return QLatin1String(fluentFilledFamily);
    case FluentRegular:
        return QLatin1String(fluentRegularFamily);
    }
    return QString();
}

void IconFontPrivate::ensureRegistered(Kind k)
{
    if (k == Mdl2)
        registerMdl2();
    else
        registerFluent();
}

bool IconFontPrivate::usesSystemMdl2Font()
{
    registerMdl2();
    return mdl2Choice == Mdl2System;
}

int IconFontPrivate::symbolCount(Kind k)
{
    switch (k) {
    case Mdl2:
        return OrvaneIconFontCodes::mdl2SymbolCount;
    case FluentResizable:
        return OrvaneIconFontCodes::fluentResizableCount;
    case FluentFilled:
        return OrvaneIconFontCodes::fluentFilledCount;
    case FluentRegular:
        return OrvaneIconFontCodes::fluentRegularCount;
    }
    return 0;
}

char32_t IconFontPrivate::codeFor(Kind k, int value)
{
    if (value < 0 || value >= symbolCount(k))
        return 0;
    switch (k) {
    case Mdl2:
        if (value == 0)
            return 0;
        // The two MDL2 fonts have separate tables, so a code fits only the family that familyName
        // returns under the same choice. A symbol missing from the table in use gives 0.
        return usesSystemMdl2Font() ? char32_t(systemMdl2Code(value))
                                    : runCode(OrvaneIconFontCodes::mdl2Replacement, value);
    case FluentResizable:
        return runCode(OrvaneIconFontCodes::fluentResizable, value);
    case FluentFilled:
        return runCode(OrvaneIconFontCodes::fluentFilled, value);
    case FluentRegular:
        return runCode(OrvaneIconFontCodes::fluentRegular, value);
    }
    return 0;
}

QColor IconFontPrivate::engineColor(const QColor &own, const QColor &fallback, QIcon::Mode mode)
{
    if (mode == QIcon::Disabled)
        return QColor(Qt::darkGray);
    return own.isValid() ? own : fallback;
}

QPixmap IconFontPrivate::cachedPixmap(Kind k, PixmapVariant variant, char32_t code, const QSize &size,
                                      const QColor &color, const std::function<void(QPainter *)> &draw)
{
    if (size.isEmpty())
        return QPixmap();
    // The icon mode is not in the key because enginePixmap passes the resolved colour, already
    // dark grey for disabled icons. The variant separates engine pixmaps, drawn with a margin,
    // from plain ones of equal size.
    const GlyphPixmapKey key { quint8(k), quint8(variant), color.isValid(), code, size.width(), size.height(),
                               color.isValid() ? color.rgba() : 0u };
    if (pixmapCache) {
        const auto it = pixmapCache->constFind(key);
        if (it != pixmapCache->constEnd())
            return it.value();
    }

    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        draw(&painter);
    }

    // Widened before multiplying, since the product of two large int sides could overflow.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (bytes > maxCachedBytes)
        return pixmap;
    if (!pixmapCache) {
        pixmapCache = new QHash<GlyphPixmapKey, QPixmap>();
        // Pixmaps must go before the application does.
        qAddPostRoutine(dropPixmapCache);
    }
    // Clearing comes before the insert, so the new pixmap is kept: with 512 entries held, the
    // cache restarts with just this one.
    if (pixmapCache->size() >= maxCachedPixmaps || pixmapCacheBytes + bytes > maxCachedBytes)
        clearPixmapCache();
    pixmapCache->insert(key, pixmap);
    pixmapCacheBytes += bytes;
    return pixmap;
}

QPixmap IconFontPrivate::enginePixmap(QIconEngine *engine, Kind k, char32_t code, const QColor &own,
                                      const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QColor color = engineColor(own, QGuiApplication::palette().color(QPalette::Text), mode);
    return cachedPixmap(k, EnginePixmap, code, size, color, [&](QPainter *painter) {
        // The engine takes its fallback colour from the painter's pen, so the pen is set before
        // paint. Otherwise an engine with an invalid own colour would draw in the default black
        // and be cached under the palette's colour.
        painter->setPen(color);
        engine->paint(painter, QRect(QPoint(), size), mode, state);
    });
}

void IconFontPrivate::clearPixmapCache()
{
    // The byte count is reset along with the entries, or later inserts would be measured against
    // pixmaps already gone.
    if (pixmapCache)
        pixmapCache->clear();
    pixmapCacheBytes = 0;
}

int IconFontPrivate::pixmapCacheSize()
{
    return pixmapCache ? int(pixmapCache->size()) : 0;
}
