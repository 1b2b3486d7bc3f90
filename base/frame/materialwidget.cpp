/*
 * Paints a frosted backdrop. In InAppBlend, a paint copies the pixels already lying behind the
 * widget from the window's backing store into m_buffer, blurs them into m_blurred and covers them
 * with a tiled brush of tint and noise. The copy step reports whether a pixel changed, and only
 * then is the blur computed again, so m_blurred serves as a cache between paints. BackgroundBlend
 * leaves the backdrop to the window's title bar and adds just the brush. That brush is prepared
 * ahead and has to be rebuilt when the palette or one of the two opacities changes.
 */
#include "materialwidget.h"

#include "dpihelpers.h"
#include "nativehelpers.h"
#include "windowtitlebar.h"
#include "windowtitlebar_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QBackingStore>
#include <QtGui/QPaintEngine>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsEffect>

#include <cmath>
#include <cstring>

// No public Qt header declares this function, so the signature here must match the one QtWidgets
// exports, or linking fails.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QImage &blurImage, qreal radius, bool quality, int transposed = 0);
QT_END_NAMESPACE

namespace {

const QImage &noiseImage()
{
    // Loaded once, on first use by createAcrylicBrush(). The resource must be registered by then,
    // because a failed load would be kept as a null image.
    static const QImage image(QStringLiteral(":/res/acrylic_noise.png"));
    return image;
}

// Whether Qt fills the background of the widget or of one of its ancestors
// up to the window before the widget paints: only then does the window's
// backing store behind it hold pixels painted since it was (re)allocated.
bool backgroundPaintedBehind(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        // An ancestor that promises to paint all its pixels itself; the
        // widget's own promise is kept only after it grabs.
        if (w != widget && w->testAttribute(Qt::WA_OpaquePaintEvent))
            return true;
        // A window fills its background by default, a child only with autoFillBackground(), and
        // WA_NoSystemBackground switches off either.
        if ((w->isWindow() || w->autoFillBackground()) && !w->testAttribute(Qt::WA_NoSystemBackground))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

} // namespace

// Copies src onto dst at pos, cut to what fits, and returns whether a pixel changed. A 10 x 10
// source at (-3, 2) on an 8 x 8 target skips 3 source columns and writes 7 x 6 pixels from (0, 2).
// Both images need the same format of 4 bytes per pixel, since rows are compared and copied as raw
// memory.
bool orv_image_copy(QImage &dst, const QPoint &pos, const QImage &src)
{
    if (dst.format() != src.format()
        || (src.format() != QImage::Format_ARGB32_Premultiplied && src.format() != QImage::Format_ARGB32)
        || src.width() <= 0 || src.height() <= 0)
        return false;
    const int skipX = pos.x() < 0 ? -pos.x() : 0;
    const int skipY = pos.y() < 0 ? -pos.y() : 0;
    const int startX = qMax(0, pos.x());
    const int startY = qMax(0, pos.y());
    const int width = qMin(src.width() - skipX, startX < dst.width() ? dst.width() - startX : 0);
    const int height = qMin(src.height() - skipY, startY < dst.height() ? dst.height() - startY : 0);
    if (width <= 0 || height <= 0)
        return false;
    const size_t bytes = size_t(width) * 4;
    bool changed = false;
    for (int row = 0; row < height; ++row) {
        const uchar *from = src.constScanLine(skipY + row) + size_t(skipX) * 4;
        // Compare while nothing differs; scanLine() detaches only then.
        if (!changed) {
            const uchar *to = dst.constScanLine(startY + row) + size_t(startX) * 4;
            if (std::memcmp(from, to, bytes) == 0)
                continue;
            changed = true;
        }
        std::memcpy(dst.scanLine(startY + row) + size_t(startX) * 4, from, bytes);
    }
    return changed;
}

MaterialWidget::MaterialWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_tintColor(Qt::transparent)
    , m_buffer(0, 0, QImage::Format_ARGB32_Premultiplied)
{
    orv_initializeDrawingResources();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // With the fill on, Qt would paint the base colour before paintEvent(), and the grab would
    // read that instead of what lies behind.
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
    setBlendType(InAppBlend);
    m_acrylicBrush = createAcrylicBrush();
}

MaterialWidget::~MaterialWidget() = default;

MaterialWidget::BlendType MaterialWidget::blendType() const
{
    return m_blendType;
}

void MaterialWidget::setBlendType(BlendType type)
{
    if (m_blendType == type)
        return;
    m_blendType = type;
    if (QGraphicsEffect *effect = graphicsEffect())
        effect->setEnabled(type == InAppBlend);
    update();
}

const QColor &MaterialWidget::tintColor() const
{
    if (m_tintColor == QColor(Qt::transparent))
        return palette().color(backgroundRole());
    return m_tintColor;
}

void MaterialWidget::setTintColor(const QColor &color)
{
    // Set before setPalette(), which sends a PaletteChange at once: changeEvent() then rebuilds
    // the brush and reads this colour through tintColor().
    m_tintColor = color;
    QPalette p = palette();
    p.setBrush(QPalette::All, backgroundRole(), QBrush(color));
    setPalette(p);
    update();
}

double MaterialWidget::tintOpacity() const
{
    return m_tintOpacity;
}

void MaterialWidget::setTintOpacity(double opacity)
{
    if (m_tintOpacity == opacity)
        return;
    m_tintOpacity = opacity;
    // Opacities are not part of the palette, so no change event rebuilds the brush here.
    m_acrylicBrush = createAcrylicBrush();
    update();
}

double MaterialWidget::noiseOpacity() const
{
    return m_noiseOpacity;
}

void MaterialWidget::setNoiseOpacity(double opacity)
{
    if (m_noiseOpacity == opacity)
        return;
    m_noiseOpacity = opacity;
    m_acrylicBrush = createAcrylicBrush();
    update();
}

void MaterialWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        m_acrylicBrush = createAcrylicBrush();
    QWidget::changeEvent(event);
}

