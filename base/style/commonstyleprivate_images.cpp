// Standard images: the one-colour glyphs of the base resources in the
// colours of the image states, the widget images that a configuration names
// per class, and the standard pixmaps drawn from the icon font.
#include "commonstyle_p.h"
#include "glyphiconengine_p.h"
#include "paintinghelpers_p.h"
#include "segoemdl2font.h"
#include "stylepixmaps_p.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>
#include <QtWidgets/qdrawutil.h>

#include <functional>

namespace {

const QString &baseFolder()
{
    static const QString folder = QStringLiteral(":/res/Base/");
    return folder;
}

// The pixmap with every pixel of exactly the value from replaced by to.
QPixmap replacePixels(const QPixmap &pixmap, QRgb from, QRgb to)
{
    if (pixmap.isNull())
        return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == from)
                line[x] = to;
        }
    }
    return QPixmap::fromImage(image);
}

// The glyph with its opaque black pixels in colour, at full opacity; every
// other pixel, transparent ones among them, is kept.
QPixmap recolourBlack(const QPixmap &pixmap, const QColor &color)
{
    return replacePixels(pixmap, 0xFF000000, color.rgb());
}

// The image with its opaque pixels of exactly the key colour made
// transparent; the other pixels keep their alpha.
QPixmap applyKeyColour(const QPixmap &pixmap, const QColor &key)
{
    return key.isValid() ? replacePixels(pixmap, key.rgb(), 0) : pixmap;
}

typedef QPixmap (*ScaleFunction)(int, int, const QPixmap &, const QMargins &);

// The widget image cached under key, else made from what load gives: keyed
// out, stretched to size (its own size when size is null or invalid) and
// cached. Nothing is cached when there is no image. The style's own table
// of keys leads to the cache entry, so that a configuration change can
// remove exactly the style's entries.
QPixmap cachedWidgetImage(QHash<QString, QPixmapCache::Key> &keys, const QString &key, const QSize &size,
                          const QMargins &margins, const QColor &color, ScaleFunction scale,
                          const std::function<QPixmap()> &load)
{
    QPixmap result;
    const auto known = keys.constFind(key);
    if (known != keys.cend()) {
        if (QPixmapCache::find(known.value(), &result))
            return result;
        // Evicted by the cache: made again below.
        keys.erase(known);
    }
    const QPixmap source = applyKeyColour(load(), color);
    if (source.isNull())
        return QPixmap();
    const QSize target = (size.isNull() || !size.isValid()) ? source.size() : size;
    result = scale(target.width(), target.height(), source, margins);
    if (result.isNull())
        return result;
    // Keys of entries the cache evicted are forgotten before the table grows
    // past the count the cache could plausibly hold.
    if (keys.size() >= 4096) {
        for (auto it = keys.begin(); it != keys.end();)
            it = it.value().isValid() ? std::next(it) : keys.erase(it);
    }
    keys.insert(key, QPixmapCache::insert(result));
    return result;
}

// Everything that changes a widget image's pixels: the image file, target
// size, margins and key colour (and, for a strip, the frame and frame
// count). The cache is the application's, shared by every style: the file,
// not the class and id that lead to it, tells one configuration's image from
// another's.
QString widgetImageKey(const QString &path, const QSize &size, const QMargins &margins, const QColor &color)
{
    return path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('*')
        + QString::number(size.height()) + QLatin1Char('#') + QString::number(margins.left()) + QLatin1Char(',')
        + QString::number(margins.top()) + QLatin1Char(',') + QString::number(margins.right()) + QLatin1Char(',')
        + QString::number(margins.bottom()) + QLatin1Char('#')
        + (color.isValid() ? QString::number(color.rgba(), 16) : QStringLiteral("-"));
}

} // namespace

QPixmap CommonStylePrivate::loadIcon(const QString &name, const QWidget *widget)
{
    return QPixmap(baseFolder() + name + QLatin1Char('-') + pixmapSizeSuffix(widget));
}

QPixmap CommonStylePrivate::loadIcon(const QString &id, const QColor &color, const QWidget *widget, qreal ratio) const
{
    QString name;
    qreal pixmapRatio = 1;
    if (ratio > 1) {
        const int logical = pixmapSizeSide(widget);
        const int device = pixmapSizeSide(widget, ratio);
        if (device <= logical)
            return QPixmap();
        name = config.standardPixmapName(id, widget, ratio);
        pixmapRatio = qreal(device) / logical;
    } else {
        name = config.standardPixmapName(id, widget);
    }
    if (name.isEmpty())
        return QPixmap();
    // The glyphs always come from the base resources, whatever folder the
    // configuration was read from.
    QPixmap pixmap(baseFolder() + name);
    if (!pixmap.isNull() && color.isValid())
        pixmap = recolourBlack(pixmap, color);
    // Shown at the logical variant's size, so that a larger variant fills
    // the device pixels instead of the smaller one being stretched.
    pixmap.setDevicePixelRatio(pixmapRatio);
    return pixmap;
}

