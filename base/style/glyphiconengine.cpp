#include "glyphiconengine_p.h"

#include "segoemdl2font.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

GlyphIconEngine::GlyphIconEngine(int symbol, const QWidget *owner)
    : m_symbol(symbol)
    , m_owner(owner)
{
}

QIcon GlyphIconEngine::icon(int symbol, const QWidget *owner)
{
    return QIcon(new GlyphIconEngine(symbol, owner));
}

QColor GlyphIconEngine::glyphColor(const QPalette &palette, QPalette::ColorRole role, QIcon::Mode mode)
{
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, role);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    default:
        return palette.color(QPalette::Active, role);
    }
}

QPixmap GlyphIconEngine::overflowChevrons(const QSize &device, const QColor &ink, Qt::Orientation orientation,
                                          Qt::LayoutDirection direction, qreal ratio)
{
    if (device.isEmpty())
        return QPixmap();
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Each chevron is 2 * half + 1 logical pixels long across the bar and
    // half + 1 along it; the second one starts half a chevron after the
    // first: 7 x 7 pixels at the smallest.
    const int unit = qMax(1, qRound(ratio));
    const int logical = qMin(device.width(), device.height()) / unit;
    const int half = qMax(3, logical * 3 / 10);
    const int along = 2 * half + 1;
    const int across = 2 * half + 1;
    const bool vertical = orientation == Qt::Vertical;
    const int width = (vertical ? across : along) * unit;
    const int height = (vertical ? along : across) * unit;
    const QPoint origin((device.width() - width) / 2, (device.height() - height) / 2);
    QPainter painter(&image);
    const auto dot = [&](int a, int b) {
        // a runs along the bar, b across it.
        int x = vertical ? b : a;
        const int y = vertical ? a : b;
        if (!vertical && direction == Qt::RightToLeft)
            x = along - 1 - x;
        painter.fillRect(QRect(origin + QPoint(x * unit, y * unit), QSize(unit, unit)), ink);
    };
    for (const int start : { 0, half }) {
        for (int i = 0; i <= half; ++i) {
            dot(start + i, i);
            dot(start + i, across - 1 - i);
        }
    }
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(ratio);
    return result;
}

// Square, as the font's glyphs are.
QSize GlyphIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QPixmap GlyphIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return drawn(actualSize(size, mode, state), mode, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Asked in device-independent pixels since Qt 6.8, in device pixels before.
    return drawn((QSizeF(actualSize(size, mode, state)) * scale).toSize(), mode, scale);
#else
    return drawn(actualSize(size, mode, state), mode, scale);
#endif
}

// The glyph in device pixels, shown at the ratio.
QPixmap GlyphIconEngine::drawn(const QSize &device, QIcon::Mode mode, qreal ratio) const
{
    if (device.isEmpty())
        return QPixmap();
    // The owner's own text colour (a button's text), which its style makes
    // read where the owner shows; the window's text without an owner.
    const QPalette palette = m_owner ? m_owner->palette() : QGuiApplication::palette();
    const QPalette::ColorRole role = m_owner ? m_owner->foregroundRole() : QPalette::WindowText;
    const QColor ink = glyphColor(palette, role, mode);
    // The font's chevrons are a pixel's antialiased stroke at a tool bar's
    // overflow size: the mark is drawn in whole pixels instead.
    if (m_symbol == SegoeMDL2Font::ChevronRightMed || m_symbol == SegoeMDL2Font::ChevronDownMed) {
        const Qt::LayoutDirection direction = m_owner ? m_owner->layoutDirection() : QGuiApplication::layoutDirection();
        return overflowChevrons(device, ink, m_symbol == SegoeMDL2Font::ChevronDownMed ? Qt::Vertical : Qt::Horizontal,
                                direction, ratio);
    }
    QPixmap result = SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(m_symbol), device, ink);
    result.setDevicePixelRatio(ratio);
    return result;
}

void GlyphIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : qreal(1);
    const QSize logical = actualSize(rect.size(), mode, state);
    const QPixmap pm = drawn((QSizeF(logical) * ratio).toSize(), mode, ratio);
    if (pm.isNull())
        return;
    QRect target(QPoint(0, 0), logical);
    target.moveCenter(rect.center());
    painter->drawPixmap(target, pm);
}

QList<QSize> GlyphIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return { QSize(16, 16) };
}

QString GlyphIconEngine::key() const
{
    return QStringLiteral("GlyphIconEngine");
}

QIconEngine *GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_symbol, m_owner.data());
}
