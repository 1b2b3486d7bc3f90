#include "legibleiconengine_p.h"

#include "paintinghelpers_p.h"
#include "pixmapiconengine_p.h"

#include <QtCore/QCache>
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolBar>

#include <utility>

namespace {
// A glyph or the cue of a state reads at 3:1.
constexpr double glyphMinimum = 3.0;

// The tool bar an icon of the owner stands on, if any.
const QToolBar *legibleToolBarOf(const QWidget *owner)
{
    if (owner == nullptr)
        return nullptr;
    if (const auto *bar = qobject_cast<const QToolBar *>(owner))
        return bar;
    return qobject_cast<const QToolBar *>(owner->parentWidget());
}

// What a drawn icon depends on: its source, the palette it is read against,
// where it stands (a tool bar's panel is its style's drawing, in that bar's
// state), its size, mode and state.
struct LegibleDrawnKey
{
    qint64 source = 0;
    QPalette palette;
    const QStyle *barStyle = nullptr;
    int barState = -1; // -1 off a tool bar
    QSize size;
    qreal ratio = 1;
    int mode = 0;
    int state = 0;

    bool operator==(const LegibleDrawnKey &other) const
    {
        return source == other.source && size == other.size && ratio == other.ratio && mode == other.mode
            && state == other.state && barStyle == other.barStyle && barState == other.barState
            && palette == other.palette;
    }
};

size_t qHash(const LegibleDrawnKey &key, size_t seed = 0)
{
    const QPalette &p = key.palette;
    return qHashMulti(seed, key.source, key.size.width(), key.size.height(), qRound(key.ratio * 100), key.mode,
                      key.state, key.barState, p.color(QPalette::Active, QPalette::Window).rgba(),
                      p.color(QPalette::Active, QPalette::WindowText).rgba());
}

// The icons drawn so far, for every engine: a list repaints the same few
// icons at the same size again and again. Bounded, and emptied when the
// application's palette changes, as every theme switch changes it: what
// reads on one theme's grounds is drawn again for the next. Not the
// application's pixmap cache, which the application keeps its own in.
struct LegibleDrawnCache
{
    QCache<LegibleDrawnKey, QPixmap> pixmaps { 4096 }; // kilobytes
    qint64 applicationPalette = 0;

    // Null where the cache is not to be used: away from the GUI thread, or
    // once the application is going.
    static LegibleDrawnCache *instance()
    {
        const QCoreApplication *application = QCoreApplication::instance();
        if (application == nullptr || ended || QThread::currentThread() != application->thread())
            return nullptr;
        if (cache == nullptr) {
            cache = new LegibleDrawnCache;
            // Freed with the application, while its pixmaps still can be.
            qAddPostRoutine([] {
                ended = true;
                delete std::exchange(cache, nullptr);
            });
        }
        const qint64 palette = QGuiApplication::palette().cacheKey();
        if (cache->applicationPalette != palette) {
            cache->pixmaps.clear();
            cache->applicationPalette = palette;
        }
        return cache;
    }

    static LegibleDrawnCache *cache;
    static bool ended;
};

LegibleDrawnCache *LegibleDrawnCache::cache = nullptr;
bool LegibleDrawnCache::ended = false;

QColor blended(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}
} // namespace

bool pixmapReadsOn(const QPixmap &pixmap, const QList<QColor> &grounds, double minimum, double share)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QColor &ground : grounds) {
        // A few strong pixels (an antialiased edge's darkest) do not make a
        // glyph read: a share of its solid pixels must, as a line does.
        int solid = 0;
        int reading = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                const int alpha = qAlpha(pixel);
                if (alpha < 128)
                    continue;
                ++solid;
                // The pixel as it shows over the ground.
                const qreal a = alpha / 255.0;
                const QColor shown = QColor::fromRgbF(float(qRed(pixel) / 255.0 * a + ground.redF() * (1 - a)),
                                                      float(qGreen(pixel) / 255.0 * a + ground.greenF() * (1 - a)),
                                                      float(qBlue(pixel) / 255.0 * a + ground.blueF() * (1 - a)));
                if (colorContrast(shown, ground) >= minimum)
                    ++reading;
            }
        }
        if (solid == 0 || reading < share * solid)
            return false;
    }
    return true;
}

QPixmap tintedPixmap(const QPixmap &pixmap, const QColor &ink)
{
    if (pixmap.isNull())
        return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), ink);
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

bool pixmapIsColourful(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int solid = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            ++solid;
            if (QColor(line[x]).hsvSaturation() >= 100)
                ++coloured;
        }
    }
    return solid > 0 && coloured * 4 >= solid;
}

QPixmap outlinedPixmap(const QPixmap &pixmap, const QColor &ink)
{
    if (pixmap.isNull())
        return pixmap;
    const QImage source = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shape = tintedPixmap(pixmap, ink).toImage();
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The shape in ink one device pixel wider all round, the picture over it.
    for (const QPoint step : { QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1) })
        painter.drawImage(step, shape);
    painter.drawImage(0, 0, source);
    painter.end();
    QPixmap outlined = QPixmap::fromImage(result);
    outlined.setDevicePixelRatio(pixmap.devicePixelRatio());
    return outlined;
}

