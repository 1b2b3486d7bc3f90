// Icon engine of the rounded-style icon fonts, one instance per font class.
//
// This file is not part of the public API; it may change without notice.
#ifndef FONTICONENGINE_P_H
#define FONTICONENGINE_P_H

#include "iconfont_p.h"

#include <QtGui/QColor>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>

template <class Font, class Symbol = typename Font::IconSymbol>
class FontIconEngine : public QIconEngine
{
public:
    // An invalid colour follows the painter's pen when painted and the
    // application palette's text colour in pixmaps.
    FontIconEngine(Symbol symbol, const QColor &color)
        : m_symbol(symbol)
        , m_color(color)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        if (!painter)
            return;
        const QColor color = IconFontPrivate::engineColor(m_color, painter->pen().color(), mode);
        QRectF target(rect);
        const qreal margin = qMin(target.width(), target.height()) * 0.1;
        target.adjust(margin, margin, -margin, -margin);
        Font::paintSymbol(painter, m_symbol, target, color);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(mode);
        Q_UNUSED(state);
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const IconFontPrivate::Kind kind = iconFontKind(static_cast<const Font *>(nullptr));
        return IconFontPrivate::enginePixmap(this, kind, IconFontPrivate::codeFor(kind, m_symbol), m_color, size,
                                             mode, state);
    }

    QIconEngine *clone() const override { return new FontIconEngine(m_symbol, m_color); }

private:
    Symbol m_symbol;
    QColor m_color;
};

#endif // FONTICONENGINE_P_H
