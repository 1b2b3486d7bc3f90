/*
 * Turns encoded image data into a QImage within Qt's allocation limit; the byte-array overload
 * wraps its data in a buffer for the device overload.
 */
#include "gridimagedecode_p.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

bool orv_imageWithinLimit(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb <= 0)
        return true;
    // Four bytes a pixel, the widest format the grid keeps.
    const qint64 bytes = qint64(size.width()) * qint64(size.height()) * 4;
    // With a limit of 256, 8192 x 8192 pixels take 268435456 bytes and just pass; 64-bit factors
    // keep large sizes from overflowing.
    return bytes <= qint64(limitMb) * 1024 * 1024;
}

QImage orv_decodeImage(QIODevice *device)
{
    if (!device)
        return QImage();
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !orv_imageWithinLimit(size))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // Formats that report no size beforehand are first checked here.
    if (!orv_imageWithinLimit(image.size()))
        return QImage();
    return image;
}

QImage orv_decodeImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    return orv_decodeImage(&buffer);
}
