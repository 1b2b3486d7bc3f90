// The drop-shadow blur of the design engine against Qt's own image blur
// (qt_blurImage, the blur behind QGraphicsBlurEffect and the drop-shadow
// effect) on the same 1024 x 1024 image at radius 16.
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <dcshadow.h>

#include "orvanebench.h"

// Exported by Qt Widgets; declared here because no public header carries it.
Q_DECL_IMPORT void qt_blurImage(QImage &blurImage, qreal radius, bool quality, int transposed = 0);

namespace {

QImage sourceImage()
{
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 120, 220));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(96, 96, 832, 832), 48, 48);
    painter.setBrush(QColor(220, 60, 30, 160));
    painter.drawEllipse(QRectF(300, 200, 400, 500));
    return image;
}

} // namespace

class bench_DesignShadow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blur1024();
};

void bench_DesignShadow::blur1024()
{
    const QImage source = sourceImage();
    const QColor colour(0, 0, 0, 40);

    const double ours = OrvaneBench::nsPerCall([&] {
        const QImage shadow = dc_generateShadow(source, 16, 0, 0, colour, 3);
        QVERIFY(!shadow.isNull());
    });
    const double peer = OrvaneBench::nsPerCall([&] {
        QImage copy = source;
        copy.detach();
        qt_blurImage(copy, 16, true);
    });
    OrvaneBench::report(QStringLiteral("shadow blur 1024x1024 r=16, 3 passes"), ours,
                        QStringLiteral("qt_blurImage (quality)"), peer, QStringLiteral("<= 1"));
}

QTEST_MAIN(bench_DesignShadow)
#include "bench_designshadow.moc"
