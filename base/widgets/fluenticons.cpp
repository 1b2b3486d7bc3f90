/*
 * Draws symbols of the resizable icon font by turning a symbol number into a character code with
 * codeFor() and passing that to the shared private object or to a static helper. Objects carry a
 * font; the static functions do without a caller's object.
 */
#include "fluenticons.h"
#include "fonticonengine_p.h"
#include "iconfont_p.h"

#include <QtCore/QRectF>
#include <QtCore/QSize>

FluentIcons::FluentIcons()
    : orv_d_ptr(new FluentIconsPrivate(IconFontPrivate::FluentResizable))
{
}

FluentIcons::FluentIcons(const QFont &font)
    : orv_d_ptr(new FluentIconsPrivate(IconFontPrivate::FluentResizable, font))
{
}

// A moved-from object may only be assigned to or destroyed, as with QFont.
FluentIcons::FluentIcons(const FluentIcons &other) = default;
FluentIcons::FluentIcons(FluentIcons &&other) noexcept = default;
FluentIcons &FluentIcons::operator=(const FluentIcons &other) = default;
FluentIcons &FluentIcons::operator=(FluentIcons &&other) noexcept = default;
// Defaulted here because the header only declares FluentIconsPrivate, and QSharedDataPointer needs
// the full type to release it.
FluentIcons::~FluentIcons() = default;

const FluentIconsPrivate &FluentIcons::orv_d() const
{
    // Const access, so the shared data is not detached.
    return *orv_d_ptr;
}

QIcon FluentIcons::icon(IconSymbol symbol, const QColor &color)
{
    // QIcon takes ownership of the engine.
    return QIcon(new FontIconEngine<FluentIcons>(symbol, color));
}

void FluentIcons::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    orv_d().paintCode(painter, IconFontPrivate::codeFor(IconFontPrivate::FluentResizable, symbol), rect, color);
}

void FluentIcons::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    FluentIcons().paint(painter, symbol, rect, color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QColor &color) const
{
    // Tested before the lookup, so 0 never reaches codeFor() here; paint() has no such test.
    if (symbol == 0)
        return QPixmap();
    return orv_d().codePixmap(IconFontPrivate::codeFor(IconFontPrivate::FluentResizable, symbol), color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (symbol == 0)
        return QPixmap();
    return IconFontPrivate::sizedPixmap(IconFontPrivate::FluentResizable, IconFontPrivate::codeFor(IconFontPrivate::FluentResizable, symbol),
                                        size, color);
}
