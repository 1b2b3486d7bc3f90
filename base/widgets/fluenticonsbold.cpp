/*
 * Draws symbols of the filled icon font: codeFor() maps a symbol number to a character code, which
 * the shared private object or a static helper then renders. The constructors and lookups all name
 * FluentFilled, so that code and font belong together. Symbol numbers do not carry over from
 * FluentIcons: 1 is AccessTime24Filled here and AccessTime20Regular there.
 */
#include "fluenticonsbold.h"
#include "fonticonengine_p.h"
#include "iconfont_p.h"

#include <QtCore/QRectF>
#include <QtCore/QSize>

FluentIconsBold::FluentIconsBold()
    : orv_d_ptr(new FluentIconsBoldPrivate(IconFontPrivate::FluentFilled))
{
}

FluentIconsBold::FluentIconsBold(const QFont &font)
    : orv_d_ptr(new FluentIconsBoldPrivate(IconFontPrivate::FluentFilled, font))
{
}

// A moved-from object may only be assigned to or destroyed, as with QFont.
FluentIconsBold::FluentIconsBold(const FluentIconsBold &other) = default;
FluentIconsBold::FluentIconsBold(FluentIconsBold &&other) noexcept = default;
FluentIconsBold &FluentIconsBold::operator=(const FluentIconsBold &other) = default;
FluentIconsBold &FluentIconsBold::operator=(FluentIconsBold &&other) noexcept = default;
// Needs the complete private type, which the header only declares; the same holds for the copy
// operations above.
FluentIconsBold::~FluentIconsBold() = default;

const FluentIconsBoldPrivate &FluentIconsBold::orv_d() const
{
    return *orv_d_ptr;
}

QIcon FluentIconsBold::icon(IconSymbol symbol, const QColor &color)
{
    return QIcon(new FontIconEngine<FluentIconsBold>(symbol, color));
}

void FluentIconsBold::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    orv_d().paintCode(painter, IconFontPrivate::codeFor(IconFontPrivate::FluentFilled, symbol), rect, color);
}

void FluentIconsBold::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    // The temporary is built without a font; to draw with a chosen one, call paint() on an object
    // made from it.
    FluentIconsBold().paint(painter, symbol, rect, color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QColor &color) const
{
    if (symbol == 0)
        return QPixmap();
    return orv_d().codePixmap(IconFontPrivate::codeFor(IconFontPrivate::FluentFilled, symbol), color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (symbol == 0)
        return QPixmap();
    // Static, so no object's font is involved; size alone sets the dimensions.
    return IconFontPrivate::sizedPixmap(IconFontPrivate::FluentFilled, IconFontPrivate::codeFor(IconFontPrivate::FluentFilled, symbol),
                                        size, color);
}
