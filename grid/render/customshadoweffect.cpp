#include "customshadoweffect.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

// Box blur of the alpha channel, three passes: close to a gaussian at a
// fraction of its cost, and needs nothing outside Qt's public API.
static QImage blurredAlpha(const QImage &source, int radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1 || image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    QList<int> line(qMax(w, h));
    const int r = qMax(1, radius / 3);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = qAlpha(row[x]);
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                int count = 0;
                for (int k = qMax(0, x - r); k <= qMin(w - 1, x + r); ++k, ++count)
                    sum += line[k];
                const int a = count ? sum / count : 0;
                row[x] = qRgba(0, 0, 0, a);
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[y] = qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                int count = 0;
                for (int k = qMax(0, y - r); k <= qMin(h - 1, y + r); ++k, ++count)
                    sum += line[k];
                reinterpret_cast<QRgb *>(image.scanLine(y))[x] = qRgba(0, 0, 0, count ? sum / count : 0);
            }
        }
    }
    return image;
}

CustomShadowEffect::CustomShadowEffect(QObject *parent)
    : QGraphicsEffect(parent), m_distance(4.0), m_blurRadius(10.0), m_color(0, 0, 0, 80)
{
}

CustomShadowEffect::~CustomShadowEffect() = default;

void CustomShadowEffect::setDistance(double distance)
{
    m_distance = distance;
    updateBoundingRect();
}

void CustomShadowEffect::setBlurRadius(double radius)
{
    m_blurRadius = radius;
    updateBoundingRect();
}

void CustomShadowEffect::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QRectF CustomShadowEffect::boundingRectFor(const QRectF &rect) const
{
    const double grow = m_distance + m_blurRadius;
    return rect.united(rect.adjusted(-grow, -grow, grow, grow));
}

void CustomShadowEffect::draw(QPainter *painter)
{
    if (m_distance + m_blurRadius <= 0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    const QTransform saved = painter->worldTransform();
    painter->setWorldTransform(QTransform());

    const int d = int(m_distance);
    const QSize size(source.width() + 2 * d, source.height() + 2 * d);
    QImage base(size, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    {
        QPainter p(&base);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(QRect(QPoint(-d, -d), size), source);
    }
    QImage shadow = blurredAlpha(base, int(m_blurRadius));
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), m_color);
    }
    painter->drawImage(offset, shadow);
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(saved);
}

QPixmap orv_applyGraphicsEffect(const QPixmap &source, QGraphicsEffect *effect, double opacity)
{
    if (source.isNull())
        return QPixmap();
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(source);
    item->setGraphicsEffect(effect);
    item->setOpacity(opacity);
    scene.addItem(item);
    QPixmap result(source.size());
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        scene.render(&painter, QRectF(result.rect()), QRectF(0, 0, source.width(), source.height()),
                     Qt::KeepAspectRatio);
    }
    return result;
}