QList<QColor> iconGrounds(const QPalette &palette, const QWidget *owner)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QToolBar *bar = legibleToolBarOf(owner);
    if (bar == nullptr)
        return { window, palette.color(QPalette::Active, QPalette::Button) };
    // A tool bar's panel is what its style draws, in the window's colour or
    // another: its middle, over the window.
    QImage panel(8, 8, QImage::Format_ARGB32_Premultiplied);
    panel.fill(window);
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.palette = palette;
    option.rect = panel.rect();
    QPainter painter(&panel);
    bar->style()->drawControl(QStyle::CE_ToolBar, &option, &painter, bar);
    painter.end();
    return { QColor(panel.pixel(4, 4)) };
}

QColor legibleIconInk(const QPalette &palette, QIcon::Mode mode, const QWidget *owner)
{
    const QList<QColor> grounds = iconGrounds(palette, owner);
    const QColor ink = legibleShadeOn(palette.color(QPalette::Active, QPalette::WindowText), grounds, 4.5);
    switch (mode) {
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Disabled:
        return blended(grounds.first(), ink, 0.45);
    default:
        return ink;
    }
}

LegibleIconEngine::LegibleIconEngine(const QIcon &source, const QWidget *owner)
    : m_source(source)
    , m_owner(owner)
{
}

QIcon LegibleIconEngine::icon(const QIcon &source, const QWidget *owner)
{
    return QIcon(new LegibleIconEngine(source, owner));
}

QSize LegibleIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return m_source.actualSize(size, mode, state);
}

QPixmap LegibleIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return drawn(size, mode, state, 1.0);
}

QPixmap LegibleIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return drawn(size, mode, state, scale);
#else
    // Asked in device pixels before Qt 6.8.
    return drawn(scale > 0 ? (QSizeF(size) / scale).toSize() : size, mode, state, scale);
#endif
}

QPixmap LegibleIconEngine::drawn(const QSize &logical, QIcon::Mode mode, QIcon::State state, qreal ratio) const
{
    if (logical.isEmpty())
        return QPixmap();
    const QWidget *owner = m_owner.data();
    LegibleDrawnKey key;
    key.source = m_source.cacheKey();
    key.palette = owner != nullptr ? owner->palette() : QGuiApplication::palette();
    if (const QToolBar *bar = legibleToolBarOf(owner)) {
        key.barStyle = bar->style();
        key.barState = (bar->isEnabled() ? 1 : 0) | (bar->isActiveWindow() ? 2 : 0);
    }
    key.size = logical;
    key.ratio = ratio;
    key.mode = int(mode);
    key.state = int(state);
    LegibleDrawnCache *cache = LegibleDrawnCache::instance();
    if (cache != nullptr) {
        if (const QPixmap *kept = cache->pixmaps.object(key))
            return *kept;
    }
    const QPixmap result = draw(key.palette, logical, mode, state, ratio);
    if (cache != nullptr && !result.isNull()) {
        const qint64 bytes = qint64(result.width()) * result.height() * qMax(1, result.depth() / 8);
        cache->pixmaps.insert(key, new QPixmap(result), qMax<qint64>(1, bytes / 1024));
    }
    return result;
}

QPixmap LegibleIconEngine::draw(const QPalette &palette, const QSize &logical, QIcon::Mode mode, QIcon::State state,
                                qreal ratio) const
{
    const QWidget *owner = m_owner.data();
    const QPixmap normal = m_source.pixmap(logical, ratio, QIcon::Normal, state);
    if (normal.isNull() || pixmapReadsOn(normal, iconGrounds(palette, owner), glyphMinimum))
        return mode == QIcon::Normal ? normal : m_source.pixmap(logical, ratio, mode, state);
    // A picture in colours (a message's sign) keeps them inside an outline;
    // a glyph in one colour takes the ink. The outlined picture's other
    // modes are made as Qt makes them, without filing them anywhere.
    if (pixmapIsColourful(normal)) {
        const QPixmap outlined = outlinedPixmap(normal, legibleIconInk(palette, QIcon::Normal, owner));
        return mode == QIcon::Normal
            ? outlined
            : PixmapIconEngine::icon(outlined, PixmapIconEngine::GeneratedModes).pixmap(logical, ratio, mode, state);
    }
    return tintedPixmap(normal, legibleIconInk(palette, mode, owner));
}

void LegibleIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : qreal(1);
    const QSize logical = actualSize(rect.size(), mode, state);
    const QPixmap pm = drawn(logical, mode, state, ratio);
    if (pm.isNull())
        return;
    QRect target(QPoint(0, 0), logical);
    target.moveCenter(rect.center());
    painter->drawPixmap(target, pm);
}

QList<QSize> LegibleIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return m_source.availableSizes(mode, state);
}

QString LegibleIconEngine::key() const
{
    return QStringLiteral("LegibleIconEngine");
}

QIconEngine *LegibleIconEngine::clone() const
{
    return new LegibleIconEngine(m_source, m_owner.data());
}
