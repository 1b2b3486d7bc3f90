#include "customshadoweffect.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsEffect>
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

    // The source is in device pixels: distance and blur are scaled to them,
    // so that the shadow looks at every pixel ratio as it does at ratio 1.
    const qreal ratio = source.devicePixelRatio();
    const int d = int(m_distance * ratio);
    const QSize size(source.width() + 2 * d, source.height() + 2 * d);
    QImage base(size, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    {
        QPainter p(&base);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(-d, -d), size), source.toImage());
    }
    QImage shadow = blurredAlpha(base, int(m_blurRadius * ratio));
    shadow.setDevicePixelRatio(ratio);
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
    // Qt's blur works in the pixels of the source: its radius is scaled to them.
    const qreal ratio = source.devicePixelRatio();
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(effect))
        shadow->setBlurRadius(shadow->blurRadius() * ratio);
    else if (auto *blur = qobject_cast<QGraphicsBlurEffect *>(effect))
        blur->setBlurRadius(blur->blurRadius() * ratio);
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(source);
    item->setGraphicsEffect(effect);
    item->setOpacity(opacity);
    scene.addItem(item);
    // The item and the scene are in device-independent pixels: the result
    // keeps the source's pixel size and ratio, and the picture covers it at
    // every ratio as it does at ratio 1.
    const QRectF logical(QPointF(0, 0), source.deviceIndependentSize());
    QPixmap result(source.size());
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        scene.render(&painter, logical, logical, Qt::IgnoreAspectRatio);
    }
    return result;
}