void CommonStylePrivate::updateStandardPixmap(const QString &id, const QWidget *widget)
{
    for (int state = 0; state < ImageStateCount; ++state) {
        if (!stateColors[state].isValid() || images[state].contains(id))
            continue;
        // A null result is kept too, so a missing glyph is not looked for again.
        images[state].insert(id, loadIcon(id, stateColors[state], widget));
    }
}

QPixmap CommonStylePrivate::standardPixmap(const QString &id, ImageState state, const QWidget *widget) const
{
    // The tables are a cache of the const engine: filling them is not a change
    // the callers can see.
    auto *self = const_cast<CommonStylePrivate *>(this);
    self->updateStandardPixmap(id, widget);
    if (int(state) < 0 || int(state) >= ImageStateCount)
        return QPixmap();
    const QPixmap logical = images[state].value(id);
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    if (!(ratio > 1) || logical.isNull() || !stateColors[state].isValid())
        return logical;
    // On a high-resolution screen the larger variant, filed beside the
    // logical one under the ratio; the logical one where there is none.
    const QString key = id + QLatin1Char('@') + QString::number(ratio);
    auto found = self->images[state].constFind(key);
    if (found == self->images[state].cend())
        found = self->images[state].insert(key, loadIcon(id, stateColors[state], widget, ratio));
    return found->isNull() ? logical : *found;
}

QPixmap CommonStylePrivate::preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                          const QWidget *widget)
{
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    return icon.pixmap(size, ratio, mode, state);
}

QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &id, const QSize &size,
                                            const QMargins &margins, const QColor &color) const
{
    const QString path = config.widgetPixmapName(className, id);
    if (path.isEmpty())
        return QPixmap();
    return cachedWidgetImage(widgetImageKeys, widgetImageKey(path, size, margins, color), size, margins, color, &scale,
                             [&]() { return QPixmap(path); });
}

QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &id, const QSize &size, int index,
                                            int count, const QMargins &margins, const QColor &color) const
{
    // A strip of no frames has no frame height to divide by.
    if (count < 1)
        return QPixmap();
    const QString path = config.widgetPixmapName(className, id);
    if (path.isEmpty())
        return QPixmap();
    const QString key = widgetImageKey(path, size, margins, color) + QLatin1Char('@') + QString::number(index)
        + QString::number(index) + QLatin1Char('/') + QString::number(count);
    return cachedWidgetImage(widgetImageKeys, key, size, margins, color, &scale, [&]() {
        const QImage strip(path);
        const QRect frame = sourceRectImage(strip.rect(), index, count);
        // QImage::copy fills what lies outside the strip with transparency.
        return frame.isEmpty() ? QPixmap() : QPixmap::fromImage(strip.copy(frame));
    });
}

QRect CommonStylePrivate::sourceRectImage(const QRect &rect, int index, int count)
{
    if (count < 1)
        return QRect();
    const int height = rect.height() / count;
    return QRect(0, 0, rect.width(), height).translated(0, index * height);
}

QPixmap CommonStylePrivate::scale(int width, int height, const QPixmap &pixmap, const QMargins &margins)
{
    if (width <= 0 || height <= 0 || pixmap.isNull())
        return QPixmap();
    QPixmap result(width, height);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    qDrawBorderPixmap(&painter, QRect(0, 0, width, height), margins, pixmap);
    painter.end();
    return result;
}

void CommonStylePrivate::seedStandardImages()
{
    const QColor gray(0x5A, 0x5A, 0x5A);
    const QColor lightGray(0x9A, 0x9A, 0x9A);
    const QColor white(0xFF, 0xFF, 0xFF);
    struct Variant
    {
        ImageState state;
        QColor color;
    };
    struct Seed
    {
        const char *id;
        const char *file;
        std::initializer_list<Variant> variants;
    };
    const Seed seeds[] = {
        { "Image_GroupOption", "group_option", { { Gray, gray } } },
        { "Image_RibbonButtonPopupMenu", "qaccess_button", { { Gray, gray }, { White, white }, { LtGray, lightGray } } },
        { "Image_ShadedArrowDown", "indicator_shadedarrowdown", { { Gray, gray } } },
        { "Image_ShadedArrowUp", "indicator_shadedarrowup", { { Gray, gray } } },
    };
    for (const Seed &seed : seeds) {
        const QString id = QString::fromLatin1(seed.id);
        const QPixmap glyph = loadIcon(QString::fromLatin1(seed.file), nullptr);
        images[Black].insert(id, glyph);
        for (const Variant &variant : seed.variants)
            images[variant.state].insert(id, recolourBlack(glyph, variant.color));
    }
}

