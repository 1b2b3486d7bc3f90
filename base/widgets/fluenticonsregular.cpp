/*
 * Turns symbol values into glyphs of the FluentRegular icon font, painted directly, as pixmaps or
 * as a QIcon. A symbol first becomes a code point through IconFontPrivate::codeFor, and the shared
 * private part then draws it. A QIcon takes a detour: its engine keeps symbol and colour and comes
 * back through the static paintSymbol when it paints.
 */
#include "fluenticonsregular.h"
#include "fonticonengine_p.h"
#include "iconfont_p.h"

#include <QtCore/QRectF>
#include <QtCore/QSize>

FluentIconsRegular::FluentIconsRegular()
    : orv_d_ptr(new FluentIconsRegularPrivate(IconFontPrivate::FluentRegular))
{
}

FluentIconsRegular::FluentIconsRegular(const QFont &font)
    : orv_d_ptr(new FluentIconsRegularPrivate(IconFontPrivate::FluentRegular, font))
{
}

// A moved-from object may only be assigned to or destroyed, as with QFont.
FluentIconsRegular::FluentIconsRegular(const FluentIconsRegular &other) = default;
FluentIconsRegular::FluentIconsRegular(FluentIconsRegular &&other) noexcept = default;
FluentIconsRegular &FluentIconsRegular::operator=(const FluentIconsRegular &other) = default;
FluentIconsRegular &FluentIconsRegular::operator=(FluentIconsRegular &&other) noexcept = default;
FluentIconsRegular::~FluentIconsRegular() = default;

const FluentIconsRegularPrivate &FluentIconsRegular::orv_d() const
{
    return *orv_d_ptr;
}

QIcon FluentIconsRegular::icon(IconSymbol symbol, const QColor &color)
{
    return QIcon(new FontIconEngine<FluentIconsRegular>(symbol, color));
}

void FluentIconsRegular::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    orv_d().paintCode(painter, IconFontPrivate::codeFor(IconFontPrivate::FluentRegular, symbol), rect, color);
}

// A default font object is enough, since the pixel size comes from the height of rect.
void FluentIconsRegular::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    FluentIconsRegular().paint(painter, symbol, rect, color);
}

// Sized by this object's font and drawn afresh on each call, without the cache behind the static
// overload.
QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QColor &color) const
{
    if (symbol == 0)
        return QPixmap();
    return orv_d().codePixmap(IconFontPrivate::codeFor(IconFontPrivate::FluentRegular, symbol), color);
}

QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    if (symbol == 0)
        return QPixmap();
    // With a size that is not empty, a nonzero symbol without a code point gives a transparent
    // pixmap here, not a null one.
    return IconFontPrivate::sizedPixmap(IconFontPrivate::FluentRegular, IconFontPrivate::codeFor(IconFontPrivate::FluentRegular, symbol),
                                        size, color);
}
