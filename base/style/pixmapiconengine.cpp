/*
 * Serves one stored pixmap through Qt's icon engine interface. Sizes arrive in two units:
 * actualSize() and availableSizes() answer in device-independent pixels, while pixmap() works in
 * device pixels, and paint() and scaledPixmap() convert before they call it. Scaling and the
 * disabled or selected look are worked out anew for each request, so the engine's own state does
 * not change after construction.
 */
#include "pixmapiconengine_p.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// Never enlarged: shrunk to fit, keeping its proportions.
QSize fitted(const QSize &actual, const QSize &available)
{
    // An empty size is handed back as it is. Otherwise one side too long is enough to shrink both:
    // 64 by 32 in 16 by 16 gives 16 by 8.
    if (actual.isEmpty() || (actual.width() <= available.width() && actual.height() <= available.height()))
        return actual;
    return actual.scaled(available, Qt::KeepAspectRatio);
}

} // namespace

PixmapIconEngine::PixmapIconEngine(const QPixmap &pixmap, Modes modes)
    : m_pixmap(pixmap)
    , m_modes(modes)
{
}

QIcon PixmapIconEngine::icon(const QPixmap &pixmap, Modes modes)
{
    if (pixmap.isNull())
        return QIcon();
    // The QIcon takes ownership of the engine.
    return QIcon(new PixmapIconEngine(pixmap, modes));
}

QSize PixmapIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return fitted(m_pixmap.deviceIndependentSize().toSize(), size);
}

QPixmap PixmapIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    // Asked in device pixels: compared with the pixmap's own.
    const QSize target = fitted(m_pixmap.size(), size);
    // The target already has the right proportions, so the aspect ratio need not be kept again
    // here.
    QPixmap result = m_pixmap.isNull() || target == m_pixmap.size()
        ? m_pixmap
        : m_pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_modes == GeneratedModes && !result.isNull() && (mode == QIcon::Disabled || mode == QIcon::Selected)) {
        if (QStyle *style = QApplication::style()) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            // Generated from the shrunk pixmap, not the stored one; a null answer from the style
            // leaves the plain pixmap in use.
            const QPixmap generated = style->generatedIconPixmap(mode, result, &option);
            if (!generated.isNull())
                result = generated;
        }
    }
    return result;
}

QPixmap PixmapIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Asked in device-independent pixels since Qt 6.8, in device pixels before.
    return pixmap((QSizeF(size) * scale).toSize(), mode, state);
#else
    Q_UNUSED(scale)
    return pixmap(size, mode, state);
#endif
}

// Fills the rectangle, as Qt's engines do: callers size it from actualSize().
void PixmapIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : qreal(1);
    // A 32 by 32 rectangle at ratio 2 asks for 64 by 64.
    const QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    if (!pm.isNull())
        painter->drawPixmap(rect, pm);
}

QList<QSize> PixmapIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return { m_pixmap.deviceIndependentSize().toSize() };
}

QIconEngine *PixmapIconEngine::clone() const
{
    return new PixmapIconEngine(m_pixmap, m_modes);
}