int standardPixmapSymbol(QStyle::StandardPixmap id)
{
    switch (uint(id)) {
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarUnshadeButton:
        return SegoeMDL2Font::ChromeMinimize;
    case QStyle::SP_TitleBarMaxButton:
        return SegoeMDL2Font::ChromeMaximize;
    case QStyle::SP_TitleBarCloseButton:
        return SegoeMDL2Font::ChromeClose;
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
        return SegoeMDL2Font::ChromeRestore;
    case QStyle::SP_TitleBarContextHelpButton:
        return SegoeMDL2Font::Help;
    case QStyle::SP_ArrowDown:
        return SegoeMDL2Font::ChevronDown;
    case CommonStyle::SP_DockPin:
        return SegoeMDL2Font::Pin;
    case CommonStyle::SP_DockPin + 1:
        return SegoeMDL2Font::PinFill;
    case CommonStyle::SP_DockPinned:
        return SegoeMDL2Font::Pinned;
    case CommonStyle::SP_DockPinned + 1:
        return SegoeMDL2Font::PinnedFill;
    case CommonStyle::SP_NavigationBack:
        return SegoeMDL2Font::ChromeBack;
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        return SegoeMDL2Font::ChevronRightMed;
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return SegoeMDL2Font::ChevronDownMed;
    case QStyle::SP_MediaPlay:
        return SegoeMDL2Font::CaretRightSolid8;
    default:
        return SegoeMDL2Font::NullSymbol;
    }
}

int boldSymbol(int symbol)
{
    switch (symbol) {
    case SegoeMDL2Font::ChromeClose: return SegoeMDL2Font::ChromeCloseContrast;
    case SegoeMDL2Font::ChromeMaximize: return SegoeMDL2Font::ChromeMaximizeContrast;
    case SegoeMDL2Font::ChromeMinimize: return SegoeMDL2Font::ChromeMinimizeContrast;
    case SegoeMDL2Font::ChromeRestore: return SegoeMDL2Font::ChromeRestoreContrast;
    default: return symbol;
    }
}

QPixmap glyphStandardPixmap(QStyle::StandardPixmap id, const QStyleOption *option, const QWidget *widget)
{
    int symbol = standardPixmapSymbol(id);
    if (symbol == SegoeMDL2Font::NullSymbol)
        return QPixmap();
    // An MDI caption's buttons, and the maximized document's in the menu
    // bar (drawn for its area), are short and their glyphs small: the bold
    // cut keeps a line of full colour where the regular stroke would spread
    // over two pixel rows.
    if (qobject_cast<const QMdiSubWindow *>(widget) != nullptr || qobject_cast<const QMdiArea *>(widget) != nullptr)
        symbol = boldSymbol(symbol);
    QColor color;
    if (option != nullptr) {
        color = option->palette.color((option->state & QStyle::State_MouseOver) ? QPalette::HighlightedText
                                                                                : QPalette::WindowText);
    } else {
        // Asked without an option (Qt's MDI buttons in a menu bar are): the
        // text colour of the widget, else of the application, so that the
        // glyph follows the theme.
        color = (widget != nullptr ? widget->palette() : QGuiApplication::palette()).color(QPalette::WindowText);
    }
    QSize size;
    // An option without an area (a default rectangle) gets the standard size.
    if (option != nullptr && !option->rect.isEmpty()) {
        size = option->rect.size();
    } else {
        const int s = CommonStylePrivate::dpiScaled(9, widget);
        const int side = s >= 18 ? 18 : s >= 13 ? 13 : s >= 11 ? 11 : 9;
        size = QSize(side, side);
    }
    if (id == QStyle::SP_ToolBarHorizontalExtensionButton || id == QStyle::SP_ToolBarVerticalExtensionButton) {
        const Qt::LayoutDirection direction = option != nullptr ? option->direction
            : widget != nullptr                                 ? widget->layoutDirection()
                                                                : QGuiApplication::layoutDirection();
        return GlyphIconEngine::overflowChevrons(size, color,
                                                 id == QStyle::SP_ToolBarVerticalExtensionButton ? Qt::Vertical
                                                                                                 : Qt::Horizontal,
                                                 direction, 1.0);
    }
    return SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(symbol), size, color);
}
