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
    QPixmap result =
        SegoeMDL2Font::pixmap(SegoeMDL2Font::IconSymbol(m_symbol), device, glyphColor(palette, role, mode));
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
