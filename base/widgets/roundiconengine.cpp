/*
 * Fills a circle or square with the centred square of a picture, inset by a margin. The square is
 * cut once, at construction, and clones reuse it. Both pixmap calls end in paint(), which gets its
 * size from actualSize() and scales the square anew on each call.
 */
#include "roundiconengine_p.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

namespace {

QPixmap centredSquare(const QPixmap &picture)
{
    if (picture.isNull())
        return QPixmap();
    // A 100x60 picture gives the 60x60 square that starts at x = 20.
    const int side = qMin(picture.width(), picture.height());
    return picture.copy(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), picture.rect()));
}

} // namespace

RoundIconEngine::RoundIconEngine(const QPixmap &picture, int margin, bool circle)
    : RoundIconEngine(centredSquare(picture), margin, circle, true)
{
}

// The unnamed flag only selects this overload, which stores the square without cropping it again.
RoundIconEngine::RoundIconEngine(const QPixmap &square, int margin, bool circle, bool)
    : m_picture(square)
    , m_margin(margin)
    , m_circle(circle)
{
}

QSize RoundIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode);
    Q_UNUSED(state);
    // A margin wider than the icon leaves nothing to draw rather than a
    // negative size.
    const int side = qMax(0, qMin(size.width(), size.height()) - 2 * m_margin);
    // A 32x24 request with margin 2 gives 24 - 4 = 20, so 20x20.
    return QSize(side, side);
}

void RoundIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    if (!painter || m_picture.isNull())
        return;
    const int side = qMin(rect.width(), rect.height());
    const QSize targetSize = actualSize(QSize(side, side), mode, state);
    if (targetSize.isEmpty())
        return;
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, targetSize, rect);
    // The picture is scaled to the device pixels it covers, so that it stays
    // sharp on a dense screen.
    const qreal ratio = painter->device() != nullptr ? qMax(qreal(1), painter->device()->devicePixelRatioF()) : 1.0;
    const QSize deviceSize(qRound(targetSize.width() * ratio), qRound(targetSize.height() * ratio));
    const QPixmap scaled = m_picture.scaled(deviceSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(QBrush(scaled));
    // A brush texture starts at the painter's origin, so the origin moves to the target's corner;
    // otherwise the picture would be shifted and tiled inside the shape.
    painter->translate(target.topLeft());
    // The shape is measured in device pixels: 20 logical pixels at ratio 2 make it 40 wide, and
    // this scale brings it back to 20.
    painter->scale(1 / ratio, 1 / ratio);
    if (m_circle)
        painter->drawEllipse(QRect(QPoint(), deviceSize));
    else
        painter->drawRect(QRect(QPoint(), deviceSize));
    painter->restore();
}

QPixmap RoundIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap RoundIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (size.isEmpty())
        return QPixmap();
    // size is in device pixels; the margin is in logical ones.
    if (!(scale > 1))
        scale = 1;
    QPixmap result(size);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // paint() works in logical pixels: 64x64 at scale 2 becomes a 32x32 rectangle, and margin 2
    // leaves 28 logical, or 56 device, pixels.
    paint(&painter, QRect(QPoint(), QSize(qRound(size.width() / scale), qRound(size.height() / scale))), mode, state);
    return result;
}

QIconEngine *RoundIconEngine::clone() const
{
    return new RoundIconEngine(m_picture, m_margin, m_circle, true);
}
