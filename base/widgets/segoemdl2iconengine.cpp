/*
 * Backs a QIcon with one symbol and one colour: painting draws the glyph straight from the icon
 * font, and pixmap requests go to the shared icon font code.
 */
#include "segoemdl2iconengine_p.h"
#include "iconfont_p.h"

#include <QtGui/QPainter>

SegoeMDL2IconEngine::SegoeMDL2IconEngine(SegoeMDL2Font::IconSymbol symbol, const QColor &color)
    : m_symbol(symbol)
    , m_color(color)
{
}

void SegoeMDL2IconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(state);
    if (!painter)
        return;
    const QColor color = IconFontPrivate::engineColor(m_color, painter->pen().color(), mode);
    // A tenth of the height stays free on each side: in a square 24 pixels high the margin is 2
    // and the glyph gets 20 by 20.
    const int margin = int(rect.height() * 0.1);
    SegoeMDL2Font().paint(painter, SegoeMDL2Font::code(m_symbol),
                          rect.adjusted(margin, margin, -margin, -margin), color);
}

QSize SegoeMDL2IconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode);
    Q_UNUSED(state);
    // The shorter side decides, so a request for 32 by 20 gives 20 by 20.
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QPixmap SegoeMDL2IconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return IconFontPrivate::enginePixmap(this, IconFontPrivate::Mdl2, SegoeMDL2Font::code(m_symbol), m_color, size,
                                         mode, state);
}

QIconEngine *SegoeMDL2IconEngine::clone() const
{
    return new SegoeMDL2IconEngine(m_symbol, m_color);
}
