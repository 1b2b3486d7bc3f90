// Icon engine of the line-style icon font.
//
// This file is not part of the public API; it may change without notice.
#ifndef SEGOEMDL2ICONENGINE_P_H
#define SEGOEMDL2ICONENGINE_P_H

#include "segoemdl2font.h"

#include <QtGui/QColor>
#include <QtGui/QIconEngine>

class ORVANE_BASE_AUTOTEST_EXPORT SegoeMDL2IconEngine : public QIconEngine
{
public:
    // An invalid colour follows the painter's pen when painted and the
    // application palette's text colour in pixmaps.
    SegoeMDL2IconEngine(SegoeMDL2Font::IconSymbol symbol, const QColor &color);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    SegoeMDL2Font::IconSymbol m_symbol;
    QColor m_color;
};

#endif // SEGOEMDL2ICONENGINE_P_H