void MaterialWidget::resizeEvent(QResizeEvent *)
{
}

void MaterialWidget::showEvent(QShowEvent *)
{
}

void MaterialWidget::hideEvent(QHideEvent *)
{
}

void MaterialWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBackground(&painter, event->region());
}

QBrush MaterialWidget::createAcrylicBrush() const
{
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setOpacity(m_tintOpacity);
    painter.fillRect(tile.rect(), tintColor());
    painter.setOpacity(m_noiseOpacity);
    // Without the noise image the tile keeps the plain tint.
    if (!noiseImage().isNull())
        painter.fillRect(tile.rect(), QBrush(noiseImage()));
    painter.end();
    return QBrush(tile);
}

QRect MaterialWidget::clipRect() const
{
    return QWidget::inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
}

void MaterialWidget::paintBackground(QPainter *painter, const QRegion &region)
{
    const QRegion clip = region.isEmpty() ? QRegion(rect()) : region;
    painter->setClipRegion(clip, Qt::ReplaceClip);
    switch (m_blendType) {
    case BackgroundBlend:
        if (WindowTitleBar *titleBar = WindowTitleBar::find(window())) {
            if (WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(titleBar))
                d->paintDesktopBackground(painter, this);
        }
        break;
    case InAppBlend: {
        // Only a paint into the window's backing store finds there what the
        // window painted behind this widget: a grab() or render() elsewhere
        // (before the window's first paint too) would read pixels no one
        // painted in this pass.
        QBackingStore *store = backingStore();
        // The engine's device, not painter->device(): that answers the widget
        // whatever the paint is redirected to.
        const QPaintEngine *engine = painter->paintEngine();
        const bool fromStore = store != nullptr && engine != nullptr && engine->paintDevice() == store->paintDevice();
        const QScopedValueRollback<bool> rollback(m_behindUnpainted, !fromStore);
        if (grabBackstageToBuffer(clip))
            makeBlur();
        if (!m_blurred.isNull()) {
            // The target is in widget coordinates but the source in pixels of m_blurred, hence the
            // conversion.
            for (const QRect &r : clip)
                painter->drawImage(QRectF(r), m_blurred, QRectF(orv_toNativeDPI(r, this, false)));
        }
        break;
    }
    default:
        // Other blend types paint nothing, not even the brush.
        return;
    }
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
    painter->fillRect(rect(), m_acrylicBrush);
    painter->restore();
}

