// Icon engine behind RoundIcon.
//
// This file is not part of the public API; it may change without notice.
#ifndef ROUNDICONENGINE_P_H
#define ROUNDICONENGINE_P_H

#include "orvanebase_global.h"

#include <QtGui/QIconEngine>
#include <QtGui/QPixmap>

class ORVANE_BASE_AUTOTEST_EXPORT RoundIconEngine : public QIconEngine
{
public:
    // Keeps the centred square of picture whose side is its smaller side.
    RoundIconEngine(const QPixmap &picture, int margin, bool circle);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine *clone() const override;

    QPixmap picture() const { return m_picture; }

private:
    RoundIconEngine(const QPixmap &square, int margin, bool circle, bool alreadySquare);

    QPixmap m_picture;
    int m_margin;
    bool m_circle;
};

#endif // ROUNDICONENGINE_P_H
