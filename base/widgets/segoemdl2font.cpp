/*
 * Draws glyphs of one icon font and turns them into pixmaps and icons. A symbol is first mapped to
 * its character code, and the drawing calls then work on that code. Painting and the unsized
 * pixmaps use the font held in the private object; the sized pixmaps go to the shared icon font
 * code without it.
 */
#include "segoemdl2font.h"
#include "iconfont_p.h"
#include "segoemdl2iconengine_p.h"

#include <QtCore/QRect>
#include <QtCore/QSize>

SegoeMDL2Font::SegoeMDL2Font()
    : orv_d_ptr(new SegoeMDL2FontPrivate(IconFontPrivate::Mdl2))
{
}

SegoeMDL2Font::SegoeMDL2Font(const QFont &font)
    : orv_d_ptr(new SegoeMDL2FontPrivate(IconFontPrivate::Mdl2, font))
{
}

// A moved-from object may only be assigned to or destroyed, as with QFont.
SegoeMDL2Font::SegoeMDL2Font(const SegoeMDL2Font &other) = default;
SegoeMDL2Font::SegoeMDL2Font(SegoeMDL2Font &&other) noexcept = default;
SegoeMDL2Font &SegoeMDL2Font::operator=(const SegoeMDL2Font &other) = default;
SegoeMDL2Font &SegoeMDL2Font::operator=(SegoeMDL2Font &&other) noexcept = default;
SegoeMDL2Font::~SegoeMDL2Font() = default;

const SegoeMDL2FontPrivate &SegoeMDL2Font::orv_d() const
{
    return *orv_d_ptr;
}

ushort SegoeMDL2Font::code(IconSymbol symbol)
{
    return ushort(IconFontPrivate::codeFor(IconFontPrivate::Mdl2, symbol));
}

QIcon SegoeMDL2Font::icon(IconSymbol symbol, const QColor &color)
{
    // QIcon takes ownership of the engine and deletes it with its last copy.
    return QIcon(new SegoeMDL2IconEngine(symbol, color));
}

void SegoeMDL2Font::paint(QPainter *painter, ushort code, const QRect &rect, const QColor &color) const
{
    orv_d().paintCode(painter, code, QRectF(rect), color);
}

void SegoeMDL2Font::paintSymbol(QPainter *painter, IconSymbol symbol, const QRect &rect, const QColor &color)
{
    // A temporary font object with the default font does the drawing, so the caller needs none of
    // its own.
    SegoeMDL2Font().paint(painter, code(symbol), rect, color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QColor &color) const
{
    return orv_d().codePixmap(code, color);
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QColor &color) const
{
    return pixmap(code(symbol), color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QSize &size, const QColor &color)
{
    // Code 0 is answered with a null pixmap, and nothing is rendered for it.
    if (code == 0)
        return QPixmap();
    return IconFontPrivate::sizedPixmap(IconFontPrivate::Mdl2, code, size, color);
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    return pixmap(code(symbol), size, color);
}