bool MaterialWidget::grabBackstageToBuffer(const QRegion &region)
{
    const QSize size = orv_toNativeDPI(this->size(), this, true);
    // A new size discards the earlier contents, so later comparisons start from a transparent
    // buffer.
    if (m_buffer.size() != size) {
        m_buffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_buffer.fill(Qt::transparent);
    }
    QBackingStore *store = backingStore();
    // Only a backing store kept in a QImage can be read directly, and the cast below relies on
    // this test. Otherwise the buffer counts as unchanged.
    if (store == nullptr || store->paintDevice() == nullptr || store->paintDevice()->devType() != QInternal::Image)
        return false;
    const QImage *image = static_cast<const QImage *>(store->paintDevice());
    m_buffer.setDevicePixelRatio(image->devicePixelRatio());
    if (m_behindUnpainted || !backgroundPaintedBehind(this)) {
        // Nothing known lies behind: the buffer is filled, not grabbed into.
        bool changed = false;
        QPainter painter(&m_buffer);
        // With the default mode, filling with a transparent colour would leave the old pixels
        // standing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &r : region) {
            // The cut to the buffer keeps the row and column indexes below in range.
            const QRect target = orv_toNativeDPI(r, this, false).intersected(m_buffer.rect());
            for (int y = target.top(); y <= target.bottom() && !changed; ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(m_buffer.constScanLine(y));
                for (int x = target.left(); x <= target.right(); ++x) {
                    // Clearing counts as a change only if something was there, so a buffer that is
                    // already empty causes no new blur.
                    if (line[x] != 0) {
                        changed = true;
                        break;
                    }
                }
            }
            painter.fillRect(target, Qt::transparent);
        }
        return changed;
    }
    const QPoint o = mapTo(window(), QPoint(0, 0));
    bool changed = false;
    for (const QRect &r : region) {
        const QRect source = orv_toNativeDPI(r.translated(o), this, false);
        QImage part = image->copy(source);
        // orv_image_copy() refuses images of different formats.
        if (part.format() != QImage::Format_ARGB32_Premultiplied)
            part = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Combined with |= and not ||, which would skip the copy of the remaining rectangles after
        // the first change.
        changed |= orv_image_copy(m_buffer, orv_toNativeDPI(r.topLeft(), this, false), part);
    }
    return changed;
}

void MaterialWidget::setBackstageToWindow(const QImage &image, const QRegion &region)
{
    QBackingStore *store = backingStore();
    if (store == nullptr || store->paintDevice() == nullptr || store->paintDevice()->devType() != QInternal::Image)
        return;
    QImage *target = static_cast<QImage *>(store->paintDevice());
    const QPoint o = orv_toNativeDPI(mapTo(window(), QPoint(0, 0)), this, false);
    // Judged by the bounding rectangle, so a region with gaps that spans the widget is copied
    // whole too.
    if (region.boundingRect() == rect()) {
        const QImage converted = image.format() == target->format() ? image : image.convertToFormat(target->format());
        orv_image_copy(*target, o, converted);
        return;
    }
    for (const QRect &r : region) {
        QImage part = image.copy(orv_toNativeDPI(r, this, false));
        if (part.format() != target->format())
            part = part.convertToFormat(target->format());
        orv_image_copy(*target, o + orv_toNativeDPI(r.topLeft(), this, false), part);
    }
}

void MaterialWidget::makeBlur()
{
    if (m_blurred.width() != m_buffer.width() || m_blurred.height() != m_buffer.height()
        || m_blurred.format() != m_buffer.format() || m_blurred.devicePixelRatio() != m_buffer.devicePixelRatio()) {
        m_blurred = QImage(m_buffer.size(), m_buffer.format());
        m_blurred.setDevicePixelRatio(m_buffer.devicePixelRatio());
    }
    // A new image has undefined contents, and an old blur would show through the translucent parts
    // of the one drawn over it.
    m_blurred.fill(Qt::transparent);
    // A widget without an area has a null buffer; m_blurred is then null too and paintBackground()
    // draws no image.
    if (m_buffer.isNull())
        return;
    // Blurring a quarter-size copy is cheaper, and its radius of 24 reaches about 96 buffer
    // pixels. A width of 102 gives 25.5, rounded to 26, while a width of 1 would round to 0 and is
    // raised to 1.
    QImage small = m_buffer.scaled(qMax(1, int(std::lround(m_buffer.width() / 4.0))),
                                   qMax(1, int(std::lround(m_buffer.height() / 4.0))), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
    qt_blurImage(small, 24, false);
    QPainter painter(&m_blurred);
    painter.scale(4, 4);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter works in logical units. A buffer 200 pixels wide at ratio 2 gives a copy of 50
    // pixels, drawn 25 units wide; scaled by 4 that is 100 units, or 200 pixels again.
    const double ratio = small.devicePixelRatio();
    painter.drawImage(QRectF(0, 0, std::round(small.width() / ratio), std::round(small.height() / ratio)), small);
}
