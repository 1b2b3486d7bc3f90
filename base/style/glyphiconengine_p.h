#ifndef GLYPHICONENGINE_P_H
#define GLYPHICONENGINE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtWidgets/QWidget>

// A glyph of the line-style icon font in a widget's text colour, or the
// application's window text, as the palette is when the icon is drawn:
// an icon a widget keeps (a tool bar's overflow button is given its icon
// once) follows every theme switch after. Keeps nothing in the
// application's pixmap cache.
class ORVANE_BASE_EXPORT GlyphIconEngine final : public QIconEngine
{
public:
    // symbol is a SegoeMDL2Font::IconSymbol; the caller keeps owner, which
    // may go before the icon.
    GlyphIconEngine(int symbol, const QWidget *owner);

    // An icon of the symbol with this engine.
    static QIcon icon(int symbol, const QWidget *owner);

    // The colour the glyph takes for the mode: the role's, the highlighted
    // text's for a selected icon.
    static QColor glyphColor(const QPalette &palette, QPalette::ColorRole role, QIcon::Mode mode);

    // A tool bar's overflow mark in device pixels: two chevrons pointing
    // along the bar (down a vertical bar, to the left right to left) drawn
    // in whole pixels of ink, as large as Qt's own mark or larger.
    static QPixmap overflowChevrons(const QSize &device, const QColor &ink, Qt::Orientation orientation,
                                    Qt::LayoutDirection direction, qreal ratio);

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    QPixmap drawn(const QSize &device, QIcon::Mode mode, qreal ratio) const;

    int m_symbol;
    QPointer<const QWidget> m_owner;
};

#endif // GLYPHICONENGINE_P_H
